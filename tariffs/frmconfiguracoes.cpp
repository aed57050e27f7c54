/*
 * Builds the settings window with two faces stacked in one cell of the main frame. The system face
 * has a tab bar over four pages: general, receipts and monthly fees, readers, and special options.
 * The tariff face has eight pricing modes. janelaconfiguracoes and janelacobranca each show one
 * face and load it from configuracoes and funcoescadastrovalores, but skip the reload while
 * editadas_ marks unsaved operator edits on that face. The save buttons check the money boxes with
 * valoresvalidos, collect the controls into configuracoes::Sistema, or into Cobranca plus Valores,
 * write them and clear the face's mark. Showing, activating and closing the window hide or show
 * the main button bar.
 */
#include "tariffs/frmconfiguracoes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/avisos.h"
#include "core/banco.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/impressora.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/opcoes.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "tariffs/configuracoes.h"
#include "tariffs/tabelatpv.h"
#include "tariffs/valores.h"

namespace {

// Which control of the system face shows which option: a check box, or the
// first of two option buttons (the second is chosen when the option is off).
struct LigacaoOpcao {
  // The option whose code is read at load and used as the key at save.
  Opcao opcao;
  // Checked when the option is on. The save reads only this button.
  QAbstractButton* ligada;
  // Null for a check box. For an option pair it is the button checked when the option is off.
  QAbstractButton* desligada;
};

// One table serves both directions: janelaconfiguracoes sets each control from it and
// cmdsalvar_Click stores each l.ligada state. An option added here is therefore loaded and saved
// alike, and its widgets must exist before this is called.
QList<LigacaoOpcao> ligacoesopcoes(const Frmconfiguracoes* f) {
  return {{opcao::verificaestadocaixa, f->chkestadocaixa, nullptr},
          {opcao::recibocommargem, f->chkmargem, nullptr},
          {opcao::supremamanual, f->optmodosuprema[0], f->optmodosuprema[1]},
          {opcao::nitgenmanual, f->optmodonitgen[0], f->optmodonitgen[1]},
          {opcao::recibomensalista, f->chkrecibomensalista, nullptr},
          {opcao::recibosaida, f->chkrecibosaida, nullptr},
          {opcao::perguntarecibo, f->chkperguntarecibo, nullptr},
          {opcao::selecionatipo, f->chkselecionatipo, nullptr},
          {opcao::modoaluguel, f->chkmodoaluguel, nullptr},
          {opcao::sinalnaentrada, f->chksinal, nullptr},
          {opcao::formarecebimentonasaida, f->chkrecebimento, nullptr},
          {opcao::alteravalornasaida, f->chkalteravalor, nullptr},
          {opcao::cadastrorapido, f->chkcadrapido, nullptr},
          {opcao::acionanaentrada, f->chkhoracontrole[0], nullptr},
          {opcao::acionanasaida, f->chkhoracontrole[1], nullptr},
          {opcao::exibebotoescontrole, f->chkexibebotao, nullptr},
          {opcao::reciboentrada, f->chkreciboentrada, nullptr},
          {opcao::codigoexterno, f->chkcodexterno, nullptr},
          {opcao::entradaprimeiro, f->optposicao[0], f->optposicao[1]},
          {opcao::recibomensalidade, f->chkimprimerecibomensal, nullptr}};
}

}  // namespace

namespace {

// Turns this file's UTF-8 literals, accented letters included, into QString.
QString t(const char* s) { return QString::fromUtf8(s); }
// Long enough to be read; the operator's first key closes it sooner.
constexpr int kSegundosAvisoRecebimento = 15;
// Gives names such as optposicao_1 or txttabela_13. Later code finds boxes by these names with
// findChild, so they must stay unique within the window.
QString nomearray(const char* nome, int i) { return QString::fromLatin1(nome) + QLatin1Char('_') + QString::number(i); }

template <class T>
T* nomeia(T* w, const QString& nome) {
  // Names the widget and hands it back, so a widget can be created and named in one expression.
  w->setObjectName(nome);
  return w;
}

// A largura of 0 leaves the width free, as for the path boxes. Other boxes default to 70 pixels
// wide.
QLineEdit* caixa(QWidget* pai, const QString& nome, const QString& texto = QString(), int largura = 70) {
  auto* c = nomeia(new QLineEdit(texto, pai), nome);
  if (largura > 0) c->setMaximumWidth(largura);
  return c;
}
QCheckBox* marca(QWidget* pai, const QString& nome, const QString& legenda) {
  return nomeia(new QCheckBox(legenda, pai), nome);
}
QRadioButton* opcao(QWidget* pai, const QString& nome, const QString& legenda) {
  return nomeia(new QRadioButton(legenda, pai), nome);
}
QGroupBox* moldura(QWidget* pai, const QString& nome, const QString& legenda) {
  return nomeia(new QGroupBox(legenda, pai), nome);
}
QPushButton* botao(QWidget* pai, const QString& nome, const QString& legenda) {
  return nomeia(new QPushButton(legenda, pai), nome);
}
QLabel* rotulo(QWidget* pai, const QString& texto) { return new QLabel(texto, pai); }

using janelas::aotopo;
using janelas::guardalugar;

// A masked time box with nothing typed reads as the empty text, not ":".
QString textocaixa(const QLineEdit* c) {
  const QString texto = c->text();
  // An untouched masked box still holds its separator. Only a text that is just ":", once spaces
  // are trimmed, counts as empty; a half-typed "12:" is kept.
  if (!c->inputMask().isEmpty() && texto.trimmed() == QLatin1String(":")) return QString();
  return texto;
}

// Creates an option group of radio buttons named nome_0, nome_1, ...
QButtonGroup* grupo(QWidget* pai, const char* nome, const QStringList& legendas, QList<QRadioButton*>& botoes) {
  // Ids follow the order of legendas, so checkedId() is the index that gets stored. botoes must
  // start empty for botoes[i] to match id i.
  auto* g = new QButtonGroup(pai);
  for (int i = 0; i < legendas.size(); ++i) {
    botoes << opcao(pai, nomearray(nome, i), legendas.at(i));
    g->addButton(botoes.last(), i);
  }
  return g;
}

void seleciona(QList<QRadioButton*>& botoes, int indice) {
  // A stored index out of range, such as 5 for the three juros options or -1, falls back to the
  // first option rather than indexing past the list. botoes must not be empty.
  if (indice < 0 || indice >= botoes.size()) indice = 0;
  botoes.at(indice)->setChecked(true);
}

// Shown when the settings file refused a value.
QString textofalhaconfiguracoes() {
  // Names the settings file in the message so the operator knows which file cannot be written.
  return t("Não foi possível gravar as configurações no arquivo:\n") + funcoesregistro::arquivoconfiguracoes() +
         t("\n\nVerifique se o arquivo pode ser alterado e tente novamente.");
}

}  // namespace

Frmconfiguracoes::Frmconfiguracoes() {
  setObjectName(QStringLiteral("frmconfiguracoes"));
  setWindowTitle(t("Configurações do Sistema"));

  Frameprincipal = moldura(this, QStringLiteral("Frameprincipal"), t("Configurações do Sistema Parvela"));
  // The two faces share one place.
  auto* principal = new QGridLayout(Frameprincipal);
  // Both faces are built before the layout places them, because the addWidget calls below need
  // Frameconfiguracoes and framecobranca to exist.
  criafacesistema(Frameprincipal);
  criafacecobranca(Frameprincipal);
  principal->addWidget(Frameconfiguracoes, 0, 0);
  // Both faces take the same cell, 0,0. Only the one left visible takes space.
  principal->addWidget(framecobranca, 0, 0);
  guardalugar(Frameconfiguracoes);
  guardalugar(framecobranca);
  // The system face is the one seen until a janela* call chooses a face.
  framecobranca->hide();
  // Runs once, after every child has been built, because findChildren sees only widgets that exist
  // at the call. A box added to a face later would never mark it as edited.
  vigiaedicoes(Frameconfiguracoes);
  vigiaedicoes(framecobranca);

  // The main frame stays in the middle of the window, whatever its size.
  construcao::nomeio(Frameprincipal, this);
}

void Frmconfiguracoes::vigiaedicoes(QWidget* face) {
  // The user's own signals: none of them fires when the page loads a value.
  const auto editada = [this, face] { editadas_.insert(face); };
  // Each face gets its own lambda, so an edit marks only the face that holds the widget.
  for (QLineEdit* c : face->findChildren<QLineEdit*>()) connect(c, &QLineEdit::textEdited, this, editada);
  // Only checkable buttons are watched. Push buttons such as Salvar, Buscar or Alterar Logo would
  // otherwise mark the face as edited.
  for (QAbstractButton* b : face->findChildren<QAbstractButton*>())
    if (b->isCheckable()) connect(b, &QAbstractButton::clicked, this, editada);
  for (QComboBox* c : face->findChildren<QComboBox*>()) connect(c, &QComboBox::activated, this, editada);
  // actionTriggered fires for user actions only, so the setValue in VScroll1_Change does not count
  // as an edit.
  for (QAbstractSlider* s : face->findChildren<QAbstractSlider*>())
    connect(s, &QAbstractSlider::actionTriggered, this, editada);
}

