// The cash flow rebuilt on a data folder holding years of closed movements:
// the open rows of injecao, saida, sangria and mensal with their totals, as
// the data step answers them (/programa), as the cash box window lists them
// (/janela), and the four bare queries of the open rows (/chao).
// The closing of the box over --fechar open rows (100,000 by default, the
// open rows above added for it and removed after): the time the closing
// holds the write lock, from its BEGIN IMMEDIATE done to its COMMIT done
// (fechamento/programa, the whole call in the counter "chamada_ms"), beside
// the bare UPDATE of the flag of each table in one transaction on the same
// connection (fechamento/chao).
//   parvela-bench-caixa [--abertas=5000] [--fechadas=1000000] [--fechar=100000] [benchmark options]
// The folder is made in a temporary directory: the closed rows first, spread
// over the four tables and over the years, then the open ones.
// The cash box window ("Controle do Caixa") opened until shown and painted
// (janela_caixa/programa), beside the four bare queries of the open rows and
// a bare window listing them, painted (janela_caixa/chao). With --pasta=DIR
// every benchmark runs on that data folder instead (a copy: the program's
// connection may upgrade it, and the closing adds rows and removes them):
//   parvela-bench-caixa --pasta=/tmp/copia/ --benchmark_filter=janela_caixa
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstdio>

#include <QSqlDriver>
#include <chrono>

#include "bench/apoiobench.h"
#include "bench/silencio.h"
#include "cashbox/fluxocaixa.h"
#include "cashbox/frmfluxodecaixa.h"
#include "core/pastadados.h"
#include "core/registro.h"
#include "operators/inicio.h"
#include "yard/instalacao.h"

namespace {

QString g_pasta;
int g_abertas = 5000;
int g_fechadas = 1000000;
int g_fechar = 100000;
bool g_pastadada = false;

const char* const kTabelas[4] = {"injecao", "saida", "sangria", "mensal"};

[[noreturn]] void falha(const char* texto) {
  std::fprintf(stderr, "parvela-bench-caixa: %s\n", texto);
  std::exit(1);
}

class Base {
 public:
  explicit Base(const QString& arquivo) {
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      falha("a base não abriu");
  }
  ~Base() { sqlite3_close(db_); }
  void exec(const char* sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &erro) != SQLITE_OK) falha(erro);
  }
  sqlite3_stmt* prepara(const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) falha(sqlite3_errmsg(db_));
    return st;
  }
  sqlite3* db() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

void texto(sqlite3_stmt* st, int i, const QByteArray& v) {
  sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
}

void grava(sqlite3_stmt* st) {
  if (sqlite3_step(st) != SQLITE_DONE) falha(sqlite3_errmsg(sqlite3_db_handle(st)));
  sqlite3_reset(st);
}

QByteArray codigo(int n, int ano) {
  return QByteArray::number(n).rightJustified(5, '0') + '/' + QByteArray::number(ano % 100).rightJustified(2, '0');
}
QByteArray data(int n) {
  // Closed rows over ten years back from 2026, open ones today.
  const QDate d = QDate(2026, 12, 14).addDays(-(n % 3650));
  return d.toString(QStringLiteral("dd/MM/yyyy")).toUtf8();
}
QByteArray valor(int n) {
  return QByteArray::number(5 + n % 40) + ',' + QByteArray::number(n % 100).rightJustified(2, '0');
}

