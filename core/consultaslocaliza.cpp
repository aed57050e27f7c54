#include "core/consultaslocaliza.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/banco.h"

namespace consultaslocaliza {

namespace {

QSqlDatabase conexao(int tipo) {
  switch (tipo) {
    case 1: return funcoesconexao::abreconexaoveiculos();
    case 2: return funcoesconexao::abreconexaoclientes();
    case 3:
    case 4: return funcoesconexao::abreconexaooperadores();
    case 6: return funcoesconexao::abreconexaopagamentos();
    case 7: return funcoesconexao::abreconexaofornecedores();
    default: return funcoesconexao::abreconexaomensalidades();
  }
}

// Runs the query on the kind's connection; texto and terceira name the
// fields of the row text and the third column ("" for none). Only the shown
// fields are selected and read by position: a search may give a whole table.
QList<Linha> consulta(int tipo, const QString& sql, const QString& valor, const QString& texto,
                      const QString& terceira = QString(), bool placaenome = false) {
  QStringList colunas{QStringLiteral("codigo")};
  if (placaenome) colunas << QStringLiteral("serial") << QStringLiteral("nomecliente");
  else colunas << texto;
  if (!terceira.isEmpty()) colunas << terceira;
  QSqlQuery q = banco::executa(conexao(tipo), sql.arg(colunas.join(QStringLiteral(", "))),
                               {{QStringLiteral(":t"), valor}});
  QList<Linha> linhas;
  while (q.next()) {
    Linha l;
    l.codigo = q.value(0).toString();
    if (placaenome) l.texto = q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString();
    else l.texto = q.value(1).toString();
    if (!terceira.isEmpty()) l.terceira = q.value(colunas.size() - 1).toString();
    linhas << l;
  }
  return linhas;
}

// "select <shown fields> from <tabela> where <campo> like :t", in the
// table's order; consulta fills in the fields.
QString like(const char* tabela, const char* campo) {
  return QStringLiteral("SELECT %1 FROM ") + QLatin1String(tabela) + QStringLiteral(" WHERE ") +
         QLatin1String(campo) + QStringLiteral(" LIKE :t ORDER BY rowid");
}

QString igual(const char* tabela, const char* campo) {
  return QStringLiteral("SELECT %1 FROM ") + QLatin1String(tabela) + QStringLiteral(" WHERE ") +
         QLatin1String(campo) + QStringLiteral(" = :t ORDER BY rowid");
}

}  // namespace

QString padraocontem(const QString& texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); }

QString padraoregraumcaractere(const QString& texto) {
  return texto.size() == 1 ? texto + QLatin1Char('%') : padraocontem(texto);
}

QList<Linha> porpartedonome(const QString& t, int tipo) {
  const QString p = padraocontem(t);
  switch (tipo) {
    case 1: return consulta(tipo, like("veiculos", "placa"), p, QStringLiteral("placa"));
    case 2: return consulta(tipo, like("clientes", "razaosocial"), p, QStringLiteral("razaosocial"));
    case 3:
    case 4: return consulta(tipo, like("operadores", "nome"), p, QStringLiteral("nome"));
    case 5:
    case 52: return consulta(tipo, like("mensalidades", "nomecliente"), p, QString(), QString(), true);
    case 6: return consulta(tipo, like("pagamentos", "descricao"), p, QStringLiteral("descricao"));
    case 7: return consulta(tipo, like("fornecedores", "razaosocial"), p, QStringLiteral("razaosocial"));
    default: return {};
  }
}

QList<Linha> porcodigo(const QString& t, int tipo) {
  const QString p = padraoregraumcaractere(t);
  switch (tipo) {
    case 1: return consulta(tipo, like("veiculos", "codigo"), p, QStringLiteral("placa"));
    case 2: return consulta(tipo, like("clientes", "codigo"), p, QStringLiteral("razaosocial"));
    case 3:
    case 4: return consulta(tipo, like("operadores", "codigo"), p, QStringLiteral("nome"));
    case 5:
    case 52: return consulta(tipo, like("mensalidades", "codigo"), padraocontem(t), QStringLiteral("descricao"));
    case 6: return consulta(tipo, like("pagamentos", "codigo"), p, QStringLiteral("descricao"));
    case 7: return consulta(tipo, like("fornecedores", "codigo"), p, QStringLiteral("razaosocial"));
    default: return {};
  }
}

QList<Linha> porcodigodebarras(const QString& t, int tipo) {
  switch (tipo) {
    case 1:
      return consulta(tipo, igual("veiculos", "barras"), t, QStringLiteral("nome"), QStringLiteral("barras"));
    case 2:
      return consulta(tipo, like("clientes", "cnpj"), padraocontem(t), QStringLiteral("razaosocial"),
                      QStringLiteral("cnpj"));
    case 5:
    case 52:
      return consulta(tipo, igual("mensal", "diavencimento"), t, QStringLiteral("nome"),
                      QStringLiteral("diavencimento"));
    default: return {};
  }
}

QList<Linha> portelefone(const QString& t, int tipo) {
  switch (tipo) {
    case 1: return consulta(tipo, like("veiculos", "tel"), padraoregraumcaractere(t), QStringLiteral("nome"));
    case 2:
      return consulta(tipo, like("clientes", "tel"), padraocontem(t), QStringLiteral("razaosocial"),
                      QStringLiteral("tel"));
    default: return {};
  }
}

QList<Linha> porpis(const QString& t, int tipo) {
  switch (tipo) {
    case 1:
      return consulta(tipo, like("veiculos", "nascimento"), padraoregraumcaractere(t), QStringLiteral("nome"));
    case 2:
      return consulta(tipo, like("clientes", "versao"), padraocontem(t), QStringLiteral("razaosocial"),
                      QStringLiteral("versao"));
    default: return {};
  }
}

}  // namespace consultaslocaliza
