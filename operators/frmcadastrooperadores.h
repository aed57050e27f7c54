#pragma once
// Operator registration: personal data, photo, fingerprint, password and the
// 57 permissions. Record commands follow the registration-window conventions
// (mode label, toolbar slots, F1 to F8).
#include <QWidget>
#include <memory>

#include "core/consultas.h"
#include "core/fotodonovo.h"
#include "core/funcoescadastro.h"
#include "operators/nitgen.h"
#include "operators/operadores.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolBar;
class QTreeWidget;

class Frmcadastrooperadores : public QWidget, public JanelaCadastro {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro)
 public:
  Frmcadastrooperadores();
  ~Frmcadastrooperadores() override;

  QGroupBox* Frameprincipal;
  QLabel* lblstatus;
  QToolBar* Barraferramentas;
  QListWidget* Listacodigosfuncionarios;
  QLineEdit* txtcaminho;

  QGroupBox* framedados;
  QLineEdit* txtcodigo;
  QLineEdit* txtnome;
  QLineEdit* txtdatacadastro;
  QLineEdit* txtnascimento;  // masked
  QLineEdit* txtrg;
  QLineEdit* txtcpf;         // masked
  QRadioButton* optmacho;
  QRadioButton* optfemea;
  QRadioButton* optativo;
  QRadioButton* optinativo;
  QCheckBox* chkprofessor;

  QGroupBox* frameendereco;
  QLineEdit* txtendereco;
  QLineEdit* txtbairro;
  QLineEdit* txtcidade;
  QComboBox* cbestado;
  QLineEdit* txtcep;

  QGroupBox* Framecontato;
  QLineEdit* txttel;      // masked
  QLineEdit* txtcelular;  // masked
  QLineEdit* txtemail;
  QLineEdit* txtfuncao;
  QPushButton* cmdmaisdados;
  QGroupBox* Framemaisdados;
  QLineEdit* txtsalario;
  QLineEdit* txtcomisao;
  QLineEdit* txtctps;
  QPlainTextEdit* txtobs;

  QGroupBox* Frame2;
  QLabel* picfoto;
  QLabel* lblmsgfoto;
  QPushButton* cmdfoto;

  QGroupBox* Framedigital;
  QPushButton* cmdimpressao;
  QRadioButton* optimpressaosim;
  QRadioButton* optimpressaonao;
  QLineEdit* txtqualdedo;

  QGroupBox* Frameacesso;
  QPushButton* cmddefinesenha;

  // Password and permission area.
  QGroupBox* Framesenha;
  QPushButton* cmdoksenha;
  QPushButton* cmdcancelasenha;
  QGroupBox* Frameopcoes;
  QPushButton* cmdalterasenha;
  QPushButton* cmdpermissoes;
  QGroupBox* Framealterasenha;
  QLineEdit* txtnovasenha[2];
  QGroupBox* Framesenhaanterior;
  QLineEdit* txtsenha;
  // The hash a save stores in senha, and the stored hash of the shown
  // operator: neither is a password.
  QLineEdit* txtcripto;
  QLineEdit* txtdescripto;
  QPushButton* cmdlimpasenha;
  QGroupBox* Frameacessos;
  QTabBar* mpacesso;
  QGroupBox* Framepaginaacesso[4];
  QGroupBox* Framebarra;
  QGroupBox* Framecancelamentos;
  QCheckBox* chkopcao[58];

  // Second fingerprint reader.
  QTreeWidget* ListSearchDB;
  QWidget* pic;

  // The toolbar button at position n (1 to 11).
  QAction* botao(int n) const;

 public slots:
  // Record commands (toolbar and F1 to F8).
  void AdicionaRegistrooperador();
  void registroanterior() override;
  void proximoregistro() override;
  void localizar();
  void salvaroperador();
  void excluiroperador(const QString& codigo);
  void modificarregistro();
  void sair(bool perguntar = true);
  void limparcampos();

  // Shows the operator's small photo (the photo window calls it when it closes).
  void carregafotooperador(const QString& codigo);
  // Shows the stored operator of that code read-only (the search hands a code back this way).
  void carregaoperadorcodigo(const QString& codigo);

  // Password and permission area.
  void definirsenha();
  void salvarsenha();
  void salvaracessos();
  void selecionapaginaconfiguracoesacesso();
  void configurapaginasconfiguracoesacesso();
  void mostrapaginaacessos();

  // Second fingerprint reader.
  void inicialeitornitgen();
  void carregarbancodeimpressao();
  void salvaimpressaoemarquivo();
  bool verificaseexisteimpressao(const QString& id);
  void excluirimpressao(const QString& id);
  void capturarimpressaonitgen(const QString& id);
  // The end of the reader's wait: codigo 0 with the template, else the reader's code.
  // operador and dedo are the operator the capture began on and his finger.
  void fiminscricaonitgen(const QString& id, int codigo, const QByteArray& modelo, const QString& operador,
                          const QString& dedo);

 public:
  // The code of the operator the window shows, the one every action of the
  // window (save, delete, password, permissions, photo, fingerprints) acts
  // on: the key the stored operator was loaded with, whole, or for a new
  // record the code typed in txtcodigo. Nothing else reads that box.
  QString codigomostrado() const;

  // The function keys and the search hand-back (core/consultas.h).
  void novoregistro() override { AdicionaRegistrooperador(); }
  void salvaregistro() override { salvaroperador(); }
  void excluiregistro(const QString& codigo) override { excluiroperador(codigo); }
  void modificaregistro() override { modificarregistro(); }
  void carregaregistrocodigo(const QString& codigo) override { carregaoperadorcodigo(codigo); }
  bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida) override;

  // Rewrites the shown operator's row; true when it did.
  bool alteraroperador(bool confirmar);
  // Adds the window as a new row under the code pedido asks for (a proposal
  // another counter took meanwhile moves to the next free code, decided in
  // the add's transaction); with permissoes the acesso row goes with it.
  // The code stored, told to the operator; none when refused.
  std::optional<QString> adicionaregistrooperador(const cadastro::CodigoPedido& pedido,
                                                  const funcoesacesso::Permissoes* permissoes);
  // What a save acts on (funcoesgerais::salvamento): whether the shown code is
  // a stored operator's (the operator loaded, or a code typed that the table
  // holds now, another counter's operators included; the window's own
  // proposal for a new record is none), and the code a new one asks for. No
  // list is read; the code list is left on its last item, where the
  // next-record step has always gone on from.
  funcoesgerais::Salvamento salvamento();
  bool senhadefinida() const;
  // Saves an unsaved operator and opens the first reader's capture window
  // under the code stored.
  void abrecapturaimpressao(const cadastro::CodigoPedido& pedido, const QString& nome);

  // The window's record, as a save stores it.
  funcoescadastrooperadores::Operador operadordajanela() const;
  // Shows a stored row (mode 1).
  void carregacamposoperador(const funcoescadastrooperadores::Operador& o);

 protected:
  bool event(QEvent* e) override;

 private:
  void montajanela();
  void montaareasenha(QWidget* pai);
  // The window as it opens: what a new load would give, then a new record.
  void reinicia();
  void estadoinicial();
  void fechaareasenha();
  void ajustaframe();
  void aplicamascaras();
  void tirarmascaras();
  int modo() const;
  void preenchelistacodigos();
  void barraferramentas(int indice);

  void cmdmaisdados_Click();
  void cmdfoto_Click();
  void cmdimpressao_Click();
  void cmdalterasenha_Click();
  void cmdpermissoes_Click();
  void cmdoksenha_Click();
  void cmdlimpasenha_Click();
  void cmdcancelasenha_Click();

  std::unique_ptr<nitgen::Leitor> leitornitgen_;
  std::unique_ptr<nitgen::Indice> buscanitgen_;
  // False while tolvanenit.dat exists but could not be read: the index in
  // memory is then empty and must not be written over the file.
  bool indicelido_ = true;
  // The code of the stored row the window shows ("" for a new record, or
  // while the boxes show no stored operator): the only row a rewrite may
  // replace, whole however long its box is.
  QString codigocarregado_;
  // The code the window proposed for its new operator.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastrooperadores::retornaultimocodigo};
  // The boxes emptied with no stored operator shown; a new record's photo
  // goes with them.
  void esquececarregado();
  // That operator as loaded: a change, delete or permissions save goes on
  // only while the stored row is still this one.
  std::optional<funcoescadastrooperadores::Operador> carregado_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The photo the new operator took before his save.
  cadastro::FotoDoNovo fotodonovo_{1};
  // After another counter changed or removed the operator: tells so, then
  // shows it as stored now, or a new operator when it is gone.
  void mudou(cadastro::Conferencia c, const QString& codigo);
};

// The operator window's single instance.
Frmcadastrooperadores* frmcadastrooperadores();

namespace funcoescadastrooperadores {
// Shows the small photo of codigo in the operator window when it is open.
void carregafotooperador(const QString& codigo);
}  // namespace funcoescadastrooperadores
