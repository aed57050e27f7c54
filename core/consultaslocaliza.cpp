#include "core/consultaslocaliza.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/banco.h"
#include "core/placa.h"

namespace consultaslocaliza {

namespace {

QSqlDatabase conexao(int tipo) {
  switch (tipo) {
    case 1: return funcoesconexao::abreconexaoveiculos();
    case 2: return funcoesconexao::abreconexaoclientes();
    case 3:
    case 4: return funcoesconexao::abreconexaooperadores();
    case 6: return funcoesconexao::abreconexaopagamentos();
    case 7: return funcoesconexao::abreconexaofornecedores();
    default: return funcoesconexao::abreconexaomensalidades();
  }
}

sqlite3* manipulador(const QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// The collation of a sorted search, by the name its query gives it. It is
// made on a connection the first time a query there asks for it and stays
// with the connection: changing or dropping a collation fails while any
// statement of the program runs on that connection. It compares as the
// search running now asked.
constexpr char kColacao[] = "lista";

thread_local const Compara* g_compara = nullptr;

int comparacolacao(void*, int na, const void* a, int nb, const void* b) {
  const QByteArrayView x(static_cast<const char*>(a), na), y(static_cast<const char*>(b), nb);
  if (g_compara) return (*g_compara)(x, y);
  const int r = std::memcmp(x.data(), y.data(), size_t(std::min(na, nb)));
  return r != 0 ? r : na - nb;
}

void fazcolacao(void*, sqlite3* h, int, const char* nome) {
  if (qstrcmp(nome, kColacao) == 0)
    sqlite3_create_collation_v2(h, kColacao, SQLITE_UTF8, nullptr, comparacolacao, nullptr);
}

// One statement on the kind's connection, bound by name, finalized when it
// goes; a sorted one compares with `compara` while it lives.
class Instrucao {
 public:
  Instrucao(int tipo, const QString& sql, const Compara* compara)
      : db_(conexao(tipo)), h_(manipulador(db_)), anterior_(g_compara) {
    if (!h_) throw banco::erroDeInstrucao(db_, -1, QStringLiteral("conexão sem SQLite"));
    if (compara) {
      sqlite3_collation_needed(h_, nullptr, fazcolacao);
      g_compara = compara;
    }
    const QByteArray instrucao = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(h_, instrucao.constData(), int(instrucao.size()), &q_, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(q_);
      g_compara = anterior_;
      throw falha(rc);
    }
  }
  ~Instrucao() {
    sqlite3_finalize(q_);
    g_compara = anterior_;
  }
  Instrucao(const Instrucao&) = delete;
  Instrucao& operator=(const Instrucao&) = delete;

  void liga(const QString& nome, const QByteArray& texto) {
    sqlite3_bind_text(q_, sqlite3_bind_parameter_index(q_, nome.toUtf8().constData()), texto.constData(),
                      int(texto.size()), SQLITE_TRANSIENT);
  }
  void liga(const QString& nome, qint64 n) {
    sqlite3_bind_int64(q_, sqlite3_bind_parameter_index(q_, nome.toUtf8().constData()), n);
  }
  void liga(const QVariantMap& valores) {
    for (auto v = valores.cbegin(); v != valores.cend(); ++v) liga(v.key(), v.value().toString().toUtf8());
  }
  bool proxima() {
    const int rc = sqlite3_step(q_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) throw falha(rc);
    return false;
  }
  sqlite3_stmt* q() const { return q_; }

 private:
  ErroBanco falha(int rc) const { return banco::erroDeInstrucao(db_, rc, QString::fromUtf8(sqlite3_errmsg(h_))); }

  QSqlDatabase db_;
  sqlite3* h_ = nullptr;
  const Compara* anterior_ = nullptr;
  sqlite3_stmt* q_ = nullptr;
};

// A pattern of "%" alone finds every row whose field holds a value: said so,
// the query reads no pattern per row. The "+" keeps the planner on the
// table's order instead of an index of the field.
bool qualquervalor(const QString& padrao) {
  if (padrao.isEmpty()) return false;
  for (const QChar c : padrao)
    if (c != QLatin1Char('%')) return false;
  return true;
}

QString temvalor(const QString& campo) { return QLatin1Char('+') + campo + QStringLiteral(" IS NOT NULL"); }

// The vehicles whose plate the pattern finds in any spelling: "XYZ9876",
// "xyz-9876" or "YZ98" find a plate an older build stored as "XYZ-9876".
Busca porplaca(const QString& padrao) {
  const QStringList mostra{QStringLiteral("placa"), QStringLiteral("codigo")};
  if (qualquervalor(padrao)) return Busca(1, QStringLiteral("veiculos"), temvalor(QStringLiteral("placa")), {}, mostra);
  const placa::Grafias g = placa::padraoqualquergrafia(QStringLiteral("placa"), padrao);
  return Busca(1, QStringLiteral("veiculos"), g.condicao, g.valores, mostra);
}

// The rows of `tabela` whose `campo` the pattern finds; shown `texto`, the
// code and, when named, `terceira`.
Busca like(int tipo, const char* tabela, const char* campo, const QString& padrao, const QString& texto,
           const QString& terceira = QString()) {
  QStringList mostra{texto, QStringLiteral("codigo")};
  if (!terceira.isEmpty()) mostra << terceira;
  const QString c = QLatin1String(campo);
  if (qualquervalor(padrao)) return Busca(tipo, QLatin1String(tabela), temvalor(c), {}, mostra);
  return Busca(tipo, QLatin1String(tabela), c + QStringLiteral(" LIKE :t"), {{QStringLiteral(":t"), padrao}}, mostra);
}

Busca igual(int tipo, const char* tabela, const char* campo, const QString& valor, const QString& texto,
            const QString& terceira) {
  return Busca(tipo, QLatin1String(tabela), QLatin1String(campo) + QStringLiteral(" = :t"),
               {{QStringLiteral(":t"), valor}}, {texto, QStringLiteral("codigo"), terceira});
}

}  // namespace

void Resultado::acrescenta(const char* utf8, qsizetype tamanho) {
  // Plates, codes and most names are ASCII, which widens as Latin-1 does.
  for (qsizetype i = 0; i < tamanho; ++i)
    if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
      textos_.append(QString::fromUtf8(utf8, tamanho));
      return;
    }
  textos_.append(QLatin1StringView(utf8, tamanho));
}

QString padraocontem(const QString& texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); }

