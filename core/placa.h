#pragma once
// Plates: three letters and four characters, stored as 7 characters without
// separator, shown with a dash between the letters and the characters.
#include <QString>
#include <QVariantMap>

namespace placa {

// "ABC1234" -> "ABC-1234"; a text that is not a stored plate comes back as it is.
QString mostra(const QString& armazenada);
// The dash, blank or dot of a plate as printed or typed ("ABC-1234") is no
// part of it.
bool separador(QChar c);
QString semseparador(const QString& texto);
// "ABC-1234" or "abc 1234" -> "ABC1234": separators out, upper case.
QString armazena(const QString& digitada);
// Three letters, then a digit, a letter or digit, and two digits (old and
// Mercosul plates).
bool valida(const QString& armazenada);

// The column's text as armazena writes it, in SQL.
QString expressaoarmazenada(const QString& coluna);

// A WHERE condition on rowid for the rows of tabela whose coluna holds the
// plate `armazenada` in another spelling (separators, small letters), as
// older builds stored it; empty (nothing to look for) when `armazenada` is
// not in the stored form. It reads only the slices of the column's index where such spellings
// sort, so a miss costs a few index probes and no pass over the table.
struct Grafias {
  QString condicao;
  QVariantMap valores;
};
Grafias outrasgrafias(const QString& tabela, const QString& coluna, const QString& armazenada);

}  // namespace placa
