#pragma once
#include <QString>

namespace pastadados {

// Creates what a data folder needs and is missing: the folder, both
// databases with every table (in WAL mode, or with the rollback journal on a
// network file system), dados/ with the small lists, fotos/, and the
// templates the program ships. Never overwrites a file. False with a reason
// in erro when something could not be made, and, before anything is made,
// when a database file is there and is not a database (an empty one too).
bool cria(const QString& pasta, QString* erro = nullptr);

// Whether the file starts as a database file of this program does.
bool ehbase(const QString& caminho);

// Creates one database file from its schema; false when it exists already.
bool criabase(const QString& caminho, const QString& recursoEsquema, QString* erro = nullptr);

}  // namespace pastadados
