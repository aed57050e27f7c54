/*
 * Wraps the fingerprint reader module for one owner. It provides the hand-over file paths and
 * their quoted one-line format, user-id lookups in the prints' database, and the LeitorSuprema
 * session. inicializaleitorsuprema must run first: it fills hScanner, hDatabase and hMatcher,
 * which every later capture, identification, paint and enrolment uses, and finalizasensorsuprema
 * clears the scanner and matcher again. Before each identification or enrolment, abrebancoatual
 * reopens the database if the folder setting has moved. The asynchronous waits share espera_ and
 * the template and serial lists kept in members, and they report through the owner's callbacks.
 */
#include "subscribers/leitorsuprema.h"

#include <algorithm>

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/banco.h"
#include "core/codec.h"
#include "core/gerais.h"
#include "core/impressoesdigitais.h"
#include "core/pastajanelas.h"
#include "core/registro.h"
#include "subscribers/cachedigitais.h"

namespace leitorsuprema {

namespace {

// The hourglass while the reader module works, as the counter has always shown.
class Ampulheta {
 public:
  // The override cursor is set only under a GUI application; a console QCoreApplication skips it,
  // and the destructor applies the same test so that set and restore stay paired.
  Ampulheta() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  }
  ~Ampulheta() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) QGuiApplication::restoreOverrideCursor();
  }
};

}  // namespace

QString pastaimpressao() { return impressoesdigitais::pasta(); }

QString arquivobanco() { return impressoesdigitais::arquivo(); }

// Each name is appended directly, so these paths rely on pastaimpressao() ending in a separator.
QString arquivoresultado() { return pastaimpressao() + QStringLiteral("suprematmp.nit"); }
QString arquivostatus() { return pastaimpressao() + QStringLiteral("suprematmp2.nit"); }
QString arquivoparada() { return pastaimpressao() + QStringLiteral("suprematmp3.nit"); }
QString arquivofigura() { return pastaimpressao() + QStringLiteral("pictmp.jpg"); }

// For example, texto "12345" writes the nine bytes "12345" followed by CR LF, which is exactly the
// shape leresultado accepts.
bool gravalinha(const QString& arquivo, const QString& texto) {
  return funcoesgerais::gravaarquivo(arquivo, '"' + codec::paraCp1252(texto) + "\"\r\n");
}

// This reader is lenient: it strips one trailing CR LF, then one enclosing pair of quotes if there
// is one. So "ab" followed by CR LF gives ab, while an unquoted file gives all of its text back.
QString lelinha(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  QByteArray b = f.readAll();
  if (b.endsWith("\r\n")) b.chop(2);
  if (b.size() >= 2 && b.startsWith('"') && b.endsWith('"')) b = b.mid(1, b.size() - 2);
  return codec::deCp1252(b);
}

bool lelinhasegura(const QString& arquivo, qint64 limite, QString* texto) {
  if (QFileInfo(arquivo).isSymLink()) return false;
  // O_NOFOLLOW as well: a link put in place after the look above is not followed either.
  const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  QByteArray b;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    // Reading one byte past the limit detects an oversized file without reading all of it. With
    // limite 32, at most 33 bytes are read, and a 40-byte file stops at 33 and fails the size
    // test.
    b.resize(static_cast<int>(limite) + 1);
    qint64 lido = 0;
    while (lido < b.size()) {
      const ssize_t n = ::read(fd, b.data() + lido, static_cast<size_t>(b.size() - lido));
      // A short read loops for more; end of file or an error ends the loop with whatever was read
      // so far.
      if (n <= 0) break;
      lido += n;
    }
    b.truncate(static_cast<int>(lido));
  } else {
    // A lone NUL byte is shorter than four bytes, so every non-regular file fails the shape test
    // below.
    b.clear();
    b.append('\0');
  }
  ::close(fd);
  // Four bytes is the smallest accepted line: an empty quoted text followed by CR LF.
  if (b.size() > limite || b.size() < 4 || !b.startsWith('"') || !b.endsWith("\"\r\n")) return false;
  // The leading quote and the closing quote with CR LF are dropped. Nine bytes holding a quoted
  // five-digit code leave five bytes, taken from offset 1.
  if (texto) *texto = codec::deCp1252(b.mid(1, b.size() - 4));
  return true;
}

