#include "core/impressorareal.h"

#include <QDir>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

void instalaimpressorareal() {
  static ImpressoraSistema sistema;
  instalaImpressoraReal(&sistema);
}

ImpressoraSistema::ImpressoraSistema() = default;
// The printer lives as long as the program; it is not destroyed after the
// application object is gone, when its print system may be gone too.
ImpressoraSistema::~ImpressoraSistema() { (void)impressora_.release(); }

QStringList ImpressoraSistema::filas() { return QPrinterInfo::availablePrinterNames(); }

bool ImpressoraSistema::instalada() { return !QPrinterInfo::defaultPrinterName().isEmpty(); }

bool ImpressoraSistema::padrao() { return !QPrinterInfo::defaultPrinterName().isEmpty(); }

QPrinter* ImpressoraSistema::atual() {
  if (!instalada()) return nullptr;
  // Kept between jobs, so that what the printer dialog chose holds for the
  // prints that follow it.
  if (!impressora_) impressora_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return impressora_.get();
}

bool ImpressoraSistema::dialogo(QWidget* pai) {
  QPrinter* p = atual();
  if (!p) return false;
  QPrintDialog dialogo(p, pai);
  return dialogo.exec() == QDialog::Accepted;
}

ImpressoraPdf::ImpressoraPdf(const QString& pasta)
    : pasta_(pasta),
      impressora_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      anterior_(instalaImpressora(this)) {
  QDir().mkpath(pasta_);
  impressora_->setOutputFormat(QPrinter::PdfFormat);
  impressora_->setPageSize(QPageSize(QPageSize::A4));
}

ImpressoraPdf::~ImpressoraPdf() { instalaImpressora(anterior_); }

QPrinter* ImpressoraPdf::atual() {
  if (!existe) return nullptr;
  const QString arquivo = QDir(pasta_).filePath(QStringLiteral("trabalho%1.pdf").arg(arquivos.size() + 1));
  arquivos.append(arquivo);
  impressora_->setOutputFileName(arquivo);
  return impressora_.get();
}

bool ImpressoraPdf::dialogo(QWidget*) {
  ++dialogos;
  if (!existe) return false;
  return respostasdialogo.isEmpty() ? true : respostasdialogo.takeFirst();
}
