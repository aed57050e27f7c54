#pragma once
// The table veiculos: registered vehicles, each optionally tied to a client
// (codcliente). The record, its codes, the look-ups by code, plate and owner,
// the description text, the vehicle types and the fuel list. No widget here:
// the vehicle window copies its boxes into a FormVeiculo
// (funcoescadastroveiculos.h).
//
// tipo holds the vehicle-type code that entries and the tariff use, whatever
// order a window's list shows its names in:
//   code  normal        rental mode (option "11")
//   0     "Carro"       "Bebê"
//   1     "Caminhonete" "Duplo"
//   2     "Caminhão"    "Outro"
//   3     "Moto"        "Simples"
//   4     "Outro"       "Temático"
// A plate is stored as 7 characters (three letters and four characters,
// capitals), and no two vehicles share one.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/cadastro.h"
#include "core/consultaslocaliza.h"

namespace funcoescadastroveiculos {

// One row. A null text is a field without value.
struct Veiculo {
  QString codigo, placa, datacadastro, codcliente;
  QString combustivel;  // position in combustiveis() as text; "-1" none chosen
  QString oleo;         // chassis number (rental mode: the cart's maker)
  QString ltsoleo;      // model year
  QString fabricante, marca, ano, potencia, cor;
  QString tipo;  // the type code "0".."4" as text ("-1": none chosen)
};

// The type names by code, for the mode in use (option "11" read now) or the one given.
QStringList nomestiposveiculo();
QStringList nomestiposveiculo(bool aluguel);
// The name of a type code in the mode in use; "" for anything but 0..4.
QString nometipoveiculo(const QString& tipo);
// The code of a type name of the mode in use; -1 for any other text.
int codigotipoveiculo(const QString& nome);

// The entries of the fuel box, in order: position n is combustivel "n".
QStringList combustiveis();

// Three letters, then four letters or digits (either case). The stored plate
// is the two parts joined in capitals.
bool placacompleta(const QString& letras, const QString& caracteres);
QString juntaplaca(const QString& letras, const QString& caracteres);

std::optional<Veiculo> leveiculo(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool veiculorepetido(const QString& codigo);
// The first vehicle (in table order) with that plate (as stored: capitals, no
// separator); when no row holds it so, the first holding it in an older
// spelling ("abc-1234").
std::optional<Veiculo> leveiculoplaca(const QString& placa);

// Alterado: the stored row is no longer the one the window loaded; Repetido:
// nor is any of the rows that repeat its code in an older folder.
enum class Gravacao { Gravado, CodigoExistente, PlacaExistente, NaoEncontrado, Alterado, Repetido };
// Adds v: refused when its code or its plate (in any spelling) is held by a
// row already.
Gravacao insereveiculo(const Veiculo& v);
// The same under the code cadastro::escolhecodigo gives v.codigo inside the
// insert's transaction (proposta: the window's untouched proposal), told in
// escolhido; CodigoExistente when that refuses.
Gravacao insereveiculo(const Veiculo& v, bool proposta, cadastro::CodigoEscolhido& escolhido);
// Rewrites the row of v.codigo with v in one transaction: refused when no
// row has the code, or when the plate is changed to one another vehicle
// holds (older rows may share a plate: keeping it, in any spelling, is no
// change).
Gravacao reescreveveiculo(const Veiculo& v);
// The same, only while the stored row is still carregado (the vehicle as the
// window loaded it), checked in the write's transaction.
Gravacao reescreveveiculo(const Veiculo& v, const std::optional<Veiculo>& carregado);
// What the window holds once it wrote escrito: cadastro::gravado.
Veiculo veiculogravado(const Veiculo& escrito);
// False when no row had the code.
bool excluiveiculo(const QString& codigo);
// Deletes the vehicle only while the stored row is still carregado.
cadastro::Conferencia excluiveiculo(const QString& codigo, const std::optional<Veiculo>& carregado);

// Codes: as for clients, "0000#", stepped by value.
QString proximocodigoveiculos();
QString primeirocodigoveiculos();
QString registroanteriorcodigoveiculos(const QString& codigo);
QString proximoregistrocodigoveiculos(const QString& codigo);

// Look-ups: "" (false, 0) when no row matches or the field has no value.
bool veiculoexiste(const QString& codigo);
QString retornaplacaveiculo(const QString& codigo);
QString retornacodigoveiculo(const QString& placa);
// The code of the first vehicle (in table order) other than codigo with that
// plate in any spelling; "" when none.
QString outroveiculocomplaca(const QString& placa, const QString& codigo);
QString retornaclienteveiculo(const QString& placa);
// The stored type code.
QString retornatipoveiculo(const QString& placa);
QString retornafabricanteveiculo(const QString& placa);
QString retornamarcaveiculo(const QString& placa);
QString retornacorveiculo(const QString& placa);
int quantidadeveiculoscliente(const QString& codcliente);
// The plate of the client's first vehicle.
QString retornaplacacliente(const QString& codcliente);

// The description: fabricante, then marca, ano and potencia each after one
// blank when it has text (blanks kept as built); when that text is blank, the
// type's name in the mode in use.
QString descricaoveiculo(const Veiculo& v);
// By code: "Sem Descrição Cadastrada" when no row or no description.
QString descricaoveiculocodigo(const QString& codigo);
// By plate: "" when no row or no description.
QString descricaoveiculoplaca(const QString& placa);

// The vehicle a search row chosen shows (consultaslocaliza::Escolhida::
// guardada): of twins under its code, the one chosen; none when it is no
// longer stored as the list showed it, or the row is no vehicle's.
std::optional<Veiculo> leveiculoescolhido(const consultaslocaliza::Escolhida& escolhida);

// The vehicle to show in the vehicle window, read-only; nullopt leaves the
// window as it is.
std::optional<Veiculo> carregaveiculocodigo(const QString& codigo);

}  // namespace funcoescadastroveiculos
