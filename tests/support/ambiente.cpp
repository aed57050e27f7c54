#include "tests/support/ambiente.h"

#include <QDir>
#include <QLocale>
#include <QtTest>

#include "core/dispositivosseriais.h"
#include "core/banco.h"
#include "core/pastadados.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "core/teclado.h"

namespace {
const bool instalado = (instalaambiente(), true);
}  // namespace

PlataformaTeste::PlataformaTeste()
    : relogio(QDate(2026, 12, 14), QTime(10, 0, 0)), anterior_(instalaPlataforma(this)) {}

PlataformaTeste::~PlataformaTeste() { instalaPlataforma(anterior_); }

void PlataformaTeste::mensagem(const QString& texto, Icone icone, const QString& titulo) {
  mensagens.append({texto, icone, titulo, false, 0});
}

Resposta PlataformaTeste::pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao,
                                   const QString& titulo) {
  perguntas << texto;
  perguntasFeitas.append({texto, botoes, icone, padrao, titulo});
  if (aoPerguntar) aoPerguntar(texto);
  return respostas.isEmpty() ? padrao : respostas.takeFirst();
}

QString PlataformaTeste::entrada(const QString& texto, const QString&, const QString&, bool) {
  perguntas << texto;
  return entradas.isEmpty() ? QString() : entradas.takeFirst();
}

void PlataformaTeste::mensagemTemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) {
  mensagens.append({texto, icone, titulo, true, segundos});
}

QString PlataformaTeste::arquivoAbrir(const QString&, const QString&, const QString&) {
  return arquivos.isEmpty() ? QString() : arquivos.takeFirst();
}

QString PlataformaTeste::arquivoSalvar(const QString&, const QString&, const QString&) {
  return arquivos.isEmpty() ? QString() : arquivos.takeFirst();
}

void PlataformaTeste::encerraPrograma(int codigo) {
  ++encerramentos;
  codigoEncerramento = codigo;
  if (aoEncerrar) aoEncerrar();
}

bool PlataformaTeste::iniciaPrograma(const QString& programa, const QStringList& argumentos, const QString&) {
  programas.append({programa, argumentos});
  return programasIniciam;
}

int PlataformaTeste::executaPrograma(const QString& programa, const QStringList& argumentos,
                                     const QByteArray& entrada) {
  programas.append({programa, argumentos});
  entradasExecucao.append(entrada);
  return codigoExecucao;
}

bool PlataformaTeste::abreEndereco(const QUrl& url) {
  if (!enderecoPermitido(url) || !enderecosAbrem) return false;
  enderecos.append(url);
  return true;
}

AmbienteTeste::AmbienteTeste(bool criaPasta) {
  QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  // The keyboard behaves as in the program.
  teclado::instala();
  funcoesconexao::fechaconexoes();
  qputenv("PARVELA_SETTINGS", arquivoConfiguracoes().toLocal8Bit());
  const QString dados = dir_.path() + QStringLiteral("/TolvanePV");
  funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), dados);
  // No test reaches the machine's own serial devices.
  dispositivosseriais::definesistema([] { return QStringList(); });
  // Every test starts with no one signed in.
  sessao().sai();
  if (criaPasta) {
    QString erro;
    if (!pastadados::cria(dados, &erro)) qFatal("%s", qPrintable(erro));
  }
}

AmbienteTeste::~AmbienteTeste() {
  funcoesconexao::fechaconexoes();
  dispositivosseriais::definesistema({});
  sessao().sai();
  qunsetenv("PARVELA_SETTINGS");
}

QString AmbienteTeste::pasta() const { return dir_.path() + QStringLiteral("/TolvanePV/"); }

QString AmbienteTeste::arquivoConfiguracoes() const { return dir_.path() + QStringLiteral("/TolvanePV.ini"); }

QSqlDatabase AmbienteTeste::cadastros() { return funcoesconexao::conexao(funcoesconexao::Base::Cadastros); }
QSqlDatabase AmbienteTeste::suprema() { return funcoesconexao::conexao(funcoesconexao::Base::Suprema); }
