#pragma once
// The data folder the open windows hold, against the folder set now.
// Folders are compared by what the file system says, never by their text:
// the same folder in another spelling is no change of folder.
#include <QString>

namespace funcoesgerais {
// Whether two folder names name one folder: the same directory on disk
// (device and inode) when both are there, otherwise the same cleaned
// absolute path. "X//", "X/./", "X/sub/.." and a link to X all name X.
bool mesmapasta(const QString& a, const QString& b);
}  // namespace funcoesgerais

namespace funcoesconexao {
// The refusal of an opening on another folder (ErroBanco::Tipo::PastaTrocada,
// core/banco.h), for a plain file of the data folder (a small list, a photo)
// about to be written or deleted: throws when the open windows hold another
// folder than the one set now, so that nothing is written; inside a
// transaction the transaction's folder holds, as for an opening.
void conferepasta();
}  // namespace funcoesconexao
