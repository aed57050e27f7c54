// The payables window driven by its widgets: the due-state frames, the save
// questions, settling, the instalment panel with its row editor and the
// generation, the search buttons of the supplier and payment-method
// windows, and the window check.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/frmlocaliza.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "payables/contasapagar.h"
#include "payables/fornecedores.h"
#include "payables/frmcadastrocontasapagar.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/frmcadastropagamentos.h"
#include "payables/pagamentos.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"

namespace fc = funcoescadastrocontasapagar;

namespace {

void sai(QWidget* w) {
  QFocusEvent e(QEvent::FocusOut);
  QApplication::sendEvent(w, &e);
}

void fechaJanelas() {
  for (const char* n : {"frmcadastrocontasapagar", "frmdetalhesapagar", "frmlocaliza", "frmcadastrofornecedores",
                        "frmcadastropagamentos"})
    janelas::fecha(QString::fromLatin1(n));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// Typed as the operator does: the cursor in the box, then the keys.
void digita(QLineEdit* caixa, const QString& texto) {
  caixa->setFocus();
  caixa->selectAll();
  QTest::keyClicks(caixa, texto);
}

void fornecedor(const QString& codigo, const QString& nome) {
  funcoescadastrofornecedores::FormFornecedor f;
  f.txtcodigo = codigo;
  f.txtrazaosocial = nome;
  QCOMPARE(funcoescadastrofornecedores::adicionafornecedor(codigo, f).desfecho, cadastro::Desfecho::Inserido);
}

void guarda(const QString& codigo, const QString& descricao, const QString& vencimento, bool paga = false) {
  fc::FormConta f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  f.txtvalor = QStringLiteral("100,00");
  f.txtvencimento = vencimento;
  f.paga = paga;
  f.lbldatapagamento = paga ? QStringLiteral("01/11/2026") : QString();
  f.Combofornecedores = QStringLiteral(" ");
  QCOMPARE(fc::adicionacontasapagar(f, true, false).desfecho, cadastro::Desfecho::Inserido);
}

// An item of a drop-down chosen with the arrow keys, as the operator does.
void escolhe(QComboBox* c, const QString& item) {
  QVERIFY2(c->findText(item) >= 0, qPrintable(item));
  for (int i = 0; i <= c->count() && c->currentText() != item; ++i) QTest::keyClick(c, Qt::Key_Down);
  QCOMPARE(c->currentText(), item);
}

void metodo(const QString& codigo, const QString& descricao, const QString& parcelas) {
  funcoescadastropagamentos::FormPagamento f;
  f.txtcodigo = codigo;
  f.txtdescricao = descricao;
  f.optavista = parcelas.isEmpty();
  f.txtnumparcelas = parcelas;
  f.txtdiasparcela1 = QStringLiteral("10");
  f.txtdiasparcelas = QStringLiteral("30");
  QCOMPARE(funcoescadastropagamentos::adicionapagamento(f).desfecho, cadastro::Desfecho::Inserido);
}

// Enter on the button, once the focus is on it (its window may still be
// coming to the front).
void aperta(QPushButton* b) {
  b->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
  QTest::keyClick(b, Qt::Key_Return);
}

// Another program holding the data folder's database to itself (a long
// write on a folder that keeps the rollback journal), until it goes.
class BaseTomada {
 public:
  explicit BaseTomada(const QString& arquivo) {
    QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome());
    o.setDatabaseName(arquivo);
    o.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    tomada_ = o.open() && QSqlQuery(o).exec(QStringLiteral("BEGIN EXCLUSIVE"));
  }
  ~BaseTomada() {
    {
      QSqlDatabase o = QSqlDatabase::database(nome(), false);
      QSqlQuery(o).exec(QStringLiteral("COMMIT"));
      o.close();
    }
    QSqlDatabase::removeDatabase(nome());
  }
  bool tomada() const { return tomada_; }

 private:
  static QString nome() { return QStringLiteral("basetomada"); }
  bool tomada_ = false;
};

// The platform double that also looks at the screen while each message is
// up, as the operator sees the window behind it.
class PlataformaOlha : public PlataformaTeste {
 public:
  std::function<void()> aoMostrar;
  void mensagem(const QString& texto, Icone icone, const QString& titulo) override {
    PlataformaTeste::mensagem(texto, icone, titulo);
    if (aoMostrar) aoMostrar();
  }
};

}  // namespace

