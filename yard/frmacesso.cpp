/*
 * Builds one window holding an entry half (MetadeEntrada) and an exit half (MetadeSaida), places
 * their widgets in three columns, and wires them together through the callbacks each half exposes.
 * The window tracks one default button and one cancel button (padrao_, cancela_). Focus events
 * move the default to the half being typed in, and keyPressEvent sends Enter and Escape to these
 * buttons. A one-second timer ticks both halves' clocks. The halves are loaded only after the
 * layout and the callbacks are in place, inside protegido so that a failing load still leaves the
 * window open.
 */
#include "yard/frmacesso.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "clients/funcoescadastroclientes.h"
#include "core/caixaplaca.h"
#include "core/construcao.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "yard/frmentrada.h"
#include "yard/frmsaida.h"
#include "yard/funcoesentrada.h"
#include "yard/listapatio.h"

namespace {

using construcao::quadro;
using construcao::rotulo;

// The plate boxes of a half, with the dash between them.
QHBoxLayout* linhaplaca(QLineEdit* letras, QLineEdit* numeros, QWidget* pai) {
  // The stretches on either side centre the plate, and the dash takes the plate font so it lines
  // up with the boxes.
  auto* l = new QHBoxLayout;
  l->addStretch(1);
  l->addWidget(letras);
  auto* traco = rotulo(QStringLiteral("-"), pai);
  traco->setFont(fonteplaca());
  l->addWidget(traco);
  l->addWidget(numeros);
  l->addStretch(1);
  return l;
}

}  // namespace

