// Another program holds the data folder's database to itself while the
// operator opens a window: the window tells the busy file, the program goes
// on, and once the file is free the same window works.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/janelas.h"
#include "core/protegido.h"
#include "tests/support/ambiente.h"
#include "tests/support/outroprograma.h"
#include "tests/support/instrucoes.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"

namespace {

const QString kPrincipal = QStringLiteral("frmprincipal");
// What the operator reads of a database another program holds.
const QString kOcupada = QStringLiteral("está em uso por outro programa");

void descarta() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

void fechaoutras() {
  for (const QString& nome : janelas::registradas())
    if (nome.compare(kPrincipal, Qt::CaseInsensitive) != 0) janelas::fecha(nome);
  descarta();
}

void fechatudo() {
  fechaoutras();
  delete frmprincipalaberto();
  janelas::defineareamdi(nullptr);
  descarta();
}

QStringList abertas() {
  QStringList l;
  for (const QString& nome : janelas::registradas()) {
    QWidget* w = janelas::existente(nome);
    if (w && w->isVisible() && nome.compare(kPrincipal, Qt::CaseInsensitive) != 0) l << nome;
  }
  return l;
}

// The commands of the main window's menus that open a window.
QStringList comandos(Frmprincipal* p) {
  QStringList l;
  std::function<void(QMenu*)> desce = [&](QMenu* m) {
    for (QAction* a : m->actions()) {
      if (a->menu()) desce(a->menu());
      else if (!a->isSeparator() && a->isEnabled() && !a->isCheckable() && !a->objectName().isEmpty() &&
               a->objectName() != QLatin1String("mnusair"))
        l << a->objectName();
    }
  };
  for (QAction* a : p->menuBar()->actions())
    if (a->menu()) desce(a->menu());
  return l;
}


// The program waits only briefly for the held file: the other program holds
// it until the test lets it go, so a longer wait would only slow the test.
class EsperaCurta {
 public:
  EsperaCurta() { funcoesconexao::defineespera(150); }
  ~EsperaCurta() { funcoesconexao::defineespera(0); }
};

}  // namespace