QString leresultado(const QString& arquivo) {
  // A quoted code and its line end: nine bytes; a few more are never read.
  QString t;
  if (!lelinhasegura(arquivo, 32, &t)) return QString();
  // The pattern is compiled once and anchored at both ends, so "1234", "123456" or a code with
  // spaces all give "".
  static const QRegularExpression codigo(QStringLiteral("^[0-9]{5}$"));
  return codigo.match(t).hasMatch() ? t : QString();
}

QString idusuario(const QString& codigo, bool operador) {
  return operador ? impressoesdigitais::usuariooperador(codigo) : impressoesdigitais::usuariocliente(codigo);
}

bool ehoperador(const QString& usuario) { return impressoesdigitais::ehoperador(usuario); }

void conferepastajanelas() {
  const QString janelas = funcoesconexao::pastajanelas();
  // With no folder recorded for the open windows there is nothing to compare, and nothing is
  // refused.
  if (janelas.isEmpty()) return;
  const QString dados = funcoesgerais::retornacaminhopadrao();
  // A prints' folder of its own is not the data folder: it stays where it
  // is whatever the data folder is.
  if (!funcoesgerais::mesmapasta(pastaimpressao(), dados)) return;
  // The windows still hold records of the current data folder, so writing goes ahead.
  if (funcoesgerais::mesmapasta(janelas, dados)) return;
  throw ErroBanco(QStringLiteral("A pasta de dados do sistema foi alterada para %1.\n"
                                 "A operação não foi realizada: nada foi gravado.")
                      .arg(QDir::toNativeSeparators(dados)),
                  ErroBanco::Tipo::PastaTrocada, arquivobanco());
}

namespace {

bool nobanco(const QString& arquivo, const std::function<bool(QSqlDatabase&)>& f) {
  return impressoesdigitais::nobanco(arquivo, QStringLiteral("suprema_usuario"), f);
}

}  // namespace

QString retornausuarioimpressao(int serial) { return retornausuarioimpressao(serial, arquivobanco()); }

QString retornausuarioimpressao(int serial, const QString& arquivo) {
  QString usuario;
  // The callback always reports success. A failed query or a serial with no row leaves usuario
  // empty, and so does a file that cannot be opened, because the result of nobanco is not looked
  // at.
  nobanco(arquivo, [&](QSqlDatabase& db) {
    QSqlQuery q(db);
    // The serial is bound as a parameter rather than spliced into the SQL text.
    q.prepare(QStringLiteral("SELECT UserID FROM fingerprints WHERE Serial = :serial"));
    q.bindValue(QStringLiteral(":serial"), serial);
    if (q.exec() && q.next()) usuario = q.value(0).toString();
    return true;
  });
  return usuario;
}

namespace {

// Identification looks among clients' prints only: an operator's finger
// would otherwise answer for the client who shares it (one person, or the
// same code), and nothing in a match tells the kinds apart.
const QString kSemClientes = QStringLiteral("Nenhuma impressão digital de cliente cadastrada");

// A list of sizes {0, 0}, or an empty list, gives false, and identification then answers
// SemModelos with kSemClientes.
bool algumcliente(const QList<int>& tamanhos) {
  return std::any_of(tamanhos.cbegin(), tamanhos.cend(), [](int t) { return t > 0; });
}

}  // namespace

bool temimpressao(const QString& usuario) { return impressoesdigitais::tem(usuario); }

bool removeimpressoes(const QString& usuario) {
  // An empty user id or an absent file means there is nothing to remove, and that counts as
  // success.
  if (usuario.isEmpty() || !funcoesgerais::arquivoexiste(arquivobanco())) return true;
  // Through the kept prints' connection: they drop the rows in place.
  return cachedigitais::remove(arquivobanco(), usuario) == suprema::OK;
}

