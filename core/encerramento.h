#pragma once
// The one way the program ends, whoever asks for it (the "Sair" commands,
// the last wrong password, a missing database, the main window closing):
// what must not be left half done is finished first, then the windows close
// as themselves, then the databases, and only then does the platform end
// the program.
#include <QObject>
#include <functional>

namespace encerramento {

// A step that runs first when the program ends, while dono exists (the
// main window switches off a gate relay still on).
void aoencerrar(QObject* dono, std::function<void()> passo);

// The orderly steps without the end itself: the steps above, every open
// window closed, the databases closed. The settings keep nothing open.
void fecha();
// fecha, then the platform ends the program with codigo. An end asked
// while one is already running (a window that ends the program as it
// closes) adds nothing.
void encerra(int codigo);
// True while fecha runs.
bool emandamento();

// SIGTERM, SIGINT and SIGHUP (a logout, a service stop, Ctrl+C, a closed
// terminal) end the program through encerra(0) from its event loop, as the
// "Sair" command does. Needs the application object.
void instalasinais();

}  // namespace encerramento
