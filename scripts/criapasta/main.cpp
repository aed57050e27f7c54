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
  if (!pastadados::cria(QString::fromLocal8Bit(argv[1]), &motivo)) {
    erro << motivo << "\n";
    return 1;
  }
  return 0;
}
