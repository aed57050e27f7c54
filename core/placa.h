#pragma once
// Plates: three letters and four characters, stored as 7 characters without
// separator, shown with a dash between the letters and the characters.
#include <QString>
#include <QVariantMap>

namespace placa {

// A stored plate, in any spelling, as the program shows, prints and lists it
// everywhere: as armazena writes it, the dash after its first three
// characters and all the rest after it ("abc-1234" -> "ABC-1234",
// "abc1d234" -> "ABC-1D234"); three characters or fewer without a dash.
// Never cut to the boxes' seven characters: a longer plate an older build
// stored would read as another car's.
QString mostra(const QString& qualquer);
// The dash, blank or dot of a plate as printed or typed ("ABC-1234") is no
// part of it.
bool separador(QChar c);
QString semseparador(const QString& texto);
// "ABC-1234" or "abc 1234" -> "ABC1234": separators out, upper case.
QString armazena(const QString& digitada);
// Three letters, then a digit, a letter or digit, and two digits (old and
// Mercosul plates).
bool valida(const QString& armazenada);

// Two texts are one plate when armazena gives both the same text: an older
// build stored "abc-1234" or "XYZ-9876", the counter types ABC1234. This is
// the one comparison of plates; in SQL it is expressaoarmazenada.
bool mesma(const QString& a, const QString& b);

// The column's text as armazena writes it, in SQL. The schema indexes this
// very expression on veiculos.placa and mensalidades.serial, so a comparison
// written with it is served by the index: keep every use to this function.
QString expressaoarmazenada(const QString& coluna);

// A condition of the rows whose coluna holds `placa` in any spelling, with
// its bound value (armazena of the plate) under the name `parametro`.
struct Grafias {
  QString condicao;
  QVariantMap valores;
};
Grafias qualquergrafia(const QString& coluna, const QString& placa, const QString& parametro = QStringLiteral(":gp"));

// A condition joining two columns that hold one plate in any spelling
// ("veiculos.placa", "e.placa"); served by the index of the first column.
QString juncao(const QString& indexada, const QString& outra);

// A condition of the rows whose coluna the LIKE pattern `padrao` (made from
// what the operator typed, its wildcards kept) finds in any spelling: as
// stored, or with the separators out of the stored plate and of the pattern
// alike. Two bound values: `parametro` (the pattern in the normal form) and
// `parametro` + "d" (the pattern as built). Only rows holding a separator pay
// for expressaoarmazenada: the LIKE of the program's connections folds small
// letters, so a row without separator is found as its normal form is.
Grafias padraoqualquergrafia(const QString& coluna, const QString& padrao,
                             const QString& parametro = QStringLiteral(":gl"));

// The rowid of the first row of `tabela` holding one plate, NULL when none:
// the row whose `coluna` is spelled as `exata` first, else the first in any
// spelling, each by table order. This is "the row of this plate" of every
// lookup that hands a row on by its plate, in SQL, so that a list rebuilt
// by a join and a row read alone name the same row. `exata` is a column of
// the outer query ("e.placa") or a bound name holding the plate as given;
// `armazenada` is the same plate as armazena writes it: expressaoarmazenada
// of that column, or a bound name holding armazena of the plate. The first
// step is served by an index on the column, the second by the index on its
// expressaoarmazenada. An empty plate has no other spelling. A condicao
// ("finalizado = 0") limits both steps to the rows it names, as written, so
// that a partial index of those rows serves them.
QString primeiralinha(const QString& tabela, const QString& coluna, const QString& exata, const QString& armazenada,
                      const QString& condicao = QString());

// A plate the two boxes of the counter take as it is: three letters and
// four letters or digits, as armazena writes it. The one writer of a stored
// plate into a pair of boxes (placa::escreve, core/caixaplaca.h) asks this
// and writes nothing it does not take: cut, it would be another car's. A
// road that would ask the operator something first asks it before.
bool cabenascaixas(const QString& armazenada);
// The refusal of a plate cabenascaixas does not take, naming it as stored.
// Every road that refuses one says this.
QString naocabe(const QString& guardada);

}  // namespace placa
