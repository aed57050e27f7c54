// The operator window's password and permission area: defining and changing
// the password, and the permission pages. Part of Frmcadastrooperadores.
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include "core/construcao.h"
#include "core/protegido.h"
#include "core/banco.h"
#include "core/funcoescadastro.h"
#include "core/plataforma.h"
#include "core/registro.h"
#include "core/sessao.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/funcoesacesso.h"
#include "operators/operadores.h"
#include "operators/senhas.h"

namespace cc = funcoesgerais;
using funcoescadastrooperadores::Operador;

namespace {

using construcao::informa;
using construcao::pergunta;

void avisa(const QString& texto) { plataforma().mensagem(texto, Icone::Exclamacao); }
}  // namespace

void Frmcadastrooperadores::configurapaginasconfiguracoesacesso() {
  Framebarra->hide();
  const QSignalBlocker bloqueio(mpacesso);
  while (mpacesso->count() > 0) mpacesso->removeTab(0);
  mpacesso->addTab(QStringLiteral("Opções Geral"));
  mpacesso->setTabData(0, QStringLiteral("config1"));
  mpacesso->addTab(QStringLiteral("Janelas de Cadastros"));
  mpacesso->setTabData(1, QStringLiteral("config2"));
  mpacesso->setCurrentIndex(0);
  // A hidden tab bar does not tell its layout that tabs arrived.
  mpacesso->setFixedHeight(mpacesso->sizeHint().height());
  Framepaginaacesso[0]->show();
}

void Frmcadastrooperadores::selecionapaginaconfiguracoesacesso() {
  Framepaginaacesso[0]->hide();
  Framepaginaacesso[1]->hide();
  const int i = mpacesso->currentIndex();
  if (i == 0 || i == 1) Framepaginaacesso[i]->show();
  ajustaframe();
}

void Frmcadastrooperadores::mostrapaginaacessos() {
  cc::mostraframes(this);
  Framesenha->hide();
  Framemaisdados->hide();
  Frameacesso->show();
  ajustaframe();
}

void Frmcadastrooperadores::definirsenha() {
  protegido([this]() {
    cc::escondeframes(this);
    funcoesacesso::lepermissoes(this, codigomostrado());
    Frameprincipal->show();
    Framesenha->show();
    for (QLineEdit* c : {txtsenha, txtnovasenha[0], txtnovasenha[1]}) c->setReadOnly(false);
    cmdoksenha->setEnabled(false);
    cmdlimpasenha->show();
    Framepaginaacesso[0]->show();
    Frameopcoes->show();
    Framesenhaanterior->setVisible(codigomostrado() != sessao().codigo());
    Framesenha->setTitle(QString());
    ajustaframe();
  });
}

void Frmcadastrooperadores::cmdalterasenha_Click() {
  Frameopcoes->hide();
  Frameacessos->hide();
  cmdoksenha->setEnabled(true);
  Framesenha->setTitle(QStringLiteral("Alterar Senha"));
  Framealterasenha->show();
  for (QLineEdit* c : {txtsenha, txtnovasenha[0], txtnovasenha[1]}) c->clear();
  cmdlimpasenha->setEnabled(funcoesacesso::verificapermissao(permissao::RestaurarSenhasDeAcesso));
  if (!Framesenhaanterior->isHidden()) txtsenha->setFocus();
  else txtnovasenha[0]->setFocus();
  ajustaframe();
}

void Frmcadastrooperadores::salvarsenha() {
  protegido([this]() {
    const bool proprio = sessao().codigo() == codigomostrado();
    // The previous password is the one stored now for the code, whatever the
    // window loaded earlier; a new record has none.
    QString anterior = txtdescripto->text();
    if (!proprio) {
      if (const std::optional<Operador> o = funcoescadastrooperadores::leoperador(codigomostrado()))
        anterior = o->senha;
    }
    if (!proprio && !anterior.isEmpty() && txtsenha->text().isEmpty()) {
      avisa(QStringLiteral("Você deve digitar a senha anterior!"));
      Framesenhaanterior->show();
      txtsenha->setFocus();
      return;
    }
    if (txtnovasenha[0]->text().isEmpty()) {
      avisa(QStringLiteral("Você deve digitar a nova senha!"));
      txtnovasenha[0]->setFocus();
      return;
    }
    if (txtnovasenha[1]->text().isEmpty()) {
      avisa(QStringLiteral("Você deve redigitar a nova senha!"));
      txtnovasenha[1]->setFocus();
      return;
    }
    if (txtnovasenha[0]->text() != txtnovasenha[1]->text()) {
      avisa(QStringLiteral("Redigite corretamente a nova senha!"));
      txtnovasenha[1]->setFocus();
      return;
    }
    if (!proprio) {
      // The stored hash decides; an operator without a password has no previous one to type.
      const bool confere =
          anterior.isEmpty() ? txtsenha->text().isEmpty() : senhas::confere(anterior, txtsenha->text());
      if (!confere) {
        avisa(QStringLiteral("A senha anterior não confere com a digitada!"));
        txtsenha->setFocus();
        return;
      }
    }
    txtcripto->setText(senhas::geraHash(txtnovasenha[0]->text()));
    for (QLineEdit* c : {txtsenha, txtnovasenha[0], txtnovasenha[1]}) c->clear();
    if (modo() == cc::NovoRegistro) {
      salvaroperador();
    } else if (alteraroperador(false)) {
      txtdescripto->setText(txtcripto->text());
      informa(QStringLiteral("Senha de Acesso Alterada com Sucesso!!!"));
    }
    mostrapaginaacessos();
    Framealterasenha->hide();
    cmdalterasenha->show();
    cmdoksenha->setEnabled(false);
  });
}

