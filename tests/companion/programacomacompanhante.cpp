// A program that opens the reception window in automatic mode with parvela's
// own start (windows, signals): the companion's tests end it from outside as
// a logout or a service stop would. The companion's file is the argument.
#include <QApplication>

#include "core/encerramento.h"
#include "core/janelas.h"
#include "subscribers/frmrecepcao.h"
#include "yard/instalacao.h"

int main(int argc, char** argv) {
  qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  instalaprograma();
  encerramento::instalasinais();
  if (argc > 1) Frmrecepcao::defineprogramaacompanhante(QString::fromLocal8Bit(argv[1]));
  janelas::mostra(janelas::instancia<Frmrecepcao>(QStringLiteral("frmrecepcao")));
  return app.exec();
}
