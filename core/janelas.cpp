#include "core/janelas.h"

#include <QApplication>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace janelas {

namespace {
struct Registro {
  QHash<QString, Fabrica> fabricas;
  QHash<QString, QPointer<QWidget>> instancias;
  QPointer<QMdiArea> area;
  QPointer<QWidget> barra;
};
Registro& reg() {
  static Registro r;
  return r;
}
}  // namespace

bool registra(const QString& nome, Fabrica fabrica) {
  reg().fabricas.insert(nome.toLower(), std::move(fabrica));
  return true;
}

bool registrada(const QString& nome) { return reg().fabricas.contains(nome.toLower()); }

QWidget* existente(const QString& nome) { return reg().instancias.value(nome.toLower()).data(); }

QWidget* instancia(const QString& nome) {
  const QString chave = nome.toLower();
  if (QWidget* w = existente(chave)) return w;
  const auto it = reg().fabricas.constFind(chave);
  if (it == reg().fabricas.cend()) return nullptr;
  QWidget* w = (*it)();
  w->setAttribute(Qt::WA_DeleteOnClose);
  if (w->objectName().isEmpty()) w->setObjectName(nome);
  reg().instancias.insert(chave, w);
  return w;
}

void mostra(QWidget* janela) {
  if (!janela) return;
  QMdiArea* area = reg().area;
  const bool ehPrincipal = area && (janela == area->window());
  if (area && !ehPrincipal && !qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    QMdiSubWindow* sub = area->addSubWindow(janela);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(janela, &QObject::destroyed, sub, [sub]() { sub->close(); });
  }
  if (auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget())) {
    sub->show();
    sub->raise();
    if (area) area->setActiveSubWindow(sub);
  }
  janela->show();
  janela->raise();
  janela->activateWindow();
}

void fecha(const QString& nome) {
  if (QWidget* w = existente(nome)) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
    else w->close();
  }
}

void defineareamdi(QMdiArea* area) { reg().area = area; }
QMdiArea* areamdi() { return reg().area; }
void definebarrabotoes(QWidget* barra) { reg().barra = barra; }
void mostrabarrabotoes(bool visivel) {
  if (reg().barra) reg().barra->setVisible(visivel);
}

QString textoindisponivel() {
  return QStringLiteral("Esta função ainda não está disponível nesta versão do sistema.");
}

void centraliza(QWidget* w) {
  if (!w) return;
  QWidget* alvo = w;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) alvo = sub;
  QRect fora;
  if (alvo->parentWidget()) fora = alvo->parentWidget()->rect();
  else if (QScreen* s = QApplication::primaryScreen()) fora = s->availableGeometry();
  if (fora.isNull()) return;
  alvo->move(fora.center() - QPoint(alvo->width() / 2, alvo->height() / 2));
}

}  // namespace janelas
