// The table acesso: codigo first, then permissao01 .. permissao57.
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include "core/banco.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "operators/operadores.h"

namespace funcoesacesso {

namespace {

// Builds the column name of permission n with two zero-padded digits: 7 gives "permissao07", 57
// gives "permissao57".
QString campo(int n) { return QStringLiteral("permissao%1").arg(n, 2, 10, QLatin1Char('0')); }

// Indexed directly by the permission number, as the columns are, so kLegendas[n] is the caption of
// the column campo(n).
const char* const kLegendas[kTotalPermissoes + 1] = {
    "Contas a Receber",
    "Fluxo de Caixa",
    "Clientes",
    "Dados do Estacionamento",
    "Operadores",
    "Veículos",
    "Entrada de Veículos",
    "Saída de Veículos",
    "Estacionamento em Tempo Real",
    "Estornar Mensalidade Recebida",
    "Visualização de Vendas",
    "Visualização de Pré-Vendas",
    "Configurações de Backup",
    "Tarifação do Estacionamento",
    "Permite Alterar Valor do PRODUTO ao Vender",
    "Emitir Redução Z",
    "Cancelar Pré-Venda",
    "Cancelamentos",
    "Cancelar Cupom Aberto",
    "Cancelar Cupom Anterior",
    "Solicitar Permissão Caso Negada",
    "Cancelar Item Anterior",
    "Cancelar Item Genérico",
    "Abrir Caixa",
    "Fechar Caixa",
    "Injeção de Capital",
    "Emitir Relatórios",
    "Retirada de Capital",
    "xx",
    "Restaurar Senhas de Acesso",
    " Abrir Gaveta Utilizando Menu",
    "Emitir Relatórios",
    "Estornar Venda",
    "Fabricantes",
    "Permite Alterar Valor do SERVIÇO ao Vender",
    "Ajustar Permissões de Acesso",
    "Permite Restaurar Configurações do Sistema",
    "Novo Registro",
    "Voltar Registro",
    "Avançar Registro",
    "Localizar Registro",
    "Salvar Registro",
    "Excluir Registro",
    "Modificar Registro",
    "Controlar Barra de Comandos das Janelas de Cadastros",
    "Alterar Valor em Contas a Receber",
    "Permite Desconto no Valor Total",
    "Habilita Múltiplos Recebimentos",
    "Modificar Parcelamento em Pré-Vendas",
    "Modificar Parcelamento no PDV",
    "Alterar Dados Cadastrais da Empresa",
    "Ferramentas && Funções do Caixa",
    "Configuração Padrão do Sistema",
    "Visualização de Notas Modelo 02",
    "Estornar Nota Modelo 02",
    "xxx",
    "Visualização e Entrada de Notas",
    "Exportar Vendas Gerando Arquivo Texto",
};

}  // namespace

QString legendapermissao(int n) {
  // Anything outside 0 to kTotalPermissoes gives an empty caption rather than reading past the
  // table.
  if (n < 0 || n > kTotalPermissoes) return QString();
  return QString::fromUtf8(kLegendas[n]);
}

std::optional<Permissoes> lepermissoesbanco(const QSqlDatabase& db, const QString& codigo) {
  // A save replaces every row of the code, but older data can hold several;
  // the last one stored is the operator's latest save, and the sign-in, his
  // rights and the manager rule all read that one.
  const QVariantMap r =
      banco::linha(db, QStringLiteral("SELECT * FROM acesso WHERE codigo = :c ORDER BY rowid DESC LIMIT 1"),
                   {{QStringLiteral(":c"), codigo}});
  // No row for the code is told apart from a row with every permission off.
  if (r.isEmpty()) return std::nullopt;
  Permissoes p{};
  // Any nonzero value counts as granted, and a column the row lacks reads as 0. Slot 0 is never
  // read from the table and keeps the false of Permissoes{}.
  for (int n = 1; n <= kTotalPermissoes; ++n) p[size_t(n)] = r.value(campo(n)).toInt() != 0;
  return p;
}

std::optional<Permissoes> lepermissoesbanco(const QString& codigo) {
  return lepermissoesbanco(funcoesconexao::abreconexaoacesso(), codigo);
}

void gravapermissoesbanco(const QSqlDatabase& db, const QString& codigo, const Permissoes& p) {
  // The delete and the insert run inside one transaction, confirmed only after the insert, so the
  // code's old rows are replaced by exactly one new row. Slot 0 is never stored.
  banco::Transacao t(db);
  excluipermissoesbanco(db, codigo);
  QVariantMap campos;
  campos.insert(QStringLiteral("codigo"), codigo);
  for (int n = 1; n <= kTotalPermissoes; ++n) campos.insert(campo(n), p[size_t(n)] ? 1 : 0);
  banco::insere(db, QStringLiteral("acesso"), campos);
  t.confirma();
}

void gravapermissoesbanco(const QString& codigo, const Permissoes& p) {
  gravapermissoesbanco(funcoesconexao::abreconexaoacesso(), codigo, p);
}

namespace {

// The codes of the active operators who can sign in and hold both
// Operadores and AjustarPermissoesDeAcesso: the ones who can manage the
// operators. One who cannot sign in manages nothing, whatever he holds.
QStringList gestores(const QSqlDatabase& db) {
  const auto linhas =
      banco::linhas(db, QStringLiteral("SELECT codigo, nome, senha FROM operadores WHERE ativo <> 0 ORDER BY rowid"));
  QStringList codigos;
  for (const QVariantMap& r : linhas) {
    funcoescadastrooperadores::Operador o;
    o.codigo = r.value(QStringLiteral("codigo")).toString();
    o.nome = r.value(QStringLiteral("nome")).toString();
    o.senha = r.value(QStringLiteral("senha")).toString();
    // The query already keeps only active operators, so podeentrar judges just the name and
    // password.
    o.ativo = true;
    if (!funcoescadastrooperadores::podeentrar(o)) continue;
    const std::optional<Permissoes> p = lepermissoesbanco(db, o.codigo);
    // An operator with no access row is not a manager.
    if (p && (*p)[permissao::Operadores] && (*p)[permissao::AjustarPermissoesDeAcesso]) codigos << o.codigo;
  }
  return codigos;
}

}  // namespace

void exigeoutrogestor(const QSqlDatabase& db, const QString& codigo) {
  // The loop returns at the first manager other than codigo. It throws only when codigo is the
  // sole manager. With managers {"002"} and codigo "002" it throws; with {"002", "005"} it returns
  // on "005"; with no managers at all nothing is thrown.
  bool ele = false;
  for (const QString& c : gestores(db)) {
    if (c != codigo) return;
    ele = true;
  }
  if (ele)
    throw OperadorRecusado(QStringLiteral(
        "Operação cancelada: este é o único operador ativo com as permissões \"Operadores\" e \"Ajustar "
        "Permissões de Acesso\". Sem elas ninguém mais conseguiria cadastrar operadores nem ajustar "
        "permissões.\nDê essas duas permissões a outro operador ativo antes."));
}

bool existegestor() {
  // gestores reads both operadores and acesso through this one connection.
  const QSqlDatabase db = funcoesconexao::abreconexaooperadores();
  funcoesconexao::abreconexaoacesso();
  return !gestores(db).isEmpty();
}

Permissoes concediveis(const Permissoes& p, const Permissoes& antes) {
  Permissoes r = p;
  for (int n = 1; n <= kTotalPermissoes; ++n) {
    // For a permission the signed-in operator lacks, the result keeps it only when it was both
    // requested and already held. If the session lacks 5, a request with 5 on and antes[5] off
    // stores 5 off, while one with both on keeps it. Dropping it is always allowed.
    if (!sessao().permite(n)) r[size_t(n)] = p[size_t(n)] && antes[size_t(n)];
  }
  // Slot 0 is no permission and is always cleared.
  r[0] = false;
  return r;
}

bool substituipermissoes(const QString& codigo, const Permissoes& pedidas) {
  const QSqlDatabase db = funcoesconexao::abreconexaoacesso();
  banco::Transacao t(db);
  // The current row is read inside the same transaction as the write. A code without a row starts
  // from all permissions off.
  const Permissoes p = concediveis(pedidas, lepermissoesbanco(db, codigo).value_or(Permissoes{}));
  // The manager check runs only when the result drops one of the two managing rights. A throw
  // there happens before anything is written.
  if (!p[permissao::Operadores] || !p[permissao::AjustarPermissoesDeAcesso]) exigeoutrogestor(db, codigo);
  gravapermissoesbanco(db, codigo, p);
  t.confirma();
  // The answer comes after the commit: false means something was stored, but some requested
  // permission was refused by concediveis. Slot 0 is not compared.
  for (int n = 1; n <= kTotalPermissoes; ++n) {
    if (pedidas[size_t(n)] != p[size_t(n)]) return false;
  }
  return true;
}

void excluipermissoesbanco(const QSqlDatabase& db, const QString& codigo) {
  // Every row of the code: older data can hold several saves of one set.
  banco::executa(db, QStringLiteral("DELETE FROM acesso WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}});
}

}  // namespace funcoesacesso
