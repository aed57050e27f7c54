/*
 * Maps a person's code to the user id their fingerprints are stored under, and reads or deletes
 * those prints in a SQLite file whose folder comes from a setting. Every database access goes
 * through nobanco, which opens a named connection, runs the caller's function, then closes and
 * removes that connection, so no connection outlives a call. remove and removenamudanca delete the
 * same rows but fail differently: the first answers false, the second throws ErroBanco built from
 * SQLite's error code. A missing file is never created; reads then find nothing.
 */
#include "core/impressoesdigitais.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <functional>

#include "core/banco.h"
#include "core/gerais.h"
#include "core/registro.h"

namespace impressoesdigitais {

QString pasta() {
  QString p = funcoesregistro::letextopadrao(QStringLiteral("caminhoimpressao")).trimmed();
  if (p.isEmpty()) return funcoesgerais::retornacaminhopadrao();
  // Backslashes become slashes before the trailing separator is added, so a setting of "C:\dados"
  // ends up as "C:/dados/".
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
  return p;
}

QString arquivo() { return pasta() + QStringLiteral("supremabd.mdb"); }

namespace {
const QString kOperador = QStringLiteral("OP");
}  // namespace

// The prefix test is case-sensitive: "OP12" is an operator's id, while "op12" is read as a
// client's code.
bool ehoperador(QStringView usuario) { return usuario.startsWith(kOperador); }

// A client code that looks like an operator's id maps to "", which remove, removenamudanca and tem
// treat as nothing to do.
QString usuariocliente(const QString& codigo) { return ehoperador(codigo) ? QString() : codigo; }
QString usuariooperador(const QString& codigo) { return kOperador + codigo; }

// For example, "OP7" gives "7", and "15" stays "15".
QString codigo(const QString& usuario) { return ehoperador(usuario) ? usuario.mid(kOperador.size()) : usuario; }

QString recusacodigocliente(const QString& codigo) {
  if (!ehoperador(codigo)) return QString();
  return QStringLiteral(
             "O código %1 não pode ser de um cliente: os códigos que começam com \"%2\" guardam as "
             "impressões digitais dos operadores.")
      .arg(codigo, kOperador);
}

bool nobanco(const QString& arquivo, const QString& conexao,
             const std::function<bool(QSqlDatabase&)>& f) {
  if (!funcoesgerais::arquivoexiste(arquivo)) return false;
  bool ok = false;
  {
    QSqlDatabase db = QSqlDatabase::contains(conexao) ? QSqlDatabase::database(conexao, false)
                                                      : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
    db.setDatabaseName(arquivo);
    // The same wait as the program's own connections, which a test shortens.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(funcoesconexao::espera()));
    if (db.open()) {
      // FULL makes SQLite sync to disk at each commit, so a completed removal survives a crash or
      // power loss.
      QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
      ok = f(db);
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(conexao);
  return ok;
}

namespace {

bool nobanco(const QString& arquivo, const std::function<bool(QSqlDatabase&)>& f) {
  return impressoesdigitais::nobanco(arquivo, QStringLiteral("impressoesdigitais"), f);
}

}  // namespace

bool remove(const QString& usuario, const QString& arquivo) {
  if (usuario.isEmpty() || !funcoesgerais::arquivoexiste(arquivo)) return true;
  return nobanco(arquivo, [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM fingerprints WHERE UserID = :u"));
    q.bindValue(QStringLiteral(":u"), usuario);
    // exec succeeds even when no row matched, which fits the rule that true means no print is
    // left.
    return q.exec();
  });
}

bool remove(const QString& usuario) { return remove(usuario, arquivo()); }

void removenamudanca(const QString& usuario, const QString& arquivo) {
  if (usuario.isEmpty() || !funcoesgerais::arquivoexiste(arquivo)) return;
  QSqlError falha;
  const bool ok = nobanco(arquivo, [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM fingerprints WHERE UserID = :u"));
    q.bindValue(QStringLiteral(":u"), usuario);
    if (q.exec()) return true;
    falha = q.lastError();
    return false;
  });
  if (ok) return;
  bool numero = false;
  // The native code is SQLite's result code as text; empty or non-numeric text is passed on as -1.
  const int codigosqlite = falha.nativeErrorCode().toInt(&numero);
  const ErroBanco::Tipo tipo = banco::tipoDoCodigo(numero ? codigosqlite : -1);
  QString motivo = banco::textoDoErro(tipo, arquivo);
  if (tipo == ErroBanco::Tipo::Geral) motivo += falha.databaseText();
  throw ErroBanco(QStringLiteral("As impressões digitais guardadas sob o código %1 não puderam ser apagadas: "
                                 "nada foi gravado.\n%2")
                      .arg(codigo(usuario), motivo),
                  tipo, arquivo, QStringLiteral("fingerprints"));
}

bool tem(const QString& usuario) {
  bool achou = false;
  if (usuario.isEmpty()) return false;
  // The answer of nobanco is not used, so a missing or unopenable file leaves achou false.
  nobanco(arquivo(), [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT 1 FROM fingerprints WHERE UserID = :u LIMIT 1"));
    q.bindValue(QStringLiteral(":u"), usuario);
    achou = q.exec() && q.next();
    return true;
  });
  return achou;
}

QSet<QString> usuarios() {
  QSet<QString> r;
  nobanco(arquivo(), [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The unique index on (UserID, FingerIndex) gives them without the templates.
    if (!q.exec(QStringLiteral("SELECT DISTINCT UserID FROM fingerprints"))) return false;
    while (q.next()) r.insert(q.value(0).toString());
    return true;
  });
  return r;
}

}  // namespace impressoesdigitais
