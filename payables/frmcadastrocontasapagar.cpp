/*
 * A Qt form for entering and maintaining accounts payable, either as one account or as a set of
 * instalment accounts. montajanela builds every widget and connects them, and carregajanela fills
 * the lists. Toolbar indices, button clicks and focus-out events then reach handlers that snapshot
 * the widgets into an fc::FormConta through formulario() and pass it to the
 * funcoescadastrocontasapagar functions for validation, saving, deleting, settling and generating
 * instalments. State shared across handlers: carregada_ holds the loaded account (empty for a new
 * one), proposto_ holds the proposed code, gemeos_ holds the twins of the shown code, and
 * planoparcelas_ with tipoparcelas_ hold what the instalment rows were last built from. Handlers
 * that reach storage run inside protegido.
 */
#include "payables/frmcadastrocontasapagar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

#include "core/cadastro.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/dinheiro.h"
#include "core/frmaguarde.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/pagamentos.h"
#include "tariffs/configuracoes.h"

namespace cc = funcoesgerais;
namespace fc = funcoescadastrocontasapagar;

namespace {

// Object name of the window; the same key closes it in sair and names it in the search call of
// barraferramentas.
const QString kNomeJanela = QStringLiteral("frmcadastrocontasapagar");

using construcao::pergunta;

// Every box gets an object name because validajanela finds the box to focus by the name a refusal
// carries, through findChild.
QLineEdit* caixa(const char* nome, QWidget* pai) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(QLatin1String(nome));
  return e;
}

// The name is set only when given, so unnamed caption labels can never be found by name.
QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome = nullptr) {
  auto* l = new QLabel(texto, pai);
  if (nome) l->setObjectName(QLatin1String(nome));
  return l;
}

// Group box with a title, which may be empty, and an object name.
QGroupBox* quadro(const QString& titulo, const char* nome, QWidget* pai) {
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(QLatin1String(nome));
  return g;
}

// A due-state frame: its caption in large coloured letters.
QGroupBox* quadroestado(const char* nome, const QString& texto, const QColor& cor, QWidget* pai) {
  QGroupBox* g = quadro(QString(), nome, pai);
  auto* l = rotulo(texto, g);
  // The caption is bold, two points larger than the default font, and coloured through the
  // WindowText role of its palette.
  QFont f = l->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 2);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, cor);
  l->setPalette(p);
  l->setAlignment(Qt::AlignCenter);
  auto* v = new QHBoxLayout(g);
  v->addWidget(l);
  return g;
}

// Picks the item whose text matches exactly; when none does, an editable combo shows the text in
// its edit field, so stored text that is not in the list still appears. A non-editable combo keeps
// its current choice.
void texto(QComboBox* c, const QString& t) {
  const int i = c->findText(t);
  if (i >= 0) c->setCurrentIndex(i);
  else if (c->isEditable()) c->setEditText(t);
}

// Selects the item only if it exists: on an empty combo, index 0 is skipped and the choice is left
// as it was.
void seleciona(QComboBox* c, int indice) {
  if (c->count() > indice) c->setCurrentIndex(indice);
}

}  // namespace

// The widgets must exist before carregajanela writes into them, so the build comes first. The load
// runs under protegido.
Frmcadastrocontasapagar::Frmcadastrocontasapagar() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Contas a Pagar"));
  montajanela();
  protegido([this] { carregajanela(); });
}

// The button bar is shown again however the window closes, not only through sair.
Frmcadastrocontasapagar::~Frmcadastrocontasapagar() { janelas::mostrabarrabotoes(true); }

// The const_cast lets this const method pass the window to cc::botaobarra, which takes a non-const
// pointer.
QAction* Frmcadastrocontasapagar::botao(int n) const {
  return cc::botaobarra(const_cast<Frmcadastrocontasapagar*>(this), n);
}

