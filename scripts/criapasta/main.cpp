// Creates a data folder with what it needs, never overwriting a file.
#include <QCoreApplication>
#include <QTextStream>

#include "core/pastadados.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream erro(stderr);
  if (argc != 2) {
    erro << "uso: parvela-criapasta PASTA\n";
    return 2;
  }
  QString motivo;
  bool completa = false;
  const QString pasta = QString::fromLocal8Bit(argv[1]);
  if (!pastadados::cria(pasta, &motivo, &completa)) {
    erro << motivo << "\n";
    return 1;
  }
  if (completa)
    QTextStream(stdout) << QStringLiteral("A pasta de dados %1 já está completa; nada foi alterado.\n").arg(pasta);
  return 0;
}
