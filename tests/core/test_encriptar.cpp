// The scrambler of passwords and of the signed-in operator's code.
#include <QtTest>

#include "core/codec.h"
#include "core/encriptar.h"

using Funcoesencriptar::encriptar;

namespace {
// Tests build inputs and read results as Windows-1252 bytes through these two helpers, so expected
// values can be written as raw byte strings.
QString deBytes(const QByteArray& b) { return codec::deCp1252(b); }
QByteArray bytes(const QString& t) { return codec::paraCp1252(t); }
}  // namespace

class TesteEncriptar : public QObject {
  Q_OBJECT
 private slots:
  // Only mode 1 (scramble) and mode 2 (unscramble) give output; the mode is a double, and 1.5 is
  // rejected as well, so fractions are not rounded to a valid mode. Empty text gives an empty
  // result in both modes.
  void modosInvalidosEVazio() {
    for (double modo : {0.0, 3.0, -1.0, 1.5}) {
      QCOMPARE(encriptar(QStringLiteral("QJV"), QStringLiteral("segredo"), modo), QString());
      QCOMPARE(encriptar(QStringLiteral("PRAVELT"), QStringLiteral("00012"), modo), QString());
    }
    QCOMPARE(encriptar(QStringLiteral("QJV"), QString(), 1), QString());
    QCOMPARE(encriptar(QStringLiteral("QJV"), QString(), 2), QString());
  }

  void idaEVoltaDeTodoByte_data() {
    QTest::addColumn<QString>("chave");
    QTest::newRow("senha") << QStringLiteral("QJV");
    QTest::newRow("operador") << QStringLiteral("PRAVELT");
  }
  void idaEVoltaDeTodoByte() {
    QFETCH(QString, chave);
    QByteArray todos;
    // Byte 255 is left out because it does not survive the round trip (see byte255VoltaComoZero).
    for (int b = 0; b <= 254; ++b) todos.append(char(b));
    // Each byte meets every key position.
    QByteArray texto;
    // Six rotations of the 255 bytes give 1530 characters, and the key cycles through at most six
    // positions.
    for (int desloca = 0; desloca < 6; ++desloca) texto += todos.mid(desloca) + todos.left(desloca);
    const QString original = deBytes(texto);
    const QString embaralhado = encriptar(chave, original, 1);
    QCOMPARE(embaralhado.size(), original.size());
    // Checks that scrambling actually changes the text.
    QVERIFY(embaralhado != original);
    QCOMPARE(encriptar(chave, embaralhado, 2), original);
    // Every result character is a Windows-1252 byte, so it can be stored.
    QCOMPARE(bytes(embaralhado).size(), embaralhado.size());
    QCOMPARE(deBytes(bytes(embaralhado)), embaralhado);
  }

  // With key Q, 255 + 81 = 336 wraps by 255 to 81, and unscrambling gives 81 - 81 = 0, so 255
  // comes back as a zero byte.
  void byte255VoltaComoZero() {
    const QString texto = deBytes(QByteArray("\xff\xff\xff", 3));
    QCOMPARE(texto, QStringLiteral("ÿÿÿ"));
    for (const QString& chave : {QStringLiteral("QJV"), QStringLiteral("PRAVELT")}) {
      const QString volta = encriptar(chave, encriptar(chave, texto, 1), 2);
      QCOMPARE(volta, QString(3, QChar(0)));
    }
  }

