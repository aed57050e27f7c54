// Every window the program can open, as a person sees it: each registered
// window is reached through the main window's commands that open it (each
// command alone, then all of them one after the other, as an operator going
// from menu to menu), or shown by itself when no command of the main window
// opens it; then every page, option and check box of it is visited. The
// window check runs at each step. A window added to the registry is covered
// here without a change to this file.
#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/janelas.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

namespace {

const QString kPrincipal = QStringLiteral("frmprincipal");

// Commands that end the session rather than open a window.
const QStringList kFora{QStringLiteral("mnusair")};

void descarta() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

void fechatudo() {
  for (const QString& nome : janelas::registradas())
    if (nome.compare(kPrincipal, Qt::CaseInsensitive) != 0) janelas::fecha(nome);
  descarta();
  delete frmprincipalaberto();
  janelas::defineareamdi(nullptr);
  descarta();
}

// The main window as an operator with every permission finds it.
Frmprincipal* abreprincipal() {
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  descarta();
  return p;
}

// The commands of the menus, in menu order.
QStringList comandos(Frmprincipal* p) {
  QStringList l;
  std::function<void(QMenu*)> desce = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->menu()) desce(a->menu());
      else if (!a->isSeparator() && a->isEnabled() && !a->objectName().isEmpty() && !kFora.contains(a->objectName()))
        l << a->objectName();
    }
  };
  for (QAction* a : p->menuBar()->actions())
    if (a->menu()) desce(a->menu());
  return l;
}

QStringList abertas() {
  QStringList l;
  for (const QString& nome : janelas::registradas()) {
    QWidget* w = janelas::existente(nome);
    if (w && w->isVisible() && nome.compare(kPrincipal, Qt::CaseInsensitive) != 0) l << nome;
  }
  return l;
}

}  // namespace

class TesteTodasJanelas : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  // For each window, the commands of the main window that show it.
  QMap<QString, QStringList> caminhos_;
  QStringList checaveis_;

 private slots:
  void initTestCase() {
    amb = std::make_unique<AmbienteTeste>();
    Frmprincipal* p = abreprincipal();
    const QStringList todos = comandos(p);
    for (QAction* a : p->findChildren<QAction*>())
      if (a->isCheckable() && todos.contains(a->objectName())) checaveis_ << a->objectName();
    for (const QString& c : todos) {
      if (checaveis_.contains(c)) continue;
      p = abreprincipal();
      const QStringList antes = abertas();
      p->item(c)->trigger();
      descarta();
      for (const QString& nome : abertas())
        if (!antes.contains(nome)) caminhos_[nome] << c;
      fechatudo();
    }
    amb.reset();
  }
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    fechatudo();
    amb.reset();
  }

  void principal_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("inicial") << QString();
    for (const QString& c : checaveis_) QTest::newRow(qPrintable(c)) << c;
  }
  // The main window itself, with each of its panels switched off in turn.
  void principal() {
    QFETCH(QString, comando);
    Frmprincipal* p = abreprincipal();
    if (comando.isEmpty()) {
      PARVELA_VERIFICA_JANELA(p, QStringLiteral("aberta"));
      return;
    }
    p->item(comando)->trigger();
    PARVELA_VERIFICA_JANELA(p, comando);
    p->item(comando)->trigger();
    PARVELA_VERIFICA_JANELA(p, comando + QStringLiteral(" outra vez"));
  }

  void janela_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("caminho");
    for (const QString& nome : janelas::registradas()) {
      if (nome.compare(kPrincipal, Qt::CaseInsensitive) == 0) continue;
      const QStringList cmds = caminhos_.value(nome);
      if (cmds.isEmpty()) QTest::newRow(qPrintable(nome)) << nome << QStringList();
      for (const QString& c : cmds) QTest::newRow(qPrintable(nome + QLatin1Char(' ') + c)) << nome << QStringList{c};
      if (cmds.size() > 1) {
        QTest::newRow(qPrintable(nome + QLatin1Char(' ') + cmds.join(QLatin1Char('+')))) << nome << cmds;
        QStringList volta = cmds;
        std::reverse(volta.begin(), volta.end());
        QTest::newRow(qPrintable(nome + QLatin1Char(' ') + volta.join(QLatin1Char('+')))) << nome << volta;
      }
    }
  }
  void janela() {
    QFETCH(QString, nome);
    QFETCH(QStringList, caminho);
    QPointer<Frmprincipal> p = abreprincipal();
    QWidget* w = nullptr;
    QString estado;
    if (caminho.isEmpty()) {
      w = janelas::instancia(nome);
      janelas::mostra(w);
      estado = QStringLiteral("aberta");
    } else {
      for (const QString& c : caminho) {
        p->item(c)->trigger();
        descarta();
      }
      w = janelas::existente(nome);
      estado = caminho.join(QStringLiteral(" > "));
    }
    QVERIFY2(w, qPrintable(nome));
    PARVELA_VERIFICA_JANELA(w, estado);
    PARVELA_PERCORRE_JANELA(w, estado);
    // The main window stays usable when it is made smaller and larger again
    // (unless the command closed it, as the change of operator does).
    if (!p) return;
    p->showNormal();
    p->resize(800, 600);
    descarta();
    verificajanela::maximiza(p);
    descarta();
    PARVELA_VERIFICA_JANELA(w, estado + QStringLiteral(" / após redimensionar"));
  }
};

PARVELA_TESTE_TELA(TesteTodasJanelas)
#include "test_todasjanelas.moc"
