// The plans SQLite makes for every statement the counter runs on its busy
// roads (entry, exit, the exit window's plate look-up, the look-ups of one
// entry, the yard list, the payables overview), on a folder of many finished
// entries and a few open ones, with and without index statistics: no
// statement reads a whole large table, and no look-up of one row walks the
// index of a yes/no flag, which holds every open (or every finished) row.
// And the exit window's look-up of a plate, which goes to the table.
#include <sqlite3.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QSqlDriver>
#include <QtTest>
#include <functional>

#include "clients/funcoescadastroveiculos.h"
#include "clients/veiculos.h"
#include "core/placa.h"
#include "payables/contasapagar.h"
#include "tests/support/instrucoes.h"
#include "tests/yard/balcao.h"
#include "yard/frmsaida.h"
#include "yard/funcoessaida.h"

using namespace balcao;

namespace {

using instrucoes::plano;
using instrucoes::rodadas;

// Tables of a few rows that any statement may read whole.
bool pequena(const QString& nome) {
  static const QStringList p{
      QStringLiteral("valores"),       QStringLiteral("estacionamento"), QStringLiteral("operadores"),
      QStringLiteral("acesso"),        QStringLiteral("pagamentos"),     QStringLiteral("versaoesquema"),
      QStringLiteral("sqlite_master"), QStringLiteral("sqlite_schema"),  QStringLiteral("sqlite_stat1")};
  return p.contains(nome);
}

// What is wrong with the plan of sql ("" when nothing): a whole large table
// read, or, for a look-up (lista false), a flag's index walked.
QString defeito(const QString& sql, bool lista) {
  static const QRegularExpression indiceflag(QStringLiteral("INDEX \\w+_(finalizado|fechado|baixado)\\b"));
  for (const QString& l : plano(sql)) {
    if (l.startsWith(QLatin1String("ERRO"))) return l;
    if (l.startsWith(QLatin1String("SCAN ")) && !l.startsWith(QLatin1String("SCAN CONSTANT ROW"))) {
      const QString tabela = l.section(QLatin1Char(' '), 1, 1);
      // entrada_abertas and entrada_patio hold the open entries alone.
      if (!pequena(tabela) && !l.contains(QLatin1String("entrada_abertas")) &&
          !l.contains(QLatin1String("entrada_patio")))
        return l;
    }
    if (!lista && indiceflag.match(l).hasMatch()) return l;
  }
  return {};
}

// What is wrong with the plan of a statement that compares plates of the
// vehicles ("" when nothing): a plate in its normal form not read from the
// normal form's index, or the vehicles read whole.
QString defeitoplaca(const QString& sql) {
  const QStringList p = plano(sql);
  const QString texto = p.join(QLatin1Char('\n'));
  if (texto.startsWith(QLatin1String("ERRO"))) return texto;
  if (p.filter(QRegularExpression(QStringLiteral("^SCAN veiculos\\b"))).size() > 0) return texto;
  if (sql.contains(placa::expressaoarmazenada(QStringLiteral("placa"))) &&
      !texto.contains(QLatin1String("INDEX veiculos_placaarmazenada")))
    return texto;
  return {};
}

}  // namespace

