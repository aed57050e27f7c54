// An older data folder whose rows repeat a code (a plain index where the
// code's UNIQUE one could not be made): in every store that changes or
// deletes a row by its code, what is written touches the row that was loaded
// and never its twin; a loaded row gone from among its twins is told, and
// nothing is written; where codes are unique, a change and a delete work as
// ever. The client, operator, supplier, payment-method and contract
// windows, driven by their keys, keep the twin too, and hold the row they
// saved.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QtTest>
#include <functional>
#include <memory>

#include "cashbox/movimentos.h"
#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/frmcadastroveiculos.h"
#include "clients/funcoescadastroclientes.h"
#include "clients/funcoescadastroveiculos.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/cadastro.h"
#include "core/consultas.h"
#include "core/gerais.h"
#include "core/impressoesdigitais.h"
#include "core/janelas.h"
#include "operators/frmcadastrooperadores.h"
#include "operators/funcoesacesso.h"
#include "operators/operadores.h"
#include "payables/contasapagar.h"
#include "payables/fornecedores.h"
#include "payables/frmcadastrocontasapagar.h"
#include "payables/frmcadastrofornecedores.h"
#include "payables/frmcadastropagamentos.h"
#include "payables/pagamentos.h"
#include "subscribers/frmcadastromensalidades.h"
#include "subscribers/funcoescadastromensalidades.h"
#include "tests/cashbox/outrobalcao.h"
#include "tests/support/ambiente.h"
#include "tests/support/principal.h"
#include "tests/support/teclas.h"
#include "yard/frmprincipal.h"
#include "yard/funcoesentrada.h"
#include "yard/funcoessaida.h"

