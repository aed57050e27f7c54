/*
 * Payment method registration window: it builds the form, shows a stored method read-only, and
 * hands saves and deletes to funcoescadastropagamentos before showing their results. Three fields
 * carry the record state between calls: carregado_ is the row as loaded (empty for a new record),
 * gemeos_ tells whether other rows shared its code, and proposto_ is the code proposed for a new
 * record. Every load clears the boxes, stores carregado_, fills the boxes through
 * carregacampospagamento and then locks the texts; modificaregistro unlocks them again. The cash
 * or installment choice shows Frameparcelado, the discount boxes show Framedescontoauto, and
 * focus-out handlers correct the numeric boxes.
 */
#include "payables/frmcadastropagamentos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/cadastro.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"

namespace cc = funcoesgerais;
namespace fp = funcoescadastropagamentos;

namespace {

// Object name of the window, used both to close it through janelas::fecha and to open the find
// window.
const QString kNomeJanela = QStringLiteral("frmcadastropagamentos");
// Starting text of every numeric box, and the text an unreadable discount falls back to.
const QString kZero = QStringLiteral("00");

using construcao::caixa;
using construcao::pergunta;

// The leading number of a text, "." as the decimal point; 0 when none.
double numeroinicial(const QString& texto) {
  // Takes leading digits with an optional dot: "12.5%" gives 12.5, while "abc", ",5" or "" give an
  // empty capture, which converts to 0.
  static const QRegularExpression re(QStringLiteral("^\\s*([0-9]*\\.?[0-9]*)"));
  return re.match(texto).captured(1).toDouble();
}

}  // namespace

// montajanela must run first, because the protected block writes to txtcodigo and fills the combo
// it creates.
Frmcadastropagamentos::Frmcadastropagamentos() {
  setObjectName(kNomeJanela);
  setWindowTitle(QStringLiteral("Cadastro de Formas de Pagamento"));
  montajanela();
  protegido([this]() {
    cc::definestatusregistro(this, cc::NovoRegistro);
    proposto_.propoe(txtcodigo);
    cc::carregacombodadosinvertido(this, 3, 0);
  });
}

// aoativar hides the button bar whenever this window activates, so destruction shows it again.
Frmcadastropagamentos::~Frmcadastropagamentos() { janelas::mostrabarrabotoes(true); }

void Frmcadastropagamentos::relelistas() {
  protegido([this] { cc::relecombodados(this, 3, 0, true); });
}

