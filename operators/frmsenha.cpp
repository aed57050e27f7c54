/*
 * The sign-in window: it lists the active operators in a sorted box, shows the chosen one's name,
 * level and large photo, checks the typed password and hands over to the main window. The
 * constructor builds the layout, wires the buttons, the password box and the operator box, then
 * loads the operators. Invisible line edits carry the chosen operator's name, level and the count
 * of wrong passwords between the choice and the sign-in. cmdentrar_Click settles the master
 * password, the refusals and the ordinary check. Each sign-in goes through entra, which records
 * the operator, opens the main window, starts the session, loads the permissions and announces the
 * operator before closing. F6 in the password box offers to restore the default settings.
 */
#include "operators/frmsenha.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "core/avisos.h"
#include "core/banco.h"
#include "core/consultas.h"
#include "core/encerramento.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/funcoesacesso.h"
#include "operators/operadores.h"
#include "operators/senhas.h"

namespace {

// Builds an invisible box with an object name and a starting text; the window keeps its
// per-sign-in values in such boxes and reads them back as text.
QLineEdit* oculta(const QString& nome, const QString& texto, QWidget* pai) {
  auto* c = new QLineEdit(texto, pai);
  c->setObjectName(nome);
  c->hide();
  return c;
}

}  // namespace

// The single window is obtained through janelas::instancia under the object name the constructor
// gives it.
Frmsenha* frmsenha() { return janelas::instancia<Frmsenha>(QStringLiteral("frmsenha")); }

