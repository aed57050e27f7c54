#include <QApplication>

#include "companion/acompanhante.h"
#include "companion/frmprincipal.h"
#include "core/plataformareal.h"

int main(int argc, char** argv) {
  // First of all: the sooner the program that started the companion is
  // noted, the shorter the moment in which its end could go unseen.
  acompanhante::vigiapai();
  // The fingerprint reader's thread turns GLib's default context; Qt must
  // not turn it as well, so it uses its own dispatcher.
  qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  instalaplataformareal();
  app.setQuitOnLastWindowClosed(false);
  tolvanesup::Frmprincipal janela;
  if (!janela.instanciaunica()) return 0;
  janela.inicializaleitorsuprema();
  janela.reiniciasuprema->start();
  return app.exec();
}
