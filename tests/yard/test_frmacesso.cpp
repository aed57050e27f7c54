#include <QtTest>
#include "tests/support/verificajanela.h"
class Tfrmacesso : public QObject {
  Q_OBJECT
};
PARVELA_TESTE_TELA(Tfrmacesso)
#include "test_frmacesso.moc"
