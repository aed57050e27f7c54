#include "core/plataformareal.h"

#ifdef PARVELA_XCB
#include <xcb/xcb.h>
#endif

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <limits>
#include <memory>
#include <vector>

#include "core/frmaguarde.h"

namespace {
QMessageBox::Icon iconeQt(Icone i) {
  switch (i) {
    case Icone::Critico: return QMessageBox::Critical;
    case Icone::Pergunta: return QMessageBox::Question;
    case Icone::Exclamacao: return QMessageBox::Warning;
    case Icone::Informacao: return QMessageBox::Information;
    case Icone::Nenhum: break;
  }
  return QMessageBox::NoIcon;
}

bool ehmeiatecla(int tecla) {
  return tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_AltGr ||
         tecla == Qt::Key_Meta;
}

// Keys typed right behind the answer to a box (a question, a message, an
// input) reach the program while the box closes and the work of the answer
// runs: the window system has addressed them to the box, which no longer
// takes them, and the box the work leaves the focus in is not there yet.
// From the answer until that work is done (control back in the event loop
// the box was opened from, or another modal window the work opens and waits
// in) they are held, then handed, in order, one at a time, to the box that
// has the focus: that window's, or the one the work put the focus into. A key handed on that opens a box leaves the
// rest to it, as if typed there. The closed box is kept, hidden, until the
// keyboard has gone elsewhere, so that a key still addressed to it arrives
// and goes on too.
//
// Under X11 a window that goes leaves the keyboard to nobody until the
// window manager gives it to the next one, a few milliseconds later, and
// keys typed then reach no window of the program. So a box there has beside
// it a window of the program mapped out of sight (the bridge), which takes
// the keyboard from the box right before the box goes and holds it until the
// keys held are handed on; only then the window the operator works in is
// given the keyboard back, and once it has it the bridge goes. Keys that
// reach the bridge are held as those addressed to the box.
//
// Keys typed before a box is up are the box's too: the operator types the
// answer right behind the key that asks. They were addressed to the window
// he typed in, which the box blocks once it is up, and the window system
// goes on addressing them there until the box has the keyboard, a few
// milliseconds after it is shown. The toolkit drops a key for a blocked
// window; while a box is up, such a key is held for the box instead, in
// order with every other key held, so the first of them answers it when it
// is an answer and the rest follow. Under X11 the toolkit drops it before
// anyone sees it, so it is read as the X server sent it (TeclasBloqueadas).
class TeclasAposResposta : public QObject {
 public:
  static TeclasAposResposta& instancia() {
    static auto* t = new TeclasAposResposta;
    return *t;
  }

  // The window the operator works in: the active one, but while a box
  // closes, or while the window that shows nothing but a passing message is
  // active, the one the last box answered was shown over.
  QWidget* janela() const {
    QWidget* a = QApplication::activeWindow();
    if (a && aberta(a) && !(a->windowFlags() & Qt::WindowDoesNotAcceptFocus)) return a;
    // Never a box answered, nor one hidden: a key sent there is lost. The
    // box the last one was shown over may have been answered since, by a
    // key handed on; then the window that box was shown over.
    QWidget* s = sobre_;
    while (s && !aberta(s)) s = s->parentWidget() ? s->parentWidget()->window() : nullptr;
    if (s) return s;
    return aberta(a) ? a : nullptr;
  }

  // A box is about to be shown over sobre: the bridge goes up beside it,
  // out of sight, so that it is there to take the keyboard when the box is
  // answered.
  void abre(QWidget* sobre) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    if (!ponte_) {
      ponte_ = new QWindow;
      // Out of the window manager's hands, as a tooltip is: nothing in the
      // task bar, never the program's last window, and the keyboard set on
      // it at once, without a trip through the window manager.
      ponte_->setFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
      ponte_->setGeometry(-100, -100, 1, 1);
      ponte_->setOpacity(0);
      connect(qApp, &QCoreApplication::aboutToQuit, ponte_, &QObject::deleteLater);
    }
    // A window the box's owner blocks would not take the keys: it belongs
    // to that owner.
    if (sobre && sobre->window()->windowHandle()) ponte_->setTransientParent(sobre->window()->windowHandle());
    if (!ponte_->isVisible()) ponte_->show();
    devolvendo_ = false;
    qApp->installEventFilter(this);
  }

