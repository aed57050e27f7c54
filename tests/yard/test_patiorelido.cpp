// The yard list of the main window beside another counter on the same data
// folder (its own connection to the file): "Estacionamento em Tempo Real"
// reads the list again from the open entries, the other counter's entries
// and exits included, with the highlight kept on the same entry by its code;
// a row an exit road refuses as no longer in the yard leaves the list. With
// one counter the list stays as it was, its selection included.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QtTest>

#include "core/frmlocaliza.h"
#include "core/opcoes.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/yard/balcao.h"
#include "yard/frmacesso.h"
#include "yard/frmentrada.h"
#include "yard/frmsaida.h"
#include "yard/funcoessaida.h"

using namespace balcao;

namespace {

QStringList codigos(const QTreeWidget* l) {
  QStringList c;
  for (int i = 0; i < l->topLevelItemCount(); ++i) c << l->topLevelItem(i)->text(0);
  return c;
}

QStringList selecionados(const QTreeWidget* l) {
  QStringList c;
  for (const QTreeWidgetItem* it : l->selectedItems()) c << it->text(0);
  return c;
}

const QString kFechaSegunda = QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE codigo = '00002/26'");

// Two entries an older folder keeps under one code: AAA0001 at 08:00 and
// BBB0002 at 09:30, both 00001/26. At 10:40, by the hour at 5,00, the first
// owes 15,00 and the second 10,00.
const QString kGemeas = QStringLiteral("00001/26");
const QString kFechaPrimeira = QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE placa = 'AAA0001'");
const QString kSaidaPrimeira = QStringLiteral(
    "INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES ('00001/26', '14/12/2026', "
    "'09:00:00', 'AAA0001', '5,00', '00002', 0)");
const QString kFechaSegundaGemea = QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE placa = 'BBB0002'");
const QString kTrocaSegundaGemea = QStringLiteral("UPDATE entrada SET placa = 'CCC3333' WHERE placa = 'BBB0002'");

QStringList placas(const QTreeWidget* l) {
  QStringList c;
  for (int i = 0; i < l->topLevelItemCount(); ++i)
    c << l->topLevelItem(i)->text(0) + QLatin1Char(' ') + l->topLevelItem(i)->text(1);
  return c;
}

// Every entry as stored: code, plate and whether it is finished.
QStringList estado() {
  QStringList e;
  for (const QVariantMap& r : entradas())
    e << QStringLiteral("%1 %2 %3")
             .arg(r.value("codigo").toString(), r.value("placa").toString(),
                  r.value("finalizado").toInt() ? QStringLiteral("fechada") : QStringLiteral("aberta"));
  return e;
}

}  // namespace

