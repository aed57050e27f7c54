#include <QApplication>

#include "operators/inicio.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return inicio::executa(app);
}
