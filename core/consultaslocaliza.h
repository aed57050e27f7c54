#pragma once
// The queries of the search window, one per search option, by search kind
// (1 vehicles, 2 clients, 3 and 4 operators, 5 and 52 subscriber
// contracts, 6 payment methods, 7 suppliers). The typed text is bound into the LIKE pattern, never joined
// into the SQL: a quote finds what it finds, and "%" and "_" still act as
// wildcards as they always did. A plate is found in any spelling (placa.h).
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QHashFunctions>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantMap>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

struct sqlite3;

namespace consultaslocaliza {

// Texts of rows of a search: per row the shown text, the record's codigo
// (what the hand-back reads) and, with three columns, the third column's
// value. Every value lies in one buffer, read straight from SQLite.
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

  // For the reader: adds to the value being read (UTF-8 bytes), then ends it.
  void acrescenta(const char* utf8, qsizetype tamanho);
  void acrescenta(QLatin1StringView texto) { textos_.append(texto); }
  void acrescenta(QStringView texto) { textos_.append(texto); }
  void fechavalor() { fins_.append(quint32(textos_.size())); }

 private:
  int colunas_ = 2;
  QString textos_;
  // Where each value ends, row after row.
  QList<quint32> fins_;
};

// Which record a row of a search is: its code. A rowid is no such thing:
// the table gives a deleted row's rowid to the next row added. Where an
// older data folder repeats a code, the rows of that code (twins) are told
// apart by what they show, which the list keeps beside them.
struct Identidade {
  QString codigo;
  // A record without a code.
  bool nulo = false;
  friend bool operator==(const Identidade& a, const Identidade& b) { return a.nulo == b.nulo && a.codigo == b.codigo; }
  friend bool operator!=(const Identidade& a, const Identidade& b) { return !(a == b); }
};
inline size_t qHash(const Identidade& i, size_t semente = 0) { return qHashMulti(semente, i.codigo, i.nulo); }

// The identities of a whole list, packed: a search of millions of rows keeps
// a few bytes a row.
class Identidades {
 public:
  qsizetype tamanho() const { return qsizetype(fins_.size()); }
  QStringView codigo(qsizetype i) const {
    const qsizetype inicio = i == 0 ? 0 : qsizetype(fins_[size_t(i) - 1]);
    return QStringView(textos_).mid(inicio, qsizetype(fins_[size_t(i)]) - inicio);
  }
  bool nulo(qsizetype i) const { return !nulos_.empty() && nulos_[size_t(i)]; }
  Identidade em(qsizetype i) const { return {codigo(i).toString(), nulo(i)}; }
  bool igual(qsizetype i, const Identidade& o) const { return nulo(i) == o.nulo && codigo(i) == o.codigo; }
  bool igual(qsizetype i, const Identidades& o, qsizetype j) const {
    return nulo(i) == o.nulo(j) && codigo(i) == o.codigo(j);
  }

  void acrescenta(const Identidade& i);
  // A code read from SQLite (UTF-8; null when utf8 is).
  void acrescenta(const char* utf8, qsizetype tamanho);
  // Finds the codes held by more than one row; `repetidos`: whether the
  // table may hold a code twice (no unique index on it), else only rows
  // without a code are looked at.
  void achagemeos(bool repetidos);
  // The places of the rows of that code, in order, when more than one row
  // holds it; null otherwise.
  const std::vector<quint32>* gemeos(const Identidade& i) const {
    if (gemeos_.isEmpty()) return nullptr;
    const auto g = gemeos_.constFind(i);
    return g == gemeos_.cend() ? nullptr : &*g;
  }
  // The same identities in the order of `ordem` (places in this one).
  Identidades reordenada(const std::vector<qsizetype>& ordem) const;

 private:
  void definenulo(qsizetype i);
  QString textos_;
  std::vector<quint32> fins_;
  std::vector<bool> nulos_;
  QHash<Identidade, std::vector<quint32>> gemeos_;
};

// The stored row a row read came from: its rowid, and a mark of every
// field it holds, so that twins alike in every field (one record) have one
// mark and twins that differ in a field the list does not show do not.
struct Origem {
  qint64 linha = 0;
  quint64 marca = 0;
  friend bool operator==(const Origem& a, const Origem& b) { return a.linha == b.linha && a.marca == b.marca; }
};

