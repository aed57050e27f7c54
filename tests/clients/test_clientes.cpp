// Client records without a window: codes and steps, save of a new client,
// the name check, change, delete, the load into the form, and the look-ups
// other windows make by code.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "clients/clientes.h"
#include "clients/funcoescadastroclientes.h"
#include "core/banco.h"
#include "core/consultas.h"
#include "core/impressoesdigitais.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"
#include "tests/support/passos.h"

using namespace funcoescadastroclientes;
using cadastro::Desfecho;
using cadastro::Foco;

namespace {

// Every helper here opens the clients connection on each call, so what it writes or reads is the
// same table that the functions under test use.
void insere(const QVariantMap& campos) { banco::insere(funcoesconexao::abreconexaoclientes(), QStringLiteral("clientes"), campos); }

// The code is a QVariant so that a row with no code at all can be stored, as the "codigo sem
// valor" row does; every other column is left unset.
void insereCliente(const QVariant& codigo, const QString& nome = QStringLiteral("Cliente")) {
  insere({{QStringLiteral("codigo"), codigo}, {QStringLiteral("razaosocial"), nome}});
}

// Returns the whole row as a map by column name. The tests call isNull on a value to tell a column
// with no value from one holding empty text.
QVariantMap linha(const QString& codigo) {
  return banco::linha(funcoesconexao::abreconexaoclientes(), QStringLiteral("SELECT * FROM clientes WHERE codigo = :c"),
                      {{QStringLiteral(":c"), codigo}});
}

// Counts the rows, which proves that a refused or cancelled save or delete stored or removed
// nothing.
int quantos() {
  return banco::valor(funcoesconexao::abreconexaoclientes(), QStringLiteral("SELECT COUNT(*) FROM clientes")).toInt();
}

// A confirmation that answers as told and keeps the questions it was asked.
struct Respostas {
  // The single answer given to every question. Tests flip it between calls on one Respostas, first
  // to cancel and then to confirm the same action.
  bool sim = true;
  // The questions in the order they were asked. An empty list shows the action decided without
  // asking.
  QStringList perguntas;
  // The returned callback captures this, so the Respostas must outlive each use. A temporary, as
  // in Respostas().confirma(), lives until the end of the full expression, which covers a single
  // save or delete call.
  cadastro::Confirmacao confirma() {
    return [this](const QString& p) {
      perguntas << p;
      return sim;
    };
  }
};

// Only the code and name are set. Every other box keeps the FormCliente default, so each test sets
// just the fields it checks.
FormCliente novo(const QString& codigo, const QString& nome) {
  FormCliente f;
  f.txtcodigo = codigo;
  f.txtrazaosocial = nome;
  return f;
}

}  // namespace

