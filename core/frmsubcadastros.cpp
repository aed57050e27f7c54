#include "core/cadastro.h"
#include "core/frmsubcadastros.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/funcoescadastro.h"
#include "core/funcoeslink.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/subcadastros.h"

namespace {

struct Legendas {
  const char* dados;
  const char* lista;
  const char* coluna;
  const char* rotulo;
};

// Captions of each list kind; nullptr for a kind the editor does not know.
const Legendas* legendas(int tipo) {
  static const Legendas tabela[] = {
      {"Fabricantes de Veículos", "Fabricantes Cadastrados", "Nome", "Nome:"},
      {"Motivos de Injeção de Capital", "Motivos Cadastrados", "Motivo", "Motivo:"},
      {"Motivos de Sangria de Capital", "Motivos Cadastrados", "Motivo", "Motivo:"},
      {"Tipos de Recebimentos", "Tipos de Recebimentos", "Recebimento", "Recebimento:"},
  };
  return tipo >= 0 && tipo <= 3 ? &tabela[tipo] : nullptr;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QLatin1String(nome));
  return b;
}

void adiciona(QTreeWidget* lista, const subcadastros::Registro& r) {
  auto* it = new QTreeWidgetItem(lista);
  it->setText(0, r.codigo);
  it->setText(1, r.nome);
  it->setText(2, r.obs);
}

const QColor kSomenteLeitura(192, 192, 255);

}  // namespace

