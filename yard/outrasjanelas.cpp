/*
 * Implements the main window's access to other windows by name. obtem looks the window up in the
 * janelas registry and tells the operator when none is registered; abre builds on it to show the
 * window. The control helpers find a child by object name and act only when it exists. Permission
 * checks go through permite, which the installed AcessoPrincipal also uses to answer consultas by
 * name.
 */
#include "yard/outrasjanelas.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QWidget>

#include "core/consultas.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "operators/funcoesacesso.h"

namespace outrasjanelas {

namespace {

// Answers the access queries of core/consultas.h for this program: always available, and each name
// checked against the permission of its menu command, so a refused name shows the denial message.
class AcessoPrincipal : public ConsultasAcesso {
 public:
  bool disponivel() const override { return true; }
  bool permite(const QString& nome) override { return outrasjanelas::permite(permissaode(nome)); }
};

}  // namespace

// permissao::Nenhuma passes without asking funcoesacesso; any other number the operator lacks
// shows the denial and yields false.
bool permite(int n) {
  if (n == permissao::Nenhuma || funcoesacesso::verificapermissao(n)) return true;
  plataforma().mensagem(QStringLiteral("ACESSO NEGADO!"), Icone::Exclamacao);
  return false;
}

void instalaacesso() {
  // Static, so the pointer handed to consultas::instala stays valid for the whole run.
  static AcessoPrincipal acesso;
  consultas::instala(&acesso);
}

QWidget* obtem(const QString& nome) {
  QWidget* w = janelas::instancia(nome);
  if (!w) plataforma().mensagem(textoindisponivel(), Icone::Informacao);
  return w;
}

QWidget* abre(const QString& nome, bool maximizada) {
  QWidget* w = obtem(nome);
  if (!w) return nullptr;
  janelas::mostra(w);
  if (maximizada) {
    // A window inside an MDI area is maximised through the subwindow that frames it; a top-level
    // window is maximised itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    else w->showMaximized();
  }
  return w;
}

void avisaindisponivel() { plataforma().mensagem(textoindisponivel(), Icone::Informacao); }

void exibecontrole(QWidget* janela, const QString& nome, bool visivel) {
  if (!janela) return;
  if (QWidget* c = janela->findChild<QWidget*>(nome)) c->setVisible(visivel);
}

void escrevetexto(QWidget* janela, const QString& nome, const QString& texto) {
  if (!janela) return;
  QWidget* c = janela->findChild<QWidget*>(nome);
  // Each control kind takes its text its own way; a control of any other kind gets its "text"
  // property set, and a missing one is ignored.
  if (auto* t = qobject_cast<QLineEdit*>(c)) t->setText(texto);
  else if (auto* l = qobject_cast<QLabel*>(c)) l->setText(texto);
  else if (auto* g = qobject_cast<QGroupBox*>(c)) g->setTitle(texto);
  else if (c) c->setProperty("text", texto);
}

void marcaopcao(QWidget* janela, const QString& nome) {
  if (!janela) return;
  if (auto* b = janela->findChild<QAbstractButton*>(nome)) b->setChecked(true);
}

}  // namespace outrasjanelas
