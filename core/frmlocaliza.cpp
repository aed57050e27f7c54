#include "core/protegido.h"
#include "core/frmlocaliza.h"

#include "core/consultas.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/memoria.h"
#include "core/ordemcolacao.h"
#include "core/plataforma.h"

namespace {
QLabel* rotulo(const QString& texto, const char* nome, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QLatin1String(nome));
  return l;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  return b;
}

}  // namespace

// ---- the rows of a search ----

ModeloLocaliza::ModeloLocaliza(QObject* pai)
    : QAbstractTableModel(pai), cabecalhos_{QStringLiteral("Nome"), QStringLiteral("Código"), QString()} {}

ModeloLocaliza::~ModeloLocaliza() {
  // The thread may still tell this model it ended: it is waited for here,
  // while the model can still take the notice.
  fundo_.encerra();
}

int ModeloLocaliza::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(chaves_.size()); }

int ModeloLocaliza::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : colunas_; }

QVariant ModeloLocaliza::data(const QModelIndex& i, int papel) const {
  if (papel != Qt::DisplayRole || !i.isValid() || size_t(i.row()) >= chaves_.size()) return QVariant();
  const qint64 k = chaves_[size_t(i.row())];
  const auto onde = onde_.constFind(k);
  if (onde == onde_.cend()) {
    // Read outside the painting, which cannot tell a failure; the rows then
    // painted again.
    if (!perdidas_.contains(k) && !pedida_) {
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
  const consultaslocaliza::Resultado& r = blocos_[size_t(onde->first)];
  if (i.column() >= r.colunas()) return QString();
  return r.valor(onde->second, i.column()).toString();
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
  chaves_.clear();
  blocos_.clear();
  onde_.clear();
  perdidas_.clear();
  marcas_.clear();
  endResetModel();
}

void ModeloLocaliza::guarda(consultaslocaliza::Resultado r) {
  const int bloco = int(blocos_.size());
  for (qsizetype i = 0; i < r.linhas(); ++i) onde_.insert(r.chave(i), {bloco, int(i)});
  blocos_.push_back(std::move(r));
}

void ModeloLocaliza::preenche(consultaslocaliza::Busca busca, int primeiras) {
  limpa();
  consultaslocaliza::Resultado r = busca.proximas(primeiras);
  const bool fim = busca.fim();
  if (!fim) {
    // The thread reads the whole list from the first row on, a search of
    // its own.
    consultaslocaliza::Busca toda = busca;
    toda.recomeca();
    fundo_.comeca(toda, [this] { emit chavesprontas(); });
  }
  beginResetModel();
  busca_ = std::move(busca);
  busca_.recomeca();
  completa_ = fim;
  chaves_.reserve(size_t(r.linhas()));
  for (qsizetype i = 0; i < r.linhas(); ++i) chaves_.push_back(r.chave(i));
  guarda(std::move(r));
  endResetModel();
}

void ModeloLocaliza::preenchetoda(consultaslocaliza::Busca busca) {
  limpa();
  std::vector<quint32> marcas;
  std::optional<std::vector<qint64>> todas = busca.todaschaves(nullptr, nullptr, &marcas);
  if (todas) guardamarcas(*todas, marcas);
  beginResetModel();
  busca_ = std::move(busca);
  busca_.recomeca();
  completa_ = true;
  if (todas) chaves_ = std::move(*todas);
  endResetModel();
}

int ModeloLocaliza::acrescenta(const QStringList& linha) {
  if (!avulsas_) {
    limpa();
    avulsas_ = true;
  }
  consultaslocaliza::Resultado r(3);
  for (int c = 0; c < 3; ++c) {
    r.acrescenta(QStringView(linha.value(c)));
    r.fechavalor();
  }
  // Keys below every rowid: never looked up in a table.
  const qint64 k = -qint64(chaves_.size()) - 1;
  r.acrescentachave(k);
  const int lugar = int(chaves_.size());
  beginInsertRows(QModelIndex(), lugar, lugar);
  chaves_.push_back(k);
  guarda(std::move(r));
  endInsertRows();
  return lugar;
}

void ModeloLocaliza::ordenaavulsas(int coluna) {
  if (!avulsas_ || chaves_.empty()) return;
  std::vector<QStringView> textos;
  textos.reserve(chaves_.size());
  for (const qint64 k : chaves_) {
    const std::pair<int, int> onde = onde_.value(k);
    textos.push_back(blocos_[size_t(onde.first)].valor(onde.second, std::clamp(coluna, 0, 2)));
  }
  const std::vector<qsizetype> ordem = ordemcolacao::ordena(textos);
  std::vector<qint64> novas(chaves_.size());
  for (size_t i = 0; i < ordem.size(); ++i) novas[i] = chaves_[size_t(ordem[i])];
  beginResetModel();
  chaves_ = std::move(novas);
  endResetModel();
}

void ModeloLocaliza::guardamarcas(const std::vector<qint64>& chaves, const std::vector<quint32>& marcas) {
  marcas_.clear();
  if (marcas.size() != chaves.size()) return;
  marcas_.reserve(qsizetype(chaves.size()));
  for (size_t i = 0; i < chaves.size(); ++i) marcas_.insert(chaves[i], marcas[i]);
}

bool ModeloLocaliza::aplica(std::vector<qint64> chaves, const std::vector<quint32>& marcas) {
  if (completa_) return false;
  guardamarcas(chaves, marcas);
  const size_t n = chaves_.size();
  if (chaves.size() >= n && std::equal(chaves_.begin(), chaves_.end(), chaves.begin())) {
    // The rows shown begin the whole list: the rest follows them.
    completa_ = true;
    if (chaves.size() == n) return false;
    beginInsertRows(QModelIndex(), int(n), int(chaves.size()) - 1);
    chaves_ = std::move(chaves);
    endInsertRows();
    return false;
  }
  // Another counter changed the rows in between: the list is the whole one
  // as read now, which the view places again by rowid.
  beginResetModel();
  completa_ = true;
  chaves_ = std::move(chaves);
  endResetModel();
  return true;
}

bool ModeloLocaliza::recebe(bool* refeita) {
  if (completa_) return false;
  std::vector<quint32> marcas;
  std::optional<std::vector<qint64>> chaves = fundo_.toma(&marcas);
  if (!chaves) return false;
  const bool r = aplica(std::move(*chaves), marcas);
  if (refeita) *refeita = r;
  return true;
}

bool ModeloLocaliza::completaagora() {
  if (completa_) return false;
  bool refeita = false;
  if (recebe(&refeita)) return refeita;
  fundo_.para();
  std::vector<quint32> marcas;
  std::optional<std::vector<qint64>> todas = busca_.todaschaves(nullptr, nullptr, &marcas);
  return todas && aplica(std::move(*todas), marcas);
}

qint64 ModeloLocaliza::chave(int linha) const {
  return linha >= 0 && size_t(linha) < chaves_.size() ? chaves_[size_t(linha)] : 0;
}

int ModeloLocaliza::linhadachave(qint64 chave) const {
  const auto i = std::find(chaves_.begin(), chaves_.end(), chave);
  return i == chaves_.end() ? -1 : int(i - chaves_.begin());
}

void ModeloLocaliza::garante(int de, int ate) {
  de = std::max(de, 0);
  ate = std::min(ate, int(chaves_.size()) - 1);
  std::vector<qint64> faltam;
  for (int i = de; i <= ate; ++i) {
    const qint64 k = chaves_[size_t(i)];
    if (!onde_.contains(k) && !perdidas_.contains(k)) faltam.push_back(k);
  }
  if (faltam.empty()) return;
  consultaslocaliza::Resultado r = busca_.daschaves(faltam);
  QSet<qint64> foram;
  // A rowid the table gave to a new row after its own was deleted reads
  // another text than the one the list was sorted by: that row is gone too.
  const int ordenada = busca_.ordenadapor();
  QSet<qint64> vieram;
  for (qsizetype i = 0; i < r.linhas(); ++i) {
    const qint64 k = r.chave(i);
    const auto m = marcas_.constFind(k);
    if (ordenada >= 0 && m != marcas_.cend() && *m != consultaslocaliza::Busca::marca(r.valor(i, ordenada)))
      continue;
    vieram.insert(k);
  }
  for (const qint64 k : faltam)
    if (!vieram.contains(k)) foram.insert(k);
  guarda(std::move(r));
  emit dataChanged(index(de, 0), index(ate, colunas_ - 1), {Qt::DisplayRole});
  // A row another counter deleted since the list was read leaves it when
  // it was to be shown: no empty row that hands nothing back.
  for (int i = ate; i >= de && !foram.isEmpty(); --i) {
    const qint64 k = chaves_[size_t(i)];
    if (!foram.remove(k)) continue;
    perdidas_.insert(k);
    beginRemoveRows(QModelIndex(), i, i);
    chaves_.erase(chaves_.begin() + i);
    endRemoveRows();
  }
}

bool ModeloLocaliza::lida(int linha) const { return onde_.contains(chave(linha)); }

QString ModeloLocaliza::texto(int linha, int coluna) const {
  const auto onde = onde_.constFind(chave(linha));
  if (onde == onde_.cend()) return QString();
  const consultaslocaliza::Resultado& r = blocos_[size_t(onde->first)];
  return coluna < r.colunas() ? r.valor(onde->second, coluna).toString() : QString();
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
  // The row the keyboard stands on is the chosen one: the list entered by
  // Tab marks its first row current without choosing it.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& atual) {
    if (atual.isValid() && !selectionModel()->hasSelection())
      selectionModel()->select(atual, QItemSelectionModel::Select | QItemSelectionModel::Rows);
  });
  QScrollBar* rolagem = verticalScrollBar();
  connect(rolagem, &QScrollBar::valueChanged, this, [this, rolagem](int v) {
    // The bar dragged to its end before the list knows its length.
    if (!modelo_->completa() && v == rolagem->maximum() && v > 0) completaagora();
    levisiveis();
  });
  connect(rolagem, &QScrollBar::rangeChanged, this, [this] { levisiveis(); });
}