// ---------------------------------------------------------------- system face

void Frmconfiguracoes::criafacesistema(QWidget* pai) {
  Frameconfiguracoes = nomeia(new QWidget(pai), QStringLiteral("Frameconfiguracoes"));
  auto* face = new QVBoxLayout(Frameconfiguracoes);
  // A bare tab bar, not a tab widget: the pages are separate frames stacked in one cell, and
  // selecionapagina shows the frame whose index matches the current tab.
  mp = nomeia(new QTabBar(Frameconfiguracoes), QStringLiteral("mp"));
  // Every tab in sight: the bar asks for the width of all of them.
  mp->setUsesScrollButtons(false);
  mp->setExpanding(false);
  face->addWidget(mp);
  auto* paginas = new QWidget(Frameconfiguracoes);
  auto* lugar = new QGridLayout(paginas);
  lugar->setContentsMargins(0, 0, 0, 0);
  face->addWidget(paginas);

  // Tab 1, "Geral".
  Framegeral = moldura(paginas, QStringLiteral("Framegeral"), QString());
  {
    auto* l = new QGridLayout(Framegeral);
    l->addWidget(rotulo(Framegeral, t("Botões Principais:")), 0, 0);
    // Button 0 stands for entradaprimeiro on and button 1 for off, through the LigacaoOpcao pair.
    grupoposicao_ = grupo(Framegeral, "optposicao", {t("Entrada - Saída"), t("Saída - Entrada")}, optposicao);
    l->addWidget(optposicao[0], 0, 1);
    l->addWidget(optposicao[1], 0, 2);
    chkselecionatipo = marca(Framegeral, QStringLiteral("chkselecionatipo"),
                             t("Selecionar Tipo de Veículo ao realizar Entrada"));
    l->addWidget(chkselecionatipo, 1, 0, 1, 3);
    const QStringList titulos{t("Caminho de Dados"), t("Caminho do banco de dados de impressões digitais")};
    // Filled with nulls first so that index 3 can be assigned directly further down.
    for (int i = 0; i < 4; ++i) txtcaminho << nullptr;
    for (int i = 0; i < 2; ++i) {
      auto* f = new QGroupBox(titulos.at(i), Framegeral);
      auto* fl = new QHBoxLayout(f);
      txtcaminho[i] = caixa(f, nomearray("txtcaminho", i), QString(), 0);
      // The system never gave these a use; they stay visible but unavailable.
      cmdbuscar << botao(f, nomearray("cmdbuscar", i), t("Buscar"));
      // Disabled buttons are still checkable-free push buttons, so vigiaedicoes ignores them.
      cmdbuscar.last()->setEnabled(false);
      fl->addWidget(txtcaminho[i], 1);
      fl->addWidget(cmdbuscar.last());
      l->addWidget(f, 2 + i, 0, 1, 3);
    }
    // This hidden box holds the stored logo path. janelaconfiguracoes tests it for a file before
    // loading the picture into logoempresa.
    txtcaminho[3] = caixa(Framegeral, QStringLiteral("txtcaminho_3"), QString(), 0);
    txtcaminho[3]->hide();
    logoempresa = nomeia(new QLabel(Framegeral), QStringLiteral("logoempresa"));
    logoempresa->setFixedSize(200, 120);
    logoempresa->setFrameShape(QFrame::Box);
    // Any image is stretched to the fixed 200 by 120 label, whatever its own proportions.
    logoempresa->setScaledContents(true);
    cmdalterarlogo = botao(Framegeral, QStringLiteral("cmdalterarlogo"), t("Alterar Logo"));
    cmdexcluirlogo = botao(Framegeral, QStringLiteral("cmdexcluirlogo"), t("Excluir Logo"));
    auto* logo = new QVBoxLayout;
    logo->addWidget(cmdalterarlogo);
    logo->addWidget(cmdexcluirlogo);
    logo->addStretch();
    l->addWidget(logoempresa, 4, 0, 1, 2);
    l->addLayout(logo, 4, 2);
    chkestadocaixa = marca(Framegeral, QStringLiteral("chkestadocaixa"),
                           t("Verificar Estado do Caixa ao Iniciar o Sistema"));
    l->addWidget(chkestadocaixa, 5, 0, 1, 3);
  }

  // Tab 2, "Recibo e Mensalidade".
  Framemensalidade = moldura(paginas, QStringLiteral("Framemensalidade"), QString());
  {
    auto* l = new QGridLayout(Framemensalidade);
    auto* recibo = new QGroupBox(t("Impressão de Recibo"), Framemensalidade);
    auto* rl = new QVBoxLayout(recibo);
    grupoimpressao_ = grupo(recibo, "opttipoimpressao",
                            {t("Não Imprimir Recibo"), t("Mini Impressora Matricial"),
                             t("Impressora Colorida (Jato de Tinta)")},
                            opttipoimpressao);
    for (auto* o : opttipoimpressao) rl->addWidget(o);
    chkrecibomensalista = marca(recibo, QStringLiteral("chkrecibomensalista"), t("Impressão de recibos para mensalistas"));
    chkreciboentrada = marca(recibo, QStringLiteral("chkreciboentrada"), t("Imprimir na Entrada"));
    chkperguntarecibo = marca(recibo, QStringLiteral("chkperguntarecibo"), t("Sempre perguntar antes de Imprimir Recibos"));
    chkrecibosaida = marca(recibo, QStringLiteral("chkrecibosaida"), t("Imprimir na Saída"));
    chkmargem = marca(recibo, QStringLiteral("chkmargem"), t("Imprimir Recibo com Margem"));
    for (auto* c : {chkrecibomensalista, chkreciboentrada, chkperguntarecibo, chkrecibosaida, chkmargem})
      rl->addWidget(c);
    rl->addWidget(rotulo(recibo, t("Impressora do Recibo:")));
    cboimpressorarecibo = nomeia(new QComboBox(recibo), QStringLiteral("cboimpressorarecibo"));
    cboimpressorarecibo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboimpressorarecibo->setMinimumContentsLength(20);
    rl->addWidget(cboimpressorarecibo);
    // Entry and exit receipts start disabled. acaoimpressao enables them once a mode other than
    // the first, "Não Imprimir Recibo", is chosen.
    chkreciboentrada->setEnabled(false);
    chkrecibosaida->setEnabled(false);
    l->addWidget(recibo, 0, 0, 2, 1);

    auto* mensal = new QGroupBox(t("Mensalidades"), Framemensalidade);
    auto* ml = new QGridLayout(mensal);
    ml->addWidget(rotulo(mensal, t("Valor Padrão: R$")), 0, 0);
    txtvalormensal = caixa(mensal, QStringLiteral("txtvalormensal"), QString(), 90);
    ml->addWidget(txtvalormensal, 0, 1);
    chkimprimerecibomensal = marca(mensal, QStringLiteral("chkimprimerecibomensal"), t("Emitir Recibo ao Receber Mensalidade"));
    ml->addWidget(chkimprimerecibomensal, 1, 0, 1, 2);
    l->addWidget(mensal, 0, 1);

    auto* juros = new QGroupBox(t("Juros "), Framemensalidade);
    auto* jl = new QGridLayout(juros);
    txtjuros = caixa(juros, QStringLiteral("txtjuros"), QString(), 90);
    jl->addWidget(txtjuros, 0, 0);
    grupojuros_ = grupo(juros, "optjuros", {t("Valor Diário"), t("Porcentagem"), t("Fixo")}, optjuros);
    for (int i = 0; i < 3; ++i) jl->addWidget(optjuros[i], 1 + i, 0);
    chkcobrajuros = marca(juros, QStringLiteral("chkcobrajuros"), t("Cobrança obrigatória de Juros"));
    chkdescontomensal = marca(juros, QStringLiteral("chkdescontomensal"), t("Permite Recebimento com Desconto"));
    jl->addWidget(chkcobrajuros, 4, 0);
    jl->addWidget(chkdescontomensal, 5, 0);
    l->addWidget(juros, 1, 1);
  }

  // Tab 3, "Leitores".
  Frameleitores = moldura(paginas, QStringLiteral("Frameleitores"), QString());
  {
    auto* l = new QGridLayout(Frameleitores);
    l->addWidget(rotulo(Frameleitores, t("Tecnologia Ótica")), 0, 0, 1, 3);
    // Options 1 and 2 have no text of their own; the labels picsuprema and picnitgen beside them
    // carry the names.
    grupoleitor_ = grupo(Frameleitores, "optleitor", {t("Não Utilizar leitor Biométrico"), QString(), QString()}, optleitor);
    l->addWidget(optleitor[0], 1, 0, 1, 3);
    l->addWidget(optleitor[1], 2, 0);
    l->addWidget(nomeia(rotulo(Frameleitores, t("Leitor Suprema")), QStringLiteral("picsuprema")), 2, 1);
    l->addWidget(optleitor[2], 3, 0);
    l->addWidget(nomeia(rotulo(Frameleitores, t("Leitor Nitgen")), QStringLiteral("picnitgen")), 3, 1);
    Framesuprema = moldura(Frameleitores, QStringLiteral("Framesuprema"), t("Suprema"));
    auto* sl = new QHBoxLayout(Framesuprema);
    grupomodosuprema_ = grupo(Framesuprema, "optmodosuprema", {t("Manual"), t("Auto")}, optmodosuprema);
    for (auto* o : optmodosuprema) sl->addWidget(o);
    Framenitgen = moldura(Frameleitores, QStringLiteral("Framenitgen"), t("Nitgen"));
    auto* nl = new QHBoxLayout(Framenitgen);
    grupomodonitgen_ = grupo(Framenitgen, "optmodonitgen", {t("Manual"), t("Auto")}, optmodonitgen);
    for (auto* o : optmodonitgen) nl->addWidget(o);
    l->addWidget(Framesuprema, 2, 2);
    l->addWidget(Framenitgen, 3, 2);
    // Both mode frames wait hidden until acaoleitor shows the one that belongs to the chosen
    // reader.
    Framesuprema->hide();
    Framenitgen->hide();
    auto* tempo = new QHBoxLayout;
    tempo->addWidget(rotulo(Frameleitores, t("Tempo de Visualização quando localizado:")));
    txttempolocalizado = caixa(Frameleitores, QStringLiteral("txttempolocalizado"), QString(), 40);
    // Two digits at most, and the validator lets only digits in. The upper limit shown by "(Max
    // 15)" is applied by configuracoes::limitatempolocalizado when the box loses focus or the page
    // is saved.
    txttempolocalizado->setMaxLength(2);
    txttempolocalizado->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txttempolocalizado));
    tempo->addWidget(txttempolocalizado);
    tempo->addWidget(rotulo(Frameleitores, t("Segundos")));
    tempo->addWidget(rotulo(Frameleitores, t("(Max 15)")));
    tempo->addStretch();
    l->addLayout(tempo, 4, 0, 1, 3);
  }

  // Tab 4, "Opções Especiais".
  Frameopcoesespeciais = moldura(paginas, QStringLiteral("Frameopcoesespeciais"), QString());
  {
    auto* l = new QGridLayout(Frameopcoesespeciais);
    chkcodexterno = marca(Frameopcoesespeciais, QStringLiteral("chkcodexterno"),
                          t("Solicitar Código Externo na Entrada do Veículo"));
    l->addWidget(chkcodexterno, 0, 0, 1, 2);
    auto* ctrl = new QGroupBox(t("Controlador de Dispositivos Elétricos (Cancelas,Catracas,etc)"), Frameopcoesespeciais);
    auto* cl = new QGridLayout(ctrl);
    grupocontrole_ = grupo(ctrl, "opttipocontrole", {t("Não Utilizar "), t("Placa Porta USB (USB ONE RELAY)")}, opttipocontrole);
    cl->addWidget(opttipocontrole[0], 0, 0);
    cl->addWidget(opttipocontrole[1], 1, 0);
    chkexibebotao = marca(ctrl, QStringLiteral("chkexibebotao"), t("Exibir Botões para acionamento manual"));
    cl->addWidget(chkexibebotao, 2, 0);
    chkhoracontrole << marca(ctrl, QStringLiteral("chkhoracontrole_0"), t("Acionar na ENTRADA"))
                    << marca(ctrl, QStringLiteral("chkhoracontrole_1"), t("Acionar na SAÍDA"));
    cl->addWidget(chkhoracontrole[0], 3, 0);
    cl->addWidget(chkhoracontrole[1], 4, 0);
    Frameporta = moldura(ctrl, QStringLiteral("Frameporta"), QString());
    auto* pl = new QHBoxLayout(Frameporta);
    pl->addWidget(rotulo(Frameporta, t("Porta")));
    comboportaserial = nomeia(new QComboBox(Frameporta), QStringLiteral("comboportaserial"));
#ifndef Q_OS_WIN
    // A board's device may be typed (/dev/ttyUSB0, a /dev/serial/by-id name)
    // besides the ones listed.
    comboportaserial->setEditable(true);
    // With NoInsert, a typed device name is saved through currentText without ever joining the
    // list.
    comboportaserial->setInsertPolicy(QComboBox::NoInsert);
    comboportaserial->setMinimumContentsLength(16);
    comboportaserial->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
#endif
    pl->addWidget(comboportaserial);
    // Hidden until acaocontrole sees the USB board option checked. It then shows this frame
    // together with frametempodispositivo.
    Frameporta->hide();
    frametempodispositivo = moldura(ctrl, QStringLiteral("frametempodispositivo"), QString());
    auto* tl = new QHBoxLayout(frametempodispositivo);
    tl->addWidget(rotulo(frametempodispositivo, t("Tempo de Acionamento:")));
    txttempo = caixa(frametempodispositivo, QStringLiteral("txttempo"), QString(), 40);
    txttempo->setMaxLength(2);
    // Digits only: the main window turns the text into the relay timer.
    txttempo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txttempo));
    VScroll1 = nomeia(new QScrollBar(Qt::Vertical, frametempodispositivo), QStringLiteral("VScroll1"));
    // The bar's position is not a time of its own: every value change goes through
    // VScroll1_Change, which writes the matching text into txttempo.
    VScroll1->setRange(0, 32767);
    VScroll1->setValue(0);
    // Kept to the text box's height so the bar sits beside it as a small up-and-down control.
    VScroll1->setFixedHeight(txttempo->sizeHint().height());
    tl->addWidget(txttempo);
    tl->addWidget(VScroll1);
    tl->addWidget(rotulo(frametempodispositivo, t("Segundos")));
    cl->addWidget(Frameporta, 0, 1, 2, 1);
    cl->addWidget(frametempodispositivo, 2, 1, 2, 1);
    l->addWidget(ctrl, 1, 0, 1, 2);

    chkcadrapido = marca(Frameopcoesespeciais, QStringLiteral("chkcadrapido"), t("Habilitar Cadastro Rápido de Veículos na Entrada"));
    chkalteravalor = marca(Frameopcoesespeciais, QStringLiteral("chkalteravalor"),
                           t("Permitir alterar valor A RECEBER na Saída do Veículo"));
    chkrecebimento = marca(Frameopcoesespeciais, QStringLiteral("chkrecebimento"), t("Selecionar Forma de Recebimento na Saída"));
    l->addWidget(chkcadrapido, 2, 0, 1, 2);
    l->addWidget(chkalteravalor, 3, 0, 1, 2);
    l->addWidget(chkrecebimento, 4, 0, 1, 2);
    l->addWidget(rotulo(Frameopcoesespeciais, t("Recebimento Padrão:")), 5, 0);
    combo1 = nomeia(new QComboBox(Frameopcoesespeciais), QStringLiteral("combo_1"));
    l->addWidget(combo1, 5, 1);
    chksinal = marca(Frameopcoesespeciais, QStringLiteral("chksinal"), t("Receber Sinal na Entrada"));
    l->addWidget(chksinal, 6, 0);
    Framevalorsinal = moldura(Frameopcoesespeciais, QStringLiteral("Framevalorsinal"), QString());
    auto* vl = new QHBoxLayout(Framevalorsinal);
    vl->addWidget(rotulo(Framevalorsinal, t("Valor do sinal R$")));
    txtsinal = caixa(Framevalorsinal, QStringLiteral("txtsinal"), QString(), 90);
    // Starts disabled; the toggled connection below then keeps the box in step with chksinal.
    txtsinal->setEnabled(false);
    vl->addWidget(txtsinal);
    l->addWidget(Framevalorsinal, 6, 1);
    chkmodoaluguel = marca(Frameopcoesespeciais, QStringLiteral("chkmodoaluguel"),
                           t("Habilitar modo \"Aluguel de Veículos\""));
    l->addWidget(chkmodoaluguel, 7, 0, 1, 2);
  }

  // The four pages share cell 0,0 of the grid, so only the page that is shown takes space.
  for (QGroupBox* f : {Framegeral, Framemensalidade, Frameleitores, Frameopcoesespeciais}) {
    lugar->addWidget(f, 0, 0);
    guardalugar(f);
    aotopo(f);
  }
  for (QWidget* w : {static_cast<QWidget*>(Framesuprema), static_cast<QWidget*>(Framenitgen),
                     static_cast<QWidget*>(Frameporta), static_cast<QWidget*>(frametempodispositivo)})
    guardalugar(w);
  // Geral stays visible, which matches tab 0 before any selection runs.
  Framemensalidade->hide();
  Frameleitores->hide();
  Frameopcoesespeciais->hide();

  auto* botoes = new QHBoxLayout;
  // Cmdvoltar is a list: index 0 is this face's Sair, and index 1, added by criafacecobranca, is
  // the tariff face's. Both call Cmdvoltar_Click.
  Cmdvoltar << botao(Frameconfiguracoes, QStringLiteral("Cmdvoltar_0"), t("&Sair"));
  cmdrestaurar = botao(Frameconfiguracoes, QStringLiteral("cmdrestaurar"), t("&Restaurar"));
  cmdsalvar = botao(Frameconfiguracoes, QStringLiteral("cmdsalvar"), t("&Salvar"));
  botoes->addStretch();
  botoes->addWidget(Cmdvoltar[0]);
  botoes->addWidget(cmdrestaurar);
  botoes->addWidget(cmdsalvar);
  face->addLayout(botoes);

  // Start state: "Saída - Entrada" and the first option of every other group.
  optposicao[1]->setChecked(true);
  // These checks happen before any connection exists, so none of the group actions runs during
  // construction.
  for (auto* g : {&opttipoimpressao, &optjuros, &optleitor, &optmodosuprema, &optmodonitgen, &opttipocontrole})
    (*g)[0]->setChecked(true);

  connect(mp, &QTabBar::currentChanged, this, [this](int) { selecionapagina(); });
  // idToggled fires both for the button turned off and for the one turned on. Acting only when
  // marcado is true runs each action once per change.
  connect(grupoleitor_, &QButtonGroup::idToggled, this, [this](int, bool marcado) { if (marcado) acaoleitor(); });
  connect(grupocontrole_, &QButtonGroup::idToggled, this, [this](int, bool marcado) { if (marcado) acaocontrole(); });
  connect(grupoimpressao_, &QButtonGroup::idToggled, this, [this](int, bool marcado) { if (marcado) acaoimpressao(); });
  // The payment combo is usable only while chkrecebimento is checked. The connection reacts to
  // changes, so the first load's setChecked is what sets it.
  connect(chkrecebimento, &QCheckBox::toggled, combo1, &QWidget::setEnabled);
  connect(chksinal, &QCheckBox::toggled, txtsinal, &QWidget::setEnabled);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { VScroll1_Change(v); });
  // The filter routes focus loss of these two boxes to their handlers; see eventFilter.
  txtjuros->installEventFilter(this);
  txttempolocalizado->installEventFilter(this);
  connect(cmdsalvar, &QPushButton::clicked, this, [this]() { cmdsalvar_Click(); });
  connect(cmdrestaurar, &QPushButton::clicked, this, [this]() { cmdrestaurar_Click(); });
  connect(Cmdvoltar[0], &QPushButton::clicked, this, [this]() { Cmdvoltar_Click(); });
  connect(cmdalterarlogo, &QPushButton::clicked, this, [this]() { cmdalterarlogo_Click(); });
  connect(cmdexcluirlogo, &QPushButton::clicked, this, [this]() { cmdexcluirlogo_Click(); });
}

