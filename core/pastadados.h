#pragma once
#include <QString>

namespace pastadados {

// Creates what a data folder needs and is missing: the folder, both
// databases with every table, dados/ with the small lists, fotos/, and the
// templates the program ships. Never overwrites a file. False with a reason
// in erro when something could not be made.
bool cria(const QString& pasta, QString* erro = nullptr);

// Creates one database file from its schema; false when it exists already.
bool criabase(const QString& caminho, const QString& recursoEsquema, QString* erro = nullptr);

}  // namespace pastadados
