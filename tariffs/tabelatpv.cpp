/*
 * Reads and writes tariff-table files through core/codec. grava wraps each of the twenty prices in
 * double quotes, one per line. le reads the whole text back, splits it with lecampos and keeps
 * only the first twenty fields. lecampos walks the text once with a single index, taking one field
 * per pass and then consuming at most one separator after it.
 */
#include "tariffs/tabelatpv.h"

#include "core/codec.h"

namespace tabelatpv {

namespace {
bool fimDeLinha(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
bool branco(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Consumes one separator at i: a comma, or a line end (CR LF, CR or LF).
void consomeSeparador(const QString& t, int& i) {
  if (i >= t.size()) return;
  if (t.at(i) == QLatin1Char(',')) {
    ++i;
  } else if (t.at(i) == QLatin1Char('\r')) {
    ++i;
    // CR LF counts as one separator, and so does a lone CR or LF, so a blank line yields one empty
    // field: "a\n\nb" gives "a", "" and "b".
    if (i < t.size() && t.at(i) == QLatin1Char('\n')) ++i;
  } else if (t.at(i) == QLatin1Char('\n')) {
    ++i;
  }
}
}  // namespace

QString nomepadrao() { return QStringLiteral("tabeladiferenciada.tpv"); }
QString filtro() { return QStringLiteral("Tabela do Parvela (*.tpv)"); }

QStringList lecampos(const QString& t) {
  QStringList campos;
  int i = 0;
  const int n = t.size();
  while (i < n) {
    while (i < n && branco(t.at(i))) ++i;
    // Blanks after the last separator add no field: text ending in "\"1\"\r\n" gives one field,
    // not two.
    if (i >= n) break;
    QString valor;
    if (t.at(i) == QLatin1Char('"')) {
      const int fecha = t.indexOf(QLatin1Char('"'), i + 1);
      // A quote that never closes takes the rest of the text as the last field.
      if (fecha < 0) {
        valor = t.mid(i + 1);
        i = n;
      } else {
        valor = t.mid(i + 1, fecha - i - 1);
        i = fecha + 1;
        // Whatever stands between the closing quote and the separator is dropped.
        while (i < n && t.at(i) != QLatin1Char(',') && !fimDeLinha(t.at(i))) ++i;
      }
    } else {
      const int inicio = i;
      while (i < n && t.at(i) != QLatin1Char(',') && !fimDeLinha(t.at(i))) ++i;
      valor = t.mid(inicio, i - inicio);
      while (!valor.isEmpty() && branco(valor.back())) valor.chop(1);
    }
    campos << valor;
    consomeSeparador(t, i);
  }
  return campos;
}

bool grava(const QString& caminho, const QStringList& precos) {
  QStringList linhas;
  for (int i = 0; i < kValores; ++i)
    linhas << QLatin1Char('"') + (i < precos.size() ? precos.at(i) : QString()) + QLatin1Char('"');
  return codec::gravaLinhas(caminho, linhas);
}

Leitura le(const QString& caminho, QStringList* precos) {
  bool ok = false;
  const QString texto = codec::leArquivo(caminho, &ok);
  if (!ok) return Leitura::Ilegivel;
  QStringList campos = lecampos(texto);
  // Only a short count is refused; extra fields, such as an empty one from a trailing blank line,
  // still pass.
  if (campos.size() < kValores) return Leitura::Incompleta;
  if (precos) *precos = campos.mid(0, kValores);
  return Leitura::Ok;
}

}  // namespace tabelatpv
