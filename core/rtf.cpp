/*
 * Reads RTF in one pass through the Leitor class, keeping the current character and paragraph
 * state in an Estado that is pushed on a stack at each '{' and popped at each '}'. Control words
 * either switch the group's destination (font table, colour table, skipped group) or change that
 * state. Every character read goes through emite, which routes it by destination: font names and
 * colour entries fill lookup tables, while document text accumulates in a pending run. That run is
 * written to the QTextCursor when the character format changes or a paragraph ends. le checks the
 * header, clears the document and runs the reader; carregaarquivo falls back to Windows-1252 plain
 * text.
 */
#include "core/rtf.h"

#include <algorithm>

#include <QColor>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>

#include "core/codec.h"

namespace rtf {

namespace {

// Where characters go: Texto into the document, Fontes into the current font name, Cores only
// counts ';' as the end of a colour entry, Ignora drops everything.
enum class Destino { Texto, Fontes, Cores, Ignora };

// What a group carries; '{' saves it and '}' restores it.
struct Estado {
  Destino destino = Destino::Texto;
  bool negrito = false;
  bool italico = false;
  bool sublinhado = false;
  bool riscado = false;
  int meiospontos = 24;  // \fs is in half points; 12 pt when nothing says otherwise
  // -1 means no font chosen yet; \deff fills it only while it is still -1, and looking up -1 in
  // the font table finds no family.
  int fonte = -1;
  // Index into the colour table; 0 and any index past the table keep the default foreground.
  int cor = 0;
  int saltounicode = 1;  // \uc: characters that stand in for each \u
  Qt::Alignment alinhamento = Qt::AlignLeft;
  int recuoesquerdo = 0;  // paragraph lengths in twips
  int recuodireito = 0;
  int primeiralinha = 0;
  int espacoantes = 0;
  int espacodepois = 0;
};

// Destinations whose text is not part of the document.
const QSet<QByteArray>& destinosIgnorados() {
  // Control words are compared byte for byte; a match sets Ignora for the rest of the group.
  static const QSet<QByteArray> s = {
      "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf",
      "footer", "footerl", "footerr", "footerf", "footnote", "fldinst", "xmlnstbl",
      "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
      "colorschememapping", "latentstyles", "datastore", "filetbl", "revtbl",
      "pgdsctbl", "author", "operator", "title", "subject", "keywords", "comment",
      "doccomm", "bkmkstart", "bkmkend", "nonshppict", "private", "annotation", "atnid",
      "atnauthor", "buptim", "creatim", "printim", "revtim", "template", "mmathPr"};
  return s;
}

class Leitor {
 public:
  // The bytes are held by reference, so dados must outlive the reader; the cursor starts at the
  // document's position 0.
  Leitor(const QByteArray& dados, QTextDocument* doc) : d_(dados), cursor_(doc) {}

  void executa() {
    // Counts open groups so that closing the outermost one stops the read; bytes after the final
    // '}' are not read.
    int profundidade = 0;
    while (pos_ < d_.size()) {
      const char c = d_.at(pos_++);
      if (c == '{') {
        pulaunicode_ = 0;
        pilha_.append(e_);
        ++profundidade;
      } else if (c == '}') {
        pulaunicode_ = 0;
        // Runs before the state is restored, so a font name not closed by ';' is saved while the
        // group's destination is still Fontes.
        fechagrupo();
        // An unmatched '}' ends the read instead of popping an empty stack.
        if (pilha_.isEmpty()) break;
        e_ = pilha_.takeLast();
        if (--profundidade == 0) break;
      } else if (c == '\\') {
        controle();
      } else if (c == '\r' || c == '\n' || c == '\0') {
        // Line ends of the file are not text.
      } else if (pulaunicode_ > 0) {
        --pulaunicode_;
      } else if (c == '\t') {
        emite(QStringLiteral("\t"));
      } else {
        // Each byte is one Windows-1252 character.
        emite(QString(QChar(codec::caractereCp1252(static_cast<unsigned char>(c)))));
      }
    }
    // Flushes the last run and sets the format of the final block.
    termina();
  }