  // caixa is shown and waits for its answer: keys addressed to a window it
  // blocks are its own.
  void mostra(QDialog* caixa) {
    ativa_ = caixa;
    qApp->installEventFilter(this);
  }

  // While a box is up, waiting for its answer, janela is one it blocks.
  bool bloqueada(const QWindow* janela) const {
    if (!ativa_ || !ativa_->isVisible() || !janela) return false;
    const QWindow* caixa = ativa_->windowHandle();
    if (!caixa || !caixa->isModal()) return false;
    return janela != caixa && !caixa->isAncestorOf(janela, QWindow::IncludeTransients);
  }

  // A key the window system addressed to a window the box up blocks, which
  // the toolkit would drop.
  void retem(const QKeyEvent& k) { guarda(&k); }

  // caixa is going: if it has the keyboard, the bridge takes it first. A
  // box answered by keys typed ahead goes a moment after it was shown, when
  // the window manager may have given it the keyboard without the program
  // having heard of it yet: the window the program still holds the keyboard
  // in is the one the box blocks.
  void sai(QWidget* caixa) {
    if (!ponte_ || !ponte_->isVisible() || !caixa->windowHandle()) return;
    const QWindow* f = QGuiApplication::focusWindow();
    if (f != caixa->windowHandle() && !(ativa_ == caixa && bloqueada(f))) return;
    devolvendo_ = false;
    ponte_->requestActivate();
  }

  // The operator answered caixa, which closes now.
  void respondida(QDialog* caixa) {
    if (ativa_ == caixa) ativa_ = nullptr;
    // Answered by a key held behind an earlier answer, the box may stand
    // over a window already gone; answered by a key typed ahead of it, over
    // the window the operator works in.
    if (QWidget* p = caixa->parentWidget(); p && !retendo_ && (fila_.isEmpty() || !aberta(sobre_)))
      sobre_ = p->window();
    retendo_ = true;
    fechadas_.append(caixa);
    qApp->installEventFilter(this);
  }

