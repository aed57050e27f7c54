/*
 * Carries out the client window's record work on a FormCliente and answers each step with a
 * ResultadoCliente that holds the outcome, message, icon and focus. Loading and saving map between
 * the window's boxes and a Cliente row, and the previous and next steps read the neighbouring
 * code. A save checks the name and the dates, fills in a default responsible, and then either
 * rewrites an existing record in modify mode or inserts a new one. A change or delete first
 * compares the stored row with the one the window loaded, and reports a meanwhile change through
 * cadastro::mudou without writing. PedidoCliente is one object for the whole program, and its
 * clientesalvo signal stays connected to the asking window only.
 */
#include "clients/funcoescadastroclientes.h"

#include <QMetaMethod>

#include "core/gerais.h"
#include "core/impressoesdigitais.h"

namespace funcoescadastroclientes {

using cadastro::Desfecho;
using cadastro::Foco;

namespace {

// A box's value in the row: no value for an empty box.
QString doBox(const QString& texto) { return texto.isEmpty() ? QString() : texto; }

// The trimmed fields: a box of blanks stores the empty text, not no value.
QString doBoxAparado(const QString& texto) {
  // An empty box gives a null QString, which is no value, while a box of blanks gives text that is
  // empty but not null. For example, "  12 " gives "12" and "   " gives "".
  if (texto.isEmpty()) return QString();
  const QString t = texto.trimmed();
  return t.isEmpty() ? QString(QLatin1String("")) : t;
}

// A stored value fills its box only when it has text.
void carrega(QString& box, const QString& valor) {
  // An empty stored value leaves the box as it was, so text the window put there first stays.
  if (!valor.isEmpty()) box = valor;
}

// Only the four shared fields are set here. codigo, gravado and paraentrada keep their defaults,
// so callers that need them set them afterwards.
ResultadoCliente resultado(Desfecho d, const QString& mensagem, Icone icone, Foco foco = Foco::Nenhum) {
  ResultadoCliente r;
  r.desfecho = d;
  r.mensagem = mensagem;
  r.icone = icone;
  r.foco = foco;
  return r;
}

// Only the kinds with a count above zero are named. For example, 2 vehicles and 1 contract give "2
// veículo(s) e 1 contrato(s) de mensalista", and 2 vehicles alone give "2 veículo(s)".
QString textoReferencias(const Referencias& ref) {
  QStringList partes;
  if (ref.veiculos > 0) partes << QStringLiteral("%1 veículo(s)").arg(ref.veiculos);
  if (ref.contratos > 0) partes << QStringLiteral("%1 contrato(s) de mensalista").arg(ref.contratos);
  return QStringLiteral("Este cliente não pode ser excluído: ainda possui %1 cadastrado(s) com o seu código.\n"
                        "Transfira-os para outro cliente ou exclua-os antes.")
      .arg(partes.join(QStringLiteral(" e ")));
}

}  // namespace

// esquece runs first, so the window that asked before loses its connection and only janela
// receives clientesalvo. Because janela is the connection's context, Qt drops the connection when
// janela is destroyed. A null janela leaves no request at all.
void PedidoCliente::pede(QObject* janela, std::function<void(const QString& codigo)> recebe) {
  esquece();
  if (janela) connect(this, &PedidoCliente::clientesalvo, janela, std::move(recebe));
}

// Only connections whose receiver is janela are removed, so another window's request survives, and
// a null janela changes nothing.
void PedidoCliente::desiste(const QObject* janela) {
  if (janela) disconnect(this, &PedidoCliente::clientesalvo, janela, nullptr);
}

// A null receiver and a null method remove every connection of clientesalvo.
void PedidoCliente::esquece() { disconnect(this, &PedidoCliente::clientesalvo, nullptr, nullptr); }

// This is true while any connection to clientesalvo exists, and the insert copies it into
// paraentrada.
bool PedidoCliente::pedido() const { return isSignalConnected(QMetaMethod::fromSignal(&PedidoCliente::clientesalvo)); }

// The function-local static is built on the first call, and every later caller shares that same
// object.
PedidoCliente& pedidocliente() {
  static PedidoCliente p;
  return p;
}

void carregadadosclientes(const Cliente& c, FormCliente& form) {
  form.mascaras = false;
  // The three masked boxes are emptied before carrega runs because carrega skips empty values.
  // Without this, a client stored without a phone would still show the mask text.
  form.txttel.clear();
  form.txtcnpj.clear();
  form.txtfax.clear();
  carrega(form.txtcodigo, c.codigo);
  carrega(form.txtrazaosocial, c.razaosocial);
  carrega(form.txtcgc, c.cgc);
  carrega(form.txtbairro, c.bairro);
  carrega(form.txtcep, c.cep);
  carrega(form.txtrua, c.rua);
  carrega(form.txtversao, c.versao);
  // The list boxes show the record's own value, empty or not.
  form.cbestado = c.estado;
  carrega(form.txtcidade, c.cidade);
  carrega(form.txtcnpj, c.cnpj);
  carrega(form.txtemail, c.email);
  carrega(form.txtfantasia, c.fantasia);
  carrega(form.txtfax, c.fax);
  carrega(form.txtresponsavel, c.responsavel);
  carrega(form.txttel, c.tel);
  carrega(form.txtdatacadastro, c.datacadastro);
  carrega(form.txtinternet, c.internet);
  carrega(form.txtmsn, c.msn);
  carrega(form.txtobs, c.obs);
  carrega(form.txtbanco[0], c.banco1);
  carrega(form.txtbanco[1], c.banco2);
  carrega(form.txtagencia[0], c.agencia1);
  carrega(form.txtagencia[1], c.agencia2);
  carrega(form.txtconta[0], c.conta1);
  carrega(form.txtconta[1], c.conta2);
  carrega(form.txttrabalho, c.trabalho);
  carrega(form.txtteltrabalho, c.teltrabalho);
  carrega(form.txtprofissao, c.profissao);
  carrega(form.txtsalario2, c.salario2);
  form.cbestadocivil = c.estadocivil;
  carrega(form.txtfiliacao, c.filiacao);
  carrega(form.txtconjuge, c.conjuge);
  // A company (tipopessoa true) selects option 0, and a person selects option 1.
  form.opttipopessoa = c.tipopessoa ? 0 : 1;
  // The photo is read for the code in the box after loading. That is c.codigo when it had text, or
  // otherwise the code the box already held.
  form.foto = carregafotocliente(form.txtcodigo);
}

Cliente gravadadosclientes(const FormCliente& form) {
  Cliente c;
  // Every box keeps its typed text, blanks included, except the three trimmed ones below.
  c.codigo = doBox(form.txtcodigo);
  c.razaosocial = doBox(form.txtrazaosocial);
  c.bairro = doBox(form.txtbairro);
  c.cep = doBox(form.txtcep);
  // For example, " 12.345 " is stored as "12.345", and a box of only blanks is stored as empty
  // text rather than as no value.
  c.cgc = doBoxAparado(form.txtcgc);
  c.cidade = doBox(form.txtcidade);
  c.cnpj = doBoxAparado(form.txtcnpj);
  c.email = doBox(form.txtemail);
  c.fantasia = doBoxAparado(form.txtfantasia);
  c.fax = doBox(form.txtfax);
  c.responsavel = doBox(form.txtresponsavel);
  c.rua = doBox(form.txtrua);
  c.versao = doBox(form.txtversao);
  c.tel = doBox(form.txttel);
  c.estado = doBox(form.cbestado);
  c.internet = doBox(form.txtinternet);
  c.msn = doBox(form.txtmsn);
  c.datacadastro = doBox(form.txtdatacadastro);
  c.obs = doBox(form.txtobs);
  // Any option other than 0, not only 1, stores false.
  c.tipopessoa = form.opttipopessoa == 0;
  c.banco1 = doBox(form.txtbanco[0]);
  c.banco2 = doBox(form.txtbanco[1]);
  c.agencia1 = doBox(form.txtagencia[0]);
  c.agencia2 = doBox(form.txtagencia[1]);
  c.conta1 = doBox(form.txtconta[0]);
  c.conta2 = doBox(form.txtconta[1]);
  c.trabalho = doBox(form.txttrabalho);
  c.teltrabalho = doBox(form.txtteltrabalho);
  c.profissao = doBox(form.txtprofissao);
  c.salario2 = doBox(form.txtsalario2);
  c.estadocivil = doBox(form.cbestadocivil);
  c.filiacao = doBox(form.txtfiliacao);
  c.conjuge = doBox(form.txtconjuge);
  return c;
}

Passo registroanteriorclientes(const QString& txtcodigo) {
  // When the previous code equals the shown one there is no earlier row, so nothing is read. The
  // message also covers a code whose row could not be read.
  const QString alvo = registroanteriorcodigoclientes(txtcodigo);
  Passo p;
  if (alvo != txtcodigo) p.cliente = lecliente(alvo);
  if (!p.cliente) p.mensagem = QStringLiteral("Primeiro Registro");
  return p;
}

Passo proximoregistroclientes(const QString& txtcodigo) {
  // Same as the previous step, toward higher codes, ending with "Último Registro".
  const QString alvo = proximoregistrocodigoclientes(txtcodigo);
  Passo p;
  if (alvo != txtcodigo) p.cliente = lecliente(alvo);
  if (!p.cliente) p.mensagem = QStringLiteral("Último Registro");
  return p;
}

ResultadoCliente salvaregistroclientes(FormCliente& form, bool registroexiste, bool modificando,
                                       const cadastro::Confirmacao& confirma, bool proposta) {
  // A name of blanks is no name: the client could never be found by it.
  if (form.txtrazaosocial.trimmed().isEmpty())
    return resultado(Desfecho::Recusado, QStringLiteral("Você deve digitar a razão social da empresa para continuar."),
                     Icone::Informacao, Foco::Razaosocial);
  // The first refused date ends the save with its message. The birth date is checked on txtversao.
  for (const auto& [rotulo, texto] : {std::pair{QStringLiteral("Data Cadastro"), form.txtdatacadastro},
                                      std::pair{QStringLiteral("Data Nascimento"), form.txtversao}})
    if (const QString m = funcoesgerais::recusadata(rotulo, texto); !m.isEmpty())
      return resultado(Desfecho::Recusado, m, Icone::Exclamacao);
  // form is changed in place, so the window shows this default even when a check below refuses the
  // save.
  if (form.txtresponsavel.isEmpty()) form.txtresponsavel = QStringLiteral("Setor Administrativo");
  // A stored code can only be saved in modify mode. Otherwise the operator is told to use modify.
  if (registroexiste) {
    if (!modificando)
      return resultado(Desfecho::Recusado, QStringLiteral("Esse registro já foi salvo, tente modificar !"),
                       Icone::Informacao);
    return alteraregistroclientes(form, confirma);
  }
  // The name must be unique only for a new client, so changing a client never trips over its own
  // name.
  if (razaosocialexiste(form.txtrazaosocial))
    return resultado(Desfecho::Recusado,
                     QStringLiteral("Cadastro de cliente já existente com este nome, modifique por favor!"),
                     Icone::Informacao, Foco::Razaosocial);
  return insereregistroclientes(form.txtcodigo, form, proposta);
}

ResultadoCliente insereregistroclientes(const QString& codigo, const FormCliente& form, bool proposta) {
  // A row without a code could never be found, changed or deleted again.
  if (codigo.trimmed().isEmpty())
    return resultado(Desfecho::Recusado, QStringLiteral("Você deve digitar o código do cliente para continuar."),
                     Icone::Informacao);
  // The client's prints would go under an operator's id, and his save would
  // take that operator's prints as leftovers.
  if (const QString motivo = impressoesdigitais::recusacodigocliente(codigo); !motivo.isEmpty())
    return resultado(Desfecho::Recusado, motivo + QStringLiteral("\nDigite outro código."), Icone::Exclamacao);
  // The code comes from the argument rather than from the box, because the caller may insert under
  // a code other than txtcodigo.
  Cliente c = gravadadosclientes(form);
  c.codigo = doBox(codigo);
  const cadastro::CodigoEscolhido e = inserecliente(c, proposta);
  if (e.recusado()) {
    ResultadoCliente r = resultado(Desfecho::Recusado,
                                   QStringLiteral("Já existe empresa cadastrada com este código, tente modificar !"),
                                   Icone::Exclamacao, Foco::Razaosocial);
    // The refusal carries the code that was asked for, not one the insert might have moved to.
    r.codigo = codigo;
    return r;
  }
  // Stored: what a deleted client left under the code is not this one's.
  // The window noted the code it asked for; one the insert moved to is
  // taken as it is now.
  removerestos(e.codigo, e.trocado() ? marcafotos(e.codigo) : form.fotosanteriores);
  ResultadoCliente r = resultado(
      Desfecho::Inserido,
      cadastro::textodoinserido(e, QStringLiteral("Cliente : (%1) cadastrado com sucesso !").arg(form.txtrazaosocial)),
      Icone::Informacao);
  // After a proposal moved by the insert, this is the code actually used, which can differ from
  // txtcodigo.
  r.codigo = e.codigo;
  // This reads the request at insert time, so the window knows whether to hand the client to the
  // entry window.
  r.paraentrada = pedidocliente().pedido();
  return r;
}

ResultadoCliente alteraregistroclientes(const FormCliente& form, const cadastro::Confirmacao& confirma) {
  const QString naoEncontrado =
      QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !");
  // When there is no stored row, a client the window had loaded means it was removed meanwhile,
  // which is reported as Removido. Without a loaded client, the code simply has no record.
  const std::optional<Cliente> carregado = cadastro::docodigo(form.carregado, form.txtcodigo);
  const std::optional<Cliente> guardado = lecliente(form.txtcodigo);
  if (!guardado)
    return carregado ? cadastro::mudou<ResultadoCliente>(cadastro::Conferencia::Removido, form.txtcodigo)
                     : resultado(Desfecho::NaoEncontrado, naoEncontrado, Icone::Exclamacao);
  ResultadoCliente r;
  r.codigo = form.txtcodigo;
  // The question names the client the window shows.
  if (!confirma(QStringLiteral("Deseja alterar os dados de :%1 ?").arg((carregado ? carregado : guardado)->razaosocial))) {
    r.desfecho = Desfecho::Cancelado;
    return r;
  }
  // The form is read only after the operator agrees, and nothing is written on Cancelado.
  Cliente c = gravadadosclientes(form);
  c.codigo = form.txtcodigo;
  // Changed or gone while the window showed it: nothing is written (nor added back).
  switch (const cadastro::Conferencia conf = reescrevecliente(c, carregado)) {
    case cadastro::Conferencia::Igual: break;
    case cadastro::Conferencia::Removido:
      // A vanished row with nothing loaded is a plain not-found, the same as the early check.
      if (!carregado) return resultado(Desfecho::NaoEncontrado, naoEncontrado, Icone::Exclamacao);
      return cadastro::mudou<ResultadoCliente>(cadastro::Conferencia::Removido, form.txtcodigo);
    case cadastro::Conferencia::Alterado:
    case cadastro::Conferencia::Repetido: return cadastro::mudou<ResultadoCliente>(conf, form.txtcodigo);
  }
  // The returned row lets the window show the client as stored after the rewrite.
  r.gravado = clientegravado(c);
  r.desfecho = Desfecho::Alterado;
  r.mensagem = QStringLiteral("Dados do cliente : (%1) , alterado com sucesso !").arg(form.txtrazaosocial);
  return r;
}

ResultadoCliente excluiregistroclientes(const QString& codigo, const cadastro::Confirmacao& confirma,
                                        const std::optional<Cliente>& carregadojanela) {
  const QString naoExiste = QStringLiteral("Não existe empresa cadastrada com este código");
  const std::optional<Cliente> carregado = cadastro::docodigo(carregadojanela, codigo);
  const std::optional<Cliente> guardado = lecliente(codigo);
  if (!guardado)
    return carregado ? cadastro::mudou<ResultadoCliente>(cadastro::Conferencia::Removido, codigo)
                     : resultado(Desfecho::NaoEncontrado, naoExiste, Icone::Exclamacao);
  // References are checked before the question, so the operator is never asked to confirm a delete
  // that would be refused.
  const Referencias ref = referenciascliente(codigo);
  if (ref.alguma()) return resultado(Desfecho::Recusado, textoReferencias(ref), Icone::Exclamacao);
  ResultadoCliente r;
  r.codigo = codigo;
  if (!confirma(QStringLiteral("Deseja Realmente excluir o registro de: %1")
                    .arg((carregado ? carregado : guardado)->razaosocial))) {
    r.desfecho = Desfecho::Cancelado;
    return r;
  }
  switch (excluicliente(codigo, carregado)) {
    case Exclusao::NaoEncontrado:
      if (carregado) return cadastro::mudou<ResultadoCliente>(cadastro::Conferencia::Removido, codigo);
      return resultado(Desfecho::NaoEncontrado, naoExiste, Icone::Exclamacao);
    case Exclusao::Alterado:
      return cadastro::mudou<ResultadoCliente>(cadastro::Conferencia::Alterado, codigo);
    case Exclusao::Repetido: return cadastro::mudou<ResultadoCliente>(cadastro::Conferencia::Repetido, codigo);
    // A vehicle or contract added between the question and the delete is reported with counts read
    // again now.
    case Exclusao::Referenciado:
      return resultado(Desfecho::Recusado, textoReferencias(referenciascliente(codigo)), Icone::Exclamacao);
    case Exclusao::Excluido:
      break;
  }
  r.desfecho = Desfecho::Excluido;
  r.mensagem = QStringLiteral("Registro excluído com sucesso !!!");
  return r;
}

}  // namespace funcoescadastroclientes
