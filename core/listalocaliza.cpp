#include "core/listalocaliza.h"

#include <sqlite3.h>

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "core/banco.h"
#include "core/escolhaquesai.h"
#include "core/ordemcolacao.h"
#include "core/protegido.h"

using consultaslocaliza::Identidade;
using consultaslocaliza::Identidades;

// ---- the whole list read on a thread of its own ----

struct LeituraAoFundo::Trabalho {
  std::atomic<bool> parar{false};
  std::atomic<bool> terminou{false};
  std::mutex mutex;
  // The connection while the read runs, for stopping it (under mutex).
  sqlite3* h = nullptr;
  std::optional<Identidades> ids;
  bool falhou = false;
  // Why, when it failed.
  std::optional<ErroBanco> erro;
  // Set once this read is over and its connection closed.
  std::promise<void> fim;
  std::shared_future<void> acabou = fim.get_future().share();

  void interrompe() {
    parar = true;
    const std::lock_guard<std::mutex> l(mutex);
    if (h) sqlite3_interrupt(h);
  }

  void le(const consultaslocaliza::Busca& busca, const QString& arquivo) {
    sqlite3* c = nullptr;
    bool aberta = false;
    std::optional<ErroBanco> motivo;
    if (!parar) {
      const QByteArray nome = QFile::encodeName(arquivo);
      const int rc = sqlite3_open_v2(nome.constData(), &c, SQLITE_OPEN_READONLY, nullptr);
      aberta = rc == SQLITE_OK && banco::registrafuncoes(c);
      if (!aberta)
        motivo = ErroBanco(QStringLiteral("%1: %2").arg(arquivo, QString::fromUtf8(c ? sqlite3_errmsg(c) : "")),
                           ErroBanco::Tipo::Geral, arquivo);
    }
    if (aberta) {
      // As the program's connections: wait for a writer instead of failing.
      sqlite3_busy_timeout(c, 5000);
      const std::lock_guard<std::mutex> l(mutex);
      aberta = !parar;
      if (aberta) h = c;
    }
    std::optional<Identidades> lidas;
    if (aberta) {
      try {
        lidas = busca.todas(c, &parar);
      } catch (const ErroBanco& e) {
        motivo = e;
      } catch (const std::exception& e) {
        motivo = ErroBanco(QString::fromUtf8(e.what()));
      }
    }
    {
      const std::lock_guard<std::mutex> l(mutex);
      h = nullptr;
      if (!parar) ids = std::move(lidas);
      falhou = !parar && (!aberta || !ids);
      if (falhou) erro = std::move(motivo);
    }
    sqlite3_close(c);
  }
};

LeituraAoFundo::~LeituraAoFundo() { encerra(); }

void LeituraAoFundo::encerra() {
  para();
  recolhe(true);
}

void LeituraAoFundo::comeca(const consultaslocaliza::Busca& busca, std::function<void()> pronto) {
  const QString arquivo = busca.arquivo();
  auto t = std::make_shared<Trabalho>();
  para();
  recolhe(false);
  std::shared_future<void> anterior;
  {
    const std::lock_guard<std::mutex> l(mutex_);
    if (!fios_.empty()) anterior = fios_.back().first->acabou;
  }
  std::thread fio([t, busca, arquivo, anterior, pronto = std::move(pronto)] {
    // One read at a time: a stopped one may still be ending its sort.
    if (anterior.valid()) anterior.wait();
    t->le(busca, arquivo);
    t->fim.set_value();
    if (pronto) pronto();
    t->terminou = true;
  });
  const std::lock_guard<std::mutex> l(mutex_);
  atual_ = t;
  fios_.emplace_back(std::move(t), std::move(fio));
}

void LeituraAoFundo::para() {
  std::shared_ptr<Trabalho> t;
  {
    const std::lock_guard<std::mutex> l(mutex_);
    t = std::exchange(atual_, nullptr);
  }
  if (t) t->interrompe();
}

std::optional<Identidades> LeituraAoFundo::toma() {
  const std::lock_guard<std::mutex> l(mutex_);
  if (!atual_) return std::nullopt;
  const std::lock_guard<std::mutex> lt(atual_->mutex);
  return std::exchange(atual_->ids, std::nullopt);
}

bool LeituraAoFundo::falhou() const {
  const std::lock_guard<std::mutex> l(mutex_);
  if (!atual_) return false;
  const std::lock_guard<std::mutex> lt(atual_->mutex);
  return atual_->falhou;
}

ErroBanco LeituraAoFundo::erro() const {
  const std::lock_guard<std::mutex> l(mutex_);
  if (atual_) {
    const std::lock_guard<std::mutex> lt(atual_->mutex);
    if (atual_->erro) {
      // Told as the window tells a failed statement; never a failure that
      // ends the program: the window goes on with the rows it shows.
      const ErroBanco& e = *atual_->erro;
      const ErroBanco::Tipo tipo = e.tipo() == ErroBanco::Tipo::NaoEBase ? ErroBanco::Tipo::Geral : e.tipo();
      return ErroBanco(QStringLiteral("Erro na base de dados: %1").arg(e.texto()), tipo, e.arquivo(), e.tabela());
    }
  }
  return ErroBanco(QStringLiteral("Erro na base de dados: a lista não pôde ser lida."));
}

