#pragma once
// The printer, as every print of the program reaches it. The program uses
// the system's default printer (core/impressorareal.h, installed by
// instalanucleo); tests install ImpressoraPdf, which writes each print job to
// its own PDF file and answers the printer dialog from a queue, so that no
// test prints on paper or waits for a dialog. Until the real printer is
// installed, and in a program without windows, there is no printer.
#include <QString>
#include <QStringList>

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
  virtual QStringList filas() { return {}; }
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
// The system's printer (not owned), which impressora() answers while no other
// is installed; set once by instalaimpressorareal() (core/impressorareal.h).
void instalaImpressoraReal(Impressora* i);

// No printer: what impressora() answers before the system's is installed.
class ImpressoraNenhuma : public Impressora {
 public:
  bool instalada() override { return false; }
  QPrinter* atual() override { return nullptr; }
  bool dialogo(QWidget*) override { return false; }
};

// The text receipt of every receipt printed on the mini printer (the yard's
// and the subscribers'): sends the text, followed by a line end, as a new
// temporary file in Windows-1252 with CR LF line ends, to the printing
// system's "lp" (looked up on PATH), which is waited for; the file is
// removed afterwards. The queue is the setting impressorarecibo, or the
// system's default. False when the text did not reach the printing system,
// with the reason for the operator.
struct Comprovante {
  bool impresso = false;
  QString motivo;
  explicit operator bool() const { return impresso; }
};
Comprovante imprimecomprovante(const QString& texto);
// The printing system's submit command found on PATH; empty when there is none.
QString programaimpressao();
