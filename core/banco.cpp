#include "core/banco.h"

#include <sqlite3.h>
#include <sys/vfs.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <QUrl>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/gerais.h"
#include "core/pastajanelas.h"
#include "core/placa.h"
#include "core/plataforma.h"

namespace {

constexpr int kEsperaMs = 5000;  // how long a busy database is waited for
int g_esperaMs = kEsperaMs;

// The local path of a connection's file: its name is a file: URI.
QString arquivoDaConexao(const QSqlDatabase& db) {
  QString nome = db.databaseName();
  if (!nome.startsWith(QLatin1String("file:"))) return nome;
  const int q = nome.indexOf(QLatin1Char('?'));
  if (q >= 0) nome.truncate(q);
  return QUrl(nome).toLocalFile();
}

int codigoSqlite(const QSqlError& e) {
  bool ok = false;
  const int c = e.nativeErrorCode().toInt(&ok);
  return ok ? c : -1;
}

// The operator's text for a failure of kind tipo on the file at caminho;
// detalhe is the driver's own text for a failure of no particular kind.
QString textoDoTipo(ErroBanco::Tipo tipo, const QString& caminho, const QString& detalhe) {
  const QFileInfo f(caminho);
  const QString arquivo = f.fileName();
  QString pasta = f.absolutePath();
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  using T = ErroBanco::Tipo;
  switch (tipo) {
    case T::PastaAusente:
      return QStringLiteral("Não foi possível localizar a pasta de dados %1.").arg(pasta);
    case T::BaseAusente:
      return QStringLiteral("Não foi possível localizar a base de dados %1 na pasta %2.").arg(arquivo, pasta);
    case T::NaoEBase:
      return QStringLiteral("O arquivo %1 da pasta %2 não é uma base de dados que o Parvela consiga abrir.\n"
                            "Verifique a pasta de dados do sistema.")
          .arg(arquivo, pasta);
    case T::Ocupada:
      return QStringLiteral("A base de dados %1 da pasta %2 está em uso por outro programa e não ficou livre "
                            "a tempo.\nTente novamente em instantes.")
          .arg(arquivo, pasta);
    case T::SomenteLeitura:
      return QStringLiteral("A base de dados %1 da pasta %2 não pode ser gravada: o arquivo ou a pasta é somente "
                            "leitura.")
          .arg(arquivo, pasta);
    case T::DiscoCheio:
      return QStringLiteral("Não há espaço livre no disco para gravar a base de dados %1 da pasta %2.")
          .arg(arquivo, pasta);
    case T::PastaTrocada:
      return QStringLiteral("A pasta de dados do sistema foi alterada para %1.\n"
                            "A operação não foi realizada: nada foi gravado.")
          .arg(QDir::toNativeSeparators(pasta));
    case T::TabelaAusente:
    case T::Geral:
      break;
  }
  return QStringLiteral("Erro na base de dados %1 da pasta %2: %3").arg(arquivo, pasta, detalhe);
}

// The typed failure of a statement or an opening on the file at caminho.
ErroBanco erroDe(const QSqlError& e, const QString& caminho) {
  const int codigo = codigoSqlite(e);
  ErroBanco::Tipo tipo = banco::tipoDoCodigo(codigo);
  if (tipo == ErroBanco::Tipo::Geral && (codigo & 0xff) == SQLITE_CANTOPEN) {
    const QFileInfo f(caminho);
    if ((f.exists() && !f.isWritable()) || !QFileInfo(f.absolutePath()).isWritable())
      tipo = ErroBanco::Tipo::SomenteLeitura;
  }
  QString detalhe = e.databaseText().isEmpty() ? e.text() : e.databaseText();
  return ErroBanco(textoDoTipo(tipo, caminho, detalhe), tipo, caminho);
}

// LIKE that ignores case and accents: % any run, _ one character, and the
// optional escape character taking the next one literally. The pattern is
// compiled once per statement and each row's text is folded straight from
// its UTF-8 bytes, so a search over a whole table costs about what SQLite's
// own LIKE costs.
struct Passo {
  enum { Letra, Um, Qualquer } tipo;
  char16_t c;
};

bool casa(const std::vector<Passo>& passos, const char16_t* texto, size_t tamanho) {
  size_t p = 0, t = 0, retorno = 0;
  size_t ultimoQualquer = size_t(-1);
  const size_t n = passos.size();
  while (t < tamanho) {
    if (p < n && passos[p].tipo == Passo::Qualquer) {
      ultimoQualquer = p++;
      retorno = t;
    } else if (p < n && (passos[p].tipo == Passo::Um || passos[p].c == texto[t])) {
      ++p;
      ++t;
    } else if (ultimoQualquer != size_t(-1)) {
      p = ultimoQualquer + 1;
      t = ++retorno;
    } else {
      return false;
    }
  }
  while (p < n && passos[p].tipo == Passo::Qualquer) ++p;
  return p == n;
}

QString textoDoValor(sqlite3_value* v) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
  return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

// What dobra() makes of each character below U+0100, taken from dobra()
// itself; characters of these blocks fold one by one.
struct TabelaDobra {
  QString de[256];
  TabelaDobra() {
    for (int c = 0; c < 256; ++c) de[c] = banco::dobra(QString(QChar(c)));
  }
};
const TabelaDobra& tabeladobra() {
  static const TabelaDobra t;
  return t;
}

// Folds UTF-8 text into saida as banco::dobra does; false when the text has
// a character beyond U+00FF (or bytes that are not UTF-8), which the caller
// then folds the slow way.
bool dobrarapido(const unsigned char* b, size_t n, std::u16string& saida) {
  saida.clear();
  const TabelaDobra& tab = tabeladobra();
  for (size_t i = 0; i < n; ++i) {
    unsigned c = b[i];
    if (c >= 0x80) {
      if ((c != 0xC2 && c != 0xC3) || i + 1 >= n || (b[i + 1] & 0xC0) != 0x80) return false;
      c = ((c & 0x1F) << 6) | (b[++i] & 0x3F);
    } else if (c >= 'A' && c <= 'Z') {
      saida.push_back(char16_t(c + 32));
      continue;
    } else if (c != 0) {
      saida.push_back(char16_t(c));
      continue;
    }
    const QString& d = tab.de[c];
    saida.append(reinterpret_cast<const char16_t*>(d.utf16()), size_t(d.size()));
  }
  return true;
}

void dobravalor(sqlite3_value* v, std::u16string& saida) {
  const auto* b = static_cast<const unsigned char*>(sqlite3_value_text(v));
  const size_t n = size_t(sqlite3_value_bytes(v));
  if (dobrarapido(b, n, saida)) return;
  const QString d = banco::dobra(textoDoValor(v));
  saida.assign(reinterpret_cast<const char16_t*>(d.utf16()), size_t(d.size()));
}

// A pattern as compiled, with the text it came from to know it again.
struct Padrao {
  QByteArray origem;
  QByteArray escape;
  bool temEscape = false;
  std::vector<Passo> passos;
};

Padrao* compila(const QByteArray& origem, const QByteArray& escapeBruto, bool temEscape) {
  auto* r = new Padrao{origem, escapeBruto, temEscape, {}};
  const QString padrao = banco::dobra(QString::fromUtf8(origem));
  QChar escape;
  if (temEscape) {
    const QChar e = QString::fromUtf8(escapeBruto).at(0);
    escape = banco::dobra(QString(e)).append(e).at(0);
  }
  for (int i = 0; i < padrao.size(); ++i) {
    const QChar c = padrao.at(i);
    if (temEscape && c == escape && i + 1 < padrao.size())
      r->passos.push_back({Passo::Letra, padrao.at(++i).unicode()});
    else if (c == QLatin1Char('%')) r->passos.push_back({Passo::Qualquer, c.unicode()});
    else if (c == QLatin1Char('_')) r->passos.push_back({Passo::Um, c.unicode()});
    else r->passos.push_back({Passo::Letra, c.unicode()});
  }
  return r;
}

QByteArray bytesDoValor(sqlite3_value* v) {
  return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

void funcaoLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  QByteArray escape;
  if (argc == 3) {
    escape = bytesDoValor(argv[2]);
    if (QString::fromUtf8(escape).size() != 1)
      return sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
  }
  const auto* bruto = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  const int tamanho = sqlite3_value_bytes(argv[0]);
  auto* padrao = static_cast<Padrao*>(sqlite3_get_auxdata(ctx, 0));
  if (!padrao || padrao->temEscape != (argc == 3) || padrao->escape != escape || padrao->origem.size() != tamanho ||
      std::memcmp(padrao->origem.constData(), bruto, size_t(tamanho)) != 0) {
    padrao = compila(QByteArray(bruto, tamanho), escape, argc == 3);
    // SQLite keeps it while the pattern stays the same and frees it after.
    sqlite3_set_auxdata(ctx, 0, padrao, [](void* p) { delete static_cast<Padrao*>(p); });
    padrao = static_cast<Padrao*>(sqlite3_get_auxdata(ctx, 0));
    if (!padrao) {
      // Not kept (a pattern that changes per row): compiled for this row.
      std::unique_ptr<Padrao> proprio(compila(QByteArray(bruto, tamanho), escape, argc == 3));
      thread_local std::u16string texto;
      dobravalor(argv[1], texto);
      return sqlite3_result_int(ctx, casa(proprio->passos, texto.data(), texto.size()) ? 1 : 0);
    }
  }
  thread_local std::u16string texto;
  dobravalor(argv[1], texto);
  sqlite3_result_int(ctx, casa(padrao->passos, texto.data(), texto.size()) ? 1 : 0);
}

void funcaoDobra(sqlite3_context* ctx, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
  const QByteArray r = banco::dobra(textoDoValor(argv[0])).toUtf8();
  sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

}  // namespace

namespace {

using funcoesconexao::Base;

// A statement of banco::valor or banco::linha kept prepared on the SQLite
// handle of one of the program's connections, with the names of its
// parameters (by position from 1) and of its columns. SQLite prepares a kept
// statement again by itself when another connection changes the schema, and
// a "SELECT *" then gives the columns of the table as it is now: the names
// are those of the preparation counted in preparacoes.
struct Instrucao {
  sqlite3_stmt* st = nullptr;
  QStringList parametros;
  QStringList colunas;
  int preparacoes = 0;
};

// What the program keeps of each of its two connections: the connection, the
// file it has open and the data folder named when it was opened, the tables
// found in that file, and the statements kept prepared on its handle by SQL
// text (the counter's lookups run the same few statements thousands of
// times). The tables and statements go whenever the connection is closed or
// opened on another file.
struct EstadoConexao {
  QSqlDatabase db;
  QString pasta;
  QString caminho;  // "" while nothing is open
  QSet<QString> tabelas;
  sqlite3* handle = nullptr;  // the handle the statements were prepared on
  QHash<QString, Instrucao> instrucoes;
};
EstadoConexao& estado(Base b) {
  // Never destroyed: statements must not be finalized after SQLite or Qt's
  // driver are gone at the end of the process.
  static EstadoConexao* const e = new EstadoConexao[2];
  return e[b == Base::Cadastros ? 0 : 1];
}

sqlite3* handleDe(const QSqlDatabase& db) {
  const QSqlDriver* d = db.driver();
  if (!d) return nullptr;
  const QVariant v = d->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// The state of db when it is one of the program's two connections and this
// is the thread that uses it; nullptr otherwise.
EstadoConexao* estadoDe(const QSqlDatabase& db) {
  const QSqlDriver* d = db.driver();
  if (!d) return nullptr;
  for (Base b : {Base::Cadastros, Base::Suprema}) {
    EstadoConexao& e = estado(b);
    if (e.db.driver() == d) return d->thread() == QThread::currentThread() ? &e : nullptr;
  }
  return nullptr;
}

// Finalizes the kept statements; atual is the connection's handle now (nullptr
// when closed). A handle closed by someone else while statements were kept on
// it stayed open (SQLite refuses to close a handle with statements, and Qt
// drops it all the same): it is closed here, once its statements are gone.
void esqueceInstrucoes(EstadoConexao& e, sqlite3* atual) {
  const bool havia = !e.instrucoes.isEmpty();
  for (const Instrucao& i : std::as_const(e.instrucoes)) sqlite3_finalize(i.st);
  e.instrucoes.clear();
  if (havia && e.handle && e.handle != atual) sqlite3_close(e.handle);
  e.handle = atual;
}

}  // namespace

namespace banco {
namespace {
// Whether the named connection is inside a transaction now.
bool emtransacao(const QString& conexao);
}  // namespace
}  // namespace banco

namespace funcoesconexao {

namespace {

QString nomeConexao(Base b) {
  return b == Base::Cadastros ? QStringLiteral("parvela_cadastros") : QStringLiteral("parvela_supremabd");
}

bool ehBaseSqlite(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// What brings a file of version i to i + 1: the statements of each step, by
// file (the same statements as in its schema in data/).
QStringList passoAtualizacao(Base b, int de) {
  if (b == Base::Cadastros && de == 1)
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS entrada_abertas ON entrada(placa) WHERE finalizado = 0")};
  if (b == Base::Cadastros && de == 2) {
    QStringList passos{
        QStringLiteral("CREATE TABLE IF NOT EXISTS codigosemitidos (tabela TEXT NOT NULL, ano TEXT NOT "
                       "NULL, maior INTEGER NOT NULL, PRIMARY KEY (tabela, ano))")};
    // The codes already stored count as issued; one freed before this step
    // cannot be known any more.
    for (const char* t : {"mensal", "injecao", "sangria"})
      passos << QStringLiteral(
                    "INSERT OR REPLACE INTO codigosemitidos (tabela, ano, maior) "
                    "SELECT '%1', substr(codigo, instr(codigo,'/')+1, 2), "
                    "MAX(CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER)) FROM %1 "
                    "WHERE instr(codigo,'/') > 0 GROUP BY 2")
                    .arg(QLatin1String(t));
    return passos;
  }
  // The yard list reads the open entries from an index of its own; the
  // flag's two-valued index, which every exit had to rewrite, goes. ANALYZE
  // measures the new index, so the planner knows how few rows it holds.
  if (b == Base::Cadastros && de == 3)
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS entrada_patio ON entrada(codigo, placa, hora, data, "
                           "codigocliente, finalizado) WHERE finalizado = 0"),
            QStringLiteral("DROP INDEX IF EXISTS entrada_finalizado"), QStringLiteral("ANALYZE")};
  // Plates an older build stored with a separator or in small letters are
  // found, compared and joined through these indexes; the rows stay as they
  // are, since a counter still on the build before may share the folder.
  if (b == Base::Cadastros && de == 4)
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS veiculos_placaarmazenada ON veiculos(%1)")
                .arg(placa::expressaoarmazenada(QStringLiteral("placa"))),
            QStringLiteral("CREATE INDEX IF NOT EXISTS mensalidades_serialarmazenado ON mensalidades(%1)")
                .arg(placa::expressaoarmazenada(QStringLiteral("serial"))),
            // The next vehicle code reads the highest number, not every code.
            QStringLiteral("CREATE INDEX IF NOT EXISTS veiculos_codigonumero ON veiculos(CAST(codigo AS INTEGER))"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS entrada_abertasarmazenada ON entrada(%1) WHERE finalizado = 0")
                .arg(placa::expressaoarmazenada(QStringLiteral("placa"))),
            QStringLiteral("ANALYZE")};
  // The other record tables get the vehicles' index of the code's number:
  // their next code and their windows' steps read a neighbour or the
  // highest, not every code. The codes stay as stored. No ANALYZE: it reads
  // the whole file (most of a minute on ten years of entries), and no other
  // statement could take these indexes for one of its own.
  if (b == Base::Cadastros && de == 5) {
    QStringList passos;
    for (const char* t : {"clientes", "fornecedores", "apagar", "pagamentos", "operadores", "mensalidades"})
      passos << QStringLiteral("CREATE INDEX IF NOT EXISTS %1_codigonumero ON %1(CAST(codigo AS INTEGER))")
                    .arg(QLatin1String(t));
    return passos;
  }
  return {};
}

// Ordered upgrade steps, each in its own transaction with the new version
// number, so that a failed step leaves the file at the version before it. The
// version is read under the write lock: of two programs opening an old file
// at once, the second finds the work done.
void atualizaEsquema(QSqlDatabase& db, Base b) {
  const QString sqlVersao = QStringLiteral("SELECT versao FROM versaoesquema");
  {
    QSqlQuery q(db);
    if (!q.exec(sqlVersao) || !q.next() || q.value(0).toInt() >= versaoEsquema()) return;
  }
  for (;;) {
    banco::Transacao t(db);
    const int versao = banco::valor(db, sqlVersao).toInt();
    if (versao >= versaoEsquema()) return;
    for (const QString& sql : passoAtualizacao(b, versao)) banco::executa(db, sql);
    banco::executa(db, QStringLiteral("UPDATE versaoesquema SET versao = :v"), {{QStringLiteral(":v"), versao + 1}});
    t.confirma();
  }
}

// An index the file's schema in data/ declares.
struct IndiceDoEsquema {
  QString nome;
  QString sql;  // its CREATE ... IF NOT EXISTS statement
  bool unico = false;
  QString tabela;  // for a UNIQUE one: its table and its plain column list
  QString colunas;
};

QList<IndiceDoEsquema> indicesdoesquema(Base b) {
  QFile esquema(b == Base::Cadastros ? QStringLiteral(":/data/cadastros.sql") : QStringLiteral(":/data/supremabd.sql"));
  if (!esquema.open(QIODevice::ReadOnly)) return {};
  QString script;
  for (const QString& l : QString::fromUtf8(esquema.readAll()).split(QLatin1Char('\n')))
    if (!l.trimmed().startsWith(QLatin1String("--"))) script += l + QLatin1Char('\n');
  static const QRegularExpression indice(
      QStringLiteral("CREATE\\s+(UNIQUE\\s+)?INDEX\\s+IF\\s+NOT\\s+EXISTS\\s+(\\w+)\\s+ON\\s+(\\w+)\\s*\\(([^;]*)"),
      QRegularExpression::CaseInsensitiveOption);
  QList<IndiceDoEsquema> indices;
  for (auto it = indice.globalMatch(script); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    IndiceDoEsquema i;
    i.nome = m.captured(2);
    i.sql = m.captured(0);
    i.unico = !m.captured(1).isEmpty();
    i.tabela = m.captured(3);
    i.colunas = m.captured(4).section(QLatin1Char(')'), 0, 0).trimmed();
    indices << i;
  }
  return indices;
}

// Where older rows repeat a code (or a person's finger), the UNIQUE index
// of the schema cannot be made: a plain one on the same columns, under this
// name, takes its place, so that a look-up by code still reads a few rows
// and not the whole table. The rows stay as they are; once they no longer
// repeat, an opening makes the UNIQUE index and drops this one.
QString nomesubstituto(const QString& unico) { return unico + QStringLiteral("_repetido"); }

QString sqlsubstituto(const IndiceDoEsquema& i) {
  return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)").arg(nomesubstituto(i.nome), i.tabela, i.colunas);
}

// Whether two rows of the table still share the columns of the UNIQUE
// index i, as its creation would find (rows with a NULL never clash). It
// reads the substitute index in its order.
bool repetemainda(QSqlQuery& q, const IndiceDoEsquema& i) {
  QStringList naonulas;
  for (const QString& c : i.colunas.split(QLatin1Char(','))) naonulas << c.trimmed() + QStringLiteral(" IS NOT NULL");
  const bool repete = !q.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 GROUP BY %3 HAVING COUNT(*) > 1 LIMIT 1")
                                  .arg(i.tabela, naonulas.join(QStringLiteral(" AND ")), i.colunas)) ||
                      q.next();
  q.finish();
  return repete;
}

// Every index the file's schema in data/ declares, UNIQUE or not, is made
// again when the file lacks it: a folder of an older build, or one whose
// index was dropped, would otherwise read whole tables of years (or, where a
// statement names its index, fail). Only the missing ones are made, so an
// opening of a whole file costs one look at its schema; while they are made
// the operator sees a wait that says why. A failure (a read-only folder,
// another program holding the write lock past the wait) leaves the file as
// it was; the next opening tries again.
//
// Each index made is measured with it, in one savepoint: a dropped index
// took its statistics along, and the planner, which knows the other indexes
// of its table, would take one it knows nothing of for a few rows (a flag's
// two values for a day's exits, on years of them a scan of the table). Its
// neighbours keep theirs, and the connection's analysis limit samples it, so
// an index costs its own making and no more. A file never measured is left
// to estatisticas, which measures it whole right after.
void reponhaindices(QSqlDatabase& db, Base b) {
  const QList<IndiceDoEsquema> indices = indicesdoesquema(b);
  QSet<QString> existentes, tabelas;
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index', 'table')"))) return;
  while (q.next())
    (q.value(0).toString() == QLatin1String("table") ? tabelas : existentes).insert(q.value(1).toString().toLower());
  q.finish();
  const bool medida = tabelas.contains(QStringLiteral("sqlite_stat1"));
  const auto tem = [&existentes](const QString& nome) { return existentes.contains(nome.toLower()); };
  QList<IndiceDoEsquema> afazer;
  for (const IndiceDoEsquema& i : indices) {
    // A table the file lacks has no index to make.
    if (!tabelas.contains(i.tabela.toLower())) continue;
    if (tem(i.nome)) {
      // Made by an opening stopped before it dropped the substitute.
      if (i.unico && tem(nomesubstituto(i.nome)))
        q.exec(QStringLiteral("DROP INDEX IF EXISTS ") + nomesubstituto(i.nome));
      q.finish();
      continue;
    }
    // Still repeated: the substitute serves, and nothing is to be made.
    if (i.unico && tem(nomesubstituto(i.nome)) && repetemainda(q, i)) continue;
    afazer << i;
  }
  if (afazer.isEmpty()) return;
  plataforma().espera(QStringLiteral("Recriando os Índices da Pasta de Dados..."), int(afazer.size()),
                      [&](const std::function<void()>& avanca) {
                        const auto falha = [&q] {
                          const int codigo = codigoSqlite(q.lastError()) & 0xff;
                          q.finish();
                          return codigo;
                        };
                        const auto executa = [&q, &falha](const QString& sql) {
                          const int codigo = q.exec(sql) ? SQLITE_OK : falha();
                          q.finish();
                          return codigo;
                        };
                        for (const IndiceDoEsquema& i : afazer) {
                          executa(QStringLiteral("SAVEPOINT reponhaindice"));
                          QString feito = i.nome;
                          int codigo = executa(i.sql);
                          if (i.unico && codigo == SQLITE_OK) {
                            codigo = executa(QStringLiteral("DROP INDEX IF EXISTS ") + nomesubstituto(i.nome));
                          } else if (i.unico && codigo == SQLITE_CONSTRAINT) {
                            feito = nomesubstituto(i.nome);
                            codigo = executa(sqlsubstituto(i));
                          }
                          if (codigo == SQLITE_OK && medida) codigo = executa(QStringLiteral("ANALYZE ") + feito);
                          if (codigo != SQLITE_OK) executa(QStringLiteral("ROLLBACK TO reponhaindice"));
                          executa(QStringLiteral("RELEASE reponhaindice"));
                          // Locked or read-only, the others would wait and
                          // fail the same.
                          if (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED || codigo == SQLITE_READONLY) return;
                          avanca();
                        }
                      });
}

// A file never measured gets its index statistics once: without them SQLite
// may answer "this code, still open" by walking every open row through the
// two-valued index of a flag instead of the code's own index. Closing
// connections run PRAGMA optimize, which refreshes them as the tables grow.
// A failure (a read-only folder, another program writing) leaves the file
// as it was; the counter's queries are written to do without them.
void estatisticas(QSqlDatabase& db) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'")) || q.next())
    return;
  q.finish();
  q.exec(QStringLiteral("ANALYZE"));
}

bool temTabela(const QSqlDatabase& db, const QString& tabela) {
  return banco::valor(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :n"),
                      {{QStringLiteral(":n"), tabela}})
      .isValid();
}

DetectorRede& detector() {
  static DetectorRede d = nullptr;
  return d;
}

QString& vigiada() {
  static QString p;
  return p;
}

// The folder of the transaction open now on either connection of this
// thread, "" when none is open: every opening keeps to it until it ends.
QString pastadatransacao() {
  for (Base b : {Base::Cadastros, Base::Suprema}) {
    const EstadoConexao& e = estado(b);
    if (!e.caminho.isEmpty() && e.db.isOpen() && e.db.driver()->thread() == QThread::currentThread() &&
        banco::emtransacao(nomeConexao(b)))
      return e.pasta;
  }
  return QString();
}

// Registers the folding LIKE and dobra() on the connection's own handle.
bool registraFuncoes(const QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return false;
  return banco::registrafuncoes(*static_cast<sqlite3* const*>(v.constData()));
}

// Puts the file in the journal mode wanted. A switch needs the database to
// itself, and SQLite answers "busy" at once instead of waiting when another
// connection holds it, so the switch is tried again until the same wait as
// any statement runs out.
void ajustaJournal(QSqlDatabase& db, const QString& modo, const QString& caminho) {
  QSqlQuery q(db);
  if (!q.exec(QStringLiteral("PRAGMA journal_mode")) || !q.next()) throw erroDe(q.lastError(), caminho);
  if (q.value(0).toString().compare(modo, Qt::CaseInsensitive) == 0) return;
  q.finish();
  QDeadlineTimer prazo(g_esperaMs);
  for (;;) {
    // A mode the file cannot take is answered with the mode it keeps, and
    // the connection goes on with that.
    if (q.exec(QStringLiteral("PRAGMA journal_mode=") + modo)) return;
    const QSqlError e = q.lastError();
    q.finish();
    const int c = codigoSqlite(e) & 0xff;
    if (c != SQLITE_BUSY && c != SQLITE_LOCKED) throw erroDe(e, caminho);
    if (prazo.hasExpired()) throw ErroBanco(textoDoTipo(ErroBanco::Tipo::Ocupada, caminho, QString()),
                                            ErroBanco::Tipo::Ocupada, caminho);
    QThread::msleep(50);
  }
}

QSqlDatabase abre(Base base, const QString& tabela, ErroBanco::Guarda guarda) {
  try {
    QSqlDatabase db = conexao(base);
    // A table is looked for in sqlite_master once per connection, not at
    // every opening of it.
    QSet<QString>& vistas = estado(base).tabelas;
    if (vistas.contains(tabela)) return db;
    if (!temTabela(db, tabela))
      throw ErroBanco(QStringLiteral("A tabela %1 não existe na base de dados %2.")
                          .arg(tabela, arquivoDaConexao(db)),
                      ErroBanco::Tipo::TabelaAusente, arquivoDaConexao(db), tabela);
    vistas.insert(tabela);
    return db;
  } catch (const ErroBanco& e) {
    // The guards of operadores and saida concern cadastros.mdb alone.
    const bool cuida = guarda == ErroBanco::Guarda::Essencial ||
                       ((guarda == ErroBanco::Guarda::Saida || guarda == ErroBanco::Guarda::Operadores) &&
                        e.faltaBase());
    // A change of folder is no missing table or file: the windows are told.
    if (!cuida || e.tipo() == ErroBanco::Tipo::PastaTrocada) throw;
    ErroBanco guardado(e.texto(), e.tipo(), e.arquivo(), tabela);
    guardado.defineGuarda(guarda);
    throw guardado;
  }
}

}  // namespace