// Each test slot runs against a fresh AmbienteTeste, built in init and dropped in cleanup.
class TesteClientes : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    // Clears any client request left pending, such as the one chamadoDaEntrada leaves, so that
    // paraentrada starts false in every test.
    pedidocliente().esquece();
  }
  // Drops the environment after each slot, so the next init starts from a new one.
  void cleanup() { amb.reset(); }

  // guardados are the stored codes, proximo is the expected next code and primeiro is the expected
  // first.
  void codigos_data() {
    QTest::addColumn<QVariantList>("guardados");
    QTest::addColumn<QString>("proximo");
    QTest::addColumn<QString>("primeiro");
    QTest::newRow("tabela vazia") << QVariantList{} << "00001" << "00001";
    // Gaps are not reused: the highest of 00001, 00002 and 00005 gives 00006, while the first
    // stays 00001.
    QTest::newRow("com lacunas") << QVariantList{"00001", "00002", "00005"} << "00006" << "00001";
    // Insertion order does not matter. 00009 gives the next code 00010, and the lowest stored
    // code, 00003, is the first.
    QTest::newRow("fora de ordem") << QVariantList{"00009", "00003"} << "00010" << "00003";
    // The row without a code comes out as the first code, shown as "00000", and the next is still
    // counted from 00004.
    QTest::newRow("codigo sem valor") << QVariantList{"00004", QVariant(QMetaType::fromType<QString>())} << "00005" << "00000";
    // Codes are ordered by number rather than as text. 100000 is the highest, giving 100001, and
    // 99999 is the lowest, although "100000" sorts before "99999" as text.
    QTest::newRow("seis digitos") << QVariantList{"99999", "100000"} << "100001" << "99999";
  }
  // Each row's codes are inserted first, then both look-ups are compared on the same table.
  void codigos() {
    QFETCH(QVariantList, guardados);
    QFETCH(QString, proximo);
    QFETCH(QString, primeiro);
    for (const QVariant& c : guardados) insereCliente(c);
    QCOMPARE(proximocodigoclientes(), proximo);
    QCOMPARE(primeirocodigoclientes(), primeiro);
  }

  // The next code passes the codes above the highest that still hold a
  // client's print or a photo that is not empty, read all at once; an
  // operator's print, an empty file or another name holds nothing; a code
  // too long for the box is not the highest.
  void proximoPulaOsRestos_data() {
    // impressoes are UserIDs stored in the prints table. fotos are file names under fotos/, and a
    // "vazia:" prefix marks a file left empty.
    QTest::addColumn<QStringList>("impressoes");
    QTest::addColumn<QStringList>("fotos");
    QTest::addColumn<QString>("proximo");
    QTest::newRow("nada deixado") << QStringList{} << QStringList{} << "00011";
    // The trace runs as follows: 00011 has a print and 00012 has a small photo, so both are
    // passed. 00013 holds nothing and is returned, so the print at 00014 is never reached.
    QTest::newRow("impressão e foto") << QStringList{"00011", "00014"} << QStringList{"00012Cp.jpg"} << "00013";
    QTest::newRow("só a foto grande") << QStringList{} << QStringList{"00011Cg.jpg", "00012Cg.jpg"} << "00013";
    // "OP00011" is an operator's print and "0011" is not the code's full form. "00011.jpg" and
    // "00011p.jpg" are other names, and the small photo is empty, so 00011 is free.
    QTest::newRow("do operador, vazia, outro nome")
        << QStringList{"OP00011", "0011"} << QStringList{"00011.jpg", "00011p.jpg", "vazia:00011Cp.jpg"} << "00011";
    // Prints and photos below the highest client code, 00010, do not move the answer past 00011.
    QTest::newRow("abaixo do maior") << QStringList{"00003", "00009"} << QStringList{"00004Cp.jpg"} << "00011";
    // The six-digit print is never reached, because the walk stops at the free 00012.
    QTest::newRow("de seis algarismos") << QStringList{"00011", "100000"} << QStringList{} << "00012";
    // Past the first few looked up one by one, the rest are read at once.
    QTest::newRow("muitos deixados")
        << QStringList{"00011", "00012", "00013", "00015", "00016", "00019", "OP00020"}
        << QStringList{"00014Cg.jpg", "00017Cp.jpg", "vazia:00018Cp.jpg", "00020Cg.jpg"} << "00018";
  }
  // For "muitos deixados", 00011 through 00017 each hold a print or a non-empty photo. 00018 has
  // only an empty small photo, so it is the answer, and the prints at 00019 and OP00020 are not
  // reached.
  void proximoPulaOsRestos() {
    QFETCH(QStringList, impressoes);
    QFETCH(QStringList, fotos);
    QFETCH(QString, proximo);
    // 00010 is the highest code the expectations count from. The long numeric code is stored so
    // that every row shows it is not taken as the highest.
    for (const char* c : {"00010", "9223372036854775807"}) insereCliente(QString::fromLatin1(c));
    for (const QString& u : impressoes) {
      // Print rows go into the prints store of amb->suprema(). The finger index and template are
      // fixed because only UserID matters here.
      QSqlQuery q(amb->suprema());
      q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, 'm')"));
      q.bindValue(QStringLiteral(":u"), u);
      QVERIFY(q.exec());
    }
    // QFile does not create directories, so fotos/ is made before any file is opened.
    QDir().mkpath(amb->caminho(QStringLiteral("fotos")));
    // f is a copy, so removing the prefix changes only the local name used for the path.
    for (QString f : fotos) {
      const bool vazia = f.startsWith(QStringLiteral("vazia:"));
      QFile arquivo(amb->caminho(QStringLiteral("fotos/") + f.remove(QStringLiteral("vazia:"))));
      // Opening with WriteOnly creates or truncates the file, so a "vazia:" file exists with zero
      // bytes.
      QVERIFY(arquivo.open(QIODevice::WriteOnly));
      // The file is closed when arquivo leaves scope at the end of the iteration, so every write
      // is done before proximocodigoclientes reads.
      if (!vazia) arquivo.write("foto");
    }
    QCOMPARE(proximocodigoclientes(), proximo);
  }

  // Steps land on the nearest stored code across gaps and stop at both ends.
  void passos_data() {
    // carregado is the code the step should load; the empty text means the step is refused.
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<bool>("paraTras");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("carregado");  // "" when the step is refused
    const QStringList lacunas{"00001", "00002", "00005"};
    // 00006 is not stored, and stepping back from it lands on the nearest lower code, 00005.
    QTest::newRow("anterior do novo registro") << lacunas << true << "00006" << "00005";
    QTest::newRow("anterior atravessa lacuna") << lacunas << true << "00005" << "00002";
    QTest::newRow("proximo atravessa lacuna") << lacunas << false << "00002" << "00005";
    QTest::newRow("proximo no ultimo") << lacunas << false << "00005" << "";
    QTest::newRow("proximo no novo registro") << lacunas << false << "00006" << "";
    // A code above every stored one has nothing next, whether or not it is stored itself.
    QTest::newRow("proximo acima do maior") << lacunas << false << "00090" << "";
    QTest::newRow("anterior no primeiro") << lacunas << true << "00001" << "";
    // An empty code acts as lower than every code: stepping back from it is refused, while
    // stepping forward from it loads the first, 00001.
    QTest::newRow("anterior com codigo vazio") << lacunas << true << "" << "";
    QTest::newRow("proximo com codigo vazio") << lacunas << false << "" << "00001";
    // 00002 is below the lowest stored code, 00003, so stepping back is refused.
    QTest::newRow("anterior abaixo do menor") << QStringList{"00003", "00004"} << true << "00002" << "";
    QTest::newRow("tabela vazia anterior") << QStringList{} << true << "00001" << "";
    QTest::newRow("tabela vazia proximo") << QStringList{} << false << "00001" << "";
    // Codes typed without their zeros are never landed on, and the step ends.
    QTest::newRow("acima so sem zeros") << QStringList{"00001", "00002", "7"} << false << "00002" << "";
    // The stored "1" is not landed on, so stepping back from 00005 ends with "Primeiro Registro".
    QTest::newRow("abaixo so sem zeros") << QStringList{"1", "00005"} << true << "00005" << "";
    // Stepping back from a typed "1" is refused, even though 00001 is stored.
    QTest::newRow("menor digitado sem zeros") << QStringList{"00001", "00003"} << true << "1" << "";
  }
  // A refused step returns no client and a message chosen by its direction. A step that lands
  // returns the client and no message.
  void passos() {
    QFETCH(QStringList, guardados);
    QFETCH(bool, paraTras);
    QFETCH(QString, de);
    QFETCH(QString, carregado);
    // The name is derived from the code, so the loaded record's name can be checked against its
    // code.
    for (const QString& c : guardados) insereCliente(c, QStringLiteral("Cliente ") + c);
    const Passo p = paraTras ? registroanteriorclientes(de) : proximoregistroclientes(de);
    if (carregado.isEmpty()) {
      QVERIFY(!p.cliente);
      QCOMPARE(p.mensagem, paraTras ? QStringLiteral("Primeiro Registro") : QStringLiteral("Último Registro"));
    } else {
      QVERIFY(p.cliente);
      QCOMPARE(p.cliente->codigo, carregado);
      QCOMPARE(p.cliente->razaosocial, QStringLiteral("Cliente ") + carregado);
      QVERIFY(p.mensagem.isEmpty());
    }
  }

  // Steps through every code of a table, forwards and backwards: only the
  // codes in the "0000#" form are shown, by their number, and each end is told.
  void passosPorTodaATabela_data() { tabeladepassos(); }
  // tabeladepassos supplies the guardados and ordem columns, and confirmapassos walks ordem in
  // both directions through the callback.
  void passosPorTodaATabela() {
    QFETCH(QStringList, guardados);
    QFETCH(QStringList, ordem);
    for (const QString& c : guardados) insereCliente(c, QStringLiteral("Cliente ") + c);
    // The callback receives the direction and the starting code, writes the step's message out,
    // and returns the loaded code.
    confirmapassos(ordem, [](bool adiante, const QString& de, QString* mensagem) {
      const Passo p = adiante ? proximoregistroclientes(de) : registroanteriorclientes(de);
      *mensagem = p.mensagem;
      // A refused step returns the empty text, and its message has already been written for
      // confirmapassos to check.
      if (!p.cliente) return QString();
      // The whole record read, not just its code.
      return p.cliente->razaosocial == QStringLiteral("Cliente ") + p.cliente->codigo ? p.cliente->codigo
                                                                                      : p.cliente->razaosocial;
    });
  }

  // What a new client stores: trimmed fields, no value for empty boxes, the
  // default contact, the company flag, and every value bound (quotes too).
  void salvaNovo() {
    // The name's outer blanks and apostrophe are kept as typed in the row, as checked below, while
    // cgc, cnpj and fantasia are trimmed.
    FormCliente f = novo(QStringLiteral("00001"), QStringLiteral(" Maria D'Ávila "));
    f.txtcgc = QStringLiteral("  12.345 ");
    f.txtcnpj = QStringLiteral(" 123.456.789-00 ");
    f.txtfantasia = QStringLiteral("  Loja da Maria  ");
    f.txtrua = QStringLiteral("  Rua das Flores, 10 ");
    f.txtcidade = QStringLiteral("   ");  // blanks, kept as typed
    // A null text stores no value in its column.
    f.txtinternet = QString();
    f.cbestado = QStringLiteral("RJ - Rio de Janeiro");
    f.cbestadocivil = QStringLiteral("Casado(a)");
    // The array index is one less than the column's number: txtbanco[1] fills banco2 and
    // txtconta[0] fills conta1.
    f.txtbanco[1] = QStringLiteral("Banco 2");
    f.txtconta[0] = QStringLiteral("123-4");
    // The option is stored inverted: option 0 is saved as tipopessoa 1 here, and option 1 as 0 in
    // brancosEmCampoAparado.
    f.opttipopessoa = 0;
    Respostas r;
    // The two flags say the code is not yet known to the window and the window is not in modify
    // mode, as recusasDoSalvar and modifica use them.
    const ResultadoCliente res = salvaregistroclientes(f, false, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Inserido);
    QCOMPARE(res.mensagem, QStringLiteral("Cliente : ( Maria D'Ávila ) cadastrado com sucesso !"));
    QCOMPARE(res.icone, Icone::Informacao);
    // No client request is pending, because init cleared it, so the result does not go back to the
    // entry window.
    QVERIFY(!res.paraentrada);
    QVERIFY(r.perguntas.isEmpty());
    // The form is passed by reference, and the save writes the default contact into it as well as
    // into the row.
    QCOMPARE(f.txtresponsavel, QStringLiteral("Setor Administrativo"));

    const QVariantMap l = linha(QStringLiteral("00001"));
    QCOMPARE(l.value("razaosocial").toString(), QStringLiteral(" Maria D'Ávila "));
    QCOMPARE(l.value("cgc").toString(), QStringLiteral("12.345"));
    QCOMPARE(l.value("cnpj").toString(), QStringLiteral("123.456.789-00"));
    QCOMPARE(l.value("fantasia").toString(), QStringLiteral("Loja da Maria"));
    QCOMPARE(l.value("rua").toString(), QStringLiteral("  Rua das Flores, 10 "));
    QCOMPARE(l.value("cidade").toString(), QStringLiteral("   "));
    QCOMPARE(l.value("responsavel").toString(), QStringLiteral("Setor Administrativo"));
    QCOMPARE(l.value("estado").toString(), QStringLiteral("RJ - Rio de Janeiro"));
    QCOMPARE(l.value("estadocivil").toString(), QStringLiteral("Casado(a)"));
    QCOMPARE(l.value("banco2").toString(), QStringLiteral("Banco 2"));
    QCOMPARE(l.value("conta1").toString(), QStringLiteral("123-4"));
    QCOMPARE(l.value("tipopessoa").toInt(), 1);
    // Boxes never set, array entries included, are stored as no value rather than as empty text.
    for (const char* vazio : {"bairro", "cep", "internet", "msn", "obs", "banco1", "agencia1", "conta2", "conjuge"})
      QVERIFY2(l.value(QLatin1String(vazio)).isNull(), vazio);
    // Both look-ups find the name only with its blanks, which confirms it was stored exactly as
    // typed.
    QCOMPARE(retornarazaosocialcliente(QStringLiteral("00001")), QStringLiteral(" Maria D'Ávila "));
    QVERIFY(razaosocialexiste(QStringLiteral(" Maria D'Ávila ")));
  }

  // A trimmed box of blanks stores the empty text, not "no value".
  void brancosEmCampoAparado() {
    FormCliente f = novo(QStringLiteral("00001"), QStringLiteral("Ana"));
    f.txtfantasia = QStringLiteral("   ");
    f.opttipopessoa = 1;
    // Option 1 is given here to check the inverted store of tipopessoa.
    QCOMPARE(salvaregistroclientes(f, false, false, Respostas().confirma()).desfecho, Desfecho::Inserido);
    const QVariantMap l = linha(QStringLiteral("00001"));
    // The isNull check is what tells empty text from no value. Comparing with QString() alone
    // would pass for both, since Qt treats a null QString as equal to an empty one.
    QVERIFY(!l.value("fantasia").isNull());
    QCOMPARE(l.value("fantasia").toString(), QString());
    QCOMPARE(l.value("tipopessoa").toInt(), 0);
  }

  // The name check of a new client ignores letter case and accents; a
  // modified client may take another's name.
  void nomeJaUsado_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("recusado");
    QTest::newRow("igual") << "José D'Ávila" << true;
    QTest::newRow("maiusculas") << "JOSÉ D'ÁVILA" << true;
    QTest::newRow("sem acentos") << "jose d'avila" << true;
    // A missing apostrophe makes a different name, so only case and accents are folded.
    QTest::newRow("sem apostrofo") << "José DÁvila" << false;
    // The whole name must match; an existing name at its start does not refuse it.
    QTest::newRow("mais longo") << "José D'Ávila Filho" << false;
    // A trailing blank also makes a different name, since the name check does not trim.
    QTest::newRow("com brancos") << "José D'Ávila " << false;
  }
  void nomeJaUsado() {
    QFETCH(QString, nome);
    QFETCH(bool, recusado);
    insereCliente(QStringLiteral("00001"), QStringLiteral("José D'Ávila"));
    FormCliente f = novo(QStringLiteral("00002"), nome);
    const ResultadoCliente r = salvaregistroclientes(f, false, false, Respostas().confirma());
    // The default contact is written into the form even when the save is refused for the name.
    QCOMPARE(f.txtresponsavel, QStringLiteral("Setor Administrativo"));
    if (recusado) {
      QCOMPARE(r.desfecho, Desfecho::Recusado);
      QCOMPARE(r.mensagem, QStringLiteral("Cadastro de cliente já existente com este nome, modifique por favor!"));
      // Focus goes back to the name box, and no row is added.
      QCOMPARE(r.foco, Foco::Razaosocial);
      QCOMPARE(quantos(), 1);
    } else {
      QCOMPARE(r.desfecho, Desfecho::Inserido);
      QCOMPARE(quantos(), 2);
    }
  }

  void recusasDoSalvar() {
    // One Respostas is shared by all four saves, so its final empty list covers every refusal.
    insereCliente(QStringLiteral("00001"), QStringLiteral("Pedro"));
    Respostas r;
    // No name: only the message; the contact box keeps its emptiness.
    FormCliente semNome = novo(QStringLiteral("00002"), QString());
    ResultadoCliente res = salvaregistroclientes(semNome, false, false, r.confirma());
    QCOMPARE(res.mensagem, QStringLiteral("Você deve digitar a razão social da empresa para continuar."));
    QCOMPARE(res.foco, Foco::Razaosocial);
    QVERIFY(semNome.txtresponsavel.isEmpty());
    // A code the window knows, outside modify mode.
    FormCliente conhecido = novo(QStringLiteral("00001"), QStringLiteral("Pedro"));
    // The second flag is true here, so the save is refused on that flag alone, before any insert.
    res = salvaregistroclientes(conhecido, true, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QCOMPARE(res.mensagem, QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    // A code stored since the window opened: the insert refuses it.
    FormCliente tomado = novo(QStringLiteral("00001"), QStringLiteral("Outro Nome"));
    res = salvaregistroclientes(tomado, false, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QCOMPARE(res.mensagem, QStringLiteral("Já existe empresa cadastrada com este código, tente modificar !"));
    QCOMPARE(res.icone, Icone::Exclamacao);
    // The refused insert left the stored row untouched.
    QCOMPARE(linha(QStringLiteral("00001")).value("razaosocial").toString(), QStringLiteral("Pedro"));
    // An emptied code box: a row without a code could never be reached again.
    FormCliente semCodigo = novo(QString(), QStringLiteral("Sem Código"));
    res = salvaregistroclientes(semCodigo, false, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QCOMPARE(res.mensagem, QStringLiteral("Você deve digitar o código do cliente para continuar."));
    QCOMPARE(quantos(), 1);
    QVERIFY(r.perguntas.isEmpty());
  }

  // A new client's save removes the prints left under his code, and a
  // client's delete his own; neither ever reaches an operator's (stored as
  // "OP" and the code). A typed code the prints' store would read as an
  // operator's id is refused with the reason, nothing stored or removed; a
  // code is a client's as it is typed, letter case and zeros included.
  void impressoesDeClienteEOperador_data() {
    // ficam is the sorted set of prints that must remain after the save and after the delete.
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("recusado");
    QTest::addColumn<QStringList>("ficam");
    // Saving 00001 removes only the print stored exactly as "00001".
    QTest::newRow("código de cliente comum") << "00001" << false << QStringList{"OP00001", "op00001", "1"};
    QTest::newRow("OP e o código de um operador")
        << "OP00001" << true << QStringList{"00001", "OP00001", "op00001", "1"};
    // Any code starting with uppercase "OP" is refused, not only one that matches an operator.
    QTest::newRow("OP e outro texto") << "OP1" << true << QStringList{"00001", "OP00001", "op00001", "1"};
    // Lowercase "op" is a client code, and it removes only the "op00001" print.
    QTest::newRow("op minúsculo") << "op00001" << false << QStringList{"00001", "OP00001", "1"};
    // "1" removes only its own print; the zero-padded 00001 is a different code.
    QTest::newRow("sem os zeros") << "1" << false << QStringList{"00001", "OP00001", "op00001"};
  }
  void impressoesDeClienteEOperador() {
    QFETCH(QString, codigo);
    QFETCH(bool, recusado);
    QFETCH(QStringList, ficam);
    // Four prints are stored before the save: the client's code, the operator form, a lowercase
    // form and an unpadded form.
    for (const char* u : {"00001", "OP00001", "op00001", "1"}) {
      QSqlQuery q(amb->suprema());
      q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, 'm')"));
      q.bindValue(QStringLiteral(":u"), QString::fromLatin1(u));
      QVERIFY(q.exec());
    }
    // Both sides are sorted so that the comparison does not depend on the order in which usuarios
    // returns its entries.
    const auto guardados = [] {
      QStringList l = impressoesdigitais::usuarios().values();
      l.sort();
      return l;
    };
    ficam.sort();
    FormCliente f = novo(codigo, QStringLiteral("Novo Cliente"));
    const ResultadoCliente res = salvaregistroclientes(f, false, false, Respostas().confirma());
    if (recusado) {
      QCOMPARE(res.desfecho, Desfecho::Recusado);
      // The message quotes the typed code through arg.
      QCOMPARE(res.mensagem, QStringLiteral("O código %1 não pode ser de um cliente: os códigos que começam com "
                                            "\"OP\" guardam as impressões digitais dos operadores.\n"
                                            "Digite outro código.")
                                 .arg(codigo));
      QCOMPARE(res.icone, Icone::Exclamacao);
      // A refused code leaves no client row and removes no print.
      QCOMPARE(quantos(), 0);
      QCOMPARE(guardados(), ficam);
      // A row an older build let in: its delete leaves the operator's prints.
      insereCliente(codigo, QStringLiteral("Cliente Antigo"));
      // The delete of such a row still succeeds.
      QCOMPARE(excluiregistroclientes(codigo, Respostas().confirma()).desfecho, Desfecho::Excluido);
      QCOMPARE(guardados(), ficam);
      return;
    }
    // The save removed only the print whose UserID equals the typed code.
    QCOMPARE(res.desfecho, Desfecho::Inserido);
    QCOMPARE(guardados(), ficam);
    // His own finger again, then the delete: it goes with him, and only it.
    QSqlQuery q(amb->suprema());
    // A second finger, index 3, is added under the client's code after the save, so the delete has
    // a print of its own to remove.
    q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 3, 'n')"));
    q.bindValue(QStringLiteral(":u"), codigo);
    QVERIFY(q.exec());
    QCOMPARE(excluiregistroclientes(codigo, Respostas().confirma()).desfecho, Desfecho::Excluido);
    // The list equals ficam again, so the delete removed that print and no other.
    QCOMPARE(guardados(), ficam);
  }

  // A client registered while the entry window waits for one goes back to it.
  void chamadoDaEntrada() {
    // balcao stands in as the object waiting for a client, and the callback given to pede does
    // nothing.
    QObject balcao;
    pedidocliente().pede(&balcao, [](const QString&) {});
    FormCliente f = novo(QStringLiteral("00001"), QStringLiteral("Carla"));
    const ResultadoCliente r = salvaregistroclientes(f, false, false, Respostas().confirma());
    QCOMPARE(r.desfecho, Desfecho::Inserido);
    // paraentrada and codigo tell the caller to hand 00001 back to the waiting window.
    QVERIFY(r.paraentrada);
    QCOMPARE(r.codigo, QStringLiteral("00001"));
    // The save does not clear the request; init's esquece does, before the next slot.
    QVERIFY(pedidocliente().pedido());
  }

  void modifica() {
    insere({{"codigo", "00003"}, {"razaosocial", "Antigo"}, {"email", "a@b.c"}, {"tel", "(21) 5555-1234"}});
    FormCliente f;
    // The form is filled from the stored row first, so the modify path starts from loaded values.
    carregadadosclientes(*lecliente(QStringLiteral("00003")), f);
    f.txtemail.clear();
    f.txtrazaosocial = QStringLiteral("Novo D'Ávila");
    Respostas r;
    // The first save is answered with no.
    r.sim = false;
    ResultadoCliente res = salvaregistroclientes(f, true, true, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Cancelado);
    // The question quotes the stored name, not the new one, and has no space after the colon.
    QCOMPARE(r.perguntas, QStringList{QStringLiteral("Deseja alterar os dados de :Antigo ?")});
    QCOMPARE(linha(QStringLiteral("00003")).value("razaosocial").toString(), QStringLiteral("Antigo"));

    r.sim = true;
    // The same form is saved again, this time answered with yes.
    res = salvaregistroclientes(f, true, true, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Alterado);
    QCOMPARE(res.mensagem, QStringLiteral("Dados do cliente : (Novo D'Ávila) , alterado com sucesso !"));
    const QVariantMap l = linha(QStringLiteral("00003"));
    QCOMPARE(l.value("razaosocial").toString(), QStringLiteral("Novo D'Ávila"));
    // The cleared email box stores no value, while tel keeps the loaded text.
    QVERIFY(l.value("email").isNull());
    QCOMPARE(l.value("tel").toString(), QStringLiteral("(21) 5555-1234"));
    // The modify path also writes the default contact, since the row had none.
    QCOMPARE(l.value("responsavel").toString(), QStringLiteral("Setor Administrativo"));
    // The modify changed the existing row rather than adding one.
    QCOMPARE(quantos(), 1);
  }

  void modificaSemLinha() {
    Respostas r;
    // The modify is called with a code that has no row. It reports NaoEncontrado without asking
    // anything.
    const ResultadoCliente res = alteraregistroclientes(novo(QStringLiteral("00009"), QStringLiteral("X")), r.confirma());
    QCOMPARE(res.desfecho, Desfecho::NaoEncontrado);
    QCOMPARE(res.mensagem,
             QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
    QVERIFY(r.perguntas.isEmpty());
    QCOMPARE(quantos(), 0);
  }

  void exclui() {
    insereCliente(QStringLiteral("00001"), QStringLiteral("Bia"));
    Respostas r;
    // An unknown code gets only this message.
    QCOMPARE(excluiregistroclientes(QStringLiteral("00002"), r.confirma()).mensagem,
             QStringLiteral("Não existe empresa cadastrada com este código"));
    r.sim = false;
    // Answering no cancels the delete, and the row stays.
    QCOMPARE(excluiregistroclientes(QStringLiteral("00001"), r.confirma()).desfecho, Desfecho::Cancelado);
    QCOMPARE(quantos(), 1);
    r.sim = true;
    const ResultadoCliente res = excluiregistroclientes(QStringLiteral("00001"), r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Excluido);
    QCOMPARE(res.mensagem, QStringLiteral("Registro excluído com sucesso !!!"));
    // The confirming question names the client being deleted.
    QCOMPARE(r.perguntas.last(), QStringLiteral("Deseja Realmente excluir o registro de: Bia"));
    QCOMPARE(quantos(), 0);
  }

  // A client that vehicles or contracts point to stays, and the operator is
  // told why, before any question.
  void excluiReferenciado_data() {
    QTest::addColumn<int>("veiculos");
    QTest::addColumn<int>("contratos");
    QTest::addColumn<QString>("motivo");
    // motivo is a fragment the refusal message must contain; the counts are written before the
    // "(s)" suffix.
    QTest::newRow("veiculos") << 2 << 0 << "2 veículo(s)";
    QTest::newRow("contrato") << 0 << 1 << "1 contrato(s) de mensalista";
    QTest::newRow("ambos") << 1 << 1 << "1 veículo(s) e 1 contrato(s) de mensalista";
  }
  void excluiReferenciado() {
    QFETCH(int, veiculos);
    QFETCH(int, contratos);
    QFETCH(QString, motivo);
    insereCliente(QStringLiteral("00001"), QStringLiteral("Bia"));
    // Vehicles and contracts are stored in amb->cadastros(), not in the clients connection, and
    // point to the client by code.
    const QSqlDatabase db = amb->cadastros();
    for (int i = 0; i < veiculos; ++i)
      banco::insere(db, "veiculos", {{"codigo", QStringLiteral("0000%1").arg(i + 1)}, {"codcliente", "00001"}});
    for (int i = 0; i < contratos; ++i)
      banco::insere(db, "mensalidades", {{"codigo", QStringLiteral("000%1").arg(i + 1)}, {"codigocliente", "00001"}});
    Respostas r;
    const ResultadoCliente res = excluiregistroclientes(QStringLiteral("00001"), r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QCOMPARE(res.icone, Icone::Exclamacao);
    // On failure, QVERIFY2 prints the whole message.
    QVERIFY2(res.mensagem.contains(motivo), qPrintable(res.mensagem));
    QVERIFY(res.mensagem.contains(QStringLiteral("não pode ser excluído")));
    // The refusal comes before any question is asked.
    QVERIFY(r.perguntas.isEmpty());
    QCOMPARE(quantos(), 1);
    // excluicliente also reports Referenciado, and it removes nothing either.
    QCOMPARE(excluicliente(QStringLiteral("00001")), Exclusao::Referenciado);
    QCOMPARE(quantos(), 1);
  }

  // Loading shows stored texts without masks, fills only what has text,
  // picks the person option for an unset flag, and finds the small photo.
  void carregaNoFormulario() {
    // fantasia is stored as empty text, not as no value.
    insere({{"codigo", "00004"}, {"razaosocial", "Rui"}, {"tel", "(21) 5555-1234"}, {"fantasia", ""}});
    FormCliente f;
    f.txtfantasia = QStringLiteral("da limpeza");  // what the window's clear left
    // The cnpj box holds only mask placeholders before the load.
    f.txtcnpj = QStringLiteral("___.___.___-__");
    f.opttipopessoa = 0;
    carregadadosclientes(*carregaclientecodigo(QStringLiteral("00004")), f);
    QVERIFY(!f.mascaras);
    QCOMPARE(f.txttel, QStringLiteral("(21) 5555-1234"));
    // The placeholders are gone after the load because the row has no cnpj, while fantasia keeps
    // the box's prior text since its stored value is empty.
    QCOMPARE(f.txtcnpj, QString());
    QCOMPARE(f.txtfantasia, QStringLiteral("da limpeza"));
    // With tipopessoa unset, the load picks option 1.
    QCOMPARE(f.opttipopessoa, 1);
    QCOMPARE(f.foto, QString());
    // carregaclientecodigo returns nothing for a code with no row.
    QVERIFY(!carregaclientecodigo(QStringLiteral("00005")));

    QDir().mkpath(amb->caminho("fotos"));
    // A zero-byte small photo is not returned as the client's photo.
    grava(amb->caminho("fotos/00004Cp.jpg"), QByteArray());
    QCOMPARE(carregafotocliente(QStringLiteral("00004")), QString());
    grava(amb->caminho("fotos/00004Cp.jpg"), QByteArray("imagem"));
    grava(amb->caminho("fotos/00004Cg.jpg"), QByteArray("grande"));
    // The form is reloaded after real photo files exist, so f.foto is set from the non-empty small
    // file.
    carregadadosclientes(*lecliente(QStringLiteral("00004")), f);
    QCOMPARE(f.foto, amb->caminho("fotos/00004Cp.jpg"));
    // The reception look-up returns the large photo, and an unknown code gets the empty text.
    QCOMPARE(carregafotoclienterecepcao(QStringLiteral("00004")), amb->caminho("fotos/00004Cg.jpg"));
    QCOMPARE(carregafotoclienterecepcao(QStringLiteral("00005")), QString());
  }

  void getters() {
    // cgc is stored with blanks, and the getter returns it untrimmed.
    insere({{"codigo", "00001"}, {"razaosocial", "Empresa"}, {"cnpj", "12.345.678/0001-90"}, {"tel", "(21) 5555-1234"},
            {"fax", "(21) 9999-8888"}, {"cgc", " 123 "}});
    // A code holding an apostrophe must be found like any other.
    insere({{"codigo", "00'2"}, {"razaosocial", "Aspas"}});
    const QString c = QStringLiteral("00001");
    QCOMPARE(retornarazaosocialcliente(c), QStringLiteral("Empresa"));
    QCOMPARE(retornacnpjcliente(c), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(retornatelcliente(c), QStringLiteral("(21) 5555-1234"));
    QCOMPARE(retornafaxcliente(c), QStringLiteral("(21) 9999-8888"));
    QCOMPARE(retornacgccliente(c), QStringLiteral(" 123 "));
    // An email with no stored value reads as the empty text.
    QCOMPARE(retornaemailcliente(c), QString());
    // A null code and an unknown code both give empty texts and no client.
    for (const QString& ausente : {QString(), QStringLiteral("00009")}) {
      QCOMPARE(retornarazaosocialcliente(ausente), QString());
      QCOMPARE(retornacnpjcliente(ausente), QString());
      QVERIFY(!clienteexiste(ausente));
    }
    QCOMPARE(retornarazaosocialcliente(QStringLiteral("00'2")), QStringLiteral("Aspas"));
    QVERIFY(clienteexiste(QStringLiteral("00'2")));
    // Codes are matched as typed, so "1" does not find 00001.
    QVERIFY(!clienteexiste(QStringLiteral("1")));
  }

  // The core and the yard reach these look-ups through the installed interfaces.
  void consultasInstaladas() {
    insere({{"codigo", "00001"}, {"razaosocial", "Ana D'Ávila"}, {"cnpj", "123"}, {"cgc", "45"}, {"tel", "(21) 1"},
            {"fax", "(21) 2"}});
    banco::insere(amb->cadastros(), "veiculos",
                  {{"codigo", "00003"}, {"placa", "ABC1234"}, {"fabricante", "VW"}, {"marca", "Gol"}, {"cor", "Azul"}});
    // consultas::clientes() and consultas::veiculos() return interfaces that report disponivel
    // before they are used.
    ConsultasClientes& c = consultas::clientes();
    QVERIFY(c.disponivel());
    QCOMPARE(c.retornarazaosocialcliente("00001"), QStringLiteral("Ana D'Ávila"));
    QCOMPARE(c.retornacnpjcliente("00001"), QStringLiteral("123"));
    QCOMPARE(c.retornacgccliente("00001"), QStringLiteral("45"));
    QCOMPARE(c.retornatelcliente("00001"), QStringLiteral("(21) 1"));
    QCOMPARE(c.retornafaxcliente("00001"), QStringLiteral("(21) 2"));
    ConsultasVeiculos& v = consultas::veiculos();
    QVERIFY(v.disponivel());
    QCOMPARE(v.retornaplacaveiculo("00003"), QStringLiteral("ABC1234"));
    // The vehicle's description is its fabricante and marca joined by a space. Apart from
    // retornaplacaveiculo, which takes the vehicle's code, these look-ups take the plate.
    QCOMPARE(v.descricaoveiculoplaca("ABC1234"), QStringLiteral("VW Gol"));
    QCOMPARE(v.retornafabricanteveiculo("ABC1234"), QStringLiteral("VW"));
    QCOMPARE(v.retornamarcaveiculo("ABC1234"), QStringLiteral("Gol"));
    QCOMPARE(v.retornacorveiculo("ABC1234"), QStringLiteral("Azul"));
  }

  void buscaNome_data() {
    QTest::addColumn<bool>("comClientes");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("cor");
    // The colours are kept as ints because the data column is int.
    const int inalterada = int(NomeCliente::Cor::Inalterada), fundo = int(NomeCliente::Cor::Fundo),
              azul = int(NomeCliente::Cor::Azul);
    QTest::newRow("codigo inteiro") << true << "00001" << "Ana" << azul;
    // "0001" appears inside 00001 without equalling a code, so there is no name and the colour is
    // Fundo.
    QTest::newRow("inicio do codigo") << true << "0001" << "" << fundo;
    // Text found inside no code leaves the colour unchanged.
    QTest::newRow("nenhum contem") << true << "999" << "" << inalterada;
    // The empty text lies inside every code, so it gives Fundo only when rows exist.
    QTest::newRow("vazio") << true << "" << "" << fundo;
    QTest::newRow("vazio tabela vazia") << false << "" << "" << inalterada;
    // "%" and the apostrophe match as literal text, which no code contains.
    QTest::newRow("curinga") << true << "%" << "" << inalterada;
    QTest::newRow("apostrofo") << true << "0'" << "" << inalterada;
    // A longer code that contains the typed one comes first in the table.
    QTest::newRow("inteiro depois de outro") << true << "00002" << "Bruno" << azul;
  }
  void buscaNome() {
    QFETCH(bool, comClientes);
    QFETCH(QString, digitado);
    QFETCH(QString, nome);
    QFETCH(int, cor);
    if (comClientes) {
      // 000021 is inserted first, so it comes first in the table; the whole-code match, 00002,
      // must still be the one chosen.
      insereCliente(QStringLiteral("000021"), QStringLiteral("Outro"));
      insereCliente(QStringLiteral("00001"), QStringLiteral("Ana"));
      insereCliente(QStringLiteral("00002"), QStringLiteral("Bruno"));
    }
    const NomeCliente r = buscanomecliente(digitado);
    QCOMPARE(r.nome, nome);
    QCOMPARE(int(r.cor), cor);
  }
};

// QTEST_MAIN builds main to run each private slot. The moc include follows because TesteClientes
// is declared with Q_OBJECT in this .cpp.
QTEST_MAIN(TesteClientes)
#include "test_clientes.moc"
