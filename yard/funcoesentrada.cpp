#include "yard/funcoesentrada.h"

#include <algorithm>
#include <vector>

#include "core/banco.h"
#include "core/datas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "yard/consultaspatio.h"

namespace funcoesentrada {

namespace {

const QString kPorCodigo = QStringLiteral("SELECT * FROM entrada WHERE codigo = :c ORDER BY rowid");

QVariantMap linhaporcodigo(const QSqlDatabase& db, const QString& codigo) {
  return banco::linha(db, kPorCodigo, {{QStringLiteral(":c"), codigo}});
}

bool temvalor(const QVariant& v) { return v.isValid() && !v.isNull(); }

// The name under which a read hands on the row's rowid beside its fields,
// so that what it shows carries which stored row it is.
constexpr const char* kRowid = "rowid_entrada";

std::optional<Entrada> deLinha(const QVariantMap& r) {
  if (r.isEmpty()) return std::nullopt;
  const auto texto = [&r](const char* nome) { return r.value(QLatin1String(nome)).toString(); };
  Entrada e;
  e.codigo = texto("codigo");
  e.data = texto("data");
  e.hora = texto("hora");
  e.placa = texto("placa");
  e.operador = texto("operador");
  e.finalizado = r.value(QStringLiteral("finalizado")).toInt() != 0;
  e.sinal = texto("sinal");
  e.codigocliente = texto("codigocliente");
  e.tipo = temvalor(r.value(QStringLiteral("tipo"))) ? texto("tipo") : QStringLiteral("0");
  e.codigodebarras = texto("codigodebarras");
  const QVariant rowid = r.value(QLatin1String(kRowid));
  if (temvalor(rowid)) e.rowid = rowid.toLongLong();
  return e;
}

// The open entry of a plate: the row spelled as the boxes write the plate
// first, else one an older build stored in small letters or a change of
// vehicle stored with the registration's dash, each the first by table
// order. Both steps say "finalizado = 0" as written, so that the open
// entries' indexes (entrada_abertas, entrada_abertasarmazenada) answer.
QString abertadaplaca() {
  return placa::primeiralinha(QStringLiteral("entrada"), QStringLiteral("placa"), QStringLiteral(":p"),
                              QStringLiteral(":gp"), QStringLiteral("finalizado = 0"));
}

QVariantMap valoresplaca(const QString& placa) {
  const QString p = placa::armazena(placa);
  return {{QStringLiteral(":p"), p}, {QStringLiteral(":gp"), p}};
}

// "+finalizado" keeps SQLite off the two-valued index of the flag, where it
// would walk every open entry to find one code; the code index answers.
const QString kConsultaentradaabertaporcodigo =
    QStringLiteral("SELECT 1 FROM entrada WHERE codigo = :c AND +finalizado = 0");

const QString kFinaliza = QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE codigo = :c");
const QString kDoCodigo = QStringLiteral("SELECT count(*) FROM entrada WHERE codigo = :c");
// The one row an exit finishes, still open: by its rowid, in place.
const QString kFinalizaLinha = QStringLiteral("UPDATE entrada SET finalizado = 1 WHERE rowid = :r AND finalizado = 0");

// The first open row of a code, whole: the code index answers, the flag is
// checked on the code's few rows.
const QString kAbertadocodigo =
    QStringLiteral("SELECT * FROM entrada WHERE codigo = :c AND +finalizado = 0 ORDER BY rowid LIMIT 1");

const QString kEntradacodigodebarras = QStringLiteral(
    "SELECT rowid AS rowid_entrada, * FROM entrada WHERE codigodebarras = :c AND +finalizado = 0 ORDER BY rowid "
    "LIMIT 1");

}  // namespace

QString proximocodigoentrada() {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return banco::proximoCodigoAnual(db, QStringLiteral("entrada"), datas::hoje());
}

QString adicionaregistroentrada(const QString& data, const QString& hora, const QString& placa, const QString& tipo,
                                const QString& sinal, const QString& codigocliente, const QString& codigodebarras) {
  const QString sinalgravado = (sinal.trimmed().isEmpty() || !opcao::sinalnaentrada.ligada())
                                   ? QStringLiteral("0,00")
                                   : sinal;
  const QString cliente = codigocliente.trimmed().isEmpty() ? QStringLiteral("0000") : codigocliente;
  const QString operador = sessao().codigo();
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  // The code is taken and used under one write lock, so that two counters
  // sharing a data folder never get the same code.
  banco::Transacao t(db);
  const QString codigo = proximocodigoentrada();
  QVariantMap campos{{QStringLiteral("codigo"), codigo},      {QStringLiteral("data"), data},
                     {QStringLiteral("hora"), hora},          {QStringLiteral("placa"), placa::armazena(placa)},
                     {QStringLiteral("operador"), operador},  {QStringLiteral("finalizado"), 0},
                     {QStringLiteral("sinal"), sinalgravado}, {QStringLiteral("codigocliente"), cliente}};
  if (!tipo.isEmpty()) campos.insert(QStringLiteral("tipo"), tipo.trimmed());
  // A code of blanks is no code: stored, it would be found by the next one.
  if (!codigodebarras.trimmed().isEmpty()) campos.insert(QStringLiteral("codigodebarras"), codigodebarras);
  banco::insere(db, QStringLiteral("entrada"), campos);
  t.confirma();
  return codigo;
}

void finalizaentrada(const QString& codigo) { finalizaentrada(funcoesconexao::abreconexaoentrada(), codigo); }

void finalizaentrada(const QSqlDatabase& db, const QString& codigo) {
  // Only the flag changes, in place: every other field stays as stored (the
  // ticket in the customer's hand keeps finding its entry in the reports),
  // the open entries keep their order in the table, and of the table's
  // indexes only those of the open entries are touched. Every row of the
  // code must take it: a trigger another tool left that ignores the change
  // fails the caller's transaction instead of leaving the entry open.
  banco::Transacao t(db);
  const int linhas = banco::valor(db, kDoCodigo, {{QStringLiteral(":c"), codigo}}).toInt();
  banco::altera(db, kFinaliza, {{QStringLiteral(":c"), codigo}}, QStringLiteral("entrada"), linhas);
  t.confirma();
}

void finalizaentrada(const QSqlDatabase& db, qint64 rowid) {
  // As by its code, one row: the exit's, found open in the same
  // transaction; a row the file kept open is a failure, nothing reported done.
  banco::altera(db, kFinalizaLinha, {{QStringLiteral(":r"), rowid}}, QStringLiteral("entrada"), 1);
}

bool alteraplacaentrada(const QString& codigo, const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  banco::Transacao t(db);
  const QVariantMap lida = linhaporcodigo(db, codigo);
  if (lida.isEmpty()) return true;
  QVariantMap campos = lida;
  // Another counter registered its exit since the list showed it: a finished
  // entry never goes back to the yard.
  if (campos.value(QStringLiteral("finalizado")).toInt() != 0) return false;
  // The operator of the entry and its external code stay: the ticket still
  // finds the car after a change of plate.
  if (!temvalor(campos.value(QStringLiteral("tipo")))) campos.insert(QStringLiteral("tipo"), QStringLiteral("0"));
  // A vehicle's plate handed on from its registration may be spelled as an
  // older build stored it: the entry keeps the plate as the boxes write it.
  campos.insert(QStringLiteral("placa"), placa::armazena(placa));
  campos.insert(QStringLiteral("finalizado"), 0);
  banco::reescreve(db, QStringLiteral("entrada"), banco::Lida{QStringLiteral("codigo"), codigo, lida, {}}, campos);
  t.confirma();
  return true;
}

EntradaMostrada mostradade(const Entrada& e) { return {e.codigo, placa::mostra(e.placa), e.hora, e.data, e.rowid}; }

namespace {

// A stored row in the form a row of the list is compared in: the plate as
// the boxes write it (the list shows it with its dash, an older build
// stored it in small letters), the texts as they are, and the flag.
QVariantMap formadalista(const QVariantMap& linha) {
  const auto texto = [&linha](const char* nome) { return QVariant(linha.value(QLatin1String(nome)).toString()); };
  return {{QStringLiteral("codigo"), texto("codigo")},
          {QStringLiteral("placa"), placa::armazena(linha.value(QStringLiteral("placa")).toString())},
          {QStringLiteral("hora"), texto("hora")},
          {QStringLiteral("data"), texto("data")},
          {QStringLiteral("finalizado"), linha.value(QStringLiteral("finalizado")).toInt()}};
}

QVariantMap camposdalista(const EntradaMostrada& m, bool aberta) {
  QVariantMap c{{QStringLiteral("codigo"), m.codigo},
                {QStringLiteral("placa"), placa::armazena(m.placa)},
                {QStringLiteral("hora"), m.hora},
                {QStringLiteral("data"), m.data}};
  if (aberta) c.insert(QStringLiteral("finalizado"), 0);
  return c;
}

// The row by its rowid where the row shown carries it (an entry without a
// code, or twins alike in all they show, are still that row), else the
// first of its code; either way only while it shows what was shown.
banco::Lida lidadalista(const EntradaMostrada& m, bool aberta) {
  if (m.rowid) return banco::Lida{QStringLiteral("rowid"), *m.rowid, camposdalista(m, aberta), formadalista};
  return banco::Lida{QStringLiteral("codigo"), m.codigo, camposdalista(m, aberta), formadalista};
}

}  // namespace

banco::Lida lida(const EntradaMostrada& m) { return lidadalista(m, true); }

std::optional<LinhaEntrada> linhaaberta(const QSqlDatabase& db, const EntradaMostrada& m) {
  // The rows lida names, read with their rowid, compared as banco::procura
  // compares them (each field as text, in the form of the list).
  // By its rowid, the one read the exit makes of a row the list knows, kept
  // prepared (banco::linha).
  QList<QVariantMap> linhas;
  if (m.rowid) {
    const QVariantMap l = banco::linha(
        db, QStringLiteral("SELECT rowid AS rowid_entrada, * FROM entrada WHERE rowid = :k"),
        {{QStringLiteral(":k"), *m.rowid}});
    if (!l.isEmpty()) linhas << l;
  } else {
    linhas = banco::linhas(
        db, QStringLiteral("SELECT rowid AS rowid_entrada, * FROM entrada WHERE codigo = :k ORDER BY rowid"),
        {{QStringLiteral(":k"), m.codigo}});
  }
  const QVariantMap mostrado = camposdalista(m, true);
  for (QVariantMap linha : linhas) {
    const qint64 rowid = linha.take(QLatin1String(kRowid)).toLongLong();
    const QVariantMap forma = formadalista(linha);
    bool igual = true;
    for (auto it = mostrado.cbegin(); igual && it != mostrado.cend(); ++it)
      igual = it.value().toString() == forma.value(it.key()).toString();
    if (igual) return LinhaEntrada{rowid, linha};
  }
  return std::nullopt;
}
banco::Lida lidadaentrada(const EntradaMostrada& m) { return lidadalista(m, false); }

namespace {

// Why no row shows it open any more: its own exit was registered (the row
// still shows it, finished), or no entry of its code is open; else another
// counter changed it.
Situacao foradalista(const QSqlDatabase& db, const EntradaMostrada& m) {
  if (!banco::procura(db, QStringLiteral("entrada"), lidadalista(m, false)).linha.isEmpty())
    return Situacao::ForaDoPatio;
  if (!banco::valor(db, kConsultaentradaabertaporcodigo, {{QStringLiteral(":c"), m.codigo}}).isValid())
    return Situacao::ForaDoPatio;
  return Situacao::Alterada;
}

}  // namespace

Mostrada leentradamostrada(const QSqlDatabase& db, const EntradaMostrada& m) {
  Mostrada r;
  const banco::Achada achada = banco::procura(db, QStringLiteral("entrada"), lida(m));
  if (achada.linha.isEmpty()) {
    r.situacao = foradalista(db, m);
    return r;
  }
  r.situacao = Situacao::Aberta;
  r.entrada = deLinha(achada.linha);
  return r;
}

Mostrada leentradamostrada(const EntradaMostrada& m) {
  return leentradamostrada(funcoesconexao::abreconexaoentrada(), m);
}

QString textoalterada(const EntradaMostrada& m) {
  return QStringLiteral(
             "A entrada %1 do veículo %2 foi alterada em outro balcão depois que a lista do pátio a mostrou: "
             "confira a lista, lida de novo.")
      .arg(m.codigo, m.placa);
}

QString textonaomostrada(Situacao s, const EntradaMostrada& m) {
  return s == Situacao::Alterada ? textoalterada(m) : textoforadopatio(m.codigo);
}

Situacao alteraplacaentrada(const EntradaMostrada& m, const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  banco::Transacao t(db);
  const banco::Lida mostrada = lida(m);
  QVariantMap campos = banco::procura(db, QStringLiteral("entrada"), mostrada).linha;
  if (campos.isEmpty()) {
    const Situacao s = foradalista(db, m);
    t.confirma();
    return s;
  }
  // As the change by code keeps them: the operator and the external code
  // stay, a missing type becomes "0", the plate as the boxes write it.
  if (!temvalor(campos.value(QStringLiteral("tipo")))) campos.insert(QStringLiteral("tipo"), QStringLiteral("0"));
  campos.insert(QStringLiteral("placa"), placa::armazena(placa));
  campos.insert(QStringLiteral("finalizado"), 0);
  // Found by its rowid, the row keeps it: its place in the table, and the
  // rowid any window holds of it.
  if (m.rowid) campos.insert(QStringLiteral("rowid"), *m.rowid);
  banco::reescreve(db, QStringLiteral("entrada"), mostrada, campos);
  t.confirma();
  return Situacao::Aberta;
}

QString retornacodigoentradaaberta(const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return banco::valor(db, consultaentradaaberta(), valoresplaca(placa)).toString();
}

QString consultaentradaaberta() {
  return QStringLiteral("SELECT codigo FROM entrada WHERE rowid = ") + abertadaplaca();
}

QString textoforadopatio(const QString& codigo) {
  return QStringLiteral(
             "A entrada %1 não está no pátio: a saída deste veículo já foi registrada ou a entrada não "
             "existe.")
      .arg(codigo);
}

bool entradaaberta(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return banco::valor(db, kConsultaentradaabertaporcodigo, {{QStringLiteral(":c"), codigo}}).isValid();
}

QVariantMap linhaabertadocodigo(const QSqlDatabase& db, const QString& codigo) {
  return banco::linha(db, kAbertadocodigo, {{QStringLiteral(":c"), codigo}});
}

std::optional<Entrada> leentradaabertadocodigo(const QString& codigo) {
  return deLinha(linhaabertadocodigo(funcoesconexao::abreconexaoentrada(), codigo));
}

QString retornaplacacodigodebarras(const QString& codigodebarras) {
  const std::optional<Entrada> e = leentradacodigodebarras(codigodebarras);
  return e ? e->placa : QString();
}

std::optional<Entrada> leentradacodigodebarras(const QString& codigodebarras) {
  // A blank code finds nothing, whatever rows stored one.
  if (codigodebarras.trimmed().isEmpty()) return std::nullopt;
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return deLinha(banco::linha(db, kEntradacodigodebarras, {{QStringLiteral(":c"), codigodebarras}}));
}

std::optional<Entrada> leentrada(const QString& codigo) {
  return deLinha(linhaporcodigo(funcoesconexao::abreconexaoentrada(), codigo));
}

std::optional<Entrada> leentradaaberta(const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return deLinha(
      banco::linha(db, QStringLiteral("SELECT rowid AS rowid_entrada, * FROM entrada WHERE rowid = ") + abertadaplaca(),
                   valoresplaca(placa)));
}

namespace {

// One field of the entry with that code, by a statement kept prepared: other
// code asks these one at a time (the exit for the external code, the reports),
// and a prepared single-field read is several times cheaper than the row.
QString campo(const QString& codigo, const char* nome) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return banco::valor(
             db,
             QStringLiteral("SELECT %1 FROM entrada WHERE codigo = :c ORDER BY rowid LIMIT 1").arg(QLatin1String(nome)),
             {{QStringLiteral(":c"), codigo}})
      .toString();
}

}  // namespace