// Rows read with their identities: row i of textos is the record ids[i],
// read from the stored row origens[i].
struct Linhas {
  Resultado textos;
  std::vector<Identidade> ids;
  std::vector<Origem> origens;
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

// One search as the window lists it. The rows of the search are the rows of
// its table that its condition finds with its bound values, in the order
// asked; every read below reads them through that one definition (sql), so
// a row read again later is read only while its record is still one of them.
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
  // table order. The whole list (todas) is sorted by ordenatextos, in the
  // same order.
  void ordena(int coluna, Compara compara, OrdenaTextos ordenatextos = {});
  // Whether the search lists anything at all (a kind the option knows).
  bool valida() const { return !expressoes_.isEmpty(); }
  // The kind of record it lists (1 vehicles, 2 clients, ...).
  int tipo() const { return tipo_; }
  // The stored row of that code that the search finds showing these texts
  // (shown text, code, third value), every field as the data layer reads
  // it: the row listed (linha, its rowid) while it still shows them, never
  // a twin that only looks like it; without linha, the first in table
  // order. None when no row is so any more. With no texts, the first row of
  // the code the search finds. Throws ErroBanco.
  std::optional<QVariantMap> guardada(const Identidade& id, const QStringList& textos,
                                      std::optional<qint64> linha = std::nullopt) const;
  // The first rows, at most `quantas`, with their identities. Throws
  // ErroBanco.
  Linhas primeiras(int quantas) const;
  // The identity of every row, in the search's order: the whole list in one
  // compact read, no shown text. On the program's connection when h is
  // null, else on h (a connection of another thread, with the program's
  // functions); gives up, answering nothing, once *parar is set. Throws
  // ErroBanco.
  std::optional<Identidades> todas(sqlite3* h = nullptr, const std::atomic<bool>* parar = nullptr) const;
  // Every row of the search that holds one of these codes, as it is now,
  // in the search's order, whatever its place in the list: a record gone,
  // or no longer found by the search, is not among them. Throws ErroBanco.
  Linhas estas(const std::vector<Identidade>& ids) const;
  // The file the search reads. Throws ErroBanco.
  QString arquivo() const;

 private:
  QString sql(const QString& colunas, const QString& tambem, const QString& ordem) const;
  QString chaveordem() const;
  QString ordem() const;
  const QString& codigo() const { return expressoes_.at(1); }
  bool codigounico(sqlite3* h) const;

  int tipo_ = 0;
  QString tabela_;
  QString condicao_;
  QVariantMap valores_;
  QStringList expressoes_;
  int ordem_ = -1;
  Compara compara_;
  OrdenaTextos ordenatextos_;
};

// A row the operator chose in a search, as it showed it: what the search
// hands back to the window that asked. A code alone could name another row:
// an older data folder may repeat it (twins), and another counter may have
// changed or replaced the record since.
class Escolhida {
 public:
  Escolhida() = default;
  // A row of that search (its kind, table and shown fields), the record
  // id, showing textos, read from the stored row of rowid linha.
  Escolhida(Busca busca, Identidade id, QStringList textos, std::optional<qint64> linha = std::nullopt);
  // A row given whole to the list, not read by a search: it names its code
  // in the table of that kind, and nothing more.
  static Escolhida dada(int tipo, const QString& codigo);

  // The kind of search it was listed by (1 vehicles, 2 clients, ...).
  int tipo() const { return tipo_; }
  const QString& codigo() const { return id_.codigo; }
  const Identidade& identidade() const { return id_; }
  // What the row showed: the shown text, the code, the third value.
  const QStringList& textos() const { return textos_; }
  // The stored row it was listed from (its rowid); none for a row given
  // whole.
  std::optional<qint64> linha() const { return linha_; }

  // The one way a receiver finds the record it was handed: the stored row
  // the operator chose, read now (Busca::guardada), every field as stored,
  // so that a window loads that row and its next change or delete acts on
  // it (banco::Lida); of twins that look alike in the list, the one listed
  // in that row. None when that row no longer shows what it showed, and the
  // receiver then takes nothing and says textonaoguardada().
  // Throws ErroBanco.
  std::optional<QVariantMap> guardada() const;

 private:
  int tipo_ = 0;
  Busca busca_;
  Identidade id_;
  QStringList textos_;
  std::optional<qint64> linha_;
};

// What the operator is told when the row chosen is no longer stored as the
// list showed it, by the time its window takes it.
QString textonaoguardada();

// A kind that the option does not know gives a search of nothing.
Busca porpartedonome(const QString& texto, int tipo);
Busca porcodigo(const QString& texto, int tipo);
Busca porcodigodebarras(const QString& texto, int tipo);
Busca portelefone(const QString& texto, int tipo);
Busca porpis(const QString& texto, int tipo);

}  // namespace consultaslocaliza
