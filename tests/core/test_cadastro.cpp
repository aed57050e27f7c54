// Registration-window conventions: mode label, sweeps, code list, centring,
// select-all, toolbar, activation and the function-key router.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/cadastro.h"
#include "core/codigos.h"
#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/funcoescadastro.h"
#include "core/funcoeslocaliza.h"
#include "core/janelas.h"
#include "tests/support/ambiente.h"
#include "tests/support/instrucoes.h"

using namespace funcoesgerais;

namespace {

// What the router reached: the routines of the windows, in order, under
// their usual names.
QStringList& chamadas() {
  static QStringList c;
  return c;
}

// A window as the router sees it: a mode label, the standard toolbar and txtcodigo.
class JanelaFalsa : public QWidget {
  Q_OBJECT
 public:
  explicit JanelaFalsa(const QString& nome) {
    setObjectName(nome);
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frameprincipal"));
    lblstatus = new QLabel(frame);
    lblstatus->setObjectName(QStringLiteral("lblstatus"));
    txtcodigo = new QLineEdit(frame);
    txtcodigo->setObjectName(QStringLiteral("txtcodigo"));
    criabarraferramentas(this, [this](int n) {
      botoes << n;
      clicou(n);
    });
  }
  QLabel* lblstatus;
  QLineEdit* txtcodigo;
  QList<int> botoes;

 protected:
  virtual void clicou(int) {}
};

// A registration window: it notes each routine the router reaches with the
// name that routine has in its module (or window, for the new record).
class CadastroFalso : public JanelaFalsa, public JanelaCadastro {
  Q_OBJECT
  Q_INTERFACES(JanelaCadastro)
 public:
  // rotinas: new record, previous, next, save, delete, modify, load.
  CadastroFalso(const QString& nome, const QStringList& rotinas) : JanelaFalsa(nome), rotinas_(rotinas) {}
  void novoregistro() override { chamadas() << rotinas_.at(0); }
  void registroanterior() override { chamadas() << rotinas_.at(1); }
  void proximoregistro() override { chamadas() << rotinas_.at(2); }
  void salvaregistro() override {
    if (aosalvar) aosalvar();
    chamadas() << rotinas_.at(3);
  }
  void excluiregistro(const QString& codigo) override { chamadas() << rotinas_.at(4) + QLatin1Char('|') + codigo; }
  void modificaregistro() override { chamadas() << rotinas_.at(5); }
  void carregaregistrocodigo(const QString& codigo) override {
    chamadas() << rotinas_.at(6) + QLatin1Char('|') + codigo;
  }
  std::function<void()> aosalvar;

 protected:
  // The toolbar of a registration window, as the windows wire it.
  void clicou(int n) override {
    const QString nome = objectName();
    const int tipo = nome == QLatin1String("frmcadastrooperadores") ? 3
                     : nome == QLatin1String("frmcadastroclientes") ? 2
                                                                    : 1;
    acionabarra(
        *this, n, txtcodigo->text(),
        [this, nome, tipo] {
          funcoeslocaliza::abrelocaliza(nome, tipo, {nome, funcoeslocaliza::carregaregistro(this)});
        },
        [nome] { janelas::fecha(nome); });
  }

