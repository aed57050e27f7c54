/*
 * Tests the mail and link helpers against the recording platform that AmbienteTeste provides, so
 * each case can check which program was run, the bytes written to it, the addresses opened and the
 * messages shown to the operator. Each test gets a fresh environment and temporary directory from
 * init, with a sendmail script and one attachment, and cleanup tears them down. One case swaps in
 * a PlataformaExecuta and a script that saves its input, to compare the recorded message with what
 * a real process receives.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "core/funcoeslink.h"
#include "core/funcoesmail.h"
#include "tests/support/ambiente.h"

using namespace funcoesmail;

namespace {

// Returns false only when the file cannot be opened; the write result is not checked. The
// executable flag sets owner read, write and execute and nothing else.
bool grava(const QString& caminho, const QByteArray& dados, bool executavel = false) {
  QFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(dados);
  f.close();
  if (executavel) f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return true;
}

// Returns an empty array when the file cannot be opened.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The body of the part that follows the given header line, decoded.
QByteArray parte(const QByteArray& mensagem, const QByteArray& cabecalho) {
  // Locates the part by its header, skips to the blank line that ends the part's headers, and
  // stops at the next line beginning with "--", the MIME boundary. The marker returned on a
  // missing header makes a QCOMPARE fail visibly instead of matching an empty body.
  int i = mensagem.indexOf(cabecalho);
  if (i < 0) return "<sem parte>";
  i = mensagem.indexOf("\n\n", i);
  const int fim = mensagem.indexOf("\n--", i);
  return QByteArray::fromBase64(mensagem.mid(i + 2, fim - i - 2));
}

}  // namespace

class TestMail : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  // Recreated for every test, so the script, attachment and files written by the scripts never
  // carry over between cases.
  std::unique_ptr<QTemporaryDir> dir;
  QString programa;
  QString anexo;

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>(false);
    dir = std::make_unique<QTemporaryDir>();
    programa = dir->filePath(QStringLiteral("sendmail"));
    // A script that just succeeds, so sending works without a real mail program.
    QVERIFY(grava(programa, "#!/bin/sh\nexit 0\n", true));
    anexo = dir->filePath(QStringLiteral("Zaleno.txt"));
    // CRLF in the content checks that attachment bytes survive the base64 round trip unchanged.
    QVERIFY(grava(anexo, "Caixa do dia\r\nTotal 12,50\r\n"));
    defineprogramaenvio(programa);
  }
  void cleanup() {
    // Cleared before the directory is deleted, so no later code is left pointing at a removed
    // script.
    defineprogramaenvio(QString());
    dir.reset();
    amb.reset();
  }

  // Empty items in the middle count and a trailing separator does not: ";" is one empty item,
  // "a@x;b@y;" is two.
  void contaItens_data() {
    QTest::addColumn<QString>("lista");
    QTest::addColumn<int>("itens");
    QTest::newRow("vazia") << "" << 0;
    QTest::newRow("um item") << "a@x" << 1;
    QTest::newRow("dois") << "a@x;b@y" << 2;
    QTest::newRow("separador no fim") << "a@x;b@y;" << 2;
    QTest::newRow("so o separador") << ";" << 1;
    QTest::newRow("dois separadores seguidos") << "a@x;;b@y" << 3;
  }
  void contaItens() {
    QFETCH(QString, lista);
    QFETCH(int, itens);
    QCOMPARE(contaitenslista(lista, QLatin1Char(';')), itens);
  }

  // The returned item is trimmed but the remainder keeps its leading space; taking the last item
  // empties the list.
  void retiraEDivide() {
    QString lista = QStringLiteral("  a@x ; b@y ;c@z");
    QCOMPARE(retiraprimeiroitem(lista, QLatin1Char(';')), QStringLiteral("a@x"));
    QCOMPARE(lista, QStringLiteral(" b@y ;c@z"));
    QString ultimo = QStringLiteral("  so  ");
    QCOMPARE(retiraprimeiroitem(ultimo, QLatin1Char(';')), QStringLiteral("so"));
    QVERIFY(ultimo.isEmpty());

    // dividelista fills a vector sized in advance: unused slots stay null and items beyond the
    // size are dropped, as "a|b|c" into two slots shows.
    QStringList vetor(4);
    dividelista(vetor, QStringLiteral(" a ; b ;c"), QLatin1Char(';'));
    QCOMPARE(vetor, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString()}));
    QStringList dois(2);
    dividelista(dois, QStringLiteral("a|b|c"), QLatin1Char('|'));
    QCOMPARE(dois, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
  }

  void enviaUmDestinatarioEUmAnexo() {
    const std::optional<int> r = enviaemail(QStringLiteral("Parvela - Envio de Relatório"), QStringLiteral("caixa@exemplo.com.br"),
                                            QString(), QString(), anexo, QStringLiteral("Segue em anexo"));
    QCOMPARE(r, std::optional<int>(EMAIL_ENVIADO));
    QCOMPARE(amb->plataforma.programas.size(), 1);
    QCOMPARE(amb->plataforma.programas.first().first, programa);
    // -t makes sendmail take recipients from the headers and -i keeps a lone dot line from ending
    // the input.
    QCOMPARE(amb->plataforma.programas.first().second, (QStringList{QStringLiteral("-t"), QStringLiteral("-i")}));
    const QByteArray m = amb->plataforma.entradasExecucao.first();
    QVERIFY(m.startsWith("To: caixa@exemplo.com.br\n"));
    // Empty Cc and Bcc arguments produce no header at all.
    QVERIFY(!m.contains("\nCc:"));
    QVERIFY(!m.contains("\nBcc:"));
    QVERIFY(m.contains("\nMIME-Version: 1.0\n"));
    QCOMPARE(m.count("Content-Disposition: attachment"), 1);
    QCOMPARE(parte(m, "Content-Type: text/plain; charset=UTF-8"), QByteArray("Segue em anexo"));
    QCOMPARE(parte(m, "filename=\"Zaleno.txt\""), le(anexo));
    // A successful send shows the operator nothing.
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void destinatariosPorClasseEAnexos() {
    const QString segundo = dir->filePath(QStringLiteral("relatório.txt"));
    QVERIFY(grava(segundo, "dois"));
    const auto r = enviaemail(QStringLiteral("Assunto"), QStringLiteral("a@x; b@y;"), QStringLiteral(" c@z "),
                              QStringLiteral("d@w"), anexo + QStringLiteral(";") + segundo, QStringLiteral("texto"));
    QCOMPARE(r, std::optional<int>(EMAIL_ENVIADO));
    const QByteArray m = amb->plataforma.entradasExecucao.first();
    // "a@x; b@y;" becomes "a@x, b@y": items trimmed, trailing separator dropped, joined with a
    // comma.
    QVERIFY(m.contains("To: a@x, b@y\n"));
    QVERIFY(m.contains("\nCc: c@z\n"));
    QVERIFY(m.contains("\nBcc: d@w\n"));
    QVERIFY(m.contains("\nSubject: Assunto\n"));
    QCOMPARE(m.count("Content-Disposition: attachment"), 2);
    // The non-ASCII name is sent in the filename* form, with ó as its UTF-8 bytes C3 B3
    // percent-encoded.
    QCOMPARE(parte(m, "filename*=UTF-8''relat%C3%B3rio.txt"), QByteArray("dois"));
  }

  void falhasSemEnvio_data() {
    QTest::addColumn<QString>("para");
    QTest::addColumn<QString>("anexos");
    QTest::addColumn<int>("resultado");
    QTest::newRow("destinatario vazio entre outros") << "a@x;;b@y" << "" << int(EMAIL_DESTINATARIO_DESCONHECIDO);
    // A newline in an address would otherwise start a new header line in the message, so it is
    // refused.
    QTest::newRow("quebra de linha no endereco") << "a@x\nBcc: outro@y" << "" << int(EMAIL_DESTINATARIO_DESCONHECIDO);
    QTest::newRow("anexo que nao existe") << "a@x" << "/nao/existe.txt" << int(EMAIL_ANEXO_NAO_ENCONTRADO);
  }
  void falhasSemEnvio() {
    QFETCH(QString, para);
    QFETCH(QString, anexos);
    QFETCH(int, resultado);
    QCOMPARE(enviaemail(QStringLiteral("s"), para, QString(), QString(), anexos, QStringLiteral("m")),
             std::optional<int>(resultado));
    // Each failure is detected before the mail program is run and shows no message.
    QVERIFY(amb->plataforma.programas.isEmpty());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void semDestinatarios() {
    // With no recipient at all the result is empty rather than an error code, and the operator
    // gets one message with no icon.
    QCOMPARE(enviaemail(QStringLiteral("s"), QString(), QString(), QString(), anexo, QStringLiteral("m")), std::nullopt);
    QVERIFY(amb->plataforma.programas.isEmpty());
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Nenhum);
  }

  void semProgramaDeEmail() {
    defineprogramaenvio(dir->filePath(QStringLiteral("naoexiste")));
    QCOMPARE(enviaemail(QStringLiteral("s"), QStringLiteral("a@x"), QString(), QString(), anexo, QStringLiteral("m")),
             std::optional<int>(EMAIL_SEM_PROGRAMA));
    const QString semExecucao = dir->filePath(QStringLiteral("texto"));
    QVERIFY(grava(semExecucao, "#!/bin/sh\n"));
    defineprogramaenvio(semExecucao);
    // A file that exists but is not executable also counts as no program, and this check comes
    // before recipients and attachments, since the bad list and missing file here are never
    // reported.
    QCOMPARE(enviaemail(QStringLiteral("s"), QStringLiteral("a@x;;b@y"), QString(), QString(), QStringLiteral("/nao/existe"),
                        QStringLiteral("m")),
             std::optional<int>(EMAIL_SEM_PROGRAMA));
    QVERIFY(amb->plataforma.programas.isEmpty());
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void programaDeEmailDeVerdade() {
    // A stand-in sendmail that keeps its arguments and the message it reads.
    PlataformaExecuta executa;
    const QString pasta = dir->path();
    // The script writes each argument on its own line and copies its standard input to a file in
    // the temporary directory.
    QVERIFY(grava(programa,
                  "#!/bin/sh\n"
                  "printf '%s\\n' \"$@\" > \"" + pasta.toUtf8() + "/argumentos\"\n"
                  "cat > \"" + pasta.toUtf8() + "/mensagem\"\n"
                  "exit 0\n",
                  true));
    QCOMPARE(enviaemail(QStringLiteral("Relatório"), QStringLiteral("a@x"), QString(), QString(), anexo, QStringLiteral("m")),
             std::optional<int>(EMAIL_ENVIADO));
    QCOMPARE(le(pasta + QStringLiteral("/argumentos")), QByteArray("-t\n-i\n"));
    const QByteArray m = le(pasta + QStringLiteral("/mensagem"));
    // The message the process received must equal, byte for byte, the input PlataformaExecuta
    // recorded.
    QCOMPARE(m, executa.entradasExecucao.first());
    QCOMPARE(parte(m, "filename=\"Zaleno.txt\""), le(anexo));

    // A mail program that refuses the message.
    QVERIFY(grava(programa, "#!/bin/sh\ncat > /dev/null\nexit 67\n", true));
    // Any such nonzero exit status is reported as EMAIL_FALHA.
    QCOMPARE(enviaemail(QStringLiteral("s"), QStringLiteral("a@x"), QString(), QString(), anexo, QStringLiteral("m")),
             std::optional<int>(EMAIL_FALHA));
  }

  void assuntoCodificado() {
    enviaemail(QStringLiteral("Relatório de caixa\r\ncom quebra"), QStringLiteral("a@x"), QString(), QString(), QString(),
               QStringLiteral("m"));
    const QByteArray m = amb->plataforma.entradasExecucao.first();
    // 9 is the length of "Subject: "; the slice ends where the Date header starts, which must
    // follow the subject.
    const int i = m.indexOf("Subject: ") + 9;
    const QByteArray linha = m.mid(i, m.indexOf("\nDate:") - i);
    QString decodificado;
    for (QByteArray palavra : linha.split('\n')) {
      palavra = palavra.trimmed();
      QVERIFY(palavra.startsWith("=?UTF-8?B?") && palavra.endsWith("?="));
      // 75 characters is the encoded-word limit of RFC 2047, so a long subject is folded into
      // several words.
      QVERIFY(palavra.size() <= 75);
      // 10 is the length of "=?UTF-8?B?" and 12 adds the closing "?=", leaving only the base64
      // text.
      decodificado += QString::fromUtf8(QByteArray::fromBase64(palavra.mid(10, palavra.size() - 12)));
    }
    // CR and LF each become a space, hence two spaces between "caixa" and "com".
    QCOMPARE(decodificado, QStringLiteral("Relatório de caixa  com quebra"));
  }

  void abreLink_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("aberto");
    QTest::newRow("http") << "http://exemplo.com.br/pagina" << "http://exemplo.com.br/pagina";
    QTest::newRow("https") << "https://exemplo.com.br" << "https://exemplo.com.br";
    QTest::newRow("sem esquema") << "www.exemplo.com.br" << "http://www.exemplo.com.br";
    QTest::newRow("mailto") << "mailto:a@exemplo.com.br" << "mailto:a@exemplo.com.br";
    QTest::newRow("vazio") << "" << "";
    QTest::newRow("esquema recusado") << "javascript:alert(1)" << "";
    QTest::newRow("ftp recusado") << "ftp://exemplo.com.br" << "";
  }
  void abreLink() {
    QFETCH(QString, texto);
    QFETCH(QString, aberto);
    funcoeslink::abrelink(texto);
    if (aberto.isEmpty()) {
      QVERIFY(amb->plataforma.enderecos.isEmpty());
    } else {
      QCOMPARE(amb->plataforma.enderecos.size(), 1);
      QCOMPARE(amb->plataforma.enderecos.first().toString(), aberto);
    }
    // Refused or empty addresses are dropped silently, with no message to the operator.
    QVERIFY(amb->plataforma.mensagens.isEmpty());
  }

  void abreLinkSemNavegador() {
    // Nothing on the machine opens the address: the operator is told so.
    amb->plataforma.enderecosAbrem = false;
    funcoeslink::abrelink(QStringLiteral("www.exemplo.com.br"));
    QCOMPARE(amb->plataforma.mensagens.size(), 1);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Não foi possível abrir o endereço www.exemplo.com.br."));
    QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Exclamacao);
  }

  void abreArquivoOuPastaLocal() {
    funcoeslink::abrelink(anexo);
    funcoeslink::abrelink(dir->path());
    QCOMPARE(amb->plataforma.enderecos.size(), 2);
    QCOMPARE(amb->plataforma.enderecos.at(0), QUrl::fromLocalFile(anexo));
    // A directory is opened as a file URL of its absolute path.
    QCOMPARE(amb->plataforma.enderecos.at(1), QUrl::fromLocalFile(QDir(dir->path()).absolutePath()));
  }
};

QTEST_MAIN(TestMail)
#include "test_mail.moc"
