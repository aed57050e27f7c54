/*
 * Tests the report sheet window end to end: showing a report, its toolbar commands, and printing,
 * loading, saving and mailing. Printing goes to an ImpressoraPdf created per test in a temporary
 * folder. It records each job's page texts in trabalhos and each written file in arquivos, so the
 * tests compare the recorded text with the report and count the pages in the PDF itself.
 * PlataformaDialogos records where file dialogs open, and its queued arquivos answers drive the
 * open and save commands. Commands are fired by toolbar position through aciona.
 */
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "core/codec.h"
#include "core/frmfolhaderelatorio.h"
#include "core/funcoesmail.h"
#include "core/funcoesrelatorio.h"
#include "core/impressao.h"
#include "core/impressorareal.h"
#include "core/janelas.h"
#include "core/registro.h"
#include "core/rtf.h"
#include "tests/support/ambiente.h"

namespace {

// Pages of a PDF as its page objects count them.
int paginaspdf(const QString& arquivo) {
  // An unreadable file returns -1, which never equals a page count, so the comparisons that use
  // this fail.
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 maps every byte to one character, so binary streams cannot break the decoding and the
  // markers keep their place.
  const QString conteudo = QString::fromLatin1(f.readAll());
  // The lookahead skips "/Type /Pages" tree nodes, so only leaf pages are counted.
  static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
  int n = 0;
  for (auto it = pagina.globalMatch(conteudo); it.hasNext(); it.next()) ++n;
  return n;
}

QString linhas(int quantas) {
  QStringList l;
  // The number is padded to at least three digits: 7 gives "Linha 007 do relatório", and 3000
  // stays "Linha 3000 do relatório". Lines are joined with CRLF, as reports arrive.
  for (int i = 1; i <= quantas; ++i) l << QStringLiteral("Linha %1 do relatório").arg(i, 3, 10, QLatin1Char('0'));
  return l.join(QStringLiteral("\r\n"));
}

// Records where the file dialogs were started.
class PlataformaDialogos : public PlataformaTeste {
 public:
  QStringList caminhos;
  QStringList titulos;
  // Each override logs the title and the starting folder or path, then defers to PlataformaTeste
  // for the answer.
  QString arquivoAbrir(const QString& t, const QString& pasta, const QString& f) override {
    titulos << t;
    caminhos << pasta;
    return PlataformaTeste::arquivoAbrir(t, pasta, f);
  }
  QString arquivoSalvar(const QString& t, const QString& caminho, const QString& f) override {
    titulos << t;
    caminhos << caminho;
    return PlataformaTeste::arquivoSalvar(t, caminho, f);
  }
};

}  // namespace

class TestFolhaDeRelatorio : public QObject {
  Q_OBJECT

  std::unique_ptr<AmbienteTeste> amb;
  std::unique_ptr<QTemporaryDir> saida;
  std::unique_ptr<ImpressoraPdf> pdf;

  Frmfolhaderelatorio* folha() { return janelas::existente<Frmfolhaderelatorio>(QStringLiteral("frmfolhaderelatorio")); }
  // Triggers the toolbar action at that 1-based position, separators included: 1 opens, 3 saves, 4
  // edits, 6 prints, 7 mails and 9 closes.
  void aciona(int botao) { frmfolhaderelatorio()->botao(botao)->trigger(); }

