/*
 * Serial port layer of the gate relay board. criaporta builds a QSerialPort-backed port, or the
 * test factory's. Its abre resolves the port name to a device through dispositivo, sets the line
 * and opens it; escreve sends one byte and waits briefly until it leaves. erro translates library
 * failures into the ErroSerial numbers the controller tells apart. A process-wide map set by
 * mapeia is consulted before the system's list when a "COMn" name is resolved.
 */
#include "yard/portaserial.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPort>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include "core/dispositivosseriais.h"

namespace servicoserial {

namespace {

// Built on first use and shared by mapeia, limpamapeamento and dispositivo; keys are trimmed,
// upper-cased port names.
QHash<QString, QString>& mapa() {
  static QHash<QString, QString> m;
  return m;
}

// Empty until definefabrica sets it; criaporta checks it on every call.
std::function<PortaSerial*(QObject*)>& fabrica() {
  static std::function<PortaSerial*(QObject*)> f;
  return f;
}

// The library's failures onto the conditions the controller reacts to, with
// what the operator is told of each.
ErroSerial erro(QSerialPort::SerialPortError e, const QString& caminho, const QString& texto) {
  ErroSerial r;
  r.dispositivo = caminho;
  switch (e) {
    case QSerialPort::NoError:
      return r;
    case QSerialPort::DeviceNotFoundError:
      r.numero = ErroSerial::PortaInvalida;
      r.descricao = QStringLiteral("o dispositivo não existe (placa desligada, desconectada ou em outra porta)");
      return r;
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
      r.numero = ErroSerial::PortaJaAberta;
#ifndef Q_OS_WIN
      // The library says "permission" both for a device the user may not
      // open and for one another program holds: the file's rights tell them apart.
      if (::access(QFile::encodeName(caminho).constData(), R_OK | W_OK) != 0) {
        r.descricao = QStringLiteral(
            "sem permissão para usar o dispositivo. O usuário precisa pertencer ao grupo dialout "
            "(sudo usermod -aG dialout NOME_DO_USUARIO) e entrar de novo na sessão");
        return r;
      }
#endif
      r.descricao = QStringLiteral("a porta está em uso por outro programa");
      return r;
    case QSerialPort::NotOpenError:
      r.numero = ErroSerial::PortaFechada;
      r.descricao = QStringLiteral("a porta não está aberta");
      return r;
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
    case QSerialPort::TimeoutError:
      r.numero = ErroSerial::SemResposta;
      r.descricao = QStringLiteral("o dispositivo não responde (placa desconectada)");
      return r;
    default:
      // Any other failure keeps the library's enum value as its number and the library's own text.
      r.numero = int(e);
      r.descricao = texto;
      return r;
  }
}

class PortaSerialQt : public PortaSerial {
 public:
  explicit PortaSerialQt(QObject* pai) : PortaSerial(pai), porta_(this) {}

  bool aberta() const override { return porta_.isOpen(); }
  QString nomeporta() const override { return nome_; }

  ErroSerial abre(const QString& porta) override {
    // Stored before any check, so nomeporta reports the last name asked for even when opening
    // fails.
    nome_ = porta;
    // An open port is not reconfigured; the device reported is the one open now, not the one asked
    // for.
    if (porta_.isOpen()) return {ErroSerial::PortaJaAberta, QStringLiteral("a porta já está aberta"), porta_.portName()};
    const QString caminho = dispositivo(porta);
    // Empty when a COM number has no device, e.g. "COM3" on Linux with two serial devices listed
    // and no mapping.
    if (caminho.isEmpty()) return {ErroSerial::PortaInvalida, QStringLiteral("nenhum dispositivo nesta porta"), QString()};
    // Writing the relay's bytes to a console would reach the system's
    // terminal, and setting its line would disturb it.
    if (dispositivosseriais::console(caminho))
      return {ErroSerial::PortaInvalida, QStringLiteral("o dispositivo é um console do sistema e não pode ser usado"),
              caminho};
    porta_.setPortName(caminho);
    // Line settings of the relay board: 9600 baud, 8N1, no flow control, and a read buffer capped
    // at 1024 bytes.
    porta_.setBaudRate(QSerialPort::Baud9600);
    porta_.setDataBits(QSerialPort::Data8);
    porta_.setParity(QSerialPort::NoParity);
    porta_.setStopBits(QSerialPort::OneStop);
    porta_.setFlowControl(QSerialPort::NoFlowControl);
    porta_.setReadBufferSize(1024);
    // Clears any earlier error, so the error read after a failed open is this attempt's.
    porta_.clearError();
    if (porta_.open(QIODevice::ReadWrite)) return {};
    return erro(porta_.error(), caminho, porta_.errorString());
  }

