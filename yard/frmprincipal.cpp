#include "yard/frmprincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <future>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/dispositivosseriais.h"
#include "core/encerramento.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/pastadados.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "yard/consultaspatio.h"
#include "yard/frmsaida.h"
#include "yard/funcoescontroladordispositivos.h"
#include "yard/funcoesentrada.h"
#include "yard/indicador.h"
#include "yard/listapatio.h"
#include "yard/outrasjanelas.h"
#include "yard/portaserial.h"

namespace {

// 15 twips are one pixel.
constexpr int twips(int t) { return t / 15; }

// Light blue &HFFC0C0, light red &HC0C0FF and light green &HC0FFC0.
const QColor kAzulClaro(0xC0, 0xC0, 0xFF);
const QColor kVermelhoClaro(0xFF, 0xC0, 0xC0);
const QColor kVerdeClaro(0xC0, 0xFF, 0xC0);

// The big counter buttons: their captions wrap over several lines, as the
// operators know them, in a large serif type.
class BotaoGrande : public QPushButton {
 public:
  BotaoGrande(const QString& texto, const QColor& cor, QWidget* pai) : QPushButton(texto, pai), cor_(cor) {
    setCursor(Qt::PointingHandCursor);
    // The caption is wrapped and made smaller to fit by the button itself.
    setProperty("textoajustado", true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QColor base = cor_;
    if (isDown()) base = base.darker(112);
    else if (underMouse()) base = base.lighter(104);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, base.lighter(108));
    g.setColorAt(1, base.darker(106));
    p.setBrush(g);
    p.setPen(QPen(isDefault() ? QColor(40, 40, 40) : base.darker(160), isDefault() ? 2.5 : 1.5));
    p.drawRoundedRect(r, 10, 10);
    p.setPen(QColor(20, 20, 20));
    QString t = text();
    t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    t = t.trimmed();
    const QRect caixa = rect().adjusted(10, 6, -10, -6);
    // Side by side buttons share one size, the smallest that fits them all.
    QFont f = fonteajustada(t, caixa);
    if (parentWidget())
      for (BotaoGrande* irmao : parentWidget()->findChildren<BotaoGrande*>(QString(), Qt::FindDirectChildrenOnly))
        if (irmao != this && irmao->font().pointSizeF() == font().pointSizeF()) {
          QString ti = irmao->text();
          ti.replace(QStringLiteral("&&"), QStringLiteral("&"));
          const QFont fi = irmao->fonteajustada(ti.trimmed(), irmao->rect().adjusted(10, 6, -10, -6));
          if (fi.pointSizeF() < f.pointSizeF()) f = fi;
        }
    p.setFont(f);
    p.drawText(caixa, Qt::AlignCenter | Qt::TextWordWrap, t);
    if (hasFocus()) {
      p.setPen(QPen(QColor(60, 60, 60), 1, Qt::DotLine));
      p.setBrush(Qt::NoBrush);
      p.drawRoundedRect(r.adjusted(5, 5, -5, -5), 7, 7);
    }
  }

 private:
  // The caption's font, made smaller only when a word or the whole caption
  // would not fit the button on this screen's fonts.
  QFont fonteajustada(const QString& t, const QRect& caixa) const {
    QFont f = font();
    for (int passo = 0; passo < 40; ++passo) {
      const QFontMetrics m(f);
      int palavra = 0;
      for (const QString& w : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        palavra = qMax(palavra, m.horizontalAdvance(w));
      const QRect r = m.boundingRect(caixa, Qt::AlignCenter | Qt::TextWordWrap, t);
      if (palavra <= caixa.width() && r.height() <= caixa.height()) break;
      if (f.pointSizeF() <= 8) break;
      f.setPointSizeF(f.pointSizeF() - 1);
    }
    return f;
  }

  QColor cor_;
};

QFont fontegrande(int pontos) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setStyleHint(QFont::Serif);
  f.setPointSize(pontos);
  f.setBold(true);
  return f;
}

// The built-in background's size: the screen's proportions, so that it is
// not distorted when stretched.
QSize tamanhofundo() {
  QSize tela(1600, 900);
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    const QSize t = s->size();
    if (t.width() > 0 && t.height() > 0) tela = QSize(1600, qBound(600, 1600 * t.height() / t.width(), 1400));
  }
  return tela;
}

