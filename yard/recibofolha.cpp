// The window side of the yard's receipts: the report sheet that they fill
// and the counter's policy for each.
#include "core/opcoes.h"
#include "yard/funcoesrecibo.h"

namespace funcoesrecibo {

// Fills the shared report sheet with the entry's receipt and hands the filler's result to avisa
// with the entry model.
bool emitereciboentrada(const QString& codigo, bool dadosveiculo) {
  return avisa(preenchereciboentrada(folha(), codigo, dadosveiculo), kModeloEntrada);
}

// tempototal is passed on by reference to the filler; the row overload below does the same for a
// shown entry.
bool emiterecibosaida(const QString& codigo, const QString& valorpago, QString& tempototal) {
  return avisa(preencherecibosaida(folha(), codigo, valorpago, tempototal), kModeloSaida);
}

bool emiterecibosaida(const EntradaMostrada& linha, const QString& valorpago, QString& tempototal) {
  return avisa(preencherecibosaida(folha(), linha, valorpago, tempototal), kModeloSaida);
}

bool imprimereciboentrada(const QString& codigo, bool dadosveiculo, bool mensalista) {
  // A monthly customer's entry receipt needs both recibomensalista and reciboentrada on; any other
  // entry needs only reciboentrada.
  const bool ligado = (!mensalista || opcao::recibomensalista.ligada()) && opcao::reciboentrada.ligada();
  // The lambda captures by reference, so it is only valid during this call; imprimerecibo decides
  // whether to run it.
  return imprimerecibo({ligado, QStringLiteral("Deseja imprimir o recibo atual?"), false},
                       [&] { return emitereciboentrada(codigo, dadosveiculo); });
}

bool imprimerecibosaida(const EntradaMostrada& linha, const QString& valorpago, QString& tempototal) {
  return imprimerecibo({opcao::recibosaida.ligada(), QStringLiteral("Deseja imprimir o recibo de saída atual?"), true},
                       [&] { return emiterecibosaida(linha, valorpago, tempototal); });
}

}  // namespace funcoesrecibo
