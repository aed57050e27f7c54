#pragma once
// The queries of the search window, one per search option, by search kind
// (1 vehicles, 2 clients, 3 and 4 operators, 5 and 52 subscriber
// contracts, 6 payment methods, 7 suppliers). The typed text is bound into the LIKE pattern, never joined
// into the SQL: a quote finds what it finds, and "%" and "_" still act as
// wildcards as they always did. A plate is found in any spelling (placa.h).
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

namespace consultaslocaliza {

// The rows of a search: per row the shown text, the record's codigo (what
// the hand-back reads) and, with three columns, the third column's value.
// Every value lies in one buffer: a search may give a whole table, and a
// string of its own per value cost more than reading the rows.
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
  void fechavalor() { fins_.append(quint32(textos_.size())); }

 private:
  int colunas_ = 2;
  QString textos_;
  // Where each value ends, row after row (a QList grows in place, where a
  // vector copies itself into fresh memory).
  QList<quint32> fins_;
};

// The patterns: "t%" for a text of exactly one character under the
// one-character rule, "%t%" otherwise.
QString padraocontem(const QString& texto);
QString padraoregraumcaractere(const QString& texto);

// A kind that the option does not know runs no query and gives no row.
// Throw ErroBanco when the database fails.
Resultado porpartedonome(const QString& texto, int tipo);
Resultado porcodigo(const QString& texto, int tipo);
Resultado porcodigodebarras(const QString& texto, int tipo);
Resultado portelefone(const QString& texto, int tipo);
Resultado porpis(const QString& texto, int tipo);

}  // namespace consultaslocaliza
