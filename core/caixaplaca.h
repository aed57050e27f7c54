#pragma once
// The plate box every window uses: letters come out in capitals, and a dash,
// blank or dot (a plate as printed, "ABC-1234") is dropped whether typed or
// pasted, so that it takes none of the box's few characters.
#include <QString>

class QLineEdit;
class QWidget;

namespace placa {

// A plate box named nome; tamanho > 0 limits what the operator can type.
QLineEdit* caixa(const QString& nome, QWidget* pai, int tamanho);

}  // namespace placa
