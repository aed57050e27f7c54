#pragma once
// Everything a test must control goes through this interface: dialogs, the
// end of the program, the clock, other programs and web addresses. The
// program installs the real implementation; tests install a double.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

enum class Icone { Nenhum, Critico, Pergunta, Exclamacao, Informacao };
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Resposta { Ok, Cancelar, Sim, Nao };

// Long work done in steps under a wait: it calls avanca after each step,
// which moves the wait on and repaints it.
using TrabalhoComPassos = std::function<void(const std::function<void()>& avanca)>;

class Plataforma {
 public:
  virtual ~Plataforma() = default;

  virtual void mensagem(const QString& texto, Icone icone = Icone::Informacao,
                        const QString& titulo = QStringLiteral("Parvela")) = 0;
  // padrao is the button that Enter presses.
  virtual Resposta pergunta(const QString& texto, Botoes botoes = Botoes::SimNao,
                            Icone icone = Icone::Pergunta, Resposta padrao = Resposta::Sim,
                            const QString& titulo = QStringLiteral("Parvela")) = 0;
  // The input box answers the empty text when it is cancelled.
  virtual QString entrada(const QString& texto, const QString& titulo = QStringLiteral("Parvela"),
                          const QString& padrao = QString(), bool senha = false) = 0;
  // A message that closes by itself after the given seconds, or at the
  // operator's first key. It answers at once and never takes the keyboard:
  // what the operator types while it shows goes where it is typed, but for
  // an Enter or Esc that only closes it.
  virtual void mensagemTemporizada(const QString& texto, int segundos, const QString& titulo,
                                   Icone icone = Icone::Informacao) = 0;
  // Long work of the data layer, which has no windows of its own (the
  // indexes of a data folder made again at its opening): trabalho runs at
  // once, under a wait captioned legenda that counts passos steps, and calls
  // avanca after each step, which moves the wait on and repaints it. The
  // operator's keys and clicks wait until it ends.
  virtual void espera(const QString& legenda, int passos, const TrabalhoComPassos& trabalho) = 0;
  // File dialogs answer the empty text when cancelled.
  virtual QString arquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
  virtual QString arquivoSalvar(const QString& titulo, const QString& caminho, const QString& filtro) = 0;

  // Ends the program at once. A test double records the request instead and
  // returns; callers stop what they were doing right after the call. The
  // program asks for its end through encerramento::encerra, which closes
  // everything in order before it calls this.
  virtual void encerraPrograma(int codigo = 0) = 0;

  virtual QDateTime agora() = 0;

  // Starts another program with an argument list (never a shell text).
  virtual bool iniciaPrograma(const QString& programa, const QStringList& argumentos,
                              const QString& pastaTrabalho = QString()) = 0;
  // Runs a program to its end and answers its exit code (-1 when it could not start).
  virtual int executaPrograma(const QString& programa, const QStringList& argumentos,
                              const QByteArray& entradaPadrao = QByteArray()) = 0;
  // Opens http, https and mailto addresses and local files or folders; any
  // other scheme is refused.
  virtual bool abreEndereco(const QUrl& url) = 0;
};

// The installed implementation: the one a test installed, else the program's
// real one (installed at start-up by the windows library, see
// core/plataformareal.h), else the one without windows.
Plataforma& plataforma();
// Installs p (not owned) and answers the previous one; nullptr restores the real one.
Plataforma* instalaPlataforma(Plataforma* p);
// The program's own implementation (not owned), installed once at start-up;
// plataforma() answers it whenever no test has installed one.
void instalaPlataformaReal(Plataforma* p);

// Schemes the URL service accepts.
bool enderecoPermitido(const QUrl& url);

// What a program without windows can do: the clock, the end of the program
// and other programs. It shows no dialog: a message goes to the log, a
// question is answered as if its box were closed (Cancelar, else Não), an
// input or file box as cancelled, a long work runs without a wait, and no
// address is opened. The windows'
// implementation builds on it.
class PlataformaSemJanelas : public Plataforma {
 public:
  void mensagem(const QString& texto, Icone icone, const QString& titulo) override;
  Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao,
                    const QString& titulo) override;
  QString entrada(const QString& texto, const QString& titulo, const QString& padrao,
                  bool senha) override;
  void mensagemTemporizada(const QString& texto, int segundos, const QString& titulo,
                           Icone icone) override;
  void espera(const QString& legenda, int passos, const TrabalhoComPassos& trabalho) override;
  QString arquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
  QString arquivoSalvar(const QString& titulo, const QString& caminho, const QString& filtro) override;
  void encerraPrograma(int codigo) override;
  QDateTime agora() override;
  bool iniciaPrograma(const QString& programa, const QStringList& argumentos,
                      const QString& pastaTrabalho) override;
  int executaPrograma(const QString& programa, const QStringList& argumentos,
                      const QByteArray& entradaPadrao) override;
  bool abreEndereco(const QUrl& url) override;
};

// Thrown after the program was asked to end, so that the caller's chain
// unwinds without doing anything more; windows swallow it silently.
struct ProgramaEncerrado {};
