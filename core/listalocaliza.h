#pragma once
// The search window's list: the rows of a search by their records'
// identities (consultaslocaliza::Identidade), the whole list's identities
// read on a thread of their own, and a row's texts read through the search
// when the row comes into view.
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <QTreeView>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/banco.h"
#include "core/consultaslocaliza.h"

// A search's whole list of identities read on a thread of its own, with a
// connection of its own, so that the window shows its first rows at once and
// learns the list's length a moment later without waiting for it. A new read
// or the end of this object stops the one under way (its connection is
// interrupted), and a read starts only once the one before it has ended: one
// read runs at a time, however fast new ones are asked.
class LeituraAoFundo {
 public:
  LeituraAoFundo() = default;
  ~LeituraAoFundo();
  LeituraAoFundo(const LeituraAoFundo&) = delete;
  LeituraAoFundo& operator=(const LeituraAoFundo&) = delete;

  // Starts reading busca's identities; `pronto` runs on the reading thread
  // once it ends (read, failed or stopped). Throws ErroBanco when the file
  // cannot be named.
  void comeca(const consultaslocaliza::Busca& busca, std::function<void()> pronto);
  // Stops the read under way; its result is never taken.
  void para();
  // Stops every read and waits for its thread: no `pronto` runs after, and
  // no connection of these reads is left open.
  void encerra();
  // The identities of the read started last, once it ended well (taken once).
  std::optional<consultaslocaliza::Identidades> toma();
  // Whether the read started last ended without its identities (not stopped).
  bool falhou() const;
  // What made it fail, as the window tells a failure of the database.
  ErroBanco erro() const;

 private:
  struct Trabalho;
  void recolhe(bool todos);
  mutable std::mutex mutex_;
  std::shared_ptr<Trabalho> atual_;
  std::vector<std::pair<std::shared_ptr<Trabalho>, std::thread>> fios_;
};