QString nomeArquivo(Base b) {
  return b == Base::Cadastros ? QStringLiteral("cadastros.mdb") : QStringLiteral("supremabd.mdb");
}

int versaoEsquema() { return 6; }

bool ehmagicoderede(quint64 magico) {
  switch (magico) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
      return true;
    default:
      return false;
  }
}

bool pastaderede(const QString& pasta) {
  if (detector()) return detector()(pasta);
  struct statfs s {};
  if (statfs(QFile::encodeName(pasta).constData(), &s) != 0) return false;
  return ehmagicoderede(quint64(quint32(s.f_type)));
}

void definedetectorrede(DetectorRede d) { detector() = d; }

void definepastajanelas(const QString& pasta) { vigiada() = pasta; }
QString pastajanelas() { return vigiada(); }

void conferepasta() {
  if (!pastadatransacao().isEmpty() || vigiada().isEmpty()) return;
  const QString pasta = funcoesgerais::retornacaminhopadrao();
  if (funcoesgerais::mesmapasta(pasta, vigiada())) return;
  throw ErroBanco(textoDoTipo(ErroBanco::Tipo::PastaTrocada, pasta, QString()), ErroBanco::Tipo::PastaTrocada, pasta);
}

QSqlDatabase conexao(Base b) {
  // The setting is read at every call, so that a change of the data folder
  // holds at the next operation.
  QString pasta = funcoesgerais::retornacaminhopadrao();
  EstadoConexao& e = estado(b);
  auto aberta = [&e, &pasta] {
    return !e.caminho.isEmpty() && e.pasta == pasta && e.db.isOpen() &&
           e.db.driver()->thread() == QThread::currentThread();
  };
  if (aberta()) return e.db;
  // Another folder (or none open yet). A transaction begun on one folder
  // ends there: closing its connection would roll it back, and what follows
  // would be written into the other folder outside of it.
  const QString datransacao = pastadatransacao();
  if (!datransacao.isEmpty()) {
    pasta = datransacao;
    if (aberta()) return e.db;
  } else if (!vigiada().isEmpty() && !funcoesgerais::mesmapasta(pasta, vigiada())) {
    // The open windows hold records of another folder: nothing they do may
    // reach this one until they are closed or loaded again from it.
    const QString caminho = pasta + nomeArquivo(b);
    throw ErroBanco(textoDoTipo(ErroBanco::Tipo::PastaTrocada, caminho, QString()),
                    ErroBanco::Tipo::PastaTrocada, caminho);
  }
  const QString caminho = pasta + nomeArquivo(b);
  const QString nome = nomeConexao(b);
  QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                 : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
  if (db.isOpen() && e.caminho == caminho) return db;
  if (db.isValid() && !e.db.isValid()) e.db = db;
  if (e.db.driver() == db.driver()) {
    e.caminho.clear();
    e.pasta.clear();
    e.tabelas.clear();
    esqueceInstrucoes(e, handleDe(db));
  }
  db.close();
  if (e.db.driver() == db.driver()) e.handle = nullptr;
  auto falha = [&](ErroBanco::Tipo tipo) { return ErroBanco(textoDoTipo(tipo, caminho, QString()), tipo, caminho); };
  if (!QFileInfo(pasta).isDir()) throw falha(ErroBanco::Tipo::PastaAusente);
  if (!funcoesgerais::arquivoexiste(caminho)) throw falha(ErroBanco::Tipo::BaseAusente);
  // Checked before SQLite touches the file, so a foreign file stays as it was.
  if (!ehBaseSqlite(caminho)) throw falha(ErroBanco::Tipo::NaoEBase);
  // mode=rw: a file that vanished is reported, never created empty.
  db.setDatabaseName(QUrl::fromLocalFile(caminho).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
  db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(g_esperaMs));
  if (!db.open()) throw erroDe(db.lastError(), caminho);
  try {
    if (!registraFuncoes(db))
      throw ErroBanco(textoDoTipo(ErroBanco::Tipo::Geral, caminho, QStringLiteral("funções de comparação")),
                      ErroBanco::Tipo::Geral, caminho);
    // WAL needs memory shared on one machine; a folder shared over the
    // network keeps the rollback journal.
    ajustaJournal(db, pastaderede(pasta) ? QStringLiteral("delete") : QStringLiteral("wal"), caminho);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA synchronous=FULL"))) throw erroDe(q.lastError(), caminho);
    // ANALYZE and PRAGMA optimize look at a sample of each index, so that
    // they take milliseconds on years of data.
    q.exec(QStringLiteral("PRAGMA analysis_limit=1000"));
    // 32 MB of pages kept (2 MB by default): the yard list looks up the
    // vehicle of each of thousands of open entries, which on years of data
    // would read the same vehicle pages from the file again at every rebuild.
    q.exec(QStringLiteral("PRAGMA cache_size=-32768"));
    q.finish();
    atualizaEsquema(db, b);
  } catch (const ErroBanco&) {
    if (e.db.driver() == db.driver()) esqueceInstrucoes(e, handleDe(db));
    db.close();
    if (e.db.driver() == db.driver()) e.handle = nullptr;
    throw;
  }
  // Open for use from here: what runs while the wait for the indexes below
  // repaints (a window's timer) finds this connection as it is, and does
  // not open the file again under it. Neither step fails the opening.
  e.caminho = caminho;
  e.pasta = pasta;
  reponhaindices(db, b);
  estatisticas(db);
  return db;
}

