#include "yard/frmsaida.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/caixaplaca.h"
#include "core/combosdados.h"
#include "core/construcao.h"
#include "core/datas.h"
#include "core/dinheiro.h"
#include "core/gerais.h"
#include "core/geraisjanelas.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "operators/funcoesacesso.h"
#include "tariffs/cobranca.h"
#include "tariffs/configuracoes.h"
#include "tariffs/funcoescadastrovalores.h"
#include "tariffs/valores.h"
#include "yard/caixasbalcao.h"
#include "yard/frmentrada.h"
#include "yard/funcoescontroladordispositivos.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoesrecibo.h"
#include "yard/funcoessaida.h"
#include "yard/listapatio.h"
#include "yard/outrasjanelas.h"

namespace {

using construcao::quadro;
using construcao::rotulo;

// The amount due takes what every cash amount takes (Dinheiro::leCaixa).
const QString kValorForaDaFaixa =
    QStringLiteral("Valor a receber inválido.\nDigite um valor em reais, como 12,50, de 0,00 até 9.999.999,99.");

const QString kNaoEncontrado = QStringLiteral("Não foi encontrado veículo com a placa indicada acima! Tente Novamente");

// An amount on a label: what is not one counts as nothing.
Dinheiro valorde(const QLabel* l) { return Dinheiro::leOuZero(l->text()); }

bool sim(const QString& texto, Resposta padrao = Resposta::Sim) {
  return plataforma().pergunta(texto, Botoes::SimNao, Icone::Pergunta, padrao) == Resposta::Sim;
}

// The stay and the amount due of an entry for an exit at agora, in the
// tariff's mode. No stay (an entry dated after today): no amount either.
struct Devido {
  std::optional<int> minutos;
  QString estadia;
  Dinheiro valor;
};
Devido calculadevido(const funcoesentrada::Entrada& e, int tipo, const Dinheiro& sinal,
                     const std::optional<funcoescadastrovalores::Valores>& tarifa, const QDateTime& agora) {
  Devido d;
  const std::optional<QDate> data = datas::leData(e.data);
  const std::optional<QTime> hora = datas::leHora(e.hora);
  if (data && hora) d.minutos = cobranca::minutospermanencia(*data, *hora, agora);
  if (!d.minutos) return d;
  const cobranca::Configuracao cfg = funcoescadastrovalores::leconfiguracao();
  d.estadia = cobranca::textopermanencia(*d.minutos, tarifa, cfg);
  // The deposit is taken off the charge: a negative amount is what to hand back.
  d.valor = cobranca::calculavalorapagar(*d.minutos, tipo, sinal, tarifa, cfg).valor;
  return d;
}

}  // namespace

QString nometiposaida(int codigo) {
  static const QStringList nomes{QStringLiteral("Carro"), QStringLiteral("Caminhonete"), QStringLiteral("Caminhão"),
                                 QStringLiteral("Moto"), QStringLiteral("Outro")};
  return codigo >= 0 && codigo < nomes.size() ? nomes[codigo] : QString();
}

// ---------------------------------------------------------------------------
// The exit half

