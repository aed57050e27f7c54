// The supplier record without its window: codes, steps, save, change,
// delete and the look-ups other windows make.
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "payables/fornecedores.h"
#include "tests/support/ambiente.h"
#include "tests/support/passos.h"

namespace ff = funcoescadastrofornecedores;

class TesteFornecedores : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Stores a supplier with only its code and name set, through the same call the window uses. It
  // fails the running test unless the outcome is Inserido. A QCOMPARE inside a helper returns only
  // from the helper, so the caller goes on after a failure.
  void insere(const QString& codigo, const QString& nome) {
    ff::FormFornecedor f;
    f.txtcodigo = codigo;
    f.txtrazaosocial = nome;
    QCOMPARE(ff::adicionafornecedor(codigo, f).desfecho, cadastro::Desfecho::Inserido);
  }
  // Leaves a gap at 00003 and 00004, so the step and next-code tests see a hole in the codes. The
  // names become "F00001", "F00002" and "F00005".
  void insereTres() {
    for (const char* c : {"00001", "00002", "00005"}) insere(QString::fromLatin1(c), QStringLiteral("F") + c);
  }
  // Confirmation callback that answers yes to every question it is asked, so saves and deletes go
  // ahead without a prompt.
  static bool sim(const QString&) { return true; }

 private slots:
  // Each test gets a fresh AmbienteTeste, which cleanup drops, so rows stored by one test are not
  // seen by the next.
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() { amb.reset(); }

  // With no rows stored, 00001 is the code of a record being entered. Stepping back from it
  // reports the first record, and stepping forward is refused with the aviso flag set.
  void codigosNaTabelaVazia() {
    QCOMPARE(ff::proximocodigofornecedor(), QStringLiteral("00001"));
    QCOMPARE(ff::registroanteriorfornecedor(QStringLiteral("00001")).mensagem, QStringLiteral("Primeiro Registro"));
    const ff::Passo p = ff::proximoregistrofornecedor(QStringLiteral("00001"));
    QCOMPARE(p.mensagem, QStringLiteral("Você não pode avançar quando está cadastrando um fornecedor!"));
    QVERIFY(p.aviso);
  }

  // Codes 00001, 00002 and 00005 stored; from the code shown, the step
  // shows a code or answers a message.
  void passos_data() {
    // The proximo column picks the step direction, de is the code the step starts from, codigo is
    // the expected code shown (empty when no supplier comes back) and mensagem is the expected
    // text.
    QTest::addColumn<bool>("proximo");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("próximo de 00002") << true << "00002" << "00005" << "";
    QTest::newRow("anterior de 00005") << false << "00005" << "00002" << "";
    QTest::newRow("próximo de 00005") << true << "00005" << "" << "Último Registro";
    QTest::newRow("anterior de 00001") << false << "00001" << "" << "Primeiro Registro";
    // 00006 is not stored and is the next free code, so it counts as a new record. Backward goes
    // to the highest stored code, 00005, and forward is refused.
    QTest::newRow("anterior do novo 00006") << false << "00006" << "00005" << "";
    QTest::newRow("próximo do novo 00006") << true << "00006" << ""
                                           << "Você não pode avançar quando está cadastrando um fornecedor!";
    // A code that is not a number, or one below the lowest stored code, answers "Primeiro
    // Registro" and shows no supplier.
    QTest::newRow("anterior de texto") << false << "abc" << "" << "Primeiro Registro";
    QTest::newRow("anterior abaixo do menor") << false << "00000" << "" << "Primeiro Registro";
  }
  void passos() {
    QFETCH(bool, proximo);
    QFETCH(QString, de);
    QFETCH(QString, codigo);
    QFETCH(QString, mensagem);
    // The three rows are stored before each row of data runs, because init has just given this
    // test an empty table.
    insereTres();
    // Passo holds an optional supplier. When there is none, its code is compared as an empty
    // QString, which matches the empty codigo column.
    const ff::Passo p = proximo ? ff::proximoregistrofornecedor(de) : ff::registroanteriorfornecedor(de);
    QCOMPARE(p.fornecedor ? p.fornecedor->codigo : QString(), codigo);
    QCOMPARE(p.mensagem, mensagem);
  }

  // Steps through every code of a table, forwards and backwards: only the
  // codes in the "0000#" form are shown, by their number, and each end is told.
  void passosPorTodaATabela_data() { tabeladepassos(); }
  void passosPorTodaATabela() {
    QFETCH(QStringList, guardados);
    QFETCH(QStringList, ordem);
    // The rows are written straight to the table, without adicionafornecedor, so the guardados
    // list can also hold codes that are not in the "0000#" form.
    for (const QString& c : guardados)
      banco::insere(funcoesconexao::abreconexaofornecedores(), QStringLiteral("fornecedores"),
                    {{QStringLiteral("codigo"), c}, {QStringLiteral("razaosocial"), QStringLiteral("F") + c}});
    // confirmapassos drives the steps listed in ordem. For each step the lambda makes the matching
    // call, writes the answered message through the pointer, and returns the code shown or an
    // empty string.
    confirmapassos(ordem, [](bool adiante, const QString& de, QString* mensagem) {
      const ff::Passo p = adiante ? ff::proximoregistrofornecedor(de) : ff::registroanteriorfornecedor(de);
      *mensagem = p.mensagem;
      return p.fornecedor ? p.fornecedor->codigo : QString();
    });
  }

  // The next code is one past the highest stored code, not a reuse of a gap. Deleting 00005 leaves
  // 00002 as the highest, so the next code is 00003. Deleting 00002 leaves 00005, so the next code
  // is 00006.
  void proximoCodigoAposExcluir_data() {
    QTest::addColumn<QString>("excluido");
    QTest::addColumn<QString>("proximo");
    QTest::newRow("o maior") << "00005" << "00003";
    QTest::newRow("outro") << "00002" << "00006";
  }
  void proximoCodigoAposExcluir() {
    QFETCH(QString, excluido);
    QFETCH(QString, proximo);
    insereTres();
    // sim approves the delete question. No row elsewhere refers to these suppliers, so the delete
    // is expected to succeed.
    QCOMPARE(ff::excluirfornecedor(excluido, sim).desfecho, cadastro::Desfecho::Excluido);
    QCOMPARE(ff::proximocodigofornecedor(), proximo);
  }

  void salvar_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("registroexiste");
    QTest::addColumn<bool>("modificando");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("linhas");
    // The linhas column counts the rows after the save. The row stored by the test itself makes 1,
    // so 1 means nothing was written and 2 means the new row was written.
    QTest::newRow("nome vazio") << "" << false << false
                                << "Você deve digitar a razão social da empresa para continuar." << 1;
    // The apostrophe and accent in the name are stored and read back unchanged, and the name is
    // echoed in the success message.
    QTest::newRow("novo") << "D'Ávila Ltda" << false << false << "Fornecedor : (D'Ávila Ltda) cadastrado com sucesso !"
                          << 2;
    // With registroexiste true and modificando false, the save is refused, and the table keeps its
    // single row.
    QTest::newRow("já salvo") << "Outro" << true << false << "Esse registro já foi salvo, tente modificar !" << 1;
  }
  void salvar() {
    QFETCH(QString, nome);
    QFETCH(bool, registroexiste);
    QFETCH(bool, modificando);
    QFETCH(QString, mensagem);
    QFETCH(int, linhas);
    insere(QStringLiteral("00001"), QStringLiteral("Primeiro"));
    ff::FormFornecedor f;
    // 00001 is the row the test stores just above. 00002 is a code not yet used.
    f.txtcodigo = registroexiste ? QStringLiteral("00001") : QStringLiteral("00002");
    f.txtrazaosocial = nome;
    const cadastro::Resultado r = ff::salvarfornecedor(f, registroexiste, modificando, sim);
    QCOMPARE(r.mensagem, mensagem);
    // An empty name also sets the focus hint to the razão social box.
    if (nome.isEmpty()) QCOMPARE(r.foco, cadastro::Foco::Razaosocial);
    QCOMPARE(banco::valor(amb->cadastros(), QStringLiteral("SELECT COUNT(*) FROM fornecedores")).toInt(), linhas);
    if (linhas == 2) {
      QCOMPARE(ff::retornanomefornecedor(QStringLiteral("00002")), nome);
      // Combo items have the form "razaosocial - codigo", and the row just saved comes last.
      QCOMPARE(ff::itenscombofornecedores().last(), nome + QStringLiteral(" - 00002"));
    }
  }

  // A code box emptied by the operator is not a code.
  void semCodigoNaoGrava() {
    // txtcodigo keeps its default empty value, as if the operator had cleared the box.
    ff::FormFornecedor f;
    f.txtrazaosocial = QStringLiteral("Sem código");
    QCOMPARE(ff::salvarfornecedor(f, false, false, sim).desfecho, cadastro::Desfecho::Recusado);
    // An invalid QVariant means the SELECT found no row, so nothing was written.
    QVERIFY(!banco::valor(amb->cadastros(), QStringLiteral("SELECT 1 FROM fornecedores")).isValid());
  }

  // Rows another program stored without a code are neither listed nor named.
  void combosPulamLinhasSemCodigo() {
    // The row is stored with no codigo, as another program might leave it.
    banco::insere(amb->cadastros(), QStringLiteral("fornecedores"),
                  {{QStringLiteral("razaosocial"), QStringLiteral("Órfão")}});
    QVERIFY(ff::itenscombofornecedores().isEmpty());
    // Asking for the name of an empty code returns an empty name, not the name of the row without
    // a code.
    QCOMPARE(ff::retornanomefornecedor(QString()), QString());
    insere(QStringLiteral("00001"), QStringLiteral("Ana"));
    QCOMPARE(ff::itenscombofornecedores(), QStringList{QStringLiteral("Ana - 00001")});
  }

  // The change writes the row anew: an emptied box leaves its field empty,
  // texts past a box's limit are cut.
  void modificar() {
    ff::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00001");
    f.txtrazaosocial = QStringLiteral("Ana");
    f.txtcidade = QStringLiteral("Niterói");
    f.opttipopessoa = 1;
    QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    f.txtcidade.clear();
    // 150 characters are given here, and 100 are expected back when the row is read.
    f.txtrazaosocial = QString(150, QLatin1Char('x'));
    QStringList perguntas;
    // Every question is collected. The only one expected names "Ana", the stored name, not the new
    // long name, so the question is built before the row is written.
    const cadastro::Resultado r = ff::salvarfornecedor(f, true, true, [&](const QString& p) {
      perguntas << p;
      return true;
    });
    QCOMPARE(r.desfecho, cadastro::Desfecho::Alterado);
    QCOMPARE(perguntas, QStringList{QStringLiteral("Deseja alterar os dados de :Ana ?")});
    const auto lido = ff::lefornecedor(QStringLiteral("00001"));
    QVERIFY(lido);
    // A cleared box is read back as a null QString, not as the earlier "Niterói".
    QVERIFY(lido->cidade.isNull());
    QCOMPARE(lido->razaosocial, QString(100, QLatin1Char('x')));
    QVERIFY(!lido->tipopessoa);
  }

  void excluirReferenciadoRecusa() {
    insere(QStringLiteral("00001"), QStringLiteral("Ana"));
    // A row in apagar whose codigofornecedor is 00001 keeps that supplier from being deleted.
    banco::insere(amb->cadastros(), QStringLiteral("apagar"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001")},
                   {QStringLiteral("codigofornecedor"), QStringLiteral("00001")}});
    const cadastro::Resultado r = ff::excluirfornecedor(QStringLiteral("00001"), sim);
    QCOMPARE(r.desfecho, cadastro::Desfecho::Recusado);
    QVERIFY(r.mensagem.contains(QStringLiteral("não pode ser excluído")));
    // The refused delete leaves the supplier stored.
    QVERIFY(ff::existefornecedor(QStringLiteral("00001")));
    // A code with no stored supplier answers its own message rather than a refusal about
    // references.
    QCOMPARE(ff::excluirfornecedor(QStringLiteral("00009"), sim).mensagem,
             QStringLiteral("Não existe Fornecedor cadastrado com este código"));
  }
};

QTEST_MAIN(TesteFornecedores)
#include "test_fornecedores.moc"