namespace {

// What a write answers the operator: "" when it was done, else the text
// it tells.
using Escrita = std::function<QString(const QString& codigo, const std::function<void()>& entre)>;

// A store as these tests use it: its table, the UNIQUE index of its code
// an older folder lacks ("" for a table that never had one), a row (%1 the
// code, %2 a text that tells the rows apart), its code and a neighbour's,
// its change and its delete
// (none for a store that never deletes). Each loads the record of the code
// as its window or the system reads it (the first row the read finds), runs
// entre (what another counter does meanwhile) and writes.
struct Loja {
  QString tabela;
  QString indice;
  QString linha;
  QString codigo;
  QString vizinho;  // a code beside it, whose row no write here may touch
  Escrita altera;
  Escrita exclui;
};

const cadastro::Confirmacao sim = [](const QString&) { return true; };

QString texto(cadastro::Conferencia c) { return cadastro::textoconferencia(c); }
QString texto(const cadastro::Resultado& r) { return r.gravou() ? QString() : r.mensagem; }

QHash<QString, Loja> lojas() {
  namespace fc = funcoescadastroclientes;
  namespace fv = funcoescadastroveiculos;
  namespace fo = funcoescadastrooperadores;
  namespace fm = funcoescadastromensalidades;
  namespace ff = funcoescadastrofornecedores;
  namespace fa = funcoescadastrocontasapagar;
  namespace fp = funcoescadastropagamentos;
  const QString novo = QStringLiteral("Alterado");
  QHash<QString, Loja> l;
  l.insert(QStringLiteral("clientes"),
           {QStringLiteral("clientes"), QStringLiteral("clientes_codigo"),
            QStringLiteral("INSERT INTO clientes (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 0)"),
            QStringLiteral("00002"), QStringLiteral("00001"),
            [novo](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fc::Cliente> carregado = fc::lecliente(codigo);
              fc::Cliente c = *carregado;
              c.razaosocial = novo;
              entre();
              return texto(fc::reescrevecliente(c, carregado));
            },
            [](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fc::Cliente> carregado = fc::lecliente(codigo);
              entre();
              switch (fc::excluicliente(codigo, carregado)) {
                case fc::Exclusao::Excluido: return QString();
                case fc::Exclusao::Alterado: return texto(cadastro::Conferencia::Alterado);
                case fc::Exclusao::Repetido: return texto(cadastro::Conferencia::Repetido);
                case fc::Exclusao::NaoEncontrado: return texto(cadastro::Conferencia::Removido);
                case fc::Exclusao::Referenciado: break;
              }
              return QStringLiteral("referenciado");
            }});
  const auto gravacao = [](fv::Gravacao g) {
    switch (g) {
      case fv::Gravacao::Gravado: return QString();
      case fv::Gravacao::Alterado: return texto(cadastro::Conferencia::Alterado);
      case fv::Gravacao::Repetido: return texto(cadastro::Conferencia::Repetido);
      case fv::Gravacao::NaoEncontrado: return texto(cadastro::Conferencia::Removido);
      case fv::Gravacao::CodigoExistente:
      case fv::Gravacao::PlacaExistente: break;
    }
    return QStringLiteral("recusado");
  };
  l.insert(QStringLiteral("veiculos"),
           {QStringLiteral("veiculos"), QStringLiteral("veiculos_codigo"),
            QStringLiteral("INSERT INTO veiculos (codigo, placa, tipo) VALUES ('%1', '%2', '0')"),
            QStringLiteral("00002"), QStringLiteral("00001"),
            [gravacao](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fv::Veiculo> carregado = fv::leveiculo(codigo);
              fv::Veiculo v = *carregado;
              v.placa = QStringLiteral("XYZ9876");
              entre();
              return gravacao(fv::reescreveveiculo(v, carregado));
            },
            [](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fv::Veiculo> carregado = fv::leveiculo(codigo);
              entre();
              return texto(fv::excluiveiculo(codigo, carregado));
            }});
  l.insert(QStringLiteral("operadores"),
           {QStringLiteral("operadores"), QStringLiteral("operadores_codigo"),
            QStringLiteral("INSERT INTO operadores (codigo, nome, ativo) VALUES ('%1', '%2', 1)"),
            QStringLiteral("0002"), QStringLiteral("0001"),
            [novo](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fo::Operador> carregado = fo::leoperador(codigo);
              fo::Operador o = *carregado;
              o.nome = novo;
              entre();
              return texto(fo::reescreveoperador(o, carregado));
            },
            [](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fo::Operador> carregado = fo::leoperador(codigo);
              entre();
              return texto(fo::excluioperador(codigo, carregado, nullptr));
            }});
  l.insert(
      QStringLiteral("contratos"),
      {QStringLiteral("mensalidades"), QStringLiteral("mensalidades_codigo"),
       QStringLiteral("INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, nomecliente, valor, "
                      "confirmado, cancelado) VALUES ('%1', 'AAA1111', '01/12/2026', '00001', '%2', '150,00', 0, 0)"),
       QStringLiteral("0002"), QStringLiteral("0001"),
       [novo](const QString& codigo, const std::function<void()>& entre) {
         const std::optional<fm::Mensalidade> carregada = fm::carregamensalidade(codigo);
         fm::Mensalidade m = *carregada;
         m.nomecliente = novo;
         entre();
         return texto(fm::alteraregistromensalidade(m, carregada));
       },
       [](const QString& codigo, const std::function<void()>& entre) {
         const std::optional<fm::Mensalidade> carregada = fm::carregamensalidade(codigo);
         entre();
         return texto(fm::excluiregistromensalidade(codigo, carregada));
       }});
  l.insert(QStringLiteral("fornecedores"),
           {QStringLiteral("fornecedores"), QStringLiteral("fornecedores_codigo"),
            QStringLiteral("INSERT INTO fornecedores (codigo, razaosocial, tipopessoa) VALUES ('%1', '%2', 1)"),
            QStringLiteral("00002"), QStringLiteral("00001"),
            [novo](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<ff::Fornecedor> carregado = ff::lefornecedor(codigo);
              ff::FormFornecedor f;
              ff::carregacamposfornecedor(*carregado, f);
              f.txtrazaosocial = novo;
              entre();
              return texto(ff::alterafornecedor(f, sim, carregado));
            },
            [](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<ff::Fornecedor> carregado = ff::lefornecedor(codigo);
              entre();
              return texto(ff::excluirfornecedor(codigo, sim, carregado));
            }});
  l.insert(
      QStringLiteral("contas"),
      {QStringLiteral("apagar"), QStringLiteral("apagar_codigo"),
       QStringLiteral("INSERT INTO apagar (codigo, descricao, valor, vencimento, codigofornecedor, baixado, caixa, "
                      "recebido) VALUES ('%1', '%2', '50,00', '20/11/2026', ' ', 0, 0, 0)"),
       QStringLiteral("00002"), QStringLiteral("00001"),
       [novo](const QString& codigo, const std::function<void()>& entre) {
         const std::optional<fa::Conta> carregada = fa::leconta(codigo);
         fa::FormConta f;
         fa::carregacamposcontasapagar(*carregada, f);
         f.carregada = carregada;
         f.txtdescricao = novo;
         entre();
         return texto(fa::alteracontasapagar(f, &sim));
       },
       [](const QString& codigo, const std::function<void()>& entre) {
         const std::optional<fa::Conta> carregada = fa::leconta(codigo);
         entre();
         return texto(fa::excluircontasapagar(codigo, false, sim, carregada));
       }});
  // The overview's settlement stores the account it reads again.
  Loja baixa = l.value(QStringLiteral("contas"));
  baixa.altera = [](const QString& codigo, const std::function<void()>&) {
    return texto(fa::baixamultipla({fa::Baixa{codigo, std::nullopt}}, QDate(2026, 12, 14)));
  };
  baixa.exclui = {};
  l.insert(QStringLiteral("contas baixadas"), baixa);
  l.insert(QStringLiteral("formas de pagamento"),
           {QStringLiteral("pagamentos"), QStringLiteral("pagamentos_codigo"),
            QStringLiteral("INSERT INTO pagamentos (codigo, descricao, avista) VALUES ('%1', '%2', 1)"),
            QStringLiteral("0003"), QStringLiteral("0002"),
            [novo](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fp::Pagamento> carregado = fp::lepagamento(codigo);
              fp::FormPagamento f;
              f.txtcodigo = carregado->codigo;
              f.txtdescricao = novo;
              f.optavista = carregado->avista;
              f.carregado = carregado;
              entre();
              return texto(fp::alterapagamento(f, sim));
            },
            [](const QString& codigo, const std::function<void()>& entre) {
              const std::optional<fp::Pagamento> carregado = fp::lepagamento(codigo);
              entre();
              return texto(fp::excluirpagamento(codigo, sim, carregado));
            }});
  // The system's own changes: it reads the row and writes it in one go.
  l.insert(QStringLiteral("entradas"),
           {QStringLiteral("entrada"),
            QString(),
            QStringLiteral("INSERT INTO entrada (codigo, data, hora, placa, operador, tipo, finalizado) "
                           "VALUES ('%1', '14/12/2026', '08:00:00', '%2', '0001', '0', 0)"),
            QStringLiteral("00002/26"),
            QStringLiteral("00001/26"),
            [](const QString& codigo, const std::function<void()>&) {
              return funcoesentrada::alteraplacaentrada(codigo, QStringLiteral("XYZ9876")) ? QString()
                                                                                           : QStringLiteral("recusado");
            },
            {}});
  l.insert(QStringLiteral("saidas"),
           {QStringLiteral("saida"),
            QString(),
            QStringLiteral("INSERT INTO saida (codigo, data, hora, placa, valor, operador, fechado) "
                           "VALUES ('%1', '14/12/2026', '09:00:00', '%2', '5,00', '0001', 0)"),
            QStringLiteral("00002/26"),
            QStringLiteral("00001/26"),
            [](const QString& codigo, const std::function<void()>&) {
              funcoessaida::fechasaida(codigo);
              return QString();
            },
            {}});
  for (const auto& [nome, tabela, fecha] :
       {std::tuple{QStringLiteral("retiradas"), QStringLiteral("sangria"), &funcoessangria::fechasangria},
        std::tuple{QStringLiteral("injecoes"), QStringLiteral("injecao"), &funcoesinjecao::fechainjecao}})
    l.insert(nome, {tabela,
                    QString(),
                    QStringLiteral("INSERT INTO %1 (codigo, operador, valor, tipo, data, descricao, fechado) "
                                   "VALUES ('%2', '0001', '10,00', 1, '14/12/2026', '%3', 0)")
                        .arg(tabela, QStringLiteral("%1"), QStringLiteral("%2")),
                    QStringLiteral("00002/26"),
                    QStringLiteral("00001/26"),
                    [fecha](const QString& codigo, const std::function<void()>&) {
                      fecha(codigo);
                      return QString();
                    },
                    {}});
  return l;
}

QSqlDatabase db() { return funcoesconexao::conexao(funcoesconexao::Base::Cadastros); }

QList<QVariantMap> linhas(const QString& tabela, const QString& codigo) {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM %1 WHERE codigo = :c ORDER BY rowid").arg(tabela),
                       {{QStringLiteral(":c"), codigo}});
}

QList<QVariantMap> todas(const QString& tabela) {
  return banco::linhas(db(), QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(tabela));
}

// The stores whose window loads a record before it is changed or deleted,
// and the system's own changes, which read the row as they write it.
const char* const kRegistros[] = {"clientes",     "veiculos", "operadores",         "contratos",
                                  "fornecedores", "contas",   "formas de pagamento"};
const char* const kSistema[] = {"contas baixadas", "entradas", "saidas", "retiradas", "injecoes"};

// The texts that tell apart the rows of one code, quantas of them.
QStringList textos(int quantas) {
  return QStringList{QStringLiteral("AAA1111"), QStringLiteral("BBB2222"), QStringLiteral("CCC3333")}.mid(0, quantas);
}

// The rowids of the code's rows, in table order.
QList<qint64> posicoes(const QString& tabela, const QString& codigo) {
  QList<qint64> r;
  for (const QVariantMap& m :
       banco::linhas(db(), QStringLiteral("SELECT rowid AS r FROM %1 WHERE codigo = :c ORDER BY rowid").arg(tabela),
                     {{QStringLiteral(":c"), codigo}}))
    r << m.value(QStringLiteral("r")).toLongLong();
  return r;
}

