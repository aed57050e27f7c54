/*
 * Builds the report sheet: a toolbar of commands above a read-only, fixed-width text box inside a
 * group box that stays centred as the window is resized. Text comes into the box through
 * carregaarquivo or abrir. It goes out through salvar and enviar, as text with a trailing CRLF, or
 * through imprimir. imprimir prints either formatted with the class's twip margins (PrintRTF) or
 * as plain Courier New text, chosen by opcao::recibocommargem. The print command prints at once,
 * or, when the registry option asks for the printer dialog, shows that dialog and prints two
 * seconds later through tempoimprime.
 */
#include "core/frmfolhaderelatorio.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPrinter>
#include <QResizeEvent>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <cmath>

#include "core/codec.h"
#include "core/funcoesmail.h"
#include "core/gerais.h"
#include "core/impressao.h"
#include "core/impressora.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "core/rtf.h"

namespace {

// The widest text report (the period reports' rules and columns).
constexpr int kColunasRelatorio = 100;

// Layout sizes are written in twips and turned into pixels at a fixed 15 twips per pixel; for
// example 7335 twips give 489 pixels and 960 twips give 64.
constexpr int kTwipsPorPixel = 15;
const QString kFiltro = QStringLiteral("Todos os arquivos (*)");
const QString kSemImpressora = QStringLiteral("Impressora Padrão não localizada ou não instalada!");

// Rounds down, so 7340 twips also give 489 pixels; negative twips round towards minus infinity, so
// -20 gives -2.
int pixels(int twips) { return int(std::floor(twips / double(kTwipsPorPixel))); }

// True when caminho names a file directly inside pasta with a name that
// needs no cleaning, so that a dialog answer cannot reach another folder.
bool dentrodapasta(const QString& caminho, const QString& pasta) {
  const QFileInfo info(caminho);
  // A name is refused, not cleaned, when nomeseguro would change it, and an empty name (a bare
  // folder path) is refused too.
  if (funcoesgerais::nomeseguro(info.fileName()) != info.fileName() || info.fileName().isEmpty()) return false;
  // canonicalPath resolves links and ".." and is empty for a folder that does not exist, so the
  // empty check keeps two missing folders from comparing equal.
  const QString dir = QDir(info.absolutePath()).canonicalPath();
  return !dir.isEmpty() && dir == QDir(pasta).canonicalPath();
}

}  // namespace

