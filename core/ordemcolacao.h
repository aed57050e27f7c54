#pragma once
// The order a list's own sort gives a column of texts: the default locale's
// collation, ties kept in their place. Computed once over the whole column
// from one collation key per text, packed together, so a search that lists
// a whole table is sorted as it comes in.
#include <QStringView>
#include <vector>

namespace ordemcolacao {

// The positions of textos in the list's order.
std::vector<qsizetype> ordena(const std::vector<QStringView>& textos);

}  // namespace ordemcolacao