MetadeSaida::MetadeSaida(QWidget* j, const Nomes& n) : QObject(j), janela(j) {
  setObjectName(QStringLiteral("metadesaida"));
  for (int i = 0; i < 2; ++i) {
    auto* t = caixaplaca(n.placa + i, janela);
    t->installEventFilter(this);
    txtplaca[size_t(i)] = t;
    connect(t, &QLineEdit::textChanged, this, [this, i] { protegido([this, i] { consultaplaca(i); }); });
  }
  placa::par(txtplaca[0], txtplaca[1]);

  Frameencontrado = quadro(n.Frameencontrado, QString(), janela);
  lblhorasaida2 = rotulo(QStringLiteral("VEÍCULO ENCONTRADO!"), Frameencontrado, QStringLiteral("lblhorasaida_2"));
  lblhorasaida2->setFont(construcao::fonte(12));
  lblhorasaida2->setStyleSheet(QStringLiteral("color: #006000;"));
  lblhoraentrada0 = rotulo(QStringLiteral("00:00:00"), Frameencontrado, QStringLiteral("lblhoraentrada_0"));
  lblhoraentrada0->setFont(construcao::fonte(12));
  lbltipo = rotulo(QString(), Frameencontrado, QStringLiteral("lbltipo"));
  lbltipo->setFont(construcao::fonte(11));
  cmdinterroga = construcao::botaosempadrao(QStringLiteral("cmdinterroga"), QStringLiteral("?"), Frameencontrado);
  cmdinterroga->setToolTip(QStringLiteral("Exibe informações sobre o veículo encontrado"));
  cmdinterroga->setFont(construcao::fonte(12));
  {
    auto* g = new QGridLayout(Frameencontrado);
    g->addWidget(lblhorasaida2, 0, 0, 1, 2);
    g->addWidget(cmdinterroga, 0, 2, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Hora Entrada:"), Frameencontrado), 1, 0);
    g->addWidget(lblhoraentrada0, 1, 1);
    g->addWidget(lbltipo, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
  }
  janelas::guardalugar(Frameencontrado);
  // Shown by option "10" at each lookup: its row stays, so that the panel,
  // and the frame centred around it, keep their place.
  janelas::guardalugar(lbltipo);

  lblValor = rotulo(QStringLiteral("0,00"), janela, QStringLiteral("lblValor"));
  lblValor->setFont(construcao::fonte(18));
  lblValor->setStyleSheet(QStringLiteral("color: #C00000;"));
  txtvalor = new QLineEdit(QStringLiteral("0,00"), janela);
  txtvalor->setObjectName(QStringLiteral("txtvalor"));
  txtvalor->setFont(construcao::fonte(18));
  txtvalor->setMaximumWidth(200);
  txtvalor->installEventFilter(this);
  selecionaaofocar(txtvalor);
  lbltroco = rotulo(QStringLiteral("0,00"), janela, QStringLiteral("lbltroco"));
  lbltroco->setFont(construcao::fonte(18));
  lbltroco->setStyleSheet(QStringLiteral("color: #0000C0;"));
  lblhorasaida0 = rotulo(QStringLiteral("00:00:00"), janela, QStringLiteral("lblhorasaida_0"));
  lblhorasaida0->setFont(construcao::fonte(14));

  Framerecebimento = quadro(QStringLiteral("Framerecebimento"), QString(), janela);
  combo1 = new QComboBox(Framerecebimento);
  combo1->setObjectName(QStringLiteral("combo_1"));
  combo1->setMinimumWidth(200);
  {
    auto* l = new QHBoxLayout(Framerecebimento);
    l->addWidget(rotulo(QStringLiteral("Forma de Recebimento:"), Framerecebimento));
    l->addWidget(combo1, 1);
  }
  Framerecebimento->hide();

  cmdreceber = construcao::botaosempadrao(n.cmdreceber, QStringLiteral("&CONFIRMAR SAÍDA"), janela);
  cmdreceber->setFont(construcao::fonte(12));
  cmdreceber->setMinimumHeight(44);
  cmdlercodigoexterno = construcao::botaosempadrao(QStringLiteral("cmdlercodigoexterno"), QStringLiteral("Ler Código &Externo"), janela);
  cmdlercodigoexterno->hide();
  cmdlercodigoexterno->installEventFilter(this);
  cmdalteravalor = construcao::botaosempadrao(QStringLiteral("cmdalteravalor"), QStringLiteral("..."), janela);
  cmdalteravalor->setToolTip(QStringLiteral("Clique para alterar o VALOR A RECEBER"));
  cmdalteravalor->hide();
  cmdcontroladispositivo = construcao::botaosempadrao(n.cmdcontroladispositivo, QStringLiteral("&Acionar Cancela"), janela);
  cmdcontroladispositivo->hide();

  framedados = quadro(QStringLiteral("framedados"), QStringLiteral("Dados do Recibo"), janela);
  lblcodigorecibo = rotulo(QString(), framedados, QStringLiteral("lblcodigorecibo"));
  lblplaca = rotulo(QString(), framedados, QStringLiteral("lblplaca"));
  lblveiculo = rotulo(QString(), framedados, n.lblveiculo);
  lblveiculo->setWordWrap(true);
  lbldataentrada = rotulo(QString(), framedados, QStringLiteral("lbldataentrada"));
  lblhoraentrada11 = rotulo(QStringLiteral("00:00"), framedados, QStringLiteral("lblhoraentrada_11"));
  lbldatasaida = rotulo(QString(), framedados, QStringLiteral("lbldatasaida"));
  lblhorasaida3 = rotulo(QStringLiteral("00:00"), framedados, QStringLiteral("lblhorasaida_3"));
  lblsinal = rotulo(QStringLiteral("0,00"), framedados, QStringLiteral("lblsinal"));
  lbltempo = rotulo(QString(), framedados, QStringLiteral("lbltempo"));
  lbltotal = rotulo(QStringLiteral("0,00"), framedados, QStringLiteral("lbltotal"));
  lblnomecliente = rotulo(QStringLiteral("0000 - Não Selecionado"), framedados, n.lblnomecliente);
  lblnomecliente->setWordWrap(true);
  cmdvolta = construcao::botaosempadrao(QStringLiteral("cmdvolta"), QStringLiteral("&VOLTAR"), framedados);
  {
    auto* g = new QGridLayout(framedados);
    const QList<QPair<QString, QLabel*>> linhas{
        {QStringLiteral("Cod.Recibo:"), lblcodigorecibo},  {QStringLiteral("Placa:"), lblplaca},
        {QStringLiteral("Veículo:"), lblveiculo},          {QStringLiteral("Cliente:"), lblnomecliente},
        {QStringLiteral("Data Entrada:"), lbldataentrada}, {QStringLiteral("Hora Entrada:"), lblhoraentrada11},
        {QStringLiteral("Data Saída:"), lbldatasaida},     {QStringLiteral("Hora Saída:"), lblhorasaida3},
        {QStringLiteral("Sinal Pago: R$"), lblsinal},      {QStringLiteral("Total em Horas:"), lbltempo},
        {QStringLiteral("Valor Total: R$"), lbltotal}};
    int r = 0;
    for (const auto& [legenda, l] : linhas) {
      g->addWidget(rotulo(legenda, framedados), r, 0);
      l->setFont(construcao::fonte(10));
      g->addWidget(l, r++, 1);
    }
    g->setColumnStretch(1, 1);
    g->addWidget(cmdvolta, r, 0, 1, 2, Qt::AlignRight);
  }
  framedados->hide();

  connect(txtvalor, &QLineEdit::textChanged, this, [this] { protegido([this] { txtvalor_Change(); }); });
  connect(cmdreceber, &QPushButton::clicked, this, &MetadeSaida::cmdreceber_Click);
  connect(cmdalteravalor, &QPushButton::clicked, this, [this] { protegido([this] { cmdalteravalor_Click(); }); });
  connect(cmdcontroladispositivo, &QPushButton::clicked, this,
          [] { protegido([] { funcoescontroladordispositivos::acionadispositivo(); }); });
  pintaplaca(false);
}

void MetadeSaida::relelistas() {
  if (!opcao::formarecebimentonasaida.ligada()) return;
  funcoesgerais::relecombo(
      combo1, [this] { funcoesgerais::carregacombodados(janela, 3, 1); },
      [](const QString& item) { return funcoesgerais::codigodoitemdados(item, false); });
}

void MetadeSaida::carrega() {
  if (opcao::formarecebimentonasaida.ligada()) {
    funcoesgerais::carregacombodados(janela, 3, 1);
    // Nothing chosen unless the setting names a kind of the list. A default
    // kind since deleted, or no longer told apart from the kinds sharing its
    // code, proposes none, without a word: the settings page says so, and an
    // exit must not go out under a kind nobody chose.
    combo1->setCurrentIndex(-1);
    const configuracoes::PosicaoRecebimento padrao =
        configuracoes::posicaorecebimento(configuracoes::lerecebimentopadrao(), funcoesgerais::itensdocombo(combo1));
    if (padrao.indice) combo1->setCurrentIndex(*padrao.indice);
    Framerecebimento->show();
  }
  cmdalteravalor->setVisible(opcao::alteravalornasaida.ligada());
  cmdcontroladispositivo->setVisible(opcao::exibebotoescontrole.ligada() && opcao::acionanasaida.ligada() &&
                                     funcoesgerais::retornacontrole() > 0);
  cmdlercodigoexterno->setVisible(opcao::codigoexterno.ligada());
}

void MetadeSaida::relogio() { lblhorasaida0->setText(datas::horaAgora()); }

QString MetadeSaida::placa() const { return (txtplaca[0]->text() + txtplaca[1]->text()).toUpper(); }

QString MetadeSaida::placamostrada() const {
  return (txtplaca[0]->text() + QLatin1Char('-') + txtplaca[1]->text()).toUpper();
}

void MetadeSaida::pintaplaca(bool encontrada) {
  // Light green while the plate is in the yard, white otherwise.
  const QColor cor = encontrada ? QColor(192, 255, 192) : QColor(255, 255, 255);
  for (QLineEdit* t : txtplaca) {
    QPalette p = t->palette();
    p.setColor(QPalette::Base, cor);
    t->setPalette(p);
  }
}

void MetadeSaida::mostradataentrada(const QString& data) { lbldataentrada->setText(data); }

void MetadeSaida::consultaplaca(int) {
  if (carregando_) return;
  const bool completa = txtplaca[0]->text().size() == 3 && txtplaca[1]->text().size() == 4;
  const QString p = placa();
  // The open entry of the plate, read once from its index, not by walking the
  // yard list: the first by table order, which is the list's order too, and
  // an entry of another counter that the list has not shown yet is found alike.
  entrada_ = completa ? funcoesentrada::leentradaaberta(p) : std::nullopt;
  mostrada_.reset();
  if (entrada_) {
    // The exit closes the entry the plate found, not the others of its code.
    mostrada_ = funcoesentrada::mostradade(*entrada_);
    mostraentrada();
    return;
  }
  if (completa) lblcodigorecibo->clear();
  semveiculo();
  if (txtplaca[0]->text().size() == 3) txtplaca[1]->setFocus();
}

void MetadeSaida::semveiculo() {
  semcalculo_ = false;
  Frameencontrado->hide();
  pintaplaca(false);
  valorcalculado_.reset();
  lblValor->setText(QStringLiteral("0,00"));
  txtvalor->setText(QStringLiteral("0,00"));
}

bool MetadeSaida::carregalinha(const EntradaMostrada& linha) {
  const funcoesentrada::Mostrada lida = funcoesentrada::leentradamostrada(linha);
  {
    const QScopedValueRollback<bool> carregando(carregando_, true);
    txtplaca[0]->clear();
    txtplaca[1]->clear();
    if (lida.entrada) placa::mostraguardada(txtplaca[0], txtplaca[1], placa::armazena(lida.entrada->placa));
  }
  entrada_ = lida.entrada;
  mostrada_.reset();
  if (!entrada_) {
    naomostrada(linha, lida.situacao, funcoesentrada::textonaomostrada(lida.situacao, linha));
    return false;
  }
  mostrada_ = linha;
  mostraentrada();
  return true;
}

void MetadeSaida::naomostrada(const EntradaMostrada& linha, funcoesentrada::Situacao s, const QString& texto) {
  funcoesentrada::naomostrada(linha, s);
  plataforma().mensagem(texto, Icone::Exclamacao);
  limpa();
  txtplaca[0]->setFocus();
}

void MetadeSaida::foradopatio(const QString& codigo, const QString& texto) {
  // Taken off before the message, so that the list behind it no longer
  // offers the car.
  funcoesentrada::foradopatio(codigo);
  plataforma().mensagem(texto, Icone::Exclamacao);
  // Nothing of that entry stays: the plate is typed again from its letters,
  // and finds the car's entry now open, if any.
  limpa();
  txtplaca[0]->setFocus();
}

void MetadeSaida::mostraentrada() {
  const funcoesentrada::Entrada& e = *entrada_;
  lblhoraentrada0->setText(e.hora);
  lblcodigorecibo->setText(e.codigo);
  lblsinal->setText(e.sinal);
  if (funcoescadastroclientes::clienteexiste(e.codigocliente))
    lblnomecliente->setText(e.codigocliente + QStringLiteral(" - ") +
                            funcoescadastroclientes::retornarazaosocialcliente(e.codigocliente));
  else lblnomecliente->setText(QStringLiteral("0000 - Cliente não selecionado"));
  tipo_ = 0;
  if (!opcao::selecionatipo.ligada()) {
    lbltipo->hide();
    lbltipo->clear();
  } else {
    tipo_ = e.tipo.trimmed().toInt();
    lbltipo->setText(nometiposaida(tipo_));
    if (Combotipo) Combotipo->setCurrentText(lbltipo->text());
    lbltipo->show();
  }
  lbldataentrada->setText(e.data);
  const Devido d = calculadevido(e, tipo_, valorde(lblsinal), funcoescadastrovalores::carregavalores(), datas::agora());
  semcalculo_ = !d.minutos;
  if (d.minutos) lblValor->setText(d.valor.formata());
  else lblValor->setText(QStringLiteral("0,00"));
  valorcalculado_ = Dinheiro::le(lblValor->text());
  lbltempo->setText(d.estadia + QStringLiteral(" horas"));
  txtvalor->setText(lblValor->text());
  Frameencontrado->show();
  pintaplaca(true);
  // A stay that cannot be worked out is never charged 0,00 in silence: the
  // operator is told and types the amount due.
  if (semcalculo_) {
    plataforma().mensagem(textosemcalculo(e), Icone::Exclamacao);
    pedevalor();
  }
  // What the operator types next is the amount received, over the amount due.
  txtvalor->setFocus();
  txtvalor->selectAll();
}

QString MetadeSaida::textosemcalculo(const funcoesentrada::Entrada& e) {
  return QStringLiteral(
             "A data ou a hora de entrada do veículo %1 (\"%2\" \"%3\") não pode ser lida: o valor a receber não "
             "foi calculado.\nDigite o valor a receber.")
      .arg(placa::mostra(e.placa), e.data, e.hora);
}

bool MetadeSaida::pedevalor() {
  const QString novo =
      plataforma().entrada(QStringLiteral("Digite o VALOR A RECEBER:"), QStringLiteral("Parvela"), QString());
  if (novo.trimmed().isEmpty()) return false;
  const std::optional<Dinheiro> v = Dinheiro::leCaixa(novo);
  if (!v) {
    plataforma().mensagem(kValorForaDaFaixa, Icone::Exclamacao);
    return false;
  }
  semcalculo_ = false;
  lblValor->setText(v->formata());
  valorcalculado_ = v;
  txtvalor->setText(lblValor->text());
  return true;
}

void MetadeSaida::txtvalor_Change() {
  if (!Dinheiro::le(txtvalor->text())) {
    txtvalor->setText(QStringLiteral("0,00"));
    return;
  }
  const Dinheiro devido = valorde(lblValor);
  const Dinheiro recebido = Dinheiro::leOuZero(txtvalor->text());
  Dinheiro troco = devido > Dinheiro() ? recebido - devido : devido - recebido;
  // Less than the amount due gives no change yet.
  if (devido > Dinheiro() && troco < Dinheiro()) troco = Dinheiro();
  lbltroco->setText(troco.formata());
}

void MetadeSaida::limpa() {
  semcalculo_ = false;
  entrada_.reset();
  mostrada_.reset();
  txtplaca[0]->clear();
  txtplaca[1]->clear();
  lblcodigorecibo->clear();
  lblValor->setText(QStringLiteral("0,00"));
  txtvalor->setText(QStringLiteral("0,00"));
  pintaplaca(false);
  Frameencontrado->hide();
  if (padraocodigoexterno && opcao::codigoexterno.ligada() && definepadrao) definepadrao(cmdlercodigoexterno);
}

bool MetadeSaida::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress && alvo == txtplaca[1]) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Backspace && txtplaca[1]->text().isEmpty()) {
      txtplaca[0]->setFocus();
      return true;
    }
  } else if (e->type() == QEvent::FocusIn) {
    if (alvo == txtvalor && definepadrao) definepadrao(cmdreceber);
  } else if (e->type() == QEvent::FocusOut && alvo == cmdlercodigoexterno && padraocodigoexterno && definepadrao) {
    definepadrao(cmdreceber);
  }
  return QObject::eventFilter(alvo, e);
}

