#include "subscribers/instalacao.h"

#include "core/janelas.h"
#include "subscribers/frmcapturaimpressao.h"
#include "subscribers/frmrecepcao.h"

void instalamensalistas() {
  janelas::registra<Frmcapturaimpressao>(QStringLiteral("frmcapturaimpressao"));
  janelas::registra<Frmrecepcao>(QStringLiteral("frmrecepcao"));
}
