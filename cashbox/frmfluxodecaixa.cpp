/*
 * Drives the cash box window: a tools panel, the flow list with its totals, and small panels for
 * opening, injection, withdrawal and closing all sit in one grid cell, and only one is on screen
 * at a time. Each PainelCaixa carries an open flag, a layer and an order of showing; exibe sets
 * these and aplicapaineis shows the panel that wins, giving Enter and Esc to that panel's buttons.
 * The buttons check the operator's permission on each click and then call fluxocaixa, which does
 * the storing. The flow list keeps each row's date key, date, code and origin in hidden columns,
 * so the closing can send back exactly the rows that were listed. A movement stored elsewhere
 * reaches this window through avisos and refreshes an open closing panel.
 */
#include "cashbox/frmfluxodecaixa.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "cashbox/impressaofluxo.h"
#include "core/avisos.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/frmaguarde.h"
#include "core/funcoescadastro.h"
#include "core/funcoesrelatorio.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "operators/operadores.h"

namespace {

// These prompt texts are compared by value in eventFilter, guardamovimento and comecaoperacao, so
// all of them must stay equal to what the boxes are given.
const QString kSelecioneInjecao = QStringLiteral("- Selecione aqui o motivo da Injeção -");
const QString kSelecioneSangria = QStringLiteral("- Selecione aqui o motivo da Sangria -");
const QString kZero = QStringLiteral("0,00");

using construcao::informa;

// A refusal of the cash rules is told like the window's other messages; any
// other failure goes to the handler's edge.
template <class F>
void recusavel(F&& f) {
  // Catching OperacaoRecusada also catches CaixaAlterado and MotivoAlterado, which derive from it;
  // any other exception goes on to protegido.
  protegido([&] {
    try {
      f();
    } catch (const fluxocaixa::OperacaoRecusada& e) {
      informa(e.texto());
    }
  });
}

// The permission of the main window's command that does the same work,
// asked when the button is used: a window opened by one operator does not
// lend its rights to the next.
bool permite(int permissao) {
  // Asked on every click rather than once when the window opens, so the rights are those of
  // whoever is signed in at that moment.
  if (funcoesacesso::verificapermissao(permissao)) return true;
  plataforma().mensagem(QStringLiteral("ACESSO NEGADO!"), Icone::Exclamacao);
  return false;
}

// Auto-default is turned off so that a button does not become the default just by taking focus;
// Enter is routed only through teclas and keyPressEvent.
QPushButton* botao(const QString& texto, const QString& nome, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  b->setMinimumWidth(130);
  return b;
}

QLineEdit* caixavalor(const QString& nome, QWidget* pai, bool somenteleitura = false) {
  auto* e = new QLineEdit(pai);
  e->setObjectName(nome);
  e->setAlignment(Qt::AlignRight);
  e->setMaximumWidth(160);
  e->setMinimumWidth(110);
  e->setReadOnly(somenteleitura);
  return e;
}

// Rows of labelled boxes, then the buttons in a row at the bottom right.
QGridLayout* grade(QWidget* painel, const QList<std::pair<QString, QWidget*>>& campos,
                   const QList<QPushButton*>& botoes) {
  // The labels go in column 0 and the boxes in column 1, one pair per row; the button row spans
  // both columns on the row after the last field.
  auto* g = new QGridLayout(painel);
  g->setContentsMargins(16, 14, 16, 12);
  g->setHorizontalSpacing(10);
  int l = 0;
  for (const auto& [rotulo, w] : campos) {
    auto* r = new QLabel(rotulo, painel);
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(r, l, 0);
    g->addWidget(w, l++, 1);
  }
  auto* b = new QHBoxLayout;
  b->setSpacing(8);
  b->addStretch();
  for (QPushButton* p : botoes) b->addWidget(p);
  g->addLayout(b, l, 0, 1, 2);
  return g;
}

}  // namespace

// ---------------------------------------------------------------------------
// The panels

PainelCaixa::PainelCaixa(const QString& titulo, const QString& nome, int c, QWidget* pai)
    : QGroupBox(titulo, pai), camada(c) {
  // The object name is also what janelas::guardalugar receives, along with the panel, in
  // montajanela.
  setObjectName(nome);
}

void PainelCaixa::setVisible(bool visivel) {
  // While aplica is running, or before montajanela sets aomudar, the call goes straight to Qt. Any
  // other show or hide is handed to aomudar, so the window's open flags and layers decide what
  // actually appears.
  if (aplicando_ || !aomudar) {
    QGroupBox::setVisible(visivel);
    return;
  }
  aomudar(this, visivel);
}

void PainelCaixa::aplica(bool visivel) {
  // The flag keeps QGroupBox::setVisible from coming back through setVisible into aomudar, which
  // would call exibe again and loop.
  aplicando_ = true;
  QGroupBox::setVisible(visivel);
  aplicando_ = false;
}

// ---------------------------------------------------------------------------
// Load and layout

Frmfluxodecaixa::Frmfluxodecaixa() {
  setObjectName(QStringLiteral("frmfluxodecaixa"));
  setWindowTitle(QStringLiteral("Caixa Parvela"));
  montajanela();
  carrega();
  // Whatever window stores a cash movement, this one hears of it; movimentogravado only acts while
  // the closing panel is open.
  connect(&avisos(), &Avisos::movimentocaixagravado, this, [this] { movimentogravado(); });
}

