#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QGroupBox;
class QProgressBar;
class QProgressDialog;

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

// Runs trabalho under the wait window, painted before trabalho starts
// (its first step may hold the thread for seconds); trabalho calls avanca
// after each of its passos steps.
void sobaguarde(int passos, const QString& legenda,
                const std::function<void(const std::function<void()>& avanca)>& trabalho);

// Progress of a long piece of work that the operator may stop: a standard
// progress dialog with "Cancelar", shown only once the work has gone past
// `limiar` rows, so that a short one shows nothing and costs nothing. While it
// shows it is modal, so the operator's keys and clicks reach it and nothing
// else, and it is repainted a few times a second, not at every step.
class EsperaCancelavel {
 public:
  EsperaCancelavel(int passos, qint64 limiar, const QString& texto);
  ~EsperaCancelavel();
  EsperaCancelavel(const EsperaCancelavel&) = delete;
  EsperaCancelavel& operator=(const EsperaCancelavel&) = delete;

  // The work has reached step `passo` (0 to passos) with `linhas` rows done.
  // False once the operator has cancelled: the work stops.
  bool avanca(int passo, qint64 linhas);
  bool cancelada() const { return cancelada_; }
  // The dialog while it shows; nullptr before the threshold.
  QProgressDialog* dialogo() const { return dialogo_.get(); }

  static QString nomedialogo() { return QStringLiteral("esperacancelavel"); }

 private:
  int passos_;
  qint64 limiar_;
  QString texto_;
  std::unique_ptr<QProgressDialog> dialogo_;
  QElapsedTimer ultima_;
  bool cancelada_ = false;
};
