#pragma once
// Subscriber contracts (table mensalidades) and their monthly payments (table
// mensal): codes, the contract as a plain form, save, rewrite and delete,
// the subscriber check of the entry, recording, closing and reversing a
// payment, the last month paid, and the pure rules of the receiving panel
// (days late, interest, month colours). No widget and no dialog here:
// refusals are thrown as typed errors whose text is for the operator.
#include <QColor>
#include <QDate>
#include <QList>
#include <QMetaType>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/banco.h"
#include "core/cadastro.h"
#include "core/consultaslocaliza.h"
#include "core/dinheiro.h"

// A contract operation refused by its rules (missing code or plate, a
// duplicate, a row that is gone); nothing was written.
class MensalidadeRecusada : public ErroBanco {
 public:
  using ErroBanco::ErroBanco;
};

// A payment refused (amount, month already paid, closed by the cash box);
// nothing was written.
class MensalRecusada : public ErroBanco {
 public:
  using ErroBanco::ErroBanco;
};

// A payment refused because its month is paid already for the plate
// (textomespago); nothing was written.
class MesJaPago : public MensalRecusada {
 public:
  using MensalRecusada::MensalRecusada;
};

namespace funcoescadastromensalidades {

// A contract as the contract page shows it. The plate comes in the page's
// two boxes: three letters and four characters (a plate stored longer keeps
// all the rest in the second).
struct Mensalidade {
  QString codigo;
  QString placaletras;   // txtplaca(0)
  QString placanumeros;  // txtplaca(1)
  QString datacadastro;
  QString codigocliente;
  QString nomecliente;
  QString expira;
  QString valor;
  QString vencimento;
  bool confirmado = false;
  bool cancelado = false;
  QString historico;