void Frmconfiguracoes::configurapaginas() {
  // Blocks currentChanged while tabs are removed and added, so selecionapagina does not run on a
  // half-built bar. The caller runs it afterwards.
  const QSignalBlocker bloqueio(mp);
  while (mp->count() > 0) mp->removeTab(0);
  const QStringList nomes{t("Geral"), t("Recibo e Mensalidade"), t("Leitores"), t("Opções Especiais")};
  const QStringList chaves{QStringLiteral("config1"), QStringLiteral("config3"), QStringLiteral("config4"),
                           QStringLiteral("config5")};
  for (int i = 0; i < nomes.size(); ++i) {
    mp->addTab(nomes.at(i));
    // Each tab keeps its key string as tab data, at the same index as its page frame.
    mp->setTabData(i, chaves.at(i));
  }
  mp->setCurrentIndex(0);
  // Tabs that arrive while the face is hidden do not reach the layout by
  // themselves: without this the bar comes back with no height.
  mp->setFixedHeight(mp->sizeHint().height());
}

void Frmconfiguracoes::selecionapagina() {
  // Also shows the face itself. After all pages are hidden, only the page at the current index
  // comes back; an index of -1, with no tabs, leaves every page hidden.
  Frameconfiguracoes->show();
  const QList<QGroupBox*> frames{Framegeral, Framemensalidade, Frameleitores, Frameopcoesespeciais};
  for (QGroupBox* f : frames) f->hide();
  const int i = mp->currentIndex();
  if (i >= 0 && i < frames.size()) frames.at(i)->show();
}

