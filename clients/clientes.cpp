#include "clients/clientes.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QVariantMap>

#include "core/banco.h"
#include "core/cadastro.h"
#include "core/gerais.h"
#include "core/impressoesdigitais.h"

namespace funcoescadastroclientes {

namespace {

QSqlDatabase clientes() { return funcoesconexao::abreconexaoclientes(); }

QVariantMap chave(const QString& codigo) { return {{QStringLiteral(":c"), codigo}}; }

// One field of the client with that code; the first row in table order, as
// the table is read everywhere.
QString campoCliente(const QString& codigo, const char* campo) {
  return banco::valor(clientes(),
                      QStringLiteral("SELECT %1 FROM clientes WHERE codigo = :c ORDER BY rowid LIMIT 1")
                          .arg(QLatin1String(campo)),
                      chave(codigo))
      .toString();
}

}  // namespace

const QStringList& Cliente::camposTexto() {
  static const QStringList nomes{
      QStringLiteral("codigo"),      QStringLiteral("razaosocial"), QStringLiteral("bairro"),
      QStringLiteral("cep"),         QStringLiteral("cgc"),         QStringLiteral("cidade"),
      QStringLiteral("cnpj"),        QStringLiteral("email"),       QStringLiteral("fantasia"),
      QStringLiteral("fax"),         QStringLiteral("responsavel"), QStringLiteral("rua"),
      QStringLiteral("versao"),      QStringLiteral("tel"),         QStringLiteral("estado"),
      QStringLiteral("internet"),    QStringLiteral("msn"),         QStringLiteral("datacadastro"),
      QStringLiteral("obs"),         QStringLiteral("banco1"),      QStringLiteral("banco2"),
      QStringLiteral("agencia1"),    QStringLiteral("agencia2"),    QStringLiteral("conta1"),
      QStringLiteral("conta2"),      QStringLiteral("trabalho"),    QStringLiteral("teltrabalho"),
      QStringLiteral("profissao"),   QStringLiteral("salario2"),    QStringLiteral("estadocivil"),
      QStringLiteral("filiacao"),    QStringLiteral("conjuge")};
  return nomes;
}

namespace {

// The member of a text field; nullptr for a name that is not one.
QString Cliente::*membro(const QString& nome) {
  static const QHash<QString, QString Cliente::*> mapa{
      {QStringLiteral("codigo"), &Cliente::codigo},           {QStringLiteral("razaosocial"), &Cliente::razaosocial},
      {QStringLiteral("bairro"), &Cliente::bairro},           {QStringLiteral("cep"), &Cliente::cep},
      {QStringLiteral("cgc"), &Cliente::cgc},                 {QStringLiteral("cidade"), &Cliente::cidade},
      {QStringLiteral("cnpj"), &Cliente::cnpj},               {QStringLiteral("email"), &Cliente::email},
      {QStringLiteral("fantasia"), &Cliente::fantasia},       {QStringLiteral("fax"), &Cliente::fax},
      {QStringLiteral("responsavel"), &Cliente::responsavel}, {QStringLiteral("rua"), &Cliente::rua},
      {QStringLiteral("versao"), &Cliente::versao},           {QStringLiteral("tel"), &Cliente::tel},
      {QStringLiteral("estado"), &Cliente::estado},           {QStringLiteral("internet"), &Cliente::internet},
      {QStringLiteral("msn"), &Cliente::msn},                 {QStringLiteral("datacadastro"), &Cliente::datacadastro},
      {QStringLiteral("obs"), &Cliente::obs},                 {QStringLiteral("banco1"), &Cliente::banco1},
      {QStringLiteral("banco2"), &Cliente::banco2},           {QStringLiteral("agencia1"), &Cliente::agencia1},
      {QStringLiteral("agencia2"), &Cliente::agencia2},       {QStringLiteral("conta1"), &Cliente::conta1},
      {QStringLiteral("conta2"), &Cliente::conta2},           {QStringLiteral("trabalho"), &Cliente::trabalho},
      {QStringLiteral("teltrabalho"), &Cliente::teltrabalho}, {QStringLiteral("profissao"), &Cliente::profissao},
      {QStringLiteral("salario2"), &Cliente::salario2},       {QStringLiteral("estadocivil"), &Cliente::estadocivil},
      {QStringLiteral("filiacao"), &Cliente::filiacao},       {QStringLiteral("conjuge"), &Cliente::conjuge}};
  return mapa.value(nome, nullptr);
}

}  // namespace

QString Cliente::campo(const QString& nome) const {
  QString Cliente::*m = membro(nome);
  return m ? this->*m : QString();
}

void Cliente::defineCampo(const QString& nome, const QString& valor) {
  if (QString Cliente::*m = membro(nome)) this->*m = valor;
}

namespace {

Cliente deLinha(const QVariantMap& r) {
  Cliente c;
  for (const QString& nome : Cliente::camposTexto()) {
    const QVariant v = r.value(nome);
    c.defineCampo(nome, v.isNull() ? QString() : v.toString());
  }
  c.tipopessoa = r.value(QStringLiteral("tipopessoa")).toInt() != 0;
  return c;
}

QVariantMap paraLinha(const Cliente& c) {
  QVariantMap m;
  for (const QString& nome : Cliente::camposTexto()) {
    const QString v = c.campo(nome);
    m.insert(nome, v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v));
  }
  m.insert(QStringLiteral("tipopessoa"), c.tipopessoa ? 1 : 0);
  return m;
}

// The client's photo files, small and large.
QStringList fotos(const QString& codigo) {
  if (codigo.isEmpty()) return {};
  return {funcoesgerais::fotopequena(2, codigo), funcoesgerais::fotogrande(2, codigo)};
}

int conta(const QSqlDatabase& db, const QString& sql, const QString& codigo) {
  return banco::valor(db, sql, chave(codigo)).toInt();
}

Referencias referencias(const QSqlDatabase& db, const QString& codigo) {
  // Both tables live in the client table's file; the openers check they are there.
  funcoesconexao::abreconexaoveiculos();
  funcoesconexao::abreconexaomensalidades();
  Referencias r;
  r.veiculos = conta(db, QStringLiteral("SELECT COUNT(*) FROM veiculos WHERE codcliente = :c"), codigo);
  r.contratos = conta(db, QStringLiteral("SELECT COUNT(*) FROM mensalidades WHERE codigocliente = :c"), codigo);
  return r;
}

}  // namespace

