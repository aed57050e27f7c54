// The operator registration window: codes and navigation, save, modify and
// delete, the fingerprint road of an unsaved operator, the function keys.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "core/cadastro.h"
#include "core/banco.h"
#include "core/funcoescadastro.h"
#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/impressoesdigitais.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/funcoesacesso.h"
#include "operators/nitgen.h"
#include "operators/operadores.h"
#include "operators/senhas.h"
#include "subscribers/leitorsuprema.h"
#include "subscribers/sdksuprema.h"
#include "tests/operators/apoio.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"

using funcoescadastrooperadores::Operador;

// Drives the operator registration window through its slots, toolbar actions and function keys,
// and checks the results in the window, in the operators and acesso tables, and in the platform
// double's record of messages, questions and queued answers. QtTest runs init before each test
// function and cleanup after it, so every test starts on a fresh environment and an empty
// database.
class TesteFrmcadastrooperadores : public QObject {
  Q_OBJECT
  struct Permite : ConsultasAcesso {
    // Every permission query is answered yes, so the window's buttons never stop at this gate;
    // refusals tested below come from the signed-in session's permissions or from the window's own
    // rules.
    bool disponivel() const override { return true; }
    bool permite(const QString&) override { return true; }
  } permite_;
  // The query object that was installed before init, put back in cleanup so nothing after this
  // test keeps pointing at the member stub.
  ConsultasAcesso* anterior_ = nullptr;
  // Created in init and reset in cleanup, so the database, files and platform double never carry
  // over from one test to the next.
  std::unique_ptr<AmbienteTeste> amb;

  // The platform double: mensagens and perguntas record what the window said and asked, in order.
  // Each answer pushed onto respostas must be queued before the action that asks the question.
  PlataformaTeste& pt() { return amb->plataforma; }

