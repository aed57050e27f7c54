#include "core/janelas.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/gerais.h"

namespace janelas {

namespace {
const char* const kMaximizada = "parvela_sempremaximizada";
const char* const kMostrada = "parvela_mostrada";

struct Registro {
  QHash<QString, Fabrica> fabricas;
  QHash<QString, QString> nomes;  // lower-case key -> name as registered
  QHash<QString, QPointer<QWidget>> instancias;
  QHash<QByteArray, QString> oferecidas;  // interface id -> window name
  QPointer<QMdiArea> area;
  QPointer<QWidget> barra;
};
Registro& reg() {
  static Registro r;
  return r;
}

// Keeps a child window inside the work area: moved back in when it grows
// or the area shrinks, made smaller when the area is smaller than it, but
// never below its minimum: then the area scrolls, as a last resort.
void cabenaarea(QMdiSubWindow* sub) {
  QMdiArea* area = sub->mdiArea();
  if (!area || sub->isMaximized() || sub->isMinimized()) return;
  const QSize lugar = area->viewport()->size();
  if (lugar.isEmpty()) return;
  const QSize tamanho = sub->size().boundedTo(lugar).expandedTo(sub->minimumSizeHint());
  if (tamanho != sub->size()) sub->resize(tamanho);
  const int x = qBound(0, sub->x(), qMax(0, lugar.width() - sub->width()));
  const int y = qBound(0, sub->y(), qMax(0, lugar.height() - sub->height()));
  if (x != sub->x() || y != sub->y()) sub->move(x, y);
}

// The room the sub-window's frame and title take around its window.
QSize moldurasub(QMdiSubWindow* sub) {
  QMargins m = sub->contentsMargins();
  if (QLayout* l = sub->layout()) m += l->contentsMargins();
  return QSize(m.left() + m.right(), m.top() + m.bottom());
}

// A window whose content came to need more room than it has grows, as far
// as the work area lets it.
void crescenaarea(QMdiSubWindow* sub) {
  QWidget* janela = sub->widget();
  QMdiArea* area = sub->mdiArea();
  if (!janela || !area || sub->isMaximized() || sub->isMinimized()) return;
  const QSize precisa = janela->minimumSizeHint() + moldurasub(sub);
  if (!precisa.isValid() || (sub->width() >= precisa.width() && sub->height() >= precisa.height())) return;
  sub->resize(sub->size().expandedTo(precisa).boundedTo(area->viewport()->size()));
  cabenaarea(sub);
}

void devolveteclado(QMdiSubWindow* fechando);

class Vigia : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (e->type() == QEvent::Close) {
      if (auto* sub = qobject_cast<QMdiSubWindow*>(alvo)) devolveteclado(sub);
    } else if (e->type() == QEvent::LayoutRequest) {
      auto* sub = qobject_cast<QMdiSubWindow*>(alvo);
      if (!sub)
        if (auto* janela = qobject_cast<QWidget*>(alvo)) sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
      if (sub) QMetaObject::invokeMethod(sub, [sub]() { crescenaarea(sub); }, Qt::QueuedConnection);
    } else if (e->type() == QEvent::Resize) {
      // After the event, once, so that a window that sizes itself on a
      // resize does not start a tug of war.
      if (auto* sub = qobject_cast<QMdiSubWindow*>(alvo)) {
        QMetaObject::invokeMethod(sub, [sub]() { cabenaarea(sub); }, Qt::QueuedConnection);
      } else if (QMdiArea* area = reg().area; area && alvo == area->viewport()) {
        QMetaObject::invokeMethod(area, [area]() {
          for (QMdiSubWindow* sub : area->subWindowList()) cabenaarea(sub);
        }, Qt::QueuedConnection);
      }
    }
    return false;
  }
};

