// Subscriber contracts: codes with gaps and the navigation over them, the
// one-contract-per-client-and-plate rule, rewrite and delete, the field
// lookups and the subscriber check of the entry.
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/cadastro.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"

using namespace funcoescadastromensalidades;

namespace {

// Builds a contract for client and plate under the given code, with a fixed name, sign-up date,
// value 150,00 and due day 10, so that tests only pass what they vary; the plate goes in through
// defineserial rather than the letter and digit fields.
Mensalidade contrato(const QString& codigo, const QString& cliente, const QString& placa) {
  Mensalidade m;
  m.codigo = codigo;
  m.defineserial(placa);
  m.codigocliente = cliente;
  m.nomecliente = QStringLiteral("JOÃO DA SILVA");
  m.datacadastro = QStringLiteral("14/12/2026");
  m.valor = QStringLiteral("150,00");
  m.vencimento = QStringLiteral("10");
  return m;
}

// Reads the stored row of a code as column-to-value pairs, so tests can check what was written,
// NULLs included, rather than what the loader turns them into.
QVariantMap linhade(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaomensalidades(),
                      QStringLiteral("SELECT * FROM mensalidades WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}});
}

// Counts every contract row; tests use it to show that a refused save or rewrite wrote nothing.
int contratos() {
  return banco::valor(funcoesconexao::abreconexaomensalidades(), QStringLiteral("SELECT COUNT(*) FROM mensalidades"))
      .toInt();
}

// "codigo|cliente|placa" rows, as an older build or another counter left
// them; "NULL" is no plate.
void poe(const char* tabela, const char* campo, const QStringList& linhas) {
  // Rows go in by plain INSERT and skip every save rule, so repeated plates, other spellings and
  // NULL plates can be set up exactly as given.
  for (const QString& l : linhas) {
    // Fields a row lacks come back empty from value(), so a short row stores empty strings rather
    // than failing.
    const QStringList c = l.split(QLatin1Char('|'));
    // Table and column names are spliced in with arg() because SQL cannot bind identifiers; only
    // the values are bound.
    banco::executa(
        funcoesconexao::abreconexaomensalidades(),
        QStringLiteral("INSERT INTO %1 (codigo, codigocliente, %2) VALUES (:c, :cl, :p)")
            .arg(QLatin1String(tabela), QLatin1String(campo)),
        {{QStringLiteral(":c"), c.value(0)},
         {QStringLiteral(":cl"), c.value(1)},
         {QStringLiteral(":p"),
          c.value(2) == QLatin1String("NULL") ? QVariant(QMetaType::fromType<QString>()) : QVariant(c.value(2))}});
  }
}

// Every payment as "codigo|placa", in stored order.
QStringList placasdospagamentos() {
  // Collects each payment in rowid order, which is the order poe inserted them, so an expected
  // list can be written in the same order as its input.
  QStringList r;
  // A NULL plate is written back as the text NULL, the same way poe reads it, so the before and
  // after lists share one format.
  for (const QVariantMap& l : banco::linhas(funcoesconexao::abreconexaomensal(),
                                            QStringLiteral("SELECT codigo, placa FROM mensal ORDER BY rowid")))
    r << l.value(QStringLiteral("codigo")).toString() + QLatin1Char('|') +
             (l.value(QStringLiteral("placa")).isNull() ? QStringLiteral("NULL")
                                                        : l.value(QStringLiteral("placa")).toString());
  return r;
}

// Runs f and returns the text of the MensalidadeRecusada it throws, or an empty string when f
// returns normally; any other exception is not caught here and fails the test.
QString recusa(const std::function<void()>& f) {
  try {
    f();
  } catch (const MensalidadeRecusada& e) {
    return e.texto();
  }
  return QString();
}

}  // namespace

// QtTest calls init before and cleanup after each test function and each data row, so every case
// starts from a fresh AmbienteTeste with empty tables.
class TesteContratos : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() { amb.reset(); }

  // With no contracts, the next code, the first code, and the steps back and forward from 0001 all
  // answer 0001.
  void codigosvazios() {
    QCOMPARE(proximocodigomensalidade(), QStringLiteral("0001"));
    QCOMPARE(primeirocodigomensalidade(), QStringLiteral("0001"));
    QCOMPARE(codigoanteriormensalidade(QStringLiteral("0001")), QStringLiteral("0001"));
    QCOMPARE(codigoposteriormensalidade(QStringLiteral("0001")), QStringLiteral("0001"));
  }

