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

#include "core/funcoesimpressaodigital.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "subscribers/frmcapturaimpressao.h"
#include "subscribers/sdksuprema.h"
#include "tests/subscribers/dedovirtual.h"
#include "tests/support/ambiente.h"
#include "tests/support/verificajanela.h"

class TestFrmcapturaimpressao : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<DedoVirtual> dedo;

  Frmcapturaimpressao* abre(const QString& nome, const QString& codigo, bool operador = false) {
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
    const bool fim = QTest::qWaitFor([w] { return !w->temposuprema->isActive(); }, 3000);
    QCoreApplication::processEvents();
    dedo->aguarda();
    return fim;
  }
  QList<QStringList> linhas() {
    QList<QStringList> l;
    QSqlQuery q(amb->suprema());
    q.exec(QStringLiteral("SELECT UserID, FingerIndex, Memo FROM fingerprints ORDER BY Serial"));
    while (q.next()) l << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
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
    QVERIFY(captura(w, 3, DedoVirtual::toques(QStringLiteral("operador"))));
    QCOMPARE(linhas(), (QList<QStringList>{{"00003", "3", "Fulano de Tal"}, {"OP00003", "3", "Operador"}}));
  }

  void repetido_diz_so_que_ja_existe() {
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("a"))));
    amb->plataforma.mensagens.clear();
    QVERIFY(captura(w, 6, DedoVirtual::toques(QStringLiteral("a"))));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressão Digital já cadastrada"));
    QCOMPARE(amb->plataforma.mensagens.last().titulo, QStringLiteral("Parvela"));
    QCOMPARE(linhas().size(), 1);
  }

  void captura_falha_nada_grava() {
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(captura(w, 6, {}));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Leitor Inativo"));
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QVERIFY(linhas().isEmpty());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Leitor inativo"));
  }

  void sem_leitor_sem_banco_ou_outro_leitor() {
    qunsetenv("FP_VIRTUAL_DEVICE");
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Leitor não encontrado!\r\n"));
    fecha();

    QFile::remove(amb->caminho(QStringLiteral("supremabd.mdb")));
    w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(amb->plataforma.ultimaMensagem().startsWith(
        QStringLiteral("Banco de dados de impressão digital Suprema não encontrado! (")));
    QVERIFY(!w->cmdcapturar->isEnabled());
    fecha();

    // Another reader type: the window opens without a reader.
    funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), QStringLiteral("0"));
    w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
    QVERIFY(!w->Framesuprema->isVisible());
    QCOMPARE(w->lblstatus->text(), QStringLiteral("Pressione [ Iniciar Captura ]"));
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Sem leitor"));
    QTest::mouseClick(w->cmdcapturar, Qt::LeftButton);
    QTest::mouseClick(w->cmddedo[1], Qt::LeftButton);
    QVERIFY(!w->temposuprema->isActive());
    QVERIFY(w->Framestatus->isVisible());
  }

  void sair_devolve_a_barra() {
    QWidget barra;
    janelas::definebarrabotoes(&barra);
    barra.show();
    Frmcapturaimpressao* w = abre(QStringLiteral("Fulano"), QStringLiteral("00005"));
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