void MetadeSaida::preenchedados() {
  lblplaca->setText(placamostrada());
  lblhoraentrada11->setText(lblhoraentrada0->text());
  lblhorasaida3->setText(lblhorasaida0->text());
  const QString veiculo = funcoescadastroveiculos::descricaoveiculoplaca(placa());
  lblveiculo->setText(veiculo.trimmed().isEmpty() ? QStringLiteral("Não Cadastrado") : veiculo);
  lbltotal->setText((valorde(lblsinal) + valorde(lblValor)).formata());
  lbldatasaida->setText(datas::dataHoje());
}

QString MetadeSaida::resumo(const QString& veiculo, const QString& horaentrada, const QString& horasaida,
                            const QString& valorsaida) const {
  QStringList l{QStringLiteral("Placa: ") + placamostrada(), QStringLiteral("Veículo: ") + veiculo,
                QStringLiteral("Hora de Entrada: ") + horaentrada, QStringLiteral("Hora de Saída: ") + horasaida};
  if (opcao::sinalnaentrada.ligada())
    l << QStringLiteral("Valor Pago na Saída: ") + lblValor->text()
      << QStringLiteral("Valor do Sinal: ") + lblsinal->text() << QStringLiteral("Valor Total: ") + valorsaida;
  else l << QStringLiteral("Valor: ") + lblValor->text();
  return l.join(QLatin1Char('\n'));
}

