#pragma once
// The monthly payments as the cash box lists and closes them (core/caixa.h):
// the subscribers' start-up installs this source.
#include "core/caixa.h"

namespace mensaiscaixa {

// The payments of table mensal that the cash box has not closed, each shown
// with its client's name; an open payment keeps the box open. Closing one
// marks it as fechamensal does.
caixa::Fonte& fonte();

}  // namespace mensaiscaixa