// The built-in background: a soft blue field with the program's name in its
// upper left corner. Drawn on an image, which any thread may paint.
QImage desenhafundo(const QSize& tela) {
  QImage pm(tela, QImage::Format_RGB32);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, pm.height());
  g.setColorAt(0, QColor(226, 232, 255));
  g.setColorAt(1, QColor(168, 182, 236));
  p.fillRect(pm.rect(), g);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 6; ++i) {
    p.setBrush(QColor(255, 255, 255, 16 + i * 4));
    p.drawEllipse(QPointF(1450 - i * 40, pm.height() + 60 + i * 10), 520 - i * 60, 420 - i * 50);
  }
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setStyleHint(QFont::Serif);
  f.setPixelSize(56);
  f.setBold(true);
  f.setItalic(true);
  p.setFont(f);
  p.setPen(QColor(70, 84, 160, 170));
  p.drawText(QRect(40, 24, 600, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Parvela"));
  QFont f2(QStringLiteral("DejaVu Sans"));
  f2.setPixelSize(17);
  p.setFont(f2);
  p.setPen(QColor(70, 84, 160, 150));
  p.drawText(QRect(44, 94, 600, 26), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Controle de Estacionamento"));
  p.end();
  return pm;
}

// The background drawn ahead, while the sign-in checks the password (tens of
// milliseconds of painting that would otherwise hold up the main window).
struct FundoAntecipado {
  QSize tela;
  std::future<QImage> imagem;
};
FundoAntecipado& fundoantecipado() {
  static FundoAntecipado f;
  return f;
}

QPixmap fundopadrao() {
  const QSize tela = tamanhofundo();
  FundoAntecipado& a = fundoantecipado();
  if (a.imagem.valid() && a.tela == tela) return QPixmap::fromImage(a.imagem.get());
  return QPixmap::fromImage(desenhafundo(tela));
}

// The small picture of the yard panel: a car.
QPixmap figuracarro() {
  QPixmap pm(40, 28);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath corpo;
  corpo.moveTo(3, 19);
  corpo.lineTo(3, 13);
  corpo.quadTo(4, 11, 9, 10);
  corpo.lineTo(13, 4);
  corpo.lineTo(27, 4);
  corpo.lineTo(32, 10);
  corpo.quadTo(37, 11, 37, 14);
  corpo.lineTo(37, 19);
  corpo.closeSubpath();
  p.setPen(QPen(QColor(30, 50, 110), 1.2));
  p.setBrush(QColor(70, 110, 200));
  p.drawPath(corpo);
  p.setBrush(QColor(210, 230, 255));
  p.drawRect(QRectF(14, 6, 5.5, 4));
  p.drawRect(QRectF(21, 6, 5.5, 4));
  p.setBrush(QColor(40, 40, 40));
  p.drawEllipse(QPointF(11, 20), 4, 4);
  p.drawEllipse(QPointF(29, 20), 4, 4);
  return pm;
}

QLabel* painelstatus(const QString& texto, const QString& nome, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(nome);
  l->setFrameShape(QFrame::Panel);
  l->setFrameShadow(QFrame::Sunken);
  l->setContentsMargins(6, 1, 6, 1);
  return l;
}

}  // namespace

void Frmprincipal::antecipa() {
  FundoAntecipado& a = fundoantecipado();
  const QSize tela = tamanhofundo();
  if (!a.imagem.valid() || a.tela != tela) {
    static const bool espera = [] {
      // The painting is not left running past the application's end.
      qAddPostRoutine([] {
        if (fundoantecipado().imagem.valid()) fundoantecipado().imagem.wait();
      });
      return true;
    }();
    Q_UNUSED(espera);
    a.tela = tela;
    a.imagem = std::async(std::launch::async, desenhafundo, tela);
  }
  dispositivosseriais::antecipa();
}

QString Frmprincipal::textocaixaaberto() { return QStringLiteral("Estado do Caixa: ABERTO  "); }
QString Frmprincipal::textocaixafechado() { return QStringLiteral("Estado do Caixa: FECHADO  "); }
QString Frmprincipal::textocaixanaoverificado() { return QStringLiteral("Estado do Caixa: NÃO VERIFICADO  "); }

Frmprincipal::Frmprincipal() {
  setObjectName(QStringLiteral("frmprincipal"));
  setWindowTitle(QStringLiteral("Parvela - Tolvane System"));
  resize(1024, 700);
  setWindowState(Qt::WindowMaximized);

  areamdi = new QMdiArea(this);
  areamdi->setObjectName(QStringLiteral("areamdi"));
  areamdi->setBackground(QColor(0xAB, 0xAB, 0xAB));
  setCentralWidget(areamdi);

  // The counter view lives in the work area, under the child windows, which
  // therefore always show above it.
  picbotoes = new QWidget(areamdi->viewport());
  picbotoes->setObjectName(QStringLiteral("picbotoes"));
  picbotoes->setAutoFillBackground(true);
  QPalette pal = picbotoes->palette();
  pal.setColor(QPalette::Window, kAzulClaro);
  picbotoes->setPalette(pal);

  fundologo = new QLabel(picbotoes);
  fundologo->setObjectName(QStringLiteral("fundologo"));
  fundologo->setScaledContents(true);
  fundologo->setPixmap(fundopadrao());
  // A background: the panels lie over it.
  fundologo->setProperty("fundo", true);

  montapainel();

  // Hidden controls sit directly on the window, so that a look-up by name
  // finds them before any control of a child window.
  comboportaserial = new QComboBox(this);
  comboportaserial->setObjectName(QStringLiteral("comboportaserial"));
  comboportaserial->hide();
  listapermissao = new QTreeWidget(this);
  listapermissao->setObjectName(QStringLiteral("listapermissao"));
  listapermissao->setHeaderHidden(true);
  listapermissao->hide();

  MSComm1 = servicoserial::criaporta(this);
  MSComm1->setObjectName(QStringLiteral("MSComm1"));
  tempodesligadispositivo = new QTimer(this);
  tempodesligadispositivo->setObjectName(QStringLiteral("tempodesligadispositivo"));
  tempodesligadispositivo->setInterval(0);
  connect(tempodesligadispositivo, &QTimer::timeout, this, &Frmprincipal::desligarele);
  // Whatever ends the program, a gate pulse in progress is ended first.
  encerramento::aoencerrar(this, [this]() {
    if (tempodesligadispositivo->isActive()) desligarele();
  });
  tempohora = new QTimer(this);
  tempohora->setObjectName(QStringLiteral("tempohora"));
  tempohora->setInterval(1000);
  connect(tempohora, &QTimer::timeout, this, &Frmprincipal::atualizarelogio);
  tempohora->start();
  relepatio_ = new QTimer(this);
  relepatio_->setObjectName(QStringLiteral("relepatio"));
  relepatio_->setInterval(1000);
  connect(relepatio_, &QTimer::timeout, this, &Frmprincipal::relepatio);

  barrastatus = statusBar();
  barrastatus->setObjectName(QStringLiteral("barrastatus"));
  painelrelogio = painelstatus(QStringLiteral("00:00:00"), QStringLiteral("painelrelogio"), barrastatus);
  painelrelogio->setMinimumWidth(90);
  painelrelogio->setAlignment(Qt::AlignCenter);
  painelcaixa = painelstatus(QStringLiteral("Estado do Caixa:"), QStringLiteral("painelcaixa"), barrastatus);
  painelcaixa->setMinimumWidth(260);
  paineloperador = painelstatus(QStringLiteral("Funcionário Logado:"), QStringLiteral("paineloperador"), barrastatus);
  barrastatus->addWidget(painelrelogio);
  barrastatus->addWidget(painelcaixa);
  barrastatus->addWidget(paineloperador, 1);

  montamenus();
  ligacomandos();

  areamdi->viewport()->installEventFilter(this);
  listatemporeal->installEventFilter(this);
  botaopadrao_ = cmdsaida;
  cmdsaida->setDefault(true);
  // Enter presses the window's default button, Esc the exit button, while
  // the keyboard is on the counter view (not in a child window).
  for (const QKeySequence& tecla : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
    auto* atalho = new QShortcut(tecla, picbotoes, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(atalho, &QShortcut::activated, this, [this]() {
      auto* focado = qobject_cast<QPushButton*>(QApplication::focusWidget());
      if (focado && picbotoes->isAncestorOf(focado)) focado->click();
      else if (botaopadrao_ && botaopadrao_->isVisible()) botaopadrao_->click();
    });
  }
  auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), picbotoes, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(esc, &QShortcut::activated, cmdsaida, &QPushButton::click);

  janelas::defineareamdi(areamdi);
  janelas::definebarrabotoes(picbotoes);
  focoalterado_ = connect(qApp, &QApplication::focusChanged, this, [this] { atalhosdopainel(); });
}

// The child windows share this top-level window, so the toolkit weighs the
// panel's Alt letters against theirs: Alt+E of "Ler Código Externo" met the
// list's "Efetuar Saída" and "Editar Veículo" and only moved the focus among
// them. While a child window holds the focus its letters are its own; the
// panel answers again once the focus is back on it.
void Frmprincipal::atalhosdopainel() {
  bool livre = true;
  for (QWidget* w = QApplication::focusWidget(); w && w != this; w = w->parentWidget())
    if (qobject_cast<QMdiSubWindow*>(w)) {
      livre = false;
      break;
    }
  for (QAbstractButton* b : picbotoes->findChildren<QAbstractButton*>()) {
    const QKeySequence letra = livre ? QKeySequence::mnemonic(b->text()) : QKeySequence();
    if (b->shortcut() != letra) b->setShortcut(letra);
  }
}

Frmprincipal::~Frmprincipal() {
  disconnect(focoalterado_);
  janelas::fecha<JanelaVeiculos>();
}

void Frmprincipal::montapainel() {
  frameprincipal2 = new QFrame(picbotoes);
  frameprincipal2->setObjectName(QStringLiteral("frameprincipal2"));
  frameprincipal2->setAutoFillBackground(true);
  QPalette branco = frameprincipal2->palette();
  branco.setColor(QPalette::Window, Qt::white);
  frameprincipal2->setPalette(branco);
  static_cast<QFrame*>(frameprincipal2)->setFrameShape(QFrame::StyledPanel);
  frameprincipal2->setFixedSize(twips(8880), twips(2940));
  cmdsaida = new BotaoGrande(QStringLiteral("SAÍDA DE VEÍCULOS"), kVermelhoClaro, frameprincipal2);
  cmdsaida->setObjectName(QStringLiteral("cmdsaida"));
  cmdentrada = new BotaoGrande(QStringLiteral("ENTRADA DE VEÍCULOS "), kVerdeClaro, frameprincipal2);
  cmdentrada->setObjectName(QStringLiteral("cmdentrada"));
  for (QPushButton* b : {cmdsaida, cmdentrada}) {
    b->setFont(fontegrande(36));
    b->setGeometry(0, twips(120), twips(4320), twips(2700));
  }
  cmdsaida->move(twips(120), cmdsaida->y());
  cmdentrada->move(twips(4440), cmdentrada->y());

  Frameprincipal = new QGroupBox(picbotoes);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  Frameprincipal->setFixedSize(twips(12000), twips(5400));
  Frameprincipal->setAutoFillBackground(true);
  QPalette painel = Frameprincipal->palette();
  painel.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF4));
  Frameprincipal->setPalette(painel);
  auto* coluna = new QVBoxLayout(Frameprincipal);
  coluna->setContentsMargins(10, 8, 10, 10);
  coluna->setSpacing(6);
  auto* topo = new QHBoxLayout;
  status = new Indicador(Frameprincipal);
  status->setObjectName(QStringLiteral("status"));
  status->hide();
  Image1 = new QLabel(Frameprincipal);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(figuracarro());
  lbltemporeal = new QLabel(QStringLiteral("Estacionamento em Tempo Real"), Frameprincipal);
  lbltemporeal->setObjectName(QStringLiteral("lbltemporeal"));
  lbltemporeal->setFont(fontegrande(18));
  cmdmudacarro = new QPushButton(QStringLiteral("&Mudar de Carro"), Frameprincipal);
  cmdmudacarro->setObjectName(QStringLiteral("cmdmudacarro"));
  cmdmudacarro->hide();
  topo->addWidget(status);
  topo->addWidget(Image1);
  topo->addWidget(lbltemporeal, 1);
  topo->addWidget(cmdmudacarro);
  coluna->addLayout(topo);

  listatemporeal = funcoesentrada::crialista(Frameprincipal);
  listatemporeal->setObjectName(QStringLiteral("listatemporeal"));
  listatemporeal->setRootIsDecorated(false);
  listatemporeal->setUniformRowHeights(true);
  listatemporeal->setAlternatingRowColors(true);
  listatemporeal->setAllColumnsShowFocus(true);
  listatemporeal->setSelectionMode(QAbstractItemView::SingleSelection);
  listatemporeal->setSelectionBehavior(QAbstractItemView::SelectRows);
  listatemporeal->setHeaderLabels({QStringLiteral("Recibo"), QStringLiteral("Placa"), QStringLiteral("Veículo ou Tipo"),
                                   QStringLiteral("Hora"), QStringLiteral("Data Entrada")});
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setBold(true);
  listatemporeal->setFont(mono);
  listatemporeal->header()->setFont(QFont());
  const int larguras[] = {100, 100, 330, 90, 120};
  for (int i = 0; i < 5; ++i) listatemporeal->setColumnWidth(i, larguras[i]);
  coluna->addWidget(listatemporeal, 1);

  auto* base = new QHBoxLayout;
  cmdrealizasaida = new QPushButton(QStringLiteral("&Efetuar Saída"), Frameprincipal);
  cmdrealizasaida->setObjectName(QStringLiteral("cmdrealizasaida"));
  cmdeditaceiculo = new QPushButton(QStringLiteral("&Editar Veículo"), Frameprincipal);
  cmdeditaceiculo->setObjectName(QStringLiteral("cmdeditaceiculo"));
  Cmdvoltar = new QPushButton(QStringLiteral("&Fechar"), Frameprincipal);
  Cmdvoltar->setObjectName(QStringLiteral("Cmdvoltar"));
  for (QPushButton* b : {cmdrealizasaida, cmdeditaceiculo, Cmdvoltar}) b->setMinimumSize(130, 30);
  base->addWidget(cmdrealizasaida);
  base->addWidget(cmdeditaceiculo);
  base->addStretch(1);
  base->addWidget(Cmdvoltar);
  coluna->addLayout(base);
}

