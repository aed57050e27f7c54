/*
 * Keeps the payable accounts of the apagar table. Rows read as QVariantMap become Conta values,
 * which fill and are filled from the window's FormConta, and paraLinha turns them back into rows.
 * Add, change and delete work on the stored rows. When the window had loaded the account, change
 * and delete compare the stored row with it first, so a change made elsewhere writes nothing.
 * Instalment bills are built from a payment method, and the method is read again before they are
 * inserted in one transaction. The open-bill list comes from one joined query, and settling from
 * it finds each bill by what the list showed.
 */
#include "payables/contasapagar.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <algorithm>
#include <vector>

#include "core/banco.h"
#include "core/datas.h"
#include "payables/fornecedores.h"
#include "payables/pagamentos.h"
#include "tariffs/configuracoes.h"

namespace funcoescadastrocontasapagar {

namespace {

const QString kTabela = QStringLiteral("apagar");

QSqlDatabase apagar() { return funcoesconexao::abreconexaoapagar(); }

// Binds the code to the :c placeholder that every single-code query here uses.
QVariantMap chave(const QString& codigo) { return {{QStringLiteral(":c"), codigo}}; }

// A NULL column gives a null QString; any other value gives its text.
QString texto(const QVariantMap& r, const char* campo) {
  const QVariant v = r.value(QLatin1String(campo));
  return v.isNull() ? QString() : v.toString();
}

// NULL and 0 read as false; any other integer value reads as true.
bool sim(const QVariantMap& r, const char* campo) {
  const QVariant v = r.value(QLatin1String(campo));
  return !v.isNull() && v.toInt() != 0;
}

// Columns missing from the map read as NULL, so they become null texts and false flags.
Conta deLinha(const QVariantMap& r) {
  Conta c;
  c.codigo = texto(r, "codigo");
  c.descricao = texto(r, "descricao");
  c.valor = texto(r, "valor");
  c.vencimento = texto(r, "vencimento");
  c.baixado = sim(r, "baixado");
  c.documento = texto(r, "documento");
  c.datapagamento = texto(r, "datapagamento");
  c.banco = texto(r, "banco");
  c.contacorrente = texto(r, "contacorrente");
  c.agencia = texto(r, "agencia");
  c.tipopagamento = texto(r, "tipopagamento");
  c.codigofornecedor = texto(r, "codigofornecedor");
  c.datacadastro = texto(r, "datacadastro");
  c.caixa = sim(r, "caixa");
  c.recebido = sim(r, "recebido");
  return c;
}

// Every text goes through banco::textoounulo, and every flag is stored as 1 or 0. funcionario is
// always written from an empty text.
QVariantMap paraLinha(const Conta& c) {
  QVariantMap m;
  const auto poe = [&m](const char* campo, const QString& v) { m.insert(QLatin1String(campo), banco::textoounulo(v)); };
  poe("codigo", c.codigo);
  poe("descricao", c.descricao);
  poe("valor", c.valor);
  poe("vencimento", c.vencimento);
  m.insert(QStringLiteral("baixado"), c.baixado ? 1 : 0);
  poe("documento", c.documento);
  poe("datapagamento", c.datapagamento);
  poe("contacorrente", c.contacorrente);
  poe("agencia", c.agencia);
  poe("tipopagamento", c.tipopagamento);
  poe("codigofornecedor", c.codigofornecedor);
  poe("datacadastro", c.datacadastro);
  m.insert(QStringLiteral("caixa"), c.caixa ? 1 : 0);
  m.insert(QStringLiteral("recebido"), c.recebido ? 1 : 0);
  poe("funcionario", QString());
  return m;
}

// True when the query gives a row, tested through the validity of banco::valor's result.
bool existe(const QSqlDatabase& db, const QString& codigo) {
  return banco::valor(db, QStringLiteral("SELECT 1 FROM apagar WHERE codigo = :c"), chave(codigo)).isValid();
}

// The icon defaults to information and the code to empty.
cadastro::Resultado resultado(cadastro::Desfecho d, const QString& mensagem, Icone icone = Icone::Informacao,
                              const QString& codigo = QString()) {
  cadastro::Resultado r;
  r.desfecho = d;
  r.mensagem = mensagem;
  r.icone = icone;
  r.codigo = codigo;
  return r;
}

// The highest code that fits plus one, from the index of the code's number.
QString proximocodigo(const QSqlDatabase& db) { return banco::proximoCodigo(db, kTabela); }

// A stored row in the form an account is written, to compare with a loaded one.
QVariantMap forma(const QVariantMap& linha) { return paraLinha(deLinha(linha)); }

// The row a change acts on: the loaded account's, else the first of the code.
banco::Lida lida(const QString& codigo, const std::optional<Conta>& carregada) {
  return cadastro::lida(QStringLiteral("codigo"), codigo,
                        carregada ? std::optional(paraLinha(*carregada)) : std::nullopt, forma);
}

QString naoencontrado() {
  return QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !");
}

}  // namespace

// Only filled boxes are parsed, so a blank value or due date passes. Checks run value, then due
// date, then supplier, and the first failure is returned. Its second member names the form field
// so the window can point at it.
std::optional<Recusa> validaconta(const FormConta& form) {
  if (!form.txtvalor.trimmed().isEmpty() && !Dinheiro::leCaixa(form.txtvalor))
    return Recusa{configuracoes::textocaixainvalida(QStringLiteral("Valor Total")), QStringLiteral("txtvalor")};
  if (!form.txtvencimento.trimmed().isEmpty() && !datas::leData(form.txtvencimento.trimmed()))
    return Recusa{QStringLiteral("A data da caixa Vencimento não é válida: %1\n"
                                 "Digite uma data que exista, como 15/03/2026.")
                      .arg(form.txtvencimento),
                  QStringLiteral("txtvencimento")};
  if (!funcoescadastrofornecedores::codigodocombo(form.Combofornecedores))
    return Recusa{QStringLiteral("O fornecedor da caixa Fornecedor não está cadastrado: %1\n"
                                 "Escolha um fornecedor da lista ou deixe a caixa em branco.")
                      .arg(form.Combofornecedores.trimmed()),
                  QStringLiteral("Combofornecedores")};
  return std::nullopt;
}

// poe leaves a box as it was when the stored text is empty. The two combos are set to one space
// beforehand, and the supplier combo is set or cleared in every case, so none of them keeps the
// previous account's choice.
void carregacamposcontasapagar(const Conta& c, FormConta& form) {
  const auto poe = [](const QString& v, QString& caixa) {
    if (!v.isEmpty()) caixa = v;
  };
  form.combo0 = QStringLiteral(" ");
  form.combo1 = QStringLiteral(" ");
  // A stored single space, the combo's blank item, stays a space. Any other code is shown as the
  // supplier's name, " - ", then the code.
  if (c.codigofornecedor == QLatin1String(" ")) form.Combofornecedores = QStringLiteral(" ");
  else if (!c.codigofornecedor.isEmpty())
    form.Combofornecedores = funcoescadastrofornecedores::retornanomefornecedor(c.codigofornecedor) +
                             QStringLiteral(" - ") + c.codigofornecedor;
  else form.Combofornecedores.clear();  // no supplier stored: none shown, not the last account's
  poe(c.codigo, form.txtcodigo);
  poe(c.valor, form.txtvalor);
  poe(c.descricao, form.txtdescricao);
  poe(c.vencimento, form.txtvencimento);
  form.paga = c.baixado;
  poe(c.documento, form.txtdocumento);
  poe(c.datapagamento, form.lbldatapagamento);
  poe(c.banco, form.combo1);
  poe(c.contacorrente, form.combo2);
  poe(c.agencia, form.txtagencia);
  poe(c.tipopagamento, form.combo0);
  poe(c.datacadastro, form.txtdatacadastro);
  form.chkcaixafechado = c.caixa;
  form.chkrecebido = c.recebido;
}

// The value is rewritten in Dinheiro's format when the box parses, and kept as typed otherwise. A
// supplier combo whose text yields no code stores an empty code.
Conta gravacamposcontasapagar(const FormConta& form) {
  Conta c;
  c.codigo = form.txtcodigo;
  const auto quantia = Dinheiro::leCaixa(form.txtvalor);
  c.valor = quantia ? quantia->formata() : form.txtvalor;
  c.descricao = form.txtdescricao;
  c.vencimento = form.txtvencimento;
  c.documento = form.txtdocumento;
  c.agencia = form.txtagencia;
  c.datacadastro = form.txtdatacadastro;
  c.datapagamento = form.lbldatapagamento;
  c.contacorrente = form.combo2;
  c.tipopagamento = form.combo0;
  if (!form.Combofornecedores.isEmpty())
    c.codigofornecedor = funcoescadastrofornecedores::codigodocombo(form.Combofornecedores).value_or(QString());
  c.caixa = form.chkcaixafechado;
  c.recebido = form.chkrecebido;
  c.baixado = form.paga;
  return c;
}

bool contarepetida(const QString& codigo) { return cadastro::repetido(apagar(), kTabela, codigo); }

// When a code repeats in the table, the row with the lowest rowid is the one read.
std::optional<Conta> leconta(const QString& codigo) {
  const QVariantMap r = banco::linha(
      apagar(), QStringLiteral("SELECT * FROM apagar WHERE codigo = :c ORDER BY rowid LIMIT 1"), chave(codigo));
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

Conta contagravada(const Conta& escrita) {
  // Reads back the row the write acted on, which is the loaded account's row when there is one,
  // not simply the first row of its code.
  return cadastro::gravado<Conta>(apagar(), kTabela, lida(escrita.codigo, escrita), escrita, deLinha);
}

bool existecontasapagar(const QString& codigo) { return existe(apagar(), codigo); }

QString retornafornecedorconta(const QString& codigo) {
  const auto c = leconta(codigo);
  return c ? c->codigofornecedor : QString();
}

QStringList codigoscontasapagar() {
  QStringList lista;
  for (const QVariantMap& r : banco::linhas(apagar(), QStringLiteral("SELECT codigo FROM apagar ORDER BY rowid")))
    lista << r.value(QStringLiteral("codigo")).toString();
  return lista;
}

QString proximocodigocontasapagar() { return proximocodigo(apagar()); }
QString menorcodigocontasapagar() { return cadastro::primeiro(apagar(), kTabela); }
QString proximocodigoexistentecontasapagar(const QString& codigo) { return cadastro::seguinte(apagar(), kTabela, codigo); }
QString codigoanteriorcontasapagar(const QString& codigo) { return cadastro::anterior(apagar(), kTabela, codigo); }

// When the code before is the shown code itself, or no account is read for it, nothing is loaded
// and the message tells the window it is at the first record.
Passo registroanteriorcontasapagar(const QString& txtcodigo) {
  Passo p;
  const QString codigo = codigoanteriorcontasapagar(txtcodigo);
  if (codigo != txtcodigo) p.conta = leconta(codigo);
  if (!p.conta) p.mensagem = QStringLiteral("Primeiro Registro");
  return p;
}

// Moving forward needs the shown code to be stored; a code typed for a new account gets a warning
// instead. An empty next code, or the same code, means the last record.
Passo proximoregistrocontasapagar(const QString& txtcodigo) {
  Passo p;
  if (!existecontasapagar(txtcodigo)) {
    p.mensagem = QStringLiteral("Você não pode avançar quando está cadastrando um contasapagar!");
    p.aviso = true;
    return p;
  }
  const QString codigo = proximocodigoexistentecontasapagar(txtcodigo);
  if (codigo != txtcodigo && !codigo.isEmpty()) p.conta = leconta(codigo);
  if (!p.conta) p.mensagem = QStringLiteral("Último Registro");
  return p;
}

QString textobaixa(const Conta& c) {
  const auto valor = Dinheiro::leCaixa(c.valor);
  return QStringLiteral("Deseja efetuar a baixa da conta : %1 (R$ %2) ?")
      .arg(c.descricao, valor ? valor->formata() : c.valor);
}

QString textocaixafechado() {
  return QStringLiteral(
      "Esta conta já consta em fechamento de caixa, portanto não pode ser modificada ou excluída !!!");
}

// A description is required first. Then a code that is not stored is added, a stored one is
// changed only while modifying, and any other case is refused as already saved.
cadastro::Resultado salvarcontasapagar(const FormConta& form, bool registroexiste, bool modificando, bool proposta,
                                       const cadastro::Confirmacao& confirma) {
  if (form.txtdescricao.isEmpty())
    return resultado(cadastro::Desfecho::Recusado,
                     QStringLiteral("Você deve digitar a descrição da conta para continuar."));
  if (!registroexiste) return adicionacontasapagar(form, proposta, true);
  if (modificando) return alteracontasapagar(form, &confirma);
  return resultado(cadastro::Desfecho::Recusado, QStringLiteral("Esse registro já foi salvo, tente modificar !"));
}

cadastro::Resultado adicionacontasapagar(const FormConta& form, bool proposta, bool exibemensagem) {
  // Validation and the non-blank code check run before the transaction opens.
  if (const auto recusa = validaconta(form))
    return resultado(cadastro::Desfecho::Recusado, recusa->mensagem, Icone::Exclamacao, form.txtcodigo);
  Conta c = gravacamposcontasapagar(form);
  // A row without a code could never be found, browsed or deleted again.
  if (c.codigo.trimmed().isEmpty())
    return resultado(cadastro::Desfecho::Recusado, QStringLiteral("Digite o código da conta para continuar."),
                     Icone::Exclamacao);
  const QSqlDatabase db = apagar();
  banco::Transacao t(db);
  // The typed code and the proposta flag go to cadastro::escolhecodigo, which tests codes and asks
  // for the next one through this transaction's connection. No free code and an already taken code
  // are refused separately.
  const cadastro::CodigoEscolhido e = cadastro::escolhecodigo(
      {c.codigo, proposta}, [&db](const QString& k) { return existe(db, k); }, [&db] { return proximocodigo(db); });
  if (e.semlivre())
    return resultado(cadastro::Desfecho::Recusado, cadastro::semcodigolivre(QStringLiteral("conta"), kTabela),
                     Icone::Exclamacao);
  if (e.recusado())
    return resultado(cadastro::Desfecho::Recusado,
                     QStringLiteral("Já existe conta cadastrada com este código, tente modificar !"), Icone::Exclamacao,
                     c.codigo);
  // The chosen code may differ from the typed one, and the result carries it back to the window.
  c.codigo = e.codigo;
  banco::insere(db, kTabela, paraLinha(c));
  t.confirma();
  // The success text is built only when exibemensagem is set; otherwise the result has an empty
  // message.
  return resultado(cadastro::Desfecho::Inserido,
                   exibemensagem ? QStringLiteral("Conta a Pagar : (") + form.txtdescricao +
                                       QStringLiteral(") cadastrada com sucesso !")
                                 : QString(),
                   Icone::Informacao, c.codigo);
}

cadastro::Resultado alteracontasapagar(const FormConta& form, const cadastro::Confirmacao* confirma) {
  // Checks run in this order: cash closing, vanished since loading, not found, invalid fields, the
  // user's answer, then the stored row compared inside the transaction.
  if (form.chkcaixafechado) return resultado(cadastro::Desfecho::Recusado, textocaixafechado(), Icone::Exclamacao);
  const std::optional<Conta> carregada = cadastro::docodigo(form.carregada, form.txtcodigo);
  const auto atual = leconta(form.txtcodigo);
  // When the window had loaded this account and its row is now gone, the outcome is reported as
  // removed elsewhere rather than as not found.
  if (!atual && carregada) return cadastro::mudou(cadastro::Conferencia::Removido, form.txtcodigo);
  if (!atual) return resultado(cadastro::Desfecho::NaoEncontrado, naoencontrado(), Icone::Exclamacao);
  if (const auto recusa = validaconta(form))
    return resultado(cadastro::Desfecho::Recusado, recusa->mensagem, Icone::Exclamacao, form.txtcodigo);
  // The question names the account the window shows.
  if (confirma && !(*confirma)(QStringLiteral("Deseja alterar os dados de :") +
                               (carregada ? carregada : atual)->descricao + QStringLiteral(" ?")))
    return resultado(cadastro::Desfecho::Cancelado, QString());
  const Conta c = gravacamposcontasapagar(form);
  const QSqlDatabase db = apagar();
  banco::Transacao t(db);
  // Paid, closed in a cash closing, changed or replaced by another counter
  // since the window showed it: nothing is written.
  if (carregada) {
    const cadastro::Conferencia conf =
        cadastro::confere(db, kTabela, QStringLiteral("codigo"), form.txtcodigo, paraLinha(*carregada), forma);
    if (conf != cadastro::Conferencia::Igual) return cadastro::mudou(conf, form.txtcodigo);
  }
  // Checked again inside the transaction, including when no loaded account was compared.
  if (!existe(db, form.txtcodigo))
    return resultado(cadastro::Desfecho::NaoEncontrado, naoencontrado(), Icone::Exclamacao);
  // lida picks the loaded account's row when there is one, so with a repeated code the row the
  // window showed is the one rewritten.
  banco::reescreve(db, kTabela, lida(form.txtcodigo, carregada), paraLinha(c));
  t.confirma();
  // Without a confirmation callback the change is silent and the result has no message.
  return resultado(
      cadastro::Desfecho::Alterado,
      confirma ? QStringLiteral("Conta a Pagar : (") + form.txtdescricao + QStringLiteral(") , alterado com sucesso !")
               : QString(),
      Icone::Informacao, c.codigo);
}

cadastro::Resultado excluircontasapagar(const QString& codigo, bool caixafechado,
                                        const cadastro::Confirmacao& confirma,
                                        const std::optional<Conta>& carregadajanela) {
  // caixafechado comes from the caller, not from the stored row.
  if (caixafechado) return resultado(cadastro::Desfecho::Recusado, textocaixafechado(), Icone::Exclamacao);
  const std::optional<Conta> carregada = cadastro::docodigo(carregadajanela, codigo);
  const auto atual = leconta(codigo);
  if (!atual && carregada) return cadastro::mudou(cadastro::Conferencia::Removido, codigo);
  if (!atual)
    return resultado(cadastro::Desfecho::NaoEncontrado, QStringLiteral("Não existe empresa cadastrada com este código"),
                     Icone::Exclamacao);
  if (!confirma(QStringLiteral("Deseja Realmente excluir a conta : ") + (carregada ? carregada : atual)->descricao))
    return resultado(cadastro::Desfecho::Cancelado, QString());
  // With a loaded account, excluiseigual deletes only while the stored row still matches it.
  // Without one, banco::exclui is called by code alone.
  if (carregada) {
    const cadastro::Conferencia conf = cadastro::excluiseigual(apagar(), kTabela, QStringLiteral("codigo"), codigo,
                                                               paraLinha(*carregada), forma);
    if (conf != cadastro::Conferencia::Igual) return cadastro::mudou(conf, codigo);
  } else {
    banco::exclui(apagar(), kTabela, QStringLiteral("codigo"), codigo);
  }
  return resultado(cadastro::Desfecho::Excluido, QStringLiteral("Registro excluído com sucesso !!!"), Icone::Informacao,
                   codigo);
}

QList<Parcela> montaparcelas(Dinheiro total, const QDate& base, int n, int diasprimeira, int diasentre,
                             const QString& forma) {
  // n below 1 counts as a single instalment, which also keeps the division below from dividing by
  // zero.
  n = std::max(n, 1);
  // Whole cents per instalment; what the division leaves goes to the last,
  // so that the rows add up to the total exactly.
  const int64_t centavos = total.centavos();
  const int64_t parte = centavos / n;
  QList<Parcela> parcelas;
  for (int i = 0; i < n; ++i) {
    // Example: 10000 cents in 3 gives 3333, 3333 and 10000 − 6666 = 3334.
    const int64_t c = i == n - 1 ? centavos - parte * (n - 1) : parte;
    // Instalment i falls diasprimeira + i × diasentre days after base; with 30 and 30 the dates
    // are 30, 60 and 90 days out. The qint64 casts keep the product out of int arithmetic.
    const QDate d = base.addDays(qint64(diasprimeira) + qint64(i) * diasentre);
    Parcela p;
    // The key is the due date as yyyyMMdd, so sorting the keys as text sorts the dates.
    p.chave = d.toString(QStringLiteral("yyyyMMdd"));
    p.valor = Dinheiro::deCentavos(c).formata();
    p.vencimento = datas::formataData(d);
    p.forma = forma;
    parcelas << p;
  }
  return parcelas;
}

QString descricaoparcela(const QString& base, int i, int n) {
  // Example: base "Aluguel", i 1 and n 3 give "Aluguel (Parcela 01/03)". Numbers are padded to two
  // digits only, so 100 shows in full.
  return base + QStringLiteral(" (Parcela ") + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + QLatin1Char('/') +
         QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + QLatin1Char(')');
}

namespace {

// The leading digits of a method's number field; what is not a number counts
// as 0, and a count beyond any plan stops growing.
int numerocondicao(const QString& t) {
  const QString s = t.trimmed();
  int v = 0;
  // Digits are read only while v is below 100000, so v ends at 999999 at most and stays inside
  // int. Example: " 12x" gives 12, "x12" gives 0.
  for (int i = 0; i < s.size() && s[i].isDigit() && v < 100000; ++i) v = v * 10 + s[i].digitValue();
  return v;
}

}  // namespace

Condicao lecondicao(const QString& codigo) {
  Condicao c;
  c.codigo = codigo;
  const auto p = funcoescadastropagamentos::lepagamento(codigo);
  // A method that is not registered returns with cadastrada false and every other field at its
  // default. A cash method (avista) also keeps the defaults for instalments and days.
  if (!p) return c;
  c.cadastrada = true;
  if (!p->avista) {
    // An instalment count that reads as 0 becomes 1.
    c.parcelas = std::max(1, numerocondicao(p->numparcelas));
    c.diasprimeira = numerocondicao(p->diasparaparcela1);
    c.diasentre = numerocondicao(p->diasparcelas);
  }
  return c;
}

QList<Parcela> montaparcelas(Dinheiro total, const QDate& base, const Condicao& condicao, const QString& forma) {
  return montaparcelas(total, base, condicao.parcelas, condicao.diasprimeira, condicao.diasentre, forma);
}

QString textocondicaomudou(const QString& condicao, bool removida, bool editadas) {
  // removida picks the message for a deleted method. The altered-method message mentions undone
  // edits only when editadas is set.
  if (removida)
    return QStringLiteral(
               "Nenhuma conta foi gravada: a condição de pagamento %1 foi excluída em outra janela ou em outro "
               "balcão.\n"
               "Escolha outra condição de pagamento para gerar as contas.")
        .arg(condicao);
  return QStringLiteral(
             "Nenhuma conta foi gravada: a condição de pagamento %1 foi alterada em outra janela ou em outro "
             "balcão depois que as parcelas foram mostradas.\n"
             "As parcelas foram montadas de novo com a condição como está agora%2. Confira-as e clique em Gerar "
             "Contas para gravá-las.")
      .arg(condicao, editadas ? QStringLiteral(", e as alterações feitas nas parcelas foram desfeitas") : QString());
}

QString textoparcelasrefeitas(bool total, bool vencimento, bool condicao, bool editadas) {
  QStringList caixas;
  if (total) caixas << QStringLiteral("o Valor Total");
  if (vencimento) caixas << QStringLiteral("o Vencimento");
  if (condicao) caixas << QStringLiteral("a Condição de Pagamento");
  // The changed boxes are joined with commas and a final " e ", and the verb agrees with them.
  // Example: total and vencimento give "o Valor Total e o Vencimento foram alterados ... como
  // estão". Only condicao gives the feminine "foi alterada". With no flag set the name is empty.
  QString nomes = caixas.value(0);
  for (qsizetype i = 1; i < caixas.size(); ++i)
    nomes += (i == caixas.size() - 1 ? QStringLiteral(" e ") : QStringLiteral(", ")) + caixas.at(i);
  const bool varias = caixas.size() > 1;
  const QString alterado = varias     ? QStringLiteral("foram alterados")
                           : condicao ? QStringLiteral("foi alterada")
                                      : QStringLiteral("foi alterado");
  return QStringLiteral(
             "Nenhuma conta foi gravada: %1 %2 depois que as parcelas foram mostradas.\n"
             "As parcelas foram montadas de novo com %1 como %3 agora%4. Confira-as e clique em Gerar Contas para "
             "gravá-las.")
      .arg(nomes, alterado, varias ? QStringLiteral("estão") : QStringLiteral("está"),
           editadas ? QStringLiteral(", e as alterações feitas nas parcelas foram desfeitas") : QString());
}

// Returns the written codes in order. When the method now differs from plano or is no longer
// registered, it returns that method in mudou instead, and nothing is inserted.
Geracao geracontas(const FormConta& form, const QList<Parcela>& parcelas, const Condicao& plano) {
  const QSqlDatabase db = apagar();
  banco::Transacao t(db);
  Geracao g;
  // Read under the write lock: no other counter can change the method
  // between this look and the bills' commit.
  const Condicao agora = lecondicao(plano.codigo);
  if (agora != plano || !agora.cadastrada) {
    g.mudou = agora;
    return g;
  }
  QStringList& usados = g.codigos;
  // Codes run upward from the typed code, or from the next free code when the typed one has no
  // positive value. Each instalment takes the first code at or above the counter that is not
  // stored, and the counter moves one past it.
  qint64 codigo = banco::valorCodigo(form.txtcodigo);
  if (codigo < 1) codigo = banco::valorCodigo(proximocodigo(db));
  const int n = int(parcelas.size());
  for (int i = 0; i < n; ++i) {
    const Parcela& p = parcelas.at(i);
    // Each instalment is a copy of the form with its own due date, value, method and numbered
    // description, and it is always unpaid.
    FormConta f = form;
    f.paga = false;
    f.txtvencimento = p.vencimento;
    f.txtvalor = p.valor;
    f.combo0 = p.forma;
    f.txtdescricao = descricaoparcela(form.txtdescricao, i + 1, n);
    // A refused instalment throws before t.confirma(). Numbers in the message count from 01 and
    // pad to two digits.
    if (const auto recusa = validaconta(f))
      throw ErroBanco(QStringLiteral("Nenhuma conta foi gravada: a parcela %1 de %2 foi recusada.\n")
                          .arg(i + 1, 2, 10, QLatin1Char('0'))
                          .arg(n, 2, 10, QLatin1Char('0')) +
                      recusa->mensagem);
    // A code taken meanwhile gives way to the next free one.
    while (existe(db, banco::formataCodigo(codigo))) ++codigo;
    f.txtcodigo = banco::formataCodigo(codigo);
    try {
      banco::insere(db, kTabela, paraLinha(gravacamposcontasapagar(f)));
    } catch (const ErroBanco& e) {
      throw ErroBanco(QStringLiteral("Nenhuma conta foi gravada: falhou a parcela %1 de %2 (%3).\n")
                              .arg(i + 1, 2, 10, QLatin1Char('0'))
                              .arg(n, 2, 10, QLatin1Char('0'))
                              .arg(f.txtdescricao) +
                          e.texto(),
                      e.tipo(), e.arquivo(), e.tabela());
    }
    usados << f.txtcodigo;
    ++codigo;
  }
  t.confirma();
  return g;
}

Vencimento estadovencimento(const QString& vencimento, const QDate& hoje) {
  // An empty or unreadable date has no state. A bill due today counts as AVencer; only earlier
  // dates count as Atraso.
  if (vencimento.isEmpty()) return Vencimento::Nenhum;
  const auto d = datas::leData(vencimento);
  if (!d) return Vencimento::Nenhum;
  return *d < hoje ? Vencimento::Atraso : Vencimento::AVencer;
}

QDate limitepadrao(const QDate& hoje, const QString& meses) {
  bool ok = false;
  // meses is a month count typed as text. Anything that does not parse as an integer leaves the
  // limit at hoje, and a negative count moves it back.
  const int n = meses.trimmed().toInt(&ok);
  return hoje.addMonths(ok ? n : 0);
}

std::optional<QDate> limitelista(const QString& texto) {
  const auto d = datas::leData(texto);
  if (!d) return std::nullopt;
  // A date in a 30-day month becomes the 30th of that month, so any day of April gives April 30.
  // Dates in other months are kept as read.
  if (d->daysInMonth() == 30) return QDate(d->year(), d->month(), 30);
  return d;
}

QString situacao(const QDate& vencimento, const QDate& hoje) {
  // A date later than hoje is still to fall due, an earlier one is overdue, and the same day is
  // waiting.
  if (vencimento > hoje) return QStringLiteral("À vencer");
  if (vencimento < hoje) return QStringLiteral("Vencida");
  return QStringLiteral("Aguardando");
}

namespace {

// Writes v in n digits at p, which it moves past them.
void digitos(QChar*& p, int v, int n) {
  // v must not be negative, and only its n lowest digits are written. Example: month 3 with n 2
  // writes "03".
  for (int i = n - 1; i >= 0; --i) {
    p[i] = QChar(char16_t(u'0' + v % 10));
    v /= 10;
  }
  p += n;
}

// "yyyymmdd" and "dd/mm/yyyy", written digit by digit: two formatted texts
// per bill cost more than reading it.
QString chavedata(const QDate& d) {
  // Four fixed digits only hold years 0 to 9999; other years fall back to asprintf, which writes
  // the sign and every digit.
  if (d.year() < 0 || d.year() > 9999) return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day());
  QString s(8, Qt::Uninitialized);
  QChar* p = s.data();
  digitos(p, d.year(), 4);
  digitos(p, d.month(), 2);
  digitos(p, d.day(), 2);
  return s;
}
QString textodata(const QDate& d) {
  if (d.year() < 0 || d.year() > 9999) return QString::asprintf("%02d/%02d/%04d", d.day(), d.month(), d.year());
  QString s(10, Qt::Uninitialized);
  QChar* p = s.data();
  digitos(p, d.day(), 2);
  *p++ = QLatin1Char('/');
  digitos(p, d.month(), 2);
  *p++ = QLatin1Char('/');
  digitos(p, d.year(), 4);
  return s;
}

}  // namespace

// Only unpaid bills (baixado = 0) are read. A bill whose due date does not parse is listed as due
// hoje, and bills due after limite are skipped. total sums the listed amounts, with unreadable
// values counted as zero.
Lista carregalistaapagar(const QDate& limite, const QDate& hoje) {
  Lista l;
  // The supplier of every bill comes in the same query (the first row of
  // its code, as the supplier look-up finds it): two look-ups per bill made
  // a long list slow to open.
  funcoesconexao::abreconexaofornecedores();
  // Read by position, one row at a time: a map per bill cost more than the
  // bill itself on a list of thousands.
  QSqlQuery q = banco::executa(
      apagar(), QStringLiteral("SELECT a.codigo, a.descricao, a.valor, a.vencimento, a.codigofornecedor, "
                               "f.rowid IS NOT NULL, f.razaosocial "
                               "FROM apagar a LEFT JOIN fornecedores f ON f.rowid = "
                               "(SELECT rowid FROM fornecedores WHERE codigo = a.codigofornecedor "
                               "ORDER BY rowid LIMIT 1) WHERE a.baixado = 0 ORDER BY a.rowid"));
  // Same NULL rule as texto, applied by column position in the SELECT.
  auto campo = [&q](int i) {
    const QVariant v = q.value(i);
    return v.isNull() ? QString() : v.toString();
  };
  // The bills are sorted through their keys, then moved once into place.
  struct Chave {
    QDate data;
    qint64 codigo;
    qsizetype posicao;
  };
  std::vector<LinhaLista> lidas;
  std::vector<Chave> chaves;
  while (q.next()) {
    const auto lida = datas::leData(campo(3));
    const QDate vencimento = lida ? *lida : hoje;
    if (vencimento > limite) continue;
    LinhaLista x;
    x.chave = chavedata(vencimento);
    x.vencimento = textodata(vencimento);
    x.descricao = campo(1);
    const QString fornecedor = campo(4);
    // The blank item of the supplier combo is stored as one space.
    if (fornecedor.trimmed().isEmpty()) x.fornecedor = QStringLiteral("Fornecedor não selecionado");
    else if (q.value(5).toInt() != 0) x.fornecedor = fornecedor + QLatin1Char('-') + campo(6);
    else x.fornecedor = fornecedor;
    x.quantia = Dinheiro::leOuZero(campo(2));
    x.valor = x.quantia.formata();
    x.situacao = situacao(vencimento, hoje);
    x.codigo = campo(0);
    x.codigofornecedor = fornecedor;
    l.total += x.quantia;
    // Each key remembers where its bill sits in lidas, so only the small keys are moved while
    // sorting.
    chaves.push_back(Chave{vencimento, banco::valorCodigo(x.codigo), qsizetype(lidas.size())});
    lidas.push_back(std::move(x));
  }
  // Bills sort by due date, then by the code's numeric value. stable_sort keeps bills that are
  // equal on both in rowid order.
  std::stable_sort(chaves.begin(), chaves.end(), [](const Chave& a, const Chave& b) {
    return a.data != b.data ? a.data < b.data : a.codigo < b.codigo;
  });
  l.linhas.reserve(qsizetype(chaves.size()));
  for (const Chave& c : chaves) l.linhas << std::move(lidas[size_t(c.posicao)]);
  return l;
}

namespace {

// A text the list shows, never without value: a field stored empty and
// one stored NULL show alike.
QString mostrado(const QString& t) { return t.isNull() ? QStringLiteral("") : t; }

// The supplier a row shows: a blank (the combo's blank item) is none, as
// an empty field is.
QString fornecedormostrado(const QString& codigo) { return codigo.trimmed().isEmpty() ? QStringLiteral("") : codigo; }

// A stored row in the form a row of the list shows it. An account without
// a valid due date is listed as due the day the list is read, so it takes
// the date the row showed (vencimentolistado), which is then not compared.
QVariantMap formalistada(const QVariantMap& linha, const QString& vencimentolistado) {
  // Only the five columns the list shows are compared. The value is compared in its formatted
  // form, with unreadable values as zero, just as the list computed it.
  const Conta c = deLinha(linha);
  const auto vencimento = datas::leData(c.vencimento);
  return {{QStringLiteral("baixado"), c.baixado ? 1 : 0},
          {QStringLiteral("descricao"), mostrado(c.descricao)},
          {QStringLiteral("valor"), Dinheiro::leOuZero(c.valor).formata()},
          {QStringLiteral("vencimento"), vencimento ? textodata(*vencimento) : mostrado(vencimentolistado)},
          {QStringLiteral("codigofornecedor"), fornecedormostrado(c.codigofornecedor)}};
}

// The row a row of the list shows: its code and what the row shows of it,
// open.
banco::Lida lidalistada(const LinhaLista& l) {
  // baixado is fixed at 0, so a bill paid since it was listed no longer matches.
  const QVariantMap campos{{QStringLiteral("baixado"), 0},
                           {QStringLiteral("descricao"), mostrado(l.descricao)},
                           {QStringLiteral("valor"), mostrado(l.valor)},
                           {QStringLiteral("vencimento"), mostrado(l.vencimento)},
                           {QStringLiteral("codigofornecedor"), fornecedormostrado(l.codigofornecedor)}};
  // Each stored row is rendered through formalistada with the listed due date, which stands in for
  // rows whose own date does not parse.
  return banco::Lida{QStringLiteral("codigo"), l.codigo, campos,
                     [vencimento = l.vencimento](const QVariantMap& linha) { return formalistada(linha, vencimento); }};
}

QVariantMap linhaconta(const QSqlDatabase& db, const QString& codigo) {
  return banco::linha(db, QStringLiteral("SELECT * FROM apagar WHERE codigo = :c ORDER BY rowid LIMIT 1"),
                      chave(codigo));
}

// The refusal of a settlement of listada when no stored row is the open
// account the list showed (a is what the look for it found).
std::optional<cadastro::Resultado> recusalistada(const banco::Achada& a, const LinhaLista& listada) {
  // A row found means no refusal. Otherwise a.mesmachave of 0 is reported as removed and any other
  // value as altered, and the message below replaces cadastro::mudou's.
  if (!a.linha.isEmpty()) return std::nullopt;
  cadastro::Resultado m = cadastro::mudou(
      a.mesmachave == 0 ? cadastro::Conferencia::Removido : cadastro::Conferencia::Alterado, listada.codigo);
  m.mensagem = QStringLiteral("Nenhuma conta foi baixada: a conta ") + listada.descricao + QStringLiteral(" (") +
               listada.codigo +
               QStringLiteral(
                   ") foi alterada, paga ou excluída em outra janela ou em outro balcão depois de "
                   "listada. A lista é mostrada de novo como está guardada.");
  return m;
}

}  // namespace

std::optional<Conta> lelistada(const LinhaLista& listada) {
  // No account is returned when no stored row still equals what the list showed.
  const banco::Achada a = banco::procura(apagar(), kTabela, lidalistada(listada));
  if (a.linha.isEmpty()) return std::nullopt;
  return deLinha(a.linha);
}

std::optional<cadastro::Resultado> conferelistadas(const QList<LinhaLista>& listadas) {
  const QSqlDatabase db = apagar();
  // Stops at the first listed bill that no longer matches and returns its refusal; returns
  // std::nullopt when every bill still matches.
  for (const LinhaLista& l : listadas)
    if (auto recusa = recusalistada(banco::procura(db, kTabela, lidalistada(l)), l)) return recusa;
  return std::nullopt;
}

cadastro::Resultado baixamultipla(const QList<Baixa>& baixas, const QDate& hoje) {
  // All settlements share one transaction. A refusal returns, and a missing bill or cash closing
  // throws, before t.confirma(), so in those cases the batch is never confirmed.
  const QSqlDatabase db = apagar();
  banco::Transacao t(db);
  for (const Baixa& b : baixas) {
    QVariantMap r;
    if (b.listada) {
      LinhaLista listada = *b.listada;
      // The listed row is looked up under the settlement's own code.
      listada.codigo = b.codigo;
      // The row listed, not the first of its code: an older folder may
      // repeat the code.
      const banco::Achada a = banco::procura(db, kTabela, lidalistada(listada));
      if (auto recusa = recusalistada(a, listada)) return *recusa;
      r = a.linha;
    } else {
      r = linhaconta(db, b.codigo);
    }
    if (r.isEmpty())
      throw ErroBanco(QStringLiteral("Nenhuma conta foi baixada: a conta ") + b.codigo +
                      QStringLiteral(" não foi localizada."));
    Conta c = deLinha(r);
    // A bill in a cash closing stops the whole batch.
    if (c.caixa)
      throw ErroBanco(QStringLiteral("Nenhuma conta foi baixada: a conta ") + b.codigo +
                      QStringLiteral(" consta em fechamento de caixa."));
    // The account is stored again as the payables window would store it.
    FormConta f;
    carregacamposcontasapagar(c, f);
    // b.valor, when given, replaces the stored amount, and the bill is marked paid with hoje as
    // its payment date.
    if (b.valor) f.txtvalor = b.valor->formata();
    f.paga = true;
    f.lbldatapagamento = datas::formataData(hoje);
    Conta nova = gravacamposcontasapagar(f);
    // An empty supplier combo would store no supplier, so the stored code is kept.
    if (f.Combofornecedores.isEmpty()) nova.codigofornecedor = c.codigofornecedor;
    // The found row is the one rewritten, with no comparison function.
    banco::reescreve(db, kTabela, banco::Lida{QStringLiteral("codigo"), b.codigo, r, {}}, paraLinha(nova));
  }
  t.confirma();
  return resultado(cadastro::Desfecho::Alterado, QString());
}

}  // namespace funcoescadastrocontasapagar
