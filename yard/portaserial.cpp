#include "yard/portaserial.h"

#include <QHash>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>

namespace servicoserial {

namespace {

QHash<QString, QString>& mapa() {
  static QHash<QString, QString> m;
  return m;
}

std::function<PortaSerial*(QObject*)>& fabrica() {
  static std::function<PortaSerial*(QObject*)> f;
  return f;
}

// The library's failures onto the conditions the controller reacts to.
int condicao(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::NoError: return ErroSerial::Nenhum;
    case QSerialPort::DeviceNotFoundError: return ErroSerial::PortaInvalida;
    case QSerialPort::PermissionError:  // locked or held by another program
    case QSerialPort::OpenError: return ErroSerial::PortaJaAberta;
    case QSerialPort::NotOpenError: return ErroSerial::PortaFechada;
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
    case QSerialPort::TimeoutError: return ErroSerial::SemResposta;
    default: return int(e);
  }
}

class PortaSerialQt : public PortaSerial {
 public:
  explicit PortaSerialQt(QObject* pai) : PortaSerial(pai), porta_(this) {}

  bool aberta() const override { return porta_.isOpen(); }
  int numeroporta() const override { return numero_; }

  ErroSerial abre(int numero) override {
    numero_ = numero;
    if (porta_.isOpen()) return {ErroSerial::PortaJaAberta, QStringLiteral("A porta já está aberta")};
    const QString caminho = numero >= 1 ? dispositivo(numero) : QString();
    if (caminho.isEmpty()) return {ErroSerial::PortaInvalida, QStringLiteral("Número de porta inválido")};
    porta_.setPortName(caminho);
    porta_.setBaudRate(QSerialPort::Baud9600);
    porta_.setDataBits(QSerialPort::Data8);
    porta_.setParity(QSerialPort::NoParity);
    porta_.setStopBits(QSerialPort::OneStop);
    porta_.setFlowControl(QSerialPort::NoFlowControl);
    porta_.setReadBufferSize(1024);
    porta_.clearError();
    if (porta_.open(QIODevice::ReadWrite)) return {};
    return {condicao(porta_.error()), porta_.errorString()};
  }

  ErroSerial escreve(char byte) override {
    if (!porta_.isOpen()) return {ErroSerial::PortaFechada, QStringLiteral("A porta não está aberta")};
    porta_.clearError();
    bool ok = porta_.write(&byte, 1) == 1;
    if (ok) {
      porta_.flush();
      if (porta_.bytesToWrite() > 0 && porta_.error() == QSerialPort::NoError) porta_.waitForBytesWritten(250);
      ok = porta_.bytesToWrite() == 0 && porta_.error() == QSerialPort::NoError;
    }
    if (ok) return {};
    // A byte that did not go out now must not go out later by surprise.
    porta_.clear(QSerialPort::Output);
    const int n = condicao(porta_.error());
    return {n == ErroSerial::Nenhum ? int(ErroSerial::SemResposta) : n, porta_.errorString()};
  }

 private:
  QSerialPort porta_;
  int numero_ = 0;
};

}  // namespace

PortaSerial* criaporta(QObject* pai) {
  if (fabrica()) return fabrica()(pai);
  return new PortaSerialQt(pai);
}

void definefabrica(std::function<PortaSerial*(QObject*)> f) { fabrica() = std::move(f); }

QString dispositivo(int numero) {
  if (numero < 1) return {};
  const QString nome = QStringLiteral("COM%1").arg(numero);
  const QString mapeado = mapa().value(nome);
  if (!mapeado.isEmpty()) return mapeado;
#ifdef Q_OS_WIN
  return nome;
#else
  QStringList lista;
  for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) lista << p.systemLocation();
  std::sort(lista.begin(), lista.end());
  return numero <= lista.size() ? lista.at(numero - 1) : QString();
#endif
}

void mapeia(const QString& nomeporta, const QString& caminho) {
  const QString chave = nomeporta.trimmed().toUpper();
  if (caminho.isEmpty()) mapa().remove(chave);
  else mapa().insert(chave, caminho);
}

void limpamapeamento() { mapa().clear(); }

}  // namespace servicoserial
