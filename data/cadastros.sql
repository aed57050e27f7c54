-- Business tables of cadastros.mdb (a SQLite 3 file despite its name).
-- Text everywhere except Yes/No flags (INTEGER 0/1) and the few numbers the
-- system stores. Amounts are text such as "12,50", dates "dd/mm/yyyy", times
-- "hh:mm:ss". A field left empty by a window is NULL.
-- Registry tables whose insert refuses a taken code carry a UNIQUE index on
-- codigo. Movement tables (entries, exits, cash movements, monthly payments)
-- and the permission rows carry plain indexes only.

-- Schema version of this data folder, one row written by the installer and
-- raised by the upgrade steps.
CREATE TABLE IF NOT EXISTS versaoesquema (
    versao INTEGER NOT NULL
);

-- The highest yearly code ever issued per table and year ("26"): a code
-- whose row was deleted (a reversed monthly payment) is never issued again
-- that year. Raised in the transaction that adds the row.
CREATE TABLE IF NOT EXISTS codigosemitidos (
    tabela TEXT NOT NULL,
    ano    TEXT NOT NULL,
    maior  INTEGER NOT NULL,
    PRIMARY KEY (tabela, ano)
);

-- ---------------------------------------------------------------------------
-- operators/
-- ---------------------------------------------------------------------------

