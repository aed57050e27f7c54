#pragma once
// What the registries share: what a save, a change or a delete of a record
// (a client, a vehicle, a supplier, a bill, a payment) answers to its window
// (the outcome, the text the operator is told, and where the focus goes),
// and the codes of a registry table. The record code shows no dialog; the
// window shows the message in a box titled "Parvela" with the icon given here.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/banco.h"
#include "core/plataforma.h"

namespace cadastro {

enum class Desfecho {
  Recusado,       // nothing written: a rule refused the record
  Cancelado,      // the operator answered No
  NaoEncontrado,  // the row to change or delete is not there (any more)
  Inserido,
  Alterado,
  Excluido,
  Mudou,  // nothing written: another counter changed or removed the row the window showed
};

// What became of the row a window loaded, when it is about to be written.
enum class Conferencia {
  Igual,     // stored as loaded: the write may go on
  Alterado,  // another counter changed it (or a new row took its code)
  Removido,  // no row has its code any more
  Repetido,  // none of the rows that repeat its code (an older folder's) is it any more
};

// The box that takes the focus after the operation.
enum class Foco { Nenhum, Razaosocial, Placa };

struct Resultado {
  Desfecho desfecho = Desfecho::Recusado;
  QString mensagem;  // empty: nothing to tell
  Icone icone = Icone::Informacao;
  Foco foco = Foco::Nenhum;
  QString codigo;  // the code the operation worked on
  // Mudou: what became of the row the window loaded.
  Conferencia conferencia = Conferencia::Igual;

  bool gravou() const {
    return desfecho == Desfecho::Inserido || desfecho == Desfecho::Alterado || desfecho == Desfecho::Excluido;
  }
};

// Asks the operator a Yes/No question; true for Yes. The window passes one
// that asks through the platform; no database lock is held while it runs.
using Confirmacao = std::function<bool(const QString& pergunta)>;

// A record's own form of a stored row: the row read back into the record and
// written out again as the record writes it, so that a stored row and a
// loaded record are compared alike (the same fields, nulls and types).
using Forma = std::function<QVariantMap(const QVariantMap& linha)>;

// The first row (in table order) of tabela whose campoChave equals chave,
// every field as stored; empty when none. Names come from the program.
QVariantMap lelinha(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave);
// Whether the row a window loaded is still stored: every field of carregado
// (the loaded record in its form) against the stored rows of the code in
// their form (banco::Lida), so that a twin of an older folder is never taken
// for it. Called
// inside the write's transaction, which holds the write lock (BEGIN
// IMMEDIATE), so nothing can change the row between the check and the write.
Conferencia confere(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave,
                    const QVariantMap& carregado, const Forma& forma);
// The change or the delete of the row loaded only while it is still stored,
// in one transaction: Igual when written; otherwise nothing is written. No
// other row of its code is touched.
// With no carregado (nothing loaded), a row that is there is taken as it is
// and only a missing row refuses (Removido).
Conferencia reescreveseigual(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                             const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma,
                             const QVariantMap& campos);
Conferencia excluiseigual(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                          const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma);
// What the operator is told when the row is no longer the one loaded
// (nothing for Igual): another window of this counter or another counter
// changed it, and the program cannot tell which.
QString textoconferencia(Conferencia c);
// The row of the code a window loaded (carregado, in the record's form),
// as banco::reescreve and banco::exclui find it; with no carregado, the
// first row of the code.
banco::Lida lida(const QString& campoChave, const QVariant& chave, const std::optional<QVariantMap>& carregado,
                 const Forma& forma);
// What a window holds as loaded once its save wrote a record (escrito, in
// the record's own type; escrita, its code and what was written in the
// record's form, as lida makes it): the row written as stored now. Where no
// stored row is it any more (another counter changed it in that instant),
// what was written, which the window's next save then finds changed and
// refuses. Never the first row of the code: among an older folder's twins,
// or after such a change, that row is another's, and held it would let the
// next save overwrite it. Every record window's save holds its row through
// this one rule.
template <class R>
R gravado(const QSqlDatabase& db, const QString& tabela, const banco::Lida& escrita, const R& escrito,
          const std::function<R(const QVariantMap& linha)>& deLinha) {
  const QVariantMap linha = banco::procura(db, tabela, escrita).linha;
  return linha.isEmpty() ? escrito : deLinha(linha);
}
// The answer of a write refused that way: Mudou, its message, the code.
Resultado mudou(Conferencia c, const QString& codigo);
// How a question that deletes a record with a plate (a vehicle, a
// contract) names it, so that of twins under one code, alike in the rest,
// the operator knows which: "descricao, placa ABC-1234"; either alone when
// the other is empty.
QString complaca(const QString& descricao, const QString& guardada);
// Whether more than one row of tabela holds codigo (an older folder's
// twins). A window asks it as it loads a row, for comgemeos.
bool repetido(const QSqlDatabase& db, const QString& tabela, const QString& codigo);
// What a window tells of a refusal once it shows its code's row as stored
// instead of the row it loaded: where the code held twins when that row was
// loaded (gemeos), the row shown may be another record of the code, even
// when it is the only one left, and is told as such (Repetido), never as
// the loaded one changed. Every record window passes its refusals through
// this rule.
Conferencia comgemeos(Conferencia c, bool gemeos);
void comgemeos(Resultado& r, bool gemeos);
// The same in a record's own result type (one that extends Resultado).
template <class R>
R mudou(Conferencia c, const QString& codigo) {
  R r;
  static_cast<Resultado&>(r) = mudou(c, codigo);
  return r;
}
// The record a window loaded, when it is the one of that code; none otherwise,
// so that a write of another code keeps its own checks.
template <class R>
std::optional<R> docodigo(const std::optional<R>& carregado, const QString& codigo) {
  if (carregado && carregado->codigo == codigo) return carregado;
  return std::nullopt;
}

// The codes of a registry table, read in one pass, for the next free code and
// the steps to the previous and the next record. A code's value is the number
// its leading digits form (0 for none or no code); a step lands only on a code
// stored in the "0000#" form, never past the lowest or the highest code.
struct Codigos {
  bool vazia = true;
  qint64 maior = 0;
  qint64 menor = 0;
  QList<qint64> formatados;  // values of the codes stored as "0000#"
  // The highest value among the codes that fit the table's width
  // (banco::larguraCodigo): a longer one is no base for the next code.
  bool algumcabe = false;
  qint64 maiorquecabe = 0;
  int largura = 18;        // banco::larguraCodigo of the table
  QList<qint64> quecabem;  // the values of the codes that fit, unsorted

