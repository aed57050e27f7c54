#include "cashbox/relatorios.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/datas.h"
#include "core/dinheiro.h"
#include "core/gerais.h"
#include "core/opcoes.h"
#include "core/placa.h"
#include "operators/operadores.h"

namespace relatorios {

namespace {

const QString kFim = QStringLiteral("\r\n");
const QString kSite = QStringLiteral("www.parvela.com.br");

QString esquerda(const QString& texto, int largura) { return colunas({{texto, largura, Alinha::Direita}}); }

// The columns of the cash flow's lines: the description's 40 and the
// operator's five, the places of the codes the program gave for years. A
// longer code the program stores (an operator's takes ten, a client's eight)
// widens its column for the whole report, so that the mark and the amount
// stay under their headings; an empty operator (the master's sign-in stores
// none) is left blank.
struct LargurasFluxo {
  qsizetype descricao = 40;
  qsizetype operador = 5;
  qsizetype operadormaximo = 5;  // the places of an operator's code as the program stores it
};

// The characters a field shows on its line (a pair of surrogates is one).
qsizetype caracteres(QStringView s) {
  qsizetype n = 0;
  for (qsizetype i = 0; i < s.size(); ++i, ++n)
    if (s.at(i).isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) ++i;
  return n;
}

void brancos(QString& t, qsizetype n) {
  static const QString muitos(64, QLatin1Char(' '));
  for (; n > 0; n -= muitos.size()) t += QStringView(muitos).left(n);
}

void escreve(QString& t, QStringView s, qsizetype largura, Alinha alinha, bool codigo) {
  if (largura < 0) {
    t += s;
    return;
  }
  qsizetype cabem = 0;
  QStringView v = funcoesgerais::cortecoluna(s, largura, &cabem);
  const bool cortado = codigo && largura > 0 && v.size() < s.size();
  if (cortado) v = funcoesgerais::cortecoluna(s, largura - 1, &cabem);
  if (alinha == Alinha::Direita) brancos(t, largura - cabem - (cortado ? 1 : 0));
  t += v;
  if (cortado) t += marcacorte;
  if (alinha == Alinha::Esquerda) brancos(t, largura - cabem - (cortado ? 1 : 0));
}

}  // namespace

void escrevecolunas(QString& destino, std::initializer_list<Coluna> colunas) {
  for (const Coluna& c : colunas) {
    if (funcoesgerais::temcontrole(c.texto)) {
      const QString linha = funcoesgerais::umalinha(c.texto.toString());
      escreve(destino, linha, c.largura, c.alinha, c.codigo);
    } else {
      escreve(destino, c.texto, c.largura, c.alinha, c.codigo);
    }
  }
}

QString colunas(std::initializer_list<Coluna> c) {
  QString t;
  escrevecolunas(t, c);
  return t;
}

namespace {

QString extenso(const QDate& d) { return funcoesgerais::dataporextenso(d, false); }

// Rows of one day in the order of their yearly codes ("00012/26" before
// "00100/26", and "100000/26" after "99999/26"), so that a report reads the
// same every time.
QString ordemcodigo() {
  return QStringLiteral(" ORDER BY CAST(substr(codigo, 1, instr(codigo, '/') - 1) AS INTEGER), codigo, rowid");
}

// The rows of a table whose date field holds exactly a day's text, asked
// day after day through one prepared statement; the date index answers it.
class LinhasDoDia {
 public:
  LinhasDoDia(const QSqlDatabase& db, const QString& campos, const QString& tabela, const QString& campodata) : q_(db) {
    q_.setForwardOnly(true);
    if (!q_.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :dia").arg(campos, tabela, campodata) + ordemcodigo()))
      falha();
  }
  QSqlQuery& dia(const QString& dia) {
    q_.bindValue(QStringLiteral(":dia"), dia);
    if (!q_.exec()) falha();
    return q_;
  }

 private:
  [[noreturn]] void falha() const {
    const QSqlError e = q_.lastError();
    throw ErroBanco(QStringLiteral("Erro na base de dados: %1").arg(e.text()),
                    banco::tipoDoCodigo(e.nativeErrorCode().toInt()));
  }
  QSqlQuery q_;
};

// The text of a report, written line by line into one buffer that doubles
// ahead of need, the columns filled in place: a year of lines costs a few
// reallocations and no temporary string per column.
class Texto {
 public:
  explicit Texto(const QString& inicio) : t_(inicio) { t_.reserve(1 << 16); }
  Texto& operator+=(QStringView s) {
    t_ += s;
    return *this;
  }
  // Columns written in place (escrevecolunas).
  Texto& colunas(std::initializer_list<Coluna> c) {
    escrevecolunas(t_, c);
    return *this;
  }
  // After each line: room for the next lines before they are written.
  void fimdelinha() {
    if (t_.capacity() - t_.size() < 4096) t_.reserve(t_.capacity() * 2);
  }
  void reserva(qsizetype tamanho) { t_.reserve(tamanho); }
  QString junta() { return std::move(t_); }