QString padraoregraumcaractere(const QString& texto) {
  return texto.size() == 1 ? texto + QLatin1Char('%') : padraocontem(texto);
}

Busca::Busca(int tipo, QString tabela, QString condicao, QVariantMap valores, QStringList expressoes)
    : tipo_(tipo),
      tabela_(std::move(tabela)),
      condicao_(std::move(condicao)),
      valores_(std::move(valores)),
      expressoes_(std::move(expressoes)),
      fim_(false) {}

void Busca::ordena(int coluna, Compara compara) {
  ordem_ = coluna;
  compara_ = std::move(compara);
  recomeca();
}

void Busca::recomeca() {
  fim_ = expressoes_.isEmpty();
  comecou_ = false;
  ultimachave_ = 0;
  ultimovalor_.clear();
}

QString Busca::chaveordem() const {
  // The text the list shows, as the list compares it: a field without
  // value is an empty text, a number its digits.
  if (ordem_ < 0 || ordem_ >= expressoes_.size() || !compara_) return QString();
  return QStringLiteral("CAST(COALESCE(%1, '') AS TEXT) COLLATE ").arg(expressoes_.at(ordem_)) +
         QLatin1String(kColacao);
}

Resultado Busca::proximas(int quantas) {
  Resultado r(colunas());
  if (fim_ || quantas <= 0) return r;
  const QString k = chaveordem();
  const QString mostra = QStringLiteral("SELECT rowid, ") + expressoes_.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM ") + tabela_ + QStringLiteral(" WHERE ");
  QString sql;
  if (k.isEmpty()) {
    sql = mostra + QLatin1Char('(') + condicao_ + QLatin1Char(')');
    if (comecou_) sql += QStringLiteral(" AND rowid > :_u");
    sql += QStringLiteral(" ORDER BY rowid LIMIT ") + QString::number(quantas);
  } else {
    // The rows are chosen by the searched and sorted fields alone, which an
    // index of the field holds whole: the sort reads that index instead of
    // the table's rows, and the shown fields are read for the chosen rows.
    const QString ordem = QStringLiteral(" ORDER BY ") + k + QStringLiteral(", rowid");
    QString escolhidas = QStringLiteral("SELECT rowid FROM ") + tabela_ + QStringLiteral(" WHERE (") + condicao_ +
                         QLatin1Char(')');
    if (comecou_) escolhidas += QStringLiteral(" AND (%1 > :_v OR (%1 = :_v AND rowid > :_u))").arg(k);
    escolhidas += ordem + QStringLiteral(" LIMIT ") + QString::number(quantas);
    sql = mostra + QStringLiteral("rowid IN (") + escolhidas + QLatin1Char(')') + ordem;
  }
  Instrucao q(tipo_, sql, k.isEmpty() ? nullptr : &compara_);
  q.liga(valores_);
  if (comecou_) {
    q.liga(QStringLiteral(":_u"), ultimachave_);
    if (!k.isEmpty()) q.liga(QStringLiteral(":_v"), ultimovalor_);
  }
  sqlite3_stmt* st = q.q();
  const int n = int(expressoes_.size());
  const auto campo = [&r, st](int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    if (t) r.acrescenta(t, sqlite3_column_bytes(st, i));
  };
  int lidas = 0;
  while (q.proxima()) {
    r.acrescentachave(sqlite3_column_int64(st, 0));
    for (int c = 1; c <= n; ++c) {
      campo(c);
      r.fechavalor();
    }
    ++lidas;
    ultimachave_ = sqlite3_column_int64(st, 0);
    if (!k.isEmpty()) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, ordem_ + 1));
      ultimovalor_ = t ? QByteArray(t, sqlite3_column_bytes(st, ordem_ + 1)) : QByteArray("");
    }
  }
  comecou_ = comecou_ || lidas > 0;
  fim_ = lidas < quantas;
  return r;
}

