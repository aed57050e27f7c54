#include "core/protegido.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include "core/avisos.h"
#include "core/encerramento.h"
#include "core/gerais.h"
#include "core/janelas.h"
#include "core/pastajanelas.h"

namespace {

QString pastaDe(const ErroBanco& e) {
  QString pasta = QFileInfo(e.arquivo()).absolutePath();
  if (e.arquivo().isEmpty()) pasta = funcoesgerais::retornacaminhopadrao();
  if (!pasta.endsWith(QLatin1Char('/'))) pasta += QLatin1Char('/');
  return pasta;
}

QString nomeDaTabela(const QString& tabela) {
  if (tabela == QLatin1String("acesso")) return QStringLiteral("ACESSO");
  if (tabela == QLatin1String("apagar")) return QStringLiteral("\"apagar\"");
  return tabela;
}

bool encerra(const QString& texto, Icone icone) {
  plataforma().mensagem(texto, icone);
  encerramento::encerra(1);
  return true;
}

}  // namespace

bool pastatrocada() {
  const QString vigiada = funcoesconexao::pastajanelas();
  return !vigiada.isEmpty() && !funcoesgerais::mesmapasta(vigiada, funcoesgerais::retornacaminhopadrao());
}

namespace {

// A change of folder seen and not yet acted on; whether an operation was
// refused for it.
bool g_pendente = false;
bool g_recusada = false;
// Set by the main window's reload, while the change's signal runs.
bool g_recargafalhou = false;

void concluitroca() {
  // Read again: the folder set now is the one the main window loads.
  const QString pasta = funcoesgerais::retornacaminhopadrao();
  janelas::fechatodas();
  janelas::mostrabarrabotoes(true);
  funcoesconexao::definepastajanelas(pasta);
  const bool recusada = g_recusada;
  g_pendente = false;
  g_recusada = false;
  // The main window loads again once this turn has ended: its rebuild lets
  // events through, and the windows closed here are destroyed then. The
  // operator is told after it, of what it did: a folder another program
  // holds leaves the main window to load it once the file is free.
  QTimer::singleShot(0, &avisos(), [pasta, recusada] {
    g_recargafalhou = false;
    emit avisos().pastatrocada();
    QString texto =
        QStringLiteral("A pasta de dados do sistema foi alterada para %1.\n").arg(QDir::toNativeSeparators(pasta));
    if (g_recargafalhou)
      texto += QStringLiteral(
          "As janelas abertas foram fechadas, mas a tela principal não pôde ser carregada com "
          "os dados da nova pasta: ela será carregada assim que a base de dados ficar livre.");
    else
      texto += QStringLiteral(
          "As janelas abertas foram fechadas e a tela principal foi carregada novamente "
          "com os dados da nova pasta.");
    if (recusada) texto += QStringLiteral("\nA última operação não foi realizada: nada foi gravado.");
    plataforma().mensagem(texto, Icone::Exclamacao);
  });
}

// Lives only to be deleted: a deferred deletion is delivered once control
// is back in the event loop that ran the handler which asked for it, never
// inside that handler nor inside a message box it opened. The windows are
// closed from there, so no window is closed (and none of its objects
// deleted) under a signal of something it owns: the reception's watch of
// the folder, a process's end, a timer.
class TrocaAdiada : public QObject {
 public:
  ~TrocaAdiada() override {
    QTimer::singleShot(0, &avisos(), [] { concluitroca(); });
  }
};

}  // namespace

void recargafalhou() { g_recargafalhou = true; }

void trocapasta(bool recusada) {
  // Told once: the windows still open may refuse their own work too, and
  // until they are closed the data layer keeps refusing on the new folder.
  g_recusada = g_recusada || recusada;
  if (g_pendente) return;
  g_pendente = true;
  // The main window's buttons come back at once; showing deletes nothing.
  janelas::mostrabarrabotoes(true);
  (new TrocaAdiada)->deleteLater();
}

bool avisaerrobanco(const ErroBanco& e) {
  using T = ErroBanco::Tipo;
  using G = ErroBanco::Guarda;
  if (e.tipo() == T::PastaTrocada) {
    trocapasta(true);
    return false;
  }
  if (e.guarda() == G::Operadores && e.faltaBase()) {
    const QString pasta = pastaDe(e);
    const Resposta r = plataforma().pergunta(
        QStringLiteral("O Banco de dados de cadastros não foi localizado: %1cadastros.mdb , deseja "
                       "restaurar as configurações padrão do sistema?")
            .arg(pasta),
        Botoes::SimNao, Icone::Pergunta, Resposta::Nao);
    if (r == Resposta::Sim) {
      if (funcoesgerais::restaurapadroes(false))
        return encerra(QStringLiteral("Configurações restauradas com sucesso! Reinicialize o sistema !"),
                       Icone::Informacao);
      return encerra(funcoesgerais::textofalharestauracao(), Icone::Critico);
    }
    return encerra(QStringLiteral("O Sistema será finalizado!"), Icone::Exclamacao);
  }
  if (e.guarda() == G::Saida && e.faltaBase())
    return encerra(QStringLiteral("Não foi possível localizar a base de dados no Caminho Padrão do Sistema!\n"
                                  "Caminho: %1\nO sistema será Finalizado!")
                       .arg(pastaDe(e)),
                   Icone::Exclamacao);
  if (e.tipo() == T::NaoEBase) return encerra(e.texto() + QStringLiteral("\nO sistema será finalizado!"), Icone::Critico);
  // A file another program holds past the wait is free again in a moment:
  // whatever table's opener met it, the operator is told and goes on.
  if (e.tipo() == T::Ocupada) {
    plataforma().mensagem(e.texto(), Icone::Critico);
    return false;
  }
  if (e.guarda() == G::Essencial) {
    // A missing table or file is what the message names; a cause of the
    // moment (read-only, disk full) is told as it is.
    if (e.tipo() == T::SomenteLeitura || e.tipo() == T::DiscoCheio)
      return encerra(e.texto() + QStringLiteral("\nO sistema será fechado!"), Icone::Critico);
    return encerra(QStringLiteral("Erro Causado pela ausênsia da tabela %1!\nFavor Atualizar sua base de dados!\n"
                                  "O sistema será fechado!")
                       .arg(nomeDaTabela(e.tabela())),
                   Icone::Critico);
  }
  plataforma().mensagem(e.texto(), Icone::Critico);
  return false;
}
