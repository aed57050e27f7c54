/*
 * Enrols one finger of a client or an operator on the fingerprint reader. The person is set with
 * preparacaptura. [Iniciar Captura] swaps the data frames for a drawing of both hands whose ten
 * invisible buttons choose the finger. A click starts a one-second timer, which begins an
 * asynchronous read. fimcaptura receives the result and hands a good template to armazena, which
 * stores it, removing prints left by people who no longer have a record. ocupado_, iniciado_ and
 * saiu_ are shared by startup, storing, closing and destruction so that closing waits for work in
 * progress and the reader is shut down at most once.
 */
#include "subscribers/frmcapturaimpressao.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "core/gerais.h"
#include "core/impressoesdigitais.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/quadroimagem.h"
#include "operators/operadores.h"
#include "subscribers/ligaleitor.h"

namespace {

const QString kNomeJanela = QStringLiteral("frmcapturaimpressao");
const QString kZaleno = QStringLiteral("Zaleno");
// Index of the recommended finger in kSeta, kNomesDedos and cmddedo: the seventh from the left,
// "Indicador direito".
constexpr int kIndicadorDireito = 6;

// Where the arrow points at each finger, in twips of the picture of the
// hands; the picture keeps a margin so that the raised fingers fit.
constexpr int kSeta[10][2] = {{240, 0},    {600, -120}, {840, -120},  {1200, 0},    {1560, 600},
                              {2040, 600}, {2400, 120}, {2760, -120}, {3120, -120}, {3480, 120}};
// Pixels added on every side of the drawing, so fingers with a negative kSeta offset still lie
// inside it.
constexpr int kMargem = 18;
constexpr int kSetaLado = 20;
constexpr int kDedoLargura = 26;
constexpr int kDedoAltura = 40;

// Height in pixels where each palm begins; every finger is drawn from its nail down to 10 pixels
// below this, so the fingers overlap the palm.
constexpr int kPalma = 160;

// Twips become pixels by dividing by 8 and adding the margin. For example, finger 6 is (2400,
// 120), which gives (300 + 18, 15 + 18) = (318, 33).
QPoint posicaoseta(int i) { return QPoint(kSeta[i][0] / 8 + kMargem, kSeta[i][1] / 8 + kMargem); }
// The nail sits just under the arrow, one arrow side plus 4 pixels lower. For finger 6 that is x
// 318, y 33 + 20 + 4 = 57, size 26 by 40.
QRect retangulodedo(int i) {
  const QPoint p = posicaoseta(i);
  return QRect(p.x(), p.y() + kSetaLado + 4, kDedoLargura, kDedoAltura);
}
// The whole finger as drawn, from its nail down to the palm: the target
// of a click.
QRect dedointeiro(int i) {
  const QRect d = retangulodedo(i);
  // Continuing finger 6, the button runs from (318, 57) to (343, 170), so hovering or clicking on
  // its lower part still selects it.
  return QRect(d.topLeft(), QPoint(d.right(), kPalma + 10));
}

// The fingers as the person sees them on the picture, from left to right.
const char* const kNomesDedos[10] = {"Mínimo esquerdo",  "Anelar esquerdo", "Médio esquerdo",    "Indicador esquerdo",
                                     "Polegar esquerdo", "Polegar direito", "Indicador direito", "Médio direito",
                                     "Anelar direito",   "Mínimo direito"};

// The picture of both hands, palms down and thumbs together; the finger
// buttons lie on it.
class Maos : public QWidget {
 public:
  // The width reaches the last finger plus both margins: 3480 / 8 + 36 + 26 = 497 pixels. The
  // height of 230 holds the palms, which run from 160 to 226.
  explicit Maos(QWidget* pai) : QWidget(pai) { setFixedSize(kSeta[9][0] / 8 + kMargem * 2 + kDedoLargura, 230); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x60, 0x40), 1.5));
    p.setBrush(QColor(0xf3, 0xd9, 0xb8));
    for (int i = 0; i < 10; ++i) {
      const QRect d = retangulodedo(i);
      // Same rectangle as dedointeiro, so what is painted is exactly where each finger's button
      // sits.
      p.drawRoundedRect(QRect(d.topLeft(), QPoint(d.right(), kPalma + 10)), 10, 10);
    }
    for (int mao = 0; mao < 2; ++mao) {
      // Fingers 0 to 4 form the left hand and 5 to 9 the right. Each palm spans from 2 pixels left
      // of its first finger to 2 pixels right of its fifth; for the left hand that is x 46 to 240.
      const int primeiro = mao * 5;
      const int esquerda = retangulodedo(primeiro).left() - 2;
      const int direita = retangulodedo(primeiro + 4).right() + 2;
      p.drawRoundedRect(QRect(QPoint(esquerda, kPalma), QPoint(direita, height() - 4)), 14, 14);
    }
  }
};

}  // namespace

