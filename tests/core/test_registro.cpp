// Settings layer, restore of the defaults, option-group getters, data folder,
// file test and the signed-in operator.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QtTest>
#include <memory>

#include "core/codec.h"
#include "core/encriptar.h"
#include "core/gerais.h"
#include "core/registro.h"
#include "tests/support/ambiente.h"
#include "tests/support/arquivos.h"

namespace {
// These keys use registry-path form; the settings layer maps them to the INI groups textopadrao
// and opcoes. kCurrentf holds the scrambled operator code under the key cod.
const QString kTexto = QStringLiteral("Software\\TolvanePV\\textopadrao");
const QString kOpcoes = QStringLiteral("Software\\TolvanePV\\opcoes");
const QString kCurrentf = QStringLiteral("Software\\TolvanePV\\currentf");

}  // namespace

class TesteRegistro : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The settings file as a machine that never ran the program has it.
  void semConfiguracoes() { QFile::remove(amb->arquivoConfiguracoes()); }
  // The temporary folder that holds the settings file and the data folder.
  QString raiz() const { return QFileInfo(amb->arquivoConfiguracoes()).absolutePath(); }

 private slots:
  // A fresh environment per test; cleanup destroys it before the next one.
  void init() { amb = std::make_unique<AmbienteTeste>(false); }
  void cleanup() { amb.reset(); }

  void ausentesLemVazio() {
    // With no settings file, every getter returns its empty value (empty text, false, an invalid
    // value or 0), and none of them creates the file.
    semConfiguracoes();
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QString());
    QVERIFY(!funcoesregistro::leopcao(QStringLiteral("03")));
    QVERIFY(!funcoesregistro::leopcao(QStringLiteral("subcodauto")));
    QVERIFY(!funcoesregistro::levalorregistro(kOpcoes, QStringLiteral("01")).isValid());
    QVERIFY(!funcoesregistro::existechaveregistro(kOpcoes));
    QCOMPARE(funcoesgerais::retornaleitor(), 0);
    QCOMPARE(funcoesgerais::retornacontrole(), 0);
    // The maker's option is read, never written.
    QVERIFY(!funcoesregistro::paraBooleano(
        funcoesregistro::levalorregistro(QStringLiteral("Software\\Tolvane\\opcoes"), QStringLiteral("31"))));
    QVERIFY(!QFile::exists(amb->arquivoConfiguracoes()));
  }

  void nomesSemDistincaoDeCaixa() {
    // Key names match without regard to case. Writing "tEMPO" replaces the stored "Tempo" instead
    // of adding a second key.
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("Tempo"), QStringLiteral("15")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("TEMPO")), QStringLiteral("15"));
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("tEMPO"), QStringLiteral("20")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("20"));
    // One value, not two spellings of it.
    QSettings s(amb->arquivoConfiguracoes(), QSettings::IniFormat);
    s.beginGroup(QStringLiteral("textopadrao"));
    QStringList tempos;
    for (const QString& k : s.childKeys())
      if (k.compare(QLatin1String("tempo"), Qt::CaseInsensitive) == 0) tempos << k;
    QCOMPARE(tempos.size(), 1);
  }

  void gruposSemDistincaoDeCaixaEBarraInicial() {
    semConfiguracoes();
    // A file written by hand with mixed-case group names; lookups find the groups regardless of
    // case.
    grava(amb->arquivoConfiguracoes(), "[TextoPadrao]\nPortaCom=COM3\n[OPCOES]\n03=true\n");
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("portacom")), QStringLiteral("COM3"));
    QVERIFY(funcoesregistro::leopcao(QStringLiteral("03")));
    QVERIFY(funcoesregistro::existechaveregistro(QStringLiteral("\\software\\tolvanepv\\opcoes")));
    // A leading backslash names the same key.
    QVERIFY(funcoesregistro::gravavalorregistro(QStringLiteral("\\Software\\TolvanePV\\opcoes"), QStringLiteral("04"),
                                                true));
    // A bool written through gravavalorregistro is stored as the text "True".
    QCOMPARE(funcoesregistro::levalorregistro(kOpcoes, QStringLiteral("04")).toString(), QStringLiteral("True"));
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM4")));
    const QByteArray ini = conteudo(amb->arquivoConfiguracoes());
    // The write reuses the existing [TextoPadrao] group instead of adding a lowercase one, and
    // keeps the key's stored spelling, PortaCom.
    QVERIFY2(!ini.contains("[textopadrao]"), ini.constData());
    QVERIFY2(ini.contains("PortaCom=COM4"), ini.constData());
  }

  void chaveDoFabricanteSeparada() {
    // The key Software\Tolvane\opcoes is a separate group from the program's opcoes: option 31
    // written there leaves leopcao("31") false.
    QVERIFY(funcoesregistro::gravavalorregistro(QStringLiteral("Software\\Tolvane\\opcoes"), QStringLiteral("31"),
                                                true));
    QVERIFY(funcoesregistro::paraBooleano(
        funcoesregistro::levalorregistro(QStringLiteral("Software\\Tolvane\\opcoes"), QStringLiteral("31"))));
    QVERIFY(!funcoesregistro::leopcao(QStringLiteral("31")));
  }

  void textosVoltamInteiros_data() {
    // Each row holds text that the INI format or QSettings treats specially, and it must come back
    // unchanged. These include blanks at the ends, commas (which QSettings reads as a list), ';'
    // and '#' comment starts, the '@' prefix QSettings uses for typed values, control characters
    // and line breaks.
    QTest::addColumn<QString>("texto");
    QTest::newRow("300 caracteres") << QString(300, QLatin1Char('x'));
    QTest::newRow("caminho Windows") << QStringLiteral("C:\\TolvanePV\\logo.jpg");
    QTest::newRow("grupo com branco") << QStringLiteral(" 2");
    QTest::newRow("brancos nas pontas") << QStringLiteral("  a b  ");
    QTest::newRow("virgula") << QStringLiteral("150,00");
    QTest::newRow("virgulas e ponto e virgula") << QStringLiteral("a,b;c=d");
    QTest::newRow("aspas") << QStringLiteral("\"citado\" e 'só'");
    QTest::newRow("arroba") << QStringLiteral("@Invalid()");
    QTest::newRow("lista de arroba") << QStringLiteral("@ByteArray(x)");
    QTest::newRow("cerquilha") << QStringLiteral("#não é comentário");
    QTest::newRow("acentos") << QStringLiteral("Março, São Paulo – €");
    QTest::newRow("controles") << QString::fromUtf16(u"a\u0001b\tc\u0081d\u00ff");
    QTest::newRow("linhas") << QStringLiteral("um\r\ndois\nfim");
    // "05" and "true" must come back as text, not turned into a number or a bool.
    QTest::newRow("numero") << QStringLiteral("05");
    QTest::newRow("true como texto") << QStringLiteral("true");
  }
  void textosVoltamInteiros() {
    QFETCH(QString, texto);
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("caminhologo"), texto));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhologo")), texto);
    // Through a settings object of its own, as another program would read it.
    QCOMPARE(funcoesregistro::levalorregistro(kTexto, QStringLiteral("CAMINHOLOGO")).toString(), texto);

    // The file stays in the INI format Qt reads and writes: a copy read by
    // QSettings gives the same text, and a value QSettings wrote reads back.
    const QString copia = raiz() + QStringLiteral("/copia.ini");
    // A copy is read with plain QSettings, as another program using Qt would read the file.
    QVERIFY(QFile::copy(amb->arquivoConfiguracoes(), copia));
    {
      QSettings s(copia, QSettings::IniFormat);
      QCOMPARE(s.value(QStringLiteral("textopadrao/caminhologo")).toString(), texto);
      // Leaves a value written by QSettings itself in the copy.
      s.setValue(QStringLiteral("textopadrao/sinal"), texto);
    }
    // The copy replaces the settings file, so the program now reads a file that QSettings wrote
    // last.
    QFile::remove(amb->arquivoConfiguracoes());
    QVERIFY(QFile::copy(copia, amb->arquivoConfiguracoes()));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("sinal")), texto);
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhologo")), texto);
  }

  // A change rewrites its own line in the encoding the file has and keeps
  // every other line, comments included.
  void arquivoMantemCodificacaoEComentarios_data() {
    QTest::addColumn<bool>("cp1252");
    QTest::addColumn<QString>("fim");
    QTest::newRow("windows-1252, CR LF") << true << QStringLiteral("\r\n");
    QTest::newRow("utf-8, LF") << false << QStringLiteral("\n");
  }
  void arquivoMantemCodificacaoEComentarios() {
    QFETCH(bool, cp1252);
    QFETCH(QString, fim);
    // Builds the whole expected file: a comment line, a '#' line, a line without '=' and a blank
    // line, all kept. A new key is inserted at index 5, just after tempo, the last key line of its
    // group, and before the foreign line.
    auto texto = [&](const QString& tempo, const QString& novo) {
      QStringList l{QStringLiteral("; Configurações da Estação Três"), QStringLiteral("[textopadrao]"),
                    QStringLiteral("razao=Estacionamento São João"), QStringLiteral("# ajuste de março"),
                    QStringLiteral("tempo=") + tempo, QStringLiteral("linha de outro programa"), QString(),
                    QStringLiteral("[opcoes]"), QStringLiteral("03=true")};
      if (!novo.isEmpty()) l.insert(5, novo);
      return l.join(fim) + fim;
    };
    // The bytes of the file in the encoding under test: Windows-1252 through codec::paraCp1252, or
    // UTF-8.
    auto bytes = [&](const QString& t) { return cp1252 ? codec::paraCp1252(t) : t.toUtf8(); };
    grava(amb->arquivoConfiguracoes(), bytes(texto(QStringLiteral("10"), QString())));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("razao")), QStringLiteral("Estacionamento São João"));
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("15")));
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("cidade"), QStringLiteral("Niterói")));
    // A whole-file byte comparison: only the tempo line changed and the cidade line was added, in
    // the same encoding and with the same line endings.
    QCOMPARE(conteudo(amb->arquivoConfiguracoes()),
             bytes(texto(QStringLiteral("15"), QStringLiteral("cidade=Niterói"))));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("razao")), QStringLiteral("Estacionamento São João"));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("cidade")), QStringLiteral("Niterói"));
    QVERIFY(funcoesregistro::leopcao(QStringLiteral("03")));
  }

  // A character Windows-1252 lacks turns the file to UTF-8 with every accent kept.
  void caractereForaDoWindows1252() {
    // The arrow has no place in Windows-1252, so the whole file must be rewritten as UTF-8. The
    // accented line written earlier then appears as UTF-8 bytes.
    grava(amb->arquivoConfiguracoes(), codec::paraCp1252(QStringLiteral("[textopadrao]\r\nrazao=São João\r\n")));
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("rodape"), QStringLiteral("→ saída")));
    const QByteArray b = conteudo(amb->arquivoConfiguracoes());
    QVERIFY2(b.contains(QStringLiteral("razao=São João").toUtf8()), b.constData());
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("rodape")), QStringLiteral("→ saída"));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("razao")), QStringLiteral("São João"));
  }

  // A file that is not a settings file at all is never written over, and
  // the failure names it.
  void arquivoIlegivelNaoESobrescrito_data() {
    QTest::addColumn<QByteArray>("bytes");
    // The explicit length of 20 keeps the embedded zero bytes, which a plain C string would cut
    // short.
    QTest::newRow("binario") << QByteArray("\x00\x01\x02[textopadrao]\ntempo=1\n\xff", 20);
    QTest::newRow("texto sem valores") << QByteArray("isto não é\num arquivo de configurações\n");
  }
  void arquivoIlegivelNaoESobrescrito() {
    QFETCH(QByteArray, bytes);
    grava(amb->arquivoConfiguracoes(), bytes);
    QVERIFY(!funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("15")));
    QCOMPARE(conteudo(amb->arquivoConfiguracoes()), bytes);
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QString());
    // textofalhagravacao gives the reason for the last failed write; it names the file and says
    // the file was not changed.
    const QString motivo = funcoesregistro::textofalhagravacao();
    QVERIFY2(motivo.contains(amb->arquivoConfiguracoes()) && motivo.contains(QStringLiteral("não foi alterado")),
             qPrintable(motivo));
    // The queued answer Sim confirms the restore, which then fails, and its message names the
    // file.
    amb->plataforma.respostas << Resposta::Sim;
    QVERIFY(!funcoesgerais::restaurapadroes(true));
    QVERIFY(amb->plataforma.ultimaMensagem().contains(amb->arquivoConfiguracoes()));
    QCOMPARE(conteudo(amb->arquivoConfiguracoes()), bytes);
  }

  // What an interrupted write left beside the file goes at the next write;
  // other files stay.
  void temporariosDeGravacaoInterrompida() {
    const QString arquivo = amb->arquivoConfiguracoes();
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("10")));
    // After these leftovers are planted, the next write removes ".gravando" and ".Ab12Cd" but
    // keeps ".bak" and ".lock.bak".
    for (const char* resto : {".gravando", ".Ab12Cd", ".bak", ".lock.bak"}) grava(arquivo + QLatin1String(resto), "x");
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("15")));
    QVERIFY(!QFile::exists(arquivo + QStringLiteral(".gravando")));
    QVERIFY(!QFile::exists(arquivo + QStringLiteral(".Ab12Cd")));
    QVERIFY(QFile::exists(arquivo + QStringLiteral(".bak")));
    QVERIFY(QFile::exists(arquivo + QStringLiteral(".lock.bak")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("15"));
  }

  void gravacaoRespondeSeGravou() {
    // A settings file whose folder cannot exist: a regular file stands in its way.
    const QString bloqueio = raiz() + QStringLiteral("/bloqueio");
    grava(bloqueio, "x");
    // PARVELA_SETTINGS points the settings layer at another file. Here that file's folder would be
    // "bloqueio", which is a regular file, so it can't be made.
    qputenv("PARVELA_SETTINGS", (bloqueio + QStringLiteral("/TolvanePV.ini")).toLocal8Bit());
    QVERIFY(!funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("15")));
    QVERIFY(!funcoesregistro::gravaopcao(QStringLiteral("03"), true));
    QVERIFY(!funcoesregistro::gravaoperadoratual(QStringLiteral("00012")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QString());
    // The data folder still answers its default, never an empty text.
    QCOMPARE(funcoesgerais::retornacaminhopadrao(), funcoesgerais::caminhopadraoinicial() + QLatin1Char('/'));
    // Once the folder can be made, the writes that answered false stay unwritten.
    QVERIFY(QFile::remove(bloqueio));
    // Once the blocking file is gone, the folder can be created. The first write that succeeds
    // must contain only its own key.
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM2")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("portacom")), QStringLiteral("COM2"));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QString());
    QVERIFY(!funcoesregistro::leopcao(QStringLiteral("03")));
    QCOMPARE(funcoesregistro::leoperadoratual(), QString());
  }

  void gravacaoEmPastaSomenteLeitura() {
    const QString pasta = raiz() + QStringLiteral("/somenteleitura");
    QVERIFY(QDir().mkpath(pasta));
    const QString arquivo = pasta + QStringLiteral("/TolvanePV.ini");
    grava(arquivo, "[textopadrao]\ntempo=10\n");
    // Write permission is taken from both the folder and the file. If this user can still write,
    // for example as an administrator, the probe file detects it.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner);
    QFile::setPermissions(arquivo, QFile::ReadOwner);
    QFile sonda(pasta + QStringLiteral("/sonda"));
    const bool podeEscrever = sonda.open(QIODevice::WriteOnly);
    if (podeEscrever) {
      sonda.close();
      sonda.remove();
    }
    qputenv("PARVELA_SETTINGS", arquivo.toLocal8Bit());
    const bool gravou = funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("15"));
    const QString lido = funcoesregistro::letextopadrao(QStringLiteral("tempo"));
    // Permissions are restored before any check, so a failing check doesn't leave a folder the
    // temporary cleanup can't delete.
    QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    // Whatever the machine allows, the answer tells the truth.
    QCOMPARE(gravou, lido == QLatin1String("15"));
    if (podeEscrever) QSKIP("this user writes in read-only folders; only the truth of the answer was checked");
    QVERIFY(!gravou);
    QCOMPARE(lido, QStringLiteral("10"));
    // The refused value does not reach the file with the next write that works.
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM2")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("10"));
  }

  void nadaEmCache() {
    QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("15")));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("15"));
    // Another program rewrites the file.
    grava(amb->arquivoConfiguracoes(), "[textopadrao]\ntempo=7\ncaminhopadrao=/outra/pasta\n[opcoes]\n11=True\n");
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("7"));
    QVERIFY(funcoesregistro::leopcao(QStringLiteral("11")));
    QCOMPARE(funcoesgerais::retornacaminhopadrao(), QStringLiteral("/outra/pasta/"));
  }

  void escritoresSimultaneosNaoSePerdem() {
    // Two writers at once (two programs on one machine): every change stays.
    auto escreve = [](const QString& prefixo) {
      // Each thread writes 40 keys with its own prefix and ignores the results. All 80 values must
      // be present afterwards, so a read-modify-write by one writer must not drop the other's
      // keys.
      for (int i = 0; i < 40; ++i) funcoesregistro::gravatextopadrao(prefixo + QString::number(i), QString::number(i));
    };
    std::unique_ptr<QThread> a(QThread::create(escreve, QStringLiteral("a")));
    std::unique_ptr<QThread> b(QThread::create(escreve, QStringLiteral("b")));
    a->start();
    b->start();
    QVERIFY(a->wait(20000));
    QVERIFY(b->wait(20000));
    for (int i = 0; i < 40; ++i) {
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("a%1").arg(i)), QString::number(i));
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("b%1").arg(i)), QString::number(i));
    }
  }

  void opcoes_data() {
    // How option text is read: true and false in any case; -1 and 1 as true; 0, empty text and any
    // other text as false.
    QTest::addColumn<QByteArray>("guardado");
    QTest::addColumn<bool>("lido");
    QTest::newRow("True") << QByteArray("True") << true;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("TRUE") << QByteArray("TRUE") << true;
    QTest::newRow("False") << QByteArray("False") << false;
    QTest::newRow("fALSE") << QByteArray("fALSE") << false;
    QTest::newRow("-1") << QByteArray("-1") << true;
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("vazio") << QByteArray("") << false;
    QTest::newRow("texto") << QByteArray("sim") << false;
  }
  void opcoes() {
    QFETCH(QByteArray, guardado);
    QFETCH(bool, lido);
    grava(amb->arquivoConfiguracoes(), "[opcoes]\n03=" + guardado + "\n");
    QCOMPARE(funcoesregistro::leopcao(QStringLiteral("03")), lido);
  }

  void opcaoGravadaComoTexto() {
    semConfiguracoes();
    // Options are stored as the text "True" or "False", not as numbers.
    QVERIFY(funcoesregistro::gravaopcao(QStringLiteral("07"), true));
    QVERIFY(conteudo(amb->arquivoConfiguracoes()).contains("07=True"));
    QVERIFY(funcoesregistro::leopcao(QStringLiteral("07")));
    QVERIFY(funcoesregistro::gravaopcao(QStringLiteral("07"), false));
    QVERIFY(conteudo(amb->arquivoConfiguracoes()).contains("07=False"));
    QVERIFY(!funcoesregistro::leopcao(QStringLiteral("07")));
  }

  void restauraSemPerguntar() {
    using funcoesregistro::gravaopcao;
    using funcoesregistro::gravatextopadrao;
    using funcoesregistro::leopcao;
    using funcoesregistro::letextopadrao;
    // Before the restore, options 01 to 22 are set to true when even and false when odd, along
    // with other values that differ from the defaults.
    for (int i = 1; i <= 22; ++i) gravaopcao(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), i % 2 == 0);
    gravaopcao(QStringLiteral("subcodauto"), false);
    gravaopcao(QStringLiteral("apagar"), true);
    gravatextopadrao(QStringLiteral("caminhologo"), QStringLiteral("/fotos/logo.jpg"));
    gravatextopadrao(QStringLiteral("sinal"), QStringLiteral("5,00"));
    gravatextopadrao(QStringLiteral("recebimento"), QStringLiteral("2"));
    gravatextopadrao(QStringLiteral("contasapagar"), QStringLiteral("10"));
    gravatextopadrao(QStringLiteral("leitor"), QStringLiteral(" 2"));
    funcoesregistro::gravaoperadoratual(QStringLiteral("00012"));

    // With false, the restore neither asks a question nor shows a message.
    QVERIFY(funcoesgerais::restaurapadroes(false));
    QVERIFY(amb->plataforma.perguntas.isEmpty());
    QVERIFY(amb->plataforma.mensagens.isEmpty());

    // The defaults the restore writes. Both folder settings take the initial data folder, which
    // has no trailing '/'.
    const QString pasta = funcoesgerais::caminhopadraoinicial();
    const QList<QPair<QString, QString>> textos = {
        {QStringLiteral("caminhoimpressao"), pasta},     {QStringLiteral("caminhopadrao"), pasta},
        {QStringLiteral("juros"), QStringLiteral("0,00")}, {QStringLiteral("tipojuros"), QStringLiteral("0")},
        {QStringLiteral("tipoimpressao"), QStringLiteral("0")}, {QStringLiteral("tolerancia"), QStringLiteral("15")},
        {QStringLiteral("leitor"), QStringLiteral("0")},  {QStringLiteral("tempolocalizado"), QStringLiteral("05")},
        {QStringLiteral("tempo"), QStringLiteral("15")},  {QStringLiteral("portacom"), QStringLiteral("COM6")},
        {QStringLiteral("controle"), QStringLiteral("0")}, {QStringLiteral("valormensal"), QStringLiteral("150,00")},
        // Left as they were.
        {QStringLiteral("caminhologo"), QStringLiteral("/fotos/logo.jpg")}, {QStringLiteral("sinal"), QStringLiteral("5,00")},
        {QStringLiteral("recebimento"), QStringLiteral("2")}, {QStringLiteral("contasapagar"), QStringLiteral("10")}};
    for (const auto& [nome, esperado] : textos) QCOMPARE(letextopadrao(nome), esperado);
    // After the restore, options 03, 04, 05, 18 and 19 are on and the rest of 01 to 20 are off.
    for (int i = 1; i <= 20; ++i) {
      const bool ligada = i == 3 || i == 4 || i == 5 || i == 18 || i == 19;
      QCOMPARE(leopcao(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), ligada);
    }
    // Options 21 and 22 keep their earlier values (21 was odd, so false; 22 was even, so true), so
    // the restore covers only 01 to 20.
    QVERIFY(!leopcao(QStringLiteral("21")));
    QVERIFY(leopcao(QStringLiteral("22")));
    QVERIFY(leopcao(QStringLiteral("apagar")));
    // subcodauto was set false before the restore and reads true after it, while apagar keeps its
    // true. The stored operator is not cleared.
    QVERIFY(leopcao(QStringLiteral("subcodauto")));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00012"));
    // The restored leitor value "0" parses to 0.
    QCOMPARE(funcoesgerais::retornaleitor(), 0);
  }

  void restauraPerguntando() {
    amb->plataforma.respostas << Resposta::Sim;
    QVERIFY(funcoesgerais::restaurapadroes(true));
    // The question is asked exactly once, with this exact text, Yes/No buttons, a question icon
    // and this title. A success message follows.
    QCOMPARE(amb->plataforma.perguntasFeitas.size(), 1);
    const auto p = amb->plataforma.perguntasFeitas.first();
    QCOMPARE(p.texto, QStringLiteral("Deseja restaurar os padrões do Sistema?"));
    QCOMPARE(p.botoes, Botoes::SimNao);
    QCOMPARE(p.icone, Icone::Pergunta);
    QCOMPARE(p.titulo, QStringLiteral("Parvela"));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().texto, QStringLiteral("Configurações restauradas com sucesso!"));
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Informacao);
    QCOMPARE(amb->plataforma.mensagens.first().titulo, QStringLiteral("Parvela"));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("portacom")), QStringLiteral("COM6"));
  }

  void restauraRecusada() {
    funcoesregistro::gravatextopadrao(QStringLiteral("portacom"), QStringLiteral("COM2"));
    const QByteArray antes = conteudo(amb->arquivoConfiguracoes());
    // The answer Nao declines: the file stays byte-identical and no message is shown.
    amb->plataforma.respostas << Resposta::Nao;
    QVERIFY(!funcoesgerais::restaurapadroes(true));
    QCOMPARE(conteudo(amb->arquivoConfiguracoes()), antes);
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("portacom")), QStringLiteral("COM2"));
  }

  // A settings file that cannot be written: the restore says so, naming the
  // file, and never reports success.
  void restauracaoQueNaoGrava_data() {
    QTest::addColumn<bool>("perguntar");
    QTest::newRow("perguntando") << true;
    QTest::newRow("sem perguntar") << false;
  }
  void restauracaoQueNaoGrava() {
    QFETCH(bool, perguntar);
    const QString bloqueio = raiz() + QStringLiteral("/bloqueio");
    grava(bloqueio, "x");
    const QString arquivo = bloqueio + QStringLiteral("/TolvanePV.ini");
    qputenv("PARVELA_SETTINGS", arquivo.toLocal8Bit());
    amb->plataforma.respostas << Resposta::Sim;
    QVERIFY(!funcoesgerais::restaurapadroes(perguntar));
    // The question is asked only when perguntar is true, and only then does a critical message
    // name the file. Without asking, the failure shows only in the return value.
    QCOMPARE(amb->plataforma.perguntas.size(), perguntar ? 1 : 0);
    if (perguntar) {
      QCOMPARE(amb->plataforma.mensagens.size(), 1);
      QVERIFY2(amb->plataforma.mensagens.first().texto.contains(arquivo), qPrintable(amb->plataforma.ultimaMensagem()));
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Critico);
    } else {
      QVERIFY(amb->plataforma.mensagens.isEmpty());
    }
    // The blocking file keeps its content, so the failed restore wrote nothing over it.
    QCOMPARE(conteudo(bloqueio), QByteArray("x"));
  }

  void gruposDeOpcao_data() {
    // How retornaleitor and retornacontrole parse the stored text. Blanks are ignored, "1,7"
    // yields 1, and text that is not a whole number within int range yields 0.
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<int>("valor");
    QTest::newRow("ausente") << QString() << 0;
    QTest::newRow("janela de configuracoes") << QStringLiteral(" 2") << 2;
    QTest::newRow("restauracao") << QStringLiteral("0") << 0;
    QTest::newRow("um") << QStringLiteral(" 1") << 1;
    QTest::newRow("brancos dos dois lados") << QStringLiteral(" 1 ") << 1;
    QTest::newRow("nao numerico") << QStringLiteral("abc") << 0;
    QTest::newRow("virgula decimal") << QStringLiteral("1,7") << 1;
    // Whole numbers are read as such: beyond an int they count as the default.
    QTest::newRow("grande demais") << QStringLiteral("99999999999999999999") << 0;
    QTest::newRow("alem do int") << QStringLiteral("2147483648") << 0;
    // 2147483647 is the largest int and is returned as is; one more, 2147483648, falls back to 0.
    QTest::newRow("maior int") << QStringLiteral("2147483647") << 2147483647;
    QTest::newRow("negativo grande") << QStringLiteral("-99999999999") << 0;
    QTest::newRow("expoente") << QStringLiteral("1e3") << 0;
  }
  void gruposDeOpcao() {
    QFETCH(QString, guardado);
    QFETCH(int, valor);
    // The "ausente" row's value is a null string and writes nothing, so the getters see no key at
    // all.
    if (!guardado.isNull()) {
      funcoesregistro::gravatextopadrao(QStringLiteral("leitor"), guardado);
      funcoesregistro::gravatextopadrao(QStringLiteral("controle"), guardado);
    }
    QCOMPARE(funcoesgerais::retornaleitor(), valor);
    QCOMPARE(funcoesgerais::retornacontrole(), valor);
  }

  void pastaDeDados_data() {
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("devolvido");
    // Backslashes become '/' and exactly one trailing '/' is added. The stored text itself stays
    // as written.
    QTest::newRow("sem separador") << QStringLiteral("/srv/Dados") << QStringLiteral("/srv/Dados/");
    QTest::newRow("com separador") << QStringLiteral("/srv/Dados/") << QStringLiteral("/srv/Dados/");
    QTest::newRow("barra invertida") << QStringLiteral("D:\\Dados") << QStringLiteral("D:/Dados/");
    QTest::newRow("barra invertida final") << QStringLiteral("D:\\Dados\\") << QStringLiteral("D:/Dados/");
  }
  void pastaDeDados() {
    QFETCH(QString, guardado);
    QFETCH(QString, devolvido);
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), guardado);
    QCOMPARE(funcoesgerais::retornacaminhopadrao(), devolvido);
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhopadrao")), guardado);
  }

  void pastaDeDadosVaziaGravaPadrao() {
    // With no stored folder, the caminhopadrao text reads as the initial folder without a '/'. An
    // empty stored value is read the same way.
    semConfiguracoes();
    const QString padrao = funcoesgerais::caminhopadraoinicial();
    QVERIFY(!padrao.endsWith(QLatin1Char('/')));
    QCOMPARE(funcoesgerais::retornacaminhopadrao(), padrao + QLatin1Char('/'));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhopadrao")), padrao);
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), QString());
    QCOMPARE(funcoesgerais::retornacaminhopadrao(), padrao + QLatin1Char('/'));
    QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("caminhopadrao")), padrao);
  }

  void arquivoexiste() {
    // arquivoexiste is true only for an existing file with at least one byte. A missing file, a
    // file in a missing folder, an empty file, an empty path and a folder all give false.
    const QString pasta = raiz() + QStringLiteral("/arquivos/");
    QVERIFY(QDir().mkpath(pasta));
    grava(pasta + QStringLiteral("vazio.txt"), QByteArray());
    grava(pasta + QStringLiteral("um.txt"), "x");
    QVERIFY(!funcoesgerais::arquivoexiste(pasta + QStringLiteral("falta.txt")));
    QVERIFY(!funcoesgerais::arquivoexiste(pasta + QStringLiteral("naoha/um.txt")));
    QVERIFY(!funcoesgerais::arquivoexiste(pasta + QStringLiteral("vazio.txt")));
    QVERIFY(funcoesgerais::arquivoexiste(pasta + QStringLiteral("um.txt")));
    QVERIFY(!funcoesgerais::arquivoexiste(QString()));
    QVERIFY(!funcoesgerais::arquivoexiste(pasta));
  }

  void operadorAtual() {
    // The code is stored as the output of Funcoesencriptar::encriptar with these arguments. It has
    // the code's length (5 for "00012") and differs from the plain digits; leoperadoratual turns
    // it back.
    semConfiguracoes();
    QCOMPARE(funcoesregistro::leoperadoratual(), QString());
    QVERIFY(funcoesregistro::gravaoperadoratual(QStringLiteral("00012")));
    const QString guardado = funcoesregistro::levalorregistro(kCurrentf, QStringLiteral("cod")).toString();
    QCOMPARE(guardado.size(), 5);
    QVERIFY(guardado != QLatin1String("00012"));
    QCOMPARE(guardado, Funcoesencriptar::encriptar(QStringLiteral("PRAVELT"), QStringLiteral("00012"), 1));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("00012"));
    // Digits that scramble into the bytes Windows-1252 leaves undefined.
    QVERIFY(funcoesregistro::gravaoperadoratual(QStringLiteral("1111111111")));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("1111111111"));
    QVERIFY(funcoesregistro::gravaoperadoratual(QStringLiteral("0123456789")));
    QCOMPARE(funcoesregistro::leoperadoratual(), QStringLiteral("0123456789"));
  }

  // A file changed a moment ago is read again at every read: a change of the
  // same size made in the same instant, whose times may equal the last
  // ones, is seen at the next read, and so is the value put back.
  void mudancaNoMesmoInstanteVista() {
    const QString arquivo = amb->arquivoConfiguracoes();
    for (int i = 0; i < 20; ++i) {
      // Alternates "15" and "42", so every rewrite has the same size as the one before.
      const QByteArray valor = i % 2 ? "42" : "15";
      grava(arquivo, "[textopadrao]\ntempo=" + valor + "\n");
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QString::fromLatin1(valor));
      // A second read with the key in another case must also see the new value.
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("TEMPO")), QString::fromLatin1(valor));
    }
  }

  // A read may reuse the file it parsed last, yet what another program wrote
  // is seen at the next read, even when the change keeps the size and puts
  // the modification time back; this program's own writes too.
  void mudancaDeOutroProgramaVistaNaLeitura() {
    // Steps run by other processes: ARQ the file, HORAS a file with its old
    // times, NOVO a text of the same size, LONGO a longer one.
    struct Caso {
      // nome labels a failure, passos are commands with placeholders run in order, and esperado is
      // the tempo value the next read must return.
      const char* nome;
      QList<QStringList> passos;
      QString esperado;
    };
    const QList<Caso> casos{
        {"reescrito no lugar, mesmas horas", {{"cp", "NOVO", "ARQ"}, {"touch", "-m", "-r", "HORAS", "ARQ"}}, "42"},
        {"trocado por outro, mesmas horas",
         {{"cp", "NOVO", "ARQ.novo"}, {"touch", "-m", "-r", "HORAS", "ARQ.novo"}, {"mv", "ARQ.novo", "ARQ"}},
         "42"},
        {"mais longo", {{"cp", "LONGO", "ARQ"}}, "427"},
        {"apagado", {{"rm", "ARQ"}}, ""},
    };
    const QString pasta = raiz() + QStringLiteral("/outros");
    QVERIFY(QDir().mkpath(pasta));
    grava(pasta + QStringLiteral("/novo"), "[textopadrao]\ntempo=42\n");
    grava(pasta + QStringLiteral("/longo"), "[textopadrao]\ntempo=427\n");
    for (int i = 0; i < casos.size(); ++i) grava(pasta + QStringLiteral("/%1.ini").arg(i), "[textopadrao]\ntempo=15\n");
    // Files last changed more than 2 seconds ago are the ones a read may keep.
    QTest::qWait(2200);
    for (int i = 0; i < casos.size(); ++i) {
      const Caso& c = casos.at(i);
      const QString arquivo = pasta + QStringLiteral("/%1.ini").arg(i);
      const QString horas = pasta + QStringLiteral("/%1.horas").arg(i);
      // cp -p keeps a copy with the original times as HORAS. touch -r uses it to put the
      // modification time back after the rewrite.
      QVERIFY(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), arquivo, horas}) == 0);
      qputenv("PARVELA_SETTINGS", QFile::encodeName(arquivo));
      // Read twice, so the second read may come from what the first one parsed; the external
      // change must still be seen after it.
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("15"));
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("15"));
      // passo is a copy, so replacing the placeholders leaves casos unchanged for later
      // iterations.
      for (QStringList passo : c.passos) {
        for (QString& p : passo) {
          // "ARQ.novo" becomes the file's path plus ".novo". The new file is prepared beside the
          // settings file, and mv then swaps it in.
          p.replace(QStringLiteral("ARQ"), arquivo).replace(QStringLiteral("HORAS"), horas);
          p.replace(QStringLiteral("NOVO"), pasta + QStringLiteral("/novo"));
          p.replace(QStringLiteral("LONGO"), pasta + QStringLiteral("/longo"));
        }
        QVERIFY2(QProcess::execute(passo.first(), passo.mid(1)) == 0, qPrintable(passo.join(QLatin1Char(' '))));
      }
      QVERIFY2(funcoesregistro::letextopadrao(QStringLiteral("tempo")) == c.esperado, c.nome);
      // A write of this program is read back at once, whatever the times.
      QVERIFY(funcoesregistro::gravatextopadrao(QStringLiteral("tempo"), QStringLiteral("99")));
      QCOMPARE(funcoesregistro::letextopadrao(QStringLiteral("tempo")), QStringLiteral("99"));
    }
    // Points the settings layer back at the environment's own settings file.
    qputenv("PARVELA_SETTINGS", QFile::encodeName(amb->arquivoConfiguracoes()));
  }
};

QTEST_MAIN(TesteRegistro)
#include "test_registro.moc"
