// Enrolment of operators on the second fingerprint reader: the reader
// layer on libfprint's virtual reader, the index file and the side file.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/nitgen.h"
#include "operators/operadores.h"
#include "subscribers/sdksuprema.h"
#include "tests/operators/apoio.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"

using nitgen::Entrada;

// Drives the operator window's fingerprint enrolment on the second reader end to end, checking the
// messages, the two files and the operator row. Each test gets a fresh environment and virtual
// reader from init, and cleanup closes windows before dropping them. Fingers are queued on the
// reader with dedo before or during a capture. The helpers set the registry value and load
// operator 00012, read back the row or a file's raw bytes, and write raw bytes with codec_grava.
// Some tests prepare the index through nitgen::Indice and the side file through
// nitgen::gravalateral before the window reads them with inicialeitornitgen, so what the window
// builds from the files can be checked.
class TesteNitgen : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<DedoVirtual> leitor;

  PlataformaTeste& pt() { return amb->plataforma; }

  // A finger put on the virtual reader once the capture opens it.
  void dedo(const QString& nome) { leitor->envia(DedoVirtual::toques(nome)); }
  // The operator window showing operator 00012 with the second reader chosen.
  Frmcadastrooperadores* janela() {
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral(" 2"));
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    w->carregaoperadorcodigo(QStringLiteral("00012"));
    return w;
  }
  QVariantMap operador() {
    return banco::linha(amb->cadastros(), QStringLiteral("SELECT * FROM operadores WHERE codigo = '00012'"));
  }
  QByteArray bytes(const QString& arquivo) {
    QFile f(arquivo);
    // A file that cannot be opened reads as an empty array, so checks on a missing file compare
    // against QByteArray().
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    leitor = std::make_unique<DedoVirtual>();
    suprema::definetempos(2000, 5000);
    apoio::insereOperador(amb->cadastros(), QStringLiteral("00012"), QStringLiteral("Lia"), true, QStringLiteral("l"));
    // Every operator row gets values other than the defaults, so the checks after an enrolment
    // show it set only impressaoexistente and kept dedo, comissao, sobra and niveldeacesso.
    banco::executa(amb->cadastros(),
                   QStringLiteral("UPDATE operadores SET dedo = '0', comissao = '3', sobra = 1, niveldeacesso = 2"));
  }
  void cleanup() {
    apoio::fechaJanelas();
    leitor.reset();
    amb.reset();
  }

  void idDoLeitor() {
    // The reader id is the code with a leading 9, as in 00012 to 900012; the second check shows
    // 01012 keeps its own digits and does not collide with 00012.
    QCOMPARE(funcoescadastrooperadores::idleitornitgen(QStringLiteral("00012")), QStringLiteral("900012"));
    QVERIFY(funcoescadastrooperadores::idleitornitgen(QStringLiteral("01012")) !=
            funcoescadastrooperadores::idleitornitgen(QStringLiteral("00012")));
  }

  void inscreveGravaArquivosEOperador() {
    dedo(QStringLiteral("lia"));
    Frmcadastrooperadores* w = janela();
    w->cmdimpressao->click();
    leitor->aguarda();
    QTRY_COMPARE_WITH_TIMEOUT(pt().ultimaMensagem(),
                              QStringLiteral("Banco de dados de impressões digitais atualizado com sucesso!!!"), 15000);
    // A successful enrolment reports with an empty title.
    QCOMPARE(pt().mensagens.last().titulo, QString());
    QCOMPARE(bytes(nitgen::arquivolateral()), QByteArray("900012\t1\t0\r\n"));
    QVERIFY(funcoesgerais::arquivoexiste(nitgen::arquivoindice()));
    const QVariantMap r = operador();
    QCOMPARE(r.value(QStringLiteral("impressaoexistente")).toInt(), 1);
    QCOMPARE(r.value(QStringLiteral("dedo")).toString(), QStringLiteral("0"));
    QCOMPARE(r.value(QStringLiteral("comissao")).toString(), QStringLiteral("3"));
    QCOMPARE(r.value(QStringLiteral("sobra")).toInt(), 1);
    QCOMPARE(r.value(QStringLiteral("niveldeacesso")).toInt(), 2);
    // The lookup matches the whole reader id only, so the cut 9012 is not found.
    QVERIFY(w->verificaseexisteimpressao(QStringLiteral("900012")));
    QVERIFY(!w->verificaseexisteimpressao(QStringLiteral("9012")));
    // A second window reads both files back.
    apoio::fechaJanelas();
    Frmcadastrooperadores* outra = janela();
    outra->inicialeitornitgen();
    QCOMPARE(outra->ListSearchDB->topLevelItemCount(), 1);
    QVERIFY(outra->verificaseexisteimpressao(QStringLiteral("900012")));
  }

  // A finger enrolled on the page of an operator whose code is longer than
  // the code box marks his row, and the reader knows it by his whole code,
  // with the operator whose code is its cut present.
  void inscreveCodigoInteiro_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("vizinho");
    QTest::newRow("00012") << QStringLiteral("00012") << QStringLiteral("0000000001");
    QTest::newRow("0000000001") << QStringLiteral("0000000001") << QStringLiteral("00000000012");
    QTest::newRow("00000000012") << QStringLiteral("00000000012") << QStringLiteral("0000000001");
  }
  void inscreveCodigoInteiro() {
    QFETCH(QString, codigo);
    QFETCH(QString, vizinho);
    // Both long-code operators exist in every row, so each enrolled code has a neighbour whose
    // code is its cut or its extension.
    for (const QString& c : {QStringLiteral("0000000001"), QStringLiteral("00000000012")})
      apoio::insereOperador(amb->cadastros(), c, QStringLiteral("Operador ") + c, true, QStringLiteral("s"));
    dedo(QStringLiteral("lia"));
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral(" 2"));
    Frmcadastrooperadores* w = frmcadastrooperadores();
    janelas::mostra(w);
    w->carregaoperadorcodigo(codigo);
    // The press goes through keyboard focus and a Space key rather than click(), so the window
    // must be active and the button focused first.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->cmdimpressao->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmdimpressao));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    leitor->aguarda();
    QTRY_COMPARE_WITH_TIMEOUT(pt().ultimaMensagem(),
                              QStringLiteral("Banco de dados de impressões digitais atualizado com sucesso!!!"), 15000);
    // The side file holds 9 followed by the whole code, for example 900000000012 for 00000000012,
    // never a cut of it.
    QCOMPARE(bytes(nitgen::arquivolateral()), (QStringLiteral("9") + codigo + QStringLiteral("\t1\t0\r\n")).toLatin1());
    auto marcado = [this](const QString& c) {
      return banco::valor(amb->cadastros(),
                          QStringLiteral("SELECT impressaoexistente FROM operadores WHERE codigo = :c"),
                          {{QStringLiteral(":c"), c}})
          .toInt();
    };
    QCOMPARE(marcado(codigo), 1);
    // Only the enrolled operator's row is marked; the neighbour keeps 0.
    QCOMPARE(marcado(vizinho), 0);
    QVERIFY(w->optimpressaosim->isChecked());
  }

  void semLeitorOuCancelada_data() {
    QTest::addColumn<bool>("configurado");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem leitor") << false << QStringLiteral("Sensor Nitgen não conectado!");
    QTest::newRow("sem dedo") << true << QStringLiteral("Captura Cancelada!");
  }
  void semLeitorOuCancelada() {
    QFETCH(bool, configurado);
    QFETCH(QString, mensagem);
    // Without this variable libfprint's virtual device is not set up, so no reader is found and
    // the "not connected" message is expected instead of a cancelled capture.
    if (!configurado) qunsetenv("FP_VIRTUAL_DEVICE");
    Frmcadastrooperadores* w = janela();
    w->cmdimpressao->click();
    QTRY_COMPARE_WITH_TIMEOUT(pt().mensagens.size(), 1, 15000);
    QCOMPARE(pt().ultimaMensagem(), mensagem);
    QCOMPARE(pt().mensagens.last().titulo, QString());
    // In both cases nothing is marked and neither file is created.
    QCOMPARE(operador().value(QStringLiteral("impressaoexistente")).toInt(), 0);
    QVERIFY(!QFile::exists(nitgen::arquivoindice()));
    QVERIFY(!QFile::exists(nitgen::arquivolateral()));
  }

  void existenteRemovidaAntesDaCaptura() {
    nitgen::Indice indice;
    // Two templates are stored under 900012 and one under 900007; adiciona and salva are expected
    // to return 0.
    QCOMPARE(indice.adiciona("x1\nx2", 900012), 0);
    QCOMPARE(indice.adiciona("y", 900007), 0);
    QCOMPARE(indice.salva(nitgen::arquivoindice()), 0);
    QVERIFY(nitgen::gravalateral(indice.entradas()));
    Frmcadastrooperadores* w = janela();
    w->inicialeitornitgen();
    // The list has one row per template, so three rows for two ids.
    QCOMPARE(w->ListSearchDB->topLevelItemCount(), 3);
    // No: nothing changes.
    pt().respostas << Resposta::Nao;
    w->cmdimpressao->click();
    QCOMPARE(pt().perguntas.last(), QStringLiteral("Já existe impressão cadastrada com este código, deseja apaga-la ?"));
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Captura de impressão cancelada!"));
    // Answering No leaves all three side file entries in place.
    QCOMPARE(nitgen::lelateral().size(), 3);
    // Yes, then the capture is cancelled: the removal stays saved.
    pt().respostas << Resposta::Sim;
    w->cmdimpressao->click();
    QTRY_COMPARE_WITH_TIMEOUT(pt().ultimaMensagem(), QStringLiteral("Captura Cancelada!"), 15000);
    // After Yes the entries of 900012 are removed and saved to both files before the capture
    // starts, so a cancelled capture does not bring them back.
    QCOMPARE(nitgen::lelateral(), (QList<Entrada>{{900007, 1, 0}}));
    nitgen::Indice lido;
    QCOMPARE(lido.carrega(nitgen::arquivoindice()), 0);
    QCOMPARE(lido.entradas(), (QList<Entrada>{{900007, 1, 0}}));
  }

  // While the reader waits for the finger the program goes on: its timers
  // fire, and the enrolment still ends when the finger comes.
  void esperaNaoPrendeOPrograma() {
    // Raises the first time given to suprema::definetempos from init's 2000 to 20000 while keeping
    // the second.
    suprema::definetempos(20000, 5000);
    Frmcadastrooperadores* w = janela();
    QTimer relogio;
    relogio.setInterval(20);
    QSignalSpy batidas(&relogio, &QTimer::timeout);
    relogio.start();
    w->cmdimpressao->click();
    // No finger yet: the press came back and the wait goes on, with the timer firing.
    const int antes = batidas.count();
    // Stops on three more timer ticks or on any message; the next check then requires it was the
    // ticks, which shows the event loop kept running while the capture waited.
    QTRY_VERIFY_WITH_TIMEOUT(batidas.count() >= antes + 3 || !pt().mensagens.isEmpty(), 10000);
    QVERIFY(pt().mensagens.isEmpty());
    // A second press while waiting starts nothing.
    w->cmdimpressao->click();
    QVERIFY(pt().mensagens.isEmpty());
    dedo(QStringLiteral("lia"));
    QTRY_COMPARE_WITH_TIMEOUT(pt().ultimaMensagem(),
                              QStringLiteral("Banco de dados de impressões digitais atualizado com sucesso!!!"), 15000);
    QCOMPARE(pt().mensagens.size(), 1);
    QCOMPARE(bytes(nitgen::arquivolateral()), QByteArray("900012\t1\t0\r\n"));
    QCOMPARE(operador().value(QStringLiteral("impressaoexistente")).toInt(), 1);
  }

  // Closing the window ends its wait at once, and the reader enrols the next time.
  void fecharTerminaEspera() {
    suprema::definetempos(20000, 5000);
    Frmcadastrooperadores* w = janela();
    w->cmdimpressao->click();
    QTimer relogio;
    relogio.setInterval(20);
    QSignalSpy batidas(&relogio, &QTimer::timeout);
    relogio.start();
    QTRY_VERIFY_WITH_TIMEOUT(batidas.count() >= 3, 10000);
    QVERIFY(pt().mensagens.isEmpty());
    apoio::fechaJanelas();
    // Closing during the wait writes no side file.
    QVERIFY(!QFile::exists(nitgen::arquivolateral()));
    pt().mensagens.clear();
    dedo(QStringLiteral("lia"));
    // A new window enrols with the same reader, showing the closed window's wait was released.
    w = janela();
    w->cmdimpressao->click();
    QTRY_COMPARE_WITH_TIMEOUT(pt().ultimaMensagem(),
                              QStringLiteral("Banco de dados de impressões digitais atualizado com sucesso!!!"), 15000);
    QCOMPARE(bytes(nitgen::arquivolateral()), QByteArray("900012\t1\t0\r\n"));
  }

  void jaNoIndiceSemEstarNaLista() {
    nitgen::Indice indice;
    indice.adiciona("x", 900012);
    QCOMPARE(indice.salva(nitgen::arquivoindice()), 0);
    // The index knows 900012 but the side file is empty, so the window's list has nothing to offer
    // for removal.
    QVERIFY(nitgen::gravalateral({}));
    dedo(QStringLiteral("nova"));
    Frmcadastrooperadores* w = janela();
    w->cmdimpressao->click();
    leitor->aguarda();
    QTRY_COMPARE_WITH_TIMEOUT(pt().ultimaMensagem(),
                              QStringLiteral("Já havia impressão cadastrada com o código: 900012.Tente remove-la!"),
                              15000);
    // The enrolment is refused under its own title and the operator stays unmarked.
    QCOMPARE(pt().mensagens.last().titulo, QStringLiteral("Captura não realizada!"));
    QCOMPARE(operador().value(QStringLiteral("impressaoexistente")).toInt(), 0);
  }

  void arquivoLateral() {
    // Lines that are blank, have only two fields or have a non-numeric id are dropped on reading;
    // only 9012 and 7 survive.
    QVERIFY(codec_grava(nitgen::arquivolateral(), "9012\t1\t0\r\n\r\n9012\t2\r\nabc\t1\t0\r\n7\t3\t4\r\n"));
    nitgen::Indice indice;
    QCOMPARE(indice.salva(nitgen::arquivoindice()), 0);
    Frmcadastrooperadores* w = janela();
    w->inicialeitornitgen();
    // The list gets one row per kept line, with id, second and third field in its columns.
    QCOMPARE(w->ListSearchDB->topLevelItemCount(), 2);
    QCOMPARE(w->ListSearchDB->topLevelItem(0)->text(0), QStringLiteral("9012"));
    QCOMPARE(w->ListSearchDB->topLevelItem(0)->text(1), QStringLiteral("1"));
    QCOMPARE(w->ListSearchDB->topLevelItem(0)->text(2), QStringLiteral("0"));
    // Saving writes back only the kept rows in their order, with CRLF endings.
    w->salvaimpressaoemarquivo();
    QCOMPARE(bytes(nitgen::arquivolateral()), QByteArray("9012\t1\t0\r\n7\t3\t4\r\n"));
  }

  void semIndiceListaVazia() {
    // A side file alone, without an index, gives an empty list and no message.
    QVERIFY(codec_grava(nitgen::arquivolateral(), "900012\t1\t0\r\n"));
    Frmcadastrooperadores* w = janela();
    w->inicialeitornitgen();
    QCOMPARE(w->ListSearchDB->topLevelItemCount(), 0);
    QVERIFY(!w->verificaseexisteimpressao(QStringLiteral("900012")));
    QVERIFY(pt().mensagens.isEmpty());
    // An index that cannot be read is reported and the side file is left alone.
    QVERIFY(codec_grava(nitgen::arquivoindice(), "lixo"));
    w->carregarbancodeimpressao();
    QCOMPARE(pt().mensagens.last().titulo, QStringLiteral("Error"));
    // The unreadable index is reported with an Error title and a message ending in the code shown
    // in brackets.
    QVERIFY(pt().ultimaMensagem().endsWith(QStringLiteral("[1025]")));
    QCOMPARE(w->ListSearchDB->topLevelItemCount(), 0);
    // No enrolment, and no save, writes the empty index over that file.
    pt().mensagens.clear();
    w->cmdimpressao->click();
    // The press reports one Error and starts no capture.
    QCOMPARE(pt().mensagens.size(), 1);
    QCOMPARE(pt().mensagens.last().titulo, QStringLiteral("Error"));
    w->salvaimpressaoemarquivo();
    QCOMPARE(pt().mensagens.last().titulo, QStringLiteral("Error"));
    // Neither the enrolment attempt nor the save overwrote the unreadable index or the side file.
    QCOMPARE(bytes(nitgen::arquivoindice()), QByteArray("lixo"));
    QCOMPARE(bytes(nitgen::arquivolateral()), QByteArray("900012\t1\t0\r\n"));
    QCOMPARE(operador().value(QStringLiteral("impressaoexistente")).toInt(), 0);
  }

 private:
  // Writes the bytes as given with no conversion; true only if the file opens and every byte is
  // written.
  static bool codec_grava(const QString& arquivo, const QByteArray& dados) {
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
  }
};

QTEST_MAIN(TesteNitgen)
#include "test_nitgen.moc"
