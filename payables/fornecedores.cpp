/*
 * Converts supplier rows of the fornecedores table to and from Fornecedor and the window's
 * FormFornecedor, and runs the supplier window's save, change, delete and browse routines plus the
 * look-ups other windows make by code. The campos list drives the reading (deLinha), the writing
 * (paraLinha) and the box limits through member pointers, so a text field added to Fornecedor
 * needs an entry there to be read or stored. A change or a delete reads the stored row and asks
 * the operator first. Then, in one transaction, it compares the stored row with the loaded one
 * (cadastro::confere through forma) and writes only while they match. An insert chooses its code
 * inside its own transaction, and a delete counts the apagar rows that point to the supplier both
 * before and after its question.
 */
#include "payables/fornecedores.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariantMap>

#include "core/banco.h"

namespace funcoescadastrofornecedores {

namespace {

// Every routine here reaches the table through this connection; the transactions below open on the
// value it returns.
QSqlDatabase fornecedores() { return funcoesconexao::abreconexaofornecedores(); }

// The bound parameters for every query here that filters on :c.
QVariantMap chave(const QString& codigo) { return {{QStringLiteral(":c"), codigo}}; }

// The text fields, their members and the limits of their boxes.
struct Campo {
  const char* nome;
  // A pointer to member lets the one list read, write and cut each text field without naming it
  // again.
  QString Fornecedor::*membro;
  // 0 means no cut: corta returns the text whole.
  int limite;
};

// Built once on first call; tipopessoa is left out because it is stored as a number, and deLinha
// and paraLinha handle it on their own.
const QList<Campo>& campos() {
  static const QList<Campo> lista{
      {"codigo", &Fornecedor::codigo, 8},          {"razaosocial", &Fornecedor::razaosocial, 100},
      {"fantasia", &Fornecedor::fantasia, 150},    {"responsavel", &Fornecedor::responsavel, 50},
      {"cnpj", &Fornecedor::cnpj, 20},             {"cgc", &Fornecedor::cgc, 20},
      {"rua", &Fornecedor::rua, 150},              {"bairro", &Fornecedor::bairro, 50},
      {"cidade", &Fornecedor::cidade, 50},         {"estado", &Fornecedor::estado, 0},
      {"cep", &Fornecedor::cep, 12},               {"tel", &Fornecedor::tel, 20},
      {"fax", &Fornecedor::fax, 20},               {"email", &Fornecedor::email, 100},
      {"internet", &Fornecedor::internet, 150},    {"msn", &Fornecedor::msn, 100},
      {"datacadastro", &Fornecedor::datacadastro, 10}, {"obs", &Fornecedor::obs, 0},
      {"banco1", &Fornecedor::banco1, 100},        {"agencia1", &Fornecedor::agencia1, 100},
      {"conta1", &Fornecedor::conta1, 100},        {"banco2", &Fornecedor::banco2, 100},
      {"agencia2", &Fornecedor::agencia2, 100},    {"conta2", &Fornecedor::conta2, 100},
      {"vendedor", &Fornecedor::vendedor, 100},    {"telvendedor", &Fornecedor::telvendedor, 30},
      {"emailvendedor", &Fornecedor::emailvendedor, 100}, {"msnvendedor", &Fornecedor::msnvendedor, 100}};
  return lista;
}

// A null column, or one the map lacks (value() then returns an invalid QVariant), loads as a null
// text. tipopessoa is true only for a non-null, nonzero value, so a null one loads as a natural
// person.
Fornecedor deLinha(const QVariantMap& r) {
  Fornecedor f;
  for (const Campo& c : campos()) {
    const QVariant v = r.value(QLatin1String(c.nome));
    f.*c.membro = v.isNull() ? QString() : v.toString();
  }
  const QVariant t = r.value(QStringLiteral("tipopessoa"));
  f.tipopessoa = !t.isNull() && t.toInt() != 0;
  return f;
}

// Both null and "" texts are written as a null QString-typed value, so deLinha(paraLinha(f)) turns
// every "" into a null text.
QVariantMap paraLinha(const Fornecedor& f) {
  QVariantMap m;
  for (const Campo& c : campos()) {
    const QString v = f.*c.membro;
    m.insert(QLatin1String(c.nome), v.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v));
  }
  m.insert(QStringLiteral("tipopessoa"), f.tipopessoa ? 1 : 0);
  return m;
}

// Takes the connection so that it can run inside the caller's transaction; a row exists when the
// query yields any value.
bool existe(const QSqlDatabase& db, const QString& codigo) {
  return banco::valor(db, QStringLiteral("SELECT 1 FROM fornecedores WHERE codigo = :c"), chave(codigo)).isValid();
}

// For example, limit 8 and "123456789" give "12345678"; limit 0 keeps all nine characters.
QString corta(const QString& texto, int limite) { return limite > 0 ? texto.left(limite) : texto; }

// Icon and focus default to information and none; callers add codigo themselves where the window
// needs it.
cadastro::Resultado resultado(cadastro::Desfecho d, const QString& mensagem, Icone icone = Icone::Informacao,
                              cadastro::Foco foco = cadastro::Foco::Nenhum) {
  cadastro::Resultado r;
  r.desfecho = d;
  r.mensagem = mensagem;
  r.icone = icone;
  r.foco = foco;
  return r;
}

// A stored row in the form a supplier is written, to compare with a loaded one.
QVariantMap forma(const QVariantMap& linha) { return paraLinha(deLinha(linha)); }

// The row a change or a delete acts on: the loaded supplier's, else the first of the code.
banco::Lida lida(const QString& codigo, const std::optional<Fornecedor>& carregado) {
  // The loaded supplier is passed through paraLinha, so it is compared in the same written form
  // that forma gives a stored row.
  return cadastro::lida(QStringLiteral("codigo"), codigo,
                        carregado ? std::optional(paraLinha(*carregado)) : std::nullopt, forma);
}

}  // namespace

