// The yard list of the main window: its rebuild from the open entries and
// the lookups by plate that the counter windows make on it.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>

#include "core/escolhaquesai.h"
#include "core/frmaguarde.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"
#include "yard/listapatio.h"

namespace funcoesentrada {

namespace {

QTreeWidget* lista() {
  Frmprincipal* p = frmprincipalaberto();
  return p ? p->listatemporeal : nullptr;
}

enum Coluna { Recibo = 0, Placa = 1, Veiculo = 2, Hora = 3, Data = 4 };

// The first row whose plate matches, or the last one when ultima is set.
QTreeWidgetItem* procura(const QString& placa, bool formatada, bool ultima = false) {
  QTreeWidget* l = lista();
  if (!l) return nullptr;
  QTreeWidgetItem* achado = nullptr;
  for (int i = 0; i < l->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = l->topLevelItem(i);
    const QString valor = formatada ? item->text(Placa) : placacompacta(item);
    if (valor.toUpper() == placa.toUpper()) {
      achado = item;
      if (!ultima) break;
    }
  }
  return achado;
}

// The car behind the one that left would be offered to the next "Efetuar
// Saída": a leaving row takes the choice with it, and the keyboard leaves
// the list.
//
// The list also keeps its rows by code, so that an exit finds the rows of
// its code without reading every row's text: beside years of entries never
// finished the yard holds tens of thousands of rows. Every row comes in
// through rowsInserted and goes through rowsAboutToBeRemoved or a reset,
// whatever road adds, takes or deletes it.
class ListaPatio : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;

  // The rows that show that code, in no particular order.
  QList<QTreeWidgetItem*> docodigo(const QString& codigo) const { return porcodigo_.values(codigo); }

 protected:
  void rowsInserted(const QModelIndex& pai, int inicio, int fim) override {
    if (!pai.isValid())
      for (int i = inicio; i <= fim; ++i) indexa(topLevelItem(i));
    QTreeWidget::rowsInserted(pai, inicio, fim);
  }
  void rowsAboutToBeRemoved(const QModelIndex& pai, int inicio, int fim) override {
    escolha::largasesair(selectionModel(), pai, inicio, fim);
    if (!pai.isValid())
      for (int i = inicio; i <= fim; ++i) desindexa(topLevelItem(i));
    QTreeWidget::rowsAboutToBeRemoved(pai, inicio, fim);
  }
  void reset() override {
    porcodigo_.clear();
    codigode_.clear();
    for (int i = 0; i < topLevelItemCount(); ++i) indexa(topLevelItem(i));
    QTreeWidget::reset();
  }
  // A row whose code is written again is kept under its new code.
  void dataChanged(const QModelIndex& de, const QModelIndex& ate, const QList<int>& papeis) override {
    if (!de.parent().isValid() && de.column() <= Recibo && ate.column() >= Recibo)
      for (int i = de.row(); i <= ate.row(); ++i) {
        QTreeWidgetItem* item = topLevelItem(i);
        if (item && codigode_.value(item) != item->text(Recibo)) {
          desindexa(item);
          indexa(item);
        }
      }
    QTreeWidget::dataChanged(de, ate, papeis);
  }

 private:
  void indexa(QTreeWidgetItem* item) {
    if (!item) return;
    const QString codigo = item->text(Recibo);
    porcodigo_.insert(codigo, item);
    codigode_.insert(item, codigo);
  }
  void desindexa(QTreeWidgetItem* item) {
    const auto c = codigode_.constFind(item);
    if (c == codigode_.cend()) return;
    porcodigo_.remove(*c, item);
    codigode_.erase(c);
  }
  QMultiHash<QString, QTreeWidgetItem*> porcodigo_;
  QHash<QTreeWidgetItem*, QString> codigode_;
};

// The rows of the list that show that code: from the list's own index, or,
// on a list not made by crialista, by reading every row.
QList<QTreeWidgetItem*> linhasdocodigo(QTreeWidget* l, const QString& codigo) {
  if (const auto* p = dynamic_cast<const ListaPatio*>(l)) return p->docodigo(codigo);
  QList<QTreeWidgetItem*> r;
  for (int i = 0; i < l->topLevelItemCount(); ++i)
    if (l->topLevelItem(i)->text(Recibo) == codigo) r.append(l->topLevelItem(i));
  return r;
}

}  // namespace

