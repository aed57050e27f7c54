#pragma once
// The reader routines one window (or the companion) runs on the fingerprint
// reader: start, shut-down, capture and extract, identify, paint, and the
// serial-to-user lookup. Each owner keeps its own LeitorSuprema, with its
// texts and the steps that differ (what the status label is, what a missing
// database does). No widget here: the owner writes its label.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

#include "subscribers/sdksuprema.h"

class QPainter;

namespace leitorsuprema {

inline const QString kFimLinha = QStringLiteral("\r\n");

// The folder of the fingerprint database and of the hand-over files: the
// setting caminhoimpressao with a trailing separator; the data folder while
// the setting is empty.
QString pastaimpressao();
// pastaimpressao() + "supremabd.mdb".
QString arquivobanco();

// The user id a finger is stored under: the person's code for a client; for
// an operator the code behind "OP", so that an operator's finger never
// identifies as the client with the same code. "" for a client's code that
// the store would read as an operator's id.
QString idusuario(const QString& codigo, bool operador);
// Whether a user id is an operator's (read as the data layer reads it).
bool ehoperador(const QString& usuario);

// The prints of the data folder are written under the guard of its
// databases: while the open windows hold records of another folder than
// the one set now, and the prints' file is the data folder's (the setting
// caminhoimpressao empty or naming it), throws ErroBanco of the kind
// PastaTrocada; the window edge (protegido) then tells the operator.
// Folders are compared as directories on disk, not as text.
void conferepastajanelas();

// The UserID of the template row with that serial in the database of
// pastaimpressao(), "" when there is none (the same file the reader module
// listed the serial from).
QString retornausuarioimpressao(int serial);
// The same in the database file arquivo (the one the reader listed from).
QString retornausuarioimpressao(int serial, const QString& arquivo);

// Whether a print is stored under that user id, and the removal of every
// print stored under it (true when none is left; also without the file).
bool temimpressao(const QString& usuario);
bool removeimpressoes(const QString& usuario);

// The hand-over files between parvela and the companion, in pastaimpressao().
QString arquivoresultado();  // suprematmp.nit: the last matched user id
QString arquivostatus();     // suprematmp2.nit: the companion's last status
QString arquivoparada();     // suprematmp3.nit: the stop file
QString arquivofigura();     // pictmp.jpg: the companion's still picture
// Writes one line holding texto between double quotes, then CR LF, over
// whatever the file held; the text goes unchanged (its own CR LF included).
bool gravalinha(const QString& arquivo, const QString& texto);
// The text between the quotes of such a file; "" when it is missing or empty.
QString lelinha(const QString& arquivo);
// The same for a file another program hands over: never through a symbolic
// link, and only when the file is one such line of at most limite bytes;
// otherwise false, having read no more than limite + 1 bytes.
bool lelinhasegura(const QString& arquivo, qint64 limite, QString* texto);
// The user id of the result file: a quoted five-digit code and its line end;
// "" for anything else.
QString leresultado(const QString& arquivo);

struct Textos {
  QString pronto;        // after the matcher is made
  QString falhacaptura;  // when no finger was read
  QString coloque = QStringLiteral("Coloque o dedo no leitor");
  QString erroDesligar = QStringLiteral("Erro ao desligar leitor");
};

class LeitorSuprema {
 public:
  explicit LeitorSuprema(Textos textos) : textos_(std::move(textos)) {}
  ~LeitorSuprema();

  // Writes the status label (every write replaces the text).
  std::function<void(const QString&)> status;
  // The database file is missing; no reader call has been made.
  std::function<void(const QString& arquivo)> bancoausente;
  // The reader has a new image to paint.
  std::function<void()> repinta;
  // A touch of an enrolment was taken: feitos of total.
  std::function<void(int feitos, int total)> toque;

  // Starts the reader; true when every step up to the matcher succeeded.
  bool inicializaleitorsuprema();
  void finalizasensorsuprema();
  // Reads a finger until its template is extracted: true with the template,
  // false (status: the capture-failure text) when no finger was read.
  bool ExtractTemplateSuprema(QByteArray* modelo, int* tamanho);

  enum class Resultado {
    SemModelos,
    ErroLista,
    CapturaFalhou,
    ErroIdentificacao,
    NaoLocalizado,
    Localizado,
    Cancelada
  };
  // One identification against every stored client's template (the
  // reception and the companion look for clients; an operator's print never
  // answers): the statuses of the count, the list, the finger and the match
  // on the way. SemModelos carries in *descricao why nothing could be
  // matched (an empty table, no client's print, a database the module could
  // not open). Localizado gives the client's user id in *usuario.
  Resultado identifica(QString* usuario, QString* descricao = nullptr);

  // The two waits again, without holding the owner's event loop: the
  // statuses come as they happen, then fim once, in the owner's thread. A
  // capture ends with the module's status (OK with the template; ErroTempo
  // when no finger came in time; ErroCancelado after cancela()).
  using FimCaptura = std::function<void(int status, const QByteArray& modelo, int tamanho)>;
  using FimIdentificacao = std::function<void(Resultado r, const QString& usuario, const QString& descricao)>;
  void iniciacaptura(FimCaptura fim);
  void iniciaidentificacao(FimIdentificacao fim);
  // Ends the wait running; its fim still comes, saying it was cancelled.
  void cancela();
  bool aguardando() const { return !espera_.isNull(); }
  // The status of the last capture or identification that failed.
  int ultimostatus() const { return ultimostatus_; }

  // The handle of reader 0, fetched anew; false without a reader.
  bool leitorconectado(suprema::Handle* h) const;
  void pinta(QPainter* pintor, const QRect& area) const;

  // Stores the last extracted template; answers the module's status. The
  // finger is first matched against the stored prints: when it is stored
  // under another user id of the same kind already (two clients, or two
  // operators), nothing is stored, the status is
  // suprema::ErroBaseOutroUsuario and *outrousuario names that user id.
  // Refused as conferepastajanelas() says, by ErroBanco, before anything
  // is read or written.
  int adicionamodelo(const QString& usuario, int dedo, const QByteArray& modelo, int tamanho, const QString& memo,
                     QString* outrousuario = nullptr);

  // The serials of the rows found not to be prints that this reader told
  // since the last call (each row is told once in the program's life).
  QList<int> tomadanificadas() {
    QList<int> l;
    l.swap(danificadas_);
    return l;
  }

  suprema::Handle hScanner = 0;
  suprema::Handle hDatabase = 0;
  suprema::Handle hMatcher = 0;
  QString erro;

 private:
  void escreve(const QString& texto) {
    if (status) status(texto);
  }
  // The prints are those of the folder set now: a database opened on
  // another file (the data folder changed) is opened again on this one.
  void abrebancoatual();
  QString arquivoaberto_;
  QString textoerro(int st);
  // Tells, once each, the rows of the prints' file found not to be prints.
  void avisadanificadas();
  void aviso(const suprema::AvisoCaptura& a);
  void capturaproxima(FimCaptura fim);
  void identificaproxima(FimIdentificacao fim);
  // Makes the wait of the module the one this reader hears from.
  void acompanha(suprema::Espera* e, std::function<void(int status, int indice)> fim);
  // The user id, other than usuario, under which modelo is stored already.
  int outrapessoa(const QString& usuario, const QByteArray& modelo, QString* outro);
  Textos textos_;
  QPointer<suprema::Espera> espera_;
  QList<QByteArray> modelos_;
  QList<int> seriais_;
  QList<int> danificadas_;
  int ultimostatus_ = 0;
};

}  // namespace leitorsuprema
