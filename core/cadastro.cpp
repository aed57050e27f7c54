#include "core/cadastro.h"

#include "core/banco.h"
#include "core/placa.h"

#include <QSqlQuery>
#include <algorithm>

namespace cadastro {

QVariantMap lelinha(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave) {
  return banco::linha(db,
                      QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave ORDER BY rowid LIMIT 1").arg(tabela, campoChave),
                      {{QStringLiteral(":chave"), chave}});
}

banco::Lida lida(const QString& campoChave, const QVariant& chave, const std::optional<QVariantMap>& carregado,
                 const Forma& forma) {
  return banco::Lida{campoChave, chave, carregado.value_or(QVariantMap()), forma};
}

namespace {

Conferencia confereoupresente(const QSqlDatabase& db, const QString& tabela, const banco::Lida& l) {
  const banco::Achada a = banco::procura(db, tabela, l);
  if (!a.linha.isEmpty()) return Conferencia::Igual;
  if (a.mesmachave == 0) return Conferencia::Removido;
  return a.mesmachave > 1 ? Conferencia::Repetido : Conferencia::Alterado;
}

}  // namespace

Conferencia confere(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave,
                    const QVariantMap& carregado, const Forma& forma) {
  return confereoupresente(db, tabela, lida(campoChave, chave, carregado, forma));
}

Conferencia reescreveseigual(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                             const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma,
                             const QVariantMap& campos) {
  banco::Transacao t(db);
  const banco::Lida l = lida(campoChave, chave, carregado, forma);
  // The write finds the row itself; only a refusal looks again, under the
  // same transaction, to tell why.
  if (!banco::reescreve(db, tabela, l, campos)) return confereoupresente(db, tabela, l);
  t.confirma();
  return Conferencia::Igual;
}

Conferencia excluiseigual(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                          const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma) {
  banco::Transacao t(db);
  const banco::Lida l = lida(campoChave, chave, carregado, forma);
  if (banco::exclui(db, tabela, l) == 0) return confereoupresente(db, tabela, l);
  t.confirma();
  return Conferencia::Igual;
}

QString textoconferencia(Conferencia c) {
  switch (c) {
    case Conferencia::Alterado:
      return QStringLiteral(
          "Este registro foi alterado em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado: "
          "o registro é mostrado agora como está guardado.");
    case Conferencia::Removido:
      return QStringLiteral(
          "Este registro foi excluído em outra janela ou em outro balcão enquanto estava na tela. Nada foi gravado.");
    case Conferencia::Repetido:
      return QStringLiteral(
          "Este registro foi alterado ou excluído em outra janela ou em outro balcão enquanto estava na tela, e "
          "outros registros guardados têm o mesmo código. Nada foi gravado: é mostrado agora o primeiro registro "
          "com este código.");
    case Conferencia::Igual:
      break;
  }
  return QString();
}

Resultado mudou(Conferencia c, const QString& codigo) {
  Resultado r;
  r.desfecho = Desfecho::Mudou;
  r.conferencia = c;
  r.mensagem = textoconferencia(c);
  r.icone = Icone::Exclamacao;
  r.codigo = codigo;
  return r;
}

QString complaca(const QString& descricao, const QString& guardada) {
  const QString nome = descricao.trimmed();
  if (guardada.trimmed().isEmpty()) return nome;
  const QString mostrada = QStringLiteral("placa ") + placa::mostra(guardada.trimmed());
  return nome.isEmpty() ? mostrada : nome + QStringLiteral(", ") + mostrada;
}

bool repetido(const QSqlDatabase& db, const QString& tabela, const QString& codigo) {
  return banco::valor(db,
                      QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE codigo = :c LIMIT 2)").arg(tabela),
                      {{QStringLiteral(":c"), codigo}})
             .toInt() > 1;
}

Conferencia comgemeos(Conferencia c, bool gemeos) {
  return gemeos && c == Conferencia::Alterado ? Conferencia::Repetido : c;
}

void comgemeos(Resultado& r, bool gemeos) {
  if (r.desfecho != Desfecho::Mudou || comgemeos(r.conferencia, gemeos) == r.conferencia) return;
  r.conferencia = comgemeos(r.conferencia, gemeos);
  r.mensagem = textoconferencia(r.conferencia);
}

