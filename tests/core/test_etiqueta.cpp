/*
 * Tests two report helpers through the widgets they drive. The first is the address label written
 * into the report sheet, which is checked line by line for its text and for its bold type and
 * size. The second is the cash-flow list, which gets a striped background picture. Each test
 * starts a fresh test environment. Cleanup closes the report sheet and flushes deferred deletions
 * before dropping that environment, so no window outlives it.
 */
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "core/frmfolhaderelatorio.h"
#include "core/funcoesrelatorio.h"
#include "core/janelas.h"
#include "tests/support/ambiente.h"

namespace {

// "B12" when every character of the line is bold in size 12, "-" when none
// is bold, "misto" otherwise.
QString formatoLinha(QTextDocument* doc, int linha) {
  // Reads each character of the block once. length() also counts the block separator, which is why
  // the loop stops one short. The cursor is placed one past each character because charFormat()
  // reports the format of the character just before the cursor.
  const QTextBlock b = doc->findBlockByNumber(linha);
  int negritos = 0;
  QSet<double> tamanhos;
  for (int i = 0; i < b.length() - 1; ++i) {
    QTextCursor c(doc);
    c.setPosition(b.position() + i + 1);
    if (c.charFormat().fontWeight() == QFont::Bold) {
      ++negritos;
      tamanhos.insert(c.charFormat().fontPointSize());
    }
  }
  if (negritos == 0) return QStringLiteral("-");
  // For example, a line that is all bold at size 12 gives "B12". A line that is all bold but mixes
  // sizes 12 and 10 gives "misto", and so does a line with only its first word bold.
  if (negritos != b.length() - 1 || tamanhos.size() != 1) return QStringLiteral("misto");
  return QStringLiteral("B%1").arg(*tamanhos.begin());
}

}  // namespace

class TestEtiqueta : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(false); }
  void cleanup() {
    janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
    // Runs the closed sheet's pending deleteLater now, so the sheet is destroyed before the
    // environment it relies on is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    amb.reset();
  }

  void etiqueta_data() {
    QTest::addColumn<QString>("fantasia");
    QTest::addColumn<QString>("razao");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QStringList>("formatos");
    // This tail is shared by every row. Its final empty string makes the expected plain text end
    // with a newline.
    const QStringList resto{QStringLiteral("AC.:  Sr(a) João"), QStringLiteral("Endereço : Rua A, 10, Centro"),
                            QStringLiteral("São Paulo, SP"), QStringLiteral("CEP.: 01234-567"), QString()};
    // There are four formats for the five tail lines. The check loop runs only over the formats
    // list, so the final empty line is never checked, and the postcode line is the one expected in
    // bold 12.
    const QStringList formatoResto{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("B12")};
    QTest::newRow("nomes diferentes")
        << "Auto Posto Silva" << "Silva Comércio Ltda"
        << QStringList{QStringLiteral("Destinatário :"), QStringLiteral("Auto Posto Silva"), QStringLiteral("Silva Comércio Ltda")} + resto
        << QStringList{QStringLiteral("-"), QStringLiteral("B12"), QStringLiteral("B10")} + formatoResto;
    // The two names differ only in surrounding blanks, so a single name line is expected, and it
    // is in bold 10.
    QTest::newRow("nomes iguais fora os brancos")
        << " Silva Ltda " << "Silva Ltda"
        << QStringList{QStringLiteral("Destinatário :"), QStringLiteral("Silva Ltda")} + resto
        << QStringList{QStringLiteral("-"), QStringLiteral("B10")} + formatoResto;
    // Names that also occur in an earlier line: the label's own lines get the format.
    QTest::newRow("nome contido em linha anterior")
        << "Dest" << "Posto Dest"
        << QStringList{QStringLiteral("Destinatário :"), QStringLiteral("Dest"), QStringLiteral("Posto Dest")} + resto
        << QStringList{QStringLiteral("-"), QStringLiteral("B12"), QStringLiteral("B10")} + formatoResto;
  }
  void etiqueta() {
    QFETCH(QString, fantasia);
    QFETCH(QString, razao);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, formatos);
    funcoesgerais::imprimeetiquetaendereco(fantasia, razao, QStringLiteral("João"), QStringLiteral("01234-567"),
                                           QStringLiteral("Rua A, 10"), QStringLiteral("Centro"),
                                           QStringLiteral("São Paulo"), QStringLiteral("SP"));
    auto* folha = janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
    QVERIFY(folha && folha->isVisible());
    QTextDocument* doc = folha->txtrelatorio->document();
    QCOMPARE(doc->toPlainText(), linhas.join(QLatin1Char('\n')));
    // Compares each listed line's format, so a name that also occurs in an earlier line must be
    // formatted on its own line and not on that earlier one.
    for (int i = 0; i < formatos.size(); ++i) QCOMPARE(formatoLinha(doc, i), formatos.at(i));
  }

  void listrasDoFluxoDeCaixa() {
    QWidget janela;
    auto* lista = new QTreeWidget(&janela);
    lista->setObjectName(QStringLiteral("Listacaixa"));
    lista->setColumnCount(7);
    auto* picBg = new QLabel(&janela);
    picBg->setObjectName(QStringLiteral("picBg"));
    picBg->hide();
    auto* l = new QVBoxLayout(&janela);
    l->addWidget(lista);
    // The type goes in column 2. Every row also has "C" in column 1, so the red middle row shows
    // that only column 2 chooses the colour.
    for (const char* tipo : {"C", "D", "C"}) {
      auto* item = new QTreeWidgetItem(lista);
      item->setText(0, QStringLiteral("x"));
      item->setText(2, QString::fromLatin1(tipo));
      item->setText(1, QStringLiteral("C"));  // another column's "C" does not count
    }
    lista->topLevelItem(1)->setText(1, QStringLiteral("C"));
    janela.resize(400, 300);
    janela.show();
    // Lets the layout run so the items get real rectangles; otherwise visualItemRect could report
    // a zero height.
    QCoreApplication::processEvents();

    funcoesgerais::pintalinhascaixa(&janela, 2);
    const int altura = lista->visualItemRect(lista->topLevelItem(0)).height();
    QVERIFY(altura > 0);
    const QImage imagem = picBg->pixmap().toImage();
    // The picture is as wide as the list and one row height tall per item, which makes three rows
    // here.
    QCOMPARE(imagem.size(), QSize(lista->width(), 3 * altura));
    const QColor verde(192, 255, 192), vermelho(255, 192, 192);
    QCOMPARE(imagem.pixelColor(5, altura / 2), verde);
    QCOMPARE(imagem.pixelColor(5, altura + altura / 2), vermelho);
    QCOMPARE(imagem.pixelColor(lista->width() - 1, 2 * altura + altura / 2), verde);
    // These two pixels are the last row of the second item and the first row of the third, so the
    // stripes must change exactly at the item boundary.
    QCOMPARE(imagem.pixelColor(5, 2 * altura - 1), vermelho);
    QCOMPARE(imagem.pixelColor(5, 2 * altura), verde);
    const QBrush fundo = lista->viewport()->palette().brush(QPalette::Base);
    // The viewport's base brush must carry exactly the picture held by picBg as its texture.
    QCOMPARE(fundo.texture().toImage(), imagem);

    // An empty list loses the picture and gets none.
    lista->clear();
    // After clear(), painting again must remove the texture rather than keep the old stripes.
    funcoesgerais::pintalinhascaixa(&janela, 2);
    QVERIFY(lista->viewport()->palette().brush(QPalette::Base).texture().isNull());
  }
};

QTEST_MAIN(TestEtiqueta)
#include "test_etiqueta.moc"