QString ListaLocaliza::cabecalho(int coluna) const { return modelo_->headerData(coluna, Qt::Horizontal).toString(); }

QString ListaLocaliza::texto(int linha, int coluna) const {
  // A row found deleted leaves the list, and the next one takes its place.
  while (linha < linhas() && !modelo_->lida(linha)) {
    const int antes = linhas();
    modelo_->garante(linha, linha);
    if (linhas() == antes) break;
  }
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

std::optional<QString> ListaLocaliza::codigoatual() {
  const int l = linhaatual();
  if (l < 0) return std::nullopt;
  // The row shown is read (kept since); one never read whose record went
  // hands nothing back.
  modelo_->garante(l, l);
  if (linhaatual() != l || !modelo_->lida(l)) return std::nullopt;
  return modelo_->texto(l, 1);
}

void ListaLocaliza::preenche(consultaslocaliza::Busca busca, int primeiras) {
  modelo_->preenche(std::move(busca), primeiras);
  levisiveis();
}

void ListaLocaliza::ordena(int coluna, const consultaslocaliza::Compara& compara,
                           const consultaslocaliza::OrdenaTextos& ordenatextos, int primeiras) {
  if (modelo_->avulsas()) {
    // Rows the search did not read: sorted as they are.
    const int atual = linhaatual();
    const qint64 chave = modelo_->chave(atual);
    const bool escolhidaantes = escolhida();
    modelo_->ordenaavulsas(coluna);
    if (atual >= 0) {
      const QModelIndex i = modelo_->index(modelo_->linhadachave(chave), 0);
      selectionModel()->setCurrentIndex(i, escolhidaantes
                                               ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                               : QItemSelectionModel::Clear);
    }
    return;
  }
  if (!modelo_->busca().valida()) return;
  consultaslocaliza::Busca busca = modelo_->busca();
  busca.ordena(coluna, compara, ordenatextos);
  const int atual = linhaatual();
  if (atual < 0) {
    preenche(std::move(busca), primeiras);
    return;
  }
  // The keyboard stays on its row, wherever the new order puts it: the
  // whole list in that order is needed to know where.
  const qint64 chave = modelo_->chave(atual);
  const bool escolhidaantes = escolhida();
  modelo_->preenchetoda(std::move(busca));
  const int lugar = modelo_->linhadachave(chave);
  if (lugar >= 0) {
    const QModelIndex i = modelo_->index(lugar, 0);
    selectionModel()->setCurrentIndex(i, escolhidaantes
                                             ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                             : QItemSelectionModel::Clear);
    scrollTo(i);
  }
  levisiveis();
}

QModelIndex ListaLocaliza::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) {
  if (!modelo_->completa()) {
    // A move past the rows known waits for the whole list.
    const int pagina = std::max(viewport()->height() / std::max(sizeHintForRow(0), 1), 1);
    const int atual = linhaatual();
    const bool alem = acao == MoveEnd || (acao == MovePageDown && atual + pagina >= linhas() - 1) ||
                      ((acao == MoveDown || acao == MoveNext) && atual >= linhas() - 1);
    if (alem) completaagora();
  }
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
  const int ate = ultima.isValid() ? ultima.row() : linhas() - 1;
  protegido([&] { modelo_->garante(primeira.row(), ate); });
}

