// The single entry-and-exit window driven by its widgets: an entry and an
// exit side by side, a plate handed from one half to the other, the
// permissions of each half, the external code into the exit half, the
// details panel and the clearing of both halves.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

#include "core/codec.h"
#include "core/combosdados.h"
#include "core/opcoes.h"
#include "core/subcadastros.h"
#include "operators/funcoesacesso.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/arquivos.h"
#include "tests/yard/balcao.h"
#include "yard/frmacesso.h"
#include "yard/frmentrada.h"
#include "yard/frmsaida.h"

using namespace balcao;

class TesteAcesso : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Opened as the operator opens it: the main window's F3 command.
  Frmacesso* abre() {
    frmprincipal()->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
    auto* w = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
    if (w) (void)QTest::qWaitForWindowExposed(w);
    return w;
  }
  static void clica(QPushButton* b) {
    b->click();
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    amb = prepara();
    tarifaporhora();
  }
  void cleanup() { encerra(amb); }

  void entradaesaida() {
    Frmacesso* w = abre();
    QVERIFY(w);
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QCOMPARE(w->windowTitle(), QStringLiteral("Entrada X Saída de Veículos"));
    QCOMPARE(s->cmdreceber->objectName(), QStringLiteral("cmdrecebersaida"));
    QCOMPARE(s->txtplaca[0]->objectName(), QStringLiteral("txtplaca_2"));
    PARVELA_VERIFICA_JANELA(w, "aberta");
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("abc1234"));
    clica(e->cmdreceber);
    QCOMPARE(entradas().size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"));
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 1);

    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0));
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("QQQ1111"));
    digita(s->txtplaca[0], s->txtplaca[1], QStringLiteral("abc1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->Frameencontrado->objectName(), QStringLiteral("Frameencontrado2"));
    QCOMPARE(s->lblValor->text(), QStringLiteral("5,00"));
    QCOMPARE(s->lblnomecliente->objectName(), QStringLiteral("Label10"));
    QCOMPARE(s->lblnomecliente->text(), QStringLiteral("0000 - Cliente não selecionado"));
    PARVELA_VERIFICA_JANELA(w, "saida encontrada");
    amb->plataforma.respostas << Resposta::Sim;
    clica(s->cmdreceber);
    QCOMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("valor").toString(), QStringLiteral("5,00"));
    // The exit clears both halves.
    QVERIFY(e->txtplaca[0]->text().isEmpty());
    QVERIFY(s->txtplaca[0]->text().isEmpty());
  }

  // A plate typed as printed in the entry half is entered whole, and typed so
  // in the exit half it finds that car.
  void placacomseparador_data() { casosdaplaca(); }
  void placacomseparador() {
    QFETCH(QString, antes);
    QFETCH(QString, colado);
    QFETCH(QString, depois);
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, e->txtplaca[0]));
    digitaplaca(antes, colado, depois);
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    clica(e->cmdreceber);
    QVERIFY(amb->plataforma.perguntasFeitas.isEmpty());
    QCOMPARE(entradas().size(), 1);
    QCOMPARE(entradas()[0].value("placa").toString(), QStringLiteral("ABC1234"));
    s->txtplaca[0]->setFocus();
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    digitaplaca(antes, colado, depois);
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QVERIFY(saidas().isEmpty());
  }

  void entradadeplacanopatio() {
    entra(QStringLiteral("ABC1234"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    digita(e->txtplaca[0], e->txtplaca[1], QStringLiteral("ABC1234"));
    amb->plataforma.respostas << Resposta::Sim;
    clica(e->cmdreceber);
    const PlataformaTeste::Pergunta p = amb->plataforma.perguntasFeitas.value(0);
    QCOMPARE(p.texto,
             QStringLiteral(
                 "O Veículo Placa: ABC-1234 possui entrada registrada ás 08:15:00 horas!\nDeseja Realizar sua saída?"));
    QCOMPARE(p.padrao, Resposta::Sim);
    QCOMPARE(entradas().size(), 1);
    // The plate went over to the exit half, which shows the amount due.
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblValor->text(), QStringLiteral("15,00"));
    QCOMPARE(s->txtvalor->text(), QStringLiteral("15,00"));
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("ABC1234"));
  }

  // Two cars an older build left, 00001/26 "abc1d234" since 07:00 (ticket
  // BC1) and 00002/26 ABC1D23 since 09:30 (ticket BC2), beside an ordinary
  // 00003/26 "abc-1234" since 08:15 (ticket BC3). The exit half takes the
  // ticket's own entry, or the one the plate typed in the entry half finds,
  // offered with its own time; the exit closes that entry and no other.
  void saidadapropriaentrada_data() {
    QTest::addColumn<QString>("ticket");  // read by "Ler Código Externo"; empty: the plate typed
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("hora");
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("resto");
    QTest::addColumn<QString>("valor");
    QTest::newRow("ticket da comum") << "BC3"
                                     << ""
                                     << "00003/26"
                                     << "08:15:00"
                                     << "ABC"
                                     << "1234"
                                     << "15,00";
    QTest::newRow("ticket da longa") << "BC1"
                                     << ""
                                     << "00001/26"
                                     << "07:00:00"
                                     << "ABC"
                                     << "1D234"
                                     << "20,00";
    QTest::newRow("ticket da cortada") << "BC2"
                                       << ""
                                       << "00002/26"
                                       << "09:30:00"
                                       << "ABC"
                                       << "1D23"
                                       << "10,00";
    QTest::newRow("placa comum na entrada") << ""
                                            << "abc1234"
                                            << "00003/26"
                                            << "08:15:00"
                                            << "ABC"
                                            << "1234"
                                            << "15,00";
    QTest::newRow("placa cortada na entrada") << ""
                                              << "abc1d23"
                                              << "00002/26"
                                              << "09:30:00"
                                              << "ABC"
                                              << "1D23"
                                              << "10,00";
  }
  void saidadapropriaentrada() {
    QFETCH(QString, ticket);
    QFETCH(QString, digitada);
    QFETCH(QString, alvo);
    QFETCH(QString, hora);
    QFETCH(QString, letras);
    QFETCH(QString, resto);
    QFETCH(QString, valor);
    entradaantiga(QStringLiteral("00001/26"), QStringLiteral("abc1d234"), QStringLiteral("07:00:00"),
                  QStringLiteral("BC1"));
    entradaantiga(QStringLiteral("00002/26"), QStringLiteral("ABC1D23"), QStringLiteral("09:30:00"),
                  QStringLiteral("BC2"));
    entradaantiga(QStringLiteral("00003/26"), QStringLiteral("abc-1234"), QStringLiteral("08:15:00"),
                  QStringLiteral("BC3"));
    funcoesentrada::carregalistatemporeal();
    if (!ticket.isEmpty()) opcao::codigoexterno.grava(true);
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, e->txtplaca[0]));
    if (!ticket.isEmpty()) {
      amb->plataforma.entradas << ticket;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    } else {
      teclado(digitada);
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
      QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
      QCOMPARE(amb->plataforma.perguntasFeitas[0].texto, perguntanopatio(letras, resto, hora));
      amb->plataforma.perguntasFeitas.clear();
      amb->plataforma.perguntas.clear();
    }
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->txtplaca[0]->text(), letras);
    QCOMPARE(s->txtplaca[1]->text(), resto);
    QCOMPARE(s->lblcodigorecibo->text(), alvo);
    QCOMPARE(s->lblhoraentrada0->text(), hora);
    QCOMPARE(s->lblValor->text(), valor);
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    balcao::saidasomentede(alvo, letras, resto, valor, amb->plataforma.perguntas.last());
    if (QTest::currentTestFailed()) return;
    QCOMPARE(frmprincipal()->listatemporeal->topLevelItemCount(), 2);
  }

  // The ticket's entry "abc1d234" finished by another counter while its
  // plate shows whole in the exit half: the exit is refused naming the
  // entry, the exit half is cleared, and the entry half is not offered the
  // plate, which its boxes would cut to another car's. The plate typed and
  // not found is offered (saidadeplacaforadopatio).
  void placalongajafinalizada() {
    entradaantiga(QStringLiteral("00001/26"), QStringLiteral("abc1d234"), QStringLiteral("07:00:00"),
                  QStringLiteral("BC1"));
    opcao::codigoexterno.grava(true);
    Frmacesso* w = abre();
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, w->entrada->txtplaca[0]));
    amb->plataforma.entradas << QStringLiteral("BC1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->txtplaca[1]->text(), QStringLiteral("1D234"));
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE codigo = '00001/26'")});
    QTRY_VERIFY(s->txtvalor->hasFocus());
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("A entrada 00001/26 não está no pátio: a saída deste veículo já foi registrada ou a "
                                "entrada não existe."));
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 0);
    QVERIFY(w->entrada->txtplaca[0]->text().isEmpty());
    QVERIFY(w->entrada->txtplaca[1]->text().isEmpty());
    QVERIFY(saidas().isEmpty());
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    QVERIFY(s->txtplaca[0]->text().isEmpty());
    QVERIFY(s->txtplaca[1]->text().isEmpty());
    QVERIFY(!s->Frameencontrado->isVisible());
  }

  void saidadeplacaforadopatio_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::newRow("sim") << Resposta::Sim;
    QTest::newRow("nao") << Resposta::Nao;
  }
  void saidadeplacaforadopatio() {
    QFETCH(Resposta, resposta);
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    digita(s->txtplaca[0], s->txtplaca[1], QStringLiteral("xyz9876"));
    amb->plataforma.respostas << resposta;
    clica(s->cmdreceber);
    const PlataformaTeste::Pergunta p = amb->plataforma.perguntasFeitas.value(0);
    QCOMPARE(p.texto, QStringLiteral("Não foi encontrado veículo com a placa Indicada!\nDeseja Efetuar sua Entrada?"));
    QCOMPARE(p.padrao, Resposta::Sim);
    QVERIFY(entradas().isEmpty());
    QVERIFY(saidas().isEmpty());
    QCOMPARE(s->txtplaca[0]->text(), QStringLiteral("XYZ"));
    const QString nahentrada = e->txtplaca[0]->text() + e->txtplaca[1]->text();
    QCOMPARE(nahentrada, resposta == Resposta::Sim ? QStringLiteral("XYZ9876") : QString());
    if (resposta == Resposta::Sim) QVERIFY(e->cmdreceber->isDefault());
  }

  // Only a plate the entry half's boxes take whole is offered to it: a plate
  // typed in part is told it was not found, as the exit window tells it,
  // and nothing goes to the entry half. The whole plate is offered
  // (saidadeplacaforadopatio).
  void saidadeplacaincompleta() {
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, e->txtplaca[0]));
    QTest::mouseClick(s->txtplaca[0], Qt::LeftButton);
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    teclado(QStringLiteral("xyz98"));
    QTRY_VERIFY(s->txtplaca[1]->hasFocus());
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                 QStringLiteral("Não foi encontrado veículo com a placa indicada acima! Tente Novamente"));
    QVERIFY(amb->plataforma.perguntasFeitas.isEmpty());
    QVERIFY(e->txtplaca[0]->text().isEmpty());
    QVERIFY(e->txtplaca[1]->text().isEmpty());
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    QVERIFY(entradas().isEmpty());
    QVERIFY(saidas().isEmpty());
  }

  // The window opens without a permission; each half asks its own.
  void permissoes_data() {
    QTest::addColumn<int>("retirada");
    QTest::addColumn<bool>("entrada");
    QTest::newRow("sem entrada") << int(permissao::EntradaDeVeiculos) << true;
    QTest::newRow("sem saida") << int(permissao::SaidaDeVeiculos) << false;
  }
  void permissoes() {
    QFETCH(int, retirada);
    QFETCH(bool, entrada);
    entra(QStringLiteral("ABC1234"));
    retira(retirada);
    Frmacesso* w = abre();
    QVERIFY(w);
    if (entrada) {
      digita(w->entrada->txtplaca[0], w->entrada->txtplaca[1], QStringLiteral("DEF5678"));
      clica(w->entrada->cmdreceber);
    } else {
      digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("ABC1234"));
      clica(w->saida->cmdreceber);
    }
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("ACESSO NEGADO!"));
    QCOMPARE(entradas().size(), 1);
    QVERIFY(saidas().isEmpty());
  }

  void codigoexternoedados() {
    opcao::codigoexterno.grava(true);
    entra(QStringLiteral("ABC1234"), QString(), QStringLiteral("T-9"));
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QVERIFY(s->cmdlercodigoexterno->isVisible());
    QVERIFY(!s->cmdlercodigoexterno->isDefault());
    s->cmdinterroga->click();
    QVERIFY(s->framedados->isVisible());
    QVERIFY(!w->Frametelaentrada->isVisible());
    QVERIFY(!w->cmdsair->isVisible());
    // The button of the right-hand column brings the exit half back first.
    amb->plataforma.entradas << QStringLiteral("T-9");
    s->cmdlercodigoexterno->click();
    QVERIFY(!s->framedados->isVisible());
    QVERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QVERIFY(s->cmdreceber->isDefault());
    s->cmdinterroga->click();
    QCOMPARE(s->lblveiculo->objectName(), QStringLiteral("Label11"));
    QCOMPARE(s->lblveiculo->text(), QStringLiteral("Não Cadastrado"));
    PARVELA_VERIFICA_JANELA(w, "dados do recibo");
    // Clearing from the details panel: both halves, the panel closed.
    e->txtplaca[0]->setText(QStringLiteral("QWE"));
    w->cmdlimpatela->click();
    QVERIFY(!s->framedados->isVisible());
    QVERIFY(w->Frametelaentrada->isVisible());
    QVERIFY(e->txtplaca[0]->text().isEmpty());
    QVERIFY(s->txtplaca[0]->text().isEmpty());
    QVERIFY(!s->cmdlercodigoexterno->isDefault());
  }

  // "Não" to a plate already in the yard, then another window and back:
  // the entry letters box still has the focus with its letters selected,
  // whatever road brings the window back, as it opens and maximised by the
  // operator, and the next plate typed replaces the old one whole.
  void placajanopatiovoltajanela_data() {
    QTest::addColumn<bool>("maximizada");
    QTest::addColumn<QString>("comando");  // the main menu's command; empty: a click on the window
    QTest::newRow("pelo menu") << false << "mnutelaunicaentrasai";
    QTest::newRow("clicando na janela") << false << "";
    QTest::newRow("maximizada, pelo menu") << true << "mnutelaunicaentrasai";
    QTest::newRow("maximizada, clicando na janela") << true << "";
  }
  void placajanopatiovoltajanela() {
    QFETCH(bool, maximizada);
    QFETCH(QString, comando);
    entra(QStringLiteral("MNO1234"));
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    if (maximizada) {
      // As the title bar's maximise button does.
      auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
      QVERIFY(sub);
      sub->showMaximized();
      QTRY_VERIFY(sub->isMaximized());
    }
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("mno1234"));
    amb->plataforma.respostas << Resposta::Nao;
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    QCOMPARE(w->saida->txtplaca[0]->text(), QString());
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QVERIFY(passapelosclientes(true));
    // Closing it brings back the window the operator came from.
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    volta(comando, e->lblhora);
    novaplacasobreavelha(e->txtplaca[0], e->txtplaca[1]);
  }

  // A click on the window's title bar or on one of its labels lends the
  // focus to the window's frame, which gives it back: the empty letters box
  // keeps it, and it is not sent on to the exit half.
  void cliquenajanela_data() {
    QTest::addColumn<bool>("titulo");
    QTest::newRow("na barra de titulo") << true;
    QTest::newRow("num rotulo") << false;
  }
  void cliquenajanela() {
    QFETCH(bool, titulo);
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    QVERIFY(sub);
    if (titulo)
      QTest::mouseClick(sub, Qt::LeftButton, {},
                        QPoint(sub->width() / 2, sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub) / 2));
    else
      QTest::mouseClick(e->lblhora, Qt::LeftButton);
    // What the window does about the click is queued: all of it done here.
    QCoreApplication::sendPostedEvents();
    QVERIFY(e->txtplaca[0]->hasFocus());
    QVERIFY(!w->saida->txtplaca[0]->hasFocus());
  }

  // The keyboard moves between the halves, and Enter follows the half in use.
  void focoentreasmetades() {
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QApplication::setActiveWindow(w->window());
    e->txtplaca[0]->setFocus();
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QVERIFY(e->cmdreceber->isDefault());
    QTest::keyClick(e->txtplaca[0], Qt::Key_Tab);
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    QVERIFY(s->cmdreceber->isDefault());
    s->txtplaca[1]->setFocus();
    QTest::keyClick(s->txtplaca[1], Qt::Key_Backspace);
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    // Three letters go on to the digits box by themselves.
    QTest::keyClicks(s->txtplaca[0], QStringLiteral("abc"));
    QTRY_VERIFY(s->txtplaca[1]->hasFocus());
    // Enter in the exit half confirms the exit, not an entry.
    QTest::keyClicks(s->txtplaca[1], QStringLiteral("1234"));
    QTest::keyClick(s->txtplaca[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(amb->plataforma.perguntasFeitas.value(0).texto,
             QStringLiteral("Não foi encontrado veículo com a placa Indicada!\nDeseja Efetuar sua Entrada?"));
    QVERIFY(entradas().isEmpty());
  }

  // Option "12" in the entry half: the deposit box takes what the tariff's
  // money boxes take.
  void sinal_data() {
    balcao::casosdosinal();
  }
  void sinal() {
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    opcao::sinalnaentrada.grava(true);
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("abc1234"));
    QVERIFY(tabula(e->txtsinal));
    QTRY_COMPARE(e->txtsinal->selectedText(), e->txtsinal->text());
    tecla(Qt::Key_Backspace);
    teclado(digitado);
    QCOMPARE(e->txtsinal->text(), digitado);
    QVERIFY(e->cmdreceber->isDefault());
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
    QVERIFY(entradas().isEmpty());
    QCOMPARE(e->txtplaca[0]->text() + e->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QTRY_VERIFY(e->txtsinal->hasFocus());
  }

  // The exit from the keyboard: Tab from the empty entry box to the exit
  // half, the plate, the amount received over the amount due, Enter; the
  // questions answered with Enter (their default button).
  void saidapeloteclado() {
    entra(QStringLiteral("ABC1234"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmacesso* w = abre();
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, w->entrada->txtplaca[0]));
    tecla(Qt::Key_Tab);
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    QCOMPARE(s->txtvalor->selectedText(), QStringLiteral("15,00"));
    teclado(QStringLiteral("20,00"));
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("ABC1234"));
    QCOMPARE(s->lbltroco->text(), QStringLiteral("5,00"));
    QVERIFY(s->cmdreceber->isDefault());
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("valor").toString(), QStringLiteral("15,00"));
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 2);
    for (const PlataformaTeste::Pergunta& q : amb->plataforma.perguntasFeitas) QCOMPARE(q.padrao, Resposta::Sim);
    QVERIFY(entradas()[0].value("finalizado").toInt() == 1);
    QTRY_VERIFY(w->entrada->txtplaca[0]->hasFocus());
  }

  // The message of a stored entry or exit is up while the next car comes:
  // the plate typed over it lands in the entry half's letters box and its
  // Enter stores its entry.
  void teclasdurantemensagem_data() {
    QTest::addColumn<bool>("saida");  // the stored operation is an exit
    QTest::newRow("depois de uma entrada") << false;
    QTest::newRow("depois de uma saída") << true;
  }
  void teclasdurantemensagem() {
    QFETCH(bool, saida);
    amb->plataforma.mostraTemporizadas = true;
    if (saida) entra(QStringLiteral("ABC1234"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    MetadeSaida* s = w->saida;
    QVERIFY(ativa(w, e->txtplaca[0]));
    QString texto;
    if (saida) {
      tecla(Qt::Key_Tab);
      QTRY_VERIFY(s->txtplaca[0]->hasFocus());
      teclado(QStringLiteral("abc1234"));
      QTRY_VERIFY(s->txtvalor->hasFocus());
    } else {
      teclado(QStringLiteral("abc1234"));
    }
    comamensagemtemporizada(this, [&] {
      if (auto* m = qobject_cast<QMessageBox*>(mensagemtemporizadaaberta())) texto = m->text();
      digitanofoco(QStringLiteral("def5678\r"));
      if (QWidget* m = mensagemtemporizadaaberta()) m->close();
    });
    tecla(Qt::Key_Return);
    QTRY_VERIFY(!texto.isEmpty());
    QCOMPARE(texto, saida ? QStringLiteral("Saída realizada com sucesso!")
                          : QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"));
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(entradas()[1].value("placa").toString(), QStringLiteral("DEF5678"));
    QCOMPARE(saidas().size(), saida ? 1 : 0);
  }

  // The confirmation of an entry goes by itself just as the operator presses
  // Enter to close it, with the receipt kind at the exit and the quick
  // registration on: the key presses nothing in the single window either.
  void enteraposmensagemsumir() {
    amb->plataforma.msrespostaatrasada = 600000;
    QVERIFY(opcao::formarecebimentonasaida.grava(true));
    QVERIFY(opcao::cadastrorapido.grava(true));
    amb->plataforma.mostraTemporizadas = true;
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    QVERIFY(entraesperamensagem(QStringLiteral("abc1234"), e->txtplaca[0]));
    tecla(Qt::Key_Return);
    digitanofoco(QStringLiteral("def5678\r"));
    QTRY_COMPARE(entradas().size(), 2);
    QCOMPARE(textos(amb->plataforma),
             QStringList({QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00001/26"),
                          QStringLiteral("Entrada de Veículo Realizada com sucesso!\nRecibo Número:00002/26")}));
  }

  // A plate left unconfirmed in the entry half, the entry window (F1) and
  // back by F3: the entry half's letters box has the focus with the old
  // letters selected, and the plate typed at once is the one stored.
  void placadeixadaevolta() {
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    teclado(QStringLiteral("vvv1001"));
    QTRY_VERIFY(e->txtplaca[1]->hasFocus());
    tecla(Qt::Key_F1);
    QTRY_VERIFY(janelas::existente<Frmentrada>(QStringLiteral("frmentrada")));
    QTRY_VERIFY(janelas::existente<Frmentrada>(QStringLiteral("frmentrada"))->entrada->txtplaca[0]->hasFocus());
    tecla(Qt::Key_F3);
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    QCOMPARE(e->txtplaca[0]->selectedText(), QStringLiteral("VVV"));
    teclado(QStringLiteral("www1001"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 1);
    QCOMPARE(entradas()[0].value("placa").toString(), QStringLiteral("WWW1001"));
  }

  // Nothing of the window moves after an entry, nor when the entry of a
  // plate already in the yard hands it to the exit half, with the type and
  // deposit frames hidden or shown.
  void entradanaomove_data() {
    QTest::addColumn<bool>("opcoes");  // options "10", "12" and "15"
    QTest::newRow("sem tipo nem sinal") << false;
    QTest::newRow("com tipo e sinal") << true;
  }
  void entradanaomove() {
    QFETCH(bool, opcoes);
    opcao::selecionatipo.grava(opcoes);
    opcao::sinalnaentrada.grava(opcoes);
    opcao::cadastrorapido.grava(opcoes);
    entra(QStringLiteral("XYZ9876"));
    Frmacesso* w = abre();
    MetadeEntrada* e = w->entrada;
    QVERIFY(ativa(w, e->txtplaca[0]));
    const verificajanela::Retrato antes = verificajanela::retrata(w);
    teclado(QStringLiteral("abc1234"));
    tecla(Qt::Key_Return);
    QTRY_COMPARE(entradas().size(), 2);
    PARVELA_VERIFICA_JANELA(w, "depois de uma entrada");
    PARVELA_VERIFICA_PARADO(w, antes, "depois de uma entrada");
    // A plate in the yard: Enter answers Yes and the exit half shows it.
    QTRY_VERIFY(e->txtplaca[0]->hasFocus());
    teclado(QStringLiteral("xyz9876"));
    tecla(Qt::Key_Return);
    QTRY_VERIFY(w->saida->Frameencontrado->isVisible());
    QCOMPARE(entradas().size(), 2);
    PARVELA_VERIFICA_JANELA(w, "entrada levada a saida");
    PARVELA_VERIFICA_PARADO(w, antes, "entrada levada a saida");
  }

  void tipodasaida_data() {
    QTest::addColumn<bool>("opcao10");
    QTest::addColumn<bool>("aluguel");
    QTest::newRow("com tipo") << true << false;
    QTest::newRow("com tipo no aluguel") << true << true;
    QTest::newRow("sem tipo") << false << false;
  }
  void tipodasaida() {
    QFETCH(bool, opcao10);
    QFETCH(bool, aluguel);
    opcao::selecionatipo.grava(opcao10);
    opcao::modoaluguel.grava(aluguel);
    entra(QStringLiteral("ABC1234"), QString(), QString(), QStringLiteral("3"));
    Frmacesso* w = abre();
    QCOMPARE(w->windowTitle(),
             aluguel ? QStringLiteral("Devolução de Carrinhos") : QStringLiteral("Entrada X Saída de Veículos"));
    const QString antes = w->entrada->Combotipo->currentText();
    digita(w->saida->txtplaca[0], w->saida->txtplaca[1], QStringLiteral("ABC1234"));
    QCOMPARE(w->saida->lbltipo->isVisible(), opcao10);
    if (opcao10) QCOMPARE(w->saida->lbltipo->text(), QStringLiteral("Moto"));
    QCOMPARE(w->entrada->Combotipo->currentText(), antes);
  }

  // The single window's exit half takes the default kind as the exit window
  // does: by its stored code, none when that kind is gone, without a word.
  void recebimentopadraopelocodigo_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("proposto");
    QTest::newRow("anterior excluída") << "004"
                                       << "004 - Credito";
    QTest::newRow("forma excluída") << "003"
                                    << "";
  }
  void recebimentopadraopelocodigo() {
    QFETCH(QString, codigo);
    QFETCH(QString, proposto);
    opcao::formarecebimentonasaida.grava(true);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("4"));
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimentocodigo"), codigo);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimentocodigoposicao"), QStringLiteral("4"));
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3),
                       {{"001", "Dinheiro", ""}, {"002", "Cheque", ""}, {"004", "Credito", ""}, {"005", "PIX", ""}}));
    Frmacesso* w = abre();
    QVERIFY(w);
    QCOMPARE(w->saida->combo1->currentText(), proposto);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // An older list of kinds that repeats a code: the single window proposes
  // the kind saved (by its text beside its code; in a file without the text,
  // by its place), and the exit made by the keys stores it. Where the kinds
  // under the saved code show none of them the saved text, it proposes none
  // and the exit goes out under none.
  void recebimentopadraocodigorepetido_data() {
    using R = QList<subcadastros::Registro>;
    QTest::addColumn<R>("formas");
    QTest::addColumn<QString>("posicao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("texto");  // none in a file written before the text was stored
    QTest::addColumn<QString>("proposto");
    const R repete{{"001", "Dinheiro", ""},
                   {"002", "Cheque", ""},
                   {"003", "Debito", ""},
                   {"004", "Credito", ""},
                   {"004", "PIX", ""}};
    QTest::newRow("sem o texto: a posição") << repete << "5"
                                            << "004"
                                            << ""
                                            << "004 - PIX";
    QTest::newRow("texto: nada mudou") << repete << "5"
                                       << "004"
                                       << "004 - PIX"
                                       << "004 - PIX";
    // "002 - Cheque" saved in {001 Dinheiro, 002 Cheque, 002 Cartao}, then
    // the list changed at another counter (a changed kind goes to the end).
    QTest::newRow("texto: 001 excluída") << R{{"002", "Cheque", ""}, {"002", "Cartao", ""}} << "2"
                                         << "002"
                                         << "002 - Cheque"
                                         << "002 - Cheque";
    QTest::newRow("texto: anterior alterada")
        << R{{"002", "Cheque", ""}, {"002", "Cartao", ""}, {"001", "Especie", ""}} << "2"
        << "002"
        << "002 - Cheque"
        << "002 - Cheque";
    QTest::newRow("texto alterado, código repetido")
        << R{{"001", "Dinheiro", ""}, {"002", "Cartao", ""}, {"002", "Cheque pre", ""}} << "2"
        << "002"
        << "002 - Cheque"
        << "";
  }
  void recebimentopadraocodigorepetido() {
    QFETCH(QList<subcadastros::Registro>, formas);
    QFETCH(QString, posicao);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QFETCH(QString, proposto);
    opcao::formarecebimentonasaida.grava(true);
    QVERIFY(gravalista(funcoesgerais::retornaarquivodados(3), formas));
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimento"), posicao);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimentocodigo"), codigo);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimentocodigoposicao"), posicao);
    if (!texto.isEmpty()) {
      funcoesregistro::gravatextopadrao(QStringLiteral("recebimentotexto"), texto);
      funcoesregistro::gravatextopadrao(QStringLiteral("recebimentotextoposicao"), posicao);
    }
    entra(QStringLiteral("ABC1234"));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmacesso* w = abre();
    MetadeSaida* s = w->saida;
    QCOMPARE(s->combo1->currentText(), proposto);
    QVERIFY(ativa(w, w->entrada->txtplaca[0]));
    tecla(Qt::Key_Tab);
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    teclado(QStringLiteral("abc1234"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    QCOMPARE(s->combo1->currentText(), proposto);
    tecla(Qt::Key_Return);
    QTRY_COMPARE(saidas().size(), 1);
    QCOMPARE(saidas()[0].value("pagamento").toString(), proposto);
    for (const PlataformaTeste::Mensagem& m : amb->plataforma.mensagens)
      QVERIFY2(!m.texto.contains(QStringLiteral("recebimento padrão")), qPrintable(m.texto));
  }

  // Both halves read their lists again when the menu brings the window back:
  // the manufacturers of the quick registration and the kinds of receipt
  // another counter added are offered, and what each half shows is kept (the
  // entry plate, the manufacturer, the exit plate and the kind chosen). With
  // nothing changed, the lists stay as they were.
  void listasdooutrobalcaopelomenu_data() {
    QTest::addColumn<bool>("mudou");
    QTest::newRow("nada mudou") << false;
    QTest::newRow("listas novas") << true;
  }
  void listasdooutrobalcaopelomenu() {
    QFETCH(bool, mudou);
    const auto grava = [](int tipo, const QList<subcadastros::Registro>& registros) {
      QVERIFY(gravalista(funcoesgerais::retornaarquivodados(tipo), registros));
    };
    const auto itens = [](const QComboBox* c) {
      QStringList l;
      for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
      return l;
    };
    opcao::cadastrorapido.grava(true);
    opcao::formarecebimentonasaida.grava(true);
    funcoesregistro::gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("2"));
    grava(0, {{"1", "Honda", ""}, {"2", "Yamaha", ""}});
    grava(3, {{"001", "Dinheiro", ""}, {"002", "Cartão", ""}});
    Frmacesso* w = abre();
    digita(w->entrada->txtplaca[0], w->entrada->txtplaca[1], QStringLiteral("QRS1234"));
    w->entrada->cmdcadastrorapido->click();
    QComboBox* fabricante = w->entrada->combo0;
    QComboBox* forma = w->saida->combo1;
    fabricante->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() &&
                (QApplication::focusWidget() == fabricante || fabricante->isAncestorOf(QApplication::focusWidget())));
    for (int i = 0; i <= fabricante->count() && fabricante->currentText() != QLatin1String("Yamaha - 2"); ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(fabricante->currentText(), QStringLiteral("Yamaha - 2"));
    QCOMPARE(forma->currentText(), QStringLiteral("002 - Cartão"));
    const QStringList fabricantesantes = itens(fabricante);
    const QStringList formasantes = itens(forma);

    if (mudou) {
      grava(0, {{"1", "Honda", ""}, {"2", "Yamaha", ""}, {"3", "Suzuki", ""}});
      grava(3, {{"001", "Dinheiro", ""}, {"002", "Cartão", ""}, {"003", "Pix", ""}});
    }
    frmprincipal()->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
    QCOMPARE(janelas::existente<Frmacesso>(QStringLiteral("frmacesso")), w);
    QCOMPARE(w->entrada->txtplaca[0]->text() + w->entrada->txtplaca[1]->text(), QStringLiteral("QRS1234"));
    QCOMPARE(fabricante->currentText(), QStringLiteral("Yamaha - 2"));
    QCOMPARE(forma->currentText(), QStringLiteral("002 - Cartão"));
    QCOMPARE(itens(fabricante).contains(QStringLiteral("Suzuki - 3")), mudou);
    QCOMPARE(itens(forma).contains(QStringLiteral("003 - Pix")), mudou);
    if (!mudou) {
      QCOMPARE(itens(fabricante), fabricantesantes);
      QCOMPARE(itens(forma), formasantes);
    }
  }
};

PARVELA_TESTE_TELA(TesteAcesso)
#include "test_frmacesso.moc"
