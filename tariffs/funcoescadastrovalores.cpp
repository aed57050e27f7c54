/*
 * Computes an exit's stay and amount due from the entry's date and time, the tolerance settings
 * and the tariff row, all read again on every call. permanencia is the shared path: it reads the
 * entry by code, shows its date on the exit details, parses date and time and hands them with the
 * current clock to cobranca::minutospermanencia. The two stay routines only format those minutes.
 * calculavalorapagar joins the settings with the stored tariff and passes both to the cobranca
 * calculation.
 */
#include "tariffs/funcoescadastrovalores.h"

#include <QVariantMap>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/datas.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "tariffs/valores.h"

namespace funcoescadastrovalores {

namespace {

struct Entrada {
  QString data;
  QString hora;
};

// The entry's date and time, read straight from its table (the yard's
// lookups by code answer the same two fields).
Entrada leentrada(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaoentrada();
  // ORDER BY rowid LIMIT 1 takes the earliest stored row when several entries share the code.
  const QVariantMap l = banco::linha(
      db, QStringLiteral("SELECT data, hora FROM entrada WHERE codigo = :codigo ORDER BY rowid LIMIT 1"),
      {{QStringLiteral(":codigo"), codigo}});
  // A field missing from the map gives an invalid QVariant, whose toString is the empty text, so
  // both fields can come back empty.
  return {l.value(QStringLiteral("data")).toString(), l.value(QStringLiteral("hora")).toString()};
}

void mostradataentrada(DetalhesSaida* saida, const QString& data) {
  // frm may be nullptr; the date is then simply not shown.
  if (saida) saida->mostradataentrada(data);
}

// The stay in minutes of the entry, or nullopt; shows its date on frm.
std::optional<int> permanencia(const QString& codigo, DetalhesSaida* frm) {
  const Entrada e = leentrada(codigo);
  mostradataentrada(frm, e.data);
  const auto data = datas::leData(e.data);
  const auto hora = datas::leHora(e.hora);
  // A date or time text that does not parse, such as the empty text of an unknown code, stops here
  // with nullopt, which the callers turn into the empty text.
  if (!data || !hora) return std::nullopt;
  return cobranca::minutospermanencia(*data, *hora, datas::agora());
}

}  // namespace

cobranca::Configuracao leconfiguracao() {
  cobranca::Configuracao c;
  // The tolerance is stored as text in the registry and is converted to seconds by
  // cobranca::toleranciasegundos.
  c.tolerancia = cobranca::toleranciasegundos(funcoesregistro::letextopadrao(QStringLiteral("tolerancia")));
  c.toleranciaprimeirahora = opcao::toleranciaprimeirahora.ligada();
  c.usatolerancia = opcao::usatolerancia.ligada();
  return c;
}

QString calculahoraspermanencia(const QString& codigo, DetalhesSaida* frm) {
  const cobranca::Configuracao cfg = leconfiguracao();
  const auto minutos = permanencia(codigo, frm);
  // Only the whole-hour count reads the settings; calculatempopermanencia formats the bare minutes
  // without them.
  return minutos ? cobranca::horaspermanencia(*minutos, cfg) : QString();
}

QString calculatempopermanencia(const QString& codigo, DetalhesSaida* frm) {
  const auto minutos = permanencia(codigo, frm);
  return minutos ? cobranca::tempopermanencia(*minutos) : QString();
}

cobranca::ValorAPagar calculavalorapagar(const QString& tempo, int tipoveiculo, const QString& sinal) {
  const cobranca::Configuracao cfg = leconfiguracao();
  // The tariff row is read again at each call, so a tariff saved since the last exit is already in
  // force here.
  return cobranca::calculavalorapagar(tempo, tipoveiculo, sinal, carregavalores(), cfg);
}

}  // namespace funcoescadastrovalores