class TestePatioRelido : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  void outro(const QStringList& comandos) { outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos); }

  // Whether the exit table holds n rows once the exit is stored, or as soon
  // as the operator is warned of anything (a refused exit): a refusal ends
  // the wait at once instead of waiting the exit out.
  // Whether the operator was told something since ditas_ was taken (every
  // exit ends with a word: done, already stored, or refused).
  qsizetype ditas_ = 0;
  void antesdoenter() { ditas_ = amb->plataforma.mensagens.size(); }
  bool dito() {
    return QTest::qWaitFor([this] { return amb->plataforma.mensagens.size() > ditas_; }, 10000);
  }
  bool saidasdepois(qsizetype n) {
    const auto avisado = [this] {
      return !amb->plataforma.mensagens.isEmpty() && amb->plataforma.mensagens.last().icone == Icone::Exclamacao;
    };
    // Either ends the wait; only the count says which.
    (void)QTest::qWaitFor([&] { return saidas().size() >= n || avisado(); }, 10000);
    return saidas().size() == n;
  }

  // The list takes the keyboard and the operator walks to row n with the
  // arrow keys, which selects it.
  bool descepara(int n) {
    Frmprincipal* p = frmprincipal();
    QApplication::setActiveWindow(p);
    p->listatemporeal->setFocus();
    if (!QTest::qWaitFor([p] { return p->listatemporeal->hasFocus(); }, 5000)) return false;
    tecla(Qt::Key_Home);
    for (int i = 0; i < n; ++i) tecla(Qt::Key_Down);
    return p->listatemporeal->currentItem() == p->listatemporeal->topLevelItem(n);
  }
  // The twins of kGemeas, the first finished with its exit stored when
  // fechada, and the list read again from them; the clock at 10:40.
  // horasegunda is BBB0002's entry time, ticket its external code.
  void gemeas(bool fechada, const QString& horasegunda = QStringLiteral("09:30:00"),
              const QString& ticket = QString()) {
    tarifaporhora();
    entradaantiga(kGemeas, QStringLiteral("AAA0001"), QStringLiteral("08:00:00"));
    entradaantiga(kGemeas, QStringLiteral("BBB0002"), horasegunda, ticket);
    if (fechada) outro({kFechaPrimeira, kSaidaPrimeira});
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    frmprincipal()->item(QStringLiteral("mnutemporeal"))->trigger();
  }
  // The row of BBB0002 chosen: walked to with the arrow keys when it is the
  // second row, clicked when it is the first (Home onto the row already
  // current chooses nothing).
  bool nasegunda(bool fechada) {
    QTreeWidget* l = frmprincipal()->listatemporeal;
    if (fechada) {
      QApplication::setActiveWindow(frmprincipal());
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(0)).center());
      if (!QTest::qWaitFor([l] { return l->hasFocus(); }, 5000)) return false;
    } else if (!descepara(1)) {
      return false;
    }
    return l->selectedItems().size() == 1 && l->selectedItems().first()->text(1) == QLatin1String("BBB-0002");
  }
  // The rental mode, where the panel offers "Mudar de Carro".
  void aluguel() {
    funcoesregistro::gravaopcao(QStringLiteral("11"), true);
    frmprincipal()->modoaluguel();
  }
  // The exit road of the chosen row: Enter on the list, a click on
  // "Efetuar Saída", a double click on the row.
  void saidadalinha(const QString& caminho) {
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    if (caminho == QStringLiteral("Enter")) {
      tecla(Qt::Key_Return);
    } else if (caminho == QStringLiteral("botão")) {
      QTest::mouseClick(p->cmdrealizasaida, Qt::LeftButton);
    } else {
      // As an operator double-clicks: the first click's press, then the second.
      const QPoint ponto = l->visualItemRect(l->currentItem()).center();
      QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ponto);
      QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, ponto);
    }
  }
  // The vehicle ZZZ9999 (00031) chosen in the search the change of vehicle opened.
  void escolheveiculo() {
    Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(f);
    f->lista->escolhe(f->lista->acrescenta({QStringLiteral("ZZZ9999"), QStringLiteral("00031")}));
    f->cmdselecionado->click();
  }

  // Three cars entered at this counter: 00001/26 to 00003/26.
  void tres() {
    tarifaporhora();
    for (const char* placa : {"AAA1111", "BBB2222", "CCC3333"}) entra(QLatin1String(placa));
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
  }

 private slots:
  void init() { amb = prepara(); }
  void cleanup() { encerra(amb); }

  // 00002/26 highlighted; the other counter takes cars out and brings cars
  // in; "Estacionamento em Tempo Real" (the command of "Operações
  // Principais", or the tick of "Exibir" given back) shows the open entries
  // with 00002/26 still highlighted, wherever its row now is. Enter on the
  // list then opens the exit of that entry. Gone, nothing is highlighted.
  void pelomenu_data() {
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QStringList>("lista");
    QTest::addColumn<QString>("selecionada");  // empty: none
    const QString entra = QStringLiteral(
        "INSERT INTO entrada (codigo, data, hora, placa, operador, tipo, finalizado, sinal, codigocliente) VALUES "
        "('00004/26', '14/12/2026', '09:00:00', 'DDD4444', '00002', '0', 0, '0,00', '0000')");
    for (const char* comando : {"mnutemporeal", "mnuestacionamento"}) {
      const QString c = QLatin1String(comando);
      QTest::addRow("%s, um balcão", comando)
          << c << QStringList{} << QStringList{"00001/26", "00002/26", "00003/26"} << "00002/26";
      QTest::addRow("%s, saída e entrada no outro balcão", comando)
          << c << QStringList{"UPDATE entrada SET finalizado = 1 WHERE codigo = '00001/26'", entra}
          << QStringList{"00002/26", "00003/26", "00004/26"} << "00002/26";
      QTest::addRow("%s, saída da destacada no outro balcão", comando)
          << c << QStringList{kFechaSegunda} << QStringList{"00001/26", "00003/26"} << "";
    }
  }
  void pelomenu() {
    QFETCH(QString, comando);
    QFETCH(QStringList, comandos);
    QFETCH(QStringList, lista);
    QFETCH(QString, selecionada);
    tres();
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    QVERIFY(descepara(1));
    QCOMPARE(selecionados(l), QStringList{"00002/26"});
    if (!comandos.isEmpty()) outro(comandos);
    QAction* acao = p->item(comando);
    if (acao->isCheckable()) {
      acao->trigger();
      QVERIFY(p->Frameprincipal->isHidden());
    }
    acao->trigger();
    QVERIFY(!p->Frameprincipal->isHidden());
    QCOMPARE(codigos(l), lista);
    if (selecionada.isEmpty()) {
      QVERIFY(selecionados(l).isEmpty());
      // "Efetuar Saída" with nothing highlighted opens nothing.
      p->cmdrealizasaida->click();
      QVERIFY(!janelas::existente(QStringLiteral("frmsaida")));
      return;
    }
    QCOMPARE(selecionados(l), QStringList{selecionada});
    QCOMPARE(l->currentItem()->text(0), selecionada);
    QApplication::setActiveWindow(p);
    l->setFocus();
    QTRY_VERIFY(l->hasFocus());
    tecla(Qt::Key_Return);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(s->lblcodigorecibo->text(), selecionada);
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("BBB2222"));
  }

  // 00002/26 closed by the other counter, then refused by an exit road of
  // this one: Enter on its row of the list, its plate typed in the exit
  // window before "Confirmar", or closed while "Confirma sua Saída?" is up.
  // Its row leaves the list, the others stay. An entry whose exit row
  // another program stored beside it while it stayed open is finished
  // without a second charge and leaves the list; with one counter the exit
  // closes it as always.
  void recusadaforadopatio_data() {
    QTest::addColumn<QString>("caminho");  // lista, digitada
    QTest::addColumn<QString>("quando");   // antes, durante; empty: one counter
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<QString>("mensagem");  // empty: the exit is stored
    QTest::addColumn<QStringList>("lista");
    const QString fora = QStringLiteral(
        "A entrada 00002/26 não está no pátio: a saída deste veículo já foi registrada ou a entrada não existe.");
    const QStringList restam{"00001/26", "00003/26"};
    for (const char* caminho : {"lista", "digitada"}) {
      const QString c = QLatin1String(caminho);
      QTest::addRow("%s, um balcão", caminho) << c << "" << QStringList{} << "" << restam;
      QTest::addRow("%s, outro balcão antes de confirmar", caminho)
          << c << "antes" << QStringList{kFechaSegunda} << fora << restam;
      QTest::addRow("%s, outro balcão durante a pergunta", caminho)
          << c << "durante" << QStringList{kFechaSegunda} << fora + QStringLiteral(" Nada foi gravado.") << restam;
    }
    QTest::newRow("digitada, saída gravada com a entrada aberta")
        << "digitada"
        << "antes"
        << QStringList{"INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES ('00002/26', "
                       "'14/12/2026', '10:30:00', 'BBB2222', '15,00', '00002', 0)"}
        << "A saída da entrada 00002/26 já estava registrada: a entrada foi finalizada agora, sem nova cobrança."
        << restam;
  }
  void recusadaforadopatio() {
    QFETCH(QString, caminho);
    QFETCH(QString, quando);
    QFETCH(QStringList, comandos);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, lista);
    tres();
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    // The list road finds out at once; the others at the confirmation.
    if (caminho == QLatin1String("lista") && quando == QLatin1String("antes")) outro(comandos);
    MetadeSaida* s = nullptr;
    if (caminho == QLatin1String("lista")) {
      QVERIFY(descepara(1));
      tecla(Qt::Key_Return);
      QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
      s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    } else {
      p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      QVERIFY(w);
      s = w->saida;
      QVERIFY(ativa(w, s->txtplaca[0]));
      teclado(QStringLiteral("bbb2222"));
    }
    if (caminho == QLatin1String("lista") && quando == QLatin1String("antes")) {
      QTRY_COMPARE(amb->plataforma.ultimaMensagem(), mensagem);
      QCOMPARE(codigos(l), lista);
      QVERIFY(saidas().isEmpty());
      return;
    }
    QTRY_COMPARE(s->lblcodigorecibo->text(), QStringLiteral("00002/26"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    if (quando == QLatin1String("antes")) outro(comandos);
    bool feito = false;
    if (quando == QLatin1String("durante"))
      amb->plataforma.aoPerguntar = [&](const QString& texto) {
        if (feito || !texto.endsWith(QStringLiteral("Confirma sua Saída?"))) return;
        feito = true;
        outro(comandos);
      };
    const auto semgancho = qScopeGuard([this] { amb->plataforma.aoPerguntar = nullptr; });
    amb->plataforma.respostas << Resposta::Sim;
    antesdoenter();
    tecla(Qt::Key_Return);
    QVERIFY(dito());
    if (mensagem.isEmpty()) {
      QVERIFY2(saidasdepois(1), qPrintable(amb->plataforma.ultimaMensagem()));
      QCOMPARE(saidas()[0].value("codigo").toString(), QStringLiteral("00002/26"));
    } else {
      QCOMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    }
    QTRY_COMPARE(codigos(l), lista);
    // Read again by its menu, the list is the same.
    p->item(QStringLiteral("mnutemporeal"))->trigger();
    QCOMPARE(codigos(l), lista);
  }

  // 00002/26 chosen on the list and "Efetuar Saída" clicked: refused as no
  // longer in the yard (the other counter closed it after the list was
  // read), or its exit made here. Its row leaves the list and the choice
  // goes with it: no other row is current or selected, and "Efetuar Saída"
  // clicked again once the exit window is closed opens nothing. The row the
  // operator clicks then is the one whose exit opens.
  void escolhasaicomalinha_data() {
    QTest::addColumn<bool>("outrobalcao");
    QTest::newRow("recusada, fechada no outro balcão") << true;
    QTest::newRow("saída deste balcão") << false;
  }
  void escolhasaicomalinha() {
    QFETCH(bool, outrobalcao);
    tres();
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    if (outrobalcao) outro({kFechaSegunda});
    QVERIFY(descepara(1));
    QCOMPARE(selecionados(l), QStringList{"00002/26"});
    QTest::mouseClick(p->cmdrealizasaida, Qt::LeftButton);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    if (outrobalcao) {
      QTRY_COMPARE(amb->plataforma.ultimaMensagem(),
                   QStringLiteral("A entrada 00002/26 não está no pátio: a saída deste veículo já foi registrada ou a "
                                  "entrada não existe."));
    } else {
      QTRY_COMPARE(s->lblcodigorecibo->text(), QStringLiteral("00002/26"));
      QTRY_VERIFY(s->txtvalor->hasFocus());
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
      QVERIFY2(saidasdepois(1), qPrintable(amb->plataforma.ultimaMensagem()));
    }
    QTRY_COMPARE(codigos(l), (QStringList{"00001/26", "00003/26"}));
    QVERIFY(selecionados(l).isEmpty());
    QVERIFY(!l->currentItem());
    QTRY_VERIFY(s->txtplaca[0]->hasFocus());
    tecla(Qt::Key_Escape);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmsaida")));
    QTRY_VERIFY(p->cmdrealizasaida->isVisible());
    QVERIFY(selecionados(l).isEmpty());
    const qsizetype perguntas = amb->plataforma.perguntasFeitas.size();
    QTest::mouseClick(p->cmdrealizasaida, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!janelas::existente(QStringLiteral("frmsaida")));
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), perguntas);
    QCOMPARE(saidas().size(), outrobalcao ? 0 : 1);
    // The operator chooses 00003/26: its exit opens.
    QTreeWidgetItem* terceira = l->topLevelItem(1);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(terceira).center());
    QCOMPARE(selecionados(l), QStringList{"00003/26"});
    QTest::mouseClick(p->cmdrealizasaida, Qt::LeftButton);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(s->lblcodigorecibo->text(), QStringLiteral("00003/26"));
  }

  // Another row leaving (an exit of its plate typed in the exit window) keeps
  // the operator's choice on the row that stays, and the others.
  void escolhaficacomoutralinha() {
    tres();
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    QVERIFY(descepara(2));
    QCOMPARE(selecionados(l), QStringList{"00003/26"});
    p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
    auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
    QVERIFY(w);
    QVERIFY(ativa(w, w->saida->txtplaca[0]));
    teclado(QStringLiteral("bbb2222"));
    QTRY_COMPARE(w->saida->lblcodigorecibo->text(), QStringLiteral("00002/26"));
    QTRY_VERIFY(w->saida->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    QVERIFY2(saidasdepois(1), qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(codigos(l), (QStringList{"00001/26", "00003/26"}));
    QCOMPARE(selecionados(l), QStringList{"00003/26"});
    QCOMPARE(l->currentItem()->text(0), QStringLiteral("00003/26"));
    tecla(Qt::Key_Escape);
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmsaida")));
    QTRY_VERIFY(p->cmdrealizasaida->isVisible());
    QTest::mouseClick(p->cmdrealizasaida, Qt::LeftButton);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    QTRY_COMPARE(janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida->lblcodigorecibo->text(),
                 QStringLiteral("00003/26"));
  }

  // The exit half shows BBB0002's entry of code `codigo` (its time, its
  // charge) and its Enter stores that exit, of that code and plate.
  void confirmabbb(MetadeSaida* s, const QString& codigo) {
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("BBB0002"));
    QCOMPARE(s->lblhoraentrada0->text(), QStringLiteral("09:30:00"));
    QCOMPARE(s->lblValor->text(), QStringLiteral("10,00"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    const qsizetype antes = saidas().size();
    tecla(Qt::Key_Return);
    QVERIFY2(saidasdepois(antes + 1), qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(saidas().last().value("codigo").toString(), codigo);
    QCOMPARE(saidas().last().value("placa").toString(), QStringLiteral("BBB0002"));
    QCOMPARE(saidas().last().value("valor").toString(), QStringLiteral("10,00"));
  }

  // An older folder's twins under one code, BBB0002's row chosen: every road
  // to its exit (Enter on the list, "Efetuar Saída", a double click, its
  // plate typed in the exit window) shows BBB0002, charges its own time and
  // finishes it alone; AAA0001 stays as it was, open and listed, or finished
  // with its own exit.
  void gemeasaida_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("fechada");
    for (const char* caminho : {"Enter", "botão", "duplo clique", "digitada"})
      for (bool fechada : {false, true})
        QTest::addRow("%s, a primeira %s", caminho, fechada ? "fechada" : "aberta")
            << QString::fromUtf8(caminho) << fechada;
  }
  void gemeasaida() {
    QFETCH(QString, caminho);
    QFETCH(bool, fechada);
    gemeas(fechada);
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    MetadeSaida* s = nullptr;
    if (caminho == QStringLiteral("digitada")) {
      p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      QVERIFY(w);
      s = w->saida;
      QVERIFY(ativa(w, s->txtplaca[0]));
      teclado(QStringLiteral("bbb0002"));
    } else {
      QVERIFY(nasegunda(fechada));
      saidadalinha(caminho);
      QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
      s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    }
    QTRY_COMPARE(s->lblcodigorecibo->text(), kGemeas);
    confirmabbb(s, kGemeas);
    if (QTest::currentTestFailed()) return;
    const QStringList confirmacoes = amb->plataforma.perguntas.filter(QStringLiteral("Confirma sua Saída?"));
    QCOMPARE(confirmacoes.size(), 1);
    QVERIFY2(confirmacoes[0].startsWith(QStringLiteral("Placa: BBB-0002\n")), qPrintable(confirmacoes[0]));
    QCOMPARE(estado(), (QStringList{QStringLiteral("00001/26 AAA0001 %1").arg(fechada ? "fechada" : "aberta"),
                                    QStringLiteral("00001/26 BBB0002 fechada")}));
    QTRY_COMPARE(placas(l), fechada ? QStringList{} : QStringList{"00001/26 AAA-0001"});
  }

  // The exit of AAA0001, the first of the twins, from its row: its row
  // leaves the list and BBB0002's stays, open and listed; also when both
  // came in at the same time (the rows differ in their plates alone).
  void gemeaprimeirasai_data() {
    QTest::addColumn<QString>("horasegunda");
    QTest::newRow("horas diferentes") << "09:30:00";
    QTest::newRow("à mesma hora") << "08:00:00";
  }
  void gemeaprimeirasai() {
    QFETCH(QString, horasegunda);
    gemeas(false, horasegunda);
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    QVERIFY(descepara(1));
    tecla(Qt::Key_Up);
    QCOMPARE(l->selectedItems().size(), 1);
    QCOMPARE(l->selectedItems().first()->text(1), QStringLiteral("AAA-0001"));
    tecla(Qt::Key_Return);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(s->lblValor->text(), QStringLiteral("15,00"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    QVERIFY2(saidasdepois(1), qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(estado(), (QStringList{"00001/26 AAA0001 fechada", "00001/26 BBB0002 aberta"}));
    QTRY_COMPARE(placas(l), QStringList{"00001/26 BBB-0002"});
  }

  // "Mudar de Carro" (Alt+M on the list, in rental mode) on BBB0002's row
  // asks about BBB0002 and gives that entry the vehicle chosen; AAA0001's
  // entry keeps its plate, open or finished.
  void gemeamudacarro_data() {
    QTest::addColumn<bool>("fechada");
    QTest::newRow("a primeira aberta") << false;
    QTest::newRow("a primeira fechada") << true;
  }
  void gemeamudacarro() {
    QFETCH(bool, fechada);
    veiculo(QStringLiteral("00031"), QStringLiteral("ZZZ9999"), QStringLiteral("0"), QStringLiteral("0000"));
    aluguel();
    gemeas(fechada);
    QVERIFY(nasegunda(fechada));
    amb->plataforma.respostas << Resposta::Sim;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")));
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja Alterar o Cliente do Veículo: BBB-0002 ?"));
    escolheveiculo();
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Cliente Alterado com Sucesso!"));
    QCOMPARE(estado(), (QStringList{QStringLiteral("00001/26 AAA0001 %1").arg(fechada ? "fechada" : "aberta"),
                                    QStringLiteral("00001/26 ZZZ9999 aberta")}));
    // Every other field of the entry stays.
    QCOMPARE(entradas()[1].value("hora").toString(), QStringLiteral("09:30:00"));
    QCOMPARE(placas(frmprincipal()->listatemporeal),
             fechada ? QStringList{"00001/26 ZZZ-9999"} : (QStringList{"00001/26 AAA-0001", "00001/26 ZZZ-9999"}));
  }

  // "Editar Veículo" on BBB0002's row offers to register BBB0002.
  void gemeaeditaveiculo_data() { gemeamudacarro_data(); }
  void gemeaeditaveiculo() {
    QFETCH(bool, fechada);
    gemeas(fechada);
    QVERIFY(nasegunda(fechada));
    amb->plataforma.respostas << Resposta::Nao;
    QTest::mouseClick(frmprincipal()->cmdeditaceiculo, Qt::LeftButton);
    QTRY_COMPARE(amb->plataforma.perguntas.size(), 1);
    QCOMPARE(amb->plataforma.perguntas.last(),
             QStringLiteral("O Veículo Placa: BBB-0002 ainda não foi cadastrado, deseja cadastra-lo agora?"));
  }

  // The other counter finishes BBB0002 or changes its plate after this
  // counter's list showed it: each road from its row refuses, says why and
  // writes nothing; AAA0001, open under the same code, is never taken in its
  // place. A finished entry's row leaves the list; a changed one shows as
  // stored, the list read again.
  void gemeamudou_data() {
    QTest::addColumn<QString>("caminho");  // saída, mudar de carro, editar veículo
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QStringList>("lista");
    const QString fora = QStringLiteral(
        "A entrada 00001/26 não está no pátio: a saída deste veículo já foi registrada ou a entrada não existe.");
    const QString alterada = QStringLiteral(
        "A entrada 00001/26 do veículo BBB-0002 foi alterada em outro balcão depois que a lista do pátio a mostrou: "
        "confira a lista, lida de novo.");
    const QStringList sorestaprimeira{"00001/26 AAA-0001"};
    const QStringList trocada{"00001/26 AAA-0001", "00001/26 CCC-3333"};
    QTest::newRow("saída, fechada no outro balcão") << "saída" << kFechaSegundaGemea << fora << sorestaprimeira;
    QTest::newRow("saída, placa trocada no outro balcão") << "saída" << kTrocaSegundaGemea << alterada << trocada;
    QTest::newRow("mudar de carro, fechada no outro balcão")
        << "mudar de carro" << kFechaSegundaGemea
        << QStringLiteral("O veículo desta entrada já saiu do pátio. Nada foi alterado.") << sorestaprimeira;
    QTest::newRow("mudar de carro, placa trocada no outro balcão")
        << "mudar de carro" << kTrocaSegundaGemea << alterada + QStringLiteral(" Nada foi alterado.") << trocada;
    QTest::newRow("editar veículo, fechada no outro balcão")
        << "editar veículo" << kFechaSegundaGemea << fora << sorestaprimeira;
    QTest::newRow("editar veículo, placa trocada no outro balcão")
        << "editar veículo" << kTrocaSegundaGemea << alterada << trocada;
  }
  void gemeamudou() {
    QFETCH(QString, caminho);
    QFETCH(QString, mudanca);
    QFETCH(QString, mensagem);
    QFETCH(QStringList, lista);
    veiculo(QStringLiteral("00031"), QStringLiteral("ZZZ9999"), QStringLiteral("0"), QStringLiteral("0000"));
    if (caminho == QStringLiteral("mudar de carro")) aluguel();
    gemeas(false);
    QVERIFY(nasegunda(false));
    outro({mudanca});
    const QStringList guardadas = estado();
    if (caminho == QStringLiteral("saída")) {
      tecla(Qt::Key_Return);
    } else if (caminho == QStringLiteral("mudar de carro")) {
      amb->plataforma.respostas << Resposta::Sim;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
      QTRY_VERIFY(janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza")));
      escolheveiculo();
    } else {
      amb->plataforma.respostas << Resposta::Sim;
      QTest::mouseClick(frmprincipal()->cmdeditaceiculo, Qt::LeftButton);
    }
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Exclamacao);
    QCOMPARE(estado(), guardadas);
    QVERIFY(saidas().isEmpty());
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroveiculos")));
    if (caminho == QStringLiteral("saída")) {
      MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
      QVERIFY(s->lblcodigorecibo->text().isEmpty());
      QVERIFY(s->txtplaca[0]->text().isEmpty());
    }
    QTRY_COMPARE(placas(frmprincipal()->listatemporeal), lista);
  }

  // The other counter finishes or changes BBB0002 while its exit window is
  // up, opened from its row, before "Confirmar" or while "Confirma sua
  // Saída?" is up: the confirmation refuses, nothing is written, and
  // AAA0001 stays open and listed. A finished BBB0002's row leaves the list;
  // a changed one shows as stored, the list read again.
  void gemeamudounasaida_data() {
    QTest::addColumn<QString>("mudanca");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("durante");
    QTest::addColumn<QStringList>("lista");
    const QString fora = QStringLiteral(
        "A entrada 00001/26 não está no pátio: a saída deste veículo já foi registrada ou a entrada não existe.");
    const QString alterada = QStringLiteral(
        "A entrada 00001/26 do veículo BBB-0002 foi alterada em outro balcão depois que a lista do pátio a mostrou: "
        "confira a lista, lida de novo.");
    const QStringList sorestaprimeira{"00001/26 AAA-0001"};
    const QStringList trocada{"00001/26 AAA-0001", "00001/26 CCC-3333"};
    for (bool durante : {false, true}) {
      const QString nada = durante ? QStringLiteral(" Nada foi gravado.") : QString();
      const char* quando = durante ? "durante a pergunta" : "antes de confirmar";
      QTest::addRow("fechada, %s", quando) << kFechaSegundaGemea << fora + nada << durante << sorestaprimeira;
      QTest::addRow("placa trocada, %s", quando) << kTrocaSegundaGemea << alterada + nada << durante << trocada;
    }
  }
  void gemeamudounasaida() {
    QFETCH(QString, mudanca);
    QFETCH(QString, mensagem);
    QFETCH(bool, durante);
    QFETCH(QStringList, lista);
    gemeas(false);
    QVERIFY(nasegunda(false));
    tecla(Qt::Key_Return);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(s->lblhoraentrada0->text(), QStringLiteral("09:30:00"));
    QTRY_VERIFY(s->txtvalor->hasFocus());
    QStringList guardadas;
    if (durante) {
      amb->plataforma.aoPerguntar = [&](const QString& texto) {
        if (!guardadas.isEmpty() || !texto.endsWith(QStringLiteral("Confirma sua Saída?"))) return;
        outro({mudanca});
        guardadas = estado();
      };
    } else {
      outro({mudanca});
      guardadas = estado();
    }
    const auto semgancho = qScopeGuard([this] { amb->plataforma.aoPerguntar = nullptr; });
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(), mensagem);
    QCOMPARE(estado(), guardadas);
    QVERIFY(saidas().isEmpty());
    QTRY_COMPARE(placas(frmprincipal()->listatemporeal), lista);
  }

  // BBB0002 typed in an entry half (the entry window, the single window)
  // and its question "Deseja Realizar sua saída?" answered Sim: the exit
  // shown is BBB0002's, charges its own time, finishes it alone and prints
  // its own receipt; AAA0001 stays as it was, open and listed, or finished
  // with its own exit. With a code of its own (the honest road) the same
  // exit finishes 00002/26 alone.
  void gemeapelaentrada_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<bool>("gemea");
    QTest::addColumn<bool>("fechada");
    for (const char* janela : {"frmentrada", "frmacesso"}) {
      QTest::addRow("%s, gêmeas, a primeira aberta", janela) << QString::fromLatin1(janela) << true << false;
      QTest::addRow("%s, gêmeas, a primeira fechada", janela) << QString::fromLatin1(janela) << true << true;
      QTest::addRow("%s, códigos próprios", janela) << QString::fromLatin1(janela) << false << false;
    }
  }
  void gemeapelaentrada() {
    QFETCH(QString, janela);
    QFETCH(bool, gemea);
    QFETCH(bool, fechada);
    opcao::recibosaida.grava(true);
    const QString codigo = gemea ? kGemeas : QStringLiteral("00002/26");
    if (gemea) {
      gemeas(fechada);
    } else {
      tarifaporhora();
      entradaantiga(QStringLiteral("00001/26"), QStringLiteral("AAA0001"), QStringLiteral("08:00:00"));
      entradaantiga(codigo, QStringLiteral("BBB0002"), QStringLiteral("09:30:00"));
      amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
      frmprincipal()->item(QStringLiteral("mnutemporeal"))->trigger();
    }
    Frmprincipal* p = frmprincipal();
    MetadeSaida* s = nullptr;
    if (janela == QStringLiteral("frmentrada")) {
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      auto* w = janelas::existente<Frmentrada>(janela);
      QVERIFY(w);
      QVERIFY(ativa(w, w->entrada->txtplaca[0]));
    } else {
      p->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* w = janelas::existente<Frmacesso>(janela);
      QVERIFY(w);
      QVERIFY(ativa(w, w->entrada->txtplaca[0]));
      s = w->saida;
    }
    teclado(QStringLiteral("bbb0002"));
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_Return);
    QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    QCOMPARE(amb->plataforma.perguntasFeitas[0].texto,
             perguntanopatio(QStringLiteral("BBB"), QStringLiteral("0002"), QStringLiteral("09:30:00")));
    amb->plataforma.perguntasFeitas.clear();
    amb->plataforma.perguntas.clear();
    if (!s) {
      QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
      s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    }
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblcodigorecibo->text(), codigo);
    confirmabbb(s, codigo);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(amb->plataforma.perguntas.value(0).startsWith(QStringLiteral("Placa: BBB-0002\n")),
             qPrintable(amb->plataforma.perguntas.value(0)));
    QCOMPARE(estado(), (QStringList{QStringLiteral("00001/26 AAA0001 %1").arg(fechada ? "fechada" : "aberta"),
                                    codigo + QStringLiteral(" BBB0002 fechada")}));
    QTRY_COMPARE(placas(p->listatemporeal), fechada ? QStringList{} : QStringList{"00001/26 AAA-0001"});
    // Its own receipt: BBB0002's entry and the exit just stored, not the
    // first entry or exit of the code.
    QCOMPARE(amb->impressora.trabalhos.size(), 1);
    const QString recibo = amb->impressora.trabalhos[0].join(QLatin1Char('\n'));
    for (const QString& l :
         {QStringLiteral("Recibo: ") + codigo, QStringLiteral("Placa: BBB-0002"),
          QStringLiteral("Entrada: 14/12/2026 09:30:00"), QStringLiteral("Saída:   14/12/2026 10:40:00"),
          QStringLiteral("Permanência: 01:10 horas")})
      QVERIFY2(recibo.contains(l), qPrintable(l + QStringLiteral(" em\n") + recibo));
  }

  // The list read again keeps the choice on BBB0002's row, not on the first
  // row of its code, also when both came in at the same time: Enter then
  // opens BBB0002's exit.
  void gemearelida_data() { gemeaprimeirasai_data(); }
  void gemearelida() {
    QFETCH(QString, horasegunda);
    gemeas(false, horasegunda);
    QVERIFY(nasegunda(false));
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    p->item(QStringLiteral("mnutemporeal"))->trigger();
    QCOMPARE(l->selectedItems().size(), 1);
    QCOMPARE(l->selectedItems().first()->text(1), QStringLiteral("BBB-0002"));
    QCOMPARE(l->currentItem()->text(1), QStringLiteral("BBB-0002"));
    QApplication::setActiveWindow(p);
    l->setFocus();
    QTRY_VERIFY(l->hasFocus());
    tecla(Qt::Key_Return);
    QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
    MetadeSaida* s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    QTRY_COMPARE(s->lblhoraentrada0->text(), horasegunda);
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("BBB0002"));
  }

  // BBB0002's ticket T999 read by each road that reads a ticket: the exit
  // window's "Ler Código Externo" (Alt+E), the same in the single window,
  // and the entry window's external code for a new car, its offer of the
  // exit answered Sim. The exit shows BBB0002 and its time, charges it,
  // asks about it, finishes it alone and stores its exit row with T999;
  // AAA0001 stays as it was, open and listed, or finished with its own exit,
  // and BBB0002's receipt is its own. With a code of its own (the honest
  // road) the same exit finishes 00002/26 alone.
  void ticketdagemea_data() {
    QTest::addColumn<QString>("caminho");  // saída, única, entrada
    QTest::addColumn<bool>("gemea");
    QTest::addColumn<bool>("fechada");
    for (const char* caminho : {"saída", "única", "entrada"}) {
      QTest::addRow("%s, gêmeas, a primeira aberta", caminho) << QString::fromUtf8(caminho) << true << false;
      QTest::addRow("%s, gêmeas, a primeira fechada", caminho) << QString::fromUtf8(caminho) << true << true;
      QTest::addRow("%s, códigos próprios", caminho) << QString::fromUtf8(caminho) << false << false;
    }
  }
  void ticketdagemea() {
    QFETCH(QString, caminho);
    QFETCH(bool, gemea);
    QFETCH(bool, fechada);
    opcao::codigoexterno.grava(true);
    opcao::recibosaida.grava(true);
    const QString codigo = gemea ? kGemeas : QStringLiteral("00002/26");
    if (gemea) {
      gemeas(fechada, QStringLiteral("09:30:00"), QStringLiteral("T999"));
    } else {
      tarifaporhora();
      entradaantiga(QStringLiteral("00001/26"), QStringLiteral("AAA0001"), QStringLiteral("08:00:00"));
      entradaantiga(codigo, QStringLiteral("BBB0002"), QStringLiteral("09:30:00"), QStringLiteral("T999"));
      amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
      frmprincipal()->item(QStringLiteral("mnutemporeal"))->trigger();
    }
    Frmprincipal* p = frmprincipal();
    MetadeSaida* s = nullptr;
    amb->plataforma.entradas << QStringLiteral("T999");
    if (caminho == QStringLiteral("saída")) {
      p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      QVERIFY(w);
      QVERIFY(ativa(w, w->saida->txtplaca[0]));
      s = w->saida;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    } else if (caminho == QStringLiteral("única")) {
      p->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* w = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      QVERIFY(w);
      QVERIFY(ativa(w, w->entrada->txtplaca[0]));
      s = w->saida;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    } else {
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      auto* w = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      QVERIFY(w);
      QVERIFY(ativa(w, w->entrada->txtplaca[0]));
      teclado(QStringLiteral("xyz9876"));
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
      QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
      QCOMPARE(amb->plataforma.perguntasFeitas[0].texto,
               QStringLiteral("Foi encontrada ENTRADA de Veículo com este Código Externo!\nCódigo: T999\n"
                              "Placa:BBB-0002\nDeseja realizar sua SAÍDA ?"));
      QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
      s = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
    }
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->lblcodigorecibo->text(), codigo);
    amb->plataforma.perguntas.clear();
    confirmabbb(s, codigo);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(amb->plataforma.perguntas.value(0).startsWith(QStringLiteral("Placa: BBB-0002\n")),
             qPrintable(amb->plataforma.perguntas.value(0)));
    QCOMPARE(saidas().last().value("codigodebarras").toString(), QStringLiteral("T999"));
    QCOMPARE(estado(), (QStringList{QStringLiteral("00001/26 AAA0001 %1").arg(fechada ? "fechada" : "aberta"),
                                    codigo + QStringLiteral(" BBB0002 fechada")}));
    QTRY_COMPARE(placas(p->listatemporeal), fechada ? QStringList{} : QStringList{"00001/26 AAA-0001"});
    QCOMPARE(amb->impressora.trabalhos.size(), 1);
    const QString recibo = amb->impressora.trabalhos[0].join(QLatin1Char('\n'));
    for (const QString& l : {QStringLiteral("Placa: BBB-0002"), QStringLiteral("Entrada: 14/12/2026 09:30:00"),
                             QStringLiteral("Permanência: 01:10 horas")})
      QVERIFY2(recibo.contains(l), qPrintable(l + QStringLiteral(" em\n") + recibo));
  }

 private:
  // An open entry as an older folder keeps it, every field given: code
  // (a null QVariant: none), time, external code, deposit, client.
  void entradacom(const QVariant& codigo, const QString& placa, const QString& hora, const QString& ticket,
                  const QString& sinal, const QString& cliente, const QString& data = QStringLiteral("14/12/2026")) {
    banco::insere(db(), QStringLiteral("entrada"),
                  {{QStringLiteral("codigo"), codigo},
                   {QStringLiteral("data"), data},
                   {QStringLiteral("hora"), hora},
                   {QStringLiteral("placa"), placa},
                   {QStringLiteral("operador"), QStringLiteral("00001")},
                   {QStringLiteral("tipo"), QStringLiteral("0")},
                   {QStringLiteral("finalizado"), 0},
                   {QStringLiteral("sinal"), sinal},
                   {QStringLiteral("codigocliente"), cliente},
                   {QStringLiteral("codigodebarras"), ticket}});
  }
  // The exit of the entry BBB0002 by a road, up to its half showing it:
  // Enter on its row of the yard list (row n), its plate typed in the exit
  // window, its ticket read in the exit window or the single window, or
  // offered by the entry window after the ticket.
  MetadeSaida* abresaida(const QString& caminho, int n, const QString& ticket) {
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    if (caminho == QStringLiteral("lista")) {
      QApplication::setActiveWindow(p);
      l->setFocus();
      if (!QTest::qWaitFor([l] { return l->hasFocus(); }, 5000) || n >= l->topLevelItemCount()) return nullptr;
      l->setCurrentItem(l->topLevelItem(n));
      tecla(Qt::Key_Return);
    } else if (caminho == QStringLiteral("digitada") || caminho == QStringLiteral("ticket")) {
      p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
      auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      if (!w || !ativa(w, w->saida->txtplaca[0])) return nullptr;
      if (caminho == QStringLiteral("digitada")) {
        teclado(QStringLiteral("bbb0002"));
      } else {
        amb->plataforma.entradas << ticket;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
      }
      return w->saida;
    } else if (caminho == QStringLiteral("única")) {
      p->item(QStringLiteral("mnutelaunicaentrasai"))->trigger();
      auto* w = janelas::existente<Frmacesso>(QStringLiteral("frmacesso"));
      if (!w || !ativa(w, w->entrada->txtplaca[0])) return nullptr;
      amb->plataforma.entradas << ticket;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
      return w->saida;
    } else {
      p->item(QStringLiteral("mnuentradaveiculos"))->trigger();
      auto* w = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
      if (!w || !ativa(w, w->entrada->txtplaca[0])) return nullptr;
      teclado(QStringLiteral("xyz9876"));
      amb->plataforma.entradas << ticket;
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_Return);
    }
    if (!QTest::qWaitFor([] { return janelas::existente<Frmsaida>(QStringLiteral("frmsaida")); }, 10000))
      return nullptr;
    return janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
  }

 private slots:
  // The yard states an older folder leaves, crossed with every exit road,
  // each road showing the entry BBB0002 (09:30, so 10,00 due at 10:40):
  // - its exit row stored while the entry stayed open (an older program
  //   stopped between the two), beside a closed twin AAA0001 of its code
  //   with its own exit, or under a code of its own: the exit shows the car,
  //   then tells that its exit was stored already and finishes the entry,
  //   with no second exit row and no receipt; never refused for good;
  // - twins alike in code, plate, time and date, told apart by their
  //   tickets: T1 without deposit for client 00001, T2 with a 5,00 deposit
  //   for client 00002. The row shown leaves, with its own deposit, its own
  //   exit row and its own receipt (the plate typed shows the first, T1;
  //   every other road shows T2);
  // - an entry stored without a code, or under an empty one: it leaves,
  //   charged;
  // - the honest road: codes of their own, no exit stored: charged once.
  void estadosantigos_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("situacao");
    for (const char* caminho : {"lista", "digitada", "ticket", "única", "entrada"})
      for (const char* situacao : {"saída guardada, gêmea fechada", "saída guardada, código próprio",
                                   "gêmeas de ticket", "sem código", "código vazio", "códigos próprios"})
        QTest::addRow("%s, %s", caminho, situacao) << QString::fromUtf8(caminho) << QString::fromUtf8(situacao);
  }
  void estadosantigos() {
    QFETCH(QString, caminho);
    QFETCH(QString, situacao);
    opcao::codigoexterno.grava(true);
    opcao::recibosaida.grava(true);
    opcao::acionanasaida.grava(true);
    tarifaporhora();
    cliente(QStringLiteral("00001"), QStringLiteral("Ana"));
    cliente(QStringLiteral("00002"), QStringLiteral("Bia"));
    const bool guardada = situacao.startsWith(QStringLiteral("saída guardada"));
    const bool tickets = situacao == QStringLiteral("gêmeas de ticket");
    // Which row of the table (and of the list) the road shows.
    int alvo = 1;
    QString ticket = QStringLiteral("T999");
    QString codigo = QStringLiteral("00002/26");
    QString devido = QStringLiteral("10,00");
    QString clientealvo = QStringLiteral("0000");
    QVariant semcodigo;
    if (situacao == QStringLiteral("saída guardada, gêmea fechada")) {
      codigo = kGemeas;
      entradaantiga(kGemeas, QStringLiteral("AAA0001"), QStringLiteral("08:00:00"));
      entradaantiga(kGemeas, QStringLiteral("BBB0002"), QStringLiteral("09:30:00"), ticket);
      outro({kFechaPrimeira, kSaidaPrimeira,
             QStringLiteral("INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES "
                            "('00001/26', '14/12/2026', '10:00:00', 'BBB0002', '5,00', '00002', 0)")});
    } else if (tickets) {
      codigo = kGemeas;
      entradacom(kGemeas, QStringLiteral("BBB0002"), QStringLiteral("09:30:00"), QStringLiteral("T1"),
                 QStringLiteral("0,00"), QStringLiteral("00001"));
      entradacom(kGemeas, QStringLiteral("BBB0002"), QStringLiteral("09:30:00"), QStringLiteral("T2"),
                 QStringLiteral("5,00"), QStringLiteral("00002"));
      if (caminho == QStringLiteral("digitada")) {
        alvo = 0;
        ticket = QStringLiteral("T1");
        clientealvo = QStringLiteral("00001");
      } else {
        ticket = QStringLiteral("T2");
        devido = QStringLiteral("5,00");
        clientealvo = QStringLiteral("00002");
      }
    } else {
      entradaantiga(QStringLiteral("00001/26"), QStringLiteral("AAA0001"), QStringLiteral("08:00:00"));
      if (situacao == QStringLiteral("sem código")) codigo = QString();
      else if (situacao == QStringLiteral("código vazio")) codigo = QStringLiteral("");
      entradacom(situacao == QStringLiteral("sem código") ? semcodigo : QVariant(codigo), QStringLiteral("BBB0002"),
                 QStringLiteral("09:30:00"), ticket, QStringLiteral("0,00"), QStringLiteral("0000"));
      if (guardada)
        outro(
            {QStringLiteral("INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES "
                            "('00002/26', '14/12/2026', '10:00:00', 'BBB0002', '5,00', '00002', 0)")});
    }
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    p->item(QStringLiteral("mnutemporeal"))->trigger();
    // AAA0001, closed, is not listed.
    if (situacao == QStringLiteral("saída guardada, gêmea fechada")) alvo = 0;
    const QStringList antes = estado();
    const qsizetype saidasantes = saidas().size();
    const int linhasantes = l->topLevelItemCount();
    PortaFalsa::enviados().clear();
    MetadeSaida* s = abresaida(caminho, alvo, ticket);
    QVERIFY(s);
    QTRY_VERIFY(s->Frameencontrado->isVisible());
    QCOMPARE(s->txtplaca[0]->text() + s->txtplaca[1]->text(), QStringLiteral("BBB0002"));
    QCOMPARE(s->lblcodigorecibo->text(), codigo);
    QCOMPARE(s->lblhoraentrada0->text(), QStringLiteral("09:30:00"));
    QCOMPARE(s->lblValor->text(), devido);
    QTRY_VERIFY(s->txtvalor->hasFocus());
    amb->plataforma.respostas << Resposta::Sim;
    amb->impressora.trabalhos.clear();
    antesdoenter();
    tecla(Qt::Key_Return);
    QVERIFY(dito());
    // Only the row shown changed: it is finished, every other as it was.
    QStringList depois = antes;
    const int linhaalvo = situacao == QStringLiteral("saída guardada, gêmea fechada") ? 1 : (tickets ? alvo : 1);
    depois[linhaalvo].replace(QStringLiteral(" aberta"), QStringLiteral(" fechada"));
    if (guardada) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), funcoessaida::textosaidajagravada(codigo));
      QCOMPARE(saidas().size(), saidasantes);
      QVERIFY(amb->impressora.trabalhos.isEmpty());
    } else {
      QVERIFY2(saidasdepois(saidasantes + 1), qPrintable(amb->plataforma.ultimaMensagem()));
      const QVariantMap saida = saidas().last();
      QCOMPARE(saida.value("codigo").toString(), codigo);
      QCOMPARE(saida.value("codigo").isNull(), situacao == QStringLiteral("sem código"));
      QCOMPARE(saida.value("placa").toString(), QStringLiteral("BBB0002"));
      QCOMPARE(saida.value("valor").toString(), QStringLiteral("10,00"));
      QCOMPARE(saida.value("codigodebarras").toString(), ticket);
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Saída realizada com sucesso!"));
      QCOMPARE(amb->impressora.trabalhos.size(), 1);
      const QString recibo = amb->impressora.trabalhos[0].join(QLatin1Char('\n'));
      for (const QString& t : {QStringLiteral("Placa: BBB-0002"), QStringLiteral("Cliente: ") + clientealvo,
                               QStringLiteral("Entrada: 14/12/2026 09:30:00")})
        QVERIFY2(recibo.contains(t), qPrintable(t + QStringLiteral(" em\n") + recibo));
    }
    QCOMPARE(estado(), depois);
    // Its row alone leaves the list, and the gate lets the car out.
    QTRY_COMPARE(l->topLevelItemCount(), linhasantes - 1);
    QCOMPARE(PortaFalsa::enviados(), QByteArray("\xFF\x01\x01", 3));
  }

  // The same car twice under one code, as an older folder keeps it: AAA0001
  // at 08:00:01 and at 08:00:05, both 00001/26 (tickets T1 and T2). Each
  // entry leaves once, by every road: Enter on its row of the yard list, its
  // plate typed in the exit window, its ticket. The first exit at 10:40, the
  // second at 11:00, each with its own exit row and its own receipt. Another
  // counter may make the first exit while the second waits for its
  // confirmation. An exit row of that code and plate that no finished entry
  // accounts for (an older build's, the entry left open) is the exit of the
  // first to leave: that entry is finished without a second charge, and the
  // other leaves charged.
  void mesmocarroduasvezes_data() {
    QTest::addColumn<QString>("caminho");  // lista, digitada, ticket
    QTest::addColumn<QString>("situacao");
    // A plate typed finds the first open entry: the other counter's exit
    // of the first comes before the second is loaded on that road alone.
    for (const char* caminho : {"lista", "digitada", "ticket"})
      for (const char* situacao : {"um balcão", "a primeira no outro balcão", "saída a mais"})
        QTest::addRow("%s, %s", caminho, situacao) << QString::fromUtf8(caminho) << QString::fromUtf8(situacao);
  }
  void mesmocarroduasvezes() {
    QFETCH(QString, caminho);
    QFETCH(QString, situacao);
    opcao::codigoexterno.grava(true);
    opcao::recibosaida.grava(true);
    tarifaporhora();
    entradaantiga(kGemeas, QStringLiteral("AAA0001"), QStringLiteral("08:00:01"), QStringLiteral("T1"));
    entradaantiga(kGemeas, QStringLiteral("AAA0001"), QStringLiteral("08:00:05"), QStringLiteral("T2"));
    const QString amais = QStringLiteral(
        "INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) VALUES ('00001/26', '14/12/2026', "
        "'09:00:00', 'AAA0001', '5,00', '00002', 0)");
    if (situacao == QStringLiteral("saída a mais")) outro({amais});
    amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(10, 40, 0));
    Frmprincipal* p = frmprincipal();
    QTreeWidget* l = p->listatemporeal;
    p->item(QStringLiteral("mnutemporeal"))->trigger();
    QCOMPARE(l->topLevelItemCount(), 2);
    // The exit of the entry `hora` by the road, up to its Enter; its half.
    const auto carrega = [&](const QString& hora, const QString& ticket) -> MetadeSaida* {
      if (caminho == QStringLiteral("lista")) {
        QApplication::setActiveWindow(p);
        l->setFocus();
        if (!QTest::qWaitFor([l] { return l->hasFocus(); }, 5000)) return nullptr;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
          if (l->topLevelItem(i)->text(3) == hora) l->setCurrentItem(l->topLevelItem(i));
        tecla(Qt::Key_Return);
        if (!QTest::qWaitFor([] { return janelas::existente<Frmsaida>(QStringLiteral("frmsaida")); }, 5000))
          return nullptr;
        return janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida;
      }
      auto* w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      if (!w) {
        p->item(QStringLiteral("mnusaidaveiculos"))->trigger();
        w = janelas::existente<Frmsaida>(QStringLiteral("frmsaida"));
      }
      if (!w || !ativa(w, w->saida->txtplaca[0])) return nullptr;
      if (caminho == QStringLiteral("digitada")) {
        teclado(QStringLiteral("aaa0001"));
      } else {
        amb->plataforma.entradas << ticket;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
      }
      return w->saida;
    };
    const auto sai = [&](MetadeSaida* s, const QString& hora) {
      QVERIFY(s);
      QTRY_COMPARE(s->lblhoraentrada0->text(), hora);
      QTRY_VERIFY(s->txtvalor->hasFocus());
      amb->plataforma.respostas << Resposta::Sim;
      antesdoenter();
      tecla(Qt::Key_Return);
      QVERIFY(dito());
    };
    if (situacao == QStringLiteral("saída a mais")) {
      sai(carrega(QStringLiteral("08:00:01"), QStringLiteral("T1")), QStringLiteral("08:00:01"));
      if (QTest::currentTestFailed()) return;
      QCOMPARE(amb->plataforma.ultimaMensagem(), funcoessaida::textosaidajagravada(kGemeas));
      QCOMPARE(saidas().size(), 1);
      QCOMPARE(estado(), (QStringList{"00001/26 AAA0001 fechada", "00001/26 AAA0001 aberta"}));
      QTRY_COMPARE(l->topLevelItemCount(), 1);
      QVERIFY(amb->impressora.trabalhos.isEmpty());
      return;
    }
    if (situacao == QStringLiteral("um balcão")) {
      sai(carrega(QStringLiteral("08:00:01"), QStringLiteral("T1")), QStringLiteral("08:00:01"));
      if (QTest::currentTestFailed()) return;
      QVERIFY2(saidasdepois(1), qPrintable(amb->plataforma.ultimaMensagem()));
      QCOMPARE(saidas()[0].value("codigodebarras").toString(), QStringLiteral("T1"));
      QTRY_COMPARE(l->topLevelItemCount(), 1);
      amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(11, 0, 0));
      sai(carrega(QStringLiteral("08:00:05"), QStringLiteral("T2")), QStringLiteral("08:00:05"));
    } else {
      amb->plataforma.relogio = QDateTime(QDate(2026, 12, 14), QTime(11, 0, 0));
      // The first leaves at the other counter, with its exit row.
      const QStringList primeira{
          QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE hora = '08:00:01'"),
          QStringLiteral("INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, fechado) "
                         "VALUES ('00001/26', '14/12/2026', '10:40:00', 'AAA0001', '15,00', '00002', 'T1', 0)")};
      const bool digitada = caminho == QStringLiteral("digitada");
      if (digitada) outro(primeira);
      MetadeSaida* s = carrega(QStringLiteral("08:00:05"), QStringLiteral("T2"));
      QVERIFY(s);
      QTRY_COMPARE(s->lblhoraentrada0->text(), QStringLiteral("08:00:05"));
      if (!digitada) outro(primeira);
      sai(s, QStringLiteral("08:00:05"));
    }
    if (QTest::currentTestFailed()) return;
    QVERIFY2(saidasdepois(2), qPrintable(amb->plataforma.ultimaMensagem()));
    QCOMPARE(saidas()[1].value("codigo").toString(), kGemeas);
    QCOMPARE(saidas()[1].value("placa").toString(), QStringLiteral("AAA0001"));
    QCOMPARE(saidas()[1].value("hora").toString(), QStringLiteral("11:00:00"));
    QCOMPARE(saidas()[1].value("codigodebarras").toString(), QStringLiteral("T2"));
    QCOMPARE(estado(), (QStringList{"00001/26 AAA0001 fechada", "00001/26 AAA0001 fechada"}));
    // The second's row leaves; the first's stays where only the other
    // counter's exit took it, until the list is read again.
    QStringList horas;
    for (int i = 0; i < l->topLevelItemCount(); ++i) horas << l->topLevelItem(i)->text(3);
    QCOMPARE(horas, situacao == QStringLiteral("um balcão") ? QStringList{} : QStringList{"08:00:01"});
    // The second exit's receipt: its own entry and its own exit row.
    const QString recibo = amb->impressora.trabalhos.last().join(QLatin1Char('\n'));
    for (const QString& t :
         {QStringLiteral("Entrada: 14/12/2026 08:00:05"), QStringLiteral("Saída:   14/12/2026 11:00:00"),
          QStringLiteral("Permanência: 03:00 horas")})
      QVERIFY2(recibo.contains(t), qPrintable(t + QStringLiteral(" em\n") + recibo));
  }

  // Another counter deletes the entry of 00002/26 (and stores 00004/26,
  // which this counter's list has not shown) after the list showed it; then
  // a road from its row: its exit (Enter), "Editar Veículo". Each says that
  // 00002/26 is not in the yard, writes nothing, and its row leaves the
  // list, which is not read again (00004/26 is not listed). With the entry
  // still there (the honest road) each goes on.
  void linhaapagada_data() {
    QTest::addColumn<QString>("caminho");  // saída, editar veículo
    QTest::addColumn<bool>("apagada");
    for (const char* caminho : {"saída", "editar veículo"})
      for (bool apagada : {true, false})
        QTest::addRow("%s, %s", caminho, apagada ? "apagada no outro balcão" : "um balcão")
            << QString::fromUtf8(caminho) << apagada;
  }
  void linhaapagada() {
    QFETCH(QString, caminho);
    QFETCH(bool, apagada);
    tres();
    frmprincipal()->item(QStringLiteral("mnutemporeal"))->trigger();
    QTreeWidget* l = frmprincipal()->listatemporeal;
    QVERIFY(descepara(1));
    if (apagada)
      outro({QStringLiteral("DELETE FROM entrada WHERE codigo = '00002/26'"),
             QStringLiteral(
                 "INSERT INTO entrada (codigo, data, hora, placa, operador, tipo, finalizado, sinal, codigocliente) "
                 "VALUES ('00004/26', '14/12/2026', '09:00:00', 'DDD4444', '00002', '0', 0, '0,00', '0000')")});
    const QStringList guardadas = estado();
    if (caminho == QStringLiteral("saída")) {
      tecla(Qt::Key_Return);
    } else {
      amb->plataforma.respostas << Resposta::Nao;
      QTest::mouseClick(frmprincipal()->cmdeditaceiculo, Qt::LeftButton);
    }
    if (!apagada) {
      if (caminho == QStringLiteral("saída")) {
        QTRY_VERIFY(janelas::existente<Frmsaida>(QStringLiteral("frmsaida")));
        QTRY_COMPARE(janelas::existente<Frmsaida>(QStringLiteral("frmsaida"))->saida->lblcodigorecibo->text(),
                     QStringLiteral("00002/26"));
      } else {
        QTRY_COMPARE(amb->plataforma.perguntas.last(),
                     QStringLiteral("O Veículo Placa: BBB-2222 ainda não foi cadastrado, deseja cadastra-lo agora?"));
      }
      return;
    }
    const QString fora = QStringLiteral(
        "A entrada 00002/26 não está no pátio: a saída deste veículo já foi registrada ou a entrada não existe.");
    QTRY_COMPARE(amb->plataforma.ultimaMensagem(), fora);
    QCOMPARE(estado(), guardadas);
    QVERIFY(saidas().isEmpty());
    QTRY_COMPARE(codigos(l), (QStringList{"00001/26", "00003/26"}));
  }
};

QTEST_MAIN(TestePatioRelido)
#include "test_patiorelido.moc"
