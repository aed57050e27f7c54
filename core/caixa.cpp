/*
 * Keeps the two installed sources in file-local pointers that the install calls swap and the
 * getters read, and gives the sources the pieces they share: the planner hint for open rows, the
 * one closing update and the walk of a query's rows into Aberto values.
 */
#include "core/caixa.h"

#include <utility>

#include "core/banco.h"

namespace caixa {

namespace {
Fonte* g_saidas = nullptr;
Fonte* g_mensalidades = nullptr;
}  // namespace

Fonte* instalasaidas(Fonte* p) { return std::exchange(g_saidas, p); }
Fonte* instalamensalidades(Fonte* p) { return std::exchange(g_mensalidades, p); }
Fonte* saidas() { return g_saidas; }
Fonte* mensalidades() { return g_mensalidades; }

// For tabela "saidas" this gives "likelihood(saidas.fechado = 0, 0.0001)", so the hint is
// qualified by the table's name and fits joins.
QString abertas(const QString& tabela) { return QStringLiteral("likelihood(%1.fechado = 0, 0.0001)").arg(tabela); }

void fechalinhas(const QSqlDatabase& db, const QString& tabela, const QString& mais, const QString& rowids,
                 int quantas) {
  // With mais "pago = 1" the statement sets "fechado = 1, pago = 1"; an empty mais adds no comma.
  // Rows already closed fail "fechado = 0" and are not updated.
  const QString sql =
      QStringLiteral("UPDATE %1 SET fechado = 1%2 WHERE fechado = 0 AND rowid IN (SELECT value FROM json_each(:ids))")
          .arg(tabela, mais.isEmpty() ? QString() : QStringLiteral(", ") + mais);
  banco::altera(db, sql, {{QStringLiteral(":ids"), rowids}}, tabela, quantas);
}

void percorre(QSqlQuery& q, const std::function<void(const Aberto&)>& cada) {
  // One Aberto is reused for every row, so cada must copy whatever it keeps; descricao is never
  // set here and stays empty.
  Aberto a;
  while (q.next()) {
    a.rowid = q.value(0).toLongLong();
    a.codigo = q.value(1).toString();
    a.valor = q.value(2).toString();
    a.data = q.value(3).toString();
    cada(a);
  }
}

}  // namespace caixa
