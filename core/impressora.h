#pragma once
// The printer, as every print of the program reaches it. The program uses
// the system's default printer; tests install ImpressoraPdf, which writes
// each print job to its own PDF file and answers the printer dialog from a
// queue, so that no test prints on paper or waits for a dialog.
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;
class QWidget;

class Impressora {
 public:
  virtual ~Impressora() = default;
  // False when the system has no default printer: a print would otherwise
  // go to whichever queue comes first by name.
  virtual bool instalada() = 0;
  // False when the system has no default printer, the one a text receipt
  // goes to when no receipt printer is chosen.
  virtual bool padrao() { return instalada(); }
  // The system's print queues by name, for the choice of a receipt printer.
  virtual QStringList filas();
  // The printer of the next print job, with what the printer dialog chose;
  // nullptr when no printer is installed.
  virtual QPrinter* atual() = 0;
  // The printer dialog on that printer; true when the operator confirmed it.
  virtual bool dialogo(QWidget* pai) = 0;
  // Told, after each job, what each page received (one text per page, its
  // lines separated by "\n"). Printers ignore it; the test double keeps it.
  virtual void impresso(const QStringList& paginas) { (void)paginas; }
};

// The installed printer service; the system's printer until a test installs its own.
Impressora& impressora();
// Installs i (not owned) and answers the previous one; nullptr restores the system's.
Impressora* instalaImpressora(Impressora* i);

class ImpressoraSistema : public Impressora {
 public:
  ImpressoraSistema();
  ~ImpressoraSistema() override;
  bool instalada() override;
  bool padrao() override;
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

  bool existe = true;           // false: the machine has no printer
  QList<bool> respostasdialogo; // answers of the printer dialog; empty: confirmed
  int dialogos = 0;             // how many times the dialog was shown
  QStringList arquivos;         // one PDF per job, in order
  QList<QStringList> trabalhos; // what each finished job put on each page
  QStringList filasdosistema;   // what filas() answers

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
