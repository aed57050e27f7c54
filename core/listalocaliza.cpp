#include "core/listalocaliza.h"

#include <sqlite3.h>

#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "core/banco.h"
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
    if (!parar) {
      const QByteArray nome = QFile::encodeName(arquivo);
      aberta = sqlite3_open_v2(nome.constData(), &c, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
               banco::registrafuncoes(c);
    }
    if (aberta) {
      // As the program's connections: wait for a writer instead of failing.
      sqlite3_busy_timeout(c, 5000);
      const std::lock_guard<std::mutex> l(mutex);
      aberta = !parar;
      if (aberta) h = c;
    }
    std::optional<Identidades> lidas;
    bool erro = !aberta && !parar;
    if (aberta) {
      try {
        lidas = busca.todas(c, &parar);
      } catch (...) {
        erro = !parar;
      }
    }
    {
      const std::lock_guard<std::mutex> l(mutex);
      h = nullptr;
      if (!parar) ids = std::move(lidas);
      falhou = erro;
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
    : QAbstractTableModel(pai), cabecalhos_{QStringLiteral("Nome"), QStringLiteral("Código"), QString()} {}

ModeloLocaliza::~ModeloLocaliza() {
  // The thread may still tell this model it ended: it is waited for here,
  // while the model can still take the notice.
  fundo_.encerra();
}

int ModeloLocaliza::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

int ModeloLocaliza::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant ModeloLocaliza::data(const QModelIndex& i, int papel) const {
  if (papel != Qt::DisplayRole || !i.isValid() || size_t(i.row()) >= linhas_.size()) return QVariant();
  const quint32 k = indice(i.row());
  const auto t = textos_.constFind(k);
  if (t == textos_.cend()) {
    // Read outside the painting, which cannot tell a failure; the rows then
    // painted again.
    if (!atirar_.contains(k) && !pedida_) {
      pedida_ = true;
      QMetaObject::invokeMethod(
          const_cast<ModeloLocaliza*>(this),
          [this] {
            pedida_ = false;
            emit const_cast<ModeloLocaliza*>(this)->faltamtextos();
          },
          Qt::QueuedConnection);
    }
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
  avulsas_ = false;
  completa_ = true;
  ids_ = Identidades();
  linhas_.clear();
  textos_.clear();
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
  if (!fim) fundo_.comeca(busca, [this] { emit chavesprontas(); });
  beginResetModel();
  busca_ = std::move(busca);
  completa_ = fim;
  for (size_t i = 0; i < r.ids.size(); ++i) {
    ids_.acrescenta(r.ids[i]);
    linhas_.push_back(quint32(i));
    textos_.insert(quint32(i), textosdalinha(r.textos, qsizetype(i)));
  }
  endResetModel();
}

void ModeloLocaliza::preenchetoda(consultaslocaliza::Busca busca) {
  limpa();
  std::optional<Identidades> todas = busca.todas();
  beginResetModel();
  busca_ = std::move(busca);
  completa_ = true;
  if (todas) {
    ids_ = std::move(*todas);
    linhas_.resize(size_t(ids_.tamanho()));
    for (size_t i = 0; i < linhas_.size(); ++i) linhas_[i] = quint32(i);
  }
  endResetModel();
}

int ModeloLocaliza::acrescenta(const QStringList& linha) {
  if (!avulsas_) {
    limpa();
    avulsas_ = true;
  }
  // Never looked up in a table: known by its place among the given rows.
  const quint32 k = quint32(ids_.tamanho());
  ids_.acrescenta(Identidade{linha.value(1), false, k});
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

bool ModeloLocaliza::aplica(Identidades ids) {
  if (completa_) return false;
  // Rows found gone since the thread read them stay out.
  QSet<QStringView> codigosforam;
  for (const Identidade& i : foram_) codigosforam.insert(i.codigo);
  std::vector<quint32> novas;
  novas.reserve(size_t(ids.tamanho()));
  for (qsizetype j = 0; j < ids.tamanho(); ++j)
    if (!codigosforam.contains(ids.codigo(j)) || !foram_.contains(ids.em(j))) novas.push_back(quint32(j));
  const size_t n = linhas_.size();
  bool prefixo = novas.size() >= n;
  for (size_t i = 0; prefixo && i < n; ++i) prefixo = ids_.igual(qsizetype(linhas_[i]), ids, qsizetype(novas[i]));
  atirar_.clear();
  completa_ = true;
  if (prefixo) {
    // The rows shown begin the whole list: the rest follows them, and the
    // texts read stay with their rows.
    QHash<quint32, QStringList> textos;
    for (size_t i = 0; i < n; ++i) {
      const auto t = textos_.constFind(linhas_[i]);
      if (t != textos_.cend()) textos.insert(novas[i], *t);
    }
    ids_ = std::move(ids);
    textos_ = std::move(textos);
    linhas_.assign(novas.begin(), novas.begin() + qsizetype(n));
    if (novas.size() > n) {
      beginInsertRows(QModelIndex(), int(n), int(novas.size()) - 1);
      linhas_ = std::move(novas);
      endInsertRows();
    }
    return false;
  }
  // Another counter changed the rows in between: the list is the whole one
  // as read now, which the view places again by identity.
  beginResetModel();
  ids_ = std::move(ids);
  textos_.clear();
  linhas_ = std::move(novas);
  endResetModel();
  return true;
}

bool ModeloLocaliza::recebe(bool* refeita) {
  if (completa_) return false;
  std::optional<Identidades> ids = fundo_.toma();
  if (!ids) return false;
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

Identidade ModeloLocaliza::identidade(int linha) const {
  return linha >= 0 && size_t(linha) < linhas_.size() ? ids_.em(qsizetype(indice(linha))) : Identidade{{}, true, ~0u};
}

int ModeloLocaliza::linhade(const Identidade& id) const {
  for (size_t i = 0; i < linhas_.size(); ++i)
    if (ids_.igual(qsizetype(linhas_[i]), id)) return int(i);
  return -1;
}

void ModeloLocaliza::garante(int de, int ate, bool denovo) {
  if (avulsas_) return;
  de = std::max(de, 0);
  ate = std::min(ate, int(linhas_.size()) - 1);
  std::vector<Identidade> pedidas;
  std::vector<int> onde;
  for (int i = de; i <= ate; ++i) {
    const quint32 k = indice(i);
    if ((denovo || !textos_.contains(k)) && !atirar_.contains(k)) {
      pedidas.push_back(ids_.em(qsizetype(k)));
      onde.push_back(i);
    }
  }
  if (pedidas.empty()) return;
  const consultaslocaliza::Linhas r = busca_.estas(pedidas);
  QHash<Identidade, qsizetype> lidas;
  for (size_t j = 0; j < r.ids.size(); ++j) lidas.insert(r.ids[j], qsizetype(j));
  // Kept texts are the rows on screen and near it, not a copy of the table.
  if (textos_.size() > 20000) textos_.clear();
  bool perdeu = false;
  for (size_t p = 0; p < pedidas.size(); ++p) {
    const quint32 k = indice(onde[p]);
    const auto l = lidas.constFind(pedidas[p]);
    if (l != lidas.cend()) {
      textos_.insert(k, textosdalinha(r.textos, *l));
      continue;
    }
    textos_.remove(k);
    atirar_.insert(k, onde[p]);
    foram_.insert(pedidas[p]);
    perdeu = true;
  }
  emit dataChanged(index(de, 0), index(ate, colunas_ - 1), {Qt::DisplayRole});
  if (perdeu && !remocaopedida_) {
    remocaopedida_ = true;
    QMetaObject::invokeMethod(
        this, [this] { tiraperdidas(); }, Qt::QueuedConnection);
  }
}

void ModeloLocaliza::tiraperdidas() {
  remocaopedida_ = false;
  if (atirar_.isEmpty()) return;
  // Each row where it stands now: at the row it stood on when found gone, or
  // above it when rows above left since.
  std::vector<int> lugares;
  for (auto a = atirar_.cbegin(); a != atirar_.cend(); ++a) {
    for (int i = std::min(a.value(), int(linhas_.size()) - 1); i >= 0; --i)
      if (linhas_[size_t(i)] == a.key()) {
        lugares.push_back(i);
        break;
      }
  }
  atirar_.clear();
  std::sort(lugares.begin(), lugares.end(), std::greater<int>());
  // From the bottom up, each run of neighbours at once.
  for (size_t i = 0; i < lugares.size();) {
    size_t j = i;
    while (j + 1 < lugares.size() && lugares[j + 1] == lugares[j] - 1) ++j;
    const int primeira = lugares[j], ultima = lugares[i];
    tirando_ = true;
    beginRemoveRows(QModelIndex(), primeira, ultima);
    for (int l = primeira; l <= ultima; ++l) textos_.remove(linhas_[size_t(l)]);
    linhas_.erase(linhas_.begin() + primeira, linhas_.begin() + ultima + 1);
    endRemoveRows();
    tirando_ = false;
    i = j + 1;
  }
}

bool ModeloLocaliza::lida(int linha) const {
  return linha >= 0 && size_t(linha) < linhas_.size() && textos_.contains(indice(linha));
}

bool ModeloLocaliza::perdida(int linha) const {
  return linha >= 0 && size_t(linha) < linhas_.size() && atirar_.contains(indice(linha));
}

QString ModeloLocaliza::texto(int linha, int coluna) const {
  if (linha < 0 || size_t(linha) >= linhas_.size()) return QString();
  return textos_.value(indice(linha)).value(coluna);
}

// ---- the list ----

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
      modelo_, &ModeloLocaliza::chavesprontas, this, [this] { recebe(); }, Qt::QueuedConnection);
  connect(modelo_, &QAbstractItemModel::modelReset, this, [this] { vistas_ = {-1, -1}; });
  connect(modelo_, &QAbstractItemModel::rowsRemoved, this, [this] { vistas_ = {-1, -1}; });
  // The row the keyboard stands on is the chosen one: the list entered by
  // Tab marks its first row current without choosing it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
    // The chosen row left the list: the keyboard stands on a neighbour, but
    // nothing is chosen until the operator moves, so an Enter meant for the
    // message that said so never hands back another record.
    if (modelo_->tirando()) return;
    // The operator chose another row: a move asked before is forgotten.
    pendente_.reset();
    if (atual.isValid() && !selectionModel()->hasSelection())
      selectionModel()->select(atual, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  });
  QScrollBar* rolagem = verticalScrollBar();
  connect(rolagem, &QScrollBar::valueChanged, this, [this, rolagem](int v) {
    // The bar taken to its end before the list knows its length: the end
    // is shown once it does.
    if (!modelo_->completa()) fundopendente_ = v == rolagem->maximum() && v > 0;
    levisiveis();
  });
  connect(rolagem, &QScrollBar::rangeChanged, this, [this] { levisiveis(); });
}

QString ListaLocaliza::cabecalho(int coluna) const { return modelo_->headerData(coluna, Qt::Horizontal).toString(); }

QString ListaLocaliza::texto(int linha, int coluna) const {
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

// A single-choice view hands the choice of a row that leaves to its
// neighbour; here the keyboard moves there, but the operator has not chosen
// that record, so nothing stays chosen until he does.
void ListaLocaliza::rowsAboutToBeRemoved(const QModelIndex& pai, int de, int ate) {
  const QModelIndex atual = currentIndex();
  if (!pai.isValid() && atual.isValid() && atual.row() >= de && atual.row() <= ate) {
    selectionModel()->clearSelection();
    const int vizinha = ate + 1 < modelo_->rowCount() ? ate + 1 : de - 1;
    if (vizinha >= 0) selectionModel()->setCurrentIndex(modelo_->index(vizinha, 0), QItemSelectionModel::NoUpdate);
  }
  QTreeView::rowsAboutToBeRemoved(pai, de, ate);
}

std::optional<QString> ListaLocaliza::codigoatual(bool* foi) {
  if (foi) *foi = false;
  const int l = linhaatual();
  if (l < 0) return std::nullopt;
  if (modelo_->avulsas()) return modelo_->texto(l, 1);
  // The record the row shows, read again now: it may have gone, or changed
  // past the search, at another counter since the row was shown.
  modelo_->garante(l, l, true);
  if (modelo_->perdida(l)) {
    modelo_->tiraperdidas();
    if (foi) *foi = true;
    return std::nullopt;
  }
  if (!modelo_->lida(l)) return std::nullopt;
  return modelo_->texto(l, 1);
}

void ListaLocaliza::limpa() {
  pendente_.reset();
  fundopendente_ = false;
  modelo_->limpa();
}

void ListaLocaliza::preenche(consultaslocaliza::Busca busca, int primeiras) {
  pendente_.reset();
  fundopendente_ = false;
  modelo_->preenche(std::move(busca), primeiras);
  // The rows just read need no second read when the view shows them.
  vistas_ = {0, linhas() - 1};
  levisiveis();
}

void ListaLocaliza::ordena(int coluna, const consultaslocaliza::Compara& compara,
                           const consultaslocaliza::OrdenaTextos& ordenatextos, int primeiras) {
  const QItemSelectionModel::SelectionFlags marca =
      escolhida() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows : QItemSelectionModel::Clear;
  const int atual = linhaatual();
  if (modelo_->avulsas()) {
    // Rows the search did not read: sorted as they are.
    const Identidade id = modelo_->identidade(atual);
    modelo_->ordenaavulsas(coluna);
    if (atual >= 0) selectionModel()->setCurrentIndex(modelo_->index(modelo_->linhade(id), 0), marca);
    return;
  }
  if (!modelo_->busca().valida()) return;
  consultaslocaliza::Busca busca = modelo_->busca();
  busca.ordena(coluna, compara, ordenatextos);
  if (atual < 0) {
    preenche(std::move(busca), primeiras);
    return;
  }
  // The keyboard stays on its row, wherever the new order puts it: the
  // whole list in that order is needed to know where.
  const Identidade id = modelo_->identidade(atual);
  pendente_.reset();
  fundopendente_ = false;
  modelo_->preenchetoda(std::move(busca));
  const int lugar = modelo_->linhade(id);
  if (lugar >= 0) {
    const QModelIndex i = modelo_->index(lugar, 0);
    selectionModel()->setCurrentIndex(i, marca);
    scrollTo(i);
  }
  levisiveis();
}

QModelIndex ListaLocaliza::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) {
  if (!modelo_->completa()) {
    // A move past the rows known is made once the whole list has come: the
    // window goes on answering meanwhile.
    const int pagina = std::max(viewport()->height() / std::max(sizeHintForRow(0), 1), 1);
    const int atual = linhaatual();
    const bool alem = acao == MoveEnd || (acao == MovePageDown && atual + pagina >= linhas() - 1) ||
                      ((acao == MoveDown || acao == MoveNext) && atual >= linhas() - 1);
    if (alem) {
      pendente_ = acao;
      return currentIndex();
    }
  }
  pendente_.reset();
  return QTreeView::moveCursor(acao, modificadores);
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
  const bool lidas = protegido([&, a = a, b = b] {
    if (a < 0) {
      modelo_->garante(p, u, true);
      return;
    }
    if (p < a) modelo_->garante(p, std::min(u, a - 1), true);
    if (u > b) modelo_->garante(std::max(p, b + 1), u, true);
    modelo_->garante(p, u);
  });
  if (!lidas) vistas_ = {-1, -1};
}

void ListaLocaliza::recebe() {
  const std::optional<CursorAction> pendente = std::exchange(pendente_, std::nullopt);
  const bool fundo = std::exchange(fundopendente_, false);
  if (modelo_->falhou()) {
    // The thread could not read it: read here, where a failure is told.
    protegido([this] { mantemlugar([this] { return modelo_->completaagora(); }); });
  } else {
    mantemlugar([this] {
      bool refeita = false;
      modelo_->recebe(&refeita);
      return refeita;
    });
  }
  if (!modelo_->completa()) {
    // The notice of a read stopped since: the moves wait for the next.
    pendente_ = pendente;
    fundopendente_ = fundo;
    return;
  }
  if (pendente) {
    const QModelIndex i = QTreeView::moveCursor(*pendente, Qt::NoModifier);
    if (i.isValid()) {
      selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
      scrollTo(i);
    }
  } else if (fundo) {
    scrollToBottom();
  }
  levisiveis();
}

void ListaLocaliza::mantemlugar(const std::function<bool()>& muda) {
  // The rows the operator stands on and looks at stay where they are when
  // the list is made again.
  const QModelIndex atual = currentIndex();
  const Identidade idatual = modelo_->identidade(atual.isValid() ? atual.row() : -1);
  const bool escolhidaantes = escolhida();
  const QModelIndex topo = indexAt(QPoint(0, 0));
  const Identidade idtopo = modelo_->identidade(topo.isValid() ? topo.row() : -1);
  if (muda()) {
    if (atual.isValid()) {
      const int l = modelo_->linhade(idatual);
      if (l >= 0)
        selectionModel()->setCurrentIndex(
            modelo_->index(l, 0), escolhidaantes ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                 : QItemSelectionModel::NoUpdate);
    }
    if (topo.isValid()) {
      const int l = modelo_->linhade(idtopo);
      if (l >= 0) scrollTo(modelo_->index(l, 0), PositionAtTop);
    }
  }
  levisiveis();
}
