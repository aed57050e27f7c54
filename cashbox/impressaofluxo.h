#pragma once
// The cash flow as plain text for the report sheet, in the narrow layout of
// a mini printer or the wide one of common paper. No widget here: the cash
// box window hands in its rows and totals as it shows them.
#include <QList>
#include <QString>
#include <functional>

namespace impressaofluxo {

enum class Layout { MiniImpressora, PapelComum };

struct LinhaImpressa {
  QString data;  // "dd/mm/yyyy" as stored
  QString cd;    // "C" or "D"
  QString descricao;
  QString valor;  // the amount text as stored
};

struct Cabeca {
  QString data;       // the day printed, "dd/mm/yyyy"
  QString operador;   // the signed-in operator's name
  QString cabecalho;  // the report header (common paper only)
};

// The head of the text: title, date, operator and the column heading.
QString cabeca(Layout layout, const Cabeca& c);
// One row of the list, cut and padded to the layout's columns.
QString linha(Layout layout, const LinhaImpressa& l);
// The whole text; the totals print as given. progresso, when set, hears the
// number of each row (from 1) before the row is written.
QString texto(Layout layout, const Cabeca& c, const QList<LinhaImpressa>& linhas, const QString& recebido,
              const QString& retirado, const QString& emcaixa, const std::function<void(int)>& progresso = {});

}  // namespace impressaofluxo
