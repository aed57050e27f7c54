/*
 * Wires the client and vehicle record routines into the core at start-up. Two adapters implement
 * the core's lookup interfaces by passing each call straight to the matching
 * funcoescadastroclientes or funcoescadastroveiculos routine, and keep no state of their own.
 * instalaclientes hands both adapters to consultas::instala, then registers and offers the client,
 * vehicle and photo windows under their names.
 */
#include "clients/instalacao.h"

#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/frmcapturafoto.h"
#include "clients/veiculos.h"
#include "core/consultas.h"
#include "core/janelas.h"

namespace {

class ConsultasClientesCadastro : public ConsultasClientes {
 public:
  // Always true: each lookup below is answered by forwarding it to the record routines.
  bool disponivel() const override { return true; }
  QString retornarazaosocialcliente(const QString& codigo) override {
    return funcoescadastroclientes::retornarazaosocialcliente(codigo);
  }
  QString retornacnpjcliente(const QString& codigo) override { return funcoescadastroclientes::retornacnpjcliente(codigo); }
  QString retornacgccliente(const QString& codigo) override { return funcoescadastroclientes::retornacgccliente(codigo); }
  QString retornatelcliente(const QString& codigo) override { return funcoescadastroclientes::retornatelcliente(codigo); }
  QString retornafaxcliente(const QString& codigo) override { return funcoescadastroclientes::retornafaxcliente(codigo); }
};

class ConsultasVeiculosCadastro : public ConsultasVeiculos {
 public:
  bool disponivel() const override { return true; }
  QString retornaplacaveiculo(const QString& codigo) override {
    return funcoescadastroveiculos::retornaplacaveiculo(codigo);
  }
  // A search row that is not a vehicle's, or is no longer stored as the list showed it, makes
  // leveiculoescolhido return nullopt, and the plate comes back empty.
  QString placaescolhida(const consultaslocaliza::Escolhida& escolhida) override {
    const auto v = funcoescadastroveiculos::leveiculoescolhido(escolhida);
    return v ? v->placa : QString();
  }
  QString descricaoveiculoplaca(const QString& placa) override {
    return funcoescadastroveiculos::descricaoveiculoplaca(placa);
  }
  QString retornafabricanteveiculo(const QString& placa) override {
    return funcoescadastroveiculos::retornafabricanteveiculo(placa);
  }
  QString retornamarcaveiculo(const QString& placa) override {
    return funcoescadastroveiculos::retornamarcaveiculo(placa);
  }
  QString retornacorveiculo(const QString& placa) override { return funcoescadastroveiculos::retornacorveiculo(placa); }
};

}  // namespace

void instalaclientes() {
  // Function-local statics outlive the call, so the pointers given to consultas::instala stay
  // valid for the rest of the run; a second call installs the same two objects again.
  static ConsultasClientesCadastro clientes;
  static ConsultasVeiculosCadastro veiculos;
  consultas::instala(&clientes);
  consultas::instala(&veiculos);
  // Each window is registered and offered under the same name text, so renaming one means changing
  // both calls of the pair.
  janelas::registra<Frmcadastroclientes>(QStringLiteral("frmcadastroclientes"));
  janelas::oferece<JanelaClientes>(QStringLiteral("frmcadastroclientes"));
  janelas::registra<Frmcadastroveiculos>(QStringLiteral("frmcadastroveiculos"));
  janelas::oferece<JanelaVeiculos>(QStringLiteral("frmcadastroveiculos"));
  janelas::registra<Frmcapturafoto>(QStringLiteral("frmcapturafoto"));
  janelas::oferece<JanelaCapturaFoto>(QStringLiteral("frmcapturafoto"));
}
