// The window check itself: small windows with one fault each must be
// caught, with the widget named; a sound window must pass.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/janelas.h"
#include "tests/support/verificajanela.h"

namespace {

// A window with a frame holding a caption, a box and a button, laid out.
QWidget* sadia() {
  // Returns a parentless window, so the caller owns it. The object names matter: the fault rows
  // find their widgets by "lblnome", "cmdsalvar" and "Frameprincipal", and every report is
  // expected to start with "sadia".
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("sadia"));
  auto* f = new QGroupBox(QStringLiteral("Dados"), w);
  f->setObjectName(QStringLiteral("Frameprincipal"));
  auto* l = new QGridLayout(f);
  auto* r = new QLabel(QStringLiteral("Nome do cliente:"), f);
  r->setObjectName(QStringLiteral("lblnome"));
  l->addWidget(r, 0, 0);
  l->addWidget(new QLineEdit(f), 0, 1);
  auto* b = new QPushButton(QStringLiteral("&Salvar"), f);
  b->setObjectName(QStringLiteral("cmdsalvar"));
  l->addWidget(b, 1, 1);
  (new QVBoxLayout(w))->addWidget(f);
  return w;
}

using Estraga = std::function<void(QWidget*)>;

}  // namespace

// Registered so that QFETCH can hand each data row its own function that spoils the window.
Q_DECLARE_METATYPE(Estraga)

class TesteVerificaJanela : public QObject {
  Q_OBJECT
  std::unique_ptr<QWidget> janela;

 private slots:
  // Deletes each row's window before the next row builds a fresh one from sadia(), so no fault
  // carries over between rows.
  void cleanup() { janela.reset(); }

  void achaOsDefeitos_data() {
    QTest::addColumn<Estraga>("estraga");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("sadia") << Estraga([](QWidget*) {}) << QString();
    QTest::newRow("legenda cortada") << Estraga([](QWidget* w) {
      auto* l = w->findChild<QLabel*>(QStringLiteral("lblnome"));
      // 30 pixels cannot hold the caption "Nome do cliente:", so the check must report the cut
      // text under the label's name and caption.
      l->setFixedWidth(30);
    }) << QStringLiteral("lblnome \"Nome do cliente:\": text cut");
    QTest::newRow("botao cortado") << Estraga([](QWidget* w) {
      w->findChild<QPushButton*>(QStringLiteral("cmdsalvar"))->setFixedWidth(12);
    }) << QStringLiteral("cmdsalvar \"&Salvar\": text cut");
    QTest::newRow("sobreposicao") << Estraga([](QWidget* w) {
      auto* f = w->findChild<QGroupBox*>(QStringLiteral("Frameprincipal"));
      auto* solta = new QCheckBox(QStringLiteral("Solta"), f);
      solta->setObjectName(QStringLiteral("chksolta"));
      // Given the label's geometry, the unlaid-out check box sits exactly on top of the label,
      // which the check reports under the check box's name.
      solta->setGeometry(f->findChild<QLabel*>(QStringLiteral("lblnome"))->geometry());
      solta->show();
    }) << QStringLiteral("overlaps chksolta");
    QTest::newRow("em branco") << Estraga([](QWidget* w) {
      // Hiding the only frame leaves the window with nothing visible in it.
      w->findChild<QGroupBox*>(QStringLiteral("Frameprincipal"))->hide();
    }) << QStringLiteral("blank");
    QTest::newRow("abas com setas") << Estraga([](QWidget* w) {
      auto* t = new QTabBar(w);
      t->setObjectName(QStringLiteral("mp"));
      for (const char* aba : {"Geral", "Recibo e Mensalidade", "Leitores", "Opções Especiais"})
        t->addTab(QString::fromUtf8(aba));
      // Four tabs, one of them long, in 120 pixels need scroll arrows. The top margin then moves
      // the frame below the bar, so the two do not overlap.
      t->setGeometry(0, 0, 120, t->sizeHint().height());
      t->show();
      w->layout()->setContentsMargins(0, t->height(), 0, 0);
    }) << QStringLiteral("mp: tab");
    QTest::newRow("fora da tela") << Estraga([](QWidget* w) {
      // Placed far past the size of an ordinary screen, the window runs off it.
      w->move(5000, 5000);
    }) << QStringLiteral("goes beyond the screen");
  }
  void achaOsDefeitos() {
    QFETCH(Estraga, estraga);
    QFETCH(QString, esperado);
    janela.reset(sadia());
    janela->show();
    QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
    // The fault is applied after the window is exposed, so the check sees the spoiled geometry and
    // not the layout's first pass.
    estraga(janela.get());
    const QStringList falhas = verificajanela::problemas(janela.get(), QStringLiteral("teste"));
    if (esperado.isEmpty()) {
      QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QLatin1Char('\n'))));
    } else {
      // The expected text may sit on any line of the report. The first line must still name the
      // window, the given tag and a position.
      QVERIFY2(falhas.join(QLatin1Char('\n')).contains(esperado), qPrintable(falhas.join(QLatin1Char('\n'))));
      QVERIFY(falhas.first().startsWith(QStringLiteral("sadia [teste] at ")));
    }
  }

  // A child window of the work area opens at its content's size, inside the
  // area, and no window without a layout and size hint collapses unseen.
  void janelaDaAreaDeTrabalho() {
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.resize(1000, 700);
    principal.show();
    // With the area registered, janelas::mostra opens w as a child window of it. The registration
    // is cleared at the end because the area dies with the local main window.
    janelas::defineareamdi(area);
    QWidget* w = sadia();
    w->setAttribute(Qt::WA_DeleteOnClose);
    janelas::mostra(w);
    QVERIFY(verificajanela::problemas(w, QStringLiteral("aberta")).isEmpty());
    QVERIFY(w->width() >= w->minimumSizeHint().width() && w->height() >= w->minimumSizeHint().height());

    auto* sem = new QWidget;
    sem->setObjectName(QStringLiteral("semlayout"));
    auto* f = new QGroupBox(QStringLiteral("Frame"), sem);
    // The frame gets a fixed geometry and no layout, so the sub-window has nothing that would make
    // it grow to fit its content.
    f->setGeometry(0, 0, 300, 200);
    (new QLabel(QStringLiteral("conteúdo"), f))->move(10, 30);
    auto* sub = area->addSubWindow(sem);
    // At 120 by 30 the sub-window is far smaller than its 300 by 200 frame, which the check must
    // call collapsed.
    sub->resize(120, 30);
    sub->show();
    QVERIFY(verificajanela::problemas(sem, QStringLiteral("aberta")).join(QLatin1Char('\n')).contains(QStringLiteral("collapsed")));
    janelas::defineareamdi(nullptr);
  }
};

PARVELA_TESTE_TELA(TesteVerificaJanela)
#include "test_verificajanela.moc"