Frmfluxodecaixa::~Frmfluxodecaixa() {
  // The panels outlive this object by a moment while Qt takes them down.
  for (PainelCaixa* p : paineis_) p->aomudar = nullptr;
  janelas::mostrabarrabotoes(true);
}

void Frmfluxodecaixa::montajanela() {
  Frameprincipal = new QWidget(this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  auto* lugar = new QGridLayout(Frameprincipal);
  lugar->setContentsMargins(0, 0, 0, 0);

  montaferramentas();
  montafluxo();
  montaabertura();
  montainjecao();
  montasangria();
  montafechamento();
  // Each panel is registered with janelas and routed through aomudar, then started hidden. All of
  // them share cell 0,0 of Frameprincipal, so painelvisivel alone decides which one shows.
  for (PainelCaixa* p : paineis_) {
    janelas::guardalugar(p);
    // Opening the closing panel from anywhere goes through fecharcaixa, which reads the flow
    // again, so its totals are never left from an earlier listing.
    p->aomudar = [this](PainelCaixa* painel, bool v) {
      // Whoever shows the closing panel gets it with the totals of now.
      if (painel == Framefecharcaixa && v) protegido([this] { fecharcaixa(); });
      else exibe(painel, v);
    };
    // The flow fills the place; the small panels sit in its middle.
    if (p == Framefechacaixa) lugar->addWidget(p, 0, 0);
    else lugar->addWidget(p, 0, 0, Qt::AlignCenter);
    p->aplica(false);
  }

  picBg = new QLabel(this);
  picBg->setObjectName(QStringLiteral("picBg"));
  picBg->hide();

  // Stretches on all four sides keep Frameprincipal centred in the window at any size.
  auto* topo = new QVBoxLayout(this);
  auto* meio = new QHBoxLayout;
  meio->addStretch();
  meio->addWidget(Frameprincipal);
  meio->addStretch();
  topo->addStretch();
  topo->addLayout(meio);
  topo->addStretch();

  funcoesgerais::ligaselecionatexto(this);
  funcoesgerais::aoativar(this, [] { janelas::mostrabarrabotoes(false); });
}

void Frmfluxodecaixa::montaferramentas() {
  // Layer 1 places the tools above the flow (layer 0) and below the small panels (layer 2)
  // whenever more than one is open.
  frameferramentasfluxo = new PainelCaixa(QStringLiteral("Ferramentas do Controle de Caixa"),
                                          QStringLiteral("frameferramentasfluxo"), 1, Frameprincipal);
  cmdabrecaixa = botao(QStringLiteral("&Abrir Caixa"), QStringLiteral("cmdabrecaixa"), frameferramentasfluxo);
  cmdfluxo = botao(QStringLiteral("&Fluxo do Caixa"), QStringLiteral("cmdfluxo"), frameferramentasfluxo);
  cmdfecharcaixapasso1 =
      botao(QStringLiteral("Fe&char Caixa"), QStringLiteral("cmdfecharcaixapasso1"), frameferramentasfluxo);
  cmdsangria = botao(QStringLiteral("&Sangria"), QStringLiteral("cmdsangria"), frameferramentasfluxo);
  cmdtranfere = botao(QStringLiteral("&Injetar Capital"), QStringLiteral("cmdtranfere"), frameferramentasfluxo);
  cmdsair = botao(QStringLiteral("&Cancelar"), QStringLiteral("cmdsair"), frameferramentasfluxo);
  auto* g = new QGridLayout(frameferramentasfluxo);
  g->setContentsMargins(16, 14, 16, 12);
  int i = 0;
  // Six buttons laid out three per row: i/3 gives the row and i%3 the column, so the fourth
  // button, cmdsangria, starts row 1.
  for (QPushButton* b : {cmdabrecaixa, cmdfluxo, cmdfecharcaixapasso1, cmdsangria, cmdtranfere, cmdsair}) {
    b->setMinimumHeight(40);
    g->addWidget(b, i / 3, i % 3);
    ++i;
  }
  paineis_ << frameferramentasfluxo;

  connect(cmdabrecaixa, &QPushButton::clicked, this, [this] {
    if (permite(permissao::AbrirCaixa)) protegido([this] { abrecaixa(); });
  });
  connect(cmdfluxo, &QPushButton::clicked, this, [this] { cmdfluxo_Click(); });
  connect(cmdfecharcaixapasso1, &QPushButton::clicked, this, [this] { cmdfecharcaixapasso1_Click(); });
  connect(cmdsangria, &QPushButton::clicked, this, [this] { cmdsangria_Click(); });
  connect(cmdtranfere, &QPushButton::clicked, this, [this] { cmdtranfere_Click(); });
  connect(cmdsair, &QPushButton::clicked, this, [this] { sair(); });
}

void Frmfluxodecaixa::montafluxo() {
  Framefechacaixa =
      new PainelCaixa(QStringLiteral("Fluxo de Caixa"), QStringLiteral("Framefechacaixa"), 0, Frameprincipal);
  auto* v = new QVBoxLayout(Framefechacaixa);
  v->setContentsMargins(12, 12, 12, 10);
  v->addWidget(new QLabel(QStringLiteral("Transações em aberto"), Framefechacaixa));

  Listacaixa = new QTreeWidget(Framefechacaixa);
  Listacaixa->setObjectName(QStringLiteral("Listacaixa"));
  Listacaixa->setRootIsDecorated(false);
  Listacaixa->setUniformRowHeights(true);
  Listacaixa->setSelectionMode(QAbstractItemView::SingleSelection);
  Listacaixa->setHeaderLabels({QStringLiteral("datamodificada"), QStringLiteral("Descrição"), QStringLiteral("C/D"),
                               QStringLiteral("Valor Total"), QStringLiteral("Data"), QStringLiteral("Código Recibo"),
                               QStringLiteral("Tipo")});
  // Only description, C/D and amount are visible; the hidden columns carry what fluxolistado needs
  // to rebuild the listed rows for fechacaixa.
  for (int c : {int(ColChave), int(ColData), int(ColCodigo), int(ColTipo)}) Listacaixa->setColumnHidden(c, true);
  QHeaderView* h = Listacaixa->header();
  h->setStretchLastSection(false);
  h->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
  h->resizeSection(ColCD, 50);
  h->resizeSection(ColValor, 110);
  Listacaixa->headerItem()->setTextAlignment(ColCD, Qt::AlignCenter);
  Listacaixa->headerItem()->setTextAlignment(ColValor, Qt::AlignRight | Qt::AlignVCenter);
  Listacaixa->setMinimumSize(620, 260);
  // The filter lets estendefaixas rebuild the background whenever the list's viewport is resized.
  Listacaixa->viewport()->installEventFilter(this);
  v->addWidget(Listacaixa, 1);

  txtvalorrecebido = caixavalor(QStringLiteral("txtvalorrecebido"), Framefechacaixa, true);
  txtvalorretirado = caixavalor(QStringLiteral("txtvalorretirado"), Framefechacaixa, true);
  txtvaloremcaixa = caixavalor(QStringLiteral("txtvaloremcaixa"), Framefechacaixa, true);
  auto* totais = new QHBoxLayout;
  for (auto [rotulo, e] : {std::pair{QStringLiteral("Valor Recebido:"), txtvalorrecebido},
                           std::pair{QStringLiteral("Retirados :"), txtvalorretirado},
                           std::pair{QStringLiteral("Valor em caixa:"), txtvaloremcaixa}}) {
    totais->addWidget(new QLabel(rotulo, Framefechacaixa));
    totais->addWidget(e);
  }
  totais->addStretch();
  v->addLayout(totais);

  cmdemitir = botao(QStringLiteral("&Imprimir Fluxo"), QStringLiteral("cmdemitir"), Framefechacaixa);
  cmdfecharcaixa = botao(QStringLiteral("Fechar Caixa"), QStringLiteral("cmdfecharcaixa"), Framefechacaixa);
  // Cmdcancelar is indexed 0, 1, 2 and 5 only; montafechamento connects exactly those four to
  // cancelar.
  Cmdcancelar[2] = botao(QStringLiteral("&Cancelar"), QStringLiteral("Cmdcancelar_2"), Framefechacaixa);
  auto* b = new QHBoxLayout;
  b->addStretch();
  for (QPushButton* p : {cmdemitir, cmdfecharcaixa, Cmdcancelar[2]}) b->addWidget(p);
  v->addLayout(b);
  paineis_ << Framefechacaixa;

  connect(cmdemitir, &QPushButton::clicked, this, [this] { cmdemitir_Click(); });
  connect(cmdfecharcaixa, &QPushButton::clicked, this, [this] { cmdfecharcaixa_Click(); });
}

void Frmfluxodecaixa::montaabertura() {
  Frameabrecaixa =
      new PainelCaixa(QStringLiteral("Abertura de Caixa"), QStringLiteral("Frameabrecaixa"), 2, Frameprincipal);
  txttroco = caixavalor(QStringLiteral("txttroco"), Frameabrecaixa);
  txttroco->setText(kZero);
  cmdabrecaixa2 = botao(QStringLiteral("&Abrir Caixa"), QStringLiteral("cmdabrecaixa2"), Frameabrecaixa);
  cmdcancela = botao(QStringLiteral("&Cancelar"), QStringLiteral("cmdcancela"), Frameabrecaixa);
  grade(Frameabrecaixa, {{QStringLiteral("Valor de abertura (Troco):"), txttroco}}, {cmdabrecaixa2, cmdcancela});
  paineis_ << Frameabrecaixa;

  connect(cmdabrecaixa2, &QPushButton::clicked, this, [this] { cmdabrecaixa2_Click(); });
  connect(cmdcancela, &QPushButton::clicked, this, [this] { sair(); });
}

void Frmfluxodecaixa::montainjecao() {
  Frameinjecao = new PainelCaixa(QStringLiteral("Entrada de Capital ( Injeção )"), QStringLiteral("Frameinjecao"), 2,
                                 Frameprincipal);
  // The combo is editable but never adds what is typed to its list; both the combo and its line
  // edit are filtered so that eventFilter can clear the prompt.
  combo[0] = new QComboBox(Frameinjecao);
  combo[0]->setObjectName(QStringLiteral("combo_0"));
  combo[0]->setEditable(true);
  combo[0]->setInsertPolicy(QComboBox::NoInsert);
  combo[0]->setMinimumWidth(300);
  combo[0]->installEventFilter(this);
  combo[0]->lineEdit()->installEventFilter(this);
  txtvalorinjecao = caixavalor(QStringLiteral("txtvalorinjecao"), Frameinjecao);
  txtvalorinjecao->setText(kZero);
  cmdinjetacapital = botao(QStringLiteral("Injetar Capital"), QStringLiteral("cmdinjetacapital"), Frameinjecao);
  Cmdcancelar[1] = botao(QStringLiteral("&Cancelar"), QStringLiteral("Cmdcancelar_1"), Frameinjecao);
  grade(Frameinjecao, {{QStringLiteral("Motivo:"), combo[0]}, {QStringLiteral("Valor R$:"), txtvalorinjecao}},
        {cmdinjetacapital, Cmdcancelar[1]});
  paineis_ << Frameinjecao;

  connect(cmdinjetacapital, &QPushButton::clicked, this, [this] { cmdinjetacapital_Click(); });
}

void Frmfluxodecaixa::montasangria() {
  Framesangria = new PainelCaixa(QStringLiteral("Retirada de Capital (Sangria)"), QStringLiteral("Framesangria"), 2,
                                 Frameprincipal);
  combo[1] = new QComboBox(Framesangria);
  combo[1]->setObjectName(QStringLiteral("combo_1"));
  combo[1]->setEditable(true);
  combo[1]->setInsertPolicy(QComboBox::NoInsert);
  combo[1]->setMinimumWidth(300);
  combo[1]->installEventFilter(this);
  combo[1]->lineEdit()->installEventFilter(this);
  txtvalorsangria = caixavalor(QStringLiteral("txtvalorsangria"), Framesangria);
  txtvalorsangria->setText(kZero);
  cmdretiracapital = botao(QStringLiteral("Retirar Capital"), QStringLiteral("cmdretiracapital"), Framesangria);
  Cmdcancelar[0] = botao(QStringLiteral("&Cancelar"), QStringLiteral("Cmdcancelar_0"), Framesangria);
  grade(Framesangria, {{QStringLiteral("Motivo:"), combo[1]}, {QStringLiteral("Valor R$:"), txtvalorsangria}},
        {cmdretiracapital, Cmdcancelar[0]});
  paineis_ << Framesangria;

  connect(cmdretiracapital, &QPushButton::clicked, this, [this] { cmdretiracapital_Click(); });
}

void Frmfluxodecaixa::montafechamento() {
  Framefecharcaixa =
      new PainelCaixa(QStringLiteral("Fechamento de Caixa"), QStringLiteral("Framefecharcaixa"), 2, Frameprincipal);
  txtrecebidos = caixavalor(QStringLiteral("txtrecebidos"), Framefecharcaixa, true);
  txtdebitos = caixavalor(QStringLiteral("txtdebitos"), Framefecharcaixa, true);
  txtvalorcaixa = caixavalor(QStringLiteral("txtvalorcaixa"), Framefecharcaixa, true);
  for (QLineEdit* e : {txtrecebidos, txtdebitos, txtvalorcaixa}) e->setText(kZero);
  cmdfechandocaixa = botao(QStringLiteral("&Fechar Caixa"), QStringLiteral("cmdfechandocaixa"), Framefecharcaixa);
  Cmdcancelar[5] = botao(QStringLiteral("&Sair"), QStringLiteral("Cmdcancelar_5"), Framefecharcaixa);
  grade(Framefecharcaixa,
        {{QStringLiteral("Valor Recebido:"), txtrecebidos},
         {QStringLiteral("Valores Pagos:"), txtdebitos},
         {QStringLiteral("Valor em caixa:"), txtvalorcaixa}},
        {cmdfechandocaixa, Cmdcancelar[5]});
  paineis_ << Framefecharcaixa;

  connect(cmdfechandocaixa, &QPushButton::clicked, this, [this] { cmdfechandocaixa_Click(); });
  // All four cancel buttons lead to the same cancelar, whichever panel they sit on.
  for (int i : {0, 1, 2, 5}) connect(Cmdcancelar[i], &QPushButton::clicked, this, [this] { cancelar(); });
}

void Frmfluxodecaixa::carrega() {
  // At load only the tools show; the rebuild below lays the flow beneath them.
  exibe(frameferramentasfluxo, true);
  // Everything but the opening stays disabled until exibefluxo reports an open box.
  botoesaberto(false);
  protegido([this] {
    // exibefluxo also opens the flow panel; because its layer is below the tools, the tools remain
    // on screen either way.
    const bool fechado = exibefluxo();
    if (!fechado) botoesaberto(true);
    else exibe(frameferramentasfluxo, true);
  });
  // Run in its own protegido, so a failure to read the flow still lets the reason lists load, and
  // the prompts are set afterwards whatever happened.
  protegido([this] { carregamotivos(); });
  combo[0]->setEditText(kSelecioneInjecao);
  combo[1]->setEditText(kSelecioneSangria);
}

void Frmfluxodecaixa::carregamotivos() {
  // Lists 1 (injection reasons) and 2 (withdrawal reasons).
  for (int i : {0, 1}) {
    // The text shown is saved and put back after the list is reloaded, so that reloading never
    // wipes a reason the operator has typed.
    const QString texto = combo[i]->currentText();
    combo[i]->clear();
    funcoesgerais::carregacombodados(this, i + 1, i);
    combo[i]->setEditText(texto);
  }
}

void Frmfluxodecaixa::relelistas() {
  // The reason chosen is found again by its code, under the name the list
  // gives it now; a reason typed stays as typed.
  protegido([this] {
    for (int i : {0, 1}) funcoesgerais::relecombodados(this, i + 1, i, false);
  });
}

fluxocaixa::OrigemMotivo Frmfluxodecaixa::origemmotivo(int i) const {
  // An entry of the list typed whole is that entry, as one chosen is.
  return combo[i]->findText(combo[i]->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive) > 0
             ? fluxocaixa::OrigemMotivo::Lista
             : fluxocaixa::OrigemMotivo::Digitado;
}

void Frmfluxodecaixa::guardamovimento(int i,
                                      const std::function<void(const QString&, fluxocaixa::OrigemMotivo)>& grava) {
  QComboBox* c = combo[i];
  try {
    grava(c->currentText(), origemmotivo(i));
  } catch (const fluxocaixa::MotivoAlterado& e) {
    // The list as stored now, the entry holding the code chosen when one
    // alone does: what shows is what the next confirmation stores.
    {
      // The blocker stops the clear and refill from sending the combo's change signals to
      // listeners.
      const QSignalBlocker mudo(c);
      c->clear();
      funcoesgerais::preenchecombodados(c, e.itens());
      // MotivoAlterado's index counts from the first entry, so 1 is added to step over the blank
      // item; for example an index of 0 selects combo row 1.
      if (e.indice() >= 0) c->setCurrentIndex(e.indice() + 1);
      else c->setEditText(i == 0 ? kSelecioneInjecao : kSelecioneSangria);
    }
    // The refused operation is not retried: the operator sees the corrected list and has to
    // confirm again.
    informa(e.texto());
  }
}

// ---------------------------------------------------------------------------
// Panels on screen

void Frmfluxodecaixa::exibe(PainelCaixa* p, bool visivel) {
  // A panel counts as new only when it goes from closed to open; showing one that is already open
  // just moves it ahead of the others in its layer.
  const bool novo = visivel && !p->aberto;
  p->aberto = visivel;
  // ordem_ only ever goes up, so within a layer the panel shown most recently wins.
  if (visivel) p->ordem = ++ordem_;
  aplicapaineis();
  // Applied before the operation starts, so comecaoperacao sees the panel that is really on top
  // now.
  if (novo) comecaoperacao(p);
}

void Frmfluxodecaixa::comecaoperacao(PainelCaixa* p) {
  // A panel opened beneath a panel on a higher layer is not reset and does not take focus.
  if (p != painelvisivel()) return;
  // An injection or withdrawal opened again, from the tools or the menu, is
  // a new one: the last one's reason and amount would go out with it. One
  // refused stays open as the operator left it, so nothing is lost there.
  QComboBox* motivo = nullptr;
  if (p == Frameinjecao) {
    motivo = combo[0];
    motivo->setEditText(kSelecioneInjecao);
    txtvalorinjecao->setText(kZero);
  } else if (p == Framesangria) {
    motivo = combo[1];
    motivo->setEditText(kSelecioneSangria);
    txtvalorsangria->setText(kZero);
  }
  if (motivo) {
    motivo->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Any other panel takes the keys at its first control the operator can
  // use, unless they are in it already.
  if (QWidget* f = QApplication::focusWidget(); f && p->isAncestorOf(f)) return;
  // The focus chain is walked from the panel onward; the first child that is visible, enabled,
  // reachable by Tab and not a read-only box takes focus. On the closing panel, whose three boxes
  // are read-only, that is cmdfechandocaixa.
  for (QWidget* w = p->nextInFocusChain(); w && w != p; w = w->nextInFocusChain()) {
    if (!p->isAncestorOf(w) || !w->isVisibleTo(p) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    if (auto* l = qobject_cast<QLineEdit*>(w); l && l->isReadOnly()) continue;
    w->setFocus(Qt::OtherFocusReason);
    return;
  }
}

PainelCaixa* Frmfluxodecaixa::painelvisivel() const {
  PainelCaixa* topo = nullptr;
  for (PainelCaixa* p : paineis_) {
    if (!p->aberto) continue;
    // The highest layer wins, and the latest order breaks a tie. Example: with the flow (layer 0,
    // order 5) and the tools (layer 1, order 3) both open, the tools are shown. When no panel is
    // open the result is null.
    if (!topo || p->camada > topo->camada || (p->camada == topo->camada && p->ordem > topo->ordem)) topo = p;
  }
  return topo;
}

void Frmfluxodecaixa::aplicapaineis() {
  PainelCaixa* topo = painelvisivel();
  // When painelvisivel returns null every panel is hidden.
  for (PainelCaixa* p : paineis_) p->aplica(p == topo);
  // Enter and Esc belong to the panel on screen.
  if (topo == Frameabrecaixa) teclas(cmdabrecaixa2, cmdcancela);
  else if (topo == Frameinjecao) teclas(cmdinjetacapital, Cmdcancelar[1]);
  else if (topo == Framesangria) teclas(cmdretiracapital, Cmdcancelar[0]);
  else teclas(nullptr, nullptr);
}

void Frmfluxodecaixa::teclas(QPushButton* enter, QPushButton* esc) {
  // The old default is cleared first, so there is never more than one default button at a time.
  if (enter_) enter_->setDefault(false);
  enter_ = enter;
  esc_ = esc;
  if (enter_) enter_->setDefault(true);
}

void Frmfluxodecaixa::keyPressEvent(QKeyEvent* e) {
  QPushButton* alvo = nullptr;
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) alvo = enter_;
  else if (e->key() == Qt::Key_Escape) alvo = esc_;
  // A hidden or disabled target is not clicked; the key then goes on to QWidget's own handling.
  if (alvo && alvo->isVisible() && alvo->isEnabled()) {
    e->accept();
    alvo->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmfluxodecaixa::botoesaberto(bool aberto) {
  // Opening is possible only while the box is closed, and the other four actions only while it is
  // open.
  cmdabrecaixa->setEnabled(!aberto);
  for (QPushButton* b : {cmdfluxo, cmdfecharcaixapasso1, cmdsangria, cmdtranfere}) b->setEnabled(aberto);
}

void Frmfluxodecaixa::cancelar() {
  // The flags are set directly so that the single exibe below applies everything at once;
  // Frameabrecaixa is not among those closed here.
  for (PainelCaixa* p : {Framefecharcaixa, Framefechacaixa, Framesangria, Frameinjecao}) p->aberto = false;
  exibe(frameferramentasfluxo, true);
}

void Frmfluxodecaixa::sair() {
  // The button bar is brought back before closing, the same as the destructor does.
  janelas::mostrabarrabotoes(true);
  janelas::fecha(objectName());
}

// ---------------------------------------------------------------------------
// The flow

bool Frmfluxodecaixa::exibefluxo() {
  // The old items are removed before reading, so if montafluxo throws the list is left empty
  // instead of showing stale rows.
  Listacaixa->clear();
  const fluxocaixa::Fluxo f = fluxocaixa::montafluxo();
  {
    // The bar moves in at most twenty steps: repainting it for each of
    // thousands of rows would cost more than the rows themselves.
    const int total = int(f.linhas.size());
    // With total 0 there are no steps and the loop does not run, so nothing is ever divided by
    // zero.
    const int passos = qMin(total, 20);
    Aguarde aguarde(passos);
    QList<QTreeWidgetItem*> itens;
    itens.reserve(total);
    int feitos = 0;
    for (int i = 0; i < total; ++i) {
      const fluxocaixa::LinhaFluxo& l = f.linhas.at(i);
      auto* it = new QTreeWidgetItem;
      it->setText(ColChave, l.chavedata);
      it->setText(ColDescricao, l.descricao);
      it->setText(ColCD, l.cd);
      it->setText(ColValor, l.valor);
      it->setText(ColData, l.data);
      it->setText(ColCodigo, l.codigo);
      it->setText(ColTipo, QString::number(int(l.origem)));
      it->setTextAlignment(ColCD, Qt::AlignCenter);
      it->setTextAlignment(ColValor, Qt::AlignRight | Qt::AlignVCenter);
      itens.append(it);
      // The bar reaches step (i+1)*passos/total after row i. Example: 1000 rows and 20 steps gives
      // one step after every 50 rows and step 20 at row 999; with 5 rows each row is one step.
      for (const int alvo = (i + 1) * passos / total; feitos < alvo; ++feitos) aguarde.avanca();
    }
    // All the items are added in one call after the loop, rather than row by row.
    Listacaixa->addTopLevelItems(itens);
  }
  txtvalorrecebido->setText(f.recebido.formata());
  txtvalorretirado->setText(f.retirado.formata());
  txtvaloremcaixa->setText(f.emcaixa().formata());
  exibe(Framefechacaixa, true);
  // The caller receives the box state as montafluxo found it: true when no open row keeps the box
  // open.
  return f.fechado;
}

void Frmfluxodecaixa::estendefaixas() {
  // The stripes are as tall as the rows; a picture brush repeats, so below
  // the last row the list would show the stripes again. The list's own
  // colour fills the rest, and the stripes span the whole width.
  const QPixmap faixas = picBg->pixmap();
  // Does nothing until cmdfluxo_Click has painted the rows, or while there is no stripe picture or
  // the viewport's Base brush has no texture.
  if (!pintada_ || faixas.isNull()) return;
  QWidget* v = Listacaixa->viewport();
  if (v->palette().brush(QPalette::Base).texture().isNull()) return;
  // The stripes are drawn once along the top, over the full width, and below them the background
  // stays white. Example: 60 px of stripes in a 300 px viewport leave 240 px of white, so the
  // pattern does not repeat.
  const int largura = qMax(faixas.width(), v->width());
  QPixmap fundo(largura, qMax(faixas.height(), v->height()));
  fundo.fill(Qt::white);
  {
    QPainter pintor(&fundo);
    pintor.drawPixmap(QRect(0, 0, largura, faixas.height()), faixas);
  }
  QPalette paleta = v->palette();
  paleta.setBrush(QPalette::Base, QBrush(fundo));
  v->setPalette(paleta);
}

bool Frmfluxodecaixa::eventFilter(QObject* o, QEvent* e) {
  if (o == Listacaixa->viewport() && e->type() == QEvent::Resize) estendefaixas();
  // A reason typed or pasted over the prompt replaces it: joined to the
  // prompt it would be stored as "Não Especificado" and lost. (Selecting the
  // prompt instead would make Enter accept the list's completion rather
  // than confirm.)
  if (e->type() == QEvent::KeyPress) {
    for (int i = 0; i < 2; ++i) {
      QLineEdit* l = combo[i]->lineEdit();
      // Only acts while the box still holds its exact prompt text; once anything else is in the
      // box, keys pass through unchanged.
      if ((o != l && o != combo[i]) || l->text() != (i == 0 ? kSelecioneInjecao : kSelecioneSangria)) continue;
      auto* k = static_cast<QKeyEvent*>(e);
      // Printable text with no Ctrl, Alt or Meta held counts as writing, and so does the Paste
      // shortcut; navigation keys and other shortcuts keep the prompt.
      const bool escreve = k->matches(QKeySequence::Paste) ||
                           (!k->text().isEmpty() && k->text().at(0).isPrint() &&
                            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)));
      if (escreve) l->clear();
    }
  }
  // The key event is not consumed: after the prompt is cleared, the key still reaches the line
  // edit and types into the empty box.
  return QWidget::eventFilter(o, e);
}

fluxocaixa::Fluxo Frmfluxodecaixa::fluxolistado() const {
  // Only the rows are filled in; the totals stay at their defaults, and fechacaixa reads only the
  // code, amount, date and origin of each row.
  fluxocaixa::Fluxo f;
  for (int i = 0; i < Listacaixa->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = Listacaixa->topLevelItem(i);
    fluxocaixa::LinhaFluxo l;
    l.chavedata = it->text(ColChave);
    l.descricao = it->text(ColDescricao);
    l.cd = it->text(ColCD);
    l.valor = it->text(ColValor);
    l.data = it->text(ColData);
    l.codigo = it->text(ColCodigo);
    // The origin goes back through the number exibefluxo stored in the hidden Tipo column.
    l.origem = fluxocaixa::Origem(it->text(ColTipo).toInt());
    f.linhas.append(l);
  }
  return f;
}

void Frmfluxodecaixa::cmdfluxo_Click() {
  if (!permite(permissao::FluxoDeCaixa)) return;
  protegido([this] {
    exibefluxo();
    funcoesgerais::pintalinhascaixa(this, ColCD);
    // Painting the rows enables estendefaixas, which from then on also runs on every resize of the
    // viewport.
    pintada_ = true;
    estendefaixas();
    // The tools are closed so that the flow, on the lower layer, becomes the panel on screen.
    exibe(frameferramentasfluxo, false);
    exibe(Framefechacaixa, true);
  });
}

// ---------------------------------------------------------------------------
// Opening

void Frmfluxodecaixa::abrecaixa() {
  janelas::mostrabarrabotoes(false);
  // The tools and the flow are marked closed directly, so that once the opening panel is closed
  // nothing is left open under it.
  frameferramentasfluxo->aberto = false;
  Framefechacaixa->aberto = false;
  exibe(Frameabrecaixa, true);
  txttroco->setText(kZero);
  txttroco->setFocus();
  txttroco->selectAll();
}

void Frmfluxodecaixa::cmdabrecaixa2_Click() {
  if (!permite(permissao::AbrirCaixa)) return;
  recusavel([this] {
    // An amount that parses is written back in its formatted form; one that does not is passed on
    // as typed, and fluxocaixa::abrecaixa refuses it.
    if (const std::optional<Dinheiro> v = Dinheiro::leCaixa(txttroco->text())) txttroco->setText(v->formata());
    fluxocaixa::abrecaixa(txttroco->text());
    informa(QStringLiteral("Abertura de Caixa realizada com sucesso!"));
    exibe(Frameabrecaixa, false);
    botoesaberto(true);
    // Sent with false because the box has just been opened.
    emit avisos().estadocaixaalterado(false);
    exibefluxo();
  });
}

// ---------------------------------------------------------------------------
// Injection and withdrawal

void Frmfluxodecaixa::cmdtranfere_Click() {
  if (!permite(permissao::InjecaoDeCapital)) return;
  exibe(frameferramentasfluxo, false);
  exibe(Frameinjecao, true);
  combo[0]->setFocus();
}

void Frmfluxodecaixa::cmdinjetacapital_Click() {
  if (!permite(permissao::InjecaoDeCapital)) return;
  recusavel([this] {
    guardamovimento(0, [this](const QString& motivo, fluxocaixa::OrigemMotivo origem) {
      // Set before storing, so the prompt shows as "Não Especificado" even if the amount is
      // refused; the original text is still what is passed to injetacapital.
      combo[0]->setEditText(fluxocaixa::motivo(motivo));
      fluxocaixa::injetacapital(txtvalorinjecao->text(), motivo, origem);
      informa(QStringLiteral("Injeção de Capital realizada com sucesso!"));
      // Closed directly so the opening panel, on the same layer as the injection, cannot cover the
      // tools that are shown next.
      Frameabrecaixa->aberto = false;
      exibe(Frameinjecao, false);
      exibefluxo();
      exibe(frameferramentasfluxo, true);
    });
  });
}

void Frmfluxodecaixa::cmdsangria_Click() {
  if (!permite(permissao::RetiradaDeCapital)) return;
  protegido([this] {
    // exibefluxo marks the flow panel open, so both the flow and the tools are marked closed right
    // after, leaving only the withdrawal panel open.
    exibefluxo();
    Framefechacaixa->aberto = false;
    frameferramentasfluxo->aberto = false;
    exibe(Framesangria, true);
    combo[1]->setFocus();
  });
}

void Frmfluxodecaixa::cmdretiracapital_Click() {
  if (!permite(permissao::RetiradaDeCapital)) return;
  recusavel([this] {
    guardamovimento(1, [this](const QString& motivo, fluxocaixa::OrigemMotivo origem) {
      // A refused amount leaves the reason box as the operator left it.
      fluxocaixa::retiracapital(txtvalorsangria->text(), motivo, origem);
      combo[1]->setEditText(fluxocaixa::motivo(motivo));
      informa(QStringLiteral("Retirada de Capital (Sangria) realizada com sucesso!"));
      exibe(Framesangria, false);
      exibe(frameferramentasfluxo, true);
    });
  });
}

// ---------------------------------------------------------------------------
// Closing

void Frmfluxodecaixa::fecharcaixa() {
  // The list is rebuilt from the tables first: the panel shows, and the
  // closing closes, the open rows of now, not those of an older listing
  // (a withdrawal made since, a payment received at another counter).
  exibefluxo();
  // The flow was opened by exibefluxo and is closed again, so the closing panel is not left with
  // the flow beneath it.
  exibe(Framefechacaixa, false);
  // Copies the text of the flow's totals, so it must come after exibefluxo has filled them.
  totaisfechamento();
  exibe(Framefecharcaixa, true);
}

void Frmfluxodecaixa::totaisfechamento() {
  txtrecebidos->setText(txtvalorrecebido->text());
  txtdebitos->setText(txtvalorretirado->text());
  txtvalorcaixa->setText(txtvaloremcaixa->text());
}

void Frmfluxodecaixa::movimentogravado() {
  // A withdrawal or an injection from the main menu, an exit or a payment
  // received in another window: the closing panel shows the box as stored
  // now before the operator can confirm it, so that what is confirmed is
  // what the closing stores. The panel keeps its place among the others.
  if (!Framefecharcaixa->aberto) return;
  protegido([this] {
    try {
      exibefluxo();
      exibe(Framefechacaixa, false);
      totaisfechamento();
    } catch (...) {
      // A panel that could not be rebuilt is not left to be confirmed.
      Framefecharcaixa->aberto = false;
      exibe(frameferramentasfluxo, true);
      throw;
    }
  });
}

void Frmfluxodecaixa::fechacaixa() {
  protegido([this] { fecharcaixa(); });
}

void Frmfluxodecaixa::cmdfecharcaixapasso1_Click() {
  if (!permite(permissao::FecharCaixa)) return;
  protegido([this] {
    fecharcaixa();
    exibe(frameferramentasfluxo, false);
  });
}

void Frmfluxodecaixa::cmdfecharcaixa_Click() {
  if (!permite(permissao::FecharCaixa)) return;
  protegido([this] {
    fecharcaixa();
    exibe(frameferramentasfluxo, false);
  });
}

void Frmfluxodecaixa::cmdfechandocaixa_Click() {
  if (!permite(permissao::FecharCaixa)) return;
  protegido([this] {
    try {
      // What is closed is the list on screen, rebuilt from its hidden columns, and not a fresh
      // reading of the tables.
      fluxocaixa::fechacaixa(fluxolistado());
    } catch (const fluxocaixa::CaixaAlterado& e) {
      // Nothing was closed: the panel comes back with what is open now.
      informa(e.texto());
      fecharcaixa();
      return;
    } catch (const fluxocaixa::OperacaoRecusada& e) {
      informa(e.texto());
      return;
    }
    informa(QStringLiteral("Fechamento de Caixa realizado com sucesso!"));
    // The flags are cleared so that the exibe below leaves only the tools open.
    Framesangria->aberto = false;
    Framefecharcaixa->aberto = false;
    // A movement stored at another counter after the listing stays open for
    // the next box, and then the box is still open.
    const bool fechado = fluxocaixa::caixafechado();
    botoesaberto(!fechado);
    emit avisos().estadocaixaalterado(fechado);
    exibe(frameferramentasfluxo, true);
  });
}

// ---------------------------------------------------------------------------
// The printout

void Frmfluxodecaixa::cmdemitir_Click() {
  if (!permite(permissao::FluxoDeCaixa)) return;
  protegido([this] {
    // Declining or closing the question gives the default, Não, which means plain paper.
    const bool mini =
        plataforma().pergunta(QStringLiteral("Deseja Imprimir em Mini_Impressora(SIM) ou Papel Comum(NÃO) ?"),
                              Botoes::SimNao, Icone::Pergunta, Resposta::Nao) == Resposta::Sim;
    const auto layout = mini ? impressaofluxo::Layout::MiniImpressora : impressaofluxo::Layout::PapelComum;
    // The main window stays out of sight while the text is built, and comes
    // back whatever happens.
    QWidget* principal = janelas::areamdi() ? janelas::areamdi()->window() : nullptr;
    struct Principal {
      QWidget* w;
      ~Principal() {
        if (w) w->show();
      }
    } volta{principal && principal->isVisible() ? principal : nullptr};
    if (volta.w) volta.w->hide();

    QList<impressaofluxo::LinhaImpressa> linhas;
    for (int i = 0; i < Listacaixa->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* it = Listacaixa->topLevelItem(i);
      linhas.append({it->text(ColData), it->text(ColCD), it->text(ColDescricao), it->text(ColValor)});
    }
    QString texto;
    {
      // As in the rebuild, the bar moves in at most twenty steps.
      const int total = int(linhas.size());
      const int passos = qMin(total, 20);
      Aguarde aguarde(passos);
      int feitos = 0;
      impressaofluxo::Cabeca c;
      c.data = datas::dataHoje();
      c.operador = funcoescadastrooperadores::retornanomeoperador(sessao().codigo());
      if (!mini) c.cabecalho = funcoesgerais::cabecalhorelatorio();
      // Returns before texto is built, so the progress callback never divides by a total of zero.
      if (linhas.isEmpty()) return;
      texto = impressaofluxo::texto(layout, c, linhas, txtvalorrecebido->text(), txtvalorretirado->text(),
                                    txtvaloremcaixa->text(), [&](int item) {
                                      // The same step rule as in exibefluxo, but counted from the
                                      // item number texto reports.
                                      for (const int alvo = item * passos / total; feitos < alvo; ++feitos)
                                        aguarde.avanca();
                                    });
    }
    // The main window comes back before the message and the report are shown; volta's destructor
    // shows it again when the block ends.
    if (volta.w) volta.w->show();
    informa(QStringLiteral("Relatório de fluxo de caixa emitido com sucesso!"));
    funcoesgerais::mostrarelatorio(std::move(texto));
  });
}
