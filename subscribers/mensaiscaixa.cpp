#include "subscribers/mensaiscaixa.h"

#include <QSqlQuery>

#include "core/banco.h"

namespace mensaiscaixa {

namespace {

// The open payments, a few among years of closed ones.
QString abertas() { return QStringLiteral("mensal WHERE ") + caixa::abertas(QStringLiteral("mensal")); }

class Mensais : public caixa::Fonte {
 public:
  bool abreocaixa() const override { return true; }

  int lista(const std::function<void(const caixa::Aberto&)>& cada) override {
    // Driven from the open payments, each of which looks its client up by
    // the code's index (the first row of a code, as a lookup by code answers
    // it). Asking first for the clients whose code is IN the open payments
    // made SQLite read every payment.
    funcoesconexao::abreconexaoclientes();
    QSqlQuery q =
        banco::executa(funcoesconexao::abreconexaomensal(),
                       QStringLiteral("SELECT mensal.codigo, mensal.datapagamento, mensal.valorpago, "
                                      "(SELECT c.razaosocial FROM clientes c WHERE c.codigo = mensal.codigocliente "
                                      "ORDER BY c.rowid LIMIT 1) FROM ") +
                           abertas() + QStringLiteral(" ORDER BY mensal.rowid"));
    int n = 0;
    caixa::Aberto a;
    while (q.next()) {
      a.codigo = q.value(0).toString();
      a.descricao = QStringLiteral("Recebimento de Mensalidade - Cliente: ") + q.value(3).toString();
      a.data = q.value(1).toString();
      a.valor = q.value(2).toString();
      cada(a);
      ++n;
    }
    return n;
  }

  bool temaberto() override {
    return banco::valor(funcoesconexao::abreconexaomensal(),
                        QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1)").arg(abertas()))
               .toInt() != 0;
  }

  void confere(const QSqlDatabase& db, const std::function<void(const caixa::Aberto&)>& cada) override {
    QSqlQuery q = banco::executa(
        db, QStringLiteral("SELECT rowid, codigo, valorpago, datapagamento FROM %1 ORDER BY rowid").arg(abertas()));
    caixa::percorre(q, cada);
  }

  void fecha(const QSqlDatabase& db, const QString& rowids, int quantas) override {
    caixa::fechalinhas(db, QStringLiteral("mensal"),
                       QStringLiteral("codigoservico = '0001', operador = COALESCE(NULLIF(operador, ''), 'XXXX')"),
                       rowids, quantas);
  }
};

}  // namespace

caixa::Fonte& fonte() {
  static Mensais mensais;
  return mensais;
}

}  // namespace mensaiscaixa
