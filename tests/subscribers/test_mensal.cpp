// Monthly payments: the yearly code across New Year, the stored row, the
// refused amount and the second payment of a month, the close that keeps
// every field, the reversal of the one payment listed (open, closed, its
// code held twice, changed by another counter meanwhile), the last month
// paid, the paid-month check, and the pure rules of the receiving panel.
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/subscribers/estornalistado.h"
#include "tests/support/ambiente.h"

using namespace funcoescadastromensalidades;

namespace {

QSqlDatabase db() { return funcoesconexao::abreconexaomensal(); }

// Returns every row holding the given yearly code, each as a map of column name to value; it is a
// list because a code can be held by more than one row (see estornodalinha), and it is empty when
// no row has the code.
QList<QVariantMap> pagamentos(const QString& codigo) {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM mensal WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}});
}

// Row count of the whole table, used to prove that a refused or ignored call stored nothing and
// that an accepted one added exactly one row.
int total() { return banco::valor(db(), QStringLiteral("SELECT COUNT(*) FROM mensal")).toInt(); }

// A payment row as another station or an older program left it.
void poe(const QString& codigo, const QString& cliente, const QVariant& placa, const QVariant& ref, int fechado = 0) {
  // valorpago is fixed at '150,00'; placa and ref are QVariants so a test can pass kNulo and store
  // NULL there, and fechado defaults to 0, an open payment.
  banco::executa(db(),
                 QStringLiteral("INSERT INTO mensal (codigo, codigocliente, placa, refmesano, valorpago, fechado) "
                                "VALUES (:c, :cl, :p, :r, '150,00', :f)"),
                 {{QStringLiteral(":c"), codigo},
                  {QStringLiteral(":cl"), cliente},
                  {QStringLiteral(":p"), placa},
                  {QStringLiteral(":r"), ref},
                  {QStringLiteral(":f"), fechado}});
}

// Runs f and returns the text of any MensalRecusada it throws; other exception types pass through
// to the test, so an ErroBanco still fails the test.
QString recusa(const std::function<void()>& f) {
  try {
    f();
  } catch (const MensalRecusada& e) {
    return e.texto();
  }
  // An empty result means f was accepted, which callers check with isEmpty or by comparing the
  // whole text.
  return QString();
}

// A null QVariant typed as QString: bound to a text column it stores SQL NULL, standing for a
// payment with no plate or no reference month.
const QVariant kNulo = QVariant(QMetaType::fromType<QString>());

}  // namespace

