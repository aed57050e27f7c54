#pragma once
// Keys as the operator presses them: to the widget that holds the focus.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

// To the focused widget of janela, or to janela itself while none of its
// widgets holds the focus (a key the window's shortcuts answer still lands).
inline void teclanajanela(QWidget* janela, Qt::Key k) {
  QWidget* alvo = QApplication::focusWidget();
  QTest::keyClick(alvo && janela->isAncestorOf(alvo) ? alvo : janela, k);
}

// A plate as operators type it, printed with its separator: keys typed
// first, then a text pasted with Ctrl+V (none when empty), then keys again.
// Every row gives the plate ABC1234.
inline void casosdaplaca() {
  QTest::addColumn<QString>("antes");
  QTest::addColumn<QString>("colado");
  QTest::addColumn<QString>("depois");
  QTest::newRow("com traco") << "abc-1234" << "" << "";
  QTest::newRow("com espaco") << "abc 1234" << "" << "";
  QTest::newRow("com ponto") << "abc.1234" << "" << "";
  QTest::newRow("sem separador") << "abc1234" << "" << "";
  QTest::newRow("digitos colados") << "abc-" << "12-34" << "";
  QTest::newRow("letras coladas") << "" << "a-b c" << "1234";
  QTest::newRow("placa colada") << ""
                                << "ABC1234"
                                << "";
  QTest::newRow("placa colada com traço e fim de linha") << ""
                                                         << "abc-1234\r\n"
                                                         << "";
  QTest::newRow("placa colada nos dígitos") << "abc"
                                            << "ABC 1234\n"
                                            << "";
  QTest::newRow("placa colada sobre outra") << "xyz9"
                                            << "abc.1234"
                                            << "";
  QTest::newRow("dígitos colados com as letras") << "a"
                                                 << "bc1234"
                                                 << "";
}

// Types (and pastes) a row of casosdaplaca into whatever has the focus.
inline void digitaplaca(const QString& antes, const QString& colado, const QString& depois) {
  for (const QChar c : antes) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  if (!colado.isEmpty()) {
    QGuiApplication::clipboard()->setText(colado);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
  }
  for (const QChar c : depois) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Types placa over the plate a record window shows, as the operator does:
// each box selected whole and typed over, the letters box first (it hands the
// focus to the other box once full).
inline void redigitaplaca(QLineEdit* letras, QLineEdit* resto, const QString& placa) {
  letras->setFocus();
  QTest::keyClick(letras, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(letras, placa.left(3));
  QTRY_VERIFY(resto->hasFocus());
  if (placa.size() > 3) {
    QTest::keyClick(resto, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(resto, placa.mid(3));
    QCOMPARE(letras->text() + resto->text(), placa.toUpper());
  }
}
