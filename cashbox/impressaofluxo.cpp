/*
 * Turns a cash-flow list into printable text. cabeca writes the title, date, operator and column
 * heading, and linha fits one row into fixed columns through relatorios::colunas. texto joins the
 * head, each row after its own line end, and the three totals. Every line ends in CRLF. The mini
 * layout drops the report header and the rules, narrows the columns and ends with eight extra line
 * ends.
 */
#include "cashbox/impressaofluxo.h"

#include "cashbox/relatorios.h"
#include "core/gerais.h"

namespace impressaofluxo {

namespace {

const QString kFim = QStringLiteral("\r\n");

bool mini(Layout l) { return l == Layout::MiniImpressora; }

using relatorios::Alinha;

// Right-aligns t in a single column of n places, so the digits of the totals line up after "R$".
QString direita(const QString& t, int n) { return relatorios::colunas({{t, n, Alinha::Direita}}); }

}  // namespace

QString cabeca(Layout layout, const Cabeca& c) {
  const QString regra = mini(layout) ? QString() : funcoesgerais::separadorrelatorio();
  // The mini text opens with a bare line end where the common one puts the report header.
  QString t = mini(layout) ? kFim : c.cabecalho + kFim;
  t += QStringLiteral("Fluxo de Caixa") + kFim;
  t += regra + kFim;
  t += QStringLiteral("Data: ") + c.data + kFim;
  t += QStringLiteral("Operador: ") + c.operador + kFim;
  t += regra + kFim;
  t += (mini(layout) ? QStringLiteral("Data C/D  Descrição   Valor")
                     : QStringLiteral("Data      C/D  Descrição                                  Valor")) +
       kFim;
  return t;
}

QString linha(Layout layout, const LinhaImpressa& l) {
  // A mini row takes 10+1+1+1+6+1+8 = 28 places, with the description cut to six; the common row
  // below takes 10+2+2+44+4+8 = 70.
  if (mini(layout))
    return relatorios::colunas({{l.data, 10},
                                {u" ", 1},
                                {l.cd, 1},
                                {u" ", 1},
                                {l.descricao, 6},
                                {u" ", 1},
                                {l.valor, 8, Alinha::Direita}});
  return relatorios::colunas({{l.data, 10},
                              {l.cd, 2, Alinha::Direita},
                              {u"  ", 2},
                              {l.descricao, 44},
                              {u"    ", 4},
                              {l.valor, 8, Alinha::Direita}});
}

QString texto(Layout layout, const Cabeca& c, const QList<LinhaImpressa>& linhas, const QString& recebido,
              const QString& retirado, const QString& emcaixa, const std::function<void(int)>& progresso) {
  QString t = cabeca(layout, c);
  for (int i = 0; i < linhas.size(); ++i) {
    // Progress hears 1 for the first row, before that row is written.
    if (progresso) progresso(i + 1);
    t += kFim + linha(layout, linhas.at(i));
  }
  t += kFim;
  if (!mini(layout)) t += funcoesgerais::separadorrelatorio();
  t += kFim;
  t += QStringLiteral("Valor Recebido: R$") + direita(recebido, 10) + kFim;
  t += QStringLiteral("Valor Retirado: R$") + direita(retirado, 10) + kFim;
  t += QStringLiteral("Valor em caixa: R$") + direita(emcaixa, 10) + kFim;
  if (mini(layout)) t += kFim.repeated(8);
  else t += funcoesgerais::separadorrelatorio();
  return t;
}

}  // namespace impressaofluxo
