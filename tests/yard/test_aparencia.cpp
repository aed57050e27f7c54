// The counter view at the sizes counter screens have: the big buttons above,
// the yard list below, both whole and apart. With PARVELA_CAPTURA naming a
// PNG file, the window with a morning's traffic is also saved there, so that
// a person can look at it (run under xvfb-run for a real screen).
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/registro.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"

class TesteAparencia : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Fills the data folder with a morning's traffic: four registered vehicles, five open entries of
  // 14/12/2026 (MNO8H21 has no vehicle row), and a row of injecao with fechado 0.
  void movimento() {
    const QSqlDatabase db = amb->cadastros();
    // Plain char pointers let the vehicle table be written as one constant array and wrapped with
    // QLatin1String when inserted.
    struct V {
      const char *codigo, *placa, *fabricante, *marca, *ano;
    };
    const V veiculos[] = {{"00001", "ABC1234", "Fiat", "Uno Mille", "2010"},
                          {"00002", "KLM5J78", "Volkswagen", "Gol", "2019"},
                          {"00003", "PQR4411", "Honda", "CG 160", "2021"},
                          {"00004", "RTY2C33", "Toyota", "Hilux", "2022"}};
    for (const V& v : veiculos)
      banco::insere(db, QStringLiteral("veiculos"),
                    {{QStringLiteral("codigo"), QLatin1String(v.codigo)},
                     {QStringLiteral("placa"), QLatin1String(v.placa)},
                     {QStringLiteral("fabricante"), QLatin1String(v.fabricante)},
                     {QStringLiteral("marca"), QLatin1String(v.marca)},
                     {QStringLiteral("ano"), QLatin1String(v.ano)}});
    // Each entry is code, plate and time; the other columns take the same values for all five.
    const char* entradas[][3] = {{"00041/26", "ABC1234", "07:12:40"}, {"00042/26", "KLM5J78", "07:48:05"},
                                 {"00043/26", "PQR4411", "08:03:51"}, {"00044/26", "MNO8H21", "08:30:12"},
                                 {"00045/26", "RTY2C33", "09:15:27"}};
    for (const auto& e : entradas)
      banco::insere(db, QStringLiteral("entrada"),
                    {{QStringLiteral("codigo"), QLatin1String(e[0])},
                     {QStringLiteral("placa"), QLatin1String(e[1])},
                     {QStringLiteral("hora"), QLatin1String(e[2])},
                     {QStringLiteral("data"), QStringLiteral("14/12/2026")},
                     {QStringLiteral("operador"), QStringLiteral("00001")},
                     {QStringLiteral("sinal"), QStringLiteral("0,00")},
                     {QStringLiteral("codigocliente"), QStringLiteral("0000")},
                     {QStringLiteral("finalizado"), 0}});
    banco::insere(db, QStringLiteral("injecao"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001/26")}, {QStringLiteral("fechado"), 0}});
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  // The main window is deleted and the deferred deletions it posts are run before the environment
  // goes, so no window outlives its data folder.
  void cleanup() {
    delete frmprincipalaberto();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  // Common counter screen sizes; each row runs the whole layout check at that size.
  void disposicao_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
  }
  void disposicao() {
    QFETCH(QSize, tamanho);
    funcoesregistro::gravaopcao(QStringLiteral("02"), true);
    funcoesregistro::gravatextopadrao(QStringLiteral("controle"), QStringLiteral("1"));
    movimento();
    Frmprincipal* p = frmprincipal();
    // A maximized window would keep its size, so the state is cleared first for the resize to take
    // effect.
    p->setWindowState(Qt::WindowNoState);
    p->resize(tamanho);
    p->show();
    // The panels and a selected row are filled as in use, so the capture shows a realistic window.
    p->paineloperador->setText(QStringLiteral("Funcionário logado : Marta Ribeiro Nível: Gerente"));
    p->painelrelogio->setText(QStringLiteral("09:32:18"));
    p->listatemporeal->topLevelItem(1)->setSelected(true);
    // Lets the layout settle before any geometry is read.
    QCoreApplication::processEvents();

    // Both frames must lie inside the local rect of picbotoes, with the buttons wholly above the
    // yard list and the logo background covering the whole area.
    const QRect area = p->picbotoes->rect();
    const QRect botoes = p->frameprincipal2->geometry();
    const QRect patio = p->Frameprincipal->geometry();
    QVERIFY(area.contains(botoes));
    QVERIFY(area.contains(patio));
    QVERIFY(botoes.bottom() < patio.top());
    QCOMPARE(p->fundologo->geometry(), area);
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 5);
    // Column 2 joins the vehicle's fabricante, marca and ano, as "Fiat" "Uno Mille" "2010" shows.
    QCOMPARE(p->listatemporeal->topLevelItem(0)->text(2), QStringLiteral("Fiat Uno Mille 2010"));
    QCOMPARE(p->painelcaixa->text(), Frmprincipal::textocaixaaberto());
    // The five columns must fit the viewport together, so the list needs no sideways scrolling.
    int largura = 0;
    for (int i = 0; i < 5; ++i) largura += p->listatemporeal->columnWidth(i);
    QVERIFY(largura <= p->listatemporeal->viewport()->width());

    const QByteArray destino = qgetenv("PARVELA_CAPTURA");
    // Only the 1366x768 row saves, so the file holds one capture and is not overwritten by the
    // other sizes.
    if (!destino.isEmpty() && tamanho == QSize(1366, 768)) {
      QVERIFY(p->grab().save(QString::fromLocal8Bit(destino)));
    }
  }
};

QTEST_MAIN(TesteAparencia)
#include "test_aparencia.moc"
