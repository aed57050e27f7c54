// The tariff record: what a save in each mode stores, what a load reads, and
// that a save replaces the row as one step.
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "tariffs/valores.h"
#include "tests/support/ambiente.h"

using funcoescadastrovalores::Valores;

namespace {

// Every field holds its own name, so a stored field shows where it came from.
Valores tudopreenchido(const QString& tipo) {
  Valores v;
  v.tipo = tipo;
  for (const QString& nome : funcoescadastrovalores::nomescampos()) v.defineCampo(nome, nome);
  return v;
}

int contalinhas(AmbienteTeste& amb) {
  return banco::valor(amb.cadastros(), QStringLiteral("SELECT count(*) FROM valores")).toInt();
}

void insereLinha(AmbienteTeste& amb, const QString& sobra, const QString& tipo, const QString& tabela01) {
  banco::insere(amb.cadastros(), QStringLiteral("valores"),
                {{QStringLiteral("sobra"), sobra}, {QStringLiteral("tipo"), tipo}, {QStringLiteral("tabela01"), tabela01}});
}

}  // namespace

class TestValores : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    amb_ = std::make_unique<AmbienteTeste>();
    // These cases start from an empty table, without the tariff every new
    // data folder starts with.
    banco::executa(amb_->cadastros(), QStringLiteral("DELETE FROM valores"));
  }
  void cleanup() { amb_.reset(); }

  void camposPorModo_data();
  void camposPorModo();
  void tabelaVazia();
  void modosZeroEUmGuardamAsHoras();
  void tipoComBrancos();
  void duasLinhasMarcadas();
  void linhaDeOutraMarcaFica();
  void falhaNaoApagaATarifa();
  void modoInvalidoRecusado();

 private:
  std::unique_ptr<AmbienteTeste> amb_;
};

void TestValores::camposPorModo_data() {
  QTest::addColumn<int>("modo");
  QTest::addColumn<QStringList>("guardados");
  const QStringList horas{"valorhora", "pernoite", "iniciopernoite", "fimpernoite", "tabela01", "tabela02",
                          "tabela03", "tabela04", "tabela05", "tabela06", "tabela07", "tabela08", "tabela09",
                          "tabela10", "tabela11", "tabela12", "tabela13", "tabela14"};
  const QStringList cinco{"tabela01", "tabela02", "tabela03", "tabela04", "tabela05"};
  const QStringList quatro{"tabela01", "tabela02", "tabela03", "tabela04"};
  QStringList grade{"valorhora", "pernoite"};
  for (int n = 1; n <= 18; ++n) grade << QStringLiteral("tabela%1").arg(n, 2, 10, QLatin1Char('0'));
  QTest::newRow("0 Hora ou Fração") << 0 << horas;
  QTest::newRow("1 Tabelada") << 1 << horas;
  QTest::newRow("2 Diferenciada") << 2 << cinco;
  QTest::newRow("3 DIF + TAB") << 3 << grade;
  QTest::newRow("4 cada 30") << 4 << quatro;
  QTest::newRow("5 cada 15") << 5 << cinco;
  QTest::newRow("6 cada 60") << 6 << quatro;
  QTest::newRow("7 cada 10") << 7 << cinco;
}

// A save stores sobra "1", the mode and only the fields of the mode; every
// other field of the new row is empty.
void TestValores::camposPorModo() {
  QFETCH(int, modo);
  QFETCH(QStringList, guardados);
  funcoescadastrovalores::salvavalores(tudopreenchido(QString::number(modo)));
  QCOMPARE(contalinhas(*amb_), 1);
  QCOMPARE(banco::valor(amb_->cadastros(), QStringLiteral("SELECT sobra FROM valores")).toString(), QStringLiteral("1"));
  const auto v = funcoescadastrovalores::carregavalores();
  QVERIFY(v);
  QCOMPARE(v->tipo, QString::number(modo));
  QCOMPARE(v->modo(), modo);
  for (const QString& nome : funcoescadastrovalores::nomescampos())
    QCOMPARE(v->campo(nome), guardados.contains(nome) ? nome : QString());
  // Saving what was loaded stores it again unchanged.
  funcoescadastrovalores::salvavalores(*v);
  QCOMPARE(funcoescadastrovalores::carregavalores(), v);
  QCOMPARE(contalinhas(*amb_), 1);
}

