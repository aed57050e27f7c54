#pragma once
// The main window shown and maximised for an operator holding every
// permission, so that a test reaches windows through its menu: the operator
// the test signed in, else 00001.
#include "core/janelas.h"
#include "core/sessao.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

inline Frmprincipal* abreprincipalcomtodasaspermissoes() {
  Frmprincipal* p = frmprincipal();
  Sessao::Permissoes todas;
  todas.fill(true);
  if (!sessao().conectado()) sessao().entra(QStringLiteral("00001"), QString());
  sessao().concede(todas);
  janelas::mostra(p);
  verificajanela::maximiza(p);
  return p;
}