QTreeWidget* crialista(QWidget* pai) { return new ListaPatio(pai); }

QString placacompacta(const QTreeWidgetItem* item) {
  if (!item) return {};
  const QString p = item->text(Placa);
  return p.left(3) + p.mid(4);
}

namespace {

// Which stored row an item shows, kept beside its code where the list was
// read from the table.
std::optional<qint64> rowidde(const QTreeWidgetItem* item) {
  const QVariant v = item->data(Recibo, Qt::UserRole);
  if (!v.isValid()) return std::nullopt;
  return v.toLongLong();
}

}  // namespace

EntradaMostrada entradadalinha(const QTreeWidgetItem* item) {
  if (!item) return {};
  return {item->text(Recibo), item->text(Placa), item->text(Hora), item->text(Data), rowidde(item)};
}

bool mostra(const QTreeWidgetItem* item, const EntradaMostrada& linha) {
  if (!item) return false;
  // Twins alike in all they show are still two rows of the table.
  if (linha.rowid) {
    const std::optional<qint64> r = rowidde(item);
    if (r && r != linha.rowid) return false;
  }
  // The code first: it differs on nearly every row.
  return item->text(Recibo) == linha.codigo && item->text(Hora) == linha.hora && item->text(Data) == linha.data &&
         placa::mesma(item->text(Placa), linha.placa);
}

namespace {

// A plate with no vehicle text shows what the entry windows show for it, so
// that a row reads the same before and after a rebuild; in rental mode the
// column is the client's name, empty for none, as there.
QTreeWidgetItem* novoitem(const LinhaPatio& linha, bool aluguel) {
  const QString veiculo =
      !aluguel && linha.veiculo.trimmed().isEmpty() ? QStringLiteral("Sem Descrição Cadastrada") : linha.veiculo;
  auto* item = new QTreeWidgetItem(QStringList{linha.codigo, linha.placa, veiculo, linha.hora, linha.data});
  if (linha.rowid) item->setData(Recibo, Qt::UserRole, *linha.rowid);
  return item;
}

}  // namespace

QTreeWidgetItem* adicionanalista(QTreeWidget* l, const LinhaPatio& linha) {
  if (!l) return nullptr;
  QTreeWidgetItem* item = novoitem(linha, opcao::modoaluguel.ligada());
  l->addTopLevelItem(item);
  return item;
}

void adicionanalista(const QString& codigo, const QString& placa, const QString& codigocliente, const QString& hora,
                     const QString& data) {
  if (QTreeWidget* l = lista()) adicionanalista(l, linhapatio(codigo, placa, codigocliente, hora, data));
}

namespace {

bool reconstruindo = false;
bool outravez = false;
QList<QPair<QPointer<QObject>, std::function<void()>>> esperando;

// What the operator had highlighted and selected, by the entries the rows
// showed: the rows are made anew, and a place in the list would name another
// entry once other counters' entries and exits have moved the rows; a code
// alone would name the first of two entries an older folder keeps under it.
struct Escolha {
  std::optional<EntradaMostrada> atual;
  QHash<QString, QList<EntradaMostrada>> selecionadas;  // by code
};

Escolha escolhade(const QTreeWidget* l) {
  Escolha e;
  if (const QTreeWidgetItem* atual = l->currentItem()) e.atual = entradadalinha(atual);
  for (const QTreeWidgetItem* item : l->selectedItems()) e.selecionadas[item->text(Recibo)] << entradadalinha(item);
  return e;
}

void devolve(QTreeWidget* l, const Escolha& e) {
  if (!e.atual && e.selecionadas.isEmpty()) return;
  QTreeWidgetItem* atual = nullptr;
  for (int i = 0; i < l->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = l->topLevelItem(i);
    if (!atual && e.atual && mostra(item, *e.atual)) atual = item;
    const auto escolhidas = e.selecionadas.constFind(item->text(Recibo));
    if (escolhidas == e.selecionadas.cend()) continue;
    for (const EntradaMostrada& m : *escolhidas)
      if (mostra(item, m)) {
        item->setSelected(true);
        break;
      }
  }
  if (!atual) return;
  l->setCurrentItem(atual, 0, QItemSelectionModel::NoUpdate);
  l->scrollToItem(atual);
}

void reconstroi(QPointer<QTreeWidget> l) {
  const Escolha escolha = escolhade(l);
  l->clear();
  const QList<LinhaPatio> linhas = linhaspatio();
  if (linhas.isEmpty()) return;
  // The wait window moves in at most a hundred steps of at least fifty rows,
  // and the list takes all rows at once: a repaint per row made a yard of
  // thousands take minutes.
  const qsizetype porpasso = qMax<qsizetype>((linhas.size() + 99) / 100, 50);
  Aguarde aguarde(int((linhas.size() + porpasso - 1) / porpasso));
  const bool aluguel = opcao::modoaluguel.ligada();
  QList<QTreeWidgetItem*> itens;
  itens.reserve(linhas.size());
  for (const LinhaPatio& linha : linhas) {
    itens.append(novoitem(linha, aluguel));
    if (itens.size() % porpasso == 0) aguarde.avanca();
  }
  // The main window may have closed while the wait window let events run.
  if (!l) {
    qDeleteAll(itens);
    return;
  }
  l->addTopLevelItems(itens);
  devolve(l, escolha);
  if (itens.size() % porpasso != 0) aguarde.avanca();
}

// The flag falls and the waiting commands are let go however the rebuild
// ends; each runs from the event loop, in its own handler.
struct Reconstrucao {
  Reconstrucao() { reconstruindo = true; }
  ~Reconstrucao() {
    reconstruindo = false;
    const auto fila = std::exchange(esperando, {});
    for (const auto& [contexto, f] : fila)
      if (contexto) QTimer::singleShot(0, contexto.data(), f);
  }
};

}  // namespace

