#include "core/consultaslocaliza.h"

#include <sqlite3.h>

#include <QSqlDriver>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "core/banco.h"
#include "core/placa.h"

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

sqlite3* manipulador(const QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(v.constData());
}

// Runs the query on the kind's connection with its bound texts (by name);
// texto and terceira name the
// fields of the row text and the third column ("" for none). Only the shown
// fields are selected, and the rows are read straight from the connection's
// SQLite handle into one buffer: a search may give a whole table, and the
// driver's value per field cost several times the reading.
Resultado consulta(int tipo, const QString& sql, const QVariantMap& valores, const QString& texto,
                   const QString& terceira = QString(), bool placaenome = false) {
  QStringList colunas{QStringLiteral("codigo")};
  if (placaenome) colunas << QStringLiteral("serial") << QStringLiteral("nomecliente");
  else colunas << texto;
  if (!terceira.isEmpty()) colunas << terceira;
  const QSqlDatabase db = conexao(tipo);
  sqlite3* h = manipulador(db);
  if (!h) throw banco::erroDeInstrucao(db, -1, QStringLiteral("conexão sem SQLite"));
  const QByteArray instrucao = sql.arg(colunas.join(QStringLiteral(", "))).toUtf8();
  sqlite3_stmt* q = nullptr;
  int rc = sqlite3_prepare_v2(h, instrucao.constData(), int(instrucao.size()), &q, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(q);
    throw banco::erroDeInstrucao(db, rc, QString::fromUtf8(sqlite3_errmsg(h)));
  }
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guarda(q, sqlite3_finalize);
  for (auto v = valores.cbegin(); v != valores.cend(); ++v) {
    const QByteArray nome = v.key().toUtf8(), texto = v.value().toString().toUtf8();
    sqlite3_bind_text(q, sqlite3_bind_parameter_index(q, nome.constData()), texto.constData(), int(texto.size()),
                      SQLITE_TRANSIENT);
  }
  Resultado r(terceira.isEmpty() ? 2 : 3);
  const auto campo = [&r, q](int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(q, i));
    if (t) r.acrescenta(t, sqlite3_column_bytes(q, i));
  };
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    campo(1);
    if (placaenome) {
      r.acrescenta(QLatin1StringView(" - "));
      campo(2);
    }
    r.fechavalor();
    campo(0);
    r.fechavalor();
    if (!terceira.isEmpty()) {
      campo(int(colunas.size()) - 1);
      r.fechavalor();
    }
  }
  if (rc != SQLITE_DONE) throw banco::erroDeInstrucao(db, rc, QString::fromUtf8(sqlite3_errmsg(h)));
  return r;
}

// The same with the one value :t.
Resultado consulta(int tipo, const QString& sql, const QString& valor, const QString& texto,
                   const QString& terceira = QString(), bool placaenome = false) {
  return consulta(tipo, sql, QVariantMap{{QStringLiteral(":t"), valor}}, texto, terceira, placaenome);
}

// The vehicles whose plate the pattern finds in any spelling: "XYZ9876",
// "xyz-9876" or "YZ98" find a plate an older build stored as "XYZ-9876".
Resultado porplaca(const QString& padrao) {
  const placa::Grafias g = placa::padraoqualquergrafia(QStringLiteral("placa"), padrao);
  return consulta(1, QStringLiteral("SELECT %1 FROM veiculos WHERE ") + g.condicao + QStringLiteral(" ORDER BY rowid"),
                  g.valores, QStringLiteral("placa"));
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

void Resultado::acrescenta(const char* utf8, qsizetype tamanho) {
  // Plates, codes and most names are ASCII, which widens as Latin-1 does.
  for (qsizetype i = 0; i < tamanho; ++i)
    if (static_cast<unsigned char>(utf8[i]) >= 0x80) {
      textos_.append(QString::fromUtf8(utf8, tamanho));
      return;
    }
  textos_.append(QLatin1StringView(utf8, tamanho));
}

QString padraocontem(const QString& texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); }

QString padraoregraumcaractere(const QString& texto) {
  return texto.size() == 1 ? texto + QLatin1Char('%') : padraocontem(texto);
}

Resultado porpartedonome(const QString& t, int tipo) {
  const QString p = padraocontem(t);
  switch (tipo) {
    case 1: return porplaca(p);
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

Resultado porcodigo(const QString& t, int tipo) {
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

Resultado porcodigodebarras(const QString& t, int tipo) {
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

Resultado portelefone(const QString& t, int tipo) {
  switch (tipo) {
    case 1: return consulta(tipo, like("veiculos", "tel"), padraoregraumcaractere(t), QStringLiteral("nome"));
    case 2:
      return consulta(tipo, like("clientes", "tel"), padraocontem(t), QStringLiteral("razaosocial"),
                      QStringLiteral("tel"));
    default: return {};
  }
}

Resultado porpis(const QString& t, int tipo) {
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
