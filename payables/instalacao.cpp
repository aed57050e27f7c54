#include "payables/instalacao.h"

#include "core/janelas.h"
#include "payables/frmcadastrofornecedores.h"

void instalapagar() { janelas::registra<Frmcadastrofornecedores>(QStringLiteral("frmcadastrofornecedores")); }