void Frmcadastrooperadores::cmdlimpasenha_Click() {
  protegido([this]() {
    if (!pergunta(QStringLiteral("Deseja realmente restaurar a senha do funcionário: ") + txtnome->text() +
                  QStringLiteral(" ?")))
      return;
    modificarregistro();
    const QString guardada = txtcripto->text();
    txtcripto->setText(senhas::geraHash(senhas::kSenhaPadrao));
    const bool reescrito = alteraroperador(false);
    // A reset that stored nothing leaves no default password behind for a later save.
    if (!reescrito) txtcripto->setText(guardada);
    cc::definestatusregistro(this, cc::SomenteLeitura);
    Framealterasenha->hide();
    Frameopcoes->show();
    for (QLineEdit* c : {txtsenha, txtnovasenha[0], txtnovasenha[1]}) c->clear();
    if (reescrito) {
      txtdescripto->setText(txtcripto->text());
      informa(QStringLiteral("Senha Restaurada com sucesso! A senha atual deste funcionário é \"") +
              senhas::kSenhaPadrao + QStringLiteral("\" , sem as aspas!"));
    }
    ajustaframe();
  });
}

void Frmcadastrooperadores::cmdpermissoes_Click() {
  if (!funcoesacesso::verificapermissao(permissao::AjustarPermissoesDeAcesso)) {
    avisa(QStringLiteral("ACESSO NEGADO!"));
    return;
  }
  Frameopcoes->hide();
  Framebarra->show();
  Frameacessos->show();
  cmdoksenha->setEnabled(true);
  // A permission the signed-in operator lacks can be taken away, not granted.
  for (int n = 1; n <= funcoesacesso::kTotalPermissoes; ++n) {
    if (!funcoesacesso::verificapermissao(n)) chkopcao[n]->setEnabled(chkopcao[n]->checkState() == Qt::Checked);
  }
  if (chkopcao[permissao::ControlarBarraDeComandos]->checkState() == Qt::Unchecked) {
    for (int n = 37; n <= 43; ++n) {
      chkopcao[n]->setCheckState(Qt::Checked);
      chkopcao[n]->setEnabled(false);
    }
  }
  ajustaframe();
}

void Frmcadastrooperadores::cmdoksenha_Click() {
  if (!Frameacessos->isHidden()) salvaracessos();
  else salvarsenha();
}

void Frmcadastrooperadores::salvaracessos() {
  protegido([this]() {
    // In a new record the code may have been typed over a stored one: its
    // permissions are not this record's to replace.
    if (modo() == cc::NovoRegistro && funcoescadastrooperadores::registroexisteoperador(codigomostrado())) {
      avisa(QStringLiteral("Já existe funcionário cadastrado com este código, tente modificar !"));
      return;
    }
    bool todas = true;
    try {
      // The permissions of the operator shown go to his row only while it is
      // still his: another counter may have changed or removed him meanwhile.
      if (modo() != cc::NovoRegistro && carregado_ && carregado_->codigo == codigomostrado()) {
        if (const auto c = funcoescadastrooperadores::gravapermissoes(
                *carregado_, funcoesacesso::permissoesdajanela(this), &todas);
            c != cadastro::Conferencia::Igual) {
          Frameacessos->hide();
          Frameopcoes->show();
          cmdoksenha->setEnabled(false);
          ajustaframe();
          mudou(c, codigomostrado());
          return;
        }
      } else {
        todas = funcoesacesso::gravapermissoes(codigomostrado());
      }
    } catch (const funcoesacesso::OperadorRecusado& e) {
      avisa(e.texto());
      return;
    }
    // What was stored shows, not what was ticked.
    if (!todas) funcoesacesso::lepermissoes(this, codigomostrado());
    Frameacessos->hide();
    Frameopcoes->show();
    if (!todas)
      avisa(QStringLiteral("Você só pode conceder as permissões que você mesmo possui: as demais marcadas não "
                           "foram gravadas."));
    informa(QStringLiteral("Permições de Acesso Alteradas com Sucesso!"));
    cmdoksenha->setEnabled(false);
    ajustaframe();
  });
}

void Frmcadastrooperadores::cmdcancelasenha_Click() {
  mostrapaginaacessos();
  // A typed password is dropped; a saved operator keeps the stored hash,
  // which typing never replaced.
  for (QLineEdit* c : {txtsenha, txtnovasenha[0], txtnovasenha[1]}) c->clear();
  if (modo() == cc::NovoRegistro) txtcripto->clear();
}