void Frmcadastrocontasapagar::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = quadro(QString(), "Frameprincipal", this);
  // The toolbar hands the index of the pressed button to barraferramentas.
  Barraferramentas = cc::criabarraferramentas(this, [this](int n) { barraferramentas(n); });
  picstatus = new QFrame(this);
  picstatus->setObjectName(QStringLiteral("picstatus"));
  picstatus->setFrameShape(QFrame::StyledPanel);
  lblstatus = rotulo(QString(), picstatus, "lblstatus");
  lblstatus->setAlignment(Qt::AlignCenter);
  lblstatus->setMinimumWidth(180);
  (new QHBoxLayout(picstatus))->addWidget(lblstatus);
  listadecodigos = new QListWidget(this);
  listadecodigos->setObjectName(QStringLiteral("listadecodigos"));
  listadecodigos->hide();

  framedados = quadro(QStringLiteral("Dados da Conta"), "framedados", Frameprincipal);
  txtcodigo = caixa("txtcodigo", framedados);
  // The code is proposed through proposto_ and is never typed, so the box stays read-only even
  // while other boxes are unlocked.
  txtcodigo->setReadOnly(true);
  txtcodigo->setAlignment(Qt::AlignCenter);
  txtcodigo->setMaximumWidth(110);
  txtdatacadastro = caixa("txtdatacadastro", framedados);
  txtdatacadastro->setMaximumWidth(110);
  chkcaixafechado = new QCheckBox(QStringLiteral("Fechado em caixa"), framedados);
  chkcaixafechado->setObjectName(QStringLiteral("chkcaixafechado"));
  // Never editable by the operator: only a loaded account sets it, and estadonovo clears it.
  // verificacaixafechado reads it to refuse modifying and settling.
  chkcaixafechado->setEnabled(false);
  chkcaixafechado->hide();
  // Made in the order they stand on the screen, which is the order Tab
  // walks them: account type, description, payment type.
  const auto combodados = [this](int i) {
    combo[i] = new QComboBox(framedados);
    combo[i]->setObjectName(QStringLiteral("combo_%1").arg(i));
    // Loaded accounts show their stored text, in the list or not.
    combo[i]->setEditable(true);
    combo[i]->setMinimumContentsLength(20);
    combo[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  };
  combodados(2);
  txtdescricao = caixa("txtdescricao", framedados);
  combodados(0);
  Combofornecedores = new QComboBox(framedados);
  Combofornecedores->setObjectName(QStringLiteral("Combofornecedores"));
  Combofornecedores->setEditable(true);
  Combofornecedores->setMinimumContentsLength(30);
  Combofornecedores->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  txtvalor = caixa("txtvalor", framedados);
  txtvalor->setMaximumWidth(140);
  txtvalor->setAlignment(Qt::AlignRight);
  // Index 0 is a single account and index 1 is instalments. Only the clicked signal drives
  // optintegral_Click, and setChecked in code does not emit it, so code that checks these buttons
  // calls optintegral_Click itself.
  optintegral[0] = new QRadioButton(QStringLiteral("&Integral"), framedados);
  optintegral[1] = new QRadioButton(QStringLiteral("&Parcelada"), framedados);
  for (int i = 0; i < 2; ++i) optintegral[i]->setObjectName(QStringLiteral("optintegral_%1").arg(i));
  optintegral[0]->setChecked(true);
  txtvencimento = caixa("txtvencimento", framedados);
  txtvencimento->setMaximumWidth(110);

  // Seven rows of caption and field; column 4 takes the spare width.
  auto* g = new QGridLayout(framedados);
  g->addWidget(rotulo(QStringLiteral("Cód. Registro:"), framedados), 0, 0);
  g->addWidget(txtcodigo, 0, 1);
  g->addWidget(rotulo(QStringLiteral("Data Cadastro:"), framedados), 0, 2);
  g->addWidget(txtdatacadastro, 0, 3);
  g->addWidget(chkcaixafechado, 0, 4);
  g->addWidget(rotulo(QStringLiteral("Tipo de Conta:"), framedados), 1, 0);
  g->addWidget(combo[2], 1, 1, 1, 4);
  g->addWidget(rotulo(QStringLiteral("Descrição:"), framedados), 2, 0);
  g->addWidget(txtdescricao, 2, 1, 1, 4);
  g->addWidget(rotulo(QStringLiteral("Tipo Pagamento:"), framedados), 3, 0);
  g->addWidget(combo[0], 3, 1, 1, 4);
  g->addWidget(rotulo(QStringLiteral("Fornecedor:"), framedados), 4, 0);
  g->addWidget(Combofornecedores, 4, 1, 1, 4);
  g->addWidget(rotulo(QStringLiteral("Valor Total:"), framedados), 5, 0);
  g->addWidget(txtvalor, 5, 1);
  auto* opcoes = new QHBoxLayout;
  opcoes->addWidget(optintegral[0]);
  opcoes->addWidget(optintegral[1]);
  opcoes->addStretch();
  g->addLayout(opcoes, 5, 2, 1, 3);
  g->addWidget(rotulo(QStringLiteral("Vencimento :"), framedados), 6, 0);
  g->addWidget(txtvencimento, 6, 1);
  g->setColumnStretch(4, 1);

  // The payment panel of a stored account.
  framepagamento = quadro(QString(), "framepagamento", Frameprincipal);
  // Index 0 is paid and index 1 is in debt. They stay hidden and disabled: loading, estadonovo and
  // the save question set them, and formulario reads index 0 as the paid flag.
  optrecebido[0] = new QRadioButton(QStringLiteral("Paga"), framepagamento);
  optrecebido[1] = new QRadioButton(QStringLiteral("Em débito"), framepagamento);
  for (int i = 0; i < 2; ++i) {
    optrecebido[i]->setObjectName(QStringLiteral("optrecebido_%1").arg(i));
    optrecebido[i]->setEnabled(false);
    optrecebido[i]->hide();
  }
  // A new window starts in debt, which is also the state estadonovo restores.
  optrecebido[1]->setChecked(true);
  cmdefetuapagamento = new QPushButton(QStringLiteral("&Efetuar Pagamento"), framepagamento);
  cmdefetuapagamento->setObjectName(QStringLiteral("cmdefetuapagamento"));
  // Blue caption for not yet due, red for overdue.
  Frameavencer = quadroestado("Frameavencer", QStringLiteral("À VENCER"), QColor(0, 0, 192), framepagamento);
  Frameatraso = quadroestado("Frameatraso", QStringLiteral("CONTA EM ATRASO"), QColor(192, 0, 0), framepagamento);
  framerecebido = quadro(QString(), "framerecebido", framepagamento);
  // The placeholder date is the same text estadonovo writes back when a new account starts.
  lbldatapagamento = rotulo(QStringLiteral("00/00/0000"), framerecebido, "lbldatapagamento");
  {
    // The paid state in the same large letters as the due states it replaces.
    auto* paga = rotulo(QStringLiteral("CONTA PAGA"), framerecebido, "lblcontapaga");
    QFont f = paga->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    paga->setFont(f);
    QPalette p = paga->palette();
    p.setColor(QPalette::WindowText, QColor(0, 128, 0));
    paga->setPalette(p);
    auto* h = new QHBoxLayout(framerecebido);
    h->addWidget(paga, 1, Qt::AlignCenter);
    h->addWidget(rotulo(QStringLiteral("Pagamento:"), framerecebido));
    h->addWidget(lbldatapagamento);
  }
  // All three state frames start hidden, and verificavencimento shows at most one of them.
  for (QGroupBox* f : {Frameavencer, Frameatraso, framerecebido}) f->hide();
  {
    auto* h = new QHBoxLayout(framepagamento);
    h->addWidget(optrecebido[0]);
    h->addWidget(optrecebido[1]);
    h->addWidget(cmdefetuapagamento);
    // The due frames and the paid frame never show together: they share one
    // place.
    auto* estado = new QGridLayout;
    estado->addWidget(Frameavencer, 0, 0);
    estado->addWidget(Frameatraso, 0, 0);
    estado->addWidget(framerecebido, 0, 0);
    h->addLayout(estado, 1);
  }
  // Hidden for a new account; carregacampos shows it for a stored one.
  framepagamento->hide();

  Frameintegral = quadro(QStringLiteral("Mais Informações"), "Frameintegral", Frameprincipal);
  txtdocumento = caixa("txtdocumento", Frameintegral);
  txtagencia = caixa("txtagencia", Frameintegral);
  // A flag stored with the account through formulario; loading sets it and estadonovo clears it.
  chkrecebido = new QCheckBox(QStringLiteral("Pagamento Confirmado junto ao Fornecedor"), Frameintegral);
  chkrecebido->setObjectName(QStringLiteral("chkrecebido"));
  {
    auto* h = new QGridLayout(Frameintegral);
    h->addWidget(rotulo(QStringLiteral("Documento :"), Frameintegral), 0, 0);
    h->addWidget(txtdocumento, 0, 1);
    h->addWidget(rotulo(QStringLiteral("Agência/Conta:"), Frameintegral), 0, 2);
    h->addWidget(txtagencia, 0, 3);
    h->addWidget(chkrecebido, 1, 0, 1, 4);
  }

  Frameparcelado = quadro(QStringLiteral("Conta Parcelada"), "Frameparcelado", Frameprincipal);
  ComboPagamentos = new QComboBox(Frameparcelado);
  ComboPagamentos->setObjectName(QStringLiteral("ComboPagamentos"));
  ComboPagamentos->setMinimumContentsLength(25);
  ComboPagamentos->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  chkparcelado = new QCheckBox(QStringLiteral("Parcelado"), Frameparcelado);
  chkparcelado->setObjectName(QStringLiteral("chkparcelado"));
  // Hidden; optintegral_Click and ComboPagamentos_Click set it, to mark the instalment mode and
  // whether the chosen condition is an instalment one.
  chkparcelado->hide();
  listaparcelas = new QTreeWidget(Frameparcelado);
  listaparcelas->setObjectName(QStringLiteral("listaparcelas"));
  listaparcelas->setRootIsDecorated(false);
  listaparcelas->setAllColumnsShowFocus(true);
  // Column 0 is a hidden key, then value, due date and payment form. parcelasmostradas and
  // tipopagamentomudou read these columns by position, and cmdmudaparcela_Click writes the key as
  // the date in yyyyMMdd form.
  listaparcelas->setHeaderLabels({QStringLiteral("datamodificada"), QStringLiteral("Valor"),
                                  QStringLiteral("Vencimento"), QStringLiteral("Tipo Pagamento")});
  listaparcelas->setColumnHidden(0, true);
  listaparcelas->setColumnWidth(1, 110);
  listaparcelas->setColumnWidth(2, 110);
  listaparcelas->setMinimumHeight(120);
  // Instalment count, the first row's value and the sum of all rows; reinicia writes these
  // placeholders back.
  lblnumparcelas = rotulo(QStringLiteral("00"), Frameparcelado, "lblnumparcelas");
  lblvalorparcela = rotulo(QStringLiteral("0,00"), Frameparcelado, "lblvalorparcela");
  lblvalorfinalparcela = rotulo(QStringLiteral("0,00"), Frameparcelado, "lblvalorfinalparcela");
  cmdvolta = new QPushButton(QStringLiteral("&Voltar"), Frameparcelado);
  cmdvolta->setObjectName(QStringLiteral("cmdvolta"));
  cmdgerar = new QPushButton(QStringLiteral("&Gerar Contas"), Frameparcelado);
  cmdgerar->setObjectName(QStringLiteral("cmdgerar"));
  {
    auto* v = new QGridLayout(Frameparcelado);
    v->addWidget(rotulo(QStringLiteral("Condição de Pagamento:"), Frameparcelado), 0, 0);
    v->addWidget(ComboPagamentos, 0, 1, 1, 3);
    v->addWidget(chkparcelado, 0, 4);
    v->addWidget(listaparcelas, 1, 0, 1, 5);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo(QStringLiteral("N* de Parcelas:"), Frameparcelado));
    rodape->addWidget(lblnumparcelas);
    rodape->addSpacing(12);
    rodape->addWidget(rotulo(QStringLiteral("Valor da Parcela:"), Frameparcelado));
    rodape->addWidget(lblvalorparcela);
    rodape->addSpacing(12);
    rodape->addWidget(rotulo(QStringLiteral("Valor Parcelas:"), Frameparcelado));
    rodape->addWidget(lblvalorfinalparcela);
    rodape->addStretch();
    rodape->addWidget(cmdvolta);
    rodape->addWidget(cmdgerar);
    v->addLayout(rodape, 2, 0, 1, 5);
    v->setColumnStretch(3, 1);
  }

  // Editor for one instalment row, shown in place of Frameparcelado while a row is changed.
  Framemuda = quadro(QStringLiteral("Entre com o valor e a data da parcela : "), "Framemuda", Frameprincipal);
  txtmudavalor = caixa("txtmudavalor", Framemuda);
  txtmudadata = caixa("txtmudadata", Framemuda);
  txtmudavalor->setMaximumWidth(140);
  txtmudadata->setMaximumWidth(140);
  combo[1] = new QComboBox(Framemuda);
  combo[1]->setObjectName(QStringLiteral("combo_1"));
  combo[1]->setEditable(true);
  combo[1]->setMinimumContentsLength(20);
  combo[1]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // Hidden box that carries the 1-based position of the row being edited from the double-click to
  // cmdmudaparcela_Click.
  txtindex = caixa("txtindex", Framemuda);
  txtindex->hide();
  cmdmudaparcela = new QPushButton(QStringLiteral("&Continuar"), Framemuda);
  cmdmudaparcela->setObjectName(QStringLiteral("cmdmudaparcela"));
  cmdsaiparcela = new QPushButton(QStringLiteral("&Voltar"), Framemuda);
  cmdsaiparcela->setObjectName(QStringLiteral("cmdsaiparcela"));
  {
    auto* v = new QGridLayout(Framemuda);
    v->addWidget(rotulo(QStringLiteral("Valor:"), Framemuda), 0, 0);
    v->addWidget(txtmudavalor, 0, 1);
    v->addWidget(rotulo(QStringLiteral("Data:"), Framemuda), 1, 0);
    v->addWidget(txtmudadata, 1, 1);
    v->addWidget(rotulo(QStringLiteral("Forma de Recebimento:"), Framemuda), 2, 0);
    v->addWidget(combo[1], 2, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdmudaparcela);
    b->addWidget(cmdsaiparcela);
    v->addLayout(b, 3, 0, 1, 2);
    v->setRowStretch(4, 1);
  }

  cmdcontasapagar = new QPushButton(QStringLiteral("Visualizar &Todas as Contas"), Frameprincipal);
  cmdcontasapagar->setObjectName(QStringLiteral("cmdcontasapagar"));
  // Hidden labels the settlement reads; nothing changes them.
  auto* ocultos = new QWidget(Frameprincipal);
  auto* ho = new QHBoxLayout(ocultos);
  // Both labels start at 0,00 in a hidden widget.
  for (auto [nome, l] : {std::pair{"lblvaloravista", &lblvaloravista}, std::pair{"blbvalorpago", &blbvalorpago}}) {
    *l = rotulo(QStringLiteral("0,00"), ocultos, nome);
    ho->addWidget(*l);
  }
  ocultos->hide();

  // The single-account panels and the instalment panels take turns in one
  // place: each keeps its room while hidden, so nothing jumps.
  auto* baixo = new QGridLayout;
  // framepagamento and Frameintegral sit in one wrapper, so ajustapaineis can hide both with one
  // flag while an instalment frame is shown.
  auto* integral = painelintegral_ = new QWidget(Frameprincipal);
  integral->setObjectName(QStringLiteral("painelintegral"));
  auto* vi = new QVBoxLayout(integral);
  vi->setContentsMargins(0, 0, 0, 0);
  vi->addWidget(framepagamento);
  vi->addWidget(Frameintegral);
  vi->addStretch();
  // Keeping each widget's room while hidden stops the window from resizing when the panels take
  // turns.
  for (QWidget* w :
       {static_cast<QWidget*>(integral), static_cast<QWidget*>(framepagamento), static_cast<QWidget*>(Frameintegral),
        static_cast<QWidget*>(Frameparcelado), static_cast<QWidget*>(Framemuda)}) {
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
  }
  // All three share cell 0,0; only one of them is meant to be visible at a time.
  baixo->addWidget(integral, 0, 0);
  baixo->addWidget(Frameparcelado, 0, 0);
  baixo->addWidget(Framemuda, 0, 0);
  Frameparcelado->hide();
  Framemuda->hide();

  auto* vp = new QVBoxLayout(Frameprincipal);
  vp->addWidget(framedados);
  vp->addLayout(baixo, 1);
  auto* rodape = new QHBoxLayout;
  rodape->addStretch();
  rodape->addWidget(cmdcontasapagar);
  vp->addLayout(rodape);

  auto* topo = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  barra->addWidget(Barraferramentas);
  barra->addStretch();
  barra->addWidget(picstatus);
  topo->addLayout(barra);
  topo->addWidget(Frameprincipal, 1);
  Frameprincipal->setMinimumWidth(720);

  connect(optintegral[0], &QRadioButton::clicked, this, [this] { protegido([this] { optintegral_Click(0); }); });
  connect(optintegral[1], &QRadioButton::clicked, this, [this] { protegido([this] { optintegral_Click(1); }); });
  // Switching the pair emits toggled on both buttons; the on check makes verificavencimento run
  // once, for the button that became checked.
  connect(optrecebido[0], &QRadioButton::toggled, this, [this](bool on) {
    if (on) verificavencimento();
  });
  connect(optrecebido[1], &QRadioButton::toggled, this, [this](bool on) {
    if (on) verificavencimento();
  });
  // Blocked while the list is cleared and filled in preenchelistas and carregajanela, so the
  // handler never runs on a half-built list.
  connect(ComboPagamentos, &QComboBox::currentIndexChanged, this,
          [this] { protegido([this] { ComboPagamentos_Click(); }); });
  // Any change of the payment type, typed or picked, is carried into the instalment rows that
  // still have the old type.
  connect(combo[0], &QComboBox::currentTextChanged, this, [this](const QString& t) { tipopagamentomudou(t); });
  connect(listaparcelas, &QTreeWidget::itemDoubleClicked, this, [this] { listaparcelas_DblClick(); });
  connect(cmdmudaparcela, &QPushButton::clicked, this, [this] { cmdmudaparcela_Click(); });
  connect(cmdsaiparcela, &QPushButton::clicked, this, [this] { cmdsaiparcela_Click(); });
  // Checking the button in code emits no clicked, so Voltar calls the handler itself to return to
  // single-account mode.
  connect(cmdvolta, &QPushButton::clicked, this, [this] {
    optintegral[0]->setChecked(true);
    protegido([this] { optintegral_Click(0); });
  });
  connect(cmdgerar, &QPushButton::clicked, this, [this] { cmdgerar_Click(); });
  connect(cmdefetuapagamento, &QPushButton::clicked, this, [this] { cmdefetuapagamento_Click(); });
  connect(cmdcontasapagar, &QPushButton::clicked, this, [this] { cmdcontasapagar_Click(); });
  // Focus leaving these widgets triggers the checks and rebuilds in eventFilter.
  for (QWidget* w : {static_cast<QWidget*>(txtvalor), static_cast<QWidget*>(txtvencimento),
                     static_cast<QWidget*>(txtmudadata), static_cast<QWidget*>(listaparcelas)})
    w->installEventFilter(this);

  cc::ligaselecionatexto(this);
  cc::ligateclasatalho(this);
}

