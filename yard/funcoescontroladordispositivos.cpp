#include "yard/funcoescontroladordispositivos.h"

#include <QComboBox>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "core/gerais.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "yard/frmprincipal.h"
#include "yard/indicador.h"
#include "yard/portaserial.h"

namespace funcoescontroladordispositivos {

namespace {

const char kLigar[] = {char(0xFF), char(0x01), char(0x01)};
const char kDesligar[] = {char(0xFF), char(0x01), char(0x00)};

struct Controles {
  PortaSerial* porta = nullptr;
  QComboBox* portas = nullptr;
  Indicador* indicador = nullptr;
};

Controles controles(QWidget* janela) {
  Controles c;
  if (!janela) return c;
  // The main window's own controls first: a child window may hold a control
  // of the same name (the settings window has its own port list).
  if (auto* p = qobject_cast<Frmprincipal*>(janela)) {
    c.porta = p->MSComm1;
    c.portas = p->comboportaserial;
    c.indicador = p->status;
    return c;
  }
  c.porta = janela->findChild<PortaSerial*>(QStringLiteral("MSComm1"));
  c.portas = janela->findChild<QComboBox*>(QStringLiteral("comboportaserial"));
  c.indicador = janela->findChild<Indicador*>(QStringLiteral("status"));
  return c;
}

QString nomeporta(const Controles& c) { return c.portas ? c.portas->currentText() : QString(); }

// The port once opened stays open; a port chosen later in the settings is
// used from the next start of the main window.
ErroSerial abreseprecisar(const Controles& c) {
  if (!c.porta) return {ErroSerial::PortaInvalida, QStringLiteral("Porta não configurada")};
  if (c.porta->aberta()) return {};
  const int numero = c.portas ? c.portas->currentIndex() + 1 : 0;
  return c.porta->abre(numero);
}

void mensagemportainvalida(const Controles& c) {
  plataforma().mensagem(QStringLiteral("Porta Inválida:") + nomeporta(c) + QStringLiteral("\nSelecione Outra Porta!"),
                        Icone::Informacao);
}

void mensagemerro(const ErroSerial& e) {
  plataforma().mensagem(QStringLiteral("ERRO:%1:%2").arg(e.numero).arg(e.descricao), Icone::Nenhum);
}

// Runs the opening and the three writes. Answers whether every byte went out.
// On a switch-on a vanished board is always reported and a busy or closed
// port lets the remaining steps run, as operators have always seen it.
bool executa(const Controles& c, const char (&bytes)[3], bool ligando, bool exibemensagens) {
  bool completo = true;
  auto trata = [&](const ErroSerial& e) -> bool {
    completo = false;
    if (e.numero == ErroSerial::PortaInvalida) {
      if (exibemensagens) mensagemportainvalida(c);
      return false;
    }
    if (ligando && (e.numero == ErroSerial::PortaJaAberta || e.numero == ErroSerial::PortaFechada)) return true;
    if (ligando && e.numero == ErroSerial::SemResposta) {
      plataforma().mensagem(QStringLiteral("Controlador USB Desconectado!\nPorta:") + nomeporta(c) +
                                QStringLiteral("\nEsta Janela Será Fechada!"),
                            Icone::Informacao);
      janelas::fecha(QStringLiteral("frmrecepcao"));
      return true;
    }
    if (exibemensagens) mensagemerro(e);
    return false;
  };
  if (const ErroSerial e = abreseprecisar(c)) {
    if (!trata(e)) return false;
  }
  for (char b : bytes) {
    const ErroSerial e = c.porta ? c.porta->escreve(b) : ErroSerial{ErroSerial::PortaFechada, QString()};
    if (e && !trata(e)) return false;
  }
  return completo;
}

}  // namespace

bool ligadispositivo(QWidget* janela, bool exibemensagens) {
  const Controles c = controles(janela);
  if (!executa(c, kLigar, true, exibemensagens)) return false;
  if (c.indicador) c.indicador->definepreenchimento(QColor(0x00, 0xFF, 0x00));
  return true;
}

void desligadispositivo(QWidget* janela, bool exibemensagens) {
  const Controles c = controles(janela);
  if (!executa(c, kDesligar, false, exibemensagens)) return;
  if (c.indicador) c.indicador->definepreenchimento(c.indicador->palette().color(QPalette::Base));
}

int tempoligado() {
  const int segundos = funcoesgerais::valorgrupo(funcoesregistro::letextopadrao(QStringLiteral("tempo")));
  return segundos > 0 ? segundos * 1000 : 3000;
}

void acionadispositivo() {
  Frmprincipal* p = frmprincipalaberto();
  if (!p) return;
  const bool ok = ligadispositivo(p, false);
  if (!ok)
    plataforma().mensagem(QStringLiteral("Dispositivo Não Detectado na Porta ") + p->comboportaserial->currentText(),
                          Icone::Informacao);
  // The on-time is read now, so that a controller configured after the main
  // window loaded still switches off; a new pulse starts the on-time anew.
  p->tempodesligadispositivo->setInterval(tempoligado());
  p->tempodesligadispositivo->start();
}

}  // namespace funcoescontroladordispositivos