 private:
  QString t_;
};

// Operator names looked up once per report.
class Nomes {
 public:
  QString operador(const QString& codigo) {
    auto it = nomes_.find(codigo);
    if (it == nomes_.end()) it = nomes_.insert(codigo, nomeoperador(codigo));
    return *it;
  }

 private:
  QHash<QString, QString> nomes_;
};

QString cabeca(const QString& titulo, const QString& linhaoperador, const QDate& inicio, const QDate& fim,
               const QString& colunas) {
  QString t = kFim + kFim + funcoesgerais::cabecalhorelatorio() + kFim + titulo + kFim;
  if (!linhaoperador.isEmpty()) t += kFim + linhaoperador + kFim;
  t += kFim + QStringLiteral("PERÍODO DE:  ") + extenso(inicio) + QStringLiteral("  ATÉ:  ") + extenso(fim) +
       QStringLiteral(" ") + kFim;
  t += kFim + funcoesgerais::separadorrelatorio() + kFim + colunas + kFim + funcoesgerais::separadorrelatorio();
  return t;
}

// What a line's description holds after its words: a free text (a
// reason), cut to the column as it always was, or a code, which is never
// cut into another code. maximo: the most places a code of its kind takes
// as the program stores it.
struct Depois {
  const QString& texto;
  qsizetype maximo = 0;  // 0: a free text
};

// The description is its fixed words and the row's own text after them, in
// one column (40 places, LargurasFluxo): written as two columns, the words in
// their own length and the text in what is left, so that no row pays for
// joining them. False, with nothing written, when a code the program stores
// needs wider columns than larguras: larguras then holds them.
bool linhamovimento(Texto& t, qint64& linhas, LargurasFluxo& larguras, const QString& dia, QStringView palavras,
                    const Depois& depois, const QString& operador, bool credito, const QString& valor) {
  const qsizetype cabe = larguras.descricao - palavras.size();
  const auto maior = [](const QString& s, qsizetype n) {
    return s.size() > n && caracteres(funcoesgerais::umalinha(s)) > n;
  };
  const bool alargadescricao = depois.maximo > cabe && maior(depois.texto, cabe);
  const bool alargaoperador = larguras.operador < larguras.operadormaximo && maior(operador, larguras.operador);
  if (alargadescricao || alargaoperador) {
    if (alargadescricao) larguras.descricao = palavras.size() + depois.maximo;
    if (alargaoperador) larguras.operador = larguras.operadormaximo;
    return false;
  }
  t += kFim;
  t.colunas({{dia, 10},
             {u"    ", 4},
             {palavras, palavras.size()},
             {depois.texto, cabe, Alinha::Esquerda, depois.maximo > 0},
             {u"  ", 2},
             {operador, larguras.operador, Alinha::Esquerda, true},
             {credito ? u"   C " : u"   D ", 5},
             {valor, 22, Alinha::Direita}});
  t.fimdelinha();
  ++linhas;
  return true;
}

// A stored amount that is not money counts nothing: the report never stops
// half-way on one bad row. The same few amounts come back on thousands of
// rows, so each text is read once per report.
class Montantes {
 public:
  Dinheiro operator()(const QString& texto) {
    auto it = lidos_.constFind(texto);
    if (it == lidos_.cend()) it = lidos_.insert(texto, Dinheiro::leOuZero(texto));
    return *it;
  }

