#include "core/plataformareal.h"

#ifdef PARVELA_XCB
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>
#endif

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QInputMethod>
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

  // A key the window system hands to janela now is held: one for a window
  // the box up blocks, or any while keys are held behind an answer.
  bool segura(const QWindow* janela) const {
    return retendo_ || !fila_.isEmpty() || bloqueada(janela) || nafechada(const_cast<QWindow*>(janela));
  }

  // A key read as the window system sent it (TeclasBloqueadas), held in its
  // turn; false when it goes its way.
  bool retem(const QKeyEvent& k) { return guarda(&k); }

  // Run when a box is answered: an accent typed into the box and still
  // waiting for its letter goes with it.
  void (*esqueceacento)() = nullptr;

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
    // The toolkit composes a dead key with the key after it wherever that
    // key goes: the accent left in the box must not land on the next
    // window's text.
    QGuiApplication::inputMethod()->reset();
    if (esqueceacento) esqueceacento();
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
// held for the box; so is every key the rule above holds, so that all of
// them are read alike. libxkbcommon, the library the toolkit itself reads
// keys with, makes of it what the toolkit would: the keyboard's layout and
// levels (Shift, Caps Lock, Num Lock, AltGr) from the X server's keymap, and
// dead keys composed by the locale's compose table. The toolkit composes the
// keys it reads the same way; the compose state here sees every key press,
// so that an accent typed to one road composes with the letter typed to the
// other, and the toolkit's own is cleared when a key is taken from it.
#ifdef PARVELA_XCB
class TeclasBloqueadas : public QAbstractNativeEventFilter {
 public:
  static void instala() {
    static TeclasBloqueadas* filtro = nullptr;
    if (filtro || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
      return;
    filtro = new TeclasBloqueadas;
    qApp->installNativeEventFilter(filtro);
    TeclasAposResposta::instancia().esqueceacento = [] {
      if (filtro && filtro->composicao_) xkb_compose_state_reset(filtro->composicao_.get());
    };
  }

  bool nativeEventFilter(const QByteArray& tipo, void* mensagem, qintptr*) override {
    if (tipo != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(mensagem);
    const uint8_t t = e->response_type & 0x7f;
    if (t == XCB_MAPPING_NOTIFY || (eventoxkb_ && t == eventoxkb_ && mudouomapa(e))) {
      // Another layout (setxkbmap): read at the next key.
      esquecemapa();
      return false;
    }
    if (t != XCB_KEY_PRESS && t != XCB_KEY_RELEASE) return false;
    const auto* k = static_cast<const xcb_key_press_event_t*>(mensagem);
    if (!lemapa()) return false;
    const bool aperta = t == XCB_KEY_PRESS;
    TeclasAposResposta& retidas = TeclasAposResposta::instancia();
    const bool minha = retidas.segura(janeladoid(k->event)) || (aperta && compondo_);
    std::unique_ptr<QKeyEvent> tecla = le(aperta, k, minha);
    if (!minha) return false;
    // The toolkit never sees this key: a dead key it keeps waiting for it
    // would land on the next key it reads.
    if (aperta) QGuiApplication::inputMethod()->reset();
    if (!tecla) return aperta;  // a dead key waiting for its letter
    if (!retidas.retem(*tecla)) return false;
    return true;
  }

 private:
  struct LiberaContexto {
    void operator()(xkb_context* c) const { xkb_context_unref(c); }
    void operator()(xkb_keymap* m) const { xkb_keymap_unref(m); }
    void operator()(xkb_state* s) const { xkb_state_unref(s); }
    void operator()(xkb_compose_table* t) const { xkb_compose_table_unref(t); }
    void operator()(xkb_compose_state* s) const { xkb_compose_state_unref(s); }
  };
  template <class T>
  using Ptr = std::unique_ptr<T, LiberaContexto>;

  static QWindow* janeladoid(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows())
      if (w->handle() && w->winId() == id) return w;
    return nullptr;
  }

  // An XKB event saying the keyboard's map changed (a new keyboard or a new
  // map), by its kind in the second byte.
  static bool mudouomapa(const xcb_generic_event_t* e) {
    const uint8_t tipoxkb = reinterpret_cast<const uint8_t*>(e)[1];
    return tipoxkb == 0 /* XkbNewKeyboardNotify */ || tipoxkb == 1 /* XkbMapNotify */;
  }

  void esquecemapa() {
    estado_.reset();
    mapa_.reset();
  }

  // The locale the toolkit composes dead keys by: the C library's order of
  // the variables.
  static QByteArray localidade() {
    for (const char* v : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const QByteArray l = qgetenv(v);
      if (!l.isEmpty()) return l;
    }
    return QByteArrayLiteral("C");
  }

  // The X server's keymap, and the compose table of the locale.
  bool lemapa() {
    if (estado_) return true;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    if (!contexto_) {
      contexto_.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
      if (!contexto_) return false;
      uint8_t primeiro = 0;
      if (!xkb_x11_setup_xkb_extension(c, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                       XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &primeiro, nullptr))
        return false;
      eventoxkb_ = primeiro;
      tabela_.reset(
          xkb_compose_table_new_from_locale(contexto_.get(), localidade().constData(), XKB_COMPOSE_COMPILE_NO_FLAGS));
      if (tabela_) composicao_.reset(xkb_compose_state_new(tabela_.get(), XKB_COMPOSE_STATE_NO_FLAGS));
    }
    const int32_t teclado = xkb_x11_get_core_keyboard_device_id(c);
    if (teclado < 0) return false;
    mapa_.reset(xkb_x11_keymap_new_from_device(contexto_.get(), c, teclado, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (mapa_) estado_.reset(xkb_x11_state_new_from_device(mapa_.get(), c, teclado));
    if (!estado_) mapa_.reset();
    return bool(estado_);
  }

  // The key the toolkit makes of k: code, modifiers and text by the layout,
  // a dead key composed with the key after it (nullptr while it waits, and
  // for a key the toolkit makes nothing of). Every key press goes through
  // the compose state; only one the program takes (toma) ends a sequence
  // here, the toolkit ending the others itself.
  std::unique_ptr<QKeyEvent> le(bool aperta, const xcb_key_press_event_t* k, bool toma) {
    // The modifiers and the layout group as the event carries them: the
    // key's level is the one of the moment it was typed.
    const uint16_t s = k->state;
    xkb_state_update_mask(estado_.get(), s & ~(XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2) & 0xff, 0,
                          s & (XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2), 0, 0, (s >> 13) & 3);
    xkb_keysym_t simbolo = xkb_state_key_get_one_sym(estado_.get(), k->detail);
    QString texto = utf8(estado_.get(), k->detail);
    if (aperta && composicao_ && xkb_compose_state_feed(composicao_.get(), simbolo) == XKB_COMPOSE_FEED_ACCEPTED) {
      switch (xkb_compose_state_get_status(composicao_.get())) {
        case XKB_COMPOSE_COMPOSING: compondo_ = compondo_ || toma; return nullptr;
        case XKB_COMPOSE_COMPOSED: {
          char buf[64];
          const int n = xkb_compose_state_get_utf8(composicao_.get(), buf, sizeof buf);
          texto = QString::fromUtf8(buf, qBound(0, n, int(sizeof buf) - 1));
          simbolo = xkb_compose_state_get_one_sym(composicao_.get());
          xkb_compose_state_reset(composicao_.get());
          compondo_ = false;
          break;
        }
        case XKB_COMPOSE_CANCELLED:
          xkb_compose_state_reset(composicao_.get());
          compondo_ = false;
          break;
        case XKB_COMPOSE_NOTHING: break;
      }
    }
    if (!toma) return nullptr;
    Qt::KeyboardModifiers mods;
    if (s & XCB_MOD_MASK_SHIFT) mods |= Qt::ShiftModifier;
    if (s & XCB_MOD_MASK_CONTROL) mods |= Qt::ControlModifier;
    if (s & XCB_MOD_MASK_1) mods |= Qt::AltModifier;
    // The key let go is the one pressed, whatever its press was composed to.
    int codigo = 0;
    if (aperta) {
      codigo = teclaqt(simbolo, texto, mods);
      if (codigo) apertadas_[k->detail] = codigo;
    } else {
      codigo = apertadas_.take(k->detail);
      if (!codigo) codigo = teclaqt(simbolo, texto, mods);
    }
    if (!codigo) return nullptr;
    return std::make_unique<QKeyEvent>(aperta ? QEvent::KeyPress : QEvent::KeyRelease, codigo, mods, k->detail, simbolo,
                                       s, texto);
  }

  static QString utf8(xkb_state* estado, xkb_keycode_t codigo) {
    char buf[64];
    const int n = xkb_state_key_get_utf8(estado, codigo, buf, sizeof buf);
    return QString::fromUtf8(buf, qBound(0, n, int(sizeof buf) - 1));
  }

  // The toolkit's code of a key symbol: the keypad's keys with the keypad's
  // mark, the keys that name no character by their name, and any other by
  // its character, as the toolkit names it (the capital letter).
  static int teclaqt(xkb_keysym_t s, const QString& texto, Qt::KeyboardModifiers& mods) {
    static const QHash<xkb_keysym_t, int> nomeadas{
        {XKB_KEY_Return, Qt::Key_Return},
        {XKB_KEY_Escape, Qt::Key_Escape},
        {XKB_KEY_Tab, Qt::Key_Tab},
        {XKB_KEY_ISO_Left_Tab, Qt::Key_Backtab},
        {XKB_KEY_BackSpace, Qt::Key_Backspace},
        {XKB_KEY_Delete, Qt::Key_Delete},
        {XKB_KEY_Insert, Qt::Key_Insert},
        {XKB_KEY_Home, Qt::Key_Home},
        {XKB_KEY_End, Qt::Key_End},
        {XKB_KEY_Left, Qt::Key_Left},
        {XKB_KEY_Up, Qt::Key_Up},
        {XKB_KEY_Right, Qt::Key_Right},
        {XKB_KEY_Down, Qt::Key_Down},
        {XKB_KEY_Prior, Qt::Key_PageUp},
        {XKB_KEY_Next, Qt::Key_PageDown},
        {XKB_KEY_Shift_L, Qt::Key_Shift},
        {XKB_KEY_Shift_R, Qt::Key_Shift},
        {XKB_KEY_Control_L, Qt::Key_Control},
        {XKB_KEY_Control_R, Qt::Key_Control},
        {XKB_KEY_Alt_L, Qt::Key_Alt},
        {XKB_KEY_Alt_R, Qt::Key_Alt},
        {XKB_KEY_ISO_Level3_Shift, Qt::Key_AltGr},
        {XKB_KEY_Mode_switch, Qt::Key_AltGr},
        {XKB_KEY_Caps_Lock, Qt::Key_CapsLock},
        {XKB_KEY_Num_Lock, Qt::Key_NumLock},
        {XKB_KEY_KP_Enter, Qt::Key_Enter},
        {XKB_KEY_KP_Home, Qt::Key_Home},
        {XKB_KEY_KP_End, Qt::Key_End},
        {XKB_KEY_KP_Left, Qt::Key_Left},
        {XKB_KEY_KP_Up, Qt::Key_Up},
        {XKB_KEY_KP_Right, Qt::Key_Right},
        {XKB_KEY_KP_Down, Qt::Key_Down},
        {XKB_KEY_KP_Prior, Qt::Key_PageUp},
        {XKB_KEY_KP_Next, Qt::Key_PageDown},
        {XKB_KEY_KP_Insert, Qt::Key_Insert},
        {XKB_KEY_KP_Delete, Qt::Key_Delete},
        {XKB_KEY_KP_Begin, Qt::Key_Clear},
    };
    if (s >= XKB_KEY_KP_Space && s <= XKB_KEY_KP_Equal) mods |= Qt::KeypadModifier;
    if (const auto i = nomeadas.constFind(s); i != nomeadas.cend()) return *i;
    if (s >= XKB_KEY_F1 && s <= XKB_KEY_F35) return Qt::Key_F1 + int(s - XKB_KEY_F1);
    // The dead keys, in the same order in both.
    if (s >= XKB_KEY_dead_grave && s <= XKB_KEY_dead_longsolidusoverlay)
      return Qt::Key_Dead_Grave + int(s - XKB_KEY_dead_grave);
    if (texto.isEmpty() || !texto.at(0).isPrint()) return 0;
    const QString maiuscula = texto.toUpper();
    return maiuscula.size() == 1 ? maiuscula.at(0).unicode() : texto.at(0).unicode();
  }

  Ptr<xkb_context> contexto_;
  Ptr<xkb_keymap> mapa_;
  Ptr<xkb_state> estado_;
  Ptr<xkb_compose_table> tabela_;
  Ptr<xkb_compose_state> composicao_;
  QHash<xkb_keycode_t, int> apertadas_;  // key codes pressed, by the toolkit's code of their press
  uint8_t eventoxkb_ = 0;                // the XKB extension's event
  bool compondo_ = false;                // a dead key taken waits for its letter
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
  // From the first key on, so that the compose state knows an accent typed
  // before the first box.
  TeclasBloqueadas::instala();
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