// The reader object is built with the two texts it shows before a capture. It must exist before
// ligaleitor, which receives it together with the status label, the image frame and the capture
// button.
Frmcapturaimpressao::Frmcapturaimpressao()
    : leitor_(leitorsuprema::Textos{QStringLiteral("Clique em [Iniciar Captura]"), QStringLiteral("Leitor Inativo")}) {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Captura de Impressão Digital"));
  montajanela();
  ligaleitor(leitor_, lblstatus, pbImageFrame, cmdcapturar);
  // Reports each touch as it is taken, e.g. feitos 1 and total 3 read "Toques feitos: 1 de 3
  // (faltam 2)".
  leitor_.toque = [this](int feitos, int total) {
    lbltoques->setText(
        QStringLiteral("Toques feitos: %1 de %2 (faltam %3)").arg(feitos).arg(total).arg(total - feitos));
  };
  // The reader frame only appears when suprema() holds; framespadraocapturaimpressao repeats this
  // whenever the data frames return.
  Framesuprema->setVisible(suprema());
}

Frmcapturaimpressao::~Frmcapturaimpressao() {
  // saiu_ is shared with closeEvent, so whichever runs first shuts the reader and restores the
  // button bar, and the other does nothing. iniciado_ is only ever set when suprema() held, so it
  // alone decides the shutdown here.
  if (!saiu_) {
    saiu_ = true;
    if (iniciado_) leitor_.finalizasensorsuprema();
    janelas::mostrabarrabotoes(true);
  }
}

// Must run before a capture: codigorecusado and armazena read the code and name from these labels
// and the "operador" property.
void Frmcapturaimpressao::preparacaptura(const QString& nome, const QString& codigo, bool operador) {
  lblnome->setText(nome);
  lblcodigo->setText(codigo);
  setProperty("operador", operador);
}

// Every reader-specific step (the frame, startup, the timer, shutdown) is taken only when
// retornaleitor returns 1.
bool Frmcapturaimpressao::suprema() const { return funcoesgerais::retornaleitor() == 1; }

