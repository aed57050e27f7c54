// The sign-in window: the list of active operators, the password check with
// its four attempts, the master password of a new installation, F6.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "core/gerais.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/frmsenha.h"
#include "operators/funcoesacesso.h"
#include "operators/inicio.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"

namespace {
// The double that records every message and also shows it with the
// program's own box, which the test answers from the keyboard.
class PlataformaComCaixas : public PlataformaTeste {
 public:
  void mensagem(const QString& texto, Icone icone, const QString& titulo) override {
    PlataformaTeste::mensagem(texto, icone, titulo);
    PlataformaReal(msrespostaatrasada).mensagem(texto, icone, titulo);
  }
};

// Each box the program shows is answered with Enter, pressed where the
// keyboard is in it, as the operator answers it.
class EnterNasCaixas : public QObject {
 public:
  // Installs itself on the whole application, so every event of every object passes through
  // eventFilter for as long as this object lives.
  EnterNasCaixas() { qApp->installEventFilter(this); }

 protected:
  // Acts only on the Show event of a QMessageBox. The Enter is queued with a zero timer, so the
  // box finishes showing and takes its focus first. The box is the timer's context, so the queued
  // call is dropped if the box is gone before it runs. Returning false lets the Show, and every
  // other event, go on unchanged.
  bool eventFilter(QObject* alvo, QEvent* e) override {
    auto* m = qobject_cast<QMessageBox*>(alvo);
    if (e->type() == QEvent::Show && m)
      QTimer::singleShot(0, m, [m] {
        QWidget* f = QApplication::focusWidget();
        // If the focus is inside the box (for example on its default button), Enter goes there as
        // a typed key would. Otherwise it goes to the box itself.
        QTest::keyClick(f && m->isAncestorOf(f) ? f : m, Qt::Key_Return);
      });
    return false;
  }
};

// Counts the Shift presses that reach the widgets of a window.
class Shifts : public QObject {
 public:
  Shifts() { qApp->installEventFilter(this); }
  // Counts the Shift presses recorded for janela's window. Entries are compared as pointers, so a
  // press seen in any child widget counts for its top-level window.
  int em(const QWidget* janela) const { return int(std::count(vistas_.cbegin(), vistas_.cend(), janela)); }

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    // An unhandled KeyPress travels from the focus widget up through its parents, and the filter
    // sees it at each step. One Shift press can therefore add several entries, which is why
    // assenta only asks for a rise in the count.
    if (e->type() == QEvent::KeyPress && alvo->isWidgetType() && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Shift)
      vistas_ << static_cast<QWidget*>(alvo)->window();
    return false;
  }

 private:
  // One entry per Shift KeyPress seen by a widget, holding that widget's window. The list only
  // grows while the object lives.
  QList<const QWidget*> vistas_;
};

// Shift pressed and let go at janela's window, as the window system hands a
// key over: held keys go on before it, so once it reaches janela every key
// typed before it has done what it does.
bool assenta(const Shifts& shifts, QWidget* janela) {
  // Snapshot taken before sending, so only presses caused by this call raise the count above it.
  const int antes = shifts.em(janela);
  for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent k(tipo, Qt::Key_Shift, Qt::NoModifier);
    // Sent to the QWindow, not to the widget, so the key takes the same delivery path as a key
    // from the window system, down to whichever widget has the focus. janela must already be
    // shown, or windowHandle has nothing to send to.
    QCoreApplication::sendEvent(janela->windowHandle(), &k);
  }
  // qWaitFor keeps processing events while it waits, so queued work, such as the zero-timer Enter
  // on a box, runs first. Returns false if no press reached janela within 30000 ms.
  return QTest::qWaitFor([&] { return shifts.em(janela) > antes; }, 30000);
}
}  // namespace