 private:
  QHash<QString, Dinheiro> lidos_;
};

}  // namespace

QString rodape() {
  return QStringLiteral("Parvela - ") + kSite + QStringLiteral(" - DATA EMISSÃO: ") +
         funcoesgerais::dataporextenso(datas::hoje(), true);
}

std::optional<QDate> ledataperiodo(const QString& texto) {
  static const QRegularExpression forma(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
  const QRegularExpressionMatch m = forma.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
  if (!d.isValid()) return std::nullopt;
  return d;
}

QString textodatainvalida(const QString& texto) {
  return QStringLiteral("A data %1 não é válida: escolha um dia que exista no mês e um ano com quatro algarismos.")
      .arg(texto);
}

QString textodatainicialmaior() { return QStringLiteral("A data inicial é maior que a data final!"); }

int diasperiodo(const QDate& inicio, const QDate& fim) { return int(inicio.daysTo(fim)); }

QString nomeoperador(const QString& codigo) {
  const QString nome = funcoescadastrooperadores::retornanomeoperador(codigo);
  return nome.isEmpty() ? codigo : nome;
}

// ---- cash flow ----------------------------------------------------------

namespace {

// The heading of the cash flow's columns, each over its column however wide
// the report's columns are.
QString colunasfluxo(const LargurasFluxo& l) {
  return QStringLiteral(" DATA        DESCRICAO                               ") + QString(l.descricao - 40, u' ') +
         QStringLiteral("OPERADOR") + QString(l.operador - 5, u' ') + QStringLiteral("  C/D                VALOR  R$");
}

// The cash flow in columns of larguras; a null text when the operator
// cancelled it, and nullopt, with larguras widened, as soon as a row holds a
// code that needs wider columns.
std::optional<QString> fluxoemcolunas(const QDate& inicio, const QDate& fim, const QString& linhaoperador,
                                      const Progresso& progresso, LargurasFluxo& larguras) {
  Texto t(cabeca(QStringLiteral("                    FLUXO DE CAIXA POR PERÍODO"), linhaoperador, inicio, fim,
                 colunasfluxo(larguras)));
  const qsizetype cliente = banco::larguraCodigo(QStringLiteral("clientes"));
  // Stored without the dash; an older build stored "abc-1234".
  constexpr qsizetype kPlaca = 8;

  const QString campos = QStringLiteral("operador, valor, tipo, descricao");
  LinhasDoDia injecao(funcoesconexao::abreconexaoinjecao(), campos, QStringLiteral("injecao"), QStringLiteral("data"));
  LinhasDoDia saida(funcoesconexao::abreconexaosaida(), QStringLiteral("placa, operador, valor"),
                    QStringLiteral("saida"), QStringLiteral("data"));
  LinhasDoDia sangria(funcoesconexao::abreconexaosangria(), campos, QStringLiteral("sangria"), QStringLiteral("data"));
  LinhasDoDia mensal(funcoesconexao::abreconexaomensal(), QStringLiteral("operador, valorpago, codigocliente"),
                     QStringLiteral("mensal"), QStringLiteral("datapagamento"));

  Dinheiro recebido, debitado;
  Montantes montante;
  int n = 0;
  qint64 linhas = 0;
  const auto linha = [&](QStringView palavras, const Depois& depois, const QString& operador, bool credito,
                         const QString& valor, const QString& dia) {
    return linhamovimento(t, linhas, larguras, dia, palavras, depois, operador, credito, valor);
  };
  for (QDate d = inicio; d <= fim; d = d.addDays(1), ++n) {
    if (progresso && !progresso(n, linhas)) return QString();
    const QString dia = datas::formataData(d);

    for (QSqlQuery& q = injecao.dia(dia); q.next();) {
      const QString op = q.value(0).toString(), valor = q.value(1).toString(), descricao = q.value(3).toString();
      if (q.value(2).toInt() == 0) {
        if (!linha(u"Abertura de Caixa Operador:", {op, larguras.operadormaximo}, op, true, valor, dia))
          return std::nullopt;
      } else {
        if (!linha(descricao.isEmpty() ? QStringView(u"Injeção de Capital") : QStringView(u"Injeção de Capital: "),
                   {descricao}, op, true, valor, dia))
          return std::nullopt;
        recebido += montante(valor);
      }
    }

    for (QSqlQuery& q = saida.dia(dia); q.next();) {
      QString valor = q.value(2).toString();
      if (valor.isEmpty()) valor = QStringLiteral("0,00");
      const QString placa = q.value(0).toString();
      if (!linha(u"Estacionamento Veículo Placa ", {placa, kPlaca}, q.value(1).toString(), true, valor, dia))
        return std::nullopt;
      recebido += montante(valor);
    }

    for (QSqlQuery& q = sangria.dia(dia); q.next();) {
      const QString op = q.value(0).toString(), valor = q.value(1).toString(), descricao = q.value(3).toString();
      if (q.value(2).toInt() == 0) {
        if (!linha(u"Fechamento de Caixa Operador: ", {op, larguras.operadormaximo}, op, false, valor, dia))
          return std::nullopt;
      } else {
        if (!linha(descricao.isEmpty() ? QStringView(u"Retirada de Capital") : QStringView(u"Retirada de Capital: "),
                   {descricao}, op, false, valor, dia))
          return std::nullopt;
        debitado += montante(valor);
      }
    }

    for (QSqlQuery& q = mensal.dia(dia); q.next();) {
      const QString valor = q.value(1).toString();
      const QString codigocliente = q.value(2).toString();
      if (!linha(u"Recebimento de Mensalidade-Cliente:", {codigocliente, cliente}, q.value(0).toString(), true, valor,
                 dia))
        return std::nullopt;
      recebido += montante(valor);
    }
  }

  t += kFim + funcoesgerais::separadorrelatorio();
  t += kFim + esquerda(QStringLiteral("Total de Recebimentos:  R$ ") + recebido.formata(), 82);
  t += kFim + esquerda(QStringLiteral("Total de Débitos:  R$ ") + debitado.formata(), 82);
  t += kFim + esquerda(QStringLiteral("Saldo Final:  R$ ") + (recebido - debitado).formata(), 82);
  t += kFim + kFim + QStringLiteral("*Não Inclusos valores de abertura e fechamento de Caixa nos Totalizadores");
  t += kFim + rodape() + kFim + funcoesgerais::separadorrelatorio();
  return t.junta();
}

}  // namespace

QString textofluxocaixa(const QDate& inicio, const QDate& fim, const QString& operador, const Progresso& progresso) {
  const QString linhaoperador = operador.isEmpty() ? QString() : QStringLiteral("OPERADOR: ") + nomeoperador(operador);
  LargurasFluxo larguras;
  larguras.operadormaximo = qMax<qsizetype>(larguras.operador, banco::larguraCodigo(QStringLiteral("operadores")));
  // Written again from the first day, in the wider columns, when a row needs
  // them: only a period holding such a code pays, and each column widens once.
  for (;;) {
    std::optional<QString> t = fluxoemcolunas(inicio, fim, linhaoperador, progresso, larguras);
    if (t) return std::move(*t);
  }
}

// ---- vehicle accesses ---------------------------------------------------

QString nometipoacesso(const QString& tipo, bool semvalor) {
  // An entry without a type has always read as the second type.
  const QString codigo = semvalor ? QStringLiteral("1") : tipo;
  static const QStringList nomes = {QStringLiteral("CARRO"), QStringLiteral("CAMINHONETE"), QStringLiteral("CAMINHÃO"),
                                    QStringLiteral("MOTO"), QStringLiteral("OUTRO")};
  bool ok = false;
  const int n = codigo.toInt(&ok);
  if (ok && codigo.size() == 1 && n >= 0 && n <= 4) return nomes.at(n);
  return nomes.at(0);
}

namespace {

const QString kNoPatio = QStringLiteral("        --  NO PATIO --");

QString textosaida(const QString& data, const QString& hora) {
  return QStringLiteral("     ") + data + QStringLiteral("   ") + hora;
}

}  // namespace

QString retornahorasaidaveiculo(const QString& placa, const QString& data) {
  // The day's index finds the exits; an exit stored in an older spelling
  // ("abc-1234") is the same plate's.
  placa::Grafias g = placa::qualquergrafia(QStringLiteral("placa"), placa, QStringLiteral(":placa"));
  g.valores.insert(QStringLiteral(":dia"), data);
  const QVariantMap r =
      banco::linha(funcoesconexao::abreconexaosaida(),
                   QStringLiteral("SELECT data, hora FROM saida WHERE data = :dia AND %1").arg(g.condicao) +
                       ordemcodigo() + QStringLiteral(" LIMIT 1"),
                   g.valores);
  if (r.isEmpty()) return kNoPatio;
  return textosaida(r.value(QStringLiteral("data")).toString(), r.value(QStringLiteral("hora")).toString());
}

QString textoacessos(const QDate& inicio, const QDate& fim, const QString& operador, bool verificasaida,
                     const Progresso& progresso) {
  const bool comtipo = opcao::selecionatipo.ligada();
  const QString linhaoperador =
      operador.isEmpty() ? QString() : QStringLiteral("EMITIDO PELO OPERADOR: ") + nomeoperador(operador);
  QString colunas = QStringLiteral("PLACA       ");
  if (comtipo) colunas += QStringLiteral("TIPO             ");
  colunas += QStringLiteral(" OPERADOR         DATA ENTRADA  HORA ENTRADA");
  if (verificasaida) colunas += QStringLiteral("  DATA SAIDA   HORA SAIDA");
  Texto t(cabeca(QStringLiteral("                    ACESSOS DE VEÍCULOS POR PERÍODO"), linhaoperador, inicio, fim,
                 colunas));

  // Rows are asked by their exact date text, so an entry's and an exit's
  // date are the day itself.
  LinhasDoDia entradas(funcoesconexao::abreconexaoentrada(), QStringLiteral("placa, tipo, operador, hora, codigo"),
                       QStringLiteral("entrada"), QStringLiteral("data"));
  std::optional<LinhasDoDia> saidasdodia;
  if (verificasaida)
    saidasdodia.emplace(funcoesconexao::abreconexaosaida(), QStringLiteral("codigo, hora"), QStringLiteral("saida"),
                        QStringLiteral("data"));
  Nomes nomes;
  // The day's exits by the code of the entry they close: a plate in twice
  // on a day shows each visit's own exit, never the other's.
  QHash<QString, QString> saidas;
  int total = 0;
  int n = 0;
  for (QDate d = inicio; d <= fim; d = d.addDays(1), ++n) {
    if (progresso && !progresso(n, total)) return QString();
    const QString dia = datas::formataData(d);

    saidas.clear();
    if (saidasdodia)
      for (QSqlQuery& s = saidasdodia->dia(dia); s.next();) {
        const QString codigo = s.value(0).toString();
        if (!saidas.contains(codigo)) saidas.insert(codigo, s.value(1).toString());
      }

    for (QSqlQuery& q = entradas.dia(dia); q.next();) {
      ++total;
      const QString placa = q.value(0).toString();
      t += kFim;
      t.colunas({{placa, 10, Alinha::Esquerda, true}});
      if (comtipo) {
        const QString tipo = q.value(1).toString();
        t.colunas({{u"  ", 2}, {nometipoacesso(tipo, tipo.isEmpty()), 15}});
      }
      // The name filled to the heading's width, so that the dates stay under
      // their heading whatever its length.
      const QString codigooperador = q.value(2).toString();
      const QString operador = nomes.operador(codigooperador);
      t.colunas({{u"  ", 2},
                 {operador, 15, Alinha::Esquerda, operador == codigooperador},
                 {u"   ", 3},
                 {dia, 12},
                 {q.value(3).toString(), 10, Alinha::Direita}});
      if (saidasdodia) {
        const auto saida = saidas.constFind(q.value(4).toString());
        if (saida == saidas.cend()) t.colunas({{kNoPatio}});
        else t.colunas({{u"     ", 5}, {dia, 10}, {u"   ", 3}, {*saida}});
      }
      t.fimdelinha();
    }
  }

  t += kFim + funcoesgerais::separadorrelatorio() + kFim;
  t += kFim + QStringLiteral("Total de Veículos no Período: ") +
       QStringLiteral("%1").arg(total, 2, 10, QLatin1Char('0'));
  t += kFim + kFim + rodape();
  return t.junta();
}

// ---- subscriber data sheet ----------------------------------------------

QList<LinhaMensalista> listamensalidades() {
  QList<LinhaMensalista> linhas;
  QSqlQuery q =
      banco::executa(funcoesconexao::abreconexaomensalidades(),
                     QStringLiteral("SELECT codigo, nomecliente, vencimento, valor, expira, serial, cancelado "
                                    "FROM mensalidades ORDER BY rowid"));
  while (q.next()) {
    LinhaMensalista l;
    l.codigo = q.value(0).toString();
    l.nome = q.value(1).toString();
    l.vencimento = q.value(2).toString();
    l.valor = q.value(3).toString();
    l.expira = q.value(4).toString();
    l.placa = q.value(5).toString();
    l.ativo = q.value(6).toInt() == 0;
    linhas.append(l);
  }
  return linhas;
}

QList<LinhaMensalista> filtra(const QList<LinhaMensalista>& linhas, Filtro filtro) {
  if (filtro == Filtro::Todos) return linhas;
  QList<LinhaMensalista> r;
  r.reserve(linhas.size());
  for (const LinhaMensalista& l : linhas)
    if (l.ativo == (filtro == Filtro::Ativos)) r.append(l);
  return r;
}

namespace {

const QString kSemDescricao = QStringLiteral("Sem Descrição Cadastrada");

// The vehicle description of each line of the list, in the list's order,
// read in one query: the lines' plates as placa::armazena writes them, bound
// as one JSON array, each joined to the row of its plate that the vehicle
// lookups name (placa::primeiralinha: the stored form first, else the first
// in any spelling), as retornacodigoveiculo and then descricaoveiculocodigo
// found it one by one: codes are unique, so that row is its code's, and a
// row without a code names no vehicle.
QStringList descricoescontratos(const QList<LinhaMensalista>& linhas) {
  QJsonArray placas;
  for (const LinhaMensalista& l : linhas) placas.append(placa::armazena(l.placa));
  QStringList descricoes(linhas.size(), kSemDescricao);
  banco::percorre(
      funcoesconexao::abreconexaoveiculos(),
      QStringLiteral("SELECT p.key, v.codigo, v.fabricante, v.marca, v.ano, v.potencia, v.tipo "
                     "FROM json_each(:placas) p LEFT JOIN veiculos v ON v.rowid = ") +
          placa::primeiralinha(QStringLiteral("veiculos"), QStringLiteral("placa"), QStringLiteral("p.value"),
                               QStringLiteral("p.value")),
      {{QStringLiteral(":placas"), QString::fromUtf8(QJsonDocument(placas).toJson(QJsonDocument::Compact))}},
      [&descricoes](const banco::LinhaLida& r) {
        if (r.nulo(1)) return;
        funcoescadastroveiculos::Veiculo v;
        v.fabricante = r.texto(2);
        v.marca = r.texto(3);
        v.ano = r.texto(4);
        v.potencia = r.texto(5);
        v.tipo = r.texto(6);
        const QString d = funcoescadastroveiculos::descricaoveiculo(v);
        const qint64 i = r.inteiro(0);
        if (i >= 0 && i < descricoes.size() && !d.trimmed().isEmpty()) descricoes[i] = d;
      });
  return descricoes;
}

}  // namespace

QString textomensalistas(const QList<LinhaMensalista>& linhas, const Campos& campos, const Progresso& progresso) {
  const QString regua = funcoesgerais::separadorrelatorio();
  Texto t(kFim + kFim + funcoesgerais::cabecalhorelatorio() + kFim + kFim +
          QStringLiteral("DADOS DE CADASTRO DE MENSALISTAS"));
  // Room for the whole sheet at once: grown as it goes, twenty thousand
  // contracts copy megabytes of text again and again, each on fresh pages.
  t.reserva(qsizetype(linhas.size()) * 400 + 4096);
  const QStringList descricoes = campos[CampoVeiculo] ? descricoescontratos(linhas) : QStringList();
  // A line of a field: its words and the contract's own text after them.
  const auto campo = [&t](QStringView palavras, QStringView valor) {
    t += kFim;
    t += palavras;
    t += valor;
  };
  qint64 n = 0;
  for (const LinhaMensalista& l : linhas) {
    if (progresso && n % 256 == 0 && !progresso(int(n), n)) return QString();
    const qsizetype i = n++;
    t += kFim;
    t += kFim;
    t += regua;
    t += kFim;
    if (campos[CampoCodigo]) campo({}, l.codigo);
    if (campos[CampoNome]) campo(u"Nome Cliente :  ", l.nome);
    if (campos[CampoValor]) campo(u"Valor        : R$ ", l.valor);
    if (campos[CampoVencimento]) campo(u"Vencimento   :  ", l.vencimento);
    if (campos[CampoExpira]) campo(u"Expiração    :  ", l.expira);
    if (campos[CampoVeiculo]) {
      campo(u"Dados do Veículo", {});
      campo(u"Placa       :  ", l.placa);
      // A contract stored "abc-1234" names the vehicle stored ABC1234: the
      // stored form is found at once, an older spelling still found.
      campo({}, descricoes.at(i));
    }
    t.fimdelinha();
  }
  t += kFim;
  t += regua;
  t += kFim;
  t += rodape();
  t += kFim;
  t += regua;
  return t.junta();
}

}  // namespace relatorios