void carregalistatemporeal(QTreeWidget* l) {
  if (!l) return;
  if (reconstruindo) {
    outravez = true;
    return;
  }
  QPointer<QTreeWidget> lista(l);
  Reconstrucao r;
  do {
    outravez = false;
    reconstroi(lista);
  } while (outravez && lista);
}

bool listaemreconstrucao() { return reconstruindo; }

void aposreconstrucao(QObject* contexto, std::function<void()> f) {
  if (!reconstruindo) {
    f();
    return;
  }
  esperando.append({QPointer<QObject>(contexto), std::move(f)});
}

void carregalistatemporeal() { carregalistatemporeal(lista()); }

bool verificaplacanopatio(const QString& placa) { return placaemabertas(placa); }

bool verificaplacaformatadanopatio(const QString& placaformatada) {
  // Shown as the list shows it: three characters, the dash, the rest.
  if (placaformatada.mid(3, 1) != QLatin1String("-")) return false;
  return placaemabertas(placaformatada.left(3) + placaformatada.mid(4));
}

QString retornahoranalista(const QString& placaformatada) {
  const QTreeWidgetItem* item = procura(placaformatada, true);
  return item ? item->text(Hora) : QStringLiteral("xx:xx");
}

QString retornacodigonalista(const QString& placa) {
  const QTreeWidgetItem* item = procura(placa, false);
  return item ? item->text(Recibo) : QString();
}

void removeveiculodalista(const QString& placa, const QString& codigo) {
  if (codigo.isEmpty()) {
    delete procura(placa, false, true);
    return;
  }
  // By the entry's code: with two rows of one plate, the other entry stays.
  // Every row of the code goes: an exit by the code alone finishes each open
  // entry an older folder keeps under it.
  QTreeWidget* l = lista();
  if (!l) return;
  qDeleteAll(linhasdocodigo(l, codigo));
}

void removeveiculodalista(const EntradaMostrada& linha) {
  QTreeWidget* l = lista();
  if (!l) return;
  // Of twins alike in what they show, the last row, as a look from the end
  // found it.
  QTreeWidgetItem* ultima = nullptr;
  int lugar = -1;
  for (QTreeWidgetItem* item : linhasdocodigo(l, linha.codigo)) {
    if (!mostra(item, linha)) continue;
    const int i = l->indexOfTopLevelItem(item);
    if (i > lugar) {
      lugar = i;
      ultima = item;
    }
  }
  delete ultima;
}

void foradopatio(const QString& codigo) {
  if (codigo.isEmpty() || !lista() || entradaaberta(codigo)) return;
  removeveiculodalista(QString(), codigo);
}

void naomostrada(const EntradaMostrada& linha, Situacao s) {
  if (!lista()) return;
  if (s == Situacao::ForaDoPatio) removeveiculodalista(linha);
  else if (s == Situacao::Alterada) carregalistatemporeal();
}

}  // namespace funcoesentrada
