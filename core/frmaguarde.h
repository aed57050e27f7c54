#pragma once
#include <QPointer>
#include <QWidget>

class QGroupBox;
class QProgressBar;

// Progress shown while a long list is loaded or a report is computed; its
// callers drive it step by step.
class Frmaguarde : public QWidget {
  Q_OBJECT
 public:
  Frmaguarde();
  QProgressBar* ProgressBar;
  QGroupBox* Frame1;

  // Caption (the default "Aguarde ..." when empty) and the number of steps.
  void inicia(int passos, const QString& legenda = QString());
  // One step done: the bar moves and the window repaints.
  void avanca();
};

// The wait window's single instance; frmaguardeaberta only while it is open.
Frmaguarde* frmaguarde();
Frmaguarde* frmaguardeaberta();

// Shows the wait window for the lifetime of the object and unloads it at the
// end. The window may be gone before that (an inner step that used it too,
// or the user closing it): the guard then does nothing more.
class Aguarde {
 public:
  explicit Aguarde(int passos, const QString& legenda = QString());
  ~Aguarde();
  void avanca();

 private:
  QPointer<Frmaguarde> janela_;
};
