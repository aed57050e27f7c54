// The counter's operations on a data folder made by parvela-geradados, each
// beside its floor: the same work done by bare SQLite through the sqlite3
// handle of the program's own connection (same file, same pragmas), SQLite's
// own LIKE on a plain connection for the search, or, for start-up, a bare Qt
// Widgets program that links nothing of ours. Names end in /programa or /chao; razoes.py
// turns the JSON output into medians and ratios.
//   parvela-bench --pasta=DIR [benchmark options]
#include <dirent.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <unordered_set>
#include <vector>

#include "bench/apoiobench.h"
#include "bench/apoiomedida.h"
#include "bench/silencio.h"
#include "clients/clientes.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/funcoescadastroveiculos.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/consultaslocaliza.h"
#include "core/datas.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "operators/frmsenha.h"
#include "operators/inicio.h"
#include "payables/contasapagar.h"
#include "payables/frmdetalhesapagar.h"
#include "yard/frmprincipal.h"
#include "yard/frmsaida.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoessaida.h"
#include "yard/instalacao.h"
#include "yard/listapatio.h"

namespace {

QString g_pasta;
QString g_configuracoes;

// One prepared statement of the floor, bound by position.
using Sql = InstrucaoChao;

void exec(const char* sql) {
  char* erro = nullptr;
  if (sqlite3_exec(chao(), sql, nullptr, nullptr, &erro) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, erro);
    std::exit(1);
  }
}

qint64 maiorrowid(const char* tabela) {
  Sql q(QByteArray("SELECT COALESCE(MAX(rowid), 0) FROM ").append(tabela).constData());
  q.proxima();
  const qint64 n = q.numero(0);
  q.fim();
  return n;
}

// Rows that a benchmark added go when it ends, so the folder stays as made.
struct Restaura {
  const char* tabela;
  qint64 antes;
  explicit Restaura(const char* t) : tabela(t), antes(maiorrowid(t)) {}
  ~Restaura() {
    Sql q(QByteArray("DELETE FROM ").append(tabela).append(" WHERE rowid > ?").constData());
    q.liga(1, antes).executa();
  }
};

// Codes of up to 1000 rows of a table drawn at random from the whole of it.
std::vector<QByteArray> codigosde(const char* tabela, std::mt19937_64& g) {
  std::vector<QByteArray> r;
  const qint64 n = maiorrowid(tabela);
  Sql q(QByteArray("SELECT codigo FROM ").append(tabela).append(" WHERE rowid = ?").constData());
  for (int i = 0; i < 1000 && n > 0; ++i) {
    q.liga(1, qint64(g() % quint64(n)) + 1);
    if (q.proxima()) r.push_back(q.texto(0).toUtf8());
    q.fim();
  }
  return r;
}

// Samples of what the counter looks up: codes, external codes and plates,
// drawn from the whole table, the plates and codes of open entries, and
// codes of vehicles and clients.
struct Amostras {
  std::vector<QByteArray> codigos, externos, placas, abertas, veiculos, clientes;
};
const Amostras& amostras() {
  static Amostras a = [] {
    Amostras r;
    std::mt19937_64 g(7);
    const qint64 n = maiorrowid("entrada");
    Sql q("SELECT codigo, codigodebarras, placa FROM entrada WHERE rowid = ?");
    Sql abertas("SELECT placa, codigodebarras, codigo FROM entrada WHERE finalizado = 0 ORDER BY random() LIMIT 500");
    while (abertas.proxima()) {
      r.placas.push_back(abertas.texto(0).toUtf8());
      r.externos.push_back(abertas.texto(1).toUtf8());
      r.abertas.push_back(abertas.texto(2).toUtf8());
    }
    abertas.fim();
    r.veiculos = codigosde("veiculos", g);
    r.clientes = codigosde("clientes", g);
    for (int i = 0; i < 1000 && n > 0; ++i) {
      q.liga(1, qint64(g() % quint64(n)) + 1);
      if (q.proxima()) {
        r.codigos.push_back(q.texto(0).toUtf8());
        if (i % 2) {
          r.externos.push_back(q.texto(1).toUtf8());
          r.placas.push_back(q.texto(2).toUtf8());
        }
      }
      q.fim();
    }
    std::shuffle(r.externos.begin(), r.externos.end(), g);
    std::shuffle(r.placas.begin(), r.placas.end(), g);
    return r;
  }();
  return a;
}

// ---- registering an entry and finishing one ----

void registraprograma(benchmark::State& s) {
  Restaura r("entrada");
  const QString data = datas::dataHoje(), hora = datas::horaAgora();
  for (auto _ : s)
    benchmark::DoNotOptimize(funcoesentrada::adicionaregistroentrada(
        data, hora, QStringLiteral("BEN1C23"), QStringLiteral("0"), QString(), QString(), QStringLiteral("42")));
}

void registrachao(benchmark::State& s) {
  Restaura r("entrada");
  const QByteArray yy = QByteArray::number(datas::hoje().year() % 100).rightJustified(2, '0');
  const QByteArray data = datas::dataHoje().toUtf8(), hora = datas::horaAgora().toUtf8();
  Sql seq(banco::consultaCodigoAnual(QStringLiteral("entrada")).replace(QStringLiteral(":yy"), QStringLiteral("?"))
              .toUtf8()
              .constData());
  Sql ins("INSERT INTO entrada (codigo, data, hora, placa, operador, finalizado, sinal, codigocliente, tipo, "
          "codigodebarras) VALUES (?,?,?,'BEN1C23','00001',0,'0,00','0000','0','42')");
  for (auto _ : s) {
    exec("BEGIN IMMEDIATE");
    seq.liga(1, yy);
    const qint64 n = seq.proxima() ? seq.numero(0) : 0;
    seq.fim();
    ins.liga(1, QByteArray::number(n + 1).rightJustified(5, '0') + '/' + yy).liga(2, data).liga(3, hora).executa();
    exec("COMMIT");
  }
}

// ---- the exit ----

