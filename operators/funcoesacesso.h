#pragma once
#include <QString>

namespace funcoesacesso {

// Whether the signed-in operator holds permission n (1 to 57), read from the
// main window's permission list; False for anything else.
bool verificapermissao(int n);

}  // namespace funcoesacesso