void LeituraAoFundo::recolhe(bool todos) {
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

// ---- the rows of a search ----

ModeloLocaliza::ModeloLocaliza(QObject* pai)
    : QAbstractTableModel(pai),
      cabecalhos_{QStringLiteral("Nome"), QStringLiteral("Código"), QString()},
      pedido_(new QTimer(this)) {
  pedido_->setSingleShot(true);
  pedido_->setInterval(0);
  connect(pedido_, &QTimer::timeout, this, &ModeloLocaliza::faltamtextos);
}

ModeloLocaliza::~ModeloLocaliza() {
  // The thread may still tell this model it ended: it is waited for here,
  // while the model can still take the notice.
  fundo_.encerra();
}

int ModeloLocaliza::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

int ModeloLocaliza::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant ModeloLocaliza::data(const QModelIndex& i, int papel) const {
  if (papel != Qt::DisplayRole || !i.isValid() || size_t(i.row()) >= linhas_.size()) return QVariant();
  const quint32 k = lugar(i.row());
  const auto t = textos_.constFind(k);
  if (t == textos_.cend()) {
    if (!atirar_.contains(k) && !pedido_->isActive()) pedido_->start();
    return QVariant();
  }
  return t->value(i.column());
}

QVariant ModeloLocaliza::headerData(int secao, Qt::Orientation o, int papel) const {
  if (o != Qt::Horizontal || papel != Qt::DisplayRole || secao < 0 || secao >= cabecalhos_.size()) return QVariant();
  return cabecalhos_.at(secao);
}

Qt::ItemFlags ModeloLocaliza::flags(const QModelIndex& i) const {
  if (!i.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ModeloLocaliza::definecolunas(int n) {
  if (n == colunas_) return;
  if (n > colunas_) {
    beginInsertColumns(QModelIndex(), colunas_, n - 1);
    colunas_ = n;
    endInsertColumns();
  } else {
    beginRemoveColumns(QModelIndex(), n, colunas_ - 1);
    colunas_ = n;
    endRemoveColumns();
  }
}

void ModeloLocaliza::definecabecalho(int coluna, const QString& texto) {
  if (coluna < 0 || coluna >= cabecalhos_.size()) return;
  cabecalhos_[coluna] = texto;
  emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloLocaliza::limpa() {
  fundo_.para();
  beginResetModel();
  busca_ = consultaslocaliza::Busca();
  ordenada_.reset();
  avulsas_ = false;
  completa_ = true;
  ids_ = Identidades();
  linhas_.clear();
  textos_.clear();
  origens_.clear();
  guardada_.reset();
  vistos_.reset();
  atirar_.clear();
  foram_.clear();
  endResetModel();
}

namespace {
QStringList textosdalinha(const consultaslocaliza::Resultado& r, qsizetype linha) {
  QStringList t;
  for (int c = 0; c < r.colunas(); ++c) t << r.valor(linha, c).toString();
  return t;
}
}  // namespace

void ModeloLocaliza::preenche(consultaslocaliza::Busca busca, int primeiras) {
  limpa();
  consultaslocaliza::Linhas r = busca.primeiras(primeiras);
  const bool fim = qsizetype(r.ids.size()) < primeiras;
  // The thread reads the whole list from the first row on.
  if (!fim) fundo_.comeca(busca, [this] { emit identidadesprontas(); });
  beginResetModel();
  busca_ = std::move(busca);
  completa_ = fim;
  for (size_t i = 0; i < r.ids.size(); ++i) {
    ids_.acrescenta(r.ids[i]);
    linhas_.push_back(quint32(i));
    textos_.insert(quint32(i), textosdalinha(r.textos, qsizetype(i)));
    origens_.insert(quint32(i), r.origens[i]);
  }
  ids_.achagemeos(true);
  endResetModel();
}

int ModeloLocaliza::acrescenta(const QStringList& linha) {
  if (!avulsas_) {
    limpa();
    avulsas_ = true;
  }
  // Never looked up in a table: known by its place among the given rows.
  const quint32 k = quint32(ids_.tamanho());
  ids_.acrescenta(Identidade{linha.value(1), false});
  const int lugar = int(linhas_.size());
  beginInsertRows(QModelIndex(), lugar, lugar);
  linhas_.push_back(k);
  textos_.insert(k, {linha.value(0), linha.value(1), linha.value(2)});
  endInsertRows();
  return lugar;
}

void ModeloLocaliza::ordenaavulsas(int coluna) {
  if (!avulsas_ || linhas_.empty()) return;
  std::vector<QString> guardados;
  guardados.reserve(linhas_.size());
  for (const quint32 k : linhas_) guardados.push_back(textos_.value(k).value(std::clamp(coluna, 0, 2)));
  const std::vector<QStringView> textos(guardados.begin(), guardados.end());
  const std::vector<qsizetype> ordem = ordemcolacao::ordena(textos);
  std::vector<quint32> novas(linhas_.size());
  for (size_t i = 0; i < ordem.size(); ++i) novas[i] = linhas_[size_t(ordem[i])];
  beginResetModel();
  linhas_ = std::move(novas);
  endResetModel();
}

std::vector<quint32> ModeloLocaliza::semasqueforam(const Identidades& ids) const {
  // Rows found gone since the thread read them stay out. A code that
  // repeats is kept whole: which of its rows went is told by their texts,
  // when they are read.
  QSet<QStringView> codigosforam;
  for (const Identidade& i : foram_) codigosforam.insert(i.codigo);
  std::vector<quint32> novas;
  novas.reserve(size_t(ids.tamanho()));
  for (qsizetype j = 0; j < ids.tamanho(); ++j) {
    if (codigosforam.contains(ids.codigo(j))) {
      const Identidade id = ids.em(j);
      if (foram_.contains(id) && !ids.gemeos(id)) continue;
    }
    novas.push_back(quint32(j));
  }
  return novas;
}

bool ModeloLocaliza::aplica(Identidades ids) {
  if (completa_) return false;
  std::vector<quint32> novas = semasqueforam(ids);
  const size_t n = linhas_.size();
  bool prefixo = novas.size() >= n;
  for (size_t i = 0; prefixo && i < n; ++i) prefixo = ids_.igual(qsizetype(linhas_[i]), ids, qsizetype(novas[i]));
  atirar_.clear();
  completa_ = true;
  if (prefixo) {
    // The rows shown begin the whole list: the rest follows them, and the
    // texts read stay with their rows.
    QHash<quint32, QStringList> textos;
    QHash<quint32, consultaslocaliza::Origem> origens;
    std::optional<quint32> guardada;
    for (size_t i = 0; i < n; ++i) {
      const auto t = textos_.constFind(linhas_[i]);
      if (t != textos_.cend()) textos.insert(novas[i], *t);
      const auto o = origens_.constFind(linhas_[i]);
      if (o != origens_.cend()) origens.insert(novas[i], *o);
      if (guardada_ == linhas_[i]) guardada = novas[i];
    }
    guardada_ = guardada;
    if (!guardada_) vistos_.reset();
    ids_ = std::move(ids);
    textos_ = std::move(textos);
    origens_ = std::move(origens);
    linhas_.assign(novas.begin(), novas.begin() + qsizetype(n));
    if (novas.size() > n) {
      beginInsertRows(QModelIndex(), int(n), int(novas.size()) - 1);
      linhas_ = std::move(novas);
      endInsertRows();
    }
    return false;
  }
  // Another counter changed the rows in between: the list is the whole one
  // as read now, which the view places again by record.
  beginResetModel();
  ids_ = std::move(ids);
  textos_.clear();
  origens_.clear();
  guardada_.reset();
  vistos_.reset();
  linhas_ = std::move(novas);
  endResetModel();
  return true;
}

void ModeloLocaliza::ordena(consultaslocaliza::Busca ordenada) {
  fundo_.comeca(ordenada, [this] { emit identidadesprontas(); });
  ordenada_ = std::move(ordenada);
  // The read begins now: a code found gone before it is not in it, and one
  // stored again under a code found gone before is.
  foram_.clear();
}

void ModeloLocaliza::aplicaordenada(Identidades ids) {
  std::vector<quint32> novas = semasqueforam(ids);
  // Every row takes another place: the texts, kept by place, are read again
  // as the rows come into view.
  beginResetModel();
  busca_ = std::move(*ordenada_);
  ordenada_.reset();
  completa_ = true;
  ids_ = std::move(ids);
  linhas_ = std::move(novas);
  textos_.clear();
  origens_.clear();
  guardada_.reset();
  vistos_.reset();
  atirar_.clear();
  endResetModel();
}

void ModeloLocaliza::largaordem() {
  const ErroBanco e = fundo_.erro();
  ordenada_.reset();
  // The rows shown stay in their order; their own whole list, which the
  // sorted read took the place of, is read again on the thread.
  if (!completa_) fundo_.comeca(busca_, [this] { emit identidadesprontas(); });
  throw ErroBanco(e.texto() + QStringLiteral("\nA lista não foi ordenada."), e.tipo(), e.arquivo(), e.tabela());
}

bool ModeloLocaliza::recebe(bool* refeita) {
  if (completa()) return false;
  std::optional<Identidades> ids = fundo_.toma();
  if (!ids) return false;
  if (ordenada_) {
    aplicaordenada(std::move(*ids));
    if (refeita) *refeita = true;
    return true;
  }
  const bool r = aplica(std::move(*ids));
  if (refeita) *refeita = r;
  return true;
}

bool ModeloLocaliza::completaagora() {
  if (completa_) return false;
  bool refeita = false;
  if (recebe(&refeita)) return refeita;
  fundo_.para();
  std::optional<Identidades> todas = busca_.todas();
  return todas && aplica(std::move(*todas));
}

Identidade ModeloLocaliza::identidade(int linha) const { return ids_.em(qsizetype(lugar(linha))); }

ModeloLocaliza::Visto ModeloLocaliza::visto(int linha) const {
  Visto v{textos(linha), std::nullopt};
  if (linha >= 0 && size_t(linha) < linhas_.size()) {
    const auto o = origens_.constFind(lugar(linha));
    if (o != origens_.cend()) v.origem = *o;
  }
  return v;
}

std::optional<qint64> ModeloLocaliza::linhaguardada(int linha) const {
  const std::optional<consultaslocaliza::Origem> o = visto(linha).origem;
  if (!o || !lida(linha)) return std::nullopt;
  return o->linha;
}

int ModeloLocaliza::linhadolugar(quint32 k) const {
  if (avulsas_) {
    const auto i = std::find(linhas_.cbegin(), linhas_.cend(), k);
    return i == linhas_.cend() ? -1 : int(i - linhas_.cbegin());
  }
  const auto i = std::lower_bound(linhas_.cbegin(), linhas_.cend(), k);
  return i == linhas_.cend() || *i != k ? -1 : int(i - linhas_.cbegin());
}

ModeloLocaliza::Posto ModeloLocaliza::posto(const Identidade& id, const Visto& visto, int preferida) {
  // The rows of the code: the preferred one first, then in list order.
  std::vector<int> candidatas;
  if (preferida >= 0 && size_t(preferida) < linhas_.size() && ids_.igual(qsizetype(lugar(preferida)), id))
    candidatas.push_back(preferida);
  if (const std::vector<quint32>* g = ids_.gemeos(id)) {
    for (const quint32 k : *g)
      if (const int l = linhadolugar(k); l >= 0 && l != preferida) candidatas.push_back(l);
  } else if (candidatas.empty()) {
    for (size_t i = 0; i < linhas_.size(); ++i)
      if (ids_.igual(qsizetype(linhas_[i]), id)) {
        candidatas.push_back(int(i));
        break;
      }
  }
  if (candidatas.empty()) return {};
  // Read again now: another record may stand under the code since the
  // operator saw it, or the same one changed. Twins keep, each, the stored
  // row that shows what it showed (le).
  std::vector<int> ordem = candidatas;
  std::sort(ordem.begin(), ordem.end());
  le(ordem, true);
  Posto p;
  for (const int l : candidatas) {
    if (atirar_.contains(lugar(l))) continue;
    if (mostra(l, visto)) return {l, true};
    if (p.linha < 0) p.linha = l;
  }
  // None shows it: a row of the code as stored now, or one about to leave.
  if (p.linha < 0) p.linha = candidatas.front();
  return p;
}

void ModeloLocaliza::guarda(int linha) {
  if (linha >= 0 && size_t(linha) < linhas_.size()) guardada_ = lugar(linha);
  else guardada_.reset();
  vistos_.reset();
}

void ModeloLocaliza::ve() {
  if (!guardada_ || vistos_) return;
  const auto t = textos_.constFind(*guardada_);
  if (t == textos_.cend()) return;
  vistos_ = Visto{*t, std::nullopt};
  const auto o = origens_.constFind(*guardada_);
  if (o != origens_.cend()) vistos_->origem = *o;
}

bool ModeloLocaliza::mostra(int linha, const Visto& visto) const {
  if (visto.textos.isEmpty() || !lida(linha) || perdida(linha) || textos(linha) != visto.textos) return false;
  if (!visto.origem) return true;
  // The stored row seen, or a twin alike in every field: one record. A twin
  // that only looks like it in the list is another.
  const auto o = origens_.constFind(lugar(linha));
  return o != origens_.cend() && (o->linha == visto.origem->linha || o->marca == visto.origem->marca);
}

void ModeloLocaliza::garante(int de, int ate, bool denovo) {
  de = std::max(de, 0);
  ate = std::min(ate, int(linhas_.size()) - 1);
  std::vector<int> linhas;
  for (int i = de; i <= ate; ++i) linhas.push_back(i);
  le(linhas, denovo);
}

void ModeloLocaliza::le(const std::vector<int>& linhas, bool denovo) {
  if (avulsas_) return;
  // The rows to read, by code: every row of the search under each code is
  // read, and the list's rows of that code take them.
  QHash<Identidade, std::vector<quint32>> pedidas;
  std::vector<Identidade> codigos;
  for (const int i : linhas) {
    if (i < 0 || size_t(i) >= linhas_.size()) continue;
    const quint32 k = lugar(i);
    if ((!denovo && textos_.contains(k)) || atirar_.contains(k)) continue;
    Identidade id = ids_.em(qsizetype(k));
    std::vector<quint32>& p = pedidas[id];
    if (p.empty()) codigos.push_back(std::move(id));
    p.push_back(k);
  }
  if (codigos.empty()) return;
  const consultaslocaliza::Linhas r = busca_.estas(codigos);
  ++leituras_;
  QHash<Identidade, std::vector<qsizetype>> achadas;
  for (size_t j = 0; j < r.ids.size(); ++j) achadas[r.ids[j]].push_back(qsizetype(j));
  if (textos_.size() > limitetextos_) {
    // The row stood on keeps what the operator saw of it.
    const auto g = guardada_ ? textos_.constFind(*guardada_) : textos_.cend();
    const QStringList guardados = g != textos_.cend() ? *g : QStringList();
    const auto o = guardada_ ? origens_.constFind(*guardada_) : origens_.cend();
    const std::optional<consultaslocaliza::Origem> origem = o != origens_.cend() ? std::optional(*o) : std::nullopt;
    textos_.clear();
    origens_.clear();
    if (!guardados.isEmpty()) textos_.insert(*guardada_, guardados);
    if (origem) origens_.insert(*guardada_, *origem);
  }
  std::vector<int> avisar;
  bool perdeu = false;
  for (const Identidade& id : std::as_const(codigos)) {
    const std::vector<quint32>& pedidos = pedidas[id];
    // The rows of the list under this code; a code that repeats (an older
    // data folder's twins) has all its listed rows here.
    std::vector<quint32> lugares;
    if (const std::vector<quint32>* g = ids_.gemeos(id)) {
      for (const quint32 k : *g)
        if (!atirar_.contains(k) && linhadolugar(k) >= 0) lugares.push_back(k);
    } else {
      lugares = pedidos;
    }
    // The row stood on first: of twins alike, it keeps the stored row that
    // still shows what the operator saw, wherever it lies among them.
    std::stable_partition(lugares.begin(), lugares.end(), [this](quint32 k) { return guardada_ == k; });
    const std::vector<qsizetype> lidas = achadas.value(id);
    std::vector<qsizetype> par(lugares.size(), -1);
    std::vector<bool> tomada(lidas.size(), false);
    const auto toma = [&](size_t p, size_t a) {
      par[p] = qsizetype(a);
      tomada[a] = true;
    };
    const auto origemde = [this](quint32 k) {
      const auto o = origens_.constFind(k);
      return o == origens_.cend() ? std::optional<consultaslocaliza::Origem>() : std::optional(*o);
    };
    // A row shown keeps the stored row it was read from while that row
    // still shows what it showed: twins may look alike in the list and
    // differ in a field it does not show.
    const auto propria = [&](size_t p) {
      const auto t = textos_.constFind(lugares[p]);
      const std::optional<consultaslocaliza::Origem> o = origemde(lugares[p]);
      if (par[p] >= 0 || t == textos_.cend() || !o) return;
      for (size_t a = 0; a < lidas.size(); ++a)
        if (!tomada[a] && r.origens[size_t(lidas[a])].linha == o->linha && textosdalinha(r.textos, lidas[a]) == *t) {
          toma(p, a);
          return;
        }
    };
    // Else a stored row that shows what it showed and is alike in every
    // field to the one it was read from: the same record (a row never read
    // from a stored row takes any that shows its texts).
    const auto igual = [&](size_t p) {
      const auto t = textos_.constFind(lugares[p]);
      if (par[p] >= 0 || t == textos_.cend()) return;
      const std::optional<consultaslocaliza::Origem> o = origemde(lugares[p]);
      for (size_t a = 0; a < lidas.size(); ++a)
        if (!tomada[a] && (!o || r.origens[size_t(lidas[a])].marca == o->marca) &&
            textosdalinha(r.textos, lidas[a]) == *t) {
          toma(p, a);
          return;
        }
    };
    // The row stood on first: of twins alike in every field, it keeps one
    // that still shows what the operator saw, wherever it lies among them.
    if (!lugares.empty() && guardada_ == lugares.front()) {
      propria(0);
      igual(0);
    }
    for (size_t p = 0; p < lugares.size(); ++p) propria(p);
    for (size_t p = 0; p < lugares.size(); ++p) igual(p);
    // The others take their own stored row as it is now, then the rest in
    // the search's order.
    for (size_t p = 0; p < lugares.size(); ++p) {
      const std::optional<consultaslocaliza::Origem> o = origemde(lugares[p]);
      if (par[p] >= 0 || !o) continue;
      for (size_t a = 0; a < lidas.size(); ++a)
        if (!tomada[a] && r.origens[size_t(lidas[a])].linha == o->linha) {
          toma(p, a);
          break;
        }
    }
    size_t proxima = 0;
    for (size_t p = 0; p < lugares.size(); ++p) {
      if (par[p] >= 0) continue;
      while (proxima < lidas.size() && tomada[proxima]) ++proxima;
      if (proxima == lidas.size()) break;
      toma(p, proxima);
    }
    for (size_t p = 0; p < lugares.size(); ++p) {
      const quint32 k = lugares[p];
      const bool pedido = std::find(pedidos.cbegin(), pedidos.cend(), k) != pedidos.cend();
      // A twin never shown and not asked for stays unread.
      if (!pedido && !textos_.contains(k)) continue;
      if (par[p] >= 0) {
        QStringList t = textosdalinha(r.textos, lidas[size_t(par[p])]);
        origens_.insert(k, r.origens[size_t(lidas[size_t(par[p])])]);
        if (!pedido && textos_.value(k) == t) continue;
        textos_.insert(k, std::move(t));
      } else {
        textos_.remove(k);
        origens_.remove(k);
        atirar_.insert(k);
        foram_.insert(id);
        perdeu = true;
      }
      if (!pedido) avisar.push_back(linhadolugar(k));
    }
  }
  // The view paints the rows read again with what they show now.
  avisar.insert(avisar.end(), linhas.begin(), linhas.end());
  std::sort(avisar.begin(), avisar.end());
  for (size_t i = 0; i < avisar.size();) {
    size_t j = i;
    while (j + 1 < avisar.size() && avisar[j + 1] <= avisar[j] + 1) ++j;
    if (avisar[i] >= 0 && size_t(avisar[j]) < linhas_.size())
      emit dataChanged(index(avisar[i], 0), index(avisar[j], colunas_ - 1), {Qt::DisplayRole});
    i = j + 1;
  }
  // Whatever road read it again, the row stood on that shows other than
  // the operator saw is no longer the one chosen. A row found gone is not
  // told here: it leaves the list, and its choice with it.
  if (guardada_ && vistos_) {
    const int g = linhadolugar(*guardada_);
    if (lida(g) && !mostra(g, *vistos_)) {
      // A choice made on it again is made on what it shows now.
      vistos_ = visto(g);
      emit guardadamudou();
    }
  }
  if (perdeu && !remocaopedida_) {
    remocaopedida_ = true;
    QMetaObject::invokeMethod(
        this, [this] { tiraperdidas(); }, Qt::QueuedConnection);
  }
}

void ModeloLocaliza::tiraperdidas() {
  remocaopedida_ = false;
  if (atirar_.isEmpty()) return;
  // Each row where it stands now.
  std::vector<int> lugares;
  for (const quint32 k : std::as_const(atirar_))
    if (const int l = linhadolugar(k); l >= 0) lugares.push_back(l);
  atirar_.clear();
  std::sort(lugares.begin(), lugares.end(), std::greater<int>());
  // From the bottom up, each run of neighbours at once.
  for (size_t i = 0; i < lugares.size();) {
    size_t j = i;
    while (j + 1 < lugares.size() && lugares[j + 1] == lugares[j] - 1) ++j;
    const int primeira = lugares[j], ultima = lugares[i];
    beginRemoveRows(QModelIndex(), primeira, ultima);
    for (int l = primeira; l <= ultima; ++l) {
      textos_.remove(linhas_[size_t(l)]);
      origens_.remove(linhas_[size_t(l)]);
      if (guardada_ == linhas_[size_t(l)]) {
        guardada_.reset();
        vistos_.reset();
      }
    }
    linhas_.erase(linhas_.begin() + primeira, linhas_.begin() + ultima + 1);
    endRemoveRows();
    i = j + 1;
  }
}

bool ModeloLocaliza::lida(int linha) const {
  return linha >= 0 && size_t(linha) < linhas_.size() && textos_.contains(lugar(linha));
}

bool ModeloLocaliza::perdida(int linha) const {
  return linha >= 0 && size_t(linha) < linhas_.size() && atirar_.contains(lugar(linha));
}

QStringList ModeloLocaliza::textos(int linha) const {
  if (linha < 0 || size_t(linha) >= linhas_.size()) return {};
  return textos_.value(lugar(linha));
}

// ---- the list ----

namespace {
// The program places the current row: the operator chose nothing.
class Colocando {
 public:
  explicit Colocando(bool& b) : b_(b), antes_(std::exchange(b, true)) {}
  ~Colocando() { b_ = antes_; }
  Colocando(const Colocando&) = delete;
  Colocando& operator=(const Colocando&) = delete;

 private:
  bool& b_;
  bool antes_;
};
}  // namespace

ListaLocaliza::ListaLocaliza(QWidget* pai) : QTreeView(pai), modelo_(new ModeloLocaliza(this)) {
  setModel(modelo_);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(modelo_, &ModeloLocaliza::faltamtextos, this, [this] { levisiveis(); });
  connect(
      modelo_, &ModeloLocaliza::identidadesprontas, this, [this] { recebe(); }, Qt::QueuedConnection);
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { vistas_ = {-1, -1}; });
  connect(modelo_, &QAbstractItemModel::rowsRemoved, this, [this] { vistas_ = {-1, -1}; });
  // A read showed the row stood on other than the operator saw it, on
  // whatever road (a row coming into view, a twin read, a row put back):
  // it shows what is stored now, not chosen, and Enter hands nothing back.
  connect(modelo_, &ModeloLocaliza::guardadamudou, this, [this] {
    nofim_ = false;
    selectionModel()->clearSelection();
  });
  // The row the keyboard stands on is the chosen one: the list entered by
  // Tab marks its first row current without choosing it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
    // What the operator sees of the row stood on stays, for Enter to compare.
    modelo_->guarda(atual.isValid() ? atual.row() : -1);
    // What it shows now is what the operator sees of it: the view has
    // already brought it into view, reading it again if it came into view
    // (a row not read yet is taken once it is, levisiveis).
    modelo_->ve();
    // The program put the keyboard there (a chosen row left, the list was
    // sorted or made again): nothing is chosen that the operator had not
    // chosen, so an Enter meant for the message that said so never hands
    // back another record.
    if (colocando_) return;
    // The operator chose another row: a move asked before is forgotten.
    esquecependentes();
    nofim_ = false;
    if (atual.isValid() && !selectionModel()->hasSelection())
      selectionModel()->select(atual, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  });
  QScrollBar* rolagem = verticalScrollBar();
  connect(rolagem, &QScrollBar::valueChanged, this, [this] { levisiveis(); });
  // Only the bar dragged to its end, or sent there, by the operator waits
  // for the whole list and shows its end; a wheel, a key or the view
  // following its current row reaching the end of the rows known is no such
  // thing.
  connect(rolagem, &QAbstractSlider::actionTriggered, this, [this, rolagem](int acao) {
    if (modelo_->completa()) return;
    // The operator's last move wins: a scroll after End forgets End's, and
    // after a header click keeps the sorted list from moving the view.
    if (acao != QAbstractSlider::SliderNoAction) {
      fimpendente_ = false;
      mostrar_ = false;
    }
    if (acao == QAbstractSlider::SliderToMaximum) fundopendente_ = true;
    else if (acao == QAbstractSlider::SliderMove && rolagem->isSliderDown())
      fundopendente_ = rolagem->sliderPosition() == rolagem->maximum();
    else if (acao != QAbstractSlider::SliderNoAction) fundopendente_ = false;
  });
  connect(rolagem, &QScrollBar::rangeChanged, this, [this] { levisiveis(); });
}

QString ListaLocaliza::cabecalho(int coluna) const { return modelo_->headerData(coluna, Qt::Horizontal).toString(); }

QString ListaLocaliza::texto(int linha, int coluna) {
  // Read with the rows after it, as a list read row by row asks them next.
  if (!modelo_->lida(linha)) modelo_->garante(linha, linha + 255);
  return modelo_->texto(linha, coluna);
}

int ListaLocaliza::linhaatual() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

bool ListaLocaliza::escolhida() const {
  const QModelIndex i = currentIndex();
  return i.isValid() && selectionModel()->isRowSelected(i.row(), QModelIndex());
}

void ListaLocaliza::escolhe(int linha) {
  const QModelIndex i = modelo_->index(linha, 0);
  if (!i.isValid()) return;
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(i);
}

void ListaLocaliza::rowsAboutToBeRemoved(const QModelIndex& pai, int de, int ate) {
  const QModelIndex atual = currentIndex();
  const Colocando c(colocando_);
  if (nofim_ && !pai.isValid() && atual.isValid() && atual.row() >= de && ate == linhas() - 1 && de > 0) {
    // End took the keyboard to the last row: it stays on the last row as
    // stored, the one above those that leave, chosen only while it shows
    // what the operator saw there (another record may stand under its
    // code now). Nothing is read here: the rows are leaving.
    const int acima = de - 1;
    const auto vista = vistasnofim_.constFind(modelo_->lugar(acima));
    const bool mostra = vista != vistasnofim_.cend() && modelo_->mostra(acima, *vista);
    selectionModel()->setCurrentIndex(
        modelo_->index(acima, 0),
        mostra ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::Clear);
    if (!mostra) nofim_ = false;
  } else {
    // The keyboard stands on a neighbour, not chosen.
    const int vizinha = ate + 1 < linhas() ? ate + 1 : de - 1;
    escolha::largasesair(selectionModel(), pai, de, ate, vizinha >= 0 ? modelo_->index(vizinha, 0) : QModelIndex());
  }
  QTreeView::rowsAboutToBeRemoved(pai, de, ate);
}

ListaLocaliza::Achado ListaLocaliza::codigoatual(QString* codigo) {
  const int l = linhaatual();
  if (l < 0) return Achado::Nenhum;
  if (modelo_->avulsas()) {
    *codigo = modelo_->texto(l, 1);
    return codigo->isEmpty() ? Achado::SemCodigo : Achado::Mostrado;
  }
  // The record the row shows, read again now: it may have gone, changed, or
  // another may stand under its code, at another counter since the row was
  // shown.
  const std::optional<Lugar> visto = lugarde(currentIndex());
  const ModeloLocaliza::Posto p = modelo_->posto(visto->id, visto->visto, l);
  if (modelo_->perdida(l)) {
    nofim_ = false;
    modelo_->tiraperdidas();
    return Achado::Saiu;
  }
  if (!modelo_->lida(l)) return Achado::Nenhum;
  if (p.linha != l || !p.mostra) {
    selectionModel()->clearSelection();
    // A row whose texts were never seen is shown now, and nothing said.
    return visto->visto.textos.isEmpty() ? Achado::Nenhum : Achado::Mudou;
  }
  // A record without a code, or under an empty one: a code handed back
  // would name another record, or none.
  if (visto->id.nulo || visto->id.codigo.isEmpty()) return Achado::SemCodigo;
  *codigo = modelo_->texto(l, 1);
  return Achado::Mostrado;
}

void ListaLocaliza::limpa() {
  fimpendente_ = false;
  fundopendente_ = false;
  nofim_ = false;
  vistasnofim_.clear();
  modelo_->limpa();
}

void ListaLocaliza::preenche(consultaslocaliza::Busca busca, int primeiras) {
  fimpendente_ = false;
  fundopendente_ = false;
  nofim_ = false;
  vistasnofim_.clear();
  modelo_->preenche(std::move(busca), primeiras);
  // The rows just read need no second read when the view shows them.
  vistas_ = {0, linhas() - 1};
  levisiveis();
}

std::optional<ListaLocaliza::Lugar> ListaLocaliza::lugarde(const QModelIndex& i) const {
  if (!i.isValid()) return std::nullopt;
  return Lugar{modelo_->identidade(i.row()), modelo_->visto(i.row()),
               selectionModel()->isRowSelected(i.row(), QModelIndex())};
}

bool ListaLocaliza::recoloca(const Lugar& l) {
  const ModeloLocaliza::Posto p = modelo_->posto(l.id, l.visto);
  if (p.linha < 0) return false;
  const Colocando c(colocando_);
  const QModelIndex i = modelo_->index(p.linha, 0);
  // Chosen only while it is the record the operator chose; otherwise it
  // shows what is stored now, as Enter leaves such a row.
  selectionModel()->setCurrentIndex(i, l.escolhida && p.mostra
                                           ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                           : QItemSelectionModel::Clear);
  return true;
}

void ListaLocaliza::esquecependentes() {
  fimpendente_ = false;
  fundopendente_ = false;
  mostrar_ = true;
}

void ListaLocaliza::ordena(int coluna, const consultaslocaliza::Compara& compara,
                           const consultaslocaliza::OrdenaTextos& ordenatextos) {
  const std::optional<Lugar> atual = lugarde(currentIndex());
  if (modelo_->avulsas()) {
    // Rows the search did not read: sorted as they are.
    const quint32 k = atual ? modelo_->lugar(linhaatual()) : 0;
    modelo_->ordenaavulsas(coluna);
    if (atual) {
      const Colocando c(colocando_);
      selectionModel()->setCurrentIndex(modelo_->index(modelo_->linhadolugar(k), 0),
                                        atual->escolhida
                                            ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                            : QItemSelectionModel::Clear);
    }
    return;
  }
  if (!modelo_->busca().valida()) return;
  consultaslocaliza::Busca busca = modelo_->busca();
  busca.ordena(coluna, compara, ordenatextos);
  // No sorted row is chosen here: the collation serves no index, so the
  // first rows of the new order are known only once every row was compared.
  // The rows shown stay and answer the keys meanwhile; the click is the
  // operator's last move.
  modelo_->ordena(std::move(busca));
  fimpendente_ = false;
  fundopendente_ = false;
  nofim_ = false;
  mostrar_ = true;
}

QModelIndex ListaLocaliza::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) {
  // The operator's last move wins over one that waits for the whole list.
  if (teclado_) esquecependentes();
  if (acao == MoveEnd && !modelo_->completa()) {
    // End is the last row of the whole list: made once it has come, the
    // window answering meanwhile. Any other move stays among the rows known.
    fimpendente_ = true;
    return currentIndex();
  }
  fimpendente_ = false;
  return QTreeView::moveCursor(acao, modificadores);
}

void ListaLocaliza::keyPressEvent(QKeyEvent* e) {
  const bool antes = std::exchange(teclado_, true);
  QTreeView::keyPressEvent(e);
  teclado_ = antes;
  if (e->key() == Qt::Key_End && modelo_->completa() && linhas() > 0 && linhaatual() == linhas() - 1) {
    nofim_ = true;
    guardafim();
  }
}

void ListaLocaliza::mousePressEvent(QMouseEvent* e) {
  // A row clicked, even the one stood on, is the operator's last move.
  if (indexAt(e->position().toPoint()).isValid()) esquecependentes();
  QTreeView::mousePressEvent(e);
}

void ListaLocaliza::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  levisiveis();
}