void Frmconfiguracoes::acaoleitor() {
  // Both frames are hidden first, so moving from one reader to the other, or to none, leaves at
  // most one shown.
  Framesuprema->hide();
  Framenitgen->hide();
  if (optleitor[1]->isChecked()) Framesuprema->show();
  if (optleitor[2]->isChecked()) Framenitgen->show();
}

void Frmconfiguracoes::acaocontrole() {
  // Only the second option, the USB board, shows the port and time frames. "Não Utilizar" hides
  // both.
  const bool usa = opttipocontrole[1]->isChecked();
  Frameporta->setVisible(usa);
  frametempodispositivo->setVisible(usa);
}

void Frmconfiguracoes::carregaimpressorarecibo(const QString& guardada) {
  cboimpressorarecibo->clear();
  // The first item carries empty data for the system default printer. An empty stored value
  // therefore finds it at index 0.
  cboimpressorarecibo->addItem(t("Impressora Padrão do Sistema"), QString());
  for (const QString& fila : impressora().filas()) cboimpressorarecibo->addItem(fila, fila);
  // A queue chosen before and absent now (printer off, CUPS stopped) stays chosen.
  int i = cboimpressorarecibo->findData(guardada);
  // Example: stored queue "Recibo" with only queues A and B listed is appended as a fourth item
  // and selected, so saving without touching the combo writes "Recibo" back.
  if (i < 0) {
    cboimpressorarecibo->addItem(guardada, guardada);
    i = cboimpressorarecibo->count() - 1;
  }
  cboimpressorarecibo->setCurrentIndex(i);
}

void Frmconfiguracoes::acaoimpressao() {
  // Any printing mode other than option 0 enables the entry and exit receipt boxes. Their checked
  // state is left as it is.
  const bool imprime = !opttipoimpressao[0]->isChecked();
  chkreciboentrada->setEnabled(imprime);
  chkrecibosaida->setEnabled(imprime);
}

// Rewrites the box with configuracoes::formatajuros. It runs on focus loss and again at the start
// of cmdsalvar_Click.
void Frmconfiguracoes::txtjuros_LostFocus() { txtjuros->setText(configuracoes::formatajuros(txtjuros->text())); }

void Frmconfiguracoes::txttempolocalizado_LostFocus() {
  // Rewrites the box with configuracoes::limitatempolocalizado, both on focus loss and at save.
  txttempolocalizado->setText(configuracoes::limitatempolocalizado(txttempolocalizado->text()));
}

void Frmconfiguracoes::VScroll1_Change(int valor) {
  bool volta = false;
  // tempoacionamento returns the text for this position and sets volta when the position is beyond
  // what it accepts.
  txttempo->setText(configuracoes::tempoacionamento(valor, &volta));
  // setValue emits valueChanged again, so this slot runs once more with kPosicaoMaximaBarra. That
  // second run's text is what remains.
  if (volta) VScroll1->setValue(configuracoes::kPosicaoMaximaBarra);
}

