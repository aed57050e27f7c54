#pragma once
// What a save, a change or a delete of a client or a vehicle answers to its
// window: the outcome, the text the operator is told, and where the focus
// goes. The record code shows no dialog; the window shows the message in a
// box titled "Parvela" with the icon given here.
#include <QString>
#include <functional>

#include "core/plataforma.h"

namespace cadastro {

enum class Desfecho {
  Recusado,       // nothing written: a rule refused the record
  Cancelado,      // the operator answered No
  NaoEncontrado,  // the row to change or delete is not there (any more)
  Inserido,
  Alterado,
  Excluido,
};

// The box that takes the focus after the operation.
enum class Foco { Nenhum, Razaosocial, Placa };

struct Resultado {
  Desfecho desfecho = Desfecho::Recusado;
  QString mensagem;  // empty: nothing to tell
  Icone icone = Icone::Informacao;
  Foco foco = Foco::Nenhum;
  QString codigo;  // the code the operation worked on

  bool gravou() const {
    return desfecho == Desfecho::Inserido || desfecho == Desfecho::Alterado || desfecho == Desfecho::Excluido;
  }
};

// Asks the operator a Yes/No question; true for Yes. The window passes one
// that asks through the platform; no database lock is held while it runs.
using Confirmacao = std::function<bool(const QString& pergunta)>;

}  // namespace cadastro
