// The payables overview driven by its widgets: the default limit from the
// setting, the list with states, supplier texts and total, the day's panel,
// the settle buttons, single and multiple settlement with the amount
// prompts, the start-with-system option, the window brought back by its
// menu after another counter changed the bills, and the window check.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/avisos.h"
#include "core/banco.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "payables/contasapagar.h"
#include "payables/frmcadastrocontasapagar.h"
#include "payables/frmdetalhesapagar.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/verificajanela.h"

namespace fc = funcoescadastrocontasapagar;

namespace {

void fechaJanelas() {
  for (const char* n : {"frmcadastrocontasapagar", "frmdetalhesapagar", "frmprincipal"})
    janelas::fecha(QString::fromLatin1(n));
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

// Ticks the rows as the operator does from the keyboard: the arrows to the
// row, Space on it.
void marcapeloteclado(Frmdetalhesapagar* w, const QList<int>& linhas) {
  QTreeWidget* l = w->listacontasapagar;
  l->setFocus();
  QTest::keyClick(l, Qt::Key_Home);
  QCOMPARE(l->currentItem(), l->topLevelItem(0));
  int atual = 0;
  for (int linha : linhas) {
    for (; atual < linha; ++atual) QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Space);
    QCOMPARE(l->topLevelItem(linha)->checkState(0), Qt::Checked);
  }
}

// Enter on the button, once the focus is on it (its window may still be
// coming to the front).
void aperta(QPushButton* b) {
  b->setFocus();
  QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
  QTest::keyClick(b, Qt::Key_Return);
}

QStringList coluna(const QTreeWidget* l, int c) {
  QStringList r;
  for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
  return r;
}

// An older data folder, kept from before the code's UNIQUE index: the bill
// Luz alone under 00001, then Ana (20,00) and Bia (30,00) both under 00002,
// all due 12/11/2026, so that the list shows Luz, Ana, Bia.
void gemeas() {
  const QSqlDatabase db = funcoesconexao::abreconexaoapagar();
  banco::executa(db, QStringLiteral("DROP INDEX apagar_codigo"));
  for (const char* v : {"('00001', 'Luz', '10,00')", "('00002', 'Ana', '20,00')", "('00002', 'Bia', '30,00')"})
    banco::executa(db, QStringLiteral("INSERT INTO apagar (codigo, descricao, valor, vencimento, codigofornecedor, "
                                      "baixado, caixa, recebido) SELECT column1, column2, column3, '12/11/2026', "
                                      "' ', 0, 0, 0 FROM (VALUES ") +
                           QLatin1String(v) + QLatin1Char(')'));
  funcoesconexao::fechaconexoes();
}

// Every stored bill, by code, description and paid or not: "code|description|amount|paid on".
QStringList guardadas() {
  QStringList r;
  for (const QVariantMap& l : banco::linhas(funcoesconexao::abreconexaoapagar(),
                                            QStringLiteral("SELECT codigo, descricao, valor, baixado, datapagamento "
                                                           "FROM apagar ORDER BY codigo, descricao, baixado")))
    r << QStringList{l.value("codigo").toString(), l.value("descricao").toString(), l.value("valor").toString(),
                     l.value("baixado").toInt() ? l.value("datapagamento").toString() : QString()}
             .join(QLatin1Char('|'));
  return r;
}

// What another counter does to the twins between the list and the button.
void gemeas_data() {
  QTest::addColumn<QString>("outro");  // "" when nothing
  QTest::addColumn<bool>("recusada");  // Bia is no longer as listed
  QTest::newRow("ninguém mexeu") << "" << false;
  QTest::newRow("gêmea alterada") << "UPDATE apagar SET valor = '25,00' WHERE descricao = 'Ana'" << false;
  QTest::newRow("gêmea paga") << "UPDATE apagar SET baixado = 1 WHERE descricao = 'Ana'" << false;
  QTest::newRow("gêmea em fechamento de caixa") << "UPDATE apagar SET caixa = 1 WHERE descricao = 'Ana'" << false;
  QTest::newRow("listada alterada") << "UPDATE apagar SET valor = '35,00' WHERE descricao = 'Bia'" << true;
  QTest::newRow("listada paga") << "UPDATE apagar SET baixado = 1, datapagamento = '09/11/2026' WHERE descricao = 'Bia'"
                                << true;
  QTest::newRow("listada excluída") << "DELETE FROM apagar WHERE descricao = 'Bia'" << true;
  QTest::newRow("listada com outro fornecedor")
      << "UPDATE apagar SET codigofornecedor = '00007' WHERE descricao = 'Bia'" << true;
}

const QString kBiaAlterada = QStringLiteral(
    "Nenhuma conta foi baixada: a conta Bia (00002) foi alterada, paga ou excluída em outra janela ou em outro "
    "balcão depois de listada. A lista é mostrada de novo como está guardada.");

QStringList marcadas(const Frmdetalhesapagar* w) {
  QStringList r;
  for (int i = 0; i < w->listacontasapagar->topLevelItemCount(); ++i)
    if (w->listacontasapagar->topLevelItem(i)->checkState(0) == Qt::Checked)
      r << w->listacontasapagar->topLevelItem(i)->text(6);
  return r;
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

  // A ticked bill paid, changed or removed at the other counter after the
  // list was read: the batch is refused before the first question (the
  // queued answers stay queued), nothing is stored, and the list shows the
  // bills as stored with the other ticks kept. The batch of what is left
  // then goes through.
  void baixaMultiplaRecusadaAntesDasPerguntas_data() {
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QStringList>("listadas");
    QTest::newRow("paga") << "UPDATE apagar SET baixado = 1, datapagamento = '10/11/2026' WHERE codigo = '00003'"
                          << QStringList{"00001", "00002"};
    QTest::newRow("valor alterado") << "UPDATE apagar SET valor = '1600,00' WHERE codigo = '00003'"
                                    << QStringList{"00001", "00002", "00003"};
    QTest::newRow("excluída") << "DELETE FROM apagar WHERE codigo = '00003'" << QStringList{"00001", "00002"};
  }
  void baixaMultiplaRecusadaAntesDasPerguntas() {
    QFETCH(QString, outro);
    QFETCH(QStringList, listadas);
    tres();
    Frmdetalhesapagar* w = abre();
    marcapeloteclado(w, {0, 1, 2});
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    const QList<Resposta> respostas{Resposta::Sim, Resposta::Sim, Resposta::Nao, Resposta::Sim,
                                    Resposta::Nao, Resposta::Sim, Resposta::Nao};
    amb->plataforma.respostas = respostas;
    aperta(w->cmdmultiplasbaixas);
    QCOMPARE(amb->plataforma.perguntas, QStringList());
    QCOMPARE(amb->plataforma.respostas, respostas);
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY2(amb->plataforma.ultimaMensagem().startsWith(
                 QStringLiteral("Nenhuma conta foi baixada: a conta Aluguel (00003) foi alterada, paga ou excluída")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    for (const char* c : {"00001", "00002"}) QVERIFY(!fc::leconta(QLatin1String(c))->baixado);
    QTEST(coluna(w->listacontasapagar, 6), "listadas");
    QCOMPARE(marcadas(w), listadas);
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());

    // The honest road: every ticked bill asked about and settled.
    amb->plataforma.respostas = {Resposta::Sim};
    for (int i = 0; i < listadas.size(); ++i) amb->plataforma.respostas << Resposta::Sim << Resposta::Nao;
    aperta(w->cmdmultiplasbaixas);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"));
    QVERIFY(amb->plataforma.respostas.isEmpty());
    for (const QString& c : listadas) QVERIFY2(fc::leconta(c)->baixado, qPrintable(c));
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 0);
  }

  // An older folder lists Ana and Bia under one code: the multiple
  // settlement of Luz and Bia settles Bia, never Ana in her place, whatever
  // another counter did to Ana meanwhile. Bia changed, paid or removed there
  // refuses the batch before any question and writes nothing; the list is
  // read again with Luz still ticked and neither twin ticked.
  void baixaMultiplaDeGemea_data() { gemeas_data(); }
  void baixaMultiplaDeGemea() {
    QFETCH(QString, outro);
    QFETCH(bool, recusada);
    gemeas();
    Frmdetalhesapagar* w = abre();
    QCOMPARE(coluna(w->listacontasapagar, 2), (QStringList{"Luz", "Ana", "Bia"}));
    marcapeloteclado(w, {0, 2});
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());
    if (!outro.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    const QStringList antes = guardadas();
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Nao << Resposta::Sim << Resposta::Nao;
    aperta(w->cmdmultiplasbaixas);
    if (recusada) {
      QCOMPARE(amb->plataforma.perguntas, QStringList());
      QCOMPARE(amb->plataforma.mensagens.size(), 1);
      QCOMPARE(amb->plataforma.ultimaMensagem(), kBiaAlterada);
      QCOMPARE(guardadas(), antes);
      QCOMPARE(marcadas(w), QStringList{"00001"});
      QVERIFY(w->cmdmultiplasbaixas->isHidden());
      return;
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"));
    QVERIFY(amb->plataforma.perguntas.contains(
        QStringLiteral("Conta: Bia\rVencimento: 12/11/2026\rValor: R$ 30,00\rFornecedor: Fornecedor não "
                       "selecionado\rDeseja efetuar a baixa da conta acima?")));
    QStringList esperadas = antes;
    esperadas[0] = QStringLiteral("00001|Luz|10,00|10/11/2026");
    esperadas[2] = QStringLiteral("00002|Bia|30,00|10/11/2026");
    QCOMPARE(guardadas(), esperadas);
  }

  // "Efetuar Baixa" on Bia's row, beside Ana under the same code, opens
  // Bia's bill and settles Bia; the window then shows Bia paid. Bia changed,
  // paid or removed at another counter after the list was read is told, the
  // bills window does not open, nothing is written, and the list is read
  // again.
  void baixaUnicaDeGemea_data() { gemeas_data(); }
  void baixaUnicaDeGemea() {
    QFETCH(QString, outro);
    QFETCH(bool, recusada);
    gemeas();
    Frmdetalhesapagar* w = abre();
    marcapeloteclado(w, {2});
    if (!outro.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    const QStringList antes = guardadas();
    aperta(w->cmddetalhesareceber);
    auto* conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    if (recusada) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), kBiaAlterada);
      QVERIFY(!conta || !conta->isVisible());
      QCOMPARE(janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar")), w);
      QCOMPARE(marcadas(w), QStringList());
      QCOMPARE(guardadas(), antes);
      return;
    }
    QVERIFY(conta);
    QCOMPARE(conta->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Bia"));
    QCOMPARE(conta->txtvalor->text(), QStringLiteral("30,00"));
    amb->plataforma.respostas << Resposta::Sim;
    aperta(conta->cmdefetuapagamento);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta paga com sucesso!"));
    QStringList esperadas = antes;
    esperadas[2] = QStringLiteral("00002|Bia|30,00|10/11/2026");
    QCOMPARE(guardadas(), esperadas);
    // The window shows the bill it settled.
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Bia"));
    QVERIFY(conta->framerecebido->isVisible());
    QCOMPARE(conta->lbldatapagamento->text(), QStringLiteral("10/11/2026"));
  }

  // The bills window's settlement asks about the bill it settles, by its
  // description and amount: Bia opened from her row; changed at another
  // counter after she was opened, the settlement is refused, the window
  // shows the other bill of her code (Ana) and says so, and the next press
  // asks about Ana and settles her, never Bia. Left alone, Bia is asked
  // about and settled.
  void baixaPerguntaPelaContaMostrada_data() {
    QTest::addColumn<bool>("alterada");
    QTest::newRow("ninguém mexeu") << false;
    QTest::newRow("listada alterada depois de aberta") << true;
  }
  void baixaPerguntaPelaContaMostrada() {
    QFETCH(bool, alterada);
    gemeas();
    Frmdetalhesapagar* w = abre();
    marcapeloteclado(w, {2});
    aperta(w->cmddetalhesareceber);
    auto* conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    QVERIFY(conta);
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Bia"));
    if (alterada)
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("UPDATE apagar SET valor = '35,00' WHERE descricao = 'Bia'")});
    const QStringList antes = guardadas();
    amb->plataforma.respostas << Resposta::Sim;
    aperta(conta->cmdefetuapagamento);
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja efetuar a baixa da conta : Bia (R$ 30,00) ?"));
    QStringList esperadas = antes;
    if (!alterada) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta paga com sucesso!"));
      esperadas[2] = QStringLiteral("00002|Bia|30,00|10/11/2026");
      QCOMPARE(guardadas(), esperadas);
      return;
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), cadastro::textoconferencia(cadastro::Conferencia::Repetido));
    QCOMPARE(guardadas(), antes);
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Ana"));
    amb->plataforma.respostas << Resposta::Sim;
    aperta(conta->cmdefetuapagamento);
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja efetuar a baixa da conta : Ana (R$ 20,00) ?"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta paga com sucesso!"));
    esperadas[1] = QStringLiteral("00002|Ana|20,00|10/11/2026");
    QCOMPARE(guardadas(), esperadas);
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Ana"));
  }

  // Two bills ticked, the second changed at another counter while the
  // operator answers about the first: the batch is refused when it is
  // written, naming the second, and nothing is stored, the first neither.
  // The list shows the bills as stored; the batch asked again of the bills
  // as they are then goes through.
  void segundaAlteradaNaPerguntaDaPrimeira() {
    tres();
    Frmdetalhesapagar* w = abre();
    marcapeloteclado(w, {0, 2});
    const QStringList antes = guardadas();
    amb->plataforma.aoPerguntar = [this](const QString& texto) {
      if (!texto.startsWith(QStringLiteral("Conta: Luz"))) return;
      amb->plataforma.aoPerguntar = nullptr;
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("UPDATE apagar SET valor = '1600,00' WHERE codigo = '00003'")});
    };
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Nao << Resposta::Sim << Resposta::Nao;
    aperta(w->cmdmultiplasbaixas);
    QVERIFY(amb->plataforma.respostas.isEmpty());
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Nenhuma conta foi baixada: a conta Aluguel (00003) foi alterada, paga ou excluída em "
                            "outra janela ou em outro balcão depois de listada. A lista é mostrada de novo como está "
                            "guardada."));
    QStringList esperadas = antes;
    esperadas[2] = QStringLiteral("00003|Aluguel|1600,00|");
    QCOMPARE(guardadas(), esperadas);
    QCOMPARE(coluna(w->listacontasapagar, 4), (QStringList{"100,00", "20,50", "1600,00"}));

    // The honest road: the bills as listed now, both settled.
    QCOMPARE(marcadas(w), (QStringList{"00001", "00003"}));
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Nao << Resposta::Sim << Resposta::Nao;
    aperta(w->cmdmultiplasbaixas);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"));
    esperadas[0] = QStringLiteral("00001|Luz|100,00|10/11/2026");
    esperadas[2] = QStringLiteral("00003|Aluguel|1600,00|10/11/2026");
    QCOMPARE(guardadas(), esperadas);
  }

  // "Efetuar Baixa" on a bill another counter changed or removed after the
  // list was read: told, the bills window does not open, nothing is
  // written, and the list shows the bills as stored; a bill changed stays
  // ticked, and the next press opens it as stored now.
  void baixaUnicaDeContaAlterada_data() {
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QString>("valor");  // the amount listed again; "" when gone
    QTest::newRow("valor alterado") << "UPDATE apagar SET valor = '1600,00' WHERE codigo = '00003'"
                                    << "1600,00";
    QTest::newRow("paga") << "UPDATE apagar SET baixado = 1, datapagamento = '09/11/2026' WHERE codigo = '00003'"
                          << "";
    QTest::newRow("excluída") << "DELETE FROM apagar WHERE codigo = '00003'"
                              << "";
  }
  void baixaUnicaDeContaAlterada() {
    QFETCH(QString, outro);
    QFETCH(QString, valor);
    tres();
    Frmdetalhesapagar* w = abre();
    marcapeloteclado(w, {2});
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    const QStringList antes = guardadas();
    aperta(w->cmddetalhesareceber);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Nenhuma conta foi baixada: a conta Aluguel (00003) foi alterada, paga ou excluída em "
                            "outra janela ou em outro balcão depois de listada. A lista é mostrada de novo como está "
                            "guardada."));
    auto* conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    QVERIFY(!conta || !conta->isVisible());
    QCOMPARE(janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar")), w);
    QCOMPARE(guardadas(), antes);
    if (valor.isEmpty()) {
      QCOMPARE(coluna(w->listacontasapagar, 6), (QStringList{"00001", "00002"}));
      QCOMPARE(marcadas(w), QStringList());
      return;
    }
    QCOMPARE(coluna(w->listacontasapagar, 4), (QStringList{"100,00", "20,50", valor}));
    QCOMPARE(marcadas(w), QStringList{"00003"});
    aperta(w->cmddetalhesareceber);
    conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    QVERIFY(conta);
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Aluguel"));
    QCOMPARE(conta->txtvalor->text(), valor);
  }

  // Twins alike in every field (Ana twice under 00002) and Luz: one Ana
  // and Luz ticked, Luz paid at another counter refuses the batch; read
  // again, the list keeps one Ana ticked, not both, and the batch of the
  // ticked Ana and Bia settles one Ana and Bia alone.
  void gemeasIguaisMarcadas() {
    gemeas();
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("INSERT INTO apagar (codigo, descricao, valor, vencimento, codigofornecedor, baixado, "
                                "caixa, recebido) VALUES ('00002', 'Ana', '20,00', '12/11/2026', ' ', 0, 0, 0)")});
    Frmdetalhesapagar* w = abre();
    QCOMPARE(coluna(w->listacontasapagar, 2), (QStringList{"Luz", "Ana", "Bia", "Ana"}));
    marcapeloteclado(w, {0, 1});
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("UPDATE apagar SET baixado = 1 WHERE codigo = '00001'")});
    aperta(w->cmdmultiplasbaixas);
    QVERIFY2(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Nenhuma conta foi baixada: a conta Luz")),
             qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(coluna(w->listacontasapagar, 2), (QStringList{"Ana", "Bia", "Ana"}));
    QCOMPARE(marcadas(w), QStringList{"00002"});
    QVERIFY(w->listacontasapagar->topLevelItem(0)->checkState(0) == Qt::Checked);

    // Bia ticked too: one Ana and Bia settled, the other Ana still open.
    QTreeWidget* l = w->listacontasapagar;
    l->setFocus();
    QTest::keyClick(l, Qt::Key_Home);
    QTest::keyClick(l, Qt::Key_Down);
    QTest::keyClick(l, Qt::Key_Space);
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Nao << Resposta::Sim << Resposta::Nao;
    aperta(w->cmdmultiplasbaixas);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"));
    QCOMPARE(guardadas(), (QStringList{"00001|Luz|10,00|", "00002|Ana|20,00|", "00002|Ana|20,00|10/11/2026",
                                       "00002|Bia|30,00|10/11/2026"}));
  }

  // A click on Bia's row names Bia's supplier, not Ana's under the same
  // code.
  void dicaDoFornecedorDaGemea() {
    gemeas();
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("INSERT INTO fornecedores (codigo, razaosocial) VALUES ('00003', 'Posto Ana')"),
                 QStringLiteral("INSERT INTO fornecedores (codigo, razaosocial) VALUES ('00004', 'Posto Bia')"),
                 QStringLiteral("UPDATE apagar SET codigofornecedor = '00003' WHERE descricao = 'Ana'"),
                 QStringLiteral("UPDATE apagar SET codigofornecedor = '00004' WHERE descricao = 'Bia'")});
    Frmdetalhesapagar* w = abre();
    QTreeWidget* l = w->listacontasapagar;
    QTreeWidgetItem* bia = l->topLevelItem(2);
    QCOMPARE(bia->text(2), QStringLiteral("Bia"));
    QCOMPARE(bia->text(3), QStringLiteral("00004-Posto Bia"));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(bia).center());
    QCOMPARE(l->currentItem(), bia);
    QCOMPARE(bia->toolTip(2), QStringLiteral("Fornecedor: 00004 - Posto Bia"));
  }

  // Bia's bill opened from her row and changed twice by the keys (F7, the
  // amount, F5; F7, the description, F5): each change rewrites Bia, never
  // Ana under the same code, also when another counter changed Ana between
  // the two.
  void modificaGemeaAbertaPelaLista_data() {
    QTest::addColumn<QString>("outro");
    QTest::addColumn<QString>("ana");
    QTest::newRow("ninguém mexeu") << ""
                                   << "00002|Ana|20,00|";
    QTest::newRow("gêmea alterada entre as duas") << "UPDATE apagar SET valor = '25,00' WHERE descricao = 'Ana'"
                                                  << "00002|Ana|25,00|";
  }
  void modificaGemeaAbertaPelaLista() {
    QFETCH(QString, outro);
    gemeas();
    Frmdetalhesapagar* w = abre();
    marcapeloteclado(w, {2});
    aperta(w->cmddetalhesareceber);
    auto* conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    QVERIFY(conta);
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Bia"));
    QTRY_VERIFY(conta->isAncestorOf(QApplication::focusWidget()));
    const auto muda = [&](QLineEdit* caixa, const QString& texto) {
      teclanajanela(conta, Qt::Key_F7);
      QCOMPARE(funcoesgerais::statusregistro(conta), QStringLiteral("Modificando Registro"));
      caixa->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(caixa));
      QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(caixa, texto);
      amb->plataforma.respostas << Resposta::Sim;
      teclanajanela(conta, Qt::Key_F5);
      QCOMPARE(funcoesgerais::statusregistro(conta), QStringLiteral("Somente Leitura"));
    };
    muda(conta->txtvalor, QStringLiteral("31,00"));
    QCOMPARE(guardadas(), (QStringList{"00001|Luz|10,00|", "00002|Ana|20,00|", "00002|Bia|31,00|"}));
    if (!outro.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {outro});
    muda(conta->txtdescricao, QStringLiteral("Bia Souza"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Conta a Pagar : (Bia Souza) , alterado com sucesso !"));
    QFETCH(QString, ana);
    QCOMPARE(guardadas(), (QStringList{"00001|Luz|10,00|", ana, "00002|Bia Souza|31,00|"}));
  }

  // Brought back by its menu, the overview lists what the other counter
  // added meanwhile, and its total is the stored one; the limit typed and
  // the tick stay. Behind another window or minimised, it comes back the same.
  void trazidaDeVoltaPeloMenu_data() {
    QTest::addColumn<bool>("minimizada");
    QTest::newRow("atrás de outra janela") << false;
    QTest::newRow("minimizada") << true;
  }
  void trazidaDeVoltaPeloMenu() {
    QFETCH(bool, minimizada);
    guarda(QStringLiteral("00001"), QStringLiteral("Internet"), QStringLiteral("99,99"), QStringLiteral("10/11/2026"));
    guarda(QStringLiteral("00002"), QStringLiteral("Seguro"), QStringLiteral("50,00"), QStringLiteral("05/12/2026"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuvisualizaconstaspagar"))->trigger();
    auto* w = janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
    QVERIFY(w);
    QCOMPARE(w->lbltotal->text(), QStringLiteral("R$ 99,99"));
    marcapeloteclado(w, {0});
    // A limit of the operator's own, typed: the bill of December too.
    w->txtdatalimite->setFocus();
    QTest::keyClick(w->txtdatalimite, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w->txtdatalimite, QStringLiteral("31/12/2026"));
    aperta(w->cmdvisualizar);
    QCOMPARE(w->lbltotal->text(), QStringLiteral("R$ 149,99"));
    marcapeloteclado(w, {0});
    if (minimizada) {
      aperta(w->cmdentrada);
    } else {
      p->item(QStringLiteral("mnunovaentrada"))->trigger();
      QVERIFY(janelas::existente(QStringLiteral("frmcadastrocontasapagar")));
    }

    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("INSERT INTO apagar (codigo, descricao, valor, vencimento, codigofornecedor) "
                                "VALUES ('00003', 'Gás', '10,00', '05/11/2026', ' ')")});
    p->item(QStringLiteral("mnuvisualizaconstaspagar"))->trigger();
    QCOMPARE(janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar")), w);
    QCOMPARE(w->lbltotal->text(), QStringLiteral("R$ 159,99"));
    QCOMPARE(coluna(w->listacontasapagar, 6), (QStringList{"00003", "00001", "00002"}));
    QCOMPARE(w->listacontasapagar->topLevelItem(0)->text(5), QStringLiteral("Vencida"));
    QCOMPARE(w->txtdatalimite->text(), QStringLiteral("31/12/2026"));
    QCOMPARE(marcadas(w), QStringList{"00001"});
    QVERIFY(w->cmdmultiplasbaixas->isHidden());
    QVERIFY(!w->cmddetalhesareceber->isHidden());

    // The other counter's bill is settled from here like any other.
    marcapeloteclado(w, {0});
    QVERIFY(!w->cmdmultiplasbaixas->isHidden());
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim << Resposta::Nao << Resposta::Sim << Resposta::Nao;
    aperta(w->cmdmultiplasbaixas);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"));
    QVERIFY(fc::leconta(QStringLiteral("00003"))->baixado);
    QVERIFY(fc::leconta(QStringLiteral("00001"))->baixado);
  }

  // "Efetuar Baixa" over a list read again with a bill still ticked can be
  // pressed, whatever disabled it before (the cursor gone to the limit box):
  // the window brought back by its menu, or a multiple settlement refused
  // since one of two ticked bills was paid at the other counter. Pressed, it
  // hands the ticked bill to the payables window.
  void baixaUnicaDepoisDeRelida_data() {
    QTest::addColumn<bool>("pelomenu");
    QTest::addColumn<bool>("clique");  // into the limit box; otherwise Shift+Tab to it
    QTest::newRow("trazida pelo menu") << true << false;
    QTest::newRow("baixa múltipla recusada") << false << false;
    QTest::newRow("clique no limite, trazida pelo menu") << true << true;
    QTest::newRow("clique no limite, baixa múltipla recusada") << false << true;
  }
  void baixaUnicaDepoisDeRelida() {
    QFETCH(bool, pelomenu);
    QFETCH(bool, clique);
    tres();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuvisualizaconstaspagar"))->trigger();
    auto* w = janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
    QVERIFY(w);
    QVERIFY(w->cmddetalhesareceber->isEnabled());
    marcapeloteclado(w, pelomenu ? QList<int>{1} : QList<int>{1, 2});
    // Shift+Tab from the list back to the limit box, or a click into it, as
    // the operator goes to change it.
    QTRY_VERIFY(QApplication::focusWidget() == w->listacontasapagar);
    if (clique) {
      QTest::mouseClick(w->txtdatalimite, Qt::LeftButton);
    } else {
      for (int i = 0; i < 8 && QApplication::focusWidget() != w->txtdatalimite; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtdatalimite));
    QVERIFY(!w->cmddetalhesareceber->isEnabled());
    if (pelomenu) {
      p->item(QStringLiteral("mnunovaentrada"))->trigger();
      QVERIFY(janelas::existente(QStringLiteral("frmcadastrocontasapagar")));
      p->item(QStringLiteral("mnuvisualizaconstaspagar"))->trigger();
      QCOMPARE(janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar")), w);
    } else {
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("UPDATE apagar SET baixado = 1 WHERE codigo = '00003'")});
      aperta(w->cmdmultiplasbaixas);
      QVERIFY2(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Nenhuma conta foi baixada")),
               qPrintable(amb->plataforma.ultimaMensagem()));
    }
    QCOMPARE(marcadas(w), QStringList{"00002"});
    QVERIFY(w->cmdmultiplasbaixas->isHidden());
    QVERIFY(!w->cmddetalhesareceber->isHidden());
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(w->cmddetalhesareceber->isEnabled());
    aperta(w->cmddetalhesareceber);
    auto* conta = janelas::existente<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
    QVERIFY(conta);
    QCOMPARE(conta->txtcodigo->text(), QStringLiteral("00002"));
    QCOMPARE(conta->txtdescricao->text(), QStringLiteral("Água"));
  }

  // Over an empty list there is nothing to settle: freshly opened, shown
  // again by its menu once the other counter paid the last bill, or read
  // again by its button. A bill listed again makes it pressable.
  void baixaUnicaComListaVazia() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuvisualizaconstaspagar"))->trigger();
    auto* w = janelas::existente<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
    QVERIFY(w);
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 0);
    QVERIFY(!w->cmddetalhesareceber->isEnabled());

    guarda(QStringLiteral("00001"), QStringLiteral("Luz"), QStringLiteral("100,00"), QStringLiteral("09/11/2026"));
    aperta(w->cmdvisualizar);
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 1);
    QVERIFY(w->cmddetalhesareceber->isEnabled());
    marcapeloteclado(w, {0});

    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("UPDATE apagar SET baixado = 1 WHERE codigo = '00001'")});
    p->item(QStringLiteral("mnunovaentrada"))->trigger();
    p->item(QStringLiteral("mnuvisualizaconstaspagar"))->trigger();
    QCOMPARE(w->listacontasapagar->topLevelItemCount(), 0);
    QVERIFY(!w->cmddetalhesareceber->isEnabled());
    QVERIFY(!w->cmddetalhesareceber->isHidden());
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
