#include "core/placa.h"

#include <QRegularExpression>

namespace placa {

QString mostra(const QString& armazenada) {
  if (armazenada.size() != 7) return armazenada;
  return armazenada.left(3) + QLatin1Char('-') + armazenada.mid(3);
}

QString armazena(const QString& digitada) {
  QString t = digitada.toUpper();
  t.remove(QLatin1Char('-'));
  t.remove(QLatin1Char(' '));
  return t;
}

bool valida(const QString& armazenada) {
  static const QRegularExpression re(QStringLiteral("^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$"));
  return re.match(armazenada).hasMatch();
}

}  // namespace placa
