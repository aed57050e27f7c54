#pragma once
// The queries of the search window, one per search option, by search kind
// (1 vehicles, 2 clients, 3 and 4 operators, 5 and 52 subscriber
// contracts, 6 payment methods, 7 suppliers). The typed text is bound into the LIKE pattern, never joined
// into the SQL: a quote finds what it finds, and "%" and "_" still act as
// wildcards as they always did.
#include <QList>
#include <QString>

namespace consultaslocaliza {

// One row of the result list: the shown text, the record's codigo (what the
// hand-back reads) and the third column's value where there is one.
struct Linha {
  QString texto;
  QString codigo;
  QString terceira;
};

// The patterns: "t%" for a text of exactly one character under the
// one-character rule, "%t%" otherwise.
QString padraocontem(const QString& texto);
QString padraoregraumcaractere(const QString& texto);

// A kind that the option does not know runs no query and gives no row.
// Throw ErroBanco when the database fails.
QList<Linha> porpartedonome(const QString& texto, int tipo);
QList<Linha> porcodigo(const QString& texto, int tipo);
QList<Linha> porcodigodebarras(const QString& texto, int tipo);
QList<Linha> portelefone(const QString& texto, int tipo);
QList<Linha> porpis(const QString& texto, int tipo);

}  // namespace consultaslocaliza
