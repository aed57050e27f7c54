// The table acesso, its loads into the main window and the operator window,
// and the permission test of every guarded command.
#include <QCheckBox>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/janelas.h"
#include "operators/funcoesacesso.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "yard/frmprincipal.h"

using funcoesacesso::Permissoes;

class TestePermissoes : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  void abrePrincipal() { janelas::mostra(frmprincipal()); }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    apoio::fechaJanelas();
    amb.reset();
  }

  void gravaELeUmaLinhaPorOperador() {
    auto db = amb->cadastros();
    QVERIFY(!funcoesacesso::lepermissoesbanco(QStringLiteral("00001")));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({1, 2, 57}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({3, 56}));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00002"), apoio::permissoes({1}));
    QCOMPARE(apoio::contaLinhas(db, QStringLiteral("SELECT COUNT(*) FROM acesso WHERE codigo = '00001'")), 1);
    const auto p = funcoesacesso::lepermissoesbanco(QStringLiteral("00001"));
    QVERIFY(p);
    for (int n = 1; n <= 57; ++n) QCOMPARE((*p)[size_t(n)], n == 3 || n == 56);
    // Stored by position: codigo first, then permission 1 to 57.
    QSqlQuery r = banco::executa(db, QStringLiteral("SELECT * FROM acesso WHERE codigo = '00001'"));
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString(), QStringLiteral("00001"));
    QCOMPARE(r.value(3).toInt(), 1);
    QCOMPARE(r.value(56).toInt(), 1);
    QCOMPARE(r.value(57).toInt(), 0);
  }

  void verificapermissao_data() {
    QTest::addColumn<int>("numero");
    QTest::addColumn<bool>("concedida");
    QTest::newRow("0 é o código") << 0 << false;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("43") << 43 << true;
    QTest::newRow("44 nunca marcada") << 44 << false;
    QTest::newRow("45") << 45 << true;
    QTest::newRow("57, o 58º item") << 57 << true;
    QTest::newRow("58 não existe") << 58 << false;
    QTest::newRow("negativo") << -1 << false;
    QTest::newRow("além de 16 bits") << 32768 << false;
  }
  void verificapermissao() {
    QFETCH(int, numero);
    QFETCH(bool, concedida);
    QVERIFY(!funcoesacesso::verificapermissao(1));  // no main window yet
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00003"), apoio::todasMenos44());
    abrePrincipal();
    funcoesacesso::carregapermissoes(QStringLiteral("00003"));
    QTreeWidget* lista = frmprincipalaberto()->listapermissao;
    QCOMPARE(lista->topLevelItemCount(), 58);
    QCOMPARE(lista->topLevelItem(0)->text(0), QStringLiteral("00003"));
    QCOMPARE(lista->topLevelItem(1)->text(0), QStringLiteral(" 1"));
    QCOMPARE(funcoesacesso::verificapermissao(numero), concedida);
  }

  void cargaSemLinhaEsvaziaLista() {
    abrePrincipal();
    funcoesacesso::carregatodaspermissoes();
    QVERIFY(funcoesacesso::verificapermissao(7));
    funcoesacesso::carregapermissoes(QStringLiteral("00009"));
    QCOMPARE(frmprincipalaberto()->listapermissao->topLevelItemCount(), 0);
    QVERIFY(!funcoesacesso::verificapermissao(7));
  }

  void mudancaValeNoProximoLogon() {
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({4}));
    abrePrincipal();
    funcoesacesso::carregapermissoes(QStringLiteral("00001"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), apoio::permissoes({5}));
    QVERIFY(funcoesacesso::verificapermissao(4));
    QVERIFY(!funcoesacesso::verificapermissao(5));
    funcoesacesso::carregapermissoes(QStringLiteral("00001"));
    QVERIFY(!funcoesacesso::verificapermissao(4));
    QVERIFY(funcoesacesso::verificapermissao(5));
  }

  void caixasDaJanela() {
    QWidget form;
    QCheckBox* caixas[58];
    for (int n = 0; n <= 57; ++n) {
      caixas[n] = new QCheckBox(&form);
      caixas[n]->setObjectName(QStringLiteral("chkopcao_%1").arg(n));
      caixas[n]->setTristate(true);
    }
    caixas[0]->setCheckState(Qt::Checked);  // never stored
    caixas[2]->setCheckState(Qt::Checked);
    caixas[3]->setCheckState(Qt::PartiallyChecked);  // greyed is not granted
    const Permissoes p = funcoesacesso::permissoesdajanela(&form);
    QVERIFY(!p[0]);
    QVERIFY(p[2]);
    QVERIFY(!p[3]);
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00001"), p);
    // Loading a code without a row leaves the boxes as they were.
    funcoesacesso::lepermissoes(&form, QStringLiteral("00002"));
    QCOMPARE(caixas[3]->checkState(), Qt::PartiallyChecked);
    funcoesacesso::lepermissoes(&form, QStringLiteral("00001"));
    QCOMPARE(caixas[2]->checkState(), Qt::Checked);
    QCOMPARE(caixas[3]->checkState(), Qt::Unchecked);
    QCOMPARE(caixas[0]->checkState(), Qt::Checked);
  }
};

QTEST_MAIN(TestePermissoes)
#include "test_permissoes.moc"
