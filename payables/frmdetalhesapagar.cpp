#include "payables/frmdetalhesapagar.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/datas.h"
#include "core/dinheiro.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/memoria.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "payables/contasapagar.h"
#include "payables/fornecedores.h"
#include "payables/frmcadastrocontasapagar.h"

namespace fc = funcoescadastrocontasapagar;

namespace {

const QString kNomeJanela = QStringLiteral("frmdetalhesapagar");
const QString kTitulo = QStringLiteral("Contas A Pagar");

// Columns of listacontasapagar.
enum Coluna { Chave = 0, Vencimento, Descricao, Fornecedor, Valor, Situacao, Codigo };

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  return b;
}

// The account as the row shows it, which a settlement holds the table to.
fc::LinhaLista listada(const QTreeWidgetItem* it) {
  fc::LinhaLista l;
  l.codigo = it->text(Codigo);
  l.descricao = it->text(Descricao);
  l.vencimento = it->text(Vencimento);
  l.valor = it->text(Valor);
  l.codigofornecedor = it->data(Fornecedor, Qt::UserRole).toString();
  return l;
}

// A row of a list read again is the bill a row of the list before showed:
// the same code and the same texts shown.
bool mesmaconta(const fc::LinhaLista& a, const fc::LinhaLista& b) {
  // A blank supplier is none, as an empty one.
  const auto fornecedor = [](const QString& c) { return c.trimmed().isEmpty() ? QString() : c; };
  return a.codigo == b.codigo && a.descricao == b.descricao && a.vencimento == b.vencimento && a.valor == b.valor &&
         fornecedor(a.codigofornecedor) == fornecedor(b.codigofornecedor);
}

// How many rows of the list hold each code.
QHash<QString, int> porcodigo(const QTreeWidget* lista) {
  QHash<QString, int> n;
  for (int i = 0; i < lista->topLevelItemCount(); ++i) ++n[lista->topLevelItem(i)->text(Codigo)];
  return n;
}

}  // namespace

Frmdetalhesapagar::Frmdetalhesapagar() {
  memoria::guardaliberada();
  setObjectName(kNomeJanela);
  setWindowTitle(kTitulo);
  montajanela();
  protegido([this] { carrega(); });
}

void Frmdetalhesapagar::carrega() {
  {
    const QDate hoje = datas::hoje();
    txtdatalimite->setText(
        datas::formataData(fc::limitepadrao(hoje, funcoesregistro::letextopadrao(QStringLiteral("contasapagar")))));
    {
      const QSignalBlocker b(chkinicializacomsistema);
      chkinicializacomsistema->setChecked(opcao::abrecontasapagar.ligada());
    }
    carregalistaapagar();
    verificapagamentosdodia(false);
    setWindowTitle(kTitulo + QStringLiteral(" - ") + funcoesgerais::dataporextenso(hoje, true));
    // The limit box disables the single settlement when it takes the focus:
    // the window opens on the list.
    listacontasapagar->setFocus();
  }
}

void Frmdetalhesapagar::relelistas() {
  protegido([this] {
    // A limit that is not a date reads nothing: the operator hears of it
    // from the refresh button, not from a window brought back.
    if (!fc::limitelista(txtdatalimite->text())) return;
    {
      const QSignalBlocker b(chkinicializacomsistema);
      chkinicializacomsistema->setChecked(opcao::abrecontasapagar.ligada());
    }
    relista();
    setWindowTitle(kTitulo + QStringLiteral(" - ") + funcoesgerais::dataporextenso(datas::hoje(), true));
  });
}

QList<QTreeWidgetItem*> Frmdetalhesapagar::marcados() const {
  QList<QTreeWidgetItem*> l;
  for (int i = 0; i < listacontasapagar->topLevelItemCount(); ++i)
    if (listacontasapagar->topLevelItem(i)->checkState(Chave) == Qt::Checked) l << listacontasapagar->topLevelItem(i);
  return l;
}

