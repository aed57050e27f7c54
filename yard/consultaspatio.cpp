#include "yard/consultaspatio.h"

#include "cashbox/fluxocaixa.h"

#include <QStringList>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/gerais.h"
#include "core/placa.h"
#include "core/registro.h"
#include "operators/operadores.h"

namespace consultaspatio {

QString descricaoveiculo(const QString& fabricante, const QString& marca, const QString& ano,
                         const QString& potencia, const QString& tipo, bool aluguel) {
  const QString d = funcoesgerais::descricaoveiculo(fabricante, marca, ano, potencia);
  if (!d.trimmed().isEmpty()) return d;
  // No description: the type name of the mode in use, by the stored position.
  bool ok = false;
  const int n = tipo.trimmed().toInt(&ok);
  if (!ok || n < 0 || n > 4) return d;
  static const QStringList tiposnormal{QStringLiteral("Carro"), QStringLiteral("Caminhonete"), QStringLiteral("Caminhão"),
                                       QStringLiteral("Moto"), QStringLiteral("Outro")};
  static const QStringList tiposaluguel{QStringLiteral("Bebê"), QStringLiteral("Duplo"), QStringLiteral("Outro"),
                                        QStringLiteral("Simples"), QStringLiteral("Temático")};
  return (aluguel ? tiposaluguel : tiposnormal).at(n);
}

QString descricaoveiculoplaca(const QString& placa) { return consultas::veiculos().descricaoveiculoplaca(placa); }

QString nomecliente(const QString& codigo) { return consultas::clientes().retornarazaosocialcliente(codigo); }

DadosCliente dadoscliente(const QString& codigo) {
  ConsultasClientes& clientes = consultas::clientes();
  return {clientes.retornarazaosocialcliente(codigo), clientes.retornacnpjcliente(codigo),
          clientes.retornacgccliente(codigo), clientes.retornatelcliente(codigo), clientes.retornafaxcliente(codigo)};
}

DadosVeiculo dadosveiculo(const QString& placa) {
  ConsultasVeiculos& veiculos = consultas::veiculos();
  return {veiculos.retornafabricanteveiculo(placa), veiculos.retornamarcaveiculo(placa),
          veiculos.retornacorveiculo(placa)};
}

QString nomeoperador(const QString& codigo) { return funcoescadastrooperadores::retornanomeoperador(codigo); }

QString codigoveiculo(const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  const QVariant codigo =
      banco::valor(db, QStringLiteral("SELECT codigo FROM veiculos WHERE placa = :p ORDER BY rowid"),
                   {{QStringLiteral(":p"), placa}});
  if (codigo.isValid()) return codigo.toString();
  // A vehicle an older build stored as "abc-1234" is the yard's ABC1234.
  const placa::Grafias g = placa::qualquergrafia(QStringLiteral("placa"), placa);
  if (placa::armazena(placa).isEmpty()) return QString();
  return banco::valor(db, QStringLiteral("SELECT codigo FROM veiculos WHERE %1 ORDER BY rowid LIMIT 1").arg(g.condicao),
                      g.valores)
      .toString();
}

bool veiculoexiste(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  return banco::valor(db, QStringLiteral("SELECT 1 FROM veiculos WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}})
      .isValid();
}

bool caixasemmovimentoaberto() { return fluxocaixa::caixafechado(); }

}  // namespace consultaspatio
