// Vehicle records without a window: codes and steps, a save that needs a
// full and free plate, change and delete, the quick registration of the
// counter, the look-ups by code, plate and owner, and the description text.
#include <QtTest>
#include <memory>

#include "clients/funcoescadastroveiculos.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/registro.h"
#include "tests/support/ambiente.h"
#include "tests/support/instrucoes.h"
#include "tests/support/passos.h"

using namespace funcoescadastroveiculos;
using cadastro::Desfecho;
using cadastro::Foco;

namespace {

// The helpers below write and read the vehicle table through this connection with plain SQL, not
// through the record functions being checked. A check therefore sees what is actually stored, not
// what those functions report.
QSqlDatabase db() { return funcoesconexao::abreconexaoveiculos(); }

// Only the columns named in the map are written. This lets a test build rows a form could never
// produce, such as two rows with one code, a plate in lower case or a code holding a quote.
void insere(const QVariantMap& campos) { banco::insere(db(), QStringLiteral("veiculos"), campos); }

// The whole stored row of one code, found with a bound parameter so codes like 0'4 need no
// escaping. Columns given no value are tested with isNull by the checks for empty boxes.
QVariantMap linha(const QString& codigo) {
  return banco::linha(db(), QStringLiteral("SELECT * FROM veiculos WHERE codigo = :c"), {{QStringLiteral(":c"), codigo}});
}

// The row count of the whole table. Tests use it to show that a refused or cancelled save added
// nothing.
int quantos() { return banco::valor(db(), QStringLiteral("SELECT COUNT(*) FROM veiculos")).toInt(); }

// Answers the confirmation questions the record functions ask. Each question is recorded in order,
// and every one gets the current value of sim.
struct Respostas {
  bool sim = true;
  QStringList perguntas;
  // The callback captures this, so the Respostas must stay alive as long as the callback can be
  // called. Flipping sim between two saves changes the answer, as modifica does.
  cadastro::Confirmacao confirma() {
    return [this](const QString& p) {
      perguntas << p;
      return sim;
    };
  }
};

// A form with only a code, the plate as its two boxes (letters, then the other characters), a
// fixed registration date, fuel position 5 and type 0. Callers fill in any other box they need.
FormVeiculo formulario(const QString& codigo, const QString& letras, const QString& caracteres) {
  FormVeiculo f;
  f.txtcodigo = codigo;
  f.txtplaca = {letras, caracteres};
  f.txtdatacadastro = QStringLiteral("14/12/2026");
  f.cbcombustivel = 5;
  f.combotipo = 0;
  return f;
}

}  // namespace