  // Builds the window through its factory and shows it, so its load has run before any check.
  // Tests that send function keys also wait until it is the active window.
  Frmcadastrooperadores* abre() {
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    return w;
  }
  // Reads the whole stored row for one code, with the code bound as a parameter. Tests treat an
  // empty map as "no such operator".
  QVariantMap linha(const QString& codigo) {
    return banco::linha(amb->cadastros(), QStringLiteral("SELECT * FROM operadores WHERE codigo = :c"),
                        {{QStringLiteral(":c"), codigo}});
  }
  // Writes a 4x4 blue JPEG under fotos, creating the folder first. The QVERIFY only leaves this
  // helper on failure, but QtTest still marks the running test as failed.
  void criaFoto(const QString& nome) {
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(amb->caminho(QStringLiteral("fotos/") + nome), "JPG"));
  }

 private slots:
  // The environment has to exist before the stub is installed, because the cleanup order below
  // relies on it.
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // The window's own work: its buttons ask the permission, granted here.
    anterior_ = consultas::instala(&permite_);
  }
  // The original query object is restored and every window is closed while the environment still
  // exists. Only then is the environment destroyed.
  void cleanup() {
    consultas::instala(anterior_);
    apoio::fechaJanelas();
    amb.reset();
  }

  // The stored codes 00002, 00005 and 00001 give a proposal of 00006, one above the highest, even
  // though 00003 is free. The list holds the three codes with no row selected. Going back walks
  // down by value, 00005 then 00002 then 00001, each shown read-only. A fourth step reports the
  // first record and leaves 00001 on screen.
  void codigosEAnterior() {
    auto db = amb->cadastros();
    for (const char* c : {"00002", "00005", "00001"})
      apoio::insereOperador(db, QString::fromLatin1(c), QStringLiteral("Op ") + QString::fromLatin1(c));
    Frmcadastrooperadores* w = abre();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00006"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtdatacadastro->text(), QStringLiteral("14/12/2026"));
    QVERIFY(!w->txtcodigo->isReadOnly());
    QCOMPARE(w->Listacodigosfuncionarios->count(), 3);
    QCOMPARE(w->Listacodigosfuncionarios->currentRow(), -1);
    const QStringList esperados{QStringLiteral("00005"), QStringLiteral("00002"), QStringLiteral("00001")};
    for (const QString& e : esperados) {
      w->registroanterior();
      QCOMPARE(w->txtcodigo->text(), e);
      QCOMPARE(w->txtnome->text(), QStringLiteral("Op ") + e);
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
      QVERIFY(w->txtnome->isReadOnly());
    }
    // None of the three steps produced a message; only the step past the lowest code does.
    QVERIFY(pt().mensagens.isEmpty());
    w->registroanterior();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Primeiro Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
  }

  // With no operators the proposal is 00001, and both directions report the end of the records at
  // once.
  void tabelaVazia() {
    Frmcadastrooperadores* w = abre();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    w->registroanterior();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Primeiro Registro"));
    w->proximoregistro();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Último Registro"));
  }

  // Next follows the list in the order the rows were inserted (00003, 00001, 00002), not in code
  // order. From 00001 a previous step finds nothing lower and leaves both the record and the list
  // index alone. The next step therefore goes to 00002, the third item, and the step after that
  // reports the last record.
  void proximoSegueALista() {
    auto db = amb->cadastros();
    for (const char* c : {"00003", "00001", "00002"})
      apoio::insereOperador(db, QString::fromLatin1(c), QStringLiteral("Op ") + QString::fromLatin1(c));
    Frmcadastrooperadores* w = abre();
    w->proximoregistro();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));  // the table's order
    w->proximoregistro();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    // Previous steps walk by value and leave the list where it was.
    w->registroanterior();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    w->proximoregistro();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    w->proximoregistro();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Último Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
  }

  // The same save runs with the all-permissions question answered yes and answered no.
  void salvaNovo_data() {
    QTest::addColumn<bool>("todas");
    QTest::newRow("todas as permissões") << true;
    QTest::newRow("nenhuma permissão") << false;
  }
  // The session signs in as 00009 holding every permission, so a yes may grant them all. An acesso
  // row already stored for 00001 must be replaced rather than merged, and the tick on option 5
  // must not survive either answer. After the save, the window must be a clean new record.
  void salvaNovo() {
    QFETCH(bool, todas);
    // Signed in with every permission: he may grant them all.
    Sessao::Permissoes tudo;
    tudo.fill(true);
    sessao().entra(QStringLiteral("00009"), QString());
    sessao().concede(tudo);
    // A row left under the code by an earlier operator is not inherited.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({1, 44}));
    Frmcadastrooperadores* w = abre();
    w->txtnome->setText(QStringLiteral("Dora"));
    w->optfemea->setChecked(true);
    w->chkprofessor->setChecked(true);
    w->txtcpf->setText(QStringLiteral("12345678901"));
    w->cbestado->setEditText(QStringLiteral("SP - São Paulo"));
    w->chkopcao[5]->setChecked(true);  // overridden by the answer below
    pt().respostas << (todas ? Resposta::Sim : Resposta::Nao);
    // Toolbar actions are indexed from zero, so index 6 is the seventh button.
    w->Barraferramentas->actions().at(6)->trigger();  // button 7, save
    QCOMPARE(pt().perguntas.last(),
             QStringLiteral("Deseja que este operador tenha TODAS as Permissões de Acesso ao sistema?"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Dora) cadastrado com sucesso !"));
    const QVariantMap r = linha(QStringLiteral("00001"));
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("Dora"));
    QCOMPARE(r.value(QStringLiteral("sexo")).toString(), QStringLiteral("F"));
    // A new operator is stored as active.
    QCOMPARE(r.value(QStringLiteral("ativo")).toInt(), 1);
    // The checked professor box is stored in the sobra column.
    QCOMPARE(r.value(QStringLiteral("sobra")).toInt(), 1);
    // Eleven CPF digits are stored with the mask's separators: 12345678901 becomes 123.456.789-01.
    QCOMPARE(r.value(QStringLiteral("cpf")).toString(), QStringLiteral("123.456.789-01"));
    QCOMPARE(r.value(QStringLiteral("estado")).toString(), QStringLiteral("SP - São Paulo"));
    QCOMPARE(r.value(QStringLiteral("datacadastro")).toString(), QStringLiteral("14/12/2026"));
    // Boxes left empty hold no value, masked ones included.
    for (const char* campo : {"rg", "rua", "tel", "celular", "nascimento", "obs", "email", "salario"})
      QVERIFY2(r.value(QString::fromLatin1(campo)).isNull(), campo);
    // A new operator gets no access level.
    QVERIFY(r.value(QStringLiteral("niveldeacesso")).isNull());
    // No password typed: the default one, kept only as its hash.
    const QString senha = r.value(QStringLiteral("senha")).toString();
    // The stored default password is an argon2id hash, and it must check out against the default
    // text.
    QVERIFY(senha.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(senhas::confere(senha, QStringLiteral("947")));
    const auto p = funcoesacesso::lepermissoesbanco(QStringLiteral("00001"));
    QVERIFY(p);
    // Slots 1 to 57 of the stored permissions: with yes, every slot except 44 is set; with no,
    // every slot is clear, option 5 included.
    for (int n = 1; n <= 57; ++n) QCOMPARE((*p)[size_t(n)], todas && n != 44);
    // Exactly one acesso row: the stale 00001 row was overwritten, and the signed-in operator
    // 00009 has none.
    QCOMPARE(apoio::contaLinhas(amb->cadastros(), QStringLiteral("SELECT COUNT(*) FROM acesso")), 1);
    // The window opens again on a new record.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QVERIFY(w->txtnome->text().isEmpty());
    QVERIFY(w->optmacho->isChecked());
    QVERIFY(!w->chkopcao[5]->isChecked());
  }

  // Dates that do not exist are refused naming their box, nothing stored;
  // the mobile box takes nine digits after the area code, or eight in the
  // form such numbers were always stored in.
  void datasECelular_data() {
    // caixa is the object name of a date box, texto the keystrokes typed into it, and rotulo the
    // label the refusal message must quote.
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("rotulo");
    QTest::newRow("data de cadastro") << "txtdatacadastro"
                                      << "KJO4E55"
                                      << "Data Cadastro";
    QTest::newRow("cadastro em 31/02") << "txtdatacadastro"
                                       << "31/02/2026"
                                       << "Data Cadastro";
    QTest::newRow("nascimento") << "txtnascimento"
                                << "12345678"
                                << "Nascimento";
    QTest::newRow("nascimento pela metade") << "txtnascimento"
                                            << "1204"
                                            << "Nascimento";
  }
  // Each row types a bad date into one box and a valid 11-digit mobile number. F5 is then refused,
  // the message quotes the box's label, and no row is written. The date is then corrected and the
  // save succeeds, and a second operator checks the 10-digit mobile form.
  void datasECelular() {
    QFETCH(QString, caixa);
    QFETCH(QString, texto);
    QFETCH(QString, rotulo);
    Frmcadastrooperadores* w = abre();
    QTest::keyClicks(w->txtnome, QStringLiteral("Dora"));
    auto* c = w->findChild<QLineEdit*>(caixa);
    QVERIFY(c);
    QTest::mouseClick(c, Qt::LeftButton);
    // Home, select-all and Delete clear the masked box before typing, so the typed characters do
    // not land after the mask's existing content.
    QTest::keyClick(c, Qt::Key_Home);
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClicks(c, texto);
    // A click puts the focus and cursor in the mobile box; the digits typed next fill its mask,
    // giving (21) 98765-4321.
    QTest::mouseClick(w->txtcelular, Qt::LeftButton);
    QTest::keyClicks(w->txtcelular, QStringLiteral("21987654321"));
    QCOMPARE(w->txtcelular->text(), QStringLiteral("(21) 98765-4321"));
    pt().respostas << Resposta::Nao;
    QTest::keyClick(w->txtcelular, Qt::Key_F5);
    QVERIFY2(pt().ultimaMensagem().contains(QStringLiteral("\"") + rotulo + QStringLiteral("\"")),
             qPrintable(pt().ultimaMensagem()));
    // The refusal comes before anything is written, so the proposed code 00001 has no row.
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());

    // Mended, the operator is stored with the nine-digit mobile.
    QTest::mouseClick(c, Qt::LeftButton);
    QTest::keyClick(c, Qt::Key_Home);
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c, Qt::Key_Delete);
    QTest::keyClicks(
        c, caixa == QLatin1String("txtnascimento") ? QStringLiteral("12041980") : QStringLiteral("14/12/2026"));
    QTest::keyClick(c, Qt::Key_F5);
    const QVariantMap r = linha(QStringLiteral("00001"));
    QCOMPARE(r.value(QStringLiteral("celular")).toString(), QStringLiteral("(21) 98765-4321"));
    if (caixa == QLatin1String("txtnascimento"))
      QCOMPARE(r.value(QStringLiteral("nascimento")).toString(), QStringLiteral("12/04/1980"));

    // Eight digits: the stored form of older numbers.
    QTest::keyClicks(w->txtnome, QStringLiteral("Edu"));
    QTest::mouseClick(w->txtcelular, Qt::LeftButton);
    // Ten digits give (21) 9876-5432, and that text is stored unchanged.
    QTest::keyClicks(w->txtcelular, QStringLiteral("2198765432"));
    QCOMPARE(w->txtcelular->text(), QStringLiteral("(21) 9876-5432"));
    pt().respostas << Resposta::Nao;
    QTest::keyClick(w->txtcelular, Qt::Key_F5);
    QCOMPARE(linha(QStringLiteral("00002")).value(QStringLiteral("celular")).toString(),
             QStringLiteral("(21) 9876-5432"));
  }

  // The same reset is checked after a save and after a delete.
  void depoisDeSalvarOuExcluirComoNova_data() {
    QTest::addColumn<bool>("exclui");
    QTest::newRow("salvar") << false;
    QTest::newRow("excluir") << true;
  }
  // The stored operator has SP and finger 3, while a new record shows RJ and no finger; the delete
  // branch loads the operator first so those values are on screen.
  void depoisDeSalvarOuExcluirComoNova() {
    // An add or a delete leaves the window as a fresh one: the state the
    // load chooses and no finger, so the next operator inherits neither.
    QFETCH(bool, exclui);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    banco::executa(db, QStringLiteral("UPDATE operadores SET estado = 'SP - São Paulo', dedo = '3' "
                                      "WHERE codigo = '00001'"));
    Frmcadastrooperadores* w = abre();
    QCOMPARE(w->cbestado->currentText(), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(w->txtqualdedo->text(), QString());
    // A record must be shown before it can be deleted.
    if (exclui) {
      w->proximoregistro();
      QCOMPARE(w->cbestado->currentText(), QStringLiteral("SP - São Paulo"));
      QCOMPARE(w->txtqualdedo->text(), QStringLiteral("3"));
      pt().respostas << Resposta::Sim;
      w->excluiroperador(w->txtcodigo->text());
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    } else {
      w->txtnome->setText(QStringLiteral("Dora"));
      w->cbestado->setEditText(QStringLiteral("MG - Minas Gerais"));
      pt().respostas << Resposta::Nao;
      w->salvaroperador();
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Dora) cadastrado com sucesso !"));
    }
    // Whichever branch ran, the window is back on a new record with the default state and an empty
    // finger box.
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->cbestado->currentText(), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(w->txtqualdedo->text(), QString());
    w->txtnome->setText(QStringLiteral("Edu"));
    const QString codigo = w->txtcodigo->text();
    pt().respostas << Resposta::Nao;
    // A new operator saved right after must store the default state and no finger, so nothing
    // shown before leaks into his row.
    w->salvaroperador();
    const QVariantMap r = linha(codigo);
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("Edu"));
    QCOMPARE(r.value(QStringLiteral("estado")).toString(), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(r.value(QStringLiteral("dedo")).toString(), QString());
  }

  // First, a save with no name is refused before any question. Then the proposed code is taken by
  // another operator between the proposal and the save: the save moves to the next free code and
  // says so. Finally, a code typed by hand that turns out to be taken is not moved, and nothing is
  // written.
  void salvaSemNomeOuCodigoTomado() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = abre();
    w->salvaroperador();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Você deve digitar o nome do Operador para continuar."));
    // No question was asked because the name check comes first.
    QVERIFY(pt().perguntas.isEmpty());
    // The proposed code registered elsewhere meanwhile: the other operator
    // and his permissions stay, and this one goes under the next free code.
    w->txtnome->setText(QStringLiteral("Outro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({7}));
    // Consumed by the all-permissions question of the save below.
    pt().respostas << Resposta::Sim;
    w->salvaroperador();
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("O código 00002 já foi usado em outro balcão; o registro foi gravado com o código 00003."));
    // Beto's row and his permissions under 00002 are untouched by the save that moved to 00003.
    QCOMPARE(linha(QStringLiteral("00002")).value(QStringLiteral("nome")).toString(), QStringLiteral("Beto"));
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00002")), apoio::permissoes({7}));
    QCOMPARE(linha(QStringLiteral("00003")).value(QStringLiteral("nome")).toString(), QStringLiteral("Outro"));
    // The window now shows the code that was actually used, 00003.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
    QCOMPARE(w->txtnome->text(), QStringLiteral("Outro"));  // what was typed stays
    // A code typed over the proposal and registered elsewhere: nothing is written.
    w->AdicionaRegistrooperador();
    w->txtnome->setText(QStringLiteral("Mais um"));
    w->txtcodigo->setText(QStringLiteral("00007"));
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00007"), QStringLiteral("Caio"), true, QStringLiteral("c"));
    w->salvaroperador();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    QCOMPARE(linha(QStringLiteral("00007")).value(QStringLiteral("nome")).toString(), QStringLiteral("Caio"));
    QCOMPARE(w->txtnome->text(), QStringLiteral("Mais um"));
  }

  // Ana carries values the form does not show: access level 3, a stored print flag, finger 4,
  // commission 5 and a password. A save that only edits her name must leave all of them, and
  // Beto's row, as they were.
  void modificaReescreve() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"), 3);
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    banco::executa(db, QStringLiteral("UPDATE operadores SET impressaoexistente = 1, dedo = '4', comissao = '5' "
                                      "WHERE codigo = '00001'"));
    Frmcadastrooperadores* w = abre();
    w->proximoregistro();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    // Saving a shown record without entering modify mode is refused as already saved, with no
    // question asked.
    w->salvaroperador();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    QVERIFY(pt().perguntas.isEmpty());
    // The save's lookup left the code list on its last item.
    w->proximoregistro();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Último Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    // Modify mode makes the data editable but locks the code box, so the row being rewritten
    // cannot change.
    w->modificarregistro();
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    QVERIFY(!w->txtnome->isReadOnly());
    QVERIFY(w->txtcodigo->isReadOnly());
    w->txtnome->setText(QStringLiteral("Ana Paula"));
    // With no to the confirmation, nothing is written and the stored name stays Ana. The question
    // quotes the stored name, not the edited one.
    pt().respostas << Resposta::Nao;
    w->salvaroperador();
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Deseja alterar os dados de :Ana ?"));
    QCOMPARE(linha(QStringLiteral("00001")).value(QStringLiteral("nome")).toString(), QStringLiteral("Ana"));
    pt().respostas << Resposta::Sim;
    // With yes, the row is rewritten and the window returns to read-only.
    w->salvaroperador();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Funcionário : (Ana Paula) , alterado com sucesso ."));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    const QVariantMap r = linha(QStringLiteral("00001"));
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Paula"));
    QCOMPARE(r.value(QStringLiteral("niveldeacesso")).toInt(), 3);
    QCOMPARE(r.value(QStringLiteral("impressaoexistente")).toInt(), 1);
    QCOMPARE(r.value(QStringLiteral("dedo")).toString(), QStringLiteral("4"));
    QCOMPARE(r.value(QStringLiteral("comissao")).toString(), QStringLiteral("5"));
    // The stored password hash still checks against Ana's password.
    QVERIFY(senhas::confere(r.value(QStringLiteral("senha")).toString(), QStringLiteral("a")));
    QCOMPARE(apoio::contaLinhas(db, QStringLiteral("SELECT COUNT(*) FROM operadores")), 2);
    QCOMPARE(linha(QStringLiteral("00002")).value(QStringLiteral("nome")).toString(), QStringLiteral("Beto"));
  }

  // The row is inserted bypassing the window's formats: no sex, no active value, and a phone and
  // birth date in free text. Loading removes the masks so the stored text shows unchanged, for
  // example 1/2/1980, which a fixed date mask could not show.
  void carregaSemMascarasESexoVazio() {
    auto db = amb->cadastros();
    banco::insere(db, QStringLiteral("operadores"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001")},
                   {QStringLiteral("nome"), QStringLiteral("Ivo")},
                   {QStringLiteral("tel"), QStringLiteral("(21) 2222-3333")},
                   {QStringLiteral("nascimento"), QStringLiteral("1/2/1980")},
                   {QStringLiteral("sobra"), 1}});
    Frmcadastrooperadores* w = abre();
    // Ticked before the load, to prove that the load resets the sex options instead of leaving
    // them as they were.
    w->optfemea->setChecked(true);
    w->proximoregistro();
    // A row with no sex shows the male option; this row, inserted with no active value, shows as
    // inactive; sobra 1 ticks the professor box.
    QVERIFY(w->optmacho->isChecked());
    QVERIFY(w->optinativo->isChecked());
    QVERIFY(w->chkprofessor->isChecked());
    QVERIFY(w->txttel->inputMask().isEmpty());
    QCOMPARE(w->txttel->text(), QStringLiteral("(21) 2222-3333"));
    QCOMPARE(w->txtnascimento->text(), QStringLiteral("1/2/1980"));
    QVERIFY(w->txtcripto->text().isEmpty());
    // A new record gets its masks back and nothing of the operator shown.
    w->AdicionaRegistrooperador();
    QVERIFY(!w->txttel->inputMask().isEmpty());
    // Stripping everything that is not a digit leaves nothing, so the box holds only the mask's
    // literal characters.
    QVERIFY(w->txttel->text().remove(QRegularExpression(QStringLiteral("[^0-9]"))).isEmpty());
    QVERIFY(w->optativo->isChecked());
    QVERIFY(!w->chkprofessor->isChecked());
  }

  // Two operators, each with permissions and photos, and a fingerprint index with a side file
  // saved before the window opens. Deleting Ana must remove her row, her acesso row, both her
  // photos and her index entry, and leave Beto's data whole.
  void exclui() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({5}));
    criaFoto(QStringLiteral("00001p.jpg"));
    criaFoto(QStringLiteral("00001g.jpg"));
    criaFoto(QStringLiteral("00002p.jpg"));
    nitgen::Indice indice;
    indice.adiciona("a1\na2", 900001);
    indice.adiciona("b1", 900002);
    // A return of 0 is what the test requires from saving and, below, from loading the index.
    QCOMPARE(indice.salva(nitgen::arquivoindice()), 0);
    QVERIFY(nitgen::gravalateral(indice.entradas()));

    Frmcadastrooperadores* w = abre();
    // A code with no row is answered with a message and deletes nothing.
    w->excluiroperador(QStringLiteral("00009"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Não existe funcionário cadastrado com este código"));
    w->proximoregistro();
    // Loading Ana shows her photo in the picture box.
    QVERIFY(!w->picfoto->pixmap().isNull());
    pt().respostas << Resposta::Nao;
    // Answering no to the confirmation keeps the row.
    w->excluiroperador(w->txtcodigo->text());
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Deseja Realmente excluir o registro de: Ana"));
    QVERIFY(!linha(QStringLiteral("00001")).isEmpty());
    pt().respostas << Resposta::Sim;
    // Index 7 is the eighth toolbar action; the yes queued above confirms the delete.
    w->Barraferramentas->actions().at(7)->trigger();  // button 8, delete
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());
    QVERIFY(!funcoesacesso::lepermissoesbanco(QStringLiteral("00001")));
    QVERIFY(!QFile::exists(amb->caminho(QStringLiteral("fotos/00001p.jpg"))));
    QVERIFY(!QFile::exists(amb->caminho(QStringLiteral("fotos/00001g.jpg"))));
    // Another operator keeps everything.
    QVERIFY(funcoesacesso::lepermissoesbanco(QStringLiteral("00002")));
    QVERIFY(QFile::exists(amb->caminho(QStringLiteral("fotos/00002p.jpg"))));
    // Both the side file and the index file on disk now hold only the 900002 entry.
    QCOMPARE(nitgen::lelateral(), (QList<nitgen::Entrada>{{900002, 1, 0}}));
    nitgen::Indice lido;
    QCOMPARE(lido.carrega(nitgen::arquivoindice()), 0);
    QCOMPARE(lido.entradas(), (QList<nitgen::Entrada>{{900002, 1, 0}}));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    // After the delete the window proposes 00003, one above the highest remaining code 00002.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
  }

  // An operator who enrolled on the clients' reader is deleted by F6: his
  // prints go with him, so the next operator on his code is not named by
  // that finger; a client's prints under the same digits stay.
  void excluiLevaAsImpressoes() {
    // Beto 00005 enrols one finger as an operator and the client with the same digits enrols
    // another. Deleting Beto with F6 must remove only the operator's template. A later operator
    // Caio under 00005 is then not matched by Beto's finger, and the client's finger still
    // identifies 00005.
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00005"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::todasMenos44());
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00005"), apoio::permissoes({5}));
    sessao().entra(QStringLiteral("00001"), QStringLiteral("Ana"));
    sessao().concede(apoio::todasMenos44());

    DedoVirtual dedo;
    // Reader timings passed to the SDK wrapper before the reader is opened.
    suprema::definetempos(2000, 5000);
    leitorsuprema::LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    // Sends the named finger's touches, extracts a template and waits for the virtual finger to
    // finish. It then stores the template under the given user and returns the reader's status, or
    // -1 when extraction failed, so a failure shows up in the QCOMPARE.
    const auto inscreve = [&](const QString& nome, const QString& usuario) {
      dedo.envia(DedoVirtual::toques(nome));
      QByteArray modelo;
      int tamanho = 0;
      const bool lido = l.ExtractTemplateSuprema(&modelo, &tamanho);
      dedo.aguarda();
      return lido ? l.adicionamodelo(usuario, 6, modelo, tamanho, QString()) : -1;
    };
    // Scans the named finger and returns the matched user only when the reader reports it as
    // located, otherwise an empty string.
    const auto identifica = [&](const QString& nome) {
      dedo.envia({QStringLiteral("SCAN ") + nome});
      QString usuario;
      const auto r = l.identifica(&usuario);
      dedo.aguarda();
      return r == leitorsuprema::LeitorSuprema::Resultado::Localizado ? usuario : QString();
    };
    QCOMPARE(inscreve(QStringLiteral("beto"), impressoesdigitais::usuariooperador(QStringLiteral("00005"))),
             int(suprema::OK));
    QCOMPARE(inscreve(QStringLiteral("cliente"), impressoesdigitais::usuariocliente(QStringLiteral("00005"))),
             int(suprema::OK));
    // Identification looks among clients' prints: the operator's is there, unnamed.
    QVERIFY(impressoesdigitais::tem(QStringLiteral("OP00005")));
    QCOMPARE(identifica(QStringLiteral("beto")), QString());

    Frmcadastrooperadores* w = abre();
    // Function keys reach the window only once it is the active window, so the test waits for that
    // before pressing them.
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    w->carregaoperadorcodigo(QStringLiteral("00005"));
    QCOMPARE(w->txtnome->text(), QStringLiteral("Beto"));
    w->txtnome->setFocus();
    pt().respostas << Resposta::Sim;
    // The yes queued above answers F6's delete confirmation.
    QTest::keyClick(w->txtnome, Qt::Key_F6);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    QVERIFY(linha(QStringLiteral("00005")).isEmpty());
    QVERIFY(!impressoesdigitais::tem(QStringLiteral("OP00005")));

    apoio::insereOperador(db, QStringLiteral("00005"), QStringLiteral("Caio"), true, QStringLiteral("c"));
    // Caio now has code 00005, but Beto's finger is not matched because his template was deleted
    // with him.
    QCOMPARE(identifica(QStringLiteral("beto")), QString());
    QCOMPARE(identifica(QStringLiteral("cliente")), QStringLiteral("00005"));
    // The reader is closed and the session signed out, since both were opened by this test itself.
    l.finalizasensorsuprema();
    sessao().sai();
  }

  // The fingerprint button on an unsaved operator first requires a name, then offers to save. A
  // yes saves the operator with no password hash and no acesso row, unlike an F5 save: the stale
  // permissions for 00001 are removed. The window is then closed.
  void impressaoDeOperadorNaoSalvo() {
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4}));
    Frmcadastrooperadores* w = abre();
    w->cmdimpressao->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Você deve digitar o nome do Operador para continuar."));
    w->txtnome->setText(QStringLiteral("Eva"));
    pt().respostas << Resposta::Nao;
    w->cmdimpressao->click();
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Este registro ainda não foi salvo, deseja salva-lo agora?"));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());
    pt().respostas << Resposta::Sim;
    w->cmdimpressao->click();
    const QVariantMap r = linha(QStringLiteral("00001"));
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("Eva"));
    QVERIFY(r.value(QStringLiteral("senha")).isNull());
    QVERIFY(!funcoesacesso::lepermissoesbanco(QStringLiteral("00001")));
    // Runs the deferred deletions so the closed window is really gone before the existence check.
    apoio::processaExclusoes();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastrooperadores")));
  }

  // botao is the button's object name, leitor the reader setting stored before the window opens,
  // and salvo says whether the operator already has a row.
  void capturasQueNaoEstaoNoPrograma_data() {
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("leitor");
    QTest::addColumn<bool>("salvo");
    QTest::newRow("foto") << QStringLiteral("cmdfoto") << QStringLiteral("2") << true;
  }
  void capturasQueNaoEstaoNoPrograma() {
    // A capture window that is not part of this build is said, not silently skipped.
    QFETCH(QString, botao);
    QFETCH(QString, leitor);
    QFETCH(bool, salvo);
    // The photo window opened by this button is tested with the clients' windows.
    if (botao == QLatin1String("cmdfoto") && janelas::registrada(QStringLiteral("frmcapturafoto")))
      QSKIP("a janela de foto faz parte do programa");
    // The reader setting is read by the window, so it is stored before the window opens.
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), leitor);
    if (salvo) apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"));
    Frmcadastrooperadores* w = abre();
    if (salvo) w->proximoregistro();
    else w->txtnome->setText(QStringLiteral("Eva"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    pt().respostas << Resposta::Sim;
    w->findChild<QPushButton*>(botao)->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Esta função ainda não está disponível nesta versão do sistema."));
    // An already stored operator keeps his row as it was.
    QCOMPARE(linha(QStringLiteral("00001")).value(QStringLiteral("nome")).toString(),
             salvo ? QStringLiteral("Ana") : QStringLiteral("Eva"));
  }

  // Three reader settings with a stored operator, plus a new operator that the button's yes saves
  // first.
  void digitalAbreACapturaDoOperador_data() {
    QTest::addColumn<QString>("leitor");
    QTest::addColumn<bool>("salvo");
    QTest::newRow("sem leitor") << QStringLiteral("0") << true;
    QTest::newRow("primeiro leitor") << QStringLiteral("1") << true;
    QTest::newRow("leitor 5") << QStringLiteral("5") << true;
    QTest::newRow("operador novo") << QStringLiteral("1") << false;
  }
  // The capture window must show the operator's code and name and carry the operador property set
  // to true. Whatever the reader setting, the row holds the stored name, or the new name once the
  // yes has saved it.
  void digitalAbreACapturaDoOperador() {
    // The enrolment window opens for the operator, who stays apart from the
    // client with the same code.
    QFETCH(QString, leitor);
    QFETCH(bool, salvo);
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), leitor);
    if (salvo) apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"));
    Frmcadastrooperadores* w = abre();
    if (salvo) w->proximoregistro();
    else w->txtnome->setText(QStringLiteral("Eva"));
    pt().respostas << Resposta::Sim;
    w->findChild<QPushButton*>(QStringLiteral("cmdimpressao"))->click();
    QWidget* captura = janelas::existente(QStringLiteral("frmcapturaimpressao"));
    QVERIFY(captura);
    QCOMPARE(captura->findChild<QLabel*>(QStringLiteral("lblcodigo"))->text(), QStringLiteral("00001"));
    QCOMPARE(captura->findChild<QLabel*>(QStringLiteral("lblnome"))->text(),
             salvo ? QStringLiteral("Ana") : QStringLiteral("Eva"));
    QVERIFY(captura->property("operador").toBool());
    QCOMPARE(linha(QStringLiteral("00001")).value(QStringLiteral("nome")).toString(),
             salvo ? QStringLiteral("Ana") : QStringLiteral("Eva"));
    // Closed here so the next test does not find a capture window left open.
    janelas::fecha(QStringLiteral("frmcapturaimpressao"));
  }

  // F3 shows 00001. F1 is ignored while toolbar button 1 is disabled and works once it is enabled
  // again, so the keys follow the buttons' state. F2 leaves no message.
  void teclasDeFuncao() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"));
    Frmcadastrooperadores* w = abre();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    QTest::keyClick(w->txtnome, Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    w->botao(1)->setEnabled(false);
    QTest::keyClick(w->txtnome, Qt::Key_F1);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    w->botao(1)->setEnabled(true);
    QTest::keyClick(w->txtnome, Qt::Key_F1);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    // F2 reaches this window too, with nothing to tell.
    QTest::keyClick(w->txtnome, Qt::Key_F2);
    QVERIFY(pt().mensagens.isEmpty());
    // Button 11 asks; F8 closes without asking.
    pt().respostas << Resposta::Nao;
    w->botao(11)->trigger();
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Deseja realmente sair da tela de cadastro de Operadores?"));
    QTest::keyClick(w->txtnome, Qt::Key_F8);
    // Only button 11's question was asked.
    QCOMPARE(pt().perguntas.size(), 1);
    apoio::processaExclusoes();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastrooperadores")));
  }

  // For each key: whether a stored operator is shown first, and the code and status expected after
  // the key.
  void teclasDeFuncaoDentroDaPrincipal_data() {
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("mostrado");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("status");
    QTest::newRow("F1 novo") << int(Qt::Key_F1) << true << QStringLiteral("00003") << QStringLiteral("Novo Registro");
    QTest::newRow("F2 anterior") << int(Qt::Key_F2) << false << QStringLiteral("00002")
                                 << QStringLiteral("Somente Leitura");
    QTest::newRow("F3 próximo") << int(Qt::Key_F3) << false << QStringLiteral("00001")
                                << QStringLiteral("Somente Leitura");
  }
  // F1 from the shown 00001 starts new record 00003. F2 from the new record steps back to 00002.
  // F3 from the new record goes to the first list item, 00001. None of them shows a message.
  // Closed again, the same key pressed on the main window opens that key's counter window.
  void teclasDeFuncaoDentroDaPrincipal() {
    // The main menu carries F1 to F3 too; inside the registration window
    // its own router has them, elsewhere the menu keeps them.
    QFETCH(int, tecla);
    QFETCH(bool, mostrado);
    QFETCH(QString, codigo);
    QFETCH(QString, status);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"));
    Frmprincipal* p = frmprincipal();
    janelas::mostra(p);
    // Loads every permission so the main menu's commands are allowed.
    funcoesacesso::carregatodaspermissoes();
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    Frmcadastrooperadores* w = abre();
    // Only the F1 row shows a stored operator first; the other rows start from the new record.
    if (mostrado) w->proximoregistro();
    w->txtnome->setFocus();
    QTest::keyClick(w->txtnome, Qt::Key(tecla));
    QVERIFY2(pt().mensagens.isEmpty(), qPrintable(pt().ultimaMensagem()));
    QCOMPARE(w->txtcodigo->text(), codigo);
    QCOMPARE(w->lblstatus->text(), status);

    // On the counter view the key is the menu's again.
    janelas::fecha(QStringLiteral("frmcadastrooperadores"));
    apoio::processaExclusoes();
    QVERIFY(p->cmdsaida->isVisible());
    p->cmdsaida->setFocus();
    QTest::keyClick(p->cmdsaida, Qt::Key(tecla));
    // The menu's command opens its counter window.
    const QString janela = tecla == Qt::Key_F1   ? QStringLiteral("frmentrada")
                           : tecla == Qt::Key_F2 ? QStringLiteral("frmsaida")
                                                 : QStringLiteral("frmacesso");
    QVERIFY2(janelas::existente(janela), qPrintable(pt().ultimaMensagem()));
    janelas::fecha(janela);
    apoio::processaExclusoes();
  }

  // Toolbar button 5 opens the search window, labelled with this window's name and the type 3. The
  // code it sends back goes through the JanelaCadastro loader and shows that operator read-only.
  void localizaEDevolveCodigo() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"));
    Frmcadastrooperadores* w = abre();
    w->botao(5)->trigger();
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    QCOMPARE(f->lblnomedoform->text(), QStringLiteral("frmcadastrooperadores"));
    QCOMPARE(f->lbltipo->text(), QStringLiteral("3"));
    // The chosen code comes back through the window's loader and shows that operator read-only.
    qobject_cast<JanelaCadastro*>(w)->carregaregistrocodigo(QStringLiteral("00002"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(w->txtnome->text(), QStringLiteral("Beto"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVERIFY(w->txtnome->isReadOnly());
    janelas::fecha(QStringLiteral("frmlocaliza"));
  }

  // Opening while the search window is active leaves the code box empty. The data page is still
  // the one shown, the password and extra-data frames are hidden, and the password OK button is
  // disabled.
  void abertaParaABusca() {
    // Opened while the search is the active window: no new record, but the
    // window still opens on its data page.
    funcoeslocaliza::abrelocaliza(QStringLiteral("frmcadastrooperadores"), 3,
                                  {QStringLiteral("frmcadastrooperadores"), {}});
    QTRY_COMPARE(janelas::janelaativa(), janelas::existente(QStringLiteral("frmlocaliza")));
    Frmcadastrooperadores* w = abre();
    QVERIFY(w->txtcodigo->text().isEmpty());
    QVERIFY(w->Framesenha->isHidden());
    QVERIFY(w->Framemaisdados->isHidden());
    QVERIFY(!w->framedados->isHidden());
    QVERIFY(!w->cmdoksenha->isEnabled());
  }

  // The operator who manages operators alone (00001: "Operadores" and
  // "Ajustar Permissões de Acesso") cannot take himself away: not by deleting
  // his record, not by making it inactive, and nobody else can delete it.
  void ultimoGestorNaoSai() {
    // Ana and Beto are active and Caio is not; Ana and Caio hold every permission except 44, Beto
    // holds 4 and 42.
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    apoio::insereOperador(db, QStringLiteral("00003"), QStringLiteral("Caio"), false, QStringLiteral("c"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::todasMenos44());
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({4, 42}));
    // An inactive operator does not sign in: he counts for nothing.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00003"), apoio::todasMenos44());
    sessao().entra(QStringLiteral("00001"), QStringLiteral("Ana"));
    sessao().concede(apoio::todasMenos44());
    Frmcadastrooperadores* w = abre();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    w->proximoregistro();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    // The function keys below are sent to the name box of the now-active window.
    w->txtnome->setFocus();

    // His own record: refused before any question.
    QTest::keyClick(w->txtnome, Qt::Key_F6);
    // The own-record check comes before the delete confirmation, so no question is asked.
    QVERIFY(pt().perguntas.isEmpty());
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("Você não pode excluir o seu próprio cadastro. Peça a outro operador com acesso ao "
                            "cadastro de operadores que faça a exclusão."));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
    QVERIFY(!linha(QStringLiteral("00001")).isEmpty());

    // Made inactive: refused, saying why.
    QTest::keyClick(w->txtnome, Qt::Key_F7);
    w->optinativo->click();
    // Queued for the save's confirmation.
    pt().respostas << Resposta::Sim;
    QTest::keyClick(w->txtnome, Qt::Key_F5);
    QVERIFY2(pt().ultimaMensagem().contains(QStringLiteral("único operador ativo")), qPrintable(pt().ultimaMensagem()));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
    // The row is still active after the refused save.
    QCOMPARE(linha(QStringLiteral("00001")).value(QStringLiteral("ativo")).toInt(), 1);

    // Another operator deleting him: refused, nothing deleted.
    sessao().entra(QStringLiteral("00002"), QStringLiteral("Beto"));
    sessao().concede(apoio::permissoes({4, 42}));
    w->carregaoperadorcodigo(QStringLiteral("00001"));
    pt().respostas << Resposta::Sim;
    QTest::keyClick(w->txtnome, Qt::Key_F6);
    QVERIFY2(pt().ultimaMensagem().contains(QStringLiteral("único operador ativo")), qPrintable(pt().ultimaMensagem()));
    QVERIFY(!linha(QStringLiteral("00001")).isEmpty());
    // Ana's permissions are still all but 44 after the refused delete.
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), apoio::todasMenos44());

    // Once another active operator manages operators, he may go.
    banco::executa(db, QStringLiteral("UPDATE operadores SET ativo = 1 WHERE codigo = '00003'"));
    pt().respostas << Resposta::Sim;
    QTest::keyClick(w->txtnome, Qt::Key_F6);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());
  }

  // "TODAS" grants only what the signed-in operator holds; the master
  // sign-in of a new installation holds everything.
  void todasAsPermissoesDoConcedente_data() {
    // The non-master row signs in holding only 4 and 7; the master row signs in with an empty code
    // and every permission loaded.
    QTest::addColumn<bool>("mestre");
    QTest::newRow("operador só com Operadores") << false;
    QTest::newRow("senha mestra") << true;
  }
  // A yes to the all-permissions question grants the signed-in operator's own set. The master gets
  // every permission except 44 and the success message alone. An operator holding only 4 and 7
  // gets a warning first, and the new operator receives only 4 and 7.
  void todasAsPermissoesDoConcedente() {
    QFETCH(bool, mestre);
    if (mestre) {
      sessao().entra(QString(), QString());
      funcoesacesso::carregatodaspermissoes();
    } else {
      sessao().entra(QStringLiteral("00009"), QStringLiteral("Beto"));
      sessao().concede(apoio::permissoes({4, 7}));
    }
    Frmcadastrooperadores* w = abre();
    QTest::keyClicks(w->txtnome, QStringLiteral("Dora"));
    pt().respostas << Resposta::Sim;
    QTest::keyClick(w->txtnome, Qt::Key_F5);
    QCOMPARE(pt().perguntas.last(),
             QStringLiteral("Deseja que este operador tenha TODAS as Permissões de Acesso ao sistema?"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Dora) cadastrado com sucesso !"));
    if (mestre) {
      QCOMPARE(pt().mensagens.size(), 1);
      QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), apoio::todasMenos44());
    } else {
      QCOMPARE(pt().mensagens.size(), 2);
      QCOMPARE(pt().mensagens.first().texto,
               QStringLiteral("Você só pode conceder as permissões que você mesmo possui: o novo operador receberá "
                              "somente essas."));
      QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00001")), apoio::permissoes({4, 7}));
    }
  }

  // The sign-in list reads five digits: any other code is refused at save.
  void codigoDeCincoAlgarismos_data() {
    // codigo is typed over the proposal; aceito says whether the save must succeed.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("seis algarismos") << QStringLiteral("000011") << false;
    QTest::newRow("quatro algarismos") << QStringLiteral("0011") << false;
    QTest::newRow("letra") << QStringLiteral("0001A") << false;
    QTest::newRow("com espaço") << QStringLiteral(" 0011") << false;
    QTest::newRow("cinco algarismos") << QStringLiteral("00011") << true;
  }
  // With Ana stored, any code other than five digits is refused at F5 with an exclamation and no
  // question. The refusal leaves Dora unsaved and her name in place, with the focus back in the
  // code box. The fingerprint button's save is refused the same way. A five-digit code is stored.
  void codigoDeCincoAlgarismos() {
    QFETCH(QString, codigo);
    QFETCH(bool, aceito);
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"));
    Frmcadastrooperadores* w = abre();
    QTest::keyClicks(w->txtnome, QStringLiteral("Dora"));
    w->txtcodigo->setFocus();
    w->txtcodigo->selectAll();
    QTest::keyClick(w->txtcodigo, Qt::Key_Delete);
    QTest::keyClicks(w->txtcodigo, codigo);
    // The box accepts every one of these texts as typed, so the refusal can only come from the
    // save.
    QCOMPARE(w->txtcodigo->text(), codigo);
    pt().respostas << Resposta::Nao;
    QTest::keyClick(w->txtcodigo, Qt::Key_F5);
    if (aceito) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Dora) cadastrado com sucesso !"));
      QVERIFY(!linha(codigo).isEmpty());
      return;
    }
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("A matrícula do operador deve ter 5 algarismos, como 00012. "
                                                   "Corrija a matrícula para continuar."));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
    QVERIFY(pt().perguntas.isEmpty());
    QVERIFY(linha(codigo).isEmpty());
    // Only Ana's row exists.
    QCOMPARE(apoio::contaLinhas(amb->cadastros(), QStringLiteral("SELECT COUNT(*) FROM operadores")), 1);
    QCOMPARE(w->txtnome->text(), QStringLiteral("Dora"));
    QCOMPARE(w->focusWidget(), static_cast<QWidget*>(w->txtcodigo));
    // The fingerprint road adds the operator too: refused the same way.
    pt().respostas << Resposta::Sim;
    w->cmdimpressao->click();
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("A matrícula do operador deve ter 5 algarismos, como 00012. "
                                                   "Corrija a matrícula para continuar."));
    QVERIFY(linha(codigo).isEmpty());
  }

  // "Novo" proposes a code the five-digit rule accepts: codes of another
  // form, such as an older one above 99999, are left out; once 99999 is
  // taken, the lowest free one.
  void codigoPropostoDeCincoAlgarismos_data() {
    // guardados are the codes stored before the window opens; proposto is the code F1 must offer.
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("código antigo acima de 99999") << QStringList{QStringLiteral("00007"), QStringLiteral("123456")}
                                                  << QStringLiteral("00008");
    QTest::newRow("só o código antigo") << QStringList{QStringLiteral("123456")} << QStringLiteral("00001");
    QTest::newRow("outras formas") << QStringList{QStringLiteral("00003"), QStringLiteral("0099"),
                                                  QStringLiteral("00050 "), QStringLiteral("A0100")}
                                   << QStringLiteral("00004");
    QTest::newRow("99999 tomado") << QStringList{QStringLiteral("00001"), QStringLiteral("00002"),
                                                 QStringLiteral("99999"), QStringLiteral("00004")}
                                  << QStringLiteral("00003");
    QTest::newRow("cinco algarismos") << QStringList{QStringLiteral("00001"), QStringLiteral("00002")}
                                      << QStringLiteral("00003");
  }
  // The five rows check the proposal. 00007 and 123456 give 00008, and 123456 alone gives 00001,
  // because six digits do not count. Among 00003, 0099, a padded 00050 and A0100, only 00003
  // counts, giving 00004. With 99999 taken the lowest free code is used, so 00001, 00002, 99999
  // and 00004 give 00003. 00001 and 00002 give 00003.
  void codigoPropostoDeCincoAlgarismos() {
    QFETCH(QStringList, guardados);
    QFETCH(QString, proposto);
    for (const QString& c : guardados) apoio::insereOperador(amb->cadastros(), c, QStringLiteral("Op ") + c);
    Frmcadastrooperadores* w = abre();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    w->txtnome->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);  // a stored operator first
    QVERIFY(w->txtcodigo->text() != proposto);
    // F1 from a shown operator, so the proposal is computed again instead of being the one from
    // the open.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtcodigo->text(), proposto);
    w->txtnome->setFocus();
    QTest::keyClicks(w->txtnome, QStringLiteral("Dora"));
    pt().respostas << Resposta::Nao;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Dora) cadastrado com sucesso !"));
    QCOMPARE(linha(proposto).value(QStringLiteral("nome")).toString(), QStringLiteral("Dora"));
    // The next new record proposes the next free code.
    QVERIFY(funcoescadastrooperadores::codigovalido(w->txtcodigo->text()));
    QVERIFY(linha(w->txtcodigo->text()).isEmpty());
  }

  // Every code from 00001 to 99999 taken: "Novo" says so and proposes none.
  void todosOsCodigosTomados() {
    // A recursive query inserts all 99999 codes from 00001, every one inactive; inactive rows
    // still count as taken.
    banco::executa(amb->cadastros(),
                   QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
                                  "INSERT INTO operadores (codigo, nome, ativo, sexo) "
                                  "SELECT printf('%05d', i), 'Op', 0, 'M' FROM n"));
    Frmcadastrooperadores* w = abre();
    // No code is proposed, and the message comes as the window opens.
    QCOMPARE(w->txtcodigo->text(), QString());
    QCOMPARE(pt().ultimaMensagem(),
             QStringLiteral("Todas as matrículas de operador, de 00001 a 99999, já estão em uso. Para cadastrar um "
                            "novo operador, exclua antes o cadastro de um operador que não trabalha mais aqui."));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
  }

  // An operator shown, then F7 and F5 with nothing edited: the row keeps the
  // sex as it was stored; a sex changed on the window is written "F" or "M".
  void sexoGuardadoVoltaComoFoiLido_data() {
    // guardado is the stored sex (invalid meaning NULL), feminino the option the window must show,
    // clica the option clicked before the save, and gravado the expected stored value (invalid
    // meaning NULL).
    QTest::addColumn<QVariant>("guardado");
    QTest::addColumn<bool>("feminino");  // what the window shows
    QTest::addColumn<QString>("clica");  // the option clicked before the save, if any
    QTest::addColumn<QVariant>("gravado");
    QTest::newRow("f minúsculo") << QVariant(QStringLiteral("f")) << true << QString() << QVariant(QStringLiteral("f"));
    QTest::newRow("F") << QVariant(QStringLiteral("F")) << true << QString() << QVariant(QStringLiteral("F"));
    QTest::newRow("M") << QVariant(QStringLiteral("M")) << false << QString() << QVariant(QStringLiteral("M"));
    QTest::newRow("m minúsculo") << QVariant(QStringLiteral("m")) << false << QString()
                                 << QVariant(QStringLiteral("m"));
    QTest::newRow("nenhum") << QVariant() << false << QString() << QVariant();
    QTest::newRow("f mudado para M") << QVariant(QStringLiteral("f")) << true << QStringLiteral("optmacho")
                                     << QVariant(QStringLiteral("M"));
    QTest::newRow("nenhum mudado para F")
        << QVariant() << false << QStringLiteral("optfemea") << QVariant(QStringLiteral("F"));
  }
  // F3 loads Ana, F7 modifies and F5 saves with yes. The female option shows for f and F, and the
  // male option for M, m and NULL. When nothing was clicked the stored value comes back byte for
  // byte, so a lower-case letter stays lower case and NULL stays NULL. A clicked option writes M
  // or F.
  void sexoGuardadoVoltaComoFoiLido() {
    QFETCH(QVariant, guardado);
    QFETCH(bool, feminino);
    QFETCH(QString, clica);
    QFETCH(QVariant, gravado);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    banco::executa(db, QStringLiteral("UPDATE operadores SET sexo = :s WHERE codigo = '00001'"),
                   {{QStringLiteral(":s"), guardado.isValid() ? guardado : QVariant(QMetaType::fromType<QString>())}});
    Frmcadastrooperadores* w = abre();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    w->txtnome->setFocus();
    // Waits until some widget has the focus, since the keys are sent to whatever holds it.
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QCOMPARE(w->optfemea->isChecked(), feminino);
    QCOMPARE(w->optmacho->isChecked(), !feminino);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    if (!clica.isEmpty()) w->findChild<QRadioButton*>(clica)->click();
    pt().respostas << Resposta::Sim;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Funcionário : (Ana) , alterado com sucesso ."));
    const QVariant sexo = linha(QStringLiteral("00001")).value(QStringLiteral("sexo"));
    QCOMPARE(sexo.isNull(), !gravado.isValid());
    if (gravado.isValid()) QCOMPARE(sexo.toString(), gravado.toString());
  }

  // F1 on the password and permission area starts the new record on the data
  // page, with the focus in its first box, and none of the ticks of the
  // operator shown before; F1 on the data page does the same.
  void novoRegistroNaPaginaDeDados_data() {
    QTest::addColumn<QString>("pagina");
    QTest::newRow("dados") << QString();
    QTest::newRow("opções") << QStringLiteral("cmddefinesenha");
    QTest::newRow("alterar senha") << QStringLiteral("cmdalterasenha");
    QTest::newRow("permissões") << QStringLiteral("cmdpermissoes");
  }
  // Ana is shown with every permission except 44. The test either stays on the data page or opens
  // the options page, the password change box or the permissions page, and then presses F1. The
  // new record 00002 must open on the data page with the focus in the code box and every
  // permission tick cleared. Saving Dora with no stores an empty permission set.
  void novoRegistroNaPaginaDeDados() {
    QFETCH(QString, pagina);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::todasMenos44());
    sessao().entra(QStringLiteral("00001"), QStringLiteral("Ana"));
    sessao().concede(apoio::todasMenos44());
    Frmcadastrooperadores* w = abre();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    w->txtnome->setFocus();
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    if (!pagina.isEmpty()) {
      // Each non-data page is reached through the options button first; the two deeper pages take
      // one more click.
      w->cmddefinesenha->click();
      if (pagina != QLatin1String("cmddefinesenha")) w->findChild<QPushButton*>(pagina)->click();
      QVERIFY(!w->Framesenha->isHidden());
      QVERIFY(w->framedados->isHidden());
      // Ana's ticks are shown, so the F1 below has something to clear.
      QVERIFY(w->chkopcao[4]->isChecked());
      // The operator works on the page: the window active, the keys in a box
      // of the page (the password box the page itself chose, where there is one).
      w->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(w));
      // The focus goes to the password box on the change page, to the change button on the options
      // page, and to the OK button on the permissions page.
      QWidget* caixa = pagina == QLatin1String("cmdalterasenha") ? static_cast<QWidget*>(w->txtsenha)
                                                                 : static_cast<QWidget*>(w->cmdoksenha);
      if (pagina == QLatin1String("cmddefinesenha")) caixa = w->cmdalterasenha;
      caixa->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), caixa);
      // Text typed into the password box makes sure F1 still works with a half-finished password
      // change.
      if (pagina == QLatin1String("cmdalterasenha")) QTest::keyClicks(caixa, QStringLiteral("abc"));
    }
    // The key is sent to the window as a whole instead of to one box, since the page that had the
    // focus is about to be hidden.
    teclanajanela(w, Qt::Key_F1);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QVERIFY(w->Framesenha->isHidden());
    QVERIFY(w->framedados->isVisible());
    QVERIFY(w->Frameacesso->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtcodigo));
    QVERIFY(w->txtcodigo->isVisible());
    QVERIFY(!w->txtcodigo->isReadOnly());
    // All 57 permission ticks are clear, so Ana's permissions do not carry over to the new record.
    for (int n = 1; n <= 57; ++n) QVERIFY2(!w->chkopcao[n]->isChecked(), qPrintable(QString::number(n)));
    // What is typed lands in the box that shows the focus; Tab goes on to the name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtnome));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dora"));
    QCOMPARE(w->txtnome->text(), QStringLiteral("Dora"));
    pt().respostas << Resposta::Nao;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Operador: (Dora) cadastrado com sucesso !"));
    QCOMPARE(linha(QStringLiteral("00002")).value(QStringLiteral("nome")).toString(), QStringLiteral("Dora"));
    // The save answered no, so the stored permission set is empty.
    QCOMPARE(*funcoesacesso::lepermissoesbanco(QStringLiteral("00002")), funcoesacesso::Permissoes{});
  }

  // The main window's button bar is hidden while the registration window is open. Closing it with
  // button 11, a yes and the deferred deletions shows the bar again.
  void barraDeBotoesDaPrincipal() {
    Frmprincipal* p = frmprincipal();
    janelas::mostra(p);
    QVERIFY(!p->picbotoes->isHidden());
    Frmcadastrooperadores* w = abre();
    QVERIFY(p->picbotoes->isHidden());
    pt().respostas << Resposta::Sim;
    w->botao(11)->trigger();
    apoio::processaExclusoes();
    QVERIFY(!p->picbotoes->isHidden());
  }
};

// The test's main function; the moc include below is needed because this Q_OBJECT class is
// declared in the .cpp file.
QTEST_MAIN(TesteFrmcadastrooperadores)
#include "test_frmcadastrooperadores.moc"
