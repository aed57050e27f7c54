/*
 * Gives the lookup classes their "not available" answers: empty texts, false questions, actions
 * that do nothing, textoindisponivel() from alteraplacadalinha, and a refusal with a message from
 * permite. For each Consultas class, a static pointer holds the installed instance. The accessors
 * return that instance, or a default base instance when none is installed.
 */
#include "core/consultas.h"

#include "core/consultaslocaliza.h"
#include "core/plataforma.h"

QString textoindisponivel() { return QStringLiteral("Esta função ainda não está disponível nesta versão do sistema."); }

// By default the code alone is loaded, so a twin under the same code may be shown. The result is
// always true, since a vanished row is never detected here.
bool JanelaCadastro::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  carregaregistrocodigo(escolhida.codigo());
  return true;
}

QString ConsultasClientes::retornarazaosocialcliente(const QString&) { return {}; }
QString ConsultasClientes::retornacnpjcliente(const QString&) { return {}; }
QString ConsultasClientes::retornacgccliente(const QString&) { return {}; }
QString ConsultasClientes::retornatelcliente(const QString&) { return {}; }
QString ConsultasClientes::retornafaxcliente(const QString&) { return {}; }

QString ConsultasVeiculos::retornaplacaveiculo(const QString&) { return {}; }
QString ConsultasVeiculos::placaescolhida(const consultaslocaliza::Escolhida&) { return {}; }
QString ConsultasVeiculos::descricaoveiculoplaca(const QString&) { return {}; }
QString ConsultasVeiculos::retornafabricanteveiculo(const QString&) { return {}; }
QString ConsultasVeiculos::retornamarcaveiculo(const QString&) { return {}; }
QString ConsultasVeiculos::retornacorveiculo(const QString&) { return {}; }

bool ConsultasPatio::verificaplacanopatio(const QString&) { return false; }
bool ConsultasPatio::alteraplacaentrada(const QString&, const QString&) { return false; }
// A non-empty text means nothing was written; the caller shows it to the operator.
QString ConsultasPatio::alteraplacadalinha(const EntradaMostrada&, const QString&) { return textoindisponivel(); }
void ConsultasPatio::carregalistatemporeal() {}

QString ConsultasMensalistas::retornacodigoclientemensalidade(const QString&) { return {}; }
QString ConsultasMensalistas::clientedaescolhida(const consultaslocaliza::Escolhida&) { return {}; }
QString ConsultasMensalistas::retornaplacamensalidade(const QString&) { return {}; }
void ConsultasMensalistas::coloremesespagos(QWidget*, int) {}

// Every name is refused, and the operator is told before false returns.
bool ConsultasAcesso::permite(const QString&) {
  plataforma().mensagem(QStringLiteral("ACESSO NEGADO!"), Icone::Exclamacao);
  return false;
}

namespace consultas {

namespace {

// One installed instance per kind, the default when none is.
template <class T>
T*& instalado() {
  // Each template instantiation has its own pointer, one per Consultas class, starting at null.
  static T* p = nullptr;
  return p;
}

template <class T>
T& atual() {
  // The default instance is built on the first call for its type and lives until exit.
  static T padrao;
  T* p = instalado<T>();
  // After instala(&c), calls reach c. Once instala is given a null pointer, they reach padrao
  // again.
  return p ? *p : padrao;
}

template <class T>
T* troca(T* c) {
  // The previous pointer is returned so that a test can reinstall it when done.
  T* anterior = instalado<T>();
  instalado<T>() = c;
  return anterior;
}

}  // namespace

ConsultasClientes& clientes() { return atual<ConsultasClientes>(); }
ConsultasVeiculos& veiculos() { return atual<ConsultasVeiculos>(); }
ConsultasPatio& patio() { return atual<ConsultasPatio>(); }
ConsultasMensalistas& mensalistas() { return atual<ConsultasMensalistas>(); }
ConsultasAcesso& acesso() { return atual<ConsultasAcesso>(); }

ConsultasClientes* instala(ConsultasClientes* c) { return troca(c); }
ConsultasVeiculos* instala(ConsultasVeiculos* c) { return troca(c); }
ConsultasPatio* instala(ConsultasPatio* c) { return troca(c); }
ConsultasMensalistas* instala(ConsultasMensalistas* c) { return troca(c); }
ConsultasAcesso* instala(ConsultasAcesso* c) { return troca(c); }

}  // namespace consultas