Frmsenha::Frmsenha() {
  setObjectName(QStringLiteral("frmsenha"));
  setWindowTitle(QStringLiteral("Parvela - Sistema para Gerenciamento de Estaciomentos"));
  // With CustomizeWindowHint only the hints listed are shown, so the window has a title and a
  // close button but no minimize or maximize button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

  auto* produto = new QLabel(QStringLiteral("Parvela"), this);
  QFont grande = produto->font();
  grande.setPointSize(26);
  grande.setBold(true);
  produto->setFont(grande);
  auto* versao = new QLabel(QStringLiteral("v 2.3"), this);

  Combooperadores = new QComboBox(this);
  Combooperadores->setObjectName(QStringLiteral("Combooperadores"));
  Combooperadores->setEditable(false);
  Combooperadores->setMinimumWidth(260);
  txtsenha = new QLineEdit(this);
  txtsenha->setObjectName(QStringLiteral("txtsenha"));
  txtsenha->setEchoMode(QLineEdit::Password);
  cmdentrar = new QPushButton(QStringLiteral("&Entrar"), this);
  cmdentrar->setObjectName(QStringLiteral("cmdentrar"));
  cmdsair = new QPushButton(QStringLiteral("&Sair"), this);
  cmdsair->setObjectName(QStringLiteral("cmdsair"));
  picfoto = new QLabel(this);
  picfoto->setObjectName(QStringLiteral("picfoto"));
  picfoto->setFixedSize(150, 180);
  picfoto->setScaledContents(true);
  picfoto->setFrameShape(QFrame::Box);

  Listaoperadores = new QTreeWidget(this);
  Listaoperadores->setObjectName(QStringLiteral("Listaoperadores"));
  Listaoperadores->hide();
  txtnome = oculta(QStringLiteral("txtnome"), QString(), this);
  txtdescripto = oculta(QStringLiteral("txtdescripto"), QString(), this);
  txtniveloperador = oculta(QStringLiteral("txtniveloperador"), QStringLiteral("0"), this);
  // The wrong-try count starts at 0 once per window. Choosing another operator does not reset it,
  // so every try counts toward the limit, whichever operator it was for.
  txttentativas = oculta(QStringLiteral("txttentativas"), QStringLiteral("0"), this);

  auto* grade = new QGridLayout(this);
  auto* titulo = new QHBoxLayout;
  titulo->addWidget(produto);
  titulo->addStretch();
  titulo->addWidget(versao, 0, Qt::AlignBottom);
  grade->addLayout(titulo, 0, 0, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Operador do Sistema:"), this), 1, 0, 1, 2);
  grade->addWidget(Combooperadores, 2, 0, 1, 2);
  grade->addWidget(new QLabel(QStringLiteral("Digite a senha :"), this), 3, 0);
  grade->addWidget(txtsenha, 3, 1);
  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  botoes->addWidget(cmdentrar);
  botoes->addWidget(cmdsair);
  grade->addLayout(botoes, 4, 0, 1, 2);
  auto* foto = new QVBoxLayout;
  foto->addWidget(new QLabel(QStringLiteral("Foto do Operador"), this));
  foto->addWidget(picfoto);
  // The photo column spans rows 0 to 5, and row 5 takes any extra height.
  grade->addLayout(foto, 0, 2, 6, 1);
  grade->setRowStretch(5, 1);
  setTabOrder(Combooperadores, txtsenha);

  connect(cmdentrar, &QPushButton::clicked, this, &Frmsenha::cmdentrar_Click);
  connect(cmdsair, &QPushButton::clicked, this, &Frmsenha::cmdsair_Click);
  connect(txtsenha, &QLineEdit::returnPressed, this, &Frmsenha::cmdentrar_Click);
  // activated fires only on a user's choice, not on setCurrentIndex, so carrega calls
  // Combooperadores_Click itself after selecting the first item.
  connect(Combooperadores, QOverload<int>::of(&QComboBox::activated), this, [this](int) { Combooperadores_Click(); });
  txtsenha->installEventFilter(this);
  Combooperadores->installEventFilter(this);

  protegido([this]() { carrega(); });
  adjustSize();
  janelas::centraliza(this);
}

void Frmsenha::carrega() {
  carregalistaoperadores();
  carregacombooperadores();
  // The first operator of the sorted list is chosen, and his name, level and photo are shown.
  if (Combooperadores->count() > 0) {
    Combooperadores->setCurrentIndex(0);
    Combooperadores_Click();
  } else {
    // Nothing to choose: only the master password can be typed.
    txtsenha->setFocus();
  }
}

// The hidden tree holds the active operators as name and code pairs; the operator box is built
// from it.
void Frmsenha::carregalistaoperadores() {
  Listaoperadores->clear();
  Listaoperadores->setColumnCount(2);
  Listaoperadores->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Codigo")});
  for (const funcoescadastrooperadores::OperadorAtivo& o : funcoescadastrooperadores::operadoresativos()) {
    auto* item = new QTreeWidgetItem(Listaoperadores);
    item->setText(0, o.nome);
    item->setText(1, o.codigo);
  }
}

void Frmsenha::carregacombooperadores() {
  QStringList itens;
  for (int i = 0; i < Listaoperadores->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* it = Listaoperadores->topLevelItem(i);
    // Each item's text carries the code, and retornacodigooperadorcombo gets the code back from
    // the current text, so the box's text is the only link from a choice to its operator.
    itens << funcoescadastrooperadores::itemoperador(it->text(0), it->text(1));
  }
  // The list is sorted by its text as Portuguese is, without regard to case:
  // "Érica" comes among the E's, not after "Zeca".
  QCollator ordem(QLocale(QLocale::Portuguese, QLocale::Brazil));
  ordem.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(itens.begin(), itens.end(),
                   [&ordem](const QString& a, const QString& b) { return ordem.compare(a, b) < 0; });
  // The box's signals are held while it is refilled, so no handler sees it empty or partly filled.
  const QSignalBlocker bloqueio(Combooperadores);
  Combooperadores->clear();
  Combooperadores->addItems(itens);
}

QString Frmsenha::retornacodigooperadorcombo() const {
  return funcoescadastrooperadores::codigodoitem(Combooperadores->currentText());
}

void Frmsenha::Combooperadores_Click() {
  protegido([this]() { procuraregistrooperadores(retornacodigooperadorcombo()); });
}

// The stored row is read afresh on each choice, and the level is emptied first. The photo is
// looked up by code whether or not the row was found.
void Frmsenha::procuraregistrooperadores(const QString& codigo) {
  txtdescripto->clear();
  txtniveloperador->clear();
  const std::optional<funcoescadastrooperadores::Operador> o = funcoescadastrooperadores::leoperador(codigo);
  if (o) {
    txtnome->setText(o->nome);
    txtniveloperador->setText(QString::number(o->nivel()));
  }
  carregafotooperadorsenha(codigo);
}

void Frmsenha::carregafotooperadorsenha(const QString& codigo) {
  const QString arquivo = funcoesgerais::fotogrande(1, codigo);
  // The picture is cleared when there is no code or no file, so the previous operator's photo does
  // not stay shown.
  if (!codigo.isEmpty() && funcoesgerais::arquivoexiste(arquivo)) picfoto->setPixmap(QPixmap(arquivo));
  else picfoto->clear();
}

void Frmsenha::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // With an operator chosen (the first one at every opening), what is typed
  // is the password.
  txtsenha->setFocus();
}

