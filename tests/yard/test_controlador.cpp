// The gate relay on a pseudo-terminal: the bytes the program writes, the
// switch-off after the on-time, and what an operator sees when the board is
// missing or unplugged.
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QTimer>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <stdlib.h>
#include <unistd.h>

#include "core/dispositivosseriais.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"
#include "yard/funcoescontroladordispositivos.h"
#include "yard/indicador.h"
#include "yard/portaserial.h"

namespace {

const QByteArray kLiga = QByteArray::fromHex("ff0101");
const QByteArray kDesliga = QByteArray::fromHex("ff0100");

// The board's side of a pseudo-terminal: the program opens the other side
// as its serial port.
class Placa {
 public:
  Placa() {
    fd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ < 0 || grantpt(fd_) != 0 || unlockpt(fd_) != 0) qFatal("pseudo-terminal indisponível");
    caminho_ = QString::fromLocal8Bit(ptsname(fd_));
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
  }
  ~Placa() { desconecta(); }
  QString caminho() const { return caminho_; }
  // Everything written to the board so far.
  QByteArray recebidos() {
    char buf[256];
    ssize_t n;
    while (fd_ >= 0 && (n = ::read(fd_, buf, sizeof buf)) > 0) recebido_.append(buf, int(n));
    return recebido_;
  }
  void desconecta() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
  QString caminho_;
  QByteArray recebido_;
};

QColor cor(Frmprincipal* p) { return p->status->preenchimento(); }

}  // namespace