// The rows of a search, each by its record's identity: the whole list's
// identities are known (the first screen's at once, the others from the
// thread), and a row's texts are read through the search when the list shows
// it, so that a row costs the same to show wherever it lies, and a row shows
// its record as it is now or leaves the list.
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
  // A row given whole (shown text, code, third value), not read by a
  // search, after the given ones before it (a search's rows go); answers
  // its place.
  int acrescenta(const QStringList& linha);
  bool avulsas() const { return avulsas_; }
  // The given rows in the order of `coluna` (the list's collation).
  void ordenaavulsas(int coluna);
  const consultaslocaliza::Busca& busca() const { return busca_; }
  // The same rows in the order of `ordenada` (the search sorted another
  // way): the whole list in that order is read on the thread, and the rows
  // shown stay as they are until it comes (recebe). Throws ErroBanco when
  // the file cannot be named.
  void ordena(consultaslocaliza::Busca ordenada);
  // Whether a list in another order is awaited.
  bool ordenando() const { return ordenada_.has_value(); }
  // The awaited order could not be read on the thread: the rows shown stay
  // as they are, and the list is not read here in its place. Throws the
  // thread's failure, to be told.
  [[noreturn]] void largaordem();

  // Whether every row of the search is in the list, in its order.
  bool completa() const { return completa_ && !ordenada_; }
  // Makes it so, reading the rest now on this thread; only for a whole-list
  // read that failed on its own. True when the rows shown changed places.
  // Throws ErroBanco.
  bool completaagora();
  // Takes the identities the thread read, when it brought them; false
  // otherwise. *refeita tells whether the rows shown changed places (always
  // so for a list in another order, which takes the place of the rows
  // shown).
  bool recebe(bool* refeita = nullptr);
  // Whether the whole-list read of this search, or of the order awaited,
  // failed on its thread.
  bool falhou() const { return !completa() && fundo_.falhou(); }

  // The record of a row of the list (a valid row).
  consultaslocaliza::Identidade identidade(int linha) const;
  // What the operator sees of a row: the texts it shows and the stored row
  // they were read from (none when not read). Of twins that look alike,
  // only the stored row tells which one it is.
  struct Visto {
    QStringList textos;
    std::optional<consultaslocaliza::Origem> origem;
  };
  Visto visto(int linha) const;
  // The rowid of the stored row the row shows; none when not read.
  std::optional<qint64> linhaguardada(int linha) const;
  // Where a row the operator saw stands now: its record's code and what it
  // showed, read again now through the search.
  struct Posto {
    // The row of that code that shows what was seen; else one of its rows,
    // showing what is stored under the code now (a row found gone last);
    // -1 when no row of the code is listed.
    int linha = -1;
    // Whether that row still shows what was seen: the record the operator
    // saw. Never when no texts were seen: nothing to compare.
    bool mostra = false;
  };
  // The one rule by which the list puts a row back (a sort, a list made
  // again) and Enter hands one back: every row of the code is read again,
  // `preferida` looked at first. Throws ErroBanco.
  Posto posto(const consultaslocaliza::Identidade& id, const Visto& visto, int preferida = -1);
  // The row whose texts are kept whatever the others' are dropped (the one
  // the keyboard stands on); -1 none. What the operator saw of it is taken
  // once it is seen (ve).
  void guarda(int linha);
  // The operator sees the row stood on now, as it shows: those are the
  // texts chosen. Taken once, until another row is stood on.
  void ve();
  // The rule every road that reads a row again or moves the choice keeps:
  // whether the row shows what the operator saw (read, not found gone, the
  // same texts, read from the same stored row or from a twin alike in every
  // field). Never when nothing was seen.
  bool mostra(int linha, const Visto& visto) const;
  // How many rows' texts are kept before they are dropped.
  void definelimitetextos(int n) { limitetextos_ = n; }
  // The row of a place among the given rows, -1 when it left.
  int linhadolugar(quint32 lugar) const;
  // The place of a row, kept while rows around it come and go.
  quint32 lugar(int linha) const { return linhas_[size_t(linha)]; }
  // Reads the texts of rows [de, ate] through the search: those not read yet
  // or, with `denovo`, all of them. A row whose record is gone or no longer
  // found leaves the list a moment later (tiraperdidas), not now: this runs
  // while the list is painted or scrolled. Throws ErroBanco.
  void garante(int de, int ate, bool denovo = false);
  // The rows found gone leave the list now. Never while it is painted.
  void tiraperdidas();
  // Whether the row's texts were read, and it was still in its search.
  bool lida(int linha) const;
  // Whether the row was found gone and is about to leave the list.
  bool perdida(int linha) const;
  // The texts the row shows (none when not read).
  QStringList textos(int linha) const;
  QString texto(int linha, int coluna) const { return textos(linha).value(coluna); }
  // Rows whose texts are kept.
  int lidas() const { return int(textos_.size()); }
  // How many reads of rows went well, so far.
  quint64 leiturasfeitas() const { return leituras_; }

 signals:
  // A row was asked for that was not read yet.
  void faltamtextos();
  // The whole list's identities are ready to be taken (recebe).
  void identidadesprontas();
  // A read showed the row stood on other than the operator saw it: another
  // record stands under its code, or the same one changed. It shows what is
  // stored now, and is no longer what the operator chose.
  void guardadamudou();

 private:
  bool aplica(consultaslocaliza::Identidades ids);
  void aplicaordenada(consultaslocaliza::Identidades ids);
  // The places of ids, but for the rows found gone since the thread read
  // them.
  std::vector<quint32> semasqueforam(const consultaslocaliza::Identidades& ids) const;
  // Reads the texts of these rows (ascending): see garante.
  void le(const std::vector<int>& linhas, bool denovo);

  int colunas_ = 2;
  QStringList cabecalhos_;
  consultaslocaliza::Busca busca_;
  // The search in the order awaited from the thread (a header click).
  std::optional<consultaslocaliza::Busca> ordenada_;
  bool avulsas_ = false;
  bool completa_ = true;
  // The identities of the list as last read whole (or of its first rows),
  // and the rows of the list as places in them, in ascending order but for
  // given rows sorted.
  consultaslocaliza::Identidades ids_;
  std::vector<quint32> linhas_;
  // The texts read, by place in ids_: what each row shows, which also tells
  // apart the rows of a code that repeats.
  QHash<quint32, QStringList> textos_;
  // The stored row each row's texts were read from, by place, beside them.
  QHash<quint32, consultaslocaliza::Origem> origens_;
  // Kept texts are the rows on screen and near it, not a copy of the table.
  int limitetextos_ = 20000;
  // The place whose texts are never dropped with the others (guarda): what
  // the operator saw of the row stood on is what Enter compares.
  std::optional<quint32> guardada_;
  // What the operator saw of that row; none until it was seen.
  std::optional<Visto> vistos_;
  // Rows found gone, by place in ids_ (no row moves down the list until they
  // leave it); and every code found gone since the whole list under way
  // began, kept out of it when it comes.
  QSet<quint32> atirar_;
  QSet<consultaslocaliza::Identidade> foram_;
  bool remocaopedida_ = false;
  quint64 leituras_ = 0;
  // Asks for the rows painted without texts to be read once the painting
  // is over: data() cannot read, nor tell a failure.
  QTimer* const pedido_;
  LeituraAoFundo fundo_;
};

// The search window's list: End, the scroll bar and the page keys reach any
// row at once, once the list knows its length; the rows on screen are read
// as they come into view.
class ListaLocaliza : public QTreeView {
  Q_OBJECT
 public:
  explicit ListaLocaliza(QWidget* pai = nullptr);
  ModeloLocaliza* modelo() const { return modelo_; }