void Frmcadastropagamentos::montajanela() {
  // The main frame comes first: the sweeps never touch it.
  Frameprincipal = new QGroupBox(QStringLiteral("Formas de Pagamento"), this);
  Frameprincipal->setObjectName(QStringLiteral("Frameprincipal"));
  // The toolbar reports each pressed slot number to barraferramentas.
  Barraferramentas = cc::criabarraferramentas(this, [this](int n) { barraferramentas(n); });
  lblstatus = new QLabel(this);
  lblstatus->setObjectName(QStringLiteral("lblstatus"));
  lblstatus->setAlignment(Qt::AlignCenter);
  lblstatus->setMinimumWidth(180);

  auto* g = new QGridLayout(Frameprincipal);
  txtcodigo = caixa(QStringLiteral("txtcodigo"), Frameprincipal);
  txtcodigo->setAlignment(Qt::AlignCenter);
  txtcodigo->setReadOnly(true);
  txtcodigo->setMaximumWidth(120);
  txtdescricao = caixa(QStringLiteral("txtdescricao"), Frameprincipal, fp::kLimiteDescricao);
  // The description box refuses any dash.
  txtdescricao->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^-]*")), txtdescricao));
  combo = new QComboBox(Frameprincipal);
  combo->setObjectName(QStringLiteral("combo_0"));
  g->addWidget(new QLabel(QStringLiteral("Código:")), 0, 0);
  g->addWidget(txtcodigo, 0, 1, Qt::AlignLeft);
  g->addWidget(new QLabel(QStringLiteral("Descrição:")), 1, 0);
  g->addWidget(txtdescricao, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Tipo de Pagamento:")), 2, 0);
  g->addWidget(combo, 2, 1);

  auto* opcoes = new QHBoxLayout;
  optavista[0] = new QRadioButton(QStringLiteral("Á vista"), Frameprincipal);
  optavista[0]->setObjectName(QStringLiteral("optavista_0"));
  optavista[1] = new QRadioButton(QStringLiteral("Parcelado"), Frameprincipal);
  optavista[1]->setObjectName(QStringLiteral("optavista_1"));
  optavista[0]->setChecked(true);
  chkdesconto = new QCheckBox(QStringLiteral("Permite Desconto ?"), Frameprincipal);
  chkdesconto->setObjectName(QStringLiteral("chkdesconto"));
  chkdescontoauto = new QCheckBox(QStringLiteral("Desconto Automático ?"), Frameprincipal);
  chkdescontoauto->setObjectName(QStringLiteral("chkdescontoauto"));
  // Stays disabled until chkdesconto is checked (see chkdesconto_Click).
  chkdescontoauto->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(optavista[0]), static_cast<QWidget*>(optavista[1]),
                     static_cast<QWidget*>(chkdesconto), static_cast<QWidget*>(chkdescontoauto)})
    opcoes->addWidget(w);
  opcoes->addStretch();
  g->addLayout(opcoes, 3, 0, 1, 2);

  // Each numeric box starts at "00" and accepts only digits, ".", "," and "%".
  const auto numeros = [](QLineEdit* e) {
    e->setText(kZero);
    e->setMaximumWidth(80);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,%]*")), e));
  };
  Framedescontoauto = new QGroupBox(QStringLiteral("Desconto Automático"), Frameprincipal);
  Framedescontoauto->setObjectName(QStringLiteral("Framedescontoauto"));
  txtdesconto = caixa(QStringLiteral("txtdesconto"), Framedescontoauto, fp::kLimiteDesconto);
  numeros(txtdesconto);
  auto* d = new QHBoxLayout(Framedescontoauto);
  d->addWidget(new QLabel(QStringLiteral("Valor Percentual:")));
  d->addWidget(txtdesconto);
  d->addWidget(new QLabel(QStringLiteral("%")));
  d->addStretch();
  Framedescontoauto->hide();

  Frameparcelado = new QGroupBox(QStringLiteral("Parcelamento"), Frameprincipal);
  Frameparcelado->setObjectName(QStringLiteral("Frameparcelado"));
  txtnumparcelas = caixa(QStringLiteral("txtnumparcelas"), Frameparcelado, fp::kLimiteNumparcelas);
  txtdiasparcela1 = caixa(QStringLiteral("txtdiasparcela1"), Frameparcelado);
  txtdiasparcelas = caixa(QStringLiteral("txtdiasparcelas"), Frameparcelado, fp::kLimiteDiasparcelas);
  auto* p = new QGridLayout(Frameparcelado);
  int l = 0;
  for (auto [rotulo, e] : {std::pair{QStringLiteral("Números de Parcelas :"), txtnumparcelas},
                           std::pair{QStringLiteral("Dias para 1* Parcela:"), txtdiasparcela1},
                           std::pair{QStringLiteral("Dias entre parcelas :"), txtdiasparcelas}}) {
    numeros(e);
    p->addWidget(new QLabel(rotulo), l, 0);
    p->addWidget(e, l++, 1, Qt::AlignLeft);
  }
  Frameparcelado->hide();
  // The hidden frames keep their space in the layout, so showing them does not move the rest of
  // the form.
  for (QGroupBox* f : {Framedescontoauto, Frameparcelado}) {
    QSizePolicy sp = f->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    f->setSizePolicy(sp);
  }
  g->addWidget(Framedescontoauto, 4, 0, 1, 2);
  g->addWidget(Frameparcelado, 5, 0, 1, 2);
  g->setRowStretch(6, 1);

  listadecodigos = new QListWidget(this);
  listadecodigos->setObjectName(QStringLiteral("listadecodigos"));
  listadecodigos->hide();

  auto* topo = new QVBoxLayout(this);
  auto* barra = new QHBoxLayout;
  barra->addWidget(Barraferramentas);
  barra->addStretch();
  barra->addWidget(lblstatus);
  topo->addLayout(barra);
  auto* meio = new QHBoxLayout;
  meio->addStretch();
  Frameprincipal->setMinimumWidth(560);
  meio->addWidget(Frameprincipal);
  meio->addStretch();
  topo->addLayout(meio);
  topo->addStretch();

  // clicked fires only on user clicks, not on setChecked, which is why carregacampospagamento
  // calls optavista_Click itself.
  connect(optavista[0], &QRadioButton::clicked, this, [this] { optavista_Click(0); });
  connect(optavista[1], &QRadioButton::clicked, this, [this] { optavista_Click(1); });
  connect(chkdesconto, &QCheckBox::toggled, this, [this] { chkdesconto_Click(); });
  // toggled also fires on setChecked, so a load that checks this box shows Framedescontoauto and
  // writes "05", which the stored discount then overwrites.
  connect(chkdescontoauto, &QCheckBox::toggled, this, [this] { chkdescontoauto_Click(); });
  // Only these widgets are filtered, so focus-out correction reaches txtdesconto, txtnumparcelas
  // and txtdiasparcelas alone.
  for (QObject* o : {static_cast<QObject*>(combo), static_cast<QObject*>(txtcodigo),
                     static_cast<QObject*>(txtdescricao), static_cast<QObject*>(txtdesconto),
                     static_cast<QObject*>(txtnumparcelas), static_cast<QObject*>(txtdiasparcelas)})
    o->installEventFilter(this);

  cc::ligaselecionatexto(this);
  cc::ligateclasatalho(this);
  cc::aoativar(this, [] { janelas::mostrabarrabotoes(false); });
}