// ---------------------------------------------------------------------------
// Start-up

void Frmprincipal::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!carregada_) {
    carregada_ = true;
    carrega();
  }
  redimensiona();
}

void Frmprincipal::carrega() {
  protegido([this] {
    trocandooperador = false;

    if (!opcao::verificaestadocaixa.ligada()) {
      defineestadocaixa(textocaixanaoverificado());
    } else {
      // A check that fails leaves the state unverified and the start-up goes
      // on: the yard list, the rental wording and the relay still load.
      defineestadocaixa(textocaixanaoverificado());
      try {
        auto* caixa = janelas::instancia<JanelaCaixa>();
        if (caixa) defineestadocaixa(caixa->exibefluxo() ? textocaixafechado() : textocaixaaberto());
      } catch (const ErroBanco& e) {
        avisaerrobanco(e);
      }
      janelas::fecha<JanelaCaixa>();
      picbotoes->show();
    }

    if (!carregapatio()) recargafalhou();

    const QString logo = funcoesregistro::letextopadrao(QStringLiteral("caminhologo"));
    if (funcoesgerais::arquivoexiste(logo)) {
      const QPixmap imagem(logo);
      if (!imagem.isNull()) fundologo->setPixmap(imagem);
    }

    if (opcao::modoaluguel.ligada()) modoaluguel();

    funcoesgerais::carregaportasseriais(this);

    if (funcoesgerais::retornacontrole() > 0) {
      status->show();
      tempodesligadispositivo->setInterval(funcoescontroladordispositivos::tempoligado());
    }

    posicionabotoes();
  });
}