void Frmconfiguracoes::janelaconfiguracoes() {
  // The tariff face is hidden first, since both faces share the frame.
  framecobranca->hide();
  Frameprincipal->setTitle(t("Configurações do Sistema Parvela"));
  // With unsaved edits, no control is reloaded: the tabs, the current page and everything typed
  // stay as they were.
  if (editadas_.contains(Frameconfiguracoes)) {
    // Back on the tab the operator left. The payment kinds are read again,
    // the chosen one found by its code: saved by its place in the list, it
    // must be the place in the list as it stands now.
    funcoesgerais::relecombodados(this, 3, 1, false);
    selecionapagina();
    return;
  }
  // Rebuilding the tabs also resets the current tab to Geral.
  configurapaginas();
  selecionapagina();

  // Every value below comes from this one read.
  const configuracoes::Sistema s = configuracoes::lesistema();

  // Emptied first, so that opening the face again does not repeat the items.
  combo1->clear();
  funcoesgerais::carregacombodados(this, 3, 1);
  const configuracoes::PosicaoRecebimento recebimento =
      configuracoes::posicaorecebimento(s.recebimentopadrao(), funcoesgerais::itensdocombo(combo1));
  if (recebimento.indice) combo1->setCurrentIndex(*recebimento.indice);

  // Index 2 of txtcaminho is never set here. Only the data path, the fingerprint path and the
  // hidden logo path are loaded.
  txtcaminho[0]->setText(s.caminhopadrao);
  txtcaminho[1]->setText(s.caminhoimpressao);
  txtcaminho[3]->setText(s.caminhologo);

  txttempolocalizado->setText(s.tempolocalizado);
  txtjuros->setText(s.juros);
  txtsinal->setText(s.sinal);
  txttempo->setText(s.tempo);
  txtvalormensal->setText(s.valormensal);

  // In the numeric order of the options; a box that changes runs its action.
  for (const LigacaoOpcao& l : ligacoesopcoes(this)) {
    const bool ligada = s.opcao(l.opcao.codigo());
    // For a pair, checking either button clears the other through their exclusive QButtonGroup, so
    // one setChecked(true) is enough.
    if (l.desligada) (ligada ? l.ligada : l.desligada)->setChecked(true);
    else l.ligada->setChecked(ligada);
  }

  carregaimpressorarecibo(s.impressorarecibo);
  funcoesgerais::carregaportasseriais(this);
  bool numero = false;
  const int porta = s.portacom.trimmed().toInt(&numero);
  // Only a whole number inside the list's range selects an item. Any other text leaves the
  // selection that carregaportasseriais made.
  if (numero && porta >= 0 && porta < comboportaserial->count()) comboportaserial->setCurrentIndex(porta);

  // Selecting an option of a group runs its action, also when it was
  // already the selected one, so the frames always match the stored value.
  seleciona(optjuros, s.tipojuros);
  seleciona(opttipoimpressao, s.tipoimpressao);
  acaoimpressao();
  seleciona(optleitor, s.leitor);
  acaoleitor();
  seleciona(opttipocontrole, s.controle);
  acaocontrole();

  logoempresa->clear();
  // The picture is loaded only when the file exists and decodes. Otherwise the label stays empty
  // after the clear above.
  if (funcoesgerais::arquivoexiste(txtcaminho[3]->text())) {
    const QPixmap logo(txtcaminho[3]->text());
    if (!logo.isNull()) logoempresa->setPixmap(logo);
  }

  // Said here, where the operator can choose another kind, and not at each
  // exit, which just proposes none. The page has only just opened and the
  // operator may be typing already: the message never takes the keyboard.
  if (!recebimento.sumido.isEmpty())
    funcoesgerais::mensagemtemporizada(configuracoes::textorecebimentosumido(recebimento), kSegundosAvisoRecebimento,
                                       t("Parvela"), Icone::Exclamacao);
}

namespace {

// What the operator reads beside a box: its frame's title and the caption
// before it in its layout.
QString legendacaixa(const QLineEdit* c) {
  // Builds the name used in the invalid-amount message. Traces: txtvalorhora gives "Hora ou Fração
  // - Valor"; txtsinal, whose frame has no title, gives "Valor do sinal"; txtjuros, with no label
  // to its left, gives "Juros".
  QStringList partes;
  QWidget* pai = c->parentWidget();
  if (auto* g = qobject_cast<QGroupBox*>(pai); g && !g->title().trimmed().isEmpty()) partes << g->title().trimmed();
  QLayout* l = pai ? pai->layout() : nullptr;
  // indexOf needs a non-const pointer; the box itself is not changed.
  const int i = l ? l->indexOf(const_cast<QLineEdit*>(c)) : -1;
  QLabel* rotuloantes = nullptr;
  // In a grid the caption is the nearest label to the left on the same row. In a box layout it is
  // the item just before the box.
  if (auto* grade = qobject_cast<QGridLayout*>(l); grade && i >= 0) {
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
    // itemAtPosition returns null for an empty cell, so the search keeps moving left until it
    // finds a label or reaches column 0.
    for (int k = coluna - 1; k >= 0 && !rotuloantes; --k)
      if (QLayoutItem* item = grade->itemAtPosition(linha, k)) rotuloantes = qobject_cast<QLabel*>(item->widget());
  } else if (l && i > 0) {
    // A spacer or nested layout has no widget, and qobject_cast of null stays null, so no caption
    // is used.
    rotuloantes = qobject_cast<QLabel*>(l->itemAt(i - 1)->widget());
  }
  if (rotuloantes && !rotuloantes->text().trimmed().isEmpty()) {
    QString texto = rotuloantes->text().trimmed();
    // "Valor do sinal R$" names the box "Valor do sinal", as the entry's
    // "Sinal Pago: R$" names it "Sinal Pago".
    const auto semfinal = [&texto] {
      while (texto.endsWith(QLatin1Char(':'))) texto = texto.chopped(1).trimmed();
    };
    semfinal();
    // semfinal runs again after "R$" is cut, so "Valor R$:" first becomes "Valor R$" and then
    // "Valor".
    if (texto.endsWith(QLatin1String("R$"))) texto = texto.chopped(2).trimmed();
    semfinal();
    partes << texto;
  }
  // Joined with " - ". With neither a title nor a caption, the result is the empty text.
  return partes.join(QStringLiteral(" - "));
}

}  // namespace

// Refuses a save while a money box holds what is not an amount, naming it
// and putting the cursor in it.
bool Frmconfiguracoes::valoresvalidos(const QList<QLineEdit*>& caixas) {
  QList<QPair<QString, QString>> textos;
  // Each box goes out as its object name and its text. configuracoes::caixainvalida answers with
  // the name of a refused box, or with the empty text.
  for (QLineEdit* c : caixas) textos.append({c->objectName(), c->text()});
  const QString invalida = configuracoes::caixainvalida(textos);
  if (invalida.isEmpty()) return true;
  // Found again by that name. If no child matches, the message goes out without a caption and
  // focus stays where it was.
  auto* c = findChild<QLineEdit*>(invalida);
  plataforma().mensagem(configuracoes::textocaixainvalida(c ? legendacaixa(c) : QString()), Icone::Exclamacao);
  if (c) {
    c->setFocus();
    // Selecting the whole text lets the operator type over the refused amount at once.
    c->selectAll();
  }
  return false;
}

void Frmconfiguracoes::cmdsalvar_Click() {
  // The rules of the boxes also hold when the operator saves without
  // leaving the box first; the interest is formatted first, so only its
  // range can refuse it.
  txttempolocalizado_LostFocus();
  txtjuros_LostFocus();
  // Only the interest and signal boxes are amounts on this face. Any other box is saved as typed.
  if (!valoresvalidos({txtjuros, txtsinal})) return;

  configuracoes::Sistema s;
  s.caminhopadrao = txtcaminho[0]->text();
  s.caminhoimpressao = txtcaminho[1]->text();
  s.tempolocalizado = txttempolocalizado->text();
  s.juros = txtjuros->text();
  s.sinal = txtsinal->text();
  // With an empty combo the index is -1, and the kind's text and code are left unset.
  s.recebimento = combo1->currentIndex();
  // The kind as the operator saw it: its code, and its text, which tells it
  // from another kind an older list holds under the same code.
  if (s.recebimento >= 0) {
    s.recebimentotexto = combo1->itemText(s.recebimento);
    s.recebimentocodigo = funcoesgerais::codigodoitemdados(s.recebimentotexto, false);
  }
  s.tempo = txttempo->text();
  s.portacom = comboportaserial->currentText();
  s.impressorarecibo = cboimpressorarecibo->currentData().toString();
  s.valormensal = txtvalormensal->text();
  // Only l.ligada is read. For a pair, the second button being checked simply stores false.
  for (const LigacaoOpcao& l : ligacoesopcoes(this)) s.opcoes.insert(l.opcao.codigo(), l.ligada->isChecked());
  // checkedId is -1 when no button in the group is checked, and qMax stores option 0 instead.
  s.tipojuros = qMax(0, grupojuros_->checkedId());
  s.tipoimpressao = qMax(0, grupoimpressao_->checkedId());
  s.leitor = qMax(0, grupoleitor_->checkedId());
  s.controle = qMax(0, grupocontrole_->checkedId());

  // When the settings file refuses the values, nothing after this runs: the face keeps its edit
  // mark and no signal is emitted.
  if (!configuracoes::gravasistema(s)) {
    plataforma().mensagem(textofalhaconfiguracoes(), Icone::Critico);
    return;
  }
  // Clearing the mark makes the next janelaconfiguracoes reload everything from the settings.
  editadas_.remove(Frameconfiguracoes);

  if (s.opcao(opcao::modoaluguel.codigo()))
    plataforma().mensagem(t("Habilitando o \"Modo Aluguel\" o sistema deve ser Reiniciado!"), Icone::Informacao);
  // The main window places its buttons and loads its port list itself.
  emit avisos().configuracoessalvas();
  // Another data folder: the windows (this one too, whose tariffs came from
  // the old folder) go, the main window loads from the new one, and the
  // operator is told so at once.
  if (pastatrocada()) return trocapasta(false);
  // Reached only when the data folder stayed the same. Choosing No leaves the face open with its
  // saved values.
  if (plataforma().pergunta(t("Configurações do sistema salvas com sucesso! Deseja sair desta janela?"),
                            Botoes::SimNao, Icone::Pergunta) == Resposta::Sim)
    fecha();
}

void Frmconfiguracoes::cmdrestaurar_Click() {
  // When restaurapadroes reports false, the window stays open as it is.
  if (!funcoesgerais::restaurapadroes(true)) return;
  if (pastatrocada()) return trocapasta(false);
  fecha();
}

void Frmconfiguracoes::Cmdvoltar_Click() { fecha(); }