bool inserecliente(const Cliente& c) { return !inserecliente(c, false).recusado(); }

cadastro::CodigoEscolhido inserecliente(const Cliente& c, bool proposta) {
  const QSqlDatabase db = clientes();
  banco::Transacao t(db);
  const cadastro::CodigoEscolhido e = cadastro::escolhecodigo(
      {c.codigo, proposta},
      [&db](const QString& codigo) {
        return banco::valor(db, QStringLiteral("SELECT 1 FROM clientes WHERE codigo = :c"), chave(codigo)).isValid();
      },
      proximocodigoclientes);
  if (e.recusado()) return e;
  Cliente novo = c;
  novo.codigo = e.codigo;
  banco::insere(db, QStringLiteral("clientes"), paraLinha(novo));
  // Prints a deleted client left under the code would identify the new one
  // as him: the client is stored only once they are gone.
  impressoesdigitais::removenamudanca(impressoesdigitais::usuariocliente(e.codigo), impressoesdigitais::arquivo());
  t.confirma();
  return e;
}

namespace {

// A stored row in the form a client is written, to compare with a loaded one.
QVariantMap forma(const QVariantMap& linha) { return paraLinha(deLinha(linha)); }

std::optional<QVariantMap> linhade(const std::optional<Cliente>& c) {
  if (!c) return std::nullopt;
  return paraLinha(*c);
}

}  // namespace

cadastro::Conferencia reescrevecliente(const Cliente& c, const std::optional<Cliente>& carregado) {
  return cadastro::reescreveseigual(clientes(), QStringLiteral("clientes"), QStringLiteral("codigo"), c.codigo,
                                    linhade(carregado), forma, paraLinha(c));
}

Cliente clientegravado(const Cliente& escrito) {
  return cadastro::gravado<Cliente>(clientes(), QStringLiteral("clientes"),
                                    cadastro::lida(QStringLiteral("codigo"), escrito.codigo, paraLinha(escrito), forma),
                                    escrito, deLinha);
}

bool reescrevecliente(const Cliente& c) {
  const QSqlDatabase db = clientes();
  banco::Transacao t(db);
  if (!banco::valor(db, QStringLiteral("SELECT 1 FROM clientes WHERE codigo = :c"), chave(c.codigo)).isValid())
    return false;
  banco::reescreve(db, QStringLiteral("clientes"), QStringLiteral("codigo"), c.codigo, paraLinha(c));
  t.confirma();
  return true;
}

Referencias referenciascliente(const QString& codigo) { return referencias(clientes(), codigo); }

Exclusao excluicliente(const QString& codigo) { return excluicliente(codigo, std::nullopt); }

