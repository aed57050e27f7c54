/*
 * Builds the company-data window in code: a frame with the company, address and contact boxes, a
 * hidden logo-path box and two buttons, kept centred in the window. The constructor fills the
 * state list, loads the stored row through leestacionamento and reads the logo path from the
 * settings, with the load wrapped in protegido. Saving copies the boxes into an Estacionamento
 * with dadosdajanela, checks the two names, writes the row with gravaestacionamento and then the
 * logo path. The window closes only when both writes succeed. Every close shows the main window's
 * button bar again.
 */
#include "tariffs/frmcadastroestacionamento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/banco.h"
#include "core/construcao.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"

using funcoescadastroestacionamento::Estacionamento;

namespace {

// setMaxLength caps both typed and pasted text, for example at 20 characters for cnpj. QLineEdit
// also cuts text given through setText to the same limit, so a longer stored value shows
// shortened.
QLineEdit* caixa(const char* nome, int limite, QWidget* pai) {
  auto* t = new QLineEdit(pai);
  t->setObjectName(QLatin1String(nome));
  t->setMaxLength(limite);
  return t;
}

// Leaves the box alone on empty text, so a field stored with no value does not wipe what the box
// already shows.
void poe(QLineEdit* caixa, const QString& texto) {
  if (!texto.isEmpty()) caixa->setText(texto);
}

}  // namespace

