#pragma once
class QApplication;

namespace inicio {

// Registers the windows and installs the lookups of every subsystem (each
// subsystem's instala* function); the program calls it once at the start,
// and the test support before any test runs.
void instalaprograma();

// Prepares the application (pt-BR locale, names, the password library)
// without showing anything.
void preparaaplicacao(QApplication& app);
// Start of parvela: the sign-in window, then the event loop.
int executa(QApplication& app);
// Shows the sign-in window on its own, never inside the main window: at the
// start and when the operator is changed.
void mostrasenha();

}  // namespace inicio
