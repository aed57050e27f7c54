// The commands of the main window: the menu tree, the big buttons and the
// buttons of the yard-list panel, each with its permission number, the
// cash-box gate of the commands that move money, and what it opens.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "core/avisos.h"
#include "core/banco.h"
#include "core/datas.h"
#include "core/encerramento.h"
#include "core/frmabout.h"
#include "core/frmsubcadastros.h"
#include "core/funcoeslink.h"
#include "core/funcoeslocaliza.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "yard/frmprincipal.h"
#include "yard/listapatio.h"
#include "yard/outrasjanelas.h"

namespace outrasjanelas {

namespace {

// One row of kPermissoes: a window or command name paired with the permission number its work
// asks. permissaode looks names up here ignoring case.
struct PermissaoDe {
  const char* nome;
  int permissao;
};

// The work reached from other windows, by the menu command that does the
// same work: a registration window asks what its menu asks; the change of
// an entry's vehicle is entry work; the reversal list asks the reversal's.
const PermissaoDe kPermissoes[] = {
    {"frmcadastroclientes", permissao::Clientes},
    {"frmcadastroveiculos", permissao::Veiculos},
    {"frmcadastrooperadores", permissao::Operadores},
    {"frmcadastroestacionamento", permissao::DadosDoEstacionamento},
    {"cmdeditaceiculo", permissao::Veiculos},
    {"cmdmudacarro", permissao::EntradaDeVeiculos},
    {"mnuestornamensalide", permissao::EstornarMensalidade},
};

// The windows and commands whose work asks no permission by their name. Any
// name in neither list is refused, so that a new window is decided here
// before an operator reaches it.
const char* const kSemPermissao[] = {
    // Their menu commands ask none.
    "frmcadastrofornecedores", "frmcadastropagamentos", "frmcadastrocontasapagar", "frmdetalhesapagar",
    "frmcadastromensalidades", "frmrecepcao", "frmacesso", "frmAbout", "mnumensalidaderecebidas",
    // Each of their works asks its own permission: the main window's commands
    // that open them, and the entry, the exit and the cash box where they are done.
    "frmprincipal", "frmentrada", "frmsaida", "frmfluxodecaixa", "frmrelatorios", "frmconfiguracoes",
    "frmsubcadastros",
    // They serve the work of the window that opened them, which asked.
    "frmlocaliza", "frmcapturafoto", "frmcapturaimpressao", "frmaguarde", "frmfolhaderelatorio",
    // Before any operator.
    "frmsenha",
};

}  // namespace

// Here, beside the menu table, because a window's permission is its menu command's.
int permissaode(const QString& nome) {
  // The asked permissions are searched before the free list, so a name in both lists asks its
  // permission. For example, "FrmCadastroClientes" matches "frmcadastroclientes" ignoring case and
  // returns permissao::Clientes.
  for (const PermissaoDe& p : kPermissoes)
    if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0) return p.permissao;
  // Reached only when no entry in kPermissoes matched. A name listed here yields
  // permissao::Nenhuma, the value the commands table uses for "check nothing".
  for (const char* livre : kSemPermissao)
    if (nome.compare(QLatin1String(livre), Qt::CaseInsensitive) == 0) return permissao::Nenhuma;
  // Any name in neither list, such as a window added later, ends here and is refused.
  return permissao::Recusada;
}

}  // namespace outrasjanelas