Frmsubcadastros::Frmsubcadastros() {
  setObjectName(QStringLiteral("frmsubcadastros"));
  setWindowTitle(QStringLiteral("Sub Cadastros"));

  // The main frame comes first: the window's sweeps never touch it.
  Frameprincipal = new QGroupBox(QStringLiteral("Sub Cadastros"), this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));

  picstatus = new QWidget(Frameprincipal);
  picstatus->setObjectName(QStringLiteral("picstatus"));
  lblstatus = new QLabel(picstatus);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setAlignment(Qt::AlignCenter);
  QFont fs = lblstatus->font();
  fs.setBold(true);
  lblstatus->setFont(fs);
  auto* ls = new QHBoxLayout(picstatus);
  ls->setContentsMargins(0, 0, 0, 0);
  ls->addWidget(lblstatus);

  framelistadados = new QGroupBox(Frameprincipal);
  framelistadados->setObjectName(QStringLiteral("framelistadados"));
  Listadados = new QTreeWidget(framelistadados);
  Listadados->setObjectName(QStringLiteral("Listadados"));
  Listadados->setRootIsDecorated(false);
  Listadados->setAllColumnsShowFocus(true);
  Listadados->setSelectionMode(QAbstractItemView::SingleSelection);
  Listadados->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Listadados->setColumnCount(0);
  Listadados->header()->setSectionsClickable(false);
  auto* ll = new QVBoxLayout(framelistadados);
  ll->addWidget(Listadados);

  framedados = new QGroupBox(Frameprincipal);
  framedados->setObjectName(QStringLiteral("framedados"));
  chkcodigo = new QCheckBox(QStringLiteral("Código Automático"), framedados);
  chkcodigo->setObjectName(QStringLiteral("chkcodigo"));
  auto* ld = new QGridLayout(framedados);
  ld->addWidget(chkcodigo, 0, 1);
  const QString rotulos[3] = {QStringLiteral("Código:"), QString(), QStringLiteral("OBS:")};
  for (int i = 0; i < 3; ++i) {
    lbldado[i] = new QLabel(rotulos[i], framedados);
    lbldado[i]->setObjectName(QStringLiteral("lbldado_%1").arg(i));
    txtdado[i] = new QLineEdit(framedados);
    txtdado[i]->setObjectName(QStringLiteral("txtdado_%1").arg(i));
    txtdado[i]->setMaxLength(100);
    ld->addWidget(lbldado[i], i + 1, 0);
    ld->addWidget(txtdado[i], i + 1, 1);
  }
  txttipo = new QLineEdit(framedados);
  txttipo->setObjectName(QStringLiteral("txttipo"));
  txttipo->hide();

  frameferramentas = new QGroupBox(QStringLiteral("Ferramentas"), Frameprincipal);
  frameferramentas->setObjectName(QStringLiteral("frameferramentas"));
  cmdnovo = botao(QStringLiteral("&Novo"), "cmdnovo", frameferramentas);
  cmdsalvar = botao(QStringLiteral("&Salvar"), "cmdsalvar", frameferramentas);
  cmdmodificar = botao(QStringLiteral("&Modificar"), "cmdmodificar", frameferramentas);
  cmdexcluir = botao(QStringLiteral("Excluir"), "cmdexcluir", frameferramentas);
  Cmdvoltar = botao(QStringLiteral("&Voltar"), "Cmdvoltar", frameferramentas);
  cmdavancar = botao(QStringLiteral("&Avançar"), "cmdavancar", frameferramentas);
  cmdvisitar = botao(QStringLiteral("Visitar URL"), "cmdvisitar", frameferramentas);
  cmdenviarmail = botao(QStringLiteral("Enviar E-mail"), "cmdenviarmail", frameferramentas);
  cmdsair = botao(QStringLiteral("&Sair"), "cmdsair", frameferramentas);
  auto* lf = new QVBoxLayout(frameferramentas);
  for (QPushButton* b : {cmdnovo, cmdsalvar, cmdmodificar, cmdexcluir, Cmdvoltar, cmdavancar, cmdvisitar,
                         cmdenviarmail, cmdsair})
    lf->addWidget(b);
  lf->addStretch();

  auto* grade = new QGridLayout(Frameprincipal);
  grade->addWidget(picstatus, 0, 0, 1, 2);
  grade->addWidget(framelistadados, 1, 0);
  grade->addWidget(framedados, 2, 0);
  grade->addWidget(frameferramentas, 1, 1, 2, 1);
  grade->setRowStretch(1, 1);
  Frameprincipal->resize(680, 460);
  resize(720, 480);

  connect(chkcodigo, &QCheckBox::toggled, this, [this](bool marcado) {
    // Only a box that takes a new entry's code gets a proposal: a change
    // keeps its entry's code, and an entry shown read-only shows its own.
    if (marcado && !modificando() && !txtdado[0]->isReadOnly()) propoecodigo();
    opcao::codigoautomaticosubcadastros.grava(marcado);
  });
  connect(cmdnovo, &QPushButton::clicked, this, [this] { novocadastro(); });
  connect(cmdsalvar, &QPushButton::clicked, this, [this] { salvar(); });
  connect(cmdmodificar, &QPushButton::clicked, this, [this] { modificar(); });
  connect(cmdexcluir, &QPushButton::clicked, this, [this] { excluir(); });
  connect(Cmdvoltar, &QPushButton::clicked, this, [this] { voltar(); });
  connect(cmdavancar, &QPushButton::clicked, this, [this] { avancar(); });
  connect(cmdvisitar, &QPushButton::clicked, this, [this] { visitar(); });
  connect(cmdsair, &QPushButton::clicked, this, [this] { sair(); });
  connect(Listadados, &QTreeWidget::itemClicked, this, [this] { clicalista(); });
  funcoesgerais::aoativar(this, [this] { ativado(); });
  connect(this, &QObject::destroyed, [] { janelas::mostrabarrabotoes(true); });

  // Load.
  chkcodigo->setChecked(opcao::codigoautomaticosubcadastros.ligada());
  janelas::mostrabarrabotoes(false);
  pintacaixas(true);
  funcoesgerais::definestatusregistro(this, funcoesgerais::SomenteLeitura);
  cmdsalvar->setEnabled(false);
}

int Frmsubcadastros::tipo() const {
  bool ok = false;
  const int t = txttipo->text().toInt(&ok);
  return ok ? t : -1;
}

void Frmsubcadastros::pintacaixas(bool somenteleitura) {
  for (QLineEdit* t : txtdado) pinta(t, somenteleitura);
}

void Frmsubcadastros::pinta(QLineEdit* t, bool somenteleitura) {
  QPalette p = t->palette();
  p.setColor(QPalette::Base, somenteleitura ? kSomenteLeitura : QApplication::palette().color(QPalette::Base));
  t->setPalette(p);
}

bool Frmsubcadastros::modificando() const { return lblstatus->text().startsWith(QLatin1Char('M')); }

QSize Frmsubcadastros::sizeHint() const {
  // 500 twips more in height, as the centring below passes them.
  return Frameprincipal->size().expandedTo(Frameprincipal->minimumSizeHint()) + QSize(24, 24 + 500 / 15);
}

void Frmsubcadastros::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  funcoesgerais::centralizaframe(this, QString::number(width() * 15), QString::number(height() * 15 + 500));
}

bool Frmsubcadastros::estaativa() const {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
    return sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub;
  return isVisible() && isActiveWindow();
}