Frmfolhaderelatorio::Frmfolhaderelatorio() {
  setObjectName(QStringLiteral("frmfolhaderelatorio"));
  setWindowTitle(QStringLiteral("Relatórios Parvela"));

  barrarelatorio = new QToolBar(this);
  barrarelatorio->setObjectName(QStringLiteral("barrarelatorio"));
  barrarelatorio->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  barrarelatorio->setMovable(false);
  // Each command is an action with a standard style icon, named barrarelatorio_n; botao(n) finds
  // it by position, so the order of these calls must keep matching the numbers 1 to 9.
  const auto comando = [this](int n, const QString& legenda, QStyle::StandardPixmap icone, void (Frmfolhaderelatorio::*acao)()) {
    QAction* a = barrarelatorio->addAction(style()->standardIcon(icone), legenda);
    a->setObjectName(QStringLiteral("barrarelatorio_%1").arg(n));
    connect(a, &QAction::triggered, this, acao);
  };
  // Separators are actions of the bar as well, so they take their own numbers in the sequence.
  const auto separador = [this](int n) { barrarelatorio->addSeparator()->setObjectName(QStringLiteral("barrarelatorio_%1").arg(n)); };
  comando(1, QStringLiteral("Abrir"), QStyle::SP_DialogOpenButton, &Frmfolhaderelatorio::abrir);
  separador(2);
  comando(3, QStringLiteral("Salvar"), QStyle::SP_DialogSaveButton, &Frmfolhaderelatorio::salvar);
  comando(4, QStringLiteral("Editar"), QStyle::SP_FileDialogDetailedView, &Frmfolhaderelatorio::editar);
  separador(5);
  comando(6, QStringLiteral("Imprimir"), QStyle::SP_FileIcon, &Frmfolhaderelatorio::imprimircomando);
  comando(7, QStringLiteral("Enviar "), QStyle::SP_ArrowForward, &Frmfolhaderelatorio::enviar);
  separador(8);
  comando(9, QStringLiteral("Sair"), QStyle::SP_DialogCloseButton, &Frmfolhaderelatorio::sair);

  Frameprincipal = new QGroupBox(this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));

  txtrelatorio = new QTextEdit(Frameprincipal);
  txtrelatorio->setObjectName(QStringLiteral("txtrelatorio"));
  txtrelatorio->setReadOnly(true);
  // Text reports line up their columns with blanks: a fixed-width face.
  QFont fonte(QStringLiteral("Courier New"), 10);
  fonte.setStyleHint(QFont::TypeWriter);
  txtrelatorio->setFont(fonte);
  // The sheet is wide enough for the 100 columns of the widest report, so
  // its rules and columns never wrap on screen as they do not on paper.
  const int colunas = QFontMetrics(txtrelatorio->font()).horizontalAdvance(QString(kColunasRelatorio, QLatin1Char('M')));
  // The document margin and frame on both sides, a vertical scroll bar and 4 pixels of slack, so
  // the 100 columns fit beside the scroll bar.
  const int folga = 2 * int(txtrelatorio->document()->documentMargin()) + 2 * txtrelatorio->frameWidth() +
                    txtrelatorio->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
  // At least 760 pixels wide; the 16 pixels are the text box's 8-pixel inset on each side.
  Frameprincipal->resize(qMax(760, colunas + folga + 16), pixels(7335));
  // The box starts 64 pixels (960 twips) down the frame and keeps 8 pixels from the frame's left,
  // right and bottom edges.
  txtrelatorio->setGeometry(8, pixels(960), Frameprincipal->width() - 16,
                            Frameprincipal->height() - pixels(960) - 8);

  tempoimprime = new QTimer(this);
  tempoimprime->setObjectName(QStringLiteral("tempoimprime"));
  // Only imprimircomando starts the timer, after the dialog was accepted; the slot stops it before
  // printing, so each start prints once.
  tempoimprime->setInterval(2000);
  connect(tempoimprime, &QTimer::timeout, this, &Frmfolhaderelatorio::tempoimprime_Timer);

  // The frame is created after the bar and would be drawn over it when centring moves it up;
  // raising keeps the bar visible.
  barrarelatorio->raise();
  resize(800, 620);
}

// One-based; an n outside 1 to the number of actions gives nullptr.
QAction* Frmfolhaderelatorio::botao(int n) const {
  const QList<QAction*> a = barrarelatorio->actions();
  return n >= 1 && n <= a.size() ? a.at(n - 1) : nullptr;
}

QString Frmfolhaderelatorio::pastarelatorios() {
  const QString pasta = funcoesgerais::retornacaminhopadrao() + QStringLiteral("relatorios/");
  // The folder is created on each call so that it exists before the dialogs open; a failed mkpath
  // is not reported here.
  QDir().mkpath(pasta);
  return pasta;
}

QSize Frmfolhaderelatorio::sizeHint() const {
  // The sheet is centred in the height less 500 twips: they are room below the bar.
  const int barra = barrarelatorio->sizeHint().height();
  const int largura = qMax(Frameprincipal->width() + 24, barrarelatorio->sizeHint().width());
  // For example, a bar 30 pixels high and a frame 489 high give 489 + 2 × (30 + 33 + 1) + 8 = 625;
  // 500 / 15 is integer division and gives 33.
  return QSize(largura, Frameprincipal->height() + 2 * (barra + 500 / kTwipsPorPixel + 1) + 8);
}

void Frmfolhaderelatorio::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  // The window has no layout: the bar is placed by hand, across the full width at the top.
  barrarelatorio->setGeometry(0, 0, width(), barrarelatorio->sizeHint().height());
  // The window's size in twips, with 500 twips taken off its height.
  centralizaframe(width() * kTwipsPorPixel, height() * kTwipsPorPixel - 500);
}