namespace {

// The maker's pages opened from the help menu.
const char kManualOnline[] = "https://parvela.com.br/manual";
// Opened in the system browser by the "Perguntas e Respostas(online)" command through
// funcoeslink::abrelink.
const char kPerguntasRespostas[] = "https://parvela.com.br/perguntas-e-respostas";

// One row of kMenus. nivel is the depth (1 on the menu bar, 2 and 3 nested). nome becomes the
// object name and the key in itens_ and comandos_. legenda is the shown text. atalho is
// key-sequence text, or empty for none.
struct ItemMenu {
  int nivel;
  const char* nome;
  const char* legenda;
  const char* atalho;
};

// The menu tree in order; "-" is a separator line.
const ItemMenu kMenus[] = {
    {1, "mnuoperacoesprincipais", "Operações Principais", ""},
    {2, "mnuentradaveiculos", "Entrada de Veículos", "F1"},
    {2, "mnusaidaveiculos", "Saída de Veículos", "F2"},
    {2, "mnutelaunicaentrasai", "Entrada X Saída de Veículos (Tela Única)", "F3"},
    {2, "mnutrcinhos", "-", ""},
    {2, "mnuabrecaixa2", "Abrir Caixa", ""},
    {2, "mnucaixa", "Fechar Caixa", ""},
    {2, "mnutracinhosddd", "-", ""},
    {2, "mnutemporeal", "Estacionamento em Tempo Real", ""},
    {2, "mnutracinhuuusus", "-", ""},
    {2, "mnutrocaoperador", "Trocar de Operador", ""},
    {2, "mnusair", "Sair", ""},
    {1, "mnucadastros", "Cadastros", ""},
    {2, "mnucadastroveiculos", "Veículos", ""},
    {2, "mnuclientes", "Clientes", ""},
    {2, "mnucadastrofornecedores", "Fornecedores", ""},
    {2, "mnucadformasdepagamento", "Formas de Pagamento", ""},
    {2, "mnutracinhhhh", "-", ""},
    {2, "mnuoperadores", "Operadores", ""},
    {2, "mnucadastroestacionamento", "Estacionamento", ""},
    {2, "mnutrsgfdyd", "-", ""},
    {2, "mnusubcadastros", "Sub Cadastros", ""},
    {3, "mnufabricantes", "Fabricantes de Veículos", ""},
    {3, "mnusubcadastromotivo", "Motivos de Injeção de Capital", ""},
    {3, "mnumotivos", "Motivos de Sangria de Capital", ""},
    {3, "mnutiporecbimentos", "Tipos de Recebimento", ""},
    {1, "mnucaixagerl", "Controle do Caixa", ""},
    {2, "mnuferramentas", "Ferramentas && Funções", ""},
    {2, "mnufluxodecaixa", "Fluxo de Caixa", ""},
    {2, "mnutraff", "-", ""},
    {2, "mnucontasapagar", "Contas À Pagar", ""},
    {3, "mnunovaentrada", "Nova entrada de Conta À Pagar", ""},
    {3, "mnuvisualizaconstaspagar", "Visualizar Contas À Pagar", ""},
    {2, "mnutracinhosss", "-", ""},
    {2, "mnuretiradacapital", "Retirada de Capital", ""},
    {2, "mnuinjecaocapital", "Injeção de Capital", ""},
    {2, "mnutracinhh", "-", ""},
    {2, "mnuabrecaixa", "Abrir Caixa", ""},
    {2, "mnufecharcaixa", "Fechar Caixa", ""},
    {1, "mnucadmensalidades", "Mensalidades", ""},
    {2, "mnucadamenlistas", "Cadastro de Mensalistas", ""},
    {2, "mnutracinhos", "-", ""},
    {2, "mnuestornamensalide", "Estornar Mensalidade Recebida", ""},
    {2, "mnurecebimento", "Recebimento de Mensalidade", ""},
    {2, "mnurecepcaomensalistas", "Recepção de Mensalistas", ""},
    {1, "mnurelatorios", "Relatórios", ""},
    {2, "mnurelatoriofluxodecaixa", "Fluxo de Caixa Por Período", ""},
    {2, "mnufluxoporoperador", "Fluxo por Operador", ""},
    {2, "mnuacessos", "Acessos por Período", ""},
    {2, "mnutrtrrrt", "-", ""},
    {2, "mnumensalidaderecebidas", "Mensalidades Recebidas por Cliente", ""},
    {2, "mnurelatoriomensalistas", "Cadastro de Mensalistas", ""},
    {2, "mnutracinhs", "-", ""},
    {2, "mnurelatentradasadsaidadia", "Entradas e Saídas do Dia", ""},
    {1, "mnuconfiguracoes", "Configurações", ""},
    {2, "mnuexibir", "Exibir", ""},
    {3, "mnubotoesprincipais", "Botões Principais", ""},
    {3, "mnuestacionamento", "Estacionamento em Tempo Real", ""},
    {2, "mnutraciii", "-", ""},
    {2, "mnupadroessistema", "Padrões do Sistema", ""},
    {2, "mnutracocb", "-", ""},
    {2, "mnutarifa", "Tarifação do Estacionamento", ""},
    {1, "mnuajuda", "Ajuda", ""},
    {2, "mnumanualonline", "Manual Online", ""},
    {2, "mnuversaoatual", "Versão do Sistema", ""},
    {2, "mnuperguntasrespostas", "Perguntas e Respostas(online)", ""},
    {2, "mnuabout", "Sobre o Sistema", ""},
};

}  // namespace

