#include "cashbox/fluxocaixa.h"

#include <QHash>

#include "cashbox/movimentos.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "operators/operadores.h"
#include "yard/funcoessaida.h"

namespace fluxocaixa {

namespace {

QString chave(const QString& data) {
  if (data.size() < 10) return QString();
  return data.mid(6, 4) + data.mid(3, 2) + data.left(2);
}

QList<QVariantMap> abertas(const QSqlDatabase& db, const QString& tabela) {
  // fechado = 0 runs through the table's index on fechado, so closed rows of
  // past years are never read.
  return banco::linhas(db, QStringLiteral("SELECT * FROM %1 WHERE fechado = 0 ORDER BY rowid").arg(tabela));
}

class Nomes {
 public:
  QString operador(const QString& codigo) {
    auto it = operadores_.find(codigo);
    if (it == operadores_.end())
      it = operadores_.insert(codigo, funcoescadastrooperadores::retornanomeoperador(codigo));
    return *it;
  }
  QString cliente(const QString& codigo) {
    auto it = clientes_.find(codigo);
    if (it == clientes_.end()) {
      const QString nome = banco::valor(funcoesconexao::abreconexaoclientes(),
                                        QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c "
                                                       "ORDER BY rowid LIMIT 1"),
                                        {{QStringLiteral(":c"), codigo}})
                               .toString();
      it = clientes_.insert(codigo, nome);
    }
    return *it;
  }

 private:
  QHash<QString, QString> operadores_, clientes_;
};

Dinheiro montante(const QString& texto) {
  // A stored amount that is not money counts nothing rather than stopping the flow.
  return Dinheiro::leOuZero(texto);
}

bool existeaberta(const QSqlDatabase& db, const QString& tabela) {
  return banco::valor(db, QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE fechado = 0)").arg(tabela)).toInt() != 0;
}

Dinheiro valorpositivo(const QString& texto) {
  const std::optional<Dinheiro> v = Dinheiro::leCaixa(texto);
  if (!v) throw OperacaoRecusada(QStringLiteral("Valor inválido: informe um valor como 50,00."));
  if (v->ehZero()) throw OperacaoRecusada(QStringLiteral("Informe um valor maior que zero."));
  return *v;
}

bool aberta(const QSqlDatabase& db, const QString& tabela, const QString& codigo) {
  return banco::valor(db, QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE codigo = :c AND fechado = 0)").arg(tabela),
                      {{QStringLiteral(":c"), codigo}})
             .toInt() != 0;
}

QString nomeorigem(Origem o) {
  switch (o) {
    case Origem::Injecao: return QStringLiteral("injecao");
    case Origem::Saida: return QStringLiteral("saida");
    case Origem::Sangria: return QStringLiteral("sangria");
    case Origem::Mensal: return QStringLiteral("mensal");
  }
  return QString();
}

}  // namespace

Fluxo montafluxo() {
  Fluxo f;
  Nomes nomes;
  const auto linha = [&f](const QString& data, const QString& descricao, bool credito, const QString& valor,
                          const QString& codigo, Origem origem) {
    f.linhas.append({chave(data), descricao, credito ? QStringLiteral("C") : QStringLiteral("D"), valor, data,
                     codigo, origem});
    if (credito)
      f.recebido += montante(valor);
    else
      f.retirado += montante(valor);
  };

  const QList<QVariantMap> injecoes = abertas(funcoesconexao::abreconexaoinjecao(), QStringLiteral("injecao"));
  for (const QVariantMap& r : injecoes) {
    const QString descricao = r.value(QStringLiteral("descricao")).toString();
    const QString texto =
        r.value(QStringLiteral("tipo")).toInt() == 0
            ? QStringLiteral("Abertura de Caixa Operador:") + nomes.operador(r.value(QStringLiteral("operador")).toString())
            : (descricao.isEmpty() ? QStringLiteral("Injeção de Capital") : QStringLiteral("Injeção de Capital: ") + descricao);
    linha(r.value(QStringLiteral("data")).toString(), texto, true, r.value(QStringLiteral("valor")).toString(),
          r.value(QStringLiteral("codigo")).toString(), Origem::Injecao);
  }

  for (const QVariantMap& r : abertas(funcoesconexao::abreconexaosaida(), QStringLiteral("saida"))) {
    QString valor = r.value(QStringLiteral("valor")).toString();
    if (valor.isEmpty()) valor = QStringLiteral("0,00");
    linha(r.value(QStringLiteral("data")).toString(),
          QStringLiteral("Estacionamento Veículo Placa ") + r.value(QStringLiteral("placa")).toString(), true, valor,
          r.value(QStringLiteral("codigo")).toString(), Origem::Saida);
  }

  const QList<QVariantMap> sangrias = abertas(funcoesconexao::abreconexaosangria(), QStringLiteral("sangria"));
  for (const QVariantMap& r : sangrias) {
    const QString descricao = r.value(QStringLiteral("descricao")).toString();
    const QString texto =
        r.value(QStringLiteral("tipo")).toInt() == 0
            ? QStringLiteral("Fechamento de Caixa Operador: ") +
                  nomes.operador(r.value(QStringLiteral("operador")).toString())
            : (descricao.isEmpty() ? QStringLiteral("Retirada de Capital") : QStringLiteral("Retirada de Capital: ") + descricao);
    linha(r.value(QStringLiteral("data")).toString(), texto, false, r.value(QStringLiteral("valor")).toString(),
          r.value(QStringLiteral("codigo")).toString(), Origem::Sangria);
  }

  const QList<QVariantMap> mensais = abertas(funcoesconexao::abreconexaomensal(), QStringLiteral("mensal"));
  for (const QVariantMap& r : mensais) {
    linha(r.value(QStringLiteral("datapagamento")).toString(),
          QStringLiteral("Recebimento de Mensalidade - Cliente: ") +
              nomes.cliente(r.value(QStringLiteral("codigocliente")).toString()),
          true, r.value(QStringLiteral("valorpago")).toString(), r.value(QStringLiteral("codigo")).toString(),
          Origem::Mensal);
  }

  f.fechado = injecoes.isEmpty() && sangrias.isEmpty() && mensais.isEmpty();
  return f;
}

