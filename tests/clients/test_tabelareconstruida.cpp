// Another program on the same data folder (a second counter, a database
// tool, a later version's upgrade) rebuilds a table the usual SQLite way
// while this one keeps its lookups prepared: the client and vehicle records
// must still read and rewrite every field from and into its own column.
#include <sqlite3.h>

#include <QtTest>
#include <functional>
#include <memory>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "tests/support/ambiente.h"

using funcoescadastroclientes::Cliente;
using funcoescadastroveiculos::Veiculo;

namespace {

// The other program: its own SQLite connection to cadastros.mdb.
class OutroPrograma {
 public:
  explicit OutroPrograma(const QString& arquivo) {
    if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
      qFatal("cadastros.mdb não abriu: %s", sqlite3_errmsg(db_));
    sqlite3_busy_timeout(db_, 10000);
  }
  ~OutroPrograma() { sqlite3_close(db_); }

  // Rebuilds tabela with the columns listed (an expression with AS adds a
  // column): create from a SELECT, drop, rename, recreate the indexes.
  void reconstroi(const QString& tabela, const QStringList& colunas) {
    const QStringList indices = textos(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1' AND sql IS NOT NULL")
            .arg(tabela));
    QString script = QStringLiteral("BEGIN IMMEDIATE; CREATE TABLE %1_nova AS SELECT %2 FROM %1; DROP TABLE %1; "
                                    "ALTER TABLE %1_nova RENAME TO %1;")
                         .arg(tabela, colunas.join(QStringLiteral(", ")));
    for (const QString& i : indices) script += i + QLatin1Char(';');
    executa(script + QStringLiteral("COMMIT;"));
  }

  QStringList colunas(const QString& tabela) {
    return textos(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(tabela));
  }

  // One column of the row with code 00001, as stored.
  QVariant campo(const QString& tabela, const QString& coluna) {
    sqlite3_stmt* st = nullptr;
    const QByteArray sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE codigo = '00001'").arg(coluna, tabela).toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db_));
    QVariant v;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL)
      v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return v;
  }

 private:
  void executa(const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) qFatal("%s", erro);
  }
  QStringList textos(const QString& sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
      qFatal("%s", sqlite3_errmsg(db_));
    QStringList r;
    while (sqlite3_step(st) == SQLITE_ROW) r << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return r;
  }

  sqlite3* db_ = nullptr;
};

// The two rebuilds, each applied to the table as the previous one left it.
QStringList moveParaOFim(QStringList colunas, const QString& movida) {
  colunas.removeOne(movida);
  return colunas << movida;
}
QStringList colunaNoMeio(QStringList colunas) {
  colunas.insert(colunas.size() / 2, QStringLiteral("'intrusa' AS acrescentada"));
  return colunas;
}

// What the record's fields hold in a round: each field its own text, the
// code and the plate never changing, and a client a company in odd rounds.
QString esperado(const QString& campo, int rodada) {
  if (campo == QLatin1String("codigo")) return QStringLiteral("00001");
  if (campo == QLatin1String("placa")) return QStringLiteral("ABC1234");
  if (campo == QLatin1String("tipopessoa")) return QString::number(rodada % 2);
  return QStringLiteral("%1-%2").arg(campo).arg(rodada);
}

// One record kind seen through its own functions.
struct Registro {
  QString tabela;
  QString movida;
  QStringList campos;                              // the fields of the record
  std::function<QString(const QString&)> lecampo;  // a field of 00001 through the whole-record read
  std::function<QString()> leunico;                // the moved field through its single lookup
  std::function<bool(int)> regrava;                // stores 00001 with round n's values
};

Registro clientes() {
  Registro r;
  r.tabela = QStringLiteral("clientes");
  r.movida = QStringLiteral("razaosocial");
  r.campos = Cliente::camposTexto() + QStringList{QStringLiteral("tipopessoa")};
  r.lecampo = [](const QString& campo) {
    const std::optional<Cliente> c = funcoescadastroclientes::lecliente(QStringLiteral("00001"));
    if (!c) return QStringLiteral("<sem cliente>");
    return campo == QLatin1String("tipopessoa") ? QString::number(c->tipopessoa) : c->campo(campo);
  };
  r.leunico = [] { return funcoescadastroclientes::retornarazaosocialcliente(QStringLiteral("00001")); };
  r.regrava = [](int rodada) {
    Cliente c;
    for (const QString& campo : Cliente::camposTexto()) c.defineCampo(campo, esperado(campo, rodada));
    c.tipopessoa = rodada % 2 == 1;
    return rodada == 0 ? funcoescadastroclientes::inserecliente(c) : funcoescadastroclientes::reescrevecliente(c);
  };
  return r;
}

