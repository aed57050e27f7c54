#pragma once
// The queries of the search window, one per search option, by search kind
// (1 vehicles, 2 clients, 3 and 4 operators, 5 and 52 subscriber
// contracts, 6 payment methods, 7 suppliers). The typed text is bound into the LIKE pattern, never joined
// into the SQL: a quote finds what it finds, and "%" and "_" still act as
// wildcards as they always did. A plate is found in any spelling (placa.h).
#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct sqlite3;

namespace consultaslocaliza {

// Rows of a search: per row the shown text, the record's codigo (what the
// hand-back reads) and, with three columns, the third column's value; and
// the row's rowid, which names it in the table. Every value lies in one
// buffer, read straight from SQLite.
class Resultado {
 public:
  Resultado() = default;
  explicit Resultado(int colunas) : colunas_(colunas) {}
  int colunas() const { return colunas_; }
  qsizetype linhas() const { return fins_.size() / colunas_; }
  QStringView valor(qsizetype linha, int coluna) const {
    const qsizetype i = linha * colunas_ + coluna;
    const qsizetype inicio = i == 0 ? 0 : qsizetype(fins_[i - 1]);
    return QStringView(textos_).mid(inicio, qsizetype(fins_[i]) - inicio);
  }
  qint64 chave(qsizetype linha) const { return chaves_.value(linha, -1); }

  // For the reader: adds to the value being read (UTF-8 bytes), then ends it.
  void acrescenta(const char* utf8, qsizetype tamanho);
  void acrescenta(QLatin1StringView texto) { textos_.append(texto); }
  void acrescenta(QStringView texto) { textos_.append(texto); }
  void fechavalor() { fins_.append(quint32(textos_.size())); }
  void acrescentachave(qint64 rowid) { chaves_.append(rowid); }

 private:
  int colunas_ = 2;
  QString textos_;
  // Where each value ends, row after row.
  QList<quint32> fins_;
  QList<qint64> chaves_;
};

// The patterns: "t%" for a text of exactly one character under the
// one-character rule, "%t%" otherwise.
QString padraocontem(const QString& texto);
QString padraoregraumcaractere(const QString& texto);

// How the column a search is sorted by compares two of its texts (UTF-8):
// negative, zero or positive.
using Compara = std::function<int(QByteArrayView, QByteArrayView)>;
// The places of a whole column of texts in that same order, ties in their
// place; safe to run on any thread.
using OrdenaTextos = std::function<std::vector<qsizetype>(const std::vector<QStringView>&)>;

// One search as the window lists it: the rows its option finds, in the
// order asked, read a batch at a time as the list is scrolled. Each batch is
// a query of its own that goes on after the last row read (its value in the
// order, then its rowid), so nothing stays open between batches: the
// connection keeps seeing what other counters write, and a row added or
// taken away meanwhile neither repeats nor hides another.
class Busca {
 public:
  // A search of nothing: a kind the option does not know.
  Busca() = default;
  // The rows of `tabela` (on the kind's connection) that `condicao` finds
  // with its bound values; `expressoes` are the SQL of the shown text, the
  // code and, when there is one, the third value.
  Busca(int tipo, QString tabela, QString condicao, QVariantMap valores, QStringList expressoes);

  int colunas() const { return int(expressoes_.size()) == 3 ? 3 : 2; }
  // The column the rows are sorted by, by its texts as compara orders them
  // and ties in table order; -1 (or a column the search does not have):
  // table order. The whole list (todaschaves) is sorted by ordenatextos,
  // in the same order. The reading starts again from the first row.
  void ordena(int coluna, Compara compara, OrdenaTextos ordenatextos = {});
  // Back to before the first row.
  void recomeca();
  // Whether every row was read.
  bool fim() const { return fim_; }
  // Whether the search lists anything at all (a kind the option knows).
  bool valida() const { return !expressoes_.isEmpty(); }
  // The next rows, at most `quantas`. Throws ErroBanco.
  Resultado proximas(int quantas);
  // The rowid of every row the search finds, in its order: the whole list
  // in one compact read, no shown text. On the program's connection when h
  // is null, else on h (a connection of another thread, with the program's
  // functions); gives up, answering nothing, once *parar is set. Throws
  // ErroBanco.
  // A sorted list also fills marcas, when given, with a mark of each row's
  // sorted text (marca), in the same order: a rowid the table gives to
  // another row once its row is deleted is found out by it (ordenadapor).
  std::optional<std::vector<qint64>> todaschaves(sqlite3* h = nullptr, const std::atomic<bool>* parar = nullptr,
                                                 std::vector<quint32>* marcas = nullptr) const;
  // The column a sorted list is sorted by; -1 in table order.
  int ordenadapor() const { return chaveordem().isEmpty() ? -1 : ordem_; }
  static quint32 marca(QStringView texto) { return quint32(qHash(texto)); }
  // The rows named by their rowids, read in one query whatever their place
  // in the list; a rowid no longer in the table is not among them. Throws
  // ErroBanco.
  Resultado daschaves(const std::vector<qint64>& chaves) const;
  // The file the search reads. Throws ErroBanco.
  QString arquivo() const;

 private:
  QString chaveordem() const;

  int tipo_ = 0;
  QString tabela_;
  QString condicao_;
  QVariantMap valores_;
  QStringList expressoes_;
  int ordem_ = -1;
  Compara compara_;
  OrdenaTextos ordenatextos_;
  bool fim_ = true;
  bool comecou_ = false;
  qint64 ultimachave_ = 0;
  QByteArray ultimovalor_;
};

// A search's whole list of rowids read on a thread of its own, with a
// connection of its own, so that the window shows its first rows at once and
// learns the list's length a moment later without waiting for it. A new read
// or the end of this object stops the one under way.
class ChavesAoFundo {
 public:
  ChavesAoFundo() = default;
  ~ChavesAoFundo();
  ChavesAoFundo(const ChavesAoFundo&) = delete;
  ChavesAoFundo& operator=(const ChavesAoFundo&) = delete;

  // Starts reading busca's rowids; `pronto` runs on the reading thread once
  // it ends (read, failed or stopped). Throws ErroBanco when the file cannot
  // be named.
  void comeca(const Busca& busca, std::function<void()> pronto);
  // Stops the read under way; its result is never taken.
  void para();
  // Stops every read and waits for its thread: no `pronto` runs after.
  void encerra();
  // The rowids of the read started last, once it ended well (taken once).
  std::optional<std::vector<qint64>> toma(std::vector<quint32>* marcas = nullptr);
  // Whether the read started last ended without its rowids (not stopped).
  bool falhou() const;

 private:
  struct Trabalho;
  void recolhe(bool todos);
  mutable std::mutex mutex_;
  std::shared_ptr<Trabalho> atual_;
  std::vector<std::pair<std::shared_ptr<Trabalho>, std::thread>> fios_;
};

// A kind that the option does not know gives a search of nothing.
Busca porpartedonome(const QString& texto, int tipo);
Busca porcodigo(const QString& texto, int tipo);
Busca porcodigodebarras(const QString& texto, int tipo);
Busca portelefone(const QString& texto, int tipo);
Busca porpis(const QString& texto, int tipo);

}  // namespace consultaslocaliza
