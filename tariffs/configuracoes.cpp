#include "tariffs/configuracoes.h"

#include "core/dinheiro.h"
#include "core/gerais.h"
#include "core/opcoes.h"
#include "core/registro.h"
#include "core/subcadastros.h"

namespace configuracoes {

using funcoesregistro::gravatextopadrao;
using funcoesregistro::letextopadrao;

namespace {
QString t(const char* s) { return QString::fromUtf8(s); }

// The option groups are written with one leading blank, as the window has
// always written them; every reader takes the numeric value.
QString textogrupo(int indice) { return QLatin1Char(' ') + QString::number(indice); }
}  // namespace

QStringList opcoessistema() {
  QStringList o;
  for (const Opcao& op : {opcao::verificaestadocaixa, opcao::recibocommargem, opcao::supremamanual,
                          opcao::nitgenmanual, opcao::recibomensalista, opcao::recibosaida,
                          opcao::perguntarecibo, opcao::selecionatipo, opcao::modoaluguel, opcao::sinalnaentrada,
                          opcao::formarecebimentonasaida, opcao::alteravalornasaida, opcao::cadastrorapido,
                          opcao::acionanaentrada, opcao::acionanasaida, opcao::exibebotoescontrole,
                          opcao::reciboentrada, opcao::codigoexterno, opcao::entradaprimeiro,
                          opcao::recibomensalidade})
    o << op.codigo();
  return o;
}

bool RecebimentoPadrao::codigovale() const { return !codigo.isEmpty() && posicao > 0 && posicaodocodigo == posicao; }

bool RecebimentoPadrao::textovale() const {
  // A program that knows the code but not the text leaves an earlier text
  // behind: it holds only beside the place and the code stored with it.
  return codigovale() && !texto.isEmpty() && posicaodotexto == posicao &&
         subcadastros::codigodoitem(texto, false) == codigo;
}

RecebimentoPadrao Sistema::recebimentopadrao() const {
  RecebimentoPadrao r{recebimento, recebimentocodigo, std::nullopt, recebimentotexto, std::nullopt};
  if (!recebimentocodigo.isEmpty()) r.posicaodocodigo = recebimento;
  if (!recebimentotexto.isEmpty()) r.posicaodotexto = recebimento;
  return r;
}

Sistema lesistema() {
  Sistema s;
  s.caminhopadrao = letextopadrao(t("caminhopadrao"));
  s.caminhoimpressao = letextopadrao(t("caminhoimpressao"));
  if (s.caminhoimpressao.isEmpty()) s.caminhoimpressao = s.caminhopadrao;
  s.caminhologo = letextopadrao(t("caminhologo"));
  s.tempolocalizado = letextopadrao(t("tempolocalizado"));
  s.juros = letextopadrao(t("juros"));
  s.sinal = letextopadrao(t("sinal"));
  s.tempo = letextopadrao(t("tempo"));
  s.valormensal = letextopadrao(t("valormensal"));
  s.portacom = letextopadrao(t("portacom"));
  s.impressorarecibo = letextopadrao(t("impressorarecibo"));
  const RecebimentoPadrao recebimento = lerecebimentopadrao();
  s.recebimento = recebimento.posicao;
  if (recebimento.posicaodocodigo == recebimento.posicao) s.recebimentocodigo = recebimento.codigo;
  if (recebimento.textovale()) s.recebimentotexto = recebimento.texto;
  s.tipojuros = funcoesgerais::valorgrupo(letextopadrao(t("tipojuros")));
  s.tipoimpressao = funcoesgerais::valorgrupo(letextopadrao(t("tipoimpressao")));
  s.leitor = funcoesgerais::valorgrupo(letextopadrao(t("leitor")));
  s.controle = funcoesgerais::valorgrupo(letextopadrao(t("controle")));
  for (const QString& o : opcoessistema()) s.opcoes.insert(o, funcoesregistro::leopcao(o));
  return s;
}

bool gravasistema(const Sistema& s) {
  // Every write is attempted, so that one refused value does not keep the
  // others from being stored; the answer says whether all of them were.
  bool ok = true;
  auto texto = [&ok](const char* nome, const QString& valor) { ok = gravatextopadrao(t(nome), valor) && ok; };
  if (!s.caminhopadrao.isEmpty()) texto("caminhopadrao", s.caminhopadrao);
  if (!s.caminhoimpressao.isEmpty()) texto("caminhoimpressao", s.caminhoimpressao);
  if (!s.tempolocalizado.isEmpty()) texto("tempolocalizado", s.tempolocalizado);
  texto("juros", s.juros);
  texto("sinal", s.sinal);
  // The place first: a reader between these writes finds the place it had
  // beside the code no longer the place stored, and goes by the place.
  texto("recebimento", QString::number(s.recebimento));
  // The code only with a kind's place: the blank item and nothing chosen
  // leave it empty, so the place alone says which of the two it is.
  const QString codigo = s.recebimento > 0 ? s.recebimentocodigo.trimmed() : QString();
  const QString posicao = codigo.isEmpty() ? QString() : QString::number(s.recebimento);
  texto("recebimentocodigo", codigo);
  // The text before the code's place, which seals both: a reader between
  // these writes goes by the place, or by the code where the place is the
  // same.
  const QString mostrado = codigo.isEmpty() ? QString() : s.recebimentotexto.trimmed();
  texto("recebimentotexto", mostrado);
  texto("recebimentotextoposicao", mostrado.isEmpty() ? QString() : posicao);
  texto("recebimentocodigoposicao", posicao);
  texto("tempo", s.tempo);
  texto("portacom", s.portacom);
  texto("impressorarecibo", s.impressorarecibo);
  texto("valormensal", s.valormensal);
  for (const QString& o : opcoessistema()) ok = funcoesregistro::gravaopcao(o, s.opcao(o)) && ok;
  texto("tipojuros", textogrupo(s.tipojuros));
  texto("tipoimpressao", textogrupo(s.tipoimpressao));
  texto("leitor", textogrupo(s.leitor));
  texto("controle", textogrupo(s.controle));
  return ok;
}

RecebimentoPadrao lerecebimentopadrao() {
  RecebimentoPadrao r;
  r.posicao = funcoesgerais::valorgrupo(letextopadrao(t("recebimento")));
  r.codigo = letextopadrao(t("recebimentocodigo")).trimmed();
  const QString posicaodocodigo = letextopadrao(t("recebimentocodigoposicao")).trimmed();
  if (!posicaodocodigo.isEmpty()) r.posicaodocodigo = funcoesgerais::valorgrupo(posicaodocodigo);
  r.texto = letextopadrao(t("recebimentotexto")).trimmed();
  const QString posicaodotexto = letextopadrao(t("recebimentotextoposicao")).trimmed();
  if (!posicaodotexto.isEmpty()) r.posicaodotexto = funcoesgerais::valorgrupo(posicaodotexto);
  return r;
}

PosicaoRecebimento posicaorecebimento(const RecebimentoPadrao& padrao, const QStringList& itens) {
  PosicaoRecebimento p;
  // A code is stored only beside a kind's place, with that place: where the
  // place differs, it was written since by a program that knows only the
  // place, and it is the place that holds.
  if (!padrao.codigovale()) {
    if (padrao.posicao < 0) p.indice = -1;
    else if (padrao.posicao < itens.size()) p.indice = padrao.posicao;
    return p;
  }
  // The blank item holds no code, so it is never taken for a kind. Of
  // several items that fit, the one nearest the stored place.
  QList<int> docodigo;
  for (int k = 0; k < itens.size(); ++k)
    if (subcadastros::codigodoitem(itens.at(k), false) == padrao.codigo) docodigo << k;
  const auto maisperto = [&padrao](const QList<int>& indices) {
    int i = -1;
    for (int k : indices)
      if (i < 0 || qAbs(k - padrao.posicao) < qAbs(i - padrao.posicao)) i = k;
    return i;
  };
  if (padrao.textovale()) {
    QList<int> mostrados;
    for (int k : docodigo)
      if (itens.at(k).trimmed() == padrao.texto.trimmed()) mostrados << k;
    if (!mostrados.isEmpty()) {
      p.indice = maisperto(mostrados);
      return p;
    }
    if (docodigo.size() > 1) {
      p.indice = -1;
      p.sumido = padrao.codigo;
      p.sumidotexto = padrao.texto;
      return p;
    }
  }
  p.indice = maisperto(docodigo);
  if (docodigo.isEmpty()) p.sumido = padrao.codigo;
  return p;
}

QString textorecebimentosumido(const PosicaoRecebimento& posicao) {
  const QString forma = posicao.sumidotexto.isEmpty() ? t("(código %1)").arg(posicao.sumido)
                                                      : QLatin1Char('"') + posicao.sumidotexto + QLatin1Char('"');
  return t("A forma de recebimento padrão %1 não está mais em \"Tipos de Recebimento\".\n"
           "Nenhuma forma de recebimento será proposta na saída até que outra seja escolhida em "
           "\"Recebimento Padrão\" e salva.")
      .arg(forma);
}

Cobranca lecobranca() {
  Cobranca c;
  c.tolerancia = letextopadrao(t("tolerancia"));
  c.primeirahora = opcao::toleranciaprimeirahora.ligada();
  c.usatolerancia = opcao::usatolerancia.ligada();
  return c;
}

bool gravacobranca(const Cobranca& c) {
  bool ok = true;
  if (!c.tolerancia.isEmpty()) ok = gravatextopadrao(t("tolerancia"), c.tolerancia) && ok;
  ok = opcao::toleranciaprimeirahora.grava(c.primeirahora) && ok;
  ok = opcao::usatolerancia.grava(c.usatolerancia) && ok;
  return ok;
}

QString limitatempolocalizado(const QString& texto) {
  bool numero = false;
  const int v = texto.trimmed().toInt(&numero);
  return (numero && v > 15) ? QStringLiteral("15") : texto;
}

QString formatajuros(const QString& texto) {
  const auto v = Dinheiro::le(texto);
  return v ? v->formata() : QStringLiteral("0,00");
}

QString tempoacionamento(int posicaobarra, bool* volta) {
  const int segundos = kPosicaoMaximaBarra - posicaobarra;
  if (volta) *volta = segundos < 1;
  if (segundos < 1) return QStringLiteral("00");
  return QStringLiteral("%1").arg(segundos, 2, 10, QLatin1Char('0'));
}

namespace {
QString campotabela(int n) { return QStringLiteral("tabela%1").arg(n, 2, 10, QLatin1Char('0')); }
QString caixaarray(const char* nome, int i) { return QString::fromLatin1(nome) + QLatin1Char('_') + QString::number(i); }

// Boxes of modes 3 to 7, in the order the page writes them.
QList<LigacaoCaixa> caixasproprias(int modo) {
  QList<LigacaoCaixa> l;
  auto liga = [&l](const QString& caixa, const QString& campo) { l.append({caixa, campo}); };
  switch (modo) {
    case 3:
      for (int i = 0; i < 5; ++i) liga(caixaarray("txttempo30", i), campotabela(1 + i));
      for (int i = 0; i < 5; ++i) liga(caixaarray("txttempo60", i), campotabela(6 + i));
      for (int i = 0; i < 4; ++i) liga(caixaarray("txttempo90", i), campotabela(11 + i));
      liga(QStringLiteral("txttempo90_4"), QStringLiteral("pernoite"));
      liga(QStringLiteral("txt30adicional"), QStringLiteral("valorhora"));
      for (int i = 0; i < 4; ++i) liga(caixaarray("txt30mais", i), campotabela(15 + i));
      break;
    case 4:
      liga(QStringLiteral("txt15minutos"), campotabela(1));
      liga(QStringLiteral("txt30minutos"), campotabela(2));
      liga(QStringLiteral("txt60minutos"), campotabela(3));
      liga(QStringLiteral("txtacada30"), campotabela(4));
      break;
    case 5:
      for (int i = 0; i < 5; ++i) liga(caixaarray("txtacada15", i), campotabela(1 + i));
      break;
    case 6:
      liga(QStringLiteral("txt15minutos2"), campotabela(1));
      liga(QStringLiteral("txt30minutos2"), campotabela(2));
      liga(QStringLiteral("txt60minutos2"), campotabela(3));
      liga(QStringLiteral("txtacada60"), campotabela(4));
      break;
    case 7:
      for (int i = 0; i < 5; ++i) liga(caixaarray("txtacada10", i), campotabela(1 + i));
      break;
    default:
      break;
  }
  return l;
}

QList<LigacaoCaixa> caixashora() {
  QList<LigacaoCaixa> l{{QStringLiteral("txtvalorhora"), QStringLiteral("valorhora")},
                        {QStringLiteral("txtpernoite"), QStringLiteral("pernoite")},
                        {QStringLiteral("txtiniciopernoite"), QStringLiteral("iniciopernoite")},
                        {QStringLiteral("txtfimpernoite"), QStringLiteral("fimpernoite")}};
  for (int i = 0; i < 14; ++i) l.append({caixaarray("txttabela", i), campotabela(1 + i)});
  return l;
}
}  // namespace

QList<LigacaoCaixa> caixasgravadas(int modo) {
  if (modo == 0 || modo == 1) return caixashora();
  if (modo == 2) {
    QList<LigacaoCaixa> l;
    for (int i = 0; i < 5; ++i) l.append({caixaarray("txtfixa", i), campotabela(1 + i)});
    return l;
  }
  return caixasproprias(modo);
}

bool ehcampodepreco(const QString& campo) {
  return campo.compare(QLatin1String("iniciopernoite"), Qt::CaseInsensitive) != 0 &&
         campo.compare(QLatin1String("fimpernoite"), Qt::CaseInsensitive) != 0;
}

QString caixainvalida(const QList<QPair<QString, QString>>& caixas) {
  for (const auto& [caixa, texto] : caixas)
    if (!texto.trimmed().isEmpty() && !Dinheiro::leCaixa(texto)) return caixa;
  return QString();
}

QString textocaixainvalida(const QString& legenda) {
  const QString regra = t("Digite um valor em reais, como 12,50, de 0,00 até 9.999.999,99.");
  if (legenda.trimmed().isEmpty()) return t("O valor digitado não é válido.\n") + regra;
  return t("O valor da caixa %1 não é válido.\n").arg(legenda.trimmed()) + regra;
}

QList<LigacaoCaixa> caixascarregadas(int modo) {
  QList<LigacaoCaixa> l = caixashora();
  for (int i = 0; i < 5; ++i) l.append({caixaarray("txtfixa", i), campotabela(1 + i)});
  l += caixasproprias(modo);
  return l;
}

QStringList nomeslinhasgrade() {
  if (opcao::modoaluguel.ligada())
    return {t("Bebê"), t("Duplo"), t("Outro"), t("Simples"), t("Temático")};
  return {t("Carro"), t("Caminhonete"), t("Caminhão"), t("Moto"), t("Outro")};
}

}  // namespace configuracoes