// Every road that closes a window of the work area (its own button, a choice
// in it, a window that closes it, the title bar) comes here as it closes.
// The operator goes back to the window he worked in before it, to the control
// that last had the keyboard there. The area alone gives the window back but
// not always that control, and gives nothing when its history was lost.
// Decided once the close is done, and only when the closing window had the
// keyboard and no other window was brought forward meanwhile: a close
// refused, or one that opened another window, leaves the keyboard where it is.
void devolveteclado(QMdiSubWindow* fechando) {
  QMdiArea* area = fechando->mdiArea();
  if (!area || area->activeSubWindow() != fechando) return;
  QMdiSubWindow* anterior = nullptr;
  const QList<QMdiSubWindow*> ordem = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  for (auto it = ordem.crbegin(); it != ordem.crend() && !anterior; ++it)
    if (*it != fechando && (*it)->isVisible() && (*it)->widget()) anterior = *it;
  if (!anterior) return;
  QPointer<QMdiSubWindow> volta = anterior;
  QPointer<QWidget> controle = anterior->widget()->focusWidget();
  QPointer<QMdiSubWindow> saiu = fechando;
  QMetaObject::invokeMethod(
      area,
      [area, volta, controle, saiu]() {
        if (!volta || !area->subWindowList().contains(volta) || !volta->isVisible()) return;
        // Still open (the close was refused), or the operator is elsewhere now.
        if (saiu && area->subWindowList().contains(saiu)) return;
        if (QApplication::activeWindow() && QApplication::activeWindow() != area->window()) return;
        QMdiSubWindow* ativa = area->activeSubWindow();
        if (ativa && ativa != volta) return;
        QWidget* janela = volta->widget();
        if (!janela) return;
        QWidget* agora = QApplication::focusWidget();
        if (!ativa) area->setActiveSubWindow(volta);
        if (controle && janela->isAncestorOf(controle) && controle->isVisible() && controle->isEnabled()) {
          if (QApplication::focusWidget() != controle) controle->setFocus(Qt::OtherFocusReason);
        } else if (!agora || !janela->isAncestorOf(agora)) {
          if (QWidget* f = janela->focusWidget(); f && f->isVisible() && f->isEnabled())
            f->setFocus(Qt::OtherFocusReason);
        }
      },
      Qt::QueuedConnection);
}

Vigia* vigia() {
  static Vigia* v = new Vigia(QCoreApplication::instance());
  return v;
}

// A locked box: what the operator types there is lost. A locked text of
// several lines (a report) is read there, with the arrow keys.
bool travada(const QWidget* w) {
  if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->isReadOnly();
  if (auto* n = qobject_cast<const QAbstractSpinBox*>(w)) return n->isReadOnly();
  return false;
}

// The size a window's content asks for: its size hint, or the size it gave
// itself when larger, never below its minimum.
QSize tamanhoconteudo(QWidget* janela) {
  QSize conteudo = janela->sizeHint();
  if (!conteudo.isValid()) conteudo = janela->size();
  if (janela->testAttribute(Qt::WA_Resized)) conteudo = conteudo.expandedTo(janela->size());
  return conteudo.expandedTo(janela->minimumSizeHint()).expandedTo(janela->minimumSize());
}
}  // namespace

bool registra(const QString& nome, Fabrica fabrica) {
  reg().fabricas.insert(nome.toLower(), std::move(fabrica));
  reg().nomes.insert(nome.toLower(), nome);
  return true;
}

void oferece(const char* iid, const QString& nome) { reg().oferecidas.insert(QByteArray(iid), nome); }

QString nomede(const char* iid) { return reg().oferecidas.value(QByteArray(iid)); }

QStringList registradas() {
  QStringList l = reg().nomes.values();
  l.sort(Qt::CaseInsensitive);
  return l;
}

bool registrada(const QString& nome) { return reg().fabricas.contains(nome.toLower()); }

namespace {
// A window closed inside the work area is gone from it at once (the area
// lets its sub-window go as it closes), but stays until the event loop
// destroys it: shown again, it would sit in a sub-window the area no longer
// keeps, which never becomes active nor takes part in the area's history,
// and then vanish under the operator. Such a window is no longer open.
bool fechada(QWidget* w) {
  auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
  if (!sub) return false;
  auto* area = qobject_cast<QMdiArea*>(sub->parentWidget() ? sub->parentWidget()->parentWidget() : nullptr);
  return area && !area->subWindowList().contains(sub);
}
}  // namespace

QWidget* existente(const QString& nome) {
  QWidget* w = reg().instancias.value(nome.toLower()).data();
  return w && !fechada(w) ? w : nullptr;
}

QWidget* instancia(const QString& nome) {
  const QString chave = nome.toLower();
  if (QWidget* w = existente(chave)) return w;
  const auto it = reg().fabricas.constFind(chave);
  if (it == reg().fabricas.cend()) return nullptr;
  // The first window to open loads its records from the folder set now;
  // until the windows acknowledge another one, the data layer keeps to it.
  // Once the last one is gone, a change of the folder simply holds again.
  if (funcoesconexao::pastajanelas().isEmpty())
    funcoesconexao::definepastajanelas(funcoesgerais::retornacaminhopadrao());
  QWidget* w = (*it)();
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (w->objectName().isEmpty()) w->setObjectName(nome);
  reg().instancias.insert(chave, w);
  QObject::connect(w, &QObject::destroyed, [](QObject* ido) {
    for (const QPointer<QWidget>& p : std::as_const(reg().instancias))
      if (p && p.data() != ido) return;
    funcoesconexao::definepastajanelas(QString());
  });
  return w;
}

