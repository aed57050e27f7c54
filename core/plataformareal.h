#pragma once
// The program's implementation of the platform (core/plataforma.h), with Qt
// dialogs and the desktop's handler of addresses. The core's start-up
// (instalanucleo) installs it; a program that shows windows without that
// start-up calls instalaplataformareal itself.
#include "core/plataforma.h"

class PlataformaReal : public PlataformaSemJanelas {
 public:
  // How long after a timed message went by itself an Enter or Esc is still
  // taken as the operator's answer to it (ms).
  static constexpr int kMsRespostaAtrasada = 1500;

  explicit PlataformaReal(int msrespostaatrasada = kMsRespostaAtrasada) : msrespostaatrasada_(msrespostaatrasada) {}

  void mensagem(const QString& texto, Icone icone, const QString& titulo) override;
  Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao, const QString& titulo) override;
  QString entrada(const QString& texto, const QString& titulo, const QString& padrao, bool senha) override;
  void mensagemTemporizada(const QString& texto, int segundos, const QString& titulo, Icone icone) override;
  QString arquivoAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
  QString arquivoSalvar(const QString& titulo, const QString& caminho, const QString& filtro) override;
  // The program's wait window (Aguarde), as its other long work shows.
  void espera(const QString& legenda, int passos, const TrabalhoComPassos& trabalho) override;
  bool abreEndereco(const QUrl& url) override;

 private:
  int msrespostaatrasada_;
};

// Installs one PlataformaReal as the program's real platform; calling it
// again does no harm.
void instalaplataformareal();