Frmacesso::Frmacesso() {
  setObjectName(QStringLiteral("frmacesso"));
  setWindowTitle(QStringLiteral("Entrada X Saída de Veículos"));
  entrada = new MetadeEntrada(this);
  MetadeSaida::Nomes nomes;
  nomes.placa = 2;
  // The exit half's controls get names that differ from the entry half's, for example
  // lblnomecliente against Label10, so lookups by name in this window, such as painelcliente's,
  // reach the entry half's controls.
  nomes.Frameencontrado = QStringLiteral("Frameencontrado2");
  nomes.cmdreceber = QStringLiteral("cmdrecebersaida");
  nomes.cmdcontroladispositivo = QStringLiteral("cmdcontroladispositivosaida");
  nomes.lblveiculo = QStringLiteral("Label11");
  nomes.lblnomecliente = QStringLiteral("Label10");
  saida = new MetadeSaida(this, nomes);
  MetadeEntrada* e = entrada;
  MetadeSaida* s = saida;
  s->padraocodigoexterno = false;

  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QString(), this);

  // The entry half.
  Frametelaentrada = quadro(QStringLiteral("Frametelaentrada"), QStringLiteral("Entrada de Veículos"), Frameprincipal);
  Frametelaentrada->setFont(construcao::fonte(10));
  e->lblnomecliente->setText(QStringLiteral("Cliente Não Cadastrado"));
  {
    auto* g = new QGridLayout(e->Frameentrada);
    g->addWidget(e->Framesinal, 0, 0, 1, 2);
    g->addWidget(e->Frameselecionatipo, 1, 0, 1, 2);
    g->addWidget(e->cmdreceber, 2, 0, 1, 2);
    g->addWidget(e->Frameencontrado, 3, 0, 1, 2);
    auto* relogio = new QHBoxLayout;
    relogio->addStretch(1);
    relogio->addWidget(e->lblhora, 0, Qt::AlignBottom);
    relogio->addWidget(e->lblsegundos, 0, Qt::AlignBottom);
    relogio->addStretch(1);
    g->addLayout(relogio, 4, 0, 1, 2);
    g->setRowStretch(5, 1);
  }
  {
    auto* l = new QVBoxLayout(Frametelaentrada);
    l->addLayout(linhaplaca(e->txtplaca[0], e->txtplaca[1], Frametelaentrada));
    l->addWidget(e->cmdcadastrorapido);
    auto* paineis = new QGridLayout;
    // Both panels share one cell: quick registration hides Frameentrada and shows
    // Framecadastroveiculos, and closing it does the reverse.
    paineis->addWidget(e->Frameentrada, 0, 0);
    paineis->addWidget(e->Framecadastroveiculos, 0, 0);
    l->addLayout(paineis, 1);
  }
  janelas::guardalugar(e->Frameentrada);
  janelas::guardalugar(e->Framecadastroveiculos);

  // The exit half.
  frameprincipal2 = quadro(QStringLiteral("frameprincipal2"), QStringLiteral("Saída de Veículos"), Frameprincipal);
  frameprincipal2->setFont(construcao::fonte(10));
  auto* lblhorasaida1 = rotulo(QStringLiteral("Hora Saída:"), frameprincipal2, QStringLiteral("lblhorasaida_1"));
  {
    auto* g = new QGridLayout(frameprincipal2);
    g->addLayout(linhaplaca(s->txtplaca[0], s->txtplaca[1], frameprincipal2), 0, 0, 1, 2);
    g->addWidget(s->Frameencontrado, 1, 0, 1, 2);
    // Puts a caption in column 0 at font size 12 and its value in column 1 of row r.
    const auto linha = [&](int r, QWidget* legenda, QWidget* valor) {
      legenda->setFont(construcao::fonte(12));
      g->addWidget(legenda, r, 0);
      g->addWidget(valor, r, 1);
    };
    linha(2, rotulo(QStringLiteral("Valor à Receber: R$"), frameprincipal2), s->lblValor);
    linha(3, rotulo(QStringLiteral("Valor Recebido:R$"), frameprincipal2), s->txtvalor);
    linha(4, rotulo(QStringLiteral("Troco:                R$"), frameprincipal2), s->lbltroco);
    linha(5, lblhorasaida1, s->lblhorasaida0);
    g->addWidget(s->Framerecebimento, 6, 0, 1, 2);
    g->addWidget(s->cmdreceber, 7, 0, 1, 2);
    // The value column takes the spare width, and the empty row 8 takes the spare height, which
    // keeps the rows packed at the top.
    g->setColumnStretch(1, 1);
    g->setRowStretch(8, 1);
  }

  // The column of buttons on the right.
  s->cmdlercodigoexterno->setText(QStringLiteral("Ler Código &Externo           ( Alt + E  )"));
  s->cmdalteravalor->setText(QStringLiteral("Alterar Valor à Receber"));
  e->cmdcontroladispositivo->setText(QStringLiteral("Acionar Cancela (Entrada)"));
  s->cmdcontroladispositivo->setText(QStringLiteral("Acionar Cancela (Saída)"));
  cmdlimpatela = construcao::botaosempadrao(QStringLiteral("cmdlimpatela"), QStringLiteral("&Limpar Campos"), Frameprincipal);
  auto* coluna = new QVBoxLayout;
  for (QPushButton* b : {s->cmdlercodigoexterno, cmdlimpatela, s->cmdalteravalor, e->cmdcontroladispositivo,
                         s->cmdcontroladispositivo}) {
    // Buttons created under either half are moved into Frameprincipal so the shared column can
    // hold them.
    b->setParent(Frameprincipal);
    b->setMinimumHeight(36);
    coluna->addWidget(b);
  }
  // Hidden buttons are set back by the load; cmdlimpatela always shows.
  for (QPushButton* b :
       {s->cmdlercodigoexterno, s->cmdalteravalor, e->cmdcontroladispositivo, s->cmdcontroladispositivo})
    b->hide();
  coluna->addStretch(1);

  cmdsair = construcao::botaosempadrao(QStringLiteral("cmdsair"), QStringLiteral("&SAIR (ESC)"), Frameprincipal);
  cmdsair->setMinimumHeight(40);
  // fechacadastro hands this button back as the cancel button when quick registration closes, so
  // Escape exits the window again.
  e->cmdsairjanela = cmdsair;
  s->framedados->setParent(Frameprincipal);
  {
    auto* g = new QGridLayout(Frameprincipal);
    g->addWidget(Frametelaentrada, 0, 0);
    g->addWidget(frameprincipal2, 0, 1);
    // The details panel takes the place of both halves while it shows.
    g->addWidget(s->framedados, 0, 0, 1, 2);
    g->addLayout(coluna, 0, 2);
    // The exit button spans all three columns under the halves and the button column.
    g->addWidget(cmdsair, 1, 0, 1, 3);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
  }
  for (QWidget* w : {static_cast<QWidget*>(Frametelaentrada), static_cast<QWidget*>(frameprincipal2),
                     static_cast<QWidget*>(s->framedados), static_cast<QWidget*>(cmdsair)})
    janelas::guardalugar(w);
  // Runs after the labels are placed, so even empty labels keep one line of height and the panel
  // does not jump when a vehicle is found.
  e->fixaalturas();
  construcao::nomeio(Frameprincipal, this);

  timarhora = new QTimer(this);
  timarhora->setObjectName(QStringLiteral("timarhora"));
  // relogio ticks both halves each second.
  timarhora->setInterval(1000);
  connect(timarhora, &QTimer::timeout, this, &Frmacesso::relogio);
  timarhora->start();

  // Where the halves meet.
  e->padraonopatio = Resposta::Sim;
  // Called by the entry half when a plate already has an open entry or a ticket code matches one.
  // The focus moves to the amount received only if the exit half accepted the row.
  e->levaentradaasaida = [s](const EntradaMostrada& entrada) {
    if (s->carregalinha(entrada)) s->txtvalor->setFocus();
  };
  // Clearing after an entry empties both halves, not only the entry half.
  e->limpajanela = [this] { limpaplaca(); };
  // A null button leaves the current default or cancel button as it is; quick registration passes
  // its Save and Cancel buttons here.
  e->definebotoes = [this](QPushButton* p, QPushButton* c) {
    if (p) trocapadrao(padrao_, p);
    if (c) cancela_ = c;
  };
  s->naoencontrado = [this, e, s] {
    if (plataforma().pergunta(QStringLiteral("Não foi encontrado veículo com a placa Indicada!\nDeseja Efetuar sua "
                                             "Entrada?"),
                              Botoes::SimNao, Icone::Pergunta, Resposta::Sim) != Resposta::Sim)
      return;
    // Writing the plate into the entry boxes fires their textChanged handlers, so the entry half
    // runs its own lookup of that plate.
    placa::escreve(e->txtplaca[0], e->txtplaca[1], s->placa());
    trocapadrao(padrao_, e->cmdreceber);
    e->cmdreceber->setFocus();
  };
  s->limpajanela = [this] { limpaplaca(); };
  s->focofinal = [e] { e->txtplaca[0]->setFocus(); };
  s->definepadrao = [this](QPushButton* b) { trocapadrao(padrao_, b); };
  // The window starts with the exit's receive button as default and Exit as cancel, until focus
  // events or a half change them.
  trocapadrao(padrao_, s->cmdreceber);
  cancela_ = cmdsair;

  // These boxes report their focus events to eventFilter, which keeps the default button on the
  // half in use.
  for (QLineEdit* t : {e->txtplaca[0], e->txtplaca[1], s->txtplaca[0], s->txtplaca[1], s->txtvalor})
    t->installEventFilter(this);
  connect(s->cmdlercodigoexterno, &QPushButton::clicked, this,
          [this] { protegido([this] { cmdlercodigoexterno_Click(); }); });
  connect(s->cmdinterroga, &QPushButton::clicked, this, [this] { protegido([this] { cmdinterroga_Click(); }); });
  connect(s->cmdvolta, &QPushButton::clicked, this, [this] { voltadados(); });
  connect(cmdlimpatela, &QPushButton::clicked, this, [this] { protegido([this] { cmdlimpatela_Click(); }); });
  connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
  // Both plate pairs are guarded, each with its letters box first.
  guardafoco(this, {e->txtplaca, s->txtplaca});

  // Both halves are cleared before each half loads, and the exit clock is set between the two
  // loads.
  protegido([this, e, s] {
    limpaplaca();
    e->carrega();
    s->relogio();
    limpaplaca();
    s->carrega();
    if (opcao::modoaluguel.ligada()) {
      setWindowTitle(QStringLiteral("Devolução de Carrinhos"));
      Frameprincipal->setTitle(QStringLiteral("Devolução de Carrinhos"));
    }
  });
  e->txtplaca[0]->setFocus();
}

