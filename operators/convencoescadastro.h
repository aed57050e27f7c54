#pragma once
// The registration-window conventions that the operator window uses: mode
// label, text-box and frame sweeps, centring, select-all. They stand here
// until the shared ones of the core are in place; every call of the operator
// window goes through these names, so switching is one include and one
// namespace.
#include <QString>

class QWidget;
class QLineEdit;

namespace cadastrolocal {

// The four record modes and their captions; the caption is the window's state.
QString legendamodo(int modo);
// Mode 0..3 in lblstatus (caption, then colours); any other value changes nothing.
void definestatusregistro(QWidget* form, int modo);
// Sweeps over every plain text box (one-line and several-line boxes, never a
// masked box, a combo's box or the main frame) or every frame (group box)
// but Frameprincipal.
void limpatextos(QWidget* form);
void bloqueiatextos(QWidget* form);
void desbloqueiatextos(QWidget* form);
void escondeframes(QWidget* form);
void mostraframes(QWidget* form);
// Centres Frameprincipal in a width and height (pixels).
void centralizaframe(QWidget* form, int largura, int altura);
// Selects the whole text of the focused plain text box.
void selecionatexto();

// Masked boxes are line edits marked so; the sweeps leave them alone.
void marcamascarada(QLineEdit* caixa);
bool ehmascarada(const QWidget* w);
// The text of a masked box, or "" when nothing but its mask characters is in it.
QString textomascarado(const QLineEdit* caixa);

}  // namespace cadastrolocal
