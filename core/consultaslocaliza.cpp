#include "core/consultaslocaliza.h"

#include <sqlite3.h>

#include <QFile>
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

Busca::Busca(int tipo, QString tabela, QString condicao, QVariantMap valores, QStringList expressoes)
    : tipo_(tipo),
      tabela_(std::move(tabela)),
      condicao_(std::move(condicao)),
      valores_(std::move(valores)),
      expressoes_(std::move(expressoes)),
      fim_(false) {}

void Busca::ordena(int coluna, Compara compara, OrdenaTextos ordenatextos) {
  ordem_ = coluna;
  compara_ = std::move(compara);
  ordenatextos_ = std::move(ordenatextos);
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

std::optional<std::vector<qint64>> Busca::todaschaves(sqlite3* h, const std::atomic<bool>* parar,
                                                      std::vector<quint32>* marcas) const {
  if (marcas) marcas->clear();
  std::vector<qint64> chaves;
  if (expressoes_.isEmpty()) return chaves;
  const bool ordenada = !chaveordem().isEmpty();
  // Sorted, the rows come in table order with their sorted text, and the
  // whole column is sorted at once (ordenatextos), ties in table order: the
  // order the query of the first rows gives, without a comparison per pair.
  QString sql = QStringLiteral("SELECT rowid");
  if (ordenada) sql += QStringLiteral(", CAST(COALESCE(%1, '') AS TEXT)").arg(expressoes_.at(ordem_));
  sql +=
      QStringLiteral(" FROM ") + tabela_ + QStringLiteral(" WHERE (") + condicao_ + QStringLiteral(") ORDER BY rowid");
  std::unique_ptr<Instrucao> q =
      h ? std::make_unique<Instrucao>(h, sql) : std::make_unique<Instrucao>(tipo_, sql, nullptr);
  q->liga(valores_);
  sqlite3_stmt* st = q->q();
  Resultado textos(1);
  const auto parou = [parar] { return parar && parar->load(std::memory_order_relaxed); };
  try {
    while (q->proxima()) {
      chaves.push_back(sqlite3_column_int64(st, 0));
      if (ordenada) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (t) textos.acrescenta(t, sqlite3_column_bytes(st, 1));
        textos.fechavalor();
      }
      if ((chaves.size() & 4095) == 0 && parou()) return std::nullopt;
    }
  } catch (const ErroBanco&) {
    // Stopped from the other thread: no failure, no rows.
    if (parou()) return std::nullopt;
    throw;
  }
  if (parou()) return std::nullopt;
  if (!ordenada) return chaves;
  std::vector<QStringView> visoes(chaves.size());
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
  std::vector<qint64> ordenadas(chaves.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordenadas[i] = chaves[size_t(ordem[i])];
  if (marcas) {
    marcas->resize(ordem.size());
    for (size_t i = 0; i < ordem.size(); ++i) (*marcas)[i] = marca(visoes[size_t(ordem[i])]);
  }
  if (parou()) return std::nullopt;
  return ordenadas;
}

Resultado Busca::daschaves(const std::vector<qint64>& chaves) const {
  Resultado r(colunas());
  if (expressoes_.isEmpty() || chaves.empty()) return r;
  const QString mostra =
      QStringLiteral("SELECT rowid, ") + expressoes_.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela_;
  const int n = int(expressoes_.size());
  // Each row by its rowid, one seek apiece: the cost of the rows read, not
  // of where they lie in the list nor of how many it holds.
  constexpr size_t kPorConsulta = 256;
  for (size_t de = 0; de < chaves.size(); de += kPorConsulta) {
    const size_t ate = std::min(chaves.size(), de + kPorConsulta);
    QString sql = mostra + QStringLiteral(" WHERE rowid IN (");
    for (size_t i = de; i < ate; ++i) sql += (i == de ? QStringLiteral("?") : QStringLiteral(", ?"));
    sql += QLatin1Char(')');
    Instrucao q(tipo_, sql, nullptr);
    for (size_t i = de; i < ate; ++i) q.liga(int(i - de + 1), chaves[i]);
    sqlite3_stmt* st = q.q();
    while (q.proxima()) {
      r.acrescentachave(sqlite3_column_int64(st, 0));
      for (int c = 1; c <= n; ++c) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        if (t) r.acrescenta(t, sqlite3_column_bytes(st, c));
        r.fechavalor();
      }
    }
  }
  return r;
}