// A linear search by field name; tipopessoa and any unknown name give 0, the same as a box without
// limit.
int limitecampo(const QString& campo) {
  for (const Campo& c : campos())
    if (campo == QLatin1String(c.nome)) return c.limite;
  return 0;
}

void carregacamposfornecedor(const Fornecedor& f, FormFornecedor& form) {
  // Empty values are skipped so that a box keeps its text. cbestado and opttipopessoa, below, are
  // always set.
  auto poe = [](const QString& v, QString& caixa) {
    if (!v.isEmpty()) caixa = v;
  };
  poe(f.codigo, form.txtcodigo);
  poe(f.razaosocial, form.txtrazaosocial);
  poe(f.fantasia, form.txtfantasia);
  poe(f.responsavel, form.txtresponsavel);
  poe(f.cnpj, form.txtcnpj);
  poe(f.cgc, form.txtcgc);
  poe(f.rua, form.txtrua);
  poe(f.bairro, form.txtbairro);
  poe(f.cidade, form.txtcidade);
  form.cbestado = f.estado;  // the list box shows this record's value, empty or not
  poe(f.cep, form.txtcep);
  poe(f.tel, form.txttel);
  poe(f.fax, form.txtfax);
  poe(f.email, form.txtemail);
  poe(f.internet, form.txtinternet);
  poe(f.msn, form.txtmsn);
  poe(f.datacadastro, form.txtdatacadastro);
  poe(f.obs, form.txtobs);
  poe(f.banco1, form.txtbanco[0]);
  poe(f.agencia1, form.txtagencia[0]);
  poe(f.conta1, form.txtconta[0]);
  poe(f.banco2, form.txtbanco[1]);
  poe(f.agencia2, form.txtagencia[1]);
  poe(f.conta2, form.txtconta[1]);
  poe(f.vendedor, form.txtvendedor);
  poe(f.telvendedor, form.txttelvendedor);
  poe(f.emailvendedor, form.txtemailvendedor);
  poe(f.msnvendedor, form.txtmsnvendedor);
  // Option 0 (company) only when tipopessoa is true.
  form.opttipopessoa = f.tipopessoa ? 0 : 1;
}

