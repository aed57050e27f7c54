// The stay and the amount due: the plain computation by tables of cases, and
// the routines the exit windows call, against a data folder, a settings file
// and a fixed clock.
#include <QLabel>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/registro.h"
#include "tariffs/cobranca.h"
#include "tariffs/funcoescadastrovalores.h"
#include "tariffs/valores.h"
#include "tests/support/ambiente.h"

using cobranca::Configuracao;
using funcoescadastrovalores::Valores;

namespace {

// Turns the three knobs of a case into a Configuracao. The tolerance text goes through
// toleranciasegundos, so "15" becomes 900 seconds and any text that table gives 0 for (such as
// "60" or "7,5") gives 0. op01 sets toleranciaprimeirahora and op03 sets usatolerancia; these are
// the options the case names call "01" and "03".
Configuracao configuracao(const QString& tolerancia, bool op01, bool op03) {
  Configuracao c;
  c.tolerancia = cobranca::toleranciasegundos(tolerancia);
  c.toleranciaprimeirahora = op01;
  c.usatolerancia = op03;
  return c;
}

// The row of the cases: tabela01 to tabela18 hold 1 to 18 (tabela07 "7,00"),
// valorhora 0,50 and pernoite 20.
Valores linhateste(const QString& tipo, const QString& valorhora = QStringLiteral("0,50")) {
  // Every field not set here keeps the default of a Valores. The cases vary only tipo, valorhora
  // and the stay.
  Valores v;
  v.tipo = tipo;
  v.valorhora = valorhora;
  v.pernoite = QStringLiteral("20");
  for (int n = 1; n <= 18; ++n) v.tabela[static_cast<size_t>(n - 1)] = QString::number(n);
  // Index 6, the seventh entry, is rewritten from "7" to "7,00", so the row mixes bare whole
  // numbers with a comma-decimal amount. The cases "1: 7 h" and "3: type 1, 30 min" expect 7,00
  // from this entry.
  v.tabela[6] = QStringLiteral("7,00");
  return v;
}

}  // namespace

// Qt Test runs each private slot as a test function. A slot named X_data fills the row table that
// QFETCH reads in slot X, which then runs once per row. The plain computations take every input
// from their rows; the routines of the exit work on a data folder held in amb_.
class TestCobranca : public QObject {
  Q_OBJECT

 private slots:
  void tolerancia_data();
  void tolerancia();
  void horas_data();
  void horas();
  void tempo_data();
  void tempo();
  void valor_data();
  void valor();

  void rotinasDaSaida();
  void semSinalDeOutroVeiculo();
  void entradaDesconhecida();
  void cobrancaQueEstouraERecusada_data();
  void cobrancaQueEstouraERecusada();
  void porminutos_data();
  void porminutos();

  // The tables need no data folder; the routines of the exit make their own.
  void cleanup() { amb_.reset(); }

 private:
  // Created anew by each routine test that needs stored entries, settings or tariffs. cleanup()
  // destroys it after every test function, so no test sees another's data.
  std::unique_ptr<AmbienteTeste> amb_;
};

// The accepted text is a whole count of minutes from 0 to 59, with surrounding blanks and a
// leading zero allowed. Each passes as minutes × 60, e.g. "59" → 3540. Empty text, letters, a
// fraction, a sign and 60 itself all give 0.
void TestCobranca::tolerancia_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<int>("segundos");
  QTest::newRow("15") << "15" << 900;
  QTest::newRow("5") << "5" << 300;
  QTest::newRow("05") << "05" << 300;
  QTest::newRow("blanks") << " 10 " << 600;
  QTest::newRow("empty") << "" << 0;
  QTest::newRow("letters") << "abc" << 0;
  QTest::newRow("fraction") << "7,5" << 0;
  QTest::newRow("sign") << "-5" << 0;
  QTest::newRow("59") << "59" << 3540;
  QTest::newRow("60 is no minute count") << "60" << 0;
}

void TestCobranca::tolerancia() {
  QFETCH(QString, texto);
  QFETCH(int, segundos);
  QCOMPARE(cobranca::toleranciasegundos(texto), segundos);
}

