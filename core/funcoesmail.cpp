/*
 * Builds a MIME mail message in memory and pipes it to the system's sendmail program. enviaemail
 * splits the ";"-separated To, Cc, Bcc and attachment texts with the list helpers and checks, in
 * order, the recipients, the program and each attachment. montamensagem then assembles the
 * headers, a base64 text part and one base64 part per file. plataforma().executaPrograma feeds the
 * result to the program with -t -i. The only shared state is g_programa, the override that
 * programaenvio prefers over a search of the system.
 */
#include "core/funcoesmail.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

#include "core/plataforma.h"

namespace funcoesmail {

namespace {

// Empty means no override: programaenvio then searches the system each time it is asked.
QString g_programa;

// Items given to a mail header must not carry line ends or other control
// characters, which would let a typed text add headers of its own.
bool itemvalido(const QString& item) {
  // A blank item is refused too, so "a@x;;b@y" fails on its empty middle item.
  if (item.trimmed().isEmpty()) return false;
  for (QChar c : item)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  return true;
}

// Sizes the list to the item count first, because dividelista fills only the elements already
// there: "a@x;b@y;" counts 2 and yields "a@x" and "b@y", while the empty text yields an empty
// list.
QStringList itens(const QString& lista) {
  QStringList v;
  for (int i = contaitenslista(lista, QLatin1Char(';')); i > 0; --i) v.append(QString());
  dividelista(v, lista, QLatin1Char(';'));
  return v;
}

// Printable ASCII only: control characters and anything above 0x7E, accented letters included,
// make the text need encoding.
bool ascii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
  return true;
}

// A header text in encoded words when it is not plain ASCII; each word stays
// under the 75 characters mail allows.
QByteArray cabecalhotexto(QString texto) {
  // Control characters become blanks before any encoding, so a line end typed in the subject can
  // never start a header.
  for (QChar& c : texto)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char(' ');
  if (ascii(texto)) return texto.toUtf8();
  QByteArrayList palavras;
  QByteArray pedaco;
  for (int i = 0; i < texto.size(); ++i) {
    QString caractere(texto.at(i));
    // A surrogate pair is kept in one piece so its UTF-8 bytes are never split across two encoded
    // words.
    if (texto.at(i).isHighSurrogate() && i + 1 < texto.size()) caractere += texto.at(++i);
    const QByteArray bytes = caractere.toUtf8();
    // 45 bytes encode to 60 base64 characters; with the 12 characters of "=?UTF-8?B?" and "?=", a
    // word is at most 72 characters long.
    if (pedaco.size() + bytes.size() > 45) {
      palavras.append("=?UTF-8?B?" + pedaco.toBase64() + "?=");
      pedaco.clear();
    }
    pedaco += bytes;
  }
  if (!pedaco.isEmpty()) palavras.append("=?UTF-8?B?" + pedaco.toBase64() + "?=");
  // Words are joined by a line end and a blank, which folds the header onto continuation lines.
  return palavras.join("\n ");
}

QByteArray base64linhas(const QByteArray& dados) {
  const QByteArray b = dados.toBase64();
  QByteArray saida;
  // Base64 lines of at most 76 characters, each ended by a line end; the last may be shorter.
  for (int i = 0; i < b.size(); i += 76) saida += b.mid(i, 76) + "\n";
  return saida;
}

QByteArray parametronome(const QString& nome, const char* parametro) {
  // A plain ASCII name without quote or backslash goes as a quoted value; any other name goes as
  // percent-encoded UTF-8 in the starred form, so "relatório.pdf" becomes
  // filename*=UTF-8''relat%C3%B3rio.pdf.
  if (ascii(nome) && !nome.contains(QLatin1Char('"')) && !nome.contains(QLatin1Char('\\')))
    return QByteArray(parametro) + "=\"" + nome.toUtf8() + "\"";
  return QByteArray(parametro) + "*=UTF-8''" + QUrl::toPercentEncoding(nome);
}

struct Anexo {
  QString nome;
  QByteArray conteudo;
};

QByteArray montamensagem(const QString& assunto, const QStringList& para, const QStringList& copia,
                         const QStringList& copiaoculta, const QList<Anexo>& anexos, const QString& mensagem) {
  // A random 64-bit hex boundary, new for each message, separates the parts.
  const QByteArray limite = "=_Parvela_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
  QByteArray m;
  // Addresses are written as given, each already checked by itemvalido; an empty list leaves its
  // header out.
  if (!para.isEmpty()) m += "To: " + para.join(QStringLiteral(", ")).toUtf8() + "\n";
  if (!copia.isEmpty()) m += "Cc: " + copia.join(QStringLiteral(", ")).toUtf8() + "\n";
  if (!copiaoculta.isEmpty()) m += "Bcc: " + copiaoculta.join(QStringLiteral(", ")).toUtf8() + "\n";
  m += "Subject: " + cabecalhotexto(assunto) + "\n";
  m += "Date: " + plataforma().agora().toString(Qt::RFC2822Date).toUtf8() + "\n";
  m += "MIME-Version: 1.0\n";
  // The blank line ends the headers; every part, the text first, opens with the boundary line.
  m += "Content-Type: multipart/mixed; boundary=\"" + limite + "\"\n\n";
  m += "--" + limite + "\n";
  m += "Content-Type: text/plain; charset=UTF-8\n";
  m += "Content-Transfer-Encoding: base64\n\n";
  m += base64linhas(mensagem.toUtf8());
  for (const Anexo& a : anexos) {
    m += "--" + limite + "\n";
    m += "Content-Type: application/octet-stream; " + parametronome(a.nome, "name") + "\n";
    m += "Content-Transfer-Encoding: base64\n";
    m += "Content-Disposition: attachment; " + parametronome(a.nome, "filename") + "\n\n";
    m += base64linhas(a.conteudo);
  }
  // The boundary with trailing dashes closes the last part and the message.
  m += "--" + limite + "--\n";
  return m;
}

}  // namespace