// The first activation after a list was loaded shows its first entry, or
// starts a new one on an empty list. Later activations leave the boxes
// alone, so switching windows never throws away what is being typed.
void Frmsubcadastros::ativado() {
  janelas::mostrabarrabotoes(false);
  if (!ativacaopendente_ || txttipo->text().isEmpty()) return;
  ativacaopendente_ = false;
  if (Listadados->topLevelItemCount() == 0) {
    novocadastro();
  } else {
    posicao_ = 1;
    visualizarcadastro(1);
    cmdnovo->setFocus();
  }
}

void Frmsubcadastros::carregasubcadastro(int tipo) {
  txttipo->setText(QString::number(tipo));
  // A code proposed from another list is no proposal for this one.
  codigoproposto_.clear();
  Listadados->clear();
  if (const Legendas* l = legendas(tipo)) {
    framedados->setTitle(QString::fromUtf8(l->dados));
    framelistadados->setTitle(QString::fromUtf8(l->lista));
    Listadados->setHeaderLabels(
        {QStringLiteral("Código"), QString::fromUtf8(l->coluna), QStringLiteral("OBS.")});
    Listadados->setColumnWidth(0, 108);
    Listadados->setColumnWidth(1, 200);
    lbldado[0]->setText(QStringLiteral("Código:"));
    lbldado[1]->setText(QString::fromUtf8(l->rotulo));
    lbldado[2]->setText(QStringLiteral("OBS:"));
  }
  cmdenviarmail->hide();
  carregalista(Listadados, tipo);
  ativacaopendente_ = true;
  if (estaativa()) ativado();
}

void Frmsubcadastros::carregalista(QTreeWidget* lista, int tipo) {
  if (!lista) return;
  const QString caminho = funcoesgerais::retornaarquivodados(tipo);
  if (caminho.isEmpty()) return;
  if (!subcadastros::garantearquivo(caminho)) {
    plataforma().mensagem(QStringLiteral("Não foi possível criar o arquivo da lista:\n%1").arg(caminho),
                          Icone::Critico);
    return;
  }
  bool ok = false;
  const auto lidos = subcadastros::le(caminho, &ok);
  if (!ok) {
    plataforma().mensagem(QStringLiteral("Não foi possível ler o arquivo da lista:\n%1").arg(caminho),
                          Icone::Critico);
    return;
  }
  for (const auto& r : lidos) adiciona(lista, r);
  if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
  posicao_ = lista->topLevelItemCount();
}

bool Frmsubcadastros::incluirdados(const QString& codigo, const QString& nome, const QString& obs, int) {
  subcadastros::Mudanca m;
  m.novo = subcadastros::Registro{codigo, nome, obs};
  return gravarlistadados(m);
}

void Frmsubcadastros::visualizarcadastro(int indice) {
  copia(indice);
  for (QLineEdit* t : txtdado) t->setReadOnly(true);
  pintacaixas(true);
  cmdmodificar->setEnabled(true);
}

void Frmsubcadastros::copia(int indice) {
  const QTreeWidgetItem* it = Listadados->topLevelItem(indice - 1);
  if (!it) return;
  codigoproposto_.clear();
  for (int i = 0; i < 3; ++i) txtdado[i]->setText(it->text(i));
}

std::optional<subcadastros::Registro> Frmsubcadastros::registroem(int indice) const {
  const QTreeWidgetItem* it = Listadados->topLevelItem(indice - 1);
  if (!it) return std::nullopt;
  return subcadastros::Registro{it->text(0), it->text(1), it->text(2)};
}

// The list as the file holds it now. The current position is kept, and the
// selection stays on the same row (the last one when the list got shorter),
// as when a row was taken out of the list in place.
void Frmsubcadastros::mostralista(const QList<subcadastros::Registro>& registros) {
  const int atual = Listadados->indexOfTopLevelItem(Listadados->currentItem());
  Listadados->clear();
  for (const auto& r : registros) adiciona(Listadados, r);
  const int n = Listadados->topLevelItemCount();
  if (atual >= 0 && n > 0) Listadados->setCurrentItem(Listadados->topLevelItem(qMin(atual, n - 1)));
}

