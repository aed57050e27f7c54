/*
 * Checks shown windows for layout faults and reports them as test failures. problemas builds a
 * Verificacao, checks the window's size and its place on the screen and in an MDI work area, then
 * walks the visible widget tree: text must fit labels, buttons, tabs and group titles; children
 * must lie inside their parent, siblings must not overlap, leaves must not be squeezed; and a
 * window with no visible content is blank. confere turns the list into a QTest failure and may
 * save a screenshot. retrata and parado compare window size and button places around an action,
 * and percorre, percorreopcoes, muda and percorrecadastro drive tabs, options and toolbar steps,
 * checking after each one.
 */
#include "tests/support/verificajanela.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>

#include "core/funcoescadastro.h"

namespace verificajanela {

namespace {

// PARVELA_TELA must look like "1920x1080" once trimmed; anything else, empty included, gives
// 1366x768.
QString telaPedida() {
  const QString t = qEnvironmentVariable("PARVELA_TELA").trimmed();
  static const QRegularExpression formato(QStringLiteral("^\\d+x\\d+$"));
  return formato.match(t).hasMatch() ? t : QStringLiteral("1366x768");
}

// A widget name for the messages: its objectName, or its class and caption.
QString textode(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return QString();
}

// Names starting "qt_" belong to Qt's own widgets and are treated as unnamed. Example: an unnamed
// button captioned "Salvar" inside "frmx" reads QPushButton "Salvar" in frmx. Captions are cut to
// 40 characters.
QString nome(const QWidget* w) {
  QString n = w->objectName();
  if (n.isEmpty() || n.startsWith(QLatin1String("qt_"))) {
    n = QString::fromLatin1(w->metaObject()->className());
    const QString t = textode(w);
    if (!t.isEmpty()) n += QStringLiteral(" \"") + t.left(40) + QLatin1Char('"');
    if (const QWidget* p = w->parentWidget(); p && !p->objectName().isEmpty())
      n += QStringLiteral(" in ") + p->objectName();
  } else {
    const QString t = textode(w);
    if (!t.isEmpty()) n += QStringLiteral(" \"") + t.left(40) + QLatin1Char('"');
  }
  return n;
}

// Widgets looked at as a whole: nothing inside them is walked.
bool folha(const QWidget* w) {
  // The MDI area is a scroll area, but it must be walked so that its windows are reached.
  if (qobject_cast<const QMdiArea*>(w)) return false;
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) ||
         qobject_cast<const QProgressBar*>(w) || qobject_cast<const QAbstractSlider*>(w);
}

// Containers that count as a frame: what a window shows its content in.
bool moldura(const QWidget* w) {
  // Leaves are ruled out first: a QLabel is a QFrame, and so are scroll areas, so only containers
  // count.
  if (folha(w)) return false;
  return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QTabWidget*>(w) ||
         qobject_cast<const QStackedWidget*>(w) || qobject_cast<const QFrame*>(w);
}

// Bars around the content: they show, but they are not content.
bool barra(const QWidget* w) {
  return qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w);
}

// The part of w that its ancestors up to its top-level window leave seen,
// in the coordinates of that window.
QRect visivel(const QWidget* w) {
  // Starts from w's own rectangle and intersects each ancestor's up to the top-level window; an
  // empty result means w is clipped away entirely.
  QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    r &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
    if (p->isWindow()) break;
  }
  return r;
}

QRect precisa(const QFont& fonte, const QString& texto, int flags) {
  // The huge rectangle keeps the measurement from wrapping; TextShowMnemonic stops an "&" marker
  // from counting as width.
  return QFontMetrics(fonte).boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft | Qt::AlignTop | flags, texto);
}

// temgrupos, conteudoemmoldura and conteudo are filled during the walk and read only by the blank
// check at the end of problemas.
struct Verificacao {
  QWidget* janela;
  QString prefixo;
  QStringList falhas;
  bool temgrupos = false;
  bool conteudoemmoldura = false;
  bool conteudo = false;

  // The prefix is built in problemas, e.g. "frmx [Novo] at 1366x768: ".
  void falha(const QWidget* w, const QString& texto) { falhas << prefixo + nome(w) + QStringLiteral(": ") + texto; }