// When guardado is given, only fields that differ from it are cut. For example, a stored
// 120-character razaosocial left untouched stays 120 characters, while an edited one is cut to
// 100. Without guardado, every field is cut.
Fornecedor gravacamposfornecedor(const FormFornecedor& form, const std::optional<Fornecedor>& guardado) {
  Fornecedor f;
  f.codigo = form.txtcodigo;
  f.razaosocial = form.txtrazaosocial;
  f.fantasia = form.txtfantasia;
  f.responsavel = form.txtresponsavel;
  f.cnpj = form.txtcnpj;
  f.cgc = form.txtcgc;
  // Any option other than 0 stores a natural person.
  f.tipopessoa = form.opttipopessoa == 0;
  f.rua = form.txtrua;
  f.bairro = form.txtbairro;
  f.cidade = form.txtcidade;
  f.estado = form.cbestado;
  f.cep = form.txtcep;
  f.tel = form.txttel;
  f.fax = form.txtfax;
  f.email = form.txtemail;
  f.internet = form.txtinternet;
  f.msn = form.txtmsn;
  f.datacadastro = form.txtdatacadastro;
  f.obs = form.txtobs;
  f.banco1 = form.txtbanco[0];
  f.agencia1 = form.txtagencia[0];
  f.conta1 = form.txtconta[0];
  f.banco2 = form.txtbanco[1];
  f.agencia2 = form.txtagencia[1];
  f.conta2 = form.txtconta[1];
  f.vendedor = form.txtvendedor;
  f.telvendedor = form.txttelvendedor;
  f.emailvendedor = form.txtemailvendedor;
  f.msnvendedor = form.txtmsnvendedor;
  // Texts pasted past a box's limit are cut, as the box would have cut them.
  for (const Campo& c : campos())
    if (!guardado || f.*c.membro != (*guardado).*c.membro) f.*c.membro = corta(f.*c.membro, c.limite);
  return f;
}

// Other rows sharing the code are found by cadastro::repetido on this table.
bool fornecedorrepetido(const QString& codigo) {
  return cadastro::repetido(fornecedores(), QStringLiteral("fornecedores"), codigo);
}

std::optional<Fornecedor> lefornecedorescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // Only a chosen row whose tipo() is 7 is read as a supplier; any other kind, or a row guardada()
  // no longer yields, gives none.
  if (escolhida.tipo() != 7) return std::nullopt;
  const std::optional<QVariantMap> r = escolhida.guardada();
  if (!r) return std::nullopt;
  return deLinha(*r);
}