qsizetype Busca::posicao(qint64 rowid) const {
  if (expressoes_.isEmpty()) return -1;
  const QString k = chaveordem();
  const QString onde = QStringLiteral(" FROM ") + tabela_ + QStringLiteral(" WHERE (") + condicao_ + QLatin1Char(')');
  QByteArray valor;
  {
    Instrucao q(tipo_, QStringLiteral("SELECT ") + (k.isEmpty() ? QStringLiteral("1") : k) + onde +
                          QStringLiteral(" AND rowid = :_u"),
                k.isEmpty() ? nullptr : &compara_);
    q.liga(valores_);
    q.liga(QStringLiteral(":_u"), rowid);
    if (!q.proxima()) return -1;
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q.q(), 0));
    valor = QByteArray(t ? t : "", t ? sqlite3_column_bytes(q.q(), 0) : 0);
  }
  Instrucao q(tipo_,
              QStringLiteral("SELECT COUNT(*)") + onde +
                  (k.isEmpty() ? QStringLiteral(" AND rowid < :_u")
                               : QStringLiteral(" AND (%1 < :_v OR (%1 = :_v AND rowid < :_u))").arg(k)),
              k.isEmpty() ? nullptr : &compara_);
  q.liga(valores_);
  q.liga(QStringLiteral(":_u"), rowid);
  if (!k.isEmpty()) q.liga(QStringLiteral(":_v"), valor);
  q.proxima();
  return qsizetype(sqlite3_column_int64(q.q(), 0));
}

Busca porpartedonome(const QString& t, int tipo) {
  const QString p = padraocontem(t);
  switch (tipo) {
    case 1: return porplaca(p);
    case 2: return like(tipo, "clientes", "razaosocial", p, QStringLiteral("razaosocial"));
    case 3:
    case 4: return like(tipo, "operadores", "nome", p, QStringLiteral("nome"));
    case 5:
    case 52:
      // The contract's plate, " - " and the client's name, a field without
      // value adding nothing.
      return like(tipo, "mensalidades", "nomecliente", p,
                  QStringLiteral("COALESCE(serial, '') || ' - ' || COALESCE(nomecliente, '')"));
    case 6: return like(tipo, "pagamentos", "descricao", p, QStringLiteral("descricao"));
    case 7: return like(tipo, "fornecedores", "razaosocial", p, QStringLiteral("razaosocial"));
    default: return {};
  }
}

Busca porcodigo(const QString& t, int tipo) {
  const QString p = padraoregraumcaractere(t);
  switch (tipo) {
    case 1: return like(tipo, "veiculos", "codigo", p, QStringLiteral("placa"));
    case 2: return like(tipo, "clientes", "codigo", p, QStringLiteral("razaosocial"));
    case 3:
    case 4: return like(tipo, "operadores", "codigo", p, QStringLiteral("nome"));
    case 5:
    case 52: return like(tipo, "mensalidades", "codigo", padraocontem(t), QStringLiteral("descricao"));
    case 6: return like(tipo, "pagamentos", "codigo", p, QStringLiteral("descricao"));
    case 7: return like(tipo, "fornecedores", "codigo", p, QStringLiteral("razaosocial"));
    default: return {};
  }
}

Busca porcodigodebarras(const QString& t, int tipo) {
  switch (tipo) {
    case 1: return igual(tipo, "veiculos", "barras", t, QStringLiteral("nome"), QStringLiteral("barras"));
    case 2:
      return like(tipo, "clientes", "cnpj", padraocontem(t), QStringLiteral("razaosocial"), QStringLiteral("cnpj"));
    case 5:
    case 52:
      return igual(tipo, "mensal", "diavencimento", t, QStringLiteral("nome"), QStringLiteral("diavencimento"));
    default: return {};
  }
}

Busca portelefone(const QString& t, int tipo) {
  switch (tipo) {
    case 1: return like(tipo, "veiculos", "tel", padraoregraumcaractere(t), QStringLiteral("nome"));
    case 2:
      return like(tipo, "clientes", "tel", padraocontem(t), QStringLiteral("razaosocial"), QStringLiteral("tel"));
    default: return {};
  }
}

Busca porpis(const QString& t, int tipo) {
  switch (tipo) {
    case 1: return like(tipo, "veiculos", "nascimento", padraoregraumcaractere(t), QStringLiteral("nome"));
    case 2:
      return like(tipo, "clientes", "versao", padraocontem(t), QStringLiteral("razaosocial"), QStringLiteral("versao"));
    default: return {};
  }
}

}  // namespace consultaslocaliza
