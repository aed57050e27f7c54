// The payables overview driven by its widgets: the default limit from the
// setting, the list with states, supplier texts and total, the day's panel,
// the settle buttons, single and multiple settlement with the amount
// prompts, the start-with-system option, and the window check.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/avisos.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "payables/contasapagar.h"
#include "payables/frmcadastrocontasapagar.h"
#include "payables/frmdetalhesapagar.h"
#include "tests/support/ambiente.h"
#include "tests/support/verificajanela.h"

namespace fc = funcoescadastrocontasapagar;

namespace {

void fechaJanelas() {
  for (const char* n : {"frmcadastrocontasapagar", "frmdetalhesapagar"}) janelas::fecha(QString::fromLatin1(n));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

void guarda(const QString& codigo, const QString& descricao, const QString& valor, const QString& vencimento) {
  fc::FormConta f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  f.txtvalor = valor;
  f.txtvencimento = vencimento;
  f.Combofornecedores = QStringLiteral(" ");
  QCOMPARE(fc::adicionacontasapagar(f, true, false).desfecho, cadastro::Desfecho::Inserido);
}

// Ticks a row as the operator does: the box, then the click on the row.
void marca(Frmdetalhesapagar* w, int linha) {
  QTreeWidgetItem* it = w->listacontasapagar->topLevelItem(linha);
  it->setCheckState(0, Qt::Checked);
  w->listacontasapagar->setCurrentItem(it);
  emit w->listacontasapagar->itemClicked(it, 0);
}

}  // namespace

class TesteTelaDetalhesAPagar : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  Frmdetalhesapagar* abre() {
    auto* w = janelas::instancia<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
    janelas::mostra(w);
    verificajanela::maximiza(w);
    return w;
  }
  void tres() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("100,00"), QStringLiteral("09/11/2026"));
    guarda(QStringLiteral("00002"), QStringLiteral("Água"), QStringLiteral("20,50"), QStringLiteral("10/11/2026"));
    guarda(QStringLiteral("00003"), QStringLiteral("Aluguel"), QStringLiteral("1500,00"), QStringLiteral("11/11/2026"));
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 11, 10), QTime(10, 0));
  }
  void cleanup() {
    fechaJanelas();
    amb.reset();
  }

  void limiteDaConfiguracao_data() {
    QTest::addColumn<QString>("meses");
    QTest::addColumn<QString>("limite");
    QTest::newRow("vazio") << ""
                           << "10/11/2026";
    QTest::newRow("2 meses") << "2"
                             << "10/01/2027";
  }
  void limiteDaConfiguracao() {
    QFETCH(QString, meses);
    funcoesregistro::gravatextopadrao(QStringLiteral("contasapagar"), meses);
    Frmdetalhesapagar* w = abre();
    QTEST(w->txtdatalimite->text(), "limite");
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("Contas A Pagar - ")));
  }

  void listaEstadosETotal() {
    tres();
    guarda(QStringLiteral("00004"), QStringLiteral("Depois"), QStringLiteral("5,00"), QStringLiteral("11/12/2026"));
    Frmdetalhesapagar* w = abre();
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 3);
    QStringList estados;
    for (int i = 0; i < 3; ++i) estados << w->listacontasapagar->topLevelItem(i)->text(5);
    QCOMPARE(estados, (QStringList{"Vencida", "Aguardando", "À vencer"}));
    QCOMPARE(w->listacontasapagar->topLevelItem(0)->text(3), QStringLiteral("Fornecedor não selecionado"));
    QCOMPARE(w->lbltotal->text(), QStringLiteral("R$ 1620,50"));
    // The account due today is in the day's panel.
    QVERIFY(w->Frame1->isVisible());
    QCOMPARE(w->listapagamentos->topLevelItemCount(), 1);
    QCOMPARE(w->listapagamentos->topLevelItem(0)->text(0), QStringLiteral("Água"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Lista"));

    // A limit that is not a date changes nothing.
    w->txtdatalimite->setText(QStringLiteral("31/11/2026"));
    QTest::mouseClick(w->cmdvisualizar, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Selecione uma data válida!"));
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 3);
    w->txtdatalimite->setText(QStringLiteral("10/12/2026"));
    QTest::mouseClick(w->cmdvisualizar, Qt::LeftButton);
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 3);
    w->txtdatalimite->setText(QStringLiteral("11/12/2026"));
    QTest::mouseClick(w->cmdvisualizar, Qt::LeftButton);
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 4);
  }

  void semPagamentosNoDia() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("100,00"), QStringLiteral("09/11/2026"));
    Frmdetalhesapagar* w = abre();
    QVERIFY(!w->Frame1->isVisible());
    QTest::mouseClick(w->cmdpagamentosdodia, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Não há pagamentos no dia atual!"));
  }

  void baixaUnica() {
    tres();
    Frmdetalhesapagar* w = abre();
    QVERIFY(w->cmdmultiplasbaixas->isHidden());
    QTest::mouseClick(w->cmddetalhesareceber, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Você deve selecionar uma conta na lista para efetuar a baixa!"));
    marca(w, 2);
    QVERIFY(!w->cmddetalhesareceber->isHidden());
    QVERIFY(w->cmddetalhesareceber->isEnabled());
    QTest::mouseClick(w->cmddetalhesareceber, Qt::LeftButton);
    auto* conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    QVERIFY(conta);
    QCOMPARE(conta->txtcodigo->text(), QStringLiteral("00003"));
    QVERIFY(conta->txtdescricao->isReadOnly());
  }

  // Two ticked: the multiple button in place of the single one. The first
  // is settled at its amount, the second after a smaller amount is refused
  // once and then confirmed; all in one go.
  void baixaMultipla() {
    tres();
    Frmdetalhesapagar* w = abre();
    marca(w, 0);
    QVERIFY(w->cmdmultiplasbaixas->isHidden());
    marca(w, 2);
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());
    QVERIFY(w->cmddetalhesareceber->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Múltiplas"));
    amb->plataforma.respostas << Resposta::Sim                    // several accounts
                              << Resposta::Sim << Resposta::Nao   // Luz, at its amount
                              << Resposta::Sim << Resposta::Sim   // Aluguel, another amount
                              << Resposta::Nao << Resposta::Sim;  // smaller: again, then yes
    amb->plataforma.entradas << QStringLiteral("800") << QStringLiteral("1200,00");
    QTest::mouseClick(w->cmdmultiplasbaixas, Qt::LeftButton);
    QVERIFY(amb->plataforma.perguntas.contains(
        QStringLiteral("Conta: Aluguel\rVencimento: 11/11/2026\rValor: R$ 1500,00\rFornecedor: Fornecedor não "
                       "selecionado\rDeseja efetuar a baixa da conta acima?")));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"));
    QVERIFY(fc::leconta(QStringLiteral("00001"))->baixado);
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->valor, QStringLiteral("100,00"));
    QCOMPARE(fc::leconta(QStringLiteral("00003"))->valor, QStringLiteral("1200,00"));
    QCOMPARE(fc::leconta(QStringLiteral("00003"))->datapagamento, QStringLiteral("10/11/2026"));
    QVERIFY(!fc::leconta(QStringLiteral("00002"))->baixado);
    // The overview loads afresh: only the open account is left.
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 1);
  }

  // An amount prompt cancelled, empty or not an amount settles that account
  // not, and says so; Cancel on an account stops at once.
  void valorInvalidoECancelar_data() {
    QTest::addColumn<QString>("entrada");
    QTest::newRow("vazio ou cancelado") << "";
    QTest::newRow("não é valor") << "abc";
  }
  void valorInvalidoECancelar() {
    QFETCH(QString, entrada);
    tres();
    Frmdetalhesapagar* w = abre();
    marca(w, 0);
    marca(w, 1);
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Sim << Resposta::Cancelar;
    amb->plataforma.entradas << entrada;
    QTest::mouseClick(w->cmdmultiplasbaixas, Qt::LeftButton);
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("não foi baixada")));
    QVERIFY(!fc::leconta(QStringLiteral("00001"))->baixado);
    QVERIFY(!fc::leconta(QStringLiteral("00002"))->baixado);
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 3);
  }

  // The box writes the option; after a sign-in the overview opens when it
  // is ticked.
  void inicializaComOSistema() {
    Frmdetalhesapagar* w = abre();
    QVERIFY(!w->chkinicializacomsistema->isChecked());
    QTest::mouseClick(w->chkinicializacomsistema, Qt::LeftButton);
    QVERIFY(opcao::abrecontasapagar.ligada());
    fechaJanelas();
    QVERIFY(!janelas::existente(QStringLiteral("frmdetalhesapagar")));
    emit avisos().operadoralterado(QStringLiteral("00001"), QStringLiteral("Ana"), QStringLiteral(" 1"));
    auto* aberta = janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
    QVERIFY(aberta);
    QVERIFY(aberta->chkinicializacomsistema->isChecked());
    QTest::mouseClick(aberta->chkinicializacomsistema, Qt::LeftButton);
    fechaJanelas();
    emit avisos().operadoralterado(QStringLiteral("00001"), QStringLiteral("Ana"), QStringLiteral(" 1"));
    QVERIFY(!janelas::existente(QStringLiteral("frmdetalhesapagar")));
  }
};

PARVELA_TESTE_TELA(TesteTelaDetalhesAPagar)
#include "test_teladetalhesapagar.moc"