void Frmfolhaderelatorio::centralizaframe(int largura, int altura) {
  const int w = Frameprincipal->width() * kTwipsPorPixel;
  const int h = Frameprincipal->height() * kTwipsPorPixel;
  // For an 800 × 620 window and a 760 × 489 frame: esquerda = floor(6000 − 5700) = 300 twips = 20
  // pixels; topo = floor(4400 − 3667.5) = 732 twips = 48 pixels. A window smaller than the frame
  // gives negative offsets.
  const double esquerda = std::floor(largura / 2.0 - w / 2.0);
  const double topo = std::floor(altura / 2.0 - h / 2.0);
  Frameprincipal->move(pixels(int(esquerda)), pixels(int(topo)));
}

bool Frmfolhaderelatorio::carregaarquivo(const QString& caminho) {
  return rtf::carregaarquivo(caminho, txtrelatorio->document());
}

bool Frmfolhaderelatorio::imprimir() {
  // Without a current printer the operator is told and nothing is printed.
  QPrinter* p = impressora().atual();
  if (!p) {
    plataforma().mensagem(kSemImpressora, Icone::Informacao);
    return false;
  }
  bool impresso = false;
  if (opcao::recibocommargem.ligada()) {
    impresso = PrintRTF(txtrelatorio, MARGEM_ESQUERDA, MARGEM_SUPERIOR, MARGEM_DIREITA, MARGEM_INFERIOR, p);
  } else {
    // The sheet shows what the paper gets: the face changes, sizes stay.
    QTextCursor tudo(txtrelatorio->document());
    tudo.select(QTextCursor::Document);
    QTextCharFormat face;
    face.setFontFamilies(QStringList{QStringLiteral("Courier New")});
    tudo.mergeCharFormat(face);
    QFont fonte(QStringLiteral("Courier New"), 10);
    fonte.setStyleHint(QFont::TypeWriter);
    QStringList paginas;
    impresso = impressao::imprimetexto(p, txtrelatorio->toPlainText(), fonte, &paginas);
    // The printed pages are passed to impressora only after a successful print.
    if (impresso) impressora().impresso(paginas);
  }
  // A failure of either branch shows the same message as a missing printer.
  if (!impresso) plataforma().mensagem(kSemImpressora, Icone::Informacao);
  return impresso;
}

bool Frmfolhaderelatorio::PrintRTF(QTextEdit* rtf, int margemesquerda, int margemsuperior,
                                   int margemdireita, int margeminferior, QPrinter* imp) {
  // A null box, or no printer at all, gives false without a message; messages are left to the
  // caller.
  if (!rtf) return false;
  QPrinter* p = imp ? imp : impressora().atual();
  if (!p) return false;
  QStringList paginas;
  if (!impressao::imprimedocumento(p, *rtf->document(), margemesquerda, margemsuperior, margemdireita,
                                   margeminferior, &paginas))
    return false;
  impressora().impresso(paginas);
  return true;
}

// Only a file directly in the reports folder is read; any other choice is refused with a message.
void Frmfolhaderelatorio::abrir() {
  const QString pasta = pastarelatorios();
  const QString escolhido = plataforma().arquivoAbrir(QStringLiteral("Salvar Relatórios"), pasta, kFiltro);
  if (escolhido.isEmpty()) return;
  if (!dentrodapasta(escolhido, pasta)) {
    plataforma().mensagem(QStringLiteral("Os relatórios são abertos e gravados somente na pasta ") + pasta,
                          Icone::Exclamacao);
    return;
  }
  bool ok = false;
  const QStringList linhas = codec::leLinhas(escolhido, &ok);
  if (!ok) {
    plataforma().mensagem(QStringLiteral("Não foi possível ler o arquivo ") + escolhido, Icone::Critico);
    return;
  }
  // Each line comes after a line end, so the text begins with an empty line.
  QString texto;
  for (const QString& linha : linhas) texto += QLatin1Char('\n') + linha;
  txtrelatorio->clear();
  txtrelatorio->setPlainText(texto);
}

