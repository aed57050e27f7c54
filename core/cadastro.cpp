#include "core/cadastro.h"

#include "core/banco.h"

namespace cadastro {

Codigos lecodigos(const QSqlDatabase& db, const QString& tabela) {
  Codigos t;
  QSqlQuery q = banco::executa(db, QStringLiteral("SELECT codigo FROM %1").arg(tabela));
  while (q.next()) {
    const QString codigo = q.value(0).toString();
    const qint64 v = banco::valorCodigo(codigo);
    t.maior = t.vazia ? v : qMax(t.maior, v);
    t.menor = t.vazia ? v : qMin(t.menor, v);
    t.vazia = false;
    if (codigo == banco::formataCodigo(v)) t.formatados << v;
  }
  return t;
}

QString proximocodigo(const QSqlDatabase& db, const QString& tabela) { return banco::proximoCodigo(db, tabela, 4); }

QString Codigos::proximo() const { return banco::formataCodigo(vazia ? 1 : maior + 1); }

QString Codigos::primeiro() const { return banco::formataCodigo(vazia ? 1 : menor); }

QString Codigos::seguinte(const QString& codigo) const {
  const qint64 v = banco::valorCodigo(codigo);
  if (vazia || codigo == proximo() || v >= maior) return codigo;
  qint64 alvo = -1;
  for (const qint64 f : formatados)
    if (f > v && f <= maior && (alvo < 0 || f < alvo)) alvo = f;
  return alvo < 0 ? codigo : banco::formataCodigo(alvo);
}

QString Codigos::anterior(const QString& codigo) const {
  const qint64 v = banco::valorCodigo(codigo);
  if (vazia || codigo == primeiro() || v <= menor) return codigo;
  qint64 alvo = -1;
  for (const qint64 f : formatados)
    if (f < v && f >= menor && f > alvo) alvo = f;
  return alvo < 0 ? codigo : banco::formataCodigo(alvo);
}

}  // namespace cadastro
