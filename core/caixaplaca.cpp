#include "core/caixaplaca.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include "core/placa.h"

namespace placa {

namespace {

// Letters typed into a plate box appear in capitals, and so does a plate
// written from code; a separator is dropped.
class Maiusculas : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& texto, int& posicao) const override {
    int antes = 0;
    for (int i = 0; i < posicao && i < texto.size(); ++i)
      if (separador(texto.at(i))) ++antes;
    texto = semseparador(texto).toUpper();
    posicao -= antes;
    return Acceptable;
  }
};

// The box cuts a paste to its length before the validator sees it: the
// separators go first, so that "ABC-1234" fills a box of seven.
class CaixaPlaca : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->matches(QKeySequence::Paste)) {
      cola(QGuiApplication::clipboard()->text());
      e->accept();
      return;
    }
    if (e->text().size() == 1 && separador(e->text().at(0))) {
      e->accept();
      return;
    }
    QLineEdit::keyPressEvent(e);
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* colar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
      disconnect(colar, &QAction::triggered, nullptr, nullptr);
      connect(colar, &QAction::triggered, this, [this] { cola(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(e->globalPos());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly() &&
        rect().contains(e->position().toPoint())) {
      deselect();
      cola(QGuiApplication::clipboard()->text(QClipboard::Selection));
      e->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(e);
  }

 private:
  void cola(const QString& texto) {
    if (!isReadOnly()) insert(semseparador(texto));
  }
};

}  // namespace

QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho) {
  auto* t = new CaixaPlaca(pai);
  t->setObjectName(nome);
  if (tamanho > 0) t->setMaxLength(tamanho);
  t->setValidator(new Maiusculas(t));
  return t;
}

}  // namespace placa
