/*
 * Lets go of a selection model's choice when the rows holding it are about to be removed.
 */
#include "core/escolhaquesai.h"

#include <QItemSelectionModel>

namespace escolha {

bool largasesair(QItemSelectionModel* s, const QModelIndex& pai, int de, int ate, const QModelIndex& teclado) {
  if (!s) return false;
  const auto sai = [&](const QModelIndex& i) {
    return i.isValid() && i.parent() == pai && i.row() >= de && i.row() <= ate;
  };
  bool escolhida = sai(s->currentIndex());
  for (const QModelIndex& i : s->selectedIndexes()) escolhida = escolhida || sai(i);
  if (!escolhida) return false;
  // A teclado inside the leaving range would be a row about to vanish, so everything is cleared
  // instead.
  if (teclado.isValid() && !sai(teclado)) {
    s->clearSelection();
    s->setCurrentIndex(teclado, QItemSelectionModel::NoUpdate);
  } else {
    s->clear();
  }
  return true;
}

}  // namespace escolha
