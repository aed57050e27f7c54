// Keys around the real platform's boxes: each key is acted on once, by the
// box or window it was typed for, in order: the key that raises a box or
// answers it is never handed on again, and the keys typed ahead of a box or
// behind its answer reach the box or window they were typed for, with the
// text the keyboard layout gave them.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/plataformareal.h"
#include "tests/support/ambiente.h"

namespace {
// A key as the window system hands it over: its code, modifiers and the
// text the layout made of it.
struct Tecla {
  Qt::Key codigo;
  QString texto;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
};
using Teclas = QList<Tecla>;

Tecla letra(char c) { return {Qt::Key(QChar(c).toUpper().unicode()), QString(QChar(c))}; }
Teclas texto(const char* t) {
  Teclas r;
  for (const char* c = t; *c; ++c) r << (*c == '\r' ? Tecla{Qt::Key_Return, QStringLiteral("\r")} : letra(*c));
  return r;
}
// A dead acute, then E: the layout hands over the accent with no text and
// the letter composed with it.
Teclas acentoe() { return {{Qt::Key_Dead_Acute, QString()}, {Qt::Key_E, QStringLiteral("é")}}; }
// AltGr held while Q is typed: the third level of the key, "/" on the
// Brazilian layout.
Teclas altgrq() { return {{Qt::Key_AltGr, QString()}, {Qt::Key_Q, QStringLiteral("/")}}; }
Teclas shiftcedilha() {
  return {{Qt::Key_Shift, QString()}, {Qt::Key_Ccedilla, QStringLiteral("Ç"), Qt::ShiftModifier}};
}

// Typed to janela now, each key pressed and let go, as the window system
// hands keys to a window of the program.
void envia(QWindow* janela, const Teclas& teclas) {
  for (const Tecla& t : teclas)
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
      if (!janela) return;
      QKeyEvent k(tipo, t.codigo, t.mods, t.texto);
      QCoreApplication::sendEvent(janela, &k);
    }
}
// Typed ahead: waiting in the queue, addressed to janela, until the program
// reads them.
void posta(QWindow* janela, const Teclas& teclas) {
  for (const Tecla& t : teclas)
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease})
      QCoreApplication::postEvent(janela, new QKeyEvent(tipo, t.codigo, t.mods, t.texto));
}

// The window the operator works in: Enter in its box asks (a message, or a
// question and, answered "Não", a second one) and leaves the key unaccepted,
// as a line edit does, so that the key goes on up to the window after the
// box is answered.
class Janela : public QWidget {
 public:
  explicit Janela(bool perguntas) {
    caixa = new QLineEdit(this);
    caixa->setObjectName(QStringLiteral("txtcaixa"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(caixa);
    connect(caixa, &QLineEdit::returnPressed, this, [this, perguntas] {
      ++enters;
      PlataformaReal real;
      if (!perguntas) {
        real.mensagem(QStringLiteral("Aviso"), Icone::Informacao, QStringLiteral("Parvela"));
        return;
      }
      if (real.pergunta(QStringLiteral("Primeira?"), Botoes::SimNao, Icone::Pergunta, Resposta::Sim,
                        QStringLiteral("Parvela")) == Resposta::Nao)
        real.pergunta(QStringLiteral("Segunda?"), Botoes::SimNao, Icone::Pergunta, Resposta::Sim,
                      QStringLiteral("Parvela"));
    });
    caixa->installEventFilter(this);
  }
  QLineEdit* caixa;
  int enters = 0;
  int shifts = 0;  // Shift presses that reached the box

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Shift) ++shifts;
    return false;
  }
};

// Records each box shown; the first gets resposta typed to it once it is
// up. A box beyond the ones expected, raised by a key acted on twice, is
// closed at once, so that the test goes on to tell what it saw.
class Caixas : public QObject {
 public:
  Caixas(Teclas resposta, qsizetype esperadas) : resposta_(std::move(resposta)), esperadas_(esperadas) {
    qApp->installEventFilter(this);
  }
  QStringList textos;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override {
    auto* m = qobject_cast<QMessageBox*>(alvo);
    if (e->type() != QEvent::Show || !m) return false;
    textos << m->text();
    if (textos.size() > esperadas_) QTimer::singleShot(0, m, [m] { m->reject(); });
    else if (textos.size() == 1 && !resposta_.isEmpty())
      QTimer::singleShot(0, m, [m, r = resposta_] { envia(m->windowHandle(), r); });
    return false;
  }