// Entry diasantes days before now's date at horaentrada; now at agora.
void TestCobranca::horas_data() {
  // Each row gives the whole hours to charge, as text. T is the tolerance in minutes. A stay of up
  // to T within the first hour is free only with both options on: 10:10 gives 0, and 1 with either
  // option off. With "03" on, up to T minutes past a full hour are not charged as a started hour:
  // 11:10 gives 1, or 2 with 03 off, and 11:20 gives 2 either way.
  QTest::addColumn<int>("diasantes");
  QTest::addColumn<QString>("horaentrada");
  QTest::addColumn<QString>("agora");
  QTest::addColumn<QString>("tolerancia");
  QTest::addColumn<bool>("op01");
  QTest::addColumn<bool>("op03");
  QTest::addColumn<QString>("esperado");

  // Within the first hour.
  QTest::newRow("10:10 free") << 0 << "10:00:00" << "10:10:00" << "15" << true << true << "0";
  QTest::newRow("10:10 01 off") << 0 << "10:00:00" << "10:10:00" << "15" << false << true << "1";
  QTest::newRow("10:10 03 off") << 0 << "10:00:00" << "10:10:00" << "15" << true << false << "1";
  QTest::newRow("10:15 at T") << 0 << "10:00:00" << "10:15:00" << "15" << true << true << "0";
  QTest::newRow("10:16 past T") << 0 << "10:00:00" << "10:16:00" << "15" << true << true << "1";
  QTest::newRow("seconds dropped, entry") << 0 << "10:00:59" << "10:15:00" << "15" << true << true << "0";
  // Now's seconds are dropped too: 10:15:59 counts as 10:15, exactly 15 minutes and within T,
  // where the full 15:59 would pass it.
  QTest::newRow("seconds dropped, now") << 0 << "10:00:00" << "10:15:59" << "15" << true << true << "0";
  QTest::newRow("no stay, no tolerance") << 0 << "10:00:00" << "10:00:00" << "" << true << true << "0";
  QTest::newRow("no stay, 03 off") << 0 << "10:00:00" << "10:00:00" << "15" << true << false << "1";
  QTest::newRow("10:40") << 0 << "10:00:00" << "10:40:00" << "15" << true << true << "1";
  QTest::newRow("10:57") << 0 << "10:00:00" << "10:57:00" << "15" << true << true << "1";
  QTest::newRow("tolerance text 5") << 0 << "10:00:00" << "10:06:00" << "5" << true << true << "1";
  // From the first hour on.
  QTest::newRow("11:00") << 0 << "10:00:00" << "11:00:00" << "15" << true << true << "1";
  QTest::newRow("11:10") << 0 << "10:00:00" << "11:10:00" << "15" << true << true << "1";
  QTest::newRow("11:10 03 off") << 0 << "10:00:00" << "11:10:00" << "15" << true << false << "2";
  QTest::newRow("11:20") << 0 << "10:00:00" << "11:20:00" << "15" << true << true << "2";
  QTest::newRow("11:20 03 off") << 0 << "10:00:00" << "11:20:00" << "15" << true << false << "2";
  QTest::newRow("11:58") << 0 << "10:00:00" << "11:58:00" << "15" << true << true << "2";
  QTest::newRow("11:58 03 off") << 0 << "10:00:00" << "11:58:00" << "15" << true << false << "2";
  // Across midnight and over several days.
  QTest::newRow("23:00-01:00") << 1 << "23:00:00" << "01:00:00" << "15" << true << true << "2";
  QTest::newRow("23:00-01:00 03 off") << 1 << "23:00:00" << "01:00:00" << "15" << true << false << "2";
  QTest::newRow("23:00-01:10") << 1 << "23:00:00" << "01:10:00" << "15" << true << true << "2";
  QTest::newRow("23:00-01:20") << 1 << "23:00:00" << "01:20:00" << "15" << true << true << "3";
  QTest::newRow("23:00-01:10 03 off") << 1 << "23:00:00" << "01:10:00" << "15" << true << false << "3";
  // 23:50 to 00:05 across midnight is 15 minutes, within T, so free.
  QTest::newRow("23:50-00:05 free") << 1 << "23:50:00" << "00:05:00" << "15" << true << true << "0";
  // 10:50 yesterday to 10:20 today is 23 h 30 min, which is 30 minutes past the 23rd hour and
  // beyond T, so 24.
  QTest::newRow("10:50 yesterday-10:20") << 1 << "10:50:00" << "10:20:00" << "15" << true << true << "24";
  QTest::newRow("yesterday, 24 hours") << 1 << "10:00:00" << "10:00:00" << "15" << true << true << "24";
  QTest::newRow("two days, 48 hours") << 2 << "10:00:00" << "10:00:00" << "15" << true << true << "48";
  // 48:30 is 30 minutes past the 48th hour, beyond T, so 49 with or without 03. 48:10 in the rows
  // below is within T only with 03 on.
  QTest::newRow("two days, 48:30") << 2 << "10:00:00" << "10:30:00" << "15" << true << true << "49";
  QTest::newRow("two days, 48:30 03 off") << 2 << "10:00:00" << "10:30:00" << "15" << true << false << "49";
  QTest::newRow("two days, 48:10") << 2 << "10:00:00" << "10:10:00" << "15" << true << true << "48";
  QTest::newRow("two days, 48:10 03 off") << 2 << "10:00:00" << "10:10:00" << "15" << true << false << "49";
  // Ten days back from 1 March 2026 is 19 February; 08:00 then to 09:00 now is exactly 241 h.
  QTest::newRow("ten days") << 10 << "08:00:00" << "09:00:00" << "15" << true << true << "241";
  // The clock set back and an entry in the future.
  QTest::newRow("clock set back") << 0 << "10:50:00" << "10:20:00" << "15" << true << true << "1";
  QTest::newRow("clock set back, within T") << 0 << "10:50:00" << "10:40:00" << "15" << true << true << "0";
  // An entry dated after now: minutospermanencia gives no value, and horas() turns that into the
  // empty text this row expects.
  QTest::newRow("entry tomorrow") << -1 << "10:00:00" << "10:00:00" << "15" << true << true << "";
}

