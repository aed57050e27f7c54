/*
 * Applies the registration-window conventions to a form's widgets. It sets a coloured caption for
 * record modes 0 to 3 in the label lblstatus, and its sweeps clear, lock or unlock every plain
 * text box, or hide or show every group box except Frameprincipal. It also centres that frame and
 * selects the whole text of the focused box. The text sweeps and selecionatexto share one filter,
 * ehtextosimples, which skips the line edit inside a combo box and any box marked masked through a
 * dynamic property.
 */
#include "operators/convencoescadastro.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cmath>

namespace cadastrolocal {

namespace {

// Dynamic property name that marcamascarada writes and ehmascarada reads; on an unmarked widget
// the property is an invalid variant, which converts to false.
const char* const kMascarada = "caixamascarada";

bool ehtextosimples(QWidget* w) {
  if (ehmascarada(w)) return false;
  // An editable combo keeps its text in a child line edit; skipping that child keeps the combo's
  // text out of the clear and lock sweeps.
  if (qobject_cast<QLineEdit*>(w)) return !qobject_cast<QComboBox*>(w->parentWidget());
  return qobject_cast<QPlainTextEdit*>(w) != nullptr;
}

template <class F>
void varretextos(QWidget* form, F f) {
  if (!form) return;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (ehtextosimples(w)) f(w);
  }
}

void varreframes(QWidget* form, bool visivel) {
  if (!form) return;
  for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
    if (g->objectName() == QLatin1String("Frameprincipal")) continue;
    g->setVisible(visivel);
  }
}

void defineleitura(QWidget* w, bool bloqueado) {
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->setReadOnly(bloqueado);
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setReadOnly(bloqueado);
}

}  // namespace

QString legendamodo(int modo) {
  switch (modo) {
    case 0: return QStringLiteral("Novo Registro");
    case 1: return QStringLiteral("Somente Leitura");
    case 2: return QStringLiteral("Modificando Registro");
    case 3: return QStringLiteral("Excluindo Registro");
    default: return QString();
  }
}

void definestatusregistro(QWidget* form, int modo) {
  // The range check also keeps the index within the four entries of each colour table below.
  if (modo < 0 || modo > 3 || !form) return;
  auto* l = form->findChild<QLabel*>(QStringLiteral("lblstatus"));
  if (!l) return;
  static const char* const fundos[] = {"rgb(192,255,192)", "rgb(192,192,255)", "rgb(255,255,192)", "rgb(255,192,192)"};
  static const char* const letras[] = {"rgb(0,128,0)", "rgb(0,0,128)", "rgb(0,192,0)", "rgb(192,0,0)"};
  l->setText(legendamodo(modo));
  l->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; }")
                       .arg(QLatin1String(fundos[modo]), QLatin1String(letras[modo])));
}

void limpatextos(QWidget* form) {
  varretextos(form, [](QWidget* w) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(QString());
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(QString());
  });
}

void bloqueiatextos(QWidget* form) { varretextos(form, [](QWidget* w) { defineleitura(w, true); }); }
void desbloqueiatextos(QWidget* form) { varretextos(form, [](QWidget* w) { defineleitura(w, false); }); }
void escondeframes(QWidget* form) { varreframes(form, false); }
void mostraframes(QWidget* form) { varreframes(form, true); }

void centralizaframe(QWidget* form, int largura, int altura) {
  if (!form) return;
  auto* f = form->findChild<QWidget*>(QStringLiteral("Frameprincipal"));
  if (!f) return;
  // Example: largura 800 and a frame 301 wide give floor(400 - 150.5) = 249.
  const int x = int(std::floor(largura / 2.0 - f->width() / 2.0));
  const int y = int(std::floor(altura / 2.0 - f->height() / 2.0));
  f->move(x, y);
}

void selecionatexto() {
  QWidget* w = QApplication::focusWidget();
  if (!w || !ehtextosimples(w)) return;
  if (auto* l = qobject_cast<QLineEdit*>(w)) l->selectAll();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->selectAll();
}

void marcamascarada(QLineEdit* caixa) {
  if (caixa) caixa->setProperty(kMascarada, true);
}

bool ehmascarada(const QWidget* w) { return w && w->property(kMascarada).toBool(); }

QString textomascarado(const QLineEdit* caixa) {
  if (!caixa) return QString();
  const QString t = caixa->text();
  for (QChar c : t) {
    // A masked box holds its blank characters even when nothing was typed: "__/__/____" has no
    // letter or digit and gives "", while "12/__/____" is returned whole, blanks included.
    if (c.isLetterOrNumber()) return t;
  }
  return QString();
}

}  // namespace cadastrolocal
