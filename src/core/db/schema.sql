-- Layout of the books. Money columns hold fen (INTEGER), dates ISO text yyyy-mm-dd,
-- yes/no columns INTEGER 0/1. Readers filter with hr<>1 and hrfix<>1, which a NULL
-- would fail, so every reversal flag defaults to 0.

CREATE TABLE setting (
    setname TEXT NOT NULL,
    restr TEXT
);
CREATE UNIQUE INDEX setting_setname ON setting(setname);

CREATE TABLE customer_members (
    职员编号 TEXT,
    职员姓名 TEXT,
    pw TEXT,
    pro TEXT,
    权限 TEXT,
    联系电话 TEXT,
    部门 TEXT,
    联系地址 TEXT,
    银行帐号 TEXT,
    备注 TEXT
);
CREATE INDEX customer_members_职员编号 ON customer_members(职员编号);

CREATE TABLE customer_qx (
    xh TEXT,
    允许当前选择的员工登录Ledgoraqx INTEGER NOT NULL DEFAULT 0,
    期初建帐qx INTEGER NOT NULL DEFAULT 0,
    收入单qx INTEGER NOT NULL DEFAULT 0,
    现金支出qx INTEGER NOT NULL DEFAULT 0,
    往来支出qx INTEGER NOT NULL DEFAULT 0,
    收款单qx INTEGER NOT NULL DEFAULT 0,
    付款单qx INTEGER NOT NULL DEFAULT 0,
    提现转帐qx INTEGER NOT NULL DEFAULT 0,
    统计与报表qx INTEGER NOT NULL DEFAULT 0,
    月年结算qx INTEGER NOT NULL DEFAULT 0,
    科目设置qx INTEGER NOT NULL DEFAULT 0,
    数据备份与恢复qx INTEGER NOT NULL DEFAULT 0,
    系统设置qx INTEGER NOT NULL DEFAULT 0,
    往来单位qx INTEGER NOT NULL DEFAULT 0,
    内部职员qx INTEGER NOT NULL DEFAULT 0,
    草稿qx INTEGER NOT NULL DEFAULT 0,
    admin INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX customer_qx_xh ON customer_qx(xh);

CREATE TABLE customer_bm (
    部门 TEXT
);

CREATE TABLE customer_coinfo (
    cname TEXT,
    cval TEXT
);

CREATE TABLE customer_prtset (
    prt_dj INTEGER,
    prt_rq INTEGER,
    prt_wldw INTEGER,
    prt_dz INTEGER,
    prt_dh INTEGER,
    prt_jsr INTEGER,
    prt_sm INTEGER,
    prt_lry TEXT,
    paperwidth REAL,
    paperheight REAL,
    paper_topm REAL,
    paper_leftm REAL,
    paper_rightm REAL,
    paper_bottomm REAL
);

CREATE TABLE customer_prtsm (
    cont TEXT
);

CREATE TABLE customer_kjkm (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parentid TEXT,
    pro TEXT,
    科目全名 TEXT,
    sys TEXT NOT NULL DEFAULT '0',
    备注 TEXT
);
CREATE INDEX customer_kjkm_parentid ON customer_kjkm(parentid);

-- The default subject tree that a rebuild copies back into customer_kjkm.
CREATE TABLE customer_kjkmbackup (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parentid TEXT,
    pro TEXT,
    科目全名 TEXT,
    sys TEXT NOT NULL DEFAULT '0',
    备注 TEXT
);

CREATE TABLE customer_wldw (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    parentid TEXT,
    pro TEXT,
    sys TEXT NOT NULL DEFAULT '0',
    单位名称 TEXT,
    简称 TEXT,
    联系电话 TEXT,
    税号 TEXT,
    联系人 TEXT,
    银行帐号 TEXT,
    联系地址 TEXT,
    备注 TEXT,
    jsum INTEGER NOT NULL DEFAULT 0,
    dsum INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX customer_wldw_简称 ON customer_wldw(简称);
CREATE INDEX customer_wldw_parentid ON customer_wldw(parentid);

CREATE TABLE Temployee (
    FClientName TEXT,
    FSerialNo TEXT,
    FCompanyTel TEXT,
    FtaxNO TEXT,
    FLinkman TEXT,
    FBankNO TEXT,
    FCompanyAdd TEXT,
    FBewrite TEXT,
    parentid TEXT,
    selfid TEXT,
    sys TEXT,
    pro TEXT,
    FClientClass TEXT,
    Fsex TEXT,
    FNY TEXT,
    FDegree TEXT,
    FFlag TEXT,
    Fint TEXT,
    Fcalltime TEXT,
    FCreatetime TEXT,
    FBirthday TEXT,
    khflag TEXT
);
CREATE INDEX Temployee_selfid ON Temployee(selfid);
CREATE INDEX Temployee_FSerialNo ON Temployee(FSerialNo);

CREATE TABLE customer_lc (
    编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    日期 TEXT,
    单据编号 TEXT,
    单据类型 TEXT,
    说明 TEXT,
    经手人 TEXT,
    d_ghdw TEXT,
    d_sm TEXT,
    d_zy TEXT,
    d_data TEXT,
    pro TEXT,
    d_id TEXT,
    d_wldwid TEXT,
    d_je INTEGER,
    d_zh TEXT,
    hr INTEGER NOT NULL DEFAULT 0,
    hrfix INTEGER NOT NULL DEFAULT 0,
    typer TEXT,
    typer_xh TEXT,
    typer_name TEXT
);
CREATE INDEX customer_lc_单据编号 ON customer_lc(单据编号);
-- One voucher per number; the rows a red reversal adds (hrfix=1) repeat the reversed voucher's number.
CREATE UNIQUE INDEX customer_lc_单据编号_unique ON customer_lc(单据编号) WHERE hrfix=0;

CREATE TABLE customer_cg (
    编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    日期 TEXT,
    单据编号 TEXT,
    单据类型 TEXT,
    说明 TEXT,
    经手人 TEXT,
    d_ghdw TEXT,
    d_sm TEXT,
    d_zy TEXT,
    d_data TEXT,
    pro TEXT,
    d_id TEXT,
    d_wldwid TEXT,
    d_je INTEGER,
    d_zh TEXT,
    typer TEXT,
    typer_xh TEXT,
    typer_name TEXT
);
CREATE INDEX customer_cg_单据编号 ON customer_cg(单据编号);

CREATE TABLE customer_thchexec (
    单据编号 TEXT
);
CREATE INDEX customer_thchexec_单据编号 ON customer_thchexec(单据编号);

CREATE TABLE customer_lsz_xj (
    帐款编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    录入时间 TEXT,
    客户名称 TEXT,
    收支种类 TEXT,
    金额 INTEGER,
    余额 INTEGER,
    类别 TEXT,
    操作员 TEXT,
    备注 TEXT,
    单据编号 TEXT,
    realje INTEGER,
    yfys TEXT,
    摘要 TEXT,
    softcraft TEXT,
    hr INTEGER NOT NULL DEFAULT 0,
    hrfix INTEGER NOT NULL DEFAULT 0,
    typer TEXT,
    typer_xh TEXT,
    typer_name TEXT
);
CREATE INDEX customer_lsz_xj_录入时间 ON customer_lsz_xj(录入时间);
CREATE INDEX customer_lsz_xj_单据编号 ON customer_lsz_xj(单据编号);

CREATE TABLE customer_lsz_bank (
    帐款编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    录入时间 TEXT,
    客户名称 TEXT,
    收支种类 TEXT,
    金额 INTEGER,
    余额 INTEGER,
    类别 TEXT,
    操作员 TEXT,
    备注 TEXT,
    单据编号 TEXT,
    realje INTEGER,
    yfys TEXT,
    摘要 TEXT,
    softcraft TEXT,
    hr INTEGER NOT NULL DEFAULT 0,
    hrfix INTEGER NOT NULL DEFAULT 0,
    typer TEXT,
    typer_xh TEXT,
    typer_name TEXT
);
CREATE INDEX customer_lsz_bank_录入时间 ON customer_lsz_bank(录入时间);
CREATE INDEX customer_lsz_bank_单据编号 ON customer_lsz_bank(单据编号);

-- Same layout as the cash and bank ledgers, plus the category key.
CREATE TABLE customer_lsz_total (
    帐款编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    录入时间 TEXT,
    客户名称 TEXT,
    收支种类 TEXT,
    金额 INTEGER,
    余额 INTEGER,
    类别 TEXT,
    操作员 TEXT,
    备注 TEXT,
    单据编号 TEXT,
    realje INTEGER,
    yfys TEXT,
    摘要 TEXT,
    softcraft TEXT,
    kmid TEXT,
    hr INTEGER NOT NULL DEFAULT 0,
    hrfix INTEGER NOT NULL DEFAULT 0,
    typer TEXT,
    typer_xh TEXT,
    typer_name TEXT
);
CREATE INDEX customer_lsz_total_录入时间 ON customer_lsz_total(录入时间);
CREATE INDEX customer_lsz_total_kmid ON customer_lsz_total(kmid);
CREATE INDEX customer_lsz_total_单据编号 ON customer_lsz_total(单据编号);

CREATE TABLE customer_lsz_wlfx (
    编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    idate TEXT,
    djno TEXT,
    zy TEXT,
    j INTEGER NOT NULL DEFAULT 0,
    d INTEGER NOT NULL DEFAULT 0,
    ye INTEGER,
    showdate TEXT,
    wldwid TEXT,
    hr INTEGER NOT NULL DEFAULT 0
);
-- Covering index: every partner's balance in one grouped pass without reading the rows.
CREATE INDEX customer_lsz_wlfx_wldwid_j_d ON customer_lsz_wlfx(wldwid, j, d);
CREATE INDEX customer_lsz_wlfx_wldwid_idate ON customer_lsz_wlfx(wldwid, idate);
CREATE INDEX customer_lsz_wlfx_djno ON customer_lsz_wlfx(djno);
CREATE INDEX customer_lsz_wlfx_idate ON customer_lsz_wlfx(idate);

CREATE TABLE customer_yjlist (
    编号 INTEGER PRIMARY KEY AUTOINCREMENT,
    monthname TEXT,
    istartdate TEXT,
    ienddate TEXT,
    xsybbtablename TEXT
);

CREATE TABLE customer_yjbackup (
    idatestart TEXT,
    idatename TEXT,
    syb_backup TEXT,
    zcb_backup TEXT,
    idateend TEXT,
    syb_kmidlist TEXT,
    zc_gdzclist TEXT
);

-- Who works on server books now: each program's seat connection (its server process), user, computer and
-- since when. Rows of programs that are gone are skipped by the seats' locks and cleared by the next one.
CREATE TABLE customer_seats (
    pid INTEGER,
    username TEXT,
    computer TEXT,
    since TEXT
);

-- What each month-end leaves for the next: the categories' year sums and the partners' balances at its end.
CREATE TABLE customer_yjsums (
    idateend TEXT PRIMARY KEY,
    sums TEXT
);

-- Bank reconciliation: the bank's statement lines as imported (amounts in fen, in = into the account), each
-- line ticked against the bank-ledger rows (帐款编号) it stands for, the banks' file templates, and the right
-- to do it, kept apart from customer_qx.
CREATE TABLE customer_bank_statement (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    idate TEXT NOT NULL,
    serial TEXT,
    summary TEXT,
    counterparty TEXT,
    amount_in INTEGER NOT NULL DEFAULT 0,
    amount_out INTEGER NOT NULL DEFAULT 0,
    balance INTEGER NOT NULL DEFAULT 0,
    imported TEXT
);
CREATE INDEX customer_bank_statement_idate ON customer_bank_statement(idate);
CREATE INDEX customer_bank_statement_serial ON customer_bank_statement(serial);
CREATE TABLE customer_bank_ticks (
    statement_id INTEGER NOT NULL,
    ledger_id INTEGER NOT NULL,
    how TEXT
);
CREATE UNIQUE INDEX customer_bank_ticks_ledger ON customer_bank_ticks(ledger_id);
CREATE INDEX customer_bank_ticks_statement ON customer_bank_ticks(statement_id);
CREATE TABLE customer_bank_templates (
    name TEXT PRIMARY KEY,
    columns TEXT
);
CREATE TABLE customer_bank_qx (
    xh TEXT PRIMARY KEY,
    银行对账qx INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE customer_backupyearlist (
    yearname TEXT,
    yearstart TEXT,
    yearend TEXT,
    tableahead TEXT
);

CREATE TABLE customer_wlz (
    单位全名 TEXT,
    应收款 INTEGER,
    应付款 INTEGER,
    wldwid TEXT
);

CREATE TABLE customer_sybsum (
    selfid TEXT,
    je INTEGER
);

CREATE TABLE customer_stats_xsybb (
    spname TEXT,
    selfid TEXT,
    parentid TEXT,
    cs TEXT,
    xscount REAL,
    xsjj REAL,
    xsje INTEGER,
    lr INTEGER,
    xscounthj REAL,
    xsjjhj REAL,
    xsjehj INTEGER,
    lrhj INTEGER
);

CREATE TABLE customer_lsz_xjrj (
    单据编号 TEXT,
    收支种类 TEXT,
    摘要 TEXT,
    类别 TEXT,
    金额 INTEGER
);

CREATE TABLE customer_stats_xjrjfk (
    单据编号 TEXT,
    收支种类 TEXT,
    摘要 TEXT,
    类别 TEXT,
    金额 INTEGER
);

-- Stock, sales and fixed-asset tables: only the closing statements and the rebuild touch them.

CREATE TABLE customer_kucun (
    期初总价 INTEGER,
    ckid TEXT,
    delsy TEXT
);

CREATE TABLE customer_kctree (
    classname TEXT,
    parentid TEXT,
    pro TEXT,
    cs TEXT,
    selfid TEXT
);

CREATE TABLE customer_gdzc (
    classname TEXT,
    parentid TEXT,
    selfid TEXT
);

CREATE TABLE customer_lsz_gdzc (
    gdzc_id TEXT,
    idate TEXT,
    j INTEGER NOT NULL DEFAULT 0,
    d INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE customer_lsz_xs (
    selfid TEXT,
    cs TEXT,
    idate TEXT,
    icount REAL,
    dj REAL,
    zj INTEGER,
    lrsum INTEGER,
    spname TEXT,
    parentid TEXT,
    hr INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE customer_lsz_jh (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_lsz_bs (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_lsz_by (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_lsz_jhth (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_lsz_xsth (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_lsz_combo (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_ck (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_ckbackup (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_products (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_prod_class (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE TCalendar (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE TFollow (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE TMessage (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE TQuestion (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE tsvmix (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE TVendition (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_crm_monthplannertitle (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_crm_qtel (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_crm_qtelresult (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_currentyear_khxs (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_currentyear_spxsindex (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_currentyear_yglrindex (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_fav (id INTEGER PRIMARY KEY AUTOINCREMENT);
CREATE TABLE customer_backyear_sybzc (id INTEGER PRIMARY KEY AUTOINCREMENT);