LeitorSuprema::~LeitorSuprema() {
  // Ends a wait still running; nothing of it is heard any more.
  delete espera_.data();
  // The notice callback captures this, so it is cleared before the object goes away.
  if (hScanner) suprema::UFS_SetCaptureNotice(hScanner, {});
  if (hDatabase) suprema::UFD_Close(hDatabase);
}

// The text is also kept in the public erro. Several callers invoke this only for that effect, so
// erro holds the last failure's text for the owner.
QString LeitorSuprema::textoerro(int st) {
  suprema::UFS_GetErrorString_B(st, &erro);
  return erro;
}

bool LeitorSuprema::inicializaleitorsuprema() {
  const QString arquivo = arquivobanco();
  if (!funcoesgerais::arquivoexiste(arquivo)) {
    // No module call has been made yet when the owner is told about the missing file.
    if (bancoausente) bancoausente(arquivo);
    return false;
  }
  int st = 0;
  {
    Ampulheta a;
    st = suprema::UFS_Init();
  }
  if (st != suprema::OK) {
    escreve(QStringLiteral("UFS_Init: ") + textoerro(st) + kFimLinha);
    return false;
  }
  escreve(QStringLiteral("UFS_Init: OK") + kFimLinha);
  int numero = 0;
  st = suprema::UFS_GetScannerNumber(&numero);
  if (st != suprema::OK) {
    escreve(QStringLiteral("UFS_GetScannerNumber: ") + textoerro(st) + kFimLinha);
    return false;
  }
  escreve(QStringLiteral("UFS_GetScannerNumber: ") + QString::number(numero) + kFimLinha);
  if (numero == 0) {
    escreve(QStringLiteral("Leitor não encontrado!") + kFimLinha);
    return false;
  }
  escreve(QStringLiteral("Leitor conectado") + kFimLinha);
  st = suprema::UFS_GetScannerHandle(0, &hScanner);
  if (st != suprema::OK) {
    escreve(QStringLiteral("UFS_GetScannerHandle: ") + textoerro(st) + kFimLinha);
    return false;
  }
  // Module notices reach aviso, which writes the label and reports enrolment touches.
  suprema::UFS_SetCaptureNotice(hScanner, [this](const suprema::AvisoCaptura& a) { aviso(a); });
  // A database opened by an earlier start is opened again: the file may have
  // changed meanwhile.
  if (hDatabase) suprema::UFD_Close(hDatabase);
  hDatabase = 0;
  // Recording the file here marks the reader as started for abrebancoatual, which does nothing
  // while arquivoaberto_ is empty.
  arquivoaberto_ = arquivo;
  st = suprema::UFD_Open_B(QStringLiteral("Data Source=") + arquivo + QStringLiteral(";"), QString(), QString(),
                           &hDatabase);
  // A failed open is only written to the label; the start still continues and creates the matcher.
  if (st == suprema::OK) escreve(QStringLiteral("UFD_Open: OK") + kFimLinha);
  else escreve(QStringLiteral("UFD_Open: ") + textoerro(st) + kFimLinha);
  st = suprema::UFM_Create(&hMatcher);
  if (st != suprema::OK) {
    escreve(QStringLiteral("Leitor não encontrado!"));
    return false;
  }
  // The ready text is written without kFimLinha.
  escreve(textos_.pronto);
  return true;
}

void LeitorSuprema::abrebancoatual() {
  // Only a reader that was started has a database to follow.
  if (arquivoaberto_.isEmpty()) return;
  const QString arquivo = arquivobanco();
  // The paths are compared as text, and an unchanged file keeps its open handle.
  if (arquivo == arquivoaberto_) return;
  if (hDatabase) suprema::UFD_Close(hDatabase);
  hDatabase = 0;
  arquivoaberto_ = arquivo;
  const int st = suprema::UFD_Open_B(QStringLiteral("Data Source=") + arquivo + QStringLiteral(";"), QString(),
                                     QString(), &hDatabase);
  // A failed open leaves the handle at 0, so the following count or list call reports the module's
  // error.
  if (st != suprema::OK) hDatabase = 0;
}

