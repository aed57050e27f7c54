#include "cashbox/instalacao.h"

#include "core/janelas.h"

void instalacaixa() {}
