#pragma once
// The car park's own company data: the one row of the table `estacionamento`,
// which the company window edits and the text reports read for their header.
// No widget header here: the window copies its boxes into an Estacionamento.
#include <QString>
#include <optional>

namespace funcoescadastroestacionamento {

struct Estacionamento {
  QString razaosocial;  // required
  QString fantasia;     // required
  QString cnpj;
  QString responsavel;
  QString rua;
  QString bairro;
  QString cidade;
  QString estado;  // normally an item of the list of federative units
  QString cep;
  QString tel;
  QString fax;
  QString email;
  QString site;

  bool operator==(const Estacionamento& o) const;
  bool operator!=(const Estacionamento& o) const { return !(*this == o); }
};

// The message the operator gets when the legal name or the trade name is
// missing; the empty text when both are there.
QString faltacampoobrigatorio(const Estacionamento& e);

// The first row of the whole table (whatever its `sobra`), nullopt when the
// table holds none. A field with no value reads as the empty text. Throws
// ErroBanco when the table cannot be read.
std::optional<Estacionamento> leestacionamento();

// Replaces the stored row by e in ONE transaction: the first row whose
// `sobra` is "1" is deleted (only that one) and a new row with `sobra` "1" is
// added; an empty field is stored as no value, so clearing a box clears the
// field. A record without its legal name or trade name is refused with
// ErroBanco before anything is touched; when anything fails the stored row
// stays as it was and ErroBanco is thrown.
void gravaestacionamento(const Estacionamento& e);

}  // namespace funcoescadastroestacionamento
