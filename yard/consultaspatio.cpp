/*
 * Answers the yard's questions about vehicles, clients, operators and the cash box, mostly by
 * delegating to other registries' lookups. The vehicle lookups all find their row through the same
 * subquery from veiculodaplaca, so a plate typed in a box and a row rebuilt in the yard list
 * resolve to one vehicle. Each vehicle lookup opens the vehicle connection and binds the plate
 * twice: once as typed (:p) and once in its stored spelling (:gp).
 */
#include "yard/consultaspatio.h"

#include "cashbox/fluxocaixa.h"

#include <QStringList>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/gerais.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/registro.h"
#include "operators/operadores.h"

namespace consultaspatio {

QString descricaoveiculo(const QString& fabricante, const QString& marca, const QString& ano,
                         const QString& potencia, const QString& tipo, bool aluguel) {
  // The text built from the four fields wins whenever it holds more than blanks; only then does
  // the stored type decide.
  const QString d = funcoesgerais::descricaoveiculo(fabricante, marca, ano, potencia);
  if (!d.trimmed().isEmpty()) return d;
  // No description: the type name of the mode in use, by the stored position.
  bool ok = false;
  const int n = tipo.trimmed().toInt(&ok);
  // A type that is not a number from 0 to 4 gives back the blank description. For example, tipo
  // "3" gives "Moto", or "Simples" in rental mode, while "7" or "x" gives d.
  if (!ok || n < 0 || n > 4) return d;
  static const QStringList tiposnormal{QStringLiteral("Carro"), QStringLiteral("Caminhonete"), QStringLiteral("Caminhão"),
                                       QStringLiteral("Moto"), QStringLiteral("Outro")};
  static const QStringList tiposaluguel{QStringLiteral("Bebê"), QStringLiteral("Duplo"), QStringLiteral("Outro"),
                                        QStringLiteral("Simples"), QStringLiteral("Temático")};
  return (aluguel ? tiposaluguel : tiposnormal).at(n);
}

// The outer query must supply both spellings; the callers below bind them as :p and :gp.
QString veiculodaplaca(const QString& exata, const QString& armazenada) {
  return placa::primeiralinha(QStringLiteral("veiculos"), QStringLiteral("placa"), exata, armazenada);
}

namespace {

// The fields of the vehicle of a plate, read alone by the row the yard
// list's rebuild joins to the same plate; empty when no vehicle has it.
QVariantMap camposveiculo(const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  return banco::linha(
      db,
      QStringLiteral("SELECT fabricante, marca, ano, potencia, tipo, cor FROM veiculos WHERE rowid = ") +
          veiculodaplaca(QStringLiteral(":p"), QStringLiteral(":gp")),
      {{QStringLiteral(":p"), placa}, {QStringLiteral(":gp"), placa::armazena(placa)}});
}

// A missing field or an empty map reads as an empty string.
QString texto(const QVariantMap& r, const char* nome) { return r.value(QLatin1String(nome)).toString(); }

}  // namespace

QString descricaoveiculoplaca(const QString& placa) {
  const QVariantMap v = camposveiculo(placa);
  // No vehicle means an empty result, not the type-name fallback, which descricaoveiculo gives
  // only to a vehicle that exists.
  if (v.isEmpty()) return QString();
  return descricaoveiculo(texto(v, "fabricante"), texto(v, "marca"), texto(v, "ano"), texto(v, "potencia"),
                          texto(v, "tipo"), opcao::modoaluguel.ligada());
}

QString nomecliente(const QString& codigo) { return consultas::clientes().retornarazaosocialcliente(codigo); }

DadosCliente dadoscliente(const QString& codigo) {
  ConsultasClientes& clientes = consultas::clientes();
  // The five lookups fill the struct's fields in declaration order, all by the same code.
  return {clientes.retornarazaosocialcliente(codigo), clientes.retornacnpjcliente(codigo),
          clientes.retornacgccliente(codigo), clientes.retornatelcliente(codigo), clientes.retornafaxcliente(codigo)};
}

DadosVeiculo dadosveiculo(const QString& placa) {
  const QVariantMap v = camposveiculo(placa);
  // When no vehicle has the plate, the empty map leaves all three fields empty.
  return {texto(v, "fabricante"), texto(v, "marca"), texto(v, "cor")};
}

QString nomeoperador(const QString& codigo) { return funcoescadastrooperadores::retornanomeoperador(codigo); }

QString codigoveiculo(const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  return banco::valor(db,
                      QStringLiteral("SELECT codigo FROM veiculos WHERE rowid = ") +
                          veiculodaplaca(QStringLiteral(":p"), QStringLiteral(":gp")),
                      {{QStringLiteral(":p"), placa}, {QStringLiteral(":gp"), placa::armazena(placa)}})
      .toString();
}

bool veiculoexiste(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  // The query selects a constant, so the answer rests only on whether a value came back, not on
  // what it holds.
  return banco::valor(db, QStringLiteral("SELECT 1 FROM veiculos WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}})
      .isValid();
}

// Delegates to fluxocaixa::caixafechado.
bool caixasemmovimentoaberto() { return fluxocaixa::caixafechado(); }

}  // namespace consultaspatio
