/*
 * Maps the pagamentos table to Pagamento records and back, and carries out the payment-method
 * window's lookups, code stepping, save, modify and delete without touching a widget. Reads come
 * from banco helpers as QVariantMap rows and become Pagamento through deLinha. Writes go the other
 * way through paraLinha. Modify and delete compare the row the window loaded with the stored one,
 * both put through forma, and write only when cadastro reports them equal. Stepping between
 * records sees only codes stored in the four-digit form.
 */
#include "payables/pagamentos.h"

#include <QSqlDatabase>
#include <QVariantMap>
#include <algorithm>

#include "core/banco.h"

namespace funcoescadastropagamentos {

namespace {

// The table name handed to every cadastro helper, so they all act on the same table.
const QString kTabela = QStringLiteral("pagamentos");

// A connection is fetched on each call; nothing here keeps one open.
QSqlDatabase pagamentos() { return funcoesconexao::abreconexaopagamentos(); }

// The binding for the ":c" placeholder used by the single-row query.
QVariantMap chave(const QString& codigo) { return {{QStringLiteral(":c"), codigo}}; }

// A SQL NULL stays a null QString, so a field without value is not confused with one holding text.
QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

Pagamento deLinha(const QVariantMap& r) {
  Pagamento p;
  p.codigo = texto(r.value(QStringLiteral("codigo")));
  p.descricao = texto(r.value(QStringLiteral("descricao")));
  // Flags are stored as integers: any nonzero value reads as true, and a NULL reads as 0, so
  // false.
  p.avista = r.value(QStringLiteral("avista")).toInt() != 0;
  p.descontopermitido = r.value(QStringLiteral("descontopermitido")).toInt() != 0;
  p.descontoauto = r.value(QStringLiteral("descontoauto")).toInt() != 0;
  p.numparcelas = texto(r.value(QStringLiteral("numparcelas")));
  p.diasparaparcela1 = texto(r.value(QStringLiteral("diasparaparcela1")));
  p.desconto = texto(r.value(QStringLiteral("desconto")));
  p.diasparcelas = texto(r.value(QStringLiteral("diasparcelas")));
  p.tiporecebimento = texto(r.value(QStringLiteral("tiporecebimento")));
  return p;
}

QVariantMap paraLinha(const Pagamento& p) {
  // The inverse of deLinha: flags are written back as 1 or 0, and each text goes through
  // banco::textoounulo.
  return {{QStringLiteral("codigo"), banco::textoounulo(p.codigo)},
          {QStringLiteral("descricao"), banco::textoounulo(p.descricao)},
          {QStringLiteral("avista"), p.avista ? 1 : 0},
          {QStringLiteral("descontopermitido"), p.descontopermitido ? 1 : 0},
          {QStringLiteral("descontoauto"), p.descontoauto ? 1 : 0},
          {QStringLiteral("numparcelas"), banco::textoounulo(p.numparcelas)},
          {QStringLiteral("diasparaparcela1"), banco::textoounulo(p.diasparaparcela1)},
          {QStringLiteral("desconto"), banco::textoounulo(p.desconto)},
          {QStringLiteral("diasparcelas"), banco::textoounulo(p.diasparcelas)},
          {QStringLiteral("tiporecebimento"), banco::textoounulo(p.tiporecebimento)}};
}

// Values of the codes stored in the "000#" form, ascending; only those can be
// shown by a step.
QList<qint64> codigosformatados() {
  // Every stored code is read here; the table is scanned again on each step.
  QList<qint64> v;
  for (const QVariantMap& r : banco::linhas(pagamentos(), QStringLiteral("SELECT codigo FROM pagamentos"))) {
    const QString c = texto(r.value(QStringLiteral("codigo")));
    const qint64 n = banco::valorCodigo(c);
    // A code is kept only when its value formats back to exactly the same text, so a code typed in
    // another form is never reached by a step.
    if (!c.isEmpty() && banco::formataCodigo(n, 4) == c) v.append(n);
  }
  // Ascending order lets the next and previous searches stop at the first hit.
  std::sort(v.begin(), v.end());
  return v;
}

// True only when the trimmed text parses as a whole integer; otherwise both steps report an end
// without reading.
bool temnumero(const QString& codigo) {
  bool ok = false;
  codigo.trimmed().toLongLong(&ok);
  return ok;
}

// A stored row in the form a method is written, to compare with a loaded one.
QVariantMap forma(const QVariantMap& linha) { return paraLinha(deLinha(linha)); }

// The method the window loaded, when it is the one of that code.
std::optional<QVariantMap> carregadode(const std::optional<Pagamento>& carregado, const QString& codigo) {
  // Gives a row only when the loaded method carries this code. A method loaded under another code
  // counts as none, so the checks fall back to the stored row alone.
  if (carregado && carregado->codigo == codigo) return paraLinha(*carregado);
  return std::nullopt;
}

// Packs one outcome for the window; the callers below differ only in the text, icon and code they
// pass.
cadastro::Resultado resultado(cadastro::Desfecho d, const QString& msg, Icone icone, const QString& codigo) {
  cadastro::Resultado r;
  r.desfecho = d;
  r.mensagem = msg;
  r.icone = icone;
  r.codigo = codigo;
  return r;
}

}  // namespace

bool pagamentorepetido(const QString& codigo) { return cadastro::repetido(pagamentos(), kTabela, codigo); }

std::optional<Pagamento> lepagamentoescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // Rows of any other kind give no method.
  if (escolhida.tipo() != 6) return std::nullopt;
  const std::optional<QVariantMap> r = escolhida.guardada();
  if (!r) return std::nullopt;
  return deLinha(*r);
}

