/*
 * Formats dates and times into the stored "dd/MM/yyyy" and "HH:mm:ss" texts and reads them back,
 * with the current moment always taken from the platform's clock. Each reader first matches a
 * pattern, then lets Qt reject impossible values.
 */
#include "core/datas.h"

#include <QRegularExpression>

#include "core/plataforma.h"

namespace datas {

QDateTime agora() { return plataforma().agora(); }
// Derived from agora(), so the date and the time follow the same clock.
QDate hoje() { return agora().date(); }

// An invalid date gives an empty text rather than a malformed one.
QString formataData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString formataHora(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm:ss")) : QString(); }
QString dataHoje() { return formataData(hoje()); }
QString horaAgora() { return formataHora(agora().time()); }

std::optional<QDate> leData(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s*$"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  // Captures are day, month and year, so "31/2/2026" matches the pattern but builds an invalid
  // QDate and gives nothing.
  const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

std::optional<QTime> leHora(const QString& texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*$"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  // Without seconds they are 0; "25:00" matches but is an invalid QTime.
  const QTime t(m.captured(1).toInt(), m.captured(2).toInt(),
                m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
  if (!t.isValid()) return std::nullopt;
  return t;
}

}  // namespace datas
