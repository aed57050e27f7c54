#include "core/cadastro.h"

#include "core/banco.h"

#include <algorithm>

namespace cadastro {

namespace {

// Two fields alike: both without value, or the same text (1 and "1" alike,
// as SQLite's column affinity stores them).
bool mesmovalor(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.toString() == b.toString();
}

}  // namespace

QVariantMap lelinha(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave) {
  return banco::linha(db,
                      QStringLiteral("SELECT * FROM %1 WHERE %2 = :chave ORDER BY rowid LIMIT 1").arg(tabela, campoChave),
                      {{QStringLiteral(":chave"), chave}});
}

Conferencia confere(const QSqlDatabase& db, const QString& tabela, const QString& campoChave, const QVariant& chave,
                    const QVariantMap& carregado, const Forma& forma) {
  const QVariantMap linha = lelinha(db, tabela, campoChave, chave);
  if (linha.isEmpty()) return Conferencia::Removido;
  const QVariantMap guardado = forma ? forma(linha) : linha;
  for (auto it = carregado.cbegin(); it != carregado.cend(); ++it)
    if (!mesmovalor(it.value(), guardado.value(it.key()))) return Conferencia::Alterado;
  return Conferencia::Igual;
}

namespace {

Conferencia confereoupresente(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                              const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma) {
  if (carregado) return confere(db, tabela, campoChave, chave, *carregado, forma);
  return lelinha(db, tabela, campoChave, chave).isEmpty() ? Conferencia::Removido : Conferencia::Igual;
}

}  // namespace

Conferencia reescreveseigual(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                             const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma,
                             const QVariantMap& campos) {
  banco::Transacao t(db);
  const Conferencia c = confereoupresente(db, tabela, campoChave, chave, carregado, forma);
  if (c != Conferencia::Igual) return c;
  banco::reescreve(db, tabela, campoChave, chave, campos);
  t.confirma();
  return c;
}

Conferencia excluiseigual(const QSqlDatabase& db, const QString& tabela, const QString& campoChave,
                          const QVariant& chave, const std::optional<QVariantMap>& carregado, const Forma& forma) {
  banco::Transacao t(db);
  const Conferencia c = confereoupresente(db, tabela, campoChave, chave, carregado, forma);
  if (c != Conferencia::Igual) return c;
  banco::exclui(db, tabela, campoChave, chave);
  t.confirma();
  return c;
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
    case Conferencia::Igual:
      break;
  }
  return QString();
}

Resultado mudou(Conferencia c, const QString& codigo) {
  Resultado r;
  r.desfecho = Desfecho::Mudou;
  r.mensagem = textoconferencia(c);
  r.icone = Icone::Exclamacao;
  r.codigo = codigo;
  return r;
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

}  // namespace cadastro
