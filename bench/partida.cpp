// The start-up child of parvela-bench: parvela's own start (the same lines as
// its main, the same libraries linked), ended once the operator could act.
//   parvela-bench-partida senha   until the sign-in window is painted
//   parvela-bench-partida entra   the first sign-in with the password "bench",
//                                 until the main window is painted with its
//                                 yard list
// Settings come from PARVELA_SETTINGS, as the benchmark sets them.
#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstring>

#include "bench/apoiobench.h"
#include "bench/silencio.h"
#include "core/encerramento.h"
#include "operators/frmsenha.h"
#include "operators/inicio.h"
#include "yard/frmprincipal.h"
#include "yard/instalacao.h"

int main(int argc, char** argv) {
  const bool entra = argc > 1 && std::strcmp(argv[1], "entra") == 0;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(silencio);
  // From here on, what parvela's main does.
  qputenv("QT_NO_GLIB", "1");
  QApplication app(argc, argv);
  instalaprograma();
  encerramento::instalasinais();
  // What the program asks on the way gets its default answer.
  PlataformaBench plataformabench;
  instalaPlataforma(&plataformabench);
  if (!inicio::inicia(app) || !esperapintura(frmsenha())) return 1;
  if (!entra) {
    avisapintada();
    return 0;
  }
  Frmsenha* senha = frmsenha();
  senha->txtsenha->setText(QStringLiteral("bench"));
  senha->cmdentrar_Click();
  Frmprincipal* p = frmprincipalaberto();
  const bool pintou = p && esperapintura(p);
  if (!pintou) std::fprintf(stderr, "partida: a janela principal não abriu\n");
  else if (p->listatemporeal->topLevelItemCount() == 0) std::fprintf(stderr, "partida: lista do pátio vazia\n");
  const bool ok = pintou && p->listatemporeal->topLevelItemCount() > 0;
  if (ok) avisapintada();
  instalaPlataforma(nullptr);
  return ok ? 0 : 1;
}
