// The creator of a data folder and the parvela-criapasta tool.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/pastadados.h"
#include "core/registro.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"

namespace {

// Every file below pasta with its bytes.
QMap<QString, QByteArray> retrato(const QString& pasta) {
  // Keyed by the path relative to pasta, so two snapshots of one folder compare equal only when
  // the same files exist with identical bytes. QMap keeps the keys sorted, so the order in which
  // the iterator walks the folder doesn't matter.
  QMap<QString, QByteArray> r;
  // QDir::Hidden brings in dot files, so leftovers of an interrupted write would show up.
  // Subdirectories are walked, so the contents of dados and fotos count too. Folders themselves
  // are not entries, so an empty fotos folder leaves no trace in the snapshot.
  QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    r.insert(QDir(pasta).relativeFilePath(f), conteudo(f));
  }
  return r;
}

// Returns the table names a schema resource creates, sorted, ready to compare with the names read
// back from sqlite_master. Only statements spelled exactly "CREATE TABLE IF NOT EXISTS name" are
// counted. For example, a script creating veiculos and then clientes gives {clientes, veiculos}.
QStringList tabelasDoEsquema(const QString& recurso) {
  QStringList t;
  // Static, so the pattern is compiled once and reused by every call.
  static const QRegularExpression re(QStringLiteral("CREATE TABLE IF NOT EXISTS (\\w+)"));
  auto it = re.globalMatch(QString::fromUtf8(conteudo(recurso)));
  while (it.hasNext()) t << it.next().captured(1);
  t.sort();
  return t;
}

// Tables and rows of a database file, read through a connection of its own.
struct Base {
  QStringList tabelas;
  QStringList indices;
  // Stays -1 when the file does not open or versaoesquema has no row. A comparison with the real
  // schema version then fails instead of passing on a default.
  int versao = -1;
};
// Fills tabelas and indices from the type column of sqlite_master, and versao from the first row
// of versaoesquema.
Base le(const QString& arquivo) {
  Base b;
  // A named connection of its own, apart from the connections the program keeps, so reading a file
  // neither reuses nor disturbs them.
  const QString nome = QStringLiteral("leitura_teste");
  {
    // The QSqlDatabase handle lives only inside this block. It has to be destroyed before
    // removeDatabase is called, or Qt reports the connection as still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
    db.setDatabaseName(arquivo);
    if (db.open()) {
      QSqlQuery q(db);
      // Names starting with sqlite_ are SQLite's internal objects, such as automatic indexes, and
      // are left out. ORDER BY name keeps both lists sorted, matching the sort in
      // tabelasDoEsquema.
      q.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name"));
      while (q.next()) (q.value(0).toString() == QLatin1String("table") ? b.tabelas : b.indices) << q.value(1).toString();
      if (q.exec(QStringLiteral("SELECT versao FROM versaoesquema")) && q.next()) b.versao = q.value(0).toInt();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nome);
  return b;
}

}  // namespace

