#pragma once
class QApplication;

namespace inicio {

// Prepares the application (pt-BR locale, names, the password library)
// without showing anything.
void preparaaplicacao(QApplication& app);
// What parvela does before its event loop: the application prepared, the
// operators' table opened and the sign-in window shown; false when the
// database cannot be used (the operator has been told why).
bool inicia(QApplication& app);
// Start of parvela: the sign-in window, then the event loop.
int executa(QApplication& app);
// Shows the sign-in window on its own, never inside the main window: at the
// start and when the operator is changed.
void mostrasenha();

}  // namespace inicio
