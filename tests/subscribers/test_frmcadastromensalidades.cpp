// The subscriber window driven through its widgets: the initial state and
// the contract page, a contract created for a client, a month received and
// coloured, the refusals of the receiving panel, interest, the receipt, the
// reversal of an open payment and the refusal of a closed one, the payment
// report, the contract document and the search hand-backs; the reversal
// and the receipt acting on the payment and the contract as stored, beside
// rows an older build or another counter left.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/frmfolhaderelatorio.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/plataformareal.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/janelamensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/devolucoes.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

namespace fm = funcoescadastromensalidades;
using fm::CorMes;

namespace {

int pagamentos() {
  return banco::valor(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT COUNT(*) FROM mensal")).toInt();
}

QVariantMap pagamento(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT * FROM mensal WHERE codigo = :c"),
                      {{QStringLiteral(":c"), codigo}});
}

CorMes cor(Frmcadastromensalidades* w, int mes) { return static_cast<CorMes>(w->picmes[mes]->property("cor").toInt()); }

QString cores(Frmcadastromensalidades* w) {
  QString s;
  for (int m = 1; m <= 12; ++m) s += QLatin1Char("ARPF"[static_cast<int>(cor(w, m))]);
  return s;
}

// A toolbar button pressed with the mouse, as a person does.
void pressiona(Frmcadastromensalidades* w, int botao) {
  QWidget* b = w->Barraferramentas->widgetForAction(w->botao(botao));
  QVERIFY(b);
  QTest::mouseClick(b, Qt::LeftButton);
}

QString historico(const QString& codigo) {
  return banco::valor(funcoesconexao::abreconexaomensalidades(),
                      QStringLiteral("SELECT historico FROM mensalidades WHERE codigo = :c"),
                      {{QStringLiteral(":c"), codigo}})
      .toString();
}

// The messages the program shows, shown as the program shows them: a modal
// box over the window, which takes the keys typed while it is up. Every box
// is answered with Enter typed where the keyboard is, as the operator does;
// the texts of the boxes Enter closed are kept, in order.
class PlataformaComCaixas : public PlataformaTeste {
 public:
  explicit PlataformaComCaixas(const PlataformaTeste& base) { relogio = base.relogio; }
  QStringList fechadas;
  void mensagem(const QString& texto, Icone icone, const QString& titulo) override {
    PlataformaTeste::mensagem(texto, icone, titulo);
    QTimer::singleShot(0, [this] {
      if (!QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000)) return;
      auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QWidget* foco = QApplication::focusWidget();
      const QString texto = caixa->text();
      QTest::keyClick(foco && caixa->isAncestorOf(foco) ? foco : caixa, Qt::Key_Return);
      if (!caixa->isVisible()) fechadas << texto;
      else caixa->reject();  // the test fails on fechadas, it never hangs
    });
    const QPointer<QWidget> sob = QApplication::activeWindow();
    PlataformaReal().mensagem(texto, icone, titulo);
    // The window system gives the activation back to the window the box
    // was shown over, as soon as the box goes; the offscreen platform does
    // not, so the test does.
    if (sob) {
      sob->activateWindow();
      (void)QTest::qWaitForWindowActive(sob);
    }
  }
};

// Tab, as the operator presses it, until alvo has the keyboard; false when
// a round of the window never reaches it.
bool tabate(QWidget* janela, QWidget* alvo) {
  for (int i = 0; i < 60 && QApplication::focusWidget() != alvo; ++i) teclanajanela(janela, Qt::Key_Tab);
  return QApplication::focusWidget() == alvo;
}

}  // namespace

