#pragma once
// The paid exits as the cash box lists and closes them (core/caixa.h): the
// yard's start-up installs this source.
#include "core/caixa.h"

namespace saidascaixa {

// The exits of table saida that the cash box has not closed; an open exit
// never keeps the box open. An exit without amount shows "0,00".
caixa::Fonte& fonte();

}  // namespace saidascaixa
