#pragma once
// Opening the shared search window for a caller, and handing the chosen
// code back to it.
#include <QString>

namespace funcoeslocaliza {

// Shows the search window (created on first use, modeless) on behalf of the
// window named nomeform, for the search kind tipo: 1 vehicles, 2 clients,
// 3 operators, 4 operators for the reports window, 5 subscriber contracts,
// 52 subscriber contracts for a reversal, 6 payment methods, 7 suppliers. An open window keeps its rows,
// typed text, option and columns; only the context, the new-record button
// and what the kind names change.
void abrelocaliza(const QString& nomeform, int tipo);

// Hands the code of the selected row to the window that asked (by the name
// and kind the search window holds; the argument is not used) and closes
// the search window; a refused change of an entry's vehicle leaves it open.
// Destinations are reached by name through the window registry, their
// routines through the interfaces and lookups of core/consultas.h; a
// destination that is not open, or not built, receives nothing. May throw ErroBanco and
// ProgramaEncerrado from the destination's routines.
void retornaregistroselecionado(int tipo = 0);

// The client panel of a counter window ("frmentrada" or "frmacesso"): the
// code, the client's name and the frame shown. Used by the search hand-back
// and by the client window for a client registered on the spot; a window
// that is not open receives nothing.
void painelcliente(const QString& nome, const QString& codigo);

}  // namespace funcoeslocaliza
