#pragma once
// Windows of the program by name. Each window is a single instance, created
// on first use and destroyed when it closes. Each subsystem registers its
// windows in its start-up function (instalanucleo, instalaoperadores, ...,
// called by instalaprograma at the program's start and by the test support),
// so that a routine of the core can reach a window of a subsystem it does not
// know (the function-key router, the search hand-back, the photo window) by
// the name the system has always used.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtPlugin>
#include <functional>

class QMdiArea;

namespace janelas {

using Fabrica = std::function<QWidget*()>;

// Registers (or replaces) the window of that name; names match without
// regard to case.
bool registra(const QString& nome, Fabrica fabrica);
// The same for a class whose constructor takes no arguments.
template <class T>
bool registra(const QString& nome) {
  return registra(nome, []() -> QWidget* { return new T; });
}
bool registrada(const QString& nome);
// The names of every registered window, as they were registered, sorted.
QStringList registradas();
// The window's single instance, created when needed; nullptr when no window
// of that name is registered.
QWidget* instancia(const QString& nome);
// The instance only when it exists now.
QWidget* existente(const QString& nome);
template <class T>
T* instancia(const QString& nome) { return qobject_cast<T*>(instancia(nome)); }
template <class T>
T* existente(const QString& nome) { return qobject_cast<T*>(existente(nome)); }

// Windows by what they offer. A subsystem's start-up function says which of
// its registered windows offers an interface of core/consultas.h
// (janelas::oferece<JanelaEntrada>("frmentrada")); another subsystem then
// reaches that window by the interface alone, so that only the folder that
// owns a window (and the main window's menu table) writes its name.
void oferece(const char* iid, const QString& nome);
template <class I>
void oferece(const QString& nome) {
  oferece(qobject_interface_iid<I*>(), nome);
}
// The name of the window that offers the interface, empty when none does.
QString nomede(const char* iid);
template <class I>
QString nomede() {
  return nomede(qobject_interface_iid<I*>());
}
// The window that offers I, created when needed (janela<I>) or only when
// open now (aberta<I>); nullptr when no window offers it.
template <class I>
QWidget* janela() {
  const QString nome = nomede<I>();
  return nome.isEmpty() ? nullptr : instancia(nome);
}
template <class I>
QWidget* aberta() {
  const QString nome = nomede<I>();
  return nome.isEmpty() ? nullptr : existente(nome);
}
// The same, as the interface; nullptr also when the window does not
// implement it.
template <class I>
I* instancia() {
  return qobject_cast<I*>(janela<I>());
}
template <class I>
I* existente() {
  return qobject_cast<I*>(aberta<I>());
}

// Shows a window: inside the main window's MDI area when one is set, as a
// top-level window otherwise. Brings an open window to the front; one that
// offers JanelaRelida (below) reads its lists and totals again first.
void mostra(QWidget* janela);
// The window opens maximised whatever road shows it (a menu command, a
// button of another window, a question answered), as its main command
// shows it: never small from one road and maximised from another.
void sempremaximizada(QWidget* janela);
// Closes and destroys the window when it exists.
void fecha(const QString& nome);
// Closes and destroys every open window but the main one (the window of the
// MDI area) and the sign-in: what they show came from a data folder that is
// no longer set.
void fechatodas();
template <class I>
void fecha() {
  const QString nome = nomede<I>();
  if (!nome.isEmpty()) fecha(nome);
}

// The main window sets its MDI area and its button bar; the child windows
// hide the bar while they are open, as operators are used to.
void defineareamdi(QMdiArea* area);
QMdiArea* areamdi();
void definebarrabotoes(QWidget* barra);
void mostrabarrabotoes(bool visivel);
// The window the operator works in now: the active window of the MDI area
// while the main window (or no window) is active, else the active top-level
// window; nullptr when there is none. Asked, never kept.
QWidget* janelaativa();

// Panels shown in turn in one place keep their room while hidden, so that
// the window keeps its size and nothing moves when another one shows.
void guardalugar(QWidget* w);
// A panel smaller than the place it shares keeps its content at the top.
void aotopo(QWidget* w);

// Centres w in its parent area (or screen), as the windows do when they load.
void centraliza(QWidget* w);

}  // namespace janelas

// A window that shows lists or totals read from the tables when it was built
// (a drop-down of suppliers, the bills still open and their total). While it
// stays open behind the others, another counter may add, pay or remove what
// it lists; brought back to the front (by its menu, or any road that shows
// an open window again) it reads them again, keeping what the operator typed
// or chose in it. janelas::mostra calls it; the window reports a failure to
// read itself.
class JanelaRelida {
 public:
  virtual ~JanelaRelida() = default;
  virtual void relelistas() = 0;
};
#define JanelaRelida_iid "parvela.JanelaRelida"
Q_DECLARE_INTERFACE(JanelaRelida, JanelaRelida_iid)
