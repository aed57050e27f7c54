// The vehicle window driven through its widgets: a new vehicle, a vehicle
// registered with its owner found as the code is typed, the description
// line, the owner's vehicles and registration, and the rental wording.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "core/banco.h"
#include "core/codec.h"
#include "core/combosdados.h"
#include "core/datas.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/subcadastros.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"
#include "tests/support/arquivos.h"
#include "yard/frmprincipal.h"

namespace fc = funcoescadastroclientes;
namespace fv = funcoescadastroveiculos;

namespace {

// Reads the whole stored row of the vehicle with this code through the vehicles connection, so the
// tests compare what was written rather than what the window shows. An empty map is read as no row
// stored, as after a delete or a refused save.
QVariantMap linha(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaoveiculos(), QStringLiteral("SELECT * FROM veiculos WHERE codigo = :c"),
                      {{QStringLiteral(":c"), codigo}});
}

// Stores a client with only a code and a company name, enough for the owner lookup to find it. A
// failed QVERIFY here returns only from this helper, so the calling test keeps running.
void inserecliente(const QString& codigo, const QString& nome) {
  fc::Cliente c;
  c.codigo = codigo;
  c.razaosocial = nome;
  QVERIFY(fc::inserecliente(c));
}

// Lists the combo's texts in index order, so a comparison checks both which items there are and
// how they are sorted.
QStringList itens(const QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

// The base colour the owner code and name boxes take once a client is found; the tests read it
// from the palette's Base role.
const QColor kAzul(0xC0, 0xC0, 0xFF);

// The other counter's list of manufacturers, written as it writes it.
void gravafabricantes(const QList<subcadastros::Registro>& registros) {
  // Overwrites the data file given for index 0 with these records. The manufacturer combo shows
  // each record as "name - code", so {"2", "Yamaha", ""} appears as "Yamaha - 2".
  QVERIFY(gravalista(funcoesgerais::retornaarquivodados(0), registros));
}

// Moves the combo that holds the focus with the arrows until it shows texto.
void escolhepelasteclas(QComboBox* c, const QString& texto) {
  // Editable combos pass focus to a child line edit, so the focused widget may be c or a
  // descendant of it.
  QTRY_VERIFY(QApplication::focusWidget() &&
              (QApplication::focusWidget() == c || c->isAncestorOf(QApplication::focusWidget())));
  // A Down pass first, then an Up pass, each allowed up to count() + 1 presses and stopping as
  // soon as texto shows. If texto sits above the current item, the Down pass halts at the last
  // item and the Up pass climbs back to it. If texto is absent, the comparison below fails.
  for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up})
    for (int i = 0; i <= c->count() && c->currentText() != texto; ++i) QTest::keyClick(QApplication::focusWidget(), k);
  QCOMPARE(c->currentText(), texto);
}

}  // namespace

