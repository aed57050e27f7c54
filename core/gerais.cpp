/*
 * General routines that open no window: the data-folder setting and paths under it, folder
 * comparison, whole-file replacement through a renamed temporary file, restoring default settings,
 * reading numeric settings, date and time text, fixed lists, a client's vehicles from the
 * database, and fixed-width column text for the reports. retornacaminhopadrao reads the same
 * "caminhopadrao" key that restaurapadroes writes, and fotopequena and fotogrande build their
 * names from it with nomeseguro. completadireita and completaesquerda stand on umalinha and
 * cortecoluna, and cabecalhorelatorio lays out its labels with them.
 */
#include "core/gerais.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "core/banco.h"
#include "core/datas.h"
#include "core/opcoes.h"
#include "core/pastajanelas.h"
#include "core/plataforma.h"
#include "core/registro.h"

#ifdef Q_OS_UNIX
#include <sys/stat.h>

#include <cstdio>
#endif

namespace funcoesgerais {

// restaurapadroes also takes this value for both the print folder and the data folder.
QString caminhopadraoinicial() {
#ifdef Q_OS_WIN
  return QStringLiteral("C:\\TolvanePV");
#else
  return QDir::homePath() + QStringLiteral("/TolvanePV");
#endif
}

// The default is stored when the setting is empty, so later reads agree with this one. Backslashes
// become slashes and a trailing slash is added, so callers append "fotos/" directly:
// "C:\TolvanePV" gives "C:/TolvanePV/".
QString retornacaminhopadrao() {
  QString caminho = funcoesregistro::letextopadrao(QStringLiteral("caminhopadrao"));
  if (caminho.isEmpty()) {
    caminho = caminhopadraoinicial();
    funcoesregistro::gravatextopadrao(QStringLiteral("caminhopadrao"), caminho);
  }
  caminho.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
  return caminho;
}

namespace {
// A relative name is resolved against the current folder, and "." parts, ".." parts and doubled
// slashes are removed, so "a/./b/" and "a/b" come out equal.
QString caminholimpo(const QString& pasta) {
  QString p = pasta;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::cleanPath(QDir(p).absolutePath());
}
}  // namespace

// Equal strings match without touching the disk. On Unix, when both stat calls succeed, device and
// inode are compared, so a link and its target count as one folder. Elsewhere the canonical paths
// are compared ignoring case. If either is missing, the cleaned names decide.
bool mesmapasta(const QString& a, const QString& b) {
  if (a == b) return true;
  if (a.isEmpty() || b.isEmpty()) return false;
#ifdef Q_OS_UNIX
  struct stat sa {};
  struct stat sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
#else
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  if (!ca.isEmpty() && !cb.isEmpty()) return ca.compare(cb, Qt::CaseInsensitive) == 0;
#endif
  // A folder that is not there (yet): its name, cleaned, is all there is.
  return caminholimpo(a) == caminholimpo(b);
}

// A folder, or a file of zero bytes, counts as absent.
bool arquivoexiste(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const QFileInfo f(caminho);
  return f.isFile() && f.size() > 0;
}

bool gravaarquivo(const QString& arquivo, const QByteArray& bytes) {
  const QFileInfo destino(arquivo);
  // The temporary file sits beside the target so the rename stays on one file system;
  // QTemporaryFile turns "XXXXXX" into a unique suffix, as in "dados.txt.a1B2c3".
  QTemporaryFile novo(destino.absolutePath() + QLatin1Char('/') + destino.fileName() + QStringLiteral(".XXXXXX"));
  // On failure here the target has not been touched.
  if (!novo.open()) return false;
#ifdef Q_OS_UNIX
  // The file others read keeps the permissions a plain create gives it.
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  ::fchmod(novo.handle(), 0666 & ~mascara);
#endif
  // A short write or a failed flush returns false; the temporary file is still auto-removed, and
  // the target keeps its old contents.
  if (novo.write(bytes) != bytes.size() || !novo.flush()) return false;
  novo.close();
#ifdef Q_OS_UNIX
  // rename() replaces the name itself, a symlink included, in one step.
  if (::rename(QFile::encodeName(novo.fileName()).constData(),
               QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
    return false;
  // The file now lives on under the target's name, so the destructor must not remove anything.
  novo.setAutoRemove(false);
  return true;
#else
  // QFile::rename refuses to overwrite an existing name, so the target is removed first.
  QFile::remove(destino.absoluteFilePath());
  if (!novo.rename(destino.absoluteFilePath())) return false;
  novo.setAutoRemove(false);
  return true;
#endif
}

// With perguntar, any answer but Sim returns false and nothing is written.
bool restaurapadroes(bool perguntar) {
  if (perguntar && plataforma().pergunta(QStringLiteral("Deseja restaurar os padrões do Sistema?"), Botoes::SimNao,
                                         Icone::Pergunta) != Resposta::Sim)
    return false;
  // Every value is tried even after one fails; the answer says whether all
  // of them reached the file.
  bool gravou = true;
  // The write comes before "&& gravou", so an earlier failure never skips a later write.
  auto texto = [&gravou](const QString& nome, const QString& valor) {
    gravou = funcoesregistro::gravatextopadrao(nome, valor) && gravou;
  };
  // Same order as texto: the option is written even when gravou is already false.
  auto liga = [&gravou](const Opcao& o, bool valor) { gravou = o.grava(valor) && gravou; };
  const QString pasta = caminhopadraoinicial();
  texto(QStringLiteral("caminhoimpressao"), pasta);
  texto(QStringLiteral("caminhopadrao"), pasta);
  liga(opcao::codigoautomaticosubcadastros, true);
  texto(QStringLiteral("juros"), QStringLiteral("0,00"));
  texto(QStringLiteral("tipojuros"), QStringLiteral("0"));
  texto(QStringLiteral("tipoimpressao"), QStringLiteral("0"));
  texto(QStringLiteral("tolerancia"), QStringLiteral("15"));
  texto(QStringLiteral("leitor"), QStringLiteral("0"));
  texto(QStringLiteral("tempolocalizado"), QStringLiteral("05"));
  texto(QStringLiteral("tempo"), QStringLiteral("15"));
  texto(QStringLiteral("portacom"), QStringLiteral("COM6"));
  texto(QStringLiteral("controle"), QStringLiteral("0"));
  texto(QStringLiteral("valormensal"), QStringLiteral("150,00"));
  // Options 01 to 20; 21 and 22 keep their values.
  const struct {
    Opcao opcao;
    bool ligada;
  } padroes[] = {{opcao::toleranciaprimeirahora, false}, {opcao::verificaestadocaixa, false},
                 {opcao::usatolerancia, true},           {opcao::recibocommargem, true},
                 {opcao::supremamanual, true},       {opcao::nitgenmanual, false},
                 {opcao::recibomensalista, false},       {opcao::recibosaida, false},
                 {opcao::perguntarecibo, false},         {opcao::selecionatipo, false},
                 {opcao::modoaluguel, false},            {opcao::sinalnaentrada, false},
                 {opcao::formarecebimentonasaida, false}, {opcao::alteravalornasaida, false},
                 {opcao::cadastrorapido, false},         {opcao::acionanaentrada, false},
                 {opcao::acionanasaida, false},          {opcao::exibebotoescontrole, true},
                 {opcao::reciboentrada, true},           {opcao::codigoexterno, false}};
  for (const auto& p : padroes) liga(p.opcao, p.ligada);
  // The failure message is shown only when asking; a silent caller sees only false.
  if (!gravou) {
    if (perguntar) plataforma().mensagem(textofalharestauracao(), Icone::Critico);
    return false;
  }
  if (perguntar) plataforma().mensagem(QStringLiteral("Configurações restauradas com sucesso!"), Icone::Informacao);
  return true;
}

QString textofalharestauracao() {
  return QStringLiteral("Não foi possível restaurar os padrões do sistema.\n") + funcoesregistro::textofalhagravacao();
}

int valorgrupo(const QString& texto) {
  // Read as a whole number (decimals after a comma are dropped), never through
  // a floating-point conversion; a number beyond an int counts as the default.
  static const QRegularExpression numero(QStringLiteral("^([+-]?\\d+)(?:,\\d*)?$"));
  // The text is trimmed before matching. Anything beyond a sign, digits and an optional comma part
  // fails: " 2" gives 2, "3,7" gives 3 (cut, not rounded), "2.5" gives 0.
  const QRegularExpressionMatch m = numero.match(texto.trimmed());
  if (!m.hasMatch()) return 0;
  bool ok = false;
  // A run of digits too long for an int makes toInt fail, so "99999999999" gives 0 and not a
  // wrapped number.
  const int v = m.captured(1).toInt(&ok);
  return ok ? v : 0;
}

// A missing or malformed setting reads as 0 through valorgrupo.
int retornaleitor() { return valorgrupo(funcoesregistro::letextopadrao(QStringLiteral("leitor"))); }
int retornacontrole() { return valorgrupo(funcoesregistro::letextopadrao(QStringLiteral("controle"))); }

QString recusadata(const QString& rotulo, const QString& texto) {
  const QString t = texto.trimmed();
  // Blank text is accepted; datas::leData alone decides whether any other text is accepted.
  if (t.isEmpty() || datas::leData(t)) return QString();
  return QStringLiteral(
             "A data informada em \"%1\" não é uma data válida: %2. Digite a data como dd/mm/aaaa. "
             "Nada foi gravado.")
      .arg(rotulo, t);
}

// Indexes 10..21 map to nomes[0..11], so 10 gives "Janeiro" and 21 "Dezembro"; any other number
// gives an empty string.
QString retornanomemes(int n) {
  static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  return (n >= 10 && n <= 21) ? QString::fromUtf8(nomes[n - 10]) : QString();
}

QString retornadiasemana(int n) {
  static const char* const nomes[] = {"Domingo",     "Segunda-Feira", "Terça-Feira", "Quarta-Feira",
                                      "Quinta-Feira", "Sexta-Feira",  "Sábado"};
  return (n >= 1 && n <= 7) ? QString::fromUtf8(nomes[n - 1]) : QString();
}

QString dataporextenso(const QDate& data, bool comdiasemana) {
  // The month goes in as month()+9, so month 3 becomes 12 and gives "Março". The day is printed
  // without a leading zero.
  QString t = QStringLiteral("%1 de %2 de %3").arg(data.day()).arg(retornanomemes(data.month() + 9)).arg(data.year());
  // QDate numbers Monday 1 through Sunday 7; "% 7 + 1" turns Sunday into 1 and Monday into 2,
  // matching retornadiasemana. Saturday, 6, becomes 7, "Sábado".
  if (comdiasemana) t = retornadiasemana(data.dayOfWeek() % 7 + 1) + QStringLiteral(", ") + t;
  return t;
}

QString calculatempo(const QString& horainicial, const QString& horafinal) {
  // Hours come from positions 0-1 and minutes from 3-4, so the text is read as "hh:mm".
  const QString h1 = horainicial.mid(0, 2), m1 = horainicial.mid(3, 2);
  const QString h2 = horafinal.mid(0, 2), m2 = horafinal.mid(3, 2);
  int horas = 0, minutos = 0;
  // The two-digit strings are compared as text, which orders zero-padded values like numbers. A
  // later start hour means midnight was crossed.
  if (h1 < h2) horas = h2.toInt() - h1.toInt();
  if (h1 > h2) horas = 24 - h1.toInt() + h2.toInt();
  // A minute borrow takes an hour. For "23:50" to "00:10": horas = 24-23+0 = 1, minutos = 60-50+10
  // = 20, horas becomes 0, and the result is "00:20".
  if (m1 > m2) {
    minutos = 60 - m1.toInt() + m2.toInt();
    horas -= 1;
  }
  if (m1 < m2) minutos = m2.toInt() - m1.toInt();
  // A negative value is written as "-" followed by at least two digits.
  auto fmt = [](int v) {
    return v < 0 ? QStringLiteral("-") + QString::number(-v).rightJustified(2, QLatin1Char('0'))
                 : QString::number(v).rightJustified(2, QLatin1Char('0'));
  };
  return fmt(horas) + QLatin1Char(':') + fmt(minutos);
}

QStringList estados() {
  return QStringList{
      QStringLiteral("RJ - Rio de Janeiro"),     QStringLiteral("AL - Alagoas"),         QStringLiteral("PB - Paraíba"),
      QStringLiteral("SP - São Paulo"),          QStringLiteral("AM - Amazonas"),        QStringLiteral("PA - Pará"),
      QStringLiteral("MG - Minas Gerais"),       QStringLiteral("RS - Rio Grande do Sul"),
      QStringLiteral("RN - Rio Grande do Norte"), QStringLiteral("SE - Sergipe"),        QStringLiteral("SC - Santa Catarina"),
      QStringLiteral("MT - Mato Grosso"),        QStringLiteral("MS - Mato Grosso do Sul"),
      QStringLiteral("AP - Amapá"),              QStringLiteral("RR - Roraima"),         QStringLiteral("PR - Paraná"),
      QStringLiteral("RO - Rondônia"),           QStringLiteral("TO - Tocantins"),       QStringLiteral("PI - Piauí"),
      QStringLiteral("CE - Ceará"),              QStringLiteral("BA - Bahia"),           QStringLiteral("AC - Acre"),
      QStringLiteral("DF - Distrito Federal"),   QStringLiteral("ES - Espírito Santo"),  QStringLiteral("PE - Pernambuco"),
      QStringLiteral("GO - Goiás"),              QStringLiteral("MA - Maranhão")};
}

QStringList estadoscivis() {
  // The empty first entry gives the combo a blank choice at index 0.
  return QStringList{QString(),
                     QStringLiteral("Solteiro(a)"),
                     QStringLiteral("Casado(a)"),
                     QStringLiteral("Viúvo(a)"),
                     QStringLiteral("Divorciado(a)"),
                     QStringLiteral("Sep.Judicial"),
                     QStringLiteral("Desquitado(a)")};
}

QStringList tiposveiculo() {
  // The option is read at each call, so the list follows the current mode.
  if (opcao::modoaluguel.ligada())
    return QStringList{QStringLiteral("Bebê"), QStringLiteral("Temático"), QStringLiteral("Simples"),
                       QStringLiteral("Duplo"), QStringLiteral("Outro")};
  return QStringList{QStringLiteral("Carro"), QStringLiteral("Caminhonete"), QStringLiteral("Caminhão"),
                     QStringLiteral("Moto"), QStringLiteral("Outro")};
}

QString descricaoveiculo(const QString& fabricante, const QString& marca, const QString& ano,
                         const QString& potencia) {
  // fabricante always comes first, even when empty; the other parts are added after a single blank
  // only when they are not empty. "F", "M", "2010", "" gives "F M 2010".
  QString d = fabricante;
  for (const QString& parte : {marca, ano, potencia})
    if (!parte.isEmpty()) d += QLatin1Char(' ') + parte;
  return d;
}

QList<VeiculoDoCliente> veiculosdocliente(const QString& codcliente) {
  const QSqlDatabase db = funcoesconexao::abreconexaoveiculos();
  // codcliente is bound as the named parameter :c. Each row comes back as a map read by column
  // name.
  const auto rows = banco::linhas(
      db, QStringLiteral("SELECT codigo, fabricante, marca, ano, potencia, placa FROM veiculos WHERE codcliente = :c"),
      {{QStringLiteral(":c"), codcliente}});
  QList<VeiculoDoCliente> veiculos;
  for (const QVariantMap& r : rows) {
    veiculos.append({r.value(QStringLiteral("codigo")).toString(),
                     descricaoveiculo(r.value(QStringLiteral("fabricante")).toString(),
                                      r.value(QStringLiteral("marca")).toString(),
                                      r.value(QStringLiteral("ano")).toString(),
                                      r.value(QStringLiteral("potencia")).toString()),
                     r.value(QStringLiteral("placa")).toString()});
  }
  return veiculos;
}

namespace {

bool ehcontrole(QChar c) {
  const char16_t u = c.unicode();
  // This covers the C0 controls below 0x20 (tab, CR and LF among them), DEL and the C1 range
  // through 0x9F, and the Unicode line and paragraph separators.
  return u < 0x20 || (u >= 0x7f && u <= 0x9f) || u == 0x2028 || u == 0x2029;
}

}  // namespace

bool temcontrole(QStringView texto) {
  for (const QChar c : texto)
    if (ehcontrole(c)) return true;
  return false;
}

QString umalinha(const QString& texto) {
  // Text without control characters is returned as it is, with no new string built.
  if (!temcontrole(texto)) return texto;
  QString r;
  r.reserve(texto.size());
  for (qsizetype i = 0; i < texto.size(); ++i) {
    const QChar c = texto.at(i);
    if (!ehcontrole(c)) {
      r += c;
      continue;
    }
    // CR LF is one line break, one blank.
    if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto.at(i + 1) == QLatin1Char('\n')) ++i;
    // Each control character becomes a single blank, so the result is never longer than the input:
    // "a\r\nb\tc" gives "a b c".
    r += QLatin1Char(' ');
  }
  return r;
}

QStringView cortecoluna(QStringView texto, qsizetype largura, qsizetype* caracteres) {
  qsizetype i = 0, n = 0;
  while (n < largura && i < texto.size()) {
    // i counts QChar units and n counts characters. A full surrogate pair advances i by two, so
    // "a", a pair, "b" with largura 2 gives i = 3 and n = 2. A lone surrogate counts as one.
    i += (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ? 2 : 1;
    ++n;
  }
  // caracteres may be null. A width of zero or less gives an empty view and 0.
  if (caracteres) *caracteres = n;
  return texto.left(i);
}

namespace {

// texto on one line, cut to tamanho whole characters and filled with
// caractere after it (direita) or before it.
QString completa(const QString& texto, double tamanho, const QString& caractere, bool direita) {
  // The width is cut toward zero, so 15.9 gives 15. Zero or a negative width gives an empty result
  // with no fill.
  const int n = tamanho > 0 ? int(tamanho) : 0;
  qsizetype cabem = 0;
  const QString linha = umalinha(texto);
  const QString v = cortecoluna(linha, n, &cabem).toString();
  // cabem never exceeds n, so the fill count is never negative. "Tel " at 15 with a blank gives
  // "Tel " plus 11 blanks.
  const QString enche(n - cabem, caractere.isEmpty() ? QLatin1Char(' ') : caractere.at(0));
  return direita ? v + enche : enche + v;
}

}  // namespace

QString completadireita(const QString& texto, double tamanho, const QString& caractere) {
  return completa(texto, tamanho, caractere, true);
}

QString completaesquerda(const QString& texto, double tamanho, const QString& caractere) {
  return completa(texto, tamanho, caractere, false);
}

QString separadorrelatorio() { return QString(98, QLatin1Char('-')); }

QString cabecalhorelatorio() {
  const QSqlDatabase db = funcoesconexao::abreconexaoestacionamento();
  // Only the first row of estacionamento is read; no row gives an empty header.
  const QVariantMap r = banco::linha(db, QStringLiteral("SELECT fantasia, rua, bairro, cidade, tel FROM estacionamento LIMIT 1"));
  if (r.isEmpty()) return QString();
  QString endereco;
  // The address is built only when rua is not null; bairro and cidade are each added after " ,"
  // only when present.
  if (!r.value(QStringLiteral("rua")).isNull()) {
    endereco = r.value(QStringLiteral("rua")).toString();
    if (!r.value(QStringLiteral("bairro")).isNull()) endereco += QStringLiteral(" ,") + r.value(QStringLiteral("bairro")).toString();
    if (!r.value(QStringLiteral("cidade")).isNull()) endereco += QStringLiteral(" ,") + r.value(QStringLiteral("cidade")).toString();
  }
  const QString fim = QStringLiteral("\r\n");
  // The text starts with CR LF and ends with the separator without a line end. Labels padded to 15
  // columns keep the colons in line.
  return fim + separadorrelatorio() + fim + completadireita(QStringLiteral("estacionamento"), 15, QStringLiteral(" ")) +
         QStringLiteral(": ") + r.value(QStringLiteral("fantasia")).toString() + fim +
         completadireita(QStringLiteral("Endereço"), 15, QStringLiteral(" ")) + QStringLiteral(": ") + endereco + fim +
         completadireita(QStringLiteral("Tel "), 15, QStringLiteral(" ")) + QStringLiteral(": ") +
         r.value(QStringLiteral("tel")).toString() + fim + separadorrelatorio();
}

QString fotopequena(int tipo, const QString& codigo) {
  if (tipo != 1 && tipo != 2) return QString();
  // For tipo 2 and code "12" this gives "<folder>fotos/12Cp.jpg"; tipo 1 gives "12p.jpg".
  return retornacaminhopadrao() + QStringLiteral("fotos/") + nomeseguro(codigo) +
         (tipo == 1 ? QStringLiteral("p.jpg") : QStringLiteral("Cp.jpg"));
}

QString fotogrande(int tipo, const QString& codigo) {
  if (tipo != 1 && tipo != 2) return QString();
  return retornacaminhopadrao() + QStringLiteral("fotos/") + nomeseguro(codigo) +
         (tipo == 1 ? QStringLiteral("g.jpg") : QStringLiteral("Cg.jpg"));
}

bool impressaocapturada() { return false; }

QString nomeseguro(const QString& texto) {
  QString s;
  for (QChar c : texto) {
    // Characters below 32 and the characters in this set are dropped.
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) continue;
    s += c;
  }
  while (s.contains(QLatin1String(".."))) s.replace(QLatin1String(".."), QLatin1String("."));
  s = s.trimmed();
  while (s.startsWith(QLatin1Char('.'))) s.remove(0, 1);
  return s;
}

}  // namespace funcoesgerais