void TestValores::tabelaVazia() {
  QVERIFY(!funcoescadastrovalores::carregavalores());
  Valores v;
  v.tipo = QStringLiteral("1");
  v.tabela[0] = QStringLiteral("5,00");
  v.tabela[6] = QString();  // 7 hours left empty
  funcoescadastrovalores::salvavalores(v);
  const auto lido = funcoescadastrovalores::carregavalores();
  QVERIFY(lido);
  QCOMPARE(lido->tabela[0], QStringLiteral("5,00"));
  QCOMPARE(lido->tabela[6], QString());
  QVERIFY(banco::valor(amb_->cadastros(), QStringLiteral("SELECT tabela07 FROM valores")).isNull());
}

// Switching between modes 0 and 1 loses nothing: both store the hour table.
void TestValores::modosZeroEUmGuardamAsHoras() {
  Valores v = tudopreenchido(QStringLiteral("1"));
  funcoescadastrovalores::salvavalores(v);
  auto lido = funcoescadastrovalores::carregavalores();
  QVERIFY(lido);
  lido->tipo = QStringLiteral("0");
  funcoescadastrovalores::salvavalores(*lido);
  lido = funcoescadastrovalores::carregavalores();
  QCOMPARE(lido->modo(), 0);
  QCOMPARE(lido->tabela[13], QStringLiteral("tabela14"));
  QCOMPARE(lido->iniciopernoite, QStringLiteral("iniciopernoite"));
  QCOMPARE(lido->tabela[14], QString());
}

void TestValores::tipoComBrancos() {
  insereLinha(*amb_, QStringLiteral("1"), QStringLiteral(" 5"), QStringLiteral("2,50"));
  const auto v = funcoescadastrovalores::carregavalores();
  QVERIFY(v);
  QCOMPARE(v->modo(), 5);
  Valores semtipo;
  QCOMPARE(semtipo.modo(), -1);
  semtipo.tipo = QStringLiteral("x");
  QCOMPARE(semtipo.modo(), -1);
}

// Two rows marked "1": a save replaces only the first one found, and the
// readers take the first row of the table.
void TestValores::duasLinhasMarcadas() {
  insereLinha(*amb_, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("primeira"));
  insereLinha(*amb_, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("segunda"));
  Valores v;
  v.tipo = QStringLiteral("2");
  v.tabela[0] = QStringLiteral("nova");
  funcoescadastrovalores::salvavalores(v);
  QCOMPARE(contalinhas(*amb_), 2);
  QCOMPARE(funcoescadastrovalores::carregavalores()->tabela[0], QStringLiteral("segunda"));
}

void TestValores::linhaDeOutraMarcaFica() {
  insereLinha(*amb_, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("outra"));
  funcoescadastrovalores::salvavalores(tudopreenchido(QStringLiteral("4")));
  funcoescadastrovalores::salvavalores(tudopreenchido(QStringLiteral("4")));
  QCOMPARE(contalinhas(*amb_), 2);
  QCOMPARE(banco::valor(amb_->cadastros(), QStringLiteral("SELECT count(*) FROM valores WHERE sobra = '2'")).toInt(), 1);
}

// The delete and the add are one step: when the add fails, the stored
// tariff is still there and the caller hears of it.
void TestValores::falhaNaoApagaATarifa() {
  Valores antiga;
  antiga.tipo = QStringLiteral("5");
  antiga.tabela[0] = QStringLiteral("3,00");
  funcoescadastrovalores::salvavalores(antiga);
  banco::executa(amb_->cadastros(),
                 QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON valores WHEN NEW.tabela01 = 'falha' "
                                "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
  Valores nova = antiga;
  nova.tabela[0] = QStringLiteral("falha");
  QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoescadastrovalores::salvavalores(nova));
  QCOMPARE(contalinhas(*amb_), 1);
  QCOMPARE(funcoescadastrovalores::carregavalores(), std::optional<Valores>(antiga));
  // The connection is usable again afterwards.
  nova.tabela[0] = QStringLiteral("4,00");
  funcoescadastrovalores::salvavalores(nova);
  QCOMPARE(funcoescadastrovalores::carregavalores()->tabela[0], QStringLiteral("4,00"));
}

void TestValores::modoInvalidoRecusado() {
  funcoescadastrovalores::salvavalores(tudopreenchido(QStringLiteral("6")));
  QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoescadastrovalores::salvavalores(tudopreenchido(QStringLiteral("8"))));
  QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoescadastrovalores::salvavalores(tudopreenchido(QString())));
  QCOMPARE(funcoescadastrovalores::carregavalores()->modo(), 6);
}

QTEST_MAIN(TestValores)
#include "test_valores.moc"
