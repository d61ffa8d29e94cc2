-- Initial content of new books. Runs right after schema.sql. The super user's password
-- digest is written afterwards by the program, from configuration.

-- Subject tree. The statement roots 1 to 4 sit at the top. The accounts 24 and 25 and the
-- other asset lines hang under 1, payables under 2, and the two category roots under
-- the income and expense roots. A child needs a higher id than its parent, because the
-- trees are built in one pass in id order.
INSERT INTO customer_kjkm (id, parentid, pro, 科目全名, sys, 备注) VALUES
    (1, 'mother', 'class', '资产合计', '1', ''),
    (2, 'mother', 'class', '负债合计', '1', ''),
    (3, 'mother', 'class', '收入类', '1', ''),
    (4, 'mother', 'class', '支出类', '1', ''),
    (22, '1', 'class', '库存商品总值', '1', ''),
    (23, '1', 'class', '固定资产', '1', ''),
    (24, '1', 'class', '现金', '1', ''),
    (25, '1', 'class', '银行存款', '1', ''),
    (27, '1', 'class', '应收款', '1', ''),
    (29, '2', 'class', '应付款', '1', ''),
    (39, '3', 'class', '其它收入', '1', ''),
    (40, '39', 'class', '销售收入', '0', ''),
    (41, '39', 'class', '服务收入', '0', ''),
    (42, '39', 'class', '租金收入', '0', ''),
    (43, '39', 'class', '利息收入', '0', ''),
    (44, '39', 'class', '补贴收入', '0', ''),
    (45, '39', 'class', '其他收入', '0', ''),
    (47, '4', 'class', '费用支出', '1', ''),
    (48, '47', 'class', '进货成本', '0', ''),
    (49, '47', 'class', '人员费用', '0', ''),
    (50, '49', 'class', '工资', '0', ''),
    (51, '49', 'class', '奖金', '0', ''),
    (52, '49', 'class', '社会保险', '0', ''),
    (53, '47', 'class', '房租', '0', ''),
    (54, '47', 'class', '水电费', '0', ''),
    (55, '47', 'class', '办公费', '0', ''),
    (56, '47', 'class', '通讯费', '0', ''),
    (57, '47', 'class', '交通费', '0', ''),
    (58, '47', 'class', '差旅费', '0', ''),
    (59, '47', 'class', '招待费', '0', ''),
    (60, '47', 'class', '广告费', '0', ''),
    (61, '47', 'class', '维修费', '0', ''),
    (62, '47', 'class', '税费', '0', ''),
    (63, '47', 'class', '银行手续费', '0', ''),
    (64, '47', 'class', '其他支出', '0', '');

INSERT INTO customer_kjkmbackup SELECT * FROM customer_kjkm;

INSERT INTO customer_wldw (id, parentid, pro, sys, 单位名称, 简称, 联系电话, 税号, 联系人, 银行帐号, 联系地址, 备注) VALUES
    (22, 'mother', 'class', '1', '成交客户', '-', '-', '-', '-', '-', '-', '-'),
    (24, 'mother', 'class', '1', '潜在客户', '-', '-', '-', '-', '-', '-', '-');

-- Paper and margins in millimetres: a half-height continuous voucher form.
INSERT INTO customer_prtset (prt_dj, prt_rq, prt_wldw, prt_dz, prt_dh, prt_jsr, prt_sm, prt_lry,
                             paperwidth, paperheight, paper_topm, paper_leftm, paper_rightm, paper_bottomm)
    VALUES (1, 1, 1, 1, 1, 1, 1, '1', 241, 140, 10, 10, 10, 10);

INSERT INTO customer_coinfo (cname, cval) VALUES
    ('公司名称', ''),
    ('地址', ''),
    ('电话', '');

-- Free_Curver is left out: the first start inserts it with the running version.
INSERT INTO setting (setname, restr) VALUES
    ('createion', '0'),
    ('opendate', ''),
    ('lastjc', ''),
    ('jccount', '0'),
    ('initcash', '0'),
    ('yecash', '0'),
    ('initbankmoney', '0'),
    ('bankmoney', '0'),
    ('okandprint', '0'),
    ('btfontname', '宋体'),
    ('btfontsize', '13'),
    ('mxfontname', '宋体'),
    ('mxfontsize', '12'),
    ('backuppath', ''),
    ('compresslevel', '2'),
    ('internetdatetime', '0'),
    ('ysksx', '0'),
    ('yfksx', '0'),
    ('logo_ext', ''),
    ('logo_trans', '0'),
    ('winstate', '1'),
    ('news', ''),
    ('kjkmID_yhje', '9527'),
    ('dbver', '1.66'),
    ('wizzard', '1');

INSERT INTO customer_members (职员编号, 职员姓名, pw, pro, 权限) VALUES
    ('admin', '超级管理员', '', 'sys', '超级管理员');

INSERT INTO customer_gdzc (classname, parentid, selfid) VALUES ('固定资产', '1', '23');

INSERT INTO customer_kctree (classname, parentid, pro, cs, selfid) VALUES
    ('生产组装商品', 'mother', 'customer', 'customer', '159205206');
