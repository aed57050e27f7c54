#include "core/consultaslocaliza.h"

#include <sqlite3.h>

#include <QHash>
#include <QSet>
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
      : db_(conexao(tipo)), h_(manipulador(*db_)), anterior_(g_compara) {
    if (!h_) throw banco::erroDeInstrucao(*db_, -1, QStringLiteral("conexão sem SQLite"));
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
  // On a connection of its own (another thread's), without collation.
  Instrucao(sqlite3* h, const QString& sql) : h_(h), anterior_(g_compara) {
    const QByteArray instrucao = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(h_, instrucao.constData(), int(instrucao.size()), &q_, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(q_);
      throw falha(rc);
    }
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
  void liga(int posicao, qint64 n) { sqlite3_bind_int64(q_, posicao, n); }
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
  ErroBanco falha(int rc) const {
    const QString mensagem = QString::fromUtf8(sqlite3_errmsg(h_));
    return db_ ? banco::erroDeInstrucao(*db_, rc, mensagem) : ErroBanco(mensagem, banco::tipoDoCodigo(rc));
  }

  // None on another thread's connection.
  std::optional<QSqlDatabase> db_;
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

void Identidades::definenulo(qsizetype i) {
  if (nulos_.empty()) nulos_.assign(fins_.size(), false);
  nulos_[size_t(i)] = true;
}

void Identidades::acrescenta(const Identidade& i) {
  textos_.append(i.codigo);
  fins_.push_back(quint32(textos_.size()));
  if (!nulos_.empty()) nulos_.push_back(false);
  if (i.nulo) definenulo(tamanho() - 1);
}

void Identidades::acrescenta(const char* utf8, qsizetype tamanho) {
  if (utf8) {
    bool ascii = true;
    for (qsizetype i = 0; i < tamanho && ascii; ++i) ascii = static_cast<unsigned char>(utf8[i]) < 0x80;
    if (ascii) textos_.append(QLatin1StringView(utf8, tamanho));
    else textos_.append(QString::fromUtf8(utf8, tamanho));
  }
  fins_.push_back(quint32(textos_.size()));
  if (!nulos_.empty()) nulos_.push_back(false);
  if (!utf8) definenulo(this->tamanho() - 1);
}

void Identidades::achagemeos(bool repetidos) {
  gemeos_.clear();
  std::vector<quint32> nulos;
  // Counted first: the places are kept only for the few codes that repeat.
  QHash<QStringView, quint32> vezes;
  if (repetidos) vezes.reserve(tamanho());
  for (qsizetype i = 0; i < tamanho(); ++i) {
    if (nulo(i)) nulos.push_back(quint32(i));
    else if (repetidos) ++vezes[codigo(i)];
  }
  if (nulos.size() > 1) gemeos_.insert(Identidade{QString(), true}, std::move(nulos));
  if (!repetidos) return;
  for (qsizetype i = 0; i < tamanho(); ++i)
    if (!nulo(i) && vezes.value(codigo(i)) > 1) gemeos_[Identidade{codigo(i).toString(), false}].push_back(quint32(i));
}

Identidades Identidades::reordenada(const std::vector<qsizetype>& ordem) const {
  Identidades r;
  r.textos_.reserve(textos_.size());
  r.fins_.reserve(ordem.size());
  for (const qsizetype i : ordem) {
    r.textos_.append(codigo(i));
    r.fins_.push_back(quint32(r.textos_.size()));
  }
  if (!nulos_.empty()) {
    r.nulos_.resize(ordem.size());
    for (size_t j = 0; j < ordem.size(); ++j) r.nulos_[j] = nulos_[size_t(ordem[j])];
  }
  return r;
}

Busca::Busca(int tipo, QString tabela, QString condicao, QVariantMap valores, QStringList expressoes)
    : tipo_(tipo),
      tabela_(std::move(tabela)),
      condicao_(std::move(condicao)),
      valores_(std::move(valores)),
      expressoes_(std::move(expressoes)) {}

void Busca::ordena(int coluna, Compara compara, OrdenaTextos ordenatextos) {
  ordem_ = coluna;
  compara_ = std::move(compara);
  ordenatextos_ = std::move(ordenatextos);
}

QString Busca::chaveordem() const {
  // The text the list shows, as the list compares it: a field without
  // value is an empty text, a number its digits.
  if (ordem_ < 0 || ordem_ >= expressoes_.size() || !compara_) return QString();
  return QStringLiteral("CAST(COALESCE(%1, '') AS TEXT) COLLATE ").arg(expressoes_.at(ordem_)) +
         QLatin1String(kColacao);
}

QString Busca::ordem() const {
  const QString k = chaveordem();
  return k.isEmpty() ? QStringLiteral(" ORDER BY rowid") : QStringLiteral(" ORDER BY ") + k + QStringLiteral(", rowid");
}

QString Busca::sql(const QString& colunas, const QString& tambem, const QString& ordem) const {
  QString r = QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela_ + QStringLiteral(" WHERE (") +
              condicao_ + QLatin1Char(')');
  if (!tambem.isEmpty()) r += QStringLiteral(" AND ") + tambem;
  return r + ordem;
}

namespace {

// A row's texts, as the search shows them, after the columns before them.
void letextos(sqlite3_stmt* st, int de, int n, Resultado& r) {
  for (int c = de; c < de + n; ++c) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
    if (t) r.acrescenta(t, sqlite3_column_bytes(st, c));
    r.fechavalor();
  }
}

// The columns a row of the list is read with after its shown texts: which
// stored row it is, and every field, for its mark.
constexpr char kOrigem[] = ", rowid, *";

// The stored row the row just read came from: its rowid in column `de`,
// every field after it. Twins alike in every field get one mark: a field
// is its text, as the data layer compares it, or none.
Origem origem(sqlite3_stmt* st, int de) {
  Origem o;
  o.linha = sqlite3_column_int64(st, de);
  quint64 h = 14695981039346656037ull;
  const auto mistura = [&h](const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  };
  const int colunas = sqlite3_column_count(st);
  for (int c = de + 1; c < colunas; ++c) {
    const bool nulo = sqlite3_column_type(st, c) == SQLITE_NULL;
    const unsigned char marca = nulo ? 0 : 1;
    mistura(&marca, 1);
    if (nulo) continue;
    const auto* t = sqlite3_column_text(st, c);
    const int n = sqlite3_column_bytes(st, c);
    mistura(reinterpret_cast<const unsigned char*>(&n), sizeof n);
    if (t) mistura(t, size_t(n));
  }
  o.marca = h;
  return o;
}

// The identity of the row just read, whose code is in column `coluna`.
Identidade identidade(sqlite3_stmt* st, int coluna) {
  Identidade i;
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, coluna));
  i.nulo = t == nullptr;
  if (t) i.codigo = QString::fromUtf8(t, sqlite3_column_bytes(st, coluna));
  return i;
}

}  // namespace