  void textolabel(QLabel* l) {
    // Empty labels and picture labels have no text to cut.
    if (l->text().isEmpty() || !l->pixmap().isNull()) return;
    const int m = l->margin();
    const QRect r = l->contentsRect().adjusted(m, m, -m, -m);
    if (l->wordWrap()) {
      // A wrapping label needs the height its width gives; 1 px of rounding is allowed.
      const int h = l->heightForWidth(l->width());
      if (h > l->height() + 1)
        falha(l, QStringLiteral("text cut: the wrapped text needs %1 px of height, it has %2").arg(h).arg(l->height()));
      return;
    }
    QSize pede;
    // AutoText is measured as rich text when Qt would render it so, so that markup tags do not
    // count as width.
    const bool rico = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rico) {
      QTextDocument doc;
      doc.setDefaultFont(l->font());
      doc.setDocumentMargin(0);
      doc.setHtml(l->text());
      pede = QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    } else {
      pede = precisa(l->font(), l->text(), l->buddy() ? Qt::TextShowMnemonic : 0).size();
    }
    // Width must fit exactly, and height has 2 px of tolerance.
    if (pede.width() > r.width() || pede.height() > r.height() + 2)
      falha(l, QStringLiteral("text cut: needs %1x%2 px, has %3x%4")
                   .arg(pede.width()).arg(pede.height()).arg(r.width()).arg(r.height()));
  }

  void textobotao(QAbstractButton* b) {
    if (b->text().isEmpty()) return;
    const QRect texto = precisa(b->font(), b->text(), Qt::TextShowMnemonic);
    int largura = texto.width();
    // An icon beside the text adds its width plus 4 px of spacing.
    if (!b->icon().isNull()) largura += b->iconSize().width() + 4;
    QRect r = b->rect();
    if (auto* t = qobject_cast<QToolButton*>(b)) {
      // Icon-only buttons show no text; with text under the icon the two are stacked, so only the
      // text's width counts.
      if (t->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
      if (t->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) largura = texto.width();
      r.adjust(1, 1, -1, -1);
    } else {
      // Other buttons are measured against the style's contents area, which leaves out the frame
      // and the check or radio indicator.
      QStyleOptionButton opt;
      opt.initFrom(b);
      opt.text = b->text();
      opt.icon = b->icon();
      opt.iconSize = b->iconSize();
      QStyle::SubElement parte = QStyle::SE_PushButtonContents;
      if (qobject_cast<QCheckBox*>(b)) parte = QStyle::SE_CheckBoxContents;
      else if (qobject_cast<QRadioButton*>(b)) parte = QStyle::SE_RadioButtonContents;
      r = b->style()->subElementRect(parte, &opt, b);
    }
    if (largura > r.width() || texto.height() > r.height() + 2)
      falha(b, QStringLiteral("text cut: needs %1x%2 px, has %3x%4")
                   .arg(largura).arg(texto.height()).arg(r.width()).arg(r.height()));
  }

  void titulogrupo(QGroupBox* g) {
    if (g->title().isEmpty()) return;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    // The style places the title; it is cut when that place starts left of the box or ends at or
    // past its right edge.
    const QRect titulo = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    if (titulo.left() < 0 || titulo.right() >= g->width())
      falha(g, QStringLiteral("title cut: needs %1 px, the frame is %2 wide").arg(titulo.width()).arg(g->width()));
  }

  void abas(QTabBar* t) {
    // A shown bar with no tabs is a fault in itself.
    if (t->count() == 0) {
      falha(t, QStringLiteral("tab bar shown without tabs"));
      return;
    }
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabVisible(i)) continue;
      const QRect r = t->tabRect(i);
      const QString aba = QStringLiteral("tab \"") + t->tabText(i) + QStringLiteral("\" ");
      // A tab outside the bar means overflow; otherwise its width must hold the text plus the
      // style's horizontal tab padding.
      if (!t->rect().contains(r))
        falha(t, aba + QStringLiteral("lies outside its bar (the tabs need scroll arrows)"));
      else if (const int pede = precisa(t->font(), t->tabText(i), Qt::TextShowMnemonic).width() +
                                t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
               r.width() < pede)
        falha(t, aba + QStringLiteral("cut: needs %1 px, has %2").arg(pede).arg(r.width()));
    }
  }

  void barraferramentas(QToolBar* b) {
    // Qt names a toolbar's overflow button this way and shows it only when actions do not fit.
    for (QToolButton* extensao : b->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      if (extensao->isVisible()) falha(b, QStringLiteral("buttons do not fit: the bar shows its overflow arrow"));
  }

  // Looks at one visible widget, then at its visible children.
  void examina(QWidget* w, bool embarra, bool emmoldura) {
    // A widget that fits its caption itself (wrapping it, making it smaller) says so.
    if (w->property("textoajustado").toBool()) {
    } else if (auto* l = qobject_cast<QLabel*>(w)) textolabel(l);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) textobotao(b);
    else if (auto* t = qobject_cast<QTabBar*>(w)) abas(t);
    else if (auto* tb = qobject_cast<QToolBar*>(w)) barraferramentas(tb);
    // Kept apart from the chain above, so a group box title is checked even when the box carries
    // "textoajustado".
    if (auto* g = qobject_cast<QGroupBox*>(w)) titulogrupo(g);

    // Both flags pass down: a widget inside a bar or a frame counts as such at any depth.
    embarra = embarra || barra(w);
    emmoldura = emmoldura || moldura(w);
    if (folha(w)) {
      const QSize minimo = w->minimumSizeHint();
      // Scroll areas and widgets marked "textoajustado" or "fundo" may be smaller than their
      // minimum hint.
      if (!qobject_cast<QAbstractScrollArea*>(w) && !w->property("textoajustado").toBool() &&
          !w->property("fundo").toBool() && minimo.isValid() &&
          (w->height() < minimo.height() || w->width() < minimo.width()))
        falha(w, QStringLiteral("squeezed to %1x%2, it needs at least %3x%4")
                     .arg(w->width()).arg(w->height()).arg(minimo.width()).arg(minimo.height()));
      // A leaf counts as content only outside bars and only if some of it is left visible.
      if (!embarra && !visivel(w).isEmpty()) {
        conteudo = true;
        if (emmoldura) conteudoemmoldura = true;
      }
      return;
    }

    QList<QWidget*> filhos;
    for (QObject* o : w->children()) {
      auto* c = qobject_cast<QWidget*>(o);
      // Separate windows, hidden widgets and MDI windows are skipped; MDI windows are checked by
      // lugar instead.
      if (!c || c->isWindow() || !c->isVisible() || qobject_cast<QMdiSubWindow*>(c)) continue;
      // A zero-sized child is reported only when it is a leaf not named by Qt, and it is never
      // walked.
      if (c->width() <= 0 || c->height() <= 0) {
        if (folha(c) && !c->objectName().startsWith(QLatin1String("qt_")))
          falha(c, QStringLiteral("shown with no room: %1x%2").arg(c->width()).arg(c->height()));
        continue;
      }
      filhos << c;
    }
    // Inside a scrolled area the content may lie beyond what is seen.
    const bool rola = qobject_cast<QAbstractScrollArea*>(w->parentWidget()) && !qobject_cast<QMdiArea*>(w->parentWidget());
    for (QWidget* c : filhos) {
      // Qt's internal children are exempt from the containment check.
      if (!rola && !w->rect().contains(c->geometry()) && !c->objectName().startsWith(QLatin1String("qt_")))
        falha(c, QStringLiteral("cut by %1: %2,%3 %4x%5 does not fit in %6x%7")
                     .arg(nome(w)).arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height())
                     .arg(w->width()).arg(w->height()));
    }
    // Each pair is compared once and reported on the earlier child; a "fundo" widget may lie under
    // others.
    for (int i = 0; i < filhos.size(); ++i) {
      QWidget* a = filhos.at(i);
      if (a->property("fundo").toBool()) continue;
      for (int j = i + 1; j < filhos.size(); ++j) {
        QWidget* b = filhos.at(j);
        if (b->property("fundo").toBool()) continue;
        if (a->geometry().intersects(b->geometry()))
          falha(a, QStringLiteral("overlaps %1").arg(nome(b)));
      }
    }
    // Recursion comes after this level's checks, so a parent's faults are listed before its
    // children's.
    for (QWidget* c : filhos) {
      if (qobject_cast<QGroupBox*>(c)) temgrupos = true;
      examina(c, embarra, emmoldura);
    }
  }

  void lugar() {
    QWidget* topo = janela->window();
    // Applies only when janela is the content of an MDI window; its frame must stay within the
    // area's viewport.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
      QMdiArea* area = sub->mdiArea();
      const QRect dentro = area ? area->viewport()->rect() : QRect();
      if (area && !dentro.contains(sub->geometry()))
        falha(janela, QStringLiteral("window %1,%2 %3x%4 goes beyond the work area %5x%6")
                          .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())
                          .arg(dentro.width()).arg(dentro.height()));
      // The window a person works in is not hidden behind another one.
      if (area) {
        const QList<QMdiSubWindow*> pilha = area->subWindowList(QMdiArea::StackingOrder);
        // In stacking order later entries lie above; if sub is not in the list, indexOf gives -1,
        // i starts at 0 and the loop does not run.
        for (int i = pilha.indexOf(sub) + 1; i > 0 && i < pilha.size(); ++i) {
          QMdiSubWindow* acima = pilha.at(i);
          if (acima->isVisible() && !acima->isMinimized() && acima->geometry().intersects(sub->geometry()))
            falha(janela, QStringLiteral("covered by the window %1 lying over it")
                              .arg(acima->widget() ? acima->widget()->objectName() : acima->objectName()));
        }
      }
    }
    // Every top-level window, frame included, must fit the screen's available area.
    QScreen* s = topo->screen();
    if (!s) return;
    const QRect tela = s->availableGeometry();
    const QRect fora = topo->frameGeometry();
    if (!tela.contains(fora))
      falha(topo, QStringLiteral("window %1,%2 %3x%4 goes beyond the screen %5x%6")
                      .arg(fora.x()).arg(fora.y()).arg(fora.width()).arg(fora.height())
                      .arg(tela.width()).arg(tela.height()));
  }

  void tamanho() {
    const QSize minimo = janela->minimumSizeHint();
    const QRect filhos = janela->childrenRect();
    // Only the first fault is reported: below 60x24 the window has collapsed outright; otherwise
    // its minimum hint decides; and a window without a layout must hold its children's rectangle.
    if (janela->height() < 24 || janela->width() < 60)
      falha(janela, QStringLiteral("collapsed: %1x%2").arg(janela->width()).arg(janela->height()));
    else if (minimo.isValid() && (janela->width() < minimo.width() || janela->height() < minimo.height()))
      falha(janela, QStringLiteral("collapsed: %1x%2, its content needs at least %3x%4")
                        .arg(janela->width()).arg(janela->height()).arg(minimo.width()).arg(minimo.height()));
    else if (!janela->layout() && !QRect(QPoint(0, 0), janela->size()).contains(filhos))
      falha(janela, QStringLiteral("collapsed: %1x%2 while its content spans %3x%4")
                        .arg(janela->width()).arg(janela->height()).arg(filhos.right() + 1).arg(filhos.bottom() + 1));
  }
};

