/*
 * Reads and writes the car park's single company record in the table estacionamento through the
 * helpers of core/banco. Reading takes the first row by rowid and turns each column into a
 * QString, with no value becoming the empty text. Writing first checks the two required names with
 * faltacampoobrigatorio. Inside one banco::Transacao it then deletes the first row whose sobra is
 * "1" and inserts the new row, and it commits only after both statements have run.
 */
#include "tariffs/estacionamento.h"

#include <QVariantMap>

#include "core/banco.h"

namespace funcoescadastroestacionamento {

namespace {

// A key absent from the row and an SQL NULL both give an invalid or null QVariant, so either one
// reads as the empty QString.
QString texto(const QVariantMap& linha, const char* campo) {
  const QVariant v = linha.value(QLatin1String(campo));
  return v.isNull() ? QString() : v.toString();
}

}  // namespace

// Compares all thirteen text fields exactly. Leading and trailing spaces count, so "Centro" and
// "Centro " differ.
bool Estacionamento::operator==(const Estacionamento& o) const {
  return razaosocial == o.razaosocial && fantasia == o.fantasia && cnpj == o.cnpj && responsavel == o.responsavel &&
         rua == o.rua && bairro == o.bairro && cidade == o.cidade && estado == o.estado && cep == o.cep &&
         tel == o.tel && fax == o.fax && email == o.email && site == o.site;
}

QString faltacampoobrigatorio(const Estacionamento& e) {
  // Spaces alone count as missing, because trimmed() turns "   " into the empty text. The record
  // itself keeps whatever spaces it had.
  if (e.razaosocial.trimmed().isEmpty() || e.fantasia.trimmed().isEmpty())
    return QStringLiteral("Digite a razão social e nome fantasia da estacionamento !");
  return QString();
}

std::optional<Estacionamento> leestacionamento() {
  const QSqlDatabase db = funcoesconexao::abreconexaoestacionamento();
  // Has no sobra filter: the row with the lowest rowid is read, so a table holding several rows
  // still yields one record.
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
  // The same check the window makes, repeated here so that no caller can store a row without its
  // names. It throws before any connection is opened.
  if (!falta.isEmpty()) throw ErroBanco(falta);
  const QVariantMap campos{
      {QStringLiteral("sobra"), QStringLiteral("1")},
      {QStringLiteral("razaosocial"), banco::textoounulo(e.razaosocial)},
      {QStringLiteral("fantasia"), banco::textoounulo(e.fantasia)},
      {QStringLiteral("cnpj"), banco::textoounulo(e.cnpj)},
      {QStringLiteral("responsavel"), banco::textoounulo(e.responsavel)},
      {QStringLiteral("rua"), banco::textoounulo(e.rua)},
      {QStringLiteral("bairro"), banco::textoounulo(e.bairro)},
      {QStringLiteral("cidade"), banco::textoounulo(e.cidade)},
      {QStringLiteral("estado"), banco::textoounulo(e.estado)},
      {QStringLiteral("cep"), banco::textoounulo(e.cep)},
      {QStringLiteral("tel"), banco::textoounulo(e.tel)},
      {QStringLiteral("fax"), banco::textoounulo(e.fax)},
      {QStringLiteral("email"), banco::textoounulo(e.email)},
      {QStringLiteral("site"), banco::textoounulo(e.site)},
  };
  const QSqlDatabase db = funcoesconexao::abreconexaoestacionamento();
  // Delete and add together: a failed add keeps the company data that was there.
  banco::Transacao t(db);
  // The subquery limits the delete to a single row. With two rows marked "1", only the one with
  // the lower rowid goes, and the other stays beside the new one.
  banco::executa(db,
                 QStringLiteral("DELETE FROM estacionamento WHERE rowid = "
                                "(SELECT rowid FROM estacionamento WHERE sobra = :sobra ORDER BY rowid LIMIT 1)"),
                 {{QStringLiteral(":sobra"), QStringLiteral("1")}});
  banco::insere(db, QStringLiteral("estacionamento"), campos);
  // Both statements must have returned before the commit. An exception from executa or insere
  // leaves this line unreached.
  t.confirma();
}

}  // namespace funcoescadastroestacionamento
