// Every window the program can open, as a person sees it: each registered
// window is reached through the main window's commands that open it (each
// command alone, then all of them one after the other, as an operator going
// from menu to menu), or shown by itself when no command of the main window
// opens it; then every page, option and check box of it is visited. The
// window check runs at each step. A window added to the registry is covered
// here without a change to this file.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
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

// Where the toolkit sends each Alt letter, kept from acting: the test looks
// at who answers without pressing any button.
class Atalhos : public QObject {
 public:
  struct Entrega {
    QPointer<QObject> alvo;
    bool ambigua;
  };
  QList<Entrega> entregas;

  Atalhos() { qApp->installEventFilter(this); }
  ~Atalhos() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Shortcut) return false;
    entregas << Entrega{o, static_cast<QShortcutEvent*>(e)->isAmbiguous()};
    return true;
  }
};

// The Alt letters a window shows on its controls now, each with the number
// of its controls that carry it.
QMap<int, int> letrasdajanela(QWidget* w) {
  QMap<int, int> letras;
  const auto conta = [&](const QWidget* c, const QString& texto) {
    if (!c->isVisible() || !c->isEnabled()) return;
    const QKeySequence s = QKeySequence::mnemonic(texto);
    if (!s.isEmpty()) ++letras[s[0].toCombined()];
  };
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) conta(b, b->text());
  for (QLabel* l : w->findChildren<QLabel*>())
    if (l->buddy()) conta(l, l->text());
  for (QGroupBox* g : w->findChildren<QGroupBox*>()) conta(g, g->title());
  return letras;
}

QString descreve(const QObject* o) {
  if (!o) return QStringLiteral("(nenhum)");
  QString s = o->objectName();
  if (auto* b = qobject_cast<const QAbstractButton*>(o)) s += QStringLiteral(" \"") + b->text() + QLatin1Char('"');
  return s;
}

// A box the operator cannot type in (a locked report is read with the
// arrow keys, and is no such box).
bool travada(const QWidget* w) {
  if (auto* l = qobject_cast<const QLineEdit*>(w)) return l->isReadOnly();
  if (auto* n = qobject_cast<const QAbstractSpinBox*>(w)) return n->isReadOnly();
  return false;
}

// A control of w the keyboard can reach now.
bool temcontrole(QWidget* w) {
  for (QWidget* c : w->findChildren<QWidget*>())
    if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) return true;
  return false;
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

 private:
  // The window as the operator opens it: the main window's commands in
  // turn, or shown by itself when no command opens it.
  QWidget* abrejanela(const QString& nome, const QStringList& caminho) {
    QPointer<Frmprincipal> p = abreprincipal();
    if (caminho.isEmpty()) {
      QWidget* w = janelas::instancia(nome);
      janelas::mostra(w);
      descarta();
      return w;
    }
    for (const QString& c : caminho) {
      p->item(c)->trigger();
      descarta();
    }
    QWidget* w = janelas::existente(nome);
    // A wait window that came and went leaves no window active here; a
    // desktop gives the activation back to the main window.
    if (w && !QApplication::activeWindow()) QApplication::setActiveWindow(w->window());
    return w;
  }

 private slots:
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

  // Each window once, by the first command that opens it (or shown by
  // itself when none does).
  void cadajanela_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QStringList>("caminho");
    for (const QString& nome : janelas::registradas()) {
      if (nome.compare(kPrincipal, Qt::CaseInsensitive) == 0) continue;
      const QStringList cmds = caminhos_.value(nome);
      QTest::newRow(qPrintable(nome)) << nome << (cmds.isEmpty() ? QStringList() : QStringList{cmds.first()});
    }
  }

  // Every Alt letter a child window shows acts on its own control, never on
  // a button of the main window's panel beneath it (Alt+E of the exit
  // window's "Ler Código Externo" against the yard list's "Efetuar Saída"
  // and "Editar Veículo"). Only letters the window itself gives two
  // controls may just move the focus between them.
  void mnemonicos_data() { cadajanela_data(); }
  void mnemonicos() {
    QFETCH(QString, nome);
    QFETCH(QStringList, caminho);
    QWidget* w = abrejanela(nome, caminho);
    QVERIFY2(w, qPrintable(nome));
    if (!qobject_cast<QMdiSubWindow*>(w->parentWidget())) QSKIP("a window of its own: no other window's letters");
    const QMap<int, int> letras = letrasdajanela(w);
    for (auto it = letras.cbegin(); it != letras.cend(); ++it) {
      const QKeyCombination tecla = QKeyCombination::fromCombined(it.key());
      const QString qual = QKeySequence(tecla).toString();
      QTRY_VERIFY2(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()), qPrintable(qual));
      Atalhos atalhos;
      QTest::keyClick(QApplication::focusWidget(), tecla.key(), tecla.keyboardModifiers());
      QVERIFY2(!atalhos.entregas.isEmpty(), qPrintable(qual + QStringLiteral(": nobody answered")));
      const Atalhos::Entrega e = atalhos.entregas.first();
      auto* alvo = qobject_cast<QWidget*>(e.alvo.data());
      QVERIFY2(alvo && w->isAncestorOf(alvo),
               qPrintable(qual + QStringLiteral(" went to ") + descreve(e.alvo.data())));
      if (it.value() == 1)
        QVERIFY2(!e.ambigua, qPrintable(qual + QStringLiteral(" only moved the focus to ") + descreve(alvo)));
    }
  }

  // A window opened for new work has the focus in a control the operator
  // can use: never a locked box, where what is typed is lost, nor a control
  // of another window.
  void primeirofoco_data() { cadajanela_data(); }
  void primeirofoco() {
    QFETCH(QString, nome);
    QFETCH(QStringList, caminho);
    QWidget* w = abrejanela(nome, caminho);
    QVERIFY2(w, qPrintable(nome));
    if (!temcontrole(w)) QSKIP("no control takes the keyboard");
    QTRY_VERIFY2(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()),
                 qPrintable(descreve(QApplication::focusWidget())));
    QWidget* foco = QApplication::focusWidget();
    QVERIFY2(foco->isVisible() && foco->isEnabled(), qPrintable(descreve(foco)));
    QVERIFY2(!travada(foco), qPrintable(descreve(foco) + QStringLiteral(" is locked")));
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
