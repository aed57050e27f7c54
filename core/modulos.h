#pragma once
// Plug-ins beside the program, loaded the first time they are needed, so
// that the libraries they bring do not slow the start.
#include <QObject>
#include <QString>

namespace modulos {

// The root object of the plug-in nome (its file name without the suffix),
// looked for in the program's folder and then in the folder it was built
// in; null when it is not there or does not load. Loaded once, kept for the
// life of the process.
QObject* carrega(const QString& nome);

template <class I>
I* interface(const QString& nome) {
  return qobject_cast<I*>(carrega(nome));
}

}  // namespace modulos