// The client request that the entry half's rental lookup makes for this window is withdrawn here
// and also in closeEvent, so it does not outlive the window.
Frmacesso::~Frmacesso() { funcoescadastroclientes::pedidocliente().desiste(this); }

void Frmacesso::relelistas() {
  protegido([this] {
    entrada->relelistas();
    saida->relelistas();
  });
}

// Waits for a yard-list rebuild in progress, like the entry half's button does, but leaves that
// button enabled.
void Frmacesso::confirmaentrada() {
  funcoesentrada::aposreconstrucao(this, [this] { protegido([this] { entrada->confirmaentrada(); }); });
}

void Frmacesso::limpaplaca() {
  protegido([this] {
    entrada->limpa();
    saida->limpa();
  });
}

// Undoes cmdinterroga_Click: the halves and Exit come back, Escape means Exit again, and typing
// resumes in the amount box.
void Frmacesso::voltadados() {
  Frametelaentrada->show();
  saida->framedados->hide();
  frameprincipal2->show();
  cmdsair->show();
  cancela_ = cmdsair;
  saida->txtvalor->setFocus();
}

void Frmacesso::cmdinterroga_Click() {
  saida->preenchedados();
  // The details panel occupies the same grid cells as both halves, so they are hidden while it
  // shows; Escape then clicks Back.
  saida->framedados->show();
  frameprincipal2->hide();
  Frametelaentrada->hide();
  cmdsair->hide();
  cancela_ = saida->cmdvolta;
  saida->cmdvolta->setFocus();
}

