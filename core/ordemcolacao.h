#pragma once
// The order a list's own sort gives a column of texts: the default locale's
// collation, ties kept in their place. Computed once over the whole column
// from one collation key per text, packed together, so a search that lists
// a whole table is sorted as it comes in.
#include <QByteArrayView>
#include <QCollator>
#include <QStringView>
#include <vector>

struct UCollator;

namespace ordemcolacao {

// The positions of textos in the list's order.
std::vector<qsizetype> ordena(const std::vector<QStringView>& textos);

// Two texts (UTF-8, as SQLite holds them) compared in that same order:
// negative, zero or positive. A search sorted by its query compares with
// this, so its rows come in the order ordena gives them.
class Comparador {
 public:
  Comparador();
  ~Comparador();
  Comparador(const Comparador&) = delete;
  Comparador& operator=(const Comparador&) = delete;
  int compara(QByteArrayView a, QByteArrayView b) const;

 private:
  UCollator* colacao_ = nullptr;
  bool caracteres_ = false;
  // Without a collator of ICU's, as ordena.
  QCollator qcolacao_;
};

}  // namespace ordemcolacao
