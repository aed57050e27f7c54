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

#include <vector>

#include "core/consultas.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace outrasjanelas {

namespace {

// The public procedure of that exact name and number of parameters.
QMetaMethod procura(const QMetaObject* mo, const char* nome, int aridade) {
  for (int i = 0; i < mo->methodCount(); ++i) {
    const QMetaMethod m = mo->method(i);
    if (m.methodType() != QMetaMethod::Method && m.methodType() != QMetaMethod::Slot) continue;
    if (m.access() != QMetaMethod::Public || m.parameterCount() != aridade) continue;
    if (m.name() == nome) return m;
  }
  return {};
}

// Runs the procedure with the arguments converted to its parameter types;
// false when there is no such procedure or an argument does not convert.
bool invoca(QObject* objeto, const char* nome, const QVariantList& argumentos, QVariant* resultado) {
  if (!objeto || argumentos.size() > 10) return false;
  const QMetaMethod m = procura(objeto->metaObject(), nome, int(argumentos.size()));
  if (!m.isValid()) return false;
  const QList<QByteArray> tipos = m.parameterTypes();
  std::vector<QVariant> valores(argumentos.size());
  QGenericArgument args[10];
  for (int i = 0; i < argumentos.size(); ++i) {
    QVariant v = argumentos.at(i);
    if (v.metaType() != m.parameterMetaType(i) && !v.convert(m.parameterMetaType(i))) return false;
    valores[i] = v;
    args[i] = QGenericArgument(tipos.at(i).constData(), valores[i].constData());
  }
  QVariant r;
  QGenericReturnArgument retorno;
  if (m.returnMetaType().isValid() && m.returnMetaType().id() != QMetaType::Void) {
    r = QVariant(m.returnMetaType());
    retorno = QGenericReturnArgument(m.typeName(), r.data());
  }
  if (!m.invoke(objeto, Qt::DirectConnection, retorno, args[0], args[1], args[2], args[3], args[4], args[5],
                args[6], args[7], args[8], args[9]))
    return false;
  if (resultado) *resultado = r;
  return true;
}

}  // namespace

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
  const bool ok = invoca(janela, procedimento, argumentos, nullptr);
  if (!ok)
    qWarning("Parvela: a janela %s não oferece o procedimento %s", qPrintable(janela->objectName()), procedimento);
  return ok;
}

bool oferece(QWidget* janela, const char* procedimento) {
  if (!janela) return false;
  const QMetaObject* mo = janela->metaObject();
  for (int i = 0; i < mo->methodCount(); ++i)
    if (mo->method(i).access() == QMetaMethod::Public && mo->method(i).name() == procedimento) return true;
  return false;
}

bool chamabool(QWidget* janela, const char* procedimento, bool* resposta) {
  if (!janela) return false;
  QVariant r;
  if (!invoca(janela, procedimento, {}, &r)) {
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
