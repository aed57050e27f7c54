/*
 * Reads and writes rows of the operadores table through the banco helpers, turning each row into
 * an Operador with deLinha and back with paraLinha. Every lookup takes the operators connection
 * again through operadores(). Adds, rewrites, permission writes and deletes run inside a
 * banco::Transacao. The forms that take a loaded copy first compare the stored row with carregado
 * through confere, and they return without writing when the result is not Igual. The code helpers
 * propose new codes, step back through the stored ones, and build and split sign-in list items. A
 * delete commits first, then removes the operator's fingerprint entries and photo files.
 */
#include "operators/operadores.h"

#include <QFile>
#include <QSqlDatabase>
#include <vector>

#include "core/banco.h"
#include "core/gerais.h"
#include "core/impressoesdigitais.h"
#include "operators/nitgen.h"
#include "operators/senhas.h"

namespace funcoescadastrooperadores {

namespace {

const QString kSelecao = QStringLiteral("SELECT * FROM operadores WHERE codigo = :c");

// Binds the single :c placeholder that every code query here uses. The code is bound as text, so
// "12" and "00012" are different keys.
QVariantMap chave(const QString& codigo) { return {{QStringLiteral(":c"), codigo}}; }

// A column missing from r reads as an empty string, 0 or false, since QVariantMap::value gives an
// invalid QVariant and that converts to those.
Operador deLinha(const QVariantMap& r) {
  auto t = [&r](const char* campo) { return r.value(QString::fromLatin1(campo)).toString(); };
  Operador o;
  o.codigo = t("codigo");
  o.nome = t("nome");
  o.nascimento = t("nascimento");
  o.datacadastro = t("datacadastro");
  o.sexo = t("sexo");
  o.rg = t("rg");
  o.cpf = t("cpf");
  // Any nonzero stored number counts as true, matching the ativo <> 0 filters below.
  o.ativo = r.value(QStringLiteral("ativo")).toInt() != 0;
  o.rua = t("rua");
  o.bairro = t("bairro");
  o.cidade = t("cidade");
  o.estado = t("estado");
  o.cep = t("cep");
  o.tel = t("tel");
  o.celular = t("celular");
  o.email = t("email");
  o.obs = t("obs");
  o.senha = t("senha");
  o.caminho = t("caminho");
  o.comissao = t("comissao");
  o.impressaoexistente = r.value(QStringLiteral("impressaoexistente")).toInt() != 0;
  o.dedo = t("dedo");
  o.ctps = t("ctps");
  o.funcao = t("funcao");
  o.salario = t("salario");
  o.sobra = r.value(QStringLiteral("sobra")).toInt();
  const QVariant nivel = r.value(QStringLiteral("niveldeacesso"));
  // A null level stays null, so Operador::nivel reads it as 0 and paraLinha writes it back as
  // NULL. Any other value is normalised to int.
  o.niveldeacesso = nivel.isNull() ? QVariant() : QVariant(nivel.toInt());
  return o;
}

// Most texts go through banco::textoounulo. estado and dedo instead turn from null into empty
// text, so those two columns always get a string.
QVariantMap paraLinha(const Operador& o) {
  QVariantMap m;
  m.insert(QStringLiteral("codigo"), banco::textoounulo(o.codigo));
  m.insert(QStringLiteral("nome"), banco::textoounulo(o.nome));
  m.insert(QStringLiteral("nascimento"), banco::textoounulo(o.nascimento));
  m.insert(QStringLiteral("sexo"), banco::textoounulo(o.sexo));
  m.insert(QStringLiteral("rg"), banco::textoounulo(o.rg));
  m.insert(QStringLiteral("cpf"), banco::textoounulo(o.cpf));
  m.insert(QStringLiteral("ativo"), o.ativo ? 1 : 0);
  m.insert(QStringLiteral("rua"), banco::textoounulo(o.rua));
  m.insert(QStringLiteral("bairro"), banco::textoounulo(o.bairro));
  m.insert(QStringLiteral("cidade"), banco::textoounulo(o.cidade));
  m.insert(QStringLiteral("estado"), o.estado.isNull() ? QString(QLatin1String("")) : o.estado);
  m.insert(QStringLiteral("cep"), banco::textoounulo(o.cep));
  m.insert(QStringLiteral("tel"), banco::textoounulo(o.tel));
  m.insert(QStringLiteral("celular"), banco::textoounulo(o.celular));
  m.insert(QStringLiteral("senha"), banco::textoounulo(o.senha));
  m.insert(QStringLiteral("email"), banco::textoounulo(o.email));
  m.insert(QStringLiteral("obs"), banco::textoounulo(o.obs));
  m.insert(QStringLiteral("caminho"), banco::textoounulo(o.caminho));
  m.insert(QStringLiteral("comissao"), banco::textoounulo(o.comissao));
  m.insert(QStringLiteral("datacadastro"), banco::textoounulo(o.datacadastro));
  m.insert(QStringLiteral("impressaoexistente"), o.impressaoexistente ? 1 : 0);
  m.insert(QStringLiteral("dedo"), o.dedo.isNull() ? QString(QLatin1String("")) : o.dedo);
  m.insert(QStringLiteral("ctps"), banco::textoounulo(o.ctps));
  m.insert(QStringLiteral("funcao"), banco::textoounulo(o.funcao));
  m.insert(QStringLiteral("salario"), banco::textoounulo(o.salario));
  m.insert(QStringLiteral("sobra"), o.sobra);
  // A null int-typed QVariant binds as SQL NULL, so a missing level is not stored as 0.
  m.insert(QStringLiteral("niveldeacesso"), o.niveldeacesso.isNull() ? QVariant(QMetaType::fromType<int>())
                                                                     : QVariant(o.niveldeacesso.toInt()));
  return m;
}

QSqlDatabase operadores() { return funcoesconexao::abreconexaooperadores(); }

}  // namespace

// " f " and "F" give true; "Fem" and "" give false.
bool feminino(const QString& sexo) { return sexo.trimmed().compare(QLatin1String("F"), Qt::CaseInsensitive) == 0; }

bool registroexisteoperador(const QString& codigo) {
  // An invalid result from banco::valor means no row matched.
  return banco::valor(operadores(), QStringLiteral("SELECT 1 FROM operadores WHERE codigo = :c"), chave(codigo))
      .isValid();
}

QString retornanomeoperador(const QString& codigo) {
  // toString of an invalid result is empty, so an unknown code gives "".
  return banco::valor(operadores(), QStringLiteral("SELECT nome FROM operadores WHERE codigo = :c"), chave(codigo))
      .toString();
}

bool operadorrepetido(const QString& codigo) {
  return cadastro::repetido(operadores(), QStringLiteral("operadores"), codigo);
}

std::optional<Operador> leoperadorescolhido(const consultaslocaliza::Escolhida& escolhida) {
  // Only rows of kinds 3 and 4 are read as operators; any other kind gives none without touching
  // the stored map.
  if (escolhida.tipo() != 3 && escolhida.tipo() != 4) return std::nullopt;
  const std::optional<QVariantMap> r = escolhida.guardada();
  if (!r) return std::nullopt;
  return deLinha(*r);
}

std::optional<Operador> leoperador(const QString& codigo) {
  const QVariantMap r = banco::linha(operadores(), kSelecao, chave(codigo));
  // An empty map means no row has the code.
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

QList<OperadorAtivo> operadoresativos() {
  QList<OperadorAtivo> saida;
  const auto rows = banco::linhas(operadores(),
                                  QStringLiteral("SELECT nome, codigo FROM operadores WHERE ativo <> 0 ORDER BY rowid"));
  for (const QVariantMap& r : rows)
    saida.append({r.value(QStringLiteral("nome")).toString(), r.value(QStringLiteral("codigo")).toString()});
  return saida;
}

bool existeoperadorativo() {
  return banco::valor(operadores(), QStringLiteral("SELECT 1 FROM operadores WHERE ativo <> 0 LIMIT 1")).isValid();
}

QStringList codigosoperadores() {
  QStringList saida;
  const auto rows = banco::linhas(
      operadores(), QStringLiteral("SELECT codigo FROM operadores WHERE codigo IS NOT NULL AND codigo <> '' ORDER BY rowid"));
  for (const QVariantMap& r : rows) saida << r.value(QStringLiteral("codigo")).toString();
  return saida;
}

bool codigovalido(const QString& codigo) {
  // "00012" passes; "0012" and "0001a" fail. QChar compares by UTF-16 value, so digits from other
  // scripts fail too.
  if (codigo.size() != 5) return false;
  for (const QChar c : codigo) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  }
  return true;
}

namespace {

const QString kSeparadorLista = QStringLiteral("  -  ");
// Five digits, as codigovalido has them, for SQLite.
const QString kCincoAlgarismos = QStringLiteral("length(codigo) = 5 AND codigo GLOB '[0-9][0-9][0-9][0-9][0-9]'");
// The highest five-digit code. retornaultimocodigo's table of taken codes has this many slots plus
// one, and it never proposes slot 0.
constexpr int kMaiorCodigo = 99999;

}  // namespace

// "Ana" and "00012" give "Ana  -  00012".
QString itemoperador(const QString& nome, const QString& codigo) { return nome + kSeparadorLista + codigo; }

QString codigodoitem(const QString& item) {
  // Searching from the end lets a name hold the separator: "A  -  B  -  00012" still gives
  // "00012".
  const int i = item.lastIndexOf(kSeparadorLista);
  if (i < 0) return QString();
  // The whole code: older codes of another length (000001) sign in as themselves.
  return item.mid(i + kSeparadorLista.size());
}

bool podeentrar(const Operador& o) {
  // The round trip rejects a code that contains the separator. For example, code "1  -  2" reads
  // back as "2". An empty code is refused explicitly, because it would otherwise round-trip.
  return o.ativo && !o.codigo.isEmpty() && codigodoitem(itemoperador(o.nome, o.codigo)) == o.codigo &&
         senhas::utilizavel(o.senha);
}

QString retornaultimocodigo() {
  const QSqlDatabase db = operadores();
  const QVariant maior =
      banco::valor(db, QStringLiteral("SELECT MAX(CAST(codigo AS INTEGER)) FROM operadores WHERE ") + kCincoAlgarismos);
  // With no five-digit code, MAX gives NULL, which is taken as 0, so the first proposal is 00001.
  // A highest code of 00041 gives 00042.
  const qint64 n = maior.isNull() ? 0 : maior.toLongLong();
  if (n < kMaiorCodigo) return banco::formataCodigo(n + 1);
  // The last code is taken: the first gap below it.
  std::vector<bool> tomado(size_t(kMaiorCodigo) + 1, false);
  // The GLOB filter keeps every n within 0..99999, so each index falls inside tomado.
  for (const QVariantMap& r :
       banco::linhas(db, QStringLiteral("SELECT CAST(codigo AS INTEGER) AS n FROM operadores WHERE ") + kCincoAlgarismos))
    tomado[size_t(r.value(QStringLiteral("n")).toLongLong())] = true;
  // The scan starts at 1, so 00000 is never proposed. When every slot is taken, the result is "".
  for (int c = 1; c <= kMaiorCodigo; ++c) {
    if (!tomado[size_t(c)]) return banco::formataCodigo(c);
  }
  return QString();
}

QString retornaprimeirocodigo() {
  const auto rows = banco::linhas(operadores(), QStringLiteral("SELECT codigo FROM operadores"));
  if (rows.isEmpty()) return QStringLiteral("00001");
  // The lowest value starts from banco::proximoCodigo's value and drops to each stored code's
  // value, including codes that are not five digits.
  qint64 menor = banco::valorCodigo(banco::proximoCodigo(operadores(), QStringLiteral("operadores")));
  for (const QVariantMap& r : rows) menor = qMin(menor, banco::valorCodigo(r.value(QStringLiteral("codigo")).toString()));
  return banco::formataCodigo(menor);
}

QString retornacodigoanterior(const QString& codigo) {
  const QString primeiro = retornaprimeirocodigo();
  const qint64 valor = banco::valorCodigo(codigo);
  const qint64 minimo = banco::valorCodigo(primeiro);
  // Stepping back from the first code, or from anything at or below it, returns the given code
  // unchanged.
  if (codigo == primeiro || valor <= minimo) return codigo;
  // The highest stored code, written as codes are, below the given one.
  qint64 melhor = -1;
  for (const QString& c : codigosoperadores()) {
    const qint64 v = banco::valorCodigo(c);
    // A stored code whose text differs from the formatted form of its value is skipped, so the
    // result is always a code stored exactly as written.
    if (v < valor && v >= minimo && v > melhor && c == banco::formataCodigo(v)) melhor = v;
  }
  return melhor < 0 ? codigo : banco::formataCodigo(melhor);
}

bool adicionaoperador(const Operador& o, const funcoesacesso::Permissoes* permissoes) {
  // With proposta false, o.codigo is tried as given, and a refusal becomes false.
  return !adicionaoperador(o, permissoes, false).recusado();
}

cadastro::CodigoEscolhido adicionaoperador(const Operador& o, const funcoesacesso::Permissoes* permissoes,
                                           bool proposta) {
  const QSqlDatabase db = operadores();
  funcoesconexao::abreconexaoacesso();
  banco::Transacao t(db);
  // The choice runs inside the add's transaction. The lambda checks for a taken code on the same
  // db, and retornaultimocodigo supplies the replacement for a taken proposal.
  const cadastro::CodigoEscolhido e = cadastro::escolhecodigo(
      {o.codigo, proposta},
      [&db](const QString& codigo) {
        return banco::valor(db, QStringLiteral("SELECT 1 FROM operadores WHERE codigo = :c"), chave(codigo)).isValid();
      },
      retornaultimocodigo);
  // Returning before t.confirma() writes nothing.
  if (e.recusado()) return e;
  Operador novo = o;
  // The chosen code may differ from o.codigo, so the copy carries it to both the row and the
  // permissions.
  novo.codigo = e.codigo;
  banco::insere(db, QStringLiteral("operadores"), paraLinha(novo));
  if (permissoes) funcoesacesso::gravapermissoesbanco(db, novo.codigo, *permissoes);
  else funcoesacesso::excluipermissoesbanco(db, novo.codigo);
  t.confirma();
  return e;
}

namespace {

// An operator's fields another counter's change of the record would alter:
// the password, photo, fingerprint and level have commands of their own.
QVariantMap comparavel(const Operador& o) {
  QVariantMap m = paraLinha(o);
  for (const char* c : {"senha", "caminho", "impressaoexistente", "dedo", "niveldeacesso"}) m.remove(QLatin1String(c));
  return m;
}

// Passed to the cadastro helpers, so stored rows go through deLinha and comparavel exactly as the
// loaded operator does.
QVariantMap forma(const QVariantMap& linha) { return comparavel(deLinha(linha)); }

// The row a change or a delete acts on: the loaded operator's when one of
// the code was loaded, else the first of the code.
banco::Lida lida(const QString& codigo, const std::optional<Operador>& carregado) {
  std::optional<QVariantMap> campos;
  if (carregado && carregado->codigo == codigo) campos = comparavel(*carregado);
  return cadastro::lida(QStringLiteral("codigo"), codigo, campos, forma);
}

// Igual when no operator was loaded, or the loaded one is still stored under its code.
cadastro::Conferencia confere(const QSqlDatabase& db, const QString& codigo, const std::optional<Operador>& carregado) {
  if (!carregado || carregado->codigo != codigo) return cadastro::Conferencia::Igual;
  return cadastro::confere(db, QStringLiteral("operadores"), QStringLiteral("codigo"), codigo,
                           comparavel(*carregado), forma);
}

}  // namespace

Operador operadorgravado(const Operador& escrito) {
  // escrito serves as the loaded copy too, so lida picks the row matching what was just written.
  return cadastro::gravado<Operador>(operadores(), QStringLiteral("operadores"), lida(escrito.codigo, escrito), escrito,
                                     deLinha);
}

// Without a loaded copy confere always gives Igual, so false comes only from a row that is gone.
bool reescreveoperador(const Operador& o) { return reescreveoperador(o, std::nullopt) == cadastro::Conferencia::Igual; }

cadastro::Conferencia reescreveoperador(const Operador& o, const std::optional<Operador>& carregado) {
  const QSqlDatabase db = operadores();
  banco::Transacao t(db);
  // The check and the rewrite share one transaction.
  if (const auto c = confere(db, o.codigo, carregado); c != cadastro::Conferencia::Igual) return c;
  const banco::Lida linha = lida(o.codigo, carregado);
  const QVariantMap antigo = banco::procura(db, QStringLiteral("operadores"), linha).linha;
  // The row vanished after confere passed, or never existed.
  if (antigo.isEmpty()) return cadastro::Conferencia::Removido;
  Operador novo = o;
  const Operador guardado = deLinha(antigo);
  // An operator who can no longer sign in (deactivated, or left without a
  // password) no longer manages operators.
  if (!podeentrar(novo)) funcoesacesso::exigeoutrogestor(db, o.codigo);
  // The window never sets the level; the stored one is written back.
  novo.niveldeacesso = guardado.niveldeacesso;
  // An empty photo name keeps the stored one, so a window without a photo does not clear it.
  if (novo.caminho.isEmpty()) novo.caminho = guardado.caminho;
  // The same linha that procura used, so the rewrite targets the same row among twins.
  banco::reescreve(db, QStringLiteral("operadores"), linha, paraLinha(novo));
  t.confirma();
  return cadastro::Conferencia::Igual;
}

cadastro::Conferencia gravapermissoes(const Operador& carregado, const funcoesacesso::Permissoes& p, bool* todas) {
  const QSqlDatabase db = operadores();
  funcoesconexao::abreconexaoacesso();
  banco::Transacao t(db);
  // carregado is both the code and the loaded copy, so a code taken by another operator is
  // reported rather than written over.
  if (const auto c = confere(db, carregado.codigo, carregado); c != cadastro::Conferencia::Igual) return c;
  const bool tudo = funcoesacesso::substituipermissoes(carregado.codigo, p);
  // todas is set only when the permissions were stored.
  if (todas) *todas = tudo;
  t.confirma();
  return cadastro::Conferencia::Igual;
}

bool excluioperador(const QString& codigo, bool* arquivosremovidos) {
  return excluioperador(codigo, std::nullopt, arquivosremovidos) == cadastro::Conferencia::Igual;
}

cadastro::Conferencia excluioperador(const QString& codigo, const std::optional<Operador>& carregado,
                                     bool* arquivosremovidos) {
  // It is set to true first, so the early returns below leave it true.
  if (arquivosremovidos) *arquivosremovidos = true;
  const QSqlDatabase db = operadores();
  funcoesconexao::abreconexaoacesso();
  QString impressoes;
  {
    banco::Transacao t(db);
    if (const auto c = confere(db, codigo, carregado); c != cadastro::Conferencia::Igual) return c;
    // This runs before anything is deleted; per the header, it throws when this is the last active
    // operator who manages operators.
    funcoesacesso::exigeoutrogestor(db, codigo);
    const banco::Lida linha = lida(codigo, carregado);
    // mesmachave counts the rows under the code before the delete; more than one means twins
    // remain afterwards.
    const int mesmocodigo = banco::procura(db, QStringLiteral("operadores"), linha).mesmachave;
    // Zero rows deleted means the row went after confere passed.
    if (banco::exclui(db, QStringLiteral("operadores"), linha) == 0) return cadastro::Conferencia::Removido;
    // A twin of an older folder still under the code keeps its rights, its
    // prints and its photos.
    if (mesmocodigo > 1) {
      t.confirma();
      return cadastro::Conferencia::Igual;
    }
    funcoesacesso::excluipermissoesbanco(db, codigo);
    // Named while the delete holds its folder.
    impressoes = impressoesdigitais::arquivo();
    t.confirma();
  }
  bool removidos = true;
  // His prints on the clients' reader go with him: left under the code,
  // the finger would be named as the next operator who gets it.
  if (!codigo.isEmpty() && !impressoesdigitais::remove(impressoesdigitais::usuariooperador(codigo), impressoes))
    removidos = false;
  for (const QString& foto : {funcoesgerais::fotopequena(1, codigo), funcoesgerais::fotogrande(1, codigo)}) {
    // A photo that does not exist counts as removed. Only a file that exists and cannot be deleted
    // clears removidos.
    if (!codigo.isEmpty() && QFile::exists(foto) && !QFile::remove(foto)) removidos = false;
  }
  bool ok = false;
  // "00012" gives id 900012. A code that does not parse as a number leaves the second reader
  // untouched.
  const qint64 id = idleitornitgen(codigo).toLongLong(&ok);
  if (ok && !nitgen::removeusuario(id)) removidos = false;
  if (arquivosremovidos) *arquivosremovidos = removidos;
  // The result is Igual even when files remain; only arquivosremovidos reports that.
  return cadastro::Conferencia::Igual;
}

void atualizaimpressaooperador(const QString& codigo, bool impressaoexistente, const QString& dedo) {
  // An unknown code matches no row. A null dedo becomes empty text, as in paraLinha.
  banco::executa(operadores(),
                 QStringLiteral("UPDATE operadores SET impressaoexistente = :i, dedo = :d WHERE codigo = :c"),
                 {{QStringLiteral(":i"), impressaoexistente ? 1 : 0},
                  {QStringLiteral(":d"), dedo.isNull() ? QString(QLatin1String("")) : dedo},
                  {QStringLiteral(":c"), codigo}});
}

// The prefix keeps leading zeros significant: "12" gives "912", "00012" gives "900012".
QString idleitornitgen(const QString& codigo) { return QStringLiteral("9") + codigo; }

}  // namespace funcoescadastrooperadores
