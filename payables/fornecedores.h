#pragma once
// The table fornecedores: the companies and persons the business owes
// accounts payable to (apagar.codigofornecedor). The record, its codes, the
// save, change and delete the supplier window asks for, and the look-ups
// other windows make by code. No widget here: the window copies its boxes
// into a FormFornecedor and shows what these routines answer.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/cadastro.h"
#include "core/consultaslocaliza.h"

namespace funcoescadastrofornecedores {

// The supplier window's boxes, by the names of its controls. A box's text is
// cut to the box's limit when the window is copied into a row.
struct FormFornecedor {
  QString txtcodigo, txtrazaosocial, txtfantasia, txtresponsavel, txtcnpj, txtcgc;
  int opttipopessoa = 0;  // 0 "Pessoa Jurídica", 1 "Pessoa Física"
  QString txtrua, txtbairro, txtcidade;
  QString cbestado;  // the combo's text, "RJ - Rio de Janeiro"
  QString txtcep, txttel, txtfax, txtemail, txtinternet, txtmsn, txtdatacadastro, txtobs;
  std::array<QString, 2> txtbanco, txtagencia, txtconta;
  QString txtvendedor, txttelvendedor, txtemailvendedor, txtmsnvendedor;
};

// One row; a null text is a field without value.
struct Fornecedor {
  QString codigo, razaosocial, fantasia, responsavel, cnpj, cgc;
  bool tipopessoa = false;  // true: company
  QString rua, bairro, cidade, estado, cep, tel, fax, email, internet, msn, datacadastro, obs;
  QString banco1, agencia1, conta1, banco2, agencia2, conta2;
  QString vendedor, telvendedor, emailvendedor, msnvendedor;
};

// The longest text each box takes (0: no limit), by field name.
int limitecampo(const QString& campo);

// Row into form: fields with a value fill their boxes; the others are left
// as they are (the window clears its text boxes first); the state combo takes
// the record's value, empty or not. A null tipopessoa loads as a natural person.
void carregacamposfornecedor(const Fornecedor& f, FormFornecedor& form);
// Form into row: empty boxes give fields without value, texts cut to limits;
// a text as guardado (the supplier as stored) holds it stays whole, since the
// box that showed it cut was not edited.
Fornecedor gravacamposfornecedor(const FormFornecedor& form, const std::optional<Fornecedor>& guardado = std::nullopt);

std::optional<Fornecedor> lefornecedor(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool fornecedorrepetido(const QString& codigo);
// What the window holds once it wrote escrito (as gravacamposfornecedor
// makes it): cadastro::gravado.
Fornecedor fornecedorgravado(const Fornecedor& escrito);
// The supplier a search row chosen shows (consultaslocaliza::Escolhida::
// guardada): of twins under its code, the one chosen; none when it is no
// longer stored as the list showed it, or the row is of another kind.
std::optional<Fornecedor> lefornecedorescolhido(const consultaslocaliza::Escolhida& escolhida);
bool existefornecedor(const QString& codigo);
// The name of the supplier with that code, "" when none has it (or for an
// empty code).
QString retornanomefornecedor(const QString& codigo);
// Every supplier with a code as "razaosocial - codigo", in table order.
QStringList itenscombofornecedores();
// The supplier code a text of a window's supplier combo stands for: " " for
// the blank item (or no text); the code of an item "razaosocial - codigo" as
// listed, or as a stored account loads it (also when that supplier is gone);
// else the one supplier whose name (letter case and outer blanks aside), or
// failing that whose code, is the text typed. nullopt when the text names no
// supplier or more than one: it is never cut to a code.
std::optional<QString> codigodocombo(const QString& texto);
// Every stored code, in table order (the window's hidden list).
QStringList codigosfornecedores();

QString proximocodigofornecedor();
QString menorcodigofornecedor();
// Bounded by the lowest and highest stored codes: codigo itself at either end
// or when it is not a number.
QString proximocodigoexistentefornecedor(const QString& codigo);
QString codigoanteriorfornecedor(const QString& codigo);

struct Passo {
  std::optional<Fornecedor> fornecedor;  // to show read-only, or
  QString mensagem;                      // the message (information, or warning when aviso)
  bool aviso = false;
};
Passo registroanteriorfornecedor(const QString& txtcodigo);
Passo proximoregistrofornecedor(const QString& txtcodigo);

// Save: registroexiste, the shown code is a stored supplier's
// (funcoesgerais::registroexiste);
// modificando, the mode label reads "Modificando Registro".
// carregado: the supplier the window shows, as loaded (none in a new
// record); a change or delete names it and goes on only while the stored row
// is still that one (Mudou otherwise: nothing written).
// proposta: a new supplier's code is the window's untouched proposal
// (funcoesgerais::salvamento).
cadastro::Resultado salvarfornecedor(const FormFornecedor& form, bool registroexiste, bool modificando,
                                     const cadastro::Confirmacao& confirma,
                                     const std::optional<Fornecedor>& carregado = std::nullopt, bool proposta = false);
// Adds the supplier under codigo, refused when a row holds it; a proposal
// (proposta) taken meanwhile goes under the next free code instead (the
// result's codigo), decided in the insert's transaction.
cadastro::Resultado adicionafornecedor(const QString& codigo, const FormFornecedor& form, bool proposta = false);
cadastro::Resultado alterafornecedor(const FormFornecedor& form, const cadastro::Confirmacao& confirma,
                                     const std::optional<Fornecedor>& carregado = std::nullopt);
// Refused while accounts payable point to the supplier.
cadastro::Resultado excluirfornecedor(const QString& codigo, const cadastro::Confirmacao& confirma,
                                      const std::optional<Fornecedor>& carregado = std::nullopt);

}  // namespace funcoescadastrofornecedores
