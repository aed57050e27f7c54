#pragma once
// Vehicle registration: plate, type, chassis, manufacturer and model data,
// and the owner client found as its code is typed, with the owner's other
// vehicles. Record commands follow the registration-window conventions.
#include <QWidget>

#include "clients/funcoescadastroveiculos.h"
#include "core/consultas.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

class Frmcadastroveiculos : public QWidget, public JanelaCadastro, public JanelaVeiculos, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro JanelaVeiculos JanelaRelida)
 public:
  // Brought back by its menu: the manufacturers as the small list holds them
  // now, the one chosen kept by its code.
  void relelistas() override;
  void escreveplaca(const QString& placa) override;
  Frmcadastroveiculos();
  ~Frmcadastroveiculos() override;

  QGroupBox* Frameprincipal;
  QToolBar* Barraferramentas;
  QWidget* picstatus;
  QLabel* lblstatus;
  QListWidget* listadecodigos;

  QGroupBox* framedados;
  QLineEdit* txtcodigo;
  QLineEdit* txtdatacadastro;
  QLabel* lblplaca;
  QLineEdit* txtplaca[2];
  QComboBox* Combotipo;
  QLabel* lblchassi;
  QLineEdit* txtoleo;
  QLabel* lblveiculo;

  QWidget* Framedadosveiculo;
  QGroupBox* Framecliente;
  QLineEdit* txtcodigocliente;
  QLineEdit* txtnomecliente;
  QPushButton* cmdbuscarcliente;
  QPushButton* cmdvisualizacadastro;
  QPushButton* cmdveiculoscliente;

  QGroupBox* framedadosvenda;
  QComboBox* combo[1];
  QLineEdit* txtmarca;
  QLineEdit* txtpotencia;
  QLineEdit* txtltsoleo;
  QLineEdit* txtano;
  QLineEdit* txtcor;
  QComboBox* cbcombustivel;

  QGroupBox* Frameveiculos;
  QTreeWidget* listaveiculos;
  QPushButton* cmdvisulizaveiculo;
  QPushButton* cmdsair;

  QAction* botao(int n) const;

  void AdicionaRegistroveiculO();
  void limparcampos();
  // What a save acts on (funcoesgerais::salvamento).
  funcoesgerais::Salvamento salvamento();
  void dadosveiculo();
  void sair(bool perguntar = true);
  void localizar();

  funcoescadastroveiculos::FormVeiculo formulario() const;
  void mostraveiculo(const funcoescadastroveiculos::Veiculo& v);

  void novoregistro() override { AdicionaRegistroveiculO(); }
  void registroanterior() override;
  void proximoregistro() override;
  void salvaregistro() override;
  void excluiregistro(const QString& codigo) override;
  void modificaregistro() override;
  void carregaregistrocodigo(const QString& codigo) override;
  bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida) override;

  void txtcodigocliente_Change();
  void cmdbuscarcliente_Click();
  void cmdvisualizacadastro_Click();
  void cmdveiculoscliente_Click();
  void cmdvisulizaveiculo_Click();
  void cmdsair_Click();

 private:
  void montajanela();
  void barraferramentas(int indice);
  void preenchelistas();
  void reinicia();
  void paginaveiculos(bool visivel);
  // After another counter changed or removed the vehicle: shows it as stored
  // now, or a new vehicle when it is gone.
  void recarrega(const QString& codigo);

  // The vehicle shown, as loaded; none in a new record.
  std::optional<funcoescadastroveiculos::Veiculo> carregado_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The code the window proposed for its new vehicle.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastroveiculos::proximocodigoveiculos};
};