void Frmconfiguracoes::cmdalterarlogo_Click() {
  // The dialog opens in the program's folder and offers only .jpg files.
  const QString arquivo = plataforma().arquivoAbrir(t("Selecione o arquivo de imagem para fundo do sistema"),
                                                    QCoreApplication::applicationDirPath(),
                                                    t("Arquivos Jpeg (*.jpg)"));
  if (arquivo.isEmpty()) return;
  const QPixmap logo(arquivo);
  // A file that QPixmap cannot decode is refused before the settings are touched.
  if (logo.isNull()) {
    plataforma().mensagem(t("Não foi possível abrir a imagem:\n") + arquivo + t("\n\nEscolha um arquivo Jpeg válido."),
                          Icone::Exclamacao);
    return;
  }
  // The path reaches the settings file before the label or the hidden box changes. A refused write
  // therefore leaves the old logo shown and stored.
  if (!funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), arquivo)) {
    plataforma().mensagem(textofalhaconfiguracoes(), Icone::Critico);
    return;
  }
  txtcaminho[3]->setText(arquivo);
  logoempresa->setPixmap(logo);
  // Emitted only after the new path has been stored and shown.
  emit avisos().logoalterado();
}

void Frmconfiguracoes::cmdexcluirlogo_Click() {
  if (plataforma().pergunta(t("Deseja apagar a logotipo do sistema?"), Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
    return;
  // Only the stored path is emptied; the image file stays on disk.
  if (!funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), QString())) {
    plataforma().mensagem(textofalhaconfiguracoes(), Icone::Critico);
    return;
  }
  logoempresa->clear();
  emit avisos().logoalterado();
  plataforma().mensagem(t("Logotipo principal excluído com sucesso!!!"), Icone::Informacao);
}

void Frmconfiguracoes::fecha() {
  // Shows the bar before janelas::fecha closes the window by its object name. closeEvent shows it
  // again as well.
  janelas::mostrabarrabotoes(true);
  janelas::fecha(QStringLiteral("frmconfiguracoes"));
}

// ---------------------------------------------------------------- tariff face

