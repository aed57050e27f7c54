// What the program asks SQLite on its own connection to the business
// database: the statements a piece of work really runs, and the plan SQLite
// makes for one, so that plan tests check the program's statements and not
// a copy of them.
#pragma once

#include <sqlite3.h>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "core/banco.h"

namespace instrucoes {

inline sqlite3* handle() {
  const QVariant v = funcoesconexao::conexao(funcoesconexao::Base::Cadastros).driver()->handle();
  return *static_cast<sqlite3* const*>(v.constData());
}

inline QStringList& capturadas() {
  static QStringList s;
  return s;
}

inline int rastreio(unsigned, void*, void* p, void*) {
  if (const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(p))) capturadas().append(QString::fromUtf8(sql));
  return 0;
}

// The statements that f runs on the program's connection, each once.
inline QStringList rodadas(const std::function<void()>& f) {
  sqlite3* h = handle();
  capturadas().clear();
  sqlite3_trace_v2(h, SQLITE_TRACE_STMT, rastreio, nullptr);
  f();
  sqlite3_trace_v2(h, 0, nullptr, nullptr);
  QStringList r = capturadas();
  r.removeDuplicates();
  return r;
}

// The lines of SQLite's query plan for sql, or one line "ERRO ..." when it
// does not prepare.
inline QStringList plano(const QString& sql) {
  sqlite3* h = handle();
  sqlite3_stmt* st = nullptr;
  QStringList linhas;
  const QByteArray texto = ("EXPLAIN QUERY PLAN " + sql).toUtf8();
  if (sqlite3_prepare_v2(h, texto.constData(), -1, &st, nullptr) != SQLITE_OK)
    return {QStringLiteral("ERRO ") + QString::fromUtf8(sqlite3_errmsg(h))};
  while (sqlite3_step(st) == SQLITE_ROW)
    linhas << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
  sqlite3_finalize(st);
  return linhas;
}

}  // namespace instrucoes
