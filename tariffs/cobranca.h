#pragma once
// The stay of a vehicle and the amount due at its exit, as plain functions:
// no window, no database, no settings file and no state between calls. The
// routines of funcoescadastrovalores read the entry, the clock, the settings
// and the tariff row and hand them to these.
//
// Times are whole seconds and stays whole minutes; money is Dinheiro.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

#include "core/dinheiro.h"
#include "tariffs/valores.h"

namespace cobranca {

// The settings the charge depends on.
struct Configuracao {
  int tolerancia = 0;                   // T, in seconds
  bool toleranciaprimeirahora = false;  // option "01" "Utilizar Tolerância na Primeira Hora"
  bool usatolerancia = false;           // option "03" "Utilizar Tolerância"
};

// T from the setting `tolerancia` (minutes as text): "15" is 15 minutes, "5"
// and "05" are 5. A text that is not a whole number of minutes from 0 to 59
// (empty, letters, a fraction, a sign, 60 or more) gives no tolerance.
int toleranciasegundos(const QString& texto);

// The stay in whole minutes from the entry to now, both taken to the minute
// (seconds dropped). An entry on an earlier day counts its whole days; an
// entry later today than now (a clock set back) counts the time between the
// two. nullopt when the entry is dated after today's date of agora.
std::optional<int> minutospermanencia(const QDate& dataentrada, const QTime& horaentrada,
                                      const QDateTime& agora);

// The hours form of a stay in minutes: under 60 minutes "0" when options "03"
// and "01" are both on and the stay is at most T, else "1"; from 60 minutes
// on the whole hours, plus one when minutes remain and either option "03" is
// off or the remaining minutes are longer than T.
QString horaspermanencia(int minutos, const Configuracao& cfg);

// The hours form as a number: the whole hours charged for a stay.
int horascobradas(int minutos, const Configuracao& cfg);

// The time form: "hh:mm:ss" with seconds "00"; the hours run past 24 when the
// stay does (2 days and 1:30 is "49:30:00").
QString tempopermanencia(int minutos);

// A time-form stay ("hh:mm:ss", hours of any length, or "hh:mm") in seconds;
// nullopt when the text is not one.
std::optional<qint64> leduracao(const QString& texto);
// The whole hours of an hours-form stay ("3", " 26"): all the digits at the
// start of the text, as a number; 0 when there are none.
int lehoras(const QString& texto);

struct ValorAPagar {
  // The charge minus the deposit; negative when the deposit is to be handed
  // back.
  Dinheiro valor;
  // True exactly when the charge equals the deposit.
  bool valorigualsinal = false;
  // The charge before the deposit step.
  Dinheiro cobranca;
};

// The charge of a stay by the tariff row. tempo is the hours form in modes 0
// to 2 and the time form in modes 3 to 7. No row (nullopt), a free stay, an
// unknown mode, a vehicle type outside 0..4 in modes 2 and 3, or a stay text
// that cannot be read all charge 0. Empty prices count as 0.
Dinheiro calculacobranca(const QString& tempo, int tipoveiculo, const std::optional<funcoescadastrovalores::Valores>& linha,
                         const Configuracao& cfg);

// Whether the tariff's mode reads the stay in the time form (modes 3 to 7)
// rather than the hours form.
bool cobraportempo(const std::optional<funcoescadastrovalores::Valores>& linha);
// The stay as the exit shows it: the time form in modes 3 to 7, else the
// hours form.
QString textopermanencia(int minutos, const std::optional<funcoescadastrovalores::Valores>& linha,
                         const Configuracao& cfg);

// The charge of a stay in whole minutes, read in the form of the tariff's
// mode; the same amount calculacobranca gives for that form's text.
Dinheiro calculacobranca(int minutos, int tipoveiculo, const std::optional<funcoescadastrovalores::Valores>& linha,
                         const Configuracao& cfg);

// The amount due: the charge minus the deposit (sinal as an amount, 0 when it
// is empty or not one), in every mode and on every road, so that a deposit
// taken at entry is handed back when the stay turns out free.
ValorAPagar calculavalorapagar(const QString& tempo, int tipoveiculo, const QString& sinal,
                               const std::optional<funcoescadastrovalores::Valores>& linha,
                               const Configuracao& cfg);
// The same for a stay in whole minutes and the deposit as an amount.
ValorAPagar calculavalorapagar(int minutos, int tipoveiculo, const Dinheiro& sinal,
                               const std::optional<funcoescadastrovalores::Valores>& linha, const Configuracao& cfg);

}  // namespace cobranca
