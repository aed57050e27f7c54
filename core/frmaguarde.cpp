#include "core/frmaguarde.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QVBoxLayout>
#include <QWindow>

#include "core/janelas.h"

Frmaguarde::Frmaguarde() {
  setObjectName(QStringLiteral("frmaguarde"));
  setWindowTitle(QStringLiteral("Aguarde ..."));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  lbllegenda = new QLabel(QStringLiteral("Aguarde ..."), Frame1);
  lbllegenda->setObjectName(QStringLiteral("lbllegenda"));
  lbllegenda->setWordWrap(true);
  lbllegenda->setAlignment(Qt::AlignCenter);
  ProgressBar = new QProgressBar(Frame1);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  auto* l1 = new QVBoxLayout(Frame1);
  l1->addWidget(lbllegenda);
  l1->addWidget(ProgressBar);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Frame1);
  resize(360, 80);
}

void Frmaguarde::inicia(int passos, const QString& legenda) {
  const QString texto = legenda.isEmpty() ? QStringLiteral("Aguarde ...") : legenda;
  setWindowTitle(texto);
  lbllegenda->setText(texto);
  ProgressBar->setMaximum(passos > 0 ? passos : 1);
  ProgressBar->setValue(0);
}

void Frmaguarde::avanca() {
  if (ProgressBar->value() < ProgressBar->maximum()) ProgressBar->setValue(ProgressBar->value() + 1);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Frmaguarde* frmaguarde() { return janelas::instancia<Frmaguarde>(QStringLiteral("frmaguarde")); }
Frmaguarde* frmaguardeaberta() { return janelas::existente<Frmaguarde>(QStringLiteral("frmaguarde")); }

Aguarde::Aguarde(int passos, const QString& legenda) : janela_(frmaguarde()) {
  if (janela_->emuso_ > 0)
    fora_ = Mostrada{janela_->lbllegenda->text(), janela_->ProgressBar->maximum(), janela_->ProgressBar->value()};
  ++janela_->emuso_;
  janela_->inicia(passos, legenda);
  if (fora_) return;
  janela_->show();
  janelas::centraliza(janela_);
}

// The outermost unloads it at once: a window closed with a deferred delete
// would be handed to the next Aguarde and destroyed under it while it shows
// progress.
Aguarde::~Aguarde() {
  if (!janela_) return;
  if (--janela_->emuso_ > 0) {
    if (fora_) {
      janela_->inicia(fora_->passos, fora_->legenda);
      janela_->ProgressBar->setValue(fora_->feitos);
    }
    return;
  }
  janela_->hide();
  delete janela_.data();
}

void Aguarde::avanca() {
  if (janela_) janela_->avanca();
}

void sobaguarde(int passos, const QString& legenda, const TrabalhoComPassos& trabalho) {
  Aguarde aguarde(passos, legenda);
  // A window mapped but not yet drawn would show an empty frame until the
  // first step ends. What runs meanwhile (a timer's own wait) may close it.
  if (QPointer<Frmaguarde> janela = frmaguardeaberta()) {
    QElapsedTimer relogio;
    relogio.start();
    while (janela && !(janela->windowHandle() && janela->windowHandle()->isExposed()) && relogio.elapsed() < 500)
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    if (janela) janela->repaint();
  }
  trabalho([&aguarde] { aguarde.avanca(); });
}

EsperaCancelavel::EsperaCancelavel(int passos, qint64 limiar, const QString& texto)
    : passos_(passos > 0 ? passos : 1), limiar_(limiar), texto_(texto) {}

EsperaCancelavel::~EsperaCancelavel() {
  if (dialogo_) dialogo_->hide();
}

bool EsperaCancelavel::avanca(int passo, qint64 linhas) {
  if (cancelada_) return false;
  if (!dialogo_) {
    if (linhas < limiar_) return true;
    dialogo_ = std::make_unique<QProgressDialog>(texto_, QStringLiteral("Cancelar"), 0, passos_);
    dialogo_->setObjectName(nomedialogo());
    dialogo_->setWindowTitle(QStringLiteral("Parvela"));
    dialogo_->setWindowModality(Qt::ApplicationModal);
    // Shown now and kept until the work ends: the dialog neither waits for
    // its own estimate nor hides itself at the last step.
    dialogo_->setMinimumDuration(0);
    dialogo_->setAutoReset(false);
    dialogo_->setAutoClose(false);
    // Esc, the close button and "Cancelar" all stop the work.
    QObject::connect(dialogo_.get(), &QProgressDialog::canceled, [this] { cancelada_ = true; });
    QObject::connect(dialogo_.get(), &QDialog::rejected, [this] { cancelada_ = true; });
    dialogo_->setValue(qBound(0, passo, passos_));
    dialogo_->show();
    janelas::centraliza(dialogo_.get());
    ultima_.start();
    QCoreApplication::processEvents();
    return !cancelada_;
  }
  if (ultima_.elapsed() >= 50) {
    ultima_.restart();
    dialogo_->setValue(qBound(0, passo, passos_));
    QCoreApplication::processEvents();
  }
  return !cancelada_;
}
