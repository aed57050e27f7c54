#include "subscribers/instalacao.h"

#include "core/janelas.h"
#include "subscribers/frmcapturaimpressao.h"

void instalamensalistas() { janelas::registra<Frmcapturaimpressao>(QStringLiteral("frmcapturaimpressao")); }