Linhas Busca::primeiras(int quantas) const {
  Linhas r{Resultado(colunas()), {}, {}};
  if (expressoes_.isEmpty() || quantas <= 0) return r;
  const QString k = chaveordem();
  const QString mostra = expressoes_.join(QStringLiteral(", ")) + QLatin1String(kOrigem);
  QString consulta;
  if (k.isEmpty()) {
    consulta = sql(mostra, QString(), ordem()) + QStringLiteral(" LIMIT ") + QString::number(quantas);
  } else {
    // The rows are chosen by the searched and sorted fields alone, which an
    // index of the field holds whole: the sort reads that index instead of
    // the table's rows, and the shown fields are read for the chosen rows,
    // in the same statement.
    const QString escolhidas =
        sql(QStringLiteral("rowid"), QString(), ordem()) + QStringLiteral(" LIMIT ") + QString::number(quantas);
    consulta = QStringLiteral("SELECT ") + mostra + QStringLiteral(" FROM ") + tabela_ +
               QStringLiteral(" WHERE rowid IN (") + escolhidas + QLatin1Char(')') + ordem();
  }
  Instrucao q(tipo_, consulta, k.isEmpty() ? nullptr : &compara_);
  q.liga(valores_);
  sqlite3_stmt* st = q.q();
  const int n = int(expressoes_.size());
  while (q.proxima()) {
    r.ids.push_back(identidade(st, 1));
    letextos(st, 0, n, r.textos);
    r.origens.push_back(origem(st, n));
  }
  return r;
}

