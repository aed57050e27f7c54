/*
 * Serves both movement tables through one code path keyed by Tabela: nometabela and conexao choose
 * the table and its connection, and every function hands them to the banco helpers. adiciona
 * writes an open row that overwrites any row of the same code. adicionanovo issues a code and
 * writes the row inside one transaction. fecha reads the first row of a code and rewrites it with
 * fechado set to 1.
 */
#include "cashbox/movimentos.h"

#include "core/datas.h"
#include "core/registro.h"
#include "core/sessao.h"

namespace movimentos {

QString nometabela(Tabela t) { return t == Tabela::Injecao ? QStringLiteral("injecao") : QStringLiteral("sangria"); }

QSqlDatabase conexao(Tabela t) {
  return t == Tabela::Injecao ? funcoesconexao::abreconexaoinjecao() : funcoesconexao::abreconexaosangria();
}

// Only reads the next code; adicionanovo is the path that takes the code and writes the row under
// one transaction.
QString proximocodigo(Tabela t) { return banco::proximoCodigoAnual(conexao(t), nometabela(t), datas::hoje()); }

void adiciona(Tabela t, const QString& codigo, const QString& valor, int tipo, const QString& descricao) {
  // Only a sangria of tipo 0 loses its given text; an injecao of tipo 0 keeps descricao. For
  // example, adiciona(Sangria, code, "50,00", 0, "x") stores "Fechamento de Caixa".
  const QString texto =
      (t == Tabela::Sangria && tipo == 0) ? QStringLiteral("Fechamento de Caixa") : descricao;
  // fechado is always written as 0, so adding again under a closed row's code leaves that row
  // open.
  const QVariantMap campos{{QStringLiteral("codigo"), codigo},
                           {QStringLiteral("operador"), sessao().codigo()},
                           {QStringLiteral("valor"), valor},
                           {QStringLiteral("tipo"), tipo},
                           {QStringLiteral("data"), datas::dataHoje()},
                           {QStringLiteral("descricao"), texto},
                           {QStringLiteral("fechado"), 0}};
  banco::reescreve(conexao(t), nometabela(t), QStringLiteral("codigo"), codigo, campos);
}

QString adicionanovo(Tabela t, const QString& valor, int tipo, const QString& descricao) {
  const QSqlDatabase db = conexao(t);
  // The transaction opens before the code is issued, so issuing the code and storing the row
  // happen under the same lock.
  banco::Transacao tr(db);
  const QString codigo = banco::emiteCodigoAnual(db, nometabela(t), datas::hoje());
  adiciona(t, codigo, valor, tipo, descricao);
  // Commits only after the row is written; if either step throws, confirma is never reached.
  tr.confirma();
  return codigo;
}

void fecha(Tabela t, const QString& codigo) {
  const QSqlDatabase db = conexao(t);
  banco::Transacao tr(db);
  // Only the first row of the code, by rowid, is read and closed.
  const QVariantMap lida = banco::linha(db,
                                        QStringLiteral("SELECT codigo, operador, valor, tipo, data, descricao FROM %1 "
                                                       "WHERE codigo = :c ORDER BY rowid LIMIT 1")
                                            .arg(nometabela(t)),
                                        {{QStringLiteral(":c"), codigo}});
  // With no row, returns before confirma and writes nothing.
  if (lida.isEmpty()) return;
  QVariantMap campos = lida;
  // An empty description stays unwritten, as the row had none to carry.
  if (campos.value(QStringLiteral("descricao")).toString().isEmpty()) campos.remove(QStringLiteral("descricao"));
  // Every other column keeps the value that was read, so fechado is the only field set here.
  campos.insert(QStringLiteral("fechado"), 1);
  banco::reescreve(db, nometabela(t), banco::Lida{QStringLiteral("codigo"), codigo, lida, {}}, campos);
  tr.confirma();
}

}  // namespace movimentos

namespace funcoesinjecao {
// Each wrapper fixes its Tabela and forwards its arguments unchanged.
QString proximocodigoinjecao() { return movimentos::proximocodigo(movimentos::Tabela::Injecao); }
void adicionainjecao(const QString& codigo, const QString& valor, int tipo, const QString& descricao) {
  movimentos::adiciona(movimentos::Tabela::Injecao, codigo, valor, tipo, descricao);
}
void fechainjecao(const QString& codigo) { movimentos::fecha(movimentos::Tabela::Injecao, codigo); }
}  // namespace funcoesinjecao

namespace funcoessangria {
// Same forwarding as the injecao wrappers, fixed to the sangria table.
QString proximocodigosangria() { return movimentos::proximocodigo(movimentos::Tabela::Sangria); }
void adicionasangria(const QString& codigo, const QString& valor, int tipo, const QString& descricao) {
  movimentos::adiciona(movimentos::Tabela::Sangria, codigo, valor, tipo, descricao);
}
void fechasangria(const QString& codigo) { movimentos::fecha(movimentos::Tabela::Sangria, codigo); }
}  // namespace funcoessangria