void fechaconexoes() {
  for (Base b : {Base::Cadastros, Base::Suprema}) {
    const QString nome = nomeConexao(b);
    if (!QSqlDatabase::contains(nome)) continue;
    QSqlDatabase db = QSqlDatabase::database(nome, false);
    EstadoConexao& e = estado(b);
    if (e.db.driver() == db.driver()) {
      e.caminho.clear();
      e.pasta.clear();
      e.tabelas.clear();
      esqueceInstrucoes(e, handleDe(db));
    }
    if (db.isOpen()) {
      // Refreshes the statistics of the tables this connection searched
      // whose size has changed much since they were measured.
      QSqlQuery q(db);
      q.exec(QStringLiteral("PRAGMA optimize"));
    }
    db.close();
    if (e.db.driver() == db.driver()) e.handle = nullptr;
  }
}

void defineespera(int ms) {
  g_esperaMs = ms > 0 ? ms : kEsperaMs;
  for (Base b : {Base::Cadastros, Base::Suprema}) {
    const EstadoConexao& e = estado(b);
    if (!e.caminho.isEmpty() && e.db.isOpen() && e.db.driver()->thread() == QThread::currentThread())
      if (sqlite3* h = handleDe(e.db)) sqlite3_busy_timeout(h, g_esperaMs);
  }
}