bool Frmsubcadastros::gravarlistadados(const subcadastros::Mudanca& mudanca, QString* codigogravado) {
  const QString caminho = funcoesgerais::retornaarquivodados(tipo());
  subcadastros::Resultado r;
  // A list of another folder than the one set now: the operator hears of
  // the change of folder, as for a database, and nothing is written.
  if (!protegido([&] { r = subcadastros::aplica(caminho, mudanca); })) return false;
  if (r.situacao == subcadastros::Situacao::Gravada) {
    mostralista(r.registros);
    // A change moved the entry to the end: the highlight and the position
    // follow it, so that the next "Excluir" asks about the entry just saved
    // and not about whichever entry took its old place.
    if (r.indice >= 0) destaca(r.indice);
    if (codigogravado && r.indice >= 0) *codigogravado = r.registros.at(r.indice).codigo;
    return true;
  }
  plataforma().mensagem(subcadastros::textoresultado(r, caminho), subcadastros::iconeresultado(r));
  if (r.situacao == subcadastros::Situacao::CodigoEmUso) {
    // The entry the message names is shown in the list, another counter's
    // included; the boxes keep what the operator typed, the code ready to
    // be typed over.
    mostralista(r.registros);
    destaca(r.indice);
    txtdado[0]->setFocus();
    txtdado[0]->selectAll();
    return false;
  }
  if (r.situacao != subcadastros::Situacao::Mudou) return false;
  // The record shown is no longer stored as it was: the window shows the
  // list as it stands and, when its code is still there, the record as
  // stored, as the registration windows do.
  mostralista(r.registros);
  if (r.indice < 0) {
    novocadastro();
    return false;
  }
  destaca(r.indice);
  visualizarcadastro(posicao_);
  funcoesgerais::definestatusregistro(this, funcoesgerais::SomenteLeitura);
  cmdsalvar->setEnabled(false);
  cmdnovo->setFocus();
  return false;
}

void Frmsubcadastros::destaca(int indice) {
  QTreeWidgetItem* it = Listadados->topLevelItem(indice);
  if (!it) return;
  posicao_ = indice + 1;
  Listadados->setCurrentItem(it);
}

QString Frmsubcadastros::retornacodigoauto() {
  // The codes of the file as it stands: another counter may have added
  // entries since this window read its list.
  bool lido = false;
  const auto lidos = subcadastros::le(funcoesgerais::retornaarquivodados(tipo()), &lido);
  QStringList codigos;
  if (lido) {
    for (const auto& r : lidos) codigos << r.codigo;
  } else {
    for (int i = 0; i < Listadados->topLevelItemCount(); ++i) codigos << Listadados->topLevelItem(i)->text(0);
  }
  if (codigos.isEmpty()) return QStringLiteral("001");
  const QString codigo = subcadastros::codigoautomatico(codigos);
  if (!codigo.isEmpty()) txtdado[1]->setFocus();
  return codigo;
}

void Frmsubcadastros::propoecodigo() {
  // Before a list is loaded there is no list to number.
  if (tipo() < 0) {
    codigoproposto_.clear();
    return;
  }
  codigoproposto_ = retornacodigoauto();
  txtdado[0]->setText(codigoproposto_);
}

void Frmsubcadastros::novocadastro() {
  for (QLineEdit* t : txtdado) {
    t->clear();
    t->setReadOnly(false);
  }
  pintacaixas(false);
  funcoesgerais::definestatusregistro(this, funcoesgerais::NovoRegistro);
  cmdsalvar->setEnabled(true);
  txtdado[0]->setFocus();
  cmdmodificar->setEnabled(false);
  if (chkcodigo->isChecked()) propoecodigo();
}

void Frmsubcadastros::salvar() {
  if (txtdado[0]->text().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Preencha corretamente para salvar!"), Icone::Informacao);
    return;
  }
  // An entry without a name would show in the lists as its bare code.
  if (txtdado[1]->text().trimmed().isEmpty()) {
    plataforma().mensagem(QStringLiteral("Preencha corretamente para salvar!"), Icone::Informacao);
    txtdado[1]->setFocus();
    return;
  }
  // The same refusal aplica makes, here first so that the focus goes to the
  // box to correct.
  for (QLineEdit* t : txtdado) {
    subcadastros::Resultado recusa;
    recusa.caractere = subcadastros::caractererecusado(t->text());
    if (!recusa.caractere.isEmpty()) {
      recusa.situacao = subcadastros::Situacao::Invalida;
      plataforma().mensagem(subcadastros::textoresultado(recusa, QString()), subcadastros::iconeresultado(recusa));
      t->setFocus();
      return;
    }
  }
  // One change, made on the file as it stands: a modified entry leaves its
  // place and goes to the end; a failed save leaves file, list and boxes as
  // they were.
  const bool mudanca = modificando();
  subcadastros::Mudanca m;
  if (mudanca) {
    m.mostrado = registroem(posicao_);
    m.posicao = posicao_ - 1;
  }
  // A change keeps the code of the entry it was started on, whatever its box
  // shows; a new entry is saved under the code box's text, and only while
  // that still holds the window's own proposal does it give way to another
  // counter's use of it.
  m.novo = subcadastros::Registro{m.mostrado ? m.mostrado->codigo : txtdado[0]->text(), txtdado[1]->text(),
                                  txtdado[2]->text()};
  m.codigoautomatico =
      !mudanca && chkcodigo->isChecked() && !codigoproposto_.isEmpty() && txtdado[0]->text() == codigoproposto_;
  QString gravado;
  if (!gravarlistadados(m, &gravado)) return;
  salvarcadastro(m.novo->codigo, gravado);
}

