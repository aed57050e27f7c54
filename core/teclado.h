#pragma once
// The keyboard as the counter operators use it, the same in every window:
// Enter presses the focused button (the default button otherwise, as each
// window sets it), and F1 to F8 belong to the registration window they were
// typed in (core/funcoescadastro.h).

namespace teclado {

// Installs both on the application, once; the program's start and the test
// support call it.
void instala();

}  // namespace teclado
