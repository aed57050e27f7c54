#pragma once
// General routines shared by every subsystem that need no window.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace funcoesgerais {

// Default of the data-folder setting: "C:\TolvanePV" on Windows,
// $HOME/TolvanePV elsewhere.
QString caminhopadraoinicial();
// The data folder, always with a trailing separator; an empty setting is
// replaced by the default, which is stored.
QString retornacaminhopadrao();
// True when the file is there and not empty.
bool arquivoexiste(const QString& caminho);
// Writes bytes to arquivo through a new file in the same folder, renamed
// over it: a symlink (or any other file) at that name is replaced, never
// followed, and a reader never sees half a file. False when nothing was
// replaced. The hand-over files of parvela and its companion go this way.
bool gravaarquivo(const QString& arquivo, const QByteArray& bytes);

// Writes the default settings; with perguntar, asks first and says when done
// or, naming the settings file, that it failed. False when the user declined
// or when a value did not reach the file.
bool restaurapadroes(bool perguntar);
// "the defaults could not be written", naming the settings file.
QString textofalharestauracao();
int retornaleitor();
int retornacontrole();
// The numeric value of an option-group setting (" 2" and "2" alike); 0 when
// it is empty, not a whole number or beyond the range of an int.
int valorgrupo(const QString& texto);

// A date box of a record: empty, or a date that exists written "dd/mm/yyyy".
// The refusal names the box by its caption (rotulo), so the operator knows
// which one to mend; "" when the text is accepted.
QString recusadata(const QString& rotulo, const QString& texto);

// Month names by 10..21, weekday names by 1 (Sunday) .. 7.
QString retornanomemes(int n);
QString retornadiasemana(int n);
QString dataporextenso(const QDate& data, bool comdiasemana);
// Elapsed time "hh:mm" between two times of day, as the receipts show it;
// a negative result begins with "-".
QString calculatempo(const QString& horainicial, const QString& horafinal);

// Fixed lists.
QStringList estados();
QStringList estadoscivis();
// The vehicle types of the current mode (rental when the rental mode is on).
QStringList tiposveiculo();

// Vehicle description from fabricante, marca, ano and potencia.
QString descricaoveiculo(const QString& fabricante, const QString& marca, const QString& ano,
                         const QString& potencia);

// A vehicle of a client as the client's vehicle lists show it.
struct VeiculoDoCliente {
  QString codigo;
  QString descricao;  // descricaoveiculo of the row
  QString placa;      // as stored, 7 characters
};
// The vehicles whose owner is codcliente, in the table's order.
QList<VeiculoDoCliente> veiculosdocliente(const QString& codcliente);

// Column filling: texto padded with the first character of caractere to
// tamanho, or cut to its first tamanho characters. A column holds one line
// of whole characters: line breaks and other control characters print as
// blanks (umalinha), and a character outside the basic plane (a surrogate
// pair) counts as one and is never cut in two.
QString completadireita(const QString& texto, double tamanho, const QString& caractere);
QString completaesquerda(const QString& texto, double tamanho, const QString& caractere);
// The start of texto that a column of largura characters holds, cut between
// whole characters as above; caracteres receives how many it holds.
QStringView cortecoluna(QStringView texto, qsizetype largura, qsizetype* caracteres);
// Text typed or pasted into a single-line box as a record stores it: each
// line break (CR LF, CR, LF, the Unicode line and paragraph separators) and
// every other control character becomes a blank, so that it prints on one line.
QString umalinha(const QString& texto);
// Whether texto holds a character umalinha turns into a blank.
bool temcontrole(QStringView texto);
// Separator line of the text reports: 98 hyphens.
QString separadorrelatorio();
// Header of the text reports from the company record; "" when there is none.
QString cabecalhorelatorio();

// Photo files of a person: tipo 1 operator, 2 client; empty names for any other.
QString fotopequena(int tipo, const QString& codigo);
QString fotogrande(int tipo, const QString& codigo);

// Whether a captured fingerprint is held here: nothing ever captures one
// through this module, so the answer is always false.
bool impressaocapturada();

// A file name built from a code or a typed text, kept inside its folder:
// separators, "..", and characters Windows refuses are taken out.
QString nomeseguro(const QString& texto);

}  // namespace funcoesgerais