int espera() { return g_esperaMs; }

namespace {
constexpr ErroBanco::Guarda kEssencial = ErroBanco::Guarda::Essencial;
constexpr ErroBanco::Guarda kChamador = ErroBanco::Guarda::Chamador;
}  // namespace

QSqlDatabase abreconexaopagamentos() { return abre(Base::Cadastros, QStringLiteral("pagamentos"), kEssencial); }
QSqlDatabase abreconexaofornecedores() { return abre(Base::Cadastros, QStringLiteral("fornecedores"), kEssencial); }
QSqlDatabase abreconexaoacesso() { return abre(Base::Cadastros, QStringLiteral("acesso"), kEssencial); }
QSqlDatabase abreconexaoapagar() { return abre(Base::Cadastros, QStringLiteral("apagar"), kEssencial); }
QSqlDatabase abreconexaofingerprints() { return abre(Base::Suprema, QStringLiteral("fingerprints"), kChamador); }
QSqlDatabase abreconexaomensal() { return abre(Base::Cadastros, QStringLiteral("mensal"), kChamador); }
QSqlDatabase abreconexaomensalidades() { return abre(Base::Cadastros, QStringLiteral("mensalidades"), kChamador); }
QSqlDatabase abreconexaosangria() { return abre(Base::Cadastros, QStringLiteral("sangria"), kChamador); }
QSqlDatabase abreconexaoinjecao() { return abre(Base::Cadastros, QStringLiteral("injecao"), kChamador); }
QSqlDatabase abreconexaosaida() { return abre(Base::Cadastros, QStringLiteral("saida"), ErroBanco::Guarda::Saida); }
QSqlDatabase abreconexaoclientes() { return abre(Base::Cadastros, QStringLiteral("clientes"), kChamador); }
QSqlDatabase abreconexaoestacionamento() { return abre(Base::Cadastros, QStringLiteral("estacionamento"), kChamador); }
QSqlDatabase abreconexaovalores() { return abre(Base::Cadastros, QStringLiteral("valores"), kChamador); }
QSqlDatabase abreconexaoveiculos() { return abre(Base::Cadastros, QStringLiteral("veiculos"), kChamador); }
QSqlDatabase abreconexaooperadores() {
  return abre(Base::Cadastros, QStringLiteral("operadores"), ErroBanco::Guarda::Operadores);
}
QSqlDatabase abreconexaoentrada() { return abre(Base::Cadastros, QStringLiteral("entrada"), kChamador); }

}  // namespace funcoesconexao

