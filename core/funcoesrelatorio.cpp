#include "core/funcoesrelatorio.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <utility>

#include "core/frmfolhaderelatorio.h"
#include "core/janelas.h"

namespace funcoesgerais {

namespace {

bool nomesiguais(const QString& fantasia, const QString& razaosocial) {
  return fantasia.trimmed() == razaosocial.trimmed();
}

void negrito(QTextDocument* doc, int bloco, int inicio, int tamanho, double pontos) {
  const QTextBlock b = doc->findBlockByNumber(bloco);
  if (!b.isValid() || tamanho <= 0) return;
  QTextCursor c(doc);
  c.setPosition(b.position() + inicio);
  c.setPosition(qMin(b.position() + inicio + tamanho, b.position() + b.length() - 1), QTextCursor::KeepAnchor);
  QTextCharFormat f;
  f.setFontWeight(QFont::Bold);
  f.setFontPointSize(pontos);
  c.mergeCharFormat(f);
}

}  // namespace

namespace {

// A long report's lines go into the sheet as paragraphs of 64 lines each,
// the lines of a paragraph parted by Unicode line separators: the sheet's
// document pays its bookkeeping per paragraph, not per line, so a year's
// report fills it in about half the time, and it reads, prints and saves the
// same (its plain text gives the separators back as line ends). A short text
// (a label, whose lines are formatted one by one) keeps a paragraph a line.
constexpr qsizetype kTextoLongo = 64 * 1024;
constexpr int kLinhasPorParagrafo = 64;

// The report's CR LF line ends as the sheet's own, in one pass over the text
// where it lies: the lines never grow, and a report of megabytes is neither
// copied (QString::replace reallocates as it goes) nor given fresh pages.
QString linhasdafolha(QString texto) {
  const bool longo = texto.size() > kTextoLongo;
  QChar* const inicio = texto.data();
  QChar* d = inicio;
  const QChar* s = inicio;
  const QChar* fim = s + texto.size();
  int linha = 0;
  for (; s < fim; ++s) {
    if (*s == QLatin1Char('\r') && s + 1 < fim && s[1] == QLatin1Char('\n')) continue;
    if (longo && *s == QLatin1Char('\n') && ++linha % kLinhasPorParagrafo != 0) *d++ = QChar::LineSeparator;
    else *d++ = *s;
  }
  texto.truncate(d - inicio);
  return texto;
}

}  // namespace

void mostrarelatorio(QString texto) {
  Frmfolhaderelatorio* folha = frmfolhaderelatorio();
  if (!folha) return;
  janelas::mostra(folha);
  folha->Frameprincipal->setVisible(true);
  // Emptied first, so that the text takes the sheet's plain face and not
  // the format a receipt left at the cursor; then filled in one call.
  folha->txtrelatorio->clear();
  folha->txtrelatorio->setPlainText(linhasdafolha(std::move(texto)));
}

QString textoetiquetaendereco(const QString& fantasia, const QString& razaosocial, const QString& contato,
                              const QString& cep, const QString& rua, const QString& bairro,
                              const QString& cidade, const QString& estado) {
  const QString fim = QStringLiteral("\r\n");
  QString t = QStringLiteral("Destinatário :") + fim;
  if (!nomesiguais(fantasia, razaosocial)) t += fantasia + fim;
  t += razaosocial + fim;
  t += QStringLiteral("AC.:  Sr(a) ") + contato + fim;
  t += QStringLiteral("Endereço : ") + rua + QStringLiteral(", ") + bairro + fim;
  t += cidade + QStringLiteral(", ") + estado + fim;
  t += QStringLiteral("CEP.: ") + cep + fim;
  return t;
}

void imprimeetiquetaendereco(const QString& fantasia, const QString& razaosocial, const QString& contato,
                             const QString& cep, const QString& rua, const QString& bairro,
                             const QString& cidade, const QString& estado) {
  mostrarelatorio(textoetiquetaendereco(fantasia, razaosocial, contato, cep, rua, bairro, cidade, estado));
  Frmfolhaderelatorio* folha = frmfolhaderelatorio();
  if (!folha) return;
  QTextDocument* doc = folha->txtrelatorio->document();
  // The label's own lines are formatted, never an earlier line that happens
  // to contain the same words.
  int linha = 1;
  if (!nomesiguais(fantasia, razaosocial)) negrito(doc, linha++, 0, fantasia.size(), 12);
  negrito(doc, linha, 0, razaosocial.size(), 10);
  negrito(doc, linha + 4, 0, cep.size() + 6, 12);
}

void pintalinhascaixa(QWidget* form, int coluna) {
  auto* lista = form ? form->findChild<QAbstractItemView*>(QStringLiteral("Listacaixa")) : nullptr;
  if (!lista || !lista->model()) return;
  QWidget* fundo = lista->viewport();
  // Without a picture the list shows its own background again.
  fundo->setPalette(QPalette());

  const QAbstractItemModel* modelo = lista->model();
  const int itens = modelo->rowCount();
  if (itens <= 0) return;
  int altura = lista->visualRect(modelo->index(0, 0)).height();
  if (altura <= 0) altura = lista->sizeHintForRow(0);
  if (altura <= 0) altura = lista->fontMetrics().height();
  const int largura = lista->width();
  if (largura <= 0 || altura <= 0) return;

  QPixmap imagem(largura, itens * altura);
  imagem.fill(Qt::white);
  {
    QPainter pintor(&imagem);
    for (int i = 0; i < itens; ++i) {
      const bool credito = modelo->index(i, coluna).data().toString() == QLatin1String("C");
      pintor.fillRect(0, i * altura, largura, altura, credito ? QColor(192, 255, 192) : QColor(255, 192, 192));
    }
  }
  if (auto* picBg = form->findChild<QLabel*>(QStringLiteral("picBg"))) {
    picBg->resize(imagem.size());
    picBg->setPixmap(imagem);
  }
  QPalette paleta = fundo->palette();
  paleta.setBrush(QPalette::Base, QBrush(imagem));
  fundo->setPalette(paleta);
}

}  // namespace funcoesgerais