bool caixafechado() {
  return !existeaberta(funcoesconexao::abreconexaoinjecao(), QStringLiteral("injecao")) &&
         !existeaberta(funcoesconexao::abreconexaosangria(), QStringLiteral("sangria")) &&
         !existeaberta(funcoesconexao::abreconexaomensal(), QStringLiteral("mensal"));
}

QString motivo(const QString& texto) {
  return texto.contains(QLatin1String("Selecione")) ? QStringLiteral("Não Especificado") : texto;
}

QString abrecaixa(const QString& troco) {
  const std::optional<Dinheiro> v = Dinheiro::leCaixa(troco);
  if (!v) throw OperacaoRecusada(QStringLiteral("Valor inválido: informe um valor como 50,00."));
  return movimentos::adicionanovo(movimentos::Tabela::Injecao, v->formata(), 0, QStringLiteral("Abertura de Caixa"));
}

QString injetacapital(const QString& valor, const QString& motivotexto) {
  valorpositivo(valor);
  return movimentos::adicionanovo(movimentos::Tabela::Injecao, valor, 1, motivo(motivotexto));
}

QString retiracapital(const QString& valor, const QString& motivotexto) {
  const Dinheiro v = valorpositivo(valor);
  const QSqlDatabase db = movimentos::conexao(movimentos::Tabela::Sangria);
  // The box is counted under the write lock that stores the withdrawal, so a
  // movement of another counter cannot slip in between.
  banco::Transacao t(db);
  if (v > montafluxo().emcaixa())
    throw OperacaoRecusada(
        QStringLiteral("O Valor a ser retirado está SUPERIOR ao valor no caixa, Operação Cancelada!"));
  const QString codigo = movimentos::adicionanovo(movimentos::Tabela::Sangria, valor, 1, motivo(motivotexto));
  t.confirma();
  return codigo;
}

void fechapagamento(const QString& codigo) { funcoescadastromensalidades::fechamensal(codigo); }

QString fechacaixa(const Fluxo& listado) {
  const QSqlDatabase db = movimentos::conexao(movimentos::Tabela::Sangria);
  banco::Transacao t(db);
  // Only the listed rows that are still open are closed and counted: a row
  // another counter stored after the list was built stays for the next box,
  // and one another counter closed meanwhile is not counted twice.
  Dinheiro recebido, retirado;
  QList<const LinhaFluxo*> fechar;
  for (const LinhaFluxo& l : listado.linhas) {
    if (!aberta(db, nomeorigem(l.origem), l.codigo)) continue;
    fechar.append(&l);
    if (l.cd == QLatin1String("C"))
      recebido += montante(l.valor);
    else
      retirado += montante(l.valor);
  }
  if (fechar.isEmpty()) throw OperacaoRecusada(QStringLiteral("O Caixa já está FECHADO!"));
  for (const LinhaFluxo* l : fechar) {
    switch (l->origem) {
      case Origem::Injecao: funcoesinjecao::fechainjecao(l->codigo); break;
      case Origem::Saida: funcoessaida::fechasaida(l->codigo); break;
      case Origem::Sangria: funcoessangria::fechasangria(l->codigo); break;
      case Origem::Mensal: fechapagamento(l->codigo); break;
    }
  }
  const QString codigo = movimentos::adicionanovo(movimentos::Tabela::Sangria, (recebido - retirado).formata(), 0,
                                                  QStringLiteral("Fechamento de Caixa"));
  funcoessangria::fechasangria(codigo);
  t.confirma();
  return codigo;
}

}  // namespace fluxocaixa