bool Frmcadastropagamentos::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusIn) {
    // The read-only state of the code box is reapplied on every focus-in.
    if (o == txtcodigo) txtcodigo->setReadOnly(true);
    // Moves the cursor to the end of the description without selecting it.
    if (o == txtdescricao) txtdescricao->end(false);
  } else if (e->type() == QEvent::FocusOut) {
    if (o == combo) combo_LostFocus();
    if (o == txtdesconto || o == txtnumparcelas || o == txtdiasparcelas) saidanumero(static_cast<QLineEdit*>(o));
  }
  // Falls through to the base filter, so the watched widgets still receive every event.
  return QWidget::eventFilter(o, e);
}

// Slots: 1 new, 3 and 4 previous and next, 5 find, 7 save, 8 delete the code shown, 9 modify, 11
// exit; any other number does nothing.
void Frmcadastropagamentos::barraferramentas(int botao) {
  switch (botao) {
    case 1: protegido([this] { adicionaregistropagamentos(); }); break;
    case 3: registroanterior(); break;
    case 4: proximoregistro(); break;
    case 5:
      protegido([this] {
        // The find window gets a callback from carregaregistro that loads the chosen record into
        // this window.
        funcoeslocaliza::abrelocaliza(kNomeJanela, 6, {kNomeJanela, funcoeslocaliza::carregaregistro(this)});
      });
      break;
    case 7: salvaregistro(); break;
    case 8: excluiregistro(txtcodigo->text()); break;
    case 9: modificaregistro(); break;
    case 11: sair(); break;
    default: break;
  }
}

void Frmcadastropagamentos::limparcampos() { cc::limpatextos(this); }

// Dropping carregado_ makes the next save an insert; the code box stays read-only after the unlock
// because the code is proposed, not typed.
void Frmcadastropagamentos::adicionaregistropagamentos() {
  limparcampos();
  cc::definestatusregistro(this, cc::NovoRegistro);
  carregado_.reset();
  proposto_.propoe(txtcodigo);
  cc::desbloqueiatextos(this);
  txtcodigo->setReadOnly(true);
}

