#pragma once
#include <QWidget>

#include "core/consultaslocaliza.h"
#include "core/funcoeslocaliza.h"
#include "core/listalocaliza.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The shared search window: finds a vehicle, a client, an operator or a
// subscriber contract for the window that opened it (funcoeslocaliza) and
// hands the row chosen (consultaslocaliza::Escolhida) back to the receiver
// that window gave.
class Frmlocaliza : public QWidget {
  Q_OBJECT
 public:
  Frmlocaliza();

  QLabel* lbltitulo;
  QLabel* Label1;
  QLabel* lbldestino;
  QLineEdit* txtnome;
  QRadioButton* optopcao[5];
  QPushButton* cmdbuscar;
  ListaLocaliza* lista;
  QPushButton* cmdselecionado;
  QPushButton* cmdsair;
  QPushButton* cmdnovocadastro;
  // Hidden context: caller's name, kind, and the open entry whose vehicle
  // the main window is changing.
  QLabel* lblnomedoform;
  QLabel* lbltipo;
  QLabel* lblcodigorecibo;
  // Where the chosen row goes, given by the window that opened the search,
  // and for whom and for which kind it was opened last.
  funcoeslocaliza::Devolucao devolucao;
  QString destino;

  // No rows, no choice, no sort, two columns, the first option: the window
  // opened for another kind or receiver.
  void recomeca();
  // The options and the first column's title as every kind starts them;
  // the kind then hides or names its own.
  void opcoesdotipo();

  // The button that Enter presses: cmdbuscar while the search text has
  // the focus, cmdselecionado after the list was clicked or focused.
  QPushButton* botaopadrao() const { return padrao_; }
  // The column the rows are kept sorted by (-1 none).
  int colunaordenada() const { return coluna_; }
  // Whether the list holds every row of its search.
  bool listacompleta() const;

  // The searches of the five options; each adjusts the third column, then
  // shows the first rows of its query at once; the list learns the others
  // by their identities a moment later, and reads their texts as they come
  // into view. They throw ErroBanco on a database failure.
  Q_INVOKABLE void carregalistaporpartedonome(const QString& texto, int tipo);
  Q_INVOKABLE void carregalistaporcodigo(const QString& texto, int tipo);
  Q_INVOKABLE void carregalistaporcodigodebarras(const QString& texto, int tipo);
  Q_INVOKABLE void carregalistaportelefone(const QString& texto, int tipo);
  Q_INVOKABLE void carregalistaporpis(const QString& texto, int tipo);
  // Hands back the selected row; nothing without one.
  Q_INVOKABLE void selecionado();

  // The kind held in lbltipo, as a number.
  int tipo() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buscar();
  void novocadastro();
  void definepadrao(QPushButton* b);
  void removeterceira();
  void adicionaterceira(const QString& titulo);
  // The search's first rows go into the list; the rest by their identities.
  void preenche(consultaslocaliza::Busca busca);
  int lote() const;
  void ordena(int coluna);
  static consultaslocaliza::Compara compara();

  QPushButton* padrao_ = nullptr;
  int coluna_ = -1;
};

// The search window's single instance.
Frmlocaliza* frmlocaliza();
