#pragma once
// The main window shown and maximised for an operator holding every
// permission, so that a test reaches windows through its menu.
#include <QTreeWidgetItem>

#include "core/janelas.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

inline Frmprincipal* abreprincipalcomtodasaspermissoes() {
  Frmprincipal* p = frmprincipal();
  p->listapermissao->clear();
  (new QTreeWidgetItem(p->listapermissao))->setText(0, QStringLiteral("00001"));
  for (int n = 1; n <= 57; ++n) {
    auto* it = new QTreeWidgetItem(p->listapermissao);
    it->setText(0, QString::number(n));
    it->setCheckState(0, Qt::Checked);
  }
  janelas::mostra(p);
  verificajanela::maximiza(p);
  return p;
}