void Frmcadastropagamentos::carregacampospagamento(const fp::Pagamento& p) {
  // Stored texts longer than their boxes stay whole for a save.
  cc::TextosInteiros inteiros(this);
  // Empty stored values leave the box alone, so it keeps the cleared text or the defaults written
  // by optavista_Click.
  const auto copia = [](QLineEdit* e, const QString& v) {
    if (!v.isEmpty()) e->setText(v);
  };
  copia(txtcodigo, p.codigo);
  copia(txtdescricao, p.descricao);
  const int opcao = p.avista ? 0 : 1;
  // The option is switched only when it differs. Example: an installment row checks optavista[1],
  // and the frame opens with 02/30/30, which the copies below then replace.
  if (!optavista[opcao]->isChecked()) {
    optavista[opcao]->setChecked(true);
    optavista_Click(opcao);
  }
  chkdesconto->setChecked(p.descontopermitido);
  chkdescontoauto->setChecked(p.descontoauto);
  copia(txtnumparcelas, p.numparcelas);
  copia(txtdiasparcela1, p.diasparaparcela1);
  copia(txtdesconto, p.desconto);
  copia(txtdiasparcelas, p.diasparcelas);
  // A type no longer in the small list shows as none, and a save keeps it.
  cc::mostraescolha(combo, p.tiporecebimento.isEmpty() ? -1 : combo->findText(p.tiporecebimento), p.tiporecebimento,
                    p.codigo);
  cc::definestatusregistro(this, cc::SomenteLeitura);
  // The protected method cannot be deleted or modified: slots 8 and 9 are enabled only for other
  // codes.
  const bool livre = txtcodigo->text() != fp::kPagamentoProtegido;
  for (int b : {8, 9})
    if (QAction* a = cc::botaobarra(this, b)) a->setEnabled(livre);
}

// An unknown code changes nothing: the boxes are cleared only after the row is found.
void Frmcadastropagamentos::carregapagamento(const QString& codigo) {
  protegido([&] {
    const auto p = fp::lepagamento(codigo);
    if (!p) return;
    limparcampos();
    carregado_ = p;
    gemeos_ = fp::pagamentorepetido(p->codigo);
    carregacampospagamento(*p);
    cc::bloqueiatextos(this);
  });
}

// Returns false and leaves the window untouched when the chosen row cannot be read.
bool Frmcadastropagamentos::carregaescolhido(const consultaslocaliza::Escolhida& escolhida) {
  return funcoeslocaliza::mostraescolhido([&] {
    const auto p = fp::lepagamentoescolhido(escolhida);
    if (!p) return false;
    limparcampos();
    carregado_ = p;
    carregacampospagamento(*p);
    cc::bloqueiatextos(this);
    return true;
  });
}

void Frmcadastropagamentos::mostra(const fp::Passo& passo) {
  // A navigation step either carries a message, shown as information with the window kept, or a
  // row to load; with neither, nothing happens.
  if (!passo.mensagem.isEmpty()) {
    plataforma().mensagem(passo.mensagem, Icone::Informacao);
    return;
  }
  if (!passo.pagamento) return;
  limparcampos();
  carregado_ = passo.pagamento;
  gemeos_ = fp::pagamentorepetido(passo.pagamento->codigo);
  carregacampospagamento(*passo.pagamento);
  cc::bloqueiatextos(this);
}

void Frmcadastropagamentos::registroanterior() {
  // Navigation starts from the code currently shown.
  protegido([this] { mostra(fp::registroanteriorpagamento(txtcodigo->text())); });
}

void Frmcadastropagamentos::proximoregistro() {
  protegido([this] { mostra(fp::proximoregistropagamento(txtcodigo->text())); });
}

