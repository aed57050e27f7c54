// Who is signed in is this program's own session: another copy of the program
// on the same computer (or a hand edit) that writes the stored operator in the
// settings changes neither the own-record check of the operator window nor the
// operator stamped on entries, exits, cash movements, monthly payments and the
// monthly receipt.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QtTest>
#include <memory>

#include "cashbox/movimentos.h"
#include "core/banco.h"
#include "core/dinheiro.h"
#include "core/funcoesrecibo.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/frmsenha.h"
#include "operators/funcoesacesso.h"
#include "operators/inicio.h"
#include "operators/senhas.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoessaida.h"

// Shows that who is signed in comes from this program's session and not from the operator code
// kept in the settings. The helper signs Beto in through the sign-in window, then writes Ana's
// code to the settings as another copy of the program would. One test then checks the operator
// window's own-record rule for password changes. The other creates an entry, exit, cash injection
// and withdrawal, monthly payment and receipt, and checks each carries Beto's code. The clock is
// fixed in init so the date given to these records matches the platform's day.
class TesteOperadorDaSessao : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  PlataformaTeste& pt() { return amb->plataforma; }

  QString campo(const QString& tabela, const QString& codigo, const QString& nome) {
    // The table and column names are put into the SQL text, while the code is bound as a
    // parameter.
    return banco::valor(amb->cadastros(), QStringLiteral("SELECT %1 FROM %2 WHERE codigo = :c").arg(nome, tabela),
                        {{QStringLiteral(":c"), codigo}})
        .toString();
  }

  // Beto (00002, "Operadores" only) signs in through the sign-in window; then
  // another copy of the program signs in as Ana (00001, every permission) and
  // writes her code into the shared settings.
  void betoConectadoAnaNoOutroPrograma() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("ana"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("beto"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::todasMenos44());
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({4}));
    inicio::mostrasenha();
    Frmsenha* s = janelas::existente<Frmsenha>(QStringLiteral("frmsenha"));
    QVERIFY(s);
    // Finds the first entry starting with the name, so the combo text may carry more than the
    // name.
    const int i = s->Combooperadores->findText(QStringLiteral("Beto"), Qt::MatchStartsWith);
    QVERIFY(i >= 0);
    s->Combooperadores->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted by hand to run the window's handler.
    emit s->Combooperadores->activated(i);
    s->txtsenha->setText(QStringLiteral("beto"));
    QTest::keyClick(s->txtsenha, Qt::Key_Return);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Beto , Tenha um bom dia !"));
    // The session holds Beto's code after sign-in.
    QCOMPARE(sessao().codigo(), QStringLiteral("00002"));
    // The settings now name Ana, while the session must still name Beto.
    QVERIFY(funcoesregistro::gravaoperadoratual(QStringLiteral("00001")));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00001"));
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 5, 14), QTime(10, 40, 0));
  }
  void cleanup() {
    apoio::fechaJanelas();
    amb.reset();
  }

  void proprioCadastroEODaSessao() {
    betoConectadoAnaNoOutroPrograma();
    // A failed QVERIFY in the helper returns only from the helper, so the test stops here itself.
    if (QTest::currentTestFailed()) return;
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    // Ana's record is not Beto's: her password is asked for.
    w->carregaoperadorcodigo(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    // Another operator's record shows the previous password frame.
    QVERIFY(!w->Framesenhaanterior->isHidden());
    w->cmdalterasenha->click();
    // Focus goes to the previous password box first, which stays empty.
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtsenha));
    QTest::keyClicks(w->txtnovasenha[0], QStringLiteral("tomada"));
    QTest::keyClicks(w->txtnovasenha[1], QStringLiteral("tomada"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Você deve digitar a senha anterior!"));
    // The refused change leaves Ana's stored password unchanged.
    QVERIFY(senhas::confere(campo(QStringLiteral("operadores"), QStringLiteral("00001"), QStringLiteral("senha")),
                            QStringLiteral("ana")));
    // His own record is his, whatever the settings say.
    w->cmdcancelasenha->click();
    w->carregaoperadorcodigo(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    // Beto's own record hides the previous password frame, so focus goes straight to the new
    // password.
    QVERIFY(w->Framesenhaanterior->isHidden());
    w->cmdalterasenha->click();
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtnovasenha[0]));
    QTest::keyClicks(w->txtnovasenha[0], QStringLiteral("nova"));
    QTest::keyClicks(w->txtnovasenha[1], QStringLiteral("nova"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
    QVERIFY(senhas::confere(campo(QStringLiteral("operadores"), QStringLiteral("00002"), QStringLiteral("senha")),
                            QStringLiteral("nova")));
  }

  void registrosLevamOOperadorDaSessao() {
    betoConectadoAnaNoOutroPrograma();
    if (QTest::currentTestFailed()) return;
    const QString operador = QStringLiteral("00002");
    const QString entrada = funcoesentrada::adicionaregistroentrada(
        QStringLiteral("14/05/2026"), QStringLiteral("08:00:00"), QStringLiteral("BBB2222"), QStringLiteral("0"),
        QString(), QString(), QString());
    // Every record below must carry 00002, the session's code, not 00001 from the settings.
    QCOMPARE(campo(QStringLiteral("entrada"), entrada, QStringLiteral("operador")), operador);
    QVERIFY(funcoessaida::registrasaida(entrada, QStringLiteral("BBB2222"), Dinheiro::deReais(5),
                                        QStringLiteral("Dinheiro")));
    QCOMPARE(campo(QStringLiteral("saida"), entrada, QStringLiteral("operador")), operador);
    const QString injecao =
        movimentos::adicionanovo(movimentos::Tabela::Injecao, QStringLiteral("10,00"), 1, QStringLiteral("Troco"));
    QCOMPARE(campo(QStringLiteral("injecao"), injecao, QStringLiteral("operador")), operador);
    const QString sangria =
        movimentos::adicionanovo(movimentos::Tabela::Sangria, QStringLiteral("5,00"), 1, QStringLiteral("Gelo"));
    QCOMPARE(campo(QStringLiteral("sangria"), sangria, QStringLiteral("operador")), operador);
    const QString mensal = funcoescadastromensalidades::gravamensal(
        QStringLiteral("00003"), QStringLiteral("10"), QStringLiteral("150,00"), QStringLiteral("150,00"), 5, 2026,
        QStringLiteral("BBB2222"));
    QCOMPARE(campo(QStringLiteral("mensal"), mensal, QStringLiteral("operador")), operador);
    QTextDocument recibo;
    QCOMPARE(funcoesrecibo::preencherecibomensal(&recibo, mensal, QStringLiteral("00003"), QStringLiteral("150,00"),
                                                 5, 2026, QStringLiteral("BBB2222"), false),
             funcoesrecibo::Preenchimento::Preenchido);
    const QStringList linhas = recibo.toPlainText().split(QLatin1Char('\n'));
    // The receipt is split into lines and must hold that exact line; on failure the whole receipt
    // text is printed.
    QVERIFY2(linhas.contains(QStringLiteral("Operador: 00002")), qPrintable(linhas.join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TesteOperadorDaSessao)
#include "test_operadordasessao.moc"