// An open entry added untimed before each exit, with a plate of its own.
class Entradas {
 public:
  Entradas()
      : ins_(
            "INSERT INTO entrada (codigo, data, hora, placa, operador, finalizado, sinal, codigocliente, tipo, "
            "codigodebarras) VALUES (?,?,'08:00:00',?,'00001',0,'0,00','0000','0',?)") {}
  // The code and plate of a new open entry of today.
  std::pair<QString, QString> nova() {
    ++n_;
    const QString codigo = QStringLiteral("B%1/99").arg(n_);
    const QString placa = QStringLiteral("BZQ%1").arg(n_ % 10000, 4, 10, QLatin1Char('0'));
    ins_.liga(1, codigo.toUtf8())
        .liga(2, datas::dataHoje().toUtf8())
        .liga(3, placa.toUtf8())
        .liga(4, QByteArray::number(900000000000LL + n_))
        .executa();
    return {codigo, placa};
  }

 private:
  Sql ins_;
  int n_ = 0;
};

// The exit as the window stores it: funcoessaida::registrasaida of the row
// the exit window shows (read untimed by its plate, as the window read it).
void saidaprograma(benchmark::State& s) {
  Restaura re("entrada"), rs("saida");
  Entradas entradas;
  for (auto _ : s) {
    s.PauseTiming();
    const auto [codigo, placa] = entradas.nova();
    const std::optional<funcoesentrada::Entrada> e = funcoesentrada::leentradaaberta(placa);
    if (!e) {
      s.SkipWithError("a entrada acrescentada não está no pátio");
      break;
    }
    const EntradaMostrada linha = funcoesentrada::mostradade(*e);
    s.ResumeTiming();
    funcoessaida::registrasaida(linha, placa, Dinheiro::deReais(10), QStringLiteral("Dinheiro"));
  }
}

// The least an exit is: insert the exit and mark its entry finished, in one
// transaction.
void saidachao(benchmark::State& s) {
  Restaura re("entrada"), rs("saida");
  Entradas entradas;
  Sql sai(
      "INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, pagamento, fechado) "
      "VALUES (?,?,'10:00:00',?,'10,00','00001','42','Dinheiro',0)");
  Sql fim("UPDATE entrada SET finalizado = 1 WHERE codigo = ?");
  const QByteArray data = datas::dataHoje().toUtf8();
  for (auto _ : s) {
    s.PauseTiming();
    const auto [codigo, placa] = entradas.nova();
    const QByteArray c = codigo.toUtf8();
    s.ResumeTiming();
    exec("BEGIN IMMEDIATE");
    sai.liga(1, c).liga(2, data).liga(3, placa.toUtf8()).executa();
    fim.liga(1, c).executa();
    exec("COMMIT");
  }
}

// ---- lookups ----

// The program's lookup f of each sample in turn.
template <typename F>
void cadaamostra(benchmark::State& s, const std::vector<QByteArray>& a, F f) {
  size_t i = 0;
  for (auto _ : s) benchmark::DoNotOptimize(f(QString::fromUtf8(a[i++ % a.size()])));
}

// The first column of sql bound to each sample in turn, read as text: what a
// lookup of one value costs at least.
void valorchao(benchmark::State& s, const std::vector<QByteArray>& a, const char* sql) {
  Sql q(sql);
  size_t i = 0;
  for (auto _ : s) {
    q.liga(1, a[i++ % a.size()]);
    benchmark::DoNotOptimize(q.proxima() ? q.texto(0) : QString());
    q.fim();
  }
}

void codigoprograma(benchmark::State& s) { cadaamostra(s, amostras().codigos, funcoesentrada::retornahoraentrada); }
void codigochao(benchmark::State& s) {
  valorchao(s, amostras().codigos, "SELECT hora FROM entrada WHERE codigo = ? ORDER BY rowid LIMIT 1");
}

void externoprograma(benchmark::State& s) {
  cadaamostra(s, amostras().externos, funcoesentrada::retornaplacacodigodebarras);
}
void externochao(benchmark::State& s) {
  valorchao(s, amostras().externos,
            "SELECT placa FROM entrada WHERE codigodebarras = ? AND finalizado = 0 ORDER BY rowid LIMIT 1");
}

// The first open entry by its code, whole, as the exit by a receipt's code
// reads it on the entry table's connection.
void abertaprograma(benchmark::State& s) {
  cadaamostra(s, amostras().abertas, [](const QString& codigo) {
    return funcoesentrada::linhaabertadocodigo(funcoesconexao::abreconexaoentrada(), codigo);
  });
}

// A whole row by its code, every column read as text: what the vehicle and
// client lookups cost at least.
void linhachao(benchmark::State& s, const std::vector<QByteArray>& a, const char* sql) {
  Sql q(sql);
  size_t i = 0;
  for (auto _ : s) {
    q.liga(1, a[i++ % a.size()]);
    if (q.proxima()) {
      QStringList campos;
      for (int c = 0; c < sqlite3_column_count(q.instrucao()); ++c) campos << q.texto(c);
      benchmark::DoNotOptimize(campos);
    }
    q.fim();
  }
}

void abertachao(benchmark::State& s) {
  linhachao(s, amostras().abertas, "SELECT * FROM entrada WHERE codigo = ? AND +finalizado = 0 ORDER BY rowid LIMIT 1");
}

// A vehicle by its code, the whole record, as the vehicle window and the
// change of an entry's vehicle read it.
void veiculoprograma(benchmark::State& s) { cadaamostra(s, amostras().veiculos, funcoescadastroveiculos::leveiculo); }
void veiculochao(benchmark::State& s) {
  linhachao(s, amostras().veiculos, "SELECT * FROM veiculos WHERE codigo = ? ORDER BY rowid LIMIT 1");
}

// A client by its code, the whole record, as the client window and the
// subscriber contracts read it.
void clienteprograma(benchmark::State& s) { cadaamostra(s, amostras().clientes, funcoescadastroclientes::lecliente); }
void clientechao(benchmark::State& s) {
  linhachao(s, amostras().clientes, "SELECT * FROM clientes WHERE codigo = ? ORDER BY rowid LIMIT 1");
}

// A client's name by its code, as the entry, exit and reception windows show it.
void nomeclienteprograma(benchmark::State& s) {
  cadaamostra(s, amostras().clientes, funcoescadastroclientes::retornarazaosocialcliente);
}
void nomeclientechao(benchmark::State& s) {
  valorchao(s, amostras().clientes, "SELECT razaosocial FROM clientes WHERE codigo = ? ORDER BY rowid LIMIT 1");
}

