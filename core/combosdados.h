#pragma once
// Filling a window's combo from a small list (core/subcadastros.h).
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QWidget;

namespace funcoesgerais {

// Adds to the window's combo combo_<indice> a blank item (" ") and one item
// per entry of list tipo: "code - name" (the code alone when the name is
// empty). The combo is not emptied first. A missing folder dados or list
// file is created empty.
void carregacombodados(QWidget* form, int tipo, int indice);
// The same with items "name - code".
void carregacombodadosinvertido(QWidget* form, int tipo, int indice);

// The entry's code in an item of the combos above ("code - name", or
// "name - code" when invertido); the whole text when it has no name.
QString codigodoitemdados(const QString& item, bool invertido);
// The text of each item of a combo, in the combo's order.
QStringList itensdocombo(const QComboBox* combo);
// Adds to the combo the blank item and itens, the items of a small list as
// subcadastros::itenscombo gives them: the combo as the functions above
// fill it, from a list already read.
void preenchecombodados(QComboBox* combo, const QStringList& itens);

// Empties the combo and fills it again (preenche), without a word to its
// change handlers, keeping what it shows: the entry chosen, found again by
// its whole text, else by its key (chave; the whole text when none) when a
// single entry holds that key, whatever its text is now; the text typed in
// an editable box; and an entry removed elsewhere since it was chosen, or
// whose key several entries now hold, which stays shown as chosen. Nothing
// chosen stays nothing chosen.
void relecombo(QComboBox* combo, const std::function<void()>& preenche,
               const std::function<QString(const QString&)>& chave = {});
// relecombo for the combo combo_<indice> of a window filled from list tipo,
// each entry found again by its code.
void relecombodados(QWidget* form, int tipo, int indice, bool invertido);

}  // namespace funcoesgerais
