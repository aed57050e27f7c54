// The code box of every registration window after Modificar: it names the
// row the save rewrites, so typing another record's code there must neither
// change the box nor overwrite that other record.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/banco.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

namespace {

using Conexao = QSqlDatabase (*)();

struct Tabela {
  Conexao conexao;
  QString nome;
};

// A toolbar button pressed as a person does, with the mouse.
void pressiona(QWidget* janela, int botao) {
  // The action is looked up by its toolbar index. If it or the toolbar is missing, QVERIFY records
  // the failure and this helper returns without clicking.
  QAction* a = funcoesgerais::botaobarra(janela, botao);
  QVERIFY(a);
  auto* barra = janela->findChild<QToolBar*>(QStringLiteral("Barraferramentas"));
  QVERIFY(barra);
  // The click goes to the button the toolbar built for the action rather than to QAction::trigger,
  // so it takes the same route a mouse press takes. A disabled button therefore ignores it.
  QWidget* b = barra->widgetForAction(a);
  QVERIFY(b);
  QTest::mouseClick(b, Qt::LeftButton);
}

}  // namespace

// Registering the function-pointer type lets QTest::addColumn and QFETCH carry the connection
// opener through a QVariant in each data row.
Q_DECLARE_METATYPE(Conexao)

class TesteCodigoModificar : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  // QtTest calls init before every data row, so each row starts from a fresh environment and an
  // empty data folder.
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  // Every window any row can open is closed, along with the main window. processa runs before the
  // environment is released, so the closes finish while the data folder still exists.
  void cleanup() {
    for (const char* nome :
         {"frmcadastroclientes", "frmcadastroveiculos", "frmcadastrofornecedores", "frmcadastropagamentos",
          "frmcadastrocontasapagar", "frmcadastrooperadores", "frmcadastromensalidades", "frmprincipal"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  // Each row names a registration window, the menu item that opens it, its table and connection,
  // the codes of the two records seeded, and the extra fields the insert needs.
  void codigoFicaTravado_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<Conexao>("conexao");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QVariantMap>("dados");

    // The row is named after the window, so a failure report names the registration window that
    // let the code change.
    const auto linha = [](const char* menu, const char* janela, Conexao c, const char* tabela, const char* primeiro,
                          const char* segundo, const QVariantMap& dados) {
      QTest::newRow(janela) << QString::fromLatin1(menu) << QString::fromLatin1(janela) << c
                            << QString::fromLatin1(tabela) << QString::fromLatin1(primeiro)
                            << QString::fromLatin1(segundo) << dados;
    };
    // Both seeded codes use the width this window proposes, so the window steps back onto the
    // second code exactly as it is written here.
    linha("mnuclientes", "frmcadastroclientes", funcoesconexao::abreconexaoclientes, "clientes", "00001", "00002",
          {{QStringLiteral("razaosocial"), QStringLiteral("Cliente")}});
    linha("mnucadastroveiculos", "frmcadastroveiculos", funcoesconexao::abreconexaoveiculos, "veiculos", "00001",
          "00002", {{QStringLiteral("placa"), QStringLiteral("ABC123")}});
    linha("mnucadastrofornecedores", "frmcadastrofornecedores", funcoesconexao::abreconexaofornecedores, "fornecedores",
          "00001", "00002", {{QStringLiteral("razaosocial"), QStringLiteral("Fornecedor")}});
    // A new data folder already holds the cash method 0001.
    linha("mnucadformasdepagamento", "frmcadastropagamentos", funcoesconexao::abreconexaopagamentos, "pagamentos",
          "0002", "0003", {{QStringLiteral("descricao"), QStringLiteral("Forma")}});
    linha("mnunovaentrada", "frmcadastrocontasapagar", funcoesconexao::abreconexaoapagar, "apagar", "00001", "00002",
          {{QStringLiteral("descricao"), QStringLiteral("Conta")},
           {QStringLiteral("valor"), QStringLiteral("10,00")},
           {QStringLiteral("vencimento"), QStringLiteral("20/05/2026")}});
    linha("mnuoperadores", "frmcadastrooperadores", funcoesconexao::abreconexaooperadores, "operadores", "00001",
          "00002", {{QStringLiteral("nome"), QStringLiteral("Operador")}});
    linha("mnucadamenlistas", "frmcadastromensalidades", funcoesconexao::abreconexaomensalidades, "mensalidades",
          "0001", "0002", {{QStringLiteral("serial"), QStringLiteral("ABC123")}});
  }

  // The second record is shown, Modificar pressed, the first record's code
  // typed over the code box and the record saved: the box keeps the shown
  // code and the first record stays as it was.
  void codigoFicaTravado() {
    QFETCH(QString, menu);
    QFETCH(QString, janela);
    QFETCH(Conexao, conexao);
    QFETCH(QString, tabela);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QVariantMap, dados);

    // The connection comes from the row's opener, so the same body reaches whichever database
    // holds this window's table.
    const QSqlDatabase db = conexao();
    // The first code is inserted before the second, so the second is the highest stored code, the
    // one the window steps back onto.
    for (const QString& codigo : {primeiro, segundo}) {
      QVariantMap campos;
      for (auto it = dados.cbegin(); it != dados.cend(); ++it)
        campos.insert(it.key(), it.value().toString() + codigo.right(1));
      campos.insert(QStringLiteral("codigo"), codigo);
      banco::insere(db, tabela, campos);
    }
    // The table name is placed with arg because a bound parameter cannot name a table. Only the
    // code is bound as :c.
    const QString sql = QStringLiteral("SELECT * FROM %1 WHERE codigo = :c").arg(tabela);
    // The whole first row is kept as a map, so after the save any change to any of its columns
    // fails the comparison.
    const QVariantMap antes = banco::linha(db, sql, {{QStringLiteral(":c"), primeiro}});
    QVERIFY(!antes.isEmpty());
    // The row count is taken as well, so a save that added a new row under the typed code is also
    // caught.
    const int linhas = banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();

    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(menu)->trigger();
    QWidget* w = janelas::existente(janela);
    QVERIFY(w);
    // Opening through the menu can be deferred, so visibility is polled for up to ten seconds
    // before the toolbar is used.
    QTRY_VERIFY_WITH_TIMEOUT(w->isVisible(), 10000);
    auto* txtcodigo = w->findChild<QLineEdit*>(QStringLiteral("txtcodigo"));
    QVERIFY(txtcodigo);

    pressiona(w, 3);  // back from the new record to the highest stored code
    // This shows that the window loaded the second record before Modificar is pressed.
    QCOMPARE(txtcodigo->text(), segundo);
    pressiona(w, 9);  // Modificar
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Modificando Registro"));
    // The box is already read-only while modifying, before any key reaches it.
    QVERIFY(txtcodigo->isReadOnly());

    QTest::mouseClick(txtcodigo, Qt::LeftButton);
    // If the click gave focus to nothing, the keys go straight to the code box, so the attempt to
    // type still reaches a widget.
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : txtcodigo;
    QTest::keyClick(foco, Qt::Key_End);
    // One backspace per character of the shown code would empty the box if it took input. The
    // first record's code is then typed in its place.
    for (int i = 0; i < segundo.size(); ++i) QTest::keyClick(foco, Qt::Key_Backspace);
    QTest::keyClicks(foco, primeiro);
    // The text and the read-only state are checked again after the keys, so a box that accepted
    // and then restored the text would still be seen.
    QCOMPARE(txtcodigo->text(), segundo);
    QVERIFY(txtcodigo->isReadOnly());

    // Four yes answers are queued, so any confirmation the save asks is answered as the user would
    // answer it.
    for (int i = 0; i < 4; ++i) amb->plataforma.respostas << Resposta::Sim;
    pressiona(w, 7);  // Salvar
    // Events are processed after the save, so work the save queues has run before the database is
    // read.
    processa();
    // The first record's row must equal the map taken before the window opened.
    QCOMPARE(banco::linha(db, sql, {{QStringLiteral(":c"), primeiro}}), antes);
    QCOMPARE(banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), linhas);
  }
};

// QTEST_MAIN builds the application object and runs each private slot, with init and cleanup
// around every data row.
QTEST_MAIN(TesteCodigoModificar)
#include "test_codigomodificar.moc"
