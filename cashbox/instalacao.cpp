/*
 * Registers the cash-flow and report windows under their names, and offers the cash-flow window as
 * the JanelaCaixa interface.
 */
#include "cashbox/instalacao.h"

#include "cashbox/frmfluxodecaixa.h"
#include "cashbox/frmrelatorios.h"
#include "core/janelas.h"

void instalacaixa() {
  janelas::registra<Frmfluxodecaixa>(QStringLiteral("frmfluxodecaixa"));
  janelas::oferece<JanelaCaixa>(QStringLiteral("frmfluxodecaixa"));
  janelas::registra<Frmrelatorios>(QStringLiteral("frmrelatorios"));
}