  ErroSerial escreve(char byte) override {
    if (!porta_.isOpen()) return {ErroSerial::PortaFechada, QStringLiteral("a porta não está aberta"), QString()};
    porta_.clearError();
    // write only queues the byte. flush pushes it out, and if some is still pending the call waits
    // up to 250 ms. Success needs nothing left to write and no error.
    bool ok = porta_.write(&byte, 1) == 1;
    if (ok) {
      porta_.flush();
      if (porta_.bytesToWrite() > 0 && porta_.error() == QSerialPort::NoError) porta_.waitForBytesWritten(250);
      ok = porta_.bytesToWrite() == 0 && porta_.error() == QSerialPort::NoError;
    }
    if (ok) return {};
    // A byte that did not go out now must not go out later by surprise.
    porta_.clear(QSerialPort::Output);
    ErroSerial e = erro(porta_.error(), porta_.portName(), porta_.errorString());
    // A failure that left no library error is still reported, as a WriteError, which erro maps to
    // SemResposta.
    if (!e) e = erro(QSerialPort::WriteError, porta_.portName(), QString());
    return e;
  }

  void fecha() override {
    if (porta_.isOpen()) porta_.close();
  }

 private:
  QSerialPort porta_;
  QString nome_;
};

}  // namespace

PortaSerial* criaporta(QObject* pai) {
  // Once a test factory is set, every port created afterwards comes from it.
  if (fabrica()) return fabrica()(pai);
  return new PortaSerialQt(pai);
}

void definefabrica(std::function<PortaSerial*(QObject*)> f) { fabrica() = std::move(f); }

QString dispositivo(int numero) {
  // Numbers below 1 have no device, so "COM0" resolves to empty.
  if (numero < 1) return {};
  const QString nome = QStringLiteral("COM%1").arg(numero);
  // A mapping wins over the platform's own naming.
  const QString mapeado = mapa().value(nome);
  if (!mapeado.isEmpty()) return mapeado;
#ifdef Q_OS_WIN
  return nome;
#else
  // A stored "COMn" keeps meaning what it meant, less the consoles.
  const QStringList lista = dispositivosseriais::caminhos();
  // Example: with caminhos() listing two devices, COM2 is the second and COM3 is empty.
  return numero <= lista.size() ? lista.at(numero - 1) : QString();
#endif
}

QString dispositivo(const QString& porta) {
  const QString nome = porta.trimmed();
  // Case-insensitive, so "com3" is resolved by number too; any other name, such as "/dev/ttyUSB0",
  // is returned trimmed, as given.
  static const QRegularExpression com(QStringLiteral("^COM([0-9]+)$"), QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = com.match(nome);
  if (m.hasMatch()) return dispositivo(m.captured(1).toInt());
  return nome;
}

void mapeia(const QString& nomeporta, const QString& caminho) {
  // Normalised like the lookup key in dispositivo, so mapping " com3 " affects "COM3".
  const QString chave = nomeporta.trimmed().toUpper();
  if (caminho.isEmpty()) mapa().remove(chave);
  else mapa().insert(chave, caminho);
}

void limpamapeamento() { mapa().clear(); }

}  // namespace servicoserial
