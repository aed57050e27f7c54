#include "core/registro.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QStandardPaths>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "core/banco.h"
#include "core/codec.h"
#include "core/encriptar.h"

namespace funcoesregistro {

namespace {

const QString kTextoPadrao = QStringLiteral("Software\\TolvanePV\\textopadrao");
const QString kOpcoes = QStringLiteral("Software\\TolvanePV\\opcoes");
const QString kCurrentf = QStringLiteral("Software\\TolvanePV\\currentf");

// "Software\TolvanePV\opcoes" -> "opcoes"; "Software\Tolvane\opcoes" -> "Tolvane/opcoes".
QString grupo(QString chave) {
  chave.replace(QLatin1Char('/'), QLatin1Char('\\'));
  if (chave.startsWith(QLatin1Char('\\'))) chave.remove(0, 1);
  while (chave.endsWith(QLatin1Char('\\'))) chave.chop(1);
  const QString software = QStringLiteral("Software\\");
  if (chave.startsWith(software, Qt::CaseInsensitive)) chave.remove(0, software.size());
  else if (chave.compare(QLatin1String("Software"), Qt::CaseInsensitive) == 0) chave.clear();
  const QString produto = QStringLiteral("TolvanePV");
  if (chave.compare(produto, Qt::CaseInsensitive) == 0) chave.clear();
  else if (chave.startsWith(produto + QLatin1Char('\\'), Qt::CaseInsensitive)) chave.remove(0, produto.size() + 1);
  chave.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return chave;
}

// The settings file is read whole (or its last reading reused, see
// leitura) and written whole, atomically, at every change. QSettings is not used: it shares one cache
// per file inside the process, where a write that failed stays pending,
// reads back as if it had been stored and reaches the file at the next
// write that succeeds. The format is the INI format QSettings reads. Every
// line is kept as it was (comments, blank lines, lines of other programs)
// and a change rewrites only the line of its value, in the encoding the file
// has: UTF-8 when it is valid UTF-8, Windows-1252 otherwise.
struct Linha {
  enum Tipo { Outra, Secao, Entrada };
  QString texto;  // as in the file
  Tipo tipo = Outra;
  QString grupo;  // "opcoes", "Tolvane/opcoes"; "" for keys outside a section
  QString nome;   // of an entry, as stored
  QString valor;  // of an entry, unescaped
};
struct Ini {
  QList<Linha> linhas;
  bool utf8 = true;
  bool bom = false;
  QString fimDeLinha = QStringLiteral("\n");
  bool ilegivel = false;  // not a settings file at all: never rewritten
};

bool ehHex(QChar c) {
  const char16_t u = c.unicode();
  return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Section and key names: "%XX" and "%UXXXX" escapes, "\" for "/".
QString chaveLida(const QString& t) {
  QString r;
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == QLatin1Char('\\')) {
      r += QLatin1Char('/');
    } else if (c == QLatin1Char('%') && i + 5 < t.size() && t.at(i + 1) == QLatin1Char('U')) {
      bool ok = false;
      const uint u = t.mid(i + 2, 4).toUInt(&ok, 16);
      if (ok) {
        r += QChar(char16_t(u));
        i += 5;
      } else {
        r += c;
      }
    } else if (c == QLatin1Char('%') && i + 2 < t.size() && ehHex(t.at(i + 1)) && ehHex(t.at(i + 2))) {
      r += QChar(char16_t(t.mid(i + 1, 2).toUInt(nullptr, 16)));
      i += 2;
    } else {
      r += c;
    }
  }
  return r.trimmed();
}

QString chaveEscrita(const QString& t) {
  QString r;
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if (u == '/') r += QLatin1Char('\\');
    else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
             u == '.')
      r += c;
    else if (u <= 0xFF) r += QStringLiteral("%%%1").arg(uint(u), 2, 16, QLatin1Char('0')).toUpper();
    else r += QStringLiteral("%U%1").arg(uint(u), 4, 16, QLatin1Char('0')).toUpper();
  }
  return r;
}

