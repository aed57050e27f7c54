// The payment-method window driven by its widgets: the instalment defaults,
// the discount limits, the number boxes on leaving, the boxes after opening,
// the protected method, the description proposal, and the window check.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/codec.h"
#include "core/combosdados.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "core/subcadastros.h"
#include "payables/frmcadastropagamentos.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"
#include "tests/support/arquivos.h"

namespace fp = funcoescadastropagamentos;

namespace {

void sai(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut);
  QApplication::sendEvent(w, &e);
}

// The other counter's list of payment types, written as it writes it.
void gravatipos(const QList<subcadastros::Registro>& registros) {
  QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), registros));
}

// Moves the combo that holds the focus with the arrows until it shows texto.
void escolhepelasteclas(QComboBox* c, const QString& texto) {
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c));
  for (int i = 0; i <= c->count() && c->currentText() != texto; ++i) QTest::keyClick(c, Qt::Key_Down);
  QCOMPARE(c->currentText(), texto);
}

void fechaJanelas() {
  janelas::fecha(QStringLiteral("frmcadastropagamentos"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace

class TesteTelaPagamentos : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  Frmcadastropagamentos* abre() {
    auto* w = janelas::instancia<Frmcadastropagamentos>(QStringLiteral("frmcadastropagamentos"));
    janelas::mostra(w);
    verificajanela::maximiza(w);
    return w;
  }
  void sim(int vezes) {
    for (int i = 0; i < vezes; ++i) amb->plataforma.respostas << Resposta::Sim;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // These cases start from an empty table, without the method every new
    // data folder starts with.
    banco::executa(amb->cadastros(), QStringLiteral("DELETE FROM pagamentos"));
  }
  void cleanup() {
    fechaJanelas();
    amb.reset();
  }

  // After opening: code 0001, the four number boxes "00", cash selected, the
  // frames hidden; a save then stores "00" in the four fields.
  void aberturaGuardaZeros() {
    Frmcadastropagamentos* w = abre();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0001"));
    for (QLineEdit* e : {w->txtnumparcelas, w->txtdiasparcela1, w->txtdesconto, w->txtdiasparcelas})
      QCOMPARE(e->text(), QStringLiteral("00"));
    QVERIFY(w->optavista[0]->isChecked());
    QVERIFY(w->Frameparcelado->isHidden());
    QVERIFY(w->Framedescontoauto->isHidden());
    QVERIFY(!w->chkdescontoauto->isEnabled());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Aberta"));
    w->txtdescricao->setText(QStringLiteral("Dinheiro"));
    funcoesgerais::botaobarra(w, 7)->trigger();
    const auto p = fp::lepagamento(QStringLiteral("0001"));
    QVERIFY(p);
    QCOMPARE(QStringList({p->numparcelas, p->diasparaparcela1, p->desconto, p->diasparcelas}),
             QStringList({"00", "00", "00", "00"}));
  }

  // A method whose receipt type left the small list, shown right after one
  // with a listed type: it shows no type, and saved keeps its own. By the
  // keys: F2, F2, F3, F7 and F5.
  void tipoForaDaLista() {
    const QString listado = subcadastros::itenscombo(3, true).value(1);
    QVERIFY(!listado.isEmpty());
    for (const auto& [codigo, tipo] :
         {std::pair{QStringLiteral("0002"), listado}, std::pair{QStringLiteral("0003"), QStringLiteral("Crediário - 099")}})
      banco::insere(amb->cadastros(), QStringLiteral("pagamentos"),
                    {{QStringLiteral("codigo"), codigo},
                     {QStringLiteral("descricao"), QStringLiteral("Forma ") + codigo},
                     {QStringLiteral("avista"), 1},
                     {QStringLiteral("tiporecebimento"), tipo}});
    Frmcadastropagamentos* w = abre();
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    for (Qt::Key k : {Qt::Key_F2, Qt::Key_F2}) tecla(k);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    QCOMPARE(w->combo->currentText(), listado);
    tecla(Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0003"));
    QCOMPARE(w->combo->currentIndex(), -1);
    tecla(Qt::Key_F7);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Modificando Registro"));
    sim(1);
    tecla(Qt::Key_F5);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Somente Leitura"));
    QCOMPARE(fp::lepagamento(QStringLiteral("0003"))->tiporecebimento, QStringLiteral("Crediário - 099"));
    QCOMPARE(fp::lepagamento(QStringLiteral("0002"))->tiporecebimento, listado);
  }

  // A method shown here that another counter deleted meanwhile: F5 without
  // F7 adds nothing back, as for a method still stored.
  void metodoExcluidoPorOutroBalcaoNaoVolta() {
    banco::insere(amb->cadastros(), QStringLiteral("pagamentos"),
                  {{QStringLiteral("codigo"), QStringLiteral("0002")},
                   {QStringLiteral("descricao"), QStringLiteral("Boleto")},
                   {QStringLiteral("avista"), 1}});
    Frmcadastropagamentos* w = abre();
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {QStringLiteral("DELETE FROM pagamentos")});
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    QVERIFY(!fp::existepagamento(QStringLiteral("0002")));
    QVERIFY(janelas::existente(QStringLiteral("frmcadastropagamentos")));
  }

  // "Parcelado" writes 02/30/30 over what the boxes held and shows them.
  void parcelado() {
    Frmcadastropagamentos* w = abre();
    w->txtnumparcelas->setText(QStringLiteral("09"));
    QTest::mouseClick(w->optavista[1], Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!w->Frameparcelado->isHidden());
    QCOMPARE(QStringList({w->txtnumparcelas->text(), w->txtdiasparcela1->text(), w->txtdiasparcelas->text()}),
             QStringList({"02", "30", "30"}));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Parcelado"));
    QTest::mouseClick(w->optavista[0], Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w->Frameparcelado->isHidden());
    QCOMPARE(w->txtnumparcelas->text(), QStringLiteral("02"));
  }

  // The discount: ticking enables the automatic one, which shows its frame
  // with 05; leaving the box caps the value and rejects what is not a number.
  void desconto_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("acima de 100") << "150" << "100";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("vírgula") << "5,5" << "5,5";
    QTest::newRow("não número") << "5%" << "00";
  }
  void desconto() {
    QFETCH(QString, digitado);
    Frmcadastropagamentos* w = abre();
    w->chkdesconto->click();
    QVERIFY(w->chkdescontoauto->isEnabled());
    w->chkdescontoauto->click();
    QVERIFY(!w->Framedescontoauto->isHidden());
    QCOMPARE(w->txtdesconto->text(), QStringLiteral("05"));
    w->txtdesconto->clear();
    QTest::keyClicks(w->txtdesconto, QStringLiteral("a-") + digitado);
    QCOMPARE(w->txtdesconto->text(), digitado);
    sai(w->txtdesconto);
    QTEST(w->txtdesconto->text(), "esperado");
  }

  // Empty instalment boxes become 01 on leaving; the description refuses "-".
  void parcelasVazias() {
    Frmcadastropagamentos* w = abre();
    for (QLineEdit* e : {w->txtnumparcelas, w->txtdiasparcelas}) {
      e->clear();
      sai(e);
      QCOMPARE(e->text(), QStringLiteral("01"));
    }
    w->txtnumparcelas->setText(QStringLiteral("0"));
    sai(w->txtnumparcelas);
    QCOMPARE(w->txtnumparcelas->text(), QStringLiteral("01"));
    QTest::keyClicks(w->txtdescricao, QStringLiteral("Pix - 01"));
    QCOMPARE(w->txtdescricao->text(), QStringLiteral("Pix  01"));
  }

  // Method 0001 shown: delete and modify disabled; another shown: enabled.
  // Neither the delete key nor the data code can remove it.
  void protegido() {
    fp::FormPagamento f;
    f.txtcodigo = QStringLiteral("0001");
    f.txtdescricao = QStringLiteral("Dinheiro");
    fp::adicionapagamento(f);
    f.txtcodigo = QStringLiteral("0002");
    f.txtdescricao = QStringLiteral("Cheque");
    f.optavista = false;
    fp::adicionapagamento(f);
    Frmcadastropagamentos* w = abre();
    w->carregaregistrocodigo(QStringLiteral("0001"));
    QVERIFY(!funcoesgerais::botaobarra(w, 8)->isEnabled());
    QVERIFY(!funcoesgerais::botaobarra(w, 9)->isEnabled());
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Somente Leitura"));
    w->excluiregistro(QStringLiteral("0001"));
    QVERIFY(fp::existepagamento(QStringLiteral("0001")));
    funcoesgerais::botaobarra(w, 4)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    QVERIFY(w->optavista[1]->isChecked());
    QVERIFY(funcoesgerais::botaobarra(w, 8)->isEnabled());
    funcoesgerais::botaobarra(w, 4)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Último Registro"));
  }

  // The description proposal from the payment kind, in a new record only.
  void proposta() {
    Frmcadastropagamentos* w = abre();
    w->combo->addItem(QStringLiteral("Dinheiro - 01"));
    w->combo->setCurrentIndex(w->combo->count() - 1);
    sai(w->combo);
    QCOMPARE(w->txtdescricao->text(), QStringLiteral("Dinheiro Á Vista"));
    w->txtdescricao->clear();
    w->modificaregistro();
    sai(w->combo);
    QVERIFY(w->txtdescricao->text().isEmpty());
  }

  // The window as a person sees it after its commands; a saved new method
  // closes the window, so the record is stored first.
  // F8 reaches the window through the shared router (closes without asking)
  // only while it is the active registration window.
  void teclasDeFuncao() {
    Frmcadastropagamentos* w = abre();
    QTRY_COMPARE(janelas::janelaativa(), static_cast<QWidget*>(w));
    // The keys typed in the window are the window's.
    QTest::keyClick(w->txtdescricao, Qt::Key_F8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastropagamentos")));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
  }

  void comandosDoCadastro() {
    fp::FormPagamento f;
    f.txtcodigo = QStringLiteral("0002");
    f.txtdescricao = QStringLiteral("Boleto");
    f.optavista = false;
    f.chkdesconto = f.chkdescontoauto = true;
    fp::adicionapagamento(f);
    Frmcadastropagamentos* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Novo"));
    funcoesgerais::botaobarra(w, 3)->trigger();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Voltar"));
    funcoesgerais::botaobarra(w, 9)->trigger();
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Modificar"));
  }
  // The window stays open while another counter changes the list of payment
  // types; shown again as its menu shows it, it offers the list as it stands,
  // the type chosen (by its code) and the description typed kept. A type
  // removed since it was chosen stays chosen, and is what the save stores.
  void tiposDoOutroBalcaoPeloMenu_data() {
    using R = QList<subcadastros::Registro>;
    QTest::addColumn<R>("depois");
    QTest::addColumn<QString>("mantido");
    QTest::addColumn<QString>("escolhido");
    const R antes{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}};
    QTest::newRow("nada mudou") << antes << "Cheque - 002"
                                << "";
    QTest::newRow("tipo novo") << (R(antes) << subcadastros::Registro{"003", "Pix", ""}) << "Cheque - 002"
                               << "Pix - 003";
    QTest::newRow("escolhido renomeado") << R{{"001", "Dinheiro", ""}, {"002", "Cheque pré", ""}} << "Cheque pré - 002"
                                         << "";
    QTest::newRow("escolhido excluído") << R{{"001", "Dinheiro", ""}} << "Cheque - 002"
                                        << "";
  }
  void tiposDoOutroBalcaoPeloMenu() {
    QFETCH(QList<subcadastros::Registro>, depois);
    QFETCH(QString, mantido);
    QFETCH(QString, escolhido);
    gravatipos({{"001", "Dinheiro", ""}, {"002", "Cheque", ""}});
    Frmcadastropagamentos* w = abre();
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    w->combo->setFocus();
    escolhepelasteclas(w->combo, QStringLiteral("Cheque - 002"));
    QTest::keyClick(w->combo, Qt::Key_Tab);
    w->txtdescricao->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtdescricao));
    QTest::keyClick(w->txtdescricao, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtdescricao, QStringLiteral("Balcao dois"));

    gravatipos(depois);
    janelas::mostra(w);
    QCOMPARE(janelas::existente(QStringLiteral("frmcadastropagamentos")), static_cast<QWidget*>(w));
    QCOMPARE(w->combo->currentText(), mantido);
    QCOMPARE(w->txtdescricao->text(), QStringLiteral("Balcao dois"));
    QStringList itens;
    for (int i = 0; i < w->combo->count(); ++i) itens << w->combo->itemText(i);
    QStringList esperados{QStringLiteral(" ")};
    esperados += subcadastros::itenscombo(3, true);
    if (!esperados.contains(mantido)) esperados << mantido;
    QCOMPARE(itens, esperados);

    QString gravado = mantido;
    if (!escolhido.isEmpty()) {
      w->combo->setFocus();
      escolhepelasteclas(w->combo, escolhido);
      gravado = escolhido;
    }
    teclanajanela(w, Qt::Key_F5);
    QTRY_VERIFY(fp::lepagamento(QStringLiteral("0001")));
    QCOMPARE(fp::lepagamento(QStringLiteral("0001"))->tiporecebimento, gravado);
    QCOMPARE(fp::lepagamento(QStringLiteral("0001"))->descricao, QStringLiteral("Balcao dois"));
  }
};

PARVELA_TESTE_TELA(TesteTelaPagamentos)
#include "test_telapagamentos.moc"
