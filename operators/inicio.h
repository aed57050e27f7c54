#pragma once
class QApplication;

namespace inicio {

// Prepares the application (pt-BR locale, names) without showing anything.
void preparaaplicacao(QApplication& app);
// Start of parvela: the sign-in window, then the event loop.
int executa(QApplication& app);

}  // namespace inicio
