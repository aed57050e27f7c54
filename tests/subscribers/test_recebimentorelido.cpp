// The receiving panel of the subscriber window, brought back by the main
// window's "Recebimento de Mensalidade" after another counter (its own
// connection to the file) reversed or received a month of the contract it
// shows: the panel shows the payments as they are stored now, keeps what the
// operator typed or chose in it, and proposes again a month it had proposed
// past that is no longer paid. A reversal refused because the payment was
// changed elsewhere leads back to the panel read again, and so does a month
// refused because it was received elsewhere. With one counter the panel
// shows what it showed.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"

namespace fm = funcoescadastromensalidades;
using fm::CorMes;

namespace {

const QString kExcluido = QStringLiteral(
    "Este registro foi excluído em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado.");

int pagamentos() {
  return banco::valor(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT COUNT(*) FROM mensal")).toInt();
}

CorMes cor(Frmcadastromensalidades* w, int mes) { return static_cast<CorMes>(w->picmes[mes]->property("cor").toInt()); }

QStringList mesesdalista(Frmcadastromensalidades* w) {
  QStringList l;
  for (int i = 0; i < w->listapagamentos->topLevelItemCount(); ++i)
    l << w->listapagamentos->topLevelItem(i)->text(3) + QLatin1Char('/') + w->listapagamentos->topLevelItem(i)->text(4);
  return l;
}

}  // namespace

class TesteRecebimentoRelido : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  void outro(const QStringList& comandos) { outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos); }

  // The main window, the subscriber window by its contracts menu, the
  // contract 0001 loaded and sent to the receiving panel.
  Frmcadastromensalidades* painel() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadamenlistas"))->trigger();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    if (!w) return nullptr;
    w->carregamensalidade(QStringLiteral("0001"));
    w->cmdrecebemensalidade->click();
    if (!w->cmdbaixa->isEnabled()) return nullptr;
    return w;
  }
  // Brought back by the main window's menu.
  void pelomenu() { frmprincipal()->item(QStringLiteral("mnurecebimento"))->trigger(); }
  // "Efetuar Baixa" from the keyboard: Tab until the button has the focus,
  // then Enter. The month chosen is the one the panel shows.
  bool baixapeloteclado(Frmcadastromensalidades* w) {
    const int antes = pagamentos();
    return enternabaixa(w) && QTest::qWaitFor([antes] { return pagamentos() == antes + 1; }, 5000);
  }
  bool enternabaixa(Frmcadastromensalidades* w) {
    QApplication::setActiveWindow(w->window());
    if (!QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 5000)) return false;
    for (int i = 0; i < 60 && QApplication::focusWidget() != w->cmdbaixa; ++i) teclanajanela(w, Qt::Key_Tab);
    if (QApplication::focusWidget() != w->cmdbaixa) return false;
    teclanajanela(w, Qt::Key_Return);
    return true;
  }
  static int recebidos(const QString& refmesano) {
    return banco::valor(funcoesconexao::abreconexaomensal(),
                        QStringLiteral("SELECT COUNT(*) FROM mensal WHERE refmesano = :r"),
                        {{QStringLiteral(":r"), refmesano}})
        .toInt();
  }
  // October and November received at this counter: the panel proposes
  // December.
  Frmcadastromensalidades* outubroenovembro() {
    Frmcadastromensalidades* w = painel();
    if (!w) return nullptr;
    w->combomes[0]->setCurrentIndex(9);
    w->comboano[0]->setCurrentText(QStringLiteral("2026"));
    if (!baixapeloteclado(w) || !baixapeloteclado(w)) return nullptr;
    return w;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 11, 14), QTime(10, 0));
    sessao().entra(QStringLiteral("00002"), QString());
    funcoescadastroclientes::Cliente c;
    c.codigo = QStringLiteral("00003");
    c.razaosocial = QStringLiteral("Ana Souza");
    QVERIFY(funcoescadastroclientes::inserecliente(c));
    funcoescadastroveiculos::Veiculo v;
    v.codigo = QStringLiteral("00001");
    v.placa = QStringLiteral("ABC1234");
    v.codcliente = QStringLiteral("00003");
    funcoescadastroveiculos::insereveiculo(v);
    fm::Mensalidade m;
    m.codigo = QStringLiteral("0001");
    m.codigocliente = QStringLiteral("00003");
    m.defineserial(QStringLiteral("ABC1234"));
    m.valor = QStringLiteral("150,00");
    m.vencimento = QStringLiteral("10");
    m.datacadastro = QStringLiteral("01/01/2026");
    fm::insereregistromensalidade(m);
  }
  void cleanup() {
    for (const char* nome : {"frmcadastromensalidades", "frmcadastroclientes", "frmprincipal"})
      janelas::fecha(QString::fromLatin1(nome));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  // October and November received here, then the other counter reverses,
  // receives or changes what the panel shows, and the panel comes back by
  // its menu. Beside them, one counter: nothing changes.
  void pelomenudepoisdooutrobalcao_data() {
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("ultimo");
    QTest::addColumn<QStringList>("meses");
    QTest::addColumn<int>("novembro");  // CorMes of November in the grid
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<QString>("devido");
    QTest::addColumn<QString>("mensagem");  // after Enter on "Efetuar Baixa"
    const QString recebida = QStringLiteral("Mensalidade recebida com sucesso!");
    QTest::newRow("um balcão") << QStringList{} << "10/11/2026" << QStringList{"10/2026", "11/2026"}
                               << int(CorMes::Pago) << "Dezembro"
                               << "150,00" << recebida;
    QTest::newRow("novembro estornado no outro balcão")
        << QStringList{"DELETE FROM mensal WHERE refmesano = '112026'"} << "10/10/2026" << QStringList{"10/2026"}
        << int(CorMes::Vencido) << "Novembro"
        << "150,00" << recebida;
    QTest::newRow("dezembro recebido no outro balcão")
        << QStringList{"INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, diavencimento, valorpago, "
                       "valornormal, refmesano, codigoservico, placa, fechado) VALUES ('00009/26', '00001', '00003', "
                       "'14/11/2026', '10', '150,00', '150,00', '122026', '0001', 'ABC1234', 0)"}
        << "10/12/2026" << QStringList{"10/2026", "11/2026", "12/2026"} << int(CorMes::Pago) << "Dezembro"
        << "150,00" << "Já foi paga a mensalidade para o mês: Dezembro ! Selecione outro mês .";
    QTest::newRow("outubro estornado e valor alterado no outro balcão")
        << QStringList{"DELETE FROM mensal WHERE refmesano = '102026'",
                       "UPDATE mensalidades SET valor = '180,00' WHERE codigo = '0001'"}
        << "10/11/2026" << QStringList{"11/2026"} << int(CorMes::Pago) << "Dezembro"
        << "180,00" << recebida;
  }
  void pelomenudepoisdooutrobalcao() {
    QFETCH(QStringList, comandos);
    QFETCH(QString, ultimo);
    QFETCH(QStringList, meses);
    QFETCH(int, novembro);
    QFETCH(QString, proposto);
    QFETCH(QString, devido);
    QFETCH(QString, mensagem);
    Frmcadastromensalidades* w = outubroenovembro();
    QVERIFY(w);
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/11/2026"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Dezembro"));
    QCOMPARE(mesesdalista(w), (QStringList{"10/2026", "11/2026"}));

    // The operator leaves for the client registry, the other counter works.
    frmprincipal()->item(QStringLiteral("mnuclientes"))->trigger();
    QVERIFY(janelas::existente(QStringLiteral("frmcadastroclientes")));
    if (!comandos.isEmpty()) outro(comandos);
    pelomenu();
    QVERIFY(!w->Framerecebimento->isHidden());
    QCOMPARE(w->txtcodigocliente2->text(), QStringLiteral("00003"));
    QCOMPARE(w->lblcodigomensalidade->text(), QStringLiteral("0001"));
    QCOMPARE(w->txtultimodiaquepagou->text(), ultimo);
    QCOMPARE(mesesdalista(w), meses);
    QCOMPARE(int(cor(w, 11)), novembro);
    QCOMPARE(w->combomes[0]->currentText(), proposto);
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2026"));
    QCOMPARE(w->lblvalornormal->text(), devido);
    QCOMPARE(w->txtvalorpago->text(), devido);
    QVERIFY(w->cmdbaixa->isEnabled());

    // Enter on "Efetuar Baixa": the month proposed is received as shown, at
    // the amount shown; one paid meanwhile is refused.
    const QString ref =
        QStringLiteral("%1").arg(w->combomes[0]->currentIndex() + 1, 2, 10, QLatin1Char('0')) + QStringLiteral("2026");
    QVERIFY(enternabaixa(w));
    QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(recebidos(ref), 1);
    QCOMPARE(
        banco::valor(funcoesconexao::abreconexaomensal(),
                     QStringLiteral("SELECT valorpago FROM mensal WHERE refmesano = :r"), {{QStringLiteral(":r"), ref}})
            .toString(),
        meses.size() == 3 ? QStringLiteral("150,00") : devido);
  }

  // What the operator typed or chose on the panel stays when it comes back
  // by its menu, while what it read is read again: an amount typed, a month
  // chosen (also after November was reversed), the grid's year, the list in
  // view. An amount the panel worked out follows the contract.
  void pelomenumantemoescolhido_data() {
    QTest::addColumn<bool>("outrobalcao");
    QTest::newRow("um balcão") << false;
    QTest::newRow("novembro estornado no outro balcão") << true;
  }
  void pelomenumantemoescolhido() {
    QFETCH(bool, outrobalcao);
    Frmcadastromensalidades* w = outubroenovembro();
    QVERIFY(w);
    w->combomes[0]->setCurrentIndex(2);  // Março, chosen by the operator
    w->txtvalorpago->setFocus();
    QTRY_VERIFY(w->txtvalorpago->hasFocus());
    w->txtvalorpago->selectAll();
    QTest::keyClicks(w->txtvalorpago, QStringLiteral("140,00"));
    QTest::mouseClick(w->cmdavancaano, Qt::LeftButton);
    QTest::mouseClick(w->cmdinterroga[0], Qt::LeftButton);
    QVERIFY(!w->Framevisualizapagamentos->isHidden());
    if (outrobalcao) outro({QStringLiteral("DELETE FROM mensal WHERE refmesano = '112026'")});
    pelomenu();
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Março"));
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2026"));
    QCOMPARE(w->txtvalorpago->text(), QStringLiteral("140,00"));
    QCOMPARE(w->lblano->text(), QStringLiteral("2027"));
    QVERIFY(!w->Framevisualizapagamentos->isHidden());
    QVERIFY(w->Framemeses->isHidden());
    QCOMPARE(w->listapagamentos->topLevelItemCount(), outrobalcao ? 1 : 2);
    QCOMPARE(w->txtultimodiaquepagou->text(),
             outrobalcao ? QStringLiteral("10/10/2026") : QStringLiteral("10/11/2026"));
  }

  // From the panel's "Estornar Mensalidade", November chosen in the list;
  // the other counter reverses it first. "Estornar Baixa" is refused and
  // "Voltar" leads to the panel read again: October is the last month paid,
  // November is proposed. Beside it, the reversal at one counter: the panel
  // brought back by its menu shows the same.
  void estornorecusadovoltaaopainellido_data() {
    QTest::addColumn<bool>("outrobalcao");
    QTest::newRow("um balcão") << false;
    QTest::newRow("estornada no outro balcão") << true;
  }
  void estornorecusadovoltaaopainellido() {
    QFETCH(bool, outrobalcao);
    Frmcadastromensalidades* w = outubroenovembro();
    QVERIFY(w);
    QTest::mouseClick(w->cmdestornabaixa, Qt::LeftButton);
    QTRY_VERIFY(!w->Framemensalidadesrecebidas->isHidden());
    QTreeWidgetItem* novembro = nullptr;
    for (int i = 0; i < w->listamensalidades->topLevelItemCount(); ++i)
      if (w->listamensalidades->topLevelItem(i)->text(5) == QLatin1String("11"))
        novembro = w->listamensalidades->topLevelItem(i);
    QVERIFY(novembro);
    QTest::mouseClick(w->listamensalidades->viewport(), Qt::LeftButton, {},
                      w->listamensalidades->visualItemRect(novembro).center());
    QTRY_VERIFY(w->cmdestornamensalidade->isEnabled());
    if (outrobalcao) outro({QStringLiteral("DELETE FROM mensal WHERE refmesano = '112026'")});
    w->cmdestornamensalidade->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdestornamensalidade));
    amb->plataforma.respostas << Resposta::Sim;
    teclanajanela(w, Qt::Key_Return);
    QTRY_COMPARE(pagamentos(), 1);
    if (outrobalcao) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), kExcluido);
      // Read again already, behind the list of the payments as they are now.
      QCOMPARE(w->listamensalidades->topLevelItemCount(), 1);
      QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/10/2026"));
      QVERIFY(!w->cmdvoltaestorno->isHidden());
      w->cmdvoltaestorno->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdvoltaestorno));
      teclanajanela(w, Qt::Key_Return);
    } else {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade EXCLUIDA com sucesso!"));
      pelomenu();
    }
    QTRY_VERIFY(!w->Framerecebimento->isHidden());
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/10/2026"));
    QCOMPARE(mesesdalista(w), QStringList{"10/2026"});
    QVERIFY(cor(w, 11) != CorMes::Pago);
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Novembro"));
  }

  // The reversal panel's "Voltar": with nothing changed, the panel shows
  // what it showed, the month proposed included; November reversed by the
  // other counter while the list was in view, the panel shows October as
  // the last month paid and proposes November.
  void voltar_data() {
    QTest::addColumn<bool>("outrobalcao");
    QTest::newRow("um balcão") << false;
    QTest::newRow("novembro estornado no outro balcão") << true;
  }
  void voltar() {
    QFETCH(bool, outrobalcao);
    Frmcadastromensalidades* w = outubroenovembro();
    QVERIFY(w);
    QTest::mouseClick(w->cmdestornabaixa, Qt::LeftButton);
    QTRY_VERIFY(!w->Framemensalidadesrecebidas->isHidden());
    if (outrobalcao) outro({QStringLiteral("DELETE FROM mensal WHERE refmesano = '112026'")});
    w->cmdvoltaestorno->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdvoltaestorno));
    teclanajanela(w, Qt::Key_Return);
    QTRY_VERIFY(!w->Framerecebimento->isHidden());
    QCOMPARE(w->txtultimodiaquepagou->text(),
             outrobalcao ? QStringLiteral("10/10/2026") : QStringLiteral("10/11/2026"));
    QCOMPARE(mesesdalista(w), outrobalcao ? QStringList{"10/2026"} : (QStringList{"10/2026", "11/2026"}));
    QCOMPARE(w->combomes[0]->currentText(), outrobalcao ? QStringLiteral("Novembro") : QStringLiteral("Dezembro"));
    QCOMPARE(w->txtvalorpago->text(), QStringLiteral("150,00"));
  }

  // October received here, the panel proposes November and the operator
  // types the amount; the other counter receives November. "Efetuar Baixa"
  // is refused, and the panel reads the payments again: November paid, in
  // the list and the grid, December proposed, the amount typed kept; the
  // next "Efetuar Baixa" receives December. Beside it, one counter: November
  // is received.
  void mespagonooutrobalcao_data() {
    QTest::addColumn<bool>("outrobalcao");
    QTest::newRow("um balcão") << false;
    QTest::newRow("novembro recebido no outro balcão") << true;
  }
  void mespagonooutrobalcao() {
    QFETCH(bool, outrobalcao);
    Frmcadastromensalidades* w = painel();
    QVERIFY(w);
    w->combomes[0]->setCurrentIndex(9);
    w->comboano[0]->setCurrentText(QStringLiteral("2026"));
    QVERIFY(baixapeloteclado(w));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Novembro"));
    QVERIFY(cor(w, 11) != CorMes::Pago);
    w->txtvalorpago->setFocus();
    QTRY_VERIFY(w->txtvalorpago->hasFocus());
    w->txtvalorpago->selectAll();
    QTest::keyClicks(w->txtvalorpago, QStringLiteral("140,00"));
    if (outrobalcao)
      outro(
          {QStringLiteral("INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, diavencimento, "
                          "valorpago, valornormal, refmesano, codigoservico, placa, fechado) VALUES ('00009/26', "
                          "'00001', '00003', '14/11/2026', '10', '150,00', '150,00', '112026', '0001', "
                          "'ABC1234', 0)")});
    QVERIFY(enternabaixa(w));
    QCOMPARE(recebidos(QStringLiteral("112026")), 1);
    QCOMPARE(mesesdalista(w), (QStringList{"10/2026", "11/2026"}));
    QCOMPARE(cor(w, 11), CorMes::Pago);
    QCOMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/11/2026"));
    QCOMPARE(w->combomes[0]->currentText(), QStringLiteral("Dezembro"));
    QCOMPARE(w->comboano[0]->currentText(), QStringLiteral("2026"));
    if (!outrobalcao) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
      return;
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Já foi paga a mensalidade para o mês: Novembro ! Selecione outro mês ."));
    QCOMPARE(w->txtvalorpago->text(), QStringLiteral("140,00"));
    QVERIFY(w->cmdbaixa->isEnabled());
    QVERIFY(baixapeloteclado(w));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade recebida com sucesso!"));
    QCOMPARE(recebidos(QStringLiteral("122026")), 1);
    QCOMPARE(banco::valor(funcoesconexao::abreconexaomensal(),
                          QStringLiteral("SELECT valorpago FROM mensal WHERE refmesano = '122026'"))
                 .toString(),
             QStringLiteral("140,00"));
  }

  // An empty panel (opened by its menu, no contract chosen) stays empty,
  // a client typed by hand included.
  void painelvazio() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    pelomenu();
    auto* w = janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    w->txtcodigocliente2->setText(QStringLiteral("00003"));
    QVERIFY(w->Frameinfo->isHidden());
    p->item(QStringLiteral("mnurecebimento"))->trigger();
    QCOMPARE(w->txtcodigocliente2->text(), QStringLiteral("00003"));
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Ana Souza"));
    QVERIFY(w->Frameinfo->isHidden());
    QVERIFY(!w->cmdbaixa->isEnabled());
  }
};

QTEST_MAIN(TesteRecebimentoRelido)
#include "test_recebimentorelido.moc"
