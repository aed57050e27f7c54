// The period reports over one year of a data folder made by
// parvela-geradados: the reports window's command end to end (text built and
// the report sheet painted with it), the text alone, and the floor, the same
// day-by-day queries done by bare SQLite through the program's own connection
// and their rows written as the report's lines. The subscriber sheet's
// "Gerar Relatório" over every contract, beside "&Filtrar" listing the same
// contracts. Names end in /programa, /texto, /folha or /chao.
//   parvela-bench-relatorios --pasta=DIR [benchmark options]
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <string>

#include "cashbox/frmrelatorios.h"
#include "cashbox/relatorios.h"
#include "core/banco.h"
#include "core/datas.h"
#include "core/frmfolhaderelatorio.h"
#include "core/funcoesrelatorio.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "operators/inicio.h"
#include "yard/instalacao.h"
#include "bench/apoiobench.h"
#include "bench/apoiomedida.h"
#include "bench/silencio.h"

namespace {

// The year that ends yesterday, as the reports window would ask for it.
QDate g_inicio, g_fim;

class Sql {
 public:
  explicit Sql(const char* sql) {
    if (sqlite3_prepare_v2(chao(), sql, -1, &st_, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(chao()));
      std::exit(1);
    }
  }
  ~Sql() { sqlite3_finalize(st_); }
  // Reads every column of every row for that day; answers the rows read.
  qint64 dia(const QByteArray& d) {
    return dia(d, [this] {
      for (int c = 0; c < sqlite3_column_count(st_); ++c) benchmark::DoNotOptimize(sqlite3_column_text(st_, c));
    });
  }
  // The same, handing each row to linha (which reads it through coluna).
  template <class F>
  qint64 dia(const QByteArray& d, F&& linha) {
    sqlite3_bind_text(st_, 1, d.constData(), int(d.size()), SQLITE_TRANSIENT);
    qint64 n = 0;
    while (sqlite3_step(st_) == SQLITE_ROW) {
      linha();
      ++n;
    }
    sqlite3_reset(st_);
    return n;
  }
  const char* coluna(int c) const {
    const unsigned char* t = sqlite3_column_text(st_, c);
    return t ? reinterpret_cast<const char*>(t) : "";
  }
  int inteiro(int c) const { return sqlite3_column_int(st_, c); }