Exclusao excluicliente(const QString& codigo, const std::optional<Cliente>& carregado) {
  const QSqlDatabase db = clientes();
  banco::Transacao t(db);
  const banco::Lida lida = cadastro::lida(QStringLiteral("codigo"), codigo, linhade(carregado), forma);
  const banco::Achada achada = banco::procura(db, QStringLiteral("clientes"), lida);
  if (achada.mesmachave == 0) return Exclusao::NaoEncontrado;
  if (achada.linha.isEmpty()) return achada.mesmachave > 1 ? Exclusao::Repetido : Exclusao::Alterado;
  if (referencias(db, codigo).alguma()) return Exclusao::Referenciado;
  // Named while the delete holds its folder, so that the files that go are
  // those of the folder the record was deleted from.
  const QString impressoes = impressoesdigitais::arquivo();
  const QStringList arquivosfoto = fotos(codigo);
  banco::exclui(db, QStringLiteral("clientes"), lida);
  // A twin of an older folder still under the code keeps them.
  if (achada.mesmachave > 1) {
    t.confirma();
    return Exclusao::Excluido;
  }
  // The prints and photos go with the record: left under the code, they
  // would name and show the next client who gets it. Prints that cannot be
  // removed keep the record too (the delete rolls back and is told).
  impressoesdigitais::removenamudanca(impressoesdigitais::usuariocliente(codigo), impressoes);
  t.confirma();
  for (const QString& foto : arquivosfoto) QFile::remove(foto);
  return Exclusao::Excluido;
}

QStringList marcafotos(const QString& codigo) {
  QStringList marcas;
  for (const QString& foto : fotos(codigo)) {
    struct stat st {};
    if (::stat(QFile::encodeName(foto).constData(), &st) != 0) {
      marcas << QString();
      continue;
    }
    // The inode too: a file put in place of the old one may share its size
    // and the clock's tick.
    marcas
        << QStringLiteral("%1:%2:%3.%4").arg(st.st_ino).arg(st.st_size).arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec);
  }
  return marcas;
}

void removerestos(const QString& codigo, const QStringList& anteriores) {
  if (codigo.isEmpty()) return;
  impressoesdigitais::remove(impressoesdigitais::usuariocliente(codigo));
  const QStringList arquivos = fotos(codigo);
  const QStringList agora = marcafotos(codigo);
  for (int i = 0; i < arquivos.size(); ++i)
    if (!agora.value(i).isEmpty() && agora.value(i) == anteriores.value(i)) QFile::remove(arquivos.at(i));
}

bool clienterepetido(const QString& codigo) {
  return cadastro::repetido(clientes(), QStringLiteral("clientes"), codigo);
}

std::optional<Cliente> lecliente(const QString& codigo) {
  const QVariantMap r = banco::linha(
      clientes(), QStringLiteral("SELECT * FROM clientes WHERE codigo = :c ORDER BY rowid LIMIT 1"), chave(codigo));
  if (r.isEmpty()) return std::nullopt;
  return deLinha(r);
}

bool clienteexiste(const QString& codigo) {
  return banco::valor(clientes(), QStringLiteral("SELECT 1 FROM clientes WHERE codigo = :c"), chave(codigo)).isValid();
}

bool razaosocialexiste(const QString& nome) {
  return banco::valor(clientes(), QStringLiteral("SELECT 1 FROM clientes WHERE dobra(razaosocial) = dobra(:n) LIMIT 1"),
                      {{QStringLiteral(":n"), nome}})
      .isValid();
}

namespace {

// The number of a code written as the next code writes one ("0000#");
// -1 for any other text.
qint64 numeroformatado(QStringView c) {
  const qsizetype n = c.size();
  if (n < 5 || n > banco::kLarguraCodigoMaxima || (n > 5 && c.at(0) == u'0')) return -1;
  qint64 v = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t a = c.at(i).unicode();
    if (a < u'0' || a > u'9') return -1;
    v = v * 10 + (a - u'0');
  }
  return v;
}

}  // namespace

namespace {

// The codes a deleted client's prints or photos still hold. A client deleted
// while they stayed behind left them under his code; a new client on it
// would be named and shown as him. The first candidates are looked up one by
// one (the prints' index, two file checks): the highest code plus one is
// nearly always free, and the photos folder holds one or two files per
// client. Past a few taken ones every print's user and the folder's names
// are read at once, not looked up one by one: thousands may lie above the
// highest.
class Restos {
 public:
  bool ocupado(qint64 v) {
    if (olhados_++ < kUmAUm) return impressoesdigitais::tem(banco::formataCodigo(v)) || temfoto(v);
    if (!lidos_) le();
    if (impressoes_.contains(v)) return true;
    return comfoto_.contains(v) && temfoto(v);
  }