 private slots:
  void init() {
    amb = std::make_unique<AmbienteTeste>();
    saida = std::make_unique<QTemporaryDir>();
    // Every print in the test lands in the "impressos" folder of this temporary directory.
    pdf = std::make_unique<ImpressoraPdf>(saida->filePath(QStringLiteral("impressos")));
    // Clears the mail program so a fake one set by an earlier test cannot carry over.
    funcoesmail::defineprogramaenvio(QString());
  }
  void cleanup() {
    janelas::fecha(QStringLiteral("frmfolhaderelatorio"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    funcoesmail::defineprogramaenvio(QString());
    // The printer is dropped before the temporary folder it writes into, and the folder before the
    // environment.
    pdf.reset();
    saida.reset();
    amb.reset();
  }

  void abreComOTextoEOsComandos() {
    funcoesgerais::mostrarelatorio(QStringLiteral("primeira\r\nsegunda"));
    Frmfolhaderelatorio* f = folha();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(f->windowTitle(), QStringLiteral("Relatórios Parvela"));
    QVERIFY(f->Frameprincipal->isVisible());
    // Shows that the CRLF line breaks of the report become plain newlines in the box.
    QCOMPARE(f->txtrelatorio->toPlainText(), QStringLiteral("primeira\nsegunda"));
    QVERIFY(f->txtrelatorio->isReadOnly());
    // The layout is given in twips at 15 twips per pixel, so 960 twips places the box 64 pixels
    // down.
    QCOMPARE(f->txtrelatorio->y(), 960 / 15);
    QCOMPARE(f->Frameprincipal->height(), 7335 / 15);
    // Empty entries are separators at positions 2, 5 and 8. The trailing blank in "Enviar " is
    // part of the expected caption.
    const QStringList legendas{QStringLiteral("Abrir"), QString(), QStringLiteral("Salvar"), QStringLiteral("Editar"),
                               QString(), QStringLiteral("Imprimir"), QStringLiteral("Enviar "), QString(),
                               QStringLiteral("Sair")};
    QCOMPARE(f->barrarelatorio->actions().size(), 9);
    for (int i = 1; i <= 9; ++i) {
      QCOMPARE(f->botao(i)->isSeparator(), legendas.at(i - 1).isEmpty());
      if (!legendas.at(i - 1).isEmpty()) QCOMPARE(f->botao(i)->text(), legendas.at(i - 1));
    }
    // The print timer is configured at 2000 ms but must not run until a print is confirmed.
    QCOMPARE(f->tempoimprime->interval(), 2000);
    QVERIFY(!f->tempoimprime->isActive());

    // A second report replaces the first in the same window.
    funcoesgerais::mostrarelatorio(QStringLiteral("outro"));
    // The same window object is reused rather than a new one being built.
    QCOMPARE(folha(), f);
    QCOMPARE(f->txtrelatorio->toPlainText(), QStringLiteral("outro"));

    // The frame is centred in the width and in the height less 500 twips.
    // The sheet is at least as wide as the paper layout and holds a whole
    // report line.
    f->resize(1000, 800);
    const int largura = f->Frameprincipal->width();
    QVERIFY(largura >= 760);
    // Checks that a line of 100 dashes fits inside the viewport, so a full-width report line does
    // not wrap.
    QVERIFY(f->txtrelatorio->fontMetrics().horizontalAdvance(QString(100, QLatin1Char('-'))) <
            f->txtrelatorio->viewport()->width());
    QVERIFY(qAbs(f->Frameprincipal->x() - (1000 - largura) / 2) <= 1);
    QCOMPARE(f->Frameprincipal->y(), 138);

    aciona(4);
    // Edit turns off read-only so the operator can change the text.
    QVERIFY(!f->txtrelatorio->isReadOnly());

    QPointer<Frmfolhaderelatorio> guarda(f);
    aciona(9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Close deletes the window through deleteLater, so the QPointer only becomes null after the
    // deferred deletion is delivered.
    QVERIFY(guarda.isNull());
  }

  void imprimeUmaOuVariasPaginas_data() {
    QTest::addColumn<bool>("formatado");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<bool>("variaspaginas");
    QTest::newRow("formatado, uma pagina") << true << 5 << false;
    QTest::newRow("formatado, varias paginas") << true << 150 << true;
    QTest::newRow("texto simples, uma pagina") << false << 5 << false;
    QTest::newRow("texto simples, varias paginas") << false << 150 << true;
    // A year's report is laid into the sheet by paragraphs of many lines:
    // it reads and prints line by line all the same.
    QTest::newRow("formatado, relatório longo") << true << 3000 << true;
    QTest::newRow("texto simples, relatório longo") << false << 3000 << true;
  }
  void imprimeUmaOuVariasPaginas() {
    QFETCH(bool, formatado);
    QFETCH(int, quantas);
    QFETCH(bool, variaspaginas);
    // Option "04" switches between formatted printing and plain-text printing, matching the
    // formatado column.
    funcoesregistro::gravaopcao(QStringLiteral("04"), formatado);
    funcoesgerais::mostrarelatorio(linhas(quantas));
    QCOMPARE(folha()->txtrelatorio->toPlainText(), linhas(quantas).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    aciona(6);

    // A single print command must produce exactly one file and one job.
    QCOMPARE(pdf->arquivos.size(), 1);
    QCOMPARE(pdf->trabalhos.size(), 1);
    const QStringList paginas = pdf->trabalhos.first();
    // The page count in the PDF must match the number of page texts recorded, so recorded pages
    // and printed pages agree.
    QCOMPARE(paginaspdf(pdf->arquivos.first()), paginas.size());
    QCOMPARE(paginas.size() > 1, variaspaginas);
    // Every line once, in order, page after page until the last one.
    QCOMPARE(paginas.join(QLatin1Char('\n')), linhas(quantas).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // A successful print shows no message.
    QVERIFY(amb->plataforma.mensagens.isEmpty());

    QTextCursor c(folha()->txtrelatorio->document());
    // Position 1 reads the format of the first character.
    c.setPosition(1);
    const QStringList familias = c.charFormat().fontFamilies().toStringList();
    // Plain printing shows the sheet in Courier New; formatted printing leaves it.
    QCOMPARE(familias == QStringList{QStringLiteral("Courier New")}, !formatado);
  }

  void margensEmTwips() {
    // The same document printed with the sheet's margins and with none: the
    // lines per page and the characters per line shrink as the margins say
    // (A4 is 11906 x 16838 twips).
    QTextDocument doc;
    QFont mono(QStringLiteral("DejaVu Sans Mono"), 10);
    doc.setDefaultFont(mono);
    QString paragrafo;
    for (int i = 0; i < 400; ++i) paragrafo += QStringLiteral("a ");
    QStringList blocos;
    for (int i = 0; i < 40; ++i) blocos << paragrafo;
    doc.setPlainText(blocos.join(QLatin1Char('\n')));
    QTextEdit caixa;
    caixa.setDocument(&doc);

    Frmfolhaderelatorio* f = frmfolhaderelatorio();
    QVERIFY(f->PrintRTF(&caixa, 700, 2240, 1200, 170));
    QVERIFY(f->PrintRTF(&caixa, 0, 0, 0, 0));
    QCOMPARE(pdf->trabalhos.size(), 2);
    const QStringList comMargem = pdf->trabalhos.at(0).first().split(QLatin1Char('\n'));
    const QStringList semMargem = pdf->trabalhos.at(1).first().split(QLatin1Char('\n'));
    // The vertical margins add up to 2240 + 170 = 2410 twips. With 60 lines on an unmargined page,
    // about 60 × 14428 / 16838 ≈ 51.4 lines are expected.
    const double linhasEsperadas = semMargem.size() * (16838.0 - 2410.0) / 16838.0;
    QVERIFY2(qAbs(comMargem.size() - linhasEsperadas) <= 1.5,
             qPrintable(QStringLiteral("%1 linhas, esperadas %2").arg(comMargem.size()).arg(linhasEsperadas)));
    // The horizontal margins add up to 700 + 1200 = 1900 twips, which shrinks the width of the
    // first line in the same proportion.
    const double largura = semMargem.first().trimmed().size() * (11906.0 - 1900.0) / 11906.0;
    QVERIFY2(qAbs(comMargem.first().trimmed().size() - largura) <= 3,
             qPrintable(QStringLiteral("%1 caracteres, esperados %2").arg(comMargem.first().trimmed().size()).arg(largura)));
    QCOMPARE(paginaspdf(pdf->arquivos.at(0)), pdf->trabalhos.at(0).size());
    // Smaller pages mean the margined job needs more pages than the unmargined one.
    QVERIFY(pdf->trabalhos.at(0).size() > pdf->trabalhos.at(1).size());
  }

  void faixaDePaginasDoDialogo() {
    // Pages chosen in the printer dialog: only those are printed, in both modes.
    QTextDocument doc;
    doc.setPlainText(linhas(150).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTextEdit caixa;
    caixa.setDocument(&doc);
    QFont fonte(QStringLiteral("Courier New"), 10);
    QStringList todas;
    QVERIFY(impressao::imprimedocumento(pdf->atual(), doc, 700, 2240, 1200, 170, &todas));
    QStringList todasTexto;
    QVERIFY(impressao::imprimetexto(pdf->atual(), doc.toPlainText(), fonte, &todasTexto));
    // These reference runs print every page. They ensure that page 2 exists in both modes before a
    // range is asked for.
    QVERIFY(todas.size() >= 3 && todasTexto.size() >= 2);

    QPrinter* p = pdf->atual();
    p->setPrintRange(QPrinter::PageRange);
    p->setFromTo(2, 2);
    QStringList so2;
    QVERIFY(impressao::imprimedocumento(p, doc, 700, 2240, 1200, 170, &so2));
    // The formatted job with range 2 to 2 must hold exactly the second page of the full run and
    // write a one-page PDF.
    QCOMPARE(so2, QStringList{todas.at(1)});
    QCOMPARE(paginaspdf(pdf->arquivos.last()), 1);
    p = pdf->atual();
    p->setPrintRange(QPrinter::PageRange);
    p->setFromTo(2, 2);
    QStringList so2Texto;
    // The same range is applied to plain-text printing, which must also print only page 2.
    QVERIFY(impressao::imprimetexto(p, doc.toPlainText(), fonte, &so2Texto));
    QCOMPARE(so2Texto, QStringList{todasTexto.at(1)});
    QCOMPARE(paginaspdf(pdf->arquivos.last()), 1);

    // The choice was for that job only: the next print (a one-page receipt)
    // gets all its pages, in both modes.
    QStringList recibo;
    QVERIFY(impressao::imprimedocumento(pdf->atual(), doc, 700, 2240, 1200, 170, &recibo));
    QCOMPARE(recibo, todas);
    p->setPrintRange(QPrinter::PageRange);
    p->setFromTo(2, 2);
    QVERIFY(impressao::imprimedocumento(pdf->atual(), doc, 700, 2240, 1200, 170));
    QStringList reciboTexto;
    QVERIFY(impressao::imprimetexto(pdf->atual(), QStringLiteral("Recibo"), fonte, &reciboTexto));
    // The one-line plain receipt prints whole, as a single page.
    QCOMPARE(reciboTexto, QStringList{QStringLiteral("Recibo")});
  }

  void modeloComMarcadorImpresso() {
    // What the receipts do: load a template, replace its tags, print.
    const QString modelo = amb->caminho(QStringLiteral("reciboentrada.rtf"));
    QFile arq(modelo);
    QVERIFY(arq.open(QIODevice::WriteOnly));
    // The "[placa]" tag is split across a bold group, so replacement must work across format runs.
    // The \'e0 escape puts a Latin-1 character into the text.
    arq.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Placa: {\\b [pl}aca]\\par Entrada \\'e0s [horaentrada]\\par}");
    arq.close();
    funcoesregistro::gravaopcao(QStringLiteral("04"), true);
    Frmfolhaderelatorio* f = frmfolhaderelatorio();
    QVERIFY(f->carregaarquivo(modelo));
    // Each call returns the number of replacements, one per tag here.
    QCOMPARE(rtf::substituimarcador(f->txtrelatorio->document(), QStringLiteral("[placa]"), QStringLiteral("ABC-1234")), 1);
    QCOMPARE(rtf::substituimarcador(f->txtrelatorio->document(), QStringLiteral("[horaentrada]"), QStringLiteral("10:00:00")), 1);
    f->imprimir();
    QCOMPARE(pdf->trabalhos.size(), 1);
    QCOMPARE(pdf->trabalhos.first(), QStringList{QStringLiteral("Placa: ABC-1234\nEntrada às 10:00:00")});
    // A missing file makes carregaarquivo return false and leaves the loaded text unchanged.
    QVERIFY(!f->carregaarquivo(amb->caminho(QStringLiteral("falta.rtf"))));
    QCOMPARE(f->txtrelatorio->toPlainText(), QStringLiteral("Placa: ABC-1234\nEntrada às 10:00:00"));
  }

  void dialogoDaImpressora() {
    // With this registry value set, the print command first shows the printer dialog.
    funcoesregistro::gravavalorregistro(QStringLiteral("Software\\Tolvane\\opcoes"), QStringLiteral("31"), true);
    funcoesgerais::mostrarelatorio(linhas(3));
    Frmfolhaderelatorio* f = folha();

    // Cancelled: nothing is printed, now or later.
    pdf->respostasdialogo = {false};
    // The queued answer cancels the dialog: one dialog is counted, the timer stays idle and
    // nothing is printed.
    aciona(6);
    QCOMPARE(pdf->dialogos, 1);
    QVERIFY(!f->tempoimprime->isActive());

    // Confirmed: printed once, after the timer's interval.
    pdf->respostasdialogo = {true};
    aciona(6);
    QCOMPARE(pdf->dialogos, 2);
    QVERIFY(f->tempoimprime->isActive());
    QCOMPARE(f->tempoimprime->interval(), 2000);
    // After confirmation the job waits for the timer, so nothing is printed yet.
    QVERIFY(pdf->trabalhos.isEmpty());
    // Shortening the interval lets QTRY_COMPARE, which runs the event loop while it polls, see the
    // job without waiting 2000 ms.
    f->tempoimprime->setInterval(1);
    QTRY_COMPARE(pdf->trabalhos.size(), 1);
    QVERIFY(!f->tempoimprime->isActive());
    QTest::qWait(20);
    // The timer has stopped, and after a further wait there is still one job, so it fires only
    // once.
    QCOMPARE(pdf->trabalhos.size(), 1);

    // Without the maker's value the command prints at once, no dialog.
    funcoesregistro::gravavalorregistro(QStringLiteral("Software\\Tolvane\\opcoes"), QStringLiteral("31"), false);
    aciona(6);
    // With the value cleared, the dialog count stays at 2 and the job is printed at once.
    QCOMPARE(pdf->dialogos, 2);
    QCOMPARE(pdf->trabalhos.size(), 2);
  }

  void semImpressora() {
    // The fake printer now reports that no printer exists.
    pdf->existe = false;
    funcoesgerais::mostrarelatorio(linhas(3));
    for (bool formatado : {true, false}) {
      amb->plataforma.mensagens.clear();
      funcoesregistro::gravaopcao(QStringLiteral("04"), formatado);
      aciona(6);
      QCOMPARE(amb->plataforma.mensagens.size(), 1);
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Impressora Padrão não localizada ou não instalada!"));
      // Each mode shows exactly one information message, and no file is written in either.
      QCOMPARE(amb->plataforma.mensagens.first().icone, Icone::Informacao);
    }
    QVERIFY(pdf->arquivos.isEmpty());
  }

  void abreArquivoDaPasta() {
    PlataformaDialogos dialogos;
    const QString pasta = Frmfolhaderelatorio::pastarelatorios();
    // Prepares a two-line file inside the reports folder for the last step.
    QVERIFY(codec::gravaLinhas(pasta + QStringLiteral("relat0503"), {QStringLiteral("A"), QStringLiteral("B")}));
    funcoesgerais::mostrarelatorio(QStringLiteral("antes"));

    // The queue of answers is still empty, so the dialog is cancelled and the text stays as it
    // was.
    aciona(1);  // cancelled
    QCOMPARE(folha()->txtrelatorio->toPlainText(), QStringLiteral("antes"));
    QCOMPARE(dialogos.titulos.first(), QStringLiteral("Salvar Relatórios"));
    QCOMPARE(dialogos.caminhos.first(), pasta);

    // A file of another folder is refused.
    QTemporaryDir fora;
    const QString outro = fora.filePath(QStringLiteral("relat0503"));
    QVERIFY(codec::gravaLinhas(outro, {QStringLiteral("X")}));
    dialogos.arquivos << outro;
    aciona(1);
    QCOMPARE(folha()->txtrelatorio->toPlainText(), QStringLiteral("antes"));
    // A file outside the reports folder is refused with one message and is not loaded.
    QCOMPARE(dialogos.mensagens.size(), 1);

    dialogos.arquivos << pasta + QStringLiteral("relat0503");
    aciona(1);
    // A file inside the folder loads, and the test expects an empty first line before its two
    // lines.
    QCOMPARE(folha()->txtrelatorio->toPlainText(), QStringLiteral("\nA\nB"));
  }

  void salvaNaPasta() {
    PlataformaDialogos dialogos;
    dialogos.relogio = QDateTime(QDate(2026, 3, 5), QTime(9, 0));
    const QString pasta = Frmfolhaderelatorio::pastarelatorios();
    funcoesgerais::mostrarelatorio(QStringLiteral("Relatório\r\nlinha 2"));

    // Cancelled again: the dialog opens on the reports folder with a suggested name, and no file
    // and no message appear.
    aciona(3);  // cancelled
    QCOMPARE(dialogos.titulos.first(), QStringLiteral("Salvando em arquivo texto"));
    QCOMPARE(dialogos.caminhos.first(), pasta + QStringLiteral("relat0503"));
    QVERIFY(dialogos.mensagens.isEmpty());
    QVERIFY(!QFile::exists(pasta + QStringLiteral("relat0503")));

    QTemporaryDir fora;
    dialogos.arquivos << fora.filePath(QStringLiteral("relat0503"));
    aciona(3);
    QVERIFY(!QFile::exists(fora.filePath(QStringLiteral("relat0503"))));
    QCOMPARE(dialogos.mensagens.size(), 1);
    // A path outside the folder is refused with an exclamation icon and nothing is written there.
    QCOMPARE(dialogos.mensagens.first().icone, Icone::Exclamacao);

    dialogos.arquivos << pasta + QStringLiteral("relat0503");
    aciona(3);
    QFile f(pasta + QStringLiteral("relat0503"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is saved as single-byte Latin-1 with CRLF after every line, including the last.
    QCOMPARE(f.readAll(), QByteArray("Relat\xF3rio\r\nlinha 2\r\n"));
    QCOMPARE(dialogos.ultimaMensagem(), QStringLiteral("Arquivo Gravado com Sucesso!"));
    // A successful save ends with an information message.
    QCOMPARE(dialogos.mensagens.last().icone, Icone::Informacao);
  }

  void enviaPorEmail() {
    QTemporaryDir dir;
    const QString falso = dir.filePath(QStringLiteral("sendmail"));
    // The fake mail program reads its input and discards it. It is made executable for its owner
    // only.
    QVERIFY(codec::gravaLinhas(falso, {QStringLiteral("#!/bin/sh"), QStringLiteral("cat > /dev/null")}));
    QFile::setPermissions(falso, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    funcoesmail::defineprogramaenvio(falso);
    funcoesgerais::mostrarelatorio(QStringLiteral("Movimento do dia\r\nTotal: 12,50"));
    // Nothing is written beside the program, whose folder may be read-only.
    const QStringList aoladodoprograma = QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files);

    // An empty answer sends nothing.
    aciona(7);
    QCOMPARE(amb->plataforma.perguntas, QStringList{QStringLiteral("Digite o e-mail do destinatário :")});
    QVERIFY(amb->plataforma.programas.isEmpty());

    amb->plataforma.entradas << QStringLiteral("caixa@exemplo.com.br");
    aciona(7);
    QCOMPARE(amb->plataforma.programas.size(), 1);
    QCOMPARE(amb->plataforma.programas.first().first, falso);
    // The program is run with the sendmail flags -t, which takes recipients from the headers, and
    // -i, which does not treat a lone dot as the end of the message.
    QCOMPARE(amb->plataforma.programas.first().second, (QStringList{QStringLiteral("-t"), QStringLiteral("-i")}));
    const QByteArray mensagem = amb->plataforma.entradasExecucao.first();
    QVERIFY(mensagem.contains("To: caixa@exemplo.com.br\n"));
    // The subject is sent as an RFC 2047 encoded word, Base64 in UTF-8.
    QVERIFY(mensagem.contains("Subject: =?UTF-8?B?" + QByteArray("Parvela - Envio de Relatório").toBase64() + "?=\n"));
    QVERIFY(mensagem.contains("filename=\"Zaleno.txt\""));
    // The attachment carries the report Base64-encoded, with CRLF line endings and a final CRLF.
    QVERIFY(mensagem.contains(QByteArray("Movimento do dia\r\nTotal: 12,50\r\n").toBase64()));
    QVERIFY(mensagem.contains(QByteArray("Segue em anexo Arquivo com marcações do Parvela").toBase64()));
    QVERIFY(amb->plataforma.mensagens.isEmpty());
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files), aoladodoprograma);

    // No mail program: the operator is told which program is missing.
    funcoesmail::defineprogramaenvio(dir.filePath(QStringLiteral("nenhum")));
    amb->plataforma.entradas << QStringLiteral("caixa@exemplo.com.br");
    aciona(7);
    QVERIFY(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("O e-mail não foi enviado")));
    // The failure message starts with "O e-mail não foi enviado" and names the missing sendmail
    // program.
    QVERIFY(amb->plataforma.ultimaMensagem().contains(QStringLiteral("sendmail")));
    QCOMPARE(QDir(QCoreApplication::applicationDirPath()).entryList(QDir::Files), aoladodoprograma);
  }
};

QTEST_MAIN(TestFolhaDeRelatorio)
#include "test_folhaderelatorio.moc"
