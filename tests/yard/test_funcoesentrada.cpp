// The entry table and the yard list: codes, the stored forms of an entry,
// finishing and changing an entry, the look-ups on the list and its rebuild.
#include <QProgressBar>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/banco.h"
#include "core/datas.h"
#include "core/janelas.h"
#include "core/placa.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "tests/support/ambiente.h"
#include "yard/consultaspatio.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoessaida.h"
#include "yard/listapatio.h"

namespace {

QSqlDatabase entrada() { return funcoesconexao::abreconexaoentrada(); }

// Writes an entry row straight into the table, bypassing adicionaregistroentrada, so a test can
// set what that path would normalise: a finished flag, a plate in small letters or with a dash, a
// null client or a blank barcode. The defaults give an open entry of client "0000", operator
// "00001", sinal "0,00" and no barcode.
void insereentrada(const QString& codigo, const QString& placa, bool finalizado = false,
                   const QVariant& codigocliente = QStringLiteral("0000"), const QString& hora = QStringLiteral("08:00:00"),
                   const QString& data = QStringLiteral("14/12/2026"), const QVariant& codigodebarras = QVariant()) {
  // The finished flag is stored as the integer 1 or 0, which is how the tests later read it back
  // with toInt().
  banco::insere(entrada(), QStringLiteral("entrada"),
                {{QStringLiteral("codigo"), codigo},
                 {QStringLiteral("data"), data},
                 {QStringLiteral("hora"), hora},
                 {QStringLiteral("placa"), placa},
                 {QStringLiteral("operador"), QStringLiteral("00001")},
                 {QStringLiteral("finalizado"), finalizado ? 1 : 0},
                 {QStringLiteral("sinal"), QStringLiteral("0,00")},
                 {QStringLiteral("codigocliente"), codigocliente},
                 {QStringLiteral("codigodebarras"), codigodebarras}});
}

// Reads every column of one entry, including columns the funcoesentrada getters never return
// (operador, finalizado, tipo as stored), so a test can see exactly what was written.
QVariantMap linha(const QString& codigo) {
  return banco::linha(entrada(), QStringLiteral("SELECT * FROM entrada WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}});
}

// Row count of the entry table; tests use it to prove that finishing or changing a plate rewrites
// the entry rather than adding another row.
int linhas() { return banco::valor(entrada(), QStringLiteral("SELECT COUNT(*) FROM entrada")).toInt(); }

}  // namespace

// Each test runs in a fresh AmbienteTeste with operator "00007" signed in, so any entry written
// through funcoesentrada carries that operator unless a test signs in someone else.
class TesteEntrada : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Goes through frmprincipal() rather than frmprincipalaberto(); the tests that must run with no
  // main window never call it.
  QTreeWidget* lista() { return frmprincipal()->listatemporeal; }
  // Puts a row straight into the tree with an empty vehicle column and a fixed date, without
  // touching the table. List lookups can then be tested on rows the table does not back, such as
  // the stale "velha" row a rebuild must drop.
  void poenalista(const QString& codigo, const QString& placaformatada, const QString& hora) {
    funcoesentrada::adicionanalista(lista(), {codigo, placaformatada, QString(), hora, QStringLiteral("14/12/2026")});
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // Later tests switch to "00009" after writing an entry; that shows finishing and plate changes
    // keep the operator written here.
    sessao().entra(QStringLiteral("00007"), QString());
  }
  // The main window is deleted and the queued deferred deletions are flushed before the
  // environment goes, so no widget or wait window outlives the database it read.
  void cleanup() {
    delete frmprincipalaberto();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  // Codes are a five-digit counter, a slash and a two-digit year suffix. The expectations show the
  // environment's clock falls in a year ending 26. Codes of another suffix are ignored, the
  // counter is compared as a number ("00010" beats "00009"), and past 99999 it grows to six digits
  // instead of wrapping.
  void proximocodigo_data() {
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("ano anterior nao conta") << QStringList{"00009/25", "00003/26"} << "00004/26";
    QTest::newRow("primeiro do ano") << QStringList{"00009/25"} << "00001/26";
    QTest::newRow("tabela vazia") << QStringList{} << "00001/26";
    QTest::newRow("comparacao numerica") << QStringList{"00009/26", "00010/26"} << "00011/26";
    QTest::newRow("seis digitos") << QStringList{"99999/26"} << "100000/26";
  }
  void proximocodigo() {
    QFETCH(QStringList, codigos);
    QFETCH(QString, esperado);
    // Codes starting with 00009 are stored finished. In the "comparacao numerica" row the finished
    // 00009/26 and the open 00010/26 give 00011/26, so finished entries still count towards the
    // next code.
    for (const QString& c : codigos) insereentrada(c, QStringLiteral("ABC1234"), c.startsWith(QLatin1String("00009")));
    QCOMPARE(funcoesentrada::proximocodigoentrada(), esperado);
  }

  // With option 12 off, any typed sinal is stored as "0,00". With it on, an empty or all-blank
  // value also becomes "0,00", and only a real value such as "5,00" is kept.
  void sinalnaentrada_data() {
    QTest::addColumn<bool>("opcao12");
    QTest::addColumn<QString>("sinal");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("opcao desligada") << false << "5,00" << "0,00";
    QTest::newRow("ligada e vazio") << true << "" << "0,00";
    QTest::newRow("ligada e brancos") << true << "   " << "0,00";
    QTest::newRow("ligada com valor") << true << "5,00" << "5,00";
  }
  void sinalnaentrada() {
    QFETCH(bool, opcao12);
    QFETCH(QString, sinal);
    QFETCH(QString, gravado);
    // The option is written before the entry is added, since the entry reads it at the moment it
    // is recorded.
    funcoesregistro::gravaopcao(QStringLiteral("12"), opcao12);
    const QString codigo = funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("10:00:00"),
                                                                   QStringLiteral("ABC1234"), QStringLiteral("0"), sinal,
                                                                   QStringLiteral("0012"), QString());
    // The table starts empty, so the first entry always gets counter 00001 with the current
    // suffix.
    QCOMPARE(codigo, QStringLiteral("00001/26"));
    QCOMPARE(funcoesentrada::retornasinalentrada(codigo), gravado);
  }

  // The normal entry path normalises what it stores: the plate is stored in capitals, a client of
  // blanks becomes "0000", an empty tipo stays NULL yet reads back as "0", and the operator comes
  // from the session.
  void entradagravada() {
    const QString codigo = funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("10:00:00"),
                                                                   QStringLiteral("abc1234"), QString(), QString(),
                                                                   QStringLiteral("  "), QStringLiteral("X'9"));
    const QVariantMap r = linha(codigo);
    QCOMPARE(r.value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(r.value("codigocliente").toString(), QStringLiteral("0000"));
    QVERIFY(r.value("tipo").isNull());
    QCOMPARE(funcoesentrada::retornatipoentrada(codigo), QStringLiteral("0"));
    QCOMPARE(r.value("operador").toString(), QStringLiteral("00007"));
    QCOMPARE(r.value("finalizado").toInt(), 0);
    QCOMPARE(funcoesentrada::retornahoraentrada(codigo), QStringLiteral("10:00:00"));
    QCOMPARE(funcoesentrada::retornadataentrada(codigo), QStringLiteral("14/12/2026"));
    // The barcode is kept exactly as given, quote and all, and the same text finds the entry
    // again.
    QCOMPARE(funcoesentrada::retornacodigodebarrasentrada(codigo), QStringLiteral("X'9"));
    // The external code, quote included, finds the plate.
    QCOMPARE(funcoesentrada::retornaplacacodigodebarras(QStringLiteral("X'9")), QStringLiteral("ABC1234"));

    // A tipo of " 3 " is stored trimmed as "3", and an empty barcode is stored as NULL rather than
    // an empty string.
    const QString segundo = funcoesentrada::adicionaregistroentrada(
        QStringLiteral("14/12/2026"), QStringLiteral("10:05:00"), QStringLiteral("XYZ9876"), QStringLiteral(" 3 "),
        QString(), QStringLiteral("0042"), QString());
    QCOMPARE(segundo, QStringLiteral("00002/26"));
    QCOMPARE(funcoesentrada::retornatipoentrada(segundo), QStringLiteral("3"));
    QCOMPARE(funcoesentrada::retornacodigoclienteentrada(segundo), QStringLiteral("0042"));
    QVERIFY(linha(segundo).value("codigodebarras").isNull());
  }

  // Every getter answers an empty string for a code or barcode that has no row.
  void semlinha() {
    for (const QString& v : {funcoesentrada::retornahoraentrada(QStringLiteral("00001/26")),
                             funcoesentrada::retornadataentrada(QStringLiteral("00001/26")),
                             funcoesentrada::retornasinalentrada(QStringLiteral("00001/26")),
                             funcoesentrada::retornatipoentrada(QStringLiteral("00001/26")),
                             funcoesentrada::retornacodigoclienteentrada(QStringLiteral("00001/26")),
                             funcoesentrada::retornacodigodebarrasentrada(QStringLiteral("00001/26")),
                             funcoesentrada::retornaplacacodigodebarras(QStringLiteral("nada"))})
      QVERIFY(v.isEmpty());
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("ABC1234"));
    // Finishing or changing the plate of a code that does not exist adds no row and leaves the
    // existing 00001/26 open.
    funcoesentrada::finalizaentrada(QStringLiteral("00099/26"));
    QVERIFY(funcoesentrada::alteraplacaentrada(QStringLiteral("00099/26"), QStringLiteral("XYZ9876")));
    QCOMPARE(linhas(), 1);
    QCOMPARE(linha(QStringLiteral("00001/26")).value("finalizado").toInt(), 0);
  }

