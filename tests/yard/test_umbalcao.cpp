// One counter, nobody else writing: a record window's modify and save, again
// and again, and its delete always go through, with rows as older data
// folders and upgrades leave them (a blank amount stored as ' ', a plate two
// older vehicles share, a code or a text longer than its box). A box the
// operator did not edit keeps the stored value. Driven by the keys F7
// (Modificar), F5 (Salvar) and F6 (Excluir).
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "core/banco.h"
#include "core/consultas.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "operators/frmcadastrooperadores.h"
#include "payables/contasapagar.h"
#include "payables/frmcadastrocontasapagar.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/frmcadastropagamentos.h"
#include "subscribers/frmcadastromensalidades.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"

namespace fc = funcoescadastrocontasapagar;

namespace {

// The exact text a refused save must end with in baixadaemoutrajanela. It contains "Nada foi
// gravado", the phrase recusou searches for, so any test that asserts no refusal would also catch
// this message.
const QString kAlterado = QStringLiteral(
    "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: "
    "o registro é mostrado agora como está guardado.");

// Every window name cleanup closes after each test function, including the photo and fingerprint
// capture windows that client buttons open and the main window that abre raises. A window left
// open would carry its state into the next test.
const QStringList kJanelas{"frmcadastroclientes",   "frmcadastroveiculos",     "frmcadastrofornecedores",
                           "frmcadastropagamentos", "frmcadastrocontasapagar", "frmcadastromensalidades",
                           "frmcadastrooperadores", "frmcapturafoto",          "frmcapturaimpressao",
                           "frmprincipal"};

// A row as another tool or an older version stored it: every value bound.
void guarda(const QString& tabela, const QVariantMap& campos) {
  // Inserts through banco::insere on the clients connection, bypassing the windows. This lets a
  // test store blanks, nulls, over-long codes and shared plates that the record windows would not
  // write themselves.
  banco::insere(funcoesconexao::abreconexaoclientes(), tabela, campos);
}

// Counts rows whose code equals the given code exactly. The code is bound as :c, while the table
// name is spliced in with arg, so only the test's own table names belong here. A result of 1 after
// saving shows no duplicate was inserted; 0 after F6 shows the delete reached that row.
int linhas(const QString& tabela, const QString& codigo) {
  return banco::valor(funcoesconexao::abreconexaoclientes(),
                      QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigo = :c").arg(tabela),
                      {{QStringLiteral(":c"), codigo}})
      .toInt();
}

// Counts every row of the table. codigomaiorqueacaixa compares it before and after a save, so that
// a row added under the cut code is caught even though linhas on the long code would still return
// 1.
int todas(const QString& tabela) {
  return banco::valor(funcoesconexao::abreconexaoclientes(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela))
      .toInt();
}

// Reads the row with that code through banco::linha and takes one column by name. A column absent
// from the map comes back as an invalid QVariant.
QVariant campo(const QString& tabela, const QString& codigo, const QString& nome) {
  return banco::linha(funcoesconexao::abreconexaoclientes(),
                      QStringLiteral("SELECT * FROM %1 WHERE codigo = :c").arg(tabela),
                      {{QStringLiteral(":c"), codigo}})
      .value(nome);
}

// The window of that name opened as the operator opens it and showing the
// record of that code.
QWidget* abre(const QString& nome, const QString& codigo) {
  // Raises the main window with every permission granted, so each menu item exists and can be
  // triggered.
  Frmprincipal* p = abreprincipalcomtodasaspermissoes();
  QWidget* w = nullptr;
  // The five windows reached through a main-window menu are opened by triggering that menu item
  // and then fetched with janelas::existente. Every other name, payments and payables included, is
  // created directly with janelas::instancia.
  const QHash<QString, QString> menus{{"frmcadastroclientes", "mnuclientes"},
                                      {"frmcadastroveiculos", "mnucadastroveiculos"},
                                      {"frmcadastrofornecedores", "mnucadastrofornecedores"},
                                      {"frmcadastromensalidades", "mnucadamenlistas"},
                                      {"frmcadastrooperadores", "mnuoperadores"}};
  if (menus.contains(nome)) {
    p->item(menus.value(nome))->trigger();
    w = janelas::existente(nome);
  } else if (nome == QLatin1String("frmcadastropagamentos")) {
    w = janelas::instancia(nome);
  } else {
    w = janelas::instancia(nome);
  }
  // With no window there is nothing to load, and the caller's QVERIFY(w) fails the test.
  if (!w) return nullptr;
  janelas::mostra(w);
  // Maximized before the record is loaded, so that the loaded state is the one the test inspects.
  verificajanela::maximiza(w);
  // Record windows derived from JanelaCadastro load the given code directly. Any other window gets
  // the toolbar button at index 3 pressed instead, and the code argument is not used.
  if (auto* j = dynamic_cast<JanelaCadastro*>(w)) j->carregaregistrocodigo(codigo);
  else funcoesgerais::botaobarra(w, 3)->trigger();  // the payables step back to the stored bill
  return w;
}

// The code box every tested window carries. Its text shows what fits in the box: the tests expect
// a cut code there, while funcoesgerais::texto on it yields the full stored code.
QLineEdit* codigo(QWidget* w) { return w->findChild<QLineEdit*>(QStringLiteral("txtcodigo")); }

}  // namespace