  // The call that opened the box has its answer: the keys go on once the
  // work it does with it is done.
  void respondeu() {
    auto* marca = new QObject;
    connect(marca, &QObject::destroyed, this, [this] { solta(); });
    marca->deleteLater();
  }

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    const QEvent::Type tipo = e->type();
    if (tipo == QEvent::Show) {
      // The work opened a box of its own and waits for the operator in it:
      // the keys held so far are that box's.
      if (auto* w = qobject_cast<QWidget*>(alvo); retendo_ && w && w->isWindow() && w->isModal()) solta();
      return false;
    }
    if (tipo != QEvent::KeyPress && tipo != QEvent::KeyRelease && tipo != QEvent::ShortcutOverride) return false;
    if (e == enviada_) return false;
    // A key is judged once, where the window system hands it over: at a
    // window of the program. The toolkit then takes that same event to the
    // widget with the focus and up its parents while the program acts on it,
    // and a box it raises is asked and answered meanwhile; met at a widget,
    // it is the key that raised or answered the box on its way on, never one
    // typed since (those were met at their window first, and held there).
    if (!alvo->isWindowType() && !bloqueada(janelade(alvo))) return false;
    if (tipo == QEvent::ShortcutOverride && ehdaenviada(static_cast<QKeyEvent*>(e))) {
      // The check for shortcuts that precedes the key handed on, on its way
      // from the box with the focus up to its window: the key is a shortcut
      // there as it is typed a moment later.
      return false;
    }
    if (!retendo_ && fila_.isEmpty() && !nafechada(alvo) && !bloqueada(janelade(alvo))) return false;
    if (tipo == QEvent::ShortcutOverride) {
      // Kept from any shortcut, so that it comes as a key press, held in
      // its turn.
      e->accept();
      return true;
    }
    return guarda(static_cast<QKeyEvent*>(e));
  }

 private:
  TeclasAposResposta() : QObject(qApp) {
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
      if (fila_.isEmpty()) descarta();
      else agenda();
    });
  }

  void solta() {
    retendo_ = false;
    agenda();
  }

  // k joins the keys held; false when it goes its way.
  bool guarda(const QKeyEvent* k) {
    // A key let go whose press was not held (the answer's own) goes its way.
    if (k->type() == QEvent::KeyRelease && !prensadas_.removeOne(k->key())) return false;
    if (k->type() == QEvent::KeyPress) prensadas_.append(k->key());
    fila_.append(
        std::make_shared<QKeyEvent>(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count()));
    if (!retendo_) agenda();
    return true;
  }

  static const QWindow* janelade(const QObject* alvo) {
    if (const auto* w = qobject_cast<const QWindow*>(alvo)) return w;
    if (const auto* w = qobject_cast<const QWidget*>(alvo)) return w->window()->windowHandle();
    return nullptr;
  }

  // The keys go on once the window they go to has the keyboard: a box there
  // selects its text as the keyboard comes in, and the key typed first
  // replaces it, as it does typed a moment later. Asked for here when
  // nothing else gives it; a window system that never does gets the keys all
  // the same after a while.
  bool comteclado() {
    if (QApplication::activeModalWidget()) return true;
    QWidget* j = janela();
    const QWindow* f = QGuiApplication::focusWindow();
    if (!j || (f && f == j->windowHandle()) || desistiu_) return true;
    if (!pediu_) {
      pediu_ = true;
      j->activateWindow();
      QTimer::singleShot(kMsSemTeclado, this, [this] {
        if (!pediu_) return;
        desistiu_ = true;
        agenda();
      });
    }
    return false;
  }

  void agenda() {
    if (agendado_) return;
    agendado_ = true;
    QTimer::singleShot(0, this, [this] {
      agendado_ = false;
      passo();
    });
  }

  void passo() {
    if (retendo_) return;
    if (fila_.isEmpty()) {
      descarta();
      return;
    }
    if (!comteclado()) return;
    const std::shared_ptr<QKeyEvent> k = fila_.takeFirst();
    // The next one is due before this one is handed on: a key that opens a
    // box gets the rest inside it.
    agenda();
    QWidget* d = destino();
    if (!d) return;
    const QScopedValueRollback<QEvent*> enviada(enviada_, k.get());
    QCoreApplication::sendEvent(d, k.get());
  }

  // An override made by the toolkit for the key press being handed on; one
  // the window system brings meanwhile is a key typed, held in its turn.
  bool ehdaenviada(const QKeyEvent* k) const {
    return enviada_ && enviada_->type() == QEvent::KeyPress && !k->spontaneous() &&
           k->key() == static_cast<const QKeyEvent*>(enviada_)->key() &&
           k->modifiers() == static_cast<const QKeyEvent*>(enviada_)->modifiers();
  }

  // The box that has the focus.
  QWidget* destino() const {
    QWidget* j = QApplication::activeModalWidget();
    if (!j) j = janela();
    return j && j->focusWidget() ? j->focusWidget() : j;
  }

  bool nafechada(QObject* alvo) const {
    if (ponte_ && alvo == static_cast<QObject*>(ponte_)) return true;
    for (const QPointer<QDialog>& c : fechadas_) {
      if (!c) continue;
      if (auto* w = qobject_cast<QWidget*>(alvo); w && w->window() == c) return true;
      if (alvo == static_cast<QObject*>(c->windowHandle())) return true;
    }
    return false;
  }

  // Shown, and not a box already answered.
  bool aberta(const QWidget* w) const {
    if (!w || !w->isVisible()) return false;
    for (const QPointer<QDialog>& c : fechadas_)
      if (c == w) return false;
    return true;
  }

  // Closed boxes the keyboard has left for another window go, and with none
  // left the filter.
  void descarta() {
    if (retendo_ || !fila_.isEmpty()) return;
    prensadas_.clear();
    pediu_ = false;
    desistiu_ = false;
    const QWindow* f = QGuiApplication::focusWindow();
    if (ponte_ && ponte_->isVisible()) {
      if (f == ponte_) {
        // Every key held is where it belongs: the window the operator works
        // in gets the keyboard back, and the bridge waits for it.
        if (QWidget* j = janela(); j && !devolvendo_) {
          devolvendo_ = true;
          j->activateWindow();
        }
      } else if (f && !QApplication::activeModalWidget()) {
        // Another window has the keyboard and no box is up that could need
        // the bridge when it is answered.
        ponte_->hide();
      }
    }
    for (qsizetype i = fechadas_.size() - 1; i >= 0; --i) {
      QDialog* c = fechadas_[i];
      // Gone elsewhere, not nowhere: until another window has the keyboard,
      // the window system may still address keys typed to the box.
      if (c && c->windowHandle() && (!f || f == c->windowHandle())) continue;
      if (c) c->deleteLater();
      fechadas_.removeAt(i);
    }
    if (fechadas_.isEmpty() && !(ponte_ && ponte_->isVisible()) && !(ativa_ && ativa_->isVisible()))
      qApp->removeEventFilter(this);
  }

  QList<std::shared_ptr<QKeyEvent>> fila_;
  QList<int> prensadas_;  // keys held pressed, whose release is held too
  QList<QPointer<QDialog>> fechadas_;
  QPointer<QWidget> sobre_;
  QPointer<QDialog> ativa_;  // the box up, waiting for its answer
  QPointer<QWindow> ponte_;
  QEvent* enviada_ = nullptr;
  bool devolvendo_ = false;  // the keyboard asked back from the bridge
  bool pediu_ = false;       // the keyboard asked for the keys held
  bool desistiu_ = false;    // and not given in time: they go all the same
  static constexpr int kMsSemTeclado = 1000;
  bool retendo_ = false;
  bool agendado_ = false;
};

