#include "core/registro.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/encriptar.h"

namespace funcoesregistro {

namespace {

const QString kTextoPadrao = QStringLiteral("Software\\TolvanePV\\textopadrao");
const QString kOpcoes = QStringLiteral("Software\\TolvanePV\\opcoes");
const QString kCurrentf = QStringLiteral("Software\\TolvanePV\\currentf");

// "Software\TolvanePV\opcoes" -> "opcoes"; "Software\Tolvane\opcoes" -> "Tolvane/opcoes".
QString grupo(QString chave) {
  chave.replace(QLatin1Char('/'), QLatin1Char('\\'));
  if (chave.startsWith(QLatin1Char('\\'))) chave.remove(0, 1);
  while (chave.endsWith(QLatin1Char('\\'))) chave.chop(1);
  const QString software = QStringLiteral("Software\\");
  if (chave.startsWith(software, Qt::CaseInsensitive)) chave.remove(0, software.size());
  else if (chave.compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) chave.clear();
  const QString produto = QStringLiteral("TolvanePV");
  if (chave.compare(produto, Qt::CaseInsensitive) == 0) chave.clear();
  else if (chave.startsWith(produto + QLatin1Char('\\'), Qt::CaseInsensitive)) chave.remove(0, produto.size() + 1);
  chave.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return chave;
}

// Finds the stored spelling of a group path, matching each level without case.
QString grupoExistente(QSettings& s, const QString& g) {
  if (g.isEmpty()) return g;
  QString atual;
  for (const QString& parte : g.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    QString achado = parte;
    for (const QString& filho : s.childGroups())
      if (filho.compare(parte, Qt::CaseInsensitive) == 0) { achado = filho; break; }
    s.beginGroup(achado);
    atual += (atual.isEmpty() ? QString() : QStringLiteral("/")) + achado;
  }
  for (int i = 0, n = atual.count(QLatin1Char('/')) + 1; i < n; ++i) s.endGroup();
  return atual;
}

QString nomeExistente(QSettings& s, const QString& nome) {
  for (const QString& k : s.childKeys())
    if (k.compare(nome, Qt::CaseInsensitive) == 0) return k;
  return nome;
}

}  // namespace

QString arquivoconfiguracoes() {
  const QString env = qEnvironmentVariable("PARVELA_SETTINGS");
  if (!env.isEmpty()) return env;
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/TolvanePV/TolvanePV.ini");
}

bool gravavalorregistro(const QString& chave, const QString& nome, const QVariant& valor) {
  const QString arquivo = arquivoconfiguracoes();
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QSettings s(arquivo, QSettings::IniFormat);
  s.sync();
  const QString g = grupoExistente(s, grupo(chave));
  if (!g.isEmpty()) s.beginGroup(g);
  QString texto;
  if (valor.typeId() == QMetaType::Bool) texto = valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  else texto = valor.toString();
  s.setValue(nomeExistente(s, nome), texto);
  if (!g.isEmpty()) s.endGroup();
  s.sync();
  return s.status() == QSettings::NoError;
}

QVariant levalorregistro(const QString& chave, const QString& nome) {
  QSettings s(arquivoconfiguracoes(), QSettings::IniFormat);
  s.sync();
  if (s.status() != QSettings::NoError) return {};
  const QString g = grupoExistente(s, grupo(chave));
  if (!g.isEmpty()) s.beginGroup(g);
  const QString n = nomeExistente(s, nome);
  if (!s.contains(n)) return {};
  const QVariant v = s.value(n);
  // A list is what QSettings makes of a text with commas and no quotes.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
  return v.toString();
}

bool existechaveregistro(const QString& chave) {
  QSettings s(arquivoconfiguracoes(), QSettings::IniFormat);
  s.sync();
  const QString g = grupo(chave);
  if (g.isEmpty()) return true;
  const QString existente = grupoExistente(s, g);
  s.beginGroup(existente);
  const bool tem = !s.childKeys().isEmpty() || !s.childGroups().isEmpty();
  s.endGroup();
  return tem;
}

void criacaminhoregistro(const QString&) {
  // Groups of the INI file exist as soon as a value is written in them.
}

bool gravatextopadrao(const QString& nome, const QString& texto) {
  return gravavalorregistro(kTextoPadrao, nome, texto);
}

QString letextopadrao(const QString& nome) {
  const QVariant v = levalorregistro(kTextoPadrao, nome);
  return v.isValid() ? v.toString() : QString();
}

bool gravaopcao(const QString& nome, bool valor) { return gravavalorregistro(kOpcoes, nome, valor); }

bool leopcao(const QString& nome) { return paraBooleano(levalorregistro(kOpcoes, nome)); }

bool gravaoperadoratual(const QString& codigo) {
  return gravavalorregistro(kCurrentf, QStringLiteral("cod"),
                            Funcoesencriptar::encriptar(Funcoesencriptar::kChaveOperador, codigo, 1));
}

QString leoperadoratual() {
  const QVariant v = levalorregistro(kCurrentf, QStringLiteral("cod"));
  return Funcoesencriptar::encriptar(Funcoesencriptar::kChaveOperador, v.isValid() ? v.toString() : QString(), 2);
}

bool paraBooleano(const QVariant& valor) {
  if (!valor.isValid()) return false;
  const QString t = valor.toString().trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double n = t.toDouble(&ok);
  return ok && n != 0;
}

}  // namespace funcoesregistro
