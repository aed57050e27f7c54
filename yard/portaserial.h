#pragma once
// Serial port of the gate relay board. The controller talks to an interface,
// so that the port can be replaced; the real one is QSerialPort. Tests point
// a port name at a pseudo-terminal with servicoserial::mapeia.
#include <QObject>
#include <QString>
#include <functional>

// The conditions the relay controller tells apart, numbered as the serial
// layer has always numbered them; any other failure keeps its own number.
struct ErroSerial {
  enum : int {
    Nenhum = 0,
    PortaInvalida = 8002,   // the port cannot be opened (no such device)
    PortaJaAberta = 8005,   // already open, here or in another program
    PortaFechada = 8012,    // the port is not open
    SemResposta = 8021,     // the device stopped answering (board unplugged)
  };
  int numero = Nenhum;
  QString descricao;
  // The device the port name led to ("/dev/ttyUSB0"), for the operator.
  QString dispositivo;
  explicit operator bool() const { return numero != Nenhum; }
};

class PortaSerial : public QObject {
  Q_OBJECT
 public:
  explicit PortaSerial(QObject* pai = nullptr) : QObject(pai) {}
  ~PortaSerial() override = default;

  virtual bool aberta() const = 0;
  // The port by its name in the port list: "COM1"-"COM9" or a device path.
  virtual ErroSerial abre(const QString& porta) = 0;
  // One byte, written before the call returns.
  virtual ErroSerial escreve(char byte) = 0;
  // Closes the port, so that the next switch opens it again (a board
  // unplugged and plugged back is a new device).
  virtual void fecha() = 0;
  // The name of the port opened last, empty before any.
  virtual QString nomeporta() const = 0;
};

namespace servicoserial {

// A port for the relay board: 9600 baud, 8 data bits, no parity, 1 stop bit,
// no flow control.
PortaSerial* criaporta(QObject* pai);
// Tests may replace the port factory; an empty function restores the real one.
void definefabrica(std::function<PortaSerial*(QObject*)> fabrica);

// The device of port n ("COM" and n): COMn on Windows; elsewhere the n-th
// serial device the system lists, sorted by device name, consoles left out.
// Empty when there is none.
QString dispositivo(int numero);
// The device a port name of the list leads to: "COMn" as above, a device
// path as it is. Empty for an empty name or a COM number out of range.
QString dispositivo(const QString& porta);
// Points a port name ("COM3") at a device path, ahead of the system's list;
// an empty path removes the mapping.
void mapeia(const QString& nomeporta, const QString& caminho);
void limpamapeamento();

}  // namespace servicoserial