// QHash::value gives null for a name montamenus never inserted. The command lambdas that call this
// dereference the result without a check.
QAction* Frmprincipal::item(const QString& nome) const { return itens_.value(nome); }

// Builds the whole menu bar from kMenus in a single pass, so the rows' order is the menu's order.
// Each action it makes triggers executa with its row name, so comandos_ decides what a click does.
void Frmprincipal::montamenus() {
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("barramenus"));
  // niveis[n] holds the menu most recently opened at level n, and slot 0 stays unused. A row of
  // level n is added to niveis[n - 1], so it must come after a row one level up that opened a
  // menu.
  QMenu* niveis[4] = {nullptr, nullptr, nullptr, nullptr};
  const int total = int(sizeof(kMenus) / sizeof(kMenus[0]));
  for (int i = 0; i < total; ++i) {
    const ItemMenu& m = kMenus[i];
    const QString nome = QString::fromUtf8(m.nome);
    const QString legenda = QString::fromUtf8(m.legenda);
    // A row is a submenu when the next row is deeper. "mnusubcadastros" (level 2) is followed by
    // "mnufabricantes" (level 3), so it becomes a submenu of Cadastros. The last row has no next
    // row and can never be a submenu.
    const bool temfilhos = i + 1 < total && kMenus[i + 1].nivel > m.nivel;
    QAction* acao = nullptr;
    // Level-1 rows always become menus on the bar, even if no rows follow them.
    if (m.nivel == 1 || temfilhos) {
      QMenu* menu = m.nivel == 1 ? barra->addMenu(legenda) : niveis[m.nivel - 1]->addMenu(legenda);
      menu->setObjectName(nome);
      // Later deeper rows attach here until another menu of the same level replaces this slot.
      niveis[m.nivel] = menu;
      // A submenu's own action is stored in itens_ too, but it gets no triggered connection, so
      // comandos_ is never consulted for it.
      acao = menu->menuAction();
    } else if (legenda == QLatin1String("-")) {
      acao = niveis[m.nivel - 1]->addSeparator();
    } else {
      acao = niveis[m.nivel - 1]->addAction(legenda);
      // An empty atalho skips the shortcut. Only the three main operations rows carry one, F1 to
      // F3.
      if (*m.atalho) {
        acao->setShortcut(QKeySequence(QString::fromLatin1(m.atalho)));
        // With WindowShortcut the key fires only while this window is the active one.
        acao->setShortcutContext(Qt::WindowShortcut);
      }
      // The name is captured by value and looked up in comandos_ at click time. A row with no
      // command there does nothing when clicked.
      connect(acao, &QAction::triggered, this, [this, nome]() { executa(nome); });
    }
    acao->setObjectName(nome);
    // insert replaces an earlier entry, so a repeated name would leave only the later action
    // reachable through item().
    itens_.insert(nome, acao);
  }
  // The two "Exibir" entries start ticked because their panels start shown. The lookups rely on
  // both names being rows of kMenus.
  for (const char* marcado : {"mnubotoesprincipais", "mnuestacionamento"}) {
    QAction* a = itens_.value(QLatin1String(marcado));
    a->setCheckable(true);
    a->setChecked(true);
  }
  // Switched off at design: nothing switches it on. The reception by
  // fingerprint is reached from its menu item.
  itens_.value(QStringLiteral("mnumanualonline"))->setEnabled(false);
}

