#pragma once
// Stand-ins for what a search hand-back reaches: the lookups of the other
// subsystems, answered by routines a test gives by their usual names and
// recorded as they are called, and windows carrying the controls of the
// windows that receive a choice.
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

#include "core/consultas.h"
#include "core/consultaslocaliza.h"

namespace devolucoes {

// The calls recorded, "routine|argument|..." (an object argument shows as
// "<objeto>").
QStringList& chamadas();

using Rotina = std::function<QVariant(const QVariantList&)>;
// The routines given; a lookup whose subsystem has no routine is not built.
QHash<QString, Rotina>& rotinas();
void registraRotina(const QString& nome, Rotina rotina);
// A routine that records its call and answers resposta.
void registraChamada(const QString& nome, const QVariant& resposta = {});
QVariant chama(const QString& nome, const QVariantList& argumentos);
bool temrotina(const char* modulo);

class ClientesTeste : public ConsultasClientes {
 public:
  bool disponivel() const override;
  QString retornarazaosocialcliente(const QString& codigo) override;
};

class VeiculosTeste : public ConsultasVeiculos {
 public:
  bool disponivel() const override;
  QString retornaplacaveiculo(const QString& codigo) override;
  // Recorded with the chosen row's code.
  QString placaescolhida(const consultaslocaliza::Escolhida& escolhida) override;
};

class PatioTeste : public ConsultasPatio {
 public:
  bool disponivel() const override;
  bool verificaplacanopatio(const QString& placa) override;
  bool alteraplacaentrada(const QString& codigo, const QString& placa) override;
  void carregalistatemporeal() override;
};

class MensalistasTeste : public ConsultasMensalistas {
 public:
  bool disponivel() const override;
  QString retornacodigoclientemensalidade(const QString& codigo) override;
  // Recorded with the chosen row's code.
  QString clientedaescolhida(const consultaslocaliza::Escolhida& escolhida) override;
  QString retornaplacamensalidade(const QString& codigo) override;
  void coloremesespagos(QWidget* janela, int ano) override;
};

// A permission check that allows every work, where a test stands for an
// operator who holds every permission.
class AcessoTeste : public ConsultasAcesso {
 public:
  bool disponivel() const override;
  bool permite(const QString& nome) override;
};

// The four lookups above, and a permission check that allows every work,
// installed for the life of this object; the ones installed before come back
// after it.
class Instaladas {
 public:
  Instaladas();
  ~Instaladas();
  ClientesTeste clientes;
  VeiculosTeste veiculos;
  PatioTeste patio;
  MensalistasTeste mensalistas;
  AcessoTeste acesso;

 private:
  ConsultasClientes* clientes_;
  ConsultasVeiculos* veiculos_;
  ConsultasPatio* patio_;
  ConsultasMensalistas* mensalistas_;
  ConsultasAcesso* acesso_;
};

// A destination window with controls of the given names: "txt" a text box,
// "lbl" a label, "Frame" a hidden frame, "cmd" a button, "Barra" a toolbar.
QWidget* destino(const QString& nome, const QStringList& controles, QWidget* w = nullptr);

// A registration window whose loader is the routine of that name.
class Cadastro : public QWidget, public JanelaCadastro {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro)
 public:
  Cadastro(const QString& nome, const QStringList& controles, const QString& carregador);
  void novoregistro() override {}
  void registroanterior() override {}
  void proximoregistro() override {}
  void salvaregistro() override {}
  void excluiregistro(const QString&) override {}
  void modificaregistro() override {}
  void carregaregistrocodigo(const QString& codigo) override;

 private:
  QString carregador_;
};

// The subscriber window: its loader, the client's received payments and the
// payments listed are recorded.
class Mensalidades : public Cadastro, public JanelaMensalidades {
  Q_OBJECT
  Q_INTERFACES(JanelaMensalidades)
 public:
  Mensalidades();
  void mensalidadesrecebidasdocliente(const QString& cliente) override;
  void janelamensalidade() override {}
  void recebimentodemensalidade() override {}
  void listarpagamentos(const QString& cliente, const QString& placa) override;
};

}  // namespace devolucoes
