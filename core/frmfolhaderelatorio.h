#pragma once
// The report sheet: the one window in which a document is seen before it is
// printed. Text reports arrive through funcoesgerais::mostrarelatorio;
// receipts and contracts load their template into txtrelatorio, replace its
// tags (rtf::substituimarcador) and call imprimir.
#include <QWidget>

class QAction;
class QGroupBox;
class QPrinter;
class QTextEdit;
class QTimer;
class QToolBar;

class Frmfolhaderelatorio : public QWidget {
  Q_OBJECT
 public:
  Frmfolhaderelatorio();

  QToolBar* barrarelatorio;
  QGroupBox* Frameprincipal;
  QTextEdit* txtrelatorio;
  // Delayed printing after the printer dialog.
  QTimer* tempoimprime;

  // Print margins of the formatted printing, in twips.
  static constexpr int MARGEM_ESQUERDA = 700;
  static constexpr int MARGEM_SUPERIOR = 2240;
  static constexpr int MARGEM_DIREITA = 1200;
  static constexpr int MARGEM_INFERIOR = 170;

  // Prints the sheet on the current printer: formatted with the margins
  // above when option "04" is on, plain text in "Courier New" when it is off.
  // True when the sheet reached the printer; otherwise the operator was told why.
  bool imprimir();
  // Prints the rich-text box page by page inside the margins (twips) on the
  // given printer, or the current printer when none is given. True when all
  // pages were printed.
  bool PrintRTF(QTextEdit* rtf, int margemesquerda, int margemsuperior, int margemdireita,
                int margeminferior, QPrinter* impressora = nullptr);

  // Loads a document (RTF, or plain text in the system's code page) in place
  // of the sheet's content. False when the file cannot be read; the sheet is
  // then left as it was.
  bool carregaarquivo(const QString& caminho);

  // Toolbar button n (1 to 9; 2, 5 and 8 are separators).
  QAction* botao(int n) const;

  // Folder of the open and save dialogs ("relatorios" of the data folder).
  static QString pastarelatorios();
  // The name the mailed report has always had; the file itself is written
  // to a temporary folder of its own for each send and removed after it,
  // since the program's folder may not be writable.
  static QString nomeanexoemail() { return QStringLiteral("Zaleno.txt"); }

  // The toolbar's commands.
  void abrir();
  void salvar();
  void editar();
  void imprimircomando();
  void enviar();
  void sair();

  // The window places its bar and centres its sheet itself: its natural
  // size is the sheet's with the bar above and a margin around.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void centralizaframe(int largura, int altura);
  void tempoimprime_Timer();
};

// The report sheet's single instance; frmfolhaderelatorioaberta only while
// it is open.
Frmfolhaderelatorio* frmfolhaderelatorio();
Frmfolhaderelatorio* frmfolhaderelatorioaberta();
