// Routines that fill a window's controls, the photo window's preparation,
// the timed message, and the about and wait windows.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/dispositivosseriais.h"
#include "core/frmabout.h"
#include "core/frmaguarde.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/traducao.h"
#include "tests/support/ambiente.h"

// Stands in for the photo window of the clients subsystem: shows what the
// core prepares in the members of those names.
class FotoFalsa : public QWidget, public JanelaCapturaFoto {
  Q_OBJECT
  Q_INTERFACES(JanelaCapturaFoto)
 public:
  FotoFalsa() {
    for (const char* nome : {"lblcodigo", "lblnome", "Image2", "picfoto"}) {
      auto* l = new QLabel(this);
      l->setObjectName(QLatin1String(nome));
    }
    auto* t = new QLineEdit(this);
    t->setObjectName(QStringLiteral("txtnomeform"));
  }
  void preparafoto(const FotoPessoa& p) override {
    findChild<QLabel*>(QStringLiteral("lblcodigo"))->setText(p.codigo);
    findChild<QLabel*>(QStringLiteral("lblnome"))->setText(p.nome);
    findChild<QLineEdit*>(QStringLiteral("txtnomeform"))->setText(p.chamador);
    funcoesgerais::mostrafoto(findChild<QLabel*>(QStringLiteral("Image2")), p.pequena);
    funcoesgerais::mostrafoto(findChild<QLabel*>(QStringLiteral("picfoto")), p.grande);
  }
};
const bool fotoregistrada = janelas::registra<FotoFalsa>(QStringLiteral("frmcapturafoto")) &&
                            (janelas::oferece<JanelaCapturaFoto>(QStringLiteral("frmcapturafoto")), true);

// A window with a list read from the tables: counts how often the registry
// asks it to read its lists again, and keeps what was typed in its box.
class ListaFalsa : public QWidget, public JanelaRelida {
  Q_OBJECT
  Q_INTERFACES(JanelaRelida)
 public:
  ListaFalsa() {
    digitado = new QLineEdit(this);
    digitado->setObjectName(QStringLiteral("txtdigitado"));
  }
  void relelistas() override { ++relidas; }
  int relidas = 0;
  QLineEdit* digitado;
};
const bool listaregistrada = janelas::registra<ListaFalsa>(QStringLiteral("frmlistafalsa"));

namespace {

QComboBox* combo(QWidget* pai, const QString& nome, bool editavel = false) {
  auto* c = new QComboBox(pai);
  c->setObjectName(nome);
  c->setEditable(editavel);
  return c;
}

QStringList itens(const QComboBox* c) {
  QStringList l;
  for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
  return l;
}

QStringList linha(const QTreeWidgetItem* item, int colunas) {
  QStringList l;
  for (int i = 0; i < colunas; ++i) l << item->text(i);
  return l;
}

void descarta() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Whether the wait window shows, in its title and its body, legenda and a
// bar of feitos steps done out of passos.
bool mostra(const QString& legenda, int passos, int feitos) {
  Frmaguarde* janela = frmaguardeaberta();
  if (!janela || !janela->isVisible()) {
    qWarning("the wait window does not show");
    return false;
  }
  if (janela->windowTitle() != legenda || janela->lbllegenda->text() != legenda || !janela->lbllegenda->isVisible() ||
      janela->ProgressBar->maximum() != passos || janela->ProgressBar->value() != feitos) {
    qWarning("the wait window shows \"%s\", \"%s\", %d of %d", qPrintable(janela->windowTitle()),
             qPrintable(janela->lbllegenda->text()), janela->ProgressBar->value(), janela->ProgressBar->maximum());
    return false;
  }
  return true;
}

}  // namespace

