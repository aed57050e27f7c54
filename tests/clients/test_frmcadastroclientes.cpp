// The client window driven through its widgets: a new client, both person
// types saved, stepped through, changed and deleted; the captions and masks,
// the rental wording, the pages, the client's vehicles, the hand-back to a
// counter window and the data export.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/frmcapturafoto.h"
#include "core/banco.h"
#include "core/datas.h"
#include "core/funcoeslocaliza.h"
#include "core/impressoesdigitais.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"
#include "yard/frmentrada.h"
#include "yard/frmprincipal.h"

namespace fc = funcoescadastroclientes;

namespace {

// Reads the client row with the given code as a map of column to value. The tests take an empty
// map to mean no such row.
QVariantMap linha(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaoclientes(), QStringLiteral("SELECT * FROM clientes WHERE codigo = :c"),
                      {{QStringLiteral(":c"), codigo}});
}

// Stores a vehicle with a fixed maker and model, tied to a client through codcliente, so the
// client window has a vehicle to list.
void insereveiculo(const QString& codigo, const QString& placa, const QString& cliente) {
  banco::insere(funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
                {{QStringLiteral("codigo"), codigo},
                 {QStringLiteral("placa"), placa},
                 {QStringLiteral("codcliente"), cliente},
                 {QStringLiteral("fabricante"), QStringLiteral("Fiat")},
                 {QStringLiteral("marca"), QStringLiteral("Uno")}});
}

// A counter window as the client panel sees it.
class Balcao : public QWidget {
 public:
  // Only the object names matter here. The test reads back the two labels after a save, and the
  // client group box starts hidden.
  explicit Balcao(const QString& nome) {
    setObjectName(nome);
    auto* a = new QLabel(this);
    a->setObjectName(QStringLiteral("lblcodigocliente"));
    auto* b = new QLabel(this);
    b->setObjectName(QStringLiteral("lblnomecliente"));
    auto* c = new QGroupBox(this);
    c->setObjectName(QStringLiteral("Framecliente"));
    c->hide();
  }
};

}  // namespace

