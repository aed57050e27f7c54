// The receiving panel pays the contract row the operator chose, driven from
// the keyboard: of twin contracts an older folder keeps under one code, the
// one chosen, through a second choice, the next month and the contract
// page's "Receber Mensalidade"; a contract another counter changed between
// the choice and "Efetuar Baixa" is refused, and so is a client typed over
// the one of the contract. The contract search by due day lists contracts;
// a row of another table is never loaded as one. A write that changes no
// row is told, nothing stored; a file taken right after the payment's
// commit leaves the payment told as stored.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "core/banco.h"
#include "core/consultaslocaliza.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/listalocaliza.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/janelamensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "tests/support/outroprograma.h"
#include "yard/frmprincipal.h"

namespace fm = funcoescadastromensalidades;

namespace {

const QString kRecebida = QStringLiteral("Mensalidade recebida com sucesso!");
const QString kAlterado = QStringLiteral(
    "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: o "
    "registro é mostrado agora como está guardado.");
const QString kExcluido = QStringLiteral(
    "Este registro foi excluído em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado.");

QSqlDatabase base() { return funcoesconexao::abreconexaomensalidades(); }

// A contract row as an older folder keeps it, beside any twin of its code.
void contrato(const QString& codigo, const QString& placa, const QString& cliente, const QString& nome,
              const QString& valor, const QString& dia) {
  banco::insere(base(), QStringLiteral("mensalidades"),
                {{QStringLiteral("codigo"), codigo},
                 {QStringLiteral("serial"), placa},
                 {QStringLiteral("codigocliente"), cliente},
                 {QStringLiteral("nomecliente"), nome},
                 {QStringLiteral("valor"), valor},
                 {QStringLiteral("vencimento"), dia},
                 {QStringLiteral("datacadastro"), QStringLiteral("01/01/2026")},
                 {QStringLiteral("confirmado"), 0},
                 {QStringLiteral("cancelado"), 0}});
}

// The payments stored, each "client|plate|due day|normal value|paid|month".
QStringList pagos() {
  QStringList l;
  for (const QVariantMap& m :
       banco::linhas(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT * FROM mensal ORDER BY rowid")))
    l << QStringList{m.value("codigocliente").toString(), m.value("placa").toString(),
                     m.value("diavencimento").toString(), m.value("valornormal").toString(),
                     m.value("valorpago").toString(),     m.value("refmesano").toString()}
             .join(QLatin1Char('|'));
  return l;
}

// Tab, as the operator presses it, until alvo has the keyboard, once the
// window has it back (a search closed over it gives it back).
bool tabate(QWidget* janela, QWidget* alvo) {
  QApplication::setActiveWindow(janela->window());
  const auto nela = [janela] { return janela->isAncestorOf(QApplication::focusWidget()); };
  if (!QTest::qWaitFor(nela, 10000)) return false;
  for (int i = 0; i < 80 && QApplication::focusWidget() != alvo; ++i) teclanajanela(janela, Qt::Key_Tab);
  return QApplication::focusWidget() == alvo;
}


}  // namespace

class TesteRecebimentoEscolhido : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  QString arquivo() const { return amb->caminho(QStringLiteral("cadastros.mdb")); }
  QStringList mensagens() const {
    QStringList l;
    for (const auto& m : amb->plataforma.mensagens) l << m.texto;
    return l;
  }

  // The receiving panel by the main window's menu.
  Frmcadastromensalidades* painel() {
    abreprincipalcomtodasaspermissoes()->item(QStringLiteral("mnurecebimento"))->trigger();
    return janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
  }
  // The contract page by the main window's menu.
  Frmcadastromensalidades* cadastro() {
    abreprincipalcomtodasaspermissoes()->item(QStringLiteral("mnucadamenlistas"))->trigger();
    return janelas::existente<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
  }

  // In the search window that opened: the option, the text typed over its
  // box, Enter, then the single row it lists chosen with Down and Enter.
  // The rows listed, "text|code[|third]", in *listadas when asked.
  bool escolhenabusca(const QString& texto, int opcao = 0, QStringList* listadas = nullptr) {
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    if (!f || !QTest::qWaitForWindowActive(f)) return false;
    if (!QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 5000)) return false;
    if (opcao != 0) {
      QTest::mouseClick(f->optopcao[opcao], Qt::LeftButton);
      f->txtnome->setFocus();
      if (!QTest::qWaitFor([f] { return f->txtnome->hasFocus(); }, 5000)) return false;
    }
    QTest::keyClick(f->txtnome, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f->txtnome, texto);
    QTest::keyClick(f->txtnome, Qt::Key_Return);
    if (!QTest::qWaitFor([f] { return f->lista->linhas() > 0 && f->listacompleta(); }, 10000)) return false;
    if (listadas) {
      for (int i = 0; i < f->lista->linhas(); ++i) {
        QStringList c;
        for (int k = 0; k < f->lista->colunas(); ++k) c << f->lista->texto(i, k);
        *listadas << c.join(QLatin1Char('|'));
      }
    }
    if (f->lista->linhas() != 1) return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    if (!QTest::qWaitFor([f] { return f->lista->hasFocus(); }, 5000)) return false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    return QTest::qWaitFor(
        [] {
          return !janelas::existente(QStringLiteral("frmlocaliza")) ||
                 !janelas::existente(QStringLiteral("frmlocaliza"))->isVisible();
        },
        5000);
  }
  // The panel's "Buscar", from the keyboard, and the contract of that
  // client's name chosen.
  bool escolhenopainel(Frmcadastromensalidades* w, const QString& nome) {
    if (!tabate(w, w->cmdbuscarclientemensalidade)) return false;
    teclanajanela(w, Qt::Key_Return);
    return escolhenabusca(nome);
  }
  // "Efetuar Baixa" from the keyboard: Tab until it has the focus, Enter.
  bool baixa(Frmcadastromensalidades* w) {
    if (!tabate(w, w->cmdbaixa)) return false;
    teclanajanela(w, Qt::Key_Return);
    return true;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    amb->plataforma.relogio = QDateTime(QDate(2026, 5, 14), QTime(10, 0));
    sessao().entra(QStringLiteral("00002"), QString());
    for (const auto& [codigo, nome] :
         {std::pair{"00001", "Ana"}, std::pair{"00002", "Bia"}, std::pair{"00003", "Caio"}}) {
      funcoescadastroclientes::Cliente c;
      c.codigo = QString::fromLatin1(codigo);
      c.razaosocial = QString::fromLatin1(nome);
      QVERIFY(funcoescadastroclientes::inserecliente(c));
    }
  }
  void cleanup() {
    for (const char* nome : {"frmcadastromensalidades", "frmlocaliza", "frmprincipal", "frmfolhaderelatorio"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    funcoesconexao::defineespera(0);
    amb.reset();
  }

  // An older folder's twins under 0002: BBB0002 (Ana, 20,00, due 10), then
  // CCC0003 (Bia, 30,00, due 15); and 0001 AAA0001 (Caio). Whatever road
  // led the panel to CCC0003, the panel shows it and pays it.
  void gemeos_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<int>("meses");  // months received one after the other
    QTest::newRow("painel novo") << "CCC" << 1;
    QTest::newRow("outro contrato antes") << "AAA CCC" << 1;
    QTest::newRow("escolhido duas vezes") << "CCC CCC" << 1;
    QTest::newRow("o mês seguinte logo depois") << "CCC" << 2;
    QTest::newRow("Receber Mensalidade do cadastro") << "cadastro" << 1;
  }
  void gemeos() {
    QFETCH(QString, caminho);
    QFETCH(int, meses);
    banco::executa(base(), QStringLiteral("DROP INDEX mensalidades_codigo"));
    contrato("0002", "BBB0002", "00001", "Ana", "20,00", "10");
    contrato("0002", "CCC0003", "00002", "Bia", "30,00", "15");
    contrato("0001", "AAA0001", "00003", "Caio", "45,00", "05");
    Frmcadastromensalidades* w = nullptr;
    if (caminho == QLatin1String("cadastro")) {
      // F4 on the contract page, CCC0003 chosen by its name, then
      // "Receber Mensalidade" (Alt+R).
      w = cadastro();
      QVERIFY(w);
      QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
      teclanajanela(w, Qt::Key_F4);
      QVERIFY(escolhenabusca(QStringLiteral("Bia")));
      QTRY_COMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), QStringLiteral("CCC0003"));
      QTRY_VERIFY(w->cmdrecebemensalidade->isEnabled());
      QWidget* foco = QApplication::focusWidget();
      QTest::keyClick(foco && w->isAncestorOf(foco) ? foco : w, Qt::Key_R, Qt::AltModifier);
      QTRY_VERIFY(!w->Framerecebimento->isHidden());
    } else {
      w = painel();
      QVERIFY(w);
      for (const QString& passo : caminho.split(QLatin1Char(' ')))
        QVERIFY(escolhenopainel(w, passo == QLatin1String("AAA") ? QStringLiteral("Caio") : QStringLiteral("Bia")));
    }
    QTRY_COMPARE(w->lblplaca->text(), QStringLiteral("CCC0003"));
    QCOMPARE(w->lblcodigomensalidade->text(), QStringLiteral("0002"));
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Bia"));
    QCOMPARE(w->lblvalornormal->text(), QStringLiteral("30,00"));
    QCOMPARE(w->lblvencimento->text(), QStringLiteral("15"));
    QStringList esperados;
    for (int i = 0; i < meses; ++i) {
      const QString mes = w->combomes[0]->currentText();
      esperados << QStringLiteral("00002|CCC0003|15|30,00|30,00|%1")
                           .arg(w->combomes[0]->currentIndex() + 1, 2, 10, QLatin1Char('0')) +
                       QStringLiteral("2026");
      QVERIFY(baixa(w));
      QCOMPARE(amb->plataforma.ultimaMensagem(), kRecebida);
      QVERIFY(w->combomes[0]->currentText() != mes);
      // Still the contract chosen, for the next month.
      QCOMPARE(w->lblplaca->text(), QStringLiteral("CCC0003"));
      QCOMPARE(w->lblvalornormal->text(), QStringLiteral("30,00"));
      QCOMPARE(w->lblvencimento->text(), QStringLiteral("15"));
      QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Bia"));
    }
    QCOMPARE(pagos(), esperados);
  }

  // Contract 0005 GGG0007 (Ana, 50,00, due 10) chosen; another counter
  // changes it before "Efetuar Baixa". Given to another client or gone, the
  // payment is refused, and so is the next press; changed in what the panel
  // shows (value, due day, plate), refused and shown as stored now, which
  // the next press pays; changed in nothing it shows, or not changed, paid.
  void mudadoemoutrobalcao_data() {
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("primeira");  // the answer to the first press
    QTest::addColumn<QString>("segunda");   // to the second; none when the first stored
    QTest::addColumn<QString>("gravado");   // client|plate|due|normal|paid; nothing when empty
    const QString outrocliente = QStringLiteral(
        "O contrato 0005 não é mais do cliente 00001 com a placa GGG0007: foi alterado em outra janela ou em outro "
        "balcão depois de escolhido. Nada foi gravado. Busque o contrato de novo.");
    QTest::newRow("um balcão") << QStringList{} << kRecebida << ""
                               << "00001|GGG0007|10|50,00|50,00";
    QTest::newRow("histórico alterado") << QStringList{"UPDATE mensalidades SET historico = 'visto'"} << kRecebida << ""
                                        << "00001|GGG0007|10|50,00|50,00";
    QTest::newRow("substituído pelo de outro cliente")
        << QStringList{"DELETE FROM mensalidades WHERE codigo = '0005'",
                       "INSERT INTO mensalidades (codigo, serial, codigocliente, nomecliente, valor, vencimento, "
                       "confirmado, cancelado) VALUES ('0005', 'HHH0008', '00002', 'Bia', '80,00', '10', 0, 0)"}
        << outrocliente << outrocliente << "";
    QTest::newRow("passado a outro cliente")
        << QStringList{"UPDATE mensalidades SET codigocliente = '00002', nomecliente = 'Bia'"} << outrocliente
        << outrocliente << "";
    QTest::newRow("excluído") << QStringList{"DELETE FROM mensalidades"} << kExcluido << kExcluido << "";
    QTest::newRow("valor alterado") << QStringList{"UPDATE mensalidades SET valor = '60,00'"} << kAlterado << kRecebida
                                    << "00001|GGG0007|10|60,00|60,00";
    QTest::newRow("vencimento alterado") << QStringList{"UPDATE mensalidades SET vencimento = '20'"} << kAlterado
                                         << kRecebida << "00001|GGG0007|20|50,00|50,00";
    QTest::newRow("placa alterada") << QStringList{"UPDATE mensalidades SET serial = 'JJJ0009'"} << kAlterado
                                    << kRecebida << "00001|JJJ0009|10|50,00|50,00";
  }
  void mudadoemoutrobalcao() {
    QFETCH(QStringList, comandos);
    QFETCH(QString, primeira);
    QFETCH(QString, segunda);
    QFETCH(QString, gravado);
    contrato("0005", "GGG0007", "00001", "Ana", "50,00", "10");
    Frmcadastromensalidades* w = painel();
    QVERIFY(w);
    QVERIFY(escolhenopainel(w, QStringLiteral("Ana")));
    QTRY_COMPARE(w->lblplaca->text(), QStringLiteral("GGG0007"));
    if (!comandos.isEmpty()) outrobalcao(arquivo(), comandos);
    QVERIFY(baixa(w));
    QCOMPARE(amb->plataforma.ultimaMensagem(), primeira);
    if (!segunda.isEmpty()) {
      QCOMPARE(pagos(), QStringList{});
      QVERIFY(baixa(w));
      QCOMPARE(amb->plataforma.ultimaMensagem(), segunda);
    }
    QCOMPARE(pagos(), gravado.isEmpty() ? QStringList{} : QStringList{gravado + QStringLiteral("|052026")});
  }

  // Bia's contract chosen, then Ana's code pasted into the client box: a
  // new choice of client, which drops the contract; nothing can be stored
  // for Ana on Bia's contract. Ana's own contract chosen then is paid.
  void clientecolado() {
    contrato("0003", "CCC0003", "00002", "Bia", "30,00", "15");
    contrato("0004", "DDD0004", "00001", "Ana", "40,00", "10");
    Frmcadastromensalidades* w = painel();
    QVERIFY(w);
    QVERIFY(escolhenopainel(w, QStringLiteral("Bia")));
    QTRY_COMPARE(w->lblplaca->text(), QStringLiteral("CCC0003"));
    QVERIFY(tabate(w, w->txtcodigocliente2));
    QGuiApplication::clipboard()->setText(QStringLiteral("00001"));
    QTest::keyClick(w->txtcodigocliente2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->txtcodigocliente2, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(w->txtcodigocliente2->text(), QStringLiteral("00001"));
    QCOMPARE(w->txtnomecliente2->text(), QStringLiteral("Ana"));
    QVERIFY(!w->contratopainel());
    QVERIFY(w->lblcodigomensalidade->text().isEmpty());
    QVERIFY(w->Frameinfo->isHidden());
    QVERIFY(!w->cmdbaixa->isEnabled());
    w->baixamensalidade();
    QCOMPARE(pagos(), QStringList{});

    QVERIFY(escolhenopainel(w, QStringLiteral("Ana")));
    QTRY_COMPARE(w->lblplaca->text(), QStringLiteral("DDD0004"));
    QVERIFY(baixa(w));
    QCOMPARE(amb->plataforma.ultimaMensagem(), kRecebida);
    QCOMPARE(pagos(), QStringList{QStringLiteral("00001|DDD0004|10|40,00|40,00|052026")});
  }

  // The contract search by due day, from the contract page's F4: the
  // contracts whose due day is the one typed (of twins, the one of that
  // day), never the payments stored with it; the one chosen is loaded.
  void buscaporvencimento() {
    banco::executa(base(), QStringLiteral("DROP INDEX mensalidades_codigo"));
    contrato("0002", "BBB0002", "00001", "Ana", "20,00", "10");
    contrato("0002", "CCC0003", "00002", "Bia", "30,00", "15");
    QVERIFY(!fm::gravamensal(QStringLiteral("00001"), QStringLiteral("15"), QStringLiteral("20,00"),
                             QStringLiteral("20,00"), 4, 2026, QStringLiteral("BBB0002"))
                 .isEmpty());
    Frmcadastromensalidades* w = cadastro();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F4);
    QStringList listadas;
    QVERIFY(escolhenabusca(QStringLiteral("15"), 2, &listadas));
    QCOMPARE(listadas, QStringList{QStringLiteral("CCC0003 - Bia|0002|15")});
    QTRY_COMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), QStringLiteral("CCC0003"));
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0002"));
    QCOMPARE(w->txtvalor->text(), QStringLiteral("30,00"));
    QCOMPARE(w->txtcodigocliente->text(), QStringLiteral("00002"));
  }

  // A row of another table (a payment under a contract's code) handed to
  // the contract page and to the panel: nothing loaded, the operator told.
  // The contract's own row is loaded by both.
  void linhadeoutratabela_data() {
    QTest::addColumn<bool>("contrato");
    QTest::newRow("pagamento") << false;
    QTest::newRow("o contrato") << true;
  }
  void linhadeoutratabela() {
    QFETCH(bool, contrato);
    ::contrato("0005", "GGG0007", "00001", "Ana", "50,00", "10");
    banco::executa(funcoesconexao::abreconexaomensal(),
                   QStringLiteral("INSERT INTO mensal (codigo, codigocliente, diavencimento, valorpago, refmesano, "
                                  "placa, fechado) VALUES ('0005', '00002', '15', '80,00', '042026', 'HHH0008', 0)"));
    const consultaslocaliza::Escolhida escolhida =
        contrato ? consultaslocaliza::Escolhida(consultaslocaliza::porcodigo(QStringLiteral("0005"), 5),
                                                consultaslocaliza::Identidade{QStringLiteral("0005"), false},
                                                {QString(), QStringLiteral("0005")})
                 : consultaslocaliza::Escolhida(
                       consultaslocaliza::Busca(
                           5, QStringLiteral("mensal"), QStringLiteral("codigo = :t"),
                           {{QStringLiteral(":t"), QStringLiteral("0005")}},
                           {QStringLiteral("nome"), QStringLiteral("codigo"), QStringLiteral("diavencimento")}),
                       consultaslocaliza::Identidade{QStringLiteral("0005"), false},
                       {QString(), QStringLiteral("0005"), QStringLiteral("15")});
    Frmcadastromensalidades* w = cadastro();
    QVERIFY(w);
    const QString proposto = w->txtcodigo->text();
    amb->plataforma.mensagens.clear();
    QCOMPARE(w->carregaescolhido(escolhida), contrato);
    QCOMPARE(w->txtcodigo->text(), contrato ? QStringLiteral("0005") : proposto);
    QCOMPARE(w->txtplaca[0]->text() + w->txtplaca[1]->text(), contrato ? QStringLiteral("GGG0007") : QString());
    QCOMPARE(mensagens(), contrato ? QStringList{} : QStringList{consultaslocaliza::textonaoguardada()});

    w->recebimentodemensalidade();
    amb->plataforma.mensagens.clear();
    QCOMPARE(janelamensalidades::painelrecebimento(w, escolhida), contrato);
    QCOMPARE(mensagens(), contrato ? QStringList{} : QStringList{consultaslocaliza::textonaoguardada()});
    QCOMPARE(w->lblcodigomensalidade->text(), contrato ? QStringLiteral("0005") : QString());
    QCOMPARE(w->txtcodigocliente2->text(), contrato ? QStringLiteral("00001") : QString());
    QCOMPARE(w->cmdbaixa->isEnabled(), contrato);
    QCOMPARE(w->lblplaca->text() == QLatin1String("GGG0007"), contrato);
  }

  // A plate corrected on the contract page takes the client's payments to
  // the new plate; a trigger another tool left on the payments keeps them
  // back: told, nothing stored, the contract keeps its plate. Beside it,
  // the correction without the trigger.
  void placacorrigidasemalteracao_data() {
    QTest::addColumn<bool>("gatilho");
    QTest::newRow("sem gatilho") << false;
    QTest::newRow("gatilho que ignora") << true;
  }
  void placacorrigidasemalteracao() {
    QFETCH(bool, gatilho);
    contrato("0005", "GGG0007", "00001", "Ana", "50,00", "10");
    fm::gravamensal(QStringLiteral("00001"), QStringLiteral("10"), QStringLiteral("50,00"), QStringLiteral("50,00"), 4,
                    2026, QStringLiteral("GGG0007"));
    if (gatilho)
      outrobalcao(arquivo(), {QStringLiteral("CREATE TRIGGER ignora BEFORE UPDATE ON mensal BEGIN "
                                             "SELECT RAISE(IGNORE); END")});
    Frmcadastromensalidades* w = cadastro();
    QVERIFY(w);
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("0005"));
    teclanajanela(w, Qt::Key_F7);
    redigitaplaca(w->txtplaca[0], w->txtplaca[1], QStringLiteral("KKK1111"));
    amb->plataforma.respostas << Resposta::Sim;
    amb->plataforma.mensagens.clear();
    teclanajanela(w, Qt::Key_F5);
    const QString placa =
        banco::valor(base(), QStringLiteral("SELECT serial FROM mensalidades WHERE codigo = '0005'")).toString();
    const QString pago =
        banco::valor(funcoesconexao::abreconexaomensal(), QStringLiteral("SELECT placa FROM mensal")).toString();
    if (!gatilho) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Mensalidade : (0005) , alterada com sucesso ."));
      QCOMPARE(placa, QStringLiteral("KKK1111"));
      QCOMPARE(pago, QStringLiteral("KKK1111"));
      return;
    }
    QCOMPARE(mensagens().size(), 1);
    QVERIFY2(mensagens().first().contains(QStringLiteral("nada foi gravado")), qPrintable(mensagens().first()));
    QCOMPARE(placa, QStringLiteral("GGG0007"));
    QCOMPARE(pago, QStringLiteral("GGG0007"));
  }

  // Another program takes the file while the receipt's question is open,
  // after the payment's commit: the receipt and the panel's reading are
  // told the file is busy, and the payment is told as received; once the
  // file is free, the month shows paid and a second payment of it is
  // refused as paid.
  void baseocupadaaposgravar() {
    // A folder on a network file system, which keeps the rollback journal:
    // there another program writing keeps this one from reading.
    const auto detector = qScopeGuard([] { funcoesconexao::definedetectorrede(nullptr); });
    funcoesconexao::fechaconexoes();
    funcoesconexao::definedetectorrede(+[](const QString&) { return true; });
    contrato("0005", "GGG0007", "00001", "Ana", "50,00", "10");
    opcao::recibomensalidade.grava(true);
    opcao::perguntarecibo.grava(true);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("2"));
    Frmcadastromensalidades* w = painel();
    QVERIFY(w);
    QVERIFY(escolhenopainel(w, QStringLiteral("Ana")));
    QTRY_COMPARE(w->lblplaca->text(), QStringLiteral("GGG0007"));
    funcoesconexao::defineespera(150);
    std::unique_ptr<OutroPrograma> outro;
    amb->plataforma.aoPerguntar = [&](const QString&) { outro = std::make_unique<OutroPrograma>(arquivo()); };
    amb->plataforma.respostas << Resposta::Sim;
    amb->plataforma.mensagens.clear();
    QVERIFY(baixa(w));
    QVERIFY(outro && outro->tomou());
    const QStringList vistas = mensagens();
    QVERIFY2(vistas.size() >= 2, qPrintable(vistas.join(QLatin1Char('\n'))));
    QVERIFY2(vistas.first().contains(QStringLiteral("está em uso por outro programa")),
             qPrintable(vistas.join(QLatin1Char('\n'))));
    QVERIFY2(vistas.contains(kRecebida), qPrintable(vistas.join(QLatin1Char('\n'))));
    outro.reset();
    amb->plataforma.aoPerguntar = nullptr;
    QCOMPARE(pagos(), QStringList{QStringLiteral("00001|GGG0007|10|50,00|50,00|052026")});
    // Brought back by its menu, the panel reads the month as paid.
    abreprincipalcomtodasaspermissoes()->item(QStringLiteral("mnurecebimento"))->trigger();
    QTRY_COMPARE(w->txtultimodiaquepagou->text(), QStringLiteral("10/05/2026"));
    w->combomes[0]->setCurrentIndex(4);
    QVERIFY(baixa(w));
    QCOMPARE(amb->plataforma.ultimaMensagem(), fm::textomespago(5));
    QCOMPARE(pagos().size(), 1);
  }
};

QTEST_MAIN(TesteRecebimentoEscolhido)
#include "test_recebimentoescolhido.moc"
