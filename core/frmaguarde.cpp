#include "core/frmaguarde.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/janelas.h"

Frmaguarde::Frmaguarde() {
  setObjectName(QStringLiteral("frmaguarde"));
  setWindowTitle(QStringLiteral("Aguarde ..."));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  ProgressBar = new QProgressBar(Frame1);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  auto* l1 = new QVBoxLayout(Frame1);
  l1->addWidget(ProgressBar);
  auto* l = new QVBoxLayout(this);
  l->addWidget(Frame1);
  resize(360, 80);
}

void Frmaguarde::inicia(int passos, const QString& legenda) {
  setWindowTitle(legenda.isEmpty() ? QStringLiteral("Aguarde ...") : legenda);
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
  janela_->inicia(passos, legenda);
  janela_->show();
  janelas::centraliza(janela_);
}

// Unloaded at once: a window closed with a deferred delete would be handed
// to the next Aguarde and destroyed under it while it shows progress.
Aguarde::~Aguarde() {
  if (janela_) {
    janela_->hide();
    delete janela_.data();
  }
}

void Aguarde::avanca() {
  if (janela_) janela_->avanca();
}
