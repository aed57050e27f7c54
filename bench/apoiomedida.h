#pragma once
// What the benchmark programs that measure on a data folder share: the
// folder taken from the command line, the program started on it as parvela
// starts, the floor's handle on the program's own connection, and the pair
// of a measure and its floor.
#include <sqlite3.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/banco.h"
#include "core/registro.h"
#include "operators/inicio.h"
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
