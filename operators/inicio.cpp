#include "operators/inicio.h"

#include <sodium.h>

#include <QApplication>
#include <QLocale>

#include "core/banco.h"
#include "core/instalacao.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "operators/frmsenha.h"
#include "operators/instalacao.h"
#include "tariffs/instalacao.h"
#include "yard/instalacao.h"

namespace inicio {

void instalaprograma() {
  instalanucleo();
  instalaoperadores();
  instalatarifas();
  instalapatio();
}

void preparaaplicacao(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  app.setApplicationName(QStringLiteral("Parvela"));
  app.setOrganizationName(QStringLiteral("TolvanePV"));
  if (sodium_init() < 0) qFatal("libsodium could not be initialised");
}

void mostrasenha() {
  Frmsenha* senha = frmsenha();
  if (!senha) return;
  senha->show();
  janelas::centraliza(senha);
  senha->raise();
  senha->activateWindow();
}

int executa(QApplication& app) {
  instalaprograma();
  preparaaplicacao(app);
  try {
    // The first table the program opens guards a missing database.
    funcoesconexao::abreconexaooperadores();
  } catch (const ProgramaEncerrado&) {
    return 1;
  } catch (const ErroBanco& e) {
    plataforma().mensagem(e.texto(), Icone::Critico);
    return 1;
  }
  mostrasenha();
  return app.exec();
}

}  // namespace inicio