// Each test slot gets a fresh AmbienteTeste from init, and cleanup discards it. No database rows,
// settings or windows carry over from one slot to the next.
class TesteFrmsenha : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The platform double: it records messages, questions, queued answers, endings and the exit
  // code. The tests read and feed it instead of showing real boxes.
  PlataformaTeste& pt() { return amb->plataforma; }

  // Opens the window through the program's own start path, then looks it up by its object name.
  // The result is null if no window named frmsenha exists, which is why some callers QVERIFY it.
  Frmsenha* abre() {
    inicio::mostrasenha();
    Frmsenha* s = janelas::existente<Frmsenha>(QStringLiteral("frmsenha"));
    return s;
  }
  // Sets the text and clicks the button directly, bypassing focus and the Enter key. Each call is
  // one sign-in attempt as the button sees it.
  void entra(Frmsenha* s, const QString& senha) {
    s->txtsenha->setText(senha);
    s->cmdentrar->click();
  }
  void escolhe(Frmsenha* s, const QString& nome) {
    // Matches by prefix because each item reads "Name  -  code". For example, "Zeca" finds "Zeca
    // -  00001".
    const int i = s->Combooperadores->findText(nome, Qt::MatchStartsWith);
    QVERIFY(i >= 0);
    s->Combooperadores->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt emits only for user choices. It is emitted
    // by hand so the window reacts as if the operator had picked the item.
    emit s->Combooperadores->activated(i);
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  // Windows are closed while the environment they read still exists. Only after that is the
  // environment torn down.
  void cleanup() {
    apoio::fechaJanelas();
    amb.reset();
  }

  // Six operators are stored, and Bruno is inactive, so five are listed. The combo sorts names
  // without regard to case or accent: "eduardo" comes before "Érica", and "Ana" before
  // "Ana-Maria". Each item joins name and code with two spaces around the dash.
  void listaSomenteAtivosOrdenada() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Zeca"), true, QStringLiteral("z"), 2);
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Ana"));
    apoio::insereOperador(db, QStringLiteral("00003"), QStringLiteral("Bruno"), false);
    apoio::insereOperador(db, QStringLiteral("00004"), QStringLiteral("Ana-Maria"));
    apoio::insereOperador(db, QStringLiteral("00005"), QStringLiteral("Érica"));
    apoio::insereOperador(db, QStringLiteral("00006"), QStringLiteral("eduardo"));
    Frmsenha* s = abre();
    QVERIFY(s);
    QCOMPARE(s->Combooperadores->count(), 5);
    QCOMPARE(s->Combooperadores->itemText(0), QStringLiteral("Ana  -  00002"));
    QCOMPARE(s->Combooperadores->itemText(1), QStringLiteral("Ana-Maria  -  00004"));
    QCOMPARE(s->Combooperadores->itemText(2), QStringLiteral("eduardo  -  00006"));
    QCOMPARE(s->Combooperadores->itemText(3), QStringLiteral("Érica  -  00005"));
    QCOMPARE(s->Combooperadores->itemText(4), QStringLiteral("Zeca  -  00001"));
    // The hidden list keeps the table's order.
    QCOMPARE(s->Listaoperadores->topLevelItemCount(), 5);
    // Zeca was inserted first and heads the hidden list. Column 0 holds the name and column 1 the
    // code.
    QCOMPARE(s->Listaoperadores->topLevelItem(0)->text(0), QStringLiteral("Zeca"));
    QCOMPARE(s->Listaoperadores->topLevelItem(0)->text(1), QStringLiteral("00001"));
    // The first item is chosen at the start.
    QCOMPARE(s->txtnome->text(), QStringLiteral("Ana"));
    // retornacodigooperadorcombo gives the code of the current item: "00002" for the first item,
    // "Ana  -  00002".
    QCOMPARE(s->retornacodigooperadorcombo(), QStringLiteral("00002"));
    escolhe(s, QStringLiteral("Ana-Maria"));
    QCOMPARE(s->retornacodigooperadorcombo(), QStringLiteral("00004"));
    QCOMPARE(s->txtnome->text(), QStringLiteral("Ana-Maria"));
    escolhe(s, QStringLiteral("Zeca"));
    // Zeca was stored with level 2, which shows here once he is chosen.
    QCOMPARE(s->txtniveloperador->text(), QStringLiteral("2"));
    QVERIFY(s->txtdescripto->text().isEmpty());
  }

  // The picture is looked up as the code followed by "g.jpg" in the fotos folder. Ana (00001) has
  // an 8×8 file, so her pixmap is set. Beto has none, and choosing him clears the pixmap rather
  // than keeping Ana's.
  void fotoGrande() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"));
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(amb->caminho(QStringLiteral("fotos/00001g.jpg"))));
    Frmsenha* s = abre();
    QVERIFY(!s->picfoto->pixmap().isNull());
    escolhe(s, QStringLiteral("Beto"));
    QVERIFY(s->picfoto->pixmap().isNull());
  }

  void senhaCertaEntra() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00007"), QStringLiteral("Carla"), true, QStringLiteral("segredo"), 2);
    // Carla gets a permission row with 4 and 57 set, read back after sign-in below.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00007"), apoio::permissoes({4, 57}));
    Frmsenha* s = abre();
    entra(s, QStringLiteral("segredo"));
    // Exactly one message, the welcome, shows that a right password produces no other box on the
    // way.
    QCOMPARE(pt().mensagens.size(), 1);
    QCOMPARE(pt().mensagens.at(0).texto, QStringLiteral("Bem vindo Carla , Tenha um bom dia !"));
    QCOMPARE(pt().mensagens.at(0).icone, Icone::Informacao);
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00007"));
    Frmprincipal* p = frmprincipalaberto();
    QVERIFY(p && p->isVisible());
    QCOMPARE(p->paineloperador->text(), QStringLiteral("Funcionário logado : Carla Nível:  2"));
    // Row 0 holds the operator's code and row 57 reads " 57" with a leading space. The 58 rows are
    // the code plus rows up to permission 57.
    QCOMPARE(p->listapermissao->topLevelItemCount(), 58);
    QCOMPARE(p->listapermissao->topLevelItem(0)->text(0), QStringLiteral("00007"));
    QCOMPARE(p->listapermissao->topLevelItem(57)->text(0), QStringLiteral(" 57"));
    QVERIFY(funcoesacesso::verificapermissao(4));
    QVERIFY(funcoesacesso::verificapermissao(57));
    QVERIFY(!funcoesacesso::verificapermissao(5));
    // Deferred deletions are run so the sign-in window, closed by the sign-in, is actually
    // destroyed before the lookup.
    apoio::processaExclusoes();
    QVERIFY(!janelas::existente(QStringLiteral("frmsenha")));
    QCOMPARE(pt().encerramentos, 0);
  }

  // The remaining count shown is three minus the attempts made: first wrong → 2, second → 1, third
  // → 0. The fourth wrong attempt ends the program instead of showing a count.
  void tresErradasContamEQuartaEncerra() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("certa"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("outra"));
    // Ana manages the operators and signs in: the master password is closed.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4, 35}));
    Frmsenha* s = abre();
    entra(s, QStringLiteral("errada"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 2"));
    QCOMPARE(pt().mensagens.last().icone, Icone::Exclamacao);
    // Choosing another operator keeps the count.
    escolhe(s, QStringLiteral("Beto"));
    // Beto's password is "outra", so this attempt is wrong. The count goes on from 1 to 2 even
    // though the operator changed.
    entra(s, QStringLiteral("CERTA"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 1"));
    // The master password is an ordinary wrong one while a manager can sign in.
    entra(s, QStringLiteral("qtrn40"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 0"));
    // A wrong password is left in the box, not cleared.
    QCOMPARE(s->txtsenha->text(), QStringLiteral("qtrn40"));
    QCOMPARE(pt().encerramentos, 0);
    QVERIFY(!frmprincipalaberto());
    // Fourth wrong attempt: a critical box, one ending, no main window, and no current operator
    // recorded in the settings.
    entra(s, QStringLiteral("x"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! O Sistema será finalizado... "));
    QCOMPARE(pt().mensagens.last().icone, Icone::Critico);
    QCOMPARE(pt().encerramentos, 1);
    QVERIFY(!frmprincipalaberto());
    QCOMPARE(funcoesregistro::leoperadoratual(), QString());
  }

  // Three wrong attempts leave one more try. A right password on it signs in, and no ending
  // happens.
  void certaDepoisDeTresErradas() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("certa"));
    Frmsenha* s = abre();
    for (int i = 0; i < 3; ++i) entra(s, QStringLiteral("x"));
    entra(s, QStringLiteral("certa"));
    QCOMPARE(pt().encerramentos, 0);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Ana , Tenha um bom dia !"));
    QVERIFY(frmprincipalaberto());
  }

  // guardada is the value stored under "senhamestre", and empty means nothing is stored. Per these
  // rows, "qtrn40" enters only while nothing is stored, matching is case-sensitive, and a stored
  // value replaces "qtrn40" rather than being added to it.
  void mestreEmTabelaVazia_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("entra");
    QTest::newRow("padrão") << QString() << QStringLiteral("qtrn40") << true;
    QTest::newRow("maiúsculas") << QString() << QStringLiteral("QTRN40") << false;
    QTest::newRow("outra") << QString() << QStringLiteral("123") << false;
    QTest::newRow("vazia") << QString() << QString() << false;
    QTest::newRow("configurada") << QStringLiteral("Gerente#1") << QStringLiteral("Gerente#1") << true;
    QTest::newRow("padrão substituída") << QStringLiteral("Gerente#1") << QStringLiteral("qtrn40") << false;
  }
  void mestreEmTabelaVazia() {
    QFETCH(QString, guardada);
    QFETCH(QString, digitada);
    QFETCH(bool, entra);
    // An empty guardada writes nothing, so those rows run with the key absent.
    if (!guardada.isEmpty()) funcoesregistro::gravatextopadrao(QStringLiteral("senhamestre"), guardada);
    // An inactive operator does not close the road of a new installation.
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Antigo"), false,
                          QStringLiteral("a"));
    Frmsenha* s = abre();
    // The only operator is inactive, so the list is empty and the master password path is open.
    QCOMPARE(s->Combooperadores->count(), 0);
    // this-> is needed because the fetched bool named entra hides the member function.
    this->entra(s, digitada);
    QCOMPARE(pt().mensagens.size(), 1);
    // A refused master password with an empty list asks for an operator and does not count as an
    // attempt: tries stay at "0".
    if (!entra) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Selecione um Operador para entrar no sistema"));
      QVERIFY(!frmprincipalaberto());
      QCOMPARE(s->txttentativas->text(), QStringLiteral("0"));
      return;
    }
    // The master password signs in with no operator: the name is empty (two spaces before the
    // comma), the level is 0, and no code is recorded.
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo  , Tenha um bom dia !"));
    Frmprincipal* p = frmprincipalaberto();
    QVERIFY(p);
    QCOMPARE(p->paineloperador->text(), QStringLiteral("Funcionário logado :  Nível:  0"));
    QCOMPARE(funcoesregistro::leoperadoratual(), QString());
    // The manager of a new installation can do everything, the operator window first.
    for (int n : {1, 4, 29, 35, 44, 57}) QVERIFY2(funcoesacesso::verificapermissao(n), qPrintable(QString::number(n)));
    QVERIFY(!funcoesacesso::verificapermissao(0));
    QVERIFY(!funcoesacesso::verificapermissao(58));
  }

  // Who manages the operators is checked against the database when the password is typed, not
  // against the list loaded when the window opened. Here the list still has nothing in it, so the
  // refusal comes with the empty-list message.
  void mestreRecusadoQuandoOperadorAtivoSurge() {
    // The window was opened on an empty table; an operator who manages the
    // operators is registered elsewhere before the master password is typed.
    Frmsenha* s = abre();
    QCOMPARE(s->Combooperadores->count(), 0);
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("a"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4, 35}));
    entra(s, QStringLiteral("qtrn40"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Selecione um Operador para entrar no sistema"));
    QVERIFY(!frmprincipalaberto());
  }

  // The master password, typed with Enter while operators are listed: it
  // lets the manager in as long as no active operator who can sign in holds
  // both "Operadores" (4) and "Ajustar Permissões de Acesso" (35); it is an
  // ordinary wrong password once one does.
  void mestreEnquantoNinguemGereOperadores_data() {
    // codigo, senha and ativo describe Beto, and permissoes lists the numbers set in his row.
    // mestre says whether "qtrn40" signs in as master (true) or counts as Ana's wrong attempt
    // (false).
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("ativo");
    QTest::addColumn<QList<int>>("permissoes");
    QTest::addColumn<bool>("mestre");
    QTest::newRow("primeiro operador sem permissões") << QStringLiteral("00001") << QStringLiteral("947") << true
                                                       << QList<int>{} << true;
    QTest::newRow("só Operadores") << QStringLiteral("00001") << QStringLiteral("947") << true << QList<int>{4}
                                   << true;
    // Beto holds 4 and 35 but has no password, so he cannot sign in and does not close the master
    // path.
    QTest::newRow("gestor sem senha") << QStringLiteral("00001") << QString() << true << QList<int>{4, 35} << true;
    // A six-digit code still counts as a manager who can sign in, so the master password is
    // refused.
    QTest::newRow("gestor de código antigo longo que entra")
        << QStringLiteral("123456") << QStringLiteral("947") << true << QList<int>{4, 35} << false;
    // A code that itself contains the list's "  -  " separator cannot be read back from the list,
    // so that manager cannot sign in and the master path stays open.
    QTest::newRow("gestor sob um código que a lista não lê")
        << QStringLiteral("1  -  2") << QStringLiteral("947") << true << QList<int>{4, 35} << true;
    QTest::newRow("gestor inativo") << QStringLiteral("00001") << QStringLiteral("947") << false
                                    << QList<int>{4, 35} << true;
    QTest::newRow("gestor que entra") << QStringLiteral("00001") << QStringLiteral("947") << true
                                      << QList<int>{4, 35} << false;
    QTest::newRow("gestor de código curto que entra") << QStringLiteral("0001") << QStringLiteral("947") << true
                                                      << QList<int>{4, 35} << false;
  }
  // Ana (00007, password "a", no permissions) is always present and sorts first, so she is the
  // chosen operator when the master password is typed. A refused master password is therefore one
  // wrong attempt for Ana.
  void mestreEnquantoNinguemGereOperadores() {
    QFETCH(QString, codigo);
    QFETCH(QString, senha);
    QFETCH(bool, ativo);
    QFETCH(QList<int>, permissoes);
    QFETCH(bool, mestre);
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00007"), QStringLiteral("Ana"), true, QStringLiteral("a"));
    apoio::insereOperador(db, codigo, QStringLiteral("Beto"), ativo, senha);
    funcoesacesso::Permissoes p{};
    // p{} starts with every permission false. Only the listed numbers are set, using the number as
    // the index.
    for (int n : permissoes) p[size_t(n)] = true;
    funcoesacesso::gravapermissoesbanco(codigo, p);
    Frmsenha* s = abre();
    // The keys below go to whatever widget has the focus, so the window must be active and the
    // focus must land on the password box by itself.
    QVERIFY(QTest::qWaitForWindowActive(s));
    QCOMPARE(s->Combooperadores->currentText(), QStringLiteral("Ana  -  00007"));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtsenha));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("qtrn40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (!mestre) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 2"));
      QVERIFY(!frmprincipalaberto());
      return;
    }
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo  , Tenha um bom dia !"));
    Frmprincipal* principal = frmprincipalaberto();
    QVERIFY(principal);
    QCOMPARE(principal->paineloperador->text(), QStringLiteral("Funcionário logado :  Nível:  0"));
    // Neither the session nor the settings hold an operator code after a master sign-in.
    QCOMPARE(sessao().codigo(), QString());
    QCOMPARE(funcoesregistro::leoperadoratual(), QString());
    // Enough to give the operators their permissions.
    QVERIFY(funcoesacesso::verificapermissao(4));
    QVERIFY(funcoesacesso::verificapermissao(35));
  }

  // While the master road is open, an operator whose own password is the
  // master's still signs in as himself.
  void mestreQueEASenhaDoOperador() {
    // Ana's own password equals the master password. She signs in as herself with her own (empty)
    // rights rather than as master, so her password match is what decides here.
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("qtrn40"));
    Frmsenha* s = abre();
    entra(s, QStringLiteral("qtrn40"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Ana , Tenha um bom dia !"));
    QVERIFY(frmprincipalaberto());
    QCOMPARE(sessao().codigo(), QStringLiteral("00001"));
    QVERIFY(!funcoesacesso::verificapermissao(4));
  }

  // The sign-in, the signed-in operator's rights and the manager rule read an
  // operator the same way: his code whole, whatever its form, and of several
  // permission rows (older data) the last stored. Beto, the only operator,
  // signs in with keys, opens "Operadores", then changes operator and types
  // the master password, accepted only while nobody who signs in manages.
  void umaLeituraDoOperador_data() {
    QTest::addColumn<QString>("codigo");
    // Each entry chooses one stored permission row: "todas" gives apoio::todasMenos44, "nenhuma"
    // gives an empty set, and anything else gives only 4. Only the last row decides.
    QTest::addColumn<QStringList>("linhas");  // his acesso rows in the order stored
    // operadores: whether the mnuoperadores menu opens frmcadastrooperadores. gestor: whether
    // permission 35 is held, which also makes the master password refused later.
    QTest::addColumn<bool>("operadores");
    QTest::addColumn<bool>("gestor");
    const QString todas = QStringLiteral("todas"), nenhuma = QStringLiteral("nenhuma"), so4 = QStringLiteral("4");
    QTest::newRow("duas linhas, a última com todas")
        << QStringLiteral("00001") << QStringList{nenhuma, todas} << true << true;
    QTest::newRow("duas linhas, a última sem nenhuma")
        << QStringLiteral("00001") << QStringList{todas, nenhuma} << false << false;
    // The last row holds only 4: the operators window opens, but he is no manager, so the master
    // password is later accepted.
    QTest::newRow("três linhas, a última só Operadores")
        << QStringLiteral("00001") << QStringList{todas, nenhuma, so4} << true << false;
    QTest::newRow("uma linha com todas") << QStringLiteral("00001") << QStringList{todas} << true << true;
    QTest::newRow("operador comum") << QStringLiteral("00001") << QStringList{so4} << true << false;
    QTest::newRow("operador sem linha") << QStringLiteral("00001") << QStringList{} << false << false;
    // Codes are read whole, with no padding or trimming: "000001", "1", "001" and "ABC" each sign
    // in and keep their own rows.
    QTest::newRow("código antigo 000001") << QStringLiteral("000001") << QStringList{todas} << true << true;
    QTest::newRow("código antigo 000001 comum") << QStringLiteral("000001") << QStringList{nenhuma} << false << false;
    QTest::newRow("código 1") << QStringLiteral("1") << QStringList{todas} << true << true;
    QTest::newRow("código 001") << QStringLiteral("001") << QStringList{todas} << true << true;
    QTest::newRow("código ABC") << QStringLiteral("ABC") << QStringList{todas} << true << true;
  }
  void umaLeituraDoOperador() {
    QFETCH(QString, codigo);
    QFETCH(QStringList, linhas);
    QFETCH(bool, operadores);
    QFETCH(bool, gestor);
    auto db = amb->cadastros();
    apoio::insereOperador(db, codigo, QStringLiteral("Beto"), true, QStringLiteral("b"));
    for (const QString& l : linhas)
      apoio::insereLinhaAcesso(db, codigo,
                               l == QLatin1String("todas")     ? apoio::todasMenos44()
                               : l == QLatin1String("nenhuma") ? funcoesacesso::Permissoes{}
                                                               : apoio::permissoes({4}));
    Frmsenha* s = abre();
    QVERIFY(QTest::qWaitForWindowActive(s));
    // The combo shows the code exactly as stored, e.g. "Beto  -  001".
    QCOMPARE(s->Combooperadores->currentText(), QStringLiteral("Beto  -  ") + codigo);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtsenha));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("b"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Beto , Tenha um bom dia !"));
    QCOMPARE(sessao().codigo(), codigo);
    QCOMPARE(funcoesregistro::leoperadoratual(), codigo);
    Frmprincipal* p = frmprincipalaberto();
    QVERIFY(p);
    QCOMPARE(funcoesacesso::verificapermissao(35), gestor);
    // The closed sign-in window is destroyed before the menus are used, so the lookup after
    // mnutrocaoperador finds only the new one.
    apoio::processaExclusoes();

    p->item(QStringLiteral("mnuoperadores"))->trigger();
    if (operadores) {
      QVERIFY2(janelas::existente(QStringLiteral("frmcadastrooperadores")), qPrintable(pt().ultimaMensagem()));
      janelas::fecha(QStringLiteral("frmcadastrooperadores"));
      apoio::processaExclusoes();
    } else {
      // Without permission 4 the menu shows "ACESSO NEGADO!" and opens nothing.
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("ACESSO NEGADO!"));
      QVERIFY(!janelas::existente(QStringLiteral("frmcadastrooperadores")));
    }

    // Changing operator brings back a new sign-in window whose attempt count starts again: a
    // refused master password there reports 2 remaining.
    p->item(QStringLiteral("mnutrocaoperador"))->trigger();
    apoio::processaExclusoes();
    QTRY_VERIFY((s = janelas::existente<Frmsenha>(QStringLiteral("frmsenha"))) != nullptr);
    QVERIFY(QTest::qWaitForWindowActive(s));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s->txtsenha));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("qtrn40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (gestor) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Senha Incorreta !!! Tentativas restantes : 2"));
      QVERIFY(!frmprincipalaberto());
    } else {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo  , Tenha um bom dia !"));
      QVERIFY(frmprincipalaberto());
    }
  }

  // Ana was stored without a password. Entering with an empty box reports that she has none and
  // counts no attempt.
  void operadorSemSenhaOuSumido() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"));
    apoio::insereOperador(db, QStringLiteral("00002"), QStringLiteral("Beto"), true, QStringLiteral("b"));
    Frmsenha* s = abre();
    entra(s, QString());
    QVERIFY(pt().ultimaMensagem().contains(QStringLiteral("ainda não tem senha")));
    QVERIFY(!frmprincipalaberto());
    QCOMPARE(s->txttentativas->text(), QStringLiteral("0"));
    // Beto is deleted, then made inactive, after the window listed him.
    escolhe(s, QStringLiteral("Beto"));
    // The window listed Beto while he was active. His state is read again at sign-in, so after
    // this update his right password is met with the "inativo" message.
    banco::executa(db, QStringLiteral("UPDATE operadores SET ativo = 0 WHERE codigo = '00002'"));
    entra(s, QStringLiteral("b"));
    QVERIFY(pt().ultimaMensagem().contains(QStringLiteral("inativo")));
    // Once his row is deleted, the sign-in reports that he is no longer registered. Nothing is
    // recorded as the current operator.
    banco::executa(db, QStringLiteral("DELETE FROM operadores WHERE codigo = '00002'"));
    entra(s, QString());
    QVERIFY(pt().ultimaMensagem().contains(QStringLiteral("não está mais cadastrado")));
    QVERIFY(!frmprincipalaberto());
    QCOMPARE(funcoesregistro::leoperadoratual(), QString());
  }

  // At every opening, the start and the change of operator, the keys typed
  // go to the password box of the operator chosen: typed and Enter signs in.
  void senhaDigitadaVaiParaACaixa() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("certa"));
    // A permission row with nothing set, so the sign-in reads a row but grants nothing.
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({}));
    for (int vez = 0; vez < 2; ++vez) {
      // The first round opens the window directly. The second leaves s null until the window
      // reopened by the menu is found.
      Frmsenha* s = vez == 0 ? abre() : nullptr;
      if (vez == 1) {
        // "Trocar de Operador" from the main window brings the window back.
        Frmprincipal* p = frmprincipalaberto();
        QVERIFY(p);
        p->item(QStringLiteral("mnutrocaoperador"))->trigger();
        apoio::processaExclusoes();
        QTRY_VERIFY((s = janelas::existente<Frmsenha>(QStringLiteral("frmsenha"))) != nullptr);
      }
      QVERIFY(QTest::qWaitForWindowActive(s));
      // Both rounds type to the focus widget, so the focus must land on txtsenha by itself every
      // time the window appears.
      QTRY_VERIFY(s->txtsenha->hasFocus());
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("certa"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTRY_VERIFY(frmprincipalaberto() && frmprincipalaberto()->isVisible());
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Ana , Tenha um bom dia !"));
      apoio::processaExclusoes();
    }
  }

  // A change of operator takes the last one's permissions away at once: the
  // next operator, without a row of their own, holds none of them.
  void trocaDeOperadorRetiraPermissoes() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00007"), QStringLiteral("Carla"), true, QStringLiteral("c"));
    apoio::insereOperador(db, QStringLiteral("00008"), QStringLiteral("Davi"), true, QStringLiteral("d"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00007"), apoio::permissoes({4, 57}));
    Frmsenha* s = abre();
    escolhe(s, QStringLiteral("Carla"));
    entra(s, QStringLiteral("c"));
    QTRY_VERIFY(frmprincipalaberto() && frmprincipalaberto()->isVisible());
    QCOMPARE(sessao().codigo(), QStringLiteral("00007"));
    QCOMPARE(sessao().nome(), QStringLiteral("Carla"));
    QVERIFY(funcoesacesso::verificapermissao(4));
    apoio::processaExclusoes();
    frmprincipalaberto()->item(QStringLiteral("mnutrocaoperador"))->trigger();
    // Checked straight after the trigger, before any event processing: the permissions are gone at
    // once, not when the new window appears.
    QVERIFY(!funcoesacesso::verificapermissao(4));
    QVERIFY(!funcoesacesso::verificapermissao(57));
    apoio::processaExclusoes();
    QTRY_VERIFY((s = janelas::existente<Frmsenha>(QStringLiteral("frmsenha"))) != nullptr);
    escolhe(s, QStringLiteral("Davi"));
    entra(s, QStringLiteral("d"));
    QTRY_VERIFY(frmprincipalaberto() && frmprincipalaberto()->isVisible());
    QCOMPARE(sessao().codigo(), QStringLiteral("00008"));
    // Davi has no permission row, so nothing from 1 to 57 is left over from Carla.
    for (int n = 1; n <= 57; ++n) QVERIFY(!funcoesacesso::verificapermissao(n));
  }

  // Enter with nothing typed (on the list, or in the empty box) is no try.
  void semSenhaDigitadaNaoContaTentativa() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("certa"));
    Frmsenha* s = abre();
    QVERIFY(QTest::qWaitForWindowActive(s));
    s->Combooperadores->setFocus();
    QTRY_VERIFY(s->Combooperadores->hasFocus());
    // Enter on the operator list moves the focus to the password box and is not an attempt.
    QTest::keyClick(s->Combooperadores, Qt::Key_Return);
    QTRY_VERIFY(s->txtsenha->hasFocus());
    // Four Enters on an empty box would end the program if each one counted. None counts, and each
    // only asks for the password.
    for (int i = 0; i < 4; ++i) QTest::keyClick(s->txtsenha, Qt::Key_Return);
    QCOMPARE(s->txttentativas->text(), QStringLiteral("0"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Digite a senha do operador."));
    QCOMPARE(pt().encerramentos, 0);
    // A typed wrong password does count, taking tries from 0 to 1.
    QTest::keyClicks(s->txtsenha, QStringLiteral("errada"));
    QTest::keyClick(s->txtsenha, Qt::Key_Return);
    QCOMPARE(s->txttentativas->text(), QStringLiteral("1"));
  }

  void semLinhaDePermissaoNadaPermitido() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("a"));
    Frmsenha* s = abre();
    entra(s, QStringLiteral("a"));
    QVERIFY(frmprincipalaberto());
    // With no permission row the main window lists nothing, and every number from 0 to 58 is
    // refused.
    QCOMPARE(frmprincipalaberto()->listapermissao->topLevelItemCount(), 0);
    for (int n = 0; n <= 58; ++n) QVERIFY(!funcoesacesso::verificapermissao(n));
  }

  void f6RestauraPadroes() {
    funcoesregistro::gravatextopadrao(QStringLiteral("tolerancia"), QStringLiteral("30"));
    Frmsenha* s = abre();
    // Each queued answer is used by the next question: Nao here keeps "30" and shows no message.
    pt().respostas << Resposta::Nao;
    QTest::keyClick(s->txtsenha, Qt::Key_F6);
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Deseja restaurar as configurações padrões do sistema?"));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tolerancia")), QStringLiteral("30"));
    QVERIFY(pt().mensagens.isEmpty());
    pt().respostas << Resposta::Sim;
    // Held Shift does not stop F6. Answered Sim, F6 sets "tolerancia" back to 15 and reports
    // success.
    QTest::keyClick(s->txtsenha, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tolerancia")), QStringLiteral("15"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Configurações padrão do sistema restaurada com sucesso!!!"));
  }

  void f6SemGravarDizQueFalhou() {
    Frmsenha* s = abre();
    // A regular file named "bloqueio" is created beside the settings file. A settings path placed
    // under it cannot be created, so the restore cannot write.
    const QString bloqueio = QFileInfo(amb->arquivoConfiguracoes()).absolutePath() + QStringLiteral("/bloqueio");
    QFile f(bloqueio);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString arquivo = bloqueio + QStringLiteral("/TolvanePV.ini");
    const QByteArray antes = qgetenv("PARVELA_SETTINGS");
    qputenv("PARVELA_SETTINGS", arquivo.toLocal8Bit());
    pt().respostas << Resposta::Sim;
    QTest::keyClick(s->txtsenha, Qt::Key_F6);
    // The variable is put back right after the key, before any check that could end the test
    // early.
    qputenv("PARVELA_SETTINGS", antes);
    QCOMPARE(pt().mensagens.size(), 1);
    // The failure message names the exact file that could not be written, with a critical icon.
    QVERIFY2(pt().ultimaMensagem().contains(arquivo), qPrintable(pt().ultimaMensagem()));
    QCOMPARE(pt().mensagens.last().icone, Icone::Critico);
  }

  void sairEncerra() {
    Frmsenha* s = abre();
    s->cmdsair->click();
    // Sair ends the program at once, asking nothing.
    QCOMPARE(pt().encerramentos, 1);
    QVERIFY(pt().perguntas.isEmpty());
  }

  void operadorNaoGravadoNaoEntra() {
    // The settings file refuses the signed-in operator (another program
    // holds it): the sign-in stops there, naming the file, instead of going
    // on as the operator recorded before.
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00001"), QStringLiteral("Ana"), true, QStringLiteral("certa"));
    // A different operator is recorded first, so the test can tell whether the failed write left
    // the earlier value in place.
    QVERIFY(funcoesregistro::gravaoperadoratual(QStringLiteral("00002")));
    Frmsenha* s = abre();
    {
      // The settings writer takes a QLockFile of the same name, so while this one is held,
      // recording the signed-in operator fails. The lock is released when the block ends.
      QLockFile ocupado(amb->arquivoConfiguracoes() + QStringLiteral(".lock"));
      QVERIFY(ocupado.tryLock(0));
      entra(s, QStringLiteral("certa"));
    }
    QCOMPARE(pt().mensagens.size(), 1);
    QVERIFY2(pt().ultimaMensagem().contains(amb->arquivoConfiguracoes()), qPrintable(pt().ultimaMensagem()));
    QVERIFY(!pt().ultimaMensagem().startsWith(QStringLiteral("Bem vindo")));
    QCOMPARE(pt().mensagens.last().icone, Icone::Critico);
    QVERIFY(!frmprincipalaberto());
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00002"));
    QVERIFY(janelas::existente(QStringLiteral("frmsenha")));
    // The refused write counts no attempt and leaves the sign-in window open.
    QCOMPARE(s->txttentativas->text(), QStringLiteral("0"));
    // Once the file can be written the same sign-in goes through.
    entra(s, QStringLiteral("certa"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Bem vindo Ana , Tenha um bom dia !"));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00001"));
    QVERIFY(frmprincipalaberto());
  }

  void fimEmOrdem_data() {
    // sair picks how the program ends: the Sair button (exit code 0) or a fourth wrong password
    // (exit code 1).
    QTest::addColumn<bool>("sair");
    QTest::addColumn<int>("codigo");
    QTest::newRow("Sair") << true << 0;
    QTest::newRow("quarta senha errada") << false << 1;
  }
  void fimEmOrdem() {
    // By the time the program ends, the window is closed and no database is open.
    QFETCH(bool, sair);
    QFETCH(int, codigo);
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("certa"));
    Frmsenha* s = abre();
    // QPointer turns null if the window is deleted, so the hook can tell a deleted window from a
    // hidden one.
    QPointer<Frmsenha> janela(s);
    bool visivel = true;
    // Starts non-empty so that, if the hook never runs, the comparison with an empty list fails.
    QStringList abertas{QStringLiteral("?")};
    pt().aoEncerrar = [&]() {
      visivel = janela && janela->isVisible();
      abertas.clear();
      // database(n, false) looks up each connection without opening it, so only connections
      // already open are listed.
      for (const QString& n : QSqlDatabase::connectionNames())
        if (QSqlDatabase::database(n, false).isOpen()) abertas << n;
    };
    if (sair) s->cmdsair->click();
    else
      for (int i = 0; i < 4; ++i) entra(s, QStringLiteral("errada"));
    QCOMPARE(pt().encerramentos, 1);
    QCOMPARE(pt().codigoEncerramento, codigo);
    QVERIFY(!visivel);
    QCOMPARE(abertas, QStringList());
    // The hook captures locals by reference and must not outlive this slot.
    pt().aoEncerrar = nullptr;
  }
  // At the real boxes, answered from the keyboard: each Enter is one try, the
  // Enter that answered a box is never taken as another, and the one that
  // closed the welcome box opens nothing in the main window.
  void umaTentativaPorEnter() {
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00001"), QStringLiteral("Ana"), true,
                          QStringLiteral("certa"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4, 35}));
    // Every message goes both to caixas' record and to a real box, which EnterNasCaixas answers
    // with Enter. Attempt counts are thus checked through real keyboard traffic.
    PlataformaComCaixas caixas;
    const EnterNasCaixas enter;
    const Shifts shifts;
    Frmsenha* s = abre();
    QVERIFY(s);
    QVERIFY(QTest::qWaitForWindowActive(s));
    const auto digita = [s](const QString& senha) {
      QTRY_VERIFY(s->txtsenha->hasFocus());
      // The box selects its text as the keyboard comes in: what is typed
      // replaces it.
      processa();
      for (const QChar c : senha) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
      QCOMPARE(s->txtsenha->text(), senha);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    const auto textos = [&caixas] {
      QStringList t;
      for (const PlataformaTeste::Mensagem& m : caixas.mensagens) t << m.texto;
      return t;
    };
    const QString restam = QStringLiteral("Senha Incorreta !!! Tentativas restantes : ");
    digita(QStringLiteral("errada"));
    // The window is settled before the messages are read, so an Enter that closed the box has
    // already done whatever it does. If it were taken as another attempt, a second message would
    // appear.
    const bool assentou = assenta(shifts, s);
    QCOMPARE(textos(), QStringList{restam + QStringLiteral("2")});
    QVERIFY(assentou);
    // One Enter gave exactly one attempt: the Enter that answered the box added none.
    QCOMPARE(s->txttentativas->text(), QStringLiteral("1"));
    digita(QStringLiteral("outra"));
    QVERIFY(assenta(shifts, s));
    QCOMPARE(textos(), (QStringList{restam + QStringLiteral("2"), restam + QStringLiteral("1")}));
    QCOMPARE(s->txttentativas->text(), QStringLiteral("2"));
    digita(QStringLiteral("certa"));
    QTRY_VERIFY(frmprincipalaberto());
    Frmprincipal* p = frmprincipalaberto();
    // The window system hands the keyboard to the main window.
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));
    QVERIFY(assenta(shifts, p));
    QCOMPARE(textos().size(), 3);
    QCOMPARE(textos().last(), QStringLiteral("Bem vindo Ana , Tenha um bom dia !"));
    // The Enter that closed the welcome box opened no frmsaida window and ended nothing.
    QVERIFY(!janelas::existente(QStringLiteral("frmsaida")));
    QCOMPARE(caixas.encerramentos, 0);
  }
};

// QTEST_MAIN builds the QApplication that the windows and filters need and runs every private
// slot, each wrapped by init and cleanup. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(TesteFrmsenha)
#include "test_frmsenha.moc"