// The window a box or message is shown over: the one the operator works in.
QWidget* janelaAtiva() { return TeclasAposResposta::instancia().janela(); }

// Under X11 a key for a window a modal box blocks is dropped by the toolkit
// before any filter sees it: here it is read as the X server sent it, and
// held for the box. The X server's own map turns it into the key the
// toolkit would have made of it; a key outside that map (neither a letter,
// a digit nor a sign, an F-key, Enter, Esc, Tab, Backspace, Delete, the
// arrows, Home or End) is left to be dropped.
#ifdef PARVELA_XCB
class TeclasBloqueadas : public QAbstractNativeEventFilter {
 public:
  static void instala() {
    static TeclasBloqueadas* filtro = nullptr;
    if (filtro || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    filtro = new TeclasBloqueadas;
    qApp->installNativeEventFilter(filtro);
  }

  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
    if (tipo != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(mensagem);
    const uint8_t t = e->response_type & 0x7f;
    if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE) return false;
    const auto* k = static_cast<const xcb_key_press_event_t*>(mensagem);
    TeclasAposResposta& retidas = TeclasAposResposta::instancia();
    if (!retidas.bloqueada(janeladoid(k->event))) {
      // The map is read again for the next box: it may have changed.
      if (!QApplication::activeModalWidget()) simbolos_.clear();
      return false;
    }
    const std::unique_ptr<QKeyEvent> tecla = traduz(t == XCB_KEY_PRESS ? QEvent::KeyPress : QEvent::KeyRelease, k);
    if (!tecla) return false;
    retidas.retem(*tecla);
    return true;
  }

