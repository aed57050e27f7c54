#pragma once
// Every window entry point (a click, a key, a timer) ends an event handler,
// and nothing may cross it: a database failure is told to the operator and
// the end of the program unwinds quietly.
#include <exception>
#include <utility>

#include "core/banco.h"
#include "core/plataforma.h"

// Runs f; answers whether it ran to its end.
template <class F>
bool protegido(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const ProgramaEncerrado&) {
  } catch (const ErroBanco& e) {
    plataforma().mensagem(e.texto(), Icone::Critico);
  } catch (const std::exception& e) {
    plataforma().mensagem(QString::fromUtf8(e.what()), Icone::Critico);
  }
  return false;
}