void Frmcadastrocontasapagar::keyPressEvent(QKeyEvent* e) {
  // The row editor answers Enter with "&Continuar" and Escape with "&Voltar".
  if (Framemuda->isVisible()) {
    if (e->key() == Qt::Key_Escape) {
      cmdsaiparcela->click();
      return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      cmdmudaparcela->click();
      return;
    }
  }
  // Other keys, and Enter or Escape while the row editor is hidden, get the default handling.
  QWidget::keyPressEvent(e);
}

// Runs a focus-out check for the four filtered widgets, then returns what the base filter returns,
// so the event is not consumed here.
bool Frmcadastrocontasapagar::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    if (o == txtvalor) protegido([this] { txtvalor_LostFocus(); });
    else if (o == txtvencimento) protegido([this] { txtvencimento_LostFocus(); });
    else if (o == txtmudadata) {
      // Only a warning: an empty date passes, and the real refusal happens when Continuar is
      // pressed.
      if (!txtmudadata->text().isEmpty() && !datas::leData(txtmudadata->text()))
        plataforma().mensagem(QStringLiteral("Data Inválida"), Icone::Informacao);
    } else if (o == listaparcelas) {
      // Leaving the list refreshes the sum of the row values.
      verificavaloresparcelas();
    }
  }
  return QWidget::eventFilter(o, e);
}