bool Frmsenha::eventFilter(QObject* o, QEvent* e) {
  if (o == txtsenha && e->type() == QEvent::FocusIn) {
    cmdentrar->setDefault(true);
    // The selection is queued so it runs after the box has handled the focus event itself, which
    // would otherwise undo it.
    QMetaObject::invokeMethod(txtsenha, [this]() { txtsenha->selectAll(); }, Qt::QueuedConnection);
  } else if (o == txtsenha && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F6) {
    // F6 is consumed here and never reaches the password box as a key.
    restaurapadroes();
    return true;
  } else if (o == Combooperadores && e->type() == QEvent::KeyPress) {
    // Enter on the closed list signs in, as it does in the password box.
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      cmdentrar_Click();
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void Frmsenha::restaurapadroes() {
  if (plataforma().pergunta(QStringLiteral("Deseja restaurar as configurações padrões do sistema?"), Botoes::SimNao,
                            Icone::Pergunta) != Resposta::Sim)
    return;
  if (!funcoesgerais::restaurapadroes(false)) {
    plataforma().mensagem(funcoesgerais::textofalharestauracao(), Icone::Critico);
    return;
  }
  plataforma().mensagem(QStringLiteral("Configurações padrão do sistema restaurada com sucesso!!!"),
                        Icone::Informacao);
}

// Leaving by the button ends the program with code 0; the fourth wrong password ends it with code
// 1.
void Frmsenha::cmdsair_Click() {
  encerramento::encerra(0);
}

void Frmsenha::cmdentrar_Click() {
  protegido([this]() {
    const QString digitada = txtsenha->text();
    // The master password lets the manager in while nobody who can sign in
    // manages the operators: a new installation, or a team whose managers
    // all lost their way in. Once one can, it is an ordinary wrong password.
    const bool mestre = digitada == senhas::senhamestre() && !funcoesacesso::existegestor();
    // An empty operator box is accepted only with the master password.
    if (Combooperadores->currentText().isEmpty() && !mestre) {
      plataforma().mensagem(QStringLiteral("Selecione um Operador para entrar no sistema"), Icone::Informacao);
      return;
    }
    const QString codigo = retornacodigooperadorcombo();
    const std::optional<funcoescadastrooperadores::Operador> o =
        Combooperadores->currentText().isEmpty() ? std::nullopt : funcoescadastrooperadores::leoperador(codigo);
    if (mestre) {
      // The chosen operator whose own password it is signs in as himself.
      if (o && o->ativo && !o->senha.isEmpty()) consultas::patio().antecipaprincipal();
      if (o && o->ativo && !o->senha.isEmpty() && senhas::confere(o->senha, digitada)) {
        entracomo(*o);
        return;
      }
      // Otherwise the master sign-in has no code, no name and level 0, and entra loads every
      // permission.
      txtnome->clear();
      txtniveloperador->setText(QStringLiteral("0"));
      entra(QString(), true);
      return;
    }
    // These refusals do not count as wrong tries.
    if (!o || !o->ativo) {
      plataforma().mensagem(QStringLiteral("Este operador não está mais cadastrado ou está inativo. "
                                           "Escolha outro operador."),
                            Icone::Exclamacao);
      return;
    }
    if (o->senha.isEmpty()) {
      plataforma().mensagem(QStringLiteral("Este operador ainda não tem senha. Peça ao gerente que defina "
                                           "a senha dele no cadastro de operadores."),
                            Icone::Informacao);
      return;
    }
    if (digitada.isEmpty()) {
      // Nothing typed is not a try: the password box takes the keys.
      plataforma().mensagem(QStringLiteral("Digite a senha do operador."), Icone::Informacao);
      txtsenha->setFocus();
      return;
    }
    // The password check takes a good part of a second on one core: the main
    // window's preparations run meanwhile.
    consultas::patio().antecipaprincipal();
    if (senhas::confere(o->senha, digitada)) {
      entracomo(*o);
      return;
    }
    // Example: the first wrong password makes the count 1 and shows 2 tries left; the fourth makes
    // it 4 and ends the program.
    const int tentativas = txttentativas->text().toInt() + 1;
    txttentativas->setText(QString::number(tentativas));
    if (tentativas >= 4) {
      plataforma().mensagem(QStringLiteral("Senha Incorreta !!! O Sistema será finalizado... "), Icone::Critico);
      encerramento::encerra(1);
      return;
    }
    plataforma().mensagem(QStringLiteral("Senha Incorreta !!! Tentativas restantes : ") + QString::number(3 - tentativas),
                          Icone::Exclamacao);
  });
}

void Frmsenha::entracomo(const funcoescadastrooperadores::Operador& o) {
  txtnome->setText(o.nome);
  txtniveloperador->setText(QString::number(o.nivel()));
  entra(o.codigo, false);
}

// Both sign-in paths end here: an operator's own password with his code, and the master password
// with an empty code.
void Frmsenha::entra(const QString& codigo, bool mestre) {
  // What reads the settings outside the program must not go on seeing the
  // operator recorded before.
  if (!funcoesregistro::gravaoperadoratual(codigo)) {
    // When the operator cannot be recorded, nothing else happens: the window stays open, the
    // password is kept and no session starts.
    plataforma().mensagem(QStringLiteral("Não foi possível registrar o operador no arquivo de configurações:\n") +
                              funcoesregistro::arquivoconfiguracoes() +
                              QStringLiteral("\n\nVerifique se o arquivo pode ser alterado e tente novamente."),
                          Icone::Critico);
    return;
  }
  // The password is cleared before the main window is shown.
  txtsenha->clear();
  plataforma().mensagem(QStringLiteral("Bem vindo ") + txtnome->text() + QStringLiteral(" , Tenha um bom dia !"),
                        Icone::Informacao);
  janelas::mostra(janelas::janela<JanelaPrincipal>());
  sessao().entra(codigo, txtnome->text());
  // The master sign-in gets every permission; an operator gets the ones stored for his code.
  if (mestre) funcoesacesso::carregatodaspermissoes();
  else funcoesacesso::carregapermissoes(codigo);
  const int nivel = txtniveloperador->text().toInt();
  // The level is written as a number with the blank of its sign.
  const QString textonivel = nivel < 0 ? QString::number(nivel) : QStringLiteral(" ") + QString::number(nivel);
  emit avisos().operadoralterado(codigo, txtnome->text(), textonivel);
  // The window closes only after the main window is shown and the operator has been announced.
  close();
}