bool Busca::codigounico(sqlite3* h) const {
  // A unique index of the code alone: no code twice in the table.
  const QString consulta = QStringLiteral(
      "SELECT 1 FROM pragma_index_list(:t) AS l WHERE l.\"unique\" AND NOT l.partial "
      "AND (SELECT count(*) FROM pragma_index_info(l.name)) = 1 "
      "AND (SELECT name FROM pragma_index_info(l.name)) = :c");
  std::unique_ptr<Instrucao> q =
      h ? std::make_unique<Instrucao>(h, consulta) : std::make_unique<Instrucao>(tipo_, consulta, nullptr);
  q->liga(QStringLiteral(":t"), tabela_.toUtf8());
  q->liga(QStringLiteral(":c"), codigo().toUtf8());
  return q->proxima();
}

std::optional<Identidades> Busca::todas(sqlite3* h, const std::atomic<bool>* parar) const {
  Identidades ids;
  if (expressoes_.isEmpty()) return ids;
  const bool ordenada = !chaveordem().isEmpty();
  const bool repetidos = !codigounico(h);
  // Sorted, the rows come in table order with their sorted text, and the
  // whole column is sorted at once (ordenatextos), ties in table order: the
  // order the query of the first rows gives, without a comparison per pair.
  QString colunas = codigo();
  if (ordenada) colunas += QStringLiteral(", CAST(COALESCE(%1, '') AS TEXT)").arg(expressoes_.at(ordem_));
  const QString consulta = sql(colunas, QString(), QStringLiteral(" ORDER BY rowid"));
  std::unique_ptr<Instrucao> q =
      h ? std::make_unique<Instrucao>(h, consulta) : std::make_unique<Instrucao>(tipo_, consulta, nullptr);
  q->liga(valores_);
  sqlite3_stmt* st = q->q();
  Resultado textos(1);
  const auto parou = [parar] { return parar && parar->load(std::memory_order_relaxed); };
  try {
    while (q->proxima()) {
      ids.acrescenta(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
      if (ordenada) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (t) textos.acrescenta(t, sqlite3_column_bytes(st, 1));
        textos.fechavalor();
      }
      if ((ids.tamanho() & 4095) == 0 && parou()) return std::nullopt;
    }
  } catch (const ErroBanco&) {
    // Stopped from the other thread: no failure, no rows.
    if (parou()) return std::nullopt;
    throw;
  }
  q.reset();
  if (parou()) return std::nullopt;
  if (ordenada) {
    std::vector<QStringView> visoes(size_t(ids.tamanho()));
    for (size_t i = 0; i < visoes.size(); ++i) visoes[i] = textos.valor(qsizetype(i), 0);
    std::vector<qsizetype> ordem;
    if (ordenatextos_) {
      ordem = ordenatextos_(visoes);
    } else {
      // Pair by pair, as the query compares: only on the program's own thread.
      ordem.resize(visoes.size());
      for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = qsizetype(i);
      std::vector<QByteArray> utf8;
      utf8.reserve(visoes.size());
      for (const QStringView v : visoes) utf8.push_back(v.toUtf8());
      std::stable_sort(ordem.begin(), ordem.end(),
                       [&](qsizetype a, qsizetype b) { return compara_(utf8[size_t(a)], utf8[size_t(b)]) < 0; });
    }
    if (parou()) return std::nullopt;
    ids = ids.reordenada(ordem);
  }
  ids.achagemeos(repetidos);
  if (parou()) return std::nullopt;
  return ids;
}

Linhas Busca::estas(const std::vector<Identidade>& ids) const {
  Linhas r{Resultado(colunas()), {}, {}};
  if (expressoes_.isEmpty() || ids.empty()) return r;
  QStringList codigos;
  bool nulos = false;
  {
    QSet<QString> vistos;
    for (const Identidade& i : ids) {
      if (i.nulo) nulos = true;
      else if (!vistos.contains(i.codigo)) {
        vistos.insert(i.codigo);
        codigos << i.codigo;
      }
    }
  }
  const QString k = chaveordem();
  const QString mostra = expressoes_.join(QStringLiteral(", ")) + QLatin1String(kOrigem);
  const int n = int(expressoes_.size());
  // Every row of the search of each code asked, in the search's order.
  const auto le = [&](const QString& consulta, const QStringList& ligados) {
    Instrucao q(tipo_, consulta, k.isEmpty() ? nullptr : &compara_);
    q.liga(valores_);
    for (int i = 0; i < ligados.size(); ++i) q.liga(QStringLiteral(":_c%1").arg(i), ligados.at(i).toUtf8());
    sqlite3_stmt* st = q.q();
    while (q.proxima()) {
      r.ids.push_back(identidade(st, 1));
      letextos(st, 0, n, r.textos);
      r.origens.push_back(origem(st, n));
    }
  };
  // Each code by the code's index, one seek apiece: the cost of the rows
  // read, not of where they lie in the list nor of how many it holds.
  constexpr int kPorConsulta = 256;
  for (int de = 0; de < codigos.size(); de += kPorConsulta) {
    const QStringList parte = codigos.mid(de, kPorConsulta);
    QString lista;
    for (int i = 0; i < parte.size(); ++i)
      lista += (i ? QStringLiteral(", :_c") : QStringLiteral(":_c")) + QString::number(i);
    le(sql(mostra, codigo() + QStringLiteral(" IN (") + lista + QLatin1Char(')'), ordem()), parte);
  }
  if (nulos) le(sql(mostra, codigo() + QStringLiteral(" IS NULL"), ordem()), {});
  return r;
}

