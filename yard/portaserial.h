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
  explicit operator bool() const { return numero != Nenhum; }
};

class PortaSerial : public QObject {
  Q_OBJECT
 public:
  explicit PortaSerial(QObject* pai = nullptr) : QObject(pai) {}
  ~PortaSerial() override = default;

  virtual bool aberta() const = 0;
  // Port number as the port list gives it: 1 is "COM1".
  virtual ErroSerial abre(int numero) = 0;
  // One byte, written before the call returns.
  virtual ErroSerial escreve(char byte) = 0;
  // The number of the port opened last, 0 before any.
  virtual int numeroporta() const = 0;
};

namespace servicoserial {

// A port for the relay board: 9600 baud, 8 data bits, no parity, 1 stop bit,
// no flow control.
PortaSerial* criaporta(QObject* pai);
// Tests may replace the port factory; an empty function restores the real one.
void definefabrica(std::function<PortaSerial*(QObject*)> fabrica);

// The device of port n ("COM" and n): COMn on Windows; elsewhere the n-th
// serial device the system lists, sorted by device name. Empty when there
// is none.
QString dispositivo(int numero);
// Points a port name ("COM3") at a device path, ahead of the system's list;
// an empty path removes the mapping.
void mapeia(const QString& nomeporta, const QString& caminho);
void limpamapeamento();

}  // namespace servicoserial
