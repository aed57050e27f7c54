#include "cashbox/fluxocaixa.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <functional>

#include "cashbox/movimentos.h"
#include "core/avisos.h"
#include "core/caixa.h"
#include "core/gerais.h"
#include "core/subcadastros.h"
#include "operators/operadores.h"

namespace fluxocaixa {

namespace {

QString chave(const QString& data) {
  if (data.size() < 10) return QString();
  return data.mid(6, 4) + data.mid(3, 2) + data.left(2);
}

// The open rows of a table, the named columns in that order, read through
// the table's index on fechado, so closed rows of past years are never read; the rows are read by position, as
// thousands of them are read at every rebuild.
template <class F>
int abertas(const QSqlDatabase& db, const QString& tabela, const QString& colunas, F&& cadalinha) {
  QSqlQuery q = banco::executa(
      db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(colunas, tabela, caixa::abertas(tabela)));
  int n = 0;
  while (q.next()) {
    cadalinha(q);
    ++n;
  }
  return n;
}

// The operators' names shown in the flow (openings and closings), each
// looked up once per rebuild.
class Nomes {
 public:
  QString operador(const QString& codigo) {
    auto it = operadores_.find(codigo);
    if (it == operadores_.end())
      it = operadores_.insert(codigo, funcoescadastrooperadores::retornanomeoperador(codigo));
    return *it;
  }