  int linhas() const { return modelo_->rowCount(); }
  int colunas() const { return modelo_->columnCount(); }
  QString cabecalho(int coluna) const;
  // The row's shown text, read now (with the rows after it) when it was not;
  // empty for a row found gone. Throws ErroBanco.
  QString texto(int linha, int coluna);
  // The row the keyboard stands on, -1 for none; whether it is chosen.
  int linhaatual() const;
  bool escolhida() const;
  // Makes the row the current and chosen one, and shows it.
  void escolhe(int linha);
  // What Enter found of the record of the current row (codigoatual).
  enum class Achado {
    // No row stood on, or its texts could not be read.
    Nenhum,
    // The record the row shows, still as shown: its code is handed back.
    Mostrado,
    // Gone, or no longer found by the search: the row has left the list.
    Saiu,
    // Another record, or the same one changed, stands under its code now:
    // the row shows it, and nothing is chosen.
    Mudou,
    // The record, still as shown, has no code (an older data folder's):
    // there is nothing to hand back that names it and no other.
    SemCodigo,
  };
  // The code of the current row when its record, read again now, is still
  // the one the row shows (its code and its texts; a row whose texts were
  // never seen is not). Throws ErroBanco.
  Achado codigoatual(QString* codigo);
  // Whether the list holds every row of its search.
  bool completa() const { return modelo_->completa(); }
  // Rows whose texts were read: the ones shown, not the others.
  int lidas() const { return modelo_->lidas(); }

  void limpa();
  int acrescenta(const QStringList& linha) { return modelo_->acrescenta(linha); }
  // A search in the list: its first screens now, the rest by their
  // identities. Throws ErroBanco.
  void preenche(consultaslocaliza::Busca busca, int primeiras);
  // The list in the order of `coluna`, read whole on the thread; the rows
  // shown stay, and answer the keys, until it comes. Then the row the
  // keyboard stands on is put back (chosen only if it was and still shows
  // what it showed) and shown, unless the operator scrolled the list since.
  // Throws ErroBanco.
  void ordena(int coluna, const consultaslocaliza::Compara& compara,
              const consultaslocaliza::OrdenaTextos& ordenatextos);

 protected:
  QModelIndex moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void rowsAboutToBeRemoved(const QModelIndex& pai, int de, int ate) override;

 private:
  // A row as the operator left it: its record, what it showed, whether it
  // was chosen.
  struct Lugar {
    consultaslocaliza::Identidade id;
    ModeloLocaliza::Visto visto;
    bool escolhida = false;
  };
  std::optional<Lugar> lugarde(const QModelIndex& i) const;
  // Makes that row current again (ModeloLocaliza::posto), chosen only if
  // it was and still shows what it showed; false when no row of its code
  // is listed. Throws ErroBanco.
  bool recoloca(const Lugar& l);
  // The operator moved: the moves that waited for the whole list are
  // forgotten, and a sorted list that comes shows the row they chose.
  void esquecependentes();
  // Reads the texts of the rows on screen; again when they came into view.
  void levisiveis();
  // The whole list arrived: the view keeps its current and first rows, then
  // makes the move asked before the list knew its length.
  void recebe();
  // The list in the order awaited arrived (or could not be read, which is
  // told): the row the keyboard stands on is put back, then the moves made.
  void recebeordenada();
  // The move asked before the list knew its length (End, or the bar taken
  // to its end), then the rows on screen read.
  void fazpendentes(bool fim, bool fundo);
  // Runs muda, which answers whether the rows changed places, and then
  // puts the current row and the first one shown back by their records.
  void mantemlugar(const std::function<bool()>& muda);
  // End took the keyboard to the last row: what the rows on screen show
  // now is what the operator saw there.
  void guardafim();

  ModeloLocaliza* modelo_;
  // End pressed before the whole list came.
  bool fimpendente_ = false;
  // The scroll bar dragged to its end by the operator before the whole list
  // came.
  bool fundopendente_ = false;
  // The sorted list, once it comes, shows the row put back: no scroll of
  // the list by the operator came after the header click.
  bool mostrar_ = false;
  // A key is being handled: a move it makes is the operator's.
  bool teclado_ = false;
  // The keyboard stands on the last row because End took it there: rows
  // found gone under it leave it on the last row as stored.
  bool nofim_ = false;
  // The texts of the rows on screen when End took the keyboard there, by
  // place: a row above those found gone is chosen only while it shows them.
  QHash<quint32, ModeloLocaliza::Visto> vistasnofim_;
  // The program, not the operator, is moving the current row.
  bool colocando_ = false;
  // The rows last read on screen.
  std::pair<int, int> vistas_{-1, -1};
  // A read of the rows on screen failed and was told: the next ones that
  // fail are not, until one goes well (a scroll step would tell it again).
  bool falhadita_ = false;
};
