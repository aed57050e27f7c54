#include "payables/instalacao.h"

#include "core/janelas.h"
#include "payables/frmcadastropagamentos.h"

void instalacontasapagar() {
  janelas::registra<Frmcadastropagamentos>(QStringLiteral("frmcadastropagamentos"));
}
