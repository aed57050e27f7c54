// The exit: its row and the finish of the entry as one step, the refused
// second exit, the receipt by options and print mode, the close at cash-box
// closing, and the text receipt handed to the printing system.
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/codec.h"
#include "core/janelas.h"
#include "core/placa.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"
#include "yard/frmsaida.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoessaida.h"
#include "yard/listapatio.h"

namespace {

// Tests storing a car's exit: the exit row and the entry's finished flag written as one step, the
// refusal of a repeated or unknown exit, the choice among entries that share one code, and receipt
// printing by options 08 and 09 and the print mode. It also covers closing an exit and the
// plain-text receipt sent to lp. init gives each test a fresh environment with a fixed clock and
// operator 00007. It also puts first on PATH a temporary folder with an executable lp script that
// saves its arguments and the file it was given; cleanup restores PATH and removes the main window
// and report sheet. sai follows the counter's path through concluisaida, while other tests call
// registrasaida directly to store an exit with no receipt or window. cadastros returns the
// connection all these helpers use.
QSqlDatabase cadastros() { return funcoesconexao::abreconexaosaida(); }

// All exit rows of a code; their count shows how many times the code was charged.
QList<QVariantMap> saidas(const QString& codigo) {
  return banco::linhas(cadastros(), QStringLiteral("SELECT * FROM saida WHERE codigo = :c"),
                       {{QStringLiteral(":c"), codigo}});
}

// The exit as the counter makes it, of the entry its plate shows (the
// first open one of its code): stored, its receipt, the yard list.
bool sai(const QString& codigo, const QString& placa, const QString& valor, const QString& pagamento,
         QString& tempototal) {
  // The first open entry of the code, as the yard list shows it. Without one, a row with only the
  // code and the formatted plate is built, so a repeated exit still reaches concluisaida and its
  // refusal.
  const std::optional<funcoesentrada::Entrada> e = funcoesentrada::leentradaabertadocodigo(codigo);
  const EntradaMostrada linha =
      e ? funcoesentrada::mostradade(*e) : EntradaMostrada{codigo, placa::mostra(placa), QString(), QString()};
  return concluisaida(linha, placa, Dinheiro::leOuZero(valor), pagamento, tempototal);
}

// Reads the entry row of a code, for its finished flag and its other fields.
QVariantMap entradade(const QString& codigo) {
  return banco::linha(cadastros(), QStringLiteral("SELECT * FROM entrada WHERE codigo = :c"),
                      {{QStringLiteral(":c"), codigo}});
}

}  // namespace

