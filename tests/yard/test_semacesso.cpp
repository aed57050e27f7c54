// An operator without any permission signs in and takes every road the main
// window offers, and the roads of the windows it reaches: the menus, the
// function keys, the big buttons, the yard list's buttons and double click,
// the buttons that open another window, the registration windows' keys and
// toolbars, the search window's hand-back and "Novo Cadastro". Nothing may be
// stored: every table of both databases and the settings file are the same
// after the walk as before it.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "clients/clientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/frmlocaliza.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "operators/inicio.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"
#include "yard/listapatio.h"
#include "yard/outrasjanelas.h"

namespace {

const QString kPrincipal = QStringLiteral("frmprincipal");

void descarta() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// Every window but the main one closed.
void fechajanelas() {
  for (const QString& nome : janelas::registradas())
    if (nome.compare(kPrincipal, Qt::CaseInsensitive) != 0) janelas::fecha(nome);
  descarta();
}

// The rows of every table, each row as its values, in a fixed order.
QStringList conteudo(QSqlDatabase db) {
  QStringList tudo;
  QStringList tabelas;
  QSqlQuery t = banco::executa(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
  while (t.next()) tabelas << t.value(0).toString();
  for (const QString& tabela : tabelas) {
    QStringList linhas;
    QSqlQuery q = banco::executa(db, QStringLiteral("SELECT * FROM \"%1\"").arg(tabela));
    while (q.next()) {
      QStringList valores;
      for (int i = 0; i < q.record().count(); ++i) valores << q.value(i).toString();
      linhas << tabela + QLatin1Char(':') + valores.join(QLatin1Char('|'));
    }
    linhas.sort();
    tudo << tabela + QStringLiteral(" (%1)").arg(linhas.size()) << linhas;
  }
  return tudo;
}

// The registration windows open now whose work a permission guards (those
// whose menu asks none, as suppliers or payment methods, are open to every
// operator).
QList<QWidget*> cadastrosabertos() {
  QList<QWidget*> l;
  for (const QString& nome : janelas::registradas()) {
    QWidget* w = janelas::existente(nome);
    if (w && w->isVisible() && w->findChild<QToolBar*>(QStringLiteral("Barraferramentas")) &&
        outrasjanelas::permissaode(nome) != permissao::Nenhuma)
      l << w;
  }
  return l;
}

// Types a key where the focus is, as the operator does.
void tecla(Qt::Key k) {
  QWidget* foco = QApplication::focusWidget();
  if (!foco) foco = QApplication::activeWindow();
  if (foco) QTest::keyClick(foco, k);
}

}  // namespace

class TesteSemAcesso : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  QStringList retrato() {
    QStringList r = conteudo(amb->cadastros()) + conteudo(amb->suprema());
    QFile ini(amb->arquivoConfiguracoes());
    if (ini.open(QIODevice::ReadOnly)) r << QString::fromUtf8(ini.readAll()).split(QLatin1Char('\n'));
    return r;
  }

  // Every question answered Yes: the walk goes as far as each road goes.
  void sempresim() {
    amb->plataforma.respostas.clear();
    for (int i = 0; i < 50; ++i) amb->plataforma.respostas << Resposta::Sim;
  }

  // In each registration window open: a change typed in its first box, then
  // new, modify, save and delete by the keys and by the toolbar.
  void usacadastros() {
    QList<QPointer<QWidget>> abertos;
    for (QWidget* w : cadastrosabertos()) abertos << w;
    for (const QPointer<QWidget>& w : abertos) {
      if (!w) continue;
      sempresim();
      for (QLineEdit* t : w->findChildren<QLineEdit*>())
        if (t->isVisible() && t->isEnabled() && !t->isReadOnly() && t->objectName() != QLatin1String("txtcodigo")) {
          t->setFocus();
          QTest::keyClicks(t, QStringLiteral("Z"));
          break;
        }
      for (Qt::Key k : {Qt::Key_F7, Qt::Key_F5, Qt::Key_F1, Qt::Key_F5, Qt::Key_F6}) {
        if (!w) break;
        tecla(k);
        descarta();
      }
      for (int n : {9, 7, 1, 7, 8}) {
        if (!w) break;
        if (QAction* b = funcoesgerais::botaobarra(w, n))
          if (b->isEnabled()) b->trigger();
        descarta();
      }
    }
  }

