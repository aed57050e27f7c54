#include "operators/funcoesacesso.h"

#include <QTreeWidget>

#include "yard/frmprincipal.h"

namespace funcoesacesso {

bool verificapermissao(int n) {
  Frmprincipal* p = frmprincipalaberto();
  if (!p || n < 1 || n > 57) return false;
  QTreeWidgetItem* item = p->listapermissao->topLevelItem(n);
  return item && item->checkState(0) == Qt::Checked;
}

}  // namespace funcoesacesso
