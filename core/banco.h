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

struct sqlite3;
struct sqlite3_stmt;

// A database failure that goes back to the caller: what went wrong, on which
// file and table, and a text for the operator that names them (never a URI).
// The data layer never shows it; the window edge (protegido) and the start-up
// decide what the operator is asked or told (avisaerrobanco).
class ErroBanco : public std::runtime_error {
 public:
  enum class Tipo {
    Geral,           // any other failure of a statement
    PastaAusente,    // the data folder itself is not there
    BaseAusente,     // the database file is not there (or has 0 bytes)
    NaoEBase,        // the file is there and is not a database this program opens
    TabelaAusente,   // the database lacks the table
    Ocupada,         // another program held the database beyond the wait
    SomenteLeitura,  // the file or its folder cannot be written
    DiscoCheio,      // no room left on the disk
    PastaTrocada,    // the data folder is another than the open windows loaded their records from
  };
  // The start-up guard of the opener that failed: what the program does when
  // this failure reaches the edge (see avisaerrobanco in core/protegido.h).
  enum class Guarda {
    Chamador,    // tell the operator; the program goes on
    Essencial,   // the table is essential: tell the operator and end the program
    Saida,       // a missing cadastros.mdb ends the program with a message
    Operadores,  // a missing cadastros.mdb offers to restore the defaults, then ends
  };

  explicit ErroBanco(const QString& texto, Tipo tipo = Tipo::Geral, const QString& arquivo = QString(),
                     const QString& tabela = QString())
      : std::runtime_error(texto.toStdString()), texto_(texto), tipo_(tipo), arquivo_(arquivo), tabela_(tabela) {}
  const QString& texto() const { return texto_; }
  Tipo tipo() const { return tipo_; }
  // The database file concerned, as a local path ("" when none).
  const QString& arquivo() const { return arquivo_; }
  const QString& tabela() const { return tabela_; }
  Guarda guarda() const { return guarda_; }
  void defineGuarda(Guarda g) { guarda_ = g; }
  // The file is missing altogether (its folder included).
  bool faltaBase() const { return tipo_ == Tipo::PastaAusente || tipo_ == Tipo::BaseAusente; }

 private:
  QString texto_;
  Tipo tipo_;
  QString arquivo_;
  QString tabela_;
  Guarda guarda_ = Guarda::Chamador;
};

namespace funcoesconexao {

enum class Base { Cadastros, Suprema };

QString nomeArquivo(Base b);  // "cadastros.mdb" or "supremabd.mdb"
// Version of the schema this program writes; older files are upgraded.
int versaoEsquema();

// The connection to a database file of the data folder as the setting names
// it now; a change of the setting takes effect at the next call. Every
// failure throws ErroBanco with its cause: a missing folder or file (the file
// is never created here), a file that is not a database (left untouched),
// busy beyond the wait, read-only, disk full. Connections use the WAL journal,
// or the rollback journal when the folder is on a network file system.
// On every connection LIKE ignores case and accents ("joao" matches "JOÃO"),
// and the SQL function dobra(x) folds a text the same way, for comparing
// names: "WHERE dobra(nome) = dobra(:nome)".
QSqlDatabase conexao(Base b);
// Closes both connections; the next call opens them again.
void fechaconexoes();

// How long a statement waits for a database another program holds before it
// fails as busy (ErroBanco::Tipo::Ocupada): 5 s, so that two counters sharing
// a folder wait for each other instead of failing. A test that holds the
// database on purpose shortens it; it holds for the connections open now and
// the next ones. 0 or less: the 5 s again.
void defineespera(int ms);
int espera();

// The data folder the open windows loaded their records from, set by the
// window layer ("" while no window holds records, and then a change of the
// setting simply holds at the next opening). While one is set, an opening
// on another folder is refused with ErroBanco::Tipo::PastaTrocada, so that
// nothing a window loaded from one folder is written into another, until
// the windows acknowledge the new folder here. A connection inside a
// transaction keeps the transaction's folder in any case.
void definepastajanelas(const QString& pasta);
QString pastajanelas();

// Whether a folder lies on a network file system (NFS, SMB/CIFS), where
// the WAL journal is unsafe; a test may replace the detector.
bool pastaderede(const QString& pasta);
using DetectorRede = bool (*)(const QString& pasta);
void definedetectorrede(DetectorRede detector);  // nullptr: the real one
// The file-system magic numbers that count as a network file system.
bool ehmagicoderede(quint64 magico);

// The openers: each answers the connection on which its table lives, after
// checking that the table is there, and otherwise throws ErroBanco carrying
// its guard: pagamentos, fornecedores, acesso and apagar are essential;
// operadores and saida guard a missing cadastros.mdb; the others go to the
// caller. None of them shows anything.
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
// A row handed over by percorre, read straight from the statement: valid
// only inside the call that receives it.
class LinhaLida {
 public:
  bool nulo(int coluna) const;
  // The column as text; NULL is a null text.
  QString texto(int coluna) const;
  qint64 inteiro(int coluna) const;