 private:
  // Called with pos_ just after a backslash: a non-letter makes a control symbol, letters make a
  // control word of up to 32 letters, followed by an optional signed number.
  void controle() {
    // A backslash that ends the data is dropped.
    if (pos_ >= d_.size()) return;
    const char c = d_.at(pos_);
    if (!isLetra(c)) {
      ++pos_;
      simbolo(c);
      return;
    }
    QByteArray palavra;
    while (pos_ < d_.size() && isLetra(d_.at(pos_)) && palavra.size() < 32) palavra.append(d_.at(pos_++));
    bool temparametro = false;
    int parametro = 0;
    // Only the first 10 digits count and the value is capped: \fs99999999999 gives 2147483647. A
    // '-' with no digits gives no parameter.
    if (pos_ < d_.size() && (d_.at(pos_) == '-' || isDigito(d_.at(pos_)))) {
      bool negativo = false;
      if (d_.at(pos_) == '-') {
        negativo = true;
        ++pos_;
      }
      qint64 v = 0;
      int digitos = 0;
      while (pos_ < d_.size() && isDigito(d_.at(pos_))) {
        if (digitos++ < 10) v = v * 10 + (d_.at(pos_) - '0');
        ++pos_;
      }
      temparametro = digitos > 0;
      if (v > 0x7fffffff) v = 0x7fffffff;
      parametro = int(negativo ? -v : v);
    }
    if (pos_ < d_.size() && d_.at(pos_) == ' ') ++pos_;  // the delimiter belongs to the word

    // \binN skips N bytes, clamped to the end of the data; a negative N skips nothing.
    if (palavra == "bin") {
      // Binary data is skipped whole; it counts as one character after \u.
      pos_ = qMin<qint64>(d_.size(), qint64(pos_) + qMax(0, parametro));
      if (pulaunicode_ > 0) --pulaunicode_;
      return;
    }
    // Any other control word within the skip count stands for one fallback character and is
    // dropped.
    if (pulaunicode_ > 0) {
      --pulaunicode_;
      return;
    }
    palavraControle(palavra, temparametro, parametro);
  }

  void simbolo(char c) {
    if (c == '\'') {
      int byte = -1;
      // With fewer than two bytes left or no hex digits, nothing is consumed or emitted, but the
      // symbol still counts as a skipped fallback.
      if (pos_ + 1 < d_.size()) {
        bool ok = false;
        byte = d_.mid(pos_, 2).toInt(&ok, 16);
        if (!ok) byte = -1;
        else pos_ += 2;
      }
      if (pulaunicode_ > 0) {
        --pulaunicode_;
        return;
      }
      if (byte >= 0) emite(QString(QChar(codec::caractereCp1252(static_cast<unsigned char>(byte)))));
      return;
    }
    if (pulaunicode_ > 0) {
      --pulaunicode_;
      return;
    }
    switch (c) {
      case '\\': emite(QStringLiteral("\\")); break;
      case '{': emite(QStringLiteral("{")); break;
      case '}': emite(QStringLiteral("}")); break;
      case '~': emite(QString(QChar(0x00A0))); break;
      case '_': emite(QString(QChar(0x2011))); break;
      // \* makes the whole group a skipped destination, whatever word follows.
      case '*': e_.destino = Destino::Ignora; break;
      // A backslash before a line end is a paragraph mark, like \par.
      case '\r':
      case '\n': paragrafo(); break;
      default: break;  // \- (optional hyphen), \: and the like show nothing
    }
  }

