#include "core/funcoeslocaliza.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace funcoeslocaliza {

Recebe carregaregistro(QWidget* janela) {
  return [alvo = QPointer<QWidget>(janela)](const QString& codigo) {
    auto* cadastro = qobject_cast<JanelaCadastro*>(alvo.data());
    if (!cadastro) return true;
    if (QWidget* caixa = alvo->findChild<QWidget*>(QStringLiteral("txtcodigo"))) caixa->setProperty("text", codigo);
    cadastro->carregaregistrocodigo(codigo);
    return true;
  };
}

Recebe escreve(QWidget* caixa) {
  return [alvo = QPointer<QWidget>(caixa)](const QString& codigo) {
    if (alvo) alvo->setProperty("text", codigo);
    return true;
  };
}

void abrelocaliza(const QString& nomeform, int tipo, Devolucao devolucao) {
  Frmlocaliza* f = frmlocaliza();
  if (!f) return;
  janelas::mostra(f);
  f->cmdnovocadastro->hide();
  f->lblnomedoform->setText(nomeform);
  f->lbltipo->setText(QString::number(tipo));
  f->devolucao = std::move(devolucao);
  switch (tipo) {
    case 1:
      f->lbltitulo->setText(QStringLiteral("Busca de Veículos"));
      f->lbldestino->setText(QStringLiteral("Cadastro de Veículos"));
      f->cmdnovocadastro->show();
      f->optopcao[0]->setText(QStringLiteral("Placa"));
      f->optopcao[2]->hide();
      f->optopcao[3]->hide();
      f->optopcao[4]->hide();
      f->lista->modelo()->definecabecalho(0, QStringLiteral("Placa"));
      break;
    case 2:
      f->lbltitulo->setText(QStringLiteral("Busca de Clientes"));
      f->lbldestino->setText(QStringLiteral("Cadastro de Clientes"));
      f->cmdnovocadastro->show();
      f->optopcao[2]->setText(QStringLiteral("CPF"));
      break;
    case 3:
      f->lbltitulo->setText(QStringLiteral("Busca de Operadores"));
      f->lbldestino->setText(QStringLiteral("Cadastro de Operadores"));
      break;
    case 4:
      f->lbltitulo->setText(QStringLiteral("Busca de Operadores"));
      f->lbldestino->setText(QStringLiteral("Relatórios"));
      break;
    case 5:
    case 52:
      f->lbltitulo->setText(QStringLiteral("Busca de Mensalistas"));
      f->lbldestino->setText(QStringLiteral("Cadastro de Mensalistas"));
      f->optopcao[2]->setText(QStringLiteral("Vencimento:"));
      break;
    case 6:
    case 7: {
      const bool pagamentos = tipo == 6;
      f->lbltitulo->setText(pagamentos ? QStringLiteral("Busca de Formas de Pagamento")
                                       : QStringLiteral("Busca de Fornecedores"));
      f->lbldestino->setText(pagamentos ? QStringLiteral("Cadastro de Formas de Pagamento")
                                        : QStringLiteral("Cadastro de Fornecedores"));
      // Only the name (description) and the code are kept for them.
      for (int i = 2; i < 5; ++i) f->optopcao[i]->hide();
      if (!f->optopcao[1]->isChecked()) f->optopcao[0]->setChecked(true);
      break;
    }
    default:
      break;
  }
}

void retornaregistroselecionado(int) {
  Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
  if (!f) return;
  // The code of the record the row shows, read again now through the
  // search. A record deleted, changed, or replaced under its code at another
  // counter hands nothing back: the operator is told, and the row leaves the
  // list or shows what is stored now. A record without a code hands nothing
  // back either: a code would name another record, or none.
  QString codigo;
  switch (f->lista->codigoatual(&codigo)) {
    case ListaLocaliza::Achado::Mostrado: break;
    case ListaLocaliza::Achado::Nenhum: return;
    case ListaLocaliza::Achado::Saiu:
      plataforma().mensagem(
          QStringLiteral("Este registro foi excluído ou alterado em outra janela ou em outro balcão e não faz mais "
                         "parte desta busca. Ele foi retirado da lista."),
          Icone::Exclamacao);
      return;
    case ListaLocaliza::Achado::Mudou:
      plataforma().mensagem(QStringLiteral("Este registro foi alterado em outra janela ou em outro balcão. A lista "
                                           "mostra agora o que está gravado, e nada foi devolvido."),
                            Icone::Exclamacao);
      return;
    case ListaLocaliza::Achado::SemCodigo:
      plataforma().mensagem(QStringLiteral("Este registro não tem código e não pode ser escolhido: nada foi devolvido. "
                                           "Corrija-o no seu cadastro."),
                            Icone::Exclamacao);
      return;
  }
  // A copy: the receiver may open the search again, which replaces it.
  const Devolucao devolucao = f->devolucao;

  // The choice is work in the window that receives it: asked now, with the
  // permission of the menu command that does that work.
  if (!consultas::acesso().permite(devolucao.trabalho)) {
    janelas::fecha(QStringLiteral("frmlocaliza"));
    return;
  }
  if (devolucao.recebe && !devolucao.recebe(codigo)) return;
  janelas::fecha(QStringLiteral("frmlocaliza"));
}

}  // namespace funcoeslocaliza
