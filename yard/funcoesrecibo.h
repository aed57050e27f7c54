#pragma once
// Receipts filled from the templates of the data folder: the entry, exit and
// monthly-fee receipts. A template is an RTF document with tags, lower-case
// names in square brackets ("[placa]"); each tag is replaced in place, every
// occurrence, the value taking the formatting of the tag's first character.
//
// The filling works on any document and needs no window; the emite*
// routines fill the report sheet, which is printed by the print mode
// (imprimefolha). Whether a receipt goes out at all, after what it is for
// was stored, is decided in one place for all three: imprimerecibo.
#include <QDateTime>
#include <QString>
#include <functional>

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

// When and how a receipt goes out.
struct PoliticaRecibo {
  // The options that ask for this receipt, read by the caller.
  bool ligado = false;
  // Asked first when option "09" is on; a "no" prints nothing.
  QString pergunta;
  // Whether print mode 0 is reported to the operator.
  bool avisasemmodo = true;
};
// The receipt policy of the counter: off, the question of option "09", print
// mode 0 (reported when the policy says so) and modes other than 1 and 2
// print nothing; otherwise preenche fills the report sheet (false: nothing to
// print) and the sheet is printed by the mode. True when it went out.
bool imprimerecibo(const PoliticaRecibo& politica, const std::function<bool()>& preenche);
// The three receipts by that policy, each with the options and question of
// its own. The entry's: options "19" (and "07" for a monthly subscriber).
bool imprimereciboentrada(const QString& codigo, bool dadosveiculo, bool mensalista);
// The exit's: option "08"; tempototal receives the stay text it printed.
bool imprimerecibosaida(const QString& codigo, const QString& valorpago, QString& tempototal);
// The monthly fee's: option "22", with the vehicle's details.
bool imprimerecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                         int ano, const QString& placa);

}  // namespace funcoesrecibo
