#pragma once
// Opening the shared search window for a caller, and handing the chosen
// code back to it.
#include <QString>
#include <functional>

class QWidget;

namespace funcoeslocaliza {

// What the calling window does with the chosen code. Answers false when it
// refused the choice and the search window is to stay open (it may have
// shown the search again); true closes the search window.
using Recebe = std::function<bool(const QString& codigo)>;

// How a choice goes back to the window that opened the search.
struct Devolucao {
  // The work the choice does, by the name the permissions know: the
  // receiving window, or the main window's command. Asked when the operator
  // chooses; refused, the search window closes and nothing is handed back.
  QString trabalho;
  // Empty: the choice is handed to nobody and the search window closes.
  Recebe recebe;
};

// Shows the search window (created on first use, modeless) on behalf of the
// window named nomeform, for the search kind tipo: 1 vehicles, 2 clients,
// 3 operators, 4 operators for the reports window, 5 subscriber contracts,
// 52 subscriber contracts for a reversal, 6 payment methods, 7 suppliers. An open window keeps its rows,
// typed text, option and columns; only the context, the new-record button,
// what the kind names and the receiver of the choice change.
void abrelocaliza(const QString& nomeform, int tipo, Devolucao devolucao);

// Hands the code of the selected row to the receiver the search window was
// opened with (the argument is not used) and closes the search window,
// unless the receiver refused the choice. May throw ErroBanco and
// ProgramaEncerrado from the receiver.
void retornaregistroselecionado(int tipo = 0);

// A receiver that shows the chosen record read-only in a registration
// window: the code goes into its txtcodigo and its loader shows the record.
// A window without the loader is left alone, so a new record keeps its code;
// a window closed meanwhile receives nothing.
Recebe carregaregistro(QWidget* janela);

// A receiver that writes the chosen code into a box as the operator would
// type it: its change handling runs when the text differs.
Recebe escreve(QWidget* caixa);

}  // namespace funcoeslocaliza
