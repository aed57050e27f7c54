/*
 * Carries out the vehicle window's record work on a FormVeiculo and answers with a
 * ResultadoVeiculo. The plate is split over two boxes, holding the first three characters and up
 * to four after them, while a stored plate kept in placaguardada wins over the boxes. Every save
 * needs a plate. Insert and change turn each Gravacao result into a refusal or a success, and a
 * change refuses a plate only when it moved to one another vehicle holds. Change and delete
 * compare the stored row with the loaded one and report a meanwhile change without writing.
 * cadastrarapidoveiculo inserts from a short form, taking the next free code inside a transaction
 * that only its success path confirms.
 */
#include "clients/funcoescadastroveiculos.h"

#include <QRegularExpression>

#include "core/banco.h"
#include "core/datas.h"
#include "core/gerais.h"
#include "core/placa.h"

namespace funcoescadastroveiculos {

using cadastro::Desfecho;
using cadastro::Foco;

namespace {

// An empty box gives a null QString, which means no value.
QString doBox(const QString& texto) { return texto.isEmpty() ? QString() : texto; }

// An empty stored value leaves the box untouched.
void carrega(QString& box, const QString& valor) {
  if (!valor.isEmpty()) box = valor;
}

// Only the four shared fields are set here. codigo, gravado and recarregapatio keep their
// defaults.
ResultadoVeiculo resultado(Desfecho d, const QString& mensagem, Icone icone, Foco foco = Foco::Nenhum) {
  ResultadoVeiculo r;
  r.desfecho = d;
  r.mensagem = mensagem;
  r.icone = icone;
  r.foco = foco;
  return r;
}

// A plate the save takes: a whole one typed, or the stored one left as it was.
bool complaca(const FormVeiculo& form) {
  // A stored plate counts even while the two boxes do not hold a complete plate.
  if (form.placaguardada && !form.placaguardada->isEmpty()) return true;
  return placacompleta(form.txtplaca[0], form.txtplaca[1]);
}

ResultadoVeiculo semPlaca() {
  return resultado(Desfecho::Recusado, QStringLiteral("Você deve digitar a placa do veículo para continuar."),
                   Icone::Informacao, Foco::Placa);
}

ResultadoVeiculo codigoTomado() {
  return resultado(Desfecho::Recusado,
                   QStringLiteral("Já existe veículo cadastrado com este código, tente modificar !"),
                   Icone::Exclamacao, Foco::Placa);
}

// dono: the code of the vehicle that holds the plate.
ResultadoVeiculo placaTomada(const QString& dono) {
  // dono fills the message's code line as given.
  return resultado(Desfecho::Recusado,
                   QStringLiteral("Já existe veículo cadastrado com esta Placa!\nCódigo do veículo: %1").arg(dono),
                   Icone::Exclamacao, Foco::Placa);
}

ResultadoVeiculo naoEncontrado() {
  return resultado(Desfecho::NaoEncontrado,
                   QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"),
                   Icone::Exclamacao);
}

// The whole-number part of a stored position; -1 for anything else.
int posicao(const QString& texto, int maximo) {
  // Leading blanks and one optional sign are allowed, and only the leading digits count.
  static const QRegularExpression re(QStringLiteral("^\\s*(-?\\d+)"));
  const auto m = re.match(texto);
  if (!m.hasMatch()) return -1;
  bool ok = false;
  const int n = m.captured(1).toInt(&ok);
  // For example, with maximo 4, "3" and " 3 - Moto" give 3, while "7", "-1", "abc" and a number
  // too large for int (toInt fails) all give -1.
  return ok && n >= 0 && n <= maximo ? n : -1;
}

// For example, 0 to 4 become "0" to "4", and anything else gives a null string, which means no
// type.
QString textoTipo(int tipo) { return tipo >= 0 && tipo <= 4 ? QString::number(tipo) : QString(); }

}  // namespace

void carregadadosveiculos(const Veiculo& v, FormVeiculo& form) {
  // This reset runs first, so a vehicle without fuel shows position 0. A fuel text outside the
  // list gives -1.
  form.cbcombustivel = 0;
  carrega(form.txtcodigo, v.codigo);
  // The first box is always replaced, even with an empty plate. For example, "ABC1D23" gives "ABC"
  // and "1D23". A plate of three or fewer characters leaves the second box as it was.
  form.txtplaca[0] = v.placa.left(3);
  if (v.placa.size() > 3) form.txtplaca[1] = v.placa.mid(3, 4);
  carrega(form.txtdatacadastro, v.datacadastro);
  carrega(form.txtcodigocliente, v.codcliente);
  if (!v.combustivel.isEmpty()) form.cbcombustivel = posicao(v.combustivel, combustiveis().size() - 1);
  carrega(form.txtoleo, v.oleo);
  carrega(form.txtltsoleo, v.ltsoleo);
  form.combo = v.fabricante.isEmpty() ? QString() : v.fabricante;
  // The type box shows this vehicle's type, none when it has none.
  form.combotipo = v.tipo.isNull() ? -1 : posicao(v.tipo, 4);
  carrega(form.txtmarca, v.marca);
  carrega(form.txtano, v.ano);
  carrega(form.txtpotencia, v.potencia);
  carrega(form.txtcor, v.cor);
}

Veiculo gravadadosveiculos(const FormVeiculo& form) {
  Veiculo v;
  v.codigo = doBox(form.txtcodigo);
  // A stored plate is kept exactly as written, so an older spelling survives. Otherwise the boxes
  // are joined only when the first one has text, and with neither the plate stays empty.
  if (form.placaguardada && !form.placaguardada->isEmpty()) v.placa = *form.placaguardada;
  else if (!form.txtplaca[0].isEmpty()) v.placa = juntaplaca(form.txtplaca[0], form.txtplaca[1]);
  v.datacadastro = doBox(form.txtdatacadastro);
  v.codcliente = doBox(form.txtcodigocliente);
  // The fuel is always written as a number, -1 included.
  v.combustivel = QString::number(form.cbcombustivel);
  v.oleo = doBox(form.txtoleo);
  v.ltsoleo = doBox(form.txtltsoleo);
  v.fabricante = doBox(form.combo);
  v.marca = doBox(form.txtmarca);
  v.ano = doBox(form.txtano);
  v.potencia = doBox(form.txtpotencia);
  v.cor = doBox(form.txtcor);
  // A stored type is kept as it was. Otherwise the box's position is written, "-1" when none is
  // chosen.
  v.tipo = form.tipoguardado ? *form.tipoguardado : QString::number(form.combotipo);
  return v;
}

Passo registroanteriorveiculos(const QString& txtcodigo) {
  const QString alvo = registroanteriorcodigoveiculos(txtcodigo);
  Passo p;
  if (alvo != txtcodigo) p.veiculo = leveiculo(alvo);
  if (!p.veiculo) p.mensagem = QStringLiteral("Primeiro Registro");
  return p;
}

Passo proximoregistroveiculos(const QString& txtcodigo) {
  Passo p;
  // A code that is not stored yet belongs to a vehicle being registered, and stepping forward from
  // it is refused.
  if (!veiculoexiste(txtcodigo)) {
    p.mensagem = QStringLiteral("Você não pode avançar quando está cadastrando um veiculo!");
    p.icone = Icone::Exclamacao;
    return p;
  }
  const QString alvo = proximoregistrocodigoveiculos(txtcodigo);
  // An empty next code also counts as no next record.
  if (!alvo.isEmpty() && alvo != txtcodigo) p.veiculo = leveiculo(alvo);
  if (!p.veiculo) p.mensagem = QStringLiteral("Último Registro");
  return p;
}

ResultadoVeiculo salvaregistroveiculos(const FormVeiculo& form, bool registroexiste, bool modificando,
                                       const cadastro::Confirmacao& confirma, bool proposta) {
  // The plate is checked before the date, so its refusal and focus come first.
  if (!complaca(form)) return semPlaca();
  if (const QString m = funcoesgerais::recusadata(QStringLiteral("Data Cadastro"), form.txtdatacadastro); !m.isEmpty())
    return resultado(Desfecho::Recusado, m, Icone::Exclamacao);
  if (registroexiste) {
    if (!modificando)
      return resultado(Desfecho::Recusado, QStringLiteral("Esse registro já foi salvo, tente modificar !"),
                       Icone::Informacao);
    return alteraregistroveiculos(form, confirma);
  }
  return insereregistroveiculos(form.txtcodigo, form, proposta);
}

ResultadoVeiculo insereregistroveiculos(const QString& codigo, const FormVeiculo& form, bool proposta) {
  // Insert checks the plate and the code again because it can be called without going through the
  // save.
  if (!complaca(form)) return semPlaca();
  if (codigo.trimmed().isEmpty())
    return resultado(Desfecho::Recusado, QStringLiteral("Você deve digitar o código do veículo para continuar."),
                     Icone::Informacao);
  Veiculo v = gravadadosveiculos(form);
  v.codigo = codigo;
  cadastro::CodigoEscolhido escolhido;
  // insereveiculo fills escolhido with the code it used. Every outcome about the code gets the
  // same "code taken" refusal.
  switch (insereveiculo(v, proposta, escolhido)) {
    case Gravacao::CodigoExistente:
    case Gravacao::NaoEncontrado:
    case Gravacao::Alterado:
    case Gravacao::Repetido: return codigoTomado();
    // The holder is looked up with the plate and the code the insert chose.
    case Gravacao::PlacaExistente: return placaTomada(outroveiculocomplaca(v.placa, escolhido.codigo));
    case Gravacao::Gravado:
      break;
  }
  ResultadoVeiculo r =
      resultado(Desfecho::Inserido,
                cadastro::textodoinserido(
                    escolhido,
                    QStringLiteral("Veículo : (%1) cadastrado com sucesso !").arg(form.txtplaca[0] + form.txtplaca[1])),
                Icone::Informacao);
  r.codigo = escolhido.codigo;
  // recarregapatio is set only by a successful insert or change.
  r.recarregapatio = true;
  return r;
}

ResultadoVeiculo alteraregistroveiculos(const FormVeiculo& form, const cadastro::Confirmacao& confirma) {
  const std::optional<Veiculo> carregado = cadastro::docodigo(form.carregado, form.txtcodigo);
  const std::optional<Veiculo> guardado = leveiculo(form.txtcodigo);
  // When there is no stored row, a vehicle the window had loaded means it was removed meanwhile.
  // Otherwise the code has no record.
  if (!guardado) return carregado ? cadastro::mudou<ResultadoVeiculo>(cadastro::Conferencia::Removido, form.txtcodigo) : naoEncontrado();
  // The plate is checked only after the row is known to exist.
  if (!complaca(form)) return semPlaca();
  Veiculo v = gravadadosveiculos(form);
  v.codigo = form.txtcodigo;
  // Only a plate changed to another vehicle's is refused: older rows may
  // share one, and keeping it (in any spelling) must not stop the save.
  if (!placa::mesma(v.placa, guardado->placa))
    if (const QString dono = outroveiculocomplaca(v.placa, v.codigo); !dono.isEmpty()) return placaTomada(dono);
  ResultadoVeiculo r;
  r.codigo = form.txtcodigo;
  // The question names the vehicle the window shows.
  if (!confirma(QStringLiteral("Deseja alterar os dados de :%1 ?").arg((carregado ? carregado : guardado)->placa))) {
    r.desfecho = Desfecho::Cancelado;
    return r;
  }
  // Nothing is written until the operator confirms. Then each result that is not Gravado returns
  // without a success.
  switch (reescreveveiculo(v, carregado)) {
    case Gravacao::Alterado:
      return cadastro::mudou<ResultadoVeiculo>(cadastro::Conferencia::Alterado, form.txtcodigo);
    case Gravacao::Repetido: return cadastro::mudou<ResultadoVeiculo>(cadastro::Conferencia::Repetido, form.txtcodigo);
    case Gravacao::NaoEncontrado:
      if (carregado) return cadastro::mudou<ResultadoVeiculo>(cadastro::Conferencia::Removido, form.txtcodigo);
      return naoEncontrado();
    // A code conflict while rewriting is reported as a plain not-found.
    case Gravacao::CodigoExistente:
      return naoEncontrado();
    case Gravacao::PlacaExistente:
      return placaTomada(outroveiculocomplaca(v.placa, v.codigo));
    case Gravacao::Gravado:
      break;
  }
  r.gravado = veiculogravado(v);
  r.desfecho = Desfecho::Alterado;
  // The whole plate written, as the question named it: its letters alone
  // are shared by thousands of cars.
  r.mensagem = QStringLiteral("Dados do veiculo : (%1) , alterado com sucesso !").arg(v.placa);
  r.recarregapatio = true;
  return r;
}

ResultadoVeiculo excluiregistroveiculos(const QString& codigo, const QString& descricao,
                                        const cadastro::Confirmacao& confirma,
                                        const std::optional<Veiculo>& carregadojanela) {
  const QString naoExiste = QStringLiteral("Não existe veículo cadastrado com este código");
  const std::optional<Veiculo> carregado = cadastro::docodigo(carregadojanela, codigo);
  // The existence check reads no row. The name for the question is read separately below.
  if (!veiculoexiste(codigo))
    return carregado ? cadastro::mudou<ResultadoVeiculo>(cadastro::Conferencia::Removido, codigo)
                     : resultado(Desfecho::NaoEncontrado, naoExiste, Icone::Exclamacao);
  ResultadoVeiculo r;
  r.codigo = codigo;
  // The question names the vehicle the window shows, by its plate too.
  const std::optional<Veiculo> nomeado = carregado ? carregado : leveiculo(codigo);
  if (!confirma(QStringLiteral("Deseja Realmente excluir o registro de: %1")
                    .arg(cadastro::complaca(descricao, nomeado ? nomeado->placa : QString())))) {
    r.desfecho = Desfecho::Cancelado;
    return r;
  }
  // No references are checked here, unlike for a client. Only the stored row's comparison with the
  // loaded one can stop the delete.
  switch (const cadastro::Conferencia conf = excluiveiculo(codigo, carregado)) {
    case cadastro::Conferencia::Igual: break;
    case cadastro::Conferencia::Removido:
      // A vanished row with nothing loaded is a plain not-found.
      if (!carregado) return resultado(Desfecho::NaoEncontrado, naoExiste, Icone::Exclamacao);
      return cadastro::mudou<ResultadoVeiculo>(cadastro::Conferencia::Removido, codigo);
    case cadastro::Conferencia::Alterado:
    case cadastro::Conferencia::Repetido: return cadastro::mudou<ResultadoVeiculo>(conf, codigo);
  }
  r.desfecho = Desfecho::Excluido;
  r.mensagem = QStringLiteral("Registro excluído com sucesso !!!");
  return r;
}

ResultadoVeiculo cadastrarapidoveiculo(const CadastroRapido& dados) {
  // The quick form has no stored plate, so a complete typed plate is required.
  if (!placacompleta(dados.txtplaca[0], dados.txtplaca[1])) return semPlaca();
  Veiculo v;
  v.placa = juntaplaca(dados.txtplaca[0], dados.txtplaca[1]);
  // The registration date is always today's.
  v.datacadastro = datas::dataHoje();
  v.fabricante = doBox(dados.combo);
  v.marca = doBox(dados.txtmarca);
  v.cor = doBox(dados.txtcor);
  v.tipo = textoTipo(dados.tipo);
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  // The next code is taken inside the write lock, so another program cannot take it meanwhile.
  banco::Transacao t(db);
  v.codigo = proximocodigoveiculos();
  // An empty code means no free code is left. This return, like every refusal below, leaves before
  // t.confirma.
  if (v.codigo.isEmpty())
    return resultado(Desfecho::Recusado,
                     cadastro::semcodigolivre(QStringLiteral("veículo"), QStringLiteral("veiculos")),
                     Icone::Exclamacao);
  // The insert runs without the proposal flag, so the code taken above is used as it is.
  switch (insereveiculo(v)) {
    case Gravacao::PlacaExistente:
      return resultado(Desfecho::Recusado,
                       QStringLiteral("Já existe veículo cadastrado com esta Placa!"
                                      "Caso deseje alterar favor entrar em Cadastros de Veículos"),
                       Icone::Exclamacao);
    case Gravacao::CodigoExistente:
    case Gravacao::NaoEncontrado:
    case Gravacao::Alterado:
    case Gravacao::Repetido: return codigoTomado();
    case Gravacao::Gravado:
      break;
  }
  // Only a successful insert reaches this confirmation.
  t.confirma();
  ResultadoVeiculo r = resultado(
      Desfecho::Inserido,
      QStringLiteral("Veículo : (%1-%2) cadastrado com sucesso !").arg(dados.txtplaca[0], dados.txtplaca[1]),
      Icone::Informacao);
  r.codigo = v.codigo;
  return r;
}

}  // namespace funcoescadastroveiculos
