// Table openers and their start-up guards, bound queries, the rewrite of a
// row, transactions and record codes.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <tuple>

#include <sqlite3.h>

#include "core/banco.h"
#include "core/cadastro.h"
#include "core/gerais.h"
#include "core/pastadados.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"
#include "tests/support/instrucoes.h"

// Tests the program's data layer with QtTest against a fresh AmbienteTeste, which init() builds
// before each slot and cleanup() drops after it. The slots cover: how each table opener in
// kAberturas reacts to a missing, empty, foreign, busy or incomplete data file; bound queries and
// their kept prepared statements; the rewrite and delete of one row; nested transactions; and the
// plain and yearly record codes. The environment's plataforma records every question, message,
// wait and shutdown the code would show, and the assertions read those lists instead of a screen.
// The anonymous-namespace helpers open raw SQLite handles to act as another program on the same
// file, trace the SQL a call runs, and read the planner's choices through EXPLAIN QUERY PLAN and
// sqlite_stat1.
Q_DECLARE_METATYPE(Icone)
Q_DECLARE_METATYPE(Resposta)
Q_DECLARE_METATYPE(ErroBanco::Tipo)
Q_DECLARE_METATYPE(ErroBanco::Guarda)

namespace {

using Abridor = QSqlDatabase (*)();

// Pairs a table name with the function that opens its connection, so a test can loop over every
// opener or pick one by the name a data row carries.
struct Abertura {
  const char* nome;
  Abridor abre;
};
// Sixteen openers, in the order todasAsTabelasAbrem and esperaSoQuandoFaltaIndice walk them; each
// name is also the key abridor matches and, for the tables tested by name, the table the opener
// checks.
const Abertura kAberturas[] = {
    {"operadores", funcoesconexao::abreconexaooperadores},
    {"saida", funcoesconexao::abreconexaosaida},
    {"clientes", funcoesconexao::abreconexaoclientes},
    {"acesso", funcoesconexao::abreconexaoacesso},
    {"pagamentos", funcoesconexao::abreconexaopagamentos},
    {"fornecedores", funcoesconexao::abreconexaofornecedores},
    {"apagar", funcoesconexao::abreconexaoapagar},
    {"fingerprints", funcoesconexao::abreconexaofingerprints},
    {"entrada", funcoesconexao::abreconexaoentrada},
    {"mensal", funcoesconexao::abreconexaomensal},
    {"mensalidades", funcoesconexao::abreconexaomensalidades},
    {"sangria", funcoesconexao::abreconexaosangria},
    {"injecao", funcoesconexao::abreconexaoinjecao},
    {"estacionamento", funcoesconexao::abreconexaoestacionamento},
    {"valores", funcoesconexao::abreconexaovalores},
    {"veiculos", funcoesconexao::abreconexaoveiculos},
};

// Linear search by exact name. It returns nullptr for a name not listed, and callers call the
// result at once, so every name a test passes must appear in kAberturas.
Abridor abridor(const QString& tabela) {
  for (const Abertura& a : kAberturas)
    if (tabela == QLatin1String(a.nome)) return a.abre;
  return nullptr;
}

// The table name is spliced into the SQL text with arg, not bound, because SQLite binds values
// only, never identifiers; only the test's own table names reach it.
int conta(const QSqlDatabase& db, const QString& tabela) {
  return banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

// A code with no row gives an invalid QVariant, whose toString is a null QString, which is why the
// tests compare an absent client with QString().
QString nomeCliente(const QSqlDatabase& db, const QString& codigo) {
  return banco::valor(db, QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}})
      .toString();
}

// Sets only codigo and razaosocial; every other column of the row takes its schema default.
void insereCliente(const QSqlDatabase& db, const QString& codigo, const QString& nome) {
  banco::insere(db, QStringLiteral("clientes"), {{QStringLiteral("codigo"), codigo}, {QStringLiteral("razaosocial"), nome}});
}

// Another program holding the write lock of a database file for a while.
class TravaDeOutroPrograma {
 public:
  // The worker thread opens its own handle, takes the write lock with BEGIN IMMEDIATE, then
  // fulfils pronto. The constructor blocks on travou, so when it returns the lock is already held
  // and the test's next call meets it.
  TravaDeOutroPrograma(const QString& arquivo, int ms) {
    std::promise<void> pronto;
    std::future<void> travou = pronto.get_future();
    const QByteArray nome = arquivo.toUtf8();
    // nome and ms are copied into the thread; pronto is taken by reference and touched only by
    // set_value, before the constructor's wait returns.
    fio_ = std::thread([nome, ms, &pronto]() {
      sqlite3* h = nullptr;
      sqlite3_open(nome.constData(), &h);
      // IMMEDIATE takes the write lock at BEGIN itself, not at the first write, so the file is
      // held from this point on.
      sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
      pronto.set_value();
      // The lock is held for ms milliseconds, then released by COMMIT and the handle closed.
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(h);
    });
    travou.wait();
  }
  // Joining makes the end of a TravaDeOutroPrograma's scope wait until the lock is gone, which
  // trocaDeJournalEspera relies on when it reads its timer after the braces.
  ~TravaDeOutroPrograma() { fio_.join(); }

 private:
  std::thread fio_;
};

// Puts the file in the rollback journal, as a folder made before WAL was.
void emJournalDeRetrocesso(const QString& arquivo) {
  // Leaving WAL needs the file free of other connections, so the program's own connections are
  // closed before the switch.
  funcoesconexao::fechaconexoes();
  sqlite3* h = nullptr;
  sqlite3_open(arquivo.toUtf8().constData(), &h);
  sqlite3_exec(h, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_close(h);
}

// Runs comandos on a connection of its own to arquivo, as another program
// on the same folder does, and closes it.
void outroPrograma(const QString& arquivo, const QStringList& comandos) {
  sqlite3* h = nullptr;
  QCOMPARE(sqlite3_open(arquivo.toUtf8().constData(), &h), SQLITE_OK);
  // A 5-second wait lets these commands queue behind locks the program still holds instead of
  // failing at once with SQLITE_BUSY.
  sqlite3_busy_timeout(h, 5000);
  // Each command must return SQLITE_OK; the failure message is the command's own text.
  for (const QString& c : comandos)
    QVERIFY2(sqlite3_exec(h, c.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK, qPrintable(c));
  sqlite3_close(h);
}

// Callback for SQLITE_TRACE_STMT: p is the statement about to run and lista the QStringList given
// at registration. sqlite3_sql returns the text as prepared, with parameters such as :chave left
// unexpanded, so the same text can be planned again later. Returning 0 is what the trace interface
// expects.
int rastreiaInstrucao(unsigned, void* lista, void* p, void*) {
  if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p)))
    static_cast<QStringList*>(lista)->append(QString::fromUtf8(sql));
  return 0;
}

// The plan SQLite makes for the program's look-up of a record by its key
// (cadastro::lelinha), on the connection db, one step a line.
QString planoDaBusca(const QSqlDatabase& db, const QString& tabela, const QString& coluna) {
  // The QSQLITE driver hands back its sqlite3* wrapped in a QVariant; constData points at that
  // pointer, hence the double indirection.
  sqlite3* h = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
  QStringList instrucoes;
  // Tracing is switched on only around the single lelinha call, so the list holds just the
  // statements that look-up ran.
  sqlite3_trace_v2(h, SQLITE_TRACE_STMT, rastreiaInstrucao, &instrucoes);
  cadastro::lelinha(db, tabela, coluna, QStringLiteral("00077"));
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  // A look-up that ran no statement or more than one yields this listing. It never holds "USING
  // INDEX", so the caller's check fails and prints what ran.
  if (instrucoes.size() != 1) return QStringLiteral("instruções: ") + instrucoes.join(QLatin1Char('|'));
  // The traced text is planned with :chave bound to the same key, so it must use a parameter of
  // that name; column 3 of each plan row is the step's detail text.
  QSqlQuery plano = banco::executa(db, QStringLiteral("EXPLAIN QUERY PLAN ") + instrucoes.first(),
                                   {{QStringLiteral(":chave"), QStringLiteral("00077")}});
  QStringList passos;
  while (plano.next()) passos << plano.value(3).toString();
  return passos.join(QLatin1Char('\n'));
}

// simplified collapses line breaks and runs of spaces, so the stored CREATE text compares equal to
// a single-spaced string; an index of that name that does not exist gives an empty string.
QString sqlDoIndice(const QSqlDatabase& db, const QString& indice) {
  return banco::valor(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = :n"),
                      {{QStringLiteral(":n"), indice}})
      .toString()
      .simplified();
}

// What the planner knows of an index (its row of sqlite_stat1), "" when
// it was never measured.
QString estatisticaDoIndice(const QSqlDatabase& db, const QString& indice) {
  // The first number of the stat text is the row count ANALYZE saw, which indiceDoEsquemaRefeito
  // compares with COUNT(*).
  return banco::valor(db, QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE idx = :n"),
                      {{QStringLiteral(":n"), indice}})
      .toString();
}

// The indexes of the schema whose rows may not share a key, with the
// column a record is looked up by.
void indicesUnicos() {
  QTest::addColumn<QString>("tabela");
  QTest::addColumn<QString>("indice");
  QTest::addColumn<QString>("coluna");
  // colunas is the text inside the parentheses of the index, compared with the CREATE statement as
  // sqlite_master stores it.
  QTest::addColumn<QString>("colunas");     // as the schema declares them
  QTest::addColumn<QVariantMap>("campos");  // what else a row needs
  // unico picks between "CREATE UNIQUE INDEX" and "CREATE INDEX" in the expected statement.
  QTest::addColumn<bool>("unico");
  // Seven tables whose index is named <table>_codigo and covers codigo alone; a row needs nothing
  // beyond its code.
  for (const char* t : {"operadores", "clientes", "veiculos", "mensalidades", "apagar", "fornecedores", "pagamentos"})
    QTest::newRow(t) << QString::fromLatin1(t) << QStringLiteral("%1_codigo").arg(QLatin1String(t))
                     << QStringLiteral("codigo") << QStringLiteral("codigo") << QVariantMap() << true;
  // The fingerprint index spans two columns, but every row inserted here has FingerIndex 1, so two
  // rows with the same UserID also repeat the pair the UNIQUE index forbids, which chaveRepetida
  // depends on.
  QTest::newRow("fingerprints") << QStringLiteral("fingerprints") << QStringLiteral("fingerprints_usuario_dedo")
                                << QStringLiteral("UserID") << QStringLiteral("UserID, FingerIndex")
                                << QVariantMap{{QStringLiteral("FingerIndex"), 1},
                                               {QStringLiteral("Template1"), QByteArray("modelo")}}
                                << true;
}

// True when the text carries none of the marks of a SQLite URI: the "file:" scheme, a "mode="
// parameter or a space escaped as %20. The error tests use it to require a plain path.
bool semEndereco(const QString& texto) {
  return !texto.contains(QLatin1String("file:")) && !texto.contains(QLatin1String("mode=")) &&
         !texto.contains(QLatin1String("%20"));
}

}  // namespace

