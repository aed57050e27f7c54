#pragma once
// The gate relay board: a one-relay board on a serial port that takes three
// bytes, FF 01 01 to switch on and FF 01 00 to switch off. The port, the port
// list, the indicator and the switch-off timer live on the main window; the
// routines find them there by name (MSComm1, comboportaserial, status,
// tempodesligadispositivo).
class QWidget;

namespace funcoescontroladordispositivos {

// Switches the relay on. True only when the three bytes went out.
bool ligadispositivo(QWidget* janela, bool exibemensagens);
// Switches the relay off; failures stay silent unless exibemensagens.
void desligadispositivo(QWidget* janela, bool exibemensagens);
// One pulse of the gate: on now, off after the relay on-time.
void acionadispositivo();

// The relay on-time in milliseconds from the setting tempo: its whole part
// times 1000, 3000 when it is empty, 0 or not a number.
int tempoligado();

}  // namespace funcoescontroladordispositivos
