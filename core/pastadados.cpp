#include "core/pastadados.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "core/banco.h"

namespace pastadados {

namespace {

QStringList comandos(const QString& script) {
  QString semComentarios;
  for (const QString& l : script.split(QLatin1Char('\n'))) {
    if (l.trimmed().startsWith(QLatin1String("--"))) continue;
    semComentarios += l + QLatin1Char('\n');
  }
  QStringList saida;
  for (const QString& c : semComentarios.split(QLatin1Char(';')))
    if (!c.trimmed().isEmpty()) saida << c.trimmed();
  return saida;
}

bool falha(QString* erro, const QString& texto) {
  if (erro) *erro = texto;
  return false;
}

}  // namespace

bool ehbase(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

bool criabase(const QString& caminho, const QString& recursoEsquema, QString* erro) {
  if (QFileInfo::exists(caminho)) return false;
  QFile recurso(recursoEsquema);
  if (!recurso.open(QIODevice::ReadOnly)) return falha(erro, QStringLiteral("Esquema ausente: %1").arg(recursoEsquema));
  const QString script = QString::fromUtf8(recurso.readAll());

  // Built beside the final name and moved into place at the end, so a
  // half-made file never looks like a database.
  const QString temporario = caminho + QStringLiteral(".criando");
  QFile::remove(temporario);
  const QString nomeConexao = QStringLiteral("parvela_criacao_%1").arg(quintptr(&recurso));
  bool ok = true;
  QString mensagem;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeConexao);
    db.setDatabaseName(temporario);
    if (!db.open()) {
      ok = false;
      mensagem = db.lastError().text();
    } else {
      QSqlQuery q(db);
      // The journal mode is kept in the file, so every program that opens it
      // later finds it set and never has to switch it while others wait.
      q.exec(funcoesconexao::pastaderede(QFileInfo(caminho).absolutePath())
                 ? QStringLiteral("PRAGMA journal_mode=DELETE")
                 : QStringLiteral("PRAGMA journal_mode=WAL"));
      q.exec(QStringLiteral("BEGIN"));
      for (const QString& c : comandos(script)) {
        if (!q.exec(c)) {
          ok = false;
          mensagem = q.lastError().text() + QStringLiteral(" em: ") + c.left(80);
          break;
        }
      }
      if (ok) {
        q.prepare(QStringLiteral("INSERT INTO versaoesquema (versao) VALUES (:v)"));
        q.bindValue(QStringLiteral(":v"), funcoesconexao::versaoEsquema());
        ok = q.exec() && q.exec(QStringLiteral("COMMIT"));
        if (!ok) mensagem = q.lastError().text();
      }
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nomeConexao);
  if (!ok) {
    QFile::remove(temporario);
    return falha(erro, QStringLiteral("Não foi possível criar %1: %2").arg(caminho, mensagem));
  }
  if (!QFile::rename(temporario, caminho)) {
    QFile::remove(temporario);
    return falha(erro, QStringLiteral("Não foi possível criar %1.").arg(caminho));
  }
  return true;
}

bool cria(const QString& pasta, QString* erro) {
  QDir raiz(pasta);
  // A database file that is there but is not a database (an empty file
  // included) is the operator's to look at: nothing is made or touched.
  for (const QString& nome : {QStringLiteral("cadastros.mdb"), QStringLiteral("supremabd.mdb")}) {
    const QString caminho = raiz.filePath(nome);
    if (QFileInfo::exists(caminho) && !ehbase(caminho))
      return falha(erro, QStringLiteral("O arquivo %1 já existe e não é uma base de dados; nada foi alterado.")
                             .arg(QDir::toNativeSeparators(caminho)));
  }
  for (const QString& sub : {QStringLiteral("."), QStringLiteral("dados"), QStringLiteral("fotos")})
    if (!raiz.mkpath(sub)) return falha(erro, QStringLiteral("Não foi possível criar a pasta %1.").arg(raiz.filePath(sub)));

  const QString cadastros = raiz.filePath(QStringLiteral("cadastros.mdb"));
  const QString suprema = raiz.filePath(QStringLiteral("supremabd.mdb"));
  if (!QFileInfo::exists(cadastros) && !criabase(cadastros, QStringLiteral(":/data/cadastros.sql"), erro)) return false;
  if (!QFileInfo::exists(suprema) && !criabase(suprema, QStringLiteral(":/data/supremabd.sql"), erro)) return false;

  // Everything else the program ships: small lists and templates.
  QDirIterator it(QStringLiteral(":/data"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString origem = it.next();
    if (origem.endsWith(QLatin1String(".sql"))) continue;
    const QString relativo = origem.mid(QStringLiteral(":/data/").size());
    const QString destino = raiz.filePath(relativo);
    if (QFileInfo::exists(destino)) continue;
    raiz.mkpath(QFileInfo(relativo).path());
    if (!QFile::copy(origem, destino))
      return falha(erro, QStringLiteral("Não foi possível copiar %1.").arg(destino));
    // Copies from resources are read-only; the system edits these files.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  return true;
}

}  // namespace pastadados