int contaitenslista(const QString& lista, QChar separador) {
  if (lista.isEmpty()) return 0;
  // Separators plus one, less a trailing separator: "a;b" and "a;b;" count 2, while ";" counts 1,
  // a single empty item.
  int n = lista.count(separador) + 1;
  if (lista.endsWith(separador)) --n;
  return n;
}

QString retiraprimeiroitem(QString& lista, QChar separador) {
  const int i = lista.indexOf(separador);
  if (i < 0) {
    const QString item = lista.trimmed();
    lista.clear();
    return item;
  }
  const QString item = lista.left(i).trimmed();
  // The rest keeps its leading blanks; they are trimmed only when that part is taken as an item.
  lista = lista.mid(i + 1);
  return item;
}

void dividelista(QStringList& vetor, QString lista, QChar separador) {
  // Elements past the last item receive the empty text, because retiraprimeiroitem on an emptied
  // list returns it.
  for (QString& elemento : vetor) elemento = retiraprimeiroitem(lista, separador);
}

QString programaenvio() {
  if (!g_programa.isEmpty()) return g_programa;
  // The program path first, then the usual system folders where sendmail is often installed
  // outside it.
  QString p = QStandardPaths::findExecutable(QStringLiteral("sendmail"));
  if (p.isEmpty())
    p = QStandardPaths::findExecutable(QStringLiteral("sendmail"),
                                       {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/lib"), QStringLiteral("/sbin")});
  return p;
}

void defineprogramaenvio(const QString& caminho) { g_programa = caminho; }

QString textoerro(int codigo) {
  // Both attachment failures share one text; any code not listed, EMAIL_FALHA included, is shown
  // with its number, for example "(erro 2)".
  switch (codigo) {
    case EMAIL_SEM_PROGRAMA:
      return QStringLiteral("O e-mail não foi enviado: nenhum programa de e-mail (sendmail) foi encontrado neste "
                            "computador. Instale e configure um programa de envio de e-mail.");
    case EMAIL_DESTINATARIO_DESCONHECIDO:
      return QStringLiteral("O e-mail não foi enviado: o endereço do destinatário não é válido.");
    case EMAIL_ANEXO_NAO_ENCONTRADO:
    case EMAIL_ANEXO_ILEGIVEL:
      return QStringLiteral("O e-mail não foi enviado: o arquivo do relatório não pôde ser lido.");
    default:
      return QStringLiteral("O e-mail não foi enviado: o programa de e-mail recusou a mensagem (erro %1).").arg(codigo);
  }
}

std::optional<int> enviaemail(const QString& assunto, const QString& para, const QString& copia,
                              const QString& copiaoculta, const QString& anexos, const QString& mensagem) {
  // A message without a single recipient cannot even be put together; the
  // mail program is looked for only after that.
  const QStringList listapara = itens(para);
  const QStringList listacopia = itens(copia);
  const QStringList listaoculta = itens(copiaoculta);
  if (listapara.isEmpty() && listacopia.isEmpty() && listaoculta.isEmpty()) {
    // The only failure told here; the codes returned below are left for the caller to show through
    // textoerro.
    plataforma().mensagem(QStringLiteral("9 Nenhum destinatário para a mensagem."), Icone::Nenhum);
    return std::nullopt;
  }
  const QString programa = programaenvio();
  const QFileInfo info(programa);
  // The path must name an executable file; a directory, or a file without execute permission,
  // counts as no program.
  if (programa.isEmpty() || !info.isFile() || !info.isExecutable()) return EMAIL_SEM_PROGRAMA;

  // Checked after the program, so on a computer without one an invalid address still answers
  // EMAIL_SEM_PROGRAMA.
  for (const QStringList* l : {&listapara, &listacopia, &listaoculta})
    for (const QString& item : *l)
      if (!itemvalido(item)) return EMAIL_DESTINATARIO_DESCONHECIDO;

  QList<Anexo> arquivos;
  for (const QString& caminho : itens(anexos)) {
    QFile f(caminho);
    // An empty item, as in "a.pdf;;b.pdf", counts as not found; the send stops at the first bad
    // attachment, before anything is handed to the program.
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) return EMAIL_ANEXO_NAO_ENCONTRADO;
    if (!f.open(QIODevice::ReadOnly)) return EMAIL_ANEXO_ILEGIVEL;
    // Only the file name goes into the message; the whole file is read into memory.
    arquivos.append({QFileInfo(caminho).fileName(), f.readAll()});
  }

  const QByteArray texto = montamensagem(assunto, listapara, listacopia, listaoculta, arquivos, mensagem);
  // -t takes the recipients from the headers and -i keeps a line holding a single dot from ending
  // the message; any exit code other than 0 becomes EMAIL_FALHA.
  const int saida = plataforma().executaPrograma(programa, {QStringLiteral("-t"), QStringLiteral("-i")}, texto);
  return saida == 0 ? EMAIL_ENVIADO : EMAIL_FALHA;
}

}  // namespace funcoesmail
