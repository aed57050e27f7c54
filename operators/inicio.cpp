#include "operators/inicio.h"

#include <sodium.h>

#include <QApplication>
#include <QLocale>

#include "core/banco.h"
#include "core/encerramento.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/teclado.h"
#include "core/traducao.h"
#include "operators/frmsenha.h"

namespace inicio {

void preparaaplicacao(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  app.setApplicationName(QStringLiteral("Parvela"));
  app.setOrganizationName(QStringLiteral("TolvanePV"));
  traducao::carrega(app);
  if (sodium_init() < 0) qFatal("libsodium could not be initialised");
  teclado::instala();
}

void mostrasenha() {
  Frmsenha* senha = frmsenha();
  if (!senha) return;
  senha->show();
  janelas::centraliza(senha);
  senha->raise();
  senha->activateWindow();
}

bool inicia(QApplication& app) {
  preparaaplicacao(app);
  // The first table the program opens guards a missing database; without
  // it the program cannot start, whatever the operator was told.
  if (!protegido([] { funcoesconexao::abreconexaooperadores(); })) return false;
  mostrasenha();
  return true;
}

int executa(QApplication& app) {
  if (!inicia(app)) return 1;
  const int codigo = app.exec();
  // The last window closed: the same orderly end as every other.
  encerramento::fecha();
  return codigo;
}

}  // namespace inicio
