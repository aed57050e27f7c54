#pragma once
// Supplier registration: the record with its person type, bank references,
// salesperson and remarks, the letter's address label and the tax-number
// consultation. Record commands follow the registration-window conventions
// (mode label, toolbar slots, F1 to F8).
#include <QWidget>

#include "core/consultas.h"
#include "core/funcoescadastro.h"
#include "payables/fornecedores.h"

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
class QToolButton;

class Frmcadastrofornecedores : public QWidget, public JanelaCadastro {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro)
 public:
  Frmcadastrofornecedores();
  ~Frmcadastrofornecedores() override;

  QGroupBox* Frameprincipal;
  QToolBar* Barraferramentas;
  QLabel* lblstatus;
  QListWidget* listadecodigos;

  QGroupBox* framedados;
  QLineEdit* txtcodigo;
  QLineEdit* txtdatacadastro;
  QLabel* lblnome;
  QLineEdit* txtrazaosocial;

  QGroupBox* Framedadosextras;
  QRadioButton* opttipopessoa[2];
  QLabel* lblfantasia;
  QLineEdit* txtfantasia;
  QLabel* lblinsc;
  QLineEdit* txtcgc;
  QLabel* lblcnpj;
  QLineEdit* txtcnpj;
  QLabel* lblresponsavel;
  QLineEdit* txtresponsavel;

  QGroupBox* Framecomandos;
  QPushButton* cmdetiqueta;
  QPushButton* cmdconsultacnpj;
  QPushButton* cmdreferencias;
  QPushButton* cmddadosvenda;

  QGroupBox* frameendereco;
  QLineEdit* txtrua;
  QLineEdit* txtbairro;
  QLineEdit* txtcidade;
  QComboBox* cbestado;
  QLineEdit* txtcep;

  QGroupBox* Framecontato;
  QLineEdit* txttel;
  QLabel* lblfax;
  QLineEdit* txtfax;
  QLineEdit* txtemail;
  QLineEdit* txtmsn;
  QLabel* lblhomepage;
  QLineEdit* txtinternet;
  QToolButton* imgie;

  QGroupBox* Framedadosdavenda;
  QLabel* lblObservacoes;
  QPlainTextEdit* txtobs;
  QPushButton* Cmdvoltar;

  QGroupBox* Framereferencia;
  QPushButton* cmdvoltardados;
  QGroupBox* Frame3;
  QLineEdit* txtbanco[2];
  QLineEdit* txtagencia[2];
  QLineEdit* txtconta[2];
  QGroupBox* framereferencia2;
  QLineEdit* txtvendedor;
  QLineEdit* txttelvendedor;
  QLineEdit* txtemailvendedor;
  QLineEdit* txtmsnvendedor;


  QAction* botao(int n) const;

  void adicionaregistrofornecedores();
  void limparcampos();
  // What a save acts on (funcoesgerais::salvamento).
  funcoesgerais::Salvamento salvamento();
  void sair(bool perguntar = true);
  void localizar();

  // The window's boxes as a record form, and a stored row shown read-only.
  funcoescadastrofornecedores::FormFornecedor formulario() const;
  void mostrafornecedor(const funcoescadastrofornecedores::Fornecedor& f);

  void novoregistro() override { adicionaregistrofornecedores(); }
  void registroanterior() override;
  void proximoregistro() override;
  void salvaregistro() override;
  void excluiregistro(const QString& codigo) override;
  void modificaregistro() override;
  void carregaregistrocodigo(const QString& codigo) override;
  bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida) override;

  // The person-type switch, the views and the commands of Framecomandos.
  void opttipopessoa_Click();
  void cmdreferencias_Click();
  void cmdvoltardados_Click();
  void cmddadosvenda_Click();
  void Cmdvoltar_Click();
  void cmdconsultacnpj_Click();
  void cmdetiqueta_Click();
  void imgie_Click();

 protected:
  bool event(QEvent* e) override;

 private:
  void montajanela();
  void barraferramentas(int indice);
  void exibeframes(bool visivel);
  void reinicia();
  // After another counter changed or removed the supplier: shows it as
  // stored now, or a new supplier when it is gone.
  void recarrega(const QString& codigo);

  // The supplier shown, as loaded; none in a new record.
  std::optional<funcoescadastrofornecedores::Fornecedor> carregado_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The code the window proposed for its new supplier.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastrofornecedores::proximocodigofornecedor};
};

namespace funcoescadastrofornecedores {
// Adds a blank item (no supplier) and "razaosocial - codigo" of every
// supplier to formulario's combo Combofornecedores, not cleared first; with
// no supplier the combo is left as it is.
void preenchecombofornecedores(QWidget* formulario);
// Shows that supplier read-only in the supplier window, creating the window
// (not showing it) when it is not open; an unknown code changes nothing.
void carregafornecedor(const QString& codigo);
}  // namespace funcoescadastrofornecedores
