#pragma once
// What every test stands on: a private data folder and settings file, and a
// platform double that answers dialogs from a queue and never blocks.
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>

#include "core/impressorareal.h"
#include "core/plataforma.h"
#include "core/plataformareal.h"

class PlataformaTeste : public Plataforma {
 public:
  struct Mensagem {
    QString texto;
    Icone icone;
    QString titulo;
    bool temporizada;
    int segundos;
  };
  struct Pergunta {
    QString texto;
    Botoes botoes;
    Icone icone;
    Resposta padrao;
    QString titulo;
  };

  PlataformaTeste();
  ~PlataformaTeste() override;

  // Answers queued by the test; an empty queue answers the default button,
  // the empty text or the empty file name.
  QList<Resposta> respostas;
  QStringList entradas;
  QStringList arquivos;

  QList<Mensagem> mensagens;        // messages and timed messages, in order
  QStringList perguntas;            // questions and input-box prompts, in order
  QList<Pergunta> perguntasFeitas;  // the questions alone, with buttons, icon and default
  int encerramentos = 0;
  int codigoEncerramento = 0;
  // Runs inside each end of the program, so that a test sees what was done
  // before the end itself.
  std::function<void()> aoEncerrar;
  // Runs inside each question and input box (given its text) before it is
  // answered, so that a test acts while one is open.
  std::function<void(const QString& texto)> aoPerguntar;
  QDateTime relogio;  // "now"; a fixed moment unless the test sets one
  QList<QPair<QString, QStringList>> programas;
  bool programasIniciam = true;
  int codigoExecucao = 0;
  QList<QByteArray> entradasExecucao;
  QList<QUrl> enderecos;
  bool enderecosAbrem = true;  // false: nothing on the machine opens an address
  // The waits the data layer showed, in order, with the steps it counted
  // and the steps done inside it.
  struct Espera {
    QString legenda;
    int passos;
    int feitos;
  };
  QList<Espera> esperas;
  // Runs at each step of a wait, as a window's timer may while it repaints.
  std::function<void()> aoAvancar;
  // true: a timed message, once recorded, is also shown as the program shows
  // it, so that a test types while the real one is up.
  bool mostraTemporizadas = false;
  // true: a question, once recorded, is asked with the program's own box,
  // which the test answers with keys, instead of from respostas.
  bool mostraPerguntas = false;
  // How long after a real timed message went by itself an Enter or Esc is
  // still taken as the answer to it (ms): a test sets it long, so that a key
  // it sends lands within that while however slow the machine.
  int msrespostaatrasada = PlataformaReal::kMsRespostaAtrasada;

  QString ultimaMensagem() const { return mensagens.isEmpty() ? QString() : mensagens.last().texto; }
  bool encerrado() const { return encerramentos > 0; }

  void mensagem(const QString& texto, Icone icone, const QString& titulo) override;
  Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao, const QString& titulo) override;
  QString entrada(const QString& texto, const QString& titulo, const QString& padrao, bool senha) override;
  void mensagemTemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) override;
  void espera(const QString& legenda, int passos, const TrabalhoComPassos& trabalho) override;
  QString arquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
  QString arquivoSalvar(const QString& titulo, const QString& caminho, const QString& filtro) override;
  void encerraPrograma(int codigo) override;
  QDateTime agora() override { return relogio; }
  bool iniciaPrograma(const QString& programa, const QStringList& argumentos, const QString& pasta) override;
  int executaPrograma(const QString& programa, const QStringList& argumentos, const QByteArray& entrada) override;
  bool abreEndereco(const QUrl& url) override;

 private:
  Plataforma* anterior_;
};

// The timed message the program shows (mostraTemporizadas), while it is up;
// nullptr when none is.
QWidget* mensagemtemporizadaaberta();
// Runs acao from the event loop once the real timed message is up, whether
// the window that shows it goes on at once or waits inside it.
void comamensagemtemporizada(QObject* contexto, const std::function<void()>& acao);
// Types texto key by key into whatever has the keyboard focus, as the
// operator does; '\r' is Enter and '\x1b' Esc.
void digitanofoco(const QString& texto);
// Runs what is queued, windows closed since deleted first and after, so
// that a window closed by a test is gone before the next one opens.
void processa();

// Records every program run as the double does and also runs it for real,
// so that a stand-in program (lp, sendmail) gets its arguments and input as
// the system's one would.
class PlataformaExecuta : public PlataformaTeste {
 public:
  int executaPrograma(const QString& programa, const QStringList& argumentos, const QByteArray& entrada) override {
    PlataformaTeste::executaPrograma(programa, argumentos, entrada);
    PlataformaReal real;
    return real.executaPrograma(programa, argumentos, entrada);
  }
};

// A temporary data folder (created with every table unless criaPasta is
// false), PARVELA_SETTINGS inside it, the platform double installed, and a
// PDF printer in place of the system's, so no test reaches a real printer.
// Registers the windows and installs the lookups of what the test program
// links, as the program's start does: the core alone, or the whole program
// (tests/support/instalanucleo.cpp or instalaprograma.cpp, by the support
// library the test links). It runs once, before any test, so that a test may
// register stand-ins over it.
void instalaambiente();

class AmbienteTeste {
 public:
  explicit AmbienteTeste(bool criaPasta = true);
  ~AmbienteTeste();

  // The data folder, with its trailing separator.
  QString pasta() const;
  QString caminho(const QString& relativo) const { return pasta() + relativo; }
  QString arquivoConfiguracoes() const;
  QSqlDatabase cadastros();
  QSqlDatabase suprema();

  PlataformaTeste plataforma;

 private:
  QTemporaryDir dir_;

 public:
  // Print jobs land in impressos/ of the temporary folder.
  ImpressoraPdf impressora{dir_.path() + QStringLiteral("/impressos")};
};
