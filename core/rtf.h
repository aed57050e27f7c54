#pragma once
// Rich text of the receipt and contract templates. The reader turns RTF into
// a QTextDocument with the formatting the templates use (fonts, sizes, bold,
// italic, underline, colours, alignment, indents); anything else RTF can
// carry (pictures, style sheets, fields' instructions, document info) is
// skipped. Text is read as Windows-1252 plus \uN characters, and runs of
// different formatting join into one text, so a tag such as [placa] can be
// found whatever formatting its characters carry.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QTextDocument;

namespace rtf {

// True when the bytes start (after blanks) with "{\rtf".
bool ehrtf(const QByteArray& dados);

// Replaces the document's content by the RTF text. False, with the document
// left as it was, when the bytes are not RTF.
bool le(const QByteArray& dados, QTextDocument* doc);

// Reads a file into the document: RTF when it is RTF, else plain text in the
// system's code page. False when the file cannot be read (the document is
// left as it was).
bool carregaarquivo(const QString& caminho, QTextDocument* doc);

// Replaces every occurrence of marcador (found without regard to case) by
// valor, which takes the character formatting of the occurrence's first
// character. The inserted text is never searched again. Answers how many
// occurrences were replaced.
int substituimarcador(QTextDocument* doc, const QString& marcador, const QString& valor);
// The same for several tags at once, each pair a tag and its value: every
// tag is filled once, from the document as it was, so a value that holds a
// tag (a client named "José [TEMPOTOTAL]") is written as it is. Where two
// occurrences overlap, the earlier one is filled. Answers how many were replaced.
int substituimarcadores(QTextDocument* doc, const QList<QPair<QString, QString>>& marcadores);

}  // namespace rtf
