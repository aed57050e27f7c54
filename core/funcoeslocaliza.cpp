#include "core/funcoeslocaliza.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/consultas.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"
#include "core/protegido.h"

namespace funcoeslocaliza {

Recebe carregaregistro(QWidget* janela) {
  return [alvo = QPointer<QWidget>(janela)](const consultaslocaliza::Escolhida& escolhida) {
    auto* cadastro = qobject_cast<JanelaCadastro*>(alvo.data());
    if (!cadastro) return true;
    // Refused: the operator was told, and the search stays for another try.
    if (!cadastro->carregaescolhido(escolhida)) return false;
    if (alvo)
      if (QWidget* caixa = alvo->findChild<QWidget*>(QStringLiteral("txtcodigo")))
        if (caixa->property("text").toString() != escolhida.codigo()) caixa->setProperty("text", escolhida.codigo());
    return true;
  };
}

bool mostraescolhido(const std::function<bool()>& mostra) {
  bool mostrou = false;
  if (!protegido([&] { mostrou = mostra(); })) return false;
  if (!mostrou) plataforma().mensagem(consultaslocaliza::textonaoguardada(), Icone::Exclamacao);
  return mostrou;
}

namespace {

constexpr char kEscolha[] = "escolhanacaixa";

// The row chosen that a code box holds, a child of the box: it goes with
// the box, and lets go once the box shows anything but what its fill wrote.
class EscolhaNaCaixa : public QObject {
 public:
  EscolhaNaCaixa(QWidget* caixa, consultaslocaliza::Escolhida escolhida, QVariantMap linha)
      : QObject(caixa), escolhida_(std::move(escolhida)), linha_(std::move(linha)) {
    setObjectName(QLatin1String(kEscolha));
  }
  // While the box shows the fill's code; a box that tells its changes has
  // let go at the first one after the fill.
  bool valida(const QWidget* caixa) const { return caixa->property("text").toString() == escolhida_.codigo(); }
  // The fill's own write: the change handling it runs reads this row, also
  // when the box showed that code already (another twin's name beside it).
  void escreve(QWidget* caixa) {
    const bool avisa = caixa->metaObject()->indexOfSignal("textChanged(QString)") >= 0;
    if (caixa->property("text").toString() != escolhida_.codigo()) caixa->setProperty("text", escolhida_.codigo());
    else if (avisa)
      QMetaObject::invokeMethod(caixa, "textChanged", Qt::DirectConnection, Q_ARG(QString, escolhida_.codigo()));
    if (avisa) connect(caixa, SIGNAL(textChanged(QString)), this, SLOT(deleteLater()));
  }
  const consultaslocaliza::Escolhida& escolhida() const { return escolhida_; }
  const QVariantMap& linha() const { return linha_; }