void mostra(QWidget* janela) {
  if (!janela) return;
  // Built and shown before: another counter may have changed what it lists
  // since then. Read before it comes to the front, so that the operator never
  // acts on the old lists.
  if (janela->property(kMostrada).toBool())
    if (auto* relida = qobject_cast<JanelaRelida*>(janela)) relida->relelistas();
  QMdiArea* area = reg().area;
  const bool ehPrincipal = area && (janela == area->window());
  if (area && !ehPrincipal && !qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    const QSize conteudo = tamanhoconteudo(janela);
    QMdiSubWindow* sub = area->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(janela, &QObject::destroyed, sub, [sub]() { sub->close(); });
    // Opens at the size of its content, within the work area.
    sub->resize((conteudo + moldurasub(sub)).boundedTo(area->viewport()->size()));
    sub->installEventFilter(vigia());
    janela->installEventFilter(vigia());
    // A window opens in the middle of the work area.
    const QSize lugar = area->viewport()->size();
    sub->move(qMax(0, (lugar.width() - sub->width()) / 2), qMax(0, (lugar.height() - sub->height()) / 2));
    cabenaarea(sub);
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    sub->show();
    sub->raise();
    if (area) area->setActiveSubWindow(sub);
    // The area maximises a window shown over a maximised one, but when that
    // happens while the window is still being shown it keeps its small
    // geometry, without its title bar, over the other one left restored
    // behind it. Maximised it fills the work area, or it is set again.
    if (area && (sub->isMaximized() || janela->property(kMaximizada).toBool()) &&
        (!sub->isMaximized() || sub->geometry() != area->viewport()->rect())) {
      if (sub->isMaximized()) sub->showNormal();
      sub->showMaximized();
    }
  }
  janela->show();
  janela->raise();
  janela->activateWindow();
  janela->setProperty(kMostrada, true);
  // A window that opens with none of its controls focused leaves the focus
  // on its frame, and Tab would then walk into the boxes of another window;
  // one focused on a control it has since hidden takes no key at all, and
  // what is typed into a locked box (a code the program draws) is lost.
  const QWidget* foco = janela->focusWidget();
  if (!foco || !foco->isVisibleTo(janela) || !foco->isEnabled() || travada(foco)) {
    QWidget* primeiro = nullptr;
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain()) {
      if (!janela->isAncestorOf(w) || !w->isVisibleTo(janela) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
        continue;
      if (!primeiro) primeiro = w;
      if (!travada(w)) {
        primeiro = w;
        break;
      }
    }
    if (primeiro) primeiro->setFocus(Qt::TabFocusReason);
  }
}

void sempremaximizada(QWidget* janela) {
  if (janela) janela->setProperty(kMaximizada, true);
}

void fecha(const QString& nome) {
  if (QWidget* w = existente(nome)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
}

void fechatodas() {
  QWidget* principal = reg().area ? reg().area->window() : nullptr;
  // The sign-in holds nothing of the folder, and may be the only window.
  QWidget* senha = aberta<JanelaSenha>();
  const QList<QPointer<QWidget>> abertas = reg().instancias.values();
  for (const QPointer<QWidget>& p : abertas) {
    QWidget* w = p.data();
    if (!w || w == principal || w == senha) continue;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QWidget* alvo = sub ? static_cast<QWidget*>(sub) : w;
    alvo->close();
    // A window that would not close (a question of its own answered "no",
    // or one kept hidden) goes all the same: it must not act on the new
    // folder. Destroyed once the handler that runs now has returned.
    if (p) {
      alvo->hide();
      alvo->deleteLater();
    }
  }
}

void defineareamdi(QMdiArea* area) {
  reg().area = area;
  if (!area) return;
  area->viewport()->installEventFilter(vigia());
  // Closing a window (the search, a message window) goes back to the one
  // the operator came from, not to the oldest one open.
  area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}
QMdiArea* areamdi() { return reg().area; }

QWidget* janelaativa() {
  QWidget* w = QApplication::activeWindow();
  QMdiArea* area = reg().area;
  if (area && (!w || w == area->window()))
    if (QMdiSubWindow* sub = area->activeSubWindow()) return sub->widget();
  return w;
}
void definebarrabotoes(QWidget* barra) { reg().barra = barra; }
void mostrabarrabotoes(bool visivel) {
  if (reg().barra) reg().barra->setVisible(visivel);
}

void centraliza(QWidget* w) {
  if (!w) return;
  QWidget* alvo = w;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) alvo = sub;
  QRect fora;
  if (alvo->parentWidget()) fora = alvo->parentWidget()->rect();
  else if (QScreen* s = QApplication::primaryScreen()) fora = s->availableGeometry();
  if (fora.isNull()) return;
  // Never beyond the top or left edge: the title bar stays within reach.
  const QPoint canto = fora.center() - QPoint(alvo->width() / 2, alvo->height() / 2);
  alvo->move(qMax(fora.left(), canto.x()), qMax(fora.top(), canto.y()));
}

void guardalugar(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

void aotopo(QWidget* w) {
  if (auto* g = qobject_cast<QGridLayout*>(w->layout())) g->setRowStretch(g->rowCount(), 1);
  else if (w->layout()) w->layout()->setAlignment(Qt::AlignTop);
}

}  // namespace janelas
