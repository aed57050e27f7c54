/*
 * Reads a table's non-null codes in rowid order, building the statement from a checked table name.
 */
#include "core/codigos.h"

#include <QRegularExpression>

#include "core/banco.h"

namespace funcoesgerais {

QStringList codigosdatabela(const QSqlDatabase& db, const QString& tabela) {
  // The table name is spliced into the SQL text, so only identifier shapes pass: "clientes" runs,
  // "x;y" throws.
  static const QRegularExpression nome(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!nome.match(tabela).hasMatch())
    throw ErroBanco(QStringLiteral("Tabela inválida: %1").arg(tabela));
  QSqlQuery q = banco::executa(
      db, QStringLiteral("SELECT codigo FROM %1 WHERE codigo IS NOT NULL ORDER BY rowid").arg(tabela));
  QStringList codigos;
  while (q.next()) codigos << q.value(0).toString();
  return codigos;
}

}  // namespace funcoesgerais
