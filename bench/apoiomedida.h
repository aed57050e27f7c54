#pragma once
// What the benchmark programs that measure on a data folder share: the
// folder taken from the command line, the program started on it as parvela
// starts, the sign-in, the floor's handle on the program's own connection and
// its statements, and the pair of a measure and its floor.
#include <sqlite3.h>

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/apoiobench.h"
#include "core/banco.h"
#include "core/registro.h"
#include "operators/frmsenha.h"
#include "operators/inicio.h"
#include "yard/frmprincipal.h"
#include "yard/instalacao.h"

// The folder of --pasta= (else PARVELA_BENCH_PASTA); every other argument is
// left in resto for Google Benchmark. Empty, after telling how to call the
// program, when the folder holds no cadastros.mdb.
inline QString pastadamedida(int argc, char** argv, std::vector<char*>& resto, const char* programa,
                             const char* nota = "DIR é uma pasta feita por parvela-geradados.") {
  QString pasta;
  resto.assign(1, argv[0]);
  for (int i = 1; i < argc; ++i) {
    const QByteArray a(argv[i]);
    if (a.startsWith("--pasta=")) pasta = QString::fromLocal8Bit(a.mid(8));
    else resto.push_back(argv[i]);
  }
  if (pasta.isEmpty()) pasta = qEnvironmentVariable("PARVELA_BENCH_PASTA");
  if (pasta.isEmpty() || !QFile::exists(pasta + QStringLiteral("/cadastros.mdb"))) {
    std::fprintf(stderr, "uso: %s --pasta=DIR [opções do Google Benchmark]\n%s\n", programa, nota);
    return QString();
  }
  return pasta;
}

// The program started as parvela's main starts it, its settings a file of
// dir whose data folder is pasta. Returns the settings file.
inline QString iniciamedida(QApplication& app, const QTemporaryDir& dir, const QString& pasta) {
  instalaprograma();
  inicio::preparaaplicacao(app);
  const QString configuracoes = dir.filePath(QStringLiteral("TolvanePV.ini"));
  qputenv("PARVELA_SETTINGS", QFile::encodeName(configuracoes));
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), pasta);
  return configuracoes;
}

// The sqlite3 handle of the program's own connection to cadastros.mdb: the
// floor reads the same file with the same pragmas.
inline sqlite3* chao() {
  const QSqlDatabase db = funcoesconexao::conexao(funcoesconexao::Base::Cadastros);
  const QVariant h = db.driver()->handle();
  return *static_cast<sqlite3* const*>(h.constData());
}

// A measure of the program and its floor, as "nome/programa" and "nome/chao",
// in real time.
inline void registrapar(const std::string& nome, const std::function<void(benchmark::State&)>& programa,
                        const std::function<void(benchmark::State&)>& piso, benchmark::TimeUnit u) {
  benchmark::RegisterBenchmark((nome + "/programa").c_str(), programa)->Unit(u)->UseRealTime();
  benchmark::RegisterBenchmark((nome + "/chao").c_str(), piso)->Unit(u)->UseRealTime();
}

// The sign-in window showing, the generator's operator's password typed and
// "Entrar" pressed, until the main window is painted with the yard list; the
// main window, or nullptr when a paint never came.
inline Frmprincipal* entra() {
  inicio::mostrasenha();
  Frmsenha* senha = frmsenha();
  if (!esperapintura(senha)) return nullptr;
  senha->txtsenha->setText(QStringLiteral("bench"));
  senha->cmdentrar_Click();
  Frmprincipal* p = frmprincipalaberto();
  if (!p || !esperapintura(p)) return nullptr;
  return p;
}

// A statement of the floor on the program's own connection; a failure ends
// the program, so that a floor that went wrong does not pass for a fast one.
class InstrucaoChao {
 public:
  explicit InstrucaoChao(const QString& sql) {
    const QByteArray t = sql.toUtf8();
    if (sqlite3_prepare_v2(chao(), t.constData(), -1, &st_, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", t.constData(), sqlite3_errmsg(chao()));
      std::exit(1);
    }
  }
  explicit InstrucaoChao(const char* sql) : InstrucaoChao(QString::fromUtf8(sql)) {}
  ~InstrucaoChao() { sqlite3_finalize(st_); }
  InstrucaoChao(const InstrucaoChao&) = delete;
  InstrucaoChao& operator=(const InstrucaoChao&) = delete;
  InstrucaoChao& liga(int i, qint64 n) {
    sqlite3_bind_int64(st_, i, n);
    return *this;
  }
  InstrucaoChao& liga(int i, const QByteArray& t) {
    sqlite3_bind_text(st_, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool proxima() {
    const int r = sqlite3_step(st_);
    if (r == SQLITE_ROW) return true;
    if (r != SQLITE_DONE) {
      std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(chao()));
      std::exit(1);
    }
    return false;
  }
  int colunas() const { return sqlite3_column_count(st_); }
  QString texto(int c) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)), sqlite3_column_bytes(st_, c));
  }
  qint64 numero(int c) const { return sqlite3_column_int64(st_, c); }
  sqlite3_stmt* instrucao() const { return st_; }
  void fim() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  // Runs a statement that gives no row.
  void executa() {
    proxima();
    fim();
  }

 private:
  sqlite3_stmt* st_ = nullptr;
};