class TesteSaida : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  // Holds the lp script. Resetting it in cleanup deletes the folder, after PATH no longer points
  // there.
  std::unique_ptr<QTemporaryDir> bin;
  // PATH as it was before init, put back in cleanup even when a test has changed PATH itself.
  QByteArray pathAnterior;

  // The file where the script copies the receipt it was handed.
  QString recebido() const { return bin->filePath(QStringLiteral("recebido")); }
  // The file where the script writes its arguments, one per line.
  QString argumentos() const { return bin->filePath(QStringLiteral("argumentos")); }

  // Stores an entry at 08:15 on the clock's day and adds it to the yard list. With the clock at
  // 10:40 every stay is 02:25, and an exit can be seen taking the car off the list.
  QString entra(const QString& placa, const QString& codigodebarras = QString()) {
    const QString codigo = funcoesentrada::adicionaregistroentrada(
        QStringLiteral("14/12/2026"), QStringLiteral("08:15:00"), placa, QStringLiteral("0"), QString(),
        QString(), codigodebarras);
    funcoesentrada::adicionanalista(codigo, placa, QString(), QStringLiteral("08:15:00"), QStringLiteral("14/12/2026"));
    return codigo;
  }
  QTreeWidget* lista() { return frmprincipal()->listatemporeal; }

 private slots:
  // The clock is set at 10:40 on the entry day, giving every exit from entra a stay of 02:25.
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    sessao().entra(QStringLiteral("00007"), QString());
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    // A stand-in lp first on PATH: it keeps its arguments and the file it was given.
    bin = std::make_unique<QTemporaryDir>();
    QFile lp(bin->filePath(QStringLiteral("lp")));
    QVERIFY(lp.open(QIODevice::WriteOnly));
    // The script prints each argument on its own line, keeps the last argument in f, and copies
    // the file named there. The receipt file is therefore the final argument lp receives.
    lp.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nfor a; do f=\"$a\"; done\ncat \"$f\" > '%2'\n")
                 .arg(argumentos(), recebido())
                 .toUtf8());
    lp.close();
    // Owner execute permission lets the shell run the script by name.
    lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    pathAnterior = qgetenv("PATH");
    // Putting the folder ahead of the old PATH makes this lp the one found, not a system one.
    qputenv("PATH", bin->path().toLocal8Bit() + ':' + pathAnterior);
  }
  // PATH is restored first. frmprincipalaberto returns the open main window or null, and it is
  // deleted directly; bin goes last, removing the script.
  void cleanup() {
    qputenv("PATH", pathAnterior);
    delete frmprincipalaberto();
    janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
    bin.reset();
  }

  void gravaosdados() {
    frmprincipal();  // the yard list
    const QString codigo = entra(QStringLiteral("ABC1234"), QStringLiteral("T-77"));
    entra(QStringLiteral("XYZ9876"));
    sessao().entra(QStringLiteral("00009"), QString());
    QString tempo = QStringLiteral("inalterado");
    // The plate is given in lower case. Payment and value are given as the counter would enter
    // them.
    QVERIFY(sai(codigo, QStringLiteral("abc1234"), QStringLiteral("12,50"), QStringLiteral("Dinheiro"), tempo));
    const QList<QVariantMap> s = saidas(codigo);
    QCOMPARE(s.size(), 1);
    // The exit's date and time come from the clock. The plate is stored in upper case, and the
    // operator is the one logged in at the exit, not the entry's.
    QCOMPARE(s[0].value("data").toString(), QStringLiteral("14/12/2026"));
    QCOMPARE(s[0].value("hora").toString(), QStringLiteral("10:40:00"));
    QCOMPARE(s[0].value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(s[0].value("valor").toString(), QStringLiteral("12,50"));
    QCOMPARE(s[0].value("operador").toString(), QStringLiteral("00009"));
    // The entry's ticket T-77 is copied into the exit row, and fechado starts at 0.
    QCOMPARE(s[0].value("codigodebarras").toString(), QStringLiteral("T-77"));
    QCOMPARE(s[0].value("pagamento").toString(), QStringLiteral("Dinheiro"));
    QCOMPARE(s[0].value("fechado").toInt(), 0);
    const QVariantMap e = entradade(codigo);
    QCOMPARE(e.value("finalizado").toInt(), 1);
    QCOMPARE(e.value("codigodebarras").toString(), QStringLiteral("T-77"));
    // The entry keeps its own operator even though the exit was made by 00009.
    QCOMPARE(e.value("operador").toString(), QStringLiteral("00007"));
    // Only the car that left is gone; the other stays, shown with its hyphenated plate.
    QCOMPARE(lista()->topLevelItemCount(), 1);
    QCOMPARE(lista()->topLevelItem(0)->text(1), QStringLiteral("XYZ-9876"));
    // Option "08" is off by default: no question, no message, no receipt.
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(amb->plataforma.programas.isEmpty());
    QCOMPARE(tempo, QStringLiteral("inalterado"));
  }

  void registrasaidasoguarda() {
    // Storing the exit asks nothing, prints nothing and needs no main window,
    // whatever the receipt options say.
    funcoesregistro::gravaopcao(QStringLiteral("08"), true);
    funcoesregistro::gravaopcao(QStringLiteral("09"), true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    const QString codigo = funcoesentrada::adicionaregistroentrada(
        QStringLiteral("14/12/2026"), QStringLiteral("08:15:00"), QStringLiteral("ABC1234"), QStringLiteral("0"),
        QString(), QString(), QStringLiteral("T-1"));
    // This overload takes a code instead of a displayed row. deCentavos(1250) is stored as
    // "12,50".
    QVERIFY(funcoessaida::registrasaida(codigo, QStringLiteral("ABC1234"), Dinheiro::deCentavos(1250),
                                        QStringLiteral("Pix")));
    const QList<QVariantMap> s = saidas(codigo);
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].value("valor").toString(), QStringLiteral("12,50"));
    QCOMPARE(s[0].value("hora").toString(), QStringLiteral("10:40:00"));
    QCOMPARE(s[0].value("codigodebarras").toString(), QStringLiteral("T-1"));
    QCOMPARE(entradade(codigo).value("finalizado").toInt(), 1);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(amb->plataforma.programas.isEmpty());
    // The exit opened no main window and never created the report sheet.
    QVERIFY(!frmprincipalaberto());
    QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
  }

  void saidadeixaaentradacomoestava_data() {
    QTest::addColumn<QVariantMap>("campos");
    QTest::newRow("completa") << QVariantMap{
        {"tipo", "2"}, {"sinal", "7,50"}, {"codigocliente", "0042"}, {"codigodebarras", "T-9"}};
    // Older rows: no type, no deposit, no client, no ticket, and empty texts.
    QTest::newRow("campos nulos") << QVariantMap{};
    // Empty strings rather than nulls, so the code cannot treat an empty text as missing and
    // rewrite it.
    QTest::newRow("textos vazios") << QVariantMap{
        {"tipo", ""}, {"sinal", ""}, {"codigocliente", ""}, {"codigodebarras", ""}};
  }
  void saidadeixaaentradacomoestava() {
    QFETCH(QVariantMap, campos);
    // Entries stored before and after the target put its rowid between others, so a
    // delete-and-reinsert of the target would change its lugar.
    entra(QStringLiteral("AAA1111"));
    campos.insert(QStringLiteral("codigo"), QStringLiteral("00500/26"));
    campos.insert(QStringLiteral("data"), QStringLiteral("13/12/2026"));
    campos.insert(QStringLiteral("hora"), QStringLiteral("23:10:00"));
    campos.insert(QStringLiteral("placa"), QStringLiteral("ABC1234"));
    campos.insert(QStringLiteral("operador"), QStringLiteral("00003"));
    campos.insert(QStringLiteral("finalizado"), 0);
    banco::insere(cadastros(), QStringLiteral("entrada"), campos);
    entra(QStringLiteral("BBB2222"));
    const auto comolugar = [] {
      return banco::linha(cadastros(),
                          QStringLiteral("SELECT rowid AS lugar, * FROM entrada WHERE codigo = '00500/26'"));
    };
    QVariantMap esperada = comolugar();
    // The expected row is the one as it stands now, with only finalizado set to 1.
    esperada.insert(QStringLiteral("finalizado"), 1);

    sessao().entra(QStringLiteral("00009"), QString());
    QVERIFY(funcoessaida::registrasaida(QStringLiteral("00500/26"), QStringLiteral("ABC1234"), Dinheiro::deReais(5),
                                        QStringLiteral("Pix")));

    // Only the flag changes: every other field, an absent one included, and
    // the row's place in the table stay as they were.
    const QVariantMap r = comolugar();
    // Nullness is compared apart from the text, so a null turned into an empty string, or the
    // reverse, fails.
    QCOMPARE(r.keys(), esperada.keys());
    for (const QString& c : esperada.keys()) {
      QVERIFY2(r.value(c).isNull() == esperada.value(c).isNull(), qPrintable(c));
      QVERIFY2(r.value(c).toString() == esperada.value(c).toString(), qPrintable(c));
    }
    // Three entries, so no copy of the target was added.
    QCOMPARE(banco::valor(cadastros(), QStringLiteral("SELECT COUNT(*) FROM entrada")).toInt(), 3);
    // The exit row takes the ticket of the entry, none when it had none.
    const QVariantMap s = saidas(QStringLiteral("00500/26")).value(0);
    // An empty or absent ticket on the entry gives a null ticket in the exit row; otherwise the
    // same text is copied.
    QCOMPARE(s.value("codigodebarras").isNull(), campos.value("codigodebarras").toString().isEmpty());
    QCOMPARE(s.value("codigodebarras").toString(), campos.value("codigodebarras").toString());
    QCOMPARE(s.value("operador").toString(), QStringLiteral("00009"));
  }

  void semcodigonempagamento() {
    // Ticket and payment made only of spaces are stored as null, not as blanks.
    const QString codigo = entra(QStringLiteral("ABC1234"), QStringLiteral("   "));
    QString tempo;
    sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("5,00"), QStringLiteral("  "), tempo);
    const QVariantMap s = saidas(codigo).value(0);
    QVERIFY(s.value("codigodebarras").isNull());
    QVERIFY(s.value("pagamento").isNull());
  }

  void segundasaidarecusada() {
    const QString codigo = entra(QStringLiteral("ABC1234"));
    QString tempo;
    sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo);
    // A retry of the same exit charges nothing twice.
    try {
      // The second call finds no open entry and builds a row from the code and plate. It is
      // refused with SaidaRecusada, whose text must name the code.
      sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo);
      QFAIL("a second exit was stored");
    } catch (const funcoessaida::SaidaRecusada& e) {
      QVERIFY2(e.texto().contains(codigo), qPrintable(e.texto()));
    }
    QCOMPARE(saidas(codigo).size(), 1);
    // Nor is an exit stored for an entry that does not exist.
    QVERIFY_THROWS_EXCEPTION(funcoessaida::SaidaRecusada,
                             funcoessaida::registrasaida(QStringLiteral("00099/26"), QStringLiteral("ABC1234"),
                                                         Dinheiro::deReais(1), QString()));
    QVERIFY(saidas(QStringLiteral("00099/26")).isEmpty());
  }

  // Rows an older folder keeps under one code 00001/26 (each "PLACA hh:mm:ss"
  // with " fechada" when finished) and exit rows of that code (their
  // plates); then the exit of one row (its plate and time), or of the code
  // alone. Each open entry leaves once and is charged once: an exit row is
  // this entry's only when no finished entry of that code and plate accounts
  // for it, and an entry whose exit row is stored already is finished
  // without a second one. The code alone takes its first open row and
  // finishes every open row with it. The exit row carries the plate of the
  // entry that left, never the one the caller hands on (ZZZ9999).
  void saidadegemeas_data() {
    QTest::addColumn<QStringList>("entradas");
    QTest::addColumn<QStringList>("gravadas");
    QTest::addColumn<QString>("alvo");        // "PLACA hh:mm:ss"; empty: by the code alone
    QTest::addColumn<QString>("resultado");   // the plate of the exit row stored now; empty: none
    QTest::addColumn<bool>("recusada");       // refused: nothing written
    QTest::addColumn<QStringList>("depois");  // the entries' flags after it
    const QStringList mesmocarro{"AAA0001 08:00:01", "AAA0001 08:00:05"};
    const QStringList primeirafechada{"AAA0001 08:00:01 fechada", "AAA0001 08:00:05"};
    const QStringList duas{"AAA0001 08:00:00", "BBB0002 09:30:00"};
    const QStringList outrafechada{"AAA0001 08:00:00 fechada", "BBB0002 09:30:00"};
    QTest::newRow("mesmo carro, nenhuma saída") << mesmocarro << QStringList{} << "AAA0001 08:00:05"
                                                << "AAA0001" << false << QStringList{"aberta", "fechada"};
    QTest::newRow("mesmo carro, a primeira saiu") << primeirafechada << QStringList{"AAA0001"} << "AAA0001 08:00:05"
                                                  << "AAA0001" << false << QStringList{"fechada", "fechada"};
    // Both entries of the same plate are open and an AAA0001 exit row exists that no finished
    // entry accounts for. It is taken as the target's own, so the target is finished with no new
    // row while the first entry stays open.
    QTest::newRow("mesmo carro, saída a mais com as duas abertas")
        << mesmocarro << QStringList{"AAA0001"} << "AAA0001 08:00:05"
        << "" << false << QStringList{"aberta", "fechada"};
    QTest::newRow("mesmo carro, duas saídas para uma fechada")
        << primeirafechada << QStringList{"AAA0001", "AAA0001"} << "AAA0001 08:00:05"
        << "" << false << QStringList{"fechada", "fechada"};
    QTest::newRow("outro carro, a primeira saiu") << outrafechada << QStringList{"AAA0001"} << "BBB0002 09:30:00"
                                                  << "BBB0002" << false << QStringList{"fechada", "fechada"};
    QTest::newRow("outro carro, saída de outra placa") << duas << QStringList{"AAA0001"} << "BBB0002 09:30:00"
                                                       << "BBB0002" << false << QStringList{"aberta", "fechada"};
    QTest::newRow("outro carro, a sua saída gravada") << duas << QStringList{"BBB0002"} << "BBB0002 09:30:00"
                                                      << "" << false << QStringList{"aberta", "fechada"};
    QTest::newRow("a sua saída gravada, a gêmea fechada")
        << outrafechada << QStringList{"AAA0001", "BBB0002"} << "BBB0002 09:30:00"
        << "" << false << QStringList{"fechada", "fechada"};
    // A lone finished entry that already has its exit row leaves nothing open, so the exit is
    // refused and nothing is written.
    QTest::newRow("a gêmea fechada já saiu")
        << QStringList{"AAA0001 08:00:00 fechada"} << QStringList{"AAA0001"} << "AAA0001 08:00:00"
        << "" << true << QStringList{"fechada"};
    QTest::newRow("pelo código, as duas abertas") << duas << QStringList{} << ""
                                                  << "AAA0001" << false << QStringList{"fechada", "fechada"};
    QTest::newRow("pelo código, a primeira saiu") << outrafechada << QStringList{"AAA0001"} << ""
                                                  << "BBB0002" << false << QStringList{"fechada", "fechada"};
    QTest::newRow("pelo código, mesmo carro, a primeira saiu")
        << primeirafechada << QStringList{"AAA0001"} << ""
        << "AAA0001" << false << QStringList{"fechada", "fechada"};
    // By code: the first open row takes the existing AAA0001 exit row, every open row is finished,
    // and nothing new is charged.
    QTest::newRow("pelo código, saída a mais") << mesmocarro << QStringList{"AAA0001"} << ""
                                               << "" << false << QStringList{"fechada", "fechada"};
    QTest::newRow("pelo código, todas fechadas") << QStringList{"AAA0001 08:00:00 fechada", "BBB0002 09:30:00 fechada"}
                                                 << QStringList{"AAA0001", "BBB0002"} << ""
                                                 << "" << true << QStringList{"fechada", "fechada"};
  }
  void saidadegemeas() {
    QFETCH(QStringList, entradas);
    QFETCH(QStringList, gravadas);
    QFETCH(QString, alvo);
    QFETCH(QString, resultado);
    QFETCH(bool, recusada);
    QFETCH(QStringList, depois);
    const QString codigo = QStringLiteral("00001/26");
    for (const QString& e : entradas) {
      const QStringList p = e.split(QLatin1Char(' '));
      // Each entry's ticket is "T-" plus its time, so the exit row's ticket shows which entry it
      // was copied from.
      banco::insere(cadastros(), QStringLiteral("entrada"),
                    {{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                     {QStringLiteral("hora"), p[1]},
                     {QStringLiteral("placa"), p[0]},
                     {QStringLiteral("operador"), QStringLiteral("00001")},
                     {QStringLiteral("finalizado"), p.size() > 2 ? 1 : 0},
                     {QStringLiteral("sinal"), QStringLiteral("0,00")},
                     {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                     {QStringLiteral("codigodebarras"), QStringLiteral("T-") + p[1]}});
    }
    // Exit rows stored beforehand with the given plates, all at 09:45 for 5,00 and none closed.
    for (const QString& placa : gravadas)
      banco::insere(cadastros(), QStringLiteral("saida"),
                    {{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                     {QStringLiteral("hora"), QStringLiteral("09:45:00")},
                     {QStringLiteral("placa"), placa},
                     {QStringLiteral("valor"), QStringLiteral("5,00")},
                     {QStringLiteral("operador"), QStringLiteral("00002")},
                     {QStringLiteral("fechado"), 0}});
    std::optional<EntradaMostrada> saiu;
    bool cobrada = false;
    try {
      if (alvo.isEmpty()) {
        // The first open entry is read before the call, because the call finishes it. cobrada is
        // whether a new exit row appeared, since this overload returns true even when nothing new
        // is charged.
        const std::optional<funcoesentrada::Entrada> primeira = funcoesentrada::leentradaabertadocodigo(codigo);
        QVERIFY(funcoessaida::registrasaida(codigo, QStringLiteral("ZZZ9999"), Dinheiro::deReais(7),
                                            QStringLiteral("Dinheiro")));
        QVERIFY(primeira);
        saiu = funcoesentrada::mostradade(*primeira);
        cobrada = saidas(codigo).size() > gravadas.size();
      } else {
        const QStringList a = alvo.split(QLatin1Char(' '));
        // The displayed plate is the first three characters, a hyphen, then the rest, as the yard
        // list shows it.
        const EntradaMostrada linha{codigo, a[0].left(3) + QLatin1Char('-') + a[0].mid(3), a[1],
                                    QStringLiteral("14/12/2026")};
        // Here cobrada is the return value itself. The rows require it to be false when the entry
        // is finished without a new exit row.
        cobrada = funcoessaida::registrasaida(linha, QStringLiteral("ZZZ9999"), Dinheiro::deReais(7),
                                              QStringLiteral("Dinheiro"));
        saiu = linha;
      }
      // Reached only when no exception was thrown; a refusal jumps to the catch.
      QVERIFY(!recusada);
    } catch (const funcoessaida::SaidaRecusada& e) {
      QVERIFY2(recusada, qPrintable(e.texto()));
    }
    QStringList flags;
    // Flags read in rowid order line up with the order of depois.
    for (const QVariantMap& e : banco::linhas(cadastros(), QStringLiteral("SELECT * FROM entrada ORDER BY rowid")))
      flags << (e.value("finalizado").toInt() ? QStringLiteral("fechada") : QStringLiteral("aberta"));
    QCOMPARE(flags, depois);
    const QList<QVariantMap> s = saidas(codigo);
    if (resultado.isEmpty()) {
      // Refused, or finished without a second charge: no exit row more.
      QVERIFY(!cobrada);
      QCOMPARE(s.size(), gravadas.size());
      return;
    }
    QVERIFY(cobrada);
    QVERIFY(saiu);
    // The entry that left has the plate in resultado, although ZZZ9999 was passed in.
    QCOMPARE(saiu->placa, resultado.left(3) + QLatin1Char('-') + resultado.mid(3));
    // One exit row more, with the plate and external code of the row that left.
    QCOMPARE(s.size(), gravadas.size() + 1);
    QCOMPARE(s.last().value("placa").toString(), resultado);
    QCOMPARE(s.last().value("valor").toString(), QStringLiteral("7,00"));
    // The new exit row and ultimasaida for the row that left both carry that entry's ticket.
    QCOMPARE(s.last().value("codigodebarras").toString(), QStringLiteral("T-") + saiu->hora);
    QCOMPARE(funcoessaida::ultimasaida(*saiu).value("codigodebarras").toString(), QStringLiteral("T-") + saiu->hora);
  }

  void saidaeumatransacao() {
    frmprincipal();  // the yard list
    const QString codigo = entra(QStringLiteral("ABC1234"));
    // The finish of the entry fails: the exit row must not stay behind.
    for (const char* quando : {"INSERT", "UPDATE"})
      banco::executa(cadastros(), QStringLiteral("CREATE TRIGGER falha%1 BEFORE %1 ON entrada WHEN NEW.finalizado = 1 "
                                                 "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END")
                                      .arg(QLatin1String(quando)));
    QString tempo;
    // The abort surfaces as ErroBanco. The exit row written before it must be rolled back, the
    // entry must stay open, and the car must stay on the list.
    QVERIFY_THROWS_EXCEPTION(ErroBanco,
                             sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo));
    QVERIFY(saidas(codigo).isEmpty());
    QCOMPARE(entradade(codigo).value("finalizado").toInt(), 0);
    QCOMPARE(lista()->topLevelItemCount(), 1);
    banco::executa(cadastros(), QStringLiteral("DROP TRIGGER falhaINSERT"));
    banco::executa(cadastros(), QStringLiteral("DROP TRIGGER falhaUPDATE"));
    // With the triggers dropped the same exit succeeds, so the failed attempt left nothing behind
    // that blocks a retry.
    sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo);
    QCOMPARE(saidas(codigo).size(), 1);
  }

  void reciboquefalhadepoisdasaida() {
    frmprincipal();  // the yard list
    funcoesregistro::gravaopcao(QStringLiteral("08"), true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    const QString codigo = entra(QStringLiteral("ABC1234"));
    // Dropping clientes makes the receipt fail after the exit has been stored, with option 08 and
    // mode 1 asking for a receipt.
    banco::executa(cadastros(), QStringLiteral("DROP TABLE clientes"));
    QString tempo;
    // The exit was stored before the receipt failed: it is told as stored,
    // the failure of the receipt is told on its own, and the car is gone
    // from the list.
    QVERIFY(sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo));
    // Exactly one message, naming the missing table. No lp call is made.
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("clientes")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(saidas(codigo).size(), 1);
    QCOMPARE(entradade(codigo).value("finalizado").toInt(), 1);
    QCOMPARE(lista()->topLevelItemCount(), 0);
    QVERIFY(amb->plataforma.programas.isEmpty());
  }

  void recibodesaida_data() {
    QTest::addColumn<bool>("opcao08");
    QTest::addColumn<bool>("opcao09");
    QTest::addColumn<int>("resposta");  // -1: no answer queued
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("perguntou");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("textos");      // receipts handed to lp
    QTest::addColumn<int>("trabalhos");   // print jobs of the sheet
    // Option 08 off prints nothing, whatever 09 says. Mode 0 or empty shows a message and prints
    // nothing. Mode 1 hands one text to lp, mode 2 prints the sheet once, and mode 3 does neither
    // and shows no message. With 09 on a question comes first, and answering No skips even the
    // mode-0 message.
    QTest::newRow("08 desligada") << false << true << -1 << "1" << false << "" << 0 << 0;
    QTest::newRow("modo 0") << true << false << -1 << "0" << false
                            << "Selecione o Modo de Impressão na guia de configurações do sistema. Não será "
                               "possível emitir o recibo."
                            << 0 << 0;
    QTest::newRow("modo vazio") << true << false << -1 << "" << false
                                << "Selecione o Modo de Impressão na guia de configurações do sistema. Não será "
                                   "possível emitir o recibo."
                                << 0 << 0;
    QTest::newRow("modo 1") << true << false << -1 << "1" << false << "" << 1 << 0;
    QTest::newRow("modo 2") << true << false << -1 << "2" << false << "" << 0 << 1;
    QTest::newRow("modo 3") << true << false << -1 << "3" << false << "" << 0 << 0;
    QTest::newRow("09 e sim") << true << true << int(Resposta::Sim) << "1" << true << "" << 1 << 0;
    QTest::newRow("09 e nao") << true << true << int(Resposta::Nao) << "1" << true << "" << 0 << 0;
    QTest::newRow("09 e nao modo 0") << true << true << int(Resposta::Nao) << "0" << true << "" << 0 << 0;
  }
  void recibodesaida() {
    frmprincipal();  // the yard list
    QFETCH(bool, opcao08);
    QFETCH(bool, opcao09);
    QFETCH(int, resposta);
    QFETCH(QString, modo);
    QFETCH(bool, perguntou);
    QFETCH(QString, mensagem);
    QFETCH(int, textos);
    QFETCH(int, trabalhos);
    funcoesregistro::gravaopcao(QStringLiteral("08"), opcao08);
    funcoesregistro::gravaopcao(QStringLiteral("09"), opcao09);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), modo);
    // A queued answer is used by the single question asked when 09 is on.
    if (resposta >= 0) amb->plataforma.respostas << Resposta(resposta);
    const QString codigo = entra(QStringLiteral("ABC1234"));
    QString tempo = QStringLiteral("inalterado");
    QVERIFY(sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo));

    // Whatever was printed, the exit is whole and the car left the list.
    QCOMPARE(saidas(codigo).size(), 1);
    QCOMPARE(entradade(codigo).value("finalizado").toInt(), 1);
    QCOMPARE(lista()->topLevelItemCount(), 0);

    QCOMPARE(amb->plataforma.perguntas.size(), perguntou ? 1 : 0);
    if (perguntou) {
      QCOMPARE(amb->plataforma.perguntas[0], QStringLiteral("Deseja imprimir o recibo de saída atual?"));
      QCOMPARE(amb->plataforma.perguntasFeitas[0].botoes, Botoes::SimNao);
      QCOMPARE(amb->plataforma.perguntasFeitas[0].icone, Icone::Pergunta);
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(amb->plataforma.programas.size(), textos);
    if (textos) {
      // programas records the lp found on PATH and its arguments, which start with -s -o raw.
      QCOMPARE(amb->plataforma.programas[0].first, bin->filePath(QStringLiteral("lp")));
      QCOMPARE(amb->plataforma.programas[0].second.mid(0, 3),
               (QStringList{QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw")}));
    }
    QCOMPARE(amb->impressora.trabalhos.size(), trabalhos);
    if (trabalhos) {
      QVERIFY(amb->impressora.trabalhos[0].join(QLatin1Char('\n')).contains(QLatin1String("ABC-1234")));
      // The sheet goes away once it has printed.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
    }
    // tempo is filled only when a receipt was actually produced: 08:15 to 10:40 gives "02:25
    // horas".
    QCOMPARE(tempo, textos + trabalhos ? QStringLiteral("02:25 horas") : QStringLiteral("inalterado"));
  }

  void modelosemarquivonaoimprime() {
    frmprincipal();  // the yard list
    funcoesregistro::gravaopcao(QStringLiteral("08"), true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    QString tempo;
    // A first exit leaves its receipt in the sheet.
    sai(entra(QStringLiteral("ABC1234")), QStringLiteral("ABC1234"), QStringLiteral("1,00"), QString(), tempo);
    QCOMPARE(amb->plataforma.programas.size(), 1);
    // With the template gone, the second exit is still stored and leaves the list. It reports the
    // missing file, and lp gets no new job, so the first receipt still in the sheet is not printed
    // again.
    QVERIFY(QFile::remove(amb->caminho(QStringLiteral("recibosaida.rtf"))));
    const QString codigo = entra(QStringLiteral("XYZ9876"));
    QVERIFY(sai(codigo, QStringLiteral("XYZ9876"), QStringLiteral("2,00"), QString(), tempo));
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Arquivo para emissão do recibo não encontrado: recibosaida.rtf"));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    // The previous customer's receipt is not printed again.
    QCOMPARE(amb->plataforma.programas.size(), 1);
    QCOMPARE(saidas(codigo).size(), 1);
    QCOMPARE(lista()->topLevelItemCount(), 0);
  }

  void fechamantemtudo() {
    const QString codigo = entra(QStringLiteral("ABC1234"), QStringLiteral("T-5"));
    QString tempo;
    sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QStringLiteral("Cartão"), tempo);
    const QVariantMap antes = saidas(codigo).value(0);
    sessao().entra(QStringLiteral("00003"), QString());
    // Closing under another operator sets fechado to 1 and leaves every other field, operator
    // included, as it was stored.
    funcoessaida::fechasaida(codigo);
    const QList<QVariantMap> depois = saidas(codigo);
    QCOMPARE(depois.size(), 1);
    QCOMPARE(depois[0].value("fechado").toInt(), 1);
    for (const char* campo : {"codigo", "data", "hora", "placa", "valor", "operador", "codigodebarras", "pagamento"})
      QCOMPARE(depois[0].value(campo).toString(), antes.value(campo).toString());
    QCOMPARE(depois[0].value("pagamento").toString(), QStringLiteral("Cartão"));

    const int total = banco::valor(cadastros(), QStringLiteral("SELECT COUNT(*) FROM saida")).toInt();
    // Closing an unknown code neither adds nor removes rows.
    funcoessaida::fechasaida(QStringLiteral("00099/26"));
    QCOMPARE(banco::valor(cadastros(), QStringLiteral("SELECT COUNT(*) FROM saida")).toInt(), total);
  }

  void comprovanteparaolp() {
    // Tests that read the script's files create a PlataformaExecuta first. The tests without one
    // check the recorded programas instead.
    PlataformaExecuta executa;
    const QString texto = QStringLiteral("RECIBO DE SAÍDA\nPlaca: ABC-1234\r\nValor: R$ 12,50");
    QVERIFY(funcoessaida::imprimecomprovante(texto));
    QFile f(recebido());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Line ends become CRLF, a final CRLF is added, and the accented letter arrives as a single
    // byte.
    QCOMPARE(f.readAll(), QByteArray("RECIBO DE SA\xcd" "DA\r\nPlaca: ABC-1234\r\nValor: R$ 12,50\r\n"));
    const QStringList args = codec::leLinhas(argumentos());
    QCOMPARE(args.mid(0, 3), (QStringList{QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("raw")}));
    // Each receipt has a file of its own, gone once lp has its copy.
    QCOMPARE(args.size(), 4);
    QVERIFY(!QFile::exists(args[3]));
    QVERIFY(funcoessaida::imprimecomprovante(QStringLiteral("outro")));
    const QStringList args2 = codec::leLinhas(argumentos());
    // A second receipt is written to a file with a different name.
    QVERIFY(args2.value(3) != args[3]);

    // A printing system that refuses the job, or none at all.
    QFile::remove(recebido());
    QFile lp(bin->filePath(QStringLiteral("lp")));
    QVERIFY(lp.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // An lp that exits with status 1 makes the call return false, and so does a PATH holding no lp
    // at all.
    lp.write("#!/bin/sh\nexit 1\n");
    lp.close();
    QVERIFY(!funcoessaida::imprimecomprovante(texto));
    QVERIFY(QFile::remove(bin->filePath(QStringLiteral("lp"))));
    qputenv("PATH", bin->path().toLocal8Bit());
    QVERIFY(!funcoessaida::imprimecomprovante(texto));
  }

  void comprovantenafiladorecibo() {
    // The receipt printer chosen in the settings gets the receipt; without
    // one, the system's default queue does.
    PlataformaExecuta executa;
    funcoesregistro::gravatextopadrao(QStringLiteral("impressorarecibo"), QStringLiteral("Recibos-Balcao"));
    funcoessaida::imprimecomprovante(QStringLiteral("RECIBO"));
    const QStringList args = codec::leLinhas(argumentos());
    // -d and the queue name go between -s and -o raw. An empty setting leaves -d out.
    QCOMPARE(args.mid(0, 5), (QStringList{QStringLiteral("-s"), QStringLiteral("-d"), QStringLiteral("Recibos-Balcao"),
                                          QStringLiteral("-o"), QStringLiteral("raw")}));
    funcoesregistro::gravatextopadrao(QStringLiteral("impressorarecibo"), QString());
    funcoessaida::imprimecomprovante(QStringLiteral("RECIBO"));
    QVERIFY(!codec::leLinhas(argumentos()).contains(QStringLiteral("-d")));
  }

  void recibotextodasaida() {
    PlataformaExecuta executa;
    // The executing platform gets the environment's clock, so the exit time and stay match the
    // 08:15 entry.
    executa.relogio = amb->plataforma.relogio;
    funcoesregistro::gravaopcao(QStringLiteral("08"), true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    const QString codigo = entra(QStringLiteral("ABC1234"));
    QString tempo;
    sai(codigo, QStringLiteral("ABC1234"), QStringLiteral("12,50"), QString(), tempo);
    bool ok = false;
    // Reads what lp received. The text receipt has CRLF line ends, the same fields as the sheet,
    // and no tag left over.
    const QString recibo = codec::leArquivo(recebido(), &ok);
    QVERIFY(ok);
    QVERIFY2(recibo.contains(QStringLiteral("RECIBO DE SAÍDA\r\n")), qPrintable(recibo));
    QVERIFY2(recibo.contains(QStringLiteral("Recibo: ") + codigo + QStringLiteral("\r\n")), qPrintable(recibo));
    QVERIFY2(recibo.contains(QStringLiteral("Placa: ABC-1234\r\n")), qPrintable(recibo));
    QVERIFY2(recibo.contains(QStringLiteral("Entrada: 14/12/2026 08:15:00\r\n")), qPrintable(recibo));
    QVERIFY2(recibo.contains(QStringLiteral("Saída:   14/12/2026 10:40:00\r\n")), qPrintable(recibo));
    QVERIFY2(recibo.contains(QStringLiteral("Permanência: 02:25 horas\r\n")), qPrintable(recibo));
    QVERIFY2(recibo.contains(QStringLiteral("VALOR PAGO: R$ 12,50\r\n")), qPrintable(recibo));
    QVERIFY2(!recibo.contains(QLatin1Char('[')), qPrintable(recibo));
    // The sheet stays hidden.
    QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio"))->isVisible());
  }
};

QTEST_MAIN(TesteSaida)
#include "test_funcoessaida.moc"
