#pragma once
// Opening the fingerprint enrolment window for a person, from the client
// and operator windows. The enrolment window itself belongs to the
// subscribers folder and is reached by its name.
#include <QString>

namespace funcoesimpressaodigital {

// Puts nome and codigo (the user id the finger is enrolled under) into the
// enrolment window's lblnome and lblcodigo before it shows (its reader
// starts when it shows), hides the main window's button bar, shows it
// without making it modal and closes the client window. While the
// enrolment window is not part of the program, says so and does nothing.
// operador tells the window that the code is an operator's, whose finger is
// kept apart from the client with the same code.
void capturaimpressaodigital(const QString& nome, const QString& codigo, bool operador = false);

}  // namespace funcoesimpressaodigital
