// The reception window driven by its buttons, on libfprint's virtual
// reader: a client with one, none and three vehicles, an operator's finger,
// an unknown finger, the plate reaching the entry window, the clear, the
// marquee, and the automatic mode with the companion program itself.
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/encerramento.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "subscribers/frmrecepcao.h"
#include "subscribers/leitorsuprema.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"
#include "tests/support/verificajanela.h"
#include "yard/frmentrada.h"

namespace {

// The entry window as the reception window reaches it: by its plate boxes.
class EntradaTeste : public QWidget {
 public:
  EntradaTeste() {
    setObjectName(QStringLiteral("frmentrada"));
    auto* l = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
      placa[i] = new QLineEdit(this);
      placa[i]->setObjectName(QStringLiteral("txtplaca_%1").arg(i));
      l->addWidget(placa[i]);
    }
  }
  QLineEdit* placa[2];
};

void cliente(const QString& codigo, const QString& nome, const QStringList& placas) {
  funcoescadastroclientes::Cliente c;
  c.codigo = codigo;
  c.razaosocial = nome;
  QVERIFY(funcoescadastroclientes::inserecliente(c));
  static int n = 0;
  for (const QString& p : placas) {
    funcoescadastroveiculos::Veiculo v;
    v.codigo = QStringLiteral("%1").arg(++n, 5, 10, QLatin1Char('0'));
    v.placa = p;
    v.codcliente = codigo;
    v.fabricante = QStringLiteral("Fiat");
    v.marca = QStringLiteral("Uno ") + p;
    v.tipo = QStringLiteral("0");
    QCOMPARE(funcoescadastroveiculos::insereveiculo(v), funcoescadastroveiculos::Gravacao::Gravado);
  }
}

}  // namespace