class TestePlanos : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Straight into the file, as years of traffic leave it: 3,000 finished
  // entries with their exits, five still in the yard, vehicles, clients,
  // paid bills and a few open ones.
  void preenche(sqlite3* h) {
    auto exec = [h](const QString& sql) {
      char* erro = nullptr;
      QVERIFY2(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro) == SQLITE_OK, erro);
    };
    exec(QStringLiteral("BEGIN"));
    for (int i = 1; i <= 3005; ++i) {
      const bool aberta = i > 3000;
      const QString codigo = QStringLiteral("%1/26").arg(i, 5, 10, QLatin1Char('0'));
      const QString placa = QStringLiteral("PLN%1").arg(i, 4, 10, QLatin1Char('0'));
      exec(QStringLiteral("INSERT INTO entrada (codigo, data, hora, placa, operador, tipo, finalizado, sinal, "
                          "codigocliente, codigodebarras) VALUES ('%1', '14/12/2026', '08:15:00', '%2', '00007', "
                          "'0', %3, '0,00', '%4', '%5')")
               .arg(codigo, placa, aberta ? QStringLiteral("0") : QStringLiteral("1"),
                    QStringLiteral("%1").arg(i % 50, 4, 10, QLatin1Char('0')), QString::number(700000 + i)));
      if (!aberta)
        exec(QStringLiteral("INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES "
                            "('%1', '14/12/2026', '09:00:00', '%2', '5,00', '00007', %3)")
                 .arg(codigo, placa, i > 2990 ? QStringLiteral("0") : QStringLiteral("1")));
    }
    for (int i = 1; i <= 200; ++i)
      exec(QStringLiteral("INSERT INTO veiculos (codigo, placa, fabricante, marca, ano) VALUES "
                          "('%1', 'PLN%2', 'Fiat', 'Uno', '2010')")
               .arg(i, 5, 10, QLatin1Char('0'))
               .arg(i * 15, 4, 10, QLatin1Char('0')));
    for (int i = 1; i <= 50; ++i)
      exec(QStringLiteral("INSERT INTO clientes (codigo, razaosocial) VALUES ('%1', 'Cliente %1')")
               .arg(i, 4, 10, QLatin1Char('0')));
    for (int i = 1; i <= 20; ++i)
      exec(QStringLiteral("INSERT INTO fornecedores (codigo, razaosocial) VALUES ('%1', 'Fornecedor %1')")
               .arg(i, 5, 10, QLatin1Char('0')));
    for (int i = 1; i <= 310; ++i)
      exec(QStringLiteral("INSERT INTO apagar (codigo, descricao, valor, vencimento, baixado, codigofornecedor) "
                          "VALUES ('%1', 'Conta', '10,00', '20/12/2026', %2, '%3')")
               .arg(i, 5, 10, QLatin1Char('0'))
               .arg(i > 300 ? 0 : 1)
               .arg(i % 20 + 1, 5, 10, QLatin1Char('0')));
    exec(QStringLiteral("COMMIT"));
  }

  // The file filled as above, with the planner's statistics or without, and
  // no connection of the program left open on it. A connection of the test's
  // own writes it, so that the program's next opening finds it as given here.
  bool preparaarquivo(bool estatisticas) {
    funcoesconexao::fechaconexoes();
    sqlite3* h = nullptr;
    if (sqlite3_open(QFile::encodeName(amb->caminho(QStringLiteral("cadastros.mdb"))).constData(), &h) != SQLITE_OK) {
      sqlite3_close(h);
      return false;
    }
    preenche(h);
    sqlite3_exec(h, "CREATE TABLE IF NOT EXISTS sqlite_stat1(tbl,idx,stat)", nullptr, nullptr, nullptr);
    sqlite3_exec(h, estatisticas ? "ANALYZE" : "DELETE FROM sqlite_stat1", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    funcoesconexao::fechaconexoes();
    return !QTest::currentTestFailed();
  }

 private slots:
  void init() { amb = prepara(); }
  void cleanup() { encerra(amb); }

  void semvarreduras_data() {
    QTest::addColumn<bool>("estatisticas");
    QTest::newRow("sem estatísticas") << false;
    QTest::newRow("com estatísticas") << true;
  }
  void semvarreduras() {
    QFETCH(bool, estatisticas);
    tarifaporhora();
    QVERIFY(preparaarquivo(estatisticas));

    struct Operacao {
      const char* nome;
      bool lista;
      std::function<void()> faz;
    };
    const QList<Operacao> operacoes{
        {"entrada", false, [] { entra(QStringLiteral("NOV1A23")); }},
        {"saída", false,
         [] {
           funcoessaida::registrasaida(QStringLiteral("03001/26"), QStringLiteral("PLN3001"), Dinheiro::deReais(5),
                                       QStringLiteral("Dinheiro"));
         }},
        {"janela de saída", false,
         [] {
           frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
           auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
           QVERIFY(w);
           digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("pln3002"));
           QVERIFY(w->saida->Frameencontrado->isVisibleTo(w));
         }},
        {"consultas", false,
         [] {
           QCOMPARE(funcoesentrada::retornahoraentrada(QStringLiteral("03003/26")), QStringLiteral("08:15:00"));
           QCOMPARE(funcoesentrada::retornaplacacodigodebarras(QStringLiteral("703004")), QStringLiteral("PLN3004"));
           QCOMPARE(funcoesentrada::leentradacodigodebarras(QStringLiteral("703004"))->codigo,
                    QStringLiteral("03004/26"));
           QCOMPARE(funcoesentrada::retornacodigoentradaaberta(QStringLiteral("PLN3004")), QStringLiteral("03004/26"));
           QVERIFY(funcoesentrada::verificaplacanopatio(QStringLiteral("PLN3005")));
           QVERIFY(funcoesentrada::entradaaberta(QStringLiteral("03005/26")));
           QVERIFY(!funcoesentrada::entradaaberta(QStringLiteral("00005/26")));
           funcoesentrada::retornatipoentrada(QStringLiteral("03005/26"));
         }},
        {"lista do pátio", true, [] { funcoesentrada::carregalistatemporeal(); }},
        {"lista do pátio, aluguel", true,
         [] {
           funcoesregistro::gravaopcao(QStringLiteral("11"), true);
           funcoesentrada::carregalistatemporeal();
           funcoesregistro::gravaopcao(QStringLiteral("11"), false);
         }},
        {"entradas abertas", true, [] { QVERIFY(!funcoesentrada::entradasabertas().isEmpty()); }},
        {"contas a pagar", true,
         [] {
           QCOMPARE(
               funcoescadastrocontasapagar::carregalistaapagar(QDate(2027, 1, 1), QDate(2026, 12, 14)).linhas.size(),
               10);
         }},
    };
    QStringList defeitos;
    for (const Operacao& o : operacoes) {
      const QStringList sqls = rodadas(o.faz);
      QVERIFY2(!sqls.isEmpty(), o.nome);
      for (const QString& sql : sqls) {
        const QString d = defeito(sql, o.lista);
        if (!d.isEmpty()) defeitos << QStringLiteral("%1: %2\n    %3").arg(QLatin1String(o.nome), sql, d);
      }
    }
    QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1Char('\n'))));
  }

  // The yard list reads what it shows of the open entries from their own
  // index, not from rows scattered through years of finished ones, in both
  // modes; and the exit touches no index of the flag, which is gone.
  void listadoindicedasabertas_data() { semvarreduras_data(); }
  void listadoindicedasabertas() {
    QFETCH(bool, estatisticas);
    QVERIFY(preparaarquivo(estatisticas));
    QVERIFY(
        !banco::valor(db(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'entrada_finalizado'")).isValid());
    QStringList sqls;
    for (bool aluguel : {false, true}) {
      funcoesregistro::gravaopcao(QStringLiteral("11"), aluguel);
      sqls << rodadas([] { funcoesentrada::carregalistatemporeal(); });
    }
    sqls << rodadas([] { funcoesentrada::entradasabertas(); });
    int lidas = 0;
    for (const QString& sql : sqls) {
      if (!sql.contains(QLatin1String("FROM entrada"))) continue;
      ++lidas;
      const QStringList p = plano(sql);
      QVERIFY2(p.filter(QStringLiteral("COVERING INDEX entrada_patio")).size() == 1,
               qPrintable(sql + QLatin1Char('\n') + p.join(QLatin1Char('\n'))));
    }
    QCOMPARE(lidas, 3);
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 5);
  }

  // A folder of the version before: the index of the open entries' list is
  // made, the flag's index goes, and the statistics know the new index.
  void atualizaindicesdaentrada() {
    funcoesconexao::fechaconexoes();
    {
      sqlite3* h = nullptr;
      QCOMPARE(sqlite3_open(QFile::encodeName(amb->caminho(QStringLiteral("cadastros.mdb"))).constData(), &h),
               SQLITE_OK);
      preenche(h);
      for (const char* sql : {"DROP INDEX entrada_patio", "CREATE INDEX entrada_finalizado ON entrada(finalizado)",
                              "DROP TABLE IF EXISTS sqlite_stat1", "UPDATE versaoesquema SET versao = 3"})
        QVERIFY2(sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
      sqlite3_close(h);
    }
    funcoesconexao::fechaconexoes();
    const auto existe = [](const char* sql) { return banco::valor(db(), QLatin1String(sql)).isValid(); };
    QCOMPARE(banco::valor(db(), QStringLiteral("SELECT versao FROM versaoesquema")).toInt(),
             funcoesconexao::versaoEsquema());
    QVERIFY(existe("SELECT 1 FROM sqlite_master WHERE name = 'entrada_patio'"));
    QVERIFY(!existe("SELECT 1 FROM sqlite_master WHERE name = 'entrada_finalizado'"));
    QVERIFY(existe("SELECT 1 FROM sqlite_stat1 WHERE idx = 'entrada_patio'"));
    QCOMPARE(funcoesentrada::entradasabertas().size(), 5);
  }

  // Every comparison of a vehicle's plate in any spelling (the duplicate
  // checks of the vehicle window's save and change and of the counter's
  // quick registration, the look-ups by plate) is read from the index of the
  // plate's normal form, and the next vehicle code from the index of the
  // code's number, on a folder made now, with statistics or without, and on
  // one upgraded from the version before those indexes, whose older rows
  // stay as stored.
  void placasnoindice_data() {
    QTest::addColumn<bool>("estatisticas");
    QTest::addColumn<bool>("atualizada");
    QTest::newRow("sem estatísticas") << false << false;
    QTest::newRow("com estatísticas") << true << false;
    QTest::newRow("atualizada da versão 4") << true << true;
  }
  void placasnoindice() {
    QFETCH(bool, estatisticas);
    QFETCH(bool, atualizada);
    QVERIFY(preparaarquivo(estatisticas));
    {
      sqlite3* h = nullptr;
      QCOMPARE(sqlite3_open(QFile::encodeName(amb->caminho(QStringLiteral("cadastros.mdb"))).constData(), &h),
               SQLITE_OK);
      QStringList sqls{QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('00901', 'XYZ-9876')"),
                       QStringLiteral("INSERT INTO veiculos (codigo, placa) VALUES ('00902', 'abc1234')")};
      if (atualizada)
        sqls << QStringLiteral("DROP INDEX veiculos_placaarmazenada")
             << QStringLiteral("DROP INDEX mensalidades_serialarmazenado")
             << QStringLiteral("DROP INDEX veiculos_codigonumero")
             << QStringLiteral("UPDATE versaoesquema SET versao = 4");
      for (const QString& sql : sqls)
        QVERIFY2(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                 qPrintable(sql + QLatin1Char(' ') + QString::fromUtf8(sqlite3_errmsg(h))));
      sqlite3_close(h);
    }
    funcoesconexao::fechaconexoes();
    QCOMPARE(banco::valor(db(), QStringLiteral("SELECT versao FROM versaoesquema")).toInt(),
             funcoesconexao::versaoEsquema());
    // The upgrade rewrote no row.
    QCOMPARE(banco::valor(db(), QStringLiteral("SELECT placa FROM veiculos WHERE codigo = '00901'")).toString(),
             QStringLiteral("XYZ-9876"));

    namespace fv = funcoescadastroveiculos;
    const auto formulario = [](const QString& letras, const QString& resto) {
      fv::FormVeiculo f;
      f.txtplaca = {letras, resto};
      f.txtdatacadastro = QStringLiteral("14/12/2026");
      return f;
    };
    const auto rapido = [](const QString& letras, const QString& resto) {
      fv::CadastroRapido d;
      d.txtplaca = {letras, resto};
      d.tipo = 0;
      return fv::cadastrarapidoveiculo(d);
    };
    const auto sim = [](const QString&) { return true; };
    struct Operacao {
      const char* nome;
      std::function<void()> faz;
    };
    const QList<Operacao> operacoes{
        {"cadastro de veículo",
         [&] {
           QCOMPARE(fv::insereregistroveiculos(QStringLiteral("00950"),
                                               formulario(QStringLiteral("NOV"), QStringLiteral("1A23")))
                        .desfecho,
                    cadastro::Desfecho::Inserido);
         }},
        {"cadastro de veículo com placa de outro",
         [&] {
           const fv::ResultadoVeiculo r = fv::insereregistroveiculos(
               QStringLiteral("00951"), formulario(QStringLiteral("xyz"), QStringLiteral("9876")));
           QCOMPARE(r.desfecho, cadastro::Desfecho::Recusado);
           QVERIFY2(r.mensagem.contains(QLatin1String("00901")), qPrintable(r.mensagem));
         }},
        {"alteração para a placa de outro",
         [&] {
           fv::FormVeiculo f = formulario(QStringLiteral("ABC"), QStringLiteral("1234"));
           f.txtcodigo = QStringLiteral("00001");
           const fv::ResultadoVeiculo r = fv::alteraregistroveiculos(f, sim);
           QCOMPARE(r.desfecho, cadastro::Desfecho::Recusado);
           QVERIFY2(r.mensagem.contains(QLatin1String("00902")), qPrintable(r.mensagem));
           fv::Veiculo v = *fv::leveiculo(QStringLiteral("00002"));
           v.placa = QStringLiteral("XYZ9876");
           QCOMPARE(fv::reescreveveiculo(v), fv::Gravacao::PlacaExistente);
         }},
        {"cadastro rápido",
         [&] {
           QCOMPARE(rapido(QStringLiteral("RAP"), QStringLiteral("2B34")).desfecho, cadastro::Desfecho::Inserido);
         }},
        {"cadastro rápido com placa de outro",
         [&] {
           QCOMPARE(rapido(QStringLiteral("Abc"), QStringLiteral("1234")).desfecho, cadastro::Desfecho::Recusado);
         }},
        {"consultas pela placa",
         [] {
           QCOMPARE(fv::retornacodigoveiculo(QStringLiteral("XYZ9876")), QStringLiteral("00901"));
           QCOMPARE(fv::outroveiculocomplaca(QStringLiteral("ABC-1234"), QStringLiteral("00001")),
                    QStringLiteral("00902"));
           QVERIFY(!fv::leveiculoplaca(QStringLiteral("ZZZ9999")));
         }},
        {"alteração mantendo a placa",
         [&] {
           fv::Veiculo v = *fv::leveiculo(QStringLiteral("00901"));
           v.placa = QStringLiteral("XYZ9876");
           QCOMPARE(fv::reescreveveiculo(v), fv::Gravacao::Gravado);
         }},
    };
    QStringList defeitos;
    int comparacoes = 0, proximos = 0;
    for (const Operacao& o : operacoes) {
      const QStringList sqls = rodadas(o.faz);
      QVERIFY2(!QTest::currentTestFailed(), o.nome);
      for (const QString& sql : sqls) {
        if (sql.contains(QLatin1String("CAST(codigo AS INTEGER)")) && sql.contains(QLatin1String("FROM veiculos"))) {
          ++proximos;
          const QString p = plano(sql).join(QLatin1Char('\n'));
          if (!p.contains(QLatin1String("INDEX veiculos_codigonumero")))
            defeitos << QStringLiteral("%1: %2\n    %3").arg(QLatin1String(o.nome), sql, p);
        }
        if (!sql.contains(QLatin1String("veiculos")) || !sql.contains(QLatin1String("placa"))) continue;
        if (sql.startsWith(QLatin1String("INSERT")) || sql.startsWith(QLatin1String("UPDATE")) ||
            sql.startsWith(QLatin1String("DELETE")))
          continue;
        comparacoes += sql.contains(placa::expressaoarmazenada(QStringLiteral("placa")));
        const QString d = defeitoplaca(sql);
        if (!d.isEmpty()) defeitos << QStringLiteral("%1: %2\n    %3").arg(QLatin1String(o.nome), sql, d);
      }
    }
    QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1Char('\n'))));
    QVERIFY(comparacoes >= 6);
    QVERIFY(proximos >= 1);
  }

  // The exit window takes the plate's open entry from the table, not from the
  // yard list: when another counter has let the car out and it came back in,
  // the list still shows the old entry until it is rebuilt.
  void saidaachaentradaabertapelatabela() {
    tarifaporhora();
    const QString antiga = entra(QStringLiteral("ABC1234"));
    banco::executa(db(), QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE codigo = :c"),
                   {{QStringLiteral(":c"), antiga}});
    const QString nova = funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"),
                                                                 QStringLiteral("09:30:00"), QStringLiteral("ABC1234"),
                                                                 QStringLiteral("0"), QString(), QString(), QString());
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
    auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QVERIFY(w);
    digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("abc1234"));
    QTRY_VERIFY_WITH_TIMEOUT(w->saida->Frameencontrado->isVisibleTo(w), 10000);
    QCOMPARE(w->saida->lblcodigorecibo->text(), nova);
    QCOMPARE(w->saida->lblhoraentrada0->text(), QStringLiteral("09:30:00"));
  }
};

QTEST_MAIN(TestePlanos)
#include "test_planos.moc"
