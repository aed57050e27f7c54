#pragma once
// The yard list of the main window: the in-memory index of the open entries
// (yard/funcoesentrada.h), one row per entry. The counter windows find a
// vehicle in the yard by its plate through the list or the table.
#include <functional>

#include "yard/funcoesentrada.h"

class QObject;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace funcoesentrada {

// The yard list widget. A row that leaves it, by whatever road (an exit, an
// exit refused as no longer in the yard, a rebuild, a removal by plate),
// takes the operator's choice with it when it held it: no other row becomes
// current or selected in its place, so "Efetuar Saída" pressed again does
// nothing until the operator chooses a row. A choice on a row that stays is
// kept.
QTreeWidget* crialista(QWidget* pai);

// Empties the list and fills it again from the open entries. A rebuild asked
// for while one runs (its wait window lets timers run) is not started inside
// it: the running one reads the table once more when it ends. The highlight
// and the selection stay on the entries they were on, each found by its
// code and what its row showed (entradadalinha), never another entry of its
// code; an entry gone from the yard, or shown otherwise now, leaves nothing
// highlighted in its place.
void carregalistatemporeal();
void carregalistatemporeal(QTreeWidget* lista);
// Adds an entry just stored at the end of the list (the entry windows).
void adicionanalista(const QString& codigo, const QString& placa, const QString& codigocliente, const QString& hora,
                     const QString& data);
QTreeWidgetItem* adicionanalista(QTreeWidget* lista, const LinhaPatio& linha);
// Whether the list is being rebuilt now.
bool listaemreconstrucao();
// Runs f now; while the list is being rebuilt, as soon as the rebuild has
// ended (unless contexto is gone by then). The counter's entries and exits
// go through it, so that none works on a half-built list.
void aposreconstrucao(QObject* contexto, std::function<void()> f);

// Lookups on the list by the plate, exact, in capitals whatever the case
// typed. Without a main window they find nothing.
// No road of the program goes by them any more: a row's text can name
// another open entry of the same plate, and another counter makes the list
// stale. The counter windows go by the entry's own key instead (the row's
// code, the entry read once by leentradaaberta, a ticket's entry by
// leentradacodigodebarras); these stay for code that asks the list itself.
// Entry time of the row, "xx:xx" when none.
QString retornahoranalista(const QString& placaformatada);
// Entry code of the row, empty when none.
QString retornacodigonalista(const QString& placa);
// Removes the rows of the entry with that code (the one just finished: the
// exit by a receipt's code alone finishes every open entry of its code), or,
// without a code, the last row of that plate; nothing else changes. The
// rows of a code come from the list's own index by code (crialista), not
// from a read of every row.
void removeveiculodalista(const QString& placa, const QString& codigo = QString());
// Removes the row that shows that entry (of twins alike in what they show,
// the last), and no other row of its code.
void removeveiculodalista(const EntradaMostrada& linha);
// A road from a row found the entry it shows no longer in the yard as shown
// (s): finished, its row leaves the list; changed by another counter, the
// list is read again, so that it shows the entry as stored. An entry still
// open as shown keeps its row.
void naomostrada(const EntradaMostrada& linha, Situacao s);
// An exit road was refused the entry with that code as no longer in the yard:
// its row leaves the list, where another counter's exit had left it. An
// entry still open (refused for another reason) keeps its row.
void foradopatio(const QString& codigo);

// The plate of a row: its plate column without the dash, whole.
QString placacompacta(const QTreeWidgetItem* item);
// The entry a row shows: its code, plate, time and date as listed. Every
// road that takes a row of the list (its exit, the change of its vehicle,
// the vehicle's record) acts on this entry, never on the first of its code.
EntradaMostrada entradadalinha(const QTreeWidgetItem* item);
// Whether a row shows that entry.
bool mostra(const QTreeWidgetItem* item, const EntradaMostrada& linha);

}  // namespace funcoesentrada
