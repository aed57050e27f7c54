// Keys held around a box at a real X display (a virtual one, with the
// Brazilian layout, which scripts/telavirtual.sh starts for the test
// command): read from the X server's events with the keyboard's layout, its
// levels and its dead keys, they reach the window they were typed for as the
// toolkit would have read them. Skipped, saying why, where no such display
// can be had.
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <memory>

#include "core/plataformareal.h"
#include "tests/support/ambiente.h"

namespace {
// The X server's modifier bits a key is typed with.
constexpr uint16_t kShift = XCB_MOD_MASK_SHIFT;
constexpr uint16_t kCapsLock = XCB_MOD_MASK_LOCK;
constexpr uint16_t kNumLock = XCB_MOD_MASK_2;
constexpr uint16_t kAltGr = XCB_MOD_MASK_5;

// A key by its place on the keyboard (the XKB name of the key: AC01 is A on
// a QWERTY keyboard) and the modifiers held as it is typed.
struct Tecla {
  QByteArray nome;
  uint16_t mods = 0;
};
using Teclas = QList<Tecla>;

xcb_connection_t* conexao() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The key code of a key name in the X server's keymap; 0 when it has none.
xcb_keycode_t codigo(const QByteArray& nome) {
  xcb_connection_t* c = conexao();
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> ctx(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                 xkb_context_unref);
  const int32_t teclado = xkb_x11_get_core_keyboard_device_id(c);
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> mapa(
      xkb_x11_keymap_new_from_device(ctx.get(), c, teclado, XKB_KEYMAP_COMPILE_NO_FLAGS), xkb_keymap_unref);
  if (!mapa) return 0;
  const xkb_keycode_t k = xkb_keymap_key_by_name(mapa.get(), nome.constData());
  return k == XKB_KEYCODE_INVALID ? 0 : xcb_keycode_t(k);
}

// The name of the keyboard's first layout at the X server.
QString leiaute() {
  xcb_connection_t* c = conexao();
  std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> ctx(xkb_context_new(XKB_CONTEXT_NO_FLAGS),
                                                                 xkb_context_unref);
  std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> mapa(
      xkb_x11_keymap_new_from_device(ctx.get(), c, xkb_x11_get_core_keyboard_device_id(c), XKB_KEYMAP_COMPILE_NO_FLAGS),
      xkb_keymap_unref);
  return mapa ? QString::fromUtf8(xkb_keymap_layout_get_name(mapa.get(), 0)) : QString();
}

// Each key pressed and let go, addressed by the X server to janela, with
// the modifiers given: what the server sends a window while another has
// the keyboard, the one a box blocks.
void envia(QWindow* janela, const Teclas& teclas) {
  xcb_connection_t* c = conexao();
  const xcb_window_t id = xcb_window_t(janela->winId());
  const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  for (const Tecla& t : teclas)
    for (const uint8_t tipo : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
      xcb_key_press_event_t e{};
      e.response_type = tipo;
      e.detail = codigo(t.nome);
      e.time = XCB_CURRENT_TIME;
      e.root = raiz;
      e.event = id;
      e.same_screen = 1;
      e.state = t.mods;
      xcb_send_event(c, 0, id, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                     reinterpret_cast<const char*>(&e));
    }
  xcb_flush(c);
}

// The window the operator works in, with the box that gets the keys.
class Janela : public QWidget {
 public:
  Janela() {
    caixa = new QLineEdit(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(caixa);
    resize(300, 80);
  }
  QLineEdit* caixa;
};

// A box left up by keys that went astray is closed in the end, so that the
// test fails on what it sees instead of waiting inside it.
class Resgate {
 public:
  Resgate() {
    t_.setSingleShot(true);
    QObject::connect(&t_, &QTimer::timeout, [] {
      while (auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) m->reject();
    });
    t_.start(30000);
  }

 private:
  QTimer t_;
};

bool caixaaberta() {
  auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return m && m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed();
}
}  // namespace

Q_DECLARE_METATYPE(Teclas)

class TesteTeclasX11 : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !conexao())
      QSKIP(qPrintable(QStringLiteral("sem tela X11: ") +
                       qEnvironmentVariable("PARVELA_SEM_TELA", QStringLiteral("nenhuma tela virtual foi iniciada"))));
    // The display's layout is changed by the test command, at its own
    // virtual display alone: never the operator's.
    if (qEnvironmentVariable("PARVELA_TELA_VIRTUAL") != QLatin1String("1"))
      QSKIP("a tela X11 não é a virtual do comando de testes");
  }
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    processa();
    amb.reset();
  }

  // A box is up over the window; the keys are typed to the window it
  // blocks: the first, Enter, answers it, and the rest reach the window's
  // box once it is gone, with what the layout makes of them.
  // The rows of the Brazilian layout run where the display has it (the test
  // command asks for it); the others with any QWERTY layout.
  void teclasDaCaixa_data() {
    QTest::addColumn<bool>("brasileiro");
    QTest::addColumn<Teclas>("teclas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("letras") << false << Teclas{{"AC01"}, {"AE01"}} << QStringLiteral("a1");
    QTest::newRow("Shift") << false << Teclas{{"AC01", kShift}, {"AE01", kShift}} << QStringLiteral("A!");
    QTest::newRow("Caps Lock") << false
                               << Teclas{{"AC01", kCapsLock}, {"AE01", kCapsLock}, {"AC01", kCapsLock | kShift}}
                               << QStringLiteral("A1a");
    QTest::newRow("teclado numérico") << false << Teclas{{"KP1", kNumLock},  {"KPAD", kNumLock}, {"KP2", kNumLock},
                                                         {"KPMU", kNumLock}, {"KPSU"},           {"KPDV"}}
                                      << QStringLiteral("1+2*-/");
    QTest::newRow("AltGr") << true << Teclas{{"AD01", kAltGr}, {"AD02", kAltGr}, {"AE02", kAltGr}}
                           << QStringLiteral("/?²");
    QTest::newRow("tecla morta") << true << Teclas{{"AD11"}, {"AD03"}, {"AD11", kShift}, {"AC01"}, {"AE03"}}
                                 << QStringLiteral("éà3");
    QTest::newRow("Shift+Ç") << true << Teclas{{"AC10", kShift}, {"AC10"}} << QStringLiteral("Çç");
  }
  void teclasDaCaixa() {
    QFETCH(bool, brasileiro);
    QFETCH(Teclas, teclas);
    QFETCH(QString, esperado);
    if (brasileiro && !leiaute().contains(QLatin1String("Brazil")))
      QSKIP(qPrintable(QStringLiteral("o leiaute da tela virtual não é o brasileiro (setxkbmap br não o pôs): ") +
                       leiaute()));
    Janela janela;
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    janela.caixa->setFocus();
    const Resgate resgate;
    QTimer::singleShot(0, &janela, [&janela, teclas] {
      // Typed once the box is up, from inside the wait for its answer.
      QTimer::singleShot(0, &janela, [&janela, teclas] {
        if (QTest::qWaitFor(caixaaberta, 20000)) envia(janela.windowHandle(), Teclas{{"RTRN"}} + teclas);
      });
      PlataformaReal().mensagem(QStringLiteral("Aviso"), Icone::Informacao, QStringLiteral("Parvela"));
    });
    QTRY_COMPARE_WITH_TIMEOUT(janela.caixa->text(), esperado, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 20000);
  }
};

QTEST_MAIN(TesteTeclasX11)
#include "test_teclasx11.moc"
