#include "cashbox/instalacao.h"

#include "cashbox/frmfluxodecaixa.h"
#include "core/janelas.h"

void instalacaixa() { janelas::registra<Frmfluxodecaixa>(QStringLiteral("frmfluxodecaixa")); }