Frmcadastroestacionamento::Frmcadastroestacionamento() {
  setObjectName(QStringLiteral("frmcadastroestacionamento"));
  setWindowTitle(QStringLiteral("Dados do Estaciomaneto"));

  Frameprincipal = new QGroupBox(QStringLiteral("Dados do Estacionamento"), this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  auto* principal = new QVBoxLayout(Frameprincipal);

  auto* empresa = new QFormLayout;
  txtrazaosocial = caixa("txtrazaosocial", 100, Frameprincipal);
  txtfantasia = caixa("txtfantasia", 100, Frameprincipal);
  txtcnpj = caixa("txtcnpj", 20, Frameprincipal);
  txtresponsavel = caixa("txtresponsavel", 50, Frameprincipal);
  empresa->addRow(QStringLiteral("Razão Social :"), txtrazaosocial);
  empresa->addRow(QStringLiteral("Fantasia:"), txtfantasia);
  empresa->addRow(QStringLiteral("CNPJ :"), txtcnpj);
  empresa->addRow(QStringLiteral("Responsável :"), txtresponsavel);
  principal->addLayout(empresa);

  frameendereco = new QGroupBox(QStringLiteral("Endereço "), Frameprincipal);
  frameendereco->setObjectName(QStringLiteral("frameendereco"));
  auto* endereco = new QFormLayout(frameendereco);
  txtrua = caixa("txtrua", 150, frameendereco);
  txtbairro = caixa("txtbairro", 50, frameendereco);
  txtcidade = caixa("txtcidade", 50, frameendereco);
  cbestado = new QComboBox(frameendereco);
  cbestado->setObjectName(QStringLiteral("cbestado"));
  // A stored state that is not in the list still shows as it was typed.
  cbestado->setEditable(true);
  // With NoInsert, an unlisted state typed by the operator shows in the box and is saved through
  // currentText, but it never joins the list.
  cbestado->setInsertPolicy(QComboBox::NoInsert);
  txtcep = caixa("txtcep", 12, frameendereco);
  endereco->addRow(QStringLiteral("Rua : "), txtrua);
  endereco->addRow(QStringLiteral("Bairro :"), txtbairro);
  endereco->addRow(QStringLiteral("Cidade :"), txtcidade);
  endereco->addRow(QStringLiteral("Estado :"), cbestado);
  endereco->addRow(QStringLiteral("CEP :"), txtcep);
  principal->addWidget(frameendereco);

  Framecontato = new QGroupBox(QStringLiteral("Contato"), Frameprincipal);
  Framecontato->setObjectName(QStringLiteral("Framecontato"));
  auto* contato = new QFormLayout(Framecontato);
  txttel = caixa("txttel", 20, Framecontato);
  txtfax = caixa("txtfax", 20, Framecontato);
  txtemail = caixa("txtemail", 100, Framecontato);
  txtsite = caixa("txtsite", 200, Framecontato);
  contato->addRow(QStringLiteral("Tel.: "), txttel);
  contato->addRow(QStringLiteral("Fax.: "), txtfax);
  contato->addRow(QStringLiteral("E-mail: "), txtemail);
  contato->addRow(QStringLiteral("Site:"), txtsite);
  principal->addWidget(Framecontato);

  txtcaminho = new QLineEdit(Frameprincipal);
  txtcaminho->setObjectName(QStringLiteral("txtcaminho"));
  txtcaminho->hide();

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  cmdsalvar = new QPushButton(QStringLiteral("&Salvar && Sair"), Frameprincipal);
  cmdsalvar->setObjectName(QStringLiteral("cmdsalvar"));
  Cmdvoltar = new QPushButton(QStringLiteral("&Sair"), Frameprincipal);
  Cmdvoltar->setObjectName(QStringLiteral("Cmdvoltar"));
  botoes->addWidget(cmdsalvar);
  botoes->addWidget(Cmdvoltar);
  principal->addLayout(botoes);

  Frameprincipal->setMinimumWidth(520);
  // The frame stays in the middle of the window, whatever its size; the
  // window's natural size is the frame's.
  construcao::nomeio(Frameprincipal, this);

  connect(cmdsalvar, &QPushButton::clicked, this, &Frmcadastroestacionamento::cmdsalvar_Click);
  connect(Cmdvoltar, &QPushButton::clicked, this, &Frmcadastroestacionamento::Cmdvoltar_Click);

  // Loading: each step runs even when the one before it failed.
  funcoesgerais::carregaestados(this);
  // A failing read inside protegido does not end the constructor. The boxes then stay as they were
  // built, and the next steps still run.
  protegido([this] { carregadadosestacionamento(); });
  // The path read at opening sits in the hidden box, and salvadadosestacionamento writes that same
  // text back to the settings.
  txtcaminho->setText(funcoesregistro::letextopadrao(QStringLiteral("caminhologo")));
  // The bar stays hidden for as long as the window is open; closeEvent brings it back.
  janelas::mostrabarrabotoes(false);
}

void Frmcadastroestacionamento::carregadadosestacionamento() {
  const std::optional<Estacionamento> e = funcoescadastroestacionamento::leestacionamento();
  // With no row stored, every box stays empty for a first registration.
  if (!e) return;
  poe(txtrazaosocial, e->razaosocial);
  poe(txtbairro, e->bairro);
  poe(txtcep, e->cep);
  poe(txtcidade, e->cidade);
  poe(txtcnpj, e->cnpj);
  poe(txtemail, e->email);
  poe(txtfantasia, e->fantasia);
  poe(txtfax, e->fax);
  poe(txtresponsavel, e->responsavel);
  poe(txtrua, e->rua);
  poe(txttel, e->tel);
  // The state goes through setCurrentText on the editable combo rather than through an index, so a
  // value missing from the list still appears.
  if (!e->estado.isEmpty()) cbestado->setCurrentText(e->estado);
  poe(txtsite, e->site);
}

// Takes the boxes exactly as typed, spaces included. Only faltacampoobrigatorio trims, and only
// for its check.
Estacionamento Frmcadastroestacionamento::dadosdajanela() const {
  Estacionamento e;
  e.razaosocial = txtrazaosocial->text();
  e.fantasia = txtfantasia->text();
  e.cnpj = txtcnpj->text();
  e.responsavel = txtresponsavel->text();
  e.rua = txtrua->text();
  e.bairro = txtbairro->text();
  e.cidade = txtcidade->text();
  e.estado = cbestado->currentText();
  e.cep = txtcep->text();
  e.tel = txttel->text();
  e.fax = txtfax->text();
  e.email = txtemail->text();
  e.site = txtsite->text();
  return e;
}

bool Frmcadastroestacionamento::salvadadosestacionamento() {
  const Estacionamento e = dadosdajanela();
  // When protegido reports a failure, neither message is shown and the logo path is not written.
  // The window stays open with what was typed.
  if (!protegido([&e] { funcoescadastroestacionamento::gravaestacionamento(e); })) return false;
  // The name in both messages follows the rental-mode option: with it on, a save of "Centro" reads
  // "Quiosque (Centro) ...".
  const QString inicio = opcao::modoaluguel.ligada() ? QStringLiteral("Quiosque (")
                                                                         : QStringLiteral("Estacionamento (");
  // Success is told only when the logo path reached the settings file too;
  // otherwise the window stays open, so the save can be tried again.
  if (!funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), txtcaminho->text())) {
    // By this point the row is already committed and only the settings file refused the path.
    // Returning false keeps the window open.
    plataforma().mensagem(inicio + e.fantasia +
                              QStringLiteral(") foi gravado, mas o caminho do logotipo não foi gravado no arquivo "
                                             "de configurações.\n") +
                              funcoesregistro::textofalhagravacao(),
                          Icone::Exclamacao);
    return false;
  }
  plataforma().mensagem(inicio + e.fantasia + QStringLiteral(") cadastrado com sucesso!"), Icone::Informacao);
  return true;
}

void Frmcadastroestacionamento::cmdsalvar_Click() {
  // Checked here first so the operator gets the message and the cursor lands in the legal-name
  // box. gravaestacionamento checks the same rule again.
  const QString falta = funcoescadastroestacionamento::faltacampoobrigatorio(dadosdajanela());
  if (!falta.isEmpty()) {
    plataforma().mensagem(falta, Icone::Exclamacao);
    txtrazaosocial->setFocus();
    return;
  }
  // A failed save keeps the window open with everything that was typed.
  if (!salvadadosestacionamento()) return;
  close();
}

void Frmcadastroestacionamento::Cmdvoltar_Click() { close(); }

void Frmcadastroestacionamento::closeEvent(QCloseEvent* e) {
  // Runs for each way of closing: Sair, Salvar & Sair after a good save, or the window's own
  // close. The bar is shown before the event is accepted.
  janelas::mostrabarrabotoes(true);
  e->accept();
}

Frmcadastroestacionamento* frmcadastroestacionamento() {
  // Looked up by the object name that the constructor sets, so both names must stay the same.
  return janelas::instancia<Frmcadastroestacionamento>(QStringLiteral("frmcadastroestacionamento"));
}