// Puts the window in the new-account state: today's date, no loaded account, a proposed code and
// freshly read lists. combo[2] gets a fixed list of three types.
void Frmcadastrocontasapagar::carregajanela() {
  txtdatacadastro->setText(datas::dataHoje());
  cc::definestatusregistro(this, cc::NovoRegistro);
  carregada_.reset();
  proposto_.propoe(txtcodigo);
  Combofornecedores->clear();
  preenchelistas();
  combo[2]->clear();
  combo[2]->addItems(
      {QStringLiteral("SG - SANGRIA"), QStringLiteral("EE - ESTOQUE"), QStringLiteral("TR - TRANSFERENCIA")});
  // Each combo ends with no choice. The blocker keeps ComboPagamentos_Click and tipopagamentomudou
  // from running on that empty choice.
  for (QComboBox* c : {Combofornecedores, ComboPagamentos, combo[0], combo[1], combo[2]}) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(-1);
  }
}

// Clears and refills the supplier list, combos 0 and 1, and the conditions list.
void Frmcadastrocontasapagar::preenchelistas() {
  Combofornecedores->clear();
  funcoescadastrofornecedores::preenchecombofornecedores(this);
  for (int i : {0, 1}) {
    combo[i]->clear();
    cc::carregacombodadosinvertido(this, 1, i);
  }
  // The blocker lives until the function returns, so it also covers the items preenchecondicoes
  // adds and the condition handler stays silent.
  const QSignalBlocker b(ComboPagamentos);
  ComboPagamentos->clear();
  preenchecondicoes();
}

void Frmcadastrocontasapagar::preenchecondicoes() {
  // A window started afresh is not a new one: the methods removed meanwhile,
  // the last one too, leave the list.
  const QStringList pagamentos = funcoescadastropagamentos::itenscombopagamentos();
  // With no conditions, the combo stays empty and no wait dialog opens.
  if (pagamentos.isEmpty()) return;
  // The wait dialog is sized to the item count and advances once per item added.
  Aguarde aguarde(int(pagamentos.size()), QStringLiteral("Carregando Formas de Pagamento..."));
  for (const QString& item : pagamentos) {
    aguarde.avanca();
    ComboPagamentos->addItem(item);
  }
}

void Frmcadastrocontasapagar::relelistas() {
  protegido([this] {
    // Read again without a word to the handlers: the choices stay as the
    // operator left them (found by their codes), so the description and the
    // instalment rows too.
    const auto porcodigo = [](const QString& item) { return cc::codigodoitemdados(item, true); };
    cc::relecombo(
        Combofornecedores, [this] { funcoescadastrofornecedores::preenchecombofornecedores(this); }, porcodigo);
    cc::relecombo(
        ComboPagamentos, [this] { preenchecondicoes(); }, porcodigo);
    for (int i : {0, 1}) cc::relecombodados(this, 1, i, true);
  });
}

// Maps toolbar button indices to actions; indices with no case do nothing. Delete acts on the code
// currently in txtcodigo.
void Frmcadastrocontasapagar::barraferramentas(int indice) {
  switch (indice) {
    case 1: protegido([this] { adicionaregistrocontasapagar(); }); break;
    case 3: registroanteriorcontasapagar(); break;
    case 4: proximoregistrocontasapagar(); break;
    // The payables search is the vehicle search: nothing comes back here.
    case 5: protegido([] { funcoeslocaliza::abrelocaliza(kNomeJanela, 1, {kNomeJanela, {}}); }); break;
    case 7: salvarcontasapagar(); break;
    case 8: excluircontasapagar(txtcodigo->text()); break;
    case 9: modificarcontasapagar(); break;
    case 11: sair(); break;
    default: break;
  }
}