void TestCobranca::horas() {
  QFETCH(int, diasantes);
  QFETCH(QString, horaentrada);
  QFETCH(QString, agora);
  QFETCH(QString, tolerancia);
  QFETCH(bool, op01);
  QFETCH(bool, op03);
  QFETCH(QString, esperado);
  // 2026 is not a leap year, so rows two days back land on 27 February and ten days back on 19
  // February; addDays crosses the month.
  const QDate hoje(2026, 3, 1);  // a month boundary behind it
  const QDateTime momento(hoje, QTime::fromString(agora, QStringLiteral("HH:mm:ss")));
  // The entry is diasantes days before hoje, at horaentrada; now is hoje at agora. The result is
  // an optional count of whole minutes between them.
  const auto minutos = cobranca::minutospermanencia(
      hoje.addDays(-diasantes), QTime::fromString(horaentrada, QStringLiteral("HH:mm:ss")), momento);
  const QString obtido = minutos ? cobranca::horaspermanencia(*minutos, configuracao(tolerancia, op01, op03)) : QString();
  QCOMPARE(obtido, esperado);
}

// tempopermanencia writes the minutes as hours:minutes:00, with hours not wrapped at 24
// ("120:00:00" for five days). The seconds of both entry and now are dropped first, so 10:00:40 to
// 10:10:20 counts as 10:00 to 10:10: ten minutes, not 9:40.
void TestCobranca::tempo_data() {
  QTest::addColumn<int>("diasantes");
  QTest::addColumn<QString>("horaentrada");
  QTest::addColumn<QString>("agora");
  QTest::addColumn<QString>("esperado");
  QTest::newRow("01:30") << 0 << "10:00:00" << "11:30:00" << "01:30:00";
  QTest::newRow("00:50") << 0 << "22:15:00" << "23:05:00" << "00:50:00";
  QTest::newRow("clock set back") << 0 << "10:50:00" << "10:20:00" << "00:30:00";
  QTest::newRow("seconds dropped") << 0 << "10:00:40" << "10:10:20" << "00:10:00";
  QTest::newRow("across midnight") << 1 << "23:00:00" << "01:00:00" << "02:00:00";
  QTest::newRow("yesterday 10:50-10:20") << 1 << "10:50:00" << "10:20:00" << "23:30:00";
  QTest::newRow("2 days and 1:30") << 2 << "10:00:00" << "11:30:00" << "49:30:00";
  QTest::newRow("five days") << 5 << "00:00:00" << "00:00:00" << "120:00:00";
  QTest::newRow("entry tomorrow") << -1 << "10:00:00" << "11:00:00" << "";
}

void TestCobranca::tempo() {
  QFETCH(int, diasantes);
  QFETCH(QString, horaentrada);
  QFETCH(QString, agora);
  QFETCH(QString, esperado);
  // 2024 is a leap year. Two days before 1 March is 28 February, with the 29th between, and 28 Feb
  // 10:00 to 1 Mar 11:30 is 49:30. Five days back is 25 February: 120 hours.
  const QDate hoje(2024, 3, 1);  // across 29 February
  const auto minutos = cobranca::minutospermanencia(hoje.addDays(-diasantes),
                                                    QTime::fromString(horaentrada, QStringLiteral("HH:mm:ss")),
                                                    QDateTime(hoje, QTime::fromString(agora, QStringLiteral("HH:mm:ss"))));
  const QString obtido = minutos ? cobranca::tempopermanencia(*minutos) : QString();
  QCOMPARE(obtido, esperado);
  // The text must read back to the same stay. For example, leduracao("49:30:00") has to give 2970
  // × 60 = 178200 seconds.
  if (minutos) QCOMPARE(cobranca::leduracao(obtido), std::optional<qint64>(*minutos * 60));
}

