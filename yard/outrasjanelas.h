#pragma once
// The main window reaches the windows of the other subsystems by name, at
// run time: a window that is not part of this build yet leaves its command in
// the menu and says it is not available. The procedures a command calls are
// those of the window's interface in core/consultas.h.
#include <QString>
#include <QWidget>

#include "core/consultas.h"

namespace outrasjanelas {

using ::textoindisponivel;

// The window's single instance; nullptr (and the message) when no window of
// that name is registered.
QWidget* obtem(const QString& nome);
// obtem, then shows it (maximised when asked).
QWidget* abre(const QString& nome, bool maximizada = false);

// Says that the function is not available in this build.
void avisaindisponivel();

// The window's interface I (core/consultas.h); nullptr, and the message that
// the function is not available, when the window does not offer it.
template <class I>
I* interface(QWidget* janela) {
  if (!janela) return nullptr;
  I* i = qobject_cast<I*>(janela);
  if (!i) avisaindisponivel();
  return i;
}

// Shows or hides a child control of a window (a panel, a frame).
void exibecontrole(QWidget* janela, const QString& nome, bool visivel);
// Writes the text of a box or label of a window.
void escrevetexto(QWidget* janela, const QString& nome, const QString& texto);
// Selects an option button of a window.
void marcaopcao(QWidget* janela, const QString& nome);

// The permission that the work of a window or of a command reached by name
// asks: the one of the menu command that does the same work (0 none, for the
// names listed as asking none); permissao::Recusada for any other name.
int permissaode(const QString& nome);
// The signed-in operator holds permissao (0 always); otherwise says
// "ACESSO NEGADO!" and answers false.
bool permite(int permissao);
// Installs the answer to consultas::acesso() (the program's start-up).
void instalaacesso();

}  // namespace outrasjanelas