void Frmconfiguracoes::criafacecobranca(QWidget* pai) {
  framecobranca = nomeia(new QWidget(pai), QStringLiteral("framecobranca"));
  auto* face = new QVBoxLayout(framecobranca);
  auto* titulo = rotulo(framecobranca, t("TARIFAÇÃO"));
  QFont f = titulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  titulo->setFont(f);
  face->addWidget(titulo);

  auto* modos = new QGridLayout;
  modos->addWidget(rotulo(framecobranca, t("Tipo Cobrança:")), 0, 0);
  // The ids are the mode numbers saved in Valores::tipo. opttipocobranca_Click uses the same
  // number to index framesmodo_.
  grupocobranca_ = grupo(framecobranca, "opttipocobranca",
                         {t("Hora ou Fração"), t("Tabelada"), t("Diferenciada (FIXA)"), t("DIF + TAB"),
                          t("A cada 30 Minutos"), t("A cada 15 Minutos"), t("A cada 60 Minutos"), t("A cada 10 Minutos")},
                         opttipocobranca);
  // The display order differs from the id order: the second row shows 10, 15, 30 and 60 minutes,
  // which are ids 7, 5, 4 and 6.
  const int ordem[2][4] = {{0, 1, 2, 3}, {7, 5, 4, 6}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) modos->addWidget(opttipocobranca[ordem[r][c]], r, 1 + c);
  face->addLayout(modos);

  auto* lugar = new QGridLayout;
  face->addLayout(lugar);

  Framevalorhora = moldura(framecobranca, QStringLiteral("Framevalorhora"), t("Hora ou Fração"));
  {
    auto* l = new QHBoxLayout(Framevalorhora);
    l->addWidget(rotulo(Framevalorhora, t("Valor R$:")));
    txtvalorhora = caixa(Framevalorhora, QStringLiteral("txtvalorhora"), t("5,00"));
    l->addWidget(txtvalorhora);
    l->addStretch();
  }

  frametabela = moldura(framecobranca, QStringLiteral("frametabela"), t("Tabelada"));
  {
    auto* l = new QGridLayout(frametabela);
    // Fourteen boxes: indexes 0 to 11 for 1 to 12 hours, then the two rows with their own captions
    // at 12 and 13.
    for (int i = 0; i < 14; ++i) txttabela << caixa(frametabela, nomearray("txttabela", i), t("5,00"));
    for (int i = 0; i < 12; ++i) {
      // Two per row: box i goes to row i/2 and column pair (i%2)*2. For example, i=5 ("6 Horas")
      // lands on row 2, with its label in column 2 and its box in column 3.
      const int linha = i / 2, coluna = (i % 2) * 2;
      l->addWidget(rotulo(frametabela, i == 0 ? t("1 Hora") : t("%1 Horas").arg(i + 1)), linha, coluna);
      l->addWidget(txttabela[i], linha, coluna + 1);
    }
    l->addWidget(rotulo(frametabela, t("12 Horas (Valor da Hora ou Fração):")), 6, 0, 1, 3);
    l->addWidget(txttabela[12], 6, 3);
    l->addWidget(rotulo(frametabela, t("24 Horas ( Valor por Dia ):")), 7, 0, 1, 3);
    l->addWidget(txttabela[13], 7, 3);
  }

  Framefixa = moldura(framecobranca, QStringLiteral("Framefixa"), t("Diferenciada (Fixa)"));
  {
    auto* l = new QGridLayout(Framefixa);
    l->addWidget(rotulo(Framefixa, t("TIPO")), 0, 0);
    l->addWidget(rotulo(Framefixa, t("VALOR")), 0, 1);
    const QStringList nomes{t("CARRO:"), t("CAMINHONETE:"), t("CAMINHÃO:"), t("MOTO:"), t("OUTRO:")};
    const QStringList iniciais{t("10,00"), t("10,00"), t("10,00"), t("5,00"), t("0,00")};
    for (int i = 0; i < 5; ++i) {
      txtfixa << caixa(Framefixa, nomearray("txtfixa", i), iniciais.at(i));
      // Each fixed price selects its whole text on focus; see eventFilter.
      txtfixa.last()->installEventFilter(this);
      l->addWidget(rotulo(Framefixa, nomes.at(i)), 1 + i, 0);
      l->addWidget(txtfixa.last(), 1 + i, 1);
    }
    auto* obs = rotulo(Framefixa, t("OBS.: O Modo Fixo é utilizado para cobrança a cada entrada, não importando o tempo "
                                    "de permanência. Útil para controle em eventos entre outras aplicações."));
    obs->setWordWrap(true);
    l->addWidget(obs, 6, 0, 1, 2);
  }

  const QString cabecalho30 = t("       15 Min           30 Min          60 Min      Cada 30 Min +");
  Framedifmaistab = moldura(framecobranca, QStringLiteral("Framedifmaistab"), t("Diferenciada + Tabelada"));
  {
    auto* l = new QGridLayout(Framedifmaistab);
    l->addWidget(rotulo(Framedifmaistab, t("TIPOS")), 0, 0);
    l->addWidget(rotulo(Framedifmaistab, t("PREÇOS")), 0, 1);
    // The heading spans columns 1 to 4, over the four price columns of every row.
    l->addWidget(rotulo(Framedifmaistab, cabecalho30), 1, 1, 1, 4);
    for (int r = 0; r < 5; ++r) {
      lbltipo << nomeia(rotulo(Framedifmaistab, t("Tipo 01")), nomearray("lbltipo", r));
      txttempo30 << caixa(Framedifmaistab, nomearray("txttempo30", r), t("0,00"));
      txttempo60 << caixa(Framedifmaistab, nomearray("txttempo60", r), t("0,00"));
      txttempo90 << caixa(Framedifmaistab, nomearray("txttempo90", r), t("0,00"));
      // Row 0 has its own each-further box; rows 1 to 4 the array txt30mais.
      QLineEdit* ultima = nullptr;
      // Row 0 ends with txt30adicional, and rows 1 to 4 fill txt30mais[0..3]. caixasgrade puts
      // txt30adicional before txt30mais, which keeps row order in the table file.
      if (r == 0) {
        ultima = txt30adicional = caixa(Framedifmaistab, QStringLiteral("txt30adicional"), t("0,00"));
      } else {
        ultima = caixa(Framedifmaistab, nomearray("txt30mais", r - 1), t("0,00"));
        txt30mais << ultima;
      }
      l->addWidget(lbltipo.last(), 2 + r, 0);
      l->addWidget(txttempo30.last(), 2 + r, 1);
      l->addWidget(txttempo60.last(), 2 + r, 2);
      l->addWidget(txttempo90.last(), 2 + r, 3);
      l->addWidget(ultima, 2 + r, 4);
    }
    cmdsalvatabela = botao(Framedifmaistab, QStringLiteral("cmdsalvatabela"), t("SALVAR Tabela em Arquivo"));
    cmdcarregatabela = botao(Framedifmaistab, QStringLiteral("cmdcarregatabela"), t("CARREGAR Tabela em Arquivo"));
    auto* b = new QHBoxLayout;
    b->addWidget(cmdsalvatabela);
    b->addWidget(cmdcarregatabela);
    l->addLayout(b, 7, 0, 1, 5);
  }

  // The four frames of the step modes: a heading over a row of boxes.
  auto fileira = [this](QGroupBox* frame, const QString& cabecalho, const QList<QLineEdit*>& caixas) {
    // Both headings span every column, and the boxes sit side by side on row 2.
    auto* l = new QGridLayout(frame);
    l->addWidget(rotulo(frame, t("PREÇOS R$")), 0, 0, 1, caixas.size());
    l->addWidget(rotulo(frame, cabecalho), 1, 0, 1, caixas.size());
    for (int i = 0; i < caixas.size(); ++i) l->addWidget(caixas.at(i), 2, i);
  };
  Frame30minutos = moldura(framecobranca, QStringLiteral("Frame30minutos"), t("A Cada 30 Minutos"));
  txt15minutos = caixa(Frame30minutos, QStringLiteral("txt15minutos"), t("0,00"));
  txt30minutos = caixa(Frame30minutos, QStringLiteral("txt30minutos"), t("0,00"));
  txt60minutos = caixa(Frame30minutos, QStringLiteral("txt60minutos"), t("0,00"));
  txtacada30 = caixa(Frame30minutos, QStringLiteral("txtacada30"), t("0,00"));
  fileira(Frame30minutos, cabecalho30, {txt15minutos, txt30minutos, txt60minutos, txtacada30});

  Frameacada15minutos = moldura(framecobranca, QStringLiteral("Frameacada15minutos"), t("A Cada 15 Minutos"));
  for (int i = 0; i < 5; ++i) txtacada15 << caixa(Frameacada15minutos, nomearray("txtacada15", i), t("0,00"));
  fileira(Frameacada15minutos,
          t("       15 Min           30 Min           45 Min          60 min        a cada 15 Min +"), txtacada15);

  framecada60 = moldura(framecobranca, QStringLiteral("framecada60"), t("A Cada 60 Minutos"));
  txt15minutos2 = caixa(framecada60, QStringLiteral("txt15minutos2"), t("0,00"));
  txt30minutos2 = caixa(framecada60, QStringLiteral("txt30minutos2"), t("0,00"));
  txt60minutos2 = caixa(framecada60, QStringLiteral("txt60minutos2"), t("0,00"));
  txtacada60 = caixa(framecada60, QStringLiteral("txtacada60"), t("0,00"));
  fileira(framecada60, t("       15 Min           30 Min          60 Min      Cada 60 Min +"),
          {txt15minutos2, txt30minutos2, txt60minutos2, txtacada60});

  frameacada10minutos = moldura(framecobranca, QStringLiteral("frameacada10minutos"), t("A Cada 10 Minutos"));
  for (int i = 0; i < 5; ++i) txtacada10 << caixa(frameacada10minutos, nomearray("txtacada10", i), t("0,00"));
  fileira(frameacada10minutos,
          t("       10 Min           20 Min           30 Min          40 min        a cada 10 Min +"), txtacada10);

  // Indexed by mode id, so this order must match the legends given to opttipocobranca.
  framesmodo_ = {Framevalorhora, frametabela, Framefixa, Framedifmaistab,
                 Frame30minutos, Frameacada15minutos, framecada60, frameacada10minutos};
  for (QGroupBox* m : framesmodo_) {
    lugar->addWidget(m, 0, 0);
    guardalugar(m);
    aotopo(m);
    // All frames start hidden in the shared cell; only the chosen mode's frame is then shown.
    m->hide();
  }
  // Mode 0, Hora ou Fração, is shown directly, matching opttipocobranca[0] checked below.
  Framevalorhora->show();

  auto* tolerancia = new QHBoxLayout;
  chktolerancia = marca(framecobranca, QStringLiteral("chktolerancia"), t("Utilizar Tolerância"));
  Frametolerancia = moldura(framecobranca, QStringLiteral("Frametolerancia"), QString());
  {
    auto* l = new QHBoxLayout(Frametolerancia);
    chkprimeirahora = marca(Frametolerancia, QStringLiteral("chkprimeirahora"), t("Utilizar Tolerância na Primeira Hora"));
    l->addWidget(chkprimeirahora);
    l->addWidget(rotulo(Frametolerancia, t("Tolerância de Fração:")));
    txttolerancia = caixa(Frametolerancia, QStringLiteral("txttolerancia"), t("05"), 40);
    l->addWidget(txttolerancia);
    l->addWidget(rotulo(Frametolerancia, t("Minutos")));
  }
  guardalugar(Frametolerancia);
  // Hidden until chktolerancia is checked, through the toggled connection below.
  Frametolerancia->hide();
  tolerancia->addWidget(chktolerancia);
  tolerancia->addWidget(Frametolerancia, 1);
  face->addLayout(tolerancia);

  auto* pernoite = new QHBoxLayout;
  chkpernoite = marca(framecobranca, QStringLiteral("chkpernoite"), t("Utilizar Serviço de Pernoite"));
  chkpernoite->hide();
  Framepernoite = moldura(framecobranca, QStringLiteral("Framepernoite"), t("Pernoite"));
  {
    auto* l = new QHBoxLayout(Framepernoite);
    l->addWidget(rotulo(Framepernoite, t("Valor")));
    txtpernoite = caixa(Framepernoite, QStringLiteral("txtpernoite"), t("5,00"));
    l->addWidget(txtpernoite);
    l->addWidget(rotulo(Framepernoite, t("De:")));
    txtiniciopernoite = caixa(Framepernoite, QStringLiteral("txtiniciopernoite"));
    // The mask takes two digits on each side of the colon. textocaixa stores an untouched box as
    // empty.
    txtiniciopernoite->setInputMask(QStringLiteral("99:99"));
    l->addWidget(txtiniciopernoite);
    l->addWidget(rotulo(Framepernoite, t("Até:")));
    txtfimpernoite = caixa(Framepernoite, QStringLiteral("txtfimpernoite"));
    txtfimpernoite->setInputMask(QStringLiteral("99:99"));
    l->addWidget(txtfimpernoite);
  }
  Framepernoite->hide();
  pernoite->addWidget(chkpernoite);
  pernoite->addWidget(Framepernoite, 1);
  face->addLayout(pernoite);

  auto* botoes = new QHBoxLayout;
  cmdsair = botao(framecobranca, QStringLiteral("cmdsair"), t("&Salvar Opções"));
  Cmdvoltar << botao(framecobranca, QStringLiteral("Cmdvoltar_1"), t("&Sair"));
  botoes->addStretch();
  botoes->addWidget(Cmdvoltar[1]);
  botoes->addWidget(cmdsair);
  face->addLayout(botoes);

  // Checked before the connection is made, so no frame switch or focus change happens during
  // construction.
  opttipocobranca[0]->setChecked(true);
  // The hourly price selects its whole text on focus, like the fixed prices.
  txtvalorhora->installEventFilter(this);

  connect(grupocobranca_, &QButtonGroup::idToggled, this, [this](int i, bool marcado) {
    if (marcado) opttipocobranca_Click(i);
  });
  connect(chktolerancia, &QCheckBox::toggled, Frametolerancia, &QWidget::setVisible);
  connect(chkpernoite, &QCheckBox::toggled, Framepernoite, &QWidget::setVisible);
  connect(cmdsair, &QPushButton::clicked, this, [this]() { cmdsair_Click(); });
  connect(Cmdvoltar[1], &QPushButton::clicked, this, [this]() { Cmdvoltar_Click(); });
  connect(cmdsalvatabela, &QPushButton::clicked, this, [this]() { cmdsalvatabela_Click(); });
  connect(cmdcarregatabela, &QPushButton::clicked, this, [this]() { cmdcarregatabela_Click(); });
}

QList<QLineEdit*> Frmconfiguracoes::caixasgrade() const {
  // Twenty boxes in a fixed order: the five txttempo30, the five txttempo60, the five txttempo90,
  // then txt30adicional and the four txt30mais. Saving and loading a table file both use this
  // order.
  return txttempo30 + txttempo60 + txttempo90 + QList<QLineEdit*>{txt30adicional} + txt30mais;
}

// -1, when no mode is checked, is treated as mode 0.
int Frmconfiguracoes::tipocobranca() const { return qMax(0, grupocobranca_->checkedId()); }

void Frmconfiguracoes::opttipocobranca_Click(int indice) {
  for (QGroupBox* m : framesmodo_) m->hide();
  // An index outside framesmodo_ leaves every mode frame hidden.
  if (indice >= 0 && indice < framesmodo_.size()) framesmodo_.at(indice)->show();
  // Focus and selection move to the hourly price only when mode 0 is the one shown.
  if (!Framevalorhora->isHidden()) {
    txtvalorhora->setFocus();
    txtvalorhora->selectAll();
  }
}

