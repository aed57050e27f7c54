/*
 * Fills the entry and exit receipt templates in a QTextDocument from the stored rows of an entry
 * and its exit. Each filler first reads the entry row, and only then looks up the client, the
 * operator and the vehicle description. It then loads the template and replaces its bracketed
 * placeholders. The exit receipt can find its entry in two ways: by the receipt's code (the first
 * row of that code), or by the yard-list row the exit closed (the row that shows it, open or
 * finished). The stay time comes from tempopermanencia.
 */
#include "yard/funcoesrecibo.h"

#include <QTextDocument>

#include "core/banco.h"
#include "core/datas.h"
#include "core/gerais.h"
#include "core/placa.h"
#include "yard/consultaspatio.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoessaida.h"

namespace funcoesrecibo {

namespace {

// Every column of the first row of that code by rowid. ORDER BY makes "first" fixed when an older
// folder keeps several rows under one code. The callers take an empty map to mean there is no
// entry.
QVariantMap entrada(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaoentrada(),
                      QStringLiteral("SELECT * FROM entrada WHERE codigo = :c ORDER BY rowid"),
                      {{QStringLiteral(":c"), codigo}});
}

// A column the row lacks gives the empty text.
QString texto(const QVariantMap& r, const char* campo) { return r.value(QLatin1String(campo)).toString(); }

// The exit's date and time once it is stored (the ones its amount was worked
// out for); the time now before that.
QDateTime momentosaida(const QVariantMap& s) {
  // If either text does not parse, the current time is used, so a receipt printed before its exit
  // row exists still shows a time.
  const std::optional<QDate> dia = datas::leData(texto(s, "data"));
  const std::optional<QTime> hora = datas::leHora(texto(s, "hora"));
  return dia && hora ? QDateTime(*dia, *hora) : datas::agora();
}

}  // namespace

// Shows the stay as days and a clock, from the entry's stored date and time up to saida.
QString tempopermanencia(const QString& dataentrada, const QString& horaentrada, const QDateTime& saida) {
  const std::optional<QDate> dia = datas::leData(dataentrada);
  const std::optional<QTime> hora = datas::leHora(horaentrada);
  // When the entry's date or time does not parse, the dates are ignored and only the two clock
  // texts go to funcoesgerais::calculatempo.
  if (!dia || !hora) {
    const QString relogio = funcoesgerais::calculatempo(horaentrada, datas::formataHora(saida.time()));
    return relogio + QStringLiteral(" horas");
  }
  // Whole minutes of each clock, as the stay was always counted.
  const QDateTime inicio(*dia, QTime(hora->hour(), hora->minute()));
  const QDateTime fim(saida.date(), QTime(saida.time().hour(), saida.time().minute()));
  // An exit earlier than the entry is clamped to 0 minutes, which shows "00:00 horas".
  const qint64 minutos = qMax<qint64>(0, inicio.secsTo(fim) / 60);
  // Example: entry on one day at 23:50, exit two days later at 01:15, gives 1525 minutes. That is
  // dias 1 and resto 85, so the text is "1 dias 01:25 horas".
  const qint64 dias = minutos / (24 * 60);
  const qint64 resto = minutos % (24 * 60);
  const QString relogio = QStringLiteral("%1:%2")
                              .arg(resto / 60, 2, 10, QLatin1Char('0'))
                              .arg(resto % 60, 2, 10, QLatin1Char('0'));
  // A stay under 24 hours has no days part.
  if (dias <= 0) return relogio + QStringLiteral(" horas");
  return QString::number(dias) + QStringLiteral(" dias ") + relogio + QStringLiteral(" horas");
}