class TesteTelaContasAPagar : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  Frmcadastrocontasapagar* abre() {
    auto* w = janelas::instancia<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    janelas::mostra(w);
    verificajanela::maximiza(w);
    return w;
  }
  // The instalment at place i opened in its editor, as a double click does;
  // whether the editor came.
  static bool abreparcela(Frmcadastrocontasapagar* w, int i) {
    QTreeWidgetItem* item = w->listaparcelas->topLevelItem(i);
    w->listaparcelas->setCurrentItem(item);
    emit w->listaparcelas->itemDoubleClicked(item, 1);
    return QTest::qWaitFor([w] { return w->Framemuda->isVisible(); });
  }
  // The bills window opened, or brought back, by its menu command.
  static Frmcadastrocontasapagar* pelomenu(Frmprincipal* p) {
    p->item(QStringLiteral("mnunovaentrada"))->trigger();
    return janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
  }
  // A new bill "Reforma" begun by "Novo Registro", beside the stored method
  // "Boleto 3x - 0002".
  Frmcadastrocontasapagar* novareforma() {
    metodo(QStringLiteral("0002"), QStringLiteral("Boleto 3x"), QStringLiteral("03"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    digita(w->txtdescricao, QStringLiteral("Reforma"));
    return w;
  }
  void responde(std::initializer_list<Resposta> r) { amb->plataforma.respostas << QList<Resposta>(r); }
  // Space on the "Parcelado" option, as the operator turns a bill into
  // instalments: the plan's panel shows.
  static bool emparcelas(Frmcadastrocontasapagar* w) {
    w->optintegral[1]->setFocus();
    QTest::keyClick(w->optintegral[1], Qt::Key_Space);
    return QTest::qWaitFor([w] { return w->Frameparcelado->isVisible(); });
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

  // By calendar date: due today is not overdue. A paid account keeps its
  // due frame beside the paid one and cannot be settled again.
  void estadoDoVencimento_data() {
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<bool>("paga");
    QTest::addColumn<bool>("avencer");
    QTest::addColumn<bool>("atraso");
    QTest::newRow("ontem") << "09/11/2026" << false << false << true;
    QTest::newRow("hoje") << "10/11/2026" << false << true << false;
    QTest::newRow("amanhã") << "11/11/2026" << false << true << false;
    QTest::newRow("sem data") << "" << false << false << false;
    // A paid bill shows that it is paid, not a due state.
    QTest::newRow("paga ontem") << "09/11/2026" << true << false << false;
    QTest::newRow("paga amanhã") << "11/11/2026" << true << false << false;
  }
  void estadoDoVencimento() {
    QFETCH(QString, vencimento);
    QFETCH(bool, paga);
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), vencimento, paga);
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QVERIFY(w->framepagamento->isVisible());
    QTEST(w->Frameavencer->isVisible(), "avencer");
    QTEST(w->Frameatraso->isVisible(), "atraso");
    QCOMPARE(w->framerecebido->isVisible(), paga);
    QCOMPARE(w->cmdefetuapagamento->isEnabled(), !paga);
    QVERIFY(w->optintegral[0]->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Conta ") + QString::fromLatin1(QTest::currentDataTag()));
  }

  // Empty value: No stores nothing, Yes stores "0,00". Empty due date: Yes
  // stores it paid today and due today, No open and due today.
  void salvaComCaixasVazias_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QList<Resposta>>("respostas");
    QTest::addColumn<bool>("gravou");
    QTest::addColumn<QString>("valorgravado");
    QTest::addColumn<bool>("paga");
    QTest::newRow("sem valor, não") << "" << QList<Resposta>{Resposta::Nao} << false << "" << false;
    QTest::newRow("sem valor, sim; sem data, sim")
        << "" << QList<Resposta>{Resposta::Sim, Resposta::Sim} << true << "0,00" << true;
    QTest::newRow("sem data, não") << "15,00" << QList<Resposta>{Resposta::Nao} << true << "15,00" << false;
  }
  void salvaComCaixasVazias() {
    QFETCH(QString, valor);
    QFETCH(QList<Resposta>, respostas);
    QFETCH(bool, gravou);
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    w->txtdescricao->setText(QStringLiteral("Telefone"));
    w->txtvalor->setText(valor);
    w->txtvencimento->clear();
    amb->plataforma.respostas << respostas;
    funcoesgerais::botaobarra(w, 7)->trigger();
    const auto c = fc::leconta(QStringLiteral("00001"));
    QCOMPARE(bool(c), gravou);
    if (!c) return;
    QTEST(c->valor, "valorgravado");
    QCOMPARE(c->vencimento, QStringLiteral("10/11/2026"));
    QTEST(c->baixado, "paga");
    // An open account keeps the label's initial caption.
    QCOMPARE(c->datapagamento, c->baixado ? QStringLiteral("10/11/2026") : QStringLiteral("00/00/0000"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta a Pagar : (Telefone) cadastrada com sucesso !"));
    // The window starts the next account.
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Novo Registro"));
  }

  void salvaSemModificarEModifica() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("20/11/2026"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 3)->trigger();
    funcoesgerais::botaobarra(w, 7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    funcoesgerais::botaobarra(w, 9)->trigger();
    QVERIFY(!w->txtdescricao->isReadOnly());
    w->txtdescricao->setText(QStringLiteral("Luz de novembro"));
    responde({Resposta::Sim});
    funcoesgerais::botaobarra(w, 7)->trigger();
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja alterar os dados de :Luz ?"));
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->descricao, QStringLiteral("Luz de novembro"));
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Somente Leitura"));
  }

  void efetuaPagamento() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("20/11/2026"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 3)->trigger();
    responde({Resposta::Sim});
    QTest::mouseClick(w->cmdefetuapagamento, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta paga com sucesso!"));
    const auto c = fc::leconta(QStringLiteral("00001"));
    QVERIFY(c->baixado);
    QCOMPARE(c->datapagamento, QStringLiteral("10/11/2026"));
    QVERIFY(!w->cmdefetuapagamento->isEnabled());
    QVERIFY(w->framerecebido->isVisible());
    QCOMPARE(w->lbldatapagamento->text(), QStringLiteral("10/11/2026"));

    // Frozen by a cash closing: the guard refuses and nothing changes.
    banco::executa(funcoesconexao::abreconexaoapagar(), QStringLiteral("UPDATE apagar SET caixa = 1, baixado = 0"));
    funcoesgerais::botaobarra(w, 1)->trigger();
    funcoesgerais::botaobarra(w, 3)->trigger();
    QVERIFY(w->chkcaixafechado->isChecked());
    responde({Resposta::Sim});
    QTest::mouseClick(w->cmdefetuapagamento, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), fc::textocaixafechado());
    QVERIFY(!fc::leconta(QStringLiteral("00001"))->baixado);
    funcoesgerais::botaobarra(w, 9)->trigger();
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Somente Leitura"));
  }

  // A new account after a paid one frozen by a cash closing starts open and
  // free: it is not stored paid nor frozen.
  void novaContaDepoisDeUmaPaga() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("09/11/2026"), true);
    banco::executa(funcoesconexao::abreconexaoapagar(), QStringLiteral("UPDATE apagar SET caixa = 1"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 3)->trigger();
    QVERIFY(w->optrecebido[0]->isChecked());
    funcoesgerais::botaobarra(w, 1)->trigger();
    w->txtdescricao->setText(QStringLiteral("Água"));
    w->txtvalor->setText(QStringLiteral("20,00"));
    w->txtvencimento->setText(QStringLiteral("20/11/2026"));
    funcoesgerais::botaobarra(w, 7)->trigger();
    const auto c = fc::leconta(QStringLiteral("00002"));
    QVERIFY(c);
    QVERIFY(!c->baixado);
    QVERIFY(!c->caixa);
    QCOMPARE(c->datapagamento, QStringLiteral("00/00/0000"));
  }

  void caixasDeValorEData() {
    Frmcadastrocontasapagar* w = abre();
    // What is not an amount stays as typed, for the save to refuse by name.
    for (auto [digitado, esperado] : {std::pair{"abc", "abc"}, std::pair{"12", "12,00"}, std::pair{"7,5", "7,50"},
                                      std::pair{"-50,00", "-50,00"}, std::pair{"12,3456", "12,3456"}}) {
      w->txtvalor->setText(QString::fromLatin1(digitado));
      sai(w->txtvalor);
      QCOMPARE(w->txtvalor->text(), QString::fromLatin1(esperado));
    }
    w->txtvencimento->setText(QStringLiteral("31/02/2011"));
    sai(w->txtvencimento);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Data Inválida! Ajuste por favor"));
  }

  // The toolbar search is the vehicle search and hands nothing back here;
  // the exit answered No leaves the window as it was.
  void buscaESair() {
    Frmcadastrocontasapagar* w = abre();
    w->txtdescricao->setText(QStringLiteral("Luz"));
    funcoesgerais::botaobarra(w, 5)->trigger();
    Frmlocaliza* b = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(b);
    QCOMPARE(b->lbltitulo->text(), QStringLiteral("Busca de Veículos"));
    QCOMPARE(b->lblnomedoform->text(), QStringLiteral("frmcadastrocontasapagar"));
    responde({Resposta::Nao});
    funcoesgerais::botaobarra(w, 11)->trigger();
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("Deseja realmente sair da tela de cadastro de Contas À Pagar?"));
    QVERIFY(janelas::existente(QStringLiteral("frmcadastrocontasapagar")));
    QCOMPARE(w->txtdescricao->text(), QStringLiteral("Luz"));
  }

  // "&Parcelada" builds the rows from the chosen method; the row editor
  // keeps the position; "&Gerar Contas" stores them all and starts afresh.
  void parcelamento() {
    // A new data folder has method 0001 in cash already.
    metodo(QStringLiteral("0002"), QStringLiteral("Boleto 3x"), QStringLiteral("03"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    w->txtdescricao->setText(QStringLiteral("Reforma"));
    w->txtvalor->setText(QStringLiteral("100,00"));
    w->txtvencimento->setText(QStringLiteral("10/11/2026"));
    escolhe(w->combo[0], QStringLiteral("Cheque - 002"));
    QTest::mouseClick(w->optintegral[1], Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w->Frameparcelado->isVisible());
    QVERIFY(!w->framepagamento->isVisible());
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 1);
    w->ComboPagamentos->setCurrentIndex(w->ComboPagamentos->findText(QStringLiteral("Boleto 3x - 0002")));
    QVERIFY(w->chkparcelado->isChecked());
    QStringList linhas;
    for (int i = 0; i < w->listaparcelas->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* it = w->listaparcelas->topLevelItem(i);
      linhas << QStringList{it->text(0), it->text(1), it->text(2), it->text(3)}.join('|');
    }
    QCOMPARE(linhas, (QStringList{"20261120|33,33|20/11/2026|Cheque - 002", "20261220|33,33|20/12/2026|Cheque - 002",
                                  "20270119|33,34|19/01/2027|Cheque - 002"}));
    QCOMPARE(w->lblnumparcelas->text(), QStringLiteral("03"));
    QCOMPARE(w->lblvalorparcela->text(), QStringLiteral("33,33"));
    QCOMPARE(w->lblvalorfinalparcela->text(), QStringLiteral("R$ 100,00"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Parcelas"));

    // The second row edited: it keeps its place and the total follows.
    QVERIFY(abreparcela(w, 1));
    QVERIFY(!w->Frameparcelado->isVisible());
    QCOMPARE(w->Framemuda->title(), QStringLiteral("Entre com o valor e a data da parcela : 02"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Editor de parcela"));
    w->txtmudavalor->setText(QStringLiteral("66,67"));
    w->txtmudadata->setText(QStringLiteral("15/03/2027"));
    QTest::mouseClick(w->cmdmudaparcela, Qt::LeftButton);
    QVERIFY(w->Frameparcelado->isVisible());
    QCOMPARE(w->listaparcelas->topLevelItem(1)->text(0), QStringLiteral("20270315"));
    QCOMPARE(w->listaparcelas->topLevelItem(1)->text(1), QStringLiteral("66,67"));
    QCOMPARE(w->lblvalorfinalparcela->text(), QStringLiteral("R$ 133,34"));
    // Escape leaves the editor and the row as it was.
    w->listaparcelas->setCurrentItem(w->listaparcelas->topLevelItem(0));
    emit w->listaparcelas->itemDoubleClicked(w->listaparcelas->topLevelItem(0), 1);
    w->txtmudavalor->setText(QStringLiteral("1,00"));
    QTest::keyClick(w->txtmudavalor, Qt::Key_Escape);
    QVERIFY(w->Frameparcelado->isVisible());
    QCOMPARE(w->listaparcelas->topLevelItem(0)->text(1), QStringLiteral("33,33"));

    QTest::mouseClick(w->cmdgerar, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"));
    QCOMPARE(fc::leconta(QStringLiteral("00002"))->descricao, QStringLiteral("Reforma (Parcela 02/03)"));
    QCOMPARE(fc::leconta(QStringLiteral("00002"))->vencimento, QStringLiteral("15/03/2027"));
    QCOMPARE(fc::leconta(QStringLiteral("00003"))->valor, QStringLiteral("33,34"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00004"));
    QVERIFY(!w->Frameparcelado->isVisible());
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 0);
  }

  // The "Tipo Pagamento" chosen is what every account stores: a single
  // bill, and each instalment of a plan, whether the type was chosen before
  // or after the rows were built and whether a row was edited.
  void tipoPagamentoGravado_data() {
    QTest::addColumn<bool>("parcelada");
    QTest::addColumn<bool>("tipodepois");
    QTest::addColumn<bool>("editada");
    QTest::newRow("integral") << false << false << false;
    QTest::newRow("parcelada") << true << false << false;
    QTest::newRow("tipo depois das parcelas") << true << true << false;
    QTest::newRow("parcela editada") << true << false << true;
  }
  void tipoPagamentoGravado() {
    QFETCH(bool, parcelada);
    QFETCH(bool, tipodepois);
    QFETCH(bool, editada);
    const QString tipo = QStringLiteral("Depósito Bancário - 003");
    Frmcadastrocontasapagar* w = novareforma();
    if (!tipodepois) escolhe(w->combo[0], tipo);
    digita(w->txtvalor, QStringLiteral("90,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    if (!parcelada) {
      funcoesgerais::botaobarra(w, 7)->trigger();
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta a Pagar : (Reforma) cadastrada com sucesso !"));
      QCOMPARE(fc::leconta(QStringLiteral("00001"))->tipopagamento, tipo);
      return;
    }
    QVERIFY(emparcelas(w));
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 3);
    if (tipodepois) escolhe(w->combo[0], tipo);
    if (editada) {
      QVERIFY(abreparcela(w, 1));
      QCOMPARE(w->combo[1]->currentText(), tipo);
      w->txtmudavalor->selectAll();
      QTest::keyClicks(w->txtmudavalor, QStringLiteral("40,00"));
      QTest::keyClick(w->txtmudavalor, Qt::Key_Return);
      QTRY_VERIFY(w->Frameparcelado->isVisible());
      QCOMPARE(w->listaparcelas->topLevelItem(1)->text(1), QStringLiteral("40,00"));
    }
    for (int i = 0; i < 3; ++i) QCOMPARE(w->listaparcelas->topLevelItem(i)->text(3), tipo);
    w->cmdgerar->setFocus();
    QTest::keyClick(w->cmdgerar, Qt::Key_Space);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"));
    for (const QString& codigo : {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003")}) {
      const auto c = fc::leconta(codigo);
      QVERIFY2(c, qPrintable(codigo));
      QCOMPARE(c->tipopagamento, tipo);
    }
  }

  // "&Gerar Contas" pressed while a total or a due date typed is not yet in
  // the rows shown (the cursor still in its box), or a method chosen whose
  // plan could not be read (another program held the database on a network
  // folder longer than the wait): nothing is stored, the rows are built again
  // from the boxes and shown, and the operator is told why, hand edits
  // undone by name; the next press stores the rows shown. By every road to
  // the button. With nothing pending, the press stores the rows shown at
  // once, a hand edit kept also after the cursor went through the total
  // without changing it.
  void gerarRefazAsParcelasDasCaixas_data() {
    QTest::addColumn<QString>("caixa");     // the box typed last; none
    QTest::addColumn<QString>("digitado");  // what is typed (in the combo, chosen) there; none: only passed through
    QTest::addColumn<bool>("editada");      // instalment 01 edited by hand to 50,00
    QTest::addColumn<QString>("botao");     // "Alt+G", "clique", "Enter"
    QTest::addColumn<QStringList>("gravadas");
    QTest::addColumn<QString>("aviso");  // none: stored at the first press
    const QString confira = QStringLiteral(". Confira-as e clique em Gerar Contas para gravá-las.");
    const QString desfeitas = QStringLiteral(", e as alterações feitas nas parcelas foram desfeitas");
    const QString valor = QStringLiteral(
        "Nenhuma conta foi gravada: o Valor Total foi alterado depois que as parcelas foram mostradas.\nAs parcelas "
        "foram montadas de novo com o Valor Total como está agora");
    const QString vencimento = QStringLiteral(
        "Nenhuma conta foi gravada: o Vencimento foi alterado depois que as parcelas foram mostradas.\nAs parcelas "
        "foram montadas de novo com o Vencimento como está agora");
    const QStringList de330{"110,00|20/11/2026", "110,00|20/12/2026", "110,00|19/01/2027"};
    const QStringList demarco{"100,00|20/03/2027", "100,00|19/04/2027", "100,00|19/05/2027"};
    QTest::newRow("total, parcela editada, Alt+G") << "txtvalor"
                                                   << "330" << true << "Alt+G" << de330 << valor + desfeitas + confira;
    QTest::newRow("total, clique") << "txtvalor"
                                   << "330" << false << "clique" << de330 << valor + confira;
    QTest::newRow("total, parcela editada, clique")
        << "txtvalor"
        << "330,00" << true << "clique" << de330 << valor + desfeitas + confira;
    QTest::newRow("vencimento, parcela editada, Enter")
        << "txtvencimento"
        << "10/03/2027" << true << "Enter" << demarco << vencimento + desfeitas + confira;
    QTest::newRow("vencimento, Alt+G") << "txtvencimento"
                                       << "10/03/2027" << false << "Alt+G" << demarco << vencimento + confira;
    const QString condicao = QStringLiteral(
        "Nenhuma conta foi gravada: a Condição de Pagamento foi alterada depois que as parcelas foram mostradas.\nAs "
        "parcelas foram montadas de novo com a Condição de Pagamento como está agora");
    const QStringList avista{"300,00|10/11/2026"};
    QTest::newRow("condição sem ler a base, parcela editada, Alt+G")
        << "ComboPagamentos"
        << "Dinheiro Á Vista - 0001" << true << "Alt+G" << avista << condicao + desfeitas + confira;
    QTest::newRow("condição sem ler a base, clique")
        << "ComboPagamentos"
        << "Dinheiro Á Vista - 0001" << false << "clique" << avista << condicao + confira;
    QTest::newRow("nada pendente, parcela editada, pelo total")
        << "txtvalor" << QString() << true << "Alt+G"
        << QStringList{"50,00|20/11/2026", "100,00|20/12/2026", "100,00|19/01/2027"} << QString();
    QTest::newRow("nada pendente, parcela editada, clique")
        << "" << QString() << true << "clique"
        << QStringList{"50,00|20/11/2026", "100,00|20/12/2026", "100,00|19/01/2027"} << QString();
    QTest::newRow("nada pendente") << "" << QString() << false << "Enter"
                                   << QStringList{"100,00|20/11/2026", "100,00|20/12/2026", "100,00|19/01/2027"}
                                   << QString();
  }
  void gerarRefazAsParcelasDasCaixas() {
    QFETCH(QString, caixa);
    QFETCH(QString, digitado);
    QFETCH(bool, editada);
    QFETCH(QString, botao);
    QFETCH(QStringList, gravadas);
    QFETCH(QString, aviso);
    const auto detector = qScopeGuard([] { funcoesconexao::definedetectorrede(nullptr); });
    if (caixa == QLatin1String("ComboPagamentos")) {
      // A folder on a network file system, which keeps the rollback journal:
      // there another program writing keeps this one from reading.
      funcoesconexao::fechaconexoes();
      funcoesconexao::definedetectorrede(+[](const QString&) { return true; });
    }
    metodo(QStringLiteral("0002"), QStringLiteral("Boleto 3x"), QStringLiteral("03"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    digita(w->txtdescricao, QStringLiteral("Luz"));
    digita(w->txtvalor, QStringLiteral("300,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setFocus();
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    const auto linhas = [w] {
      QStringList l;
      for (int i = 0; i < w->listaparcelas->topLevelItemCount(); ++i)
        l << w->listaparcelas->topLevelItem(i)->text(1) + QLatin1Char('|') + w->listaparcelas->topLevelItem(i)->text(2);
      return l;
    };
    QCOMPARE(linhas(), (QStringList{"100,00|20/11/2026", "100,00|20/12/2026", "100,00|19/01/2027"}));
    if (editada) {
      QVERIFY(abreparcela(w, 0));
      digita(w->txtmudavalor, QStringLiteral("50,00"));
      QTest::keyClick(w->txtmudavalor, Qt::Key_Return);
      QTRY_VERIFY(w->Frameparcelado->isVisible());
      QCOMPARE(w->listaparcelas->topLevelItem(0)->text(1), QStringLiteral("50,00"));
    }
    if (!caixa.isEmpty()) {
      auto* ultima = w->findChild<QWidget*>(caixa);
      ultima->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), ultima);
      if (auto* combo = qobject_cast<QComboBox*>(ultima)) {
        // Chosen while another program holds the database past the wait:
        // the plan of the method cannot be read, the operator is told so,
        // and the rows stay those of the method before.
        BaseTomada outroprograma(amb->caminho(QStringLiteral("cadastros.mdb")));
        QVERIFY(outroprograma.tomada());
        amb->plataforma.mensagens.clear();
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), digitado);
        QTRY_COMPARE(amb->plataforma.mensagens.size(), 1);
        QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("em uso por outro programa")),
                 qPrintable(amb->plataforma.ultimaMensagem()));
        QCOMPARE(w->listaparcelas->topLevelItemCount(), 3);
      } else if (digitado.isEmpty()) {
        // Through the box and out of it, nothing changed.
        QTest::keyClick(ultima, Qt::Key_Tab);
        QTRY_VERIFY(QApplication::focusWidget() != ultima);
      } else {
        QTest::keyClick(ultima, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ultima, digitado);
      }
    }
    amb->plataforma.mensagens.clear();
    const auto gera = [w, botao] {
      if (botao == QLatin1String("clique")) {
        QTest::mouseClick(w->cmdgerar, Qt::LeftButton);
      } else if (botao == QLatin1String("Enter")) {
        w->cmdgerar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdgerar));
        QTest::keyClick(w->cmdgerar, Qt::Key_Return);
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
      }
    };
    const QString sucesso = QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!");
    gera();
    QTRY_COMPARE(amb->plataforma.mensagens.size(), 1);
    if (!aviso.isEmpty()) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), aviso);
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
      QCOMPARE(fc::codigoscontasapagar(), QStringList());
      QVERIFY(w->Frameparcelado->isVisible());
      QCOMPARE(linhas(), gravadas);
      amb->plataforma.mensagens.clear();
      gera();
      QTRY_COMPARE(amb->plataforma.mensagens.size(), 1);
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), sucesso);
    QStringList guardadas;
    for (const QString& codigo : fc::codigoscontasapagar()) {
      const auto c = fc::leconta(codigo);
      guardadas << c->valor + QLatin1Char('|') + c->vencimento;
    }
    QCOMPARE(guardadas, gravadas);
  }

  // The plan shown is what "Gerar Contas" stores. The method changed at the
  // other counter after the rows were shown: nothing is stored, the rows show
  // the plan as it is now and the operator is told why; the next press
  // stores those rows. With the method as it was, the rows shown are stored,
  // the hand edit of instalment 02 (date and kind) included, with one message.
  void gerarComCondicaoMudada_data() {
    QTest::addColumn<QString>("outro");  // the other counter's change; none
    QTest::addColumn<bool>("editada");
    QTest::addColumn<QStringList>("agora");  // rows after the refusal: value|due|kind
    QTest::addColumn<QString>("aviso");
    const QString alterada = QStringLiteral(
        "Nenhuma conta foi gravada: a condição de pagamento Boleto 3x - 0002 foi alterada em outra janela ou em "
        "outro balcão depois que as parcelas foram mostradas.\nAs parcelas foram montadas de novo com a condição "
        "como está agora");
    const QString confira = QStringLiteral(". Confira-as e clique em Gerar Contas para gravá-las.");
    QTest::newRow("quatro parcelas") << "UPDATE pagamentos SET numparcelas = '04' WHERE codigo = '0002'" << false
                                     << QStringList{"75,00|20/11/2026|Cheque - 002", "75,00|20/12/2026|Cheque - 002",
                                                    "75,00|19/01/2027|Cheque - 002", "75,00|18/02/2027|Cheque - 002"}
                                     << alterada + confira;
    QTest::newRow("dias, parcela editada")
        << "UPDATE pagamentos SET diasparcelas = '15' WHERE codigo = '0002'" << true
        << QStringList{"100,00|20/11/2026|Cheque - 002", "100,00|05/12/2026|Cheque - 002",
                       "100,00|20/12/2026|Cheque - 002"}
        << alterada + QStringLiteral(", e as alterações feitas nas parcelas foram desfeitas") + confira;
    QTest::newRow("à vista") << "UPDATE pagamentos SET avista = 1 WHERE codigo = '0002'" << false
                             << QStringList{"300,00|10/11/2026|Cheque - 002"} << alterada + confira;
    QTest::newRow("nada mudou, parcela editada") << QString() << true << QStringList() << QString();
    QTest::newRow("nada mudou") << QString() << false << QStringList() << QString();
  }
  void gerarComCondicaoMudada() {
    QFETCH(QString, outro);
    QFETCH(bool, editada);
    QFETCH(QStringList, agora);
    QFETCH(QString, aviso);
    Frmcadastrocontasapagar* w = novareforma();
    escolhe(w->combo[0], QStringLiteral("Cheque - 002"));
    digita(w->txtvalor, QStringLiteral("300,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setFocus();
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    const auto linhas = [w] {
      QStringList l;
      for (int i = 0; i < w->listaparcelas->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = w->listaparcelas->topLevelItem(i);
        l << QStringList{it->text(1), it->text(2), it->text(3)}.join('|');
      }
      return l;
    };
    QStringList mostradas{"100,00|20/11/2026|Cheque - 002", "100,00|20/12/2026|Cheque - 002",
                          "100,00|19/01/2027|Cheque - 002"};
    QCOMPARE(linhas(), mostradas);
    if (editada) {
      // Instalment 02 moved to another date and paid in another kind.
      QVERIFY(abreparcela(w, 1));
      digita(w->txtmudadata, QStringLiteral("15/01/2027"));
      w->combo[1]->setFocus();
      escolhe(w->combo[1], QStringLiteral("Depósito Bancário - 003"));
      w->txtmudadata->setFocus();
      QTest::keyClick(w->txtmudadata, Qt::Key_Return);
      QTRY_VERIFY(w->Frameparcelado->isVisible());
      mostradas[1] = QStringLiteral("100,00|15/01/2027|Depósito Bancário - 003");
      QCOMPARE(linhas(), mostradas);
    }
    if (!outro.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    amb->plataforma.mensagens.clear();

    const auto gera = [w] {
      w->cmdgerar->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdgerar));
      QTest::keyClick(w->cmdgerar, Qt::Key_Space);
    };
    const auto gravadas = [] {
      QStringList l;
      for (const QString& codigo : fc::codigoscontasapagar()) {
        const auto c = fc::leconta(codigo);
        l << QStringList{c->valor, c->vencimento, c->tipopagamento}.join('|');
      }
      return l;
    };
    const QString sucesso = QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!");
    gera();
    if (!outro.isEmpty()) {
      QCOMPARE(amb->plataforma.mensagens.size(), 1);
      QCOMPARE(amb->plataforma.ultimaMensagem(), aviso);
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
      QCOMPARE(fc::codigoscontasapagar(), QStringList());
      QVERIFY(w->Frameparcelado->isVisible());
      QCOMPARE(linhas(), agora);
      QCOMPARE(w->lblnumparcelas->text(), QStringLiteral("%1").arg(agora.size(), 2, 10, QLatin1Char('0')));
      QCOMPARE(w->lblvalorfinalparcela->text(), QStringLiteral("R$ 300,00"));
      // The next press stores the rows now shown.
      mostradas = agora;
      amb->plataforma.mensagens.clear();
      gera();
    }
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), sucesso);
    QCOMPARE(gravadas(), mostradas);
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->descricao,
             QStringLiteral("Reforma (Parcela 01/%1)").arg(mostradas.size(), 2, 10, QLatin1Char('0')));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 0);
  }

  // The method deleted at the other counter after the rows were shown:
  // nothing is stored, the rows stay for another method to be chosen, and
  // while that one is still chosen every press refuses.
  void gerarComCondicaoExcluida() {
    Frmcadastrocontasapagar* w = novareforma();
    digita(w->txtvalor, QStringLiteral("300,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setFocus();
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 3);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM pagamentos WHERE codigo = '0002'")});
    const QString aviso = QStringLiteral(
        "Nenhuma conta foi gravada: a condição de pagamento Boleto 3x - 0002 foi excluída em outra janela ou em "
        "outro balcão.\nEscolha outra condição de pagamento para gerar as contas.");
    for (int vez = 0; vez < 2; ++vez) {
      amb->plataforma.mensagens.clear();
      w->cmdgerar->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdgerar));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
      QTRY_COMPARE(amb->plataforma.mensagens.size(), 1);
      QCOMPARE(amb->plataforma.ultimaMensagem(), aviso);
      QCOMPARE(fc::codigoscontasapagar(), QStringList());
      QCOMPARE(w->listaparcelas->topLevelItemCount(), 3);
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ComboPagamentos));
    }
    // Another method chosen: its plan is stored.
    QTest::keyClick(w->ComboPagamentos, Qt::Key_Up);
    QCOMPARE(w->ComboPagamentos->currentText(), QStringLiteral("Dinheiro Á Vista - 0001"));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 1);
    amb->plataforma.mensagens.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"));
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->valor, QStringLiteral("300,00"));
  }

  // A method the other counter deleted while this window still lists it:
  // chosen, its rows are built from no stored plan, and "Gerar Contas"
  // stores nothing and says that the method is gone.
  void gerarComCondicaoJaExcluidaAoMontar() {
    Frmcadastrocontasapagar* w = novareforma();
    digita(w->txtvalor, QStringLiteral("300,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM pagamentos WHERE codigo = '0002'")});
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setFocus();
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 1);
    amb->plataforma.mensagens.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Nenhuma conta foi gravada: a condição de pagamento Boleto 3x - 0002 foi excluída em outra "
                            "janela ou em outro balcão.\nEscolha outra condição de pagamento para gerar as contas."));
    QCOMPARE(fc::codigoscontasapagar(), QStringList());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ComboPagamentos));
  }

  // A method stored as "Á vista" after "Parcelado" was clicked keeps the
  // instalment texts that click wrote; in the payables window it is still
  // one bill of the whole value on the due date.
  void metodoAVistaDepoisDeParcelado() {
    auto* p = janelas::instancia<Frmcadastropagamentos>(QStringLiteral("frmcadastropagamentos"));
    janelas::mostra(p);
    verificajanela::maximiza(p);
    auto* descricao = p->findChild<QLineEdit*>(QStringLiteral("txtdescricao"));
    auto* parcelado = p->findChild<QRadioButton*>(QStringLiteral("optavista_1"));
    auto* avista = p->findChild<QRadioButton*>(QStringLiteral("optavista_0"));
    QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))->text(), QStringLiteral("0002"));
    digita(descricao, QStringLiteral("Boleto"));
    for (QRadioButton* o : {parcelado, avista}) {
      o->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
      QTRY_VERIFY(o->isChecked());
    }
    funcoesgerais::botaobarra(p, 7)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto guardado = funcoescadastropagamentos::lepagamento(QStringLiteral("0002"));
    QVERIFY(guardado);
    QVERIFY(guardado->avista);
    QCOMPARE(guardado->numparcelas, QStringLiteral("02"));

    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    digita(w->txtdescricao, QStringLiteral("Luz"));
    digita(w->txtvencimento, QStringLiteral("20/12/2026"));
    digita(w->txtvalor, QStringLiteral("300,00"));
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setFocus();
    for (int i = 0; i < w->ComboPagamentos->count() && w->ComboPagamentos->currentText() != "Boleto - 0002"; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w->ComboPagamentos->currentText(), QStringLiteral("Boleto - 0002"));
    QVERIFY(!w->chkparcelado->isChecked());
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"));
    const auto c = fc::leconta(QStringLiteral("00001"));
    QVERIFY(c);
    QCOMPARE(c->valor, QStringLiteral("300,00"));
    QCOMPARE(c->vencimento, QStringLiteral("20/12/2026"));
    QCOMPARE(c->descricao, QStringLiteral("Luz (Parcela 01/01)"));
    QVERIFY(!fc::existecontasapagar(QStringLiteral("00002")));
  }

  // A payment method is deleted after its question even when bills were
  // made with it: no bill records the method it was planned with.
  void excluiFormaUsadaEmContas() {
    Frmcadastrocontasapagar* w = novareforma();
    escolhe(w->combo[0], QStringLiteral("Cheque - 002"));
    digita(w->txtvalor, QStringLiteral("90,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    QVERIFY(emparcelas(w));
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    w->cmdgerar->setFocus();
    QTest::keyClick(w->cmdgerar, Qt::Key_Space);
    QVERIFY(fc::existecontasapagar(QStringLiteral("00003")));

    QPointer<Frmcadastropagamentos> p =
        janelas::instancia<Frmcadastropagamentos>(QStringLiteral("frmcadastropagamentos"));
    janelas::mostra(p);
    p->carregaregistrocodigo(QStringLiteral("0002"));
    QCOMPARE(p->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))->text(), QStringLiteral("0002"));
    QVERIFY(funcoesgerais::botaobarra(p, 8)->isEnabled());
    amb->plataforma.perguntas.clear();
    responde({Resposta::Sim});
    funcoesgerais::botaobarra(p, 8)->trigger();
    QCOMPARE(amb->plataforma.perguntas,
             QStringList{QStringLiteral("Deseja realmente excluir a Forma de Pagamento (Boleto 3x) ?")});
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Forma de Pagamento excluída com sucesso !!!"));
    QVERIFY(!funcoescadastropagamentos::existepagamento(QStringLiteral("0002")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastropagamentos")));
  }

  void gerarSemParcelasOuSemDescricao() {
    Frmcadastrocontasapagar* w = abre();
    QTest::mouseClick(w->optintegral[1], Qt::LeftButton, {}, QPoint(5, 5));
    w->listaparcelas->clear();
    QTest::mouseClick(w->cmdgerar, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Você deve digitar a descrição da conta para continuar."));
    w->txtdescricao->setText(QStringLiteral("Reforma"));
    QTest::mouseClick(w->cmdgerar, Qt::LeftButton);
    QVERIFY(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Não há parcelas")));
    QVERIFY(!fc::existecontasapagar(QStringLiteral("00001")));
    QTest::mouseClick(w->cmdvolta, Qt::LeftButton);
    QVERIFY(w->Frameintegral->isVisible());
  }

  // Amounts take the rule of the price boxes and due dates must exist: what
  // is neither is refused naming its box, before any question, and nothing
  // is stored.
  void valorEVencimentoRecusados_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QString>("caixa");
    QTest::newRow("letras") << "abc"
                            << "20/11/2026"
                            << "txtvalor";
    QTest::newRow("negativo") << "-50,00"
                              << "20/11/2026"
                              << "txtvalor";
    QTest::newRow("vinte noves") << QString(20, QLatin1Char('9')) << "20/11/2026"
                                 << "txtvalor";
    QTest::newRow("quatro decimais") << "12,3456"
                                     << "20/11/2026"
                                     << "txtvalor";
    QTest::newRow("acima do máximo") << "10.000.000,00"
                                     << "20/11/2026"
                                     << "txtvalor";
    QTest::newRow("31 de fevereiro") << "15,00"
                                     << "31/02/2026"
                                     << "txtvencimento";
    QTest::newRow("zeros") << "15,00"
                           << "00/00/0000"
                           << "txtvencimento";
    QTest::newRow("letras na data") << "15,00"
                                    << "abc"
                                    << "txtvencimento";
  }
  void valorEVencimentoRecusados() {
    QFETCH(QString, valor);
    QFETCH(QString, vencimento);
    QFETCH(QString, caixa);
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    digita(w->txtdescricao, QStringLiteral("Luz"));
    digita(w->txtvencimento, vencimento);
    digita(w->txtvalor, valor);
    amb->plataforma.mensagens.clear();
    funcoesgerais::botaobarra(w, 7)->trigger();
    QVERIFY(!fc::existecontasapagar(QStringLiteral("00001")));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(!amb->plataforma.mensagens.isEmpty());
    const QString texto = amb->plataforma.mensagens.first().texto;
    // Named as the operator reads it beside the box, not by its internal name.
    const QString legenda =
        caixa == QLatin1String("txtvalor") ? QStringLiteral("Valor Total") : QStringLiteral("Vencimento");
    QVERIFY2(texto.contains(QStringLiteral("caixa ") + legenda + QStringLiteral(" não")) && !texto.contains(caixa) &&
                 !texto.contains(QStringLiteral("sucesso")),
             qPrintable(texto));
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
    QTRY_COMPARE(w->focusWidget(), w->findChild<QWidget*>(caixa));
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Novo Registro"));
  }

  // A bill of 0,00 may be stored; an amount is stored with two decimals.
  void valoresAceitos_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("zero") << "0,00"
                          << "0,00";
    QTest::newRow("milhar") << "1.234,5"
                            << "1234,50";
    QTest::newRow("máximo") << "9.999.999,99"
                            << "9999999,99";
  }
  void valoresAceitos() {
    QFETCH(QString, valor);
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    digita(w->txtdescricao, QStringLiteral("Luz"));
    digita(w->txtvencimento, QStringLiteral("20/11/2026"));
    digita(w->txtvalor, valor);
    funcoesgerais::botaobarra(w, 7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta a Pagar : (Luz) cadastrada com sucesso !"));
    QTEST(fc::leconta(QStringLiteral("00001"))->valor, "gravado");
  }

  // The supplier stored is the code of a listed supplier, or none; a name
  // that matches none is refused, never cut to a code.
  void fornecedorDigitado_data() {
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("codigo");  // empty: refused
    QTest::newRow("nome") << "Companhia de Gas"
                          << "00001";
    QTest::newRow("nome em minúsculas") << "companhia de gas"
                                        << "00001";
    QTest::newRow("item da lista") << "Posto Central - 00002"
                                   << "00002";
    QTest::newRow("código") << "00002"
                            << "00002";
    QTest::newRow("nenhum") << " "
                            << " ";
    QTest::newRow("não cadastrado") << "Gas Natural"
                                    << "";
    QTest::newRow("final de um nome") << "e Gas"
                                      << "";
  }
  void fornecedorDigitado() {
    QFETCH(QString, digitado);
    QFETCH(QString, codigo);
    fornecedor(QStringLiteral("00001"), QStringLiteral("Companhia de Gas"));
    fornecedor(QStringLiteral("00002"), QStringLiteral("Posto Central"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    digita(w->txtdescricao, QStringLiteral("Gas de novembro"));
    digita(w->txtvencimento, QStringLiteral("20/11/2026"));
    digita(w->txtvalor, QStringLiteral("80,00"));
    w->Combofornecedores->setCurrentIndex(-1);
    w->Combofornecedores->setFocus();
    QTest::keyClicks(w->Combofornecedores->lineEdit(), digitado);
    funcoesgerais::botaobarra(w, 7)->trigger();
    const auto c = fc::leconta(QStringLiteral("00001"));
    if (codigo.isEmpty()) {
      QVERIFY(!c);
      QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("Fornecedor")),
               qPrintable(amb->plataforma.ultimaMensagem()));
      QTRY_VERIFY(w->focusWidget() == w->Combofornecedores || w->focusWidget() == w->Combofornecedores->lineEdit());
      return;
    }
    QVERIFY2(c, qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(c->codigofornecedor, codigo);
  }

  // An account stored without an account type shows none and keeps none
  // when it is settled; the paid bill then shows its paid state.
  void contaSemTipoDeConta() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("20/11/2026"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QCOMPARE(w->combo[2]->currentText(), QString());
    QVERIFY(w->Frameavencer->isVisible());
    responde({Resposta::Sim});
    w->cmdefetuapagamento->setFocus();
    QTest::keyClick(w->cmdefetuapagamento, Qt::Key_Space);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta paga com sucesso!"));
    const auto c = fc::leconta(QStringLiteral("00001"));
    QVERIFY(c->baixado);
    QVERIFY(c->contacorrente.isNull());
    QVERIFY(w->framerecebido->isVisible());
    QVERIFY(!w->Frameavencer->isVisible());
    QVERIFY(!w->Frameatraso->isVisible());
    // A stored account type still shows and stays.
    banco::executa(funcoesconexao::abreconexaoapagar(),
                   QStringLiteral("UPDATE apagar SET contacorrente = 'EE - ESTOQUE', baixado = 0"));
    funcoesgerais::botaobarra(w, 1)->trigger();
    funcoesgerais::botaobarra(w, 3)->trigger();
    QCOMPARE(w->combo[2]->currentText(), QStringLiteral("EE - ESTOQUE"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Conta com tipo"));
  }

  // An account type no longer listed, shown right after a listed one, shows
  // as none, and a change keeps it as stored. By the keys: F2, F2, F3, F7, F5.
  void tipoDeContaForaDaLista() {
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("20/11/2026"));
    guarda(QStringLiteral("00002"), QStringLiteral("Água"), QStringLiteral("20/11/2026"));
    banco::executa(funcoesconexao::abreconexaoapagar(),
                   QStringLiteral("UPDATE apagar SET contacorrente = CASE codigo WHEN '00001' THEN 'EE - ESTOQUE' "
                                  "ELSE 'XX - ANTIGO' END"));
    Frmcadastrocontasapagar* w = abre();
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F2);
    tecla(Qt::Key_F2);
    QCOMPARE(w->combo[2]->currentText(), QStringLiteral("EE - ESTOQUE"));
    tecla(Qt::Key_F3);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(w->combo[2]->currentIndex(), -1);
    tecla(Qt::Key_F7);
    responde({Resposta::Sim});
    tecla(Qt::Key_F5);
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Somente Leitura"));
    QCOMPARE(fc::leconta(QStringLiteral("00002"))->contacorrente, QStringLiteral("XX - ANTIGO"));
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->contacorrente, QStringLiteral("EE - ESTOQUE"));
  }

  // The instalment plan takes the same rules: a total or a row value that is
  // not an amount is refused naming its box, and nothing is stored.
  void parcelasRecusamValorInvalido() {
    metodo(QStringLiteral("0002"), QStringLiteral("Boleto 2x"), QStringLiteral("02"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 1)->trigger();
    digita(w->txtdescricao, QStringLiteral("Reforma"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    digita(w->txtvalor, QStringLiteral("100,00"));
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setCurrentIndex(w->ComboPagamentos->findText(QStringLiteral("Boleto 2x - 0002")));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 2);

    // A row value that is not an amount: the editor stays, the row as it was.
    QVERIFY(abreparcela(w, 0));
    w->txtmudavalor->selectAll();
    QTest::keyClicks(w->txtmudavalor, QStringLiteral("-5,00"));
    QTest::keyClick(w->txtmudavalor, Qt::Key_Return);
    QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("caixa Valor não")) &&
                 !amb->plataforma.ultimaMensagem().contains(QStringLiteral("txtmudavalor")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    QVERIFY(w->Framemuda->isVisible());
    QTest::keyClick(w->txtmudavalor, Qt::Key_Escape);
    QVERIFY(w->Frameparcelado->isVisible());
    QCOMPARE(w->listaparcelas->topLevelItem(0)->text(1), QStringLiteral("50,00"));

    // A total that is not an amount.
    w->txtvalor->setText(QStringLiteral("abc"));
    w->cmdgerar->setFocus();
    QTest::keyClick(w->cmdgerar, Qt::Key_Space);
    QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("caixa Valor Total não")) &&
                 !amb->plataforma.ultimaMensagem().contains(QStringLiteral("txtvalor")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    QVERIFY(!fc::existecontasapagar(QStringLiteral("00001")));
    QVERIFY(w->Frameparcelado->isVisible());
  }

  // A new data folder fills the payment-kind list of the payment-method
  // window and the payment-type and condition lists of the payables window;
  // "Gerar Contas" without a condition says that it is missing.
  void listasDeUmaPastaNova() {
    QWidget* p = janelas::instancia(QStringLiteral("frmcadastropagamentos"));
    janelas::mostra(p);
    auto* tipo = p->findChild<QComboBox*>(QStringLiteral("combo_0"));
    QVERIFY(tipo->findText(QStringLiteral("Dinheiro - 001")) > 0);
    QVERIFY(tipo->findText(QStringLiteral("Cartão de Crédito - 004")) > 0);
    janelas::fecha(QStringLiteral("frmcadastropagamentos"));

    Frmcadastrocontasapagar* w = abre();
    QVERIFY(w->combo[0]->findText(QStringLiteral("Dinheiro - 001")) > 0);
    QCOMPARE(w->ComboPagamentos->count(), 1);
    QCOMPARE(w->ComboPagamentos->itemText(0), QStringLiteral("Dinheiro Á Vista - 0001"));
    QCOMPARE(w->ComboPagamentos->currentIndex(), -1);

    digita(w->txtdescricao, QStringLiteral("Reforma"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    digita(w->txtvalor, QStringLiteral("100,00"));
    QVERIFY(emparcelas(w));
    w->cmdgerar->setFocus();
    QTest::keyClick(w->cmdgerar, Qt::Key_Space);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Escolha a Condição de Pagamento para gerar as contas."));
    QVERIFY(!fc::existecontasapagar(QStringLiteral("00001")));
    QTRY_COMPARE(w->focusWidget(), static_cast<QWidget*>(w->ComboPagamentos));

    // The condition chosen from the keyboard.
    QTest::keyClick(w->ComboPagamentos, Qt::Key_Down);
    QCOMPARE(w->ComboPagamentos->currentText(), QStringLiteral("Dinheiro Á Vista - 0001"));
    w->cmdgerar->setFocus();
    QTest::keyClick(w->cmdgerar, Qt::Key_Space);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"));
    const auto c = fc::leconta(QStringLiteral("00001"));
    QVERIFY(c);
    QCOMPARE(c->valor, QStringLiteral("100,00"));
    QCOMPARE(c->descricao, QStringLiteral("Reforma (Parcela 01/01)"));
  }

  // The search buttons of the supplier and payment-method windows list
  // their own records and a choice loads it into the window.
  // A new account typed from the keyboard in a new data folder: Tab walks
  // the boxes in the order they stand and reaches "Tipo Pagamento", whose
  // shipped entries the arrow keys choose.
  void tipoPagamentoPeloTeclado() {
    Frmcadastrocontasapagar* w = abre();
    QTRY_VERIFY(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QTRY_VERIFY(w->combo[2]->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(w->txtdescricao->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Luz"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(w->combo[0]->hasFocus());
    QVERIFY(w->combo[0]->findText(QStringLiteral("Dinheiro - 001")) > 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(w->combo[0]->currentText(), QStringLiteral("Dinheiro - 001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(w->Combofornecedores->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_VERIFY(w->txtvalor->hasFocus());
  }

  void buscaDeFornecedoresEPagamentos() {
    metodo(QStringLiteral("0002"), QStringLiteral("Cartão"), QString());
    funcoescadastrofornecedores::FormFornecedor f;
    f.txtcodigo = QStringLiteral("00001");
    f.txtrazaosocial = QStringLiteral("Posto D'Ávila");
    QCOMPARE(funcoescadastrofornecedores::adicionafornecedor(f.txtcodigo, f).desfecho, cadastro::Desfecho::Inserido);

    struct Caso {
      const char* janela;
      const char* busca;
      const char* codigo;
      const char* titulo;
    };
    for (const Caso& c : {Caso{"frmcadastrofornecedores", "ávila", "00001", "Busca de Fornecedores"},
                          Caso{"frmcadastropagamentos", "cart", "0002", "Busca de Formas de Pagamento"}}) {
      QWidget* w = janelas::instancia(QString::fromLatin1(c.janela));
      janelas::mostra(w);
      funcoesgerais::botaobarra(w, 5)->trigger();
      Frmlocaliza* b = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
      QVERIFY(b);
      QCOMPARE(b->lbltitulo->text(), QString::fromUtf8(c.titulo));
      b->txtnome->setText(QString::fromUtf8(c.busca));
      QTest::mouseClick(b->cmdbuscar, Qt::LeftButton);
      QCOMPARE(b->lista->linhas(), 1);
      QCOMPARE(b->lista->texto(0, 1), QString::fromLatin1(c.codigo));
      b->lista->escolhe(0);
      QTest::mouseClick(b->cmdselecionado, Qt::LeftButton);
      QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))->text(), QString::fromLatin1(c.codigo));
      QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Somente Leitura"));
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(
        janelas::existente<Frmcadastrofornecedores>(QStringLiteral("frmcadastrofornecedores"))->txtrazaosocial->text(),
        QStringLiteral("Posto D'Ávila"));
  }

  // The other counter changed, paid or removed the account shown before its
  // settlement: nothing is stored, and while the warning is up the window
  // shows the account as stored, never "CONTA PAGA" for a settlement that
  // was not made. The settlement of the account as stored then goes through.
  void baixaRecusadaMostraOGuardado_data() {
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("pagamento");  // "" when not paid
    QTest::newRow("valor alterado") << "UPDATE apagar SET valor = '150,00' WHERE codigo = '00001'"
                                    << "Luz"
                                    << "150,00"
                                    << "";
    QTest::newRow("paga no outro balcão")
        << "UPDATE apagar SET baixado = 1, datapagamento = '09/11/2026' WHERE codigo = '00001'"
        << "Luz"
        << "100,00"
        << "09/11/2026";
    QTest::newRow("excluída") << "DELETE FROM apagar WHERE codigo = '00001'"
                              << ""
                              << ""
                              << "";
  }
  void baixaRecusadaMostraOGuardado() {
    QFETCH(QString, outro);
    QFETCH(QString, pagamento);
    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("20/11/2026"));
    Frmcadastrocontasapagar* w = abre();
    funcoesgerais::botaobarra(w, 3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});

    PlataformaOlha olha;
    olha.relogio = amb->plataforma.relogio;
    QStringList visto;
    olha.aoMostrar = [&] {
      visto = QStringList{w->txtdescricao->text(), w->txtvalor->text(),
                          w->framerecebido->isVisible() ? w->lbldatapagamento->text() : QString()};
    };
    olha.respostas << Resposta::Sim;
    aperta(w->cmdefetuapagamento);
    QCOMPARE(olha.mensagens.size(), 1);
    QVERIFY2(olha.ultimaMensagem().contains(QStringLiteral("Nada foi gravado")), qPrintable(olha.ultimaMensagem()));
    QTEST(visto.value(0), "descricao");
    QTEST(visto.value(1), "valor");
    QCOMPARE(visto.value(2), pagamento);
    const auto c = fc::leconta(QStringLiteral("00001"));
    if (!c) return;
    QCOMPARE(c->baixado, !pagamento.isEmpty());
    if (c->baixado) {
      QCOMPARE(c->datapagamento, pagamento);
      QVERIFY(!w->cmdefetuapagamento->isEnabled());
      return;
    }
    // The honest road: the account as stored now is settled.
    olha.aoMostrar = nullptr;
    olha.respostas << Resposta::Sim;
    aperta(w->cmdefetuapagamento);
    QCOMPARE(olha.ultimaMensagem(), QStringLiteral("Conta paga com sucesso!"));
    QVERIFY(fc::leconta(QStringLiteral("00001"))->baixado);
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->valor, QStringLiteral("150,00"));
    QVERIFY(w->framerecebido->isVisible());
    QCOMPARE(w->lbldatapagamento->text(), QStringLiteral("10/11/2026"));
  }

  // Brought back by its menu, the condition list is the methods stored now:
  // one removed at the other counter is no longer offered, one added there
  // is, the method chosen stays chosen by its code under its new name, and
  // the rows shown stay. Started afresh, the window reads the list again.
  void condicoesDoOutroBalcaoPeloMenu() {
    const auto fechaprincipal = qScopeGuard([] { janelas::fecha(QStringLiteral("frmprincipal")); });
    metodo(QStringLiteral("0002"), QStringLiteral("Boleto 3x"), QStringLiteral("03"));
    metodo(QStringLiteral("0003"), QStringLiteral("Cheque 2x"), QStringLiteral("02"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    Frmcadastrocontasapagar* w = pelomenu(p);
    QVERIFY(w);
    digita(w->txtdescricao, QStringLiteral("Reforma"));
    digita(w->txtvalor, QStringLiteral("300,00"));
    digita(w->txtvencimento, QStringLiteral("10/11/2026"));
    QVERIFY(emparcelas(w));
    w->ComboPagamentos->setFocus();
    escolhe(w->ComboPagamentos, QStringLiteral("Boleto 3x - 0002"));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 3);
    const auto itens = [w] {
      QStringList l;
      for (int i = 0; i < w->ComboPagamentos->count(); ++i) l << w->ComboPagamentos->itemText(i);
      return l;
    };
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("DELETE FROM pagamentos WHERE codigo = '0003'"),
                 QStringLiteral("UPDATE pagamentos SET descricao = 'Boleto em 3' WHERE codigo = '0002'"),
                 QStringLiteral("INSERT INTO pagamentos (codigo, descricao, avista, numparcelas, diasparaparcela1, "
                                "diasparcelas) VALUES ('0004', 'Pix', 1, '', '', '')")});
    QCOMPARE(pelomenu(p), w);
    QCOMPARE(itens(), (QStringList{"Dinheiro Á Vista - 0001", "Boleto em 3 - 0002", "Pix - 0004"}));
    QCOMPARE(w->ComboPagamentos->currentText(), QStringLiteral("Boleto em 3 - 0002"));
    QCOMPARE(w->listaparcelas->topLevelItemCount(), 3);
    w->ComboPagamentos->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->ComboPagamentos));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("Entrada de contas a pagar por parcelas efetuada com sucesso!!!"));
    QCOMPARE(fc::codigoscontasapagar().size(), 3);

    // Started afresh by the delete of a bill, the window lists no method once
    // the other counter removed them all.
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {QStringLiteral("DELETE FROM pagamentos")});
    funcoesgerais::botaobarra(w, 3)->trigger();
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00003"));
    responde({Resposta::Sim});
    funcoesgerais::botaobarra(w, 8)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"));
    QCOMPARE(itens(), QStringList());
  }

  // Brought back by its menu, the window offers the supplier and the payment
  // method the other counter added meanwhile; the description typed, the
  // supplier chosen and the code proposed stay, and the account is stored
  // with the supplier added at the other counter.
  void listasDoOutroBalcaoPeloMenu() {
    const auto fechaprincipal = qScopeGuard([] { janelas::fecha(QStringLiteral("frmprincipal")); });
    fornecedor(QStringLiteral("00001"), QStringLiteral("Luz SA"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    Frmcadastrocontasapagar* w = pelomenu(p);
    QVERIFY(w);
    digita(w->txtdescricao, QStringLiteral("Conta de gas"));
    escolhe(w->Combofornecedores, QStringLiteral("Luz SA - 00001"));
    QCOMPARE(w->Combofornecedores->findText(QStringLiteral("Gás Ltda - 00002")), -1);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("INSERT INTO fornecedores (codigo, razaosocial) VALUES ('00002', 'Gás Ltda')"),
                 QStringLiteral("INSERT INTO pagamentos (codigo, descricao, avista, numparcelas, diasparaparcela1, "
                                "diasparcelas) VALUES ('0002', 'Boleto 3x', 0, '03', '10', '30')")});

    QCOMPARE(pelomenu(p), w);
    QCOMPARE(w->txtdescricao->text(), QStringLiteral("Conta de gas"));
    QCOMPARE(w->Combofornecedores->currentText(), QStringLiteral("Luz SA - 00001"));
    QVERIFY(w->Combofornecedores->findText(QStringLiteral("Gás Ltda - 00002")) >= 0);
    QVERIFY(w->ComboPagamentos->findText(QStringLiteral("Boleto 3x - 0002")) >= 0);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00001"));
    QCOMPARE(funcoesgerais::statusregistro(w), QStringLiteral("Novo Registro"));

    escolhe(w->Combofornecedores, QStringLiteral("Gás Ltda - 00002"));
    digita(w->txtvalor, QStringLiteral("80,00"));
    digita(w->txtvencimento, QStringLiteral("20/11/2026"));
    funcoesgerais::botaobarra(w, 7)->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Conta a Pagar : (Conta de gas) cadastrada com sucesso !"));
    QCOMPARE(fc::leconta(QStringLiteral("00001"))->codigofornecedor, QStringLiteral("00002"));
  }
};

PARVELA_TESTE_TELA(TesteTelaContasAPagar)
#include "test_telacontasapagar.moc"
