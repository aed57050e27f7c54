#pragma once
// Data access: the two database files of the data folder, the table openers
// with their start-up guards, bound queries, transactions and the system's
// rewrite of a row. Windows never hold SQL: they call services that use this.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QDate>
#include <QList>
#include <functional>
#include <stdexcept>

// A database failure that goes back to the caller; its text is for the operator.
class ErroBanco : public std::runtime_error {
 public:
  explicit ErroBanco(const QString& texto) : std::runtime_error(texto.toStdString()), texto_(texto) {}
  const QString& texto() const { return texto_; }

 private:
  QString texto_;
};

namespace funcoesconexao {

enum class Base { Cadastros, Suprema };

QString nomeArquivo(Base b);  // "cadastros.mdb" or "supremabd.mdb"
// Version of the schema this program writes; older files are upgraded.
int versaoEsquema();

// The connection to a database file of the data folder as the setting names
// it now; a change of the setting takes effect at the next call. A missing
// file throws ErroBanco (the file is never created here). A file that is not
// a database this program can open shows a message naming it and ends the
// program (ProgramaEncerrado is thrown after the end was requested).
QSqlDatabase conexao(Base b);
// Closes both connections; the next call opens them again.
void fechaconexoes();

// The openers: each answers the connection on which its table lives, after
// checking that the table is there. pagamentos, fornecedores, acesso and
// apagar end the program when they fail; operadores and saida guard a
// missing cadastros.mdb; the others throw ErroBanco to the caller.
QSqlDatabase abreconexaopagamentos();
QSqlDatabase abreconexaofornecedores();
QSqlDatabase abreconexaoacesso();
QSqlDatabase abreconexaoapagar();
QSqlDatabase abreconexaofingerprints();
QSqlDatabase abreconexaomensal();
QSqlDatabase abreconexaomensalidades();
QSqlDatabase abreconexaosangria();
QSqlDatabase abreconexaoinjecao();
QSqlDatabase abreconexaosaida();
QSqlDatabase abreconexaoclientes();
QSqlDatabase abreconexaoestacionamento();
QSqlDatabase abreconexaovalores();
QSqlDatabase abreconexaoveiculos();
QSqlDatabase abreconexaooperadores();
QSqlDatabase abreconexaoentrada();

}  // namespace funcoesconexao

namespace banco {

// The value a text field stores: NULL for the empty text, as the tables have
// always kept empty boxes.
inline QVariant textoounulo(const QString& texto) {
  return texto.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(texto);
}

// Prepares sql, binds the named values (":placa") and runs it; throws
// ErroBanco on failure. Nothing typed by a user is ever joined into sql.
QSqlQuery executa(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {});
// The first column of the first row, or an invalid QVariant when there is none.
QVariant valor(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {});
// The rows as maps of field name to value.
QList<QVariantMap> linhas(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {});
// The first row, or an empty map.
QVariantMap linha(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores = {});

// Adds a row; field and table names come from the program, never from a user.
void insere(const QSqlDatabase& db, const QString& tabela, const QVariantMap& campos);
// The system's change of a row: delete the rows whose campoChave equals chave
// and add campos, both in one transaction, so a failed add leaves the old row.
void reescreve(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
               const QVariant& chave, const QVariantMap& campos);
// Deletes the rows whose campo equals valor; answers how many went.
int exclui(const QSqlDatabase& db, const QString& tabela, const QString& campo, const QVariant& valor);

// One transaction, safe to nest: the outermost guard commits; a guard that
// goes out of scope without confirma() rolls back the whole transaction.
class Transacao {
 public:
  explicit Transacao(const QSqlDatabase& db);
  ~Transacao();
  Transacao(const Transacao&) = delete;
  Transacao& operator=(const Transacao&) = delete;
  void confirma();  // throws ErroBanco when the commit fails or an inner guard failed

 private:
  QSqlDatabase db_;
  bool confirmada_ = false;
};

// Runs trabalho in one transaction.
void emTransacao(const QSqlDatabase& db, const std::function<void()>& trabalho);

// "0000#" (at least five digits) or "000#" (four) for a number.
QString formataCodigo(qint64 numero, int digitos = 5);
// The numeric value of a code: the number its leading digits form, 0 when none.
qint64 valorCodigo(const QString& codigo);
// The highest numeric codigo of the table plus one, formatted; 1 on an empty table.
QString proximoCodigo(const QSqlDatabase& db, const QString& tabela, int digitos = 5);
// The yearly sequence "0000#/yy": the highest number among the codes of the
// year of hoje plus one, "00001/yy" for the first of a year.
QString proximoCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QDate& hoje);
// The query proximoCodigoAnual runs (one bind, :yy), so that its plan can be checked.
QString consultaCodigoAnual(const QString& tabela);

}  // namespace banco