// Each test runs with operator 00007 logged in and the clock at 14/05/2026 10:40, so issued codes
// end in /26 and payment dates read 14/05/2026 unless a test moves the clock.
class TesteMensal : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Pays for client 00003 with due day 10 and normal value 150,00; only plate, month, year and
  // paid amount vary, and the code gravamensal issued is returned.
  QString grava(const QString& placa, int mes, int ano, const QString& valor = QStringLiteral("150,00")) {
    return gravamensal(QStringLiteral("00003"), QStringLiteral("10"), valor, QStringLiteral("150,00"), mes, ano, placa);
  }

 private slots:
  void init() {
    // A fresh environment per test, so the table starts empty, which total() == 0 in valorrecusado
    // relies on.
    amb = std::make_unique<AmbienteTeste>();
    // The logged-in operator is what linhagravada expects in the operador column.
    sessao().entra(QStringLiteral("00007"), QString());
    // The fixed clock supplies both the payment date and the yearly suffix of the code.
    amb->plataforma.relogio = QDateTime(QDate(2026, 5, 14), QTime(10, 40, 0));
  }
  void cleanup() { amb.reset(); }

  void codigoanual() {
    // A 2025 code does not carry into 2026, even though its number is 00123: numbering restarts
    // for each year suffix, so the next code is 00001/26.
    poe(QStringLiteral("00123/25"), QStringLiteral("00001"), QStringLiteral("AAA1111"), QStringLiteral("122025"));
    QCOMPARE(proximocodigomensal(), QStringLiteral("00001/26"));
    // With 00009/26 and 00010/26 stored, the next code is the highest number of the current year
    // plus one: 00011/26.
    poe(QStringLiteral("00009/26"), QStringLiteral("00001"), QStringLiteral("AAA1111"), QStringLiteral("012026"));
    poe(QStringLiteral("00010/26"), QStringLiteral("00001"), QStringLiteral("AAA1111"), QStringLiteral("022026"));
    QCOMPARE(grava(QStringLiteral("ABC1234"), 3, 2026), QStringLiteral("00011/26"));
    // One second after New Year 2027.
    amb->plataforma.relogio = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 1));
    // The suffix follows the clock, not the reference month: paying April 2026 on 01/01/2027 gives
    // 00001/27.
    QCOMPARE(grava(QStringLiteral("ABC1234"), 4, 2026), QStringLiteral("00001/27"));
    // The payment date is taken from the same clock, written as dd/MM/yyyy.
    QCOMPARE(pagamentos(QStringLiteral("00001/27")).value(0).value("datapagamento").toString(),
             QStringLiteral("01/01/2027"));
  }

  void linhagravada_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QString>("pago");
    QTest::newRow("march") << "ABC1234" << 3 << "150,00" << "032026" << "150,00";
    // A typed amount is normalised: "R$ 1.200,5" loses the currency sign and the thousands dot and
    // gains a second decimal, giving 1200,50.
    QTest::newRow("november, typed amount") << "ABC1234" << 11 << "R$ 1.200,5" << "112026" << "1200,50";
    // A whole number gets two decimals, 99 → 99,00; the empty plate exercises the NULL case
    // checked below.
    QTest::newRow("no plate") << "" << 1 << "99" << "012026" << "99,00";
  }
  void linhagravada() {
    QFETCH(QString, placa);
    QFETCH(int, mes);
    QFETCH(QString, valor);
    QFETCH(QString, ref);
    QFETCH(QString, pago);
    const QString codigo = grava(placa, mes, 2026, valor);
    const QList<QVariantMap> l = pagamentos(codigo);
    QCOMPARE(l.size(), 1);
    const QVariantMap& r = l[0];
    QCOMPARE(r.value("operador").toString(), QStringLiteral("00007"));
    QCOMPARE(r.value("codigocliente").toString(), QStringLiteral("00003"));
    QCOMPARE(r.value("datapagamento").toString(), QStringLiteral("14/05/2026"));
    QCOMPARE(r.value("diavencimento").toString(), QStringLiteral("10"));
    QCOMPARE(r.value("valorpago").toString(), pago);
    QCOMPARE(r.value("valornormal").toString(), QStringLiteral("150,00"));
    // refmesano is month then year, MMyyyy: March 2026 is stored as 032026.
    QCOMPARE(r.value("refmesano").toString(), ref);
    // The service code reads 0001 although grava passes none.
    QCOMPARE(r.value("codigoservico").toString(), QStringLiteral("0001"));
    // A new payment is stored open.
    QCOMPARE(r.value("fechado").toInt(), 0);
    // An empty plate is stored as NULL, not as an empty string.
    QCOMPARE(r.value("placa").isNull(), placa.isEmpty());
    if (!placa.isEmpty()) QCOMPARE(r.value("placa").toString(), placa);
  }

  void valorrecusado_data() {
    QTest::addColumn<QString>("valor");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0,00";
    QTest::newRow("negative") << "-150,00";
    QTest::newRow("letters") << "cento e cinquenta";
    QTest::newRow("three decimals") << "150,001";
    // An amount beyond what the box takes is refused like the malformed ones.
    QTest::newRow("beyond the box") << "10.000.000,00";
  }
  void valorrecusado() {
    QFETCH(QString, valor);
    // Every refusal text for a bad amount begins with "Informe", and nothing is stored.
    QVERIFY(recusa([&] { grava(QStringLiteral("ABC1234"), 3, 2026, valor); }).startsWith(QStringLiteral("Informe")));
    QCOMPARE(total(), 0);
  }

  void mesjapago() {
    grava(QStringLiteral("ABC1234"), 3, 2026);
    // A second payment for the same client, plate, month and year is refused, and the text names
    // the month in Portuguese.
    QCOMPARE(recusa([&] { grava(QStringLiteral("ABC1234"), 3, 2026); }),
             QStringLiteral("Já foi paga a mensalidade para o mês: Março ! Selecione outro mês ."));
    // Another plate of the client, another year: not the same month.
    grava(QStringLiteral("XYZ9876"), 3, 2026);
    // The same plate and month in another year is a different month, so it is accepted.
    grava(QStringLiteral("ABC1234"), 3, 2027);
    QCOMPARE(total(), 3);
    // Payments without a plate never block one another.
    grava(QString(), 3, 2026);
    grava(QString(), 3, 2026);
    QCOMPARE(total(), 5);
  }

  void verificames_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("pago");
    QTest::newRow("open row") << "ABC1234" << 1 << true;
    QTest::newRow("closed row") << "ABC1234" << 3 << true;
    QTest::newRow("unpaid month") << "ABC1234" << 2 << false;
    QTest::newRow("other plate") << "XYZ9876" << 1 << false;
    // The only month-4 row has a NULL plate, and an empty plate asked for does not match it.
    QTest::newRow("null plate") << "" << 4 << false;
    // Row 00004/26 has a NULL reference; asking for month 0 finds nothing, so a NULL ref is never
    // read as month 0.
    QTest::newRow("null ref is no month") << "ABC1234" << 0 << false;
  }
  void verificames() {
    QFETCH(QString, placa);
    QFETCH(int, mes);
    QFETCH(bool, pago);
    poe(QStringLiteral("00001/26"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("012026"));
    // This row is closed, and it still counts as paid.
    poe(QStringLiteral("00002/26"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("032026"), 1);
    poe(QStringLiteral("00003/26"), QStringLiteral("00003"), kNulo, QStringLiteral("042026"));
    poe(QStringLiteral("00004/26"), QStringLiteral("00003"), QStringLiteral("ABC1234"), kNulo);
    // XYZ9876 month 1 is paid by client 00008 only, so for client 00003 it reads as unpaid.
    poe(QStringLiteral("00005/26"), QStringLiteral("00008"), QStringLiteral("XYZ9876"), QStringLiteral("012026"));
    // The check is per client, month, year and plate together.
    QCOMPARE(verificasemesjaestapago(QStringLiteral("00003"), mes, 2026, placa), pago);
  }

  // The close keeps the row as it was, so the month stays paid for its plate.
  void fecha() {
    const QString codigo = grava(QStringLiteral("ABC1234"), 3, 2026);
    QVariantMap antes = pagamentos(codigo).value(0);
    // A row as another station left it: NULL operador and a name set by hand.
    poe(QStringLiteral("00099/26"), QStringLiteral("00004"), QStringLiteral("KKK1111"), QStringLiteral("012026"));
    banco::executa(db(), QStringLiteral("UPDATE mensal SET operador = NULL, nome = 'X' WHERE codigo = '00099/26'"));
    fechamensal(codigo);
    fechamensal(QStringLiteral("00099/26"));
    // A code with no row neither throws nor adds a row, since the total stays 2.
    fechamensal(QStringLiteral("77777/26"));
    QCOMPARE(total(), 2);
    QVariantMap depois = pagamentos(codigo).value(0);
    QCOMPARE(depois.value("fechado").toInt(), 1);
    // Both snapshots drop fechado, so this compare proves the close changed no other column of the
    // row.
    antes.remove("fechado");
    depois.remove("fechado");
    QCOMPARE(depois, antes);
    const QVariantMap outro = pagamentos(QStringLiteral("00099/26")).value(0);
    // Closing a row whose operador is NULL fills it with XXXX while the name it had is kept.
    QCOMPARE(outro.value("operador").toString(), QStringLiteral("XXXX"));
    QCOMPARE(outro.value("nome").toString(), QStringLiteral("X"));
    // The service code reads 0001 after the close, though poe never set it.
    QCOMPARE(outro.value("codigoservico").toString(), QStringLiteral("0001"));
    QVERIFY(verificasemesjaestapago(QStringLiteral("00003"), 3, 2026, QStringLiteral("ABC1234")));
    // The closed March payment is still the last month paid, shown on due day 10: 10/03/2026.
    QCOMPARE(ultimomespago(QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("10")),
             QStringLiteral("10/03/2026"));
  }

  // A trigger another tool left keeps the rows as they were: the close and
  // the reversal throw, nothing changed; without it, both are done.
  void semalteracao_data() {
    QTest::addColumn<QString>("gatilho");  // empty: none
    QTest::addColumn<bool>("fecha");       // the close, else the reversal
    QTest::newRow("fecha") << "" << true;
    QTest::newRow("fecha, gatilho que ignora") << "BEFORE UPDATE" << true;
    QTest::newRow("estorno") << "" << false;
    QTest::newRow("estorno, gatilho que ignora") << "BEFORE DELETE" << false;
  }
  void semalteracao() {
    QFETCH(QString, gatilho);
    QFETCH(bool, fecha);
    const QString codigo = grava(QStringLiteral("ABC1234"), 3, 2026);
    // RAISE(IGNORE) in a BEFORE trigger makes SQLite skip the UPDATE or DELETE without an error,
    // so the functions must notice on their own that no row changed.
    if (!gatilho.isEmpty())
      banco::executa(db(),
                     QStringLiteral("CREATE TRIGGER ignora %1 ON mensal BEGIN SELECT RAISE(IGNORE); END").arg(gatilho));
    bool recusada = false;
    try {
      if (fecha) fechamensal(codigo);
      else
        QVERIFY(excluiregistromensal(mensalidadesrecebidas(QStringLiteral("00003")).value(0)) ==
                cadastro::Conferencia::Igual);
    } catch (const ErroBanco& e) {
      recusada = true;
      // The refusal's text says nothing was stored; QVERIFY2 shows the whole text if it differs.
      QVERIFY2(e.texto().contains(QStringLiteral("nada foi gravado")), qPrintable(e.texto()));
    }
    // The error is thrown only when a trigger swallowed the change.
    QCOMPARE(recusada, !gatilho.isEmpty());
    const QList<QVariantMap> l = pagamentos(codigo);
    // The row survives a refused change or a close, and is gone only after a reversal that went
    // through.
    if (recusada || fecha) QCOMPARE(l.size(), 1);
    else QVERIFY(l.isEmpty());
    if (fecha) QCOMPARE(l.value(0).value("fechado").toInt(), recusada ? 0 : 1);
  }

  void estorno() {
    const QString aberto = grava(QStringLiteral("ABC1234"), 3, 2026);
    const QString fechado = grava(QStringLiteral("ABC1234"), 4, 2026);
    fechamensal(fechado);
    // A closed payment cannot be reversed, and its row stays.
    QVERIFY(!recusa([&] { estornalistado(QStringLiteral("00003"), fechado); }).isEmpty());
    QCOMPARE(pagamentos(fechado).size(), 1);
    const PagamentoMensal listado = mensalidadesrecebidas(QStringLiteral("00003")).value(0);
    QCOMPARE(listado.codigo, aberto);
    // Igual means the stored row still matched the listed payment and was deleted.
    QVERIFY(excluiregistromensal(listado) == cadastro::Conferencia::Igual);
    QVERIFY(pagamentos(aberto).isEmpty());
    // Reversing the same listed payment again reports Removido and deletes nothing else, leaving
    // only the closed April row.
    QVERIFY(excluiregistromensal(listado) == cadastro::Conferencia::Removido);
    QCOMPARE(total(), 1);
  }

  // One yearly code held by more than one payment, as older builds left it
  // (two counters issued the same code): the reversal takes away the one
  // row listed, whoever else holds its code. Beside it, a code held once.
  void estornodalinha_data() {
    QTest::addColumn<QStringList>("linhas");  // client|code|amount|month, in stored order
    QTest::addColumn<int>("listada");         // the row of client 00001's list reversed
    QTest::addColumn<QStringList>("restam");
    QTest::newRow("código único") << QStringList{"00001|00001/26|150,00|012026", "00002|00002/26|200,00|122026"} << 0
                                  << QStringList{"00002|00002/26|200,00|122026"};
    // Another client holds the same code; reversing client 00001's row leaves client 00002's row
    // in place.
    QTest::newRow("código de outro cliente")
        << QStringList{"00001|00001/26|150,00|012026", "00002|00001/26|200,00|122026"} << 0
        << QStringList{"00002|00001/26|200,00|122026"};
    // The same case with the stored order swapped, so the outcome does not depend on which row
    // comes first.
    QTest::newRow("código de outro cliente, listado depois")
        << QStringList{"00002|00001/26|200,00|122026", "00001|00001/26|150,00|012026"} << 0
        << QStringList{"00002|00001/26|200,00|122026"};
    // Client 00001 holds the code twice; reversing list entry 1 removes February (022026) and
    // keeps January, so the row is told apart by more than its code.
    QTest::newRow("código duas vezes no cliente")
        << QStringList{"00001|00001/26|150,00|012026", "00001|00001/26|150,00|022026"} << 1
        << QStringList{"00001|00001/26|150,00|012026"};
  }
  void estornodalinha() {
    QFETCH(QStringList, linhas);
    QFETCH(int, listada);
    QFETCH(QStringList, restam);
    for (const QString& l : linhas) {
      const QStringList c = l.split(QLatin1Char('|'));
      // Rows go in straight through SQL in the order given, all with the same date and plate, so
      // only client, code, amount and month tell them apart.
      banco::executa(db(),
                     QStringLiteral("INSERT INTO mensal (codigo, codigocliente, datapagamento, valorpago, refmesano, "
                                    "placa, fechado) VALUES (:c, :cl, '10/01/2026', :v, :r, 'ABC1234', 0)"),
                     {{QStringLiteral(":c"), c[1]},
                      {QStringLiteral(":cl"), c[0]},
                      {QStringLiteral(":v"), c[2]},
                      {QStringLiteral(":r"), c[3]}});
    }
    const QList<PagamentoMensal> lista = mensalidadesrecebidas(QStringLiteral("00001"));
    QVERIFY(excluiregistromensal(lista.value(listada)) == cadastro::Conferencia::Igual);
    QStringList agora;
    // Reading in rowid order matches restam, which is written in stored order.
    for (const QVariantMap& l : banco::linhas(db(), QStringLiteral("SELECT * FROM mensal ORDER BY rowid")))
      agora << QStringList{l.value("codigocliente").toString(), l.value("codigo").toString(),
                           l.value("valorpago").toString(), l.value("refmesano").toString()}
                   .join(QLatin1Char('|'));
    QCOMPARE(agora, restam);
  }

  // Another counter acts on the payment after this one listed it: nothing
  // is deleted unless the row is still the payment listed.
  void estornoaposoutrobalcao_data() {
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("resultado");
    QTest::addColumn<QStringList>("restam");  // code|amount|closed
    // Nothing changed elsewhere: Igual, and 00002/26 is deleted here.
    QTest::newRow("nada mudou") << QStringList{} << "Igual" << QStringList{"00001/26|150,00|0"};
    // Already deleted at the other counter: Removido, and nothing else is deleted.
    QTest::newRow("estornado lá") << QStringList{"DELETE FROM mensal WHERE codigo = '00002/26'"} << "Removido"
                                  << QStringList{"00001/26|150,00|0"};
    // The code was deleted and then issued again for another month and amount: Alterado, and the
    // new row is kept.
    QTest::newRow("estornado e o código emitido de novo")
        << QStringList{"DELETE FROM mensal WHERE codigo = '00002/26'",
                       "INSERT INTO mensal (codigo, codigocliente, datapagamento, valorpago, refmesano, placa, "
                       "fechado) VALUES ('00002/26', '00003', '14/05/2026', '90,00', '042026', 'ABC1234', 0)"}
        << "Alterado" << QStringList{"00001/26|150,00|0", "00002/26|90,00|0"};
    // A rewritten reference month makes the row differ from the one listed: Alterado, and nothing
    // is deleted.
    QTest::newRow("reescrito lá") << QStringList{"UPDATE mensal SET refmesano = '052026' WHERE codigo = '00002/26'"}
                                  << "Alterado" << QStringList{"00001/26|150,00|0", "00002/26|150,00|0"};
    // Closed at the other counter: refused with a MensalRecusada naming the code, and the row
    // stays closed.
    QTest::newRow("fechado no caixa") << QStringList{"UPDATE mensal SET fechado = 1 WHERE codigo = '00002/26'"}
                                      << "A mensalidade 00002/26 já foi fechada no caixa e não pode ser estornada."
                                      << QStringList{"00001/26|150,00|0", "00002/26|150,00|1"};
  }
  void estornoaposoutrobalcao() {
    QFETCH(QStringList, comandos);
    QFETCH(QString, resultado);
    QFETCH(QStringList, restam);
    grava(QStringLiteral("ABC1234"), 3, 2026);
    grava(QStringLiteral("ABC1234"), 4, 2026);
    // Entry 1 of the list is April's payment, whose code is checked next.
    const PagamentoMensal listado = mensalidadesrecebidas(QStringLiteral("00003")).value(1);
    QCOMPARE(listado.codigo, QStringLiteral("00002/26"));
    // Runs the commands against the cadastros.mdb file through another connection, between the
    // listing and the reversal.
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    QString r;
    try {
      // Turns each Conferencia into its name; no data row expects Repetido.
      switch (excluiregistromensal(listado)) {
        case cadastro::Conferencia::Igual: r = QStringLiteral("Igual"); break;
        case cadastro::Conferencia::Alterado: r = QStringLiteral("Alterado"); break;
        case cadastro::Conferencia::Removido: r = QStringLiteral("Removido"); break;
        case cadastro::Conferencia::Repetido: r = QStringLiteral("Repetido"); break;
      }
    } catch (const MensalRecusada& e) {
      r = e.texto();
    }
    QCOMPARE(r, resultado);
    QStringList agora;
    for (const QVariantMap& l : banco::linhas(db(), QStringLiteral("SELECT * FROM mensal ORDER BY rowid")))
      agora << l.value("codigo").toString() + QLatin1Char('|') + l.value("valorpago").toString() + QLatin1Char('|') +
                   l.value("fechado").toString();
    QCOMPARE(agora, restam);
  }

  void ultimomes_data() {
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("esperado");
    // Client 00003's ABC1234 rows are 032026 (open) and 012026 (closed); March is the latest, so
    // day 10 gives 10/03/2026, and the XYZ9876 and NULL-plate rows take no part.
    QTest::newRow("latest of the plate") << "00003" << "ABC1234" << "10" << "10/03/2026";
    // February 2026 has 28 days, so due day 30 becomes 28/02/2026.
    QTest::newRow("day 30 in february") << "00005" << "ABC1234" << "30" << "28/02/2026";
    // A due day that is no number gives the same 28/02/2026 as day 30 does.
    QTest::newRow("no due day") << "00005" << "ABC1234" << "XXXX" << "28/02/2026";
    // A client with no rows at all reads "Cliente Novo".
    QTest::newRow("new client") << "00009" << "ABC1234" << "10" << "Cliente Novo";
    // A client with rows, none for this plate, reads 30/12/1899.
    QTest::newRow("unknown plate") << "00003" << "KKK1111" << "10" << "30/12/1899";
    // Client 00006's only row has a NULL reference, which is read as January 2007, shown on due
    // day 05.
    QTest::newRow("null ref is january 2007") << "00006" << "ABC1234" << "05" << "05/01/2007";
  }
  void ultimomes() {
    QFETCH(QString, cliente);
    QFETCH(QString, placa);
    QFETCH(QString, dia);
    QFETCH(QString, esperado);
    poe(QStringLiteral("00001/26"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("032026"));
    poe(QStringLiteral("00002/26"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("012026"), 1);
    poe(QStringLiteral("00003/26"), QStringLiteral("00003"), QStringLiteral("XYZ9876"), QStringLiteral("112026"));
    poe(QStringLiteral("00004/26"), QStringLiteral("00003"), kNulo, QStringLiteral("122026"));
    poe(QStringLiteral("00005/26"), QStringLiteral("00005"), QStringLiteral("ABC1234"), QStringLiteral("022026"));
    poe(QStringLiteral("00006/26"), QStringLiteral("00006"), QStringLiteral("ABC1234"), kNulo);
    QCOMPARE(ultimomespago(cliente, placa, dia), esperado);
  }

  void lista() {
    const QString a = grava(QStringLiteral("ABC1234"), 1, 2026);
    grava(QStringLiteral("XYZ9876"), 2, 2026);
    // The clock moves so that the third payment carries another date than the first two.
    amb->plataforma.relogio = QDateTime(QDate(2026, 6, 2), QTime(9, 0, 0));
    const QString b = grava(QStringLiteral("ABC1234"), 3, 2026, QStringLiteral("160,5"));
    fechamensal(a);
    // The list holds only the given plate, so XYZ9876's February payment is left out.
    const QList<PagamentoMensal> l = pagamentosdocliente(QStringLiteral("00003"), QStringLiteral("ABC1234"));
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].codigo, a);
    // The key is the payment date as yyyyMMdd: 14/05/2026 gives 20260514.
    QCOMPARE(l[0].chave, QStringLiteral("20260514"));
    QCOMPARE(l[0].mes, QStringLiteral("01"));
    QCOMPARE(l[0].ano, QStringLiteral("2026"));
    QVERIFY(l[0].fechado);
    QCOMPARE(l[1].codigo, b);
    QCOMPARE(l[1].data, QStringLiteral("02/06/2026"));
    // The typed 160,5 is listed with two decimals.
    QCOMPARE(l[1].valor, QStringLiteral("160,50"));
    QCOMPARE(l[1].mes, QStringLiteral("03"));
    QVERIFY(!l[1].fechado);
    // An empty plate lists nothing, even though the client has payments.
    QVERIFY(pagamentosdocliente(QStringLiteral("00003"), QString()).isEmpty());
  }

  // A plate's payments stored in an older spelling ("abc-1234") are the
  // payments of the contract's plate as stored now, on every reading: the
  // paid month (no second payment), the list, the last month paid, the
  // reversal panel's list and its report, and after a reversal the month
  // is free again, once. Another client's and another plate's rows never.
  void grafias_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("contrato");
    QTest::newRow("comum") << "ABC1234"
                           << "ABC1234";
    QTest::newRow("minúsculas com traço") << "abc-1234"
                                          << "ABC1234";
    QTest::newRow("maiúsculas com traço") << "ABC-1234"
                                          << "ABC1234";
    QTest::newRow("minúsculas") << "abc1234"
                                << "ABC1234";
    QTest::newRow("com espaço") << "ABC 1234"
                                << "ABC1234";
    QTest::newRow("com ponto") << "abc.1234"
                               << "ABC1234";
    // The contract in the old spelling against a plainly stored plate, so the match works in both
    // directions.
    QTest::newRow("o contrato na grafia antiga") << "ABC1234"
                                                 << "abc-1234";
  }
  void grafias() {
    QFETCH(QString, guardada);
    QFETCH(QString, contrato);
    const QString cliente = QStringLiteral("00003");
    poe(QStringLiteral("00001/26"), cliente, guardada, QStringLiteral("012026"));
    poe(QStringLiteral("00002/26"), cliente, guardada, QStringLiteral("032026"), 1);
    poe(QStringLiteral("00003/26"), cliente, QStringLiteral("XYZ9876"), QStringLiteral("042026"));
    // Another client's row under the same plate, for February: it must never count for client
    // 00003.
    poe(QStringLiteral("00004/26"), QStringLiteral("00008"), guardada, QStringLiteral("022026"));

    QVERIFY(verificasemesjaestapago(cliente, 1, 2026, contrato));
    QVERIFY(verificasemesjaestapago(cliente, 3, 2026, contrato));
    // February is paid only by client 00008, so it reads unpaid here.
    QVERIFY(!verificasemesjaestapago(cliente, 2, 2026, contrato));
    // April is paid only under XYZ9876.
    QVERIFY(!verificasemesjaestapago(cliente, 4, 2026, contrato));
    QCOMPARE(recusa([&] { grava(contrato, 1, 2026); }),
             QStringLiteral("Já foi paga a mensalidade para o mês: Janeiro ! Selecione outro mês ."));
    // The refused January payment left the four rows as they were.
    QCOMPARE(total(), 4);
    QCOMPARE(ultimomespago(cliente, contrato, QStringLiteral("10")), QStringLiteral("10/03/2026"));

    const QList<PagamentoMensal> l = pagamentosdocliente(cliente, contrato);
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].codigo, QStringLiteral("00001/26"));
    QCOMPARE(l[1].codigo, QStringLiteral("00002/26"));
    // The list shows the plate as ABC1234 whatever spelling is stored.
    for (const PagamentoMensal& p : l) QCOMPARE(p.placa, QStringLiteral("ABC1234"));

    // The reversal panel lists every payment of the client, one plate read
    // as one; its report prints it so.
    const QList<PagamentoMensal> todas = mensalidadesrecebidas(cliente);
    QCOMPARE(todas.size(), 3);
    QCOMPARE(todas[0].placa, QStringLiteral("ABC1234"));
    QCOMPARE(todas[1].placa, QStringLiteral("ABC1234"));
    QCOMPARE(todas[2].placa, QStringLiteral("XYZ9876"));
    const QStringList relatorio = relatoriomensalidadesrecebidas(cliente, QStringLiteral("Ana"), todas,
                                                                 QStringLiteral("CABEÇALHO"), QDate(2026, 5, 14))
                                      .split(QStringLiteral("\r\n"));
    // Two report lines carry the plate in its padded column, one for each ABC1234 payment.
    QCOMPARE(relatorio.filter(QStringLiteral("       ABC1234   ")).size(), 2);

    // The contract document prints the plate as the counter stores it.
    bool achou = false;
    // The contract fields are built from the stored spelling, yet the [placa] field prints
    // ABC1234.
    for (const auto& [marca, valor] : camposcontrato(cliente, guardada, QStringLiteral("10"), QString(),
                                                     QStringLiteral("150,00"), QDate(2026, 5, 14)))
      if (marca == QLatin1String("[placa]")) {
        QCOMPARE(valor, QStringLiteral("ABC1234"));
        achou = true;
      }
    QVERIFY(achou);

    // Reversed, January is free for one payment, stored under the
    // contract's plate as given.
    QVERIFY(estornalistado(cliente, QStringLiteral("00001/26")) == cadastro::Conferencia::Igual);
    QVERIFY(!verificasemesjaestapago(cliente, 1, 2026, contrato));
    QCOMPARE(pagamentosdocliente(cliente, contrato).size(), 1);
    // January is paid again once; the next line shows the new row keeps the contract's plate
    // exactly as given, not respelled.
    const QString novo = grava(contrato, 1, 2026);
    QCOMPARE(pagamentos(novo).value(0).value("placa").toString(), contrato);
    QVERIFY(!recusa([&] { grava(contrato, 1, 2026); }).isEmpty());
    QCOMPARE(pagamentosdocliente(cliente, contrato).size(), 2);
    // Four rows again: one reversed and one stored.
    QCOMPARE(total(), 4);
  }

  void cores_data() {
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("exibido");
    QTest::addColumn<QString>("esperado");  // V due, A to come, P paid
    // Paid months are Jan and Mar 2026, Jun 2027 and Dec 2025, with today 14/05/2026: in 2026,
    // Feb, Apr and May are due and June onward are to come.
    QTest::newRow("current year") << 2026 << 2026 << "PVPVVAAAAAAA";
    // In 2027 every month but the paid June is marked due.
    QTest::newRow("later year") << 2027 << 2027 << "VVVVVPVVVVVV";
    QTest::newRow("earlier year") << 2025 << 2025 << "VVVVVVVVVVVP";
    // ano 2026 shown as 2027: the due/to-come split follows ano (Jan–May due), while the paid mark
    // follows the shown year (June 2027).
    QTest::newRow("red range follows ano") << 2026 << 2027 << "VVVVVPAAAAAA";
  }
  void cores() {
    QFETCH(int, ano);
    QFETCH(int, exibido);
    QFETCH(QString, esperado);
    const QList<QPair<int, int>> pagos{{1, 2026}, {3, 2026}, {6, 2027}, {12, 2025}};
    const auto c = coresmeses(ano, exibido, pagos, QDate(2026, 5, 14));
    QString s;
    // One letter per month, so the twelve months compare as a single string.
    for (CorMes m : c) s += m == CorMes::Pago ? QLatin1Char('P') : m == CorMes::Vencido ? QLatin1Char('V') : QLatin1Char('A');
    QCOMPARE(s, esperado);
    // The fixed RGB colour of each state.
    QCOMPARE(cordomes(CorMes::AVencer), QColor(192, 192, 255));
    QCOMPARE(cordomes(CorMes::Vencido), QColor(255, 0, 0));
    QCOMPARE(cordomes(CorMes::Pago), QColor(0, 255, 0));
  }

  void diasatraso_data() {
    QTest::addColumn<QString>("dia");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<QString>("hoje");
    QTest::addColumn<QString>("esperado");
    // "Cliente Novo" and the 30/12/1899 of a plate without payments both give "00".
    QTest::newRow("new client") << "10" << "Cliente Novo" << "14/05/2026" << "00";
    QTest::newRow("plate without payments") << "10" << "30/12/1899" << "14/05/2026" << "00";
    // Empty text and a due day that is no number give an empty result.
    QTest::newRow("empty") << "10" << "" << "14/05/2026" << "";
    // Last paid 10/03/2026, so the next due date is 10/04/2026; to 14/05/2026 that is 20 + 14 = 34
    // days.
    QTest::newRow("late") << "10" << "10/03/2026" << "14/05/2026" << "34";
    // Next due 10/05/2026; on 05/05 the result is 5 days early, -5.
    QTest::newRow("before due") << "10" << "10/04/2026" << "05/05/2026" << "-5";
    QTest::newRow("on due day") << "10" << "10/04/2026" << "10/05/2026" << "0";
    // 05/12/2025 is followed by 05/01/2026, across the year; 10/01/2026 is 5 days late.
    QTest::newRow("december to january") << "05" << "05/12/2025" << "10/01/2026" << "5";
    QTest::newRow("no due day") << "XXXX" << "10/03/2026" << "14/05/2026" << "";
  }
  void diasatraso() {
    QFETCH(QString, dia);
    QFETCH(QString, ultimo);
    QFETCH(QString, hoje);
    QFETCH(QString, esperado);
    QCOMPARE(verificaquantosdiasdeatraso(dia, ultimo, hoje), esperado);
  }

  void juros_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("taxa");
    QTest::addColumn<int>("dias");
    QTest::addColumn<QString>("juros");
    QTest::addColumn<QString>("total");
    QTest::addColumn<bool>("acima");
    // A single day late adds nothing.
    QTest::newRow("one day late: none") << "0" << "1,50" << 1 << "0,00" << "150,50" << false;
    // Daily rate 1,50 × 4 days = 6,00, on 150,50 a total of 156,50.
    QTest::newRow("daily") << "0" << "1,50" << 4 << "6,00" << "156,50" << false;
    // An empty kind is read as daily: 2 × 1,50 = 3,00.
    QTest::newRow("daily, empty kind") << "" << "1,50" << 2 << "3,00" << "153,50" << false;
    // 2% of 150,50 is 3,01 a day, × 3 days = 9,03.
    QTest::newRow("percentage") << "1" << "2" << 3 << "9,03" << "159,53" << false;
    // A rate of 150% is applied as 100% a day, 150,50 × 2 = 301,00, and porcentagemacima is set.
    QTest::newRow("percentage above 100") << "1" << "150" << 2 << "301,00" << "451,50" << true;
    // The fixed kind adds 10,00 whatever the number of days.
    QTest::newRow("fixed") << "2" << "10" << 30 << "10,00" << "160,50" << false;
    // An unknown kind adds nothing.
    QTest::newRow("unknown kind") << "3" << "10" << 30 << "0,00" << "150,50" << false;
    // Negative days, not yet due, add nothing.
    QTest::newRow("not late") << "2" << "10" << -3 << "0,00" << "150,50" << false;
  }
  void juros() {
    QFETCH(QString, tipo);
    QFETCH(QString, taxa);
    QFETCH(int, dias);
    QFETCH(QString, juros);
    QFETCH(QString, total);
    QFETCH(bool, acima);
    const ValorDevido v = calculavaloresmensalidade(QStringLiteral("150,50"), dias, taxa, tipo);
    QCOMPARE(v.juros.formata(), juros);
    QCOMPARE(v.total.formata(), total);
    QCOMPARE(v.porcentagemacima, acima);
    // A zero base amount yields no result at all.
    QVERIFY(!calculavalorporcentagemdia(QStringLiteral("0,00"), QStringLiteral("2")));
    // An empty rate yields 0,00 rather than nothing.
    QCOMPARE(calculavalorporcentagemdia(QStringLiteral("200,00"), QString())->valor.formata(), QStringLiteral("0,00"));
    // Two billion days at that rate overflow the money type, and EstouroDinheiro is thrown instead
    // of a wrapped value.
    QVERIFY_THROWS_EXCEPTION(EstouroDinheiro,
                             calculavaloresmensalidade(QStringLiteral("150,00"), 2000000000,
                                                       QStringLiteral("9999999999"), QStringLiteral("0")));
  }
};

QTEST_MAIN(TesteMensal)
#include "test_mensal.moc"
