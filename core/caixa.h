#pragma once
// What the cash box lists and closes besides its own movements (openings,
// injections and withdrawals): the paid exits of the yard and the monthly
// payments of the subscribers. The yard and the subscribers each install
// their source in their start-up function, as the lookups of core/consultas.h
// are installed; the cash box reads and closes their open rows through it
// and never calls their routines nor names their tables. A source that is
// not installed lists nothing and closes nothing. Every row of a source is
// money received. Sources may throw ErroBanco, as any data routine.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <functional>

namespace caixa {

// An open row as the flow lists it and the closing matches it.
struct Aberto {
  QString codigo;
  QString valor;      // the amount text as the flow shows it
  QString data;       // "dd/mm/yyyy" as stored
  QString descricao;  // the flow's text; empty when read for the closing
  qint64 rowid = 0;   // read for the closing only
};

class Fonte {
 public:
  virtual ~Fonte() = default;
  // Whether an open row keeps the box open (a paid exit does not).
  virtual bool abreocaixa() const = 0;
  // The open rows in stored order, with the flow's text; answers how many.
  virtual int lista(const std::function<void(const Aberto&)>& cada) = 0;
  // Whether any row is open.
  virtual bool temaberto() = 0;
  // The open rows in stored order with their rowid, read on db, the
  // closing's connection (inside its transaction or just before it).
  virtual void confere(const QSqlDatabase& db, const std::function<void(const Aberto&)>& cada) = 0;
  // Closes the quantas rows whose rowids are in the JSON array rowids, on db
  // inside the closing's transaction, with one statement (fechalinhas).
  virtual void fecha(const QSqlDatabase& db, const QString& rowids, int quantas) = 0;
};

// The yard's paid exits and the subscribers' payments; each answers nullptr
// until its subsystem installs it. instala* takes p (not owned) and answers
// the previous one; tests put that back.
Fonte* instalasaidas(Fonte* p);
Fonte* instalamensalidades(Fonte* p);
Fonte* saidas();
Fonte* mensalidades();

// The condition that picks a table's open rows ("fechado = 0"), for every
// statement that reads or closes them. The open rows are a few among years
// of closed ones, but statistics taken when every row was closed say the
// flag selects them all, and SQLite would then read the whole table in its
// order: the condition tells the planner how few they are, so it takes the
// table's index on the flag, and a file that lacks the index still answers,
// by reading the table.
QString abertas(const QString& tabela);

// Closes the rows of tabela whose rowids are in the JSON array rowids (the
// closing matched them open, under its write lock), setting besides the flag
// what mais adds ("campo = expressão, ..."; from the program, never typed).
// Every closing of a cash table goes through here, so each checks the same
// way that it closed exactly the quantas rows it matched: a trigger another
// tool left that ignores the change would otherwise leave rows open that the
// box was told closed, counted again at the next closing. Throws ErroBanco
// when not, and the caller's transaction stores nothing.
void fechalinhas(const QSqlDatabase& db, const QString& tabela, const QString& mais, const QString& rowids,
                 int quantas);

// Hands cada every row of q, a query whose columns are rowid, code, amount
// and date, in that order, for the closing's match (confere).
void percorre(QSqlQuery& q, const std::function<void(const Aberto&)>& cada);

}  // namespace caixa
