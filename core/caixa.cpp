#include "core/caixa.h"

#include <utility>

namespace caixa {

namespace {
Fonte* g_saidas = nullptr;
Fonte* g_mensalidades = nullptr;
}  // namespace

Fonte* instalasaidas(Fonte* p) { return std::exchange(g_saidas, p); }
Fonte* instalamensalidades(Fonte* p) { return std::exchange(g_mensalidades, p); }
Fonte* saidas() { return g_saidas; }
Fonte* mensalidades() { return g_mensalidades; }

}  // namespace caixa
