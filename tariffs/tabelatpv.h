#pragma once
// Tariff-table files (*.tpv): the twenty prices of the "DIF + TAB" grid, one
// quoted text per line, Windows-1252 with CR LF. They carry nothing else: no
// mode, no tolerance, no other mode's prices.
#include <QString>
#include <QStringList>

namespace tabelatpv {

constexpr int kValores = 20;

// Name the save dialog proposes.
QString nomepadrao();
// Filter of both dialogs.
QString filtro();

// Values of a text written by the old sequential-file writer, read field by
// field: separated by commas or line ends; a value that begins with a double
// quote runs to the next double quote (a comma inside belongs to it); an
// unquoted value starts at its first non-blank character and ends at the
// next comma or line end, so an unquoted "5,00" reads as "5" and "00".
QStringList lecampos(const QString& texto);

// Writes the twenty prices, each between double quotes on its own line.
// False when the file could not be written (the previous file is kept).
bool grava(const QString& caminho, const QStringList& precos);

enum class Leitura { Ok, Ilegivel, Incompleta };
// The first twenty values of the file; values past the twentieth are
// ignored. A file with fewer than twenty values is Incompleta and gives no
// values, so a half-read grid never reaches the page.
Leitura le(const QString& caminho, QStringList* precos);

}  // namespace tabelatpv