void preenche() {
  QElapsedTimer relogio;
  relogio.start();
  Base b(g_pasta + QStringLiteral("cadastros.mdb"));
  b.exec("PRAGMA synchronous=OFF");
  b.exec("BEGIN");
  b.exec("INSERT INTO operadores (codigo, nome) VALUES ('00001', 'Operador de Teste')");
  sqlite3_stmt* cli = b.prepara("INSERT INTO clientes (codigo, razaosocial) VALUES (?, ?)");
  for (int i = 1; i <= 2000; ++i) {
    texto(cli, 1, QByteArray::number(i).rightJustified(4, '0'));
    texto(cli, 2, "Cliente " + QByteArray::number(i));
    grava(cli);
  }
  sqlite3_finalize(cli);
  sqlite3_stmt* mov[2] = {b.prepara("INSERT INTO injecao (codigo, operador, valor, tipo, data, descricao, fechado) "
                                    "VALUES (?, '00001', ?, ?, ?, 'Troco', ?)"),
                          b.prepara("INSERT INTO sangria (codigo, operador, valor, tipo, data, descricao, fechado) "
                                    "VALUES (?, '00001', ?, ?, ?, 'Depósito', ?)")};
  sqlite3_stmt* sai = b.prepara(
      "INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES (?, ?, '12:00:00', ?, ?, "
      "'00001', ?)");
  sqlite3_stmt* men = b.prepara(
      "INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, valorpago, refmesano, placa, fechado) "
      "VALUES (?, '00001', ?, ?, ?, '122026', 'ABC1234', ?)");
  const auto linha = [&](int tabela, int n, bool aberta) {
    const int ano = aberta ? 2026 : 2026 - (n % 3650) / 365;
    const QByteArray d = aberta ? QByteArrayLiteral("14/12/2026") : data(n);
    switch (tabela) {
      case 0:
      case 1: {
        sqlite3_stmt* st = mov[tabela];
        texto(st, 1, codigo(n % 99999 + 1, ano));
        texto(st, 2, valor(n));
        sqlite3_bind_int(st, 3, n % 20 == 0 ? 0 : 1);
        texto(st, 4, d);
        sqlite3_bind_int(st, 5, aberta ? 0 : 1);
        grava(st);
        break;
      }
      case 2:
        texto(sai, 1, codigo(n % 99999 + 1, ano));
        texto(sai, 2, d);
        texto(sai, 3, "ABC" + QByteArray::number(1000 + n % 9000));
        texto(sai, 4, valor(n));
        sqlite3_bind_int(sai, 5, aberta ? 0 : 1);
        grava(sai);
        break;
      default:
        texto(men, 1, codigo(n % 99999 + 1, ano));
        texto(men, 2, QByteArray::number(1 + n % 2000).rightJustified(4, '0'));
        texto(men, 3, d);
        texto(men, 4, valor(n));
        sqlite3_bind_int(men, 5, aberta ? 0 : 1);
        grava(men);
        break;
    }
  };
  for (int n = 0; n < g_fechadas; ++n) linha(n % 4, n / 4, false);
  for (int n = 0; n < g_abertas; ++n) linha(n % 4, n / 4, true);
  for (sqlite3_stmt* st : {mov[0], mov[1], sai, men}) sqlite3_finalize(st);
  b.exec("COMMIT");
  b.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  b.exec("ANALYZE");
  std::fprintf(stderr, "%s: %d fechadas, %d abertas em %.1f s\n", qPrintable(g_pasta), g_fechadas, g_abertas,
               double(relogio.elapsed()) / 1000.0);
}

void programa(benchmark::State& s) {
  qint64 linhas = 0;
  for (auto _ : s) {
    const fluxocaixa::Fluxo f = fluxocaixa::montafluxo();
    linhas = f.linhas.size();
    benchmark::DoNotOptimize(f.recebido);
  }
  s.counters["linhas"] = double(linhas);
}

void janela(benchmark::State& s) {
  Frmfluxodecaixa w;
  for (auto _ : s) benchmark::DoNotOptimize(w.exibefluxo());
  s.counters["linhas"] = double(w.Listacaixa->topLevelItemCount());
}

void chao(benchmark::State& s) {
  Base b(g_pasta + QStringLiteral("cadastros.mdb"));
  sqlite3_stmt* consultas[4];
  const char* tabelas[4] = {"injecao", "saida", "sangria", "mensal"};
  for (int i = 0; i < 4; ++i)
    consultas[i] = b.prepara(
        QByteArray("SELECT * FROM ").append(tabelas[i]).append(" WHERE fechado = 0 ORDER BY rowid").constData());
  qint64 linhas = 0;
  for (auto _ : s) {
    linhas = 0;
    for (sqlite3_stmt* st : consultas) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++linhas;
      }
      sqlite3_reset(st);
    }
  }
  for (sqlite3_stmt* st : consultas) sqlite3_finalize(st);
  s.counters["linhas"] = double(linhas);
}

// ---- the cash box window ----------------------------------------------------

// The window as its menu opens it: built (the flow of the open rows listed
// with their clients' names and totals, the reasons' lists read), shown and
// painted; closed untimed.
void janelacaixa(benchmark::State& s) {
  qint64 linhas = 0;
  for (auto _ : s) {
    auto* w = new Frmfluxodecaixa;
    w->show();
    const bool pintou = esperapintura(w);
    s.PauseTiming();
    linhas = w->Listacaixa->topLevelItemCount();
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.ResumeTiming();
    if (!pintou) {
      s.SkipWithError("a janela do caixa não foi pintada");
      return;
    }
  }
  s.counters["linhas"] = double(linhas);
}

