#define PARVELA_CARREGAFPRINT_IMPLEMENTACAO
#include "subscribers/carregafprint.h"

#include <dlfcn.h>

#include <mutex>

namespace carregafprint {

namespace {

// The library's name as its package installs it (the runtime package, not
// the development link).
constexpr const char* kBiblioteca = "libfprint-2.so.2";

Funcoes g_funcoes;
bool g_carregada = false;

// What the object calls do while there is no library: nothing was made by
// it, so there is nothing to cancel or free.
void semcarga() {
  Funcoes vazia;
  vazia.g_cancellable_new = []() -> GCancellable* { return nullptr; };
  vazia.g_cancellable_cancel = [](GCancellable*) {};
  vazia.g_object_ref = [](gpointer p) -> gpointer { return p; };
  vazia.g_object_unref = [](gpointer) {};
  g_funcoes = vazia;
}

void abre() {
  // The symbols of GObject and GIO are found through libfprint's own
  // dependencies, which the handle's look-up searches.
  void* h = dlopen(kBiblioteca, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    semcarga();
    return;
  }
  Funcoes f;
  bool completa = true;
#define PARVELA_FPRINT_RESOLVE(nome)                            \
  f.nome = reinterpret_cast<decltype(f.nome)>(dlsym(h, #nome)); \
  completa = completa && f.nome;
  PARVELA_FPRINT_FUNCOES(PARVELA_FPRINT_RESOLVE)
#undef PARVELA_FPRINT_RESOLVE
  if (!completa) {
    semcarga();
    return;
  }
  g_funcoes = f;
  g_carregada = true;
}

std::once_flag g_uma;

}  // namespace

bool carrega() {
  std::call_once(g_uma, abre);
  return g_carregada;
}

const Funcoes& funcoes() {
  carrega();
  return g_funcoes;
}

}  // namespace carregafprint
