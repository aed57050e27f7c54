/*
 * Fills the RTF receipt templates from the data folder by replacing their tags, either on a given
 * document or on the report sheet's box, and prints that sheet by the configured mode. The monthly
 * receipt goes from imprimerecibomensal to imprimerecibo, which checks the policy, the question
 * and the print mode before calling the filler. emiterecibomensal fills folha() through
 * preencherecibomensal, avisa reports a missing template, and only a filled sheet reaches
 * imprimefolha. The report sheet window is the shared state: what a filling leaves there is what
 * gets printed.
 */
#include "core/funcoesrecibo.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "core/consultas.h"
#include "core/datas.h"
#include "core/frmfolhaderelatorio.h"
#include "core/gerais.h"
#include "core/impressora.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "core/rtf.h"
#include "core/sessao.h"

namespace funcoesrecibo {

namespace {

// A number written as the old runtime wrote it: a blank for its sign.
QString comsinal(int n) { return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n); }

}  // namespace

// The file name is appended to the default path as it is, with no separator added.
QString caminhomodelo(const QString& arquivo) { return funcoesgerais::retornacaminhopadrao() + arquivo; }

void substituicampo(QTextDocument* doc, const QString& valor, const QString& campo) {
  rtf::substituimarcador(doc, campo, valor);
}

bool carregamodelo(QTextDocument* doc, const char* arquivo) {
  const QString caminho = caminhomodelo(QLatin1String(arquivo));
  // Checked before loading, so a missing file leaves the document untouched; the loader answers
  // for an empty or unreadable one.
  if (!funcoesgerais::arquivoexiste(caminho)) return false;
  return rtf::carregaarquivo(caminho, doc);
}

void substitui(QTextDocument* doc, const Campos& campos) {
  QList<QPair<QString, QString>> marcadores;
  // The tag names become text only here; the pairs keep the order given.
  for (const auto& [marcador, valor] : campos) marcadores.append({QLatin1String(marcador), valor});
  rtf::substituimarcadores(doc, marcadores);
}

QString estampa(const QDateTime& agora) {
  return datas::formataHora(agora.time()) + QLatin1Char(' ') + datas::formataData(agora.date());
}

Preenchimento preencherecibomensal(QTextDocument* doc, const QString& codigorecibo, const QString& codigocliente,
                                   const QString& valor, int mes, int ano, const QString& placa, bool dadosveiculo) {
  // Everything the receipt shows is gathered before the template is loaded, so a missing template
  // leaves the document exactly as it was.
  const QString operador = sessao().codigo();
  const QString emissao = estampa(datas::agora());
  // The registries answer through their lookups (empty while not installed).
  QString fabricante, marca, cor;
  if (dadosveiculo) {
    // The plate as the counter stores it finds the vehicle at once; the
    // lookups still find one stored in an older spelling.
    ConsultasVeiculos& veiculos = consultas::veiculos();
    const QString armazenada = placa::armazena(placa);
    fabricante = veiculos.retornafabricanteveiculo(armazenada);
    marca = veiculos.retornamarcaveiculo(armazenada);
    cor = veiculos.retornacorveiculo(armazenada);
  }
  // Joined with single blanks even when a part is empty; without vehicle data the tag receives
  // just two blanks.
  const QString dados = fabricante + QLatin1Char(' ') + marca + QLatin1Char(' ') + cor;
  const QString nome = consultas::clientes().retornarazaosocialcliente(codigocliente);
  // Only Preenchido or SemModelo come out of this filler; SemEntrada is never answered here.
  if (!carregamodelo(doc, kModeloMensal)) return Preenchimento::SemModelo;
  // The payment date is today's date, not one passed in; the plate is shown in its display form
  // while the lookups used the stored form; month and year carry the sign blank, so month 3 fills
  // " 3".
  substitui(doc, {{"[codcliente]", codigocliente},
                  {"[nomecliente]", nome},
                  {"[datapagamento]", datas::dataHoje()},
                  {"[placa]", placa::mostra(placa)},
                  {"[operador]", operador},
                  {"[dadosveiculo]", dados},
                  {"[emissao]", emissao},
                  {"[codrecibo]", codigorecibo},
                  {"[valorfinal]", valor},
                  {"[mesreferencia]", comsinal(mes)},
                  {"[anoreferencia]", comsinal(ano)}});
  return Preenchimento::Preenchido;
}

