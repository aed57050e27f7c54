/*
 * Installs the yard's share of the program. It sets an object that answers the core's yard
 * questions through funcoesentrada, the cash box's source of paid exits, the access window and the
 * yard windows under their names. instalaprograma then runs every subsystem's installer, the yard
 * last.
 */
#include "yard/instalacao.h"

#include "cashbox/instalacao.h"
#include "clients/instalacao.h"
#include "core/caixa.h"
#include "core/consultas.h"
#include "core/instalacao.h"
#include "core/janelas.h"
#include "operators/instalacao.h"
#include "payables/instalacao.h"
#include "subscribers/instalacao.h"
#include "tariffs/instalacao.h"
#include "yard/frmacesso.h"
#include "yard/frmentrada.h"
#include "yard/frmprincipal.h"
#include "yard/frmsaida.h"
#include "yard/funcoesentrada.h"
#include "yard/listapatio.h"
#include "yard/outrasjanelas.h"
#include "yard/saidascaixa.h"

namespace {

// Each override hands on to funcoesentrada or the main window; disponivel always answers true.
class ConsultasPatioPrincipal : public ConsultasPatio {
 public:
  bool disponivel() const override { return true; }
  bool verificaplacanopatio(const QString& placa) override { return funcoesentrada::verificaplacanopatio(placa); }
  bool alteraplacaentrada(const QString& codigo, const QString& placa) override {
    return funcoesentrada::alteraplacaentrada(codigo, placa);
  }
  // Turns the situation into the operator's text: empty for Aberta, a fixed refusal when the
  // vehicle already left, and for Alterada the row's own text followed by "Nada foi alterado.".
  QString alteraplacadalinha(const EntradaMostrada& linha, const QString& placa) override {
    switch (funcoesentrada::alteraplacaentrada(linha, placa)) {
      case funcoesentrada::Situacao::Aberta: return {};
      case funcoesentrada::Situacao::ForaDoPatio:
        return QStringLiteral("O veículo desta entrada já saiu do pátio. Nada foi alterado.");
      case funcoesentrada::Situacao::Alterada: break;
    }
    return funcoesentrada::textoalterada(linha) + QStringLiteral(" Nada foi alterado.");
  }
  void carregalistatemporeal() override { funcoesentrada::carregalistatemporeal(); }
  void antecipaprincipal() override { Frmprincipal::antecipa(); }
};

}  // namespace

void instalapatio() {
  // Static, so the pointer given to consultas::instala stays valid for the whole program.
  static ConsultasPatioPrincipal patio;
  consultas::instala(&patio);
  caixa::instalasaidas(&saidascaixa::fonte());
  outrasjanelas::instalaacesso();
  // The main and entry windows are registered and also offered under their names; the exit and
  // access windows are only registered.
  janelas::registra<Frmprincipal>(QStringLiteral("frmprincipal"));
  janelas::oferece<JanelaPrincipal>(QStringLiteral("frmprincipal"));
  janelas::registra<Frmentrada>(QStringLiteral("frmentrada"));
  janelas::oferece<JanelaEntrada>(QStringLiteral("frmentrada"));
  janelas::registra<Frmsaida>(QStringLiteral("frmsaida"));
  janelas::registra<Frmacesso>(QStringLiteral("frmacesso"));
}

void instalaprograma() {
  instalanucleo();
  instalaoperadores();
  instalatarifas();
  instalaclientes();
  instalapagar();
  instalamensalistas();
  instalacaixa();
  instalapatio();
}
