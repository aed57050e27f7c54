#pragma once
// What the counter benchmark and its start-up child share: a platform that
// answers every dialog with its default, and the wait for a window's paint.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

#include "core/plataforma.h"

// Answers every dialog with its default and never ends the process. Errors
// are told on stderr (warnings too, when asked), so that a run that went
// wrong does not pass for a fast one.
class PlataformaBench : public Plataforma {
 public:
  bool contaavisos = false;
  void mensagem(const QString& texto, Icone icone, const QString&) override {
    if (icone == Icone::Critico || (contaavisos && icone == Icone::Exclamacao))
      std::fprintf(stderr, "mensagem: %s\n", qPrintable(texto));
  }
  Resposta pergunta(const QString&, Botoes, Icone, Resposta padrao, const QString&) override { return padrao; }
  QString entrada(const QString&, const QString&, const QString& padrao, bool) override { return padrao; }
  void mensagemTemporizada(const QString&, int, const QString&, Icone) override {}
  void espera(const QString&, int, const TrabalhoComPassos& trabalho) override {
    trabalho([] {});
  }
  QString arquivoAbrir(const QString&, const QString&, const QString&) override { return {}; }
  QString arquivoSalvar(const QString&, const QString&, const QString&) override { return {}; }
  void encerraPrograma(int) override {}
  QDateTime agora() override { return QDateTime::currentDateTime(); }
  bool iniciaPrograma(const QString&, const QStringList&, const QString&) override { return false; }
  int executaPrograma(const QString&, const QStringList&, const QByteArray&) override { return -1; }
  bool abreEndereco(const QUrl&) override { return false; }
};

// Processes events until w has been painted once.
class Pintura : public QObject {
 public:
  bool pintou = false;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) pintou = true;
    return false;
  }
};
inline bool esperapintura(QWidget* w) {
  if (!w) return false;
  Pintura p;
  w->installEventFilter(&p);
  QElapsedTimer t;
  t.start();
  while (!p.pintou && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  w->removeEventFilter(&p);
  return p.pintou;
}

// The line a start-up child writes on its output once its window is painted:
// the parent times the start up to it. parvela-bench-janela writes the same.
inline constexpr char kPintada[] = "pintada\n";
inline void avisapintada() {
  std::fputs(kPintada, stdout);
  std::fflush(stdout);
}
