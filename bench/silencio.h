#pragma once
// The benchmark programs print their tables only: Qt's own chatter would
// break the columns, while a critical or fatal message still reaches stderr.
#include <QString>
#include <QtGlobal>
#include <cstdio>

inline void silencio(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
  if (tipo == QtCriticalMsg || tipo == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(texto));
}
