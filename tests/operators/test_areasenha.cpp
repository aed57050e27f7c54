// The password and permission area of the operator window: the password
// change and its checks in order, the reset, the permission page and its save.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/funcoesacesso.h"
#include "operators/operadores.h"
#include "operators/senhas.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"

// Each test function gets a fresh AmbienteTeste from init(), with its own databases and platform.
// cleanup() closes the operator, password, main and wait windows before that environment is
// dropped. The platform records the messages and questions the window raises and answers questions
// from the queued respostas, so every check reads what the operator would have been told.
class TesteAreaSenha : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The test platform: mensagens and perguntas record what was shown, and respostas is consumed as
  // the answers to the questions asked.
  PlataformaTeste& pt() { return amb->plataforma; }

  // The signed-in operator with his permissions, as the sign-in leaves them.
  void conectado(const QString& codigo, const funcoesacesso::Permissoes& p) {
    // The order follows the sign-in: first the current operator is recorded and the session
    // entered, then the main window is shown.
    funcoesregistro::gravaoperadoratual(codigo);
    sessao().entra(codigo, QString());
    janelas::mostra(frmprincipal());
    // The permissions are written before they are loaded, so the session holds exactly p, read
    // back from the acesso table.
    funcoesacesso::gravapermissoesbanco(codigo, p);
    funcoesacesso::carregapermissoes(codigo);
  }
  // The operator window showing the stored operator of that code.
  Frmcadastrooperadores* mostra(const QString& codigo) {
    Frmcadastrooperadores* w = frmcadastrooperadores();
    // The window is shown first and only then loaded with the code, so the load acts on a window
    // that is already open.
    janelas::mostra(w);
    w->carregaoperadorcodigo(codigo);
    return w;
  }
  QString senhaGuardada(const QString& codigo) {
    // Reads the stored text, normally an Argon2 hash, so tests compare it through senhas::confere
    // rather than as plain text.
    return banco::valor(amb->cadastros(), QStringLiteral("SELECT senha FROM operadores WHERE codigo = :c"),
                        {{QStringLiteral(":c"), codigo}})
        .toString();
  }
  // Fills the three boxes directly, with no keys and no focus moves. digitaSenhas below types them
  // as a person would.
  void digita(Frmcadastrooperadores* w, const QString& anterior, const QString& nova, const QString& redigitada) {
    w->txtsenha->setText(anterior);
    w->txtnovasenha[0]->setText(nova);
    w->txtnovasenha[1]->setText(redigitada);
  }

  // Operators whose codes differ past the code box's ten characters, and one
  // of the program's own form: each with his password and a permission of his
  // own, so that a road taking a cut code lands on another's row.
  struct Vizinho {
    QString codigo;
    QString nome;
    QString senha;
    // Each operator gets a permission number of his own (9, 7, 8), beside the 6 they all share. A
    // page that shows or saves the wrong row is caught by a box that should or should not be
    // ticked.
    int permissao;
  };
  static QList<Vizinho> vizinhos() {
    // "0000000001" has ten characters and "00000000012" has eleven. Cut to ten, Carla's code
    // becomes Beto's, and "00002" is the five-digit form the program itself hands out.
    return {{QStringLiteral("00002"), QStringLiteral("Ana"), QStringLiteral("ana2"), 9},
            {QStringLiteral("0000000001"), QStringLiteral("Beto"), QStringLiteral("beto1"), 7},
            {QStringLiteral("00000000012"), QStringLiteral("Carla"), QStringLiteral("carla12"), 8}};
  }
  static Vizinho vizinho(const QString& codigo) {
    for (const Vizinho& v : vizinhos())
      if (v.codigo == codigo) return v;
    // Callers pass only codes from the list. The empty Vizinho, with permission 0, is returned
    // only for any other code.
    return {};
  }
  void insereVizinhos() {
    for (const Vizinho& v : vizinhos()) {
      apoio::insereOperador(amb->cadastros(), v.codigo, v.nome, true, v.senha);
      // Every operator is stored with his hashed password and the permissions {6, his own}, which
      // outrosIntactos later expects to find unchanged.
      funcoesacesso::gravapermissoesbanco(v.codigo, apoio::permissoes({6, v.permissao}));
    }
  }
  static void casosDeCodigo() {
    QTest::addColumn<QString>("codigo");
    // One data row per operator, named by the code, so each failure names the code that went
    // wrong.
    for (const Vizinho& v : vizinhos()) QTest::newRow(qPrintable(v.codigo)) << v.codigo;
  }
  // The window active with the stored operator of that code shown, as the
  // search hands it back.
  Frmcadastrooperadores* mostraAtiva(const QString& codigo) {
    Frmcadastrooperadores* w = mostra(codigo);
    w->activateWindow();
    // Returns nullptr when activation times out, and the callers check for it with QVERIFY(w).
    if (!QTest::qWaitForWindowActive(w)) return nullptr;
    return w;
  }
  // A key to the focused control, once the focus is in c (a keyboard's Tab
  // or a click has put it there).
  // The wait window of a permission read leaves no window active on the
  // offscreen platform, where a window manager would give the activation back.
  static bool focaliza(QWidget* c) {
    // The window is activated first because a widget takes keyboard focus only inside the active
    // window.
    if (QApplication::activeWindow() != c->window()) {
      c->window()->activateWindow();
      if (!QTest::qWaitForWindowActive(c->window())) return false;
    }
    c->setFocus();
    // Waits until the focus has really arrived, so the key that follows goes to c and not to
    // whatever held the focus before.
    return QTest::qWaitFor([c] { return QApplication::focusWidget() == c; });
  }
  static bool espaco(QWidget* c) {
    if (!focaliza(c)) return false;
    // After focaliza the focus widget is c, so the space bar presses or toggles c as the keyboard
    // would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    return true;
  }
  // Types the three password boxes as the operator does: the previous one
  // (when the page asks it), Tab, the new one, Tab, again; then "Salvar".
  static bool digitaSenhas(Frmcadastrooperadores* w, const QString& anterior, const QString& nova) {
    // The previous-password box shows only when the page asks for it. The typing therefore starts
    // either there, with three texts, or at the first new box, with two.
    QLineEdit* primeira = w->Framesenhaanterior->isHidden() ? w->txtnovasenha[0] : w->txtsenha;
    if (!focaliza(primeira)) return false;
    QStringList textos{nova, nova};
    if (primeira == w->txtsenha) textos.prepend(anterior);
    for (int i = 0; i < textos.size(); ++i) {
      // Tab, not setFocus, moves between boxes, so the window's tab order is tested along with the
      // check.
      if (i > 0) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      auto* caixa = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!caixa) return false;
      // Ctrl+A selects any text left in the box, so the typed text replaces it instead of adding
      // to it.
      QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(caixa, textos[i]);
    }
    // Succeeds only if the tab order ended in the retype box and "Salvar" could then be pressed
    // with the space bar.
    return QApplication::focusWidget() == w->txtnovasenha[1] && espaco(w->cmdoksenha);
  }
  void outrosIntactos(const QString& codigo) {
    for (const Vizinho& v : vizinhos()) {
      if (v.codigo == codigo) continue;
      // Each other operator's stored hash still matches his own password, and his stored
      // permissions are still {6, his own}.
      QVERIFY2(senhas::confere(senhaGuardada(v.codigo), v.senha), qPrintable(v.codigo));
      QCOMPARE(*funcoesacesso::lepermissoesbanco(v.codigo), apoio::permissoes({6, v.permissao}));
    }
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    // The windows are closed and their deferred deletes processed before the environment, and with
    // it the databases they read, goes away.
    apoio::fechaJanelas();
    amb.reset();
  }

  void abreArea() {
    auto db = amb->cadastros();
    // The signed-in 00001 holds only "Operadores" (4) and views 00002, another operator, whose
    // previous password is therefore asked.
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Gerente"), true, QStringLiteral("g"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Caixa"), true, QStringLiteral("velha"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({6, 57}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    QVERIFY(!w->Framesenha->isHidden());
    QVERIFY(w->framedados->isHidden());
    QVERIFY(!w->Frameprincipal->isHidden());
    QVERIFY(!w->Frameopcoes->isHidden());
    QVERIFY(w->Frameacessos->isHidden());
    QVERIFY(!w->Framesenhaanterior->isHidden());  // another operator's password
    QVERIFY(!w->cmdoksenha->isEnabled());
    // The ticks shown are 00002's stored permissions (6, 57), not those of the signed-in operator,
    // who holds 4.
    QVERIFY(w->chkopcao[6]->isChecked());
    QVERIFY(w->chkopcao[57]->isChecked());
    QVERIFY(!w->chkopcao[4]->isChecked());
    QVERIFY(w->Framepaginaacesso[2]->isHidden());
    QVERIFY(w->Framepaginaacesso[3]->isHidden());
    // Nothing secret in the window: only the stored hash.
    QVERIFY(w->txtdescripto->text().startsWith(QStringLiteral("$argon2id$")));
    // Cancelling goes back to the data frame with the extra-data frame closed.
    w->cmdcancelasenha->click();
    QVERIFY(w->Framesenha->isHidden());
    QVERIFY(!w->framedados->isHidden());
    QVERIFY(w->Framemaisdados->isHidden());
  }

  void verificacoesEmOrdem_data() {
    QTest::addColumn<QString>("anterior");
    QTest::addColumn<QString>("nova");
    QTest::addColumn<QString>("redigitada");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // Each row fills one more box than the row before, so each of the checks in turn is the first
    // to fail. foco names the box that should take the focus for that failure.
    QTest::newRow("sem anterior") << QString() << QString() << QString()
                                  << QStringLiteral("Você deve digitar a senha anterior!") << QStringLiteral("txtsenha");
    QTest::newRow("sem nova") << QStringLiteral("x") << QString() << QString()
                              << QStringLiteral("Você deve digitar a nova senha!") << QStringLiteral("txtnovasenha_0");
    QTest::newRow("sem repetição") << QStringLiteral("x") << QStringLiteral("nova") << QString()
                                   << QStringLiteral("Você deve redigitar a nova senha!")
                                   << QStringLiteral("txtnovasenha_1");
    // "nova" and "Nova" differ only in case, so the retype check compares case by case.
    QTest::newRow("diferentes") << QStringLiteral("x") << QStringLiteral("nova") << QStringLiteral("Nova")
                                << QStringLiteral("Redigite corretamente a nova senha!")
                                << QStringLiteral("txtnovasenha_1");
    QTest::newRow("anterior errada") << QStringLiteral("x") << QStringLiteral("nova") << QStringLiteral("nova")
                                     << QStringLiteral("A senha anterior não confere com a digitada!")
                                     << QStringLiteral("txtsenha");
    // An empty foco marks the row that passes every check.
    QTest::newRow("certa") << QStringLiteral("velha") << QStringLiteral("nova") << QStringLiteral("nova")
                           << QStringLiteral("Senha de Acesso Alterada com Sucesso!!!") << QString();
  }
  void verificacoesEmOrdem() {
    QFETCH(QString, anterior);
    QFETCH(QString, nova);
    QFETCH(QString, redigitada);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Caixa"), true,
                          QStringLiteral("velha"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    QVERIFY(!w->Framealterasenha->isHidden());
    QVERIFY(w->cmdoksenha->isEnabled());
    digita(w, anterior, nova, redigitada);
    w->cmdoksenha->click();
    // Exactly one message is shown: the checks stop at the first one that fails.
    QCOMPARE(pt().mensagens.size(), 1);
    QCOMPARE(pt().ultimaMensagem(), mensagem);
    const QString guardada = senhaGuardada(QStringLiteral("00002"));
    if (foco.isEmpty()) {
      QCOMPARE(pt().mensagens.last().icone, Icone::Informacao);
      QVERIFY(senhas::confere(guardada, QStringLiteral("nova")));
      QVERIFY(w->Framesenha->isHidden());
      QVERIFY(w->txtnovasenha[0]->text().isEmpty());
      QCOMPARE(w->txtdescripto->text(), guardada);
      // The area works again in the same opening, now against the new password.
      w->cmddefinesenha->click();
      w->cmdalterasenha->click();
      digita(w, QStringLiteral("nova"), QStringLiteral("outra"), QStringLiteral("outra"));
      w->cmdoksenha->click();
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
      QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00002")), QStringLiteral("outra")));
    } else {
      QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
      QVERIFY(senhas::confere(guardada, QStringLiteral("velha")));
      QVERIFY(!w->Framesenha->isHidden());
      QVERIFY(!w->Framesenhaanterior->isHidden());
      QVERIFY(w->focusWidget());
      // The focus lands on the box the message is about, named by its object name, so the operator
      // can correct it at once.
      QCOMPARE(w->focusWidget()->objectName(), foco);
    }
  }

  // The signed-in operator changing his own password is not asked for the previous one, and an
  // empty previous box is accepted.
  void propriaSenhaSemAnterior() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Gerente"), true,
                          QStringLiteral("g"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    QVERIFY(w->Framesenhaanterior->isHidden());
    w->cmdalterasenha->click();
    digita(w, QString(), QStringLiteral("nova"), QStringLiteral("nova"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00001")), QStringLiteral("nova")));
  }

  // 00003 has no stored password. A guessed previous password matches nothing, and an empty one is
  // taken as the right answer.
  void outroSemSenhaGuardada() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00003"), QStringLiteral("Novo"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00003"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    digita(w, QStringLiteral("chute"), QStringLiteral("n"), QStringLiteral("n"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("A senha anterior não confere com a digitada!"));
    digita(w, QString(), QStringLiteral("n"), QStringLiteral("n"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00003")), QStringLiteral("n")));
  }

  void anteriorConfereComASenhaGuardadaAgora() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Caixa"), true,
                          QStringLiteral("velha"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    // Changed at another station after this window loaded the operator.
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    // The stored hash is replaced after the window has loaded 00002. The check below must read
    // what is stored now, not what the window loaded.
    banco::executa(amb->cadastros(), QStringLiteral("UPDATE operadores SET senha = :s WHERE codigo = '00002'"),
                   {{QStringLiteral(":s"), apoio::hash(QStringLiteral("nova"))}});
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    digita(w, QStringLiteral("velha"), QStringLiteral("x"), QStringLiteral("x"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("A senha anterior não confere com a digitada!"));
    digita(w, QStringLiteral("nova"), QStringLiteral("x"), QStringLiteral("x"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));

    // A new record whose code is typed over the stored one, then put in
    // modify mode, shows no password: the stored one is still asked for,
    // and the operator's row is not replaced by the empty record.
    w->AdicionaRegistrooperador();
    w->txtcodigo->setText(QStringLiteral("00002"));
    w->txtnome->setText(QStringLiteral("Intruso"));
    w->modificarregistro();
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    digita(w, QString(), QStringLiteral("y"), QStringLiteral("y"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Você deve digitar a senha anterior!"));
    // "x" is 00002's stored password since the change above, so the check passes. The save is
    // still refused, because the new record matches no stored row.
    digita(w, QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("y"));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00002")), QStringLiteral("x")));
    w->txtnome->setText(QStringLiteral("Intruso"));
    // A plain save of that record is refused the same way, and 00002's name stays "Caixa".
    w->salvaroperador();
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
    QCOMPARE(banco::valor(amb->cadastros(), QStringLiteral("SELECT nome FROM operadores WHERE codigo = '00002'"))
                 .toString(),
             QStringLiteral("Caixa"));
  }

  void senhaEmNovoRegistroSalvaOperador() {
    // 00009 is signed in but not stored, so the table is empty and the new record proposes code
    // 00001.
    conectado(QStringLiteral("00009"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    w->txtnome->setText(QStringLiteral("Zé"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    // A new operator has no stored password: none is asked for.
    digita(w, QString(), QStringLiteral("abc"), QStringLiteral("abc"));
    // The queued answer Nao declines all permissions for the new operator when the save asks.
    pt().respostas << Resposta::Nao;
    w->cmdoksenha->click();
    QCOMPARE(pt().perguntas.last(),
             QStringLiteral("Deseja que este operador tenha TODAS as Permissões de Acesso ao sistema?"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Zé) cadastrado com sucesso !"));
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00001")), QStringLiteral("abc")));
    // Once 00001 is saved, the window moves on to the next new code.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
  }

  void voltarDescartaSenhaDigitada() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Caixa"), true,
                          QStringLiteral("velha"));
    conectado(QStringLiteral("00009"), apoio::permissoes({4}));
    // A saved operator keeps his password after a typed one is dropped and the record is saved.
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    digita(w, QStringLiteral("velha"), QStringLiteral("x"), QStringLiteral("x"));
    // Cancelling the area empties the typed boxes, so the later save has no password to write.
    w->cmdcancelasenha->click();
    QVERIFY(w->txtnovasenha[0]->text().isEmpty());
    w->modificarregistro();
    // Answers the question the save of a stored operator asks.
    pt().respostas << Resposta::Sim;
    w->salvaroperador();
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00002")), QStringLiteral("velha")));
    // A new record gets the default password.
    w->AdicionaRegistrooperador();
    w->txtnome->setText(QStringLiteral("Novo"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    digita(w, QString(), QStringLiteral("y"), QStringLiteral("y"));
    w->cmdcancelasenha->click();
    pt().respostas << Resposta::Nao;
    w->salvaroperador();
    // The new record took code 00003, after the stored 00002. With its typed password dropped, it
    // is saved with the default password "947".
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00003")), QStringLiteral("947")));
  }

  void restaurarSenha() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Caixa"), true,
                          QStringLiteral("velha"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    // Without permission 29 the restore button shows but cannot be pressed.
    QVERIFY(!w->cmdlimpasenha->isHidden());
    QVERIFY(!w->cmdlimpasenha->isEnabled());
    w->cmdcancelasenha->click();

    // After 29 is stored and reloaded into the session, reopening the area enables the button.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4, 29}));
    funcoesacesso::carregapermissoes(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    w->cmdalterasenha->click();
    QVERIFY(w->cmdlimpasenha->isEnabled());
    // Nao to the confirmation leaves the stored password untouched. Sim then restores it to "947".
    pt().respostas << Resposta::Nao;
    w->cmdlimpasenha->click();
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Deseja realmente restaurar a senha do funcionário: Caixa ?"));
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00002")), QStringLiteral("velha")));
    pt().respostas << Resposta::Sim;
    w->cmdlimpasenha->click();
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("Senha Restaurada com sucesso! A senha atual deste funcionário é \"947\" , sem as aspas!"));
    QVERIFY(senhas::confere(senhaGuardada(QStringLiteral("00002")), QStringLiteral("947")));
    // After the restore the window is back in read-only mode, showing the options and not the
    // change frame.
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVERIFY(!w->Frameopcoes->isHidden());
    QVERIFY(w->Framealterasenha->isHidden());
  }

  void paginaDePermissoes() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Caixa"), true,
                          QStringLiteral("c"));
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    // Permission 4 alone does not open the permission page: the page also wants 35, granted below.
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("ACESSO NEGADO!"));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
    QVERIFY(!w->Frameopcoes->isHidden());
    QVERIFY(w->Frameacessos->isHidden());

    // He grants what he holds himself.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"),
                                        apoio::permissoes({4, 35, 7, 15, 37, 38, 39, 40, 41, 42, 43}));
    funcoesacesso::carregapermissoes(QStringLiteral("00001"));
    w->cmdpermissoes->click();
    QVERIFY(!w->Frameacessos->isHidden());
    QVERIFY(!w->Framebarra->isHidden());
    QVERIFY(w->cmdoksenha->isEnabled());
    // Boxes 37 to 43 come ticked and locked even though 00002 has no acesso row yet. The save
    // below stores them for him.
    for (int n = 37; n <= 43; ++n) {
      QVERIFY(w->chkopcao[n]->isChecked());
      QVERIFY(!w->chkopcao[n]->isEnabled());
    }
    QCOMPARE(w->chkopcao[30]->text(), QStringLiteral(" Abrir Gaveta Utilizando Menu"));
    // Tabs: page 0 and page 1; pages 2 and 3 never show.
    w->mpacesso->setCurrentIndex(1);
    QVERIFY(w->Framepaginaacesso[0]->isHidden());
    QVERIFY(!w->Framepaginaacesso[1]->isHidden());
    w->mpacesso->setCurrentIndex(0);
    QVERIFY(!w->Framepaginaacesso[0]->isHidden());
    QVERIFY(w->Framepaginaacesso[1]->isHidden());
    QVERIFY(w->Framepaginaacesso[2]->isHidden());
    w->chkopcao[7]->setChecked(true);
    w->chkopcao[15]->setChecked(true);  // a box of a page nobody sees
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    QVERIFY(w->Frameacessos->isHidden());
    QVERIFY(!w->Frameopcoes->isHidden());
    QVERIFY(!w->cmdoksenha->isEnabled());
    // The stored set is the two ticks plus the locked 37 to 43, and the save leaves exactly one
    // acesso row for the code.
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00002")),
             apoio::permissoes({7, 15, 37, 38, 39, 40, 41, 42, 43}));
    QCOMPARE(apoio::contaLinhas(amb->cadastros(), QStringLiteral("SELECT COUNT(*) FROM acesso WHERE codigo = '00002'")),
             1);
  }

  // The last active operator holding "Operadores" (4) and "Ajustar
  // Permissões de Acesso" (35) cannot take either from himself.
  void ultimoGestorNaoPerdeAsPermissoes_data() {
    // retirada is the permission unticked, 4 or 35. outrogestor makes Beto, who holds both, active
    // or inactive.
    QTest::addColumn<int>("retirada");
    QTest::addColumn<bool>("outrogestor");
    QTest::newRow("sem Operadores") << 4 << false;
    QTest::newRow("sem Permissões de Acesso") << 35 << false;
    QTest::newRow("outro gestor ativo") << 4 << true;
  }
  void ultimoGestorNaoPerdeAsPermissoes() {
    QFETCH(int, retirada);
    QFETCH(bool, outrogestor);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), outrogestor, QStringLiteral("b"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({4, 35}));
    // todasMenos44 holds 4 and 35, so Ana is a manager, the only active one unless Beto is active.
    conectado(QStringLiteral("00001"), apoio::todasMenos44());
    Frmcadastrooperadores* w = mostra(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    QVERIFY(!w->Frameacessos->isHidden());
    w->chkopcao[retirada]->setChecked(false);
    w->cmdoksenha->click();
    if (outrogestor) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
      QVERIFY(!(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")))[size_t(retirada)]);
      return;
    }
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("Operação cancelada: este é o único operador ativo com as permissões \"Operadores\" e "
                            "\"Ajustar Permissões de Acesso\". Sem elas ninguém mais conseguiria cadastrar "
                            "operadores nem ajustar permissões.\nDê essas duas permissões a outro operador ativo "
                            "antes."));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
    // On refusal Ana's stored permissions are exactly what they were.
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), apoio::todasMenos44());
    // The page stays open with what was ticked, to be mended.
    QVERIFY(!w->Frameacessos->isHidden());
    QVERIFY(w->cmdoksenha->isEnabled());
  }

  // Ana, who manages the operators, gives "Operadores" and "Ajustar
  // Permissões de Acesso" to Beto, then takes "Operadores" from herself: that
  // is refused unless Beto can sign in (active, with a password, under a code
  // the sign-in reads).
  void gestorQueNaoEntraNaoConta_data() {
    // Beto is accepted as another manager only if he can sign in. The six- and four-digit codes
    // are stored forms the sign-in reads, so they count.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("sem senha") << QStringLiteral("00002") << QString() << false;
    QTest::newRow("código antigo de seis algarismos que entra")
        << QStringLiteral("123456") << QStringLiteral("b") << true;
    QTest::newRow("senha que nada confere") << QStringLiteral("00002") << QStringLiteral("!b") << false;
    QTest::newRow("entra") << QStringLiteral("00002") << QStringLiteral("b") << true;
    QTest::newRow("código antigo de quatro algarismos que entra") << QStringLiteral("0002") << QStringLiteral("b")
                                                                  << true;
  }
  void gestorQueNaoEntraNaoConta() {
    QFETCH(QString, codigo);
    QFETCH(QString, senha);
    QFETCH(bool, aceito);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    // "!b": a stored text that is no password hash, so no typing matches it.
    apoio::insereOperador(db, codigo, QStringLiteral("Beto"), true, senha.startsWith(u'!') ? QString() : senha);
    if (senha.startsWith(u'!'))
      banco::executa(db, QStringLiteral("UPDATE operadores SET senha = :s WHERE codigo = :c"),
                     {{QStringLiteral(":s"), senha.mid(1)}, {QStringLiteral(":c"), codigo}});
    conectado(QStringLiteral("00001"), apoio::todasMenos44());

    Frmcadastrooperadores* w = mostra(codigo);
    QCOMPARE(w->txtnome->text(), QStringLiteral("Beto"));
    // Beto's page is saved with 4 and 35. This always succeeds, since it takes nothing from Ana.
    apoio::concedeGestao(w);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    QVERIFY((*funcoesacesso::lepermissoesbanco(codigo))[4]);
    QVERIFY((*funcoesacesso::lepermissoesbanco(codigo))[35]);

    // Back on Ana's page, unticking 4 is refused unless Beto can sign in as the other manager.
    w->cmdcancelasenha->click();
    w->carregaoperadorcodigo(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    w->chkopcao[4]->setChecked(false);
    w->cmdoksenha->click();
    if (aceito) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
      QVERIFY(!(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")))[4]);
      return;
    }
    QVERIFY2(pt().ultimaMensagem().contains(QStringLiteral("único operador ativo")), qPrintable(pt().ultimaMensagem()));
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), apoio::todasMenos44());
  }

  // A rewrite that leaves the only manager who signs in without a password
  // takes his way in: refused like his deactivation. Another operator's
  // rewrite without a password is an ordinary one.
  void gestorNaoFicaSemSenha() {
    // Both hold 4 and 35, but Beto has no password, so Ana is the only manager who can sign in.
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4, 35}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({4, 35}));
    funcoescadastrooperadores::Operador ana = *funcoescadastrooperadores::leoperador(QStringLiteral("00001"));
    ana.senha.clear();
    // Clearing Ana's password would leave no manager able to sign in, so the rewrite throws
    // OperadorRecusado and writes nothing.
    QVERIFY_THROWS_EXCEPTION(funcoesacesso::OperadorRecusado, funcoescadastrooperadores::reescreveoperador(ana));
    // apoio::hash caches per password, so this is the very string inserted for "a", and an equal
    // string proves the row untouched.
    QCOMPARE(senhaGuardada(QStringLiteral("00001")), apoio::hash(QStringLiteral("a")));
    funcoescadastrooperadores::Operador beto = *funcoescadastrooperadores::leoperador(QStringLiteral("00002"));
    beto.nome = QStringLiteral("Beto Souza");
    // Beto is not the one manager who signs in, so his rewrite without a password goes through.
    QVERIFY(funcoescadastrooperadores::reescreveoperador(beto));
    QCOMPARE(funcoescadastrooperadores::retornanomeoperador(QStringLiteral("00002")), QStringLiteral("Beto Souza"));
  }

  // The permission page grants only what the signed-in operator holds: a box
  // he lacks cannot be ticked, and a tick that reaches it anyway is not
  // stored; one the operator already had can still be taken away.
  void paginaConcedeSoOQueOConcedenteTem() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Caixa"), true,
                          QStringLiteral("c"));
    // 00002 already holds 8 and 9, neither of which the signed-in operator holds.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({8, 9}));
    conectado(QStringLiteral("00001"), apoio::permissoes({4, 6, 35, 37, 38, 39, 40, 41, 42, 43}));
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    QVERIFY(w->chkopcao[6]->isEnabled());
    QVERIFY(!w->chkopcao[7]->isEnabled());   // not held, not ticked
    QVERIFY(w->chkopcao[8]->isEnabled());    // not held, but his already
    w->chkopcao[6]->setChecked(true);
    w->chkopcao[7]->setChecked(true);  // reached anyway
    w->chkopcao[8]->setChecked(false);
    w->cmdoksenha->click();
    // Two messages: the warning that the ungranted ticks were dropped, then the success of the
    // save.
    QCOMPARE(pt().mensagens.size(), 2);
    QCOMPARE(pt().mensagens.at(0).texto,
             QStringLiteral("Você só pode conceder as permissões que você mesmo possui: as demais marcadas não "
                            "foram gravadas."));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    // 6 is added, the forced 7 is dropped, 8 is taken away, and 9 stays because it was already
    // his. 37 to 43 come with the save.
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00002")),
             apoio::permissoes({6, 9, 37, 38, 39, 40, 41, 42, 43}));
    // After the save the box shows what was stored, so the dropped tick is cleared.
    QVERIFY(!w->chkopcao[7]->isChecked());
  }

  // On the permission page a box shows on one of the tabs: the tab is
  // clicked, the box reached and switched with the space bar, as a person
  // does. False when no tab shows it.
  bool trocaCaixa(Frmcadastrooperadores* w, int n) {
    QCheckBox* c = w->chkopcao[n];
    // Clicks the tabs in order until one shows the box, and stops at the first that does.
    for (int i = 0; i < w->mpacesso->count() && !c->isVisible(); ++i)
      QTest::mouseClick(w->mpacesso, Qt::LeftButton, {}, w->mpacesso->tabRect(i).center());
    // False also when the box shows but is disabled, so a box the signed-in operator cannot grant
    // fails the test.
    if (!c->isVisible() || !c->isEnabled()) return false;
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Space);
    return true;
  }

  // Every permission the program asks for (the table of the guarded
  // commands) can be ticked and unticked on the permission page of a stored
  // operator, under its caption.
  void cadaPermissaoPedidaTemSuaCaixa_data() {
    QTest::addColumn<int>("numero");
    using P = permissao::Permissao;
    // Every permission a guarded command asks for gets a row, named by its number and caption.
    for (int n :
         {P::FluxoDeCaixa, P::Clientes, P::DadosDoEstacionamento, P::Operadores, P::Veiculos, P::EntradaDeVeiculos,
          P::SaidaDeVeiculos, P::EstacionamentoEmTempoReal, P::EstornarMensalidade, P::TarifacaoDoEstacionamento,
          P::AbrirCaixa, P::FecharCaixa, P::InjecaoDeCapital, P::RetiradaDeCapital, P::RestaurarSenhasDeAcesso,
          P::EmitirRelatorios, P::Fabricantes, P::AjustarPermissoesDeAcesso, P::ConfiguracaoPadraoDoSistema})
      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(n).arg(funcoesacesso::legendapermissao(n)))) << n;
  }
  void cadaPermissaoPedidaTemSuaCaixa() {
    QFETCH(int, numero);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    // An empty permission set is stored, so each box starts unticked. The loop then ticks it,
    // saves, unticks it and saves again.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({}));
    conectado(QStringLiteral("00001"), apoio::todasMenos44());
    Frmcadastrooperadores* w = mostra(QStringLiteral("00002"));
    // The box's caption must match the caption the table gives that permission number.
    QCOMPARE(w->chkopcao[numero]->text(), funcoesacesso::legendapermissao(numero));
    for (const bool marca : {true, false}) {
      w->cmddefinesenha->click();
      w->cmdpermissoes->click();
      QVERIFY(!w->Frameacessos->isHidden());
      QCOMPARE(w->chkopcao[numero]->isChecked(), !marca);
      QVERIFY2(trocaCaixa(w, numero), "no tab shows the box");
      QCOMPARE(w->chkopcao[numero]->isChecked(), marca);
      w->cmdoksenha->click();
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
      QCOMPARE((*funcoesacesso::lepermissoesbanco(QStringLiteral("00002")))[size_t(numero)], marca);
      // Cancelling closes the area, so the next pass reopens the page and reads the box from
      // storage again.
      w->cmdcancelasenha->click();
    }
  }

  // Ana, the only manager, cannot leave the operators unmanaged; she makes
  // Beto, a stored operator, a manager on his permission page, and then
  // she may give up "Operadores".
  void operadorGuardadoViraGestor() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({2}));
    conectado(QStringLiteral("00001"), apoio::todasMenos44());
    Frmcadastrooperadores* w = mostra(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    // Ana holds "Operadores", so the toggle unticks it. Being the only manager, she is refused.
    QVERIFY(trocaCaixa(w, permissao::Operadores));
    w->cmdoksenha->click();
    QVERIFY2(pt().ultimaMensagem().contains(QStringLiteral("Dê essas duas permissões a outro operador ativo antes")),
             qPrintable(pt().ultimaMensagem()));
    QVERIFY((*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")))[permissao::Operadores]);

    w->cmdcancelasenha->click();
    w->carregaoperadorcodigo(QStringLiteral("00002"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    // Beto gets 4 and 35. The locked 37 to 43 come with the save, as the stored set shows.
    QVERIFY(trocaCaixa(w, permissao::Operadores));
    QVERIFY(trocaCaixa(w, permissao::AjustarPermissoesDeAcesso));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00002")),
             apoio::permissoes({2, 4, 35, 37, 38, 39, 40, 41, 42, 43}));
    // Now another active manager exists, so Ana's next attempt to untick 4 is accepted.
    QVERIFY(funcoesacesso::existegestor());

    w->cmdcancelasenha->click();
    w->carregaoperadorcodigo(QStringLiteral("00001"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    QVERIFY(trocaCaixa(w, permissao::Operadores));
    w->cmdoksenha->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    QVERIFY(!(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")))[permissao::Operadores]);
  }

  void permissoesDeNovoRegistroNaoTocamOutroOperador() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4, 35}));
    conectado(QStringLiteral("00001"), apoio::permissoes({4, 35}));
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    // The new record's proposed code is replaced with Ana's stored one.
    w->txtcodigo->setText(QStringLiteral("00001"));  // typed over the new code
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    // All boxes from 1 to 57 are unticked, so a save that reached Ana's row would strip her of 4
    // and 35.
    for (int n = 1; n <= 57; ++n) w->chkopcao[n]->setChecked(false);
    w->cmdoksenha->click();
    // The save is refused because the code already exists, and Ana's row keeps {4, 35}.
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Já existe funcionário cadastrado com este código, tente modificar !"));
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), apoio::permissoes({4, 35}));
  }

  // The permission page of an operator whose code is longer than the code
  // box reads and writes his own row, never the row of the code's cut.
  void permissoesDoCodigoInteiro_data() { casosDeCodigo(); }
  void permissoesDoCodigoInteiro() {
    QFETCH(QString, codigo);
    insereVizinhos();
    // The signed-in operator holds each operator's own permission (7, 8, 9) and 6, 23 and 24, so
    // every box in play can be granted.
    conectado(QStringLiteral("00001"), apoio::permissoes({4, 35, 6, 7, 8, 9, 23, 24, 37, 38, 39, 40, 41, 42, 43}));
    Frmcadastrooperadores* w = mostraAtiva(codigo);
    QVERIFY(w);
    QVERIFY(espaco(w->cmddefinesenha));
    QVERIFY(!w->Framesenha->isHidden());
    // Only the shown operator's own permission is ticked. A load through the cut code would tick
    // Beto's 7 for Carla.
    for (const Vizinho& v : vizinhos())
      QVERIFY2(w->chkopcao[v.permissao]->isChecked() == (v.codigo == codigo), qPrintable(v.codigo));
    QVERIFY(espaco(w->cmdpermissoes));
    QVERIFY(!w->Frameacessos->isHidden());
    QVERIFY(espaco(w->chkopcao[23]));
    QVERIFY(espaco(w->chkopcao[24]));
    QVERIFY(w->chkopcao[23]->isChecked());
    QVERIFY(w->chkopcao[24]->isChecked());
    QVERIFY(espaco(w->cmdoksenha));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    // The saved set is his old {6, own} plus 23, 24 and the locked 37 to 43, under his full code.
    QCOMPARE(*funcoesacesso::lepermissoesbanco(codigo),
             apoio::permissoes({6, vizinho(codigo).permissao, 23, 24, 37, 38, 39, 40, 41, 42, 43}));
    outrosIntactos(codigo);
    // The page opened again shows what was stored for him.
    QVERIFY(espaco(w->cmdcancelasenha));
    QVERIFY(espaco(w->cmddefinesenha));
    QVERIFY(w->chkopcao[23]->isChecked());
    QVERIFY(w->chkopcao[vizinho(codigo).permissao]->isChecked());
  }

  // Another operator's password changes against his own previous password
  // only, the one of the code's cut refused, and only his hash changes.
  void senhaDoCodigoInteiro_data() { casosDeCodigo(); }
  void senhaDoCodigoInteiro() {
    QFETCH(QString, codigo);
    insereVizinhos();
    conectado(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = mostraAtiva(codigo);
    QVERIFY(w);
    QVERIFY(espaco(w->cmddefinesenha));
    QVERIFY(!w->Framesenhaanterior->isHidden());
    QVERIFY(espaco(w->cmdalterasenha));
    // Opening the change puts the focus in the previous-password box, where digitaSenhas starts
    // typing.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtsenha));
    for (const Vizinho& v : vizinhos()) {
      if (v.codigo == codigo) continue;
      // Every other operator's password is refused as the previous one, Beto's for Carla included,
      // and nothing stored changes.
      QVERIFY(digitaSenhas(w, v.senha, QStringLiteral("nova")));
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("A senha anterior não confere com a digitada!"));
      QVERIFY(senhas::confere(senhaGuardada(codigo), vizinho(codigo).senha));
      outrosIntactos(codigo);
    }
    // Only the shown operator's own password opens the change, and only his hash is rewritten.
    QVERIFY(digitaSenhas(w, vizinho(codigo).senha, QStringLiteral("nova")));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
    QVERIFY(senhas::confere(senhaGuardada(codigo), QStringLiteral("nova")));
    outrosIntactos(codigo);
  }

  // The signed-in operator's own page asks no previous password; the page
  // of any other operator does, the one whose code is his cut included.
  void propriaPaginaDoCodigoInteiro_data() { casosDeCodigo(); }
  void propriaPaginaDoCodigoInteiro() {
    QFETCH(QString, codigo);
    insereVizinhos();
    // The signed-in operator is the data row's code, so the cut of his code belongs to someone
    // else.
    conectado(codigo, apoio::permissoes({4, 6, vizinho(codigo).permissao}));
    for (const Vizinho& v : vizinhos()) {
      if (v.codigo == codigo) continue;
      Frmcadastrooperadores* w = mostraAtiva(v.codigo);
      QVERIFY(w);
      QVERIFY(espaco(w->cmddefinesenha));
      QVERIFY2(!w->Framesenhaanterior->isHidden(), qPrintable(v.codigo));
      QVERIFY(espaco(w->cmdalterasenha));
      // Typing with an empty previous box on another operator's page must stop at the first check.
      QVERIFY(digitaSenhas(w, QString(), QStringLiteral("tomada")));
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Você deve digitar a senha anterior!"));
      QVERIFY(espaco(w->cmdcancelasenha));
    }
    outrosIntactos(codigo);
    Frmcadastrooperadores* w = mostraAtiva(codigo);
    QVERIFY(w);
    QVERIFY(espaco(w->cmddefinesenha));
    // On his own page the previous box is hidden and the focus goes straight to the first
    // new-password box.
    QVERIFY(w->Framesenhaanterior->isHidden());
    QVERIFY(espaco(w->cmdalterasenha));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtnovasenha[0]));
    QVERIFY(digitaSenhas(w, QString(), QStringLiteral("minha")));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
    QVERIFY(senhas::confere(senhaGuardada(codigo), QStringLiteral("minha")));
    outrosIntactos(codigo);
  }
};

QTEST_MAIN(TesteAreaSenha)
#include "test_areasenha.moc"