// A value: quotes protect blanks and commas, backslash escapes as in C. A
// comma outside quotes separates the items of a list, which reads back as
// the items joined by commas (what a hand-edited "a,b" means).
QString valorLido(const QString& t) {
  QStringList itens;
  QString atual;
  int protegidoAte = 0;  // characters of atual that blanks must not be trimmed from
  bool aspas = false;
  auto fechaItem = [&]() {
    int fim = atual.size();
    while (fim > protegidoAte && atual.at(fim - 1).isSpace()) --fim;
    itens << atual.left(fim);
    atual.clear();
    protegidoAte = 0;
  };
  for (int i = 0; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c == QLatin1Char('"')) {
      aspas = !aspas;
      protegidoAte = atual.size();
    } else if (c == QLatin1Char('\\') && i + 1 < t.size()) {
      const QChar e = t.at(++i);
      switch (e.unicode()) {
        case 'a': atual += QChar(7); break;
        case 'b': atual += QChar(8); break;
        case 'f': atual += QChar(12); break;
        case 'n': atual += QChar(10); break;
        case 'r': atual += QChar(13); break;
        case 't': atual += QChar(9); break;
        case 'v': atual += QChar(11); break;
        case 'x': {
          uint u = 0;
          while (i + 1 < t.size() && ehHex(t.at(i + 1))) u = u * 16 + uint(QString(t.at(++i)).toUInt(nullptr, 16));
          atual += QChar(char16_t(u));
          break;
        }
        default:
          if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
            uint u = uint(e.unicode() - '0');
            while (i + 1 < t.size() && t.at(i + 1) >= QLatin1Char('0') && t.at(i + 1) <= QLatin1Char('7'))
              u = u * 8 + uint(t.at(++i).unicode() - '0');
            atual += QChar(char16_t(u));
          } else {
            atual += e;  // \\ \" \' \? and anything else stand for themselves
          }
      }
      protegidoAte = atual.size();
    } else if (c == QLatin1Char(',') && !aspas) {
      fechaItem();
    } else if (c.isSpace() && !aspas && atual.isEmpty()) {
      // blanks before an item
    } else {
      atual += c;
      if (aspas) protegidoAte = atual.size();
    }
  }
  fechaItem();
  QString v = itens.join(QLatin1Char(','));
  if (itens.size() == 1 && v.startsWith(QLatin1Char('@'))) {
    if (v.startsWith(QLatin1String("@@"))) v.remove(0, 1);
    else if (v.startsWith(QLatin1String("@String(")) && v.endsWith(QLatin1Char(')'))) v = v.mid(8).chopped(1);
  }
  return v;
}

QString valorEscrito(const QString& v) {
  QString r;
  bool aspas = v.startsWith(QLatin1Char(' ')) || v.endsWith(QLatin1Char(' ')) || v.startsWith(QLatin1Char('\t')) ||
               v.endsWith(QLatin1Char('\t'));
  bool escapaHex = false;
  const QString t = v.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + v : v;
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if (escapaHex && ehHex(c)) {
      r += QStringLiteral("\\x%1").arg(uint(u), 0, 16);
      continue;
    }
    escapaHex = false;
    switch (u) {
      case 7: r += QLatin1String("\\a"); break;
      case 8: r += QLatin1String("\\b"); break;
      case 9: r += QLatin1String("\\t"); break;
      case 10: r += QLatin1String("\\n"); break;
      case 11: r += QLatin1String("\\v"); break;
      case 12: r += QLatin1String("\\f"); break;
      case 13: r += QLatin1String("\\r"); break;
      case '"': r += QLatin1String("\\\""); break;
      case '\\': r += QLatin1String("\\\\"); break;
      default:
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
          r += QStringLiteral("\\x%1").arg(uint(u), 0, 16);
          escapaHex = true;
        } else {
          if (u == ';' || u == ',' || u == '=' || u == '#') aspas = true;
          r += c;
        }
    }
  }
  return aspas ? QLatin1Char('"') + r + QLatin1Char('"') : r;
}

// The line of the value nome in grupo: the last one, as the last wins; -1 when none.
int achaEntrada(const Ini& ini, const QString& grupo, const QString& nome) {
  for (int i = ini.linhas.size() - 1; i >= 0; --i) {
    const Linha& l = ini.linhas.at(i);
    if (l.tipo == Linha::Entrada && l.grupo.compare(grupo, Qt::CaseInsensitive) == 0 &&
        l.nome.compare(nome, Qt::CaseInsensitive) == 0)
      return i;
  }
  return -1;
}

QString linhaDeEntrada(const QString& nome, const QString& valor) {
  return chaveEscrita(nome) + QLatin1Char('=') + valorEscrito(valor);
}