void placaprograma(benchmark::State& s) { cadaamostra(s, amostras().placas, funcoesentrada::verificaplacanopatio); }
void placachao(benchmark::State& s) {
  const auto& a = amostras().placas;
  Sql q("SELECT 1 FROM entrada WHERE placa = ? AND finalizado = 0 LIMIT 1");
  size_t i = 0;
  for (auto _ : s) {
    q.liga(1, a[i++ % a.size()]);
    benchmark::DoNotOptimize(q.proxima());
    q.fim();
  }
}

// ---- the yard list ----

// Leaves only the last `abertas` open entries open for the lifetime of the
// object (0: all of them), in a transaction that is rolled back.
struct SoAbertas {
  bool ativa = false;
  explicit SoAbertas(int abertas) {
    if (abertas <= 0) return;
    ativa = true;
    exec("BEGIN");
    Sql q("UPDATE entrada SET finalizado = 1 WHERE finalizado = 0 AND rowid NOT IN "
          "(SELECT rowid FROM entrada WHERE finalizado = 0 ORDER BY rowid DESC LIMIT ?)");
    q.liga(1, qint64(abertas)).executa();
  }
  ~SoAbertas() {
    if (ativa) exec("ROLLBACK");
  }
};

qint64 contaabertas() {
  Sql q("SELECT COUNT(*) FROM entrada WHERE finalizado = 0");
  q.proxima();
  const qint64 n = q.numero(0);
  q.fim();
  return n;
}

void listaprograma(benchmark::State& s, int abertas) {
  SoAbertas so(abertas);
  QTreeWidget lista;
  lista.setColumnCount(5);
  lista.setUniformRowHeights(true);
  lista.resize(700, 400);
  lista.show();
  QCoreApplication::processEvents();
  for (auto _ : s) {
    funcoesentrada::carregalistatemporeal(&lista);
    QCoreApplication::processEvents();
  }
  s.counters["linhas"] = double(lista.topLevelItemCount());
}
void listachao(benchmark::State& s, int abertas) {
  SoAbertas so(abertas);
  // The program's own join (the vehicle of each plate in any spelling), read
  // bare.
  Sql q((funcoesentrada::consultalinhaspatio(false) + QStringLiteral(" ORDER BY e.rowid")).toUtf8().constData());
  qint64 linhas = 0;
  for (auto _ : s) {
    linhas = 0;
    while (q.proxima()) {
      for (int c = 1; c < 10; ++c) benchmark::DoNotOptimize(q.texto(c));
      ++linhas;
    }
    q.fim();
  }
  s.counters["linhas"] = double(linhas);
}

// ---- settings and table opening ----

void opcaoprograma(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(funcoesregistro::leopcao(QStringLiteral("11")));
}
// What a read must do at least: look at the file.
void opcaochao(benchmark::State& s) {
  const QByteArray arquivo = QFile::encodeName(g_configuracoes);
  struct stat st;
  for (auto _ : s) benchmark::DoNotOptimize(::stat(arquivo.constData(), &st));
}

void aberturaprograma(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(funcoesconexao::abreconexaoentrada());
}
// A bare program's check that the table is there.
void aberturachao(benchmark::State& s) {
  Sql q("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entrada'");
  for (auto _ : s) {
    benchmark::DoNotOptimize(q.proxima());
    q.fim();
  }
}

// ---- the search window ----

// The search window listing the vehicles whose plate holds texto (every
// vehicle for ""), in table order or sorted by its first column: "Buscar"
// pressed until the list is laid out and its first screen painted, what the
// operator waits for. The list reads its first rows; the others as it is
// scrolled.
// The rows the window read for its first screen, which its floor reads too.
int g_linhaslocaliza = 128;

void localizaprograma(benchmark::State& s, bool ordenada, const QString& texto) {
  Frmlocaliza* f = frmlocaliza();
  f->lbltipo->setText(QStringLiteral("1"));
  f->optopcao[0]->setChecked(true);
  f->txtnome->setText(texto);
  f->show();
  QCoreApplication::processEvents();
  if (ordenada) emit f->lista->header()->sectionClicked(0);
  for (auto _ : s) {
    f->cmdbuscar->click();
    QCoreApplication::processEvents();
    f->lista->viewport()->repaint();
  }
  // The rows whose texts the window read: its first read.
  s.counters["linhas"] = double(f->lista->lidas());
  if (f->lista->lidas() > 0) g_linhaslocaliza = f->lista->lidas();
  const QModelIndex ultima = f->lista->indexAt(QPoint(1, f->lista->viewport()->height() - 1));
  s.counters["visiveis"] = ultima.isValid() ? double(ultima.row() + 1) : double(f->lista->linhas());
  janelas::fecha(QStringLiteral("frmlocaliza"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A connection of SQLite's own, without the program's functions: its LIKE
// folds ASCII letters only, the least a search can cost.
sqlite3* conexaopura() {
  static sqlite3* h = [] {
    sqlite3* r = nullptr;
    const QByteArray arquivo = QFile::encodeName(g_pasta + QStringLiteral("/cadastros.mdb"));
    if (sqlite3_open_v2(arquivo.constData(), &r, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "não abriu %s\n", arquivo.constData());
      std::exit(1);
    }
    return r;
  }();
  return h;
}

// The rows the window reads first (as many as its first read), straight
// from SQLite: every plate for an empty text, SQLite's own LIKE otherwise,
// by the plate's own index for the sorted list.
void localizachao(benchmark::State& s, bool ordenada, const QByteArray& texto) {
  sqlite3_stmt* q = nullptr;
  const QByteArray sql = QByteArray("SELECT placa, codigo FROM veiculos WHERE ") +
                         (texto.isEmpty() ? "placa IS NOT NULL" : "placa LIKE ?") +
                         (ordenada ? " ORDER BY placa, rowid" : " ORDER BY rowid") + " LIMIT " +
                         QByteArray::number(g_linhaslocaliza);
  if (sqlite3_prepare_v2(conexaopura(), sql.constData(), -1, &q, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(conexaopura()));
    std::exit(1);
  }
  const QByteArray padrao = '%' + texto + '%';
  qint64 linhas = 0;
  for (auto _ : s) {
    linhas = 0;
    if (!texto.isEmpty()) sqlite3_bind_text(q, 1, padrao.constData(), int(padrao.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW) {
      benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
      benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))));
      ++linhas;
    }
    sqlite3_reset(q);
  }
  sqlite3_finalize(q);
  s.counters["linhas"] = double(linhas);
}

