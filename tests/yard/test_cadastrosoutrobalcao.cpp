// Two counters on one data folder and the registration windows: a record the
// other counter added after this window opened is changed here as any other
// (loaded, "Modificar", "Salvar"); a new record whose proposed code the other
// counter took meanwhile is stored under the next free code, and says so,
// while a code typed over a stored one is refused; and beside them the
// one-counter road; a photo a new record took before its save goes with it
// to the code it is stored under, a photo window left open follows the
// record past its save, and a record given up takes its photo with it. Each
// window is driven from the keyboard, as the operator works.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/cadastro.h"
#include "core/encerramento.h"
#include "core/frmlocaliza.h"
#include "core/funcoescadastro.h"
#include "core/janelas.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/instrucoes.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"

namespace {

// A registration window as these tests drive it.
struct Cadastro {
  QString janela;       // its name
  QString menu;         // the main menu's item that opens it
  QString tabela;       // its table and the column the name box fills
  QString campo;
  QString caixa;        // the name box
  QString insere;       // a row: %1 the code, %2 the name, %3 a plate
  QStringList codigos;  // the stored one, the one proposed at opening, after "Novo", and one typed over
  QString pergunta;     // the change's question, %1 the name (for a vehicle the plate, a contract its code)
  QString livre;        // the next free code once the other counter stored codigos[2] and [3]
  bool codigoeditavel;  // a new record's code box may be typed over
  bool buscapelonome;   // loaded through the search instead of the record steps
  QList<Resposta> novo;                   // the answers a new record's save asks for
  QList<QPair<QString, QString>> extras;  // boxes a new record's save needs: name, text
  QString recusa;                         // what the insert says of a typed code taken
  QString perguntadonovo;                 // a question a new record's save asks ("" none)
  QString esvazia;                        // the box left empty for it to be asked
};

QStringList cinco() {
  return {QStringLiteral("00001"), QStringLiteral("00002"), QStringLiteral("00003"), QStringLiteral("00009")};
}

QList<Cadastro> cadastros() {
  const QString altera = QStringLiteral("Deseja alterar os dados de :%1 ?");
  return {
      {QStringLiteral("frmcadastroclientes"),
       QStringLiteral("mnuclientes"),
       QStringLiteral("clientes"),
       QStringLiteral("razaosocial"),
       QStringLiteral("txtrazaosocial"),
       QStringLiteral("INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 0)"),
       cinco(),
       altera,
       QStringLiteral("00010"),
       true,
       true,
       {},
       {},
       QStringLiteral("Já existe empresa cadastrada com este código, tente modificar !"),
       QString(),
       QString()},
      {QStringLiteral("frmcadastroveiculos"),
       QStringLiteral("mnucadastroveiculos"),
       QStringLiteral("veiculos"),
       QStringLiteral("marca"),
       QStringLiteral("txtmarca"),
       QStringLiteral("INSERT INTO veiculos (codigo, placa, marca, tipo) VALUES ('%1', '%3', '%2', '0')"),
       cinco(),
       altera,
       QStringLiteral("00010"),
       true,
       false,
       {},
       {},
       QStringLiteral("Já existe veículo cadastrado com este código, tente modificar !"),
       QString(),
       QString()},
      {QStringLiteral("frmcadastrofornecedores"),
       QStringLiteral("mnucadastrofornecedores"),
       QStringLiteral("fornecedores"),
       QStringLiteral("razaosocial"),
       QStringLiteral("txtrazaosocial"),
       QStringLiteral("INSERT INTO fornecedores (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 1)"),
       cinco(),
       altera,
       QStringLiteral("00010"),
       true,
       true,
       {},
       {},
       QStringLiteral("Já existe fornecedor cadastrado com este código, tente modificar !"),
       QString(),
       QString()},
      {QStringLiteral("frmcadastrocontasapagar"),
       QStringLiteral("mnunovaentrada"),
       QStringLiteral("apagar"),
       QStringLiteral("descricao"),
       QStringLiteral("txtdescricao"),
       QStringLiteral("INSERT INTO apagar (codigo, descricao, valor, vencimento, codigofornecedor, baixado, caixa, "
                      "recebido) VALUES ('%1', '%2', '50,00', '20/11/2026', ' ', 0, 0, 0)"),
       cinco(),
       altera,
       QStringLiteral("00010"),
       true,
       false,
       {},
       {{QStringLiteral("txtvalor"), QStringLiteral("10,00")},
        {QStringLiteral("txtvencimento"), QStringLiteral("20/11/2026")}},
       QStringLiteral("Já existe conta cadastrada com este código, tente modificar !"),
       QStringLiteral("O Valor não foi inserido, deseja continuar ?"),
       QStringLiteral("txtvalor")},
      {QStringLiteral("frmcadastropagamentos"),
       QStringLiteral("mnucadformasdepagamento"),
       QStringLiteral("pagamentos"),
       QStringLiteral("descricao"),
       QStringLiteral("txtdescricao"),
       QStringLiteral("INSERT INTO pagamentos (codigo, descricao, avista) VALUES ('%1', '%2', 1)"),
       {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0009")},
       QStringLiteral("Deseja alterar os dados da forma de pagamento :%1 ?"),
       QStringLiteral("0010"),
       false,
       false,
       {},
       {},
       QString(),
       QString(),
       QString()},
      {QStringLiteral("frmcadastromensalidades"),
       QStringLiteral("mnucadamenlistas"),
       QStringLiteral("mensalidades"),
       QStringLiteral("nomecliente"),
       QStringLiteral("txtnomecliente"),
       QStringLiteral("INSERT INTO mensalidades (codigo, serial, nomecliente, confirmado, cancelado) "
                      "VALUES ('%1', '%3', '%2', 0, 0)"),
       {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0009")},
       altera,
       QStringLiteral("0010"),
       false,
       false,
       {},
       {},
       QString(),
       QString(),
       QString()},
      {QStringLiteral("frmcadastrooperadores"),
       QStringLiteral("mnuoperadores"),
       QStringLiteral("operadores"),
       QStringLiteral("nome"),
       QStringLiteral("txtnome"),
       QStringLiteral("INSERT INTO operadores (codigo, nome, ativo, sexo) VALUES ('%1', '%2', 1, 'M')"),
       cinco(),
       altera,
       QStringLiteral("00010"),
       true,
       true,
       {Resposta::Nao},
       {},
       QStringLiteral("Já existe funcionário cadastrado com este código, tente modificar !"),
       QStringLiteral("Deseja que este operador tenha TODAS as Permissões de Acesso ao sistema?"),
       QString()},
  };
}

Cadastro cadastrodajanela(const QString& janela) {
  for (const Cadastro& c : cadastros())
    if (c.janela == janela) return c;
  return {};
}

// What the operator reads when his new record went under another code than
// its window proposed.
QString tomadolido(const QString& tomado, const QString& gravado) {
  return QStringLiteral("O código %1 já foi usado em outro balcão; o registro foi gravado com o código %2.")
      .arg(tomado, gravado);
}

// The other counter's write, begun on a connection of its own and left open,
// so that this counter's next write waits for its lock. It is committed from
// inside that wait (the busy handler of the program's connection), so that
// its row lands after all the save did before its write, and before the
// write goes on.
class OutroBalcaoNaTrava {
 public:
  OutroBalcaoNaTrava(const QString& arquivo, const QString& comando) {
    QSqlDatabase o = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome());
    o.setDatabaseName(arquivo);
    o.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    aberta_ = o.open() && QSqlQuery(o).exec(QStringLiteral("BEGIN IMMEDIATE")) && QSqlQuery(o).exec(comando);
    h_ = instrucoes::handle();
    espera_ =
        banco::valor(funcoesconexao::conexao(funcoesconexao::Base::Cadastros), QStringLiteral("PRAGMA busy_timeout"))
            .toInt();
    sqlite3_busy_handler(h_, &OutroBalcaoNaTrava::ocupado, this);
  }
  ~OutroBalcaoNaTrava() {
    sqlite3_busy_timeout(h_, espera_);
    {
      QSqlDatabase o = QSqlDatabase::database(nome(), false);
      if (!confirmada_) QSqlQuery(o).exec(QStringLiteral("ROLLBACK"));
      o.close();
    }
    QSqlDatabase::removeDatabase(nome());
  }
  OutroBalcaoNaTrava(const OutroBalcaoNaTrava&) = delete;
  OutroBalcaoNaTrava& operator=(const OutroBalcaoNaTrava&) = delete;
  bool aberta() const { return aberta_; }
  bool confirmada() const { return confirmada_; }

 private:
  static QString nome() { return QStringLiteral("outrobalcaonatrava"); }
  static int ocupado(void* dados, int) {
    auto* t = static_cast<OutroBalcaoNaTrava*>(dados);
    if (!t->confirmada_)
      t->confirmada_ = QSqlQuery(QSqlDatabase::database(nome(), false)).exec(QStringLiteral("COMMIT"));
    return t->confirmada_ ? 1 : 0;
  }
  bool aberta_ = false;
  bool confirmada_ = false;
  sqlite3* h_ = nullptr;
  int espera_ = 0;
};

// Each name's plate, for the vehicles.
QString placade(const QString& nome) {
  static const QHash<QString, QString> placas{{QStringLiteral("Ana"), QStringLiteral("AAA1111")},
                                              {QStringLiteral("Beto"), QStringLiteral("DEF5678")},
                                              {QStringLiteral("Caio"), QStringLiteral("MNO7890")},
                                              {QStringLiteral("Dora"), QStringLiteral("GHI9012")},
                                              {QStringLiteral("Eva"), QStringLiteral("JKL3456")},
                                              {QStringLiteral("Fabio"), QStringLiteral("PQR2468")}};
  return placas.value(nome);
}

// This process's temporary folder while it lives, so that what the program
// leaves in it is seen.
class Temporaria {
 public:
  explicit Temporaria(const QString& pasta)
      : pasta_(pasta), tinha_(qEnvironmentVariableIsSet("TMPDIR")), antes_(qgetenv("TMPDIR")) {
    QDir().mkpath(pasta);
    qputenv("TMPDIR", QFile::encodeName(pasta));
  }
  ~Temporaria() {
    if (tinha_) qputenv("TMPDIR", antes_);
    else qunsetenv("TMPDIR");
  }
  Temporaria(const Temporaria&) = delete;
  Temporaria& operator=(const Temporaria&) = delete;
  QStringList restos() const {
    return QDir(pasta_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  }

 private:
  QString pasta_;
  bool tinha_;
  QByteArray antes_;
};

}  // namespace

class TesteCadastrosOutroBalcao : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  PlataformaTeste& pt() { return amb->plataforma; }
  QString arquivo() const { return amb->caminho(QStringLiteral("cadastros.mdb")); }

  // A row written by the other counter, through its own connection.
  void outro(const Cadastro& c, const QString& codigo, const QString& nome) {
    outrobalcao(arquivo(), {linha(c.insere, codigo, nome)});
  }
  static QString linha(QString insere, const QString& codigo, const QString& nome) {
    return insere.replace(QStringLiteral("%1"), codigo).replace(QStringLiteral("%2"), nome).replace(QStringLiteral("%3"), placade(nome));
  }
  // The stored record below every other, left as it is when it is there already.
  void guardado(const Cadastro& c) {
    outrobalcao(arquivo(), {linha(c.insere, c.codigos[0], QStringLiteral("Ana"))
                                .replace(QStringLiteral("INSERT INTO"), QStringLiteral("INSERT OR IGNORE INTO"))});
  }
  QString nome(const Cadastro& c, const QString& codigo) {
    return banco::valor(amb->cadastros(), QStringLiteral("SELECT %1 FROM %2 WHERE codigo = :c").arg(c.campo, c.tabela),
                        {{QStringLiteral(":c"), codigo}})
        .toString();
  }
  QString codigode(const Cadastro& c, const QString& nome) {
    return banco::valor(amb->cadastros(), QStringLiteral("SELECT codigo FROM %1 WHERE %2 = :n").arg(c.tabela, c.campo),
                        {{QStringLiteral(":n"), nome}})
        .toString();
  }

  QWidget* abre(const Cadastro& c) {
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(c.menu)->trigger();
    return janelas::existente(c.janela);
  }
  static QLineEdit* caixa(QWidget* w, const QString& nome) { return w->findChild<QLineEdit*>(nome); }
  static QString codigo(QWidget* w) { return caixa(w, QStringLiteral("txtcodigo"))->text(); }

  // Typed over whatever the box shows, as the operator does.
  static void digita(QLineEdit* e, const QString& texto) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
  }
  // A new record filled with that name (and for a vehicle its plate).
  void preenche(QWidget* w, const Cadastro& c, const QString& n) {
    if (c.janela == QLatin1String("frmcadastroveiculos") || c.janela == QLatin1String("frmcadastromensalidades"))
      redigitaplaca(caixa(w, QStringLiteral("txtplaca_0")), caixa(w, QStringLiteral("txtplaca_1")), placade(n));
    for (const auto& [box, texto] : c.extras) digita(caixa(w, box), texto);
    digita(caixa(w, c.caixa), n);
  }
  // The record of that code shown, reached by the record steps from the
  // stored one below it, or through the search by its name.
  void carrega(QWidget* w, const Cadastro& c, const QString& alvo, const QString& n) {
    if (c.buscapelonome) {
      teclanajanela(w, Qt::Key_F4);
      auto* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
      QVERIFY(f);
      QTRY_VERIFY(f->txtnome->hasFocus());
      QTest::keyClicks(f->txtnome, n);
      QTest::keyClick(f->txtnome, Qt::Key_Return);
      QTRY_COMPARE(f->lista->linhas(), 1);
      QTest::keyClick(f->txtnome, Qt::Key_Down);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QTRY_VERIFY(w->isActiveWindow() || janelas::janelaativa() == w);
    } else {
      teclanajanela(w, Qt::Key_F2);
      QCOMPARE(codigo(w), c.codigos[0]);
      teclanajanela(w, Qt::Key_F3);
    }
    QCOMPARE(codigo(w), alvo);
    QCOMPARE(caixa(w, c.caixa)->text(), n);
  }
  // "Modificar", the name changed, "Salvar": the question names the record
  // shown and Yes stores the change.
  void altera(QWidget* w, const Cadastro& c, const QString& alvo, const QString& antes, const QString& rotulo) {
    teclanajanela(w, Qt::Key_F7);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("lblstatus"))->text(), QStringLiteral("Modificando Registro"));
    digita(caixa(w, c.caixa), antes + QStringLiteral(" Silva"));
    pt().perguntas.clear();
    pt().respostas << Resposta::Sim;
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(pt().perguntas, QStringList{c.pergunta.arg(rotulo)});
    QCOMPARE(nome(c, alvo), antes + QStringLiteral(" Silva"));
  }

  // What the change's question names: a vehicle's plate, a contract's code,
  // any other record's name.
  static QString rotulo(const Cadastro& c, const QString& nome, const QString& codigo) {
    if (c.janela == QLatin1String("frmcadastromensalidades")) return codigo;
    return c.janela == QLatin1String("frmcadastroveiculos") ? placade(nome) : nome;
  }
  // What a save of a stored record without "Modificar" says.
  static QString jasalvo(const Cadastro& c) {
    return c.janela == QLatin1String("frmcadastromensalidades")
               ? QStringLiteral("Esse registro já foi salvo ou este cliente já possui cadastro de Mensalista, tente "
                                "modificar !")
               : QStringLiteral("Esse registro já foi salvo, tente modificar !");
  }
  static QString status(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("lblstatus"))->text(); }

  static void processa() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // A person's two photo files under a code, small and large.
  QStringList fotos(const Cadastro& c, const QString& codigo) const {
    const bool cliente = c.janela == QLatin1String("frmcadastroclientes");
    return {amb->caminho(QStringLiteral("fotos/") + codigo +
                         (cliente ? QStringLiteral("Cp.jpg") : QStringLiteral("p.jpg"))),
            amb->caminho(QStringLiteral("fotos/") + codigo +
                         (cliente ? QStringLiteral("Cg.jpg") : QStringLiteral("g.jpg")))};
  }
  static QByteArray bytes(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // The other counter's record under codigo, "Dora", stored with its photo.
  void outrocomfoto(const Cadastro& c, const QString& codigo) {
    outro(c, codigo, QStringLiteral("Dora"));
    QVERIFY(QDir().mkpath(amb->caminho(QStringLiteral("fotos"))));
    for (const QString& f : fotos(c, codigo)) {
      QFile arquivo(f);
      QVERIFY(arquivo.open(QIODevice::WriteOnly) && arquivo.write("do outro " + f.toUtf8()) > 0);
    }
  }
  // A button pressed as the operator does: reached, then Space.
  static void aperta(QPushButton* b) {
    QVERIFY(b);
    b->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    QTest::keyClick(b, Qt::Key_Space);
  }
  // Tab to a button of the window that holds the focus, then Enter.
  static void tabeenter(QPushButton* b) {
    QVERIFY(b);
    for (int i = 0; i < 12 && QApplication::focusWidget() != b; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    QTest::keyClick(b, Qt::Key_Return);
  }
  // The colour a photo file holds at its top left.
  static QColor cor(const QString& arquivo) {
    QImageReader leitor(arquivo);
    leitor.setDecideFormatFromContent(true);
    const QImage foto = leitor.read();
    return foto.isNull() ? QColor() : foto.pixelColor(5, 5);
  }
  // A picture of that colour loaded in the photo window by its file button.
  void carregafoto(QWidget* f, QColor c) {
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(c);
    const QString origem = amb->caminho(QStringLiteral("origem-%1.png").arg(c.name().mid(1)));
    QVERIFY(imagem.save(origem, "PNG"));
    pt().arquivos << origem;
    tabeenter(f->findChild<QPushButton*>(QStringLiteral("cmdarquivo")));
  }
  // Brought to the front of the main window's area, as a click on it does.
  static void ativa(QWidget* janela) {
    auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
    QVERIFY(sub);
    janelas::areamdi()->setActiveSubWindow(sub);
    QTRY_COMPARE(janelas::janelaativa(), janela);
  }
  QStringList textos() const {
    QStringList t;
    for (const auto& m : amb->plataforma.mensagens) t << m.texto;
    return t;
  }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    pt().relogio = QDateTime(QDate(2026, 11, 10), QTime(10, 0));
  }
  void cleanup() {
    for (const Cadastro& c : cadastros()) janelas::fecha(c.janela);
    for (const char* j : {"frmlocaliza", "frmcapturafoto", "frmcapturaimpressao", "frmprincipal"})
      janelas::fecha(QString::fromLatin1(j));
    processa();
    amb.reset();
  }

  void janelas_data() {
    QTest::addColumn<QString>("janela");
    for (const Cadastro& c : cadastros()) QTest::newRow(qPrintable(c.janela)) << c.janela;
  }

  // The other counter adds the code this window proposed: loaded here, it
  // is changed; a new record whose proposal the other counter took is stored
  // under the next free code, which the window names and shows with what was
  // typed; one whose code was typed over a code the other counter stored is
  // "already saved".
  void registroDeOutroBalcao_data() { janelas_data(); }
  void registroDeOutroBalcao() {
    QFETCH(QString, janela);
    const Cadastro c = cadastrodajanela(janela);
    const QStringList& cod = c.codigos;
    guardado(c);
    QWidget* w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    QCOMPARE(codigo(w), cod[1]);

    outro(c, cod[1], QStringLiteral("Beto"));
    carrega(w, c, cod[1], QStringLiteral("Beto"));
    if (QTest::currentTestFailed()) return;
    altera(w, c, cod[1], QStringLiteral("Beto"), rotulo(c, QStringLiteral("Beto"), cod[1]));
    if (QTest::currentTestFailed()) return;

    teclanajanela(w, Qt::Key_F1);
    QCOMPARE(codigo(w), cod[2]);
    outro(c, cod[2], QStringLiteral("Dora"));
    outro(c, cod[3], QStringLiteral("Eva"));
    preenche(w, c, QStringLiteral("Caio"));
    if (QTest::currentTestFailed()) return;
    pt().respostas << c.novo;
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), tomadolido(cod[2], c.livre));
    QCOMPARE(pt().mensagens.last().icone, Icone::Informacao);
    QCOMPARE(nome(c, cod[2]), QStringLiteral("Dora"));
    QCOMPARE(codigode(c, QStringLiteral("Caio")), c.livre);
    QCOMPARE(janelas::existente(c.janela), w);
    QCOMPARE(codigo(w), c.livre);
    QCOMPARE(caixa(w, c.caixa)->text(), QStringLiteral("Caio"));
    QCOMPARE(status(w), QStringLiteral("Somente Leitura"));
    // Shown as any stored record: changed by "Modificar" and "Salvar".
    altera(w, c, c.livre, QStringLiteral("Caio"), rotulo(c, QStringLiteral("Caio"), c.livre));
    if (QTest::currentTestFailed()) return;

    if (!c.codigoeditavel) return;
    teclanajanela(w, Qt::Key_F1);
    preenche(w, c, QStringLiteral("Fabio"));
    QLineEdit* cx = caixa(w, QStringLiteral("txtcodigo"));
    QVERIFY(!cx->isReadOnly());
    digita(cx, cod[3]);
    pt().perguntas.clear();
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    QCOMPARE(pt().perguntas, QStringList());
    QCOMPARE(nome(c, cod[3]), QStringLiteral("Eva"));
    QVERIFY(codigode(c, QStringLiteral("Fabio")).isEmpty());
  }

  // A photo taken for a new record before its save goes with the record to
  // the code it is stored under: the proposal, or the next free code when
  // the other counter took the proposal meanwhile, whose own photo (stored
  // before or after this capture) stays as it was. No fingerprint goes under
  // the proposal: the client window wants the client saved first, and the
  // operator window saves first and enrols under the code stored.
  void fotoDoNovo_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("tomado");    // 0 one counter; 1 the other takes the proposal after the
                                        // capture; 2 with its own photo, before the capture; 3 after
    QTest::addColumn<bool>("digital");  // the fingerprint button before the save
    const struct {
      const char* nome;
      int tomado;
      bool digital;
    } casos[] = {{"um balcão", 0, false},
                 {"outro balcão", 1, false},
                 {"outro balcão com foto antes", 2, false},
                 {"outro balcão com foto depois", 3, false},
                 {"digital, um balcão", 0, true},
                 {"digital, outro balcão com foto", 3, true}};
    for (const char* janela : {"frmcadastroclientes", "frmcadastrooperadores"})
      for (const auto& k : casos)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(janela), QString::fromUtf8(k.nome))))
            << QString::fromLatin1(janela) << k.tomado << k.digital;
  }
  void fotoDoNovo() {
    QFETCH(QString, janela);
    QFETCH(int, tomado);
    QFETCH(bool, digital);
    const Cadastro c = cadastrodajanela(janela);
    const QString proposto = c.codigos[1];
    const bool cliente = janela == QLatin1String("frmcadastroclientes");
    guardado(c);
    QWidget* w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    QCOMPARE(codigo(w), proposto);
    preenche(w, c, QStringLiteral("Caio"));
    if (tomado == 2) {
      outrocomfoto(c, proposto);
      if (QTest::currentTestFailed()) return;
    }

    QImage azul(40, 30, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    const QString origem = amb->caminho(QStringLiteral("azul.png"));
    QVERIFY(azul.save(origem, "PNG"));
    aperta(w->findChild<QPushButton*>(cliente ? QStringLiteral("cmdcapturafoto") : QStringLiteral("cmdfoto")));
    if (QTest::currentTestFailed()) return;
    QWidget* f = janelas::existente(QStringLiteral("frmcapturafoto"));
    QVERIFY(f);
    QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
    // The photos under the proposal are not this record's: none is shown.
    for (const char* v : {"picfoto", "Image2"}) QVERIFY(f->findChild<QLabel*>(QLatin1String(v))->pixmap().isNull());
    pt().perguntas.clear();
    pt().arquivos << origem;
    tabeenter(f->findChild<QPushButton*>(QStringLiteral("cmdarquivo")));
    if (QTest::currentTestFailed()) return;
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
    QCOMPARE(pt().perguntas, QStringList());
    tabeenter(f->findChild<QPushButton*>(QStringLiteral("Cmdparar")));
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmcapturafoto")));
    QTRY_COMPARE(janelas::janelaativa(), w);
    QVERIFY(!w->findChild<QLabel*>(QStringLiteral("picfoto"))->pixmap().isNull());
    if (tomado == 1 || tomado == 3) {
      if (tomado == 1) outro(c, proposto, QStringLiteral("Dora"));
      else outrocomfoto(c, proposto);
      if (QTest::currentTestFailed()) return;
    }

    if (digital) {
      pt().respostas << Resposta::Sim;  // an operator is saved first
      aperta(w->findChild<QPushButton*>(QStringLiteral("cmdimpressao")));
      if (QTest::currentTestFailed()) return;
    }
    if (digital && cliente) {
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Você deve salvar o registro do cliente para continuar !"));
      QVERIFY(!janelas::existente(QStringLiteral("frmcapturaimpressao")));
      QTRY_COMPARE(janelas::janelaativa(), w);
    }
    if (!digital || cliente) {
      pt().respostas << c.novo;
      teclanajanela(w, Qt::Key_F5);
    }
    const QString gravado = codigode(c, QStringLiteral("Caio"));
    QVERIFY(!gravado.isEmpty());
    QCOMPARE(gravado == proposto, tomado == 0);
    if (tomado) QVERIFY(textos().contains(tomadolido(proposto, gravado)));
    if (digital && !cliente) {
      QWidget* captura = janelas::existente(QStringLiteral("frmcapturaimpressao"));
      QVERIFY(captura);
      QCOMPARE(captura->findChild<QLabel*>(QStringLiteral("lblcodigo"))->text(), gravado);
    }
    for (const QString& arquivo : fotos(c, gravado)) {
      QImageReader leitor(arquivo);
      leitor.setDecideFormatFromContent(true);
      const QImage foto = leitor.read();
      QVERIFY2(!foto.isNull(), qPrintable(arquivo));
      QCOMPARE(foto.pixelColor(5, 5), QColor(Qt::blue));
    }
    if (!tomado) return;
    QCOMPARE(nome(c, proposto), QStringLiteral("Dora"));
    for (const QString& arquivo : fotos(c, proposto)) {
      if (tomado == 1) QVERIFY2(!QFile::exists(arquivo), qPrintable(arquivo));
      else QCOMPARE(bytes(arquivo), "do outro " + arquivo.toUtf8());
    }
  }

  // The photo window left open follows the new record it was opened for:
  // once the record is stored, a picture taken there goes under the code the
  // save got (the proposal, or the next free code when the other counter took
  // the proposal, whose photo stays as it was); once the record is given up
  // ("Novo", another record loaded, its window closed, the program ended),
  // the photo window closes and the capture goes with the record, never with
  // the next new one. No temporary folder stays behind on any road.
  void fotoAbertaSegueORegistro_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<bool>("aberta");  // the photo window left open past the capture
    const struct {
      const char* caminho;
      bool aberta;
    } casos[] = {
        {"gravado", true}, {"gravado noutro código", true}, {"gravado", false},       {"novo", true},
        {"novo", false},   {"outro registro", true},        {"janela fechada", true}, {"fim do programa", true}};
    for (const char* janela : {"frmcadastroclientes", "frmcadastrooperadores"})
      for (const auto& k : casos)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2%3")
                                     .arg(QLatin1String(janela), QString::fromUtf8(k.caminho),
                                          k.aberta ? QString() : QStringLiteral(", foto fechada"))))
            << QString::fromLatin1(janela) << QString::fromUtf8(k.caminho) << k.aberta;
  }
  void fotoAbertaSegueORegistro() {
    QFETCH(QString, janela);
    QFETCH(QString, caminho);
    QFETCH(bool, aberta);
    const Cadastro c = cadastrodajanela(janela);
    const QString proposto = c.codigos[1];
    const bool cliente = janela == QLatin1String("frmcadastroclientes");
    const QString botaofoto = cliente ? QStringLiteral("cmdcapturafoto") : QStringLiteral("cmdfoto");
    const Temporaria tmp(amb->caminho(QStringLiteral("tmp")));
    guardado(c);
    QWidget* w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    QCOMPARE(codigo(w), proposto);
    preenche(w, c, QStringLiteral("Caio"));
    aperta(w->findChild<QPushButton*>(botaofoto));
    if (QTest::currentTestFailed()) return;
    QWidget* f = janelas::existente(QStringLiteral("frmcapturafoto"));
    QVERIFY(f);
    QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
    carregafoto(f, Qt::blue);
    if (QTest::currentTestFailed()) return;
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
    // The capture is kept apart, where this test sees it.
    QCOMPARE(tmp.restos().size(), 1);
    if (!aberta) {
      tabeenter(f->findChild<QPushButton*>(QStringLiteral("Cmdparar")));
      if (QTest::currentTestFailed()) return;
      QTRY_VERIFY(!janelas::existente(QStringLiteral("frmcapturafoto")));
    }
    ativa(w);
    if (QTest::currentTestFailed()) return;

    if (caminho.startsWith(QLatin1String("gravado"))) {
      const bool tomado = caminho != QLatin1String("gravado");
      if (tomado) {
        outrocomfoto(c, proposto);
        if (QTest::currentTestFailed()) return;
      }
      pt().respostas << c.novo;
      teclanajanela(w, Qt::Key_F5);
      const QString gravado = codigode(c, QStringLiteral("Caio"));
      QVERIFY(!gravado.isEmpty());
      QCOMPARE(gravado == proposto, !tomado);
      QCOMPARE(tmp.restos(), QStringList());
      for (const QString& arquivo : fotos(c, gravado)) QCOMPARE(cor(arquivo), QColor(Qt::blue));
      if (!aberta) return;
      QCOMPARE(janelas::existente(QStringLiteral("frmcapturafoto")), f);
      QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblcodigo"))->text(), gravado);
      for (const char* v : {"picfoto", "Image2"}) QVERIFY(!f->findChild<QLabel*>(QLatin1String(v))->pixmap().isNull());

      // A second picture, taken in the window left open: the stored record's.
      ativa(f);
      if (QTest::currentTestFailed()) return;
      QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
      pt().perguntas.clear();
      pt().respostas << Resposta::Sim;
      carregafoto(f, Qt::red);
      if (QTest::currentTestFailed()) return;
      QCOMPARE(pt().perguntas,
               QStringList{QStringLiteral("Já existe arquivo de foto gravado com este código , deseja apaga-lo?")});
      QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Foto Carregada com Sucesso!!!"));
      for (const QString& arquivo : fotos(c, gravado)) QCOMPARE(cor(arquivo), QColor(Qt::red));
      if (tomado)
        for (const QString& arquivo : fotos(c, proposto)) QCOMPARE(bytes(arquivo), "do outro " + arquivo.toUtf8());
      QCOMPARE(tmp.restos(), QStringList());
      // The record window moves on to a stored record without a photo; the
      // photo window, the stored record's now, stays, and closed, leaves
      // the record window showing its own record's photo: none.
      ativa(w);
      if (QTest::currentTestFailed()) return;
      carrega(w, c, c.codigos[0], QStringLiteral("Ana"));
      if (QTest::currentTestFailed()) return;
      QCOMPARE(janelas::existente(QStringLiteral("frmcapturafoto")), f);
      ativa(f);
      if (QTest::currentTestFailed()) return;
      QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
      tabeenter(f->findChild<QPushButton*>(QStringLiteral("Cmdparar")));
      if (QTest::currentTestFailed()) return;
      QTRY_VERIFY(!janelas::existente(QStringLiteral("frmcapturafoto")));
      QTRY_COMPARE(janelas::janelaativa(), w);
      QCOMPARE(codigo(w), c.codigos[0]);
      QVERIFY(w->findChild<QLabel*>(QStringLiteral("picfoto"))->pixmap().isNull());
      for (const QString& arquivo : fotos(c, gravado)) QCOMPARE(cor(arquivo), QColor(Qt::red));
      QCOMPARE(tmp.restos(), QStringList());
      return;
    }

    if (caminho == QLatin1String("novo")) {
      teclanajanela(w, Qt::Key_F1);
    } else if (caminho == QLatin1String("outro registro")) {
      carrega(w, c, c.codigos[0], QStringLiteral("Ana"));
      if (QTest::currentTestFailed()) return;
    } else if (caminho == QLatin1String("janela fechada")) {
      teclanajanela(w, Qt::Key_F8);
    } else {
      encerramento::encerra(0);
      QCOMPARE(pt().encerramentos, 1);
      // Gone by the end itself: no window is destroyed after it.
      QCOMPARE(tmp.restos(), QStringList());
      return;
    }
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmcapturafoto")));
    QTRY_COMPARE(tmp.restos(), QStringList());
    for (const QString& codigo : {proposto, c.codigos[0]})
      for (const QString& arquivo : fotos(c, codigo)) QVERIFY2(!QFile::exists(arquivo), qPrintable(arquivo));
    if (caminho == QLatin1String("janela fechada")) return;
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("picfoto"))->pixmap().isNull());

    // The next new record takes none of it.
    if (caminho != QLatin1String("novo")) teclanajanela(w, Qt::Key_F1);
    preenche(w, c, QStringLiteral("Beto"));
    QVERIFY(w->findChild<QLabel*>(QStringLiteral("picfoto"))->pixmap().isNull());
    aperta(w->findChild<QPushButton*>(botaofoto));
    if (QTest::currentTestFailed()) return;
    f = janelas::existente(QStringLiteral("frmcapturafoto"));
    QVERIFY(f);
    for (const char* v : {"picfoto", "Image2"}) QVERIFY(f->findChild<QLabel*>(QLatin1String(v))->pixmap().isNull());
    QTRY_VERIFY(f->isAncestorOf(QApplication::focusWidget()));
    tabeenter(f->findChild<QPushButton*>(QStringLiteral("Cmdparar")));
    if (QTest::currentTestFailed()) return;
    QTRY_VERIFY(!janelas::existente(QStringLiteral("frmcapturafoto")));
    QTRY_COMPARE(janelas::janelaativa(), w);
    pt().respostas << c.novo;
    teclanajanela(w, Qt::Key_F5);
    const QString gravado = codigode(c, QStringLiteral("Beto"));
    QVERIFY(!gravado.isEmpty());
    for (const QString& arquivo : fotos(c, gravado)) QVERIFY2(!QFile::exists(arquivo), qPrintable(arquivo));
    QCOMPARE(tmp.restos(), QStringList());
  }

  // A code the operator typed is his: when another counter stores it before
  // his save, the save is refused, nothing moves, and what he typed stays.
  void codigoDigitadoTomado_data() {
    QTest::addColumn<QString>("janela");
    for (const Cadastro& c : cadastros())
      if (c.codigoeditavel) QTest::newRow(qPrintable(c.janela)) << c.janela;
  }
  void codigoDigitadoTomado() {
    QFETCH(QString, janela);
    const Cadastro c = cadastrodajanela(janela);
    const QStringList& cod = c.codigos;
    guardado(c);
    QWidget* w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    QCOMPARE(codigo(w), cod[1]);
    // Some windows open with the code box locked: "Novo" opens it.
    teclanajanela(w, Qt::Key_F1);
    QCOMPARE(codigo(w), cod[1]);
    preenche(w, c, QStringLiteral("Caio"));
    if (QTest::currentTestFailed()) return;
    QVERIFY(!caixa(w, QStringLiteral("txtcodigo"))->isReadOnly());
    digita(caixa(w, QStringLiteral("txtcodigo")), cod[3]);
    outro(c, cod[3], QStringLiteral("Eva"));
    pt().respostas << c.novo;
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    QCOMPARE(nome(c, cod[3]), QStringLiteral("Eva"));
    QVERIFY(codigode(c, QStringLiteral("Caio")).isEmpty());
    QCOMPARE(codigo(w), cod[3]);
    QCOMPARE(caixa(w, c.caixa)->text(), QStringLiteral("Caio"));
    QCOMPARE(status(w), QStringLiteral("Novo Registro"));
  }

  // The other counter stores a code at the last moment of this counter's
  // save of a new record: while a question of the save stands open, or while
  // the save waits for the write lock the other counter holds. The window's
  // untouched proposal then goes under the next free code, stored with what
  // was typed and said with the text the operator reads; a code he typed is
  // refused with the insert's own words, nothing stored and his typing kept.
  // The operator window's fingerprint button saves the new operator too, and
  // enrols the finger under the code stored.
  void codigoTomadoNoSalvamento_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("momento");  // "pergunta", "trava" or "digital"
    QTest::addColumn<bool>("digitado");    // the code typed over the proposal
    for (const Cadastro& c : cadastros()) {
      QStringList momentos{QStringLiteral("trava")};
      if (!c.perguntadonovo.isEmpty()) momentos << QStringLiteral("pergunta");
      if (c.janela == QLatin1String("frmcadastrooperadores")) momentos << QStringLiteral("digital");
      for (const QString& m : momentos)
        for (const bool digitado : {false, true}) {
          if (digitado && !c.codigoeditavel) continue;
          QTest::newRow(
              qPrintable(QStringLiteral("%1, %2, %3")
                             .arg(c.janela, m, digitado ? QStringLiteral("digitado") : QStringLiteral("proposto"))))
              << c.janela << m << digitado;
        }
    }
  }
  void codigoTomadoNoSalvamento() {
    QFETCH(QString, janela);
    QFETCH(QString, momento);
    QFETCH(bool, digitado);
    const Cadastro c = cadastrodajanela(janela);
    const QStringList& cod = c.codigos;
    guardado(c);
    QWidget* w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    // Some windows open with the code box locked: "Novo" opens it.
    teclanajanela(w, Qt::Key_F1);
    QCOMPARE(codigo(w), cod[1]);
    preenche(w, c, QStringLiteral("Caio"));
    if (QTest::currentTestFailed()) return;
    if (momento == QLatin1String("pergunta") && !c.esvazia.isEmpty()) {
      QLineEdit* vazia = caixa(w, c.esvazia);
      vazia->setFocus();
      vazia->selectAll();
      QTest::keyClick(vazia, Qt::Key_Delete);
      QCOMPARE(vazia->text(), QString());
    }
    const QString pedido = digitado ? cod[3] : cod[1];
    if (digitado) digita(caixa(w, QStringLiteral("txtcodigo")), pedido);
    const QString outrorow = linha(c.insere, pedido, QStringLiteral("Dora"));

    bool armazenado = false;
    std::unique_ptr<OutroBalcaoNaTrava> trava;
    pt().perguntas.clear();
    if (momento == QLatin1String("trava")) {
      trava = std::make_unique<OutroBalcaoNaTrava>(arquivo(), outrorow);
      QVERIFY(trava->aberta());
      pt().respostas << c.novo;
    } else {
      const QString pergunta = momento == QLatin1String("digital")
                                   ? QStringLiteral("Este registro ainda não foi salvo, deseja salva-lo agora?")
                                   : c.perguntadonovo;
      pt().aoPerguntar = [&, pergunta](const QString& texto) {
        if (texto != pergunta || armazenado) return;
        outro(c, pedido, QStringLiteral("Dora"));
        armazenado = true;
      };
      if (momento == QLatin1String("digital")) pt().respostas << Resposta::Sim;
      else pt().respostas << (c.novo.isEmpty() ? QList<Resposta>{Resposta::Sim} : c.novo);
    }
    if (momento == QLatin1String("digital")) aperta(w->findChild<QPushButton*>(QStringLiteral("cmdimpressao")));
    else teclanajanela(w, Qt::Key_F5);
    pt().aoPerguntar = nullptr;
    if (QTest::currentTestFailed()) return;
    if (trava) {
      QVERIFY(trava->confirmada());
      trava.reset();
    } else {
      QVERIFY(armazenado);
    }
    QCOMPARE(nome(c, pedido), QStringLiteral("Dora"));

    if (digitado) {
      // The bills window asks its questions before it looks at a typed code:
      // it finds the row there, as any save of a stored code.
      const bool antes = momento == QLatin1String("pergunta") && c.janela == QLatin1String("frmcadastrocontasapagar");
      QCOMPARE(pt().ultimaMensagem(), antes ? jasalvo(c) : c.recusa);
      QCOMPARE(pt().mensagens.last().icone, antes ? Icone::Informacao : Icone::Exclamacao);
      QVERIFY(codigode(c, QStringLiteral("Caio")).isEmpty());
      QCOMPARE(codigo(w), pedido);
      QCOMPARE(caixa(w, c.caixa)->text(), QStringLiteral("Caio"));
      QCOMPARE(status(w), QStringLiteral("Novo Registro"));
      QVERIFY(!janelas::existente(QStringLiteral("frmcapturaimpressao")));
      return;
    }
    const QString livre = cod[2];
    QVERIFY(textos().contains(tomadolido(cod[1], livre)));
    QCOMPARE(codigode(c, QStringLiteral("Caio")), livre);
    QCOMPARE(nome(c, livre), QStringLiteral("Caio"));
    if (momento == QLatin1String("digital")) {
      QWidget* captura = janelas::existente(QStringLiteral("frmcapturaimpressao"));
      QVERIFY(captura);
      QCOMPARE(captura->findChild<QLabel*>(QStringLiteral("lblcodigo"))->text(), livre);
      return;
    }
    QCOMPARE(pt().ultimaMensagem(), tomadolido(cod[1], livre));
    QCOMPARE(pt().mensagens.last().icone, Icone::Informacao);
    QCOMPARE(janelas::existente(c.janela), w);
    QCOMPARE(codigo(w), livre);
    QCOMPARE(caixa(w, c.caixa)->text(), QStringLiteral("Caio"));
    QCOMPARE(status(w), QStringLiteral("Somente Leitura"));
  }

  // The code a new record's save goes under, for every state of the window:
  // only the window's own proposal, taken meanwhile, moves on, and only to a
  // code that is free.
  void codigoDoNovo_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QVariant>("carregado");  // none: invalid
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<QStringList>("tabela");
    QTest::addColumn<QString>("proximo");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("grava");  // "": the insert refuses
    QTest::addColumn<QString>("tomado");
    const QVariant nenhum;
    const QString c2 = QStringLiteral("00002"), c3 = QStringLiteral("00003"), c9 = QStringLiteral("00009");
    QTest::newRow("proposto livre") << c2 << nenhum << c2 << QStringList() << c2 << false << c2 << QString();
    QTest::newRow("proposto tomado") << c2 << nenhum << c2 << QStringList{c2} << c3 << false << c3 << c2;
    QTest::newRow("digitado livre") << c9 << nenhum << c2 << QStringList{c2} << c3 << false << c9 << QString();
    QTest::newRow("digitado e tomado") << c9 << nenhum << c2 << QStringList{c9} << c2 << true << QString() << QString();
    QTest::newRow("registro carregado") << c2 << QVariant(c2) << c2 << QStringList{c2} << c3 << true << QString()
                                        << QString();
    QTest::newRow("outro código com registro carregado")
        << c9 << QVariant(c2) << c9 << QStringList{c2} << c3 << false << c9 << QString();
    QTest::newRow("nenhum código livre") << c2 << nenhum << c2 << QStringList{c2} << QString() << false << QString()
                                         << c2;
    QTest::newRow("próximo também tomado")
        << c2 << nenhum << c2 << QStringList{c2, c3} << c3 << false << QString() << c2;
    QTest::newRow("vazio") << QString() << nenhum << QString() << QStringList{QString()} << c3 << false << QString()
                           << QString();
  }
  void codigoDoNovo() {
    QFETCH(QString, codigo);
    QFETCH(QVariant, carregado);
    QFETCH(QString, proposto);
    QFETCH(QStringList, tabela);
    QFETCH(QString, proximo);
    QFETCH(bool, existe);
    QFETCH(QString, grava);
    QFETCH(QString, tomado);
    const std::optional<QString> doregistro =
        carregado.isValid() ? std::optional<QString>(carregado.toString()) : std::nullopt;
    const auto natabela = [&](const QString& c) { return tabela.contains(c); };
    const funcoesgerais::Salvamento s = funcoesgerais::salvamento(codigo, doregistro, proposto, natabela);
    QCOMPARE(s.existe, existe);
    QCOMPARE(s.pedido.codigo, codigo);
    // What the insert would make of it (a stored record's save changes it instead).
    const ::cadastro::CodigoEscolhido e = ::cadastro::escolhecodigo(s.pedido, natabela, [&] { return proximo; });
    QCOMPARE(e.codigo, grava);
    QCOMPARE(e.tomado, tomado);
    QCOMPARE(e.trocado(), !grava.isEmpty() && !tomado.isEmpty());
    QCOMPARE(e.semlivre(), grava.isEmpty() && !tomado.isEmpty());
    QCOMPARE(s.trocado(e.codigo), e.trocado());
  }

  // One counter: a new record stored under its proposed code; loaded again,
  // a save without "Modificar" is "already saved", and after it the change
  // is asked and stored.
  void umBalcao_data() { janelas_data(); }
  void umBalcao() {
    QFETCH(QString, janela);
    const Cadastro c = cadastrodajanela(janela);
    const QStringList& cod = c.codigos;
    guardado(c);
    QWidget* w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    QCOMPARE(codigo(w), cod[1]);
    // The window reads no list of every code of its table.
    if (auto* l = w->findChild<QListWidget*>(QStringLiteral("listadecodigos"))) QCOMPARE(l->count(), 0);
    preenche(w, c, QStringLiteral("Beto"));
    if (QTest::currentTestFailed()) return;
    pt().respostas << c.novo;
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(pt().mensagens.last().icone, Icone::Informacao);
    QVERIFY(!pt().ultimaMensagem().contains(QStringLiteral("outro balcão")));
    QCOMPARE(nome(c, cod[1]), QStringLiteral("Beto"));
    processa();
    // The payment-method window closes after an add.
    if (!janelas::existente(c.janela)) w = abre(c);
    QVERIFY(w);
    QTRY_COMPARE(janelas::janelaativa(), w);
    QCOMPARE(codigo(w), cod[2]);
    if (auto* l = w->findChild<QListWidget*>(QStringLiteral("listadecodigos"))) QCOMPARE(l->count(), 0);

    teclanajanela(w, Qt::Key_F2);
    QCOMPARE(codigo(w), cod[1]);
    pt().perguntas.clear();
    teclanajanela(w, Qt::Key_F5);
    QCOMPARE(pt().ultimaMensagem(), jasalvo(c));
    QCOMPARE(pt().perguntas, QStringList());
    altera(w, c, cod[1], QStringLiteral("Beto"), rotulo(c, QStringLiteral("Beto"), cod[1]));
  }
};

QTEST_MAIN(TesteCadastrosOutroBalcao)
#include "test_cadastrosoutrobalcao.moc"