namespace banco {

namespace {

void exigeIdentificador(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  if (!re.match(nome).hasMatch()) throw ErroBanco(QStringLiteral("Nome de campo inválido: %1").arg(nome));
}

struct EstadoTransacao {
  int profundidade = 0;
  bool falhou = false;
};
QHash<QString, EstadoTransacao>& transacoes() {
  static QHash<QString, EstadoTransacao> t;
  return t;
}

bool emtransacao(const QString& conexao) {
  const auto it = transacoes().constFind(conexao);
  return it != transacoes().cend() && it->profundidade > 0;
}

// A failed statement: busy, read-only, disk full and a damaged file say so
// and name the file; anything else keeps the driver's text in modelo.
ErroBanco erro(const QSqlDatabase& db, const QSqlError& e, const QString& modelo) {
  const ErroBanco tipado = erroDe(e, arquivoDaConexao(db));
  if (tipado.tipo() != ErroBanco::Tipo::Geral) return tipado;
  return ErroBanco(modelo.arg(e.text()), ErroBanco::Tipo::Geral, tipado.arquivo());
}

}  // namespace

QSqlQuery executa(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  QSqlQuery q(db);
  q.setForwardOnly(true);
  if (!q.prepare(sql)) throw erro(db, q.lastError(), QStringLiteral("Erro na base de dados: %1"));
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bindValue(it.key(), it.value());
  if (!q.exec()) throw erro(db, q.lastError(), QStringLiteral("Erro na base de dados: %1"));
  return q;
}

QString dobra(const QString& texto) {
  bool ascii = true;
  for (QChar c : texto)
    if (c.unicode() > 0x7f) {
      ascii = false;
      break;
    }
  if (ascii) return texto.toLower();
  const QString decomposto = texto.normalized(QString::NormalizationForm_D);
  QString r;
  r.reserve(decomposto.size());
  for (QChar c : decomposto)
    if (c.category() != QChar::Mark_NonSpacing) r += c;
  return r.toCaseFolded();
}

QString textoDoErro(ErroBanco::Tipo tipo, const QString& caminho) { return textoDoTipo(tipo, caminho, QString()); }

ErroBanco erroDeInstrucao(const QSqlDatabase& db, int codigoSqlite, const QString& mensagem) {
  return erro(db,
              QSqlError(QStringLiteral("Unable to execute statement"), mensagem, QSqlError::StatementError,
                        QString::number(codigoSqlite)),
              QStringLiteral("Erro na base de dados: %1"));
}

ErroBanco::Tipo tipoDoCodigo(int codigoSqlite) {
  if (codigoSqlite < 0) return ErroBanco::Tipo::Geral;
  switch (codigoSqlite & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErroBanco::Tipo::Ocupada;
    case SQLITE_READONLY: return ErroBanco::Tipo::SomenteLeitura;
    case SQLITE_FULL: return ErroBanco::Tipo::DiscoCheio;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return ErroBanco::Tipo::NaoEBase;
    default: return ErroBanco::Tipo::Geral;
  }
}

namespace {

// Binds a value as Qt's SQLite driver binds it, so that a statement kept
// prepared here stores and compares what the same statement run through
// QSqlQuery would.
int liga(sqlite3_stmt* st, int i, const QVariant& v) {
  auto texto = [st, i](const QString& t) {
    return sqlite3_bind_text16(st, i, t.utf16(), int(t.size() * sizeof(QChar)), SQLITE_TRANSIENT);
  };
  bool nulo = v.isNull();
  switch (v.typeId()) {
    case QMetaType::QString: nulo = nulo || static_cast<const QString*>(v.constData())->isNull(); break;
    case QMetaType::QByteArray: nulo = nulo || static_cast<const QByteArray*>(v.constData())->isNull(); break;
    case QMetaType::QDateTime: nulo = nulo || !static_cast<const QDateTime*>(v.constData())->isValid(); break;
    case QMetaType::QDate: nulo = nulo || static_cast<const QDate*>(v.constData())->isNull(); break;
    case QMetaType::QTime: nulo = nulo || !static_cast<const QTime*>(v.constData())->isValid(); break;
    default: break;
  }
  if (nulo) return sqlite3_bind_null(st, i);
  switch (v.typeId()) {
    case QMetaType::QByteArray: {
      const QByteArray* b = static_cast<const QByteArray*>(v.constData());
      return sqlite3_bind_blob(st, i, b->constData(), int(b->size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool: return sqlite3_bind_int(st, i, v.toInt());
    case QMetaType::Double: return sqlite3_bind_double(st, i, v.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong: return sqlite3_bind_int64(st, i, v.toLongLong());
    case QMetaType::QDateTime: return texto(v.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QTime: return texto(v.toTime().toString(QStringLiteral("hh:mm:ss.zzz")));
    case QMetaType::QString: return texto(*static_cast<const QString*>(v.constData()));
    default: return texto(v.toString());
  }
}

// A column of the row the statement stands on, as Qt's SQLite driver reads
// it: integers as qlonglong, reals as double, NULL as a null text.
QVariant coluna(sqlite3_stmt* st, int c) {
  switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
    case SQLITE_NULL: return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c));
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
  }
}

// The column names of the statement as SQLite last prepared it. The
// parameters need no second look: they come from the SQL text, which a new
// preparation keeps, and SQLite carries their bindings over.
void leColunas(Instrucao& i) {
  i.colunas.clear();
  for (int c = 0; c < sqlite3_column_count(i.st); ++c)
    i.colunas << QString::fromUtf8(sqlite3_column_name(i.st, c)).remove(QLatin1Char('"'));
  i.preparacoes = sqlite3_stmt_status(i.st, SQLITE_STMTSTATUS_REPREPARE, 0);
}

// The statement of sql kept prepared on the connection of e, prepared now
// when it is not; throws ErroBanco when it cannot be.
Instrucao& preparada(EstadoConexao& e, const QSqlDatabase& db, sqlite3* h, const QString& sql) {
  if (e.handle != h) esqueceInstrucoes(e, h);
  auto it = e.instrucoes.find(sql);
  if (it != e.instrucoes.end()) return *it;
  Instrucao i;
  const QByteArray texto = sql.toUtf8();
  const char* resto = nullptr;
  const int rc =
      sqlite3_prepare_v3(h, texto.constData(), int(texto.size()), SQLITE_PREPARE_PERSISTENT, &i.st, &resto);
  if (rc != SQLITE_OK) throw erroDeInstrucao(db, rc, QString::fromUtf8(sqlite3_errmsg(h)));
  // One statement per text, as Qt's driver accepts.
  if (!i.st || (resto && !QByteArray(resto).trimmed().isEmpty())) {
    sqlite3_finalize(i.st);
    throw erroDeInstrucao(db, SQLITE_MISUSE, QStringLiteral("Unable to execute multiple statements at a time"));
  }
  for (int p = 1; p <= sqlite3_bind_parameter_count(i.st); ++p)
    i.parametros << QString::fromUtf8(sqlite3_bind_parameter_name(i.st, p));
  leColunas(i);
  return *e.instrucoes.insert(sql, i);
}

// A kept statement bound to valores and stepped to its first row; reset
// when it goes, so that no read snapshot outlives the call (a statement left
// stepping would keep this connection from seeing later writes).
class Passo {
 public:
  Passo(EstadoConexao& e, const QSqlDatabase& db, sqlite3* h, const QString& sql, const QVariantMap& valores)
      : i_(preparada(e, db, h, sql)) {
    int rc = SQLITE_OK;
    for (auto v = valores.cbegin(); v != valores.cend() && rc == SQLITE_OK; ++v) {
      const qsizetype p = i_.parametros.indexOf(v.key());
      if (p >= 0) rc = liga(i_.st, int(p) + 1, v.value());
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(i_.st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
      const ErroBanco falha = erroDeInstrucao(db, rc, QString::fromUtf8(sqlite3_errmsg(h)));
      solta();
      throw falha;
    }
    linha_ = rc == SQLITE_ROW;
    // A schema change prepares the statement again inside the step.
    if (sqlite3_stmt_status(i_.st, SQLITE_STMTSTATUS_REPREPARE, 0) != i_.preparacoes) leColunas(i_);
  }
  // Steps to the next row; false past the last one.
  bool avanca(const QSqlDatabase& db) {
    const int rc = sqlite3_step(i_.st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
      throw erroDeInstrucao(db, rc, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(i_.st))));
    linha_ = rc == SQLITE_ROW;
    return linha_;
  }
  sqlite3_stmt* st() const { return i_.st; }
  ~Passo() { solta(); }
  Passo(const Passo&) = delete;
  Passo& operator=(const Passo&) = delete;
  bool linha() const { return linha_; }
  QVariant valor(int c) const { return coluna(i_.st, c); }
  const QStringList& colunas() const { return i_.colunas; }

 private:
  void solta() {
    sqlite3_reset(i_.st);
    sqlite3_clear_bindings(i_.st);
  }

  Instrucao& i_;
  bool linha_ = false;
};

}  // namespace

QVariant valor(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  EstadoConexao* e = estadoDe(db);
  sqlite3* h = e ? handleDe(db) : nullptr;
  if (!h) {
    QSqlQuery q = executa(db, sql, valores);
    return q.next() ? q.value(0) : QVariant();
  }
  const Passo p(*e, db, h, sql, valores);
  return p.linha() && !p.colunas().isEmpty() ? p.valor(0) : QVariant();
}

QList<QVariantMap> linhas(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  QSqlQuery q = executa(db, sql, valores);
  QList<QVariantMap> saida;
  // The field names once: a record per row cost more than the row itself
  // on lists of thousands.
  QStringList nomes;
  while (q.next()) {
    if (nomes.isEmpty()) {
      const QSqlRecord r = q.record();
      for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i);
    }
    QVariantMap m;
    for (int i = 0; i < nomes.size(); ++i) m.insert(nomes.at(i), q.value(i));
    saida.append(m);
  }
  return saida;
}

QVariantMap linha(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores) {
  EstadoConexao* e = estadoDe(db);
  sqlite3* h = e ? handleDe(db) : nullptr;
  if (!h) {
    const QList<QVariantMap> l = linhas(db, sql, valores);
    return l.isEmpty() ? QVariantMap() : l.first();
  }
  const Passo p(*e, db, h, sql, valores);
  QVariantMap m;
  if (!p.linha()) return m;
  for (int c = 0; c < p.colunas().size(); ++c) m.insert(p.colunas().at(c), p.valor(c));
  return m;
}

bool LinhaLida::nulo(int coluna) const {
  return st_ ? sqlite3_column_type(st_, coluna) == SQLITE_NULL : q_->isNull(coluna);
}

QString LinhaLida::texto(int coluna) const {
  if (!st_) return q_->isNull(coluna) ? QString() : q_->value(coluna).toString();
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, coluna));
  return t ? QString::fromUtf8(t, sqlite3_column_bytes(st_, coluna)) : QString();
}

