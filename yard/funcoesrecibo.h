#pragma once
// The yard's receipts, the entry's and the exit's, filled from their
// templates with what the yard's entries hold. The filling, the report
// sheet, the print mode and the receipt policy they share with the monthly
// fee's receipt are the core's (core/funcoesrecibo.h).
//
// The filling works on any document and needs no window; the emite*
// routines fill the report sheet, which is printed by the print mode
// (imprimefolha). Whether a receipt goes out at all, after what it is for
// was stored, is decided in one place for all three: imprimerecibo.
#include <QDateTime>
#include <QString>

#include "core/consultas.h"
#include "core/funcoesrecibo.h"

namespace funcoesrecibo {

// The receipts, on a document. The document is replaced by the template only
// when the receipt can be filled; otherwise it is left as it was.
Preenchimento preenchereciboentrada(QTextDocument* doc, const QString& codigo, bool dadosveiculo);
// tempototal receives the stay text it prints.
Preenchimento preencherecibosaida(QTextDocument* doc, const QString& codigo, const QString& valorpago,
                                  QString& tempototal);
// The exit receipt of the entry a row showed or its plate found: that entry
// and its own exit row, never the first of its code, which an older folder
// may share with another car's entry and exit.
Preenchimento preencherecibosaida(QTextDocument* doc, const EntradaMostrada& linha, const QString& valorpago,
                                  QString& tempototal);

// The stay from the entry's date and time to the moment of the exit, whole
// minutes: "hh:mm horas", or "N dias hh:mm horas" from 24 hours on. An entry
// date that cannot be read counts the clock times alone.
QString tempopermanencia(const QString& dataentrada, const QString& horaentrada, const QDateTime& saida);

// ---- the report sheet ----

// Fill the report sheet's box. True when the receipt was filled; a missing
// template is reported to the operator, and a false answer means that
// nothing may be printed (the sheet still holds what it had before).
bool emitereciboentrada(const QString& codigo, bool dadosveiculo);
bool emiterecibosaida(const QString& codigo, const QString& valorpago, QString& tempototal);
bool emiterecibosaida(const EntradaMostrada& linha, const QString& valorpago, QString& tempototal);

// The two receipts by the counter's policy (imprimerecibo), each with the
// options and question of its own. The entry's: options "19" (and "07" for
// a monthly subscriber).
bool imprimereciboentrada(const QString& codigo, bool dadosveiculo, bool mensalista);
// The exit's: option "08"; tempototal receives the stay text it printed.
bool imprimerecibosaida(const EntradaMostrada& linha, const QString& valorpago, QString& tempototal);

}  // namespace funcoesrecibo
