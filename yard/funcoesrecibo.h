#pragma once
// Receipts filled from the templates of the data folder: the entry, exit and
// monthly-fee receipts. A template is an RTF document with tags, lower-case
// names in square brackets ("[placa]"); each tag is replaced in place, every
// occurrence, the value taking the formatting of the tag's first character.
//
// The filling works on any document and needs no window; the emite*
// routines fill the report sheet, which the caller then prints by the print
// mode (imprimefolha).
#include <QDateTime>
#include <QString>

class QTextDocument;

namespace funcoesrecibo {

enum class Preenchimento {
  Preenchido,
  SemEntrada,  // no entry has the code: nothing to say, nothing to print
  SemModelo,   // the template is missing, empty or unreadable
};

// The file names of the three templates, and a template's path in the data folder.
inline constexpr const char* kModeloEntrada = "reciboentrada.rtf";
inline constexpr const char* kModeloSaida = "recibosaida.rtf";
inline constexpr const char* kModeloMensal = "recibomensal.rtf";
QString caminhomodelo(const QString& arquivo);

// The receipts, on a document. The document is replaced by the template only
// when the receipt can be filled; otherwise it is left as it was.
Preenchimento preenchereciboentrada(QTextDocument* doc, const QString& codigo, bool dadosveiculo);
// tempototal receives the stay text it prints.
Preenchimento preencherecibosaida(QTextDocument* doc, const QString& codigo, const QString& valorpago,
                                  QString& tempototal);
Preenchimento preencherecibomensal(QTextDocument* doc, const QString& codigorecibo, const QString& codigocliente,
                                   const QString& valor, int mes, int ano, const QString& placa, bool dadosveiculo);

// Replaces every occurrence of the tag (with its brackets, found without
// regard to case) by the value; inserted text is never searched again.
void substituicampo(QTextDocument* doc, const QString& valor, const QString& campo);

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
bool emiterecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                       int ano, const QString& placa, bool dadosveiculo);
// On the report sheet's box.
void substituicampo(const QString& valor, const QString& campo);

// The print mode, the setting tipoimpressao: 0 no receipt, 1 the mini
// printer, 2 the sheet on the printer; an empty or non-numeric value reads 0.
int modoimpressao();
// Prints the filled sheet by the mode: 1 hands its plain text to the mini
// printer (the sheet stays hidden), 2 shows the sheet, prints it and closes
// it; other modes print nothing. False when the receipt did not go out; a
// receipt the printer did not take is reported to the operator with its
// reason (mode 2 by the sheet's own printing).
bool imprimefolha(int modo);

}  // namespace funcoesrecibo
