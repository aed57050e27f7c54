/*
 * Scrambles or unscrambles text by adding or subtracting key bytes, one key byte for each text
 * byte, on the Windows-1252 bytes of both strings.
 */
#include "core/encriptar.h"

#include "core/codec.h"

namespace Funcoesencriptar {

QString encriptar(const QString& chave, const QString& texto, double modo) {
  if (modo != 1 && modo != 2) return QString();
  const QByteArray k = codec::paraCp1252(chave);
  const QByteArray t = codec::paraCp1252(texto);
  const int n = k.size();
  if (n == 0) return texto;  // no key, nothing to scramble with
  QByteArray r;
  r.reserve(t.size());
  int pos = 0;
  for (char ch : t) {
    // pos runs from 1 to n-1 and then starts again: a three-character key gives 1, 2, 1, 2, so its
    // first two bytes alternate.
    pos = (pos + 1 >= n) ? 1 : pos + 1;
    const int c = static_cast<unsigned char>(ch);
    const int m = static_cast<unsigned char>(k.at(pos - 1));
    int v;
    if (modo == 1) {
      v = c + m;
      if (v > 255) v -= 255;
    } else {
      v = c - m;
      if (v < 0) v += 255;
    }
    r.append(char(v));
  }
  return codec::deCp1252(r);
}

}  // namespace Funcoesencriptar
