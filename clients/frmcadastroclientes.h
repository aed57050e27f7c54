#pragma once
// Client registration: companies and persons with their references, extra
// data, vehicles, photo and fingerprint. Record commands follow the
// registration-window conventions (mode label, toolbar slots, F1 to F8).
#include <QHash>
#include <QWidget>

#include "clients/funcoescadastroclientes.h"
#include "core/consultas.h"
#include "core/fotodonovo.h"
#include "core/funcoescadastro.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;

class Frmcadastroclientes : public QWidget, public JanelaCadastro, public JanelaClientes {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro JanelaClientes)
 public:
  Frmcadastroclientes();
  ~Frmcadastroclientes() override;

  QGroupBox* Frameprincipal;
  QToolBar* Barraferramentas;
  QWidget* picstatus;
  QLabel* lblstatus;
  QListWidget* listadecodigos;

  QGroupBox* framedados;
  QLineEdit* txtcodigo;
  QLineEdit* txtdatacadastro;
  QRadioButton* opttipopessoa[2];
  QLabel* lblnome;
  QLineEdit* txtrazaosocial;
  QLabel* lblinsc;
  QLineEdit* txtcgc;
  QLabel* lblcnpj;
  QLineEdit* txtcnpj;
  QLineEdit* txttel;
  QLabel* lblfax;
  QLineEdit* txtfax;

  QGroupBox* Framedadosextras;
  QLabel* lblfantasia;
  QLineEdit* txtfantasia;
  QLabel* lblresponsavel;
  QLineEdit* txtresponsavel;

  QGroupBox* frameendereco;
  QLabel* lblrua;
  QLineEdit* txtrua;
  QLabel* lblbairro;
  QLineEdit* txtbairro;
  QLabel* lblcidade;
  QLineEdit* txtcidade;
  QLabel* lblestado;
  QComboBox* cbestado;
  QLabel* lblcep;
  QLineEdit* txtcep;

  QGroupBox* Framecontato;
  QLineEdit* txtemail;
  QLineEdit* txtmsn;
  QLabel* lblhomepage;
  QLineEdit* txtinternet;

  QGroupBox* Framecomandos;
  QPushButton* cmdetiqueta;
  QPushButton* cmdreferencias;
  QPushButton* cmdveiculoscliente;
  QPushButton* cmddadosvenda;

  QGroupBox* Framefoto;
  QLabel* picfoto;
  QLabel* lblmsgfoto;
  QPushButton* cmdcapturafoto;

  QGroupBox* Framedigital;
  QPushButton* cmdimpressao;

  QGroupBox* Frameveiculos;
  QTreeWidget* listaveiculos;
  QPushButton* cmdvisulizaveiculo;
  QPushButton* cmdsair;

  QGroupBox* Framereferencia;
  QGroupBox* framereferencia2;
  QLineEdit* txttrabalho;
  QLineEdit* txtteltrabalho;
  QLineEdit* txtprofissao;
  QLineEdit* txtsalario2;
  QComboBox* cbestadocivil;
  QLineEdit* txtconjuge;
  QLineEdit* txtfiliacao;
  QGroupBox* Frame3;
  QLineEdit* txtbanco[2];
  QLineEdit* txtagencia[2];
  QLineEdit* txtconta[2];
  QPushButton* cmdvoltardados;

  QGroupBox* Framedadosdavenda;
  QLineEdit* txtversao;
  QPlainTextEdit* txtobs;
  QGroupBox* Framemaisdados2;
  QPushButton* cmdboleto;
  QPushButton* Cmdvoltar;

  QAction* botao(int n) const;

  void verificapadraojanela();
  void adicionaregistroclientes();
  void limparcampos();
  void notacodigo();
  // What a save acts on (funcoesgerais::salvamento); registroexiste is its existe.
  funcoesgerais::Salvamento salvamento();
  bool registroexiste();
  void sair(bool perguntar = true);
  void localizar();

  // The window's boxes as a record form (an untouched masked box gives ""),
  // and a stored client shown read-only.
  funcoescadastroclientes::FormCliente formulario() const;
  void mostracliente(const funcoescadastroclientes::Cliente& c);
  // The client's small photo, or "Sem Foto".
  void carregafotocliente(const QString& codigo);

  void novoregistro() override { adicionaregistroclientes(); }
  void registroanterior() override;
  void proximoregistro() override;
  void salvaregistro() override;
  void excluiregistro(const QString& codigo) override;
  void modificaregistro() override;
  void carregaregistrocodigo(const QString& codigo) override;
  bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida) override;
  void mostracliente(const QString& codigo) override;

  void opttipopessoa_Click();
  void cmdreferencias_Click();
  void cmdvoltardados_Click();
  void cmdveiculoscliente_Click();
  void cmdsair_Click();
  void cmddadosvenda_Click();
  void Cmdvoltar_Click();
  void cmdvisulizaveiculo_Click();
  void cmdboleto_Click();
  void cmdcapturafoto_Click();
  void cmdimpressao_Click();
  void cmdetiqueta_Click();

  // The text of a masked box as the record takes it: "" while no character
  // was typed into its mask.
  static QString textomascarado(const QLineEdit* caixa);
  // The texts the data export hands over, in the receiving program's order.
  QStringList dadosexportacao() const;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void montajanela();
  void barraferramentas(int indice);
  void reinicia();
  void aplicamascaras();
  void enderecoecontato(bool visivel);
  // After another counter changed or removed the client: shows it as stored
  // now, or a new client when it is gone.
  void recarrega(const QString& codigo);

  // The client shown, as loaded; none in a new record.
  std::optional<funcoescadastroclientes::Cliente> carregado_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The code the window proposed for its new client.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastroclientes::proximocodigoclientes};
  // Each code this new record took, with its photo files as they were then.
  QHash<QString, QStringList> fotosanteriores_;
  // The photo the new client took before its save.
  cadastro::FotoDoNovo fotodonovo_{2};
};