  // Option 12 is on so the sinal "7,50" is stored. Another operator then finishes the entry, to
  // show that finishing only sets the flag: operator, type, client, sinal, date, time and plate
  // all stay as first written, and the row count stays 1.
  void finaliza() {
    funcoesregistro::gravaopcao(QStringLiteral("12"), true);
    const QString codigo = funcoesentrada::adicionaregistroentrada(
        QStringLiteral("13/12/2026"), QStringLiteral("23:10:00"), QStringLiteral("ABC1234"), QStringLiteral("2"),
        QStringLiteral("7,50"), QStringLiteral("0042"), QStringLiteral("T-1"));
    sessao().entra(QStringLiteral("00009"), QString());
    funcoesentrada::finalizaentrada(codigo);
    QCOMPARE(linhas(), 1);
    const QVariantMap r = linha(codigo);
    QCOMPARE(r.value("finalizado").toInt(), 1);
    QCOMPARE(r.value("tipo").toString(), QStringLiteral("2"));
    QCOMPARE(r.value("codigocliente").toString(), QStringLiteral("0042"));
    QCOMPARE(r.value("sinal").toString(), QStringLiteral("7,50"));
    QCOMPARE(r.value("data").toString(), QStringLiteral("13/12/2026"));
    QCOMPARE(r.value("hora").toString(), QStringLiteral("23:10:00"));
    QCOMPARE(r.value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(r.value("operador").toString(), QStringLiteral("00007"));
    // The ticket stays with the stored entry; a finished entry is no longer
    // found by it at the counter.
    QCOMPARE(r.value("codigodebarras").toString(), QStringLiteral("T-1"));
    QVERIFY(funcoesentrada::retornaplacacodigodebarras(QStringLiteral("T-1")).isEmpty());
  }

  // The plate is changed by a different operator from the one who made the entry. The row keeps
  // its code, time, client, operator and barcode. The tipo left NULL on entry now reads "0" in the
  // row itself, because the change writes the entry out again.
  void alteraplaca() {
    const QString codigo = funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("09:00:00"),
                                                                   QStringLiteral("ABC1234"), QString(), QString(),
                                                                   QStringLiteral("0042"), QStringLiteral("T-2"));
    sessao().entra(QStringLiteral("00009"), QString());
    // The new plate is given in small letters and stored in capitals, just as
    // adicionaregistroentrada stores it.
    QVERIFY(funcoesentrada::alteraplacaentrada(codigo, QStringLiteral("xyz9876")));
    QCOMPARE(linhas(), 1);
    const QVariantMap r = linha(codigo);
    QCOMPARE(r.value("placa").toString(), QStringLiteral("XYZ9876"));
    QCOMPARE(r.value("tipo").toString(), QStringLiteral("0"));
    QCOMPARE(r.value("operador").toString(), QStringLiteral("00007"));
    QCOMPARE(r.value("finalizado").toInt(), 0);
    QCOMPARE(r.value("hora").toString(), QStringLiteral("09:00:00"));
    QCOMPARE(r.value("codigocliente").toString(), QStringLiteral("0042"));
    QCOMPARE(r.value("sinal").toString(), QStringLiteral("0,00"));
    // The customer's ticket still finds the car under its new plate.
    QCOMPARE(r.value("codigodebarras").toString(), QStringLiteral("T-2"));
    QCOMPARE(funcoesentrada::retornaplacacodigodebarras(QStringLiteral("T-2")), QStringLiteral("XYZ9876"));
  }

