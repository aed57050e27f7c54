// The main window reaches the windows of the other parts of the program by
// name at run time, and windows hand work to each other through the
// interfaces they offer. Every such window must be registered, with the
// interface and the controls its callers use.
#include <QtTest>
#include <memory>

#include "core/consultas.h"
#include "core/janelas.h"
#include "tests/support/ambiente.h"

// Checks that each window the main window opens by name is registered, can be created and answers
// the interface its callers expect through qt_metacast. It also checks that each hand-off
// interface is offered by some registered window that implements it, and that the controls callers
// look up by object name exist. Every test function and data row runs against a fresh test
// environment, built in init and torn down in cleanup once any open windows are gone.
class TesteLigacoes : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  // QtTest calls init before every data row, so no row sees windows or data left by another.
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    // Deletes, by name, each window the tests may have created, so no instance survives into the
    // next row.
    for (const char* nome : {"frmconfiguracoes", "frmfluxodecaixa", "frmrelatorios", "frmcadastroclientes",
                             "frmcadastromensalidades", "frmcadastroveiculos", "frmsaida"})
      delete janelas::existente(QLatin1String(nome));
    // Destroys objects queued with deleteLater now, while the environment they may still use
    // exists; reset only comes after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  // The main window reaches each of these windows through its interface
  // (core/consultas.h).
  void interfaces_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QByteArray>("interface");
    QTest::newRow("Padrões do Sistema e Tarifação") << "frmconfiguracoes" << QByteArray(JanelaConfiguracoes_iid);
    QTest::newRow("caixa") << "frmfluxodecaixa" << QByteArray(JanelaCaixa_iid);
    QTest::newRow("relatórios") << "frmrelatorios" << QByteArray(JanelaRelatorios_iid);
    QTest::newRow("novo cliente") << "frmcadastroclientes" << QByteArray(JanelaCadastro_iid);
    QTest::newRow("veículo da lista") << "frmcadastroveiculos" << QByteArray(JanelaCadastro_iid);
    QTest::newRow("mensalistas") << "frmcadastromensalidades" << QByteArray(JanelaMensalidades_iid);
  }
  void interfaces() {
    QFETCH(QString, janela);
    QFETCH(QByteArray, interface);
    // Registration is checked first so a failure names the window rather than failing later on a
    // null instance.
    QVERIFY2(janelas::registrada(janela), qPrintable(janela + QStringLiteral(" não está registrada")));
    QWidget* w = janelas::instancia(janela);
    QVERIFY(w);
    // qt_metacast returns non-null only when the class declares this interface id; the message
    // gives the window and the id.
    QVERIFY2(w->qt_metacast(interface.constData()), qPrintable(janela + " " + QString::fromLatin1(interface)));
  }

  // The hand-offs between windows: each interface is offered by a registered
  // window that implements it.
  void oferecidas_data() {
    QTest::addColumn<QByteArray>("interface");
    QTest::newRow("placa para a entrada") << QByteArray(JanelaEntrada_iid);
    QTest::newRow("foto") << QByteArray(JanelaCapturaFoto_iid);
    QTest::newRow("impressão digital") << QByteArray(JanelaCapturaImpressao_iid);
    QTest::newRow("cliente") << QByteArray(JanelaClientes_iid);
  }
  void oferecidas() {
    QFETCH(QByteArray, interface);
    // An empty name means no registered window offers the interface, which the next line reports.
    const QString janela = janelas::nomede(interface.constData());
    QVERIFY2(!janela.isEmpty(), interface.constData());
    QVERIFY2(janelas::registrada(janela), qPrintable(janela));
    QWidget* w = janelas::instancia(janela);
    QVERIFY(w);
    QVERIFY2(w->qt_metacast(interface.constData()), qPrintable(janela + " " + QString::fromLatin1(interface)));
    // This window is deleted here, since cleanup deletes only the windows on its own list.
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    QVERIFY2(janelas::registrada(janela), qPrintable(janela + QStringLiteral(" não está registrada")));
    QWidget* w = janelas::instancia(janela);
    // findChild searches all descendants by object name, so a control nested inside a frame still
    // passes.
    QVERIFY2(w->findChild<QWidget*>(controle), qPrintable(janela + "." + controle));
  }
};

// QTEST_MAIN creates the application object that widgets need and runs every private slot; the moc
// include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TesteLigacoes)
#include "test_ligacoes.moc"