void Frmcapturaimpressao::montajanela() {
  Frameprincipal = new QGroupBox(QStringLiteral("Captura de Impressão Digital"), this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  auto* principal = new QVBoxLayout(Frameprincipal);

  auto* logo = new QHBoxLayout;
  lbllogoproduto = new QLabel(QStringLiteral("Parvela"), Frameprincipal);
  lbllogoproduto->setObjectName(QStringLiteral("lbllogoproduto"));
  QFont f = lbllogoproduto->font();
  f.setPointSize(f.pointSize() + 10);
  f.setBold(true);
  lbllogoproduto->setFont(f);
  Label14 = new QLabel(QStringLiteral("Parvela"), Frameprincipal);
  Label14->setObjectName(QStringLiteral("Label14"));
  QFont f2 = Label14->font();
  f2.setItalic(true);
  Label14->setFont(f2);
  Label14->setAlignment(Qt::AlignBottom);
  logo->addWidget(lbllogoproduto);
  logo->addWidget(Label14);
  logo->addStretch();
  principal->addLayout(logo);

  // The data frames and the finger choice take turns in one place.
  auto* lugar = new QGridLayout;
  // dados_ and frameselecionadedo are both placed in cell (0, 0) of this grid. mostradados keeps
  // exactly one of them visible.
  principal->addLayout(lugar);
  dados_ = new QWidget(Frameprincipal);
  dados_->setObjectName(QStringLiteral("dados"));
  auto* d = new QGridLayout(dados_);
  d->setContentsMargins(0, 0, 0, 0);

  Framenomecodigo = new QGroupBox(dados_);
  Framenomecodigo->setObjectName(QStringLiteral("Framenomecodigo"));
  auto* nc = new QGridLayout(Framenomecodigo);
  nc->addWidget(new QLabel(QStringLiteral("Código:"), Framenomecodigo), 0, 0);
  lblcodigo = new QLabel(Framenomecodigo);
  lblcodigo->setObjectName(QStringLiteral("lblcodigo"));
  QFont fc = lblcodigo->font();
  fc.setBold(true);
  lblcodigo->setFont(fc);
  nc->addWidget(lblcodigo, 0, 1);
  lblnome = new QLabel(Framenomecodigo);
  lblnome->setObjectName(QStringLiteral("lblnome"));
  lblnome->setFont(fc);
  nc->addWidget(lblnome, 1, 0, 1, 2);
  nc->setColumnStretch(1, 1);

  Framestatus = new QGroupBox(QStringLiteral("Status"), dados_);
  Framestatus->setObjectName(QStringLiteral("Framestatus"));
  auto* st = new QVBoxLayout(Framestatus);
  lblstatus = new QLabel(QStringLiteral("Pressione [ Iniciar Captura ]"), Framestatus);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setWordWrap(true);
  lblstatus->setMinimumHeight(lblstatus->fontMetrics().height() * 3);
  lblstatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  st->addWidget(lblstatus);
  // How many touches of the finger are taken and how many are left.
  lbltoques = new QLabel(Framestatus);
  lbltoques->setObjectName(QStringLiteral("lbltoques"));
  QFont ft = lbltoques->font();
  ft.setBold(true);
  lbltoques->setFont(ft);
  st->addWidget(lbltoques);

  Framesuprema = new QGroupBox(dados_);
  Framesuprema->setObjectName(QStringLiteral("Framesuprema"));
  auto* su = new QVBoxLayout(Framesuprema);
  pbImageFrame = new QuadroImagem(Framesuprema);
  pbImageFrame->setObjectName(QStringLiteral("pbImageFrame"));
  pbImageFrame->setFixedSize(150, 180);
  su->addWidget(pbImageFrame);

  Framecomandos = new QGroupBox(dados_);
  Framecomandos->setObjectName(QStringLiteral("Framecomandos"));
  auto* co = new QHBoxLayout(Framecomandos);
  cmdcapturar = new QPushButton(QStringLiteral("&Iniciar Captura"), Framecomandos);
  cmdcapturar->setObjectName(QStringLiteral("cmdcapturar"));
  // Shown while the reader waits for the finger.
  cmdcancelar = new QPushButton(QStringLiteral("&Cancelar"), Framecomandos);
  cmdcancelar->setObjectName(QStringLiteral("cmdcancelar"));
  janelas::guardalugar(cmdcancelar);
  cmdcancelar->hide();
  cmdsair = new QPushButton(QStringLiteral("&Sair"), Framecomandos);
  cmdsair->setObjectName(QStringLiteral("cmdsair"));
  co->addStretch();
  co->addWidget(cmdcancelar);
  co->addWidget(cmdcapturar);
  co->addWidget(cmdsair);

  d->addWidget(Framenomecodigo, 0, 0);
  d->addWidget(Framestatus, 1, 0);
  // The image frame spans both rows of the first column, beside the name and status frames.
  d->addWidget(Framesuprema, 0, 1, 2, 1);
  d->addWidget(Framecomandos, 2, 0, 1, 2);
  d->setColumnStretch(0, 1);
  d->setRowStretch(1, 1);
  lugar->addWidget(dados_, 0, 0);

  frameselecionadedo =
      new QGroupBox(QStringLiteral("Selecione o dedo para iniciar a captura da impressão digital"), Frameprincipal);
  frameselecionadedo->setObjectName(QStringLiteral("frameselecionadedo"));
  auto* sd = new QVBoxLayout(frameselecionadedo);
  auto* escolha = new QLabel(QStringLiteral("Escolha o dedo a ser utilizado clicando sobre ele"), frameselecionadedo);
  sd->addWidget(escolha);
  auto* maos = new Maos(frameselecionadedo);
  maos->setObjectName(QStringLiteral("maos"));
  // Each finger, nail to palm, is a button: a click anywhere on it, or the
  // keyboard (arrows move, Enter or Space chooses, a digit picks its finger).
  for (int i = 0; i < 10; ++i) {
    cmddedo[i] = new QToolButton(maos);
    cmddedo[i]->setObjectName(QStringLiteral("cmddedo_%1").arg(i));
    // The button covers the whole drawn finger from dedointeiro, not only the nail.
    cmddedo[i]->setGeometry(dedointeiro(i));
    cmddedo[i]->setFocusPolicy(Qt::StrongFocus);
    cmddedo[i]->setAccessibleName(QString::fromUtf8(kNomesDedos[i]));
    cmddedo[i]->setToolTip(i == kIndicadorDireito ? QStringLiteral("Recomendado") : QString::fromUtf8(kNomesDedos[i]));
    cmddedo[i]->setStyleSheet(
        QStringLiteral("QToolButton { background: transparent; border: none; }"
                       "QToolButton:hover { border: 2px dashed #806040; border-radius: 10px; }"
                       "QToolButton:focus { background: rgba(0, 96, 192, 60); border: 3px solid #0060c0;"
                       " border-radius: 10px; }"));
    cmddedo[i]->setMouseTracking(true);
    // The window filters each button's events: hover, mouse movement and focus move the arrow, and
    // eventFilter handles the keys.
    cmddedo[i]->installEventFilter(this);
    // i is captured by value, so each button reports its own index to cmddedo_Click.
    connect(cmddedo[i], &QToolButton::clicked, this, [this, i] { cmddedo_Click(i); });
  }
  imgseta = new QLabel(QStringLiteral("▼"), maos);
  imgseta->setObjectName(QStringLiteral("imgseta"));
  imgseta->setAlignment(Qt::AlignCenter);
  imgseta->setStyleSheet(QStringLiteral("color: #c00000;"));
  // The arrow starts over the recommended finger; cmddedo_MouseMove moves it to whichever finger
  // is hovered or focused.
  imgseta->setGeometry(QRect(posicaoseta(kIndicadorDireito), QSize(kSetaLado, kSetaLado)));
  auto* centro = new QHBoxLayout;
  centro->addStretch();
  centro->addWidget(maos);
  centro->addStretch();
  sd->addLayout(centro);
  lblrecomendado = new QLabel(QStringLiteral("Recomendado"), frameselecionadedo);
  lblrecomendado->setObjectName(QStringLiteral("lblrecomendado"));
  lblrecomendado->setAlignment(Qt::AlignCenter);
  janelas::guardalugar(lblrecomendado);
  lblrecomendado->hide();
  sd->addWidget(lblrecomendado);
  lbl = new QLabel(QStringLiteral("Aconselhável utilizar dedo indicator da mão direita."), frameselecionadedo);
  lbl->setObjectName(QStringLiteral("lbl"));
  sd->addWidget(lbl);
  sd->addStretch();
  // Shares the grid cell with dados_ and starts hidden, so the window opens on the data frames.
  lugar->addWidget(frameselecionadedo, 0, 0);
  janelas::guardalugar(dados_);
  janelas::guardalugar(frameselecionadedo);
  frameselecionadedo->hide();

  // A hidden field that carries the chosen finger's index from cmddedo_Click to armazena.
  txtqualdedo = new QLineEdit(this);
  txtqualdedo->setObjectName(QStringLiteral("txtqualdedo"));
  txtqualdedo->hide();

  temposuprema = new QTimer(this);
  temposuprema->setObjectName(QStringLiteral("temposuprema"));
  temposuprema->setInterval(1000);
  connect(temposuprema, &QTimer::timeout, this, [this] {
    // Stopped at its first timeout, so each start of the timer produces exactly one capture, one
    // second after the finger is chosen.
    temposuprema->stop();
    protegido([this] { capturaimpressaosuprema(); });
  });

  auto* topo = new QVBoxLayout(this);
  auto* meio = new QHBoxLayout;
  meio->addStretch();
  meio->addWidget(Frameprincipal);
  meio->addStretch();
  topo->addStretch();
  topo->addLayout(meio);
  topo->addStretch();

  connect(cmdcapturar, &QPushButton::clicked, this, [this] { protegido([this] { selecionadedo(); }); });
  connect(cmdsair, &QPushButton::clicked, this, [this] { protegido([this] { sair(); }); });
  // Cancelling goes to the reader; fimcaptura then receives a cancelled status and restores the
  // buttons.
  connect(cmdcancelar, &QPushButton::clicked, this, [this] { leitor_.cancela(); });
  // Escape ends a wait for the finger, from any control of this window.
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // WidgetWithChildrenShortcut makes Escape work while focus is on any child, including the finger
  // buttons.
  esc->setContext(Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, this, [this] { leitor_.cancela(); });
}

void Frmcapturaimpressao::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // The reader starts once per window, and only when suprema() holds. Later shows, for example
  // after a minimise, skip this.
  if (iniciado_ || !suprema()) return;
  // Set before the deferred call, so a second show arriving before it runs cannot schedule another
  // start.
  iniciado_ = true;
  // The window paints first; the reader then starts, as it did when loaded.
  QTimer::singleShot(0, this, [this] { protegido([this] { inicializaleitorsuprema(); }); });
}