// What the window must do at least: the open rows of the four tables read
// bare, every column as text, and a bare window listing one line a row,
// shown and painted.
void janelacaixachao(benchmark::State& s) {
  Base b(g_pasta + QStringLiteral("cadastros.mdb"));
  sqlite3_stmt* consultas[4];
  for (int i = 0; i < 4; ++i)
    consultas[i] = b.prepara(
        QByteArray("SELECT * FROM ").append(kTabelas[i]).append(" WHERE fechado = 0 ORDER BY rowid").constData());
  qint64 linhas = 0;
  for (auto _ : s) {
    QList<QTreeWidgetItem*> itens;
    for (sqlite3_stmt* st : consultas) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList colunas;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
          colunas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        itens << new QTreeWidgetItem(colunas);
      }
      sqlite3_reset(st);
    }
    linhas = itens.size();
    QWidget w;
    auto* lista = new QTreeWidget(&w);
    lista->setColumnCount(6);
    lista->addTopLevelItems(itens);
    (new QVBoxLayout(&w))->addWidget(lista);
    w.resize(900, 600);
    w.show();
    if (!esperapintura(&w)) {
      s.SkipWithError("a janela não foi pintada");
      break;
    }
  }
  for (sqlite3_stmt* st : consultas) sqlite3_finalize(st);
  s.counters["linhas"] = double(linhas);
}

// ---- the closing ------------------------------------------------------------

using Relogio = std::chrono::steady_clock;

sqlite3* handle() {
  const QVariant v = funcoesconexao::abreconexaosangria().driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) falha("sem o handle da conexão");
  return *static_cast<sqlite3* const*>(v.constData());
}

void exec(sqlite3* h, const QByteArray& sql) {
  char* erro = nullptr;
  if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &erro) != SQLITE_OK) falha(erro);
}

qint64 inteiro(sqlite3* h, const QByteArray& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) falha(sqlite3_errmsg(h));
  const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
  sqlite3_finalize(st);
  return v;
}

// The open rows of the closing: those of the folder and as many more as
// --fechar asks, spread over the four tables; every run starts from them
// open again and without the closing withdrawal of the run before.
class Abertas {
 public:
  Abertas() : h_(handle()) {
    for (int i = 0; i < 4; ++i) {
      const QByteArray t(kTabelas[i]);
      antes_[i] = inteiro(h_, "SELECT COALESCE(MAX(rowid), 0) FROM " + t);
      primeira_[i] = inteiro(h_, "SELECT COALESCE(MIN(rowid), " + QByteArray::number(antes_[i] + 1) + ") FROM " + t +
                                     " WHERE fechado = 0");
    }
    const qint64 ja = inteiro(h_,
                              "SELECT (SELECT COUNT(*) FROM injecao WHERE fechado = 0) + (SELECT COUNT(*) FROM "
                              "saida WHERE fechado = 0) + (SELECT COUNT(*) FROM sangria WHERE fechado = 0) + "
                              "(SELECT COUNT(*) FROM mensal WHERE fechado = 0)");
    const qint64 faltam = qMax<qint64>(0, g_fechar - ja);
    exec(h_, "BEGIN");
    for (int i = 0; i < 4; ++i) {
      const qint64 n = faltam / 4 + (i < faltam % 4 ? 1 : 0);
      if (n == 0) continue;
      const QByteArray serie =
          "WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < " + QByteArray::number(n) + ") ";
      const QByteArray codigo = "printf('%05d/26', 20000 + n)";
      const QByteArray valor = "printf('%d,%02d', 5 + n % 40, n % 100)";
      if (i == 0 || i == 2)
        exec(h_, serie + "INSERT INTO " + kTabelas[i] +
                     " (codigo, operador, valor, tipo, data, descricao, fechado) SELECT " + codigo + ", '00001', " +
                     valor + ", 1, '14/12/2026', 'Movimento', 0 FROM s");
      else if (i == 1)
        exec(h_, serie + "INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) SELECT " + codigo +
                     ", '14/12/2026', '12:00:00', printf('ABC%04d', n % 10000), " + valor + ", '00001', 0 FROM s");
      else
        exec(h_, serie +
                     "INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, valorpago, refmesano, placa, "
                     "fechado) SELECT " +
                     codigo + ", '00001', printf('%04d', 1 + n % 2000), '14/12/2026', " + valor +
                     ", '122026', 'ABC1234', 0 FROM s");
    }
    exec(h_, "COMMIT");
    for (int i = 0; i < 4; ++i) ultima_[i] = inteiro(h_, QByteArray("SELECT MAX(rowid) FROM ") + kTabelas[i]);
  }
  ~Abertas() {
    abre();
    exec(h_, "BEGIN");
    for (int i = 0; i < 4; ++i)
      exec(h_, QByteArray("DELETE FROM ") + kTabelas[i] + " WHERE rowid > " + QByteArray::number(antes_[i]));
    exec(h_, "COMMIT");
  }
  // Every row of the closing open again, the closing withdrawal gone.
  void abre() {
    exec(h_, "BEGIN");
    for (int i = 0; i < 4; ++i)
      exec(h_, QByteArray("UPDATE ") + kTabelas[i] + " SET fechado = 0 WHERE rowid BETWEEN " +
                   QByteArray::number(primeira_[i]) + " AND " + QByteArray::number(ultima_[i]));
    exec(h_, "DELETE FROM sangria WHERE rowid > " + QByteArray::number(ultima_[2]));
    exec(h_, "COMMIT");
  }
  sqlite3* h() const { return h_; }

