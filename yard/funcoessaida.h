#pragma once
// The exit table `saida`, one row per vehicle exit under the code of the
// entry it closes, an open cash movement until the cash box is closed; the
// exit itself; and the name under which the exit reaches the text receipt
// for the mini printer (core/impressora.h). Storing only: the
// exit windows ask, print and update the yard list.
#include <QDateTime>
#include <QString>

#include "core/banco.h"
#include "core/dinheiro.h"
#include "core/impressora.h"
#include "yard/funcoesentrada.h"

namespace funcoessaida {

// An exit the counter must not store: the entry is already finished (or
// does not exist), so the vehicle was charged already.
class SaidaRecusada : public ErroBanco {
 public:
  using ErroBanco::ErroBanco;
};

// The whole exit as stored: the exit row and the finish of the entry in one
// transaction (a refused or failed exit leaves both as they were). Asks
// nothing and prints nothing: the receipt and the yard list are the
// window's. Throws SaidaRecusada, or ErroBanco on a database failure (also
// when the file keeps the entry open: a trigger of another tool).
// momento is the exit time to store (the one the amount was worked out for);
// unset, the time now.
//
// Every exit is the exit of one entry row: the one a row of the yard list
// shows, the one its plate or its ticket found (funcoesentrada::mostradade),
// by its rowid where the row carries it. Only that row is finished, every
// other row of its code stays as it is. Its exit row is stored under its
// code with its own plate and external code (placa, what the window shows,
// is never stored in its place). Throws SaidaRecusada when no row shows it
// open any more (its exit registered, or another counter changed it).
//
// An entry whose exit row is stored already (an older program stored the
// exit and stopped before finishing the entry) is finished without a second
// exit row or charge, and answers false (textosaidajagravada says so); true
// when its exit row was stored now. Where an older folder keeps several
// entries under one code, an entry's exit is told from its twin's by
// counting the exit rows of that code and plate against its entries of that
// plate already closed, so the same car twice under one code leaves once for
// each entry and is charged once for each.
bool registrasaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento = QDateTime());
// What the exit says of an entry it finished without a charge, its exit row
// being stored already.
QString textosaidajagravada(const QString& codigo);
// A receipt's code alone, no row known (what data tools and the tests hand
// on): the first open row of the code goes down the same exit, and every
// other open row of the code is finished with it (no exit row of its own).
// True; throws SaidaRecusada when no row of the code is open.
bool registrasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento = QDateTime());
// The exit row of the entry a row showed: of its code and the entry's plate
// (in any spelling), the one stored last, every field; empty when none. An
// older folder's two entries under one code each have an exit of their own;
// right after an exit, the one it stored, also when the same car left before
// under that code.
QVariantMap ultimasaida(const EntradaMostrada& linha);
// Closes the exit at cash-box closing: fechado Yes, every other field as it
// was; a code without a row changes nothing.
void fechasaida(const QString& codigo);

// The text receipt for the mini printer lives with the printer
// (core/impressora.h): the monthly receipt prints through it too.
using ::Comprovante;
using ::imprimecomprovante;
using ::programaimpressao;

}  // namespace funcoessaida