  void palavraControle(const QByteArray& p, bool temparametro, int n) {
    // A word without a parameter, or with a nonzero one, turns on: \b and \b2 set bold, \b0 clears
    // it.
    const bool liga = !temparametro || n != 0;
    if (p == "fonttbl") e_.destino = Destino::Fontes;
    else if (p == "colortbl") e_.destino = Destino::Cores;
    else if (destinosIgnorados().contains(p)) e_.destino = Destino::Ignora;
    else if (e_.destino == Destino::Ignora) return;
    else if (e_.destino == Destino::Fontes) {
      // In the font table, \fN starts a new entry whose name emite collects up to ';'.
      if (p == "f") {
        fontetabela_ = n;
        nomefonte_.clear();
      } else if (p == "u") {
        nomefonte_ += unicode(n);
      }
    } else if (e_.destino == Destino::Cores) {
      // Components are clamped to 0–255; those not given stay -1 until guardacor.
      if (p == "red") vermelho_ = qBound(0, n, 255);
      else if (p == "green") verde_ = qBound(0, n, 255);
      else if (p == "blue") azul_ = qBound(0, n, 255);
    }
    else if (p == "deff") {
      // \deff sets the font that \plain restores, and the current font when none is set yet.
      fontepadrao_ = n;
      if (e_.fonte < 0) e_.fonte = n;
    }
    else if (p == "plain") {
      const Estado limpo;
      e_.negrito = limpo.negrito;
      e_.italico = limpo.italico;
      e_.sublinhado = limpo.sublinhado;
      e_.riscado = limpo.riscado;
      e_.meiospontos = limpo.meiospontos;
      e_.fonte = fontepadrao_;
      e_.cor = 0;
    }
    else if (p == "pard") {
      // Resets paragraph properties only; character formatting stays.
      const Estado limpo;
      e_.alinhamento = limpo.alinhamento;
      e_.recuoesquerdo = e_.recuodireito = e_.primeiralinha = 0;
      e_.espacoantes = e_.espacodepois = 0;
    }
    else if (p == "b") e_.negrito = liga;
    else if (p == "i") e_.italico = liga;
    else if (p == "ul" || p == "ulw" || p == "uld" || p == "uldb" || p == "ulth") e_.sublinhado = liga;
    else if (p == "ulnone") e_.sublinhado = false;
    else if (p == "strike") e_.riscado = liga;
    else if (p == "fs") { if (temparametro && n > 0) e_.meiospontos = n; }
    else if (p == "f") e_.fonte = n;
    else if (p == "cf") e_.cor = n;
    else if (p == "uc") e_.saltounicode = qMax(0, n);
    else if (p == "u") {
      emite(unicode(n));
      pulaunicode_ = e_.saltounicode;
    }
    else if (p == "par" || p == "sect" || p == "row") paragrafo();
    else if (p == "page") {
      paragrafo();
      // Set after paragrafo has cleared it, so the break applies to the block ended by the next
      // paragraph mark (or by termina), which starts on a new page.
      quebrapagina_ = true;
    }
    else if (p == "line") emite(QString(QChar::LineSeparator));
    else if (p == "tab" || p == "cell") emite(QStringLiteral("\t"));
    else if (p == "qc") e_.alinhamento = Qt::AlignHCenter;
    else if (p == "qr") e_.alinhamento = Qt::AlignRight;
    else if (p == "ql") e_.alinhamento = Qt::AlignLeft;
    else if (p == "qj") e_.alinhamento = Qt::AlignJustify;
    else if (p == "li") e_.recuoesquerdo = n;
    else if (p == "ri") e_.recuodireito = n;
    else if (p == "fi") e_.primeiralinha = n;
    else if (p == "sb") e_.espacoantes = n;
    else if (p == "sa") e_.espacodepois = n;
    else if (p == "emdash") emite(QString(QChar(0x2014)));
    else if (p == "endash") emite(QString(QChar(0x2013)));
    else if (p == "bullet") emite(QString(QChar(0x2022)));
    else if (p == "lquote") emite(QString(QChar(0x2018)));
    else if (p == "rquote") emite(QString(QChar(0x2019)));
    else if (p == "ldblquote") emite(QString(QChar(0x201C)));
    else if (p == "rdblquote") emite(QString(QChar(0x201D)));
    // Any other control word changes nothing we show.
  }

  static QString unicode(int n) {
    if (n < 0) n += 65536;  // RTF writes code points above 32767 as negative numbers
    if (n <= 0 || n > 0xFFFF) return QString();
    return QString(QChar(char16_t(n)));
  }

  void emite(const QString& s) {
    if (s.isEmpty()) return;
    // In the colour table only ';' matters; every other character is dropped.
    switch (e_.destino) {
      case Destino::Ignora: return;
      case Destino::Fontes:
        for (QChar c : s) {
          if (c == QLatin1Char(';')) guardafonte();
          else nomefonte_ += c;
        }
        return;
      case Destino::Cores:
        for (QChar c : s)
          if (c == QLatin1Char(';')) guardacor();
        return;
      case Destino::Texto: break;
    }
    // Visible text means the document does not end on a paragraph mark, so termina keeps the last
    // block.
    ultimofoiparagrafo_ = false;
    const QTextCharFormat f = formato();
    // A format change flushes the run: "ab", then \b and "c", inserts "ab" in plain format and
    // starts a new run with "c".
    if (!texto_.isEmpty() && f != formatotexto_) descarrega();
    if (texto_.isEmpty()) formatotexto_ = f;
    texto_ += s;
  }