// tipo "-" stands for a table with no row. The row is linhateste(tipo,
// valorhora). Tolerance 15 minutes, deposit "0,00", both options off unless
// the case says otherwise.
void TestCobranca::valor_data() {
  // tempo is the stay as the mode reads it: hours:minutes:seconds for modes 3 to 7, a count of
  // hours otherwise (see porminutos). valor is the formatted amount due after the deposit sinal,
  // negative when the deposit goes back. igual is valorigualsinal, true in these rows exactly
  // where valor is 0,00.
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("valorhora");
  QTest::addColumn<QString>("tempo");
  QTest::addColumn<int>("tipoveiculo");
  QTest::addColumn<QString>("sinal");
  QTest::addColumn<bool>("op01");
  QTest::addColumn<bool>("op03");
  QTest::addColumn<QString>("valor");
  QTest::addColumn<bool>("igual");

  const QString vh = QStringLiteral("0,50");
  // No tariff row: a charge of 0, and the deposit goes back.
  QTest::newRow("no row") << "-" << vh << "3" << 0 << "0,00" << false << false << "0,00" << true;
  QTest::newRow("no row, deposit back") << "-" << vh << "3" << 0 << "5,00" << false << false << "-5,00" << false;

  // Mode 0: hours times valorhora, then the deposit.
  QTest::newRow("0: 3 h") << "0" << vh << "3" << 0 << "0,00" << false << false << "1,50" << false;
  // (4,50 × 3) − 5,00 = 13,50 − 5,00 = 8,50.
  QTest::newRow("0: 4,50 x 3 - 5,00") << "0" << "4,50" << "3" << 0 << "5,00" << true << true << "8,50" << false;
  QTest::newRow("0: equals deposit") << "0" << vh << "3" << 0 << "1,50" << false << false << "0,00" << true;
  QTest::newRow("0: free stay, deposit back") << "0" << vh << "0" << 0 << "2,00" << true << true << "-2,00" << false;
  QTest::newRow("0: empty valorhora") << "0" << "" << "3" << 0 << "0,00" << false << false << "0,00" << true;
  QTest::newRow("0: 49 h") << "0" << vh << "49" << 0 << "0,00" << false << false << "24,50" << false;
  // 12345678 × 0,50 = 6172839,00: a large hour count is multiplied out whole.
  QTest::newRow("0: eight-digit hours") << "0" << vh << "12345678" << 0 << "0,00" << false << false << "6172839,00" << false;

  // Mode 1: the hour table.
  QTest::newRow("1: 0 h") << "1" << vh << "0" << 0 << "0,00" << false << false << "1,00" << false;
  QTest::newRow("1: 1 h") << "1" << vh << "1" << 0 << "0,00" << false << false << "1,00" << false;
  QTest::newRow("1: 2 h") << "1" << vh << "2" << 0 << "0,00" << false << false << "2,00" << false;
  QTest::newRow("1: 7 h") << "1" << vh << "7" << 0 << "0,00" << false << false << "7,00" << false;
  QTest::newRow("1: 12 h") << "1" << vh << "12" << 0 << "0,00" << false << false << "12,00" << false;
  QTest::newRow("1: 13 h") << "1" << vh << "13" << 0 << "0,00" << false << false << "25,00" << false;
  QTest::newRow("1: 23 h") << "1" << vh << "23" << 0 << "0,00" << false << false << "155,00" << false;
  QTest::newRow("1: 24 h") << "1" << vh << "24" << 0 << "0,00" << false << false << "14,00" << false;
  QTest::newRow("1: 47 h") << "1" << vh << "47" << 0 << "0,00" << false << false << "313,00" << false;
  QTest::newRow("1: 48 h") << "1" << vh << "48" << 0 << "0,00" << false << false << "28,00" << false;
  QTest::newRow("1: 61 h") << "1" << vh << "61" << 0 << "0,00" << false << false << "197,00" << false;
  QTest::newRow("1: 71 h") << "1" << vh << "71" << 0 << "0,00" << false << false << "327,00" << false;
  QTest::newRow("1: charge 10 = deposit") << "1" << vh << "10" << 0 << "10,00" << false << false << "0,00" << true;
  QTest::newRow("1: charge 10, deposit 15") << "1" << vh << "10" << 0 << "15,00" << false << false << "-5,00" << false;
  QTest::newRow("1: charge 10, no deposit") << "1" << vh << "10" << 0 << "0,00" << false << false << "10,00" << false;
  // An empty deposit text leaves the charge of 10,00 standing as the amount due.
  QTest::newRow("1: empty deposit") << "1" << vh << "10" << 0 << "" << false << false << "10,00" << false;

  // Mode 2: one price per vehicle type.
  QTest::newRow("2: type 2") << "2" << vh << "3" << 2 << "0,00" << false << false << "3,00" << false;
  QTest::newRow("2: type 4") << "2" << vh << "30" << 4 << "0,00" << false << false << "5,00" << false;
  QTest::newRow("2: type 7") << "2" << vh << "3" << 7 << "0,00" << false << false << "0,00" << true;
  QTest::newRow("2: type -1") << "2" << vh << "3" << -1 << "2,00" << false << false << "-2,00" << false;
  QTest::newRow("2: 0 h, 01 on, free") << "2" << vh << "0" << 0 << "0,00" << true << false << "0,00" << true;
  QTest::newRow("2: free, deposit back") << "2" << vh << "0" << 0 << "5,00" << true << false << "-5,00" << false;
  QTest::newRow("2: 0 h, 01 off") << "2" << vh << "0" << 0 << "0,00" << false << false << "1,00" << false;
  QTest::newRow("2: 1 h, 01 on") << "2" << vh << "1" << 1 << "0,00" << true << true << "2,00" << false;

  // Mode 3: the grid, type 0 with option "03" on.
  QTest::newRow("3: 00:10") << "3" << vh << "00:10:00" << 0 << "0,00" << false << true << "0,00" << true;
  QTest::newRow("3: 00:15") << "3" << vh << "00:15:00" << 0 << "0,00" << false << true << "1,00" << false;
  QTest::newRow("3: 00:28:58") << "3" << vh << "00:28:58" << 0 << "0,00" << false << true << "1,00" << false;
  QTest::newRow("3: 00:28:59") << "3" << vh << "00:28:59" << 0 << "0,00" << false << true << "6,00" << false;
  QTest::newRow("3: 00:44:58") << "3" << vh << "00:44:58" << 0 << "0,00" << false << true << "6,00" << false;
  QTest::newRow("3: 00:44:59") << "3" << vh << "00:44:59" << 0 << "0,00" << false << true << "11,00" << false;
  QTest::newRow("3: 01:14:59") << "3" << vh << "01:14:59" << 0 << "0,00" << false << true << "11,00" << false;
  QTest::newRow("3: 01:15:00") << "3" << vh << "01:15:00" << 0 << "0,00" << false << true << "11,00" << false;
  QTest::newRow("3: 01:15:01") << "3" << vh << "01:15:01" << 0 << "0,00" << false << true << "11,50" << false;
  QTest::newRow("3: 01:45:00") << "3" << vh << "01:45:00" << 0 << "0,00" << false << true << "11,50" << false;
  QTest::newRow("3: 01:45:01") << "3" << vh << "01:45:01" << 0 << "0,00" << false << true << "12,00" << false;
  QTest::newRow("3: 49:30 over days") << "3" << vh << "49:30:00" << 0 << "0,00" << false << true << "59,50" << false;
  QTest::newRow("3: 01 on, 00:15 free") << "3" << vh << "00:15:00" << 0 << "0,00" << true << true << "0,00" << true;
  QTest::newRow("3: free, deposit back") << "3" << vh << "00:15:00" << 0 << "3,00" << true << true << "-3,00" << false;
  QTest::newRow("3: 01 on 03 off, type 4") << "3" << vh << "00:20:00" << 4 << "0,00" << true << false << "5,00" << false;
  QTest::newRow("3: both off, 00:10") << "3" << vh << "00:10:00" << 0 << "0,00" << false << false << "1,00" << false;
  QTest::newRow("3: type 1, 30 min") << "3" << vh << "00:30:00" << 1 << "0,00" << false << true << "7,00" << false;
  QTest::newRow("3: type 3, 60 min") << "3" << vh << "01:00:00" << 3 << "0,00" << false << true << "14,00" << false;
  QTest::newRow("3: type 4, 60 min") << "3" << vh << "01:00:00" << 4 << "0,00" << false << true << "20,00" << false;
  QTest::newRow("3: type 1 beyond") << "3" << vh << "01:15:01" << 1 << "0,00" << false << true << "27,00" << false;
  QTest::newRow("3: type 4 beyond") << "3" << vh << "01:45:01" << 4 << "0,00" << false << true << "56,00" << false;
  // Type 5 charges 0 in mode 3, so with no deposit igual is true.
  QTest::newRow("3: type 5") << "3" << vh << "01:00:00" << 5 << "0,00" << false << true << "0,00" << true;

  // Mode 4: every 30 minutes, T kept whatever "03" says.
  QTest::newRow("4: 00:05 first band") << "4" << vh << "00:05:00" << 0 << "0,00" << false << true << "1,00" << false;
  QTest::newRow("4: 00:05, 03 off") << "4" << vh << "00:05:00" << 0 << "0,00" << false << false << "1,00" << false;
  QTest::newRow("4: 00:28:59") << "4" << vh << "00:28:59" << 0 << "0,00" << false << true << "2,00" << false;
  QTest::newRow("4: 01:15:00") << "4" << vh << "01:15:00" << 0 << "0,00" << false << true << "3,00" << false;
  QTest::newRow("4: 01:15:01") << "4" << vh << "01:15:01" << 0 << "0,00" << false << true << "7,00" << false;
  QTest::newRow("4: 01:45:01") << "4" << vh << "01:45:01" << 0 << "0,00" << false << true << "11,00" << false;
  QTest::newRow("4: 01 on, free") << "4" << vh << "00:05:00" << 0 << "0,00" << true << true << "0,00" << true;

  // Mode 5: every 15 minutes.
  QTest::newRow("5: 01 on 03 off, 00:20") << "5" << vh << "00:20:00" << 0 << "0,00" << true << false << "2,00" << false;
  // 00:10 is under T with "03" on, so free. The amount rises to 2,00 from 00:29:59 and 4,00 at 1
  // h. Past 1 h + T, each started 15 minutes adds the fifth entry, so 01:15:01 → 4 + 5 = 9.
  QTest::newRow("5: 00:10 under T") << "5" << vh << "00:10:00" << 0 << "0,00" << false << true << "0,00" << true;
  QTest::newRow("5: 00:29:58") << "5" << vh << "00:29:58" << 0 << "0,00" << false << true << "1,00" << false;
  QTest::newRow("5: 00:29:59") << "5" << vh << "00:29:59" << 0 << "0,00" << false << true << "2,00" << false;
  QTest::newRow("5: 01:00:00") << "5" << vh << "01:00:00" << 0 << "0,00" << false << true << "4,00" << false;
  QTest::newRow("5: 01:14:59") << "5" << vh << "01:14:59" << 0 << "0,00" << false << true << "4,00" << false;
  QTest::newRow("5: 01:15:01") << "5" << vh << "01:15:01" << 0 << "0,00" << false << true << "9,00" << false;
  // The tipo is read with its blank ignored: " 5" charges as mode 5.
  QTest::newRow("5: tipo with a blank") << " 5" << vh << "01:15:01" << 0 << "0,00" << false << true << "9,00" << false;

  // Mode 6: every 60 minutes.
  QTest::newRow("6: 02:30") << "6" << vh << "02:30:00" << 0 << "0,00" << false << true << "11,00" << false;
  QTest::newRow("6: 00:10") << "6" << vh << "00:10:00" << 0 << "0,00" << false << true << "1,00" << false;
  QTest::newRow("6: 01:15:00") << "6" << vh << "01:15:00" << 0 << "0,00" << false << true << "3,00" << false;

  // Mode 7: every 10 minutes, steps from one hour on.
  QTest::newRow("7: 00:50") << "7" << vh << "00:50:00" << 0 << "0,00" << false << false << "4,00" << false;
  QTest::newRow("7: 01:00:00") << "7" << vh << "01:00:00" << 0 << "0,00" << false << false << "4,00" << false;
  QTest::newRow("7: 01:00:01") << "7" << vh << "01:00:01" << 0 << "0,00" << false << false << "9,00" << false;
  QTest::newRow("7: 100000 hours") << "7" << vh << "100000:00:00" << 0 << "0,00" << false << false << "2999974,00" << false;
  // Mode 7 reads hours:minutes:seconds; a bare "3" yields a charge of 0.
  QTest::newRow("7: not a duration") << "7" << vh << "3" << 0 << "0,00" << false << false << "0,00" << true;
  QTest::newRow("7: 00:00 no T") << "7" << vh << "00:00:00" << 0 << "0,00" << false << false << "1,00" << false;
  // With "03" on, 00:10 is within T and free, while 00:15 is charged 1,00. With 03 off, even 00:00
  // is charged.
  QTest::newRow("7: 00:10, 03 on") << "7" << vh << "00:10:00" << 0 << "0,00" << false << true << "0,00" << true;
  QTest::newRow("7: 00:15, 03 on") << "7" << vh << "00:15:00" << 0 << "0,00" << false << true << "1,00" << false;

  // Modes the system does not know.
  QTest::newRow("9, no deposit") << "9" << vh << "01:00:00" << 0 << "0,00" << false << false << "0,00" << true;
  QTest::newRow("9, deposit back") << "9" << vh << "01:00:00" << 0 << "3,00" << false << false << "-3,00" << false;
  QTest::newRow("empty tipo") << "" << vh << "3" << 0 << "0,00" << false << false << "0,00" << true;
}

