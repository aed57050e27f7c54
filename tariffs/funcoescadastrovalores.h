#pragma once
// The stay and amount-due routines the exit windows call. They read the
// entry, the clock, the settings and the tariff row afresh at every call and
// hand them to the plain functions of tariffs/cobranca.h; they keep nothing
// between calls.
//
// How an exit window uses them: read the mode with
// funcoescadastrovalores::carregavalores() (tariffs/valores.h); for modes 3
// to 7 call calculatempopermanencia, otherwise calculahoraspermanencia; show
// the result followed by " horas". When the result is not empty, pass it,
// the entry's vehicle-type code and its deposit text to calculavalorapagar
// and show ValorAPagar::valor formatted "0,00" as it is: the deposit has
// already been taken off, so a negative amount ("-5,00") is what to hand back
// (a free stay, or a charge smaller than the deposit), with no further test.
// valorigualsinal is true exactly when the charge equals the deposit, the
// amount then being "0,00".
//
// Database failures throw ErroBanco (core/banco.h), which the calling window
// shows to the operator.
#include <QString>

#include "tariffs/cobranca.h"

class DetalhesSaida;

namespace funcoescadastrovalores {

// The tolerance (`tolerancia` under textopadrao) and options "01" and "03",
// read now.
cobranca::Configuracao leconfiguracao();

// The stay of the entry with that code in whole hours ("0", "1", "26", ...).
// Shows the entry's date on frm first (the exit's details, core/consultas.h;
// frm may be nullptr). The empty text when the entry is
// dated after today or no entry has the code (the label then shows nothing).
QString calculahoraspermanencia(const QString& codigo, DetalhesSaida* frm);

// The same stay as "hh:mm:ss", the hours running past 24 ("49:30:00").
QString calculatempopermanencia(const QString& codigo, DetalhesSaida* frm);

// The amount due for a stay (a result of one of the two routines above), a
// vehicle-type code (0 to 4) and the deposit taken at entry (its text, as
// stored in the entry): the charge by the stored tariff minus the deposit.
// Nothing is remembered: valorigualsinal belongs to this result only.
cobranca::ValorAPagar calculavalorapagar(const QString& tempo, int tipoveiculo, const QString& sinal);

}  // namespace funcoescadastrovalores
