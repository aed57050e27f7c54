/*
 * Installs the subscriber side of the program: the lookups consultas answers with the contract
 * functions of funcoescadastromensalidades, the payment source the cash box lists and closes, and
 * the three subscriber windows, each registered and offered under one name.
 */
#include "subscribers/instalacao.h"

#include "core/caixa.h"
#include "core/consultas.h"
#include "core/janelas.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/frmcapturaimpressao.h"
#include "subscribers/frmrecepcao.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "subscribers/mensaiscaixa.h"

namespace {

// Each lookup forwards to the contract functions; disponivel answers true unconditionally.
class ConsultasMensalistasContratos : public ConsultasMensalistas {
 public:
  bool disponivel() const override { return true; }
  QString retornacodigoclientemensalidade(const QString& codigo) override {
    return funcoescadastromensalidades::retornacodigoclientemensalidade(codigo);
  }
  QString clientedaescolhida(const consultaslocaliza::Escolhida& escolhida) override {
    namespace fm = funcoescadastromensalidades;
    return fm::clientedocontrato(fm::carregamensalidadeescolhida(escolhida));
  }
  QString retornaplacamensalidade(const QString& codigo) override {
    return funcoescadastromensalidades::retornaplacamensalidade(codigo);
  }
  void coloremesespagos(QWidget* janela, int ano) override {
    // A window that is not a Frmcadastromensalidades, or null, fails the cast and is left
    // unchanged.
    if (auto* w = qobject_cast<Frmcadastromensalidades*>(janela)) w->coloremesespagos(ano);
  }
};

}  // namespace

void instalamensalistas() {
  // The function-local static is built once and outlives every call, so the pointer given to
  // consultas::instala stays valid.
  static ConsultasMensalistasContratos mensalistas;
  consultas::instala(&mensalistas);
  caixa::instalamensalidades(&mensaiscaixa::fonte());
  // Each window's name appears in both registra and oferece; renaming one call without the other
  // splits them.
  janelas::registra<Frmcadastromensalidades>(QStringLiteral("frmcadastromensalidades"));
  janelas::oferece<JanelaMensalidades>(QStringLiteral("frmcadastromensalidades"));
  janelas::registra<Frmcapturaimpressao>(QStringLiteral("frmcapturaimpressao"));
  janelas::oferece<JanelaCapturaImpressao>(QStringLiteral("frmcapturaimpressao"));
  janelas::registra<Frmrecepcao>(QStringLiteral("frmrecepcao"));
  janelas::oferece<JanelaRecepcao>(QStringLiteral("frmrecepcao"));
}