void ListaLocaliza::levisiveis() {
  if (linhas() == 0 || viewport()->height() <= 0) return;
  const QModelIndex primeira = indexAt(QPoint(0, 0));
  if (!primeira.isValid()) return;
  const QModelIndex ultima = indexAt(QPoint(0, viewport()->height() - 1));
  const int p = primeira.row(), u = ultima.isValid() ? ultima.row() : linhas() - 1;
  const auto [a, b] = std::exchange(vistas_, std::pair{p, u});
  // Rows that come into view are read again: another counter may have
  // changed them since they were last shown. The others on screen only
  // when they were never read.
  const quint64 antes = modelo_->leiturasfeitas();
  bool calada = false;
  const bool lidas = protegido([&, a = a, b = b] {
    try {
      if (a < 0) {
        modelo_->garante(p, u, true);
      } else {
        if (p < a) modelo_->garante(p, std::min(u, a - 1), true);
        if (u > b) modelo_->garante(std::max(p, b + 1), u, true);
        modelo_->garante(p, u);
      }
    } catch (const ErroBanco&) {
      // Told once: every step of the wheel or the bar meets it again.
      calada = std::exchange(falhadita_, true);
      if (!calada) throw;
    }
  });
  if (modelo_->leiturasfeitas() != antes && lidas && !calada) falhadita_ = false;
  if (!lidas || calada) {
    vistas_ = {-1, -1};
    return;
  }
  // The row stood on, in view and read again where it came into view: what
  // it shows is what the operator sees.
  if (const int atual = linhaatual(); atual >= p && atual <= u) modelo_->ve();
}

