#include "subscribers/funcoescadastromensalidades.h"

#include "clients/clientes.h"
#include "core/avisos.h"
#include "core/cadastro.h"
#include "core/datas.h"
#include "core/gerais.h"
#include "core/placa.h"
#include "core/registro.h"
#include "core/sessao.h"

namespace funcoescadastromensalidades {

namespace {

const QString kTabela = QStringLiteral("mensalidades");
const QString kMensal = QStringLiteral("mensal");

QString texto(const QVariantMap& linha, const char* campo) { return linha.value(QLatin1String(campo)).toString(); }

QVariantMap mensalidadepor(const QSqlDatabase& db, const QString& codigo) {
  return banco::linha(db, QStringLiteral("SELECT * FROM mensalidades WHERE codigo = :codigo ORDER BY rowid LIMIT 1"),
                      {{QStringLiteral(":codigo"), codigo}});
}

QString campomensalidade(const QString& codigo, const char* campo, const QString& seVazio) {
  const QVariantMap l = mensalidadepor(funcoesconexao::abreconexaomensalidades(), codigo);
  if (l.isEmpty()) return QString();
  const QString v = texto(l, campo);
  return v.isEmpty() ? seVazio : v;
}

const QString kSemPlaca =
    QStringLiteral("Não há placa cadastrada para esta mensalidade!\rFavor inserir placa do Veículo.");

const QString kJaSalvo =
    QStringLiteral("Esse registro já foi salvo ou este cliente já possui cadastro de Mensalista, tente modificar !");

// An amount written right but beyond what a money box takes: the operator
// is told the maximum, not that the amount is not above zero.
bool acimadomaximo(const QString& texto) {
  try {
    const auto v = Dinheiro::le(texto);
    return v && *v > Dinheiro::deUnidades(Dinheiro::kMaximoCaixa);
  } catch (const EstouroDinheiro&) {
    return true;
  }
}

// The form's own refusals, before anything is read.
void validaformulario(const Mensalidade& m) {
  if (m.codigo.trimmed().isEmpty()) throw MensalidadeRecusada(QStringLiteral("Você deve setar o código para salvar!"));
  if (m.placaletras.trimmed().isEmpty() || m.placanumeros.trimmed().isEmpty())
    throw MensalidadeRecusada(QStringLiteral("Deve-se indicar a placa do veículo para esta mensalidade!\r"
                                             "Favor inserir placa do Veículo."));
  for (const auto& [rotulo, texto] :
       {std::pair{QStringLiteral("Data Cadastro"), m.datacadastro}, std::pair{QStringLiteral("Expiração"), m.expira}})
    if (const QString recusa = funcoesgerais::recusadata(rotulo, texto); !recusa.isEmpty())
      throw MensalidadeRecusada(recusa);
  if (!m.valor.trimmed().isEmpty() && !Dinheiro::leCaixa(m.valor))
    throw MensalidadeRecusada(
        QStringLiteral("O valor da mensalidade deve ser um valor válido, como 150,00. Nada foi gravado."));
}

// The row of a contract: a text is written only when not empty, so an empty
// box leaves the field NULL.
QVariantMap campos(const Mensalidade& m) {
  QVariantMap c;
  auto poe = [&c](const char* campo, const QString& v) {
    if (!v.isEmpty()) c.insert(QLatin1String(campo), v);
  };
  poe("codigo", m.codigo);
  if (!m.placaletras.isEmpty()) c.insert(QStringLiteral("serial"), m.serial());
  poe("datacadastro", m.datacadastro);
  poe("codigocliente", m.codigocliente);
  poe("expira", m.expira);
  poe("nomecliente", m.nomecliente);
  if (const auto v = Dinheiro::leCaixa(m.valor)) c.insert(QStringLiteral("valor"), v->formata());
  poe("vencimento", m.vencimento);
  c.insert(QStringLiteral("confirmado"), m.confirmado ? 1 : 0);
  c.insert(QStringLiteral("cancelado"), m.cancelado ? 1 : 0);
  poe("historico", m.historico);
  return c;
}

QString proximoouanterior(const QString& codigo, bool posterior) {
  const QString sql =
      posterior ? QStringLiteral("SELECT codigo FROM mensalidades WHERE CAST(codigo AS INTEGER) > :n "
                                 "ORDER BY CAST(codigo AS INTEGER) ASC LIMIT 1")
                : QStringLiteral("SELECT codigo FROM mensalidades WHERE CAST(codigo AS INTEGER) < :n "
                                 "ORDER BY CAST(codigo AS INTEGER) DESC LIMIT 1");
  // One bounded query instead of one per candidate: a gap costs nothing and
  // the search never runs past the highest or lowest stored code.
  const QVariant v = banco::valor(funcoesconexao::abreconexaomensalidades(), sql,
                                  {{QStringLiteral(":n"), banco::valorCodigo(codigo)}});
  return v.isValid() && !v.toString().isEmpty() ? v.toString() : codigo;
}

QString refmesano(int mes, int ano) {
  return QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'));
}

// The client's payments of one plate, in whatever spelling each was stored
// under: a contract whose plate was retyped ("abc-1234" become ABC1234)
// keeps the months paid before. The client's index finds the rows; the
// plate only sorts them out. Empty when the plate is none.
std::optional<placa::Grafias> pagamentosdaplaca(const QString& codigocliente, const QString& placa) {
  if (placa::armazena(placa).isEmpty()) return std::nullopt;
  placa::Grafias g = placa::qualquergrafia(QStringLiteral("placa"), placa, QStringLiteral(":placa"));
  g.condicao = QStringLiteral("codigocliente = :cliente AND placa IS NOT NULL AND ") + g.condicao;
  g.valores.insert(QStringLiteral(":cliente"), codigocliente);
  return g;
}

// The payments stay with the contract whose plate is corrected: they are
// found by client and plate, so the client's payments stored under the
// plate the contract held (in any spelling) take the plate it holds now, in
// the transaction of its rewrite. Only when the client stays: another
// client's payments are no part of this contract. Another contract of the
// client still holding that plate keeps them, as they are as much its own:
// an older folder's twin under the same code too. Called once the row
// changed holds its new plate, which is no spelling of the old one, so every
// row still holding the old plate is another contract.
void levapagamentos(const QSqlDatabase& db, const Mensalidade& guardada, const Mensalidade& nova) {
  if (guardada.codigocliente != nova.codigocliente || placa::mesma(guardada.serial(), nova.serial())) return;
  std::optional<placa::Grafias> g = pagamentosdaplaca(guardada.codigocliente, guardada.serial());
  if (!g) return;
  placa::Grafias outro = placa::qualquergrafia(QStringLiteral("serial"), guardada.serial(), QStringLiteral(":antiga"));
  outro.valores.insert(QStringLiteral(":cliente"), guardada.codigocliente);
  if (banco::valor(db,
                   QStringLiteral("SELECT 1 FROM mensalidades WHERE codigocliente = :cliente AND %1 LIMIT 1")
                       .arg(outro.condicao),
                   outro.valores)
          .isValid())
    return;
  // Every payment of the old plate must take the new one: one a trigger of
  // another tool keeps back would stay behind, its month no longer paid.
  const int quantos =
      banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM mensal WHERE ") + g->condicao, g->valores).toInt();
  g->valores.insert(QStringLiteral(":nova"), nova.serial());
  banco::altera(db, QStringLiteral("UPDATE mensal SET placa = :nova WHERE ") + g->condicao, g->valores, kMensal,
                quantos);
}

bool mespago(const QSqlDatabase& db, const QString& codigocliente, const QString& chave, const QString& placa) {
  std::optional<placa::Grafias> g = pagamentosdaplaca(codigocliente, placa);
  if (!g) return false;
  g->valores.insert(QStringLiteral(":ref"), chave);
  return banco::valor(db,
                      QStringLiteral("SELECT 1 FROM mensal WHERE %1 AND COALESCE(refmesano, '000000') = :ref LIMIT 1")
                          .arg(g->condicao),
                      g->valores)
      .isValid();
}

}  // namespace

// ---- contracts ------------------------------------------------------------

QString proximocodigomensalidade() {
  return cadastro::proximocodigo(funcoesconexao::abreconexaomensalidades(), kTabela);
}

QString primeirocodigomensalidade() {
  const QVariant menor = banco::valor(funcoesconexao::abreconexaomensalidades(),
                                      QStringLiteral("SELECT MIN(CAST(COALESCE(codigo, '0') AS INTEGER)) FROM mensalidades"));
  if (menor.isNull()) return banco::formataCodigo(1, 4);
  return banco::formataCodigo(menor.toLongLong(), 4);
}

QString codigoanteriormensalidade(const QString& codigo) { return proximoouanterior(codigo, false); }
QString codigoposteriormensalidade(const QString& codigo) { return proximoouanterior(codigo, true); }

bool existemensalidade(const QString& codigo) {
  return !mensalidadepor(funcoesconexao::abreconexaomensalidades(), codigo).isEmpty();
}

QStringList diasvencimento() {
  QStringList dias;
  for (int d = 1; d <= 28; ++d) dias << QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
  return dias;
}

namespace {

Mensalidade delinha(const QVariantMap& l) {
  Mensalidade m;
  m.codigo = texto(l, "codigo");
  m.defineserial(texto(l, "serial"));
  m.datacadastro = texto(l, "datacadastro");
  m.codigocliente = texto(l, "codigocliente");
  m.expira = texto(l, "expira");
  m.nomecliente = texto(l, "nomecliente");
  m.valor = texto(l, "valor");
  m.vencimento = texto(l, "vencimento");
  m.confirmado = funcoesregistro::paraBooleano(l.value(QStringLiteral("confirmado")));
  m.cancelado = funcoesregistro::paraBooleano(l.value(QStringLiteral("cancelado")));
  m.historico = texto(l, "historico");
  return m;
}

// Every field of a contract as campos writes it, an empty text for none, to
// compare a loaded contract with the row: a blank amount, stored as NULL or
// (by older data) as ' ', compares alike, as the save writes both as NULL.
QVariantMap comparavel(const Mensalidade& m) {
  const QVariantMap escrito = campos(m);
  QVariantMap r;
  for (const char* campo : {"codigo", "serial", "datacadastro", "codigocliente", "expira", "nomecliente", "valor",
                            "vencimento", "confirmado", "cancelado", "historico"})
    r.insert(QLatin1String(campo), escrito.value(QLatin1String(campo), QString()).toString());
  return r;
}

QVariantMap forma(const QVariantMap& linha) { return comparavel(delinha(linha)); }

// The contract the window loaded, when it is the one of that code.
std::optional<QVariantMap> carregadade(const std::optional<Mensalidade>& carregada, const QString& codigo) {
  if (carregada && carregada->codigo == codigo) return comparavel(*carregada);
  return std::nullopt;
}

}  // namespace

bool mensalidaderepetida(const QString& codigo) {
  return cadastro::repetido(funcoesconexao::abreconexaomensalidades(), kTabela, codigo);
}

std::optional<Mensalidade> carregamensalidadeescolhida(const consultaslocaliza::Escolhida& escolhida) {
  if (escolhida.tipo() != 5 && escolhida.tipo() != 52) return std::nullopt;
  const std::optional<QVariantMap> r = escolhida.guardada();
  if (!r) return std::nullopt;
  // A search of this kind over another table (a payment of table mensal
  // under a contract's code) hands a row that is no contract: only a stored
  // contract alike in every field the row carries is loaded (what names the
  // row rather than holds it, a rowid read beside it, aside).
  QVariantMap campos = *r;
  for (auto it = campos.begin(); it != campos.end();)
    it = it.key().startsWith(QLatin1Char('_')) || it.key().startsWith(QLatin1String("rowid")) ? campos.erase(it)
                                                                                              : std::next(it);
  const banco::Achada a = banco::procura(funcoesconexao::abreconexaomensalidades(), kTabela,
                                         banco::Lida{QStringLiteral("codigo"), escolhida.codigo(), campos, {}});
  if (a.linha.isEmpty()) return std::nullopt;
  return delinha(a.linha);
}

std::optional<Mensalidade> carregamensalidade(const QString& codigo) {
  const QVariantMap l = mensalidadepor(funcoesconexao::abreconexaomensalidades(), codigo);
  if (l.isEmpty()) return std::nullopt;
  return delinha(l);
}

Mensalidade mensalidadegravada(const Mensalidade& escrita) {
  return cadastro::gravado<Mensalidade>(
      funcoesconexao::abreconexaomensalidades(), kTabela,
      cadastro::lida(QStringLiteral("codigo"), escrita.codigo, comparavel(escrita), forma), escrita, delinha);
}

bool existecontratoclienteplaca(const QString& codigocliente, const QString& placa, const QString& excetocodigo) {
  // Older rows hold plates with a separator or in small letters: the same
  // plates as the ones typed now.
  placa::Grafias g = placa::qualquergrafia(QStringLiteral("serial"), placa, QStringLiteral(":placa"));
  g.valores.insert(QStringLiteral(":cliente"), codigocliente);
  g.valores.insert(QStringLiteral(":exceto"), excetocodigo);
  return banco::valor(funcoesconexao::abreconexaomensalidades(),
                      QStringLiteral("SELECT 1 FROM mensalidades WHERE codigocliente = :cliente AND %1 "
                                     "AND COALESCE(codigo, '') <> COALESCE(:exceto, '') LIMIT 1")
                          .arg(g.condicao),
                      g.valores)
      .isValid();
}

namespace {

OperacaoDoSalvar avalia(const Mensalidade& m, bool modificando, bool proposta) {
  validaformulario(m);
  const bool clienteplaca = existecontratoclienteplaca(m.codigocliente, m.serial());
  const bool existe = !proposta && existemensalidade(m.codigo);
  if (!clienteplaca && !existe) return OperacaoDoSalvar::Inserir;
  if (modificando) return OperacaoDoSalvar::Alterar;
  throw MensalidadeRecusada(kJaSalvo);
}

}  // namespace

OperacaoDoSalvar avaliasalvamento(const Mensalidade& m, bool modificando) { return avalia(m, modificando, false); }

void insereregistromensalidade(const Mensalidade& m) { insereregistromensalidade(m, false); }

cadastro::CodigoEscolhido insereregistromensalidade(const Mensalidade& m, bool proposta) {
  validaformulario(m);
  const QSqlDatabase db = funcoesconexao::abreconexaomensalidades();
  banco::Transacao t(db);
  const cadastro::CodigoEscolhido e =
      cadastro::escolhecodigo({m.codigo, proposta}, existemensalidade, proximocodigomensalidade);
  if (e.recusado())
    throw MensalidadeRecusada(QStringLiteral("Já existe mensalidade cadastrada com este código, tente modificar !"));
  if (existecontratoclienteplaca(m.codigocliente, m.serial())) throw MensalidadeRecusada(kJaSalvo);
  Mensalidade nova = m;
  nova.codigo = e.codigo;
  banco::insere(db, kTabela, campos(nova));
  t.confirma();
  return e;
}

OperacaoDoSalvar avaliasalvamento(const Mensalidade& m, bool modificando, const std::optional<Mensalidade>& carregada,
                                  bool proposta) {
  // The contract shown is changed even when another counter removed it or
  // took its plate meanwhile: the change then finds that out and tells it.
  if (modificando && carregadade(carregada, m.codigo)) {
    validaformulario(m);
    return OperacaoDoSalvar::Alterar;
  }
  return avalia(m, modificando, proposta);
}

void alteraregistromensalidade(const Mensalidade& m) { alteraregistromensalidade(m, std::nullopt); }

cadastro::Conferencia alteraregistromensalidade(const Mensalidade& m, const std::optional<Mensalidade>& carregada) {
  validaformulario(m);
  const QSqlDatabase db = funcoesconexao::abreconexaomensalidades();
  banco::Transacao t(db);
  const std::optional<QVariantMap> c = carregadade(carregada, m.codigo);
  if (c) {
    const cadastro::Conferencia conf = cadastro::confere(db, kTabela, QStringLiteral("codigo"), m.codigo, *c, forma);
    if (conf != cadastro::Conferencia::Igual) return conf;
  }
  if (!existemensalidade(m.codigo))
    throw MensalidadeRecusada(
        QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
  const banco::Lida lida = cadastro::lida(QStringLiteral("codigo"), m.codigo, c, forma);
  // A rewrite must not give the client a second contract on one plate; one
  // that keeps its client and plate gives none (older rows may repeat them).
  // Otherwise the row changed does not hold that client and plate yet, so
  // every row that does is another contract, a twin under its code too.
  const Mensalidade guardada = delinha(banco::procura(db, kTabela, lida).linha);
  const bool mesmos = guardada.codigocliente == m.codigocliente && placa::mesma(guardada.serial(), m.serial());
  if (!mesmos && existecontratoclienteplaca(m.codigocliente, m.serial()))
    throw MensalidadeRecusada(QStringLiteral(
        "Este cliente já possui outro contrato de mensalista para esta placa. Nada foi alterado."));
  banco::reescreve(db, kTabela, lida, campos(m));
  levapagamentos(db, guardada, m);
  t.confirma();
  return cadastro::Conferencia::Igual;
}

void excluiregistromensalidade(const QString& codigo) {
  if (excluiregistromensalidade(codigo, std::nullopt) != cadastro::Conferencia::Igual)
    throw MensalidadeRecusada(QStringLiteral("Não existe serial cadastrado com este código"));
}

cadastro::Conferencia excluiregistromensalidade(const QString& codigo, const std::optional<Mensalidade>& carregada) {
  return cadastro::excluiseigual(funcoesconexao::abreconexaomensalidades(), kTabela, QStringLiteral("codigo"), codigo,
                                 carregadade(carregada, codigo), forma);
}

Mensalista verificaplacamensalista(const QString& placa, const QString& codigocliente) {
  Mensalista r;
  if (placa.isEmpty()) return r;
  QString filtro = QStringLiteral(" AND cancelado = 0");
  QVariantMap valores;
  if (!codigocliente.isEmpty()) {
    filtro += QStringLiteral(" AND codigocliente = :cliente");
    valores.insert(QStringLiteral(":cliente"), codigocliente);
  }
  filtro += QStringLiteral(" ORDER BY rowid LIMIT 1");
  const QSqlDatabase db = funcoesconexao::abreconexaomensalidades();
  valores.insert(QStringLiteral(":placa"), placa);
  QVariantMap l =
      banco::linha(db, QStringLiteral("SELECT * FROM mensalidades WHERE serial = :placa") + filtro, valores);
  if (l.isEmpty()) {
    // Only a miss pays for a contract an older build stored as "abc-1234".
    const placa::Grafias g = placa::qualquergrafia(QStringLiteral("serial"), placa);
    valores.remove(QStringLiteral(":placa"));
    valores.insert(g.valores);
    l = banco::linha(db, QStringLiteral("SELECT * FROM mensalidades WHERE ") + g.condicao + filtro, valores);
  }
  if (l.isEmpty()) return r;
  r.mensalista = true;
  r.codigo = texto(l, "codigo");
  r.codigocliente = texto(l, "codigocliente");
  r.nomecliente = texto(l, "nomecliente");
  r.vencimento = texto(l, "vencimento");
  r.valor = texto(l, "valor");
  return r;
}

QString retornavalormensalidade(const QString& codigo) {
  return campomensalidade(codigo, "valor", QStringLiteral("0,00"));
}
QString retornaplacamensalidade(const QString& codigo) {
  return campomensalidade(codigo, "serial", QStringLiteral("Placa Não Específicada"));
}
QString retornavencimentomensalidade(const QString& codigo) {
  return campomensalidade(codigo, "vencimento", QStringLiteral("XXXX"));
}
QString retornacodigoclientemensalidade(const QString& codigo) {
  return campomensalidade(codigo, "codigocliente", QStringLiteral("XXXX"));
}

namespace {
QString campodocontrato(const std::optional<Mensalidade>& m, QString Mensalidade::*campo, const QString& seVazio) {
  if (!m) return QString();
  return ((*m).*campo).isEmpty() ? seVazio : (*m).*campo;
}
}  // namespace

QString valordocontrato(const std::optional<Mensalidade>& m) {
  return campodocontrato(m, &Mensalidade::valor, QStringLiteral("0,00"));
}
QString placadocontrato(const std::optional<Mensalidade>& m) {
  if (!m) return QString();
  return m->serial().isEmpty() ? QStringLiteral("Placa Não Específicada") : m->serial();
}
QString vencimentodocontrato(const std::optional<Mensalidade>& m) {
  return campodocontrato(m, &Mensalidade::vencimento, QStringLiteral("XXXX"));
}
QString clientedocontrato(const std::optional<Mensalidade>& m) {
  return campodocontrato(m, &Mensalidade::codigocliente, QStringLiteral("XXXX"));
}

PlacaDoVeiculo placadoveiculolistado(const VeiculoListado& listado) {
  // The row in the form the picker shows it, so that the row listed is told
  // apart from a twin by what the operator saw of it.
  const auto comolistado = [](const QVariantMap& l) {
    const QString d = funcoesgerais::descricaoveiculo(texto(l, "fabricante"), texto(l, "marca"), texto(l, "ano"),
                                                      texto(l, "potencia"));
    return QVariantMap{{QStringLiteral("descricao"), d.isEmpty() ? QStringLiteral("Veículo SEM descrição") : d},
                       {QStringLiteral("placa"), texto(l, "placa")}};
  };
  const banco::Achada a = banco::procura(
      funcoesconexao::abreconexaoveiculos(), QStringLiteral("veiculos"),
      banco::Lida{QStringLiteral("codigo"),
                  listado.codigo,
                  {{QStringLiteral("descricao"), listado.descricao}, {QStringLiteral("placa"), listado.placa}},
                  comolistado});
  if (!a.linha.isEmpty()) return {cadastro::Conferencia::Igual, texto(a.linha, "placa")};
  return {a.mesmachave == 0 ? cadastro::Conferencia::Removido : cadastro::Conferencia::Alterado, QString()};
}

// ---- monthly payments -----------------------------------------------------

QString proximocodigomensal() {
  return banco::proximoCodigoAnual(funcoesconexao::abreconexaomensal(), kMensal, datas::hoje());
}

QString nomemes(int mes) {
  static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

QString textomespago(int mes) {
  return QStringLiteral("Já foi paga a mensalidade para o mês: %1 ! Selecione outro mês .").arg(nomemes(mes));
}

namespace {

// The amount of a payment as stored ("150,00"), or the refusal of what was
// typed; the month and year chosen, or their refusal.
Dinheiro valordopagamento(const QString& valorpago, int mes, int ano) {
  const auto valor = Dinheiro::leCaixa(valorpago);
  if (!valor && acimadomaximo(valorpago))
    throw MensalRecusada(
        QStringLiteral("Informe no campo valor uma quantia de no máximo 9.999.999,99. "
                       "Nada foi gravado."));
  if (!valor || valor->ehZero())
    throw MensalRecusada(QStringLiteral("Informe no campo valor uma quantia maior que zero, como 150,00. "
                                        "Nada foi gravado."));
  if (mes < 1 || mes > 12 || ano < 1 || ano > 9999)
    throw MensalRecusada(QStringLiteral("Selecione um mês e um ano válidos. Nada foi gravado."));
  return *valor;
}

// The payment's row, inside the caller's transaction, which holds the write
// lock and has checked the month is not paid: the yearly code issued.
QString inserepagamento(const QSqlDatabase& db, const QString& codigocliente, const QString& diavencimento,
                        const Dinheiro& valor, const QString& valornormal, int mes, int ano, const QString& placa) {
  const QString chave = refmesano(mes, ano);
  const QDate hoje = datas::hoje();
  const QString codigo = banco::emiteCodigoAnual(db, kMensal, hoje);
  QVariantMap c{{QStringLiteral("codigo"), codigo},
                {QStringLiteral("operador"), sessao().codigo()},
                {QStringLiteral("codigocliente"), codigocliente},
                {QStringLiteral("datapagamento"), datas::formataData(hoje)},
                {QStringLiteral("diavencimento"), diavencimento},
                {QStringLiteral("valorpago"), valor.formata()},
                {QStringLiteral("valornormal"), valornormal},
                {QStringLiteral("refmesano"), chave},
                {QStringLiteral("codigoservico"), QStringLiteral("0001")},
                {QStringLiteral("fechado"), 0}};
  if (!placa.isEmpty()) c.insert(QStringLiteral("placa"), placa);
  banco::insere(db, kMensal, c);
  return codigo;
}

// The rows of a contract's code, in table order, on the caller's connection.
QList<QVariantMap> linhasdocodigo(const QSqlDatabase& db, const QString& codigo) {
  return banco::linhas(db, QStringLiteral("SELECT * FROM mensalidades WHERE codigo = :codigo ORDER BY rowid"),
                       {{QStringLiteral(":codigo"), codigo}});
}

ContratoAgora contratoagora(const QSqlDatabase& db, const Mensalidade& escolhido) {
  const QList<QVariantMap> linhas = linhasdocodigo(db, escolhido.codigo);
  if (linhas.isEmpty()) return {cadastro::Conferencia::Removido, std::nullopt};
  const QVariantMap forma = comparavel(escolhido);
  for (const QVariantMap& l : linhas)
    if (comparavel(delinha(l)) == forma) return {cadastro::Conferencia::Igual, delinha(l)};
  // Changed elsewhere: followed only while it stays the client's, never to a
  // twin another client holds under the code.
  QList<Mensalidade> docliente;
  for (const QVariantMap& l : linhas)
    if (texto(l, "codigocliente") == escolhido.codigocliente) docliente << delinha(l);
  for (const Mensalidade& m : docliente)
    if (placa::mesma(m.serial(), escolhido.serial())) return {cadastro::Conferencia::Alterado, m};
  if (docliente.size() == 1) return {cadastro::Conferencia::Alterado, docliente.first()};
  return {cadastro::Conferencia::Alterado, std::nullopt};
}

// What the operator is told when the contract the panel shows is no longer
// the client's: nothing else can be shown for it.
QString textooutrocliente(const Mensalidade& m) {
  return QStringLiteral(
             "O contrato %1 não é mais do cliente %2 com a placa %3: foi alterado em outra janela ou em outro balcão "
             "depois de escolhido. Nada foi gravado. Busque o contrato de novo.")
      .arg(m.codigo, clientedocontrato(m), placadocontrato(m));
}

}  // namespace

QString gravamensal(const QString& codigocliente, const QString& diavencimento, const QString& valorpago,
                    const QString& valornormal, int mes, int ano, const QString& placa) {
  const Dinheiro valor = valordopagamento(valorpago, mes, ano);
  const QSqlDatabase db = funcoesconexao::abreconexaomensal();
  // The check, the yearly code and the row under one write lock: two
  // stations cannot take one code or pay one month twice.
  banco::Transacao t(db);
  if (mespago(db, codigocliente, refmesano(mes, ano), placa)) throw MesJaPago(textomespago(mes));
  const QString codigo = inserepagamento(db, codigocliente, diavencimento, valor, valornormal, mes, ano, placa);
  t.confirma();
  emit avisos().movimentocaixagravado();
  return codigo;
}

ContratoAgora contratoagora(const Mensalidade& escolhido) {
  return contratoagora(funcoesconexao::abreconexaomensalidades(), escolhido);
}

Recebimento recebemensalidade(const Mensalidade& mostrado, const QString& valorpago, int mes, int ano) {
  // The contracts and the payments live in one file: the contract is
  // checked under the write lock the payment is stored under, so no
  // counter changes it in between.
  funcoesconexao::abreconexaomensalidades();
  const QSqlDatabase db = funcoesconexao::abreconexaomensal();
  banco::Transacao t(db);
  const ContratoAgora agora = contratoagora(db, mostrado);
  Recebimento r;
  r.agora = agora.contrato;
  if (!agora.contrato) {
    r.conferencia = agora.conferencia;
    r.texto = agora.conferencia == cadastro::Conferencia::Removido ? cadastro::textoconferencia(agora.conferencia)
                                                                   : textooutrocliente(mostrado);
    return r;
  }
  const Mensalidade& m = *agora.contrato;
  // What the operator saw and charged for: the client, the plate, the
  // value and the due day. A change elsewhere of anything else is no reason
  // to refuse the money.
  if (m.codigocliente != mostrado.codigocliente || !placa::mesma(m.serial(), mostrado.serial()) ||
      valordocontrato(m) != valordocontrato(mostrado) || vencimentodocontrato(m) != vencimentodocontrato(mostrado)) {
    r.conferencia = cadastro::Conferencia::Alterado;
    r.texto = cadastro::textoconferencia(r.conferencia);
    return r;
  }
  if (placa::armazena(m.serial()).isEmpty()) throw MensalRecusada(kSemPlaca);
  const QString cliente = clientedocontrato(m);
  if (mespago(db, cliente, refmesano(mes, ano), m.serial())) throw MesJaPago(textomespago(mes));
  const Dinheiro valor = valordopagamento(valorpago, mes, ano);
  r.codigo = inserepagamento(db, cliente, vencimentodocontrato(m), valor, valordocontrato(m), mes, ano, m.serial());
  t.confirma();
  r.codigocliente = cliente;
  r.placa = m.serial();
  emit avisos().movimentocaixagravado();
  return r;
}

void fechamensal(const QString& codigo) {
  const QSqlDatabase db = funcoesconexao::abreconexaomensal();
  banco::Transacao t(db);
  const QVariantMap valores{{QStringLiteral(":codigo"), codigo}};
  const int quantos =
      banco::valor(db, QStringLiteral("SELECT COUNT(*) FROM mensal WHERE codigo = :codigo"), valores).toInt();
  // Changed in place: every field stays as it was, the plate included, so
  // the month still counts as paid; nothing is added for an unknown code.
  banco::altera(db,
                QStringLiteral("UPDATE mensal SET fechado = 1, codigoservico = '0001', "
                               "operador = COALESCE(NULLIF(operador, ''), 'XXXX') WHERE codigo = :codigo"),
                valores, kMensal, quantos);
  t.confirma();
}

QString ultimomespago(const QString& codigocliente, const QString& placa, const QString& dia) {
  const QList<QVariantMap> linhas =
      banco::linhas(funcoesconexao::abreconexaomensal(),
                    QStringLiteral("SELECT placa, refmesano FROM mensal WHERE codigocliente = :cliente ORDER BY rowid"),
                    {{QStringLiteral(":cliente"), codigocliente}});
  if (linhas.isEmpty()) return QStringLiteral("Cliente Novo");
  QDate ultima(1899, 12, 30);
  for (const QVariantMap& l : linhas) {
    const QVariant p = l.value(QStringLiteral("placa"));
    if (p.isNull() || !placa::mesma(p.toString(), placa)) continue;
    QString ref = texto(l, "refmesano");
    if (l.value(QStringLiteral("refmesano")).isNull()) ref = QStringLiteral("012007");
    const QString mesano = QLatin1Char('/') + ref.left(2) + QLatin1Char('/') + ref.right(4);
    auto d = datas::leData(dia.trimmed() + mesano);
    if (!d) d = datas::leData(QStringLiteral("28") + mesano);
    if (d && *d > ultima) ultima = *d;
  }
  return datas::formataData(ultima);
}

bool verificasemesjaestapago(const QString& codigocliente, int mes, int ano, const QString& placa) {
  return mespago(funcoesconexao::abreconexaomensal(), codigocliente, refmesano(mes, ano), placa);
}

namespace {

// Every list of payments reads its rows with their rowid, under this name.
const QString kLinhasMensal = QStringLiteral("SELECT rowid AS linha, * FROM mensal WHERE ");

QList<PagamentoMensal> lepagamentos(const QList<QVariantMap>& linhas) {
  QList<PagamentoMensal> r;
  for (const QVariantMap& l : linhas) {
    PagamentoMensal p;
    p.rowid = l.value(QStringLiteral("linha")).toLongLong();
    p.codigocliente = texto(l, "codigocliente");
    p.complaca = !l.value(QStringLiteral("placa")).isNull();
    // One plate reads as one in the lists and the report, whatever spelling
    // an older build stored it in.
    p.placa = placa::armazena(texto(l, "placa"));
    p.codigo = texto(l, "codigo");
    p.data = texto(l, "datapagamento");
    p.valor = texto(l, "valorpago");
    p.fechado = funcoesregistro::paraBooleano(l.value(QStringLiteral("fechado")));
    if (l.value(QStringLiteral("refmesano")).isNull()) {
      p.mes = p.data.mid(3, 2);
      p.ano = p.data.mid(6, 4);
    } else {
      const QString ref = texto(l, "refmesano");
      p.mes = ref.left(2);
      p.ano = ref.mid(2, 4);
    }
    p.chave = p.data.mid(6, 4) + p.data.mid(3, 2) + p.data.left(2);
    r << p;
  }
  return r;
}

// The same payment as listed: what the list showed of it and what the
// reversal would take away. Whether it is closed is asked apart, so that a
// payment closed since it was listed is refused as closed.
bool mesmopagamento(const PagamentoMensal& a, const PagamentoMensal& b) {
  return a.codigo == b.codigo && a.codigocliente == b.codigocliente && a.complaca == b.complaca &&
         a.placa == b.placa && a.data == b.data && a.valor == b.valor && a.mes == b.mes && a.ano == b.ano;
}

}  // namespace

QList<PagamentoMensal> pagamentosdocliente(const QString& codigocliente, const QString& placa) {
  const std::optional<placa::Grafias> g = pagamentosdaplaca(codigocliente, placa);
  if (!g) return {};
  return lepagamentos(banco::linhas(funcoesconexao::abreconexaomensal(),
                                    kLinhasMensal + g->condicao + QStringLiteral(" ORDER BY rowid"), g->valores));
}

QList<PagamentoMensal> mensalidadesrecebidas(const QString& codigocliente) {
  return lepagamentos(banco::linhas(funcoesconexao::abreconexaomensal(),
                                    kLinhasMensal + QStringLiteral("codigocliente = :cliente ORDER BY rowid"),
                                    {{QStringLiteral(":cliente"), codigocliente}}));
}

cadastro::Conferencia excluiregistromensal(const PagamentoMensal& listado) {
  const QSqlDatabase db = funcoesconexao::abreconexaomensal();
  banco::Transacao t(db);
  const QList<PagamentoMensal> agora = lepagamentos(banco::linhas(
      db, kLinhasMensal + QStringLiteral("rowid = :linha"), {{QStringLiteral(":linha"), listado.rowid}}));
  if (agora.isEmpty()) return cadastro::Conferencia::Removido;
  // A rowid freed by a reversal is taken by the next payment stored: the row
  // must still be the payment listed.
  if (!mesmopagamento(agora.first(), listado)) return cadastro::Conferencia::Alterado;
  // Deleting a closed payment would change a cash box already closed.
  if (agora.first().fechado)
    throw MensalRecusada(QStringLiteral("A mensalidade %1 já foi fechada no caixa e não pode ser estornada.")
                             .arg(listado.codigo));
  banco::altera(db, QStringLiteral("DELETE FROM mensal WHERE rowid = :linha"),
                {{QStringLiteral(":linha"), listado.rowid}}, kMensal);
  t.confirma();
  emit avisos().movimentocaixagravado();
  return cadastro::Conferencia::Igual;
}

// ---- documents --------------------------------------------------------------

QString relatoriomensalidadesrecebidas(const QString& codigocliente, const QString& nomecliente,
                                       const QList<PagamentoMensal>& linhas, const QString& cabecalho,
                                       const QDate& hoje) {
  const QString regra = funcoesgerais::separadorrelatorio();
  const QString branco = QStringLiteral(" ");
  QStringList t{QString(), cabecalho,
                QString(), QStringLiteral("MENSALIDADES RECEBIDAS POR CLIENTE"),
                QString(), QStringLiteral("CLIENTE:") + codigocliente + QStringLiteral(" = ") + nomecliente,
                regra,     QStringLiteral("Data do Pagamento  |   Placa    | Valor Pago R$     |   Mês   |   Ano"),
                regra};
  for (const PagamentoMensal& p : linhas)
    t << QStringLiteral("  ") + p.data + branco.repeated(7) + funcoesgerais::completaesquerda(p.placa, 10, branco) +
             branco.repeated(3) + funcoesgerais::completaesquerda(p.valor, 14, branco) + branco.repeated(10) + p.mes +
             branco.repeated(7) + p.ano;
  t << regra
    << QStringLiteral("Parvela - https://parvela.com.br - DATA EMISSÃO: ") + funcoesgerais::dataporextenso(hoje, true)
    << regra;
  return t.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QList<QPair<QString, QString>> camposcontrato(const QString& codigocliente, const QString& placa,
                                              const QString& vencimento, const QString& expira, const QString& valor,
                                              const QDate& hoje) {
  const funcoescadastroclientes::Cliente c =
      funcoescadastroclientes::lecliente(codigocliente).value_or(funcoescadastroclientes::Cliente{});
  return {{QStringLiteral("[dataporextenso]"), funcoesgerais::dataporextenso(hoje, false)},
          {QStringLiteral("[razaosocial]"), c.razaosocial},
          {QStringLiteral("[logradouro]"), c.rua},
          {QStringLiteral("[bairro]"), c.bairro},
          {QStringLiteral("[cidade]"), c.cidade},
          {QStringLiteral("[estado]"), c.estado.left(2)},
          {QStringLiteral("[cnpj]"), c.cnpj},
          // A contract an older build stored "abc-1234" prints the plate it is.
          {QStringLiteral("[placa]"), placa::armazena(placa)},
          {QStringLiteral("[vencimento]"), vencimento},
          {QStringLiteral("[expira]"), expira},
          {QStringLiteral("[valor]"), valor}};
}

// ---- pure rules of the receiving panel ------------------------------------

QColor cordomes(CorMes c) {
  switch (c) {
    case CorMes::Vencido: return QColor(255, 0, 0);
    case CorMes::Pago: return QColor(0, 255, 0);
    case CorMes::ForaDoContrato: return QColor(224, 224, 224);
    case CorMes::AVencer: break;
  }
  return QColor(192, 192, 255);
}

std::array<CorMes, 12> coresmeses(int ano, int anoexibido, const QList<QPair<int, int>>& pagos, const QDate& hoje,
                                  const QDate& inicio) {
  std::array<CorMes, 12> cores;
  cores.fill(CorMes::AVencer);
  const int n = ano == hoje.year() ? hoje.month() : 12;
  for (int m = 1; m <= n; ++m) cores[m - 1] = CorMes::Vencido;
  if (inicio.isValid()) {
    const int antes = ano < inicio.year() ? 12 : ano == inicio.year() ? inicio.month() - 1 : 0;
    for (int m = 1; m <= antes; ++m) cores[m - 1] = CorMes::ForaDoContrato;
  }
  for (const auto& [mes, anopago] : pagos)
    if (anopago == anoexibido && mes >= 1 && mes <= 12) cores[mes - 1] = CorMes::Pago;
  return cores;
}

QString verificaquantosdiasdeatraso(const QString& dia, const QString& ultimopagamento, const QString& hoje) {
  // The zero date stands for a client with payments, none for this plate: a
  // plate new to the contracts owes no interest since 1899.
  if (ultimopagamento == QLatin1String("Cliente Novo") || ultimopagamento == QLatin1String("30/12/1899"))
    return QStringLiteral("00");
  if (ultimopagamento.isEmpty()) return QString();
  const qint64 d = banco::valorCodigo(dia);
  if (d == 0) return QString();
  int mes = ultimopagamento.mid(3, 2).toInt() + 1;
  int ano = ultimopagamento.mid(6, 4).toInt();
  if (mes > 12) {
    mes = 1;
    ++ano;
  }
  const QDate vencimento(ano, mes, static_cast<int>(qMin<qint64>(d, 99)));
  const auto dataHoje = datas::leData(hoje);
  if (!vencimento.isValid() || !dataHoje) return QString();
  return QString::number(vencimento.daysTo(*dataHoje));
}

std::optional<Porcentagem> calculavalorporcentagemdia(const QString& valor, const QString& porcentagem) {
  const Dinheiro v = Dinheiro::leOuZero(valor);
  if (v.ehZero()) return std::nullopt;
  const Dinheiro taxa = Dinheiro::leOuZero(porcentagem);
  if (taxa > Dinheiro::deReais(100)) return Porcentagem{v, true};
  return Porcentagem{v.porcentagem(taxa), false};
}

ValorDevido calculavaloresmensalidade(const QString& valornormal, int diasatraso, const QString& juros,
                                     const QString& tipojuros) {
  ValorDevido r;
  const Dinheiro normal = Dinheiro::leOuZero(valornormal);
  const qint64 tipo = tipojuros.trimmed().isEmpty() ? 0 : Dinheiro::leOuZero(tipojuros).unidades() / Dinheiro::kEscala;
  if (diasatraso > 1 && tipo >= 0 && tipo <= 2) {
    const Dinheiro taxa = Dinheiro::leOuZero(juros);
    if (tipo == 0) {
      r.juros = taxa.vezes(diasatraso);
    } else if (tipo == 1) {
      const auto p = calculavalorporcentagemdia(valornormal.trimmed().isEmpty() ? QStringLiteral("0,00") : valornormal,
                                                juros);
      if (p) {
        r.juros = p->valor.vezes(diasatraso);
        r.porcentagemacima = p->acima;
      }
    } else {
      r.juros = taxa;
    }
    r.juros = Dinheiro::deCentavos(r.juros.centavos());
  }
  r.total = normal + r.juros;
  r.total = Dinheiro::deCentavos(r.total.centavos());
  return r;
}

}  // namespace funcoescadastromensalidades
