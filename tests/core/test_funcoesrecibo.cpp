// The tag replacement the receipts and the subscriber contract share: on any
// document, and on the report sheet's box.
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "core/frmfolhaderelatorio.h"
#include "core/funcoesrecibo.h"
#include "core/janelas.h"
#include "core/placa.h"
#include "core/rtf.h"
#include "tests/support/ambiente.h"

class TesteSubstituicampo : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  void substituicampo_data() {
    QTest::addColumn<QString>("modelo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("toda ocorrencia, qualquer caixa")
        << R"({\rtf1 Placa: [PLACA] e [Placa] e [placa].})" << "ABC-1234"
        << "Placa: ABC-1234 e ABC-1234 e ABC-1234.";
    QTest::newRow("dividida entre trechos") << R"({\rtf1 Placa: {\b [pla}ca] fim})" << "ABC-1234"
                                            << "Placa: ABC-1234 fim";
    QTest::newRow("valor com a propria marca") << R"({\rtf1 [placa][placa]})" << "[placa]" << "[placa][placa]";
    QTest::newRow("vazio seguido da marca") << R"({\rtf1 A[placa][placa]B})" << "" << "AB";
    QTest::newRow("outros colchetes ficam") << R"({\rtf1 [outro] [placa] [plac]})" << "X" << "[outro] X [plac]";
  }
  void substituicampo() {
    QFETCH(QString, modelo);
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QTextDocument doc;
    QVERIFY(rtf::le(modelo.toLatin1(), &doc));
    funcoesrecibo::substituicampo(&doc, valor, QStringLiteral("[placa]"));
    QCOMPARE(doc.toPlainText(), esperado);
  }

  void valortomaoformatodamarca() {
    // The tag's first character is bold, the rest not: the whole value is bold.
    QTextDocument doc;
    QVERIFY(rtf::le(R"({\rtf1 Placa: {\b [p}laca] fim})", &doc));
    funcoesrecibo::substituicampo(&doc, QStringLiteral("ABC-1234"), QStringLiteral("[placa]"));
    QCOMPARE(doc.toPlainText(), QStringLiteral("Placa: ABC-1234 fim"));
    for (int i = 7; i < 15; ++i) {
      QTextCursor c(&doc);
      c.setPosition(i + 1);
      QVERIFY2(c.charFormat().fontWeight() == QFont::Bold, qPrintable(QString::number(i)));
    }
    QTextCursor depois(&doc);
    depois.setPosition(16);
    QVERIFY(depois.charFormat().fontWeight() != QFont::Bold);
  }

  // The plate a receipt prints (placa::mostra, the one display of a stored
  // plate), from a plate in any spelling an older build stored; a text too
  // long for the boxes is printed whole.
  void mostrada_data() {
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("esperada");
    QTest::newRow("comum") << "ABC1234"
                           << "ABC-1234";
    QTest::newRow("minúsculas com traço") << "abc-1234"
                                          << "ABC-1234";
    QTest::newRow("maiúsculas com traço") << "ABC-1234"
                                          << "ABC-1234";
    QTest::newRow("minúsculas") << "abc1234"
                                << "ABC-1234";
    QTest::newRow("com espaço") << "ABC 1234"
                                << "ABC-1234";
    QTest::newRow("mercosul com ponto") << "kjo.4e55"
                                        << "KJO-4E55";
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "DEF-12345";
    QTest::newRow("oito com traço") << "abc-1d234"
                                    << "ABC-1D234";
  }
  void mostrada() {
    QFETCH(QString, placa);
    QTEST(placa::mostra(placa), "esperada");
  }

  void nafolha() {
    // The contract is filled on the report sheet's box, tag after tag; the
    // operator then reads it from its top.
    QTextEdit* caixa = frmfolhaderelatorio()->txtrelatorio;
    QVERIFY(rtf::le(R"({\rtf1 Cliente: [nomecliente]\par Placa: [placa] ([PLACA])\par fim})", caixa->document()));
    QTextCursor fim(caixa->document());
    fim.movePosition(QTextCursor::End);
    caixa->setTextCursor(fim);
    funcoesrecibo::substituicampo(QStringLiteral("Ana Souza"), QStringLiteral("[nomecliente]"));
    funcoesrecibo::substituicampo(QStringLiteral("ABC-1234"), QStringLiteral("[placa]"));
    QCOMPARE(caixa->toPlainText(), QStringLiteral("Cliente: Ana Souza\nPlaca: ABC-1234 (ABC-1234)\nfim"));
    QCOMPARE(caixa->textCursor().position(), 0);
  }
};

QTEST_MAIN(TesteSubstituicampo)
#include "test_funcoesrecibo.moc"
