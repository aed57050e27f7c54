// The enrolment window driven by its buttons, on libfprint's virtual
// reader: a client's and an operator's finger stored under their codes, a
// repeated finger, a failed capture, no reader, no database, and the
// window's states on screen.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "core/funcoesimpressaodigital.h"
#include "core/pastadados.h"
#include "operators/operadores.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "subscribers/frmcapturaimpressao.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/subscribers/pinturas.h"
#include "tests/support/ambiente.h"
#include "tests/support/verificajanela.h"


class TestFrmcapturaimpressao : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<DedoVirtual> dedo;

  // What the event loop still owes from the row before: a change of data
  // folder concludes from there (it closes the windows and tells the
  // operator), and must not land inside the next row's window.
  static void descarrega() {
    for (int i = 0; i < 10; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  // The window, or nullptr when it did not open: each row checks it.
  Frmcapturaimpressao* abre(const QString& nome, const QString& codigo, bool operador = false) {
    descarrega();
    funcoesimpressaodigital::capturaimpressaodigital(nome, codigo, operador);
    auto* w = janelas::existente<Frmcapturaimpressao>(QStringLiteral("frmcapturaimpressao"));
    if (!w) return nullptr;
    verificajanela::maximiza(w);
    QCoreApplication::processEvents();  // the reader starts once the window shows
    return w;
  }
  void fecha() {
    janelas::fecha(QStringLiteral("frmcapturaimpressao"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Chooses the finger and waits for its capture to end.
  bool captura(Frmcapturaimpressao* w, int indice, const QStringList& comandos) {
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    dedo->envia(comandos);
    QTest::mouseClick(w->cmddedo[indice], Qt::LeftButton);
    const bool fim = aguardafim(w);
    dedo->aguarda();
    return fim;
  }
  // The wait for the finger runs beside the window: its end is a state.
  static bool aguardafim(Frmcapturaimpressao* w) {
    return QTest::qWaitFor([w] { return !w->temposuprema->isActive() && w->cmdcancelar->isHidden(); }, 20000);
  }
  static void tecla(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
  QList<QStringList> linhas() {
    QList<QStringList> l;
    QSqlQuery q(amb->suprema());
    q.exec(QStringLiteral("SELECT UserID, FingerIndex, Memo FROM fingerprints ORDER BY Serial"));
    while (q.next()) l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
    return l;
  }
  // The same, of the prints' file of another folder.
  static QList<QStringList> linhasde(const QString& pasta) {
    QList<QStringList> l;
    const QString nome = QStringLiteral("linhasde");
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
      db.setDatabaseName(pasta + QStringLiteral("supremabd.mdb"));
      if (db.open()) {
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT UserID, FingerIndex, Memo FROM fingerprints ORDER BY Serial"));
        while (q.next()) l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        db.close();
      }
    }
    QSqlDatabase::removeDatabase(nome);
    return l;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral(" 1"));
    dedo = std::make_unique<DedoVirtual>();
    suprema::definetempos(2000, 5000);
  }
  void cleanup() {
    fecha();
    descarrega();
    dedo.reset();
    amb.reset();
  }

  void inscreve_cliente_e_operador_com_o_mesmo_codigo() {
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano de Tal"), QStringLiteral("00003"));
    QVERIFY(w);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Clique em [Iniciar Captura]"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Aberta"));

    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    QVERIFY(w->frameselecionadedo->isVisible());
    QVERIFY(!w->Framestatus->isVisible());
    QVERIFY(!w->Framecomandos->isVisible());
    // The recommended finger is pointed at while the mouse is over it.
    QEvent entra(QEvent::Enter);
    QApplication::sendEvent(w->cmddedo[6], &entra);
    QVERIFY(w->lblrecomendado->isVisible());
    const QPoint seta6 = w->imgseta->pos();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Escolha do dedo"));
    QApplication::sendEvent(w->cmddedo[3], &entra);
    QVERIFY(!w->lblrecomendado->isVisible());
    QVERIFY(w->imgseta->pos() != seta6);

    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("cliente"))));
    QCOMPARE(w->txtqualdedo->text(), QStringLiteral("3"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Clique em [Sair]"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Zaleno"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Capturada"));
    fecha();

    // The operator with the same code and finger is another person.
    w = abre(QStringLiteral("Operador"), QStringLiteral("00003"), true);
    QVERIFY(w);
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("operador"))));
    QCOMPARE(linhas(), (QList<QStringList>{{"00003", "3", "Fulano de Tal"}, {"OP00003", "3", "Operador"}}));
  }

  void repetido_diz_so_que_ja_existe() {
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("a"))));
    amb->plataforma.mensagens.clear();
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("a"))));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Digital já cadastrada"));
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Parvela"));
    QCOMPARE(linhas().size(), 1);
  }

  // One finger names one person: stored for a client, it is refused for
  // another, naming whose it is, and nothing is stored; a finger left by a
  // client whose record is gone goes to the person at the reader.
  void dedo_de_outra_pessoa_data() {
    QTest::addColumn<bool>("comcadastro");
    QTest::newRow("de outro cliente") << true;
    QTest::newRow("de um cadastro excluído") << false;
  }
  void dedo_de_outra_pessoa() {
    QFETCH(bool, comcadastro);
    funcoescadastroclientes::Cliente c;
    c.codigo = QStringLiteral("00001");
    c.razaosocial = QStringLiteral("Ana Lima");
    QVERIFY(funcoescadastroclientes::inserecliente(c));
    Frmcapturaimpressao* w = abre(QStringLiteral("Ana Lima"), QStringLiteral("00001"));
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("dedo1"))));
    fecha();
    if (!comcadastro)
      QVERIFY(QSqlQuery(amb->cadastros()).exec(QStringLiteral("DELETE FROM clientes WHERE codigo = '00001'")));
    amb->plataforma.mensagens.clear();
    w = abre(QStringLiteral("Bruno"), QStringLiteral("00008"));
    QVERIFY(w);
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("dedo1"))));
    if (!comcadastro) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
      QCOMPARE(linhas(), (QList<QStringList>{{"00008", "3", "Bruno"}}));
      return;
    }
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Esta impressão digital já está cadastrada para o cliente Ana Lima (código 00001).\n"
                            "Nada foi gravado: capture um dedo desta pessoa."));
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Parvela"));
    QCOMPARE(linhas(), (QList<QStringList>{{"00001", "6", "Ana Lima"}}));
    // Bruno's own finger is stored as before.
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("dedo8"))));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    QCOMPARE(linhas().size(), 2);
  }

  // A row of the prints' table that is no print: the enrolment stores the
  // finger, and the person enrolling is told once which row was passed over;
  // the row stays.
  void linha_que_nao_e_impressao() {
    QVERIFY(QSqlQuery(amb->suprema())
                .exec(QStringLiteral("INSERT INTO fingerprints (Serial, UserID, FingerIndex, Template1) "
                                     "VALUES (40, '00003', 6, x'465033')")));
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Serial 40 não guarda")));
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("a"))));
    QCOMPARE(amb->plataforma.mensagens.size(), 2);
    QCOMPARE(amb->plataforma.mensagens.first().texto,
             QStringLiteral("O banco de impressões digitais tem linhas que não guardam uma impressão digital "
                            "(Serial 40).\nElas foram ignoradas e continuam guardadas como estão."));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    amb->plataforma.mensagens.clear();
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("b"))));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    QCOMPARE(linhas().size(), 3);
  }

  // The same finger left under two codes whose records are gone (written
  // before one finger named one person): both go, and the finger is
  // stored for the person at the reader; no record that does not exist is
  // named.
  void dedo_de_dois_cadastros_excluidos() {
    Frmcapturaimpressao* w = abre(QStringLiteral("Ana Lima"), QStringLiteral("00001"));
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("dedo1"))));
    fecha();
    QVERIFY(QSqlQuery(amb->suprema())
                .exec(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1, Memo) "
                                     "SELECT '00002', 6, Template1, 'Outro' FROM fingerprints")));
    amb->plataforma.mensagens.clear();
    w = abre(QStringLiteral("Bruno"), QStringLiteral("00008"));
    QVERIFY(w);
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("dedo1"))));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    QCOMPARE(linhas(), (QList<QStringList>{{"00008", "3", "Bruno"}}));
  }

  // Two people may be one: a client's finger already stored for an
  // operator (staff who park as subscribers) is stored, and the reverse.
  void operador_e_cliente_com_o_mesmo_dedo() {
    funcoescadastroclientes::Cliente c;
    c.codigo = QStringLiteral("00001");
    c.razaosocial = QStringLiteral("Ana Lima");
    QVERIFY(funcoescadastroclientes::inserecliente(c));
    Frmcapturaimpressao* w = abre(QStringLiteral("Ana Operadora"), QStringLiteral("00004"), true);
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("ana"))));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    fecha();
    w = abre(QStringLiteral("Ana Lima"), QStringLiteral("00001"));
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("ana"))));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    fecha();
    // Client first, then the operator.
    w = abre(QStringLiteral("Bruno"), QStringLiteral("00002"));
    QVERIFY(w);
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("bruno"))));
    fecha();
    w = abre(QStringLiteral("Bruno Operador"), QStringLiteral("00005"), true);
    QVERIFY(w);
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("bruno"))));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
    QCOMPARE(linhas(), (QList<QStringList>{{"OP00004", "6", "Ana Operadora"},
                                           {"00001", "6", "Ana Lima"},
                                           {"00002", "3", "Bruno"},
                                           {"OP00005", "3", "Bruno Operador"}}));
  }

  // A client's code that the store would read as an operator's id (a row an
  // older build let in): the enrolment is refused before a finger is read,
  // and nothing is stored, neither the operator's own code nor another
  // client's finger. The same letters in small case are a client's code like
  // any other.
  void cliente_com_codigo_de_operador_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("nomededo");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("OP e o código do operador") << "OP00001"
                                               << "novo" << true;
    QTest::newRow("OP e o dedo de outro cliente") << "OP77"
                                                  << "carlos" << true;
    QTest::newRow("op minúsculo") << "op77"
                                  << "novo" << false;
  }
  void cliente_com_codigo_de_operador() {
    QFETCH(QString, codigo);
    QFETCH(QString, nomededo);
    QFETCH(bool, recusado);
    for (const auto& [cod, nome] : {std::pair{QStringLiteral("00003"), QStringLiteral("Carlos")},
                                    std::pair{codigo, QStringLiteral("Cliente Antigo")}}) {
      funcoescadastroclientes::Cliente c;
      c.codigo = cod;
      c.razaosocial = nome;
      QVERIFY(funcoescadastroclientes::inserecliente(c));
    }
    Frmcapturaimpressao* w = abre(QStringLiteral("Operador Um"), QStringLiteral("00001"), true);
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("operador"))));
    fecha();
    w = abre(QStringLiteral("Carlos"), QStringLiteral("00003"));
    QVERIFY(w);
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("carlos"))));
    fecha();
    const QList<QStringList> antes = linhas();
    QCOMPARE(antes.size(), 2);
    amb->plataforma.mensagens.clear();
    w = abre(QStringLiteral("Cliente Antigo"), codigo);
    QVERIFY(w);
    QVERIFY(captura(w, 3, DedoVirtual::toques(nomededo)));
    if (!recusado) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Capturada com sucesso!"));
      const QList<QStringList> esperadas = antes + QList<QStringList>{{codigo, "3", "Cliente Antigo"}};
      QCOMPARE(linhas(), esperadas);
      return;
    }
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("O código %1 não pode ser de um cliente: os códigos que começam com \"OP\" guardam as "
                            "impressões digitais dos operadores.\nNenhuma impressão digital foi capturada.")
                 .arg(codigo));
    QCOMPARE(linhas(), antes);
    QVERIFY(w->cmdcapturar->isEnabled());
  }

  // The data folder set to Y between the touches of an enrolment opened on
  // X's client 00001: the print is stored in neither folder, the operator
  // is told what happened and the windows are closed. The same folder
  // spelled otherwise is no change, and a prints' folder of its own stays
  // where the window found it: there the print is stored.
  void pasta_trocada_durante_a_captura_data() {
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("pastapropria");
    QTest::addColumn<bool>("grava");
    QTest::newRow("outra pasta") << "Y" << false << false;
    QTest::newRow("mesma pasta, outra grafia") << "X" << false << true;
    QTest::newRow("impressões numa pasta própria") << "Y" << true << true;
  }
  void pasta_trocada_durante_a_captura() {
    QFETCH(QString, destino);
    QFETCH(bool, pastapropria);
    QFETCH(bool, grava);
    suprema::definetempos(20000, 5000);
    QTemporaryDir outra;
    const QString x = amb->pasta();
    const QString y = outra.path() + QStringLiteral("/Y/");
    QVERIFY(pastadados::cria(y));
    if (pastapropria) funcoesregistro::gravatextopadrao(QStringLiteral("caminhoimpressao"), x);
    Frmcapturaimpressao* w = abre(QStringLiteral("Ana Lima"), QStringLiteral("00001"));
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Clique em [Iniciar Captura]"), 10000);
    w->cmdcapturar->setFocus();
    tecla(Qt::Key_Space);
    dedo->envia({QStringLiteral("SCAN ana")});
    tecla(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(w->lbltoques->text().startsWith(QStringLiteral("Toques feitos: 1")), 10000);
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"),
                                      destino == QLatin1String("Y") ? y : x + QStringLiteral("./"));
    amb->plataforma.mensagens.clear();
    dedo->envia(DedoVirtual::toques(QStringLiteral("ana"), 4));
    QPointer<Frmcapturaimpressao> janela(w);
    // The capture ends first; a refusal for the folder's change then closes
    // the windows and tells so from the event loop, turns later: the row
    // waits for what it checks, not for the end of the capture alone.
    const QString sucesso = QStringLiteral("Impressão Capturada com sucesso!");
    const bool fim = QTest::qWaitFor(
        [&] {
          return grava ? amb->plataforma.ultimaMensagem() == sucesso : !janela && !amb->plataforma.mensagens.isEmpty();
        },
        40000);
    QVERIFY2(fim,
             qPrintable(QStringLiteral("leitor: ") + (janela ? janela->lblstatus->text() : QStringLiteral("fechado")) +
                        QStringLiteral("; mensagens: ") + QString::number(amb->plataforma.mensagens.size())));
    dedo->aguarda();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(linhasde(y).isEmpty());
    if (grava) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), sucesso);
      QCOMPARE(linhasde(x), (QList<QStringList>{{"00001", "6", "Ana Lima"}}));
      QVERIFY(janela);
      return;
    }
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("A pasta de dados do sistema foi alterada para %1.\n"
                            "As janelas abertas foram fechadas e a tela principal foi carregada novamente com os "
                            "dados da nova pasta.\nA última operação não foi realizada: nada foi gravado.")
                 .arg(QDir::toNativeSeparators(y)));
    QVERIFY(linhasde(x).isEmpty());
    QVERIFY(!janela);
    QVERIFY(!janelas::existente(QStringLiteral("frmcapturaimpressao")));
  }

  void captura_falha_nada_grava() {
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QVERIFY(captura(w, 6, {}));
    // No finger in time: said so, with the way to try again.
    QCOMPARE(
        w->lblstatus->text(),
        QStringLiteral("Tempo esgotado: nenhum dedo no leitor. Clique em [Iniciar Captura] para tentar novamente."));
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(linhas().isEmpty());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Leitor inativo"));
  }

  void sem_leitor_sem_banco_ou_outro_leitor() {
    qunsetenv("FP_VIRTUAL_DEVICE");
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Leitor não encontrado!\r\n"));
    fecha();

    QFile::remove(amb->caminho(QStringLiteral("supremabd.mdb")));
    w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QVERIFY(amb->plataforma.ultimaMensagem().startsWith(
        QStringLiteral("Banco de dados de impressão digital Suprema não encontrado! (")));
    QVERIFY(!w->cmdcapturar->isEnabled());
    fecha();

    // Another reader type: the window opens without a reader.
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("0"));
    w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QVERIFY(!w->Framesuprema->isVisible());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Pressione [ Iniciar Captura ]"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Sem leitor"));
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    QTest::mouseClick(w->cmddedo[1], Qt::LeftButton);
    QVERIFY(!w->temposuprema->isActive());
    QVERIFY(w->Framestatus->isVisible());
  }

  // While the reader waits for each touch the window's loop runs: a timer
  // keeps its rate, and every prompt and touch count is painted as it comes.
  void cada_toque_aparece_sem_parar_a_janela() {
    suprema::definetempos(20000, 5000);
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Clique em [Iniciar Captura]"), 10000);
    Pinturas pintadas(w->lblstatus);
    QTimer relogio;
    relogio.setInterval(20);
    QSignalSpy batidas(&relogio, &QTimer::timeout);
    relogio.start();
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    QTest::mouseClick(w->cmddedo[6], Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->cmdcancelar->isVisible(), 5000);
    // Waiting for the first touch: the timer fires meanwhile.
    const int antes = batidas.count();
    QTRY_VERIFY_WITH_TIMEOUT(batidas.count() >= antes + 3 || w->cmdcancelar->isHidden(), 5000);
    QVERIFY(w->cmdcancelar->isVisible());
    for (int toque = 1; toque < 5; ++toque) {
      dedo->envia({QStringLiteral("SCAN a")});
      const QString aviso = QStringLiteral("Coloque o dedo no leitor novamente (%1 de 5)").arg(toque + 1);
      QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), aviso, 10000);
      QCOMPARE(w->lbltoques->text(), QStringLiteral("Toques feitos: %1 de 5 (faltam %2)").arg(toque).arg(5 - toque));
      QTRY_VERIFY_WITH_TIMEOUT(pintadas.textos.contains(aviso), 5000);
      QVERIFY(w->cmdcancelar->isVisible());
    }
    dedo->envia({QStringLiteral("SCAN a")});
    QVERIFY(aguardafim(w));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Clique em [Sair]"));
    QCOMPARE(linhas().size(), 1);
  }

  // Escape ends the wait; the reader then takes the next capture.
  void cancelar_encerra_a_espera() {
    suprema::definetempos(20000, 5000);
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Clique em [Iniciar Captura]"), 10000);
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    // One touch taken keeps the enrolment waiting for the next one.
    dedo->envia({QStringLiteral("SCAN a")});
    QTest::mouseClick(w->cmddedo[6], Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Coloque o dedo no leitor novamente (2 de 5)"),
                              10000);
    w->cmdcancelar->setFocus();
    tecla(Qt::Key_Escape);
    QVERIFY(aguardafim(w));
    QCOMPARE(w->lblstatus->text(),
             QStringLiteral("Captura cancelada. Clique em [Iniciar Captura] para tentar novamente."));
    QVERIFY(linhas().isEmpty());
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("a"))));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Clique em [Sair]"));
    QCOMPARE(linhas().size(), 1);
  }

  // A window closed during a wait closes at once and the reader is free.
  void fechar_durante_a_espera() {
    suprema::definetempos(20000, 5000);
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Clique em [Iniciar Captura]"), 10000);
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    dedo->envia({QStringLiteral("SCAN a")});
    QTest::mouseClick(w->cmddedo[6], Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(w->lbltoques->text().startsWith(QStringLiteral("Toques feitos: 1")), 10000);
    QTest::mouseClick(w->cmdsair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janelas::existente(QStringLiteral("frmcapturaimpressao")));
    w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Clique em [Iniciar Captura]"), 10000);
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("b"))));
    QCOMPARE(linhas(), (QList<QStringList>{{"00005", "3", "Fulano"}}));
  }

  // The finger is chosen from the keyboard: the arrows walk the fingers of
  // the picture, Enter takes the one in focus, a digit takes its finger.
  void escolhe_o_dedo_pelo_teclado_data() {
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<QString>("dedo");
    QTest::newRow("o recomendado") << QList<int>{Qt::Key_Return} << "6";
    QTest::newRow("setas") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Enter} << "7";
    QTest::newRow("volta pela esquerda") << QList<int>{Qt::Key_Left, Qt::Key_Left, Qt::Key_Space} << "4";
    QTest::newRow("dígito") << QList<int>{Qt::Key_2} << "2";
  }
  void escolhe_o_dedo_pelo_teclado() {
    QFETCH(QList<int>, teclas);
    QFETCH(QString, dedo);
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("0"));
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    w->cmdcapturar->setFocus();
    tecla(Qt::Key_Space);
    QVERIFY(w->frameselecionadedo->isVisible());
    QCOMPARE(QApplication::focusWidget(), w->cmddedo[6]);
    for (int k : teclas) {
      if (k == Qt::Key_Space) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        continue;
      }
      tecla(k);
    }
    QVERIFY(w->Framestatus->isVisible());
    QCOMPARE(w->txtqualdedo->text(), dedo);
  }

  // Each finger is a target from its nail down to the palm.
  void clique_em_qualquer_parte_do_dedo() {
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("0"));
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    QWidget* maos = w->cmddedo[0]->parentWidget();
    // Low on the finger, just above the palm, where the drawing is a finger.
    const QPoint ponto = w->cmddedo[8]->geometry().center() + QPoint(0, w->cmddedo[8]->height() / 3);
    QCOMPARE(maos->childAt(ponto), static_cast<QWidget*>(w->cmddedo[8]));
    QTest::mouseClick(w->cmddedo[8], Qt::LeftButton, {}, w->cmddedo[8]->mapFrom(maos, ponto));
    QCOMPARE(w->txtqualdedo->text(), QStringLiteral("8"));
  }

  void sair_devolve_a_barra() {
    QWidget barra;
    janelas::definebarrabotoes(&barra);
    barra.show();
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(w);
    QVERIFY(!barra.isVisible());
    QTest::mouseClick(w->cmdsair, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!janelas::existente(QStringLiteral("frmcapturaimpressao")));
    QVERIFY(barra.isVisible());
    janelas::definebarrabotoes(nullptr);
  }
};

PARVELA_TESTE_TELA(TestFrmcapturaimpressao)
#include "test_frmcapturaimpressao.moc"
