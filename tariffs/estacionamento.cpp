#include "tariffs/estacionamento.h"

#include <QVariantMap>

#include "core/banco.h"

namespace funcoescadastroestacionamento {

namespace {

QString texto(const QVariantMap& linha, const char* campo) {
  const QVariant v = linha.value(QLatin1String(campo));
  return v.isNull() ? QString() : v.toString();
}

// An empty text is stored as no value, as the report header expects.
QVariant gravavel(const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); }

}  // namespace

bool Estacionamento::operator==(const Estacionamento& o) const {
  return razaosocial == o.razaosocial && fantasia == o.fantasia && cnpj == o.cnpj && responsavel == o.responsavel &&
         rua == o.rua && bairro == o.bairro && cidade == o.cidade && estado == o.estado && cep == o.cep &&
         tel == o.tel && fax == o.fax && email == o.email && site == o.site;
}

QString faltacampoobrigatorio(const Estacionamento& e) {
  if (e.razaosocial.trimmed().isEmpty() || e.fantasia.trimmed().isEmpty())
    return QStringLiteral("Digite a razão social e nome fantasia da estacionamento !");
  return QString();
}

std::optional<Estacionamento> leestacionamento() {
  const QSqlDatabase db = funcoesconexao::abreconexaoestacionamento();
  const QVariantMap l = banco::linha(db, QStringLiteral("SELECT * FROM estacionamento ORDER BY rowid LIMIT 1"));
  if (l.isEmpty()) return std::nullopt;
  Estacionamento e;
  e.razaosocial = texto(l, "razaosocial");
  e.fantasia = texto(l, "fantasia");
  e.cnpj = texto(l, "cnpj");
  e.responsavel = texto(l, "responsavel");
  e.rua = texto(l, "rua");
  e.bairro = texto(l, "bairro");
  e.cidade = texto(l, "cidade");
  e.estado = texto(l, "estado");
  e.cep = texto(l, "cep");
  e.tel = texto(l, "tel");
  e.fax = texto(l, "fax");
  e.email = texto(l, "email");
  e.site = texto(l, "site");
  return e;
}

void gravaestacionamento(const Estacionamento& e) {
  const QString falta = faltacampoobrigatorio(e);
  if (!falta.isEmpty()) throw ErroBanco(falta);
  const QVariantMap campos{
      {QStringLiteral("sobra"), QStringLiteral("1")},
      {QStringLiteral("razaosocial"), gravavel(e.razaosocial)},
      {QStringLiteral("fantasia"), gravavel(e.fantasia)},
      {QStringLiteral("cnpj"), gravavel(e.cnpj)},
      {QStringLiteral("responsavel"), gravavel(e.responsavel)},
      {QStringLiteral("rua"), gravavel(e.rua)},
      {QStringLiteral("bairro"), gravavel(e.bairro)},
      {QStringLiteral("cidade"), gravavel(e.cidade)},
      {QStringLiteral("estado"), gravavel(e.estado)},
      {QStringLiteral("cep"), gravavel(e.cep)},
      {QStringLiteral("tel"), gravavel(e.tel)},
      {QStringLiteral("fax"), gravavel(e.fax)},
      {QStringLiteral("email"), gravavel(e.email)},
      {QStringLiteral("site"), gravavel(e.site)},
  };
  const QSqlDatabase db = funcoesconexao::abreconexaoestacionamento();
  // Delete and add together: a failed add keeps the company data that was there.
  banco::Transacao t(db);
  banco::executa(db,
                 QStringLiteral("DELETE FROM estacionamento WHERE rowid = "
                                "(SELECT rowid FROM estacionamento WHERE sobra = :sobra ORDER BY rowid LIMIT 1)"),
                 {{QStringLiteral(":sobra"), QStringLiteral("1")}});
  banco::insere(db, QStringLiteral("estacionamento"), campos);
  t.confirma();
}

}  // namespace funcoescadastroestacionamento
