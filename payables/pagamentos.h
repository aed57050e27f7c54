#pragma once
// The table pagamentos: how a payable is paid (in one go or by instalments,
// the instalment plan, the discount rules, the payment kind). The record, its
// four-digit codes, the save, modify and delete of the payment-method window
// without the window, and what the payables window asks of it. No widget
// here: the window copies its boxes into a FormPagamento.
#include <QString>
#include <QStringList>
#include <optional>

#include "core/cadastro.h"
#include "core/consultaslocaliza.h"

namespace funcoescadastropagamentos {

// One row. A null text is a field without value.
struct Pagamento {
  QString codigo, descricao;
  bool avista = false, descontopermitido = false, descontoauto = false;
  QString numparcelas, diasparaparcela1, desconto, diasparcelas, tiporecebimento;
};

// The field limits the window enforces; longer texts are cut when stored.
inline constexpr int kLimiteDescricao = 80;
inline constexpr int kLimiteNumparcelas = 2;
inline constexpr int kLimiteDesconto = 3;
inline constexpr int kLimiteDiasparcelas = 2;
inline constexpr int kLimiteTiporecebimento = 100;

// The method that stays: the window never deletes nor modifies it.
inline const QString kPagamentoProtegido = QStringLiteral("0001");

std::optional<Pagamento> lepagamento(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool pagamentorepetido(const QString& codigo);
// What the window holds once it wrote escrito (as gravacampospagamento
// makes it): cadastro::gravado.
Pagamento pagamentogravado(const Pagamento& escrito);
// The payment method a search row chosen shows (consultaslocaliza::Escolhida::
// guardada): of twins under its code, the one chosen; none when it is no
// longer stored as the list showed it, or the row is of another kind.
std::optional<Pagamento> lepagamentoescolhido(const consultaslocaliza::Escolhida& escolhida);
bool existepagamento(const QString& codigo);
// True when the method with that code is paid by instalments; false when
// no row has it.
bool verificapagamentoparcelado(const QString& codigo);

// The highest code value plus one, "000#"; "0001" on an empty table.
QString proximocodigopagamento();
// The lowest code value, "000#"; "0001" on an empty table.
QString menorcodigopagamento();
// The nearest stored code above (below) codigo, never past the highest
// (lowest) code; codigo itself when there is none.
QString proximocodigoexistentepagamento(const QString& codigo);
QString codigoanteriorpagamento(const QString& codigo);

// The items "descricao - codigo" of every method with a code, in table order.
QStringList itenscombopagamentos();

// The window's boxes, by the names of its controls.
struct FormPagamento {
  QString txtcodigo, txtdescricao;
  bool optavista = true;  // index 0 "Á vista" selected
  bool chkdesconto = false, chkdescontoauto = false;
  QString txtnumparcelas, txtdiasparcela1, txtdesconto, txtdiasparcelas;
  QString combo;  // the payment kind's text
  // The method the window shows, as it was loaded; none in a new record. A
  // change or delete names it and goes on only while the stored row is still
  // this one (Mudou otherwise: nothing written).
  std::optional<Pagamento> carregado;
};

// Form into row: each box with text gives its field, cut to its limit (but
// a text as the loaded method holds it, kept whole: its box showed it cut);
// an empty box leaves its field without value.
Pagamento gravacampospagamento(const FormPagamento& form);

// A step to the previous or next method from the code the window shows.
struct Passo {
  std::optional<Pagamento> pagamento;  // the method to load read-only, or
  QString mensagem;                    // "Primeiro Registro" / "Último Registro"
};
Passo registroanteriorpagamento(const QString& txtcodigo);
Passo proximoregistropagamento(const QString& txtcodigo);

// Save: registroexiste, the shown code is a stored method's (the window asks
// funcoesgerais::registroexiste); modificando, the mode label reads
// "Modificando Registro"; proposta, a new method's code is the window's
// untouched proposal (funcoesgerais::salvamento). Inserido and Excluido
// close the window.
cadastro::Resultado salvarpagamento(const FormPagamento& form, bool registroexiste, bool modificando,
                                    const cadastro::Confirmacao& confirma, bool proposta = false);
// Adds the method under form.txtcodigo, refused when a row holds it; a
// proposal (proposta) taken meanwhile goes under the next free code instead
// (the result's codigo), decided in the insert's transaction.
cadastro::Resultado adicionapagamento(const FormPagamento& form, bool proposta = false);
cadastro::Resultado alterapagamento(const FormPagamento& form, const cadastro::Confirmacao& confirma);
// Asks, then deletes. Refused for the protected method, which the window
// never offers to delete. No bill records the method it was planned with,
// so bills never hold a method back.
cadastro::Resultado excluirpagamento(const QString& codigo, const cadastro::Confirmacao& confirma,
                                     const std::optional<Pagamento>& carregado = std::nullopt);

}  // namespace funcoescadastropagamentos
