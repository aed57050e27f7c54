#pragma once
// Dates and times are stored as "dd/mm/yyyy" and "hh:mm:ss"; "now" comes
// from the platform's clock so that tests can fix it.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace datas {

QDateTime agora();
QDate hoje();

QString formataData(const QDate& d);   // "dd/mm/yyyy"
QString formataHora(const QTime& t);   // "hh:mm:ss"
QString dataHoje();
QString horaAgora();

// Strict readers of the stored forms; day and month may have one digit
// ("5/3/2026"), the year has four.
std::optional<QDate> leData(const QString& texto);
// "hh:mm:ss" or "hh:mm".
std::optional<QTime> leHora(const QString& texto);

}  // namespace datas
