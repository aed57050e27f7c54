// The main window: what its load shows, the permission test and the cash-box
// gate of its commands, the yard-list panel and the change of operator. The
// windows it opens are stand-ins registered by this test, so that only the
// main window's own behaviour is looked at.
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/frmsubcadastros.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/placa.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "tests/support/ambiente.h"
#include "tests/support/devolucoes.h"
#include "yard/frmprincipal.h"
#include "yard/frmsaida.h"
#include "yard/funcoesentrada.h"
#include "yard/indicador.h"
#include "yard/listapatio.h"

// A stand-in for a window of another part of the program: it records the
// procedures called on it and carries the controls the main window touches.
class JanelaFalsa : public QWidget,
                    public JanelaCadastro,
                    public JanelaCaixa,
                    public JanelaRelatorios,
                    public JanelaMensalidades,
                    public JanelaConfiguracoes,
                    public JanelaVeiculos,
                    public JanelaSaida {
  Q_OBJECT
  Q_INTERFACES(
      JanelaCadastro JanelaCaixa JanelaRelatorios JanelaMensalidades JanelaConfiguracoes JanelaVeiculos JanelaSaida)
 public:
  // Log shared by every window of this class, one entry per event, each "<registry
  // name>.<procedure>". It is static because the registry builds and deletes these windows between
  // steps, and the log has to outlive them. init clears it, so a slot can compare the exact order
  // in which windows were created and their procedures were reached.
  static QStringList chamadas;
  // The answer exibefluxo gives. In carga, with option 02 on, true gives "FECHADO" and false gives
  // "ABERTO", so true reads as a closed cash box. init sets it back to true.
  static bool fluxofechado;
  // When set, exibefluxo throws ErroBanco after recording its call. In carga this leaves the state
  // unverified and puts the error text on screen.
  static bool fluxofalha;

  // Builds, by object name, the children the main window and the tests look up: the two plate
  // boxes, a receipt label reading "000", the group box whose title estacionamentoaluguel reads,
  // five hidden cash panels and two report options. It then records "<nome>.aberta", so the log
  // shows when the registry created the window. For example, outroscomandos expects
  // "frmcadastroclientes.aberta" before that window's procedure.
  explicit JanelaFalsa(const QString& nome) {
    setObjectName(nome);
    // Plate boxes that escreveplaca fills. editaveiculo reads them back to see which plate the
    // main window handed over.
    for (const char* t : {"txtplaca_0", "txtplaca_1"}) (new QLineEdit(this))->setObjectName(QLatin1String(t));
    (new QLabel(QStringLiteral("000"), this))->setObjectName(QStringLiteral("lblcodigorecibo"));
    (new QGroupBox(this))->setObjectName(QStringLiteral("Frameprincipal"));
    // Created hidden, so painelsdocaixa and abrecaixacommovimento can tell that a command showed
    // the panel it names and not just the window.
    for (const char* p : {"frameferramentasfluxo", "Framefechacaixa", "Framefecharcaixa", "Frameinjecao", "Framesangria"}) {
      auto* w = new QWidget(this);
      w->setObjectName(QLatin1String(p));
      w->hide();
    }
    // Report options that relatorios expects checked: _0 for the two cash-flow reports, _2 for
    // accesses.
    for (const char* o : {"opttiporelatorio_0", "opttiporelatorio_2"}) (new QRadioButton(this))->setObjectName(QLatin1String(o));
    chamadas << nome + QStringLiteral(".aberta");
  }
  // Records before it can throw, so the log holds the call even in the failing carga row.
  bool exibefluxo() override {
    regista(QStringLiteral("exibefluxo"));
    // carga expects exactly this text as the last platform message, so the main window has to show
    // the error and go on loading.
    if (fluxofalha) throw ErroBanco(QStringLiteral("Falha ao ler o caixa"));
    return fluxofechado;
  }
  // Only recorded. portadocaixa expects it right after exibefluxo when the operator agrees to open
  // the box. abrecaixacommovimento expects it absent when exibefluxo reports the box as open.
  void abrecaixa() override { regista(QStringLiteral("abrecaixa")); }
  // Splits a plate by position, not by its dash: "ABC-1234" and "ABC1234" both give "ABC" and
  // "1234". It leaves no log entry, so tests read the two boxes instead.
  void escreveplaca(const QString& placa) override {
    findChild<QLineEdit*>(QStringLiteral("txtplaca_0"))->setText(placa.left(3));
    findChild<QLineEdit*>(QStringLiteral("txtplaca_1"))->setText(placa.right(4));
  }
  // Recorded; fecharcaixaqualquerestado and painelsdocaixa look for it.
  void fecharcaixa() override { regista(QStringLiteral("fecharcaixa")); }
  // Recorded; the Tarifação row of outroscomandos expects it after the window is created.
  void janelacobranca() override { regista(QStringLiteral("janelacobranca")); }
  // Recorded; the Padrões do Sistema row of outroscomandos expects it.
  void janelaconfiguracoes() override { regista(QStringLiteral("janelaconfiguracoes")); }
  // The registration windows' routines: only those the main window reaches.
  void novoregistro() override { regista(QStringLiteral("adicionaregistroclientes")); }
  // This and the routines down to listarpagamentos do nothing and leave no log entry, so the
  // exact-log comparisons of outroscomandos would show any call to them.
  void registroanterior() override {}
  void proximoregistro() override {}
  void salvaregistro() override {}
  void excluiregistro(const QString&) override {}
  void modificaregistro() override {}
  // Left empty here; mensalidadesRecebidas registers a different window class for that name when
  // it needs this call recorded.
  void mensalidadesrecebidasdocliente(const QString&) override {}
  void listarpagamentos(const QString&, const QString&) override {}
  // Recorded as "carregaveiculocodigo <codigo>"; editaveiculo and editaveiculoguardadoantes expect
  // "00017", the code of the vehicle they insert.
  void carregaregistrocodigo(const QString& codigo) override {
    regista(QStringLiteral("carregaveiculocodigo ") + codigo);
  }
  // Recorded; the Cadastro de Mensalistas row of outroscomandos expects it.
  void janelamensalidade() override { regista(QStringLiteral("janelamensalidade")); }
  // Recorded; mensalistassempermissao and the Recebimento row of outroscomandos expect it.
  void recebimentodemensalidade() override { regista(QStringLiteral("recebimentodemensalidade")); }
  // Recorded; the Relatório de Mensalistas row of outroscomandos expects it.
  void janelarelatoriomensalistas() override { regista(QStringLiteral("janelarelatoriomensalistas")); }
  // Q_INVOKABLE makes it callable by name through Qt's meta-object system. It belongs to none of
  // the interfaces this class implements. It records the list number it gets.
  Q_INVOKABLE void carregasubcadastro(int lista) { regista(QStringLiteral("carregasubcadastro %1").arg(lista)); }
  // Also callable by name through the meta-object system. It records the window name and the
  // search type it is given.
  Q_INVOKABLE void abrelocaliza(const QString& janela, int tipo) {
    regista(QStringLiteral("abrelocaliza %1 %2").arg(janela).arg(tipo));
  }
  // Records the row's four fields in order. realizasaida expects the dashed "ABC-1234" the list
  // shows, not the stored "ABC1234", so the exit window gets what the row displays.
  void saidadalinha(const EntradaMostrada& l) override {
    regista(QStringLiteral("saidadalinha %1 %2 %3 %4").arg(l.codigo, l.placa, l.hora, l.data));
  }
  // The flag is written out as "true" or "false". entradasesaidasdodia expects the same day as
  // start and end, operator 00007 and true.
  void gerarelatorioacessosperiodo(const QString& inicio, const QString& fim, const QString& operador,
                                   bool comsaida) override {
    regista(QStringLiteral("gerarelatorioacessosperiodo %1 %2 %3 %4").arg(inicio, fim, operador, comsaida ? QStringLiteral("true") : QStringLiteral("false")));
  }

 protected:
  // Records "fechada" before the base handling. A plain delete sends no close event, so
  // trocadeoperador can tell a window closed through close() from one only destroyed.
  void closeEvent(QCloseEvent* e) override {
    regista(QStringLiteral("fechada"));
    QWidget::closeEvent(e);
  }

 private:
  // The prefix is the object name the constructor set, which is the registry name, so the entries
  // match the names the tests use.
  void regista(const QString& procedimento) { chamadas << objectName() + QLatin1Char('.') + procedimento; }
};

// Out-of-class definitions of the statics. The initial values are the same as those init restores
// before each slot.
QStringList JanelaFalsa::chamadas;
bool JanelaFalsa::fluxofechado = true;
bool JanelaFalsa::fluxofalha = false;

using devolucoes::chamadas;
using devolucoes::registraChamada;

// The stand-in yard lookup, with the change of vehicle of the entry a row
// shows recorded as its other routines are.
class PatioDaLinha : public devolucoes::PatioTeste {
 public:
  // Sends the row's four fields and the new plate to devolucoes::chama under one name, so this
  // call lands in the same log as the other recorded lookups. It returns whatever value was
  // registered for that name, as text.
  QString alteraplacadalinha(const EntradaMostrada& l, const QString& placa) override {
    return devolucoes::chama(QStringLiteral("funcoesentrada.alteraplacadalinha"),
                             {l.codigo, l.placa, l.hora, l.data, placa})
        .toString();
  }
};

