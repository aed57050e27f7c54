// The registration windows as the operator meets them, on a data folder made
// by parvela-geradados (compare a folder of 1,000 vehicles with one of
// 300,000): the vehicle window opened from the main menu until it is shown
// and painted, and twenty "Novo" pressed with F1, each until the new record
// is shown. Floors: a bare window opened in the same work area, and the one
// indexed read of the next code. Names end in /programa or /chao; razoes.py
// turns the JSON output into medians and ratios.
//   parvela-bench-cadastros --pasta=DIR [benchmark options]
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/apoiobench.h"
#include "bench/apoiomedida.h"
#include "bench/silencio.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/funcoescadastroveiculos.h"
#include "core/banco.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "operators/frmsenha.h"
#include "operators/inicio.h"
#include "yard/frmprincipal.h"
#include "yard/instalacao.h"

namespace {

QString g_pasta;

const QString kVeiculos = QStringLiteral("frmcadastroveiculos");

// The sqlite3 handle under the program's connection to cadastros.mdb.
qint64 veiculos() {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(chao(), "SELECT COUNT(*) FROM veiculos", -1, &st, nullptr);
  const qint64 n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
  sqlite3_finalize(st);
  return n;
}

void apaga() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void sai() {
  janelas::fecha(kVeiculos);
  janelas::fecha(QStringLiteral("frmprincipal"));
  apaga();
}

// The vehicle window opened by its menu item until it is shown and painted:
// what the operator waits for. Closed untimed after each opening.
void abreprograma(benchmark::State& s) {
  Frmprincipal* p = entra();
  if (!p) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  QAction* menu = p->item(QStringLiteral("mnucadastroveiculos"));
  for (auto _ : s) {
    menu->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(kVeiculos);
    if (!w || !esperapintura(w)) {
      s.SkipWithError("a janela de veículos não abriu");
      break;
    }
    s.PauseTiming();
    const bool novo = !w->txtcodigo->text().isEmpty() && w->lblstatus->text() == QStringLiteral("Novo Registro");
    janelas::fecha(kVeiculos);
    apaga();
    s.ResumeTiming();
    if (!novo) {
      s.SkipWithError("a janela de veículos abriu sem um novo registro");
      break;
    }
  }
  s.counters["veiculos"] = double(veiculos());
  sai();
}

// A bare window of a few boxes opened in the same work area until painted.
void abrechao(benchmark::State& s) {
  Frmprincipal* p = entra();
  QMdiArea* area = p ? p->findChild<QMdiArea*>() : nullptr;
  if (!area) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  for (auto _ : s) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->addWidget(new QLabel(QStringLiteral("Novo Registro"), w));
    for (int i = 0; i < 4; ++i) v->addWidget(new QLineEdit(w));
    QMdiSubWindow* sub = area->addSubWindow(w);
    sub->show();
    const bool pintou = esperapintura(w);
    s.PauseTiming();
    delete sub;
    apaga();
    s.ResumeTiming();
    if (!pintou) {
      s.SkipWithError("a janela vazia não foi pintada");
      break;
    }
  }
  sai();
}

// Twenty "Novo" (F1 sent to the focused box, as the operator presses it),
// each until the window has processed and painted the new record. Before
// each, untimed, a text typed in the model box, which the new record clears.
void novoprograma(benchmark::State& s) {
  Frmprincipal* p = entra();
  if (!p) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
  auto* w = janelas::existente<Frmcadastroveiculos>(kVeiculos);
  if (!w || !esperapintura(w)) {
    s.SkipWithError("a janela de veículos não abriu");
    sai();
    return;
  }
  const QString proximo = funcoescadastroveiculos::proximocodigoveiculos();
  for (auto _ : s) {
    bool novo = true;
    for (int i = 0; i < 20 && novo; ++i) {
      s.PauseTiming();
      w->txtmarca->setText(QStringLiteral("Uno"));
      QWidget* alvo = QApplication::focusWidget();
      if (!alvo || !w->isAncestorOf(alvo)) alvo = w->txtplaca[0];
      s.ResumeTiming();
      QTest::keyClick(alvo, Qt::Key_F1);
      QCoreApplication::processEvents();
      s.PauseTiming();
      novo = w->txtmarca->text().isEmpty() && w->txtcodigo->text() == proximo &&
             w->lblstatus->text() == QStringLiteral("Novo Registro");
      s.ResumeTiming();
    }
    if (!novo) {
      s.SkipWithError("F1 não mostrou um novo veículo");
      break;
    }
  }
  s.counters["veiculos"] = double(veiculos());
  sai();
}

// The one indexed read of the next code, twenty times.
void novochao(benchmark::State& s) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(chao(),
                         "SELECT MAX(n) FROM (SELECT CAST(codigo AS INTEGER) AS n FROM veiculos) WHERE n < ?", -1, &st,
                         nullptr) != SQLITE_OK) {
    s.SkipWithError(sqlite3_errmsg(chao()));
    return;
  }
  const qint64 limite = banco::limiteCodigo(banco::larguraCodigo(QStringLiteral("veiculos")));
  for (auto _ : s) {
    for (int i = 0; i < 20; ++i) {
      sqlite3_bind_int64(st, 1, limite);
      if (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> resto;
  g_pasta = pastadamedida(argc, argv, resto, "parvela-bench-cadastros");
  if (g_pasta.isEmpty()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(silencio);
  int n = int(resto.size());
  QApplication app(n, resto.data());
  QTemporaryDir dir;
  iniciamedida(app, dir, g_pasta);
  PlataformaBench plataformabench;
  instalaPlataforma(&plataformabench);
  std::fprintf(stderr, "pasta %s: %lld veículos\n", qPrintable(g_pasta), veiculos());

  registrapar("abre_veiculos", abreprograma, abrechao, benchmark::kMillisecond);
  registrapar("novo_veiculos_20", novoprograma, novochao, benchmark::kMillisecond);

  int m = int(resto.size());
  benchmark::Initialize(&m, resto.data());
  if (benchmark::ReportUnrecognizedArguments(m, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  instalaPlataforma(nullptr);
  return 0;
}
