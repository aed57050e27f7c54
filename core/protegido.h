#pragma once
// Every window entry point (a click, a key, a timer) ends an event handler,
// and nothing may cross it: a database failure is told to the operator (or
// ends the program, as its guard asks) and the end of the program unwinds
// quietly. The data layer only throws; this is where the operator hears of it.
#include <exception>
#include <utility>

#include "core/banco.h"
#include "core/plataforma.h"

// Tells the operator of a database failure, or asks what its guard asks,
// and ends the program when the guard or the cause calls for it: a file that
// is not a database, an essential table, a missing cadastros.mdb at the
// openers of operadores and saida. A file another program holds past the
// wait never ends it, whichever opener met it: it is told, and the program
// goes on. Answers whether the end was requested.
bool avisaerrobanco(const ErroBanco& e);

// The data folder set now is another than the one the open windows loaded
// their records from (the settings window saved another one, or another
// program wrote the setting and an opening was refused for it): every window
// but the main one is closed, the new folder is acknowledged, the main window
// loads itself again from it and the operator is told once. recusada: an
// operation was refused for it, so the operator also hears nothing was stored.
void trocapasta(bool recusada);
// Called by the main window's reload after a change of folder
// (Avisos::pastatrocada) when it could not read the new folder: the change's
// message then says the main window was not loaded, instead of that it was.
void recargafalhou();
// Whether the folder set now differs from the one the open windows hold.
bool pastatrocada();

// Runs f; answers whether it ran to its end.
template <class F>
bool protegido(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const ProgramaEncerrado&) {
  } catch (const ErroBanco& e) {
    avisaerrobanco(e);
  } catch (const std::exception& e) {
    plataforma().mensagem(QString::fromUtf8(e.what()), Icone::Critico);
  }
  return false;
}
