#pragma once
#include <QString>

namespace pastadados {

// Creates what a data folder needs and is missing: the folder, both
// databases with every table (in WAL mode, or with the rollback journal on a
// network file system), dados/ with the small lists, fotos/, and the
// templates the program ships. Never overwrites a file. False with a reason
// in erro when something could not be made, and, before anything is made,
// when a database file is there and is not a database (an empty one too).
// completa: whether everything was there already (made earlier, or by
// another creation running at the same time), so this one made nothing.
bool cria(const QString& pasta, QString* erro = nullptr, bool* completa = nullptr);

// Whether the database file at caminho can be read at once, without the
// wait of the program's connections: false while another program holds it
// (or it cannot be opened). For a retry that looks again and again from the
// window's thread, which must never stand waiting on the file.
bool legivelagora(const QString& caminho);

// Whether the file starts as a database file of this program does.
bool ehbase(const QString& caminho);

// Creates one database file from its schema, built under a name of its own
// and moved into place whole; false when it exists already (erro untouched),
// also when another creation put it there meanwhile, which is never replaced.
bool criabase(const QString& caminho, const QString& recursoEsquema, QString* erro = nullptr);

}  // namespace pastadados