 private:
  Teclas resposta_;
  qsizetype esperadas_;
};

int shifts(const Teclas& teclas) {
  return int(std::count_if(teclas.cbegin(), teclas.cend(), [](const Tecla& t) { return t.codigo == Qt::Key_Shift; }));
}
}  // namespace

Q_DECLARE_METATYPE(Teclas)

class TesteTeclasResposta : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    processa();
    amb.reset();
  }

  // Enter in the window's box asks; adiante is typed ahead of the box,
  // resposta to the first box once it is up (its answer and what follows).
  // Every key lands once where it was typed for: the box's text, the boxes
  // asked, and one Enter acted on by the window.
  void teclaUmaVez_data() {
    QTest::addColumn<bool>("perguntas");
    QTest::addColumn<Teclas>("adiante");
    QTest::addColumn<Teclas>("resposta");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<QStringList>("caixas");
    const QStringList aviso{QStringLiteral("Aviso")};
    const QStringList duas{QStringLiteral("Primeira?"), QStringLiteral("Segunda?")};
    QTest::newRow("a tecla da resposta") << false << Teclas{} << texto("\r") << QString() << aviso;
    QTest::newRow("uma tecla depois") << false << Teclas{} << texto("\rab") << QStringLiteral("ab") << aviso;
    QTest::newRow("adiante de uma caixa") << false << texto("\rab") << Teclas{} << QStringLiteral("ab") << aviso;
    QTest::newRow("adiante de duas caixas") << true << texto("nnab") << Teclas{} << QStringLiteral("ab") << duas;
    QTest::newRow("duas caixas, depois da primeira")
        << true << Teclas{} << texto("nnab") << QStringLiteral("ab") << duas;
    QTest::newRow("tecla morta depois") << false << Teclas{} << texto("\r") + acentoe() + texto("3")
                                        << QStringLiteral("é3") << aviso;
    QTest::newRow("tecla morta adiante") << false << texto("\r") + acentoe() + texto("3") << Teclas{}
                                         << QStringLiteral("é3") << aviso;
    QTest::newRow("AltGr depois") << false << Teclas{} << texto("\r") + altgrq() << QStringLiteral("/") << aviso;
    QTest::newRow("AltGr adiante") << false << texto("\r") + altgrq() << Teclas{} << QStringLiteral("/") << aviso;
    QTest::newRow("Shift+Ç depois") << false << Teclas{} << texto("\r") + shiftcedilha() << QStringLiteral("Ç")
                                    << aviso;
  }
  void teclaUmaVez() {
    QFETCH(bool, perguntas);
    QFETCH(Teclas, adiante);
    QFETCH(Teclas, resposta);
    QFETCH(QString, esperado);
    QFETCH(QStringList, caixas);
    Janela janela(perguntas);
    janela.show();
    janela.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    janela.caixa->setFocus();
    QTRY_VERIFY(janela.caixa->hasFocus());
    Caixas vistas(resposta, caixas.size());
    posta(janela.windowHandle(), adiante);
    // The key that asks, pressed in the box as the operator presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Every key held goes on before one typed after them: once this one
    // reaches the box, so have they.
    envia(janela.windowHandle(), {{Qt::Key_Shift, QString()}});
    QTRY_COMPARE_WITH_TIMEOUT(janela.shifts, 1 + shifts(adiante) + shifts(resposta), 30000);
    QCOMPARE(vistas.textos, caixas);
    QCOMPARE(janela.caixa->text(), esperado);
    QCOMPARE(janela.enters, 1);
    QVERIFY(!QApplication::activeModalWidget());
  }
};

QTEST_MAIN(TesteTeclasResposta)
#include "test_teclasresposta.moc"
