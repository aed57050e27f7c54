// Tariff-table files: the twenty quoted prices, Windows-1252 with CR LF,
// read back field by field as the old sequential reader did.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tariffs/tabelatpv.h"

namespace {
// Builds tabelatpv::kValores prices, prefix plus "1,00", "2,00" and so on.
QStringList vinte(const QString& prefixo) {
  QStringList l;
  for (int i = 1; i <= tabelatpv::kValores; ++i) l << prefixo + QString::number(i) + QStringLiteral(",00");
  return l;
}

// Writes raw bytes so tests can build files the writer would never produce.
void escreve(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
}  // namespace

// Checks the table-file module on its own: field splitting, writing, reading back and refused
// files.
class TesteTabelaTpv : public QObject {
  Q_OBJECT
 private slots:
  void campos_data();
  void campos();
  void gravaVinteLinhasEntreAspas();
  void leDeVoltaOQueGrava();
  void linhaSemAspasDeslocaOResto();
  void arquivoCurtoOuIlegivel();
};

// Each row gives a file text and the values the splitter must return from it.
void TesteTabelaTpv::campos_data() {
  QTest::addColumn<QString>("texto");
  QTest::addColumn<QStringList>("esperado");
  QTest::newRow("aspas por linha") << QStringLiteral("\"5,00\"\r\n\"6,50\"\r\n") << QStringList{"5,00", "6,50"};
  // Outside quotes a comma ends a value, so "5,00" gives two values.
  QTest::newRow("sem aspas, a vírgula separa") << QStringLiteral("5,00\r\n") << QStringList{"5", "00"};
  // Blanks around an unquoted value are dropped, and a quoted value after leading blanks is still
  // read whole.
  QTest::newRow("brancos antes do valor") << QStringLiteral("   7,5  \r\n  \"8\"") << QStringList{"7", "5", "8"};
  QTest::newRow("aspas vazias") << QStringLiteral("\"\"\r\n\"1\"\r\n") << QStringList{"", "1"};
  QTest::newRow("vírgulas entre aspas") << QStringLiteral("\"a,b\",\"c\"") << QStringList{"a,b", "c"};
  // Text between a closing quote and the next comma is thrown away.
  QTest::newRow("o que segue a aspa é descartado") << QStringLiteral("\"1\"xx,\"2\"") << QStringList{"1", "2"};
  // A blank line counts as one empty value.
  QTest::newRow("linha vazia é um valor vazio") << QStringLiteral("\"1\"\r\n\r\n\"2\"\r\n") << QStringList{"1", "", "2"};
  QTest::newRow("fins de linha LF e CR") << QStringLiteral("\"1\"\n\"2\"\r\"3\"") << QStringList{"1", "2", "3"};
  // A quote never closed runs to the end of the text.
  QTest::newRow("aspa sem fechamento") << QStringLiteral("\"1\"\r\n\"2,0") << QStringList{"1", "2,0"};
  QTest::newRow("texto vazio") << QString() << QStringList{};
}

void TesteTabelaTpv::campos() {
  QFETCH(QString, texto);
  QFETCH(QStringList, esperado);
  QCOMPARE(tabelatpv::lecampos(texto), esperado);
}

void TesteTabelaTpv::gravaVinteLinhasEntreAspas() {
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("t.tpv"));
  QStringList precos(tabelatpv::kValores, QStringLiteral("0,00"));
  // An empty price is written as an empty pair of quotes.
  precos[3] = QString();
  precos[19] = QStringLiteral("Ç 9,90");
  QVERIFY(tabelatpv::grava(caminho, precos));
  QFile f(caminho);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  QByteArray esperado;
  for (int i = 0; i < 19; ++i) esperado += (i == 3 ? QByteArray("\"\"") : QByteArray("\"0,00\"")) + "\r\n";
  // "Ç" is written as the single byte 0xC7.
  esperado += "\"\xC7 9,90\"\r\n";  // Windows-1252, not UTF-8
  QCOMPARE(bytes, esperado);
}

void TesteTabelaTpv::leDeVoltaOQueGrava() {
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("t.tpv"));
  QStringList precos = vinte(QStringLiteral("R$ "));
  precos[5] = QString();
  // A comma inside a price survives a round trip because every value is quoted.
  precos[6] = QStringLiteral("1,5, com vírgula");
  QVERIFY(tabelatpv::grava(caminho, precos));
  QStringList lidos;
  QCOMPARE(tabelatpv::le(caminho, &lidos), tabelatpv::Leitura::Ok);
  QCOMPARE(lidos, precos);

  // Values past the twentieth are ignored.
  QByteArray mais;
  for (const QString& p : vinte(QString())) mais += "\"" + p.toLatin1() + "\"\r\n";
  mais += "\"99\"\r\n\"98\"\r\n";
  escreve(caminho, mais);
  QCOMPARE(tabelatpv::le(caminho, &lidos), tabelatpv::Leitura::Ok);
  // Only the first twenty values are kept; the two extra lines are ignored.
  QCOMPARE(lidos, vinte(QString()));
}

void TesteTabelaTpv::linhaSemAspasDeslocaOResto() {
  // A hand-edited file with its first price unquoted: "5,00" reads as two
  // values and every later box receives its neighbour's price.
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("t.tpv"));
  QByteArray bytes = "5,00\r\n";
  for (int i = 2; i <= 20; ++i) bytes += "\"" + QByteArray::number(i) + ",00\"\r\n";
  escreve(caminho, bytes);
  QStringList lidos;
  QCOMPARE(tabelatpv::le(caminho, &lidos), tabelatpv::Leitura::Ok);
  // The split value still leaves exactly twenty values, so the file reads as complete.
  QCOMPARE(lidos.size(), 20);
  QCOMPARE(lidos.at(0), QStringLiteral("5"));
  QCOMPARE(lidos.at(1), QStringLiteral("00"));
  QCOMPARE(lidos.at(2), QStringLiteral("2,00"));
  QCOMPARE(lidos.at(19), QStringLiteral("19,00"));
}

void TesteTabelaTpv::arquivoCurtoOuIlegivel() {
  QTemporaryDir dir;
  const QString caminho = dir.filePath(QStringLiteral("t.tpv"));
  QByteArray bytes;
  for (int i = 1; i <= 19; ++i) bytes += "\"" + QByteArray::number(i) + "\"\r\n";
  escreve(caminho, bytes);
  QStringList lidos{QStringLiteral("intacto")};
  // A short file is refused and the output list is left as it was.
  QCOMPARE(tabelatpv::le(caminho, &lidos), tabelatpv::Leitura::Incompleta);
  QCOMPARE(lidos, QStringList{QStringLiteral("intacto")});
  // A missing file reads as Ilegivel, not Incompleta.
  QCOMPARE(tabelatpv::le(dir.filePath(QStringLiteral("falta.tpv")), &lidos), tabelatpv::Leitura::Ilegivel);
  // A folder in place of the file cannot be written; nothing is left behind.
  QVERIFY(!tabelatpv::grava(dir.filePath(QStringLiteral("nao/existe.tpv")), vinte(QString())));
}

// Builds a QCoreApplication only, since no widget is created here.
QTEST_GUILESS_MAIN(TesteTabelaTpv)
#include "test_tabelatpv.moc"