void assenta() {
  // Three rounds, because delivering posted events, layout requests for one, may post more.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

QString seguro(QString s) {
  // Runs of anything outside ASCII letters and digits, the U+00C0 to U+00FF range, "_" and "-"
  // become one "_": "Salvar a modificação" gives "Salvar_a_modificação". The result is capped at
  // 80 characters.
  s.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9À-ÿ_-]+")), QStringLiteral("_"));
  return s.left(80);
}

void fotografa(QWidget* janela, const QString& estado) {
  const QString pasta = qEnvironmentVariable("PARVELA_GALERIA");
  // Screenshots are taken only when PARVELA_GALERIA names a folder.
  if (pasta.isEmpty()) return;
  // Static across the process, so files sort in the order taken; the number is padded to three
  // digits, 7 giving "007".
  static int numero = 0;
  QDir().mkpath(pasta);
  const QString arquivo = QStringLiteral("%1/%2_%3_%4_%5_%6.png")
                              .arg(pasta, tela(), seguro(QCoreApplication::applicationName()))
                              .arg(++numero, 3, 10, QLatin1Char('0'))
                              .arg(seguro(janela->objectName()), seguro(estado));
  // The top-level window is grabbed, so an MDI window's surroundings are included.
  janela->window()->grab().save(arquivo);
}

}  // namespace