// Each test gets a fresh AmbienteTeste in init, so codes restart at 00001 and the database starts
// empty. cleanup closes every window a test may leave open before that environment is dropped.
class TesteFrmcadastroveiculos : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Opens the main window with every permission and triggers the vehicles menu item, then returns
  // the window found by its object name. The result can be null, which is why each test checks it
  // at once.
  Frmcadastroveiculos* abre() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    return janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
  }
  // Queues one Sim reply per confirmation. A Modify followed by Save asks one question and a
  // delete asks one, so the count passed must match the questions the next steps raise.
  void sim(int vezes = 1) {
    for (int i = 0; i < vezes; ++i) amb->plataforma.respostas << Resposta::Sim;
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  // Windows are closed by name while the environment still exists. The pending events are then
  // processed before the environment is reset.
  void cleanup() {
    for (const char* nome : {"frmcadastroveiculos", "frmcadastroclientes", "frmprincipal", "frmlocaliza"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  void abreNumNovoVeiculo() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // With an empty table the next code is 00001 and the date is today's. The type list is sorted
    // with "Carro" preselected, while fuel and manufacturer start on the blank " " item.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QCOMPARE(w->txtdatacadastro->text(), datas::dataHoje());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(itens(w->Combotipo), QStringList({"Caminhão", "Caminhonete", "Carro", "Moto", "Outro"}));
    QCOMPARE(w->Combotipo->currentText(), QStringLiteral("Carro"));
    QCOMPARE(w->cbcombustivel->itemText(0), QStringLiteral(" "));
    QCOMPARE(w->combo[0]->itemText(0), QStringLiteral(" "));
    QVERIFY(w->lblveiculo->text().isEmpty());
    // No owner code has been entered yet, so the button that lists the owner's vehicles stays off.
    QVERIFY(!w->cmdveiculoscliente->isEnabled());
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Novo veículo"));
  }

  // Opened from the menu, the window takes the plate first: what the
  // keyboard types goes into the plate boxes, not into the code or the
  // registration date.
  void abreNaPlaca() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[0]));
    // Lower-case letters go to the focused first plate box. Once three letters are in, focus moves
    // on by itself, so the next keys land in the second box.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("kjo"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4E55"));
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("KJO"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("4E55"));
    // Checks that neither the date nor the code received any keystroke.
    QCOMPARE(w->txtdatacadastro->text(), datas::dataHoje());
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
  }

  // A plate typed key by key or pasted as printed: the separator is dropped
  // and the letters come out in capitals in both boxes, and F5 stores the
  // whole plate, never "-777".
  void placacomseparador_data() { casosdaplaca(); }
  void placacomseparador() {
    QFETCH(QString, antes);
    QFETCH(QString, colado);
    QFETCH(QString, depois);
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[0]));
    // Enters the row's three pieces: the part typed before, the part pasted and the part typed
    // after.
    digitaplaca(antes, colado, depois);
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("ABC"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("1234"));
    // F5 sent to the focused box saves. Both the message and the stored row hold the plate joined
    // without a separator.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (ABC1234) cadastrado com sucesso !"));
    QCOMPARE(linha(QStringLiteral("00001")).value("placa").toString(), QStringLiteral("ABC1234"));
  }

  // Plates as older builds stored them: the boxes show each whole, as the
  // program shows a plate, and Modify + Save that leaves the plate alone
  // writes it back as it was, beside another vehicle holding it in capitals
  // too. By the keys: F2, F7 and F5.
  void placaguardada_data() {
    // guardada is the plate as written straight into the table, and letras and resto are what the
    // two boxes should show. For example, "XYZ-9876" shows as "XYZ" and "9876" with the dash
    // dropped, and "DEF12345" gives the second box five characters.
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("resto");
    QTest::newRow("comum") << "KJO4E55"
                           << "KJO"
                           << "4E55";
    QTest::newRow("com traço") << "XYZ-9876"
                               << "XYZ"
                               << "9876";
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "DEF"
                                     << "12345";
    // "abc1234" equals 00001's "ABC1234" apart from case, so a Save that leaves the plate alone
    // must not be refused as a duplicate.
    QTest::newRow("minúsculas ao lado da mesma") << "abc1234"
                                                 << "ABC"
                                                 << "1234";
  }
  void placaguardada() {
    QFETCH(QString, guardada);
    QFETCH(QString, letras);
    QFETCH(QString, resto);
    // Writes the rows straight into cadastros.mdb, outside this window. 00001 holds ABC1234 in
    // every row, and 00002 holds the plate under test.
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('00001', 'ABC1234', '0')"),
         QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('00002', '%1', '0')").arg(guardada)});
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // Keys sent before the window takes focus would be lost, so the test waits for focus first.
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    // From a new record, F2 steps back to the last stored vehicle, 00002.
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(w->txtplaca[0]->text(), letras);
    QCOMPARE(w->txtplaca[1]->text(), resto);
    teclanajanela(w, Qt::Key_F7);
    // The colour box is empty for these rows, so the typed text becomes the whole colour.
    w->txtcor->setFocus();
    QTest::keyClicks(w->txtcor, QStringLiteral("Azul"));
    // One Sim answers the change confirmation that F5 raises after F7.
    sim();
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Dados do veiculo : (%1) , alterado com sucesso !").arg(guardada));
    const QVariantMap v = linha(QStringLiteral("00002"));
    QCOMPARE(v.value("placa").toString(), guardada);
    QCOMPARE(v.value("cor").toString(), QStringLiteral("Azul"));
    // Shown again alike, and saved again as stored.
    QCOMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), letras + resto);
  }

  // A stored plate the operator types over is his: written without
  // separator in capitals, and refused only when another vehicle holds it,
  // in whatever spelling that one was stored.
  void placaguardadaalterada_data() {
    // Row "a mesma em maiúsculas" retypes 00002's own plate and stores it without the dash. In "a
    // de outro veículo", "abc1234" matches 00001's "abc-1234", so the save is refused, 00001's
    // code is named and "XYZ-9876" stays. In "só as letras" only the first box is retyped, so 9876
    // is kept and XYW9876 is written.
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("nova") << "kjo4e55"
                          << "KJO4E55"
                          << "Dados do veiculo : (KJO4E55) , alterado com sucesso !";
    QTest::newRow("a mesma em maiúsculas") << "xyz9876"
                                           << "XYZ9876"
                                           << "Dados do veiculo : (XYZ9876) , alterado com sucesso !";
    QTest::newRow("a de outro veículo") << "abc1234"
                                        << "XYZ-9876"
                                        << "Já existe veículo cadastrado com esta Placa!\nCódigo do veículo: 00001";
    QTest::newRow("só as letras") << "xyw"
                                  << "XYW9876"
                                  << "Dados do veiculo : (XYW9876) , alterado com sucesso !";
  }
  // A change saved with a plate typed in lower case (stored in capitals),
  // then "Modificar" and "Salvar" again: the window holds the row as it was
  // stored, so the second save is no change made elsewhere.
  void segundamodificacao_data() {
    // In the second row the typed plate is the vehicle's own ABC1234 in lower case, which is no
    // clash with another vehicle.
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("gravada");
    QTest::newRow("minúsculas") << "xyz9876"
                                << "XYZ9876";
    QTest::newRow("a mesma em minúsculas") << "abc1234"
                                           << "ABC1234";
  }
  void segundamodificacao() {
    QFETCH(QString, digitada);
    QFETCH(QString, gravada);
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("INSERT INTO veiculos (codigo, placa, cor, tipo) VALUES ('00001', 'ABC1234', 'Azul', '0')")});
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    teclanajanela(w, Qt::Key_F7);
    // Clears and retypes both plate boxes with the row's text.
    redigitaplaca(w->txtplaca[0], w->txtplaca[1], digitada);
    // A failure inside the helper only ends the helper, so the test stops here itself instead of
    // saving a half-typed plate.
    if (QTest::currentTestFailed()) return;
    sim();
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Dados do veiculo : (%1) , alterado com sucesso !").arg(gravada));
    QCOMPARE(linha(QStringLiteral("00001")).value("placa").toString(), gravada);

    // The second change touches only the colour. If it went through under the capitals written by
    // the first save, the window held the row as stored.
    teclanajanela(w, Qt::Key_F7);
    w->txtcor->setFocus();
    // Selecting everything first makes "Verde" replace "Azul" instead of being appended to it.
    w->txtcor->selectAll();
    QTest::keyClicks(w->txtcor, QStringLiteral("Verde"));
    sim();
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Dados do veiculo : (%1) , alterado com sucesso !").arg(gravada));
    QCOMPARE(linha(QStringLiteral("00001")).value("cor").toString(), QStringLiteral("Verde"));
    QCOMPARE(linha(QStringLiteral("00001")).value("placa").toString(), gravada);
  }

  void placaguardadaalterada() {
    QFETCH(QString, digitada);
    QFETCH(QString, gravada);
    QFETCH(QString, mensagem);
    // 00001 is stored in lower case with a dash, and 00002 is the vehicle being edited.
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('00001', 'abc-1234', '0')"),
                 QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('00002', 'XYZ-9876', '0')")});
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    teclanajanela(w, Qt::Key_F7);
    redigitaplaca(w->txtplaca[0], w->txtplaca[1], digitada);
    if (QTest::currentTestFailed()) return;
    sim();
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(linha(QStringLiteral("00002")).value("placa").toString(), gravada);
    // In every row the other vehicle's plate stays exactly as it was stored.
    QCOMPARE(linha(QStringLiteral("00001")).value("placa").toString(), QStringLiteral("abc-1234"));
  }

  // The owner is looked up at every character typed: only the whole code of
  // a client names it, colours both boxes and enables the vehicles button.
  void cadastroComDonoDigitado() {
    inserecliente(QStringLiteral("00012"), QStringLiteral("Ana Souza"));
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtplaca[0], QStringLiteral("abc"));
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("ABC"));
    // The second box takes four characters and turns letters into capitals, so "1d23x" keeps
    // "1D23" and the "x" is not taken.
    QTest::keyClicks(w->txtplaca[1], QStringLiteral("1d23x"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("1D23"));
    w->Combotipo->setCurrentIndex(w->Combotipo->findText(QStringLiteral("Moto")));
    // Each string is a prefix of "00012", yet none of them finds the client: only the full code
    // names it.
    const QStringList prefixos{"0", "00", "000", "0001"};
    for (const QString& p : prefixos) {
      w->txtcodigocliente->setText(p);
      QVERIFY(w->txtnomecliente->text().isEmpty());
      QVERIFY(!w->cmdveiculoscliente->isEnabled());
      QVERIFY(w->txtcodigocliente->palette().color(QPalette::Base) != kAzul);
    }
    // Adding "2" after "0001" completes "00012", and this one keystroke fills the name, enables
    // the button and colours both boxes.
    QTest::keyClick(w->txtcodigocliente, Qt::Key_2);
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana Souza"));
    QVERIFY(w->cmdveiculoscliente->isEnabled());
    QCOMPARE(w->txtcodigocliente->palette().color(QPalette::Base), kAzul);
    QCOMPARE(w->txtnomecliente->palette().color(QPalette::Base), kAzul);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Dono encontrado"));

    w->txtmarca->setText(QStringLiteral("Uno"));
    w->txtcor->setText(QStringLiteral("Azul"));
    // The description line is rebuilt from the make and colour boxes as they change, and the
    // comparison fixes its exact spacing.
    QCOMPARE(w->lblveiculo->text(), QStringLiteral("  Uno   Azul"));
    // botao(7) is the save action, as its success message shows.
    w->botao(7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (ABC1D23) cadastrado com sucesso !"));
    const QVariantMap v = linha(QStringLiteral("00001"));
    QCOMPARE(v.value("placa").toString(), QStringLiteral("ABC1D23"));
    QCOMPARE(v.value("codcliente").toString(), QStringLiteral("00012"));
    // The type is stored as its position in the sorted list: Caminhão 0, Caminhonete 1, Carro 2,
    // Moto 3, Outro 4, so "Moto" is written as "3".
    QCOMPARE(v.value("tipo").toString(), QStringLiteral("3"));
    QCOMPARE(v.value("marca").toString(), QStringLiteral("Uno"));
    // A new vehicle: boxes emptied, owner boxes back to normal, the type kept.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QVERIFY(w->txtplaca[0]->text().isEmpty());
    QVERIFY(!w->cmdveiculoscliente->isEnabled());
    QVERIFY(w->txtcodigocliente->palette().color(QPalette::Base) != kAzul);
    QCOMPARE(w->Combotipo->currentText(), QStringLiteral("Moto"));

    // Stepped back, changed, deleted.
    w->botao(3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana Souza"));
    QCOMPARE(w->Combotipo->currentText(), QStringLiteral("Moto"));
    QVERIFY(w->txtmarca->isReadOnly());
    // botao(9) opens the record for change. The Sim queued next answers the confirmation that the
    // save asks for.
    w->botao(9)->trigger();
    w->txtcor->setText(QStringLiteral("Verde"));
    sim();
    w->botao(7)->trigger();
    QCOMPARE(linha(QStringLiteral("00001")).value("cor").toString(), QStringLiteral("Verde"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    // This Sim answers the delete confirmation raised by botao(8). After the delete the row is
    // gone and the window is back to a new record.
    sim();
    w->botao(8)->trigger();
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
  }

  // A vehicle saved, then a new one: the second save is an insert and a
  // change of the first one works.
  void segundoVeiculoDaSessao() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    w->txtplaca[0]->setText(QStringLiteral("AAA"));
    w->txtplaca[1]->setText(QStringLiteral("1111"));
    // The first save is of a new record and asks no question, so no reply is queued for it.
    w->botao(7)->trigger();
    w->botao(3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    w->botao(9)->trigger();
    w->txtcor->setText(QStringLiteral("Preto"));
    sim();
    w->botao(7)->trigger();
    QCOMPARE(linha(QStringLiteral("00001")).value("cor").toString(), QStringLiteral("Preto"));
  }

  // Vehicles saved one after another by F5 (the window starts the next one
  // by itself) are each stored once, and each, shown again, is changed by
  // F7 and F5 rather than refused as new.
  void veiculosSeguidosPeloTeclado() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[0]));
    // Each plate is typed as three letters and then the rest, relying on focus moving to the
    // second box by itself.
    for (const char* placa : {"AAA1111", "BBB2222", "CCC3333"}) {
      QTest::keyClicks(QApplication::focusWidget(), QLatin1String(placa).left(3));
      QTest::keyClicks(QApplication::focusWidget(), QLatin1String(placa).mid(3));
      // The code is kept before F5 so the test can wait until the window moves on to the next
      // code.
      const QString codigo = w->txtcodigo->text();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (%1) cadastrado com sucesso !").arg(placa));
      QTRY_VERIFY(w->txtcodigo->text() != codigo);
      // Focus must be back in the first plate box before the next plate is typed, or its letters
      // would land elsewhere.
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[0]));
    }
    // Exactly three rows means each F5 inserted once and nothing was written twice.
    QCOMPARE(banco::valor(funcoesconexao::abreconexaoveiculos(), QStringLiteral("SELECT COUNT(*) FROM veiculos")).toInt(),
             3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00004"));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
    tecla(Qt::Key_F7);
    w->txtcor->setText(QStringLiteral("Azul"));
    sim();
    tecla(Qt::Key_F5);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QCOMPARE(linha(QStringLiteral("00003")).value("cor").toString(), QStringLiteral("Azul"));
    // The row count is still 3 after the change, so F5 on a shown vehicle updated it instead of
    // inserting it.
    QCOMPARE(banco::valor(funcoesconexao::abreconexaoveiculos(), QStringLiteral("SELECT COUNT(*) FROM veiculos")).toInt(),
             3);
  }

  // After a save of its own (the window keeps no list of codes), a vehicle
  // another counter added meanwhile is changed here by F7 and F5 as any
  // other, not refused as a new one under a taken code.
  void veiculoDeOutroBalcaoDepoisDeSalvar() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[0]));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("AAA"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1111"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (AAA1111) cadastrado com sucesso !"));
    QTRY_COMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    // Row 00003 appears after this window saved 00001 and moved to 00002, so its code lies beyond
    // anything this window handed out.
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("INSERT INTO veiculos (codigo, placa, marca, tipo) VALUES ('00003', 'XYZ9876', 'Gol', '0')")});
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    // No row 00002 exists, so F3 steps forward from 00001 straight to 00003.
    tecla(Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
    tecla(Qt::Key_F7);
    w->txtmarca->setFocus();
    w->txtmarca->selectAll();
    QTest::keyClicks(w->txtmarca, QStringLiteral("Gol G5"));
    sim();
    // The list is cleared so the check below sees only the questions raised by this save.
    amb->plataforma.perguntas.clear();
    tecla(Qt::Key_F5);
    // A single change confirmation, naming the plate, shows the row was treated as an existing
    // one.
    QCOMPARE(amb->plataforma.perguntas, QStringList{QStringLiteral("Deseja alterar os dados de :XYZ9876 ?")});
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Dados do veiculo : (XYZ9876) , alterado com sucesso !"));
    QCOMPARE(linha(QStringLiteral("00003")).value("marca").toString(), QStringLiteral("Gol G5"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
  }

  // A vehicle without a type shown right after one with a type shows none,
  // and saved keeps none; a type outside the list is kept as stored. By the
  // keys: F2, F2, F2, F3, F7 and F5.
  void tipoDoRegistroMostrado() {
    // Inserts through the vehicles functions with only a code, a plate and a type. The types "2",
    // empty and "7" cover a listed type, no type and a value outside the five items.
    const auto novo = [](const char* codigo, const char* placa, const QString& tipo) {
      fv::Veiculo v;
      v.codigo = QLatin1String(codigo);
      v.placa = QLatin1String(placa);
      v.tipo = tipo;
      fv::insereveiculo(v);
    };
    novo("00001", "AAA1111", QStringLiteral("2"));
    novo("00002", "BBB2222", QString());
    novo("00003", "CCC3333", QStringLiteral("7"));
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    // From the new record 00004, three presses of F2 walk back through 00003 and 00002 to 00001.
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F2, Qt::Key_F2}) tecla(k);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QVERIFY(w->Combotipo->currentIndex() >= 0);
    for (const char* codigo : {"00002", "00003"}) {
      tecla(Qt::Key_F3);
      QCOMPARE(w->txtcodigo->text(), QLatin1String(codigo));
      // Both the empty type and "7", which has no item, leave the combo with no selection (index
      // -1), even right after 00001 showed "Carro".
      QCOMPARE(w->Combotipo->currentIndex(), -1);
      tecla(Qt::Key_F7);
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
      sim();
      tecla(Qt::Key_F5);
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    }
    // Saving with nothing selected writes back what was stored: empty stays empty and "7" stays
    // "7".
    QVERIFY(linha(QStringLiteral("00002")).value("tipo").toString().isEmpty());
    QCOMPARE(linha(QStringLiteral("00003")).value("tipo").toString(), QStringLiteral("7"));
    QCOMPARE(linha(QStringLiteral("00001")).value("tipo").toString(), QStringLiteral("2"));
  }

  void percorreCadastro() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // Three Sim replies are queued for the confirmations raised during the walk. The lambda fills
    // the plate with "KKK" and "9A99".
    sim(3);
    PARVELA_PERCORRE_CADASTRO(w, [w]() {
      w->txtplaca[0]->setText(QStringLiteral("KKK"));
      w->txtplaca[1]->setText(QStringLiteral("9A99"));
    });
  }

  void veiculosDoDono() {
    inserecliente(QStringLiteral("00003"), QStringLiteral("Bia"));
    // Both vehicles are inserted directly for client 00003, so the list shown by the window comes
    // from the table and not from earlier saves.
    for (const auto& [codigo, placa] : {std::pair{"00001", "AAA1111"}, std::pair{"00002", "BBB2222"}})
      banco::insere(funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QString::fromLatin1(codigo)},
                     {QStringLiteral("placa"), QString::fromLatin1(placa)},
                     {QStringLiteral("codcliente"), QStringLiteral("00003")}});
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // Setting the code runs the owner lookup, which enables the vehicles button.
    w->txtcodigocliente->setText(QStringLiteral("00003"));
    w->cmdveiculoscliente->click();
    // The vehicles list takes the place of the client and sale frames.
    QVERIFY(!w->Frameveiculos->isHidden());
    QVERIFY(w->Framecliente->isHidden());
    QVERIFY(w->framedadosvenda->isHidden());
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 2);
    // The view button stays off until a row of the list is clicked.
    QVERIFY(!w->cmdvisulizaveiculo->isEnabled());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Veículos do dono"));
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(1)).center());
    QVERIFY(w->cmdvisulizaveiculo->isEnabled());
    // Answering Nao to "visualizar" closes the list and goes back to the client frame, and nothing
    // is loaded, so the status stays "Novo Registro".
    amb->plataforma.respostas << Resposta::Nao;
    w->cmdvisulizaveiculo->click();
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja visualizar o veículo placa BBB2222 ?"));
    QVERIFY(w->Frameveiculos->isHidden());
    QVERIFY(!w->Framecliente->isHidden());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    w->cmdveiculoscliente->click();
    // Pending events run before the item's rectangle is read for the click.
    QCoreApplication::processEvents();
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(1)).center());
    sim();
    w->cmdvisulizaveiculo->click();
    // With Sim, the chosen vehicle, 00002, is loaded read-only and the list is hidden.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QVERIFY(w->Frameveiculos->isHidden());
  }

  void cadastroDoDono() {
    inserecliente(QStringLiteral("00005"), QStringLiteral("Caio"));
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // With no client code the window only shows a message and opens no client window.
    w->cmdvisualizacadastro->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Selecione um cliente válido para visualizar o cadastro!"));
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroclientes")));
    w->txtcodigocliente->setText(QStringLiteral("00005"));
    w->cmdvisualizacadastro->click();
    // With a known code the client window opens on that client, read-only.
    auto* c = janelas::existente<Frmcadastroclientes>(QStringLiteral("frmcadastroclientes"));
    QVERIFY(c);
    QCOMPARE(c->txtcodigo->text(), QStringLiteral("00005"));
    QCOMPARE(c->txtrazaosocial->text(), QStringLiteral("Caio"));
    QCOMPARE(c->lblstatus->text(), QStringLiteral("Somente Leitura"));
  }

  void modoAluguel() {
    // The option is stored before the window opens, and the window shows its rental wording from
    // the moment it opens.
    QVERIFY(opcao::modoaluguel.grava(true));
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QCOMPARE(w->lblplaca->text(), QStringLiteral("Número"));
    QCOMPARE(w->lblchassi->text(), QStringLiteral("Fabricante:"));
    QCOMPARE(w->Frameprincipal->title(), QStringLiteral("Cadastro de Carrinhos"));
    QVERIFY(w->Framedadosveiculo->isHidden());
    // The rental types replace the vehicle types, again in sorted order, and the first one is
    // preselected.
    QCOMPARE(itens(w->Combotipo), QStringList({"Bebê", "Duplo", "Outro", "Simples", "Temático"}));
    QCOMPARE(w->Combotipo->currentText(), QStringLiteral("Bebê"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Aluguel"));
    w->txtplaca[0]->setText(QStringLiteral("CAR"));
    w->txtplaca[1]->setText(QStringLiteral("0007"));
    w->Combotipo->setCurrentIndex(w->Combotipo->findText(QStringLiteral("Temático")));
    w->botao(7)->trigger();
    // "Temático" is at position 4 in the rental list, so it is stored as "4".
    QCOMPARE(linha(QStringLiteral("00001")).value("tipo").toString(), QStringLiteral("4"));
  }

  // The searches started here hand their choice back: a client into the
  // owner box (which looks it up), a vehicle shown read-only.
  void buscasEteclas() {
    inserecliente(QStringLiteral("00009"), QStringLiteral("Ana"));
    banco::insere(
        funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
        {{QStringLiteral("codigo"), QStringLiteral("00004")}, {QStringLiteral("placa"), QStringLiteral("DDD4444")}});
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // Adds a row holding the code to the open search window, selects it and confirms. A failed
    // QVERIFY here ends only this lambda.
    auto escolhe = [](const QString& codigo) {
      Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
      QVERIFY(f);
      f->lista->escolhe(f->lista->acrescenta({QStringLiteral("texto"), codigo}));
      f->cmdselecionado->click();
    };
    w->cmdbuscarcliente->click();
    // The search opened for a client shows "2" in its type label, while the vehicle search opened
    // by botao(5) shows "1".
    QCOMPARE(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"))->lbltipo->text(), QStringLiteral("2"));
    escolhe(QStringLiteral("00009"));
    QCOMPARE(w->txtcodigocliente->text(), QStringLiteral("00009"));
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    w->botao(5)->trigger();
    QCOMPARE(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"))->lbltipo->text(), QStringLiteral("1"));
    escolhe(QStringLiteral("00004"));
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("DDD"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    // F1 pressed in a data box starts a new record with the next code after the highest stored
    // one, 00004.
    QTest::keyClick(w->txtmarca, Qt::Key_F1);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00005"));
    QTest::keyClick(w->txtmarca, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00004"));
  }

  // What the keyboard types into the registration date is refused when it
  // is no date; the model year takes four digits; the next vehicle does not
  // inherit the manufacturer and fuel of the one saved.
  // A new vehicle half typed while another counter changes the list of
  // manufacturers: the menu brings the window back with the list as it
  // stands, the plate, the manufacturer chosen (by its code) and the model
  // kept; a new manufacturer is then chosen with the arrows and saved.
  void fabricantesdooutrobalcaopelomenu_data() {
    using R = QList<subcadastros::Registro>;
    // depois is the list the other counter writes mid-edit, mantido is what the combo must show
    // afterwards, and escolhido is an entry picked next with the arrows, where an empty value
    // means none.
    QTest::addColumn<R>("depois");
    QTest::addColumn<QString>("mantido");
    QTest::addColumn<QString>("escolhido");
    const R antes{{"1", "Honda", ""}, {"2", "Yamaha", ""}};
    QTest::newRow("nada mudou") << antes << "Yamaha - 2"
                                << "";
    QTest::newRow("fabricante novo") << (R(antes) << subcadastros::Registro{"3", "Suzuki", ""}) << "Yamaha - 2"
                                     << "Suzuki - 3";
    // The combo follows the chosen record by its code: when code 2 is renamed, the combo shows
    // "Yamaha Motor - 2".
    QTest::newRow("escolhido renomeado") << R{{"1", "Honda", ""}, {"2", "Yamaha Motor", ""}} << "Yamaha Motor - 2"
                                         << "";
    // When the chosen record is gone from the file, "Yamaha - 2" still stays in the combo.
    QTest::newRow("escolhido excluído") << R{{"1", "Honda", ""}} << "Yamaha - 2"
                                        << "";
    // With two records under code 2, the one already chosen is kept and listed only once.
    QTest::newRow("código do escolhido repetido")
        << R{{"1", "Honda", ""}, {"2", "Fiat", ""}, {"2", "Yamaha", ""}} << "Yamaha - 2"
        << "";
  }
  void fabricantesdooutrobalcaopelomenu() {
    QFETCH(QList<subcadastros::Registro>, depois);
    QFETCH(QString, mantido);
    QFETCH(QString, escolhido);
    gravafabricantes({{"1", "Honda", ""}, {"2", "Yamaha", ""}});
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtplaca[0], QStringLiteral("abc"));
    QTest::keyClicks(w->txtplaca[1], QStringLiteral("1d23"));
    // The manufacturer is picked with the arrow keys, as an operator would pick it.
    w->combo[0]->setFocus();
    escolhepelasteclas(w->combo[0], QStringLiteral("Yamaha - 2"));
    QTest::mouseClick(w->txtmarca, Qt::LeftButton);
    QTest::keyClicks(w->txtmarca, QStringLiteral("Factor"));

    gravafabricantes(depois);
    // Triggering the menu again returns the same window object, with the list reread and the typed
    // fields kept.
    frmprincipal()->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    QCOMPARE(janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos")), w);
    QCOMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), QStringLiteral("ABC1D23"));
    QCOMPARE(w->combo[0]->currentText(), mantido);
    QCOMPARE(w->txtmarca->text(), QStringLiteral("Factor"));
    const QStringList lista = itens(w->combo[0]);
    // Every record in the new file must be listed, while the kept choice appears exactly once.
    for (const subcadastros::Registro& r : depois) QVERIFY(lista.contains(r.nome + QStringLiteral(" - ") + r.codigo));
    QCOMPARE(lista.count(mantido), 1);

    QString gravado = mantido;
    if (!escolhido.isEmpty()) {
      w->combo[0]->setFocus();
      escolhepelasteclas(w->combo[0], escolhido);
      gravado = escolhido;
    }
    QTest::mouseClick(w->txtmarca, Qt::LeftButton);
    QTest::keyClick(w->txtmarca, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (ABC1D23) cadastrado com sucesso !"));
    // The manufacturer is stored as the combo's text: "Yamaha - 2", or "Suzuki - 3" when that one
    // is picked.
    QCOMPARE(linha(QStringLiteral("00001")).value("fabricante").toString(), gravado);
    QCOMPARE(linha(QStringLiteral("00001")).value("marca").toString(), QStringLiteral("Factor"));
  }

  void dataAnoECamposDoNovo() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtplaca[0], QStringLiteral("kjo"));
    QTest::keyClicks(w->txtplaca[1], QStringLiteral("4E55"));
    QTest::mouseClick(w->txtdatacadastro, Qt::LeftButton);
    // Ctrl+A selects the date so the typed text replaces it.
    QTest::keyClick(w->txtdatacadastro, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtdatacadastro, QStringLiteral("KJO4E55"));
    // The box accepts any text as typed, and the refusal comes only when F5 saves.
    QCOMPARE(w->txtdatacadastro->text(), QStringLiteral("KJO4E55"));
    QTest::keyClick(w->txtdatacadastro, Qt::Key_F5);
    // The message quotes the field name "Data Cadastro", and no row is written.
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("\"Data Cadastro\"")));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());

    QTest::keyClick(w->txtdatacadastro, Qt::Key_A, Qt::ControlModifier);
    // "31/02/2026" has the date's shape but is no real date, and it is refused the same way.
    QTest::keyClicks(w->txtdatacadastro, QStringLiteral("31/02/2026"));
    QTest::keyClick(w->txtdatacadastro, Qt::Key_F5);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("\"Data Cadastro\"")));
    QVERIFY(linha(QStringLiteral("00001")).isEmpty());

    QTest::keyClick(w->txtdatacadastro, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtdatacadastro, QStringLiteral("28/02/2026"));
    QTest::mouseClick(w->txtltsoleo, Qt::LeftButton);
    QTest::keyClicks(w->txtltsoleo, QStringLiteral("2022"));
    QCOMPARE(w->txtltsoleo->text(), QStringLiteral("2022"));
    // The fuel is stored as its index, so index 2 is written as "2".
    w->cbcombustivel->setCurrentIndex(2);
    w->combo[0]->setCurrentIndex(w->combo[0]->count() - 1);
    QTest::keyClick(w->txtltsoleo, Qt::Key_F5);
    const QVariantMap v = linha(QStringLiteral("00001"));
    QCOMPARE(v.value("datacadastro").toString(), QStringLiteral("28/02/2026"));
    QCOMPARE(v.value("ltsoleo").toString(), QStringLiteral("2022"));
    QCOMPARE(v.value("combustivel").toString(), QStringLiteral("2"));

    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    // After the save the new record starts with fuel at index 0 and the manufacturer on the blank
    // item, instead of the values just saved.
    QCOMPARE(w->cbcombustivel->currentIndex(), 0);
    QCOMPARE(w->combo[0]->currentText(), QStringLiteral(" "));
  }

  // The client window open behind, a client chosen in the search started
  // here: the vehicle window stays the one in front.
  void clienteDaBuscaComCadastroAberto() {
    inserecliente(QStringLiteral("00009"), QStringLiteral("Ana"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    // The client window is opened first, so it already exists behind when the vehicles window and
    // its search open.
    p->item(QStringLiteral("mnuclientes"))->trigger();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroclientes")));
    p->item(QStringLiteral("mnucadastroveiculos"))->trigger();
    auto* w = janelas::existente<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(w);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Veículos sobre Clientes"));
    QTest::mouseClick(w->cmdbuscarcliente, Qt::LeftButton);
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    f->lista->escolhe(f->lista->acrescenta({QStringLiteral("Ana"), QStringLiteral("00009")}));
    QTest::mouseClick(f->cmdselecionado, Qt::LeftButton);
    // Pending events run before the name and the window order are checked.
    processa();
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Cliente escolhido na busca"));
  }

  void saidaPelaBarra() {
    Frmcadastroveiculos* w = abre();
    QVERIFY(w);
    // Nao to the exit question keeps the window open.
    amb->plataforma.respostas << Resposta::Nao;
    w->botao(11)->trigger();
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("Deseja realmente sair da tela de cadastro de Veículos?"));
    processa();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroveiculos")));
    sim();
    w->botao(11)->trigger();
    // Events are processed so the close has happened before the test checks that the window no
    // longer exists.
    processa();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroveiculos")));
  }
};

PARVELA_TESTE_TELA(TesteFrmcadastroveiculos)
#include "test_frmcadastroveiculos.moc"
