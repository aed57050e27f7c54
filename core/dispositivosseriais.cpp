#include "core/dispositivosseriais.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>
#include <future>

namespace dispositivosseriais {

namespace {

std::function<QStringList()>& sistema() {
  static std::function<QStringList()> f;
  return f;
}

QStringList listadosistema() {
  if (sistema()) return sistema()();
  QStringList l;
  for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) l << p.systemLocation();
  return l;
}

// The kernel's consoles by device name ("ttyS0"), as /proc/consoles lists them.
QStringList consoles() {
  QStringList nomes;
  QFile f(QStringLiteral("/proc/consoles"));
  if (!f.open(QIODevice::ReadOnly)) return nomes;
  // The file is a handful of short lines; a bound keeps a strange one harmless.
  const QList<QByteArray> linhas = f.read(16384).split('\n');
  for (const QByteArray& l : linhas) {
    const QByteArray nome = l.simplified().split(' ').value(0);
    if (!nome.isEmpty()) nomes << QString::fromLatin1(nome);
  }
  return nomes;
}

}  // namespace

void definesistema(std::function<QStringList()> f) { sistema() = std::move(f); }

bool console(const QString& caminho) {
#ifdef Q_OS_WIN
  Q_UNUSED(caminho);
  return false;
#else
  const QFileInfo info(caminho);
  const QString real = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(caminho);
  if (real == QLatin1String("/dev/console") || real == QLatin1String("/dev/tty")) return true;
  const QString nome = QFileInfo(real).fileName();
  // The virtual terminals of the screen are consoles as well.
  static const QRegularExpression terminal(QStringLiteral("^tty[0-9]+$"));
  return consoles().contains(nome) || terminal.match(nome).hasMatch();
#endif
}

QStringList caminhos() {
#ifdef Q_OS_WIN
  return {};
#else
  QStringList l;
  for (const QString& c : listadosistema())
    if (!console(c)) l << c;
  std::sort(l.begin(), l.end());
  l.removeDuplicates();
  return l;
#endif
}

namespace {

// A list taken ahead by antecipa(), good for a few seconds from its start:
// devices are plugged by hand, far more slowly than that.
constexpr qint64 kValidadeMs = 3000;
struct ListaAntecipada {
  std::future<QStringList> lista;
  QElapsedTimer desde;
};
ListaAntecipada& antecipada() {
  static ListaAntecipada a;
  return a;
}

QStringList listaagora() {
#ifdef Q_OS_WIN
  return {};
#else
  // The stable links, by the device each one points at.
  QHash<QString, QString> estaveis;
  const QDir porid(QStringLiteral("/dev/serial/by-id"));
  for (const QFileInfo& link : porid.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
    if (!estaveis.contains(link.canonicalFilePath())) estaveis.insert(link.canonicalFilePath(), link.absoluteFilePath());
  QStringList l;
  for (const QString& c : caminhos()) l << estaveis.value(QFileInfo(c).canonicalFilePath(), c);
  return l;
#endif
}

}  // namespace

void antecipa() {
#ifndef Q_OS_WIN
  // A list replaced by the tests answers at once, in the thread that asks.
  if (sistema()) return;
  ListaAntecipada& a = antecipada();
  if (a.lista.valid() && !a.desde.hasExpired(kValidadeMs)) return;
  static const bool espera = [] {
    // The search is not left running past the application's end.
    qAddPostRoutine([] {
      if (antecipada().lista.valid()) antecipada().lista.wait();
    });
    return true;
  }();
  Q_UNUSED(espera);
  a.desde.start();
  a.lista = std::async(std::launch::async, listaagora);
#endif
}

QStringList lista() {
  ListaAntecipada& a = antecipada();
  if (a.lista.valid()) {
    QStringList l = a.lista.get();
    if (!a.desde.hasExpired(kValidadeMs) && !sistema()) return l;
  }
  return listaagora();
}

}  // namespace dispositivosseriais
