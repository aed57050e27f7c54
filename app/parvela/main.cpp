#include <QApplication>

#include "core/encerramento.h"
#include "operators/inicio.h"
#include "yard/instalacao.h"

int main(int argc, char** argv) {
  // The fingerprint reader's thread turns GLib's default context; Qt must
  // not turn it as well, so it uses its own dispatcher.
  qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  instalaprograma();
  encerramento::instalasinais();
  return inicio::executa(app);
}
