#pragma once
// The reports window: the period panel (cash flow, cash flow headed by an
// operator, vehicle accesses) and the subscriber panel (the data sheet).
// The reports land on the report sheet, where they are printed or mailed.
#include <QWidget>
#include <functional>

#include "cashbox/relatorios.h"
#include "core/consultas.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class Frmrelatorios : public QWidget, public JanelaRelatorios {
  Q_OBJECT
  Q_INTERFACES(JanelaRelatorios)
 public:
  Frmrelatorios();
  ~Frmrelatorios() override;

  // The subscriber panel.
  void carregalistacompletamensalidades();
  void relatoriodedados();
  void janelarelatoriomensalistas() override;
  // The period reports; dates "dd/mm/yyyy". A date that does not name a day,
  // or a start after the end, is refused with a message and no report.
  void gerarelatorioacessosperiodo(const QString& datainicial, const QString& datafinal, const QString& operador,
                                   bool verificasaida) override;
  QString retornahorasaidaveiculo(const QString& placa, const QString& data);
  void gerarelatoriorecebimentopordata(const QString& datainicial, const QString& datafinal, const QString& operador);

  // The chosen report type: 0 cash flow, 1 cash flow of an operator,
  // 2 vehicle accesses; -1 before any is chosen.
  int tiporelatorio() const;

  QGroupBox* Frameprincipal = nullptr;
  // Period panel.
  QGroupBox* Frameprincipalrelatorios = nullptr;
  QPushButton* cmdtiporelatorio[3] = {};
  QRadioButton* opttiporelatorio[3] = {};
  QGroupBox* Frameseleciona = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* txtcodigooperador = nullptr;
  QLineEdit* txtnomeoperador = nullptr;
  QPushButton* cmdprocurar = nullptr;
  QGroupBox* Frameperiodo = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QComboBox* combodias[2] = {};
  QComboBox* combomes[2] = {};
  QComboBox* comboano[2] = {};
  QCheckBox* chkverificasaida = nullptr;
  QPushButton* cmdgerarelatorio = nullptr;
  QPushButton* cmdsair[2] = {};
  // Subscriber panel.
  QGroupBox* Framerelatoriodados = nullptr;
  QGroupBox* Frame2 = nullptr;
  QRadioButton* optfiltro[3] = {};
  QPushButton* cmdfiltra = nullptr;
  QTreeWidget* listamensalidades = nullptr;
  QGroupBox* Frameopcoes = nullptr;
  QCheckBox* chkopcoes[6] = {};
  QPushButton* cmdgerarealtoriomensalista = nullptr;

 private:
  void montajanela();
  QWidget* montaperiodo();
  QWidget* montadados();
  void presetadatas();
  void opttiporelatorio_Click(int indice);
  void txtcodigooperador_Change();
  void cmdgerarelatorio_Click();
  void cmdfiltra_Click();
  void sair();
  QString dataperiodo(int linha) const;
  bool confereperiodo(const QString& datainicial, const QString& datafinal, QDate& inicio, QDate& fim);
  // Builds the text with the main window hidden, put back whatever happens;
  // a long report shows its progress and may be cancelled (then nothing is
  // shown). Then shows it on the report sheet.
  void emite(int dias, const std::function<QString(const relatorios::Progresso&)>& monta);
  void mostranafolha(QString texto);
  void carregalista(relatorios::Filtro filtro);
};
