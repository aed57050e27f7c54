#include "tests/support/devolucoes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

namespace devolucoes {

QStringList& chamadas() {
  static QStringList c;
  return c;
}

// Same lifetime as chamadas(); the keys are qualified names such as
// "funcoesentrada.verificaplacanopatio".
QHash<QString, Rotina>& rotinas() {
  static QHash<QString, Rotina> r;
  return r;
}

// insert replaces a routine already given under the same name, so a test may override one.
void registraRotina(const QString& nome, Rotina rotina) { rotinas().insert(nome, std::move(rotina)); }

void registraChamada(const QString& nome, const QVariant& resposta) {
  // nome and resposta are captured by value, so the routine keeps them after the caller's strings
  // are gone. Example: registraChamada("funcoesentrada.verificaplacanopatio", true), then a call
  // with {"ABC1234"}, logs "funcoesentrada.verificaplacanopatio|ABC1234" and answers true.
  registraRotina(nome, [nome, resposta](const QVariantList& a) -> QVariant {
    QStringList partes{nome};
    // Values that do not convert to text, such as the window pointer coloremesespagos passes, show
    // as "<objeto>".
    for (const QVariant& v : a) partes << (v.canConvert<QString>() ? v.toString() : QStringLiteral("<objeto>"));
    chamadas() << partes.join(QLatin1Char('|'));
    return resposta;
  });
}

QVariant chama(const QString& nome, const QVariantList& argumentos) {
  // A name with no routine gives an empty std::function, so the answer is an invalid QVariant: ""
  // through toString and false through toBool.
  const Rotina r = rotinas().value(nome);
  return r ? r(argumentos) : QVariant();
}

// Linear scan of the keys by prefix; callers pass the module with its trailing dot, so only
// routines of that module match.
bool temrotina(const char* modulo) {
  for (auto it = rotinas().cbegin(); it != rotinas().cend(); ++it)
    if (it.key().startsWith(QLatin1String(modulo))) return true;
  return false;
}

// The clients lookup counts as present once any "funcoescadastroclientes." routine is registered.
bool ClientesTeste::disponivel() const { return temrotina("funcoescadastroclientes."); }
QString ClientesTeste::retornarazaosocialcliente(const QString& codigo) {
  return chama(QStringLiteral("funcoescadastroclientes.retornarazaosocialcliente"), {codigo}).toString();
}

bool VeiculosTeste::disponivel() const { return temrotina("funcoescadastroveiculos."); }
// Only the chosen row's code reaches the routine and the log, not the whole choice.
QString VeiculosTeste::placaescolhida(const consultaslocaliza::Escolhida& escolhida) {
  return chama(QStringLiteral("funcoescadastroveiculos.placaescolhida"), {escolhida.codigo()}).toString();
}

QString VeiculosTeste::retornaplacaveiculo(const QString& codigo) {
  return chama(QStringLiteral("funcoescadastroveiculos.retornaplacaveiculo"), {codigo}).toString();
}

bool PatioTeste::disponivel() const { return temrotina("funcoesentrada."); }
bool PatioTeste::verificaplacanopatio(const QString& placa) {
  return chama(QStringLiteral("funcoesentrada.verificaplacanopatio"), {placa}).toBool();
}
bool PatioTeste::alteraplacaentrada(const QString& codigo, const QString& placa) {
  return chama(QStringLiteral("funcoesentrada.alteraplacaentrada"), {codigo, placa}).toBool();
}
void PatioTeste::carregalistatemporeal() { chama(QStringLiteral("funcoesentrada.carregalistatemporeal"), {}); }

bool MensalistasTeste::disponivel() const { return temrotina("funcoescadastromensalidades."); }
QString MensalistasTeste::clientedaescolhida(const consultaslocaliza::Escolhida& escolhida) {
  return chama(QStringLiteral("funcoescadastromensalidades.clientedaescolhida"), {escolhida.codigo()}).toString();
}

QString MensalistasTeste::retornacodigoclientemensalidade(const QString& codigo) {
  return chama(QStringLiteral("funcoescadastromensalidades.retornacodigoclientemensalidade"), {codigo}).toString();
}
QString MensalistasTeste::retornaplacamensalidade(const QString& codigo) {
  return chama(QStringLiteral("funcoescadastromensalidades.retornaplacamensalidade"), {codigo}).toString();
}
void MensalistasTeste::coloremesespagos(QWidget* janela, int ano) {
  // The window goes as a QObject* so a routine can reach it; in the log it appears as "<objeto>".
  chama(QStringLiteral("funcoescadastromensalidades.coloremesespagos"), {QVariant::fromValue<QObject*>(janela), ano});
}

// Always present and always permitting, whatever the work's name.
bool AcessoTeste::disponivel() const { return true; }
bool AcessoTeste::permite(const QString&) { return true; }

// Each owner starts with no routine and no call recorded.
Instaladas::Instaladas()
    : clientes_(consultas::instala(&clientes)),
      veiculos_(consultas::instala(&veiculos)),
      patio_(consultas::instala(&patio)),
      mensalistas_(consultas::instala(&mensalistas)),
      acesso_(consultas::instala(&acesso)) {
  // Cleared after the installs in the initializer list, so each test starts with no routine and no
  // recorded call.
  chamadas().clear();
  rotinas().clear();
}

Instaladas::~Instaladas() {
  // Puts back the lookups saved when this object was built.
  consultas::instala(clientes_);
  consultas::instala(veiculos_);
  consultas::instala(patio_);
  consultas::instala(mensalistas_);
  consultas::instala(acesso_);
  chamadas().clear();
  rotinas().clear();
}

// With no w given, a new parentless widget is made and the caller owns it.
QWidget* destino(const QString& nome, const QStringList& controles, QWidget* w) {
  if (!w) w = new QWidget;
  w->setObjectName(nome);
  for (const QString& c : controles) {
    QWidget* filho = nullptr;
    // Prefixes are tried in this order and anything else becomes a toolbar: "Barraferramentas"
    // gives a QToolBar.
    if (c.startsWith(QLatin1String("txt"))) filho = new QLineEdit(w);
    else if (c.startsWith(QLatin1String("lbl"))) filho = new QLabel(w);
    else if (c.startsWith(QLatin1String("Frame"))) (filho = new QGroupBox(w))->hide();
    else if (c.startsWith(QLatin1String("cmd"))) filho = new QPushButton(w);
    else filho = new QToolBar(w);
    // Controls are found by these object names, so each name must match the real window's control.
    filho->setObjectName(c);
  }
  return w;
}

Cadastro::Cadastro(const QString& nome, const QStringList& controles, const QString& carregador)
    : carregador_(carregador) {
  // Passing this makes the named controls children of the Cadastro itself.
  destino(nome, controles, this);
}

// Loading a code runs the routine named by the loader; with none registered, nothing happens.
void Cadastro::carregaregistrocodigo(const QString& codigo) { chama(carregador_, {codigo}); }

Mensalidades::Mensalidades()
    : Cadastro(QStringLiteral("frmcadastromensalidades"),
               {"txtcodigocliente", "txtcodigocliente2", "lblcodigomensalidade", "txtcodigo", "cmdsair",
                "cmdvoltaestorno", "cmdestornamensalidade", "Barraferramentas"},
               QStringLiteral("funcoescadastromensalidades.carregamensalidade")) {}

void Mensalidades::mensalidadesrecebidasdocliente(const QString& cliente) {
  // Written to the log directly, without a routine, so the call is recorded even when the test
  // registered nothing.
  chamadas() << QStringLiteral("frmcadastromensalidades.mensalidadesrecebidasdocliente|") + cliente;
}

void Mensalidades::listarpagamentos(const QString& cliente, const QString& placa) {
  // Logged as "frmcadastromensalidades.listarpagamentos|client|plate".
  chamadas() << QStringLiteral("frmcadastromensalidades.listarpagamentos|%1|%2").arg(cliente, placa);
}

}  // namespace devolucoes
