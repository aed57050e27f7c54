// The main window reaches the windows of the other parts of the program by
// name at run time. For every such window that this build holds, the
// procedures and controls its commands use must be there, under the names the
// commands call; a window not in this build yet is skipped.
#include <QtTest>
#include <memory>

#include "core/janelas.h"
#include "yard/outrasjanelas.h"
#include "tests/support/ambiente.h"

class TesteLigacoes : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    for (const char* nome : {"frmconfiguracoes", "frmfluxodecaixa", "frmrelatorios", "frmcadastroclientes",
                             "frmcadastromensalidades", "frmcadastroveiculos", "frmsaida"})
      delete janelas::existente(QLatin1String(nome));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  void procedimentos_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("procedimento");
    QTest::addColumn<int>("aridade");
    QTest::newRow("Padrões do Sistema") << "frmconfiguracoes" << "janelaconfiguracoes" << 0;
    QTest::newRow("Tarifação") << "frmconfiguracoes" << "janelacobranca" << 0;
    QTest::newRow("estado do caixa") << "frmfluxodecaixa" << "exibefluxo" << 0;
    QTest::newRow("abertura do caixa") << "frmfluxodecaixa" << "abrecaixa" << 0;
    QTest::newRow("relatório de mensalistas") << "frmrelatorios" << "janelarelatoriomensalistas" << 0;
    QTest::newRow("entradas e saídas do dia") << "frmrelatorios" << "gerarelatorioacessosperiodo" << 4;
    QTest::newRow("cadastro de mensalistas") << "frmcadastromensalidades" << "janelamensalidade" << 0;
    QTest::newRow("recebimento") << "frmcadastromensalidades" << "recebimentodemensalidade" << 0;
  }
  void procedimentos() {
    QFETCH(QString, janela);
    QFETCH(QString, procedimento);
    QFETCH(int, aridade);
    if (!janelas::registrada(janela)) QSKIP("janela ainda não faz parte do programa");
    QWidget* w = janelas::instancia(janela);
    QVERIFY(w);
    const QMetaObject* mo = w->metaObject();
    bool tem = false;
    for (int i = 0; i < mo->methodCount(); ++i)
      tem = tem || (mo->method(i).name() == procedimento.toLatin1() && mo->method(i).parameterCount() == aridade &&
                    mo->method(i).access() == QMetaMethod::Public);
    QVERIFY2(tem, qPrintable(janela + "." + procedimento));
  }

  // The new client and the vehicle shown from the yard list go through the
  // registration-window interface.
  void cadastros_data() {
    QTest::addColumn<QString>("janela");
    QTest::newRow("novo cliente") << "frmcadastroclientes";
    QTest::newRow("veículo da lista") << "frmcadastroveiculos";
  }
  void cadastros() {
    QFETCH(QString, janela);
    if (!janelas::registrada(janela)) QSKIP("janela ainda não faz parte do programa");
    QVERIFY(qobject_cast<JanelaCadastro*>(janelas::instancia(janela)));
  }

  void controles_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("controle");
    QTest::newRow("saída, placa 0") << "frmsaida" << "txtplaca_0";
    QTest::newRow("saída, placa 1") << "frmsaida" << "txtplaca_1";
    QTest::newRow("veículos, placa 0") << "frmcadastroveiculos" << "txtplaca_0";
    QTest::newRow("veículos, placa 1") << "frmcadastroveiculos" << "txtplaca_1";
    QTest::newRow("relatórios, fluxo") << "frmrelatorios" << "opttiporelatorio_0";
    QTest::newRow("relatórios, acessos") << "frmrelatorios" << "opttiporelatorio_2";
    QTest::newRow("caixa, ferramentas") << "frmfluxodecaixa" << "frameferramentasfluxo";
    QTest::newRow("caixa, fluxo") << "frmfluxodecaixa" << "Framefechacaixa";
    QTest::newRow("caixa, injeção") << "frmfluxodecaixa" << "Frameinjecao";
    QTest::newRow("caixa, sangria") << "frmfluxodecaixa" << "Framesangria";
  }
  void controles() {
    QFETCH(QString, janela);
    QFETCH(QString, controle);
    if (!janelas::registrada(janela)) QSKIP("janela ainda não faz parte do programa");
    QWidget* w = janelas::instancia(janela);
    QVERIFY2(w->findChild<QWidget*>(controle), qPrintable(janela + "." + controle));
  }
};

QTEST_MAIN(TesteLigacoes)
#include "test_ligacoes.moc"