void ListaLocaliza::completaagora() {
  protegido([this] { mantemlugar([this] { return modelo_->completaagora(); }); });
}

void ListaLocaliza::recebe() {
  mantemlugar([this] {
    bool refeita = false;
    modelo_->recebe(&refeita);
    return refeita;
  });
}

void ListaLocaliza::mantemlugar(const std::function<bool()>& muda) {
  // The rows the operator stands on and looks at stay where they are when
  // the list is made again.
  const QModelIndex atual = currentIndex();
  const qint64 chaveatual = atual.isValid() ? modelo_->chave(atual.row()) : 0;
  const bool escolhidaantes = escolhida();
  const QModelIndex topo = indexAt(QPoint(0, 0));
  const qint64 chavetopo = topo.isValid() ? modelo_->chave(topo.row()) : 0;
  if (muda()) {
    if (atual.isValid()) {
      const int l = modelo_->linhadachave(chaveatual);
      if (l >= 0)
        selectionModel()->setCurrentIndex(
            modelo_->index(l, 0), escolhidaantes ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                 : QItemSelectionModel::NoUpdate);
    }
    if (topo.isValid()) {
      const int l = modelo_->linhadachave(chavetopo);
      if (l >= 0) scrollTo(modelo_->index(l, 0), PositionAtTop);
    }
  }
  levisiveis();
}