int modoimpressao() {
  return funcoesgerais::valorgrupo(funcoesregistro::letextopadrao(QStringLiteral("tipoimpressao")));
}

// ---- the report sheet ----

QTextDocument* folha() { return frmfolhaderelatorio()->txtrelatorio->document(); }

bool avisa(Preenchimento p, const char* arquivo) {
  if (p == Preenchimento::SemModelo)
    plataforma().mensagem(QStringLiteral("Arquivo para emissão do recibo não encontrado: ") + QLatin1String(arquivo),
                          Icone::Exclamacao);
  // SemEntrada answers false without a message.
  return p == Preenchimento::Preenchido;
}

bool emiterecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                       int ano, const QString& placa, bool dadosveiculo) {
  return avisa(preencherecibomensal(folha(), codigorecibo, codigocliente, valor, mes, ano, placa, dadosveiculo),
               kModeloMensal);
}

void substituicampo(const QString& valor, const QString& campo) {
  Frmfolhaderelatorio* f = frmfolhaderelatorio();
  substituicampo(f->txtrelatorio->document(), valor, campo);
  // A fresh cursor at the document's start replaces the one the replacement left behind.
  QTextCursor inicio(f->txtrelatorio->document());
  f->txtrelatorio->setTextCursor(inicio);
}

bool imprimefolha(int modo) {
  if (modo == 1) {
    // What the receipt was for is stored already: the operator learns that
    // the paper did not come out, and why.
    const Comprovante c = imprimecomprovante(frmfolhaderelatorio()->txtrelatorio->toPlainText());
    // The message is shown only when the mini printer did not print; the answer is the printer's
    // own.
    if (!c)
      plataforma().mensagem(
          QStringLiteral("O recibo não foi impresso: %1.\nO registro foi gravado normalmente.").arg(c.motivo),
          Icone::Exclamacao);
    return c.impresso;
  }
  if (modo != 2) return false;
  Frmfolhaderelatorio* f = frmfolhaderelatorio();
  // The sheet is shown before printing, so in mode 2 it is on screen while its print runs.
  janelas::mostra(f);
  // A receipt that did not reach the printer stays on the sheet, where the
  // operator can still save or print it.
  if (!f->imprimir()) return false;
  // Closed only after a successful print.
  f->sair();
  return true;
}

bool imprimerecibo(const PoliticaRecibo& politica, const std::function<bool()>& preenche) {
  // Checked before asking, so a receipt switched off never asks its question.
  if (!politica.ligado) return false;
  if (opcao::perguntarecibo.ligada() &&
      plataforma().pergunta(politica.pergunta, Botoes::SimNao, Icone::Pergunta, Resposta::Sim) != Resposta::Sim)
    return false;
  const int modo = modoimpressao();
  if (modo == 0 && politica.avisasemmodo) {
    plataforma().mensagem(QStringLiteral("Selecione o Modo de Impressão na guia de configurações do sistema. Não "
                                         "será possível emitir o recibo."),
                          Icone::Informacao);
    return false;
  }
  // Mode 0 without the notice and any unknown mode both end here, silently, with the sheet
  // untouched.
  if (modo != 1 && modo != 2) return false;
  // Without its template nothing is printed: the sheet would hold another receipt.
  return preenche() && imprimefolha(modo);
}

bool imprimerecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                         int ano, const QString& placa) {
  // The lambda captures by reference, which holds because imprimerecibo calls it before returning;
  // the true asks for the vehicle's details.
  return imprimerecibo({opcao::recibomensalidade.ligada(), QStringLiteral("Deseja imprimir o Recibo atual?"), true},
                       [&] { return emiterecibomensal(codigorecibo, codigocliente, valor, mes, ano, placa, true); });
}

}  // namespace funcoesrecibo