 private:
  static QWindow* janeladoid(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->handle() && w->winId() == id) return w;
    return nullptr;
  }

  // The X server's map of keys: the symbols of each key code.
  bool lemapa() {
    if (!simbolos_.empty()) return true;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    minimo_ = setup->min_keycode;
    const uint8_t quantos = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* r =
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, minimo_, quantos), nullptr);
    if (!r) return false;
    porcodigo_ = r->keysyms_per_keycode;
    const xcb_keysym_t* s = xcb_get_keyboard_mapping_keysyms(r);
    simbolos_.assign(s, s + xcb_get_keyboard_mapping_keysyms_length(r));
    free(r);
    return !simbolos_.empty();
  }

  xcb_keysym_t simbolo(xcb_keycode_t codigo, int coluna) const {
    const size_t i = size_t(codigo - minimo_) * porcodigo_ + size_t(coluna);
    return codigo >= minimo_ && coluna < porcodigo_ && i < simbolos_.size() ? simbolos_[i] : 0;
  }

  std::unique_ptr<QKeyEvent> traduz(QEvent::Type tipo, const xcb_key_press_event_t* k) {
    if (!lemapa()) return nullptr;
    const bool shift = k->state & XCB_MOD_MASK_SHIFT;
    const bool fixa = k->state & XCB_MOD_MASK_LOCK;
    const bool numerico = k->state & XCB_MOD_MASK_2;
    Qt::KeyboardModifiers mods;
    if (shift) mods |= Qt::ShiftModifier;
    if (k->state & XCB_MOD_MASK_CONTROL) mods |= Qt::ControlModifier;
    if (k->state & XCB_MOD_MASK_1) mods |= Qt::AltModifier;
    const xcb_keysym_t base = simbolo(k->detail, 0);
    xcb_keysym_t alto = simbolo(k->detail, 1);
    if (!alto) alto = base;
    // The keypad's digits with Num Lock.
    if (base >= 0xff80 && base <= 0xffbd) {
      mods |= Qt::KeypadModifier;
      const xcb_keysym_t s = numerico != shift ? alto : base;
      if (s >= 0xffb0 && s <= 0xffb9)
        return std::make_unique<QKeyEvent>(tipo, Qt::Key_0 + int(s - 0xffb0), mods,
                                           QString(QChar('0' + int(s - 0xffb0))));
      if (s == 0xff8d) return std::make_unique<QKeyEvent>(tipo, Qt::Key_Enter, mods, QStringLiteral("\r"));
      return nullptr;
    }
    // A letter is shifted by Caps Lock too.
    const bool letra = (base >= 'a' && base <= 'z') || (base >= 0xe0 && base <= 0xfe && base != 0xf7);
    const xcb_keysym_t s = (shift != (fixa && letra)) ? alto : base;
    if ((s >= 0x20 && s <= 0x7e) || (s >= 0xa0 && s <= 0xff)) {
      const QChar c{char16_t(s)};
      return std::make_unique<QKeyEvent>(tipo, int(c.toUpper().unicode()), mods, QString(c));
    }
    if (s >= 0xffbe && s <= 0xffc9) return std::make_unique<QKeyEvent>(tipo, Qt::Key_F1 + int(s - 0xffbe), mods);
    switch (s) {
      case 0xff0d: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Return, mods, QStringLiteral("\r"));
      case 0xff1b: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Escape, mods, QStringLiteral("\x1b"));
      case 0xff09: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Tab, mods, QStringLiteral("\t"));
      case 0xfe20: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Backtab, mods);
      case 0xff08: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Backspace, mods, QStringLiteral("\b"));
      case 0xffff: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Delete, mods);
      case 0xff50: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Home, mods);
      case 0xff51: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Left, mods);
      case 0xff52: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Up, mods);
      case 0xff53: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Right, mods);
      case 0xff54: return std::make_unique<QKeyEvent>(tipo, Qt::Key_Down, mods);
      case 0xff57: return std::make_unique<QKeyEvent>(tipo, Qt::Key_End, mods);
      default: return nullptr;
    }
  }

  std::vector<xcb_keysym_t> simbolos_;
  xcb_keycode_t minimo_ = 0;
  int porcodigo_ = 0;
};
#else
// Elsewhere the toolkit hands such a key to the filters, which hold it.
struct TeclasBloqueadas {
  static void instala() {}
};
#endif

// Enter or Esc that reaches the program just after a timed message went by
// itself was typed to close it, seen a moment before: it must not press the
// default button of the window below (an entry with empty plate boxes, a
// refusal nobody asked for). Only the first key counts, and only for a short
// while: a plate typed goes on as typed, and so does a later Enter. A
// question open by then takes its own keys.
//
// A key that a shortcut or an accelerator takes (F2 opening the exit window)
// never arrives as a key press: its shortcut override, which every key sends
// first, is the first key then, so the Esc that closes that window is the
// operator's own.
class RespostaAtrasada : public QObject {
 public:
  explicit RespostaAtrasada(int ms) : QObject(qApp), ms_(ms) {
    relogio_.start();
    qApp->installEventFilter(this);
    QTimer::singleShot(qMax(0, ms), this, &QObject::deleteLater);
  }

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    if (feito_ || !alvo->isWidgetType()) return false;
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (ehmeiatecla(k->key())) return false;
    if (e->type() == QEvent::ShortcutOverride) {
      // The answer is kept from any shortcut, so that it arrives here as the
      // key press that follows; any other key may be a shortcut's and ends
      // the wait now.
      const bool resposta = ehresposta(k);
      if (resposta) {
        e->accept();
        teclaresposta_ = k->key();
      } else {
        termina();
      }
      return resposta;
    }
    // The key press of the answer kept, or one sent with no override before
    // it, judged as it comes.
    const bool resposta = k->key() == teclaresposta_ || ehresposta(k);
    termina();
    return resposta;
  }

 private:
  bool ehresposta(const QKeyEvent* k) const {
    return (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) &&
           !(k->modifiers() & ~Qt::KeypadModifier) && !QApplication::activeModalWidget() && relogio_.elapsed() <= ms_;
  }
  void termina() {
    feito_ = true;
    deleteLater();
  }

  QElapsedTimer relogio_;
  qint64 ms_;
  bool feito_ = false;
  int teclaresposta_ = 0;  // the key whose override was taken as the answer
};

