#pragma once
// The cash box: the flow of open movements of the four tables with its
// totals, the box state, the opening, injection and withdrawal with their
// amount checks, and the closing. No widget here: the cash box window shows
// what these answer.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/banco.h"
#include "core/dinheiro.h"

namespace fluxocaixa {

// Where a flow row came from, as the flow list's hidden "Tipo" column holds it.
enum class Origem { Injecao = 1, Saida = 2, Sangria = 3, Mensal = 4 };

struct LinhaFluxo {
  QString chavedata;  // the date as yyyymmdd, for sorting
  QString descricao;
  QString cd;         // "C" money in, "D" money out
  QString valor;      // the amount text as stored
  QString data;       // "dd/mm/yyyy" as stored
  QString codigo;
  Origem origem = Origem::Injecao;
};

struct Fluxo {
  QList<LinhaFluxo> linhas;
  Dinheiro recebido;
  Dinheiro retirado;
  bool fechado = true;  // the box state rule
  Dinheiro emcaixa() const { return recebido - retirado; }
};

// A cash operation refused before anything is stored; its text is for the operator.
class OperacaoRecusada : public ErroBanco {
 public:
  using ErroBanco::ErroBanco;
};

// A closing refused because a listed row is no longer open as it was shown
// (reversed, closed or changed at another counter): nothing was closed.
class CaixaAlterado : public OperacaoRecusada {
 public:
  using OperacaoRecusada::OperacaoRecusada;
};

// An injection or withdrawal refused because the reason shown, an entry of
// its small list, is no longer stored under that text: another counter
// renamed it, or deleted it and its code went to a new entry. Nothing was
// stored.
class MotivoAlterado : public OperacaoRecusada {
 public:
  MotivoAlterado(const QString& texto, const QStringList& itens, int indice)
      : OperacaoRecusada(texto), itens_(itens), indice_(indice) {}
  // The reasons of the list as stored now, as the reason box lists them
  // after its blank item.
  const QStringList& itens() const { return itens_; }
  // In itens: the entry that holds the shown reason's code now; -1 when
  // several do (an older list repeats codes).
  int indice() const { return indice_; }

 private:
  QStringList itens_;
  int indice_;
};

// How the reason came into the reason box: an entry of the small list of
// reasons chosen (or typed whole), or a text of the operator's own.
enum class OrigemMotivo { Digitado, Lista };

// The open rows of injecao, saida, sangria and mensal in that order, with
// their descriptions and the totals, read from the tables now.
Fluxo montafluxo();
// True when the box is closed: no open row in injecao, sangria or mensal
// (open exits are counted in the flow but never open the box).
bool caixafechado();

// The reason as stored: the untouched prompt of the reason box ("Selecione")
// becomes "Não Especificado"; line breaks and other control characters
// become blanks (funcoesgerais::umalinha).
QString motivo(const QString& texto);

// Opens the box with the change amount (pt-BR, not negative, zero allowed),
// stored as "0,00"; answers the code.
QString abrecaixa(const QString& troco);
// A capital injection of a positive amount, stored as typed. A reason from
// the list goes only while the list holds it as shown (else MotivoAlterado);
// one the list no longer holds under any text goes as shown.
QString injetacapital(const QString& valor, const QString& motivotexto, OrigemMotivo origem = OrigemMotivo::Digitado);
// A capital withdrawal of a positive amount not above what the box holds
// now, stored as typed; its reason as for the injection.
QString retiracapital(const QString& valor, const QString& motivotexto, OrigemMotivo origem = OrigemMotivo::Digitado);

// Closes exactly the listed rows and adds and closes the closing withdrawal
// for the amount in the box of those rows, all in one transaction, the rows
// of each table closed by one statement. A row stored after the list was
// built stays open. Refused with OperacaoRecusada when none of the listed
// rows is open any more (the box is already closed), and with CaixaAlterado
// when some listed row is no longer open with the code, amount and date it
// was listed with; nothing is closed then. Answers the closing withdrawal's
// code.
QString fechacaixa(const Fluxo& listado);
// Tests run passo where another counter's write is the closing's risk:
// after the listed rows were first matched, before the write lock is taken.
// An empty function removes it.
void defineantesdatrava(std::function<void()> passo);

}  // namespace fluxocaixa