// Sets the value: its own line changes in place; a new one goes after the
// last line of its group, or in a new section at the end.
void define(Ini& ini, const QString& grupo, const QString& nome, const QString& valor) {
  const int existente = achaEntrada(ini, grupo, nome);
  if (existente >= 0) {
    Linha& l = ini.linhas[existente];
    const int igual = l.texto.indexOf(QLatin1Char('='));
    l.texto = l.texto.left(igual + 1) + valorEscrito(valor);
    l.valor = valor;
    return;
  }
  Linha nova{linhaDeEntrada(nome, valor), Linha::Entrada, grupo, nome, valor};
  int depois = -1;
  for (int i = 0; i < ini.linhas.size(); ++i) {
    const Linha& l = ini.linhas.at(i);
    if ((l.tipo == Linha::Entrada || l.tipo == Linha::Secao) && l.grupo.compare(grupo, Qt::CaseInsensitive) == 0)
      depois = i;
  }
  if (depois >= 0) {
    ini.linhas.insert(depois + 1, nova);
    return;
  }
  if (!ini.linhas.isEmpty() && !ini.linhas.last().texto.trimmed().isEmpty()) ini.linhas.append(Linha{});
  const QString cabecalho = QLatin1Char('[') + (grupo.isEmpty() ? QStringLiteral("General") : chaveEscrita(grupo)) +
                            QLatin1Char(']');
  ini.linhas.append(Linha{cabecalho, Linha::Secao, grupo, {}, {}});
  ini.linhas.append(nova);
}

QString decodifica(const QByteArray& bytes, Ini& ini) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString texto = utf8.decode(bytes);
  if (utf8.hasError()) {
    ini.utf8 = false;
    return codec::deCp1252(bytes);
  }
  if (texto.startsWith(QChar(0xFEFF))) {
    ini.bom = true;
    texto.remove(0, 1);
  }
  return texto;
}

// The settings held in the bytes of a file.
Ini interpreta(const QByteArray& bytes) {
  Ini ini;
  QString texto = decodifica(bytes, ini);
  const int primeiroFim = texto.indexOf(QLatin1Char('\n'));
  if (primeiroFim > 0 && texto.at(primeiroFim - 1) == QLatin1Char('\r')) ini.fimDeLinha = QStringLiteral("\r\n");
  QStringList linhas = texto.split(QLatin1Char('\n'));
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();  // the end of the last line
  QString secao;
  bool algumaLida = false, algumaEstranha = false;
  for (QString linha : linhas) {
    if (linha.endsWith(QLatin1Char('\r'))) linha.chop(1);
    Linha l{linha, Linha::Outra, secao, {}, {}};
    const QString limpa = linha.trimmed();
    if (limpa.isEmpty() || limpa.startsWith(QLatin1Char(';')) || limpa.startsWith(QLatin1Char('#'))) {
      // a blank line or a comment
    } else if (limpa.startsWith(QLatin1Char('['))) {
      const int fim = limpa.indexOf(QLatin1Char(']'));
      secao = chaveLida(limpa.mid(1, fim < 0 ? -1 : fim - 1));
      if (secao.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0) secao.clear();
      l.tipo = Linha::Secao;
      l.grupo = secao;
      algumaLida = true;
    } else {
      const int igual = linha.indexOf(QLatin1Char('='));
      const QString chave = igual < 0 ? QString() : chaveLida(linha.left(igual));
      if (chave.isEmpty()) {
        algumaEstranha = true;
      } else {
        // "a/b=1" outside a section is the value b of group a.
        const QString caminho = secao.isEmpty() ? chave : secao + QLatin1Char('/') + chave;
        const int barra = caminho.lastIndexOf(QLatin1Char('/'));
        l.tipo = Linha::Entrada;
        l.grupo = barra < 0 ? QString() : caminho.left(barra);
        l.nome = caminho.mid(barra + 1);
        l.valor = valorLido(linha.mid(igual + 1));
        if (l.nome.isEmpty()) l.tipo = Linha::Outra;
        algumaLida = true;
      }
    }
    ini.linhas.append(l);
  }
  // Binary data, or text with no section and no value at all, is not a
  // settings file: it is read as empty and never written over.
  ini.ilegivel = bytes.contains('\0') || (algumaEstranha && !algumaLida);
  if (ini.ilegivel) {
    for (Linha& l : ini.linhas) l.tipo = Linha::Outra;
  }
  return ini;
}

