#include "core/combosdados.h"

#include <QComboBox>

#include "core/subcadastros.h"

namespace funcoesgerais {

namespace {
void preenche(QWidget* form, int tipo, int indice, bool invertido) {
  auto* combo = form ? form->findChild<QComboBox*>(QStringLiteral("combo_%1").arg(indice)) : nullptr;
  if (!combo || retornaarquivodados(tipo).isEmpty()) return;
  combo->addItem(QStringLiteral(" "));
  combo->addItems(subcadastros::itenscombo(tipo, invertido));
}
}  // namespace

void carregacombodados(QWidget* form, int tipo, int indice) { preenche(form, tipo, indice, false); }

void carregacombodadosinvertido(QWidget* form, int tipo, int indice) { preenche(form, tipo, indice, true); }

}  // namespace funcoesgerais