void ListaLocaliza::guardafim() {
  vistasnofim_.clear();
  const QModelIndex primeira = indexAt(QPoint(0, 0));
  if (!primeira.isValid()) return;
  const QModelIndex ultima = indexAt(QPoint(0, viewport()->height() - 1));
  const int u = ultima.isValid() ? ultima.row() : linhas() - 1;
  for (int i = primeira.row(); i <= u; ++i)
    if (modelo_->lida(i)) vistasnofim_.insert(modelo_->lugar(i), modelo_->visto(i));
}

void ListaLocaliza::recebeordenada() {
  const bool fim = std::exchange(fimpendente_, false);
  const bool fundo = std::exchange(fundopendente_, false);
  // The row the keyboard stands on now: the one stood on at the click, or
  // the one the operator chose since among the rows shown; and the row
  // after it, which stands current in its place if its record has gone.
  const std::optional<Lugar> atual = lugarde(currentIndex());
  std::optional<Lugar> vizinha;
  if (atual) {
    const int l = linhaatual();
    vizinha = lugarde(modelo_->index(l + 1 < linhas() ? l + 1 : l - 1, 0));
    if (vizinha) vizinha->escolhida = false;
  }
  const int valor = verticalScrollBar()->value();
  // Every read here runs from an event: a failure is told, never let out.
  bool chegou = false;
  const bool lida = protegido([this, &chegou] {
    if (modelo_->falhou()) modelo_->largaordem();
    chegou = modelo_->recebe();
  });
  if (modelo_->ordenando() || !modelo_->completa()) {
    // The notice of a read stopped since, or the order given up and the
    // rows' own list read again: the moves wait for the next.
    fimpendente_ = fim;
    fundopendente_ = fundo;
    return;
  }
  // A failure was told once: nothing is read again for it.
  if (!lida) return;
  if (chegou && atual) {
    bool posta = false;
    if (!protegido([&] { posta = recoloca(*atual) || (vizinha && recoloca(*vizinha)); })) return;
    if (posta && mostrar_) {
      scrollTo(currentIndex());
    } else {
      // The operator scrolled the list after the click: it stays where the
      // operator left it.
      executeDelayedItemsLayout();
      verticalScrollBar()->setValue(valor);
    }
  }
  fazpendentes(fim, fundo);
}