// init gives each test function a fresh AmbienteTeste, with a fixed clock and client 00001 stored;
// cleanup closes the windows and then drops the environment. amb collects the messages the windows
// show and holds the queued answers to their questions.
class TesteUmBalcao : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Clears any answers left over from a previous key, so a stray Yes cannot confirm this one. With
  // sim set, it queues two Yes answers for the questions that F5 or F6 ask. processa then runs the
  // events the key queued before the caller checks anything.
  void tecla(QWidget* w, Qt::Key k, bool sim = false) {
    amb->plataforma.respostas.clear();
    if (sim) amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    teclanajanela(w, k);
    processa();
  }
  // Whether a message since desde told that nothing was written.
  bool recusou(int desde) const {
    for (int i = desde; i < amb->plataforma.mensagens.size(); ++i)
      if (amb->plataforma.mensagens[i].texto.contains(QStringLiteral("Nada foi gravado"))) return true;
    return false;
  }
  // F7 and F5, answering Yes: the save goes through and the window shows the
  // record read-only. With a box named, what is typed in it replaces its text.
  void modificaesalva(QWidget* w, const QString& caixa = QString(), const QString& digitado = QString()) {
    // Taken before F7, so messages raised by the modify step itself are also checked for a
    // refusal.
    const int antes = amb->plataforma.mensagens.size();
    tecla(w, Qt::Key_F7);
    // F7 must switch the window to modify mode before anything is typed; otherwise the typing and
    // the save would test a different path.
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Modificando Registro"));
    if (!caixa.isEmpty()) {
      auto* c = w->findChild<QLineEdit*>(caixa);
      QVERIFY(c);
      // Focus, select-all and Delete clear the box through key events, the way an operator would,
      // so the window registers the box as edited. With digitado " ", the box ends up holding a
      // single space.
      c->setFocus();
      c->selectAll();
      QTest::keyClick(c, Qt::Key_Delete);
      QTest::keyClicks(c, digitado);
      // Guards against a mask or length limit silently changing what was typed, which would make
      // the later save test other data.
      QCOMPARE(c->text(), digitado);
    }
    // F5 with two Yes answers queued. It must not be refused, and it must return the window to
    // read-only, which the next two checks assert.
    tecla(w, Qt::Key_F5, true);
    // On failure, the last message shown is printed, so the refusal text appears in the test log.
    QVERIFY2(!recusou(antes), qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Somente Leitura"));
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // The clock is fixed at 10 Nov 2026 10:00. baixadaemoutrajanela settles its bill with this
    // same date.
    amb->plataforma.relogio = QDateTime(QDate(2026, 11, 10), QTime(10, 0));
    // Client 00001 exists in every test, and the contract and vehicle rows below point to it.
    // Because of this, the proposed new client code is 00002.
    guarda(QStringLiteral("clientes"), {{"codigo", "00001"}, {"razaosocial", "Ana Lima"}});
  }
  void cleanup() {
    // Windows close first, and processa lets their pending events run while the environment they
    // use still exists; only then is amb reset.
    for (const QString& n : kJanelas) janelas::fecha(n);
    processa();
    amb.reset();
  }

  // Each window, a row in a shape older data leave: saved twice in a row and
  // then deleted, nothing is refused as changed elsewhere.
  void salvaduasvezeseexclui_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QVariantMap>("linha");
    QTest::addColumn<QString>("caixa");  // typed in at the first save
    QTest::addColumn<QString>("digitado");
    // Builds one contract for client 00001 that differs only in its stored amount. The first three
    // rows use it to store a single space, a null, and "150" without cents.
    const auto contrato = [](const QVariant& valor) {
      return QVariantMap{{"codigo", "0001"},          {"serial", "ABC1234"},          {"codigocliente", "00001"},
                         {"nomecliente", "Ana Lima"}, {"datacadastro", "01/11/2026"}, {"valor", valor},
                         {"vencimento", "10"}};
    };
    QTest::newRow("contrato com valor em branco")
        << "frmcadastromensalidades"
        << "mensalidades" << contrato(QStringLiteral(" ")) << QString() << QString();
    // A null QVariant of string type, so the bound amount is a null rather than an empty text.
    QTest::newRow("contrato sem valor") << "frmcadastromensalidades"
                                        << "mensalidades" << contrato(QVariant(QMetaType::fromType<QString>()))
                                        << QString() << QString();
    QTest::newRow("contrato com valor sem centavos")
        << "frmcadastromensalidades"
        << "mensalidades" << contrato(QStringLiteral("150")) << QString() << QString();
    // The CNPJ stored as " 123 " and the trade name as a lone space, neither of them edited before
    // saving.
    QTest::newRow("cliente")
        << "frmcadastroclientes"
        << "clientes" << QVariantMap{{"codigo", "00002"}, {"razaosocial", "Beto"}, {"cnpj", " 123 "}, {"fantasia", " "}}
        << QString() << QString();
    QTest::newRow("veículo") << "frmcadastroveiculos"
                             << "veiculos"
                             << QVariantMap{{"codigo", "00001"},
                                            {"placa", "ABC1234"},
                                            {"tipo", " 1"},
                                            {"combustivel", "9"},
                                            {"codcliente", "00001"}}
                             << QString() << QString();
    QTest::newRow("fornecedor") << "frmcadastrofornecedores"
                                << "fornecedores"
                                << QVariantMap{{"codigo", "00001"},
                                               {"razaosocial", "Luz SA"},
                                               {"cnpj", " 1 "},
                                               {"estado", "XX"}}
                                << QString() << QString();
    QTest::newRow("forma de pagamento") << "frmcadastropagamentos"
                                        << "pagamentos"
                                        << QVariantMap{{"codigo", "0002"},
                                                       {"descricao", "Cheque"},
                                                       {"avista", 1},
                                                       {"numparcelas", " "},
                                                       {"desconto", "5"}}
                                        << QString() << QString();
    // The payment type is a lone space, the way a bill saved without one may have been stored.
    QTest::newRow("conta a pagar") << "frmcadastrocontasapagar"
                                   << "apagar"
                                   << QVariantMap{{"codigo", "00001"},
                                                  {"descricao", "LUZ"},
                                                  {"valor", "80"},
                                                  {"vencimento", "20/11/2026"},
                                                  {"tipopagamento", " "}}
                                   << QString() << QString();
    // The stored "150,00" is replaced by a single typed space at the first save. The second save
    // then starts from that.
    QTest::newRow("contrato com valor apagado") << "frmcadastromensalidades"
                                                << "mensalidades" << contrato(QStringLiteral("150,00")) << "txtvalor"
                                                << " ";
    QTest::newRow("contrato com valor digitado sem centavos")
        << "frmcadastromensalidades"
        << "mensalidades" << contrato(QStringLiteral("150,00")) << "txtvalor"
        << "160";
    QTest::newRow("conta com valor digitado sem centavos")
        << "frmcadastrocontasapagar"
        << "apagar"
        << QVariantMap{{"codigo", "00001"}, {"descricao", "LUZ"}, {"valor", "80,00"}, {"vencimento", "20/11/2026"}}
        << "txtvalor"
        << "90";
    // Leading and trailing blanks are typed into a box, and both saves must accept them.
    QTest::newRow("cliente com nome entre brancos")
        << "frmcadastroclientes"
        << "clientes" << QVariantMap{{"codigo", "00002"}, {"razaosocial", "Beto"}} << "txtfantasia"
        << " Beto Lanches ";
    QTest::newRow("operador")
        << "frmcadastrooperadores"
        << "operadores"
        << QVariantMap{{"codigo", "00002"}, {"nome", "Beto"}, {"ativo", 1}, {"salario", "1000"}, {"cep", " "}}
        << QString() << QString();
    QTest::newRow("operador com nome entre brancos")
        << "frmcadastrooperadores"
        << "operadores" << QVariantMap{{"codigo", "00002"}, {"nome", "Beto"}, {"ativo", 1}} << "txtnome"
        << " Beto Dias ";
    QTest::newRow("fornecedor com cnpj entre brancos")
        << "frmcadastrofornecedores"
        << "fornecedores" << QVariantMap{{"codigo", "00001"}, {"razaosocial", "Luz SA"}} << "txtcnpj"
        << " 12 ";
    QTest::newRow("veículo com cor entre brancos")
        << "frmcadastroveiculos"
        << "veiculos" << QVariantMap{{"codigo", "00001"}, {"placa", "ABC1234"}} << "txtcor"
        << " Azul ";
    // Discounts are allowed for this payment method, and a one-digit discount is typed at the
    // first save.
    QTest::newRow("forma de pagamento com desconto de um algarismo")
        << "frmcadastropagamentos"
        << "pagamentos"
        << QVariantMap{{"codigo", "0002"}, {"descricao", "Cheque"}, {"avista", 1}, {"descontopermitido", 1}}
        << "txtdesconto"
        << "5";
  }
  void salvaduasvezeseexclui() {
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QVariantMap, linha);
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    const QString cod = linha.value(QStringLiteral("codigo")).toString();
    // Every payment other than 0001 is removed on the environment's connection, so the 0002 about
    // to be stored does not clash with a row already there.
    if (tabela == QLatin1String("pagamentos"))
      banco::executa(amb->cadastros(), QStringLiteral("DELETE FROM pagamentos WHERE codigo <> '0001'"));
    guarda(tabela, linha);
    // QPointer becomes null if the window is deleted during the steps, so a window that closed
    // itself fails the QVERIFY instead of being used after deletion.
    QPointer<QWidget> w = abre(janela, cod);
    QVERIFY(w);
    // The code box must show the stored code here; these rows all fit their boxes.
    QCOMPARE(codigo(w)->text(), cod);
    modificaesalva(w, caixa, digitado);
    // The second save types nothing. It checks that the row as written by the first save is not
    // seen as changed elsewhere.
    modificaesalva(w);
    // Two saves must have updated the one row in place rather than inserting a second row.
    QCOMPARE(linhas(tabela, cod), 1);
    const int antes = amb->plataforma.mensagens.size();
    // F6 with Yes answers queued. The delete must not be refused, and the row must be gone
    // afterwards.
    tecla(w, Qt::Key_F6, true);
    QVERIFY2(!recusou(antes), qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(linhas(tabela, cod), 0);
  }

  // Two older vehicles with one plate: each is saved with its plate kept;
  // a plate changed to another vehicle's is refused, naming that vehicle.
  void placarepetidadelinhasantigas() {
    // Vehicles 00001 and 00002 share plate ABC1234, while 00003 holds XYZ9876.
    for (const char* c : {"00001", "00002"})
      guarda(QStringLiteral("veiculos"), {{"codigo", c}, {"placa", "ABC1234"}, {"cor", "Azul"}});
    guarda(QStringLiteral("veiculos"), {{"codigo", "00003"}, {"placa", "XYZ9876"}});
    auto* w = static_cast<Frmcadastroveiculos*>(abre(QStringLiteral("frmcadastroveiculos"), QStringLiteral("00001")));
    QVERIFY(w);
    for (const char* c : {"00001", "00002"}) {
      // Each vehicle is loaded in turn. Its colour is overwritten by typing "Verde" over the
      // selected text, and the plate it shares is left as it is.
      w->carregaregistrocodigo(QLatin1String(c));
      tecla(w, Qt::Key_F7);
      w->txtcor->setFocus();
      w->txtcor->selectAll();
      QTest::keyClicks(w->txtcor, QStringLiteral("Verde"));
      const int antes = amb->plataforma.mensagens.size();
      tecla(w, Qt::Key_F5, true);
      // Exactly one new message, the success text, shows the shared plate was not reported as a
      // duplicate.
      QCOMPARE(amb->plataforma.mensagens.size(), antes + 1);
      QCOMPARE(amb->plataforma.ultimaMensagem(),
               QStringLiteral("Dados do veiculo : (ABC1234) , alterado com sucesso !"));
      QCOMPARE(campo(QStringLiteral("veiculos"), QLatin1String(c), QStringLiteral("cor")).toString(),
               QStringLiteral("Verde"));
    }
    // 00002 changes its plate to the one 00003 holds.
    tecla(w, Qt::Key_F7);
    // The plate is entered in two boxes, letters and digits; XYZ + 9876 gives the plate held by
    // 00003.
    w->txtplaca[0]->setText(QStringLiteral("XYZ"));
    w->txtplaca[1]->setText(QStringLiteral("9876"));
    // F5 is pressed without a new F7, since the refused save leaves the record in modify mode. The
    // refusal names 00003, and the stored plate of 00002 stays ABC1234.
    tecla(w, Qt::Key_F5, true);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Já existe veículo cadastrado com esta Placa!\nCódigo do veículo: 00003"));
    QCOMPARE(campo(QStringLiteral("veiculos"), QStringLiteral("00002"), QStringLiteral("placa")).toString(),
             QStringLiteral("ABC1234"));
    // And to the one 00001 holds with it: still its own plate, no change.
    w->txtplaca[0]->setText(QStringLiteral("ABC"));
    // ABC + 1234 is 00002's own plate, so it is accepted even though 00001 holds the same plate.
    w->txtplaca[1]->setText(QStringLiteral("1234"));
    tecla(w, Qt::Key_F5, true);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Dados do veiculo : (ABC1234) , alterado com sucesso !"));
    // A new vehicle with a plate already held is still refused.
    tecla(w, Qt::Key_F1);
    w->txtplaca[0]->setText(QStringLiteral("XYZ"));
    w->txtplaca[1]->setText(QStringLiteral("9876"));
    tecla(w, Qt::Key_F5, true);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Já existe veículo cadastrado com esta Placa!\nCódigo do veículo: 00003"));
    // The count stays at three: neither the refused new record nor any of the updates added a row.
    QCOMPARE(todas(QStringLiteral("veiculos")), 3);
  }

  // Two older contracts of one client on one plate: each is saved keeping
  // them; a plate changed to one of the client's other contracts is refused.
  void contratorepetidodelinhasantigas() {
    // Contracts 0001 and 0002 of client 00001 share plate ABC1234, and 0003 has DEF5678.
    for (const auto& [c, placa] :
         {std::pair{"0001", "ABC1234"}, std::pair{"0002", "ABC1234"}, std::pair{"0003", "DEF5678"}})
      guarda(QStringLiteral("mensalidades"),
             {{"codigo", c}, {"serial", placa}, {"codigocliente", "00001"}, {"valor", "150,00"}, {"vencimento", "10"}});
    auto* w =
        static_cast<Frmcadastromensalidades*>(abre(QStringLiteral("frmcadastromensalidades"), QStringLiteral("0001")));
    QVERIFY(w);
    for (const char* c : {"0001", "0002"}) {
      w->carregaregistrocodigo(QLatin1String(c));
      // The amount is retyped as 160,00 for each contract in turn. The success message must name
      // that contract's code.
      modificaesalva(w, QStringLiteral("txtvalor"), QStringLiteral("160,00"));
      QCOMPARE(amb->plataforma.ultimaMensagem(),
               QStringLiteral("Mensalidade : (%1) , alterada com sucesso .").arg(QLatin1String(c)));
      QCOMPARE(campo(QStringLiteral("mensalidades"), QLatin1String(c), QStringLiteral("valor")).toString(),
               QStringLiteral("160,00"));
    }
    // 0002 is still loaded from the last loop pass. Moving it to DEF5678, which the same client's
    // 0003 holds, must be refused and leave its plate unchanged.
    tecla(w, Qt::Key_F7);
    w->txtplaca[0]->setText(QStringLiteral("DEF"));
    w->txtplaca[1]->setText(QStringLiteral("5678"));
    tecla(w, Qt::Key_F5, true);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Este cliente já possui outro contrato de mensalista para esta placa. Nada foi alterado."));
    QCOMPARE(campo(QStringLiteral("mensalidades"), QStringLiteral("0002"), QStringLiteral("serial")).toString(),
             QStringLiteral("ABC1234"));
  }

  // A code longer than its box: the save changes the row loaded, never adds
  // one under the cut code, and the delete removes that row.
  void codigomaiorqueacaixa_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QVariantMap>("linha");
    // Nine-digit codes, and eleven for operators, each one character longer than its code box.
    QTest::newRow("fornecedor") << "frmcadastrofornecedores"
                                << "fornecedores" << QVariantMap{{"codigo", "000000005"}, {"razaosocial", "Luz SA"}};
    QTest::newRow("cliente") << "frmcadastroclientes"
                             << "clientes" << QVariantMap{{"codigo", "000000005"}, {"razaosocial", "Beto"}};
    QTest::newRow("veículo") << "frmcadastroveiculos"
                             << "veiculos" << QVariantMap{{"codigo", "000000005"}, {"placa", "ABC1234"}};
    QTest::newRow("contrato") << "frmcadastromensalidades"
                              << "mensalidades"
                              << QVariantMap{{"codigo", "000000005"},
                                             {"serial", "ABC1234"},
                                             {"codigocliente", "00001"},
                                             {"valor", "150,00"}};
    QTest::newRow("operador") << "frmcadastrooperadores"
                              << "operadores" << QVariantMap{{"codigo", "00000000005"}, {"nome", "Beto"}, {"ativo", 1}};
  }
  void codigomaiorqueacaixa() {
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QVariantMap, linha);
    const QString cod = linha.value(QStringLiteral("codigo")).toString();
    guarda(tabela, linha);
    const int antes = todas(tabela);
    QPointer<QWidget> w = abre(janela, cod);
    QVERIFY(w);
    // The box shows a cut of the code, and a save that used the box text would address another
    // code.
    QVERIFY(codigo(w)->text().size() < cod.size());
    modificaesalva(w);
    // The total is unchanged and the long code still has a single row, so the save updated the
    // loaded row rather than inserting one under the cut code.
    QCOMPARE(todas(tabela), antes);
    QCOMPARE(linhas(tabela, cod), 1);
    tecla(w, Qt::Key_F6, true);
    QCOMPARE(linhas(tabela, cod), 0);
    // Exactly one row is removed, and it is the one with the long code.
    QCOMPARE(todas(tabela), antes - 1);
  }

  // Texts longer than their boxes, not edited: a modify and save keeps them
  // whole.
  void textomaiorqueacaixa_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QVariantMap>("linha");
    QTest::addColumn<QStringList>("campos");
    // Boxes show a shortened part of these texts; the client name box, for example, shows the
    // first 100 of the 150 characters.
    const QString nome = QStringLiteral("Nome ").repeated(30);      // 150 characters
    const QString rua = QStringLiteral("Rua Longa ").repeated(30);  // 300 characters
    QTest::newRow("cliente") << "frmcadastroclientes"
                             << "clientes" << QVariantMap{{"codigo", "00002"}, {"razaosocial", nome}, {"rua", rua}}
                             << QStringList{"razaosocial", "rua"};
    QTest::newRow("fornecedor") << "frmcadastrofornecedores"
                                << "fornecedores"
                                << QVariantMap{{"codigo", "00001"}, {"razaosocial", nome}, {"rua", rua}}
                                << QStringList{"razaosocial", "rua"};
    QTest::newRow("veículo") << "frmcadastroveiculos"
                             << "veiculos" << QVariantMap{{"codigo", "00001"}, {"placa", "ABC1234"}, {"cor", rua}}
                             << QStringList{"cor"};
    QTest::newRow("operador") << "frmcadastrooperadores"
                              << "operadores"
                              << QVariantMap{{"codigo", "00002"}, {"nome", nome}, {"rua", rua}, {"ativo", 1}}
                              << QStringList{"nome", "rua"};
    QTest::newRow("forma de pagamento") << "frmcadastropagamentos"
                                        << "pagamentos"
                                        << QVariantMap{{"codigo", "0002"}, {"descricao", nome}, {"avista", 1}}
                                        << QStringList{"descricao"};
    QTest::newRow("contrato") << "frmcadastromensalidades"
                              << "mensalidades"
                              << QVariantMap{{"codigo", "0001"},
                                             {"serial", "ABC1234"},
                                             {"codigocliente", "00001"},
                                             {"nomecliente", nome},
                                             {"valor", "150,00"}}
                              << QStringList{"nomecliente"};
  }
  void textomaiorqueacaixa() {
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QVariantMap, linha);
    QFETCH(QStringList, campos);
    const QString cod = linha.value(QStringLiteral("codigo")).toString();
    guarda(tabela, linha);
    QPointer<QWidget> w = abre(janela, cod);
    QVERIFY(w);
    modificaesalva(w);
    modificaesalva(w);
    // Each listed column must still equal the full text stored, after two saves that did not touch
    // those boxes.
    for (const QString& c : campos) QCOMPARE(campo(tabela, cod, c), linha.value(c));
  }

  // The honest road beside it: a long text the operator replaces is stored
  // as typed; the next record shows and keeps its own texts.
  void textoeditadoegravado() {
    const QString nome = QStringLiteral("Nome ").repeated(30);
    // Clients 00002 and 00003 both store the 150-character name.
    guarda(QStringLiteral("clientes"), {{"codigo", "00002"}, {"razaosocial", nome}});
    guarda(QStringLiteral("clientes"), {{"codigo", "00003"}, {"razaosocial", nome}});
    auto* w = static_cast<Frmcadastroclientes*>(abre(QStringLiteral("frmcadastroclientes"), QStringLiteral("00002")));
    QVERIFY(w);
    // The box shows only the first 100 characters, which is the case where saving the box text
    // would cut the name.
    QCOMPARE(w->txtrazaosocial->text(), nome.left(100));
    tecla(w, Qt::Key_F7);
    w->txtrazaosocial->setFocus();
    w->txtrazaosocial->selectAll();
    // The typed text replaces the whole selection, so the stored name becomes exactly "Carla
    // Dias".
    QTest::keyClicks(w->txtrazaosocial, QStringLiteral("Carla Dias"));
    tecla(w, Qt::Key_F5, true);
    QCOMPARE(campo(QStringLiteral("clientes"), QStringLiteral("00002"), QStringLiteral("razaosocial")).toString(),
             QStringLiteral("Carla Dias"));
    // The text typed stays in the box after the save.
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Carla Dias"));
    // F3 steps forward to 00003. Its untouched name must keep all 150 characters after a plain
    // modify and save.
    tecla(w, Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
    modificaesalva(w);
    QCOMPARE(campo(QStringLiteral("clientes"), QStringLiteral("00003"), QStringLiteral("razaosocial")).toString(),
             nome);
  }

  // A code typed by hand fills its box: Novo proposes the lowest free code,
  // which the box shows whole; while the largest code leaves room, the one
  // after it.
  void novocodigoqueencheacaixa_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QVariantMap>("linha");
    QTest::addColumn<QString>("proposto");
    // A contract for client 00001 with the given code. Contract codes are proposed with four
    // digits, for example 0001.
    const auto contrato = [](const char* codigo) {
      return QVariantMap{{"codigo", codigo}, {"serial", "ABC1234"}, {"codigocliente", "00001"}, {"valor", "150,00"}};
    };
    // 99999999 fills the eight-digit box, and the next number, 100000000, has nine digits and
    // would not fit. So the lowest free code is proposed instead: 00002 for clients, because 00001
    // exists from init.
    QTest::newRow("cliente") << "frmcadastroclientes"
                             << "clientes" << QVariantMap{{"codigo", "99999999"}, {"razaosocial", "Beto"}} << "00002";
    QTest::newRow("veículo") << "frmcadastroveiculos"
                             << "veiculos" << QVariantMap{{"codigo", "99999999"}, {"placa", "ABC1234"}} << "00001";
    QTest::newRow("fornecedor") << "frmcadastrofornecedores"
                                << "fornecedores" << QVariantMap{{"codigo", "99999999"}, {"razaosocial", "Luz SA"}}
                                << "00001";
    QTest::newRow("contrato") << "frmcadastromensalidades"
                              << "mensalidades" << contrato("99999999") << "0001";
    // 12345678 + 1 = 12345679 still has eight digits, so the code after the largest is proposed.
    QTest::newRow("fornecedor, o maior cabe")
        << "frmcadastrofornecedores"
        << "fornecedores" << QVariantMap{{"codigo", "12345678"}, {"razaosocial", "Luz SA"}} << "12345679";
    QTest::newRow("contrato, o maior cabe") << "frmcadastromensalidades"
                                            << "mensalidades" << contrato("12345678") << "12345679";
  }
  void novocodigoqueencheacaixa() {
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QVariantMap, linha);
    QFETCH(QString, proposto);
    guarda(tabela, linha);
    QPointer<QWidget> w = abre(janela, linha.value(QStringLiteral("codigo")).toString());
    QVERIFY(w);
    // F1 must enter new-record mode and put the proposed code in the box in full.
    tecla(w, Qt::Key_F1);
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Novo Registro"));
    QCOMPARE(codigo(w)->text(), proposto);
  }

  // A code longer than its box: F2 steps from the stored code, not from its
  // cut, which is another record's code.
  void passodocodigoguardado_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QVariantMap>("campos");   // of each row, besides its code
    // Ordered lowest, cut, long: the long code's first characters equal the middle code.
    QTest::addColumn<QStringList>("codigos");  // the lowest, the cut, the long one
    QTest::newRow("cliente") << "frmcadastroclientes"
                             << "clientes" << QVariantMap{{"razaosocial", "Nome"}}
                             << QStringList{"00003", "12345678", "123456789"};
    QTest::newRow("veículo") << "frmcadastroveiculos"
                             << "veiculos" << QVariantMap{{"placa", "ABC1234"}}
                             << QStringList{"00003", "12345678", "123456789"};
    QTest::newRow("fornecedor") << "frmcadastrofornecedores"
                                << "fornecedores" << QVariantMap{{"razaosocial", "Luz SA"}}
                                << QStringList{"00003", "12345678", "123456789"};
    QTest::newRow("contrato") << "frmcadastromensalidades"
                              << "mensalidades"
                              << QVariantMap{{"serial", "ABC1234"}, {"codigocliente", "00001"}, {"valor", "150,00"}}
                              << QStringList{"0003", "12345678", "123456789"};
    QTest::newRow("operador") << "frmcadastrooperadores"
                              << "operadores" << QVariantMap{{"nome", "Beto"}, {"ativo", 1}}
                              << QStringList{"00003", "1234567890", "12345678901"};
  }
  void passodocodigoguardado() {
    QFETCH(QString, janela);
    QFETCH(QString, tabela);
    QFETCH(QVariantMap, campos);
    QFETCH(QStringList, codigos);
    for (const QString& c : codigos) {
      QVariantMap linha = campos;
      linha.insert(QStringLiteral("codigo"), c);
      if (tabela == QLatin1String("veiculos"))
        linha.insert(QStringLiteral("placa"), QStringLiteral("ABC") + c.right(4));
      if (tabela == QLatin1String("clientes") || tabela == QLatin1String("fornecedores") ||
          tabela == QLatin1String("operadores"))
        linha.insert(tabela == QLatin1String("operadores") ? QStringLiteral("nome") : QStringLiteral("razaosocial"),
                     QStringLiteral("Nome ") + c);
      guarda(tabela, linha);
    }
    QPointer<QWidget> w = abre(janela, codigos.at(2));
    QVERIFY(w);
    // The box shows the cut, which is another row's code, while texto returns the long code that
    // was loaded.
    QCOMPARE(codigo(w)->text(), codigos.at(1));
    QCOMPARE(funcoesgerais::texto(codigo(w)), codigos.at(2));
    // F2 steps back from the stored long code and reaches the cut-code row first, then the lowest.
    // Stepping back from the cut itself would skip that row.
    tecla(w, Qt::Key_F2);
    QCOMPARE(funcoesgerais::texto(codigo(w)), codigos.at(1));
    tecla(w, Qt::Key_F2);
    QCOMPARE(funcoesgerais::texto(codigo(w)), codigos.at(0));
  }

  // The client window on a code longer than its box, another client holding
  // its cut: the vehicle list, the photo and the fingerprint buttons work on
  // the client shown.
  void botoesdoclientecomcodigolongo() {
    // A twelve-digit code whose eight-character cut, 12345678, is Carla's code. Vehicle 00001
    // belongs to the long code and 00002 to Carla.
    const QString longo = QStringLiteral("123456789012");
    guarda(QStringLiteral("clientes"), {{"codigo", "12345678"}, {"razaosocial", "Carla"}});
    guarda(QStringLiteral("clientes"), {{"codigo", longo}, {"razaosocial", "Beto"}});
    guarda(QStringLiteral("veiculos"), {{"codigo", "00001"}, {"placa", "ABC1234"}, {"codcliente", longo}});
    guarda(QStringLiteral("veiculos"), {{"codigo", "00002"}, {"placa", "XYZ9876"}, {"codcliente", "12345678"}});
    auto* w = static_cast<Frmcadastroclientes*>(abre(QStringLiteral("frmcadastroclientes"), longo));
    QVERIFY(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("12345678"));
    w->cmdveiculoscliente->click();
    // Only the shown client's vehicle is listed; column 2 of the list holds the plate.
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 1);
    QCOMPARE(w->listaveiculos->topLevelItem(0)->text(2), QStringLiteral("ABC1234"));
    w->cmdsair->click();
    // The long code sorts after 12345678, so F3 reports the last record and stays on Beto.
    tecla(w, Qt::Key_F3);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Último Registro"));
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Beto"));
    w->cmdcapturafoto->click();
    QWidget* foto = janelas::existente(QStringLiteral("frmcapturafoto"));
    QVERIFY(foto);
    // The capture windows must receive the full code and the name of the client shown, not the
    // cut.
    QCOMPARE(foto->findChild<QLabel*>(QStringLiteral("lblcodigo"))->text(), longo);
    QCOMPARE(foto->findChild<QLabel*>(QStringLiteral("lblnome"))->text(), QStringLiteral("Beto"));
    // The photo window is closed and its events run before the fingerprint button is clicked.
    janelas::fecha(QStringLiteral("frmcapturafoto"));
    processa();
    w->cmdimpressao->click();
    // The fingerprint window is only found after the queued events have run.
    processa();
    QWidget* captura = janelas::existente(QStringLiteral("frmcapturaimpressao"));
    QVERIFY(captura);
    QCOMPARE(captura->findChild<QLabel*>(QStringLiteral("lblcodigo"))->text(), longo);
    QCOMPARE(captura->findChild<QLabel*>(QStringLiteral("lblnome"))->text(), QStringLiteral("Beto"));
  }

  // A contract whose code and client code are longer than their boxes, the
  // cuts being another contract and another client: the month received goes
  // to the contract shown, its plate, amount and client; the reversal lists
  // that client's months.
  void recebimentodocontratocomcodigolongo() {
    // Client Dono has an eleven-digit code whose ten-character cut is Outro's code. Contract
    // 123456789 belongs to Dono, while its cut, 12345678, is a contract of client 00001 with a
    // different plate and amount.
    guarda(QStringLiteral("clientes"), {{"codigo", "12345678901"}, {"razaosocial", "Dono"}});
    guarda(QStringLiteral("clientes"), {{"codigo", "1234567890"}, {"razaosocial", "Outro"}});
    guarda(QStringLiteral("mensalidades"), {{"codigo", "123456789"},
                                            {"serial", "ABC1234"},
                                            {"codigocliente", "12345678901"},
                                            {"valor", "150,00"},
                                            {"vencimento", "10"},
                                            {"datacadastro", "01/01/2026"}});
    guarda(QStringLiteral("mensalidades"), {{"codigo", "12345678"},
                                            {"serial", "XYZ9876"},
                                            {"codigocliente", "00001"},
                                            {"valor", "90,00"},
                                            {"vencimento", "10"},
                                            {"datacadastro", "01/01/2026"}});
    auto* w = static_cast<Frmcadastromensalidades*>(
        abre(QStringLiteral("frmcadastromensalidades"), QStringLiteral("123456789")));
    QVERIFY(w);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("12345678"));
    // The receive panel must show Dono, ABC1234 and 150,00, not anything from contract 12345678.
    w->cmdrecebemensalidade->click();
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Dono"));
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC1234"));
    QCOMPARE(w->lblvalornormal->text(), QStringLiteral("150,00"));
    // Picks entry 10 of the first month box and the year 2026 before confirming the receipt.
    w->combomes[0]->setCurrentIndex(10);
    w->comboano[0]->setCurrentText(QStringLiteral("2026"));
    w->cmdbaixa->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
    // The first row of mensal read on the monthly connection must carry the full client code, the
    // plate and the amount.
    const QVariantMap mes = banco::linha(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT * FROM mensal"));
    QCOMPARE(mes.value(QStringLiteral("codigocliente")).toString(), QStringLiteral("12345678901"));
    QCOMPARE(mes.value(QStringLiteral("placa")).toString(), QStringLiteral("ABC1234"));
    QCOMPARE(mes.value(QStringLiteral("valornormal")).toString(), QStringLiteral("150,00"));
    // After the receipt the panel still shows that contract and client.
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Dono"));
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC1234"));
    // The reversal panel shows the full client code and lists the one month just received.
    w->cmdestornabaixa->click();
    QCOMPARE(w->lblcodigocliente->text(), QStringLiteral("12345678901"));
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1);
  }

  // A bill settled in "Múltiplas Baixas" while its record window shows it:
  // the refusal says what is known.
  void baixadaemoutrajanela() {
    guarda(QStringLiteral("apagar"),
           {{"codigo", "00001"}, {"descricao", "LUZ"}, {"valor", "80,00"}, {"vencimento", "20/11/2026"}});
    QPointer<QWidget> w = abre(QStringLiteral("frmcadastrocontasapagar"), QStringLiteral("00001"));
    QVERIFY(w);
    // The bill is settled directly through baixamultipla while the window still shows it
    // unsettled, and the call must report Alterado.
    QCOMPARE(fc::baixamultipla({fc::Baixa{QStringLiteral("00001"), std::nullopt}}, QDate(2026, 11, 10)).desfecho,
             cadastro::Desfecho::Alterado);
    // Modify and save on the stale window must be refused with kAlterado, and nothing is written.
    tecla(w, Qt::Key_F7);
    tecla(w, Qt::Key_F5, true);
    QCOMPARE(amb->plataforma.ultimaMensagem(), kAlterado);
  }
};

// QtTest entry point: it creates the application and runs each private slot in turn. init and
// cleanup wrap every test function, and each _data slot feeds its rows to the test function of the
// same name.
QTEST_MAIN(TesteUmBalcao)
#include "test_umbalcao.moc"