bool Frmprincipal::carregapatio() {
  relepatio_->stop();
  try {
    funcoesentrada::carregalistatemporeal(listatemporeal);
    return true;
  } catch (const ErroBanco& e) {
    if (e.tipo() == ErroBanco::Tipo::Ocupada) relepatio_->start();
    avisaerrobanco(e);
  }
  return false;
}

void Frmprincipal::relepatio() {
  if (!pastadados::legivelagora(funcoesgerais::retornacaminhopadrao() + QStringLiteral("cadastros.mdb"))) return;
  relepatio_->stop();
  // Taken again in between: told once, and looked for again.
  protegido([this] { carregapatio(); });
}

void Frmprincipal::posicionabotoes() {
  const bool entradaprimeiro = opcao::entradaprimeiro.ligada();
  cmdentrada->move(entradaprimeiro ? twips(120) : twips(4440), cmdentrada->y());
  cmdsaida->move(entradaprimeiro ? twips(4440) : twips(120), cmdsaida->y());
}

void Frmprincipal::modoaluguel() {
  item(QStringLiteral("mnucadastroestacionamento"))->setText(QStringLiteral("Quiosque"));
  item(QStringLiteral("mnufabricantes"))->setEnabled(false);
  item(QStringLiteral("mnucadmensalidades"))->setEnabled(false);
  item(QStringLiteral("mnutarifa"))->setText(QStringLiteral("Tarifação do Quiosque"));
  item(QStringLiteral("mnutemporeal"))->setText(QStringLiteral("Quiosque em Tempo Real"));
  lbltemporeal->setText(QStringLiteral("Quiosque em Tempo Real"));
  item(QStringLiteral("mnuentradaveiculos"))->setText(QStringLiteral("Locação de Carrinhos"));
  item(QStringLiteral("mnusaidaveiculos"))->setText(QStringLiteral("Devolução de Carrinhos"));
  cmdsaida->setText(QStringLiteral("DEVOLUÇÃO"));
  cmdsaida->setFont(fontegrande(28));
  cmdentrada->setText(QStringLiteral("LOCAÇÃO"));
  cmdentrada->setFont(fontegrande(28));
  cmdeditaceiculo->setText(QStringLiteral("Editar Carrinho"));
  cmdrealizasaida->setText(QStringLiteral("Efetuar Devolução"));
  QTreeWidgetItem* cabecalho = listatemporeal->headerItem();
  cabecalho->setText(1, QStringLiteral("Número"));
  cabecalho->setText(2, QStringLiteral("Tipo"));
  cabecalho->setText(3, QStringLiteral("Hora"));
  item(QStringLiteral("mnucadastroveiculos"))->setText(QStringLiteral("Carrinhos"));
  cmdmudacarro->show();
}

