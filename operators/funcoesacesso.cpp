// Window side of the permissions: the main window's hidden list that shows
// the signed-in operator's grants and the operator window's check boxes.
#include "operators/funcoesacesso.h"

#include <QCheckBox>
#include <QTreeWidget>

#include <QPointer>

#include "core/frmaguarde.h"
#include "core/janelas.h"
#include "core/sessao.h"

namespace funcoesacesso {

namespace {

QCheckBox* caixa(QWidget* form, int n) {
  return form ? form->findChild<QCheckBox*>(QStringLiteral("chkopcao_%1").arg(n)) : nullptr;
}

QPointer<QTreeWidget>& listapermissoes() {
  static QPointer<QTreeWidget> l;
  return l;
}

// Item 1 the code; item n + 1 the number n with its leading blank, ticked
// when permission n is granted.
void preenchelista(const QString& codigo, const Permissoes& p) {
  QTreeWidget* lista = listapermissoes();
  if (!lista) return;
  auto* primeiro = new QTreeWidgetItem(lista);
  primeiro->setText(0, codigo);
  Aguarde aguarde(kTotalPermissoes + 1, QStringLiteral("Carregando Permissões..."));
  for (int n = 1; n <= kTotalPermissoes; ++n) {
    aguarde.avanca();
    auto* item = new QTreeWidgetItem(lista);
    item->setText(0, QStringLiteral(" %1").arg(n));
    item->setCheckState(0, p[size_t(n)] ? Qt::Checked : Qt::Unchecked);
  }
}

void esvazialista() {
  if (QTreeWidget* lista = listapermissoes()) lista->clear();
}

}  // namespace

void definelistapermissoes(QTreeWidget* lista) { listapermissoes() = lista; }

Permissoes permissoesdajanela(QWidget* form) {
  Permissoes p{};
  for (int n = 1; n <= kTotalPermissoes; ++n) {
    QCheckBox* c = caixa(form, n);
    // A greyed box is not a grant.
    p[size_t(n)] = c && c->checkState() == Qt::Checked;
  }
  return p;
}

bool gravapermissoes(const QString& codigo) {
  return substituipermissoes(codigo,
                             permissoesdajanela(janelas::existente(QStringLiteral("frmcadastrooperadores"))));
}

void carregapermissoes(const QString& codigo) {
  esvazialista();
  const std::optional<Permissoes> p = lepermissoesbanco(codigo);
  if (!p) {
    sessao().revoga();
    return;
  }
  sessao().concede(*p);
  preenchelista(codigo, *p);
}

void carregatodaspermissoes() {
  esvazialista();
  Permissoes p;
  p.fill(true);
  sessao().concede(p);
  preenchelista(QString(), p);
}

void lepermissoes(QWidget* form, const QString& codigo) {
  const std::optional<Permissoes> p = lepermissoesbanco(codigo);
  if (!p) return;
  Aguarde aguarde(kTotalPermissoes, QStringLiteral("Lendo Permissões..."));
  for (int n = 1; n <= kTotalPermissoes; ++n) {
    aguarde.avanca();
    if (QCheckBox* c = caixa(form, n)) c->setCheckState((*p)[size_t(n)] ? Qt::Checked : Qt::Unchecked);
  }
}

bool verificapermissao(int n) { return sessao().permite(n); }

}  // namespace funcoesacesso