class TesteBanco : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Full path of the environment's cadastros file; the tests delete, truncate or overwrite it to
  // reach the failure paths.
  QString cadastros() const { return amb->caminho(QStringLiteral("cadastros.mdb")); }

 private slots:
  // Each test slot gets its own environment, so data written or files removed in one never reach
  // the next.
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() { amb.reset(); }

  // On a new folder every opener returns an open connection and its table holds no rows, except
  // valores and pagamentos, which start with one row each.
  void todasAsTabelasAbrem() {
    for (const Abertura& a : kAberturas) {
      const QSqlDatabase db = a.abre();
      QVERIFY2(db.isOpen(), a.nome);
      // A new data folder starts with its tariff and its cash payment method.
      const bool inicial = qstrcmp(a.nome, "valores") == 0 || qstrcmp(a.nome, "pagamentos") == 0;
      QCOMPARE(conta(db, QLatin1String(a.nome)), inicial ? 1 : 0);
    }
    // Fingerprints live in supremabd.mdb and the other tables in cadastros.mdb, which decides
    // which file the other tests damage.
    QVERIFY(funcoesconexao::abreconexaofingerprints().databaseName().contains(QLatin1String("supremabd.mdb")));
    QVERIFY(funcoesconexao::abreconexaoclientes().databaseName().contains(QLatin1String("cadastros.mdb")));
    // Openers called again answer again: nothing is held between them.
    QVERIFY(funcoesconexao::abreconexaopagamentos().isOpen());
    QVERIFY(funcoesconexao::abreconexaopagamentos().isOpen());
    // A clean start shows nothing and ends nothing.
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(!amb->plataforma.encerrado());
  }

  void conexaoEsperaEmVezDeFalhar() {
    const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
    // WAL, synchronous 2 (FULL) and a 5000 ms busy timeout: a locked file is waited on for up to 5
    // seconds before a call fails, which ocupadaAlemDaEspera goes beyond with a 6.5-second lock.
    QCOMPARE(banco::valor(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(banco::valor(db, QStringLiteral("PRAGMA synchronous")).toInt(), 2);
    QCOMPARE(banco::valor(db, QStringLiteral("PRAGMA busy_timeout")).toInt(), 5000);
  }

  // Four rows: the file removed or truncated to zero bytes, each answered Nao or Sim, with the
  // message and icon that must follow.
  void cadastrosAusente_data() {
    QTest::addColumn<bool>("vazio");
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<Icone>("icone");
    const QString fim = QStringLiteral("O Sistema será finalizado!");
    const QString restaurado = QStringLiteral("Configurações restauradas com sucesso! Reinicialize o sistema !");
    QTest::newRow("ausente, Nao") << false << Resposta::Nao << fim << Icone::Exclamacao;
    QTest::newRow("ausente, Sim") << false << Resposta::Sim << restaurado << Icone::Informacao;
    QTest::newRow("vazio, Nao") << true << Resposta::Nao << fim << Icone::Exclamacao;
    QTest::newRow("vazio, Sim") << true << Resposta::Sim << restaurado << Icone::Informacao;
  }
  void cadastrosAusente() {
    QFETCH(bool, vazio);
    QFETCH(Resposta, resposta);
    QFETCH(QString, mensagem);
    QFETCH(Icone, icone);
    // grava with an empty array leaves a zero-byte file, which the opener must treat like a
    // missing one.
    if (vazio) grava(cadastros(), QByteArray());
    else QVERIFY(QFile::remove(cadastros()));
    // The expected question names the default folder, read here before the opener runs.
    const QString pasta = funcoesgerais::retornacaminhopadrao();
    // The queued answer is consumed by the single question the opener asks.
    amb->plataforma.respostas << resposta;

    // Under protegido the operators' opener must come back false, as in every test here where the
    // program ends.
    QVERIFY(!protegido([] { funcoesconexao::abreconexaooperadores(); }));

    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    const auto p = amb->plataforma.perguntasFeitas.first();
    QCOMPARE(p.texto, QStringLiteral("O Banco de dados de cadastros não foi localizado: ") + pasta +
                          QStringLiteral("cadastros.mdb , deseja restaurar as configurações padrão do sistema?"));
    QCOMPARE(p.botoes, Botoes::SimNao);
    QCOMPARE(p.icone, Icone::Pergunta);
    // The default button is Nao, so a user who just presses Enter does not restore the settings.
    QCOMPARE(p.padrao, Resposta::Nao);
    QCOMPARE(p.titulo, QStringLiteral("Parvela"));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().texto, mensagem);
    QCOMPARE(amb->plataforma.mensagens.first().icone, icone);
    // Both answers end the program exactly once; only the message and icon differ.
    QCOMPARE(amb->plataforma.encerramentos, 1);
    const bool restaurou = resposta == Resposta::Sim;
    // Restoring writes the default settings, seen here as portacom set to COM6 and option 03 on;
    // with Nao both stay unset.
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("portacom")),
             restaurou ? QStringLiteral("COM6") : QString());
    QCOMPARE(funcoesregistro::leopcao(QStringLiteral("03")), restaurou);
    // The database file is never made up or touched here.
    QCOMPARE(QFile::exists(cadastros()), vazio);
    // A truncated file stays truncated: the restore path writes settings, never data.
    if (vazio) QCOMPARE(QFileInfo(cadastros()).size(), 0);
  }

  void saidaSemCadastros_data() {
    QTest::addColumn<bool>("vazio");
    QTest::newRow("ausente") << false;
    QTest::newRow("vazio") << true;
  }
  // The exit opener, unlike the operators' one, asks nothing: it shows one message naming the
  // folder and ends.
  void saidaSemCadastros() {
    QFETCH(bool, vazio);
    if (vazio) grava(cadastros(), QByteArray());
    else QVERIFY(QFile::remove(cadastros()));
    QVERIFY(!protegido([] { funcoesconexao::abreconexaosaida(); }));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().texto,
             QStringLiteral("Não foi possível localizar a base de dados no Caminho Padrão do Sistema!\nCaminho: ") +
                 amb->pasta() + QStringLiteral("\nO sistema será Finalizado!"));
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
    QCOMPARE(amb->plataforma.encerramentos, 1);
  }

  // The other openers neither ask nor end the program; they throw ErroBanco and leave the reaction
  // to their caller.
  void semCadastrosOsOutrosRecebemOErro() {
    QVERIFY(QFile::remove(cadastros()));
    for (const char* tabela : {"clientes", "entrada", "veiculos", "mensal"}) {
      QVERIFY_THROWS_EXCEPTION(ErroBanco, abridor(QLatin1String(tabela))());
    }
    try {
      funcoesconexao::abreconexaoclientes();
    } catch (const ErroBanco& e) {
      // The text names both the file and the folder, so a user can tell which database is missing.
      QVERIFY2(e.texto().contains(QLatin1String("cadastros.mdb")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(amb->pasta()), qPrintable(e.texto()));
    }
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(!amb->plataforma.encerrado());
    // No opener makes up a new empty cadastros file in place of the missing one.
    QVERIFY(!QFile::exists(cadastros()));
  }

  // Each row puts a file that is not a usable SQLite database where a data file should be, for
  // several openers and both data files.
  void arquivoQueNaoEBanco_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QByteArray>("bytes");
    // The first page of an old Jet database.
    QByteArray jet("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    for (int i = 0; i < 4096; ++i) jet.append(char((i * 37 + 11) & 0xff));
    // Starts with the 16-byte header string of a real SQLite file but continues with filler, so it
    // passes the first check and fails later reading.
    QByteArray sqliteFalso("SQLite format 3\0", 16);
    for (int i = 0; i < 4096; ++i) sqliteFalso.append(char((i * 53 + 7) & 0xff));
    QTest::newRow("jet, operadores") << QStringLiteral("cadastros.mdb") << QStringLiteral("operadores") << jet;
    QTest::newRow("jet, saida") << QStringLiteral("cadastros.mdb") << QStringLiteral("saida") << jet;
    QTest::newRow("jet, clientes") << QStringLiteral("cadastros.mdb") << QStringLiteral("clientes") << jet;
    QTest::newRow("jet, acesso") << QStringLiteral("cadastros.mdb") << QStringLiteral("acesso") << jet;
    // The fingerprint opener is given its own file, supremabd.mdb.
    QTest::newRow("jet, fingerprints") << QStringLiteral("supremabd.mdb") << QStringLiteral("fingerprints") << jet;
    QTest::newRow("texto, operadores") << QStringLiteral("cadastros.mdb") << QStringLiteral("operadores")
                                       << QByteArray("nome;codigo\r\nAna;00001\r\n");
    QTest::newRow("cabecalho sqlite falso") << QStringLiteral("cadastros.mdb") << QStringLiteral("operadores")
                                            << sqliteFalso;
  }
  void arquivoQueNaoEBanco() {
    QFETCH(QString, arquivo);
    QFETCH(QString, tabela);
    QFETCH(QByteArray, bytes);
    const QString caminho = amb->caminho(arquivo);
    // The environment's real file is removed first, so grava writes the foreign bytes onto a new
    // file.
    QVERIFY(QFile::remove(caminho));
    grava(caminho, bytes);

    QVERIFY(!protegido([&] { abridor(tabela)(); }));

    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    const auto m = amb->plataforma.mensagens.first();
    // The one message names the file and its folder with the critical icon, and the program ends
    // once without asking anything.
    QVERIFY2(m.texto.contains(arquivo), qPrintable(m.texto));
    QVERIFY2(m.texto.contains(amb->pasta()), qPrintable(m.texto));
    QCOMPARE(m.icone, Icone::Critico);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QCOMPARE(amb->plataforma.encerramentos, 1);
    // The foreign file is left byte for byte as it was, and no -wal, -shm or -journal file appears
    // beside it.
    QCOMPARE(conteudo(caminho), bytes);
    for (const char* resto : {"-wal", "-shm", "-journal"})
      QVERIFY2(!QFile::exists(caminho + QLatin1String(resto)), resto);
  }

  // The message spells some names differently from the table: ACESSO in capitals and apagar inside
  // double quotes, so both columns are needed.
  void tabelaAusenteEncerra_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("nome");
    QTest::newRow("acesso") << QStringLiteral("acesso") << QStringLiteral("ACESSO");
    QTest::newRow("pagamentos") << QStringLiteral("pagamentos") << QStringLiteral("pagamentos");
    QTest::newRow("fornecedores") << QStringLiteral("fornecedores") << QStringLiteral("fornecedores");
    QTest::newRow("apagar") << QStringLiteral("apagar") << QStringLiteral("\"apagar\"");
  }
  // Dropping one of these tables makes its opener end the program with the missing-table message
  // and the critical icon.
  void tabelaAusenteEncerra() {
    QFETCH(QString, tabela);
    QFETCH(QString, nome);
    banco::executa(amb->cadastros(), QStringLiteral("DROP TABLE %1").arg(tabela));
    QVERIFY(!protegido([&] { abridor(tabela)(); }));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().texto,
             QStringLiteral("Erro Causado pela ausênsia da tabela ") + nome +
                 QStringLiteral("!\nFavor Atualizar sua base de dados!\nO sistema será fechado!"));
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
    QCOMPARE(amb->plataforma.encerramentos, 1);
  }

  // Missing clientes, unlike the tables above, goes to the caller as an exception: no message, no
  // shutdown.
  void tabelaAusenteVaiAoChamador() {
    banco::executa(amb->cadastros(), QStringLiteral("DROP TABLE clientes"));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoesconexao::abreconexaoclientes());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(!amb->plataforma.encerrado());
    // The other tables still open.
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
  }

  // Ana is written in the first folder before the setting changes.
  void mudancaDaPastaValeNaProximaAbertura() {
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001"), QStringLiteral("Ana"));
    const QString outra = amb->pasta() + QStringLiteral("outra");
    QVERIFY(pastadados::cria(outra));
    // The openers read caminhopadrao on every call, so the next call already opens the new
    // folder's file.
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), outra);
    QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    QVERIFY(db.databaseName().contains(QLatin1String("/outra/cadastros.mdb")));
    QCOMPARE(conta(db, QStringLiteral("clientes")), 0);
    // The same code 00001 goes into the other folder without clashing, since it is another file.
    insereCliente(db, QStringLiteral("00001"), QStringLiteral("Bia"));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), amb->pasta());
    // Back on the first folder, code 00001 reads Ana, not Bia.
    QCOMPARE(nomeCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001")), QStringLiteral("Ana"));
    // A folder without databases is reported, not filled with new files.
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), amb->pasta() + QStringLiteral("nenhuma"));
    // The folder "nenhuma" was never made; its file is reported missing and left uncreated.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoesconexao::abreconexaoclientes());
    QVERIFY(!QFile::exists(amb->pasta() + QStringLiteral("nenhuma/cadastros.mdb")));
  }

  // The same lookup asked again, its statement kept prepared, sees what
  // another program wrote in between, and a connection closed and opened
  // again still answers it.
  void consultaRepetidaVeGravacaoDeOutro() {
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    QCOMPARE(nomeCliente(db, QStringLiteral("00001")), QString());
    {
      // A second Qt connection under its own name stands for another program writing to the same
      // file.
      QSqlDatabase outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outroprograma"));
      outra.setDatabaseName(cadastros());
      QVERIFY(outra.open());
      insereCliente(outra, QStringLiteral("00001"), QStringLiteral("Ana"));
      // The braces end the last copy of outra before removeDatabase, which Qt wants before a
      // connection name is removed.
      outra.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("outroprograma"));
    // The kept statement reads the new row, so no read snapshot of the first call lasts into the
    // next.
    QCOMPARE(nomeCliente(db, QStringLiteral("00001")), QStringLiteral("Ana"));
    QCOMPARE(nomeCliente(db, QStringLiteral("00002")), QString());
    // After closing, the opener opens the file again and the same query still answers.
    funcoesconexao::fechaconexoes();
    QCOMPARE(nomeCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001")), QStringLiteral("Ana"));
  }

  // A lookup kept prepared on the connection follows a change of the data
  // folder at the next call, and answers from the first folder again when
  // the setting goes back.
  void consultaMantidaSegueAPasta_data() {
    QTest::addColumn<bool>("inteira");
    QTest::newRow("um valor") << false;
    QTest::newRow("uma linha") << true;
  }
  void consultaMantidaSegueAPasta() {
    QFETCH(bool, inteira);
    // Calls the opener every time, as program code does, so a change of folder reaches it; inteira
    // picks banco::linha or banco::valor for the same SQL.
    const auto nome = [inteira](const QString& codigo) {
      const QString sql = QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c");
      const QVariantMap chave{{QStringLiteral(":c"), codigo}};
      const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
      return inteira ? banco::linha(db, sql, chave).value(QStringLiteral("razaosocial")).toString()
                     : banco::valor(db, sql, chave).toString();
    };
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001"), QStringLiteral("Ana"));
    QCOMPARE(nome(QStringLiteral("00001")), QStringLiteral("Ana"));
    const QString outra = amb->pasta() + QStringLiteral("outra");
    QVERIFY(pastadados::cria(outra));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), outra);
    // The other folder's file has no client 00001 yet, so the kept query must not answer from the
    // first file.
    QCOMPARE(nome(QStringLiteral("00001")), QString());
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001"), QStringLiteral("Bia"));
    QCOMPARE(nome(QStringLiteral("00001")), QStringLiteral("Bia"));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), amb->pasta());
    // Setting the folder back returns Ana from the first file, not Bia from the second.
    QCOMPARE(nome(QStringLiteral("00001")), QStringLiteral("Ana"));
  }

  // A lookup asked again runs the statement it prepared the first time,
  // instead of preparing it again at every call.
  void consultaRepetidaPreparaUmaVez_data() {
    QTest::addColumn<bool>("inteira");
    QTest::newRow("um valor") << false;
    QTest::newRow("uma linha") << true;
  }
  void consultaRepetidaPreparaUmaVez() {
    QFETCH(bool, inteira);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    insereCliente(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    // The text must match sqlite3_sql of the kept statement exactly, because the loop below finds
    // it by string comparison.
    const QString sql = QStringLiteral("SELECT * FROM clientes WHERE codigo = :c ORDER BY rowid LIMIT 1");
    for (int i = 0; i < 3; ++i) {
      const QVariantMap chave{{QStringLiteral(":c"), QStringLiteral("00001")}};
      if (inteira)
        QCOMPARE(banco::linha(db, sql, chave).value(QStringLiteral("razaosocial")).toString(), QStringLiteral("Ana"));
      else
        QCOMPARE(banco::valor(db, sql, chave).toString(), QStringLiteral("00001"));
    }
    // The QSQLITE driver's sqlite3* handle, reached through the QVariant it is wrapped in.
    sqlite3* h = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
    int preparadas = 0, execucoes = 0;
    // Walks every statement still prepared on the connection.
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st)) {
      if (QString::fromUtf8(sqlite3_sql(st)) != sql) continue;
      ++preparadas;
      // SQLITE_STMTSTATUS_RUN counts how many times that statement has been run.
      execucoes = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_RUN, 0);
      // Nothing left stepping: no read snapshot outlives the call.
      QVERIFY(!sqlite3_stmt_busy(st));
    }
    // One statement run three times: prepared once and reused; three separate statements would
    // give 3 and 1.
    QCOMPARE(preparadas, 1);
    QCOMPARE(execucoes, 3);
  }

  // Rows read one by one hand over each column as stored (accents, NULL,
  // numbers), on the program's connection and on one it did not open, and
  // leave nothing stepping, also when the reader stops with an error.
  void percorreCadaLinha_data() {
    QTest::addColumn<bool>("doprograma");
    QTest::newRow("conexão do programa") << true;
    QTest::newRow("outra conexão") << false;
  }
  // Three rows: an accented name, a NULL name and a short accented name.
  void percorreCadaLinha() {
    QFETCH(bool, doprograma);
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001"), QStringLiteral("João Ção"));
    // A null QString is stored as NULL, which the second expected line reports as NULL and 1.
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00002"), QString());
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00003"), QStringLiteral("Zé"));
    QSqlDatabase outra;
    if (!doprograma) {
      // A connection made straight through Qt, named semestado, not by any of the program's
      // openers.
      outra = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("semestado"));
      outra.setDatabaseName(cadastros());
      QVERIFY(outra.open());
    }
    // The third column is computed as an integer, so l.inteiro reads a number the query produced,
    // not stored text.
    const QString sql = QStringLiteral(
        "SELECT codigo, razaosocial, CAST(codigo AS INTEGER) * 10 FROM clientes WHERE codigo >= :c ORDER BY codigo");
    {
      const QSqlDatabase db = doprograma ? funcoesconexao::abreconexaoclientes() : outra;
      QStringList lidas;
      banco::percorre(db, sql, {{QStringLiteral(":c"), QStringLiteral("00001")}}, [&lidas](const banco::LinhaLida& l) {
        // Each line joins the code, the name or NULL, the number, and whether texto gave a null
        // string (0 or 1).
        lidas << QStringLiteral("%1|%2|%3|%4")
                     .arg(l.texto(0), l.nulo(1) ? QStringLiteral("NULL") : l.texto(1))
                     .arg(l.inteiro(2))
                     .arg(l.texto(1).isNull());
      });
      QCOMPARE(lidas, QStringList({QStringLiteral("00001|João Ção|10|0"), QStringLiteral("00002|NULL|20|1"),
                                   QStringLiteral("00003|Zé|30|0")}));
      // The callback throws on the second row; the same std::runtime_error reaches the test, so
      // percorre does not wrap it, and no third row is read.
      int antes = 0;
      QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                               banco::percorre(db, sql, {{QStringLiteral(":c"), QStringLiteral("00001")}},
                                               [&antes](const banco::LinhaLida&) {
                                                 if (++antes == 2) throw std::runtime_error("parou");
                                               }));
      QCOMPARE(antes, 2);
      // An unknown column makes percorre throw ErroBanco before any row.
      QVERIFY_THROWS_EXCEPTION(ErroBanco, banco::percorre(db, QStringLiteral("SELECT nada FROM clientes"), {},
                                                          [](const banco::LinhaLida&) {}));
      // Nothing left stepping: a write from elsewhere is not held off, and the
      // next read sees it.
      insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00004"), QStringLiteral("Ana"));
      int depois = 0;
      banco::percorre(db, sql, {{QStringLiteral(":c"), QStringLiteral("00004")}},
                      [&depois](const banco::LinhaLida& l) { depois += l.texto(1) == QLatin1String("Ana"); });
      QCOMPARE(depois, 1);
      // On the program's connection, every statement still prepared is checked to be reset,
      // including those of the calls that threw.
      if (doprograma) {
        sqlite3* h = *static_cast<sqlite3* const*>(db.driver()->handle().constData());
        for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
          QVERIFY(!sqlite3_stmt_busy(st));
      }
    }
    // The handle is dropped before removeDatabase, so no copy of the connection outlives its name.
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("semestado"));
  }

  // The connection closed by other code while lookups are kept prepared on
  // it (and opened again, or not): the next lookup answers from the open
  // connection, inside its transaction, and once the program closes its
  // connections nothing of the file is left open.
  void conexaoFechadaPorOutroCodigo_data() {
    QTest::addColumn<bool>("reaberta");
    QTest::newRow("fechada") << false;
    QTest::newRow("fechada e aberta de novo") << true;
  }
  void conexaoFechadaPorOutroCodigo() {
    QFETCH(bool, reaberta);
    insereCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001"), QStringLiteral("Ana"));
    // Opens the clients connection again on every call and reads through banco::linha, keeping
    // that statement prepared on it.
    const auto nome = [](const QString& codigo) {
      return banco::linha(funcoesconexao::abreconexaoclientes(),
                          QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c"),
                          {{QStringLiteral(":c"), codigo}})
          .value(QStringLiteral("razaosocial"))
          .toString();
    };
    QCOMPARE(nome(QStringLiteral("00001")), QStringLiteral("Ana"));
    QCOMPARE(nomeCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001")), QStringLiteral("Ana"));
    {
      QSqlDatabase db = funcoesconexao::abreconexaoclientes();
      // Other code closes the shared connection while statements are still kept on it; with
      // reaberta it also opens it again.
      db.close();
      QVERIFY(!db.isOpen());
      if (reaberta) QVERIFY(db.open());
    }
    // Both kinds of look-up still answer after the close.
    QCOMPARE(nome(QStringLiteral("00001")), QStringLiteral("Ana"));
    QCOMPARE(nomeCliente(funcoesconexao::abreconexaoclientes(), QStringLiteral("00001")), QStringLiteral("Ana"));
    {
      const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
      // t is never confirmed, so leaving the braces undoes the insert of Bia.
      banco::Transacao t(db);
      insereCliente(db, QStringLiteral("00002"), QStringLiteral("Bia"));
      // The kept look-ups see the uncommitted Bia, so they run on the connection holding the
      // transaction, not on a handle of their own.
      QCOMPARE(nome(QStringLiteral("00002")), QStringLiteral("Bia"));
      QCOMPARE(nomeCliente(db, QStringLiteral("00002")), QStringLiteral("Bia"));
    }
    // Bia is gone after the unconfirmed transaction.
    QCOMPARE(nome(QStringLiteral("00002")), QString());
    funcoesconexao::fechaconexoes();
    // The last connection to a file in WAL mode removes its journal when it
    // closes: a handle left open would keep it.
    QVERIFY(!QFile::exists(cadastros() + QStringLiteral("-wal")));
  }

  // A table found once is not looked for again on the same connection, but
  // a connection opened on another file looks again: a folder whose file
  // lacks the table says so, and the first folder opens as before.
  void tabelaVistaValePelaConexao() {
    // The second call must not look for the table again; only opening another file does.
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
    const QString outra = amb->pasta() + QStringLiteral("semveiculos");
    QVERIFY(pastadados::cria(outra));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), outra);
    // The clients connection opens cadastros.mdb in the new folder, which also holds veiculos, so
    // this drops it there.
    banco::executa(funcoesconexao::abreconexaoclientes(), QStringLiteral("DROP TABLE veiculos"));
    try {
      funcoesconexao::abreconexaoveiculos();
      QFAIL("opened a table the new folder lacks");
    } catch (const ErroBanco& e) {
      // The type is TabelaAusente, and the file named is in the new folder, so the connection on
      // the other file looked again.
      QCOMPARE(e.tipo(), ErroBanco::Tipo::TabelaAusente);
      QVERIFY(e.arquivo().contains(QLatin1String("/semveiculos/")));
    }
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), amb->pasta());
    // The first folder still has veiculos and opens as before.
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
    // Closed and opened again, the connection looks again too.
    funcoesconexao::fechaconexoes();
    // After fechaconexoes the next opener looks again and meets the dropped table.
    banco::executa(funcoesconexao::abreconexaoclientes(), QStringLiteral("DROP TABLE veiculos"));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoesconexao::abreconexaoveiculos());
  }


  // A journal switch meets a program that holds the database: it waits like
  // any statement, and only after the wait reports the database as busy.
  void trocaDeJournalEspera() {
    // The file starts in the rollback journal, so the next opening must switch it to WAL while the
    // other program holds the lock.
    emJournalDeRetrocesso(cadastros());
    QElapsedTimer relogio;
    {
      TravaDeOutroPrograma trava(cadastros(), 1500);
      // The clock starts only once the lock is held, since the constructor waited for it.
      relogio.start();
      const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
      // The braces end trava here, whose destructor waits until the lock is released.
      QCOMPARE(banco::valor(db, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }
    // The 1500 ms lock was running a little before the clock started, so 1000 ms is the bound that
    // still proves the switch waited.
    QVERIFY(relogio.elapsed() >= 1000);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void ocupadaAlemDaEspera() {
    emJournalDeRetrocesso(cadastros());
    // 6500 ms is longer than the 5000 ms busy timeout, so the opening gives up and throws; the
    // destructor at the end of the slot waits out the rest.
    TravaDeOutroPrograma trava(cadastros(), 6500);
    try {
      funcoesconexao::abreconexaoclientes();
      QFAIL("opened a database held by another program");
    } catch (const ErroBanco& e) {
      QCOMPARE(e.tipo(), ErroBanco::Tipo::Ocupada);
      // The text says the file is in use by another program and names file and folder as plain
      // paths, not as a URI.
      QVERIFY2(e.texto().contains(QStringLiteral("em uso por outro programa")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QLatin1String("cadastros.mdb")) && e.texto().contains(amb->pasta()),
               qPrintable(e.texto()));
      QVERIFY2(semEndereco(e.texto()), qPrintable(e.texto()));
    }
  }

  // WAL needs memory shared on one machine: a folder on a network file
  // system keeps the rollback journal, and a local one goes back to WAL.
  void pastaDeRedeUsaJournalDeRetrocesso() {
    funcoesconexao::fechaconexoes();
    // The unary plus turns the capture-less lambda into a plain function pointer; it reports every
    // folder as a network one.
    funcoesconexao::definedetectorrede(+[](const QString&) { return true; });
    const QString naRede = banco::valor(funcoesconexao::abreconexaoclientes(), QStringLiteral("PRAGMA journal_mode")).toString();
    // Connections are closed before the detector is reset, so the next opening decides the journal
    // mode again.
    funcoesconexao::fechaconexoes();
    funcoesconexao::definedetectorrede(nullptr);
    QCOMPARE(naRede, QStringLiteral("delete"));
    QCOMPARE(banco::valor(funcoesconexao::abreconexaoclientes(), QStringLiteral("PRAGMA journal_mode")).toString(),
             QStringLiteral("wal"));
    // The built-in detector reports the test folder as local.
    QVERIFY(!funcoesconexao::pastaderede(amb->pasta()));
  }

  // Each row pairs a file-system type number with whether ehmagicoderede must count it as a
  // network file system: four rows must, three must not. quint64 keeps the larger values unsigned.
  void magicosDeRede_data() {
    QTest::addColumn<quint64>("magico");
    QTest::addColumn<bool>("rede");
    QTest::newRow("nfs") << quint64(0x6969) << true;
    QTest::newRow("smb") << quint64(0x517B) << true;
    QTest::newRow("cifs") << quint64(0xFF534D42) << true;
    QTest::newRow("smb2") << quint64(0xFE534D42) << true;
    QTest::newRow("ext4") << quint64(0xEF53) << false;
    QTest::newRow("tmpfs") << quint64(0x01021994) << false;
    QTest::newRow("btrfs") << quint64(0x9123683E) << false;
  }
  void magicosDeRede() {
    QFETCH(quint64, magico);
    QFETCH(bool, rede);
    QCOMPARE(funcoesconexao::ehmagicoderede(magico), rede);
  }

  // Each failure says what it is and names the file, never a URI.
  void causaDaFalhaNaGravacao_data() {
    QTest::addColumn<QString>("pragma");
    QTest::addColumn<ErroBanco::Tipo>("tipo");
    QTest::addColumn<QString>("trecho");
    // query_only makes every write on this connection fail as read-only.
    QTest::newRow("somente leitura") << QStringLiteral("PRAGMA query_only=1") << ErroBanco::Tipo::SomenteLeitura
                                     << QStringLiteral("somente leitura");
    // max_page_count set to the current page count leaves no room, so an insert needing new pages
    // fails with a full disk.
    QTest::newRow("disco cheio") << QStringLiteral("PRAGMA max_page_count=%1") << ErroBanco::Tipo::DiscoCheio
                                 << QStringLiteral("Não há espaço livre no disco");
  }
  void causaDaFalhaNaGravacao() {
    QFETCH(QString, pragma);
    QFETCH(ErroBanco::Tipo, tipo);
    QFETCH(QString, trecho);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    const int paginas = banco::valor(db, QStringLiteral("PRAGMA page_count")).toInt();
    banco::executa(db, pragma.contains(QLatin1String("%1")) ? pragma.arg(paginas) : pragma);
    // 20000 characters do not fit in the pages already there, so the insert must grow the file.
    const QString grande(20000, QLatin1Char('x'));
    try {
      insereCliente(db, QStringLiteral("00001"), grande);
      QFAIL("the write went through");
    } catch (const ErroBanco& e) {
      QCOMPARE(e.tipo(), tipo);
      QVERIFY2(e.texto().contains(trecho), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QLatin1String("cadastros.mdb")) && e.texto().contains(amb->pasta()),
               qPrintable(e.texto()));
      QVERIFY2(semEndereco(e.texto()), qPrintable(e.texto()));
    }
    funcoesconexao::fechaconexoes();
  }

  // Extended codes map like their primary code: BUSY_RECOVERY as busy, READONLY_DBMOVED as
  // read-only. CORRUPT counts as not a database, like NOTADB; plain ERROR and an unknown code such
  // as -1 fall to Geral.
  void codigosDoSqlite_data() {
    QTest::addColumn<int>("codigo");
    QTest::addColumn<ErroBanco::Tipo>("tipo");
    QTest::newRow("busy") << SQLITE_BUSY << ErroBanco::Tipo::Ocupada;
    QTest::newRow("busy recovery") << SQLITE_BUSY_RECOVERY << ErroBanco::Tipo::Ocupada;
    QTest::newRow("locked") << SQLITE_LOCKED << ErroBanco::Tipo::Ocupada;
    QTest::newRow("readonly") << SQLITE_READONLY << ErroBanco::Tipo::SomenteLeitura;
    QTest::newRow("readonly dbmoved") << SQLITE_READONLY_DBMOVED << ErroBanco::Tipo::SomenteLeitura;
    QTest::newRow("full") << SQLITE_FULL << ErroBanco::Tipo::DiscoCheio;
    QTest::newRow("notadb") << SQLITE_NOTADB << ErroBanco::Tipo::NaoEBase;
    QTest::newRow("corrupt") << SQLITE_CORRUPT << ErroBanco::Tipo::NaoEBase;
    QTest::newRow("error") << SQLITE_ERROR << ErroBanco::Tipo::Geral;
    QTest::newRow("desconhecido") << -1 << ErroBanco::Tipo::Geral;
  }
  void codigosDoSqlite() {
    QFETCH(int, codigo);
    QFETCH(ErroBanco::Tipo, tipo);
    QCOMPARE(banco::tipoDoCodigo(codigo), tipo);
  }

  void tabelaAusenteSemEndereco() {
    banco::executa(amb->cadastros(), QStringLiteral("DROP TABLE veiculos"));
    try {
      funcoesconexao::abreconexaoveiculos();
      QFAIL("opened a missing table");
    } catch (const ErroBanco& e) {
      QCOMPARE(e.tipo(), ErroBanco::Tipo::TabelaAusente);
      // The exception carries the table and the exact file path as fields, and the text holds the
      // same path.
      QCOMPARE(e.tabela(), QStringLiteral("veiculos"));
      QCOMPARE(e.arquivo(), cadastros());
      QVERIFY2(e.texto().contains(cadastros()), qPrintable(e.texto()));
      QVERIFY2(semEndereco(e.texto()), qPrintable(e.texto()));
    }
  }

  // What the edge does with each failure: the guard of the opener and the
  // cause decide whether the program ends; nothing is asked but the restore.
  void avisoNaBorda_data() {
    QTest::addColumn<ErroBanco::Tipo>("tipo");
    QTest::addColumn<ErroBanco::Guarda>("guarda");
    QTest::addColumn<bool>("encerra");
    QTest::addColumn<QString>("mensagem");
    using T = ErroBanco::Tipo;
    using G = ErroBanco::Guarda;
    const QString causa = QStringLiteral("causa");
    const QString ausencia =
        QStringLiteral("Erro Causado pela ausênsia da tabela pagamentos!\nFavor Atualizar sua base de dados!\nO sistema será fechado!");
    // Under Chamador only NaoEBase ends the program, its message the cause plus "finalizado".
    QTest::newRow("ocupada, chamador") << T::Ocupada << G::Chamador << false << causa;
    QTest::newRow("somente leitura, chamador") << T::SomenteLeitura << G::Chamador << false << causa;
    QTest::newRow("disco cheio, chamador") << T::DiscoCheio << G::Chamador << false << causa;
    QTest::newRow("tabela ausente, chamador") << T::TabelaAusente << G::Chamador << false << causa;
    QTest::newRow("nao e base, chamador") << T::NaoEBase << G::Chamador << true
                                          << causa + QStringLiteral("\nO sistema será finalizado!");
    // Under Essencial a missing table and a missing base both give the fixed missing-table message
    // naming pagamentos, not the cause; read-only ends with the cause plus "fechado".
    QTest::newRow("tabela ausente, essencial") << T::TabelaAusente << G::Essencial << true << ausencia;
    QTest::newRow("base ausente, essencial") << T::BaseAusente << G::Essencial << true << ausencia;
    // Another program holding the file lets it go in a while: the program
    // goes on, whichever opener met it.
    QTest::newRow("ocupada, essencial") << T::Ocupada << G::Essencial << false << causa;
    QTest::newRow("ocupada, operadores") << T::Ocupada << G::Operadores << false << causa;
    QTest::newRow("ocupada, saida") << T::Ocupada << G::Saida << false << causa;
    QTest::newRow("somente leitura, essencial")
        << T::SomenteLeitura << G::Essencial << true << causa + QStringLiteral("\nO sistema será fechado!");
  }
  void avisoNaBorda() {
    QFETCH(ErroBanco::Tipo, tipo);
    QFETCH(ErroBanco::Guarda, guarda);
    QFETCH(bool, encerra);
    QFETCH(QString, mensagem);
    // Built by hand with a cause text, the cadastros path and table pagamentos, so no database is
    // touched and the missing-table text names that table.
    ErroBanco e(QStringLiteral("causa"), tipo, cadastros(), QStringLiteral("pagamentos"));
    e.defineGuarda(guarda);
    // avisaerrobanco returns whether the program ends, and that must match the shutdowns counted.
    QCOMPARE(avisaerrobanco(e), encerra);
    QCOMPARE(amb->plataforma.encerramentos, encerra ? 1 : 0);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
  }

  // Every LIKE ignores case and accents as a Portuguese reader does; dobra()
  // compares names the same way.
  void likeIgnoraCaixaEAcentos_data() {
    // Each row checks one stored name against one LIKE pattern, and whether it must match with
    // case and accents ignored.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("padrao");
    QTest::addColumn<bool>("casa");
    QTest::newRow("joao em JOÃO") << QStringLiteral("JOÃO DA SILVA") << QStringLiteral("%joao%") << true;
    QTest::newRow("joão em Joao") << QStringLiteral("Joao Souza") << QStringLiteral("%JOÃO%") << true;
    QTest::newRow("cedilha") << QStringLiteral("CONCEIÇÃO") << QStringLiteral("%conceicao") << true;
    QTest::newRow("agudo e circunflexo") << QStringLiteral("José Antônio") << QStringLiteral("jose anto%") << true;
    QTest::newRow("trema") << QStringLiteral("Müller") << QStringLiteral("mull%") << true;
    QTest::newRow("um caractere") << QStringLiteral("Ângela") << QStringLiteral("_ngela") << true;
    QTest::newRow("inicio") << QStringLiteral("Ana") << QStringLiteral("b%") << false;
    QTest::newRow("outra letra") << QStringLiteral("JOÃO") << QStringLiteral("%joana%") << false;
    QTest::newRow("sem curinga") << QStringLiteral("Ana Maria") << QStringLiteral("ana") << false;
    // Patterns with a backslash escape the percent sign; the test adds an ESCAPE clause only for
    // them.
    QTest::newRow("por cento literal") << QStringLiteral("100% Álcool") << QStringLiteral("%100\\%%") << true;
    QTest::newRow("por cento escapado falta") << QStringLiteral("100 Álcool") << QStringLiteral("%100\\%%") << false;
    QTest::newRow("além do latim") << QStringLiteral("ŁÓDŹ Ωmega") << QStringLiteral("%łodz ωmega") << true;
    // The name holds a plain e followed by a combining acute accent; it must match the precomposed
    // É of the pattern.
    QTest::newRow("acento combinado") << QStringLiteral("Jose\u0301 Ana") << QStringLiteral("%JOSÉ%") << true;
    QTest::newRow("ascii e acento no fim") << QStringLiteral("Ana Conceição") << QStringLiteral("ana%cao") << true;
    // The underscore stands for one letter even when that letter is accented.
    QTest::newRow("curinga contra acento") << QStringLiteral("Érica") << QStringLiteral("_rica") << true;
  }

  // A pattern that changes from row to row is read again on each row.
  void likePadraoDeCadaLinha() {
    // The pattern is stored in fantasia next to each name, so LIKE gets a different pattern on
    // every row.
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    const QList<std::tuple<QString, QString, bool>> casos{{QStringLiteral("João"), QStringLiteral("jo%"), true},
                                                          {QStringLiteral("Ana"), QStringLiteral("jo%"), false},
                                                          {QStringLiteral("Ana"), QStringLiteral("%NA"), true},
                                                          {QStringLiteral("Márcia"), QStringLiteral("marc_a"), true},
                                                          {QStringLiteral("Bia"), QStringLiteral("%ção%"), false},
                                                          {QStringLiteral("Ação"), QStringLiteral("%cao"), true}};
    QStringList esperados;
    for (int i = 0; i < casos.size(); ++i) {
      const auto& [nome, padrao, casa] = casos.at(i);
      // Codes are i+1 with zeros to five digits: the first case is 00001.
      const QString codigo = QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
      banco::insere(db, QStringLiteral("clientes"),
                    {{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("razaosocial"), nome},
                     {QStringLiteral("fantasia"), padrao}});
      // The expected list is rows 1, 3, 4 and 6, in rowid order, as the query returns them.
      if (casa) esperados << codigo;
    }
    QStringList achados;
    for (const QVariantMap& l : banco::linhas(
             db, QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial LIKE fantasia ORDER BY rowid")))
      achados << l.value(QStringLiteral("codigo")).toString();
    QCOMPARE(achados, esperados);
  }
  void likeIgnoraCaixaEAcentos() {
    QFETCH(QString, nome);
    QFETCH(QString, padrao);
    QFETCH(bool, casa);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    insereCliente(db, QStringLiteral("00001"), nome);
    // The ESCAPE clause is added only when the pattern has a backslash, so the other rows test
    // LIKE without it.
    const QString sql = padrao.contains(QLatin1Char('\\'))
                            ? QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial LIKE :p ESCAPE '\\'")
                            : QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial LIKE :p");
    QCOMPARE(banco::linhas(db, sql, {{QStringLiteral(":p"), padrao}}).size(), casa ? 1 : 0);
    // The same for a table of the fingerprint file.
    QCOMPARE(banco::valor(funcoesconexao::abreconexaofingerprints(), QStringLiteral("SELECT :n LIKE :p"),
                          {{QStringLiteral(":n"), nome}, {QStringLiteral(":p"), padrao}})
                 .toInt(),
             padrao.contains(QLatin1Char('\\')) ? 0 : int(casa));
  }

  void dobraComparaNomes_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("dobrado");
    QTest::newRow("ascii") << QStringLiteral("Ana MARIA 12") << QStringLiteral("ana maria 12");
    QTest::newRow("til") << QStringLiteral("JOÃO") << QStringLiteral("joao");
    QTest::newRow("cedilha") << QStringLiteral("Ação Çá") << QStringLiteral("acao ca");
    QTest::newRow("todos") << QStringLiteral("ÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÑ") << QStringLiteral("aaaaaeeeeiiiiooooouuuun");
    QTest::newRow("vazio") << QString() << QString();
  }
  // The C++ fold is checked against a fixed expectation; the same fold as an SQL function must
  // find the row from the upper-cased expectation.
  void dobraComparaNomes() {
    QFETCH(QString, texto);
    QFETCH(QString, dobrado);
    QCOMPARE(banco::dobra(texto), dobrado);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    insereCliente(db, QStringLiteral("00001"), texto);
    // For the empty row the stored name is NULL and dobra(NULL) = dobra(:n) is not true, so no
    // code comes back and the expectation is QString().
    QCOMPARE(banco::valor(db, QStringLiteral("SELECT codigo FROM clientes WHERE dobra(razaosocial) = dobra(:n)"),
                          {{QStringLiteral(":n"), dobrado.toUpper()}})
                 .toString(),
             texto.isEmpty() ? QString() : QStringLiteral("00001"));
  }

  void valoresSempreVinculados() {
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    // A name with a quote and a percent sign, characters that would break SQL text built by hand.
    insereCliente(db, QStringLiteral("00001"), QStringLiteral("O'Brien 100% certo"));
    insereCliente(db, QStringLiteral("00002"), QStringLiteral("Bia"));
    // Bound as a value, the pattern's own percent signs still act as wildcards, and only the
    // O'Brien row matches.
    const auto achados = banco::linhas(db, QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial LIKE :p"),
                                       {{QStringLiteral(":p"), QStringLiteral("%Brien 100%")}});
    QCOMPARE(achados.size(), 1);
    QCOMPARE(achados.first().value(QStringLiteral("codigo")).toString(), QStringLiteral("00001"));
    // SQL-looking text bound as a value matches no name, by equality or by LIKE, and changes no
    // row.
    const QString ataque = QStringLiteral("x' OR '1'='1");
    QVERIFY(banco::linhas(db, QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial = :n"),
                          {{QStringLiteral(":n"), ataque}})
                .isEmpty());
    QVERIFY(banco::linhas(db, QStringLiteral("SELECT codigo FROM clientes WHERE razaosocial LIKE :p"),
                          {{QStringLiteral(":p"), QLatin1Char('%') + ataque + QLatin1Char('%')}})
                .isEmpty());
    QCOMPARE(conta(db, QStringLiteral("clientes")), 2);
    // A failing statement reports itself.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco::executa(db, QStringLiteral("SELECT semcampo FROM clientes")));
  }

  // Rows kept at any rowid SQLite allows (a tool that copied a table with its
  // row numbers): 0 and negative ones are rows like any other. The row read
  // is changed or deleted, and its twin of the same code, when there is one,
  // is never touched.
  void linhaEmQualquerRowid_data() {
    // Rows of the same code 00009 at chosen rowids, including 0 and negative ones, with an
    // optional twin named Bia.
    QTest::addColumn<qint64>("rowid");    // the row read, "Ana"
    QTest::addColumn<QVariant>("gemeo");  // the rowid of its twin "Bia", none when invalid
    QTest::newRow("rowid 0") << qint64(0) << QVariant();
    QTest::newRow("rowid negativo") << qint64(-7) << QVariant();
    QTest::newRow("rowid 0, gemeo depois") << qint64(0) << QVariant(qint64(5));
    QTest::newRow("rowid negativo, gemeo em 0") << qint64(-2) << QVariant(qint64(0));
    QTest::newRow("rowid 3, gemeo em 0") << qint64(3) << QVariant(qint64(0));
    QTest::newRow("rowid comum") << qint64(7) << QVariant();
  }
  void linhaEmQualquerRowid() {
    QFETCH(qint64, rowid);
    QFETCH(QVariant, gemeo);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    const QString tabela = QStringLiteral("clientes");
    // Passes rowid as a column, so each row lands at exactly that rowid.
    const auto guarda = [&](qint64 linha, const QString& nome) {
      banco::insere(db, tabela,
                    {{QStringLiteral("rowid"), linha},
                     {QStringLiteral("codigo"), QStringLiteral("00009")},
                     {QStringLiteral("razaosocial"), nome}});
    };
    // An older folder's twins: the code's index does not hold them.
    if (gemeo.isValid()) banco::executa(db, QStringLiteral("DROP INDEX clientes_codigo"));
    // In table order, whichever comes first.
    if (gemeo.isValid() && gemeo.toLongLong() < rowid) guarda(gemeo.toLongLong(), QStringLiteral("Bia"));
    // Ana is inserted between the twins to keep rowid order; with no twin she is the only 00009.
    guarda(rowid, QStringLiteral("Ana"));
    if (gemeo.isValid() && gemeo.toLongLong() > rowid) guarda(gemeo.toLongLong(), QStringLiteral("Bia"));
    // Cris takes the next rowid after the largest, a row that must never be touched.
    insereCliente(db, QStringLiteral("00010"), QStringLiteral("Cris"));
    const QString todas = QStringLiteral("SELECT rowid AS linha, codigo, razaosocial FROM clientes ORDER BY rowid");
    const QList<QVariantMap> antes = banco::linhas(db, todas);
    // Names the row by code 00009 and the razaosocial it was read with, so Ana is told apart from
    // her twin Bia.
    const banco::Lida ana{QStringLiteral("codigo"),
                          QStringLiteral("00009"),
                          {{QStringLiteral("razaosocial"), QStringLiteral("Ana")}},
                          {}};
    // The expected table: Ana's row renamed to outroNome, or left out when outroNome is empty,
    // every other row as before.
    const auto semAna = [&](const QString& outroNome) {
      QList<QVariantMap> l;
      for (QVariantMap m : antes) {
        if (m.value(QStringLiteral("razaosocial")) == QLatin1String("Ana")) {
          if (outroNome.isEmpty()) continue;
          m.insert(QStringLiteral("razaosocial"), outroNome);
        }
        l << m;
      }
      return l;
    };

    // reescreve returns true only when the row read was rewritten.
    QVERIFY(banco::reescreve(db, tabela, ana,
                             {{QStringLiteral("codigo"), QStringLiteral("00009")},
                              {QStringLiteral("razaosocial"), QStringLiteral("Ana Maria")}}));
    QList<QVariantMap> agora = banco::linhas(db, todas);
    if (gemeo.isValid()) {
      // Where a twin holds the code, the row changed keeps its place.
      QCOMPARE(agora, semAna(QStringLiteral("Ana Maria")));
    } else {
      // Without a twin the row may move to another rowid, so only the count and the names by code
      // are compared.
      QCOMPARE(agora.size(), antes.size());
      QCOMPARE(nomeCliente(db, QStringLiteral("00009")), QStringLiteral("Ana Maria"));
      QCOMPARE(nomeCliente(db, QStringLiteral("00010")), QStringLiteral("Cris"));
    }
    // The row as written is read again and deleted; the twin stays.
    const banco::Lida anaMaria{QStringLiteral("codigo"),
                               QStringLiteral("00009"),
                               {{QStringLiteral("razaosocial"), QStringLiteral("Ana Maria")}},
                               {}};
    // exclui returns how many rows went: 1 when the row as last written is found.
    QCOMPARE(banco::exclui(db, tabela, anaMaria), 1);
    agora = banco::linhas(db, todas);
    QCOMPARE(agora.size(), antes.size() - 1);
    if (gemeo.isValid()) QCOMPARE(agora, semAna(QString()));
    QCOMPARE(nomeCliente(db, QStringLiteral("00009")), gemeo.isValid() ? QStringLiteral("Bia") : QString());
    // Gone: nothing more to change or delete.
    QCOMPARE(banco::exclui(db, tabela, anaMaria), 0);
    QVERIFY(!banco::reescreve(db, tabela, anaMaria, {{QStringLiteral("codigo"), QStringLiteral("00009")}}));
    QCOMPARE(banco::linhas(db, todas), agora);
  }

  // A delete the file does not carry out (a trigger another tool left keeps
  // the row) is a failure: the change or the delete is never reported done,
  // and no new row is added beside the old one. Another row goes as ever.
  void linhaQueOArquivoMantem_data() {
    QTest::addColumn<bool>("exclusao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("mantida");
    // Row 00009 is held by the trigger; 00010 is not. Each is tried with a rewrite and with a
    // delete.
    QTest::newRow("reescreve a mantida") << false << QStringLiteral("00009") << true;
    QTest::newRow("exclui a mantida") << true << QStringLiteral("00009") << true;
    QTest::newRow("reescreve outra") << false << QStringLiteral("00010") << false;
    QTest::newRow("exclui outra") << true << QStringLiteral("00010") << false;
  }
  void linhaQueOArquivoMantem() {
    QFETCH(bool, exclusao);
    QFETCH(QString, codigo);
    QFETCH(bool, mantida);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    insereCliente(db, QStringLiteral("00009"), QStringLiteral("Ana"));
    insereCliente(db, QStringLiteral("00010"), QStringLiteral("Cris"));
    // RAISE(IGNORE) in a BEFORE DELETE trigger skips the delete of 00009 without an error, so
    // SQLite reports no failure.
    banco::executa(db, QStringLiteral("CREATE TRIGGER mantem BEFORE DELETE ON clientes WHEN old.codigo = '00009' "
                                      "BEGIN SELECT RAISE(IGNORE); END"));
    const QString todas = QStringLiteral("SELECT rowid AS linha, codigo, razaosocial FROM clientes ORDER BY rowid");
    const QList<QVariantMap> antes = banco::linhas(db, todas);
    const banco::Lida lida{QStringLiteral("codigo"), codigo, {}, {}};
    const auto faz = [&] {
      // A delete counts as done only if exactly one row went.
      if (exclusao) return banco::exclui(db, QStringLiteral("clientes"), lida) == 1;
      return banco::reescreve(
          db, QStringLiteral("clientes"), lida,
          {{QStringLiteral("codigo"), codigo}, {QStringLiteral("razaosocial"), QStringLiteral("Novo")}});
    };
    if (!mantida) {
      // For 00010 both work: the delete leaves no name, the rewrite leaves Novo, and 00009 stays
      // Ana.
      QVERIFY(faz());
      QCOMPARE(nomeCliente(db, codigo), exclusao ? QString() : QStringLiteral("Novo"));
      QCOMPARE(nomeCliente(db, QStringLiteral("00009")), QStringLiteral("Ana"));
      return;
    }
    try {
      // The rewrite of 00009 is refused as well, so it meets the same delete trigger.
      faz();
      QFAIL("a row the file kept was reported written");
    } catch (const ErroBanco& e) {
      // The text says nothing was written and names the file.
      QVERIFY2(e.texto().contains(QLatin1String("nada foi gravado")), qPrintable(e.texto()));
      QVERIFY2(e.texto().contains(QLatin1String("cadastros.mdb")), qPrintable(e.texto()));
    }
    // Every row is unchanged, rowids included: neither the change nor a new copy of the row
    // stayed.
    QCOMPARE(banco::linhas(db, todas), antes);
    // Outside any transaction: the connection goes on.
    insereCliente(db, QStringLiteral("00011"), QStringLiteral("Davi"));
    // Three rows: 00009, 00010 and the new 00011.
    QCOMPARE(conta(db, QStringLiteral("clientes")), 3);
  }

  void reescreveTrocaALinha() {
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    insereCliente(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    insereCliente(db, QStringLiteral("00002"), QStringLiteral("Bia"));
    // The overload that takes the key column and key value instead of a banco::Lida.
    banco::reescreve(db, QStringLiteral("clientes"), QStringLiteral("codigo"), QStringLiteral("00001"),
                     {{QStringLiteral("codigo"), QStringLiteral("00001")}, {QStringLiteral("razaosocial"), QStringLiteral("Ana Maria")}});
    // Still two rows: the row of 00001 was replaced, not copied.
    QCOMPARE(conta(db, QStringLiteral("clientes")), 2);
    QCOMPARE(nomeCliente(db, QStringLiteral("00001")), QStringLiteral("Ana Maria"));
    QCOMPARE(nomeCliente(db, QStringLiteral("00002")), QStringLiteral("Bia"));
  }

  void reescreveMantemALinhaQuandoFalha_data() {
    QTest::addColumn<QVariantMap>("campos");
    // Four ways to fail: an unknown column, a code already held by 00002, a column name holding
    // SQL text, and no fields at all.
    QTest::newRow("campo inexistente") << QVariantMap{{QStringLiteral("codigo"), QStringLiteral("00001")},
                                                      {QStringLiteral("naoexiste"), QStringLiteral("x")}};
    QTest::newRow("codigo repetido") << QVariantMap{{QStringLiteral("codigo"), QStringLiteral("00002")},
                                                    {QStringLiteral("razaosocial"), QStringLiteral("Outra")}};
    QTest::newRow("nome de campo invalido") << QVariantMap{{QStringLiteral("codigo"), QStringLiteral("00001")},
                                                           {QStringLiteral("nome) VALUES ('x');--"), QStringLiteral("x")}};
    QTest::newRow("sem campos") << QVariantMap{};
  }
  void reescreveMantemALinhaQuandoFalha() {
    QFETCH(QVariantMap, campos);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    insereCliente(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    insereCliente(db, QStringLiteral("00002"), QStringLiteral("Bia"));
    // Each case throws ErroBanco and leaves both rows as they were.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco::reescreve(db, QStringLiteral("clientes"), QStringLiteral("codigo"),
                                                         QStringLiteral("00001"), campos));
    QCOMPARE(conta(db, QStringLiteral("clientes")), 2);
    QCOMPARE(nomeCliente(db, QStringLiteral("00001")), QStringLiteral("Ana"));
    QCOMPARE(nomeCliente(db, QStringLiteral("00002")), QStringLiteral("Bia"));
    // The connection is usable afterwards, outside any transaction.
    insereCliente(db, QStringLiteral("00003"), QStringLiteral("Cris"));
    // Closing and opening again shows that Cris was committed, not left in an open transaction.
    funcoesconexao::fechaconexoes();
    QCOMPARE(conta(funcoesconexao::abreconexaoclientes(), QStringLiteral("clientes")), 3);
  }

  void transacoesAninhadas() {
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    // Both levels confirm: everything stays.
    {
      // Both levels confirm, so the two inserts are committed.
      banco::Transacao fora(db);
      insereCliente(db, QStringLiteral("00001"), QStringLiteral("Ana"));
      {
        banco::Transacao dentro(db);
        insereCliente(db, QStringLiteral("00002"), QStringLiteral("Bia"));
        dentro.confirma();
      }
      fora.confirma();
    }
    QCOMPARE(conta(db, QStringLiteral("clientes")), 2);

    // The inner level fails and its caller carries on: the outer commit refuses.
    {
      banco::Transacao fora(db);
      insereCliente(db, QStringLiteral("00003"), QStringLiteral("Cris"));
      try {
        banco::Transacao dentro(db);
        insereCliente(db, QStringLiteral("00004"), QStringLiteral("Davi"));
        // Code 00001 already exists, so this insert throws; dentro leaves scope unconfirmed and
        // catch swallows the error.
        insereCliente(db, QStringLiteral("00001"), QStringLiteral("repetido"));
        dentro.confirma();
      } catch (const ErroBanco&) {
      }
      // A failed inner level makes the outer confirm throw, so Cris and Davi are not committed:
      // the count stays 2.
      QVERIFY_THROWS_EXCEPTION(ErroBanco, fora.confirma());
    }
    QCOMPARE(conta(db, QStringLiteral("clientes")), 2);

    // The inner level confirms, the outer one does not: all goes.
    {
      banco::Transacao fora(db);
      {
        banco::Transacao dentro(db);
        insereCliente(db, QStringLiteral("00005"), QStringLiteral("Eva"));
        // An inner confirm alone commits nothing; the outer level leaves scope unconfirmed and Eva
        // and Fabio are both undone.
        dentro.confirma();
      }
      insereCliente(db, QStringLiteral("00006"), QStringLiteral("Fabio"));
    }
    QCOMPARE(conta(db, QStringLiteral("clientes")), 2);

    // A rewrite inside a larger operation goes with it.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco::emTransacao(db, [&] {
      banco::reescreve(db, QStringLiteral("clientes"), QStringLiteral("codigo"), QStringLiteral("00001"),
                       {{QStringLiteral("codigo"), QStringLiteral("00001")}, {QStringLiteral("razaosocial"), QStringLiteral("Ana 2")}});
      insereCliente(db, QStringLiteral("00002"), QStringLiteral("repetido"));
    }));
    QCOMPARE(nomeCliente(db, QStringLiteral("00001")), QStringLiteral("Ana"));

    // After all that, a new transaction works and commits.
    banco::emTransacao(db, [&] { insereCliente(db, QStringLiteral("00007"), QStringLiteral("Gil")); });
    QCOMPARE(conta(db, QStringLiteral("clientes")), 3);
    // Committed for good: another connection sees it.
    funcoesconexao::fechaconexoes();
    QCOMPARE(conta(funcoesconexao::abreconexaoclientes(), QStringLiteral("clientes")), 3);
  }

  void codigoAnual_data() {
    QTest::addColumn<QString>("tabela");
    // The four tables whose codes carry a two-digit year after a slash.
    for (const char* t : {"entrada", "mensal", "injecao", "sangria"}) QTest::newRow(t) << QString::fromLatin1(t);
  }
  void codigoAnual() {
    QFETCH(QString, tabela);
    const QSqlDatabase db = abridor(tabela)();
    // The year part comes from the date: em26 gives "/26", em25 "/25", em27 "/27".
    const QDate em26(2026, 12, 14), em25(2025, 12, 31), em27(2027, 1, 1);
    auto insere = [&](const char* codigo) {
      banco::insere(db, tabela, {{QStringLiteral("codigo"), QString::fromLatin1(codigo)}});
    };
    // An empty table starts the year at 00001.
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em26), QStringLiteral("00001/26"));
    insere("00007/25");
    insere("00120/25");
    // Codes of 25 never count for 26.
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em26), QStringLiteral("00001/26"));
    // The largest of 25 is 120, so the next is 00121/25.
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em25), QStringLiteral("00121/25"));
    insere("00009/26");
    insere("00010/26");
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em26), QStringLiteral("00011/26"));
    insere("99999/26");
    insere("100000/26");
    // Numbers, not text, are compared: as text "99999" sorts after "100000", but the next is
    // 100001, wider than five digits.
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em26), QStringLiteral("100001/26"));
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em27), QStringLiteral("00001/27"));
    // Codes without a year never count.
    insere("26");
    insere("500000");
    QCOMPARE(banco::proximoCodigoAnual(db, tabela, em26), QStringLiteral("100001/26"));

    // The plan for the query behind the yearly code, with :yy bound.
    QSqlQuery plano = banco::executa(db, QStringLiteral("EXPLAIN QUERY PLAN ") + banco::consultaCodigoAnual(tabela),
                                     {{QStringLiteral(":yy"), QStringLiteral("26")}});
    QStringList passos;
    while (plano.next()) passos << plano.value(3).toString();
    const QString texto = passos.join(QLatin1Char('|'));
    QVERIFY2(texto.contains(tabela + QStringLiteral("_seqano")), qPrintable(texto));
    // No TEMP B-TREE means no sort step: the largest number is read through the <table>_seqano
    // index.
    QVERIFY2(!texto.contains(QLatin1String("TEMP B-TREE")), qPrintable(texto));
  }

  void codigoAnualIgualAVarreduraCompleta() {
    const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
    // A fixed seed gives the same 3000 codes at every run.
    QRandomGenerator aleatorio(2026);
    QStringList codigos;
    banco::emTransacao(db, [&] {
      for (int i = 0; i < 3000; ++i) {
        // Years 20 to 27; the loop below also asks for 19 and 28, which have no codes and must
        // give 00001.
        const int ano = 20 + int(aleatorio.bounded(8));
        // Every 97th number goes up to 2,000,000, the rest below 40,000, so codes of several
        // widths mix within a year.
        const qint64 numero = aleatorio.bounded(1, i % 97 == 0 ? 2000000 : 40000);
        const QString codigo = banco::formataCodigo(numero) + QStringLiteral("/%1").arg(ano);
        codigos << codigo;
        banco::insere(db, QStringLiteral("entrada"), {{QStringLiteral("codigo"), codigo}});
      }
    });
    for (int ano = 19; ano <= 28; ++ano) {
      const QString yy = QString::number(ano);
      qint64 maior = 0;
      for (const QString& c : codigos) {
        const int barra = c.indexOf(QLatin1Char('/'));
        // The reference answer by full scan: the largest number before the slash among codes whose
        // two year digits match.
        if (barra > 0 && c.mid(barra + 1, 2) == yy) maior = qMax(maior, c.left(barra).toLongLong());
      }
      QCOMPARE(banco::proximoCodigoAnual(db, QStringLiteral("entrada"), QDate(2000 + ano, 6, 1)),
               banco::formataCodigo(maior + 1) + QLatin1Char('/') + yy);
    }
  }

  void atualizaVersaoAnterior() {
    // A data folder of version 1: no open-entries index yet.
    {
      // An environment connection, not an opener, so the data can be put back to version 1 before
      // the program's check runs.
      QSqlDatabase db = amb->cadastros();
      banco::executa(db, QStringLiteral("DROP INDEX entrada_abertas"));
      banco::executa(db, QStringLiteral("UPDATE versaoesquema SET versao = 1"));
      QSqlDatabase s = amb->suprema();
      banco::executa(s, QStringLiteral("UPDATE versaoesquema SET versao = 1"));
    }
    // Closed, so the next opener reads the old version number and upgrades.
    funcoesconexao::fechaconexoes();
    const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
    QCOMPARE(banco::valor(db, QStringLiteral("SELECT versao FROM versaoesquema")).toInt(),
             funcoesconexao::versaoEsquema());
    // The upgrade rewrites the one version row instead of adding another.
    QCOMPARE(banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM versaoesquema")).toInt(), 1);
    QCOMPARE(banco::valor(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'entrada_abertas'"))
                 .toString()
                 .simplified(),
             QStringLiteral("CREATE INDEX entrada_abertas ON entrada(placa) WHERE finalizado = 0"));
    const QSqlDatabase s = funcoesconexao::abreconexaofingerprints();
    QCOMPARE(banco::valor(s, QStringLiteral("SELECT versao FROM versaoesquema")).toInt(),
             funcoesconexao::versaoEsquema());
  }

  // Every index of the schema, UNIQUE or not, that another program dropped
  // is made again at the next opening, under a wait that says why, measured
  // for the planner, and the look-up of a record by its key reads it; made
  // once, the next opening has nothing to make and shows nothing.
  void indiceDoEsquemaRefeito_data() {
    // indicesUnicos plus entrada_codigo, an index that is not UNIQUE.
    indicesUnicos();
    QTest::newRow("entrada_codigo") << QStringLiteral("entrada") << QStringLiteral("entrada_codigo")
                                    << QStringLiteral("codigo") << QStringLiteral("codigo") << QVariantMap() << false;
  }
  void indiceDoEsquemaRefeito() {
    QFETCH(QString, tabela);
    QFETCH(QString, indice);
    QFETCH(QString, coluna);
    QFETCH(QString, colunas);
    QFETCH(QVariantMap, campos);
    QFETCH(bool, unico);
    const Abridor abre = abridor(tabela);
    // Whether the table lives in supremabd.mdb or cadastros.mdb is read from the name of the file
    // its opener opened.
    const QString arquivo = abre().databaseName().contains(QLatin1String("supremabd.mdb"))
                                ? amb->caminho(QStringLiteral("supremabd.mdb"))
                                : cadastros();
    QVERIFY(!sqlDoIndice(abre(), indice).isEmpty());
    // Rows enough for the planner to take an index, as the statistics count them.
    for (int chave = 100; chave < 130; ++chave) {
      QVariantMap c = campos;
      c.insert(coluna, banco::formataCodigo(chave));
      banco::insere(abre(), tabela, c);
    }
    // Another program drops the index; fechaconexoes makes the next opener check the file again,
    // and no wait has been shown yet.
    outroPrograma(arquivo, {QStringLiteral("DROP INDEX ") + indice});
    funcoesconexao::fechaconexoes();
    QVERIFY(amb->plataforma.esperas.isEmpty());

    const QSqlDatabase db = abre();
    // Made again with the same statement, UNIQUE where the schema has it.
    QCOMPARE(sqlDoIndice(db, indice), QStringLiteral("CREATE %1INDEX %2 ON %3(%4)")
                                          .arg(unico ? QStringLiteral("UNIQUE ") : QString(), indice, tabela, colunas));
    const QString plano = planoDaBusca(db, tabela, coluna);
    QVERIFY2(plano.contains(QStringLiteral("USING INDEX %1 (").arg(indice)), qPrintable(plano));
    // One wait, with its caption, one step planned and one done.
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    QCOMPARE(amb->plataforma.esperas.at(0).legenda, QStringLiteral("Recriando os Índices da Pasta de Dados..."));
    QCOMPARE(amb->plataforma.esperas.at(0).passos, 1);
    QCOMPARE(amb->plataforma.esperas.at(0).feitos, 1);
    QVERIFY(sqlDoIndice(db, indice + QStringLiteral("_repetido")).isEmpty());
    // The first number of the new statistics equals the row count, so the table was measured after
    // the index was made.
    QCOMPARE(estatisticaDoIndice(db, indice).section(QLatin1Char(' '), 0, 0).toInt(), conta(db, tabela));

    funcoesconexao::fechaconexoes();
    QVERIFY(abre().isOpen());
    // The next opening finds nothing to make and adds no wait.
    QCOMPARE(amb->plataforma.esperas.size(), 1);
  }

  // The planner, measured, reads a day's open exits (or a client's open
  // monthly payments) from the index of the day (the client), which holds a
  // few rows each, and not from the flag's index, which holds half the
  // table under each value. Another program dropped the flag's index with
  // its statistics: made again at the opening, it is measured with it, so
  // the planner knows it and keeps to the right one.
  void indiceRefeitoMedido_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::newRow("saídas abertas do dia") << QStringLiteral("saida") << QStringLiteral("data");
    QTest::newRow("mensalidades abertas do cliente") << QStringLiteral("mensal") << QStringLiteral("codigocliente");
  }
  void indiceRefeitoMedido() {
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    // The index on the day or client column, and the index on the fechado flag.
    const QString indicecerto = tabela + QLatin1Char('_') + coluna;
    const QString indiceflag = tabela + QStringLiteral("_fechado");
    // The exit opener readies the file's schema; both saida and mensal live in cadastros.mdb.
    QVERIFY(funcoesconexao::abreconexaosaida().isOpen());
    funcoesconexao::fechaconexoes();
    // 3,000 rows over 100 days (clients), every other one still open.
    outroPrograma(cadastros(), {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                               "WHERE i < 3000) INSERT INTO %1 (codigo, %2, fechado) "
                                               "SELECT printf('%05d', i), printf('%05d', i % 100), i % 2 FROM n")
                                    .arg(tabela, coluna),
                                QStringLiteral("ANALYZE"), QStringLiteral("DROP INDEX ") + indiceflag});
    // Stops here if outroPrograma failed, since its checks return from the helper only.
    QVERIFY(!QTest::currentTestFailed());

    const QSqlDatabase db = funcoesconexao::abreconexaosaida();
    // Made again at the opening, with one wait.
    QVERIFY(!sqlDoIndice(db, indiceflag).isEmpty());
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    const QString sql = QStringLiteral("SELECT codigo FROM %1 WHERE %2 = '00014' AND fechado = 0").arg(tabela, coluna);
    QString plano = instrucoes::plano(sql).join(QLatin1Char('\n'));
    QVERIFY2(plano.contains(QStringLiteral("USING INDEX %1 (").arg(indicecerto)), qPrintable(plano));
    QVERIFY(!estatisticaDoIndice(db, indiceflag).isEmpty());

    // The fault those statistics keep off: without them the flag's index is taken.
    banco::executa(db, QStringLiteral("DELETE FROM sqlite_stat1 WHERE idx = :i"), {{QStringLiteral(":i"), indiceflag}});
    banco::executa(db, QStringLiteral("ANALYZE sqlite_schema"));
    plano = instrucoes::plano(sql).join(QLatin1Char('\n'));
    QVERIFY2(plano.contains(QStringLiteral("USING INDEX %1 (").arg(indiceflag)), qPrintable(plano));
  }

  // A folder never measured is measured whole once its missing indexes are
  // made, not only the ones made.
  void pastaNuncaMedida() {
    // Two vehicles so that each index has rows to measure.
    QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
    for (const char* codigo : {"00001", "00002"})
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                     {QStringLiteral("placa"), QStringLiteral("ABC1234")}});
    funcoesconexao::fechaconexoes();
    // Removes all statistics and one index; after the opening each of the three vehicle indexes,
    // not just the one made again, has statistics.
    outroPrograma(cadastros(),
                  {QStringLiteral("DROP TABLE sqlite_stat1"), QStringLiteral("DROP INDEX veiculos_codigo")});
    db = funcoesconexao::abreconexaoveiculos();
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    for (const char* i : {"veiculos_codigo", "veiculos_placa", "veiculos_codigonumero"})
      QVERIFY2(!estatisticaDoIndice(db, QLatin1String(i)).isEmpty(), i);
  }

  // The honest road: a whole folder opened, closed and opened again shows
  // no wait; several indexes missing show one, a step for each.
  void esperaSoQuandoFaltaIndice() {
    // Every opener, then every opener again after a close: a whole folder checks out with no wait.
    for (const Abertura& a : kAberturas) QVERIFY2(a.abre().isOpen(), a.nome);
    funcoesconexao::fechaconexoes();
    for (const Abertura& a : kAberturas) QVERIFY2(a.abre().isOpen(), a.nome);
    QVERIFY(amb->plataforma.esperas.isEmpty());

    outroPrograma(cadastros(),
                  {QStringLiteral("DROP INDEX veiculos_codigo"), QStringLiteral("DROP INDEX clientes_codigo"),
                   QStringLiteral("DROP INDEX entrada_placa")});
    funcoesconexao::fechaconexoes();
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    // Indexes missing from three tables are made in one wait of three steps, during the opening of
    // veiculos alone.
    QCOMPARE(amb->plataforma.esperas.at(0).passos, 3);
    QCOMPARE(amb->plataforma.esperas.at(0).feitos, 3);
    for (const char* i : {"veiculos_codigo", "clientes_codigo", "entrada_placa"})
      QVERIFY2(!sqlDoIndice(funcoesconexao::abreconexaoveiculos(), QLatin1String(i)).isEmpty(), i);
    QVERIFY(amb->plataforma.mensagens.isEmpty());

    // A table the file lacks has no index to make: nothing shows.
    outroPrograma(cadastros(), {QStringLiteral("DROP TABLE fornecedores")});
    funcoesconexao::fechaconexoes();
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
    QCOMPARE(amb->plataforma.esperas.size(), 1);
  }

  // What runs while the wait repaints (a window's timer reading a table)
  // finds the connection open: it neither opens the file again under the
  // indexes being made nor shows a second wait, and every index is made.
  void leituraDuranteAEspera() {
    QVERIFY(funcoesconexao::abreconexaoveiculos().isOpen());
    outroPrograma(cadastros(),
                  {QStringLiteral("DROP INDEX veiculos_codigo"), QStringLiteral("DROP INDEX clientes_codigo")});
    funcoesconexao::fechaconexoes();
    int lidas = 0;
    // aoAvancar runs at each step of the wait, as a repaint would, and opens the clients
    // connection from inside it.
    amb->plataforma.aoAvancar = [&lidas] {
      const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
      lidas += conta(db, QStringLiteral("clientes")) == 0;
    };
    const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
    amb->plataforma.aoAvancar = nullptr;
    // Two steps, each finding the connection open and reading zero clients; still one wait, with
    // both indexes done.
    QCOMPARE(lidas, 2);
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    QCOMPARE(amb->plataforma.esperas.at(0).feitos, 2);
    for (const char* i : {"veiculos_codigo", "clientes_codigo"})
      QVERIFY2(!sqlDoIndice(db, QLatin1String(i)).isEmpty(), i);
  }

  // Rows of an older build that repeat a key keep the UNIQUE index from
  // being made: the folder opens and works as before, its rows as they were,
  // and a plain index of its own keeps the look-up by key from reading the
  // whole table. Once the repeat is gone, an opening makes the UNIQUE index
  // and drops the plain one; rows without a key never count as a repeat.
  void chaveRepetida_data() { indicesUnicos(); }
  void chaveRepetida() {
    QFETCH(QString, tabela);
    QFETCH(QString, indice);
    QFETCH(QString, coluna);
    QFETCH(QString, colunas);
    QFETCH(QVariantMap, campos);
    // The name of the plain index the opening makes when the UNIQUE one cannot be made.
    const QString substituto = indice + QStringLiteral("_repetido");
    const Abridor abre = abridor(tabela);
    QSqlDatabase db = abre();
    // Inserts a row with the given key and the other fields the table needs.
    const auto insere = [&](const QVariant& chave) {
      QVariantMap c = campos;
      c.insert(coluna, chave);
      banco::insere(db, tabela, c);
    };
    // Without the UNIQUE index the repeated key can be inserted.
    banco::executa(db, QStringLiteral("DROP INDEX ") + indice);
    for (const char* chave : {"00071", "00077", "00077", "00078"}) insere(QString::fromLatin1(chave));
    // Two rows with no key, only where the key is codigo; both NULLs must not count as a repeat.
    if (coluna == QLatin1String("codigo")) {
      insere(QVariant());
      insere(QVariant());
    }
    const QString todas = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela);
    const QList<QVariantMap> antes = banco::linhas(db, todas);
    funcoesconexao::fechaconexoes();

    db = abre();
    QVERIFY(db.isOpen());
    // The UNIQUE index is not made, the plain one is, and it is measured.
    QVERIFY(sqlDoIndice(db, indice).isEmpty());
    QCOMPARE(sqlDoIndice(db, substituto), QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(substituto, tabela, colunas));
    QVERIFY(!estatisticaDoIndice(db, substituto).isEmpty());
    QString plano = planoDaBusca(db, tabela, coluna);
    QVERIFY2(plano.contains(QStringLiteral("USING INDEX %1 (").arg(substituto)), qPrintable(plano));
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    QCOMPARE(banco::linhas(db, todas), antes);
    // Read and written as before: the first row of the key, and a new one.
    const auto primeira = std::find_if(antes.cbegin(), antes.cend(), [&coluna](const QVariantMap& l) {
      return l.value(coluna).toString() == QLatin1String("00077");
    });
    QVERIFY(primeira != antes.cend());
    // The look-up by key returns the first row of 00077 in rowid order, as before.
    QCOMPARE(cadastro::lelinha(db, tabela, coluna, QStringLiteral("00077")), *primeira);
    insere(QStringLiteral("00079"));
    QCOMPARE(conta(db, tabela), int(antes.size()) + 1);
    // Old rows keep their place and the new row comes after them.
    QCOMPARE(banco::linhas(db, todas).mid(0, antes.size()), antes);

    // Opened again while the rows still repeat: nothing to make, no wait.
    funcoesconexao::fechaconexoes();
    db = abre();
    // The repeat is still there, so no index is made and no wait is shown.
    QCOMPARE(amb->plataforma.esperas.size(), 1);
    QVERIFY(!sqlDoIndice(db, substituto).isEmpty());

    // The repeat removed at another counter: the next opening makes the
    // UNIQUE index and drops the plain one.
    outroPrograma(db.databaseName().contains(QLatin1String("supremabd.mdb"))
                      ? amb->caminho(QStringLiteral("supremabd.mdb"))
                      : cadastros(),
                  {QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT MAX(rowid) FROM %1 WHERE %2 = '00077')")
                       .arg(tabela, coluna)});
    funcoesconexao::fechaconexoes();
    db = abre();
    // Now the UNIQUE index is made, the plain one and its statistics are gone, and the look-up
    // reads the UNIQUE index; this is the second wait, with one step.
    QCOMPARE(sqlDoIndice(db, indice), QStringLiteral("CREATE UNIQUE INDEX %1 ON %2(%3)").arg(indice, tabela, colunas));
    QVERIFY(sqlDoIndice(db, substituto).isEmpty());
    QVERIFY(!estatisticaDoIndice(db, indice).isEmpty());
    QVERIFY(estatisticaDoIndice(db, substituto).isEmpty());
    plano = planoDaBusca(db, tabela, coluna);
    QVERIFY2(plano.contains(QStringLiteral("USING INDEX %1 (").arg(indice)), qPrintable(plano));
    QCOMPARE(amb->plataforma.esperas.size(), 2);
    QCOMPARE(amb->plataforma.esperas.at(1).feitos, 1);

    // A plain one left by an opening stopped before it dropped it goes at
    // the next, which has nothing to make.
    banco::executa(db, QStringLiteral("CREATE INDEX %1 ON %2(%3)").arg(substituto, tabela, colunas));
    funcoesconexao::fechaconexoes();
    db = abre();
    QVERIFY(sqlDoIndice(db, substituto).isEmpty());
    QCOMPARE(amb->plataforma.esperas.size(), 2);
  }

  void codigoSimples() {
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    // An empty table gives 00001; the next is the largest plus one, padded to five digits.
    QCOMPARE(banco::proximoCodigo(db, QStringLiteral("clientes")), QStringLiteral("00001"));
    insereCliente(db, QStringLiteral("00009"), QStringLiteral("a"));
    insereCliente(db, QStringLiteral("00010"), QStringLiteral("b"));
    QCOMPARE(banco::proximoCodigo(db, QStringLiteral("clientes")), QStringLiteral("00011"));
    // A width of 4 pads to four digits.
    QCOMPARE(banco::proximoCodigo(db, QStringLiteral("clientes"), 4), QStringLiteral("0011"));
    insereCliente(db, QStringLiteral("99999"), QStringLiteral("c"));
    // Past 99999 the code grows to six digits.
    QCOMPARE(banco::proximoCodigo(db, QStringLiteral("clientes")), QStringLiteral("100000"));
    // valorCodigo reads leading digits after whitespace: "00012/26" gives 12, "abc" gives 0, and
    // the 22-digit string gives its first 18 digits.
    QCOMPARE(banco::valorCodigo(QStringLiteral("00012/26")), 12);
    QCOMPARE(banco::valorCodigo(QStringLiteral("abc")), 0);
    QCOMPARE(banco::valorCodigo(QStringLiteral(" \t 0042x")), 42);
    QCOMPARE(banco::valorCodigo(QStringLiteral("1234567890123456789012")), Q_INT64_C(123456789012345678));
    // A table name holding SQL text is refused with ErroBanco.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, banco::proximoCodigo(db, QStringLiteral("clientes; DROP TABLE x")));
  }

  // A code longer than the table's code box (a hand-edited or foreign
  // folder; at 19 digits no longer a 64-bit number plus one) is no base for
  // the next code, in each of the routines that work it out; codes that fit,
  // leading zeros and all, still are.
  void codigoLongoDemais_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("proximo");
    const QStringList tabelas{"clientes", "fornecedores", "apagar"};
    for (const QString& t : tabelas) {
      const QByteArray n = t.toLatin1();
      // For each table, codes too long for the box are ignored while those that fit count: the
      // largest 64-bit number and 22 digits leave 00010 as the largest, so the next is 00011.
      QTest::newRow(n + ": o maior número de 64 bits") << t << QStringList{"00010", "9223372036854775807"} << "00011";
      QTest::newRow(n + ": 22 algarismos") << t << QStringList{"00010", "1234567890123456789012"} << "00011";
      QTest::newRow(n + ": só códigos longos") << t << QStringList{"99999999999999999999"} << "00001";
      // 22 characters, but the value 12 fits, so 00013 follows: zeros in front do not count.
      QTest::newRow(n + ": zeros à esquerda") << t << QStringList{"0000000000000000000012"} << "00013";
    }
    // The client and supplier boxes hold eight characters; a table whose
    // box sets no limit takes up to 18 digits.
    QTest::newRow("clientes: nove algarismos") << "clientes" << QStringList{"00010", "123456789"} << "00011";
    QTest::newRow("clientes: oito algarismos") << "clientes" << QStringList{"00010", "12345678"} << "12345679";
    QTest::newRow("fornecedores: nove algarismos") << "fornecedores" << QStringList{"00010", "123456789"} << "00011";
    QTest::newRow("apagar: 18 algarismos")
        << "apagar" << QStringList{"00010", "123456789012345678"} << "123456789012345679";
    // The largest code fills the box: the lowest free one that fits.
    QTest::newRow("clientes: oito noves") << "clientes" << QStringList{"00001", "00002", "99999999"} << "00003";
    QTest::newRow("clientes: oito noves, lacuna no começo")
        << "clientes" << QStringList{"00002", "99999999"} << "00001";
    QTest::newRow("clientes: oito noves e mais longos")
        << "clientes" << QStringList{"00001", "99999999", "0000000002", "123456789012"} << "00003";
    QTest::newRow("fornecedores: oito noves") << "fornecedores" << QStringList{"00001", "00003", "99999999"} << "00002";
    QTest::newRow("apagar: 18 noves") << "apagar" << QStringList{"00001", "00002", "999999999999999999"} << "00003";
  }
  void codigoLongoDemais() {
    QFETCH(QString, tabela);
    QFETCH(QStringList, codigos);
    QFETCH(QString, proximo);
    const QSqlDatabase db = abridor(tabela)();
    for (const QString& c : codigos) banco::insere(db, tabela, {{QStringLiteral("codigo"), c}});
    // proximoCodigo is checked only for clients; lecodigos(...).proximo() for all three tables.
    if (tabela == QStringLiteral("clientes")) QCOMPARE(banco::proximoCodigo(db, tabela), proximo);
    QCOMPARE(cadastro::lecodigos(db, tabela).proximo(), proximo);
  }

  // Every code that fits is taken: no code is proposed, and the window says
  // so; one free below the largest is proposed.
  void nenhumCodigoLivre() {
    // A one-digit box with every value 1 to 9 held: no code is free and proximo() is empty.
    cadastro::Codigos c;
    c.vazia = false;
    c.algumcabe = true;
    c.largura = 1;
    for (qint64 v = 9; v >= 1; --v) c.quecabem << v;
    c.menor = 1;
    c.maior = c.maiorquecabe = 9;
    QCOMPARE(c.proximo(), QString());
    c.quecabem.removeAll(4);
    // With 4 freed, 00004 is proposed, padded to five digits although largura is 1.
    QCOMPARE(c.proximo(), QStringLiteral("00004"));
    QCOMPARE(cadastro::semcodigolivre(QStringLiteral("cliente"), QStringLiteral("clientes")),
             QStringLiteral("Todos os códigos de cliente, de 00001 a 99999999, já estão em uso. Para um novo "
                            "cadastro, exclua antes um que não é mais usado."));
    // The next number passes what ocupado holds, in the gaps too.
    const QSqlDatabase db = abridor(QStringLiteral("clientes"))();
    for (const char* cod : {"00001", "00003", "99999999"})
      banco::insere(db, QStringLiteral("clientes"), {{QStringLiteral("codigo"), QString::fromLatin1(cod)}});
    // Codes 1, 3 and 99999999 are in the table and ocupado rejects 2 and 4, so the first number
    // free of both is 5.
    QCOMPARE(banco::proximoNumeroLivre(db, QStringLiteral("clientes"), [](qint64 v) { return v == 2 || v == 4; }),
             qint64(5));
  }

  // The yearly sequence the same: a number of 19 digits or more under the
  // year is passed over, and none is issued from it.
  void codigoAnualLongoDemais() {
    const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
    const QDate em26(2026, 12, 14);
    // Two numbers of 19 or more digits under /26; only 00010 counts.
    for (const char* c : {"00010/26", "9223372036854775807/26", "123456789012345678901/26"})
      banco::insere(db, QStringLiteral("entrada"), {{QStringLiteral("codigo"), QString::fromLatin1(c)}});
    QCOMPARE(banco::proximoCodigoAnual(db, QStringLiteral("entrada"), em26), QStringLiteral("00011/26"));
    // emiteCodigoAnual returns the same code and takes it: the next proposal moves to 00012/26.
    QCOMPARE(banco::emiteCodigoAnual(db, QStringLiteral("entrada"), em26), QStringLiteral("00011/26"));
    QCOMPARE(banco::proximoCodigoAnual(db, QStringLiteral("entrada"), em26), QStringLiteral("00012/26"));
    // The honest road: 18 digits still count.
    banco::insere(db, QStringLiteral("entrada"), {{QStringLiteral("codigo"), QStringLiteral("123456789012345678/26")}});
    // An 18-digit number counts, and the next is one more.
    QCOMPARE(banco::proximoCodigoAnual(db, QStringLiteral("entrada"), em26), QStringLiteral("123456789012345679/26"));
  }
};

QTEST_MAIN(TesteBanco)
#include "test_banco.moc"