// Fills comandos_ with, for each name, the permission to check, whether the cash-box gate applies,
// and the work to do. It then routes the buttons and the yard-list double-click through executa
// and connects the application notices to the handlers that refresh this window.
void Frmprincipal::ligacomandos() {
  using outrasjanelas::abre;
  using outrasjanelas::exibecontrole;
  using outrasjanelas::marcaopcao;
  // Each assignment through this alias replaces any earlier command of the same name.
  QHash<QString, Comando>& c = comandos_;

  // Shows a window after hiding the counter view (only when the window exists).
  const auto abreocultando = [this](const QString& nome) -> QWidget* {
    // When obtem returns null, the counter buttons stay visible and the callers skip their
    // follow-up steps.
    QWidget* w = outrasjanelas::obtem(nome);
    if (!w) return nullptr;
    picbotoes->hide();
    janelas::mostra(w);
    return w;
  };
  // The window is shown before it loads the list. The numbers 0 to 3 are passed by the four "Sub
  // Cadastros" rows in their menu order.
  const auto subcadastro = [](int lista) {
    Frmsubcadastros* w = frmsubcadastros();
    janelas::mostra(w);
    w->carregasubcadastro(lista);
  };
  // Opens the cash-flow window and shows one named panel in it, for example "Framesangria" for
  // "Retirada de Capital".
  const auto caixacompainel = [abreocultando](const QString& painel) {
    if (QWidget* w = abreocultando(QStringLiteral("frmfluxodecaixa"))) exibecontrole(w, painel, true);
  };
  // Opens the report window and ticks the report-type option with the given object name. Both
  // cash-flow report rows tick the same option.
  const auto relatorio = [](const QString& opcao) {
    if (QWidget* w = abre(QStringLiteral("frmrelatorios"))) marcaopcao(w, opcao);
  };
  // Takes a pointer to a JanelaConfiguracoes member and calls it only when the settings window
  // exposes that interface. For example, &JanelaConfiguracoes::janelacobranca selects the tariff
  // page.
  const auto configuracoes = [abreocultando](void (JanelaConfiguracoes::*pagina)()) {
    if (auto* w = outrasjanelas::interface<JanelaConfiguracoes>(abreocultando(QStringLiteral("frmconfiguracoes"))))
      (w->*pagina)();
  };

  // Operações Principais
  c[QStringLiteral("mnuentradaveiculos")] = {permissao::EntradaDeVeiculos, false,
                                             [] { abre(QStringLiteral("frmentrada"), true); }};
  // The second field true puts the command behind the cash-box gate: executa calls portacaixa()
  // after the permission check and drops the command when it returns false. Entry has no gate;
  // exit does.
  c[QStringLiteral("mnusaidaveiculos")] = {permissao::SaidaDeVeiculos, true,
                                           [] { abre(QStringLiteral("frmsaida"), true); }};
  c[QStringLiteral("mnutelaunicaentrasai")] = {permissao::Nenhuma, false, [] { abre(QStringLiteral("frmacesso")); }};
  // Both "Abrir Caixa" rows, here and under "Controle do Caixa", run the same handler with no
  // permission and no gate. The two "Fechar Caixa" rows do the same.
  c[QStringLiteral("mnuabrecaixa2")] = {permissao::Nenhuma, false, [this] { abrecaixa(); }};
  c[QStringLiteral("mnucaixa")] = {permissao::Nenhuma, false, [this] { fecharcaixa(); }};
  c[QStringLiteral("mnutemporeal")] = {permissao::EstacionamentoEmTempoReal, false, [this] { mostrapatio(); }};
  c[QStringLiteral("mnutrocaoperador")] = {permissao::Nenhuma, false, [this] { trocaoperador(); }};
  // "Sair" ends the program through encerramento with code 0.
  c[QStringLiteral("mnusair")] = {permissao::Nenhuma, false, [] { encerramento::encerra(0); }};
  // Cadastros
  c[QStringLiteral("mnucadastroveiculos")] = {permissao::Veiculos, false,
                                              [] { abre(QStringLiteral("frmcadastroveiculos")); }};
  // qobject_cast gives null when the opened window is not a JanelaCadastro, and then no new record
  // is started.
  c[QStringLiteral("mnuclientes")] = {permissao::Clientes, false, [] {
    if (auto* w = qobject_cast<JanelaCadastro*>(abre(QStringLiteral("frmcadastroclientes")))) w->novoregistro();
  }};
  c[QStringLiteral("mnucadastrofornecedores")] = {permissao::Nenhuma, false,
                                                  [abreocultando] { abreocultando(QStringLiteral("frmcadastrofornecedores")); }};
  c[QStringLiteral("mnucadformasdepagamento")] = {permissao::Nenhuma, false,
                                                  [abreocultando] { abreocultando(QStringLiteral("frmcadastropagamentos")); }};
  c[QStringLiteral("mnuoperadores")] = {permissao::Operadores, false,
                                        [abreocultando] { abreocultando(QStringLiteral("frmcadastrooperadores")); }};
  // In rental mode the same registration window is retitled for kiosks, both its title bar and the
  // text of its "Frameprincipal" control.
  c[QStringLiteral("mnucadastroestacionamento")] = {permissao::DadosDoEstacionamento, false, [] {
    QWidget* w = abre(QStringLiteral("frmcadastroestacionamento"));
    if (w && opcao::modoaluguel.ligada()) {
      w->setWindowTitle(QStringLiteral("Cadastro de Quiosque"));
      outrasjanelas::escrevetexto(w, QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Quiosque"));
    }
  }};
  // Of the four sub-registration lists, only the manufacturers list asks a permission.
  c[QStringLiteral("mnufabricantes")] = {permissao::Fabricantes, false, [subcadastro] { subcadastro(0); }};
  c[QStringLiteral("mnusubcadastromotivo")] = {permissao::Nenhuma, false, [subcadastro] { subcadastro(1); }};
  c[QStringLiteral("mnumotivos")] = {permissao::Nenhuma, false, [subcadastro] { subcadastro(2); }};
  c[QStringLiteral("mnutiporecbimentos")] = {permissao::Nenhuma, false, [subcadastro] { subcadastro(3); }};
  // Controle do Caixa
  c[QStringLiteral("mnuferramentas")] = {permissao::AjustarPermissoesDeAcesso, false, [abreocultando] {
    // "Ferramentas" shows the tools panel and hides the close-box panel of the same cash-flow
    // window, so only one of the two is visible.
    if (QWidget* w = abreocultando(QStringLiteral("frmfluxodecaixa"))) {
      exibecontrole(w, QStringLiteral("frameferramentasfluxo"), true);
      exibecontrole(w, QStringLiteral("Framefechacaixa"), false);
    }
  }};
  // Viewing the cash flow checks both the permission and the cash-box gate.
  c[QStringLiteral("mnufluxodecaixa")] = {permissao::FluxoDeCaixa, true, [abreocultando] {
    if (auto* w = outrasjanelas::interface<JanelaCaixa>(abreocultando(QStringLiteral("frmfluxodecaixa")))) w->exibefluxo();
  }};
  c[QStringLiteral("mnunovaentrada")] = {permissao::Nenhuma, false,
                                         [abreocultando] { abreocultando(QStringLiteral("frmcadastrocontasapagar")); }};
  c[QStringLiteral("mnuvisualizaconstaspagar")] = {permissao::Nenhuma, false,
                                                   [] { abre(QStringLiteral("frmdetalhesapagar")); }};
  c[QStringLiteral("mnuretiradacapital")] = {permissao::RetiradaDeCapital, true,
                                             [caixacompainel] { caixacompainel(QStringLiteral("Framesangria")); }};
  // The box the permission page shows as "Injeção de Capital" is 25.
  c[QStringLiteral("mnuinjecaocapital")] = {permissao::InjecaoDeCapital, true,
                                            [caixacompainel] { caixacompainel(QStringLiteral("Frameinjecao")); }};
  c[QStringLiteral("mnuabrecaixa")] = {permissao::Nenhuma, false, [this] { abrecaixa(); }};
  c[QStringLiteral("mnufecharcaixa")] = {permissao::Nenhuma, false, [this] { fecharcaixa(); }};
  // Mensalidades
  c[QStringLiteral("mnucadamenlistas")] = {permissao::Nenhuma, false, [] {
    // interface<> gives null when the window does not offer JanelaMensalidades, and then nothing
    // more happens.
    if (auto* w = outrasjanelas::interface<JanelaMensalidades>(abre(QStringLiteral("frmcadastromensalidades"))))
      w->janelamensalidade();
  }};
  // The reversal passes 52 and the received-payments report passes 5. What each value selects is
  // decided inside buscamensalidadesrecebidas.
  c[QStringLiteral("mnuestornamensalide")] = {permissao::EstornarMensalidade, false,
                                              [] { buscamensalidadesrecebidas(52); }};
  // Receiving needs no permission; the window's own reversal button asks for 9.
  c[QStringLiteral("mnurecebimento")] = {permissao::Nenhuma, false, [] {
    if (auto* w = outrasjanelas::interface<JanelaMensalidades>(abre(QStringLiteral("frmcadastromensalidades"))))
      w->recebimentodemensalidade();
  }};
  c[QStringLiteral("mnurecepcaomensalistas")] = {permissao::Nenhuma, false,
                                                 [] { abre(QStringLiteral("frmrecepcao")); }};
  // Relatórios
  c[QStringLiteral("mnurelatoriofluxodecaixa")] = {permissao::EmitirRelatorios, false,
                                                   [relatorio] { relatorio(QStringLiteral("opttiporelatorio_0")); }};
  // Flow by operator ticks the same report option as flow by period.
  c[QStringLiteral("mnufluxoporoperador")] = {permissao::EmitirRelatorios, false,
                                              [relatorio] { relatorio(QStringLiteral("opttiporelatorio_0")); }};
  c[QStringLiteral("mnuacessos")] = {permissao::EmitirRelatorios, false,
                                     [relatorio] { relatorio(QStringLiteral("opttiporelatorio_2")); }};
  // Unlike the other reports, this one asks no permission here.
  c[QStringLiteral("mnumensalidaderecebidas")] = {permissao::Nenhuma, false, [] { buscamensalidadesrecebidas(5); }};
  c[QStringLiteral("mnurelatoriomensalistas")] = {permissao::Nenhuma, false, [] {
    if (auto* w = outrasjanelas::interface<JanelaRelatorios>(abre(QStringLiteral("frmrelatorios"))))
      w->janelarelatoriomensalistas();
  }};
  c[QStringLiteral("mnurelatentradasadsaidadia")] = {permissao::EmitirRelatorios, false,
                                                     [this] { entradasesaidasdodia(); }};
  // Configurações
  c[QStringLiteral("mnubotoesprincipais")] = {permissao::Nenhuma, false,
                                              [this] { alternapainel(item(QStringLiteral("mnubotoesprincipais")), frameprincipal2); }};
  // The tick has already flipped when triggered fires. When it is ticked, mostrapatio shows the
  // panel and reloads the list; when it is unticked, alternapainel hides the panel.
  c[QStringLiteral("mnuestacionamento")] = {permissao::Nenhuma, false, [this] {
                                              QAction* a = item(QStringLiteral("mnuestacionamento"));
                                              if (a->isChecked()) mostrapatio();
                                              else alternapainel(a, Frameprincipal);
                                            }};
  c[QStringLiteral("mnupadroessistema")] = {permissao::ConfiguracaoPadraoDoSistema, false,
                                            [configuracoes] { configuracoes(&JanelaConfiguracoes::janelaconfiguracoes); }};
  c[QStringLiteral("mnutarifa")] = {permissao::TarifacaoDoEstacionamento, false,
                                    [configuracoes] { configuracoes(&JanelaConfiguracoes::janelacobranca); }};
  // Ajuda
  c[QStringLiteral("mnumanualonline")] = {permissao::Nenhuma, false,
                                          [] { funcoeslink::abrelink(QString::fromLatin1(kManualOnline)); }};
  // The version text joins the three build version numbers with dots.
  c[QStringLiteral("mnuversaoatual")] = {permissao::Nenhuma, false, [] {
    plataforma().mensagem(QStringLiteral("Versão do Sistema: %1.%2.%3")
                              .arg(PARVELA_VERSAO_MAIOR)
                              .arg(PARVELA_VERSAO_MENOR)
                              .arg(PARVELA_VERSAO_REVISAO),
                          Icone::Informacao);
  }};
  c[QStringLiteral("mnuperguntasrespostas")] = {
      permissao::Nenhuma, false, [] { funcoeslink::abrelink(QString::fromLatin1(kPerguntasRespostas)); }};
  c[QStringLiteral("mnuabout")] = {permissao::Nenhuma, false, [] { janelas::mostra(frmAbout()); }};
  // The buttons; the exit from the yard list asks the exit permission too.
  c[QStringLiteral("cmdentrada")] = c.value(QStringLiteral("mnuentradaveiculos"));
  // QHash::value copies the Comando, so the button and the menu row share the same permission,
  // gate and action. A later change to one entry does not reach the other.
  c[QStringLiteral("cmdsaida")] = c.value(QStringLiteral("mnusaidaveiculos"));
  // Exiting from the yard list checks the same permission and gate as the exit menu. The
  // double-click on the list reuses this command.
  c[QStringLiteral("cmdrealizasaida")] = {permissao::SaidaDeVeiculos, true, [this] { realizasaida(); }};
  c[QStringLiteral("listatemporeal")] = c.value(QStringLiteral("cmdrealizasaida"));
  // Showing or registering the vehicle is the work of the vehicles menu;
  // changing an entry's vehicle is entry work.
  c[QStringLiteral("cmdeditaceiculo")] = {outrasjanelas::permissaode(QStringLiteral("cmdeditaceiculo")), false,
                                          [this] { editaveiculo(); }};
  // The permission comes from permissaode, so this button asks what other windows are told for the
  // same name: entry permission for changing the vehicle.
  c[QStringLiteral("cmdmudacarro")] = {outrasjanelas::permissaode(QStringLiteral("cmdmudacarro")), false,
                                       [this] { mudacarro(); }};
  // "Voltar" only hides the yard panel and checks nothing.
  c[QStringLiteral("Cmdvoltar")] = {permissao::Nenhuma, false, [this] { Frameprincipal->hide(); }};

  // Each button's object name is its key in comandos_, so the names must match the keys above
  // exactly, including the capital C of "Cmdvoltar".
  for (QPushButton* b : {cmdentrada, cmdsaida, cmdrealizasaida, cmdeditaceiculo, cmdmudacarro, Cmdvoltar}) {
    const QString nome = b->objectName();
    connect(b, &QPushButton::clicked, this, [this, nome]() { executa(nome); });
  }
  // A double-click on any item, in any column, runs the exit command. executa does not receive
  // which item was clicked.
  connect(listatemporeal, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem*, int) { executa(QStringLiteral("listatemporeal")); });

  // What other windows change and this window shows.
  connect(&avisos(), &Avisos::configuracoessalvas, this, [this] {
    // After settings are saved, the buttons are repositioned. The serial ports are reloaded only
    // when retornacontrole reports a positive value.
    posicionabotoes();
    if (funcoesgerais::retornacontrole() > 0) funcoesgerais::carregaportasseriais(this);
  });
  connect(&avisos(), &Avisos::logoalterado, this, [this] { mostralogo(); });
  // The data folder changed: the cash box state and the yard list come from the new one.
  connect(&avisos(), &Avisos::pastatrocada, this, [this] { carrega(); });
  // Closing the settings window shows the yard panel again, which abreocultando's callers may have
  // left hidden.
  connect(&avisos(), &Avisos::configuracoesfechadas, this, [this] { Frameprincipal->show(); });
  // A true flag means the cash box is now closed, and the status text follows it.
  connect(&avisos(), &Avisos::estadocaixaalterado, this,
          [this](bool fechado) { defineestadocaixa(fechado ? textocaixafechado() : textocaixaaberto()); });
  connect(&avisos(), &Avisos::operadoralterado, this,
          [this](const QString&, const QString& nome, const QString& nivel) {
            // The label is built from the name and level. The first argument of the notice is
            // ignored.
            paineloperador->setText(QStringLiteral("Funcionário logado : ") + nome + QStringLiteral(" Nível: ") + nivel);
          });
  // The signed-in operator's permissions are kept in this window's list.
  funcoesacesso::definelistapermissoes(listapermissao);
}