void Frmacesso::cmdlimpatela_Click() {
  // The halves are made visible first, so the clearing and the focus land on controls in sight.
  voltadados();
  limpaplaca();
  entrada->txtplaca[0]->setFocus();
}

void Frmacesso::cmdlercodigoexterno_Click() {
  // The plate goes into the exit half, which must be in sight to take it.
  if (saida->framedados->isVisible()) voltadados();
  saida->lercodigoexterno();
}

void Frmacesso::relogio() {
  entrada->relogio();
  saida->relogio();
}

bool Frmacesso::eventFilter(QObject* alvo, QEvent* ev) {
  MetadeEntrada* e = entrada;
  MetadeSaida* s = saida;
  if (ev->type() == QEvent::FocusIn) {
    if (alvo == e->txtplaca[0] || alvo == e->txtplaca[1]) trocapadrao(padrao_, e->cmdreceber);
    else if (alvo == s->txtplaca[0] || alvo == s->txtplaca[1] || alvo == s->txtvalor)
      trocapadrao(padrao_, s->cmdreceber);
  } else if (ev->type() == QEvent::FocusOut) {
    // Out of an empty letters box to the other half's, as the operator tabs.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(ev)->reason();
    // Tab, Backtab and mouse clicks count as the operator moving on; focus lost to window
    // activation, popups or code does not.
    const bool doteclado =
        razao == Qt::TabFocusReason || razao == Qt::BacktabFocusReason || razao == Qt::MouseFocusReason;
    // Only when the focus goes on to another control of this window: a
    // click on the title bar or on a label lends it to the frame, which gives
    // it back to the same box, and a window left for another keeps its box.
    // The toolkit names the control the focus goes to before the box hears
    // that it lost it, so the move is made here and now: keys typed right
    // behind the Tab or the click, already waiting, land in the box the
    // focus ends in, not in the one it passed through.
    QLineEdit* deixada = alvo == e->txtplaca[0] ? e->txtplaca[0] : alvo == s->txtplaca[0] ? s->txtplaca[0] : nullptr;
    if (doteclado && deixada && deixada->text().trimmed().isEmpty()) {
      QLineEdit* outra = deixada == e->txtplaca[0] ? s->txtplaca[0] : e->txtplaca[0];
      QWidget* f = QApplication::focusWidget();
      // For example, Tab from an empty entry letters box sends focus to the entry digits box, and
      // it is moved on to the exit letters box instead. If focus already went to the other letters
      // box, or outside this window, nothing changes.
      if (f && f != deixada && f != outra && isAncestorOf(f)) outra->setFocus();
    }
  }
  // The filter only watches; every event still reaches its box.
  return QWidget::eventFilter(alvo, ev);
}

void Frmacesso::keyPressEvent(QKeyEvent* e) {
  // Enter clicks the focused button, or the default button when no button has focus. Escape clicks
  // the cancel button. Hidden or disabled buttons are not clicked, and any other key goes to the
  // base class.
  if (!teclabotoes(this, e, padrao_, cancela_)) QWidget::keyPressEvent(e);
}

void Frmacesso::closeEvent(QCloseEvent* e) {
  funcoescadastroclientes::pedidocliente().desiste(this);
  e->accept();
}