void Frmconfiguracoes::janelacobranca() {
  using funcoescadastrovalores::Valores;
  // Unsaved edits stay as the operator left them, the mode too; only the
  // row names, which no one types, are set again.
  const bool le = !editadas_.contains(framecobranca);
  std::optional<Valores> registro;
  // When the tariff read fails, the whole window closes instead of showing the face.
  if (le && !protegido([&registro] { registro = funcoescadastrovalores::carregavalores(); })) {
    fecha();
    return;
  }

  // With no tariff stored yet the page keeps its starting prices.
  int tipo = 0;
  if (registro) {
    tipo = registro->modo();
    // Only the boxes that caixascarregadas lists for the stored mode are filled; boxes of other
    // modes keep their current text.
    for (const configuracoes::LigacaoCaixa& l : configuracoes::caixascarregadas(tipo))
      if (auto* c = findChild<QLineEdit*>(l.caixa)) c->setText(registro->campo(l.campo));
  }

  framecobranca->show();
  // The system face is hidden only after the tariff has been read, so a failed read closes the
  // window without switching faces.
  Frameconfiguracoes->hide();
  Frameprincipal->setTitle(t("Configurações de Tarifação"));

  if (le) {
    const configuracoes::Cobranca c = configuracoes::lecobranca();
    txttolerancia->setText(c.tolerancia);
    chkprimeirahora->setChecked(c.primeirahora);
    chktolerancia->setChecked(c.usatolerancia);

    // Checking the stored mode's button fires idToggled, which shows its frame. Mode 0 is already
    // checked at start and its frame already shown.
    if (tipo >= 0 && tipo < opttipocobranca.size()) opttipocobranca[tipo]->setChecked(true);
  }

  const QStringList nomes = configuracoes::nomeslinhasgrade();
  // Row names are set on every call, also with unsaved edits. The loop stops at the shorter of the
  // five labels and the names returned.
  for (int i = 0; i < lbltipo.size() && i < nomes.size(); ++i) lbltipo[i]->setText(nomes.at(i));
}

void Frmconfiguracoes::cmdsair_Click() {
  QList<QLineEdit*> precos;
  // Only the price boxes of the chosen mode are checked, so an odd value left in another mode's
  // box does not block the save.
  for (const configuracoes::LigacaoCaixa& l : configuracoes::caixasgravadas(tipocobranca()))
    if (auto* caixa = findChild<QLineEdit*>(l.caixa); caixa && configuracoes::ehcampodepreco(l.campo)) precos << caixa;
  if (!valoresvalidos(precos)) return;

  configuracoes::Cobranca c;
  c.tolerancia = txttolerancia->text();
  c.primeirahora = chkprimeirahora->isChecked();
  c.usatolerancia = chktolerancia->isChecked();
  // The tolerance is written here, but a failure is reported only after the tariff has been
  // stored.
  const bool gravou = configuracoes::gravacobranca(c);

  const int modo = tipocobranca();
  funcoescadastrovalores::Valores v;
  v.tipo = QString::number(modo);
  for (const configuracoes::LigacaoCaixa& l : configuracoes::caixasgravadas(modo))
    if (auto* caixa = findChild<QLineEdit*>(l.caixa)) v.defineCampo(l.campo, textocaixa(caixa));
  // A failed tariff write stops here: the face keeps its edit mark, and the tolerance result is
  // not reported.
  if (!protegido([&v] { funcoescadastrovalores::salvavalores(v); })) return;
  if (!gravou) {
    plataforma().mensagem(textofalhaconfiguracoes(), Icone::Critico);
    return;
  }
  // Clearing the mark makes the next janelacobranca reload the stored tariff.
  editadas_.remove(framecobranca);

  if (plataforma().pergunta(t("Configurações de Tarifação salvas com sucesso!\nDeseja sair desta janela?"),
                            Botoes::SimNao, Icone::Pergunta) == Resposta::Sim)
    fecha();
}

void Frmconfiguracoes::cmdsalvatabela_Click() {
  // Suggests the default table name inside the program's folder.
  const QString sugestao = QCoreApplication::applicationDirPath() + QLatin1Char('/') + tabelatpv::nomepadrao();
  const QString arquivo = plataforma().arquivoSalvar(t("Digite o nome do arquivo da tabela que deseja salvar"),
                                                     sugestao, tabelatpv::filtro());
  if (arquivo.isEmpty()) {
    plataforma().mensagem(t("Operação Cancelada!"), Icone::Informacao);
    return;
  }
  // Remembered before writing, so the load dialog starts at this path next time, even if the write
  // fails.
  ultimatabela_ = arquivo;
  QStringList precos;
  // Saved in caixasgrade order, as typed, without any amount check.
  for (const QLineEdit* c : caixasgrade()) precos << c->text();
  if (!tabelatpv::grava(arquivo, precos)) {
    plataforma().mensagem(t("Não foi possível salvar o arquivo em: ") + arquivo, Icone::Critico);
    return;
  }
  plataforma().mensagem(t("Arquivo salvo com sucesso em: ") + arquivo, Icone::Informacao);
}

void Frmconfiguracoes::cmdcarregatabela_Click() {
  // The open dialog starts at the last table used in this window, or otherwise in the program's
  // folder.
  const QString inicio = ultimatabela_.isEmpty() ? QCoreApplication::applicationDirPath() : ultimatabela_;
  const QString arquivo = plataforma().arquivoAbrir(t("Digite o nome do arquivo da tabela que deseja salvar"),
                                                    inicio, tabelatpv::filtro());
  if (arquivo.isEmpty()) {
    plataforma().mensagem(t("Operação Cancelada!"), Icone::Informacao);
    return;
  }
  // Remembered before the existence check, so a mistyped path is also where the next dialog
  // starts.
  ultimatabela_ = arquivo;
  if (!funcoesgerais::arquivoexiste(arquivo)) {
    plataforma().mensagem(t("Arquivo não encontrado em ") + arquivo + t("\nOperação Cancelada!"), Icone::Informacao);
    return;
  }
  QStringList precos;
  switch (tabelatpv::le(arquivo, &precos)) {
    case tabelatpv::Leitura::Ilegivel:
      plataforma().mensagem(t("Não foi possível ler o arquivo ") + arquivo + t("\nOperação Cancelada!"),
                            Icone::Exclamacao);
      return;
    case tabelatpv::Leitura::Incompleta:
      plataforma().mensagem(t("O arquivo ") + arquivo + t(" não contém uma tabela completa (20 valores).") +
                                t("\nOperação Cancelada!"),
                            Icone::Exclamacao);
      return;
    case tabelatpv::Leitura::Ok:
      break;
  }
  const QList<QLineEdit*> caixas = caixasgrade();
  // Fills the boxes in caixasgrade order, and stops at the shorter of the two lists.
  for (int i = 0; i < caixas.size() && i < precos.size(); ++i) caixas.at(i)->setText(precos.at(i));
  // setText does not emit textEdited, so the face is marked here. Without the mark, the next
  // janelacobranca would overwrite the loaded prices from the stored tariff.
  editadas_.insert(framecobranca);
  plataforma().mensagem(t("Tabela carregada com Sucesso !"), Icone::Informacao);
}

// ---------------------------------------------------------------- events

bool Frmconfiguracoes::eventFilter(QObject* alvo, QEvent* evento) {
  if (evento->type() == QEvent::FocusOut) {
    // Leaving either box applies its formatting rule to what was typed.
    if (alvo == txtjuros) txtjuros_LostFocus();
    else if (alvo == txttempolocalizado) txttempolocalizado_LostFocus();
  } else if (evento->type() == QEvent::FocusIn) {
    // Typing replaces the whole price; the selection waits for the click
    // that gave the focus to finish placing the cursor.
    if (auto* c = qobject_cast<QLineEdit*>(alvo); c && (c == txtvalorhora || txtfixa.contains(c)))
      QTimer::singleShot(0, c, [c]() { c->selectAll(); });
  }
  // The base result is returned in every case, so the box still gets the event itself.
  return QWidget::eventFilter(alvo, evento);
}

bool Frmconfiguracoes::event(QEvent* evento) {
  // The main window's button bar stays hidden while this window is the active one.
  if (evento->type() == QEvent::WindowActivate) janelas::mostrabarrabotoes(false);
  return QWidget::event(evento);
}

void Frmconfiguracoes::showEvent(QShowEvent* evento) {
  // Hidden at each show as well as on activation.
  janelas::mostrabarrabotoes(false);
  QWidget::showEvent(evento);
}

void Frmconfiguracoes::closeEvent(QCloseEvent* evento) {
  janelas::mostrabarrabotoes(true);
  // The yard panel comes back with the bar, also when its "Fechar" had hidden it.
  emit avisos().configuracoesfechadas();
  QWidget::closeEvent(evento);
}

// Looked up by the object name that the constructor sets, so both must stay the same.
Frmconfiguracoes* frmconfiguracoes() {
  return janelas::instancia<Frmconfiguracoes>(QStringLiteral("frmconfiguracoes"));
}