void MetadeSaida::cmdreceber_Click() {
  // An exit asked for while the yard list is being rebuilt waits for it.
  cmdreceber->setEnabled(false);
  funcoesentrada::aposreconstrucao(this, [this] {
    protegido([this] { confirmasaida(); });
    cmdreceber->setEnabled(true);
  });
}

bool MetadeSaida::confirmasaida() {
  if (!funcoesacesso::verificapermissao(permissao::SaidaDeVeiculos)) {
    plataforma().mensagem(QStringLiteral("ACESSO NEGADO!"), Icone::Exclamacao);
    return false;
  }
  // The entry shown, closed by another counter since it was loaded: said
  // before anything is worked out or asked of it.
  if (entrada_ && mostrada_) {
    const funcoesentrada::Situacao s = funcoesentrada::leentradamostrada(*mostrada_).situacao;
    if (s != funcoesentrada::Situacao::Aberta) {
      naomostrada(*mostrada_, s, funcoesentrada::textonaomostrada(s, *mostrada_));
      return false;
    }
  }
  // The amount due the window could not work out is the operator's to type.
  if (entrada_ && semcalculo_ && !pedevalor()) {
    plataforma().mensagem(textosemcalculo(*entrada_) + QStringLiteral("\nNada foi gravado."), Icone::Exclamacao);
    txtvalor->setFocus();
    return false;
  }
  QDateTime momento;
  if (!conferedevido(momento)) return false;
  const QString horasaida = datas::formataHora(momento.time());
  const QString horaentrada = lblhoraentrada0->text();
  const QString p = placa();
  // Whatever set the amount due, the exit stores only one the cash box takes.
  if (!Dinheiro::leCaixa(lblValor->text())) {
    plataforma().mensagem(kValorForaDaFaixa + QStringLiteral("\nNada foi gravado."), Icone::Exclamacao);
    txtvalor->setFocus();
    return false;
  }
  const Dinheiro recebido = Dinheiro::leOuZero(txtvalor->text());
  const Dinheiro devido = valorde(lblValor);
  if (recebido < devido) {
    plataforma().mensagem(QStringLiteral("O valor pago é MENOR que o valor a ser cobrado! Verifique por favor!"),
                          Icone::Exclamacao);
    txtvalor->setFocus();
    return false;
  }
  if (recebido > devido &&
      !sim(QStringLiteral("O valor pago é MAIOR que o valor a ser cobrado! Deseja Continuar mesmo assim?"))) {
    txtvalor->setFocus();
    return false;
  }
  const Dinheiro valorsaida = valorde(lblsinal) + devido;
  // The exit closes the entry the window shows, the row its plate, its
  // ticket or a row of the list found (its plate may be longer than the
  // boxes take), while that row is still open; an entry an older folder
  // stored without a code is one too.
  if (!entrada_ || !mostrada_) {
    // The window's own road takes only a plate the boxes take as it is (the
    // single window writes it into its entry half's boxes).
    if (naoencontrado && placa::cabenascaixas(placa())) {
      naoencontrado();
    } else {
      plataforma().mensagem(kNaoEncontrado, Icone::Exclamacao);
      txtplaca[0]->setFocus();
    }
    return false;
  }
  QString veiculo = funcoescadastroveiculos::descricaoveiculoplaca(p);
  if (veiculo.trimmed().isEmpty()) veiculo = QStringLiteral("Não Cadastrado");
  QString tempototal = lbltempo->text();
  if (!sim(resumo(veiculo, horaentrada, horasaida, valorsaida.formata()) + QStringLiteral("\n\nConfirma sua Saída?"))) {
    if (sim(QStringLiteral("Deseja limpar os campos?")) && limpajanela) limpajanela();
    if (focofinal) focofinal();
    return false;
  }
  bool registrada = false;
  // Copied: the window is cleared before the handler ends.
  const EntradaMostrada mostrada = *mostrada_;
  try {
    registrada = concluisaida(mostrada, p, valorsaida, combo1->currentText(), tempototal, momento);
  } catch (const funcoessaida::SaidaRecusada& e) {
    // Closed or changed by another counter while the question was up.
    naomostrada(mostrada, funcoesentrada::leentradamostrada(mostrada).situacao, e.texto());
    return false;
  }
  // Stored: whatever the receipt met after the commit, the operator hears
  // so and the gate lets the car out.
  if (registrada)
    funcoesgerais::mensagemtemporizada(QStringLiteral("Saída realizada com sucesso!"), 20000, QStringLiteral("Parvela"),
                                       Icone::Informacao);
  else plataforma().mensagem(funcoessaida::textosaidajagravada(mostrada.codigo), Icone::Informacao);
  if (opcao::acionanasaida.ligada() && funcoesgerais::retornacontrole() > 0)
    protegido([] { funcoescontroladordispositivos::acionadispositivo(); });
  if (limpajanela) limpajanela();
  if (focofinal) focofinal();
  return registrada;
}