void Frmdetalhesapagar::relista() {
  // The ticks and the current row stay on the bills they were on: a row of
  // the same code and texts; a code the list held once and holds once
  // again keeps them whatever another counter changed in the bill (its
  // question shows it as stored). Where an older folder repeats a code, a
  // twin never takes the tick of the other.
  QList<fc::LinhaLista> marcadas;
  for (const QTreeWidgetItem* it : marcados()) marcadas << listada(it);
  const QTreeWidgetItem* atual = listacontasapagar->currentItem();
  const std::optional<fc::LinhaLista> linhaatual = atual ? std::optional(listada(atual)) : std::nullopt;
  const QHash<QString, int> antes = porcodigo(listacontasapagar);
  carregalistaapagar();
  const QHash<QString, int> depois = porcodigo(listacontasapagar);
  // Whether the row l of the list read now is the bill the row era showed.
  const auto eaconta = [&](const fc::LinhaLista& era, const fc::LinhaLista& l) {
    return mesmaconta(era, l) ||
           (era.codigo == l.codigo && antes.value(era.codigo) == 1 && depois.value(l.codigo) == 1);
  };
  QTreeWidgetItem* corrente = nullptr;
  {
    const QSignalBlocker b(listacontasapagar);
    for (int i = 0; i < listacontasapagar->topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = listacontasapagar->topLevelItem(i);
      const fc::LinhaLista l = listada(it);
      // Each tick goes to one row: of twins alike in every field, as many
      // stay ticked as the operator ticked.
      const auto m =
          std::find_if(marcadas.begin(), marcadas.end(), [&](const fc::LinhaLista& era) { return eaconta(era, l); });
      if (m != marcadas.end()) {
        it->setCheckState(Chave, Qt::Checked);
        marcadas.erase(m);
      }
      if (!corrente && linhaatual && eaconta(*linhaatual, l)) corrente = it;
    }
    if (corrente) listacontasapagar->setCurrentItem(corrente);
  }
  // The settle button the ticks still call for.
  const bool varias = possuimaisdeumselecionado();
  cmdmultiplasbaixas->setVisible(varias);
  cmddetalhesareceber->setVisible(!varias);
  habilitabaixa();
  verificapagamentosdodia(false);
}

void Frmdetalhesapagar::habilitabaixa() {
  // Over a list just read, "Efetuar Baixa" is as the window opens: it can be
  // pressed while there is a bill to tick or one is ticked (pressed with
  // none ticked it says what to do), and not over an empty list. Whatever
  // disabled it before the list was read says nothing of the list now.
  cmddetalhesareceber->setEnabled(listacontasapagar->topLevelItemCount() > 0);
}

