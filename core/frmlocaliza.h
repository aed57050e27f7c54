#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QTreeView>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/consultaslocaliza.h"
#include "core/funcoeslocaliza.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The rows of a search, each by its rowid: the whole list's rowids are
// known (read at once, most of them on a thread of their own), and a row's
// texts are read by its rowid when the list shows it, so that a row costs the
// same to show wherever it lies and a row handed back is the row shown.
class ModeloLocaliza : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeloLocaliza(QObject* pai = nullptr);
  ~ModeloLocaliza() override;

  int rowCount(const QModelIndex& pai = QModelIndex()) const override;
  int columnCount(const QModelIndex& pai = QModelIndex()) const override;
  QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& i) const override;

  void definecolunas(int n);
  void definecabecalho(int coluna, const QString& texto);

  // No rows, and no search read on.
  void limpa();
  // The search's first `primeiras` rows, at once; the whole list follows
  // (recebe). Throws ErroBanco.
  void preenche(consultaslocaliza::Busca busca, int primeiras);
  // The search's whole list, read now. Throws ErroBanco.
  void preenchetoda(consultaslocaliza::Busca busca);
  // A row given whole (shown text, code, third value), not read by a
  // search, after the given ones before it (a search's rows go); answers
  // its place.
  int acrescenta(const QStringList& linha);
  bool avulsas() const { return avulsas_; }
  // The given rows in the order of `coluna` (the list's collation).
  void ordenaavulsas(int coluna);
  const consultaslocaliza::Busca& busca() const { return busca_; }

  // Whether every row of the search is in the list.
  bool completa() const { return completa_; }
  // Makes it so, reading the rest now when the thread has not brought it;
  // true when the rows shown changed places (the model was reset). Throws
  // ErroBanco.
  bool completaagora();
  // Takes the rowids the thread read, when it brought them; false
  // otherwise. *refeita tells whether the rows shown changed places.
  bool recebe(bool* refeita = nullptr);

  qint64 chave(int linha) const;
  int linhadachave(qint64 chave) const;
  // Reads the texts of rows [de, ate] not read yet. Throws ErroBanco.
  void garante(int de, int ate);
  // Whether the row's texts were read, and it was still in its table.
  bool lida(int linha) const;
  QString texto(int linha, int coluna) const;
  // Rows whose texts were read.
  int lidas() const { return int(onde_.size()); }

 signals:
  // A row was asked for that was not read yet.
  void faltamtextos();
  // The whole list's rowids are ready to be taken (recebe).
  void chavesprontas();

 private:
  bool aplica(std::vector<qint64> chaves, const std::vector<quint32>& marcas);
  void guardamarcas(const std::vector<qint64>& chaves, const std::vector<quint32>& marcas);
  void guarda(consultaslocaliza::Resultado r);

  int colunas_ = 2;
  QStringList cabecalhos_;
  consultaslocaliza::Busca busca_;
  bool avulsas_ = false;
  bool completa_ = true;
  std::vector<qint64> chaves_;
  // The texts read, in the batches they came in; where each rowid's lie.
  std::vector<consultaslocaliza::Resultado> blocos_;
  QHash<qint64, std::pair<int, int>> onde_;
  // Rows no longer in their table when their texts were read.
  QSet<qint64> perdidas_;
  // The mark of each row's sorted text as the whole list was read: a rowid
  // that names another row by the time it is shown is a row gone.
  QHash<qint64, quint32> marcas_;
  mutable bool pedida_ = false;
  consultaslocaliza::ChavesAoFundo fundo_;
};

// The search window's list: End, the scroll bar and the page keys reach any
// row at once; the rows on screen are read as they come into view.
class ListaLocaliza : public QTreeView {
  Q_OBJECT
 public:
  explicit ListaLocaliza(QWidget* pai = nullptr);
  ModeloLocaliza* modelo() const { return modelo_; }

  int linhas() const { return modelo_->rowCount(); }
  int colunas() const { return modelo_->columnCount(); }
  QString cabecalho(int coluna) const;
  // The row's shown text (read now when it was not). Throws ErroBanco.
  QString texto(int linha, int coluna) const;
  // The row the keyboard stands on, -1 for none; whether it is chosen.
  int linhaatual() const;
  bool escolhida() const;
  // Makes the row the current and chosen one, and shows it.
  void escolhe(int linha);
  // The code of the current row as it is shown; none when there is no
  // current row or its record had gone when it was to be read. Throws
  // ErroBanco.
  std::optional<QString> codigoatual();
  // Whether the list holds every row of its search.
  bool completa() const { return modelo_->completa(); }
  // Rows whose texts were read: the ones shown, not the others.
  int lidas() const { return modelo_->lidas(); }

  void limpa() { modelo_->limpa(); }
  int acrescenta(const QStringList& linha) { return modelo_->acrescenta(linha); }
  // A search in the list: its first screens now, the rest by its rowids.
  // Throws ErroBanco.
  void preenche(consultaslocaliza::Busca busca, int primeiras);
  // The list in the order of `coluna`, the current row kept (and chosen if
  // it was). Throws ErroBanco.
  void ordena(int coluna, const consultaslocaliza::Compara& compara,
              const consultaslocaliza::OrdenaTextos& ordenatextos, int primeiras);

 protected:
  QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Reads the texts of the rows on screen.
  void levisiveis();
  // The whole list now, for a move past the rows known.
  void completaagora();
  // The whole list arrived: the view keeps its current and first rows.
  void recebe();
  // Runs muda, which answers whether the rows changed places, and then
  // puts the current row and the first one shown back by their rowids.
  void mantemlugar(const std::function<bool()>& muda);

  ModeloLocaliza* modelo_;
};

// The shared search window: finds a vehicle, a client, an operator or a
// subscriber contract for the window that opened it (funcoeslocaliza) and
// hands the chosen code back to the receiver that window gave.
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
  // Where the chosen code goes, given by the window that opened the search.
  funcoeslocaliza::Devolucao devolucao;

  // The button that Enter presses: cmdbuscar while the search text has
  // the focus, cmdselecionado after the list was clicked or focused.
  QPushButton* botaopadrao() const { return padrao_; }
  // The column the rows are kept sorted by (-1 none).
  int colunaordenada() const { return coluna_; }
  // Whether the list holds every row of its search.
  bool listacompleta() const;

  // The searches of the five options; each adjusts the third column, then
  // shows the first rows of its query at once; the list learns the others
  // by their rowids a moment later, and reads their texts as they come into
  // view. They throw ErroBanco on a database failure.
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
  // The search's first rows go into the list; the rest by their rowids.
  void preenche(consultaslocaliza::Busca busca);
  int lote() const;
  void ordena(int coluna);
  static consultaslocaliza::Compara compara();

  QPushButton* padrao_ = nullptr;
  int coluna_ = -1;
};

// The search window's single instance.
Frmlocaliza* frmlocaliza();