void LeitorSuprema::avisadanificadas() {
  // Only rows not reported before come back. They collect in danificadas_ until tomadanificadas
  // swaps them out.
  const QList<int> novas = cachedigitais::danificadasnovas(arquivoaberto_);
  danificadas_ += novas;
  for (int serial : novas)
    escreve(QStringLiteral("Banco de impressões: a linha %1 não é uma impressão digital e foi ignorada").arg(serial) +
            kFimLinha);
}

void LeitorSuprema::aviso(const suprema::AvisoCaptura& a) {
  if (a.status == suprema::OK) {
    escreve(a.texto);
    // toque is called only when total is positive, so notices that are not enrolment touches never
    // reach it.
    if (toque && a.total > 0) toque(a.feitos, a.total);
  } else {
    escreve(QStringLiteral("UFS_Extract: ") + a.texto + kFimLinha);
  }
}

void LeitorSuprema::acompanha(suprema::Espera* e, std::function<void(int, int)> fim) {
  espera_ = e;
  // Both connections use e as their context, so they die with it. Deleting e also nulls the
  // QPointer espera_, which is how a replaced wait is silenced.
  QObject::connect(e, &suprema::Espera::aviso, e, [this](const suprema::AvisoCaptura& a) { aviso(a); });
  QObject::connect(e, &suprema::Espera::terminou, e, [this, e, fim](int st) {
    // A newer wait may already own espera_; only the wait that is finishing clears it.
    if (espera_ == e) espera_ = nullptr;
    e->deleteLater();
    // deleteLater defers the deletion to the event loop, so e->indice() is still valid here.
    fim(st, e->indice());
  });
}

void LeitorSuprema::cancela() {
  // With no wait running this does nothing. Otherwise fim arrives through the wait's own terminou,
  // carrying its cancellation status.
  if (espera_) espera_->cancela();
}

void LeitorSuprema::iniciacaptura(FimCaptura fim) {
  // Deleting a running wait drops its connections, so its fim never comes; the new capture
  // replaces it.
  delete espera_.data();
  suprema::UFS_ClearCaptureImageBuffer(hScanner);
  escreve(textos_.coloque + kFimLinha);
  capturaproxima(std::move(fim));
}

void LeitorSuprema::capturaproxima(FimCaptura fim) {
  // Retries re-enter here without clearing the buffer or prompting again, and they reuse the same
  // fim.
  acompanha(suprema::UFS_CaptureAsync(hScanner), [this, fim](int st, int) {
    if (suprema::repetir(st)) {
      escreve(QStringLiteral("UFS_Extract: ") + textoerro(st) + kFimLinha);
      // Statuses the module calls repeatable start a fresh asynchronous capture.
      return capturaproxima(fim);
    }
    if (st != suprema::OK) {
      ultimostatus_ = st;
      // This call fills erro for the owner; its return value is not needed.
      textoerro(st);
      escreve(textos_.falhacaptura);
      return fim(st, QByteArray(), 0);
    }
    QByteArray modelo;
    int tamanho = 0;
    int qualidade = 0;
    st = suprema::UFS_Extract(hScanner, &modelo, &tamanho, &qualidade);
    if (st != suprema::OK) {
      escreve(QStringLiteral("UFS_Extract: ") + textoerro(st) + kFimLinha);
      // An extraction failure retries the capture without setting ultimostatus_, so the finger is
      // simply asked for again.
      return capturaproxima(fim);
    }
    if (repinta) repinta();
    fim(suprema::OK, modelo, tamanho);
  });
}

