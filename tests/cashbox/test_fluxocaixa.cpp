// The cash box data: yearly codes, add and close of openings, injections and
// withdrawals, the box state, the flow of open rows with exact totals, the
// amount checks, the closing as one step, also when another counter writes
// while it runs, and the plans of the statements that find the open rows.
#include <sqlite3.h>

#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDriver>
#include <QtTest>
#include <functional>
#include <memory>

#include "cashbox/fluxocaixa.h"
#include "cashbox/movimentos.h"
#include "core/banco.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/instrucoes.h"
#include "tests/subscribers/estornalistado.h"
#include "yard/consultaspatio.h"

namespace {

using movimentos::Tabela;

// Every helper goes through the injection connection, so it sees the rows the cash box functions
// wrote within the same test.
QSqlDatabase db() { return funcoesconexao::abreconexaoinjecao(); }

// onde is pasted into the SQL as it stands, and the default "1" matches every row. Rows come in
// rowid order, so two lists compare in the order the rows were stored.
QList<QVariantMap> linhasde(const QString& tabela, const QString& onde = QStringLiteral("1")) {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(tabela, onde));
}

// Counts the rows of one table still open, that is with fechado = 0.
int abertas(const QString& tabela) {
  return banco::valor(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fechado = 0").arg(tabela)).toInt();
}

// Writes an injection or withdrawal row where only the code and the closed flag vary; operator,
// value, kind and date are fixed.
void gravacodigo(const QString& tabela, const QString& codigo, int fechado) {
  banco::insere(db(), tabela,
                {{"codigo", codigo}, {"operador", "00001"}, {"valor", "1,00"}, {"tipo", 1}, {"data", "01/01/2025"},
                 {"fechado", fechado}});
}

// An open exit at 09:00 on the clock's day. valor is a QVariant so that a test can store no value
// at all.
void gravasaida(const QString& codigo, const QString& placa, const QVariant& valor) {
  banco::insere(db(), "saida",
                {{"codigo", codigo}, {"data", "14/12/2026"}, {"hora", "09:00:00"}, {"placa", placa},
                 {"operador", "00007"}, {"valor", valor}, {"fechado", 0}});
}

// An open December 2026 payment on plate ABC1234, paid on 13/12/2026.
void gravamensal(const QString& codigo, const QString& cliente, const QString& valor) {
  banco::insere(db(), "mensal",
                {{"codigo", codigo}, {"operador", "00007"}, {"codigocliente", cliente}, {"datapagamento", "13/12/2026"},
                 {"valorpago", valor}, {"refmesano", "122026"}, {"placa", "ABC1234"}, {"fechado", 0}});
}

// All rows of the four movement tables in the fixed order injecao, saida, sangria, mensal, so two
// snapshots compare row for row.
QList<QVariantMap> todososmovimentos() {
  QList<QVariantMap> r;
  for (const char* t : {"injecao", "saida", "sangria", "mensal"}) r += linhasde(QLatin1String(t));
  return r;
}

using instrucoes::plano;
using instrucoes::rodadas;

// A box opened with one movement of each kind (an injection, an exit, a
// monthly payment, a withdrawal), as the closing window lists it.
fluxocaixa::Fluxo umdecada() {
  // abrecaixa takes injection code 00001/26 and injetacapital 00002/26; the withdrawal takes
  // sangria 00001/26. The box then holds 50 + 10,00 + 12,50 + 150,00 - 2,50 = 220,00, the closing
  // value the tests expect.
  fluxocaixa::abrecaixa("50");
  fluxocaixa::injetacapital("10,00", "Troco");
  gravasaida("00001/26", "ABC1234", "12,50");
  gravamensal("00001/26", "00042", "150,00");
  fluxocaixa::retiracapital("2,50", "Lanche");
  return fluxocaixa::montafluxo();
}

}  // namespace