// A field each store's row leaves empty and its record shows, which
// another counter may fill.
QString campovazio(const QString& loja) {
  static const QHash<QString, QString> campos{{QStringLiteral("clientes"), QStringLiteral("bairro")},
                                              {QStringLiteral("veiculos"), QStringLiteral("cor")},
                                              {QStringLiteral("operadores"), QStringLiteral("rg")},
                                              {QStringLiteral("contratos"), QStringLiteral("historico")},
                                              {QStringLiteral("fornecedores"), QStringLiteral("bairro")},
                                              {QStringLiteral("contas"), QStringLiteral("documento")},
                                              {QStringLiteral("formas de pagamento"), QStringLiteral("numparcelas")}};
  return campos.value(loja);
}

// A registration window as the tests of its keys drive it: the menu item
// that opens it, its name, the box of the name that the tests change (its
// field in the table too), what a save tells (of the name and the code), the
// delete's question about the record named so, and what the delete tells.
struct Cadastro {
  QString menu;
  QString nome;
  QString campo;
  std::function<QLineEdit*(QWidget*)> caixa;
  std::function<QString(const QString& nome, const QString& codigo)> salvo;
  std::function<QString(const QString& nome)> pergunta;
  QString excluido;
};

// The contracts' client as their delete's question names him before the
// plate: "name, ", or nothing where the folder has no such client.
QString doclienteum() {
  const QString nome = funcoescadastroclientes::retornarazaosocialcliente(QStringLiteral("00001"));
  return nome.isEmpty() ? QString() : nome + QStringLiteral(", ");
}

QHash<QString, Cadastro> cadastros() {
  QHash<QString, Cadastro> c;
  c.insert(QStringLiteral("fornecedores"),
           {QStringLiteral("mnucadastrofornecedores"), QStringLiteral("frmcadastrofornecedores"),
            QStringLiteral("razaosocial"),
            [](QWidget* w) { return qobject_cast<Frmcadastrofornecedores*>(w)->txtrazaosocial; },
            [](const QString& nome, const QString&) {
              return QStringLiteral("Dados do fornecedor : (%1) , alterado com sucesso !").arg(nome);
            },
            [](const QString& nome) {
              return QStringLiteral("Deseja Realmente excluir o registro do fornecedor : \r%1 ?").arg(nome);
            },
            QStringLiteral("Registro excluído com sucesso!")});
  c.insert(
      QStringLiteral("formas de pagamento"),
      {QStringLiteral("mnucadformasdepagamento"), QStringLiteral("frmcadastropagamentos"), QStringLiteral("descricao"),
       [](QWidget* w) { return qobject_cast<Frmcadastropagamentos*>(w)->txtdescricao; },
       [](const QString& nome, const QString&) {
         return QStringLiteral("Forma de Pagamento : (%1) , alterada com sucesso .").arg(nome);
       },
       [](const QString& nome) {
         return QStringLiteral("Deseja realmente excluir a Forma de Pagamento (%1) ?").arg(nome);
       },
       QStringLiteral("Forma de Pagamento excluída com sucesso !!!")});
  // The contract's question names the client of its client code, as the
  // clients table holds him, and the contract's plate.
  c.insert(
      QStringLiteral("contratos"),
      {QStringLiteral("mnucadamenlistas"), QStringLiteral("frmcadastromensalidades"), QStringLiteral("nomecliente"),
       [](QWidget* w) { return qobject_cast<Frmcadastromensalidades*>(w)->txtnomecliente; },
       [](const QString&, const QString& codigo) {
         return QStringLiteral("Mensalidade : (%1) , alterada com sucesso .").arg(codigo);
       },
       [](const QString&) {
         return QStringLiteral("Deseja realmente excluir o registro de: ") + doclienteum() +
                QStringLiteral("placa AAA-1111");
       },
       QStringLiteral("Mensalista excluído com sucesso !!!")});
  return c;
}

// What a write is told when the loaded row went and restantes rows keep
// its code.
QString saiu(int restantes) {
  if (restantes == 0) return texto(cadastro::Conferencia::Removido);
  return texto(restantes == 1 ? cadastro::Conferencia::Alterado : cadastro::Conferencia::Repetido);
}

}  // namespace

class TesteLinhaCarregada : public QObject {
  Q_OBJECT
  std::unique_ptr<AmbienteTeste> amb;