  void fechagrupo() {
    if (e_.destino == Destino::Fontes) guardafonte();
  }

  void guardafonte() {
    const QString nome = nomefonte_.trimmed();
    // The first name for a number wins; entries without \f and empty names are dropped.
    if (fontetabela_ >= 0 && !nome.isEmpty() && !fontes_.contains(fontetabela_)) fontes_.insert(fontetabela_, nome);
    nomefonte_.clear();
  }

  void guardacor() {
    // An entry with no component, such as the leading ';' in {\colortbl;\red255\green0\blue0;}, is
    // index 0 as an invalid colour, so \cf1 is red there. Components not given read 0.
    if (vermelho_ < 0 && verde_ < 0 && azul_ < 0) cores_.append(QColor());  // "auto": the default colour
    else cores_.append(QColor(qMax(0, vermelho_), qMax(0, verde_), qMax(0, azul_)));
    vermelho_ = verde_ = azul_ = -1;
  }

  QTextCharFormat formato() const {
    QTextCharFormat f;
    f.setFontWeight(e_.negrito ? QFont::Bold : QFont::Normal);
    f.setFontItalic(e_.italico);
    f.setFontUnderline(e_.sublinhado);
    f.setFontStrikeOut(e_.riscado);
    // \fs22 is 11 pt.
    f.setFontPointSize(e_.meiospontos / 2.0);
    const QString familia = fontes_.value(e_.fonte);
    if (!familia.isEmpty()) f.setFontFamilies(QStringList{familia});
    if (e_.cor > 0 && e_.cor < cores_.size() && cores_.at(e_.cor).isValid()) f.setForeground(cores_.at(e_.cor));
    return f;
  }

  QTextBlockFormat formatobloco() const {
    // 15 twips are one pixel, the unit of the document's lengths.
    QTextBlockFormat b;
    b.setAlignment(e_.alinhamento);
    // \li720 gives a left margin of 48.
    b.setLeftMargin(e_.recuoesquerdo / 15.0);
    b.setRightMargin(e_.recuodireito / 15.0);
    b.setTextIndent(e_.primeiralinha / 15.0);
    b.setTopMargin(e_.espacoantes / 15.0);
    b.setBottomMargin(e_.espacodepois / 15.0);
    if (quebrapagina_) b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return b;
  }

  void descarrega() {
    if (texto_.isEmpty()) return;
    cursor_.insertText(texto_, formatotexto_);
    texto_.clear();
  }

  // Outside document text (font table, skipped groups) a paragraph mark does nothing. RTF
  // paragraph properties belong to the paragraph their mark ends, so the ending block takes the
  // current state. An empty block takes the character format so its height follows the size, and
  // the new block starts with a default block format.
  void paragrafo() {
    if (e_.destino != Destino::Texto) return;
    descarrega();
    cursor_.setBlockFormat(formatobloco());
    if (cursor_.block().text().isEmpty()) cursor_.setBlockCharFormat(formato());
    quebrapagina_ = false;
    cursor_.insertBlock(QTextBlockFormat(), formato());
    ultimofoiparagrafo_ = true;
  }

  void termina() {
    descarrega();
    // The paragraph mark that ends the file ends the last paragraph; it does
    // not open an empty one.
    if (ultimofoiparagrafo_ && cursor_.block().text().isEmpty() && cursor_.block().previous().isValid()) {
      // Removes the empty block by deleting the separator before it, so the previous block keeps
      // the format paragrafo gave it.
      cursor_.deletePreviousChar();
    } else {
      cursor_.setBlockFormat(formatobloco());
    }
  }

  static bool isLetra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigito(char c) { return c >= '0' && c <= '9'; }