// The timed message follows a stored operation while the operator may
// already be typing the next plate, so it shows beside the work and never
// takes the keyboard: neither the activation nor the focus. The first key
// typed closes it. Enter and Esc, the keys that answered it, do only that;
// any other key goes on where it was typed. A window system that hands it
// the keyboard all the same gets the activation back at once, and a key
// that reaches it meanwhile goes on to the window it was shown over. A key
// meant for a question open by then is left to the question.
class MensagemPassageira : public QMessageBox {
 public:
  MensagemPassageira(QMessageBox::Icon icone, const QString& titulo, const QString& texto, QWidget* sobre,
                     int msrespostaatrasada)
      : QMessageBox(icone, titulo, texto, QMessageBox::Ok, sobre),
        sobre_(sobre),
        msrespostaatrasada_(msrespostaatrasada) {
    setObjectName(QStringLiteral("mensagemtemporizada"));
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    qApp->installEventFilter(this);
  }

  // Its time is up. The operator may be pressing Enter or Esc to close it
  // at that very moment: that key is his answer to it, not to the window.
  void passa() {
    if (isHidden()) return;
    fecha();
    new RespostaAtrasada(msrespostaatrasada_);
  }

  void fecha() {
    QWidget* ativa = QApplication::activeWindow();
    if (ativa == this) ativa = trabalho();
    accept();
    // Some window systems hand the activation on as a window goes, even one
    // that never had it: the window the operator works in keeps it.
    if (ativa) ativa->activateWindow();
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::WindowActivate)
      if (QWidget* t = trabalho()) t->activateWindow();
    return QMessageBox::event(e);
  }

  bool eventFilter(QObject* alvo, QEvent* e) override {
    if ((e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) || !alvo->isWidgetType()) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    auto* w = static_cast<QWidget*>(alvo);
    const bool nela = w->window() == this;
    // Half of a key (Shift, Ctrl ...) waits for the other half.
    const bool conta = !ehmeiatecla(k->key()) && !isHidden();
    const bool resposta = conta &&
                          (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Escape) &&
                          (nela || !QApplication::activeModalWidget());
    if (e->type() == QEvent::ShortcutOverride) {
      // Every key sends this first; a key a shortcut or an accelerator takes
      // (F2 opening the exit window) sends nothing more. Such a key closes
      // the message as any other and goes on to its shortcut; Enter or Esc
      // is kept from any shortcut, to close the message alone as its key
      // press.
      if (resposta) {
        e->accept();
        return true;
      }
      if (conta) fecha();
      return false;
    }
    if (conta) fecha();
    if (resposta) return true;
    if (!nela) return false;
    if (QWidget* t = trabalho()) {
      if (QWidget* destino = t->focusWidget() ? t->focusWidget() : t) {
        QKeyEvent copia(k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count());
        QCoreApplication::sendEvent(destino, &copia);
      }
    }
    return true;
  }

 private:
  // The window the operator works in: the one it was shown over.
  QWidget* trabalho() const { return sobre_ ? sobre_->window() : nullptr; }

  QPointer<QWidget> sobre_;
  int msrespostaatrasada_;
};

// A box that hands the keyboard to the bridge right before it goes.
template <class Caixa>
class CaixaRespondida : public Caixa {
 public:
  using Caixa::Caixa;
  void setVisible(bool visivel) override {
    if (!visivel && this->isVisible()) TeclasAposResposta::instancia().sai(this);
    Caixa::setVisible(visivel);
  }
};

// Runs a box the operator answers, modal, under the rule above; the box is
// the rule's to delete.
int responde(QDialog* caixa) {
  TeclasAposResposta& t = TeclasAposResposta::instancia();
  TeclasBloqueadas::instala();
  t.abre(caixa->parentWidget());
  auto respondida = std::make_shared<bool>(false);
  QObject::connect(caixa, &QDialog::finished, &t, [caixa, &t, respondida] {
    *respondida = true;
    t.respondida(caixa);
  });
  const QPointer<QDialog> guarda(caixa);
  t.mostra(caixa);
  const int r = caixa->exec();
  t.respondeu();
  // A box closed without an answer holds no keys and goes now.
  if (guarda && !*respondida) guarda->deleteLater();
  return r;
}

