#include "core/pastadados.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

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

enum class Movimento { Feito, Existe, Falhou };

// Gives the file de the name para only when no file has that name: a file
// another creation put there meanwhile is never replaced. A hard link does
// it on any local file system; renameat2 without replacing where links are
// refused (some network file systems).
Movimento movesemsubstituir(const QString& de, const QString& para) {
  const QByteArray origem = QFile::encodeName(de);
  const QByteArray destino = QFile::encodeName(para);
  if (::link(origem.constData(), destino.constData()) == 0) {
    ::unlink(origem.constData());
    return Movimento::Feito;
  }
  if (errno == EEXIST) return Movimento::Existe;
#if defined(SYS_renameat2)
  constexpr unsigned kSemSubstituir = 1;  // RENAME_NOREPLACE
  if (::syscall(SYS_renameat2, AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), kSemSubstituir) == 0)
    return Movimento::Feito;
  if (errno == EEXIST) return Movimento::Existe;
#endif
  return Movimento::Falhou;
}

// The file and whatever SQLite may have left beside it.
void removebase(const QString& caminho) {
  for (const char* sufixo : {"", "-journal", "-wal", "-shm"}) QFile::remove(caminho + QLatin1String(sufixo));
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

  // Built under a name of its own beside the final name and moved into
  // place at the end, so that a half-made file never looks like a database
  // and two creations at once never share a file.
  QString temporario;
  {
    QTemporaryFile reserva(caminho + QStringLiteral(".criando.XXXXXX"));
    reserva.setAutoRemove(false);
    if (!reserva.open()) return falha(erro, QStringLiteral("Não foi possível criar %1.").arg(caminho));
    temporario = reserva.fileName();
  }
  const QString nomeConexao = QStringLiteral("parvela_criacao_%1").arg(QFileInfo(temporario).fileName());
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
      // Built with the rollback journal, so that every page is in the file
      // itself when it is committed.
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
      // The journal mode is kept in the file, so every program that opens it
      // later finds it set and never has to switch it while others wait.
      // Closing the only connection empties the WAL into the file and
      // removes it.
      if (ok && !funcoesconexao::pastaderede(QFileInfo(caminho).absolutePath()) &&
          !(q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next() &&
            q.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0)) {
        ok = false;
        mensagem = q.lastError().text();
      }
      q.finish();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(nomeConexao);
  for (const char* sufixo : {"-journal", "-wal", "-shm"})
    if (ok && QFileInfo::exists(temporario + QLatin1String(sufixo))) {
      ok = false;
      mensagem = QStringLiteral("o arquivo %1 ficou incompleto").arg(temporario + QLatin1String(sufixo));
    }
  if (!ok) {
    removebase(temporario);
    return falha(erro, QStringLiteral("Não foi possível criar %1: %2").arg(caminho, mensagem));
  }
  switch (movesemsubstituir(temporario, caminho)) {
    case Movimento::Feito: break;
    case Movimento::Existe:
      // Another creation finished first: its file stays, this one goes.
      removebase(temporario);
      return false;
    case Movimento::Falhou:
      removebase(temporario);
      return falha(erro, QStringLiteral("Não foi possível criar %1.").arg(caminho));
  }
  return true;
}

bool cria(const QString& pasta, QString* erro, bool* completa) {
  if (completa) *completa = false;
  int feitos = 0;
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
  for (const auto& [caminho, esquema] : {std::pair{cadastros, QStringLiteral(":/data/cadastros.sql")},
                                         std::pair{suprema, QStringLiteral(":/data/supremabd.sql")}}) {
    if (QFileInfo::exists(caminho)) continue;
    QString motivo;
    if (criabase(caminho, esquema, &motivo)) {
      ++feitos;
      continue;
    }
    // Made meanwhile by another creation, which moves a database into place
    // only once it is whole.
    if (!motivo.isEmpty() || !ehbase(caminho))
      return falha(erro, motivo.isEmpty() ? QStringLiteral("Não foi possível criar %1.").arg(caminho) : motivo);
  }

  // Everything else the program ships: small lists and templates.
  QDirIterator it(QStringLiteral(":/data"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString origem = it.next();
    if (origem.endsWith(QLatin1String(".sql"))) continue;
    const QString relativo = origem.mid(QStringLiteral(":/data/").size());
    const QString destino = raiz.filePath(relativo);
    if (QFileInfo::exists(destino)) continue;
    raiz.mkpath(QFileInfo(relativo).path());
    if (!QFile::copy(origem, destino)) {
      // Another creation copied it meanwhile.
      if (QFileInfo::exists(destino)) continue;
      return falha(erro, QStringLiteral("Não foi possível copiar %1.").arg(destino));
    }
    ++feitos;
    // Copies from resources are read-only; the system edits these files.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  if (completa) *completa = feitos == 0;
  return true;
}

bool legivelagora(const QString& caminho) {
  sqlite3* h = nullptr;
  bool ok = sqlite3_open_v2(QFile::encodeName(caminho).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  // No busy timeout: a held file answers SQLITE_BUSY at once.
  ok = ok && sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(h);
  return ok;
}

}  // namespace pastadados
