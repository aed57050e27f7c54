// The yard list of the main window: its rebuild from the open entries and
// the lookups by plate that the counter windows make on it.
#include <QTreeWidget>

#include "core/frmaguarde.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"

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

}  // namespace

QString placacompacta(const QTreeWidgetItem* item) {
  if (!item) return {};
  const QString p = item->text(Placa);
  return p.left(3) + p.mid(4, 4);
}

QTreeWidgetItem* adicionanalista(QTreeWidget* l, const LinhaPatio& linha) {
  if (!l) return nullptr;
  auto* item = new QTreeWidgetItem(l);
  item->setText(Recibo, linha.codigo);
  item->setText(Placa, linha.placa);
  item->setText(Veiculo, linha.veiculo);
  item->setText(Hora, linha.hora);
  item->setText(Data, linha.data);
  return item;
}

void adicionanalista(const QString& codigo, const QString& placa, const QString& codigocliente, const QString& hora,
                     const QString& data) {
  if (QTreeWidget* l = lista()) adicionanalista(l, linhapatio(codigo, placa, codigocliente, hora, data));
}

void carregalistatemporeal(QTreeWidget* l) {
  if (!l) return;
  l->clear();
  const QList<EntradaAberta> abertas = entradasabertas();
  if (abertas.isEmpty()) return;
  Aguarde aguarde(int(abertas.size()));
  for (const EntradaAberta& e : abertas) {
    aguarde.avanca();
    adicionanalista(l, linhapatio(e.codigo, e.placa, e.codigocliente, e.hora, e.data));
  }
}

void carregalistatemporeal() { carregalistatemporeal(lista()); }

bool verificaplacanopatio(const QString& placa) { return procura(placa, false) != nullptr; }

bool verificaplacaformatadanopatio(const QString& placaformatada) { return procura(placaformatada, true) != nullptr; }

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
  QTreeWidget* l = lista();
  if (!l) return;
  for (int i = 0; i < l->topLevelItemCount(); ++i) {
    if (l->topLevelItem(i)->text(Recibo) == codigo) {
      delete l->takeTopLevelItem(i);
      return;
    }
  }
}

}  // namespace funcoesentrada
