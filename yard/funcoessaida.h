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
// window's. Throws SaidaRecusada, or ErroBanco on a database failure.
// momento is the exit time to store (the one the amount was worked out for);
// unset, the time now.
//
// Every exit is the exit of one entry row: the one a row of the yard list
// shows, the one its plate or its ticket found (funcoesentrada::mostradade).
// Only that row is finished, every other row of its code stays as it is.
// Its exit row is stored under its code with its own external code. Throws
// SaidaRecusada when no row shows it open any more (its exit registered, or
// another counter changed it), or when its exit row is stored already: where
// an older folder keeps several entries under one code, an entry's exit is
// told from its twin's by counting the exit rows of that code and plate
// against its entries of that plate already closed, so the same car twice
// under one code leaves once for each entry.
bool registrasaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento = QDateTime());
// A receipt's code alone, no row known: the first open row of the code goes
// down the same exit, and every other open row of the code is finished with
// it (no exit row of its own). Answers that first row, whose exit row was
// stored (what its receipt prints). Throws SaidaRecusada when no row of the
// code is open, or as the exit of a row does.
EntradaMostrada registrasaidadocodigo(const QString& codigo, const QString& placa, const Dinheiro& valor,
                                      const QString& pagamento, const QDateTime& momento = QDateTime());
// The same, answering true.
bool registrasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento = QDateTime());
// The exit row of the entry a row showed: of its code and the entry's plate
// (in any spelling), the one stored last, every field; empty when none. An
// older folder's two entries under one code each have an exit of their own;
// right after an exit, the one it stored, also when the same car left before
// under that code.
QVariantMap ultimasaida(const EntradaMostrada& linha);
// Stores the exit row of the first open entry with that code (date and time
// now, the signed-in operator, the entry's external code; the payment kind
// only when not blank), as the exit of that row does, without finishing it.
// Throws SaidaRecusada when no entry of the code is open or its exit is
// stored already.
void gravasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                const QDateTime& momento = QDateTime());
// Closes the exit at cash-box closing: fechado Yes, every other field as it
// was; a code without a row changes nothing.
void fechasaida(const QString& codigo);

// The text receipt for the mini printer lives with the printer
// (core/impressora.h): the monthly receipt prints through it too.
using ::Comprovante;
using ::imprimecomprovante;
using ::programaimpressao;

}  // namespace funcoessaida
