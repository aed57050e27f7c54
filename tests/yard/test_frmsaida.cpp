// The exit window driven by its widgets: the lookup and the found state, the
// amount due and the change, the amount received below and above the due,
// the summary with and without the deposit option, the external code, the
// change of the amount due, the details panel and the permission; and the
// counter's whole road through the main window.

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>
#include <QtTest>

#include "core/codec.h"
#include "core/combosdados.h"
#include "core/frmfolhaderelatorio.h"
#include "core/opcoes.h"
#include "core/subcadastros.h"
#include "operators/funcoesacesso.h"
#include "tariffs/frmconfiguracoes.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/arquivos.h"
#include "tests/support/outroprograma.h"
#include "tests/yard/balcao.h"
#include "yard/frmacesso.h"
#include "yard/frmentrada.h"
#include "yard/frmsaida.h"

using namespace balcao;

namespace {


}  // namespace

class TesteSaida : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Opened as the operator opens it: the main window's F2 command.
  Frmsaida* abre() {
    frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
    auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    if (w) (void)QTest::qWaitForWindowExposed(w);
    return w;
  }
  void confirma(Frmsaida* w) {
    w->saida->cmdreceber->click();
    QCoreApplication::processEvents();
  }
  // A vehicle in the yard since 08:15 and the clock at 10:40: three started
  // hours at 5,00.
  // The hourly tariff, the cars in the yard, the clock at 10:40 and the
  // window open.
  Frmsaida* abrecom(const QStringList& placas) {
    tarifaporhora();
    for (const QString& p : placas) entra(p);
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    return abre();
  }
  // The exit half with the entry of the car ABC1234 (ticket BC7) loaded by
  // one road, as the operator takes it: "lista" (Enter on the yard list's
  // row), "ticket" (Alt+E in the exit window), "entrada" ("Sim" to the entry
  // window's "Deseja Realizar sua saída?"), "digitada" (the plate typed in
  // the exit window), and the same in the single window ("única ..."); null
  // when the road never got there.
  MetadeSaida* carregapelocaminho(const QString& caminho) {
    Frmprincipal* p = frmprincipal();
    const auto esperaate = [](const std::function<bool()>& f) { return QTest::qWaitFor(f, 5000); };
    if (caminho.endsWith(QLatin1String("ticket"))) opcao::codigoexterno.grava(true);
    if (caminho == QLatin1String("lista")) {
      QApplication::setActiveWindow(p);
      p->listatemporeal->setFocus();
      if (!esperaate([p] { return p->listatemporeal->hasFocus(); })) return nullptr;
      p->listatemporeal->setCurrentItem(p->listatemporeal->topLevelItem(0));
      tecla(Qt::Key_Return);
    } else if (caminho == QLatin1String("entrada")) {
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      if (!e || !ativa(e, e->entrada->txtplaca[0])) return nullptr;
      teclado(QStringLiteral("abc1234"));
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
    } else if (caminho.startsWith(QLatin1String("única"))) {
      p->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* a = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      if (!a || !ativa(a, a->entrada->txtplaca[0])) return nullptr;
      if (caminho.endsWith(QLatin1String("ticket"))) {
        amb->plataforma.entradas << QStringLiteral("BC7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
      } else if (caminho.endsWith(QLatin1String("entrada"))) {
        teclado(QStringLiteral("abc1234"));
        amb->plataforma.respostas << Resposta::Sim;
        tecla(Qt::Key_Return);
      } else {
        QTest::mouseClick(a->saida->txtplaca[0], Qt::LeftButton);
        if (!esperaate([a] { return a->saida->txtplaca[0]->hasFocus(); })) return nullptr;
        teclado(QStringLiteral("abc1234"));
      }
      return a->saida;
    } else {
      Frmsaida* w = abre();
      if (!w || !ativa(w, w->saida->txtplaca[0])) return nullptr;
      if (caminho == QLatin1String("ticket")) {
        amb->plataforma.entradas << QStringLiteral("BC7");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
      } else {
        teclado(QStringLiteral("abc1234"));
      }
    }
    if (!esperaate([] { return janelas::existente<Frmsaida>(QStringLiteral("frmsaida")) != nullptr; })) return nullptr;
    return janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
  }
  Frmsaida* encontrado(const QString& sinal = QString()) {
    tarifaporhora();
    entra(QStringLiteral("ABC1234"), sinal);
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmsaida* w = abre();
    digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("abc1234"));
    return w;
  }

 private slots:
  void init() {
    amb = prepara();
    opcao::recibosaida.grava(true);
    opcao::acionanasaida.grava(true);
  }
  void cleanup() { encerra(amb); }

  // A trigger another tool left makes the finish of the entry change no
  // row: the exit says so, stores no exit row, leaves the entry open and in
  // the list, never says "Saída realizada com sucesso!" and keeps the gate
  // shut. Without it (the honest road) the same exit is stored.
  void finalizaquenaomuda_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("gatilho");
    for (const char* caminho : {"lista", "digitada", "ticket", "única ticket", "entrada"})
      for (bool gatilho : {true, false})
        QTest::addRow("%s, %s", caminho, gatilho ? "gatilho" : "sem gatilho") << QString::fromUtf8(caminho) << gatilho;
  }
  void finalizaquenaomuda() {
    QFETCH(QString, caminho);
    QFETCH(bool, gatilho);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"), QString(), QStringLiteral("BC7"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    if (gatilho)
      banco::executa(db(), QStringLiteral("CREATE TRIGGER t BEFORE UPDATE ON entrada BEGIN SELECT RAISE(IGNORE); END"));
    PortaFalsa::enviados().clear();
    MetadeSaida* s = carregapelocaminho(caminho);
    QVERIFY(s);
    QTRY_COMPARE(s->lblcodigorecibo->text(), QStringLiteral("00001/26"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    amb->plataforma.mensagens.clear();
    tecla(Qt::Key_Return);
    if (!gatilho) {
      QTRY_COMPARE(saidas().size(), 1);
      QTRY_COMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Saída realizada com sucesso!"));
      QCOMPARE(entradas()[0].value("finalizado").toInt(), 1);
      QCOMPARE(PortaFalsa::enviados(), QByteArray("\xFF\x01\x01", 3));
      return;
    }
    QTRY_VERIFY(!amb->plataforma.mensagens.isEmpty());
    const QString dito = amb->plataforma.ultimaMensagem();
    QVERIFY2(dito.contains(QStringLiteral("nada foi gravado")), qPrintable(dito));
    QVERIFY(!textos(amb->plataforma).contains(QStringLiteral("Saída realizada com sucesso!")));
    QVERIFY(saidas().isEmpty());
    QCOMPARE(entradas()[0].value("finalizado").toInt(), 0);
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 1);
    QVERIFY(PortaFalsa::enviados().isEmpty());
    QVERIFY(amb->impressora.trabalhos.isEmpty());
  }

  // Another program takes the data file while "Deseja imprimir o recibo de
  // saída atual?" is up, after the exit was stored: the operator hears the
  // file is busy, and then that the exit was made; the gate opens, the row
  // leaves the list, and a second try at the car finds it gone, one exit
  // row stored. With the file free the receipt prints.
  void ocupadadepoisdasaida_data() {
    QTest::addColumn<bool>("ocupada");
    QTest::newRow("arquivo tomado") << true;
    QTest::newRow("arquivo livre") << false;
  }
  void ocupadadepoisdasaida() {
    QFETCH(bool, ocupada);
    opcao::perguntarecibo.grava(true);
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    funcoesconexao::defineespera(150);
    const auto semespera = qScopeGuard([] { funcoesconexao::defineespera(0); });
    std::unique_ptr<OutroPrograma> dono;
    amb->plataforma.aoPerguntar = [&](const QString& texto) {
      if (!ocupada || dono || texto != QStringLiteral("Deseja imprimir o recibo de saída atual?")) return;
      // The program holds no lock between two operations (on a network
      // folder none at all): it is then that the other program takes it.
      funcoesconexao::fechaconexoes();
      dono = std::make_unique<OutroPrograma>(amb->caminho(QStringLiteral("cadastros.mdb")));
    };
    const auto semgancho = qScopeGuard([this] { amb->plataforma.aoPerguntar = nullptr; });
    PortaFalsa::enviados().clear();
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    QVERIFY(ativa(w, s->txtvalor));
    tecla(Qt::Key_Return);
    QTRY_VERIFY(textos(amb->plataforma).contains(QStringLiteral("Saída realizada com sucesso!")));
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja imprimir o recibo de saída atual?"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Saída realizada com sucesso!"));
    QCOMPARE(PortaFalsa::enviados(), QByteArray("\xFF\x01\x01", 3));
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 0);
    if (ocupada) {
      QVERIFY(dono && dono->tomou());
      const QStringList ditas = textos(amb->plataforma);
      QCOMPARE(ditas.size(), 2);
      QVERIFY2(ditas[0].contains(QStringLiteral("está em uso por outro programa")), qPrintable(ditas[0]));
      QVERIFY(amb->impressora.trabalhos.isEmpty());
      dono->solta();
    } else {
      QCOMPARE(amb->impressora.trabalhos.size(), 1);
    }
    QCOMPARE(saidas().size(), 1);
    QCOMPARE(entradas()[0].value("finalizado").toInt(), 1);
    // The car is gone: its plate typed again finds nothing.
    QVERIFY(ativa(w, s->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    QVERIFY(!s->Frameencontrado->isVisible());
  }

  // An entry whose date or time cannot be read: the operator is told the
  // amount due could not be worked out and types it; the exit stores what
  // was typed. Left untyped, the confirmation asks again and, answered with
  // nothing, stores nothing: never 0,00 in silence.
  void datailegivel_data() {
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QVariant>("hora");
    QTest::addColumn<QString>("digitado");  // empty: nothing typed
    for (const QString& digitado : {QStringLiteral("12,00"), QString()}) {
      const char* d = digitado.isEmpty() ? "nada digitado" : "valor digitado";
      QTest::addRow("data nula, %s", d) << QVariant() << QVariant(QStringLiteral("08:15:00")) << digitado;
      QTest::addRow("data 2026-12-14, %s", d)
          << QVariant(QStringLiteral("2026-12-14")) << QVariant(QStringLiteral("08:15:00")) << digitado;
      QTest::addRow("data 14/12/26, %s", d)
          << QVariant(QStringLiteral("14/12/26")) << QVariant(QStringLiteral("08:15:00")) << digitado;
      QTest::addRow("hora nula, %s", d) << QVariant(QStringLiteral("14/12/2026")) << QVariant() << digitado;
    }
    QTest::addRow("data e hora legíveis")
        << QVariant(QStringLiteral("14/12/2026")) << QVariant(QStringLiteral("08:15:00")) << "";
  }
  void datailegivel() {
    QFETCH(QVariant, data);
    QFETCH(QVariant, hora);
    QFETCH(QString, digitado);
    const bool legivel =
        data.isValid() && hora.isValid() && data.toString().size() == 10 && data.toString().contains(QLatin1Char('/'));
    tarifaporhora();
    banco::insere(db(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001/26")},
                   {QStringLiteral("data"), data},
                   {QStringLiteral("hora"), hora},
                   {QStringLiteral("placa"), QStringLiteral("ABC1234")},
                   {QStringLiteral("operador"), QStringLiteral("00001")},
                   {QStringLiteral("tipo"), QStringLiteral("0")},
                   {QStringLiteral("finalizado"), 0},
                   {QStringLiteral("sinal"), QStringLiteral("0,00")},
                   {QStringLiteral("codigocliente"), QStringLiteral("0000")}});
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmsaida* w = abre();
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, s->txtplaca[0]));
    if (!digitado.isEmpty()) amb->plataforma.entradas << digitado;
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    const QString pedido = QStringLiteral("Digite o VALOR A RECEBER:");
    if (legivel) {
      QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));
      QVERIFY(!amb->plataforma.perguntas.contains(pedido));
      QVERIFY(amb->plataforma.mensagens.isEmpty());
      return;
    }
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QVERIFY2(amb->plataforma.mensagens[0].texto.contains(QStringLiteral("não pode ser lida")),
             qPrintable(amb->plataforma.mensagens[0].texto));
    QCOMPARE(amb->plataforma.perguntas, QStringList{pedido});
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    if (digitado.isEmpty()) {
      QTRY_COMPARE(amb->plataforma.perguntas.size(), 2);
      QCOMPARE(amb->plataforma.perguntas[1], pedido);
      QTRY_VERIFY(amb->plataforma.ultimaMensagem().endsWith(QStringLiteral("Nada foi gravado.")));
      QVERIFY(saidas().isEmpty());
      QCOMPARE(entradas()[0].value("finalizado").toInt(), 0);
      return;
    }
    QCOMPARE(s->lblValor->text(), QStringLiteral("0,00"));  // cleared after the exit
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("valor").toString(), digitado);
    QCOMPARE(entradas()[0].value("finalizado").toInt(), 1);
  }

  void saidacomtroco() {
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    QCOMPARE(s->txtplaca[0]->text(), QStringLiteral("ABC"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->txtplaca[0]->palette().color(QPalette::Base), QColor(192, 255, 192));
    QCOMPARE(s->lblhoraentrada0->text(), QStringLiteral("08:15:00"));
    QCOMPARE(s->lblcodigorecibo->text(), QStringLiteral("00001/26"));
    QCOMPARE(s->lbltempo->text(), QStringLiteral("3 horas"));
    QCOMPARE(s->lbldataentrada->text(), QStringLiteral("14/12/2026"));
    QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));
    QCOMPARE(s->txtvalor->text(), QStringLiteral("15,00"));
    QCOMPARE(s->lbltroco->text(), QStringLiteral("0,00"));
    PARVELA_VERIFICA_JANELA(w, "veiculo encontrado");
    s->txtvalor->selectAll();
    QTest::keyClicks(s->txtvalor, QStringLiteral("20"));
    QCOMPARE(s->lbltroco->text(), QStringLiteral("5,00"));
    // Above the due: asked first, then the summary.
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    confirma(w);
    QCOMPARE(amb->plataforma.perguntas.value(0),
             QStringLiteral("O valor pago é MAIOR que o valor a ser cobrado! Deseja Continuar mesmo assim?"));
    QVERIFY(amb->plataforma.perguntas.value(1).endsWith(QStringLiteral("\n\nConfirma sua Saída?")));
    const QList<QVariantMap> rows = saidas();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value("codigo").toString(), QStringLiteral("00001/26"));
    QCOMPARE(rows[0].value("valor").toString(), QStringLiteral("15,00"));
    QCOMPARE(entradas()[0].value("finalizado").toInt(), 1);
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 0);
    const PlataformaTeste::Mensagem m = amb->plataforma.mensagens.last();
    QCOMPARE(m.texto, QStringLiteral("Saída realizada com sucesso!"));
    QVERIFY(m.temporizada);
    QCOMPARE(m.segundos, 20000);
    QCOMPARE(PortaFalsa::enviados(), QByteArray("\xFF\x01\x01", 3));
    QCOMPARE(amb->impressora.trabalhos.size(), 1);
    // Cleared for the next vehicle.
    QVERIFY(s->txtplaca[0]->text().isEmpty());
    QVERIFY(!s->Frameencontrado->isVisible());
    QCOMPARE(s->lblValor->text(), QStringLiteral("0,00"));
  }

  // A plate typed or pasted as printed finds the car in the yard.
  void placacomseparador_data() { casosdaplaca(); }
  void placacomseparador() {
    QFETCH(QString, antes);
    QFETCH(QString, colado);
    QFETCH(QString, depois);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"));
    Frmsaida* w = abre();
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, s->txtplaca[0]));
    digitaplaca(antes, colado, depois);
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblcodigorecibo->text(), QStringLiteral("00001/26"));
  }

  void valorrecebido_data() {
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QList<Resposta>>("respostas");
    QTest::addColumn<QString>("aviso");  // message or first question
    QTest::addColumn<bool>("grava");
    QTest::newRow("menor") << "10,00" << QList<Resposta>{}
                           << "O valor pago é MENOR que o valor a ser cobrado! Verifique por favor!" << false;
    QTest::newRow("maior, nao") << "20,00" << QList<Resposta>{Resposta::Nao}
                                << "O valor pago é MAIOR que o valor a ser cobrado! Deseja Continuar mesmo assim?"
                                << false;
    QTest::newRow("igual") << "15,00" << QList<Resposta>{Resposta::Sim} << "" << true;
  }
  void valorrecebido() {
    QFETCH(QString, recebido);
    QFETCH(QList<Resposta>, respostas);
    QFETCH(QString, aviso);
    QFETCH(bool, grava);
    Frmsaida* w = encontrado();
    w->saida->txtvalor->setText(recebido);
    amb->plataforma.respostas = respostas;
    confirma(w);
    if (grava) QVERIFY(amb->plataforma.perguntas.value(0).startsWith(QStringLiteral("Placa: ABC-1234")));
    else QVERIFY(textos(amb->plataforma).contains(aviso) || amb->plataforma.perguntas.value(0) == aviso);
    QCOMPARE(saidas().size(), grava ? 1 : 0);
    if (!grava) QCOMPARE(w->saida->txtplaca[1]->text(), QStringLiteral("1234"));
  }

  // The deposit is taken off the due in every mode; the value stored for the
  // exit is the deposit plus the due, whatever option "12" says.
  void resumo_data() {
    QTest::addColumn<bool>("opcao12");
    QTest::addColumn<QString>("texto");
    QTest::newRow("sem sinal") << false
                               << "Placa: ABC-1234\nVeículo: Não Cadastrado\nHora de Entrada: 08:15:00\nHora de Saída: "
                                  "10:40:00\nValor: 10,00\n\nConfirma sua Saída?";
    QTest::newRow("com sinal") << true
                               << "Placa: ABC-1234\nVeículo: Não Cadastrado\nHora de Entrada: 08:15:00\nHora de Saída: "
                                  "10:40:00\nValor Pago na Saída: 10,00\nValor do Sinal: 5,00\nValor Total: "
                                  "15,00\n\nConfirma sua Saída?";
  }
  void resumo() {
    QFETCH(bool, opcao12);
    QFETCH(QString, texto);
    opcao::sinalnaentrada.grava(true);
    Frmsaida* w = encontrado(QStringLiteral("5,00"));
    opcao::sinalnaentrada.grava(opcao12);
    QCOMPARE(w->saida->lblValor->text(), QStringLiteral("10,00"));
    // No to the summary and No to clearing: nothing stored, nothing cleared.
    amb->plataforma.respostas << Resposta::Nao << Resposta::Nao;
    confirma(w);
    QCOMPARE(amb->plataforma.perguntas.value(0), texto);
    QCOMPARE(amb->plataforma.perguntas.value(1), QStringLiteral("Deseja limpar os campos?"));
    QVERIFY(saidas().isEmpty());
    QVERIFY(w->saida->Frameencontrado->isVisible());
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().value(0).value("valor").toString(), QStringLiteral("15,00"));
  }

  // The exit from the keyboard: the plate, then the amount received typed
  // over the amount due, then Enter; the questions are answered with Enter
  // (their default button).
  void saidapeloteclado() {
    Frmsaida* w = abrecom({QStringLiteral("ABC1234")});
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, s->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    QCOMPARE(s->txtvalor->selectedText(), QStringLiteral("15,00"));
    teclado(QStringLiteral("20,00"));
    QCOMPARE(s->txtvalor->text(), QStringLiteral("20,00"));
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lbltroco->text(), QStringLiteral("5,00"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("valor").toString(), QStringLiteral("15,00"));
    const QList<PlataformaTeste::Pergunta> p = amb->plataforma.perguntasFeitas;
    QCOMPARE(p.size(), 2);
    QCOMPARE(p[0].texto,
             QStringLiteral("O valor pago é MAIOR que o valor a ser cobrado! Deseja Continuar mesmo assim?"));
    QVERIFY(p[1].texto.endsWith(QStringLiteral("Confirma sua Saída?")));
    for (const PlataformaTeste::Pergunta& q : p) QCOMPARE(q.padrao, Resposta::Sim);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Saída realizada com sucesso!"));
    // Ready for the next vehicle.
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
  }

  // The change shows 0,00 until the amount received covers the amount due.
  void troco_data() {
    QTest::addColumn<QString>("recebido");
    QTest::addColumn<QString>("troco");
    QTest::newRow("menos que o devido") << "12"
                                        << "0,00";
    QTest::newRow("nada") << "0"
                          << "0,00";
    QTest::newRow("o devido") << "15,00"
                              << "0,00";
    QTest::newRow("mais que o devido") << "20,00"
                                       << "5,00";
  }
  void troco() {
    QFETCH(QString, recebido);
    QFETCH(QString, troco);
    Frmsaida* w = encontrado();
    QVERIFY(vaipara(w, w->saida->txtvalor));
    QTRY_COMPARE(w->saida->txtvalor->selectedText(), QStringLiteral("15,00"));
    teclado(recebido);
    QCOMPARE(w->saida->txtvalor->text(), recebido);
    QCOMPARE(w->saida->lbltroco->text(), troco);
  }

  // The clock runs on between the lookup and the confirmation: the amount is
  // worked out again for the exit time stored, shown, and confirmed; the
  // exit and its receipt carry that amount and time.
  void valoratualizado() {
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));
    QVERIFY(vaipara(w, s->txtvalor));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(11, 20, 5));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("O valor a receber foi calculado de novo para a saída às 11:20:05: passou de 15,00 "
                                "para 20,00.\nConfira o valor recebido e confirme a saída outra vez."));
    QVERIFY(saidas().isEmpty());
    QVERIFY(amb->plataforma.perguntasFeitas.isEmpty());
    QCOMPARE(s->lblValor->text(), QStringLiteral("20,00"));
    QCOMPARE(s->txtvalor->text(), QStringLiteral("20,00"));
    QCOMPARE(s->lbltroco->text(), QStringLiteral("0,00"));
    QCOMPARE(s->lbltempo->text(), QStringLiteral("4 horas"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    // Confirmed again: the summary shows the new amount, and it is stored.
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    QVERIFY2(amb->plataforma.perguntasFeitas[0].texto.contains(QStringLiteral("Hora de Saída: 11:20:05\nValor: 20,00")),
             qPrintable(amb->plataforma.perguntasFeitas[0].texto));
    QCOMPARE(saidas()[0].value("valor").toString(), QStringLiteral("20,00"));
    QCOMPARE(saidas()[0].value("hora").toString(), QStringLiteral("11:20:05"));
    QCOMPARE(amb->impressora.trabalhos.size(), 1);
    const QString recibo = amb->impressora.trabalhos[0].join(QLatin1Char('\n'));
    QVERIFY2(recibo.contains(QStringLiteral("20,00")) && recibo.contains(QStringLiteral("11:20:05")),
             qPrintable(recibo));
  }

  // An amount due changed by hand (option "14") is not worked out again
  // when the clock runs on.
  void valoralteradoamao() {
    opcao::alteravalornasaida.grava(true);
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    amb->plataforma.entradas << QStringLiteral("12,50");
    s->cmdalteravalor->click();
    s->txtvalor->setText(QStringLiteral("12,50"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(11, 20, 0));
    QVERIFY(vaipara(w, s->txtvalor));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("valor").toString(), QStringLiteral("12,50"));
  }

  // Print mode 1: an exit receipt that does not go out is reported with its
  // reason; the exit stays stored.
  void recibonaoimpresso_data() {
    QTest::addColumn<bool>("comlp");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("sem lp") << false << "o programa de impressão \"lp\" não está instalado neste computador";
    QTest::newRow("impressora recusou")
        << true << "a impressora recusou o recibo (o programa de impressão terminou com o código 1)";
  }
  void recibonaoimpresso() {
    QFETCH(bool, comlp);
    QFETCH(QString, motivo);
    SoLp lp(comlp);
    amb->plataforma.codigoExecucao = 1;
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    Frmsaida* w = encontrado();
    QVERIFY(vaipara(w, w->saida->txtvalor));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(
        textos(amb->plataforma),
        (QStringList{QStringLiteral("O recibo não foi impresso: %1.\nO registro foi gravado normalmente.").arg(motivo),
                     QStringLiteral("Saída realizada com sucesso!")}));
    QCOMPARE(entradas()[0].value("finalizado").toInt(), 1);
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 0);
  }

  void sinalmaiorqueacobranca() {
    opcao::sinalnaentrada.grava(true);
    Frmsaida* w = encontrado(QStringLiteral("20,00"));
    MetadeSaida* s = w->saida;
    // Five to hand back.
    QCOMPARE(s->lblValor->text(), QStringLiteral("-5,00"));
    QCOMPARE(s->lbltroco->text(), QStringLiteral("0,00"));
    s->txtvalor->setText(QStringLiteral("0,00"));
    QCOMPARE(s->lbltroco->text(), QStringLiteral("-5,00"));
  }

  void placaforadopatio() {
    tarifaporhora();
    Frmsaida* w = abre();
    digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("XYZ9999"));
    QVERIFY(!w->saida->Frameencontrado->isVisible());
    QCOMPARE(w->saida->txtplaca[0]->palette().color(QPalette::Base), QColor(255, 255, 255));
    confirma(w);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Não foi encontrado veículo com a placa indicada acima! Tente Novamente"));
    QVERIFY(saidas().isEmpty());
  }

  // Stored by another counter sharing the data folder: not in this yard list
  // yet, found all the same, with the time and code of the table.
  void entradadeoutrobalcao() {
    tarifaporhora();
    funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("09:30:00"),
                                            QStringLiteral("OUT1234"), QStringLiteral("0"), QString(), QString(),
                                            QString());
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmsaida* w = abre();
    digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("OUT1234"));
    QVERIFY(w->saida->Frameencontrado->isVisible());
    QCOMPARE(w->saida->lblhoraentrada0->text(), QStringLiteral("09:30:00"));
    QCOMPARE(w->saida->lblcodigorecibo->text(), QStringLiteral("00001/26"));
    QCOMPARE(w->saida->lblValor->text(), QStringLiteral("10,00"));
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().size(), 1);
  }

  void codigoexterno() {
    opcao::codigoexterno.grava(true);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"), QString(), QStringLiteral("T-77"));
    Frmsaida* w = abre();
    MetadeSaida* s = w->saida;
    QVERIFY(s->cmdlercodigoexterno->isVisible());
    QVERIFY(s->cmdlercodigoexterno->isDefault());
    // Left blank.
    s->cmdlercodigoexterno->click();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Operação Cancelada!"));
    // A code of no open entry asks again; then a good one.
    amb->plataforma.entradas << QStringLiteral("X-1") << QStringLiteral("T-77");
    s->cmdlercodigoexterno->click();
    QVERIFY(textos(amb->plataforma)
                .contains(QStringLiteral("Não foi encontrada ENTRADA de Veículo com este Código Externo!\nCódigo: "
                                         "X-1\nTente novamente!")));
    QCOMPARE(amb->plataforma.perguntas.count(QStringLiteral("Entre com Código Externo para iniciar sua saída:")), 3);
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QVERIFY(s->cmdreceber->isDefault());
  }

  // Alt+E of "Ler Código Externo" reads the code in the exit window,
  // although the yard list's "Efetuar Saída" and "Editar Veículo" lie in
  // the same main window; with the focus back on the list, its own Alt+E
  // answers again.
  void codigoexternopeloalte() {
    opcao::codigoexterno.grava(true);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"), QString(), QStringLiteral("T-77"));
    Frmprincipal* p = frmprincipal();
    Frmsaida* w = abre();
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, s->txtplaca[0]));
    QVERIFY(p->cmdrealizasaida->isVisible());
    const QString pergunta = QStringLiteral("Entre com Código Externo para iniciar sua saída:");
    amb->plataforma.entradas << QStringLiteral("T-77");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(amb->plataforma.perguntas.count(pergunta), 1);
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QVERIFY(w->isAncestorOf(QApplication::focusWidget()));

    // The operator goes down to the yard list: Alt+E is the list's.
    p->listatemporeal->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p->listatemporeal));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(QApplication::focusWidget() == p->cmdrealizasaida || QApplication::focusWidget() == p->cmdeditaceiculo);
    QCOMPARE(amb->plataforma.perguntas.count(pergunta), 1);
    // And back in the exit window, the window's again.
    s->txtvalor->setFocus();
    QTRY_VERIFY(w->isAncestorOf(QApplication::focusWidget()));
    amb->plataforma.entradas << QString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(amb->plataforma.perguntas.count(pergunta), 2);
  }

  // Two cars an older build left in the yard: 00001/26 since 07:00 (ticket
  // BC1) and, where given, 00002/26 since 09:30 (ticket BC2), whose plate is
  // the first one cut to the boxes' seven characters, or the same car's
  // plate in another spelling (two open entries of one car, which the yard
  // list shows alike). The exit started from a row of the yard list, from a
  // ticket ("Ler Código Externo") or from the entry window's "Deseja
  // Realizar sua saída?" closes that road's own entry, charged for its own
  // stay, its plate whole in the boxes; the other entry stays in the yard
  // and in the list.
  void saidadapropriaentrada_data() {
    QTest::addColumn<QString>("caminho");   // lista, ticket, entrada
    QTest::addColumn<QString>("guardada");  // 00001/26's plate as stored
    QTest::addColumn<QString>("outra");     // 00002/26's plate; none when empty
    QTest::addColumn<QString>("alvo");      // the entry the road starts from
    QTest::addColumn<QString>("letras");    // the exit window's boxes
    QTest::addColumn<QString>("resto");
    QTest::addColumn<QString>("valor");
    struct Grafia {
      const char* nome;
      const char* guardada;
      const char* letras;
      const char* resto;
      const char* outra;
      const char* segunda;  // the name of the row of 00002/26
    };
    const Grafia grafias[] = {{"comum", "ABC1234", "ABC", "1234", "", ""},
                              {"com traço", "abc-1234", "ABC", "1234", "", ""},
                              {"mercosul de oito", "abc1d234", "ABC", "1D234", "ABC1D23", "a cortada"},
                              {"oito caracteres", "DEF12345", "DEF", "12345", "DEF1234", "a cortada"},
                              // The entry window's question names 09:30 and
                              // 09:30 closes: the plate as typed is spelled as
                              // that entry stores it.
                              {"duas abertas do mesmo carro", "abc-1234", "ABC", "1234", "ABC1234", "a das 09:30"}};
    for (const char* caminho : {"lista", "ticket", "entrada"}) {
      for (const Grafia& g : grafias) {
        const QString outra = QLatin1String(g.outra);
        // The entry window finds a car only by a plate its boxes take, and
        // of two entries of one plate the one spelled as typed.
        if (qstrcmp(caminho, "entrada") != 0 || outra.isEmpty())
          QTest::addRow("%s, %s", caminho, g.nome)
              << caminho << g.guardada << outra << "00001/26" << g.letras << g.resto << "20,00";
        if (!outra.isEmpty())
          QTest::addRow("%s, %s, %s", caminho, g.nome, g.segunda)
              << caminho << g.guardada << outra << "00002/26" << outra.left(3) << outra.mid(3) << "10,00";
      }
    }
  }
  void saidadapropriaentrada() {
    QFETCH(QString, caminho);
    QFETCH(QString, guardada);
    QFETCH(QString, outra);
    QFETCH(QString, alvo);
    QFETCH(QString, letras);
    QFETCH(QString, resto);
    QFETCH(QString, valor);
    tarifaporhora();
    entradaantiga(QStringLiteral("00001/26"), guardada, QStringLiteral("07:00:00"), QStringLiteral("BC1"));
    if (!outra.isEmpty())
      entradaantiga(QStringLiteral("00002/26"), outra, QStringLiteral("09:30:00"), QStringLiteral("BC2"));
    Frmprincipal* p = frmprincipal();
    QTreeWidget* lista = p->listatemporeal;
    funcoesentrada::carregalistatemporeal();
    QCOMPARE(lista->topLevelItemCount(), outra.isEmpty() ? 1 : 2);
    const int linha = alvo == QLatin1String("00001/26") ? 0 : 1;
    // Each row shows its own plate, whole.
    QCOMPARE(lista->topLevelItem(linha)->text(1), letras + QLatin1Char('-') + resto);
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));

    if (caminho == QLatin1String("lista")) {
      QApplication::setActiveWindow(p);
      lista->setFocus();
      QTRY_VERIFY(lista->hasFocus());
      lista->setCurrentItem(lista->topLevelItem(linha));
      tecla(Qt::Key_Return);
    } else if (caminho == QLatin1String("ticket")) {
      opcao::codigoexterno.grava(true);
      Frmsaida* w = abre();
      QVERIFY(ativa(w, w->saida->txtplaca[0]));
      amb->plataforma.entradas << (linha == 0 ? QStringLiteral("BC1") : QStringLiteral("BC2"));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    } else {
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      QVERIFY(e);
      QVERIFY(ativa(e, e->entrada->txtplaca[0]));
      teclado((letras + resto).toLower());
      QTRY_COMPARE(e->entrada->txtplaca[0]->text() + e->entrada->txtplaca[1]->text(), letras + resto);
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
      QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
      // The time of the entry found, not of a row that read the same.
      QCOMPARE(amb->plataforma.perguntasFeitas[0].texto,
               perguntanopatio(letras, resto, linha == 0 ? QStringLiteral("07:00:00") : QStringLiteral("09:30:00")));
      amb->plataforma.perguntasFeitas.clear();
      amb->plataforma.perguntas.clear();
    }
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->txtplaca[0]->text(), letras);
    QCOMPARE(s->txtplaca[1]->text(), resto);
    QCOMPARE(s->lblcodigorecibo->text(), alvo);
    QCOMPARE(s->lblValor->text(), valor);
    // Each box shows its part whole, none of it scrolled out of sight.
    for (QLineEdit* t : s->txtplaca)
      QVERIFY2(QFontMetrics(t->font()).horizontalAdvance(t->text()) <= t->contentsRect().width() - 4,
               qPrintable(t->text()));
    if (resto.size() > 4 && caminho == QLatin1String("lista"))
      PARVELA_VERIFICA_JANELA(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")), "placa longa");
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    balcao::saidasomentede(alvo, letras, resto, valor, amb->plataforma.perguntas.last());
    if (QTest::currentTestFailed()) return;
    QCOMPARE(saidas()[0].value("placa").toString(), letras + resto);
    QCOMPARE(lista->topLevelItemCount(), outra.isEmpty() ? 0 : 1);
    if (!outra.isEmpty()) QVERIFY(lista->topLevelItem(0)->text(0) != alvo);
  }

  // A row whose entry another counter closed after the list showed it: its
  // exit is refused by the entry's code, and the plate finds no other entry.
  // Its honest road is saidadapropriaentrada.
  void saidadeentradajafinalizada() {
    tarifaporhora();
    entradaantiga(QStringLiteral("00001/26"), QStringLiteral("ABC1234"), QStringLiteral("07:00:00"));
    entradaantiga(QStringLiteral("00002/26"), QStringLiteral("abc1234"), QStringLiteral("09:30:00"));
    Frmprincipal* p = frmprincipal();
    funcoesentrada::carregalistatemporeal();
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 2);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE codigo = '00001/26'")});
    QApplication::setActiveWindow(p);
    p->listatemporeal->setFocus();
    QTRY_VERIFY(p->listatemporeal->hasFocus());
    p->listatemporeal->setCurrentItem(p->listatemporeal->topLevelItem(0));
    tecla(Qt::Key_Return);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("A entrada 00001/26 não está no pátio: a saída deste veículo já foi registrada ou a "
                                "entrada não existe."));
    QVERIFY(!s->Frameencontrado->isVisible());
    QVERIFY(s->lblcodigorecibo->text().isEmpty());
    QVERIFY(s->txtplaca[0]->text().isEmpty());
    s->cmdreceber->click();
    QCoreApplication::processEvents();
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Não foi encontrado veículo com a placa indicada acima! Tente Novamente"));
    QVERIFY(saidas().isEmpty());
    QVERIFY(funcoesentrada::entradaaberta(QStringLiteral("00002/26")));
  }

  // The car of 00007/26 (ABC1234, since 07:00, ticket BC7) loaded for its
  // exit by every road into an exit: a row of the yard list, a ticket, the
  // entry window's offer, a plate typed, and the single window's ticket,
  // offer and typed plate. Another counter then registers its exit and
  // enters the car again as 00016/26 (10:35), through its own connection,
  // before "Confirmar" or while "Confirma sua Saída?" is up. This counter
  // is told that 00007/26 is no longer in the yard, stores nothing, and its
  // exit half is cleared to its empty plate boxes with the keyboard in the
  // letters box: the plate typed again finds 00016/26 and closes it. With
  // one counter, the road closes 00007/26.
  void saidadeentradafechadanooutrobalcao_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("outro");  // empty: one counter; "antes" or "durante" the question
    for (const char* caminho :
         {"lista", "ticket", "entrada", "digitada", "única ticket", "única entrada", "única digitada"}) {
      QTest::addRow("%s, um balcão", caminho) << caminho << "";
      QTest::addRow("%s, outro balcão antes de confirmar", caminho) << caminho << "antes";
      QTest::addRow("%s, outro balcão durante a pergunta", caminho) << caminho << "durante";
    }
  }
  void saidadeentradafechadanooutrobalcao() {
    QFETCH(QString, caminho);
    QFETCH(QString, outro);
    tarifaporhora();
    entradaantiga(QStringLiteral("00007/26"), QStringLiteral("ABC1234"), QStringLiteral("07:00:00"),
                  QStringLiteral("BC7"));
    funcoesentrada::carregalistatemporeal();
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    MetadeSaida* s = carregapelocaminho(caminho);
    QVERIFY(s);
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblcodigorecibo->text(), QStringLiteral("00007/26"));
    QCOMPARE(s->lblValor->text(), QStringLiteral("20,00"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.perguntas.clear();

    const auto outrobalcaofecha = [this] {
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE codigo = '00007/26'"),
                   QStringLiteral("INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES "
                                  "('00007/26', '14/12/2026', '10:30:00', 'ABC1234', '20,00', '00002', 0)"),
                   QStringLiteral("INSERT INTO entrada (codigo, data, hora, placa, operador, tipo, finalizado, sinal, "
                                  "codigocliente) VALUES ('00016/26', '14/12/2026', '10:35:00', 'ABC1234', '00002', "
                                  "'0', 0, '0,00', '0000')")});
    };
    if (outro == QLatin1String("antes")) outrobalcaofecha();
    bool fechou = false;
    if (outro == QLatin1String("durante"))
      amb->plataforma.aoPerguntar = [&](const QString& texto) {
        if (fechou || !texto.endsWith(QStringLiteral("Confirma sua Saída?"))) return;
        fechou = true;
        outrobalcaofecha();
      };
    const auto semgancho = qScopeGuard([this] { amb->plataforma.aoPerguntar = nullptr; });
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    if (outro.isEmpty()) {
      QTRY_COMPARE(saidas().size(), 1);
      balcao::saidasomentede(QStringLiteral("00007/26"), QStringLiteral("ABC"), QStringLiteral("1234"),
                             QStringLiteral("20,00"), amb->plataforma.perguntas.last());
      return;
    }
    QString texto = QStringLiteral(
        "A entrada 00007/26 não está no pátio: a saída deste veículo já foi registrada ou a entrada não existe.");
    if (outro == QLatin1String("durante")) texto += QStringLiteral(" Nada foi gravado.");
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(), texto);
    // The question is asked only while the entry was open when confirmed.
    QCOMPARE(amb->plataforma.perguntas.size(), outro == QLatin1String("durante") ? 1 : 0);
    // Only the other counter's exit is stored.
    QCOMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("operador").toString(), QStringLiteral("00002"));
    QVERIFY(funcoesentrada::entradaaberta(QStringLiteral("00016/26")));
    // The exit half is empty, waiting for a plate in its letters box.
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    QVERIFY(s->txtplaca[0]->text().isEmpty());
    QVERIFY(s->txtplaca[1]->text().isEmpty());
    QVERIFY(!s->Frameencontrado->isVisible());
    QVERIFY(s->lblcodigorecibo->text().isEmpty());
    QCOMPARE(s->lblValor->text(), QStringLiteral("0,00"));
    QCOMPARE(s->txtvalor->text(), QStringLiteral("0,00"));
    if (caminho == QLatin1String("lista"))
      PARVELA_VERIFICA_JANELA(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")),
                              "entrada fechada no outro balcao");
    // Typed again: the car's entry open now, the amount received pre-filled.
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QCOMPARE(s->lblcodigorecibo->text(), QStringLiteral("00016/26"));
    QCOMPARE(s->txtvalor->text(), QStringLiteral("5,00"));
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 2);
    QCOMPARE(saidas()[1].value("codigo").toString(), QStringLiteral("00016/26"));
    QCOMPARE(saidas()[1].value("valor").toString(), QStringLiteral("5,00"));
  }

  // One exit window from every road: F2, the yard list's "Efetuar Saída"
  // from the keyboard, and "Sim" to "Deseja Realizar sua saída?" in the
  // entry window. Each shows it maximised and whole (filling the work
  // area, its frame's buttons on the menu bar), never small and never
  // marked maximised at its small size over the entry window; closed, the
  // entry window comes back whole as it was.
  void umasaidaporcaminho_data() {
    QTest::addColumn<QString>("caminho");
    QTest::newRow("F2") << "F2";
    QTest::newRow("lista do pátio") << "lista";
    QTest::newRow("pergunta da entrada") << "entrada";
  }
  void umasaidaporcaminho() {
    QFETCH(QString, caminho);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"));
    Frmprincipal* p = frmprincipal();
    QMdiArea* area = p->areamdi;
    const auto inteira = [area](QWidget* janela) {
      auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
      return sub && sub->isMaximized() && sub->geometry() == area->viewport()->rect();
    };
    QPointer<Frmentrada> entrada;
    if (caminho != QLatin1String("entrada")) {
      QApplication::setActiveWindow(p);
      p->listatemporeal->setFocus();
      QTRY_VERIFY(p->listatemporeal->hasFocus());
    }
    if (caminho == QLatin1String("F2")) {
      tecla(Qt::Key_F2);
    } else if (caminho == QLatin1String("lista")) {
      // The row chosen as a click chooses it; Enter on the list presses
      // "Efetuar Saída".
      p->listatemporeal->setCurrentItem(p->listatemporeal->topLevelItem(0));
      QVERIFY(!p->listatemporeal->selectedItems().isEmpty());
      tecla(Qt::Key_Return);
    } else {
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      entrada = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      QVERIFY(entrada);
      QVERIFY(ativa(entrada, entrada->entrada->txtplaca[0]));
      QTRY_VERIFY(inteira(entrada));
      teclado(QStringLiteral("abc1234"));
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
    }
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    QPointer<Frmsaida> w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QCoreApplication::processEvents();
    QTRY_VERIFY(inteira(w));
    QCOMPARE(area->activeSubWindow(), qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    if (caminho != QLatin1String("F2")) QVERIFY(w->saida->Frameencontrado->isVisible());
    janelas::fecha(QStringLiteral("frmsaida"));
    QTRY_VERIFY(!w);
    if (entrada) QTRY_VERIFY(inteira(entrada));
  }

  // F2 opens the exit window with the keyboard in its letters box from any
  // window it is pressed in: a plate typed at once fills both boxes.
  void f2pelaplaca_data() {
    QTest::addColumn<QString>("origem");
    QTest::newRow("lista do pátio") << "lista";
    QTest::newRow("letras da entrada") << "letras";
    QTest::newRow("dígitos da entrada") << "digitos";
    QTest::newRow("tela única") << "unica";
  }
  void f2pelaplaca() {
    QFETCH(QString, origem);
    tarifaporhora();
    entra(QStringLiteral("ABC1234"));
    Frmprincipal* p = frmprincipal();
    if (origem == QLatin1String("lista")) {
      QApplication::setActiveWindow(p);
      p->listatemporeal->setFocus();
      QTRY_VERIFY(p->listatemporeal->hasFocus());
    } else if (origem == QLatin1String("unica")) {
      QApplication::setActiveWindow(p);
      QTRY_VERIFY(QApplication::focusWidget());
      tecla(Qt::Key_F3);
      QTRY_VERIFY(janelas::existente<Frmacesso>(QStringLiteral("frmacesso")));
      auto* a = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      QVERIFY(ativa(a, a->entrada->txtplaca[0]));
    } else {
      QApplication::setActiveWindow(p);
      QTRY_VERIFY(QApplication::focusWidget());
      tecla(Qt::Key_F1);
      QTRY_VERIFY(janelas::existente<Frmentrada>(QStringLiteral("frmentrada")));
      auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      QVERIFY(ativa(e, e->entrada->txtplaca[0]));
      if (origem == QLatin1String("digitos")) {
        teclado(QStringLiteral("xyz"));
        QTRY_VERIFY(e->entrada->txtplaca[1]->hasFocus());
      }
    }
    tecla(Qt::Key_F2);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QTRY_VERIFY(w->saida->txtplaca[0]->hasFocus());
    teclado(QStringLiteral("abc1234"));
    QCOMPARE(w->saida->txtplaca[0]->text(), QStringLiteral("ABC"));
    QCOMPARE(w->saida->txtplaca[1]->text(), QStringLiteral("1234"));
    QVERIFY(w->saida->Frameencontrado->isVisible());
  }

  // "Saída realizada com sucesso!" is up while the next car comes: the
  // plate typed over it lands in the letters box and looks the car up, and
  // Enter or Esc typed first only close it, as they did.
  void teclasdurantemensagem_data() {
    QTest::addColumn<QString>("durante");  // typed while the message shows
    QTest::addColumn<QString>("depois");   // typed once it is gone
    QTest::newRow("placa logo em seguida") << "def5678"
                                           << "";
    QTest::newRow("Enter fecha a mensagem") << "\r"
                                            << "def5678";
    QTest::newRow("Esc fecha a mensagem") << "\x1b"
                                          << "def5678";
  }
  void teclasdurantemensagem() {
    QFETCH(QString, durante);
    QFETCH(QString, depois);
    amb->plataforma.mostraTemporizadas = true;
    Frmsaida* w = abrecom({QStringLiteral("ABC1234"), QStringLiteral("DEF5678")});
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, s->txtplaca[0]));
    QString texto;
    bool fechou = false;
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    comamensagemtemporizada(this, [&] {
      QPointer<QMessageBox> m = qobject_cast<QMessageBox*>(mensagemtemporizadaaberta());
      if (m) texto = m->text();
      digitanofoco(durante);
      fechou = !m || !m->isVisible();
      // A message still up would hold the window's road from here on.
      if (QWidget* m = mensagemtemporizadaaberta()) m->close();
    });
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QTRY_COMPARE(texto, QStringLiteral("Saída realizada com sucesso!"));
    QCOMPARE(amb->plataforma.mensagens.last().segundos, 20000);
    QVERIFY(fechou);
    QVERIFY(w->isVisible());
    if (!depois.isEmpty()) {
      QTRY_VERIFY(s->txtplaca[0]->hasFocus());
      digitanofoco(depois);
    }
    QTRY_COMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("DEF5678"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));
    QCOMPARE(saidas().size(), 1);
  }

  // A plate left half typed in the exit window, the entry window, and back
  // by F2: the letters box has the focus with the old letters selected, so
  // the plate typed at once replaces them and finds its car.
  void placadeixadaevolta() {
    Frmsaida* w = abrecom({QStringLiteral("ABC1234")});
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, s->txtplaca[0]));
    teclado(QStringLiteral("ttt100"));
    QTRY_VERIFY(s->txtplaca[1]->hasFocus());
    tecla(Qt::Key_F1);
    QTRY_VERIFY(janelas::existente<Frmentrada>(QStringLiteral("frmentrada")));
    QTRY_VERIFY(janelas::existente<Frmentrada>(QStringLiteral("frmentrada"))->entrada->txtplaca[0]->hasFocus());
    tecla(Qt::Key_F2);
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    QCOMPARE(s->txtplaca[0]->selectedText(), QStringLiteral("TTT"));
    teclado(QStringLiteral("abc1234"));
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));
  }

  void alteravalor() {
    opcao::alteravalornasaida.grava(true);
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    QVERIFY(s->cmdalteravalor->isVisible());
    amb->plataforma.entradas << QStringLiteral("12,50") << QStringLiteral("doze");
    s->cmdalteravalor->click();
    QCOMPARE(s->lblValor->text(), QStringLiteral("12,50"));
    // What is no amount leaves the due as it was.
    s->cmdalteravalor->click();
    QCOMPARE(s->lblValor->text(), QStringLiteral("12,50"));
    amb->plataforma.respostas << Resposta::Sim << Resposta::Sim;
    s->txtvalor->setText(QStringLiteral("12,50"));
    confirma(w);
    QCOMPARE(saidas().value(0).value("valor").toString(), QStringLiteral("12,50"));
  }

  // A new amount due outside what every cash amount takes is refused with
  // the range and the amount due stays; the confirmation refuses such an
  // amount whatever set it, and stores nothing.
  void alteravalorforadafaixa_data() {
    QTest::addColumn<QString>("novo");
    QTest::newRow("negativo") << "-50";
    QTest::newRow("enorme") << "99999999999999";
    QTest::newRow("tres decimais") << "1,005";
  }
  void alteravalorforadafaixa() {
    QFETCH(QString, novo);
    const QString faixa =
        QStringLiteral("Valor a receber inválido.\nDigite um valor em reais, como 12,50, de 0,00 até 9.999.999,99.");
    opcao::alteravalornasaida.grava(true);
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    amb->plataforma.entradas << novo;
    QTest::mouseClick(s->cmdalteravalor, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), faixa);
    QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));

    // Set by any other road, the confirmation refuses it.
    s->lblValor->setText(novo);
    s->txtvalor->setText(novo);
    const int perguntas = amb->plataforma.perguntasFeitas.size();
    confirma(w);
    QCOMPARE(amb->plataforma.ultimaMensagem(), faixa + QStringLiteral("\nNada foi gravado."));
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), perguntas);
    QVERIFY(saidas().isEmpty());
    QCOMPARE(entradas()[0].value("finalizado").toInt(), 0);

    // The amount due as the tariff gives it goes out as before.
    s->lblValor->setText(QStringLiteral("15,00"));
    s->txtvalor->setText(QStringLiteral("15,00"));
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("valor").toString(), QStringLiteral("15,00"));
  }

  void painelddados() {
    Frmsaida* w = encontrado();
    MetadeSaida* s = w->saida;
    s->cmdinterroga->click();
    QVERIFY(s->framedados->isVisible());
    QVERIFY(!w->frameprincipal2->isVisible());
    QCOMPARE(s->lblplaca->text(), QStringLiteral("ABC-1234"));
    QCOMPARE(s->lblveiculo->text(), QStringLiteral("Não Cadastrado"));
    QCOMPARE(s->lbltotal->text(), QStringLiteral("15,00"));
    QCOMPARE(s->lbldatasaida->text(), QStringLiteral("14/12/2026"));
    QCOMPARE(s->lblnomecliente->text(), QStringLiteral("0000 - Cliente não selecionado"));
    PARVELA_VERIFICA_JANELA(w, "dados do recibo");
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!s->framedados->isVisible());
    QVERIFY(w->frameprincipal2->isVisible());
  }

  // Option "13": the kinds of dados/recebimentos.dat after a blank item, the
  // setting recebimento choosing one; the kind chosen goes with the exit.
  void formaderecebimento_data() {
    QTest::addColumn<bool>("opcao13");
    QTest::addColumn<QString>("recebimento");
    QTest::addColumn<QString>("pagamento");
    QTest::newRow("desligada") << false << "2"
                               << "";
    QTest::newRow("segunda forma") << true << "2"
                                   << "002 - Cartão";
    QTest::newRow("alem da ultima") << true << "9"
                                    << "";
  }
  void formaderecebimento() {
    QFETCH(bool, opcao13);
    QFETCH(QString, recebimento);
    QFETCH(QString, pagamento);
    opcao::formarecebimentonasaida.grava(opcao13);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimento"), recebimento);
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3),
                       {{QStringLiteral("001"), QStringLiteral("Dinheiro"), QString()},
                        {QStringLiteral("002"), QStringLiteral("Cartão"), QString()}}));
    Frmsaida* w = encontrado();
    QCOMPARE(w->saida->Framerecebimento->isVisible(), opcao13);
    QCOMPARE(w->saida->combo1->currentText(), pagamento);
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().value(0).value("pagamento").toString(), pagamento);
  }

  // The exit half done while another counter changes the kinds of receipt:
  // the menu brings the window back with the list as it stands, the plate
  // and the kind chosen (by its code) kept; a new kind is then chosen with
  // the arrows and goes with the exit. A kind removed since it was chosen
  // stays chosen.
  void formasdooutrobalcaopelomenu_data() {
    using R = QList<subcadastros::Registro>;
    QTest::addColumn<R>("depois");
    QTest::addColumn<QString>("mantido");
    QTest::addColumn<QString>("escolhido");
    const R antes{{"001", "Dinheiro", ""}, {"002", "Cartão", ""}};
    QTest::newRow("nada mudou") << antes << "002 - Cartão"
                                << "";
    QTest::newRow("forma nova") << (R(antes) << subcadastros::Registro{"003", "Pix", ""}) << "002 - Cartão"
                                << "003 - Pix";
    QTest::newRow("escolhida renomeada") << R{{"001", "Dinheiro", ""}, {"002", "Cartão de débito", ""}}
                                         << "002 - Cartão de débito"
                                         << "";
    QTest::newRow("escolhida excluída") << R{{"001", "Dinheiro", ""}} << "002 - Cartão"
                                        << "";
  }
  void formasdooutrobalcaopelomenu() {
    QFETCH(QList<subcadastros::Registro>, depois);
    QFETCH(QString, mantido);
    QFETCH(QString, escolhido);
    const auto grava = [](const QList<subcadastros::Registro>& registros) {
      QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), registros));
    };
    const auto escolhe = [](QComboBox* c, const QString& texto) {
      c->setFocus();
      QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c));
      for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up})
        for (int i = 0; i <= c->count() && c->currentText() != texto; ++i) QTest::keyClick(c, k);
      QCOMPARE(c->currentText(), texto);
    };
    opcao::formarecebimentonasaida.grava(true);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("1"));
    grava({{"001", "Dinheiro", ""}, {"002", "Cartão", ""}});
    Frmsaida* w = encontrado();
    QComboBox* forma = w->saida->combo1;
    QCOMPARE(forma->currentText(), QStringLiteral("001 - Dinheiro"));
    escolhe(forma, QStringLiteral("002 - Cartão"));

    grava(depois);
    frmprincipal()->item(QStringLiteral("mnusaidaveiculos"))->trigger();
    QCOMPARE(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")), w);
    QCOMPARE(w->saida->txtplaca[0]->text() + w->saida->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QCOMPARE(forma->currentText(), mantido);
    QStringList itens;
    for (int i = 0; i < forma->count(); ++i) itens << forma->itemText(i);
    for (const subcadastros::Registro& r : depois) QVERIFY(itens.contains(r.codigo + QStringLiteral(" - ") + r.nome));
    QCOMPARE(itens.count(mantido), 1);

    QString gravado = mantido;
    if (!escolhido.isEmpty()) {
      escolhe(forma, escolhido);
      gravado = escolhido;
    }
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().value(0).value("pagamento").toString(), gravado);
  }

  // The default kind found by the kind's text under its code where the
  // settings hold both, by its code where they hold no text, by its place in
  // an older file. A default kind since deleted, or no longer told apart
  // from the kinds sharing its code, proposes none and the exit says nothing
  // of it (the settings page does): the exit goes out under no kind rather
  // than under one nobody chose.
  void recebimentopadraopelocodigo_data() {
    using R = QList<subcadastros::Registro>;
    QTest::addColumn<R>("formas");
    QTest::addColumn<QString>("posicao");
    // "-": no code; "004@4": the code stored beside place 4, before a
    // program that knows only the place wrote another place.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("proposto");
    // The kind's text stored beside the code; none in an older file.
    QTest::addColumn<QString>("texto");
    const R todas{{"001", "Dinheiro", ""},
                  {"002", "Cheque", ""},
                  {"003", "Debito", ""},
                  {"004", "Credito", ""},
                  {"005", "PIX", ""}};
    const R sem003{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"004", "Credito", ""}, {"005", "PIX", ""}};
    const R sem004{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"003", "Debito", ""}, {"005", "PIX", ""}};
    QTest::newRow("arquivo antigo: a posição") << todas << "4"
                                               << "-"
                                               << "004 - Credito"
                                               << "";
    QTest::newRow("anterior excluída") << sem003 << "4"
                                       << "004"
                                       << "004 - Credito"
                                       << "";
    QTest::newRow("forma excluída") << sem004 << "4"
                                    << "004"
                                    << ""
                                    << "";
    QTest::newRow("excluída, posição além da lista") << sem003 << "5"
                                                     << "003"
                                                     << ""
                                                     << "";
    QTest::newRow("outra posição gravada depois sem o código") << todas << "2"
                                                               << "004@4"
                                                               << "002 - Cheque"
                                                               << "";
    QTest::newRow("branco gravado depois sem o código") << todas << "0"
                                                        << "004@4"
                                                        << " "
                                                        << "";
    // An older list that repeats a code: the stored place tells which.
    const R repete{{"001", "Dinheiro", ""},
                   {"002", "Cheque", ""},
                   {"003", "Debito", ""},
                   {"004", "Credito", ""},
                   {"004", "PIX", ""}};
    QTest::newRow("código repetido: a segunda") << repete << "5"
                                                << "004"
                                                << "004 - PIX"
                                                << "";
    QTest::newRow("código repetido: a primeira") << repete << "4"
                                                 << "004"
                                                 << "004 - Credito"
                                                 << "";
    // "002 - Cheque" chosen in {001 Dinheiro, 002 Cheque, 002 Cartao}, then
    // the list changed at another counter (a changed kind goes to the end).
    QTest::newRow("texto: nada mudou") << R{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"002", "Cartao", ""}}
                                       << "2"
                                       << "002"
                                       << "002 - Cheque"
                                       << "002 - Cheque";
    QTest::newRow("texto: 001 excluída") << R{{"002", "Cheque", ""}, {"002", "Cartao", ""}} << "2"
                                         << "002"
                                         << "002 - Cheque"
                                         << "002 - Cheque";
    QTest::newRow("texto: anterior alterada")
        << R{{"002", "Cheque", ""}, {"002", "Cartao", ""}, {"001", "Especie", ""}} << "2"
        << "002"
        << "002 - Cheque"
        << "002 - Cheque";
    // Chosen in {001 Dinheiro, 003 Debito, 002 Cheque, 002 Cartao}.
    QTest::newRow("texto: anterior excluída")
        << R{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"002", "Cartao", ""}} << "3"
        << "002"
        << "002 - Cheque"
        << "002 - Cheque";
    QTest::newRow("texto alterado, código único") << R{{"001", "Dinheiro", ""}, {"002", "Cheque pre", ""}} << "2"
                                                  << "002"
                                                  << "002 - Cheque pre"
                                                  << "002 - Cheque";
    QTest::newRow("texto alterado, código repetido")
        << R{{"001", "Dinheiro", ""}, {"002", "Cartao", ""}, {"002", "Cheque pre", ""}} << "2"
        << "002"
        << ""
        << "002 - Cheque";
  }
  void recebimentopadraopelocodigo() {
    QFETCH(QList<subcadastros::Registro>, formas);
    QFETCH(QString, posicao);
    QFETCH(QString, codigo);
    QFETCH(QString, proposto);
    QFETCH(QString, texto);
    opcao::formarecebimentonasaida.grava(true);
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), formas));
    // As a counter stores it: the place, and the code and the text with
    // their place.
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimento"), posicao);
    if (codigo != QLatin1String("-")) {
      const QStringList partes = codigo.split(QLatin1Char('@'));
      funcoesregistro::gravatextopadrao(QStringLiteral("recebimentocodigo"), partes.at(0));
      funcoesregistro::gravatextopadrao(QStringLiteral("recebimentocodigoposicao"), partes.value(1, posicao));
    }
    if (!texto.isEmpty()) {
      funcoesregistro::gravatextopadrao(QStringLiteral("recebimentotexto"), texto);
      funcoesregistro::gravatextopadrao(QStringLiteral("recebimentotextoposicao"), posicao);
    }
    Frmsaida* w = encontrado();
    QCOMPARE(w->saida->combo1->currentText(), proposto);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().value(0).value("pagamento").toString(), proposto.trimmed());
    for (const PlataformaTeste::Mensagem& m : amb->plataforma.mensagens)
      QVERIFY2(!m.texto.contains(QStringLiteral("recebimento padrão")), qPrintable(m.texto));
  }

  // The default chosen by the keys in "Padrões do Sistema", and the list of
  // kinds changed at another counter (a kind before it deleted or renamed)
  // after the save, or while the settings page still shows it and before
  // the save: the exit proposes the kind chosen, and it goes with the exit.
  void recebimentopadraodepoisdeexcluiroutra_data() {
    using R = QList<subcadastros::Registro>;
    QTest::addColumn<R>("formas");
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<R>("mudada");  // the kind deleted, or renamed to its second entry
    QTest::addColumn<bool>("antesdesalvar");
    const R cinco{{"001", "Dinheiro", ""},
                  {"002", "Cheque", ""},
                  {"003", "Debito", ""},
                  {"004", "Credito", ""},
                  {"005", "PIX", ""}};
    const R repete{{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"002", "Cartao", ""}};
    const R exclui003{{"003", "Debito", ""}};
    const R exclui001{{"001", "Dinheiro", ""}};
    const R renomeia001{{"001", "Dinheiro", ""}, {"001", "Especie", ""}};
    QTest::newRow("excluída depois de salvar") << cinco << "004 - Credito" << exclui003 << false;
    QTest::newRow("excluída antes de salvar") << cinco << "004 - Credito" << exclui003 << true;
    QTest::newRow("código repetido: nada mudou") << repete << "002 - Cheque" << R{} << false;
    QTest::newRow("código repetido: 001 excluída depois de salvar") << repete << "002 - Cheque" << exclui001 << false;
    QTest::newRow("código repetido: 001 excluída antes de salvar") << repete << "002 - Cheque" << exclui001 << true;
    QTest::newRow("código repetido: 001 alterada depois de salvar") << repete << "002 - Cheque" << renomeia001 << false;
    QTest::newRow("código repetido: 001 alterada antes de salvar") << repete << "002 - Cheque" << renomeia001 << true;
  }
  void recebimentopadraodepoisdeexcluiroutra() {
    QFETCH(QList<subcadastros::Registro>, formas);
    QFETCH(QString, escolhido);
    QFETCH(QList<subcadastros::Registro>, mudada);
    QFETCH(bool, antesdesalvar);
    opcao::formarecebimentonasaida.grava(true);
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), formas));
    // "Excluir" or "Alterar" in the small list, by the list's own writer.
    const auto outrobalcao = [&] {
      if (mudada.isEmpty()) return;
      subcadastros::Mudanca m;
      m.mostrado = mudada.first();
      m.posicao = int(formas.indexOf(mudada.first()));
      if (mudada.size() > 1) m.novo = mudada.at(1);
      QCOMPARE(subcadastros::aplica(funcoesgerais::retornaarquivodados(3), m).situacao,
               subcadastros::Situacao::Gravada);
    };
    frmprincipal()->item(QStringLiteral("mnupadroessistema"))->trigger();
    auto* c = janelas::existente<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
    QVERIFY(c);
    QTest::mouseClick(c->mp, Qt::LeftButton, {}, c->mp->tabRect(3).center());
    QTRY_VERIFY(c->combo1->isVisible());
    QApplication::setActiveWindow(c->window());
    c->combo1->setFocus();
    QTRY_VERIFY(c->combo1->hasFocus());
    for (int i = 0; i <= c->combo1->count() && c->combo1->currentText() != escolhido; ++i) tecla(Qt::Key_Down);
    QCOMPARE(c->combo1->currentText(), escolhido);
    if (antesdesalvar) outrobalcao();
    amb->plataforma.respostas << Resposta::Sim;  // "... Deseja sair desta janela?"
    c->cmdsalvar->setFocus();
    QTRY_VERIFY(c->cmdsalvar->hasFocus());
    tecla(Qt::Key_Return);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmconfiguracoes")));
    if (!antesdesalvar) outrobalcao();

    Frmsaida* w = encontrado();
    QCOMPARE(w->saida->combo1->currentText(), escolhido);
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().value(0).value("pagamento").toString(), escolhido);
  }

  void semapermissao() {
    Frmsaida* w = encontrado();
    retira(permissao::SaidaDeVeiculos);
    confirma(w);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("ACESSO NEGADO!"));
    QVERIFY(saidas().isEmpty());
  }

  // The counter's road: an entry by F1, the vehicle in the yard list, its
  // exit from the list, and the exit receipt on the report sheet.
  void percurso() {
    tarifaporhora();
    funcoesregistro::gravatextopadrao(QStringLiteral("tipoimpressao"), QStringLiteral("1"));
    Frmprincipal* p = frmprincipal();
    p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
    auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
    QVERIFY(e);
    digita(e->entrada->txtplaca[0], e->entrada->txtplaca[1], QStringLiteral("PRV2026"));
    PARVELA_VERIFICA_JANELA(e, "percurso entrada");
    e->entrada->cmdreceber->click();
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 1);
    PARVELA_VERIFICA_JANELA(p, "percurso patio");
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 0));
    p->listatemporeal->topLevelItem(0)->setSelected(true);
    emit p->listatemporeal->itemDoubleClicked(p->listatemporeal->topLevelItem(0), 0);
    auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QVERIFY(w);
    QCOMPARE(w->saida->lblValor->text(), QStringLiteral("5,00"));
    PARVELA_VERIFICA_JANELA(w, "percurso saida");
    amb->plataforma.respostas << Resposta::Sim;
    confirma(w);
    QCOMPARE(saidas().size(), 1);
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 0);
    Frmfolhaderelatorio* folha = frmfolhaderelatorio();
    const QString recibo = folha->txtrelatorio->toPlainText();
    QVERIFY2(recibo.contains(QStringLiteral("PRV-2026")), qPrintable(recibo));
    QVERIFY(recibo.contains(QStringLiteral("5,00")));
    janelas::mostra(folha);
    PARVELA_VERIFICA_JANELA(folha, "percurso recibo de saida");
  }
};

PARVELA_TESTE_TELA(TesteSaida)
#include "test_frmsaida.moc"
