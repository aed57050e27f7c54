#pragma once
// The table apagar: the bills the business has to pay, open until settled.
// The record, its codes, the save, change, delete and settlement the payables
// window asks for, the instalment plan that splits one bill into several,
// and what the overview lists. No widget here: the window copies its boxes
// into a FormConta and shows what these routines answer.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/cadastro.h"
#include "core/dinheiro.h"

namespace funcoescadastrocontasapagar {

// One row; a null text is a field without value.
struct Conta {
  QString codigo, descricao, valor, vencimento;
  bool baixado = false;
  QString documento, datapagamento, banco, contacorrente, agencia, tipopagamento, codigofornecedor, datacadastro;
  bool caixa = false, recebido = false;
};

// The payables window's contents, by the names of its controls.
struct FormConta {
  QString txtcodigo, txtdescricao, txtvalor, txtvencimento, txtdocumento, txtagencia, txtdatacadastro;
  QString lbldatapagamento;
  QString combo0, combo1, combo2;  // payment type, payment form, account type
  QString Combofornecedores;       // "razaosocial - codigo", " " for none
  bool paga = false;               // optrecebido(0) "Paga"
  bool chkcaixafechado = false, chkrecebido = false;
  // The account the window shows, as it was loaded; none in a new record. A
  // change, settlement or delete names it and goes on only while the stored
  // row is still this one (Mudou otherwise: nothing written).
  std::optional<Conta> carregada;
};

// What keeps a form from being stored: the message, naming the box, and the
// box (its objectName) the cursor goes back to. The amount takes the rule of
// the price boxes (a pt-BR amount from 0,00 to 9.999.999,99, two decimals at
// most), the due date must be a date that exists, the supplier must be a
// listed one or none. An empty amount or due date passes: the window asks
// about them before it stores.
struct Recusa {
  QString mensagem;
  QString caixa;
};
std::optional<Recusa> validaconta(const FormConta& form);

// The form's boxes that a stored row fills; values without text leave a box
// as it was (the window clears its text boxes first). The supplier combo
// gets " " or "name - code".
void carregacamposcontasapagar(const Conta& c, FormConta& form);
// The form as a new row: empty boxes give fields without value, an amount is
// written with two decimals, the supplier is the code the combo's text
// stands for (funcoescadastrofornecedores::codigodocombo; none when it names
// no supplier), funcionario and banco are never written.
Conta gravacamposcontasapagar(const FormConta& form);

std::optional<Conta> leconta(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool contarepetida(const QString& codigo);
// What the window holds once it wrote escrita (as gravacamposcontasapagar
// makes it): cadastro::gravado.
Conta contagravada(const Conta& escrita);
bool existecontasapagar(const QString& codigo);
// The account's codigofornecedor; "" when there is no such account.
QString retornafornecedorconta(const QString& codigo);
// Every stored code, in table order (the window's hidden list).
QStringList codigoscontasapagar();

QString proximocodigocontasapagar();
QString menorcodigocontasapagar();
// Bounded by the lowest and highest stored codes: codigo itself at either
// end or when it is not a number.
QString proximocodigoexistentecontasapagar(const QString& codigo);
QString codigoanteriorcontasapagar(const QString& codigo);

struct Passo {
  std::optional<Conta> conta;  // to show read-only, or
  QString mensagem;            // the message (information, or warning when aviso)
  bool aviso = false;
};
Passo registroanteriorcontasapagar(const QString& txtcodigo);
Passo proximoregistrocontasapagar(const QString& txtcodigo);

// The question of a settlement of c, naming it by its description and
// amount.
QString textobaixa(const Conta& c);

// The warning of an account taken into a cash closing.
QString textocaixafechado();

// Save of a form already past the window's questions (description, value,
// due date): registroexiste, the shown code is a stored account's
// (funcoesgerais::registroexiste); modificando, what the mode label reads;
// proposta, the code is the window's untouched proposal
// (funcoesgerais::salvamento).
cadastro::Resultado salvarcontasapagar(const FormConta& form, bool registroexiste, bool modificando, bool proposta,
                                       const cadastro::Confirmacao& confirma);
// Adds the form under form.txtcodigo. With proposta (not a code the
// operator typed) a code taken meanwhile gives way to the next free one,
// decided in the insert's transaction (the result's codigo is the one used;
// the window tells it with cadastro::textocodigotomado); otherwise a taken
// code refuses. A form validaconta refuses is not stored.
cadastro::Resultado adicionacontasapagar(const FormConta& form, bool proposta, bool exibemensagem);
// Replaces the stored account form.txtcodigo by the form, in one
// transaction; confirma null asks nothing and tells nothing. A form
// validaconta refuses is not stored (the message is told either way).
cadastro::Resultado alteracontasapagar(const FormConta& form, const cadastro::Confirmacao* confirma);
cadastro::Resultado excluircontasapagar(const QString& codigo, bool caixafechado,
                                        const cadastro::Confirmacao& confirma,
                                        const std::optional<Conta>& carregada = std::nullopt);

// One row of the instalment panel.
struct Parcela {
  QString chave;       // the due date as yyyymmdd
  QString valor;       // "33,33"
  QString vencimento;  // "dd/mm/yyyy"
  QString forma;       // the payment form, "name - code" as the payment-type combos show it
};
// The instalments of a total: n equal amounts with the cents left over on the
// last, the first due diasprimeira days after base, the others diasentre
// days apart. n below 1 counts as 1.
QList<Parcela> montaparcelas(Dinheiro total, const QDate& base, int n, int diasprimeira, int diasentre,
                             const QString& forma);
// "base (Parcela 01/03)".
QString descricaoparcela(const QString& base, int i, int n);

// What an instalment plan takes from its payment method's stored row: how
// many instalments and the days to the first and between the others. A
// method paid in cash is one bill on the due date, whatever instalment texts
// its row kept; a number field is read by its leading digits.
struct Condicao {
  QString codigo;           // the method's code
  bool cadastrada = false;  // a row holds that code
  int parcelas = 1, diasprimeira = 0, diasentre = 0;
  bool operator==(const Condicao& o) const {
    return codigo == o.codigo && cadastrada == o.cadastrada && parcelas == o.parcelas &&
           diasprimeira == o.diasprimeira && diasentre == o.diasentre;
  }
  bool operator!=(const Condicao& o) const { return !(*this == o); }
};
// The method's row as stored now; not cadastrada when no row has the code.
Condicao lecondicao(const QString& codigo);
// The rows of a condition for a total and a first due date.
QList<Parcela> montaparcelas(Dinheiro total, const QDate& base, const Condicao& condicao, const QString& forma);

// What a generation did: the codes stored, or nothing stored because the
// method's row no longer reads as the one the rows shown were built from.
struct Geracao {
  QStringList codigos;
  // The method as stored now, when it is not the plan's (nothing stored).
  std::optional<Condicao> mudou;
};
// Stores one open account per instalment, all or none, from consecutive
// free codes starting at form.txtcodigo, each with its row's payment form as
// its payment type (the payment method itself is stored nowhere). plano is
// the method as read when the rows were built: the bills are stored only
// while the method, read again inside the transaction that stores them,
// still gives that plan, and while it is stored at all. Throws ErroBanco
// naming the instalment that failed, or that validaconta refuses.
Geracao geracontas(const FormConta& form, const QList<Parcela>& parcelas, const Condicao& plano);
// What the operator is told when a generation stored nothing since the
// method named condicao (as its list shows it) was changed, or removed,
// after the rows were shown; editadas, rows edited by hand are undone.
QString textocondicaomudou(const QString& condicao, bool removida, bool editadas);
// What the operator is told when a press of "Gerar Contas" stored nothing
// and built the rows again, since the total, the due date or the method the
// window shows had not been taken into the rows shown; editadas, rows edited
// by hand are undone.
QString textoparcelasrefeitas(bool total, bool vencimento, bool condicao, bool editadas);

// The due state of the window, by calendar date: overdue before today, to
// fall due from today on; none without a valid date.
enum class Vencimento { Nenhum, AVencer, Atraso };
Vencimento estadovencimento(const QString& vencimento, const QDate& hoje);

// The overview.
// Today plus meses months, the day kept where the month has it, otherwise the
// month's last day. A setting that is not a number counts as 0.
QDate limitepadrao(const QDate& hoje, const QString& meses);
// The last due date the list takes for a limit typed dd/mm/yyyy: the 30th of
// a 30-day month, otherwise the limit; nullopt when it is not a date.
std::optional<QDate> limitelista(const QString& texto);
// "À vencer", "Vencida" or "Aguardando".
QString situacao(const QDate& vencimento, const QDate& hoje);

struct LinhaLista {
  QString chave;  // yyyymmdd
  QString vencimento, descricao, fornecedor, valor, situacao, codigo;
  Dinheiro quantia;
  // The supplier's code as stored, which the supplier column shows ("" and
  // a blank both for none).
  QString codigofornecedor;
};
struct Lista {
  QList<LinhaLista> linhas;
  Dinheiro total;
};
// The open accounts due up to the limit, by due date then code; an account
// without a valid due date counts as due today.
Lista carregalistaapagar(const QDate& limite, const QDate& hoje);

// The stored row of the account a row of the list shows: its code and what
// the row shows of it (open, description, amount, due date and supplier),
// so that among rows that repeat a code (an older folder's) it is the one
// listed, never the first of the code. None when no row is it any more:
// settled, changed or removed at another counter. Every road of the
// overview that acts on a listed bill finds it through this rule.
std::optional<Conta> lelistada(const LinhaLista& listada);

// One account of a multiple settlement, with the amount to store when it
// was changed.
struct Baixa {
  QString codigo;
  std::optional<Dinheiro> valor;
  // The account as the list showed it: the settlement acts on the row that
  // is still stored as listed (lelistada) and goes on only while there is
  // one; without it, on the first row of the code.
  std::optional<LinhaLista> listada = std::nullopt;
};
// The first of the listed accounts (in the list's order) that is no longer
// stored open as the list showed it (lelistada), settled, changed or removed
// at another counter: the refusal baixamultipla gives for it, so that the
// overview can tell it before it asks anything about the batch. nullopt
// while all are as listed.
std::optional<cadastro::Resultado> conferelistadas(const QList<LinhaLista>& listadas);
// Settles them all in one transaction: paid today, the new amount where
// given. Throws ErroBanco naming the account that failed (gone, or in a
// cash closing); then nothing is stored. Mudou, with nothing stored, when
// another counter changed, settled or removed a listed account meanwhile;
// Alterado when all were settled.
cadastro::Resultado baixamultipla(const QList<Baixa>& baixas, const QDate& hoje);

}  // namespace funcoescadastrocontasapagar