 private:
  consultaslocaliza::Escolhida escolhida_;
  QVariantMap linha_;
};

const EscolhaNaCaixa* escolhanacaixa(const QWidget* caixa) {
  if (!caixa) return nullptr;
  const auto* e = caixa->findChild<EscolhaNaCaixa*>(QLatin1String(kEscolha), Qt::FindDirectChildrenOnly);
  return e && e->valida(caixa) ? e : nullptr;
}

}  // namespace

std::optional<QVariantMap> linhaescolhida(const consultaslocaliza::Escolhida& escolhida) {
  std::optional<QVariantMap> linha = escolhida.guardada();
  // A row given whole names its code and nothing more: no text of it can
  // have changed.
  if (!linha && escolhida.textos().isEmpty()) return QVariantMap();
  if (!linha) plataforma().mensagem(consultaslocaliza::textonaoguardada(), Icone::Exclamacao);
  return linha;
}

Recebe escreve(QWidget* caixa, int tipo) {
  return [alvo = QPointer<QWidget>(caixa), tipo](const consultaslocaliza::Escolhida& escolhida) {
    // Another kind's code would name a record of another table.
    if (escolhida.tipo() != tipo || !alvo) return true;
    const std::optional<QVariantMap> linha = linhaescolhida(escolhida);
    // Refused: the operator was told, and the search stays for another try.
    if (!linha || !alvo) return false;
    delete alvo->findChild<EscolhaNaCaixa*>(QLatin1String(kEscolha), Qt::FindDirectChildrenOnly);
    (new EscolhaNaCaixa(alvo, escolhida, *linha))->escreve(alvo);
    return true;
  };
}

std::optional<QVariantMap> linhadacaixa(const QWidget* caixa) {
  const EscolhaNaCaixa* e = escolhanacaixa(caixa);
  if (!e || e->linha().isEmpty()) return std::nullopt;
  return e->linha();
}

std::optional<QString> campodacaixa(const QWidget* caixa, const QString& campo) {
  const std::optional<QVariantMap> l = linhadacaixa(caixa);
  if (!l) return std::nullopt;
  return l->value(campo).toString();
}

std::optional<consultaslocaliza::Escolhida> escolhidadacaixa(const QWidget* caixa) {
  const EscolhaNaCaixa* e = escolhanacaixa(caixa);
  if (!e || e->linha().isEmpty()) return std::nullopt;
  return e->escolhida();
}

void abrelocaliza(const QString& nomeform, int tipo, Devolucao devolucao) {
  Frmlocaliza* f = frmlocaliza();
  if (!f) return;
  janelas::mostra(f);
  // Another kind, or another receiver: what the list shows and the choice
  // made in it belong to the search before.
  const QString destino = nomeform + QLatin1Char('\n') + QString::number(tipo) + QLatin1Char('\n') +
                          devolucao.trabalho + QLatin1Char('\n') + devolucao.qual;
  if (destino != f->destino) f->recomeca();
  f->destino = destino;
  f->cmdnovocadastro->hide();
  f->lblnomedoform->setText(nomeform);
  f->lbltipo->setText(QString::number(tipo));
  f->devolucao = std::move(devolucao);
  f->opcoesdotipo();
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
  // The option stood on may be one this kind has not.
  for (int i = 1; i < 5; ++i)
    if (f->optopcao[i]->isChecked() && f->optopcao[i]->isHidden()) f->optopcao[0]->setChecked(true);
}

void retornaregistroselecionado(int) {
  Frmlocaliza* f = janelas::existente<Frmlocaliza>(QStringLiteral("frmlocaliza"));
  if (!f) return;
  // Rows listed for another kind than the one asked name records of another
  // table: never handed to this receiver.
  if (!f->lista->modelo()->avulsas() && f->lista->modelo()->busca().valida() &&
      f->lista->modelo()->busca().tipo() != f->tipo()) {
    plataforma().mensagem(QStringLiteral("Esta lista é de outra busca: nada foi devolvido. Busque de novo."),
                          Icone::Exclamacao);
    return;
  }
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
  // The row as the operator saw it, read again just now.
  const int linha = f->lista->linhaatual();
  const ListaLocaliza* l = f->lista;
  const consultaslocaliza::Escolhida escolhida =
      l->modelo()->avulsas()
          ? consultaslocaliza::Escolhida::dada(f->tipo(), codigo)
          : consultaslocaliza::Escolhida(l->modelo()->busca(), l->modelo()->identidade(linha),
                                         l->modelo()->textos(linha), l->modelo()->linhaguardada(linha));
  // A copy: the receiver may open the search again, which replaces it.
  const Devolucao devolucao = f->devolucao;

  // The choice is work in the window that receives it: asked now, with the
  // permission of the menu command that does that work.
  if (!consultas::acesso().permite(devolucao.trabalho)) {
    janelas::fecha(QStringLiteral("frmlocaliza"));
    return;
  }
  if (devolucao.recebe && !devolucao.recebe(escolhida)) return;
  janelas::fecha(QStringLiteral("frmlocaliza"));
}

}  // namespace funcoeslocaliza
