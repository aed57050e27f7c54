// The operator window as a person sees it after each command: the record
// commands of its toolbar, "Mais Dados", and the password and permission
// area with its way back. No command may leave it blank, collapsed, cut or
// beyond the screen.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/janelas.h"
#include "operators/frmcadastrooperadores.h"
#include "tests/operators/apoio.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/verificajanela.h"
#include "yard/frmprincipal.h"

class TesteTelaOperadores : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // Opened from the main window's menu by an operator with every permission.
  Frmcadastrooperadores* abre() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuoperadores"))->trigger();
    return janelas::existente<Frmcadastrooperadores>(QStringLiteral("frmcadastrooperadores"));
  }
  void sim(int vezes) {
    for (int i = 0; i < vezes; ++i) amb->plataforma.respostas << Resposta::Sim;
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    apoio::fechaJanelas();
    apoio::processaExclusoes();
    amb.reset();
  }

  void comandosDoCadastro() {
    Frmcadastrooperadores* w = abre();
    QVERIFY(w);
    sim(3);
    PARVELA_PERCORRE_CADASTRO(w, [w]() { w->txtnome->setText(QStringLiteral("Ana Souza")); });
  }

  // The counter PC's desktop keeps a taskbar (40 px on the usual one), so at
  // 1366x768 the work area is that much shorter than the screen: the window
  // fits it on every page, with no scroll bar and nothing cut at the bottom.
  void cabeComBarraDeTarefas() {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    const QRect area = p->screen()->availableGeometry();
    p->showNormal();
    const QRect dentro = area.adjusted(0, 0, 0, -40);
    const QRect g = p->geometry(), f = p->frameGeometry();
    p->setGeometry(dentro.marginsRemoved(
        QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom())));
    QTRY_VERIFY(dentro.contains(p->frameGeometry()));
    p->item(QStringLiteral("mnuoperadores"))->trigger();
    auto* w = janelas::existente<Frmcadastrooperadores>(QStringLiteral("frmcadastrooperadores"));
    QVERIFY(w);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Novo com barra de tarefas"));
    QTest::mouseClick(w->cmdmaisdados, Qt::LeftButton);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mais Dados com barra de tarefas"));
    QTest::mouseClick(w->cmddefinesenha, Qt::LeftButton);
    QTest::mouseClick(w->cmdpermissoes, Qt::LeftButton);
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Permissões com barra de tarefas"));
  }

  void maisDados() {
    Frmcadastrooperadores* w = abre();
    QVERIFY(w);
    w->cmdmaisdados->click();
    QVERIFY(!w->Framemaisdados->isHidden());
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mais Dados"));
    w->cmdmaisdados->click();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Mais Dados fechado"));
  }

  // The password area and the permission page, and the way back to the
  // data page; after a save of a new operator the data page comes back too.
  void areaDeSenha_data() {
    QTest::addColumn<bool>("salvo");
    QTest::newRow("operador novo") << false;
    QTest::newRow("operador salvo") << true;
  }
  void areaDeSenha() {
    QFETCH(bool, salvo);
    Frmcadastrooperadores* w = abre();
    QVERIFY(w);
    w->txtnome->setText(QStringLiteral("Ana Souza"));
    if (salvo) {
      sim(1);
      w->botao(7)->trigger();
      PARVELA_VERIFICA_JANELA(w, QStringLiteral("Salvar"));
      w->botao(3)->trigger();
      PARVELA_VERIFICA_JANELA(w, QStringLiteral("Voltar ao salvo"));
    }
    w->cmddefinesenha->click();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Senha & Acesso"));
    w->cmdalterasenha->click();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Alterar Senha"));
    w->cmdcancelasenha->click();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Voltar da senha"));
    w->cmddefinesenha->click();
    w->cmdpermissoes->click();
    PARVELA_PERCORRE_JANELA(w, QStringLiteral("Permissões de Acesso"));
    w->cmdcancelasenha->click();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Voltar das permissões"));
    w->botao(1)->trigger();
    PARVELA_VERIFICA_JANELA(w, QStringLiteral("Novo após Voltar"));
    if (salvo) {
      w->cmddefinesenha->click();
      w->cmdpermissoes->click();
      w->cmdoksenha->click();
      PARVELA_VERIFICA_JANELA(w, QStringLiteral("Permissões salvas"));
      w->cmdalterasenha->click();
      w->txtnovasenha[0]->setText(QStringLiteral("nova"));
      w->txtnovasenha[1]->setText(QStringLiteral("nova"));
      w->txtsenha->setText(QString());
      w->cmdoksenha->click();
      PARVELA_VERIFICA_JANELA(w, QStringLiteral("Senha salva"));
      sim(1);
      w->botao(8)->trigger();
      PARVELA_VERIFICA_JANELA(w, QStringLiteral("Excluir"));
    }
  }
};

PARVELA_TESTE_TELA(TesteTelaOperadores)
#include "test_telaoperadores.moc"
