#pragma once
// The main window reaches the windows of the other subsystems by name, at
// run time: a window that is not part of this build yet leaves its command in
// the menu and says it is not available. The procedures of windows still to
// be built are called by their exact names; a window that is built is
// reached through its interface or its class instead.
#include <QString>
#include <QVariant>

#include "core/consultas.h"

class QWidget;

namespace outrasjanelas {

using ::textoindisponivel;

// The window's single instance; nullptr (and the message) when no window of
// that name is registered.
QWidget* obtem(const QString& nome);
// obtem, then shows it (maximised when asked).
QWidget* abre(const QString& nome, bool maximizada = false);

// Calls a public procedure of a window (a slot or Q_INVOKABLE) by its exact
// name; false when the window has no such procedure.
bool chama(QWidget* janela, const char* procedimento, const QVariantList& argumentos = {});
// Whether the window offers a public procedure of that name.
bool oferece(QWidget* janela, const char* procedimento);
// The same for a procedure that answers a Boolean.
bool chamabool(QWidget* janela, const char* procedimento, bool* resposta);

// Shows or hides a child control of a window (a panel, a frame).
void exibecontrole(QWidget* janela, const QString& nome, bool visivel);
// Writes the text of a box or label of a window.
void escrevetexto(QWidget* janela, const QString& nome, const QString& texto);
// Selects an option button of a window.
void marcaopcao(QWidget* janela, const QString& nome);

}  // namespace outrasjanelas
