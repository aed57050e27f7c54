#include "cashbox/fluxocaixa.h"

#include <QHash>
#include <QSqlQuery>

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

// The open rows of a table, the named columns in that order. fechado = 0
// runs through the table's index on fechado, so closed rows of past years
// are never read; the rows are read by position, as thousands of them are
// read at every rebuild.
template <class F>
int abertas(const QSqlDatabase& db, const QString& tabela, const QString& colunas, F&& cadalinha) {
  QSqlQuery q =
      banco::executa(db, QStringLiteral("SELECT %1 FROM %2 WHERE fechado = 0 ORDER BY rowid").arg(colunas, tabela));
  int n = 0;
  while (q.next()) {
    cadalinha(q);
    ++n;
  }
  return n;
}

// The names shown in the flow, each looked up once per rebuild: the
// operators of the openings and closings, and the clients of every open
// payment in a single query.
class Nomes {
 public:
  QString operador(const QString& codigo) {
    auto it = operadores_.find(codigo);
    if (it == operadores_.end())
      it = operadores_.insert(codigo, funcoescadastrooperadores::retornanomeoperador(codigo));
    return *it;
  }
  void carregaclientes() {
    QSqlQuery q = banco::executa(funcoesconexao::abreconexaoclientes(),
                                 QStringLiteral("SELECT codigo, razaosocial FROM clientes WHERE codigo IN "
                                                "(SELECT codigocliente FROM mensal WHERE fechado = 0) ORDER BY rowid"));
    // The first row of a code is the client, as a lookup by code answers it.
    while (q.next())
      if (!clientes_.contains(q.value(0).toString())) clientes_.insert(q.value(0).toString(), q.value(1).toString());
  }
  QString cliente(const QString& codigo) const { return clientes_.value(codigo); }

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
  const QString movimento = QStringLiteral("codigo, operador, valor, tipo, data, descricao");

  const int injecoes =
      abertas(funcoesconexao::abreconexaoinjecao(), QStringLiteral("injecao"), movimento, [&](const QSqlQuery& r) {
        const QString descricao = r.value(5).toString();
        const QString texto =
            r.value(3).toInt() == 0
                ? QStringLiteral("Abertura de Caixa Operador:") + nomes.operador(r.value(1).toString())
                : (descricao.isEmpty() ? QStringLiteral("Injeção de Capital")
                                       : QStringLiteral("Injeção de Capital: ") + descricao);
        linha(r.value(4).toString(), texto, true, r.value(2).toString(), r.value(0).toString(), Origem::Injecao);
      });

  abertas(funcoesconexao::abreconexaosaida(), QStringLiteral("saida"), QStringLiteral("codigo, data, placa, valor"),
          [&](const QSqlQuery& r) {
            QString valor = r.value(3).toString();
            if (valor.isEmpty()) valor = QStringLiteral("0,00");
            linha(r.value(1).toString(), QStringLiteral("Estacionamento Veículo Placa ") + r.value(2).toString(), true,
                  valor, r.value(0).toString(), Origem::Saida);
          });

  const int sangrias =
      abertas(funcoesconexao::abreconexaosangria(), QStringLiteral("sangria"), movimento, [&](const QSqlQuery& r) {
        const QString descricao = r.value(5).toString();
        const QString texto =
            r.value(3).toInt() == 0
                ? QStringLiteral("Fechamento de Caixa Operador: ") + nomes.operador(r.value(1).toString())
                : (descricao.isEmpty() ? QStringLiteral("Retirada de Capital")
                                       : QStringLiteral("Retirada de Capital: ") + descricao);
        linha(r.value(4).toString(), texto, false, r.value(2).toString(), r.value(0).toString(), Origem::Sangria);
      });

  nomes.carregaclientes();
  const int mensais =
      abertas(funcoesconexao::abreconexaomensal(), QStringLiteral("mensal"),
              QStringLiteral("codigo, codigocliente, datapagamento, valorpago"), [&](const QSqlQuery& r) {
                linha(r.value(2).toString(),
                      QStringLiteral("Recebimento de Mensalidade - Cliente: ") + nomes.cliente(r.value(1).toString()),
                      true, r.value(3).toString(), r.value(0).toString(), Origem::Mensal);
              });

