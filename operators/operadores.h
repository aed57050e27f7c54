#pragma once
// The table operadores: one row per operator who signs in at the counter.
// Records, lookups and the changes that touch the operator's other data
// (permissions, photos, fingerprint entries) with it.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/cadastro.h"
#include "core/consultaslocaliza.h"
#include "operators/funcoesacesso.h"

namespace funcoescadastrooperadores {

// One row. Texts left empty are stored as no value; estado and dedo are
// always written. senha holds the Argon2id hash, never a password; sexo is
// stored as it is held (the window gives "F" or "M", or the text it read).
struct Operador {
  QString codigo, nome, nascimento, datacadastro, sexo, rg, cpf;
  bool ativo = false;
  QString rua, bairro, cidade, estado, cep, tel, celular, email, obs;
  QString senha, caminho, comissao;
  bool impressaoexistente = false;
  QString dedo, ctps, funcao, salario;
  int sobra = 0;
  // Access level; no window writes it, an empty level counts as 0.
  QVariant niveldeacesso;
  int nivel() const { return niveldeacesso.isNull() ? 0 : niveldeacesso.toInt(); }
};

// Whether a stored sex reads as a woman: "F" in either case, blanks around
// it aside; anything else reads as a man.
bool feminino(const QString& sexo);

// One active operator offered at sign-in.
struct OperadorAtivo {
  QString nome, codigo;
};

// True when a row has exactly this code (codes compare as text).
bool registroexisteoperador(const QString& codigo);
// The name of the code's operator, "" when there is none.
QString retornanomeoperador(const QString& codigo);
std::optional<Operador> leoperador(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool operadorrepetido(const QString& codigo);
// What the window holds once it wrote escrito: cadastro::gravado, compared
// in the fields a change compares (the password, photo, fingerprint and
// level have commands of their own).
Operador operadorgravado(const Operador& escrito);
// The operator a search row chosen shows (consultaslocaliza::Escolhida::
// guardada): of twins under its code, the one chosen; none when it is no
// longer stored as the list showed it, or the row is of another kind.
std::optional<Operador> leoperadorescolhido(const consultaslocaliza::Escolhida& escolhida);
// The active operators in table order.
QList<OperadorAtivo> operadoresativos();
bool existeoperadorativo();
// Every code that is not empty, in table order.
QStringList codigosoperadores();

// Whether codigo has the form the program gives new operator codes: five
// digits ("00012"). Older codes of other forms still sign in.
bool codigovalido(const QString& codigo);

// The sign-in list's item of an operator: the name, "  -  ", the code.
QString itemoperador(const QString& nome, const QString& codigo);
// The code the sign-in takes from an item: all that follows its last
// "  -  ", "" without one.
QString codigodoitem(const QString& item);
// Whether o can sign in: active, with a password some typing can match, and
// a code that the sign-in list reads back as itself (not empty, without
// "  -  " in it).
bool podeentrar(const Operador& o);

// The code proposed for a new operator: the highest five-digit code plus
// one, or the lowest free one once 99999 is taken; "00001" at first. Codes
// of any other form are left out, as no new operator may take them. "" when
// every code from 00001 to 99999 is taken.
QString retornaultimocodigo();
// The lowest numeric code, formatted; "00001" with no row.
QString retornaprimeirocodigo();
// The code before codigo: the highest stored code below it, never below the
// lowest; codigo itself when it stands at or below the lowest.
QString retornacodigoanterior(const QString& codigo);

// Adds the row of o and, with permissoes, its acesso row, both in one
// transaction, the operator's row first. Without permissoes the operator has
// no acesso row (a row left by an earlier operator of that code goes).
// False, with nothing written, when the code has a row already.
bool adicionaoperador(const Operador& o, const funcoesacesso::Permissoes* permissoes);
// The same under the code cadastro::escolhecodigo gives o.codigo inside the
// add's transaction (proposta: the window's untouched proposal, which moves
// to retornaultimocodigo when another counter took it); refused, nothing
// written, as that says.
cadastro::CodigoEscolhido adicionaoperador(const Operador& o, const funcoesacesso::Permissoes* permissoes,
                                           bool proposta);
// Rewrites the row of o.codigo in one transaction; the access level, and the
// photo name when o has none, are kept from the stored row. False when no row
// has the code. Throws funcoesacesso::OperadorRecusado, nothing written, when
// o is inactive and that leaves no active operator who manages operators
// (funcoesacesso::exigeoutrogestor).
bool reescreveoperador(const Operador& o);
// The same, only while the stored row is still carregado (the operator as
// the window loaded it; the password, photo, fingerprint and level, which
// their own commands change, are not compared), checked in the write's
// transaction: Igual when written, nothing written otherwise.
cadastro::Conferencia reescreveoperador(const Operador& o, const std::optional<Operador>& carregado);
// Stores the permissions p of carregado's code as funcoesacesso::substituipermissoes
// does (todas, when given, answers whether every tick was stored), only while its
// row is still carregado (not another operator who took the code), in one transaction.
cadastro::Conferencia gravapermissoes(const Operador& carregado, const funcoesacesso::Permissoes& p,
                                      bool* todas = nullptr);
// Deletes the operator with its acesso row (one transaction), then its photo
// files, his prints on the clients' reader (user id "OP" + code) and his
// entries on the second fingerprint reader. False when no row
// has the code. arquivosremovidos (when given) is False when a photo or the
// reader's files could not be changed. Throws funcoesacesso::OperadorRecusado,
// nothing deleted, when he is the last active operator who manages operators.
bool excluioperador(const QString& codigo, bool* arquivosremovidos = nullptr);
// The same, only while the stored row is still carregado; Igual when deleted.
cadastro::Conferencia excluioperador(const QString& codigo, const std::optional<Operador>& carregado,
                                     bool* arquivosremovidos);
// Records an enrolled fingerprint on the operator: only impressaoexistente
// and dedo change. Nothing happens when no row has the code.
void atualizaimpressaooperador(const QString& codigo, bool impressaoexistente, const QString& dedo);

// User id of the operator on the second fingerprint reader: "9" followed by
// the whole code, so two codes never share an id.
QString idleitornitgen(const QString& codigo);

}  // namespace funcoescadastrooperadores
