#include "core/placa.h"

#include <QRegularExpression>

namespace placa {

QString mostra(const QString& armazenada) {
  if (armazenada.size() != 7) return armazenada;
  return armazenada.left(3) + QLatin1Char('-') + armazenada.mid(3);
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

QString expressaoarmazenada(const QString& coluna) {
  return QStringLiteral("UPPER(REPLACE(REPLACE(REPLACE(%1, '-', ''), ' ', ''), '.', ''))").arg(coluna);
}

Grafias outrasgrafias(const QString& tabela, const QString& coluna, const QString& armazenada) {
  Grafias g;
  // No spelling of a plate comes to a text in small letters or with a separator.
  if (armazenada.isEmpty() || armazena(armazenada) != armazenada) return g;
  // Older builds wrote the letters together and first, in either case, or
  // began with a separator: every case of the first three characters, and
  // each separator, is the start of one slice of the index.
  QStringList inicios{QString()};
  for (const QChar c : armazenada.left(3)) {
    QStringList seguintes;
    for (const QString& inicio : inicios)
      for (const QChar v : {c.toUpper(), c.toLower()})
        if (!seguintes.contains(inicio + v)) seguintes << inicio + v;
    inicios = seguintes;
  }
  for (const char s : {'-', ' ', '.'}) inicios << QString(QLatin1Char(s));
  QStringList fatias;
  for (const QString& inicio : inicios) {
    const QString de = QStringLiteral(":g%1a").arg(fatias.size());
    const QString ate = QStringLiteral(":g%1b").arg(fatias.size());
    QString fim = inicio;
    fim.back() = QChar(fim.back().unicode() + 1);
    g.valores.insert(de, inicio);
    g.valores.insert(ate, fim);
    fatias << QStringLiteral("SELECT rowid FROM %1 WHERE %2 >= %3 AND %2 < %4").arg(tabela, coluna, de, ate);
  }
  g.valores.insert(QStringLiteral(":gp"), armazenada);
  g.condicao = QStringLiteral("rowid IN (%1) AND %2 = :gp")
                   .arg(fatias.join(QStringLiteral(" UNION ALL ")), expressaoarmazenada(coluna));
  return g;
}

}  // namespace placa