  // Each row stores its codes, then checks the next free code, the first code, and the codes
  // before and after de.
  void navegacao_data() {
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("proximo");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QString>("posterior");
    // 0003 and 0004 are missing, so stepping from either side of the gap jumps over it, and the
    // next code is one past the highest (0006), not the first hole.
    const QStringList gaps{"0001", "0002", "0005"};
    // From 0005 the step back lands on 0002, and the step forward stays on 0005 because it is the
    // last code.
    QTest::newRow("gap back") << gaps << "0006" << "0001" << "0005" << "0002" << "0005";
    QTest::newRow("gap forward") << gaps << "0006" << "0001" << "0002" << "0001" << "0005";
    // 0006 is not stored, yet the step back from it still finds 0005, and the step forward keeps
    // 0006.
    QTest::newRow("unsaved code") << gaps << "0006" << "0001" << "0006" << "0005" << "0006";
    QTest::newRow("first") << gaps << "0006" << "0001" << "0001" << "0001" << "0002";
    QTest::newRow("numeric not text") << QStringList{"0009", "0010"} << "0011" << "0009" << "0010" << "0009" << "0010";
    // After 9999 the next code is 10000: padding goes to at least four digits and never cuts a
    // longer number.
    QTest::newRow("past 9999") << QStringList{"0042", "9999"} << "10000" << "0042" << "0042" << "0042" << "9999";
    // An empty code steps back to empty and forward to the first stored code, 0001.
    QTest::newRow("empty code") << gaps << "0006" << "0001" << "" << "" << "0001";
  }
  void navegacao() {
    QFETCH(QStringList, codigos);
    QFETCH(QString, proximo);
    QFETCH(QString, primeiro);
    QFETCH(QString, de);
    QFETCH(QString, anterior);
    QFETCH(QString, posterior);
    // n gives each contract its own plate (ABC0001, ABC0002, ...), because a repeated plate for
    // client 00001 would be refused before the navigation could be checked.
    int n = 0;
    for (const QString& c : codigos)
      insereregistromensalidade(
          contrato(c, QStringLiteral("00001"), QStringLiteral("ABC%1").arg(++n, 4, 10, QLatin1Char('0'))));
    QCOMPARE(proximocodigomensalidade(), proximo);
    // The general code generator run on the same table must agree with the subscriber one.
    QCOMPARE(cadastro::proximocodigo(funcoesconexao::abreconexaomensalidades(), QStringLiteral("mensalidades")),
             proximo);
    QCOMPARE(primeirocodigomensalidade(), primeiro);
    QCOMPARE(codigoanteriormensalidade(de), anterior);
    QCOMPARE(codigoposteriormensalidade(de), posterior);
  }

  // The form goes to the row and back unchanged; empty boxes stay NULL.
  void gravaecarrega() {
    // The plate ABC1D23 has a letter among its digits, and after loading it splits after the first
    // three characters into ABC and 1D23.
    Mensalidade m = contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1D23"));
    m.confirmado = true;
    m.historico = QStringLiteral("14/12/2026 - Contrato aceito\r\nsegunda linha");
    // The typed 1.150,5 is stored as 1150,50: the thousands dot is dropped and the decimals are
    // padded to two.
    m.valor = QStringLiteral("1.150,5");
    insereregistromensalidade(m);
    const QVariantMap l = linhade(QStringLiteral("0001"));
    QCOMPARE(l.value("serial").toString(), QStringLiteral("ABC1D23"));
    QCOMPARE(l.value("valor").toString(), QStringLiteral("1150,50"));
    // expira was never set, so it is stored as NULL, and the loader turns it back into an empty
    // string.
    QVERIFY(l.value("expira").isNull());
    QCOMPARE(l.value("confirmado").toInt(), 1);
    QCOMPARE(l.value("cancelado").toInt(), 0);
    const auto c = carregamensalidade(QStringLiteral("0001"));
    QVERIFY(c);
    QCOMPARE(c->placaletras, QStringLiteral("ABC"));
    QCOMPARE(c->placanumeros, QStringLiteral("1D23"));
    QCOMPARE(c->codigocliente, QStringLiteral("00003"));
    QCOMPARE(c->nomecliente, QStringLiteral("JOÃO DA SILVA"));
    QCOMPARE(c->expira, QString());
    QCOMPARE(c->historico, m.historico);
    QVERIFY(c->confirmado);
    QVERIFY(!c->cancelado);
    // A code with no row loads as an empty optional rather than an empty contract.
    QVERIFY(!carregamensalidade(QStringLiteral("0002")));
    // The due days offered run from 01 to 28, two digits each.
    QCOMPARE(diasvencimento().size(), 28);
    QCOMPARE(diasvencimento().first(), QStringLiteral("01"));
    QCOMPARE(diasvencimento().last(), QStringLiteral("28"));
  }