// End in the list of the empty vehicle search, sent to the focused list as
// the operator presses it, until the last row is painted with its text read:
// what the operator waits for. Each time on a search made afresh (untimed),
// so that the last rows are read again, once the list knows its whole length
// (its identities, read on a thread of their own after the first screen: the
// wait from "Buscar" until then is the counter `comprimento_ms`).
int g_visiveisfim = 16;

// The search window of every vehicle, shown, not searched yet.
Frmlocaliza* janelaveiculos() {
  Frmlocaliza* f = frmlocaliza();
  f->lbltipo->setText(QStringLiteral("1"));
  f->optopcao[0]->setChecked(true);
  f->txtnome->clear();
  f->show();
  QCoreApplication::processEvents();
  return f;
}

// "Buscar" until the list knows its whole length, then the row chosen in
// the focused list and painted; false when a minute was not enough.
bool buscatoda(Frmlocaliza* f, int linha) {
  QElapsedTimer t;
  t.start();
  f->cmdbuscar->click();
  while (!f->listacompleta()) {
    if (t.elapsed() > 60000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  f->lista->setFocus();
  f->lista->escolhe(linha);
  QCoreApplication::processEvents();
  f->lista->viewport()->repaint();
  return true;
}

void fimprograma(benchmark::State& s) {
  Frmlocaliza* f = janelaveiculos();
  double comprimento = 0;
  qint64 vezes = 0;
  const auto prepara = [&]() -> bool {
    QElapsedTimer t;
    t.start();
    if (!buscatoda(f, 0)) return false;
    comprimento += double(t.nsecsElapsed()) / 1e6;
    ++vezes;
    return true;
  };
  bool certo = true;
  for (auto _ : s) {
    s.PauseTiming();
    certo = prepara();
    s.ResumeTiming();
    if (!certo) break;
    QTest::keyClick(f->lista, Qt::Key_End);
    QCoreApplication::processEvents();
    f->lista->viewport()->repaint();
    s.PauseTiming();
    const int ultima = f->lista->linhas() - 1;
    certo = f->lista->linhaatual() == ultima && f->lista->modelo()->lida(ultima);
    s.ResumeTiming();
    if (!certo) break;
  }
  if (!certo) s.SkipWithError("End não chegou à última linha com seu texto");
  s.counters["linhas"] = double(f->lista->linhas());
  s.counters["lidas"] = double(f->lista->lidas());
  if (vezes > 0) s.counters["comprimento_ms"] = comprimento / double(vezes);
  const QModelIndex primeira = f->lista->indexAt(QPoint(1, 1));
  if (primeira.isValid()) g_visiveisfim = std::max(f->lista->linhas() - primeira.row(), 1);
  janelas::fecha(QStringLiteral("frmlocaliza"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click on the plate header with the second row chosen, in the list of
// the empty vehicle search read whole in table order, until the click
// returns: what the window makes the operator wait for. The sorted list is
// read on a thread of its own and the chosen row put back once it comes
// (counter `ordenada_ms`: from the click until then). Each time in a window
// opened and searched afresh (untimed): a sorted window stays sorted.
void cabecalhoprograma(benchmark::State& s) {
  const auto fecha = [] {
    janelas::fecha(QStringLiteral("frmlocaliza"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  double ordenada = 0;
  qint64 vezes = 0;
  bool certo = true;
  for (auto _ : s) {
    s.PauseTiming();
    Frmlocaliza* f = janelaveiculos();
    certo = buscatoda(f, 1);
    QElapsedTimer t;
    t.start();
    s.ResumeTiming();
    if (!certo) break;
    QHeaderView* h = f->lista->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + 5, h->height() / 2));
    s.PauseTiming();
    while (!(f->listacompleta() && f->lista->escolhida()) && t.elapsed() < 60000)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    certo = f->listacompleta() && f->lista->escolhida();
    ordenada += double(t.nsecsElapsed()) / 1e6;
    ++vezes;
    fecha();
    s.ResumeTiming();
    if (!certo) break;
  }
  if (!certo) s.SkipWithError("a linha escolhida não voltou depois da ordenação");
  if (vezes > 0) s.counters["ordenada_ms"] = ordenada / double(vezes);
  fecha();
}

// The last screen of vehicles with a plate, straight from SQLite.
void fimchao(benchmark::State& s) {
  sqlite3_stmt* q = nullptr;
  const QByteArray sql =
      QByteArray("SELECT placa, codigo FROM veiculos WHERE placa IS NOT NULL ORDER BY rowid DESC LIMIT ") +
      QByteArray::number(g_visiveisfim);
  if (sqlite3_prepare_v2(conexaopura(), sql.constData(), -1, &q, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql.constData(), sqlite3_errmsg(conexaopura()));
    std::exit(1);
  }
  for (auto _ : s) {
    while (sqlite3_step(q) == SQLITE_ROW) {
      benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
      benchmark::DoNotOptimize(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 1))));
    }
    sqlite3_reset(q);
  }
  sqlite3_finalize(q);
}

// ---- adding a vehicle ----

// Plates no stored vehicle holds in any spelling, one per call: each save
// must be a save, not a refusal of a plate taken.
class PlacasNovas {
 public:
  std::pair<QString, QString> proxima() {
    for (;;) {
      const int n = n_++;
      const QString letras = QStringLiteral("Q%1%2").arg(QChar('A' + n / 10000 % 26)).arg(QChar('A' + n / 260000 % 26));
      const QString resto = QStringLiteral("%1").arg(n % 10000, 4, 10, QLatin1Char('0'));
      usadas_.liga(1, placa::armazena(letras + resto).toUtf8());
      const bool tomada = usadas_.proxima();
      usadas_.fim();
      if (!tomada) return {letras, resto};
    }
  }
  static qint64 veiculos() {
    Sql q("SELECT COUNT(*) FROM veiculos");
    q.proxima();
    return q.numero(0);
  }

 private:
  Sql usadas_{QStringLiteral("SELECT 1 FROM veiculos WHERE %1 = ?")
                  .arg(placa::expressaoarmazenada(QStringLiteral("placa")))
                  .toUtf8()
                  .constData()};
  int n_ = 0;
};

// The vehicle window's save of a new vehicle, the whole of what F5 does:
// the checks and the insert in one transaction, the message, the yard list
// rebuilt (its vehicle texts), and the window back at a new vehicle with the
// next code. The plate is typed untimed into the boxes, as the operator does.
void cadastraveiculoprograma(benchmark::State& s) {
  Restaura r("veiculos");
  Frmprincipal* p = entra();
  if (!p) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
  auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
  if (!w || !esperapintura(w)) {
    s.SkipWithError("a janela de veículos não abriu");
    return;
  }
  PlacasNovas placas;
  const qint64 antes = PlacasNovas::veiculos();
  Sql gravada("SELECT placa FROM veiculos WHERE codigo = ?");
  for (auto _ : s) {
    s.PauseTiming();
    const auto [letras, resto] = placas.proxima();
    const QString codigo = w->txtcodigo->text();
    w->txtplaca[0]->clear();
    w->txtplaca[1]->clear();
    QTest::keyClicks(w->txtplaca[0], letras);
    QTest::keyClicks(w->txtplaca[1], resto);
    w->txtmarca->setText(QStringLiteral("Uno"));
    s.ResumeTiming();
    QTest::keyClick(w->txtplaca[1], Qt::Key_F5);
    QCoreApplication::processEvents();
    s.PauseTiming();
    gravada.liga(1, codigo.toUtf8());
    const bool gravou = w->txtcodigo->text() != codigo && gravada.proxima() && gravada.texto(0) == letras + resto;
    gravada.fim();
    s.ResumeTiming();
    if (!gravou) {
      s.SkipWithError("o veículo não foi gravado");
      break;
    }
  }
  s.counters["veiculos"] = double(antes);
  janelas::fecha(QStringLiteral("frmcadastroveiculos"));
  janelas::fecha(QStringLiteral("frmprincipal"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Vehicles added one after another, each of which must be stored: grava
// gets the new plate with the timing paused, makes its set-up, resumes the
// timing and adds the vehicle.
template <typename Grava>
void veiculosseguidos(benchmark::State& s, Grava grava) {
  Restaura r("veiculos");
  PlacasNovas placas;
  const qint64 antes = PlacasNovas::veiculos();
  for (auto _ : s) {
    s.PauseTiming();
    const auto [letras, resto] = placas.proxima();
    const funcoescadastroveiculos::ResultadoVeiculo v = grava(letras, resto);
    if (v.desfecho != cadastro::Desfecho::Inserido) {
      s.SkipWithError(qPrintable(QStringLiteral("recusado: %1").arg(v.mensagem)));
      break;
    }
  }
  s.counters["veiculos"] = double(antes);
}

// The same save without the window: the next code the window shows for a
// new vehicle, then the checks and the insert in one transaction
// (funcoescadastroveiculos::salvaregistroveiculos).
void cadastraveiculodados(benchmark::State& s) {
  const auto sim = [](const QString&) { return true; };
  veiculosseguidos(s, [&s, &sim](const QString& letras, const QString& resto) {
    funcoescadastroveiculos::FormVeiculo f;
    f.txtplaca = {letras, resto};
    f.txtdatacadastro = datas::dataHoje();
    f.txtmarca = QStringLiteral("Uno");
    s.ResumeTiming();
    f.txtcodigo = funcoescadastroveiculos::proximocodigoveiculos();
    return funcoescadastroveiculos::salvaregistroveiculos(f, false, false, sim);
  });
}

// The counter's quick registration (the entry window's "Salvar" of its
// vehicle panel): next code, checks and insert in one transaction.
void cadastrorapidoprograma(benchmark::State& s) {
  veiculosseguidos(s, [&s](const QString& letras, const QString& resto) {
    funcoescadastroveiculos::CadastroRapido d;
    d.txtplaca = {letras, resto};
    d.combo = QStringLiteral("Fiat");
    d.txtmarca = QStringLiteral("Uno");
    d.txtcor = QStringLiteral("Prata");
    d.tipo = 0;
    s.ResumeTiming();
    return funcoescadastroveiculos::cadastrarapidoveiculo(d);
  });
}

// The least an added vehicle is: in one write transaction, the code and the
// plate looked up through their indexes, the insert, the commit.
void cadastraveiculochao(benchmark::State& s) {
  Restaura r("veiculos");
  PlacasNovas placas;
  Sql codigo("SELECT 1 FROM veiculos WHERE codigo = ?");
  Sql placa("SELECT 1 FROM veiculos WHERE placa = ?");
  Sql ins(
      "INSERT INTO veiculos (codigo, placa, datacadastro, fabricante, marca, cor, tipo) "
      "VALUES (?,?,'15/12/2026','Fiat','Uno','Prata','0')");
  qint64 n = 0;
  for (auto _ : s) {
    s.PauseTiming();
    const auto [letras, resto] = placas.proxima();
    const QByteArray p = (letras + resto).toUtf8(), c = "B" + QByteArray::number(++n).rightJustified(7, '0');
    s.ResumeTiming();
    exec("BEGIN IMMEDIATE");
    codigo.liga(1, c);
    benchmark::DoNotOptimize(codigo.proxima());
    codigo.fim();
    placa.liga(1, p);
    benchmark::DoNotOptimize(placa.proxima());
    placa.fim();
    ins.liga(1, c).liga(2, p).executa();
    exec("COMMIT");
  }
}

// ---- payables ----

// Ten thousand open bills of five hundred suppliers, added for the lifetime
// of the object.
struct Contas {
  Restaura ra{"apagar"}, rf{"fornecedores"};
  Contas() {
    exec("BEGIN");
    Sql f("INSERT INTO fornecedores (codigo, razaosocial, tipopessoa) VALUES (?,?,1)");
    for (int i = 1; i <= 500; ++i)
      f.liga(1, QByteArray("F") + QByteArray::number(i).rightJustified(4, '0'))
          .liga(2, "Fornecedor " + QByteArray::number(i))
          .executa();
    Sql c(
        "INSERT INTO apagar (codigo, descricao, valor, vencimento, baixado, codigofornecedor, datacadastro) "
        "VALUES (?,?,'123,45',?,0,?,'01/01/2026')");
    const QDate hoje = datas::hoje();
    for (int i = 1; i <= 10000; ++i)
      c.liga(1, QByteArray("A") + QByteArray::number(i).rightJustified(6, '0'))
          .liga(2, "Conta " + QByteArray::number(i))
          .liga(3, hoje.addDays(i % 400 - 100).toString(QStringLiteral("dd/MM/yyyy")).toUtf8())
          .liga(4, QByteArray("F") + QByteArray::number(1 + i % 520).rightJustified(4, '0'))
          .executa();
    exec("COMMIT");
  }
};

// The overview window listing every open bill up to a limit years ahead.
void apagarprograma(benchmark::State& s) {
  Contas contas;
  auto* w = janelas::instancia<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
  w->show();
  QCoreApplication::processEvents();
  w->txtdatalimite->setText(datas::hoje().addYears(5).toString(QStringLiteral("dd/MM/yyyy")));
  for (auto _ : s) {
    w->carregalistaapagar();
    QCoreApplication::processEvents();
  }
  s.counters["linhas"] = double(w->listacontasapagar->topLevelItemCount());
  janelas::fecha(QStringLiteral("frmdetalhesapagar"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The overview's data step alone: the open bills with their suppliers,
// sorted by due date.
void apagardados(benchmark::State& s) {
  Contas contas;
  const QDate hoje = datas::hoje();
  qint64 linhas = 0;
  for (auto _ : s) linhas = funcoescadastrocontasapagar::carregalistaapagar(hoje.addYears(5), hoje).linhas.size();
  s.counters["linhas"] = double(linhas);
}
// The bills with their suppliers in one join.
void apagarchao(benchmark::State& s) {
  Contas contas;
  Sql q(
      "SELECT a.codigo, a.descricao, a.valor, a.vencimento, a.codigofornecedor, f.razaosocial FROM apagar a "
      "LEFT JOIN fornecedores f ON f.codigo = a.codigofornecedor WHERE a.baixado = 0");
  qint64 linhas = 0;
  for (auto _ : s) {
    linhas = 0;
    while (q.proxima()) {
      for (int c = 0; c < 6; ++c) benchmark::DoNotOptimize(q.texto(c));
      ++linhas;
    }
    q.fim();
  }
  s.counters["linhas"] = double(linhas);
}

// ---- start and sign-in ----

// A new process: parvela's start-up (parvela-bench-partida), or the bare Qt
// program beside it. The wait timed is the operator's: from the start until
// the child says on its output that its window is painted. Its ending is not
// timed, but it must end well.
void processo(benchmark::State& s, const QString& programa, const QStringList& argumentos) {
  for (auto _ : s) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(programa, argumentos);
    QByteArray saida;
    while (!saida.contains(kPintada) && p.waitForReadyRead(60000)) saida += p.readAllStandardOutput();
    s.PauseTiming();
    const bool terminou = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    s.ResumeTiming();
    if (!saida.contains(kPintada) || !terminou) {
      s.SkipWithError("o processo filho falhou");
      break;
    }
  }
}
void partida(benchmark::State& s, const char* modo) {
  processo(s, QCoreApplication::applicationDirPath() + QStringLiteral("/parvela-bench-partida"),
           {QString::fromLatin1(modo)});
}
// A Qt Widgets program that shows one window and ends when it is painted,
// linked with Qt alone.
void partidavazia(benchmark::State& s) {
  processo(s, QCoreApplication::applicationDirPath() + QStringLiteral("/parvela-bench-janela"), {});
}

// Sign-in repeated in one process (warm: libraries loaded, pages cached).
void entraprograma(benchmark::State& s) {
  for (auto _ : s) {
    Frmprincipal* p = entra();
    if (!p) {
      s.SkipWithError("a janela principal não abriu");
      break;
    }
    s.PauseTiming();
    s.counters["patio"] = double(p->listatemporeal->topLevelItemCount());
    janelas::fecha(QStringLiteral("frmprincipal"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    s.ResumeTiming();
  }
}
// A bare main window with an empty list, shown until painted.
void entrachao(benchmark::State& s) {
  for (auto _ : s) {
    QMainWindow w;
    w.setCentralWidget(new QTreeWidget);
    w.resize(1024, 700);
    w.show();
    esperapintura(&w);
  }
}

// ---- the exit window ----

// Signed in, the exit window opened by the main window's command; each
// iteration adds untimed an entry through the program (stored and listed),
// types its plate into the window and confirms. confirma says which half is
// timed: the plate typed until the amount is shown, or the confirmation until
// the exit is stored and the car has left the list.
void janelasaida(benchmark::State& s, bool confirma) {
  Restaura re("entrada"), rs("saida");
  Frmprincipal* p = entra();
  if (!p) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
  auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
  if (!w || !esperapintura(w)) {
    s.SkipWithError("a janela de saída não abriu");
    return;
  }
  MetadeSaida* m = w->saida;
  int n = 0;
  const int antes = p->listatemporeal->topLevelItemCount();
  for (auto _ : s) {
    s.PauseTiming();
    const QString placa = QStringLiteral("BZQ%1").arg(++n % 10000, 4, 10, QLatin1Char('0'));
    const QString hora = datas::horaAgora(), data = datas::dataHoje();
    const QString codigo = funcoesentrada::adicionaregistroentrada(data, hora, placa, QStringLiteral("0"), QString(),
                                                                   QString(), QString());
    funcoesentrada::adicionanalista(codigo, placa, QStringLiteral("0000"), hora, data);
    if (!confirma) s.ResumeTiming();
    QTest::keyClicks(m->txtplaca[0], placa.left(3).toLower());
    QTest::keyClicks(m->txtplaca[1], placa.mid(3));
    QCoreApplication::processEvents();
    if (!confirma) s.PauseTiming();
    if (!m->Frameencontrado->isVisible()) {
      s.SkipWithError("a placa não foi encontrada");
      s.ResumeTiming();
      break;
    }
    if (confirma) s.ResumeTiming();
    m->cmdreceber->click();
    QCoreApplication::processEvents();
    if (confirma) s.PauseTiming();
    const bool saiu = p->listatemporeal->topLevelItemCount() == antes;
    s.ResumeTiming();
    if (!saiu) {
      s.SkipWithError("o carro não saiu da lista");
      break;
    }
  }
  janelas::fecha(QStringLiteral("frmsaida"));
  janelas::fecha(QStringLiteral("frmprincipal"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The exit as the confirmation stores it (concluisaida of the entry a plate
// found, as the window holds it: stored, the receipt off, its row off the
// yard list), signed in with the main window's list of every open entry;
// each iteration adds untimed an entry through the program, stored and
// listed at the end, and reads it as the plate typed does.
void concluiprograma(benchmark::State& s) {
  Restaura re("entrada"), rs("saida");
  Frmprincipal* p = entra();
  if (!p) {
    s.SkipWithError("a janela principal não abriu");
    return;
  }
  int n = 0;
  const int antes = p->listatemporeal->topLevelItemCount();
  for (auto _ : s) {
    s.PauseTiming();
    const QString placa = QStringLiteral("BZC%1").arg(++n % 10000, 4, 10, QLatin1Char('0'));
    const QString hora = datas::horaAgora(), data = datas::dataHoje();
    const QString codigo = funcoesentrada::adicionaregistroentrada(data, hora, placa, QStringLiteral("0"), QString(),
                                                                   QString(), QString());
    funcoesentrada::adicionanalista(codigo, placa, QStringLiteral("0000"), hora, data);
    const std::optional<funcoesentrada::Entrada> e = funcoesentrada::leentradaaberta(placa);
    if (!e) {
      s.SkipWithError("a placa não foi encontrada");
      break;
    }
    const EntradaMostrada linha = funcoesentrada::mostradade(*e);
    QString tempo;
    s.ResumeTiming();
    concluisaida(linha, placa, Dinheiro::deReais(10), QStringLiteral("Dinheiro"), tempo);
    s.PauseTiming();
    const bool saiu = p->listatemporeal->topLevelItemCount() == antes;
    s.ResumeTiming();
    if (!saiu) {
      s.SkipWithError("o carro não saiu da lista");
      break;
    }
  }
  janelas::fecha(QStringLiteral("frmprincipal"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the plate lookup must do at least: the open entry of the plate and
// its time through the index.
void janelasaidachao(benchmark::State& s) {
  Restaura re("entrada");
  Entradas entradas;
  Sql q("SELECT codigo, hora FROM entrada WHERE placa = ? AND finalizado = 0 ORDER BY rowid LIMIT 1");
  for (auto _ : s) {
    s.PauseTiming();
    const QByteArray placa = entradas.nova().second.toUtf8();
    s.ResumeTiming();
    q.liga(1, placa);
    if (q.proxima()) {
      benchmark::DoNotOptimize(q.texto(0));
      benchmark::DoNotOptimize(q.texto(1));
    }
    q.fim();
  }
}

// ---- the next client code ----

// The codes just above the highest client code, each still holding a print
// and both photos (left by deleted clients), for the lifetime of the object.
struct Restos {
  static constexpr int kCodigos = 10000;
  sqlite3* impressoes = nullptr;
  QString fotos;
  QStringList criados;
  qint64 primeiro = 0;
  Restos() {
    primeiro = banco::valorCodigo(banco::proximoCodigo(funcoesconexao::abreconexaoclientes(), "clientes"));
    const QByteArray arquivo = QFile::encodeName(g_pasta + QStringLiteral("/supremabd.mdb"));
    if (sqlite3_open_v2(arquivo.constData(), &impressoes, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "não abriu %s\n", arquivo.constData());
      std::exit(1);
    }
    sqlite3_busy_timeout(impressoes, 5000);
    sqlite3_exec(impressoes, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(impressoes,
                       "INSERT INTO fingerprints (UserID, FingerIndex, Template1, Memo) "
                       "VALUES (?, 6, x'00', 'parvela-bench')",
                       -1, &q, nullptr);
    fotos = g_pasta + QStringLiteral("/fotos/");
    QDir().mkpath(fotos);
    for (int i = 0; i < kCodigos; ++i) {
      const QByteArray codigo = banco::formataCodigo(primeiro + i).toLatin1();
      sqlite3_bind_text(q, 1, codigo.constData(), int(codigo.size()), SQLITE_TRANSIENT);
      sqlite3_step(q);
      sqlite3_reset(q);
      for (const char* fim : {"Cp.jpg", "Cg.jpg"}) {
        const QString nome = fotos + QString::fromLatin1(codigo) + QLatin1String(fim);
        if (QFile::exists(nome)) continue;
        QFile f(nome);
        if (f.open(QIODevice::WriteOnly) && f.write("foto") == 4) criados << nome;
      }
    }
    sqlite3_finalize(q);
    sqlite3_exec(impressoes, "COMMIT", nullptr, nullptr, nullptr);
  }
  ~Restos() {
    sqlite3_exec(impressoes, "DELETE FROM fingerprints WHERE Memo = 'parvela-bench'", nullptr, nullptr, nullptr);
    sqlite3_close(impressoes);
    for (const QString& f : criados) QFile::remove(f);
  }
};

void proximoclienteprograma(benchmark::State& s) {
  Restos r;
  const QString esperado = banco::formataCodigo(r.primeiro + Restos::kCodigos);
  for (auto _ : s) {
    const QString c = funcoescadastroclientes::proximocodigoclientes();
    if (c != esperado) {
      s.SkipWithError(qPrintable(QStringLiteral("código %1, esperado %2").arg(c, esperado)));
      break;
    }
  }
}

// The same reads bare: the highest code, the prints' user ids on a handle
// kept open, the photos folder's names, and the walk up past them.
void proximoclientechao(benchmark::State& s) {
  Restos r;
  Sql maior("SELECT MAX(n) FROM (SELECT CAST(codigo AS INTEGER) AS n FROM clientes) WHERE n < 100000000");
  sqlite3_stmt* usuarios = nullptr;
  sqlite3_prepare_v2(r.impressoes, "SELECT DISTINCT UserID FROM fingerprints", -1, &usuarios, nullptr);
  const QByteArray pasta = QFile::encodeName(r.fotos);
  for (auto _ : s) {
    maior.proxima();
    const qint64 primeiro = maior.numero(0) + 1;
    maior.fim();
    std::unordered_set<qint64> ocupados;
    while (sqlite3_step(usuarios) == SQLITE_ROW)
      ocupados.insert(std::strtoll(reinterpret_cast<const char*>(sqlite3_column_text(usuarios, 0)), nullptr, 10));
    sqlite3_reset(usuarios);
    if (DIR* d = opendir(pasta.constData())) {
      while (const dirent* e = readdir(d)) ocupados.insert(std::strtoll(e->d_name, nullptr, 10));
      closedir(d);
    }
    qint64 v = primeiro;
    while (ocupados.count(v)) ++v;
    benchmark::DoNotOptimize(v);
  }
  sqlite3_finalize(usuarios);
}

void registra(const std::string& nome, const std::function<void(benchmark::State&)>& programa,
              const std::function<void(benchmark::State&)>& piso,
              benchmark::TimeUnit u = benchmark::kMicrosecond) {
  registrapar(nome, programa, piso, u);
}

// Qt's notes about the offscreen platform would bury the figures.
}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> resto;
  g_pasta = pastadamedida(argc, argv, resto, "parvela-bench");
  if (g_pasta.isEmpty()) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(silencio);
  int n = int(resto.size());
  QApplication app(n, resto.data());
  QTemporaryDir dir;
  g_configuracoes = iniciamedida(app, dir, g_pasta);
  // No receipt and no gate: the exit is measured, not the printer.
  opcao::recibosaida.grava(false);
  opcao::acionanasaida.grava(false);
  PlataformaBench plataformabench;
  instalaPlataforma(&plataformabench);
  std::fprintf(stderr, "pasta %s: %lld entradas abertas\n", qPrintable(g_pasta), contaabertas());

  registra("registra_entrada", registraprograma, registrachao);
  registra("saida", saidaprograma, saidachao);
  registra(
      "saida_janela_placa", [](benchmark::State& s) { janelasaida(s, false); }, janelasaidachao,
      benchmark::kMillisecond);
  registra(
      "saida_janela_confirma", [](benchmark::State& s) { janelasaida(s, true); }, saidachao, benchmark::kMillisecond);
  registra("saida_conclui", concluiprograma, saidachao);
  registra("busca_codigo", codigoprograma, codigochao);
  registra("busca_codigo_externo", externoprograma, externochao);
  registra("busca_entrada_aberta", abertaprograma, abertachao);
  registra("busca_veiculo", veiculoprograma, veiculochao);
  registra("busca_cliente", clienteprograma, clientechao);
  registra("busca_cliente_nome", nomeclienteprograma, nomeclientechao);
  registra("proximo_codigo_cliente", proximoclienteprograma, proximoclientechao, benchmark::kMillisecond);
  registra("placa_no_patio", placaprograma, placachao);
  registra(
      "lista_patio_300", [](benchmark::State& s) { listaprograma(s, 300); },
      [](benchmark::State& s) { listachao(s, 300); }, benchmark::kMillisecond);
  registra(
      "lista_patio_todas", [](benchmark::State& s) { listaprograma(s, 0); },
      [](benchmark::State& s) { listachao(s, 0); }, benchmark::kMillisecond);
  registra("le_opcao", opcaoprograma, opcaochao);
  registra("abre_tabela", aberturaprograma, aberturachao);
  registra(
      "localiza", [](benchmark::State& s) { localizaprograma(s, false, QString()); },
      [](benchmark::State& s) { localizachao(s, false, QByteArray()); }, benchmark::kMillisecond);
  registra(
      "localiza_ordenada", [](benchmark::State& s) { localizaprograma(s, true, QString()); },
      [](benchmark::State& s) { localizachao(s, true, QByteArray()); }, benchmark::kMillisecond);
  registra(
      "localiza_sem_resultado", [](benchmark::State& s) { localizaprograma(s, false, QStringLiteral("qzqz")); },
      [](benchmark::State& s) { localizachao(s, false, QByteArrayLiteral("qzqz")); }, benchmark::kMillisecond);
  registra("localiza_fim", fimprograma, fimchao, benchmark::kMillisecond);
  // Each click needs a window searched afresh and its sorted list awaited,
  // untimed and far longer than the click: a fixed few clicks make each
  // figure, where a count grown to fill the minimum time would open
  // hundreds of windows.
  benchmark::RegisterBenchmark("localiza_cabecalho/programa", cabecalhoprograma)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(5);
  benchmark::RegisterBenchmark("localiza_cabecalho/chao",
                               [](benchmark::State& s) { localizachao(s, true, QByteArray()); })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  registra("cadastra_veiculo", cadastraveiculoprograma, cadastraveiculochao);
  registra("cadastra_veiculo_dados", cadastraveiculodados, cadastraveiculochao);
  registra("cadastro_rapido", cadastrorapidoprograma, cadastraveiculochao);
  registra("contas_apagar", apagarprograma, apagarchao, benchmark::kMillisecond);
  registra("contas_apagar_dados", apagardados, apagarchao, benchmark::kMillisecond);
  registra(
      "inicio_ate_senha", [](benchmark::State& s) { partida(s, "senha"); }, partidavazia, benchmark::kMillisecond);
  registra(
      "entrada_fria", [](benchmark::State& s) { partida(s, "entra"); }, partidavazia, benchmark::kMillisecond);
  registra("senha_ate_principal", entraprograma, entrachao, benchmark::kMillisecond);

  int m = int(resto.size());
  benchmark::Initialize(&m, resto.data());
  if (benchmark::ReportUnrecognizedArguments(m, resto.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  instalaPlataforma(nullptr);
  return 0;
}