class TesteFluxoCaixa : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  // Each test gets a fresh environment with the clock at 14/12/2026 10:00, so codes end in /26 and
  // rows are dated 14/12/2026. Operator 00007 is logged in and named, and client 00042 has a name,
  // for the description texts.
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    sessao().entra(QStringLiteral("00007"), QString());
    banco::insere(db(), "operadores", {{"codigo", "00007"}, {"nome", "Ana Souza"}});
    banco::insere(db(), "clientes", {{"codigo", "00042"}, {"razaosocial", "João da Silva"}});
  }
  // Releases the environment so the next init builds a new one.
  void cleanup() { amb.reset(); }

  // Each row gives the codes already stored open and closed, and the code expected next. Numbers
  // compare as numbers, so 00010 follows 00009 whatever the order of storing; codes of the year
  // before are ignored; and closed rows still count as issued.
  void codigos_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("abertos");
    QTest::addColumn<QStringList>("fechados");
    QTest::addColumn<QString>("proximo");
    for (const char* t : {"injecao", "sangria"}) {
      const QString n = QLatin1String(t);
      QTest::addRow("%s vazia", t) << n << QStringList() << QStringList() << "00001/26";
      QTest::addRow("%s ano anterior", t) << n << QStringList{"00057/25"} << QStringList() << "00001/26";
      QTest::addRow("%s numérico", t) << n << QStringList{"00010/26", "00009/26"} << QStringList() << "00011/26";
      QTest::addRow("%s fechadas contam", t) << n << QStringList{"00003/26"} << QStringList{"00008/26"} << "00009/26";
    }
  }
  void codigos() {
    QFETCH(QString, tabela);
    QFETCH(QStringList, abertos);
    QFETCH(QStringList, fechados);
    QFETCH(QString, proximo);
    for (const QString& c : abertos) gravacodigo(tabela, c, 0);
    for (const QString& c : fechados) gravacodigo(tabela, c, 1);
    const QString obtido = tabela == QLatin1String("injecao") ? funcoesinjecao::proximocodigoinjecao()
                                                               : funcoessangria::proximocodigosangria();
    QCOMPARE(obtido, proximo);
    // The code taken with the add is the same one, and the next moves on.
    const Tabela t = tabela == QLatin1String("injecao") ? Tabela::Injecao : Tabela::Sangria;
    // adicionanovo must take the very code proximocodigo announced; the next proposal then
    // differs, which shows the code was consumed.
    QCOMPARE(movimentos::adicionanovo(t, "1,00", 1, "x"), proximo);
    QVERIFY(movimentos::proximocodigo(t) != proximo);
  }

  // tabela 0 is injecao and 1 is sangria. A withdrawal of kind 0 is always stored as "Fechamento
  // de Caixa" whatever text is passed, while an injection of kind 0 keeps its own text.
  void adicionarsubstitui_data() {
    QTest::addColumn<int>("tabela");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("gravada");
    QTest::newRow("abertura") << 0 << 0 << "Abertura de Caixa" << "Abertura de Caixa";
    QTest::newRow("injeção tipo 0 guarda o texto") << 0 << 0 << "Outro" << "Outro";
    QTest::newRow("injeção") << 0 << 1 << "Troco extra" << "Troco extra";
    QTest::newRow("fechamento sempre") << 1 << 0 << "Qualquer" << "Fechamento de Caixa";
    QTest::newRow("sangria") << 1 << 1 << "Depósito" << "Depósito";
  }
  void adicionarsubstitui() {
    QFETCH(int, tabela);
    QFETCH(int, tipo);
    QFETCH(QString, descricao);
    QFETCH(QString, gravada);
    const Tabela t = tabela == 0 ? Tabela::Injecao : Tabela::Sangria;
    const QString nome = movimentos::nometabela(t);
    gravacodigo(nome, "00004/26", 1);
    // adiciona with a code already stored replaces the closed row. One row remains, open again,
    // dated by the clock, signed by the session's operator, and holding the value exactly as
    // passed.
    movimentos::adiciona(t, "00004/26", "1.234,5", tipo, descricao);
    const QList<QVariantMap> r = linhasde(nome);
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].value("codigo").toString(), QStringLiteral("00004/26"));
    QCOMPARE(r[0].value("valor").toString(), QStringLiteral("1.234,5"));  // as passed
    QCOMPARE(r[0].value("tipo").toInt(), tipo);
    QCOMPARE(r[0].value("descricao").toString(), gravada);
    QCOMPARE(r[0].value("data").toString(), QStringLiteral("14/12/2026"));
    QCOMPARE(r[0].value("operador").toString(), QStringLiteral("00007"));
    QCOMPARE(r[0].value("fechado").toInt(), 0);
  }

  void fecharmantem_data() {
    QTest::addColumn<int>("tabela");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("injeção") << 0 << "Troco";
    QTest::newRow("sangria") << 1 << "Depósito";
    QTest::newRow("sem descrição") << 1 << "";
  }
  void fecharmantem() {
    QFETCH(int, tabela);
    QFETCH(QString, descricao);
    const Tabela t = tabela == 0 ? Tabela::Injecao : Tabela::Sangria;
    const QString codigo = movimentos::adicionanovo(t, "12,34", 1, descricao);
    movimentos::adicionanovo(t, "5,00", 1, "outra");
    // Closed on another day by another operator: nothing of the row changes.
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 15), QTime(8, 0, 0));
    sessao().entra(QStringLiteral("00009"), QString());
    movimentos::fecha(t, codigo);
    movimentos::fecha(t, QStringLiteral("99999/26"));  // no such row: nothing happens
    const QList<QVariantMap> r = linhasde(movimentos::nometabela(t), QStringLiteral("codigo = '%1'").arg(codigo));
    QCOMPARE(r.size(), 1);
    QCOMPARE(r[0].value("operador").toString(), QStringLiteral("00007"));
    QCOMPARE(r[0].value("valor").toString(), QStringLiteral("12,34"));
    QCOMPARE(r[0].value("tipo").toInt(), 1);
    QCOMPARE(r[0].value("data").toString(), QStringLiteral("14/12/2026"));
    QCOMPARE(r[0].value("descricao").toString(), descricao);
    QCOMPARE(r[0].value("fechado").toInt(), 1);
    // Two rows were added and one was closed, so one stays open out of two.
    QCOMPARE(abertas(movimentos::nometabela(t)), 1);
    QCOMPARE(linhasde(movimentos::nometabela(t)).size(), 2);
  }

  // Names which single open row is added on top of closed rows in every table, and whether the box
  // should still count as closed. An open exit alone leaves the box closed; an open payment,
  // injection or withdrawal opens it.
  void estado_data() {
    QTest::addColumn<QString>("aberta");
    QTest::addColumn<bool>("fechado");
    QTest::newRow("nada aberto") << "" << true;
    QTest::newRow("só saídas") << "saida" << true;
    QTest::newRow("um pagamento") << "mensal" << false;
    QTest::newRow("uma injeção") << "injecao" << false;
    QTest::newRow("uma sangria") << "sangria" << false;
  }
  void estado() {
    QFETCH(QString, aberta);
    QFETCH(bool, fechado);
    // Closed rows everywhere never open the box.
    for (const char* t : {"injecao", "sangria"}) gravacodigo(QLatin1String(t), "00001/26", 1);
    banco::insere(db(), "mensal", {{"codigo", "00001/26"}, {"valorpago", "9,00"}, {"fechado", 1}});
    gravasaida("00001/26", "AAA1111", "3,00");
    banco::executa(db(), "UPDATE saida SET fechado = 1");
    if (aberta == QLatin1String("saida")) gravasaida("00002/26", "BBB2222", "4,00");
    if (aberta == QLatin1String("mensal")) gravamensal("00002/26", "00042", "150,00");
    if (aberta == QLatin1String("injecao") || aberta == QLatin1String("sangria")) gravacodigo(aberta, "00002/26", 0);
    // Three views of the state must agree: caixafechado, the yard's check and the fechado flag of
    // the built flow.
    QCOMPARE(fluxocaixa::caixafechado(), fechado);
    QCOMPARE(consultaspatio::caixasemmovimentoaberto(), fechado);
    const fluxocaixa::Fluxo f = fluxocaixa::montafluxo();
    QCOMPARE(f.fechado, fechado);
    // An open exit is still listed, and adds its 4,00 to what was received, even while the box
    // counts as closed.
    QCOMPARE(f.linhas.size(), aberta.isEmpty() ? 0 : 1);
    if (aberta.isEmpty()) QCOMPARE(f.emcaixa().formata(), QStringLiteral("0,00"));
    if (aberta == QLatin1String("saida")) QCOMPARE(f.recebido.formata(), QStringLiteral("4,00"));
  }

  // Stores rows of every source and checks that the flow lists injections, exits, withdrawals and
  // then payments, each in the order stored, with C for credits and D for debits.
  void fluxo() {
    QCOMPARE(fluxocaixa::abrecaixa("50"), QStringLiteral("00001/26"));
    // The selector's prompt text is listed as "Não Especificado"; the empty reason on the next
    // line leaves the description without a colon.
    fluxocaixa::injetacapital("20,5", "- Selecione aqui o motivo da Injeção -");
    fluxocaixa::injetacapital("1.000,00", "");
    gravasaida("00003/26", "ABC1234", "12,50");
    // An exit with no value is listed as 0,00.
    gravasaida("00004/26", "XYZ9876", QVariant());
    gravamensal("00001/26", "00042", "150,00");
    // Client 00099 has no record, so its description ends right after "Cliente: ".
    gravamensal("00002/26", "00099", "0,05");
    fluxocaixa::retiracapital("33,33", "Depósito no banco");
    // A closing row from the day before, still open, is listed with the operator's name.
    banco::insere(db(), "sangria", {{"codigo", "00009/26"}, {"operador", "00007"}, {"valor", "7,00"}, {"tipo", 0},
                                    {"data", "13/12/2026"}, {"descricao", "Fechamento de Caixa"}, {"fechado", 0}});

    const fluxocaixa::Fluxo f = fluxocaixa::montafluxo();
    QVERIFY(!f.fechado);
    using O = fluxocaixa::Origem;
    const QList<std::tuple<QString, QString, QString, QString, O>> esperado{
        {"Abertura de Caixa Operador:Ana Souza", "C", "50,00", "00001/26", O::Injecao},
        {"Injeção de Capital: Não Especificado", "C", "20,5", "00002/26", O::Injecao},
        {"Injeção de Capital", "C", "1.000,00", "00003/26", O::Injecao},
        {"Estacionamento Veículo Placa ABC1234", "C", "12,50", "00003/26", O::Saida},
        {"Estacionamento Veículo Placa XYZ9876", "C", "0,00", "00004/26", O::Saida},
        {"Retirada de Capital: Depósito no banco", "D", "33,33", "00001/26", O::Sangria},
        {"Fechamento de Caixa Operador: Ana Souza", "D", "7,00", "00009/26", O::Sangria},
        {"Recebimento de Mensalidade - Cliente: João da Silva", "C", "150,00", "00001/26", O::Mensal},
        {"Recebimento de Mensalidade - Cliente: ", "C", "0,05", "00002/26", O::Mensal},
    };
    QCOMPARE(f.linhas.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
      const auto& [descricao, cd, valor, codigo, origem] = esperado[i];
      QCOMPARE(f.linhas[i].descricao, descricao);
      QCOMPARE(f.linhas[i].cd, cd);
      QCOMPARE(f.linhas[i].valor, valor);
      QCOMPARE(f.linhas[i].codigo, codigo);
      QCOMPARE(int(f.linhas[i].origem), int(origem));
    }
    // chavedata is the date as yyyymmdd, so dates sort correctly as text; the payment's key comes
    // from its datapagamento, 13/12/2026.
    QCOMPARE(f.linhas[0].data, QStringLiteral("14/12/2026"));
    QCOMPARE(f.linhas[0].chavedata, QStringLiteral("20261214"));
    QCOMPARE(f.linhas[7].chavedata, QStringLiteral("20261213"));
    // Received is 50 + 20,5 + 1000 + 12,50 + 0 + 150 + 0,05 = 1233,05. Withdrawn is 33,33 + 7,00 =
    // 40,33. In box is 1233,05 - 40,33 = 1192,72, with no thousands separator.
    QCOMPARE(f.recebido.formata(), QStringLiteral("1233,05"));
    QCOMPARE(f.retirado.formata(), QStringLiteral("40,33"));
    QCOMPARE(f.emcaixa().formata(), QStringLiteral("1192,72"));
  }

  void somaexata() {
    // Ten thousand dimes are 1000,00 to the cent, however many rows.
    QSqlDatabase d = db();
    // One transaction around the ten thousand inserts lets SQLite write them in a single commit.
    banco::Transacao t(d);
    for (int i = 1; i <= 10000; ++i) gravasaida(QStringLiteral("%1/26").arg(i, 5, 10, QLatin1Char('0')), "AAA1111", "0,10");
    t.confirma();
    // Adding 0,10 ten thousand times in binary floating point would drift from 1000,00, so only an
    // exact sum passes.
    QCOMPARE(fluxocaixa::montafluxo().recebido.formata(), QStringLiteral("1000,00"));
  }

  // Each amount must be refused with an OperacaoRecusada whose text contains mensagem. Malformed,
  // negative or three-decimal amounts are refused for every operation, zero for injections and
  // withdrawals, and a withdrawal larger than the box.
  void valoresrecusados_data() {
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("mensagem");  // part of the refusal's text
    for (const char* op : {"abre", "injeta", "retira"}) {
      for (const char* v : {"", "abc", "-5", "-0,01", "12,345", "1,2,3"})
        QTest::addRow("%s '%s'", op, v) << QString(op) << QString(v) << "Valor inválido";
    }
    QTest::newRow("injeção zero") << "injeta" << "0" << "maior que zero";
    QTest::newRow("injeção 0,00") << "injeta" << "0,00" << "maior que zero";
    QTest::newRow("sangria zero") << "retira" << "0,00" << "maior que zero";
    // The box holds 50 opened + 10,00 of the exit = 60,00, so 60,01 is one cent too much.
    QTest::newRow("sangria acima") << "retira" << "60,01"
                                   << "O Valor a ser retirado está SUPERIOR ao valor no caixa, Operação Cancelada!";
  }
  void valoresrecusados() {
    QFETCH(QString, operacao);
    QFETCH(QString, valor);
    QFETCH(QString, mensagem);
    fluxocaixa::abrecaixa("50");
    gravasaida("00001/26", "ABC1234", "10,00");  // exits count in the box too
    const int injecoes = linhasde("injecao").size();
    try {
      if (operacao == QLatin1String("abre")) fluxocaixa::abrecaixa(valor);
      if (operacao == QLatin1String("injeta")) fluxocaixa::injetacapital(valor, "x");
      if (operacao == QLatin1String("retira")) fluxocaixa::retiracapital(valor, "x");
      // Reaching this line means the amount was taken without an exception.
      QFAIL("the amount was accepted");
    } catch (const fluxocaixa::OperacaoRecusada& e) {
      QVERIFY2(e.texto().contains(mensagem), qPrintable(e.texto()));
    }
    // A refusal writes nothing: the injections are as after the opening, and no withdrawal exists.
    QCOMPARE(linhasde("injecao").size(), injecoes);
    QCOMPARE(linhasde("sangria").size(), 0);
  }

  // An opening of zero is allowed. "1.234,5" is stored as 1234,50, so openings store a formatted
  // amount, while the withdrawal below keeps its text as typed.
  void valoresaceitos() {
    QCOMPARE(linhasde("injecao", "1").size(), 0);
    fluxocaixa::abrecaixa("0");
    fluxocaixa::abrecaixa("1.234,5");
    QCOMPARE(linhasde("injecao")[0].value("valor").toString(), QStringLiteral("0,00"));
    QCOMPARE(linhasde("injecao")[1].value("valor").toString(), QStringLiteral("1234,50"));
    // A withdrawal of all that is in the box is accepted, stored as typed.
    fluxocaixa::retiracapital("1.234,50", "- Selecione aqui o motivo da Sangria -");
    const QVariantMap s = linhasde("sangria").value(0);
    QCOMPARE(s.value("valor").toString(), QStringLiteral("1.234,50"));
    QCOMPARE(s.value("descricao").toString(), QStringLiteral("Não Especificado"));
    QCOMPARE(s.value("tipo").toInt(), 1);
    // 0,00 + 1234,50 opened minus 1.234,50 withdrawn leaves exactly 0,00.
    QCOMPARE(fluxocaixa::montafluxo().emcaixa().formata(), QStringLiteral("0,00"));
    // Only the exact prompt text is replaced by "Não Especificado"; any other reason is kept.
    QCOMPARE(fluxocaixa::motivo("Troco"), QStringLiteral("Troco"));
    QCOMPARE(fluxocaixa::motivo("selecione"), QStringLiteral("selecione"));  // same letter case only
  }

  void fechamento() {
    const fluxocaixa::Fluxo listado = umdecada();
    // Stored by another counter after the list was built: not in this closing.
    gravasaida("00002/26", "XYZ9876", "99,00");

    // The closing works from the list it is given, so the exit 00002/26 stored afterwards stays
    // open.
    const QString codigo = fluxocaixa::fechacaixa(listado);
    for (const char* t : {"injecao", "mensal", "sangria"}) QCOMPARE(abertas(QLatin1String(t)), 0);
    QCOMPARE(abertas("saida"), 1);
    QCOMPARE(linhasde("saida", "fechado = 0")[0].value("codigo").toString(), QStringLiteral("00002/26"));
    // The exit and the payment keep every field through the close.
    const QVariantMap m = linhasde("mensal")[0];
    QCOMPARE(m.value("valorpago").toString(), QStringLiteral("150,00"));
    QCOMPARE(m.value("refmesano").toString(), QStringLiteral("122026"));
    QCOMPARE(m.value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(linhasde("saida", "codigo = '00001/26'")[0].value("hora").toString(), QStringLiteral("09:00:00"));
    const QVariantMap f = linhasde("sangria", QStringLiteral("codigo = '%1'").arg(codigo))[0];
    QCOMPARE(f.value("tipo").toInt(), 0);
    // 220,00 is the total of umdecada's listed rows; the later 99,00 exit is not in it.
    QCOMPARE(f.value("valor").toString(), QStringLiteral("220,00"));
    QCOMPARE(f.value("descricao").toString(), QStringLiteral("Fechamento de Caixa"));
    QCOMPARE(f.value("fechado").toInt(), 1);
    QVERIFY(fluxocaixa::caixafechado());

    // The same list again finds nothing open: the box is already closed and
    // no empty closing is written.
    const int sangrias = linhasde("sangria").size();
    // Once nothing is open, both the stale list and an empty Fluxo are refused.
    QVERIFY_THROWS_EXCEPTION(fluxocaixa::OperacaoRecusada, fluxocaixa::fechacaixa(listado));
    QVERIFY_THROWS_EXCEPTION(fluxocaixa::OperacaoRecusada, fluxocaixa::fechacaixa(fluxocaixa::Fluxo{}));
    QCOMPARE(linhasde("sangria").size(), sangrias);
  }

  // The code of a reversed payment is never issued again that year, and the
  // movements' codes go on past every code issued; a new year starts at 1.
  void codigonuncavolta() {
    namespace fm = funcoescadastromensalidades;
    // Codes 00001/26 and 00002/26 are issued. After 00002/26 is reversed, the next code is
    // 00003/26, not 00002/26 again.
    QCOMPARE(fm::gravamensal("00042", "10", "300,00", "300,00", 11, 2026, "ABC1234"), QStringLiteral("00001/26"));
    QCOMPARE(fm::gravamensal("00042", "10", "150,00", "300,00", 12, 2026, "ABC1234"), QStringLiteral("00002/26"));
    QVERIFY(estornalistado(QStringLiteral("00042"), QStringLiteral("00002/26")) == cadastro::Conferencia::Igual);
    QCOMPARE(fm::proximocodigomensal(), QStringLiteral("00003/26"));
    QCOMPARE(fm::gravamensal("00042", "10", "900,00", "300,00", 12, 2026, "ABC1234"), QStringLiteral("00003/26"));
    QCOMPARE(fluxocaixa::abrecaixa("10"), QStringLiteral("00001/26"));
    // Deleting every injection does not free 00001/26: the next opening takes 00002/26.
    banco::executa(db(), "DELETE FROM injecao");
    QCOMPARE(fluxocaixa::abrecaixa("10"), QStringLiteral("00002/26"));
    // A new year on the clock restarts the count at 00001/27.
    amb->plataforma.relogio = QDateTime(QDate(2027, 1, 2), QTime(9, 0, 0));
    QCOMPARE(fm::gravamensal("00042", "10", "150,00", "300,00", 1, 2027, "ABC1234"), QStringLiteral("00001/27"));
  }

  // A data folder of the version before: the codes its rows hold count as
  // issued.
  void atualizacaoguardacodigos() {
    // Rows with codes are stored, then the issued-codes table is dropped and the schema marked
    // version 2. After the connections close, the test expects the next db() to find
    // codigosemitidos filled again from the rows.
    gravamensal("00007/26", "00042", "10,00");
    gravamensal("00003/25", "00042", "10,00");
    gravacodigo("sangria", "00004/26", 1);
    banco::executa(db(), "DROP TABLE codigosemitidos");
    banco::executa(db(), "UPDATE versaoesquema SET versao = 2");
    funcoesconexao::fechaconexoes();
    const auto maior = [](const char* tabela, const char* ano) {
      return banco::valor(db(), "SELECT maior FROM codigosemitidos WHERE tabela = :t AND ano = :a",
                          {{":t", tabela}, {":a", ano}});
    };
    // The highest number is kept per table and year: 7 and 3 for payments in 26 and 25, and 4 for
    // withdrawals. Injections had no rows and get no entry.
    QCOMPARE(maior("mensal", "26").toInt(), 7);
    QCOMPARE(maior("mensal", "25").toInt(), 3);
    QCOMPARE(maior("sangria", "26").toInt(), 4);
    QVERIFY(!maior("injecao", "26").isValid());
    // With the payments deleted, the recorded 7 alone makes the next code 00008/26.
    banco::executa(db(), "DELETE FROM mensal");
    QCOMPARE(funcoescadastromensalidades::proximocodigomensal(), QStringLiteral("00008/26"));
  }

  // Each trigger makes one write of the closing go wrong. RAISE(ABORT) fails the statement;
  // RAISE(IGNORE) lets it succeed while skipping rows. In both cases the test expects ErroBanco
  // and every row as it was.
  void fechamentofalhodeixatudoaberto_data() {
    QTest::addColumn<QString>("gatilho");
    QTest::newRow("no fechamento") << "CREATE TRIGGER falha BEFORE INSERT ON sangria WHEN NEW.tipo = 0 "
                                      "BEGIN SELECT RAISE(ABORT, 'disco'); END";
    QTest::newRow("no pagamento") << "CREATE TRIGGER falha BEFORE UPDATE ON mensal WHEN NEW.fechado = 1 "
                                     "BEGIN SELECT RAISE(ABORT, 'disco'); END";
    // A trigger another tool left that ignores the change: the statement
    // succeeds and changes nothing, or fewer rows than were matched.
    QTest::newRow("saídas ignoradas") << "CREATE TRIGGER falha BEFORE UPDATE ON saida BEGIN SELECT RAISE(IGNORE); END";
    QTest::newRow("uma saída ignorada") << "CREATE TRIGGER falha BEFORE UPDATE ON saida WHEN OLD.codigo = '00002/26' "
                                           "BEGIN SELECT RAISE(IGNORE); END";
    QTest::newRow("pagamento ignorado")
        << "CREATE TRIGGER falha BEFORE UPDATE ON mensal BEGIN SELECT RAISE(IGNORE); END";
    QTest::newRow("retirada ignorada")
        << "CREATE TRIGGER falha BEFORE UPDATE ON sangria BEGIN SELECT RAISE(IGNORE); END";
    QTest::newRow("abertura ignorada")
        << "CREATE TRIGGER falha BEFORE UPDATE ON injecao BEGIN SELECT RAISE(IGNORE); END";
  }
  void fechamentofalhodeixatudoaberto() {
    QFETCH(QString, gatilho);
    fluxocaixa::abrecaixa("50");
    gravasaida("00001/26", "ABC1234", "12,50");
    gravasaida("00002/26", "DEF5678", "7,50");
    gravamensal("00001/26", "00042", "150,00");
    fluxocaixa::retiracapital("2,50", "Lanche");
    const QList<QVariantMap> antes = linhasde("injecao") + linhasde("saida") + linhasde("sangria") + linhasde("mensal");
    banco::executa(db(), gatilho);
    // Whichever write went wrong, the whole closing is undone: every row of the four tables
    // compares equal to its state before.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, fluxocaixa::fechacaixa(fluxocaixa::montafluxo()));
    const QList<QVariantMap> depois = linhasde("injecao") + linhasde("saida") + linhasde("sangria") + linhasde("mensal");
    QCOMPARE(depois, antes);
    QVERIFY(!fluxocaixa::caixafechado());
    // The connection is usable again: without the fault the closing goes through.
    banco::executa(db(), "DROP TRIGGER falha");
    fluxocaixa::fechacaixa(fluxocaixa::montafluxo());
    QVERIFY(fluxocaixa::caixafechado());
  }

  // Another counter writes between the closing's first match and its write
  // lock. The listed rows are matched again under the lock: one no longer
  // open as it was listed refuses the closing and nothing is closed; a row
  // stored meanwhile that was not listed stays out of the closing.
  void alteradoantesdatrava_data() {
    // comandos run on their own connection from inside fechacaixa before it takes its lock.
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("recusa");  // part of the refusal's text; empty: the closing goes through
    const QString alterado = QStringLiteral("Nenhum movimento foi fechado");
    QTest::newRow("pagamento estornado") << QStringList{"DELETE FROM mensal WHERE codigo = '00001/26'"} << alterado;
    QTest::newRow("valor alterado") << QStringList{"UPDATE injecao SET valor = '100,00' WHERE codigo = '00002/26'"}
                                    << alterado;
    QTest::newRow("saída fechada") << QStringList{"UPDATE saida SET fechado = 1"} << alterado;
    // The other counter closes everything and writes its own closing, so the refusal says the box
    // is already closed rather than that a row changed.
    QTest::newRow("fechamento no meio")
        << QStringList{"UPDATE injecao SET fechado = 1", "UPDATE saida SET fechado = 1",
                       "UPDATE sangria SET fechado = 1", "UPDATE mensal SET fechado = 1",
                       "INSERT INTO sangria (codigo, operador, valor, tipo, data, descricao, fechado) VALUES "
                       "('00002/26', '00009', '220,00', 0, '14/12/2026', 'Fechamento de Caixa', 1)"}
        << "O Caixa já está FECHADO!";
    QTest::newRow("nova saída") << QStringList{"INSERT INTO saida (codigo, data, hora, placa, operador, valor, "
                                               "fechado) VALUES ('00002/26', '14/12/2026', '10:00:00', 'XYZ9876', "
                                               "'00009', '99,00', 0)"}
                                << QString();
  }
  void alteradoantesdatrava() {
    QFETCH(QStringList, comandos);
    QFETCH(QString, recusa);
    const fluxocaixa::Fluxo listado = umdecada();
    // umdecada lists five rows: the opening, the injection, the exit, the payment and the
    // withdrawal.
    QCOMPARE(listado.linhas.size(), 5);

    int vezes = 0;
    QList<QVariantMap> deixados;  // the rows as the other counter left them
    // The hook runs inside fechacaixa. vezes shows it ran exactly once, and deixados holds the
    // tables as the other counter left them, which a refused closing must leave untouched.
    fluxocaixa::defineantesdatrava([&] {
      ++vezes;
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
      deixados = todososmovimentos();
    });
    // The guard clears the hook when the test ends, even after a failed check, so later tests
    // close without it.
    const auto semgancho = qScopeGuard([] { fluxocaixa::defineantesdatrava({}); });
    QString codigo, texto;
    try {
      codigo = fluxocaixa::fechacaixa(listado);
    } catch (const fluxocaixa::OperacaoRecusada& e) {
      texto = e.texto();
    }
    QCOMPARE(vezes, 1);
    // A failed QVERIFY inside outrobalcao returns only from the hook, so its failure is checked
    // here.
    QVERIFY(!QTest::currentTestFailed());

    if (!recusa.isEmpty()) {
      QVERIFY2(texto.contains(recusa), qPrintable(texto.isEmpty() ? QStringLiteral("closed as ") + codigo : texto));
      QCOMPARE(todososmovimentos(), deixados);
      return;
    }
    QVERIFY2(texto.isEmpty(), qPrintable(texto));
    for (const char* t : {"injecao", "mensal", "sangria"}) QCOMPARE(abertas(QLatin1String(t)), 0);
    // Only the exit stored by the other counter stays open, and the closing still totals 220,00.
    QCOMPARE(linhasde("saida", "fechado = 0").size(), 1);
    QCOMPARE(linhasde("saida", "fechado = 0")[0].value("codigo").toString(), QStringLiteral("00002/26"));
    const QList<QVariantMap> f = linhasde("sangria", QStringLiteral("codigo = '%1'").arg(codigo));
    QCOMPARE(f.size(), 1);
    QCOMPARE(f[0].value("valor").toString(), QStringLiteral("220,00"));
  }

  // Pairs each operation with the tables whose open rows it must find by the fechado index, with
  // and without statistics taken from a large folder.
  void abertasporindice_data() {
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<QStringList>("tabelas");  // whose open rows the operation reads
    QTest::addColumn<bool>("anos");            // the statistics of a folder of years
    const QStringList todas{"injecao", "saida", "sangria", "mensal"};
    QTest::newRow("fluxo") << "fluxo" << todas << false;
    // A closed box is asked every table that opens it; the exits do not.
    QTest::newRow("estado do caixa") << "estado" << QStringList{"injecao", "sangria", "mensal"} << false;
    QTest::newRow("fechamento") << "fechamento" << todas << false;
    QTest::newRow("retirada") << "retirada" << todas << false;
    // SQLite plans by the statistics that ANALYZE (PRAGMA optimize) keeps: on
    // a folder of ten years whose rows were all closed when they were taken,
    // they say that the flag tells no rows apart (100,000 rows of one value),
    // which made the planner read every payment for the list of the clients
    // of the open ones, and would read every exit, injection and withdrawal.
    QTest::newRow("fluxo, anos de dados") << "fluxo" << todas << true;
    QTest::newRow("estado do caixa, anos de dados") << "estado" << QStringList{"injecao", "sangria", "mensal"} << true;
    QTest::newRow("fechamento, anos de dados") << "fechamento" << todas << true;
    QTest::newRow("retirada, anos de dados") << "retirada" << todas << true;
  }
  void abertasporindice() {
    // The open rows are a few among years of closed ones: every statement the
    // program runs on the four tables finds them by the index of the flag,
    // and none reads a whole table.
    QFETCH(QString, operacao);
    QFETCH(QStringList, tabelas);
    QFETCH(bool, anos);
    {
      QSqlDatabase d = db();
      banco::Transacao t(d);
      // 300 closed rows per table from the year before, so the open rows are few among many.
      for (int i = 1; i <= 300; ++i) {
        const QString c = QStringLiteral("%1/25").arg(i, 5, 10, QLatin1Char('0'));
        gravacodigo("injecao", c, 1);
        gravacodigo("sangria", c, 1);
        banco::insere(db(), "saida", {{"codigo", c}, {"data", "14/12/2025"}, {"placa", "AAA1111"},
                                      {"valor", "5,00"}, {"fechado", 1}});
        banco::insere(db(), "mensal", {{"codigo", c}, {"codigocliente", "00042"}, {"datapagamento", "14/12/2025"},
                                       {"valorpago", "9,00"}, {"fechado", 1}});
      }
      t.confirma();
    }
    if (anos) {
      // The statistics of each table's flag as a folder of 100,000 rows, all
      // closed, leaves them, beside the other indexes measured as they are
      // (ANALYZE samples each index on its own): read again by the planner.
      banco::executa(db(), QStringLiteral("ANALYZE"));
      // Each flag index's stat row is set to 100000 rows averaging 100000 rows per value, that is
      // a single value. ANALYZE sqlite_schema makes SQLite read the statistics again.
      banco::executa(db(), QStringLiteral("UPDATE sqlite_stat1 SET stat = '100000 100000' WHERE idx IN "
                                          "('mensal_fechado', 'saida_fechado', 'injecao_fechado', 'sangria_fechado')"));
      banco::executa(db(), QStringLiteral("ANALYZE sqlite_schema"));
      // Four rows changed confirms that each table's flag index exists under the name the plan
      // check below expects.
      QCOMPARE(
          banco::valor(db(), QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE stat = '100000 100000'")).toInt(),
          4);
    }
    // The state check needs the box closed, so it gets no open rows; every other operation gets an
    // open box with four kinds of rows to find.
    if (operacao != QLatin1String("estado")) {
      fluxocaixa::abrecaixa("50");
      gravasaida("00001/26", "ABC1234", "12,50");
      gravamensal("00001/26", "00042", "150,00");
      fluxocaixa::retiracapital("2,50", "Lanche");
    }
    const std::function<void()> faz =
        operacao == QLatin1String("fluxo")        ? std::function<void()>([] { fluxocaixa::montafluxo(); })
        : operacao == QLatin1String("estado")     ? std::function<void()>([] { QVERIFY(fluxocaixa::caixafechado()); })
        : operacao == QLatin1String("fechamento") ? std::function<void()>([] {
                                                      fluxocaixa::fechacaixa(fluxocaixa::montafluxo());
                                                    })
                                                  : std::function<void()>([] { fluxocaixa::retiracapital("1,00", "x"); });
    // The statements rodadas gathers while faz runs are each passed to plano, and its lines are
    // checked below.
    const QStringList sqls = rodadas(faz);
    QVERIFY(!sqls.isEmpty());

    // varre matches a full read of a movement table. pelaflag matches a search by a table's
    // fechado index, with \1 tying the index name to the table searched.
    static const QRegularExpression varre(QStringLiteral("^SCAN (injecao|saida|sangria|mensal)\\b"));
    static const QRegularExpression pelaflag(
        QStringLiteral("^SEARCH (\\w+) USING (COVERING )?INDEX \\1_fechado \\(fechado=\\?\\)"));
    QStringList porindice, defeitos;
    for (const QString& sql : sqls) {
      const QStringList p = plano(sql);
      for (const QString& l : p) {
        // A plan line starting with ERRO, or a scan of one of the four movement tables, is
        // recorded with its statement; other tables may still be scanned.
        if (l.startsWith(QLatin1String("ERRO")) || varre.match(l).hasMatch())
          defeitos << sql + QStringLiteral("\n    ") + l;
        const QRegularExpressionMatch m = pelaflag.match(l);
        if (m.hasMatch()) porindice << m.captured(1);
      }
    }
    QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1Char('\n'))));
    // Each table listed for the operation must be searched by its own flag index at least once.
    for (const QString& t : tabelas)
      QVERIFY2(porindice.contains(t), qPrintable(t + QStringLiteral(" not read by its index on fechado:\n") +
                                                 sqls.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TesteFluxoCaixa)
#include "test_fluxocaixa.moc"
