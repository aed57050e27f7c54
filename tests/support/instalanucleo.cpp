// The start-up of a test program that links the core alone.
#include "core/consultas.h"
#include "core/instalacao.h"
#include "tests/support/ambiente.h"
#include "tests/support/devolucoes.h"

void instalaambiente() {
  instalanucleo();
  // The core refuses every work until a check is installed, and it has no
  // operators of its own: its tests work as an operator who holds every
  // permission, as the program's start would have installed; a test of a
  // refusal installs its own check.
  static devolucoes::AcessoTeste acesso;
  consultas::instala(&acesso);
}
