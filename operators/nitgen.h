#pragma once
// The second fingerprint reader, enrolling operators: a small interface of
// our own in place of the maker's component, on the fingerprint layer. The
// reader captures a finger
// and gives its template; the index keeps the templates by user id and lives
// in tolvanenit.dat; the side file tolvanenit.fid lists what the index holds.
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace suprema {
class Espera;
}

namespace nitgen {

constexpr int kDispositivo = 255;       // the device number the system opens
constexpr int kNaoConectado = 261;      // no reader
constexpr int kCancelado = 513;         // the capture was cancelled
constexpr int kJaCadastrado = 1287;     // the id has a template in the index already
constexpr int kNaoEncontrado = 1283;    // no such entry in the index
constexpr int kArquivoIlegivel = 1025;  // the index file cannot be read
constexpr int kArquivoGravacao = 1026;  // the index file cannot be written

// One entry of the index: the user id and the two numbers that, with it,
// name the entry to the removal.
struct Entrada {
  qint64 id = 0;
  qint64 dedo = 0;
  qint64 amostra = 0;
  bool operator==(const Entrada& o) const { return id == o.id && dedo == o.dedo && amostra == o.amostra; }
};

class Leitor {
 public:
  virtual ~Leitor() = default;
  // 0 when the device opened, else an error code.
  virtual int abre(int dispositivo) = 0;
  virtual void fecha(int dispositivo) = 0;
  // Captures one finger: 0 with its template, or an error code.
  virtual int inscreve(QByteArray* modelo) = 0;
  // The same without holding the caller's event loop: fim comes once, in the
  // caller's thread, with the code and the template. A reader that cannot
  // wait apart answers at once.
  using FimInscricao = std::function<void(int codigo, const QByteArray& modelo)>;
  virtual void iniciainscricao(FimInscricao fim);
  // Ends the wait running; its fim still comes, with kCancelado.
  virtual void cancela() {}
  virtual bool aguardando() const { return false; }
  // The question the reader asks before it lets the capture be cancelled.
  virtual void definemensagemcancelar(const QString& texto) { mensagemcancelar_ = texto; }
  virtual QString textoerro(int codigo) const;

 protected:
  QString mensagemcancelar_;
};

// A reader that is not there: every operation answers kNaoConectado.
class LeitorAusente : public Leitor {
 public:
  int abre(int) override { return kNaoConectado; }
  void fecha(int) override {}
  int inscreve(QByteArray*) override { return kNaoConectado; }
};

// The reader of the fingerprint layer (libfprint): the first reader the
// machine has. A capture gives the finger's print as one line of text.
class LeitorDigital : public Leitor {
 public:
  ~LeitorDigital() override;
  int abre(int dispositivo) override;
  void fecha(int dispositivo) override;
  int inscreve(QByteArray* modelo) override;
  void iniciainscricao(FimInscricao fim) override;
  void cancela() override;
  bool aguardando() const override { return !espera_.isNull(); }

 private:
  void capturaproxima(FimInscricao fim);
  int scanner_ = 0;
  QPointer<suprema::Espera> espera_;
  bool iniciado_ = false;
};

// The reader in use now.
std::unique_ptr<Leitor> crialeitor();

// The template index. Each non-empty line of a template is one sample of
// the finger and becomes one entry (finger 1, samples from 0).
class Indice {
 public:
  // 0, kJaCadastrado when the id has an entry; novas receives the entries made.
  int adiciona(const QByteArray& modelo, qint64 id, QList<Entrada>* novas = nullptr);
  // 0, or an error code when there is no such entry.
  int remove(qint64 id, qint64 dedo, qint64 amostra);
  void limpa() { registros_.clear(); }
  int salva(const QString& arquivo);
  int carrega(const QString& arquivo);
  QList<Entrada> entradas() const;
  int codigoerro() const { return erro_; }
  QString textoerro() const;

 private:
  struct Registro {
    Entrada entrada;
    QByteArray modelo;
  };
  QList<Registro> registros_;
  int erro_ = 0;
};

// Files of the data folder.
QString arquivoindice();   // tolvanenit.dat
QString arquivolateral();  // tolvanenit.fid
// The side file's lines as entries, in file order; empty lines are skipped,
// and so is a line without three whole numbers. A missing file is empty.
QList<Entrada> lelateral();
// Replaces the side file: id, TAB, the second number, TAB, the third, CR LF.
bool gravalateral(const QList<Entrada>& entradas);

// Removes every entry of id from the index and from the side file, when the
// index file exists. False when a file could not be read or written.
bool removeusuario(qint64 id);

}  // namespace nitgen
