// The reception window driven by its buttons, on libfprint's virtual
// reader: a client with one, none and three vehicles, an operator's finger,
// an unknown finger, the plate reaching the entry window, the clear, the
// marquee, and the automatic mode with the companion program itself.
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/funcoescadastroclientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/encerramento.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "subscribers/frmrecepcao.h"
#include "subscribers/leitorsuprema.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/subscribers/pinturas.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"
#include "tests/support/verificajanela.h"
#include "yard/frmentrada.h"
#include "yard/funcoesentrada.h"

namespace {

// The entry window as the reception window reaches it: by its plate boxes.
class EntradaTeste : public QWidget, public JanelaEntrada {
  Q_OBJECT
  Q_INTERFACES(JanelaEntrada)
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
  // Only the plate boxes: nothing else to clear.
  void limpaplaca() override {}
  quint64 escreveplaca(const QString& p) override {
    placa[0]->setText(p.left(3));
    placa[1]->setText(p.right(4));
    return ++escritas;
  }
  quint64 escritas = 0;
};

long picodememoriakb() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_maxrss;
}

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
  // An operator holding every permission, as the entry window the reception
  // hands a plate to asks.
  static void entracomtodasaspermissoes() {
    Sessao::Permissoes todas;
    todas.fill(true);
    sessao().entra(QStringLiteral("00001"), QString());
    sessao().concede(todas);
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
    QVERIFY(aguardafim(w));
    dedo->aguarda();
  }
  // The reader waits beside the window: the end of a wait is a state.
  static bool aguardafim(Frmrecepcao* w) {
    return QTest::qWaitFor([w] { return w->cmdcancelar->isHidden(); }, 20000);
  }
  static void tecla(int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); }
  // Automatic mode with the companion, which ends at once without a reader:
  // the window goes on watching the folder.
  Frmrecepcao* abreautomaticosemleitor() {
    opcao::supremamanual.grava(false);
    qunsetenv("FP_VIRTUAL_DEVICE");
    Frmrecepcao::defineprogramaacompanhante(QStringLiteral(TOLVANESUP));
    Frmrecepcao* w = abre();
    if (!w->acompanhante() || !w->acompanhante()->waitForStarted(5000)) return nullptr;
    if (!QTest::qWaitFor(
            [w] { return w->lblstatus->text().startsWith(QStringLiteral("Leitor automático encerrado.")); }, 20000))
      return nullptr;
    return w;
  }
  // Automatic mode with the companion on the virtual reader, once the
  // companion has started reporting.
  Frmrecepcao* abreautomatico() {
    opcao::supremamanual.grava(false);
    Frmrecepcao::defineprogramaacompanhante(QStringLiteral(TOLVANESUP));
    Frmrecepcao* w = abre();
    if (!w->acompanhante() || !w->acompanhante()->waitForStarted(5000)) return nullptr;
    if (!QTest::qWaitFor([w] { return w->lblstatus->text() != QStringLiteral("Carregando Leitor Suprema"); }, 20000))
      return nullptr;
    return w;
  }
  // A finger on the reader: pressed Identify in manual mode, the
  // companion's own cycle in automatic mode, which answers in its time.
  void toca(Frmrecepcao* w, bool automatico, const QString& nomededo) {
    if (automatico) dedo->envia({QStringLiteral("SCAN ") + nomededo});
    else identifica(w, nomededo);
  }
  static QList<QColor> sinais(const Frmrecepcao* w) {
    return {w->sinalverde->cor(), w->sinalamarelo->cor(), w->sinalvermelho->cor()};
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
              {QStringLiteral("excluido"), QStringLiteral("00009")},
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
    // The reception looks among clients' prints only.
    QTest::newRow("operador com o código de um cliente") << "operador"
                                                         << "Impressão não localizada!" << false;
    QTest::newRow("cliente que saiu do cadastro") << "excluido"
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

  // One person who is operator 00004 and client 00004 enrolled the same
  // finger, as an operator first or as a client first: the reception names
  // the client, in manual and in automatic mode.
  void operador_e_cliente_com_o_mesmo_dedo_data() {
    QTest::addColumn<bool>("operadorprimeiro");
    QTest::addColumn<bool>("automatico");
    QTest::newRow("operador antes") << true << false;
    QTest::newRow("cliente antes") << false << false;
    QTest::newRow("operador antes, modo automático") << true << true;
  }
  void operador_e_cliente_com_o_mesmo_dedo() {
    QFETCH(bool, operadorprimeiro);
    QFETCH(bool, automatico);
    cliente(QStringLiteral("00004"), QStringLiteral("Quatro Ltda"), {QStringLiteral("EEE5555")});
    const QPair<QString, QString> operador{QStringLiteral("pessoa"),
                                           leitorsuprema::idusuario(QStringLiteral("00004"), true)};
    const QPair<QString, QString> cliente{QStringLiteral("pessoa"),
                                          leitorsuprema::idusuario(QStringLiteral("00004"), false)};
    // The enrolment's own reader comes and goes before the window's.
    dedo.reset();
    inscreve(operadorprimeiro ? QList{operador, cliente} : QList{cliente, operador});
    dedo = std::make_unique<DedoVirtual>();
    Frmrecepcao* w = automatico ? abreautomatico() : abremanual();
    QVERIFY(w);
    toca(w, automatico, QStringLiteral("pessoa"));
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Cliente Localizado: 00004"), 20000);
    QCOMPARE(w->lblnome->text(), QStringLiteral("Quatro Ltda"));
    QTRY_COMPARE(placa(0), QStringLiteral("EEE"));
    QCOMPARE(placa(1), QStringLiteral("5555"));
    dedo->aguarda();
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
    // The companion's status replaces the loading text.
    QTRY_VERIFY_WITH_TIMEOUT(w->lblstatus->text() != QStringLiteral("Carregando Leitor Suprema"), 20000);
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

  // While the reader waits for the finger, the window's marquee keeps its
  // rate and the prompt is painted; Escape ends the wait and the reader
  // answers the next touch.
  void identificacao_nao_para_a_janela() {
    suprema::definetempos(20000, 5000);
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    Pinturas pintadas(w->lblstatus);
    int duranteaespera = 0;
    connect(w->Timerprogressbar, &QTimer::timeout, w, [&] {
      if (w->cmdcancelar->isVisible()) ++duranteaespera;
    });
    w->cmdiniciasuprema->setFocus();
    // No finger: the virtual reader gives up after a moment; each wait counts.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          if (w->cmdcancelar->isHidden()) tecla(Qt::Key_Return);
          return duranteaespera >= 3;
        }(),
        20000);
    QVERIFY(pintadas.textos.contains(QStringLiteral("Coloque o dedo no leitor\r\n")));

    // Escape ends a wait at once.
    if (w->cmdcancelar->isHidden()) tecla(Qt::Key_Return);
    QVERIFY(w->cmdcancelar->isVisible());
    tecla(Qt::Key_Escape);
    QVERIFY(aguardafim(w));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Leitura cancelada. Clique em [IDENTIFICAR]"));
    QVERIFY(w->isVisible());
    identifica(w, QStringLiteral("um"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Cliente Localizado: 00001"));
  }

  // Each touch is answered, and a new reading first clears the client found before.
  void cada_toque_tem_resposta() {
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("um"));
    QVERIFY(w->Framelocalizado->isVisible());
    // The operator comes back to the reception window for the next client.
    janelas::mostra(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    dedo->envia({QStringLiteral("SCAN outro")});
    w->cmdiniciasuprema->setFocus();
    tecla(Qt::Key_Return);
    QVERIFY(!w->Framelocalizado->isVisible());
    QCOMPARE(w->lblcodigo->text(), QStringLiteral("0000"));
    QVERIFY(aguardafim(w));
    dedo->aguarda();
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Impressão não localizada!"));
    QVERIFY(!w->Framelocalizado->isVisible());
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0x80, 0x00));
    // A reader that fails says why.
    dedo->envia({QStringLiteral("ERROR 0")});
    tecla(Qt::Key_Return);
    QVERIFY(aguardafim(w));
    dedo->aguarda();
    QVERIFY(w->lblstatus->text().startsWith(QStringLiteral("Pressione [Iniciar Captura]\r\n")));
    QVERIFY(w->lblstatus->text().size() > QStringLiteral("Pressione [Iniciar Captura]\r\n").size());
  }

  // Closing the window during a wait closes it at once; nothing of that
  // wait opens anything afterwards.
  void fechar_durante_a_espera() {
    suprema::definetempos(20000, 5000);
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    QPointer<Frmrecepcao> janela(w);
    w->cmdiniciasuprema->setFocus();
    tecla(Qt::Key_Return);
    QVERIFY(w->cmdcancelar->isVisible());
    QTest::mouseClick(w->Cmdparar, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(janela.isNull());
    QVERIFY(!entrada());
    // The reader is free for the next window.
    w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("um"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Cliente Localizado: 00001"));
  }

  // After a match the entry window holding the plate stays in front through
  // the clear of the found client.
  void entrada_continua_na_frente_depois_da_limpeza() {
    funcoesregistro::gravatextopadrao(QStringLiteral("tempolocalizado"), QStringLiteral("1"));
    QMdiArea area;
    area.resize(1200, 700);
    janelas::defineareamdi(&area);
    area.show();
    area.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("um"));
    QWidget* e = entrada();
    QVERIFY(e);
    QTRY_VERIFY(area.activeSubWindow() && area.activeSubWindow()->widget() == e);
    QVERIFY(w->Timerlimpalocalizado->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(!w->Framelocalizado->isVisible(), 10000);
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Clique em [Identificar]"));
    QCoreApplication::processEvents();
    QCOMPARE(area.activeSubWindow()->widget(), e);
    QVERIFY(e->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == e);
    fecha();
    janelas::defineareamdi(nullptr);
  }

  // The companion's status shows as it changes, and so does its end.
  void automatico_mostra_o_estado_do_acompanhante() {
    Frmrecepcao* w = abreautomaticosemleitor();
    QVERIFY(w);
    QVERIFY(w->lblstatus->text().contains(QStringLiteral("Leitor Inativo!")));
    QVERIFY(leitorsuprema::gravalinha(leitorsuprema::arquivostatus(), QStringLiteral("Coloque o dedo no Leitor")));
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Coloque o dedo no Leitor"), 10000);
  }

  // Without the poll, the watch of the folder alone brings the client in.
  void automatico_ve_o_resultado_sem_esperar_o_intervalo() {
    Frmrecepcao* w = abreautomaticosemleitor();
    QVERIFY(w);
    auto* vigia = w->findChild<QTimer*>(QStringLiteral("vigiaresultado"));
    QVERIFY(vigia);
    vigia->stop();
    QVERIFY(leitorsuprema::gravalinha(leitorsuprema::arquivoresultado(), QStringLiteral("00001")));
    QTRY_VERIFY_WITH_TIMEOUT(w->Framelocalizado->isVisible(), 10000);
    QCOMPARE(w->lblplaca->text(), QStringLiteral("ABC-1234"));
  }

  // A result file that holds no client code shows nothing: a huge file,
  // a link to another file, random bytes.
  void automatico_ignora_resultado_invalido_data() {
    QTest::addColumn<QString>("caso");
    QTest::newRow("200 MB esparso") << "grande";
    QTest::newRow("link para outro arquivo") << "link";
    QTest::newRow("bytes aleatórios") << "aleatorio";
    QTest::newRow("código com lixo depois") << "lixo";
  }
  void automatico_ignora_resultado_invalido() {
    QFETCH(QString, caso);
    Frmrecepcao* w = abreautomaticosemleitor();
    QVERIFY(w);
    const QString resultado = leitorsuprema::arquivoresultado();
    const long antes = picodememoriakb();
    if (caso == QLatin1String("grande")) {
      QFile f(resultado);
      QVERIFY(f.open(QIODevice::WriteOnly));
      QVERIFY(f.write("\"00001\"\r\n") == 9);
      QVERIFY(f.resize(200LL * 1024 * 1024));
    } else if (caso == QLatin1String("link")) {
      const QString outro = amb->caminho(QStringLiteral("outro.txt"));
      grava(outro, "\"00001\"\r\n");
      QVERIFY(QFile::link(outro, resultado));
    } else if (caso == QLatin1String("aleatorio")) {
      QByteArray b(4096, 0);
      for (char& c : b) c = static_cast<char>(QRandomGenerator::global()->bounded(256));
      grava(resultado, b);
    } else {
      grava(resultado, "\"00001\"\r\nroot:x:0:0\r\n");
    }
    // A status written after the result: once it shows, the result was read too.
    QVERIFY(leitorsuprema::gravalinha(leitorsuprema::arquivostatus(), QStringLiteral("depois")));
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("depois"), 10000);
    QVERIFY(!w->Framelocalizado->isVisible());
    QCOMPARE(w->lblcodigo->text(), QStringLiteral("0000"));
    QVERIFY(!entrada());
    QVERIFY(picodememoriakb() - antes < 50 * 1024);
  }

  // When the client found clears, the lights are back as the window opened
  // them; the next finger, an unknown one, lights no green.
  void sinais_voltam_com_a_limpeza_data() {
    QTest::addColumn<bool>("automatico");
    QTest::newRow("manual") << false;
    QTest::newRow("automático") << true;
  }
  void sinais_voltam_com_a_limpeza() {
    QFETCH(bool, automatico);
    funcoesregistro::gravatextopadrao(QStringLiteral("tempolocalizado"), QStringLiteral("1"));
    Frmrecepcao* w = automatico ? abreautomatico() : abremanual();
    QVERIFY(w);
    const QList<QColor> abertura = sinais(w);
    toca(w, automatico, QStringLiteral("um"));
    QTRY_VERIFY_WITH_TIMEOUT(w->Framelocalizado->isVisible(), 20000);
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0xff, 0x00));
    QTRY_VERIFY_WITH_TIMEOUT(!w->Framelocalizado->isVisible(), 10000);
    QCOMPARE(sinais(w), abertura);

    // The companion tells nothing of an unknown finger: the client with
    // three vehicles after it, whose list stays until the operator acts,
    // shows that it was read.
    toca(w, automatico, QStringLiteral("outro"));
    if (!automatico) QCOMPARE(w->lblstatus->text(), QStringLiteral("Impressão não localizada!"));
    toca(w, automatico, QStringLiteral("tres"));
    QTRY_VERIFY_WITH_TIMEOUT(w->Frameveiculos->isVisible(), 20000);
    dedo->aguarda();
    QCOMPARE(w->lblcodigo->text(), QStringLiteral("00003"));
    QCOMPARE(sinais(w), abertura);
  }

  // In automatic mode nothing starts a reading in the window: each client
  // the companion reports is shown with its own lights, not with the green
  // of the one before, even while that one is still shown.
  void automatico_proximo_cliente_sem_o_verde_do_anterior_data() {
    QTest::addColumn<QString>("nomededo");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("lista");
    QTest::newRow("sem veículo") << "nenhum"
                                 << "00002" << false;
    QTest::newRow("três veículos") << "tres"
                                   << "00003" << true;
    // A print kept for a client whose record is gone.
    QTest::newRow("cadastro excluído") << "excluido"
                                       << "00009" << false;
  }
  void automatico_proximo_cliente_sem_o_verde_do_anterior() {
    QFETCH(QString, nomededo);
    QFETCH(QString, codigo);
    QFETCH(bool, lista);
    // The client found stays until the window closes.
    funcoesregistro::gravatextopadrao(QStringLiteral("tempolocalizado"), QStringLiteral("0"));
    Frmrecepcao* w = abreautomatico();
    QVERIFY(w);
    const QList<QColor> abertura = sinais(w);
    toca(w, true, QStringLiteral("um"));
    QTRY_VERIFY_WITH_TIMEOUT(w->Framelocalizado->isVisible(), 20000);
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0xff, 0x00));
    toca(w, true, nomededo);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblcodigo->text(), codigo, 20000);
    dedo->aguarda();
    QCOMPARE(w->Frameveiculos->isVisible(), lista);
    QCOMPARE(sinais(w), abertura);
    // Nothing of the previous client stays beside the new code.
    QVERIFY(w->lblnome->text() != QStringLiteral("Um Veículo Ltda"));
  }

  // A deleted client's finger and photos never stand for the client who
  // gets his code next: deleted now, or deleted earlier with both left behind.
  void cliente_excluido_nao_passa_ao_proximo_data() {
    QTest::addColumn<bool>("agora");
    QTest::addColumn<bool>("digitado");
    QTest::newRow("excluído agora") << true << false;
    QTest::newRow("deixados por uma exclusão anterior") << false << false;
    QTest::newRow("deixados, código digitado num novo cliente") << false << true;
  }
  void cliente_excluido_nao_passa_ao_proximo() {
    QFETCH(bool, agora);
    QFETCH(bool, digitado);
    const QString velho = QStringLiteral("00004");
    cliente(velho, QStringLiteral("Velho"), {});
    // The enrolment's reader in place of the test's.
    dedo.reset();
    inscreve({{QStringLiteral("velho"), velho}});
    dedo = std::make_unique<DedoVirtual>();
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    QImage foto(60, 80, QImage::Format_RGB32);
    foto.fill(Qt::red);
    for (const char* f : {"fotos/00004Cp.jpg", "fotos/00004Cg.jpg"})
      QVERIFY(foto.save(amb->caminho(QString::fromLatin1(f)), "JPG"));
    if (agora) {
      const auto r = funcoescadastroclientes::excluiregistroclientes(velho, [](const QString&) { return true; });
      QCOMPARE(r.mensagem, QStringLiteral("Registro excluído com sucesso !!!"));
    } else {
      QVERIFY(QSqlQuery(amb->cadastros()).exec(QStringLiteral("DELETE FROM clientes WHERE codigo = '00004'")));
    }
    QString nova = funcoescadastroclientes::proximocodigoclientes();
    if (digitado) {
      // The new record takes the old code by hand, and is saved as the
      // client window saves it.
      nova = velho;
      funcoescadastroclientes::FormCliente f;
      f.txtcodigo = nova;
      f.txtrazaosocial = QStringLiteral("Nova");
      f.fotosanteriores = funcoescadastroclientes::marcafotos(nova);
      QCOMPARE(
          funcoescadastroclientes::salvaregistroclientes(f, false, false, [](const QString&) { return true; }).desfecho,
          cadastro::Desfecho::Inserido);
      funcoescadastroveiculos::Veiculo v;
      v.codigo = QStringLiteral("09999");
      v.placa = QStringLiteral("DDD4444");
      v.codcliente = nova;
      v.marca = QStringLiteral("Uno");
      v.tipo = QStringLiteral("0");
      QCOMPARE(funcoescadastroveiculos::insereveiculo(v), funcoescadastroveiculos::Gravacao::Gravado);
    } else {
      cliente(nova, QStringLiteral("Nova"), {QStringLiteral("DDD4444")});
    }
    QVERIFY(funcoescadastroclientes::carregafotocliente(nova).isEmpty());
    QVERIFY(funcoescadastroclientes::carregafotoclienterecepcao(nova).isEmpty());

    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("velho"));
    QVERIFY(w->lblstatus->text() != QStringLiteral("Cliente Localizado: ") + nova);
    QVERIFY(w->lblnome->text() != QStringLiteral("Nova"));
    QCOMPARE(w->sinalverde->cor(), QColor(0x00, 0x80, 0x00));
    QVERIFY(!entrada());
    QVERIFY(!funcoesentrada::leentradaaberta(QStringLiteral("DDD4444")));
  }

  // A touch that names nobody with one vehicle takes back the plate an
  // earlier touch handed to the entry window, unless the operator typed
  // another there since; confirming then stores nothing for that plate.
  void toque_recusado_retira_a_placa_entregue_data() {
    QTest::addColumn<QStringList>("dedos");
    QTest::addColumn<QString>("digitada");
    QTest::newRow("desconhecido, depois sem veículo") << QStringList{"outro", "nenhum"} << "";
    QTest::newRow("desconhecido") << QStringList{"outro"} << "";
    QTest::newRow("sem veículo") << QStringList{"nenhum"} << "";
    QTest::newRow("três veículos") << QStringList{"tres"} << "";
    QTest::newRow("operador") << QStringList{"operador"} << "";
    QTest::newRow("placa digitada depois fica") << QStringList{"outro", "nenhum"} << "XYZ9876";
  }
  void toque_recusado_retira_a_placa_entregue() {
    QFETCH(QStringList, dedos);
    QFETCH(QString, digitada);
    entracomtodasaspermissoes();
    janelas::registra<Frmentrada>(QStringLiteral("frmentrada"));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("um"));
    auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
    QVERIFY(e);
    QCOMPARE(e->entrada->placa(), QStringLiteral("ABC1234"));
    QCOMPARE(e->entrada->lblcodigocliente->text(), QStringLiteral("00001"));
    if (!digitada.isEmpty()) {
      for (QLineEdit* c : e->entrada->txtplaca) c->clear();
      QTest::keyClicks(e->entrada->txtplaca[0], digitada.left(3));
      QTest::keyClicks(e->entrada->txtplaca[1], digitada.mid(3));
    }
    for (const QString& d : dedos) identifica(w, d);
    QCOMPARE(e->entrada->placa(), digitada);
    if (digitada.isEmpty()) QVERIFY(e->entrada->lblcodigocliente->text() != QStringLiteral("00001"));
    QTest::mouseClick(e->entrada->cmdreceber, Qt::LeftButton);
    QVERIFY(!funcoesentrada::leentradaaberta(QStringLiteral("ABC1234")));
    QCOMPARE(bool(funcoesentrada::leentradaaberta(digitada)), !digitada.isEmpty());
    sessao().sai();
  }

  // The plate a subscriber's touch handed on, then confirmed by the operator
  // or typed over by him (even the same plate): a refused touch afterwards
  // leaves it, and Enter stores it. A plate handed again after a confirmed
  // one is still taken back.
  void toque_recusado_deixa_a_placa_do_operador_data() {
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("recusado");
    QTest::addColumn<bool>("fica");
    QTest::newRow("gravada, saiu, digitada de novo") << "digitada" << "outro" << true;
    QTest::newRow("gravada, saiu, digitada de novo; sem veículo") << "digitada" << "nenhum" << true;
    QTest::newRow("digitada por cima, a mesma") << "porcima" << "outro" << true;
    QTest::newRow("confirmada, já no pátio") << "nopatio" << "outro" << true;
    QTest::newRow("gravada, saiu, entregue de novo") << "entregue" << "outro" << false;
  }
  void toque_recusado_deixa_a_placa_do_operador() {
    QFETCH(QString, caminho);
    QFETCH(QString, recusado);
    QFETCH(bool, fica);
    const QString placa = QStringLiteral("ABC1234");
    entracomtodasaspermissoes();
    if (caminho == QLatin1String("nopatio"))
      funcoesentrada::adicionaregistroentrada(datas::dataHoje(), QStringLiteral("07:00:00"), placa,
                                              QStringLiteral("0"), QString(), QString(), QString());
    janelas::registra<Frmentrada>(QStringLiteral("frmentrada"));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("um"));
    auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
    QVERIFY(e);
    QCOMPARE(e->entrada->placa(), placa);
    // The operator at the entry window, come to it from the reception.
    const auto ativaentrada = [e] {
      QApplication::setActiveWindow(e->window());
      return QTest::qWaitFor(
          [e] {
            QWidget* f = QApplication::focusWidget();
            return f && e->isAncestorOf(f);
          },
          5000);
    };
    QVERIFY(ativaentrada());
    if (caminho == QLatin1String("nopatio")) {
      amb->plataforma.respostas << Resposta::Nao;
      tecla(Qt::Key_Return);
      QTRY_COMPARE(amb->plataforma.perguntasFeitas.size(), 1);
      QVERIFY(amb->plataforma.perguntasFeitas[0].texto.contains(QStringLiteral("possui entrada registrada")));
      // The car's entry ends elsewhere before the refused touch.
      funcoesentrada::finalizaentrada(funcoesentrada::leentradaaberta(placa)->codigo);
    } else if (caminho == QLatin1String("porcima")) {
      // Back from the reception the letters box has the focus, the handed
      // letters selected: the operator types the same plate over them.
      QTRY_VERIFY(e->entrada->txtplaca[0]->hasFocus());
      QCOMPARE(e->entrada->txtplaca[0]->selectedText(), QStringLiteral("ABC"));
      for (const char c : {'a', 'b', 'c', '1', '2', '3', '4'}) QTest::keyClick(QApplication::focusWidget(), c);
    } else {
      tecla(Qt::Key_Return);
      QTRY_VERIFY(funcoesentrada::leentradaaberta(placa));
      QTRY_COMPARE(e->entrada->placa(), QString());
      // The car leaves.
      funcoesentrada::finalizaentrada(funcoesentrada::leentradaaberta(placa)->codigo);
      QVERIFY(!funcoesentrada::leentradaaberta(placa));
      if (caminho == QLatin1String("entregue")) {
        identifica(w, QStringLiteral("um"));
      } else {
        QTRY_VERIFY(e->entrada->txtplaca[0]->hasFocus());
        for (const char c : {'a', 'b', 'c', '1', '2', '3', '4'}) QTest::keyClick(QApplication::focusWidget(), c);
      }
    }
    QCOMPARE(e->entrada->placa(), placa);
    identifica(w, recusado);
    if (!fica) {
      QCOMPARE(e->entrada->placa(), QString());
      QVERIFY(e->entrada->lblcodigocliente->text() != QStringLiteral("00001"));
      sessao().sai();
      return;
    }
    QCOMPARE(e->entrada->placa(), placa);
    QCOMPARE(e->entrada->lblcodigocliente->text(), QStringLiteral("00001"));
    // Stored as it stands.
    QVERIFY(ativaentrada());
    tecla(Qt::Key_Return);
    QTRY_VERIFY(funcoesentrada::leentradaaberta(placa));
    QCOMPARE(funcoesentrada::leentradaaberta(placa)->codigocliente, QStringLiteral("00001"));
    sessao().sai();
  }

  // A subscriber's touch while the operator confirms another plate, with its
  // question for the external code open: the entry stores the plate the
  // operator confirmed, and the subscriber's plate reaches the window after.
  void toque_durante_a_confirmacao_espera_o_fim() {
    entracomtodasaspermissoes();
    opcao::codigoexterno.grava(true);
    janelas::registra<Frmentrada>(QStringLiteral("frmentrada"));
    Frmrecepcao* w = abreautomatico();
    QVERIFY(w);
    auto* e = janelas::instancia<Frmentrada>(QStringLiteral("frmentrada"));
    janelas::mostra(e);
    QTest::keyClicks(e->entrada->txtplaca[0], QStringLiteral("XYZ"));
    QTest::keyClicks(e->entrada->txtplaca[1], QStringLiteral("9876"));
    QCOMPARE(e->entrada->placa(), QStringLiteral("XYZ9876"));
    bool tocou = false;
    amb->plataforma.aoPerguntar = [&](const QString& texto) {
      if (tocou || !texto.startsWith(QStringLiteral("Entre com o Código Externo"))) return;
      tocou = true;
      dedo->envia({QStringLiteral("SCAN um")});
      QVERIFY(QTest::qWaitFor(
          [w] { return w->Framelocalizado->isVisible() && w->lblcodigo->text() == QStringLiteral("00001"); }, 20000));
      dedo->aguarda();
    };
    amb->plataforma.respostas << Resposta::Sim;  // "Código Externo não específicado!..."
    QTest::mouseClick(e->entrada->cmdreceber, Qt::LeftButton);
    QVERIFY(tocou);
    amb->plataforma.aoPerguntar = nullptr;
    QVERIFY(funcoesentrada::leentradaaberta(QStringLiteral("XYZ9876")));
    QVERIFY(!funcoesentrada::leentradaaberta(QStringLiteral("ABC1234")));
    // The subscriber's plate is handed on once the confirmation is over.
    QTRY_COMPARE_WITH_TIMEOUT(e->entrada->placa(), QStringLiteral("ABC1234"), 10000);
    QVERIFY(!funcoesentrada::leentradaaberta(QStringLiteral("ABC1234")));
    sessao().sai();
  }

  // A client's one vehicle stored as an older build spelled it: the plate
  // goes on to the entry window as the boxes would write it typed, and the
  // entry is stored under it. A plate the boxes cannot take says so in the
  // status, naming the plate and the client, and hands nothing on.
  void placa_guardada_em_outra_grafia_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("entregue");  // empty: none
    QTest::newRow("a mesma grafia") << "JKL5678"
                                    << "JKL5678";
    QTest::newRow("com traço") << "XYZ-9876"
                               << "XYZ9876";
    QTest::newRow("minúsculas e ponto") << "xyz.9876"
                                        << "XYZ9876";
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "";
    QTest::newRow("letras com dígito") << "D3F-1234"
                                       << "";
  }
  void placa_guardada_em_outra_grafia() {
    QFETCH(QString, guardada);
    QFETCH(QString, entregue);
    const QString codigo = QStringLiteral("00005");
    const QString nome = QStringLiteral("Placa Antiga Ltda");
    cliente(codigo, nome, {});
    QVERIFY(QSqlQuery(amb->cadastros())
                .exec(QStringLiteral("INSERT INTO veiculos (codigo, placa, codcliente, fabricante, marca, tipo) "
                                     "VALUES ('08888', '%1', '00005', 'FIAT', 'UNO', '0')")
                          .arg(guardada)));
    dedo.reset();
    inscreve({{QStringLiteral("antigo"), codigo}});
    dedo = std::make_unique<DedoVirtual>();
    entracomtodasaspermissoes();
    janelas::registra<Frmentrada>(QStringLiteral("frmentrada"));
    Frmrecepcao* w = abremanual();
    QVERIFY(w);
    identifica(w, QStringLiteral("antigo"));
    QCOMPARE(w->lblnome->text(), nome);
    if (entregue.isEmpty()) {
      QCOMPARE(w->lblplaca->text(), guardada);
      QCOMPARE(w->lblstatus->text(), QStringLiteral("Cliente Localizado: 00005") + leitorsuprema::kFimLinha +
                                         textoplacaforadaentrada(guardada, codigo, nome));
      QVERIFY(w->lblstatus->text().contains(guardada) && w->lblstatus->text().contains(nome));
      QVERIFY(!entrada());
      QCOMPARE(banco::valor(amb->cadastros(), QStringLiteral("SELECT COUNT(*) FROM entrada")).toInt(), 0);
      sessao().sai();
      return;
    }
    QCOMPARE(w->lblplaca->text(), entregue.left(3) + QLatin1Char('-') + entregue.mid(3));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Cliente Localizado: 00005"));
    auto* e = janelas::existente<Frmentrada>(QStringLiteral("frmentrada"));
    QVERIFY(e);
    QCOMPARE(placa(0), entregue.left(3));
    QCOMPARE(placa(1), entregue.mid(3));
    QCOMPARE(e->entrada->lblcodigocliente->text(), codigo);
    // The operator confirms at the entry window with Enter.
    QApplication::setActiveWindow(e->window());
    QVERIFY(QTest::qWaitFor(
        [e] {
          QWidget* f = QApplication::focusWidget();
          return f && e->isAncestorOf(f);
        },
        5000));
    tecla(Qt::Key_Return);
    QTRY_VERIFY(funcoesentrada::leentradaaberta(entregue));
    QCOMPARE(funcoesentrada::leentradaaberta(entregue)->placa, entregue);
    QCOMPARE(funcoesentrada::leentradaaberta(entregue)->codigocliente, codigo);
    sessao().sai();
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
