#include "yard/consultaspatio.h"

#include <QStringList>

#include "core/acoes.h"
#include "core/banco.h"
#include "core/gerais.h"
#include "core/registro.h"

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
  const QString rotina = QStringLiteral("funcoescadastroveiculos.descricaoveiculoplaca");
  if (acoes::registrada(rotina)) return acoes::chamatexto(rotina, {placa});
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  const QVariantMap r = banco::linha(
      db, QStringLiteral("SELECT fabricante, marca, ano, potencia, tipo FROM veiculos WHERE placa = :p ORDER BY rowid"),
      {{QStringLiteral(":p"), placa}});
  if (r.isEmpty()) return {};
  return descricaoveiculo(texto(r, "fabricante"), texto(r, "marca"), texto(r, "ano"), texto(r, "potencia"),
                          texto(r, "tipo"), funcoesregistro::leopcao(QStringLiteral("11")));
}

QString nomecliente(const QString& codigo) {
  const QString rotina = QStringLiteral("funcoescadastroclientes.retornarazaosocialcliente");
  if (acoes::registrada(rotina)) return acoes::chamatexto(rotina, {codigo});
  const QSqlDatabase db = funcoesconexao::abreconexaoclientes();
  return banco::valor(db, QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c ORDER BY rowid"),
                      {{QStringLiteral(":c"), codigo}})
      .toString();
}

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

bool caixasemmovimentoaberto() {
  int abertos = 0;
  const auto conta = [&abertos](const QSqlDatabase& db, const char* tabela) {
    abertos += banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE fechado = 0").arg(QLatin1String(tabela)))
                   .toInt();
  };
  conta(funcoesconexao::abreconexaoinjecao(), "injecao");
  conta(funcoesconexao::abreconexaosangria(), "sangria");
  conta(funcoesconexao::abreconexaomensal(), "mensal");
  return abertos == 0;
}

}  // namespace consultaspatio