bool MetadeSaida::conferedevido(QDateTime& momento) {
  momento = datas::agora();
  if (!valorcalculado_ || !entrada_ || lblcodigorecibo->text().isEmpty() ||
      Dinheiro::le(lblValor->text()) != valorcalculado_)
    return true;
  // Worked out for the very exit time that will be stored.
  const Devido d =
      calculadevido(*entrada_, tipo_, valorde(lblsinal), funcoescadastrovalores::carregavalores(), momento);
  if (!d.minutos || d.valor == *valorcalculado_) return true;
  const QString antes = lblValor->text();
  const QString novo = d.valor.formata();
  // The amount received follows the amount due while it is the one pre-filled.
  const bool prefixado = Dinheiro::le(txtvalor->text()) == Dinheiro::le(antes);
  lblValor->setText(novo);
  valorcalculado_ = d.valor;
  lbltempo->setText(d.estadia + QStringLiteral(" horas"));
  if (prefixado) txtvalor->setText(novo);
  else txtvalor_Change();
  plataforma().mensagem(QStringLiteral("O valor a receber foi calculado de novo para a saída às %1: passou de %2 "
                                       "para %3.\nConfira o valor recebido e confirme a saída outra vez.")
                            .arg(datas::formataHora(momento.time()), antes, novo),
                        Icone::Informacao);
  txtvalor->setFocus();
  return false;
}