Codigos lecodigos(const QSqlDatabase& db, const QString& tabela) {
  Codigos t;
  const int largura = banco::larguraCodigo(tabela);
  t.largura = largura;
  QSqlQuery q = banco::executa(db, QStringLiteral("SELECT codigo FROM %1").arg(tabela));
  while (q.next()) {
    const QString codigo = q.value(0).toString();
    const qint64 v = banco::valorCodigo(codigo);
    t.maior = t.vazia ? v : qMax(t.maior, v);
    t.menor = t.vazia ? v : qMin(t.menor, v);
    t.vazia = false;
    if (codigo == banco::formataCodigo(v)) t.formatados << v;
    if (banco::codigoCabe(codigo, largura)) {
      t.maiorquecabe = t.algumcabe ? qMax(t.maiorquecabe, v) : v;
      t.algumcabe = true;
      t.quecabem << v;
    }
  }
  return t;
}

namespace {

// The first number of 19 digits: CAST keeps no more than 2^63-1 of such a
// code, where valorCodigo reads its first 18 digits.
constexpr qint64 kDezenoveAlgarismos = 1000000000000000000LL;

// The codes that CAST(codigo AS INTEGER) reads otherwise than valorCodigo,
// and so out of place in the index of the code's number: those that start
// below "0" (blanks, a sign; read apart since the sign is invisible to the
// index) and those of 19 digits and more. A folder holds few or none.
QStringList avulsos(const QSqlDatabase& db, const QString& tabela) {
  QStringList codigos;
  QSqlQuery q = banco::executa(db,
                               QStringLiteral("SELECT codigo FROM %1 WHERE codigo < '0' UNION ALL "
                                              "SELECT codigo FROM %1 WHERE CAST(codigo AS INTEGER) >= :longo")
                                   .arg(tabela),
                               {{QStringLiteral(":longo"), kDezenoveAlgarismos}});
  while (q.next()) codigos << q.value(0).toString();
  return codigos;
}

bool formatado(const QString& codigo) { return codigo == banco::formataCodigo(banco::valorCodigo(codigo)); }

// The nearest code stored as "0000#" whose number is above (acima) or below
// v, through the index of the code's number; none when there is none. Such a
// code is read alike by CAST and valorCodigo, and printf writes it as
// formataCodigo does; the rows between that are not in that form are passed
// over by SQLite within the index.
std::optional<QString> vizinhoformatado(const QSqlDatabase& db, const QString& tabela, qint64 v, bool acima) {
  const QString sql =
      acima ? QStringLiteral("SELECT codigo FROM %1 WHERE CAST(codigo AS INTEGER) > :v AND "
                             "CAST(codigo AS INTEGER) < :longo AND codigo = printf('%05d', CAST(codigo AS INTEGER)) "
                             "ORDER BY CAST(codigo AS INTEGER) LIMIT 1")
            : QStringLiteral("SELECT codigo FROM %1 WHERE CAST(codigo AS INTEGER) < :v AND "
                             "CAST(codigo AS INTEGER) >= 0 AND codigo = printf('%05d', CAST(codigo AS INTEGER)) "
                             "ORDER BY CAST(codigo AS INTEGER) DESC LIMIT 1");
  QVariantMap valores{{QStringLiteral(":v"), v}};
  if (acima) valores.insert(QStringLiteral(":longo"), kDezenoveAlgarismos);
  const QVariant c = banco::valor(db, sql.arg(tabela), valores);
  if (!c.isValid() || c.isNull() || !formatado(c.toString())) return std::nullopt;
  return c.toString();
}

}  // namespace

QString seguinte(const QSqlDatabase& db, const QString& tabela, const QString& codigo) {
  const qint64 v = banco::valorCodigo(codigo);
  const std::optional<QString> alvo = vizinhoformatado(db, tabela, v, true);
  if (!alvo) return codigo;
  // The code a new record is proposed (the highest that fits plus one) steps
  // no further: above it lie only codes too long for the table. Only such a
  // code can be the one above the proposal.
  if (v > 0 && formatado(codigo) && !banco::codigoCabe(*alvo, banco::larguraCodigo(tabela)) &&
      banco::maiorNumeroQueCabe(db, tabela) + 1 == v)
    return codigo;
  return *alvo;
}

QString anterior(const QSqlDatabase& db, const QString& tabela, const QString& codigo) {
  // Below the lowest code (or at it) there is no code of that form, so the
  // lowest needs no reading of its own.
  const std::optional<QString> alvo = vizinhoformatado(db, tabela, banco::valorCodigo(codigo), false);
  return alvo ? *alvo : codigo;
}

