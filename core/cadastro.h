#pragma once
// What the registries share: what a save, a change or a delete of a record
// (a client, a vehicle, a supplier, a bill, a payment) answers to its window
// (the outcome, the text the operator is told, and where the focus goes),
// and the codes of a registry table. The record code shows no dialog; the
// window shows the message in a box titled "Parvela" with the icon given here.
#include <QList>
#include <QSqlDatabase>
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

// The codes of a registry table, read in one pass, for the next free code and
// the steps to the previous and the next record. A code's value is the number
// its leading digits form (0 for none or no code); a step lands only on a code
// stored in the "0000#" form, never past the lowest or the highest code.
struct Codigos {
  bool vazia = true;
  qint64 maior = 0;
  qint64 menor = 0;
  QList<qint64> formatados;  // values of the codes stored as "0000#"

  // The highest value plus one; "00001" on an empty table.
  QString proximo() const;
  // The lowest value; "00001" on an empty table, "00000" with an empty code.
  QString primeiro() const;
  // The nearest formatted code above (below) codigo up to the highest (down
  // to the lowest) value; codigo itself when there is none.
  QString seguinte(const QString& codigo) const;
  QString anterior(const QString& codigo) const;
};
// tabela is a name of the program, never a typed text.
Codigos lecodigos(const QSqlDatabase& db, const QString& tabela);

// The next free code of a table with a text field codigo, in four digits
// (the subscribers' contracts and the payments of bills): the highest
// numeric code plus one, "000#"; 0001 on an empty table. Gaps are not reused.
QString proximocodigo(const QSqlDatabase& db, const QString& tabela);

}  // namespace cadastro