 private:
  QStringList rotinas_;
};

// The permissions as the program answers them: refuses the windows named.
class AcessoFalso : public ConsultasAcesso {
 public:
  bool disponivel() const override { return true; }
  bool permite(const QString& nome) override {
    pedidos << nome;
    return !negadas.contains(nome);
  }
  QStringList negadas;
  QStringList pedidos;
};

QWidget* clientes() {
  const QString m = QStringLiteral("funcoescadastroclientes.");
  return new CadastroFalso(QStringLiteral("frmcadastroclientes"),
                           {QStringLiteral("frmcadastroclientes.adicionaregistroclientes"),
                            m + "registroanteriorclientes", m + "proximoregistroclientes", m + "salvaregistroclientes",
                            m + "excluiregistroclientes", m + "modificaregistroclientes", m + "carregaclientecodigo"});
}

QWidget* veiculos() {
  const QString m = QStringLiteral("funcoescadastroveiculos.");
  return new CadastroFalso(QStringLiteral("frmcadastroveiculos"),
                           {QStringLiteral("frmcadastroveiculos.AdicionaRegistroveiculO"),
                            m + "registroanteriorveiculos", m + "proximoregistroveiculos", m + "salvaregistroveiculos",
                            m + "excluiregistroveiculos", m + "modificaregistroveiculos", m + "carregaveiculocodigo"});
}

QWidget* operadores() {
  const QString m = QStringLiteral("funcoescadastrooperadores.");
  return new CadastroFalso(QStringLiteral("frmcadastrooperadores"),
                           {QStringLiteral("frmcadastrooperadores.AdicionaRegistrooperador"), m + "registroanterior",
                            m + "proximoregistro", m + "salvaroperador", m + "excluiroperador",
                            m + "modificarregistro", m + "carregaoperadorcodigo"});
}

void registrajanelas() {
  janelas::registra(QStringLiteral("frmcadastroclientes"), clientes);
  janelas::registra(QStringLiteral("frmcadastroveiculos"), veiculos);
  janelas::registra(QStringLiteral("frmcadastrooperadores"), operadores);
  janelas::registra(QStringLiteral("frmcadastrocontasapagar"),
                    [] { return new JanelaFalsa(QStringLiteral("frmcadastrocontasapagar")); });
}

void descarta() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace

class TestCadastro : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void initTestCase() { registrajanelas(); }
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    chamadas().clear();
  }
  void cleanup() {
    for (const char* n : {"frmcadastroclientes", "frmcadastroveiculos", "frmcadastrooperadores",
                          "frmcadastrocontasapagar", "frmlocaliza"})
      janelas::fecha(QString::fromLatin1(n));
    descarta();
    registrajanelas();
    amb.reset();
  }

  void modoDoRotulo_data() {
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<QColor>("texto");
    QTest::newRow("novo") << 0 << "Novo Registro" << QColor(192, 255, 192) << QColor(0, 128, 0);
    QTest::newRow("leitura") << 1 << "Somente Leitura" << QColor(192, 192, 255) << QColor(0, 0, 128);
    QTest::newRow("modificando") << 2 << "Modificando Registro" << QColor(255, 255, 192) << QColor(0, 192, 0);
    QTest::newRow("excluindo") << 3 << "Excluindo Registro" << QColor(255, 192, 192) << QColor(192, 0, 0);
  }
  void modoDoRotulo() {
    QFETCH(int, modo);
    QFETCH(QString, legenda);
    QFETCH(QColor, fundo);
    QFETCH(QColor, texto);
    JanelaFalsa w(QStringLiteral("frmcadastroclientes"));
    definestatusregistro(&w, modo);
    QCOMPARE(w.lblstatus->text(), legenda);
    QCOMPARE(statusregistro(&w), legenda);
    QCOMPARE(w.lblstatus->palette().color(QPalette::Window), fundo);
    QCOMPARE(w.lblstatus->palette().color(QPalette::WindowText), texto);
    QVERIFY(w.lblstatus->autoFillBackground());

    // A mode outside 0 to 3 leaves caption and colours as they were.
    for (int fora : {4, -1, 100}) {
      definestatusregistro(&w, fora);
      QCOMPARE(w.lblstatus->text(), legenda);
      QCOMPARE(w.lblstatus->palette().color(QPalette::Window), fundo);
      QCOMPARE(w.lblstatus->palette().color(QPalette::WindowText), texto);
    }
  }

  // The sweeps never touch the first control and touch only plain text
  // boxes (or frames); masked, combo and rich-text boxes stay as they are.
  void varredurasPoupamOPrimeiroControle() {
    QWidget w;
    auto* primeiro = new QLineEdit(QStringLiteral("primeiro"), &w);
    auto* frame = new QGroupBox(&w);
    frame->setObjectName(QStringLiteral("framedados"));
    auto* simples = new QLineEdit(QStringLiteral("simples"), frame);
    auto* mascara = new QLineEdit(frame);
    mascara->setInputMask(QStringLiteral("99/99/9999"));
    mascara->setText(QStringLiteral("01022026"));
    auto* marcada = new QLineEdit(QStringLiteral("marcada"), frame);
    marcada->setProperty("mascara", true);
    auto* combo = new QComboBox(frame);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("combo"));
    auto* linhas = new QPlainTextEdit(QStringLiteral("obs"), frame);
    auto* rica = new QTextEdit(QStringLiteral("rica"), frame);
    auto* interno = new QGroupBox(frame);

    bloqueiatextos(&w);
    QVERIFY(!primeiro->isReadOnly());
    QVERIFY(simples->isReadOnly());
    QVERIFY(linhas->isReadOnly());
    QVERIFY(!mascara->isReadOnly());
    QVERIFY(!marcada->isReadOnly());
    QVERIFY(!combo->lineEdit()->isReadOnly());
    QVERIFY(!rica->isReadOnly());

    primeiro->setReadOnly(true);
    desbloqueiatextos(&w);
    QVERIFY(primeiro->isReadOnly());
    QVERIFY(!simples->isReadOnly());
    QVERIFY(!linhas->isReadOnly());

    QSignalSpy mudou(simples, &QLineEdit::textChanged);
    limpatextos(&w);
    QCOMPARE(primeiro->text(), QStringLiteral("primeiro"));
    QCOMPARE(simples->text(), QString());
    QCOMPARE(mudou.count(), 1);  // change handlers run, as when the user clears it
    QCOMPARE(linhas->toPlainText(), QString());
    QCOMPARE(mascara->text(), QStringLiteral("01/02/2026"));
    QCOMPARE(marcada->text(), QStringLiteral("marcada"));
    QCOMPARE(combo->currentText(), QStringLiteral("combo"));
    QCOMPARE(rica->toPlainText(), QStringLiteral("rica"));

    escondeframes(&w);
    QVERIFY(frame->isHidden());
    QVERIFY(interno->isHidden());
    mostraframes(&w);
    QVERIFY(!frame->isHidden());
    QVERIFY(!interno->isHidden());
    ocultaframes(&w);
    QVERIFY(interno->isHidden());
  }

  // The main frame comes first and is never hidden; in the payment-method
  // window the code list comes first, so its main frame is hidden too.
  void escondeframesEOFramePrincipal() {
    QWidget fornecedores;
    auto* principal = new QGroupBox(&fornecedores);
    principal->setObjectName(QStringLiteral("Frameprincipal"));
    auto* dados = new QGroupBox(principal);
    auto* outro = new QGroupBox(principal);
    escondeframes(&fornecedores);
    QVERIFY(!principal->isHidden());
    QVERIFY(dados->isHidden());
    QVERIFY(outro->isHidden());

    QWidget pagamentos;
    auto* lista = new QListWidget(&pagamentos);
    lista->setObjectName(QStringLiteral("listadecodigos"));
    auto* principal2 = new QGroupBox(&pagamentos);
    escondeframes(&pagamentos);
    QVERIFY(principal2->isHidden());
  }

  // Codes with no value are left out, a code stored twice is listed twice,
  // in the table's order; an empty table gives an empty list.
  void listaDeCodigos() {
    // A table without a unique code, so that a code can come twice.
    QSqlDatabase db = funcoesconexao::abreconexaoinjecao();
    QWidget w;
    new QGroupBox(&w);
    auto* lista = new QListWidget(&w);
    lista->setObjectName(QStringLiteral("listadecodigos"));
    lista->addItem(QStringLiteral("velho"));

    carregalistadecodigos(&w, codigosdatabela(db, QStringLiteral("injecao")));
    QCOMPARE(lista->count(), 0);

    for (const QVariant& c : {QVariant(QStringLiteral("00003")), QVariant(), QVariant(QStringLiteral("00001")),
                              QVariant(QStringLiteral("00003"))})
      banco::insere(db, QStringLiteral("injecao"), {{QStringLiteral("codigo"), c}});
    carregalistadecodigos(&w, codigosdatabela(db, QStringLiteral("injecao")));
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens << lista->item(i)->text();
    QCOMPARE(itens, (QStringList{"00003", "00001", "00003"}));
    QCOMPARE(lista->currentRow(), -1);
    QVERIFY(codigonalista(&w, QStringLiteral("00001")));
    QVERIFY(!codigonalista(&w, QStringLiteral("1")));

    // The operator window names its list differently.
    lista->setObjectName(QStringLiteral("Listacodigosfuncionarios"));
    carregalistadecodigos(&w, {QStringLiteral("00009")}, QStringLiteral("Listacodigosfuncionarios"));
    QCOMPARE(lista->count(), 1);

    QVERIFY_THROWS_EXCEPTION(ErroBanco, codigosdatabela(db, QStringLiteral("injecao; drop table x")));
  }

  // The list answers by its items as they are now, whatever filled it.
  void codigoNaLista() {
    QWidget w;
    new QGroupBox(&w);
    auto* lista = new QListWidget(&w);
    lista->setObjectName(QStringLiteral("listadecodigos"));
    carregalistadecodigos(&w, {QStringLiteral("00001"), QStringLiteral("00002")});
    QVERIFY(!codigonalista(&w, QStringLiteral("00003")));
    QVERIFY(codigonalista(&w, QStringLiteral("00001")));
    lista->addItem(QStringLiteral("00009"));
    QVERIFY(codigonalista(&w, QStringLiteral("00009")));
    lista->clear();
    QVERIFY(!codigonalista(&w, QStringLiteral("00001")));
    carregalistadecodigos(&w, {QStringLiteral("00004")});
    QVERIFY(codigonalista(&w, QStringLiteral("00004")));
    QVERIFY(!codigonalista(&w, QStringLiteral("00003")));
  }

  // New record or change: from the record the window holds, and only for a
  // code it cannot tell, from the table (the other counter's rows included).
  void registroExiste_data() {
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QVariant>("carregado");  // none: invalid
    QTest::addColumn<QString>("proposto");
    QTest::addColumn<QStringList>("tabela");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("lida");  // the table was read
    const QVariant nenhum;
    const QStringList vazia;
    const QString c2 = QStringLiteral("00002"), c9 = QStringLiteral("00009");
    QTest::newRow("registro carregado") << c9 << QVariant(c9) << c2 << QStringList{c9} << true << false;
    QTest::newRow("carregado e excluído por outro balcão") << c9 << QVariant(c9) << c2 << vazia << true << false;
    QTest::newRow("código proposto") << c2 << nenhum << c2 << vazia << false << false;
    QTest::newRow("proposto tomado por outro balcão") << c2 << nenhum << c2 << QStringList{c2} << false << false;
    QTest::newRow("digitado sobre o proposto, guardado") << c9 << nenhum << c2 << QStringList{c9} << true << true;
    QTest::newRow("digitado sobre o proposto, livre") << c9 << nenhum << c2 << vazia << false << true;
    QTest::newRow("outro código que o carregado") << c2 << QVariant(c9) << c2 << QStringList{c2} << true << true;
    QTest::newRow("vazio") << QString() << nenhum << QString() << QStringList{QString()} << false << false;
  }
  void registroExiste() {
    QFETCH(QString, codigo);
    QFETCH(QVariant, carregado);
    QFETCH(QString, proposto);
    QFETCH(QStringList, tabela);
    QFETCH(bool, existe);
    QFETCH(bool, lida);
    QStringList lidos;
    const auto natabela = [&](const QString& c) {
      lidos << c;
      return tabela.contains(c);
    };
    const std::optional<QString> doregistro =
        carregado.isValid() ? std::optional<QString>(carregado.toString()) : std::nullopt;
    QCOMPARE(registroexiste(codigo, doregistro, proposto, natabela), existe);
    QCOMPARE(lidos, lida ? QStringList{codigo} : QStringList());
  }

  // How a delete's question names a record with a plate: each part only
  // when it has text, so that the question never shows a lone comma nor an
  // empty "placa".
  void complaca_data() {
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("pergunta");
    QTest::newRow("descrição e placa") << "Gol"
                                       << "ABC1234"
                                       << "Gol, placa ABC-1234";
    QTest::newRow("sem descrição") << ""
                                   << "abc1234"
                                   << "placa ABC-1234";
    QTest::newRow("descrição em branco") << "   "
                                         << "ABC1234"
                                         << "placa ABC-1234";
    QTest::newRow("sem placa") << "Gol"
                               << ""
                               << "Gol";
    QTest::newRow("placa em branco") << " Gol "
                                     << "  "
                                     << "Gol";
    QTest::newRow("nenhuma") << ""
                             << ""
                             << "";
  }
  void complaca() {
    QFETCH(QString, descricao);
    QFETCH(QString, placa);
    QFETCH(QString, pergunta);
    QCOMPARE(cadastro::complaca(descricao, placa), pergunta);
  }
  // The steps of a record window and its first code answer as the reading
  // of every code always answered, on every record table: gaps passed over,
  // only codes in the "0000#" form landed on (older four-digit codes, codes
  // typed with other zeros, with letters or a sign are not), codes longer
  // than the window's box landed on in their place, and at either end the
  // shown code itself, which the window tells as "Primeiro Registro" or
  // "Último Registro". Each stored code and each typed one is asked.
  void passosComoALeituraDeTodos_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QVariantList>("codigos");
    QTest::addColumn<QStringList>("ordem");  // the formatted codes, lowest first
    QTest::addColumn<QString>("menor");
    const QVariant nulo(QMetaType::fromType<QString>());
    for (const char* t : {"clientes", "veiculos", "fornecedores", "apagar"}) {
      const QString tabela = QString::fromLatin1(t);
      const QByteArray n = QByteArray(t) + ": ";
      QTest::newRow(n + "vazia") << tabela << QVariantList{} << QStringList{} << "00001";
      QTest::newRow(n + "lacunas") << tabela << QVariantList{"00005", "00001", "00002", "00009"}
                                   << QStringList{"00001", "00002", "00005", "00009"} << "00001";
      QTest::newRow(n + "antigos e longos")
          << tabela
          << QVariantList{"00003", "0004", "000006", "12", "00010", "123456", "123456789",
                          "1234567890123456789012", "99999999", "00020A", " 00021", "00030"}
          << QStringList{"00003", "00010", "00030", "123456", "99999999", "123456789"} << "00003";
      QTest::newRow(n + "sem número, sinal e vazio")
          << tabela << QVariantList{"00002", "ABC", "+7", "-5", "", nulo, "00008"} << QStringList{"00002", "00008"}
          << "00000";
      QTest::newRow(n + "só códigos fora da forma")
          << tabela << QVariantList{"0004", "12", "000000000000000000000015"} << QStringList{} << "00004";
      QTest::newRow(n + "19 algarismos antes do menor")
          << tabela << QVariantList{"500000000000000000", "1000000000000000000000", "600000000000000000"}
          << QStringList{"500000000000000000", "600000000000000000"} << "100000000000000000";
    }
  }
  void passosComoALeituraDeTodos() {
    QFETCH(QString, tabela);
    QFETCH(QVariantList, codigos);
    QFETCH(QStringList, ordem);
    QFETCH(QString, menor);
    const QSqlDatabase db = amb->cadastros();
    for (const QVariant& c : codigos) banco::insere(db, tabela, {{QStringLiteral("codigo"), c}});
    const cadastro::Codigos todos = cadastro::lecodigos(db, tabela);

    QCOMPARE(cadastro::primeiro(db, tabela), menor);
    QCOMPARE(cadastro::primeiro(db, tabela), todos.primeiro());
    // From the first code forwards and from the last backwards, one step at
    // a time, until the step gives the shown code back.
    const auto percorre = [&](const QString& de, bool adiante) {
      QStringList visto{de};
      for (QString c = de;;) {
        const QString p = adiante ? cadastro::seguinte(db, tabela, c) : cadastro::anterior(db, tabela, c);
        if (p == c || visto.size() > 20) break;
        visto << (c = p);
      }
      return visto;
    };
    if (!ordem.isEmpty()) {
      QCOMPARE(percorre(ordem.first(), true), ordem);
      QStringList inversa(ordem.crbegin(), ordem.crend());
      QCOMPARE(percorre(ordem.last(), false), inversa);
    }
    QStringList perguntados{QString(),  "00000",     "00001",     "00004",     "00011",      "00099",
                            "99999999", "100000000", "123456790", "ABC",       "+7",         "7",
                            "0001",     "00021",     "999999999999999999",     "1000000000000000000000",
                            todos.proximo()};
    for (const QVariant& c : codigos) perguntados << c.toString();
    for (const QString& c : perguntados) {
      QCOMPARE(cadastro::seguinte(db, tabela, c), todos.seguinte(c));
      QCOMPARE(cadastro::anterior(db, tabela, c), todos.anterior(c));
    }
    // The next code that the window proposes above the others steps no
    // further.
    const QString proposto = banco::proximoCodigo(db, tabela);
    QCOMPARE(proposto, todos.proximo());
    if (ordem.isEmpty() || banco::valorCodigo(proposto) > banco::valorCodigo(ordem.last()))
      QCOMPARE(cadastro::seguinte(db, tabela, proposto), proposto);
  }

  // Every read of a step, of the first code and of the next code goes
  // through an index, in a folder made now and in one upgraded from the
  // version before the index of the code's number, whose codes stay as they
  // were stored.
  void passosPeloIndice_data() {
    QTest::addColumn<bool>("atualizada");
    QTest::newRow("pasta nova") << false;
    QTest::newRow("pasta atualizada") << true;
  }
  void passosPeloIndice() {
    QFETCH(bool, atualizada);
    const QStringList tabelas{"clientes", "veiculos", "fornecedores", "apagar", "pagamentos", "operadores",
                              "mensalidades"};
    {
      QSqlDatabase db = amb->cadastros();
      banco::Transacao tr(db);
      for (const QString& t : tabelas) {
        banco::executa(db, QStringLiteral("DELETE FROM %1").arg(t));
        for (const char* c : {"00001", "00003", "0004", "+5", "ABC"})
          banco::insere(db, t, {{QStringLiteral("codigo"), QString::fromLatin1(c)}});
        // Enough rows for the statistics of an upgrade to weigh an index
        // against reading the table.
        for (int i = 10; i < 400; ++i) banco::insere(db, t, {{QStringLiteral("codigo"), banco::formataCodigo(i)}});
      }
      tr.confirma();
      if (atualizada) {
        for (const QString& t : tabelas)
          if (t != QLatin1String("veiculos")) banco::executa(db, QStringLiteral("DROP INDEX %1_codigonumero").arg(t));
        banco::executa(db, QStringLiteral("UPDATE versaoesquema SET versao = 5"));
      }
      funcoesconexao::fechaconexoes();
    }
    const QSqlDatabase db = amb->cadastros();
    QCOMPARE(banco::valor(db, QStringLiteral("SELECT versao FROM versaoesquema")).toInt(),
             funcoesconexao::versaoEsquema());
    QStringList defeitos;
    for (const QString& t : tabelas) {
      QVERIFY2(banco::valor(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = :n"),
                            {{QStringLiteral(":n"), t + QStringLiteral("_codigonumero")}})
                   .isValid(),
               qPrintable(t));
      QCOMPARE(banco::valor(db, QStringLiteral("SELECT codigo FROM %1 WHERE codigo = '+5'").arg(t)).toString(),
               QStringLiteral("+5"));
      // The payment methods, a short list the program starts with, step
      // their own way; their next code is the others'.
      const bool passos = t != QLatin1String("pagamentos");
      const QStringList sqls = instrucoes::rodadas([&] {
        if (passos) {
          QCOMPARE(cadastro::seguinte(db, t, QStringLiteral("00001")), QStringLiteral("00003"));
          QCOMPARE(cadastro::anterior(db, t, QStringLiteral("00003")), QStringLiteral("00001"));
          QCOMPARE(cadastro::primeiro(db, t), QStringLiteral("00000"));
        }
        QCOMPARE(banco::proximoCodigo(db, t), QStringLiteral("00400"));
      });
      for (const QString& sql : sqls)
        for (const QString& l : instrucoes::plano(sql))
          if (l.startsWith(QLatin1String("SCAN ")) && !l.startsWith(QLatin1String("SCAN CONSTANT ROW")))
            defeitos << QStringLiteral("%1: %2\n    %3").arg(t, sql, l);
    }
    QVERIFY2(defeitos.isEmpty(), qPrintable(defeitos.join(QLatin1Char('\n'))));
  }

  // The next code counts a code's number as valorCodigo reads it, on every
  // table: a code typed with a sign has none, and a gap is found below a
  // highest code that fills the box.
  void proximoComoValorDoCodigo_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("proximo");
    for (const char* t : {"clientes", "veiculos", "fornecedores", "apagar"}) {
      const QByteArray n = QByteArray(t) + ": ";
      const QString tabela = QString::fromLatin1(t);
      QTest::newRow(n + "lacunas") << tabela << QStringList{"00001", "00002", "00007"} << "00008";
      QTest::newRow(n + "sinal") << tabela << QStringList{"00002", "+90", " +80", "-70"} << "00003";
      QTest::newRow(n + "só sinal") << tabela << QStringList{"+90"} << "00001";
      QTest::newRow(n + "espaço antes") << tabela << QStringList{"00002", " 00040"} << "00041";
    }
    QTest::newRow("clientes: caixa cheia, lacuna") << "clientes" << QStringList{"00001", "+2", "99999999"} << "00002";
  }
  void proximoComoValorDoCodigo() {
    QFETCH(QString, tabela);
    QFETCH(QStringList, codigos);
    QFETCH(QString, proximo);
    const QSqlDatabase db = amb->cadastros();
    for (const QString& c : codigos) banco::insere(db, tabela, {{QStringLiteral("codigo"), c}});
    QCOMPARE(banco::proximoCodigo(db, tabela), proximo);
    QCOMPARE(banco::proximoCodigo(db, tabela), cadastro::lecodigos(db, tabela).proximo());
  }

  void centralizacao_data() {
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("tamanho");
    QTest::addColumn<int>("posicao");
    QTest::newRow("maior que a janela") << 6000.0 << 8000.0 << -1000;
    QTest::newRow("impar") << 6001.0 << 3000.0 << 1500;
    QTest::newRow("meio negativo arredonda para baixo") << 6001.0 << 8000.0 << -1000;
    QTest::newRow("igual") << 3000.0 << 3000.0 << 0;
  }
  void centralizacao() {
    QFETCH(double, total);
    QFETCH(double, tamanho);
    QFETCH(int, posicao);
    QCOMPARE(posicaocentralizada(total, tamanho), posicao);
  }

  void centralizaframeEmTwipsEPixels() {
    QWidget w;
    auto* frame = new QGroupBox(&w);
    frame->setObjectName(QStringLiteral("Frameprincipal"));
    frame->resize(600, 200);  // 9000 x 3000 twips
    auto* frame2 = new QWidget(&w);
    frame2->setObjectName(QStringLiteral("frameprincipal2"));
    frame2->resize(200, 100);

    centralizaframe(&w, QStringLiteral("6000"), QStringLiteral("9000"));
    QCOMPARE(frame->pos(), QPoint(-100, 200));
    QCOMPARE(frame->size(), QSize(600, 200));
    centralizaframe(&w, QStringLiteral("12000,5"), QStringLiteral("3000"));
    QCOMPARE(frame->pos(), QPoint(100, 0));
    centralizaframe(&w, 1000, 700);
    QCOMPARE(frame->pos(), QPoint(200, 250));
    centralizaframe2(&w, 1000, 700);
    QCOMPARE(frame2->pos(), QPoint(400, 300));
    QCOMPARE(frame->pos(), QPoint(200, 250));
  }

  void selecionaTextoInteiro() {
    QWidget w;
    new QGroupBox(&w);
    auto* texto = new QLineEdit(QStringLiteral("ABC1234"), &w);
    auto* mascara = new QLineEdit(&w);
    mascara->setInputMask(QStringLiteral("99/99/9999"));
    mascara->setText(QStringLiteral("01022026"));
    ligaselecionatexto(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    texto->setFocus();
    QTRY_COMPARE(texto->selectedText(), QStringLiteral("ABC1234"));
    mascara->setFocus();
    QTest::qWait(20);
    QVERIFY(!mascara->hasSelectedText());
    selecionatexto();  // on a masked box: nothing
    QVERIFY(!mascara->hasSelectedText());
  }

  // Text pasted into a single-line box of a window stays on one line.
  void colaEmUmaLinha() {
    QWidget w;
    auto* texto = new QLineEdit(&w);
    ligaselecionatexto(&w);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    texto->setFocus();
    QTest::keyClicks(texto, QStringLiteral("Ana"));
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\nSouza\tLima"));
    QTest::keyClick(texto, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(texto->text(), QStringLiteral("Ana Souza Lima"));
    QCOMPARE(texto->cursorPosition(), 14);
  }

  void barraDeFerramentasPadrao() {
    JanelaFalsa w(QStringLiteral("frmcadastroclientes"));
    auto* barra = w.findChild<QToolBar*>(QStringLiteral("Barraferramentas"));
    QVERIFY(barra);
    QCOMPARE(barra->actions().size(), 11);
    for (int n : {2, 6, 10}) QVERIFY(botaobarra(&w, n)->isSeparator());
    QCOMPARE(botaobarra(&w, 1)->toolTip(), QStringLiteral("Novo (F1)"));
    QCOMPARE(botaobarra(&w, 5)->toolTip(), QStringLiteral("Localizar(F4)"));
    QCOMPARE(botaobarra(&w, 11)->toolTip(), QStringLiteral("Sair (F8)"));
    QVERIFY(!botaobarra(&w, 12));
    botaobarra(&w, 9)->trigger();
    botaobarra(&w, 11)->trigger();
    QCOMPARE(w.botoes, (QList<int>{9, 11}));
  }

  void roteador_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<QString>("esperado");
    const QString cli = QStringLiteral("frmcadastroclientes");
    const QString vei = QStringLiteral("frmcadastroveiculos");
    const QString ope = QStringLiteral("frmcadastrooperadores");
    QTest::newRow("clientes F1") << cli << 112 << "frmcadastroclientes.adicionaregistroclientes";
    QTest::newRow("clientes F2") << cli << 113 << "funcoescadastroclientes.registroanteriorclientes";
    QTest::newRow("clientes F3") << cli << 114 << "funcoescadastroclientes.proximoregistroclientes";
    QTest::newRow("clientes F5") << cli << 116 << "funcoescadastroclientes.salvaregistroclientes";
    QTest::newRow("clientes F6") << cli << 117 << "funcoescadastroclientes.excluiregistroclientes|00042";
    QTest::newRow("clientes F7") << cli << 118 << "funcoescadastroclientes.modificaregistroclientes";
    QTest::newRow("veiculos F1") << vei << 112 << "frmcadastroveiculos.AdicionaRegistroveiculO";
    QTest::newRow("veiculos F2") << vei << int(Qt::Key_F2) << "funcoescadastroveiculos.registroanteriorveiculos";
    QTest::newRow("veiculos F6") << vei << 117 << "funcoescadastroveiculos.excluiregistroveiculos|00042";
    QTest::newRow("operadores F1") << ope << 112 << "frmcadastrooperadores.AdicionaRegistrooperador";
    QTest::newRow("operadores F3") << ope << 114 << "funcoescadastrooperadores.proximoregistro";
    QTest::newRow("operadores F5") << ope << 116 << "funcoescadastrooperadores.salvaroperador";
    QTest::newRow("operadores F6") << ope << 117 << "funcoescadastrooperadores.excluiroperador|00042";
    QTest::newRow("operadores F7") << ope << 118 << "funcoescadastrooperadores.modificarregistro";
    QTest::newRow("F9 nada") << cli << 120 << "";
    QTest::newRow("F1 de outro codigo nada") << cli << 111 << "";
  }
  void roteador() {
    QFETCH(QString, janela);
    QFETCH(int, tecla);
    QFETCH(QString, esperado);
    QWidget* w = janelas::instancia(janela);
    w->findChild<QLineEdit*>(QStringLiteral("txtcodigo"))->setText(QStringLiteral("00042"));
    // The window the key is for is the one given.
    teclasatalho(w, tecla);
    QCOMPARE(chamadas(), esperado.isEmpty() ? QStringList() : QStringList{esperado});
  }

  // F1 to F7 act only while their toolbar button is enabled; F8 always.
  void botaoDesabilitadoBloqueiaATecla() {
    QWidget* w = janelas::instancia(QStringLiteral("frmcadastroclientes"));
    const int botoes[] = {1, 3, 4, 5, 7, 8, 9};
    for (int n : botoes) botaobarra(w, n)->setEnabled(false);
    for (int k = 112; k <= 118; ++k) teclasatalho(w, k);
    QVERIFY(chamadas().isEmpty());
    QVERIFY(!janelas::existente(QStringLiteral("frmlocaliza")));

    botaobarra(w, 11)->setEnabled(false);
    teclasatalho(w, 119);
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroclientes")));
    QVERIFY(amb->plataforma.perguntas.isEmpty());  // F8 closes without the exit question
  }

  void f4AbreABuscaDaJanela_data() {
    QTest::addColumn<QString>("janela");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("operadores") << "frmcadastrooperadores" << "3" << "Busca de Operadores";
    QTest::newRow("clientes") << "frmcadastroclientes" << "2" << "Busca de Clientes";
    QTest::newRow("veiculos") << "frmcadastroveiculos" << "1" << "Busca de Veículos";
  }
  void f4AbreABuscaDaJanela() {
    QFETCH(QString, janela);
    QFETCH(QString, tipo);
    QFETCH(QString, titulo);
    QWidget* w = janelas::instancia(janela);
    teclasatalho(w, Qt::Key_F4);
    auto* busca = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
    QVERIFY(busca);
    QCOMPARE(busca->lblnomedoform->text(), janela);
    QCOMPARE(busca->lbltipo->text(), tipo);
    QCOMPARE(busca->lbltitulo->text(), titulo);
  }

  // A window with the toolbar but without the record routines (payables):
  // its keys press its own buttons, as a click does, and F8 closes it.
  void teclasDeQualquerJanelaDeCadastro() {
    auto* pagar = janelas::instancia<JanelaFalsa>(QStringLiteral("frmcadastrocontasapagar"));
    for (int k = 112; k <= 118; ++k) teclasatalho(pagar, k);
    QCOMPARE(pagar->botoes, (QList<int>{1, 3, 4, 5, 7, 8, 9}));
    QVERIFY(chamadas().isEmpty());
    teclasatalho(pagar, 119);
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastrocontasapagar")));
  }

  // Keys typed in any control of the window reach the router, whatever the
  // shift state, before the control sees them; a multi-line box included.
  void teclasDigitadasNaJanela() {
    auto* w = janelas::instancia<CadastroFalso>(QStringLiteral("frmcadastroclientes"));
    auto* historico = new QPlainTextEdit(w);
    ligateclasatalho(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->txtcodigo->setText(QStringLiteral("00007"));
    w->txtcodigo->setFocus();
    QTest::keyClick(w->txtcodigo, Qt::Key_F6, Qt::ShiftModifier);
    QTest::keyClick(w->txtcodigo, Qt::Key_A);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroclientes.excluiregistroclientes|00007"});
    QCOMPARE(w->txtcodigo->text(), QStringLiteral("00007a"));
    historico->setFocus();
    QTest::keyClick(historico, Qt::Key_F5);
    QCOMPARE(chamadas().last(), QStringLiteral("funcoescadastroclientes.salvaregistroclientes"));
    QCOMPARE(historico->toPlainText(), QString());

    // Another window's keys are not this window's.
    QLineEdit solta;
    solta.show();
    QTest::keyClick(&solta, Qt::Key_F2);
    QCOMPARE(chamadas().size(), 2);
  }

  // Inside the main window the keys belong to the active registration
  // window, also when the focus was left outside it (on the work area after
  // a save): the main window's own F-key shortcuts do not see them.
  void teclasNaJanelaPrincipalVaoParaACadastroAtiva() {
    QMainWindow principal;
    auto* area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    int atalhos = 0;
    auto* saida = new QAction(&principal);
    saida->setShortcut(QKeySequence(Qt::Key_F2));
    principal.addAction(saida);
    connect(saida, &QAction::triggered, this, [&] { ++atalhos; });
    janelas::defineareamdi(area);
    principal.resize(900, 700);
    principal.show();
    QVERIFY(QTest::qWaitForWindowActive(&principal));
    // A window that never asked for the keys: the record routines and the
    // toolbar make it a registration window.
    janelas::registra(QStringLiteral("frmcadastroclientes"), clientes);
    auto* w = janelas::instancia<CadastroFalso>(QStringLiteral("frmcadastroclientes"));
    janelas::mostra(w);
    QTRY_VERIFY(area->activeSubWindow() && area->activeSubWindow()->widget() == w);
    area->setFocus();
    QTest::keyClick(area, Qt::Key_F2);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroclientes.registroanteriorclientes"});
    QCOMPARE(atalhos, 0);
    janelas::fecha(QStringLiteral("frmcadastroclientes"));
    descarta();
    // With no registration window the main window's keys are its own.
    QTest::keyClick(area, Qt::Key_F2);
    QCOMPARE(atalhos, 1);
    janelas::defineareamdi(nullptr);
  }

  // Every button but the exit, and so every key, asks the window's
  // permission when pressed; a refusal runs nothing.
  void permissaoPedidaACadaBotao() {
    AcessoFalso acesso;
    ConsultasAcesso* anterior = consultas::instala(&acesso);
    auto* w = janelas::instancia<CadastroFalso>(QStringLiteral("frmcadastroclientes"));
    teclasatalho(w, 116);
    QCOMPARE(chamadas(), QStringList{"funcoescadastroclientes.salvaregistroclientes"});
    acesso.negadas << QStringLiteral("frmcadastroclientes");
    for (int n : {1, 3, 4, 5, 7, 8, 9}) botaobarra(w, n)->trigger();
    for (int k = 112; k <= 118; ++k) teclasatalho(w, k);
    QCOMPARE(chamadas().size(), 1);
    QVERIFY(!janelas::existente(QStringLiteral("frmlocaliza")));
    QCOMPARE(acesso.pedidos.size(), 15);
    QVERIFY(acesso.pedidos.count(QStringLiteral("frmcadastroclientes")) == 15);
    botaobarra(w, 11)->trigger();  // leaving asks nothing
    descarta();
    QVERIFY(!janelas::existente(QStringLiteral("frmcadastroclientes")));
    consultas::instala(anterior);
  }

  // Enter presses the focused button in any window, before the window's own
  // Enter (its default button) takes it; text boxes keep their Enter.
  void enterNoBotaoComFoco() {
    QWidget janela;
    auto* caixa = new QLineEdit(&janela);
    auto* um = new QPushButton(QStringLiteral("Um"), &janela);
    auto* dois = new QPushButton(QStringLiteral("Dois"), &janela);
    auto* marca = new QCheckBox(QStringLiteral("Marca"), &janela);
    auto* l = new QVBoxLayout(&janela);
    for (QWidget* w : {static_cast<QWidget*>(caixa), static_cast<QWidget*>(um), static_cast<QWidget*>(dois),
                       static_cast<QWidget*>(marca)})
      l->addWidget(w);
    QStringList feito;
    connect(um, &QPushButton::clicked, this, [&] { feito << QStringLiteral("um"); });
    connect(dois, &QPushButton::clicked, this, [&] { feito << QStringLiteral("dois"); });
    connect(caixa, &QLineEdit::returnPressed, this, [&] { feito << QStringLiteral("caixa"); });
    // The window's default button, pressed by Enter as the main window does.
    auto* padrao = new QShortcut(QKeySequence(Qt::Key_Return), &janela);
    connect(padrao, &QShortcut::activated, this, [&] { feito << QStringLiteral("padrão"); });
    janela.show();
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    dois->setFocus();
    QTRY_VERIFY(dois->hasFocus());
    QTest::keyClick(dois, Qt::Key_Return);
    QTest::keyClick(dois, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(feito, (QStringList{"dois", "dois"}));
    um->setEnabled(false);
    caixa->setFocus();
    QTest::keyClick(caixa, Qt::Key_Return);
    marca->setFocus();
    QTest::keyClick(marca, Qt::Key_Return);
    QVERIFY(!marca->isChecked());
    // Away from a button, Enter is the box's or the window's as before.
    QCOMPARE(feito.count(QStringLiteral("dois")), 2);
    QVERIFY(!feito.contains(QStringLiteral("um")));
    QVERIFY(feito.size() > 2);
  }

  // A window that does not offer the routines: the key does nothing.
  void janelaSemAsRotinasNaoFazNada() {
    janelas::registra(QStringLiteral("frmcadastroveiculos"),
                      [] { return new JanelaFalsa(QStringLiteral("frmcadastroveiculos")); });
    QWidget* w = janelas::instancia(QStringLiteral("frmcadastroveiculos"));
    for (int k = 112; k <= 118; ++k)
      if (k != 115) teclasatalho(w, k);
    QVERIFY(chamadas().isEmpty());
  }

  // A database failure in a routed action reaches the operator as a message.
  void falhaDoBancoViraMensagem() {
    auto* w = janelas::instancia<CadastroFalso>(QStringLiteral("frmcadastroclientes"));
    w->aosalvar = [] { throw ErroBanco(QStringLiteral("Disco cheio")); };
    teclasatalho(w, 116);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Disco cheio"));
    QCOMPARE(amb->plataforma.mensagens.last().icone, Icone::Critico);
  }

  void ativacaoNoMdi() {
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowActive(&area));
    QWidget a, b;
    int ativacoesA = 0, ativacoesB = 0;
    aoativar(&a, [&] { ++ativacoesA; });
    aoativar(&b, [&] { ++ativacoesB; });
    QMdiSubWindow* subA = area.addSubWindow(&a);
    QMdiSubWindow* subB = area.addSubWindow(&b);
    subA->show();
    subB->show();
    area.setActiveSubWindow(subA);
    QTRY_VERIFY(ativacoesA >= 1);
    const int antesB = ativacoesB;
    area.setActiveSubWindow(subB);
    QTRY_COMPARE(ativacoesB, antesB + 1);
    const int antesA = ativacoesA;
    area.setActiveSubWindow(subA);
    QTRY_COMPARE(ativacoesA, antesA + 1);
    subA->setWidget(nullptr);
    subB->setWidget(nullptr);
  }

  void ativacaoDeJanelaSolta() {
    QWidget w;
    int ativacoes = 0;
    aoativar(&w, [&] { ++ativacoes; });
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTRY_COMPARE(ativacoes, 1);
  }
};

QTEST_MAIN(TestCadastro)
#include "test_cadastro.moc"