void Frmcapturaimpressao::inicializaleitorsuprema() {
  // hMatcher is cleared before the reader's own startup runs.
  leitor_.hMatcher = 0;
  Framesuprema->show();
  // While set, closeEvent refuses to close and cmddedo_Click ignores clicks, so the window cannot
  // go away during startup.
  ocupado_ = true;
  leitor_.inicializaleitorsuprema();
  ocupado_ = false;
}

void Frmcapturaimpressao::finalizasensorsuprema() { leitor_.finalizasensorsuprema(); }

// The reader writes the template and its size directly into modelo_ and tamanho_.
bool Frmcapturaimpressao::ExtractTemplateSuprema() { return leitor_.ExtractTemplateSuprema(&modelo_, &tamanho_); }

void Frmcapturaimpressao::mostradados(bool visivel) {
  dados_->setVisible(visivel);
  frameselecionadedo->setVisible(!visivel);
}

// Shows the hand picture. Framestatus is hidden here and shown again by
// framespadraocapturaimpressao once a finger is chosen.
void Frmcapturaimpressao::selecionadedo() {
  mostradados(false);
  Framestatus->hide();
  // The keyboard starts on the recommended finger.
  cmddedo[kIndicadorDireito]->setFocus();
  // Called directly because setFocus on a button that already has focus sends no FocusIn, so the
  // filter would not place the arrow or the Recomendado label.
  cmddedo_MouseMove(kIndicadorDireito);
}