// Among rows that share a code, the one with the lowest rowid is read; no row gives an empty map
// and so none.
std::optional<Fornecedor> lefornecedor(const QString& codigo) {
  const QVariantMap r =
      banco::linha(fornecedores(),
                   QStringLiteral("SELECT * FROM fornecedores WHERE codigo = :c ORDER BY rowid LIMIT 1"), chave(codigo));
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

// lida(escrito.codigo, escrito) makes cadastro::gravado read back the row matching what was
// written, not merely the first of the code.
Fornecedor fornecedorgravado(const Fornecedor& escrito) {
  return cadastro::gravado<Fornecedor>(fornecedores(), QStringLiteral("fornecedores"), lida(escrito.codigo, escrito),
                                       escrito, deLinha);
}

bool existefornecedor(const QString& codigo) { return existe(fornecedores(), codigo); }

// An empty code returns early. Otherwise, when no row matches, the invalid value converts to "".
QString retornanomefornecedor(const QString& codigo) {
  if (codigo.isEmpty()) return QString();
  return banco::valor(fornecedores(),
                      QStringLiteral("SELECT razaosocial FROM fornecedores WHERE codigo = :c ORDER BY rowid LIMIT 1"),
                      chave(codigo))
      .toString();
}

QStringList itenscombofornecedores() {
  QStringList itens;
  // Rows another program stored without a code stand for no supplier.
  for (const QVariantMap& r : banco::linhas(
           fornecedores(),
           QStringLiteral("SELECT razaosocial, codigo FROM fornecedores WHERE codigo IS NOT NULL AND codigo <> '' "
                          "ORDER BY rowid")))
    itens << r.value(QStringLiteral("razaosocial")).toString() + QStringLiteral(" - ") +
                 r.value(QStringLiteral("codigo")).toString();
  return itens;
}

// Traced: "ACME - 12" splits at the last " - " into the name "ACME" and the code "12", and returns
// "12" when supplier 12 is named acme in any letter case. An account of a deleted supplier loads
// as " - 12": both names read empty, so "12" is still returned.
std::optional<QString> codigodocombo(const QString& texto) {
  // The blank item stands for no supplier; its code is " ", not "".
  if (texto.trimmed().isEmpty()) return QStringLiteral(" ");
  // An item as listed, or as a stored account loads: name, " - ", code.
  // The name of a supplier deleted since then reads empty.
  const int separador = texto.lastIndexOf(QStringLiteral(" - "));
  if (separador >= 0) {
    const QString codigo = texto.mid(separador + 3);
    if (!codigo.isEmpty() &&
        retornanomefornecedor(codigo).trimmed().compare(texto.left(separador).trimmed(), Qt::CaseInsensitive) == 0)
      return codigo;
  }
  // Typed: the one supplier with that name, or else with that code.
  const QString digitado = texto.trimmed();
  QStringList porNome, porCodigo;
  for (const QVariantMap& r :
       banco::linhas(fornecedores(), QStringLiteral("SELECT razaosocial, codigo FROM fornecedores "
                                                    "WHERE codigo IS NOT NULL AND codigo <> '' ORDER BY rowid"))) {
    const QString codigo = r.value(QStringLiteral("codigo")).toString();
    if (r.value(QStringLiteral("razaosocial")).toString().trimmed().compare(digitado, Qt::CaseInsensitive) == 0)
      porNome << codigo;
    if (codigo == digitado) porCodigo << codigo;
  }
  // A unique name match wins. Two suppliers with that name give nullopt even when the code also
  // matches. A code is taken only when no name matched.
  if (porNome.size() == 1) return porNome.first();
  if (porNome.isEmpty() && porCodigo.size() == 1) return porCodigo.first();
  return std::nullopt;
}

// Unlike the combo list, this one includes rows stored without a code.
QStringList codigosfornecedores() {
  QStringList codigos;
  for (const QVariantMap& r :
       banco::linhas(fornecedores(), QStringLiteral("SELECT codigo FROM fornecedores ORDER BY rowid")))
    codigos << r.value(QStringLiteral("codigo")).toString();
  return codigos;
}

QString proximocodigofornecedor() { return banco::proximoCodigo(fornecedores(), QStringLiteral("fornecedores")); }

QString menorcodigofornecedor() { return cadastro::primeiro(fornecedores(), QStringLiteral("fornecedores")); }

QString proximocodigoexistentefornecedor(const QString& codigo) {
  return cadastro::seguinte(fornecedores(), QStringLiteral("fornecedores"), codigo);
}

QString codigoanteriorfornecedor(const QString& codigo) {
  return cadastro::anterior(fornecedores(), QStringLiteral("fornecedores"), codigo);
}

// cadastro::anterior returns the same code at the lowest code or for a text that is not a number;
// both give "Primeiro Registro", as does a code that lefornecedor cannot read.
Passo registroanteriorfornecedor(const QString& txtcodigo) {
  Passo p;
  const QString codigo = codigoanteriorfornecedor(txtcodigo);
  if (codigo == txtcodigo) {
    p.mensagem = QStringLiteral("Primeiro Registro");
    return p;
  }
  p.fornecedor = lefornecedor(codigo);
  if (!p.fornecedor) p.mensagem = QStringLiteral("Primeiro Registro");
  return p;
}

// A code that is not stored is a record being entered, so moving forward is refused with a warning
// instead of leaving the unsaved form.
Passo proximoregistrofornecedor(const QString& txtcodigo) {
  Passo p;
  if (!existefornecedor(txtcodigo)) {
    p.mensagem = QStringLiteral("Você não pode avançar quando está cadastrando um fornecedor!");
    p.aviso = true;
    return p;
  }
  const QString codigo = proximocodigoexistentefornecedor(txtcodigo);
  // An empty answer from cadastro::seguinte is treated the same as reaching the highest code.
  if (codigo == txtcodigo || codigo.isEmpty()) {
    p.mensagem = QStringLiteral("Último Registro");
    return p;
  }
  p.fornecedor = lefornecedor(codigo);
  if (!p.fornecedor) p.mensagem = QStringLiteral("Último Registro");
  return p;
}

// The name is checked first, so that neither an add nor a change starts without one; the focus
// sends the cursor back to that box.
cadastro::Resultado salvarfornecedor(const FormFornecedor& form, bool registroexiste, bool modificando,
                                     const cadastro::Confirmacao& confirma, const std::optional<Fornecedor>& carregado,
                                     bool proposta) {
  if (form.txtrazaosocial.isEmpty())
    return resultado(cadastro::Desfecho::Recusado,
                     QStringLiteral("Você deve digitar a razão social da empresa para continuar."), Icone::Informacao,
                     cadastro::Foco::Razaosocial);
  if (!registroexiste) return adicionafornecedor(form.txtcodigo, form, proposta);
  if (modificando) return alterafornecedor(form, confirma, carregado);
  return resultado(cadastro::Desfecho::Recusado, QStringLiteral("Esse registro já foi salvo, tente modificar !"));
}

// The code parameter overrides the form's box, and no guardado is passed, so every text is cut to
// its limit.
cadastro::Resultado adicionafornecedor(const QString& codigo, const FormFornecedor& form, bool proposta) {
  // A row without a code could never be found, browsed or deleted again.
  if (codigo.trimmed().isEmpty())
    return resultado(cadastro::Desfecho::Recusado, QStringLiteral("Digite o código do fornecedor para continuar."),
                     Icone::Exclamacao);
  FormFornecedor copia = form;
  copia.txtcodigo = codigo;
  Fornecedor f = gravacamposfornecedor(copia);
  const QSqlDatabase db = fornecedores();
  banco::Transacao t(db);
  // The taken-code test runs on the transaction's connection, so no other insert can take the code
  // between the test and banco::insere. With proposta, a taken code gives way to
  // proximocodigofornecedor; without it, the insert is refused.
  const cadastro::CodigoEscolhido e = cadastro::escolhecodigo(
      {f.codigo, proposta}, [&db](const QString& c) { return existe(db, c); }, proximocodigofornecedor);
  if (e.recusado())
    return resultado(cadastro::Desfecho::Recusado,
                     QStringLiteral("Já existe fornecedor cadastrado com este código, tente modificar !"),
                     Icone::Exclamacao, cadastro::Foco::Razaosocial);
  // The code actually used can differ from the form's; r.codigo and textodoinserido carry it back
  // to the window.
  f.codigo = e.codigo;
  banco::insere(db, QStringLiteral("fornecedores"), paraLinha(f));
  t.confirma();
  cadastro::Resultado r =
      resultado(cadastro::Desfecho::Inserido,
                cadastro::textodoinserido(e, QStringLiteral("Fornecedor : (") + form.txtrazaosocial +
                                                 QStringLiteral(") cadastrado com sucesso !")));
  r.codigo = f.codigo;
  return r;
}

// A missing row is Mudou (Removido) when the window had loaded one, so the operator learns it was
// removed elsewhere; otherwise it is NaoEncontrado.
cadastro::Resultado alterafornecedor(const FormFornecedor& form, const cadastro::Confirmacao& confirma,
                                     const std::optional<Fornecedor>& carregadojanela) {
  const std::optional<Fornecedor> carregado = cadastro::docodigo(carregadojanela, form.txtcodigo);
  const std::optional<Fornecedor> atual = lefornecedor(form.txtcodigo);
  if (!atual && carregado) return cadastro::mudou(cadastro::Conferencia::Removido, form.txtcodigo);
  if (!atual)
    return resultado(cadastro::Desfecho::NaoEncontrado,
                     QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"),
                     Icone::Exclamacao);
  // The question names the supplier the window shows.
  if (!confirma(QStringLiteral("Deseja alterar os dados de :") + (carregado ? carregado : atual)->razaosocial +
                QStringLiteral(" ?")))
    return resultado(cadastro::Desfecho::Cancelado, QString());
  // The stored supplier goes in as guardado, so long texts the operator did not edit are not cut
  // by the change.
  const Fornecedor f = gravacamposfornecedor(form, carregado ? carregado : atual);
  const QSqlDatabase db = fornecedores();
  banco::Transacao t(db);
  // Without a loaded supplier nothing is compared, and lida falls back to the first row of the
  // code.
  if (carregado) {
    const cadastro::Conferencia c = cadastro::confere(db, QStringLiteral("fornecedores"), QStringLiteral("codigo"),
                                                      form.txtcodigo, paraLinha(*carregado), forma);
    if (c != cadastro::Conferencia::Igual) return cadastro::mudou(c, form.txtcodigo);
  }
  // Checked again inside the transaction, since the row may have gone while the question was open.
  if (!existe(db, form.txtcodigo))
    return resultado(cadastro::Desfecho::NaoEncontrado,
                     QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"),
                     Icone::Exclamacao);
  // lida picks, among rows sharing the code, the one matching the loaded supplier, so that twin is
  // rewritten and not another.
  banco::reescreve(db, QStringLiteral("fornecedores"), lida(form.txtcodigo, carregado), paraLinha(f));
  t.confirma();
  cadastro::Resultado r =
      resultado(cadastro::Desfecho::Alterado, QStringLiteral("Dados do fornecedor : (") + form.txtrazaosocial +
                                                  QStringLiteral(") , alterado com sucesso !"));
  r.codigo = f.codigo;
  return r;
}

// The order of steps is: read, count accounts, ask, then in a transaction compare with the loaded
// row, check that the row still exists, count again, and delete.
cadastro::Resultado excluirfornecedor(const QString& codigo, const cadastro::Confirmacao& confirma,
                                      const std::optional<Fornecedor>& carregadojanela) {
  const QString naoexiste = QStringLiteral("Não existe Fornecedor cadastrado com este código");
  const std::optional<Fornecedor> carregado = cadastro::docodigo(carregadojanela, codigo);
  const std::optional<Fornecedor> atual = lefornecedor(codigo);
  if (!atual && carregado) return cadastro::mudou(cadastro::Conferencia::Removido, codigo);
  if (!atual) return resultado(cadastro::Desfecho::NaoEncontrado, naoexiste, Icone::Exclamacao);
  // Codes are given again, so accounts left behind would pass to the next new supplier.
  const QSqlDatabase apagar = funcoesconexao::abreconexaoapagar();
  const auto contasdofornecedor = [&apagar, &codigo] {
    return banco::valor(apagar, QStringLiteral("SELECT COUNT(*) FROM apagar WHERE codigofornecedor = :c"),
                        chave(codigo))
        .toInt();
  };
  const auto recusa = [](int contas) {
    return resultado(cadastro::Desfecho::Recusado,
                     QStringLiteral("Este fornecedor não pode ser excluído: há %1 conta(s) a pagar lançada(s) para ele.")
                         .arg(contas),
                     Icone::Exclamacao);
  };
  // Asked before the question, so the operator is never asked to confirm a
  // delete that cannot happen.
  if (const int contas = contasdofornecedor(); contas > 0) return recusa(contas);
  if (!confirma(QStringLiteral("Deseja Realmente excluir o registro do fornecedor : ") + QChar(13) +
                (carregado ? carregado : atual)->razaosocial + QStringLiteral(" ?")))
    return resultado(cadastro::Desfecho::Cancelado, QString());
  const QSqlDatabase db = fornecedores();
  banco::Transacao t(db);
  if (carregado) {
    const cadastro::Conferencia c = cadastro::confere(db, QStringLiteral("fornecedores"), QStringLiteral("codigo"),
                                                      codigo, paraLinha(*carregado), forma);
    if (c != cadastro::Conferencia::Igual) return cadastro::mudou(c, codigo);
  }
  // The row may have been removed while the confirmation was open.
  if (!existe(db, codigo)) return resultado(cadastro::Desfecho::NaoEncontrado, naoexiste, Icone::Exclamacao);
  // An account may have been entered for it while the question was open.
  if (const int contas = contasdofornecedor(); contas > 0) return recusa(contas);
  // Only the row lida selects is removed; twins under the same code stay.
  banco::exclui(db, QStringLiteral("fornecedores"), lida(codigo, carregado));
  t.confirma();
  cadastro::Resultado r = resultado(cadastro::Desfecho::Excluido, QStringLiteral("Registro excluído com sucesso!"));
  r.codigo = codigo;
  return r;
}

}  // namespace funcoescadastrofornecedores
