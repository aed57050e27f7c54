#include "core/placa.h"

#include <QRegularExpression>

namespace placa {

QString mostra(const QString& qualquer) {
  const QString p = armazena(qualquer);
  if (p.size() <= 3) return p;
  return p.left(3) + QLatin1Char('-') + p.mid(3);
}

bool separador(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char(' ') || c == QLatin1Char('.'); }

QString semseparador(const QString& texto) {
  QString limpo;
  for (const QChar c : texto)
    if (!separador(c)) limpo += c;
  return limpo;
}

QString armazena(const QString& digitada) { return semseparador(digitada).toUpper(); }

bool valida(const QString& armazenada) {
  static const QRegularExpression re(QStringLiteral("^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$"));
  return re.match(armazenada).hasMatch();
}

bool mesma(const QString& a, const QString& b) { return armazena(a) == armazena(b); }

QString expressaoarmazenada(const QString& coluna) {
  return QStringLiteral("UPPER(REPLACE(REPLACE(REPLACE(%1, '-', ''), ' ', ''), '.', ''))").arg(coluna);
}

Grafias qualquergrafia(const QString& coluna, const QString& placa, const QString& parametro) {
  Grafias g;
  g.condicao = expressaoarmazenada(coluna) + QStringLiteral(" = ") + parametro;
  g.valores.insert(parametro, armazena(placa));
  return g;
}

QString juncao(const QString& indexada, const QString& outra) {
  return expressaoarmazenada(indexada) + QStringLiteral(" = ") + expressaoarmazenada(outra);
}

Grafias padraoqualquergrafia(const QString& coluna, const QString& padrao, const QString& parametro) {
  // The class holds what separador() takes out; a '-' first in it is no range.
  const QString comseparador = coluna + QStringLiteral(" GLOB '*[-. ]*'");
  const QString digitado = parametro + QLatin1Char('d');
  Grafias g;
  // A row without separator is found by the pattern as typed only when the
  // pattern holds none either, and then that pattern is its normal form.
  g.condicao = QStringLiteral("CASE WHEN %1 THEN (%2 LIKE %3 OR %4 LIKE %5) ELSE %2 LIKE %5 END")
                   .arg(comseparador, coluna, digitado, expressaoarmazenada(coluna), parametro);
  g.valores.insert(parametro, armazena(padrao));
  g.valores.insert(digitado, padrao);
  return g;
}

QString primeiralinha(const QString& tabela, const QString& coluna, const QString& exata, const QString& armazenada,
                      const QString& condicao) {
  const QString e = condicao.isEmpty() ? QString() : QStringLiteral(" AND ") + condicao;
  // Two subqueries under COALESCE, the second run only on a miss: a
  // correlated subquery cannot order by the outer column, and each of these
  // keeps to one index.
  return QStringLiteral(
             "COALESCE((SELECT rowid FROM %1 WHERE %2 = %3%6 ORDER BY rowid LIMIT 1), "
             "(SELECT rowid FROM %1 WHERE %4 = %5 AND %5 <> ''%6 ORDER BY rowid LIMIT 1))")
      .arg(tabela, coluna, exata, expressaoarmazenada(coluna), armazenada, e);
}

bool cabenascaixas(const QString& armazenada) {
  static const QRegularExpression re(QStringLiteral("^[A-Z]{3}[A-Z0-9]{4}$"));
  return re.match(armazenada).hasMatch();
}

QString naocabe(const QString& guardada) {
  return QStringLiteral(
             "A placa \"%1\" não tem 3 letras e 4 caracteres e não foi escrita nas caixas da placa: "
             "cortada, seria a de outro veículo.")
      .arg(guardada);
}

}  // namespace placa
