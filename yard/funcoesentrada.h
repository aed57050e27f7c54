#pragma once
// The entry table `entrada`: one row per vehicle entry, open until the exit
// finishes it. No widget here: the yard list of the main window, built from
// these rows, is yard/listapatio.h.
#include <QList>
#include <QString>
#include <optional>

#include "core/banco.h"
#include "core/consultas.h"

namespace funcoesentrada {

// Stores a new open entry and answers its code ("0000#/yy"). Plates are
// stored as placa::armazena writes them (capitals, no separator) whatever was
// typed or handed on. An empty
// deposit, or any deposit while option "12" is off, is stored as "0,00"; an
// empty client code as "0000"; the type only when given; the external code
// only when it is not blank.
QString adicionaregistroentrada(const QString& data, const QString& hora, const QString& placa,
                                const QString& tipo, const QString& sinal, const QString& codigocliente,
                                const QString& codigodebarras);
// The next code of the current year: the highest number of this year plus one.
QString proximocodigoentrada();
// Marks the entry finished, every other field as it was and the row in its
// place in the table; a code without a row changes nothing.
void finalizaentrada(const QString& codigo);
// The same on the connection of the entry table, opened by the caller.
// Every row of the code must take the flag: when the file keeps one as it
// was (a trigger of another tool) it throws ErroBanco and the caller's
// transaction stores nothing.
void finalizaentrada(const QSqlDatabase& db, const QString& codigo);
// Marks that one open row finished, in place, inside the caller's
// transaction (the exit's); throws ErroBanco when the row did not change.
void finalizaentrada(const QSqlDatabase& db, qint64 rowid);
// Gives the open entry a new plate (7 characters), every other field as it
// was (a missing type becomes "0"); true, also when no entry has the code.
// False, with nothing written, when the entry is finished (its exit was
// registered, by another counter too, after the list showed it).
bool alteraplacaentrada(const QString& codigo, const QString& placa);
// Code of the open entry of that plate: the first in the table spelled as
// placa::armazena writes the plate, else the first in any spelling (an older
// build stored "abc1234"); empty when none.
QString retornacodigoentradaaberta(const QString& placa);
// The query behind it (one bind, :p), so that its plan can be checked.
QString consultaentradaaberta();
// Whether the entry with that code exists and is still open.
bool entradaaberta(const QString& codigo);
// What every exit road says of an entry it was handed or had shown that is
// no longer open (another counter registered its exit, or it never was).
QString textoforadopatio(const QString& codigo);
// Plate of the open entry with that external code; empty when none, and for
// a blank code. No road of the program goes by it any more: a ticket's plate
// typed into the boxes could find another entry of that plate, so the exit
// and the entry windows take the ticket's own entry (leentradacodigodebarras)
// and hand that row on as a row of the yard list would show it.
QString retornaplacacodigodebarras(const QString& codigodebarras);

// One row of the table, as stored. tipo is "0" for an entry stored without
// a type; a field without value is the empty text.
struct Entrada {
  QString codigo;
  QString data;
  QString hora;
  QString placa;
  QString operador;
  bool finalizado = false;
  QString sinal;
  QString codigocliente;
  QString tipo;
  QString codigodebarras;
  // Which stored row it is, where the read gave it (the reads by plate and
  // by external code do).
  std::optional<qint64> rowid{};
};
// The entry with that code (the first row of it by table order); nullopt
// when no row has it.
std::optional<Entrada> leentrada(const QString& codigo);
// The open entry of that plate (found as retornacodigoentradaaberta finds
// it, in any spelling), read in one query; nullopt when the plate is not in
// the yard. The exit windows read all they show of a vehicle from it.
std::optional<Entrada> leentradaaberta(const QString& placa);
// The open entry of that external code (the first by table order), read in
// one query; nullopt when none, and for a blank code. A ticket's exit closes
// this entry, whatever its plate.
std::optional<Entrada> leentradacodigodebarras(const QString& codigodebarras);
// The first open entry of that code by table order, read whole; nullopt when
// none of its rows is open. What the exit by a receipt's code alone (no row
// known) shows and closes first: an older folder may keep a finished entry
// of another car before it under the same code.
std::optional<Entrada> leentradaabertadocodigo(const QString& codigo);
// Its row as stored, every field, on the connection of the entry table
// inside the caller's transaction (the exit); empty when none is open.
QVariantMap linhaabertadocodigo(const QSqlDatabase& db, const QString& codigo);

// The entry a row of the yard list shows (core/consultas.h): every road
// from a row acts on it, never on the first row of its code, which an older
// folder may share with another car's entry.
using ::EntradaMostrada;
// What a row of the list shows of an entry read whole (by its plate).
EntradaMostrada mostradade(const Entrada& e);
// The row that shows it, as the data layer finds it (banco::procura,
// banco::reescreve): the first row of its code, still open, whose plate (in
// any spelling), time and date are the ones shown.
banco::Lida lida(const EntradaMostrada& m);
// The same row open or finished: what the receipt of its exit reads once
// the exit has finished it.
banco::Lida lidadaentrada(const EntradaMostrada& m);
// The open row lida names, every field and its rowid, inside the caller's
// transaction (the exit finishes that row and no other); nullopt when no
// row shows it open any more.
struct LinhaEntrada {
  qint64 rowid = 0;
  QVariantMap campos;
};
std::optional<LinhaEntrada> linhaaberta(const QSqlDatabase& db, const EntradaMostrada& m);
// What became of the entry a row showed.
enum class Situacao {
  Aberta,       // still in the yard as shown
  ForaDoPatio,  // its exit was registered, or no entry of its code is open
  Alterada,     // another counter changed it (its plate) since it was shown
};
struct Mostrada {
  Situacao situacao = Situacao::ForaDoPatio;
  std::optional<Entrada> entrada;  // the entry as stored, while Aberta
};
Mostrada leentradamostrada(const EntradaMostrada& m);
// The same on the connection of the entry table, inside the caller's
// transaction.
Mostrada leentradamostrada(const QSqlDatabase& db, const EntradaMostrada& m);
// What a road from the row says of an entry another counter changed since
// the list showed it.
QString textoalterada(const EntradaMostrada& m);
// What an exit road says of an entry that is not Aberta: textoforadopatio
// or textoalterada.
QString textonaomostrada(Situacao s, const EntradaMostrada& m);
// Gives the entry that row shows a new plate (as alteraplacaentrada by its
// code does), in one transaction; no other row of its code is touched.
// Anything but Aberta writes nothing.
Situacao alteraplacaentrada(const EntradaMostrada& m, const QString& placa);

// Single fields of the entry with that code, for code that needs one field;
// empty text when no row has it. A window that shows an entry reads it once
// (leentrada, leentradaaberta) instead.
QString retornahoraentrada(const QString& codigo);
QString retornadataentrada(const QString& codigo);
QString retornacodigodebarrasentrada(const QString& codigo);
QString retornasinalentrada(const QString& codigo);
QString retornacodigoclienteentrada(const QString& codigo);
// "0" for an entry stored without a type.
QString retornatipoentrada(const QString& codigo);

// One row of the yard list: code, plate as placa::mostra shows it (whole,
// also for an entry an older build stored in small letters, with a separator
// or longer than the boxes take), vehicle text (in rental mode the client's
// name), time and date.
struct LinhaPatio {
  QString codigo;
  QString placa;
  QString veiculo;
  QString hora;
  QString data;
  std::optional<qint64> rowid{};  // which stored row, when read from the table
};
// The row for an entry, column 3 by option "11" read now.
LinhaPatio linhapatio(const QString& codigo, const QString& placa, const QString& codigocliente,
                      const QString& hora, const QString& data);
// The open entries as stored, in table order.
struct EntradaAberta {
  QString codigo;
  QString placa;
  QString codigocliente;
  QString hora;
  QString data;
};
QList<EntradaAberta> entradasabertas();
// The rows of every open entry, in table order, as linhapatio makes them,
// read in one query: option "11" is read once and the vehicle (or client)
// texts come from a join, never from a lookup per row.
QList<LinhaPatio> linhaspatio();
// Its query, by option "11" (no binds), so that its plan can be checked.
QString consultalinhaspatio(bool aluguel);

// Whether an open entry has that plate in any spelling (as typed, or a
// registration's "XYZ-9876"), or that plate as the list shows it
// ("ABC-1234", which must have its dash in fourth place).
// They ask the table (the open entries' index), so they hold without a main
// window and see the entries of another counter sharing the data folder.
bool verificaplacanopatio(const QString& placa);
// No road of the program goes by this one any more: the entry windows read
// the open entry of the typed plate once (leentradaaberta) and hand that
// entry on by its own code, never by the list's text of a plate.
bool verificaplacaformatadanopatio(const QString& placaformatada);
// The table lookup behind both.
bool placaemabertas(const QString& placa);
// Its query (one bind, :p), so that its plan can be checked.
QString consultaplacaemabertas();
}  // namespace funcoesentrada