void LeitorSuprema::iniciaidentificacao(FimIdentificacao fim) {
  delete espera_.data();
  abrebancoatual();
  int n = 0;
  // If the count call fails, n stays 0, and the failure is answered as SemModelos with the
  // module's error text.
  int st = suprema::UFD_GetTemplateNumber(hDatabase, &n);
  if (st == suprema::OK) escreve(QStringLiteral("UFD_GetTemplateNumber: ") + QString::number(n) + kFimLinha);
  else escreve(QStringLiteral("UFD_GetTemplateNumber: ") + textoerro(st) + kFimLinha);
  if (n <= 0) {
    return fim(Resultado::SemModelos, QString(),
               st == suprema::OK ? QStringLiteral("Nenhuma impressão digital cadastrada") : textoerro(st));
  }
  QList<int> tamanhos;
  // The templates and serials are kept in members because the retries and the match callback in
  // identificaproxima use them after this function returns.
  st = suprema::UFD_GetClientTemplateListWithSerial(hDatabase, &modelos_, &tamanhos, &seriais_);
  if (st != suprema::OK) {
    escreve(QStringLiteral("UFD_GetTemplateListWithSerial: ") + textoerro(st) + kFimLinha);
    return fim(Resultado::ErroLista, QString(), QString());
  }
  if (!algumcliente(tamanhos)) return fim(Resultado::SemModelos, QString(), kSemClientes);
  identificaproxima(std::move(fim));
}

void LeitorSuprema::identificaproxima(FimIdentificacao fim) {
  // Without a scanner handle, because the reader was never started or has been shut down, the
  // result fails at once as a capture failure.
  if (!hScanner) {
    escreve(textos_.falhacaptura);
    return fim(Resultado::CapturaFalhou, QString(), QString());
  }
  suprema::UFS_ClearCaptureImageBuffer(hScanner);
  escreve(textos_.coloque + kFimLinha);
  acompanha(suprema::UFM_IdentifyAsync(hMatcher, hScanner, modelos_), [this, fim](int st, int indice) {
    if (suprema::repetir(st)) {
      escreve(QStringLiteral("UFS_Extract: ") + textoerro(st) + kFimLinha);
      return identificaproxima(fim);
    }
    if (repinta) repinta();
    avisadanificadas();
    switch (st) {
      case suprema::OK: break;
      // A cancellation writes nothing to the label and hands back only the module's text.
      case suprema::ErroCancelado: ultimostatus_ = st; return fim(Resultado::Cancelada, QString(), textoerro(st));
      // Statuses about the finger or the device count as a capture failure; any other status is a
      // matching error.
      case suprema::ErroTempo:
      case suprema::ErroCaptura:
      case suprema::ErroDesconectado:
      case suprema::ErroOcupado:
      case suprema::ErroNaoIniciado:
        ultimostatus_ = st;
        escreve(textos_.falhacaptura);
        return fim(Resultado::CapturaFalhou, QString(), textoerro(st));
      default:
        ultimostatus_ = st;
        escreve(QStringLiteral("UFM_Identify: ") + textoerro(st) + kFimLinha);
        return fim(Resultado::ErroIdentificacao, QString(), textoerro(st));
    }
    // The index is a position in modelos_. Out-of-range values, negatives included, mean no stored
    // client matched.
    if (indice < 0 || indice >= seriais_.size()) return fim(Resultado::NaoLocalizado, QString(), QString());
    // The serial is looked up in arquivoaberto_, the same file the list was read from.
    fim(Resultado::Localizado, retornausuarioimpressao(seriais_.at(indice), arquivoaberto_), QString());
  });
}

