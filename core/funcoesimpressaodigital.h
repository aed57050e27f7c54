#pragma once
// Opening the fingerprint enrolment window for a person, from the client
// and operator windows. The enrolment window itself belongs to the
// subscribers folder and is reached by the interface it offers
// (JanelaCapturaImpressao, core/consultas.h).
#include <QString>

namespace funcoesimpressaodigital {

// Prepares the enrolment window for nome and codigo (the user id the finger
// is enrolled under) before it shows (its reader
// starts when it shows), hides the main window's button bar, shows it
// without making it modal and closes the client window. While the
// enrolment window is not part of the program, says so and does nothing.
// operador tells the window that the code is an operator's, whose finger is
// kept apart from the client with the same code.
void capturaimpressaodigital(const QString& nome, const QString& codigo, bool operador = false);

}  // namespace funcoesimpressaodigital
