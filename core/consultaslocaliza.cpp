#include "core/consultaslocaliza.h"

#include <QSqlQuery>

#include "core/banco.h"

namespace consultaslocaliza {

namespace {

QSqlDatabase conexao(int tipo) {
  switch (tipo) {
    case 1: return funcoesconexao::abreconexaoveiculos();
    case 2: return funcoesconexao::abreconexaoclientes();
    case 3:
    case 4: return funcoesconexao::abreconexaooperadores();
    default: return funcoesconexao::abreconexaomensalidades();
  }
}

// Runs the query on the kind's connection; texto and terceira name the
// fields of the row text and the third column ("" for none).
QList<Linha> consulta(int tipo, const QString& sql, const QString& valor, const QString& texto,
                      const QString& terceira = QString(), bool placaenome = false) {
  QSqlQuery q = banco::executa(conexao(tipo), sql, {{QStringLiteral(":t"), valor}});
  QList<Linha> linhas;
  while (q.next()) {
    Linha l;
    if (placaenome)
      l.texto = q.value(QStringLiteral("serial")).toString() + QStringLiteral(" - ") +
                q.value(QStringLiteral("nomecliente")).toString();
    else
      l.texto = q.value(texto).toString();
    l.codigo = q.value(QStringLiteral("codigo")).toString();
    if (!terceira.isEmpty()) l.terceira = q.value(terceira).toString();
    linhas << l;
  }
  return linhas;
}

// "select * from <tabela> where <campo> like :t", in the table's order.
QString like(const char* tabela, const char* campo) {
  return QStringLiteral("SELECT * FROM %1 WHERE %2 LIKE :t ORDER BY rowid")
      .arg(QLatin1String(tabela), QLatin1String(campo));
}

QString igual(const char* tabela, const char* campo) {
  return QStringLiteral("SELECT * FROM %1 WHERE %2 = :t ORDER BY rowid")
      .arg(QLatin1String(tabela), QLatin1String(campo));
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
