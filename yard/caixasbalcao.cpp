#include "yard/caixasbalcao.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

// The selection of selecionaaofocar, one per box. It counts the keys the
// box takes: the late selection is dropped once one has come after the
// focus.
class SelecaoAoFocar : public QObject {
 public:
  explicit SelecaoAoFocar(QLineEdit* caixa) : QObject(caixa), caixa_(caixa) { caixa->installEventFilter(this); }

  void seleciona() {
    caixa_->selectAll();
    const quint64 marca = teclas_;
    QTimer::singleShot(0, this, [this, marca] {
      if (caixa_->hasFocus() && teclas_ == marca) caixa_->selectAll();
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::InputMethod: ++teclas_; break;
      case QEvent::FocusIn: seleciona(); break;
      case QEvent::FocusOut: caixa_->deselect(); break;
      default: break;
    }
    return false;
  }

 private:
  QLineEdit* caixa_;
  quint64 teclas_ = 0;
};

SelecaoAoFocar* selecaode(QLineEdit* caixa) {
  for (QObject* o : caixa->children())
    if (auto* s = dynamic_cast<SelecaoAoFocar*>(o)) return s;
  return nullptr;
}

}  // namespace

void selecionaaofocar(QLineEdit* caixa) {
  if (caixa && !selecaode(caixa)) new SelecaoAoFocar(caixa);
}

void selecionatudo(QLineEdit* caixa) {
  if (!caixa) return;
  if (SelecaoAoFocar* s = selecaode(caixa)) s->seleciona();
  else caixa->selectAll();
}