QString Busca::arquivo() const {
  sqlite3* h = manipulador(conexao(tipo_));
  const char* nome = h ? sqlite3_db_filename(h, "main") : nullptr;
  return nome ? QString::fromUtf8(nome) : QString();
}

// ---- the whole list read on a thread of its own ----

struct ChavesAoFundo::Trabalho {
  std::atomic<bool> parar{false};
  std::atomic<bool> terminou{false};
  std::mutex mutex;
  // The connection while the read runs, for stopping it (under mutex).
  sqlite3* h = nullptr;
  std::optional<std::vector<qint64>> chaves;
  std::vector<quint32> marcas;
  bool falhou = false;

  void interrompe() {
    parar = true;
    const std::lock_guard<std::mutex> l(mutex);
    if (h) sqlite3_interrupt(h);
  }

  void le(const Busca& busca, const QString& arquivo) {
    sqlite3* c = nullptr;
    const QByteArray nome = QFile::encodeName(arquivo);
    bool aberta =
        sqlite3_open_v2(nome.constData(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && banco::registrafuncoes(c);
    if (aberta) {
      // As the program's connections: wait for a writer instead of failing.
      sqlite3_busy_timeout(c, 5000);
      const std::lock_guard<std::mutex> l(mutex);
      aberta = !parar;
      if (aberta) h = c;
    }
    std::optional<std::vector<qint64>> lidas;
    std::vector<quint32> lidasmarcas;
    bool erro = !aberta && !parar;
    if (aberta) {
      try {
        lidas = busca.todaschaves(c, &parar, &lidasmarcas);
      } catch (...) {
        erro = !parar;
      }
    }
    {
      const std::lock_guard<std::mutex> l(mutex);
      h = nullptr;
      if (!parar) {
        chaves = std::move(lidas);
        marcas = std::move(lidasmarcas);
      }
      falhou = erro;
    }
    sqlite3_close(c);
  }
};

ChavesAoFundo::~ChavesAoFundo() { encerra(); }

void ChavesAoFundo::encerra() {
  para();
  recolhe(true);
}

void ChavesAoFundo::comeca(const Busca& busca, std::function<void()> pronto) {
  const QString arquivo = busca.arquivo();
  auto t = std::make_shared<Trabalho>();
  para();
  recolhe(false);
  std::thread fio([t, busca, arquivo, pronto = std::move(pronto)] {
    t->le(busca, arquivo);
    if (pronto) pronto();
    t->terminou = true;
  });
  const std::lock_guard<std::mutex> l(mutex_);
  atual_ = t;
  fios_.emplace_back(std::move(t), std::move(fio));
}

void ChavesAoFundo::para() {
  std::shared_ptr<Trabalho> t;
  {
    const std::lock_guard<std::mutex> l(mutex_);
    t = std::exchange(atual_, nullptr);
  }
  if (t) t->interrompe();
}

std::optional<std::vector<qint64>> ChavesAoFundo::toma(std::vector<quint32>* marcas) {
  const std::lock_guard<std::mutex> l(mutex_);
  if (!atual_) return std::nullopt;
  const std::lock_guard<std::mutex> lt(atual_->mutex);
  if (marcas) *marcas = std::move(atual_->marcas);
  return std::exchange(atual_->chaves, std::nullopt);
}

bool ChavesAoFundo::falhou() const {
  const std::lock_guard<std::mutex> l(mutex_);
  if (!atual_) return false;
  const std::lock_guard<std::mutex> lt(atual_->mutex);
  return atual_->falhou;
}

void ChavesAoFundo::recolhe(bool todos) {
  std::vector<std::pair<std::shared_ptr<Trabalho>, std::thread>> terminados;
  {
    const std::lock_guard<std::mutex> l(mutex_);
    for (auto i = fios_.begin(); i != fios_.end();) {
      if (todos || i->first->terminou) {
        terminados.push_back(std::move(*i));
        i = fios_.erase(i);
      } else {
        ++i;
      }
    }
  }
  for (auto& f : terminados) f.second.join();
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
