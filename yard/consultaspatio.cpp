#include "yard/consultaspatio.h"

#include <QStringList>
#include <functional>
#include <utility>

#include "core/acoes.h"
#include "core/banco.h"
#include "core/gerais.h"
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

namespace {

// The registry's routine of that name when the program has one, else the
// field of the row that leitura reads (read once, on first need).
class Campos {
 public:
  Campos(QString argumento, std::function<QVariantMap()> leitura)
      : argumento_(std::move(argumento)), leitura_(std::move(leitura)) {}
  QString campo(const char* rotina, const char* nome) {
    const QString r = QLatin1String(rotina);
    if (acoes::registrada(r)) return acoes::chamatexto(r, {argumento_});
    if (!lida_) {
      linha_ = leitura_();
      lida_ = true;
    }
    return texto(linha_, nome);
  }

 private:
  QString argumento_;
  std::function<QVariantMap()> leitura_;
  QVariantMap linha_;
  bool lida_ = false;
};

}  // namespace

DadosCliente dadoscliente(const QString& codigo) {
  Campos c(codigo, [&codigo] {
    return banco::linha(funcoesconexao::abreconexaoclientes(),
                        QStringLiteral("SELECT razaosocial, cnpj, cgc, tel, fax FROM clientes WHERE codigo = :c "
                                       "ORDER BY rowid"),
                        {{QStringLiteral(":c"), codigo}});
  });
  DadosCliente d;
  d.razaosocial = c.campo("funcoescadastroclientes.retornarazaosocialcliente", "razaosocial");
  d.cnpj = c.campo("funcoescadastroclientes.retornacnpjcliente", "cnpj");
  d.cgc = c.campo("funcoescadastroclientes.retornacgccliente", "cgc");
  d.tel = c.campo("funcoescadastroclientes.retornatelcliente", "tel");
  d.fax = c.campo("funcoescadastroclientes.retornafaxcliente", "fax");
  return d;
}

DadosVeiculo dadosveiculo(const QString& placa) {
  Campos c(placa, [&placa] {
    return banco::linha(funcoesconexao::abreconexaoveiculos(),
                        QStringLiteral("SELECT fabricante, marca, cor FROM veiculos WHERE placa = :p ORDER BY rowid"),
                        {{QStringLiteral(":p"), placa}});
  });
  DadosVeiculo d;
  d.fabricante = c.campo("funcoescadastroveiculos.retornafabricanteveiculo", "fabricante");
  d.marca = c.campo("funcoescadastroveiculos.retornamarcaveiculo", "marca");
  d.cor = c.campo("funcoescadastroveiculos.retornacorveiculo", "cor");
  return d;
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
