#include "yard/consultaspatio.h"

#include "cashbox/fluxocaixa.h"

#include <QStringList>

#include "core/banco.h"
#include "core/consultas.h"
#include "core/gerais.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "operators/operadores.h"

namespace consultaspatio {

namespace {

QString texto(const QVariantMap& linha, const char* campo) { return linha.value(QLatin1String(campo)).toString(); }

}  // namespace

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

QString descricaoveiculoplaca(const QString& placa) {
  if (consultas::veiculos().disponivel()) return consultas::veiculos().descricaoveiculoplaca(placa);
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  const QVariantMap r = banco::linha(
      db, QStringLiteral("SELECT fabricante, marca, ano, potencia, tipo FROM veiculos WHERE placa = :p ORDER BY rowid"),
      {{QStringLiteral(":p"), placa}});
  if (r.isEmpty()) return {};
  return descricaoveiculo(texto(r, "fabricante"), texto(r, "marca"), texto(r, "ano"), texto(r, "potencia"),
                          texto(r, "tipo"), opcao::modoaluguel.ligada());
}

QString nomecliente(const QString& codigo) {
  if (consultas::clientes().disponivel()) return consultas::clientes().retornarazaosocialcliente(codigo);
  const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
  return banco::valor(db, QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c ORDER BY rowid"),
                      {{QStringLiteral(":c"), codigo}})
      .toString();
}

DadosCliente dadoscliente(const QString& codigo) {
  ConsultasClientes& clientes = consultas::clientes();
  if (clientes.disponivel())
    return {clientes.retornarazaosocialcliente(codigo), clientes.retornacnpjcliente(codigo),
            clientes.retornacgccliente(codigo), clientes.retornatelcliente(codigo), clientes.retornafaxcliente(codigo)};
  const QVariantMap r = banco::linha(funcoesconexao::abreconexaoclientes(),
                                     QStringLiteral("SELECT razaosocial, cnpj, cgc, tel, fax FROM clientes "
                                                    "WHERE codigo = :c ORDER BY rowid"),
                                     {{QStringLiteral(":c"), codigo}});
  return {texto(r, "razaosocial"), texto(r, "cnpj"), texto(r, "cgc"), texto(r, "tel"), texto(r, "fax")};
}

DadosVeiculo dadosveiculo(const QString& placa) {
  ConsultasVeiculos& veiculos = consultas::veiculos();
  if (veiculos.disponivel())
    return {veiculos.retornafabricanteveiculo(placa), veiculos.retornamarcaveiculo(placa),
            veiculos.retornacorveiculo(placa)};
  const QVariantMap r =
      banco::linha(funcoesconexao::abreconexaoveiculos(),
                   QStringLiteral("SELECT fabricante, marca, cor FROM veiculos WHERE placa = :p ORDER BY rowid"),
                   {{QStringLiteral(":p"), placa}});
  return {texto(r, "fabricante"), texto(r, "marca"), texto(r, "cor")};
}

QString nomeoperador(const QString& codigo) { return funcoescadastrooperadores::retornanomeoperador(codigo); }

QString codigoveiculo(const QString& placa) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  return banco::valor(db, QStringLiteral("SELECT codigo FROM veiculos WHERE placa = :p ORDER BY rowid"),
                      {{QStringLiteral(":p"), placa}})
      .toString();
}

bool veiculoexiste(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  return banco::valor(db, QStringLiteral("SELECT 1 FROM veiculos WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}})
      .isValid();
}

bool caixasemmovimentoaberto() { return fluxocaixa::caixafechado(); }

}  // namespace consultaspatio