void Frmsubcadastros::salvarcadastro(const QString& proposto, const QString& gravado) {
  if (!gravado.isEmpty() && gravado != proposto) {
    // The boxes show what was stored while the operator reads which code it got.
    txtdado[0]->setText(gravado);
    plataforma().mensagem(cadastro::textocodigotomado(proposto, gravado), Icone::Informacao);
  } else {
    plataforma().mensagem(QStringLiteral("Registro gravado com sucesso!!!"), Icone::Informacao);
  }
  novocadastro();
}

void Frmsubcadastros::excluircadastro(bool confirmar) {
  const int total = Listadados->topLevelItemCount();
  // After the last entry was deleted the position can point past the end
  // while the list still has a selection: there is nothing to delete then,
  // and no question about it or "deleted" message.
  if (!Listadados->currentItem() || posicao_ < 1 || posicao_ > total) {
    cmdexcluir->setEnabled(false);
    return;
  }
  if (confirmar) {
    // The question names the entry that goes: the one at the current position.
    const QString codigo = Listadados->topLevelItem(posicao_ - 1)->text(0);
    if (plataforma().pergunta(QStringLiteral("Deseja excluir o registro: ") + codigo + QStringLiteral(" ?"),
                              Botoes::SimNao, Icone::Pergunta) != Resposta::Sim)
      return;
  }
  subcadastros::Mudanca m;
  m.mostrado = registroem(posicao_);
  m.posicao = posicao_ - 1;
  if (!gravarlistadados(m)) return;
  if (confirmar) {
    plataforma().mensagem(QStringLiteral("Registro excluído com sucesso!!!"), Icone::Informacao);
    novocadastro();
  }
}

void Frmsubcadastros::excluir() {
  if (Listadados->currentItem()) excluircadastro(true);
  else cmdexcluir->setEnabled(false);
}

void Frmsubcadastros::modificar() {
  funcoesgerais::definestatusregistro(this, funcoesgerais::ModificandoRegistro);
  // The code stays the entry's own and locked, as in the other registration
  // windows: what other files keep of an entry is its code.
  codigoproposto_.clear();
  if (const auto r = registroem(posicao_)) txtdado[0]->setText(r->codigo);
  txtdado[0]->setReadOnly(true);
  pinta(txtdado[0], true);
  for (QLineEdit* t : {txtdado[1], txtdado[2]}) {
    t->setReadOnly(false);
    pinta(t, false);
  }
  cmdsalvar->setEnabled(true);
  txtdado[1]->setFocus();
}

void Frmsubcadastros::voltar() {
  if (posicao_ >= 2) {
    --posicao_;
    copia(posicao_);
  } else {
    plataforma().mensagem(QStringLiteral("Primeiro Registro"), Icone::Informacao);
  }
}

void Frmsubcadastros::avancar() {
  if (posicao_ < Listadados->topLevelItemCount()) {
    ++posicao_;
    copia(posicao_);
  } else {
    plataforma().mensagem(QStringLiteral("Último Registro"), Icone::Informacao);
  }
}

void Frmsubcadastros::clicalista() {
  if (Listadados->topLevelItemCount() == 0 || !Listadados->currentItem()) return;
  posicao_ = Listadados->indexOfTopLevelItem(Listadados->currentItem()) + 1;
  visualizarcadastro(posicao_);
  cmdexcluir->setEnabled(true);
}

void Frmsubcadastros::visitar() { funcoeslink::abrelink(txtdado[1]->text()); }

void Frmsubcadastros::sair() {
  janelas::mostrabarrabotoes(true);
  janelas::fecha(QStringLiteral("frmsubcadastros"));
}

Frmsubcadastros* frmsubcadastros() {
  return janelas::instancia<Frmsubcadastros>(QStringLiteral("frmsubcadastros"));
}
