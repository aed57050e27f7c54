#pragma once
// Text reports and the address label on the report sheet, and the row
// stripes of the cash-flow list.
#include <QString>

class QWidget;

namespace funcoesgerais {

// Shows the report sheet (not modal) holding exactly texto. A text handed
// over whole (moved in) becomes the sheet's lines where it lies.
void mostrarelatorio(QString texto);

// The addressee label's text, each line ended by CR LF. When the trade name
// and the company name are equal (apart from blanks at their ends) the name
// shows once.
QString textoetiquetaendereco(const QString& fantasia, const QString& razaosocial, const QString& contato,
                              const QString& cep, const QString& rua, const QString& bairro,
                              const QString& cidade, const QString& estado);
// Shows the label on the report sheet with the names and the postal code in
// bold: the trade name in size 12, the company name in size 10, "CEP.: " and
// the code in size 12.
void imprimeetiquetaendereco(const QString& fantasia, const QString& razaosocial, const QString& contato,
                             const QString& cep, const QString& rua, const QString& bairro,
                             const QString& cidade, const QString& estado);

// Paints the background of the window's list `Listacaixa` as one band per
// row, light green where the row's column coluna holds "C" and light red
// otherwise, drawn in the window's picture box `picBg` (a QLabel); an empty
// list gets no picture.
void pintalinhascaixa(QWidget* form, int coluna);

}  // namespace funcoesgerais