class TestePastaDados : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The folder of the settings file, a temporary folder per test from AmbienteTeste. Every folder
  // these tests create lives beneath it.
  QString raiz() const { return QFileInfo(amb->arquivoConfiguracoes()).absolutePath(); }

 private slots:
  // A fresh environment for each test function, so settings and folders from one test never reach
  // the next.
  void init() { amb = std::make_unique<AmbienteTeste>(false); }
  void cleanup() { amb.reset(); }

  void criaTudo() {
    // Several levels of this path do not exist yet, so cria has to make the intermediate folders
    // too.
    const QString pasta = raiz() + QStringLiteral("/mais/uma/TolvanePV");
    QString erro;
    QVERIFY2(pastadados::cria(pasta, &erro), qPrintable(erro));

    // Checks that the schema script still defines every table the program needs. Without this, the
    // exact comparison below could pass against a trimmed script.
    const QStringList negocio = tabelasDoEsquema(QStringLiteral(":/data/cadastros.sql"));
    for (const char* t : {"acesso", "apagar", "clientes", "entrada", "estacionamento", "fornecedores", "injecao",
                          "mensal", "mensalidades", "operadores", "pagamentos", "saida", "sangria", "valores",
                          "veiculos"})
      QVERIFY2(negocio.contains(QLatin1String(t)), t);
    const Base cadastros = le(pasta + QStringLiteral("/cadastros.mdb"));
    // An exact list comparison, so a table missing from the file or added to it fails.
    QCOMPARE(cadastros.tabelas, negocio);
    QCOMPARE(cadastros.versao, funcoesconexao::versaoEsquema());
    // Each of these four tables must come with an index named after it plus "_seqano".
    for (const char* t : {"entrada", "mensal", "injecao", "sangria"})
      QVERIFY2(cadastros.indices.contains(QLatin1String(t) + QStringLiteral("_seqano")), t);
    const Base suprema = le(pasta + QStringLiteral("/supremabd.mdb"));
    QCOMPARE(suprema.tabelas, tabelasDoEsquema(QStringLiteral(":/data/supremabd.sql")));
    QVERIFY(suprema.tabelas.contains(QStringLiteral("fingerprints")));
    QCOMPARE(suprema.versao, funcoesconexao::versaoEsquema());

    QVERIFY(QFileInfo(pasta + QStringLiteral("/fotos")).isDir());
    // dados must hold exactly these four files, no more and no fewer.
    QStringList listas = QDir(pasta + QStringLiteral("/dados")).entryList(QDir::Files);
    listas.sort();
    QCOMPARE(listas, (QStringList{"fabricantes.dat", "injecao.dat", "recebimentos.dat", "sangria.dat"}));
    // Everything the program ships is there, and the system may edit it.
    QDirIterator enviado(QStringLiteral(":/data"), QDir::Files, QDirIterator::Subdirectories);
    while (enviado.hasNext()) {
      const QString origem = enviado.next();
      // The .sql scripts are run into the databases rather than copied, so they have no copy to
      // compare.
      if (origem.endsWith(QLatin1String(".sql"))) continue;
      // Strips the ":/data/" prefix, so the resource ":/data/dados/injecao.dat" maps to pasta +
      // "/dados/injecao.dat".
      const QString destino = pasta + QLatin1Char('/') + origem.mid(QStringLiteral(":/data/").size());
      QVERIFY2(QFile::exists(destino), qPrintable(destino));
      QCOMPARE(conteudo(destino), conteudo(origem));
      // The copy must be writable by its owner, whatever permissions the resource reports.
      QVERIFY(QFile::permissions(destino) & QFile::WriteOwner);
    }
    // Nothing half-made is left behind.
    for (const QString& f : retrato(pasta).keys()) QVERIFY2(!f.contains(QLatin1String(".criando")), qPrintable(f));

    // The program works on it at once.
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), pasta);
    QVERIFY(funcoesconexao::abreconexaooperadores().isOpen());
    QVERIFY(funcoesconexao::abreconexaofingerprints().isOpen());
    // The platform stub recorded no message, so opening the connections raised nothing for the
    // user to see.
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void nuncaSobrescreve() {
    const QString pasta = raiz() + QStringLiteral("/TolvanePV");
    // The folder is seeded with user changes: a client row, an edited fabricantes.dat and an extra
    // file of its own. Any run that overwrote something would then show in the snapshot.
    QVERIFY(pastadados::cria(pasta));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), pasta);
    banco::insere(funcoesconexao::abreconexaoclientes(), QStringLiteral("clientes"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001")}, {QStringLiteral("razaosocial"), QStringLiteral("Ana")}});
    // The connections are closed before the snapshot, so no open connection still holds the
    // database files while their bytes are read.
    funcoesconexao::fechaconexoes();
    grava(pasta + QStringLiteral("/dados/fabricantes.dat"), "1 - Fiat\r\n");
    grava(pasta + QStringLiteral("/modelo.txt"), "meu");
    const QMap<QString, QByteArray> antes = retrato(pasta);

    // A second run changes nothing.
    QString erro;
    QVERIFY2(pastadados::cria(pasta, &erro), qPrintable(erro));
    // The comparison is byte for byte, so even a rewritten database or a new journal file beside
    // it would fail.
    QCOMPARE(retrato(pasta), antes);

    // What is missing comes back; what is there stays.
    QVERIFY(QFile::remove(pasta + QStringLiteral("/supremabd.mdb")));
    QVERIFY(QFile::remove(pasta + QStringLiteral("/dados/sangria.dat")));
    QVERIFY(QDir(pasta + QStringLiteral("/fotos")).removeRecursively());
    // The bytes of cadastros.mdb are kept to show that repairing the missing parts leaves the
    // existing database exactly as it was.
    const QByteArray cadastros = conteudo(pasta + QStringLiteral("/cadastros.mdb"));
    QVERIFY(pastadados::cria(pasta));
    QVERIFY(le(pasta + QStringLiteral("/supremabd.mdb")).tabelas.contains(QStringLiteral("fingerprints")));
    QVERIFY(QFile::exists(pasta + QStringLiteral("/dados/sangria.dat")));
    QVERIFY(QFileInfo(pasta + QStringLiteral("/fotos")).isDir());
    QCOMPARE(conteudo(pasta + QStringLiteral("/cadastros.mdb")), cadastros);
    QCOMPARE(conteudo(pasta + QStringLiteral("/dados/fabricantes.dat")), QByteArray("1 - Fiat\r\n"));
    QCOMPARE(conteudo(pasta + QStringLiteral("/modelo.txt")), QByteArray("meu"));
  }

  // A database file that is there and is not a database (an empty one too)
  // is reported, and nothing in the folder is made or touched.
  void arquivoQueNaoEBase_data() {
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QByteArray>("bytes");
    // SQLite opens a zero-length file as an empty database, so this row checks that cria still
    // refuses it.
    QTest::newRow("cadastros vazio") << QStringLiteral("cadastros.mdb") << QByteArray();
    QTest::newRow("cadastros de texto") << QStringLiteral("cadastros.mdb") << QByteArray("nome;codigo\r\n");
    QTest::newRow("suprema vazio") << QStringLiteral("supremabd.mdb") << QByteArray();
  }
  void arquivoQueNaoEBase() {
    QFETCH(QString, arquivo);
    QFETCH(QByteArray, bytes);
    const QString pasta = raiz() + QStringLiteral("/TolvanePV");
    // The folder holds only the odd file beforehand, so the listing at the end shows that nothing
    // was added.
    QVERIFY(QDir().mkpath(pasta));
    grava(pasta + QLatin1Char('/') + arquivo, bytes);
    const QMap<QString, QByteArray> antes = retrato(pasta);
    QString erro;
    QVERIFY(!pastadados::cria(pasta, &erro));
    // The message must name the offending file and contain this exact phrase.
    QVERIFY2(erro.contains(arquivo) && erro.contains(QStringLiteral("não é uma base de dados")), qPrintable(erro));
    QCOMPARE(retrato(pasta), antes);
    // AllEntries includes folders, so a created dados or fotos folder would fail this check as
    // well.
    QCOMPARE(QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{arquivo});
  }

  // New databases carry the WAL journal in the file, or the rollback journal
  // when the folder is on a network file system.
  void criadasEmWal_data() {
    QTest::addColumn<bool>("rede");
    QTest::addColumn<char>("modo");
    QTest::newRow("local") << false << char(2);
    QTest::newRow("rede") << true << char(1);
  }
  void criadasEmWal() {
    QFETCH(bool, rede);
    QFETCH(char, modo);
    // Installs a detector that reports every path as being on a network file system; nullptr
    // restores the default detection. It is reset before QVERIFY, so a failed check can't leave it
    // installed for later tests.
    funcoesconexao::definedetectorrede(rede ? +[](const QString&) { return true; } : nullptr);
    const QString pasta = raiz() + QStringLiteral("/TolvanePV");
    const bool criou = pastadados::cria(pasta);
    funcoesconexao::definedetectorrede(nullptr);
    QVERIFY(criou);
    // Bytes 18 and 19 of the header: 2 for WAL, 1 for the rollback journal.
    for (const char* f : {"cadastros.mdb", "supremabd.mdb"}) {
      const QByteArray b = conteudo(pasta + QLatin1Char('/') + QLatin1String(f));
      QCOMPARE(b.at(18), modo);
      QCOMPARE(b.at(19), modo);
      // No -wal file is left beside the database once creation ends.
      QVERIFY(!QFile::exists(pasta + QLatin1Char('/') + QLatin1String(f) + QStringLiteral("-wal")));
    }
  }

  void pastaImpossivel() {
    // A regular file stands where a folder must be created, so the path can never be made. Its
    // content must come through unchanged.
    const QString bloqueio = raiz() + QStringLiteral("/arquivo");
    grava(bloqueio, "x");
    QString erro;
    QVERIFY(!pastadados::cria(bloqueio + QStringLiteral("/TolvanePV"), &erro));
    QVERIFY(!erro.isEmpty());
    QCOMPARE(conteudo(bloqueio), QByteArray("x"));
  }

  // Two creations of one folder at once, round after round: both end well,
  // each database is whole with every table, and nothing is left beside it.
  void duascriacoesaomesmotempo() {
    // The tool is expected in the folder just above the folder of the test binary.
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../parvela-criapasta");
    const QStringList cadastros = tabelasDoEsquema(QStringLiteral(":/data/cadastros.sql"));
    const QStringList suprema = tabelasDoEsquema(QStringLiteral(":/data/supremabd.sql"));
    // Ten rounds, each in a folder of its own, because a race between the two processes may show
    // up only now and then.
    for (int rodada = 0; rodada < 10; ++rodada) {
      const QString pasta = raiz() + QStringLiteral("/corrida%1/TolvanePV").arg(rodada);
      QProcess a, b;
      // Both processes are started before either is waited on, so their creations overlap.
      a.start(programa, {pasta});
      b.start(programa, {pasta});
      QVERIFY(a.waitForFinished(60000));
      QVERIFY(b.waitForFinished(60000));
      for (QProcess* p : {&a, &b}) {
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        // The child's standard error becomes the failure text.
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
      }
      QCOMPARE(le(pasta + QStringLiteral("/cadastros.mdb")).tabelas, cadastros);
      QCOMPARE(le(pasta + QStringLiteral("/supremabd.mdb")).tabelas, suprema);
      // Any file beside the databases whose name shows an interrupted creation, or a SQLite WAL,
      // shared-memory or rollback journal, counts as a leftover.
      const QStringList sobras = QDir(pasta).entryList(QDir::Files | QDir::Hidden).filter(
          QRegularExpression(QStringLiteral("criando|-wal$|-shm$|-journal$")));
      QVERIFY2(sobras.isEmpty(), qPrintable(sobras.join(QLatin1Char(' '))));
    }
  }

  void ferramenta() {
    const QString programa = QCoreApplication::applicationDirPath() + QStringLiteral("/../parvela-criapasta");
    QVERIFY2(QFileInfo(programa).isExecutable(), qPrintable(programa));
    // roda returns the exit code, or -1 on a timeout or a crash, so the comparisons with 0, 1 and
    // 2 fail in those cases. Standard error is read only when a buffer is given.
    auto roda = [&](const QStringList& argumentos, QByteArray* saidaErro = nullptr) {
      QProcess p;
      p.start(programa, argumentos);
      if (!p.waitForFinished(20000)) return -1;
      if (saidaErro) *saidaErro = p.readAllStandardError();
      return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    // The space in the path checks that the tool receives it as one argument.
    const QString pasta = raiz() + QStringLiteral("/pelo comando/TolvanePV");
    QCOMPARE(roda({pasta}), 0);
    QVERIFY(le(pasta + QStringLiteral("/cadastros.mdb")).tabelas.contains(QStringLiteral("operadores")));
    QVERIFY(le(pasta + QStringLiteral("/supremabd.mdb")).tabelas.contains(QStringLiteral("fingerprints")));
    const QMap<QString, QByteArray> antes = retrato(pasta);
    // A second run of the tool changes no byte in the folder.
    QCOMPARE(roda({pasta}), 0);
    QCOMPARE(retrato(pasta), antes);

    QByteArray erro;
    // With no argument, the tool exits with 2 and prints a usage line naming itself. A folder that
    // can't be made exits with 1.
    QCOMPARE(roda({}, &erro), 2);
    QVERIFY2(erro.contains("parvela-criapasta"), erro.constData());
    const QString bloqueio = raiz() + QStringLiteral("/arquivo");
    grava(bloqueio, "x");
    QCOMPARE(roda({bloqueio + QStringLiteral("/TolvanePV")}, &erro), 1);
    QVERIFY(!erro.trimmed().isEmpty());

    // Over an empty cadastros.mdb: said, non-zero, nothing touched.
    const QString vazia = raiz() + QStringLiteral("/vazia");
    QVERIFY(QDir().mkpath(vazia));
    grava(vazia + QStringLiteral("/cadastros.mdb"), QByteArray());
    QCOMPARE(roda({vazia}, &erro), 1);
    QVERIFY2(erro.contains("cadastros.mdb") && QString::fromUtf8(erro).contains(QStringLiteral("não é uma base de dados")),
             erro.constData());
    QCOMPARE(QDir(vazia).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"cadastros.mdb"});
    // Size 0 shows the empty file was neither initialised nor replaced.
    QCOMPARE(QFileInfo(vazia + QStringLiteral("/cadastros.mdb")).size(), 0);
  }
};

QTEST_MAIN(TestePastaDados)
#include "test_pastadados.moc"
