/*
 * Paints a fixed 25-pixel circle in the colour last set, inset by one pixel so its black outline
 * stays inside the widget.
 */
#include "yard/indicador.h"

#include <QPainter>

Indicador::Indicador(QWidget* pai) : QWidget(pai) {
  // 375 x 375 twips.
  setFixedSize(25, 25);
}

void Indicador::definepreenchimento(const QColor& cor) {
  cor_ = cor;
  update();
}

void Indicador::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(cor_);
  p.drawEllipse(rect().adjusted(1, 1, -2, -2));
}