class TesteBaseOcupada : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<EsperaCurta> espera;
  // For each window, the first command of the main window that shows it.
  QMap<QString, QString> comando_;

  // The window as the operator opens it: by the main window's command, or,
  // for a window another window opens, shown by itself as that window's
  // button does, inside its handler.
  QWidget* abre(const QString& nome) {
    if (nome.compare(kPrincipal, Qt::CaseInsensitive) == 0) {
      // The main window itself, as the sign-in opens it.
      fechatudo();
      QWidget* p = abreprincipalcomtodasaspermissoes();
      descarta();
      return p;
    }
    const QString c = comando_.value(nome);
    if (c.isEmpty()) {
      protegido([&] { janelas::mostra(janelas::instancia(nome)); });
    } else {
      // The change of operator closes the main window; it comes back first.
      abreprincipalcomtodasaspermissoes()->item(c)->trigger();
    }
    descarta();
    return janelas::existente(nome);
  }

  QStringList mensagensDesde(int n) const {
    QStringList l;
    for (int i = n; i < amb->plataforma.mensagens.size(); ++i) l << amb->plataforma.mensagens.at(i).texto;
    return l;
  }

 private slots:
  void initTestCase() {
    amb = std::make_unique<AmbienteTeste>();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    descarta();
    for (const QString& c : comandos(p)) {
      p = abreprincipalcomtodasaspermissoes();
      descarta();
      const QStringList antes = abertas();
      p->item(c)->trigger();
      descarta();
      for (const QString& nome : abertas())
        if (!antes.contains(nome) && !comando_.contains(nome)) comando_.insert(nome, c);
      fechatudo();
    }
    amb.reset();
  }
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    espera = std::make_unique<EsperaCurta>();
  }
  void cleanup() {
    fechatudo();
    espera.reset();
    amb.reset();
  }

  void janelaComABaseTomada_data() {
    QTest::addColumn<QString>("nome");
    for (const QString& nome : janelas::registradas()) QTest::newRow(qPrintable(nome)) << nome;
  }
  // Each window opened while the other program holds the file, and one
  // already open brought back to the front (which reads its lists again):
  // whatever it reads fails, the operator is told the file is busy (and
  // nothing else), and the program goes on. Once the file is free the same
  // window opens and reads without a word.
  void janelaComABaseTomada() {
    QFETCH(QString, nome);
    abreprincipalcomtodasaspermissoes();
    descarta();
    // What it reads as it opens, with the file free; it stays open.
    const QStringList lidas = instrucoes::rodadas([&] { QVERIFY(abre(nome)); });
    // What it says as it opens whatever the file (the report sheet's "sent").
    const QStringList proprias = mensagensDesde(0);
    for (const QString& m : proprias) QVERIFY2(!m.contains(QLatin1String("base de dados")), qPrintable(m));

    // The program had closed its connection (between two operations) when
    // the other program took the file.
    funcoesconexao::fechaconexoes();
    {
      OutroPrograma outro(amb->caminho(QStringLiteral("cadastros.mdb")));
      QVERIFY(outro.tomou());
      // Only what is busy, or what the window says whatever the file, is
      // told; the busy messages shown.
      const auto ditas = [&](int antes) {
        QStringList ocupada;
        for (const QString& m : mensagensDesde(antes)) {
          if (m.contains(kOcupada)) ocupada << m;
          else if (!proprias.contains(m)) ocupada << QStringLiteral("outra: ") + m;
        }
        return ocupada;
      };
      int antes = int(amb->plataforma.mensagens.size());
      abre(nome);
      QCOMPARE(amb->plataforma.encerramentos, 0);
      for (const QString& m : ditas(antes)) QVERIFY2(m.contains(kOcupada), qPrintable(m));
      fechaoutras();

      antes = int(amb->plataforma.mensagens.size());
      abre(nome);
      QCOMPARE(amb->plataforma.encerramentos, 0);
      const QStringList ocupada = ditas(antes);
      for (const QString& m : ocupada) QVERIFY2(m.contains(kOcupada), qPrintable(m));
      if (!lidas.isEmpty()) QVERIFY2(!ocupada.isEmpty(), qPrintable(lidas.join(QLatin1Char('\n'))));
      fechaoutras();
    }

    // The file free again: the same window opens and reads, without a word.
    const int antes = int(amb->plataforma.mensagens.size());
    QWidget* w = nullptr;
    const QStringList relidas = instrucoes::rodadas([&] { w = abre(nome); });
    QVERIFY(w);
    QTRY_VERIFY(w->isVisible());
    QCOMPARE(mensagensDesde(antes), proprias);
    QCOMPARE(relidas.isEmpty(), lidas.isEmpty());
    QCOMPARE(amb->plataforma.encerramentos, 0);
  }

  // A record window opened while the other program holds the file could
  // not read the code of its new record: it says so, and its save, once the
  // file is free, reads it first instead of refusing the record for a code
  // the window never gave. The honest road: opened with the file free, the
  // window shows that same code at once.
  void codigoLidoAoSalvar_data() {
    QTest::addColumn<QString>("nome");
    for (const char* nome :
         {"frmcadastroclientes", "frmcadastroveiculos", "frmcadastrofornecedores", "frmcadastrocontasapagar",
          "frmcadastropagamentos", "frmcadastromensalidades", "frmcadastrooperadores"})
      QTest::newRow(nome) << QString::fromLatin1(nome);
  }
  void codigoLidoAoSalvar() {
    QFETCH(QString, nome);
    abreprincipalcomtodasaspermissoes();
    descarta();
    const auto caixa = [&](QWidget* w) { return w ? w->findChild<QLineEdit*>(QStringLiteral("txtcodigo")) : nullptr; };
    QWidget* w = abre(nome);
    QVERIFY(caixa(w));
    const QString proposto = caixa(w)->text();
    QVERIFY(!proposto.isEmpty());
    fechaoutras();

    funcoesconexao::fechaconexoes();
    int antes = int(amb->plataforma.mensagens.size());
    {
      OutroPrograma outro(amb->caminho(QStringLiteral("cadastros.mdb")));
      QVERIFY(outro.tomou());
      w = abre(nome);
    }
    QVERIFY(caixa(w));
    QCOMPARE(caixa(w)->text(), QString());
    const QStringList ditas = mensagensDesde(antes);
    QVERIFY2(std::any_of(ditas.cbegin(), ditas.cend(),
                         [](const QString& m) {
                           return m.contains(kOcupada) &&
                                  m.endsWith(QStringLiteral("Não foi possível ler o código do novo registro; ele será "
                                                            "lido novamente ao salvar."));
                         }),
             qPrintable(ditas.join(QLatin1Char('\n'))));

    // The file is free: the save reads the code first, whatever it then
    // says of the boxes left empty.
    w->activateWindow();
    caixa(w)->setFocus();
    antes = int(amb->plataforma.mensagens.size());
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(caixa(w)->text(), proposto);
    for (const QString& m : mensagensDesde(antes)) {
      QVERIFY2(!m.contains(QStringLiteral("digitar o código")) && !m.contains(QStringLiteral("com este código")) &&
                   !m.contains(QStringLiteral("digitar a matrícula")) && !m.contains(kOcupada),
               qPrintable(m));
    }
  }
};

QTEST_MAIN(TesteBaseOcupada)
#include "test_baseocupada.moc"
