#include "core/teclado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "core/funcoescadastro.h"

namespace teclado {

namespace {

// A push or tool button with the focus takes Enter as Space: operators
// press Enter on the button they moved to. Check and option boxes, text
// boxes and lists keep Enter for themselves and for their window.
QAbstractButton* botaocomfoco(QObject* o, QEvent* e) {
  if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return nullptr;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return nullptr;
  if (k->modifiers() & ~Qt::KeypadModifier) return nullptr;
  auto* b = qobject_cast<QAbstractButton*>(o);
  if (!b || b != QApplication::focusWidget()) return nullptr;
  if (!qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b)) return nullptr;
  if (!b->isEnabled() || !b->isVisible()) return nullptr;
  return b;
}

class EnterNoBotao : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    QAbstractButton* b = botaocomfoco(o, e);
    if (!b) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // The window's own Enter shortcut (its default button) must not take
      // the key from the focused button.
      e->accept();
      return true;
    }
    // A held key presses once.
    if (!static_cast<QKeyEvent*>(e)->isAutoRepeat()) b->click();
    return true;
  }
};

}  // namespace

void instala() {
  static QPointer<EnterNoBotao> filtro;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  if (!filtro) {
    filtro = new EnterNoBotao(app);
    app->installEventFilter(filtro);
  }
  funcoesgerais::instalaroteador();
}

}  // namespace teclado