void Frmcapturaimpressao::framespadraocapturaimpressao() {
  mostradados(true);
  Framenomecodigo->show();
  Framestatus->show();
  Framecomandos->show();
  Framesuprema->setVisible(suprema());
}

void Frmcapturaimpressao::cmddedo_Click(int indice) {
  // Ignored during startup, storing, or a read already waiting for a finger, so a second choice
  // cannot start another read.
  if (ocupado_ || leitor_.aguardando()) return;
  protegido([this, indice] {
    framespadraocapturaimpressao();
    txtqualdedo->setText(QString::number(indice));
    if (suprema()) {
      Framesuprema->show();
      lblstatus->setText(QStringLiteral("Coloque o dedo no sensor"));
      // Only the reader path starts a read. Otherwise the choice just returns to the data frames
      // with the finger index recorded.
      temposuprema->start();
    }
  });
}

void Frmcapturaimpressao::cmddedo_MouseMove(int indice) {
  // Hidden first, so the label shows only while finger 6 is the current one.
  lblrecomendado->hide();
  imgseta->move(posicaoseta(indice));
  if (indice == kIndicadorDireito) lblrecomendado->show();
}

bool Frmcapturaimpressao::eventFilter(QObject* o, QEvent* e) {
  // Only events of the ten finger buttons are handled. A key that teclanodedo consumes returns
  // true; everything else goes on to QWidget.
  for (int i = 0; i < 10; ++i) {
    if (o != cmddedo[i]) continue;
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::FocusIn)
      cmddedo_MouseMove(i);
    else if (e->type() == QEvent::Leave) lblrecomendado->hide();
    else if (e->type() == QEvent::KeyPress && teclanodedo(i, static_cast<QKeyEvent*>(e))) return true;
  }
  return QWidget::eventFilter(o, e);
}

