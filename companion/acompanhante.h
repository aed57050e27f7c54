#pragma once
// What parvela and the companion share beyond the reader: the companion's
// single-instance lock, asking a companion that another program started to
// stop, and the companion's watch on the program that started it. The
// hand-over files are written by funcoesgerais::gravaarquivo (core/gerais.h).
#include <QString>

#include "core/plataforma.h"

namespace acompanhante {

// The lock a running companion holds in its folder (pastaimpressao()).
QString arquivotrava();

// When a companion that this program did not start holds the folder (one
// left by a program that ended without stopping it, or another session's),
// asks it to stop through the stop file and waits up to espera ms for it
// to let the folder go. True when no companion holds the folder any more.
bool paraestranho(int espera = 8000);

// Why the companion cannot start on the fingerprint database arquivo, as
// its start-up message (a missing file, a file that is no database it can
// open, an empty table) with its icon; an empty text when it can start.
struct Aviso {
  QString texto;
  Icone icone = Icone::Informacao;
};
Aviso avisobanco(const QString& arquivo);

// For the companion: notes the program that started it, so that it ends
// when that program is gone (also asked of the system where it can tell).
void vigiapai();
// True when the program that started the companion has ended.
bool paiausente();

}  // namespace acompanhante
