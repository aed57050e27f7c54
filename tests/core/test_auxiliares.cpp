// Shared helpers: amounts, dates, plates, the Windows-1252 files, elapsed
// time, names of months and weekdays, column filling and the report header.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "core/banco.h"
#include "core/caixaplaca.h"
#include "core/codec.h"
#include "core/datas.h"
#include "core/dinheiro.h"
#include "core/gerais.h"
#include "core/placa.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"

class TesteAuxiliares : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

 private slots:
  // QtTest calls init before every test function and cleanup after it, so each test gets a fresh
  // AmbienteTeste. The fake clock, the messages, the files and the database set by one test never
  // reach the next.
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() { amb.reset(); }

  // ---- amounts ----

  void dinheiroLe_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<qlonglong>("unidades");
    // Accepted rows use their own text as the row name. Units are ten-thousandths of a real, so
    // "12,50" is 12.50 × 10000 = 125000 units and one centavo is 100 units.
    auto sim = [](const char* t, qlonglong u) { QTest::newRow(t) << QString::fromUtf8(t) << true << u; };
    // Refused rows carry 0 units, which is also what leOuZero must return for them.
    auto nao = [](const char* nome, const QString& t) { QTest::newRow(nome) << t << false << 0LL; };
    sim("12,50", 125000);
    sim("0,00", 0);
    sim("1.234,56", 12345600);
    sim("1234,56", 12345600);
    // Points group thousands only in threes, and a decimal part may be shorter than four places:
    // "12.345.678,9" is 12345678.9 × 10000 = 123456789000.
    sim("12.345.678,9", 123456789000);
    sim("R$ 7,00", 70000);
    sim("R$7", 70000);
    sim("-3", -30000);
    sim("- 3,5", -35000);
    sim("+2,25", 22500);
    sim(" 12,5 ", 125000);
    // With no comma, a point followed by one or two digits reads as the decimal mark, while
    // "1.234" below, with three digits, reads as thousands (12340000 units).
    sim("12.5", 125000);
    sim("12.50", 125000);
    sim("1.234", 12340000);
    // The smallest step is one unit: four decimal places are kept, and a fifth is refused
    // ("1,23456" below).
    sim("0,0001", 1);
    sim(",5", 5000);
    sim("12,", 120000);
    sim("00012,50", 125000);
    // Fourteen integer digits is the widest accepted amount. It gives 999999999999990000 units,
    // which is still below INT64_MAX; fifteen digits are refused below.
    sim("99999999999999", 999999999999990000LL);
    nao("vazio", QString());
    nao("brancos", QStringLiteral("   "));
    nao("letras", QStringLiteral("abc"));
    nao("so o simbolo", QStringLiteral("R$"));
    nao("so o sinal", QStringLiteral("-"));
    nao("so a virgula", QStringLiteral(","));
    nao("duas virgulas", QStringLiteral("12,345,6"));
    nao("cinco decimais", QStringLiteral("1,23456"));
    nao("pontos fora do lugar", QStringLiteral("1.23.4"));
    nao("grupo curto", QStringLiteral("1.23,45"));
    nao("ponto com quatro decimais", QStringLiteral("1.2345"));
    nao("letra no fim", QStringLiteral("12a"));
    nao("branco no meio", QStringLiteral("1 000"));
    nao("sinal depois da virgula", QStringLiteral("12,-5"));
    nao("dois sinais", QStringLiteral("--5"));
    nao("expoente", QStringLiteral("1e3"));
    nao("porcentagem", QStringLiteral("12,5%"));
    nao("quinze digitos", QStringLiteral("123456789012345"));
    // Only ASCII digits count. Arabic-Indic digits are refused even though Unicode classes them as
    // digits.
    nao("algarismos arabes", QString::fromUtf16(u"\u0661\u0662"));
  }
  void dinheiroLe() {
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QFETCH(qlonglong, unidades);
    const std::optional<Dinheiro> d = Dinheiro::le(texto);
    QCOMPARE(d.has_value(), valido);
    if (valido) QCOMPARE(d->unidades(), unidades);
    // leOuZero must agree with le on every row, answering zero units where le answers nothing.
    QCOMPARE(Dinheiro::leOuZero(texto).unidades(), valido ? unidades : 0);
  }

  void dinheiroFormata_data() {
    QTest::addColumn<qlonglong>("unidades");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zero") << 0LL << QStringLiteral("0,00");
    QTest::newRow("doze e cinquenta") << 125000LL << QStringLiteral("12,50");
    // formata shows whole centavos and rounds half away from zero: 12349 units is 1.2349 and shows
    // "1,23", while 12350 is 1.235 and shows "1,24".
    QTest::newRow("arredonda para baixo") << 12349LL << QStringLiteral("1,23");
    QTest::newRow("meio sobe") << 12350LL << QStringLiteral("1,24");
    QTest::newRow("negativo, meio desce") << -12350LL << QStringLiteral("-1,24");
    QTest::newRow("negativo para zero") << -12349LL << QStringLiteral("-1,23");
    // An amount that rounds to zero shows without a minus sign: -49 units gives "0,00", not
    // "-0,00".
    QTest::newRow("negativo quase zero") << -49LL << QStringLiteral("0,00");
    QTest::newRow("meio centavo negativo") << -50LL << QStringLiteral("-0,01");
    QTest::newRow("meio centavo") << 50LL << QStringLiteral("0,01");
    // formata never writes thousands separators, unlike what le accepts.
    QTest::newRow("sem separador de milhar") << 12345678900000LL << QStringLiteral("1234567890,00");
  }
  void dinheiroFormata() {
    QFETCH(qlonglong, unidades);
    QFETCH(QString, texto);
    const Dinheiro d = Dinheiro::deUnidades(unidades);
    QCOMPARE(d.formata(), texto);
    // What is shown reads back as the rounded amount.
    QCOMPARE(Dinheiro::le(texto)->unidades(), d.centavos() * 100);
  }

  void dinheiroContas() {
    const Dinheiro cem = *Dinheiro::le(QStringLiteral("100,00"));
    QCOMPARE(cem.porcentagem(*Dinheiro::le(QStringLiteral("2,5"))).formata(), QStringLiteral("2,50"));
    // porcentagem keeps all four decimals rather than rounding to centavos: 10% of 33,33 is 3,333,
    // which is 33330 units.
    QCOMPARE(Dinheiro::le(QStringLiteral("33,33"))->porcentagem(Dinheiro::deReais(10)).unidades(), 33330);
    // Half of 0,01 is 0,005, which is 50 units, and formata rounds that up to "0,01".
    QCOMPARE(Dinheiro::le(QStringLiteral("0,01"))->porcentagem(Dinheiro::deReais(50)).formata(), QStringLiteral("0,01"));
    QCOMPARE(Dinheiro::le(QStringLiteral("2,50"))->vezes(3).formata(), QStringLiteral("7,50"));
    const Dinheiro soma = *Dinheiro::le(QStringLiteral("0,10")) + *Dinheiro::le(QStringLiteral("0,20"));
    // Adding 0,10 and 0,20 gives exactly 0,30 because sums are taken in whole units, not floating
    // point.
    QCOMPARE(soma, *Dinheiro::le(QStringLiteral("0,30")));
    QCOMPARE((Dinheiro::deCentavos(500) - Dinheiro::deReais(7)).formata(), QStringLiteral("-2,00"));
  }

  // Arithmetic that would leave the range is refused, never wrapped.
  void dinheiroEstouro_data() {
    QTest::addColumn<int>("conta");
    QTest::newRow("vezes") << 0;
    QTest::newRow("vezes negativo") << 1;
    QTest::newRow("soma") << 2;
    QTest::newRow("diferenca") << 3;
    QTest::newRow("porcentagem") << 4;
    QTest::newRow("soma acumulada") << 5;
  }
  void dinheiroEstouro() {
    QFETCH(int, conta);
    // grande is 999999999999990000 units. Multiplied by 10 it is about 1e19, which is past
    // INT64_MAX (about 9.22e18), so rows 0 and 1 overflow either way.
    const Dinheiro grande = *Dinheiro::le(QStringLiteral("99999999999999"));  // 14 digits
    const Dinheiro maximo = Dinheiro::deUnidades(INT64_MAX);
    const Dinheiro minimo = Dinheiro::deUnidades(INT64_MIN);
    // Each row runs one operation so that every refusal is checked on its own row. The default
    // branch is also the row numbered 5.
    switch (conta) {
      case 0: QVERIFY_THROWS_EXCEPTION(EstouroDinheiro, grande.vezes(10)); break;
      case 1: QVERIFY_THROWS_EXCEPTION(EstouroDinheiro, grande.vezes(-10)); break;
      case 2: QVERIFY_THROWS_EXCEPTION(EstouroDinheiro, maximo + Dinheiro::deUnidades(1)); break;
      case 3: QVERIFY_THROWS_EXCEPTION(EstouroDinheiro, minimo - Dinheiro::deUnidades(1)); break;
      case 4: QVERIFY_THROWS_EXCEPTION(EstouroDinheiro, maximo.porcentagem(Dinheiro::deReais(200))); break;
      default: {
        Dinheiro d = maximo;
        // A refused += must throw before touching its left side; the comparison on the next line
        // checks that d still holds maximo.
        QVERIFY_THROWS_EXCEPTION(EstouroDinheiro, d += grande);
        QCOMPARE(d, maximo);
      }
    }
    // In range, the same operations answer as before.
    QCOMPARE(grande.vezes(9).formata(), QStringLiteral("899999999999991,00"));
    // 100% of INT64_MAX must come back exact, so the percentage must not overflow when its result
    // itself fits.
    QCOMPARE(maximo.porcentagem(Dinheiro::deReais(100)), maximo);
  }

  // What a price, deposit or interest box takes.
  void dinheiroCaixa_data() {
    QTest::addColumn<QString>("texto");
    // An empty string in the second column marks a refused input, since a refused value is
    // compared as an empty QString.
    QTest::addColumn<QString>("lido");  // "" when refused
    QTest::newRow("inteiro") << "7" << "7,00";
    QTest::newRow("centavos") << "12,50" << "12,50";
    QTest::newRow("uma casa") << "2,5" << "2,50";
    // A box value is shown back without thousands points, so the box text and the stored value
    // differ in form only.
    QTest::newRow("milhar") << "1.234,56" << "1234,56";
    QTest::newRow("reais") << "R$ 7,00" << "7,00";
    QTest::newRow("brancos") << " 3,00 " << "3,00";
    QTest::newRow("zero") << "0,00" << "0,00";
    // Boxes are stricter than le. The largest amount is 9.999.999,99, and negatives, a decimal
    // point, three decimal places and misplaced thousands points are all refused, although le
    // accepts several of them.
    QTest::newRow("maximo") << "9.999.999,99" << "9999999,99";
    QTest::newRow("alem do maximo") << "10.000.000,00" << "";
    QTest::newRow("quatorze digitos") << "99999999999999" << "";
    QTest::newRow("negativo") << "-5" << "";
    QTest::newRow("letras") << "abc" << "";
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("ponto decimal") << "12.5" << "";
    QTest::newRow("tres casas") << "1,234" << "";
    QTest::newRow("milhar mal posto") << "12.34,00" << "";
    QTest::newRow("so virgula") << "," << "";
  }
  void dinheiroCaixa() {
    QFETCH(QString, texto);
    QFETCH(QString, lido);
    const std::optional<Dinheiro> v = Dinheiro::leCaixa(texto);
    QCOMPARE(v ? v->formata() : QString(), lido);
  }

  // ---- dates and times ----

  void datas() {
    // Dates are formatted as day/month/year with zero padding, and an invalid QDate gives an empty
    // string.
    QCOMPARE(datas::formataData(QDate(2026, 3, 5)), QStringLiteral("05/03/2026"));
    QCOMPARE(datas::formataData(QDate()), QString());
    QCOMPARE(datas::formataHora(QTime(9, 5, 3)), QStringLiteral("09:05:03"));
    QCOMPARE(datas::formataHora(QTime(23, 0, 0)), QStringLiteral("23:00:00"));
    // datas reads the time from the environment's clock, so setting relogio fixes both "today" and
    // "now" for this test.
    amb->plataforma.relogio = QDateTime(QDate(2027, 1, 1), QTime(0, 0, 7));
    QCOMPARE(datas::dataHoje(), QStringLiteral("01/01/2027"));
    QCOMPARE(datas::horaAgora(), QStringLiteral("00:00:07"));
    QCOMPARE(datas::hoje(), QDate(2027, 1, 1));
  }

  void leData_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("data");
    QTest::newRow("guardada") << QStringLiteral("05/03/2026") << QDate(2026, 3, 5);
    // Single-digit day and month are accepted when reading, though formataData always writes two
    // digits.
    QTest::newRow("um digito") << QStringLiteral("5/3/2026") << QDate(2026, 3, 5);
    QTest::newRow("bissexto") << QStringLiteral("29/02/2028") << QDate(2028, 2, 29);
    QTest::newRow("brancos") << QStringLiteral(" 13/12/2026 ") << QDate(2026, 12, 13);
    QTest::newRow("dia inexistente") << QStringLiteral("31/02/2026") << QDate();
    QTest::newRow("29 de fevereiro comum") << QStringLiteral("29/02/2026") << QDate();
    QTest::newRow("mes 13") << QStringLiteral("01/13/2026") << QDate();
    // Only four-digit years are read, and ISO order is refused, so stored dates have the single
    // form dd/MM/yyyy.
    QTest::newRow("ano de dois digitos") << QStringLiteral("05/03/26") << QDate();
    QTest::newRow("iso") << QStringLiteral("2026-03-05") << QDate();
    QTest::newRow("vazia") << QString() << QDate();
  }
  void leData() {
    QFETCH(QString, texto);
    QFETCH(QDate, data);
    const auto d = datas::leData(texto);
    // A row expects a result exactly when its QDate is valid; invalid rows use QDate() to say
    // "refused".
    QCOMPARE(d.has_value(), data.isValid());
    if (d) QCOMPARE(*d, data);
  }

  void leHora_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QTime>("hora");
    QTest::newRow("guardada") << QStringLiteral("09:05:03") << QTime(9, 5, 3);
    // Seconds are optional when reading a time; a missing second reads as zero.
    QTest::newRow("sem segundos") << QStringLiteral("10:20") << QTime(10, 20);
    QTest::newRow("hora de um digito") << QStringLiteral("9:05") << QTime(9, 5);
    QTest::newRow("meia-noite") << QStringLiteral("00:00:00") << QTime(0, 0);
    // Each field is range-checked: hour 24, minute 60 and second 60 are all refused rather than
    // rolled over.
    QTest::newRow("24 horas") << QStringLiteral("24:00") << QTime();
    QTest::newRow("minuto 60") << QStringLiteral("12:60") << QTime();
    QTest::newRow("segundo 60") << QStringLiteral("12:00:60") << QTime();
    QTest::newRow("texto") << QStringLiteral("ab:cd") << QTime();
    QTest::newRow("vazia") << QString() << QTime();
  }
  void leHora() {
    QFETCH(QString, texto);
    QFETCH(QTime, hora);
    const auto t = datas::leHora(texto);
    QCOMPARE(t.has_value(), hora.isValid());
    if (t) QCOMPARE(*t, hora);
  }

  // ---- plates ----

  void placas_data() {
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<QString>("armazenada");
    QTest::addColumn<QString>("mostrada");
    QTest::addColumn<bool>("valida");
    // Columns hold the typed plate, its stored form (upper case, with blanks and dash removed),
    // its display form (a dash after the third character) and whether the pattern is valid.
    QTest::newRow("com traco") << QStringLiteral("ABC-1234") << QStringLiteral("ABC1234") << QStringLiteral("ABC-1234") << true;
    QTest::newRow("minusculas e branco") << QStringLiteral(" abc 1234 ") << QStringLiteral("ABC1234")
                                        << QStringLiteral("ABC-1234") << true;
    QTest::newRow("mercosul") << QStringLiteral("abc1d23") << QStringLiteral("ABC1D23") << QStringLiteral("ABC-1D23") << true;
    // Shown as the boxes would split it, never cut: a longer plate an older
    // build stored would read as another car's.
    QTest::newRow("curta") << QStringLiteral("AB-123") << QStringLiteral("AB123") << QStringLiteral("AB1-23") << false;
    QTest::newRow("longa") << QStringLiteral("ABC12345") << QStringLiteral("ABC12345") << QStringLiteral("ABC-12345")
                           << false;
    QTest::newRow("tres caracteres") << QStringLiteral("abc") << QStringLiteral("ABC") << QStringLiteral("ABC")
                                     << false;
    // valida checks each position: letters first, so "A1C1234" fails, and digits last, so
    // "ABC123X" fails. "ABC1D23" passes with a letter in the fifth place.
    QTest::newRow("digito no lugar da letra") << QStringLiteral("A1C1234") << QStringLiteral("A1C1234")
                                               << QStringLiteral("A1C-1234") << false;
    QTest::newRow("letra no fim") << QStringLiteral("ABC123X") << QStringLiteral("ABC123X") << QStringLiteral("ABC-123X")
                                  << false;
    QTest::newRow("vazia") << QString() << QString() << QString() << false;
  }
  void placas() {
    QFETCH(QString, digitada);
    QFETCH(QString, armazenada);
    QFETCH(QString, mostrada);
    QFETCH(bool, valida);
    QCOMPARE(placa::armazena(digitada), armazenada);
    QCOMPARE(placa::mostra(armazenada), mostrada);
    // Any spelling of one plate shows as that plate.
    QCOMPARE(placa::mostra(digitada), mostrada);
    QCOMPARE(placa::valida(armazenada), valida);
  }

  // A stored plate in the two boxes of the counter. Shown (a record's own
  // plate) it reads as placa::mostra splits it, whole also when longer, and
  // while neither box is edited the pair hands back the stored spelling, so
  // that an untouched save keeps it. Written (a plate handed to a window)
  // only when the boxes take it as it is; otherwise nothing is written and
  // the refusal names the plate as stored.
  void caixasdaplaca_data() {
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("letras");  // shown
    QTest::addColumn<QString>("resto");
    QTest::addColumn<bool>("escrita");  // written as handed on
    QTest::newRow("comum") << "ABC1234"
                           << "ABC"
                           << "1234" << true;
    QTest::newRow("minúsculas com traço") << "abc-1234"
                                          << "ABC"
                                          << "1234" << true;
    QTest::newRow("mercosul com ponto") << "kjo.4e55"
                                        << "KJO"
                                        << "4E55" << true;
    QTest::newRow("oito caracteres") << "DEF12345"
                                     << "DEF"
                                     << "12345" << false;
    QTest::newRow("mercosul de oito com traço") << "abc-1d234"
                                                << "ABC"
                                                << "1D234" << false;
    QTest::newRow("dígito entre as letras") << "D3F-1234"
                                            << "D3F"
                                            << "1234" << false;
  }
  void caixasdaplaca() {
    QFETCH(QString, guardada);
    QFETCH(QString, letras);
    QFETCH(QString, resto);
    QFETCH(bool, escrita);
    QWidget janela;
    // The boxes are created with 3 and 4 as their last argument, the same letters-and-characters
    // split that naocabe names in its message.
    QLineEdit* l = placa::caixa(QStringLiteral("txtplaca_0"), &janela, 3);
    QLineEdit* r = placa::caixa(QStringLiteral("txtplaca_1"), &janela, 4);
    // The boxes are paired before the stored plate is shown, so that guardada can report the
    // untouched spelling.
    placa::par(l, r);
    placa::mostraguardada(l, r, guardada);
    QCOMPARE(l->text(), letras);
    QCOMPARE(r->text(), resto);
    // Unedited, guardada returns the stored text exactly as given, lower case, dash, dot and all,
    // not the normalised form shown in the boxes.
    QCOMPARE(placa::guardada(l, r), std::optional<QString>(guardada));
    // Edited, the boxes hold the operator's plate, not the stored one.
    r->setFocus();
    r->selectAll();
    QTest::keyClicks(r, QStringLiteral("9876"));
    QCOMPARE(r->text(), QStringLiteral("9876"));
    // After any edit guardada answers nullopt, and the caller must then take the plate from the
    // box texts.
    QCOMPARE(placa::guardada(l, r), std::nullopt);

    // The boxes are emptied first so that a refused escreve can be seen leaving them empty.
    l->clear();
    r->clear();
    QCOMPARE(placa::escreve(l, r, guardada), escrita);
    QCOMPARE(l->text(), escrita ? letras : QString());
    QCOMPARE(r->text(), escrita ? resto : QString());
    // cabenascaixas must agree with escreve on the stored form, so that a caller can check before
    // writing.
    QCOMPARE(placa::cabenascaixas(placa::armazena(guardada)), escrita);
    QCOMPARE(placa::naocabe(guardada),
             QStringLiteral("A placa \"") + guardada +
                 QStringLiteral("\" não tem 3 letras e 4 caracteres e não foi escrita nas caixas da placa: "
                                "cortada, seria a de outro veículo."));
  }

  // ---- Windows-1252 files ----

  void codecTodosOsBytes() {
    QByteArray todos;
    for (int b = 0; b < 256; ++b) todos.append(char(b));
    const QString texto = codec::deCp1252(todos);
    QCOMPARE(texto.size(), 256);
    QCOMPARE(codec::paraCp1252(texto), todos);
    // Byte 0x80 maps to the euro sign, and 0x81, which Windows-1252 leaves undefined, maps to
    // U+0081, so all 256 bytes round-trip. 0x9F maps to U+0178.
    QCOMPARE(texto.at(0x80), QChar(0x20AC));
    QCOMPARE(texto.at(0x81), QChar(0x0081));
    QCOMPARE(texto.at(0x9F), QChar(0x0178));
    QCOMPARE(texto.at(0xE7), QChar(u'ç'));
    // Typographic dashes, curly quotes and the euro sign all have single-byte codes in
    // Windows-1252, so paraCp1252 writes them as one byte each.
    QCOMPARE(codec::paraCp1252(QStringLiteral("São Tomé – “x” €")), QByteArray("S\xe3o Tom\xe9 \x96 \x93x\x94 \x80"));
    // Each character with no Windows-1252 code becomes one "?", so two CJK characters give two
    // bytes.
    QCOMPARE(codec::paraCp1252(QStringLiteral("日本")), QByteArray("??"));
  }

  void codecArquivos() {
    const QString arquivo = amb->caminho(QStringLiteral("dados/teste.dat"));
    // gravaArquivo turns both lone LF and CR LF into CR LF, and it adds no break after the last
    // line.
    QVERIFY(codec::gravaArquivo(arquivo, QStringLiteral("Março\nAçaí\r\núltima")));
    QCOMPARE(conteudo(arquivo), QByteArray("Mar\xe7o\r\nA\xe7" "a\xed\r\n\xfaltima"));
    QVERIFY(codec::gravaLinhas(arquivo, {QStringLiteral("um"), QString(), QStringLiteral("três")}));
    // gravaLinhas ends every line, the last and empty ones included, with CR LF.
    QCOMPARE(conteudo(arquivo), QByteArray("um\r\n\r\ntr\xeas\r\n"));
    bool ok = false;
    // Reading drops the final line break instead of producing an empty last entry, so what
    // gravaLinhas wrote comes back unchanged.
    QCOMPARE(codec::leLinhas(arquivo, &ok), (QStringList{QStringLiteral("um"), QString(), QStringLiteral("três")}));
    QVERIFY(ok);
    // Files written elsewhere with LF alone read the same.
    {
      QFile f(arquivo);
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      // This is written directly through QFile, bypassing codec, to produce an LF-only file with a
      // raw Windows-1252 byte.
      f.write("a\nb\xe9\n");
    }
    QCOMPARE(codec::leLinhas(arquivo), (QStringList{QStringLiteral("a"), QStringLiteral("bé")}));
    // Failures answer false and leave nothing half-written.
    QVERIFY(!codec::gravaArquivo(amb->caminho(QStringLiteral("naoha/teste.dat")), QStringLiteral("x")));
    codec::leArquivo(amb->caminho(QStringLiteral("naoha/teste.dat")), &ok);
    QVERIFY(!ok);
    // A missing file reads as an empty list.
    QVERIFY(codec::leLinhas(amb->caminho(QStringLiteral("naoha.dat"))).isEmpty());
    // Hidden files are listed too, so any temporary file left beside teste.dat by the failed or
    // successful writes would make this list longer.
    QCOMPARE(QDir(amb->caminho(QStringLiteral("dados"))).entryList(QDir::Files | QDir::Hidden).filter(
                 QStringLiteral("teste")),
             QStringList{QStringLiteral("teste.dat")});
  }

  // ---- elapsed time and names ----

  void calculatempo_data() {
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("tempo");
    // The start time carries seconds and the end time does not. The rows fit hours and minutes
    // subtracted apart: 10:40 minus 08:15 gives 2 hours and 25 minutes.
    QTest::newRow("horas e minutos") << QStringLiteral("08:15:00") << QStringLiteral("10:40") << QStringLiteral("02:25");
    // A negative minute difference borrows an hour: 10:20 minus 08:50 is 2 hours and -30 minutes,
    // which becomes "01:30".
    QTest::newRow("minuto inicial maior") << QStringLiteral("08:50:00") << QStringLiteral("10:20") << QStringLiteral("01:30");
    // A negative hour difference gains 24: 01:10 minus 22:30 is -21 + 24 = 3 hours and -20
    // minutes, which borrows to "02:40".
    QTest::newRow("passa da meia-noite") << QStringLiteral("22:30:00") << QStringLiteral("01:10") << QStringLiteral("02:40");
    QTest::newRow("ate a meia-noite") << QStringLiteral("23:00:00") << QStringLiteral("00:00") << QStringLiteral("01:00");
    QTest::newRow("mesmo minuto") << QStringLiteral("10:20:00") << QStringLiteral("10:20") << QStringLiteral("00:00");
    QTest::newRow("mesma hora") << QStringLiteral("10:05:00") << QStringLiteral("10:45") << QStringLiteral("00:40");
    QTest::newRow("segundos ignorados") << QStringLiteral("10:00:59") << QStringLiteral("10:01") << QStringLiteral("00:01");
    // Within the same hour, an earlier end is not lifted by 24: 0 hours and -30 minutes borrows to
    // -1 hour and 30 minutes, shown as "-01:30".
    QTest::newRow("fim antes do inicio") << QStringLiteral("10:50:00") << QStringLiteral("10:20") << QStringLiteral("-01:30");
    QTest::newRow("vinte minutos depois da meia-noite") << QStringLiteral("23:50:00") << QStringLiteral("00:10")
                                                         << QStringLiteral("00:20");
    // Seconds in either time are dropped, not rounded: 19:59:59 counts as 19:59.
    QTest::newRow("fim com segundos") << QStringLiteral("07:00:00") << QStringLiteral("19:59:59") << QStringLiteral("12:59");
    QTest::newRow("vazios") << QString() << QString() << QStringLiteral("00:00");
  }
  void calculatempo() {
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, tempo);
    QCOMPARE(funcoesgerais::calculatempo(inicio, fim), tempo);
  }

  void nomesDeMesesEDias() {
    // Month names sit at indices 10 to 21 (10 is Janeiro, 21 is Dezembro); indices 1 to 9, and 22
    // and above, give an empty string.
    QCOMPARE(funcoesgerais::retornanomemes(1), QString());
    QCOMPARE(funcoesgerais::retornanomemes(9), QString());
    QCOMPARE(funcoesgerais::retornanomemes(10), QStringLiteral("Janeiro"));
    QCOMPARE(funcoesgerais::retornanomemes(12), QStringLiteral("Março"));
    QCOMPARE(funcoesgerais::retornanomemes(21), QStringLiteral("Dezembro"));
    QCOMPARE(funcoesgerais::retornanomemes(22), QString());
    QCOMPARE(funcoesgerais::retornadiasemana(0), QString());
    // Weekdays count from 1 for Domingo to 7 for Sábado; 0 and 8 give an empty string.
    QCOMPARE(funcoesgerais::retornadiasemana(1), QStringLiteral("Domingo"));
    QCOMPARE(funcoesgerais::retornadiasemana(3), QStringLiteral("Terça-Feira"));
    QCOMPARE(funcoesgerais::retornadiasemana(7), QStringLiteral("Sábado"));
    QCOMPARE(funcoesgerais::retornadiasemana(8), QString());
  }

  void dataporextenso_data() {
    QTest::addColumn<QDate>("data");
    QTest::addColumn<bool>("comdiasemana");
    QTest::addColumn<QString>("texto");
    QTest::newRow("domingo") << QDate(2026, 12, 13) << true << QStringLiteral("Domingo, 13 de Dezembro de 2026");
    QTest::newRow("sem dia da semana") << QDate(2026, 12, 13) << false << QStringLiteral("13 de Dezembro de 2026");
    // The day has no leading zero, and the weekday and month names come capitalised as
    // retornadiasemana and retornanomemes give them.
    QTest::newRow("dia sem zero") << QDate(2026, 3, 5) << true << QStringLiteral("Quinta-Feira, 5 de Março de 2026");
    QTest::newRow("sabado") << QDate(2026, 12, 19) << true << QStringLiteral("Sábado, 19 de Dezembro de 2026");
    QTest::newRow("segunda") << QDate(2026, 12, 14) << true << QStringLiteral("Segunda-Feira, 14 de Dezembro de 2026");
  }
  void dataporextenso() {
    QFETCH(QDate, data);
    QFETCH(bool, comdiasemana);
    QFETCH(QString, texto);
    QCOMPARE(funcoesgerais::dataporextenso(data, comdiasemana), texto);
  }

  // ---- report text ----

  void completa_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("tamanho");
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<QString>("direita");
    QTest::addColumn<QString>("esquerda");
    // Right-filling pads after the text and left-filling pads before it. Too-long text keeps its
    // first characters in both directions: "abcdef" at width 4 gives "abcd".
    QTest::newRow("preenche") << QStringLiteral("abc") << 5.0 << QStringLiteral(".") << QStringLiteral("abc..")
                              << QStringLiteral("..abc");
    QTest::newRow("corta o comeco") << QStringLiteral("abcdef") << 4.0 << QStringLiteral(".") << QStringLiteral("abcd")
                                    << QStringLiteral("abcd");
    QTest::newRow("exato") << QStringLiteral("abcd") << 4.0 << QStringLiteral("x") << QStringLiteral("abcd")
                           << QStringLiteral("abcd");
    QTest::newRow("vazio") << QString() << 3.0 << QStringLiteral("-") << QStringLiteral("---") << QStringLiteral("---");
    // Only the first character of the fill string is used.
    QTest::newRow("primeiro caractere") << QStringLiteral("ab") << 4.0 << QStringLiteral("*#") << QStringLiteral("ab**")
                                        << QStringLiteral("**ab");
    QTest::newRow("rotulo") << QStringLiteral("estacionamento") << 15.0 << QStringLiteral(" ")
                            << QStringLiteral("estacionamento ") << QStringLiteral(" estacionamento");
    QTest::newRow("acentos contam um") << QStringLiteral("Endereço") << 10.0 << QStringLiteral(" ")
                                       << QStringLiteral("Endereço  ") << QStringLiteral("  Endereço");
    // A zero or negative width gives an empty string, not the whole text.
    QTest::newRow("tamanho zero") << QStringLiteral("abc") << 0.0 << QStringLiteral(".") << QString() << QString();
    QTest::newRow("tamanho negativo") << QStringLiteral("abc") << -2.0 << QStringLiteral(".") << QString() << QString();
    // A character outside the basic plane is one character, never cut in two.
    const QString nota = QString::fromUtf8("\xF0\x9D\x84\x9E");  // U+1D11E
    // The width counts characters, not UTF-16 units: "abc" plus the note is four characters, so
    // the cut falls after the surrogate pair.
    QTest::newRow("fora do plano no limite") << QStringLiteral("abc") + nota + QStringLiteral("de") << 4.0
                                             << QStringLiteral(".") << QStringLiteral("abc") + nota
                                             << QStringLiteral("abc") + nota;
    QTest::newRow("fora do plano preenche") << QStringLiteral("ab") + nota << 4.0 << QStringLiteral(".")
                                            << QStringLiteral("ab") + nota + QStringLiteral(".")
                                            << QStringLiteral(".ab") + nota;
    // A column holds one line: breaks and other control characters are blanks.
    QTest::newRow("quebra de linha") << QStringLiteral("a\r\nb\tc") << 6.0 << QStringLiteral(".")
                                     << QStringLiteral("a b c.") << QStringLiteral(".a b c");
  }
  void completa() {
    QFETCH(QString, texto);
    QFETCH(double, tamanho);
    QFETCH(QString, caractere);
    QFETCH(QString, direita);
    QFETCH(QString, esquerda);
    QCOMPARE(funcoesgerais::completadireita(texto, tamanho, caractere), direita);
    QCOMPARE(funcoesgerais::completaesquerda(texto, tamanho, caractere), esquerda);
  }

  // Text of a single-line box as a record stores it.
  void umalinha_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("linha");
    QTest::newRow("sem quebra") << QStringLiteral("Troco extra") << QStringLiteral("Troco extra");
    // A CR LF pair collapses to one blank, but a lone LF or a lone CR each become one blank.
    QTest::newRow("CR LF") << QStringLiteral("Troco\r\nextra") << QStringLiteral("Troco extra");
    QTest::newRow("LF e CR") << QStringLiteral("a\nb\rc") << QStringLiteral("a b c");
    // DEL (0x7f) and NEL (0x85) are control characters, and each becomes its own blank, which
    // gives the two blanks before "c".
    QTest::newRow("tab e controles") << QStringLiteral("a\tb") + QChar(0x7f) + QChar(0x85) + QStringLiteral("c")
                                     << QStringLiteral("a b  c");
    // The Unicode line and paragraph separators also become blanks, including the one at the end
    // of the text.
    QTest::newRow("separadores Unicode") << QStringLiteral("a") + QChar(0x2028) + QStringLiteral("b") + QChar(0x2029)
                                         << QStringLiteral("a b ");
    QTest::newRow("acentos ficam") << QStringLiteral("Depósito à vista") << QStringLiteral("Depósito à vista");
  }
  void umalinha() {
    QFETCH(QString, texto);
    QFETCH(QString, linha);
    QCOMPARE(funcoesgerais::umalinha(texto), linha);
  }

  void cabecalho_data() {
    QTest::addColumn<QVariant>("rua");
    QTest::addColumn<QVariant>("bairro");
    QTest::addColumn<QVariant>("cidade");
    QTest::addColumn<QVariant>("tel");
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QString>("telefone");
    const QVariant nulo;
    // Address parts are joined with " ,". A null bairro is skipped ("Rua A ,X"), but a null rua
    // leaves the whole address empty even when bairro and cidade are set.
    QTest::newRow("completo") << QVariant(QStringLiteral("Rua A")) << QVariant(QStringLiteral("Centro"))
                              << QVariant(QStringLiteral("Rio")) << QVariant(QStringLiteral("2222-0000"))
                              << QStringLiteral("Rua A ,Centro ,Rio") << QStringLiteral("2222-0000");
    QTest::newRow("rua nula") << nulo << QVariant(QStringLiteral("Centro")) << QVariant(QStringLiteral("Rio"))
                              << QVariant(QStringLiteral("1")) << QString() << QStringLiteral("1");
    QTest::newRow("bairro nulo") << QVariant(QStringLiteral("Rua A")) << nulo << QVariant(QStringLiteral("X")) << nulo
                                 << QStringLiteral("Rua A ,X") << QString();
    QTest::newRow("so a rua") << QVariant(QStringLiteral("Rua A")) << nulo << nulo << nulo << QStringLiteral("Rua A")
                              << QString();
    QTest::newRow("tudo nulo") << nulo << nulo << nulo << nulo << QString() << QString();
  }
  void cabecalho() {
    QFETCH(QVariant, rua);
    QFETCH(QVariant, bairro);
    QFETCH(QVariant, cidade);
    QFETCH(QVariant, tel);
    QFETCH(QString, endereco);
    QFETCH(QString, telefone);
    const QSqlDatabase db = funcoesconexao::abreconexaoestacionamento();
    // With no row in the table, the header is an empty string.
    QCOMPARE(funcoesgerais::cabecalhorelatorio(), QString());
    // "sobra" is set along with the others; the expected header does not show it.
    banco::insere(db, QStringLiteral("estacionamento"),
                  {{QStringLiteral("sobra"), QStringLiteral("1")},
                   {QStringLiteral("fantasia"), QStringLiteral("Estacionamento Central")},
                   {QStringLiteral("rua"), rua},
                   {QStringLiteral("bairro"), bairro},
                   {QStringLiteral("cidade"), cidade},
                   {QStringLiteral("tel"), tel}});
    // A second row never shows.
    banco::insere(db, QStringLiteral("estacionamento"), {{QStringLiteral("fantasia"), QStringLiteral("Outro")}});
    // The separator is 98 dashes. The header opens with CR LF and ends with the dashes, with no
    // final line break.
    const QString tracos(98, QLatin1Char('-'));
    const QString esperado = QStringLiteral("\r\n") + tracos + QStringLiteral("\r\n") +
                             QStringLiteral("estacionamento : Estacionamento Central\r\n") +
                             QStringLiteral("Endereço       : ") + endereco + QStringLiteral("\r\n") +
                             QStringLiteral("Tel            : ") + telefone + QStringLiteral("\r\n") + tracos;
    QCOMPARE(funcoesgerais::cabecalhorelatorio(), esperado);
    QCOMPARE(funcoesgerais::separadorrelatorio(), tracos);
  }

  void cabecalhoSemTabelaVaiAoChamador() {
    banco::executa(amb->cadastros(), QStringLiteral("DROP TABLE estacionamento"));
    // When the table is missing, the database error propagates to the caller as ErroBanco instead
    // of being reported inside cabecalhorelatorio.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, funcoesgerais::cabecalhorelatorio());
    // No message was queued on the platform, so the failure is left entirely to the caller.
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  // ---- small pieces ----

  void descricaoVeiculo_data() {
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("descricao");
    QTest::newRow("completa") << QStringList{"Fiat", "Uno", "2010", "1.0"} << QStringLiteral("Fiat Uno 2010 1.0");
    // Each field after the first is prefixed with a blank only when it is not empty, so an empty
    // first field leaves a leading blank, as in " Uno".
    QTest::newRow("so a marca") << QStringList{"", "Uno", "", ""} << QStringLiteral(" Uno");
    QTest::newRow("so o fabricante") << QStringList{"Fiat", "", "", ""} << QStringLiteral("Fiat");
    QTest::newRow("marca e potencia") << QStringList{"", "Uno", "", "1.0"} << QStringLiteral(" Uno 1.0");
    QTest::newRow("nenhum") << QStringList{"", "", "", ""} << QString();
  }
  void descricaoVeiculo() {
    QFETCH(QStringList, campos);
    QFETCH(QString, descricao);
    QCOMPARE(funcoesgerais::descricaoveiculo(campos[0], campos[1], campos[2], campos[3]), descricao);
  }

  void fotos() {
    const QString pasta = amb->pasta() + QStringLiteral("fotos/");
    // Kind 1 gives code + "p" or "g" and kind 2 adds "C" before it. Any other kind, 0 or 3 here,
    // gives an empty path.
    QCOMPARE(funcoesgerais::fotopequena(1, QStringLiteral("00012")), pasta + QStringLiteral("00012p.jpg"));
    QCOMPARE(funcoesgerais::fotogrande(1, QStringLiteral("00012")), pasta + QStringLiteral("00012g.jpg"));
    QCOMPARE(funcoesgerais::fotopequena(2, QStringLiteral("00012")), pasta + QStringLiteral("00012Cp.jpg"));
    QCOMPARE(funcoesgerais::fotogrande(2, QStringLiteral("00012")), pasta + QStringLiteral("00012Cg.jpg"));
    QCOMPARE(funcoesgerais::fotopequena(3, QStringLiteral("00012")), QString());
    QCOMPARE(funcoesgerais::fotogrande(0, QStringLiteral("00012")), QString());
    // A code can never lead out of the photo folder.
    const QString fora = funcoesgerais::fotogrande(2, QStringLiteral("../../etc/x"));
    // Whatever the code contains, the result must lie directly inside the photo folder with no
    // further slash. The path is printed if the check fails.
    QVERIFY2(fora.startsWith(pasta) && !fora.mid(pasta.size()).contains(QLatin1Char('/')), qPrintable(fora));
  }

  void nomeSeguro_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("nome");
    QTest::newRow("codigo") << QStringLiteral("00012") << QStringLiteral("00012");
    // Slashes and ".." steps are removed rather than resolved, so only the remaining name
    // characters stay: "etcpasswd".
    QTest::newRow("subindo pastas") << QStringLiteral("../../etc/passwd") << QStringLiteral("etcpasswd");
    // Backslashes are removed the same way, while a dot inside the name, as in "win.ini", is kept.
    QTest::newRow("barra invertida") << QStringLiteral("..\\..\\win.ini") << QStringLiteral("win.ini");
    QTest::newRow("caracteres proibidos") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("abcdefgh");
    // A name made only of dots gives an empty string.
    QTest::newRow("so pontos") << QStringLiteral("..") << QString();
    QTest::newRow("acentos ficam") << QStringLiteral("relatório março.txt") << QStringLiteral("relatório março.txt");
    // Control characters are dropped here, unlike umalinha and completa, which turn them into
    // blanks.
    QTest::newRow("controle") << QStringLiteral("a\nb\tc") << QStringLiteral("abc");
  }
  void nomeSeguro() {
    QFETCH(QString, texto);
    QFETCH(QString, nome);
    QCOMPARE(funcoesgerais::nomeseguro(texto), nome);
  }
};

QTEST_MAIN(TesteAuxiliares)
#include "test_auxiliares.moc"