class TestFrmrecepcao : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<DedoVirtual> dedo;

  // Enrols each finger (name -> user id) in the folder's database.
  void inscreve(const QList<QPair<QString, QString>>& dedos) {
    DedoVirtual d;
    leitorsuprema::LeitorSuprema l(leitorsuprema::Textos{QStringLiteral("pronto"), QStringLiteral("falhou")});
    QVERIFY(l.inicializaleitorsuprema());
    for (const auto& [nome, usuario] : dedos) {
      d.envia(DedoVirtual::toques(nome));
      QByteArray modelo;
      int tamanho = 0;
      QVERIFY(l.ExtractTemplateSuprema(&modelo, &tamanho));
      d.aguarda();
      QCOMPARE(l.adicionamodelo(usuario, 6, modelo, tamanho, QString()), 0);
    }
    l.finalizasensorsuprema();
  }
  Frmrecepcao* abre() {
    auto* w = janelas::instancia<Frmrecepcao>(QStringLiteral("frmrecepcao"));
    janelas::mostra(w);
    verificajanela::maximiza(w);
    return w;
  }
  Frmrecepcao* abremanual() {
    Frmrecepcao* w = abre();
    if (!QTest::qWaitFor(
            [w] {
              return w->lblstatus->text() == QStringLiteral("Clique em [IDENTIFICAR]") &&
                     !w->tempoiniciasuprema->isActive();
            },
            5000))
      return nullptr;
    return w;
  }
  void identifica(Frmrecepcao* w, const QString& nomededo) {
    dedo->envia({QStringLiteral("SCAN ") + nomededo});
    QTest::mouseClick(w->cmdiniciasuprema, Qt::LeftButton);
    dedo->aguarda();
  }
  QWidget* entrada() { return janelas::existente(QStringLiteral("frmentrada")); }
  QString placa(int i) {
    QWidget* e = entrada();
    return e ? e->findChild<QLineEdit*>(QStringLiteral("txtplaca_%1").arg(i))->text() : QString();
  }
  void fecha() {
    for (const char* n : {"frmrecepcao", "frmentrada"}) janelas::fecha(QString::fromLatin1(n));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    janelas::registra<EntradaTeste>(QStringLiteral("frmentrada"));
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral(" 1"));
    opcao::supremamanual.grava(true);  // on: the manual mode
    suprema::definetempos(2000, 5000);
    cliente(QStringLiteral("00001"), QStringLiteral("Um Veículo Ltda"), {QStringLiteral("ABC1234")});
    cliente(QStringLiteral("00002"), QStringLiteral("Sem Veículo"), {});
    cliente(QStringLiteral("00003"), QStringLiteral("Três Veículos"),
            {QStringLiteral("AAA1111"), QStringLiteral("BBB2222"), QStringLiteral("CCC3333")});
    inscreve({{QStringLiteral("um"), QStringLiteral("00001")},
              {QStringLiteral("nenhum"), QStringLiteral("00002")},
              {QStringLiteral("tres"), QStringLiteral("00003")},
              {QStringLiteral("operador"), leitorsuprema::idusuario(QStringLiteral("00001"), true)}});
    dedo = std::make_unique<DedoVirtual>();
  }
  void cleanup() {
    fecha();
    Frmrecepcao::defineprogramaacompanhante(QString());
    dedo.reset();
    amb.reset();
  }

  void cliente_com_um_veiculo_entra() {
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    QImage foto(60, 80, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    QVERIFY(foto.save(amb->caminho(QStringLiteral("fotos/00001Cg.jpg")), "JPG"));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    QVERIFY(w->cmdiniciasuprema->isVisible());
    QVERIFY(!w->Framelocalizado->isVisible());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Aguardando"));
    identifica(w, QStringLiteral("um"));
    QVERIFY(w->Framelocalizado->isVisible());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Cliente Localizado: 00001"));
    QCOMPARE(w->lblnome->text(), QStringLiteral("Um Veículo Ltda"));
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC-1234"));
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0xff, 0x00));
    QVERIFY(!w->picfoto->pixmap().isNull());
    QVERIFY(entrada());
    QCOMPARE(placa(0), QStringLiteral("ABC"));
    QCOMPARE(placa(1), QStringLiteral("1234"));
    janelas::mostra(w);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Cliente localizado"));

    // The clear puts the panel back at rest.
    w->Timerlimpalocalizado_Timer();
    QVERIFY(!w->Framelocalizado->isVisible());
    QCOMPARE(QStringList({w->lblnome->text(), w->lblcodigo->text(), w->lblplaca->text()}),
             QStringList({"Sem Nome", "0000", "--------------"}));
    QCOMPARE(w->lblplaca->font().pointSize(), 26);
    QVERIFY(w->picfoto->pixmap().isNull());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Clique em [Identificar]"));
  }

  void placa_chega_a_janela_de_entrada_do_programa() {
    janelas::registra<Frmentrada>(QStringLiteral("frmentrada"));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("um"));
    auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
    QVERIFY(e);
    QCOMPARE(placa(0), QStringLiteral("ABC"));
    QCOMPARE(placa(1), QStringLiteral("1234"));
  }

  void sem_veiculo_operador_e_desconhecido_data() {
    QTest::addColumn<QString>("nomededo");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("painel");
    QTest::newRow("sem veículo") << "nenhum"
                                 << "Cliente Localizado: 00002" << true;
    QTest::newRow("operador com o código de um cliente") << "operador"
                                                         << "Cadastro não localizado:" << false;
    QTest::newRow("desconhecido") << "outro"
                                  << "Impressão não localizada!" << false;
  }
  void sem_veiculo_operador_e_desconhecido() {
    QFETCH(QString, nomededo);
    QFETCH(QString, status);
    QFETCH(bool, painel);
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, nomededo);
    QCOMPARE(w->lblstatus->text(), status);
    QCOMPARE(w->Framelocalizado->isVisible(), painel);
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0x80, 0x00));
    QCOMPARE(w->sinalvermelho->cor(), QColor(0x80, 0x00, 0x00));
    QVERIFY(!entrada());
    if (painel) {
      QCOMPARE(w->lblplaca->text(), QStringLiteral("SEM VEÍCULO"));
      QCOMPARE(w->lblplaca->font().pointSize(), 22);
      PARVELA_VERIFICA_JANELA(w, QStringLiteral("Sem veículo"));
    }
  }

  void tres_veiculos_escolhe_um() {
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("tres"));
    QVERIFY(w->Frameveiculos->isVisible());
    QVERIFY(!w->Framelocalizado->isVisible());
    QCOMPARE(w->listaveiculos->topLevelItemCount(), 3);
    QCOMPARE(w->listaveiculos->topLevelItem(1)->text(1), QStringLiteral("BBB-2222"));
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0x80, 0x00));
    QVERIFY(!entrada());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Veículos do cliente"));
    // Escape goes back to the reader; Enter confirms the chosen vehicle.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->Frameveiculos->isVisible());
    identifica(w, QStringLiteral("tres"));
    w->listaveiculos->setCurrentItem(w->listaveiculos->topLevelItem(1));
    QTest::mouseClick(w->listaveiculos->viewport(), Qt::LeftButton, {},
                      w->listaveiculos->visualItemRect(w->listaveiculos->topLevelItem(1)).center());
    QCOMPARE(w->listaveiculos->toolTip(), QStringLiteral("Fiat Uno BBB2222"));
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(!w->Frameveiculos->isVisible());
    QVERIFY(w->Framelocalizado->isVisible());
    QCOMPARE(w->lblplaca->text(), QStringLiteral("BBB-2222"));
    QCOMPARE(placa(0), QStringLiteral("BBB"));
    QCOMPARE(placa(1), QStringLiteral("2222"));
  }

  void tabela_vazia_desliga_identificar() {
    QSqlQuery(amb->suprema()).exec(QStringLiteral("DELETE FROM fingerprints"));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    QTest::mouseClick(w->cmdiniciasuprema, Qt::LeftButton);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Não foi possivel conectar leitor Suprema!"));
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Zaleno"));
    QVERIFY(!w->cmdiniciasuprema->isEnabled());
  }

  void tempo_localizado_data() {
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("intervalo");
    QTest::newRow("vazio") << "" << 5000;
    QTest::newRow("não numérico") << "abc" << 5000;
    QTest::newRow("15") << "15" << 15000;
    QTest::newRow("zero") << "0" << 0;
  }
  void tempo_localizado() {
    QFETCH(QString, valor);
    QFETCH(int, intervalo);
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("0"));
    funcoesregistro::gravatextopadrao(QStringLiteral("tempolocalizado"), valor);
    Frmrecepcao* w = abre();
    QCOMPARE(w->Timerlimpalocalizado->interval(), intervalo);
    QVERIFY(w->clientelocalizado(QStringLiteral("00001")));
    // A time of 0 never clears the client.
    QCOMPARE(w->Timerlimpalocalizado->isActive(), intervalo > 0);
    // Other readers: no Identify, the marquee runs from the start.
    QVERIFY(!w->cmdiniciasuprema->isVisible());
    QVERIFY(w->Timerprogressbar->isActive());
    QCOMPARE(w->lblnumleitor->text(), QStringLiteral("0"));
  }

  void marquee_vai_e_volta() {
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("0"));
    Frmrecepcao* w = abre();
    w->Timerprogressbar->stop();
    // Up one step at a time to 40, then back to 0 at once.
    QList<int> valores;
    for (int i = 0; i < 90; ++i) {
      w->Timerprogressbar_Timer();
      valores << w->drawfield1->value();
    }
    for (int i = 1; i < valores.size(); ++i)
      QCOMPARE(valores.at(i), valores.at(i - 1) == 40 ? 0 : valores.at(i - 1) + 1);
    QCOMPARE(valores.count(40), 2);
  }

  void automatico_com_o_acompanhante_data() {
    QTest::addColumn<bool>("fimdoprograma");
    QTest::newRow("Sair") << false;
    QTest::newRow("fim do programa") << true;
  }
  void automatico_com_o_acompanhante() {
    QFETCH(bool, fimdoprograma);
    opcao::supremamanual.grava(false);
    // A stop file left by an earlier run is cleaned away before the start.
    QVERIFY(leitorsuprema::gravalinha(leitorsuprema::arquivoparada(), QStringLiteral("1")));
    Frmrecepcao::defineprogramaacompanhante(QStringLiteral(TOLVANESUP));
    Frmrecepcao* w = abre();
    QVERIFY(w->acompanhante());
    QVERIFY(w->acompanhante()->waitForStarted(5000));
    QVERIFY(!w->cmdiniciasuprema->isVisible());
    QVERIFY(w->Timerprogressbar->isActive());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Automático"));
    dedo->envia({QStringLiteral("SCAN um")});
    QVERIFY(QTest::qWaitFor([w] { return w->Framelocalizado->isVisible(); }, 20000));
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC-1234"));
    QCOMPARE(placa(1), QStringLiteral("1234"));
    dedo->aguarda();

    // Closing the window, or ending the program, stops the companion it started.
    QProcess* p = w->acompanhante();
    QSignalSpy fim(p, &QProcess::finished);
    if (fimdoprograma) encerramento::encerra(0);
    else QTest::mouseClick(w->Cmdparar, Qt::LeftButton);
    QVERIFY(fim.count() == 1 || fim.wait(10000));
    QCOMPARE(amb->plataforma.encerramentos, fimdoprograma ? 1 : 0);
    QVERIFY(!QFile::exists(leitorsuprema::arquivoparada()));
  }

  void automatico_sem_o_programa() {
    opcao::supremamanual.grava(false);
    Frmrecepcao::defineprogramaacompanhante(amb->caminho(QStringLiteral("naoexiste")));
    Frmrecepcao* w = abre();
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Problemas ao carregar drivers suprema!"));
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Parvela"));
    QVERIFY(!w->acompanhante());
  }
};

PARVELA_TESTE_TELA(TestFrmrecepcao)
#include "test_frmrecepcao.moc"
