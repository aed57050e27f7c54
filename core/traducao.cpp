#include "core/traducao.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace traducao {

bool carrega(QCoreApplication& app) {
  static QTranslator* qt = nullptr;
  if (qt) return true;
  auto* t = new QTranslator(&app);
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  const QLocale ptbr(QLocale::Portuguese, QLocale::Brazil);
  // "qt" gathers every module's catalogue; "qtbase" alone is enough for
  // the widgets' dialogs where the gathering file is missing.
  if (!t->load(ptbr, QStringLiteral("qt"), QStringLiteral("_"), pasta) &&
      !t->load(ptbr, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
    delete t;
    return false;
  }
  app.installTranslator(t);
  qt = t;
  return true;
}

}  // namespace traducao
