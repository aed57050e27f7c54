#include "cashbox/impressaofluxo.h"

#include "core/gerais.h"

namespace impressaofluxo {

namespace {

const QString kFim = QStringLiteral("\r\n");
const QString kBranco = QStringLiteral(" ");

bool mini(Layout l) { return l == Layout::MiniImpressora; }

QString esquerda(const QString& t, int n) { return funcoesgerais::completadireita(t, n, kBranco); }
QString direita(const QString& t, int n) { return funcoesgerais::completaesquerda(t, n, kBranco); }

}  // namespace

QString cabeca(Layout layout, const Cabeca& c) {
  const QString regra = mini(layout) ? QString() : funcoesgerais::separadorrelatorio();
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
  if (mini(layout))
    return esquerda(l.data, 10) + kBranco + esquerda(l.cd, 1) + kBranco + esquerda(l.descricao, 6) + kBranco +
           direita(l.valor, 8);
  return esquerda(l.data, 10) + direita(l.cd, 2) + QString(2, QLatin1Char(' ')) + esquerda(l.descricao, 44) +
         QString(4, QLatin1Char(' ')) + direita(l.valor, 8);
}

QString texto(Layout layout, const Cabeca& c, const QList<LinhaImpressa>& linhas, const QString& recebido,
              const QString& retirado, const QString& emcaixa, const std::function<void(int)>& progresso) {
  QString t = cabeca(layout, c);
  for (int i = 0; i < linhas.size(); ++i) {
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