void LeitorSuprema::finalizasensorsuprema() {
  // A wait still running is ended before the reader goes.
  delete espera_.data();
  int st = 0;
  {
    Ampulheta a;
    st = suprema::UFS_Uninit();
  }
  if (st == suprema::OK) escreve(QStringLiteral("UFS_Uninit: OK") + kFimLinha);
  else escreve(QStringLiteral("UFS_Uninit: ") + textoerro(st) + kFimLinha);
  // Zeroing the handle makes later identifications fail as capture failures and makes
  // leitorconectado answer false; the database stays open.
  hScanner = 0;
  if (hMatcher != 0) {
    st = suprema::UFM_Delete(hMatcher);
    escreve(st == suprema::OK ? QStringLiteral("Leitor desligado!") : textos_.erroDesligar);
    hMatcher = 0;
  }
}

bool LeitorSuprema::ExtractTemplateSuprema(QByteArray* modelo, int* tamanho) {
  suprema::UFS_ClearCaptureImageBuffer(hScanner);
  escreve(textos_.coloque + kFimLinha);
  // The size is zeroed first, so a failed read leaves 0 in it.
  if (tamanho) *tamanho = 0;
  // Repeatable statuses and extraction failures both loop back, with no count, until a template is
  // extracted or a different capture status ends the loop.
  for (;;) {
    int st = suprema::UFS_CaptureSingleImage(hScanner);
    if (suprema::repetir(st)) {
      escreve(QStringLiteral("UFS_Extract: ") + textoerro(st) + kFimLinha);
      continue;
    }
    if (st != suprema::OK) {
      textoerro(st);
      escreve(textos_.falhacaptura);
      return false;
    }
    int qualidade = 0;
    st = suprema::UFS_Extract(hScanner, modelo, tamanho, &qualidade);
    if (st == suprema::OK) {
      if (repinta) repinta();
      return true;
    }
    escreve(QStringLiteral("UFS_Extract: ") + textoerro(st) + kFimLinha);
  }
}

// This is the blocking twin of iniciaidentificacao. It uses local lists and the hourglass and does
// not set ultimostatus_. A cancellation status is not listed in its switch, so it falls to
// ErroIdentificacao.
LeitorSuprema::Resultado LeitorSuprema::identifica(QString* usuario, QString* descricao) {
  abrebancoatual();
  int n = 0;
  int st = suprema::UFD_GetTemplateNumber(hDatabase, &n);
  if (st == suprema::OK) escreve(QStringLiteral("UFD_GetTemplateNumber: ") + QString::number(n) + kFimLinha);
  else escreve(QStringLiteral("UFD_GetTemplateNumber: ") + textoerro(st) + kFimLinha);
  if (n <= 0) {
    if (descricao)
      *descricao = st == suprema::OK ? QStringLiteral("Nenhuma impressão digital cadastrada") : textoerro(st);
    return Resultado::SemModelos;
  }
  QList<QByteArray> modelos;
  QList<int> tamanhos, seriais;
  st = suprema::UFD_GetClientTemplateListWithSerial(hDatabase, &modelos, &tamanhos, &seriais);
  if (st != suprema::OK) {
    escreve(QStringLiteral("UFD_GetTemplateListWithSerial: ") + textoerro(st) + kFimLinha);
    return Resultado::ErroLista;
  }
  if (!algumcliente(tamanhos)) {
    if (descricao) *descricao = kSemClientes;
    return Resultado::SemModelos;
  }
  // The finger is read by the match itself: its retries and failures are
  // those of a capture.
  int indice = -1;
  for (;;) {
    if (!hScanner) {
      escreve(textos_.falhacaptura);
      return Resultado::CapturaFalhou;
    }
    suprema::UFS_ClearCaptureImageBuffer(hScanner);
    escreve(textos_.coloque + kFimLinha);
    {
      Ampulheta a;
      st = suprema::UFM_Identify(hMatcher, hScanner, modelos, 5000, &indice);
    }
    if (suprema::repetir(st)) {
      escreve(QStringLiteral("UFS_Extract: ") + textoerro(st) + kFimLinha);
      continue;
    }
    break;
  }
  if (repinta) repinta();
  avisadanificadas();
  switch (st) {
    case suprema::OK: break;
    case suprema::ErroTempo:
    case suprema::ErroCaptura:
    case suprema::ErroDesconectado:
    case suprema::ErroOcupado:
    case suprema::ErroNaoIniciado:
      textoerro(st);
      escreve(textos_.falhacaptura);
      return Resultado::CapturaFalhou;
    default: escreve(QStringLiteral("UFM_Identify: ") + textoerro(st) + kFimLinha); return Resultado::ErroIdentificacao;
  }
  // The index selects from the local seriais; a miss or a negative index answers NaoLocalizado.
  if (indice < 0 || indice >= seriais.size()) return Resultado::NaoLocalizado;
  if (usuario) *usuario = retornausuarioimpressao(seriais.at(indice), arquivoaberto_);
  return Resultado::Localizado;
}