class TesteFrmcadastromensalidades : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  Frmcadastromensalidades* abre() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadamenlistas"))->trigger();
    return janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
  }
  void hoje(int dia, int mes, int ano) { amb->plataforma.relogio = QDateTime(QDate(ano, mes, dia), QTime(10, 0)); }
  void responde(Resposta r) { amb->plataforma.respostas << r; }

  // A contract stored as the page does, loaded and sent to the receiving panel.
  void recebe(Frmcadastromensalidades* w, const QString& codigo) {
    w->carregamensalidade(codigo);
    w->cmdrecebemensalidade->click();
  }
  void contrato(const QString& codigo, const QString& cliente, const QString& placa, const QString& valor,
                const QString& vencimento = QStringLiteral("10")) {
    fm::Mensalidade m;
    m.codigo = codigo;
    m.codigocliente = cliente;
    m.defineserial(placa);
    m.valor = valor;
    m.vencimento = vencimento;
    fm::insereregistromensalidade(m);
  }
  void paga(Frmcadastromensalidades* w, int mes, const QString& ano, const QString& valor = QString()) {
    w->combomes[0]->setCurrentIndex(mes - 1);
    w->comboano[0]->setCurrentText(ano);
    if (!valor.isEmpty()) w->txtvalorpago->setText(valor);
    w->cmdbaixa->click();
  }

  // A row chosen in the search window opened with that receiver.
  static void escolhe(const QString& nome, int tipo, const QString& codigo, funcoeslocaliza::Devolucao devolucao) {
    funcoeslocaliza::abrelocaliza(nome, tipo, std::move(devolucao));
    auto* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    f->lista->escolhe(f->lista->acrescenta({QStringLiteral("texto"), codigo}));
    f->cmdselecionado->click();
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    hoje(14, 5, 2026);
    funcoesregistro::gravatextopadrao(QStringLiteral("valormensal"), QStringLiteral("150,00"));
    sessao().entra(QStringLiteral("00002"), QString());
    funcoescadastroclientes::Cliente c;
    c.codigo = QStringLiteral("00003");
    c.razaosocial = QStringLiteral("Ana Souza");
    c.rua = QStringLiteral("Rua das Flores, 10");
    c.bairro = QStringLiteral("Centro");
    c.cidade = QStringLiteral("Niterói");
    c.estado = QStringLiteral("RJ - Rio de Janeiro");
    c.cnpj = QStringLiteral("123.456.789-00");
    QVERIFY(funcoescadastroclientes::inserecliente(c));
    for (const auto& [codigo, placa] : {std::pair{"00001", "ABC1234"}, std::pair{"00002", "XYZ9876"}}) {
      funcoescadastroveiculos::Veiculo v;
      v.codigo = QString::fromLatin1(codigo);
      v.placa = QString::fromLatin1(placa);
      v.codcliente = QStringLiteral("00003");
      v.fabricante = QStringLiteral("Fiat");
      v.marca = QStringLiteral("Uno");
      funcoescadastroveiculos::insereveiculo(v);
    }
  }
  void cleanup() {
    for (const char* nome : {"frmcadastromensalidades", "frmlocaliza", "frmprincipal", "frmfolhaderelatorio"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  void estadoinicial() {
    hoje(1, 3, 2027);
    contrato(QStringLiteral("0007"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    for (int vez = 0; vez < 3; ++vez) {
      QCOMPARE(w->txtcodigo->text(), QStringLiteral("0008"));
      QCOMPARE(w->txtdatacadastro->text(), QStringLiteral("01/03/2027"));
      QCOMPARE(w->txtexpira->text(), QStringLiteral("29/02/2028"));
      QCOMPARE(w->txtvalor->text(), QStringLiteral("150,00"));
      QCOMPARE(w->cbvencimento->currentText(), QStringLiteral("05"));
      QCOMPARE(w->cbvencimento->count(), 28);
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
      QCOMPARE(w->combomes[0]->count(), 12);
      QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Março"));
      QCOMPARE(w->comboano[0]->count(), 8);
      QCOMPARE(w->comboano[0]->itemText(0), QStringLiteral("2025"));
      QCOMPARE(w->comboano[0]->itemText(7), QStringLiteral("2032"));
      QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2027"));
      QCOMPARE(w->Frameprincipal->title(), QStringLiteral("Cadastro de Mensalistas"));
      QVERIFY(!w->Barraferramentas->isHidden());
      QVERIFY(w->cmdestornabaixa->isEnabled());
      w->botao(1)->trigger();
    }
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Cadastro de Mensalistas"));

    // History lines: a tick appends one, a clear nothing.
    w->chkaceito->click();
    w->chkaceito->click();
    w->chkcancelacontrato->click();
    QCOMPARE(
        w->txthistorico->toPlainText(),
        QStringLiteral("\nContrato Aceito em:01/03/2027 Operador:00002\nContrato Cancelado em:01/03/2027Func.:00002"));

    // A client code of no client keeps the receive button disabled.
    w->txtcodigocliente->setText(QStringLiteral("00099"));
    QVERIFY(!w->cmdrecebemensalidade->isEnabled());
    w->txtcodigocliente->setText(QStringLiteral("  "));
    w->cmdrecebemensalidade_Click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Você deve selecionar o cliente para continuar!"));
    w->cmdvisualizacadastro->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Selecione um cliente válido para visualizar o cadastro!"));

    // The toolbar's exit asks; No keeps the window.
    responde(Resposta::Nao);
    w->botao(11)->trigger();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastromensalidades")));
  }

  // The contract's plate typed key by key or pasted as printed: capitals,
  // no separator, so the vehicle's description shows and F5 stores the
  // contract of that vehicle.
  void placacomseparador_data() { casosdaplaca(); }
  void placacomseparador() {
    QFETCH(QString, antes);
    QFETCH(QString, colado);
    QFETCH(QString, depois);
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtcodigocliente, QStringLiteral("00003"));
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana Souza"));
    w->txtplaca[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[0]));
    digitaplaca(antes, colado, depois);
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("ABC"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("1234"));
    QVERIFY2(w->lblveiculo->text().contains(QStringLiteral("Fiat")), qPrintable(w->lblveiculo->text()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade: (0001) cadastrada com sucesso !"));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));
  }

  // Contracts as older builds stored their plates: shown whole, as the
  // program shows a plate, and Modify + Save that leaves the plate alone writes it back as
  // it was, beside another contract of the client holding it in capitals.
  // By the keys: F2, F7 and F5.
  void placaguardada_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("resto");
    QTest::addColumn<bool>("veiculo");  // the description of the vehicle ABC1234 or XYZ9876
    QTest::newRow("comum") << "KJO4E55"
                           << "KJO"
                           << "4E55" << false;
    QTest::newRow("com traço") << "XYZ-9876"
                               << "XYZ"
                               << "9876" << true;
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "DEF"
                                     << "12345" << false;
    QTest::newRow("minúsculas ao lado da mesma") << "abc1234"
                                                 << "ABC"
                                                 << "1234" << true;
  }
  void placaguardada() {
    QFETCH(QString, guardada);
    QFETCH(QString, letras);
    QFETCH(QString, resto);
    QFETCH(bool, veiculo);
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                        "cancelado) VALUES ('0001', '00003', 'ABC1234', '150,00', '10', 0, 0)"),
         QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                        "cancelado) VALUES ('0002', '00003', '%1', '150,00', '10', 0, 0)")
             .arg(guardada)});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    QCOMPARE(w->txtplaca[0]->text(), letras);
    QCOMPARE(w->txtplaca[1]->text(), resto);
    QCOMPARE(w->lblveiculo->text().contains(QStringLiteral("Fiat")), veiculo);
    teclanajanela(w, Qt::Key_F7);
    responde(Resposta::Sim);
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade : (0002) , alterada com sucesso ."));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0002")), guardada);
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));
  }

  // A stored plate the operator types over is his: written without
  // separator in capitals, and refused only when another contract of the
  // client holds it, in whatever spelling that one was stored.
  void placaguardadaalterada_data() {
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("gravada");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("nova") << "kjo4e55"
                          << "KJO4E55"
                          << "Mensalidade : (0002) , alterada com sucesso .";
    QTest::newRow("a de outro contrato") << "abc1234"
                                         << "XYZ-9876"
                                         << "Este cliente já possui outro contrato de mensalista para esta placa. "
                                            "Nada foi alterado.";
    QTest::newRow("só as letras") << "xyw"
                                  << "XYW9876"
                                  << "Mensalidade : (0002) , alterada com sucesso .";
  }
  void placaguardadaalterada() {
    QFETCH(QString, digitada);
    QFETCH(QString, gravada);
    QFETCH(QString, mensagem);
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                        "cancelado) VALUES ('0001', '00003', 'abc-1234', '150,00', '10', 0, 0)"),
         QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                        "cancelado) VALUES ('0002', '00003', 'XYZ-9876', '150,00', '10', 0, 0)")});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    teclanajanela(w, Qt::Key_F7);
    redigitaplaca(w->txtplaca[0], w->txtplaca[1], digitada);
    if (QTest::currentTestFailed()) return;
    responde(Resposta::Sim);
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0002")), gravada);
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("abc-1234"));
  }

  // Spellings of one plate an older build may have stored, beside the
  // plate as the counter stores it.
  static void grafiasdaplaca() {
    QTest::addColumn<QString>("guardada");
    QTest::newRow("comum") << "ABC1234";
    QTest::newRow("minúsculas com traço") << "abc-1234";
    QTest::newRow("maiúsculas com traço") << "ABC-1234";
    QTest::newRow("minúsculas") << "abc1234";
    QTest::newRow("com espaço") << "ABC 1234";
  }

  // January paid under the contract's plate as an older build stored it;
  // the operator retypes the letters box (F7, ABC, F5): the payments of the
  // plate stay its own, January is refused as paid and nothing is stored,
  // February is received under the plate as now stored.
  void mespagoemoutragrafia_data() { grafiasdaplaca(); }
  void mespagoemoutragrafia() {
    QFETCH(QString, guardada);
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                        "cancelado) VALUES ('0001', '00003', '%1', '150,00', '10', 0, 0)")
             .arg(guardada),
         QStringLiteral("INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, diavencimento, valorpago, "
                        "valornormal, refmesano, codigoservico, placa, fechado) VALUES ('00001/26', '00002', '00003', "
                        "'12/01/2026', '10', '150,00', '150,00', '012026', '0001', '%1', 1)")
             .arg(guardada)});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    teclanajanela(w, Qt::Key_F7);
    redigitaplaca(w->txtplaca[0], w->txtplaca[1], QStringLiteral("ABC"));
    if (QTest::currentTestFailed()) return;
    responde(Resposta::Sim);
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade : (0001) , alterada com sucesso ."));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));

    QTRY_VERIFY(w->cmdrecebemensalidade->isEnabled());
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!w->Framerecebimento->isHidden());
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC1234"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 1);
    QCOMPARE(cores(w), QStringLiteral("PRRRRAAAAAAA"));
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/01/2026"));

    // January, from the keys: refused as paid, nothing stored.
    w->combomes[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Janeiro"));
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2026"));
    w->cmdbaixa->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdbaixa));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Já foi paga a mensalidade para o mês: Janeiro ! Selecione outro mês ."));
    QCOMPARE(pagamentos(), 1);
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 1);
    QCOMPARE(cores(w), QStringLiteral("PRRRRAAAAAAA"));

    // February is free: stored under the contract's plate as stored now.
    w->combomes[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Fevereiro"));
    w->cmdbaixa->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdbaixa));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
    QCOMPARE(pagamentos(), 2);
    QCOMPARE(pagamento(QStringLiteral("00001/26")).value("placa").toString(), guardada);
    QCOMPARE(pagamento(QStringLiteral("00002/26")).value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 2);
    QCOMPARE(cores(w), QStringLiteral("PPRRRAAAAAAA"));
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/02/2026"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Março"));
  }

  // Contract 0004, stored DEF12345 by an older build, has October (stored
  // "def-12345") and December paid; the client's contract 0005 XYZ9876 has
  // December paid, and so has another client with DEF12345. The plate of
  // 0004 corrected to DEF1234 (F2, F7, the plate typed, F5, Sim): its months
  // paid stay paid, shown green with the last payment, and are refused as
  // paid; a month not paid is received under the corrected plate. The other
  // contract's and the other client's payments keep their plates.
  void placacorrigidamantemospagos_data() {
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("total");
    QTest::newRow("dezembro pago") << 12 << "Já foi paga a mensalidade para o mês: Dezembro ! Selecione outro mês ."
                                   << 4;
    QTest::newRow("outubro pago em outra grafia")
        << 10 << "Já foi paga a mensalidade para o mês: Outubro ! Selecione outro mês ." << 4;
    QTest::newRow("novembro não pago") << 11 << "Mensalidade recebida com sucesso!" << 5;
  }
  void placacorrigidamantemospagos() {
    QFETCH(int, mes);
    QFETCH(QString, mensagem);
    QFETCH(int, total);
    hoje(14, 12, 2026);
    const QString contrato = QStringLiteral(
        "INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, cancelado) "
        "VALUES ('%1', '%2', '%3', '150,00', '10', 0, 0)");
    const QString pago = QStringLiteral(
        "INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, diavencimento, valorpago, valornormal, "
        "refmesano, codigoservico, placa, fechado) VALUES ('%1', '00002', '%2', '10/%3/2026', '10', '150,00', "
        "'150,00', '%3' || '2026', '0001', '%4', 1)");
    const auto c = [&contrato](const char* codigo, const char* cliente, const char* placa) {
      return contrato.arg(QLatin1String(codigo), QLatin1String(cliente), QLatin1String(placa));
    };
    const auto p = [&pago](const char* codigo, const char* cliente, const char* mes, const char* placa) {
      return pago.arg(QLatin1String(codigo), QLatin1String(cliente), QLatin1String(mes), QLatin1String(placa));
    };
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {c("0004", "00003", "DEF12345"), c("0005", "00003", "XYZ9876"), c("0006", "00008", "DEF12345"),
                 p("00001/26", "00003", "10", "def-12345"), p("00002/26", "00003", "12", "DEF12345"),
                 p("00003/26", "00003", "12", "XYZ9876"), p("00004/26", "00008", "12", "DEF12345")});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    teclanajanela(w, Qt::Key_F2);
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0004"));
    teclanajanela(w, Qt::Key_F7);
    redigitaplaca(w->txtplaca[0], w->txtplaca[1], QStringLiteral("DEF1234"));
    if (QTest::currentTestFailed()) return;
    responde(Resposta::Sim);
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade : (0004) , alterada com sucesso ."));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0004")), QStringLiteral("DEF1234"));
    QCOMPARE(pagamento(QStringLiteral("00001/26")).value("placa").toString(), QStringLiteral("DEF1234"));
    QCOMPARE(pagamento(QStringLiteral("00002/26")).value("placa").toString(), QStringLiteral("DEF1234"));

    QTRY_VERIFY(w->cmdrecebemensalidade->isEnabled());
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!w->Framerecebimento->isHidden());
    QCOMPARE(w->lblplaca->text(), QStringLiteral("DEF1234"));
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/12/2026"));
    QCOMPARE(cores(w), QStringLiteral("RRRRRRRRRPRP"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 2);

    w->combomes[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    for (int m = 1; m < mes; ++m) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w->combomes[0]->currentIndex(), mes - 1);
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2026"));
    w->cmdbaixa->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdbaixa));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(pagamentos(), total);
    if (total == 5) {
      QCOMPARE(pagamento(QStringLiteral("00005/26")).value("placa").toString(), QStringLiteral("DEF1234"));
      QCOMPARE(pagamento(QStringLiteral("00005/26")).value("refmesano").toString(), QStringLiteral("112026"));
      QCOMPARE(cores(w), QStringLiteral("RRRRRRRRRPPP"));
    }
    QCOMPARE(pagamento(QStringLiteral("00003/26")).value("placa").toString(), QStringLiteral("XYZ9876"));
    QCOMPARE(pagamento(QStringLiteral("00004/26")).value("placa").toString(), QStringLiteral("DEF12345"));
    QVERIFY(fm::verificasemesjaestapago(QStringLiteral("00003"), 12, 2026, QStringLiteral("XYZ9876")));
    QVERIFY(fm::verificasemesjaestapago(QStringLiteral("00008"), 12, 2026, QStringLiteral("DEF12345")));
  }

  // The monthly receipt of a contract stored in an older spelling shows the
  // plate as the plate it is and names its vehicle, and so does a contract
  // stored as now whose vehicle an older build stored.
  void reciboemoutragrafia_data() {
    QTest::addColumn<QString>("contrato");
    QTest::addColumn<QString>("veiculo");  // empty: the vehicle ABC1234 of the client
    QTest::addColumn<QString>("mostrada");
    QTest::newRow("comum") << "ABC1234"
                           << ""
                           << "ABC-1234";
    QTest::newRow("contrato com traço") << "abc-1234"
                                        << ""
                                        << "ABC-1234";
    QTest::newRow("contrato em maiúsculas com traço") << "ABC-1234"
                                                      << ""
                                                      << "ABC-1234";
    QTest::newRow("contrato em minúsculas") << "abc1234"
                                            << ""
                                            << "ABC-1234";
    QTest::newRow("contrato com espaço") << "ABC 1234"
                                         << ""
                                         << "ABC-1234";
    QTest::newRow("veículo com traço") << "KJO4E55"
                                       << "kjo-4e55"
                                       << "KJO-4E55";
  }
  void reciboemoutragrafia() {
    QFETCH(QString, contrato);
    QFETCH(QString, veiculo);
    QFETCH(QString, mostrada);
    QStringList comandos{
        QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                       "cancelado) VALUES ('0001', '00003', '%1', '150,00', '10', 0, 0)")
            .arg(contrato)};
    if (!veiculo.isEmpty())
      comandos << QStringLiteral(
                      "INSERT INTO veiculos (codigo, placa, codcliente, fabricante, marca) "
                      "VALUES ('00009', '%1', '00003', 'Fiat', 'Uno')")
                      .arg(veiculo);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos);
    opcao::recibomensalidade.grava(true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("2"));
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    recebe(w, QStringLiteral("0001"));
    paga(w, 4, QStringLiteral("2026"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
    QCOMPARE(amb->impressora.trabalhos.size(), 1);
    const QString folha = amb->impressora.trabalhos.first().join(QLatin1Char('\n'));
    QVERIFY2(folha.contains(QStringLiteral("Placa: ") + mostrada), qPrintable(folha));
    QVERIFY2(folha.contains(QStringLiteral("Fiat Uno")), qPrintable(folha));
  }

  // A vehicle of the client chosen for the contract fills the plate boxes
  // with the plate it is, whatever spelling it was stored in.
  void veiculoemoutragrafia_data() {
    QTest::addColumn<QString>("guardada");
    QTest::newRow("comum") << "KJO4E55";
    QTest::newRow("com traço") << "kjo-4e55";
    QTest::newRow("com espaço") << "KJO 4E55";
    QTest::newRow("com ponto") << "KJO.4E55";
  }
  void veiculoemoutragrafia() {
    QFETCH(QString, guardada);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM veiculos"),
                 QStringLiteral("INSERT INTO veiculos (codigo, placa, codcliente, fabricante, marca) "
                                "VALUES ('00009', '%1', '00003', 'Fiat', 'Uno')")
                     .arg(guardada)});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtcodigocliente, QStringLiteral("00003"));
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana Souza"));
    w->cmdveiculoscliente->click();
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 1);
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(0)).center());
    QTRY_VERIFY(w->cmdvisulizaveiculo->isEnabled());
    QTest::mouseClick(w->cmdvisulizaveiculo, Qt::LeftButton);
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("KJO"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("4E55"));
    QVERIFY2(w->lblveiculo->text().contains(QStringLiteral("Fiat")), qPrintable(w->lblveiculo->text()));
    w->txtvalor->setText(QStringLiteral("150,00"));
    w->txtplaca[1]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[1]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade: (0001) cadastrada com sucesso !"));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("KJO4E55"));
  }

  // The vehicle chosen for the contract, its plate as stored: the plate of
  // the row chosen fills the boxes when they take it whole; one they cannot
  // hold is refused naming it. The row chosen is the one listed: an older
  // folder's twin of another client under its code (before it in table
  // order) gives nothing of its own, and a vehicle another counter changed
  // or removed after the list showed it is refused, the picker left open
  // with the vehicles as they are now and nothing written to the boxes.
  void veiculodocontrato_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<bool>("gemeo");      // a twin of client 00001 stands before it under its code
    QTest::addColumn<QString>("depois");  // written by another counter once listed; "-" deletes it
    QTest::addColumn<QString>("placa");   // the contract's; empty: refused
    QTest::addColumn<QString>("mensagem");
    const QString naocabe = QStringLiteral(
        "A placa \"%1\" não tem 3 letras e 4 caracteres e não foi escrita nas caixas da placa: "
        "cortada, seria a de outro veículo.");
    const QString mudou = QStringLiteral(
        "Este veículo foi alterado ou excluído em outro balcão depois que a lista foi exibida.\n"
        "A lista foi atualizada: selecione o veículo novamente.");
    QTest::newRow("comum") << "ABC1234" << false << ""
                           << "ABC1234"
                           << "";
    QTest::newRow("com traço") << "abc-1234" << false << ""
                               << "ABC1234"
                               << "";
    QTest::newRow("mercosul de oito") << "abc1d234" << false << ""
                                      << "" << naocabe.arg(QStringLiteral("abc1d234"));
    QTest::newRow("oito caracteres") << "DEF12345" << false << ""
                                     << "" << naocabe.arg(QStringLiteral("DEF12345"));
    QTest::newRow("trocada por outro balcão") << "ABC1234" << false << "kjo-4e55"
                                              << "" << mudou;
    QTest::newRow("trocada para oito por outro balcão") << "ABC1234" << false << "DEF12345"
                                                        << "" << mudou;
    QTest::newRow("excluída por outro balcão") << "ABC1234" << false << "-"
                                               << ""
                                               << "Veículo não encontrado!\nSelecione outro veículo.";
    QTest::newRow("gêmeo de outro cliente") << "ABC1234" << true << ""
                                            << "ABC1234"
                                            << "";
    QTest::newRow("gêmeo fica, a listada trocada") << "ABC1234" << true << "kjo-4e55"
                                                   << "" << mudou;
    QTest::newRow("gêmeo fica, a listada excluída") << "ABC1234" << true << "-"
                                                    << "" << mudou;
  }
  void veiculodocontrato() {
    QFETCH(QString, guardada);
    QFETCH(bool, gemeo);
    QFETCH(QString, depois);
    QFETCH(QString, placa);
    QFETCH(QString, mensagem);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    QStringList antes{QStringLiteral("DELETE FROM veiculos")};
    if (gemeo)
      antes << QStringLiteral("DROP INDEX veiculos_codigo")
            << QStringLiteral(
                   "INSERT INTO veiculos (codigo, placa, codcliente, fabricante, marca) "
                   "VALUES ('00009', 'AAA0001', '00001', 'Ford', 'Ka')");
    antes << QStringLiteral(
                 "INSERT INTO veiculos (codigo, placa, codcliente, fabricante, marca) "
                 "VALUES ('00009', '%1', '00003', 'Fiat', 'Uno')")
                 .arg(guardada);
    outrobalcao(arquivo, antes);
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtcodigocliente, QStringLiteral("00003"));
    w->cmdveiculoscliente->click();
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 1);
    const QString listado = QStringLiteral("codigo = '00009' AND codcliente = '00003'");
    if (depois == QLatin1String("-")) outrobalcao(arquivo, {QStringLiteral("DELETE FROM veiculos WHERE ") + listado});
    else if (!depois.isEmpty())
      outrobalcao(arquivo, {QStringLiteral("UPDATE veiculos SET placa = '%1' WHERE ").arg(depois) + listado});
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(0)).center());
    QTRY_VERIFY(w->cmdvisulizaveiculo->isEnabled());
    QTest::mouseClick(w->cmdvisulizaveiculo, Qt::LeftButton);
    if (placa.isEmpty()) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
      QVERIFY(w->Frameveiculos->isVisible());
      QVERIFY(w->framedados->isHidden());
      QVERIFY(w->txtplaca[0]->text().isEmpty());
      QVERIFY(w->txtplaca[1]->text().isEmpty());
      // The picker lists the client's vehicles as they are now.
      if (!depois.isEmpty()) {
        QCOMPARE(w->listaveiculos->topLevelItemCount(), depois == QLatin1String("-") ? 0 : 1);
        if (depois != QLatin1String("-")) QCOMPARE(w->listaveiculos->topLevelItem(0)->text(2), depois);
        QVERIFY(!w->cmdvisulizaveiculo->isEnabled());
      }
      return;
    }
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(!w->framedados->isHidden());
    QCOMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), placa);
    w->txtvalor->setText(QStringLiteral("150,00"));
    w->txtplaca[1]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[1]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade: (0001) cadastrada com sucesso !"));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), placa);
  }

  // A vehicle stored without maker, model, year or power, listed by the
  // picker as "Veículo SEM descrição": chosen, its plate fills the boxes and
  // the contract takes it; changed at another counter after the list showed
  // it, it is refused and the picker shows it as it is now.
  void veiculosemdescricao_data() {
    QTest::addColumn<QString>("depois");  // the plate another counter writes once listed; "" none
    QTest::newRow("ninguém mexeu") << "";
    QTest::newRow("trocada por outro balcão") << "KJO4E55";
  }
  void veiculosemdescricao() {
    QFETCH(QString, depois);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    outrobalcao(arquivo, {QStringLiteral("DELETE FROM veiculos"),
                          QStringLiteral("INSERT INTO veiculos (codigo, placa, codcliente) "
                                         "VALUES ('00009', 'ABC1234', '00003')")});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtcodigocliente, QStringLiteral("00003"));
    w->cmdveiculoscliente->click();
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 1);
    QCOMPARE(w->listaveiculos->topLevelItem(0)->text(1), QStringLiteral("Veículo SEM descrição"));
    if (!depois.isEmpty())
      outrobalcao(arquivo, {QStringLiteral("UPDATE veiculos SET placa = '%1' WHERE codigo = '00009'").arg(depois)});
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(0)).center());
    QTRY_VERIFY(w->cmdvisulizaveiculo->isEnabled());
    QTest::mouseClick(w->cmdvisulizaveiculo, Qt::LeftButton);
    if (!depois.isEmpty()) {
      QCOMPARE(amb->plataforma.ultimaMensagem(),
               QStringLiteral("Este veículo foi alterado ou excluído em outro balcão depois que a lista foi exibida.\n"
                              "A lista foi atualizada: selecione o veículo novamente."));
      QVERIFY(w->Frameveiculos->isVisible());
      QVERIFY(w->txtplaca[0]->text().isEmpty());
      QCOMPARE(w->listaveiculos->topLevelItem(0)->text(2), depois);
      return;
    }
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(!w->framedados->isHidden());
    QCOMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    w->txtvalor->setText(QStringLiteral("150,00"));
    w->txtplaca[1]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtplaca[1]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade: (0001) cadastrada com sucesso !"));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));
  }

  // A contract loaded with its boxes ticked shows the stored history, none
  // appended, and Modify + Save writes that history back: an empty one
  // stays empty. By the keys: F2, F7 and F5.
  void historicocarregado_data() {
    QTest::addColumn<int>("confirmado");
    QTest::addColumn<int>("cancelado");
    QTest::addColumn<QString>("guardado");
    QTest::newRow("aceito sem histórico") << 1 << 0 << QString();
    QTest::newRow("cancelado sem histórico") << 0 << 1 << QString();
    QTest::newRow("aceito e cancelado sem histórico") << 1 << 1 << QString();
    QTest::newRow("aceito com histórico")
        << 1 << 0 << QStringLiteral("\r\nContrato Aceito em:05/01/2026 Operador:00002");
  }
  void historicocarregado() {
    QFETCH(int, confirmado);
    QFETCH(int, cancelado);
    QFETCH(QString, guardado);
    outrobalcao(
        amb->caminho(QStringLiteral("cadastros.mdb")),
        {QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, confirmado, "
                        "cancelado, historico) VALUES ('0001', '00003', 'ABC1234', '150,00', '10', %1, %2, %3)")
             .arg(confirmado)
             .arg(cancelado)
             .arg(guardado.isNull() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(guardado))});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    QCOMPARE(w->chkaceito->isChecked(), confirmado == 1);
    QCOMPARE(w->chkcancelacontrato->isChecked(), cancelado == 1);
    QCOMPARE(w->txthistorico->toPlainText(), QString(guardado).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    teclanajanela(w, Qt::Key_F7);
    responde(Resposta::Sim);
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade : (0001) , alterada com sucesso ."));
    QCOMPARE(historico(QStringLiteral("0001")), guardado);
  }

  // New, typed, saved, back to it, modified, saved, deleted.
  void comandosdocadastro() {
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    responde(Resposta::Sim);
    responde(Resposta::Sim);
    PARVELA_PERCORRE_CADASTRO(w, [w]() {
      w->txtcodigocliente->setText(QStringLiteral("00003"));
      w->txtplaca[0]->setText(QStringLiteral("ABC"));
      w->txtplaca[1]->setText(QStringLiteral("1234"));
      w->txtvalor->setText(QStringLiteral("180,00"));
    });
    QCOMPARE(amb->plataforma.perguntas,
             (QStringList{QStringLiteral("Deseja alterar os dados de :0001 ?"),
                          QStringLiteral("Deseja realmente excluir o registro de: Ana Souza, placa ABC-1234")}));
    QVERIFY(amb->plataforma.mensagens.at(1).texto.startsWith(QStringLiteral("Mensalidade : (0001) , alterada")));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalista excluído com sucesso !!!"));
    QVERIFY(!fm::existemensalidade(QStringLiteral("0001")));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Novo Registro"));
  }

  // What a person does at the counter: a contract for a client, a month
  // received and turned green, the receipt on paper, the reversal.
  void contratorecebimentoeestorno() {
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    w->txtcodigocliente->setText(QStringLiteral("00003"));
    QCOMPARE(w->txtnomecliente->text(), QStringLiteral("Ana Souza"));
    QVERIFY(w->cmdrecebemensalidade->isEnabled());
    w->cmdveiculoscliente->click();
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 2);
    QVERIFY(w->framedados->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Veículos do cliente"));
    QVERIFY(!w->cmdvisulizaveiculo->isEnabled());
    w->listaveiculos->setCurrentItem(w->listaveiculos->topLevelItem(0));
    w->listaveiculos->itemClicked(w->listaveiculos->topLevelItem(0), 0);
    w->cmdvisulizaveiculo->click();
    QVERIFY(!w->framedados->isHidden());
    QCOMPARE(w->txtplaca[0]->text(), QStringLiteral("ABC"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("1234"));
    QVERIFY(w->lblveiculo->text().contains(QStringLiteral("Fiat")));
    w->txtvalor->setText(QStringLiteral("150,50"));
    w->cbvencimento->setCurrentText(QStringLiteral("10"));
    w->botao(7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade: (0001) cadastrada com sucesso !"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    QCOMPARE(fm::retornaplacamensalidade(QStringLiteral("0001")), QStringLiteral("ABC1234"));

    // Saved again for the same client and plate: refused, nothing written.
    w->txtcodigocliente->setText(QStringLiteral("00003"));
    w->txtplaca[0]->setText(QStringLiteral("ABC"));
    w->txtplaca[1]->setText(QStringLiteral("1234"));
    w->botao(7)->trigger();
    QVERIFY(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Esse registro já foi salvo")));
    QVERIFY(!fm::existemensalidade(QStringLiteral("0002")));

    // Back to the contract, on to the receiving panel.
    w->botao(3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    w->cmdrecebemensalidade->click();
    QVERIFY(!w->Framerecebimento->isHidden());
    QVERIFY(w->Barraferramentas->isHidden());
    QCOMPARE(w->Frameprincipal->title(), QStringLiteral("Recebimento de Mensalidades"));
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Ana Souza"));
    QCOMPARE(w->lblvalornormal->text(), QStringLiteral("150,50"));
    QCOMPARE(w->lblvalorjuros->text(), QStringLiteral("150,50"));
    QCOMPARE(w->txtvalorpago->text(), QStringLiteral("150,50"));
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("Cliente Novo"));
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC1234"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 0);
    // The contract began today: the months before it are no debt.
    QCOMPARE(cores(w), QStringLiteral("FFFFRAAAAAAA"));
    QVERIFY(w->cmdbaixa->isEnabled());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Recebimento de Mensalidades"));

    // March received with the amount typed, printed on the sheet printer.
    opcao::recibomensalidade.grava(true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("2"));
    paga(w, 3, QStringLiteral("2026"), QStringLiteral("140,00"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
    QCOMPARE(pagamentos(), 1);
    const QVariantMap l = pagamento(QStringLiteral("00001/26"));
    QCOMPARE(l.value("valorpago").toString(), QStringLiteral("140,00"));
    QCOMPARE(l.value("valornormal").toString(), QStringLiteral("150,50"));
    QCOMPARE(l.value("diavencimento").toString(), QStringLiteral("10"));
    QCOMPARE(l.value("refmesano").toString(), QStringLiteral("032026"));
    QCOMPARE(amb->impressora.arquivos.size(), 1);
    QVERIFY(QFile::exists(amb->impressora.arquivos.first()));
    QVERIFY(amb->impressora.trabalhos.first().join(QLatin1Char('\n')).contains(QStringLiteral("140,00")));
    QCOMPARE(cor(w, 3), CorMes::Pago);
    QCOMPARE(cores(w), QStringLiteral("FFPFRAAAAAAA"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 1);
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/03/2026"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Abril"));
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2026"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Março recebido"));

    // The list instead of the grid, and back.
    w->cmdinterroga[0]->click();
    QVERIFY(!w->Framevisualizapagamentos->isHidden());
    QVERIFY(w->Framemeses->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Pagamentos Realizados"));
    w->cmdinterroga[1]->click();
    QVERIFY(w->Framevisualizapagamentos->isHidden());

    // The reversal of the open payment.
    w->cmdestornabaixa->click();
    QVERIFY(!w->Framemensalidadesrecebidas->isHidden());
    QVERIFY(w->cmdsair->isHidden());
    QVERIFY(!w->cmdvoltaestorno->isHidden());
    QCOMPARE(w->txtano->text(), QStringLiteral("2026"));
    QCOMPARE(w->lblnomecliente->text(), QStringLiteral("Ana Souza"));
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mensalidades Recebidas"));
    w->listamensalidades->setCurrentItem(w->listamensalidades->topLevelItem(0));
    w->listamensalidades->itemClicked(w->listamensalidades->topLevelItem(0), 0);
    QVERIFY(w->cmdestornamensalidade->isEnabled());
    responde(Resposta::Sim);
    w->cmdestornamensalidade->click();
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("Deseja realmente ESTORNAR, EXCLUINDO o registro da mensalidade 00001/26 ?"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade EXCLUIDA com sucesso!"));
    QCOMPARE(pagamentos(), 0);
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 0);
    QVERIFY(!w->cmdsair->isHidden());
    QVERIFY(w->cmdvoltaestorno->isHidden());
    w->cmdestornamensalidade->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Selecione uma mensalidade recebida na lista!"));
  }

  // The receiving panel refuses before anything is stored.
  // The history keeps its CR LF: a rewrite that leaves it alone stores it
  // byte for byte, bare LF of an older save included; a line the window
  // appends is stored with CR LF like the rest.
  void historicoguardaquebras_data() {
    QTest::addColumn<QString>("guardado");
    QTest::newRow("CR LF") << QStringLiteral("Contrato novo\r\nContrato Aceito em:05/01/2026 Operador:00002");
    QTest::newRow("LF") << QStringLiteral("Contrato novo\nContrato Aceito em:05/01/2026 Operador:00002");
  }
  void historicoguardaquebras() {
    QFETCH(QString, guardado);
    fm::Mensalidade m;
    m.codigo = QStringLiteral("0001");
    m.codigocliente = QStringLiteral("00003");
    m.defineserial(QStringLiteral("ABC1234"));
    m.valor = QStringLiteral("150,00");
    m.vencimento = QStringLiteral("10");
    m.historico = guardado;
    fm::insereregistromensalidade(m);
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    pressiona(w, 3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    pressiona(w, 9);
    QTest::mouseClick(w->txtvalor, Qt::LeftButton);
    QTest::keyClick(w->txtvalor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtvalor, QStringLiteral("160,00"));
    responde(Resposta::Sim);
    pressiona(w, 7);
    QCOMPARE(fm::retornavalormensalidade(QStringLiteral("0001")), QStringLiteral("160,00"));
    QCOMPARE(historico(QStringLiteral("0001")), guardado);

    // Cancelled from the keyboard: the window appends a line.
    pressiona(w, 9);
    w->chkcancelacontrato->setFocus();
    QTest::keyClick(w->chkcancelacontrato, Qt::Key_Space);
    QVERIFY(w->chkcancelacontrato->isChecked());
    responde(Resposta::Sim);
    pressiona(w, 7);
    QString esperado = guardado;
    esperado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    esperado += QStringLiteral("\r\nContrato Cancelado em:14/05/2026Func.:00002");
    QCOMPARE(historico(QStringLiteral("0001")), esperado);
  }

  // Refused before anything is stored: an expiry that is no date, a
  // payment beyond what a money box takes (told the maximum).
  // A contract whose due day is empty, and one whose day is not listed, shown
  // right after one with a listed day: each shows no day, and a change keeps
  // its own. By the keys: F2, F2, F2, F3, F7 and F5.
  void vencimentodoregistromostrado() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("XYZ9876"), QStringLiteral("150,00"));
    contrato(QStringLiteral("0003"), QStringLiteral("00003"), QStringLiteral("DEF5678"), QStringLiteral("150,00"));
    banco::executa(funcoesconexao::abreconexaomensalidades(),
                   QStringLiteral("UPDATE mensalidades SET vencimento = CASE codigo WHEN '0002' THEN NULL "
                                  "WHEN '0003' THEN '31' ELSE vencimento END"));
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F2, Qt::Key_F2}) tecla(k);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    QCOMPARE(w->cbvencimento->currentText(), QStringLiteral("10"));
    for (const char* codigo : {"0002", "0003"}) {
      tecla(Qt::Key_F3);
      QCOMPARE(w->txtcodigo->text(), QLatin1String(codigo));
      QCOMPARE(w->cbvencimento->currentIndex(), -1);
      tecla(Qt::Key_F7);
      responde(Resposta::Sim);
      tecla(Qt::Key_F5);
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    }
    QVERIFY(fm::carregamensalidade(QStringLiteral("0002"))->vencimento.isEmpty());
    QCOMPARE(fm::carregamensalidade(QStringLiteral("0003"))->vencimento, QStringLiteral("31"));
    QCOMPARE(fm::carregamensalidade(QStringLiteral("0001"))->vencimento, QStringLiteral("10"));
  }

  void expiracaoevalormaximo() {
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTest::keyClicks(w->txtcodigocliente, QStringLiteral("00003"));
    QTest::keyClicks(w->txtplaca[0], QStringLiteral("ABC"));
    QTest::keyClicks(w->txtplaca[1], QStringLiteral("1234"));
    QTest::mouseClick(w->txtexpira, Qt::LeftButton);
    QTest::keyClick(w->txtexpira, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtexpira, QStringLiteral("31/02/2026"));
    pressiona(w, 7);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("\"Expiração\"")));
    QVERIFY(!fm::existemensalidade(QStringLiteral("0001")));
    QTest::keyClick(w->txtexpira, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtexpira, QStringLiteral("28/02/2027"));
    pressiona(w, 7);
    QVERIFY(fm::existemensalidade(QStringLiteral("0001")));

    recebe(w, QStringLiteral("0001"));
    paga(w, 3, QStringLiteral("2026"), QStringLiteral("10.000.000,00"));
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Informe no campo valor uma quantia de no máximo 9.999.999,99. Nada foi gravado."));
    QCOMPARE(pagamentos(), 0);
  }

  // Cadastro de Mensalistas > Voltar > Receber Mensalidade: the contract is
  // shown locked, the amount paid is still typed by the operator.
  void valorpagodigitavel() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    pressiona(w, 3);
    QVERIFY(w->txtvalor->isReadOnly());
    QTest::mouseClick(w->cmdrecebemensalidade, Qt::LeftButton);
    QVERIFY(!w->Framerecebimento->isHidden());
    QVERIFY(!w->txtvalorpago->isReadOnly());
    w->combomes[0]->setCurrentIndex(4);
    QTest::mouseClick(w->txtvalorpago, Qt::LeftButton);
    QTest::keyClick(w->txtvalorpago, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtvalorpago, QStringLiteral("120,00"));
    QCOMPARE(w->txtvalorpago->text(), QStringLiteral("120,00"));
    QTest::mouseClick(w->cmdbaixa, Qt::LeftButton);
    QCOMPARE(pagamentos(), 1);
    QCOMPARE(pagamento(QStringLiteral("00001/26")).value("valorpago").toString(), QStringLiteral("120,00"));
  }

  // Received from the keyboard, Enter on the focused receive button: the
  // message box the program shows takes the Enter that closes it, and the
  // focus then rests on the month proposed next, where one more Enter
  // stores nothing and asks nothing; never on the receive button nor on the
  // reversal button beside it. The next month is received when "Efetuar
  // Baixa" is chosen again (Tab to it, Enter).
  void baixapeloteclado() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    PlataformaComCaixas caixas(amb->plataforma);
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    recebe(w, QStringLiteral("0001"));
    w->combomes[0]->setCurrentIndex(4);
    w->cmdbaixa->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdbaixa));
    const QString recebida = QStringLiteral("Mensalidade recebida com sucesso!");

    // Enter: the payment and its message; Enter: the message closed.
    teclanajanela(w, Qt::Key_Return);
    QCOMPARE(caixas.fechadas, QStringList{recebida});
    QCOMPARE(pagamentos(), 1);
    QCOMPARE(pagamento(QStringLiteral("00001/26")).value("refmesano").toString(), QStringLiteral("052026"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Junho"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));
    // Enter once more: nothing.
    teclanajanela(w, Qt::Key_Return);
    QCOMPARE(pagamentos(), 1);
    QCOMPARE(caixas.fechadas, QStringList{recebida});
    QVERIFY(caixas.perguntas.isEmpty());
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Junho"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));

    // The next month, by its button.
    QVERIFY(tabate(w, w->cmdbaixa));
    teclanajanela(w, Qt::Key_Return);
    QCOMPARE(pagamentos(), 2);
    QCOMPARE(pagamento(QStringLiteral("00002/26")).value("refmesano").toString(), QStringLiteral("062026"));
    QCOMPARE(caixas.fechadas, (QStringList{recebida, recebida}));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));
    teclanajanela(w, Qt::Key_Return);
    QCOMPARE(pagamentos(), 2);
    QVERIFY(caixas.perguntas.isEmpty());
    QVERIFY(!w->Framemensalidadesrecebidas->isVisible());
  }

  // A contract begun this month owes nothing for the months before it.
  void mesesantesdocontrato() {
    fm::Mensalidade m;
    m.codigo = QStringLiteral("0001");
    m.codigocliente = QStringLiteral("00003");
    m.defineserial(QStringLiteral("ABC1234"));
    m.valor = QStringLiteral("150,00");
    m.vencimento = QStringLiteral("10");
    m.datacadastro = QStringLiteral("14/05/2026");
    fm::insereregistromensalidade(m);
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    recebe(w, QStringLiteral("0001"));
    QCOMPARE(cores(w), QStringLiteral("FFFFRAAAAAAA"));
    QTest::mouseClick(w->cmdvoltaano, Qt::LeftButton);
    QCOMPARE(cores(w), QStringLiteral("FFFFFFFFFFFF"));
    QTest::mouseClick(w->cmdavancaano, Qt::LeftButton);
    QTest::mouseClick(w->cmdavancaano, Qt::LeftButton);
    QCOMPARE(cores(w), QStringLiteral("RRRRRRRRRRRR"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Contrato começado no mês"));
  }

  void recusasdorecebimento() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("XYZ9876"), QStringLiteral("150,00"));
    Frmcadastromensalidades* w = abre();
    recebe(w, QStringLiteral("0001"));
    paga(w, 3, QStringLiteral("2026"));
    QCOMPARE(pagamentos(), 1);

    paga(w, 3, QStringLiteral("2026"));
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Já foi paga a mensalidade para o mês: Março ! Selecione outro mês ."));
    QCOMPARE(pagamentos(), 1);

    for (const char* valor : {"cento e cinquenta", "0,00", "-5,00"}) {
      paga(w, 5, QStringLiteral("2026"), QString::fromUtf8(valor));
      QVERIFY2(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Informe no campo valor")), valor);
      QCOMPARE(pagamentos(), 1);
      QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Maio"));
    }

    // The same month of the client's other plate is free.
    recebe(w, QStringLiteral("0002"));
    QCOMPARE(w->lblplaca->text(), QStringLiteral("XYZ9876"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 0);
    paga(w, 3, QStringLiteral("2026"));
    QCOMPARE(pagamentos(), 2);

    // After the list's last December the next year joins the list.
    paga(w, 12, QStringLiteral("2031"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Janeiro"));
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2032"));
    paga(w, 12, QStringLiteral("2032"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Janeiro"));
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2033"));
    QCOMPARE(pagamentos(), 4);
  }

  void recibo_data() {
    QTest::addColumn<bool>("emite");
    QTest::addColumn<bool>("pergunta");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("impressos");
    const QString sucesso = QStringLiteral("Mensalidade recebida com sucesso!");
    QTest::newRow("option off") << false << false << "2" << QStringList{sucesso} << 0;
    QTest::newRow("asked, answered No") << true << true << "2" << QStringList{sucesso} << 0;
    QTest::newRow("no print mode") << true << false << "0"
                                   << QStringList{QStringLiteral("Selecione o Modo de Impressão na guia de "
                                                                 "configurações do sistema. Não será possível emitir o "
                                                                 "recibo."),
                                                  sucesso}
                                   << 0;
    QTest::newRow("unknown mode") << true << false << "7" << QStringList{sucesso} << 0;
    QTest::newRow("sheet printer") << true << false << "2" << QStringList{sucesso} << 1;
    // No printing system for the mini printer: said, and the payment stays.
    QTest::newRow("mini printer without lp")
        << true << false << "1"
        << QStringList{QStringLiteral("O recibo não foi impresso: o programa de impressão \"lp\" não está instalado "
                                      "neste computador.\nO registro foi gravado normalmente."),
                       sucesso}
        << 0;
  }
  // The payment is stored whatever the receipt settings say; the receipt
  // shows the amount paid.
  void recibo() {
    QFETCH(bool, emite);
    QFETCH(bool, pergunta);
    QFETCH(QString, modo);
    QFETCH(QStringList, mensagens);
    QFETCH(int, impressos);
    // PATH without the printing system's lp.
    QTemporaryDir semlp;
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", semlp.path().toLocal8Bit());
    const auto volta = qScopeGuard([&path] { qputenv("PATH", path); });
    opcao::recibomensalidade.grava(emite);
    opcao::perguntarecibo.grava(pergunta);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), modo);
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    Frmcadastromensalidades* w = abre();
    recebe(w, QStringLiteral("0001"));
    amb->plataforma.mensagens.clear();
    if (pergunta) responde(Resposta::Nao);
    paga(w, 4, QStringLiteral("2026"), QStringLiteral("99,9"));
    QStringList vistas;
    for (const auto& m : amb->plataforma.mensagens) vistas << m.texto;
    QCOMPARE(vistas, mensagens);
    QCOMPARE(pagamentos(), 1);
    QCOMPARE(amb->impressora.trabalhos.size(), impressos);
    if (impressos) {
      const QString folha = amb->impressora.trabalhos.first().join(QLatin1Char('\n'));
      QVERIFY2(folha.contains(QStringLiteral("99,90")) && !folha.contains(QStringLiteral("150,00")), qPrintable(folha));
      QVERIFY(folha.contains(QStringLiteral("ABC-1234")));
    }
  }

  // An operator without the reversal permission sees the payments only.
  void sempermissaodeestorno() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    Sessao::Permissoes semestorno = sessao().permissoes();
    semestorno[permissao::EstornarMensalidade] = false;
    sessao().concede(semestorno);
    p->item(QStringLiteral("mnurecebimento"))->trigger();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    QVERIFY(!w->Framerecebimento->isHidden());
    QVERIFY(!w->cmdestornabaixa->isEnabled());
    w->mensalidadesrecebidasdocliente(QStringLiteral("00003"));
    QVERIFY(w->cmdestornamensalidade->isHidden());
    // Reached all the same, the reversal is refused.
    responde(Resposta::Sim);
    w->cmdestornamensalidade_Click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("ACESSO NEGADO!"));
  }

  // Alt+E in the receiving panel is its own "Efetuar Baixa" and receives
  // the month, whatever the main window holds beneath it. (An operator who
  // may also reverse has "Estornar Mensalidade" on the same letter, as the
  // window has always had it: there Alt+E moves between the two.)
  void baixapeloalte() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    Sessao::Permissoes semestorno = sessao().permissoes();
    semestorno[permissao::EstornarMensalidade] = false;
    sessao().concede(semestorno);
    p->item(QStringLiteral("mnucadamenlistas"))->trigger();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    recebe(w, QStringLiteral("0001"));
    QVERIFY(w->cmdbaixa->isEnabled());
    QVERIFY(!w->cmdestornabaixa->isEnabled());
    w->combomes[0]->setCurrentIndex(4);
    w->combomes[0]->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->combomes[0]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(pagamentos(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
  }

  // Grid colours of the current, a later and an earlier year.
  void coresdosmeses() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    for (const auto& [mes, ano] : {std::pair{1, 2026}, std::pair{3, 2026}, std::pair{2, 2027}, std::pair{11, 2025}})
      fm::gravamensal(QStringLiteral("00003"), QStringLiteral("10"), QStringLiteral("150,00"), QStringLiteral("150,00"),
                      mes, ano, QStringLiteral("ABC1234"));
    Frmcadastromensalidades* w = abre();
    recebe(w, QStringLiteral("0001"));
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 4);
    QCOMPARE(cores(w), QStringLiteral("PRPRRAAAAAAA"));
    w->cmdavancaano->click();
    QCOMPARE(w->lblano->text(), QStringLiteral("2027"));
    QCOMPARE(cores(w), QStringLiteral("RPRRRRRRRRRR"));
    w->cmdvoltaano->click();
    w->cmdvoltaano->click();
    QCOMPARE(w->lblano->text(), QStringLiteral("2025"));
    QCOMPARE(cores(w), QStringLiteral("RRRRRRRRRRPR"));
    w->cmdavancaano->click();
    QCOMPARE(cores(w), QStringLiteral("PRPRRAAAAAAA"));
  }

  void juros_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("taxa");
    QTest::addColumn<QString>("total");
    QTest::newRow("daily") << "0"
                           << "1,00"
                           << "184,00";
    QTest::newRow("percentage of the contract") << "1"
                                                << "2"
                                                << "252,00";
    QTest::newRow("fixed") << "2"
                           << "10"
                           << "160,00";
  }
  // 34 days after the due day of the month following the last one paid.
  void juros() {
    QFETCH(QString, tipo);
    QFETCH(QString, taxa);
    QFETCH(QString, total);
    funcoesregistro::gravatextopadrao(QStringLiteral("juros"), taxa);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipojuros"), tipo);
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    fm::gravamensal(QStringLiteral("00003"), QStringLiteral("10"), QStringLiteral("150,00"), QStringLiteral("150,00"),
                    3, 2026, QStringLiteral("ABC1234"));
    Frmcadastromensalidades* w = abre();
    // The contract page's default value must not count: the contract's does.
    w->txtvalor->setText(QStringLiteral("999,00"));
    recebe(w, QStringLiteral("0001"));
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/03/2026"));
    QCOMPARE(w->lblatrasado[1]->text(), QStringLiteral("34"));
    QVERIFY(!w->lblatrasado[1]->isHidden());
    QCOMPARE(w->lblvalornormal->text(), QStringLiteral("150,00"));
    QCOMPARE(w->lblvalorjuros->text(), total);
    QCOMPARE(w->txtvalorpago->text(), total);
  }

  void estornodefechada() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    const QString codigo = fm::gravamensal(QStringLiteral("00003"), QStringLiteral("10"), QStringLiteral("150,00"),
                                           QStringLiteral("150,00"), 3, 2026, QStringLiteral("ABC1234"));
    fm::fechamensal(codigo);
    Frmcadastromensalidades* w = abre();
    // From the main window's reversal menu, through the search.
    Frmprincipal::buscamensalidadesrecebidas(52);
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    f->lista->escolhe(f->lista->acrescenta({QString(), QStringLiteral("0001")}));
    funcoeslocaliza::retornaregistroselecionado(52);
    QVERIFY(!w->Framemensalidadesrecebidas->isHidden());
    QVERIFY(!w->cmdestornamensalidade->isHidden());
    QVERIFY(w->cmdvoltaestorno->isHidden());
    QVERIFY(w->Barraferramentas->isHidden());
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1);
    w->listamensalidades->setCurrentItem(w->listamensalidades->topLevelItem(0));
    w->listamensalidades->itemClicked(w->listamensalidades->topLevelItem(0), 0);
    responde(Resposta::Sim);
    w->cmdestornamensalidade->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("A mensalidade 00001/26 já foi fechada no caixa e não pode ser estornada."));
    QCOMPARE(pagamentos(), 1);
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 1);
  }

  // The reversal takes away the payment its row shows. A yearly code an
  // older build gave to another client's payment too, or twice to this
  // client's, stays with the other row; a payment another counter reversed,
  // or whose code it issued again, after the list was read is refused and
  // nothing is deleted. Beside them, a code held once.
  void estornodalinhamostrada_data() {
    QTest::addColumn<QStringList>("antes");  // client|code|amount|month, left by an older build
    QTest::addColumn<QStringList>("entre");  // the same, written by another counter after the list
    QTest::addColumn<bool>("estornalocal");  // the other counter reverses the payment first
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("restam");
    const QString excluida = QStringLiteral(
        "Este registro foi excluído em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado.");
    const QString alterada = QStringLiteral(
        "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: o "
        "registro é mostrado agora como está guardado.");
    const QString excluiu = QStringLiteral("Mensalidade EXCLUIDA com sucesso!");
    QTest::newRow("código único") << QStringList{"00003|00001/26|150,00|012026", "00004|00002/26|200,00|122026"}
                                  << QStringList{} << false << 0 << excluiu
                                  << QStringList{"00004|00002/26|200,00|122026"};
    QTest::newRow("código também de outro cliente")
        << QStringList{"00003|00001/26|150,00|012026", "00004|00001/26|200,00|122026"} << QStringList{} << false << 0
        << excluiu << QStringList{"00004|00001/26|200,00|122026"};
    QTest::newRow("código duas vezes do cliente")
        << QStringList{"00003|00001/26|150,00|012026", "00003|00001/26|150,00|022026"} << QStringList{} << false << 1
        << excluiu << QStringList{"00003|00001/26|150,00|012026"};
    QTest::newRow("estornada em outro balcão") << QStringList{"00003|00001/26|150,00|012026"} << QStringList{} << true
                                               << 0 << excluida << QStringList{};
    QTest::newRow("estornada e o código emitido de novo em outro balcão")
        << QStringList{"00003|00001/26|150,00|012026"} << QStringList{"00003|00001/26|90,00|012026"} << true << 0
        << alterada << QStringList{"00003|00001/26|90,00|012026"};
  }
  void estornodalinhamostrada() {
    QFETCH(QStringList, antes);
    QFETCH(QStringList, entre);
    QFETCH(bool, estornalocal);
    QFETCH(int, linha);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, restam);
    const auto insercoes = [](const QStringList& linhas) {
      QStringList sql;
      for (const QString& l : linhas) {
        const QStringList c = l.split(QLatin1Char('|'));
        sql << QStringLiteral("INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, diavencimento, "
                              "valorpago, valornormal, refmesano, codigoservico, placa, fechado) VALUES ('%2', "
                              "'00002', '%1', '10/01/2026', '10', '%3', '150,00', '%4', '0001', 'ABC1234', 0)")
                   .arg(c[0], c[1], c[2], c[3]);
      }
      return sql;
    };
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    outrobalcao(arquivo, insercoes(antes));
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    recebe(w, QStringLiteral("0001"));
    QTest::mouseClick(w->cmdestornabaixa, Qt::LeftButton);
    QTRY_VERIFY(!w->Framemensalidadesrecebidas->isHidden());
    QTreeWidgetItem* it = w->listamensalidades->topLevelItem(linha);
    QVERIFY(it);
    QTest::mouseClick(w->listamensalidades->viewport(), Qt::LeftButton, {},
                      w->listamensalidades->visualItemRect(it).center());
    QTRY_VERIFY(w->cmdestornamensalidade->isEnabled());

    QStringList outro;
    if (estornalocal) outro << QStringLiteral("DELETE FROM mensal WHERE codigo = '00001/26'");
    outro << insercoes(entre);
    outrobalcao(arquivo, outro);
    w->cmdestornamensalidade->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdestornamensalidade));
    responde(Resposta::Sim);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("Deseja realmente ESTORNAR, EXCLUINDO o registro da mensalidade 00001/26 ?"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QStringList agora, dalista;
    for (const QVariantMap& l : banco::linhas(funcoesconexao::abreconexaomensal(),
                                              QStringLiteral("SELECT * FROM mensal ORDER BY rowid"))) {
      agora << QStringList{l.value("codigocliente").toString(), l.value("codigo").toString(),
                           l.value("valorpago").toString(), l.value("refmesano").toString()}
                   .join(QLatin1Char('|'));
      if (l.value("codigocliente").toString() == QLatin1String("00003")) dalista << l.value("valorpago").toString();
    }
    QCOMPARE(agora, restam);
    // The list shows the client's payments as they are now.
    QStringList mostrados;
    for (int i = 0; i < w->listamensalidades->topLevelItemCount(); ++i)
      mostrados << w->listamensalidades->topLevelItem(i)->text(4);
    QCOMPARE(mostrados, dalista);
  }

  // "Efetuar Baixa" stores the month under the contract's plate as stored,
  // never under what the plate label shows. A contract an older build left
  // without plate shows "Placa Não Específicada" and is refused. A plate
  // another counter gave, changed or erased after the panel showed the
  // contract is shown first; the next press then receives under it, or is
  // refused when there is none. Beside them, a contract with its plate, and
  // one whose older spelling another counter rewrote.
  void recebecomaplacadocontrato_data() {
    QTest::addColumn<QString>("serial");  // as an SQL value
    QTest::addColumn<QString>("entre");   // another counter's change after the panel showed it
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("depois");   // the plate label then
    QTest::addColumn<QString>("segunda");  // the answer to a second press; none when empty
    QTest::addColumn<QString>("gravada");  // the plate the month is stored under; nothing stored when empty
    const QString recebida = QStringLiteral("Mensalidade recebida com sucesso!");
    const QString semplaca =
        QStringLiteral("Não há placa cadastrada para esta mensalidade!\rFavor inserir placa do Veículo.");
    const QString alterada = QStringLiteral(
        "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: o "
        "registro é mostrado agora como está guardado.");
    const QString naoespecificada = QStringLiteral("Placa Não Específicada");
    QTest::newRow("com placa") << "'ABC1234'" << "" << "ABC1234" << recebida << "ABC1234" << "" << "ABC1234";
    QTest::newRow("grafia antiga reescrita em outro balcão")
        << "'abc-1234'" << "UPDATE mensalidades SET serial = 'ABC1234'" << "abc-1234" << recebida << "ABC1234" << ""
        << "ABC1234";
    QTest::newRow("sem placa") << "NULL" << "" << naoespecificada << semplaca << naoespecificada << semplaca << "";
    QTest::newRow("placa vazia") << "''" << "" << naoespecificada << semplaca << naoespecificada << "" << "";
    QTest::newRow("placa dada em outro balcão")
        << "NULL" << "UPDATE mensalidades SET serial = 'ABC1234'" << naoespecificada << alterada << "ABC1234"
        << recebida << "ABC1234";
    QTest::newRow("placa trocada em outro balcão")
        << "'ABC1234'" << "UPDATE mensalidades SET serial = 'XYZ9876'" << "ABC1234" << alterada << "XYZ9876"
        << recebida << "XYZ9876";
    QTest::newRow("placa apagada em outro balcão")
        << "'ABC1234'" << "UPDATE mensalidades SET serial = NULL" << "ABC1234" << alterada << naoespecificada
        << semplaca << "";
  }
  void recebecomaplacadocontrato() {
    QFETCH(QString, serial);
    QFETCH(QString, entre);
    QFETCH(QString, rotulo);
    QFETCH(QString, mensagem);
    QFETCH(QString, depois);
    QFETCH(QString, segunda);
    QFETCH(QString, gravada);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    outrobalcao(arquivo, {QStringLiteral("INSERT INTO mensalidades (codigo, codigocliente, serial, valor, vencimento, "
                                         "confirmado, cancelado) VALUES ('0001', '00003', %1, '150,00', '10', 0, 0)")
                              .arg(serial)});
    Frmcadastromensalidades* w = abre();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    QTRY_VERIFY(w->cmdrecebemensalidade->isEnabled());
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(!w->Framerecebimento->isHidden());
    QCOMPARE(w->lblplaca->text(), rotulo);

    if (!entre.isEmpty()) outrobalcao(arquivo, {entre});
    w->cmdbaixa->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdbaixa));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(w->lblplaca->text(), depois);
    if (!segunda.isEmpty()) {
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdbaixa));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QCOMPARE(amb->plataforma.ultimaMensagem(), segunda);
    }
    QCOMPARE(pagamentos(), gravada.isEmpty() ? 0 : 1);
    if (!gravada.isEmpty()) {
      QCOMPARE(pagamento(QStringLiteral("00001/26")).value("placa").toString(), gravada);
      QCOMPARE(pagamento(QStringLiteral("00001/26")).value("refmesano").toString(), QStringLiteral("052026"));
    }
  }

  // Choosing another contract of the client already shown shows that one.
  void buscanopainel() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"),
             QStringLiteral("05"));
    contrato(QStringLiteral("0002"), QStringLiteral("00003"), QStringLiteral("XYZ9876"), QStringLiteral("200,00"),
             QStringLiteral("20"));
    Frmcadastromensalidades* w = abre();
    w->recebimentodemensalidade();
    QVERIFY(!w->cmdbaixa->isEnabled());
    // A client typed by hand shows the name and nothing else.
    w->txtcodigocliente2->setText(QStringLiteral("00003"));
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Ana Souza"));
    QVERIFY(!w->cmdbaixa->isEnabled());
    QVERIFY(w->Frameinfo->isHidden());
    QVERIFY(w->Framepagamentos->isHidden());
    for (const auto& [codigo, placa, valor, dia] :
         {std::tuple{"0001", "ABC1234", "150,00", "05"}, std::tuple{"0002", "XYZ9876", "200,00", "20"}}) {
      w->cmdbuscarclientemensalidade->click();
      Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
      QVERIFY(f);
      f->lista->escolhe(f->lista->acrescenta({QString(), QString::fromLatin1(codigo)}));
      funcoeslocaliza::retornaregistroselecionado(5);
      QCOMPARE(w->lblcodigomensalidade->text(), QString::fromLatin1(codigo));
      QCOMPARE(w->lblplaca->text(), QString::fromLatin1(placa));
      QCOMPARE(w->lblvalornormal->text(), QString::fromLatin1(valor));
      QCOMPARE(w->lblvencimento->text(), QString::fromLatin1(dia));
      QVERIFY(w->cmdbaixa->isEnabled());
    }

    // The toolbar's search loads the contract chosen into the contract page.
    w->janelamensalidade();
    w->botao(5)->trigger();
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    QCOMPARE(f->lblnomedoform->text(), QStringLiteral("frmcadastromensalidades2"));
    f->lista->escolhe(f->lista->acrescenta({QString(), QStringLiteral("0002")}));
    funcoeslocaliza::retornaregistroselecionado(5);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    QCOMPARE(w->txtplaca[1]->text(), QStringLiteral("9876"));
    QCOMPARE(w->txtvalor->text(), QStringLiteral("200,00"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
  }

  // The contract chosen in the search goes into the receiving panel, and the
  // client chosen for a contract into its client box, through the receivers
  // the subscriber window gives the search (here on a stand-in window that
  // records what the panel calls): the client and the plate are the stored
  // contract's.
  void painelDeRecebimento() {
    devolucoes::Instaladas instaladas;
    std::unique_ptr<QWidget> janela(new devolucoes::Mensalidades);
    QWidget* w = janela.get();
    banco::executa(funcoesconexao::abreconexaomensalidades(),
                   QStringLiteral("INSERT INTO mensalidades (codigo, serial, codigocliente, nomecliente, valor) "
                                  "VALUES ('00001', 'ABC1234', '00003', 'Ana', '150,00')"));
    devolucoes::registraChamada("funcoescadastromensalidades.coloremesespagos");
    escolhe("frmcadastromensalidades", 5, "00001",
            {"frmcadastromensalidades", [w](const consultaslocaliza::Escolhida& escolhida) {
               return janelamensalidades::painelrecebimento(w, escolhida);
             }});
    QCOMPARE(w->findChild<QLabel*>("lblcodigomensalidade")->text(), QStringLiteral("00001"));
    QCOMPARE(w->findChild<QLineEdit*>("txtcodigocliente2")->text(), QStringLiteral("00003"));
    QCOMPARE(devolucoes::chamadas(), (QStringList{"frmcadastromensalidades.listarpagamentos|00003|ABC1234",
                                                  "funcoescadastromensalidades.coloremesespagos|<objeto>|2026"}));

    // The contract's client search fills the client box.
    escolhe("frmcadastromensalidades2", 2, "00010",
            {"frmcadastromensalidades", funcoeslocaliza::escreve(w->findChild<QLineEdit*>("txtcodigocliente"), 2)});
    QCOMPARE(w->findChild<QLineEdit*>("txtcodigocliente")->text(), QStringLiteral("00010"));
  }

  void relatorio() {
    for (const auto& [codigo, data, placa, ref] :
         {std::tuple{"00001/26", "15/04/2026", QVariant("ABC1234"), "032026"},
          std::tuple{"00002/26", "16/04/2026", QVariant("XYZ9876"), "122025"},
          std::tuple{"00003/26", "17/04/2026", QVariant(QMetaType::fromType<QString>()), "042026"}})
      banco::executa(funcoesconexao::abreconexaomensal(),
                     QStringLiteral("INSERT INTO mensal (codigo, codigocliente, datapagamento, valorpago, placa, "
                                    "refmesano) VALUES (:c, '00003', :d, '150,00', :p, :r)"),
                     {{QStringLiteral(":c"), QString::fromLatin1(codigo)},
                      {QStringLiteral(":d"), QString::fromLatin1(data)},
                      {QStringLiteral(":p"), placa},
                      {QStringLiteral(":r"), QString::fromLatin1(ref)}});
    Frmcadastromensalidades* w = abre();
    w->mensalidadesrecebidasdocliente(QStringLiteral("00003"));
    QCOMPARE(w->listamensalidades->topLevelItemCount(), 3);
    const QTreeWidgetItem* primeira = w->listamensalidades->topLevelItem(0);
    QCOMPARE(primeira->text(0), QStringLiteral("20260415"));
    QCOMPARE(primeira->text(5), QStringLiteral("03"));
    QCOMPARE(primeira->text(6), QStringLiteral("2026"));
    QCOMPARE(w->listamensalidades->topLevelItem(2)->text(1), QStringLiteral("00003/26"));
    QCOMPARE(w->listamensalidades->topLevelItem(2)->text(2), QString());

    w->cmdgerarealtoriomensalista->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Relatório Emitido com sucesso!"));
    const QString regra(98, QLatin1Char('-'));
    // Three blanks before a plate of seven, eight before an amount of six.
    const auto linha = [](const char* data, const char* placa, const char* mes, const char* ano) {
      return QStringLiteral("\n  ") + QLatin1String(data) + QString(7, QLatin1Char(' ')) + QStringLiteral("   ") +
             QLatin1String(placa) + QStringLiteral("   ") + QStringLiteral("        150,00") +
             QString(10, QLatin1Char(' ')) + QLatin1String(mes) + QString(7, QLatin1Char(' ')) + QLatin1String(ano);
    };
    const QString esperado =
        QStringLiteral("\n\n\nMENSALIDADES RECEBIDAS POR CLIENTE\n\nCLIENTE:00003 = Ana Souza\n") + regra +
        QStringLiteral("\nData do Pagamento  |   Placa    | Valor Pago R$     |   Mês   |   Ano\n") + regra +
        linha("15/04/2026", "ABC1234", "03", "2026") + linha("16/04/2026", "XYZ9876", "12", "2025") +
        QStringLiteral("\n") + QString(53, QLatin1Char(' ')) + QStringLiteral("\n") + regra +
        QStringLiteral("\nParvela - https://parvela.com.br - DATA EMISSÃO: Quinta-Feira, 14 de Maio de 2026\n") +
        regra + QLatin1Char('\n');
    QCOMPARE(frmfolhaderelatorio()->txtrelatorio->toPlainText().split(QLatin1Char('\n')),
             esperado.split(QLatin1Char('\n')));
  }

  void documentodocontrato() {
    contrato(QStringLiteral("0001"), QStringLiteral("00003"), QStringLiteral("ABC1234"), QStringLiteral("150,00"));
    Frmcadastromensalidades* w = abre();
    w->carregamensalidade(QStringLiteral("0001"));
    QCOMPARE(w->cbvencimento->currentText(), QStringLiteral("10"));

    // The template of a new data folder: every tag replaced.
    w->cmdemitecontrato->click();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(frmfolhaderelatorio()));
    QString texto = frmfolhaderelatorio()->txtrelatorio->toPlainText();
    QVERIFY2(!texto.contains(QLatin1Char('[')), qPrintable(texto));
    for (const char* valor : {"Ana Souza", "123.456.789-00", "Rua das Flores, 10", "Centro", "Niterói - RJ", "ABC1234",
                              "150,00", "dia 10", "14 de Maio de 2026"})
      QVERIFY2(texto.contains(QString::fromUtf8(valor)), valor);
    QVERIFY(!texto.contains(QStringLiteral("Rio de Janeiro")));

    // A tag twice gets the value twice; a client of no row gives blanks.
    QFile modelo(amb->caminho(QStringLiteral("contrato2.rtf")));
    QVERIFY(modelo.open(QIODevice::WriteOnly));
    modelo.write("{\\rtf1\\ansi Placa [placa] e [PLACA]; nome <[razaosocial]>.\\par}");
    modelo.close();
    w->Preenchecontrato(QStringLiteral("00099"), QStringLiteral("KKK1111"), QString(), modelo.fileName());
    QCOMPARE(frmfolhaderelatorio()->txtrelatorio->toPlainText(), QStringLiteral("Placa KKK1111 e KKK1111; nome <>."));

    // A value is never read as a tag: a name holding one prints as stored.
    funcoescadastroclientes::Cliente c;
    c.codigo = QStringLiteral("00004");
    c.razaosocial = QStringLiteral("José [PLACA]");
    QVERIFY(funcoescadastroclientes::inserecliente(c));
    w->Preenchecontrato(QStringLiteral("00004"), QStringLiteral("KKK1111"), QString(), modelo.fileName());
    QCOMPARE(frmfolhaderelatorio()->txtrelatorio->toPlainText(),
             QStringLiteral("Placa KKK1111 e KKK1111; nome <José [PLACA]>."));

    QFile::remove(amb->caminho(QStringLiteral("contratomensal.rtf")));
    w->cmdemitecontrato->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("O arquivo do contrato não foi encontrado: ") +
                                                   amb->caminho(QStringLiteral("contratomensal.rtf")));
  }
};

PARVELA_TESTE_TELA(TesteFrmcadastromensalidades)
#include "test_frmcadastromensalidades.moc"
