#include "yard/outrasjanelas.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QWidget>
#include <QtDebug>

#include "core/janelas.h"
#include "core/plataforma.h"

namespace outrasjanelas {

namespace {

// The method of the window with that name whose parameters can take the
// arguments; the search is by name, so that a procedure declared with int
// or QString parameters is found alike.
bool invoca(QWidget* janela, const char* procedimento, const QVariantList& args, QVariant* resposta) {
  if (!janela) return false;
  const QMetaObject* mo = janela->metaObject();
  for (int i = 0; i < mo->methodCount(); ++i) {
    const QMetaMethod m = mo->method(i);
    if (m.name() != procedimento || m.parameterCount() != args.size() || args.size() > 10) continue;
    QVariantList convertidos;
    bool cabe = true;
    for (int a = 0; a < args.size(); ++a) {
      QVariant v = args.at(a);
      if (!v.convert(m.parameterMetaType(a))) {
        cabe = false;
        break;
      }
      convertidos << v;
    }
    if (!cabe) continue;
    QGenericArgument g[10];
    for (int a = 0; a < convertidos.size() && a < 10; ++a)
      g[a] = QGenericArgument(convertidos[a].typeName(), convertidos[a].constData());
    QVariant r;
    QGenericReturnArgument gr;
    if (m.returnMetaType().id() != QMetaType::Void && m.returnMetaType().isValid()) {
      r = QVariant(m.returnMetaType());
      gr = QGenericReturnArgument(r.typeName(), r.data());
    }
    if (!m.invoke(janela, Qt::DirectConnection, gr, g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9])) {
      qWarning("Parvela: o procedimento %s da janela %s falhou", procedimento, qPrintable(janela->objectName()));
      return false;
    }
    if (resposta) *resposta = r;
    return true;
  }
  qWarning("Parvela: a janela %s não oferece o procedimento %s", qPrintable(janela->objectName()), procedimento);
  return false;
}

}  // namespace

QString textoindisponivel() {
  return QStringLiteral("Esta função ainda não está disponível nesta versão do sistema.");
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
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->showMaximized();
    else w->showMaximized();
  }
  return w;
}

bool chama(QWidget* janela, const char* procedimento, const QVariantList& argumentos) {
  return invoca(janela, procedimento, argumentos, nullptr);
}

bool oferece(QWidget* janela, const char* procedimento) {
  if (!janela) return false;
  const QMetaObject* mo = janela->metaObject();
  for (int i = 0; i < mo->methodCount(); ++i)
    if (mo->method(i).name() == procedimento) return true;
  return false;
}

bool chamabool(QWidget* janela, const char* procedimento, bool* resposta) {
  QVariant r;
  if (!invoca(janela, procedimento, {}, &r)) return false;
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

bool abrelocaliza(const QString& janela, int tipo) {
  QWidget* w = obtem(QStringLiteral("frmlocaliza"));
  if (!w) return false;
  chama(w, "abrelocaliza", {janela, tipo});
  return true;
}

}  // namespace outrasjanelas