 private:
  sqlite3* h_;
  qint64 antes_[4] = {}, primeira_[4] = {}, ultima_[4] = {};
};

// The moments the connection's BEGIN and COMMIT finished, from its profile
// trace: the write lock is held between them.
struct Trava {
  Relogio::time_point inicio, fim;
  static int registra(unsigned, void* ctx, void* p, void*) {
    auto* t = static_cast<Trava*>(ctx);
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p));
    if (!sql) return 0;
    if (qstrncmp(sql, "BEGIN", 5) == 0) t->inicio = Relogio::now();
    else if (qstrncmp(sql, "COMMIT", 6) == 0) t->fim = Relogio::now();
    return 0;
  }
  double segundos() const { return std::chrono::duration<double>(fim - inicio).count(); }
};

void fechamento(benchmark::State& s) {
  Abertas abertas;
  Trava trava;
  double chamada = 0;
  qint64 linhas = 0;
  for (auto _ : s) {
    abertas.abre();
    const fluxocaixa::Fluxo listado = fluxocaixa::montafluxo();
    linhas = listado.linhas.size();
    sqlite3_trace_v2(abertas.h(), SQLITE_TRACE_PROFILE, &Trava::registra, &trava);
    const auto antes = Relogio::now();
    benchmark::DoNotOptimize(fluxocaixa::fechacaixa(listado));
    chamada += std::chrono::duration<double>(Relogio::now() - antes).count();
    sqlite3_trace_v2(abertas.h(), 0, nullptr, nullptr);
    s.SetIterationTime(trava.segundos());
  }
  s.counters["linhas"] = double(linhas);
  s.counters["chamada_ms"] = 1000.0 * chamada / double(s.iterations());
}

void fechamentochao(benchmark::State& s) {
  Abertas abertas;
  qint64 linhas = 0;
  for (auto _ : s) {
    abertas.abre();
    const auto antes = Relogio::now();
    exec(abertas.h(), "BEGIN IMMEDIATE");
    linhas = 0;
    for (const char* t : kTabelas) {
      exec(abertas.h(), QByteArray("UPDATE ") + t + " SET fechado = 1 WHERE fechado = 0");
      linhas += sqlite3_changes(abertas.h());
    }
    exec(abertas.h(), "COMMIT");
    s.SetIterationTime(std::chrono::duration<double>(Relogio::now() - antes).count());
  }
  s.counters["linhas"] = double(linhas);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> resto{argv[0]};
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a.startsWith("--abertas=")) g_abertas = a.mid(10).toInt();
    else if (a.startsWith("--fechadas=")) g_fechadas = a.mid(11).toInt();
    else if (a.startsWith("--fechar=")) g_fechar = a.mid(9).toInt();
    else if (a.startsWith("--pasta=")) {
      g_pasta = QFile::decodeName(a.mid(8));
      if (!g_pasta.endsWith(QLatin1Char('/'))) g_pasta += QLatin1Char('/');
      g_pastadada = true;
    } else resto.push_back(argv[i]);
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(silencio);
  int n = int(resto.size());
  QApplication app(n, resto.data());
  inicio::preparaaplicacao(app);
  // The window shows the wait window, which is found by name.
  instalaprograma();
  QTemporaryDir dir;
  qputenv("PARVELA_SETTINGS", QFile::encodeName(dir.filePath(QStringLiteral("TolvanePV.ini"))));
  if (g_pastadada) {
    if (!QFile::exists(g_pasta + QStringLiteral("cadastros.mdb"))) falha("a pasta não tem cadastros.mdb");
  } else {
    g_pasta = dir.filePath(QStringLiteral("dados/"));
    QString erro;
    if (!pastadados::cria(g_pasta, &erro)) falha(qPrintable(erro));
  }
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), g_pasta);
  if (!g_pastadada) preenche();
  // A dialog would wait for a person: every one answers its default.
  PlataformaBench plataformabench;
  plataformabench.contaavisos = true;
  instalaPlataforma(&plataformabench);

  for (auto [nome, f] : {std::pair{"fluxo_caixa/programa", &programa}, std::pair{"fluxo_caixa/janela", &janela},
                         std::pair{"fluxo_caixa/chao", &chao}, std::pair{"janela_caixa/programa", &janelacaixa},
                         std::pair{"janela_caixa/chao", &janelacaixachao}})
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseRealTime();
  for (auto [nome, f] : {std::pair{"fechamento/programa", &fechamento}, std::pair{"fechamento/chao", &fechamentochao}})
    benchmark::RegisterBenchmark(nome, f)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

  int m = int(resto.size());
  benchmark::Initialize(&m, resto.data());
  if (benchmark::ReportUnrecognizedArguments(m, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
