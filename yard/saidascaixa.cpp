/*
 * Cash-box source for the paid exits of table saida. lista and temaberto read through the yard's
 * exit connection; confere and fecha work on the database the cash box passes in. Rows are chosen
 * by the condition caixa::abertas builds for the table and are visited in rowid order.
 */
#include "yard/saidascaixa.h"

#include <QSqlQuery>

#include "core/banco.h"

namespace saidascaixa {

namespace {

// As the flow lists an exit without amount.
QString valor(const QSqlQuery& q, int coluna) {
  // A null or empty amount shows as "0,00"; a row whose valor is NULL is listed at 0,00.
  const QString v = q.value(coluna).toString();
  return v.isEmpty() ? QStringLiteral("0,00") : v;
}

class Saidas : public caixa::Fonte {
 public:
  // Exits never hold the cash box open.
  bool abreocaixa() const override { return false; }

  int lista(const std::function<void(const caixa::Aberto&)>& cada) override {
    // Through the index on fechado, so the closed exits of past years are
    // never read.
    QSqlQuery q = banco::executa(funcoesconexao::abreconexaosaida(),
                                 QStringLiteral("SELECT codigo, data, placa, valor FROM saida WHERE %1 ORDER BY rowid")
                                     .arg(caixa::abertas(QStringLiteral("saida"))));
    int n = 0;
    // One record is reused for every row; each field it sends is overwritten before cada runs.
    caixa::Aberto a;
    while (q.next()) {
      a.codigo = q.value(0).toString();
      a.data = q.value(1).toString();
      // Example: plate ABC1234 gives "Estacionamento Veículo Placa ABC1234".
      a.descricao = QStringLiteral("Estacionamento Veículo Placa ") + q.value(2).toString();
      a.valor = valor(q, 3);
      cada(a);
      ++n;
    }
    return n;
  }

  bool temaberto() override {
    // EXISTS stops at the first open row instead of counting them all.
    return banco::valor(funcoesconexao::abreconexaosaida(),
                        QStringLiteral("SELECT EXISTS(SELECT 1 FROM saida WHERE %1)")
                            .arg(caixa::abertas(QStringLiteral("saida"))))
               .toInt() != 0;
  }

  void confere(const QSqlDatabase& db, const std::function<void(const caixa::Aberto&)>& cada) override {
    QSqlQuery q =
        banco::executa(db, QStringLiteral("SELECT rowid, codigo, valor, data FROM saida WHERE %1 ORDER BY rowid")
                               .arg(caixa::abertas(QStringLiteral("saida"))));
    caixa::Aberto a;
    while (q.next()) {
      // Unlike lista, confere reports each row's rowid.
      a.rowid = q.value(0).toLongLong();
      a.codigo = q.value(1).toString();
      a.valor = valor(q, 2);
      a.data = q.value(3).toString();
      cada(a);
    }
  }

  void fecha(const QSqlDatabase& db, const QString& rowids, int quantas) override {
    // Delegates to caixa::fechalinhas for table saida, passing on the rowids and count it was
    // given.
    caixa::fechalinhas(db, QStringLiteral("saida"), QString(), rowids, quantas);
  }
};

}  // namespace

caixa::Fonte& fonte() {
  // One static source for the whole run, so the returned reference stays valid.
  static Saidas saidas;
  return saidas;
}

}  // namespace saidascaixa
