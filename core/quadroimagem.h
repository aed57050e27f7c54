#pragma once
// The reader's image box: a frame whose content its owner paints into
// (pbImageFrame of the fingerprint windows and of the companion), shared by
// parvela's windows and the companion, which links no window of parvela.
#include <QFrame>
#include <QPainter>
#include <functional>

class QuadroImagem : public QFrame {
 public:
  explicit QuadroImagem(QWidget* pai = nullptr) : QFrame(pai) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
  }
  std::function<void(QPainter*, const QRect&)> pinta;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QFrame::paintEvent(e);
    if (!pinta) return;
    QPainter p(this);
    pinta(&p, contentsRect());
  }
};
