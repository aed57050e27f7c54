#include "core/impressao.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVector>
#include <memory>

namespace impressao {

namespace {

// A job changes how the printer maps the page; the printer dialog's choices
// (paper, orientation) must reach the next job unchanged. The pages chosen
// in the dialog are for the one job that follows it: kept on the printer,
// they would leave every later one-page receipt with nothing to print.
class GuardaPagina {
 public:
  explicit GuardaPagina(QPrinter* p) : p_(p), layout_(p->pageLayout()), cheia_(p->fullPage()) {}
  ~GuardaPagina() {
    p_->setFullPage(cheia_);
    p_->setPageLayout(layout_);
    p_->setPrintRange(QPrinter::AllPages);
    p_->setPageRanges(QPageRanges());
  }

 private:
  QPrinter* p_;
  QPageLayout layout_;
  bool cheia_;
};

// Pages chosen in the printer dialog, 1-based; all when none were chosen.
void faixa(const QPrinter* p, int total, int* de, int* ate) {
  *de = p->fromPage() > 0 ? qMax(1, p->fromPage()) : 1;
  *ate = p->toPage() > 0 ? qMin(total, p->toPage()) : total;
}

QString expandetabulacao(const QString& linha) {
  if (!linha.contains(QLatin1Char('\t'))) return linha;
  QString s;
  for (QChar c : linha) {
    if (c == QLatin1Char('\t')) s += QString(8 - s.size() % 8, QLatin1Char(' '));
    else s += c;
  }
  return s;
}

}  // namespace

bool imprimedocumento(QPrinter* impressora, const QTextDocument& documento, int margemesquerda,
                      int margemsuperior, int margemdireita, int margeminferior, QStringList* paginas) {
  if (!impressora) return false;
  GuardaPagina guarda(impressora);
  // Coordinates from the edge of the paper, so that the margins are the
  // distances the operator measures on the sheet.
  impressora->setFullPage(true);
  QPainter pintor;
  if (!pintor.begin(impressora)) return false;

  const QRectF papel = impressora->paperRect(QPrinter::DevicePixel);
  const qreal porTwipX = impressora->logicalDpiX() / 1440.0;
  const qreal porTwipY = impressora->logicalDpiY() / 1440.0;
  const QRectF area(margemesquerda * porTwipX, margemsuperior * porTwipY,
                    papel.width() - (margemesquerda + margemdireita) * porTwipX,
                    papel.height() - (margemsuperior + margeminferior) * porTwipY);
  if (area.width() < 1 || area.height() < 1) {
    pintor.end();
    return false;
  }

  std::unique_ptr<QTextDocument> copia(documento.clone());
  copia->documentLayout()->setPaintDevice(impressora);
  copia->setDocumentMargin(0);
  copia->setPageSize(area.size());
  const int total = qMax(1, copia->pageCount());

  QVector<QStringList> linhas(total);
  for (QTextBlock b = copia->begin(); b.isValid(); b = b.next()) {
    const QTextLayout* layout = b.layout();
    if (!layout) continue;
    const qreal topo = layout->position().y();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine linha = layout->lineAt(i);
      const int pagina = qBound(0, int((topo + linha.y() + linha.height() / 2) / area.height()), total - 1);
      QString texto = b.text().mid(linha.textStart(), linha.textLength());
      texto.remove(QChar::LineSeparator);
      linhas[pagina].append(texto);
    }
  }

  int de = 1, ate = total;
  faixa(impressora, total, &de, &ate);
  bool primeira = true;
  for (int i = de - 1; i < ate; ++i) {
    if (!primeira && !impressora->newPage()) {
      pintor.end();
      return false;
    }
    primeira = false;
    pintor.save();
    pintor.translate(area.left(), area.top() - i * area.height());
    copia->drawContents(&pintor, QRectF(0, i * area.height(), area.width(), area.height()));
    pintor.restore();
    if (paginas) paginas->append(linhas.at(i).join(QLatin1Char('\n')));
  }
  return pintor.end();
}

bool imprimetexto(QPrinter* impressora, const QString& texto, const QFont& fonte, QStringList* paginas) {
  if (!impressora) return false;
  GuardaPagina guarda(impressora);
  // The text stays inside what the printer can print and never touches the
  // paper's edge, even on a queue that claims no margins at all.
  impressora->setFullPage(false);
  QMarginsF margens = impressora->pageLayout().minimumMargins();
  const QPageLayout::Unit unidade = impressora->pageLayout().units();
  // 10 mm in the layout's unit, at least.
  const qreal dez = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                QPageLayout::Millimeter)
                        .margins(unidade)
                        .left();
  margens = QMarginsF(qMax(margens.left(), dez), qMax(margens.top(), dez), qMax(margens.right(), dez),
                      qMax(margens.bottom(), dez));
  impressora->setPageMargins(margens, unidade);
  QPainter pintor;
  if (!pintor.begin(impressora)) return false;
  pintor.setFont(fonte);
  const QFontMetricsF medidas(pintor.font(), impressora);
  const QRectF area = impressora->pageRect(QPrinter::DevicePixel);

  QString normal = texto;
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  normal.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  normal.replace(QChar::LineSeparator, QLatin1Char('\n'));
  QStringList todas;
  qreal maislarga = 0;
  for (const QString& bruta : normal.split(QLatin1Char('\n'))) {
    todas.append(expandetabulacao(bruta));
    maislarga = qMax(maislarga, medidas.horizontalAdvance(todas.last()));
  }
  // A line wider than the page (a report of 98 columns on A4 with the
  // printer's margins) shrinks the whole text rather than losing its end.
  const qreal escala = maislarga > area.width() && maislarga > 0 ? area.width() / maislarga : 1.0;
  const qreal altura = area.height() / escala;

  // Lines go down the page until the next one would not fit.
  QVector<QStringList> folhas(1);
  qreal y = 0;
  for (const QString& linha : todas) {
    if (y > 0 && y + medidas.height() > altura) {
      folhas.append(QStringList());
      y = 0;
    }
    folhas.last().append(linha);
    y += medidas.lineSpacing();
  }

  int de = 1, ate = folhas.size();
  faixa(impressora, folhas.size(), &de, &ate);
  for (int i = de - 1; i < ate; ++i) {
    if (i > de - 1 && !impressora->newPage()) {
      pintor.end();
      return false;
    }
    pintor.save();
    pintor.scale(escala, escala);
    qreal linha = medidas.ascent();
    for (const QString& l : folhas.at(i)) {
      pintor.drawText(QPointF(0, linha), l);
      linha += medidas.lineSpacing();
    }
    pintor.restore();
    if (paginas) paginas->append(folhas.at(i).join(QLatin1Char('\n')));
  }
  return pintor.end();
}

}  // namespace impressao
