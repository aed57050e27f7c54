#include "subscribers/instalacao.h"

#include "core/janelas.h"

void instalamensalistas() {}
