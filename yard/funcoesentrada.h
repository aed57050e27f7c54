#pragma once
// The entry table `entrada` and the yard list of the main window: one row per
// vehicle entry, open until the exit finishes it. The yard list is the
// in-memory index of the open entries; the counter windows find a vehicle in
// the yard by its plate through the list, never through the table.
#include <QList>
#include <QString>
#include <functional>

class QObject;
class QTreeWidget;
class QTreeWidgetItem;

namespace funcoesentrada {

// ---- the table (no window involved) ----

// Stores a new open entry and answers its code ("0000#/yy"). Plates are
// stored in capitals whatever was typed. An empty
// deposit, or any deposit while option "12" is off, is stored as "0,00"; an
// empty client code as "0000"; the type only when given.
QString adicionaregistroentrada(const QString& data, const QString& hora, const QString& placa,
                                const QString& tipo, const QString& sinal, const QString& codigocliente,
                                const QString& codigodebarras);
// The next code of the current year: the highest number of this year plus one.
QString proximocodigoentrada();
// Marks the entry finished, every other field as it was; a code without a
// row changes nothing.
void finalizaentrada(const QString& codigo);
// Gives the entry a new plate (7 characters) and opens it again, every other
// field as it was (a missing type becomes "0"); always true.
bool alteraplacaentrada(const QString& codigo, const QString& placa);
// Code of the first open entry of that plate in the table; empty when none.
QString retornacodigoentradaaberta(const QString& placa);
// The query behind it (one bind, :p), so that its plan can be checked.
QString consultaentradaaberta();
// Whether the entry with that code exists and is still open.
bool entradaaberta(const QString& codigo);
// Plate of the open entry with that external code; empty when none.
QString retornaplacacodigodebarras(const QString& codigodebarras);

// Fields of the entry with that code; empty text when no row has it.
QString retornahoraentrada(const QString& codigo);
QString retornadataentrada(const QString& codigo);
QString retornacodigodebarrasentrada(const QString& codigo);
QString retornasinalentrada(const QString& codigo);
QString retornacodigoclienteentrada(const QString& codigo);
// "0" for an entry stored without a type.
QString retornatipoentrada(const QString& codigo);

// One row of the yard list: code, plate with its dash, vehicle text (in
// rental mode the client's name), time and date.
struct LinhaPatio {
  QString codigo;
  QString placa;
  QString veiculo;
  QString hora;
  QString data;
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

// ---- the yard list of the main window ----

// Empties the list and fills it again from the open entries. A rebuild asked
// for while one runs (its wait window lets timers run) is not started inside
// it: the running one reads the table once more when it ends.
void carregalistatemporeal();
void carregalistatemporeal(QTreeWidget* lista);
// Adds an entry just stored at the end of the list (the entry windows).
void adicionanalista(const QString& codigo, const QString& placa, const QString& codigocliente,
                     const QString& hora, const QString& data);
QTreeWidgetItem* adicionanalista(QTreeWidget* lista, const LinhaPatio& linha);
// Whether the list is being rebuilt now.
bool listaemreconstrucao();
// Runs f now; while the list is being rebuilt, as soon as the rebuild has
// ended (unless contexto is gone by then). The counter's entries and exits
// go through it, so that none works on a half-built list.
void aposreconstrucao(QObject* contexto, std::function<void()> f);

// Whether an open entry has that 7-character plate, or that plate as the
// list shows it ("ABC-1234"); exact, in capitals whatever the case typed.
// They ask the table (the open entries' index), so they hold without a main
// window and see the entries of another counter sharing the data folder.
bool verificaplacanopatio(const QString& placa);
bool verificaplacaformatadanopatio(const QString& placaformatada);
// The table lookup behind both.
bool placaemabertas(const QString& placa);
// Its query (one bind, :p), so that its plan can be checked.
QString consultaplacaemabertas();
// Lookups on the list by the plate as above. Without a main window they
// find nothing.
// Entry time of the row, "xx:xx" when none.
QString retornahoranalista(const QString& placaformatada);
// Entry code of the row, empty when none.
QString retornacodigonalista(const QString& placa);
// Removes the row of the entry with that code (the one just finished), or,
// without a code, the last row of that plate; nothing else changes.
void removeveiculodalista(const QString& placa, const QString& codigo = QString());

// The 7-character plate of a row: its plate column without the dash.
QString placacompacta(const QTreeWidgetItem* item);

}  // namespace funcoesentrada