  const QByteArray& d_;
  QTextCursor cursor_;
  int pos_ = 0;
  Estado e_;
  QVector<Estado> pilha_;
  int pulaunicode_ = 0;
  int fontepadrao_ = 0;
  QHash<int, QString> fontes_;
  // Number of the font entry being read; -1 until the first \f.
  int fontetabela_ = -1;
  QString nomefonte_;
  // An entry's index is the order of its ';' in the colour table.
  QVector<QColor> cores_;
  // -1 marks a component not given.
  int vermelho_ = -1, verde_ = -1, azul_ = -1;
  // Pending run of text that all shares formatotexto_.
  QString texto_;
  QTextCharFormat formatotexto_;
  bool quebrapagina_ = false;
  bool ultimofoiparagrafo_ = false;
};

}  // namespace

bool ehrtf(const QByteArray& dados) {
  int i = 0;
  // A UTF-8 byte order mark and spaces, tabs and line ends before the header are allowed. The
  // comparison is case-sensitive, so "{\RTF" does not match.
  if (dados.startsWith("\xEF\xBB\xBF")) i = 3;
  while (i < dados.size() && (dados.at(i) == ' ' || dados.at(i) == '\r' || dados.at(i) == '\n' || dados.at(i) == '\t')) ++i;
  return dados.mid(i, 5) == "{\\rtf";
}

bool le(const QByteArray& dados, QTextDocument* doc) {
  if (!doc || !ehrtf(dados)) return false;
  // The byte order mark and blanks hold no '{', so the first one is the header's brace.
  const int inicio = dados.indexOf('{');
  // Cleared only after the check, so bytes that are not RTF leave the document as it was.
  doc->clear();
  // Local copy that lives until executa returns, as the reader's reference requires.
  const QByteArray corpo = dados.mid(inicio);
  Leitor leitor(corpo, doc);
  leitor.executa();
  return true;
}

bool carregaarquivo(const QString& caminho, QTextDocument* doc) {
  if (!doc) return false;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray dados = f.readAll();
  // RTF is recognised by content, not by the file's extension.
  if (ehrtf(dados)) return le(dados, doc);
  QString texto = codec::deCp1252(dados);
  texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  doc->setPlainText(texto);
  return true;
}

int substituimarcador(QTextDocument* doc, const QString& marcador, const QString& valor) {
  return substituimarcadores(doc, {{marcador, valor}});
}

int substituimarcadores(QTextDocument* doc, const QList<QPair<QString, QString>>& marcadores) {
  if (!doc) return 0;
  // Every tag is found in the template as it is before any is filled, then
  // filled from the last to the first, so that no position moves and no
  // value is ever searched for a tag.
  struct Achado {
    // Document positions of one occurrence, and the index of its pair in marcadores.
    int inicio, fim, qual;
  };
  QList<Achado> achados;
  for (int i = 0; i < marcadores.size(); ++i) {
    // Empty tags are skipped.
    if (marcadores.at(i).first.isEmpty()) continue;
    for (int posicao = 0;;) {
      const QTextCursor c = doc->find(marcadores.at(i).first, posicao);
      if (c.isNull()) break;
      achados.append({c.selectionStart(), c.selectionEnd(), i});
      // The next search starts at the end of the match, so occurrences of one tag never overlap:
      // "aaa" holds tag "aa" once.
      posicao = c.selectionEnd();
    }
  }
  std::sort(achados.begin(), achados.end(), [](const Achado& a, const Achado& b) { return a.inicio < b.inicio; });
  QList<Achado> validos;
  for (const Achado& a : achados)
    if (validos.isEmpty() || a.inicio >= validos.last().fim) validos.append(a);
  // From last to first, so replacing one occurrence never moves the positions of those still to be
  // filled.
  for (auto it = validos.crbegin(); it != validos.crend(); ++it) {
    QTextCursor primeiro(doc);
    // A cursor's charFormat is that of the character before it, so inicio + 1 gives the tag's
    // first character.
    primeiro.setPosition(it->inicio + 1);  // the format of the character before the cursor
    const QTextCharFormat f = primeiro.charFormat();
    QTextCursor achado(doc);
    achado.setPosition(it->inicio);
    achado.setPosition(it->fim, QTextCursor::KeepAnchor);
    achado.insertText(marcadores.at(it->qual).second, f);
  }
  // Counts occurrences filled after overlaps are dropped.
  return int(validos.size());
}

}  // namespace rtf