// ---------------------------------------------------------------------------
// Layout, clock, relay timer

bool Frmprincipal::eventFilter(QObject* alvo, QEvent* e) {
  if (alvo == areamdi->viewport()) {
    if (e->type() == QEvent::Resize) {
      redimensiona();
    } else if (e->type() == QEvent::ChildRemoved) {
      // When the last child window is gone the counter view comes back, so
      // that a window that forgot to show it never leaves the counter empty.
      QTimer::singleShot(0, this, [this]() {
        if (areamdi->subWindowList().isEmpty() && !picbotoes->isVisible()) picbotoes->show();
      });
    }
  } else if (alvo == listatemporeal) {
    QPushButton* novo = nullptr;
    if (e->type() == QEvent::FocusIn) novo = cmdrealizasaida;
    else if (e->type() == QEvent::FocusOut) novo = cmdentrada;
    if (novo) {
      if (botaopadrao_) botaopadrao_->setDefault(false);
      botaopadrao_ = novo;
      botaopadrao_->setDefault(true);
    }
  }
  return QMainWindow::eventFilter(alvo, e);
}

void Frmprincipal::redimensiona() {
  const QSize area = areamdi->viewport()->size();
  picbotoes->setGeometry(0, 0, area.width(), area.height());
  fundologo->setGeometry(picbotoes->rect());
  const int largura = area.width();
  const int altura = area.height();
  // The yard panel is centred on (height + 3500 twips) / 2 and the big
  // buttons on (height - 6000 twips) / 2: buttons above, list below.
  const int xf = largura / 2 - Frameprincipal->width() / 2;
  const int yf = (altura + twips(3500)) / 2 - Frameprincipal->height() / 2;
  Frameprincipal->move(qMax(0, xf), qMax(0, yf));
  const int x2 = largura / 2 - frameprincipal2->width() / 2;
  const int y2 = (altura - twips(6000)) / 2 - frameprincipal2->height() / 2;
  frameprincipal2->move(qMax(0, x2), qMax(0, y2));
  fundologo->lower();
}

