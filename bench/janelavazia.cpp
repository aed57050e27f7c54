// The floor of the program's start-up: a Qt Widgets program that shows one
// window and ends as soon as it has been painted. It links Qt alone.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Janela : public QWidget {
  bool avisou = false;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QWidget::paintEvent(e);
    // The line parvela-bench times the start up to (kPintada there).
    if (!avisou) {
      avisou = true;
      std::fputs("pintada\n", stdout);
      std::fflush(stdout);
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Janela w;
  w.resize(400, 300);
  w.show();
  QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
  return app.exec();
}
