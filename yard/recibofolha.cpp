// The window side of the receipts: the report sheet that they fill and the
// two ways a filled receipt is printed.
#include <QTextEdit>

#include "core/frmfolhaderelatorio.h"
#include "core/janelas.h"
#include "core/opcoes.h"
#include "core/plataforma.h"
#include "yard/funcoesrecibo.h"
#include "yard/funcoessaida.h"

namespace funcoesrecibo {

namespace {

QTextDocument* folha() { return frmfolhaderelatorio()->txtrelatorio->document(); }

// Reports a missing template; answers whether the receipt was filled.
bool avisa(Preenchimento p, const char* arquivo) {
  if (p == Preenchimento::SemModelo)
    plataforma().mensagem(QStringLiteral("Arquivo para emissão do recibo não encontrado: ") + QLatin1String(arquivo),
                          Icone::Exclamacao);
  return p == Preenchimento::Preenchido;
}

}  // namespace

bool emitereciboentrada(const QString& codigo, bool dadosveiculo) {
  return avisa(preenchereciboentrada(folha(), codigo, dadosveiculo), kModeloEntrada);
}

bool emiterecibosaida(const QString& codigo, const QString& valorpago, QString& tempototal) {
  return avisa(preencherecibosaida(folha(), codigo, valorpago, tempototal), kModeloSaida);
}

bool emiterecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                       int ano, const QString& placa, bool dadosveiculo) {
  return avisa(preencherecibomensal(folha(), codigorecibo, codigocliente, valor, mes, ano, placa, dadosveiculo),
               kModeloMensal);
}

void substituicampo(const QString& valor, const QString& campo) {
  Frmfolhaderelatorio* f = frmfolhaderelatorio();
  substituicampo(f->txtrelatorio->document(), valor, campo);
  QTextCursor inicio(f->txtrelatorio->document());
  f->txtrelatorio->setTextCursor(inicio);
}

bool imprimefolha(int modo) {
  if (modo == 1) {
    // What the receipt was for is stored already: the operator learns that
    // the paper did not come out, and why.
    const funcoessaida::Comprovante c =
        funcoessaida::imprimecomprovante(frmfolhaderelatorio()->txtrelatorio->toPlainText());
    if (!c)
      plataforma().mensagem(
          QStringLiteral("O recibo não foi impresso: %1.\nO registro foi gravado normalmente.").arg(c.motivo),
          Icone::Exclamacao);
    return c.impresso;
  }
  if (modo != 2) return false;
  Frmfolhaderelatorio* f = frmfolhaderelatorio();
  janelas::mostra(f);
  // A receipt that did not reach the printer stays on the sheet, where the
  // operator can still save or print it.
  if (!f->imprimir()) return false;
  f->sair();
  return true;
}

bool imprimerecibo(const PoliticaRecibo& politica, const std::function<bool()>& preenche) {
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
  if (modo != 1 && modo != 2) return false;
  // Without its template nothing is printed: the sheet would hold another receipt.
  return preenche() && imprimefolha(modo);
}

bool imprimereciboentrada(const QString& codigo, bool dadosveiculo, bool mensalista) {
  const bool ligado = (!mensalista || opcao::recibomensalista.ligada()) && opcao::reciboentrada.ligada();
  return imprimerecibo({ligado, QStringLiteral("Deseja imprimir o recibo atual?"), false},
                       [&] { return emitereciboentrada(codigo, dadosveiculo); });
}

bool imprimerecibosaida(const QString& codigo, const QString& valorpago, QString& tempototal) {
  return imprimerecibo({opcao::recibosaida.ligada(), QStringLiteral("Deseja imprimir o recibo de saída atual?"), true},
                       [&] { return emiterecibosaida(codigo, valorpago, tempototal); });
}

bool imprimerecibomensal(const QString& codigorecibo, const QString& codigocliente, const QString& valor, int mes,
                         int ano, const QString& placa) {
  return imprimerecibo({opcao::recibomensalidade.ligada(), QStringLiteral("Deseja imprimir o Recibo atual?"), true},
                       [&] { return emiterecibomensal(codigorecibo, codigocliente, valor, mes, ano, placa, true); });
}

}  // namespace funcoesrecibo
