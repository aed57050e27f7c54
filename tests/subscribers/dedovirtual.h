#pragma once
// Scripts libfprint's virtual reader (FP_VIRTUAL_DEVICE): fingers, retries,
// errors and unplugging go through the reader's socket, one command per
// connection, as libfprint's own tests do. The commands go from a thread of
// their own, each one after the reader took the one before, so that a test
// never waits on the socket itself.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>

class DedoVirtual {
 public:
  // Points FP_VIRTUAL_DEVICE at a socket in a folder of its own.
  DedoVirtual() : caminho_(dir_.filePath(QStringLiteral("leitor"))) {
    qputenv("FP_VIRTUAL_DEVICE", QFile::encodeName(caminho_));
  }
  ~DedoVirtual() {
    aguarda();
    qunsetenv("FP_VIRTUAL_DEVICE");
  }
  QString caminho() const { return caminho_; }

  // Sends the commands in order from a thread; returns at once. pronto
  // (when given) is asked, from that thread, before each command i, which
  // waits until it is true: a command that must reach the reader only once
  // the program is in some state (it heard the retry before) waits for that
  // state, not for a time. It reads only what is safe from another thread.
  void envia(const QStringList& comandos, std::function<bool(int i)> pronto = {}) {
    aguarda();
    entregues_ = 0;
    fio_ = std::thread([this, comandos, pronto]() {
      for (int i = 0; i < comandos.size(); ++i) {
        if (pronto && !espera([&] { return pronto(i); })) return;
        if (!umcomando(comandos.at(i).toUtf8())) return;
        ++entregues_;
      }
    });
  }
  // The same finger n times: the touches of one enrolment.
  static QStringList toques(const QString& dedo, int n = 5) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("SCAN ") + dedo;
    return l;
  }
  void aguarda() {
    if (fio_.joinable()) fio_.join();
  }
  int entregues() const { return entregues_; }

 private:
  static bool espera(const std::function<bool()>& f) {
    QElapsedTimer t;
    t.start();
    while (!f()) {
      if (t.elapsed() > 15000) return false;
      ::usleep(2000);
    }
    return true;
  }
  // Connects (the socket appears when the reader opens), writes, and waits
  // until the reader closes the connection, which it does once it read.
  bool umcomando(const QByteArray& comando) {
    QElapsedTimer t;
    t.start();
    const QByteArray nome = QFile::encodeName(caminho_);
    while (t.elapsed() < 15000) {
      const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un end{};
      end.sun_family = AF_UNIX;
      std::strncpy(end.sun_path, nome.constData(), sizeof(end.sun_path) - 1);
      if (::connect(s, reinterpret_cast<sockaddr*>(&end), sizeof(end)) != 0) {
        ::close(s);
        ::usleep(20000);
        continue;
      }
      bool ok = ::write(s, comando.constData(), comando.size()) == comando.size();
      timeval limite{15, 0};
      ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limite, sizeof(limite));
      char b;
      if (ok) ok = ::read(s, &b, 1) == 0;
      ::close(s);
      return ok;
    }
    return false;
  }

  QTemporaryDir dir_;
  QString caminho_;
  std::thread fio_;
  std::atomic<int> entregues_{0};
};