bool Frmcapturaimpressao::teclanodedo(int indice, QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    // Moves focus to the neighbouring finger, wrapping round the hands: Left from finger 0 reaches
    // 9 ((0 + 9) % 10), and Right from 9 reaches 0.
    case Qt::Key_Up: cmddedo[(indice + 9) % 10]->setFocus(); return true;
    case Qt::Key_Right:
    case Qt::Key_Down: cmddedo[(indice + 1) % 10]->setFocus(); return true;
    case Qt::Key_Return:
    // click() emits clicked, which reaches cmddedo_Click through the connection made in
    // montajanela.
    case Qt::Key_Enter: cmddedo[indice]->click(); return true;
    default: break;
  }
  // A digit key picks the finger of that index counted from the left. For example, 3 focuses and
  // clicks "Indicador esquerdo".
  if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
    const int dedo = e->key() - Qt::Key_0;
    cmddedo[dedo]->setFocus();
    cmddedo[dedo]->click();
    return true;
  }
  // Space and every other key are not consumed, so the button's own key handling still applies.
  return false;
}

bool Frmcapturaimpressao::codigorecusado() {
  // Operators are never refused; only clients' codes are checked.
  if (property("operador").toBool()) return false;
  const QString motivo = impressoesdigitais::recusacodigocliente(lblcodigo->text());
  // An empty reason from recusacodigocliente means the code is accepted.
  if (motivo.isEmpty()) return false;
  plataforma().mensagem(motivo + QStringLiteral("\nNenhuma impressão digital foi capturada."), Icone::Exclamacao);
  lblstatus->setText(QStringLiteral("Código de cliente sem impressão digital. Clique em [Sair]"));
  return true;
}

void Frmcapturaimpressao::capturaimpressaosuprema() {
  // A read already waiting for a finger is not started again, even if the timer fires.
  if (leitor_.aguardando()) return;
  // Refused before the finger is read, not after.
  if (codigorecusado()) return;
  lblstatus->setText(QStringLiteral("Coloque o dedo no leitor"));
  lbltoques->clear();
  // The reader waits on its own thread: the window paints each prompt and
  // touch, and the operator may cancel.
  cmdcancelar->show();
  // Disabled until fimcaptura runs, whatever the outcome, so the only action during the wait is
  // cancelling.
  cmdcapturar->setEnabled(false);
  leitor_.iniciacaptura([this](int status, const QByteArray& modelo, int tamanho) {
    protegido([&] { fimcaptura(status, modelo, tamanho); });
  });
}

void Frmcapturaimpressao::fimcaptura(int status, const QByteArray& modelo, int tamanho) {
  // Restored before any status check, so every outcome, failures included, leaves [Iniciar
  // Captura] usable again.
  cmdcancelar->hide();
  cmdcapturar->setEnabled(true);
  if (status == suprema::ErroTempo) {
    lblstatus->setText(
        QStringLiteral("Tempo esgotado: nenhum dedo no leitor. Clique em [Iniciar Captura] para "
                       "tentar novamente."));
    return;
  }
  if (status == suprema::ErroCancelado) {
    lblstatus->setText(QStringLiteral("Captura cancelada. Clique em [Iniciar Captura] para tentar novamente."));
    return;
  }
  if (status != suprema::OK) return;  // the reader's failure text is shown
  // The template is kept in members so that armazena and ExtractTemplateSuprema work on the same
  // data.
  modelo_ = modelo;
  tamanho_ = tamanho;
  lbltoques->setText(QStringLiteral("Todos os toques feitos"));
  armazena();
}

// The person a stored print belongs to, as the operator knows them.
QString Frmcapturaimpressao::pessoa(const QString& usuario) {
  // An operator's stored id is turned back into the operator's code to look up the name. For a
  // client, the stored id is used as the client code itself.
  if (leitorsuprema::ehoperador(usuario)) {
    const QString codigo = impressoesdigitais::codigo(usuario);
    return QStringLiteral("o operador %1 (código %2)")
        .arg(funcoescadastrooperadores::retornanomeoperador(codigo), codigo);
  }
  return QStringLiteral("o cliente %1 (código %2)")
      .arg(funcoescadastroclientes::retornarazaosocialcliente(usuario), usuario);
}