qint64 LinhaLida::inteiro(int coluna) const {
  return st_ ? sqlite3_column_int64(st_, coluna) : q_->value(coluna).toLongLong();
}

void percorre(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores,
              const std::function<void(const LinhaLida&)>& cada) {
  LinhaLida l;
  EstadoConexao* e = estadoDe(db);
  sqlite3* h = e ? handleDe(db) : nullptr;
  if (!h) {
    QSqlQuery q = executa(db, sql, valores);
    l.q_ = &q;
    while (q.next()) cada(l);
    return;
  }
  Passo p(*e, db, h, sql, valores);
  l.st_ = p.st();
  for (bool ha = p.linha(); ha; ha = p.avanca(db)) cada(l);
}

void insere(const QSqlDatabase& db, const QString& tabela, const QVariantMap& campos) {
  exigeIdentificador(tabela);
  QStringList nomes, marcas;
  QVariantMap valores;
  int i = 0;
  for (auto it = campos.cbegin(); it != campos.cend(); ++it, ++i) {
    exigeIdentificador(it.key());
    nomes << it.key();
    const QString marca = QStringLiteral(":v%1").arg(i);
    marcas << marca;
    valores.insert(marca, it.value());
  }
  executa(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(QLatin1Char(',')),
                                                                   marcas.join(QLatin1Char(','))),
          valores);
}

