#include "core/funcoeslocaliza.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "core/consultas.h"
#include "core/datas.h"
#include "core/frmlocaliza.h"
#include "core/janelas.h"
#include "core/plataforma.h"

namespace funcoeslocaliza {

namespace {

// Writes a control's text as the operator would type it: its change
// handling runs when the text differs.
void escreve(QWidget* janela, const char* controle, const QString& texto) {
  if (!janela) return;
  if (QWidget* w = janela->findChild<QWidget*>(QLatin1String(controle))) w->setProperty("text", texto);
}

void visivel(QWidget* janela, const char* controle, bool sim) {
  if (!janela) return;
  if (QWidget* w = janela->findChild<QWidget*>(QLatin1String(controle))) w->setVisible(sim);
}

// The main window changes the vehicle of an open entry. False when the
// change was refused and the search window stays open.
bool trocaveiculo(Frmlocaliza* f, const QString& codigo) {
  ConsultasVeiculos& veiculos = consultas::veiculos();
  ConsultasPatio& patio = consultas::patio();
  if (!veiculos.disponivel() || !patio.disponivel()) {
    plataforma().mensagem(textoindisponivel(), Icone::Informacao);
    return true;
  }
  const QString placa = veiculos.retornaplacaveiculo(codigo);
  if (placa.isEmpty()) {
    // The vehicle went away since it was listed: an entry never loses its plate.
    plataforma().mensagem(QStringLiteral("Veículo não encontrado!\nSelecione outro veículo."), Icone::Informacao);
    abrelocaliza(janelas::nomede<JanelaPrincipal>(), 1);
    return false;
  }
  if (patio.verificaplacanopatio(placa)) {
    plataforma().mensagem(QStringLiteral("O veículo placa ") + placa + QStringLiteral(" já possui entrada registrada!") +
                              QLatin1Char('\n') + QStringLiteral("Selecione um veículo não utilizado!"),
                          Icone::Informacao);
    abrelocaliza(janelas::nomede<JanelaPrincipal>(), 1);
    return false;
  }
  if (patio.alteraplacaentrada(f->lblcodigorecibo->text(), placa))
    plataforma().mensagem(QStringLiteral("Cliente Alterado com Sucesso!"), Icone::Informacao);
  f->lblcodigorecibo->setText(QStringLiteral("000"));
  patio.carregalistatemporeal();
  return true;
}

// The received payments of a subscriber, from the main window's menus; kind
// 52 with the reversal button.
void mensalidadesrecebidas(const QString& codigo, int tipo) {
  QWidget* w = janelas::janela<JanelaMensalidades>();
  if (!w) return;
  janelas::mostra(w);
  const QString cliente = consultas::mensalistas().retornacodigoclientemensalidade(codigo);
  if (auto* m = qobject_cast<JanelaMensalidades*>(w)) m->mensalidadesrecebidasdocliente(cliente);
  visivel(w, "cmdsair", true);
  visivel(w, "cmdvoltaestorno", false);
  visivel(w, "cmdestornamensalidade", tipo == 52);
  visivel(w, "Barraferramentas", false);
}

// The receiving panel of the subscriber window, for the chosen contract.
void painelrecebimento(const QString& codigo) {
  QWidget* w = janelas::aberta<JanelaMensalidades>();
  if (!w) return;
  // The panel shows a contract when its client box changes: cleared first,
  // another contract of the client shown before shows too.
  escreve(w, "txtcodigocliente2", QString());
  escreve(w, "lblcodigomensalidade", codigo);
  ConsultasMensalistas& mensalistas = consultas::mensalistas();
  const QString cliente = mensalistas.retornacodigoclientemensalidade(codigo);
  escreve(w, "txtcodigocliente2", cliente);
  const QString placa = mensalistas.retornaplacamensalidade(codigo);
  if (auto* m = qobject_cast<JanelaMensalidades*>(w)) m->listarpagamentos(cliente, placa);
  mensalistas.coloremesespagos(w, datas::hoje().year());
}

// A registration window shown read-only on the chosen code: the code goes
// into its txtcodigo and its loader shows the record. A window without the
// loader is left alone, so a new record keeps its code.
void carregaregistro(const QString& janela, const QString& codigo) {
  QWidget* w = janelas::existente(janela);
  auto* cadastro = qobject_cast<JanelaCadastro*>(w);
  if (!cadastro) return;
  escreve(w, "txtcodigo", codigo);
  cadastro->carregaregistrocodigo(codigo);
}

// What a choice handed to that caller does, by the name the permissions
// know: the receiving window, or the main window's command.
QString trabalhodadevolucao(const QString& nome, int tipo) {
  if (nome == QLatin1String("frmprincipal")) {
    if (tipo == 1) return QStringLiteral("cmdmudacarro");
    if (tipo == 52) return QStringLiteral("mnuestornamensalide");
    return QStringLiteral("mnumensalidaderecebidas");
  }
  if (nome == QLatin1String("frmcadastromensalidades2")) return QStringLiteral("frmcadastromensalidades");
  return nome;
}

}  // namespace

void painelcliente(const QString& nome, const QString& codigo) {
  QWidget* w = janelas::existente(nome);
  if (!w) return;
  escreve(w, "lblcodigocliente", codigo);
  escreve(w, "lblnomecliente", consultas::clientes().retornarazaosocialcliente(codigo));
  visivel(w, "Framecliente", true);
}

void abrelocaliza(const QString& nomeform, int tipo) {
  Frmlocaliza* f = frmlocaliza();
  if (!f) return;
  janelas::mostra(f);
  f->cmdnovocadastro->hide();
  f->lblnomedoform->setText(nomeform);
  f->lbltipo->setText(QString::number(tipo));
  switch (tipo) {
    case 1:
      f->lbltitulo->setText(QStringLiteral("Busca de Veículos"));
      f->lbldestino->setText(QStringLiteral("Cadastro de Veículos"));
      f->cmdnovocadastro->show();
      f->optopcao[0]->setText(QStringLiteral("Placa"));
      f->optopcao[2]->hide();
      f->optopcao[3]->hide();
      f->optopcao[4]->hide();
      f->lista->headerItem()->setText(0, QStringLiteral("Placa"));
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
  QTreeWidgetItem* item = f->lista->currentItem();
  if (!item) return;
  const int tipo = f->tipo();
  const QString nome = f->lblnomedoform->text();
  const QString codigo = item->text(1);

  // The choice is work in the window that receives it: asked now, with the
  // permission of the menu command that does that work.
  if (!consultas::acesso().permite(trabalhodadevolucao(nome, tipo))) {
    janelas::fecha(QStringLiteral("frmlocaliza"));
    return;
  }

  if (nome == QLatin1String("frmcadastroveiculos")) {
    if (tipo == 1)
      carregaregistro(nome, codigo);
    else if (tipo == 2)
      escreve(janelas::existente(nome), "txtcodigocliente", codigo);
  } else if (nome == QLatin1String("frmcadastroclientes") || nome == QLatin1String("frmcadastrooperadores")) {
    carregaregistro(nome, codigo);
  } else if (nome == QLatin1String("frmrelatorios")) {
    escreve(janelas::existente(nome), "txtcodigooperador", codigo);
  } else if (nome == QLatin1String("frmprincipal")) {
    if (tipo == 1) {
      if (!trocaveiculo(f, codigo)) return;
    } else if (tipo == 5 || tipo == 52) {
      mensalidadesrecebidas(codigo, tipo);
    }
  } else if (nome == QLatin1String("frmcadastromensalidades2")) {
    QWidget* w = janelas::aberta<JanelaMensalidades>();
    if (tipo == 2) escreve(w, "txtcodigocliente", codigo);
    else if (tipo == 5) carregaregistro(janelas::nomede<JanelaMensalidades>(), codigo);
  } else if (nome == QLatin1String("frmentrada") || nome == QLatin1String("frmacesso")) {
    if (tipo == 2) painelcliente(nome, codigo);
  } else if (nome == QLatin1String("frmcadastromensalidades")) {
    if (tipo == 5) painelrecebimento(codigo);
  } else if (nome == QLatin1String("frmcadastrofornecedores")) {
    if (tipo == 7) carregaregistro(nome, codigo);
  } else if (nome == QLatin1String("frmcadastropagamentos")) {
    if (tipo == 6) carregaregistro(nome, codigo);
  }
  janelas::fecha(QStringLiteral("frmlocaliza"));
}

}  // namespace funcoeslocaliza