QString primeiro(const QSqlDatabase& db, const QString& tabela) {
  // A row without a code, or with one that starts with no digit, counts 0.
  if (banco::valor(db,
                   QStringLiteral("SELECT 1 FROM %1 WHERE codigo IS NULL OR codigo >= ':' LIMIT 1").arg(tabela))
          .isValid())
    return banco::formataCodigo(0);
  const QStringList fora = avulsos(db, tabela);
  std::optional<qint64> menor;
  for (const QString& c : fora) menor = qMin(menor.value_or(banco::valorCodigo(c)), banco::valorCodigo(c));
  // The lowest of the others from the bottom of the index; a row read apart
  // that lies among them ("+7" where 7 would be) is passed over.
  QSqlQuery q = banco::executa(db,
                               QStringLiteral("SELECT codigo, CAST(codigo AS INTEGER) FROM %1 "
                                              "WHERE CAST(codigo AS INTEGER) >= 0 AND CAST(codigo AS INTEGER) < :longo "
                                              "ORDER BY CAST(codigo AS INTEGER) LIMIT :quantos")
                                   .arg(tabela),
                               {{QStringLiteral(":longo"), kDezenoveAlgarismos},
                                {QStringLiteral(":quantos"), qint64(fora.size()) + 1}});
  while (q.next()) {
    const qint64 n = q.value(1).toLongLong();
    if (banco::valorCodigo(q.value(0).toString()) != n) continue;
    menor = qMin(menor.value_or(n), n);
    break;
  }
  return banco::formataCodigo(menor.value_or(1));
}

QString semcodigolivre(const QString& oque, const QString& tabela, int digitos) {
  return QStringLiteral(
             "Todos os códigos de %1, de %2 a %3, já estão em uso. Para um novo cadastro, exclua antes "
             "um que não é mais usado.")
      .arg(oque, banco::formataCodigo(1, digitos),
           banco::formataCodigo(banco::limiteCodigo(banco::larguraCodigo(tabela)) - 1, digitos));
}

QString proximocodigo(const QSqlDatabase& db, const QString& tabela) { return banco::proximoCodigo(db, tabela, 4); }

namespace {

// The highest value that fits plus one, fitting or not.
qint64 acima(const Codigos& c) { return c.algumcabe && c.maiorquecabe > 0 ? c.maiorquecabe + 1 : 1; }

}  // namespace

QString Codigos::proximo() const {
  const qint64 limite = banco::limiteCodigo(largura);
  if (acima(*this) < limite) return banco::formataCodigo(acima(*this));
  // The largest code fills its box: the first gap from 1 up.
  QList<qint64> ordem = quecabem;
  std::sort(ordem.begin(), ordem.end());
  qint64 livre = 1;
  for (const qint64 v : ordem) {
    if (v > livre) break;
    if (v == livre) ++livre;
  }
  return livre < limite ? banco::formataCodigo(livre) : QString();
}

QString Codigos::primeiro() const { return banco::formataCodigo(vazia ? 1 : menor); }

QString Codigos::seguinte(const QString& codigo) const {
  const qint64 v = banco::valorCodigo(codigo);
  if (vazia || codigo == banco::formataCodigo(acima(*this)) || v >= maior) return codigo;
  qint64 alvo = -1;
  for (const qint64 f : formatados)
    if (f > v && f <= maior && (alvo < 0 || f < alvo)) alvo = f;
  return alvo < 0 ? codigo : banco::formataCodigo(alvo);
}

QString Codigos::anterior(const QString& codigo) const {
  const qint64 v = banco::valorCodigo(codigo);
  if (vazia || codigo == primeiro() || v <= menor) return codigo;
  qint64 alvo = -1;
  for (const qint64 f : formatados)
    if (f < v && f >= menor && f > alvo) alvo = f;
  return alvo < 0 ? codigo : banco::formataCodigo(alvo);
}

QString textocodigotomado(const QString& tomado, const QString& gravado) {
  return QStringLiteral("O código %1 já foi usado em outro balcão; o registro foi gravado com o código %2.")
      .arg(tomado, gravado);
}

CodigoEscolhido escolhecodigo(const CodigoPedido& pedido, const std::function<bool(const QString&)>& natabela,
                              const std::function<QString()>& proximo) {
  CodigoEscolhido e;
  if (pedido.codigo.isEmpty()) return e;
  if (!natabela || !natabela(pedido.codigo)) {
    e.codigo = pedido.codigo;
    return e;
  }
  if (!pedido.proposta) return e;
  e.tomado = pedido.codigo;
  const QString livre = proximo ? proximo() : QString();
  // A next code the table holds too is no free code either.
  if (!livre.isEmpty() && livre != pedido.codigo && !natabela(livre)) e.codigo = livre;
  return e;
}

QString textodoinserido(const CodigoEscolhido& escolhido, const QString& gravado) {
  return escolhido.trocado() ? textocodigotomado(escolhido.tomado, escolhido.codigo) : gravado;
}

}  // namespace cadastro
