// The commands of the main window: the menu tree, the big buttons and the
// buttons of the yard-list panel, each with its permission number, the
// cash-box gate of the commands that move money, and what it opens.
#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "core/protegido.h"
#include "core/banco.h"
#include "core/datas.h"
#include "core/encerramento.h"
#include "core/frmabout.h"
#include "core/frmsubcadastros.h"
#include "core/funcoeslink.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "yard/frmprincipal.h"
#include "yard/outrasjanelas.h"

namespace {

// The maker's pages opened from the help menu.
const char kManualOnline[] = "https://parvela.com.br/manual";
const char kPerguntasRespostas[] = "https://parvela.com.br/perguntas-e-respostas";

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

QAction* Frmprincipal::item(const QString& nome) const { return itens_.value(nome); }

void Frmprincipal::montamenus() {
  QMenuBar* barra = menuBar();
  barra->setObjectName(QStringLiteral("barramenus"));
  QMenu* niveis[4] = {nullptr, nullptr, nullptr, nullptr};
  const int total = int(sizeof(kMenus) / sizeof(kMenus[0]));
  for (int i = 0; i < total; ++i) {
    const ItemMenu& m = kMenus[i];
    const QString nome = QString::fromUtf8(m.nome);
    const QString legenda = QString::fromUtf8(m.legenda);
    const bool temfilhos = i + 1 < total && kMenus[i + 1].nivel > m.nivel;
    QAction* acao = nullptr;
    if (m.nivel == 1 || temfilhos) {
      QMenu* menu = m.nivel == 1 ? barra->addMenu(legenda) : niveis[m.nivel - 1]->addMenu(legenda);
      menu->setObjectName(nome);
      niveis[m.nivel] = menu;
      acao = menu->menuAction();
    } else if (legenda == QLatin1String("-")) {
      acao = niveis[m.nivel - 1]->addSeparator();
    } else {
      acao = niveis[m.nivel - 1]->addAction(legenda);
      if (*m.atalho) {
        acao->setShortcut(QKeySequence(QString::fromLatin1(m.atalho)));
        acao->setShortcutContext(Qt::WindowShortcut);
      }
      connect(acao, &QAction::triggered, this, [this, nome]() { executa(nome); });
    }
    acao->setObjectName(nome);
    itens_.insert(nome, acao);
  }
  for (const char* marcado : {"mnubotoesprincipais", "mnuestacionamento"}) {
    QAction* a = itens_.value(QLatin1String(marcado));
    a->setCheckable(true);
    a->setChecked(true);
  }
  // Switched off at design: nothing switches them on.
  itens_.value(QStringLiteral("mnurecepcaomensalistas"))->setEnabled(false);
  itens_.value(QStringLiteral("mnumanualonline"))->setEnabled(false);
}

void Frmprincipal::ligacomandos() {
  using outrasjanelas::abre;
  using outrasjanelas::chama;
  using outrasjanelas::exibecontrole;
  using outrasjanelas::marcaopcao;
  QHash<QString, Comando>& c = comandos_;

  // Shows a window after hiding the counter view (only when the window exists).
  const auto abreocultando = [this](const QString& nome) -> QWidget* {
    QWidget* w = outrasjanelas::obtem(nome);
    if (!w) return nullptr;
    picbotoes->hide();
    janelas::mostra(w);
    return w;
  };
  const auto subcadastro = [](int lista) {
    Frmsubcadastros* w = frmsubcadastros();
    janelas::mostra(w);
    w->carregasubcadastro(lista);
  };
  const auto caixacompainel = [abreocultando](const QString& painel) {
    if (QWidget* w = abreocultando(QStringLiteral("frmfluxodecaixa"))) exibecontrole(w, painel, true);
  };
  const auto relatorio = [](const QString& opcao) {
    if (QWidget* w = abre(QStringLiteral("frmrelatorios"))) marcaopcao(w, opcao);
  };
  const auto configuracoes = [abreocultando](const char* pagina) {
    if (QWidget* w = abreocultando(QStringLiteral("frmconfiguracoes"))) chama(w, pagina);
  };

  // Operações Principais
  c[QStringLiteral("mnuentradaveiculos")] = {6, false, [] { abre(QStringLiteral("frmentrada"), true); }};
  c[QStringLiteral("mnusaidaveiculos")] = {7, true, [] { abre(QStringLiteral("frmsaida"), true); }};
  c[QStringLiteral("mnutelaunicaentrasai")] = {0, false, [] { abre(QStringLiteral("frmacesso")); }};
  c[QStringLiteral("mnuabrecaixa2")] = {0, false, [this] { abrecaixa(); }};
  c[QStringLiteral("mnucaixa")] = {0, false, [this] { fecharcaixa(); }};
  c[QStringLiteral("mnutemporeal")] = {8, false, [this] { Frameprincipal->show(); }};
  c[QStringLiteral("mnutrocaoperador")] = {0, false, [this] { trocaoperador(); }};
  c[QStringLiteral("mnusair")] = {0, false, [] { encerramento::encerra(0); }};
  // Cadastros
  c[QStringLiteral("mnucadastroveiculos")] = {5, false, [] { abre(QStringLiteral("frmcadastroveiculos")); }};
  c[QStringLiteral("mnuclientes")] = {2, false, [] {
    if (QWidget* w = abre(QStringLiteral("frmcadastroclientes"))) chama(w, "adicionaregistroclientes");
  }};
  c[QStringLiteral("mnucadastrofornecedores")] = {0, false,
                                                  [abreocultando] { abreocultando(QStringLiteral("frmcadastrofornecedores")); }};
  c[QStringLiteral("mnucadformasdepagamento")] = {0, false,
                                                  [abreocultando] { abreocultando(QStringLiteral("frmcadastropagamentos")); }};
  c[QStringLiteral("mnuoperadores")] = {4, false,
                                        [abreocultando] { abreocultando(QStringLiteral("frmcadastrooperadores")); }};
  c[QStringLiteral("mnucadastroestacionamento")] = {3, false, [] {
    QWidget* w = abre(QStringLiteral("frmcadastroestacionamento"));
    if (w && funcoesregistro::leopcao(QStringLiteral("11"))) {
      w->setWindowTitle(QStringLiteral("Cadastro de Quiosque"));
      outrasjanelas::escrevetexto(w, QStringLiteral("Frameprincipal"), QStringLiteral("Cadastro de Quiosque"));
    }
  }};
  c[QStringLiteral("mnufabricantes")] = {33, false, [subcadastro] { subcadastro(0); }};
  c[QStringLiteral("mnusubcadastromotivo")] = {0, false, [subcadastro] { subcadastro(1); }};
  c[QStringLiteral("mnumotivos")] = {0, false, [subcadastro] { subcadastro(2); }};
  c[QStringLiteral("mnutiporecbimentos")] = {0, false, [subcadastro] { subcadastro(3); }};
  // Controle do Caixa
  c[QStringLiteral("mnuferramentas")] = {35, false, [abreocultando] {
    if (QWidget* w = abreocultando(QStringLiteral("frmfluxodecaixa"))) {
      exibecontrole(w, QStringLiteral("frameferramentasfluxo"), true);
      exibecontrole(w, QStringLiteral("Framefechacaixa"), false);
    }
  }};
  c[QStringLiteral("mnufluxodecaixa")] = {1, true, [abreocultando] {
    if (QWidget* w = abreocultando(QStringLiteral("frmfluxodecaixa"))) outrasjanelas::chamabool(w, "exibefluxo", nullptr);
  }};
  c[QStringLiteral("mnunovaentrada")] = {0, false,
                                         [abreocultando] { abreocultando(QStringLiteral("frmcadastrocontasapagar")); }};
  c[QStringLiteral("mnuvisualizaconstaspagar")] = {0, false, [] { abre(QStringLiteral("frmdetalhesapagar")); }};
  c[QStringLiteral("mnuretiradacapital")] = {27, true, [caixacompainel] { caixacompainel(QStringLiteral("Framesangria")); }};
  // The box the permission page shows as "Injeção de Capital" is 25.
  c[QStringLiteral("mnuinjecaocapital")] = {25, true, [caixacompainel] { caixacompainel(QStringLiteral("Frameinjecao")); }};
  c[QStringLiteral("mnuabrecaixa")] = {0, false, [this] { abrecaixa(); }};
  c[QStringLiteral("mnufecharcaixa")] = {0, false, [this] { fecharcaixa(); }};
  // Mensalidades
  c[QStringLiteral("mnucadamenlistas")] = {0, false, [] {
    if (QWidget* w = abre(QStringLiteral("frmcadastromensalidades"))) chama(w, "janelamensalidade");
  }};
  c[QStringLiteral("mnuestornamensalide")] = {9, false, [] { funcoeslocaliza::abrelocaliza(QStringLiteral("frmprincipal"), 52); }};
  // The subscriber window itself asks for permission 9.
  c[QStringLiteral("mnurecebimento")] = {9, false, [] {
    if (QWidget* w = abre(QStringLiteral("frmcadastromensalidades"))) chama(w, "recebimentodemensalidade");
  }};
  c[QStringLiteral("mnurecepcaomensalistas")] = {0, false, [] { abre(QStringLiteral("frmrecepcao")); }};
  // Relatórios
  c[QStringLiteral("mnurelatoriofluxodecaixa")] = {31, false, [relatorio] { relatorio(QStringLiteral("opttiporelatorio_0")); }};
  c[QStringLiteral("mnufluxoporoperador")] = {31, false, [relatorio] { relatorio(QStringLiteral("opttiporelatorio_0")); }};
  c[QStringLiteral("mnuacessos")] = {31, false, [relatorio] { relatorio(QStringLiteral("opttiporelatorio_2")); }};
  c[QStringLiteral("mnumensalidaderecebidas")] = {0, false,
                                                  [] { funcoeslocaliza::abrelocaliza(QStringLiteral("frmprincipal"), 5); }};
  c[QStringLiteral("mnurelatoriomensalistas")] = {0, false, [] {
    if (QWidget* w = abre(QStringLiteral("frmrelatorios"))) chama(w, "janelarelatoriomensalistas");
  }};
  c[QStringLiteral("mnurelatentradasadsaidadia")] = {31, false, [this] { entradasesaidasdodia(); }};
  // Configurações
  c[QStringLiteral("mnubotoesprincipais")] = {0, false,
                                              [this] { alternapainel(item(QStringLiteral("mnubotoesprincipais")), frameprincipal2); }};
  c[QStringLiteral("mnuestacionamento")] = {0, false,
                                            [this] { alternapainel(item(QStringLiteral("mnuestacionamento")), Frameprincipal); }};
  c[QStringLiteral("mnupadroessistema")] = {52, false, [configuracoes] { configuracoes("janelaconfiguracoes"); }};
  c[QStringLiteral("mnutarifa")] = {13, false, [configuracoes] { configuracoes("janelacobranca"); }};
  // Ajuda
  c[QStringLiteral("mnumanualonline")] = {0, false,
                                          [] { funcoeslink::abrelink(QString::fromLatin1(kManualOnline)); }};
  c[QStringLiteral("mnuversaoatual")] = {0, false, [] {
    plataforma().mensagem(QStringLiteral("Versão do Sistema: %1.%2.%3")
                              .arg(PARVELA_VERSAO_MAIOR)
                              .arg(PARVELA_VERSAO_MENOR)
                              .arg(PARVELA_VERSAO_REVISAO),
                          Icone::Informacao);
  }};
  c[QStringLiteral("mnuperguntasrespostas")] = {
      0, false, [] { funcoeslink::abrelink(QString::fromLatin1(kPerguntasRespostas)); }};
  c[QStringLiteral("mnuabout")] = {0, false, [] { janelas::mostra(frmAbout()); }};
  // The buttons; the exit from the yard list asks the exit permission too.
  c[QStringLiteral("cmdentrada")] = c.value(QStringLiteral("mnuentradaveiculos"));
  c[QStringLiteral("cmdsaida")] = c.value(QStringLiteral("mnusaidaveiculos"));
  c[QStringLiteral("cmdrealizasaida")] = {7, true, [this] { realizasaida(); }};
  c[QStringLiteral("listatemporeal")] = c.value(QStringLiteral("cmdrealizasaida"));
  c[QStringLiteral("cmdeditaceiculo")] = {0, false, [this] { editaveiculo(); }};
  c[QStringLiteral("cmdmudacarro")] = {0, false, [this] { mudacarro(); }};
  c[QStringLiteral("Cmdvoltar")] = {0, false, [this] { Frameprincipal->hide(); }};

  for (QPushButton* b : {cmdentrada, cmdsaida, cmdrealizasaida, cmdeditaceiculo, cmdmudacarro, Cmdvoltar}) {
    const QString nome = b->objectName();
    connect(b, &QPushButton::clicked, this, [this, nome]() { executa(nome); });
  }
  connect(listatemporeal, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem*, int) { executa(QStringLiteral("listatemporeal")); });
}

void Frmprincipal::executa(const QString& nome) {
  const Comando cmd = comandos_.value(nome);
  if (!cmd.acao) return;
  protegido([&] {
    if (cmd.permissao > 0 && !permite(cmd.permissao)) return;
    if (cmd.porta && !portacaixa()) return;
    cmd.acao();
  });
}

void Frmprincipal::alternapainel(QAction* acao, QWidget* painel) {
  // The tick has just changed with the click: the panel follows it.
  painel->setVisible(acao->isChecked());
}

void Frmprincipal::entradasesaidasdodia() {
  const QString operador = funcoesregistro::leoperadoratual();
  QWidget* w = outrasjanelas::abre(QStringLiteral("frmrelatorios"));
  if (!w) return;
  outrasjanelas::marcaopcao(w, QStringLiteral("opttiporelatorio_2"));
  const QString hoje = datas::dataHoje();
  // The report lands on the report sheet; the report window does not stay.
  outrasjanelas::chama(w, "gerarelatorioacessosperiodo", {hoje, hoje, operador, true});
  janelas::fecha(QStringLiteral("frmrelatorios"));
}