void Frmprincipal::atualizarelogio() { painelrelogio->setText(datas::horaAgora()); }

void Frmprincipal::desligarele() {
  funcoescontroladordispositivos::desligadispositivo(this, false);
  tempodesligadispositivo->stop();
}

// ---------------------------------------------------------------------------
// Cash box

void Frmprincipal::defineestadocaixa(const QString& texto) { painelcaixa->setText(texto); }

bool Frmprincipal::verificaestadocaixaaberto() const {
  return painelcaixa->text().right(9) != QStringLiteral("FECHADO  ");
}

bool Frmprincipal::portacaixa() {
  if (verificaestadocaixaaberto() || painelcaixa->text() == textocaixanaoverificado()) return true;
  if (plataforma().pergunta(QStringLiteral("O Caixa Encontra-se FECHADO ! Para executar esta operação deve-se "
                                           "abri-lo. Deseja fazer agora?"),
                            Botoes::SimNao, Icone::Pergunta) == Resposta::Sim)
    abrecaixa();
  return false;
}

bool Frmprincipal::permite(int permissao) { return outrasjanelas::permite(permissao); }

void Frmprincipal::abrecaixa() {
  if (!permite(permissao::AbrirCaixa)) return;
  QWidget* janela = outrasjanelas::abre(janelas::nomede<JanelaCaixa>());
  auto* caixa = outrasjanelas::interface<JanelaCaixa>(janela);
  if (!caixa) return;
  if (!caixa->exibefluxo()) {
    defineestadocaixa(textocaixaaberto());
    plataforma().mensagem(QStringLiteral("O Caixa encontra-se ABERTO."), Icone::Informacao);
    outrasjanelas::exibecontrole(janela, QStringLiteral("frameferramentasfluxo"), true);
  } else {
    caixa->abrecaixa();
  }
}

void Frmprincipal::fecharcaixa() {
  if (!permite(permissao::FecharCaixa)) return;
  QWidget* janela = outrasjanelas::obtem(janelas::nomede<JanelaCaixa>());
  if (!janela) return;
  picbotoes->hide();
  janelas::mostra(janela);
  if (auto* caixa = qobject_cast<JanelaCaixa*>(janela)) caixa->fecharcaixa();
  else outrasjanelas::exibecontrole(janela, QStringLiteral("Framefecharcaixa"), true);
}

// ---------------------------------------------------------------------------
// The yard-list panel