fp::FormPagamento Frmcadastropagamentos::formulario() const {
  fp::FormPagamento f;
  f.txtcodigo = cc::texto(txtcodigo);
  f.txtdescricao = cc::texto(txtdescricao);
  // Only the cash button is read, so false means installments.
  f.optavista = optavista[0]->isChecked();
  f.chkdesconto = chkdesconto->isChecked();
  f.chkdescontoauto = chkdescontoauto->isChecked();
  f.txtnumparcelas = cc::texto(txtnumparcelas);
  f.txtdiasparcela1 = cc::texto(txtdiasparcela1);
  f.txtdesconto = cc::texto(txtdesconto);
  f.txtdiasparcelas = cc::texto(txtdiasparcelas);
  f.combo = cc::escolha(combo, f.txtcodigo);
  f.carregado = carregado_;
  return f;
}

void Frmcadastropagamentos::mostraresultado(const cadastro::Resultado& r) {
  if (!r.mensagem.isEmpty()) plataforma().mensagem(r.mensagem, r.icone);
  if (r.foco == cadastro::Foco::Razaosocial) txtdescricao->setFocus();
  // A successful insert or delete closes the window.
  if (r.desfecho == cadastro::Desfecho::Inserido || r.desfecho == cadastro::Desfecho::Excluido) {
    janelas::fecha(kNomeJanela);
  }
}

void Frmcadastropagamentos::salvaregistro() {
  protegido([this] {
    // The record mode is known only by comparing the status label with the label for modifying.
    const bool modificando = cc::statusregistro(this) == cc::legendastatus(cc::ModificandoRegistro);
    proposto_.cobra(txtcodigo, !carregado_);
    const cc::Salvamento s = salvamento();
    const fp::FormPagamento f = formulario();
    auto r = fp::salvarpagamento(f, s.existe, modificando, pergunta, s.pedido.proposta);
    // These outcomes end a modification, so the window returns to read-only; for a new record it
    // stays editable.
    if (r.desfecho == cadastro::Desfecho::Alterado || r.desfecho == cadastro::Desfecho::Cancelado ||
        r.desfecho == cadastro::Desfecho::NaoEncontrado) {
      if (modificando) cc::definestatusregistro(this, cc::SomenteLeitura);
    }
    // trocado is true when the insert landed on another code than the one proposed, for example
    // because that code was taken meanwhile.
    if (r.desfecho == cadastro::Desfecho::Inserido && s.trocado(r.codigo)) {
      // Not closed as after a plain add: the method stays in view under the
      // code it got, so that the operator sees which one.
      proposto_.define(r.codigo);
      plataforma().mensagem(r.mensagem, r.icone);
      carregapagamento(r.codigo);
      return;
    }
    // Adjusts the result for a loaded row whose code other rows also held, before it is shown.
    cadastro::comgemeos(r, gemeos_);
    mostraresultado(r);
    if (r.desfecho == cadastro::Desfecho::Alterado) {
      // What the window holds as loaded is the row just written: taken by
      // its code alone it could be a twin, which the next change or delete
      // would act on.
      const fp::Pagamento escrito = fp::gravacampospagamento(f);
      carregado_ = fp::pagamentogravado(escrito);
    }
    // Mudou means another counter changed or removed the row, so the window shows it as stored
    // now.
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
  });
}

void Frmcadastropagamentos::excluiregistro(const QString& codigo) {
  protegido([this, codigo] {
    // The deleting status is shown while the confirmation is asked; any outcome except a deletion
    // returns the window to read-only.
    cc::definestatusregistro(this, cc::ExcluindoRegistro);
    auto r = fp::excluirpagamento(codigo, pergunta, carregado_);
    cadastro::comgemeos(r, gemeos_);
    const bool fecha = r.desfecho == cadastro::Desfecho::Excluido;
    if (!fecha) cc::definestatusregistro(this, cc::SomenteLeitura);
    mostraresultado(r);
    if (r.desfecho == cadastro::Desfecho::Mudou) recarrega(r.codigo);
  });
}

