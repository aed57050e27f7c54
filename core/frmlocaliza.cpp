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
#include <QTreeWidget>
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

// A row of the list whose texts stay in the search's result: an item that
// held its own texts cost several allocations per row, which a whole table
// felt. Texts set on it later are its own, as any item's.
class ItemLocaliza : public QTreeWidgetItem {
 public:
  static constexpr int Tipo = QTreeWidgetItem::UserType + 1;

  ItemLocaliza(std::shared_ptr<const consultaslocaliza::Resultado> resultado, int linha)
      : QTreeWidgetItem(Tipo), resultado_(std::move(resultado)), linha_(linha) {}

  // The text of a column straight from the result; false once the item has
  // texts of its own.
  bool texto(int coluna, QStringView& saida) const {
    if (!resultado_) return false;
    saida = coluna >= 0 && coluna < resultado_->colunas() ? resultado_->valor(linha_, coluna) : QStringView();
    return true;
  }

  // The place in the order being set by the list's sort (-1 outside it).
  int posto = -1;

  QVariant data(int coluna, int papel) const override {
    if (resultado_ && (papel == Qt::DisplayRole || papel == Qt::EditRole) && coluna >= 0 &&
        coluna < resultado_->colunas()) {
      const QStringView v = resultado_->valor(linha_, coluna);
      // An empty third value is no text at all, as on an item made of two.
      if (coluna < 2 || !v.isEmpty()) return v.toString();
    }
    return QTreeWidgetItem::data(coluna, papel);
  }

  void setData(int coluna, int papel, const QVariant& valor) override {
    if (resultado_ && (papel == Qt::DisplayRole || papel == Qt::EditRole)) {
      const auto r = std::exchange(resultado_, nullptr);
      for (int c = 0; c < r->colunas(); ++c) {
        const QStringView v = r->valor(linha_, c);
        if (c < 2 || !v.isEmpty()) QTreeWidgetItem::setData(c, Qt::DisplayRole, v.toString());
      }
    }
    QTreeWidgetItem::setData(coluna, papel, valor);
  }

  bool operator<(const QTreeWidgetItem& outro) const override {
    if (posto >= 0 && outro.type() == Tipo && static_cast<const ItemLocaliza&>(outro).posto >= 0)
      return posto < static_cast<const ItemLocaliza&>(outro).posto;
    return QTreeWidgetItem::operator<(outro);
  }

 private:
  std::shared_ptr<const consultaslocaliza::Resultado> resultado_;
  int linha_;
};
// One block of the allocator's quickest sizes per row, besides the item's
// own private part.
static_assert(sizeof(ItemLocaliza) <= sizeof(QTreeWidgetItem) + 24);
}  // namespace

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

  lista = new QTreeWidget(this);
  lista->setObjectName(QStringLiteral("lista"));
  lista->setRootIsDecorated(false);
  lista->setUniformRowHeights(true);
  lista->setAllColumnsShowFocus(true);
  lista->setSelectionMode(QAbstractItemView::SingleSelection);
  lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lista->setColumnCount(2);
  lista->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Código")});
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
  connect(lista, &QTreeWidget::itemDoubleClicked, this, [this] { selecionado(); });
  // The row the keyboard stands on is the chosen one: the list entered by
  // Tab marks its first row current without choosing it.
  connect(lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual) {
    if (atual && lista->selectedItems().isEmpty()) atual->setSelected(true);
  });
  connect(cmdsair, &QPushButton::clicked, this, [] { janelas::fecha(QStringLiteral("frmlocaliza")); });
  connect(cmdnovocadastro, &QPushButton::clicked, this, [this] { novocadastro(); });
  connect(lista->header(), &QHeaderView::sectionClicked, this, [this](int c) { ordena(c); });
}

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
  if (o == txtnome && e->type() == QEvent::KeyPress && lista->topLevelItemCount() > 0) {
    // The arrows move through the rows from the search box: the list takes
    // them, and the focus, so that Enter then picks the row.
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: {
        const bool tinha = lista->currentItem() != nullptr;
        lista->setFocus(Qt::TabFocusReason);
        if (!tinha) {
          // The first arrow lands on the first row.
          lista->setCurrentItem(lista->topLevelItem(0));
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
  lista->clear();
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
  if (lista->columnCount() >= 3) lista->setColumnCount(2);
}

void Frmlocaliza::adicionaterceira(const QString& titulo) {
  lista->setColumnCount(3);
  lista->headerItem()->setText(2, titulo);
}

void Frmlocaliza::preenche(consultaslocaliza::Resultado resultado) {
  // All rows go in at once, already in the order of the sort column: one by
  // one, or sorted by the widget afterwards, a whole table took seconds. The
  // order is the widget's own (the locale's collation, ties kept in place),
  // from collation keys made once per row (core/ordemcolacao.h).
  const auto r = std::make_shared<const consultaslocaliza::Resultado>(std::move(resultado));
  const qsizetype n = r->linhas();
  std::vector<qsizetype> ordem;
  if (coluna_ >= 0 && coluna_ < r->colunas()) {
    std::vector<QStringView> textos(static_cast<size_t>(n));
    for (qsizetype i = 0; i < n; ++i) textos[size_t(i)] = r->valor(i, coluna_);
    ordem = ordemcolacao::ordena(textos);
  }
  QList<QTreeWidgetItem*> itens;
  itens.reserve(n);
  for (qsizetype i = 0; i < n; ++i) itens << new ItemLocaliza(r, int(ordem.empty() ? i : ordem[size_t(i)]));
  lista->addTopLevelItems(itens);
}

void Frmlocaliza::ordena(int coluna) {
  // Always ascending: a second click on the same header keeps the order.
  coluna_ = coluna;
  // The widget's sort keeps the current and selected rows, but compares
  // the texts two at a time through the collation, which over a whole
  // table took seconds: each row gets its place from the collation keys
  // first, and the sort compares places.
  const int n = lista->topLevelItemCount();
  std::vector<ItemLocaliza*> itens;
  itens.reserve(size_t(n));
  std::vector<QString> proprios;
  proprios.reserve(size_t(n));
  std::vector<QStringView> textos;
  textos.reserve(size_t(n));
  for (int i = 0; i < n; ++i) {
    QTreeWidgetItem* it = lista->topLevelItem(i);
    if (it->type() != ItemLocaliza::Tipo) {
      itens.clear();
      break;
    }
    auto* item = static_cast<ItemLocaliza*>(it);
    QStringView t;
    if (!item->texto(coluna, t)) {
      proprios.push_back(item->text(coluna));
      t = proprios.back();
    }
    itens.push_back(item);
    textos.push_back(t);
  }
  if (itens.size() == size_t(n)) {
    const std::vector<qsizetype> posicoes = ordemcolacao::ordena(textos);
    for (size_t i = 0; i < posicoes.size(); ++i) itens[size_t(posicoes[i])]->posto = int(i);
  }
  lista->sortItems(coluna, Qt::AscendingOrder);
  for (ItemLocaliza* item : itens) item->posto = -1;
}

void Frmlocaliza::carregalistaporpartedonome(const QString& texto, int tipo) {
  removeterceira();
  if (tipo == 5 || tipo == 52) lista->clear();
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
  QTreeWidgetItem* item = lista->currentItem();
  if (lista->topLevelItemCount() == 0 || !item || !item->isSelected()) return;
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