  void aritmetica_data() {
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QByteArray>("texto");
    QTest::addColumn<double>("modo");
    QTest::addColumn<QByteArray>("esperado");
    // 'a' 97 + 'Q' 81 = 178.
    QTest::newRow("soma") << QStringLiteral("QJV") << QByteArray("a") << 1.0 << QByteArray("\xb2");
    // 200 + 'P' 80 = 280, wraps by 255 to 25.
    QTest::newRow("soma passa de 255") << QStringLiteral("P") << QByteArray("\xc8") << 1.0 << QByteArray("\x19");
    // 175 + 80 = 255 stays.
    QTest::newRow("soma igual a 255") << QStringLiteral("P") << QByteArray("\xaf") << 1.0 << QByteArray("\xff");
    // 1 - 'Q' 81 = -80, wraps by 255 to 175.
    QTest::newRow("diferenca negativa") << QStringLiteral("QJV") << QByteArray("\x01") << 2.0 << QByteArray("\xaf");
    // A difference of exactly zero stays 0 rather than wrapping to 255; only negative results
    // wrap.
    QTest::newRow("diferenca zero") << QStringLiteral("QJV") << QByteArray("Q") << 2.0 << QByteArray("\x00", 1);
    // Positions run 1, 2, 1, 2: 'a'+'Q', 'a'+'J', 'a'+'Q'.
    QTest::newRow("chave de tres") << QStringLiteral("QJV") << QByteArray("aaa") << 1.0 << QByteArray("\xb2\xab\xb2");
    // A key of two characters uses its first one only.
    QTest::newRow("chave de dois") << QStringLiteral("QJ") << QByteArray("aaa") << 1.0 << QByteArray("\xb2\xb2\xb2");
    // A one-character key applies its single letter at every position.
    QTest::newRow("chave de um") << QStringLiteral("Q") << QByteArray("aa") << 1.0 << QByteArray("\xb2\xb2");
  }
  void aritmetica() {
    QFETCH(QString, chave);
    QFETCH(QByteArray, texto);
    QFETCH(double, modo);
    QFETCH(QByteArray, esperado);
    // The result is compared as bytes, so each expected value is an exact Windows-1252 byte
    // sequence.
    QCOMPARE(bytes(encriptar(chave, deBytes(texto), modo)), esperado);
  }

  // A three-letter key only cycles positions 1 and 2, so changing the third letter leaves the
  // output unchanged, while changing the second letter does not.
  void terceiraLetraDaSenhaSemEfeito() {
    const QString texto = QStringLiteral("Senha-Forte_123 çãé");
    QCOMPARE(encriptar(QStringLiteral("QJV"), texto, 1), encriptar(QStringLiteral("QJA"), texto, 1));
    QCOMPARE(encriptar(QStringLiteral("QJV"), texto, 2), encriptar(QStringLiteral("QJZ"), texto, 2));
    QVERIFY(encriptar(QStringLiteral("QJV"), texto, 1) != encriptar(QStringLiteral("QKV"), texto, 1));
  }

  void setimoCaractereVoltaAPrimeiraLetra() {
    const QString chave = QStringLiteral("PRAVELT");
    // 'A' 65 plus the largest letter used, 'V' 86, is 151, so no sum wraps and each byte is simply
    // 'A' plus its key letter.
    const QByteArray r = bytes(encriptar(chave, QStringLiteral("AAAAAAAA"), 1));
    QCOMPARE(r.size(), 8);
    // Letters 1 to 6 in turn, then 1 again: the seventh letter T is never used.
    const QByteArray usadas("PRAVELPR");
    for (int i = 0; i < 8; ++i) QCOMPARE(int(static_cast<unsigned char>(r.at(i))), 'A' + usadas.at(i));
  }

  // A character with no Windows-1252 byte scrambles exactly as '?' does, and it still takes one
  // position, so the length is kept.
  void caractereForaDaPaginaViraInterrogacao() {
    QCOMPARE(encriptar(QStringLiteral("QJV"), QStringLiteral("日"), 1),
             encriptar(QStringLiteral("QJV"), QStringLiteral("?"), 1));
    QCOMPARE(encriptar(QStringLiteral("QJV"), QStringLiteral("a日b"), 1).size(), 3);
  }
};

// QTEST_MAIN runs each private slot as a test, and each _data slot supplies rows to the slot it
// names.
QTEST_MAIN(TesteEncriptar)
#include "test_encriptar.moc"