void TestCobranca::valor() {
  QFETCH(QString, tipo);
  QFETCH(QString, valorhora);
  QFETCH(QString, tempo);
  QFETCH(int, tipoveiculo);
  QFETCH(QString, sinal);
  QFETCH(bool, op01);
  QFETCH(bool, op03);
  QFETCH(QString, valor);
  QFETCH(bool, igual);
  std::optional<Valores> linha;
  // Only the tipo "-" leaves linha empty. Every other tipo, even one no mode knows, builds a full
  // row.
  if (tipo != QLatin1String("-")) linha = linhateste(tipo, valorhora);
  const cobranca::ValorAPagar r =
      cobranca::calculavalorapagar(tempo, tipoveiculo, sinal, linha, configuracao(QStringLiteral("15"), op01, op03));
  QCOMPARE(r.valor.formata(), valor);
  QCOMPARE(r.valorigualsinal, igual);
  // The amount due must equal the charge less the deposit read through leOuZero. This is checked
  // on every row, so cobranca and valor cannot drift apart.
  QCOMPARE(r.valor, r.cobranca - Dinheiro::leOuZero(sinal));
}

namespace {

// Inserts one row into the table entrada of the environment's cadastros database. The row carries
// the given code, date (as dd/MM/yyyy), time and deposit, with a fixed plate and vehicle type 0.
void gravaentrada(AmbienteTeste& amb, const QString& codigo, const QString& data, const QString& hora,
                  const QString& sinal) {
  banco::insere(amb.cadastros(), QStringLiteral("entrada"),
                {{QStringLiteral("codigo"), codigo},
                 {QStringLiteral("data"), data},
                 {QStringLiteral("hora"), hora},
                 {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                 {QStringLiteral("tipo"), QStringLiteral("0")},
                 {QStringLiteral("sinal"), sinal}});
}

// A stand-in for an exit window: the stay routines only need its details.
struct JanelaSaida : DetalhesSaida {
  QWidget janela;
  QLabel* lbldataentrada;
  // janela is declared before lbldataentrada, so it exists when this initializer takes its
  // address. The label is its child, so destroying janela deletes the label.
  JanelaSaida() : lbldataentrada(new QLabel(QStringLiteral("antes"), &janela)) {
    lbldataentrada->setObjectName(QStringLiteral("lbldataentrada"));
  }
  // The routine under test reports the entry date here, and the tests read it back from the label.
  // The label starts as "antes", so a report that never comes stays visible.
  void mostradataentrada(const QString& data) override { lbldataentrada->setText(data); }
};

}  // namespace

// The routines read the entry, the clock, the settings and the stored tariff.
void TestCobranca::rotinasDaSaida() {
  amb_ = std::make_unique<AmbienteTeste>();
  // The clock is fixed at 14/12/2026 11:20:30. Entry 00001 (10:00:10 that day) stays 10:00 to
  // 11:20, which is 80 minutes once seconds are dropped. Entry 00002 (12/12 at 10:00) stays 49:20.
  amb_->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(11, 20, 30));
  gravaentrada(*amb_, QStringLiteral("00001/26"), QStringLiteral("14/12/2026"), QStringLiteral("10:00:10"),
               QStringLiteral("5,00"));
  gravaentrada(*amb_, QStringLiteral("00002/26"), QStringLiteral("12/12/2026"), QStringLiteral("10:00:00"),
               QString());
  funcoesregistro::gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("15"));
  funcoesregistro::gravaopcao(QStringLiteral("01"), true);
  funcoesregistro::gravaopcao(QStringLiteral("03"), true);

  JanelaSaida saida;
  // 80 minutes is 20 past the first hour, beyond T = 15, so 2 hours. The call also reports the
  // entry's date through saida.
  QCOMPARE(funcoescadastrovalores::calculahoraspermanencia(QStringLiteral("00001/26"), &saida), QStringLiteral("2"));
  QCOMPARE(saida.lbldataentrada->text(), QStringLiteral("14/12/2026"));
  QCOMPARE(funcoescadastrovalores::calculatempopermanencia(QStringLiteral("00002/26"), &saida),
           QStringLiteral("49:20:00"));
  QCOMPARE(saida.lbldataentrada->text(), QStringLiteral("12/12/2026"));

  // Settings are read at every call: a larger tolerance drops the started hour.
  funcoesregistro::gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("25"));
  // With T = 25, the same 20 minutes past the hour fall within the tolerance, giving 1 hour. A
  // null details pointer is accepted here. The tolerance is set back to 15 for what follows.
  QCOMPARE(funcoescadastrovalores::calculahoraspermanencia(QStringLiteral("00001/26"), nullptr), QStringLiteral("1"));
  funcoesregistro::gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("15"));

  // Mode 0 at 4,50 an hour: 2 hours less the deposit of 5,00.
  Valores v;
  v.tipo = QStringLiteral("0");
  v.valorhora = QStringLiteral("4,50");
  funcoescadastrovalores::salvavalores(v);
  // This overload reads the stored row: 2 × 4,50 = 9,00, less the deposit of 5,00, gives 4,00.
  auto r = funcoescadastrovalores::calculavalorapagar(QStringLiteral("2"), 0, QStringLiteral("5,00"));
  QCOMPARE(r.valor.formata(), QStringLiteral("4,00"));
  QVERIFY(!r.valorigualsinal);

  // Mode 5 and the time form of a stay over two days.
  Valores v5;
  v5.tipo = QStringLiteral("5");
  // The first five entries become "1,00" to "5,00"; the rest keep their defaults.
  for (int n = 1; n <= 5; ++n) v5.tabela[static_cast<size_t>(n - 1)] = QString::number(n) + QStringLiteral(",00");
  funcoescadastrovalores::salvavalores(v5);
  // 49:20:00 is 48:05 beyond T + 1 h = 193 started steps of 15 minutes.
  r = funcoescadastrovalores::calculavalorapagar(QStringLiteral("49:20:00"), 0, QString());
  // 4,00 (the fourth entry, at 1 h + T) plus 193 × 5,00 = 965,00 gives 969,00.
  QCOMPARE(r.valor.formata(), QStringLiteral("969,00"));
}

