#pragma once
// What the yard reads of other registries: the vehicle text of a plate, a
// client's name, a vehicle's code, and whether the cash box has open
// movements. Clients and vehicles are asked through their registry's lookups
// (core/consultas.h), which answer empty while that registry is not installed.
#include <QString>

namespace consultaspatio {

// "The vehicle of this plate" of the whole yard, in SQL: the rowid of the
// first vehicle whose plate is spelled as `exata`, else of the first in any
// spelling (placa::primeiralinha), NULL when none. exata is a column of the
// outer query or a bound name, armazenada the same plate as placa::armazena
// writes it (its expressaoarmazenada, or a bound name). The yard list's
// rebuild joins on it, and the lookups below read the same row alone, so a
// row reads the same added one at a time and rebuilt.
QString veiculodaplaca(const QString& exata, const QString& armazenada);
// The vehicle text of the vehicle of that plate (manufacturer, model, year
// and power, each after a blank; the type name of the mode in use when all
// are empty); empty when no vehicle has the plate.
QString descricaoveiculoplaca(const QString& placa);
// The same text from a vehicle row's fields; aluguel picks the rental mode's
// type names (option "11").
QString descricaoveiculo(const QString& fabricante, const QString& marca, const QString& ano,
                         const QString& potencia, const QString& tipo, bool aluguel);
// The name (razão social) of the client with that code, empty when none.
QString nomecliente(const QString& codigo);
// The code of the first vehicle with that plate, empty when none.
QString codigoveiculo(const QString& placa);
bool veiculoexiste(const QString& codigo);

// What the receipts show of a client: name, CPF/CNPJ, RG, phone and second
// phone; all empty when no client has the code (such as "0000").
struct DadosCliente {
  QString razaosocial, cnpj, cgc, tel, fax;
};
DadosCliente dadoscliente(const QString& codigo);
// Manufacturer, model (marca) and colour of the vehicle of that plate (the
// row of veiculodaplaca); empty when none.
struct DadosVeiculo {
  QString fabricante, marca, cor;
};
DadosVeiculo dadosveiculo(const QString& placa);
// The name of the operator with that code, empty when none.
QString nomeoperador(const QString& codigo);

// True when no row of injecao, sangria or mensal is still open (fechado No):
// the cash box has no open movement.
bool caixasemmovimentoaberto();

}  // namespace consultaspatio