bool MetadeSaida::lercodigoexterno() {
  std::optional<funcoesentrada::Entrada> achada;
  for (;;) {
    const QString codigo = plataforma().entrada(QStringLiteral("Entre com Código Externo para iniciar sua saída:"));
    if (codigo.trimmed().isEmpty()) {
      plataforma().mensagem(QStringLiteral("Operação Cancelada!"), Icone::Informacao);
      return false;
    }
    // The ticket's own entry: its plate typed into the boxes could find
    // another entry of that plate, or, cut to them, another car's.
    achada = funcoesentrada::leentradacodigodebarras(codigo);
    if (achada) break;
    plataforma().mensagem(QStringLiteral("Não foi encontrada ENTRADA de Veículo com este Código Externo!\nCódigo: ") +
                              codigo + QStringLiteral("\nTente novamente!"),
                          Icone::Informacao);
  }
  // That row, as a row of the yard list would show it: an older folder may
  // keep another car's entry under the same code.
  if (!carregalinha(funcoesentrada::mostradade(*achada))) return false;
  if (definepadrao) definepadrao(cmdreceber);
  txtvalor->setFocus();
  return true;
}

void MetadeSaida::cmdalteravalor_Click() {
  const QString novo = plataforma().entrada(QStringLiteral("Digite um novo VALOR A RECEBER:"),
                                            QStringLiteral("Parvela"), lblValor->text());
  if (novo.trimmed().isEmpty()) return;
  // Only an amount the cash box takes replaces the amount due; anything else
  // leaves it as it was.
  if (const std::optional<Dinheiro> v = Dinheiro::leCaixa(novo)) lblValor->setText(v->formata());
  else plataforma().mensagem(kValorForaDaFaixa, Icone::Exclamacao);
}