Preenchimento preenchereciboentrada(QTextDocument* doc, const QString& codigo, bool dadosveiculo) {
  // The issue stamp is taken before any read, so it is the moment the fill began.
  const QString emissao = estampa(datas::agora());
  const QVariantMap e = entrada(codigo);
  if (e.isEmpty()) return Preenchimento::SemEntrada;
  const QString placa = texto(e, "placa");
  const consultaspatio::DadosCliente cliente = consultaspatio::dadoscliente(texto(e, "codigocliente"));
  const consultaspatio::DadosVeiculo veiculo =
      dadosveiculo ? consultaspatio::dadosveiculo(placa) : consultaspatio::DadosVeiculo{};
  const QString operador = consultaspatio::nomeoperador(texto(e, "operador"));
  const QString descricao = consultaspatio::descricaoveiculoplaca(placa);
  // The template is loaded only after the entry is known to exist, so SemEntrada is answered
  // before any template is touched.
  if (!carregamodelo(doc, kModeloEntrada)) return Preenchimento::SemModelo;
  substitui(doc, {{"[dataentrada]", texto(e, "data")},
                  {"[horaentrada]", texto(e, "hora")},
                  {"[placa]", placa::mostra(placa)},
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

namespace {

// The exit receipt of entry e, whose exit row is s (empty before it is stored).
Preenchimento preenchesaida(QTextDocument* doc, const QString& codigo, const QVariantMap& e, const QVariantMap& s,
                            const QString& emissao, const QString& valorpago, QString& tempototal) {
  // tempototal is written only once the template has loaded. On SemEntrada or SemModelo it keeps
  // whatever the caller passed in.
  if (e.isEmpty()) return Preenchimento::SemEntrada;
  const QString placa = texto(e, "placa");
  const consultaspatio::DadosCliente cliente = consultaspatio::dadoscliente(texto(e, "codigocliente"));
  const QString operador = consultaspatio::nomeoperador(texto(e, "operador"));
  const QString descricao = consultaspatio::descricaoveiculoplaca(placa);
  const QDateTime saida = momentosaida(s);
  if (!carregamodelo(doc, kModeloSaida)) return Preenchimento::SemModelo;
  // Filled before the substitution because the same text goes both into the document and back to
  // the caller.
  tempototal = tempopermanencia(texto(e, "data"), texto(e, "hora"), saida);
  substitui(doc, {{"[dataentrada]", texto(e, "data")},
                  {"[horaentrada]", texto(e, "hora")},
                  {"[datasaida]", datas::formataData(saida.date())},
                  {"[horasaida]", datas::formataHora(saida.time())},
                  {"[placa]", placa::mostra(placa)},
                  {"[operador]", operador},
                  {"[valorpago]", valorpago},
                  {"[descricaoveiculo]", descricao},
                  {"[emissao]", emissao},
                  {"[codrecibo]", codigo},
                  {"[codcliente]", texto(e, "codigocliente")},
                  {"[nomecliente]", cliente.razaosocial},
                  {"[cpfcliente]", cliente.cnpj},
                  {"[tempototal]", tempototal}});
  return Preenchimento::Preenchido;
}

}  // namespace

// Goes by the code alone: the first entry row and the first exit row of that code, by rowid. With
// no exit row yet, s is empty and the exit time is now.
Preenchimento preencherecibosaida(QTextDocument* doc, const QString& codigo, const QString& valorpago,
                                  QString& tempototal) {
  const QString emissao = estampa(datas::agora());
  const QVariantMap e = entrada(codigo);
  if (e.isEmpty()) return Preenchimento::SemEntrada;
  const QVariantMap s = banco::linha(funcoesconexao::abreconexaosaida(),
                                     QStringLiteral("SELECT data, hora FROM saida WHERE codigo = :c ORDER BY rowid"),
                                     {{QStringLiteral(":c"), codigo}});
  return preenchesaida(doc, codigo, e, s, emissao, valorpago, tempototal);
}

// Goes by the row the yard list showed. The receipt carries linha.codigo, and the exit row comes
// from funcoessaida::ultimasaida for that row.
Preenchimento preencherecibosaida(QTextDocument* doc, const EntradaMostrada& linha, const QString& valorpago,
                                  QString& tempototal) {
  const QString emissao = estampa(datas::agora());
  // The rows this exit finished and stored, found as the exit found the
  // entry: the first of its code may be another car's.
  const QVariantMap e = banco::procura(funcoesconexao::abreconexaoentrada(), QStringLiteral("entrada"),
                                       funcoesentrada::lidadaentrada(linha))
                            .linha;
  if (e.isEmpty()) return Preenchimento::SemEntrada;
  const QVariantMap s = funcoessaida::ultimasaida(linha);
  return preenchesaida(doc, linha.codigo, e, s, emissao, valorpago, tempototal);
}

}  // namespace funcoesrecibo
