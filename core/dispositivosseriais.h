#pragma once
// The serial devices a relay board can be on. On Windows the ports are
// COM1-COM9 and nothing more is listed; on Linux a USB board is a device
// such as /dev/ttyUSB0, best named by its /dev/serial/by-id link, which
// survives replugging. A console of the system is never offered, nor opened.
#include <QString>
#include <QStringList>
#include <functional>

namespace dispositivosseriais {

// The devices found now, each by its stable name where it has one, else by
// its device path; consoles left out. Empty on Windows.
QStringList lista();
// Starts taking that list in the background, for a lista() that follows
// within a few seconds (the main window's opening after the sign-in).
void antecipa();
// The device paths the system lists, sorted by name, consoles left out:
// the n-th of them is what the port name "COMn" means on Linux.
QStringList caminhos();
// Tests replace what the system lists (device paths, before consoles are
// left out); an empty function restores the system's list.
void definesistema(std::function<QStringList()> f);

// True when the device, through any name of it (a link included), is a
// console of the system: writing to it would reach the system's terminal.
bool console(const QString& caminho);

}  // namespace dispositivosseriais
