#include "operators/inicio.h"

#include <QApplication>
#include <QLocale>

#include "core/banco.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace inicio {

void preparaaplicacao(QApplication& app) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  app.setApplicationName(QStringLiteral("Parvela"));
  app.setOrganizationName(QStringLiteral("TolvanePV"));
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
  QWidget* senha = janelas::instancia(QStringLiteral("frmsenha"));
  if (!senha) return 0;
  janelas::mostra(senha);
  return app.exec();
}

}  // namespace inicio
