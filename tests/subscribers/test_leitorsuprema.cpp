// The reader routines through libfprint's virtual reader: enrolment of a
// client's and an operator's finger, a repeated enrolment, identification
// (found, operator, unknown), failed captures, retries and no reader.
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <memory>

#include "core/pastadados.h"
#include "core/registro.h"
#include "subscribers/leitorsuprema.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"

using leitorsuprema::LeitorSuprema;
using Resultado = LeitorSuprema::Resultado;

class TestLeitorSuprema : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<DedoVirtual> dedo;
  std::unique_ptr<LeitorSuprema> leitor;
  QStringList status;
  QStringList ausentes;
  // The retries the reader told, read by the virtual reader's thread.
  std::atomic<int> repeticoes{0};

  void novoleitor() {
    leitor = std::make_unique<LeitorSuprema>(
        leitorsuprema::Textos{QStringLiteral("Clique em [Iniciar Captura]"), QStringLiteral("Leitor Inativo")});
    leitor->status = [this](const QString& t) {
      status << t;
      if (t.startsWith(QStringLiteral("UFS_Extract: "))) ++repeticoes;
    };
    leitor->bancoausente = [this](const QString& a) { ausentes << a; };
  }

  // The identification that waits off the event loop, waited for here: its
  // result, and the user it found in *achado.
  Resultado identificacaoesperada(QString* achado) {
    bool fim = false;
    Resultado r = Resultado::Cancelada;
    leitor->iniciaidentificacao([&](Resultado res, const QString& usuario, const QString&) {
      r = res;
      *achado = usuario;
      fim = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(fim, 20000); }();
    return r;
  }

  // The users of the prints stored in the folder's supremabd.mdb.
  static QStringList usuarios(const QString& pasta) {
    QStringList l;
    const QString nome = QStringLiteral("usuarios_teste");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(pasta + QStringLiteral("supremabd.mdb"));
      if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT UserID FROM fingerprints ORDER BY Serial"));
        while (q.next()) l << q.value(0).toString();
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(nome);
    return l;
  }

  // Enrols dedo under usuario with the five touches the virtual reader asks.
  int inscreve(const QString& nomededo, const QString& usuario, int indice = 6) {
    dedo->envia(DedoVirtual::toques(nomededo));
    QByteArray modelo;
    int tamanho = 0;
    const bool ok = leitor->ExtractTemplateSuprema(&modelo, &tamanho);
    dedo->aguarda();
    if (!ok) return -1;
    return leitor->adicionamodelo(usuario, indice, modelo, tamanho, QStringLiteral("Nome"));
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    dedo = std::make_unique<DedoVirtual>();
    suprema::definetempos(2000, 5000);
    status.clear();
    ausentes.clear();
    repeticoes = 0;
    novoleitor();
  }
  void cleanup() {
    if (leitor) leitor->finalizasensorsuprema();
    leitor.reset();
    dedo.reset();
    amb.reset();
  }

  void inicia_com_os_textos_de_cada_passo() {
    // A setting with a final separator still finds the file.
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhoimpressao"), amb->pasta());
    QVERIFY(leitor->inicializaleitorsuprema());
    QCOMPARE(status, QStringList({"UFS_Init: OK\r\n", "UFS_GetScannerNumber: 1\r\n", "Leitor conectado\r\n",
                                  "UFD_Open: OK\r\n", "Clique em [Iniciar Captura]"}));
    status.clear();
    leitor->finalizasensorsuprema();
    QCOMPARE(status, QStringList({"UFS_Uninit: OK\r\n", "Leitor desligado!"}));
    QCOMPARE(leitor->hMatcher, 0);
  }

  void sem_leitor_ou_sem_banco() {
    qunsetenv("FP_VIRTUAL_DEVICE");
    QVERIFY(!leitor->inicializaleitorsuprema());
    QCOMPARE(status.last(), QStringLiteral("Leitor não encontrado!\r\n"));
    leitor->finalizasensorsuprema();

    status.clear();
    QFile::remove(amb->caminho(QStringLiteral("supremabd.mdb")));
    QVERIFY(!leitor->inicializaleitorsuprema());
    QCOMPARE(ausentes, QStringList{amb->caminho(QStringLiteral("supremabd.mdb"))});
    QVERIFY(status.isEmpty());
  }

  void inscreve_e_recusa_a_repeticao() {
    QVERIFY(leitor->inicializaleitorsuprema());
    status.clear();
    QCOMPARE(inscreve(QStringLiteral("cliente"), QStringLiteral("00001"), 3), int(suprema::OK));
    // Each touch of the enrolment is told.
    QVERIFY(status.contains(QStringLiteral("Coloque o dedo no leitor novamente (2 de 5)")));
    const QVariantMap linha = [this] {
      QSqlQuery q(amb->suprema());
      q.exec(QStringLiteral("SELECT UserID, FingerIndex, Memo FROM fingerprints"));
      q.next();
      return QVariantMap{{"u", q.value(0)}, {"d", q.value(1)}, {"m", q.value(2)}};
    }();
    QCOMPARE(linha.value("u").toString(), QStringLiteral("00001"));
    QCOMPARE(linha.value("d").toInt(), 3);
    QCOMPARE(linha.value("m").toString(), QStringLiteral("Nome"));

    const int st = inscreve(QStringLiteral("cliente"), QStringLiteral("00001"), 3);
    QCOMPARE(st, int(suprema::ErroBaseDuplicado));
    QVERIFY(leitor->erro.startsWith(QStringLiteral("ERROR: Sam")));
  }

  // The store identifies the finger first: under another user id of the
  // same kind (two clients, two operators) nothing is stored and that id is
  // given; the same person's finger under another index is stored as
  // before, and so is an operator's finger that a client has too (staff
  // who park as subscribers), in either order.
  void dedo_de_outro_usuario_nao_e_gravado() {
    QVERIFY(leitor->inicializaleitorsuprema());
    QCOMPARE(inscreve(QStringLiteral("ana"), QStringLiteral("00001")), int(suprema::OK));
    QCOMPARE(inscreve(QStringLiteral("ana"), QStringLiteral("00001"), 3), int(suprema::OK));
    const auto tenta = [this](const QString& usuario, const QString& nomededo, QString* dono) {
      dedo->envia(DedoVirtual::toques(nomededo));
      QByteArray modelo;
      int tamanho = 0;
      const bool lido = leitor->ExtractTemplateSuprema(&modelo, &tamanho);
      dedo->aguarda();
      if (!lido) return -1;
      *dono = QStringLiteral("x");
      return leitor->adicionamodelo(usuario, 6, modelo, tamanho, QStringLiteral("Nome"), dono);
    };
    QString dono;
    QCOMPARE(tenta(QStringLiteral("00008"), QStringLiteral("ana"), &dono), int(suprema::ErroBaseOutroUsuario));
    QCOMPARE(dono, QStringLiteral("00001"));
    // Ana is also operator 00004: stored, then refused for another operator.
    QCOMPARE(tenta(QStringLiteral("OP00004"), QStringLiteral("ana"), &dono), int(suprema::OK));
    QCOMPARE(dono, QString());
    QCOMPARE(tenta(QStringLiteral("OP00002"), QStringLiteral("ana"), &dono), int(suprema::ErroBaseOutroUsuario));
    QCOMPARE(dono, QStringLiteral("OP00004"));
    // The other order: an operator's finger first, then the same person as a client.
    QCOMPARE(tenta(QStringLiteral("OP00009"), QStringLiteral("carla"), &dono), int(suprema::OK));
    QCOMPARE(tenta(QStringLiteral("00009"), QStringLiteral("carla"), &dono), int(suprema::OK));
    QCOMPARE(usuarios(amb->pasta()), QStringList({"00001", "00001", "OP00004", "OP00009", "00009"}));
    // Another finger is no conflict.
    QCOMPARE(inscreve(QStringLiteral("bruno"), QStringLiteral("00008")), int(suprema::OK));
  }

  // A row of the table that is no print (a few bytes, a print's frame
  // round something else, any other bytes) never reaches libfprint's
  // reading, which would end the program: it is skipped and told once, the
  // other prints identify and enrol, and the row stays as it is.
  void linha_que_nao_e_impressao_data() {
    QTest::addColumn<QByteArray>("modelo");
    QTest::newRow("um byte") << QByteArray("x");
    QTest::newRow("três bytes") << QByteArray("FP3");
    // libfprint's own frame, with nothing inside where a raw or a NBIS print's data go.
    QTest::newRow("moldura sem impressão, raw") << QByteArray::fromHex(
        "465033010000007669727475616c5f6465766963650000000000000000000000000000000028292016161413");
    QTest::newRow("moldura sem impressão, NBIS") << QByteArray::fromHex(
        "465033020000007669727475616c5f6465766963650000000000000000000000000000000028292016161413");
    QTest::newRow("outro conteúdo") << QByteArray("não é uma impressão digital");
  }
  void linha_que_nao_e_impressao() {
    QFETCH(QByteArray, modelo);
    QVERIFY(leitor->inicializaleitorsuprema());
    QCOMPARE(inscreve(QStringLiteral("cliente"), QStringLiteral("00007")), int(suprema::OK));
    int serial = 0;
    {
      QSqlQuery q(amb->suprema());
      q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES ('00003', 6, :t)"));
      q.bindValue(QStringLiteral(":t"), modelo);
      QVERIFY(q.exec());
      serial = q.lastInsertId().toInt();
    }
    const QString aviso =
        QStringLiteral("Banco de impressões: a linha %1 não é uma impressão digital e foi ignorada\r\n").arg(serial);
    // Told once in the log as well.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Serial %1 não guarda uma impressão digital").arg(serial)));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("não guarda uma impressão digital")));
    // Enrolment (which matches the new finger against the stored ones first).
    status.clear();
    QCOMPARE(inscreve(QStringLiteral("outro"), QStringLiteral("00005")), int(suprema::OK));
    QCOMPARE(status.count(aviso), 1);
    // Identification, on both roads.
    status.clear();
    QString achado;
    dedo->envia({QStringLiteral("SCAN cliente")});
    QCOMPARE(leitor->identifica(&achado), Resultado::Localizado);
    dedo->aguarda();
    QCOMPARE(achado, QStringLiteral("00007"));
    dedo->envia({QStringLiteral("SCAN outro")});
    QCOMPARE(identificacaoesperada(&achado), Resultado::Localizado);
    dedo->aguarda();
    QCOMPARE(achado, QStringLiteral("00005"));
    QVERIFY(!status.contains(aviso));
    QCOMPARE(usuarios(amb->pasta()), QStringList({"00007", "00003", "00005"}));
  }

  void captura_falha_e_repeticoes() {
    QVERIFY(leitor->inicializaleitorsuprema());
    status.clear();
    // No finger: the virtual reader gives up at once.
    QByteArray modelo;
    int tamanho = 0;
    QVERIFY(!leitor->ExtractTemplateSuprema(&modelo, &tamanho));
    QCOMPARE(status.last(), QStringLiteral("Leitor Inativo"));
    QCOMPARE(tamanho, 0);

    // A poor scan asks again without ending the capture.
    status.clear();
    dedo->envia(QStringList{QStringLiteral("RETRY 1")} + DedoVirtual::toques(QStringLiteral("x")));
    QVERIFY(leitor->ExtractTemplateSuprema(&modelo, &tamanho));
    dedo->aguarda();
    QVERIFY(tamanho > 0);
    QVERIFY(status.contains(QStringLiteral("UFS_Extract: Passagem curta demais, coloque o dedo novamente\r\n")));
  }

  void identifica_cliente_operador_e_desconhecido_data() {
    QTest::addColumn<QStringList>("comandos");
    QTest::addColumn<int>("resultado");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("ultimostatus");
    QTest::newRow("cliente") << QStringList{"SCAN cliente"} << int(Resultado::Localizado) << "00007"
                             << "Coloque o dedo no leitor\r\n";
    // Identification looks for clients: an operator's finger names no one.
    QTest::newRow("operador, mesmo código") << QStringList{"SCAN operador"} << int(Resultado::NaoLocalizado) << ""
                                            << "Coloque o dedo no leitor\r\n";
    QTest::newRow("desconhecido") << QStringList{"SCAN outro"} << int(Resultado::NaoLocalizado) << ""
                                  << "Coloque o dedo no leitor\r\n";
    QTest::newRow("repetição e depois o dedo")
        << QStringList{"RETRY 2", "SCAN cliente"} << int(Resultado::Localizado) << "00007"
        << "Coloque o dedo no leitor\r\n";
    QTest::newRow("sem dedo") << QStringList{} << int(Resultado::CapturaFalhou) << ""
                              << "Leitor Inativo";
    QTest::newRow("leitor desconectado") << QStringList{"UNPLUG"} << int(Resultado::CapturaFalhou) << ""
                                         << "Leitor Inativo";
  }
  void identifica_cliente_operador_e_desconhecido() {
    QFETCH(QStringList, comandos);
    QFETCH(int, resultado);
    QFETCH(QString, usuario);
    QFETCH(QString, ultimostatus);
    QVERIFY(leitor->inicializaleitorsuprema());
    QCOMPARE(inscreve(QStringLiteral("cliente"), leitorsuprema::idusuario(QStringLiteral("00007"), false)),
             int(suprema::OK));
    QCOMPARE(inscreve(QStringLiteral("operador"), leitorsuprema::idusuario(QStringLiteral("00007"), true)),
             int(suprema::OK));
    status.clear();
    // A retry ends libfprint's identification; the touch after it is one
    // for the next, which the program starts once it heard the retry. The
    // virtual reader runs a command that comes before the end of the
    // identification has been handed over in the identification that is
    // ending, and a touch sent that early would be lost: the touch waits
    // for the retry to be heard, as a person puts the finger again once
    // the reader asks for it.
    const auto depoisdarepeticao = [this, comandos](int i) {
      int antes = 0;
      for (int k = 0; k < i; ++k) antes += comandos.at(k).startsWith(QStringLiteral("RETRY")) ? 1 : 0;
      return repeticoes.load() >= antes;
    };
    dedo->envia(comandos, depoisdarepeticao);
    QString achado;
    QCOMPARE(int(leitor->identifica(&achado)), resultado);
    dedo->aguarda();
    QCOMPARE(achado, usuario);
    QCOMPARE(status.first(), QStringLiteral("UFD_GetTemplateNumber: 2\r\n"));
    QCOMPARE(status.last(), ultimostatus);
  }

  // One person enrolled as an operator and as a client with the same
  // finger, in either order: both identifications name the client, never
  // the operator; a finger only operators have names no one; a table of
  // operators' prints alone has nothing to identify among.
  void identifica_so_entre_clientes_data() {
    QTest::addColumn<bool>("operadorprimeiro");
    QTest::addColumn<bool>("esperando");
    QTest::newRow("operador inscrito antes") << true << false;
    QTest::newRow("operador inscrito antes, sem prender a janela") << true << true;
    QTest::newRow("cliente inscrito antes") << false << false;
    QTest::newRow("cliente inscrito antes, sem prender a janela") << false << true;
  }
  void identifica_so_entre_clientes() {
    QFETCH(bool, operadorprimeiro);
    QFETCH(bool, esperando);
    QVERIFY(leitor->inicializaleitorsuprema());
    const QString operador = leitorsuprema::idusuario(QStringLiteral("00001"), true);
    const QString cliente = leitorsuprema::idusuario(QStringLiteral("00001"), false);
    QCOMPARE(cliente, QStringLiteral("00001"));
    QCOMPARE(inscreve(QStringLiteral("so operador"), QStringLiteral("OP00002")), int(suprema::OK));
    for (const QString& u : operadorprimeiro ? QStringList{operador, cliente} : QStringList{cliente, operador})
      QCOMPARE(inscreve(QStringLiteral("pessoa"), u), int(suprema::OK));
    const auto identifica = [&](const QString& nomededo, QString* achado) {
      dedo->envia({QStringLiteral("SCAN ") + nomededo});
      const Resultado r = esperando ? identificacaoesperada(achado) : leitor->identifica(achado);
      dedo->aguarda();
      return r;
    };
    QString achado;
    QCOMPARE(identifica(QStringLiteral("pessoa"), &achado), Resultado::Localizado);
    QCOMPARE(achado, QStringLiteral("00001"));
    achado.clear();
    QCOMPARE(identifica(QStringLiteral("so operador"), &achado), Resultado::NaoLocalizado);
    QCOMPARE(achado, QString());
    // The client's prints gone, the operators' stay and are not looked among.
    QVERIFY(leitorsuprema::removeimpressoes(cliente));
    QString descricao;
    QCOMPARE(leitor->identifica(&achado, &descricao), Resultado::SemModelos);
    QCOMPARE(descricao, QStringLiteral("Nenhuma impressão digital de cliente cadastrada"));
    QCOMPARE(usuarios(amb->pasta()), QStringList({"OP00002", operador}));
  }

  // A client's code that the store would read as an operator's id ("OP" and
  // the rest, as an older build let a client have) has no user id: nothing
  // is stored under it, so it can take no operator's finger nor be mistaken
  // for one; other codes, any case or spelling, are the client's as they are.
  void codigo_de_cliente_lido_como_operador_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("usuario");
    QTest::newRow("OP e o código de um operador") << "OP00001"
                                                  << "";
    QTest::newRow("OP e outro texto") << "OP77"
                                      << "";
    QTest::newRow("op minúsculo") << "op77"
                                  << "op77";
    QTest::newRow("sem zeros") << "3"
                               << "3";
    QTest::newRow("cinco algarismos") << "00003"
                                      << "00003";
  }
  void codigo_de_cliente_lido_como_operador() {
    QFETCH(QString, codigo);
    QFETCH(QString, usuario);
    QCOMPARE(leitorsuprema::idusuario(codigo, false), usuario);
    QCOMPARE(leitorsuprema::ehoperador(leitorsuprema::idusuario(codigo, true)), true);
    QVERIFY(leitor->inicializaleitorsuprema());
    QCOMPARE(inscreve(QStringLiteral("operador"), QStringLiteral("OP00001")), int(suprema::OK));
    QCOMPARE(inscreve(QStringLiteral("outro"), QStringLiteral("00003")), int(suprema::OK));
    // The client's removal never reaches the operator's prints.
    QVERIFY(leitorsuprema::removeimpressoes(leitorsuprema::idusuario(codigo, false)));
    QVERIFY(leitorsuprema::temimpressao(QStringLiteral("OP00001")));
    QCOMPARE(leitorsuprema::temimpressao(QStringLiteral("00003")), codigo != QStringLiteral("00003"));
    if (usuario.isEmpty()) {
      // Refused by the store: no finger, not even one of his own.
      QCOMPARE(inscreve(QStringLiteral("proprio"), leitorsuprema::idusuario(codigo, false)),
               int(suprema::ErroBaseParametro));
      QCOMPARE(usuarios(amb->pasta()).size(), 2);
    } else {
      QCOMPARE(inscreve(QStringLiteral("proprio"), usuario), int(suprema::OK));
      dedo->envia({QStringLiteral("SCAN proprio")});
      QString achado;
      QCOMPARE(leitor->identifica(&achado), Resultado::Localizado);
      dedo->aguarda();
      QCOMPARE(achado, usuario);
    }
  }

  void identifica_com_tabela_vazia() {
    QVERIFY(leitor->inicializaleitorsuprema());
    QString achado, descricao;
    QCOMPARE(leitor->identifica(&achado, &descricao), Resultado::SemModelos);
    QVERIFY(!descricao.isEmpty());
    QCOMPARE(status.last(), QStringLiteral("UFD_GetTemplateNumber: 0\r\n"));
  }

  void serial_sem_linha() { QCOMPARE(leitorsuprema::retornausuarioimpressao(999), QString()); }

  // The data folder moves while the reader runs: enrolment and both
  // identifications use the prints of the folder set now, and the person is
  // named from that same file.
  void segueapastadedados() {
    QVERIFY(leitor->inicializaleitorsuprema());
    QCOMPARE(inscreve(QStringLiteral("cliente"), QStringLiteral("00001")), int(suprema::OK));
    QTemporaryDir outra;
    const QString x = amb->pasta();
    const QString y = outra.path() + QStringLiteral("/Y/");
    QVERIFY(pastadados::cria(y));
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), y);
    // Serial 1 of Y's file is another person's finger.
    QCOMPARE(inscreve(QStringLiteral("outro"), QStringLiteral("07777")), int(suprema::OK));
    QCOMPARE(usuarios(x), QStringList{QStringLiteral("00001")});
    QCOMPARE(usuarios(y), QStringList{QStringLiteral("07777")});

    QString achado;
    dedo->envia({QStringLiteral("SCAN cliente")});
    QCOMPARE(leitor->identifica(&achado), Resultado::NaoLocalizado);
    dedo->aguarda();
    QCOMPARE(achado, QString());
    dedo->envia({QStringLiteral("SCAN outro")});
    QCOMPARE(leitor->identifica(&achado), Resultado::Localizado);
    dedo->aguarda();
    QCOMPARE(achado, QStringLiteral("07777"));

    // Back on X, through the identification that waits off the event loop.
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), x);
    dedo->envia({QStringLiteral("SCAN cliente")});
    QCOMPARE(identificacaoesperada(&achado), Resultado::Localizado);
    dedo->aguarda();
    QCOMPARE(achado, QStringLiteral("00001"));
  }
};

QTEST_MAIN(TestLeitorSuprema)
#include "test_leitorsuprema.moc"
