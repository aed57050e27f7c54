#pragma once
// Receipts filled from the templates of the data folder, as the yard and the
// subscribers share them. A template is an RTF document with tags,
// lower-case names in square brackets ("[placa]"); each tag is replaced in
// place, every occurrence, the value taking the formatting of the tag's
// first character.
//
// Here: the filling on any document, the report sheet it fills, the print
// mode, the policy that decides whether a receipt goes out, and the monthly
// fee's receipt. The entry and exit receipts, which read the yard's entries,
// are the yard's (yard/funcoesrecibo.h).
#include <QDateTime>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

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

// Replaces every occurrence of the tag (with its brackets, found without
// regard to case) by the value; inserted text is never searched again.
void substituicampo(QTextDocument* doc, const QString& valor, const QString& campo);

// ---- for the receipts' fillers ----

// Loads the template in place of the document; the document is untouched
// when the file is missing, empty or unreadable.
bool carregamodelo(QTextDocument* doc, const char* arquivo);
// Tags and their values, all filled at once from the template: what a
// value holds is never read as a tag.
using Campos = std::vector<std::pair<const char*, QString>>;
void substitui(QTextDocument* doc, const Campos& campos);
// The moment a receipt is issued: "hh:mm:ss dd/mm/yyyy".
QString estampa(const QDateTime& agora);

// The monthly fee's receipt, on a document. The document is replaced by the
// template only when the receipt can be filled; otherwise it is left as it was.
Preenchimento preencherecibomensal(QTextDocument* doc, const QString& codigorecibo, const QString& codigocliente,
                                   const QString& valor, int mes, int ano, const QString& placa, bool dadosveiculo);

// ---- the report sheet ----

// The report sheet's box, which the receipts fill.
QTextDocument* folha();
// Reports a missing template (arquivo) to the operator; true when the
// receipt was filled.
bool avisa(Preenchimento p, const char* arquivo);

// Fill the report sheet's box. True when the receipt was filled; a missing
// template is reported to the operator, and a false answer means that
// nothing may be printed (the sheet still holds what it had before).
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
// The monthly fee's receipt by that policy: option "22", with the vehicle's
// details. (The entry's and the exit's are in yard/funcoesrecibo.h.)
bool imprimerecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                         int ano, const QString& placa);

}  // namespace funcoesrecibo
