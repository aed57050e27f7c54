#include "payables/instalacao.h"

#include "core/avisos.h"
#include "core/janelas.h"
#include "core/protegido.h"
#include "payables/frmcadastrocontasapagar.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/frmcadastropagamentos.h"
#include "payables/frmdetalhesapagar.h"

void instalapagar() {
  janelas::registra<Frmcadastrofornecedores>(QStringLiteral("frmcadastrofornecedores"));
  janelas::registra<Frmcadastropagamentos>(QStringLiteral("frmcadastropagamentos"));
  janelas::registra<Frmcadastrocontasapagar>(QStringLiteral("frmcadastrocontasapagar"));
  janelas::registra<Frmdetalhesapagar>(QStringLiteral("frmdetalhesapagar"));
  // A sign-in ends with this notice, the main window open and the
  // operator's permissions loaded: the overview may follow.
  static const bool ligado = [] {
    QObject::connect(&avisos(), &Avisos::operadoralterado, &avisos(),
                     [] { protegido([] { abrecontasapagarcomsistema(); }); });
    return true;
  }();
  Q_UNUSED(ligado);
}
