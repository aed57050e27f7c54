#include "core/modulos.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

namespace modulos {

QObject* carrega(const QString& nome) {
  static QHash<QString, QObject*> carregados;
  const auto achado = carregados.constFind(nome);
  if (achado != carregados.constEnd()) return *achado;
  QStringList pastas{QCoreApplication::applicationDirPath()};
#ifdef PARVELA_DIR_MODULOS
  // Tests and benchmarks run from folders below the one the plug-ins are
  // built in.
  pastas << QStringLiteral(PARVELA_DIR_MODULOS);
#endif
  QObject* raiz = nullptr;
  for (const QString& pasta : std::as_const(pastas)) {
    QPluginLoader carregador(QDir(pasta).filePath(nome));
    raiz = carregador.instance();
    if (raiz) break;
  }
  carregados.insert(nome, raiz);
  return raiz;
}

}  // namespace modulos
