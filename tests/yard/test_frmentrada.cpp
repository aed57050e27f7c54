// The entry window driven by its widgets: the plate lookup, the entry of an
// unregistered plate with its receipt and gate by the options, a plate
// already in the yard, a known vehicle and a subscriber's, the quick
// registration, the external code, the permission, and an entry asked for
// while the yard list is being rebuilt.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <functional>
#include <utility>

#include "clients/funcoescadastroclientes.h"
#include "core/codec.h"
#include "core/combosdados.h"
#include "core/frmlocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/opcoes.h"
#include "core/subcadastros.h"
#include "operators/funcoesacesso.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/arquivos.h"
#include "tests/support/devolucoes.h"
#include "tests/yard/balcao.h"
#include "yard/frmacesso.h"
#include "yard/frmentrada.h"
#include "yard/frmsaida.h"

using namespace balcao;

namespace {
// The other counter's list of manufacturers, written as it writes it.
void gravafabricantes(const QList<subcadastros::Registro>& registros) {
  QVERIFY(gravalista(funcoesgerais::retornaarquivodados(0), registros));
}
// Keys as a display hands them over when the program falls behind: in
// bursts of porlote keys (the whole text when 0), each burst handled whole
// before the program's own queued work (its zero timers) runs, as the window
// system's queue is drained in one go. Each key goes to the window's QWindow,
// which hands it to the widget that has the focus when it is handled: the
// window the keys were typed to, or, once the program has destroyed it, the
// one that has the keyboard then.
void rajadas(QPointer<QWindow> janela, const QString& texto, int porlote) {
  const qsizetype n = porlote > 0 ? qMin<qsizetype>(porlote, texto.size()) : texto.size();
  for (qsizetype i = 0; i < n; ++i) {
    QWindow* alvo = janela ? janela.data() : QGuiApplication::focusWindow();
    if (!alvo) return;
    const QChar c = texto.at(i);
    const int k = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent tecla(tipo, k, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(alvo, &tecla);
    }
  }
  if (n < texto.size())
    QTimer::singleShot(0, qApp, [janela, resto = texto.mid(n), porlote] { rajadas(janela, resto, porlote); });
}

// Keys typed ahead, waiting in the queue until the program reads them:
// posted to janela, the window they were typed in, in bursts of porlote keys
// (the whole text when 0), the next burst queued behind the program's work
// on the first.
void postadas(QPointer<QWindow> janela, const QString& texto, int porlote) {
  const qsizetype n = porlote > 0 ? qMin<qsizetype>(porlote, texto.size()) : texto.size();
  if (!janela) return;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = texto.at(i);
    const int k = c == QLatin1Char('\r') ? int(Qt::Key_Return) : int(c.toUpper().unicode());
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(janela, new QKeyEvent(tipo, k, Qt::NoModifier, QString(c)));
  }
  if (n < texto.size())
    QTimer::singleShot(0, qApp, [janela, resto = texto.mid(n), porlote] { postadas(janela, resto, porlote); });
}

// A question left up by keys that went astray is closed in the end, so that
// a test waiting for what the keys do fails instead of waiting inside it.
class Resgate {
 public:
  Resgate() {
    t_.setSingleShot(true);
    QObject::connect(&t_, &QTimer::timeout, [] {
      if (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) m->reject();
    });
    t_.start(30000);
  }

 private:
  QTimer t_;
};

// Keys pressed and let go, each with its text, sent at once to janela as
// the window system hands them over.
void rajada(QWindow* janela, const QList<std::pair<Qt::Key, QString>>& teclas) {
  for (const auto& [k, texto] : teclas)
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent tecla(tipo, k, Qt::NoModifier, texto);
      QCoreApplication::sendEvent(janela, &tecla);
    }
}

// Enter pressed from the event loop, as the program takes every key, on a
// control that asks a question; once the question is up, digita types to its
// window, before the program has closed it.
void enterepergunta(const std::function<void(QWindow*)>& digita) {
  // Keys that went astray would leave a question up and the test inside it:
  // closed in the end, so that what follows tells what was lost.
  const Resgate resgate;
  QEventLoop laco;
  QTimer::singleShot(0, &laco, [&laco, digita] {
    QTimer::singleShot(0, qApp, [digita] {
      if (QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }, 5000))
        digita(QApplication::activeModalWidget()->windowHandle());
    });
    tecla(Qt::Key_Return);
    laco.quit();
  });
  laco.exec();
}
// The same with texto typed in bursts of porlote.
void enterepergunta(const QString& texto, int porlote) {
  enterepergunta([texto, porlote](QWindow* janela) { rajadas(janela, texto, porlote); });
}

// Calls faz once, when the first key press reaches alvo.
class NaPrimeiraTecla : public QObject {
 public:
  NaPrimeiraTecla(QObject* alvo, std::function<void()> faz) : QObject(alvo), faz_(std::move(faz)) {
    alvo->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && faz_) std::exchange(faz_, nullptr)();
    return false;
  }

 private:
  std::function<void()> faz_;
};

}  // namespace