// A question's buttons answer their plain letters (S, N) at once, as Enter
// does: a key typed behind it already meets the question closed.
class CaixaPergunta : public CaixaRespondida<QMessageBox> {
 public:
  using CaixaRespondida<QMessageBox>::CaixaRespondida;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!(e->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
      for (QAbstractButton* b : buttons())
        if (!b->shortcut().isEmpty() && b->shortcut()[0].key() == Qt::Key(e->key())) {
          b->click();
          return;
        }
    CaixaRespondida<QMessageBox>::keyPressEvent(e);
  }
};
}  // namespace

void instalaplataformareal() {
  static PlataformaReal real;
  instalaPlataformaReal(&real);
}

void PlataformaReal::mensagem(const QString& texto, Icone icone, const QString& titulo) {
  responde(new CaixaRespondida<QMessageBox>(iconeQt(icone), titulo, texto, QMessageBox::Ok, janelaAtiva()));
}

Resposta PlataformaReal::pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao,
                                  const QString& titulo) {
  QMessageBox::StandardButtons b;
  switch (botoes) {
    case Botoes::Ok: b = QMessageBox::Ok; break;
    case Botoes::OkCancelar: b = QMessageBox::Ok | QMessageBox::Cancel; break;
    case Botoes::SimNao: b = QMessageBox::Yes | QMessageBox::No; break;
    case Botoes::SimNaoCancelar: b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
  }
  auto* caixa = new CaixaPergunta(iconeQt(icone), titulo, texto, b, janelaAtiva());
  if (auto* b = caixa->button(QMessageBox::Yes)) b->setText(QStringLiteral("&Sim"));
  if (auto* b = caixa->button(QMessageBox::No)) b->setText(QStringLiteral("&Não"));
  if (auto* b = caixa->button(QMessageBox::Cancel)) b->setText(QStringLiteral("Cancelar"));
  switch (padrao) {
    case Resposta::Ok: caixa->setDefaultButton(QMessageBox::Ok); break;
    case Resposta::Cancelar: caixa->setDefaultButton(QMessageBox::Cancel); break;
    case Resposta::Sim: caixa->setDefaultButton(QMessageBox::Yes); break;
    case Resposta::Nao: caixa->setDefaultButton(QMessageBox::No); break;
  }
  switch (responde(caixa)) {
    case QMessageBox::Ok: return Resposta::Ok;
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return Resposta::Cancelar;
  }
}

QString PlataformaReal::entrada(const QString& texto, const QString& titulo, const QString& padrao, bool senha) {
  auto* caixa = new CaixaRespondida<QInputDialog>(janelaAtiva());
  caixa->setWindowTitle(titulo);
  caixa->setLabelText(texto);
  caixa->setTextEchoMode(senha ? QLineEdit::Password : QLineEdit::Normal);
  caixa->setTextValue(padrao);
  const QPointer<QInputDialog> guarda(caixa);
  const bool ok = responde(caixa) == QDialog::Accepted;
  return ok && guarda ? guarda->textValue() : QString();
}

void PlataformaReal::mensagemTemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) {
  auto* caixa = new MensagemPassageira(iconeQt(icone), titulo, texto, janelaAtiva(), msrespostaatrasada_);
  if (segundos > 0) {
    const qint64 ms = qMin<qint64>(qint64(segundos) * 1000, std::numeric_limits<int>::max());
    QTimer::singleShot(int(ms), caixa, [caixa] { caixa->passa(); });
  }
  caixa->show();
}

QString PlataformaReal::arquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) {
  return QFileDialog::getOpenFileName(janelaAtiva(), titulo, pasta, filtro);
}

QString PlataformaReal::arquivoSalvar(const QString& titulo, const QString& caminho, const QString& filtro) {
  return QFileDialog::getSaveFileName(janelaAtiva(), titulo, caminho, filtro);
}

bool PlataformaReal::abreEndereco(const QUrl& url) {
  if (!enderecoPermitido(url)) return false;
  return QDesktopServices::openUrl(url);
}

void PlataformaReal::espera(const QString& legenda, int passos, const TrabalhoComPassos& trabalho) {
  sobaguarde(passos, legenda, trabalho);
}