bool LeitorSuprema::leitorconectado(suprema::Handle* h) const {
  // A stored handle stands only for a completed start. The handle handed out is fetched again from
  // the module on every call.
  if (!hScanner) return false;
  suprema::Handle novo = 0;
  if (suprema::UFS_GetScannerHandle(0, &novo) != suprema::OK) return false;
  if (h) *h = novo;
  return true;
}

void LeitorSuprema::pinta(QPainter* pintor, const QRect& area) const {
  suprema::Handle h = 0;
  if (!leitorconectado(&h)) return;
  // The right and bottom edges are computed as left plus width and top plus height: QRect(10, 20,
  // 100, 50) draws from 10,20 to 110,70.
  suprema::UFS_DrawCaptureImageBuffer(h, pintor, area.left(), area.top(), area.left() + area.width(),
                                      area.top() + area.height(), false);
}

int LeitorSuprema::outrapessoa(const QString& usuario, const QByteArray& modelo, QString* outro) {
  QList<QByteArray> modelos;
  QList<int> tamanhos, seriais;
  // Every stored template is listed here, operators' as well as clients', unlike identification,
  // so that both kinds can be checked for conflicts.
  int st = suprema::UFD_GetTemplateListWithSerial(hDatabase, &modelos, &tamanhos, &seriais);
  if (st != suprema::OK) return st;
  QList<int> indices;
  st = suprema::UFM_IdentifyTemplate(hMatcher, hScanner, modelo, modelos, &indices);
  if (st != suprema::OK) return st;
  // The same person's finger again is no conflict: the store answers it.
  // Nor is a finger of the other kind: staff who park as subscribers are
  // enrolled as an operator and as a client, and the reception and the
  // operators' sign-in each look for their own kind.
  for (int i : std::as_const(indices)) {
    const QString dono = retornausuarioimpressao(seriais.at(i), arquivoaberto_);
    // Matches with no row, with the same user id, or with a user of the other kind are skipped;
    // the first remaining owner is the one named.
    if (dono.isEmpty() || dono == usuario || ehoperador(dono) != ehoperador(usuario)) continue;
    if (outro) *outro = dono;
    return suprema::ErroBaseOutroUsuario;
  }
  return suprema::OK;
}

int LeitorSuprema::adicionamodelo(const QString& usuario, int dedo, const QByteArray& modelo, int tamanho,
                                  const QString& memo, QString* outrousuario) {
  // The out-parameter is cleared first, so it names a user only when this call finds a conflict.
  if (outrousuario) outrousuario->clear();
  // This may throw before the database is reopened or anything is written.
  conferepastajanelas();
  abrebancoatual();
  // Two people under one finger: identification would answer one of them for both.
  int st = tamanho > 0 && tamanho <= modelo.size() ? outrapessoa(usuario, modelo.left(tamanho), outrousuario)
                                                   : suprema::OK;
  avisadanificadas();
  if (st == suprema::OK) st = suprema::UFD_AddData_B(hDatabase, usuario, dedo, modelo, tamanho, QByteArray(), 0, memo);
  // Any refusal, the conflict status included, leaves its text in erro.
  if (st != suprema::OK) suprema::UFS_GetErrorString_B(st, &erro);
  return st;
}

}  // namespace leitorsuprema
