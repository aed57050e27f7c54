#pragma once
// Filling a window's combo from a small list (core/subcadastros.h).
class QWidget;

namespace funcoesgerais {

// Adds to the window's combo combo_<indice> a blank item (" ") and one item
// per entry of list tipo: "code - name" (the code alone when the name is
// empty). The combo is not emptied first. A missing folder dados or list
// file is created empty.
void carregacombodados(QWidget* form, int tipo, int indice);
// The same with items "name - code".
void carregacombodadosinvertido(QWidget* form, int tipo, int indice);

}  // namespace funcoesgerais