 private:
  QHash<QString, QString> operadores_;
};

// The sources the yard and the subscribers installed, with the place of
// their rows in the flow.
struct FonteInstalada {
  Origem origem;
  caixa::Fonte* fonte;
};
QList<FonteInstalada> fontes() {
  QList<FonteInstalada> f;
  if (caixa::Fonte* s = caixa::saidas()) f.append({Origem::Saida, s});
  if (caixa::Fonte* m = caixa::mensalidades()) f.append({Origem::Mensal, m});
  return f;
}

Dinheiro montante(const QString& texto) {
  // A stored amount that is not money counts nothing rather than stopping the flow.
  return Dinheiro::leOuZero(texto);
}

bool existeaberta(const QSqlDatabase& db, const QString& tabela) {
  return banco::valor(db,
                      QStringLiteral("SELECT EXISTS(SELECT 1 FROM %1 WHERE %2)").arg(tabela, caixa::abertas(tabela)))
             .toInt() != 0;
}

std::function<void()>& antesdatrava() {
  static std::function<void()> passo;
  return passo;
}

Dinheiro valorpositivo(const QString& texto) {
  const std::optional<Dinheiro> v = Dinheiro::leCaixa(texto);
  if (!v) throw OperacaoRecusada(QStringLiteral("Valor inválido: informe um valor como 50,00."));
  if (v->ehZero()) throw OperacaoRecusada(QStringLiteral("Informe um valor maior que zero."));
  return *v;
}

}  // namespace

Fluxo montafluxo() {
  Fluxo f;
  Nomes nomes;
  const auto linha = [&f](const QString& data, const QString& descricao, bool credito, const QString& valor,
                          const QString& codigo, Origem origem) {
    f.linhas.append({chave(data), descricao, credito ? QStringLiteral("C") : QStringLiteral("D"), valor, data,
                     codigo, origem});
    if (credito)
      f.recebido += montante(valor);
    else
      f.retirado += montante(valor);
  };
  const QString movimento = QStringLiteral("codigo, operador, valor, tipo, data, descricao");
  // The rows of an installed source, all money in; answers how many of them
  // keep the box open.
  const auto lista = [&linha](caixa::Fonte* fonte, Origem origem) {
    if (!fonte) return 0;
    const int n =
        fonte->lista([&](const caixa::Aberto& a) { linha(a.data, a.descricao, true, a.valor, a.codigo, origem); });
    return fonte->abreocaixa() ? n : 0;
  };

  const int injecoes =
      abertas(funcoesconexao::abreconexaoinjecao(), QStringLiteral("injecao"), movimento, [&](const QSqlQuery& r) {
        const QString descricao = r.value(5).toString();
        const QString texto =
            r.value(3).toInt() == 0
                ? QStringLiteral("Abertura de Caixa Operador:") + nomes.operador(r.value(1).toString())
                : (descricao.isEmpty() ? QStringLiteral("Injeção de Capital")
                                       : QStringLiteral("Injeção de Capital: ") + descricao);
        linha(r.value(4).toString(), texto, true, r.value(2).toString(), r.value(0).toString(), Origem::Injecao);
      });

  const int saidas = lista(caixa::saidas(), Origem::Saida);

  const int sangrias =
      abertas(funcoesconexao::abreconexaosangria(), QStringLiteral("sangria"), movimento, [&](const QSqlQuery& r) {
        const QString descricao = r.value(5).toString();
        const QString texto =
            r.value(3).toInt() == 0
                ? QStringLiteral("Fechamento de Caixa Operador: ") + nomes.operador(r.value(1).toString())
                : (descricao.isEmpty() ? QStringLiteral("Retirada de Capital")
                                       : QStringLiteral("Retirada de Capital: ") + descricao);
        linha(r.value(4).toString(), texto, false, r.value(2).toString(), r.value(0).toString(), Origem::Sangria);
      });

  const int mensais = lista(caixa::mensalidades(), Origem::Mensal);

  f.fechado = injecoes == 0 && saidas == 0 && sangrias == 0 && mensais == 0;
  return f;
}

bool caixafechado() {
  if (existeaberta(funcoesconexao::abreconexaoinjecao(), QStringLiteral("injecao")) ||
      existeaberta(funcoesconexao::abreconexaosangria(), QStringLiteral("sangria")))
    return false;
  for (const FonteInstalada& i : fontes())
    if (i.fonte->abreocaixa() && i.fonte->temaberto()) return false;
  return true;
}

QString motivo(const QString& texto) {
  // Typed or pasted into a one-line box: stored on one line, as it prints.
  return texto.contains(QLatin1String("Selecione")) ? QStringLiteral("Não Especificado")
                                                    : funcoesgerais::umalinha(texto);
}

QString abrecaixa(const QString& troco) {
  const std::optional<Dinheiro> v = Dinheiro::leCaixa(troco);
  if (!v) throw OperacaoRecusada(QStringLiteral("Valor inválido: informe um valor como 50,00."));
  const QString codigo =
      movimentos::adicionanovo(movimentos::Tabela::Injecao, v->formata(), 0, QStringLiteral("Abertura de Caixa"));
  emit avisos().movimentocaixagravado();
  return codigo;
}

namespace {

// The reason shown, an entry of list tipo (1 injection, 2 withdrawal
// reasons), read in the list as it is stored at the moment of storing: a
// movement names the reason the operator saw, never another entry that got
// its code meanwhile. Refused with MotivoAlterado when another entry's text
// holds the shown code now. A reason typed is the operator's own text.
void conferemotivo(int tipo, const QString& mostrado, OrigemMotivo origem) {
  if (origem != OrigemMotivo::Lista) return;
  const QStringList itens = subcadastros::itenscombo(tipo, false);
  if (itens.contains(mostrado)) return;
  const QString codigo = subcadastros::codigodoitem(mostrado, false);
  int indice = -1;
  int vezes = 0;
  for (int i = 0; i < itens.size(); ++i) {
    if (subcadastros::codigodoitem(itens.at(i), false) != codigo) continue;
    if (++vezes == 1) indice = i;
  }
  // Removed elsewhere with its code left free: it goes as shown, as a
  // reason typed would.
  if (vezes == 0) return;
  throw MotivoAlterado(
      QStringLiteral("Nada foi gravado: o motivo \"%1\" foi alterado em outra janela ou em outro balcão enquanto "
                     "estava na tela.\nA lista de motivos é mostrada agora como está guardada. Confira o motivo e "
                     "confirme novamente.")
          .arg(mostrado),
      itens, vezes == 1 ? indice : -1);
}

}  // namespace

QString injetacapital(const QString& valor, const QString& motivotexto, OrigemMotivo origem) {
  valorpositivo(valor);
  conferemotivo(1, motivotexto, origem);
  const QString codigo = movimentos::adicionanovo(movimentos::Tabela::Injecao, valor, 1, motivo(motivotexto));
  emit avisos().movimentocaixagravado();
  return codigo;
}

QString retiracapital(const QString& valor, const QString& motivotexto, OrigemMotivo origem) {
  const Dinheiro v = valorpositivo(valor);
  conferemotivo(2, motivotexto, origem);
  const QSqlDatabase db = movimentos::conexao(movimentos::Tabela::Sangria);
  // The box is counted under the write lock that stores the withdrawal, so a
  // movement of another counter cannot slip in between.
  banco::Transacao t(db);
  if (v > montafluxo().emcaixa())
    throw OperacaoRecusada(
        QStringLiteral("O Valor a ser retirado está SUPERIOR ao valor no caixa, Operação Cancelada!"));
  const QString codigo = movimentos::adicionanovo(movimentos::Tabela::Sangria, valor, 1, motivo(motivotexto));
  t.confirma();
  emit avisos().movimentocaixagravado();
  return codigo;
}

QString fechacaixa(const Fluxo& listado) {
  // Each listed row is matched, inside the write lock, to an open row of its
  // table with the same code, amount and date; the rows are then closed by
  // rowid, so a row that took a listed code after the listing (or any row
  // stored since) is never closed in its place, and the amount recorded is
  // the sum of exactly the rows closed.
  const auto identidade = [](const QString& codigo, const QString& valor, const QString& data) {
    return codigo + QChar(0x1f) + valor + QChar(0x1f) + data;
  };
  QHash<QString, int> faltam[5];
  qsizetype listadas = 0;
  for (const LinhaFluxo& l : listado.linhas) {
    const int o = int(l.origem);
    if (o < 1 || o > 4) continue;
    ++faltam[o][identidade(l.codigo, l.valor, l.data)];
    ++listadas;
  }

  const QSqlDatabase db = movimentos::conexao(movimentos::Tabela::Sangria);
  // What the closing reads and closes, in the flow's order: the box's own
  // tables here, the exits and the payments through their sources.
  struct Fechavel {
    Origem origem;
    bool credito;
    std::function<void(const std::function<void(const caixa::Aberto&)>&)> abertos;
    std::function<void(const QString& rowids, int quantas)> fecha;
  };
  QList<Fechavel> fechaveis;
  const auto propria = [&](Origem origem, const QString& tabela, bool credito) {
    fechaveis.append({origem, credito,
                      [&db, tabela](const std::function<void(const caixa::Aberto&)>& cada) {
                        QSqlQuery q = banco::executa(
                            db, QStringLiteral("SELECT rowid, codigo, valor, data FROM %1 WHERE %2 ORDER BY rowid")
                                    .arg(tabela, caixa::abertas(tabela)));
                        caixa::percorre(q, cada);
                      },
                      [&db, tabela](const QString& ids, int quantas) {
                        // One statement per table; the rowids go in as one JSON array.
                        caixa::fechalinhas(db, tabela, QStringLiteral("descricao = NULLIF(descricao, '')"), ids,
                                           quantas);
                      }});
  };
  const auto fonte = [&](Origem origem, caixa::Fonte* f) {
    if (!f) return;
    fechaveis.append({origem, true,
                      [&db, f](const std::function<void(const caixa::Aberto&)>& cada) { f->confere(db, cada); },
                      [&db, f](const QString& ids, int quantas) { f->fecha(db, ids, quantas); }});
  };
  propria(Origem::Injecao, QStringLiteral("injecao"), true);
  fonte(Origem::Saida, caixa::saidas());
  propria(Origem::Sangria, QStringLiteral("sangria"), false);
  fonte(Origem::Mensal, caixa::mensalidades());

  struct Conferencia {
    Dinheiro recebido, retirado;
    QString rowids[5];  // JSON arrays of the rows to close, by origin
    int quantas[5] = {};
    qsizetype achadas = 0;
  };
  const auto confere = [&](QHash<QString, int> faltamaqui[5]) {
    Conferencia c;
    QStringList rowids[5];
    for (const Fechavel& tb : fechaveis) {
      QHash<QString, int>& falta = faltamaqui[int(tb.origem)];
      if (falta.isEmpty()) continue;
      tb.abertos([&](const caixa::Aberto& a) {
        auto it = falta.find(identidade(a.codigo, a.valor, a.data));
        if (it == falta.end()) return;
        if (--*it == 0) falta.erase(it);
        rowids[int(tb.origem)] << QString::number(a.rowid);
        ++c.achadas;
        if (tb.credito) c.recebido += montante(a.valor);
        else c.retirado += montante(a.valor);
      });
    }
    for (int o = 1; o <= 4; ++o) {
      if (rowids[o].isEmpty()) continue;
      c.rowids[o] = QLatin1Char('[') + rowids[o].join(QLatin1Char(',')) + QLatin1Char(']');
      c.quantas[o] = int(rowids[o].size());
    }
    return c;
  };
  // The matching is done before the write lock is taken, so that the other
  // counters wait only for the writes; it is done again under the lock when
  // another connection wrote to the file in between (data_version moved).
  const auto versao = [&db] { return banco::valor(db, QStringLiteral("PRAGMA data_version")).toLongLong(); };
  const qint64 lida = versao();
  Conferencia c;
  {
    QHash<QString, int> copia[5] = {faltam[0], faltam[1], faltam[2], faltam[3], faltam[4]};
    c = confere(copia);
  }
  if (antesdatrava()) antesdatrava()();
  banco::Transacao t(db);
  if (versao() != lida) c = confere(faltam);
  if (c.achadas == 0) throw OperacaoRecusada(QStringLiteral("O Caixa já está FECHADO!"));
  if (c.achadas != listadas)
    throw CaixaAlterado(
        QStringLiteral("O caixa foi alterado depois de listado: %1 movimento(s) da lista não está(ão) mais em "
                       "aberto como foi mostrado (estornado, fechado ou alterado em outro terminal). Nenhum "
                       "movimento foi fechado. Confira o fluxo atualizado e feche o caixa novamente.")
            .arg(listadas - c.achadas));
  for (const Fechavel& tb : fechaveis) {
    const QString& ids = c.rowids[int(tb.origem)];
    if (!ids.isEmpty()) tb.fecha(ids, c.quantas[int(tb.origem)]);
  }
  const Dinheiro recebido = c.recebido, retirado = c.retirado;
  const QString codigo = movimentos::adicionanovo(movimentos::Tabela::Sangria, (recebido - retirado).formata(), 0,
                                                  QStringLiteral("Fechamento de Caixa"));
  funcoessangria::fechasangria(codigo);
  t.confirma();
  return codigo;
}

void defineantesdatrava(std::function<void()> passo) { antesdatrava() = std::move(passo); }

}  // namespace fluxocaixa
