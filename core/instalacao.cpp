/*
 * Installs the real platform and printer, then registers the core's shared windows by name, so any
 * subsystem can build each one on first use through janelas::instancia.
 */
#include "core/instalacao.h"

#include "core/frmabout.h"
#include "core/frmaguarde.h"
#include "core/frmfolhaderelatorio.h"
#include "core/frmlocaliza.h"
#include "core/frmsubcadastros.h"
#include "core/impressorareal.h"
#include "core/janelas.h"
#include "core/plataformareal.h"

void instalanucleo() {
  instalaplataformareal();
  instalaimpressorareal();
  // Names match without regard to case, and a repeated registration replaces the factory, so
  // running this again is harmless.
  janelas::registra<FrmAbout>(QStringLiteral("frmAbout"));
  janelas::registra<Frmaguarde>(QStringLiteral("frmaguarde"));
  janelas::registra<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio"));
  janelas::registra<Frmlocaliza>(QStringLiteral("frmlocaliza"));
  janelas::registra<Frmsubcadastros>(QStringLiteral("frmsubcadastros"));
}
