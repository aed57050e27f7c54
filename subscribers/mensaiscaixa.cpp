#include "subscribers/mensaiscaixa.h"

#include <QHash>
#include <QSqlQuery>

#include "core/banco.h"

namespace mensaiscaixa {

namespace {

class Mensais : public caixa::Fonte {
 public:
  bool abreocaixa() const override { return true; }

  int lista(const std::function<void(const caixa::Aberto&)>& cada) override {
    // The clients of every open payment in a single query; the first row of
    // a code is the client, as a lookup by code answers it.
    QHash<QString, QString> clientes;
    QSqlQuery c = banco::executa(funcoesconexao::abreconexaoclientes(),
                                 QStringLiteral("SELECT codigo, razaosocial FROM clientes WHERE codigo IN "
                                                "(SELECT codigocliente FROM mensal WHERE fechado = 0) ORDER BY rowid"));
    while (c.next())
      if (!clientes.contains(c.value(0).toString())) clientes.insert(c.value(0).toString(), c.value(1).toString());

    // fechado = 0 runs through the index on fechado, so the closed payments
    // of past years are never read.
    QSqlQuery q = banco::executa(funcoesconexao::abreconexaomensal(),
                                 QStringLiteral("SELECT codigo, codigocliente, datapagamento, valorpago FROM mensal "
                                                "WHERE fechado = 0 ORDER BY rowid"));
    int n = 0;
    caixa::Aberto a;
    while (q.next()) {
      a.codigo = q.value(0).toString();
      a.descricao = QStringLiteral("Recebimento de Mensalidade - Cliente: ") + clientes.value(q.value(1).toString());
      a.data = q.value(2).toString();
      a.valor = q.value(3).toString();
      cada(a);
      ++n;
    }
    return n;
  }

  bool temaberto() override {
    return banco::valor(funcoesconexao::abreconexaomensal(),
                        QStringLiteral("SELECT EXISTS(SELECT 1 FROM mensal WHERE fechado = 0)"))
               .toInt() != 0;
  }

  void confere(const QSqlDatabase& db, const std::function<void(const caixa::Aberto&)>& cada) override {
    QSqlQuery q = banco::executa(db, QStringLiteral("SELECT rowid, codigo, valorpago, datapagamento FROM mensal "
                                                    "WHERE fechado = 0 ORDER BY rowid"));
    caixa::percorre(q, cada);
  }

  void fecha(const QSqlDatabase& db, const QString& rowids) override {
    banco::executa(db,
                   QStringLiteral("UPDATE mensal SET fechado = 1, codigoservico = '0001', "
                                  "operador = COALESCE(NULLIF(operador, ''), 'XXXX') WHERE fechado = 0 AND rowid IN "
                                  "(SELECT value FROM json_each(:ids))"),
                   {{QStringLiteral(":ids"), rowids}});
  }
};

}  // namespace

caixa::Fonte& fonte() {
  static Mensais mensais;
  return mensais;
}

}  // namespace mensaiscaixa