Frmlocaliza::Frmlocaliza() {
  memoria::guardaliberada();
  setObjectName(QStringLiteral("frmlocaliza"));
  setWindowTitle(QStringLiteral("Localizador Parvela"));

  lbltitulo = rotulo(QStringLiteral("Buscar ..."), "lbltitulo", this);
  lbltitulo->setAutoFillBackground(true);
  QPalette p = lbltitulo->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 160));
  p.setColor(QPalette::WindowText, Qt::white);
  lbltitulo->setPalette(p);
  QFont f = lbltitulo->font();
  f.setPointSize(16);
  f.setBold(true);
  lbltitulo->setFont(f);
  lbltitulo->setContentsMargins(8, 6, 8, 6);

  Label1 = rotulo(QStringLiteral("Janela de Destino:"), "Label1", this);
  lbldestino = rotulo(QStringLiteral("Janela de Destino"), "lbldestino", this);
  QFont fd = lbldestino->font();
  fd.setBold(true);
  lbldestino->setFont(fd);

  txtnome = new QLineEdit(this);
  txtnome->setObjectName(QStringLiteral("txtnome"));
  cmdbuscar = botao(QStringLiteral("Buscar"), "cmdbuscar", this);

  auto* opcoes = new QGroupBox(this);
  opcoes->setObjectName(QStringLiteral("Frameopcoes"));
  auto* grupo = new QButtonGroup(this);
  const QString legendas[5] = {QStringLiteral("Parte do &Nome"), QStringLiteral("&Código"),
                               QStringLiteral("Código de &Barras"), QStringLiteral("&Telefone"),
                               QStringLiteral("&Data de Nascimento")};
  auto* linhaopcoes = new QHBoxLayout(opcoes);
  for (int i = 0; i < 5; ++i) {
    optopcao[i] = new QRadioButton(legendas[i], opcoes);
    optopcao[i]->setObjectName(QStringLiteral("optopcao_%1").arg(i));
    grupo->addButton(optopcao[i], i);
    linhaopcoes->addWidget(optopcao[i]);
  }
  linhaopcoes->addStretch();
  optopcao[0]->setChecked(true);

  lista = new ListaLocaliza(this);
  lista->setObjectName(QStringLiteral("lista"));
  lista->setColumnWidth(0, 160);
  lista->setColumnWidth(1, 60);
  lista->header()->setSectionsClickable(true);
  lista->header()->setSortIndicatorShown(false);

  cmdselecionado = botao(QStringLiteral("&Selecionado"), "cmdselecionado", this);
  cmdsair = botao(QStringLiteral("S&air"), "cmdsair", this);
  cmdnovocadastro = botao(QStringLiteral("&Novo Cadastro"), "cmdnovocadastro", this);
  cmdnovocadastro->hide();

  lblnomedoform = rotulo(QStringLiteral("1"), "lblnomedoform", this);
  lbltipo = rotulo(QStringLiteral("1"), "lbltipo", this);
  lblcodigorecibo = rotulo(QStringLiteral("000"), "lblcodigorecibo", this);
  lblnomedoform->hide();
  lbltipo->hide();
  lblcodigorecibo->hide();

  auto* geral = new QVBoxLayout(this);
  geral->addWidget(lbltitulo);
  auto* destino = new QHBoxLayout;
  destino->addWidget(Label1);
  destino->addWidget(lbldestino, 1);
  geral->addLayout(destino);
  auto* busca = new QHBoxLayout;
  busca->addWidget(txtnome, 1);
  busca->addWidget(cmdbuscar);
  geral->addLayout(busca);
  geral->addWidget(opcoes);
  geral->addWidget(lista, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(cmdnovocadastro);
  botoes->addStretch();
  botoes->addWidget(cmdselecionado);
  botoes->addWidget(cmdsair);
  geral->addLayout(botoes);
  resize(560, 420);

  setTabOrder(txtnome, cmdbuscar);
  txtnome->setFocus();
  definepadrao(cmdselecionado);

  txtnome->installEventFilter(this);
  lista->installEventFilter(this);
  lista->viewport()->installEventFilter(this);

  connect(cmdbuscar, &QPushButton::clicked, this, [this] { buscar(); });
  connect(cmdselecionado, &QPushButton::clicked, this, [this] { selecionado(); });
  connect(lista, &QTreeView::doubleClicked, this, [this] { selecionado(); });
  connect(cmdsair, &QPushButton::clicked, this, [] { janelas::fecha(QStringLiteral("frmlocaliza")); });
  connect(cmdnovocadastro, &QPushButton::clicked, this, [this] { novocadastro(); });
  connect(lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { protegido([&] { ordena(c); }); });
}

