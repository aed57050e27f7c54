/*
 * Tests the RTF reader and tag replacement. rtf::le turns RTF bytes into a QTextDocument and keeps
 * paragraphs, alignment and character formats; it drops tables, destinations and control words it
 * does not know. rtf::substituimarcador replaces each match of a bracketed tag, ignoring case,
 * even when the tag is split across format runs, and returns how many it replaced.
 * rtf::carregaarquivo loads a file as RTF, or as plain text when the file is not RTF. Each test
 * builds its own document, so no state carries from one test to the next.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include "core/rtf.h"

namespace {

// A receipt template as a word processor writes it: font and colour tables,
// a generator and a bookmark to skip, control words we do not know, accents
// as \'hh and \u, and the tag [placa] split across three formatting runs.
const char kModelo[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1046"
    "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fmodern\\fprq1\\fcharset0 Courier New;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\qc\\b\\f0\\fs32 RECIBO DE ENTRADA\\b0\\fs22\\par\r\n"
    "\\pard\\sa200\\sl276\\slmult1 Placa: \\b [pl\\b0 a\\cf1 ca]\\cf0\\par\r\n"
    "Opera\\'e7\\'e3o n\\'e3o efetuada \\'e0s [horaentrada]\\tab fim\\line segunda\\par\r\n"
    "{\\*\\bkmkstart x}Cora\\u231?\\u227?o \\u8364? caf\\'e9\\par\r\n"
    "{\\f1\\fs20 Valor: [valorpago]}\\par\r\n"
    "\\qr\\i Direita\\i0\\par\r\n"
    "}\r\n";

// A cursor's charFormat is the format of the character before its position, so the cursor goes one
// past posicao to read the character at posicao itself.
QTextCharFormat formatoEm(QTextDocument& doc, int posicao) {
  QTextCursor c(&doc);
  c.setPosition(posicao + 1);
  return c.charFormat();
}

}  // namespace

class TestRtf : public QObject {
  Q_OBJECT

 private slots:
  void modeloComAcentosNegritoETamanhos() {
    QTextDocument doc;
    QVERIFY(rtf::le(QByteArray(kModelo), &doc));
    // The template has six \par, and the last one before the closing brace adds no empty seventh
    // block.
    QCOMPARE(doc.blockCount(), 6);
    QCOMPARE(doc.findBlockByNumber(0).text(), QStringLiteral("RECIBO DE ENTRADA"));
    QCOMPARE(doc.findBlockByNumber(1).text(), QStringLiteral("Placa: [placa]"));
    // \tab becomes a tab character and \line becomes a LineSeparator inside the same block, not a
    // new paragraph.
    QCOMPARE(doc.findBlockByNumber(2).text(),
             QStringLiteral("Operação não efetuada às [horaentrada]\tfim") + QChar(QChar::LineSeparator) +
                 QStringLiteral("segunda"));
    QCOMPARE(doc.findBlockByNumber(3).text(), QStringLiteral("Coração € café"));
    QCOMPARE(doc.findBlockByNumber(4).text(), QStringLiteral("Valor: [valorpago]"));
    QCOMPARE(doc.findBlockByNumber(5).text(), QStringLiteral("Direita"));

    // Title: bold, 16 pt, Arial, centred.
    const QTextCharFormat titulo = formatoEm(doc, 0);
    QCOMPARE(titulo.fontWeight(), int(QFont::Bold));
    // \fs counts half points, so \fs32 gives 16 pt here and \fs22 gives 11 pt below.
    QCOMPARE(titulo.fontPointSize(), 16.0);
    QCOMPARE(titulo.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    QVERIFY(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);

    // "Placa: " is plain 11 pt; the tag's first three characters bold, the
    // last three red.
    const int placa = doc.findBlockByNumber(1).position();
    QCOMPARE(formatoEm(doc, placa).fontWeight(), int(QFont::Normal));
    QCOMPARE(formatoEm(doc, placa).fontPointSize(), 11.0);
    // In "Placa: [placa]" offset 7 is '[', so 7 to 9 ("[pl") are bold, 10 ('a') comes after \b0,
    // and 11 to 13 ("ca]") come after \cf1.
    QCOMPARE(formatoEm(doc, placa + 7).fontWeight(), int(QFont::Bold));
    QCOMPARE(formatoEm(doc, placa + 10).fontWeight(), int(QFont::Normal));
    QCOMPARE(formatoEm(doc, placa + 11).foreground().color(), QColor(255, 0, 0));
    // Text with no colour set carries no ForegroundBrush property at all, not a default colour.
    QVERIFY(!formatoEm(doc, placa + 10).hasProperty(QTextFormat::ForegroundBrush));

    // A group's font and size end with the group.
    const int valor = doc.findBlockByNumber(4).position();
    // \f1 maps through the font table to Courier New and \fs20 gives 10 pt; both end when the
    // group's brace closes.
    QCOMPARE(formatoEm(doc, valor).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    QCOMPARE(formatoEm(doc, valor).fontPointSize(), 10.0);

    QVERIFY(doc.findBlockByNumber(5).blockFormat().alignment() & Qt::AlignRight);
    QVERIFY(formatoEm(doc, doc.findBlockByNumber(5).position()).fontItalic());
    // The second \pard resets the \qc of the title, so this block falls back to left alignment.
    QVERIFY(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignLeft);
  }

  void marcadorDivididoEmTrechosESubstituido() {
    QTextDocument doc;
    QVERIFY(rtf::le(QByteArray(kModelo), &doc));
    // Found whatever the case, and the value takes the tag's first character's
    // format (bold), not the red of its end.
    QCOMPARE(rtf::substituimarcador(&doc, QStringLiteral("[PLACA]"), QStringLiteral("ABC-1234")), 1);
    QCOMPARE(doc.findBlockByNumber(1).text(), QStringLiteral("Placa: ABC-1234"));
    const int placa = doc.findBlockByNumber(1).position();
    // "ABC-1234" has 8 characters and fills offsets 7 to 14 of the new block text.
    for (int i = 7; i < 15; ++i) {
      QCOMPARE(formatoEm(doc, i + placa).fontWeight(), int(QFont::Bold));
      QVERIFY(!formatoEm(doc, i + placa).hasProperty(QTextFormat::ForegroundBrush));
    }
    QCOMPARE(rtf::substituimarcador(&doc, QStringLiteral("[valorpago]"), QStringLiteral("12,50")), 1);
    const int valor = doc.findBlockByNumber(4).position();
    // Offset 7 is the first character of the value after "Valor: ", which keeps the group's font.
    QCOMPARE(formatoEm(doc, valor + 7).fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    // A tag that is absent returns 0.
    QCOMPARE(rtf::substituimarcador(&doc, QStringLiteral("[naoexiste]"), QStringLiteral("x")), 0);
  }

  void substituicaoDeTodasAsOcorrencias_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<int>("quantas");
    QTest::newRow("duas") << "[a] e [A]" << "x" << "x e x" << 2;
    // Inserted text is not searched again, so a value that contains the tag is not replaced a
    // second time.
    QTest::newRow("valor com o proprio marcador") << "[a]-[a]" << "<[a]>" << "<[a]>-<[a]>" << 2;
    // With an empty value each removal brings the next tag to the same place, and all three are
    // still counted.
    QTest::newRow("valor vazio seguido do marcador") << "[a][a][a]" << "" << "" << 3;
    QTest::newRow("colchetes de outra palavra ficam") << "[b] [a]" << "1" << "[b] 1" << 1;
  }
  void substituicaoDeTodasAsOcorrencias() {
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QFETCH(int, quantas);
    QTextDocument doc;
    doc.setPlainText(texto);
    QCOMPARE(rtf::substituimarcador(&doc, QStringLiteral("[a]"), valor), quantas);
    QCOMPARE(doc.toPlainText(), esperado);
  }

  void textoDeTrechos_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("texto");
    // Without \ansicpg, \'hh bytes are still read as Windows-1252, so \'80 and \'96 give
    // characters beyond Latin-1.
    QTest::newRow("hex 1252") << QByteArray("{\\rtf1 a\\'e9b\\'80\\'96}") << QStringLiteral("aéb€–");
    QTest::newRow("unicode com uc1") << QByteArray("{\\rtf1 \\u233 e!}") << QStringLiteral("é!");
    QTest::newRow("unicode com uc2 e hex") << QByteArray("{\\rtf1\\uc2 \\u233\\'e9\\'e9x}") << QStringLiteral("éx");
    QTest::newRow("unicode negativo") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7));
    // A closing brace ends the skip, so the 'e' after it is kept.
    QTest::newRow("chave termina o salto") << QByteArray("{\\rtf1 {\\u233}e}") << QStringLiteral("ée");
    QTest::newRow("destino com asterisco") << QByteArray("{\\rtf1 a{\\*\\qualquer zzz {yy}}b}") << QStringLiteral("ab");
    QTest::newRow("palavra desconhecida") << QByteArray("{\\rtf1 a\\foo123 b\\bar c}") << QStringLiteral("abc");
    QTest::newRow("simbolos") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << QStringLiteral("{x}\\");
    QTest::newRow("paragrafos") << QByteArray("{\\rtf1 a\\par b\\par}") << QStringLiteral("a\nb");
    QTest::newRow("paragrafo vazio") << QByteArray("{\\rtf1 a\\par\\par b}") << QStringLiteral("a\n\nb");
    QTest::newRow("tabulacao") << QByteArray("{\\rtf1 a\\tab b}") << QStringLiteral("a\tb");
    QTest::newRow("tabela de fontes") << QByteArray("{\\rtf1{\\fonttbl\\f0 Arial;\\f1 Times;}x}") << QStringLiteral("x");
    QTest::newRow("figura") << QByteArray("{\\rtf1{\\pict\\wmetafile8 0102ff}x}") << QStringLiteral("x");
    // \bin3 consumes the three raw bytes "a}c", so the brace among them does not close the group.
    QTest::newRow("binario") << QByteArray("{\\rtf1 \\bin3 a}cx}") << QStringLiteral("x");
    QTest::newRow("quebras do arquivo") << QByteArray("{\\rtf1 ab\r\ncd}") << QStringLiteral("abcd");
    QTest::newRow("informacoes") << QByteArray("{\\rtf1{\\info{\\author Zé}}x}") << QStringLiteral("x");
  }
  void textoDeTrechos() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, texto);
    QTextDocument doc;
    QVERIFY(rtf::le(rtf, &doc));
    // toRawText keeps paragraph separators as U+2029, and these are mapped to '\n' for the
    // comparison.
    QCOMPARE(doc.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), texto);
  }

  void naoRtfDeixaODocumento() {
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("antes"));
    QVERIFY(!rtf::ehrtf("texto simples"));
    // When the input is not RTF, le returns false and does not touch the existing content.
    QVERIFY(!rtf::le("texto simples", &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("antes"));
  }

  void carregaArquivoRtfOuTexto() {
    QTemporaryDir dir;
    const QString modelo = dir.filePath(QStringLiteral("recibo.rtf"));
    const QString texto = dir.filePath(QStringLiteral("texto.txt"));
    {
      QFile f(modelo);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(kModelo);
      QFile g(texto);
      QVERIFY(g.open(QIODevice::WriteOnly));
      // Byte 0xE1 is expected to read as 'á', and each CR LF is expected to become one newline.
      g.write("Ol\xE1\r\nmundo\r\n");
    }
    QTextDocument doc;
    QVERIFY(rtf::carregaarquivo(modelo, &doc));
    QCOMPARE(doc.findBlockByNumber(1).text(), QStringLiteral("Placa: [placa]"));
    QVERIFY(rtf::carregaarquivo(texto, &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("Olá\nmundo\n"));
    // A missing file returns false and leaves the text loaded before.
    QVERIFY(!rtf::carregaarquivo(dir.filePath(QStringLiteral("falta.rtf")), &doc));
    QCOMPARE(doc.toPlainText(), QStringLiteral("Olá\nmundo\n"));
  }
};

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