std::optional<Pagamento> lepagamento(const QString& codigo) {
  // When twins share a code, the first row inserted (lowest rowid) is the one read.
  const QVariantMap r = banco::linha(
      pagamentos(), QStringLiteral("SELECT * FROM pagamentos WHERE codigo = :c ORDER BY rowid LIMIT 1"), chave(codigo));
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

Pagamento pagamentogravado(const Pagamento& escrito) {
  return cadastro::gravado<Pagamento>(
      pagamentos(), kTabela, cadastro::lida(QStringLiteral("codigo"), escrito.codigo, paraLinha(escrito), forma),
      escrito, deLinha);
}

bool existepagamento(const QString& codigo) { return lepagamento(codigo).has_value(); }

bool verificapagamentoparcelado(const QString& codigo) {
  const auto p = lepagamento(codigo);
  // A missing row and a method paid in one go both give false.
  return p && !p->avista;
}

QString proximocodigopagamento() { return cadastro::proximocodigo(pagamentos(), kTabela); }

QString menorcodigopagamento() {
  // Starting from the next code makes an empty table give its value ("0001"). Example: with codes
  // "0003" and "0005" the start is 6, the scan finds 3, and the result is "0003". Negative values
  // are raised to 0.
  qint64 menor = banco::valorCodigo(proximocodigopagamento());
  for (const QVariantMap& r : banco::linhas(pagamentos(), QStringLiteral("SELECT codigo FROM pagamentos")))
    menor = std::min(menor, banco::valorCodigo(texto(r.value(QStringLiteral("codigo")))));
  return banco::formataCodigo(std::max<qint64>(menor, 0), 4);
}

QString proximocodigoexistentepagamento(const QString& codigo) {
  const qint64 n = banco::valorCodigo(codigo);
  // The first stored value above n wins. Example: with stored 2, 5 and 9, "0005" gives "0009", and
  // "0009" gives itself back, which proximoregistropagamento reports as "Último Registro".
  for (qint64 c : codigosformatados())
    if (c > n) return banco::formataCodigo(c, 4);
  return codigo;
}

QString codigoanteriorpagamento(const QString& codigo) {
  const qint64 n = banco::valorCodigo(codigo);
  const QList<qint64> v = codigosformatados();
  // The same search run from the top down finds the nearest lower value.
  for (auto it = v.crbegin(); it != v.crend(); ++it)
    if (*it < n) return banco::formataCodigo(*it, 4);
  return codigo;
}

QStringList itenscombopagamentos() {
  QStringList itens;
  for (const QVariantMap& r : banco::linhas(
           pagamentos(), QStringLiteral("SELECT codigo, descricao FROM pagamentos ORDER BY rowid"))) {
    const QString c = texto(r.value(QStringLiteral("codigo")));
    // Rows with a blank code are left out, so every item ends in a usable code.
    if (c.trimmed().isEmpty()) continue;
    itens << texto(r.value(QStringLiteral("descricao"))) + QStringLiteral(" - ") + c;
  }
  return itens;
}

Pagamento gravacampospagamento(const FormPagamento& f) {
  const std::optional<Pagamento> guardado = cadastro::docodigo(f.carregado, f.txtcodigo);
  // A box whose text equals the loaded method's field is kept whole. Example: a stored
  // 90-character description left untouched stays 90 long, while any other 90-character text is
  // cut to 80.
  const auto corta = [&guardado](const QString& texto, QString Pagamento::*campo, int limite) {
    return guardado && texto == (*guardado).*campo ? texto : texto.left(limite);
  };
  Pagamento p;
  p.codigo = f.txtcodigo;
  p.descricao = corta(f.txtdescricao, &Pagamento::descricao, kLimiteDescricao);
  p.avista = f.optavista;
  p.descontopermitido = f.chkdesconto;
  p.descontoauto = f.chkdescontoauto;
  p.numparcelas = corta(f.txtnumparcelas, &Pagamento::numparcelas, kLimiteNumparcelas);
  p.diasparaparcela1 = f.txtdiasparcela1;
  p.desconto = corta(f.txtdesconto, &Pagamento::desconto, kLimiteDesconto);
  p.diasparcelas = corta(f.txtdiasparcelas, &Pagamento::diasparcelas, kLimiteDiasparcelas);
  p.tiporecebimento = corta(f.combo, &Pagamento::tiporecebimento, kLimiteTiporecebimento);
  return p;
}

Passo registroanteriorpagamento(const QString& txtcodigo) {
  Passo p;
  // The same text back, either from a non-numeric code or because no lower code exists, means
  // nothing is read and the message is sent.
  const QString c = temnumero(txtcodigo) ? codigoanteriorpagamento(txtcodigo) : txtcodigo;
  if (c == txtcodigo) {
    p.mensagem = QStringLiteral("Primeiro Registro");
    return p;
  }
  // The pagamento stays empty if the row vanished between the search and this read.
  p.pagamento = lepagamento(c);
  return p;
}

Passo proximoregistropagamento(const QString& txtcodigo) {
  Passo p;
  const QString c = temnumero(txtcodigo) ? proximocodigoexistentepagamento(txtcodigo) : txtcodigo;
  if (c == txtcodigo) {
    p.mensagem = QStringLiteral("Último Registro");
    return p;
  }
  p.pagamento = lepagamento(c);
  return p;
}

cadastro::Resultado salvarpagamento(const FormPagamento& form, bool registroexiste, bool modificando,
                                    const cadastro::Confirmacao& confirma, bool proposta) {
  using cadastro::Desfecho;
  // The description is checked first, so an empty one is refused before the table is touched.
  if (form.txtdescricao.isEmpty())
    return resultado(Desfecho::Recusado, QStringLiteral("Você deve digitar a descrição do pagamento para continuar."),
                     Icone::Informacao, form.txtcodigo);
  // A method the window loaded counts as stored, so one another counter
  // removed meanwhile is not added back: the change says it is gone.
  if (!registroexiste) return adicionapagamento(form, proposta);
  // A stored code in any mode other than modifying is refused: a second save of the same record
  // adds nothing.
  if (modificando) return alterapagamento(form, confirma);
  return resultado(Desfecho::Recusado, QStringLiteral("Esse registro já foi salvo, tente modificar !"),
                   Icone::Informacao, form.txtcodigo);
}

cadastro::Resultado adicionapagamento(const FormPagamento& form, bool proposta) {
  using cadastro::Desfecho;
  const QSqlDatabase db = pagamentos();
  cadastro::CodigoEscolhido e;
  // The code is chosen and the row inserted in one transaction, so two counters can't both take
  // the same free code.
  banco::emTransacao(db, [&] {
    e = cadastro::escolhecodigo({form.txtcodigo, proposta}, existepagamento, proximocodigopagamento);
    if (e.recusado()) return;
    Pagamento p = gravacampospagamento(form);
    p.codigo = e.codigo;
    banco::insere(db, kTabela, paraLinha(p));
  });
  // A refusal comes only from escolhecodigo; the insert itself reports nothing back here.
  if (e.recusado()) {
    auto r = resultado(Desfecho::Recusado,
                       QStringLiteral("Já existe pagamento cadastrado com este código, tente modificar !"),
                       Icone::Exclamacao, form.txtcodigo);
    // The refusal also tells the window which field should take the focus.
    r.foco = cadastro::Foco::Razaosocial;
    return r;
  }
  return resultado(Desfecho::Inserido,
                   cadastro::textodoinserido(e, QStringLiteral("Forma de Pagamento: (") + form.txtdescricao +
                                                    QStringLiteral(") cadastrada com sucesso !")),
                   Icone::Informacao, e.codigo);
}

cadastro::Resultado alterapagamento(const FormPagamento& form, const cadastro::Confirmacao& confirma) {
  using cadastro::Desfecho;
  const std::optional<QVariantMap> carregado = carregadode(form.carregado, form.txtcodigo);
  const auto atual = lepagamento(form.txtcodigo);
  // The row was gone before the question: a method the window had loaded gets the
  // changed-meanwhile answer, while a code typed with nothing loaded gets not-found.
  if (!atual && carregado) return cadastro::mudou(cadastro::Conferencia::Removido, form.txtcodigo);
  if (!atual)
    return resultado(Desfecho::NaoEncontrado,
                     QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"),
                     Icone::Exclamacao, form.txtcodigo);
  // The question names the method the window shows.
  if (!confirma(QStringLiteral("Deseja alterar os dados da forma de pagamento :") +
                (carregado ? form.carregado : atual)->descricao + QStringLiteral(" ?")))
    return resultado(Desfecho::Cancelado, QString(), Icone::Informacao, form.txtcodigo);
  // The delete and the add again run in one transaction that first checks,
  // under the write lock, that the row is still the one shown.
  switch (const cadastro::Conferencia conf =
              cadastro::reescreveseigual(pagamentos(), kTabela, QStringLiteral("codigo"), form.txtcodigo, carregado,
                                         forma, paraLinha(gravacampospagamento(form)))) {
    // Only an unchanged row leads to the success message; every other case has written nothing.
    case cadastro::Conferencia::Igual: break;
    case cadastro::Conferencia::Removido:
      // As above, a missing row without a loaded method is reported as not found, not as a change.
      if (!carregado)
        return resultado(Desfecho::NaoEncontrado,
                         QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"),
                         Icone::Exclamacao, form.txtcodigo);
      return cadastro::mudou(cadastro::Conferencia::Removido, form.txtcodigo);
    case cadastro::Conferencia::Alterado:
    // Changed contents and twins under the code are both passed on as cadastro::mudou with the
    // case found.
    case cadastro::Conferencia::Repetido: return cadastro::mudou(conf, form.txtcodigo);
  }
  return resultado(Desfecho::Alterado,
                   QStringLiteral("Forma de Pagamento : (") + form.txtdescricao +
                       QStringLiteral(") , alterada com sucesso ."),
                   Icone::Informacao, form.txtcodigo);
}

cadastro::Resultado excluirpagamento(const QString& codigo, const cadastro::Confirmacao& confirma,
                                     const std::optional<Pagamento>& carregadojanela) {
  using cadastro::Desfecho;
  const std::optional<QVariantMap> carregado = carregadode(carregadojanela, codigo);
  const auto atual = lepagamento(codigo);
  if (!atual && carregado) return cadastro::mudou(cadastro::Conferencia::Removido, codigo);
  if (!atual)
    return resultado(Desfecho::NaoEncontrado, QStringLiteral("Não existe pagamento cadastrado com este código"),
                     Icone::Exclamacao, codigo);
  // The protected code is checked after existence, so a missing "0001" reports not found rather
  // than refused.
  if (codigo == kPagamentoProtegido)
    return resultado(Desfecho::Recusado, QStringLiteral("Esta forma de pagamento não pode ser excluída."),
                     Icone::Exclamacao, codigo);
  if (!confirma(QStringLiteral("Deseja realmente excluir a Forma de Pagamento (") +
                (carregado ? carregadojanela : atual)->descricao + QStringLiteral(") ?")))
    return resultado(Desfecho::Cancelado, QString(), Icone::Informacao, codigo);
  // The delete happens only if the stored row still matches the loaded one, checked the same way
  // as in alterapagamento.
  switch (const cadastro::Conferencia conf =
              cadastro::excluiseigual(pagamentos(), kTabela, QStringLiteral("codigo"), codigo, carregado, forma)) {
    case cadastro::Conferencia::Igual: break;
    case cadastro::Conferencia::Removido:
      if (!carregado)
        return resultado(Desfecho::NaoEncontrado, QStringLiteral("Não existe pagamento cadastrado com este código"),
                         Icone::Exclamacao, codigo);
      return cadastro::mudou(cadastro::Conferencia::Removido, codigo);
    case cadastro::Conferencia::Alterado:
    case cadastro::Conferencia::Repetido: return cadastro::mudou(conf, codigo);
  }
  return resultado(Desfecho::Excluido, QStringLiteral("Forma de Pagamento excluída com sucesso !!!"),
                   Icone::Informacao, codigo);
}

}  // namespace funcoescadastropagamentos
