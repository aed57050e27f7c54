#include "operators/inicio.h"

#include <sodium.h>

#include <QApplication>
#include <QLocale>

#include "core/banco.h"
#include "core/encerramento.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "operators/frmsenha.h"

namespace inicio {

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
  const int codigo = app.exec();
  // The last window closed: the same orderly end as every other.
  encerramento::fecha();
  return codigo;
}

}  // namespace inicio