namespace {

// Every name initTestCase registers as a JanelaFalsa and cleanup deletes. "frmlocaliza" and
// "frmsubcadastros" are not here: cleanup deletes them separately, and busca() reads frmlocaliza
// as a real Frmlocaliza.
const QStringList kFalsas{"frmsaida", "frmentrada", "frmacesso", "frmfluxodecaixa", "frmsenha", "frmconfiguracoes",
                          "frmcadastroveiculos", "frmrelatorios",
                          "frmcadastroclientes", "frmcadastromensalidades", "frmcadastrooperadores",
                          "frmcadastroestacionamento", "frmcadastrofornecedores", "frmcadastropagamentos",
                          "frmcadastrocontasapagar", "frmdetalhesapagar", "frmrecepcao"};

// Delivers only pending deleteLater deletions, without running timers or other events. A window
// the main window closed and scheduled for deletion is then gone from the registry before aberta
// is asked, as carga checks for the cash window.
void processaexclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// True while the registry still holds a window of that name, visible or not.
bool aberta(const QString& nome) { return janelas::existente(nome) != nullptr; }

// A row of the yard list, as the change of vehicle is handed it.
const EntradaMostrada kLinha{QStringLiteral("00005/26"), QStringLiteral("ABC-1234"), QStringLiteral("08:00:00"),
                             QStringLiteral("14/12/2026")};

// What the operator reads when a stored plate does not fit the plate boxes.
QString textonaocabe(const QString& guardada) {
  // Must match the main window's message character for character. trocaporplacaguardada and
  // editaveiculonaocadastrado compare against it for the eight-character plates they store.
  return QStringLiteral(
             "A placa \"%1\" não tem 3 letras e 4 caracteres e não foi escrita nas caixas da placa: "
             "cortada, seria a de outro veículo.")
      .arg(guardada);
}

}  // namespace

