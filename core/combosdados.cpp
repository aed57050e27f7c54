#include "core/combosdados.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/subcadastros.h"

namespace funcoesgerais {

namespace {
void preenche(QWidget* form, int tipo, int indice, bool invertido) {
  auto* combo = form ? form->findChild<QComboBox*>(QStringLiteral("combo_%1").arg(indice)) : nullptr;
  if (!combo || retornaarquivodados(tipo).isEmpty()) return;
  preenchecombodados(combo, subcadastros::itenscombo(tipo, invertido));
}
}  // namespace

void carregacombodados(QWidget* form, int tipo, int indice) { preenche(form, tipo, indice, false); }

void carregacombodadosinvertido(QWidget* form, int tipo, int indice) { preenche(form, tipo, indice, true); }

void preenchecombodados(QComboBox* combo, const QStringList& itens) {
  if (!combo) return;
  combo->addItem(QStringLiteral(" "));
  combo->addItems(itens);
}

QString codigodoitemdados(const QString& item, bool invertido) { return subcadastros::codigodoitem(item, invertido); }

QStringList itensdocombo(const QComboBox* combo) {
  QStringList itens;
  for (int i = 0; combo && i < combo->count(); ++i) itens << combo->itemText(i);
  return itens;
}

void relecombo(QComboBox* combo, const std::function<void()>& preenche,
               const std::function<QString(const QString&)>& chave) {
  if (!combo) return;
  const QSignalBlocker mudo(combo);
  const int indice = combo->currentIndex();
  const QString escolhido = indice >= 0 ? combo->itemText(indice) : QString();
  const QString mostrado = combo->currentText();
  combo->clear();
  preenche();
  const auto chavede = [&chave](const QString& texto) { return chave ? chave(texto) : texto; };
  int achado = -1;
  if (indice >= 0) {
    // An older list can repeat a code: the entry chosen is the one still
    // shown by its whole text; by its key only when one entry alone holds it
    // (renamed elsewhere), since of several no one can tell which was meant.
    achado = combo->findText(escolhido, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (achado < 0) {
      const QString procurada = chavede(escolhido);
      int vezes = 0;
      for (int i = 0; i < combo->count(); ++i) {
        if (chavede(combo->itemText(i)) != procurada) continue;
        if (++vezes == 1) achado = i;
      }
      if (vezes > 1) achado = -1;
    }
    if (achado < 0) {
      // Removed elsewhere after it was chosen, or no longer told apart from
      // another entry: it stays chosen as it was.
      combo->addItem(escolhido);
      achado = combo->count() - 1;
    }
  }
  combo->setCurrentIndex(achado);
  if (combo->isEditable() && mostrado != escolhido) combo->setEditText(mostrado);
}

void relecombodados(QWidget* form, int tipo, int indice, bool invertido) {
  auto* combo = form ? form->findChild<QComboBox*>(QStringLiteral("combo_%1").arg(indice)) : nullptr;
  relecombo(
      combo, [&] { preenche(form, tipo, indice, invertido); },
      [invertido](const QString& item) { return codigodoitemdados(item, invertido); });
}

}  // namespace funcoesgerais
