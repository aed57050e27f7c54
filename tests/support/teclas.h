#pragma once
// Keys as the operator presses them: to the widget that holds the focus.

#include <QApplication>
#include <QTest>
#include <QWidget>

// To the focused widget of janela, or to janela itself while none of its
// widgets holds the focus (a key the window's shortcuts answer still lands).
inline void teclanajanela(QWidget* janela, Qt::Key k) {
  QWidget* alvo = QApplication::focusWidget();
  QTest::keyClick(alvo && janela->isAncestorOf(alvo) ? alvo : janela, k);
}