class TesteEntrada : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Opened as the operator opens it: the main window's F1 command.
  Frmentrada* abre() {
    frmprincipal()->item(QStringLiteral("mnuentradaveiculos"))->trigger();
    auto* w = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
    if (w) (void)QTest::qWaitForWindowExposed(w);
    return w;
  }
  // Rental mode, two clients, and the plate of a vehicle of the first typed
  // in a newly opened entry window: the client search opens for it.
  Frmentrada* aluguelcomcliente() {
    opcao::modoaluguel.grava(true);
    cliente(QStringLiteral("00012"), QStringLiteral("Maria Souza"));
    cliente(QStringLiteral("00013"), QStringLiteral("João Lima"));
    veiculo(QStringLiteral("00001"), QStringLiteral("CAR0001"), QStringLiteral("2"), QStringLiteral("00012"));
    Frmentrada* w = abre();
    if (w) digita(w->entrada->txtplaca[0], w->entrada->txtplaca[1], QStringLiteral("CAR0001"));
    return w;
  }
  void confirma(Frmentrada* w) {
    w->entrada->cmdreceber->click();
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    amb = prepara();
    opcao::reciboentrada.grava(true);
    opcao::acionanaentrada.grava(true);
  }
  void cleanup() { encerra(amb); }

  void placanascaixas() {
    Frmentrada* w = abre();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    QTest::keyClicks(e->txtplaca[0], QStringLiteral("abc"));
    QCOMPARE(e->txtplaca[0]->text(), QStringLiteral("ABC"));
    QTest::keyClicks(e->txtplaca[1], QStringLiteral("1d23"));
    QCOMPARE(e->txtplaca[1]->text(), QStringLiteral("1D23"));
    // Written from code (the reception window's way) the same lookup runs.
    QMetaObject::invokeMethod(w, "limpaplaca");
    QVERIFY(e->txtplaca[0]->text().isEmpty() && e->txtplaca[1]->text().isEmpty());
    veiculo(QStringLiteral("00001"), QStringLiteral("XYZ9876"), QStringLiteral("3"), QString());
    w->findChild<QLineEdit*>(QStringLiteral("txtplaca_0"))->setText(QStringLiteral("xyz"));
    w->findChild<QLineEdit*>(QStringLiteral("txtplaca_1"))->setText(QStringLiteral("9876"));
    QCOMPARE(e->txtplaca[0]->text(), QStringLiteral("XYZ"));
    QVERIFY(e->Frameencontrado->isVisible());
    QCOMPARE(e->lblveiculo->text(), QStringLiteral("Honda CG"));
    // Two letters and four characters: looked up, refused at the confirmation.
    e->txtplaca[0]->setText(QStringLiteral("AB"));
    confirma(w);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Você deve digitar corretamente a Placa do Veículo!"));
    QVERIFY(entradas().isEmpty());
  }

  // A plate typed or pasted as printed: the separator is no part of it, and
  // Enter stores the entry of the whole plate.
  void placacomseparador_data() { casosdaplaca(); }
  void placacomseparador() {
    QFETCH(QString, antes);
    QFETCH(QString, colado);
    QFETCH(QString, depois);
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    digitaplaca(antes, colado, depois);
    QCOMPARE(e->txtplaca[0]->text(), QStringLiteral("ABC"));
    QCOMPARE(e->txtplaca[1]->text(), QStringLiteral("1234"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 1);
    QCOMPARE(entradas()[0].value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItem(0)->text(1), QStringLiteral("ABC-1234"));
  }

  void entradanaocadastrada_data() {
    QTest::addColumn<bool>("imprime");      // option "19"
    QTest::addColumn<QString>("modo");      // tipoimpressao
    QTest::addColumn<bool>("cancela");      // option "16"
    QTest::addColumn<QString>("controle");  // the gate controller
    QTest::addColumn<bool>("recibo");
    QTest::addColumn<bool>("pulso");
    QTest::newRow("recibo e cancela") << true << "2" << true << "1" << true << true;
    QTest::newRow("sem imprimir na entrada") << false << "2" << true << "1" << false << true;
    QTest::newRow("modo de impressao 0") << true << "0" << true << "1" << false << true;
    QTest::newRow("sem acionar na entrada") << true << "2" << false << "1" << true << false;
    QTest::newRow("sem controlador") << true << "2" << true << "0" << true << false;
  }
  void entradanaocadastrada() {
    QFETCH(bool, imprime);
    QFETCH(QString, modo);
    QFETCH(bool, cancela);
    QFETCH(QString, controle);
    QFETCH(bool, recibo);
    QFETCH(bool, pulso);
    opcao::reciboentrada.grava(imprime);
    opcao::acionanaentrada.grava(cancela);
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), modo);
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), controle);
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("abc1234"));
    QVERIFY(!e->Frameencontrado->isVisible());
    QCOMPARE(e->lblveiculo->text(), QStringLiteral("Sem Descrição Cadastrada"));
    PARVELA_VERIFICA_JANELA(w, "placa digitada");
    confirma(w);

    const QList<QVariantMap> rows = entradas();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("codigo").toString(), QStringLiteral("00001/26"));
    QCOMPARE(rows[0].value("placa").toString(), QStringLiteral("ABC1234"));
    QCOMPARE(rows[0].value("data").toString(), QStringLiteral("14/12/2026"));
    QCOMPARE(rows[0].value("hora").toString(), QStringLiteral("08:15:00"));
    QCOMPARE(rows[0].value("codigocliente").toString(), QStringLiteral("0000"));
    QCOMPARE(rows[0].value("tipo").toString(), QStringLiteral("0"));
    QCOMPARE(rows[0].value("sinal").toString(), QStringLiteral("0,00"));
    QCOMPARE(rows[0].value("operador").toString(), QStringLiteral("00007"));

    QTreeWidget* lista = frmprincipal()->listatemporeal;
    QCOMPARE(lista->topLevelItemCount(), 1);
    const QStringList linha{lista->topLevelItem(0)->text(0), lista->topLevelItem(0)->text(1),
                            lista->topLevelItem(0)->text(2), lista->topLevelItem(0)->text(3),
                            lista->topLevelItem(0)->text(4)};
    QCOMPARE(linha, (QStringList{"00001/26", "ABC-1234", "Sem Descrição Cadastrada", "08:15:00", "14/12/2026"}));

    const PlataformaTeste::Mensagem m = amb->plataforma.mensagens.last();
    QCOMPARE(m.texto, QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"));
    QVERIFY(m.temporizada);
    QCOMPARE(m.segundos, 2);
    QCOMPARE(amb->impressora.trabalhos.size(), recibo ? 1 : 0);
    if (recibo) QVERIFY(amb->impressora.trabalhos[0].join(QLatin1Char('\n')).contains(QStringLiteral("ABC-1234")));
    QCOMPARE(PortaFalsa::enviados(), pulso ? QByteArray("\xFF\x01\x01", 3) : QByteArray());
    // Cleared for the next vehicle.
    QVERIFY(e->txtplaca[0]->text().isEmpty() && e->txtplaca[1]->text().isEmpty());
  }

  void placajanopatio_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::newRow("sim abre a saida") << Resposta::Sim;
    QTest::newRow("nao deixa como estava") << Resposta::Nao;
  }
  void placajanopatio() {
    QFETCH(Resposta, resposta);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"));
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("ABC1234"));
    amb->plataforma.respostas << resposta;
    confirma(w);
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    const PlataformaTeste::Pergunta p = amb->plataforma.perguntasFeitas[0];
    QCOMPARE(p.texto,
             QStringLiteral(
                 "O Veículo Placa: ABC-1234 possui entrada registrada ás 08:15:00 horas!\nDeseja Realizar sua saída?"));
    QCOMPARE(p.padrao, Resposta::Nao);
    QCOMPARE(entradas().size(), 1);
    QCOMPARE(e->txtplaca[1]->text(), QStringLiteral("1234"));
    auto* saida = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    if (resposta == Resposta::Nao) {
      QVERIFY(!saida);
      return;
    }
    QVERIFY(saida);
    QCOMPARE(saida->saida->txtplaca[0]->text(), QStringLiteral("ABC"));
    QCOMPARE(saida->saida->txtplaca[1]->text(), QStringLiteral("1234"));
    QVERIFY(!saida->saida->Frameencontrado->isHidden());
    QCOMPARE(saida->saida->lblcodigorecibo->text(), QStringLiteral("00001/26"));
  }

  // "Não" to the repeated plate from the keyboard: the next plate typed goes
  // in from the letters box, over the old one.
  void placajanopatiooutraplaca() {
    tarifaporhora();
    entra(QStringLiteral("ABC1234"));
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(e->txtplaca[1]->hasFocus());
    amb->plataforma.respostas << Resposta::Nao;
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QTRY_COMPARE(e->txtplaca[0]->selectedText(), QStringLiteral("ABC"));
    teclado(QStringLiteral("def"));
    QTRY_VERIFY(e->txtplaca[1]->hasFocus());
    QTRY_COMPARE(e->txtplaca[1]->selectedText(), QStringLiteral("1234"));
    teclado(QStringLiteral("5678"));
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("DEF5678"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("DEF5678"));
  }

  // "Não" to the repeated plate, then another window and back to this one:
  // the letters box still has the focus with its letters selected, whatever
  // road brings the window back, and the next plate typed replaces the old
  // one whole.
  void placajanopatiovoltajanela_data() {
    QTest::addColumn<bool>("fechaclientes");  // left with F8 before coming back
    QTest::addColumn<QString>("comando");     // the main menu's command; empty: a click on the window
    QTest::newRow("pelo menu") << true << "mnuentradaveiculos";
    QTest::newRow("clicando na janela") << true << "";
    QTest::newRow("pelo menu com os clientes abertos") << false << "mnuentradaveiculos";
  }
  void placajanopatiovoltajanela() {
    QFETCH(bool, fechaclientes);
    QFETCH(QString, comando);
    tarifaporhora();
    entra(QStringLiteral("MNO1234"));
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("mno1234"));
    amb->plataforma.respostas << Resposta::Nao;
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QVERIFY(passapelosclientes(fechaclientes));
    // Closing it brings back the window the operator came from.
    if (fechaclientes) QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    volta(comando, e->lblhora);
    novaplacasobreavelha(e->txtplaca[0], e->txtplaca[1]);
    janelas::fecha(QStringLiteral("frmcadastroclientes"));
  }

  // The confirmation of a stored entry is up for its 2 s while the next car
  // comes: what the operator types meanwhile reaches the window. A plate
  // typed over it lands in the letters box and its Enter stores it; Enter or
  // Esc typed first only close it, as they did; left alone it goes by itself.
  void teclasdurantemensagem_data() {
    QTest::addColumn<QString>("durante");  // typed while the message shows
    QTest::addColumn<QString>("depois");   // typed once it is gone
    QTest::newRow("placa logo em seguida") << "def5678\r"
                                           << "";
    QTest::newRow("placa com traço") << "def-5678\r"
                                     << "";
    QTest::newRow("Enter fecha a mensagem") << "\r"
                                            << "def5678\r";
    QTest::newRow("Esc fecha a mensagem") << "\x1b"
                                          << "def5678\r";
    QTest::newRow("sozinha por 2 s") << ""
                                     << "def5678\r";
  }
  void teclasdurantemensagem() {
    QFETCH(QString, durante);
    QFETCH(QString, depois);
    amb->plataforma.mostraTemporizadas = true;
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    QString texto;
    bool fechou = false;
    teclado(QStringLiteral("abc1234"));
    comamensagemtemporizada(this, [&] {
      QPointer<QMessageBox> m = qobject_cast<QMessageBox*>(mensagemtemporizadaaberta());
      if (m) texto = m->text();
      digitanofoco(durante);
      if (!durante.isEmpty()) fechou = !m || !m->isVisible();
    });
    tecla(Qt::Key_Return);
    QTRY_VERIFY(!texto.isEmpty());
    QCOMPARE(texto, QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"));
    QCOMPARE(amb->plataforma.mensagens[0].segundos, 2);
    if (!durante.isEmpty()) QVERIFY(fechou);
    // Left alone, it goes after its 2 s.
    QTRY_VERIFY_WITH_TIMEOUT(!mensagemtemporizadaaberta() || entradas().size() == 2, 10000);
    QVERIFY(w->isVisible());
    if (!depois.isEmpty()) {
      QTRY_VERIFY(e->txtplaca[0]->hasFocus());
      digitanofoco(depois);
    }
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("DEF5678"));
    // Nothing refused along the way: only the two confirmations.
    QCOMPARE(textos(amb->plataforma),
             QStringList({QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"),
                          QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00002/26")}));
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
  }

  // The confirmation goes by itself just as the operator presses Enter or
  // Esc to close it: the key closes nothing more, stores nothing and leaves
  // the window open; the plate typed next is stored as usual. The same with
  // the receipt kind at the exit and the quick registration on.
  void respostaaposmensagemsumir_data() {
    QTest::addColumn<bool>("opcoes");
    QTest::addColumn<QString>("resposta");
    QTest::newRow("Enter") << false << "\r";
    QTest::newRow("Esc") << false << "\x1b";
    QTest::newRow("Enter, recebimento na saída e cadastro rápido") << true << "\r";
    QTest::newRow("Esc, recebimento na saída e cadastro rápido") << true << "\x1b";
  }
  void respostaaposmensagemsumir() {
    QFETCH(bool, opcoes);
    QFETCH(QString, resposta);
    // However slow the machine, the key lands within the while it counts.
    amb->plataforma.msrespostaatrasada = 600000;
    if (opcoes) {
      QVERIFY(opcao::formarecebimentonasaida.grava(true));
      QVERIFY(opcao::cadastrorapido.grava(true));
    }
    amb->plataforma.mostraTemporizadas = true;
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    QVERIFY(entraesperamensagem(QStringLiteral("abc1234"), e->txtplaca[0]));
    digitanofoco(resposta);
    QVERIFY(w->isVisible());
    digitanofoco(QStringLiteral("def5678\r"));
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("DEF5678"));
    QCOMPARE(textos(amb->plataforma),
             QStringList({QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"),
                          QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00002/26")}));
    // The next Enter is the operator's own again: an empty plate is refused.
    QTRY_VERIFY_WITH_TIMEOUT(!mensagemtemporizadaaberta(), 10000);
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    digitanofoco(QStringLiteral("g"));
    tecla(Qt::Key_Backspace);
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("Você deve digitar corretamente a Placa do Veículo!"));
    QCOMPARE(entradas().size(), 2);
  }

  // A key a shortcut takes is the operator's next key too: the
  // confirmation goes by itself (or is still up), F2 opens the exit window,
  // and the Esc pressed next closes that window instead of answering the
  // confirmation; back in the entry, the next plate is stored.
  void atalhoaposmensagem_data() {
    QTest::addColumn<bool>("sumiu");
    QTest::newRow("depois de sumir") << true;
    QTest::newRow("com a mensagem na tela") << false;
  }
  void atalhoaposmensagem() {
    QFETCH(bool, sumiu);
    amb->plataforma.msrespostaatrasada = 600000;
    amb->plataforma.mostraTemporizadas = true;
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    bool fechou = false;
    if (sumiu) {
      QVERIFY(entraesperamensagem(QStringLiteral("abc1234"), e->txtplaca[0]));
      tecla(Qt::Key_F2);
    } else {
      teclado(QStringLiteral("abc1234"));
      comamensagemtemporizada(this, [&] {
        tecla(Qt::Key_F2);
        fechou = !mensagemtemporizadaaberta();
      });
      tecla(Qt::Key_Return);
      QTRY_VERIFY(fechou);
    }
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    QPointer<Frmsaida> saida = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QTRY_VERIFY(saida->saida->txtplaca[0]->hasFocus());
    tecla(Qt::Key_Escape);
    QTRY_VERIFY(!saida || !saida->isVisible());
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QVERIFY(!mensagemtemporizadaaberta());
    digitanofoco(QStringLiteral("def5678\r"));
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("DEF5678"));
  }

  // A plate left unconfirmed, another counter window, and back by the
  // window's key, its menu command, a click on it or the other window
  // closing: the letters box has the focus with the old letters selected, so
  // the plate typed at once replaces the old one whole.
  void placadeixadaevolta_data() {
    QTest::addColumn<QString>("volta");
    QTest::newRow("F1") << "F1";
    QTest::newRow("pelo menu") << "menu";
    QTest::newRow("clicando na janela") << "clique";
    QTest::newRow("fechando a saída") << "fecha";
  }
  void placadeixadaevolta() {
    QFETCH(QString, volta);
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("ttt1001"));
    QTRY_VERIFY(e->txtplaca[1]->hasFocus());
    tecla(Qt::Key_F2);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    auto* saida = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QTRY_VERIFY(saida->saida->txtplaca[0]->hasFocus());
    if (volta == QLatin1String("F1")) tecla(Qt::Key_F1);
    else if (volta == QLatin1String("menu")) frmprincipal()->item(QStringLiteral("mnuentradaveiculos"))->trigger();
    else if (volta == QLatin1String("clique")) QTest::mouseClick(e->lblhora, Qt::LeftButton);
    else tecla(Qt::Key_Escape);
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QCOMPARE(e->txtplaca[0]->selectedText(), QStringLiteral("TTT"));
    teclado(QStringLiteral("uuu1001"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 1);
    QCOMPARE(entradas()[0].value("placa").toString(), QStringLiteral("UUU1001"));
  }
  void veiculoconhecido_data() {
    QTest::addColumn<bool>("mensalista");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QString>("tipo");
    // The plate and the contract's serial as stored; empty: as this build
    // stores them. The other spellings are older builds' rows, left as an
    // upgrade leaves them.
    QTest::addColumn<QString>("placaguardada");
    QTest::addColumn<QString>("serialguardado");
    QTest::newRow("veiculo encontrado") << false << "-= VEÍCULO ENCONTRADO =-"
                                        << "3"
                                        << ""
                                        << "";
    // A subscriber's vehicle keeps the type chosen before.
    QTest::newRow("cliente mensalista") << true << "-= CLIENTE MENSALISTA =-"
                                        << "1"
                                        << ""
                                        << "";
    QTest::newRow("veiculo guardado com traço") << false << "-= VEÍCULO ENCONTRADO =-"
                                                << "3"
                                                << "mot-4321"
                                                << "";
    QTest::newRow("veiculo guardado com espaço") << false << "-= VEÍCULO ENCONTRADO =-"
                                                 << "3"
                                                 << "Mot 4321"
                                                 << "";
    QTest::newRow("contrato guardado com traço") << true << "-= CLIENTE MENSALISTA =-"
                                                 << "1"
                                                 << ""
                                                 << "mot-4321";
    QTest::newRow("ambos em minúsculas") << true << "-= CLIENTE MENSALISTA =-"
                                         << "1"
                                         << "mot4321"
                                         << "mot.4321";
  }
  void veiculoconhecido() {
    QFETCH(bool, mensalista);
    QFETCH(QString, legenda);
    QFETCH(QString, tipo);
    QFETCH(QString, placaguardada);
    QFETCH(QString, serialguardado);
    opcao::selecionatipo.grava(true);
    cliente(QStringLiteral("00012"), QStringLiteral("Maria Souza"));
    QStringList antigas;
    if (placaguardada.isEmpty())
      veiculo(QStringLiteral("00001"), QStringLiteral("MOT4321"), QStringLiteral("3"), QStringLiteral("00012"));
    else
      antigas << QStringLiteral(
                     "INSERT INTO veiculos (codigo, placa, tipo, codcliente, fabricante, marca) "
                     "VALUES ('00001', '%1', '3', '00012', 'Honda', 'CG')")
                     .arg(placaguardada);
    if (!serialguardado.isEmpty())
      antigas << QStringLiteral(
                     "INSERT INTO mensalidades (codigo, serial, codigocliente, nomecliente, valor, "
                     "vencimento) VALUES ('0001', '%1', '00012', 'Maria Souza', '100,00', '10')")
                     .arg(serialguardado);
    if (!antigas.isEmpty()) outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), antigas);
    if (mensalista && serialguardado.isEmpty()) {
      funcoescadastromensalidades::Mensalidade m;
      m.codigo = QStringLiteral("0001");
      m.defineserial(QStringLiteral("MOT4321"));
      m.codigocliente = QStringLiteral("00012");
      m.nomecliente = QStringLiteral("Maria Souza");
      m.valor = QStringLiteral("100,00");
      m.vencimento = QStringLiteral("10");
      funcoescadastromensalidades::insereregistromensalidade(m);
    }
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    e->Combotipo->setCurrentText(QStringLiteral("Caminhonete"));
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("MOT4321"));
    QVERIFY(e->Frameencontrado->isVisible());
    QCOMPARE(e->Frameencontrado->title().trimmed(), legenda);
    QCOMPARE(e->lblcodigocliente->text(), QStringLiteral("00012"));
    QCOMPARE(e->lblnomecliente->text(), QStringLiteral("Maria Souza"));
    QCOMPARE(e->lblveiculo->text(), QStringLiteral("Honda CG"));
    PARVELA_VERIFICA_JANELA(w, mensalista ? "cliente mensalista" : "veiculo encontrado");
    confirma(w);
    const QList<QVariantMap> rows = entradas();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("tipo").toString(), tipo);
    QCOMPARE(rows[0].value("codigocliente").toString(), QStringLiteral("00012"));
    // A subscriber's receipt only with option "07".
    QCOMPARE(amb->impressora.trabalhos.size(), mensalista ? 0 : 1);
  }

  void tiposnalista_data() {
    QTest::addColumn<bool>("aluguel");
    QTest::addColumn<QStringList>("nomes");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("normal") << false << QStringList{"Caminhão", "Caminhonete", "Carro", "Moto", "Outro"} << "Caminhão"
                            << "2";
    QTest::newRow("aluguel") << true << QStringList{"Bebê", "Duplo", "Outro", "Simples", "Temático"} << "Simples"
                             << "3";
  }
  void tiposnalista() {
    QFETCH(bool, aluguel);
    QFETCH(QStringList, nomes);
    QFETCH(QString, escolhido);
    QFETCH(QString, codigo);
    opcao::modoaluguel.grava(aluguel);
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QStringList vistos;
    for (int i = 0; i < e->Combotipo->count(); ++i) vistos << e->Combotipo->itemText(i);
    QCOMPARE(vistos, nomes);
    QCOMPARE(w->windowTitle(),
             aluguel ? QStringLiteral("Locação de Carrinhos") : QStringLiteral("Entrada de Veículos"));
    e->Combotipo->setCurrentText(escolhido);
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("ABC1234"));
    confirma(w);
    QCOMPARE(entradas().value(0).value("tipo").toString(), codigo);
  }

  // Rental mode: a known vehicle of a non-subscriber opens the client
  // search; the client chosen there is the entry's.
  void clientenoaluguel() {
    Frmentrada* w = aluguelcomcliente();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    QWidget* busca = janelas::existente(QStringLiteral("frmlocaliza"));
    QVERIFY(busca);
    QCOMPARE(busca->findChild<QLabel*>(QStringLiteral("lblnomedoform"))->text(), QStringLiteral("frmentrada"));
    QCOMPARE(busca->findChild<QLabel*>(QStringLiteral("lbltipo"))->text(), QStringLiteral("2"));
    QVERIFY(funcoescadastroclientes::pedidocliente().pedido());
    // A client registered on the spot comes back the same way.
    emit funcoescadastroclientes::pedidocliente().clientesalvo(QStringLiteral("00013"));
    QCOMPARE(e->lblcodigocliente->text(), QStringLiteral("00013"));
    QCOMPARE(e->lblnomecliente->text(), QStringLiteral("João Lima"));
    confirma(w);
    QCOMPARE(entradas().value(0).value("codigocliente").toString(), QStringLiteral("00013"));
    // The client's name in the yard list, and the flag cleared with the window.
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItem(0)->text(2), QStringLiteral("João Lima"));
    QVERIFY(!funcoescadastroclientes::pedidocliente().pedido());
  }

  void devolveAoPainelDeClienteDaEntrada_data() {
    QTest::addColumn<QString>("janela");
    QTest::newRow("entrada") << "frmentrada";
    QTest::newRow("entrada e saida") << "frmacesso";
  }
  // Rental mode: the client chosen in the search from the keyboard goes into
  // the entry's client panel, and the search window closes.
  void clientedabuscanoaluguel() {
    Frmentrada* w = aluguelcomcliente();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    auto* busca = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(busca);
    busca->txtnome->setFocus();
    QTest::keyClicks(busca->txtnome, QStringLiteral("Lima"));
    QTest::keyClick(busca->txtnome, Qt::Key_Return);
    QTRY_COMPARE(busca->lista->linhas(), 1);
    QTest::keyClick(busca->txtnome, Qt::Key_Down);
    QTRY_VERIFY(busca->lista->hasFocus());
    QTest::keyClick(busca->lista, Qt::Key_Return);
    QTRY_COMPARE(e->lblcodigocliente->text(), QStringLiteral("00013"));
    QCOMPARE(e->lblnomecliente->text(), QStringLiteral("João Lima"));
    QVERIFY(!e->Framecliente->isHidden());
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmlocaliza")));
  }

  // The client chosen in the search goes into the client panel of the
  // counter window that asked (here a stand-in carrying the panel), through
  // the receiver the entry half gives the search.
  void devolveAoPainelDeClienteDaEntrada() {
    QFETCH(QString, janela);
    devolucoes::Instaladas instaladas;
    std::unique_ptr<QWidget> balcao(
        devolucoes::destino(janela, {"lblcodigocliente", "lblnomecliente", "Framecliente"}));
    QWidget* w = balcao.get();
    devolucoes::registraChamada("funcoescadastroclientes.retornarazaosocialcliente", QStringLiteral("Maria"));
    funcoeslocaliza::abrelocaliza(janela, 2, {janela, [w](const consultaslocaliza::Escolhida& escolhida) {
                                                const QString codigo = escolhida.codigo();
                                                painelcliente(w, codigo);
                                                return true;
                                              }});
    auto* busca = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    busca->lista->escolhe(busca->lista->acrescenta({QStringLiteral("texto"), QStringLiteral("00010")}));
    busca->cmdselecionado->click();
    QCOMPARE(w->findChild<QLabel*>("lblcodigocliente")->text(), QStringLiteral("00010"));
    QCOMPARE(w->findChild<QLabel*>("lblnomecliente")->text(), QStringLiteral("Maria"));
    QVERIFY(!w->findChild<QGroupBox*>("Framecliente")->isHidden());
  }

  void cadastrorapido() {
    opcao::cadastrorapido.grava(true);
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(e->cmdcadastrorapido->isVisible());
    QVERIFY(!e->cmdcadastrorapido->isEnabled());
    // Only a whole plate is offered the quick registration.
    e->txtplaca[1]->setText(QStringLiteral("1234"));
    QVERIFY(!e->cmdcadastrorapido->isEnabled());
    e->txtplaca[0]->setText(QStringLiteral("QRS"));
    QVERIFY(e->cmdcadastrorapido->isEnabled());
    e->Combotipo->setCurrentText(QStringLiteral("Moto"));
    e->cmdcadastrorapido->click();
    QVERIFY(e->Framecadastroveiculos->isVisible());
    QVERIFY(!e->Frameentrada->isVisible());
    PARVELA_VERIFICA_JANELA(w, "cadastro rapido");
    e->combo0->setEditText(QStringLiteral("Yamaha - 7"));
    QTest::keyClicks(e->txtmarca, QStringLiteral("Factor"));
    QTest::keyClicks(e->txtcor, QStringLiteral("Azul"));
    e->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (QRS-1234) cadastrado com sucesso !"));
    QVERIFY(e->Frameentrada->isVisible());
    QVERIFY(!e->Framecadastroveiculos->isVisible());
    const QList<QVariantMap> v = veiculos();
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0].value("placa").toString(), QStringLiteral("QRS1234"));
    QCOMPARE(v[0].value("fabricante").toString(), QStringLiteral("Yamaha - 7"));
    QCOMPARE(v[0].value("marca").toString(), QStringLiteral("Factor"));
    QCOMPARE(v[0].value("cor").toString(), QStringLiteral("Azul"));
    QCOMPARE(v[0].value("tipo").toString(), QStringLiteral("3"));
    // Again for the same plate: refused, the panel stays.
    e->cmdcadastrorapido->setEnabled(true);
    e->cmdcadastrorapido->click();
    e->cmdsalvar->click();
    QVERIFY(
        amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Já existe veículo cadastrado com esta Placa!")));
    QVERIFY(e->Framecadastroveiculos->isVisible());
    QCOMPARE(veiculos().size(), 1);
    e->cmdcancelacadentrada->click();
    QVERIFY(e->Frameentrada->isVisible());
  }

  // The quick registration left half done while another counter changes the
  // list of manufacturers: the menu brings the window back with the list as
  // it stands, the plate, the manufacturer chosen (by its code) or typed and
  // the model kept; a new manufacturer is then chosen with the arrows.
  void fabricantesdooutrobalcaopelomenu_data() {
    using R = QList<subcadastros::Registro>;
    QTest::addColumn<R>("depois");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("mantido");
    QTest::addColumn<QString>("escolhido");
    const R antes{{"1", "Honda", ""}, {"2", "Yamaha", ""}};
    QTest::newRow("nada mudou") << antes << ""
                                << "Yamaha - 2"
                                << "";
    QTest::newRow("fabricante novo") << (R(antes) << subcadastros::Registro{"3", "Suzuki", ""}) << ""
                                     << "Yamaha - 2"
                                     << "Suzuki - 3";
    QTest::newRow("escolhido excluído") << R{{"1", "Honda", ""}} << ""
                                        << "Yamaha - 2"
                                        << "";
    QTest::newRow("digitado fora da lista") << (R(antes) << subcadastros::Registro{"3", "Suzuki", ""}) << "Kawasaki"
                                            << "Kawasaki"
                                            << "";
  }
  void fabricantesdooutrobalcaopelomenu() {
    QFETCH(QList<subcadastros::Registro>, depois);
    QFETCH(QString, digitado);
    QFETCH(QString, mantido);
    QFETCH(QString, escolhido);
    opcao::cadastrorapido.grava(true);
    gravafabricantes({{"1", "Honda", ""}, {"2", "Yamaha", ""}});
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("QRS1234"));
    e->cmdcadastrorapido->click();
    QVERIFY(e->Framecadastroveiculos->isVisible());
    e->combo0->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() &&
                (QApplication::focusWidget() == e->combo0 || e->combo0->isAncestorOf(QApplication::focusWidget())));
    if (digitado.isEmpty()) {
      for (int i = 0; i <= e->combo0->count() && e->combo0->currentText() != QLatin1String("Yamaha - 2"); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
      QCOMPARE(e->combo0->currentText(), QStringLiteral("Yamaha - 2"));
    } else {
      QTest::keyClicks(QApplication::focusWidget(), digitado);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    e->txtmarca->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e->txtmarca));
    QTest::keyClicks(e->txtmarca, QStringLiteral("Factor"));

    gravafabricantes(depois);
    frmprincipal()->item(QStringLiteral("mnuentradaveiculos"))->trigger();
    QCOMPARE(janelas::existente<Frmentrada>(QStringLiteral("frmentrada")), w);
    QVERIFY(e->Framecadastroveiculos->isVisible());
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("QRS1234"));
    QCOMPARE(e->combo0->currentText(), mantido);
    QCOMPARE(e->txtmarca->text(), QStringLiteral("Factor"));
    QStringList itens;
    for (int i = 0; i < e->combo0->count(); ++i) itens << e->combo0->itemText(i);
    for (const subcadastros::Registro& r : depois) QVERIFY(itens.contains(r.nome + QStringLiteral(" - ") + r.codigo));
    QCOMPARE(itens.count(mantido), digitado.isEmpty() ? 1 : 0);

    QString gravado = mantido;
    if (!escolhido.isEmpty()) {
      e->combo0->setFocus();
      QTRY_VERIFY(QApplication::focusWidget() &&
                  (QApplication::focusWidget() == e->combo0 || e->combo0->isAncestorOf(QApplication::focusWidget())));
      for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up})
        for (int i = 0; i <= e->combo0->count() && e->combo0->currentText() != escolhido; ++i)
          QTest::keyClick(QApplication::focusWidget(), k);
      QCOMPARE(e->combo0->currentText(), escolhido);
      gravado = escolhido;
    }
    e->cmdsalvar->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Veículo : (QRS-1234) cadastrado com sucesso !"));
    const QList<QVariantMap> v = veiculos();
    QCOMPARE(v.size(), 1);
    QCOMPARE(v[0].value("fabricante").toString(), gravado);
    QCOMPARE(v[0].value("marca").toString(), QStringLiteral("Factor"));
  }

  void codigoexterno() {
    opcao::codigoexterno.grava(true);
    tarifaporhora();
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    // Left blank, and the operator declines to go on: nothing stored.
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("AAA1111"));
    amb->plataforma.entradas << QString();
    amb->plataforma.respostas << Resposta::Nao;
    confirma(w);
    QCOMPARE(amb->plataforma.perguntasFeitas.last().texto,
             QStringLiteral("Código Externo não específicado!\nDeseja continuar assim mesmo?"));
    QCOMPARE(amb->plataforma.perguntasFeitas.last().padrao, Resposta::Nao);
    QVERIFY(entradas().isEmpty());
    // A code typed goes with the entry.
    amb->plataforma.entradas << QStringLiteral("T-77");
    confirma(w);
    QCOMPARE(entradas().size(), 1);
    QCOMPARE(entradas()[0].value("codigodebarras").toString(), QStringLiteral("T-77"));
    // The same code again is an open entry: offered its exit, nothing stored.
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("BBB2222"));
    amb->plataforma.entradas << QStringLiteral("T-77");
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(amb->plataforma.perguntasFeitas.last().texto,
             QStringLiteral("Foi encontrada ENTRADA de Veículo com este Código Externo!\nCódigo: T-77\nPlaca:AAA-1111\n"
                            "Deseja realizar sua SAÍDA ?"));
    QCOMPARE(entradas().size(), 1);
    QCOMPARE(e->txtplaca[0]->text(), QStringLiteral("BBB"));
    auto* saida = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QVERIFY(saida);
    QCOMPARE(saida->saida->txtplaca[0]->text() + saida->saida->txtplaca[1]->text(), QStringLiteral("AAA1111"));
  }

  // Two cars entered with a code of blanks, the operator going on without a
  // code: each gets its own entry, and neither is offered for exit.
  void codigoexternoembranco() {
    opcao::codigoexterno.grava(true);
    tarifaporhora();
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    for (const QString& placa : {QStringLiteral("AAA1111"), QStringLiteral("BBB2222")}) {
      digita(e->txtplaca[0], e->txtplaca[1], placa);
      amb->plataforma.entradas << QStringLiteral("  ");
      amb->plataforma.respostas << Resposta::Sim;
      confirma(w);
      QCOMPARE(amb->plataforma.perguntasFeitas.last().texto,
               QStringLiteral("Código Externo não específicado!\nDeseja continuar assim mesmo?"));
    }
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 2);
    const QList<QVariantMap> rows = entradas();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value("placa").toString(), QStringLiteral("AAA1111"));
    QCOMPARE(rows[1].value("placa").toString(), QStringLiteral("BBB2222"));
    for (const QVariantMap& r : rows) {
      QVERIFY(r.value("codigodebarras").isNull());
      QCOMPARE(r.value("finalizado").toInt(), 0);
    }
    QVERIFY(saidas().isEmpty());
    QVERIFY(!janelas::existente(QStringLiteral("frmsaida")));
  }

  // Option "12": the deposit box takes what the tariff's money boxes take.
  // Typed and confirmed from the keyboard.
  void sinal_data() {
    balcao::casosdosinal();
  }
  void sinal() {
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    opcao::sinalnaentrada.grava(true);
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    QVERIFY(tabula(e->txtsinal));
    QTRY_COMPARE(e->txtsinal->selectedText(), e->txtsinal->text());
    tecla(Qt::Key_Backspace);
    teclado(digitado);
    QCOMPARE(e->txtsinal->text(), digitado);
    tecla(Qt::Key_Return);
    if (!gravado.isEmpty()) {
      QTRY_COMPARE(entradas().size(), 1);
      QCOMPARE(entradas()[0].value("sinal").toString(), gravado);
      return;
    }
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("O valor da caixa Sinal Pago não é válido.\nDigite um valor em reais, como "
                                "12,50, de 0,00 até 9.999.999,99."));
    QVERIFY(!amb->plataforma.ultimaMensagem().contains(QLatin1String("txtsinal")));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QVERIFY(entradas().isEmpty());
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 0);
    // Nothing typed is lost, and the cursor is in the box to mend.
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QCOMPARE(e->txtsinal->text(), digitado);
    QTRY_VERIFY(e->txtsinal->hasFocus());
  }

  // Print mode 1 hands the receipt to the printing system's lp. When it does
  // not go out, the entry stays stored and the operator is told why.
  void recibonaoimpresso_data() {
    QTest::addColumn<bool>("comlp");
    QTest::addColumn<int>("saidalp");
    QTest::addColumn<bool>("impressora");
    QTest::addColumn<QString>("motivo");  // empty: printed
    QTest::newRow("impresso") << true << 0 << true << "";
    QTest::newRow("sem lp") << false << 0 << true
                            << "o programa de impressão \"lp\" não está instalado neste computador";
    QTest::newRow("sem impressora padrao")
        << true << 1 << false << "não há impressora padrão definida neste computador";
    QTest::newRow("impressora recusou")
        << true << 1 << true << "a impressora recusou o recibo (o programa de impressão terminou com o código 1)";
  }
  void recibonaoimpresso() {
    QFETCH(bool, comlp);
    QFETCH(int, saidalp);
    QFETCH(bool, impressora);
    QFETCH(QString, motivo);
    SoLp lp(comlp);
    amb->plataforma.codigoExecucao = saidalp;
    amb->impressora.existe = impressora;
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 1);
    QCOMPARE(amb->plataforma.programas.size(), comlp ? 1 : 0);
    QStringList esperadas;
    if (!motivo.isEmpty())
      esperadas << QStringLiteral("O recibo não foi impresso: %1.\nO registro foi gravado normalmente.").arg(motivo);
    esperadas << QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26");
    QCOMPARE(textos(amb->plataforma), esperadas);
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 1);
  }

  // A receipt on the sheet that no printer took stays open, so that the
  // operator can still save it; a printed one closes.
  void recibonafolha_data() {
    QTest::addColumn<bool>("impressora");
    QTest::newRow("sem impressora") << false;
    QTest::newRow("impresso") << true;
  }
  void recibonafolha() {
    QFETCH(bool, impressora);
    amb->impressora.existe = impressora;
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("2"));
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 1);
    QCOMPARE(textos(amb->plataforma).contains(QStringLiteral("Impressora Padrão não localizada ou não instalada!")),
             !impressora);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(janelas::existente(QStringLiteral("frmfolhaderelatorio")) != nullptr, !impressora);
  }

  // The yard list shows after a restart (its rebuild from the table) what it
  // showed when the entry was made.
  void listadepoisdereiniciar_data() {
    QTest::addColumn<QString>("fabricante");  // "-": no vehicle registered
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("texto");
    QTest::newRow("nao cadastrado") << "-"
                                    << ""
                                    << "Sem Descrição Cadastrada";
    QTest::newRow("com descricao") << "Honda"
                                   << "3"
                                   << "Honda CG";
    QTest::newRow("so o tipo") << ""
                               << "3"
                               << "Moto";
    QTest::newRow("sem descricao nem tipo") << ""
                                            << ""
                                            << "Sem Descrição Cadastrada";
  }
  void listadepoisdereiniciar() {
    QFETCH(QString, fabricante);
    QFETCH(QString, tipo);
    QFETCH(QString, texto);
    if (fabricante != QLatin1String("-")) {
      funcoescadastroveiculos::Veiculo v;
      v.codigo = QStringLiteral("00001");
      v.placa = QStringLiteral("ABC1234");
      v.tipo = tipo;
      v.fabricante = fabricante;
      if (!fabricante.isEmpty()) v.marca = QStringLiteral("CG");
      QCOMPARE(funcoescadastroveiculos::insereveiculo(v), funcoescadastroveiculos::Gravacao::Gravado);
    }
    Frmentrada* w = abre();
    QVERIFY(ativa(w, w->entrada->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 1);
    const auto linha = [] {
      const QTreeWidgetItem* it = frmprincipal()->listatemporeal->topLevelItem(0);
      return it ? QStringList{it->text(0), it->text(1), it->text(2), it->text(3), it->text(4)} : QStringList();
    };
    const QStringList antes = linha();
    QCOMPARE(antes.value(2), texto);
    // The program closed and started again.
    janelas::fecha(QStringLiteral("frmentrada"));
    delete frmprincipalaberto();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    abreprincipalcomtodasaspermissoes();
    QTRY_COMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 1);
    QCOMPARE(linha(), antes);
  }

  void semapermissao() {
    Frmentrada* w = abre();
    retira(permissao::EntradaDeVeiculos);
    digita(w->entrada->txtplaca[0], w->entrada->txtplaca[1], QStringLiteral("ABC1234"));
    confirma(w);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("ACESSO NEGADO!"));
    QVERIFY(entradas().isEmpty());
    // Nor through the main window's command.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmprincipal()->item(QStringLiteral("mnuentradaveiculos"))->trigger();
    QVERIFY(!janelas::existente(QStringLiteral("frmentrada")));
  }

  // The reception's hand-off: the mark of a handed plate holds only while
  // the boxes keep that write untouched and unconfirmed. Whatever the
  // operator does to it there (a key, even one that leaves the same plate;
  // Enter, stored or not) makes the plate his own, and so does any other
  // write.
  void placaentregue_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("entregue");
    QTest::newRow("intocada") << "" << true;
    QTest::newRow("digitada por cima, a mesma") << "digitada" << false;
    QTest::newRow("confirmada e gravada") << "confirmada" << false;
    QTest::newRow("confirmada, já no pátio") << "nopatio" << false;
    QTest::newRow("limpa") << "limpa" << false;
    QTest::newRow("escrita por outra janela") << "escrita" << false;
    QTest::newRow("entregue de novo") << "entreguedenovo" << false;
  }
  void placaentregue() {
    QFETCH(QString, acao);
    QFETCH(bool, entregue);
    tarifaporhora();
    if (acao == QLatin1String("nopatio")) entra(QStringLiteral("ABC1234"));
    Frmentrada* w = abre();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    JanelaEntrada* janela = w;
    const quint64 marca = janela->escreveplaca(QStringLiteral("ABC1234"));
    QVERIFY(marca != 0);
    QCOMPARE(e->placa(), QStringLiteral("ABC1234"));
    QVERIFY(janela->placaescrita(marca));
    QVERIFY(!janela->placaescrita(0));
    QVERIFY(!janela->placaescrita(marca + 1));
    // The letters are in: the focus waits in the numbers box.
    QVERIFY(ativa(w, e->txtplaca[1]));
    quint64 nova = 0;
    if (acao == QLatin1String("digitada")) {
      tecla(Qt::Key_Backspace);
      teclado(QStringLiteral("4"));
    } else if (acao == QLatin1String("confirmada")) {
      tecla(Qt::Key_Return);
      QTRY_COMPARE(entradas().size(), 1);
      QTRY_VERIFY(e->txtplaca[0]->hasFocus());
      teclado(QStringLiteral("abc1234"));
    } else if (acao == QLatin1String("nopatio")) {
      amb->plataforma.respostas << Resposta::Nao;
      tecla(Qt::Key_Return);
      QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
      QCOMPARE(entradas().size(), 1);
    } else if (acao == QLatin1String("limpa")) {
      janela->limpaplaca();
      // Back from the empty numbers box to the letters.
      tecla(Qt::Key_Backspace);
      QTRY_VERIFY(e->txtplaca[0]->hasFocus());
      teclado(QStringLiteral("abc1234"));
    } else if (acao == QLatin1String("escrita")) {
      e->txtplaca[1]->setText(QStringLiteral("1234"));
      e->txtplaca[1]->setText(QStringLiteral("5678"));
    } else if (acao == QLatin1String("entreguedenovo")) {
      nova = janela->escreveplaca(QStringLiteral("ABC1234"));
      QVERIFY(nova != 0 && nova != marca);
      QVERIFY(janela->placaescrita(nova));
    }
    if (acao != QLatin1String("escrita")) QCOMPARE(e->placa(), QStringLiteral("ABC1234"));
    QCOMPARE(janela->placaescrita(marca), entregue);
    // A window opened later never takes an earlier window's mark as its own.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmentrada")));
    Frmentrada* outra = abre();
    QVERIFY(outra);
    const quint64 daoutra = static_cast<JanelaEntrada*>(outra)->escreveplaca(QStringLiteral("ABC1234"));
    QVERIFY(daoutra != marca && daoutra != nova);
    QVERIFY(!static_cast<JanelaEntrada*>(outra)->placaescrita(marca));
    QVERIFY(static_cast<JanelaEntrada*>(outra)->placaescrita(daoutra));
  }

  // A stored plate handed on in any spelling is written as the boxes take
  // it, typed; one they would cut (longer, or a digit among the letters) is
  // refused with no mark: nothing of the window changes, the plate the
  // operator is typing stays, and no message takes his next keys.
  void placaentreguenaocabe_data() {
    QTest::addColumn<QString>("entregue");
    QTest::addColumn<QString>("escrita");  // empty: refused
    QTest::newRow("comum") << "ABC1234"
                           << "ABC1234";
    QTest::newRow("com traço em minúsculas") << "xyz-9876"
                                             << "XYZ9876";
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "";
    QTest::newRow("dígito entre as letras") << "D3F-1234"
                                            << "";
  }
  void placaentreguenaocabe() {
    QFETCH(QString, entregue);
    QFETCH(QString, escrita);
    Frmentrada* w = abre();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("qqq1"));
    QTRY_VERIFY(e->txtplaca[1]->hasFocus());
    JanelaEntrada* janela = w;
    const quint64 marca = janela->escreveplaca(entregue);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    if (escrita.isEmpty()) {
      QCOMPARE(marca, quint64(0));
      QCOMPARE(e->placa(), QStringLiteral("QQQ1"));
      QVERIFY(e->txtplaca[1]->hasFocus());
      teclado(QStringLiteral("111"));
      tecla(Qt::Key_Return);
      QTRY_COMPARE(entradas().size(), 1);
      QCOMPARE(entradas()[0].value("placa").toString(), QStringLiteral("QQQ1111"));
      return;
    }
    QVERIFY(marca != 0);
    QVERIFY(janela->placaescrita(marca));
    QCOMPARE(e->txtplaca[0]->text(), escrita.left(3));
    QCOMPARE(e->txtplaca[1]->text(), escrita.mid(3));
  }

  // Plates typed at a scanner's pace, in the entry window, the exit window
  // and both halves of the single window: every key lands, in order, however
  // the display bunches them. The plate after the first starts where the
  // window's own reset put the focus after the first was stored; a box the
  // focus comes into selects its text, and a key typed there before that
  // selection settles is never taken by it; nor do keys typed right behind
  // the click into the single window's exit letters land in its entry half.
  void teclasemrajada_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("porlote");
    for (const char* janela : {"entrada", "saída", "única, entrada", "única, saída"})
      for (const int porlote : {1, 2, 3, 4, 0})
        QTest::addRow("%s, %d por vez", janela, porlote) << QString::fromUtf8(janela) << porlote;
  }
  void teclasemrajada() {
    QFETCH(QString, janela);
    QFETCH(int, porlote);
    tarifaporhora();
    const bool saida = janela.endsWith(QStringLiteral("saída"));
    const bool unica = janela.startsWith(QStringLiteral("única"));
    // The single window's exit puts the focus into the entry half after it:
    // one plate there.
    const QStringList placas = unica && saida ? QStringList{"QFD2150"} : QStringList{"AAA1111", "QFD2150"};
    if (saida) {
      for (const QString& p : placas) entra(p);
      amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
      for (int i = 0; i < placas.size(); ++i) amb->plataforma.respostas << Resposta::Sim;
    }
    QWidget* w = nullptr;
    QLineEdit* letras = nullptr;
    if (unica) {
      frmprincipal()->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* a = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      QVERIFY(a);
      w = a;
      letras = saida ? a->saida->txtplaca[0] : a->entrada->txtplaca[0];
      QVERIFY(ativa(a, a->entrada->txtplaca[0]));
      if (saida) QTest::mouseClick(letras, Qt::LeftButton);
    } else if (saida) {
      frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      QVERIFY(s);
      w = s;
      letras = s->saida->txtplaca[0];
    } else {
      Frmentrada* e = abre();
      QVERIFY(e);
      w = e;
      letras = e->entrada->txtplaca[0];
    }
    QVERIFY(ativa(w, letras));
    rajadas(w->window()->windowHandle(), placas.join(QLatin1Char('\r')) + QLatin1Char('\r'), porlote);
    const auto gravadas = [saida] {
      QStringList p;
      for (const QVariantMap& r : saida ? saidas() : entradas()) p << r.value("placa").toString();
      return p;
    };
    QTRY_COMPARE(gravadas(), placas);
  }

  // The next plate typed right behind the key that answers the exit's
  // confirmation, however the display bunches the keys: the question closes
  // and every key goes, in order, to the box the exit's end puts the focus
  // into. In the single window that is the entry half, which stores the
  // plate; in the exit window the plate's own exit, whose confirmation the
  // last key answers.
  void teclasaposresposta_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<int>("porlote");
    for (const char* janela : {"única", "saída"})
      for (const char* resposta : {"\r", "s"})
        for (const int porlote : {1, 2, 3, 0})
          QTest::addRow("%s, %s, %d por vez", janela, resposta[0] == '\r' ? "Enter" : resposta, porlote)
              << QString::fromUtf8(janela) << QString::fromLatin1(resposta) << porlote;
  }
  void teclasaposresposta() {
    QFETCH(QString, janela);
    QFETCH(QString, resposta);
    QFETCH(int, porlote);
    tarifaporhora();
    const bool unica = janela == QStringLiteral("única");
    const QStringList placas{"AAA1111", "QFD2150"};
    entra(placas[0]);
    if (!unica) entra(placas[1]);
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    amb->plataforma.mostraPerguntas = true;
    amb->plataforma.mostraTemporizadas = true;
    QWidget* w = nullptr;
    QLineEdit* letras = nullptr;
    QLineEdit* valor = nullptr;
    if (unica) {
      frmprincipal()->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* a = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      QVERIFY(a);
      QVERIFY(ativa(a, a->entrada->txtplaca[0]));
      w = a;
      letras = a->saida->txtplaca[0];
      valor = a->saida->txtvalor;
      QTest::mouseClick(letras, Qt::LeftButton);
    } else {
      frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      QVERIFY(s);
      w = s;
      letras = s->saida->txtplaca[0];
      valor = s->saida->txtvalor;
    }
    QVERIFY(ativa(w, letras));
    teclado(placas[0]);
    QTRY_VERIFY(valor->hasFocus());
    // The confirmation's answer, then the next plate.
    enterepergunta(resposta + placas[1] + QLatin1Char('\r') + (unica ? QString() : resposta), porlote);
    const auto placasde = [](const QList<QVariantMap>& linhas) {
      QStringList p;
      for (const QVariantMap& r : linhas) p << r.value("placa").toString();
      return p;
    };
    QTRY_COMPARE(placasde(unica ? entradas() : saidas()), placas);
    QCOMPARE(placasde(saidas()), unica ? placas.mid(0, 1) : placas);
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }

  // Two answers typed at once: "Não" to the exit's confirmation, and the
  // key behind it answers the question the refusal asks next, "Sim" to
  // clear the window.
  void respostasemseguida() {
    tarifaporhora();
    entra(QStringLiteral("AAA1111"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    amb->plataforma.mostraPerguntas = true;
    frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
    auto* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QVERIFY(s);
    QVERIFY(ativa(s, s->saida->txtplaca[0]));
    teclado(QStringLiteral("AAA1111"));
    QTRY_VERIFY(s->saida->txtvalor->hasFocus());
    enterepergunta(QStringLiteral("ns"), 0);
    QTRY_COMPARE(amb->plataforma.perguntas.size(), 2);
    QCOMPARE(amb->plataforma.perguntas[1], QStringLiteral("Deseja limpar os campos?"));
    QTRY_VERIFY(s->saida->txtplaca[0]->text().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(saidas().isEmpty());
  }

  // The entry window, asking with the real box, with the plate already in
  // the yard typed from the keyboard: the next Enter asks about it. Null when
  // the window never came to that.
  Frmentrada* placanopatiodigitada() {
    tarifaporhora();
    entra(QStringLiteral("ABC1234"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    amb->plataforma.mostraPerguntas = true;
    Frmentrada* w = abre();
    if (!w || !ativa(w, w->entrada->txtplaca[0])) return nullptr;
    teclado(QStringLiteral("abc1234"));
    return QTest::qWaitFor([w] { return w->entrada->txtplaca[1]->hasFocus(); }, 10000) ? w : nullptr;
  }

  // A key held behind the answer that is a shortcut does what it does typed
  // a moment later, when the question is gone: "Não" to the plate already in
  // the yard and F2, typed before the question has closed, open the exit
  // window, and the plate typed behind them goes there, where its entry is
  // found; the entry window keeps the plate it had.
  void atalhoretidoaposresposta() {
    Frmentrada* w = placanopatiodigitada();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    enterepergunta([](QWindow* janela) {
      QList<std::pair<Qt::Key, QString>> teclas{{Qt::Key_N, QStringLiteral("n")}, {Qt::Key_F2, QString()}};
      for (const QChar c : QStringLiteral("abc1234")) teclas.append({Qt::Key(c.toUpper().unicode()), QString(c)});
      rajada(janela, teclas);
    });
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* saida = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(saida->txtplaca[0]->text() + saida->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QTRY_VERIFY(!saida->Frameencontrado->isHidden());
    QCOMPARE(saida->lblcodigorecibo->text(), QStringLiteral("00001/26"));
    QCOMPARE(amb->plataforma.perguntas.size(), 1);
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QCOMPARE(entradas().size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }

  // Keys typed ahead of the question: the plate already in the yard
  // confirmed with Enter, and "Não" and the next plate typed before the
  // question is up. They wait in the queue addressed to the window they were
  // typed in, which the question blocks once it is up: the first answers it
  // and the rest follow into the entry window, which stores the next plate.
  void teclasantesdapergunta_data() {
    QTest::addColumn<int>("porlote");
    for (const int porlote : {1, 2, 3, 0}) QTest::addRow("%d por vez", porlote) << porlote;
  }
  void teclasantesdapergunta() {
    QFETCH(int, porlote);
    Frmentrada* w = placanopatiodigitada();
    QVERIFY(w);
    const Resgate resgate;
    postadas(w->window()->windowHandle(), QStringLiteral("\rnqfd2150\r"), porlote);
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("QFD2150"));
    QCOMPARE(amb->plataforma.perguntas, QStringList{perguntanopatio("ABC", "1234", "08:15:00")});
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
  }

  // A shortcut typed ahead behind the answer does what it does typed once
  // the question is gone: "Não" and F2 open the exit window, and the plate
  // typed behind them goes there, where its entry is found.
  void atalhoantesdapergunta() {
    Frmentrada* w = placanopatiodigitada();
    QVERIFY(w);
    const Resgate resgate;
    const QPointer<QWindow> janela = w->window()->windowHandle();
    postadas(janela, QStringLiteral("\rn"), 0);
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(janela, new QKeyEvent(tipo, Qt::Key_F2, Qt::NoModifier));
    postadas(janela, QStringLiteral("abc1234"), 0);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* saida = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(saida->txtplaca[0]->text() + saida->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QTRY_VERIFY(!saida->Frameencontrado->isHidden());
    QCOMPARE(amb->plataforma.perguntas.size(), 1);
    QCOMPARE(entradas().size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }

  // Keys typed while those held behind the answer are being handed on come
  // after them, however the display bunches them: "Não" and the next plate's
  // letters are typed to the question, and once the first of them reaches
  // the letters box, the rest of the plate and its Enter to the main window,
  // as the window system sends them once that window has the keyboard back.
  void teclasduranteorepasse_data() {
    QTest::addColumn<int>("porlote");
    for (const int porlote : {1, 2, 0}) QTest::addRow("%d por vez", porlote) << porlote;
  }
  void teclasduranteorepasse() {
    QFETCH(int, porlote);
    Frmentrada* w = placanopatiodigitada();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    const QPointer<QWindow> principal = w->window()->windowHandle();
    new NaPrimeiraTecla(e->txtplaca[0], [principal, porlote] {
      QTimer::singleShot(0, qApp, [principal, porlote] { rajadas(principal, QStringLiteral("2150\r"), porlote); });
    });
    enterepergunta(QStringLiteral("nqfd"), 0);
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("QFD2150"));
    QCOMPARE(amb->plataforma.perguntas.size(), 1);
    QTRY_VERIFY(!QApplication::activeModalWidget());
  }

  // With no key typed, the box the operator clicks into shows its whole text
  // selected once the click is done, the letters box and the other one.
  void cliqueselecionaacaixa() {
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("abc12"));
    QTRY_VERIFY(e->txtplaca[1]->hasFocus());
    QTest::mouseClick(e->txtplaca[0], Qt::LeftButton);
    QTRY_COMPARE(e->txtplaca[0]->selectedText(), QStringLiteral("ABC"));
    QTest::mouseClick(e->txtplaca[1], Qt::LeftButton);
    QTRY_COMPARE(e->txtplaca[1]->selectedText(), QStringLiteral("12"));
    QVERIFY(!e->txtplaca[0]->hasSelectedText());
    // Typed over, the selection goes with the first key.
    teclado(QStringLiteral("34"));
    QCOMPARE(e->txtplaca[1]->text(), QStringLiteral("34"));
  }

  // The same for the amounts: the deposit box of the entry and the amount
  // received of the exit, in their own windows and in the single window.
  void cliqueselecionaovalor_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("caixa");
    const std::pair<const char*, const char*> casos[] = {
        {"entrada", "txtsinal"}, {"saída", "txtvalor"}, {"única", "txtsinal"}, {"única", "txtvalor"}};
    for (const auto& [janela, caixa] : casos)
      QTest::addRow("%s, %s", janela, caixa) << QString::fromUtf8(janela) << QString::fromUtf8(caixa);
  }
  void cliqueselecionaovalor() {
    QFETCH(QString, janela);
    QFETCH(QString, caixa);
    opcao::sinalnaentrada.grava(true);
    QWidget* w = nullptr;
    QLineEdit* letras = nullptr;
    if (janela == QLatin1String("entrada")) {
      Frmentrada* e = abre();
      w = e;
      letras = e ? e->entrada->txtplaca[0] : nullptr;
    } else if (janela == QStringLiteral("saída")) {
      frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      w = s;
      letras = s ? s->saida->txtplaca[0] : nullptr;
    } else {
      frmprincipal()->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* a = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      w = a;
      letras = a ? a->entrada->txtplaca[0] : nullptr;
    }
    QVERIFY(w);
    auto* valor = w->findChild<QLineEdit*>(caixa);
    QVERIFY(valor && valor->isVisible());
    QVERIFY(ativa(w, letras));
    // Letters typed: a click out of an empty letters box of the single
    // window goes on to the other half's.
    teclado(QStringLiteral("abc"));
    QTest::mouseClick(valor, Qt::LeftButton);
    QTRY_VERIFY(valor->hasFocus());
    QTest::keyClick(valor, Qt::Key_A, Qt::ControlModifier);
    teclado(QStringLiteral("12,50"));
    QCOMPARE(valor->text(), QStringLiteral("12,50"));
    QTest::mouseClick(letras, Qt::LeftButton);
    QTRY_VERIFY(letras->hasFocus());
    QVERIFY(!valor->hasSelectedText());
    QTest::mouseClick(valor, Qt::LeftButton);
    QTRY_COMPARE(valor->selectedText(), QStringLiteral("12,50"));
    teclado(QStringLiteral("7"));
    QCOMPARE(valor->text(), QStringLiteral("7"));
  }

  // The rebuild's wait window lets timers run: an entry asked for then, and
  // a second rebuild, must wait for the one running.
  void durantereconstrucao() {
    for (int i = 0; i < 120; ++i)
      funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("07:00:00"),
                                              QStringLiteral("AAA%1").arg(i, 4, 10, QLatin1Char('0')),
                                              QStringLiteral("0"), QString(), QString(), QString());
    Frmentrada* w = abre();
    MetadeEntrada* e = w->entrada;
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("ZZZ9999"));
    QTreeWidget* lista = frmprincipal()->listatemporeal;
    int vistasdurante = -1;
    QTimer::singleShot(0, this, [&] {
      QVERIFY(funcoesentrada::listaemreconstrucao());
      funcoesentrada::carregalistatemporeal();
      e->cmdreceber->click();
      vistasdurante = entradas().size();
    });
    funcoesentrada::carregalistatemporeal();
    QCOMPARE(vistasdurante, 120);
    QCOMPARE(lista->topLevelItemCount(), 120);
    QVERIFY(!e->cmdreceber->isEnabled());
    QTRY_COMPARE(entradas().size(), 121);
    QCOMPARE(lista->topLevelItemCount(), 121);
    QCOMPARE(lista->findItems(QStringLiteral("ZZZ-9999"), Qt::MatchExactly, 1).size(), 1);
    QVERIFY(e->cmdreceber->isEnabled());
  }
};

PARVELA_TESTE_TELA(TesteEntrada)
#include "test_frmentrada.moc"