// Each vehicle's result stands on its own: nothing is carried from the one
// before, whatever road that one took.
void TestCobranca::semSinalDeOutroVeiculo() {
  amb_ = std::make_unique<AmbienteTeste>();
  // Removes every stored tariff row, so the calls that follow first find no row at all.
  banco::executa(amb_->cadastros(), QStringLiteral("DELETE FROM valores"));
  funcoesregistro::gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("15"));
  funcoesregistro::gravaopcao(QStringLiteral("01"), true);
  funcoesregistro::gravaopcao(QStringLiteral("03"), true);

  // An empty tariff table: the first vehicle's deposit of 0 matches.
  auto r = funcoescadastrovalores::calculavalorapagar(QStringLiteral("1"), 0, QStringLiteral("0,00"));
  QVERIFY(r.valorigualsinal);
  QCOMPARE(r.valor.formata(), QStringLiteral("0,00"));
  // Same empty table with a deposit of 2,00: the charge is still 0 and the deposit goes back as
  // −2,00.
  r = funcoescadastrovalores::calculavalorapagar(QStringLiteral("1"), 0, QStringLiteral("2,00"));
  QVERIFY(!r.valorigualsinal);
  QCOMPARE(r.valor.formata(), QStringLiteral("-2,00"));

  Valores v;
  v.tipo = QStringLiteral("2");
  v.tabela[0] = QStringLiteral("10,00");
  funcoescadastrovalores::salvavalores(v);
  // Mode 2, vehicle type 0: the first entry, 10,00, which equals the deposit.
  r = funcoescadastrovalores::calculavalorapagar(QStringLiteral("3"), 0, QStringLiteral("10,00"));
  QVERIFY(r.valorigualsinal);
  QCOMPARE(r.valor.formata(), QStringLiteral("0,00"));
  // The next vehicle stays free and paid 4,00 at entry: it gets it back.
  r = funcoescadastrovalores::calculavalorapagar(QStringLiteral("0"), 0, QStringLiteral("4,00"));
  QVERIFY(!r.valorigualsinal);
  QCOMPARE(r.valor.formata(), QStringLiteral("-4,00"));
}

