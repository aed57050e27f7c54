#pragma once
// Opening the shared search window for a caller, and handing the chosen
// row back to it.
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "core/consultaslocaliza.h"

class QWidget;

namespace funcoeslocaliza {

// What the calling window does with the row chosen: its code, what it
// showed and the kind of search it came from. A receiver that acts on a
// record finds it through escolhida.guardada(), never by the code alone,
// which an older folder's twins share. Answers false when it refused the
// choice and the search window is to stay open (it may have shown the
// search again); true closes the search window.
using Recebe = std::function<bool(const consultaslocaliza::Escolhida& escolhida)>;

// How a choice goes back to the window that opened the search.
struct Devolucao {
  // The work the choice does, by the name the permissions know: the
  // receiving window, or the main window's command. Asked when the operator
  // chooses; refused, the search window closes and nothing is handed back.
  QString trabalho;
  // Empty: the choice is handed to nobody and the search window closes.
  Recebe recebe;
  // Which of the window's receivers of that kind and work this is, where it
  // has more than one: the list made for one is never handed to another.
  QString qual = {};
};

// Shows the search window (created on first use, modeless) on behalf of the
// window named nomeform, for the search kind tipo: 1 vehicles, 2 clients,
// 3 operators, 4 operators for the reports window, 5 subscriber contracts,
// 52 subscriber contracts for a reversal, 6 payment methods, 7 suppliers.
// Opened again for the same caller, kind and work, an open window keeps its
// rows, typed text, option and columns; for another kind or another
// receiver its list, current row, choice and sort are cleared, and its
// columns and options are the kind's: rows of one kind are never handed to
// a receiver of another.
void abrelocaliza(const QString& nomeform, int tipo, Devolucao devolucao);

// Hands the selected row to the receiver the search window was opened with
// (the argument is not used) and closes the search window, unless the
// receiver refused the choice. A list of another kind than the one asked
// hands nothing back. May throw ErroBanco and ProgramaEncerrado from the
// receiver.
void retornaregistroselecionado(int tipo = 0);

// A receiver that shows the chosen record read-only in a registration
// window: the very row chosen (JanelaCadastro::carregaescolhido). A window
// without the loader is left alone, so a new record keeps its code; a
// window closed meanwhile receives nothing.
Recebe carregaregistro(QWidget* janela);

// A registration window's carregaescolhido: mostra reads the row chosen and
// shows it, answering whether it was still stored as shown; when it was not,
// the operator is told (consultaslocaliza::textonaoguardada) and the search
// stays open. A database failure is told too. Answers what mostra did.
bool mostraescolhido(const std::function<bool()>& mostra);

// The stored row chosen, read now for a box that shows a code and a name
// (Escolhida::guardada): every field as stored. None, told
// (textonaoguardada), when it no longer shows what the list showed; a row
// given whole, not listed by a search, answers the first row of its code,
// or an empty row when none is stored. Throws ErroBanco.
std::optional<QVariantMap> linhaescolhida(const consultaslocaliza::Escolhida& escolhida);

// A receiver that writes the chosen code into a code box as the operator
// would type it, and holds the stored row chosen in the box while the box
// shows that code: the name beside it, and whatever else its window reads
// of that record, come from the row chosen, never from the first row of
// the code (an older folder's twins share it). Its change handling runs
// even when the box already showed that code. A box holds a code only, so
// only a row of kind `tipo` is taken; a row no longer stored as listed is
// refused, told, and the search stays open.
Recebe escreve(QWidget* caixa, int tipo);

// The row a code box was filled with from the search (linhaescolhida),
// while the box still shows what that fill wrote: none once it was typed
// over, cleared or written otherwise, or when it was never so filled.
std::optional<QVariantMap> linhadacaixa(const QWidget* caixa);
// One field of that row; none when the box holds no row chosen.
std::optional<QString> campodacaixa(const QWidget* caixa, const QString& campo);
// The choice that filled the box, for a window that shows its record
// (carregaregistro); none as for linhadacaixa.
std::optional<consultaslocaliza::Escolhida> escolhidadacaixa(const QWidget* caixa);

}  // namespace funcoeslocaliza