// ok false when the file exists and cannot be read; a missing file is empty.
Ini leIni(const QString& arquivo, bool* ok) {
  *ok = true;
  QFile f(arquivo);
  if (!f.exists()) return Ini();
  if (!f.open(QIODevice::ReadOnly)) {
    *ok = false;
    return Ini();
  }
  return interpreta(f.readAll());
}

QByteArray codifica(const Ini& ini) {
  QString texto;
  for (const Linha& l : ini.linhas) texto += l.texto + ini.fimDeLinha;
  if (!ini.utf8) {
    bool cabe = true;
    for (QChar c : texto)
      if (codec::byteCp1252(c) < 0) {
        cabe = false;
        break;
      }
    // A character that Windows-1252 lacks turns the file to UTF-8, which
    // keeps every character the file had.
    if (cabe) return codec::paraCp1252(texto);
  }
  return (ini.bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + texto.toUtf8();
}

// The temporary file of a write; one left by an interrupted write is removed
// at the next one (writes take turns under the lock, so it is nobody's).
QString temporarioDe(const QString& arquivo) { return arquivo + QStringLiteral(".gravando"); }

void limpaTemporarios(const QString& arquivo) {
  QFile::remove(temporarioDe(arquivo));
  // QSaveFile's names ("TolvanePV.ini.AbC123"), left by earlier versions.
  const QFileInfo fi(arquivo);
  const QRegularExpression re(QStringLiteral("^%1\\.[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(fi.fileName())));
  for (const QString& nome : fi.dir().entryList({fi.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
    if (re.match(nome).hasMatch()) fi.dir().remove(nome);
}

bool gravaIni(const QString& arquivo, const Ini& ini) {
  if (ini.ilegivel) return false;
  limpaTemporarios(arquivo);
  const QString temporario = temporarioDe(arquivo);
  QFile f(temporario);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = codifica(ini);
  const bool escreveu = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
  f.close();
  if (!escreveu || f.error() != QFileDevice::NoError ||
      ::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(arquivo).constData()) != 0) {
    QFile::remove(temporario);
    return false;
  }
  return true;
}

// What a read looks values up in: the file parsed, and its values by group
// and name, both folded, the last line of a value winning as in achaEntrada.
struct Analise {
  Ini ini;
  QHash<QString, QHash<QString, QString>> valores;
  explicit Analise(Ini i) : ini(std::move(i)) {
    for (const Linha& l : ini.linhas)
      if (l.tipo == Linha::Entrada) valores[l.grupo.toCaseFolded()].insert(l.nome.toCaseFolded(), l.valor);
  }
};

// The last reading of the settings file. Its parse is reused while the file
// is the same one unchanged (device, inode, size, modification and change
// times) and was last modified long enough before it was read that a later
// change cannot carry the same times (margemdahora: 2 seconds on volumes
// that keep whole seconds and on network volumes, a tenth of a second on
// the others). A file changed more recently is read again at every read,
// and its parse reused only when its bytes are the very bytes parsed. Every
// write of this process drops it.
struct Leitura {
  QByteArray arquivo;  // as the file system names it
  dev_t dispositivo = 0;
  ino_t inode = 0;
  off_t tamanho = 0;
  timespec modificado{};
  timespec alterado{};
  bool confiavel = false;  // read when both times were older than their margin
  QByteArray bytes;
  std::shared_ptr<const Analise> analise;
};
std::shared_ptr<const Leitura>& lido() {
  static std::shared_ptr<const Leitura> l;
  return l;
}
QMutex& travaLido() {
  static QMutex m;
  return m;
}

bool mesmaHora(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool mesmoArquivo(const Leitura& l, const struct stat& st) {
  return l.dispositivo == st.st_dev && l.inode == st.st_ino && l.tamanho == st.st_size &&
         mesmaHora(l.modificado, st.st_mtim) && mesmaHora(l.alterado, st.st_ctim);
}

void esqueceIni() {
  QMutexLocker l(&travaLido());
  lido().reset();
}

// How long after a time a change of the file shows as another time, in
// nanoseconds. A time in whole seconds comes from a volume that keeps
// seconds or two (FAT, some network volumes), and a network volume's times
// come from another machine's clock: 2 seconds. A finer time on a local
// volume is stamped from this kernel's clock, which runs at most one tick
// (10 ms at the slowest) behind: a tenth of a second.
qint64 margemdahora(const timespec& t, bool rede) { return rede || t.tv_nsec == 0 ? 2000000000 : 100000000; }

bool emrede(const QByteArray& arquivo) {
  struct statfs s {};
  return ::statfs(arquivo.constData(), &s) == 0 && funcoesconexao::ehmagicoderede(quint64(quint32(s.f_type)));
}

// The whole file; false when it cannot be read.
bool lebytes(const QByteArray& arquivo, off_t tamanho, QByteArray& bytes) {
  const int fd = ::open(arquivo.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // One byte more than the size seen, so that a file that grew meanwhile is
  // still read whole.
  bytes.resize(qsizetype(tamanho) + 1);
  qsizetype lidos = 0;
  for (;;) {
    if (lidos == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    lidos += n;
  }
  ::close(fd);
  bytes.truncate(lidos);
  return true;
}

// The settings for a read: the last reading when it still holds, else the
// file read now. arquivo is the file's name as the file system takes it.
std::shared_ptr<const Leitura> leitura(const QString& caminho, const QByteArray& arquivo) {
  // Taken before the file is read: a change during the read shows as other
  // times at the next read.
  struct stat st;
  if (::stat(arquivo.constData(), &st) != 0) {
    esqueceIni();
    bool ok = false;
    auto r = std::make_shared<Leitura>();
    r->analise = std::make_shared<const Analise>(leIni(caminho, &ok));
    return r;
  }
  std::shared_ptr<const Leitura> anterior;
  {
    QMutexLocker l(&travaLido());
    anterior = lido();
  }
  if (anterior && anterior->confiavel && anterior->arquivo == arquivo && mesmoArquivo(*anterior, st)) return anterior;
  auto r = std::make_shared<Leitura>();
  if (!lebytes(arquivo, st.st_size, r->bytes)) {
    // Unreadable: read as empty, and never kept.
    esqueceIni();
    r->analise = std::make_shared<const Analise>(Ini());
    return r;
  }
  timespec agora{};
  clock_gettime(CLOCK_REALTIME, &agora);
  std::optional<bool> rede;
  const auto antiga = [&](const timespec& t) {
    const qint64 passados = (qint64(agora.tv_sec) - t.tv_sec) * 1000000000 + (agora.tv_nsec - t.tv_nsec);
    if (passados >= margemdahora(t, true)) return true;
    if (passados < margemdahora(t, false)) return false;
    if (!rede) rede = emrede(arquivo);
    return passados >= margemdahora(t, *rede);
  };
  r->arquivo = arquivo;
  r->dispositivo = st.st_dev;
  r->inode = st.st_ino;
  r->tamanho = st.st_size;
  r->modificado = st.st_mtim;
  r->alterado = st.st_ctim;
  r->confiavel = antiga(st.st_mtim) && antiga(st.st_ctim);
  // The bytes just read decide, whatever the times say.
  r->analise = anterior && anterior->arquivo == arquivo && anterior->bytes == r->bytes
                   ? anterior->analise
                   : std::make_shared<const Analise>(interpreta(r->bytes));
  QMutexLocker l(&travaLido());
  lido() = r;
  return r;
}

// The settings file, and its name as the file system takes it, worked out
// again only when what it depends on has changed: $PARVELA_SETTINGS, else the
// user's configuration folder.
struct Arquivo {
  QString caminho;
  QByteArray nome;
};
Arquivo arquivoatual() {
  struct Origem {
    QByteArray ambiente, xdg, home;
    bool teste = false;
    bool operator==(const Origem& o) const {
      return ambiente == o.ambiente && xdg == o.xdg && home == o.home && teste == o.teste;
    }
  };
  Origem agora{qgetenv("PARVELA_SETTINGS"), {}, {}, false};
  if (agora.ambiente.isEmpty()) {
    // What QStandardPaths takes the user's configuration folder from.
    agora.xdg = qgetenv("XDG_CONFIG_HOME");
    agora.home = qgetenv("HOME");
    agora.teste = QStandardPaths::isTestModeEnabled();
  }
  static QMutex trava;
  static Origem origem;
  static Arquivo arquivo;
  static bool feito = false;
  QMutexLocker l(&trava);
  if (!feito || !(origem == agora)) {
    arquivo.caminho = !agora.ambiente.isEmpty()
                          ? qEnvironmentVariable("PARVELA_SETTINGS")
                          : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                QStringLiteral("/TolvanePV/TolvanePV.ini");
    arquivo.nome = QFile::encodeName(arquivo.caminho);
    origem = agora;
    feito = true;
  }
  return arquivo;
}

std::shared_ptr<const Leitura> leituraatual() {
  const Arquivo a = arquivoatual();
  return leitura(a.caminho, a.nome);
}

// A value by its group as grupo() gives it.
QVariant le(const QString& g, const QString& nome) {
  const std::shared_ptr<const Leitura> l = leituraatual();
  const auto& valores = l->analise->valores;
  const auto grupo = valores.constFind(g.toCaseFolded());
  if (grupo == valores.cend()) return {};
  const auto valor = grupo->constFind(nome.toCaseFolded());
  if (valor == grupo->cend()) return {};
  return *valor;
}

const QString kGrupoTextoPadrao = grupo(kTextoPadrao);
const QString kGrupoOpcoes = grupo(kOpcoes);
const QString kGrupoCurrentf = grupo(kCurrentf);

}  // namespace

QString arquivoconfiguracoes() { return arquivoatual().caminho; }

bool gravavalorregistro(const QString& chave, const QString& nome, const QVariant& valor) {
  if (nome.isEmpty()) return false;
  const QString arquivo = arquivoconfiguracoes();
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  // Two programs changing settings at the same moment take turns, so that
  // neither undoes the other's change.
  QLockFile trava(arquivo + QStringLiteral(".lock"));
  if (!trava.tryLock(5000)) return false;
  bool ok = false;
  Ini ini = leIni(arquivo, &ok);
  if (!ok) return false;  // never replace a file that could not be read
  QString texto;
  if (valor.typeId() == QMetaType::Bool) texto = valor.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  else texto = valor.toString();
  const QString g = grupo(chave);
  const QString caminho = g.isEmpty() ? nome : g + QLatin1Char('/') + nome;
  const int barra = caminho.lastIndexOf(QLatin1Char('/'));
  if (barra == caminho.size() - 1) return false;
  define(ini, barra < 0 ? QString() : caminho.left(barra), caminho.mid(barra + 1), texto);
  esqueceIni();
  const bool gravou = gravaIni(arquivo, ini);
  esqueceIni();
  return gravou;
}

QVariant levalorregistro(const QString& chave, const QString& nome) { return le(grupo(chave), nome); }

QString textofalhagravacao() {
  const QString arquivo = arquivoconfiguracoes();
  bool ok = false;
  if (leIni(arquivo, &ok).ilegivel)
    return QStringLiteral("O arquivo de configurações %1 não é um arquivo de configurações que o Parvela consiga "
                          "ler; ele não foi alterado.")
        .arg(arquivo);
  return QStringLiteral("Não foi possível gravar no arquivo de configurações %1.").arg(arquivo);
}

bool existechaveregistro(const QString& chave) {
  const QString g = grupo(chave);
  if (g.isEmpty()) return true;
  const std::shared_ptr<const Leitura> lida = leituraatual();
  for (const Linha& l : lida->analise->ini.linhas)
    if (l.tipo == Linha::Entrada && (l.grupo.compare(g, Qt::CaseInsensitive) == 0 ||
                                     l.grupo.startsWith(g + QLatin1Char('/'), Qt::CaseInsensitive)))
      return true;
  return false;
}

void criacaminhoregistro(const QString&) {
  // Sections of the file exist as soon as a value is written in them.
}

bool gravatextopadrao(const QString& nome, const QString& texto) {
  return gravavalorregistro(kTextoPadrao, nome, texto);
}

QString letextopadrao(const QString& nome) {
  const QVariant v = le(kGrupoTextoPadrao, nome);
  return v.isValid() ? v.toString() : QString();
}

bool gravaopcao(const QString& nome, bool valor) { return gravavalorregistro(kOpcoes, nome, valor); }

bool leopcao(const QString& nome) { return paraBooleano(le(kGrupoOpcoes, nome)); }

bool gravaoperadoratual(const QString& codigo) {
  return gravavalorregistro(kCurrentf, QStringLiteral("cod"),
                            Funcoesencriptar::encriptar(Funcoesencriptar::kChaveOperador, codigo, 1));
}

QString leoperadoratual() {
  const QVariant v = le(kGrupoCurrentf, QStringLiteral("cod"));
  return Funcoesencriptar::encriptar(Funcoesencriptar::kChaveOperador, v.isValid() ? v.toString() : QString(), 2);
}

bool paraBooleano(const QVariant& valor) {
  if (!valor.isValid()) return false;
  const QString t = valor.toString().trimmed();
  if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double n = t.toDouble(&ok);
  return ok && n != 0;
}

}  // namespace funcoesregistro
