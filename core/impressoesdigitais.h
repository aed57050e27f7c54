#pragma once
// The stored prints as the records see them: a client's or an operator's
// prints go with his record, and a new client's code must not be one that
// prints still answer to. Kept below the record folders, so that neither
// reaches up into the reader's layer for it. Each call opens the prints'
// database on a connection of its own: the reader's kept prints see a
// removal made here (by SQLite's data version) at their next identification.
#include <QSet>
#include <QString>
#include <QStringView>
#include <functional>

class QSqlDatabase;

namespace impressoesdigitais {

// The folder of the fingerprint database and of the hand-over files: the
// setting caminhoimpressao with a trailing separator; the data folder while
// the setting is empty.
QString pasta();
// pasta() + "supremabd.mdb".
QString arquivo();

// The user id a person's prints are stored under: a client's code as it is;
// an operator's behind "OP", so that an operator's finger never identifies
// as the client with the same code. A client's code that itself begins with
// "OP" would be read as an operator's id: it has no user id ("", under which
// nothing is stored, found or removed).
QString usuariocliente(const QString& codigo);
QString usuariooperador(const QString& codigo);

// Whether a stored user id is an operator's: the one place the kind is read
// from the id, so that every reader of the file tells the kinds alike. Ids
// compare as stored, letter case included.
bool ehoperador(QStringView usuario);
// The code of the person a stored user id names (an operator's without "OP").
QString codigo(const QString& usuario);

// Why a client cannot have that code while his prints go under it as it is
// (the store would read it as an operator's); "" for a code it can have.
QString recusacodigocliente(const QString& codigo);

// Runs f on a connection of its own, named conexao, to the prints' database
// arquivo; false when the file is not there, does not open or f fails. Never
// creates the file. A caller on another thread gives another conexao.
bool nobanco(const QString& arquivo, const QString& conexao,
             const std::function<bool(QSqlDatabase&)>& f);

// Removes every print stored under usuario in the database file arquivo;
// true when none is left there (also when the file is not there, or usuario
// is empty). A failure
// (a busy or damaged file) answers false and throws nothing: the record it
// went with is already gone.
bool remove(const QString& usuario, const QString& arquivo);
bool remove(const QString& usuario);

// Removes every print stored under usuario in arquivo as a step of the
// change of the record they go with (its delete, or a new record put under
// the code), called inside that change's transaction before it commits.
// Prints that cannot be removed (the file busy past the wait, read-only,
// damaged) throw ErroBanco naming the prints' file, so that the change rolls
// back: a record is never deleted leaving its finger to the next one given
// its code, nor stored under a code whose prints remain. Nothing to do when
// usuario is empty or the file is not there.
void removenamudanca(const QString& usuario, const QString& arquivo);

// Whether a print is stored under usuario.
bool tem(const QString& usuario);

// Every user id that holds a print, in one read; empty without the file.
QSet<QString> usuarios();

}  // namespace impressoesdigitais
