#pragma once
// The payables window: one bill at a time entered, shown, changed, deleted
// and settled, with its due state, and the instalment panel that splits one
// bill into several accounts.
#include <QWidget>

#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "payables/contasapagar.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolBar;
class QTreeWidget;

class Frmcadastrocontasapagar : public QWidget, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaRelida)
 public:
  Frmcadastrocontasapagar();
  ~Frmcadastrocontasapagar() override;

  // Brought back by its menu: the suppliers, account and payment types and
  // payment methods as stored now, each box keeping what it shows.
  void relelistas() override;

  QGroupBox* Frameprincipal = nullptr;
  QToolBar* Barraferramentas = nullptr;
  QFrame* picstatus = nullptr;
  QLabel* lblstatus = nullptr;
  QListWidget* listadecodigos = nullptr;
  QGroupBox* framedados = nullptr;
  QLineEdit* txtcodigo = nullptr;
  QLineEdit* txtdatacadastro = nullptr;
  QCheckBox* chkcaixafechado = nullptr;
  QComboBox* combo[3] = {nullptr, nullptr, nullptr};
  QLineEdit* txtdescricao = nullptr;
  QComboBox* Combofornecedores = nullptr;
  QLineEdit* txtvalor = nullptr;
  QRadioButton* optintegral[2] = {nullptr, nullptr};
  QLineEdit* txtvencimento = nullptr;

  QGroupBox* framepagamento = nullptr;
  QRadioButton* optrecebido[2] = {nullptr, nullptr};
  QPushButton* cmdefetuapagamento = nullptr;
  QGroupBox* Frameavencer = nullptr;
  QGroupBox* framerecebido = nullptr;
  QLabel* lbldatapagamento = nullptr;
  QGroupBox* Frameatraso = nullptr;

  QGroupBox* Frameintegral = nullptr;
  QLineEdit* txtdocumento = nullptr;
  QLineEdit* txtagencia = nullptr;
  QCheckBox* chkrecebido = nullptr;

  QGroupBox* Frameparcelado = nullptr;
  QComboBox* ComboPagamentos = nullptr;
  QCheckBox* chkparcelado = nullptr;
  QTreeWidget* listaparcelas = nullptr;
  QLabel* lblnumparcelas = nullptr;
  QLabel* lblvalorparcela = nullptr;
  QLabel* lblvalorfinalparcela = nullptr;
  QPushButton* cmdvolta = nullptr;
  QPushButton* cmdgerar = nullptr;

  QGroupBox* Framemuda = nullptr;
  QLineEdit* txtmudavalor = nullptr;
  QLineEdit* txtmudadata = nullptr;
  QLineEdit* txtindex = nullptr;
  QPushButton* cmdmudaparcela = nullptr;
  QPushButton* cmdsaiparcela = nullptr;

  QPushButton* cmdcontasapagar = nullptr;
  QLabel* lblvaloravista = nullptr;
  QLabel* blbvalorpago = nullptr;

  QAction* botao(int n) const;

  void adicionaregistrocontasapagar();
  void verificavaloresparcelas();
  bool gerarcontas();
  void verificavencimento();
  void limparcampos();
  // What a save acts on (funcoesgerais::salvamento).
  funcoesgerais::Salvamento salvamento();
  // The overview's single settlement: the account its row shows (as read
  // there), shown read-only.
  void mostracontasapagar(const funcoescadastrocontasapagar::Conta& conta);

  void registroanteriorcontasapagar();
  void proximoregistrocontasapagar();
  void salvarcontasapagar();
  void excluircontasapagar(const QString& codigo);
  void modificarcontasapagar();
  bool verificacaixafechado();

  void optintegral_Click(int indice);
  void ComboPagamentos_Click();
  void listaparcelas_DblClick();
  void cmdmudaparcela_Click();
  void cmdsaiparcela_Click();
  void cmdgerar_Click();
  void cmdefetuapagamento_Click();
  void cmdcontasapagar_Click();
  void sair();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void montajanela();
  void carregajanela();
  // The drop-downs read from the tables and small lists.
  void preenchelistas();
  // The payment methods as stored now, added to ComboPagamentos: the one
  // reading of the condition list, at the load, when the window starts
  // afresh and when it is brought back (relelistas).
  void preenchecondicoes();
  void barraferramentas(int indice);
  funcoescadastrocontasapagar::FormConta formulario() const;
  void carregacampos(const funcoescadastrocontasapagar::Conta& c);
  void mostra(const funcoescadastrocontasapagar::Conta& c);
  // After another counter changed or removed the account: shows it as
  // stored now, or a new account when it is gone.
  void recarrega(const QString& codigo);
  // After a change or a settlement stored from form f: the row written, not
  // the first of its code (an older folder may repeat it).
  void mostragravada(const funcoescadastrocontasapagar::FormConta& f);
  // The account shown, as loaded; none in a new record.
  std::optional<funcoescadastrocontasapagar::Conta> carregada_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The code the window proposed for its new account.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastrocontasapagar::proximocodigocontasapagar};
  void montaparcelas();
  // What the instalment rows are built from: the total, the first due date
  // and the method's row as read when they were built.
  struct Plano {
    Dinheiro total;
    QDate base;
    funcoescadastrocontasapagar::Condicao condicao;
  };
  // The method chosen, by its code.
  QString codigocondicao() const;
  // The total and the first due date the boxes hold now.
  Plano planodascaixas(const funcoescadastrocontasapagar::Condicao& condicao) const;
  // The rows built for a plan, shown, and kept as what they were built from.
  void mostraparcelas(const Plano& plano);
  // The rows as shown, hand edits included.
  QList<funcoescadastrocontasapagar::Parcela> parcelasmostradas() const;
  // The rows shown are not the ones their plan gives: edited by hand.
  bool parcelaseditadas() const;
  // The total or the first due date the boxes hold is not the one the rows
  // shown were built from.
  bool caixasmudaram() const;
  // The rule of every press of "Gerar Contas" (the button, Enter or Space on
  // it, Alt+G): when the boxes call for other rows than those shown (a total,
  // a due date or a method not yet taken into them), the rows are built
  // again and shown, and the answer is what the operator is told: nothing
  // is stored by that press. The next press stores the rows shown.
  std::optional<QString> refazparcelas();
  void tipopagamentomudou(const QString& tipo);
  // The amount, due date and supplier shown can be stored; otherwise the
  // operator is told which box and the cursor goes there.
  bool validajanela();
  void txtvalor_LostFocus();
  bool txtvencimento_LostFocus();
  // Leaving the total or the due date: the rows follow a box that says
  // otherwise than they were built from.
  void refazaosair();
  // The single-account panels show while neither instalment panel does.
  void ajustapaineis();
  void reinicia();
  void estadonovo();
  QWidget* painelintegral_ = nullptr;
  // The payment type the instalment rows were given with the bill's.
  QString tipoparcelas_;
  // What the rows shown were built from. Leaving the total or the due date
  // builds them again only when the box says otherwise, so the operator's
  // edits of the rows stay while the boxes still say the same; a press of
  // "Gerar Contas" stores only rows built from what the boxes say
  // (refazparcelas). The method itself is held to the reading the rows were
  // built from when the bills are stored.
  Plano planoparcelas_;
};