// Each slot gets a fresh AmbienteTeste from init, and cleanup deletes every named window and the
// main window, so no slot sees another's windows, settings or messages. Data functions feed the
// slot of the same name, once per row.
class TestePrincipal : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // frmprincipal() yields the main window. After an operator change has destroyed it, the next
  // call gives a newly loaded one (trocadeoperador). It is shown so that the isVisible checks on
  // its children can be true.
  Frmprincipal* abre() {
    Frmprincipal* p = frmprincipal();
    p->show();
    return p;
  }
  // The signed-in operator's permissions, as the sign-in fills them.
  void concede(Frmprincipal*, const QList<int>& permissoes) {
    // The empty braces set every entry to false, so an empty list denies everything, as
    // yardpanelsempermissao and exibir rely on. Each listed number switches on the entry at that
    // index.
    Sessao::Permissoes p{};
    for (int n : permissoes) p[size_t(n)] = true;
    sessao().entra(QStringLiteral("00007"), QString());
    sessao().concede(p);
  }
  // Permissions 1 to 57, 57 numbers in all. acessonegado takes one out to deny just that one.
  QList<int> todas() {
    QList<int> t;
    for (int n = 1; n <= 57; ++n) t << n;
    return t;
  }
  // Runs a command as the operator would: a menu item or a button.
  void executa(Frmprincipal* p, const QString& nome) {
    // A menu item is looked up by object name and triggered, which runs the same handler as
    // choosing it from the menu.
    if (QAction* a = p->item(nome)) {
      a->trigger();
    } else if (nome == QLatin1String("listatemporeal")) {
      QTreeWidgetItem* it = p->listatemporeal->topLevelItem(0);
      emit p->listatemporeal->itemDoubleClicked(it, 0);
    } else {
      // Otherwise the name must be a push button. QVERIFY2 prints the missing name, and a failure
      // here returns from this helper only while the calling slot is marked failed.
      QPushButton* b = p->findChild<QPushButton*>(nome);
      QVERIFY2(b, qPrintable(nome));
      b->click();
    }
  }
  // The row of an open entry, stored as the entry windows store it.
  void umveiculonopatio(Frmprincipal* p, bool seleciona = true) {
    // Stores an open entry (finalizado 0) with the plate undashed. The list row below is added by
    // hand, not reloaded from the table, so both carry the same code "00003/26". editaveiculo and
    // mudacarro depend on that match.
    banco::insere(amb->cadastros(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), QStringLiteral("00003/26")},
                   {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                   {QStringLiteral("hora"), QStringLiteral("08:00:00")},
                   {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                   {QStringLiteral("operador"), QStringLiteral("00001")},
                   {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                   {QStringLiteral("finalizado"), 0}});
    // Adds the list row with the dashed plate and an empty third column. That is the shape carga
    // expects the load to produce from a stored "ABC1234".
    funcoesentrada::adicionanalista(p->listatemporeal, {QStringLiteral("00003/26"), QStringLiteral("ABC-1234"),
                                                        QString(), QStringLiteral("08:00:00"), QStringLiteral("14/12/2026")});
    // realizasaida passes false to test a list with a row but no selection.
    if (seleciona) p->listatemporeal->topLevelItem(0)->setSelected(true);
  }
  // Counts "ACESSO NEGADO!" messages. It returns -1 as soon as one has an icon other than
  // Exclamacao, so a wrong icon fails any comparison against a count. Example: two denials, both
  // with the exclamation icon, give 2.
  int negados() {
    int n = 0;
    for (const auto& m : amb->plataforma.mensagens)
      if (m.texto == QLatin1String("ACESSO NEGADO!")) {
        ++n;
        if (m.icone != Icone::Exclamacao) return -1;
      }
    return n;
  }

  // The search window and a row chosen in it, as the operator picks it,
  // after the main window opened it.
  Frmlocaliza* busca() { return janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")); }
  // Runs the opener, takes the search window it created, adds one row with the given code, selects
  // it and presses the choose button as the operator would. If the opener created no search
  // window, f is null.
  void escolhe(const std::function<void()>& abrebusca, const QString& codigo) {
    abrebusca();
    Frmlocaliza* f = busca();
    // acrescenta returns the row it added, and escolhe selects that row.
    f->lista->escolhe(f->lista->acrescenta({QStringLiteral("texto"), codigo}));
    f->cmdselecionado->click();
  }
  // Deferred deletions, then any other pending events. A search window that the choice closed is
  // really gone before busca() is asked again: trocaDeVeiculoDaEntrada expects it gone, while
  // trocaporplacaguardada expects it still there.
  static void descarta() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

 private slots:
  // Registered once for the whole run. Each factory builds a JanelaFalsa named after its registry
  // entry, so its log prefix equals the name the tests look for.
  void initTestCase() {
    for (const QString& nome : kFalsas)
      janelas::registra(nome, [nome]() -> QWidget* { return new JanelaFalsa(nome); });
  }
  // The statics go back to their defaults, so a slot that set fluxofalha or fluxofechado does not
  // leak into the next one.
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    JanelaFalsa::chamadas.clear();
    JanelaFalsa::fluxofechado = true;
    JanelaFalsa::fluxofalha = false;
  }
  // Windows first, then the main window, then pending deferred deletions, and the environment
  // last, so no window is left alive when the environment goes.
  void cleanup() {
    for (const QString& nome : kFalsas + QStringList{"frmlocaliza", "frmsubcadastros"}) delete janelas::existente(nome);
    delete frmprincipalaberto();
    processaexclusoes();
    amb.reset();
  }

  // With option 02 off the check is not run at all, so the "nao verificado" row gets the
  // unverified text whatever fluxofechado says.
  void carga_data() {
    QTest::addColumn<bool>("opcao02");
    QTest::addColumn<bool>("fluxofechado");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<bool>("falha");
    QTest::newRow("nao verificado") << false << true << "Estado do Caixa: NÃO VERIFICADO  " << false;
    QTest::newRow("fechado") << true << true << "Estado do Caixa: FECHADO  " << false;
    QTest::newRow("aberto") << true << false << "Estado do Caixa: ABERTO  " << false;
    // A check that fails leaves the state unverified; the load goes on.
    QTest::newRow("falha na verificacao") << true << true << "Estado do Caixa: NÃO VERIFICADO  " << true;
  }
  // Sets the option and the answers of the cash check, stores one open entry, and then loads the
  // window. The state text, the list contents and any message all come from that single load.
  void carga() {
    QFETCH(bool, opcao02);
    QFETCH(bool, fluxofechado);
    QFETCH(QString, estado);
    QFETCH(bool, falha);
    funcoesregistro::gravaopcao(QStringLiteral("02"), opcao02);
    JanelaFalsa::fluxofechado = fluxofechado;
    JanelaFalsa::fluxofalha = falha;
    banco::insere(amb->cadastros(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001/26")},
                   {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                   {QStringLiteral("hora"), QStringLiteral("08:00:00")},
                   {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                   {QStringLiteral("finalizado"), 0}});
    Frmprincipal* p = abre();
    QCOMPARE(p->painelcaixa->text(), estado);
    // The cash check runs only when option 02 is on.
    QCOMPARE(JanelaFalsa::chamadas.contains(QStringLiteral("frmfluxodecaixa.exibefluxo")), opcao02);
    processaexclusoes();
    // The cash window created only for the check does not stay open after the load.
    QVERIFY(!aberta(QStringLiteral("frmfluxodecaixa")));
    QVERIFY(p->picbotoes->isVisible());
    QVERIFY(!p->trocandooperador);
    QCOMPARE(p->windowTitle(), QStringLiteral("Parvela - Tolvane System"));
    QCOMPARE(p->paineloperador->text(), QStringLiteral("Funcionário Logado:"));
    // The load fills the list from the table: the one stored entry, with "ABC1234" shown as
    // "ABC-1234".
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 1);
    QCOMPARE(p->listatemporeal->topLevelItem(0)->text(1), QStringLiteral("ABC-1234"));
    QCOMPARE(p->listatemporeal->columnCount(), 5);
    // Only the exact closed text counts as closed. The unverified state, including the failing
    // row, counts as open.
    QCOMPARE(p->verificaestadocaixaaberto(), estado != QLatin1String("Estado do Caixa: FECHADO  "));
    // An empty string means no message was shown; only the failing row shows one, with the thrown
    // text.
    QCOMPARE(amb->plataforma.ultimaMensagem(), falha ? QStringLiteral("Falha ao ler o caixa") : QString());
  }

  // The comparison is against the full text, trailing blanks included. "FECHADO" without its two
  // trailing spaces is not recognised as closed and so counts as open.
  void verificaestado_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("aberto");
    QTest::newRow("fechado") << "Estado do Caixa: FECHADO  " << false;
    QTest::newRow("aberto") << "Estado do Caixa: ABERTO  " << true;
    QTest::newRow("nao verificado") << "Estado do Caixa: NÃO VERIFICADO  " << true;
    QTest::newRow("sem os brancos") << "Estado do Caixa: FECHADO" << true;
  }
  // The label is set directly, so only the text comparison in verificaestadocaixaaberto is
  // exercised, with no cash check.
  void verificaestado() {
    QFETCH(QString, texto);
    QFETCH(bool, aberto);
    Frmprincipal* p = abre();
    p->painelcaixa->setText(texto);
    QCOMPARE(p->verificaestadocaixaaberto(), aberto);
  }

  // Option 11 off and on, read at load.
  void modoaluguel_data() {
    QTest::addColumn<bool>("aluguel");
    QTest::newRow("normal") << false;
    QTest::newRow("aluguel") << true;
  }
  // With option 11 on the load relabels the list headers, buttons and menu items, shrinks the
  // entry button's font from 36 to 28, shows cmdmudacarro and disables two items. With it off the
  // usual labels stay and cmdmudacarro is hidden.
  void modoaluguel() {
    QFETCH(bool, aluguel);
    funcoesregistro::gravaopcao(QStringLiteral("11"), aluguel);
    Frmprincipal* p = abre();
    QTreeWidgetItem* cab = p->listatemporeal->headerItem();
    // All five header texts are collected so one comparison covers them together.
    const QStringList cabecalhos{cab->text(0), cab->text(1), cab->text(2), cab->text(3), cab->text(4)};
    if (aluguel) {
      QCOMPARE(cabecalhos, QStringList({"Recibo", "Número", "Tipo", "Hora", "Data Entrada"}));
      QCOMPARE(p->cmdsaida->text(), QStringLiteral("DEVOLUÇÃO"));
      QCOMPARE(p->cmdentrada->text(), QStringLiteral("LOCAÇÃO"));
      QCOMPARE(p->cmdentrada->font().pointSize(), 28);
      QCOMPARE(p->cmdrealizasaida->text(), QStringLiteral("Efetuar Devolução"));
      QCOMPARE(p->cmdeditaceiculo->text(), QStringLiteral("Editar Carrinho"));
      QCOMPARE(p->lbltemporeal->text(), QStringLiteral("Quiosque em Tempo Real"));
      QCOMPARE(p->item("mnuentradaveiculos")->text(), QStringLiteral("Locação de Carrinhos"));
      QCOMPARE(p->item("mnusaidaveiculos")->text(), QStringLiteral("Devolução de Carrinhos"));
      QCOMPARE(p->item("mnucadastroestacionamento")->text(), QStringLiteral("Quiosque"));
      QCOMPARE(p->item("mnutarifa")->text(), QStringLiteral("Tarifação do Quiosque"));
      QCOMPARE(p->item("mnutemporeal")->text(), QStringLiteral("Quiosque em Tempo Real"));
      QCOMPARE(p->item("mnucadastroveiculos")->text(), QStringLiteral("Carrinhos"));
      QVERIFY(p->cmdmudacarro->isVisible());
      QVERIFY(!p->item("mnucadmensalidades")->isEnabled());
      QVERIFY(!p->item("mnufabricantes")->isEnabled());
      // The shortcut keys still reach the counter windows.
      QVERIFY(p->item("mnuentradaveiculos")->isEnabled());
      // The entry item keeps F1 in both modes; the rental branch checks it explicitly.
      QCOMPARE(p->item("mnuentradaveiculos")->shortcut(), QKeySequence(Qt::Key_F1));
    } else {
      QCOMPARE(cabecalhos, QStringList({"Recibo", "Placa", "Veículo ou Tipo", "Hora", "Data Entrada"}));
      QCOMPARE(p->cmdsaida->text(), QStringLiteral("SAÍDA DE VEÍCULOS"));
      QCOMPARE(p->cmdentrada->text(), QStringLiteral("ENTRADA DE VEÍCULOS "));
      QCOMPARE(p->cmdentrada->font().pointSize(), 36);
      QCOMPARE(p->item("mnuentradaveiculos")->text(), QStringLiteral("Entrada de Veículos"));
      QVERIFY(!p->cmdmudacarro->isVisible());
      QVERIFY(p->item("mnucadmensalidades")->isEnabled());
      QVERIFY(p->item("mnufabricantes")->isEnabled());
    }
    // Switched off at design, whatever the mode; the reception by
    // fingerprint is reached from its item.
    QVERIFY(p->item("mnurecepcaomensalistas")->isEnabled());
    QVERIFY(!p->item("mnumanualonline")->isEnabled());
  }

  // Option 21 off gives exit then entry from left to right; on gives entry then exit.
  void ordemdosbotoes_data() {
    QTest::addColumn<bool>("opcao21");
    QTest::newRow("Saída - Entrada") << false;
    QTest::newRow("Entrada - Saída") << true;
  }
  void ordemdosbotoes() {
    QFETCH(bool, opcao21);
    funcoesregistro::gravaopcao(QStringLiteral("21"), opcao21);
    Frmprincipal* p = abre();
    // Left 120 and 4440 twips.
    QCOMPARE(p->cmdentrada->x(), opcao21 ? 8 : 296);
    QCOMPARE(p->cmdsaida->x(), opcao21 ? 296 : 8);
    // In either order the two buttons must not overlap.
    QVERIFY(!p->cmdentrada->geometry().intersects(p->cmdsaida->geometry()));
  }

  // The stored seconds become the timer interval in milliseconds: "15" gives 15000 and "5" gives
  // 5000. An empty value falls back to 3000. With controle "0" the interval stays 0 and the
  // indicator is hidden.
  void rele_data() {
    QTest::addColumn<QString>("controle");
    QTest::addColumn<QString>("tempo");
    QTest::addColumn<int>("intervalo");
    QTest::addColumn<bool>("indicador");
    QTest::newRow("15 s") << "1" << "15" << 15000 << true;
    QTest::newRow("5 s") << "1" << "5" << 5000 << true;
    QTest::newRow("vazio") << "1" << "" << 3000 << true;
    QTest::newRow("sem controlador") << "0" << "15" << 0 << false;
  }
  // Writes the controller settings the load reads, including port "COM3", then checks the timer
  // interval. It also checks that the timer is not running after the load, that the port list has
  // nine entries and that "COM3" is selected.
  void rele() {
    QFETCH(QString, controle);
    QFETCH(QString, tempo);
    QFETCH(int, intervalo);
    QFETCH(bool, indicador);
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), controle);
    funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), tempo);
    funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM3"));
    Frmprincipal* p = abre();
    QCOMPARE(p->tempodesligadispositivo->interval(), intervalo);
    QVERIFY(!p->tempodesligadispositivo->isActive());
    QCOMPARE(p->status->isVisible(), indicador);
    QCOMPARE(p->comboportaserial->count(), 9);
    QCOMPARE(p->comboportaserial->currentText(), QStringLiteral("COM3"));
  }

  // Writes a 64 × 32 image where the setting points. The label must show it at that size,
  // unscaled.
  void logotipo() {
    const QString arquivo = amb->caminho(QStringLiteral("logo.png"));
    QImage imagem(64, 32, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QVERIFY(imagem.save(arquivo));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), arquivo);
    Frmprincipal* p = abre();
    QCOMPARE(p->fundologo->pixmap().size(), QSize(64, 32));
  }

  // The setting names a file that does not exist. The label still gets an image wider than 64 px
  // and no message is shown, so the missing logo is not reported.
  void logotipoausente() {
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), amb->caminho(QStringLiteral("nada.png")));
    Frmprincipal* p = abre();
    QVERIFY(!p->fundologo->pixmap().isNull());
    QVERIFY(p->fundologo->pixmap().width() > 64);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // Each row gives a command, the one permission it needs and the window it would open. Several
  // commands share a number: 7 for the four exit paths, 31 for the four reports, 23 and 24 for the
  // two opening and two closing items of the cash box.
  void acessonegado_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<int>("permissao");
    QTest::addColumn<QString>("janela");
    QTest::newRow("Entrada de Veículos") << "mnuentradaveiculos" << 6 << "frmentrada";
    QTest::newRow("ENTRADA DE VEÍCULOS") << "cmdentrada" << 6 << "frmentrada";
    QTest::newRow("Saída de Veículos") << "mnusaidaveiculos" << 7 << "frmsaida";
    QTest::newRow("SAÍDA DE VEÍCULOS") << "cmdsaida" << 7 << "frmsaida";
    QTest::newRow("Efetuar Saída") << "cmdrealizasaida" << 7 << "frmsaida";
    QTest::newRow("duplo clique") << "listatemporeal" << 7 << "frmsaida";
    QTest::newRow("Veículos") << "mnucadastroveiculos" << 5 << "frmcadastroveiculos";
    QTest::newRow("Clientes") << "mnuclientes" << 2 << "frmcadastroclientes";
    QTest::newRow("Operadores") << "mnuoperadores" << 4 << "frmcadastrooperadores";
    QTest::newRow("Estacionamento") << "mnucadastroestacionamento" << 3 << "frmcadastroestacionamento";
    QTest::newRow("Fabricantes") << "mnufabricantes" << 33 << "frmsubcadastros";
    QTest::newRow("Ferramentas") << "mnuferramentas" << 35 << "frmfluxodecaixa";
    QTest::newRow("Fluxo de Caixa") << "mnufluxodecaixa" << 1 << "frmfluxodecaixa";
    QTest::newRow("Retirada de Capital") << "mnuretiradacapital" << 27 << "frmfluxodecaixa";
    QTest::newRow("Injeção de Capital") << "mnuinjecaocapital" << 25 << "frmfluxodecaixa";
    QTest::newRow("Abrir Caixa") << "mnuabrecaixa" << 23 << "frmfluxodecaixa";
    QTest::newRow("Abrir Caixa (operações)") << "mnuabrecaixa2" << 23 << "frmfluxodecaixa";
    QTest::newRow("Fechar Caixa") << "mnufecharcaixa" << 24 << "frmfluxodecaixa";
    QTest::newRow("Fechar Caixa (operações)") << "mnucaixa" << 24 << "frmfluxodecaixa";
    QTest::newRow("Estornar Mensalidade") << "mnuestornamensalide" << 9 << "frmlocaliza";
    QTest::newRow("Fluxo por Período") << "mnurelatoriofluxodecaixa" << 31 << "frmrelatorios";
    QTest::newRow("Fluxo por Operador") << "mnufluxoporoperador" << 31 << "frmrelatorios";
    QTest::newRow("Acessos por Período") << "mnuacessos" << 31 << "frmrelatorios";
    QTest::newRow("Entradas e Saídas do Dia") << "mnurelatentradasadsaidadia" << 31 << "frmrelatorios";
    QTest::newRow("Padrões do Sistema") << "mnupadroessistema" << 52 << "frmconfiguracoes";
    QTest::newRow("Tarifação") << "mnutarifa" << 13 << "frmconfiguracoes";
  }
  // First every permission except the one in the row: exactly one denial, no question, the window
  // not created and the button bar still shown. Then only that permission: no denial and the
  // window reached.
  void acessonegado() {
    QFETCH(QString, comando);
    QFETCH(int, permissao);
    QFETCH(QString, janela);
    Frmprincipal* p = abre();
    // A selected row is needed so that "Efetuar Saída" and the double-click have an entry to act
    // on.
    umveiculonopatio(p);
    QList<int> outras = todas();
    outras.removeAll(permissao);
    concede(p, outras);
    executa(p, comando);
    QCOMPARE(negados(), 1);
    // The cash state is unverified after a plain load, which the gate lets through, so no question
    // is expected in either half.
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(!aberta(janela));
    QVERIFY(p->picbotoes->isVisible());

    // The same command with exactly that permission goes on to its window.
    amb->plataforma.mensagens.clear();
    concede(p, {permissao});
    executa(p, comando);
    QCOMPARE(negados(), 0);
    // A command that makes its report and closes the window again
    // ("Entradas e Saídas do Dia") reached it all the same.
    QVERIFY2(aberta(janela) || JanelaFalsa::chamadas.contains(janela + QStringLiteral(".aberta")),
             qPrintable(JanelaFalsa::chamadas.join(QLatin1Char(','))));
  }

  // With no permissions, the two Yes answers queued here are never used: perguntas stays empty.
  // Each command is therefore denied before the vehicle lookup or the change question it asks in
  // editaveiculo and mudacarro.
  void yardpanelsempermissao() {
    // "Editar Veículo" asks what the vehicles menu asks, "Mudar de Carro"
    // what the entry asks; the single window asks nothing itself.
    Frmprincipal* p = abre();
    concede(p, {});
    umveiculonopatio(p);
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    executa(p, QStringLiteral("cmdeditaceiculo"));
    funcoesregistro::gravaopcao(QStringLiteral("11"), true);
    executa(p, QStringLiteral("cmdmudacarro"));
    QCOMPARE(negados(), 2);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    // The single entry and exit window needs no permission: the count stays at 2 and frmacesso
    // opens.
    executa(p, QStringLiteral("mnutelaunicaentrasai"));
    QCOMPARE(negados(), 2);
    QVERIFY(aberta(QStringLiteral("frmacesso")));
  }

  void mensalistassempermissao() {
    // Only the reversal asks for permission 9: contracts, receiving and the
    // received payments open for any operator.
    Frmprincipal* p = abre();
    concede(p, {});
    executa(p, QStringLiteral("mnucadamenlistas"));
    executa(p, QStringLiteral("mnurecebimento"));
    executa(p, QStringLiteral("mnumensalidaderecebidas"));
    QCOMPARE(negados(), 0);
    // Receiving reached the monthly-payment window's receiving routine.
    QVERIFY(JanelaFalsa::chamadas.contains(QStringLiteral("frmcadastromensalidades.recebimentodemensalidade")));
    // The received-payments item opened the search window, as buscaesubcadastros checks with its
    // type.
    QVERIFY(aberta(QStringLiteral("frmlocaliza")));
  }

  void portadocaixa_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("janela");
    QTest::newRow("Saída de Veículos") << "mnusaidaveiculos" << "frmsaida";
    QTest::newRow("SAÍDA DE VEÍCULOS") << "cmdsaida" << "frmsaida";
    QTest::newRow("Efetuar Saída") << "cmdrealizasaida" << "frmsaida";
    QTest::newRow("duplo clique") << "listatemporeal" << "frmsaida";
    QTest::newRow("Fluxo de Caixa") << "mnufluxodecaixa" << "frmfluxodecaixa";
    QTest::newRow("Retirada de Capital") << "mnuretiradacapital" << "frmfluxodecaixa";
    QTest::newRow("Injeção de Capital") << "mnuinjecaocapital" << "frmfluxodecaixa";
  }
  // Three steps against one command, with every permission granted. Closed state answered No: only
  // the question, and no window created at all (the log stays empty). Yes: the cash window is
  // created, checked and opened, while the target still does not open. Unverified state: no
  // question, and the target opens.
  void portadocaixa() {
    QFETCH(QString, comando);
    QFETCH(QString, janela);
    const QString pergunta = QStringLiteral(
        "O Caixa Encontra-se FECHADO ! Para executar esta operação deve-se abri-lo. Deseja fazer agora?");
    Frmprincipal* p = abre();
    concede(p, todas());
    umveiculonopatio(p);

    // Closed and verified, answered No: nothing opens, nothing changes.
    p->painelcaixa->setText(Frmprincipal::textocaixafechado());
    amb->plataforma.respostas << Resposta::Nao;
    executa(p, comando);
    QCOMPARE(amb->plataforma.perguntas, QStringList{pergunta});
    QVERIFY(!aberta(janela));
    QVERIFY(JanelaFalsa::chamadas.isEmpty());
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixafechado());

    // Yes opens the box (nothing is open: the opening panel) and the
    // command itself still ends there.
    amb->plataforma.respostas << Resposta::Sim;
    executa(p, comando);
    // exibefluxo answers true by default, which reads as closed, so abrecaixa follows.
    // abrecaixacommovimento shows that a false answer leaves abrecaixa out.
    QCOMPARE(JanelaFalsa::chamadas, QStringList({"frmfluxodecaixa.aberta", "frmfluxodecaixa.exibefluxo",
                                                 "frmfluxodecaixa.abrecaixa"}));
    // For the cash commands the target is the cash window itself, which this step just opened, so
    // it is only checked for the others.
    if (janela != QLatin1String("frmfluxodecaixa")) QVERIFY(!aberta(janela));
    // Deleted and flushed, so in the last step aberta(janela) can only be true if the command
    // created the window again.
    delete janelas::existente(QStringLiteral("frmfluxodecaixa"));
    processaexclusoes();

    // An unverified state always passes.
    amb->plataforma.perguntas.clear();
    JanelaFalsa::chamadas.clear();
    p->painelcaixa->setText(Frmprincipal::textocaixanaoverificado());
    executa(p, comando);
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(aberta(janela));
  }

  void painelsdocaixa_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("painel");
    QTest::addColumn<QString>("chamada");
    QTest::newRow("Injeção de Capital") << "mnuinjecaocapital" << "Frameinjecao" << "";
    QTest::newRow("Retirada de Capital") << "mnuretiradacapital" << "Framesangria" << "";
    QTest::newRow("Ferramentas") << "mnuferramentas" << "frameferramentasfluxo" << "";
    QTest::newRow("Fluxo de Caixa") << "mnufluxodecaixa" << "" << "frmfluxodecaixa.exibefluxo";
    QTest::newRow("Fechar Caixa") << "mnufecharcaixa" << "" << "frmfluxodecaixa.fecharcaixa";
  }
  // With the box shown as open, each cash command brings up the cash window and hides the main
  // button bar. The row's panel must be visible inside that window, or the row's procedure must
  // appear in the log; rows leave the other field empty.
  void painelsdocaixa() {
    QFETCH(QString, comando);
    QFETCH(QString, painel);
    QFETCH(QString, chamada);
    Frmprincipal* p = abre();
    concede(p, todas());
    p->painelcaixa->setText(Frmprincipal::textocaixaaberto());
    executa(p, comando);
    QWidget* caixa = janelas::existente(QStringLiteral("frmfluxodecaixa"));
    QVERIFY(caixa);
    QVERIFY(caixa->isVisible());
    QVERIFY(!p->picbotoes->isVisible());
    // isVisibleTo(caixa) looks only at the panel's own visibility inside the cash window.
    if (!painel.isEmpty()) QVERIFY(caixa->findChild<QWidget*>(painel)->isVisibleTo(caixa));
    if (!chamada.isEmpty()) QVERIFY(JanelaFalsa::chamadas.contains(chamada));
  }

  // Closing the box from the operations menu with the state already closed asks nothing and still
  // reaches fecharcaixa, so closing is not behind the closed-box question.
  void fecharcaixaqualquerestado() {
    Frmprincipal* p = abre();
    concede(p, todas());
    p->painelcaixa->setText(Frmprincipal::textocaixafechado());
    executa(p, QStringLiteral("mnucaixa"));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(JanelaFalsa::chamadas.contains(QStringLiteral("frmfluxodecaixa.fecharcaixa")));
  }

  // After a plain load the state is unverified. The check then reports an open box: "Abrir Caixa"
  // only updates the label, says so, and shows the tools panel, without calling abrecaixa.
  void abrecaixacommovimento() {
    Frmprincipal* p = abre();
    concede(p, todas());
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixanaoverificado());
    JanelaFalsa::fluxofechado = false;
    executa(p, QStringLiteral("mnuabrecaixa"));
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixaaberto());
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("O Caixa encontra-se ABERTO."));
    QWidget* caixa = janelas::existente(QStringLiteral("frmfluxodecaixa"));
    QVERIFY(caixa->findChild<QWidget*>(QStringLiteral("frameferramentasfluxo"))->isVisibleTo(caixa));
    QVERIFY(!JanelaFalsa::chamadas.contains(QStringLiteral("frmfluxodecaixa.abrecaixa")));
  }

  // Only permission 7. An empty list and an unselected row both open nothing; a selected row
  // opened by double-click gets the exit window.
  void realizasaida() {
    Frmprincipal* p = abre();
    concede(p, {7});
    // An empty list and a list without a selected row open nothing.
    executa(p, QStringLiteral("cmdrealizasaida"));
    umveiculonopatio(p, false);
    executa(p, QStringLiteral("cmdrealizasaida"));
    QVERIFY(!aberta(QStringLiteral("frmsaida")));
    p->listatemporeal->topLevelItem(0)->setSelected(true);
    executa(p, QStringLiteral("listatemporeal"));
    QWidget* saida = janelas::existente(QStringLiteral("frmsaida"));
    QVERIFY(saida);
    // The exit window is handed the row's entry: its code and what the row shows.
    QVERIFY(
        JanelaFalsa::chamadas.contains(QStringLiteral("frmsaida.saidadalinha 00003/26 ABC-1234 08:00:00 14/12/2026")));
  }

  // Permission 5 only. With no vehicle registered, the question names the dashed plate: No opens
  // nothing, and Yes opens the vehicle window with the plate split into its boxes. Once a vehicle
  // 00017 is stored under "ABC1234", the same command loads it by code and asks nothing.
  void editaveiculo() {
    Frmprincipal* p = abre();
    concede(p, {5});
    umveiculonopatio(p);
    const QString pergunta =
        QStringLiteral("O Veículo Placa: ABC-1234 ainda não foi cadastrado, deseja cadastra-lo agora?");
    amb->plataforma.respostas << Resposta::Nao;
    executa(p, QStringLiteral("cmdeditaceiculo"));
    QCOMPARE(amb->plataforma.perguntas, QStringList{pergunta});
    QVERIFY(!aberta(QStringLiteral("frmcadastroveiculos")));

    amb->plataforma.respostas << Resposta::Sim;
    executa(p, QStringLiteral("cmdeditaceiculo"));
    QWidget* v = janelas::existente(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(v);
    QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("txtplaca_0"))->text(), QStringLiteral("ABC"));
    QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("txtplaca_1"))->text(), QStringLiteral("1234"));

    // A registered vehicle is looked up by the plate without its dash.
    banco::insere(funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
                  {{QStringLiteral("codigo"), QStringLiteral("00017")}, {QStringLiteral("placa"), QStringLiteral("ABC1234")}});
    executa(p, QStringLiteral("cmdeditaceiculo"));
    // Still two questions: the third run added none.
    QCOMPARE(amb->plataforma.perguntas.size(), 2);
    QVERIFY(JanelaFalsa::chamadas.contains(QStringLiteral("frmcadastroveiculos.carregaveiculocodigo 00017")));
  }

  // A vehicle an older build stored in another spelling of the yard's plate
  // is the one edited, without asking to register it again.
  void editaveiculoguardadoantes_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("como guardada hoje") << "ABC1234"
                                        << "00017";
    QTest::newRow("com traço") << "abc-1234"
                               << "00017";
    QTest::newRow("com espaço") << "ABC 1234"
                                << "00017";
    QTest::newRow("outra placa") << "abd-1234"
                                 << "";
  }
  // The vehicle is stored before the load under each spelling. "abc-1234" and "ABC 1234" still
  // match the yard's "ABC-1234", so letter case, dash and space are not part of the match.
  // "abd-1234" does not match, so the registration question is asked and answered No.
  void editaveiculoguardadoantes() {
    QFETCH(QString, guardada);
    QFETCH(QString, codigo);
    banco::insere(funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
                  {{QStringLiteral("codigo"), QStringLiteral("00017")}, {QStringLiteral("placa"), guardada}});
    Frmprincipal* p = abre();
    concede(p, {5});
    umveiculonopatio(p);
    amb->plataforma.respostas << Resposta::Nao;
    executa(p, QStringLiteral("cmdeditaceiculo"));
    // A question only when no stored vehicle matched.
    QCOMPARE(amb->plataforma.perguntas.size(), codigo.isEmpty() ? 1 : 0);
    QCOMPARE(JanelaFalsa::chamadas.contains(QStringLiteral("frmcadastroveiculos.carregaveiculocodigo 00017")),
             !codigo.isEmpty());
  }

  // Rental mode, permission 6. No to the change question leaves the search closed. Yes opens it
  // for the main window with type 1, carrying the row's receipt code "00003/26" in its label.
  void mudacarro() {
    funcoesregistro::gravaopcao(QStringLiteral("11"), true);
    Frmprincipal* p = abre();
    concede(p, {6});
    umveiculonopatio(p);
    amb->plataforma.respostas << Resposta::Nao;
    executa(p, QStringLiteral("cmdmudacarro"));
    QCOMPARE(amb->plataforma.perguntas, QStringList{QStringLiteral("Deseja Alterar o Cliente do Veículo: ABC-1234 ?")});
    QVERIFY(!aberta(QStringLiteral("frmlocaliza")));
    amb->plataforma.respostas << Resposta::Sim;
    executa(p, QStringLiteral("cmdmudacarro"));
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f && f->isVisible());
    QCOMPARE(f->lblnomedoform->text(), QStringLiteral("frmprincipal"));
    QCOMPARE(f->tipo(), 1);
    QCOMPARE(f->lblcodigorecibo->text(), QStringLiteral("00003/26"));
  }

  void mudacarrodeletreafim() {
    // The search window hands the chosen vehicle back: the entry takes its
    // plate and the yard list is rebuilt; a plate already in the yard is refused.
    funcoesregistro::gravaopcao(QStringLiteral("11"), true);
    // Two open entries, so the second plate, "DEF5678", is already in the yard when the first
    // entry's vehicle is changed.
    for (const auto& e : {std::pair{"00003/26", "ABC1234"}, std::pair{"00004/26", "DEF5678"}})
      banco::insere(amb->cadastros(), QStringLiteral("entrada"),
                    {{QStringLiteral("codigo"), QLatin1String(e.first)},
                     {QStringLiteral("placa"), QLatin1String(e.second)},
                     {QStringLiteral("hora"), QStringLiteral("08:00:00")},
                     {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                     {QStringLiteral("operador"), QStringLiteral("00001")},
                     {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                     {QStringLiteral("finalizado"), 0}});
    // The vehicle registry stands in for its lookup when it is not built.
    struct Veiculos : ConsultasVeiculos {
      // Code 00017 maps to "XYZ9876" and every other code to "DEF5678", the plate of the second
      // entry.
      bool disponivel() const override { return true; }
      QString retornaplacaveiculo(const QString& codigo) override {
        return codigo == QLatin1String("00017") ? QStringLiteral("XYZ9876") : QStringLiteral("DEF5678");
      }
      QString placaescolhida(const consultaslocaliza::Escolhida& escolhida) override {
        return retornaplacaveiculo(escolhida.codigo());
      }
    } veiculos;
    // The local lookup is installed only when none is available. instala returns the previous one,
    // which is kept so it can be put back. When a lookup is already available, the checks below
    // are skipped.
    const bool tinha = consultas::veiculos().disponivel();
    ConsultasVeiculos* anterior = tinha ? nullptr : consultas::instala(&veiculos);
    Frmprincipal* p = abre();
    concede(p, {6});
    // Both stored entries are loaded into the list; the first is the one changed.
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 2);
    p->listatemporeal->topLevelItem(0)->setSelected(true);
    amb->plataforma.respostas << Resposta::Sim;
    executa(p, QStringLiteral("cmdmudacarro"));
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    // Adds and selects a row, then hands the selection back directly with type 1, the type the
    // change-of-vehicle search was opened with, instead of pressing the button.
    const auto escolhe = [f](const QString& codigo) {
      f->lista->escolhe(f->lista->acrescenta({QStringLiteral("Veículo"), codigo}));
      funcoeslocaliza::retornaregistroselecionado(1);
    };
    if (!tinha) {
      // 00018 maps to "DEF5678", already held by entry 00004/26, so the change is refused.
      escolhe(QStringLiteral("00018"));
      QVERIFY(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("O veículo placa DEF5678 já possui entrada")));
      // 00017 maps to "XYZ9876", which is free, so entry 00003/26 now holds it and "ABC1234" is no
      // longer in the yard.
      escolhe(QStringLiteral("00017"));
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Cliente Alterado com Sucesso!"));
      QCOMPARE(funcoesentrada::retornacodigonalista(QStringLiteral("XYZ9876")), QStringLiteral("00003/26"));
      QVERIFY(!funcoesentrada::verificaplacanopatio(QStringLiteral("ABC1234")));
      // Put back only here, since it was installed only on this branch.
      consultas::instala(anterior);
    }
  }

  // The search window hands the vehicle chosen for an open entry back to the
  // main window, which changes the entry's plate; the lookups of the other
  // subsystems are stand-ins that record their calls.
  void trocaDeVeiculoDaEntrada() {
    // Held for the whole slot; its vehicle lookup is the one trocaSemCadastrosNaoDisponivel reads
    // back.
    devolucoes::Instaladas instaladas;
    PatioDaLinha patio;
    // Registered answers: the chosen vehicle's plate is "ABC1234", it is not in the yard, the
    // change returns empty text, and the reload returns nothing.
    consultas::instala(&patio);
    registraChamada("funcoescadastroveiculos.placaescolhida", QStringLiteral("ABC1234"));
    registraChamada("funcoesentrada.verificaplacanopatio", false);
    registraChamada("funcoesentrada.alteraplacadalinha", QString());
    registraChamada("funcoesentrada.carregalistatemporeal");
    // The first call creates the search window so its label can be set. escolhe calls the same
    // opener again before choosing.
    Frmprincipal::buscatrocadeveiculo(kLinha);
    busca()->lblcodigorecibo->setText(QStringLiteral("00005/26"));
    escolhe([] { Frmprincipal::buscatrocadeveiculo(kLinha); }, "00001");
    // Order expected: the plate is looked up by the chosen code, checked against the yard, and
    // written to the row's entry as stored (undashed), after which the list is reloaded.
    QCOMPARE(chamadas(),
             (QStringList{"funcoescadastroveiculos.placaescolhida|00001", "funcoesentrada.verificaplacanopatio|ABC1234",
                          "funcoesentrada.alteraplacadalinha|00005/26|ABC-1234|08:00:00|14/12/2026|ABC1234",
                          "funcoesentrada.carregalistatemporeal"}));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Cliente Alterado com Sucesso!"));
    // After a successful change the label is back to "000" and, once deferred deletions run, the
    // search window is gone.
    QCOMPARE(busca()->lblcodigorecibo->text(), QStringLiteral("000"));
    descarta();
    QVERIFY(!busca());
  }

  // The vehicle chosen for an open entry, its plate as the registry stored
  // it: taken when the counter's boxes hold it whole, refused naming it when
  // they cannot (the entry keeps its plate, so its car can still leave), the
  // search left open for another choice.
  void trocaporplacaguardada_data() {
    // Plates of seven characters once the dash is dropped fit the boxes; the two eight-character
    // plates do not.
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("comum") << "ABC1234" << true;
    QTest::newRow("com traço") << "abc-1234" << true;
    QTest::newRow("mercosul de oito") << "abc1d234" << false;
    QTest::newRow("oito caracteres") << "DEF12345" << false;
  }
  // On refusal only the plate lookup is made, the message names the stored plate, and the search
  // stays open with its receipt label unchanged, so another vehicle can be chosen.
  void trocaporplacaguardada() {
    QFETCH(QString, guardada);
    QFETCH(bool, aceita);
    devolucoes::Instaladas instaladas;
    PatioDaLinha patio;
    consultas::instala(&patio);
    registraChamada("funcoescadastroveiculos.placaescolhida", guardada);
    registraChamada("funcoesentrada.verificaplacanopatio", false);
    registraChamada("funcoesentrada.alteraplacadalinha", QString());
    registraChamada("funcoesentrada.carregalistatemporeal");
    Frmprincipal::buscatrocadeveiculo(kLinha);
    busca()->lblcodigorecibo->setText(QStringLiteral("00005/26"));
    escolhe([] { Frmprincipal::buscatrocadeveiculo(kLinha); }, "00017");
    if (aceita) {
      QCOMPARE(chamadas(),
               (QStringList{"funcoescadastroveiculos.placaescolhida|00017",
                            "funcoesentrada.verificaplacanopatio|" + guardada,
                            "funcoesentrada.alteraplacadalinha|00005/26|ABC-1234|08:00:00|14/12/2026|" + guardada,
                            "funcoesentrada.carregalistatemporeal"}));
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Cliente Alterado com Sucesso!"));
      return;
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), textonaocabe(guardada));
    QCOMPARE(chamadas(), QStringList{"funcoescadastroveiculos.placaescolhida|00017"});
    descarta();
    QVERIFY(busca());
    QCOMPARE(busca()->lblcodigorecibo->text(), QStringLiteral("00005/26"));
  }

  // "Editar Veículo" on a row whose entry holds a plate no vehicle is
  // registered under: the registration is offered with the entry's plate
  // when the vehicle window's boxes hold it whole, refused naming the plate
  // when they cannot (cut, it would be another car's).
  void editaveiculonaocadastrado_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("mostrada");  // empty: refused
    QTest::newRow("comum") << "ABC1234"
                           << "ABC-1234";
    QTest::newRow("com traço") << "abc-1234"
                               << "ABC-1234";
    QTest::newRow("mercosul de oito") << "abc1d234"
                                      << "";
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "";
  }
  // The entry is stored with the row's plate and the list is loaded from the table, so the row
  // shows the plate as the load formats it. Plates that fit give the question and the vehicle
  // window; eight-character plates give the message and neither.
  void editaveiculonaocadastrado() {
    QFETCH(QString, guardada);
    QFETCH(QString, mostrada);
    banco::insere(amb->cadastros(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), QStringLiteral("00003/26")},
                   {QStringLiteral("placa"), guardada},
                   {QStringLiteral("hora"), QStringLiteral("08:00:00")},
                   {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                   {QStringLiteral("operador"), QStringLiteral("00001")},
                   {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                   {QStringLiteral("finalizado"), 0}});
    Frmprincipal* p = abre();
    concede(p, {5});
    funcoesentrada::carregalistatemporeal(p->listatemporeal);
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 1);
    p->listatemporeal->topLevelItem(0)->setSelected(true);
    amb->plataforma.respostas << Resposta::Sim;
    executa(p, QStringLiteral("cmdeditaceiculo"));
    if (mostrada.isEmpty()) {
      // Refused before asking: the queued Yes stays unused.
      QVERIFY(amb->plataforma.perguntas.isEmpty());
      QCOMPARE(amb->plataforma.ultimaMensagem(), textonaocabe(guardada));
      QVERIFY(!aberta(QStringLiteral("frmcadastroveiculos")));
      return;
    }
    QCOMPARE(
        amb->plataforma.perguntas,
        QStringList{
            QStringLiteral("O Veículo Placa: %1 ainda não foi cadastrado, deseja cadastra-lo agora?").arg(mostrada)});
    QWidget* v = janelas::existente(QStringLiteral("frmcadastroveiculos"));
    QVERIFY(v);
    // The two boxes joined with a dash give the shown plate back: "ABC" + "-" + "1234".
    QCOMPARE(v->findChild<QLineEdit*>(QStringLiteral("txtplaca_0"))->text() + QLatin1Char('-') +
                 v->findChild<QLineEdit*>(QStringLiteral("txtplaca_1"))->text(),
             mostrada);
  }

  // The lookup gives "XYZ9876" and the yard reports it as taken. The change is refused with an
  // information icon, and the entry's plate is not changed.
  void trocaRecusadaDeixaABuscaAberta() {
    devolucoes::Instaladas instaladas;
    PatioDaLinha patio;
    consultas::instala(&patio);
    registraChamada("funcoescadastroveiculos.placaescolhida", QStringLiteral("XYZ9876"));
    registraChamada("funcoesentrada.verificaplacanopatio", true);
    registraChamada("funcoesentrada.alteraplacadalinha", QString());
    registraChamada("funcoesentrada.carregalistatemporeal");
    Frmprincipal::buscatrocadeveiculo(kLinha);
    busca()->lblcodigorecibo->setText(QStringLiteral("00005/26"));
    // A second row added before choosing, so the check after the refusal shows that the list kept
    // its rows: 2.
    busca()->lista->acrescenta({"ABC1234", "00001"});
    escolhe([] { Frmprincipal::buscatrocadeveiculo(kLinha); }, "00010");
    QCOMPARE(
        amb->plataforma.ultimaMensagem(),
        QStringLiteral("O veículo placa XYZ9876 já possui entrada registrada!\nSelecione um veículo não utilizado!"));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Informacao);
    QCOMPARE(chamadas().size(), 2);  // the entry keeps its plate
    descarta();
    QVERIFY(busca());
    QCOMPARE(busca()->lista->linhas(), 2);
    QCOMPARE(busca()->lblcodigorecibo->text(), QStringLiteral("00005/26"));
    // The search keeps its vehicle-search title after the refusal.
    QCOMPARE(busca()->lbltitulo->text(), QStringLiteral("Busca de Veículos"));

    // A vehicle gone since it was listed never leaves the entry without a plate.
    registraChamada("funcoescadastroveiculos.placaescolhida", QString());
    chamadas().clear();
    escolhe([] { Frmprincipal::buscatrocadeveiculo(kLinha); }, "00099");
    // An empty plate stops the change after the lookup: no yard check and no change of the entry.
    QCOMPARE(chamadas(), QStringList{"funcoescadastroveiculos.placaescolhida|00099"});
    descarta();
    QVERIFY(busca());
  }

  // Without the vehicle and yard lookups the change of an entry's vehicle
  // says it is not available; the defaults answer nothing.
  void trocaSemCadastrosNaoDisponivel() {
    devolucoes::Instaladas instaladas;
    // The vehicle lookup held by instaladas, used at the end to test what instala returns.
    devolucoes::VeiculosTeste& veiculos_ = instaladas.veiculos;
    consultas::instala(static_cast<ConsultasVeiculos*>(nullptr));
    consultas::instala(static_cast<ConsultasPatio*>(nullptr));
    QVERIFY(!consultas::veiculos().disponivel());
    QVERIFY(!consultas::patio().disponivel());
    QCOMPARE(consultas::veiculos().retornaplacaveiculo(QStringLiteral("00001")), QString());
    QVERIFY(!consultas::patio().verificaplacanopatio(QStringLiteral("ABC1234")));
    QVERIFY(!consultas::patio().alteraplacaentrada(QStringLiteral("00005/26"), QStringLiteral("ABC1234")));
    Frmprincipal::buscatrocadeveiculo(kLinha);
    busca()->lblcodigorecibo->setText(QStringLiteral("00005/26"));
    escolhe([] { Frmprincipal::buscatrocadeveiculo(kLinha); }, "00001");
    QCOMPARE(amb->plataforma.ultimaMensagem(), textoindisponivel());
    QVERIFY(chamadas().isEmpty());
    descarta();
    QVERIFY(!busca());

    // Installing answers the previous lookups; nullptr puts the default back.
    QCOMPARE(consultas::instala(&veiculos_), static_cast<ConsultasVeiculos*>(nullptr));
    QCOMPARE(&consultas::veiculos(), static_cast<ConsultasVeiculos*>(&veiculos_));
    QCOMPARE(consultas::instala(static_cast<ConsultasVeiculos*>(nullptr)), &veiculos_);
  }

  // Types 5 (received) and 52 (reversal), the same numbers buscaesubcadastros expects the two
  // search items to use.
  void mensalidadesRecebidas_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("recebidas") << 5;
    QTest::newRow("estorno") << 52;
  }
  // For this slot the monthly-payment window is built from devolucoes::Mensalidades. The scope
  // guard runs when the slot leaves, early returns from failed checks included. It closes that
  // window, flushes its deletion and registers the JanelaFalsa factory again, so later slots get
  // the usual window.
  void mensalidadesRecebidas() {
    QFETCH(int, tipo);
    devolucoes::Instaladas instaladas;
    janelas::registra(QStringLiteral("frmcadastromensalidades"), [] { return new devolucoes::Mensalidades; });
    const auto devolve = qScopeGuard([] {
      janelas::fecha(QStringLiteral("frmcadastromensalidades"));
      processaexclusoes();
      janelas::registra(QStringLiteral("frmcadastromensalidades"),
                        [] { return new JanelaFalsa(QStringLiteral("frmcadastromensalidades")); });
    });
    // The search row chosen is 00011. Its client is looked up and comes back as 00003, whose
    // received payments are then listed.
    registraChamada("funcoescadastromensalidades.clientedaescolhida", QStringLiteral("00003"));
    escolhe([tipo] { Frmprincipal::buscamensalidadesrecebidas(tipo); }, "00011");
    QWidget* w = janelas::existente("frmcadastromensalidades");
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(chamadas(), (QStringList{"funcoescadastromensalidades.clientedaescolhida|00011",
                                      "frmcadastromensalidades.mensalidadesrecebidasdocliente|00003"}));
    // Exit is shown, the return-from-reversal button is hidden, the reversal button is hidden only
    // for type 5, and the toolbar is hidden in both cases.
    QVERIFY(!w->findChild<QWidget*>("cmdsair")->isHidden());
    QVERIFY(w->findChild<QWidget*>("cmdvoltaestorno")->isHidden());
    QCOMPARE(w->findChild<QWidget*>("cmdestornamensalidade")->isHidden(), tipo == 5);
    QVERIFY(w->findChild<QWidget*>("Barraferramentas")->isHidden());
  }

  // Each row gives the exact log the command must leave and whether the main button bar is hidden
  // afterwards.
  void outroscomandos_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QStringList>("chamadas");
    QTest::addColumn<bool>("ocultabarra");
    QTest::newRow("Clientes") << "mnuclientes"
                              << QStringList{"frmcadastroclientes.aberta", "frmcadastroclientes.adicionaregistroclientes"}
                              << false;
    QTest::newRow("Fornecedores") << "mnucadastrofornecedores" << QStringList{"frmcadastrofornecedores.aberta"} << true;
    QTest::newRow("Formas de Pagamento") << "mnucadformasdepagamento" << QStringList{"frmcadastropagamentos.aberta"}
                                         << true;
    QTest::newRow("Operadores") << "mnuoperadores" << QStringList{"frmcadastrooperadores.aberta"} << true;
    QTest::newRow("Nova conta") << "mnunovaentrada" << QStringList{"frmcadastrocontasapagar.aberta"} << true;
    QTest::newRow("Visualizar contas") << "mnuvisualizaconstaspagar" << QStringList{"frmdetalhesapagar.aberta"} << false;
    QTest::newRow("Cadastro de Mensalistas")
        << "mnucadamenlistas" << QStringList{"frmcadastromensalidades.aberta", "frmcadastromensalidades.janelamensalidade"}
        << false;
    QTest::newRow("Recebimento")
        << "mnurecebimento"
        << QStringList{"frmcadastromensalidades.aberta", "frmcadastromensalidades.recebimentodemensalidade"} << false;
    QTest::newRow("Relatório de Mensalistas")
        << "mnurelatoriomensalistas" << QStringList{"frmrelatorios.aberta", "frmrelatorios.janelarelatoriomensalistas"}
        << false;
    QTest::newRow("Padrões do Sistema")
        << "mnupadroessistema" << QStringList{"frmconfiguracoes.aberta", "frmconfiguracoes.janelaconfiguracoes"} << true;
    QTest::newRow("Tarifação") << "mnutarifa"
                               << QStringList{"frmconfiguracoes.aberta", "frmconfiguracoes.janelacobranca"} << true;
    QTest::newRow("Tela Única") << "mnutelaunicaentrasai" << QStringList{"frmacesso.aberta"} << false;
  }
  // With every permission and the unverified default state, the log must equal the row's list
  // exactly, so any extra window or procedure fails.
  void outroscomandos() {
    QFETCH(QString, comando);
    QFETCH(QStringList, chamadas);
    QFETCH(bool, ocultabarra);
    Frmprincipal* p = abre();
    concede(p, todas());
    executa(p, comando);
    QCOMPARE(JanelaFalsa::chamadas, chamadas);
    QCOMPARE(p->picbotoes->isVisible(), !ocultabarra);
  }

  // The two search items and their types, then the four subregistry lists numbered 0 to 3.
  void buscaesubcadastros_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("tipo");
    QTest::newRow("Estornar Mensalidade") << "mnuestornamensalide" << "frmlocaliza" << 52;
    QTest::newRow("Mensalidades Recebidas") << "mnumensalidaderecebidas" << "frmlocaliza" << 5;
    QTest::newRow("Fabricantes") << "mnufabricantes" << "frmsubcadastros" << 0;
    QTest::newRow("Motivos de Injeção") << "mnusubcadastromotivo" << "frmsubcadastros" << 1;
    QTest::newRow("Motivos de Sangria") << "mnumotivos" << "frmsubcadastros" << 2;
    QTest::newRow("Tipos de Recebimento") << "mnutiporecbimentos" << "frmsubcadastros" << 3;
  }
  void buscaesubcadastros() {
    QFETCH(QString, comando);
    QFETCH(QString, janela);
    QFETCH(int, tipo);
    Frmprincipal* p = abre();
    concede(p, todas());
    executa(p, comando);
    QWidget* w = janelas::existente(janela);
    QVERIFY(w && w->isVisible());
    // Only the search window carries a form name and a type; the subregistry window is checked
    // only for being shown.
    if (auto* f = qobject_cast<Frmlocaliza*>(w)) {
      QCOMPARE(f->lblnomedoform->text(), QStringLiteral("frmprincipal"));
      QCOMPARE(f->tipo(), tipo);
    }
  }

  void relatorios_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("opcao");
    QTest::newRow("Fluxo por Período") << "mnurelatoriofluxodecaixa" << "opttiporelatorio_0";
    QTest::newRow("Fluxo por Operador") << "mnufluxoporoperador" << "opttiporelatorio_0";
    QTest::newRow("Acessos") << "mnuacessos" << "opttiporelatorio_2";
  }
  // Permission 31 only. The report window opens with the row's option selected.
  void relatorios() {
    QFETCH(QString, comando);
    QFETCH(QString, opcao);
    Frmprincipal* p = abre();
    concede(p, {31});
    executa(p, comando);
    QWidget* r = janelas::existente(QStringLiteral("frmrelatorios"));
    QVERIFY(r && r->isVisible());
    QVERIFY(r->findChild<QRadioButton*>(opcao)->isChecked());
  }

  // The stored operator is 00007. The report is made for the current day as start and end, for
  // that operator, with exits, and the report window is then disposed.
  void entradasesaidasdodia() {
    funcoesregistro::gravaoperadoratual(QStringLiteral("00007"));
    Frmprincipal* p = abre();
    concede(p, {31});
    executa(p, QStringLiteral("mnurelatentradasadsaidadia"));
    QVERIFY(JanelaFalsa::chamadas.contains(
        QStringLiteral("frmrelatorios.gerarelatorioacessosperiodo 14/12/2026 14/12/2026 00007 true")));
    processaexclusoes();
    QVERIFY(!aberta(QStringLiteral("frmrelatorios")));
  }

  // In rental mode the parking registration window and its main group box both get the kiosk
  // title.
  void estacionamentoaluguel() {
    funcoesregistro::gravaopcao(QStringLiteral("11"), true);
    Frmprincipal* p = abre();
    concede(p, {3});
    executa(p, QStringLiteral("mnucadastroestacionamento"));
    QWidget* w = janelas::existente(QStringLiteral("frmcadastroestacionamento"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Cadastro de Quiosque"));
    QCOMPARE(w->findChild<QGroupBox*>(QStringLiteral("Frameprincipal"))->title(), QStringLiteral("Cadastro de Quiosque"));
  }

  // With no permissions the real-time item is denied once and the hidden panel stays hidden. With
  // permission 8, both view items start ticked: the buttons item hides and shows frameprincipal2
  // and follows the tick, and the yard item hides the yard panel. The return button hides the
  // panel again.
  void exibir() {
    Frmprincipal* p = abre();
    // "Estacionamento em Tempo Real" asks for permission 8.
    concede(p, {});
    p->Frameprincipal->hide();
    p->item(QStringLiteral("mnutemporeal"))->trigger();
    QCOMPARE(negados(), 1);
    QVERIFY(!p->Frameprincipal->isVisible());
    p->Frameprincipal->show();
    concede(p, {8});
    QAction* botoes = p->item(QStringLiteral("mnubotoesprincipais"));
    QAction* patio = p->item(QStringLiteral("mnuestacionamento"));
    QVERIFY(botoes->isChecked() && patio->isChecked());
    botoes->trigger();
    QVERIFY(!p->frameprincipal2->isVisible());
    QVERIFY(!botoes->isChecked());
    botoes->trigger();
    QVERIFY(p->frameprincipal2->isVisible());
    patio->trigger();
    QVERIFY(!p->Frameprincipal->isVisible());
    // "Estacionamento em Tempo Real" shows the panel and leaves the tick alone.
    p->item(QStringLiteral("mnutemporeal"))->trigger();
    QVERIFY(p->Frameprincipal->isVisible());
    QVERIFY(!patio->isChecked());
    p->Cmdvoltar->click();
    QVERIFY(!p->Frameprincipal->isVisible());
  }

  // The version message joins the three version macros with dots. The help item hands one https
  // address to the platform, which records it in enderecos.
  void ajuda() {
    Frmprincipal* p = abre();
    p->item(QStringLiteral("mnuversaoatual"))->trigger();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Versão do Sistema: %1.%2.%3")
                                                   .arg(PARVELA_VERSAO_MAIOR)
                                                   .arg(PARVELA_VERSAO_MENOR)
                                                   .arg(PARVELA_VERSAO_REVISAO));
    p->item(QStringLiteral("mnuperguntasrespostas"))->trigger();
    QCOMPARE(amb->plataforma.enderecos.size(), 1);
    QCOMPARE(amb->plataforma.enderecos.first().scheme(), QStringLiteral("https"));
  }

  // An operator change closes the windows open inside through close(), then destroys the main
  // window without ending the program and shows the password window as a top-level window. A
  // window loaded afterwards starts out of that changing state, and closing it ends the program.
  void trocadeoperador() {
    Frmprincipal* p = abre();
    // QPointer clears itself when the window is destroyed, so isNull shows that the old window was
    // really deleted.
    QPointer<Frmprincipal> antiga(p);
    // A window open inside is closed as itself, not just destroyed.
    executa(p, QStringLiteral("mnutelaunicaentrasai"));
    p->item(QStringLiteral("mnutrocaoperador"))->trigger();
    QVERIFY(JanelaFalsa::chamadas.contains(QStringLiteral("frmacesso.fechada")));
    processaexclusoes();
    QCOMPARE(amb->plataforma.encerramentos, 0);
    QVERIFY(antiga.isNull());
    QVERIFY(!frmprincipalaberto());
    QWidget* senha = janelas::existente(QStringLiteral("frmsenha"));
    QVERIFY(senha && senha->isVisible());
    QVERIFY(senha->isWindow());

    // The next sign-in loads the window afresh: closing it now ends the program.
    Frmprincipal* nova = abre();
    QVERIFY(!nova->trocandooperador);
    QCOMPARE(nova->painelcaixa->text(), Frmprincipal::textocaixanaoverificado());
    nova->close();
    QCOMPARE(amb->plataforma.encerramentos, 1);
  }

  // Focus events are sent straight to the list, so the default button follows the events alone and
  // not where the real focus is.
  void botaopadrao() {
    // Enter presses the exit button at start, the yard list's exit while
    // the list has the focus and the entry button once it leaves it.
    Frmprincipal* p = abre();
    const auto padrao = [p]() {
      QStringList d;
      for (QPushButton* b : {p->cmdsaida, p->cmdentrada, p->cmdrealizasaida})
        if (b->isDefault()) d << b->objectName();
      return d;
    };
    QCOMPARE(padrao(), QStringList{"cmdsaida"});
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(p->listatemporeal, &entra);
    QCOMPARE(padrao(), QStringList{"cmdrealizasaida"});
    QFocusEvent sai(QEvent::FocusOut);
    QCoreApplication::sendEvent(p->listatemporeal, &sai);
    QCOMPARE(padrao(), QStringList{"cmdentrada"});
  }

  // The exit item ends the program once, with no question.
  void sair() {
    Frmprincipal* p = abre();
    p->item(QStringLiteral("mnusair"))->trigger();
    QCOMPARE(amb->plataforma.encerramentos, 1);
  }

  // After the load the label reads "00:00:00". Once the platform clock is moved, the label takes
  // the new time within 2500 ms, so it is refreshed from that clock over time and not at once.
  void relogio() {
    Frmprincipal* p = abre();
    QCOMPARE(p->painelrelogio->text(), QStringLiteral("00:00:00"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(15, 4, 5));
    QTRY_COMPARE_WITH_TIMEOUT(p->painelrelogio->text(), QStringLiteral("15:04:05"), 2500);
  }

  // Opening a window from the menu hides the button bar. Closing that window through the registry
  // shows the bar again, but not at once, hence the polling check.
  void barravoltasemfilhas() {
    Frmprincipal* p = abre();
    concede(p, todas());
    executa(p, QStringLiteral("mnucadastrofornecedores"));
    QVERIFY(!p->picbotoes->isVisible());
    janelas::fecha(QStringLiteral("frmcadastrofornecedores"));
    QTRY_VERIFY(p->picbotoes->isVisible());
  }
};

// QTEST_MAIN creates the application object and runs the private slots in declaration order. The
// moc include supplies the meta-object code for the two Q_OBJECT classes declared in this file.
QTEST_MAIN(TestePrincipal)
#include "test_frmprincipal.moc"