void Frmcapturaimpressao::armazena() {
  ocupado_ = true;
  // A refusal (the data folder changed) leaves by an exception: the window
  // must still close with the others.
  struct Livre {
    bool& b;
    ~Livre() { b = false; }
  } livre{ocupado_};
  if (codigorecusado()) return;
  const bool operador = property("operador").toBool();
  const QString usuario = leitorsuprema::idusuario(lblcodigo->text(), operador);
  // The index written by cmddedo_Click; an empty field would read as 0.
  const int dedo = txtqualdedo->text().toInt();
  QString outro;
  int st = leitor_.adicionamodelo(usuario, dedo, modelo_, tamanho_, lblnome->text(), &outro);
  // A print left by a person whose record is gone names nobody: it goes,
  // and the finger is stored for the person at the reader. Several such
  // prints go one after the other; a refusal then names a record that
  // exists.
  bool semcadastro = false;
  // Each pass checks whether the conflicting owner still has a record. If not, it removes that
  // owner's prints and tries the store again. It stops when the owner has a record, when a removal
  // fails, or after 10 removals (at most 11 store attempts). semcadastro then describes the last
  // owner checked.
  for (int vez = 0; st == suprema::ErroBaseOutroUsuario; ++vez) {
    semcadastro = leitorsuprema::ehoperador(outro)
                      ? !funcoescadastrooperadores::registroexisteoperador(impressoesdigitais::codigo(outro))
                      : !funcoescadastroclientes::clienteexiste(outro);
    if (!semcadastro || vez == 10 || !leitorsuprema::removeimpressoes(outro)) break;
    st = leitor_.adicionamodelo(usuario, dedo, modelo_, tamanho_, lblnome->text(), &outro);
  }
  // Rows of the prints' file that are no prints were passed over; whoever
  // enrols is told once, so that the file can be looked at.
  QStringList danificadas;
  // The serials of skipped rows are joined for one message, e.g. "Serial 4, 9".
  for (int serial : leitor_.tomadanificadas()) danificadas << QString::number(serial);
  if (!danificadas.isEmpty())
    plataforma().mensagem(QStringLiteral("O banco de impressões digitais tem linhas que não guardam uma impressão "
                                         "digital (Serial %1).\nElas foram ignoradas e continuam guardadas como "
                                         "estão.")
                              .arg(danificadas.join(QStringLiteral(", "))),
                          Icone::Exclamacao);
  if (st == suprema::OK) {
    // Told only once the template is stored: a refused store is no capture.
    plataforma().mensagem(QStringLiteral("Impressão Capturada com sucesso!"), Icone::Informacao, kZaleno);
    // After a stored finger the window is done, so focus goes to [Sair].
    cmdsair->setFocus();
    lblstatus->setText(QStringLiteral("Clique em [Sair]"));
    return;
  }
  // The conflicting owner has no record but could not be removed, or the removal limit was
  // reached. The message names only the code, since there is no record to name.
  if (st == suprema::ErroBaseOutroUsuario && semcadastro) {
    plataforma().mensagem(QStringLiteral("Esta impressão digital está guardada sob o código %1, que não tem mais "
                                         "cadastro, e não pôde ser retirada.\nNada foi gravado.")
                              .arg(impressoesdigitais::codigo(outro)),
                          Icone::Exclamacao);
    lblstatus->setText(QStringLiteral("Impressão digital de outro código. Clique em [Iniciar Captura]"));
  } else if (st == suprema::ErroBaseOutroUsuario) {
    plataforma().mensagem(QStringLiteral("Esta impressão digital já está cadastrada para %1.\n"
                                         "Nada foi gravado: capture um dedo desta pessoa.")
                              .arg(pessoa(outro)),
                          Icone::Exclamacao);
    lblstatus->setText(QStringLiteral("Impressão digital de outra pessoa. Clique em [Iniciar Captura]"));
  } else if (leitor_.erro.left(10) == QStringLiteral("ERROR: Sam")) {
    plataforma().mensagem(QStringLiteral("Impressão Digital já cadastrada"), Icone::Informacao);
  } else {
    // Any other failure shows the reader's raw error text on the status line.
    lblstatus->setText(QStringLiteral("UFD_AddData: ") + leitor_.erro + leitorsuprema::kFimLinha);
  }
}

// Goes through closeEvent, so a window that is starting the reader or storing stays open.
void Frmcapturaimpressao::sair() { close(); }

void Frmcapturaimpressao::closeEvent(QCloseEvent* e) {
  // The reader is being started or a template stored: the window waits for
  // it. A wait for a finger ends with the shut-down below.
  if (ocupado_) {
    e->ignore();
    return;
  }
  if (!saiu_) {
    saiu_ = true;
    // Shuts the reader only if this window started it; a window without the reader path only
    // restores the button bar.
    if (suprema() && iniciado_) finalizasensorsuprema();
    janelas::mostrabarrabotoes(true);
  }
  QWidget::closeEvent(e);
}