void ListaLocaliza::recebe() {
  if (modelo_->ordenando()) {
    recebeordenada();
    return;
  }
  const bool fim = std::exchange(fimpendente_, false);
  const bool fundo = std::exchange(fundopendente_, false);
  // Every read here runs from an event: a failure is told, never let out.
  protegido([this] {
    if (modelo_->falhou()) {
      // The thread could not read it: read here.
      mantemlugar([this] { return modelo_->completaagora(); });
    } else {
      mantemlugar([this] {
        bool refeita = false;
        modelo_->recebe(&refeita);
        return refeita;
      });
    }
  });
  if (!modelo_->completa()) {
    // The notice of a read stopped since: the moves wait for the next.
    fimpendente_ = fim;
    fundopendente_ = fundo;
    return;
  }
  fazpendentes(fim, fundo);
}

void ListaLocaliza::fazpendentes(bool fim, bool fundo) {
  if (fim) {
    const QModelIndex i = QTreeView::moveCursor(MoveEnd, Qt::NoModifier);
    if (i.isValid()) {
      selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      scrollTo(i);
      nofim_ = true;
      levisiveis();
      guardafim();
    }
  } else if (fundo) {
    scrollToBottom();
  }
  levisiveis();
}

void ListaLocaliza::mantemlugar(const std::function<bool()>& muda) {
  // The rows the operator stands on and looks at stay where they are when
  // the list is made again.
  const std::optional<Lugar> atual = lugarde(currentIndex());
  const std::optional<Lugar> topo = lugarde(indexAt(QPoint(0, 0)));
  if (muda()) {
    if (atual) recoloca(*atual);
    if (topo) {
      const int l = modelo_->posto(topo->id, topo->visto).linha;
      if (l >= 0) scrollTo(modelo_->index(l, 0), PositionAtTop);
    }
  }
  levisiveis();
}