  void salvamento() {
    Mensalidade m = contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"));
    m.cancelado = true;
    // A new code with a new client and plate is evaluated as an insert, even when the contract is
    // marked cancelled.
    QCOMPARE(avaliasalvamento(m, false), OperacaoDoSalvar::Inserir);
    insereregistromensalidade(m);
    const QString jasalvo = QStringLiteral(
        "Esse registro já foi salvo ou este cliente já possui cadastro de Mensalista, tente modificar !");
    // The same client and plate under a new code, even over a cancelled contract.
    const Mensalidade outro = contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("ABC1234"));
    // Evaluation and insert both refuse the second contract, so the form and the direct write
    // apply the same rule.
    QCOMPARE(recusa([&] { avaliasalvamento(outro, false); }), jasalvo);
    QCOMPARE(recusa([&] { insereregistromensalidade(outro); }), jasalvo);
    // m itself gets the client-and-plate text from evaluation, but the insert answers with the
    // repeated-code text.
    QCOMPARE(recusa([&] { avaliasalvamento(m, false); }), jasalvo);
    QCOMPARE(recusa([&] { insereregistromensalidade(m); }),
             QStringLiteral("Já existe mensalidade cadastrada com este código, tente modificar !"));
    QCOMPARE(contratos(), 1);
    // The same client with another plate, another client with the plate.
    insereregistromensalidade(contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("XYZ9876")));
    // The rule ties client and plate together: the same client with another plate, and another
    // client with the same plate, are both accepted.
    insereregistromensalidade(contrato(QStringLiteral("0003"), QStringLiteral("00004"), QStringLiteral("ABC1234")));
    QCOMPARE(contratos(), 3);
    // With its second argument true, evaluation of the stored contract answers Alterar instead of
    // refusing it.
    QCOMPARE(avaliasalvamento(m, true), OperacaoDoSalvar::Alterar);
  }

  void recusasdoformulario_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("numeros");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("inicio");
    QTest::newRow("no code") << "" << "ABC" << "1234" << "150,00" << "Você deve setar o código";
    QTest::newRow("no letters") << "0001" << "" << "1234" << "150,00" << "Deve-se indicar a placa";
    QTest::newRow("no digits") << "0001" << "ABC" << "" << "150,00" << "Deve-se indicar a placa";
    // 15O,00 has a letter O where a zero belongs, so the value cannot be read.
    QTest::newRow("bad value") << "0001" << "ABC" << "1234" << "15O,00" << "O valor da mensalidade";
    QTest::newRow("negative value") << "0001" << "ABC" << "1234" << "-150,00" << "O valor da mensalidade";
  }
  void recusasdoformulario() {
    QFETCH(QString, codigo);
    QFETCH(QString, letras);
    QFETCH(QString, numeros);
    QFETCH(QString, valor);
    QFETCH(QString, inicio);
    // The plate starts empty, and the letter and digit fields are then set one at a time, so each
    // row can leave one of them blank.
    Mensalidade m = contrato(codigo, QStringLiteral("00003"), QString());
    m.placaletras = letras;
    m.placanumeros = numeros;
    m.valor = valor;
    // Only the start of the text is compared; both the evaluation and the insert must refuse, and
    // the table must stay empty.
    QVERIFY(recusa([&] { avaliasalvamento(m, false); }).startsWith(inicio));
    QVERIFY(recusa([&] { insereregistromensalidade(m); }).startsWith(inicio));
    QCOMPARE(contratos(), 0);
  }

  void alteraeexclui() {
    insereregistromensalidade(contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234")));
    insereregistromensalidade(contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("XYZ9876")));
    // The stored contract is loaded and changed in memory; the rewrite then finds its row by code.
    Mensalidade m = *carregamensalidade(QStringLiteral("0001"));
    m.valor = QStringLiteral("180,00");
    // A cleared expira and a cancelled flag are accepted by the rewrite, and the count stays at 2
    // because a rewrite never adds a row.
    m.expira.clear();
    m.cancelado = true;
    alteraregistromensalidade(m);
    QCOMPARE(contratos(), 2);
    QCOMPARE(retornavalormensalidade(QStringLiteral("0001")), QStringLiteral("180,00"));
    QVERIFY(carregamensalidade(QStringLiteral("0001"))->cancelado);
    // A rewrite that would give the client a second contract on one plate.
    m.defineserial(QStringLiteral("XYZ9876"));
    // 0002 already gives client 00003 the plate XYZ9876, so the rewrite is refused and 0001 keeps
    // ABC1234.
    QVERIFY(!recusa([&] { alteraregistromensalidade(m); }).isEmpty());
    QCOMPARE(retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));
    // A code with no stored row cannot be rewritten, and the refusal names the missing record.
    m.codigo = QStringLiteral("0007");
    m.defineserial(QStringLiteral("KKK1111"));
    QCOMPARE(recusa([&] { alteraregistromensalidade(m); }),
             QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
    excluiregistromensalidade(QStringLiteral("0001"));
    QVERIFY(!existemensalidade(QStringLiteral("0001")));
    // A second delete of the same code is refused with its own text, rather than passing as a
    // no-op.
    QCOMPARE(recusa([] { excluiregistromensalidade(QStringLiteral("0001")); }),
             QStringLiteral("Não existe serial cadastrado com este código"));
    QCOMPARE(contratos(), 1);
    // Gaps are not reused.
    QCOMPARE(proximocodigomensalidade(), QStringLiteral("0003"));
  }

  // The rewrite of a contract whose plate is corrected takes the client's
  // payments of the plate it held, in any spelling, to the plate it holds
  // now; nothing else moves: another client's payments of that plate, the
  // client's other contract's, a spelling of the same plate, a client changed
  // with the plate, a plate another contract of the client still holds, a
  // contract stored without plate, and a rewrite refused because another
  // counter changed the contract after it was loaded.
  void placacorrigida_data() {
    // Contracts and payments are written raw through poe, so older spellings and NULL plates can
    // be set up; 0004 is the contract under rewrite in every row.
    QTest::addColumn<QStringList>("contratos");  // codigo|cliente|serial
    QTest::addColumn<QStringList>("pagos");      // codigo|cliente|placa
    QTest::addColumn<QString>("cliente");        // the client saved with 0004
    QTest::addColumn<QString>("placa");          // the plate saved with 0004
    QTest::addColumn<QString>("outro");          // another counter's change after the load
    QTest::addColumn<QStringList>("depois");     // codigo|placa of every payment
    const QStringList um{"0004|00003|DEF12345"};
    // Payments 1 to 3 are client 00003's on DEF12345 in three spellings, 4 is another client's on
    // it, 5 is on XYZ9876, and 6 has no plate.
    const QStringList pagos{"00001/26|00003|DEF12345", "00002/26|00003|def-12345", "00003/26|00003|DEF 12345",
                            "00004/26|00008|DEF12345", "00005/26|00003|XYZ9876",   "00006/26|00003|NULL"};
    const QStringList intactos{"00001/26|DEF12345", "00002/26|def-12345", "00003/26|DEF 12345",
                               "00004/26|DEF12345", "00005/26|XYZ9876",   "00006/26|NULL"};
    // Correcting DEF12345 to DEF1234 moves payments 1 to 3, every spelling written as DEF1234; 4,
    // 5 and 6 stay.
    QTest::newRow("placa corrigida") << um << pagos << "00003"
                                     << "DEF1234"
                                     << "" << QStringList{"00001/26|DEF1234",  "00002/26|DEF1234", "00003/26|DEF1234",
                                                          "00004/26|DEF12345", "00005/26|XYZ9876", "00006/26|NULL"};
    // The client's other contract 0005 on XYZ9876 keeps payment 5 where it is, while payments 1 to
    // 3 follow 0004 to KJO4E55.
    QTest::newRow("dois contratos do cliente")
        << QStringList{"0004|00003|DEF12345", "0005|00003|XYZ9876"} << pagos << "00003"
        << "KJO4E55"
        << "" << QStringList{"00001/26|KJO4E55",  "00002/26|KJO4E55", "00003/26|KJO4E55",
                             "00004/26|DEF12345", "00005/26|XYZ9876", "00006/26|NULL"};
    // def-12345 and DEF12345 are one plate, so the plate does not change and no payment moves, not
    // even to the new spelling.
    QTest::newRow("outra grafia da mesma placa") << QStringList{"0004|00003|def-12345"} << pagos << "00003"
                                                 << "DEF12345"
                                                 << "" << intactos;
    // Client and plate change together, so the old plate's payments no longer belong to the client
    // saved with the contract, and they stay.
    QTest::newRow("cliente trocado com a placa") << um << pagos << "00009"
                                                 << "DEF1234"
                                                 << "" << intactos;
    // 0005 still holds the same plate as def-12345, so its payments have a contract and stay on
    // it.
    QTest::newRow("placa também de outro contrato do cliente")
        << QStringList{"0004|00003|DEF12345", "0005|00003|def-12345"} << pagos << "00003"
        << "DEF1234"
        << "" << intactos;
    // A contract without a plate has no old plate to match, so payment 6, which has none either,
    // does not move.
    QTest::newRow("contrato sem placa") << QStringList{"0004|00003|NULL"} << pagos << "00003"
                                        << "DEF1234"
                                        << "" << intactos;
    // The other counter changes the value after the load; the rewrite answers Alterado and writes
    // neither the contract nor the payments.
    QTest::newRow("alterado em outro balcão")
        << um << pagos << "00003"
        << "DEF1234"
        << "UPDATE mensalidades SET valor = '99,00' WHERE codigo = '0004'" << intactos;
  }
  void placacorrigida() {
    QFETCH(QStringList, contratos);
    QFETCH(QStringList, pagos);
    QFETCH(QString, cliente);
    QFETCH(QString, placa);
    QFETCH(QString, outro);
    QFETCH(QStringList, depois);
    poe("mensalidades", "serial", contratos);
    poe("mensal", "placa", pagos);
    // The load happens before the other counter's write, so carregada is the state the rewrite
    // compares the row against.
    const std::optional<Mensalidade> carregada = carregamensalidade(QStringLiteral("0004"));
    QVERIFY(carregada);
    // The other counter writes to the same file through its own connection.
    if (!outro.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    Mensalidade m = *carregada;
    m.codigocliente = cliente;
    m.defineserial(placa);
    // Passing the loaded copy makes the rewrite check that the row still matches it; the answer is
    // Igual when no other counter wrote in between.
    QCOMPARE(alteraregistromensalidade(m, carregada),
             outro.isEmpty() ? cadastro::Conferencia::Igual : cadastro::Conferencia::Alterado);
    // When the rewrite is held back, the plate stays as loaded, and an empty serial reads back as
    // the no-plate text.
    QCOMPARE(retornaplacamensalidade(QStringLiteral("0004")), outro.isEmpty() ? placa
                                                              : carregada->serial().isEmpty()
                                                                  ? QStringLiteral("Placa Não Específicada")
                                                                  : carregada->serial());
    QCOMPARE(placasdospagamentos(), depois);
  }

  // An older folder repeats a contract's code: the client's contracts 0002
  // (its twins, "serial|historico" each, in table order) and January and
  // February paid on BBB0002. The one loaded (its place among the twins)
  // takes another plate: the payments go with it only when no other row of
  // the client, its twin included, still holds BBB0002, and a plate a twin
  // holds already is refused as any other contract's would be.
  void gemeoscomplaca_data() {
    // gemeos is the serial|historico of each twin in table order, and carrega is the index of the
    // twin the rewrite starts from.
    QTest::addColumn<QStringList>("gemeos");
    QTest::addColumn<int>("carrega");
    QTest::addColumn<QString>("placa");
    QTest::addColumn<bool>("recusado");
    QTest::addColumn<QString>("depois");  // the plate of both payments afterwards
    // Both twins hold BBB0002, so after either moves, the other still holds the plate and the
    // payments stay on it.
    QTest::newRow("o primeiro de dois na placa")
        << QStringList{"BBB0002|A", "BBB0002|B"} << 0 << "ZZZ9999" << false << "BBB0002";
    QTest::newRow("o segundo de dois na placa")
        << QStringList{"BBB0002|A", "BBB0002|B"} << 1 << "ZZZ9999" << false << "BBB0002";
    // The twin is on CCC0003, so no other row of the client holds BBB0002, and both payments
    // follow to ZZZ9999.
    QTest::newRow("o gêmeo noutra placa")
        << QStringList{"BBB0002|A", "CCC0003|B"} << 0 << "ZZZ9999" << false << "ZZZ9999";
    QTest::newRow("um só contrato") << QStringList{"BBB0002|A"} << 0 << "ZZZ9999" << false << "ZZZ9999";
    // The twin already holds ZZZ9999, so the move is refused with the other-contract text, and
    // nothing changes.
    QTest::newRow("o gêmeo já na placa nova")
        << QStringList{"BBB0002|A", "ZZZ9999|B"} << 0 << "ZZZ9999" << true << "BBB0002";
    QTest::newRow("o segundo para a placa do primeiro")
        << QStringList{"ZZZ9999|A", "BBB0002|B"} << 1 << "ZZZ9999" << true << "BBB0002";
  }
  void gemeoscomplaca() {
    QFETCH(QStringList, gemeos);
    QFETCH(int, carrega);
    QFETCH(QString, placa);
    QFETCH(bool, recusado);
    QFETCH(QString, depois);
    const QSqlDatabase db = funcoesconexao::abreconexaomensalidades();
    // Dropping the unique index on codigo lets two rows share 0002, as an older folder has them.
    banco::executa(db, QStringLiteral("DROP INDEX mensalidades_codigo"));
    QList<Mensalidade> linhas;
    for (const QString& g : gemeos) {
      Mensalidade m;
      m.codigo = QStringLiteral("0002");
      m.codigocliente = QStringLiteral("00001");
      m.defineserial(g.section(QLatin1Char('|'), 0, 0));
      m.historico = g.section(QLatin1Char('|'), 1);
      banco::executa(db,
                     QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, historico) "
                                    "VALUES (:c, :cl, :s, :h)"),
                     {{QStringLiteral(":c"), m.codigo},
                      {QStringLiteral(":cl"), m.codigocliente},
                      {QStringLiteral(":s"), m.serial()},
                      {QStringLiteral(":h"), m.historico}});
      linhas << m;
    }
    // The payment code comes from the month: 012026 gives left(2) = 01, then 1, then 00001/26;
    // 022026 gives 00002/26.
    for (const char* mes : {"012026", "022026"})
      banco::executa(funcoesconexao::abreconexaomensal(),
                     QStringLiteral("INSERT INTO mensal (codigo, codigocliente, placa, refmesano, datapagamento, "
                                    "valorpago, fechado) VALUES (:c, '00001', 'BBB0002', :r, '05/01/2026', "
                                    "'150,00', 0)"),
                     {{QStringLiteral(":c"), QStringLiteral("0000%1/26").arg(QLatin1String(mes).left(2).toInt())},
                      {QStringLiteral(":r"), QLatin1String(mes)}});
    // The connections used for setup are closed before the code under test runs.
    funcoesconexao::fechaconexoes();
    // The loaded copy is taken from the list in memory, so the twins differ only by serial and
    // historico, and the rewrite must find its row by those fields.
    const Mensalidade carregada = linhas.at(carrega);
    Mensalidade m = carregada;
    m.defineserial(placa);
    const QString texto =
        recusa([&] { QCOMPARE(alteraregistromensalidade(m, carregada), cadastro::Conferencia::Igual); });
    QCOMPARE(texto, recusado ? QStringLiteral("Este cliente já possui outro contrato de mensalista para esta placa. "
                                              "Nada foi alterado.")
                             : QString());
    QStringList series;
    for (const QVariantMap& l : banco::linhas(funcoesconexao::abreconexaomensalidades(),
                                              QStringLiteral("SELECT serial FROM mensalidades ORDER BY rowid")))
      series << l.value(QStringLiteral("serial")).toString();
    QStringList esperadas;
    // Only the loaded twin takes the new plate, and only when accepted; every other row keeps the
    // serial it was inserted with.
    for (int i = 0; i < linhas.size(); ++i) esperadas << (i == carrega && !recusado ? placa : linhas.at(i).serial());
    QCOMPARE(series, esperadas);
    QCOMPARE(placasdospagamentos(), (QStringList{"00001/26|" + depois, "00002/26|" + depois}));
    // January stays paid for the plate a contract holds: it is not received again.
    const bool ficou = depois == QLatin1String("BBB0002");
    // January 2026 counts as paid for BBB0002 exactly when the payments stayed on it.
    QCOMPARE(verificasemesjaestapago(QStringLiteral("00001"), 1, 2026, QStringLiteral("BBB0002")), ficou);
    if (ficou) {
      // Recording January again for BBB0002 then throws MesJaPago instead of taking a second
      // payment.
      QVERIFY_THROWS_EXCEPTION(MesJaPago,
                               gravamensal(QStringLiteral("00001"), QStringLiteral("10"), QStringLiteral("150,00"),
                                           QStringLiteral("150,00"), 1, 2026, QStringLiteral("BBB0002")));
    }
  }

  // Twins of 0002 in an older folder (histories A and B, in table order) and
  // the one after its twin loaded: its change keeps its place and its delete
  // takes it alone, A untouched either way. Another counter that changed or
  // removed B between the load and the write leaves both rows as it left
  // them: nothing is written, and the answer says the row is not the one
  // loaded.
  void gemeocarregado_data() {
    // exclui picks delete over rewrite; outro is the other counter's SQL, run after the load, and
    // empty means none.
    QTest::addColumn<bool>("exclui");
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QStringList>("depois");  // historico|valor of every row of 0002, in table order
    // muda renames twin B to C, and tira deletes B, so the loaded B no longer matches any row.
    const QString muda = QStringLiteral("UPDATE mensalidades SET historico = 'C' WHERE historico = 'B'");
    const QString tira = QStringLiteral("DELETE FROM mensalidades WHERE historico = 'B'");
    // The rewrite changes B's value in place after A, and the delete removes only B.
    QTest::newRow("altera o segundo") << false << "" << QStringList{"A|150,00", "B|180,00"};
    QTest::newRow("exclui o segundo") << true << "" << QStringList{"A|150,00"};
    // With B changed or removed elsewhere, neither the rewrite nor the delete writes anything; the
    // rows stay as the other counter left them.
    QTest::newRow("altera o segundo mudado noutro balcão") << false << muda << QStringList{"A|150,00", "C|150,00"};
    QTest::newRow("exclui o segundo mudado noutro balcão") << true << muda << QStringList{"A|150,00", "C|150,00"};
    QTest::newRow("altera o segundo excluído noutro balcão") << false << tira << QStringList{"A|150,00"};
    QTest::newRow("exclui o segundo excluído noutro balcão") << true << tira << QStringList{"A|150,00"};
  }
  void gemeocarregado() {
    QFETCH(bool, exclui);
    QFETCH(QString, outro);
    QFETCH(QStringList, depois);
    const QSqlDatabase db = funcoesconexao::abreconexaomensalidades();
    banco::executa(db, QStringLiteral("DROP INDEX mensalidades_codigo"));
    // Contract 0001 of another client is there to show, at the end, that a write on 0002 touches
    // no other code.
    insereregistromensalidade(contrato(QStringLiteral("0001"), QStringLiteral("00009"), QStringLiteral("KKK1111")));
    QList<Mensalidade> gemeos;
    for (const char* h : {"A", "B"}) {
      Mensalidade m = contrato(QStringLiteral("0002"), QStringLiteral("00001"), QStringLiteral("AAA1111"));
      m.historico = QLatin1String(h);
      // banco::insere writes each twin directly, skipping the save rules that would refuse a
      // second 0002 for the same client and plate.
      banco::insere(db, QStringLiteral("mensalidades"),
                    {{QStringLiteral("codigo"), m.codigo},
                     {QStringLiteral("serial"), m.serial()},
                     {QStringLiteral("codigocliente"), m.codigocliente},
                     {QStringLiteral("nomecliente"), m.nomecliente},
                     {QStringLiteral("datacadastro"), m.datacadastro},
                     {QStringLiteral("valor"), m.valor},
                     {QStringLiteral("vencimento"), m.vencimento},
                     {QStringLiteral("confirmado"), 0},
                     {QStringLiteral("cancelado"), 0},
                     {QStringLiteral("historico"), m.historico}});
      gemeos << m;
    }
    funcoesconexao::fechaconexoes();
    // Twin B, the second in table order, is the one loaded; A must stay untouched in every row.
    const Mensalidade carregada = gemeos.at(1);
    if (!outro.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    cadastro::Conferencia c;
    if (exclui) {
      c = excluiregistromensalidade(carregada.codigo, carregada);
    } else {
      Mensalidade m = carregada;
      m.valor = QStringLiteral("180,00");
      c = alteraregistromensalidade(m, carregada);
    }
    // The answer is Igual exactly when no other counter wrote; otherwise it tells that the row is
    // not the one loaded.
    QCOMPARE(c == cadastro::Conferencia::Igual, outro.isEmpty());
    QStringList linhas;
    for (const QVariantMap& l : banco::linhas(
             funcoesconexao::abreconexaomensalidades(),
             QStringLiteral("SELECT historico, valor FROM mensalidades WHERE codigo = '0002' ORDER BY rowid")))
      linhas << l.value(QStringLiteral("historico")).toString() + QLatin1Char('|') +
                    l.value(QStringLiteral("valor")).toString();
    QCOMPARE(linhas, depois);
    QCOMPARE(retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("KKK1111"));
  }

  void consultas() {
    // Only the code and the plate's two parts are set; every other field is left as the default
    // Mensalidade holds it.
    Mensalidade m;
    m.codigo = QStringLiteral("0001");
    m.placaletras = QStringLiteral("ABC");
    m.placanumeros = QStringLiteral("1234");
    insereregistromensalidade(m);
    // Only the plate's letters: the plate is written, the rest stays NULL.
    banco::executa(funcoesconexao::abreconexaomensalidades(),
                   QStringLiteral("INSERT INTO mensalidades (codigo) VALUES ('0002')"));
    // For a stored row whose fields are NULL, each lookup gives its own fallback: 0,00 for the
    // value, a no-plate text, and XXXX for due day and client.
    QCOMPARE(retornavalormensalidade(QStringLiteral("0002")), QStringLiteral("0,00"));
    QCOMPARE(retornaplacamensalidade(QStringLiteral("0002")), QStringLiteral("Placa Não Específicada"));
    QCOMPARE(retornavencimentomensalidade(QStringLiteral("0002")), QStringLiteral("XXXX"));
    QCOMPARE(retornacodigoclientemensalidade(QStringLiteral("0002")), QStringLiteral("XXXX"));
    QCOMPARE(retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));
    // A code with no row gives an empty string from every lookup, which tells it apart from a row
    // with NULL fields.
    QCOMPARE(retornavalormensalidade(QStringLiteral("0009")), QString());
    QCOMPARE(retornaplacamensalidade(QStringLiteral("0009")), QString());
    QCOMPARE(retornavencimentomensalidade(QStringLiteral("0009")), QString());
    QCOMPARE(retornacodigoclientemensalidade(QStringLiteral("0009")), QString());
  }

  void verificaplaca_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("contrato");
    // An empty client matches any client; 0001 is client 00003's on ABC1234.
    QTest::newRow("plate") << "ABC1234" << "" << "0001";
    QTest::newRow("plate and client") << "ABC1234" << "00003" << "0001";
    QTest::newRow("other client") << "ABC1234" << "00004" << "";
    QTest::newRow("dash") << "ABC-1234" << "" << "0001";
    // ABC123 is a different plate and does not match ABC1234 by prefix.
    QTest::newRow("short") << "ABC123" << "" << "";
    QTest::newRow("lower case") << "abc1234" << "" << "0001";
    // 0002 is cancelled and 0003 belongs to 00005, so client 00003 has no live contract on
    // XYZ9876.
    QTest::newRow("cancelled") << "XYZ9876" << "00003" << "";
    // With no client given, the cancelled 0002 is skipped and the live 0003 of 00005 is found.
    QTest::newRow("cancelled, live elsewhere") << "XYZ9876" << "" << "0003";
    QTest::newRow("client without contracts") << "ABC1234" << "00099" << "";
    QTest::newRow("empty") << "" << "" << "";
  }
  void verificaplaca() {
    QFETCH(QString, placa);
    QFETCH(QString, cliente);
    QFETCH(QString, contrato);
    // The helper is called with :: because the fetched local named contrato hides it.
    insereregistromensalidade(::contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234")));
    Mensalidade cancelado = ::contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("XYZ9876"));
    cancelado.cancelado = true;
    insereregistromensalidade(cancelado);
    insereregistromensalidade(::contrato(QStringLiteral("0003"), QStringLiteral("00005"), QStringLiteral("XYZ9876")));
    const Mensalista r = verificaplacamensalista(placa, cliente);
    // mensalista is set exactly when a contract is expected; the client and due day are checked
    // only then.
    QCOMPARE(r.mensalista, !contrato.isEmpty());
    QCOMPARE(r.codigo, contrato);
    if (r.mensalista) {
      QCOMPARE(r.codigocliente, contrato == QLatin1String("0001") ? QStringLiteral("00003") : QStringLiteral("00005"));
      QCOMPARE(r.vencimento, QStringLiteral("10"));
    }
  }

  // A contract an older build stored with its serial in another spelling is
  // the typed plate's, as one stored the way this build stores it.
  void verificaplacaguardadaantes_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<bool>("cancelado");
    QTest::addColumn<QString>("contrato");
    // Row 0007 is written with the given serial; only the plate ABC1234 is typed in every case,
    // with or without a client.
    QTest::newRow("as stored now") << "ABC1234"
                                   << "00003" << false << "0007";
    QTest::newRow("dash, small letters") << "abc-1234"
                                         << "00003" << false << "0007";
    QTest::newRow("dash, no client") << "abc-1234"
                                     << "" << false << "0007";
    QTest::newRow("small letters") << "abc1234"
                                   << "00003" << false << "0007";
    QTest::newRow("mixed case, blank") << "Abc 1234"
                                       << "00003" << false << "0007";
    // Dots and blanks, leading ones included, do not stop the match, just as a dash and letter
    // case do not.
    QTest::newRow("dot") << "ABC.1234"
                         << "00003" << false << "0007";
    QTest::newRow("leading blank") << " ABC1234"
                                   << "00003" << false << "0007";
    QTest::newRow("other client") << "abc-1234"
                                  << "00004" << false << "";
    // A cancelled contract is not found, even when its plate and client match.
    QTest::newRow("cancelled") << "abc-1234"
                               << "00003" << true << "";
    QTest::newRow("other plate") << "abc-1235"
                                 << "00003" << false << "";
  }
  void verificaplacaguardadaantes() {
    QFETCH(QString, serial);
    QFETCH(QString, cliente);
    QFETCH(bool, cancelado);
    QFETCH(QString, contrato);
    {
      // A separate connection named antigo writes the row raw to the same file, skipping how this
      // build stores the serial.
      QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("antigo"));
      o.setDatabaseName(amb->caminho(QStringLiteral("cadastros.mdb")));
      QVERIFY(o.open());
      QSqlQuery q(o);
      QVERIFY(
          q.prepare(QStringLiteral("INSERT INTO mensalidades (codigo, serial, codigocliente, vencimento, cancelado) "
                                   "VALUES ('0007', :s, '00003', '10', :c)")));
      q.bindValue(QStringLiteral(":s"), serial);
      q.bindValue(QStringLiteral(":c"), cancelado ? 1 : 0);
      QVERIFY(q.exec());
      // The block ends the query and the connection handle before removeDatabase, since Qt wants
      // no handle in use when a connection is removed.
      o.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("antigo"));
    // The lookup must read the older spelling as the plate ABC1234.
    const Mensalista r = verificaplacamensalista(QStringLiteral("ABC1234"), cliente);
    QCOMPARE(r.mensalista, !contrato.isEmpty());
    QCOMPARE(r.codigo, contrato);
    if (r.mensalista) QCOMPARE(r.codigocliente, QStringLiteral("00003"));
  }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this file.
QTEST_MAIN(TesteContratos)
#include "test_contratos.moc"
