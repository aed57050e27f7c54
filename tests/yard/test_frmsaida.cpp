#include <QtTest>
#include "tests/support/verificajanela.h"
class Tfrmsaida : public QObject {
  Q_OBJECT
};
PARVELA_TESTE_TELA(Tfrmsaida)
#include "test_frmsaida.moc"
