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
// runs them all day. "IS" finds an older folder's entry stored without a
// code as "=" finds the others, and is answered by the same indexes.
const QString kSaidaGravada = QStringLiteral("SELECT 1 FROM saida WHERE codigo IS :c");
// How many entries hold a code: more than one only in an older folder.
const QString kDoCodigo = QStringLiteral("SELECT count(*) FROM entrada WHERE codigo IS :c");
// The exit row of a code and plate stored last.
const QString kUltimaSaida =
    QStringLiteral("SELECT * FROM saida WHERE codigo = :c AND %1 = :p ORDER BY rowid DESC LIMIT 1")
        .arg(placa::expressaoarmazenada(QStringLiteral("placa")));
const QString kInsereSaida = QStringLiteral(
    "INSERT INTO saida (codigo, data, hora, placa, valor, operador, codigodebarras, pagamento, fechado) "
    "VALUES (:codigo, :data, :hora, :placa, :valor, :operador, :codigodebarras, :pagamento, 0)");
// The open rows of a code, whole, in table order.
const QString kAbertasDoCodigo = QStringLiteral(
    "SELECT rowid AS rowid_entrada, * FROM entrada WHERE codigo = :c AND +finalizado = 0 ORDER BY rowid");

// Where an older folder holds several entries under one code, the exit rows
// of that code and plate against its entries of that plate already closed:
// each closed one took one, so one more is the exit of an entry still open.
// The same car twice under one code thus leaves once for each entry.
const QString kSaidaAMais =
    QStringLiteral(
        "SELECT 1 WHERE (SELECT count(*) FROM saida WHERE codigo IS :c AND %1 = :p) > "
        "(SELECT count(*) FROM entrada WHERE codigo IS :c AND %2 = :p AND +finalizado <> 0)")
        .arg(placa::expressaoarmazenada(QStringLiteral("placa")), placa::expressaoarmazenada(QStringLiteral("placa")));

// The exit row itself, once the entry is known open and without one.
void insere(const QSqlDatabase& db, const QVariant& codigo, const QString& placa, const Dinheiro& valor,
            const QString& pagamento, const QDateTime& momento, const QString& codigodebarras) {
  const QDateTime quando = momento.isValid() ? momento : datas::agora();
  const QString data = datas::formataData(quando.date());
  const QString hora = datas::formataHora(quando.time());
  // An external code or payment of blanks alone is stored as none.
  const auto ounada = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); };
  banco::valor(db, kInsereSaida,
               {{QStringLiteral(":codigo"), codigo},
                {QStringLiteral(":data"), data},
                {QStringLiteral(":hora"), hora},
                {QStringLiteral(":placa"), placa},
                {QStringLiteral(":valor"), valor.formata()},
                {QStringLiteral(":operador"), sessao().codigo()},
                {QStringLiteral(":codigodebarras"), ounada(codigodebarras)},
                {QStringLiteral(":pagamento"), ounada(pagamento)}});
}

// Whether the exit row of that open entry is stored already (an older
// program stored it and stopped before finishing the entry). Where the code
// is the entry's own, as every entry the program stores, any exit row of
// the code is its exit; where an older folder keeps several entries under
// it, the count of kSaidaAMais tells.
bool saidagravada(const QSqlDatabase& db, const QVariant& codigo, const QString& placa) {
  const QVariantMap c{{QStringLiteral(":c"), codigo}};
  if (banco::valor(db, kDoCodigo, c).toInt() == 1) return banco::valor(db, kSaidaGravada, c).isValid();
  return banco::valor(db, kSaidaAMais, {{QStringLiteral(":c"), codigo}, {QStringLiteral(":p"), placa}}).isValid();
}

// The one exit of one open entry row (found inside the caller's
// transaction): its exit row under its own code, with its own plate and
// external code, whatever the window typed; then that row alone is
// finished. When its exit row is stored already, nothing is charged again:
// the row is only finished. Answers whether an exit row was stored now.
bool saidadalinha(const QSqlDatabase& db, const funcoesentrada::LinhaEntrada& linha, const Dinheiro& valor,
                  const QString& pagamento, const QDateTime& momento) {
  const QVariant codigo = linha.campos.value(QStringLiteral("codigo"));
  const QString placa = placa::armazena(linha.campos.value(QStringLiteral("placa")).toString());
  const bool gravada = saidagravada(db, codigo, placa);
  if (!gravada)
    insere(db, codigo, placa, valor, pagamento, momento,
           linha.campos.value(QStringLiteral("codigodebarras")).toString());
  funcoesentrada::finalizaentrada(db, linha.rowid);
  return !gravada;
}

// Both tables, checked to be there as each opening checks its own.
QSqlDatabase abretabelas() {
  const QSqlDatabase db = funcoesconexao::abreconexaosaida();
  funcoesconexao::abreconexaoentrada();
  return db;
}

}  // namespace

QString textosaidajagravada(const QString& codigo) {
  return QStringLiteral(
             "A saída da entrada %1 já estava registrada: a entrada foi finalizada agora, sem nova cobrança.")
      .arg(codigo);
}

bool registrasaida(const QString& codigo, const QString&, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  QList<QVariantMap> abertas = banco::linhas(db, kAbertasDoCodigo, {{QStringLiteral(":c"), codigo}});
  if (abertas.isEmpty())
    throw SaidaRecusada(funcoesentrada::textoforadopatio(codigo) + QStringLiteral(" Nada foi gravado."));
  std::vector<funcoesentrada::LinhaEntrada> linhas;
  for (QVariantMap& l : abertas) {
    const qint64 rowid = l.take(QStringLiteral("rowid_entrada")).toLongLong();
    linhas.push_back({rowid, l});
  }
  // The first open row leaves; the code's other open rows are finished with
  // it, as a receipt's code always closed them.
  const bool cobrada = saidadalinha(db, linhas.front(), valor, pagamento, momento);
  for (size_t i = 1; i < linhas.size(); ++i) funcoesentrada::finalizaentrada(db, linhas[i].rowid);
  t.confirma();
  if (cobrada) emit avisos().movimentocaixagravado();
  return true;
}

bool registrasaida(const EntradaMostrada& linha, const QString&, const Dinheiro& valor, const QString& pagamento,
                   const QDateTime& momento) {
  const QSqlDatabase db = abretabelas();
  banco::Transacao t(db);
  const std::optional<funcoesentrada::LinhaEntrada> achada = funcoesentrada::linhaaberta(db, linha);
  if (!achada)
    throw SaidaRecusada(funcoesentrada::textonaomostrada(funcoesentrada::leentradamostrada(db, linha).situacao, linha) +
                        QStringLiteral(" Nada foi gravado."));
  const bool cobrada = saidadalinha(db, *achada, valor, pagamento, momento);
  t.confirma();
  if (cobrada) emit avisos().movimentocaixagravado();
  return cobrada;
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