// The vehicle's fields by their names in the table.
const QList<QPair<QString, QString Veiculo::*>>& camposVeiculo() {
  static const QList<QPair<QString, QString Veiculo::*>> campos{
      {QStringLiteral("codigo"), &Veiculo::codigo},         {QStringLiteral("placa"), &Veiculo::placa},
      {QStringLiteral("datacadastro"), &Veiculo::datacadastro}, {QStringLiteral("codcliente"), &Veiculo::codcliente},
      {QStringLiteral("combustivel"), &Veiculo::combustivel}, {QStringLiteral("oleo"), &Veiculo::oleo},
      {QStringLiteral("ltsoleo"), &Veiculo::ltsoleo},       {QStringLiteral("fabricante"), &Veiculo::fabricante},
      {QStringLiteral("marca"), &Veiculo::marca},           {QStringLiteral("ano"), &Veiculo::ano},
      {QStringLiteral("potencia"), &Veiculo::potencia},     {QStringLiteral("cor"), &Veiculo::cor},
      {QStringLiteral("tipo"), &Veiculo::tipo}};
  return campos;
}

Registro veiculos() {
  Registro r;
  r.tabela = QStringLiteral("veiculos");
  r.movida = QStringLiteral("cor");
  for (const auto& c : camposVeiculo()) r.campos << c.first;
  r.lecampo = [](const QString& campo) {
    const std::optional<Veiculo> v = funcoescadastroveiculos::leveiculo(QStringLiteral("00001"));
    if (!v) return QStringLiteral("<sem veículo>");
    for (const auto& c : camposVeiculo())
      if (c.first == campo) return (*v).*c.second;
    return QStringLiteral("<campo desconhecido>");
  };
  r.leunico = [] { return funcoescadastroveiculos::retornacorveiculo(QStringLiteral("ABC1234")); };
  r.regrava = [](int rodada) {
    Veiculo v;
    for (const auto& c : camposVeiculo()) v.*c.second = esperado(c.first, rodada);
    const auto g = rodada == 0 ? funcoescadastroveiculos::insereveiculo(v) : funcoescadastroveiculos::reescreveveiculo(v);
    return g == funcoescadastroveiculos::Gravacao::Gravado;
  };
  return r;
}

}  // namespace

class TesteTabelaReconstruida : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() { amb.reset(); }

  void camposEmSuasColunas_data() {
    QTest::addColumn<int>("tipo");
    QTest::newRow("clientes") << 0;
    QTest::newRow("veiculos") << 1;
  }
  // Each rebuild comes while the record's statements are kept: the next
  // reads give every field from its own column, and the rewrite after them
  // puts every field back in its own column.
  void camposEmSuasColunas() {
    QFETCH(int, tipo);
    const Registro reg = tipo == 0 ? clientes() : veiculos();
    QVERIFY(reg.regrava(0));
    QCOMPARE(reg.lecampo(reg.movida), esperado(reg.movida, 0));
    QCOMPARE(reg.leunico(), esperado(reg.movida, 0));

    OutroPrograma outro(amb->caminho(QStringLiteral("cadastros.mdb")));
    const std::function<QStringList(const QStringList&)> reconstrucoes[] = {
        [&reg](const QStringList& c) { return moveParaOFim(c, reg.movida); }, colunaNoMeio};
    int rodada = 0;
    for (const auto& reconstrucao : reconstrucoes) {
      outro.reconstroi(reg.tabela, reconstrucao(outro.colunas(reg.tabela)));
      for (const QString& campo : reg.campos) QCOMPARE(reg.lecampo(campo), esperado(campo, rodada));
      QCOMPARE(reg.leunico(), esperado(reg.movida, rodada));

      ++rodada;
      QVERIFY(reg.regrava(rodada));
      for (const QString& campo : reg.campos) {
        QCOMPARE(outro.campo(reg.tabela, campo).toString(), esperado(campo, rodada));
        QCOMPARE(reg.lecampo(campo), esperado(campo, rodada));
      }
    }
    const QStringList agora = outro.colunas(reg.tabela);
    QCOMPARE(agora.last(), reg.movida);
    const qsizetype nova = agora.indexOf(QStringLiteral("acrescentada"));
    QVERIFY(nova > 0 && nova < agora.size() - 1);
  }
};

QTEST_MAIN(TesteTabelaReconstruida)
#include "test_tabelareconstruida.moc"