  // The highest value that fits plus one; "00001" on an empty table. When
  // that one would not fit, the lowest value from 1 up that no code holds;
  // "" when every one is taken.
  QString proximo() const;
  // The lowest value; "00001" on an empty table, "00000" with an empty code.
  QString primeiro() const;
  // The nearest formatted code above (below) codigo up to the highest (down
  // to the lowest) value; codigo itself when there is none.
  QString seguinte(const QString& codigo) const;
  QString anterior(const QString& codigo) const;
};
// tabela is a name of the program, never a typed text. It reads every code:
// the steps and the next code below answer the same from a few rows.
Codigos lecodigos(const QSqlDatabase& db, const QString& tabela);

// The steps of a record window and its first code, answering exactly as
// lecodigos(db, tabela).seguinte(codigo), .anterior(codigo) and .primeiro()
// do, from a few rows of the index of the code's number
// (<tabela>_codigonumero, CAST(codigo AS INTEGER)), so that a step costs the
// same in a table of a thousand codes and of a million. A code SQL reads
// otherwise than banco::valorCodigo (a sign before the digits, 19 digits and
// more, no code) is looked for apart, through the index of the code itself.
QString seguinte(const QSqlDatabase& db, const QString& tabela, const QString& codigo);
QString anterior(const QSqlDatabase& db, const QString& tabela, const QString& codigo);
QString primeiro(const QSqlDatabase& db, const QString& tabela);

// What a window says when no code is left for a new record of tabela (the
// next code came back empty): oque names the record ("cliente"), digitos
// is how its codes are written.
QString semcodigolivre(const QString& oque, const QString& tabela, int digitos = 5);

// The next free code of a table with a text field codigo, in four digits
// (the subscribers' contracts and the payments of bills): the highest
// numeric code plus one, "000#"; 0001 on an empty table. Gaps are reused
// only once the highest code fills its box, as banco::proximoCodigo does.
QString proximocodigo(const QSqlDatabase& db, const QString& tabela);

// What the operator is told, instead of the plain "saved", when a new record
// was stored under another code than the one its window or list proposed,
// since another counter took that code meanwhile: every registration window
// and every small list says it with this text.
QString textocodigotomado(const QString& tomado, const QString& gravado);

// The code a new record's save asks its insert for: the one its window's
// code box holds, and whether that is still the window's own proposal
// (proposta), which the operator did not choose, or a code he typed.
struct CodigoPedido {
  QString codigo;
  bool proposta = false;
};

// Where a new record goes. Decided inside its insert's transaction, which
// holds the write lock (banco::Transacao begins IMMEDIATE), so that no other
// counter stores a row under the code between this look and the write, even
// while a question of the save stood open before it; natabela and proximo
// read through that transaction's connection. A free code is taken as
// asked. A proposal another counter stored meanwhile gives way to the next
// free code (proximo, the window's "Novo" reading), and the record goes on
// with what was typed. A code the operator typed is his choice: taken, it is
// refused, as is a proposal when no free code is left.
struct CodigoEscolhido {
  QString codigo;  // the code the row goes under; "" when refused
  QString tomado;  // the proposal another counter took ("" when none was)
  bool recusado() const { return codigo.isEmpty(); }
  bool trocado() const { return !codigo.isEmpty() && !tomado.isEmpty(); }
  // Refused since the proposal was taken and no code is free.
  bool semlivre() const { return codigo.isEmpty() && !tomado.isEmpty(); }
};
CodigoEscolhido escolhecodigo(const CodigoPedido& pedido, const std::function<bool(const QString& codigo)>& natabela,
                              const std::function<QString()>& proximo);
// What the operator is told once the record is stored: gravado (the
// window's plain "saved" text), or textocodigotomado when it went under
// another code.
QString textodoinserido(const CodigoEscolhido& escolhido, const QString& gravado);

}  // namespace cadastro
