// The companion program run as itself on a temporary folder, its reader
// libfprint's virtual one: the hand-over files byte for byte, one instance
// at a time, the stop file, and its end with the program that started it.
#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "companion/acompanhante.h"
#include "core/banco.h"
#include "core/codec.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "subscribers/frmrecepcao.h"
#include "subscribers/leitorsuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"

class TestTolvanesup : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<DedoVirtual> dedo;
  std::vector<std::unique_ptr<QProcess>> processos;

  QByteArray bytes(const QString& nome) {
    QFile f(amb->caminho(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool espera(const std::function<bool()>& condicao, int ms) {
    QElapsedTimer t;
    t.start();
    while (!condicao()) {
      if (t.elapsed() > ms) return false;
      QTest::qWait(50);
    }
    return true;
  }
  // The pid in the companion's lock; 0 when there is no lock.
  static qint64 pidacompanhante() {
    QLockFile trava(acompanhante::arquivotrava());
    qint64 pid = 0;
    QString maquina, programa;
    return trava.getLockInfo(&pid, &maquina, &programa) ? pid : 0;
  }
  // A process that ended but was not yet reaped counts as gone.
  static bool vivo(qint64 pid) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!estado.open(QIODevice::ReadOnly)) return true;
    const QByteArray linha = estado.readAll();
    const int fim = linha.lastIndexOf(')');
    return fim < 0 || linha.mid(fim + 2, 1) != "Z";
  }
  QProcess* inicia() {
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(TOLVANESUP), {});
    p->waitForStarted(5000);
    processos.push_back(std::move(p));
    return processos.back().get();
  }
  // Enrols a finger under usuario in the folder's database, in this process.
  void inscreve(const QString& nomededo, const QString& usuario) {
    DedoVirtual d;
    leitorsuprema::LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    d.envia(DedoVirtual::toques(nomededo));
    QByteArray modelo;
    int tamanho = 0;
    QVERIFY(l.ExtractTemplateSuprema(&modelo, &tamanho));
    d.aguarda();
    QCOMPARE(l.adicionamodelo(usuario, 6, modelo, tamanho, QStringLiteral("Fulano")), 0);
    l.finalizasensorsuprema();
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    suprema::definetempos(2000, 5000);
    // Without a final separator the companion still finds its folder.
    QString pasta = amb->pasta();
    pasta.chop(1);
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhoimpressao"), pasta);
    inscreve(QStringLiteral("cliente"), QStringLiteral("00012"));
    dedo = std::make_unique<DedoVirtual>();
  }
  void cleanup() {
    // A companion that a failed check left running goes with the test.
    const qint64 pid = pidacompanhante();
    if (vivo(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
    janelas::fecha(QStringLiteral("frmrecepcao"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Frmrecepcao::defineprogramaacompanhante(QString());
    for (auto& p : processos) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(3000);
      }
    }
    processos.clear();
    dedo.reset();
    amb.reset();
  }

  void identifica_e_entrega_os_arquivos() {
    QProcess* p = inicia();
    dedo->envia({QStringLiteral("SCAN cliente")});
    QVERIFY(espera([&] { return !bytes(QStringLiteral("suprematmp.nit")).isEmpty(); }, 15000));
    QCOMPARE(bytes(QStringLiteral("suprematmp.nit")), QByteArray("\"00012\"\r\n"));
    QVERIFY(espera(
        [&] {
          return bytes(QStringLiteral("suprematmp2.nit")) ==
                 "\"" + codec::paraCp1252(QStringLiteral("Funcionário localizado: 00012")) + "\"\r\n";
        },
        5000));
    // The still picture, saved as a bitmap under its old name.
    QVERIFY(bytes(QStringLiteral("pictmp.jpg")).startsWith("BM"));
    QCOMPARE(p->state(), QProcess::Running);
  }

  // One person, operator 00005 and client 00005, enrolled the same finger
  // (as an operator first, or as a client first): the companion hands over
  // the client's code; a finger only an operator has hands over nothing.
  void identifica_so_entre_clientes_data() {
    QTest::addColumn<bool>("operadorprimeiro");
    QTest::newRow("operador antes") << true;
    QTest::newRow("cliente antes") << false;
  }
  void identifica_so_entre_clientes() {
    QFETCH(bool, operadorprimeiro);
    const QString operador = leitorsuprema::idusuario(QStringLiteral("00005"), true);
    const QString cliente = leitorsuprema::idusuario(QStringLiteral("00005"), false);
    // The enrolment's own reader comes and goes before the companion's.
    dedo.reset();
    for (const QString& u : operadorprimeiro ? QStringList{operador, cliente} : QStringList{cliente, operador})
      inscreve(QStringLiteral("pessoa"), u);
    inscreve(QStringLiteral("so operador"), QStringLiteral("OP00006"));
    dedo = std::make_unique<DedoVirtual>();
    QProcess* p = inicia();
    dedo->envia({QStringLiteral("SCAN so operador"), QStringLiteral("SCAN pessoa")});
    QVERIFY(espera([&] { return !bytes(QStringLiteral("suprematmp.nit")).isEmpty(); }, 20000));
    dedo->aguarda();
    QCOMPARE(bytes(QStringLiteral("suprematmp.nit")), QByteArray("\"00005\"\r\n"));
    QCOMPARE(p->state(), QProcess::Running);
  }

  void uma_instancia_por_pasta() {
    QProcess* primeiro = inicia();
    QVERIFY(espera([&] { return !bytes(QStringLiteral("suprematmp2.nit")).isEmpty(); }, 10000));
    QProcess* segundo = inicia();
    QVERIFY(segundo->waitForFinished(3000));
    QCOMPARE(segundo->exitCode(), 0);
    QCOMPARE(primeiro->state(), QProcess::Running);
  }

  void obedece_a_parada_e_ignora_a_vazia() {
    QProcess* p = inicia();
    QVERIFY(espera([&] { return !bytes(QStringLiteral("suprematmp2.nit")).isEmpty(); }, 10000));
    const QString parada = amb->caminho(QStringLiteral("suprematmp3.nit"));
    // An empty stop file counts as missing: neither obeyed nor removed.
    QFile vazio(parada);
    QVERIFY(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    QVERIFY(!p->waitForFinished(4000));
    QVERIFY(QFile::exists(parada));

    // The stop line is checked beside the folder's files and then put in
    // place whole: once there, the companion may take it away at any moment.
    const QString pronta = amb->caminho(QStringLiteral("parada.pronta"));
    QVERIFY(leitorsuprema::gravalinha(pronta, QStringLiteral("1")));
    QCOMPARE(bytes(QStringLiteral("parada.pronta")), QByteArray("\"1\"\r\n"));
    QVERIFY(QFile::remove(parada));
    QVERIFY(QFile::rename(pronta, parada));
    QVERIFY(p->waitForFinished(20000));
    QCOMPARE(p->exitStatus(), QProcess::NormalExit);
    QVERIFY(!QFile::exists(parada));
  }

  void arquivos_de_troca_trocam_links_sem_segui_los() {
    // Every hand-over name a link to a file of someone else's.
    const QStringList nomes = {QStringLiteral("suprematmp.nit"), QStringLiteral("suprematmp2.nit"),
                               QStringLiteral("pictmp.jpg")};
    for (const QString& nome : nomes) {
      QFile alvo(amb->caminho(nome + QStringLiteral(".outro")));
      QVERIFY(alvo.open(QIODevice::WriteOnly));
      alvo.write("de outra pessoa\n");
      alvo.close();
      QVERIFY(QFile::link(alvo.fileName(), amb->caminho(nome)));
    }
    QProcess* p = inicia();
    dedo->envia({QStringLiteral("SCAN cliente")});
    QTRY_COMPARE_WITH_TIMEOUT(bytes(QStringLiteral("suprematmp.nit")), QByteArray("\"00012\"\r\n"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(bytes(QStringLiteral("pictmp.jpg")).startsWith("BM"), 10000);
    // parvela's stop file goes the same way.
    QFile alvo(amb->caminho(QStringLiteral("suprematmp3.nit.outro")));
    QVERIFY(alvo.open(QIODevice::WriteOnly));
    alvo.write("de outra pessoa\n");
    alvo.close();
    QVERIFY(QFile::link(alvo.fileName(), amb->caminho(QStringLiteral("suprematmp3.nit"))));
    QVERIFY(leitorsuprema::gravalinha(leitorsuprema::arquivoparada(), QStringLiteral("1")));
    QVERIFY(p->waitForFinished(20000));
    for (const QString& nome : nomes + QStringList{QStringLiteral("suprematmp3.nit")}) {
      QCOMPARE(bytes(nome + QStringLiteral(".outro")), QByteArray("de outra pessoa\n"));
      QVERIFY2(!QFileInfo(amb->caminho(nome)).isSymLink(), qPrintable(nome));
    }
    // No file of the writes is left behind.
    QCOMPARE(QDir(amb->pasta()).entryList({QStringLiteral("*.??????")}, QDir::Files), QStringList());
  }

  void aviso_do_banco_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("comeco");
    QTest::newRow("ausente") << QByteArray() << "Banco de dados de impressão digital Suprema não encontrado! (";
    QTest::newRow("danificado") << QByteArray(4096, '\x5a') << "O arquivo supremabd.mdb da pasta ";
    QTest::newRow("sem a tabela") << QByteArray("base") << "O arquivo supremabd.mdb da pasta ";
    QTest::newRow("vazio") << QByteArray("vazia") << "O banco de dados de impressão digital Suprema está vazio! (";
  }
  void aviso_do_banco() {
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, comeco);
    const QString arquivo = amb->caminho(QStringLiteral("outra/supremabd.mdb"));
    QVERIFY(QDir().mkpath(amb->caminho(QStringLiteral("outra"))));
    if (conteudo == "base" || conteudo == "vazia") {
      {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("aviso"));
        db.setDatabaseName(arquivo);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(conteudo == "base" ? QStringLiteral("CREATE TABLE outra (x)")
                                          : QStringLiteral("CREATE TABLE fingerprints (Serial INTEGER PRIMARY KEY, "
                                                           "UserID TEXT, Template1 BLOB)")));
        db.close();
      }
      QSqlDatabase::removeDatabase(QStringLiteral("aviso"));
    } else if (!conteudo.isEmpty()) {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(conteudo);
    }
    const acompanhante::Aviso aviso = acompanhante::avisobanco(arquivo);
    QVERIFY2(aviso.texto.startsWith(comeco), qPrintable(aviso.texto));
    QVERIFY2(aviso.texto.contains(amb->caminho(QStringLiteral("outra"))), qPrintable(aviso.texto));
    if (comeco.startsWith(QStringLiteral("O arquivo")))
      QCOMPARE(aviso.texto, banco::textoDoErro(ErroBanco::Tipo::NaoEBase, arquivo));
    // The folder's own database lets the companion start.
    QCOMPARE(acompanhante::avisobanco(leitorsuprema::arquivobanco()).texto, QString());
  }

  void o_fim_do_programa_leva_o_acompanhante_data() {
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("ordenado");
    QTest::newRow("SIGTERM") << int(SIGTERM) << true;
    QTest::newRow("SIGINT") << int(SIGINT) << true;
    QTest::newRow("SIGHUP") << int(SIGHUP) << true;
    QTest::newRow("SIGKILL") << int(SIGKILL) << false;
  }
  void o_fim_do_programa_leva_o_acompanhante() {
    QFETCH(int, sinal);
    QFETCH(bool, ordenado);
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("1"));
    opcao::supremamanual.grava(false);
    auto programa = std::make_unique<QProcess>();
    programa->setProcessChannelMode(QProcess::ForwardedChannels);
    programa->start(QStringLiteral(PROGRAMACOMACOMPANHANTE), {QStringLiteral(TOLVANESUP)});
    QVERIFY(programa->waitForStarted(10000));
    QProcess* pai = programa.get();
    processos.push_back(std::move(programa));
    // The companion runs once it holds its lock and wrote a status.
    QTRY_VERIFY_WITH_TIMEOUT(vivo(pidacompanhante()) && !bytes(QStringLiteral("suprematmp2.nit")).isEmpty(), 30000);
    const qint64 pid = pidacompanhante();
    QVERIFY(pid != pai->processId());
    QCOMPARE(::kill(static_cast<pid_t>(pai->processId()), sinal), 0);
    QVERIFY(pai->waitForFinished(30000));
    if (ordenado) {
      // parvela's own end: the stop file written and obeyed (the companion
      // took it away and let its lock go) before parvela itself ended.
      QCOMPARE(pai->exitStatus(), QProcess::NormalExit);
      QCOMPARE(pai->exitCode(), 0);
      QVERIFY(!vivo(pid));
      QVERIFY(!QFile::exists(leitorsuprema::arquivoparada()));
      QVERIFY(!QFile::exists(acompanhante::arquivotrava()));
    } else {
      // Nothing ran in parvela: the companion ends by itself.
      QTRY_VERIFY_WITH_TIMEOUT(!vivo(pid), 30000);
    }
  }

  void janela_nova_para_o_acompanhante_de_outro() {
    // A companion that the window did not start holds the folder.
    QProcess* outro = inicia();
    QTRY_VERIFY_WITH_TIMEOUT(
        pidacompanhante() == outro->processId() && !bytes(QStringLiteral("suprematmp2.nit")).isEmpty(), 30000);
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("1"));
    opcao::supremamanual.grava(false);
    Frmrecepcao::defineprogramaacompanhante(QStringLiteral(TOLVANESUP));
    auto* w = janelas::instancia<Frmrecepcao>(QStringLiteral("frmrecepcao"));
    janelas::mostra(w);
    // It was asked through the stop file and ended; the window's own runs.
    QVERIFY(outro->state() == QProcess::NotRunning || outro->waitForFinished(30000));
    QCOMPARE(outro->exitStatus(), QProcess::NormalExit);
    QVERIFY(w->acompanhante());
    QVERIFY(w->acompanhante()->waitForStarted(10000));
    QTRY_COMPARE_WITH_TIMEOUT(pidacompanhante(), w->acompanhante()->processId(), 30000);
    janelas::fecha(QStringLiteral("frmrecepcao"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Frmrecepcao::defineprogramaacompanhante(QString());
    QVERIFY(!vivo(pidacompanhante()));
  }

  void sem_leitor_termina_no_primeiro_ciclo() {
    qunsetenv("FP_VIRTUAL_DEVICE");
    QProcess* p = inicia();
    QVERIFY(p->waitForFinished(10000));
    QVERIFY(bytes(QStringLiteral("suprematmp2.nit")).startsWith("\"Leitor Inativo! "));
    QVERIFY(bytes(QStringLiteral("suprematmp.nit")).isEmpty());
  }

  void formato_da_linha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("status com fim de linha") << "UFS_Init: OK\r\n" << QByteArray("\"UFS_Init: OK\r\n\"\r\n");
    QTest::newRow("acentos em Windows-1252") << "Impressão" << QByteArray("\"Impress\xe3o\"\r\n");
  }
  void formato_da_linha() {
    QFETCH(QString, texto);
    QFETCH(QByteArray, esperado);
    const QString arquivo = amb->caminho(QStringLiteral("linha.nit"));
    QVERIFY(leitorsuprema::gravalinha(arquivo, QStringLiteral("um texto mais longo que o próximo")));
    QVERIFY(leitorsuprema::gravalinha(arquivo, texto));
    QCOMPARE(bytes(QStringLiteral("linha.nit")), esperado);
    QCOMPARE(leitorsuprema::lelinha(arquivo), texto);
  }
};

QTEST_MAIN(TestTolvanesup)
#include "test_tolvanesup.moc"
