#include "yard/outrasjanelas.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QMetaObject>
#include <QWidget>
#include <QtDebug>

#include "core/acoes.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace outrasjanelas {

QString textoindisponivel() { return janelas::textoindisponivel(); }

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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    else w->showMaximized();
  }
  return w;
}

bool chama(QWidget* janela, const char* procedimento, const QVariantList& argumentos) {
  if (!janela) return false;
  bool ok = false;
  acoes::chamametodo(janela, QLatin1String(procedimento), argumentos, &ok);
  if (!ok)
    qWarning("Parvela: a janela %s não oferece o procedimento %s", qPrintable(janela->objectName()), procedimento);
  return ok;
}

bool oferece(QWidget* janela, const char* procedimento) {
  if (!janela) return false;
  const QMetaObject* mo = janela->metaObject();
  for (int i = 0; i < mo->methodCount(); ++i)
    if (QString::fromLatin1(mo->method(i).name()).compare(QLatin1String(procedimento), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool chamabool(QWidget* janela, const char* procedimento, bool* resposta) {
  if (!janela) return false;
  bool ok = false;
  const QVariant r = acoes::chamametodo(janela, QLatin1String(procedimento), {}, &ok);
  if (!ok) {
    qWarning("Parvela: a janela %s não oferece o procedimento %s", qPrintable(janela->objectName()), procedimento);
    return false;
  }
  if (resposta) *resposta = r.toBool();
  return true;
}

void exibecontrole(QWidget* janela, const QString& nome, bool visivel) {
  if (!janela) return;
  if (QWidget* c = janela->findChild<QWidget*>(nome)) c->setVisible(visivel);
}

void escrevetexto(QWidget* janela, const QString& nome, const QString& texto) {
  if (!janela) return;
  QWidget* c = janela->findChild<QWidget*>(nome);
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
