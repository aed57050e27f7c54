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
bool registrasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento = QDateTime());
// The exit of the entry a row of the yard list shows, or the one its plate
// found (funcoesentrada::mostradade): only that row is finished, every
// other row of its code stays as it is. Throws SaidaRecusada when no row
// shows it open any more (its exit registered, or another counter changed
// it), or when its exit row is stored already.
bool registrasaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento = QDateTime());
// The exit row of the entry a row showed, as the data layer finds it
// (banco::procura): its code and the entry's plate, in any spelling. An
// older folder's two entries under one code each have an exit of their own.
banco::Lida lidasaida(const EntradaMostrada& linha);
// Stores the exit row of the open entry with that code (date and time now,
// the signed-in operator, the entry's external code; the payment kind only
// when not blank). Throws SaidaRecusada when the entry is not open or has an
// exit already.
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
