#pragma once
// The rule every list of the program keeps when a row leaves it.
#include <QModelIndex>

class QItemSelectionModel;

namespace escolha {

// Rows [de, ate] of pai are about to leave a list. When they hold the
// operator's choice (the current row or a selected one), the choice leaves
// with them: the selection is cleared and the keyboard stands on `teclado`
// without choosing it (nowhere when it is invalid). A single-choice view
// would otherwise hand the choice to a neighbour, and the next command would
// act on a record the operator never chose. A choice on a row that stays is
// kept. Call it before the view's own rowsAboutToBeRemoved; answers whether
// the choice was there.
bool largasesair(QItemSelectionModel* s, const QModelIndex& pai, int de, int ate,
                 const QModelIndex& teclado = QModelIndex());

}  // namespace escolha