class TesteControlador : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<Placa> placa;

  // The main window with the board on COM3 and an on-time of one second.
  Frmprincipal* abre(const QString& controle = QStringLiteral("1")) {
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), controle);
    funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("1"));
    funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM3"));
    Frmprincipal* p = frmprincipal();
    p->show();
    return p;
  }
  QStringList mensagens() const {
    QStringList t;
    for (const auto& m : amb->plataforma.mensagens) t << m.texto;
    return t;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    placa = std::make_unique<Placa>();
    // No test ever reaches a real serial device: every port name points
    // at the board or at nothing.
    for (int n = 1; n <= 9; ++n)
      servicoserial::mapeia(QStringLiteral("COM%1").arg(n), QStringLiteral("/nonexistent/parvela-tty%1").arg(n));
    servicoserial::mapeia(QStringLiteral("COM3"), placa->caminho());
  }
  void cleanup() {
    delete frmprincipalaberto();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    servicoserial::limpamapeamento();
    placa.reset();
    amb.reset();
  }

  void pulso() {
    Frmprincipal* p = abre();
    QCOMPARE(p->comboportaserial->currentIndex(), 2);
    QCOMPARE(cor(p), QColor(Qt::white));
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(placa->recebidos(), kLiga);
    QCOMPARE(cor(p), QColor(0, 255, 0));
    QVERIFY(p->tempodesligadispositivo->isActive());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(placa->recebidos(), kLiga + kDesliga, 2500);
    QVERIFY(!p->tempodesligadispositivo->isActive());
    QCOMPARE(cor(p), p->status->palette().color(QPalette::Base));

    // A port chosen later is used only from the next start: the open port stays.
    p->comboportaserial->setCurrentIndex(4);
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(placa->recebidos(), kLiga + kDesliga + kLiga);
    QTRY_COMPARE_WITH_TIMEOUT(placa->recebidos(), kLiga + kDesliga + kLiga + kDesliga, 2500);
    // Each pulse gives one switch-off and no more.
    QTest::qWait(1100);
    QCOMPARE(placa->recebidos(), kLiga + kDesliga + kLiga + kDesliga);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void fechamentoduranteopulso_data() {
    QTest::addColumn<bool>("trocandooperador");
    QTest::newRow("fim do programa") << false;
    QTest::newRow("troca de operador") << true;
  }
  void fechamentoduranteopulso() {
    // The window goes away before the on-time ends: the relay is switched
    // off then and there, not left on with the gate open.
    QFETCH(bool, trocandooperador);
    Frmprincipal* p = abre();
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(placa->recebidos(), kLiga);
    p->trocandooperador = trocandooperador;
    p->close();
    QCOMPARE(placa->recebidos(), kLiga + kDesliga);
    QCOMPARE(amb->plataforma.encerramentos, trocandooperador ? 0 : 1);
  }

  void fimdoprogramaemordem_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("menu Sair") << QStringLiteral("mnusair");
    QTest::newRow("janela fechada") << QStringLiteral("fechar");
  }
  void fimdoprogramaemordem() {
    // Whatever ends the program, by the time it ends the relay is off, the
    // windows are closed and no database is open.
    QFETCH(QString, como);
    Frmprincipal* p = abre();
    QPointer<Frmprincipal> janela(p);
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(placa->recebidos(), kLiga);
    const auto abertas = []() {
      QStringList nomes;
      for (const QString& n : QSqlDatabase::connectionNames())
        if (QSqlDatabase::database(n, false).isOpen()) nomes << n;
      return nomes;
    };
    QVERIFY(!abertas().isEmpty());
    QByteArray nofim;
    bool visivelnofim = true;
    QStringList abertasnofim{QStringLiteral("?")};
    amb->plataforma.aoEncerrar = [&]() {
      nofim = placa->recebidos();
      visivelnofim = janela && janela->isVisible();
      abertasnofim = abertas();
    };
    if (como == QLatin1String("fechar")) p->close();
    else p->item(como)->trigger();
    QCOMPARE(amb->plataforma.encerramentos, 1);
    QCOMPARE(amb->plataforma.codigoEncerramento, 0);
    QCOMPARE(nofim, kLiga + kDesliga);
    QVERIFY(!visivelnofim);
    QCOMPARE(abertasnofim, QStringList());
    // Nothing more reaches the board afterwards.
    QTest::qWait(1100);
    QCOMPARE(placa->recebidos(), kLiga + kDesliga);
    amb->plataforma.aoEncerrar = nullptr;
  }

  void controladorconfiguradodepois() {
    // The window loaded without a controller; the on-time is read at the pulse.
    Frmprincipal* p = abre(QStringLiteral("0"));
    QCOMPARE(p->tempodesligadispositivo->interval(), 0);
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), QStringLiteral("1"));
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(p->tempodesligadispositivo->interval(), 1000);
    QTRY_COMPARE_WITH_TIMEOUT(placa->recebidos(), kLiga + kDesliga, 2500);
  }

  void portaausente_data() {
    QTest::addColumn<int>("posicao");
    QTest::addColumn<QString>("nome");
    QTest::newRow("COM4 sem placa") << 3 << "COM4";
    QTest::newRow("nenhuma porta selecionada") << -1 << "";
  }
  void portaausente() {
    QFETCH(int, posicao);
    QFETCH(QString, nome);
    Frmprincipal* p = abre();
    p->comboportaserial->setCurrentIndex(posicao);
    QVERIFY(!funcoescontroladordispositivos::ligadispositivo(p, false));
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    funcoescontroladordispositivos::acionadispositivo();
    // One message, naming the port and what is wrong with it.
    QCOMPARE(mensagens().size(), 1);
    const QString m = mensagens().first();
    QVERIFY2(m.startsWith(QStringLiteral("Dispositivo Não Detectado na Porta ") + nome + QStringLiteral("\n")), qPrintable(m));
    if (posicao >= 0) QVERIFY2(m.contains(QStringLiteral("/nonexistent/parvela-tty4: O dispositivo não existe")), qPrintable(m));
    QCOMPARE(cor(p), QColor(Qt::white));
    QVERIFY(placa->recebidos().isEmpty());
    // The switch-off still runs, silently.
    QVERIFY(p->tempodesligadispositivo->isActive());
    if (posicao >= 0) {
      QTRY_VERIFY_WITH_TIMEOUT(!p->tempodesligadispositivo->isActive(), 2500);
      QCOMPARE(mensagens().size(), 1);
    }

    // With messages asked for, the invalid port says so.
    amb->plataforma.mensagens.clear();
    QVERIFY(!funcoescontroladordispositivos::ligadispositivo(p, true));
    QCOMPARE(mensagens(), QStringList{QStringLiteral("Porta Inválida:") + nome + QStringLiteral("\nSelecione Outra Porta!")});
  }

  void portaocupada() {
    Frmprincipal* p = abre();
    // Another program holds the port.
    std::unique_ptr<PortaSerial> outra(servicoserial::criaporta(nullptr));
    QVERIFY(!outra->abre(QStringLiteral("COM3")));
    QVERIFY(!funcoescontroladordispositivos::ligadispositivo(p, false));
    QCOMPARE(cor(p), QColor(Qt::white));
    QVERIFY(placa->recebidos().isEmpty());
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(mensagens().size(), 1);
    QVERIFY2(mensagens().first().contains(placa->caminho() + QStringLiteral(": A porta está em uso por outro programa.")),
             qPrintable(mensagens().first()));
  }

  void dispositivopelocaminho() {
    // A board on Linux is chosen by its device path, which the settings keep
    // as typed; no COM name is involved.
    funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), placa->caminho());
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), QStringLiteral("1"));
    funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("1"));
    Frmprincipal* p = frmprincipal();
    p->show();
    QCOMPARE(p->comboportaserial->currentText(), placa->caminho());
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(placa->recebidos(), kLiga);
    QTRY_COMPARE_WITH_TIMEOUT(placa->recebidos(), kLiga + kDesliga, 2500);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void consolenuncaeusado_data() {
    QTest::addColumn<QString>("porta");
    QTest::newRow("console pelo caminho") << QStringLiteral("/dev/console");
    QTest::newRow("COM apontada para um console") << QStringLiteral("COM1");
  }
  void consolenuncaeusado() {
    // Reconfiguring and writing to the system's console would disturb it:
    // such a port is refused, whatever name leads to it.
    QFETCH(QString, porta);
    servicoserial::mapeia(QStringLiteral("COM1"), QStringLiteral("/dev/console"));
    funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), porta);
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), QStringLiteral("1"));
    Frmprincipal* p = frmprincipal();
    p->show();
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(mensagens().size(), 1);
    QVERIFY2(mensagens().first().contains(QStringLiteral("/dev/console: O dispositivo é um console do sistema")),
             qPrintable(mensagens().first()));
    QCOMPARE(cor(p), QColor(Qt::white));
    QVERIFY(!dispositivosseriais::caminhos().contains(QStringLiteral("/dev/console")));
  }

  void placadesconectada() {
    // The board is reached by a link, as by a /dev/serial/by-id name, which
    // goes with it when it is unplugged: the pseudo-terminal's own number is
    // taken at once by the next one another test opens, and the port would
    // open that one.
    const QString ligacao = amb->caminho(QStringLiteral("controlador"));
    QVERIFY(QFile::link(placa->caminho(), ligacao));
    servicoserial::mapeia(QStringLiteral("COM3"), ligacao);
    Frmprincipal* p = abre();
    janelas::registra(QStringLiteral("frmrecepcao"), []() -> QWidget* { return new QWidget; });
    QVERIFY(funcoescontroladordispositivos::ligadispositivo(p, false));
    funcoescontroladordispositivos::desligadispositivo(p, false);
    QCOMPARE(placa->recebidos(), kLiga + kDesliga);
    QWidget* recepcao = janelas::instancia(QStringLiteral("frmrecepcao"));
    recepcao->show();
    QPointer<QWidget> vigia(recepcao);

    // One press, one message: the window it names is closed.
    placa->desconecta();
    QVERIFY(QFile::remove(ligacao));
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(mensagens(), QStringList{QStringLiteral("Controlador USB Desconectado!\nPorta:COM3\nEsta Janela Será Fechada!")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(vigia.isNull() || !vigia->isVisible());
    // The indicator keeps the colour of the last switch that went through.
    QCOMPARE(cor(p), p->status->palette().color(QPalette::Base));
    QTRY_VERIFY_WITH_TIMEOUT(!p->tempodesligadispositivo->isActive(), 2500);

    // Without the reception window open, no window is said to close.
    amb->plataforma.mensagens.clear();
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(mensagens().size(), 1);
    QVERIFY(!mensagens().first().contains(QStringLiteral("Fechada")));
    QTRY_VERIFY_WITH_TIMEOUT(!p->tempodesligadispositivo->isActive(), 2500);

    // The board plugged back: the next pulse opens the port again.
    placa = std::make_unique<Placa>();
    servicoserial::mapeia(QStringLiteral("COM3"), placa->caminho());
    amb->plataforma.mensagens.clear();
    funcoescontroladordispositivos::acionadispositivo();
    QCOMPARE(placa->recebidos(), kLiga);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QCOMPARE(cor(p), QColor(0, 255, 0));
  }

  void tempoligado_data() {
    QTest::addColumn<QString>("tempo");
    QTest::addColumn<int>("ms");
    QTest::newRow("15") << "15" << 15000;
    QTest::newRow("5") << "5" << 5000;
    QTest::newRow("vazio") << "" << 3000;
    QTest::newRow("zero") << "0" << 3000;
    QTest::newRow("fração") << "2,7" << 2000;
    QTest::newRow("texto") << "abc" << 3000;
  }
  void tempoligado() {
    QFETCH(QString, tempo);
    QFETCH(int, ms);
    funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), tempo);
    QCOMPARE(funcoescontroladordispositivos::tempoligado(), ms);
  }
};

QTEST_MAIN(TesteControlador)
#include "test_controlador.moc"