// Vehicle record functions run without any window. Results are checked both in what they return
// and in the rows left in the table.
class TesteVeiculos : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  // Each test gets a fresh environment here and drops it in cleanup. Every test therefore starts
  // with no vehicles, which codigos and the zero counts rely on.
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() { amb.reset(); }

  // On an empty table both the next code and the first code are 00001.
  void codigos() {
    QCOMPARE(proximocodigoveiculos(), QStringLiteral("00001"));
    QCOMPARE(primeirocodigoveiculos(), QStringLiteral("00001"));
    for (const char* c : {"00005", "00001", "00002"}) insere({{"codigo", QString::fromLatin1(c)}});
    // The next code is one past the highest stored code: with 00005, 00001 and 00002 stored it is
    // 00006, so the gaps 00003 and 00004 are not reused.
    QCOMPARE(proximocodigoveiculos(), QStringLiteral("00006"));
    QCOMPARE(primeirocodigoveiculos(), QStringLiteral("00001"));
    // A row inserted without a code makes the first code 00000 instead of 00001.
    insere({{"placa", "SEM0000"}});
    QCOMPARE(primeirocodigoveiculos(), QStringLiteral("00000"));
  }

  // Columns: guardados are the codes stored, paraTras steps backward, de is the code the step
  // starts from, carregado is the code expected to load (empty for none) and mensagem is the
  // expected message (empty for none).
  void passos_data() {
    QTest::addColumn<QStringList>("guardados");
    QTest::addColumn<bool>("paraTras");
    QTest::addColumn<QString>("de");
    QTest::addColumn<QString>("carregado");
    QTest::addColumn<QString>("mensagem");
    const QStringList lacunas{"00001", "00002", "00005"};
    const QString primeiro = QStringLiteral("Primeiro Registro"), ultimo = QStringLiteral("Último Registro"),
                  cadastrando = QStringLiteral("Você não pode avançar quando está cadastrando um veiculo!");
    // From the unstored 00006 a step back lands on the last stored code, 00005. From 00005 back,
    // and from 00002 forward, the step crosses the gap at 00003 and 00004.
    QTest::newRow("anterior do novo") << lacunas << true << "00006" << "00005" << "";
    QTest::newRow("anterior atravessa lacuna") << lacunas << true << "00005" << "00002" << "";
    QTest::newRow("proximo atravessa lacuna") << lacunas << false << "00002" << "00005" << "";
    QTest::newRow("proximo no ultimo") << lacunas << false << "00005" << "" << ultimo;
    QTest::newRow("anterior no primeiro") << lacunas << true << "00001" << "" << primeiro;
    // Forward from a code that is not stored gives the refusal about registering a new vehicle,
    // not Último Registro. That holds even on an empty table.
    QTest::newRow("proximo no novo") << lacunas << false << "00006" << "" << cadastrando;
    QTest::newRow("tabela vazia anterior") << QStringList{} << true << "00001" << "" << primeiro;
    QTest::newRow("tabela vazia outro codigo") << QStringList{} << true << "00007" << "" << primeiro;
    QTest::newRow("tabela vazia proximo") << QStringList{} << false << "00001" << "" << cadastrando;
    // Backward from below the smallest stored code gives Primeiro Registro with nothing loaded. So
    // does backward from the unpadded 1 while 00001 is the smallest.
    QTest::newRow("abaixo do menor") << QStringList{"00003"} << true << "00002" << "" << primeiro;
    QTest::newRow("menor sem zeros") << QStringList{"00001", "00004"} << true << "1" << "" << primeiro;
    // A stored code 9 without leading zeros is never reached forward from 00001, so 00001 counts
    // as the last.
    QTest::newRow("acima so sem zeros") << QStringList{"00001", "9"} << false << "00001" << "" << ultimo;
  }
  void passos() {
    QFETCH(QStringList, guardados);
    QFETCH(bool, paraTras);
    QFETCH(QString, de);
    QFETCH(QString, carregado);
    QFETCH(QString, mensagem);
    // Each row's marca is set to "Modelo " plus its code. The marca check then shows the whole row
    // was loaded, not just its code.
    for (const QString& c : guardados) insere({{"codigo", c}, {"marca", QStringLiteral("Modelo ") + c}});
    const Passo p = paraTras ? registroanteriorveiculos(de) : proximoregistroveiculos(de);
    QCOMPARE(p.mensagem, mensagem);
    // A step that loads nothing compares as an empty code.
    QCOMPARE(p.veiculo ? p.veiculo->codigo : QString(), carregado);
    if (p.veiculo) QCOMPARE(p.veiculo->marca, QStringLiteral("Modelo ") + carregado);
  }

  // Steps through every code of a table, forwards and backwards: only the
  // codes in the "0000#" form are shown, by their number, and each end is told.
  void passosPorTodaATabela_data() { tabeladepassos(); }
  // The callback given to confirmapassos turns one step into the code it loaded, or empty when
  // none, and passes back the step's message through the pointer.
  void passosPorTodaATabela() {
    QFETCH(QStringList, guardados);
    QFETCH(QStringList, ordem);
    for (const QString& c : guardados) insere({{"codigo", c}});
    confirmapassos(ordem, [](bool adiante, const QString& de, QString* mensagem) {
      const Passo p = adiante ? proximoregistroveiculos(de) : registroanteriorveiculos(de);
      *mensagem = p.mensagem;
      return p.veiculo ? p.veiculo->codigo : QString();
    });
  }

  // What the vehicle window stores: the plate joined in capitals, the type
  // code of the chosen name, the fuel position, no value for empty boxes.
  void salva() {
    // Lower-case letters and a letter among the digits. The row stores ABC1D23, while the success
    // message keeps the plate as typed, abc1d23.
    FormVeiculo f = formulario(QStringLiteral("00001"), QStringLiteral("abc"), QStringLiteral("1d23"));
    f.txtcodigocliente = QStringLiteral("00007");
    f.combo = QStringLiteral("Fiat - 003");
    f.txtmarca = QStringLiteral("D'Uno");
    f.txtcor = QStringLiteral("Prata");
    // The type is chosen by its name, so the row must hold 0, the code named Carro.
    f.combotipo = codigotipoveiculo(QStringLiteral("Carro"));
    Respostas r;
    const ResultadoVeiculo res = salvaregistroveiculos(f, false, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Inserido);
    QCOMPARE(res.mensagem, QStringLiteral("Veículo : (abc1d23) cadastrado com sucesso !"));
    // recarregapatio is set on both stored outcomes checked in this file, the insert here and the
    // change in modifica.
    QVERIFY(res.recarregapatio);
    const QVariantMap l = linha(QStringLiteral("00001"));
    QCOMPARE(l.value("placa").toString(), QStringLiteral("ABC1D23"));
    QCOMPARE(l.value("tipo").toString(), QStringLiteral("0"));
    QCOMPARE(l.value("combustivel").toString(), QStringLiteral("5"));
    QCOMPARE(l.value("codcliente").toString(), QStringLiteral("00007"));
    QCOMPARE(l.value("fabricante").toString(), QStringLiteral("Fiat - 003"));
    QCOMPARE(l.value("marca").toString(), QStringLiteral("D'Uno"));
    // Boxes left empty on the form are stored as null, not as empty text.
    for (const char* vazio : {"oleo", "ltsoleo", "ano", "potencia"}) QVERIFY2(l.value(QLatin1String(vazio)).isNull(), vazio);
    // A car stored as "Carro" is described and charged as a car.
    QCOMPARE(retornatipoveiculo(QStringLiteral("ABC1D23")), QStringLiteral("0"));
    // A row whose only descriptive value is type 0 is described by that type's name.
    insere({{"codigo", "00002"}, {"placa", "XYZ9876"}, {"tipo", "0"}});
    QCOMPARE(descricaoveiculoplaca(QStringLiteral("XYZ9876")), QStringLiteral("Carro"));
  }

  // A folder of an older build whose vehicles repeat a code (so the
  // code's UNIQUE index cannot be made): it opens, a vehicle is read by its
  // code and a new one is saved as before, and no stored row changes.
  void codigorepetidodeversaoanterior() {
    // With the code's unique index dropped, two rows can share 00077, as a folder of an older
    // build can hold.
    banco::executa(db(), QStringLiteral("DROP INDEX veiculos_codigo"));
    insere({{"codigo", "00077"}, {"placa", "AAA1111"}});
    insere({{"codigo", "00077"}, {"placa", "BBB2222"}});
    insere({{"codigo", "00078"}, {"placa", "CCC3333"}});
    const QString todas = QStringLiteral("SELECT * FROM veiculos ORDER BY rowid");
    const QList<QVariantMap> antes = banco::linhas(db(), todas);
    // Closed so that the reads below run through a connection opened on the folder that already
    // holds the repeated code.
    funcoesconexao::fechaconexoes();

    std::optional<Veiculo> lido;
    // The statements run while the read executes come back as text, and the ones reading the
    // vehicle table are checked below.
    const QStringList rodadas = instrucoes::rodadas([&lido] { lido = leveiculo(QStringLiteral("00077")); });
    QVERIFY(lido);
    // Of the two rows with 00077, the first one inserted, plate AAA1111, is returned.
    QCOMPARE(lido->placa, QStringLiteral("AAA1111"));
    // Read through an index of the code, not the whole table.
    const QStringList leituras = rodadas.filter(QStringLiteral("FROM veiculos"));
    QVERIFY(!leituras.isEmpty());
    for (const QString& sql : leituras) {
      // The query plan lines are joined with |. In SQLite plans an index search reads USING INDEX
      // and a full read reads SCAN, so the check rejects any full table read.
      const QString plano = instrucoes::plano(sql).join(QLatin1Char('|'));
      QVERIFY2(plano.contains(QLatin1String("USING INDEX veiculos_codigo")) && !plano.contains(QLatin1String("SCAN")),
               qPrintable(sql + QLatin1String(": ") + plano));
    }
    // The repeated code does not disturb numbering: one past the highest, 00078, is 00079.
    QCOMPARE(proximocodigoveiculos(), QStringLiteral("00079"));
    Respostas r;
    const ResultadoVeiculo res =
        salvaregistroveiculos(formulario(QStringLiteral("00079"), QStringLiteral("DDD"), QStringLiteral("4444")), false,
                              false, r.confirma(), true);
    QCOMPARE(res.desfecho, Desfecho::Inserido);
    QCOMPARE(linha(QStringLiteral("00079")).value("placa").toString(), QStringLiteral("DDD4444"));
    // Compared in rowid order, the earlier rows are exactly as before. The save added one row and
    // rewrote none.
    QCOMPARE(banco::linhas(db(), todas).mid(0, antes.size()), antes);
    QCOMPARE(quantos(), int(antes.size()) + 1);
    // The repeated code is still refused to a code typed.
    const ResultadoVeiculo tomado = salvaregistroveiculos(
        formulario(QStringLiteral("00077"), QStringLiteral("EEE"), QStringLiteral("5555")), false, false, r.confirma());
    // Typing the repeated code 00077 stores nothing, whatever the refusal's outcome is; the count
    // stays at one more than before.
    QVERIFY(tomado.desfecho != Desfecho::Inserido);
    QCOMPARE(quantos(), int(antes.size()) + 1);
  }

  // Every row is a plate the save must refuse: fewer than three letters or four characters, a
  // digit among the letters, or a blank or dash among the characters.
  void placaIncompleta_data() {
    QTest::addColumn<QString>("letras");
    QTest::addColumn<QString>("caracteres");
    QTest::newRow("sem placa") << "" << "";
    QTest::newRow("sem letras") << "" << "1234";
    QTest::newRow("sem numeros") << "ABC" << "";
    QTest::newRow("duas letras") << "AB" << "1234";
    QTest::newRow("tres caracteres") << "ABC" << "123";
    QTest::newRow("digito nas letras") << "A1C" << "1234";
    QTest::newRow("branco") << "ABC" << "12 4";
    QTest::newRow("traco") << "ABC" << "-123";
  }
  void placaIncompleta() {
    QFETCH(QString, letras);
    QFETCH(QString, caracteres);
    const FormVeiculo f = formulario(QStringLiteral("00001"), letras, caracteres);
    // The full save and the plain insert both refuse, with the same message, and both send focus
    // back to the plate.
    for (const ResultadoVeiculo& r : {salvaregistroveiculos(f, false, false, Respostas().confirma()),
                                      insereregistroveiculos(QStringLiteral("00001"), f)}) {
      QCOMPARE(r.desfecho, Desfecho::Recusado);
      QCOMPARE(r.mensagem, QStringLiteral("Você deve digitar a placa do veículo para continuar."));
      QCOMPARE(r.foco, Foco::Placa);
    }
    // The quick registration refuses the same plates, and none of the three calls stored a row.
    CadastroRapido rapido;
    rapido.txtplaca = {letras, caracteres};
    QCOMPARE(cadastrarapidoveiculo(rapido).desfecho, Desfecho::Recusado);
    QCOMPARE(quantos(), 0);
  }

  void recusasDoSalvar() {
    insere({{"codigo", "00001"}, {"placa", "ABC1234"}});
    Respostas r;
    // Lower-case abc1234 still clashes with the stored ABC1234, and the message names the holder's
    // code, 00001.
    ResultadoVeiculo res = salvaregistroveiculos(formulario("00002", "abc", "1234"), false, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QVERIFY2(res.mensagem.startsWith(QStringLiteral("Já existe veículo cadastrado com esta Placa!")),
             qPrintable(res.mensagem));
    QVERIFY(res.mensagem.contains(QStringLiteral("00001")));
    // A new plate under a code already taken is refused with a hint to change the record instead.
    res = salvaregistroveiculos(formulario("00001", "DEF", "5678"), false, false, r.confirma());
    QCOMPARE(res.mensagem, QStringLiteral("Já existe veículo cadastrado com este código, tente modificar !"));
    QCOMPARE(res.icone, Icone::Exclamacao);
    res = salvaregistroveiculos(formulario("", "DEF", "5678"), false, false, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QCOMPARE(res.mensagem, QStringLiteral("Você deve digitar o código do veículo para continuar."));
    // With the second argument true the same save is refused as already saved.
    res = salvaregistroveiculos(formulario("00001", "ABC", "1234"), true, false, r.confirma());
    QCOMPARE(res.mensagem, QStringLiteral("Esse registro já foi salvo, tente modificar !"));
    // None of the four refusals stored a row or asked a question.
    QCOMPARE(quantos(), 1);
    QVERIFY(r.perguntas.isEmpty());
  }

  void modifica() {
    insere({{"codigo", "00001"}, {"placa", "ABC1234"}, {"cor", "Azul"}, {"ano", "2001"}});
    insere({{"codigo", "00002"}, {"placa", "XYZ9876"}});
    FormVeiculo f;
    // The form is filled from the stored row, so only the two edits below differ from it.
    carregadadosveiculos(*carregaveiculocodigo(QStringLiteral("00001")), f);
    // Clearing the year must store null, not keep the old 2001.
    f.txtano.clear();
    f.txtcor = QStringLiteral("Verde");
    Respostas r;
    // Answering no cancels the change. The single question names the plate, and the colour stays
    // Azul.
    r.sim = false;
    ResultadoVeiculo res = salvaregistroveiculos(f, true, true, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Cancelado);
    QCOMPARE(r.perguntas, QStringList{QStringLiteral("Deseja alterar os dados de :ABC1234 ?")});
    QCOMPARE(linha("00001").value("cor").toString(), QStringLiteral("Azul"));

    r.sim = true;
    res = salvaregistroveiculos(f, true, true, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Alterado);
    QCOMPARE(res.mensagem, QStringLiteral("Dados do veiculo : (ABC1234) , alterado com sucesso !"));
    QVERIFY(res.recarregapatio);
    QCOMPARE(linha("00001").value("cor").toString(), QStringLiteral("Verde"));
    QVERIFY(linha("00001").value("ano").isNull());
    // The change rewrote 00001 in place; the table still has its two rows.
    QCOMPARE(quantos(), 2);

    // Another vehicle's plate is refused before the question.
    f.txtplaca = {QStringLiteral("XYZ"), QStringLiteral("9876")};
    // The question count before this save, to show the plate clash is caught before any question
    // is asked.
    const int perguntas = r.perguntas.size();
    res = salvaregistroveiculos(f, true, true, r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Recusado);
    QVERIFY(res.mensagem.startsWith(QStringLiteral("Já existe veículo cadastrado com esta Placa!")));
    QCOMPARE(r.perguntas.size(), perguntas);
    QCOMPARE(linha("00001").value("placa").toString(), QStringLiteral("ABC1234"));

    // A change to a code that is not stored ends as NaoEncontrado.
    res = alteraregistroveiculos(formulario("00009", "ABC", "1234"), r.confirma());
    QCOMPARE(res.desfecho, Desfecho::NaoEncontrado);
    QCOMPARE(res.mensagem, QStringLiteral("Registro não encontrado para ser efetuda a modificação! Operação Cancelada !"));
  }

  void exclui() {
    insere({{"codigo", "00001"}, {"placa", "ABC1234"}});
    Respostas r;
    // A code that is not stored gives this message.
    QCOMPARE(excluiregistroveiculos("00002", "Gol", r.confirma()).mensagem,
             QStringLiteral("Não existe veículo cadastrado com este código"));
    r.sim = false;
    QCOMPARE(excluiregistroveiculos("00001", "Gol", r.confirma()).desfecho, Desfecho::Cancelado);
    QCOMPARE(quantos(), 1);
    r.sim = true;
    const ResultadoVeiculo res = excluiregistroveiculos("00001", "Gol", r.confirma());
    QCOMPARE(res.desfecho, Desfecho::Excluido);
    QCOMPARE(res.mensagem, QStringLiteral("Registro excluído com sucesso !!!"));
    // The question shows the description passed in and the stored plate split with a dash,
    // ABC-1234.
    QCOMPARE(r.perguntas.last(), QStringLiteral("Deseja Realmente excluir o registro de: Gol, placa ABC-1234"));
    QCOMPARE(quantos(), 0);
  }

  // The row the counter writes: next code, plate, today, the three boxes
  // with text and the type the window shows; nothing else.
  void cadastroRapido() {
    // The highest stored code is 00004, so the quick registration must take 00005.
    insere({{"codigo", "00004"}, {"placa", "OLD0001"}});
    CadastroRapido d;
    d.txtplaca = {QStringLiteral("KLM"), QStringLiteral("4E56")};
    d.combo = QStringLiteral("Honda - 007");
    d.txtcor = QStringLiteral("Preta");
    d.tipo = 3;
    const ResultadoVeiculo r = cadastrarapidoveiculo(d);
    QCOMPARE(r.desfecho, Desfecho::Inserido);
    QCOMPARE(r.mensagem, QStringLiteral("Veículo : (KLM-4E56) cadastrado com sucesso !"));
    QCOMPARE(r.codigo, QStringLiteral("00005"));
    const QVariantMap l = linha(QStringLiteral("00005"));
    QCOMPARE(l.value("placa").toString(), QStringLiteral("KLM4E56"));
    // The row's date is today, which the test environment fixes at 14/12/2026, the same date
    // formulario writes.
    QCOMPARE(l.value("datacadastro").toString(), QStringLiteral("14/12/2026"));
    QCOMPARE(l.value("fabricante").toString(), QStringLiteral("Honda - 007"));
    QCOMPARE(l.value("cor").toString(), QStringLiteral("Preta"));
    QCOMPARE(l.value("tipo").toString(), QStringLiteral("3"));
    // Only plate, date, manufacturer, colour and type are written; every other column stays null.
    for (const char* vazio : {"marca", "codcliente", "combustivel", "oleo", "ltsoleo", "ano", "potencia"})
      QVERIFY2(l.value(QLatin1String(vazio)).isNull(), vazio);
    // With no model, year or power, the description by plate is the manufacturer alone.
    QCOMPARE(descricaoveiculoplaca(QStringLiteral("KLM4E56")), QStringLiteral("Honda - 007"));

    // The same plate again, in any case: refused, nothing stored.
    d.txtplaca = {QStringLiteral("klm"), QStringLiteral("4e56")};
    // The same plate in lower case is refused, with a message pointing to the vehicle registration
    // window.
    const ResultadoVeiculo de_novo = cadastrarapidoveiculo(d);
    QCOMPARE(de_novo.desfecho, Desfecho::Recusado);
    QCOMPARE(de_novo.mensagem, QStringLiteral("Já existe veículo cadastrado com esta Placa!"
                                              "Caso deseje alterar favor entrar em Cadastros de Veículos"));
    QCOMPARE(de_novo.icone, Icone::Exclamacao);
    QCOMPARE(quantos(), 2);
    // The refusal left no transaction open: the next plate is stored.
    d.txtplaca = {QStringLiteral("NOP"), QStringLiteral("7788")};
    // The next plate takes 00006, one past the code just stored.
    QCOMPARE(cadastrarapidoveiculo(d).codigo, QStringLiteral("00006"));
    QCOMPARE(linha(QStringLiteral("00006")).value("placa").toString(), QStringLiteral("NOP7788"));
  }

  // A plate an older row holds in another spelling is that vehicle's: a new
  // vehicle with it is refused, by the vehicle window and by the counter's
  // quick registration alike; another plate is stored.
  void placaemoutragrafia_data() {
    // guardada is the older row's plate as stored; recusada says whether a new abc1234 must be
    // refused.
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<bool>("recusada");
    QTest::newRow("com traço") << "abc-1234" << true;
    QTest::newRow("minúsculas") << "abc1234" << true;
    QTest::newRow("com espaço") << "ABC 1234" << true;
    QTest::newRow("outra placa") << "ABD1234" << false;
  }
  void placaemoutragrafia() {
    QFETCH(QString, guardada);
    QFETCH(bool, recusada);
    insere({{"codigo", "00001"}, {"placa", guardada}});
    CadastroRapido d;
    d.txtplaca = {QStringLiteral("abc"), QStringLiteral("1234")};
    // Plates are compared ignoring case, dashes and blanks: abc-1234, abc1234 and ABC 1234 all
    // clash with ABC1234, while ABD1234 does not.
    QCOMPARE(cadastrarapidoveiculo(d).desfecho, recusada ? Desfecho::Recusado : Desfecho::Inserido);
    if (recusada) {
      const ResultadoVeiculo r = insereregistroveiculos(
          QStringLiteral("00002"), formulario(QStringLiteral("00002"), QStringLiteral("ABC"), QStringLiteral("1234")));
      QCOMPARE(r.desfecho, Desfecho::Recusado);
      QCOMPARE(r.mensagem, QStringLiteral("Já existe veículo cadastrado com esta Placa!\nCódigo do veículo: 00001"));
    }
    QCOMPARE(quantos(), recusada ? 1 : 2);
    // The older row keeps its own spelling; neither a refusal nor the new insert rewrites it.
    QCOMPARE(linha(QStringLiteral("00001")).value("placa").toString(), guardada);
  }

  void consultas() {
    insere({{"codigo", "00001"}, {"placa", "ABC1234"}, {"codcliente", "00009"}, {"tipo", "2"},
            {"fabricante", "VW"}, {"marca", "Gol"}, {"cor", "Azul"}});
    insere({{"codigo", "00002"}, {"placa", "DEF5678"}, {"codcliente", "00009"}});
    // Two rows with one plate (older data): the first one answers.
    insere({{"codigo", "00003"}, {"placa", "ABC1234"}, {"codcliente", "00008"}});
    // A code holding a quote shows that the lookups by code handle it.
    insere({{"codigo", "0'4"}, {"placa", "QUO0001"}});
    QVERIFY(veiculoexiste("00001"));
    // The unpadded 1 does not find 00001.
    QVERIFY(!veiculoexiste("1"));
    QVERIFY(veiculoexiste("0'4"));
    QCOMPARE(retornaplacaveiculo("00002"), QStringLiteral("DEF5678"));
    QCOMPARE(retornaplacaveiculo("0'4"), QStringLiteral("QUO0001"));
    // Two rows share ABC1234, and every lookup by that plate answers from 00001, the one inserted
    // first.
    QCOMPARE(retornacodigoveiculo("ABC1234"), QStringLiteral("00001"));
    QCOMPARE(retornaclienteveiculo("ABC1234"), QStringLiteral("00009"));
    QCOMPARE(retornatipoveiculo("ABC1234"), QStringLiteral("2"));
    QCOMPARE(retornafabricanteveiculo("ABC1234"), QStringLiteral("VW"));
    QCOMPARE(retornamarcaveiculo("ABC1234"), QStringLiteral("Gol"));
    QCOMPARE(retornacorveiculo("ABC1234"), QStringLiteral("Azul"));
    // Client 00009 owns two vehicles, and the plate by client is the first, ABC1234. Row 00003
    // shares that plate but belongs to 00008.
    QCOMPARE(quantidadeveiculoscliente("00009"), 2);
    QCOMPARE(retornaplacacliente("00009"), QStringLiteral("ABC1234"));
    QCOMPARE(quantidadeveiculoscliente("00007"), 0);
    QCOMPARE(retornaplacacliente("00007"), QString());
    // A missing row and a stored row with an empty column (DEF5678 has no type, manufacturer or
    // colour) both answer empty text.
    for (const QString& nada : {retornaplacaveiculo("00099"), retornacodigoveiculo("ZZZ9999"),
                                retornaclienteveiculo("DEF0000"), retornatipoveiculo("DEF5678"),
                                retornafabricanteveiculo("DEF5678"), retornamarcaveiculo("ZZZ9999"),
                                retornacorveiculo("DEF5678")})
      QCOMPARE(nada, QString());
  }

  // The counter types the plate as stored now; a vehicle an older build
  // stored in another spelling answers it, and one stored as typed comes
  // first.
  void consultasemoutragrafia_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("codigo");
    QTest::newRow("com traço") << "abc-1234"
                               << "00001";
    QTest::newRow("minúsculas") << "abc1234"
                                << "00001";
    QTest::newRow("com espaço") << "Abc 1234"
                                << "00001";
    // Blanks at either end of the stored plate are ignored as well.
    QTest::newRow("espaço no fim") << "ABC1234 "
                                   << "00001";
    QTest::newRow("espaço no início") << " ABC1234"
                                      << "00001";
    // One different digit or letter finds nothing, and every lookup then answers empty.
    QTest::newRow("outra placa") << "abc-1235"
                                 << "";
    QTest::newRow("outras letras") << "abd-1234"
                                   << "";
  }
  void consultasemoutragrafia() {
    QFETCH(QString, guardada);
    QFETCH(QString, codigo);
    insere({{"codigo", "00001"},
            {"placa", guardada},
            {"codcliente", "00009"},
            {"tipo", "2"},
            {"fabricante", "VW"},
            {"marca", "Gol"},
            {"cor", "Azul"}});
    const bool achou = !codigo.isEmpty();
    // The read by plate returns the row with its stored spelling, not the one typed.
    const std::optional<Veiculo> v = leveiculoplaca(QStringLiteral("ABC1234"));
    QCOMPARE(v.has_value(), achou);
    if (v) QCOMPARE(v->placa, guardada);
    QCOMPARE(retornacodigoveiculo("ABC1234"), codigo);
    QCOMPARE(retornaclienteveiculo("ABC1234"), achou ? QStringLiteral("00009") : QString());
    QCOMPARE(retornatipoveiculo("ABC1234"), achou ? QStringLiteral("2") : QString());
    QCOMPARE(retornacorveiculo("ABC1234"), achou ? QStringLiteral("Azul") : QString());
    // The description joins manufacturer and model with a blank: VW Gol.
    QCOMPARE(descricaoveiculoplaca("ABC1234"), achou ? QStringLiteral("VW Gol") : QString());
    // A row holding the plate as typed answers before the older spelling.
    insere({{"codigo", "00002"}, {"placa", "ABC1234"}});
    QCOMPARE(retornacodigoveiculo("ABC1234"), QStringLiteral("00002"));
  }

  void descricao_data() {
    QTest::addColumn<QVariantList>("campos");  // fabricante, marca, ano, potencia, tipo (invalid: no value)
    QTest::addColumn<bool>("aluguel");
    QTest::addColumn<QString>("porCodigo");
    QTest::addColumn<QString>("porPlaca");
    // n is an invalid QVariant, inserted as a missing value.
    const QVariant n;
    // With all four parts present, they are joined by single blanks and the type is not used.
    QTest::newRow("todos") << QVariantList{"Fiat", "Uno", "2010", "1.0", "1"} << false << "Fiat Uno 2010 1.0"
                           << "Fiat Uno 2010 1.0";
    QTest::newRow("sem ano") << QVariantList{"Fiat", "Uno", n, "1.0", n} << false << "Fiat Uno 1.0" << "Fiat Uno 1.0";
    // A missing manufacturer still leaves its separating blank, giving " Uno 2010".
    QTest::newRow("sem fabricante") << QVariantList{n, "Uno", "2010", n, n} << false << " Uno 2010" << " Uno 2010";
    // With no parts, the type's name in the current mode is the description: 3 is Moto normally
    // and Simples in the aluguel mode.
    QTest::newRow("so tipo") << QVariantList{n, n, n, n, "3"} << false << "Moto" << "Moto";
    QTest::newRow("so tipo aluguel") << QVariantList{n, n, n, n, "3"} << true << "Simples" << "Simples";
    QTest::newRow("carro") << QVariantList{n, n, n, n, "0"} << false << "Carro" << "Carro";
    QTest::newRow("carro aluguel") << QVariantList{n, n, n, n, "0"} << true << "Bebê" << "Bebê";
    QTest::newRow("outro aluguel") << QVariantList{n, n, n, n, "2"} << true << "Outro" << "Outro";
    // With no parts and no type, the lookup by code gives the fixed text while the lookup by plate
    // gives empty text.
    QTest::newRow("nada") << QVariantList{n, n, n, n, n} << false << "Sem Descrição Cadastrada" << "";
    QTest::newRow("nada aluguel") << QVariantList{n, n, n, n, n} << true << "Sem Descrição Cadastrada" << "";
    // Type 7 has no name in the list, so it counts as no type.
    QTest::newRow("tipo fora da lista") << QVariantList{n, n, n, n, "7"} << false << "Sem Descrição Cadastrada" << "";
    // A blank manufacturer alone counts as no parts, so the type name Caminhão is used. With a
    // model, the blank and the separator both stay, giving "  Gol".
    QTest::newRow("fabricante em branco") << QVariantList{" ", n, n, n, "2"} << false << "Caminhão" << "Caminhão";
    QTest::newRow("fabricante em branco e modelo") << QVariantList{" ", "Gol", n, n, "2"} << false << "  Gol"
                                                   << "  Gol";
  }
  void descricao() {
    QFETCH(QVariantList, campos);
    QFETCH(bool, aluguel);
    QFETCH(QString, porCodigo);
    QFETCH(QString, porPlaca);
    // Option 11 switches which names the types get, as the rows with aluguel true show. It is
    // written before either lookup reads it.
    funcoesregistro::gravaopcao(QStringLiteral("11"), aluguel);
    insere({{"codigo", "00001"}, {"placa", "ABC1234"}, {"fabricante", campos[0]}, {"marca", campos[1]},
            {"ano", campos[2]}, {"potencia", campos[3]}, {"tipo", campos[4]}});
    QCOMPARE(descricaoveiculocodigo(QStringLiteral("00001")), porCodigo);
    QCOMPARE(descricaoveiculoplaca(QStringLiteral("ABC1234")), porPlaca);
    // An unknown code gives the fixed text, while an unknown plate gives empty text.
    QCOMPARE(descricaoveiculocodigo(QStringLiteral("00002")), QStringLiteral("Sem Descrição Cadastrada"));
    QCOMPARE(descricaoveiculoplaca(QStringLiteral("ZZZ9999")), QString());
  }

  // One table of type codes for both modes: a name of either list maps to
  // the code whose name it is, whatever order a list shows.
  void tipos_data() {
    QTest::addColumn<bool>("aluguel");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("codigo");
    // Each mode names codes 0 to 4. Outro is 4 in the normal list and 2 in the aluguel list.
    QTest::newRow("Carro") << false << "Carro" << 0;
    QTest::newRow("Caminhonete") << false << "Caminhonete" << 1;
    QTest::newRow("Caminhão") << false << "Caminhão" << 2;
    QTest::newRow("Moto") << false << "Moto" << 3;
    QTest::newRow("Outro") << false << "Outro" << 4;
    QTest::newRow("Bebê") << true << "Bebê" << 0;
    QTest::newRow("Duplo") << true << "Duplo" << 1;
    QTest::newRow("Outro aluguel") << true << "Outro" << 2;
    QTest::newRow("Simples") << true << "Simples" << 3;
    QTest::newRow("Temático") << true << "Temático" << 4;
    // A name from the other mode's list maps to -1.
    QTest::newRow("nome de outro modo") << false << "Bebê" << -1;
  }
  void tipos() {
    QFETCH(bool, aluguel);
    QFETCH(QString, nome);
    QFETCH(int, codigo);
    funcoesregistro::gravaopcao(QStringLiteral("11"), aluguel);
    QCOMPARE(codigotipoveiculo(nome), codigo);
    // Within one mode, name and code map both ways.
    if (codigo >= 0) QCOMPARE(nometipoveiculo(QString::number(codigo)), nome);
  }

  // Loading: plate split 3 + 4, fuel "-1" chooses nothing and a missing fuel
  // the blank entry, a missing manufacturer empties its box, the type by code
  // and a missing type none, whatever the form held.
  void carregaNoFormulario() {
    // 00001 stores fuel -1 and type 4; 00002 has a two-letter plate and no fuel, manufacturer or
    // type; 00003 has a non-numeric type, x.
    insere({{"codigo", "00001"}, {"placa", "ABC1234"}, {"fabricante", "Fiat"}, {"combustivel", "-1"}, {"tipo", "4"}});
    insere({{"codigo", "00002"}, {"placa", "XY"}, {"marca", "Kart"}});
    insere({{"codigo", "00003"}, {"placa", "DEF5678"}, {"combustivel", "2"}, {"tipo", "x"}});
    FormVeiculo f;
    carregadadosveiculos(*carregaveiculocodigo("00001"), f);
    // The stored plate is split after its third character into the two boxes.
    QCOMPARE(f.txtplaca[0], QStringLiteral("ABC"));
    QCOMPARE(f.txtplaca[1], QStringLiteral("1234"));
    QCOMPARE(f.combo, QStringLiteral("Fiat"));
    QCOMPARE(f.cbcombustivel, -1);
    QCOMPARE(f.combotipo, 4);
    FormVeiculo g;  // emptied by the window
    g.combotipo = 0;
    g.combo = QStringLiteral("Fiat");
    carregadadosveiculos(*leveiculo("00002"), g);
    // A two-letter plate fills the first box and leaves the second empty.
    QCOMPARE(g.txtplaca[0], QStringLiteral("XY"));
    QCOMPARE(g.txtplaca[1], QString());
    // The missing manufacturer empties the box the window had filled, the missing fuel picks entry
    // 0, and the missing type sets -1 over the 0 the form held.
    QCOMPARE(g.combo, QString());
    QCOMPARE(g.cbcombustivel, 0);
    QCOMPARE(g.combotipo, -1);
    QCOMPARE(g.txtmarca, QStringLiteral("Kart"));
    FormVeiculo h;
    carregadadosveiculos(*leveiculo("00003"), h);
    // Stored fuel 2 is a position in combustiveis, Álcool.
    QCOMPARE(combustiveis().value(h.cbcombustivel), QStringLiteral("Álcool"));
    // The non-numeric type x also gives -1.
    QCOMPARE(h.combotipo, -1);
    // An unknown code loads nothing.
    QVERIFY(!carregaveiculocodigo("00009"));
    // Position 0 is a blank, which is what a missing fuel selects.
    QCOMPARE(combustiveis(), (QStringList{" ", "Gasolina", "Álcool", "Diesel", "Bio-Diesel", "Total Flex", "Outro"}));
  }
};

QTEST_MAIN(TesteVeiculos)
#include "test_veiculos.moc"