void configuratela() {
  const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM");
  // A real platform named in QT_QPA_PLATFORM is left alone; only unset or plain "offscreen" gets a
  // sized screen.
  if (!plataforma.isEmpty() && plataforma != QLatin1String("offscreen")) return;
  const QStringList medidas = telaPedida().split(QLatin1Char('x'));
  // One file for each size in the temp folder; QSaveFile only replaces it whole on commit.
  const QString arquivo = QDir::tempPath() + QStringLiteral("/parvela-tela-%1.json").arg(telaPedida());
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return;
  f.write(QStringLiteral("{\"screens\": [{\"name\": \"tela\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                         "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}\n")
              .arg(medidas.at(0), medidas.at(1))
              .toUtf8());
  if (!f.commit()) return;
  // Qt reads this variable when the application object is created, so this must run before that.
  qputenv("QT_QPA_PLATFORM", QStringLiteral("offscreen:configfile=%1").arg(arquivo).toLocal8Bit());
}

QString tela() {
  // Once the application exists, the real screen's size is reported; before that, the requested
  // one.
  if (QScreen* s = QGuiApplication::primaryScreen())
    return QStringLiteral("%1x%2").arg(s->geometry().width()).arg(s->geometry().height());
  return telaPedida();
}

void maximiza(QWidget* janela) {
  janela->showMaximized();
  assenta();
  QScreen* s = janela->screen();
  // Accepted when the frame fills the available area, or when the window is maximised and at most
  // 16 px narrower: 1356 wide on a 1366 screen passes. Otherwise the geometry is forced.
  if (!s || janela->frameGeometry().size() == s->availableGeometry().size()) return;
  if (janela->isMaximized() && janela->size().width() >= s->availableGeometry().width() - 16) return;
  janela->setGeometry(s->availableGeometry());
  assenta();
}

