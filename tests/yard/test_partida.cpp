// The program starts without the fingerprint reader's and the webcam's
// libraries; each comes in the first time its road asks for it.
#include <link.h>

#include <QtTest>

#include "core/camera.h"
#include "core/modulos.h"
#include "subscribers/sdksuprema.h"

namespace {

// Walks every object loaded in the process and reports whether any loaded path contains `nome` as
// a substring, so a name without its version suffix still matches.
bool carregada(const char* nome) {
  struct Busca {
    const char* nome;
    bool achou = false;
  } b{nome};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* dados) {
        auto* b = static_cast<Busca*>(dados);
        if (info->dlpi_name && std::strstr(info->dlpi_name, b->nome)) b->achou = true;
        // Returning zero keeps dl_iterate_phdr going over all objects; a nonzero value would stop
        // the walk early.
        return 0;
      },
      &b);
  return b.achou;
}

}  // namespace

class TestePartida : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs slots in declaration order, so this check must stay before the slots that load the
  // libraries.
  void semLeitorNemCameraNaPartida() {
    QVERIFY(!carregada("libfprint-2"));
    QVERIFY(!carregada("libQt6Multimedia"));
    QVERIFY(!carregada("libgio-2.0"));
  }

  void cameraNoPrimeiroPedido() {
    auto* fabrica = modulos::interface<FabricaCamera>(QStringLiteral("parvela-camera"));
    QVERIFY(fabrica);
    QVERIFY(fabrica->cria());
    QVERIFY(carregada("libQt6Multimedia"));
    QVERIFY(!carregada("libfprint-2"));
  }

  void leitorNoPrimeiroPedido() {
    QCOMPARE(suprema::UFS_Init(), int(suprema::OK));
    QVERIFY(carregada("libfprint-2"));
    // Starting at -1 makes the check below fail if the call never writes the count.
    int n = -1;
    QCOMPARE(suprema::UFS_GetScannerNumber(&n), int(suprema::OK));
    QVERIFY(n >= 0);
  }
};

QTEST_MAIN(TestePartida)
#include "test_partida.moc"