  // Three entries share barcode "77". The finished 00001/26 is passed over, and of the two open
  // ones the earlier in the table, 00002/26, wins.
  void codigodebarras() {
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("AAA1111"), true, QStringLiteral("0000"),
                  QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"), QStringLiteral("77"));
    insereentrada(QStringLiteral("00002/26"), QStringLiteral("BBB2222"), false, QStringLiteral("0000"),
                  QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"), QStringLiteral("77"));
    insereentrada(QStringLiteral("00003/26"), QStringLiteral("CCC3333"), false, QStringLiteral("0000"),
                  QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"), QStringLiteral("77"));
    QCOMPARE(funcoesentrada::retornaplacacodigodebarras(QStringLiteral("77")), QStringLiteral("BBB2222"));
  }

  // A code of blanks is none: not stored, and never found, not even by a row
  // that stored one before.
  void codigodebarrasembranco() {
    // The blank barcode is written straight into the table, the way an older row could hold one,
    // to show that looking up a blank code must not find it.
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("AAA1111"), false, QStringLiteral("0000"),
                  QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"), QStringLiteral(" "));
    const QString codigo = funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("10:00:00"),
                                                                   QStringLiteral("BBB2222"), QString(), QString(),
                                                                   QString(), QStringLiteral("  "));
    // Through the normal path, a barcode of two blanks is stored as NULL.
    QVERIFY(linha(codigo).value("codigodebarras").isNull());
    for (const QString& branco : {QString(), QStringLiteral(" "), QStringLiteral("  ")})
      QVERIFY(funcoesentrada::retornaplacacodigodebarras(branco).isEmpty());
  }

  void consultasnalista() {
    // The rows stand for open entries, as in the yard.
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("ABC9F12"));
    insereentrada(QStringLiteral("00002/26"), QStringLiteral("XYZ1234"));
    insereentrada(QStringLiteral("00003/26"), QStringLiteral("ABC9F12"));
    // List rows hold the plate with its dash, as the window shows it. The plate ABC9F12 has two
    // rows, 00001/26 and 00003/26, at different times.
    poenalista(QStringLiteral("00001/26"), QStringLiteral("ABC-9F12"), QStringLiteral("08:00:00"));
    poenalista(QStringLiteral("00002/26"), QStringLiteral("XYZ-1234"), QStringLiteral("09:00:00"));
    poenalista(QStringLiteral("00003/26"), QStringLiteral("ABC-9F12"), QStringLiteral("10:00:00"));
    QVERIFY(funcoesentrada::verificaplacanopatio(QStringLiteral("ABC9F12")));
    // Plates compare in capitals, whatever the operator typed.
    QVERIFY(funcoesentrada::verificaplacanopatio(QStringLiteral("abc9f12")));
    QVERIFY(funcoesentrada::verificaplacaformatadanopatio(QStringLiteral("abc-9f12")));
    QCOMPARE(funcoesentrada::retornacodigonalista(QStringLiteral("abc9F12")), QStringLiteral("00001/26"));
    // A plate handed on with a separator (a registration's "ABC-9F12") is
    // the same plate.
    QVERIFY(funcoesentrada::verificaplacanopatio(QStringLiteral("ABC-9F12")));
    QVERIFY(funcoesentrada::verificaplacaformatadanopatio(QStringLiteral("ABC-9F12")));
    QVERIFY(!funcoesentrada::verificaplacaformatadanopatio(QStringLiteral("ABC9F12")));
    // The time lookup takes the dashed plate and returns the time of the first row for it. For a
    // compact plate it finds nothing and gives "xx:xx".
    QCOMPARE(funcoesentrada::retornahoranalista(QStringLiteral("ABC-9F12")), QStringLiteral("08:00:00"));
    QCOMPARE(funcoesentrada::retornahoranalista(QStringLiteral("ABC9F12")), QStringLiteral("xx:xx"));
    QCOMPARE(funcoesentrada::retornacodigonalista(QStringLiteral("ABC9F12")), QStringLiteral("00001/26"));
    // An unknown plate gives an empty code rather than a row.
    QVERIFY(funcoesentrada::retornacodigonalista(QStringLiteral("QQQ0000")).isEmpty());
    // The removal takes away the last row of the plate.
    funcoesentrada::removeveiculodalista(QStringLiteral("ABC9F12"));
    // Of ABC9F12's rows, 00003/26 went, so two rows remain: 00001/26 first and 00002/26 second.
    QCOMPARE(lista()->topLevelItemCount(), 2);
    QCOMPARE(lista()->topLevelItem(1)->text(0), QStringLiteral("00002/26"));
    // Removing a plate with no row leaves the list unchanged.
    funcoesentrada::removeveiculodalista(QStringLiteral("QQQ0000"));
    QCOMPARE(lista()->topLevelItemCount(), 2);
    // After the second removal and both entries finished, the plate is neither in the list nor
    // among the open entries, so it is no longer in the yard.
    funcoesentrada::removeveiculodalista(QStringLiteral("ABC9F12"));
    funcoesentrada::finalizaentrada(QStringLiteral("00001/26"));
    funcoesentrada::finalizaentrada(QStringLiteral("00003/26"));
    QVERIFY(!funcoesentrada::verificaplacanopatio(QStringLiteral("ABC9F12")));
  }

