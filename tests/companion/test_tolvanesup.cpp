// The companion program run as itself on a temporary folder, its reader
// libfprint's virtual one: the hand-over files byte for byte, one instance
// at a time, and the stop file.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <memory>

#include "core/codec.h"
#include "core/registro.h"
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

    QVERIFY(leitorsuprema::gravalinha(parada, QStringLiteral("1")));
    QCOMPARE(bytes(QStringLiteral("suprematmp3.nit")), QByteArray("\"1\"\r\n"));
    QVERIFY(p->waitForFinished(10000));
    QVERIFY(!QFile::exists(parada));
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