QStringList problemas(QWidget* janela, const QString& estado) {
  // A null window gives a single fault and no photo.
  if (!janela) return {QStringLiteral("[%1] no window").arg(estado)};
  assenta();
  Verificacao v{janela, QStringLiteral("%1 [%2] at %3: ").arg(janela->objectName(), estado, tela()), {}};
  // A hidden window gets only "not shown"; nothing else is checked.
  if (!janela->isVisible()) {
    v.falha(janela, QStringLiteral("not shown"));
    return v.falhas;
  }
  v.tamanho();
  v.lugar();
  v.examina(janela, false, false);
  // With group boxes present, some content must lie inside a frame; without them, any visible
  // content will do.
  if (v.temgrupos ? !v.conteudoemmoldura : !v.conteudo)
    v.falha(janela, QStringLiteral("blank: no frame with content is seen"));
  return v.falhas;
}

bool confere(QWidget* janela, const QString& estado) {
  const QStringList falhas = problemas(janela, estado);
  // The photo is taken whether or not the check failed, so a failing state is also saved.
  if (janela) fotografa(janela, estado);
  if (falhas.isEmpty()) return true;
  // qFail only records the failure; callers return false so the test can stop.
  QTest::qFail(qPrintable(QStringLiteral("window check:\n  ") + falhas.join(QStringLiteral("\n  "))), __FILE__,
               __LINE__);
  return false;
}

Retrato retrata(QWidget* janela) {
  assenta();
  Retrato r{janela->size(), {}};
  // Only visible push, radio and check buttons are kept, keyed by pointer, with places in janela's
  // coordinates.
  for (QAbstractButton* b : janela->findChildren<QAbstractButton*>())
    if (b->isVisible() &&
        (qobject_cast<QPushButton*>(b) || qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)))
      r.botoes.insert(b, QRect(b->mapTo(janela, QPoint(0, 0)), b->size()));
  return r;
}

// Switching a page, a mode or a panel moves nothing that stays on screen.
bool parado(QWidget* janela, const Retrato& antes, const QString& estado) {
  const Retrato depois = retrata(janela);
  QStringList falhas;
  const QString prefixo = QStringLiteral("%1 [%2] at %3: ").arg(janela->objectName(), estado, tela());
  if (depois.tamanho != antes.tamanho)
    falhas << prefixo + QStringLiteral("the window changed size from %1x%2 to %3x%4")
                            .arg(antes.tamanho.width()).arg(antes.tamanho.height())
                            .arg(depois.tamanho.width()).arg(depois.tamanho.height());
  for (auto it = depois.botoes.cbegin(); it != depois.botoes.cend(); ++it) {
    // A button absent before yields a null rect and is skipped; one that vanished is never
    // compared.
    const QRect era = antes.botoes.value(it.key());
    if (!era.isNull() && era != it.value())
      falhas << prefixo + nome(it.key()) +
                    QStringLiteral(": moved from %1,%2 to %3,%4").arg(era.x()).arg(era.y()).arg(it.value().x()).arg(it.value().y());
  }
  if (falhas.isEmpty()) return true;
  QTest::qFail(qPrintable(QStringLiteral("window check:\n  ") + falhas.join(QStringLiteral("\n  "))), __FILE__,
               __LINE__);
  return false;
}

