#pragma once
// Page-wise printing of the report sheet's document. Lengths of margins are
// twips (1440 to the inch), measured from the edges of the paper.
#include <QString>
#include <QStringList>

class QFont;
class QPrinter;
class QTextDocument;

namespace impressao {

// Prints the document page after page inside the margins, until its last
// character; the printer's own settings (paper, page range) are kept. When
// paginas is given it receives the text of every printed page. False when
// the printer cannot be used.
bool imprimedocumento(QPrinter* impressora, const QTextDocument& documento, int margemesquerda,
                      int margemsuperior, int margemdireita, int margeminferior,
                      QStringList* paginas = nullptr);

// Prints plain text line after line in the given font from the top left of
// the printable area, starting a new page where a line would not fit. Lines
// are not wrapped. False when the printer cannot be used.
bool imprimetexto(QPrinter* impressora, const QString& texto, const QFont& fonte,
                  QStringList* paginas = nullptr);

}  // namespace impressao