  QString serial() const { return placaletras + placanumeros; }
  void defineserial(const QString& serial) {
    placaletras = serial.left(3);
    placanumeros = serial.mid(3);
  }
};

// ---- contracts ------------------------------------------------------------

// The next free contract code (cadastro::proximocodigo, core/cadastro.h).
QString proximocodigomensalidade();
// The lowest contract code, "000#"; 0001 on an empty table.
QString primeirocodigomensalidade();
// The nearest existing code below (above) codigo, compared by numeric value;
// codigo itself when there is none.
QString codigoanteriormensalidade(const QString& codigo);
QString codigoposteriormensalidade(const QString& codigo);
bool existemensalidade(const QString& codigo);
// The due days offered: "01" to "28".
QStringList diasvencimento();

// The contract of that code; nullopt when no row has it. Empty (Null) text
// fields come back empty.
std::optional<Mensalidade> carregamensalidade(const QString& codigo);
// Whether other rows hold the code too (an older folder's twins):
// cadastro::repetido.
bool mensalidaderepetida(const QString& codigo);
// What the window holds once a save wrote escrita: cadastro::gravado.
Mensalidade mensalidadegravada(const Mensalidade& escrita);
// The contract a search row chosen shows (consultaslocaliza::Escolhida::
// guardada): of twins under its code, the one chosen; none when it is no
// longer stored as the list showed it, or the row is of another kind.
std::optional<Mensalidade> carregamensalidadeescolhida(const consultaslocaliza::Escolhida& escolhida);

// What saving the form does: add a new contract or rewrite the one being
// modified. Throws MensalidadeRecusada with the operator's text for a missing
// code or plate, and for a contract that exists or a client that already has
// one on that plate (cancelled ones too) when not modifying.
enum class OperacaoDoSalvar { Inserir, Alterar };
OperacaoDoSalvar avaliasalvamento(const Mensalidade& m, bool modificando);
// The same for the window that shows carregada (the contract as loaded):
// while modifying it, the save is always its change. With proposta (the code
// is the window's untouched proposal, funcoesgerais::salvamento) the code is
// no stored contract's: the add moves it on when another counter took it.
OperacaoDoSalvar avaliasalvamento(const Mensalidade& m, bool modificando, const std::optional<Mensalidade>& carregada,
                                  bool proposta = false);
// Adds the contract. Code and client-and-plate are checked again under the
// write lock that the add holds, so two stations cannot both add.
void insereregistromensalidade(const Mensalidade& m);
// The same under the code cadastro::escolhecodigo gives m.codigo in the add's
// transaction (proposta: the window's untouched proposal); answers that
// choice. Throws MensalidadeRecusada when it refuses, as above.
cadastro::CodigoEscolhido insereregistromensalidade(const Mensalidade& m, bool proposta);
// Rewrites the contract of m.codigo with every field of m, in one
// transaction. Refused when the row is gone or another contract of the
// client already holds that plate. A plate corrected (another plate, not
// another spelling of it) takes the client's payments stored under the
// plate the contract held, in any spelling, to the plate it holds now, in
// the same transaction: the months paid stay paid. They stay where they are
// when the client changes too, or another contract of the client still
// holds the plate.
void alteraregistromensalidade(const Mensalidade& m);
// The same, only while the stored row is still carregada (the contract as
// the window loaded it: cancelled, changed or replaced by another counter
// meanwhile, nothing is written and the answer says so), checked in the
// write's transaction; Igual when written.
cadastro::Conferencia alteraregistromensalidade(const Mensalidade& m, const std::optional<Mensalidade>& carregada);
// Deletes the contract; its payments stay. Refused when no row has the code.
void excluiregistromensalidade(const QString& codigo);
// The same, only while the stored row is still carregada; Igual when deleted.
cadastro::Conferencia excluiregistromensalidade(const QString& codigo, const std::optional<Mensalidade>& carregada);

// The answer of the subscriber check.
struct Mensalista {
  bool mensalista = false;
  QString codigo;         // the contract
  QString codigocliente;
  QString nomecliente;
  QString vencimento;
  QString valor;
};
// Whether the 7-character plate (capitals, no separator) has a contract that
// is not cancelled, its serial as typed or in an older spelling of the same
// plate ("abc-1234"); with a client code, only that client's contracts count.
Mensalista verificaplacamensalista(const QString& placa, const QString& codigocliente = QString());
// Whether the client has any contract on that plate, cancelled ones included:
// the rule of one contract per client and plate, in any spelling of it.
bool existecontratoclienteplaca(const QString& codigocliente, const QString& placa,
                                const QString& excetocodigo = QString());

// A vehicle as the contract page's picker lists it: its code, description
// ("Veículo SEM descrição" for none) and plate as stored.
struct VeiculoListado {
  QString codigo;
  QString descricao;
  QString placa;
};
// The plate of the vehicle listed, read from the row of its code that still
// shows what the list showed, never from a twin an older folder keeps under
// that code. Removido when no row has the code any more; Alterado (no plate)
// when another counter changed it, or no row of the code is it any more.
struct PlacaDoVeiculo {
  cadastro::Conferencia conferencia = cadastro::Conferencia::Igual;
  QString placa;
};
PlacaDoVeiculo placadoveiculolistado(const VeiculoListado& listado);

// The same fields of a contract read, with the same texts for a field
// without value; "" for none.
QString valordocontrato(const std::optional<Mensalidade>& m);
QString placadocontrato(const std::optional<Mensalidade>& m);
QString vencimentodocontrato(const std::optional<Mensalidade>& m);
QString clientedocontrato(const std::optional<Mensalidade>& m);

// Single fields of a contract; "" when no row has the code.
QString retornavalormensalidade(const QString& codigo);           // "0,00" when empty
QString retornaplacamensalidade(const QString& codigo);           // "Placa Não Específicada" when empty
QString retornavencimentomensalidade(const QString& codigo);      // "XXXX" when empty
QString retornacodigoclientemensalidade(const QString& codigo);   // "XXXX" when empty

// ---- monthly payments -----------------------------------------------------

// "00012/26": the yearly sequence of the clock's year.
QString proximocodigomensal();
// The month's name as the month list shows it ("Março").
QString nomemes(int mes);
// What the operator reads when the month chosen is paid already.
QString textomespago(int mes);
// Records a payment, open for the cash box, and answers its code. The amount
// paid must be a positive pt-BR amount (stored as "150,00"); a month already
// paid for the plate is refused under the same write lock (MesJaPago). An
// empty plate is stored as NULL.
QString gravamensal(const QString& codigocliente, const QString& diavencimento, const QString& valorpago,
                    const QString& valornormal, int mes, int ano, const QString& placa);
// Marks the payment closed, keeping every field (operador "XXXX" when empty);
// a code without a row changes nothing. Every row holding the code must
// change: one a trigger of another tool keeps as it was throws ErroBanco,
// with nothing closed. It closes every row holding the code,
// and older data folders hold one yearly code for payments of different
// clients: no road of the program calls it any more. The cash box closes the
// rows it listed by each row's own key, its rowid (subscribers/mensaiscaixa.h).
void fechamensal(const QString& codigo);
// The due date of the last month paid for the plate (in any spelling it was
// stored under, placa::mesma), "dd/mm/yyyy";
// "Cliente Novo" when the client has no payment; "30/12/1899" when none is
// for that plate. A due day the month lacks falls back to the 28th.
QString ultimomespago(const QString& codigocliente, const QString& placa, const QString& dia);
// Whether the month is paid for the plate, in any spelling a payment was
// stored under ("abc-1234" for ABC1234), open and closed rows alike; a
// payment without a plate never counts.
bool verificasemesjaestapago(const QString& codigocliente, int mes, int ano, const QString& placa);

struct PagamentoMensal {
  // The row's own key, read with the list: older data folders hold one
  // yearly code for payments of different clients.
  qint64 rowid = 0;
  QString chave;  // yyyymmdd of the payment date, for sorting
  QString codigo;
  QString codigocliente;
  QString data;
  QString valor;
  QString mes;  // "03"
  QString ano;  // "2026"
  bool fechado = false;
  QString placa;          // as placa::armazena writes it, whatever the row's spelling
  bool complaca = false;  // a row without plate shows only its code
};
// The client's payments for that plate, in any spelling each was stored
// under, in stored order.
QList<PagamentoMensal> pagamentosdocliente(const QString& codigocliente, const QString& placa);
// Every payment of the client, of every plate and year, in stored order.
QList<PagamentoMensal> mensalidadesrecebidas(const QString& codigocliente);
// Reversal of the one payment a list showed (listado, as pagamentosdocliente
// or mensalidadesrecebidas read it): deletes the row of its rowid while that
// row still holds the payment listed (code, client, plate, month, date and
// amount), in one transaction. Removido when no row has that rowid any more,
// Alterado when the row holds another payment now (a code reissued, a row
// rewritten): nothing is deleted then. A payment the cash box has closed is
// refused (MensalRecusada).
cadastro::Conferencia excluiregistromensal(const PagamentoMensal& listado);

// The contract the receiving panel holds (escolhido: the row as the panel
// shows it), found again as it is stored now. Igual: a row of its code is
// still alike in every field. Alterado with a contract: the row changed
// elsewhere and is still the client's: of the rows of its code held by the
// client, the one of its plate (in any spelling), or the only one. Alterado
// without one: no row of its code is the client's any more (given to
// another client, or replaced); Removido: no row holds its code. Never a
// row by its code alone: twins of an older folder share it.
struct ContratoAgora {
  cadastro::Conferencia conferencia = cadastro::Conferencia::Igual;
  std::optional<Mensalidade> contrato;
};
ContratoAgora contratoagora(const Mensalidade& escolhido);

// A month received on the receiving panel: the payment stored, for the
// contract as stored (its client, plate, due day and value), and, when
// nothing was stored because the contract changed since the panel showed
// it, what changed (texto) and the contract as it is now, when it is still
// the client's.
struct Recebimento {
  cadastro::Conferencia conferencia = cadastro::Conferencia::Igual;
  QString texto;                     // the refusal, for the operator
  std::optional<Mensalidade> agora;  // the contract now, to show instead
  QString codigo;                    // the payment's code, once stored
  QString codigocliente;
  QString placa;
  bool gravado() const { return conferencia == cadastro::Conferencia::Igual; }
};
// Records the month mes of ano for the contract mostrado (the row the panel
// shows), at valorpago, only while the stored row is still that contract
// with the client, plate, value and due day shown: the check, the month
// already paid (MesJaPago), the yearly code and the row, in one transaction.
// The payment's client, plate, due day and normal value are the stored
// row's, never a text typed or shown elsewhere. Refused as gravamensal
// refuses, and with MensalRecusada ("Não há placa cadastrada...") for a
// contract without plate.
Recebimento recebemensalidade(const Mensalidade& mostrado, const QString& valorpago, int mes, int ano);

// ---- documents --------------------------------------------------------------

// The per-client payment report, lines ended by CR LF. linhas are the rows
// as the reversal panel lists them (data, placa, valor, mes, ano); cabecalho
// the company header of the text reports.
QString relatoriomensalidadesrecebidas(const QString& codigocliente, const QString& nomecliente,
                                       const QList<PagamentoMensal>& linhas, const QString& cabecalho,
                                       const QDate& hoje);
// The tags of the contract template and their values, in the order they are
// replaced. The client's fields come from its row; a client that does not
// exist gives empty values; the plate is given as placa::armazena writes it.
QList<QPair<QString, QString>> camposcontrato(const QString& codigocliente, const QString& placa,
                                              const QString& vencimento, const QString& expira, const QString& valor,
                                              const QDate& hoje);
// The contract template of the data folder.
inline constexpr const char* kModeloContrato = "contratomensal.rtf";

// ---- pure rules of the receiving panel ------------------------------------

// ForaDoContrato: a month before the contract began, neither paid nor owed.
enum class CorMes { AVencer, Vencido, Pago, ForaDoContrato };
QColor cordomes(CorMes c);  // light blue, red, green, light grey
// The twelve months of ano: those up to the current month (every month for
// another year) are due, the others to come; months paid in anoexibido are
// green. pagos holds (month, year) of the payments listed. With the
// contract's start (inicio valid), the months before its month are no
// debt: they are out of the contract unless a payment covers them.
std::array<CorMes, 12> coresmeses(int ano, int anoexibido, const QList<QPair<int, int>>& pagos, const QDate& hoje,
                                  const QDate& inicio = QDate());

// Days from the due date of the month after the last one paid to hoje, as
// text; "00" for a new client and for a plate without payments (30/12/1899); "" for an empty last payment, a due day of
// 0 or a date that does not exist.
QString verificaquantosdiasdeatraso(const QString& dia, const QString& ultimopagamento, const QString& hoje);

// porcentagem % of valor. Above 100 % valor comes back unchanged and acima is
// set (the window tells the operator); nullopt when valor is 0.
struct Porcentagem {
  Dinheiro valor;
  bool acima = false;
};
std::optional<Porcentagem> calculavalorporcentagemdia(const QString& valor, const QString& porcentagem);

// The amount due: the monthly value plus interest when 2 or more days late.
// tipojuros 0 daily amount x days, 1 percentage of the monthly value x days,
// 2 fixed amount. Throws EstouroDinheiro beyond the money range.
struct ValorDevido {
  Dinheiro juros;
  Dinheiro total;
  bool porcentagemacima = false;
};
ValorDevido calculavaloresmensalidade(const QString& valornormal, int diasatraso, const QString& juros,
                                     const QString& tipojuros);

}  // namespace funcoescadastromensalidades

// A list row of the subscriber window keeps the payment it shows.
Q_DECLARE_METATYPE(funcoescadastromensalidades::PagamentoMensal)
