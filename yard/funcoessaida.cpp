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
// How many entries hold a code: more than one only in an older folder.
const QString kDoCodigo = QStringLiteral("SELECT count(*) FROM entrada WHERE codigo = :c");
// The exit row of a code and plate stored last.
const QString kUltimaSaida =
    QStringLiteral("SELECT * FROM saida WHERE codigo = :c AND %1 = :p ORDER BY rowid DESC LIMIT 1")
        .arg(placa::expressaoarmazenada(QStringLiteral("placa")));
const QString kInsereSaida = QStringLiteral(
    "INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, pagamento, fechado) "
    "VALUES (:codigo, :data, :hora, :placa, :valor, :operador, :codigodebarras, :pagamento, 0)");

}  // namespace

namespace {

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

// Where an older folder holds several entries under one code, the exit rows
// of that code and plate against its entries of that plate already closed:
// each closed one took one, so one more is the exit of an entry still open.
// The same car twice under one code thus leaves once for each entry.
const QString kSaidaAMais =
    QStringLiteral(
        "SELECT 1 WHERE (SELECT count(*) FROM saida WHERE codigo = :c AND %1 = :p) > "
        "(SELECT count(*) FROM entrada WHERE codigo = :c AND %2 = :p AND +finalizado <> 0)")
        .arg(placa::expressaoarmazenada(QStringLiteral("placa")), placa::expressaoarmazenada(QStringLiteral("placa")));

// The one exit of one entry row (achada, found by lida inside the caller's
// transaction, open): its exit row is stored under its code, with its own
// external code, unless that entry's exit is stored already; then, when
// fecha, that row alone is finished.
void saidadaachada(const QSqlDatabase& db, const banco::Lida& lida, const banco::Achada& achada, const QString& codigo,
                   const QString& placa, const Dinheiro& valor, const QString& pagamento, const QDateTime& momento,
                   bool fecha) {
  // Where the code is the entry's own, as every entry the program stores,
  // any exit row of the code is its exit, and the flag changes in place.
  const bool suacodigo = achada.mesmachave == 1;
  const bool gravada =
      suacodigo ? banco::valor(db, kSaidaGravada, {{QStringLiteral(":c"), codigo}}).isValid()
                : banco::valor(
                      db, kSaidaAMais,
                      {{QStringLiteral(":c"), codigo},
                       {QStringLiteral(":p"), placa::armazena(achada.linha.value(QStringLiteral("placa")).toString())}})
                      .isValid();
  if (gravada) throw SaidaRecusada(textosaidagravada(codigo));
  insere(db, codigo, placa, valor, pagamento, momento, achada.linha.value(QStringLiteral("codigodebarras")).toString());
  if (!fecha) return;
  if (suacodigo) {
    funcoesentrada::finalizaentrada(db, codigo);
  } else {
    // Only the row shown, in its place among the others of its code.
    QVariantMap campos = achada.linha;
    campos.insert(QStringLiteral("finalizado"), 1);
    banco::reescreve(db, QStringLiteral("entrada"), lida, campos);
  }
}

// The entry row a list row shows, found inside the caller's transaction;
// refused when no row shows it open any more.
banco::Achada achadadalinha(const QSqlDatabase& db, const EntradaMostrada& linha) {
  banco::Achada achada = banco::procura(db, QStringLiteral("entrada"), funcoesentrada::lida(linha));
  if (achada.linha.isEmpty())
    throw SaidaRecusada(funcoesentrada::textonaomostrada(funcoesentrada::leentradamostrada(db, linha).situacao, linha) +
                        QStringLiteral(" Nada foi gravado."));
  return achada;
}

// A receipt's code alone: its first open row by table order, read whole
// inside the caller's transaction with the count of its code (what
// banco::procura answers of a row), and what a row of the list would show of
// it.
struct Primeira {
  banco::Achada achada;
  EntradaMostrada linha;
};
Primeira primeiraaberta(const QSqlDatabase& db, const QString& codigo) {
  Primeira p;
  p.achada.linha = funcoesentrada::linhaabertadocodigo(db, codigo);
  if (p.achada.linha.isEmpty())
    throw SaidaRecusada(funcoesentrada::textoforadopatio(codigo) + QStringLiteral(" Nada foi gravado."));
  p.achada.mesmachave = banco::valor(db, kDoCodigo, {{QStringLiteral(":c"), codigo}}).toInt();
  const auto texto = [&p](const char* nome) { return p.achada.linha.value(QLatin1String(nome)).toString(); };
  p.linha = {codigo, placa::mostra(texto("placa")), texto("hora"), texto("data")};
  return p;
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
  const Primeira p = primeiraaberta(db, codigo);
  saidadaachada(db, funcoesentrada::lida(p.linha), p.achada, codigo, placa, valor, pagamento, momento, false);
  t.confirma();
  emit avisos().movimentocaixagravado();
}

EntradaMostrada registrasaidadocodigo(const QString& codigo, const QString& placa, const Dinheiro& valor,
                                      const QString& pagamento, const QDateTime& momento) {
  // Both tables live in one file: one transaction, one durable commit.
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  const Primeira p = primeiraaberta(db, codigo);
  saidadaachada(db, funcoesentrada::lida(p.linha), p.achada, codigo, placa, valor, pagamento, momento, true);
  // The other open rows of the code leave with it, as a receipt's code
  // always closed them.
  if (p.achada.mesmachave > 1) funcoesentrada::finalizaentrada(db, codigo);
  t.confirma();
  emit avisos().movimentocaixagravado();
  return p.linha;
}

bool registrasaida(const QString& codigo, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  registrasaidadocodigo(codigo, placa, valor, pagamento, momento);
  return true;
}

bool registrasaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  saidadaachada(db, funcoesentrada::lida(linha), achadadalinha(db, linha), linha.codigo, placa, valor, pagamento,
                momento, true);
  t.confirma();
  emit avisos().movimentocaixagravado();
  return true;
}

QVariantMap ultimasaida(const EntradaMostrada& linha) {
  return banco::linha(funcoesconexao::abreconexaosaida(), kUltimaSaida,
                      {{QStringLiteral(":c"), linha.codigo}, {QStringLiteral(":p"), placa::armazena(linha.placa)}});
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