// Every option and check box seen now, clicked as a person would; what was
// selected is selected again at the end.
bool percorreopcoes(QWidget* janela, const QString& estado) {
  // QPointer, so an option that a click deleted is skipped when the selection is restored.
  QList<QPointer<QRadioButton>> marcadas;
  const QList<QRadioButton*> opcoes = janela->findChildren<QRadioButton*>();
  for (QRadioButton* r : opcoes)
    if (r->isChecked()) marcadas << r;
  bool ok = true;
  for (QRadioButton* r : opcoes) {
    // The walk stops at the first failure, but the options chosen before are still clicked back.
    if (!ok) break;
    if (!r->isVisible() || !r->isEnabled()) continue;
    const Retrato antes = retrata(janela);
    r->click();
    const QString aqui = estado + QStringLiteral(" / opção ") + (r->text().isEmpty() ? r->objectName() : r->text());
    ok = confere(janela, aqui) && parado(janela, antes, aqui);
  }
  for (const QPointer<QRadioButton>& r : marcadas)
    if (r) r->click();
  if (!ok) return false;
  for (QCheckBox* c : janela->findChildren<QCheckBox*>()) {
    if (!c->isVisible() || !c->isEnabled()) continue;
    const Retrato antes = retrata(janela);
    c->click();
    const QString aqui = estado + QStringLiteral(" / caixa ") + (c->text().isEmpty() ? c->objectName() : c->text());
    const bool certo = confere(janela, aqui) && parado(janela, antes, aqui);
    // Clicked a second time to put the box back as it was, even after a failed check.
    c->click();
    if (!certo) return false;
  }
  return true;
}

bool percorre(QWidget* janela, const QString& estado) {
  // A null window goes straight to confere, which reports "no window".
  if (!janela) return confere(janela, estado);
  bool abas = false;
  for (QTabBar* t : janela->findChildren<QTabBar*>()) {
    if (!t->isVisible() || !t->isEnabled()) continue;
    abas = true;
    // The initial tab is restored after a full pass; a failure returns at once and leaves the
    // failing tab shown.
    const int inicial = t->currentIndex();
    for (int i = 0; i < t->count(); ++i) {
      if (!t->isTabEnabled(i) || !t->isTabVisible(i)) continue;
      const Retrato antes = retrata(janela);
      t->setCurrentIndex(i);
      const QString aqui = estado + QStringLiteral(" / aba ") + t->tabText(i);
      // The options are walked on each tab, since each tab shows its own.
      if (!confere(janela, aqui) || !parado(janela, antes, aqui) || !percorreopcoes(janela, aqui)) return false;
    }
    t->setCurrentIndex(inicial);
  }
  // Without tabs the options are walked once here; with tabs they were already walked on each tab.
  if (!abas && !percorreopcoes(janela, estado)) return false;
  return confere(janela, estado);
}

bool muda(QWidget* janela, const QString& estado, const std::function<void()>& acao) {
  if (!janela) return confere(janela, estado);
  const Retrato antes = retrata(janela);
  acao();
  // The window is checked in its new state, then compared with its picture from before the action.
  return confere(janela, estado) && parado(janela, antes, estado);
}

bool percorrecadastro(QWidget* janela, const std::function<void()>& preenche) {
  struct Passo {
    int botao;
    const char* nome;
  };
  // The toolbar's buttons: 1 New, 3 Back, 7 Save, 8 Delete, 9 Modify.
  const Passo passos[] = {{1, "Novo"}, {0, "preenchido"}, {7, "Salvar"}, {1, "Novo outra vez"},
                          {3, "Voltar ao salvo"}, {9, "Modificar"}, {7, "Salvar a modificação"}, {8, "Excluir"}};
  for (const Passo& p : passos) {
    // Step 0 fills the record through the test's own function instead of pressing a button.
    if (p.botao == 0) {
      preenche();
    } else {
      // The toolbar's action is found by its position number; a window lacking that button fails
      // the walk.
      QAction* a = funcoesgerais::botaobarra(janela, p.botao);
      if (!a) {
        QTest::qFail(qPrintable(QStringLiteral("%1 has no toolbar button %2").arg(janela->objectName()).arg(p.botao)),
                     __FILE__, __LINE__);
        return false;
      }
      a->trigger();
    }
    // Each step is checked under its own name, so a failure tells which step broke the layout.
    if (!confere(janela, QString::fromUtf8(p.nome))) return false;
  }
  return true;
}

}  // namespace verificajanela
