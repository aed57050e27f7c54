#pragma once
// The plate box every window uses: letters come out in capitals, and a dash,
// blank or dot (a plate as printed, "ABC-1234") is dropped whether typed or
// pasted, so that it takes none of the box's few characters.
#include <QString>
#include <optional>

class QLineEdit;
class QWidget;

namespace placa {

// A plate box named nome; tamanho > 0 limits what the operator can type.
QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho);

// The two boxes of one plate, three letters and four characters: a whole
// plate pasted into either fills both, and what a paste into the letters
// box leaves over goes on into the other one, as typing goes on there.
void par(QLineEdit* letras, QLineEdit* resto);

// A record's stored plate shown whole, as placa::mostra shows it: its first
// three characters in the letters box, all the rest in the other, never cut
// (an older row may hold "XYZ-9876", "DEF12345" or "abc1234": the boxes show
// XYZ and 9876, DEF and 12345, ABC and 1234), until the operator edits a box.
void mostraguardada(QLineEdit* letras, QLineEdit* resto, const QString& guardada);
// The plate mostraguardada was given, in its stored spelling, while neither
// box was edited since; none once either box holds anything else.
std::optional<QString> guardada(const QLineEdit* letras, const QLineEdit* resto);

// Writes a stored plate into the boxes as the operator would type it (their
// change handlers run), when placa::cabenascaixas takes it; otherwise writes
// nothing and answers false: the caller refuses it with placa::naocabe.
bool escreve(QLineEdit* letras, QLineEdit* resto, const QString& guardada);

}  // namespace placa
