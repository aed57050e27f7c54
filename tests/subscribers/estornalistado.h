#pragma once
// A payment reversed as the reversal panel does it: the client's payments
// listed, and the row of that code taken from the list.
#include "core/cadastro.h"
#include "subscribers/funcoescadastromensalidades.h"

// Igual when reversed; Removido when the list shows no payment of that code.
inline cadastro::Conferencia estornalistado(const QString& cliente, const QString& codigo) {
  namespace fm = funcoescadastromensalidades;
  for (const fm::PagamentoMensal& p : fm::mensalidadesrecebidas(cliente))
    if (p.codigo == codigo) return fm::excluiregistromensal(p);
  return cadastro::Conferencia::Removido;
}
