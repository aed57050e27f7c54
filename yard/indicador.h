#pragma once
// The small filled circle that shows whether the gate relay is on.
#include <QColor>
#include <QWidget>

class Indicador : public QWidget {
  Q_OBJECT
 public:
  explicit Indicador(QWidget* pai = nullptr);
  QColor preenchimento() const { return cor_; }
  void definepreenchimento(const QColor& cor);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QColor cor_ = Qt::white;
};
