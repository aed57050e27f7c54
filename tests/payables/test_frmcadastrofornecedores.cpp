// The supplier window driven through its widgets: the record commands, the
// person type and its captions, the references and remarks views and the
// tax-number consultation.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "payables/frmcadastrofornecedores.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

namespace ff = funcoescadastrofornecedores;

namespace {

// Reads one supplier row as a map from column to value, straight from the suppliers connection and
// not through the window, so the tests can check what was stored.
QVariantMap linha(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaofornecedores(),
                      QStringLiteral("SELECT * FROM fornecedores WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}});
}

}  // namespace

class TesteFrmcadastrofornecedores : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Opens the main window with every permission and fires the supplier menu item. It then looks up
  // the open supplier window by its object name.
  Frmcadastrofornecedores* abre() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastrofornecedores"))->trigger();
    return janelas::existente<Frmcadastrofornecedores>(QStringLiteral("frmcadastrofornecedores"));
  }
  // Queues that many Sim answers on the test platform, one for each question the window is
  // expected to ask during the step that follows.
  void sim(int vezes) {
    for (int i = 0; i < vezes; ++i) amb->plataforma.respostas << Resposta::Sim;
  }
  // A key to the box that has the cursor, as the operator presses it.
  static void tecla(Frmcadastrofornecedores* w, Qt::Key k) {
    // Sends keys where the operator would type. If no widget in the window has focus, the name box
    // is used, so keyClick always has a target.
    QWidget* alvo = w->focusWidget() ? w->focusWidget() : w->txtrazaosocial;
    QTest::keyClick(alvo, k);
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  // Closes the supplier, main and report windows by name, then processes events so they are gone
  // before the environment is dropped.
  void cleanup() {
    for (const char* nome : {"frmcadastrofornecedores", "frmprincipal", "frmfolhaderelatorio"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  void comandosDoCadastro() {
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    // A new window opens on the next free code, 00001, in a box the operator cannot edit, with the
    // company caption.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QVERIFY(w->txtcodigo->isReadOnly());
    QCOMPARE(w->lblnome->text(), QStringLiteral("Razão Social :"));
    // Three yes answers are queued for the questions asked while the record commands are run.
    sim(3);
    // The lambda fills in the required name, which the command walk uses before saving.
    PARVELA_PERCORRE_CADASTRO(w, [w]() { w->txtrazaosocial->setText(QStringLiteral("D'Ávila Peças")); });
  }

  // The switch relabels the tax fields both ways; typed texts stay.
  void tipoPessoa() {
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    w->txtcnpj->setText(QStringLiteral("12.345.678/0001-90"));
    // Option 1 is the natural-person type. Option 0 is the company type, checked again further
    // down.
    w->opttipopessoa[1]->click();
    QCOMPARE(w->cmdconsultacnpj->text(), QStringLiteral("Consultar CPF"));
    QCOMPARE(w->lblinsc->text(), QStringLiteral("RG.:"));
    QCOMPARE(w->lblcnpj->text(), QStringLiteral("CPF.:"));
    QCOMPARE(w->lblnome->text(), QStringLiteral("Nome:"));
    QCOMPARE(w->lblfax->text(), QStringLiteral("Celular:"));
    QCOMPARE(w->lblfantasia->text(), QStringLiteral("Conjuge:"));
    // For a natural person the responsible box is hidden and the second references frame is shown.
    QVERIFY(w->txtresponsavel->isHidden());
    QVERIFY(!w->framereferencia2->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Pessoa Física"));
    w->opttipopessoa[0]->click();
    QCOMPARE(w->cmdconsultacnpj->text(), QStringLiteral("Consultar CNPJ"));
    QCOMPARE(w->lblinsc->text(), QStringLiteral("Insc.Estadual:"));
    QCOMPARE(w->lblcnpj->text(), QStringLiteral("CNPJ.:"));
    QCOMPARE(w->lblnome->text(), QStringLiteral("Razão Social:"));
    QCOMPARE(w->lblfax->text(), QStringLiteral("Fax.:"));
    QCOMPARE(w->lblfantasia->text(), QStringLiteral("Fantasia :"));
    QVERIFY(!w->txtresponsavel->isHidden());
    // The number typed before switching is still there after two switches.
    QCOMPARE(w->txtcnpj->text(), QStringLiteral("12.345.678/0001-90"));
    // A stored natural person shown after a company relabels the window.
    ff::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00001");
    f.txtrazaosocial = QStringLiteral("Ana");
    f.opttipopessoa = 1;
    QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    // Loading a stored row whose opttipopessoa was 1 checks option 1 and applies the
    // natural-person captions, even though the window was last showing the company type.
    w->carregaregistrocodigo(QStringLiteral("00001"));
    QCOMPARE(w->lblnome->text(), QStringLiteral("Nome:"));
    QVERIFY(w->opttipopessoa[1]->isChecked());
  }

  void vistas() {
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    // The references view hides the address frame and shows both reference frames.
    w->cmdreferencias->click();
    QVERIFY(!w->Framereferencia->isHidden());
    QVERIFY(!w->framereferencia2->isHidden());
    QVERIFY(w->frameendereco->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Referências"));
    // Triggering botao(1) leaves the references frame on screen.
    w->botao(1)->trigger();
    QVERIFY(!w->Framereferencia->isHidden());
    w->cmdvoltardados->click();
    QVERIFY(w->Framereferencia->isHidden());
    QVERIFY(!w->frameendereco->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Voltar das referências"));

    // The sale data view replaces the command frame and keeps the data frame visible.
    w->cmddadosvenda->click();
    QVERIFY(!w->Framedadosdavenda->isHidden());
    QVERIFY(w->Framecomandos->isHidden());
    QVERIFY(!w->framedados->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mais Dados"));
    // Saving from here with an empty name keeps the name box in sight.
    w->botao(7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Você deve digitar a razão social da empresa para continuar."));
    // Escape leaves the sale data view and brings the command frame back.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->Framedadosdavenda->isHidden());
    QVERIFY(!w->Framecomandos->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Voltar dos dados"));
  }

  // A window's combo: untouched while no supplier is stored, then the blank
  // item and "razaosocial - codigo" added after what it held.
  // A supplier without a state shown right after one with it: the state
  // shows empty, and saved stays empty. By the keys: F2, F2, F3, F7 and F5.
  void estadoDoRegistroMostrado() {
    // Stores a supplier with a code, a name and a state, and fails the test unless it is inserted.
    const auto novo = [](const QString& codigo, const QString& nome, const QString& estado) {
      ff::FormFornecedor f;
      f.txtcodigo = codigo;
      f.txtrazaosocial = nome;
      f.cbestado = estado;
      QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    };
    novo(QStringLiteral("00001"), QStringLiteral("Ana Peças"), QStringLiteral("SP - São Paulo"));
    novo(QStringLiteral("00002"), QStringLiteral("Bruno Gás"), QString());
    // The state is stored as the full combo text, abbreviation and name together.
    QCOMPARE(linha(QStringLiteral("00001")).value("estado").toString(), QStringLiteral("SP - São Paulo"));
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    // Keys go to the focused widget, so the test waits until focus has landed inside the window.
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    // The window opens on new code 00003. F2 steps back to 00002 and then to 00001 (Ana, with SP),
    // and F3 steps forward to 00002 (Bruno, with no state). The state combo must be cleared rather
    // than keep SP.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F2, Qt::Key_F3}) tecla(w, k);
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Bruno Gás"));
    QCOMPARE(w->cbestado->currentText(), QString());
    // F7 puts the record into modify state. One queued Sim answers the save question, and F5 saves
    // and returns to read-only.
    tecla(w, Qt::Key_F7);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    sim(1);
    tecla(w, Qt::Key_F5);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    // The saved row has no state, so SP from the earlier record was not written into it.
    QVERIFY(linha(QStringLiteral("00002")).value("estado").toString().isEmpty());
    QCOMPARE(linha(QStringLiteral("00002")).value("razaosocial").toString(), QStringLiteral("Bruno Gás"));
  }

  void comboDeFornecedores() {
    QWidget janela;
    // preenchecombofornecedores finds the combo by its object name "Combofornecedores" among the
    // children of the widget it is given.
    auto* combo = new QComboBox(&janela);
    combo->setObjectName(QStringLiteral("Combofornecedores"));
    combo->addItem(QStringLiteral("antes"));
    ff::preenchecombofornecedores(&janela);
    // With no supplier stored, the combo keeps its one earlier item.
    QCOMPARE(combo->count(), 1);
    ff::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00001");
    f.txtrazaosocial = QStringLiteral("D'Ávila");
    QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    ff::preenchecombofornecedores(&janela);
    // The earlier item stays, and a blank item and the supplier entry are added after it.
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->itemText(1), QStringLiteral(" "));
    QCOMPARE(combo->itemText(2), QStringLiteral("D'Ávila - 00001"));
  }

  // A supplier still used by accounts payable is refused before the delete
  // question: each bill stores its supplier's code.
  void excluirUsadoRecusaAntesDaPergunta() {
    ff::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00001");
    f.txtrazaosocial = QStringLiteral("Companhia de Gas");
    QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    banco::insere(amb->cadastros(), QStringLiteral("apagar"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001")},
                   {QStringLiteral("codigofornecedor"), QStringLiteral("00001")}});
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    // From the new record 00002, F2 steps back to the stored 00001.
    tecla(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    sim(1);
    // F6 asks to delete. The refusal comes before any question, so the queued Sim stays unused and
    // no question is recorded.
    tecla(w, Qt::Key_F6);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("não pode ser excluído")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    QVERIFY(ff::existefornecedor(QStringLiteral("00001")));
  }

  // The person-type options keep their place: walking them in every state
  // the toolbar leads to moves nothing that stays on screen.
  void opcoesNaoSeMovem() {
    ff::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00001");
    f.txtrazaosocial = QStringLiteral("Companhia de Gas");
    QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    f.txtcodigo = QStringLiteral("00002");
    f.txtrazaosocial = QStringLiteral("Ana Souza");
    f.opttipopessoa = 1;
    // One company (00001) and one natural person (00002) are stored, so the steps cross both sets
    // of captions.
    QCOMPARE(ff::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Aberta"));
    tecla(w, Qt::Key_F1);
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Novo"));
    tecla(w, Qt::Key_F2);
    // From the new record, F2 goes to the highest stored code.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Voltar"));
    tecla(w, Qt::Key_F2);
    // F2 goes on to 00001, and F3 comes back to 00002.
    tecla(w, Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Avançar"));
    tecla(w, Qt::Key_F4);
    // F4 opens the search window.
    QVERIFY(janelas::existente(QStringLiteral("frmlocaliza")));
    // The search window is closed first: the check also fails a window
    // that another one covers.
    janelas::fecha(QStringLiteral("frmlocaliza"));
    processa();
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Localizar"));
    tecla(w, Qt::Key_F1);
    w->txtrazaosocial->setFocus();
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Posto Central"));
    tecla(w, Qt::Key_F5);
    // F1 starts a new record, and F5 saves it under the next free code, 00003, after 00002.
    QVERIFY(ff::existefornecedor(QStringLiteral("00003")));
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Salvar"));
    tecla(w, Qt::Key_F2);
    tecla(w, Qt::Key_F7);
    // F7 puts the shown record into modify state, as the status read through funcoesgerais shows.
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Modificando Registro"));
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Modificar"));
    sim(1);
    tecla(w, Qt::Key_F6);
    // One queued Sim answers the delete question, and F6 removes 00003.
    QVERIFY(!ff::existefornecedor(QStringLiteral("00003")));
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Excluir"));
  }

  void consulta_data() {
    // tipo is the person-type option to check. caminho is the expected path of the public page
    // opened. digitos is the number without punctuation, which is copied to the clipboard and
    // shown in the message.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("digitos");
    QTest::newRow("CNPJ") << 0 << "12.345.678/0001-90" << "/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao.asp"
                          << "12345678000190";
    QTest::newRow("CPF") << 1 << "123.456.789-09" << "/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp" << "12345678909";
  }
  void consulta() {
    QFETCH(int, tipo);
    QFETCH(QString, numero);
    QFETCH(QString, caminho);
    QFETCH(QString, digitos);
    Frmcadastrofornecedores* w = abre();
    QVERIFY(w);
    w->opttipopessoa[tipo]->click();
    w->txtcnpj->setText(numero);
    w->cmdconsultacnpj->click();
    // The consultation opens one address, over http, on the path for the chosen type.
    QCOMPARE(amb->plataforma.enderecos.size(), 1);
    QCOMPARE(amb->plataforma.enderecos.first().scheme(), QStringLiteral("http"));
    QCOMPARE(amb->plataforma.enderecos.first().path(), caminho);
    // The punctuation is stripped before the number is copied, for example "12.345.678/0001-90"
    // becomes "12345678000190".
    QCOMPARE(QApplication::clipboard()->text(), digitos);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(digitos));
  }
};

PARVELA_TESTE_TELA(TesteFrmcadastrofornecedores)
#include "test_frmcadastrofornecedores.moc"
