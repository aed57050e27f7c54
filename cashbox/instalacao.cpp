#include "cashbox/instalacao.h"

#include "cashbox/frmrelatorios.h"
#include "core/janelas.h"

void instalacaixa() { janelas::registra<Frmrelatorios>(QStringLiteral("frmrelatorios")); }