  f.fechado = injecoes == 0 && sangrias == 0 && mensais == 0;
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

QString fechacaixa(const Fluxo& listado) {
  // Each listed row is matched, inside the write lock, to an open row of its
  // table with the same code, amount and date; the rows are then closed by
  // rowid, so a row that took a listed code after the listing (or any row
  // stored since) is never closed in its place, and the amount recorded is
  // the sum of exactly the rows closed.
  const auto identidade = [](const QString& codigo, const QString& valor, const QString& data) {
    return codigo + QChar(0x1f) + valor + QChar(0x1f) + data;
  };
  QHash<QString, int> faltam[5];
  qsizetype listadas = 0;
  for (const LinhaFluxo& l : listado.linhas) {
    const int o = int(l.origem);
    if (o < 1 || o > 4) continue;
    ++faltam[o][identidade(l.codigo, l.valor, l.data)];
    ++listadas;
  }

  struct Tabela {
    Origem origem;
    const char* nome;
    const char* colunas;  // codigo, amount, date
    const char* fecha;    // what the close sets besides the flag
    bool credito;
  };
  static const Tabela tabelas[] = {
      {Origem::Injecao, "injecao", "codigo, valor, data", ", descricao = NULLIF(descricao, '')", true},
      {Origem::Saida, "saida", "codigo, valor, data", "", true},
      {Origem::Sangria, "sangria", "codigo, valor, data", ", descricao = NULLIF(descricao, '')", false},
      {Origem::Mensal, "mensal", "codigo, valorpago, datapagamento",
       ", codigoservico = '0001', operador = COALESCE(NULLIF(operador, ''), 'XXXX')", true},
  };
  struct Conferencia {
    Dinheiro recebido, retirado;
    QString rowids[5];  // JSON arrays of the rows to close, by origin
    qsizetype achadas = 0;
  };
  const QSqlDatabase db = movimentos::conexao(movimentos::Tabela::Sangria);
  const auto confere = [&](QHash<QString, int> faltamaqui[5]) {
    Conferencia c;
    QStringList rowids[5];
    for (const Tabela& tb : tabelas) {
      QHash<QString, int>& falta = faltamaqui[int(tb.origem)];
      if (falta.isEmpty()) continue;
      QSqlQuery q = banco::executa(db, QStringLiteral("SELECT rowid, %1 FROM %2 WHERE fechado = 0 ORDER BY rowid")
                                           .arg(QLatin1String(tb.colunas), QLatin1String(tb.nome)));
      q.setForwardOnly(true);
      while (q.next()) {
        QString valor = q.value(2).toString();
        // As the flow lists an exit without amount.
        if (tb.origem == Origem::Saida && valor.isEmpty()) valor = QStringLiteral("0,00");
        auto it = falta.find(identidade(q.value(1).toString(), valor, q.value(3).toString()));
        if (it == falta.end()) continue;
        if (--*it == 0) falta.erase(it);
        rowids[int(tb.origem)] << q.value(0).toString();
        ++c.achadas;
        if (tb.credito) c.recebido += montante(valor);
        else c.retirado += montante(valor);
      }
    }
    for (int o = 1; o <= 4; ++o)
      if (!rowids[o].isEmpty()) c.rowids[o] = QLatin1Char('[') + rowids[o].join(QLatin1Char(',')) + QLatin1Char(']');
    return c;
  };
  // The matching is done before the write lock is taken, so that the other
  // counters wait only for the writes; it is done again under the lock when
  // another connection wrote to the file in between (data_version moved).
  const auto versao = [&db] { return banco::valor(db, QStringLiteral("PRAGMA data_version")).toLongLong(); };
  const qint64 lida = versao();
  Conferencia c;
  {
    QHash<QString, int> copia[5] = {faltam[0], faltam[1], faltam[2], faltam[3], faltam[4]};
    c = confere(copia);
  }
  banco::Transacao t(db);
  if (versao() != lida) c = confere(faltam);
  if (c.achadas == 0) throw OperacaoRecusada(QStringLiteral("O Caixa já está FECHADO!"));
  if (c.achadas != listadas)
    throw CaixaAlterado(
        QStringLiteral("O caixa foi alterado depois de listado: %1 movimento(s) da lista não está(ão) mais em "
                       "aberto como foi mostrado (estornado, fechado ou alterado em outro terminal). Nenhum "
                       "movimento foi fechado. Confira o fluxo atualizado e feche o caixa novamente.")
            .arg(listadas - c.achadas));
  for (const Tabela& tb : tabelas) {
    const QString& ids = c.rowids[int(tb.origem)];
    if (ids.isEmpty()) continue;
    // One statement per table; the rowids go in as one JSON array.
    banco::executa(db,
                   QStringLiteral("UPDATE %1 SET fechado = 1%2 WHERE fechado = 0 AND rowid IN "
                                  "(SELECT value FROM json_each(:ids))")
                       .arg(QLatin1String(tb.nome), QLatin1String(tb.fecha)),
                   {{QStringLiteral(":ids"), ids}});
  }
  const Dinheiro recebido = c.recebido, retirado = c.retirado;
  const QString codigo = movimentos::adicionanovo(movimentos::Tabela::Sangria, (recebido - retirado).formata(), 0,
                                                  QStringLiteral("Fechamento de Caixa"));
  funcoessangria::fechasangria(codigo);
  t.confirma();
  return codigo;
}

}  // namespace fluxocaixa
