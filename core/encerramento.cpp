#include "core/encerramento.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include "core/banco.h"
#include "core/plataforma.h"

namespace encerramento {

namespace {
struct Passo {
  QPointer<QObject> dono;
  std::function<void()> acao;
};
QList<Passo>& passos() {
  static QList<Passo> p;
  return p;
}
bool g_andamento = false;

#ifdef Q_OS_UNIX
// A signal handler may do almost nothing: it wakes the event loop through
// this pipe, and the end runs there, between events, like any other.
int g_tubo[2] = {-1, -1};

void aosinal(int) {
  // The interrupted code may be about to read errno: a failed write (a full
  // pipe, already holding a wake-up) must not change it under that code.
  const int errnoanterior = errno;
  const char c = 1;
  [[maybe_unused]] const ssize_t r = ::write(g_tubo[1], &c, 1);
  errno = errnoanterior;
}
#endif
}  // namespace

void aoencerrar(QObject* dono, std::function<void()> passo) {
  if (!dono || !passo) return;
  passos().removeIf([](const Passo& p) { return p.dono.isNull(); });
  passos().append({dono, std::move(passo)});
}

bool emandamento() { return g_andamento; }

void fecha() {
  if (g_andamento) return;
  g_andamento = true;
  const QList<Passo> lista = passos();
  for (const Passo& p : lista)
    if (p.dono) p.acao();
  // Windows only where there are windows: a program (or test) without a GUI
  // runs on a plain QCoreApplication.
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      QPointer<QWidget> janela(w);
      if (janela && janela->isWindow() && janela->isVisible()) janela->close();
    }
  }
  funcoesconexao::fechaconexoes();
  g_andamento = false;
}

void encerra(int codigo) {
  if (g_andamento) return;
  fecha();
  plataforma().encerraPrograma(codigo);
}

void instalasinais() {
#ifdef Q_OS_UNIX
  QCoreApplication* app = QCoreApplication::instance();
  if (g_tubo[0] >= 0 || !app) return;
  if (::pipe(g_tubo) != 0) return;
  for (int fd : g_tubo) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  auto* aviso = new QSocketNotifier(g_tubo[0], QSocketNotifier::Read, app);
  QObject::connect(aviso, &QSocketNotifier::activated, app, [] {
    char b[16];
    while (::read(g_tubo[0], b, sizeof b) > 0) {
    }
    encerra(0);
  });
  struct sigaction sa {};
  sa.sa_handler = aosinal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sinal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sinal, &sa, nullptr);
#endif
}

}  // namespace encerramento