void TestCobranca::entradaDesconhecida() {
  amb_ = std::make_unique<AmbienteTeste>();
  gravaentrada(*amb_, QStringLiteral("00001/26"), QStringLiteral("15/12/2026"), QStringLiteral("10:00:00"),
               QString());
  JanelaSaida saida;
  // An unknown code gives empty text and reports an empty date, replacing the label's "antes".
  QCOMPARE(funcoescadastrovalores::calculahoraspermanencia(QStringLiteral("00009/26"), &saida), QString());
  QCOMPARE(saida.lbldataentrada->text(), QString());
  // Dated after today (the clock stands on 14/12/2026).
  QCOMPARE(funcoescadastrovalores::calculatempopermanencia(QStringLiteral("00001/26"), &saida), QString());
  // The entry's date is reported even though the stay comes back empty.
  QCOMPARE(saida.lbldataentrada->text(), QStringLiteral("15/12/2026"));
}

// A charge beyond what the arithmetic holds is refused with a message for
// the operator, never wrapped to a wrong or negative amount.
void TestCobranca::cobrancaQueEstouraERecusada_data() {
  // Each row is a mode 0 row with a huge valorhora or many hours, or with a huge negative deposit.
  // All use tolerance 15 and both options off.
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("valorhora");
  QTest::addColumn<QString>("tempo");
  QTest::addColumn<QString>("sinal");
  const QString grande = QStringLiteral("99999999999999");
  QTest::newRow("hora ou fracao") << "0" << grande << "10" << "";
  QTest::newRow("muitas horas") << "0" << "922337203685" << "10000" << "";
  QTest::newRow("sinal negativo grande") << "0" << grande << "9" << "-99999999999999";
}
void TestCobranca::cobrancaQueEstouraERecusada() {
  QFETCH(QString, tipo);
  QFETCH(QString, valorhora);
  QFETCH(QString, tempo);
  QFETCH(QString, sinal);
  try {
    const cobranca::ValorAPagar r = cobranca::calculavalorapagar(tempo, 0, sinal, linhateste(tipo, valorhora),
                                                                 configuracao(QStringLiteral("15"), false, false));
    // Reached only when no EstouroDinheiro was thrown; the failure names the amount that was
    // charged.
    QFAIL(qPrintable(QStringLiteral("charged ") + r.valor.formata()));
  } catch (const EstouroDinheiro& e) {
    // The exception's message must carry the operator's text "passa do limite". QVERIFY2 prints
    // the message when it doesn't.
    QVERIFY2(QString::fromUtf8(e.what()).contains(QStringLiteral("passa do limite")), e.what());
  }
}