bool concluisaida(const EntradaMostrada& linha, const QString& placa, const Dinheiro& valor, const QString& pagamento,
                  QString& tempototal, const QDateTime& momento) {
  if (!funcoessaida::registrasaida(linha, placa, valor, pagamento, momento)) {
    // Its exit was stored before (and charged then): no receipt of a charge
    // not made now, and the row leaves the list.
    funcoesentrada::removeveiculodalista(linha);
    return false;
  }
  // Stored: from here on nothing may tell the operator it was not. A
  // failure of the receipt (the file busy, a template gone) is told in its
  // own guard, and the row leaves the list whatever it met.
  try {
    funcoesrecibo::imprimerecibosaida(linha, valor.formata(), tempototal);
  } catch (const ErroBanco& e) {
    avisaerrobanco(e);
  } catch (const ProgramaEncerrado&) {
    funcoesentrada::removeveiculodalista(linha);
    throw;
  } catch (const std::exception& e) {
    plataforma().mensagem(QString::fromUtf8(e.what()), Icone::Critico);
  }
  funcoesentrada::removeveiculodalista(linha);
  return true;
}

// ---------------------------------------------------------------------------
// The window

void Frmsaida::relelistas() {
  protegido([this] { saida->relelistas(); });
}

Frmsaida::Frmsaida() {
  setObjectName(QStringLiteral("frmsaida"));
  setWindowTitle(QStringLiteral("Saída de Veículos"));
  // F2 shows it maximised; the yard list's "Efetuar Saída" and the entry
  // window's "Deseja Realizar sua saída?" show the same window the same way.
  janelas::sempremaximizada(this);
  saida = new MetadeSaida(this, MetadeSaida::Nomes());
  MetadeSaida* m = saida;

  Frameprincipal = quadro(QStringLiteral("Frameprincipal"), QStringLiteral("Saída de Veículos"), this);
  Frameprincipal->setFont(construcao::fonte(10));
  frameprincipal2 = quadro(QStringLiteral("frameprincipal2"), QString(), Frameprincipal);
  Combotipo = new QComboBox(Frameprincipal);
  Combotipo->setObjectName(QStringLiteral("Combotipo"));
  Combotipo->hide();
  m->Combotipo = Combotipo;
  cmdsair = construcao::botaosempadrao(QStringLiteral("cmdsair"), QStringLiteral("&Sair"), frameprincipal2);
  cmdsair->setMinimumHeight(44);

  {
    auto* g = new QGridLayout(frameprincipal2);
    auto* placa = new QHBoxLayout;
    placa->addStretch(1);
    placa->addWidget(m->txtplaca[0]);
    auto* traco = rotulo(QStringLiteral("-"), frameprincipal2);
    traco->setFont(fonteplaca());
    placa->addWidget(traco);
    placa->addWidget(m->txtplaca[1]);
    placa->addStretch(1);
    g->addLayout(placa, 0, 0, 1, 3);
    g->addWidget(m->Frameencontrado, 1, 0, 1, 3);
    const auto linha = [&](int r, const QString& legenda, QWidget* valor, QWidget* extra = nullptr) {
      auto* l = rotulo(legenda, frameprincipal2);
      l->setFont(construcao::fonte(12));
      g->addWidget(l, r, 0);
      g->addWidget(valor, r, 1);
      if (extra) g->addWidget(extra, r, 2);
    };
    linha(2, QStringLiteral("Valor a Receber: R$"), m->lblValor, m->cmdalteravalor);
    linha(3, QStringLiteral("Valor Recebido:  R$"), m->txtvalor);
    linha(4, QStringLiteral("Troco:                  R$"), m->lbltroco);
    linha(5, QStringLiteral("Hora Saída:"), m->lblhorasaida0);
    g->addWidget(m->Framerecebimento, 6, 0, 1, 3);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m->cmdlercodigoexterno);
    botoes->addWidget(m->cmdcontroladispositivo);
    botoes->addStretch(1);
    g->addLayout(botoes, 7, 0, 1, 3);
    auto* base = new QHBoxLayout;
    base->addWidget(m->cmdreceber, 2);
    base->addWidget(cmdsair, 1);
    g->addLayout(base, 8, 0, 1, 3);
    g->setColumnStretch(1, 1);
  }
  m->framedados->setParent(Frameprincipal);
  {
    // The details panel takes the main panel's place.
    auto* l = new QGridLayout(Frameprincipal);
    l->addWidget(frameprincipal2, 0, 0);
    l->addWidget(m->framedados, 0, 0);
  }
  janelas::guardalugar(frameprincipal2);
  janelas::guardalugar(m->framedados);
  Frameprincipal->setMinimumWidth(520);
  construcao::nomeio(Frameprincipal, this);

  timarhora = new QTimer(this);
  timarhora->setObjectName(QStringLiteral("timarhora"));
  timarhora->setInterval(1000);
  connect(timarhora, &QTimer::timeout, m, &MetadeSaida::relogio);
  timarhora->start();

  m->limpajanela = [this] { limpaplaca(); };
  m->focofinal = [m] { m->txtplaca[0]->setFocus(); };
  m->definepadrao = [this](QPushButton* b) { trocapadrao(padrao_, b); };
  trocapadrao(padrao_, m->cmdreceber);
  cancela_ = cmdsair;
  connect(cmdsair, &QPushButton::clicked, this, &QWidget::close);
  connect(m->cmdinterroga, &QPushButton::clicked, this, [this] { protegido([this] { cmdinterroga_Click(); }); });
  connect(m->cmdvolta, &QPushButton::clicked, this, [this] { cmdvolta_Click(); });
  connect(m->cmdlercodigoexterno, &QPushButton::clicked, this, [m] { protegido([m] { m->lercodigoexterno(); }); });
  // Opened over a maximised window (F2 from the entry window), the frame is
  // maximised while hidden, which would hand the letters box's focus on to
  // the digits box.
  guardafoco(this, {m->txtplaca});

  protegido([this, m] {
    funcoesgerais::carregatiposveiculo(this);
    m->relogio();
    limpaplaca();
    m->carrega();
    if (opcao::modoaluguel.ligada()) {
      setWindowTitle(QStringLiteral("Devolução de Carrinhos"));
      Frameprincipal->setTitle(QStringLiteral("Devolução de Carrinhos"));
    }
    if (opcao::codigoexterno.ligada()) trocapadrao(padrao_, m->cmdlercodigoexterno);
  });
  m->txtplaca[0]->setFocus();
}

void Frmsaida::limpaplaca() {
  protegido([this] { saida->limpa(); });
}

void Frmsaida::saidadalinha(const EntradaMostrada& linha) {
  protegido([this, &linha] { saida->carregalinha(linha); });
}

void abresaidadalinha(const EntradaMostrada& linha) {
  if (auto* saida = qobject_cast<JanelaSaida*>(outrasjanelas::abre(QStringLiteral("frmsaida"))))
    saida->saidadalinha(linha);
}

void Frmsaida::cmdinterroga_Click() {
  saida->preenchedados();
  saida->framedados->show();
  frameprincipal2->hide();
  cancela_ = saida->cmdvolta;
  saida->cmdvolta->setFocus();
}

void Frmsaida::cmdvolta_Click() {
  saida->framedados->hide();
  frameprincipal2->show();
  cancela_ = cmdsair;
  saida->txtvalor->setFocus();
}

void Frmsaida::keyPressEvent(QKeyEvent* e) {
  if (!teclabotoes(this, e, padrao_, cancela_)) QWidget::keyPressEvent(e);
}
