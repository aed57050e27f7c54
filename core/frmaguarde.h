#pragma once
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "core/plataforma.h"

class QGroupBox;
class QLabel;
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
  // What the work does, in the window's body as well as its title, which
  // the window manager may cut.
  QLabel* lbllegenda;

  // Caption (the default "Aguarde ..." when empty) and the number of steps.
  void inicia(int passos, const QString& legenda = QString());
  // One step done: the bar moves and the window repaints.
  void avanca();

 private:
  friend class Aguarde;
  int emuso_ = 0;  // the waits that show in it now, one inside the other
};

// The wait window's single instance; frmaguardeaberta only while it is open.
Frmaguarde* frmaguarde();
Frmaguarde* frmaguardeaberta();

// Shows the wait window for the lifetime of the object and unloads it at the
// end. A wait started inside another (an inner step of a load, or a timer
// that runs while the outer one repaints) shows in the same window and, at
// its end, gives the window back to the outer one as it was, which goes on
// stepping; only the outermost unloads it. The window may be gone before
// that (the user closing it): the guard then does nothing more.
class Aguarde {
 public:
  explicit Aguarde(int passos, const QString& legenda = QString());
  ~Aguarde();
  Aguarde(const Aguarde&) = delete;
  Aguarde& operator=(const Aguarde&) = delete;
  void avanca();

 private:
  // What the wait outside this one showed, given back at this one's end.
  struct Mostrada {
    QString legenda;
    int passos;
    int feitos;
  };
  QPointer<Frmaguarde> janela_;
  std::optional<Mostrada> fora_;
};

// Runs trabalho under the wait window, painted before trabalho starts
// (its first step may hold the thread for seconds); trabalho calls avanca
// after each of its passos steps.
void sobaguarde(int passos, const QString& legenda, const TrabalhoComPassos& trabalho);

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