void Frmcadastrocontasapagar::sair() {
  // Any answer other than yes leaves the window open and unchanged.
  if (!pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de Contas À Pagar?"))) return;
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}

// Clears the texts, sets the read-only status and selects the first item of three combos when they
// have one.
void Frmcadastrocontasapagar::limparcampos() {
  cc::limpatextos(this);
  cc::definestatusregistro(this, cc::SomenteLeitura);
  seleciona(Combofornecedores, 0);
  seleciona(ComboPagamentos, 0);
  seleciona(combo[2], 0);
}

// fc::validaconta returns no refusal when the form is acceptable. Otherwise the message is shown,
// focus moves to the widget named in the refusal (its text is selected when it is a line edit),
// and the result is false.
bool Frmcadastrocontasapagar::validajanela() {
  const auto recusa = fc::validaconta(formulario());
  if (!recusa) return true;
  plataforma().mensagem(recusa->mensagem, Icone::Exclamacao);
  if (auto* w = findChild<QWidget*>(recusa->caixa)) {
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
  }
  return false;
}

// Combines the typed code, the loaded account's code (none for a new account), the proposed code
// and the existence check into what the save needs to choose between insert and change.
cc::Salvamento Frmcadastrocontasapagar::salvamento() {
  return cc::salvamento(txtcodigo->text(), carregada_ ? std::optional(carregada_->codigo) : std::nullopt,
                        proposto_.codigo(), fc::existecontasapagar);
}

// limparcampos sets the read-only status first, and the lines after it override that with the
// new-record status. estadonovo runs last, so flags of the account shown before do not carry over.
void Frmcadastrocontasapagar::adicionaregistrocontasapagar() {
  limparcampos();
  txtdatacadastro->setText(datas::dataHoje());
  cc::definestatusregistro(this, cc::NovoRegistro);
  carregada_.reset();
  cc::desbloqueiatextos(this);
  proposto_.propoe(txtcodigo);
  combo[2]->setFocus();
  estadonovo();
}

// Snapshot of every field the account functions read. combo2 goes through cc::escolha with the
// code, and the paid flag is optrecebido index 0.
fc::FormConta Frmcadastrocontasapagar::formulario() const {
  fc::FormConta f;
  f.txtcodigo = txtcodigo->text();
  f.txtdescricao = txtdescricao->text();
  f.txtvalor = txtvalor->text();
  f.txtvencimento = txtvencimento->text();
  f.txtdocumento = txtdocumento->text();
  f.txtagencia = txtagencia->text();
  f.txtdatacadastro = txtdatacadastro->text();
  f.lbldatapagamento = lbldatapagamento->text();
  f.combo0 = combo[0]->currentText();
  f.combo1 = combo[1]->currentText();
  f.combo2 = cc::escolha(combo[2], f.txtcodigo);
  f.Combofornecedores = Combofornecedores->currentText();
  f.paga = optrecebido[0]->isChecked();
  f.chkcaixafechado = chkcaixafechado->isChecked();
  f.chkrecebido = chkrecebido->isChecked();
  f.carregada = carregada_;
  return f;
}

void Frmcadastrocontasapagar::carregacampos(const fc::Conta& c) {
  // Starts from the current form, so fc::carregacamposcontasapagar works on a complete FormConta,
  // then writes its result back into the widgets.
  fc::FormConta f = formulario();
  // An account stored without an account type shows none, so that a
  // settlement stores none either.
  f.combo2.clear();
  fc::carregacamposcontasapagar(c, f);
  texto(combo[0], f.combo0);
  texto(combo[1], f.combo1);
  texto(Combofornecedores, f.Combofornecedores);
  txtcodigo->setText(f.txtcodigo);
  txtvalor->setText(f.txtvalor);
  txtdescricao->setText(f.txtdescricao);
  txtvencimento->setText(f.txtvencimento);
  // Checking an already checked button emits no toggled, so verificavencimento is called again at
  // the end to refresh the state frames in every case.
  optrecebido[f.paga ? 0 : 1]->setChecked(true);
  txtdocumento->setText(f.txtdocumento);
  lbldatapagamento->setText(f.lbldatapagamento);
  // A type no longer listed shows as none, and a save keeps it.
  cc::mostraescolha(combo[2], f.combo2.isEmpty() ? -1 : combo[2]->findText(f.combo2), f.combo2, f.txtcodigo);
  txtagencia->setText(f.txtagencia);
  txtdatacadastro->setText(f.txtdatacadastro);
  chkcaixafechado->setChecked(f.chkcaixafechado);
  chkrecebido->setChecked(f.chkrecebido);
  // A stored account is never split into instalments again.
  optintegral[0]->setChecked(true);
  // Called directly because setChecked emits no clicked.
  optintegral_Click(0);
  optintegral[0]->hide();
  optintegral[1]->hide();
  framepagamento->show();
  verificavencimento();
}

// carregada_ and gemeos_ are set before anything else, then the fields are cleared and filled, and
// the texts are locked so the account shows read-only.
void Frmcadastrocontasapagar::mostra(const fc::Conta& c) {
  carregada_ = c;
  // The twins of this code are kept so that save, delete and settle results can be adjusted
  // through cadastro::comgemeos.
  gemeos_ = fc::contarepetida(c.codigo);
  limparcampos();
  carregacampos(c);
  cc::bloqueiatextos(this);
}

void Frmcadastrocontasapagar::mostracontasapagar(const fc::Conta& conta) {
  // Capturing by reference holds because protegido runs the call before returning.
  protegido([&] { mostra(conta); });
}

void Frmcadastrocontasapagar::registroanteriorcontasapagar() {
  protegido([this] {
    // The step result holds either an account to show or a message; aviso chooses the exclamation
    // icon over the information one.
    const fc::Passo p = fc::registroanteriorcontasapagar(txtcodigo->text());
    if (p.conta) mostra(*p.conta);
    else plataforma().mensagem(p.mensagem, p.aviso ? Icone::Exclamacao : Icone::Informacao);
  });
}

void Frmcadastrocontasapagar::proximoregistrocontasapagar() {
  protegido([this] {
    const fc::Passo p = fc::proximoregistrocontasapagar(txtcodigo->text());
    if (p.conta) mostra(*p.conta);
    else plataforma().mensagem(p.mensagem, p.aviso ? Icone::Exclamacao : Icone::Informacao);
  });
}

// Returns true, after a warning, when the account is marked closed in cash; callers then stop.
bool Frmcadastrocontasapagar::verificacaixafechado() {
  if (!chkcaixafechado->isChecked()) return false;
  plataforma().mensagem(fc::textocaixafechado(), Icone::Exclamacao);
  return true;
}

void Frmcadastrocontasapagar::salvarcontasapagar() {
  protegido([this] {
    proposto_.cobra(txtcodigo, !carregada_);
    // An empty description stops the save before any validation or question.
    if (txtdescricao->text().isEmpty()) {
      plataforma().mensagem(QStringLiteral("Você deve digitar a descrição da conta para continuar."),
                            Icone::Informacao);
      return;
    }
    // Refused before the questions: nothing the operator answers can store
    // an amount, a date or a supplier that is not one.
    if (!validajanela()) return;
    // An empty amount is stored as 0,00 only if the operator agrees; otherwise nothing is saved.
    if (txtvalor->text().isEmpty()) {
      if (!pergunta(QStringLiteral("O Valor não foi inserido, deseja continuar ?"))) return;
      txtvalor->setText(QStringLiteral("0,00"));
    }
    if (txtvencimento->text().isEmpty()) {
      // Today becomes the due date before the question, so it is filled whatever the answer; a yes
      // also marks the account paid today.
      txtvencimento->setText(datas::dataHoje());
      if (pergunta(QStringLiteral("Você não digitou data de vencimento , deseja adicionar esta conta como já paga?"))) {
        optrecebido[0]->setChecked(true);
        lbldatapagamento->setText(datas::dataHoje());
        framerecebido->show();
      }
    }
    // Whether this is a change is decided by comparing the status legend text with the modifying
    // legend.
    const bool modificando = cc::statusregistro(this) == cc::legendastatus(cc::ModificandoRegistro);
    const cc::Salvamento s = salvamento();
    auto r = fc::salvarcontasapagar(formulario(), s.existe, modificando, s.pedido.proposta, pergunta);
    // An insert that ended under a code other than the one asked for gets its code recorded in
    // proposto_ and a message naming both codes.
    const bool outrocodigo = r.desfecho == cadastro::Desfecho::Inserido && s.trocado(r.codigo);
    if (outrocodigo) {
      proposto_.define(r.codigo);
      r.mensagem = cadastro::textocodigotomado(s.pedido.codigo, r.codigo);
    }
    if (r.desfecho == cadastro::Desfecho::Inserido) txtcodigo->setText(r.codigo);
    // The result is adjusted for twins before its message is shown.
    cadastro::comgemeos(r, gemeos_);
    if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
    if (r.desfecho == cadastro::Desfecho::Alterado) {
      // What the window holds as loaded is the row just written: taken by
      // its code alone it could be a twin, which the next change would
      // overwrite.
      carregada_ = fc::contagravada(fc::gravacamposcontasapagar(formulario()));
    }
    // After the save: an insert under another code shows that account, a plain insert opens a
    // blank new record, Mudou reloads the code, and an accepted change returns to read-only.
    if (outrocodigo) {
      // The account stays in view under the code it got, as typed.
      recarrega(r.codigo);
    } else if (r.desfecho == cadastro::Desfecho::Inserido) {
      adicionaregistrocontasapagar();
    } else if (r.desfecho == cadastro::Desfecho::Mudou) {
      recarrega(r.codigo);
    } else if (modificando && r.desfecho != cadastro::Desfecho::Recusado) {
      cc::definestatusregistro(this, cc::SomenteLeitura);
    }
  });
}

void Frmcadastrocontasapagar::modificarcontasapagar() {
  // An account closed in cash is never unlocked.
  if (verificacaixafechado()) return;
  cc::desbloqueiatextos(this);
  // Only the code stays locked; the modifying status is what salvarcontasapagar later reads.
  txtcodigo->setReadOnly(true);
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

void Frmcadastrocontasapagar::excluircontasapagar(const QString& codigo) {
  protegido([this, codigo] {
    // The closed flag and the loaded account go with the request, so the delete function can
    // refuse or detect a changed row.
    auto r = fc::excluircontasapagar(codigo, chkcaixafechado->isChecked(), pergunta, carregada_);
    cadastro::comgemeos(r, gemeos_);
    if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
    // Mudou reloads the code, Excluido starts the window afresh, and any other outcome leaves the
    // window as it is.
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
    if (r.desfecho != cadastro::Desfecho::Excluido) return;
    reinicia();
  });
}

void Frmcadastrocontasapagar::recarrega(const QString& codigo) {
  // A code that can no longer be read starts the window afresh instead of showing stale fields.
  if (const auto c = fc::leconta(codigo)) mostra(*c);
  else reinicia();
}

void Frmcadastrocontasapagar::mostragravada(const fc::FormConta& f) {
  // Shows the form as it would be stored, not a fresh read.
  mostra(fc::contagravada(fc::gravacamposcontasapagar(f)));
}

void Frmcadastrocontasapagar::reinicia() {
  // The window starts afresh, as when it was first opened.
  listaparcelas->clear();
  lblnumparcelas->setText(QStringLiteral("00"));
  lblvalorparcela->setText(QStringLiteral("0,00"));
  lblvalorfinalparcela->setText(QStringLiteral("0,00"));
  optintegral[0]->setChecked(true);
  optintegral_Click(0);
  limparcampos();
  estadonovo();
  cc::desbloqueiatextos(this);
  txtcodigo->setReadOnly(true);
  carregajanela();
}

void Frmcadastrocontasapagar::estadonovo() {
  // A new account starts open and outside any cash closing, whatever the
  // account shown before was: it must not be stored paid or frozen.
  optrecebido[1]->setChecked(true);
  chkcaixafechado->setChecked(false);
  chkrecebido->setChecked(false);
  lbldatapagamento->setText(QStringLiteral("00/00/0000"));
  // The payment panel belongs to stored accounts only; both mode buttons, hidden by carregacampos,
  // come back.
  framepagamento->hide();
  optintegral[0]->show();
  optintegral[1]->show();
}

void Frmcadastrocontasapagar::verificavencimento() {
  // All three state frames are hidden first, so at most one of them ends up shown.
  for (QGroupBox* f : {framerecebido, Frameatraso, Frameavencer}) f->hide();
  if (optrecebido[0]->isChecked()) {
    // A paid bill shows that it is paid: its due date no longer says
    // anything the operator must act on.
    framerecebido->show();
    cmdefetuapagamento->setEnabled(false);
    return;
  }
  cmdefetuapagamento->setEnabled(true);
  // The due state is computed from the typed date and today; Nenhum shows no frame.
  switch (fc::estadovencimento(txtvencimento->text(), datas::hoje())) {
    case fc::Vencimento::AVencer: Frameavencer->show(); break;
    case fc::Vencimento::Atraso: Frameatraso->show(); break;
    case fc::Vencimento::Nenhum: break;
  }
}

// Shows the panels of the chosen mode. An empty amount becomes 0,00 first, so instalment rows are
// built from a number.
void Frmcadastrocontasapagar::optintegral_Click(int indice) {
  Frameparcelado->hide();
  Framemuda->hide();
  Frameintegral->hide();
  if (txtvalor->text().isEmpty()) txtvalor->setText(QStringLiteral("0,00"));
  if (indice == 0) {
    Frameintegral->show();
    // Mode 0 also shows the payment panel; reinicia and adicionaregistrocontasapagar hide it again
    // afterwards through estadonovo.
    framepagamento->show();
    chkparcelado->setChecked(false);
    ajustapaineis();
    return;
  }
  // Mode 1 hides the payment panel and builds the rows from the current condition, amount and due
  // date.
  Frameparcelado->show();
  framepagamento->hide();
  chkparcelado->setChecked(true);
  ajustapaineis();
  montaparcelas();
}

void Frmcadastrocontasapagar::ajustapaineis() {
  // isHidden reads each frame's own flag, so this works even before the window itself is shown.
  painelintegral_->setVisible(Frameparcelado->isHidden() && Framemuda->isHidden());
}

void Frmcadastrocontasapagar::ComboPagamentos_Click() {
  const QString codigo = codigocondicao();
  // Checked only when a condition is chosen and its code is an instalment one.
  chkparcelado->setChecked(!codigo.isEmpty() && funcoescadastropagamentos::verificapagamentoparcelado(codigo));
  if (txtvalor->text().trimmed().isEmpty()) txtvalor->setText(QStringLiteral("0,00"));
  // The rows are rebuilt only in instalment mode; isVisibleTo asks relative to the window, so a
  // hidden window does not stop it.
  if (Frameparcelado->isVisibleTo(this) || optintegral[1]->isChecked()) montaparcelas();
}

QString Frmcadastrocontasapagar::codigocondicao() const {
  const QString item = ComboPagamentos->currentText();
  // A blank item gives an empty code; any other item gives the code cc::codigodoitemdados takes
  // from it.
  return item.trimmed().isEmpty() ? QString() : cc::codigodoitemdados(item, true);
}

Frmcadastrocontasapagar::Plano Frmcadastrocontasapagar::planodascaixas(const fc::Condicao& condicao) const {
  Plano plano;
  plano.condicao = condicao;
  const auto vencimento = datas::leData(txtvencimento->text());
  // An empty or unreadable due date falls back to today as the base of the plan.
  plano.base = vencimento ? *vencimento : datas::hoje();
  // An unreadable amount counts as zero.
  plano.total = Dinheiro::leOuZero(txtvalor->text());
  return plano;
}

void Frmcadastrocontasapagar::montaparcelas() { mostraparcelas(planodascaixas(fc::lecondicao(codigocondicao()))); }

void Frmcadastrocontasapagar::mostraparcelas(const Plano& plano) {
  listaparcelas->clear();
  // The plan and the payment type are kept, so parcelaseditadas, caixasmudaram and refazparcelas
  // compare later values against what built these rows.
  planoparcelas_ = plano;
  // Each row is paid in the payment type chosen for the bill; the method
  // only plans the instalments.
  tipoparcelas_ = combo[0]->currentText();
  const auto parcelas = fc::montaparcelas(plano.total, plano.base, plano.condicao, tipoparcelas_);
  for (const fc::Parcela& p : parcelas)
    listaparcelas->addTopLevelItem(new QTreeWidgetItem({p.chave, p.valor, p.vencimento, p.forma}));
  // The count is padded to two digits, so 3 rows show as 03.
  lblnumparcelas->setText(QStringLiteral("%1").arg(parcelas.size(), 2, 10, QLatin1Char('0')));
  lblvalorparcela->setText(parcelas.isEmpty() ? QStringLiteral("0,00") : parcelas.first().valor);
  verificavaloresparcelas();
}

// Reads the rows in list order, one Parcela per row, from columns 0 to 3.
QList<fc::Parcela> Frmcadastrocontasapagar::parcelasmostradas() const {
  QList<fc::Parcela> parcelas;
  for (int i = 0; i < listaparcelas->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = listaparcelas->topLevelItem(i);
    parcelas << fc::Parcela{it->text(0), it->text(1), it->text(2), it->text(3)};
  }
  return parcelas;
}

// Builds the rows again from the kept plan and type and compares them with the shown rows: a
// different count or any differing column means the operator edited them. tipopagamentomudou
// updates rows and type together, so a type change alone does not count as an edit.
bool Frmcadastrocontasapagar::parcelaseditadas() const {
  const QList<fc::Parcela> mostradas = parcelasmostradas();
  const auto feitas =
      fc::montaparcelas(planoparcelas_.total, planoparcelas_.base, planoparcelas_.condicao, tipoparcelas_);
  if (feitas.size() != mostradas.size()) return true;
  for (qsizetype i = 0; i < feitas.size(); ++i) {
    const fc::Parcela &a = feitas.at(i), &b = mostradas.at(i);
    if (a.chave != b.chave || a.valor != b.valor || a.vencimento != b.vencimento || a.forma != b.forma) return true;
  }
  return false;
}

bool Frmcadastrocontasapagar::caixasmudaram() const {
  const Plano caixas = planodascaixas(planoparcelas_.condicao);
  // The total is compared in centavos, along with the base date; the condition is not compared.
  return caixas.total.centavos() != planoparcelas_.total.centavos() || caixas.base != planoparcelas_.base;
}

std::optional<QString> Frmcadastrocontasapagar::refazparcelas() {
  // A method chosen is read when it is taken; one the rows were built from
  // is held to that reading, which geracontas checks under its lock.
  const QString codigo = codigocondicao();
  const bool condicao = codigo != planoparcelas_.condicao.codigo;
  const Plano caixas = planodascaixas(condicao ? fc::lecondicao(codigo) : planoparcelas_.condicao);
  const bool total = caixas.total.centavos() != planoparcelas_.total.centavos();
  const bool vencimento = caixas.base != planoparcelas_.base;
  // With nothing changed, the caller goes on with the rows as shown.
  if (!total && !vencimento && !condicao) return std::nullopt;
  // Must run before mostraparcelas replaces the rows, or the rebuilt rows would always match.
  const bool editadas = parcelaseditadas();
  mostraparcelas(caixas);
  return fc::textoparcelasrefeitas(total, vencimento, condicao, editadas);
}

void Frmcadastrocontasapagar::tipopagamentomudou(const QString& tipo) {
  // A type chosen after the rows were built is theirs too, save on the rows
  // the row editor gave a payment form of their own.
  for (int i = 0; i < listaparcelas->topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = listaparcelas->topLevelItem(i);
    // Only rows still carrying the previous type follow the change: with type A changed to B, rows
    // of A become B and a row edited to C stays C.
    if (it->text(3) == tipoparcelas_) it->setText(3, tipo);
  }
  tipoparcelas_ = tipo;
}

void Frmcadastrocontasapagar::verificavaloresparcelas() {
  // Unreadable row values count as zero in the sum, which is shown with the R$ prefix.
  Dinheiro soma;
  for (int i = 0; i < listaparcelas->topLevelItemCount(); ++i)
    soma += Dinheiro::leOuZero(listaparcelas->topLevelItem(i)->text(1));
  lblvalorfinalparcela->setText(QStringLiteral("R$ ") + soma.formata());
}

void Frmcadastrocontasapagar::listaparcelas_DblClick() {
  QTreeWidgetItem* item = listaparcelas->currentItem();
  // Needs a current item that is also selected; otherwise nothing opens.
  if (!item || !item->isSelected()) return;
  // Position is 1-based: the third row is 3, and the title shows it as 03.
  const int posicao = listaparcelas->indexOfTopLevelItem(item) + 1;
  txtindex->setText(QString::number(posicao));
  txtmudavalor->setText(item->text(1));
  txtmudadata->setText(item->text(2));
  // The row keeps its payment form unless the operator picks another.
  texto(combo[1], item->text(3));
  Framemuda->setTitle(QStringLiteral("Entre com o valor e a data da parcela : ") +
                      QStringLiteral("%1").arg(posicao, 2, 10, QLatin1Char('0')));
  // Continuar becomes the default button; keyPressEvent also maps Enter to it while the editor is
  // shown.
  cmdmudaparcela->setDefault(true);
  Frameparcelado->hide();
  Framemuda->show();
  ajustapaineis();
  txtmudavalor->setFocus();
}

void Frmcadastrocontasapagar::cmdmudaparcela_Click() {
  const auto data = datas::leData(txtmudadata->text());
  // A row without a real date could never become an account.
  if (!data) {
    plataforma().mensagem(QStringLiteral("Data Inválida"), Icone::Informacao);
    return;
  }
  const QString digitado = txtmudavalor->text().trimmed();
  // An empty value means zero; any other text must parse as an amount or the row is refused.
  const auto valor = digitado.isEmpty() ? std::optional<Dinheiro>(Dinheiro()) : Dinheiro::leCaixa(digitado);
  if (!valor) {
    plataforma().mensagem(configuracoes::textocaixainvalida(QStringLiteral("Valor")), Icone::Exclamacao);
    txtmudavalor->setFocus();
    txtmudavalor->selectAll();
    return;
  }
  // The value and date are written back normalised before the row is rebuilt from them.
  txtmudavalor->setText(valor->formata());
  txtmudadata->setText(datas::formataData(*data));
  const int posicao = txtindex->text().toInt();
  // A position outside the list replaces no row, but the editor still closes.
  if (posicao >= 1 && posicao <= listaparcelas->topLevelItemCount()) {
    // The old item is taken out and deleted, and the new one goes in at the same index, so row
    // order is kept.
    delete listaparcelas->takeTopLevelItem(posicao - 1);
    listaparcelas->insertTopLevelItem(
        posicao - 1, new QTreeWidgetItem({data->toString(QStringLiteral("yyyyMMdd")), txtmudavalor->text(),
                                          txtmudadata->text(), combo[1]->currentText()}));
  }
  verificavaloresparcelas();
  Framemuda->hide();
  Frameparcelado->show();
  ajustapaineis();
}

// Closes the editor without touching the row.
void Frmcadastrocontasapagar::cmdsaiparcela_Click() {
  Framemuda->hide();
  Frameparcelado->show();
  ajustapaineis();
}

// Both checks always run, so both messages can appear; only the description takes the focus.
bool Frmcadastrocontasapagar::gerarcontas() {
  bool ok = true;
  if (txtdescricao->text().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Você deve digitar a descrição da conta para continuar."), Icone::Informacao);
    txtdescricao->setFocus();
    ok = false;
  }
  if (txtvalor->text().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Você deve digitar o valor da conta para continuar."), Icone::Informacao);
    ok = false;
  }
  return ok;
}

void Frmcadastrocontasapagar::cmdgerar_Click() {
  protegido([this] {
    if (!gerarcontas()) return;
    // The checks run in order: description and amount, then rows present, then a condition chosen,
    // then validation, then a rebuild check.
    if (parcelasmostradas().isEmpty()) {
      plataforma().mensagem(QStringLiteral("Não há parcelas para gerar as contas. Escolha a condição de pagamento."),
                            Icone::Exclamacao);
      return;
    }
    if (ComboPagamentos->currentText().trimmed().isEmpty()) {
      plataforma().mensagem(QStringLiteral("Escolha a Condição de Pagamento para gerar as contas."), Icone::Exclamacao);
      ComboPagamentos->setFocus();
      return;
    }
    // A total or a due date that is not one is refused by its box's name
    // before any row is built from it.
    if (!validajanela()) return;
    // When the amount, due date or condition changed since the rows were built, the rows are
    // rebuilt and shown with a message, and nothing is stored until the next press.
    if (const auto refeitas = refazparcelas()) {
      plataforma().mensagem(*refeitas, Icone::Exclamacao);
      return;
    }
    const QList<fc::Parcela> parcelas = parcelasmostradas();
    // The rows go with the condition they were built from, not the one read now.
    const fc::Geracao g = fc::geracontas(formulario(), parcelas, planoparcelas_.condicao);
    if (g.mudou) {
      // Nothing stored: the operator sees the plan the method gives now and
      // stores it with the next press. Rows of a method that is gone stay as
      // they are, for another method to be chosen.
      const QString condicao = ComboPagamentos->currentText();
      // Edits are detected before mostraparcelas replaces the rows.
      const bool editadas = g.mudou->cadastrada && parcelaseditadas();
      if (g.mudou->cadastrada) {
        Plano agora = planoparcelas_;
        agora.condicao = *g.mudou;
        mostraparcelas(agora);
      }
      plataforma().mensagem(fc::textocondicaomudou(condicao, !g.mudou->cadastrada, editadas), Icone::Exclamacao);
      if (!g.mudou->cadastrada) ComboPagamentos->setFocus();
      return;
    }
    plataforma().mensagem(QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"),
                          Icone::Informacao);
    // After the accounts are generated, the window starts afresh.
    reinicia();
  });
}

void Frmcadastrocontasapagar::cmdefetuapagamento_Click() {
  protegido([this] {
    // The question names the account the settlement acts on: after a
    // refusal the window may show another of its code (an older folder's).
    const fc::Conta nomeada =
        carregada_ && carregada_->codigo == txtcodigo->text() ? *carregada_ : fc::gravacamposcontasapagar(formulario());
    if (!pergunta(fc::textobaixa(nomeada))) return;
    // The existence check comes after the question, so it reflects the moment of the settlement.
    if (!fc::existecontasapagar(txtcodigo->text())) {
      // Removed by another counter while the window showed it.
      if (carregada_ && carregada_->codigo == txtcodigo->text()) {
        recarrega(txtcodigo->text());
        plataforma().mensagem(cadastro::textoconferencia(cadastro::Conferencia::Removido), Icone::Exclamacao);
        return;
      }
      plataforma().mensagem(QStringLiteral("Registro de conta não localizado !!!"), Icone::Exclamacao);
      return;
    }
    // A closed or invalid account is refused before anything is written.
    if (verificacaixafechado()) return;
    if (!validajanela()) return;
    // The window shows the account paid only once it is stored so: a
    // refused settlement shows the account as stored, before the warning.
    fc::FormConta f = formulario();
    f.paga = true;
    f.lbldatapagamento = datas::dataHoje();
    auto r = fc::alteracontasapagar(f, nullptr);
    cadastro::comgemeos(r, gemeos_);
    // The status returns to read-only whatever the outcome.
    cc::definestatusregistro(this, cc::SomenteLeitura);
    if (r.desfecho != cadastro::Desfecho::Alterado) {
      // Mudou reloads the code, and every refusal shows its message.
      if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
      plataforma().mensagem(r.mensagem, r.icone);
      return;
    }
    // Only an accepted change shows the account as paid.
    mostragravada(f);
    plataforma().mensagem(QStringLiteral("Conta paga com sucesso!"), Icone::Informacao);
  });
}

void Frmcadastrocontasapagar::cmdcontasapagar_Click() {
  protegido([] {
    // Opens the window named frmdetalhesapagar only if janelas::instancia returns one.
    if (QWidget* w = janelas::instancia(QStringLiteral("frmdetalhesapagar"))) janelas::mostra(w);
  });
}

void Frmcadastrocontasapagar::txtvalor_LostFocus() {
  // What is not an amount stays as typed, for the save to refuse by name:
  // turned into 0,00 it would be stored as a bill of nothing.
  if (const auto v = Dinheiro::leCaixa(txtvalor->text())) txtvalor->setText(v->formata());
  // In instalment mode, the rows may be rebuilt from the new amount.
  refazaosair();
}

void Frmcadastrocontasapagar::refazaosair() {
  // The cursor going to "Gerar Contas" leaves the rows to its press, which
  // shows them built again before it stores anything.
  if (Frameparcelado->isVisibleTo(this) && QApplication::focusWidget() != cmdgerar && caixasmudaram()) montaparcelas();
}

bool Frmcadastrocontasapagar::txtvencimento_LostFocus() {
  const QString t = txtvencimento->text();
  // An empty date is accepted; only text that is not a date is refused.
  if (!t.isEmpty() && !datas::leData(t)) {
    plataforma().mensagem(QStringLiteral("Data Inválida! Ajuste por favor"), Icone::Informacao);
    // Focus is put back on a zero-delay timer, after the current focus change has finished;
    // eventFilter ignores the false result.
    QTimer::singleShot(0, txtvencimento, [e = txtvencimento] { e->setFocus(); });
    return false;
  }
  refazaosair();
  return true;
}