bool Frmlocaliza::listacompleta() const { return lista->completa(); }

int Frmlocaliza::tipo() const {
  // The number the text begins with, as the old Val read it.
  const QString t = lbltipo->text().trimmed();
  int i = 0;
  bool negativo = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negativo = t[i++] == QLatin1Char('-');
  qint64 v = 0;
  while (i < t.size() && t[i].isDigit() && v < 1000000) v = v * 10 + t[i++].digitValue();
  return int(negativo ? -v : v);
}

void Frmlocaliza::definepadrao(QPushButton* b) {
  if (padrao_) padrao_->setDefault(false);
  padrao_ = b;
  if (padrao_) padrao_->setDefault(true);
}

bool Frmlocaliza::eventFilter(QObject* o, QEvent* e) {
  if (o == txtnome && e->type() == QEvent::KeyPress && lista->linhas() > 0) {
    // The arrows move through the rows from the search box: the list takes
    // them, and the focus, so that Enter then picks the row.
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: {
        const bool tinha = lista->linhaatual() >= 0;
        lista->setFocus(Qt::TabFocusReason);
        if (!tinha) {
          // The first arrow lands on the first row.
          lista->escolhe(0);
          return true;
        }
        QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), ushort(k->count()));
        QCoreApplication::sendEvent(lista, &copia);
        return true;
      }
      default: break;
    }
  }
  if (o == txtnome && e->type() == QEvent::FocusIn) definepadrao(cmdbuscar);
  else if (o == lista && e->type() == QEvent::FocusIn) definepadrao(cmdselecionado);
  else if (o == lista->viewport() && e->type() == QEvent::MouseButtonPress) definepadrao(cmdselecionado);
  return QWidget::eventFilter(o, e);
}

void Frmlocaliza::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // A focused button answers Enter itself; otherwise the default button does.
    auto* focado = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* b = focado && focado->isEnabled() ? focado : padrao_;
    if (b && b->isEnabled() && !b->isHidden()) b->click();
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    if (!cmdnovocadastro->isHidden() && cmdnovocadastro->isEnabled()) cmdnovocadastro->click();
    return;
  }
  QWidget::keyPressEvent(e);
}

void Frmlocaliza::buscar() {
  lista->limpa();
  int opcao = 0;
  for (int i = 0; i < 5; ++i)
    if (optopcao[i]->isChecked()) opcao = i;
  const QString texto = txtnome->text();
  const int k = tipo();
  protegido([&] {
    switch (opcao) {
      case 0: carregalistaporpartedonome(texto, k); break;
      case 1: carregalistaporcodigo(texto, k); break;
      case 2: carregalistaporcodigodebarras(texto, k); break;
      case 3: carregalistaportelefone(texto, k); break;
      case 4: carregalistaporpis(texto, k); break;
    }
  });
}

void Frmlocaliza::removeterceira() {
  if (lista->colunas() >= 3) lista->modelo()->definecolunas(2);
}

