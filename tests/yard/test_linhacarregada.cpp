// An older data folder whose rows repeat a code (a plain index where the
// code's UNIQUE one could not be made): in every store that changes or
// deletes a row by its code, what is written touches the row that was loaded
// and never its twin; a loaded row gone from among its twins is told, and
// nothing is written; where codes are unique, a change and a delete work as
// ever. The client window, driven by its keys, keeps the twin too.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "cashbox/movimentos.h"
#include "clients/clientes.h"
#include "clients/frmcadastroclientes.h"
#include "clients/veiculos.h"
#include "core/banco.h"
#include "core/cadastro.h"
#include "core/janelas.h"
#include "operators/operadores.h"
#include "payables/contasapagar.h"
#include "payables/fornecedores.h"
#include "payables/pagamentos.h"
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
// (none for a store that never deletes). Each loads the first row of the
// code, as its window or the system reads it, runs entre (what another
// counter does meanwhile) and writes.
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
  // The SQL that deletes the first row of the code, as another counter's
  // delete of the record this one loaded.
  static QString excluiaprimeira(const Loja& l) {
    return QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT MIN(rowid) FROM %1 WHERE codigo = '%2')")
        .arg(l.tabela, l.codigo);
  }


 private slots:
  void init() { amb = std::make_unique<AmbienteTeste>(); }
  void cleanup() {
    for (const char* nome : {"frmcadastroclientes", "frmprincipal"}) janelas::fecha(QString::fromLatin1(nome));
    processa();
    amb.reset();
  }

  // The change of the first of two rows under one code leaves the other as
  // it was, and the changed row stays the first (the one a read by the code
  // finds, so the window holds the record it saved); with a unique code the
  // change is made as ever. The neighbour is never touched.
  void alteraSoACarregada_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("repetidas");
    for (const char* nome : {"clientes", "veiculos", "operadores", "contratos", "fornecedores", "contas",
                             "contas baixadas", "formas de pagamento", "entradas", "saidas", "retiradas", "injecoes"}) {
      QTest::addRow("%s repetidas", nome) << QString::fromUtf8(nome) << true;
      QTest::addRow("%s unica", nome) << QString::fromUtf8(nome) << false;
    }
  }
  void alteraSoACarregada() {
    QFETCH(QString, loja);
    QFETCH(bool, repetidas);
    const Loja l = lojas().value(loja);
    const QStringList textos = repetidas ? QStringList{QStringLiteral("AAA1111"), QStringLiteral("BBB2222")}
                                         : QStringList{QStringLiteral("AAA1111")};
    prepara(l, textos, repetidas);
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<QVariantMap> vizinhas = linhas(l.tabela, l.vizinho);
    QCOMPARE(antes.size(), textos.size());

    QCOMPARE(l.altera(l.codigo, [] {}), QString());
    const QList<QVariantMap> depois = linhas(l.tabela, l.codigo);
    QCOMPARE(depois.size(), antes.size());
    QVERIFY(depois.first() != antes.first());
    QCOMPARE(depois.mid(1), antes.mid(1));
    QCOMPARE(linhas(l.tabela, l.vizinho), vizinhas);
  }

  // The delete of the first of two rows under one code leaves the other; a
  // unique code's row goes as ever.
  void excluiSoACarregada_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("repetidas");
    for (const char* nome :
         {"clientes", "veiculos", "operadores", "contratos", "fornecedores", "contas", "formas de pagamento"}) {
      QTest::addRow("%s repetidas", nome) << QString::fromUtf8(nome) << true;
      QTest::addRow("%s unica", nome) << QString::fromUtf8(nome) << false;
    }
  }
  void excluiSoACarregada() {
    QFETCH(QString, loja);
    QFETCH(bool, repetidas);
    const Loja l = lojas().value(loja);
    const QStringList textos = repetidas ? QStringList{QStringLiteral("AAA1111"), QStringLiteral("BBB2222")}
                                         : QStringList{QStringLiteral("AAA1111")};
    prepara(l, textos, repetidas);
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QList<QVariantMap> vizinhas = linhas(l.tabela, l.vizinho);

    QCOMPARE(l.exclui(l.codigo, [] {}), QString());
    QCOMPARE(linhas(l.tabela, l.codigo), antes.mid(1));
    QCOMPARE(linhas(l.tabela, l.vizinho), vizinhas);
  }

  // The row loaded is deleted by another counter while its twins stay: the
  // change or the delete writes nothing (least of all to a twin) and tells
  // the operator so. With a unique code, the same delete is told as ever.
  void carregadaSaiDentreAsRepetidas_data() {
    QTest::addColumn<QString>("loja");
    QTest::addColumn<bool>("exclusao");
    QTest::addColumn<bool>("repetidas");
    for (const char* nome :
         {"clientes", "veiculos", "operadores", "contratos", "fornecedores", "contas", "formas de pagamento"})
      for (bool exclusao : {false, true}) {
        const char* acao = exclusao ? "excluir" : "alterar";
        QTest::addRow("%s %s repetidas", nome, acao) << QString::fromUtf8(nome) << exclusao << true;
        QTest::addRow("%s %s unica", nome, acao) << QString::fromUtf8(nome) << exclusao << false;
      }
  }
  void carregadaSaiDentreAsRepetidas() {
    QFETCH(QString, loja);
    QFETCH(bool, exclusao);
    QFETCH(bool, repetidas);
    const Loja l = lojas().value(loja);
    const QStringList textos =
        repetidas ? QStringList{QStringLiteral("AAA1111"), QStringLiteral("BBB2222"), QStringLiteral("CCC3333")}
                  : QStringList{QStringLiteral("AAA1111")};
    prepara(l, textos, repetidas);
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
    const QString arquivo = amb->caminho(QStringLiteral("cadastros.mdb"));
    const auto outro = [&] { outrobalcao(arquivo, {excluiaprimeira(l)}); };

    const QString dito = (exclusao ? l.exclui : l.altera)(l.codigo, outro);
    QCOMPARE(dito, texto(repetidas ? cadastro::Conferencia::Repetido : cadastro::Conferencia::Removido));
    QCOMPARE(linhas(l.tabela, l.codigo), antes.mid(1));
  }

  // Ana and Bia both under 00002, the window on Ana (the first): a changed
  // name saved keeps Bia as she was, and the window still holds Ana, so her
  // delete takes her alone.
  void janelaDoClienteGuardaAGemea() {
    const Loja l = lojas().value(QStringLiteral("clientes"));
    prepara(l, {QStringLiteral("Ana"), QStringLiteral("Bia")}, true);
    const QList<QVariantMap> antes = linhas(l.tabela, l.codigo);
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
    QCOMPARE(agora.first().value(QStringLiteral("razaosocial")).toString(), QStringLiteral("Ana Maria"));
    QCOMPARE(agora.last(), antes.last());

    amb->plataforma.respostas << Resposta::Sim;
    tecla(Qt::Key_F6);
    QTRY_COMPARE_WITH_TIMEOUT(amb->plataforma.ultimaMensagem(), QStringLiteral("Registro excluído com sucesso !!!"),
                              10000);
    QCOMPARE(linhas(l.tabela, l.codigo), antes.mid(1));
    QCOMPARE(todas(l.tabela).size(), tabela.size() - 1);
  }
};

QTEST_MAIN(TesteLinhaCarregada)
#include "test_linhacarregada.moc"