 private:
  friend void percorre(const QSqlDatabase&, const QString&, const QVariantMap&,
                       const std::function<void(const LinhaLida&)>&);
  LinhaLida() = default;
  sqlite3_stmt* st_ = nullptr;
  const QSqlQuery* q_ = nullptr;
};
// Runs sql and hands each row to cada, without the copies of every value
// into variants that QSqlQuery makes: for reads of thousands of rows. cada
// must not run the same sql on the same connection.
void percorre(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores,
              const std::function<void(const LinhaLida&)>& cada);
// The failure of a statement run straight on the connection's SQLite handle
// (its result code and message), told as executa tells its own.
ErroBanco erroDeInstrucao(const QSqlDatabase& db, int codigoSqlite, const QString& mensagem);

// Gives a connection opened straight on SQLite (one a thread of its own
// reads on) the folding LIKE and dobra() of the program's connections, so
// that a condition finds there what it finds on them. False on a failure.
bool registrafuncoes(sqlite3* h);

// A text folded as LIKE and dobra() fold it on every connection: lower case,
// without accents ("JOÃO" -> "joao", "Ç" -> "c").
QString dobra(const QString& texto);
// The SQLite result code (SQLITE_BUSY...) of a failure as the kind of ErroBanco.
ErroBanco::Tipo tipoDoCodigo(int codigoSqlite);
// The operator's text for a failure of that kind on the file at caminho.
QString textoDoErro(ErroBanco::Tipo tipo, const QString& caminho);

// A write that must change rows (closing an entry, the cash box's closing,
// a payment's flag): runs sql as executa does and answers how many rows it
// changed. When that is not esperadas (any number from 1 up when esperadas is
// kAlgumas) -- a trigger another tool left that ignores the change, or rows
// another counter changed meanwhile -- it throws ErroBanco naming tabela, so
// that the caller's transaction rolls back and nothing is reported done.
inline constexpr int kAlgumas = -1;
int altera(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores, const QString& tabela,
           int esperadas = 1);

// Adds a row; field and table names come from the program, never from a user.
void insere(const QSqlDatabase& db, const QString& tabela, const QVariantMap& campos);
// The row a change or a delete acts on, as its caller read it: its key
// (campoChave = chave) and what was read of it (campos, each field alike in
// the stored row: both without value, or the same text). forma, when given,
// turns a stored row into the form campos were taken in (a record's own
// form) before they are compared. An older folder may keep rows that repeat
// a key: the row acted on is the first of its key, in table order, that is
// still what was read, and no other row of that key is ever touched. With no
// campos it is the first row of the key, the one a read by key finds. Any
// rowid SQLite allows is a row, 0 and negative ones included.
struct Lida {
  QString campoChave;
  QVariant chave;
  QVariantMap campos;
  std::function<QVariantMap(const QVariantMap& linha)> forma;
};
// What a look for the row read finds, inside the caller's transaction.
struct Achada {
  QVariantMap linha;   // the row read, every field as stored now; empty when no row is it
  int mesmachave = 0;  // how many rows hold its key
};
Achada procura(const QSqlDatabase& db, const QString& tabela, const Lida& lida);
// The change of the row read: it is deleted and campos added, both in one
// transaction, so a failed add leaves the old row. False, with nothing
// written, when no row is the one read; a row found that the file does not
// let go (a trigger of another tool) throws ErroBanco, nothing written. Where another row holds its key,
// the new row takes the old one's place in table order, so that a read by
// key still finds the record just written and not its twin.
bool reescreve(const QSqlDatabase& db, const QString& tabela, const Lida& lida, const QVariantMap& campos);
// The system's change of the first row whose campoChave equals chave (the
// one a read by key finds); campos is added also when no row has the key.
void reescreve(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
               const QVariant& chave, const QVariantMap& campos);
// Deletes the row read, and only it; answers how many went (0 or 1). A row
// found that the file does not let go throws ErroBanco.
int exclui(const QSqlDatabase& db, const QString& tabela, const Lida& lida);
// Deletes the first row whose campo equals valor (the one a read by key
// finds); answers how many went.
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
// The most digits a code's number may have for the next code to be worked
// out from it: one more still fits a 64-bit number.
inline constexpr int kLarguraCodigoMaxima = 18;
// The digits a code of tabela may have: its window's code box holds no more
// (kLarguraCodigoMaxima for a table whose box sets no limit).
int larguraCodigo(const QString& tabela);
// Whether the number of codigo (as valorCodigo reads it, leading zeros not
// counted) has at most largura digits.
bool codigoCabe(const QString& codigo, int largura);
// 10 to the power largura (1 to kLarguraCodigoMaxima): the first number of
// more digits.
qint64 limiteCodigo(int largura);
// The highest number (valorCodigo) among the codes of tabela that fit
// larguraCodigo(tabela), read from the top of the index of the code's number;
// 0 when there is none above 0.
qint64 maiorNumeroQueCabe(const QSqlDatabase& db, const QString& tabela);
// The highest numeric codigo of the table plus one, formatted; 1 on an empty
// table. Codes of more digits than larguraCodigo(tabela) are not counted.
// When that one would not fit (a code typed by hand fills the box), the
// lowest number from 1 up that no code holds; "" when every one is taken.
QString proximoCodigo(const QSqlDatabase& db, const QString& tabela, int digitos = 5);
// The same as a number (0: none is left), passing over each number that
// ocupado (when given) says is taken by something else than a row.
qint64 proximoNumeroLivre(const QSqlDatabase& db, const QString& tabela,
                          const std::function<bool(qint64)>& ocupado = {});
// The yearly sequence "0000#/yy": the highest number among the codes of the
// year of hoje, stored or issued (emiteCodigoAnual), plus one, "00001/yy" for
// the first of a year. It only looks: nothing is reserved.
QString proximoCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QDate& hoje);
// The same code, issued for the row the caller is about to add under the
// same transaction: it is recorded in codigosemitidos, so a code whose row
// is later deleted is never issued again in that year.
QString emiteCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QDate& hoje);
// The query proximoCodigoAnual runs (one bind, :yy), so that its plan can be
// checked; nomeiaindice false gives the same query without naming the index,
// which proximoCodigoAnual runs on a file that lacks it.
QString consultaCodigoAnual(const QString& tabela, bool nomeiaindice = true);

}  // namespace banco