void TestCobranca::porminutos_data() {
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<int>("tipoveiculo");
  // Every listed mode, the unknown 9 included, against vehicle types 0, 3, 4 and 7: 36 rows.
  for (const char* tipo : {"0", "1", "2", "3", "4", "5", "6", "7", "9"})
    for (int tipoveiculo : {0, 3, 4, 7})
      QTest::addRow("modo %s, tipo %d", tipo, tipoveiculo) << QString::fromLatin1(tipo) << tipoveiculo;
}
void TestCobranca::porminutos() {
  // The exit works the charge out from the stay in minutes: the same amount,
  // in every mode, as the stay's text in the form the mode reads.
  QFETCH(QString, tipo);
  QFETCH(int, tipoveiculo);
  const std::optional<Valores> linha = linhateste(tipo);
  // Modes 3 to 7 read the stay as hours:minutes:seconds and the rest as a count of hours;
  // cobraportempo must split them the same way.
  const bool portempo = tipo.toInt() >= 3 && tipo.toInt() <= 7;
  QCOMPARE(cobranca::cobraportempo(linha), portempo);
  // Four settings: tolerance 15 with both options off, 15 with both on, 10 with only 03, and 0
  // with only 01.
  for (const Configuracao& cfg :
       {configuracao(QStringLiteral("15"), false, false), configuracao(QStringLiteral("15"), true, true),
        configuracao(QStringLiteral("10"), false, true), configuracao(QStringLiteral("0"), true, false)}) {
    // Stays around the edges the tables use: T, 1 h, 1 h + T, 2 h, whole days, and on up to 100000
    // minutes.
    for (int minutos :
         {0, 5, 10, 14, 15, 16, 29, 30, 44, 59, 60, 61, 75, 76, 90, 119, 120, 121, 719, 1439, 1441, 2970, 100000}) {
      const QString texto = portempo ? cobranca::tempopermanencia(minutos) : cobranca::horaspermanencia(minutos, cfg);
      // textopermanencia must choose the same form as the one the mode reads.
      QCOMPARE(cobranca::textopermanencia(minutos, linha, cfg), texto);
      // The text path takes the deposit as "2,00" and the minutes path as Dinheiro::deReais(2).
      // The charge, the amount due and igual must all match between them.
      const cobranca::ValorAPagar portexto =
          cobranca::calculavalorapagar(texto, tipoveiculo, QStringLiteral("2,00"), linha, cfg);
      const cobranca::ValorAPagar porminutos =
          cobranca::calculavalorapagar(minutos, tipoveiculo, Dinheiro::deReais(2), linha, cfg);
      QCOMPARE(porminutos.cobranca, portexto.cobranca);
      QCOMPARE(porminutos.valor, portexto.valor);
      QCOMPARE(porminutos.valorigualsinal, portexto.valorigualsinal);
    }
  }
  // No tariff row charges nothing either way.
  QCOMPARE(cobranca::calculacobranca(90, tipoveiculo, std::nullopt, configuracao(QStringLiteral("15"), false, false)),
           Dinheiro());
}

// The plain Qt Test main: no PARVELA_TELA screen is set up, as no window here is shown.
QTEST_MAIN(TestCobranca)
#include "test_cobranca.moc"
