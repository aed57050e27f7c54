#include <QApplication>

#include "operators/inicio.h"
#include "yard/instalacao.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  instalaprograma();
  return inicio::executa(app);
}
