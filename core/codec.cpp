/*
 * Converts between QString and Windows-1252 one character at a time, using a table for bytes 0x80
 * to 0x9F and identity elsewhere. The file routines build on that conversion: reads decode every
 * byte, and writes turn each line end into CR LF and replace the file only after every byte is
 * written.
 */
#include "core/codec.h"

#include <QFile>
#include <QSaveFile>

namespace codec {

namespace {
// Bytes 0x80 to 0x9F; the rest of the code page matches Latin-1.
const char16_t kAlto[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char16_t caractereCp1252(unsigned char byte) {
  // Any byte outside 0x80 to 0x9F is its own code point, e.g. byte 0xE9 gives U+00E9.
  if (byte >= 0x80 && byte <= 0x9F) return kAlto[byte - 0x80];
  return char16_t(byte);
}

int byteCp1252(QChar c) {
  const char16_t u = c.unicode();
  // Below 0x80 and 0xA0 to 0xFF the code point is the byte; anything else is found only by a
  // linear search of the table, else -1.
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
  for (int i = 0; i < 32; ++i)
    if (kAlto[i] == u) return 0x80 + i;
  return -1;
}

QString foraDeCp1252(const QString& texto) {
  for (qsizetype i = 0; i < texto.size(); ++i) {
    if (byteCp1252(texto[i]) >= 0) continue;
    // A high surrogate never has a byte, so a pair is caught at its first half and both halves are
    // returned.
    const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
    return texto.mid(i, par ? 2 : 1);
  }
  return {};
}

QByteArray paraCp1252(const QString& texto) {
  QByteArray saida;
  // One byte per QChar, so a character outside the BMP becomes two "?".
  saida.reserve(texto.size());
  for (QChar c : texto) {
    const int b = byteCp1252(c);
    saida.append(b < 0 ? '?' : char(b));
  }
  return saida;
}

QString deCp1252(const QByteArray& bytes) {
  QString saida;
  saida.reserve(bytes.size());
  for (char b : bytes) saida.append(QChar(caractereCp1252(static_cast<unsigned char>(b))));
  return saida;
}

QString leArquivo(const QString& caminho, bool* ok) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    // An unreadable file answers empty text, like an empty file; only ok tells them apart.
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  return deCp1252(f.readAll());
}

QStringList leLinhas(const QString& caminho, bool* ok) {
  QString texto = leArquivo(caminho, ok);
  // "a\r\nb\r\n" becomes "a\nb\n", splits to a, b and "", and the trailing empty is dropped. A
  // lone CR stays in its line.
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QStringList linhas = texto.split(QLatin1Char('\n'));
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

bool gravaArquivo(const QString& caminho, const QString& texto) {
  QString normal = texto;
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  // CR LF is collapsed first so the second replace does not yield CR CR LF: "a\r\nb\n" ends as
  // "a\r\nb\r\n".
  normal.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = paraCp1252(normal);
  // cancelWriting leaves the previous file untouched; characters written as "?" are not reported
  // here.
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool gravaLinhas(const QString& caminho, const QStringList& linhas) {
  QString texto;
  // The last line also gets CR LF, which leLinhas reads back as the dropped empty line.
  for (const QString& l : linhas) texto += l + QLatin1String("\r\n");
  return gravaArquivo(caminho, texto);
}

}  // namespace codec