void Frmlocaliza::adicionaterceira(const QString& titulo) {
  lista->modelo()->definecolunas(3);
  lista->modelo()->definecabecalho(2, titulo);
}

int Frmlocaliza::lote() const {
  // Two screens of the list: the first read fills it, and each next one
  // comes a screen ahead of the operator, read when the list is scrolled to
  // its end.
  const int medida = lista->linhas() > 0 ? lista->sizeHintForRow(0) : 0;
  const int linha = std::max(medida > 0 ? medida : lista->fontMetrics().height() + 2, 1);
  return std::max(2 * (lista->viewport()->height() / linha + 1), 32);
}

consultaslocaliza::Compara Frmlocaliza::compara() {
  // The order of the list's own sort (ordemcolacao), as the locale is now.
  auto c = std::make_shared<ordemcolacao::Comparador>();
  return [c](QByteArrayView a, QByteArrayView b) { return c->compara(a, b); };
}

void Frmlocaliza::preenche(consultaslocaliza::Busca busca) {
  busca.ordena(coluna_, coluna_ >= 0 ? compara() : consultaslocaliza::Compara(), ordemcolacao::ordena);
  lista->preenche(std::move(busca), lote());
}

void Frmlocaliza::ordena(int coluna) {
  // Always ascending: a second click on the same header keeps the order.
  coluna_ = coluna;
  lista->ordena(coluna, compara(), ordemcolacao::ordena, lote());
}

void Frmlocaliza::carregalistaporpartedonome(const QString& texto, int tipo) {
  removeterceira();
  if (tipo == 5 || tipo == 52) lista->limpa();
  preenche(consultaslocaliza::porpartedonome(texto, tipo));
}

void Frmlocaliza::carregalistaporcodigo(const QString& texto, int tipo) {
  removeterceira();
  preenche(consultaslocaliza::porcodigo(texto, tipo));
}

void Frmlocaliza::carregalistaporcodigodebarras(const QString& texto, int tipo) {
  QString titulo;
  if (tipo == 1) titulo = QStringLiteral("Barras");
  else if (tipo == 2) titulo = QStringLiteral("CPF");
  else if (tipo == 5 || tipo == 52) titulo = QStringLiteral("Vencimento");
  else return;
  removeterceira();
  adicionaterceira(titulo);
  preenche(consultaslocaliza::porcodigodebarras(texto, tipo));
}

void Frmlocaliza::carregalistaportelefone(const QString& texto, int tipo) {
  removeterceira();
  adicionaterceira(QStringLiteral("Telefone"));
  preenche(consultaslocaliza::portelefone(texto, tipo));
}

void Frmlocaliza::carregalistaporpis(const QString& texto, int tipo) {
  if (tipo == 1) {
    removeterceira();
    preenche(consultaslocaliza::porpis(texto, tipo));
    adicionaterceira(QStringLiteral("PIS"));
  } else if (tipo == 2) {
    removeterceira();
    adicionaterceira(QStringLiteral("Nascimento"));
    preenche(consultaslocaliza::porpis(texto, tipo));
  }
}

void Frmlocaliza::selecionado() {
  if (lista->linhas() == 0 || !lista->escolhida()) return;
  protegido([this] { funcoeslocaliza::retornaregistroselecionado(tipo()); });
}

void Frmlocaliza::novocadastro() {
  QString pergunta;
  QString janela;
  const QString t = lbltipo->text();
  if (t == QLatin1String("1")) {
    pergunta = QStringLiteral("Deseja Cadastrar um Novo Veículo ?");
    janela = janelas::nomede<JanelaVeiculos>();
  } else if (t == QLatin1String("2")) {
    pergunta = QStringLiteral("Deseja Cadastrar um Novo Cliente ?");
    janela = janelas::nomede<JanelaClientes>();
  } else {
    return;
  }
  if (plataforma().pergunta(pergunta, Botoes::SimNao, Icone::Pergunta) != Resposta::Sim) return;
  // Registering there is the work of that window's menu.
  if (!consultas::acesso().permite(janela)) return;
  bool aberta = false;
  if (!protegido([&] {
        QWidget* w = janelas::instancia(janela);
        if (!w) return;
        janelas::mostra(w);
        w->setFocus();
        aberta = true;
      }) ||
      !aberta)
    return;
  janelas::fecha(QStringLiteral("frmlocaliza"));
}

Frmlocaliza* frmlocaliza() { return janelas::instancia<Frmlocaliza>(QStringLiteral("frmlocaliza")); }