class TesteJanelas : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }

  void dialogosDoQtEmPortugues() {
    // The standard buttons of Qt's own dialogs (an input prompt's OK and
    // Cancel, the print and file dialogs) read in Portuguese.
    QVERIFY(traducao::carrega(*qApp));
    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(botoes.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancelar"));
  }
  void cleanup() {
    for (const char* nome : {"frmcapturafoto", "frmAbout", "frmaguarde", "frmlistafalsa"})
      janelas::fecha(QLatin1String(nome));
    descarta();
    amb.reset();
  }

  void portasSeriais_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<bool>("editavel");
    QTest::addColumn<QString>("escolhida");
    QTest::newRow("sem configuracao") << QString() << false << QStringLiteral("COM1");
    QTest::newRow("COM6") << QStringLiteral("COM6") << false << QStringLiteral("COM6");
    QTest::newRow("minusculas") << QStringLiteral("com3") << false << QStringLiteral("COM3");
    QTest::newRow("fora da lista") << QStringLiteral("COM12") << false << QStringLiteral("COM1");
    QTest::newRow("fora da lista, editavel") << QStringLiteral("COM12") << true << QStringLiteral("COM12");
  }
  void portasSeriais() {
    QFETCH(QString, guardada);
    QFETCH(bool, editavel);
    QFETCH(QString, escolhida);
    if (!guardada.isNull()) funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), guardada);
    QWidget form;
    QComboBox* c = combo(&form, QStringLiteral("comboportaserial"), editavel);
    c->addItem(QStringLiteral("sobra"));
    funcoesgerais::carregaportasseriais(&form);
    QCOMPARE(itens(c), (QStringList{"COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7", "COM8", "COM9"}));
    QCOMPARE(c->currentText(), escolhida);
    if (guardada == QLatin1String("COM6")) QCOMPARE(c->currentIndex(), 5);
  }

  void portasSeriaisListamOsDispositivos() {
    // On Linux the board is a device: the list offers the ones found after
    // COM1-COM9, and never a console of the system.
    dispositivosseriais::definesistema(
        [] { return QStringList{QStringLiteral("/dev/ttyUSB9"), QStringLiteral("/dev/console"), QStringLiteral("/dev/tty1")}; });
    QWidget form;
    QComboBox* c = combo(&form, QStringLiteral("comboportaserial"), false);
    funcoesgerais::carregaportasseriais(&form);
    QCOMPARE(itens(c).mid(9), QStringList{QStringLiteral("/dev/ttyUSB9")});
    QCOMPARE(itens(c).size(), 10);
  }

  void portasSeriaisAntecipadasCedemAoSistema() {
    // The list taken ahead while the password is checked is what the system
    // listed then: the devices listed when the window asks come first.
    dispositivosseriais::definesistema({});
    dispositivosseriais::antecipa();
    dispositivosseriais::definesistema([] { return QStringList{QStringLiteral("/dev/ttyUSB9")}; });
    QWidget form;
    QComboBox* c = combo(&form, QStringLiteral("comboportaserial"), false);
    funcoesgerais::carregaportasseriais(&form);
    QCOMPARE(itens(c).mid(9), QStringList{QStringLiteral("/dev/ttyUSB9")});
  }

  void combosDeData() {
    QWidget form;
    for (int i = 0; i < 3; ++i) {
      combo(&form, QStringLiteral("combodias_%1").arg(i));
      combo(&form, QStringLiteral("combomes_%1").arg(i));
      combo(&form, QStringLiteral("comboano_%1").arg(i));
    }
    funcoesgerais::preenchecombosdata(&form, 2);
    for (int i = 0; i < 2; ++i) {
      const auto* dias = form.findChild<QComboBox*>(QStringLiteral("combodias_%1").arg(i));
      const auto* meses = form.findChild<QComboBox*>(QStringLiteral("combomes_%1").arg(i));
      const auto* anos = form.findChild<QComboBox*>(QStringLiteral("comboano_%1").arg(i));
      QCOMPARE(dias->count(), 31);
      QCOMPARE(dias->itemText(0), QStringLiteral("01"));
      QCOMPARE(dias->itemText(30), QStringLiteral("31"));
      QCOMPARE(meses->count(), 12);
      QCOMPARE(meses->itemText(0), QStringLiteral("Janeiro"));
      QCOMPARE(meses->itemText(2), QStringLiteral("Março"));
      QCOMPARE(meses->itemText(11), QStringLiteral("Dezembro"));
      // From 2005 to the year of the clock plus two.
      QCOMPARE(anos->itemText(0), QStringLiteral("2005"));
      QCOMPARE(anos->itemText(anos->count() - 1), QStringLiteral("2028"));
      QCOMPARE(anos->count(), 24);
    }
    QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("combodias_2"))->count(), 0);
    // Nothing is cleared first.
    funcoesgerais::preenchecombosdata(&form, 1);
    QCOMPARE(form.findChild<QComboBox*>(QStringLiteral("combodias_0"))->count(), 62);
  }

  void listasFixas() {
    QWidget form;
    QComboBox* estado = combo(&form, QStringLiteral("cbestado"), true);
    QComboBox* civil = combo(&form, QStringLiteral("cbestadocivil"));
    QComboBox* tipo = combo(&form, QStringLiteral("Combotipo"));
    funcoesgerais::carregaestados(&form);
    QCOMPARE(estado->count(), 27);
    QCOMPARE(estado->itemText(0), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(estado->itemText(3), QStringLiteral("SP - São Paulo"));
    QCOMPARE(estado->itemText(26), QStringLiteral("MA - Maranhão"));
    QCOMPARE(estado->currentText(), QStringLiteral("RJ - Rio de Janeiro"));
    funcoesgerais::carregaestados(&form);
    QCOMPARE(estado->count(), 54);
    QCOMPARE(estado->itemText(27), QStringLiteral("RJ - Rio de Janeiro"));

    funcoesgerais::carregaestadocivil(&form);
    QCOMPARE(itens(civil), (QStringList{QString(), "Solteiro(a)", "Casado(a)", QStringLiteral("Viúvo(a)"),
                                        "Divorciado(a)", "Sep.Judicial", "Desquitado(a)"}));

    tipo->addItem(QStringLiteral("sobra"));
    funcoesgerais::carregatiposveiculo(&form);
    QCOMPARE(itens(tipo), (QStringList{"Carro", "Caminhonete", QStringLiteral("Caminhão"), "Moto", "Outro"}));
    QCOMPARE(tipo->currentText(), QStringLiteral("Carro"));
    funcoesregistro::gravaopcao(QStringLiteral("11"), true);
    funcoesgerais::carregatiposveiculo(&form);
    QCOMPARE(itens(tipo), (QStringList{QStringLiteral("Bebê"), QStringLiteral("Temático"), "Simples", "Duplo", "Outro"}));
    QCOMPARE(tipo->currentText(), QStringLiteral("Bebê"));
  }

  void veiculosDoCliente() {
    const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
    auto veiculo = [&](const char* codigo, const char* cliente, const QVariant& fabricante, const QVariant& marca,
                       const QVariant& ano, const QVariant& potencia, const char* placa) {
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QLatin1String(codigo)},
                     {QStringLiteral("codcliente"), QLatin1String(cliente)},
                     {QStringLiteral("fabricante"), fabricante},
                     {QStringLiteral("marca"), marca},
                     {QStringLiteral("ano"), ano},
                     {QStringLiteral("potencia"), potencia},
                     {QStringLiteral("placa"), QLatin1String(placa)}});
    };
    const QVariant nulo;
    veiculo("00001", "00010", QStringLiteral("Fiat"), QStringLiteral("Uno"), QStringLiteral("2010"),
            QStringLiteral("1.0"), "ABC1234");
    veiculo("00002", "00010", nulo, QStringLiteral("Gol"), QString(), nulo, "DEF5678");
    veiculo("00003", "00010", nulo, nulo, nulo, nulo, "GHI9012");
    veiculo("00004", "00011", QStringLiteral("VW"), nulo, nulo, nulo, "XYZ0000");

    QWidget form;
    auto* lista = new QTreeWidget(&form);
    lista->setObjectName(QStringLiteral("listaveiculos"));
    lista->setColumnCount(4);
    new QTreeWidgetItem(lista, QStringList{QStringLiteral("sobra")});

    funcoesgerais::carregaveiculoscliente(&form, QStringLiteral("00010"));
    QCOMPARE(lista->topLevelItemCount(), 3);
    QCOMPARE(linha(lista->topLevelItem(0), 4), (QStringList{"00001", "Fiat Uno 2010 1.0", "ABC1234", ""}));
    QCOMPARE(linha(lista->topLevelItem(1), 4), (QStringList{"00002", " Gol", "DEF5678", ""}));
    QCOMPARE(linha(lista->topLevelItem(2), 4),
             (QStringList{"00003", QStringLiteral("Veículo SEM descrição"), "GHI9012", ""}));

    funcoesgerais::carregaveiculosclienteplaca(&form, QStringLiteral("00010"));
    QCOMPARE(lista->topLevelItemCount(), 3);
    QCOMPARE(linha(lista->topLevelItem(0), 4), (QStringList{"00001", "ABC-1234", "Fiat Uno 2010 1.0", "ABC1234"}));
    QCOMPARE(linha(lista->topLevelItem(1), 4), (QStringList{"00002", "DEF-5678", " Gol", "DEF5678"}));
    QCOMPARE(linha(lista->topLevelItem(2), 4), (QStringList{"00003", "GHI-9012", "", "GHI9012"}));

    funcoesgerais::carregaveiculoscliente(&form, QStringLiteral("99999"));
    QCOMPARE(lista->topLevelItemCount(), 0);

    banco::executa(db, QStringLiteral("DROP TABLE veiculos"));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoesgerais::carregaveiculoscliente(&form, QStringLiteral("00010")));
  }

  void janelaDeFoto() {
    QImage imagem(4, 4, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QVERIFY(imagem.save(amb->caminho(QStringLiteral("fotos/00012Cg.jpg")), "JPG"));
    QVERIFY(imagem.save(amb->caminho(QStringLiteral("fotos/00012p.jpg")), "JPG"));
    QVERIFY(imagem.save(amb->caminho(QStringLiteral("fotos/00012g.jpg")), "JPG"));
    QWidget form;
    form.setObjectName(QStringLiteral("frmcadastroclientes"));

    funcoesgerais::abrecapturafoto(&form, 2, QStringLiteral("00012"), QStringLiteral("Ana"));
    QWidget* foto = janelas::existente(QStringLiteral("frmcapturafoto"));
    QVERIFY(foto);
    QVERIFY(foto->isVisible());
    auto rotulo = [&](const char* nome) { return foto->findChild<QLabel*>(QLatin1String(nome)); };
    QCOMPARE(rotulo("lblcodigo")->text(), QStringLiteral("00012"));
    QCOMPARE(rotulo("lblnome")->text(), QStringLiteral("Ana"));
    QCOMPARE(foto->findChild<QLineEdit*>(QStringLiteral("txtnomeform"))->text(), QStringLiteral("frmcadastroclientes"));
    QVERIFY(rotulo("Image2")->pixmap().isNull());
    QVERIFY(!rotulo("picfoto")->pixmap().isNull());

    // The same window, for an operator who has both photos.
    form.setObjectName(QStringLiteral("frmcadastrooperadores"));
    funcoesgerais::abrecapturafoto(&form, 1, QStringLiteral("00012"), QStringLiteral("Bia"));
    QCOMPARE(janelas::existente(QStringLiteral("frmcapturafoto")), foto);
    QCOMPARE(rotulo("lblnome")->text(), QStringLiteral("Bia"));
    QCOMPARE(foto->findChild<QLineEdit*>(QStringLiteral("txtnomeform"))->text(),
             QStringLiteral("frmcadastrooperadores"));
    QVERIFY(!rotulo("Image2")->pixmap().isNull());
    QVERIFY(!rotulo("picfoto")->pixmap().isNull());

    // Any other kind names no file: both pictures are cleared.
    funcoesgerais::abrecapturafoto(&form, 3, QStringLiteral("00012"), QStringLiteral("Bia"));
    QVERIFY(rotulo("Image2")->pixmap().isNull());
    QVERIFY(rotulo("picfoto")->pixmap().isNull());
  }

  // A window shown again while it is open (behind others, minimised, or in
  // front) reads its lists again before it comes to the front; a window just
  // built read them in its constructor and is not asked twice. The text
  // typed in it stays.
  void relelistasAoMostrarDeNovo() {
    QVERIFY(listaregistrada);
    auto* w = janelas::instancia<ListaFalsa>(QStringLiteral("frmlistafalsa"));
    QVERIFY(w);
    janelas::mostra(w);
    QCOMPARE(w->relidas, 0);
    w->digitado->setText(QStringLiteral("Ana"));
    janelas::mostra(janelas::instancia(QStringLiteral("frmlistafalsa")));
    QCOMPARE(w->relidas, 1);
    w->showMinimized();
    janelas::mostra(janelas::instancia(QStringLiteral("frmlistafalsa")));
    QCOMPARE(w->relidas, 2);
    QCOMPARE(w->digitado->text(), QStringLiteral("Ana"));

    // Closed and built again: it reads in its constructor, once.
    janelas::fecha(QStringLiteral("frmlistafalsa"));
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmlistafalsa")));
    auto* nova = janelas::instancia<ListaFalsa>(QStringLiteral("frmlistafalsa"));
    janelas::mostra(nova);
    QCOMPARE(nova->relidas, 0);
    janelas::mostra(nova);
    QCOMPARE(nova->relidas, 1);

    // A window without lists is shown again as before.
    FrmAbout* sobre = frmAbout();
    janelas::mostra(sobre);
    janelas::mostra(sobre);
    QVERIFY(sobre->isVisible());
  }

  void mensagemTemporizada() {
    funcoesgerais::mensagemtemporizada(QStringLiteral("Entrada registrada"), 3, QStringLiteral("Parvela"));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    const auto m = amb->plataforma.mensagens.first();
    QCOMPARE(m.texto, QStringLiteral("Entrada registrada"));
    QVERIFY(m.temporizada);
    QCOMPARE(m.segundos, 3);
    QCOMPARE(m.titulo, QStringLiteral("Parvela"));
  }

  void sobre() {
    QCOMPARE(FrmAbout::textoversao(2, 3, 14), QStringLiteral("2.3.14"));
    QCOMPARE(FrmAbout::textoversao(10, 0, 0), QStringLiteral("10.0.0"));
    FrmAbout* janela = frmAbout();
    janelas::mostra(janela);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Sobre o Sistema"));
    QCOMPARE(janela->Label9->text(), QStringLiteral("Parvela"));
    QCOMPARE(janela->lblVersion->text(),
             QStringLiteral("%1.%2.%3").arg(PARVELA_VERSAO_MAIOR).arg(PARVELA_VERSAO_MENOR).arg(PARVELA_VERSAO_REVISAO));
    QCOMPARE(janela->Frameprincipal->objectName(), QStringLiteral("Frameprincipal"));

    QTest::mouseClick(janela->Frameprincipal, Qt::LeftButton);
    descarta();
    QVERIFY(janelas::existente(QStringLiteral("frmAbout")));
    QVERIFY(janela->isVisible());

    QTest::mouseDClick(janela->Frameprincipal, Qt::LeftButton);
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmAbout")));

    // A double click on the labels that fill the frame reaches it too.
    janela = frmAbout();
    janelas::mostra(janela);
    QTest::mouseDClick(janela->Label9, Qt::LeftButton);
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmAbout")));
  }

  void aguarde() {
    {
      Aguarde a(5);
      Frmaguarde* janela = janelas::existente<Frmaguarde>(QStringLiteral("frmaguarde"));
      QVERIFY(janela);
      QVERIFY(janela->isVisible());
      QCOMPARE(janela->windowTitle(), QStringLiteral("Aguarde ..."));
      QCOMPARE(janela->lbllegenda->text(), QStringLiteral("Aguarde ..."));
      QCOMPARE(janela->ProgressBar->maximum(), 5);
      QCOMPARE(janela->ProgressBar->value(), 0);
      a.avanca();
      a.avanca();
      QCOMPARE(janela->ProgressBar->value(), 2);
      for (int i = 0; i < 10; ++i) a.avanca();
      QCOMPARE(janela->ProgressBar->value(), 5);
    }
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmaguarde")));

    // An inner step that uses the window too, as the permission load inside
    // another load does: it shows there, and at its end the outer wait has
    // its window back as it was, and steps on.
    {
      Aguarde fora(3);
      fora.avanca();
      {
        Aguarde dentro(2, QStringLiteral("Carregando Permissões..."));
        QVERIFY(mostra(QStringLiteral("Carregando Permissões..."), 2, 0));
        dentro.avanca();
        QVERIFY(mostra(QStringLiteral("Carregando Permissões..."), 2, 1));
      }
      descarta();
      QVERIFY(mostra(QStringLiteral("Aguarde ..."), 3, 1));
      fora.avanca();
      QVERIFY(mostra(QStringLiteral("Aguarde ..."), 3, 2));
    }
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmaguarde")));
  }

  // A wait started inside another wait of the data layer: from its work,
  // or from a timer that fires while the outer one repaints (a second
  // opening's indexes, a report's wait). The inner one shows in the same
  // window; the outer one keeps it, shows its own legend again and steps on.
  void esperaAninhada_data() {
    QTest::addColumn<bool>("portemporizador");
    QTest::newRow("do trabalho") << false;
    QTest::newRow("de um temporizador") << true;
  }
  void esperaAninhada() {
    QFETCH(bool, portemporizador);
    const QString legenda = QStringLiteral("Recriando os Índices da Pasta de Dados...");
    const QString interna = QStringLiteral("Gerando Relatório...");
    int internas = 0;
    bool mostrouinterna = false;
    const auto aninhada = [&] {
      PlataformaReal().espera(interna, 2, [&](const std::function<void()>& avanca) {
        mostrouinterna = mostra(interna, 2, 0);
        avanca();
        avanca();
      });
      ++internas;
    };
    QTimer temporizador;
    temporizador.setSingleShot(true);
    temporizador.setInterval(0);
    QObject::connect(&temporizador, &QTimer::timeout, aninhada);
    if (portemporizador) temporizador.start();
    PlataformaReal().espera(legenda, 4, [&](const std::function<void()>& avanca) {
      avanca();
      if (!portemporizador) aninhada();
      // Each step repaints, and the timer's wait runs in one of them.
      for (int i = 0; i < 1000 && internas == 0; ++i) avanca();
      QCOMPARE(internas, 1);
      QVERIFY(mostrouinterna);
      descarta();
      QVERIFY2(frmaguardeaberta(), "the outer wait lost its window");
      const int feitos = frmaguardeaberta()->ProgressBar->value();
      QVERIFY(mostra(legenda, 4, feitos));
      avanca();
      QVERIFY(mostra(legenda, 4, qMin(feitos + 1, 4)));
    });
    descarta();
    QVERIFY(!frmaguardeaberta());
  }

  // The data layer's wait, as the program shows it: the wait window with its
  // caption, painted before the work holds the thread, a step at each
  // advance, and gone once the work ends.
  void esperaDaPlataformaReal() {
    struct Pinturas : QObject {
      int vezes = 0;
      bool eventFilter(QObject* alvo, QEvent* e) override {
        if (e->type() == QEvent::Paint && alvo->isWidgetType() &&
            static_cast<QWidget*>(alvo)->window()->objectName() == QLatin1String("frmaguarde"))
          ++vezes;
        return false;
      }
    } pinturas;
    qApp->installEventFilter(&pinturas);
    int passos = 0;
    PlataformaReal().espera(
        QStringLiteral("Recriando os Índices da Pasta de Dados..."), 3, [&](const std::function<void()>& avanca) {
          Frmaguarde* janela = frmaguardeaberta();
          QVERIFY(janela && janela->isVisible());
          QCOMPARE(janela->windowTitle(), QStringLiteral("Recriando os Índices da Pasta de Dados..."));
          QCOMPARE(janela->lbllegenda->text(), QStringLiteral("Recriando os Índices da Pasta de Dados..."));
          QVERIFY(pinturas.vezes > 0);
          QCOMPARE(janela->ProgressBar->maximum(), 3);
          for (; passos < 3; ++passos) avanca();
          QCOMPARE(janela->ProgressBar->value(), 3);
        });
    qApp->removeEventFilter(&pinturas);
    QCOMPARE(passos, 3);
    QVERIFY(!frmaguardeaberta());
  }
};

QTEST_MAIN(TesteJanelas)
#include "test_janelas.moc"
