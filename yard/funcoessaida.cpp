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
QString textosaidagravada(const QString& codigo) {
  return QStringLiteral("A saída da entrada %1 já foi registrada. Nada foi gravado.").arg(codigo);
}

// The exit row itself, once the entry is known open and without one.
void insere(const QSqlDatabase& db, const QString& codigo, const QString& placa, const Dinheiro& valor,
            const QString& pagamento, const QDateTime& momento, const QString& codigodebarras) {
  const QDateTime quando = momento.isValid() ? momento : datas::agora();
  const QString data = datas::formataData(quando.date());
  const QString hora = datas::formataHora(quando.time());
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
                {QStringLiteral(":codigodebarras"), ounada(codigodebarras)},
                {QStringLiteral(":pagamento"), ounada(pagamento)}});
}

void grava(const QSqlDatabase& db, const QString& codigo, const QString& placa, const Dinheiro& valor,
           const QString& pagamento, const QDateTime& momento) {
  // One read of the entry: whether it is still open, and its external code,
  // read before the entry is finished.
  const std::optional<QString> codigodebarras = funcoesentrada::codigodebarrasentradaaberta(db, codigo);
  if (!codigodebarras)
    throw SaidaRecusada(funcoesentrada::textoforadopatio(codigo) + QStringLiteral(" Nada foi gravado."));
  if (banco::valor(db, kSaidaGravada, {{QStringLiteral(":c"), codigo}}).isValid())
    throw SaidaRecusada(textosaidagravada(codigo));
  insere(db, codigo, placa, valor, pagamento, momento, *codigodebarras);
}

// An exit row of the entry of that code and plate: where an older folder
// holds two entries under one code, the other's exit is no exit of this one.
const QString kSaidaDaPlaca = QStringLiteral("SELECT 1 FROM saida WHERE codigo = :c AND %1 = :p")
                                  .arg(placa::expressaoarmazenada(QStringLiteral("placa")));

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

bool registrasaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  const banco::Lida lida = funcoesentrada::lida(linha);
  const banco::Achada achada = banco::procura(db, QStringLiteral("entrada"), lida);
  if (achada.linha.isEmpty())
    throw SaidaRecusada(funcoesentrada::textonaomostrada(funcoesentrada::leentradamostrada(db, linha).situacao, linha) +
                        QStringLiteral(" Nada foi gravado."));
  // Where the code is the entry's own, as every entry the program stores,
  // the exit is the one by its code, the flag changed in place.
  const bool suacodigo = achada.mesmachave == 1;
  const bool gravada =
      suacodigo ? banco::valor(db, kSaidaGravada, {{QStringLiteral(":c"), linha.codigo}}).isValid()
                : banco::valor(
                      db, kSaidaDaPlaca,
                      {{QStringLiteral(":c"), linha.codigo},
                       {QStringLiteral(":p"), placa::armazena(achada.linha.value(QStringLiteral("placa")).toString())}})
                      .isValid();
  if (gravada) throw SaidaRecusada(textosaidagravada(linha.codigo));
  insere(db, linha.codigo, placa, valor, pagamento, momento,
         achada.linha.value(QStringLiteral("codigodebarras")).toString());
  if (suacodigo) {
    funcoesentrada::finalizaentrada(db, linha.codigo);
  } else {
    // Only the row shown, in its place among the others of its code.
    QVariantMap campos = achada.linha;
    campos.insert(QStringLiteral("finalizado"), 1);
    banco::reescreve(db, QStringLiteral("entrada"), lida, campos);
  }
  t.confirma();
  emit avisos().movimentocaixagravado();
  return true;
}

banco::Lida lidasaida(const EntradaMostrada& linha) {
  const auto forma = [](const QVariantMap& r) -> QVariantMap {
    return {{QStringLiteral("placa"), placa::armazena(r.value(QStringLiteral("placa")).toString())}};
  };
  return banco::Lida{
      QStringLiteral("codigo"), linha.codigo, {{QStringLiteral("placa"), placa::armazena(linha.placa)}}, forma};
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