  // Whether a plate is in the yard is asked of the open entries themselves,
  // through their partial index: an entry of another counter counts at once,
  // a finished one never, with or without a main window.
  void placanopatio_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<bool>("compacta");
    QTest::addColumn<bool>("formatada");
    // DEF5678 has a finished entry and an open one, and one open entry is enough. GHI9012 has only
    // a finished entry and counts as absent, just like JKL3456, which has none.
    QTest::newRow("aberta") << "ABC1234" << true << true;
    QTest::newRow("aberta e finalizada") << "DEF5678" << true << true;
    QTest::newRow("so finalizada") << "GHI9012" << false << false;
    QTest::newRow("ausente") << "JKL3456" << false << false;
  }
  void placanopatio() {
    QFETCH(QString, placa);
    QFETCH(bool, compacta);
    QFETCH(bool, formatada);
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("ABC1234"));
    insereentrada(QStringLiteral("00002/26"), QStringLiteral("DEF5678"), true);
    insereentrada(QStringLiteral("00003/26"), QStringLiteral("DEF5678"));
    insereentrada(QStringLiteral("00004/26"), QStringLiteral("GHI9012"), true);
    // No main window is open, so these answers can only come from the table.
    QVERIFY(!frmprincipalaberto());
    // Builds the dashed form, e.g. "ABC1234" gives "ABC-1234".
    const QString mostrada = placa.left(3) + QLatin1Char('-') + placa.mid(3);
    QCOMPARE(funcoesentrada::verificaplacanopatio(placa), compacta);
    QCOMPARE(funcoesentrada::verificaplacaformatadanopatio(mostrada), formatada);
    QVERIFY(!funcoesentrada::verificaplacaformatadanopatio(placa));
    // The plate as the list shows it is the same plate.
    QCOMPARE(funcoesentrada::verificaplacanopatio(mostrada), compacta);
    // In capitals, whatever the case typed.
    QCOMPARE(funcoesentrada::verificaplacanopatio(placa.toLower()), compacta);

    // SQLite's EXPLAIN QUERY PLAN returns one row per step, and column 3 is the step's text. Here
    // that text must name the partial index entrada_abertas.
    QSqlQuery plano = banco::executa(entrada(), QStringLiteral("EXPLAIN QUERY PLAN ") + funcoesentrada::consultaplacaemabertas(),
                                     {{QStringLiteral(":p"), placa}});
    QString detalhe;
    while (plano.next()) detalhe += plano.value(3).toString();
    QVERIFY2(detalhe.contains(QStringLiteral("entrada_abertas")), qPrintable(detalhe));
  }

  void removeporcodigo() {
    // Two rows of one plate: the exit of the first entry takes away that
    // entry's row, not the last row of the plate.
    poenalista(QStringLiteral("00001/26"), QStringLiteral("ABC-1234"), QStringLiteral("08:00:00"));
    poenalista(QStringLiteral("00002/26"), QStringLiteral("XYZ-1234"), QStringLiteral("09:00:00"));
    poenalista(QStringLiteral("00003/26"), QStringLiteral("ABC-1234"), QStringLiteral("10:00:00"));
    // With an entry code given, only the row of that code goes, even though ABC1234 also has the
    // later row 00003/26.
    funcoesentrada::removeveiculodalista(QStringLiteral("ABC1234"), QStringLiteral("00001/26"));
    QCOMPARE(lista()->topLevelItemCount(), 2);
    QCOMPARE(lista()->topLevelItem(0)->text(0), QStringLiteral("00002/26"));
    QCOMPARE(lista()->topLevelItem(1)->text(0), QStringLiteral("00003/26"));
    // A code that matches no row removes nothing. The removal does not fall back to the plate's
    // last row.
    funcoesentrada::removeveiculodalista(QStringLiteral("ABC1234"), QStringLiteral("00009/26"));
    QCOMPARE(lista()->topLevelItemCount(), 2);
  }

  void entradaabertanatabela() {
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("ABC1234"), true);
    insereentrada(QStringLiteral("00002/26"), QStringLiteral("ABC1234"));
    insereentrada(QStringLiteral("00003/26"), QStringLiteral("XYZ9876"));
    // The plate is given in small letters. The finished 00001/26 is skipped, and the open 00002/26
    // is returned.
    QCOMPARE(funcoesentrada::retornacodigoentradaaberta(QStringLiteral("abc1234")), QStringLiteral("00002/26"));
    QVERIFY(funcoesentrada::retornacodigoentradaaberta(QStringLiteral("QQQ0000")).isEmpty());
    // entradaaberta is false both for a finished code and for one with no row.
    QVERIFY(funcoesentrada::entradaaberta(QStringLiteral("00002/26")));
    QVERIFY(!funcoesentrada::entradaaberta(QStringLiteral("00001/26")));
    QVERIFY(!funcoesentrada::entradaaberta(QStringLiteral("00099/26")));
    // A plate typed in small letters shows in capitals in the list.
    QCOMPARE(funcoesentrada::linhapatio(QStringLiteral("00004/26"), QStringLiteral("abc1d23"), QStringLiteral("0000"),
                                        QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"))
                 .placa,
             QStringLiteral("ABC-1D23"));
    // Answered from the open-entries index, whatever the size of the history.
    QSqlQuery plano = banco::executa(entrada(), QStringLiteral("EXPLAIN QUERY PLAN ") +
                                                    funcoesentrada::consultaentradaaberta(),
                                     {{QStringLiteral(":p"), QStringLiteral("ABC1234")}});
    // The plan's step texts are joined with "|" so one contains() check covers every step and the
    // failure message shows the whole plan.
    QStringList passos;
    while (plano.next()) passos << plano.value(3).toString();
    QVERIFY2(passos.join(QLatin1Char('|')).contains(QLatin1String("entrada_abertas")),
             qPrintable(passos.join(QLatin1Char('|'))));
  }

  void codigoaoviraroano() {
    // The entries below take their date and time from the environment's clock. Moving it across
    // the change of year shows the counter reads the year from the clock, not from any stored
    // code.
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 0));
    const auto entra = [] {
      return funcoesentrada::adicionaregistroentrada(datas::dataHoje(), datas::horaAgora(), QStringLiteral("ABC1234"),
                                                     QString(), QString(), QString(), QString());
    };
    QCOMPARE(entra(), QStringLiteral("00001/26"));
    QCOMPARE(entra(), QStringLiteral("00002/26"));
    amb->plataforma.relogio = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 30));
    // The first entry after midnight restarts at 00001 under the new suffix, even though two codes
    // of the previous year exist.
    QCOMPARE(entra(), QStringLiteral("00001/27"));
    QCOMPARE(entra(), QStringLiteral("00002/27"));
  }

  // With no main window and an empty table, the plate is not in the yard, the time lookup gives
  // "xx:xx", and removing a plate does nothing.
  void semjanelaprincipal() {
    QVERIFY(!frmprincipalaberto());
    QVERIFY(!funcoesentrada::verificaplacanopatio(QStringLiteral("ABC1234")));
    QCOMPARE(funcoesentrada::retornahoranalista(QStringLiteral("ABC-1234")), QStringLiteral("xx:xx"));
    funcoesentrada::removeveiculodalista(QStringLiteral("ABC1234"));
    // None of the calls above may open the main window as a side effect.
    QVERIFY(!frmprincipalaberto());
  }

  void recarrega_data() {
    QTest::addColumn<bool>("aluguel");
    QTest::newRow("normal") << false;
    QTest::newRow("aluguel") << true;
  }
  // Option 11 picks what the third column shows. Off, it shows the vehicle's maker, model and
  // year, or a type name when only the type is known. On, it shows the client's razaosocial. The
  // stale "velha" row, the finished OLD0000 and missing vehicle or client rows test the rebuild's
  // edge cases.
  void recarrega() {
    QFETCH(bool, aluguel);
    funcoesregistro::gravaopcao(QStringLiteral("11"), aluguel);
    banco::insere(funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001")},
                   {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                   {QStringLiteral("fabricante"), QStringLiteral("Fiat")},
                   {QStringLiteral("marca"), QStringLiteral("Uno")},
                   {QStringLiteral("ano"), QStringLiteral("2010")}});
    banco::insere(funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
                  {{QStringLiteral("codigo"), QStringLiteral("00002")},
                   {QStringLiteral("placa"), QStringLiteral("MOT0001")},
                   {QStringLiteral("tipo"), QStringLiteral("3")}});
    banco::insere(funcoesconexao::abreconexaoclientes(), QStringLiteral("clientes"),
                  {{QStringLiteral("codigo"), QStringLiteral("0042")},
                   {QStringLiteral("razaosocial"), QStringLiteral("Ana Souza")}});
    // Inserted first although its code is the highest, so the row order checked below is table
    // order, not code order.
    insereentrada(QStringLiteral("00005/26"), QStringLiteral("ABC1234"), false, QStringLiteral("0042"));
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("OLD0000"), true);
    insereentrada(QStringLiteral("00002/26"), QStringLiteral("MOT0001"), false, QStringLiteral("0000"),
                  QStringLiteral("09:30:00"), QStringLiteral("13/12/2026"));
    // A NULL client and a plate with no vehicle: this row fills the third column in both modes
    // from nothing.
    insereentrada(QStringLiteral("00003/26"), QStringLiteral("NOV1234"), false, QVariant());
    poenalista(QStringLiteral("velha"), QStringLiteral("ZZZ-0000"), QStringLiteral("00:00:00"));

    funcoesentrada::carregalistatemporeal();
    QTreeWidget* l = lista();
    // Three open entries give three rows. The finished entry is left out, and the hand-added
    // "velha" row is gone, so the rebuild clears the list first.
    QCOMPARE(l->topLevelItemCount(), 3);
    const QTreeWidgetItem* a = l->topLevelItem(0);
    QCOMPARE(a->text(0), QStringLiteral("00005/26"));
    QCOMPARE(a->text(1), QStringLiteral("ABC-1234"));
    QCOMPARE(a->text(2), aluguel ? QStringLiteral("Ana Souza") : QStringLiteral("Fiat Uno 2010"));
    QCOMPARE(a->text(3), QStringLiteral("08:00:00"));
    QCOMPARE(a->text(4), QStringLiteral("14/12/2026"));
    const QTreeWidgetItem* b = l->topLevelItem(1);
    QCOMPARE(b->text(1), QStringLiteral("MOT-0001"));
    // MOT0001's vehicle has only type "3" and no maker, so the normal mode shows the type name.
    // Its entry's client "0000" has no clients row, so the other mode shows nothing.
    QCOMPARE(b->text(2), aluguel ? QString() : QStringLiteral("Moto"));
    QCOMPARE(b->text(3), QStringLiteral("09:30:00"));
    QCOMPARE(b->text(4), QStringLiteral("13/12/2026"));
    // A plate with no vehicle reads as the entry windows show it.
    QCOMPARE(l->topLevelItem(2)->text(2), aluguel ? QString() : QStringLiteral("Sem Descrição Cadastrada"));
    // placacompacta reads the item's dashed plate and drops the dash.
    QCOMPARE(funcoesentrada::placacompacta(b), QStringLiteral("MOT0001"));
  }

  // A yard of a few hundred entries: the rebuild in one pass shows row for
  // row what the lookups of each entry give, and its wait window moves in at
  // most a hundred steps up to its end.
  void recarregagrande_data() {
    QTest::addColumn<bool>("aluguel");
    QTest::newRow("normal") << false;
    QTest::newRow("aluguel") << true;
  }
  void recarregagrande() {
    QFETCH(bool, aluguel);
    funcoesregistro::gravaopcao(QStringLiteral("11"), aluguel);
    const QSqlDatabase db = amb->cadastros();
    banco::Transacao t(db);
    // Vehicles: full text, type only, an unknown type, two rows of one plate
    // (the first counts), and plates with no vehicle at all.
    const QStringList fabricantes{QStringLiteral("Fiat"), QString(), QString(), QStringLiteral("Ford")};
    // There are 40 vehicles, and their plate uses i % 30, so VEI0000 to VEI0009 each have two
    // vehicles, i and i + 30. The maker uses i % 4: indexes 1 and 2 are empty, so those vehicles
    // have a type only. The year is "20" plus i % 20 in two digits, so i = 0 gives "Fiat M0 2000".
    for (int i = 0; i < 40; ++i) {
      QVariantMap v{{QStringLiteral("codigo"), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                    {QStringLiteral("placa"), QStringLiteral("VEI%1").arg(i % 30, 4, 10, QLatin1Char('0'))},
                    {QStringLiteral("tipo"), QString::number(i % 7)}};
      if (!fabricantes.at(i % 4).isEmpty()) {
        v.insert(QStringLiteral("fabricante"), fabricantes.at(i % 4));
        v.insert(QStringLiteral("marca"), QStringLiteral("M%1").arg(i));
        v.insert(QStringLiteral("ano"), QStringLiteral("20%1").arg(i % 20, 2, 10, QLatin1Char('0')));
      }
      banco::insere(db, QStringLiteral("veiculos"), v);
    }
    for (int i = 1; i <= 10; ++i)
      banco::insere(db, QStringLiteral("clientes"),
                    {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'))},
                     {QStringLiteral("razaosocial"), QStringLiteral("Cliente %1").arg(i)}});
    // Clients cycle as i % 5: the "0000" code and "0099" have no clients row, and one entry in
    // five has a NULL client.
    const QVariantList clientes{QStringLiteral("0000"), QStringLiteral("0003"), QVariant(), QStringLiteral("0099"),
                                QStringLiteral("0010")};
    // Some plates stored in small letters, as older entries may have them.
    for (int i = 0; i < 257; ++i) {
      const QString placa = QStringLiteral("VEI%1").arg(i % 45, 4, 10, QLatin1Char('0'));
      insereentrada(QStringLiteral("%1/26").arg(i + 1, 5, 10, QLatin1Char('0')), i % 11 == 3 ? placa.toLower() : placa,
                    i % 9 == 4, clientes.at(i % 5), QStringLiteral("08:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')));
    }
    t.confirma();

    // The expected rows come from the one-entry path, entradasabertas followed by linhapatio for
    // each, so the single rebuild pass must match it row for row.
    QList<funcoesentrada::LinhaPatio> esperadas;
    for (const funcoesentrada::EntradaAberta& e : funcoesentrada::entradasabertas())
      esperadas << funcoesentrada::linhapatio(e.codigo, e.placa, e.codigocliente, e.hora, e.data);
    // 257 entries less the 29 finished ones leave 228 open.
    QCOMPARE(esperadas.size(), 228);

    // The wait window, seen when it shows: its steps and its last value.
    int passos = 0, maximo = 0, ultimo = 0;
    // Context object for the progress-bar connection, so that connection goes when the test
    // function returns.
    QObject observa;
    // Application-wide event filter that waits for the Show of the widget named "frmaguarde", then
    // hands that widget to mostrou. It returns false so the event still reaches the window.
    struct Vigia : QObject {
      std::function<void(QWidget*)> mostrou;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("frmaguarde")) mostrou(qobject_cast<QWidget*>(o));
        return false;
      }
    } vigia;
    // Reads the bar's maximum when the window shows, then counts each value change and keeps the
    // last value.
    vigia.mostrou = [&](QWidget* w) {
      auto* barra = w->findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
      maximo = barra->maximum();
      QObject::connect(barra, &QProgressBar::valueChanged, &observa, [&](int v) {
        ++passos;
        ultimo = v;
      });
    };
    QTreeWidget* l = lista();
    // The filter is installed only around the rebuild, so windows shown by anything else are not
    // counted.
    qApp->installEventFilter(&vigia);
    funcoesentrada::carregalistatemporeal();
    qApp->removeEventFilter(&vigia);

    QCOMPARE(l->topLevelItemCount(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i) {
      const QTreeWidgetItem* it = l->topLevelItem(i);
      const funcoesentrada::LinhaPatio& e = esperadas.at(i);
      // linhapatio leaves an empty vehicle text empty, but in the normal mode the tree shows "Sem
      // Descrição Cadastrada" in its place. In the client mode an empty text stays empty.
      const QString veiculo = !aluguel && e.veiculo.isEmpty() ? QStringLiteral("Sem Descrição Cadastrada") : e.veiculo;
      QCOMPARE(QStringList({it->text(0), it->text(1), it->text(2), it->text(3), it->text(4)}),
               QStringList({e.codigo, e.placa, veiculo, e.hora, e.data}));
    }
    // The fixture reaches every kind of text the column shows.
    QStringList textos;
    for (const auto& e : esperadas) textos << e.veiculo;
    if (aluguel) {
      QVERIFY(textos.contains(QStringLiteral("Cliente 3")));
      QVERIFY(textos.contains(QString()));
    } else {
      QVERIFY(textos.contains(QStringLiteral("Fiat M0 2000")));
      QVERIFY(textos.contains(QStringLiteral("Caminhão")));
      QVERIFY(textos.contains(QString()));
    }
    // The bar's maximum lies between 1 and 100, the value changes at most 101 times, and it ends
    // at its maximum. So the 228 entries are reported in bounded steps, not one step per entry.
    QVERIFY(maximo > 0 && maximo <= 100);
    QVERIFY(passos <= 101);
    QCOMPARE(ultimo, maximo);
  }

  void ordemaposassaidas() {
    // Entries and exits interleaved, as a day at the counter makes them.
    QStringList codigos;
    const auto entra = [&codigos](const QString& placa) {
      codigos << funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("08:00:00"),
                                                         placa, QStringLiteral("0"), QString(), QString(), QString());
    };
    // In order, codes[0] to codes[4] belong to AAA1111, BBB2222, CCC3333, DDD4444 and EEE5555.
    // Later entries go on as codes[5] (FFF6666) and codes[6] (GGG7777).
    for (const char* p : {"AAA1111", "BBB2222", "CCC3333", "DDD4444", "EEE5555"}) entra(QLatin1String(p));
    // registrasaida returns true when the exit is recorded, and the entry then leaves the open
    // set. Exits of codes[1], codes[3] and codes[0] leave codes[2], codes[4], codes[5] and
    // codes[6] open.
    QVERIFY(funcoessaida::registrasaida(codigos[1], QStringLiteral("BBB2222"), Dinheiro::deReais(5), QString()));
    entra(QStringLiteral("FFF6666"));
    QVERIFY(funcoessaida::registrasaida(codigos[3], QStringLiteral("DDD4444"), Dinheiro::deReais(5), QString()));
    QVERIFY(funcoessaida::registrasaida(codigos[0], QStringLiteral("AAA1111"), Dinheiro::deReais(5), QString()));
    entra(QStringLiteral("GGG7777"));
    // A change of plate stores the entry again, at the end of the table.
    QVERIFY(funcoesentrada::alteraplacaentrada(codigos[2], QStringLiteral("HHH8888")));

    // The open entries in table order, in the list and as read from the table.
    const QStringList abertas{codigos[4], codigos[5], codigos[6], codigos[2]};
    // codes[2] is the lowest open code yet comes last, after the entry made last. So both the
    // rebuild and entradasabertas follow the table's order, not the codes.
    QTreeWidget* l = lista();
    funcoesentrada::carregalistatemporeal();
    QStringList nalista;
    for (int i = 0; i < l->topLevelItemCount(); ++i) nalista << l->topLevelItem(i)->text(0);
    QCOMPARE(nalista, abertas);
    QStringList natabela;
    for (const funcoesentrada::EntradaAberta& e : funcoesentrada::entradasabertas()) natabela << e.codigo;
    QCOMPARE(natabela, abertas);
  }

  // The list holds a stale row, and the table has only a finished entry.
  void recarregavazia() {
    poenalista(QStringLiteral("velha"), QStringLiteral("ZZZ-0000"), QStringLiteral("00:00:00"));
    insereentrada(QStringLiteral("00001/26"), QStringLiteral("OLD0000"), true);
    funcoesentrada::carregalistatemporeal();
    // Nothing is open, so the rebuild leaves the list empty rather than keeping the old row.
    QCOMPARE(lista()->topLevelItemCount(), 0);
    // Flushing deferred deletions lets a wait window closed with deleteLater really go before the
    // check below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janelas::existente(QStringLiteral("frmaguarde")));
  }

  // caixasemmovimentoaberto is true when none of injecao, sangria or mensal has a row with fechado
  // 0. A row with fechado 1, or an open row in saida, still counts as no movement.
  void estadodocaixa_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<int>("fechado");
    QTest::addColumn<bool>("semmovimento");
    QTest::newRow("nada") << "" << 0 << true;
    QTest::newRow("injecao aberta") << "injecao" << 0 << false;
    QTest::newRow("sangria aberta") << "sangria" << 0 << false;
    QTest::newRow("mensal aberta") << "mensal" << 0 << false;
    QTest::newRow("injecao fechada") << "injecao" << 1 << true;
    QTest::newRow("saida aberta nao conta") << "saida" << 0 << true;
  }
  void estadodocaixa() {
    QFETCH(QString, tabela);
    QFETCH(int, fechado);
    QFETCH(bool, semmovimento);
    // The "nada" row leaves every table empty, the case of a fresh cash box.
    if (!tabela.isEmpty())
      banco::insere(amb->cadastros(), tabela,
                    {{QStringLiteral("codigo"), QStringLiteral("00001/26")}, {QStringLiteral("fechado"), fechado}});
    QCOMPARE(consultaspatio::caixasemmovimentoaberto(), semmovimento);
  }

  // "The vehicle of this plate", one plate in any spelling: the row added
  // one at a time, the rebuilt list and the vehicle's code name the same
  // vehicle. Several vehicles of one plate: the one spelled as the entry
  // first, else the first in the table.
  void veiculodaplacaemqualquergrafia_data() {
    QTest::addColumn<QStringList>("veiculos");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<int>("esperado");  // index in veiculos; -1: none
    QTest::newRow("a mesma grafia") << QStringList{"ABC1234"} << "ABC1234" << 0;
    QTest::newRow("veículo com traço") << QStringList{"XYZ-9876"} << "XYZ9876" << 0;
    QTest::newRow("veículo em minúsculas") << QStringList{"xyz9876"} << "XYZ9876" << 0;
    QTest::newRow("entrada em minúsculas") << QStringList{"XYZ9876"} << "xyz9876" << 0;
    QTest::newRow("entrada com traço") << QStringList{"xyz 9876"} << "XYZ-9876" << 0;
    // Two vehicles share the plate. The one spelled exactly as the entry wins even though it comes
    // second in the table.
    QTest::newRow("a grafia exata antes") << QStringList{"xyz-9876", "XYZ9876"} << "XYZ9876" << 1;
    // The entry is "xyz9876", and neither vehicle is spelled that way, so the first in the table
    // is chosen.
    QTest::newRow("sem a exata, a primeira") << QStringList{"XYZ.9876", "XYZ9876"} << "xyz9876" << 0;
    QTest::newRow("exatas: a primeira") << QStringList{"XYZ9876", "xyz9876", "XYZ9876"} << "XYZ9876" << 0;
    QTest::newRow("outra placa") << QStringList{"XYZ9877"} << "XYZ9876" << -1;
    QTest::newRow("nenhum veículo") << QStringList{} << "XYZ9876" << -1;
  }
  void veiculodaplacaemqualquergrafia() {
    QFETCH(QStringList, veiculos);
    QFETCH(QString, entrada);
    QFETCH(int, esperado);
    // Option 11 off, so the column shows the vehicle text.
    funcoesregistro::gravaopcao(QStringLiteral("11"), false);
    for (int i = 0; i < veiculos.size(); ++i)
      banco::insere(amb->cadastros(), QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'))},
                     {QStringLiteral("placa"), veiculos.at(i)},
                     {QStringLiteral("fabricante"), QStringLiteral("FIAT")},
                     {QStringLiteral("marca"), QStringLiteral("UNO %1").arg(i)},
                     {QStringLiteral("tipo"), QStringLiteral("0")}});
    insereentrada(QStringLiteral("00001/26"), entrada);
    // The vehicle at index i was stored as maker "FIAT", model "UNO i" and code i + 1 in five
    // digits, so index 1 expects "FIAT UNO 1" and code "00002".
    const QString texto = esperado < 0 ? QString() : QStringLiteral("FIAT UNO %1").arg(esperado);
    const QString codigo = esperado < 0 ? QString() : QStringLiteral("%1").arg(esperado + 1, 5, 10, QLatin1Char('0'));

    const funcoesentrada::LinhaPatio so =
        funcoesentrada::linhapatio(QStringLiteral("00001/26"), entrada, QStringLiteral("0000"),
                                   QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"));
    // The text is compared trimmed, so only its words are checked here.
    QCOMPARE(so.veiculo.trimmed(), texto);
    // Whatever the entry's spelling, the row shows the plate as placa::armazena then placa::mostra
    // make it.
    QCOMPARE(so.placa, placa::mostra(placa::armazena(entrada)));
    // The bulk linhaspatio must choose the same vehicle as the single-row linhapatio.
    const QList<funcoesentrada::LinhaPatio> todas = funcoesentrada::linhaspatio();
    QCOMPARE(todas.size(), 1);
    QCOMPARE(todas.at(0).veiculo, so.veiculo);
    QCOMPARE(todas.at(0).placa, so.placa);
    // The vehicle code and the model read through consultaspatio point to that same vehicle, and
    // are empty when none matches.
    QCOMPARE(consultaspatio::codigoveiculo(entrada), codigo);
    QCOMPARE(consultaspatio::dadosveiculo(entrada).marca,
             esperado < 0 ? QString() : QStringLiteral("UNO %1").arg(esperado));

    // The list as the main window shows it, added and then rebuilt.
    QTreeWidget* l = lista();
    // This overload takes the entry's fields one by one and looks the vehicle up itself.
    // poenalista instead passes the row text ready-made.
    funcoesentrada::adicionanalista(QStringLiteral("00001/26"), entrada, QStringLiteral("0000"),
                                    QStringLiteral("08:00:00"), QStringLiteral("14/12/2026"));
    QCOMPARE(l->topLevelItemCount(), 1);
    const QString adicionada = l->topLevelItem(0)->text(2);
    // Rebuilding the list replaces the added row with one whose third column is the same text.
    funcoesentrada::carregalistatemporeal();
    QCOMPARE(l->topLevelItemCount(), 1);
    QCOMPARE(l->topLevelItem(0)->text(2), adicionada);
    QCOMPARE(adicionada, esperado < 0 ? QStringLiteral("Sem Descrição Cadastrada") : texto);
  }

  // The rebuild keeps to its indexes: the open entries' own, and the
  // vehicles' plate in both spellings.
  void planodalista() {
    // SQLite's plan for the rebuild query. Its steps are joined so each index name can be found
    // anywhere in them.
    QSqlQuery plano =
        banco::executa(entrada(), QStringLiteral("EXPLAIN QUERY PLAN ") + funcoesentrada::consultalinhaspatio(false));
    QStringList passos;
    while (plano.next()) passos << plano.value(3).toString();
    const QString texto = passos.join(QLatin1Char('|'));
    // The trailing space in "veiculos_placa " keeps it from matching "veiculos_placaarmazenada" as
    // a prefix, so both indexes must appear as their own names.
    for (const char* indice : {"entrada_patio", "veiculos_placa ", "veiculos_placaarmazenada"})
      QVERIFY2(texto.contains(QLatin1String(indice)), qPrintable(texto));
    // Neither the vehicles table nor its alias v may be read by a full scan.
    QVERIFY2(!texto.contains(QLatin1String("SCAN v")) && !texto.contains(QLatin1String("SCAN veiculos")),
             qPrintable(texto));
  }

  // The open entry of a plate in any spelling: an older build stored it in
  // small letters, a change of vehicle with the registration's dash. The
  // spelling the boxes write goes first; the lookups keep to the open
  // entries' indexes.
  void entradaabertaemqualquergrafia_data() {
    QTest::addColumn<QStringList>("guardadas");
    QTest::addColumn<QString>("procurada");
    QTest::addColumn<int>("esperada");  // index in guardadas; -1: none
    QTest::newRow("a mesma grafia") << QStringList{"ABC1234"} << "ABC1234" << 0;
    QTest::newRow("guardada em minúsculas") << QStringList{"abc1234"} << "ABC1234" << 0;
    QTest::newRow("guardada com traço") << QStringList{"ABC-1234"} << "ABC1234" << 0;
    QTest::newRow("procurada com traço") << QStringList{"ABC1234"} << "ABC-1234" << 0;
    // Both stored spellings are open. The search is in small letters, but the capital spelling the
    // boxes write is preferred over the earlier small-letter row, so index 1 wins.
    QTest::newRow("a grafia das caixas antes") << QStringList{"abc1234", "ABC1234"} << "abc1234" << 1;
    QTest::newRow("outra placa") << QStringList{"abc1235"} << "ABC1234" << -1;
  }
  void entradaabertaemqualquergrafia() {
    QFETCH(QStringList, guardadas);
    QFETCH(QString, procurada);
    QFETCH(int, esperada);
    // A finished entry of the same plate sits in the table first. The lookups must never return
    // it.
    insereentrada(QStringLiteral("00009/26"), QStringLiteral("ABC1234"), true);
    for (int i = 0; i < guardadas.size(); ++i)
      insereentrada(QStringLiteral("%1/26").arg(i + 1, 5, 10, QLatin1Char('0')), guardadas.at(i));
    const QString codigo =
        esperada < 0 ? QString() : QStringLiteral("%1/26").arg(esperada + 1, 5, 10, QLatin1Char('0'));
    // All three lookups agree: in the yard, the code of the open entry, and the entry read as a
    // whole, each empty when no open entry matches.
    QCOMPARE(funcoesentrada::verificaplacanopatio(procurada), esperada >= 0);
    QCOMPARE(funcoesentrada::retornacodigoentradaaberta(procurada), codigo);
    const std::optional<funcoesentrada::Entrada> e = funcoesentrada::leentradaaberta(procurada);
    QCOMPARE(e ? e->codigo : QString(), codigo);
    const auto plano = [](const QString& sql) {
      QSqlQuery q = banco::executa(entrada(), QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
      QStringList passos;
      while (q.next()) passos << q.value(3).toString();
      return passos.join(QLatin1Char('|'));
    };
    const QString aberta = plano(funcoesentrada::consultaentradaaberta());
    // The trailing space in "entrada_abertas " tells that index apart from
    // entrada_abertasarmazenada, and the plan must use both.
    QVERIFY2(aberta.contains(QLatin1String("entrada_abertas ")) &&
                 aberta.contains(QLatin1String("entrada_abertasarmazenada")),
             qPrintable(aberta));
    const QString nopatio = plano(funcoesentrada::consultaplacaemabertas());
    // The in-yard query must use the stored-spelling index and must not scan anything.
    QVERIFY2(nopatio.contains(QLatin1String("entrada_abertasarmazenada")) && !nopatio.contains(QLatin1String("SCAN")),
             qPrintable(nopatio));
  }

  // An entry keeps the plate as the boxes write it, also when it is handed
  // on from a registration an older build stored with a dash.
  void entradaguardaaplacadascaixas() {
    // The plate comes in with a dash and small letters, and is stored compact and in capitals.
    const QString codigo =
        funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("10:00:00"),
                                                QStringLiteral("xyz-9876"), QString(), QString(), QString(), QString());
    QCOMPARE(linha(codigo).value("placa").toString(), QStringLiteral("XYZ9876"));
    // A plate change normalises the new plate the same way.
    QVERIFY(funcoesentrada::alteraplacaentrada(codigo, QStringLiteral("abc-1234")));
    QCOMPARE(linha(codigo).value("placa").toString(), QStringLiteral("ABC1234"));
    // The list still shows the dashed form built from the stored plate. QList::value gives an
    // empty row if the list is empty, so the comparison fails instead of crashing.
    QCOMPARE(funcoesentrada::linhaspatio().value(0).placa, QStringLiteral("ABC-1234"));
  }
};

// Runs every private slot as a test, with init before and cleanup after each one. A slot with a
// _data twin runs once per row of its table.
QTEST_MAIN(TesteEntrada)
#include "test_funcoesentrada.moc"
