/*
 * Hands out the program's single notice board, created on first use.
 */
#include "core/avisos.h"

Avisos& avisos() {
  static Avisos a;
  return a;
}