QTreeWidgetItem* Frmprincipal::linhaselecionada() const {
  if (listatemporeal->topLevelItemCount() == 0) return nullptr;
  const QList<QTreeWidgetItem*> sel = listatemporeal->selectedItems();
  return sel.isEmpty() ? nullptr : sel.first();
}

std::optional<EntradaMostrada> Frmprincipal::entradaescolhida() const {
  const QTreeWidgetItem* linha = linhaselecionada();
  if (!linha) return std::nullopt;
  return funcoesentrada::entradadalinha(linha);
}

void Frmprincipal::realizasaida() {
  const std::optional<EntradaMostrada> linha = entradaescolhida();
  if (!linha) return;
  // The row's own entry, by its code and what the row shows: its plate typed
  // into the exit window's boxes could find another entry of that plate, and
  // its code alone the first of two entries an older folder keeps under it.
  abresaidadalinha(*linha);
}

void Frmprincipal::editaveiculo() {
  const std::optional<EntradaMostrada> linha = entradaescolhida();
  if (!linha) return;
  if (!janelas::registrada(janelas::nomede<JanelaVeiculos>())) {
    plataforma().mensagem(outrasjanelas::textoindisponivel(), Icone::Informacao);
    return;
  }
  // The plate the row's entry holds, not the list's text of it.
  const funcoesentrada::Mostrada lida = funcoesentrada::leentradamostrada(*linha);
  if (!lida.entrada) {
    funcoesentrada::naomostrada(*linha, lida.situacao);
    plataforma().mensagem(funcoesentrada::textonaomostrada(lida.situacao, *linha), Icone::Exclamacao);
    return;
  }
  const std::optional<funcoesentrada::Entrada>& entrada = lida.entrada;
  const QString guardada = placa::armazena(entrada->placa);
  const QString formatada = placa::mostra(guardada);
  const QString codigo = consultaspatio::codigoveiculo(guardada);
  if (!codigo.isEmpty() && consultaspatio::veiculoexiste(codigo)) {
    QWidget* veiculos = outrasjanelas::abre(janelas::nomede<JanelaVeiculos>());
    if (auto* cadastro = qobject_cast<JanelaCadastro*>(veiculos)) cadastro->carregaregistrocodigo(codigo);
    return;
  }
  // The vehicle window's boxes refuse it too; said before the question, so
  // that the operator is not asked to register what cannot be written.
  if (!placa::cabenascaixas(guardada)) {
    plataforma().mensagem(placa::naocabe(entrada->placa), Icone::Informacao);
    return;
  }
  if (plataforma().pergunta(QStringLiteral("O Veículo Placa: ") + formatada +
                                QStringLiteral(" ainda não foi cadastrado, deseja cadastra-lo agora?"),
                            Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
    return;
  QWidget* veiculos = outrasjanelas::abre(janelas::nomede<JanelaVeiculos>());
  if (auto* v = qobject_cast<JanelaVeiculos*>(veiculos)) v->escreveplaca(guardada);
}

void Frmprincipal::mudacarro() {
  const std::optional<EntradaMostrada> linha = entradaescolhida();
  if (!linha) return;
  if (plataforma().pergunta(
          QStringLiteral("Deseja Alterar o Cliente do Veículo: ") + linha->placa + QStringLiteral(" ?"), Botoes::SimNao,
          Icone::Pergunta) != Resposta::Sim)
    return;
  // The search window's hand-back changes the vehicle of this entry.
  buscatrocadeveiculo(*linha);
}

namespace {

// The vehicle chosen for the open entry the row showed: the row chosen in
// the search, never another vehicle of its code. False when the change was
// refused and the search window stays open.
bool trocaveiculo(const EntradaMostrada& linha, const consultaslocaliza::Escolhida& escolhida) {
  Frmlocaliza* f = frmlocaliza();
  ConsultasVeiculos& veiculos = consultas::veiculos();
  ConsultasPatio& patio = consultas::patio();
  if (!veiculos.disponivel() || !patio.disponivel()) {
    plataforma().mensagem(textoindisponivel(), Icone::Informacao);
    return true;
  }
  const QString placa = veiculos.placaescolhida(escolhida);
  if (placa.isEmpty()) {
    // The vehicle went away or changed since it was listed: an entry never
    // loses its plate, nor takes a car the search did not show.
    plataforma().mensagem(QStringLiteral("Veículo não encontrado!\nSelecione outro veículo."), Icone::Informacao);
    Frmprincipal::buscatrocadeveiculo(linha);
    return false;
  }
  // The entry takes the plate whole or not at all: its exit by the boxes
  // would never find a longer one, and cut it would be another car's.
  if (!placa::cabenascaixas(placa::armazena(placa))) {
    plataforma().mensagem(placa::naocabe(placa), Icone::Informacao);
    Frmprincipal::buscatrocadeveiculo(linha);
    return false;
  }
  if (patio.verificaplacanopatio(placa)) {
    plataforma().mensagem(QStringLiteral("O veículo placa ") + placa +
                              QStringLiteral(" já possui entrada registrada!") + QLatin1Char('\n') +
                              QStringLiteral("Selecione um veículo não utilizado!"),
                          Icone::Informacao);
    Frmprincipal::buscatrocadeveiculo(linha);
    return false;
  }
  const QString recusa = patio.alteraplacadalinha(linha, placa);
  if (recusa.isEmpty()) plataforma().mensagem(QStringLiteral("Cliente Alterado com Sucesso!"), Icone::Informacao);
  else plataforma().mensagem(recusa, Icone::Exclamacao);
  f->lblcodigorecibo->setText(QStringLiteral("000"));
  patio.carregalistatemporeal();
  return true;
}

// The received payments of the subscriber of the chosen contract (of twin
// contracts under its code, the one chosen), in the subscriber window; kind
// 52 with the reversal button. False, with the operator told, when that
// contract is no longer stored as the list showed it.
bool mensalidadesrecebidas(const consultaslocaliza::Escolhida& escolhida, int tipo) {
  QWidget* w = janelas::janela<JanelaMensalidades>();
  if (!w) return true;
  const QString cliente = consultas::mensalistas().clientedaescolhida(escolhida);
  if (cliente.isEmpty()) {
    plataforma().mensagem(consultaslocaliza::textonaoguardada(), Icone::Exclamacao);
    return false;
  }
  janelas::mostra(w);
  if (auto* m = qobject_cast<JanelaMensalidades*>(w)) m->mensalidadesrecebidasdocliente(cliente);
  outrasjanelas::exibecontrole(w, QStringLiteral("cmdsair"), true);
  outrasjanelas::exibecontrole(w, QStringLiteral("cmdvoltaestorno"), false);
  outrasjanelas::exibecontrole(w, QStringLiteral("cmdestornamensalidade"), tipo == 52);
  outrasjanelas::exibecontrole(w, QStringLiteral("Barraferramentas"), false);
  return true;
}

}  // namespace

void Frmprincipal::buscatrocadeveiculo(const EntradaMostrada& linha) {
  funcoeslocaliza::abrelocaliza(
      QStringLiteral("frmprincipal"), 1,
      {QStringLiteral("cmdmudacarro"),
       [linha](const consultaslocaliza::Escolhida& escolhida) { return trocaveiculo(linha, escolhida); }});
  frmlocaliza()->lblcodigorecibo->setText(linha.codigo);
}

void Frmprincipal::buscamensalidadesrecebidas(int tipo) {
  funcoeslocaliza::abrelocaliza(
      QStringLiteral("frmprincipal"), tipo,
      {tipo == 52 ? QStringLiteral("mnuestornamensalide") : QStringLiteral("mnumensalidaderecebidas"),
       [tipo](const consultaslocaliza::Escolhida& escolhida) { return mensalidadesrecebidas(escolhida, tipo); }});
}

// ---------------------------------------------------------------------------
// Closing and change of operator

void Frmprincipal::trocaoperador() {
  QWidget* senha = outrasjanelas::obtem(janelas::nomede<JanelaSenha>());
  if (!senha) return;
  trocandooperador = true;
  sessao().sai();
  // The sign-in stands on its own, not inside the window that is closing;
  // it is shown before this window goes so that the program never finds
  // itself without a window.
  janelas::defineareamdi(nullptr);
  janelas::mostra(senha);
  janelas::centraliza(senha);
  close();
}

void Frmprincipal::closeEvent(QCloseEvent* e) {
  // The windows inside close first, as themselves, so that what they do on
  // closing (stopping a reader, showing the bar) is not skipped by a
  // destruction with their parent.
  areamdi->closeAllSubWindows();
  // A gate pulse still running is ended now: the relay must not stay on
  // after the window (and its switch-off timer) is gone.
  if (tempodesligadispositivo->isActive()) desligarele();
  e->accept();
  if (!trocandooperador) {
    // Gone from the screen before the rest of the program closes.
    hide();
    encerramento::encerra(0);
  }
}

Frmprincipal* frmprincipal() { return janelas::instancia<Frmprincipal>(QStringLiteral("frmprincipal")); }
Frmprincipal* frmprincipalaberto() { return janelas::existente<Frmprincipal>(QStringLiteral("frmprincipal")); }
