#pragma once
// The counter boxes (plates, deposit, amount received) of the entry, exit
// and single windows: what the operator types replaces what they hold.
class QLineEdit;

// A counter box selects its whole text when the focus comes into it, so that
// what the operator types replaces it, and shows no selection once left. The
// selection is made again once the focus has settled (a click places the
// cursor after the focus came, the window's frame gives the focus back after
// the window did), but only while no key was typed into the box since the
// focus came: keys a display or a scanner delivered in one burst land before
// that moment, and the late selection would take them, for the next key to
// replace.
void selecionaaofocar(QLineEdit* caixa);
// The same selection, now and once the focus has settled, of a box the
// window puts the focus into itself.
void selecionatudo(QLineEdit* caixa);
