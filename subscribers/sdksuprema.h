#pragma once
// The fingerprint reader as the windows and the companion have always called
// it: a scanner module, a matcher and a template table, each call answering a
// status (0 is success) whose text the module gives. libfprint drives the
// readers underneath, so any reader it supports works; tests use its virtual
// reader (FP_VIRTUAL_DEVICE).
//
// Where libfprint works differently the calls keep their results:
// - a capture is libfprint's enrolment, which may ask for several touches;
//   the capture notice tells each one;
// - a template is libfprint's serialised print, of any size;
// - identification reads the finger itself against the gallery of stored
//   templates, so it takes the scanner in place of a probe template.
// Every call that waits on the reader has a time limit; a reader that does
// not answer in time gives a status, never a hang.
//
// libfprint runs on a thread of its own (with a GLib main context of its
// own), so a wait for a finger never holds the caller's event loop. The
// windows start a wait (UFS_CaptureAsync, UFM_IdentifyAsync) and hear of it
// by the signals of its Espera; a program without windows may call the
// blocking forms, which wait on the same thread's answer.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

namespace suprema {

enum Status : int {
  OK = 0,
  ErroNaoIniciado = 1,     // the scanner module is not running
  ErroIniciacao = 2,       // the reader library could not start
  ErroIndice = 3,          // no reader at that index
  ErroHandle = 4,          // the handle names no reader or matcher
  ErroAbertura = 5,        // the reader could not be opened
  ErroOcupado = 6,         // another program or request holds the reader
  ErroDesconectado = 7,    // the reader was unplugged
  ErroTempo = 8,           // no finger within the time limit
  ErroCaptura = 9,         // the reader failed while reading the finger
  ErroSemCaptura = 10,     // nothing captured to extract from
  ErroNaoSuportado = 11,   // the reader cannot do what was asked
  ErroModelo = 12,         // a template that is no print of this reader
  ErroRepetir = 13,        // poor scan: put the finger again
  ErroCurto = 14,          // swipe too short
  ErroCentralizar = 15,    // finger not centred
  ErroRetirar = 16,        // remove the finger and put it again
  ErroCancelado = 17,      // the wait was cancelled by the person
  ErroBaseArquivo = 20,    // the template database file is not there
  ErroBaseAbertura = 21,   // the template database could not be opened or read
  ErroBaseTabela = 22,     // the template table is missing
  ErroBaseHandle = 23,     // the handle names no open database
  ErroBaseGravacao = 24,   // the template could not be stored
  ErroBaseDuplicado = 25,  // that user id and finger are stored already
  ErroBaseParametro = 26,  // empty user id, finger outside 0-9 or empty template
  ErroBaseOutroUsuario = 27,  // the finger is stored already under another user id
};

// A status that asks for the finger again rather than ending the capture.
bool repetir(int status);

using Handle = int;  // 0 names nothing

// What the reader asks of the person while a capture runs: each touch of an
// enrolment ("Coloque o dedo no leitor novamente (2 de 5)") or the retry
// status of a poor scan.
struct AvisoCaptura {
  QString texto;
  int status = OK;  // OK for a touch taken, a retry status otherwise
  int feitos = 0;   // touches of an enrolment taken so far
  int total = 0;    // touches the enrolment asks, 0 when not told
};
using Aviso = std::function<void(const AvisoCaptura&)>;

// Time limits in milliseconds: waiting for a finger, and everything else
// (open, close, enumerate). Tests shorten them; an enrolment waits for each of its touches.
void definetempos(int captura, int operacao);
int tempocaptura();
// Asked every few milliseconds while a blocking call waits on the reader:
// true ends the wait as a time-out (the companion obeys its stop file this way).
void defineinterrupcao(std::function<bool()> interrompe);

struct Operacao;

// One wait on the reader (a capture or an identification), running on the
// reader's thread. It reports in the thread that made it: aviso for each
// touch or retry, then terminou once, with the status of the wait. Deleting
// it, or cancela(), ends the wait (terminou then says ErroCancelado) and
// leaves the reader ready for the next one.
class Espera : public QObject {
  Q_OBJECT
 public:
  explicit Espera(std::shared_ptr<Operacao> op, QObject* pai = nullptr);
  ~Espera() override;
  void cancela();
  bool terminada() const;
  int status() const;
  // Identification: the place in the templates of the one matched, -1 for none.
  int indice() const;

 signals:
  void aviso(const suprema::AvisoCaptura& aviso);
  void terminou(int status);

 private:
  std::shared_ptr<Operacao> op_;
};

// Scanner module.
int UFS_Init();
int UFS_GetScannerNumber(int* numero);
int UFS_GetScannerHandle(int indice, Handle* scanner);
int UFS_ClearCaptureImageBuffer(Handle scanner);
void UFS_SetCaptureNotice(Handle scanner, Aviso aviso);
// Reads a finger until libfprint has a print of it (all its touches).
int UFS_CaptureSingleImage(Handle scanner);
// The same, without waiting: UFS_Extract gives the template once the wait
// ended with OK.
Espera* UFS_CaptureAsync(Handle scanner, QObject* pai = nullptr);
// The template of the last capture; the quality is always 100.
int UFS_Extract(Handle scanner, QByteArray* modelo, int* tamanho, int* qualidade);
// Paints the last image the reader gave into the rectangle; readers that
// give no image paint nothing.
int UFS_DrawCaptureImageBuffer(Handle scanner, QPainter* pintor, int esquerda, int topo, int direita, int base,
                               bool nucleo);
QImage UFS_LastImage(Handle scanner);
int UFS_Uninit();
int UFS_GetErrorString_B(int status, QString* texto);

// Matcher.
int UFM_Create(Handle* matcher);
// Reads the finger on scanner and answers in *indice the position in modelos
// of the template it matches, -1 when none does. Templates that are no print
// of this reader never match.
int UFM_Identify(Handle matcher, Handle scanner, const QList<QByteArray>& modelos, int tempo, int* indice);
// The same, without waiting: the Espera's indice() once it ended with OK.
Espera* UFM_IdentifyAsync(Handle matcher, Handle scanner, const QList<QByteArray>& modelos, QObject* pai = nullptr);
// Matches a template already read (modelo, a print of this reader) against
// modelos without reading a finger: *indices gets the positions in modelos
// of every template of the same finger, none when no template matches.
int UFM_IdentifyTemplate(Handle matcher, Handle scanner, const QByteArray& modelo, const QList<QByteArray>& modelos,
                         QList<int>* indices);
int UFM_Delete(Handle matcher);
int UFM_GetErrorString_B(int status, QString* texto);

// Template database: conexao is "Data Source=" + file + ";".
int UFD_Open_B(const QString& conexao, const QString& usuario, const QString& senha, Handle* base);
int UFD_Close(Handle base);
int UFD_GetTemplateNumber(Handle base, int* numero);
int UFD_GetTemplateListWithSerial(Handle base, QList<QByteArray>* modelos, QList<int>* tamanhos, QList<int>* seriais);
// The same places, with the templates of operators' rows left empty (size
// 0): an identification against it names a client or no one.
int UFD_GetClientTemplateListWithSerial(Handle base, QList<QByteArray>* modelos, QList<int>* tamanhos,
                                        QList<int>* seriais);
int UFD_AddData_B(Handle base, const QString& usuario, int dedo, const QByteArray& modelo, int tamanho,
                  const QByteArray& modelo2, int tamanho2, const QString& memo);
int UFD_GetErrorString_B(int status, QString* texto);

}  // namespace suprema