// The logo path comes from the stored default text "caminhologo". An empty path clears the
// picture.
void Frmprincipal::mostralogo() {
  const QString logo = funcoesregistro::letextopadrao(QStringLiteral("caminhologo"));
  if (logo.isEmpty()) {
    fundologo->clear();
    return;
  }
  const QPixmap imagem(logo);
  // A path that fails to load leaves the previously shown picture in place.
  if (!imagem.isNull()) fundologo->setPixmap(imagem);
}

// An unknown name gives a default Comando whose acao is empty, so nothing runs and no check is
// made.
void Frmprincipal::executa(const QString& nome) {
  // The Comando is taken as a copy, so the action stays valid even if comandos_ is changed while
  // it runs.
  const Comando cmd = comandos_.value(nome);
  if (!cmd.acao) return;
  protegido([&] {
    // The permission is checked first and the gate second, so a refused permission never reaches
    // portacaixa. Nenhuma skips permite entirely.
    if (cmd.permissao != permissao::Nenhuma && !permite(cmd.permissao)) return;
    if (cmd.porta && !portacaixa()) return;
    cmd.acao();
  });
}

// This relies on the action having been made checkable in montamenus.
void Frmprincipal::alternapainel(QAction* acao, QWidget* painel) {
  // The tick has just changed with the click: the panel follows it.
  painel->setVisible(acao->isChecked());
}

// Each call both shows the panel and reloads the yard list, so reopening the panel refreshes it.
void Frmprincipal::mostrapatio() {
  Frameprincipal->show();
  funcoesentrada::carregalistatemporeal(listatemporeal);
}

// Today's date is used as both the start and the end of the period. The option ticked is the same
// one "Acessos por Período" uses, filtered to the signed-in operator's code.
void Frmprincipal::entradasesaidasdodia() {
  const QString operador = sessao().codigo();
  QWidget* w = outrasjanelas::abre(QStringLiteral("frmrelatorios"));
  if (!w) return;
  outrasjanelas::marcaopcao(w, QStringLiteral("opttiporelatorio_2"));
  const QString hoje = datas::dataHoje();
  // The report lands on the report sheet; the report window does not stay.
  if (auto* r = outrasjanelas::interface<JanelaRelatorios>(w)) r->gerarelatorioacessosperiodo(hoje, hoje, operador, true);
  // The report window is closed by name even when it did not offer JanelaRelatorios and so no
  // report was made.
  janelas::fecha(QStringLiteral("frmrelatorios"));
}
