// The record windows' steps on a data folder made by parvela-geradados, each
// beside its floor: "Avançar" (F3) of the vehicle and the client windows,
// pressed on the open window until the next record is shown, and the same
// step's data alone; the next code of a new vehicle and of a new client.
// The floor is the one indexed read of bare SQLite through the sqlite3 handle
// of the program's own connection (same file, same pragmas). Names end in
// /programa or /chao; razoes.py turns the JSON output into medians and ratios.
//   parvela-bench-passos --pasta=DIR [benchmark options]
// The folder is upgraded to this build's schema when it is opened: run it on
// a copy of a folder another build shares.
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/apoiobench.h"
#include "bench/apoiomedida.h"
#include "bench/silencio.h"
#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/funcoescadastroclientes.h"
#include "clients/funcoescadastroveiculos.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "operators/frmsenha.h"
#include "operators/inicio.h"
#include "yard/frmprincipal.h"
#include "yard/instalacao.h"

namespace {

QString g_pasta;

// One prepared statement of the floor, bound by position.
using Sql = InstrucaoChao;

// The next record of a table after a code, whole, through the index of the
// code's number: what a step needs at the least.
QString sqlseguinte(const char* tabela) {
  return QStringLiteral(
             "SELECT * FROM %1 WHERE CAST(codigo AS INTEGER) > ? AND CAST(codigo AS INTEGER) < 1000000000000000000 "
             "AND codigo = printf('%05d', CAST(codigo AS INTEGER)) ORDER BY CAST(codigo AS INTEGER) LIMIT 1")
      .arg(QLatin1String(tabela));
}

// The code in the middle of a table's codes (in the order of their number)
// and the one a step forward shows from it, read once, untimed.
struct Meio {
  QString codigo, seguinte;
  qint64 linhas = 0;
  explicit Meio(const char* tabela) {
    Sql n(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
    n.proxima();
    linhas = n.numero(0);
    Sql m(QStringLiteral("SELECT codigo FROM %1 WHERE codigo = printf('%05d', CAST(codigo AS INTEGER)) "
                         "ORDER BY CAST(codigo AS INTEGER) LIMIT 1 OFFSET ?")
              .arg(QLatin1String(tabela)));
    m.liga(1, linhas / 2);
    if (m.proxima()) codigo = m.texto(0);
    Sql s(sqlseguinte(tabela));
    s.liga(1, banco::valorCodigo(codigo));
    if (s.proxima()) seguinte = s.texto(0);
  }
  bool valido() const { return !codigo.isEmpty() && !seguinte.isEmpty(); }
};

// Counts the paints of a widget.
class Pinturas : public QObject {
 public:
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

// The window of a record opened from the main window's menu as the operator
// opens it; F3 pressed on its focused box until the code box has shown the
// next record. Before each press the window is put back on the middle code
// (the search's hand-back), untimed, so every press is the same step.
template <class Janela>
void avancajanela(benchmark::State& s, const char* tabela, const char* menu, const char* nome) {
  const Meio meio(tabela);
  if (!meio.valido()) {
    s.SkipWithError("a tabela não tem dois códigos");
    return;
  }
  Frmprincipal* p = frmprincipalaberto();
  if (!p) p = entra();
  if (!p) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  p->item(QString::fromLatin1(menu))->trigger();
  auto* w = janelas::existente<Janela>(QString::fromLatin1(nome));
  if (!w || !esperapintura(w)) {
    s.SkipWithError("a janela não abriu");
    return;
  }
  Pinturas pinturas;
  w->txtcodigo->installEventFilter(&pinturas);
  for (auto _ : s) {
    s.PauseTiming();
    w->carregaregistrocodigo(meio.codigo);
    QCoreApplication::processEvents();
    const bool posto = w->txtcodigo->text() == meio.codigo;
    QWidget* foco = QApplication::focusWidget();
    if (!foco || !w->isAncestorOf(foco)) foco = w;
    pinturas.n = 0;
    s.ResumeTiming();
    if (!posto) {
      s.SkipWithError("a janela não mostrou o código do meio");
      break;
    }
    QTest::keyClick(foco, Qt::Key_F3);
    QElapsedTimer t;
    t.start();
    while (pinturas.n == 0 && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    s.PauseTiming();
    const bool mostrou = pinturas.n > 0 && w->txtcodigo->text() == meio.seguinte;
    s.ResumeTiming();
    if (!mostrou) {
      s.SkipWithError(qPrintable(QStringLiteral("mostrou %1, esperado %2").arg(w->txtcodigo->text(), meio.seguinte)));
      break;
    }
  }
  w->txtcodigo->removeEventFilter(&pinturas);
  s.counters["linhas"] = double(meio.linhas);
  janelas::fecha(QString::fromLatin1(nome));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The step's data alone: the next code and its record.
template <class Passo>
void avancadados(benchmark::State& s, const char* tabela, Passo passo) {
  const Meio meio(tabela);
  if (!meio.valido()) {
    s.SkipWithError("a tabela não tem dois códigos");
    return;
  }
  for (auto _ : s) {
    const QString c = passo(meio.codigo);
    if (c != meio.seguinte) {
      s.SkipWithError(qPrintable(QStringLiteral("passo a %1, esperado %2").arg(c, meio.seguinte)));
      break;
    }
  }
  s.counters["linhas"] = double(meio.linhas);
}

// The floor: the next record whole, every column read, in one indexed read.
void avancachao(benchmark::State& s, const char* tabela) {
  const Meio meio(tabela);
  if (!meio.valido()) {
    s.SkipWithError("a tabela não tem dois códigos");
    return;
  }
  Sql q(sqlseguinte(tabela));
  const qint64 v = banco::valorCodigo(meio.codigo);
  for (auto _ : s) {
    q.liga(1, v);
    if (!q.proxima()) {
      s.SkipWithError("nenhum registro seguinte");
      break;
    }
    for (int c = 0; c < q.colunas(); ++c) benchmark::DoNotOptimize(q.texto(c));
    q.fim();
  }
  s.counters["linhas"] = double(meio.linhas);
}

// The next code of a new record ("Novo").
void proximoprograma(benchmark::State& s, const std::function<QString()>& proximo) {
  for (auto _ : s) {
    const QString c = proximo();
    if (c.isEmpty()) {
      s.SkipWithError("nenhum código livre");
      break;
    }
    benchmark::DoNotOptimize(c);
  }
}
// Its floor: the highest number that fits, from the top of the index.
void proximochao(benchmark::State& s, const char* tabela) {
  Sql q(QStringLiteral("SELECT MAX(CAST(codigo AS INTEGER)) FROM %1 WHERE CAST(codigo AS INTEGER) < 100000000")
            .arg(QLatin1String(tabela)));
  for (auto _ : s) {
    q.proxima();
    benchmark::DoNotOptimize(q.numero(0) + 1);
    q.fim();
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> resto;
  g_pasta = pastadamedida(argc, argv, resto, "parvela-bench-passos", "DIR é uma pasta feita por parvela-geradados (uma cópia: o esquema é atualizado).");
  if (g_pasta.isEmpty()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(silencio);
  int n = int(resto.size());
  QApplication app(n, resto.data());
  QTemporaryDir dir;
  iniciamedida(app, dir, g_pasta);
  PlataformaBench plataformabench;
  plataformabench.contaavisos = true;
  instalaPlataforma(&plataformabench);

  namespace fv = funcoescadastroveiculos;
  namespace fc = funcoescadastroclientes;
  registrapar(
      "avanca_veiculo",
      [](benchmark::State& s) {
        avancajanela<Frmcadastroveiculos>(s, "veiculos", "mnucadastroveiculos", "frmcadastroveiculos");
      },
      [](benchmark::State& s) { avancachao(s, "veiculos"); }, benchmark::kMillisecond);
  registrapar(
      "avanca_veiculo_dados",
      [](benchmark::State& s) {
        avancadados(s, "veiculos", [](const QString& c) {
          const fv::Passo p = fv::proximoregistroveiculos(c);
          return p.veiculo ? p.veiculo->codigo : QString();
        });
      },
      [](benchmark::State& s) { avancachao(s, "veiculos"); }, benchmark::kMillisecond);
  registrapar(
      "avanca_cliente",
      [](benchmark::State& s) {
        avancajanela<Frmcadastroclientes>(s, "clientes", "mnuclientes", "frmcadastroclientes");
      },
      [](benchmark::State& s) { avancachao(s, "clientes"); },
      benchmark::kMillisecond);
  registrapar(
      "avanca_cliente_dados",
      [](benchmark::State& s) {
        avancadados(s, "clientes", [](const QString& c) {
          const fc::Passo p = fc::proximoregistroclientes(c);
          return p.cliente ? p.cliente->codigo : QString();
        });
      },
      [](benchmark::State& s) { avancachao(s, "clientes"); },
      benchmark::kMillisecond);
  registrapar(
      "proximo_codigo_veiculo", [](benchmark::State& s) { proximoprograma(s, fv::proximocodigoveiculos); },
      [](benchmark::State& s) { proximochao(s, "veiculos"); }, benchmark::kMillisecond);
  registrapar(
      "proximo_codigo_cliente_novo", [](benchmark::State& s) { proximoprograma(s, fc::proximocodigoclientes); },
      [](benchmark::State& s) { proximochao(s, "clientes"); }, benchmark::kMillisecond);

  int m = int(resto.size());
  benchmark::Initialize(&m, resto.data());
  if (benchmark::ReportUnrecognizedArguments(m, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  janelas::fecha(QStringLiteral("frmprincipal"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  instalaPlataforma(nullptr);
  return 0;
}