 private:
  sqlite3_stmt* st_ = nullptr;
};

const char kOrdem[] = " ORDER BY CAST(substr(codigo, 1, instr(codigo, '/') - 1) AS INTEGER), codigo, rowid";

QString periodo(const QDate& d) { return datas::formataData(d); }

Frmrelatorios* janela() {
  auto* w = janelas::instancia<Frmrelatorios>(QStringLiteral("frmrelatorios"));
  janelas::mostra(w);
  return w;
}

// Each run starts as the operator's first report does: no report sheet open.
void fechafolha(benchmark::State& s) {
  s.PauseTiming();
  janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  s.ResumeTiming();
}

// The lines the sheet shows (a long report's paragraphs hold many).
qint64 linhasnafolha() {
  auto* f = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
  return f ? f->txtrelatorio->toPlainText().count(QLatin1Char('\n')) + 1 : 0;
}

// What the operator waits for ends when the sheet is painted with the text.
void esperafolha(benchmark::State& s) {
  auto* f = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
  if (!f || f->txtrelatorio->document()->isEmpty()) {
    s.SkipWithError("a folha de relatório não recebeu o texto");
    return;
  }
  if (!esperapintura(f->txtrelatorio->viewport())) s.SkipWithError("a folha de relatório não foi pintada");
}

void fluxoprograma(benchmark::State& s) {
  Frmrelatorios* w = janela();
  for (auto _ : s) {
    fechafolha(s);
    w->gerarelatoriorecebimentopordata(periodo(g_inicio), periodo(g_fim), QStringLiteral("00001"));
    esperafolha(s);
  }
  s.counters["linhas"] = double(linhasnafolha());
}
void fluxotexto(benchmark::State& s) {
  qint64 n = 0;
  for (auto _ : s) n = relatorios::textofluxocaixa(g_inicio, g_fim, QStringLiteral("00001")).size();
  s.counters["caracteres"] = double(n);
}
// The floor of the cash flow: the same rows read by bare SQLite and written
// as the report's lines (the columns padded by printf), into one text.
void fluxochao(benchmark::State& s) {
  Sql injecao((QByteArray("SELECT operador, valor, tipo, descricao FROM injecao WHERE data = ?") + kOrdem).constData());
  Sql saida((QByteArray("SELECT placa, operador, valor FROM saida WHERE data = ?") + kOrdem).constData());
  Sql sangria((QByteArray("SELECT operador, valor, tipo, descricao FROM sangria WHERE data = ?") + kOrdem).constData());
  Sql mensal((QByteArray("SELECT operador, valorpago, codigocliente FROM mensal WHERE datapagamento = ?") + kOrdem)
                 .constData());
  qint64 linhas = 0, caracteres = 0;
  std::string texto;
  char linha[512];
  const auto escreve = [&](const char* dia, const char* descricao, const char* resto, const char* operador,
                           char cd, const char* valor) {
    char d[128];
    std::snprintf(d, sizeof d, "%s%s", descricao, resto);
    const int n = std::snprintf(linha, sizeof linha, "\r\n%s    %-40.40s  %-5.5s   %c %22s", dia, d, operador, cd, valor);
    texto.append(linha, size_t(n));
  };
  for (auto _ : s) {
    linhas = 0;
    texto.clear();
    for (QDate d = g_inicio; d <= g_fim; d = d.addDays(1)) {
      const QByteArray dia = periodo(d).toUtf8();
      const char* di = dia.constData();
      linhas += injecao.dia(dia, [&] {
        escreve(di, injecao.inteiro(2) == 0 ? "Abertura de Caixa Operador:" : "Injeção de Capital: ",
                injecao.inteiro(2) == 0 ? injecao.coluna(0) : injecao.coluna(3), injecao.coluna(0), 'C',
                injecao.coluna(1));
      });
      linhas += saida.dia(dia, [&] {
        escreve(di, "Estacionamento Veículo Placa ", saida.coluna(0), saida.coluna(1), 'C', saida.coluna(2));
      });
      linhas += sangria.dia(dia, [&] {
        escreve(di, sangria.inteiro(2) == 0 ? "Fechamento de Caixa Operador: " : "Retirada de Capital: ",
                sangria.inteiro(2) == 0 ? sangria.coluna(0) : sangria.coluna(3), sangria.coluna(0), 'D',
                sangria.coluna(1));
      });
      linhas += mensal.dia(dia, [&] {
        escreve(di, "Recebimento de Mensalidade-Cliente:", mensal.coluna(2), mensal.coluna(0), 'C', mensal.coluna(1));
      });
    }
    caracteres = qint64(texto.size());
    benchmark::DoNotOptimize(texto.data());
  }
  s.counters["linhas"] = double(linhas);
  s.counters["caracteres"] = double(caracteres);
}

// The report sheet alone receiving a year of cash flow.
void fluxofolha(benchmark::State& s) {
  const QString texto = relatorios::textofluxocaixa(g_inicio, g_fim, QStringLiteral("00001"));
  for (auto _ : s) {
    fechafolha(s);
    funcoesgerais::mostrarelatorio(texto);
    QCoreApplication::processEvents();
  }
  s.counters["linhas"] = double(linhasnafolha());
}

void acessosprograma(benchmark::State& s) {
  Frmrelatorios* w = janela();
  for (auto _ : s) {
    fechafolha(s);
    w->gerarelatorioacessosperiodo(periodo(g_inicio), periodo(g_fim), QStringLiteral("00001"), true);
    esperafolha(s);
  }
  s.counters["linhas"] = double(linhasnafolha());
}
void acessostexto(benchmark::State& s) {
  qint64 n = 0;
  for (auto _ : s) n = relatorios::textoacessos(g_inicio, g_fim, QStringLiteral("00001"), true).size();
  s.counters["caracteres"] = double(n);
}
void acessoschao(benchmark::State& s) {
  Sql entrada(
      (QByteArray("SELECT placa, tipo, operador, data, hora FROM entrada WHERE data = ?") + kOrdem).constData());
  Sql saida((QByteArray("SELECT placa, data, hora FROM saida WHERE data = ?") + kOrdem).constData());
  qint64 linhas = 0;
  for (auto _ : s) {
    linhas = 0;
    for (QDate d = g_inicio; d <= g_fim; d = d.addDays(1)) {
      const QByteArray dia = periodo(d).toUtf8();
      saida.dia(dia);
      linhas += entrada.dia(dia);
    }
  }
  s.counters["linhas"] = double(linhas);
}

// The subscriber panel: "Gerar Relatório" with every field over the list of
// every contract, until the sheet is painted with it; the floor is "&Filtrar"
// listing the same contracts (all of them), until the list is painted.
Frmrelatorios* painelmensalistas() {
  Frmrelatorios* w = janela();
  w->janelarelatoriomensalistas();
  w->optfiltro[0]->setChecked(true);
  return w;
}
void mensalistasprograma(benchmark::State& s) {
  Frmrelatorios* w = painelmensalistas();
  w->cmdfiltra->click();
  for (auto _ : s) {
    fechafolha(s);
    w->cmdgerarealtoriomensalista->click();
    esperafolha(s);
  }
  s.counters["contratos"] = double(w->listamensalidades->topLevelItemCount());
  s.counters["linhas"] = double(linhasnafolha());
}
// The sheet's text alone, from the same list.
void mensalistastexto(benchmark::State& s) {
  const QList<relatorios::LinhaMensalista> linhas = relatorios::listamensalidades();
  const relatorios::Campos campos{true, true, true, true, true, true};
  qint64 n = 0;
  for (auto _ : s) n = relatorios::textomensalistas(linhas, campos).size();
  s.counters["caracteres"] = double(n);
}
void mensalistaschao(benchmark::State& s) {
  Frmrelatorios* w = painelmensalistas();
  for (auto _ : s) {
    s.PauseTiming();
    w->listamensalidades->clear();
    QCoreApplication::processEvents();
    s.ResumeTiming();
    // Watched from before the click: "&Filtrar" lets events run while it fills.
    Pintura pintura;
    w->listamensalidades->viewport()->installEventFilter(&pintura);
    w->cmdfiltra->click();
    QElapsedTimer t;
    t.start();
    while (!pintura.pintou && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    w->listamensalidades->viewport()->removeEventFilter(&pintura);
    if (!pintura.pintou) s.SkipWithError("a lista não foi pintada");
  }
  s.counters["contratos"] = double(w->listamensalidades->topLevelItemCount());
}

void registra(const std::string& nome, const std::function<void(benchmark::State&)>& f) {
  benchmark::RegisterBenchmark(nome.c_str(), f)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> resto;
  QString pasta = pastadamedida(argc, argv, resto, "parvela-bench-relatorios");
  if (pasta.isEmpty()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(silencio);
  int n = int(resto.size());
  QApplication app(n, resto.data());
  QTemporaryDir dir;
  iniciamedida(app, dir, pasta);
  PlataformaBench plataformabench;
  plataformabench.contaavisos = true;
  instalaPlataforma(&plataformabench);

  g_fim = datas::hoje().addDays(-1);
  g_inicio = g_fim.addDays(-364);
  std::fprintf(stderr, "período %s a %s\n", qPrintable(periodo(g_inicio)), qPrintable(periodo(g_fim)));

  registra("fluxo_ano/programa", fluxoprograma);
  registra("fluxo_ano/texto", fluxotexto);
  registra("fluxo_ano/folha", fluxofolha);
  registra("fluxo_ano/chao", fluxochao);
  registra("acessos_ano/programa", acessosprograma);
  registra("acessos_ano/texto", acessostexto);
  registra("acessos_ano/chao", acessoschao);
  registra("mensalistas/programa", mensalistasprograma);
  registra("mensalistas/texto", mensalistastexto);
  registra("mensalistas/chao", mensalistaschao);

  int m = int(resto.size());
  benchmark::Initialize(&m, resto.data());
  if (benchmark::ReportUnrecognizedArguments(m, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  janelas::fecha(QStringLiteral("frmrelatorios"));
  janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
  instalaPlataforma(nullptr);
  return 0;
}
