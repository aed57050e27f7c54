#pragma once
// The payment-method window: cash or instalments with the instalment plan,
// the discount rules, the payment kind and the description it proposes.
#include <QWidget>

#include "core/consultas.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "payables/pagamentos.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QToolBar;

class Frmcadastropagamentos : public QWidget, public JanelaCadastro, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro JanelaRelida)
 public:
  Frmcadastropagamentos();
  ~Frmcadastropagamentos() override;

  void adicionaregistropagamentos();
  void limparcampos();
  void carregapagamento(const QString& codigo);

  void novoregistro() override { adicionaregistropagamentos(); }
  void registroanterior() override;
  void proximoregistro() override;
  void salvaregistro() override;
  void excluiregistro(const QString& codigo) override;
  void modificaregistro() override;
  void carregaregistrocodigo(const QString& codigo) override { carregapagamento(codigo); }
  bool carregaescolhido(const consultaslocaliza::Escolhida& escolhida) override;
  // Brought back by its menu: the payment types as the small list holds them
  // now, the type chosen kept by its code.
  void relelistas() override;

  QGroupBox* Frameprincipal = nullptr;
  QToolBar* Barraferramentas = nullptr;
  QLabel* lblstatus = nullptr;
  QLineEdit* txtcodigo = nullptr;
  QLineEdit* txtdescricao = nullptr;
  QComboBox* combo = nullptr;
  QRadioButton* optavista[2] = {nullptr, nullptr};
  QCheckBox* chkdesconto = nullptr;
  QCheckBox* chkdescontoauto = nullptr;
  QGroupBox* Framedescontoauto = nullptr;
  QLineEdit* txtdesconto = nullptr;
  QGroupBox* Frameparcelado = nullptr;
  QLineEdit* txtnumparcelas = nullptr;
  QLineEdit* txtdiasparcela1 = nullptr;
  QLineEdit* txtdiasparcelas = nullptr;
  QListWidget* listadecodigos = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montajanela();
  void barraferramentas(int botao);
  void carregacampospagamento(const funcoescadastropagamentos::Pagamento& p);
  funcoescadastropagamentos::FormPagamento formulario() const;
  void mostra(const funcoescadastropagamentos::Passo& passo);
  void mostraresultado(const cadastro::Resultado& r);
  void optavista_Click(int indice);
  void chkdesconto_Click();
  void chkdescontoauto_Click();
  void combo_LostFocus();
  void saidanumero(QLineEdit* caixa);
  void sair();
  // After another counter changed or removed the method: shows it as stored
  // now, or a new method when it is gone.
  void recarrega(const QString& codigo);
  // Whether the save changes a stored method or adds one.
  // What a save acts on (funcoesgerais::salvamento).
  funcoesgerais::Salvamento salvamento();

  // The method shown, as loaded; none in a new record.
  std::optional<funcoescadastropagamentos::Pagamento> carregado_;
  // Whether other rows held its code when it was loaded (an older folder's
  // twins): a refusal then tells that another record of the code is shown.
  bool gemeos_ = false;
  // The code the window proposed for its new method.
  funcoesgerais::CodigoProposto proposto_{&funcoescadastropagamentos::proximocodigopagamento};
};
