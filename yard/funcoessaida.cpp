#include "yard/funcoessaida.h"

#include "core/avisos.h"
#include "core/datas.h"
#include "core/placa.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "yard/funcoesentrada.h"

namespace funcoessaida {

namespace {

QVariantMap saidaporcodigo(const QSqlDatabase& db, const QString& codigo) {
  return banco::linha(db, QStringLiteral("SELECT * FROM saida WHERE codigo = :c ORDER BY rowid"),
                      {{QStringLiteral(":c"), codigo}});
}

// The exit's statements, kept prepared through banco::valor: the counter
// runs them all day.
const QString kSaidaGravada = QStringLiteral("SELECT 1 FROM saida WHERE codigo = :c");
const QString kInsereSaida = QStringLiteral(
    "INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, pagamento, fechado) "
    "VALUES (:codigo, :data, :hora, :placa, :valor, :operador, :codigodebarras, :pagamento, 0)");

}  // namespace

namespace {

// The exit row, on the connection of both tables (one file), inside the
// caller's transaction. Each opening of a connection reads the settings file
// for the data folder: the exit opens each table once.
void grava(const QSqlDatabase& db, const QString& codigo, const QString& placa, const Dinheiro& valor,
           const QString& pagamento, const QDateTime& momento) {
  const QDateTime quando = momento.isValid() ? momento : datas::agora();
  const QString data = datas::formataData(quando.date());
  const QString hora = datas::formataHora(quando.time());
  // One read of the entry: whether it is still open, and its external code,
  // read before the entry is finished.
  const std::optional<QString> codigodebarras = funcoesentrada::codigodebarrasentradaaberta(db, codigo);
  if (!codigodebarras)
    throw SaidaRecusada(funcoesentrada::textoforadopatio(codigo) + QStringLiteral(" Nada foi gravado."));
  if (banco::valor(db, kSaidaGravada, {{QStringLiteral(":c"), codigo}}).isValid())
    throw SaidaRecusada(QStringLiteral("A saída da entrada %1 já foi registrada. Nada foi gravado.").arg(codigo));
  // An external code or payment of blanks alone is stored as none. The plate
  // as the boxes write it, also when it comes from an entry an older build
  // stored in small letters.
  const auto ounada = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); };
  banco::valor(db, kInsereSaida,
               {{QStringLiteral(":codigo"), codigo},
                {QStringLiteral(":data"), data},
                {QStringLiteral(":hora"), hora},
                {QStringLiteral(":placa"), placa::armazena(placa)},
                {QStringLiteral(":valor"), valor.formata()},
                {QStringLiteral(":operador"), sessao().codigo()},
                {QStringLiteral(":codigodebarras"), ounada(*codigodebarras)},
                {QStringLiteral(":pagamento"), ounada(pagamento)}});
}

// Both tables, checked to be there as each opening checks its own.
QSqlDatabase abretabelas() {
  const QSqlDatabase db = funcoesconexao::abreconexaosaida();
  funcoesconexao::abreconexaoentrada();
  return db;
}

}  // namespace

void gravasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                const QDateTime& momento) {
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  grava(db, codigo, placa, valor, pagamento, momento);
  t.confirma();
  emit avisos().movimentocaixagravado();
}

bool registrasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  // Both tables live in one file: one transaction, one durable commit.
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  grava(db, codigo, placa, valor, pagamento, momento);
  funcoesentrada::finalizaentrada(db, codigo);
  t.confirma();
  emit avisos().movimentocaixagravado();
  return true;
}

void fechasaida(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaosaida();
  banco::Transacao t(db);
  const QVariantMap lida = saidaporcodigo(db, codigo);
  if (lida.isEmpty()) return;
  // The payment kind and the external code stay for the reports.
  QVariantMap campos = lida;
  campos.insert(QStringLiteral("fechado"), 1);
  banco::reescreve(db, QStringLiteral("saida"), banco::Lida{QStringLiteral("codigo"), codigo, lida, {}}, campos);
  t.confirma();
}

}  // namespace funcoessaida