-- Operators who sign in at the counter: personal data, password hash, active
-- flag, access level and the enrolled fingerprint.
CREATE TABLE IF NOT EXISTS operadores (
    codigo             TEXT,
    nome               TEXT,
    nascimento         TEXT,
    datacadastro       TEXT,
    sexo               TEXT,
    rg                 TEXT,
    cpf                TEXT,
    ativo              INTEGER NOT NULL DEFAULT 0,
    rua                TEXT,
    bairro             TEXT,
    cidade             TEXT,
    estado             TEXT,
    cep                TEXT,
    tel                TEXT,
    celular            TEXT,
    email              TEXT,
    obs                TEXT,
    senha              TEXT,
    caminho            TEXT,
    comissao           TEXT,
    impressaoexistente INTEGER NOT NULL DEFAULT 0,
    dedo               TEXT,
    ctps               TEXT,
    funcao             TEXT,
    salario            TEXT,
    sobra              INTEGER DEFAULT 0,
    niveldeacesso      INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS operadores_codigo ON operadores(codigo);
-- The number of the code (banco::valorCodigo as SQL reads it): the next code
-- and the window's steps read a neighbour or the highest, not every code.
CREATE INDEX IF NOT EXISTS operadores_codigonumero ON operadores(CAST(codigo AS INTEGER));
CREATE INDEX IF NOT EXISTS operadores_ativo ON operadores(ativo);

-- One row per operator with the 57 permissions, read and written by position:
-- codigo first, then permission 1 to 57 in order.
CREATE TABLE IF NOT EXISTS acesso (
    codigo      TEXT,
    permissao01 INTEGER NOT NULL DEFAULT 0,
    permissao02 INTEGER NOT NULL DEFAULT 0,
    permissao03 INTEGER NOT NULL DEFAULT 0,
    permissao04 INTEGER NOT NULL DEFAULT 0,
    permissao05 INTEGER NOT NULL DEFAULT 0,
    permissao06 INTEGER NOT NULL DEFAULT 0,
    permissao07 INTEGER NOT NULL DEFAULT 0,
    permissao08 INTEGER NOT NULL DEFAULT 0,
    permissao09 INTEGER NOT NULL DEFAULT 0,
    permissao10 INTEGER NOT NULL DEFAULT 0,
    permissao11 INTEGER NOT NULL DEFAULT 0,
    permissao12 INTEGER NOT NULL DEFAULT 0,
    permissao13 INTEGER NOT NULL DEFAULT 0,
    permissao14 INTEGER NOT NULL DEFAULT 0,
    permissao15 INTEGER NOT NULL DEFAULT 0,
    permissao16 INTEGER NOT NULL DEFAULT 0,
    permissao17 INTEGER NOT NULL DEFAULT 0,
    permissao18 INTEGER NOT NULL DEFAULT 0,
    permissao19 INTEGER NOT NULL DEFAULT 0,
    permissao20 INTEGER NOT NULL DEFAULT 0,
    permissao21 INTEGER NOT NULL DEFAULT 0,
    permissao22 INTEGER NOT NULL DEFAULT 0,
    permissao23 INTEGER NOT NULL DEFAULT 0,
    permissao24 INTEGER NOT NULL DEFAULT 0,
    permissao25 INTEGER NOT NULL DEFAULT 0,
    permissao26 INTEGER NOT NULL DEFAULT 0,
    permissao27 INTEGER NOT NULL DEFAULT 0,
    permissao28 INTEGER NOT NULL DEFAULT 0,
    permissao29 INTEGER NOT NULL DEFAULT 0,
    permissao30 INTEGER NOT NULL DEFAULT 0,
    permissao31 INTEGER NOT NULL DEFAULT 0,
    permissao32 INTEGER NOT NULL DEFAULT 0,
    permissao33 INTEGER NOT NULL DEFAULT 0,
    permissao34 INTEGER NOT NULL DEFAULT 0,
    permissao35 INTEGER NOT NULL DEFAULT 0,
    permissao36 INTEGER NOT NULL DEFAULT 0,
    permissao37 INTEGER NOT NULL DEFAULT 0,
    permissao38 INTEGER NOT NULL DEFAULT 0,
    permissao39 INTEGER NOT NULL DEFAULT 0,
    permissao40 INTEGER NOT NULL DEFAULT 0,
    permissao41 INTEGER NOT NULL DEFAULT 0,
    permissao42 INTEGER NOT NULL DEFAULT 0,
    permissao43 INTEGER NOT NULL DEFAULT 0,
    permissao44 INTEGER NOT NULL DEFAULT 0,
    permissao45 INTEGER NOT NULL DEFAULT 0,
    permissao46 INTEGER NOT NULL DEFAULT 0,
    permissao47 INTEGER NOT NULL DEFAULT 0,
    permissao48 INTEGER NOT NULL DEFAULT 0,
    permissao49 INTEGER NOT NULL DEFAULT 0,
    permissao50 INTEGER NOT NULL DEFAULT 0,
    permissao51 INTEGER NOT NULL DEFAULT 0,
    permissao52 INTEGER NOT NULL DEFAULT 0,
    permissao53 INTEGER NOT NULL DEFAULT 0,
    permissao54 INTEGER NOT NULL DEFAULT 0,
    permissao55 INTEGER NOT NULL DEFAULT 0,
    permissao56 INTEGER NOT NULL DEFAULT 0,
    permissao57 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS acesso_codigo ON acesso(codigo);

-- ---------------------------------------------------------------------------
-- tariffs/
-- ---------------------------------------------------------------------------

-- The one tariff row: charging mode 0-7 (kept as its text) and the prices
-- whose meaning depends on the mode. sobra is the row marker "1".
CREATE TABLE IF NOT EXISTS valores (
    sobra          TEXT,
    tipo           TEXT,
    valorhora      TEXT,
    pernoite       TEXT,
    iniciopernoite TEXT,
    fimpernoite    TEXT,
    tabela01       TEXT,
    tabela02       TEXT,
    tabela03       TEXT,
    tabela04       TEXT,
    tabela05       TEXT,
    tabela06       TEXT,
    tabela07       TEXT,
    tabela08       TEXT,
    tabela09       TEXT,
    tabela10       TEXT,
    tabela11       TEXT,
    tabela12       TEXT,
    tabela13       TEXT,
    tabela14       TEXT,
    tabela15       TEXT,
    tabela16       TEXT,
    tabela17       TEXT,
    tabela18       TEXT
);
CREATE INDEX IF NOT EXISTS valores_sobra ON valores(sobra);

-- The one row of the car park's own company data, used by the report header.
-- sobra is the row marker "1".
CREATE TABLE IF NOT EXISTS estacionamento (
    sobra       TEXT,
    razaosocial TEXT,
    fantasia    TEXT,
    cnpj        TEXT,
    responsavel TEXT,
    rua         TEXT,
    bairro      TEXT,
    cidade      TEXT,
    estado      TEXT,
    cep         TEXT,
    tel         TEXT,
    fax         TEXT,
    email       TEXT,
    site        TEXT
);
CREATE INDEX IF NOT EXISTS estacionamento_sobra ON estacionamento(sobra);

-- ---------------------------------------------------------------------------
-- yard/
-- ---------------------------------------------------------------------------

-- One row per vehicle entry, open (finalizado = 0) until the exit finishes it.
-- codigo is the yearly sequence "00012/26", also the receipt number.
CREATE TABLE IF NOT EXISTS entrada (
    codigo         TEXT,
    data           TEXT,
    hora           TEXT,
    placa          TEXT,
    operador       TEXT,
    tipo           TEXT,
    finalizado     INTEGER NOT NULL DEFAULT 0,
    sinal          TEXT,
    codigocliente  TEXT,
    codigodebarras TEXT
);
CREATE INDEX IF NOT EXISTS entrada_codigo ON entrada(codigo);
CREATE INDEX IF NOT EXISTS entrada_placa ON entrada(placa);
CREATE INDEX IF NOT EXISTS entrada_data ON entrada(data);
CREATE INDEX IF NOT EXISTS entrada_codigodebarras ON entrada(codigodebarras);
CREATE INDEX IF NOT EXISTS entrada_codigocliente ON entrada(codigocliente);
CREATE INDEX IF NOT EXISTS entrada_seqano ON entrada(substr(codigo, instr(codigo,'/')+1, 2), CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER));
-- The open entries by plate: whether a plate is in the yard, and the exit's
-- look-up of its entry. Queries say "finalizado = 0" so that it is used.
CREATE INDEX IF NOT EXISTS entrada_abertas ON entrada(placa) WHERE finalizado = 0;
-- The yard list: every column it shows of the open entries, so that it is
-- read from this index alone, not from rows scattered through years of
-- finished ones. finalizado is in it so that SQLite sees it covers the
-- query. The open entries need no index of the flag itself, whose two
-- values cost every entry and exit a write.
CREATE INDEX IF NOT EXISTS entrada_patio ON entrada(codigo, placa, hora, data, codigocliente, finalizado)
    WHERE finalizado = 0;
-- The open entries by plate as the program compares it
-- (placa::expressaoarmazenada): an older build stored "abc1234", a change of
-- vehicle handed on "XYZ-9876".
CREATE INDEX IF NOT EXISTS entrada_abertasarmazenada ON entrada(UPPER(REPLACE(REPLACE(REPLACE(placa, '-', ''), ' ', ''), '.', '')))
    WHERE finalizado = 0;

-- One row per vehicle exit, under the code of the entry it closes. An open
-- cash movement (fechado = 0) until the cash box is closed.
CREATE TABLE IF NOT EXISTS saida (
    codigo         TEXT,
    data           TEXT,
    hora           TEXT,
    placa          TEXT,
    valor          TEXT,
    operador       TEXT,
    codigodebarras TEXT,
    pagamento      TEXT,
    fechado        INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS saida_codigo ON saida(codigo);
CREATE INDEX IF NOT EXISTS saida_placa ON saida(placa);
CREATE INDEX IF NOT EXISTS saida_data ON saida(data);
CREATE INDEX IF NOT EXISTS saida_fechado ON saida(fechado);

-- ---------------------------------------------------------------------------
-- clients/
-- ---------------------------------------------------------------------------

-- Clients, companies (tipopessoa = 1) or persons. versao holds the birth
-- date. Names compare without regard to letter case.
CREATE TABLE IF NOT EXISTS clientes (
    codigo       TEXT,
    razaosocial  TEXT COLLATE NOCASE,
    bairro       TEXT,
    cep          TEXT,
    cgc          TEXT,
    cidade       TEXT,
    cnpj         TEXT,
    email        TEXT,
    fantasia     TEXT,
    fax          TEXT,
    responsavel  TEXT,
    rua          TEXT,
    versao       TEXT,
    tel          TEXT,
    estado       TEXT,
    internet     TEXT,
    msn          TEXT,
    datacadastro TEXT,
    obs          TEXT,
    tipopessoa   INTEGER NOT NULL DEFAULT 0,
    banco1       TEXT,
    banco2       TEXT,
    agencia1     TEXT,
    agencia2     TEXT,
    conta1       TEXT,
    conta2       TEXT,
    trabalho     TEXT,
    teltrabalho  TEXT,
    profissao    TEXT,
    salario2     TEXT,
    estadocivil  TEXT,
    filiacao     TEXT,
    conjuge      TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS clientes_codigo ON clientes(codigo);
-- The number of the code (banco::valorCodigo as SQL reads it): the next code
-- and the window's steps read a neighbour or the highest, not every code.
CREATE INDEX IF NOT EXISTS clientes_codigonumero ON clientes(CAST(codigo AS INTEGER));
CREATE INDEX IF NOT EXISTS clientes_razaosocial ON clientes(razaosocial);

-- Registered vehicles, each optionally tied to a client by codcliente.
-- The program stores no plate twice (older rows may repeat one). tipo holds
-- the vehicle-type code ("0" Carro .. "4" Outro), combustivel a list position.
-- barras, nome, tel and nascimento are only searched, never written.
CREATE TABLE IF NOT EXISTS veiculos (
    codigo       TEXT,
    placa        TEXT,
    datacadastro TEXT,
    codcliente   TEXT,
    combustivel  TEXT,
    oleo         TEXT,
    ltsoleo      TEXT,
    fabricante   TEXT,
    marca        TEXT,
    ano          TEXT,
    potencia     TEXT,
    cor          TEXT,
    tipo         TEXT,
    barras       TEXT,
    nome         TEXT,
    tel          TEXT,
    nascimento   TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS veiculos_codigo ON veiculos(codigo);
CREATE INDEX IF NOT EXISTS veiculos_placa ON veiculos(placa);
-- The plate as the program compares it (placa::expressaoarmazenada): older
-- builds stored "abc-1234", the counter types ABC1234.
CREATE INDEX IF NOT EXISTS veiculos_placaarmazenada ON veiculos(UPPER(REPLACE(REPLACE(REPLACE(placa, '-', ''), ' ', ''), '.', '')));
-- The number of the code, as the next code is worked out (banco::proximoCodigo):
-- a vehicle added reads its highest instead of every code, a step of the
-- window its neighbour.
CREATE INDEX IF NOT EXISTS veiculos_codigonumero ON veiculos(CAST(codigo AS INTEGER));
CREATE INDEX IF NOT EXISTS veiculos_codcliente ON veiculos(codcliente);
CREATE INDEX IF NOT EXISTS veiculos_barras ON veiculos(barras);

-- ---------------------------------------------------------------------------
-- subscribers/
-- ---------------------------------------------------------------------------

-- Subscriber contracts, one per client and plate (serial is the plate).
-- descricao and codsoftware are kept but nothing writes them.
CREATE TABLE IF NOT EXISTS mensalidades (
    codigo        TEXT,
    serial        TEXT,
    datacadastro  TEXT,
    codigocliente TEXT,
    nomecliente   TEXT,
    expira        TEXT,
    valor         TEXT,
    vencimento    TEXT,
    confirmado    INTEGER NOT NULL DEFAULT 0,
    cancelado     INTEGER NOT NULL DEFAULT 0,
    historico     TEXT,
    codsoftware   TEXT,
    descricao     TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS mensalidades_codigo ON mensalidades(codigo);
-- The number of the code (banco::valorCodigo as SQL reads it): the next code
-- and the window's steps read a neighbour or the highest, not every code.
CREATE INDEX IF NOT EXISTS mensalidades_codigonumero ON mensalidades(CAST(codigo AS INTEGER));
CREATE INDEX IF NOT EXISTS mensalidades_codigocliente ON mensalidades(codigocliente);
CREATE INDEX IF NOT EXISTS mensalidades_serial ON mensalidades(serial);
CREATE INDEX IF NOT EXISTS mensalidades_serialarmazenado ON mensalidades(UPPER(REPLACE(REPLACE(REPLACE(serial, '-', ''), ' ', ''), '.', '')));

-- One row per monthly payment received, an open cash movement (fechado = 0)
-- until the cash box is closed. codigo is the yearly sequence "00012/26",
-- refmesano the month paid as "mmyyyy". nome is searched, never written.
CREATE TABLE IF NOT EXISTS mensal (
    codigo        TEXT,
    operador      TEXT,
    codigocliente TEXT,
    datapagamento TEXT,
    diavencimento TEXT,
    valorpago     TEXT,
    valornormal   TEXT,
    refmesano     TEXT,
    codigoservico TEXT,
    placa         TEXT,
    fechado       INTEGER NOT NULL DEFAULT 0,
    nome          TEXT
);
CREATE INDEX IF NOT EXISTS mensal_codigo ON mensal(codigo);
CREATE INDEX IF NOT EXISTS mensal_codigocliente ON mensal(codigocliente);
CREATE INDEX IF NOT EXISTS mensal_datapagamento ON mensal(datapagamento);
CREATE INDEX IF NOT EXISTS mensal_diavencimento ON mensal(diavencimento);
CREATE INDEX IF NOT EXISTS mensal_fechado ON mensal(fechado);
CREATE INDEX IF NOT EXISTS mensal_seqano ON mensal(substr(codigo, instr(codigo,'/')+1, 2), CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER));

-- ---------------------------------------------------------------------------
-- cashbox/
-- ---------------------------------------------------------------------------

-- Cash box openings (tipo 0) and capital injections (tipo 1), open cash
-- movements (fechado = 0) until the box is closed. codigo is the yearly
-- sequence "00012/26".
CREATE TABLE IF NOT EXISTS injecao (
    codigo    TEXT,
    operador  TEXT,
    valor     TEXT,
    tipo      INTEGER,
    data      TEXT,
    descricao TEXT,
    fechado   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS injecao_codigo ON injecao(codigo);
CREATE INDEX IF NOT EXISTS injecao_data ON injecao(data);
CREATE INDEX IF NOT EXISTS injecao_fechado ON injecao(fechado);
CREATE INDEX IF NOT EXISTS injecao_seqano ON injecao(substr(codigo, instr(codigo,'/')+1, 2), CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER));

-- Cash box closings (tipo 0) and capital withdrawals (tipo 1), open cash
-- movements (fechado = 0) until the box is closed. codigo is the yearly
-- sequence "00012/26".
CREATE TABLE IF NOT EXISTS sangria (
    codigo    TEXT,
    operador  TEXT,
    valor     TEXT,
    tipo      INTEGER,
    data      TEXT,
    descricao TEXT,
    fechado   INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS sangria_codigo ON sangria(codigo);
CREATE INDEX IF NOT EXISTS sangria_data ON sangria(data);
CREATE INDEX IF NOT EXISTS sangria_fechado ON sangria(fechado);
CREATE INDEX IF NOT EXISTS sangria_seqano ON sangria(substr(codigo, instr(codigo,'/')+1, 2), CAST(substr(codigo, 1, instr(codigo,'/')-1) AS INTEGER));

-- ---------------------------------------------------------------------------
-- payables/
-- ---------------------------------------------------------------------------

-- Accounts payable, open until settled (baixado = 1). caixa freezes an
-- account taken into a cash closing. banco is only read, funcionario is
-- always written empty.
CREATE TABLE IF NOT EXISTS apagar (
    codigo           TEXT,
    descricao        TEXT,
    valor            TEXT,
    vencimento       TEXT,
    baixado          INTEGER NOT NULL DEFAULT 0,
    documento        TEXT,
    datapagamento    TEXT,
    banco            TEXT,
    contacorrente    TEXT,
    agencia          TEXT,
    tipopagamento    TEXT,
    codigofornecedor TEXT,
    datacadastro     TEXT,
    caixa            INTEGER NOT NULL DEFAULT 0,
    recebido         INTEGER NOT NULL DEFAULT 0,
    funcionario      TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS apagar_codigo ON apagar(codigo);
-- The number of the code (banco::valorCodigo as SQL reads it): the next code
-- and the window's steps read a neighbour or the highest, not every code.
CREATE INDEX IF NOT EXISTS apagar_codigonumero ON apagar(CAST(codigo AS INTEGER));
CREATE INDEX IF NOT EXISTS apagar_baixado ON apagar(baixado);

-- Suppliers of the accounts payable, companies (tipopessoa = 1) or persons.
CREATE TABLE IF NOT EXISTS fornecedores (
    codigo        TEXT,
    razaosocial   TEXT,
    fantasia      TEXT,
    responsavel   TEXT,
    cnpj          TEXT,
    cgc           TEXT,
    tipopessoa    INTEGER NOT NULL DEFAULT 0,
    rua           TEXT,
    bairro        TEXT,
    cidade        TEXT,
    estado        TEXT,
    cep           TEXT,
    tel           TEXT,
    fax           TEXT,
    email         TEXT,
    internet      TEXT,
    msn           TEXT,
    datacadastro  TEXT,
    obs           TEXT,
    banco1        TEXT,
    agencia1      TEXT,
    conta1        TEXT,
    banco2        TEXT,
    agencia2      TEXT,
    conta2        TEXT,
    vendedor      TEXT,
    telvendedor   TEXT,
    emailvendedor TEXT,
    msnvendedor   TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS fornecedores_codigo ON fornecedores(codigo);
-- The number of the code (banco::valorCodigo as SQL reads it): the next code
-- and the window's steps read a neighbour or the highest, not every code.
CREATE INDEX IF NOT EXISTS fornecedores_codigonumero ON fornecedores(CAST(codigo AS INTEGER));

-- Payment methods of the accounts payable: in one go or by instalments,
-- discount rules and the payment kind they stand for.
CREATE TABLE IF NOT EXISTS pagamentos (
    codigo            TEXT,
    descricao         TEXT,
    avista            INTEGER NOT NULL DEFAULT 0,
    descontopermitido INTEGER NOT NULL DEFAULT 0,
    descontoauto      INTEGER NOT NULL DEFAULT 0,
    numparcelas       TEXT,
    diasparaparcela1  TEXT,
    desconto          TEXT,
    diasparcelas      TEXT,
    tiporecebimento   TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS pagamentos_codigo ON pagamentos(codigo);
-- The number of the code (banco::valorCodigo as SQL reads it): the next code
-- and the window's steps read a neighbour or the highest, not every code.
CREATE INDEX IF NOT EXISTS pagamentos_codigonumero ON pagamentos(CAST(codigo AS INTEGER));

-- ---------------------------------------------------------------------------
-- What a new data folder starts with (never added to a table that has rows)
-- ---------------------------------------------------------------------------

-- The tariff the settings window shows before anything was saved: by the hour,
-- 5,00 the hour, the overnight and every hour of the table.
INSERT INTO valores (sobra, tipo, valorhora, pernoite, tabela01, tabela02, tabela03, tabela04, tabela05, tabela06,
                     tabela07, tabela08, tabela09, tabela10, tabela11, tabela12, tabela13, tabela14)
SELECT '1', '0', '5,00', '5,00', '5,00', '5,00', '5,00', '5,00', '5,00', '5,00',
       '5,00', '5,00', '5,00', '5,00', '5,00', '5,00', '5,00', '5,00'
WHERE NOT EXISTS (SELECT 1 FROM valores);

-- The payment method every data folder has, in cash, which the payment-method
-- window keeps from being changed or deleted.
INSERT INTO pagamentos (codigo, descricao, avista, descontopermitido, descontoauto, numparcelas, diasparaparcela1,
                        desconto, diasparcelas, tiporecebimento)
SELECT '0001', 'Dinheiro Á Vista', 1, 0, 0, '00', '00', '00', '00', 'Dinheiro - 001'
WHERE NOT EXISTS (SELECT 1 FROM pagamentos);