namespace {

// Two fields alike: both without value, or the same text (1 and "1" alike,
// as SQLite's column affinity stores them).
bool mesmovalor(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.toString() == b.toString();
}

// The row read and its rowid, none when no row is it. Any rowid SQLite
// allows names a row, 0 and negative ones included (a tool that copied a
// table with its row numbers keeps them). The rowid serves only the
// statement that follows in the same transaction.
struct Localizada {
  Achada achada;
  std::optional<qint64> rowid;
};

Localizada localiza(const QSqlDatabase& db, const QString& tabela, const Lida& lida) {
  exigeIdentificador(tabela);
  exigeIdentificador(lida.campoChave);
  Localizada l;
  const QList<QVariantMap> linhas =
      banco::linhas(db,
                    QStringLiteral("SELECT rowid AS rowid_lida, * FROM %1 WHERE %2 = :chave ORDER BY rowid")
                        .arg(tabela, lida.campoChave),
                    {{QStringLiteral(":chave"), lida.chave}});
  l.achada.mesmachave = int(linhas.size());
  for (QVariantMap linha : linhas) {
    const qint64 rowid = linha.take(QStringLiteral("rowid_lida")).toLongLong();
    const QVariantMap comparada = lida.forma ? lida.forma(linha) : linha;
    bool igual = true;
    for (auto it = lida.campos.cbegin(); igual && it != lida.campos.cend(); ++it)
      igual = mesmovalor(it.value(), comparada.value(it.key()));
    if (!igual) continue;
    l.achada.linha = linha;
    l.rowid = rowid;
    break;
  }
  return l;
}

// The failure of a write that left its rows as they were.
ErroBanco naoalterou(const QSqlDatabase& db, const QString& tabela) {
  const QString arquivo = arquivoDaConexao(db);
  return ErroBanco(
      textoDoTipo(ErroBanco::Tipo::Geral, arquivo,
                  QStringLiteral("o registro da tabela %1 ficou como estava; nada foi gravado.").arg(tabela)),
      ErroBanco::Tipo::Geral, arquivo, tabela);
}

// Deletes the row found in this transaction. A row the file kept all the
// same (a trigger of another tool) is a failure: the caller's change or
// delete must not be reported done, nor the new row added beside the old.
void excluilinha(const QSqlDatabase& db, const QString& tabela, qint64 rowid) {
  const QSqlQuery q = executa(db, QStringLiteral("DELETE FROM %1 WHERE rowid = :linha").arg(tabela),
                              {{QStringLiteral(":linha"), rowid}});
  if (q.numRowsAffected() != 1) throw naoalterou(db, tabela);
}

}  // namespace

int altera(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores, const QString& tabela,
           int esperadas) {
  // Kept prepared, as the reads beside it: the exit runs it all day.
  int mudadas = 0;
  EstadoConexao* e = estadoDe(db);
  if (sqlite3* h = e ? handleDe(db) : nullptr) {
    const Passo p(*e, db, h, sql, valores);
    mudadas = sqlite3_changes(h);
  } else {
    mudadas = executa(db, sql, valores).numRowsAffected();
  }
  if (esperadas == kAlgumas ? mudadas > 0 : mudadas == esperadas) return mudadas;
  throw naoalterou(db, tabela);
}

Achada procura(const QSqlDatabase& db, const QString& tabela, const Lida& lida) {
  return localiza(db, tabela, lida).achada;
}

int exclui(const QSqlDatabase& db, const QString& tabela, const Lida& lida) {
  Transacao t(db);
  const Localizada l = localiza(db, tabela, lida);
  // Nothing to delete is no failure of a larger operation around it.
  if (l.rowid) excluilinha(db, tabela, *l.rowid);
  t.confirma();
  return l.rowid ? 1 : 0;
}

int exclui(const QSqlDatabase& db, const QString& tabela, const QString& campo, const QVariant& valor) {
  return exclui(db, tabela, Lida{campo, valor, {}, {}});
}

bool reescreve(const QSqlDatabase& db, const QString& tabela, const Lida& lida, const QVariantMap& campos) {
  Transacao t(db);
  const Localizada l = localiza(db, tabela, lida);
  if (!l.rowid) {
    t.confirma();
    return false;
  }
  excluilinha(db, tabela, *l.rowid);
  if (l.achada.mesmachave > 1) {
    QVariantMap nolugar = campos;
    nolugar.insert(QStringLiteral("rowid"), *l.rowid);
    insere(db, tabela, nolugar);
  } else {
    insere(db, tabela, campos);
  }
  t.confirma();
  return true;
}

void reescreve(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave,
               const QVariantMap& campos) {
  Transacao t(db);
  if (!reescreve(db, tabela, Lida{campoChave, chave, {}, {}}, campos)) insere(db, tabela, campos);
  t.confirma();
}

Transacao::Transacao(const QSqlDatabase& db) : db_(db) {
  EstadoTransacao& e = transacoes()[db_.connectionName()];
  if (e.profundidade == 0) {
    e.falhou = false;
    QSqlQuery q(db_);
    // IMMEDIATE takes the write lock now, so two programs wait for each
    // other here instead of failing halfway through.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
      throw erro(db_, q.lastError(), QStringLiteral("Erro na base de dados: %1"));
  }
  ++e.profundidade;
}

Transacao::~Transacao() {
  if (confirmada_) return;
  EstadoTransacao& e = transacoes()[db_.connectionName()];
  --e.profundidade;
  if (e.profundidade == 0) {
    QSqlQuery q(db_);
    q.exec(QStringLiteral("ROLLBACK"));
    e.falhou = false;
  } else {
    e.falhou = true;
  }
}

void Transacao::confirma() {
  if (confirmada_) return;
  EstadoTransacao& e = transacoes()[db_.connectionName()];
  confirmada_ = true;
  --e.profundidade;
  if (e.profundidade > 0) return;
  QSqlQuery q(db_);
  if (e.falhou) {
    q.exec(QStringLiteral("ROLLBACK"));
    e.falhou = false;
    throw ErroBanco(QStringLiteral("A operação foi desfeita: uma de suas etapas falhou."));
  }
  if (!q.exec(QStringLiteral("COMMIT"))) {
    const QSqlError falha = q.lastError();
    QSqlQuery(db_).exec(QStringLiteral("ROLLBACK"));
    throw erro(db_, falha, QStringLiteral("Erro ao gravar na base de dados: %1"));
  }
}

void emTransacao(const QSqlDatabase& db, const std::function<void()>& trabalho) {
  Transacao t(db);
  trabalho();
  t.confirma();
}

QString formataCodigo(qint64 numero, int digitos) {
  const QString s = QString::number(numero < 0 ? -numero : numero).rightJustified(digitos, QLatin1Char('0'));
  return numero < 0 ? QStringLiteral("-") + s : s;
}

qint64 valorCodigo(const QString& codigo) {
  // Leading blanks, then at most 18 of the digits that follow (the rest would
  // not fit), leading zeros not counted; read by hand, as lists sort
  // thousands of codes by it.
  int i = 0;
  const int n = int(codigo.size());
  auto branco = [](char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < n && branco(codigo.at(i).unicode())) ++i;
  while (i < n && codigo.at(i) == QLatin1Char('0')) ++i;
  qint64 valor = 0;
  for (int usados = 0; i < n && usados < 18; ++i, ++usados) {
    const char16_t c = codigo.at(i).unicode();
    if (c < '0' || c > '9') break;
    valor = valor * 10 + (c - '0');
  }
  return valor;
}

int larguraCodigo(const QString& tabela) {
  // The code boxes of the record windows: a longer code cannot be typed
  // there, and the one after it would not show whole.
  static const QHash<QString, int> larguras{{QStringLiteral("clientes"), 8},
                                            {QStringLiteral("veiculos"), 8},
                                            {QStringLiteral("fornecedores"), 8},
                                            {QStringLiteral("mensalidades"), 8},
                                            {QStringLiteral("operadores"), 10}};
  return larguras.value(tabela, kLarguraCodigoMaxima);
}

