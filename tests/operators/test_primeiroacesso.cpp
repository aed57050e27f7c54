// A new installation from end to end: the manager signs in with the master
// password, registers the first operator, changes operator and signs in as
// that operator; the master password then no longer opens the program.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "core/janelas.h"
#include "core/registro.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/frmsenha.h"
#include "operators/funcoesacesso.h"
#include "operators/inicio.h"
#include "operators/operadores.h"
#include "operators/senhas.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"

class TestePrimeiroAcesso : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  PlataformaTeste& pt() { return amb->plataforma; }

  Frmsenha* senha() {
    inicio::mostrasenha();
    return janelas::existente<Frmsenha>(QStringLiteral("frmsenha"));
  }
  void entra(Frmsenha* s, const QString& texto) {
    s->txtsenha->setText(texto);
    QTest::keyClick(s->txtsenha, Qt::Key_Return);
  }
  // Keys into the focused password box, what was there replaced, then Enter.
  void digitaEEntra(Frmsenha* s, const QString& texto) {
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtsenha));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  // What the main window's command does when the operator is changed.
  void trocaOperador() {
    Frmprincipal* p = frmprincipalaberto();
    QVERIFY(p);
    p->trocandooperador = true;
    p->close();
    apoio::processaExclusoes();
    QVERIFY(!frmprincipalaberto());
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    apoio::fechaJanelas();
    amb.reset();
  }

  void novaInstalacao() {
    // 1. The master password on an empty table.
    Frmsenha* s = senha();
    QCOMPARE(s->Combooperadores->count(), 0);
    entra(s, QStringLiteral("qtrn40"));
    QVERIFY(frmprincipalaberto());
    apoio::processaExclusoes();
    QVERIFY(!janelas::existente(QStringLiteral("frmsenha")));
    QVERIFY(funcoesacesso::verificapermissao(4));  // the operators menu

    // 2. The first operator, with a password and every permission.
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    w->txtnome->setText(QStringLiteral("Maria"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    w->txtnovasenha[0]->setText(QStringLiteral("m123"));
    w->txtnovasenha[1]->setText(QStringLiteral("m123"));
    pt().respostas << Resposta::Sim;
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Maria) cadastrado com sucesso !"));
    QVERIFY(funcoescadastrooperadores::existeoperadorativo());

    // 3. Change of operator: the sign-in comes back and lists Maria.
    trocaOperador();
    s = senha();
    QVERIFY(s);
    QCOMPARE(s->Combooperadores->count(), 1);
    QCOMPARE(s->Combooperadores->currentText(), QStringLiteral("Maria  -  00001"));
    entra(s, QStringLiteral("qtrn40"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 2"));
    QVERIFY(!frmprincipalaberto());

    // 4. Maria signs in with her own password and her permissions.
    entra(s, QStringLiteral("m123"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Maria , Tenha um bom dia !"));
    Frmprincipal* p = frmprincipalaberto();
    QVERIFY(p);
    QCOMPARE(p->paineloperador->text(), QStringLiteral("Funcionário logado : Maria Nível:  0"));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00001"));
    QVERIFY(funcoesacesso::verificapermissao(4));
    QVERIFY(funcoesacesso::verificapermissao(57));
    QVERIFY(!funcoesacesso::verificapermissao(44));
    QCOMPARE(pt().encerramentos, 0);

    // 5. A second change of operator starts the count of wrong passwords again.
    trocaOperador();
    s = senha();
    QCOMPARE(s->txttentativas->text(), QStringLiteral("0"));
  }

  void senhaMestreDigitadaEEnter() {
    // A new folder: the keyboard is already in the password box, so the
    // master password and Enter open the program, as the README says.
    Frmsenha* s = senha();
    QVERIFY(QTest::qWaitForWindowActive(s));
    QCOMPARE(QApplication::focusWidget(), s->txtsenha);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("qtrn40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(frmprincipalaberto());
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo  , Tenha um bom dia !"));
  }

  // The master's first operator saved with "Não" to "TODAS": nobody who can
  // sign in manages the operators yet, so the master password still opens
  // the program; once the operator holds "Operadores" and "Ajustar
  // Permissões de Acesso" it is refused and the operator signs in himself.
  void primeiroOperadorSemPermissoes() {
    Frmsenha* s = senha();
    QVERIFY(QTest::qWaitForWindowActive(s));
    digitaEEntra(s, QStringLiteral("qtrn40"));
    QVERIFY(frmprincipalaberto());
    apoio::processaExclusoes();

    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    w->txtnome->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtnome));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Maria"));
    pt().respostas << Resposta::Nao;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(pt().perguntas.last(),
             QStringLiteral("Deseja que este operador tenha TODAS as Permissões de Acesso ao sistema?"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Maria) cadastrado com sucesso !"));
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), funcoesacesso::Permissoes{});

    // Maria cannot manage the operators: the master comes back in.
    trocaOperador();
    s = senha();
    QVERIFY(QTest::qWaitForWindowActive(s));
    QCOMPARE(s->Combooperadores->currentText(), QStringLiteral("Maria  -  00001"));
    digitaEEntra(s, QStringLiteral("qtrn40"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo  , Tenha um bom dia !"));
    QVERIFY(frmprincipalaberto());
    QVERIFY(funcoesacesso::verificapermissao(4));
    apoio::processaExclusoes();

    // The master gives her the two permissions on her permission page.
    w = frmcadastrooperadores();
    janelas::mostra(w);
    w->carregaoperadorcodigo(QStringLiteral("00001"));
    apoio::concedeGestao(w);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));

    // From then on the master password is an ordinary wrong one.
    trocaOperador();
    s = senha();
    QVERIFY(QTest::qWaitForWindowActive(s));
    digitaEEntra(s, QStringLiteral("qtrn40"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 2"));
    QVERIFY(!frmprincipalaberto());
    digitaEEntra(s, senhas::kSenhaPadrao);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Maria , Tenha um bom dia !"));
    QVERIFY(frmprincipalaberto());
    QVERIFY(funcoesacesso::verificapermissao(4));
    QVERIFY(funcoesacesso::verificapermissao(35));
  }

  void enterNaListaEntra() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("certa"));
    Frmsenha* s = senha();
    QVERIFY(QTest::qWaitForWindowActive(s));
    // With an operator chosen, what is typed is the password.
    QTRY_COMPARE(QApplication::focusWidget(), s->txtsenha);
    s->txtsenha->setText(QStringLiteral("certa"));
    s->Combooperadores->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), s->Combooperadores);
    QTest::keyClick(s->Combooperadores, Qt::Key_Return);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Ana , Tenha um bom dia !"));
    QVERIFY(frmprincipalaberto());
  }
};

QTEST_MAIN(TestePrimeiroAcesso)
#include "test_primeiroacesso.moc"
