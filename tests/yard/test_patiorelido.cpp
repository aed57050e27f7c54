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

#include "tests/cashbox/outrobalcao.h"
#include "tests/yard/balcao.h"
#include "yard/frmsaida.h"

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

}  // namespace

class TestePatioRelido : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  void outro(const QStringList& comandos) { outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), comandos); }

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
  // Its row leaves the list, the others stay. An exit refused while the
  // entry is still open (an exit row stored beside it by an older build)
  // keeps its row; with one counter the exit closes it as always.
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
        << "A saída da entrada 00002/26 já foi registrada. Nada foi gravado."
        << QStringList{"00001/26", "00002/26", "00003/26"};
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
    tecla(Qt::Key_Return);
    if (mensagem.isEmpty()) {
      QTRY_COMPARE(saidas().size(), 1);
      QCOMPARE(saidas()[0].value("codigo").toString(), QStringLiteral("00002/26"));
    } else {
      QTRY_COMPARE(amb->plataforma.ultimaMensagem(), mensagem);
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
      QTRY_COMPARE(saidas().size(), 1);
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
    QTRY_COMPARE(saidas().size(), 1);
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
};

QTEST_MAIN(TestePatioRelido)
#include "test_patiorelido.moc"
