#pragma once
// The system's printer and the PDF test double, over Qt's print support. The
// interface every print reaches is core/impressora.h.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/impressora.h"

// Makes the system's printer the one impressora() answers (instalanucleo).
void instalaimpressorareal();

class ImpressoraSistema : public Impressora {
 public:
  ImpressoraSistema();
  ~ImpressoraSistema() override;
  bool instalada() override;
  bool padrao() override;
  QStringList filas() override;
  QPrinter* atual() override;
  bool dialogo(QWidget* pai) override;

 private:
  std::unique_ptr<QPrinter> impressora_;
};

// Test double: installs itself while it lives. Each call of atual() starts a
// new PDF file in pasta (trabalho1.pdf, trabalho2.pdf, ...) on A4 paper.
class ImpressoraPdf : public Impressora {
 public:
  explicit ImpressoraPdf(const QString& pasta);
  ~ImpressoraPdf() override;

  bool existe = true;            // false: the machine has no printer
  QList<bool> respostasdialogo;  // answers of the printer dialog; empty: confirmed
  int dialogos = 0;              // how many times the dialog was shown
  QStringList arquivos;          // one PDF per job, in order
  QList<QStringList> trabalhos;  // what each finished job put on each page
  QStringList filasdosistema;    // what filas() answers

  bool instalada() override { return existe; }
  QStringList filas() override { return filasdosistema; }
  QPrinter* atual() override;
  bool dialogo(QWidget* pai) override;
  void impresso(const QStringList& paginas) override { trabalhos.append(paginas); }

 private:
  QString pasta_;
  std::unique_ptr<QPrinter> impressora_;
  Impressora* anterior_;
};
