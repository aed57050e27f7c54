#pragma once
// The codes of a table, for the hidden code lists of the registration windows.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace funcoesgerais {

// Every codigo of tabela that holds a value, in the table's order; a code
// stored in two rows comes twice. tabela is a name of the program (letters,
// digits and "_" only; anything else throws ErroBanco). Throws ErroBanco on
// a database failure.
QStringList codigosdatabela(const QSqlDatabase& db, const QString& tabela);

}  // namespace funcoesgerais
