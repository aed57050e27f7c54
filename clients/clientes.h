#pragma once
// The table clientes: the car park's clients, companies or persons, to which
// vehicles (veiculos.codcliente), entries and subscriber contracts point by
// code. The record, its codes and the look-ups other windows make by code.
// No widget here: the client window copies its boxes into a FormCliente
// (funcoescadastroclientes.h) and the look-ups answer plain values.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/cadastro.h"
#include "core/consultaslocaliza.h"

namespace funcoescadastroclientes {

// One row. A null text is a field without value (a box left empty); an
// empty but not null text is stored as the empty text.
struct Cliente {
  QString codigo, razaosocial, bairro, cep, cgc, cidade, cnpj, email, fantasia, fax, responsavel, rua;
  QString versao;  // date of birth
  QString tel, estado, internet, msn, datacadastro, obs;
  bool tipopessoa = false;  // true: company ("Pessoa Jurídica")
  QString banco1, banco2, agencia1, agencia2, conta1, conta2;
  QString trabalho, teltrabalho, profissao, salario2, estadocivil, filiacao, conjuge;

  // The text fields by their names in the table, in the table's order
  // (tipopessoa is not among them).
  static const QStringList& camposTexto();
  QString campo(const QString& nome) const;
  void defineCampo(const QString& nome, const QString& valor);
};

// The row with exactly this code; nullopt when none has it.
std::optional<Cliente> lecliente(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool clienterepetido(const QString& codigo);
// True when a row has exactly this code.
bool clienteexiste(const QString& codigo);
// True when a row has this name, without regard to letter case or accents
// ("D'Ávila" finds "d'avila").
bool razaosocialexiste(const QString& nome);

// Adds the row of c; false, with nothing written, when a row has its code.
bool inserecliente(const Cliente& c);
// Adds the row of c under the code cadastro::escolhecodigo gives c.codigo
// (proposta: the window's untouched proposal) inside the insert's
// transaction; refused (nothing written) as that says.
cadastro::CodigoEscolhido inserecliente(const Cliente& c, bool proposta);
// The system's change of a client: its row (by c.codigo) deleted and c added,
// in one transaction; false, with nothing written, when no row has the code.
bool reescrevecliente(const Cliente& c);
// The same change, only while the stored row is still carregado (the client
// as the window loaded it), checked in the write's transaction; nothing is
// written otherwise. Without carregado only a missing row refuses.
cadastro::Conferencia reescrevecliente(const Cliente& c, const std::optional<Cliente>& carregado);
// What the window holds once it wrote escrito: cadastro::gravado.
Cliente clientegravado(const Cliente& escrito);

// What still points to a client by its code.
struct Referencias {
  int veiculos = 0;   // rows of veiculos (codcliente)
  int contratos = 0;  // subscriber contracts (mensalidades.codigocliente)
  bool alguma() const { return veiculos > 0 || contratos > 0; }
};
Referencias referenciascliente(const QString& codigo);

// Repetido: the loaded row is gone while an older folder's twins keep its code.
enum class Exclusao { Excluido, NaoEncontrado, Referenciado, Alterado, Repetido };
// Deletes the client unless vehicles or contracts still point to it (codes
// are reused, so they would pass to the next new client); checked in the same
// transaction as the delete.
Exclusao excluicliente(const QString& codigo);
// The same, only while the stored row is still carregado (Alterado when
// another counter changed it, NaoEncontrado when it is gone); only that row
// goes, and a twin left under the code keeps the prints and photos.
Exclusao excluicliente(const QString& codigo, const std::optional<Cliente>& carregado);

// The client's photo files, small and large, as they are now: for each a
// mark of its size and last write ("" when there is none), to tell later
// whether it was written since.
QStringList marcafotos(const QString& codigo);
// A new client stored under codigo takes nothing a client deleted before
// left there: every print under the code goes, and each photo file still as
// anteriores marked it (marcafotos when the new record took the code); a
// photo its own window stored since stays.
void removerestos(const QString& codigo, const QStringList& anteriores);

// The next free code: the highest code value plus one, "00001" at first,
// past the codes above it that still hold prints or photos; when that passes
// what the code box holds, the lowest such free code from 00001 up; "" when
// none is left.
QString proximocodigoclientes();
// The lowest code value, formatted; "00000" when a row has an empty code,
// "00001" on an empty table.
QString primeirocodigoclientes();
// The nearest code above (or below) codigo that a row holds in the formatted
// form, within the highest (lowest) code; codigo itself at either end.
QString proximoregistrocodigoclientes(const QString& codigo);
QString registroanteriorcodigoclientes(const QString& codigo);

// One field of the client with that code, as stored; "" when no client has
// the code or the field has no value.
QString retornarazaosocialcliente(const QString& codigo);
QString retornacnpjcliente(const QString& codigo);
QString retornaemailcliente(const QString& codigo);
QString retornatelcliente(const QString& codigo);
QString retornafaxcliente(const QString& codigo);
QString retornacgccliente(const QString& codigo);

// The client a search row chosen shows (consultaslocaliza::Escolhida::
// guardada): of twins under its code, the one chosen; none when it is no
// longer stored as the list showed it, or the row is no client's.
std::optional<Cliente> leclienteescolhido(const consultaslocaliza::Escolhida& escolhida);

// The client to show in the client window, read-only; nullopt leaves the
// window as it is.
std::optional<Cliente> carregaclientecodigo(const QString& codigo);

// A client code typed in another window, and the colour its two boxes
// (txtcodigocliente, txtnomecliente) take.
struct NomeCliente {
  enum class Cor {
    Inalterada,  // no client's code contains the typed text
    Fundo,       // the window background (&H80000005): not a client's whole code
    Azul,        // light blue (&HFF8080): the code of a client
  };
  QString nome;  // the client's name, "" unless the whole code was typed
  Cor cor = Cor::Inalterada;
};
NomeCliente buscanomecliente(const QString& codigo);

// The client photos in fotos/ of the data folder: the small one of the
// client window and the large one of the reception window. The file's path
// when it is there and not empty, else "" (the window clears its picture; the
// client window then shows "Sem Foto").
QString carregafotocliente(const QString& codigo);
QString carregafotoclienterecepcao(const QString& codigo);

}  // namespace funcoescadastroclientes