class TesteFrmcadastroclientes : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The window is opened through the main menu with every permission, then fetched from the window
  // registry by name. The result is null if the menu did not open it.
  Frmcadastroclientes* abre() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuclientes"))->trigger();
    return janelas::existente<Frmcadastroclientes>(QStringLiteral("frmcadastroclientes"));
  }
  // One yes answer is queued per confirmation the next action will ask. Each call adds answers and
  // consumes none.
  void sim(int vezes = 1) {
    for (int i = 0; i < vezes; ++i) amb->plataforma.respostas << Resposta::Sim;
  }
  // These are the five captions that change with the person type. They are compared as one list,
  // in this order.
  static QStringList legendas(Frmcadastroclientes* w) {
    return {w->lblnome->text(), w->lblcnpj->text(), w->lblinsc->text(), w->lblfax->text(), w->lblfantasia->text()};
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  // Every window these tests can open is closed before the environment goes.
  void cleanup() {
    for (const char* nome : {"frmcadastroclientes", "frmcadastroveiculos", "frmcapturafoto", "frmentrada",
                             "frmprincipal", "frmfolhaderelatorio", "frmlocaliza"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    // A client request left pending by a test is forgotten, so the next test's saves never hand a
    // client to a window from this test.
    fc::pedidocliente().esquece();
    amb.reset();
  }

  // With 00004 already stored, the new record proposes 00005, the highest code plus one, padded to
  // five digits.
  void abreNumNovoCliente() {
    fc::inserecliente([] {
      fc::Cliente c;
      c.codigo = QStringLiteral("00004");
      c.razaosocial = QStringLiteral("Já Existe");
      return c;
    }());
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00005"));
    QCOMPARE(w->txtdatacadastro->text(), datas::dataHoje());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    // The second person-type button is checked, which gives the person captions, the hidden
    // contact box and the CPF mask checked below.
    QVERIFY(w->opttipopessoa[1]->isChecked());
    QCOMPARE(legendas(w), QStringList({"Nome:", "CPF.:", "RG.:", "Cel.:", "Conjuge:"}));
    QVERIFY(w->txtresponsavel->isHidden());
    // Only the first section of the mask is compared, so the blank character after the semicolon
    // does not matter.
    QCOMPARE(w->txtcnpj->inputMask().section(QLatin1Char(';'), 0, 0), QStringLiteral("999.999.999-99"));
    QCOMPARE(w->txttel->inputMask().section(QLatin1Char(';'), 0, 0), QStringLiteral("(99) 9999-9999"));
    QCOMPARE(w->cbestado->currentText(), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(w->lblmsgfoto->text(), QStringLiteral("SEM FOTO"));
    QVERIFY(!w->txtcodigo->isReadOnly());
    // The window is polled until it becomes the active one, because activation can arrive after
    // the menu returns.
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Novo cliente"));
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Tipos de pessoa"));
  }

  // A person and a company saved through the window, stepped through, the
  // company changed and the person deleted.
  void cadastroNosDoisTipos() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("ana Souza"));
    // The box capitalises the first letter it is given, so typing "ana Souza" reads back as "Ana
    // Souza".
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Ana Souza"));
    w->txtcnpj->setFocus();
    // Putting the cursor at 0 lets the eleven typed digits fill the mask from its start, giving
    // 123.456.789-09.
    w->txtcnpj->setCursorPosition(0);
    QTest::keyClicks(w->txtcnpj, QStringLiteral("12345678909"));
    QCOMPARE(w->txtcnpj->text(), QStringLiteral("123.456.789-09"));
    // Button 7 saves. Afterwards the form moves on to a new record and proposes 00002.
    w->botao(7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Cliente : (Ana Souza) cadastrado com sucesso !"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QVariantMap ana = linha(QStringLiteral("00001"));
    // The person was saved with the second button checked, yet stored as tipopessoa 0. The company
    // below, saved with the first button, is stored as 1.
    QCOMPARE(ana.value("tipopessoa").toInt(), 0);
    QCOMPARE(ana.value("cnpj").toString(), QStringLiteral("123.456.789-09"));
    // The masked boxes left untouched store nothing, not their literals.
    QVERIFY(ana.value("tel").isNull());
    QVERIFY(ana.value("fax").isNull());
    // The contact box is hidden for a person, yet the row gets this text, so the window fills the
    // column itself.
    QCOMPARE(ana.value("responsavel").toString(), QStringLiteral("Setor Administrativo"));

    // The first button switches to company. setText then fills the boxes directly, without the
    // typing path or the masks' keystrokes.
    w->opttipopessoa[0]->click();
    w->txtrazaosocial->setText(QStringLiteral("Peças D'Ávila Ltda"));
    w->txtcnpj->setText(QStringLiteral("12.345.678/0001-90"));
    w->txtresponsavel->setText(QStringLiteral("João"));
    w->txtcidade->setText(QStringLiteral("Niterói"));
    w->botao(7)->trigger();
    QVariantMap empresa = linha(QStringLiteral("00002"));
    QCOMPARE(empresa.value("tipopessoa").toInt(), 1);
    QCOMPARE(empresa.value("cnpj").toString(), QStringLiteral("12.345.678/0001-90"));
    // The state was never chosen, so the combo's initial RJ entry is what the company row stores.
    QCOMPARE(empresa.value("estado").toString(), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
    // After the save the new record is back on the person type.
    QVERIFY(w->opttipopessoa[1]->isChecked());

    // Button 3 steps back. From new record 00003 it goes to 00002, the company, and shows it
    // read-only with company captions.
    w->botao(3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVERIFY(w->txtrazaosocial->isReadOnly());
    QVERIFY(w->opttipopessoa[0]->isChecked());
    QCOMPARE(w->lblnome->text(), QStringLiteral("Razão Social:"));
    QCOMPARE(w->txtcnpj->text(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(w->txtresponsavel->text(), QStringLiteral("João"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Empresa carregada"));
    w->botao(3)->trigger();
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Ana Souza"));
    QCOMPARE(w->lblnome->text(), QStringLiteral("Nome:"));
    QCOMPARE(w->txtcnpj->text(), QStringLiteral("123.456.789-09"));
    QVERIFY(w->txttel->text().isEmpty());
    // A third step back from 00001 stays put and reports the first record. Button 4 then steps
    // forward to 00002.
    w->botao(3)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Primeiro Registro"));
    w->botao(4)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));

    // Button 9 puts the shown record into modification. One yes answers the save's confirmation,
    // and the row keeps tipopessoa 1.
    w->botao(9)->trigger();
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    QVERIFY(!w->txtcidade->isReadOnly());
    w->txtcidade->setText(QStringLiteral("Maricá"));
    sim();
    w->botao(7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Dados do cliente : (Peças D'Ávila Ltda) , alterado com sucesso !"));
    QCOMPARE(linha(QStringLiteral("00002")).value("cidade").toString(), QStringLiteral("Maricá"));
    QCOMPARE(linha(QStringLiteral("00002")).value("tipopessoa").toInt(), 1);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));

    w->botao(3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    sim();
    // Button 8 deletes the shown record after one yes. The form then becomes a new record
    // proposing 00003, one past the remaining 00002.
    w->botao(8)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
  }

  // Bruno shown right after Ana: his empty state and civil status show
  // empty, and saved stay empty; Carla's civil status no longer listed shows
  // as none and is saved as stored. By the keys: F2, F2, F3, F7 and F5.
  void listasDoRegistroMostrado() {
    // Clients are inserted directly, so their state and civil status can hold values the window's
    // lists do not offer, and empty values too.
    const auto novo = [](const char* codigo, const char* nome, const char* estado, const char* civil) {
      fc::Cliente c;
      c.codigo = QString::fromUtf8(codigo);
      c.razaosocial = QString::fromUtf8(nome);
      c.estado = QString::fromUtf8(estado);
      c.estadocivil = QString::fromUtf8(civil);
      QVERIFY(fc::inserecliente(c));
    };
    novo("00001", "Ana", "SP - São Paulo", "Casado(a)");
    novo("00002", "Bruno", "", "");
    novo("00003", "Carla", "XX - Outro", "Noivo(a)");
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // Keys are sent only once focus lies inside the window, so the function keys reach its
    // handlers.
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    // From the new record, F2 steps back three times (00003, 00002, 00001) and F3 steps forward
    // once, landing on Bruno right after Ana.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F2, Qt::Key_F2, Qt::Key_F3}) tecla(k);
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Bruno"));
    // Both lists show empty for Bruno instead of keeping Ana's entries from the record before.
    QCOMPARE(w->cbestado->currentText(), QString());
    QCOMPARE(w->cbestadocivil->currentText(), QString());
    tecla(Qt::Key_F7);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    sim();
    tecla(Qt::Key_F5);
    // Back in read-only mode, which shows the save went through.
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVariantMap bruno = linha(QStringLiteral("00002"));
    QVERIFY(bruno.value("estado").toString().isEmpty());
    QVERIFY(bruno.value("estadocivil").toString().isEmpty());

    // F2 goes back to Ana at 00001, and two F3 presses reach Carla at 00003.
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F3);
    tecla(Qt::Key_F3);
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Carla"));
    QCOMPARE(w->cbestado->currentText(), QStringLiteral("XX - Outro"));
    // "Noivo(a)" is not among the civil status entries, so nothing is selected. Saving still keeps
    // the stored value, as checked below.
    QCOMPARE(w->cbestadocivil->currentIndex(), -1);
    tecla(Qt::Key_F7);
    sim();
    tecla(Qt::Key_F5);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVariantMap carla = linha(QStringLiteral("00003"));
    QCOMPARE(carla.value("estado").toString(), QStringLiteral("XX - Outro"));
    QCOMPARE(carla.value("estadocivil").toString(), QStringLiteral("Noivo(a)"));
  }

  void percorreCadastro() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // Three yes answers are queued for the confirmations the walk through the form asks. The
    // lambda fills the name, which a save requires.
    sim(3);
    PARVELA_PERCORRE_CADASTRO(w, [w]() { w->txtrazaosocial->setText(QStringLiteral("Bia Ramos")); });
  }

  // A name of blanks is no name; a birth date that does not exist is
  // refused naming its box; the mobile box takes eight or nine digits.
  void nomeDataECelular() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // A single blank with F5 in the box is refused with the name message, and no row 00001 is
    // written.
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral(" "));
    QTest::keyClick(w->txtrazaosocial, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Você deve digitar a razão social da empresa para continuar."));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());

    // Ctrl+A selects the blank, so the typed name replaces it.
    QTest::keyClick(w->txtrazaosocial, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Bia Lima"));
    // The sale-data page holds the birth date box. Month 34 does not exist, so the save is refused
    // with a message naming "Data Nascimento".
    w->cmddadosvenda->click();
    QTest::mouseClick(w->txtversao, Qt::LeftButton);
    QTest::keyClicks(w->txtversao, QStringLiteral("12/34/5678"));
    QTest::keyClick(w->txtversao, Qt::Key_F5);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("\"Data Nascimento\"")));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());
    QTest::keyClick(w->txtversao, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtversao, QStringLiteral("12/04/1980"));
    // Escape leaves the page after a valid date, so the later F5 in the mobile box saves all three
    // values.
    QTest::keyClick(w->txtversao, Qt::Key_Escape);

    QTest::mouseClick(w->txtfax, Qt::LeftButton);
    QTest::keyClicks(w->txtfax, QStringLiteral("21987654321"));
    // Eleven digits take the nine-digit mobile form, (21) 98765-4321.
    QCOMPARE(w->txtfax->text(), QStringLiteral("(21) 98765-4321"));
    QTest::keyClick(w->txtfax, Qt::Key_F5);
    QVariantMap c = linha(QStringLiteral("00001"));
    QCOMPARE(c.value("razaosocial").toString(), QStringLiteral("Bia Lima"));
    QCOMPARE(c.value("versao").toString(), QStringLiteral("12/04/1980"));
    QCOMPARE(c.value("fax").toString(), QStringLiteral("(21) 98765-4321"));

    // Eight digits keep the form the stored numbers have.
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Caio"));
    QTest::mouseClick(w->txtfax, Qt::LeftButton);
    QTest::keyClicks(w->txtfax, QStringLiteral("2198765432"));
    QCOMPARE(w->txtfax->text(), QStringLiteral("(21) 9876-5432"));
    QTest::keyClick(w->txtfax, Qt::Key_F5);
    QCOMPARE(linha(QStringLiteral("00002")).value("fax").toString(), QStringLiteral("(21) 9876-5432"));
  }

  void tipoPessoa() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // The first button sets the company form: company captions, the contact box shown, and no mask
    // on the number box.
    w->opttipopessoa[0]->click();
    QCOMPARE(legendas(w), QStringList({"Razão Social:", "CNPJ.:", "Insc.Estadual:", "Fax.:", "Fantasia :"}));
    QVERIFY(!w->txtresponsavel->isHidden());
    QVERIFY(w->txtcnpj->inputMask().isEmpty());
    QCOMPARE(w->lblrua->text(), QStringLiteral("Logradouro:"));
    QCOMPARE(w->lblestado->text(), QStringLiteral("Estado:"));
    // A company number typed while unmasked. Switching to person puts the CPF mask back, and
    // switching to company again keeps the digits.
    w->txtcnpj->setText(QStringLiteral("12.345.678/0001-90"));
    w->opttipopessoa[1]->click();
    QCOMPARE(legendas(w), QStringList({"Nome:", "CPF.:", "RG.:", "Cel.:", "Conjuge:"}));
    QVERIFY(w->txtresponsavel->isHidden());
    QVERIFY(!w->txtcnpj->inputMask().isEmpty());
    QCOMPARE(w->lblrua->text(), QStringLiteral("Logradouro:"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Pessoa Física"));
    // Back to a company: the mask goes, the typed digits stay.
    w->opttipopessoa[0]->click();
    QVERIFY(w->txtcnpj->text().contains(QStringLiteral("12")));
  }

  void modoAluguel() {
    // The rental option is stored before the window opens, so the window reads it while it is
    // being built.
    QVERIFY(opcao::modoaluguel.grava(true));
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QCOMPARE(w->lblfantasia->text(), QStringLiteral("Filho(a):"));
    QCOMPARE(w->lblhomepage->text(), QStringLiteral("Home Page:"));
    QCOMPARE(w->cmdveiculoscliente->text(), QStringLiteral("Carrinhos do Cliente"));
    QVERIFY(w->cmdreferencias->isHidden());
    QVERIFY(w->cmdetiqueta->isHidden());
    QVERIFY(w->Framemaisdados2->isHidden());
    QVERIFY(w->txtresponsavel->isHidden());
    QVERIFY(w->opttipopessoa[1]->isChecked());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Aluguel"));
  }

  void paginas() {
    fc::Cliente c;
    c.codigo = QStringLiteral("00001");
    c.razaosocial = QStringLiteral("Ana");
    QVERIFY(fc::inserecliente(c));
    insereveiculo(QStringLiteral("00003"), QStringLiteral("ABC1D23"), QStringLiteral("00001"));
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // Client 00001 is loaded by code directly. The vehicle inserted above, 00003, belongs to it.
    w->carregaregistrocodigo(QStringLiteral("00001"));

    w->cmdreferencias->click();
    QVERIFY(!w->Framereferencia->isHidden());
    QVERIFY(w->frameendereco->isHidden());
    QVERIFY(w->Framedadosextras->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Referências"));
    w->cmdvoltardados->click();
    QVERIFY(w->Framereferencia->isHidden());
    QVERIFY(!w->Framecontato->isHidden());

    // The vehicles page comes beside the data: the address stays in view,
    // the window keeps its size and no button moves.
    PARVELA_MUDA_JANELA(w, QStringLiteral("Veículos do cliente"),
                        [w]() { QTest::mouseClick(w->cmdveiculoscliente, Qt::LeftButton); });
    QVERIFY(!w->Frameveiculos->isHidden());
    QVERIFY(!w->frameendereco->isHidden());
    QVERIFY(!w->Framecontato->isHidden());
    // The single vehicle of the client is listed, with its plate in column 2.
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 1);
    QCOMPARE(w->listaveiculos->topLevelItem(0)->text(2), QStringLiteral("ABC1D23"));
    // The view button stays disabled until a row of the list is selected.
    QVERIFY(!w->cmdvisulizaveiculo->isEnabled());
    PARVELA_MUDA_JANELA(w, QStringLiteral("Voltar dos veículos"),
                        [w]() { QTest::mouseClick(w->cmdsair, Qt::LeftButton); });
    QVERIFY(w->Frameveiculos->isHidden());
    QTest::mouseClick(w->cmdveiculoscliente, Qt::LeftButton);
    // A new client leaves the page and the vehicles on screen.
    w->botao(1)->trigger();
    QVERIFY(!w->Frameveiculos->isHidden());
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 1);
    // A click at the centre of the row's rectangle selects it and enables the view button.
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(0)).center());
    QVERIFY(w->cmdvisulizaveiculo->isEnabled());
    sim();
    w->cmdvisulizaveiculo->click();
    // After one yes, the vehicle window opens on the vehicle's own code, 00003, and the client
    // window keeps its vehicles page.
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja visualizar o veículo placa ABC1D23 ?"));
    auto* v = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(v);
    QCOMPARE(v->txtcodigo->text(), QStringLiteral("00003"));
    QVERIFY(!w->Frameveiculos->isHidden());

    // Back in the client window, which the vehicle window now lies over.
    janelas::mostra(w);
    w->cmddadosvenda->click();
    QVERIFY(!w->Framedadosdavenda->isHidden());
    QVERIFY(w->Framedadosextras->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mais Dados"));
    // Escape closes only the sale-data page. The return shows every frame, and cmdsair then hides
    // the vehicles page.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->Framedadosdavenda->isHidden());
    // The return shows every frame, the vehicles page among them.
    QVERIFY(!w->Frameveiculos->isHidden());
    QVERIFY(!w->frameendereco->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Todos os quadros"));
    w->cmdsair->click();
    QVERIFY(w->Frameveiculos->isHidden());
  }

  // A client saved while a counter window waits for one goes to that
  // window, and the client window closes; closing the client window
  // without saving forgets the request.
  void devolveAoBalcao() {
    // A factory is registered under frmentrada, so janelas::instancia builds a Balcao carrying the
    // names the check reads.
    janelas::registra(QStringLiteral("frmentrada"), [] { return new Balcao(QStringLiteral("frmentrada")); });
    QWidget* pede = janelas::instancia(QStringLiteral("frmentrada"));
    janelas::mostra(pede);
    // What the entry window asks: the client saved fills its client panel.
    const auto pedecliente = [pede] {
      // The request holds the waiting window and the function that fills its client panel with the
      // saved code.
      fc::pedidocliente().pede(pede, [pede](const QString& c) { painelcliente(pede, c); });
    };
    pedecliente();
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    w->txtrazaosocial->setText(QStringLiteral("Caio"));
    w->botao(7)->trigger();
    // Events are processed so the closing of the client window completes before the registry is
    // asked for it.
    processa();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroclientes")));
    QWidget* balcao = janelas::existente(QStringLiteral("frmentrada"));
    QCOMPARE(balcao->findChild<QLabel*>(QStringLiteral("lblcodigocliente"))->text(), QStringLiteral("00001"));
    QCOMPARE(balcao->findChild<QLabel*>(QStringLiteral("lblnomecliente"))->text(), QStringLiteral("Caio"));
    // The request is consumed by the save, so a second save could not reach the counter window.
    QVERIFY(!fc::pedidocliente().pedido());

    pedecliente();
    w = abre();
    QVERIFY(w);
    // The window is closed through sair(false) without saving. The request is then gone, so Davi's
    // save keeps the window open and leaves 00001 in the counter's label.
    w->sair(false);
    processa();
    QVERIFY(!fc::pedidocliente().pedido());
    w = abre();
    w->txtrazaosocial->setText(QStringLiteral("Davi"));
    w->botao(7)->trigger();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroclientes")));
    QCOMPARE(balcao->findChild<QLabel*>(QStringLiteral("lblcodigocliente"))->text(), QStringLiteral("00001"));
  }

  void exportaDados() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    w->txtrazaosocial->setText(QStringLiteral("Ana"));
    w->txtcidade->setText(QStringLiteral("Niterói"));
    // The client is copied to the clipboard as one tab-separated line. Empty fields keep their
    // places, and the message tells the user to paste with Ctrl+V.
    w->cmdboleto->click();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("00001\t\tAna\t\t\t\tNiterói\tR\t\t\t100,00\t01\t0001"));
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("Ctrl+V")));
  }

  // A client code no box could hold (a hand-edited or foreign folder) is no
  // base for the next one: the new record takes the code after the largest
  // that fits, and every new client after it is saved.
  void codigoLongoDemaisGuardado() {
    // 00010 is stored next to a nineteen-digit code the code box could not hold. The new record
    // then proposes 00011, one past the largest code that fits.
    for (const char* codigo : {"00010", "9223372036854775807"}) {
      fc::Cliente c;
      c.codigo = QString::fromLatin1(codigo);
      c.razaosocial = QStringLiteral("Cliente ") + c.codigo;
      QVERIFY(fc::inserecliente(c));
    }
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00011"));
    // Two saves in a row with F5 store Ana at 00011 and Bia at 00012, and leave 00013 proposed.
    for (const QString& nome : {QStringLiteral("Ana"), QStringLiteral("Bia")}) {
      QTest::keyClicks(w->txtrazaosocial, nome);
      QTest::keyClick(w->txtrazaosocial, Qt::Key_F5);
    }
    QCOMPARE(linha(QStringLiteral("00011")).value("razaosocial").toString(), QStringLiteral("Ana"));
    QCOMPARE(linha(QStringLiteral("00012")).value("razaosocial").toString(), QStringLiteral("Bia"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00013"));
  }

  // A print and photos a deleted client left under 00012: a new client saved
  // with 00012 typed by hand takes none of them; a photo its own photo
  // window stored before the save stays its; an operator's print under the
  // same digits is his.
  void restosDeClienteExcluidoNaoPassam_data() {
    QTest::addColumn<bool>("fotopropria");
    QTest::newRow("deixados por outro") << false;
    QTest::newRow("foto do próprio registro") << true;
  }
  void restosDeClienteExcluidoNaoPassam() {
    QFETCH(bool, fotopropria);
    const QString codigo = QStringLiteral("00012");
    // One print is stored under the bare code and one under the operator form of the same digits,
    // so the test can tell which one the save removes.
    for (const QString& usuario : {codigo, QStringLiteral("OP00012")}) {
      QSqlQuery q(amb->suprema());
      q.prepare(
          QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1, Memo) "
                         "VALUES (:u, 6, :t, 'Velho')"));
      q.bindValue(QStringLiteral(":u"), usuario);
      q.bindValue(QStringLiteral(":t"), QByteArray("modelo"));
      QVERIFY(q.exec());
    }
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    QImage velha(60, 80, QImage::Format_RGB32);
    velha.fill(Qt::red);
    // Two JPEG files are left under the code, one with the Cp suffix and one with Cg.
    for (const char* f : {"fotos/00012Cp.jpg", "fotos/00012Cg.jpg"})
      QVERIFY(velha.save(amb->caminho(QString::fromLatin1(f)), "JPG"));

    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    w->txtcodigo->setFocus();
    // Ctrl+A selects the proposed code, so 00012 replaces it instead of being added to it.
    QTest::keyClick(w->txtcodigo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtcodigo, codigo);
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Nova"));
    if (fotopropria) {
      w->cmdcapturafoto->click();
      auto* f = janelas::existente<Frmcapturafoto>(QStringLiteral("frmcapturafoto"));
      QVERIFY(f);
      QImage nova(100, 50, QImage::Format_RGB32);
      nova.fill(Qt::blue);
      const QString arquivo = amb->caminho(QStringLiteral("nova.png"));
      QVERIFY(nova.save(arquivo, "PNG"));
      // The file name is queued as the platform's answer to the file dialog that cmdarquivo opens.
      amb->plataforma.arquivos << arquivo;
      f->cmdarquivo->click();
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
      // Kept apart until the save: the files under the code are not asked
      // about, nor touched yet.
      QVERIFY(amb->plataforma.perguntas.isEmpty());
      // The photo window is closed before the save, so only the client window's F5 stores the
      // photo.
      f->Cmdparar->click();
      processa();
    }
    w->txtrazaosocial->setFocus();
    QTest::keyClick(w->txtrazaosocial, Qt::Key_F5);
    QCOMPARE(linha(codigo).value("razaosocial").toString(), QStringLiteral("Nova"));
    QVERIFY(!impressoesdigitais::tem(codigo));
    QVERIFY(impressoesdigitais::tem(QStringLiteral("OP00012")));
    for (const char* f : {"fotos/00012Cp.jpg", "fotos/00012Cg.jpg"}) {
      QFile foto(amb->caminho(QString::fromLatin1(f)));
      // The old files are gone unless the record's own photo was taken. In that case they are
      // rewritten as bitmaps, whose files begin with "BM".
      QCOMPARE(foto.exists(), fotopropria);
      // The photo window stores bitmaps; the old photos were JPEG.
      if (fotopropria) QVERIFY(foto.open(QIODevice::ReadOnly) && foto.read(2) == "BM");
    }
    // A photo loads for the code only when the record stored its own.
    QCOMPARE(fc::carregafotocliente(codigo).isEmpty(), !fotopropria);
  }

  // Another program holds the prints' file while a client is deleted, or
  // while a new client is stored under a code a deleted client's prints
  // still hold: nothing is deleted or stored, the operator is told, and the
  // finger never passes to the next client of the code. Once the file is
  // free the same keys go through and the prints are gone.
  void impressoesOcupadas_data() {
    QTest::addColumn<bool>("exclusao");  // the delete of the client; else the save of a new one
    QTest::newRow("exclusão") << true;
    QTest::newRow("novo sob o código") << false;
  }
  void impressoesOcupadas() {
    QFETCH(bool, exclusao);
    const QString codigo = QStringLiteral("00002");
    if (exclusao) {
      fc::Cliente c;
      c.codigo = codigo;
      c.razaosocial = QStringLiteral("Dois");
      QVERIFY(fc::inserecliente(c));
    }
    {
      QSqlQuery q(amb->suprema());
      q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, 'm')"));
      q.bindValue(QStringLiteral(":u"), codigo);
      QVERIFY(q.exec());
    }
    // The wait time is lowered for this test. The scope guard restores 0 when the function
    // returns, even after a failed check returns early.
    funcoesconexao::defineespera(150);
    const auto semespera = qScopeGuard([] { funcoesconexao::defineespera(0); });
    // The other program's write lock on the prints' file.
    const QString outro = QStringLiteral("outroprograma");
    // The guard removes the second connection by name once the test ends.
    auto solta = qScopeGuard([outro] { QSqlDatabase::removeDatabase(outro); });
    {
      // The handle lives only inside this block, so no QSqlDatabase copy still holds the
      // connection when removeDatabase runs.
      QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), outro);
      o.setDatabaseName(impressoesdigitais::arquivo());
      QVERIFY(o.open());
      // BEGIN IMMEDIATE takes SQLite's write lock at once, and the delete writes inside the open
      // transaction, so the prints' file stays locked until the rollback.
      QVERIFY(QSqlQuery(o).exec(QStringLiteral("BEGIN IMMEDIATE")));
      QVERIFY(QSqlQuery(o).exec(QStringLiteral("DELETE FROM fingerprints WHERE UserID = 'ninguem'")));
    }

    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    const auto age = [&] {
      if (exclusao) {
        sim();
        tecla(Qt::Key_F6);
      } else {
        tecla(Qt::Key_F5);
      }
    };
    if (exclusao) {
      tecla(Qt::Key_F2);
      QCOMPARE(w->txtcodigo->text(), codigo);
    } else {
      w->txtcodigo->setFocus();
      QTest::keyClick(w->txtcodigo, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(w->txtcodigo, codigo);
      w->txtrazaosocial->setFocus();
      QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Quatro"));
    }
    // Counting messages shows that the refused action produces exactly one message.
    const int n = amb->plataforma.mensagens.size();
    age();
    QCOMPARE(amb->plataforma.mensagens.size(), n + 1);
    QVERIFY2(amb->plataforma.ultimaMensagem().startsWith(
                 QStringLiteral("As impressões digitais guardadas sob o código 00002 não puderam ser apagadas: "
                                "nada foi gravado.\nA base de dados supremabd.mdb")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    // Nothing is stored or removed: the deleted client is still there, and no row exists for the
    // new one.
    QCOMPARE(linha(codigo).value(QStringLiteral("razaosocial")).toString(),
             exclusao ? QStringLiteral("Dois") : QString());
    QVERIFY(impressoesdigitais::tem(codigo));

    {
      // The connection is fetched without being opened again. Its rollback releases the lock
      // before the same keys are sent.
      QSqlDatabase o = QSqlDatabase::database(outro, false);
      QVERIFY(QSqlQuery(o).exec(QStringLiteral("ROLLBACK")));
      o.close();
    }
    age();
    QCOMPARE(amb->plataforma.ultimaMensagem(), exclusao
                                                   ? QStringLiteral("Registro excluído com sucesso !!!")
                                                   : QStringLiteral("Cliente : (Quatro) cadastrado com sucesso !"));
    QCOMPARE(linha(codigo).value(QStringLiteral("razaosocial")).toString(),
             exclusao ? QString() : QStringLiteral("Quatro"));
    QVERIFY(!impressoesdigitais::tem(codigo));
  }

  // A code typed in the form of an operator's print id is refused at the
  // save, before anything is stored or removed: the operator's print stays.
  // The honest road: an ordinary typed code is stored beside it.
  void codigoDeOperadorDigitado_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("forma de operador") << QStringLiteral("OP00001") << true;
    QTest::newRow("código comum") << QStringLiteral("00077") << false;
  }
  void codigoDeOperadorDigitado() {
    QFETCH(QString, codigo);
    QFETCH(bool, recusado);
    // An operator's print under OP00001 is stored before the window opens, so a refused save must
    // leave it in place.
    QSqlQuery q(amb->suprema());
    q.prepare(
        QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1, Memo) "
                       "VALUES ('OP00001', 6, :t, 'Operador')"));
    q.bindValue(QStringLiteral(":t"), QByteArray("modelo"));
    QVERIFY(q.exec());

    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    w->txtcodigo->setFocus();
    QTest::keyClick(w->txtcodigo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtcodigo, codigo);
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Nova"));
    w->txtrazaosocial->setFocus();
    QTest::keyClick(w->txtrazaosocial, Qt::Key_F5);
    // The row exists exactly when the code was not refused, and the operator's print stays in both
    // cases.
    QCOMPARE(linha(codigo).isEmpty(), recusado);
    if (recusado)
      QCOMPARE(amb->plataforma.ultimaMensagem(),
               QStringLiteral("O código OP00001 não pode ser de um cliente: os códigos que começam com \"OP\" "
                              "guardam as impressões digitais dos operadores.\nDigite outro código."));
    QVERIFY(impressoesdigitais::tem(QStringLiteral("OP00001")));
  }

  // A code typed by hand fills the box (99999999): the next code is the
  // lowest free one that fits, past codes a deleted client's print or photo
  // still holds, and each Novo and save adds a client. The honest road: the
  // highest code plus one while it fits.
  void novoDepoisDeCodigoQueEncheACaixa_data() {
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<QString>("impressao");
    QTest::addColumn<QString>("foto");
    QTest::addColumn<QStringList>("propostos");
    // With 99999999 filling the box, the next codes are the lowest free ones: 00003, then 00004.
    // In the second row, 00002 is held by a print and 00003 by a photo, so 00004 and 00005 come
    // next. In the third row the largest, 12345678, still fits, so one is added.
    QTest::newRow("maior digitado à mão")
        << QStringList{"00001", "00002", "99999999"} << QString() << QString() << QStringList{"00003", "00004"};
    QTest::newRow("lacuna com restos") << QStringList{"00001", "99999999"} << "00002"
                                       << "00003Cp.jpg" << QStringList{"00004", "00005"};
    QTest::newRow("o maior cabe") << QStringList{"00001", "12345678"} << QString() << QString()
                                  << QStringList{"12345679", "12345680"};
  }
  void novoDepoisDeCodigoQueEncheACaixa() {
    QFETCH(QStringList, guardados);
    QFETCH(QString, impressao);
    QFETCH(QString, foto);
    QFETCH(QStringList, propostos);
    // Rows go straight into the table, so codes such as 99999999 are stored without going through
    // the window.
    for (const QString& c : guardados)
      banco::insere(funcoesconexao::abreconexaoclientes(), QStringLiteral("clientes"),
                    {{QStringLiteral("codigo"), c}, {QStringLiteral("razaosocial"), QStringLiteral("Cliente ") + c}});
    if (!impressao.isEmpty()) {
      QSqlQuery q(amb->suprema());
      q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, 'm')"));
      q.bindValue(QStringLiteral(":u"), impressao);
      QVERIFY(q.exec());
    }
    if (!foto.isEmpty()) {
      QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
      QFile arquivo(amb->caminho(QStringLiteral("fotos/") + foto));
      QVERIFY(arquivo.open(QIODevice::WriteOnly));
      arquivo.write("foto");
    }
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    for (const QString& proposto : propostos) {
      w->txtrazaosocial->setFocus();
      // F1 starts each new record. Its proposed code is checked before the name is typed and
      // saved.
      QTest::keyClick(w->txtrazaosocial, Qt::Key_F1);
      QCOMPARE(w->txtcodigo->text(), proposto);
      QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Novo ") + proposto);
      QTest::keyClick(w->txtrazaosocial, Qt::Key_F5);
      QCOMPARE(amb->plataforma.ultimaMensagem(),
               QStringLiteral("Cliente : (Novo %1) cadastrado com sucesso !").arg(proposto));
      QCOMPARE(linha(proposto).value(QStringLiteral("razaosocial")).toString(), QStringLiteral("Novo ") + proposto);
    }
  }

  void impressaoDeClienteNaoSalvo() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // Printing asks for a saved record, so on an unsaved new client it only shows the message, and
    // the window stays open.
    w->cmdimpressao->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Você deve salvar o registro do cliente para continuar !"));
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroclientes")));
  }

  // An older folder keeps client 00009 at a rowid a tool copied with the
  // table (0, or below it), with its twin under the same code or alone: the
  // window shows the first row of the code, and "Modificar", "Salvar" changes
  // it and F6 deletes it, as the window says; the twin is never touched.
  void linhaEmQualquerRowid_data() {
    // Four layouts are run for each way of ending: rowid 0, a negative rowid, rowid 0 with a twin
    // at rowid 5, and an ordinary rowid.
    QTest::addColumn<qint64>("rowid");
    QTest::addColumn<QVariant>("gemeo");  // the twin Bia's rowid, none when invalid
    QTest::addColumn<bool>("exclui");     // F6 at once, without the change first
    for (const bool exclui : {false, true}) {
      const char* como = exclui ? ", F6" : ", F7 F5 F6";
      QTest::addRow("rowid 0%s", como) << qint64(0) << QVariant() << exclui;
      QTest::addRow("rowid negativo%s", como) << qint64(-3) << QVariant() << exclui;
      QTest::addRow("rowid 0, gemeo depois%s", como) << qint64(0) << QVariant(qint64(5)) << exclui;
      QTest::addRow("rowid comum%s", como) << qint64(9) << QVariant() << exclui;
    }
  }
  void linhaEmQualquerRowid() {
    QFETCH(qint64, rowid);
    QFETCH(QVariant, gemeo);
    QFETCH(bool, exclui);
    const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
    fc::Cliente ana;
    ana.codigo = QStringLiteral("00009");
    ana.razaosocial = QStringLiteral("Ana");
    ana.cidade = QStringLiteral("Niterói");
    QVERIFY(fc::inserecliente(ana));
    // Ana's row is moved to the row's rowid through an update after the ordinary insert.
    banco::executa(db, QStringLiteral("UPDATE clientes SET rowid = :r WHERE codigo = '00009'"),
                   {{QStringLiteral(":r"), rowid}});
    if (gemeo.isValid()) {
      // The index on the code is dropped so the twin can share 00009.
      banco::executa(db, QStringLiteral("DROP INDEX clientes_codigo"));
      banco::insere(db, QStringLiteral("clientes"),
                    {{QStringLiteral("rowid"), gemeo},
                     {QStringLiteral("codigo"), QStringLiteral("00009")},
                     {QStringLiteral("razaosocial"), QStringLiteral("Bia")},
                     {QStringLiteral("cidade"), QStringLiteral("Niterói")}});
    }
    const QString todas = QStringLiteral("SELECT rowid AS linha, razaosocial, cidade FROM clientes ORDER BY rowid");
    const auto linhas = [&] { return banco::linhas(db, todas); };
    const auto linhade = [](qint64 r, const char* nome, const char* cidade) {
      return QVariantMap{{QStringLiteral("linha"), r},
                         {QStringLiteral("razaosocial"), QString::fromUtf8(nome)},
                         {QStringLiteral("cidade"), QString::fromUtf8(cidade)}};
    };
    // Bia's expected row carries the twin's rowid. It is compared only when a twin exists.
    const QVariantMap bia = linhade(gemeo.toLongLong(), "Bia", "Niterói");

    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00009"));
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Ana"));
    if (exclui) {
      sim();
      tecla(Qt::Key_F6);
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
      // After F6 only the twin is left, or no row at all when there was none.
      QCOMPARE(linhas(), gemeo.isValid() ? QList<QVariantMap>{bia} : QList<QVariantMap>());
      return;
    }
    tecla(Qt::Key_F7);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    w->txtcidade->setFocus();
    w->txtcidade->selectAll();
    QTest::keyClicks(w->txtcidade, QStringLiteral("Campos"));
    sim();
    tecla(Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Dados do cliente : (Ana) , alterado com sucesso !"));
    // When there is no twin, only the count and the city are checked. The row's rowid after the
    // save is left unchecked.
    if (gemeo.isValid()) {
      // Beside its twin the row written keeps its place.
      QCOMPARE(linhas(), QList<QVariantMap>({linhade(rowid, "Ana", "Campos"), bia}));
    } else {
      const QList<QVariantMap> agora = linhas();
      QCOMPARE(agora.size(), 1);
      QCOMPARE(agora.first().value(QStringLiteral("cidade")).toString(), QStringLiteral("Campos"));
    }

    sim();
    tecla(Qt::Key_F6);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    // After F6 only the twin is left, or no row at all when there was none.
    QCOMPARE(linhas(), gemeo.isValid() ? QList<QVariantMap>{bia} : QList<QVariantMap>());
  }

  // A change saved with texts the data layer trims (blanks around them),
  // then "Modificar" and "Salvar" again: the window holds the row as it was
  // stored, so the second save is no change made elsewhere.
  void segundaModificacao_data() {
    QTest::addColumn<QString>("caixa");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    // Blanks around the text are trimmed on storage. Only blanks are stored as an empty text.
    QTest::newRow("cônjuge com brancos") << "txtfantasia"
                                         << "  Bia  "
                                         << "Bia";
    QTest::newRow("rg com brancos") << "txtcgc"
                                    << "12345 "
                                    << "12345";
    QTest::newRow("só brancos") << "txtfantasia"
                                << "   "
                                << "";
  }
  void segundaModificacao() {
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    fc::Cliente ana;
    ana.codigo = QStringLiteral("00001");
    ana.razaosocial = QStringLiteral("Ana");
    QVERIFY(fc::inserecliente(ana));
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    tecla(Qt::Key_F7);
    auto* e = w->findChild<QLineEdit*>(caixa);
    QVERIFY(e);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, digitado);
    sim();
    tecla(Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Dados do cliente : (Ana) , alterado com sucesso !"));
    // The box name is mapped to its column: txtfantasia to fantasia, anything else to cgc.
    const QString campo = caixa == QLatin1String("txtfantasia") ? QStringLiteral("fantasia") : QStringLiteral("cgc");
    QCOMPARE(linha(QStringLiteral("00001")).value(campo).toString(), gravado);

    // The second modification changes the city. It must end with the same success message rather
    // than treat the trimmed row as changed elsewhere.
    tecla(Qt::Key_F7);
    w->txtcidade->setFocus();
    w->txtcidade->selectAll();
    QTest::keyClicks(w->txtcidade, QStringLiteral("Campos"));
    sim();
    tecla(Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Dados do cliente : (Ana) , alterado com sucesso !"));
    QCOMPARE(linha(QStringLiteral("00001")).value(QStringLiteral("cidade")).toString(), QStringLiteral("Campos"));
  }

  void saidaPelaBarra() {
    Frmcadastroclientes* w = abre();
    QVERIFY(w);
    // A no answer is queued before button 11 asks to leave, so the window stays. The later yes
    // closes it once events are processed.
    amb->plataforma.respostas << Resposta::Nao;
    w->botao(11)->trigger();
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("Deseja realmente sair da tela de cadastro de Clientes?"));
    processa();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroclientes")));
    sim();
    w->botao(11)->trigger();
    processa();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroclientes")));
  }
};

PARVELA_TESTE_TELA(TesteFrmcadastroclientes)
#include "test_frmcadastroclientes.moc"
