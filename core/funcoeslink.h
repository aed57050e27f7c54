#pragma once
// Opens a web address, a mail address or a local file or folder with the
// program the system associates with it. When nothing can open it the
// operator is told. (The module keeps its own name apart from the C library's
// link(), which a namespace of that name would clash with.)
#include <QString>

namespace funcoeslink {

// http, https and mailto addresses, and paths of existing files and folders;
// a bare "www.site" address is taken as http. Any other kind is refused.
void abrelink(const QString& endereco);

// Puts texto on the clipboard and tells the operator aviso, which asks them
// to paste it where it belongs: keystrokes sent to whatever window has the
// focus could land anywhere.
void copiaparacolar(const QString& texto, const QString& aviso);

}  // namespace funcoeslink