void Frmcadastropagamentos::recarrega(const QString& codigo) {
  // A vanished code turns the window into a new record instead of leaving stale data.
  if (fp::existepagamento(codigo)) carregapagamento(codigo);
  else adicionaregistropagamentos();
}

cc::Salvamento Frmcadastropagamentos::salvamento() {
  // Compares the typed code, the loaded code (none for a new record) and the proposed code, with
  // existepagamento telling whether a code is taken.
  return cc::salvamento(cc::texto(txtcodigo), carregado_ ? std::optional(carregado_->codigo) : std::nullopt,
                        proposto_.codigo(), fp::existepagamento);
}

void Frmcadastropagamentos::modificaregistro() {
  cc::desbloqueiatextos(this);
  // Unlocking reopens every text box, so the code box is locked again.
  txtcodigo->setReadOnly(true);
  cc::definestatusregistro(this, cc::ModificandoRegistro);
}

// Choosing installments always resets the three boxes to 2 installments, 30 days to the first and
// 30 between, replacing typed values; choosing cash only hides the frame.
void Frmcadastropagamentos::optavista_Click(int indice) {
  if (indice == 0) {
    Frameparcelado->hide();
    return;
  }
  Frameparcelado->show();
  txtnumparcelas->setText(QStringLiteral("02"));
  txtdiasparcela1->setText(QStringLiteral("30"));
  txtdiasparcelas->setText(QStringLiteral("30"));
}

// Unchecking chkdesconto disables the automatic box but leaves its check and frame as they are.
void Frmcadastropagamentos::chkdesconto_Click() { chkdescontoauto->setEnabled(chkdesconto->isChecked()); }

void Frmcadastropagamentos::chkdescontoauto_Click() {
  if (chkdescontoauto->isChecked()) {
    Framedescontoauto->show();
    // Turning on the automatic discount proposes 5 percent.
    txtdesconto->setText(QStringLiteral("05"));
  } else {
    Framedescontoauto->hide();
  }
}

void Frmcadastropagamentos::combo_LostFocus() {
  // Proposes a description only for a new record and only for a selected item past the first.
  if (cc::statusregistro(this) != cc::legendastatus(cc::NovoRegistro)) return;
  if (combo->currentText().trimmed().isEmpty() || combo->currentIndex() < 1) return;
  const QString item = combo->currentText();
  const int traco = item.indexOf(QLatin1Char('-'));
  // "name - code": the name ends before the blank that precedes the dash;
  // an item without a name proposes nothing.
  if (traco < 2) return;
  txtdescricao->setText(item.left(traco - 1) + QLatin1Char(' ') +
                        (optavista[0]->isChecked() ? QStringLiteral("Á Vista") : QStringLiteral("Parcelado")));
}

void Frmcadastropagamentos::saidanumero(QLineEdit* e) {
  if (e == txtdesconto) {
    bool ok = false;
    // The discount is read with Brazilian notation (comma decimal): "12,5" is kept, while "10%"
    // fails and becomes "00". The cap then uses numeroinicial, so "150" becomes "100".
    QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(e->text(), &ok);
    if (!ok) e->setText(kZero);
    if (numeroinicial(e->text()) > 100) e->setText(QStringLiteral("100"));
  } else if (e == txtnumparcelas) {
    // A count whose leading number is 0 ("00", "" or ",5") becomes "01".
    if (numeroinicial(e->text()) == 0) e->setText(QStringLiteral("01"));
  } else if (e == txtdiasparcelas) {
    // Only an empty box is corrected; "0" stays.
    if (e->text().isEmpty()) e->setText(QStringLiteral("01"));
  }
}

void Frmcadastropagamentos::sair() {
  // Leaving needs confirmation; a refusal keeps the window open and unchanged.
  if (!pergunta(QStringLiteral("Deseja realmente sair da tela de cadastro de pagamentos?"))) return;
  janelas::mostrabarrabotoes(true);
  janelas::fecha(kNomeJanela);
}