void Frmfolhaderelatorio::salvar() {
  const QString pasta = pastarelatorios();
  // The proposed name has no extension; on 7 March, for example, it is "relat0703" in the reports
  // folder.
  const QString proposta = pasta + QStringLiteral("relat") + plataforma().agora().date().toString(QStringLiteral("ddMM"));
  const QString escolhido = plataforma().arquivoSalvar(QStringLiteral("Salvando em arquivo texto"), proposta, kFiltro);
  if (escolhido.isEmpty()) return;
  if (!dentrodapasta(escolhido, pasta)) {
    plataforma().mensagem(QStringLiteral("Os relatórios são abertos e gravados somente na pasta ") + pasta,
                          Icone::Exclamacao);
    return;
  }
  // The sheet's text is written with a CRLF added at its end.
  if (!codec::gravaArquivo(escolhido, txtrelatorio->toPlainText() + QStringLiteral("\r\n"))) {
    plataforma().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + escolhido, Icone::Critico);
    return;
  }
  plataforma().mensagem(QStringLiteral("Arquivo Gravado com Sucesso!"), Icone::Informacao);
}

// Nothing in this file makes the box read-only again.
void Frmfolhaderelatorio::editar() { txtrelatorio->setReadOnly(false); }

void Frmfolhaderelatorio::imprimircomando() {
  // The maker's option "print with the printer dialog", in its own key.
  const QString dialogodeimpressao = QStringLiteral("31");
  const bool comdialogo = funcoesregistro::paraBooleano(
      funcoesregistro::levalorregistro(QStringLiteral("Software\\Tolvane\\opcoes"), dialogodeimpressao));
  if (!comdialogo) {
    imprimir();
    return;
  }
  // The dialog path checks for an installed printer before it shows the dialog.
  if (!impressora().instalada()) {
    plataforma().mensagem(kSemImpressora, Icone::Informacao);
    return;
  }
  // A cancelled dialog prints nothing.
  if (!impressora().dialogo(this)) return;
  // Printing is left to tempoimprime rather than done here.
  tempoimprime->start();
}

void Frmfolhaderelatorio::tempoimprime_Timer() {
  tempoimprime->stop();
  imprimir();
}

void Frmfolhaderelatorio::enviar() {
  // QTemporaryDir deletes the folder and the attachment when enviar returns, which is after
  // enviaemail has returned.
  QTemporaryDir pasta;
  const QString arquivo = pasta.filePath(nomeanexoemail());
  // If the folder could not be made or the file not written, the operator is told and no address
  // is asked for.
  if (!pasta.isValid() || !codec::gravaArquivo(arquivo, txtrelatorio->toPlainText() + QStringLiteral("\r\n"))) {
    plataforma().mensagem(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo, Icone::Critico);
    return;
  }
  const QString destinatario = plataforma().entrada(QStringLiteral("Digite o e-mail do destinatário :"),
                                                    QStringLiteral("Parvela"));
  // An empty answer, from a cancel or a blank entry, ends without sending.
  if (destinatario.isEmpty()) return;
  const std::optional<int> resultado =
      funcoesmail::enviaemail(QStringLiteral("Parvela - Envio de Relatório"), destinatario, QString(), QString(),
                              arquivo, QStringLiteral("Segue em anexo Arquivo com marcações do Parvela"));
  // A mail that did not go is told: the operator would otherwise believe it was sent.
  if (resultado && *resultado != funcoesmail::EMAIL_ENVIADO)
    plataforma().mensagem(funcoesmail::textoerro(*resultado), Icone::Exclamacao);
}

void Frmfolhaderelatorio::sair() { janelas::fecha(QStringLiteral("frmfolhaderelatorio")); }

Frmfolhaderelatorio* frmfolhaderelatorioaberta() {
  return janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
}

Frmfolhaderelatorio* frmfolhaderelatorio() {
  return janelas::instancia<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
}