QString retornahoraentrada(const QString& codigo) { return campo(codigo, "hora"); }
QString retornadataentrada(const QString& codigo) { return campo(codigo, "data"); }
QString retornacodigodebarrasentrada(const QString& codigo) { return campo(codigo, "codigodebarras"); }
QString retornasinalentrada(const QString& codigo) { return campo(codigo, "sinal"); }
QString retornacodigoclienteentrada(const QString& codigo) { return campo(codigo, "codigocliente"); }
QString retornatipoentrada(const QString& codigo) {
  const std::optional<Entrada> e = leentrada(codigo);
  return e ? e->tipo : QString();
}

LinhaPatio linhapatio(const QString& codigo, const QString& placa, const QString& codigocliente, const QString& hora,
                      const QString& data) {
  LinhaPatio l;
  l.codigo = codigo;
  l.placa = placa::mostra(placa);
  if (opcao::modoaluguel.ligada())
    l.veiculo = codigocliente.isEmpty() ? QString() : consultaspatio::nomecliente(codigocliente);
  else
    l.veiculo = consultaspatio::descricaoveiculoplaca(placa);
  l.hora = hora;
  l.data = data;
  return l;
}

namespace {

// The open entries are read from the index that holds what the list shows of
// them (entrada_patio), not from their rows scattered through years of
// finished ones. Asked for rowid order, SQLite would rather walk the whole
// table in that order than sort what the index gives; so the rows come in
// the index's order and are put in table order here, with their rowid.
template <typename T>
QList<T> emordemdatabela(const std::vector<qint64>& rowids, const QList<T>& linhas) {
  std::vector<qsizetype> ordem(rowids.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = qsizetype(i);
  std::sort(ordem.begin(), ordem.end(), [&rowids](qsizetype a, qsizetype b) { return rowids[a] < rowids[b]; });
  QList<T> r;
  r.reserve(linhas.size());
  for (qsizetype i : ordem) r.append(linhas.at(i));
  return r;
}

}  // namespace

QList<EntradaAberta> entradasabertas() {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  QSqlQuery q = banco::executa(
      db, QStringLiteral("SELECT rowid, codigo, placa, codigocliente, hora, data FROM entrada WHERE finalizado = 0"));
  std::vector<qint64> rowids;
  QList<EntradaAberta> abertas;
  while (q.next()) {
    rowids.push_back(q.value(0).toLongLong());
    abertas.append({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                    q.value(5).toString()});
  }
  return emordemdatabela(rowids, abertas);
}

QString consultaplacaemabertas() {
  // Whether any open entry holds the plate, in whatever spelling: one probe
  // of the open entries' index of the compared plate ("finalizado = 0" as
  // written lets SQLite use it), the row itself never read.
  return QStringLiteral("SELECT 1 FROM entrada WHERE %1 AND finalizado = 0 LIMIT 1")
      .arg(placa::qualquergrafia(QStringLiteral("placa"), QString(), QStringLiteral(":gp")).condicao);
}

bool placaemabertas(const QString& placa) {
  if (placa::armazena(placa).isEmpty()) return false;
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  return banco::valor(db, consultaplacaemabertas(), valoresplaca(placa)).isValid();
}

QString consultalinhaspatio(bool aluguel) {
  // The vehicle of the plate as the lookup of one row finds it (the same
  // definition, consultaspatio::veiculodaplaca), or the first client of the
  // code by table order.
  return aluguel ? QStringLiteral(
                       "SELECT e.rowid, e.codigo, e.placa, e.hora, e.data, e.codigocliente, c.razaosocial "
                       "FROM entrada e LEFT JOIN clientes c ON c.rowid = "
                       "(SELECT rowid FROM clientes WHERE codigo = e.codigocliente ORDER BY rowid LIMIT 1) "
                       "WHERE e.finalizado = 0")
                 : QStringLiteral(
                       "SELECT e.rowid, e.codigo, e.placa, e.hora, e.data, v.fabricante, v.marca, v.ano, "
                       "v.potencia, v.tipo FROM entrada e LEFT JOIN veiculos v ON v.rowid = ") +
                       consultaspatio::veiculodaplaca(QStringLiteral("e.placa"),
                                                      placa::expressaoarmazenada(QStringLiteral("e.placa"))) +
                       QStringLiteral(" WHERE e.finalizado = 0");
}

QList<LinhaPatio> linhaspatio() {
  const bool aluguel = opcao::modoaluguel.ligada();
  // The openers guard each table the join reads; all live in one file.
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  if (aluguel) funcoesconexao::abreconexaoclientes();
  else funcoesconexao::abreconexaoveiculos();
  QSqlQuery q = banco::executa(db, consultalinhaspatio(aluguel));
  std::vector<qint64> rowids;
  QList<LinhaPatio> linhas;
  while (q.next()) {
    LinhaPatio l;
    l.codigo = q.value(1).toString();
    const QString placa = q.value(2).toString();
    l.placa = placa::mostra(placa);
    l.hora = q.value(3).toString();
    l.data = q.value(4).toString();
    if (aluguel) {
      if (!q.value(5).toString().isEmpty()) l.veiculo = q.value(6).toString();
    } else {
      l.veiculo = consultaspatio::descricaoveiculo(q.value(5).toString(), q.value(6).toString(), q.value(7).toString(),
                                                   q.value(8).toString(), q.value(9).toString(), false);
    }
    rowids.push_back(q.value(0).toLongLong());
    l.rowid = rowids.back();
    linhas.append(std::move(l));
  }
  return emordemdatabela(rowids, linhas);
}

}  // namespace funcoesentrada
