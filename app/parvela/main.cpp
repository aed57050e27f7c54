#include <QApplication>

#include "core/encerramento.h"
#include "operators/inicio.h"
#include "yard/instalacao.h"

int main(int argc, char** argv) {
  // The fingerprint reader waits on GLib's default context; Qt's own
  // dispatcher keeps clicks and timers from running inside such a wait.
  qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  instalaprograma();
  encerramento::instalasinais();
  return inicio::executa(app);
}
