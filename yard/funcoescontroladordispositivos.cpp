#include "yard/funcoescontroladordispositivos.h"

#include <QComboBox>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#include "core/consultas.h"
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

// The port once opened stays open, so that a port chosen later in the
// settings is used from the next start of the main window; only a board
// that stopped answering closes it, so that the next switch opens it anew.
ErroSerial abreseprecisar(const Controles& c) {
  if (!c.porta) return {ErroSerial::PortaInvalida, QStringLiteral("porta não configurada"), QString()};
  if (c.porta->aberta()) return {};
  return c.porta->abre(nomeporta(c));
}

void mensagemportainvalida(const Controles& c) {
  plataforma().mensagem(QStringLiteral("Porta Inválida:") + nomeporta(c) + QStringLiteral("\nSelecione Outra Porta!"),
                        Icone::Informacao);
}

void mensagemerro(const ErroSerial& e) {
  plataforma().mensagem(QStringLiteral("ERRO:%1:%2").arg(e.numero).arg(e.descricao), Icone::Nenhum);
}

// What went wrong, for the line below a message: the device and the cause.
QString detalhe(const ErroSerial& e) {
  if (e.descricao.isEmpty()) return QString();
  QString texto = e.descricao;
  texto[0] = texto[0].toUpper();
  return QStringLiteral("\n") + (e.dispositivo.isEmpty() ? QString() : e.dispositivo + QStringLiteral(": ")) + texto +
         QStringLiteral(".");
}

struct Resultado {
  bool completo = true;
  ErroSerial falha;      // the first failure of the sequence
  bool avisado = false;  // the operator was already told of it
};

// Runs the opening and the three writes. On a switch-on a busy or closed port
// lets the remaining steps run, as operators have always seen it; a board
// that stops answering is told once and ends the sequence, since no further
// byte can reach it.
Resultado executa(const Controles& c, const char (&bytes)[3], bool ligando, bool exibemensagens) {
  Resultado r;
  auto trata = [&](const ErroSerial& e) -> bool {
    r.completo = false;
    if (!r.falha) r.falha = e;
    if (e.numero == ErroSerial::PortaInvalida) {
      if (exibemensagens) mensagemportainvalida(c);
      return false;
    }
    if (ligando && (e.numero == ErroSerial::PortaJaAberta || e.numero == ErroSerial::PortaFechada)) return true;
    if (e.numero == ErroSerial::SemResposta) {
      c.porta->fecha();
      if (ligando) {
        const bool recepcao = janelas::aberta<JanelaRecepcao>() != nullptr;
        plataforma().mensagem(QStringLiteral("Controlador USB Desconectado!\nPorta:") + nomeporta(c) +
                                  (recepcao ? QStringLiteral("\nEsta Janela Será Fechada!") : QString()),
                              Icone::Informacao);
        if (recepcao) janelas::fecha<JanelaRecepcao>();
        r.avisado = true;
        return false;
      }
    }
    if (exibemensagens) {
      mensagemerro(e);
      r.avisado = true;
    }
    return false;
  };
  if (const ErroSerial e = abreseprecisar(c)) {
    if (!trata(e)) return r;
  }
  for (char b : bytes) {
    const ErroSerial e = c.porta ? c.porta->escreve(b) : ErroSerial{ErroSerial::PortaFechada, QString(), QString()};
    if (e && !trata(e)) return r;
  }
  return r;
}

}  // namespace

namespace {

Resultado liga(QWidget* janela, bool exibemensagens) {
  const Controles c = controles(janela);
  const Resultado r = executa(c, kLigar, true, exibemensagens);
  if (r.completo && c.indicador) c.indicador->definepreenchimento(QColor(0x00, 0xFF, 0x00));
  return r;
}

}  // namespace

bool ligadispositivo(QWidget* janela, bool exibemensagens) { return liga(janela, exibemensagens).completo; }

void desligadispositivo(QWidget* janela, bool exibemensagens) {
  const Controles c = controles(janela);
  if (!executa(c, kDesligar, false, exibemensagens).completo) return;
  if (c.indicador) c.indicador->definepreenchimento(c.indicador->palette().color(QPalette::Base));
}

int tempoligado() {
  const int segundos = funcoesgerais::valorgrupo(funcoesregistro::letextopadrao(QStringLiteral("tempo")));
  return segundos > 0 ? segundos * 1000 : 3000;
}

void acionadispositivo() {
  Frmprincipal* p = frmprincipalaberto();
  if (!p) return;
  const Resultado r = liga(p, false);
  // One message for one failure: a board that stopped answering was told already.
  if (!r.completo && !r.avisado)
    plataforma().mensagem(QStringLiteral("Dispositivo Não Detectado na Porta ") + p->comboportaserial->currentText() +
                              detalhe(r.falha),
                          Icone::Informacao);
  // The on-time is read now, so that a controller configured after the main
  // window loaded still switches off; a new pulse starts the on-time anew.
  p->tempodesligadispositivo->setInterval(tempoligado());
  p->tempodesligadispositivo->start();
}

}  // namespace funcoescontroladordispositivos
