#pragma once
// Plain files of the system (small lists, tariff tables, text receipts,
// hand-over files, saved reports) are Windows-1252 with CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace codec {

// Characters outside Windows-1252 become "?", as the old code page did.
QByteArray paraCp1252(const QString& texto);
// Every byte decodes to one character; the five bytes Windows-1252 leaves
// undefined decode to the control characters of the same value, so that any
// byte string survives a round trip.
QString deCp1252(const QByteArray& bytes);
char16_t caractereCp1252(unsigned char byte);
// -1 when the character has no Windows-1252 byte.
int byteCp1252(QChar c);
// The first character of texto that Windows-1252 cannot hold (both halves
// of a pair of surrogates), "" when it holds them all: a file would keep a
// "?" in its place.
QString foraDeCp1252(const QString& texto);

// Reads a whole file; ok false when it cannot be read.
QString leArquivo(const QString& caminho, bool* ok = nullptr);
// Lines without their ends (CR LF or LF); a last empty line is dropped.
QStringList leLinhas(const QString& caminho, bool* ok = nullptr);
// Writes the text with every line end as CR LF, atomically: a failed write
// leaves the previous file as it was.
bool gravaArquivo(const QString& caminho, const QString& texto);
// Each line followed by CR LF.
bool gravaLinhas(const QString& caminho, const QStringList& linhas);

}  // namespace codec
