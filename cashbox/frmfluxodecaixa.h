#pragma once
// The operator's cash box: opening with the change, the flow of open
// movements with its totals, capital injections and withdrawals, the closing
// in two steps and the flow printout. The six panels share one place; the
// data work is in cashbox/fluxocaixa.h.
#include <QGroupBox>
#include <QWidget>
#include <functional>

#include "cashbox/fluxocaixa.h"
#include "core/consultas.h"
#include "core/janelas.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// A panel of the window. Panels shown together cover one another (the tools
// panel covers the flow, the four task panels cover the tools), so only the
// uppermost one is really on screen; showing or hiding one from anywhere,
// the main window's commands included, goes through that rule.
class PainelCaixa : public QGroupBox {
  Q_OBJECT
 public:
  PainelCaixa(const QString& titulo, const QString& nome, int camada, QWidget* pai);
  void setVisible(bool visivel) override;

  bool aberto = false;  // shown, whether covered or not
  int camada;           // 0 flow, 1 tools, 2 the task panels
  quint64 ordem = 0;    // the later shown lies above within a layer
  std::function<void(PainelCaixa*, bool)> aomudar;

 private:
  friend class Frmfluxodecaixa;
  void aplica(bool visivel);
  bool aplicando_ = false;
};

class Frmfluxodecaixa : public QWidget, public JanelaCaixa, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaCaixa JanelaRelida)
 public:
  Frmfluxodecaixa();
  ~Frmfluxodecaixa() override;

  // Brought back by the menu: the reasons of the injection and withdrawal
  // as the small lists hold them now, the reason chosen found again by its
  // code (shown under its name now), the reason typed kept. The flow is read
  // by each command that shows it.
  void relelistas() override;

  // Rebuilds the flow from the tables; true when the box is closed.
  bool exibefluxo() override;
  void abrecaixa() override;
  // The closing panel, the flow rebuilt from the tables first (throws
  // ErroBanco when it cannot be read: no panel is shown then).
  void fecharcaixa() override;
  // The same, a failure told to the operator.
  void fechacaixa();

  QWidget* Frameprincipal;
  PainelCaixa* frameferramentasfluxo;
  PainelCaixa* Framefechacaixa;
  PainelCaixa* Frameabrecaixa;
  PainelCaixa* Frameinjecao;
  PainelCaixa* Framesangria;
  PainelCaixa* Framefecharcaixa;

  QPushButton* cmdabrecaixa;
  QPushButton* cmdfluxo;
  QPushButton* cmdfecharcaixapasso1;
  QPushButton* cmdsangria;
  QPushButton* cmdtranfere;
  QPushButton* cmdsair;

  QTreeWidget* Listacaixa;
  QLabel* picBg;
  QLineEdit* txtvalorrecebido;
  QLineEdit* txtvalorretirado;
  QLineEdit* txtvaloremcaixa;
  QPushButton* cmdemitir;
  QPushButton* cmdfecharcaixa;

  QLineEdit* txttroco;
  QPushButton* cmdabrecaixa2;
  QPushButton* cmdcancela;

  QComboBox* combo[2];
  QLineEdit* txtvalorinjecao;
  QPushButton* cmdinjetacapital;
  QLineEdit* txtvalorsangria;
  QPushButton* cmdretiracapital;

  QLineEdit* txtrecebidos;
  QLineEdit* txtdebitos;
  QLineEdit* txtvalorcaixa;
  QPushButton* cmdfechandocaixa;

  // Indexes 0 (withdrawal), 1 (injection), 2 (flow) and 5 (closing).
  QPushButton* Cmdcancelar[6] = {};

  // The list's columns: the hidden date key, description, C/D, amount,
  // and the hidden date, code and origin.
  enum Coluna { ColChave = 0, ColDescricao, ColCD, ColValor, ColData, ColCodigo, ColTipo };

  // The panel on screen now (the uppermost shown), nullptr when none.
  PainelCaixa* painelvisivel() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void montajanela();
  void montaferramentas();
  void montafluxo();
  void montaabertura();
  void montainjecao();
  void montasangria();
  void montafechamento();
  void carrega();
  // The two reason lists read from their small lists, each box keeping its
  // text.
  void carregamotivos();
  // How the reason of combo_<i> came there.
  fluxocaixa::OrigemMotivo origemmotivo(int i) const;
  // Stores the movement of combo_<i>'s panel through grava, given the reason
  // shown and how it came there. A reason of the list that another counter
  // renamed or replaced under its code meanwhile stores nothing: the box
  // lists the reasons as stored now, and the operator is told why.
  void guardamovimento(int i, const std::function<void(const QString&, fluxocaixa::OrigemMotivo)>& grava);

  void exibe(PainelCaixa* p, bool visivel);
  void comecaoperacao(PainelCaixa* p);
  void aplicapaineis();
  void teclas(QPushButton* enter, QPushButton* esc);
  void botoesaberto(bool aberto);
  void cancelar();
  void sair();

  void cmdfluxo_Click();
  void cmdtranfere_Click();
  void cmdsangria_Click();
  void cmdfecharcaixapasso1_Click();
  void cmdfecharcaixa_Click();
  void cmdabrecaixa2_Click();
  void cmdinjetacapital_Click();
  void cmdretiracapital_Click();
  void cmdfechandocaixa_Click();
  void cmdemitir_Click();
  // A cash movement this program stored while the closing panel is open.
  void movimentogravado();
  // The closing panel's totals from the flow as listed now.
  void totaisfechamento();

  void estendefaixas();
  // The listed rows as the list holds them now.
  fluxocaixa::Fluxo fluxolistado() const;

  QList<PainelCaixa*> paineis_;
  quint64 ordem_ = 0;
  bool pintada_ = false;  // the stripes were painted once
  QPushButton* enter_ = nullptr;
  QPushButton* esc_ = nullptr;
};
