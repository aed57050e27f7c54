#include "core/caixaplaca.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>

#include "core/placa.h"

namespace placa {

namespace {

// A pasted text as the boxes take it: no separator, no line end, capitals.
QString limpa(const QString& colado) {
  QString t;
  for (const QChar c : colado)
    if (!separador(c) && !c.isSpace()) t += c;
  return t.toUpper();
}

bool inteira(const QString& t) {
  static const QRegularExpression re(QStringLiteral("^[A-Z]{3}[A-Z0-9]{4}$"));
  return re.match(t).hasMatch();
}

class CaixaPlaca;

// Letters typed into a plate box appear in capitals, and so does a plate
// written from code; a separator is dropped. A stored plate the box shows
// as stored passes unchanged.
class Maiusculas : public QValidator {
 public:
  explicit Maiusculas(CaixaPlaca* caixa);
  State validate(QString& texto, int& posicao) const override;

 private:
  const CaixaPlaca* caixa_;
};

// A paste loses its separators and line ends before the box takes it: a
// whole plate fills both boxes of the pair, and what the letters box cannot
// hold goes on into the other one.
class CaixaPlaca : public QLineEdit {
 public:
  CaixaPlaca(QWidget* pai, int tamanho) : QLineEdit(pai), tamanho_(tamanho) {
    if (tamanho_ > 0) setMaxLength(tamanho_);
    setValidator(new Maiusculas(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
      if (guardada_ && t != *guardada_) esquece();
    });
  }

  int tamanho() const { return tamanho_; }
  const std::optional<QString>& guardada() const { return guardada_; }

  void liga(CaixaPlaca* outra, bool letras) {
    par_ = outra;
    letras_ = letras;
  }

  // original: the stored spelling the pair hands back while untouched.
  void mostra(const QString& texto, const QString& original = QString()) {
    // Forgotten first: a length given back here may cut what the box shows.
    guardada_.reset();
    original_.reset();
    if (tamanho_ > 0) setMaxLength(qMax(tamanho_, int(texto.size())));
    guardada_ = texto;
    setText(texto);
    if (guardada_) original_ = original;
  }
  const std::optional<QString>& original() const { return original_; }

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
  // Edited by the operator: the box keeps its own length again.
  void esquece() {
    guardada_.reset();
    original_.reset();
    if (tamanho_ > 0 && maxLength() != tamanho_) {
      const int cursor = cursorPosition();
      setMaxLength(tamanho_);
      setCursorPosition(cursor);
    }
  }
  // The whole text replaced as the operator replaces it (an edit, not a write).
  void troca(const QString& texto) {
    selectAll();
    insert(texto);
  }
  void cola(const QString& colado) {
    if (isReadOnly()) return;
    const QString t = limpa(colado);
    CaixaPlaca* outra = par_ && !par_->isReadOnly() ? par_.data() : nullptr;
    if (outra && inteira(t)) {
      CaixaPlaca* letras = letras_ ? this : outra;
      CaixaPlaca* resto = letras_ ? outra : this;
      letras->troca(t.left(3));
      resto->troca(t.mid(3));
      return;
    }
    if (outra && letras_ && tamanho_ > 0) {
      QString novo = text();
      int onde = cursorPosition();
      if (hasSelectedText()) {
        onde = selectionStart();
        novo.remove(onde, selectedText().size());
      }
      novo.insert(onde, t);
      if (novo.size() > tamanho_) {
        troca(novo.left(tamanho_));
        outra->troca(novo.mid(tamanho_));
        return;
      }
    }
    insert(t);
  }

  int tamanho_;
  std::optional<QString> guardada_;
  std::optional<QString> original_;
  QPointer<CaixaPlaca> par_;
  bool letras_ = false;
};

Maiusculas::Maiusculas(CaixaPlaca* caixa) : QValidator(caixa), caixa_(caixa) {}

QValidator::State Maiusculas::validate(QString& texto, int& posicao) const {
  if (caixa_->guardada() && texto == *caixa_->guardada()) return Acceptable;
  int antes = 0;
  for (int i = 0; i < posicao && i < texto.size(); ++i)
    if (separador(texto.at(i))) ++antes;
  texto = semseparador(texto).toUpper();
  posicao -= antes;
  // While a longer stored plate is shown the box takes its length; an edit
  // brings it back to its own.
  if (caixa_->tamanho() > 0 && texto.size() > caixa_->tamanho()) texto.truncate(caixa_->tamanho());
  posicao = qMin(posicao, int(texto.size()));
  return Acceptable;
}

}  // namespace

QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho) {
  auto* t = new CaixaPlaca(pai, tamanho);
  t->setObjectName(nome);
  return t;
}

void par(QLineEdit* letras, QLineEdit* resto) {
  auto* l = dynamic_cast<CaixaPlaca*>(letras);
  auto* r = dynamic_cast<CaixaPlaca*>(resto);
  if (!l || !r) return;
  l->liga(r, true);
  r->liga(l, false);
}

void mostraguardada(QLineEdit* letras, QLineEdit* resto, const QString& guardada) {
  // Split where placa::mostra puts its dash.
  const QString vista = armazena(guardada);
  auto* l = dynamic_cast<CaixaPlaca*>(letras);
  auto* r = dynamic_cast<CaixaPlaca*>(resto);
  if (!l || !r) {
    letras->setText(vista.left(3));
    resto->setText(vista.mid(3));
    return;
  }
  // The letters box keeps the stored spelling the pair hands back.
  l->mostra(vista.left(3), guardada);
  r->mostra(vista.mid(3));
}

std::optional<QString> guardada(const QLineEdit* letras, const QLineEdit* resto) {
  const auto* l = dynamic_cast<const CaixaPlaca*>(letras);
  const auto* r = dynamic_cast<const CaixaPlaca*>(resto);
  if (!l || !r || !l->guardada() || !r->guardada() || !l->original()) return std::nullopt;
  return *l->original();
}

bool escreve(QLineEdit* letras, QLineEdit* resto, const QString& guardada) {
  const QString p = armazena(guardada);
  if (!cabenascaixas(p)) return false;
  letras->setText(p.left(3));
  resto->setText(p.mid(3));
  return true;
}

}  // namespace placa
