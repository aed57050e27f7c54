#include "payables/instalacao.h"

#include "core/janelas.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/frmcadastropagamentos.h"

void instalapagar() {
  janelas::registra<Frmcadastrofornecedores>(QStringLiteral("frmcadastrofornecedores"));
  janelas::registra<Frmcadastropagamentos>(QStringLiteral("frmcadastropagamentos"));
}
