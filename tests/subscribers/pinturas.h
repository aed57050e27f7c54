#pragma once
// What a label showed on screen: its text each time it was painted, so that
// a test sees a prompt was painted and not only set.
#include <QEvent>
#include <QLabel>
#include <QObject>
#include <QStringList>

class Pinturas : public QObject {
 public:
  explicit Pinturas(QLabel* l) : l_(l) { l->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) textos << l_->text();
    return false;
  }
  QStringList textos;

 private:
  QLabel* l_;
};
