// The cash box window driven by its widgets and by the main window's
// commands: a whole shift from opening to closing, the panel on screen after
// each action, a closing that fails halfway, and the flow printout in its
// two layouts.
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "cashbox/frmfluxodecaixa.h"
#include "cashbox/impressaofluxo.h"
#include "core/banco.h"
#include "core/codec.h"
#include "core/frmfolhaderelatorio.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "core/subcadastros.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "yard/funcoessaida.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"
#include "tests/support/principal.h"
#include "tests/support/verificajanela.h"
#include "tests/subscribers/estornalistado.h"

namespace {

// Object name under which the cash box window is registered; caixa() looks the window up by it and
// motivosdalista creates it by it.
const QString kNome = QStringLiteral("frmfluxodecaixa");
// Line end used by impressaofluxo::texto; the report sheet's plain text is split on LF, so the
// expected lines are joined with CR LF to compare against the raw text.
const QString kFim = QStringLiteral("\r\n");

// Every query and insert in these tests goes through this connection, so what the window stored is
// read back the same way.
QSqlDatabase db() { return funcoesconexao::abreconexaoinjecao(); }

// Rows of a table filtered by an SQL condition, in rowid order, which is insertion order here. The
// default "1" matches every row. Table and condition are pasted into the SQL text, so callers pass
// literals only.
QList<QVariantMap> linhasde(const QString& tabela, const QString& onde = QStringLiteral("1")) {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY rowid").arg(tabela, onde));
}

// Counts rows still marked fechado = 0 across the four movement tables; after a successful closing
// every test expects 0.
int abertas() {
  int n = 0;
  for (const char* t : {"injecao", "saida", "sangria", "mensal"})
    n += banco::valor(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fechado = 0").arg(QLatin1String(t))).toInt();
  return n;
}

// Stores an open exit row directly, as if another window had recorded it: dated 14/12/2026,
// operator 00007, amount as text with a decimal comma. The window only lists it once its flow list
// is rebuilt.
void gravasaida(const QString& codigo, const QString& placa, const QString& valor) {
  banco::insere(db(), "saida",
                {{"codigo", codigo},
                 {"data", "14/12/2026"},
                 {"hora", "09:00:00"},
                 {"placa", placa},
                 {"operador", "00007"},
                 {"valor", valor},
                 {"fechado", 0}});
}

// Stores an open monthly payment paid on 13/12/2026 for reference month 122026. That date is what
// turns up in the hidden date and key columns of the flow, for example the key 20261213.
void gravamensal(const QString& codigo, const QString& cliente, const QString& valor) {
  banco::insere(db(), "mensal",
                {{"codigo", codigo},
                 {"operador", "00007"},
                 {"codigocliente", cliente},
                 {"datapagamento", "13/12/2026"},
                 {"valorpago", valor},
                 {"refmesano", "122026"},
                 {"placa", "ABC1234"},
                 {"fechado", 0}});
}

// Stores an injection or withdrawal row of the given type. Type 0 in injecao with "Abertura de
// Caixa" serves as the box opening. Type 1 rows are the ordinary operations the tests query with
// "tipo = 1". The closing is found later as the sangria row of type 0.
void gravamovimento(const QString& tabela, const QString& codigo, const QString& valor, int tipo,
                    const QString& descricao) {
  banco::insere(db(), tabela,
                {{"codigo", codigo},
                 {"operador", "00007"},
                 {"valor", valor},
                 {"tipo", tipo},
                 {"data", "14/12/2026"},
                 {"descricao", descricao},
                 {"fechado", 0}});
}

// Texts of column c for each top-level row, top to bottom; child rows are not visited.
QStringList coluna(QTreeWidget* l, int c) {
  QStringList r;
  for (int i = 0; i < l->topLevelItemCount(); ++i) r << l->topLevelItem(i)->text(c);
  return r;
}

// Selecting everything first makes the typed text replace what is already there, such as "0,00",
// instead of being appended to it.
void digita(QLineEdit* e, const QString& texto) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, texto);
}

// Closes the three windows by name, then delivers pending DeferredDelete events so deleteLater'd
// objects are gone at once. Without this, a lookup made before the event loop runs again could
// still find an old window.
void fechajanelas() {
  for (const char* n : {"frmfluxodecaixa", "frmfolhaderelatorio", "frmprincipal"}) janelas::fecha(QLatin1String(n));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The signed-in operator holds only the permissions ns, as the sign-in
// leaves them.
void sopermissoes(Frmprincipal*, const QList<int>& ns) {
  // Value-initialising gives an all-false set; only the listed indices are switched on. The tests
  // pass 23, the "Abrir Caixa" permission. The sign-in comes before the grant, so the granted set
  // is the one in force after signing in.
  Sessao::Permissoes p{};
  for (int n : ns) p[size_t(n)] = true;
  sessao().entra(QStringLiteral("00007"), QString());
  sessao().concede(p);
}

// Every row of the four movement tables, concatenated. A before/after comparison of this list
// shows that a refused action changed no row at all.
QList<QVariantMap> movimentos() {
  QList<QVariantMap> r;
  for (const char* t : {"injecao", "saida", "sangria", "mensal"}) r += linhasde(QLatin1String(t));
  return r;
}

}  // namespace

