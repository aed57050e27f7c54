/*
 * Reads money typed in two spellings, keeps it as a signed 64-bit integer with four fractional
 * digits, rounds it to cents for display, and computes percentages. Both the percentage and the
 * rounding round half away from zero. leCaixa is a stricter reader for cash amounts, limited to
 * kMaximoCaixa.
 */
#include "core/dinheiro.h"

#include <QRegularExpression>

EstouroDinheiro::EstouroDinheiro()
    : std::overflow_error(QStringLiteral("O valor calculado passa do limite que o sistema consegue registrar.\n"
                                         "Verifique os preços da tarifa e o tempo de permanência.")
                              .toStdString()) {}

namespace {
// Division truncates toward zero, so negatives are mirrored: 150/100 gives 2 and -150/100 gives
// -2.
int64_t arredonda(int64_t valor, int64_t divisor) {
  const int64_t metade = divisor / 2;
  return valor >= 0 ? (valor + metade) / divisor : -((-valor + metade) / divisor);
}
}  // namespace

std::optional<Dinheiro> Dinheiro::le(const QString& texto) {
  QString t = texto.trimmed();
  if (t.startsWith(QLatin1String("R$"))) t = t.mid(2).trimmed();
  bool negativo = false;
  if (t.startsWith(QLatin1Char('-'))) {
    negativo = true;
    t = t.mid(1).trimmed();
  } else if (t.startsWith(QLatin1Char('+'))) {
    t = t.mid(1).trimmed();
  }
  if (t.isEmpty()) return std::nullopt;

  // Tried first: "12.5" is twelve and a half, but "1.234" fails here and is then read as thousands
  // grouping, 1234.
  static const QRegularExpression pontoDecimal(QStringLiteral("^(\\d+)\\.(\\d{1,2})$"));
  static const QRegularExpression brasileiro(
      QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)?(?:,(\\d{0,4}))?$"));
  QString inteiro, decimais;
  auto m = pontoDecimal.match(t);
  if (m.hasMatch()) {
    inteiro = m.captured(1);
    decimais = m.captured(2);
  } else {
    m = brasileiro.match(t);
    if (!m.hasMatch()) return std::nullopt;
    inteiro = m.captured(1);
    decimais = m.captured(2);
    // A lone "," matches with both parts empty.
    if (inteiro.isEmpty() && decimais.isEmpty()) return std::nullopt;
    inteiro.remove(QLatin1Char('.'));
  }
  if (inteiro.size() > 14) return std::nullopt;  // keeps the arithmetic far from overflow
  const int64_t parteInteira = inteiro.isEmpty() ? 0 : inteiro.toLongLong();
  int64_t fracao = 0;
  // Decimals are padded on the right: "5" becomes 5000 and "05" becomes 500.
  if (!decimais.isEmpty()) fracao = decimais.leftJustified(4, QLatin1Char('0')).toLongLong();
  const int64_t v = parteInteira * kEscala + fracao;
  return Dinheiro(negativo ? -v : v);
}

Dinheiro Dinheiro::leOuZero(const QString& texto) { return le(texto).value_or(Dinheiro()); }

// v_ carries two digits below the cent, so dividing by 100 with rounding gives cents.
int64_t Dinheiro::centavos() const { return arredonda(v_, 100); }

QString Dinheiro::formata() const {
  const int64_t c = centavos();
  const int64_t a = c < 0 ? -c : c;
  // The cents -1205 give "-12,05", with no thousands separator.
  return QStringLiteral("%1%2,%3")
      .arg(c < 0 ? QStringLiteral("-") : QString())
      .arg(a / 100)
      .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Dinheiro Dinheiro::porcentagem(const Dinheiro& taxa) const {
  // v * taxa / (100 * escala), in 128 bits so that no product wraps.
  const __int128 p = static_cast<__int128>(v_) * taxa.v_;
  const __int128 d = 100 * kEscala;
  // Same half-away-from-zero rounding as arredonda, done on the wide value before the range check.
  const __int128 r = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
  if (r > INT64_MAX || r < INT64_MIN) throw EstouroDinheiro();
  return Dinheiro(static_cast<int64_t>(r));
}

std::optional<Dinheiro> Dinheiro::leCaixa(const QString& texto) {
  QString t = texto.trimmed();
  if (t.startsWith(QLatin1String("R$"))) t = t.mid(2).trimmed();
  // Accepts no sign, no dot decimal and at most two decimals, so "12.50" and "-3" are refused
  // before le runs.
  static const QRegularExpression ptbr(QStringLiteral("^(?:\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,\\d{1,2})?$"));
  if (!ptbr.match(t).hasMatch()) return std::nullopt;
  const std::optional<Dinheiro> v = le(t);
  if (!v || v->v_ < 0 || v->v_ > kMaximoCaixa) return std::nullopt;
  return v;
}