  // Presses a button from the keyboard: the focus on it, then Space.
  static void pressiona(QPushButton* b) {
    if (!b || !b->isVisible() || !b->isEnabled()) return;
    b->setFocus(Qt::TabFocusReason);
    QTest::keyClick(b, Qt::Key_Space);
    descarta();
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    fechajanelas();
    delete frmprincipalaberto();
    janelas::defineareamdi(nullptr);
    descarta();
    amb.reset();
  }

  // In the subscriber window, with the focus in the multi-line "Histórico",
  // F2 is the window's "Voltar" (not the main menu's exit) and F5 its save,
  // as the toolbar's button does.
  void teclasDaJanelaDeMensalistas() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnucadamenlistas"))->trigger();
    descarta();
    QWidget* m = janelas::existente(QStringLiteral("frmcadastromensalidades"));
    QVERIFY(m);
    QPlainTextEdit* historico = m->findChild<QPlainTextEdit*>();
    QVERIFY(historico);
    historico->setFocus();
    QTest::keyClick(historico, Qt::Key_F2);
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmsaida")));
    const int antes = amb->plataforma.mensagens.size() + amb->plataforma.perguntas.size();
    funcoesgerais::botaobarra(m, 7)->trigger();
    const int pelobotao = amb->plataforma.mensagens.size() + amb->plataforma.perguntas.size() - antes;
    QVERIFY(pelobotao > 0);
    historico->setFocus();
    QTest::keyClick(historico, Qt::Key_F5);
    const int pelatecla = amb->plataforma.mensagens.size() + amb->plataforma.perguntas.size() - antes - pelobotao;
    QCOMPARE(pelatecla, pelobotao);
  }

  void semPermissaoNadaEGravado() {
    auto db = amb->cadastros();
    apoio::insereOperador(db, QStringLiteral("00009"), QStringLiteral("Sem Acesso"), true, QStringLiteral("s"));
    funcoesacesso::gravapermissoesbanco(QStringLiteral("00009"), apoio::permissoes({}));
    funcoescadastroclientes::Cliente c;
    c.codigo = QStringLiteral("00001");
    c.razaosocial = QStringLiteral("Cliente Um");
    QVERIFY(funcoescadastroclientes::inserecliente(c));
    funcoescadastroveiculos::Veiculo v;
    v.codigo = QStringLiteral("00001");
    v.placa = QStringLiteral("ABC1234");
    v.codcliente = QStringLiteral("00001");
    QCOMPARE(funcoescadastroveiculos::insereveiculo(v), funcoescadastroveiculos::Gravacao::Gravado);
    v.codigo = QStringLiteral("00002");
    v.placa = QStringLiteral("DEF5678");
    QCOMPARE(funcoescadastroveiculos::insereveiculo(v), funcoescadastroveiculos::Gravacao::Gravado);
    for (const char* placa : {"ABC1234", "XYZ9876"})
      funcoesentrada::adicionaregistroentrada(QStringLiteral("14/12/2026"), QStringLiteral("08:15:00"),
                                              QString::fromLatin1(placa), QStringLiteral("0"), QString(), QString(),
                                              QString());
    banco::insere(db, QStringLiteral("mensalidades"),
                  {{QStringLiteral("codigo"), QStringLiteral("00001")},
                   {QStringLiteral("codigocliente"), QStringLiteral("00001")},
                   {QStringLiteral("serial"), QStringLiteral("ABC1234")},
                   {QStringLiteral("nomecliente"), QStringLiteral("Cliente Um")}});

    // The sign-in, from the keyboard.
    inicio::mostrasenha();
    auto* senha = janelas::existente(QStringLiteral("frmsenha"));
    QVERIFY(senha);
    QVERIFY(QTest::qWaitForWindowActive(senha));
    auto* caixa = senha->findChild<QLineEdit*>(QStringLiteral("txtsenha"));
    caixa->setFocus();
    QTest::keyClicks(caixa, QStringLiteral("s"));
    QTest::keyClick(caixa, Qt::Key_Return);
    Frmprincipal* p = nullptr;
    QTRY_VERIFY((p = frmprincipalaberto()) != nullptr && p->isVisible());
    descarta();
    QVERIFY(!funcoesacesso::verificapermissao(permissao::Clientes));
    QCOMPARE(p->listatemporeal->topLevelItemCount(), 2);
    p->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p));

    const QStringList antes = retrato();

    // Every command of the menus, and what each one opens.
    QStringList comandos;
    std::function<void(QMenu*)> desce = [&](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (a->menu()) desce(a->menu());
        else if (!a->isSeparator() && !a->objectName().isEmpty()) comandos << a->objectName();
      }
    };
    for (QAction* a : p->menuBar()->actions())
      if (a->menu()) desce(a->menu());
    QVERIFY(comandos.size() > 40);
    for (const QString& c : comandos) {
      if (c == QLatin1String("mnusair") || c == QLatin1String("mnutrocaoperador")) continue;
      sempresim();
      p->item(c)->trigger();
      descarta();
      usacadastros();
      fechajanelas();
    }

    // "Recebimento de Mensalidade" > "Visual.": the client window, then a
    // change of the client's name saved by the keys.
    sempresim();
    p->item(QStringLiteral("mnurecebimento"))->trigger();
    descarta();
    if (QWidget* m = janelas::existente(QStringLiteral("frmcadastromensalidades"))) {
      if (auto* codigo = m->findChild<QLineEdit*>(QStringLiteral("txtcodigocliente2"))) {
        codigo->setText(QStringLiteral("00001"));
        descarta();
      }
      pressiona(m->findChild<QPushButton*>(QStringLiteral("cmdvisualizacliente")));
      usacadastros();
    }
    fechajanelas();

    // The function keys and the big buttons of the main window.
    for (Qt::Key k : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3}) {
      p->cmdsaida->setFocus();
      sempresim();
      QTest::keyClick(p->cmdsaida, k);
      descarta();
      usacadastros();
      fechajanelas();
    }
    for (QPushButton* b : {p->cmdentrada, p->cmdsaida}) {
      sempresim();
      pressiona(b);
      fechajanelas();
    }

    // The yard list: each row with each of its buttons and the double click.
    p->cmdmudacarro->show();
    for (int linha = 0; linha < p->listatemporeal->topLevelItemCount(); ++linha) {
      for (QPushButton* b : {p->cmdrealizasaida, p->cmdeditaceiculo, p->cmdmudacarro}) {
        p->Frameprincipal->show();
        p->listatemporeal->setCurrentItem(p->listatemporeal->topLevelItem(linha));
        sempresim();
        pressiona(b);
        usacadastros();
        fechajanelas();
      }
      p->Frameprincipal->show();
      QTreeWidgetItem* item = p->listatemporeal->topLevelItem(linha);
      p->listatemporeal->setCurrentItem(item);
      const QPoint ponto = p->listatemporeal->visualItemRect(item).center();
      sempresim();
      QTest::mouseDClick(p->listatemporeal->viewport(), Qt::LeftButton, {}, ponto);
      descarta();
      fechajanelas();
    }

    // The search hand-back of a change of vehicle, and the registration
    // offered by the search window.
    Frmprincipal::buscatrocadeveiculo(funcoesentrada::entradadalinha(p->listatemporeal->topLevelItem(0)));
    Frmlocaliza* busca = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(busca);
    busca->lblcodigorecibo->setText(p->listatemporeal->topLevelItem(0)->text(0));
    busca->txtnome->setFocus();
    QTest::keyClicks(busca->txtnome, QStringLiteral("DEF"));
    QTest::keyClick(busca->txtnome, Qt::Key_Return);
    QCOMPARE(busca->lista->linhas(), 1);
    QTest::keyClick(busca->txtnome, Qt::Key_Down);
    sempresim();
    tecla(Qt::Key_Return);
    descarta();
    fechajanelas();
    for (const QString& destino : {QStringLiteral("frmcadastroveiculos"), QStringLiteral("frmcadastroclientes")}) {
      funcoeslocaliza::abrelocaliza(QStringLiteral("frmentrada"), destino.endsWith(QLatin1String("veiculos")) ? 1 : 2,
                                    {QStringLiteral("frmentrada"), {}});
      busca = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
      busca->txtnome->setFocus();
      sempresim();
      QTest::keyClick(busca->txtnome, Qt::Key_Escape);
      descarta();
      usacadastros();
      fechajanelas();
    }

    bool negado = false;
    for (const auto& m : amb->plataforma.mensagens) negado = negado || m.texto == QLatin1String("ACESSO NEGADO!");
    QVERIFY(negado);
    const QStringList depois = retrato();
    for (int i = 0; i < qMax(antes.size(), depois.size()); ++i) QCOMPARE(depois.value(i), antes.value(i));
  }
};

QTEST_MAIN(TesteSemAcesso)
#include "test_semacesso.moc"