 private:
  static constexpr int kUmAUm = 4;
  int olhados_ = 0;
  bool lidos_ = false;
  QSet<qint64> impressoes_, comfoto_;

  // An empty file is no photo.
  static bool temfoto(qint64 v) {
    const QStringList f = fotos(banco::formataCodigo(v));
    return std::any_of(f.cbegin(), f.cend(), funcoesgerais::arquivoexiste);
  }
  void le() {
    lidos_ = true;
    for (const QString& u : impressoesdigitais::usuarios())
      if (const qint64 v = numeroformatado(u); v > 0) impressoes_.insert(v);
    const QByteArray pasta = QFile::encodeName(QFileInfo(funcoesgerais::fotopequena(2, QStringLiteral("0"))).path());
    if (DIR* d = ::opendir(pasta.constData())) {
      while (const dirent* e = ::readdir(d)) {
        const QString nome = QFile::decodeName(e->d_name);
        if (!nome.endsWith(QLatin1String("Cp.jpg")) && !nome.endsWith(QLatin1String("Cg.jpg"))) continue;
        if (const qint64 v = numeroformatado(QStringView(nome).chopped(6)); v > 0) comfoto_.insert(v);
      }
      ::closedir(d);
    }
  }
};

}  // namespace

QString proximocodigoclientes() {
  Restos restos;
  const qint64 v = banco::proximoNumeroLivre(clientes(), QStringLiteral("clientes"),
                                             [&restos](qint64 n) { return restos.ocupado(n); });
  return v < 1 ? QString() : banco::formataCodigo(v);
}

QString primeirocodigoclientes() { return cadastro::primeiro(clientes(), QStringLiteral("clientes")); }

QString proximoregistrocodigoclientes(const QString& codigo) {
  return cadastro::seguinte(clientes(), QStringLiteral("clientes"), codigo);
}

QString registroanteriorcodigoclientes(const QString& codigo) {
  return cadastro::anterior(clientes(), QStringLiteral("clientes"), codigo);
}

QString retornarazaosocialcliente(const QString& codigo) { return campoCliente(codigo, "razaosocial"); }
QString retornacnpjcliente(const QString& codigo) { return campoCliente(codigo, "cnpj"); }
QString retornaemailcliente(const QString& codigo) { return campoCliente(codigo, "email"); }
QString retornatelcliente(const QString& codigo) { return campoCliente(codigo, "tel"); }
QString retornafaxcliente(const QString& codigo) { return campoCliente(codigo, "fax"); }
QString retornacgccliente(const QString& codigo) { return campoCliente(codigo, "cgc"); }

std::optional<Cliente> leclienteescolhido(const consultaslocaliza::Escolhida& escolhida) {
  if (escolhida.tipo() != 2) return std::nullopt;
  const std::optional<QVariantMap> r = escolhida.guardada();
  if (!r) return std::nullopt;
  return deLinha(*r);
}

std::optional<Cliente> carregaclientecodigo(const QString& codigo) { return lecliente(codigo); }

NomeCliente buscanomecliente(const QString& codigo) {
  NomeCliente r;
  const QSqlDatabase db = clientes();
  // instr, not LIKE: the typed text is matched as it is, wildcards included.
  if (!banco::valor(db, QStringLiteral("SELECT 1 FROM clientes WHERE instr(codigo, :c) > 0 LIMIT 1"), chave(codigo))
           .isValid())
    return r;
  r.cor = NomeCliente::Cor::Fundo;
  if (codigo.isEmpty()) return r;
  const QVariantMap linha = banco::linha(
      db, QStringLiteral("SELECT razaosocial FROM clientes WHERE codigo = :c ORDER BY rowid LIMIT 1"), chave(codigo));
  if (linha.isEmpty()) return r;
  r.nome = linha.value(QStringLiteral("razaosocial")).toString();
  r.cor = NomeCliente::Cor::Azul;
  return r;
}

QString carregafotocliente(const QString& codigo) {
  const QString caminho = funcoesgerais::fotopequena(2, codigo);
  return funcoesgerais::arquivoexiste(caminho) ? caminho : QString();
}

QString carregafotoclienterecepcao(const QString& codigo) {
  const QString caminho = funcoesgerais::fotogrande(2, codigo);
  return funcoesgerais::arquivoexiste(caminho) ? caminho : QString();
}

}  // namespace funcoescadastroclientes
