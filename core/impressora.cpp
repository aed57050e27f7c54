#include "core/impressora.h"

namespace {
Impressora* g_instalada = nullptr;
Impressora* g_real = nullptr;
}  // namespace

Impressora& impressora() {
  if (g_instalada) return *g_instalada;
  if (g_real) return *g_real;
  static ImpressoraNenhuma nenhuma;
  return nenhuma;
}

Impressora* instalaImpressora(Impressora* i) {
  Impressora* anterior = g_instalada;
  g_instalada = i;
  return anterior;
}

void instalaImpressoraReal(Impressora* i) { g_real = i; }