bool codigoCabe(const QString& codigo, int largura) {
  // As valorCodigo reads it: leading blanks, then the digits; leading zeros
  // add nothing to the number.
  int i = 0;
  const int n = int(codigo.size());
  auto branco = [](char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < n && branco(codigo.at(i).unicode())) ++i;
  while (i < n && codigo.at(i) == QLatin1Char('0')) ++i;
  int algarismos = 0;
  for (; i < n && codigo.at(i).unicode() >= '0' && codigo.at(i).unicode() <= '9'; ++i)
    if (++algarismos > largura) return false;
  return true;
}

qint64 limiteCodigo(int largura) {
  qint64 limite = 1;
  for (int i = 0; i < qBound(1, largura, kLarguraCodigoMaxima); ++i) limite *= 10;
  return limite;
}

namespace {

// The codes whose number SQL's CAST reads as valorCodigo does: a sign before
// the digits ("+7") makes a number for CAST and none for valorCodigo.
const QString kSemSinal = QStringLiteral("ltrim(codigo, ' ' || char(9, 10, 11, 12, 13)) NOT GLOB '[+-]*'");

}  // namespace

qint64 maiorNumeroQueCabe(const QSqlDatabase& db, const QString& tabela) {
  exigeIdentificador(tabela);
  // A code too long for the table (a hand-edited or foreign folder, up to
  // one beyond what a 64-bit number holds, which SQLite reads as the largest
  // one) is not the largest code: one more would not fit, or overflow. The
  // highest number is read from the top of the index of the code's number.
  const QVariant maior =
      valor(db,
            QStringLiteral("SELECT MAX(n) FROM (SELECT CAST(codigo AS INTEGER) AS n FROM %1 WHERE %2) WHERE n < :limite")
                .arg(tabela, kSemSinal),
            {{QStringLiteral(":limite"), limiteCodigo(larguraCodigo(tabela))}});
  return maior.isNull() || maior.toLongLong() < 1 ? 0 : maior.toLongLong();
}

qint64 proximoNumeroLivre(const QSqlDatabase& db, const QString& tabela, const std::function<bool(qint64)>& ocupado) {
  exigeIdentificador(tabela);
  const qint64 limite = limiteCodigo(larguraCodigo(tabela));
  const auto livre = [&](qint64 v) { return !ocupado || !ocupado(v); };
  qint64 v = maiorNumeroQueCabe(db, tabela) + 1;
  while (v < limite && !livre(v)) ++v;
  if (v < limite) return v;
  // The largest code fills its box: the gaps between the stored codes, from
  // the lowest, each as its first and last number; read only now.
  QSqlQuery q =
      executa(db,
              QStringLiteral("SELECT de, ate FROM (SELECT n + 1 AS de, LEAD(n, 1, :fim) OVER (ORDER BY n) - 1 AS ate "
                             "FROM (SELECT 0 AS n UNION SELECT CAST(codigo AS INTEGER) FROM %1 "
                             "WHERE CAST(codigo AS INTEGER) BETWEEN 1 AND :ultimo AND %2)) WHERE de <= ate ORDER BY de")
                  .arg(tabela, kSemSinal),
              {{QStringLiteral(":fim"), limite}, {QStringLiteral(":ultimo"), limite - 1}});
  while (q.next()) {
    const qint64 ate = q.value(1).toLongLong();
    for (qint64 c = q.value(0).toLongLong(); c <= ate; ++c)
      if (livre(c)) return c;
  }
  return 0;
}

QString proximoCodigo(const QSqlDatabase& db, const QString& tabela, int digitos) {
  const qint64 n = proximoNumeroLivre(db, tabela);
  return n < 1 ? QString() : formataCodigo(n, digitos);
}

QString consultaCodigoAnual(const QString& tabela, bool nomeiaindice) {
  exigeIdentificador(tabela);
  // Same expressions as the table's <tabela>_seqano index, so SQLite answers
  // from the index instead of reading every row. Named, because in a folder
  // that holds a single year the statistics say the year selects every row,
  // and SQLite would then read the whole code index and sort it.
  return QStringLiteral(
             "SELECT CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER) AS n FROM %1 "
             "%2"
             "WHERE substr(codigo, instr(codigo,'/')+1, 2) = :yy AND instr(codigo,'/') > 0 "
             "ORDER BY n DESC LIMIT 1")
      .arg(tabela, nomeiaindice ? QStringLiteral("INDEXED BY %1_seqano ").arg(tabela) : QString());
}

namespace {

QString doisdigitosano(const QDate& hoje) {
  return QStringLiteral("%1").arg(hoje.year() % 100, 2, 10, QLatin1Char('0'));
}

bool temindice(const QSqlDatabase& db, const QString& nome) {
  return valor(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = :n"),
               {{QStringLiteral(":n"), nome}})
      .isValid();
}

// The highest number of the year among the stored codes and the ones issued.
qint64 maiorCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QString& yy) {
  // The index is made again at the file's next opening; until then, a file
  // whose index another program dropped is read without it.
  const auto consulta = [&](const std::function<QString(bool)>& sql, const QVariantMap& valores) {
    try {
      return valor(db, sql(true), valores);
    } catch (const ErroBanco&) {
      if (temindice(db, tabela + QStringLiteral("_seqano"))) throw;
      return valor(db, sql(false), valores);
    }
  };
  QVariant guardado =
      consulta([&](bool nomeia) { return consultaCodigoAnual(tabela, nomeia); }, {{QStringLiteral(":yy"), yy}});
  const qint64 limite = limiteCodigo(kLarguraCodigoMaxima);
  if (guardado.isValid() && guardado.toLongLong() >= limite) {
    // A number too long for one more (a hand-edited or foreign folder): the
    // largest of those that leave room, looked for only then.
    guardado = consulta(
        [&](bool nomeia) {
          return QStringLiteral("SELECT n FROM (%1) WHERE n < :limite ORDER BY n DESC LIMIT 1")
              .arg(QString(consultaCodigoAnual(tabela, nomeia)).replace(QStringLiteral(" LIMIT 1"), QString()));
        },
        {{QStringLiteral(":yy"), yy}, {QStringLiteral(":limite"), limite}});
  }
  const QVariant emitido =
      valor(db, QStringLiteral("SELECT maior FROM codigosemitidos WHERE tabela = :t AND ano = :yy AND maior < :limite"),
            {{QStringLiteral(":t"), tabela}, {QStringLiteral(":yy"), yy}, {QStringLiteral(":limite"), limite}});
  return qMax(guardado.isValid() ? guardado.toLongLong() : 0, emitido.isValid() ? emitido.toLongLong() : 0);
}

}  // namespace

QString proximoCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QDate& hoje) {
  const QString yy = doisdigitosano(hoje);
  const qint64 n = maiorCodigoAnual(db, tabela, yy);
  return formataCodigo(n < 1 ? 1 : n + 1) + QLatin1Char('/') + yy;
}

QString emiteCodigoAnual(const QSqlDatabase& db, const QString& tabela, const QDate& hoje) {
  Transacao t(db);
  const QString yy = doisdigitosano(hoje);
  const qint64 n = qMax<qint64>(maiorCodigoAnual(db, tabela, yy), 0) + 1;
  executa(db,
          QStringLiteral("INSERT INTO codigosemitidos (tabela, ano, maior) VALUES (:t, :yy, :n) "
                         "ON CONFLICT (tabela, ano) DO UPDATE SET maior = MAX(maior, excluded.maior)"),
          {{QStringLiteral(":t"), tabela}, {QStringLiteral(":yy"), yy}, {QStringLiteral(":n"), n}});
  t.confirma();
  return formataCodigo(n) + QLatin1Char('/') + yy;
}

}  // namespace banco

namespace banco {

bool registrafuncoes(sqlite3* h) {
  if (!h) return false;
  const int opcoes = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return sqlite3_create_function_v2(h, "like", 2, opcoes, nullptr, funcaoLike, nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_function_v2(h, "like", 3, opcoes, nullptr, funcaoLike, nullptr, nullptr, nullptr) ==
             SQLITE_OK &&
         sqlite3_create_function_v2(h, "dobra", 1, opcoes, nullptr, funcaoDobra, nullptr, nullptr, nullptr) ==
             SQLITE_OK;
}

}  // namespace banco
