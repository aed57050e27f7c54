#include "yard/funcoesrecibo.h"

#include <QTextDocument>
#include <utility>
#include <vector>

#include "core/banco.h"
#include "core/datas.h"
#include "core/gerais.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "core/rtf.h"
#include "yard/consultaspatio.h"

namespace funcoesrecibo {

namespace {

using Campos = std::vector<std::pair<const char*, QString>>;

QString estampa(const QDateTime& agora) {
  return datas::formataHora(agora.time()) + QLatin1Char(' ') + datas::formataData(agora.date());
}

QVariantMap entrada(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaoentrada(),
                      QStringLiteral("SELECT * FROM entrada WHERE codigo = :c ORDER BY rowid"),
                      {{QStringLiteral(":c"), codigo}});
}

QString texto(const QVariantMap& r, const char* campo) { return r.value(QLatin1String(campo)).toString(); }

// The exit's date and time once it is stored (the ones its amount was worked
// out for); the time now before that.
QDateTime momentosaida(const QString& codigo) {
  const QVariantMap s = banco::linha(funcoesconexao::abreconexaosaida(),
                                     QStringLiteral("SELECT data, hora FROM saida WHERE codigo = :c ORDER BY rowid"),
                                     {{QStringLiteral(":c"), codigo}});
  const std::optional<QDate> dia = datas::leData(texto(s, "data"));
  const std::optional<QTime> hora = datas::leHora(texto(s, "hora"));
  return dia && hora ? QDateTime(*dia, *hora) : datas::agora();
}

// Loads the template in place of the document; the document is untouched
// when the file is missing, empty or unreadable.
bool carregamodelo(QTextDocument* doc, const char* arquivo) {
  const QString caminho = caminhomodelo(QLatin1String(arquivo));
  if (!funcoesgerais::arquivoexiste(caminho)) return false;
  return rtf::carregaarquivo(caminho, doc);
}

void substitui(QTextDocument* doc, const Campos& campos) {
  for (const auto& [marcador, valor] : campos) substituicampo(doc, valor, QLatin1String(marcador));
}

// A number written as the old runtime wrote it: a blank for its sign.
QString comsinal(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

// The plate as shown: characters 1 to 3, a dash, characters 4 to 7.
QString mostrada(const QString& placa) { return placa.left(3) + QLatin1Char('-') + placa.mid(3, 4); }

}  // namespace

QString caminhomodelo(const QString& arquivo) { return funcoesgerais::retornacaminhopadrao() + arquivo; }

void substituicampo(QTextDocument* doc, const QString& valor, const QString& campo) {
  rtf::substituimarcador(doc, campo, valor);
}

QString tempopermanencia(const QString& dataentrada, const QString& horaentrada, const QDateTime& saida) {
  const std::optional<QDate> dia = datas::leData(dataentrada);
  const std::optional<QTime> hora = datas::leHora(horaentrada);
  if (!dia || !hora) {
    const QString relogio = funcoesgerais::calculatempo(horaentrada, datas::formataHora(saida.time()));
    return relogio + QStringLiteral(" horas");
  }
  // Whole minutes of each clock, as the stay was always counted.
  const QDateTime inicio(*dia, QTime(hora->hour(), hora->minute()));
  const QDateTime fim(saida.date(), QTime(saida.time().hour(), saida.time().minute()));
  const qint64 minutos = qMax<qint64>(0, inicio.secsTo(fim) / 60);
  const qint64 dias = minutos / (24 * 60);
  const qint64 resto = minutos % (24 * 60);
  const QString relogio = QStringLiteral("%1:%2")
                              .arg(resto / 60, 2, 10, QLatin1Char('0'))
                              .arg(resto % 60, 2, 10, QLatin1Char('0'));
  if (dias <= 0) return relogio + QStringLiteral(" horas");
  return QString::number(dias) + QStringLiteral(" dias ") + relogio + QStringLiteral(" horas");
}

Preenchimento preenchereciboentrada(QTextDocument* doc, const QString& codigo, bool dadosveiculo) {
  const QString emissao = estampa(datas::agora());
  const QVariantMap e = entrada(codigo);
  if (e.isEmpty()) return Preenchimento::SemEntrada;
  const QString placa = texto(e, "placa");
  const consultaspatio::DadosCliente cliente = consultaspatio::dadoscliente(texto(e, "codigocliente"));
  const consultaspatio::DadosVeiculo veiculo =
      dadosveiculo ? consultaspatio::dadosveiculo(placa) : consultaspatio::DadosVeiculo{};
  const QString operador = consultaspatio::nomeoperador(texto(e, "operador"));
  const QString descricao = consultaspatio::descricaoveiculoplaca(placa);
  if (!carregamodelo(doc, kModeloEntrada)) return Preenchimento::SemModelo;
  substitui(doc, {{"[dataentrada]", texto(e, "data")},
                  {"[horaentrada]", texto(e, "hora")},
                  {"[placa]", mostrada(placa)},
                  {"[operador]", operador},
                  {"[descricaoveiculo]", descricao},
                  {"[emissao]", emissao},
                  {"[codrecibo]", codigo},
                  {"[codcliente]", texto(e, "codigocliente")},
                  {"[nomecliente]", cliente.razaosocial},
                  {"[cpfcliente]", cliente.cnpj},
                  {"[telcliente]", cliente.tel},
                  {"[rgcliente]", cliente.cgc},
                  {"[celcliente]", cliente.fax},
                  {"[sinal]", texto(e, "sinal")},
                  {"[fabricante]", veiculo.fabricante},
                  {"[modelo]", veiculo.marca},
                  {"[cor]", veiculo.cor}});
  return Preenchimento::Preenchido;
}

Preenchimento preencherecibosaida(QTextDocument* doc, const QString& codigo, const QString& valorpago,
                                  QString& tempototal) {
  const QString emissao = estampa(datas::agora());
  const QVariantMap e = entrada(codigo);
  if (e.isEmpty()) return Preenchimento::SemEntrada;
  const QString placa = texto(e, "placa");
  const consultaspatio::DadosCliente cliente = consultaspatio::dadoscliente(texto(e, "codigocliente"));
  const QString operador = consultaspatio::nomeoperador(texto(e, "operador"));
  const QString descricao = consultaspatio::descricaoveiculoplaca(placa);
  const QDateTime saida = momentosaida(codigo);
  if (!carregamodelo(doc, kModeloSaida)) return Preenchimento::SemModelo;
  substitui(doc, {{"[dataentrada]", texto(e, "data")},
                  {"[horaentrada]", texto(e, "hora")},
                  {"[datasaida]", datas::formataData(saida.date())},
                  {"[horasaida]", datas::formataHora(saida.time())},
                  {"[placa]", mostrada(placa)},
                  {"[operador]", operador},
                  {"[valorpago]", valorpago},
                  {"[descricaoveiculo]", descricao},
                  {"[emissao]", emissao},
                  {"[codrecibo]", codigo},
                  {"[codcliente]", texto(e, "codigocliente")},
                  {"[nomecliente]", cliente.razaosocial},
                  {"[cpfcliente]", cliente.cnpj}});
  tempototal = tempopermanencia(texto(e, "data"), texto(e, "hora"), saida);
  substituicampo(doc, tempototal, QStringLiteral("[tempototal]"));
  return Preenchimento::Preenchido;
}

Preenchimento preencherecibomensal(QTextDocument* doc, const QString& codigorecibo, const QString& codigocliente,
                                   const QString& valor, int mes, int ano, const QString& placa, bool dadosveiculo) {
  const QString operador = funcoesregistro::leoperadoratual();
  const QString emissao = estampa(datas::agora());
  const consultaspatio::DadosVeiculo veiculo =
      dadosveiculo ? consultaspatio::dadosveiculo(placa) : consultaspatio::DadosVeiculo{};
  const QString dados = veiculo.fabricante + QLatin1Char(' ') + veiculo.marca + QLatin1Char(' ') + veiculo.cor;
  const QString nome = consultaspatio::dadoscliente(codigocliente).razaosocial;
  if (!carregamodelo(doc, kModeloMensal)) return Preenchimento::SemModelo;
  substitui(doc, {{"[codcliente]", codigocliente},
                  {"[nomecliente]", nome},
                  {"[datapagamento]", datas::dataHoje()},
                  {"[placa]", mostrada(placa)},
                  {"[operador]", operador},
                  {"[dadosveiculo]", dados},
                  {"[emissao]", emissao},
                  {"[codrecibo]", codigorecibo},
                  {"[valorfinal]", valor},
                  {"[mesreferencia]", comsinal(mes)},
                  {"[anoreferencia]", comsinal(ano)}});
  return Preenchimento::Preenchido;
}

int modoimpressao() { return funcoesgerais::valorgrupo(funcoesregistro::letextopadrao(QStringLiteral("tipoimpressao"))); }

}  // namespace funcoesrecibo