  // The rows of loja under its code, one per text (the first is the one
  // every read by code finds), and a neighbour under another code; with
  // repetidas, as an older folder keeps them: without the UNIQUE index,
  // which the next opening cannot make again.
  void prepara(const Loja& loja, const QStringList& textos, bool repetidas) {
    if (repetidas && !loja.indice.isEmpty()) banco::executa(db(), QStringLiteral("DROP INDEX ") + loja.indice);
    banco::executa(db(), loja.linha.arg(loja.vizinho, QStringLiteral("Vizinho")));
    for (const QString& t : textos) banco::executa(db(), loja.linha.arg(loja.codigo, t));
    funcoesconexao::fechaconexoes();
  }
  // The rows of the code before its row at place k are set aside (under
  // another code, in their places), so that the store's read by the code
  // loads that row, as a window holds a twin that stands after another; the
  // answer puts them back as they were, before the write.
  static std::function<void()> aparta(const Loja& l, int k) {
    const QList<qint64> antes = posicoes(l.tabela, l.codigo).mid(0, k);
    const auto poe = [tabela = l.tabela, antes](const QString& codigo) {
      for (qint64 r : antes)
        banco::executa(db(), QStringLiteral("UPDATE %1 SET codigo = :c WHERE rowid = :r").arg(tabela),
                       {{QStringLiteral(":c"), codigo}, {QStringLiteral(":r"), r}});
    };
    poe(QStringLiteral("aparte"));
    return [poe, codigo = l.codigo] { poe(codigo); };
  }
  // The SQL of another counter's delete of the row at rowid.
  static QString excluilinha(const Loja& l, qint64 rowid) {
    return QStringLiteral("DELETE FROM %1 WHERE rowid = %2").arg(l.tabela).arg(rowid);
  }
  // The rows of a store: a unique code, two twins loaded first and second,
  // three loaded in the middle; the system's changes read the first.
  static void casos(bool sistema, const std::function<void(const char*, const char*, int, int)>& linha) {
    for (const char* nome : kRegistros) {
      linha(nome, "unica", 1, 0);
      linha(nome, "repetidas", 2, 0);
      linha(nome, "repetidas, a segunda", 2, 1);
      linha(nome, "tres, a do meio", 3, 1);
    }
    if (sistema)
      for (const char* nome : kSistema) {
        linha(nome, "unica", 1, 0);
        linha(nome, "repetidas", 2, 0);
        linha(nome, "tres", 3, 0);
      }
  }

 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    for (const char* nome :
         {"frmcadastroclientes", "frmcadastroveiculos", "frmcadastrooperadores", "frmcadastrofornecedores",
          "frmcadastropagamentos", "frmcadastromensalidades", "frmcadastrocontasapagar", "frmprincipal"})
      janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  // The change of the row loaded, among two or three under one code, first
  // or after a twin, leaves the others as they were, and the changed row
  // keeps its place in table order (where a read by the code finds it); with
  // a unique code the change is made as ever. The neighbour is never touched.
  void alteraSoACarregada_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<int>("carregada");
    casos(true, [](const char* nome, const char* caso, int quantas, int carregada) {
      QTest::addRow("%s %s", nome, caso) << QString::fromUtf8(nome) << quantas << carregada;
    });
  }
  void alteraSoACarregada() {
    QFETCH(QString, loja);
    QFETCH(int, quantas);
    QFETCH(int, carregada);
    const Loja l = lojas().value(loja);
    prepara(l, textos(quantas), quantas > 1);
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<QVariantMap> vizinhas = linhas(l.tabela, l.vizinho);
    QCOMPARE(antes.size(), quantas);

    QCOMPARE(l.altera(l.codigo, aparta(l, carregada)), QString());
    const QList<QVariantMap> depois = linhas(l.tabela, l.codigo);
    QCOMPARE(depois.size(), antes.size());
    for (int i = 0; i < quantas; ++i) {
      if (i == carregada) QVERIFY(depois.at(i) != antes.at(i));
      else QCOMPARE(depois.at(i), antes.at(i));
    }
    QCOMPARE(linhas(l.tabela, l.vizinho), vizinhas);
  }

  // The delete of the row loaded, among two or three under one code, first
  // or after a twin, leaves the others; a unique code's row goes as ever.
  void excluiSoACarregada_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<int>("carregada");
    casos(false, [](const char* nome, const char* caso, int quantas, int carregada) {
      QTest::addRow("%s %s", nome, caso) << QString::fromUtf8(nome) << quantas << carregada;
    });
  }
  void excluiSoACarregada() {
    QFETCH(QString, loja);
    QFETCH(int, quantas);
    QFETCH(int, carregada);
    const Loja l = lojas().value(loja);
    prepara(l, textos(quantas), quantas > 1);
    QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<QVariantMap> vizinhas = linhas(l.tabela, l.vizinho);

    QCOMPARE(l.exclui(l.codigo, aparta(l, carregada)), QString());
    antes.removeAt(carregada);
    QCOMPARE(linhas(l.tabela, l.codigo), antes);
    QCOMPARE(linhas(l.tabela, l.vizinho), vizinhas);
  }

  // The row loaded is deleted by another counter while its twins stay (two
  // or three rows, the one loaded first or after a twin): the change or the
  // delete writes nothing (least of all to a twin) and tells the operator
  // so; where one row is left, it is told as a record changed. With a unique
  // code, the same delete is told as ever.
  void carregadaSaiDentreAsRepetidas_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("exclusao");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<int>("carregada");
    for (bool exclusao : {false, true})
      casos(false, [exclusao](const char* nome, const char* caso, int quantas, int carregada) {
        QTest::addRow("%s %s %s", nome, exclusao ? "excluir" : "alterar", caso)
            << QString::fromUtf8(nome) << exclusao << quantas << carregada;
      });
  }
  void carregadaSaiDentreAsRepetidas() {
    QFETCH(QString, loja);
    QFETCH(bool, exclusao);
    QFETCH(int, quantas);
    QFETCH(int, carregada);
    const Loja l = lojas().value(loja);
    prepara(l, textos(quantas), quantas > 1);
    QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const qint64 rowid = posicoes(l.tabela, l.codigo).at(carregada);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    const std::function<void()> volta = aparta(l, carregada);
    const auto outro = [&] {
      volta();
      outrobalcao(arquivo, {excluilinha(l, rowid)});
    };

    const QString dito = (exclusao ? l.exclui : l.altera)(l.codigo, outro);
    QCOMPARE(dito, saiu(quantas - 1));
    antes.removeAt(carregada);
    QCOMPARE(linhas(l.tabela, l.codigo), antes);
  }

  // A field the row loaded left empty (NULL, or an empty text of older
  // data) is filled by another counter before the change or the delete: it
  // is refused as a record changed, and nothing is written over the other
  // counter's text, also where the row loaded stands after a twin. The
  // honest road: left empty, the same write is made.
  void campoVazioPreenchidoEmOutroBalcao_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("exclusao");
    QTest::addColumn<QString>("vazio");
    QTest::addColumn<bool>("preenchido");
    QTest::addColumn<int>("quantas");
    for (const char* nome : kRegistros)
      for (bool exclusao : {false, true})
        for (const char* vazio : {"NULL", "''"})
          for (bool preenchido : {true, false})
            for (int quantas : {1, 2})
              QTest::addRow("%s %s %s %s %s", nome, exclusao ? "excluir" : "alterar", vazio,
                            preenchido ? "preenchido" : "vazio", quantas > 1 ? "a segunda de duas" : "unica")
                  << QString::fromUtf8(nome) << exclusao << QString::fromLatin1(vazio) << preenchido << quantas;
  }
  void campoVazioPreenchidoEmOutroBalcao() {
    QFETCH(QString, loja);
    QFETCH(bool, exclusao);
    QFETCH(QString, vazio);
    QFETCH(bool, preenchido);
    QFETCH(int, quantas);
    const Loja l = lojas().value(loja);
    const QString campo = campovazio(loja);
    const int carregada = quantas - 1;
    prepara(l, textos(quantas), quantas > 1);
    banco::executa(db(), QStringLiteral("UPDATE %1 SET %2 = %3 WHERE codigo = :c").arg(l.tabela, campo, vazio),
                   {{QStringLiteral(":c"), l.codigo}});
    QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    QCOMPARE(antes.at(carregada).value(campo).isNull(), vazio == QLatin1String("NULL"));
    QCOMPARE(antes.at(carregada).value(campo).toString(), QString());
    const qint64 rowid = posicoes(l.tabela, l.codigo).at(carregada);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    const std::function<void()> volta = aparta(l, carregada);
    const auto outro = [&] {
      volta();
      if (preenchido)
        outrobalcao(
            arquivo,
            {QStringLiteral("UPDATE %1 SET %2 = 'Preenchido' WHERE rowid = %3").arg(l.tabela, campo).arg(rowid)});
    };

    const QString dito = (exclusao ? l.exclui : l.altera)(l.codigo, outro);
    const QList<QVariantMap> depois = linhas(l.tabela, l.codigo);
    if (preenchido) {
      QCOMPARE(dito, texto(quantas > 1 ? cadastro::Conferencia::Repetido : cadastro::Conferencia::Alterado));
      antes[carregada].insert(campo, QStringLiteral("Preenchido"));
      QCOMPARE(depois, antes);
      return;
    }
    QCOMPARE(dito, QString());
    if (exclusao) {
      antes.removeAt(carregada);
      QCOMPARE(depois, antes);
      return;
    }
    QCOMPARE(depois.size(), antes.size());
    QVERIFY(depois.at(carregada) != antes.at(carregada));
    QCOMPARE(depois.at(carregada).value(campo).toString(), QString());
    QCOMPARE(depois.mid(0, carregada), antes.mid(0, carregada));
  }

  // A client's prints and photo, and an operator's prints, photo and
  // access rights, are kept by the code: the delete of a twin (first or
  // after the other) leaves them to the twin that stays, and the delete of
  // the last row of the code takes them. The neighbour's stay.
  void gemeaFicaComOQueOCodigoGuarda_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<int>("quantas");
    QTest::addColumn<int>("carregada");
    for (const char* nome : {"clientes", "operadores"}) {
      QTest::addRow("%s unica", nome) << QString::fromUtf8(nome) << 1 << 0;
      QTest::addRow("%s repetidas, a primeira", nome) << QString::fromUtf8(nome) << 2 << 0;
      QTest::addRow("%s repetidas, a segunda", nome) << QString::fromUtf8(nome) << 2 << 1;
    }
  }
  void gemeaFicaComOQueOCodigoGuarda() {
    QFETCH(QString, loja);
    QFETCH(int, quantas);
    QFETCH(int, carregada);
    const Loja l = lojas().value(loja);
    const bool operador = loja == QLatin1String("operadores");
    prepara(l, textos(quantas), quantas > 1);
    const auto usuario = [operador](const QString& codigo) {
      return operador ? impressoesdigitais::usuariooperador(codigo) : impressoesdigitais::usuariocliente(codigo);
    };
    const auto fotos = [operador](const QString& codigo) {
      const int tipo = operador ? 1 : 2;
      return QStringList{funcoesgerais::fotopequena(tipo, codigo), funcoesgerais::fotogrande(tipo, codigo)};
    };
    funcoesacesso::Permissoes direitos{};
    direitos[5] = true;
    for (const QString& codigo : {l.codigo, l.vizinho}) {
      QSqlQuery q(amb->suprema());
      q.prepare(QStringLiteral("INSERT INTO fingerprints (UserID, FingerIndex, Template1) VALUES (:u, 6, 'm')"));
      q.bindValue(QStringLiteral(":u"), usuario(codigo));
      QVERIFY(q.exec());
      for (const QString& foto : fotos(codigo)) {
        QVERIFY(QDir().mkpath(QFileInfo(foto).path()));
        QFile f(foto);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("foto") == 4);
      }
      if (operador) funcoesacesso::gravapermissoesbanco(codigo, direitos);
    }
    // What the code holds: all there (1), all gone (0), or some of it (-1).
    const auto guardado = [&](const QString& codigo) {
      QList<bool> ha{impressoesdigitais::tem(usuario(codigo))};
      for (const QString& foto : fotos(codigo)) ha << QFile::exists(foto);
      if (operador) ha << funcoesacesso::lepermissoesbanco(codigo).has_value();
      if (ha.count(ha.first()) != ha.size()) return -1;
      return ha.first() ? 1 : 0;
    };
    QCOMPARE(guardado(l.codigo), 1);

    QCOMPARE(l.exclui(l.codigo, aparta(l, carregada)), QString());
    QCOMPARE(linhas(l.tabela, l.codigo).size(), quantas - 1);
    QCOMPARE(guardado(l.codigo), quantas > 1 ? 1 : 0);
    if (operador && quantas > 1) QVERIFY(*funcoesacesso::lepermissoesbanco(l.codigo) == direitos);
    if (quantas > 1) {
      QCOMPARE(l.exclui(l.codigo, [] {}), QString());
      QVERIFY(linhas(l.tabela, l.codigo).isEmpty());
      QCOMPARE(guardado(l.codigo), 0);
    }
    QCOMPARE(guardado(l.vizinho), 1);
  }

  // Two clients under 00002, the window on the first, driven by its keys:
  // Ana and Bia, or twins alike (one record to every window) where another
  // counter renames the first to Ana Paula while the window shows it, so
  // that the save goes to the second, the one still as loaded. The changed
  // name is saved to that row alone, and the window then holds the row it
  // saved, so its delete asks about and takes that one alone.
  void janelaDoClienteGuardaAGemea_data() {
    QTest::addColumn<bool>("iguais");
    QTest::newRow("Ana e Bia") << false;
    QTest::newRow("iguais, a primeira alterada em outro balcao") << true;
  }
  void janelaDoClienteGuardaAGemea() {
    QFETCH(bool, iguais);
    const Loja l = lojas().value(QStringLiteral("clientes"));
    prepara(l, {QStringLiteral("Ana"), iguais ? QStringLiteral("Ana") : QStringLiteral("Bia")}, true);
    QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<qint64> lugares = posicoes(l.tabela, l.codigo);
    const QList<QVariantMap> tabela = todas(l.tabela);
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuclientes"))->trigger();
    auto* w = janelas::existente<Frmcadastroclientes>(QStringLiteral("frmcadastroclientes"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    // From the new record's 00003 back to 00002: Ana.
    tecla(Qt::Key_F2);
    QTRY_COMPARE_WITH_TIMEOUT(w->txtrazaosocial->text(), QStringLiteral("Ana"), 10000);
    tecla(Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Modificando Registro"), 10000);
    const int salva = iguais ? 1 : 0;
    if (iguais) {
      outrobalcao(
          amb->caminho(QStringLiteral("cadastros.mdb")),
          {QStringLiteral("UPDATE clientes SET razaosocial = 'Ana Paula' WHERE rowid = %1").arg(lugares.first())});
      antes[0].insert(QStringLiteral("razaosocial"), QStringLiteral("Ana Paula"));
    }
    w->txtrazaosocial->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(w->txtrazaosocial->hasFocus(), 10000);
    w->txtrazaosocial->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana Maria"));
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Ana Maria"));
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Somente Leitura"), 10000);
    QCOMPARE(amb->plataforma.ultimaMensagem(),
             QStringLiteral("Dados do cliente : (Ana Maria) , alterado com sucesso !"));
    QList<QVariantMap> agora = linhas(l.tabela, l.codigo);
    QCOMPARE(agora.size(), 2);
    QCOMPARE(agora.at(salva).value(QStringLiteral("razaosocial")).toString(), QStringLiteral("Ana Maria"));
    QCOMPARE(agora.at(1 - salva), antes.at(1 - salva));
    QCOMPARE(w->txtrazaosocial->text(), QStringLiteral("Ana Maria"));

    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"),
                              10000);
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja Realmente excluir o registro de: Ana Maria"));
    QCOMPARE(linhas(l.tabela, l.codigo), QList<QVariantMap>{antes.at(1 - salva)});
    QCOMPARE(todas(l.tabela).size(), tabela.size() - 1);
  }

  // The same in the operator window: twin operators alike, the first
  // renamed by another counter while the window shows it; the save goes to
  // the second, and the window's delete then asks about and takes that one.
  void janelaDoOperadorGuardaAGemea() {
    const Loja l = lojas().value(QStringLiteral("operadores"));
    prepara(l, {QStringLiteral("Ana"), QStringLiteral("Ana")}, true);
    QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<qint64> lugares = posicoes(l.tabela, l.codigo);
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuoperadores"))->trigger();
    auto* w = janelas::existente<Frmcadastrooperadores>(QStringLiteral("frmcadastrooperadores"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    // As the search hands the code back.
    w->carregaoperadorcodigo(l.codigo);
    QCOMPARE(w->txtnome->text(), QStringLiteral("Ana"));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Modificando Registro"), 10000);
    outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                {QStringLiteral("UPDATE operadores SET nome = 'Ana Paula' WHERE rowid = %1").arg(lugares.first())});
    antes[0].insert(QStringLiteral("nome"), QStringLiteral("Ana Paula"));
    w->txtnome->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(w->txtnome->hasFocus(), 10000);
    w->txtnome->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana Maria"));
    QCOMPARE(w->txtnome->text(), QStringLiteral("Ana Maria"));
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Somente Leitura"), 10000);
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Funcionário : (Ana Maria) , alterado com sucesso ."));
    const QList<QVariantMap> agora = linhas(l.tabela, l.codigo);
    QCOMPARE(agora.size(), 2);
    QCOMPARE(agora.at(0), antes.at(0));
    QCOMPARE(agora.at(1).value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Maria"));

    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"),
                              10000);
    QCOMPARE(amb->plataforma.perguntas.last(), QStringLiteral("Deseja Realmente excluir o registro de: Ana Maria"));
    QCOMPARE(linhas(l.tabela, l.codigo), QList<QVariantMap>{antes.at(0)});
  }

  // The operator window holds the row it saved, never the one a read by
  // its code finds: another counter changes that row in the very instant
  // of the save (a trigger of the file stands in for it, so that the change
  // lands between the write and the window's look at what it wrote). The
  // next save is then refused and the other counter's change stays; with
  // no such change the next save is stored. Under a unique code and among
  // twins alike.
  void janelaDoOperadorGuardaOQueEscreveu_data() {
    QTest::addColumn<bool>("gemeas");
    QTest::addColumn<bool>("outro");
    QTest::newRow("codigo unico, alterado no instante") << false << true;
    QTest::newRow("codigo unico, ninguem altera") << false << false;
    QTest::newRow("gemeas, alterada no instante") << true << true;
    QTest::newRow("gemeas, ninguem altera") << true << false;
  }
  void janelaDoOperadorGuardaOQueEscreveu() {
    QFETCH(bool, gemeas);
    QFETCH(bool, outro);
    const Loja l = lojas().value(QStringLiteral("operadores"));
    prepara(l, gemeas ? QStringList{QStringLiteral("Ana"), QStringLiteral("Bia")} : QStringList{QStringLiteral("Ana")},
            gemeas);
    if (outro)
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("CREATE TRIGGER outrobalcao AFTER INSERT ON operadores WHEN NEW.nome = 'Ana Maria' "
                                  "BEGIN UPDATE operadores SET nome = 'Ana Paula' WHERE rowid = NEW.rowid; END")});
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QStringLiteral("mnuoperadores"))->trigger();
    auto* w = janelas::existente<Frmcadastrooperadores>(QStringLiteral("frmcadastrooperadores"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    w->carregaoperadorcodigo(l.codigo);
    QCOMPARE(w->txtnome->text(), QStringLiteral("Ana"));
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    const auto salva = [&](const QString& nome) {
      tecla(Qt::Key_F7);
      QTRY_COMPARE_WITH_TIMEOUT(w->lblstatus->text(), QStringLiteral("Modificando Registro"), 10000);
      w->txtnome->setFocus();
      QTRY_VERIFY_WITH_TIMEOUT(w->txtnome->hasFocus(), 10000);
      w->txtnome->selectAll();
      QTest::keyClicks(QApplication::focusWidget(), nome);
      amb->plataforma.respostas << Resposta::Sim;
      const int ditas = amb->plataforma.mensagens.size();
      tecla(Qt::Key_F5);
      QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.mensagens.size() > ditas, 10000);
    };
    salva(QStringLiteral("Ana Maria"));
    QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Funcionário : (Ana Maria) , alterado com sucesso ."));
    const QString guardado = outro ? QStringLiteral("Ana Paula") : QStringLiteral("Ana Maria");
    QCOMPARE(linhas(l.tabela, l.codigo).at(0).value(QStringLiteral("nome")).toString(), guardado);
    salva(QStringLiteral("Ana Clara"));
    const QList<QVariantMap> agora = linhas(l.tabela, l.codigo);
    QCOMPARE(agora.size(), gemeas ? 2 : 1);
    if (gemeas) QCOMPARE(agora.at(1).value(QStringLiteral("nome")).toString(), QStringLiteral("Bia"));
    if (outro) {
      QVERIFY2(amb->plataforma.ultimaMensagem().startsWith(QStringLiteral("Este registro foi alterado")),
               qPrintable(amb->plataforma.ultimaMensagem()));
      QCOMPARE(agora.at(0).value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Paula"));
    } else {
      QCOMPARE(amb->plataforma.ultimaMensagem(), QStringLiteral("Funcionário : (Ana Clara) , alterado com sucesso ."));
      QCOMPARE(agora.at(0).value(QStringLiteral("nome")).toString(), QStringLiteral("Ana Clara"));
    }
  }

  // The same in the supplier, payment-method and contract windows, driven
  // by their keys: twins alike, the first renamed by another counter while
  // the window shows it, so that the save goes to the second, the one still
  // as loaded; the window then holds the row it saved, so its delete asks
  // about and takes that one alone. Under a unique code the save and then
  // the delete work as ever.
  void janelaGuardaAGemea_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("gemeas");
    for (const char* nome : {"fornecedores", "formas de pagamento", "contratos"}) {
      QTest::addRow("%s, codigo unico", nome) << QString::fromUtf8(nome) << false;
      QTest::addRow("%s, gemeas", nome) << QString::fromUtf8(nome) << true;
    }
  }
  void janelaGuardaAGemea() {
    QFETCH(QString, loja);
    QFETCH(bool, gemeas);
    const Loja l = lojas().value(loja);
    const Cadastro c = cadastros().value(loja);
    const QString ana = QStringLiteral("Ana");
    prepara(l, gemeas ? QStringList{ana, ana} : QStringList{ana}, gemeas);
    QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<qint64> lugares = posicoes(l.tabela, l.codigo);
    const int tabela = todas(l.tabela).size();
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(c.menu)->trigger();
    QWidget* w = janelas::existente(c.nome);
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    auto* janela = qobject_cast<JanelaCadastro*>(w);
    QVERIFY(janela);
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    QVERIFY(status);
    QLineEdit* caixa = c.caixa(w);
    // As the search hands the code back.
    janela->carregaregistrocodigo(l.codigo);
    QTRY_COMPARE_WITH_TIMEOUT(caixa->text(), ana, 10000);
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    tecla(Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
    const int salva = gemeas ? 1 : 0;
    if (gemeas) {
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")),
                  {QStringLiteral("UPDATE %1 SET %2 = 'Ana Paula' WHERE rowid = %3")
                       .arg(l.tabela, c.campo)
                       .arg(lugares.first())});
      antes[0].insert(c.campo, QStringLiteral("Ana Paula"));
    }
    caixa->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(caixa->hasFocus(), 10000);
    caixa->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ana Maria"));
    QCOMPARE(caixa->text(), QStringLiteral("Ana Maria"));
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Somente Leitura"), 10000);
    QCOMPARE(amb->plataforma.ultimaMensagem(), c.salvo(QStringLiteral("Ana Maria"), l.codigo));
    const QList<QVariantMap> agora = linhas(l.tabela, l.codigo);
    QCOMPARE(agora.size(), antes.size());
    QCOMPARE(agora.at(salva).value(c.campo).toString(), QStringLiteral("Ana Maria"));
    if (gemeas) QCOMPARE(agora.at(0), antes.at(0));
    QCOMPARE(caixa->text(), QStringLiteral("Ana Maria"));

    // The payment-method window closes once its method is deleted.
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), c.excluido, 10000);
    QCOMPARE(amb->plataforma.perguntas.last(), c.pergunta(QStringLiteral("Ana Maria")));
    QCOMPARE(linhas(l.tabela, l.codigo), gemeas ? QList<QVariantMap>{antes.at(0)} : QList<QVariantMap>{});
    QCOMPARE(todas(l.tabela).size(), tabela - 1);
  }

  // A save refused since the row loaded is gone while another row keeps its
  // code: in every record window, driven by its keys, the code's twins as
  // loaded (Ana and Bia), Ana, the one loaded, deleted at another counter:
  // the window tells that another record of the code is shown now, and
  // shows Bia; never that the record was changed. Under a code of its own,
  // a record changed at another counter is told changed, as ever; left
  // alone, the save is stored.
  void recusaDeGemeaDizOutroRegistro_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<QString>("caso");
    for (const char* nome : kRegistros)
      for (const char* caso : {"gemea excluida", "ninguem mexe", "codigo unico alterado"})
        QTest::addRow("%s, %s", nome, caso) << QString::fromUtf8(nome) << QString::fromUtf8(caso);
  }
  void recusaDeGemeaDizOutroRegistro() {
    QFETCH(QString, loja);
    QFETCH(QString, caso);
    struct Janela {
      const char* menu;
      const char* nome;
      const char* campo;
      std::function<QString(QWidget*)> mostrado;
    };
    const QHash<QString, Janela> janelas{
        {QStringLiteral("clientes"),
         {"mnuclientes", "frmcadastroclientes", "razaosocial",
          [](QWidget* w) { return qobject_cast<Frmcadastroclientes*>(w)->txtrazaosocial->text(); }}},
        {QStringLiteral("veiculos"),
         {"mnucadastroveiculos", "frmcadastroveiculos", "placa",
          [](QWidget* w) {
            auto* v = qobject_cast<Frmcadastroveiculos*>(w);
            return v->txtplaca[0]->text() + v->txtplaca[1]->text();
          }}},
        {QStringLiteral("operadores"),
         {"mnuoperadores", "frmcadastrooperadores", "nome",
          [](QWidget* w) { return qobject_cast<Frmcadastrooperadores*>(w)->txtnome->text(); }}},
        {QStringLiteral("contratos"),
         {"mnucadamenlistas", "frmcadastromensalidades", "nomecliente",
          [](QWidget* w) { return qobject_cast<Frmcadastromensalidades*>(w)->txtnomecliente->text(); }}},
        {QStringLiteral("fornecedores"),
         {"mnucadastrofornecedores", "frmcadastrofornecedores", "razaosocial",
          [](QWidget* w) { return qobject_cast<Frmcadastrofornecedores*>(w)->txtrazaosocial->text(); }}},
        {QStringLiteral("contas"),
         {"mnunovaentrada", "frmcadastrocontasapagar", "descricao",
          [](QWidget* w) { return qobject_cast<Frmcadastrocontasapagar*>(w)->txtdescricao->text(); }}},
        {QStringLiteral("formas de pagamento"),
         {"mnucadformasdepagamento", "frmcadastropagamentos", "descricao",
          [](QWidget* w) { return qobject_cast<Frmcadastropagamentos*>(w)->txtdescricao->text(); }}}};
    const Loja l = lojas().value(loja);
    const Janela j = janelas.value(loja);
    const bool gemeas = caso == QLatin1String("gemea excluida") || caso == QLatin1String("ninguem mexe");
    prepara(l, textos(gemeas ? 2 : 1), gemeas);
    const QList<qint64> lugares = posicoes(l.tabela, l.codigo);
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(QString::fromLatin1(j.menu))->trigger();
    QWidget* w = janelas::existente(QString::fromLatin1(j.nome));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    auto* status = w->findChild<QLabel*>(QStringLiteral("lblstatus"));
    QVERIFY(status);
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    // As the search hands the code back; the bills window, from its new
    // record's proposal back to the code: the first of its rows.
    if (auto* cadastro = qobject_cast<JanelaCadastro*>(w)) cadastro->carregaregistrocodigo(l.codigo);
    else tecla(Qt::Key_F2);
    QTRY_COMPARE_WITH_TIMEOUT(j.mostrado(w), QStringLiteral("AAA1111"), 10000);
    tecla(Qt::Key_F7);
    QTRY_COMPARE_WITH_TIMEOUT(status->text(), QStringLiteral("Modificando Registro"), 10000);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    if (caso == QLatin1String("gemea excluida")) outrobalcao(arquivo, {excluilinha(l, lugares.first())});
    else if (caso == QLatin1String("codigo unico alterado"))
      outrobalcao(arquivo, {QStringLiteral("UPDATE %1 SET %2 = 'CCC3333' WHERE rowid = %3")
                                .arg(l.tabela, QString::fromLatin1(j.campo))
                                .arg(lugares.first())});
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    amb->plataforma.respostas << Resposta::Sim;
    const int ditas = amb->plataforma.mensagens.size();
    tecla(Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.mensagens.size() > ditas, 10000);
    QCOMPARE(linhas(l.tabela, l.codigo).size(), antes.size());
    if (caso == QLatin1String("ninguem mexe")) {
      QVERIFY2(amb->plataforma.ultimaMensagem().contains(QStringLiteral("com sucesso")),
               qPrintable(amb->plataforma.ultimaMensagem()));
      QCOMPARE(j.mostrado(w), QStringLiteral("AAA1111"));
      return;
    }
    QCOMPARE(linhas(l.tabela, l.codigo), antes);
    if (caso == QLatin1String("gemea excluida")) {
      QCOMPARE(amb->plataforma.ultimaMensagem(), texto(cadastro::Conferencia::Repetido));
      QTRY_COMPARE_WITH_TIMEOUT(j.mostrado(w), QStringLiteral("BBB2222"), 10000);
    } else {
      QCOMPARE(amb->plataforma.ultimaMensagem(), texto(cadastro::Conferencia::Alterado));
      QTRY_COMPARE_WITH_TIMEOUT(j.mostrado(w), QStringLiteral("CCC3333"), 10000);
    }
  }

  // The delete's question of a record with a plate names the plate: twin
  // vehicles, and twin contracts of one client, alike but for the plate.
  // The one loaded deleted at another counter, the window's delete is
  // refused and shows the other; its next delete asks about that one by its
  // plate and deletes it. Left alone, the delete asks about the one loaded
  // and deletes it, the other staying.
  void exclusaoDeGemeaNomeiaAPlaca_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("excluida");
    for (const char* nome : {"veiculos", "contratos"}) {
      QTest::addRow("%s, gemea excluida", nome) << QString::fromUtf8(nome) << true;
      QTest::addRow("%s, ninguem mexe", nome) << QString::fromUtf8(nome) << false;
    }
  }
  void exclusaoDeGemeaNomeiaAPlaca() {
    QFETCH(QString, loja);
    QFETCH(bool, excluida);
    const bool veiculos = loja == QLatin1String("veiculos");
    Loja l = lojas().value(loja);
    if (!veiculos)
      l.linha = QStringLiteral(
          "INSERT INTO mensalidades (codigo, serial, datacadastro, codigocliente, nomecliente, valor, confirmado, "
          "cancelado) VALUES ('%1', '%2', '01/12/2026', '00001', 'Ana', '150,00', 0, 0)");
    prepara(l, textos(2), true);
    const QList<qint64> lugares = posicoes(l.tabela, l.codigo);
    Frmprincipal* p = abreprincipalcomtodasaspermissoes();
    p->item(veiculos ? QStringLiteral("mnucadastroveiculos") : QStringLiteral("mnucadamenlistas"))->trigger();
    QWidget* w = janelas::existente(veiculos ? QStringLiteral("frmcadastroveiculos")
                                             : QStringLiteral("frmcadastromensalidades"));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(w->isAncestorOf(QApplication::focusWidget()), 10000);
    const auto placa = [w, veiculos] {
      QLineEdit* const* caixas = veiculos ? qobject_cast<Frmcadastroveiculos*>(w)->txtplaca
                                          : qobject_cast<Frmcadastromensalidades*>(w)->txtplaca;
      return caixas[0]->text() + caixas[1]->text();
    };
    qobject_cast<JanelaCadastro*>(w)->carregaregistrocodigo(l.codigo);
    QTRY_COMPARE_WITH_TIMEOUT(placa(), QStringLiteral("AAA1111"), 10000);
    const auto tecla = [w](Qt::Key k) { teclanajanela(w, k); };
    const QString pergunta = veiculos ? QStringLiteral("Deseja Realmente excluir o registro de: placa %1")
                                      : QStringLiteral("Deseja realmente excluir o registro de: ") + doclienteum() +
                                            QStringLiteral("placa %1");
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    if (excluida) {
      outrobalcao(amb->caminho(QStringLiteral("cadastros.mdb")), {excluilinha(l, lugares.first())});
      amb->plataforma.respostas << Resposta::Sim;
      tecla(Qt::Key_F6);
      QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), texto(cadastro::Conferencia::Repetido), 10000);
      QCOMPARE(amb->plataforma.perguntas.last(), pergunta.arg(QStringLiteral("AAA-1111")));
      QCOMPARE(linhas(l.tabela, l.codigo), QList<QVariantMap>{antes.at(1)});
      QTRY_COMPARE_WITH_TIMEOUT(placa(), QStringLiteral("BBB2222"), 10000);
    }
    const int perguntas = amb->plataforma.perguntas.size();
    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F6);
    QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.perguntas.size() > perguntas, 10000);
    QCOMPARE(amb->plataforma.perguntas.last(),
             pergunta.arg(excluida ? QStringLiteral("BBB-2222") : QStringLiteral("AAA-1111")));
    QTRY_VERIFY_WITH_TIMEOUT(amb->plataforma.ultimaMensagem().contains(QStringLiteral("excluído com sucesso")), 10000);
    QCOMPARE(linhas(l.tabela, l.codigo), excluida ? QList<QVariantMap>{} : QList<QVariantMap>{antes.at(1)});
  }

  // What a supplier, payment-method, operator or contract window holds once
  // it wrote a row: of twins, the one that is that record, whichever stands
  // first; where no row is, what it wrote, never the first of the code.
  void lidaComoEscrita_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("achado");
    for (const char* nome : {"fornecedores", "formas de pagamento", "operadores", "contratos"}) {
      QTest::addRow("%s, a primeira", nome) << QString::fromUtf8(nome) << "AAA1111"
                                            << "AAA1111";
      QTest::addRow("%s, a segunda", nome) << QString::fromUtf8(nome) << "BBB2222"
                                           << "BBB2222";
      QTest::addRow("%s, nenhuma", nome) << QString::fromUtf8(nome) << "CCC3333"
                                         << "CCC3333";
    }
  }
  void lidaComoEscrita() {
    namespace ff = funcoescadastrofornecedores;
    namespace fp = funcoescadastropagamentos;
    namespace fm = funcoescadastromensalidades;
    namespace fo = funcoescadastrooperadores;
    QFETCH(QString, loja);
    QFETCH(QString, escrito);
    QFETCH(QString, achado);
    const Loja l = lojas().value(loja);
    prepara(l, textos(2), true);
    QString lido;
    if (loja == QLatin1String("fornecedores")) {
      ff::Fornecedor f = *ff::lefornecedor(l.codigo);
      f.razaosocial = escrito;
      lido = ff::fornecedorgravado(f).razaosocial;
    } else if (loja == QLatin1String("formas de pagamento")) {
      fp::Pagamento p = *fp::lepagamento(l.codigo);
      p.descricao = escrito;
      lido = fp::pagamentogravado(p).descricao;
    } else if (loja == QLatin1String("operadores")) {
      fo::Operador o = *fo::leoperador(l.codigo);
      o.nome = escrito;
      lido = fo::operadorgravado(o).nome;
    } else {
      fm::Mensalidade m = *fm::carregamensalidade(l.codigo);
      m.nomecliente = escrito;
      lido = fm::mensalidadegravada(m).nomecliente;
    }
    QCOMPARE(lido, achado);
  }

  // The vehicle and the client as a save answers them, the row the window
  // then holds: the row written, where twins alike were loaded and another
  // counter changed the first meanwhile.
  void gravadoEALinhaSalva_data() {
    QTest::addColumn<QString>("loja");
    QTest::newRow("clientes") << QStringLiteral("clientes");
    QTest::newRow("veiculos") << QStringLiteral("veiculos");
  }
  void gravadoEALinhaSalva() {
    namespace fc = funcoescadastroclientes;
    namespace fv = funcoescadastroveiculos;
    QFETCH(QString, loja);
    const Loja l = lojas().value(loja);
    prepara(l, {QStringLiteral("AAA1111"), QStringLiteral("AAA1111")}, true);
    const qint64 primeira = posicoes(l.tabela, l.codigo).first();
    const QString outro =
        QStringLiteral("UPDATE %1 SET %2 = 'Outro' WHERE rowid = %3").arg(l.tabela, campovazio(loja)).arg(primeira);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    if (loja == QLatin1String("clientes")) {
      const std::optional<fc::Cliente> carregado = fc::lecliente(l.codigo);
      fc::FormCliente f;
      fc::carregadadosclientes(*carregado, f);
      f.carregado = carregado;
      f.txtrazaosocial = QStringLiteral("Alterado");
      outrobalcao(arquivo, {outro});
      const fc::ResultadoCliente r = fc::alteraregistroclientes(f, sim);
      QCOMPARE(r.desfecho, cadastro::Desfecho::Alterado);
      QVERIFY(r.gravado);
      QCOMPARE(r.gravado->razaosocial, QStringLiteral("Alterado"));
      QCOMPARE(r.gravado->bairro, QString());
    } else {
      const std::optional<fv::Veiculo> carregado = fv::leveiculo(l.codigo);
      fv::FormVeiculo f;
      fv::carregadadosveiculos(*carregado, f);
      f.carregado = carregado;
      f.txtmarca = QStringLiteral("Alterado");
      outrobalcao(arquivo, {outro});
      const fv::ResultadoVeiculo r = fv::alteraregistroveiculos(f, sim);
      QCOMPARE(r.desfecho, cadastro::Desfecho::Alterado);
      QVERIFY(r.gravado);
      QCOMPARE(r.gravado->marca, QStringLiteral("Alterado"));
      QCOMPARE(r.gravado->cor, QString());
    }
    const QList<QVariantMap> agora = linhas(l.tabela, l.codigo);
    QCOMPARE(agora.at(0).value(campovazio(loja)).toString(), QStringLiteral("Outro"));
    QCOMPARE(agora.at(1).value(campovazio(loja)).toString(), QString());
  }
};

QTEST_MAIN(TesteLinhaCarregada)
#include "test_linhacarregada.moc"