// Each slot gets a fresh AmbienteTeste from init() with its own database, clock and recorded
// messages and answers, and loses it in cleanup().
class TesteTelaCaixa : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Returns the open window or null. After cmdsair, turnocompleto expects null here, so this
  // lookup does not open a window.
  Frmfluxodecaixa* caixa() { return janelas::existente<Frmfluxodecaixa>(kNome); }
  // Object name of the panel the window reports as visible, such as "Framesangria". It is empty
  // when the window is closed or no panel is visible.
  QString visto() {
    const PainelCaixa* p = caixa() ? caixa()->painelvisivel() : nullptr;
    return p ? p->objectName() : QString();
  }
  // Texts of the platform messages recorded from index n on. Callers read the count just before an
  // action, so only the messages that action produced are compared.
  QStringList mensagensdesde(int n) {
    QStringList r;
    for (int i = n; i < amb->plataforma.mensagens.size(); ++i) r << amb->plataforma.mensagens[i].texto;
    return r;
  }

 private slots:
  // Fixing the clock at 14/12/2026 10:00 makes stored dates predictable. Operator 00007 is signed
  // in, and the operator and client 00042 are stored so the flow can show their names in
  // descriptions.
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    sessao().entra(QStringLiteral("00007"), QString());
    banco::insere(db(), "operadores", {{"codigo", "00007"}, {"nome", "Ana Souza"}});
    banco::insere(db(), "clientes", {{"codigo", "00042"}, {"razaosocial", "João da Silva"}});
  }
  // Windows are closed while the environment still exists; only then is it dropped.
  void cleanup() {
    fechajanelas();
    amb.reset();
  }

  // Option "02" is recorded before the main window opens.
  void turnocompleto() {
    funcoesregistro::gravaopcao(QStringLiteral("02"), true);
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    // With an empty database the main window starts showing the box as closed.
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixafechado());

    // Opening with change: typed 50, stored 50,00; Enter confirms.
    p->item(QStringLiteral("mnuabrecaixa"))->trigger();
    // The opening panel hides the main window's button bar and offers "0,00" as the change.
    Frmfluxodecaixa* w = caixa();
    QVERIFY(w);
    QCOMPARE(visto(), QStringLiteral("Frameabrecaixa"));
    QVERIFY(!p->picbotoes->isVisible());
    QCOMPARE(w->txttroco->text(), QStringLiteral("0,00"));
    PARVELA_VERIFICA_JANELA(w, "abertura");
    // "50" typed and confirmed with Enter is stored and shown reformatted as "50,00". Afterwards
    // the window moves on to the flow list, which holds only the opening row.
    digita(w->txttroco, QStringLiteral("50"));
    QTest::keyClick(w->txttroco, Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Abertura de Caixa realizada com sucesso!"));
    QCOMPARE(w->txttroco->text(), QStringLiteral("50,00"));
    QCOMPARE(linhasde("injecao").value(0).value("valor").toString(), QStringLiteral("50,00"));
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixaaberto());
    QCOMPARE(visto(), QStringLiteral("Framefechacaixa"));
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColDescricao),
             QStringList{QStringLiteral("Abertura de Caixa Operador:Ana Souza")});
    // With the box open, opening is disabled and the flow, closing, withdrawal and injection
    // buttons are enabled.
    QVERIFY(!w->cmdabrecaixa->isEnabled());
    for (QPushButton* b : {w->cmdfluxo, w->cmdfecharcaixapasso1, w->cmdsangria, w->cmdtranfere})
      QVERIFY(b->isEnabled());

    // An exit and a monthly payment are stored by their own windows meanwhile.
    gravasaida("00001/26", "ABC1234", "12,50");
    gravamensal("00001/26", "00042", "150,00");

    // An injection whose reason was left at the prompt.
    QTest::mouseClick(w->Cmdcancelar[2], Qt::LeftButton);
    QCOMPARE(visto(), QStringLiteral("frameferramentasfluxo"));
    QTest::mouseClick(w->cmdtranfere, Qt::LeftButton);
    QCOMPARE(visto(), QStringLiteral("Frameinjecao"));
    QCOMPARE(w->combo[0]->currentText(), QStringLiteral("- Selecione aqui o motivo da Injeção -"));
    PARVELA_VERIFICA_JANELA(w, "injeção");
    // Enter pressed in the reason box confirms, just as in the amount box. The reason left at its
    // prompt is stored as "Não Especificado". The amount is stored as typed, "20", unlike the
    // opening's reformatted "50,00".
    digita(w->txtvalorinjecao, QStringLiteral("20"));
    // Enter in the reason box confirms, as in the amount box.
    w->combo[0]->setFocus();
    QTest::keyClick(w->combo[0], Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Injeção de Capital realizada com sucesso!"));
    QCOMPARE(w->combo[0]->currentText(), QStringLiteral("Não Especificado"));
    QCOMPARE(linhasde("injecao", "tipo = 1").value(0).value("descricao").toString(),
             QStringLiteral("Não Especificado"));
    QCOMPARE(linhasde("injecao", "tipo = 1").value(0).value("valor").toString(), QStringLiteral("20"));
    QCOMPARE(visto(), QStringLiteral("frameferramentasfluxo"));

    // A withdrawal one cent above the box is refused; one below is taken.
    QTest::mouseClick(w->cmdsangria, Qt::LeftButton);
    QCOMPARE(visto(), QStringLiteral("Framesangria"));
    QCOMPARE(w->txtvaloremcaixa->text(), QStringLiteral("232,50"));
    PARVELA_VERIFICA_JANELA(w, "sangria");
    digita(w->txtvalorsangria, QStringLiteral("232,51"));
    QTest::keyClick(w->txtvalorsangria, Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("O Valor a ser retirado está SUPERIOR ao valor no caixa, Operação Cancelada!"));
    QVERIFY(linhasde("sangria").isEmpty());
    QCOMPARE(visto(), QStringLiteral("Framesangria"));
    w->combo[1]->setEditText(QStringLiteral("Depósito"));
    digita(w->txtvalorsangria, QStringLiteral("32,50"));
    QTest::mouseClick(w->cmdretiracapital, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Retirada de Capital (Sangria) realizada com sucesso!"));
    QCOMPARE(visto(), QStringLiteral("frameferramentasfluxo"));

    // The flow: rows by table, descriptions, C/D, amounts, hidden columns, totals.
    QTest::mouseClick(w->cmdfluxo, Qt::LeftButton);
    QCOMPARE(visto(), QStringLiteral("Framefechacaixa"));
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColDescricao),
             QStringList({"Abertura de Caixa Operador:Ana Souza", "Injeção de Capital: Não Especificado",
                          "Estacionamento Veículo Placa ABC1234", "Retirada de Capital: Depósito",
                          "Recebimento de Mensalidade - Cliente: João da Silva"}));
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColCD), QStringList({"C", "C", "C", "D", "C"}));
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColValor),
             QStringList({"50,00", "20", "12,50", "32,50", "150,00"}));
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColTipo), QStringList({"1", "1", "2", "3", "4"}));
    // Hidden key and date of the monthly row come from its payment date 13/12/2026, the key
    // written year, month, day.
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColChave).last(), QStringLiteral("20261213"));
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColData).last(), QStringLiteral("13/12/2026"));
    // Columns 0, 4, 5 and 6 hold the hidden data and are kept out of view.
    for (int c : {0, 4, 5, 6}) QVERIFY(w->Listacaixa->isColumnHidden(c));
    QCOMPARE(w->txtvalorrecebido->text(), QStringLiteral("232,50"));
    QCOMPARE(w->txtvalorretirado->text(), QStringLiteral("32,50"));
    QCOMPARE(w->txtvaloremcaixa->text(), QStringLiteral("200,00"));
    // The stripes: green under a C row, red under a D row.
    const QImage faixas = w->picBg->pixmap().toImage();
    QVERIFY(!faixas.isNull());
    const int altura = faixas.height() / 5;
    QCOMPARE(faixas.pixelColor(2, altura / 2), QColor(192, 255, 192));
    QCOMPARE(faixas.pixelColor(2, altura * 3 + altura / 2), QColor(255, 192, 192));
    PARVELA_VERIFICA_JANELA(w, "fluxo");

    // Closing: the panel takes the flow's totals, then every row is closed.
    QTest::mouseClick(w->cmdfecharcaixa, Qt::LeftButton);
    QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
    QCOMPARE(w->txtrecebidos->text(), QStringLiteral("232,50"));
    QCOMPARE(w->txtdebitos->text(), QStringLiteral("32,50"));
    QCOMPARE(w->txtvalorcaixa->text(), QStringLiteral("200,00"));
    PARVELA_VERIFICA_JANELA(w, "fechamento");
    QTest::mouseClick(w->cmdfechandocaixa, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Fechamento de Caixa realizado com sucesso!"));
    // After confirming, no movement row is open, and a sangria row of type 0 records the 200,00
    // left in the box, itself already closed.
    QCOMPARE(abertas(), 0);
    const QVariantMap fechamento = linhasde("sangria", "tipo = 0").value(0);
    QCOMPARE(fechamento.value("valor").toString(), QStringLiteral("200,00"));
    QCOMPARE(fechamento.value("descricao").toString(), QStringLiteral("Fechamento de Caixa"));
    QCOMPARE(fechamento.value("fechado").toInt(), 1);
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixafechado());
    QCOMPARE(visto(), QStringLiteral("frameferramentasfluxo"));
    QVERIFY(w->cmdabrecaixa->isEnabled());
    for (QPushButton* b : {w->cmdfluxo, w->cmdfecharcaixapasso1, w->cmdsangria, w->cmdtranfere})
      QVERIFY(!b->isEnabled());
    // The list still shows the five rows it had before the closing.
    QCOMPARE(w->Listacaixa->topLevelItemCount(), 5);  // not rebuilt
    PARVELA_VERIFICA_JANELA(w, "ferramentas");

    // Leaving brings the main window's buttons back.
    QTest::mouseClick(w->cmdsair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!caixa());
    QVERIFY(p->picbotoes->isVisible());
  }

  // What each way in shows, by the box state and the covering of panels.
  void paineis_data() {
    // Whether an opening row is stored before the main window opens.
    QTest::addColumn<bool>("aberto");
    // Steps starting "mnu" trigger that main-window action, "Esc" presses Escape in the withdrawal
    // amount box, and any other step clicks the window's button of that object name, for example
    // "Cmdcancelar_5".
    QTest::addColumn<QStringList>("passos");  // main-window commands, or buttons of the window
    QTest::addColumn<QString>("painel");
    // The single message the steps should produce; empty means none.
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("carga, fechado") << false << QStringList{"mnuferramentas"} << "frameferramentasfluxo"
                                    << "";
    // Opening an already open box reports it and lands on the tools panel.
    QTest::newRow("abrir, já aberto") << true << QStringList{"mnuabrecaixa2"} << "frameferramentasfluxo"
                                      << "O Caixa encontra-se ABERTO.";
    QTest::newRow("fluxo pelo menu") << true << QStringList{"mnufluxodecaixa"} << "frameferramentasfluxo"
                                     << "";
    // Flow from the menu shows the tools panel; only the tools panel's flow button shows the list.
    QTest::newRow("fluxo pelo botão") << true << QStringList{"mnuferramentas", "cmdfluxo"} << "Framefechacaixa"
                                      << "";
    QTest::newRow("injeção pelo menu") << true << QStringList{"mnuinjecaocapital"} << "Frameinjecao"
                                       << "";
    QTest::newRow("sangria pelo menu") << true << QStringList{"mnuretiradacapital"} << "Framesangria"
                                       << "";
    QTest::newRow("fechar pelo menu") << true << QStringList{"mnufecharcaixa"} << "Framefecharcaixa"
                                      << "";
    QTest::newRow("fechar, passo 1") << true << QStringList{"mnuferramentas", "cmdfecharcaixapasso1"}
                                     << "Framefecharcaixa"
                                     << "";
    QTest::newRow("sair do fechamento") << true << QStringList{"mnufecharcaixa", "Cmdcancelar_5"}
                                        << "frameferramentasfluxo"
                                        << "";
    QTest::newRow("Esc na sangria") << true << QStringList{"mnuretiradacapital", "Esc"} << "frameferramentasfluxo"
                                    << "";
    // Asking for the tools again while the flow list is up replaces the list with the tools panel.
    QTest::newRow("ferramentas sobre o fluxo")
        << true << QStringList{"mnuferramentas", "cmdfluxo", "mnuferramentas"} << "frameferramentasfluxo"
        << "";
  }
  // Replays each row's steps on a fresh window and checks the visible panel, the messages produced
  // and the button states.
  void paineis() {
    QFETCH(bool, aberto);
    QFETCH(QStringList, passos);
    QFETCH(QString, painel);
    QFETCH(QString, mensagem);
    // A type 0 injection of 10,00 is what makes the box count as open.
    if (aberto) gravamovimento("injecao", "00001/26", "10,00", 0, "Abertura de Caixa");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    const int antes = amb->plataforma.mensagens.size();
    for (const QString& passo : passos) {
      if (passo.startsWith(QLatin1String("mnu"))) p->item(passo)->trigger();
      else if (passo == QLatin1String("Esc")) QTest::keyClick(caixa()->txtvalorsangria, Qt::Key_Escape);
      else QTest::mouseClick(caixa()->findChild<QPushButton*>(passo), Qt::LeftButton);
    }
    QCOMPARE(visto(), painel);
    QCOMPARE(mensagensdesde(antes), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // The open button is enabled exactly when the box is closed, the withdrawal button exactly
    // when it is open.
    QCOMPARE(caixa()->cmdabrecaixa->isEnabled(), !aberto);
    QCOMPARE(caixa()->cmdsangria->isEnabled(), aberto);
    // One panel on screen at a time.
    int vistos = 0;
    for (QGroupBox* g : caixa()->Frameprincipal->findChildren<PainelCaixa*>()) vistos += g->isVisible();
    QCOMPARE(vistos, 1);
    // The data tag doubles as the name of the window check for each row.
    PARVELA_VERIFICA_JANELA(caixa(), qPrintable(QString::fromUtf8(QTest::currentDataTag())));
  }

  // An injection or a withdrawal done from the menu, then the menu again:
  // the panel starts a new one, with the reason prompt and "0,00" and the
  // focus in the reason, so the keys go reason, Tab, amount, Enter.
  void novaoperacaopelomenu_data() {
    // Menu action that opens the panel.
    QTest::addColumn<QString>("comando");
    // Table the operation is stored in.
    QTest::addColumn<QString>("tabela");
    // Prompt the reason box shows on a fresh panel.
    QTest::addColumn<QString>("inicial");
    QTest::newRow("injeção") << "mnuinjecaocapital"
                             << "injecao"
                             << "- Selecione aqui o motivo da Injeção -";
    QTest::newRow("sangria") << "mnuretiradacapital"
                             << "sangria"
                             << "- Selecione aqui o motivo da Sangria -";
  }
  // Runs the same operation twice through the menu. The second pass checks that the panel is reset
  // after a stored operation, not left with the previous reason and amount.
  void novaoperacaopelomenu() {
    QFETCH(QString, comando);
    QFETCH(QString, tabela);
    QFETCH(QString, inicial);
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    const QStringList motivos{QStringLiteral("Troco"), QStringLiteral("Lanche")};
    const QStringList valores{QStringLiteral("20,00"), QStringLiteral("30,00")};
    // Each pass stores one type 1 row, so after pass vez there are vez + 1 rows.
    for (int vez = 0; vez < 2; ++vez) {
      p->item(comando)->trigger();
      const bool injecao = tabela == QLatin1String("injecao");
      QComboBox* motivo = caixa()->combo[injecao ? 0 : 1];
      QLineEdit* valor = injecao ? caixa()->txtvalorinjecao : caixa()->txtvalorsangria;
      QCOMPARE(motivo->currentText(), inicial);
      QCOMPARE(valor->text(), QStringLiteral("0,00"));
      // Focus may land on the combo box's own line edit, a child of it, and may arrive through
      // queued events, hence the ancestor test and the retrying check.
      QTRY_VERIFY2(QApplication::focusWidget() &&
                       (QApplication::focusWidget() == motivo || motivo->isAncestorOf(QApplication::focusWidget())),
                   qPrintable(vez ? QStringLiteral("de novo") : QStringLiteral("primeira vez")));
      QTest::keyClicks(QApplication::focusWidget(), motivos[vez]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(valor));
      // Only "20" or "30" is typed; the check below parses the stored text and formats it again,
      // so "20" and "20,00" both pass as long as the amount matches.
      QTest::keyClicks(QApplication::focusWidget(), valores[vez].left(2));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTRY_COMPARE(linhasde(tabela, QStringLiteral("tipo = 1")).size(), vez + 1);
      const QVariantMap gravada = linhasde(tabela, QStringLiteral("tipo = 1")).at(vez);
      QCOMPARE(gravada.value("descricao").toString(), motivos[vez]);
      QCOMPARE(Dinheiro::le(gravada.value("valor").toString())->formata(), valores[vez]);
    }
  }

  // The injection reasons list is written before the window is created, so the window loads it at
  // creation.
  void motivosdalista() {
    QVERIFY(
        gravalista(funcoesgerais::retornaarquivodados(1), {{"001", "Troco extra", ""}}));
    Frmfluxodecaixa* w = janelas::instancia<Frmfluxodecaixa>(kNome);
    // The list entry appears as "code - name" at index 1; the prompt stays as current text in both
    // reason boxes.
    QCOMPARE(w->combo[0]->findText(QStringLiteral("001 - Troco extra")), 1);
    QCOMPARE(w->combo[0]->currentText(), QStringLiteral("- Selecione aqui o motivo da Injeção -"));
    QCOMPARE(w->combo[1]->currentText(), QStringLiteral("- Selecione aqui o motivo da Sangria -"));
  }

  // Reasons the other counter adds to the small lists while the cash box
  // stays open are offered once the menu brings the window back; the reason
  // the operator was typing stays. Each is then chosen with the arrows and
  // stored.
  void motivosdooutrobalcaopelomenu() {
    // Data file 1 holds the injection reasons and data file 2 the withdrawal reasons.
    const QString injecao = funcoesgerais::retornaarquivodados(1);
    const QString sangria = funcoesgerais::retornaarquivodados(2);
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    QVERIFY(gravalista(injecao, {{"001", "Troco extra", ""}}));
    QVERIFY(gravalista(sangria, {{"001", "Vale", ""}}));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuinjecaocapital"))->trigger();
    Frmfluxodecaixa* w = caixa();
    QVERIFY(w);
    QComboBox* motivo = w->combo[0];
    QTRY_VERIFY(QApplication::focusWidget() &&
                (QApplication::focusWidget() == motivo || motivo->isAncestorOf(QApplication::focusWidget())));
    // Partly typed text "Lan" while the list does not hold "002 - Lanche" yet.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Lan"));
    QCOMPARE(motivo->findText(QStringLiteral("002 - Lanche")), -1);

    // Both lists are rewritten while the window stays open, as the other counter would.
    QVERIFY(gravalista(injecao, {{"001", "Troco extra", ""}, {"002", "Lanche", ""}}));
    QVERIFY(gravalista(sangria, {{"001", "Vale", ""}, {"002", "Gasolina", ""}}));
    // The menu brings back the same window rather than a new one. It reloads the list, so "002 -
    // Lanche" is now at index 2, while keeping the typed "Lan".
    p->item(QStringLiteral("mnuinjecaocapital"))->trigger();
    QCOMPARE(caixa(), w);
    QCOMPARE(motivo->currentText(), QStringLiteral("Lan"));
    QCOMPARE(motivo->findText(QStringLiteral("002 - Lanche")), 2);
    motivo->setFocus();
    // Down arrows walk the list until the wanted entry shows; the bound by count ends the loop
    // even if it is never reached.
    for (int i = 0; i < motivo->count() && motivo->currentText() != QLatin1String("002 - Lanche"); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(motivo->currentText(), QStringLiteral("002 - Lanche"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtvalorinjecao));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(linhasde("injecao", "tipo = 1").size(), 1);
    QCOMPARE(linhasde("injecao", "tipo = 1").at(0).value("descricao").toString(), QStringLiteral("002 - Lanche"));

    // The withdrawal panel of the same window offers the new withdrawal reason too and starts from
    // its prompt.
    p->item(QStringLiteral("mnuretiradacapital"))->trigger();
    QCOMPARE(caixa(), w);
    QComboBox* retirada = w->combo[1];
    QCOMPARE(retirada->currentText(), QStringLiteral("- Selecione aqui o motivo da Sangria -"));
    QTRY_VERIFY(QApplication::focusWidget() &&
                (QApplication::focusWidget() == retirada || retirada->isAncestorOf(QApplication::focusWidget())));
    for (int i = 0; i < retirada->count() && retirada->currentText() != QLatin1String("002 - Gasolina"); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(retirada->currentText(), QStringLiteral("002 - Gasolina"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(linhasde("sangria", "tipo = 1").size(), 1);
    QCOMPARE(linhasde("sangria", "tipo = 1").at(0).value("descricao").toString(), QStringLiteral("002 - Gasolina"));
  }

  // An index of the open rows or of the yearly codes dropped by another
  // program while this one works: the box still opens, lists and closes,
  // and the folder has the index again at its next opening.
  void indiceausente_data() {
    // Each row drops one index: one of the four open-row indices, or the yearly-codes index of
    // sangria.
    QTest::addColumn<QString>("indice");
    for (const char* i : {"mensal_fechado", "saida_fechado", "injecao_fechado", "sangria_fechado", "sangria_seqano"})
      QTest::newRow(i) << QString::fromLatin1(i);
  }
  // Three open rows make the box open: 100,00 opening, 12,50 exit and 150,00 monthly payment.
  void indiceausente() {
    QFETCH(QString, indice);
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    gravasaida("00001/26", "ABC1234", "12,50");
    gravamensal("00001/26", "00042", "150,00");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    // The index is dropped through a separate connection on the same database file while this
    // program has it open.
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {QStringLiteral("DROP INDEX ") + indice});
    // sqlite_master has a row for the index while it exists; banco::valor gives an invalid
    // QVariant when there is none.
    const auto temindice = [&indice] {
      return banco::valor(db(), QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = :n"),
                          {{QStringLiteral(":n"), indice}})
          .isValid();
    };
    QVERIFY(!temindice());

    const int antes = int(amb->plataforma.mensagens.size());
    p->item(QStringLiteral("mnuabrecaixa"))->trigger();
    // Opening an open box only reports it, and the list still shows all three rows without the
    // index.
    QCOMPARE(mensagensdesde(antes), QStringList{QStringLiteral("O Caixa encontra-se ABERTO.")});
    Frmfluxodecaixa* w = caixa();
    QVERIFY(w);
    QCOMPARE(coluna(w->Listacaixa, Frmfluxodecaixa::ColDescricao),
             QStringList({"Abertura de Caixa Operador:Ana Souza", "Estacionamento Veículo Placa ABC1234",
                          "Recebimento de Mensalidade - Cliente: João da Silva"}));

    p->item(QStringLiteral("mnufecharcaixa"))->trigger();
    QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
    // 100,00 + 12,50 + 150,00 = 262,50 goes into the closing row.
    QCOMPARE(w->txtvalorcaixa->text(), QStringLiteral("262,50"));
    QTest::mouseClick(w->cmdfechandocaixa, Qt::LeftButton);
    // mid(1) skips the "already open" message recorded earlier in this test.
    QCOMPARE(mensagensdesde(antes).mid(1), QStringList{QStringLiteral("Fechamento de Caixa realizado com sucesso!")});
    QCOMPARE(abertas(), 0);
    QCOMPARE(linhasde("sangria", "tipo = 0").value(0).value("valor").toString(), QStringLiteral("262,50"));

    // Closing the windows and every connection makes the next db() call open the database again,
    // and that opening is expected to restore the index.
    fechajanelas();
    funcoesconexao::fechaconexoes();
    QVERIFY(temindice());
  }

  // A reason chosen from the list, then changed in the small list by the
  // other counter. Brought back by the menu meanwhile, the window shows the
  // entry that holds the code now, and that is stored. Left open, the
  // window refuses an entry the list no longer holds as shown (renamed, or
  // replaced by a new entry that got its code): nothing is stored, the box
  // lists the reasons as stored now and the operator is told; the next
  // Enter stores what then shows. An entry removed with its code left free
  // goes as it was chosen; one left as it was, as it is, also where an
  // older list repeats its code.
  void motivorenomeadonooutrobalcao_data() {
    using R = QList<subcadastros::Registro>;
    // 0 selects the injection reasons, file 1 and table injecao; 1 the withdrawal reasons, file 2
    // and table sangria.
    QTest::addColumn<int>("lista");  // 0 injection, 1 withdrawal
    // Whether the menu brings the window back after the list changes, or the window simply stays
    // open.
    QTest::addColumn<bool>("pelomenu");
    // List file when the reason is chosen.
    QTest::addColumn<R>("antes");
    // Entry chosen with the arrows.
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<R>("agora");         // the list as the other counter left it
    QTest::addColumn<QString>("depois");  // shown after a refusal, "" when none
    // Description the stored row must end up with.
    QTest::addColumn<QString>("guardado");
    // tres is the baseline. renomeado renames code 002, removido drops it, quatro and trocado put
    // a different name under 004, and repete has two entries with code 002.
    const R tres{{"001", "Vale", ""}, {"002", "Gasolina", ""}, {"003", "Lanche", ""}};
    const R renomeado{{"001", "Vale", ""}, {"002", "Gasolina aditivada", ""}, {"003", "Lanche", ""}};
    const R removido{{"001", "Vale", ""}, {"003", "Lanche", ""}};
    const R quatro{
        {"001", "Aluguel", ""}, {"002", "Empréstimo", ""}, {"003", "Sócio", ""}, {"004", "Transferência Bancária", ""}};
    const R trocado{{"001", "Aluguel", ""}, {"002", "Empréstimo", ""}, {"003", "Sócio", ""}, {"004", "Troco", ""}};
    const R repete{{"001", "Vale", ""}, {"002", "Gasolina", ""}, {"002", "Lanche", ""}};
    const R repeterenomeado{{"001", "Vale", ""}, {"002", "Gasolina", ""}, {"002", "Lanches", ""}};
    const QString gasolina = QStringLiteral("002 - Gasolina");
    const QString aditivada = QStringLiteral("002 - Gasolina aditivada");
    const QString transferencia = QStringLiteral("004 - Transferência Bancária");
    for (int lista : {0, 1}) {
      const QString nome = lista == 0 ? QStringLiteral("injeção, ") : QStringLiteral("retirada, ");
      const QString selecione = lista == 0 ? QStringLiteral("- Selecione aqui o motivo da Injeção -")
                                           : QStringLiteral("- Selecione aqui o motivo da Sangria -");
      const auto linha = [&nome](const char* caso) -> QTestData& {
        return QTest::newRow(qPrintable(nome + QLatin1String(caso)));
      };
      // Through the menu the list is reloaded before Enter, so the renamed entry already shows and
      // is stored with no refusal. With the window left open, the first Enter is refused, "002 -
      // Gasolina aditivada" is shown, and the second Enter stores it.
      linha("renomeado, pelo menu") << lista << true << tres << gasolina << renomeado << "" << aditivada;
      linha("renomeado, janela aberta") << lista << false << tres << gasolina << renomeado << aditivada << aditivada;
      linha("trocado sob o mesmo código") << lista << false << quatro << transferencia << trocado << "004 - Troco"
                                          << "004 - Troco";
      // A removed entry whose code is no longer in the list is stored as it was chosen, with or
      // without the menu.
      linha("removido, pelo menu") << lista << true << tres << gasolina << removido << "" << gasolina;
      linha("removido, janela aberta") << lista << false << tres << gasolina << removido << "" << gasolina;
      linha("sem mudança, pelo menu") << lista << true << tres << gasolina << tres << "" << gasolina;
      linha("sem mudança, janela aberta") << lista << false << tres << gasolina << tres << "" << gasolina;
      linha("lista antiga repete o código, sem mudança") << lista << false << repete << "002 - Lanche" << repete << ""
                                                         << "002 - Lanche";
      // Of two entries holding the code, neither is taken for the one shown:
      // nothing is chosen, and the prompt goes as "Não Especificado".
      linha("lista antiga repete o código, renomeado")
          << lista << false << repete << "002 - Lanche" << repeterenomeado << selecione << "Não Especificado";
      linha("lista antiga repete o código, renomeado, pelo menu")
          << lista << true << repete << "002 - Lanche" << repeterenomeado << selecione << "Não Especificado";
    }
  }
  // Chooses the reason with arrows, types 5 in the amount box, rewrites the list, optionally
  // brings the window back by the menu, then confirms with Enter, once more after a refusal.
  void motivorenomeadonooutrobalcao() {
    QFETCH(int, lista);
    QFETCH(bool, pelomenu);
    QFETCH(QList<subcadastros::Registro>, antes);
    QFETCH(QString, escolhido);
    QFETCH(QList<subcadastros::Registro>, agora);
    QFETCH(QString, depois);
    QFETCH(QString, guardado);
    // lista 0 gives data file 1, lista 1 gives data file 2.
    const QString arquivo = funcoesgerais::retornaarquivodados(lista + 1);
    const QString tabela = lista == 0 ? QStringLiteral("injecao") : QStringLiteral("sangria");
    const QString menu = lista == 0 ? QStringLiteral("mnuinjecaocapital") : QStringLiteral("mnuretiradacapital");
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    QVERIFY(gravalista(arquivo, antes));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(menu)->trigger();
    Frmfluxodecaixa* w = caixa();
    QVERIFY(w);
    QComboBox* motivo = w->combo[lista];
    QLineEdit* valor = lista == 0 ? w->txtvalorinjecao : w->txtvalorsangria;
    // Panel shown before the change, which a refusal must keep.
    const QString painel = visto();
    QTRY_VERIFY(QApplication::focusWidget() &&
                (QApplication::focusWidget() == motivo || motivo->isAncestorOf(QApplication::focusWidget())));
    for (int i = 0; i < motivo->count() && motivo->currentText() != escolhido; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(motivo->currentText(), escolhido);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(valor));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));

    QVERIFY(gravalista(arquivo, agora));
    if (pelomenu) {
      // The same window must come back. When no refusal is expected it already shows what will be
      // stored. Focus goes back to the amount so Enter is pressed there.
      p->item(menu)->trigger();
      QCOMPARE(caixa(), w);
      if (depois.isEmpty()) QCOMPARE(motivo->currentText(), guardado);
      valor->setFocus();
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(valor));
    const int mensagens = int(amb->plataforma.mensagens.size());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // A refusal names the reason as chosen, stores nothing and keeps the panel and the typed "5".
    // The reasons are listed as stored now: a blank entry first, then "code - name" in file order.
    // The box shows depois, and focus stays in the amount box so the next Enter confirms.
    if (!depois.isEmpty()) {
      QCOMPARE(mensagensdesde(mensagens),
               QStringList{QStringLiteral("Nada foi gravado: o motivo \"%1\" foi alterado em outra janela ou em outro "
                                          "balcão enquanto estava na tela.\nA lista de motivos é mostrada agora como "
                                          "está guardada. Confira o motivo e confirme novamente.")
                               .arg(escolhido)});
      QVERIFY(linhasde(tabela, "tipo = 1").isEmpty());
      QCOMPARE(visto(), painel);
      QCOMPARE(motivo->currentText(), depois);
      QStringList itens{QStringLiteral(" ")};
      for (const subcadastros::Registro& r : agora) itens << r.codigo + QStringLiteral(" - ") + r.nome;
      QStringList listados;
      for (int i = 0; i < motivo->count(); ++i) listados << motivo->itemText(i);
      QCOMPARE(listados, itens);
      QCOMPARE(valor->text(), QStringLiteral("5"));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(valor));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // One row in the end, with guardado as description and as the box's text. Messages are one
    // success, plus the refusal when there was one.
    QTRY_COMPARE(linhasde(tabela, "tipo = 1").size(), 1);
    QCOMPARE(linhasde(tabela, "tipo = 1").at(0).value("descricao").toString(), guardado);
    QCOMPARE(motivo->currentText(), guardado);
    QCOMPARE(mensagensdesde(mensagens).size(), depois.isEmpty() ? 1 : 2);
  }

  // Non-numeric change is rejected by the confirm button with a message starting "Valor inválido";
  // no opening is stored and the opening panel stays.
  void valorinvalidonaoguarda() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuabrecaixa"))->trigger();
    digita(caixa()->txttroco, QStringLiteral("abc"));
    QTest::mouseClick(caixa()->cmdabrecaixa2, Qt::LeftButton);
    QVERIFY(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Valor inválido")));
    QVERIFY(linhasde("injecao").isEmpty());
    QCOMPARE(visto(), QStringLiteral("Frameabrecaixa"));
  }

  // A write that fails halfway through the closing, or that a trigger
  // another tool left ignores, leaves every row open and the box open, and
  // the operator is told; no closing is said done.
  void fechamentofalho_data() {
    QTest::addColumn<QString>("gatilho");
    // Aborts the statement whenever a monthly payment row is being marked closed.
    QTest::newRow("falha") << "CREATE TRIGGER falha BEFORE UPDATE ON mensal WHEN NEW.fechado = 1 "
                              "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END";
    // Silently skips every update of an exit row, so that row stays open without any error being
    // raised.
    QTest::newRow("ignorada") << "CREATE TRIGGER falha BEFORE UPDATE ON saida BEGIN SELECT RAISE(IGNORE); END";
  }
  // The closing panel is already showing when the trigger is installed, so only the confirmation
  // meets it.
  void fechamentofalho() {
    QFETCH(QString, gatilho);
    gravamovimento("injecao", "00001/26", "50,00", 0, "Abertura de Caixa");
    gravasaida("00001/26", "ABC1234", "12,50");
    gravamensal("00001/26", "00042", "150,00");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnufecharcaixa"))->trigger();
    const QList<QVariantMap> antes = linhasde("injecao") + linhasde("saida") + linhasde("sangria") + linhasde("mensal");
    banco::executa(db(), gatilho);
    const int n = amb->plataforma.mensagens.size();
    QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
    // All four tables are compared row by row with the snapshot, so no row may stay closed even if
    // its update ran before the failure.
    QCOMPARE(linhasde("injecao") + linhasde("saida") + linhasde("sangria") + linhasde("mensal"), antes);
    QCOMPARE(mensagensdesde(n).size(), 1);
    QVERIFY(!mensagensdesde(n).contains(QStringLiteral("Fechamento de Caixa realizado com sucesso!")));
    // The closing panel stays, opening remains disabled and the main window does not show the box
    // as closed.
    QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
    QVERIFY(!caixa()->cmdabrecaixa->isEnabled());
    QVERIFY(p->painelcaixa->text() != Frmprincipal::textocaixafechado());

    // Closing an empty list writes no empty closing.
    banco::executa(db(), "DROP TRIGGER falha");
    banco::executa(db(), "UPDATE injecao SET fechado = 1");
    banco::executa(db(), "UPDATE saida SET fechado = 1");
    banco::executa(db(), "UPDATE mensal SET fechado = 1");
    QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("O Caixa já está FECHADO!"));
    QVERIFY(linhasde("sangria").isEmpty());
  }

  // The two layouts, line by line, from a small list: long descriptions and
  // amounts are cut to their columns.
  void textoimpressao_data() {
    QTest::addColumn<bool>("mini");
    QTest::addColumn<QStringList>("linhas");
    // Rule of 98 dashes separating the sections of the plain paper layout.
    const QString regra(98, QLatin1Char('-'));
    // Header built from the estacionamento row: trade name, then street, district and city joined
    // by " ,", then phone. Only the plain paper layout has it.
    const QStringList cab{"",
                          regra,
                          "estacionamento : Central",
                          "Endereço       : Rua A ,Centro ,Niterói",
                          "Tel            : 2222-3333",
                          regra};
    // Description cut to 44 characters and amount cut to 8 characters, right-aligned in 12. The
    // opening description has 36 characters, so 8 pad spaces plus 7 before "50,00" make the 15.
    // "Retirada de Capital: pagamento do fornecedor de material" keeps its first 44 characters,
    // and "12345678,90" becomes "12345678" after 4 spaces.
    QTest::newRow("papel comum")
        << false
        << (cab + QStringList{"Fluxo de Caixa", regra, "Data: 14/12/2026", "Operador: Ana Souza", regra,
                              "Data      C/D  Descrição                                  Valor", "",
                              "14/12/2026 C  Abertura de Caixa Operador:Ana Souza" + QString(8 + 4 + 3, ' ') + "50,00",
                              "14/12/2026 D  Retirada de Capital: pagamento do fornecedor    12345678", regra,
                              "Valor Recebido: R$     50,00", "Valor Retirado: R$12345678,9",
                              "Valor em caixa: R$-12345628,", regra});
    // Narrow layout: no header or rules, description cut to 6 characters, amount cut to 8 and
    // right-aligned after one space, for example "   50,00".
    QStringList mini{"",
                     "Fluxo de Caixa",
                     "",
                     "Data: 14/12/2026",
                     "Operador: Ana Souza",
                     "",
                     "Data C/D  Descrição   Valor",
                     "",
                     "14/12/2026 C Abertu    50,00",
                     "14/12/2026 D Retira 12345678",
                     "",
                     "Valor Recebido: R$     50,00",
                     "Valor Retirado: R$12345678,9",
                     "Valor em caixa: R$-12345628,"};
    // The narrow layout ends with nine empty lines.
    for (int i = 0; i < 8; ++i) mini << "";
    mini << "";
    QTest::newRow("mini impressora") << true << mini;
  }
  void textoimpressao() {
    QFETCH(bool, mini);
    QFETCH(QStringList, linhas);
    // Establishment data the plain paper header is built from.
    banco::insere(db(), "estacionamento",
                  {{"sobra", "1"},
                   {"fantasia", "Central"},
                   {"rua", "Rua A"},
                   {"bairro", "Centro"},
                   {"cidade", "Niterói"},
                   {"tel", "2222-3333"}});
    gravamovimento("injecao", "00001/26", "50,00", 0, "Abertura de Caixa");
    // An amount too wide for every column, so each layout shows how it is cut.
    gravamovimento("sangria", "00001/26", "12345678,90", 1, "pagamento do fornecedor de material");

    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuferramentas"))->trigger();
    QTest::mouseClick(caixa()->cmdfluxo, Qt::LeftButton);
    // Stored after the list was built: neither printed nor in the totals.
    gravasaida("00001/26", "ABC1234", "12,50");

    // Answering yes to the question picks the narrow layout, no the plain paper layout.
    amb->plataforma.respostas << (mini ? Resposta::Sim : Resposta::Nao);
    const int n = amb->plataforma.mensagens.size();
    QTest::mouseClick(caixa()->cmdemitir, Qt::LeftButton);
    // The question defaults to no, the plain paper layout, and the printout leaves the main window
    // visible and the report sheet shown.
    const PlataformaTeste::Pergunta q = amb->plataforma.perguntasFeitas.last();
    QCOMPARE(q.texto, QStringLiteral("Deseja Imprimir em Mini_Impressora(SIM) ou Papel Comum(NÃO) ?"));
    QCOMPARE(int(q.padrao), int(Resposta::Nao));
    QCOMPARE(mensagensdesde(n), QStringList{QStringLiteral("Relatório de fluxo de caixa emitido com sucesso!")});
    QVERIFY(p->isVisible());
    Frmfolhaderelatorio* folha = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
    QVERIFY(folha && folha->isVisible());
    QCOMPARE(folha->txtrelatorio->toPlainText().split(QLatin1Char('\n')), linhas);

    // The text itself ends its lines in CR LF.
    const QString texto = impressaofluxo::texto(
        mini ? impressaofluxo::Layout::MiniImpressora : impressaofluxo::Layout::PapelComum,
        {QStringLiteral("14/12/2026"), QStringLiteral("Ana Souza"),
         mini ? QString() : funcoesgerais::cabecalhorelatorio()},
        {{"14/12/2026", "C", "Abertura de Caixa Operador:Ana Souza", "50,00"},
         {"14/12/2026", "D", "Retirada de Capital: pagamento do fornecedor de material", "12345678,90"}},
        "50,00", "12345678,90", "-12345628,90");
    QCOMPARE(texto, linhas.join(kFim));
  }

  // A withdrawal made in the cash window, then Fechar Caixa from the main
  // menu with the window still open: the panel shows the box of now and the
  // closing closes the withdrawal with the rest.
  void fecharpelomenuaposretirada() {
    // Opens with 100 from the opening panel, goes to the tools, then withdraws 30.
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuabrecaixa"))->trigger();
    digita(caixa()->txttroco, QStringLiteral("100"));
    QTest::keyClick(caixa()->txttroco, Qt::Key_Return);
    QTest::mouseClick(caixa()->Cmdcancelar[2], Qt::LeftButton);
    QTest::mouseClick(caixa()->cmdsangria, Qt::LeftButton);
    digita(caixa()->txtvalorsangria, QStringLiteral("30"));
    QTest::keyClick(caixa()->txtvalorsangria, Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Retirada de Capital (Sangria) realizada com sucesso!"));

    // The closing panel reached by the menu includes the withdrawal just made: 100,00 received,
    // 30,00 withdrawn, 70,00 in the box, which the closing row then records.
    p->item(QStringLiteral("mnufecharcaixa"))->trigger();
    QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
    QCOMPARE(caixa()->txtrecebidos->text(), QStringLiteral("100,00"));
    QCOMPARE(caixa()->txtdebitos->text(), QStringLiteral("30,00"));
    QCOMPARE(caixa()->txtvalorcaixa->text(), QStringLiteral("70,00"));
    QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Fechamento de Caixa realizado com sucesso!"));
    QCOMPARE(abertas(), 0);
    QCOMPARE(linhasde("sangria", "tipo = 0").value(0).value("valor").toString(), QStringLiteral("70,00"));
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixafechado());
    // The next opening finds the box closed.
    p->item(QStringLiteral("mnuabrecaixa"))->trigger();
    QCOMPARE(visto(), QStringLiteral("Frameabrecaixa"));
  }

  // A reason pasted with a line break into the injection's reason box is
  // stored on one line, and the flow printout shows it on one line with its
  // amount in the amount column.
  void motivocomquebra() {
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuinjecaocapital"))->trigger();
    QComboBox* motivo = caixa()->combo[0];
    // The line break is pasted through the clipboard into the reason's line edit. Only the start
    // is checked here, because what the edit keeps of the line break is left to Qt.
    motivo->setFocus();
    motivo->lineEdit()->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("Troco\r\nextra"));
    QTest::keyClick(motivo->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(motivo->currentText().startsWith(QStringLiteral("Troco")));
    digita(caixa()->txtvalorinjecao, QStringLiteral("20"));
    QTest::keyClick(caixa()->txtvalorinjecao, Qt::Key_Return);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Injeção de Capital realizada com sucesso!"));
    // The stored and shown reason has the line break turned into one space.
    QCOMPARE(linhasde("injecao", "tipo = 1").value(0).value("descricao").toString(), QStringLiteral("Troco extra"));
    QCOMPARE(motivo->currentText(), QStringLiteral("Troco extra"));

    // Rebuilds the flow so it includes the injection, then prints on plain paper by answering no.
    QTest::mouseClick(caixa()->cmdfluxo, Qt::LeftButton);
    amb->plataforma.respostas << Resposta::Nao;
    QTest::mouseClick(caixa()->cmdemitir, Qt::LeftButton);
    Frmfolhaderelatorio* folha = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
    QVERIFY(folha);
    const QStringList linhas = folha->txtrelatorio->toPlainText().split(QLatin1Char('\n'));
    // The row follows the plain paper layout: date, " C  ", description padded to 44, then the
    // amount right-aligned in 12, giving 10 spaces and "20".
    QVERIFY2(linhas.contains(QStringLiteral("14/12/2026 C  ") +
                             QStringLiteral("Injeção de Capital: Troco extra").leftJustified(44) +
                             QStringLiteral("          20")),
             qPrintable(linhas.join(QLatin1Char('\n'))));
    QVERIFY(!linhas.contains(QStringLiteral("extra")));
  }

  // The closing panel open, then this program stores a movement: a
  // withdrawal or an injection from the main menu, an exit or a monthly
  // payment in another window. Before the confirmation the panel shows the
  // box as stored now, and the closing stores what the drawer holds.
  void fechamentoaposmovimento_data() {
    // How the new movement is stored: a menu action, or "saida" and "mensal" for an exit or
    // monthly payment stored through their own functions.
    QTest::addColumn<QString>("movimento");
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("pago");
    QTest::addColumn<QString>("emcaixa");
    // Before the movement the box holds 100,00 opening + 150,00 monthly = 250,00. A 30 withdrawal
    // leaves 220,00, a 40 injection makes 290,00, a 12,50 exit 262,50 and a 60,00 monthly payment
    // 310,00.
    QTest::newRow("retirada pelo menu") << "mnuretiradacapital"
                                        << "250,00"
                                        << "30,00"
                                        << "220,00";
    QTest::newRow("injeção pelo menu") << "mnuinjecaocapital"
                                       << "290,00"
                                       << "0,00"
                                       << "290,00";
    QTest::newRow("saída em outra janela") << "saida"
                                           << "262,50"
                                           << "0,00"
                                           << "262,50";
    QTest::newRow("mensalidade em outra janela") << "mensal"
                                                 << "310,00"
                                                 << "0,00"
                                                 << "310,00";
  }
  // The closing panel is opened first. After the movement the window is expected to be back on it,
  // with totals already reflecting the movement and no further click.
  void fechamentoaposmovimento() {
    QFETCH(QString, movimento);
    QFETCH(QString, recebido);
    QFETCH(QString, pago);
    QFETCH(QString, emcaixa);
    namespace fm = funcoescadastromensalidades;
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    // Monthly payment of 150,00 for 12/2026; the third argument is the amount that enters the box,
    // as the totals show.
    fm::gravamensal("00042", "10", "150,00", "150,00", 12, 2026, "ABC1234");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnufecharcaixa"))->trigger();
    QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
    QCOMPARE(caixa()->txtvalorcaixa->text(), QStringLiteral("250,00"));

    if (movimento == QLatin1String("mnuretiradacapital")) {
      // A withdrawal from the menu switches to the withdrawal panel; after Enter the window
      // returns to the closing panel it came from.
      p->item(movimento)->trigger();
      QCOMPARE(visto(), QStringLiteral("Framesangria"));
      digita(caixa()->txtvalorsangria, QStringLiteral("30"));
      QTest::keyClick(caixa()->txtvalorsangria, Qt::Key_Return);
      QCOMPARE(amb->plataforma.ultimaMensagem(),
               QStringLiteral("Retirada de Capital (Sangria) realizada com sucesso!"));
    } else if (movimento == QLatin1String("mnuinjecaocapital")) {
      p->item(movimento)->trigger();
      QCOMPARE(visto(), QStringLiteral("Frameinjecao"));
      digita(caixa()->txtvalorinjecao, QStringLiteral("40"));
      QTest::keyClick(caixa()->txtvalorinjecao, Qt::Key_Return);
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Injeção de Capital realizada com sucesso!"));
    } else if (movimento == QLatin1String("saida")) {
      // The exit needs a matching entry row for the same code and plate. Its 1250 cents is 12,50,
      // stored at the fixed clock.
      banco::insere(db(), "entrada",
                    {{"codigo", "00001/26"}, {"data", "14/12/2026"}, {"hora", "08:00:00"}, {"placa", "XYZ9876"}});
      funcoessaida::registrasaida(QStringLiteral("00001/26"), QStringLiteral("XYZ9876"), Dinheiro::deCentavos(1250),
                                  QString(), amb->plataforma.relogio);
    } else {
      fm::gravamensal("00042", "10", "60,00", "150,00", 11, 2026, "ABC1234");
    }
    QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
    QCOMPARE(caixa()->txtrecebidos->text(), recebido);
    QCOMPARE(caixa()->txtdebitos->text(), pago);
    QCOMPARE(caixa()->txtvalorcaixa->text(), emcaixa);

    QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Fechamento de Caixa realizado com sucesso!"));
    QCOMPARE(abertas(), 0);
    // The closing row stores the same amount the panel showed.
    QCOMPARE(linhasde("sangria", "tipo = 0").value(0).value("valor").toString(), emcaixa);
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixafechado());
  }

  // The closing listed, then another counter reverses the newest payment
  // and receives another: the closing refuses and closes nothing, shows the
  // box of now, and the next press closes exactly what it shows. Done by
  // this program, the panel shows the box of now at once.
  void fechamentoaposestorno_data() {
    // True: the reversal and the new payment go through this program's functions. False: another
    // connection deletes the payment and stores a new one under the freed code 00002/26.
    QTest::addColumn<bool>("mesmoprograma");
    QTest::newRow("estorno e recebimento") << true;
    QTest::newRow("código tomado de novo") << false;  // a counter that reissues a freed code
  }
  void fechamentoaposestorno() {
    QFETCH(bool, mesmoprograma);
    namespace fm = funcoescadastromensalidades;
    // Box of 100,00 + 300,00 + 150,00 = 550,00. Payment codes are issued in sequence: 00001/26,
    // 00002/26, 00003/26.
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    QCOMPARE(fm::gravamensal("00042", "10", "300,00", "300,00", 11, 2026, "ABC1234"), QStringLiteral("00001/26"));
    QCOMPARE(fm::gravamensal("00042", "10", "150,00", "300,00", 12, 2026, "ABC1234"), QStringLiteral("00002/26"));
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnufecharcaixa"))->trigger();
    QCOMPARE(caixa()->txtvalorcaixa->text(), QStringLiteral("550,00"));

    if (mesmoprograma) {
      // Reversing the 150,00 payment and receiving 90,00 leaves 550,00 - 150,00 + 90,00 = 490,00,
      // shown at once without leaving the closing panel.
      QVERIFY(estornalistado(QStringLiteral("00042"), QStringLiteral("00002/26")) == cadastro::Conferencia::Igual);
      QCOMPARE(fm::gravamensal("00042", "10", "90,00", "300,00", 12, 2026, "ABC1234"), QStringLiteral("00003/26"));
      QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
      QCOMPARE(caixa()->txtvalorcaixa->text(), QStringLiteral("490,00"));
    } else {
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {"DELETE FROM mensal WHERE codigo = '00002/26'",
                   "INSERT INTO mensal (codigo, operador, codigocliente, datapagamento, valorpago, refmesano, placa, "
                   "fechado) VALUES ('00002/26', '00007', '00042', '14/12/2026', '90,00', '122026', 'ABC1234', 0)"});
    }
    // Changes made by the other connection reach the panel only on confirmation. That first press
    // closes nothing, says so in one message, leaves every row as it was, and shows 490,00.
    if (!mesmoprograma) {
      const QList<QVariantMap> antes = movimentos();
      const int n = amb->plataforma.mensagens.size();
      QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
      QCOMPARE(mensagensdesde(n).size(), 1);
      QVERIFY2(mensagensdesde(n).first().contains(QStringLiteral("Nenhum movimento foi fechado")),
               qPrintable(mensagensdesde(n).first()));
      QCOMPARE(movimentos(), antes);
      QCOMPARE(visto(), QStringLiteral("Framefecharcaixa"));
      QCOMPARE(caixa()->txtvalorcaixa->text(), QStringLiteral("490,00"));
    }

    // The press after that closes exactly the 490,00 shown, in both rows.
    QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Fechamento de Caixa realizado com sucesso!"));
    QCOMPARE(abertas(), 0);
    QCOMPARE(linhasde("sangria", "tipo = 0").value(0).value("valor").toString(), QStringLiteral("490,00"));
  }

  // An operator holding only "Abrir Caixa" reaches the tools panel of an
  // open box; its buttons ask the permission of the menu command that does
  // the same work.
  void ferramentassempermissao_data() {
    QTest::addColumn<QString>("botao");
    // One row per tools button. Each is expected to be denied under the permission of the menu
    // command doing the same work.
    for (const char* b : {"cmdsangria", "cmdtranfere", "cmdfecharcaixapasso1", "cmdfluxo"}) QTest::newRow(b) << b;
  }
  void ferramentassempermissao() {
    QFETCH(QString, botao);
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    // Only permission 23 is kept. Opening an open box still reaches the tools panel, and each
    // button there answers with a single "ACESSO NEGADO!" and keeps that panel.
    sopermissoes(p, {23});
    p->item(QStringLiteral("mnuabrecaixa"))->trigger();
    QCOMPARE(visto(), QStringLiteral("frameferramentasfluxo"));
    const int n = amb->plataforma.mensagens.size();
    QTest::mouseClick(caixa()->findChild<QPushButton*>(botao), Qt::LeftButton);
    QCOMPARE(mensagensdesde(n), QStringList{QStringLiteral("ACESSO NEGADO!")});
    QCOMPARE(visto(), QStringLiteral("frameferramentasfluxo"));
  }

  // A task panel opened by an operator who may, used after the sign-in of
  // one who holds only "Abrir Caixa": nothing is stored.
  void tarefasempermissao_data() {
    QTest::addColumn<QString>("comando");
    // Name of the amount box to type into before Enter. Empty means the closing, which is
    // confirmed by its button.
    QTest::addColumn<QString>("valor");  // the amount box typed in, Enter confirms; none: the button
    QTest::newRow("retirada") << "mnuretiradacapital"
                              << "txtvalorsangria";
    QTest::newRow("injeção") << "mnuinjecaocapital"
                             << "txtvalorinjecao";
    QTest::newRow("fechamento") << "mnufecharcaixa"
                                << "";
  }
  // The panel is opened and filled with full permissions, and only then are they cut to 23. The
  // denial must therefore come from the confirmation itself, with no movement row changed.
  void tarefasempermissao() {
    QFETCH(QString, comando);
    QFETCH(QString, valor);
    gravamovimento("injecao", "00001/26", "100,00", 0, "Abertura de Caixa");
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(comando)->trigger();
    QVERIFY(caixa());
    QLineEdit* caixavalor = valor.isEmpty() ? nullptr : caixa()->findChild<QLineEdit*>(valor);
    if (caixavalor) digita(caixavalor, QStringLiteral("5"));
    sopermissoes(p, {23});
    const QList<QVariantMap> antes = movimentos();
    const int n = amb->plataforma.mensagens.size();
    if (caixavalor) QTest::keyClick(caixavalor, Qt::Key_Return);
    else QTest::mouseClick(caixa()->cmdfechandocaixa, Qt::LeftButton);
    QCOMPARE(mensagensdesde(n), QStringList{QStringLiteral("ACESSO NEGADO!")});
    QCOMPARE(movimentos(), antes);
  }

  // With no open movement and no flow listed, emitting the printout produces no message and opens
  // neither the report sheet nor a "frmaguarde" window.
  void impressaovazia() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuferramentas"))->trigger();
    const int n = amb->plataforma.mensagens.size();
    QTest::mouseClick(caixa()->cmdemitir, Qt::LeftButton);
    QVERIFY(mensagensdesde(n).isEmpty());
    QVERIFY(p->isVisible());
    QVERIFY(!janelas::existente(QStringLiteral("frmfolhaderelatorio")));
    QVERIFY(!janelas::existente(QStringLiteral("frmaguarde")));
  }
};

PARVELA_TESTE_TELA(TesteTelaCaixa)
#include "test_frmfluxodecaixa.moc"