void Frmdetalhesapagar::montajanela() {
  auto* principal = new QGroupBox(this);
  principal->setObjectName(QStringLiteral("Frameprincipal"));

  txtdatalimite = new QLineEdit(principal);
  txtdatalimite->setObjectName(QStringLiteral("txtdatalimite"));
  txtdatalimite->setMaximumWidth(110);
  cmdvisualizar = botao(QString(), "cmdvisualizar", principal);
  cmdvisualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  cmdvisualizar->setToolTip(QStringLiteral("Visualizar"));
  cmdpagamentosdodia = botao(QString(), "cmdpagamentosdodia", principal);
  cmdpagamentosdodia->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  cmdpagamentosdodia->setToolTip(QStringLiteral("PAGAMENTOS DO DIA"));

  listacontasapagar = new QTreeWidget(principal);
  listacontasapagar->setObjectName(QStringLiteral("listacontasapagar"));
  listacontasapagar->setRootIsDecorated(false);
  listacontasapagar->setAllColumnsShowFocus(true);
  listacontasapagar->setHeaderLabels({QString(), QStringLiteral("Vencimento"), QStringLiteral("Descrição"),
                                      QStringLiteral("Fornecedor"), QStringLiteral("Valor"), QStringLiteral("Situação"),
                                      QStringLiteral("codigo")});
  // The key column shows little beyond its check box; the others fit a
  // 1366-pixel screen beside the day's panel.
  const int larguras[] = {32, 100, 250, 220, 100, 110};
  for (int i = 0; i < 6; ++i) listacontasapagar->setColumnWidth(i, larguras[i]);
  listacontasapagar->setColumnHidden(Codigo, true);
  listacontasapagar->headerItem()->setTextAlignment(Valor, Qt::AlignRight);
  listacontasapagar->headerItem()->setTextAlignment(Situacao, Qt::AlignCenter);
  listacontasapagar->setMinimumSize(830, 220);

  lbltotal = new QLabel(QStringLiteral("R$ 0,00"), principal);
  lbltotal->setObjectName(QStringLiteral("lbltotal"));
  QFont f = lbltotal->font();
  f.setBold(true);
  lbltotal->setFont(f);

  cmddetalhesareceber = botao(QStringLiteral("Efetuar Baixa"), "cmddetalhesareceber", principal);
  cmdmultiplasbaixas = botao(QStringLiteral("Múltiplas Baixas"), "cmdmultiplasbaixas", principal);
  cmdmultiplasbaixas->hide();
  // The two settle buttons take turns in one place.
  for (QWidget* w : {static_cast<QWidget*>(cmddetalhesareceber), static_cast<QWidget*>(cmdmultiplasbaixas)}) {
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
  }
  cmdentrada = botao(QStringLiteral("Entrada de Contas"), "cmdentrada", principal);
  chkinicializacomsistema = new QCheckBox(QStringLiteral("&Inicializar com o sistema ?"), principal);
  chkinicializacomsistema->setObjectName(QStringLiteral("chkinicializacomsistema"));
  cmdsairareceber = botao(QStringLiteral("&Sair"), "cmdsairareceber", principal);

  Frame1 = new QGroupBox(QStringLiteral("PAGAMENTOS DO DIA"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  listapagamentos = new QTreeWidget(Frame1);
  listapagamentos->setObjectName(QStringLiteral("listapagamentos"));
  listapagamentos->setRootIsDecorated(false);
  listapagamentos->setHeaderLabels({QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("codigo")});
  listapagamentos->setColumnHidden(2, true);
  listapagamentos->setColumnWidth(0, 150);
  listapagamentos->setMinimumWidth(230);
  (new QVBoxLayout(Frame1))->addWidget(listapagamentos);

  auto* g = new QGridLayout(principal);
  auto* limite = new QHBoxLayout;
  limite->addWidget(new QLabel(QStringLiteral("Visualizar até:"), principal));
  limite->addWidget(txtdatalimite);
  limite->addWidget(cmdvisualizar);
  limite->addStretch();
  limite->addWidget(cmdpagamentosdodia);
  g->addLayout(limite, 0, 0);
  g->addWidget(listacontasapagar, 1, 0);
  auto* total = new QHBoxLayout;
  total->addStretch();
  total->addWidget(new QLabel(QStringLiteral("Total:"), principal));
  total->addWidget(lbltotal);
  g->addLayout(total, 2, 0);
  auto* comandos = new QHBoxLayout;
  auto* baixa = new QGridLayout;
  baixa->addWidget(cmddetalhesareceber, 0, 0);
  baixa->addWidget(cmdmultiplasbaixas, 0, 0);
  comandos->addLayout(baixa);
  comandos->addWidget(cmdentrada);
  comandos->addWidget(chkinicializacomsistema);
  comandos->addStretch();
  comandos->addWidget(cmdsairareceber);
  g->addLayout(comandos, 3, 0);
  g->setRowStretch(1, 1);

  auto* topo = new QHBoxLayout(this);
  topo->addWidget(principal, 1);
  topo->addWidget(Frame1);
  Frame1->hide();

  connect(cmdvisualizar, &QPushButton::clicked, this, [this] { protegido([this] { carregalistaapagar(); }); });
  connect(cmdpagamentosdodia, &QPushButton::clicked, this, [this] { verificapagamentosdodia(true); });
  connect(listacontasapagar, &QTreeWidget::itemClicked, this, [this] {
    protegido([this] {
      verificanomefornecedor();
      verificaselecionados();
    });
  });
  connect(listacontasapagar, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int coluna) {
    if (coluna == Chave) verificaselecionados();
  });
  connect(cmddetalhesareceber, &QPushButton::clicked, this, [this] { cmddetalhesareceber_Click(); });
  connect(cmdmultiplasbaixas, &QPushButton::clicked, this, [this] { cmdmultiplasbaixas_Click(); });
  connect(cmdentrada, &QPushButton::clicked, this, [this] { cmdentrada_Click(); });
  connect(chkinicializacomsistema, &QCheckBox::clicked, this, [this](bool marcado) {
    if (!opcao::abrecontasapagar.grava(marcado))
      plataforma().mensagem(funcoesregistro::textofalhagravacao(), Icone::Exclamacao);
  });
  connect(cmdsairareceber, &QPushButton::clicked, this, [] { janelas::fecha(kNomeJanela); });
  txtdatalimite->installEventFilter(this);
}

bool Frmdetalhesapagar::eventFilter(QObject* o, QEvent* e) {
  // The operator going to the limit box (a click, Tab, its shortcut), not
  // the focus coming back to it with the window brought to the front, whose
  // list was just read again.
  if (o == txtdatalimite && e->type() == QEvent::FocusIn) {
    switch (static_cast<QFocusEvent*>(e)->reason()) {
      case Qt::MouseFocusReason:
      case Qt::TabFocusReason:
      case Qt::BacktabFocusReason:
      case Qt::ShortcutFocusReason: cmddetalhesareceber->setEnabled(false); break;
      default: break;
    }
  }
  return QWidget::eventFilter(o, e);
}

void Frmdetalhesapagar::carregalistaapagar() {
  const auto limite = fc::limitelista(txtdatalimite->text());
  if (!limite) {
    plataforma().mensagem(QStringLiteral("Selecione uma data válida!"), Icone::Exclamacao);
    return;
  }
  cmdmultiplasbaixas->hide();
  cmddetalhesareceber->show();
  listacontasapagar->clear();
  const fc::Lista lista = fc::carregalistaapagar(*limite, datas::hoje());
  QList<QTreeWidgetItem*> itens;
  itens.reserve(lista.linhas.size());
  for (const fc::LinhaLista& l : lista.linhas) {
    auto* it = new QTreeWidgetItem({l.chave, l.vencimento, l.descricao, l.fornecedor, l.valor, l.situacao, l.codigo});
    it->setData(Fornecedor, Qt::UserRole, l.codigofornecedor);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(Chave, Qt::Unchecked);
    it->setTextAlignment(Valor, Qt::AlignRight | Qt::AlignVCenter);
    it->setTextAlignment(Situacao, Qt::AlignCenter);
    itens << it;
  }
  {
    const QSignalBlocker b(listacontasapagar);
    listacontasapagar->addTopLevelItems(itens);
  }
  lbltotal->setText(QStringLiteral("R$ ") + lista.total.formata());
  habilitabaixa();
}

void Frmdetalhesapagar::verificapagamentosdodia(bool exibemensagem) {
  listapagamentos->clear();
  const QString hoje = datas::dataHoje();
  for (int i = 0; i < listacontasapagar->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = listacontasapagar->topLevelItem(i);
    if (it->text(Vencimento) != hoje) continue;
    listapagamentos->addTopLevelItem(new QTreeWidgetItem({it->text(Descricao), it->text(Valor), it->text(Codigo)}));
  }
  if (listapagamentos->topLevelItemCount() == 0) {
    Frame1->hide();
    if (exibemensagem) plataforma().mensagem(QStringLiteral("Não há pagamentos no dia atual!"), Icone::Informacao);
  } else {
    Frame1->show();
  }
}

void Frmdetalhesapagar::verificanomefornecedor() {
  if (listacontasapagar->topLevelItemCount() == 0) return;
  QTreeWidgetItem* it = listacontasapagar->currentItem();
  if (it && it->isSelected()) {
    // The supplier of the bill the row shows, not of the first bill of its
    // code.
    const QString fornecedor = listada(it).codigofornecedor;
    const QString dica = QStringLiteral("Fornecedor: ") + fornecedor + QStringLiteral(" - ") +
                         funcoescadastrofornecedores::retornanomefornecedor(fornecedor.trimmed());
    for (int c = 0; c < listacontasapagar->columnCount(); ++c) it->setToolTip(c, dica);
    cmddetalhesareceber->setEnabled(true);
  } else {
    cmddetalhesareceber->setEnabled(false);
  }
}

bool Frmdetalhesapagar::possuimaisdeumselecionado() const {
  int marcados = 0;
  for (int i = 0; i < listacontasapagar->topLevelItemCount(); ++i)
    if (listacontasapagar->topLevelItem(i)->checkState(Chave) == Qt::Checked && ++marcados >= 2) return true;
  return false;
}

void Frmdetalhesapagar::verificaselecionados() {
  const bool varias = possuimaisdeumselecionado();
  cmdmultiplasbaixas->setVisible(varias);
  cmddetalhesareceber->setVisible(!varias);
  cmddetalhesareceber->setEnabled(true);
}

void Frmdetalhesapagar::cmddetalhesareceber_Click() {
  protegido([this] {
    const QList<QTreeWidgetItem*> lista = marcados();
    QTreeWidgetItem* marcado = lista.isEmpty() ? nullptr : lista.first();
    if (!marcado) {
      cmddetalhesareceber->setEnabled(false);
      plataforma().mensagem(QStringLiteral("Você deve selecionar uma conta na lista para efetuar a baixa!"),
                            Icone::Exclamacao);
      return;
    }
    // The bill the row shows, which an older folder may list beside another
    // of its code.
    const fc::LinhaLista l = listada(marcado);
    const std::optional<fc::Conta> conta = fc::lelistada(l);
    if (!conta) {
      if (const auto recusa = fc::conferelistadas({l})) plataforma().mensagem(recusa->mensagem, recusa->icone);
      relista();
      return;
    }
    auto* w = qobject_cast<Frmcadastrocontasapagar*>(janelas::instancia(QStringLiteral("frmcadastrocontasapagar")));
    if (!w) return;
    janelas::mostra(w);
    w->mostracontasapagar(*conta);
    janelas::fecha(kNomeJanela);
  });
}

void Frmdetalhesapagar::cmdmultiplasbaixas_Click() {
  protegido([this] {
    auto& p = plataforma();
    // A ticked bill paid, changed or removed at another counter since the
    // list was read refuses the batch before the operator answers anything
    // about it; the writing checks again.
    QList<fc::LinhaLista> listadas;
    for (const QTreeWidgetItem* it : marcados()) listadas << listada(it);
    if (const auto recusa = fc::conferelistadas(listadas)) {
      p.mensagem(recusa->mensagem, recusa->icone);
      relista();
      return;
    }
    if (p.pergunta(QStringLiteral("Deseja efetuar a baixa de Múltiplas Contas?"), Botoes::SimNao, Icone::Pergunta) !=
        Resposta::Sim)
      return;
    const QChar cr(13);
    QList<fc::Baixa> baixas;
    bool cancelado = false;
    for (const QTreeWidgetItem* it : marcados()) {
      const QString valor = it->text(Valor);
      const Resposta r = p.pergunta(
          QStringLiteral("Conta: ") + it->text(Descricao) + cr + QStringLiteral("Vencimento: ") + it->text(Vencimento) +
              cr + QStringLiteral("Valor: R$ ") + valor + cr + QStringLiteral("Fornecedor: ") + it->text(Fornecedor) +
              cr + QStringLiteral("Deseja efetuar a baixa da conta acima?"),
          Botoes::SimNaoCancelar, Icone::Pergunta);
      if (r == Resposta::Cancelar) {
        cancelado = true;
        break;
      }
      if (r != Resposta::Sim) continue;
      fc::Baixa baixa{it->text(Codigo), std::nullopt, listada(it)};
      bool pula = false;
      if (p.pergunta(QStringLiteral("Deseja alterar o valor do pagamento? Valor Normal: R$ ") + valor, Botoes::SimNao,
                     Icone::Pergunta, Resposta::Nao) == Resposta::Sim) {
        const Dinheiro normal = Dinheiro::leOuZero(valor);
        for (;;) {
          const auto novo = Dinheiro::le(p.entrada(QStringLiteral("Digite o novo valor do pagamento:") + cr +
                                                   QStringLiteral("Valor Normal: R$ ") + valor));
          // Without an amount there is nothing to settle with.
          if (!novo || *novo < Dinheiro()) {
            p.mensagem(QStringLiteral("Nenhum valor válido foi informado: a conta ") + it->text(Descricao) +
                           QStringLiteral(" não foi baixada."),
                       Icone::Exclamacao);
            pula = true;
            break;
          }
          if (*novo >= normal) {
            baixa.valor = novo;
            break;
          }
          const Resposta menor =
              p.pergunta(QStringLiteral("O valor inserido é menor que o valor da conta, confirma o pagamento?"),
                         Botoes::SimNaoCancelar, Icone::Pergunta);
          if (menor == Resposta::Sim) {
            baixa.valor = novo;
            break;
          }
          if (menor == Resposta::Cancelar) {
            pula = true;
            break;
          }
        }
      }
      if (pula) continue;
      // The bill the row shows; one changed meanwhile goes on to the
      // settlement, which refuses the batch and says so.
      const auto conta = fc::lelistada(*baixa.listada);
      if (!conta && !fc::existecontasapagar(baixa.codigo)) {
        p.mensagem(QStringLiteral("Registro de Conta A Pagar não localizado !!!"), Icone::Exclamacao);
        continue;
      }
      if (conta && conta->caixa) {
        p.mensagem(fc::textocaixafechado(), Icone::Exclamacao);
        continue;
      }
      baixas << baixa;
    }
    if (!baixas.isEmpty()) {
      const cadastro::Resultado r = fc::baixamultipla(baixas, datas::hoje());
      if (r.desfecho == cadastro::Desfecho::Mudou) {
        p.mensagem(r.mensagem, r.icone);
        relista();
        return;
      }
    }
    if (cancelado) return;
    p.mensagem(QStringLiteral("Múltiplas Contas Recebidas com Sucesso!"), Icone::Informacao);
    // The overview starts again from its default limit, as when it opens.
    carrega();
  });
}

void Frmdetalhesapagar::cmdentrada_Click() {
  protegido([this] {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMinimized();
    else showMinimized();
    if (QWidget* w = janelas::instancia(QStringLiteral("frmcadastrocontasapagar"))) janelas::mostra(w);
  });
}

void abrecontasapagarcomsistema() {
  if (!opcao::abrecontasapagar.ligada()) return;
  if (QWidget* w = janelas::instancia(kNomeJanela)) janelas::mostra(w);
}