QString Busca::arquivo() const {
  sqlite3* h = manipulador(conexao(tipo_));
  const char* nome = h ? sqlite3_db_filename(h, "main") : nullptr;
  return nome ? QString::fromUtf8(nome) : QString();
}

std::optional<QVariantMap> Busca::guardada(const Identidade& id, const QStringList& textos,
                                           std::optional<qint64> listada) const {
  if (expressoes_.isEmpty() || id.nulo) return std::nullopt;
  // Each shown field as the list read it (sqlite3_column_text): a field
  // without value an empty text, a number its digits.
  QString mostra;
  for (int i = 0; i < expressoes_.size(); ++i)
    mostra += QStringLiteral("CAST((%1) AS TEXT) AS _mostra%2, ").arg(expressoes_.at(i)).arg(i);
  QVariantMap valores = valores_;
  valores.insert(QStringLiteral(":_codigo"), id.codigo);
  QString condicao = codigo() + QStringLiteral(" = :_codigo");
  if (listada) {
    // The row listed, and no other: a twin that shows the same texts may
    // differ in a field the list does not show.
    condicao += QStringLiteral(" AND rowid = :_linha");
    valores.insert(QStringLiteral(":_linha"), *listada);
  }
  const QSqlDatabase db = conexao(tipo_);
  const QList<QVariantMap> linhas =
      banco::linhas(db, sql(mostra + QStringLiteral("*"), condicao, QStringLiteral(" ORDER BY rowid")), valores);
  for (QVariantMap linha : linhas) {
    bool igual = true;
    for (int i = 0; i < expressoes_.size(); ++i) {
      const QVariant v = linha.take(QStringLiteral("_mostra%1").arg(i));
      if (!textos.isEmpty() && (v.isNull() ? QString() : v.toString()) != textos.value(i)) igual = false;
    }
    if (!igual) continue;
    // The row as every write finds it: the first of its code alike in every
    // field, which a twin alike in every field is too.
    const banco::Achada a = banco::procura(db, tabela_, banco::Lida{codigo(), id.codigo, linha, {}});
    if (a.linha.isEmpty()) return std::nullopt;
    return a.linha;
  }
  return std::nullopt;
}

Escolhida::Escolhida(Busca busca, Identidade id, QStringList textos, std::optional<qint64> linha)
    : tipo_(busca.tipo()), busca_(std::move(busca)), id_(std::move(id)), textos_(std::move(textos)), linha_(linha) {}

Escolhida Escolhida::dada(int tipo, const QString& codigo) {
  // Its code in the kind's table; no texts of it to compare.
  Escolhida e(porcodigo(codigo, tipo), Identidade{codigo, false}, {});
  e.tipo_ = tipo;
  return e;
}

std::optional<QVariantMap> Escolhida::guardada() const { return busca_.guardada(id_, textos_, linha_); }

QString textonaoguardada() {
  return QStringLiteral(
      "Este registro foi excluído ou alterado em outra janela ou em outro balcão depois de escolhido na busca: nada "
      "foi carregado. Busque-o de novo.");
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
      // Contracts by their due day, shown as the search by name shows them.
      return igual(tipo, "mensalidades", "vencimento", t,
                   QStringLiteral("COALESCE(serial, '') || ' - ' || COALESCE(nomecliente, '')"),
                   QStringLiteral("vencimento"));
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
