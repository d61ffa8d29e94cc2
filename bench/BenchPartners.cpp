/*
 * Generates partner groups and partners for benchmark books, writing each partner twice. One row
 * goes into customer_wldw, and a matching Temployee profile points back to it through selfid.
 * Groups are inserted first, so each partner can hang under a randomly chosen group and take on
 * that group's profile kind. Names are unique within one call because each partner takes a
 * distinct shuffled combination, and numbers are redrawn until unused. All randomness comes from
 * the caller's generator, so a fixed seed yields the same books.
 */
#include "BenchPartners.h"

#include "db/Database.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace ledgora::bench {

std::vector<BenchPartners::Partner> BenchPartners::create(Database &db, int count, const QString &createdOn,
                                                          std::mt19937_64 &rng) {
    // below(n) returns a uniform value in [0, n-1]; n must be at least 1.
    auto below = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const QStringList cities =
        QStringLiteral("北京 上海 广州 深圳 杭州 南京 苏州 成都 重庆 武汉 西安 天津 长沙 郑州 "
                       "青岛 厦门 宁波 合肥 福州 济南 沈阳 大连 昆明 无锡")
            .split(QLatin1Char(' '));
    const QStringList cores =
        QStringLiteral("华信 恒达 鑫源 宏图 万通 永盛 金桥 瑞丰 天成 东方 博远 利民 新航 嘉禾 "
                       "锦程 兴隆 正大 安泰 盛世 光明 海川 长虹 德润 汇丰 富源 启明 诚信 卓越 "
                       "明辉 腾达 佳和 凯旋 远景 和谐 众合 祥瑞 君安 同创 信德 惠通")
            .split(QLatin1Char(' '));
    const QStringList trades =
        QStringLiteral("商贸 电子 建材 食品 物流 科技 服装 机械 印刷 化工 家具 五金 医药")
            .split(QLatin1Char(' '));
    const QStringList suffixes = {QStringLiteral("有限公司"), QStringLiteral("有限责任公司"),
                                  QStringLiteral("商行")};
    const QStringList contacts =
        QStringLiteral("王经理 李总 张会计 刘主任 陈先生 杨女士 赵出纳 黄经理").split(QLatin1Char(' '));

    // Groups under the two fixed categories, the way the partner window adds them.
    Statement group = db.prepare(QStringLiteral(
        "INSERT INTO customer_wldw (单位名称, 简称, 联系电话, 税号, 联系人, 银行帐号, 联系地址, 备注, "
        "parentid, sys, pro) VALUES (?, '-', '-', '-', '-', '-', '-', '-', ?, '0', 'class')"));
    // Id of the inserted group row and the profile kind its partners inherit.
    struct Group {
        qint64 id;
        QString profile;
    };
    std::vector<Group> groups;
    const QStringList regions =
        QStringLiteral("华东 华南 华北 华中 西南 西北 东北 海外").split(QLatin1Char(' '));
    // Eight region groups go under parentid 22, then three more under 24: eleven groups in all.
    for (const QString &region : regions) {
        group.bindAll({region + QStringLiteral("客户"), QStringLiteral("22")});
        group.exec();
        groups.push_back({db.lastInsertId(), QStringLiteral("成交客户")});
    }
    for (const QString &name :
         {QStringLiteral("展会线索"), QStringLiteral("网络询价"), QStringLiteral("同行介绍")}) {
        group.bindAll({name, QStringLiteral("24")});
        group.exec();
        groups.push_back({db.lastInsertId(), QStringLiteral("潜在客户")});
    }

    Statement partner = db.prepare(QStringLiteral(
        "INSERT INTO customer_wldw (单位名称, 简称, 联系电话, 税号, 联系人, 银行帐号, 联系地址, 备注, "
        "parentid, sys, pro) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 'det')"));
    Statement profile = db.prepare(QStringLiteral(
        "INSERT INTO Temployee (FClientName, FSerialNo, FCompanyTel, FtaxNO, FLinkman, FBankNO, FCompanyAdd, "
        "FBewrite, parentid, selfid, sys, pro, FClientClass, Fsex, FNY, FDegree, FFlag, Fint, Fcalltime, "
        "FCreatetime, FBirthday, khflag) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0', 'det', ?, '男', '否', '请选择', 'Y', '2', ?, ?, ?, ?)"));

    // 24 cities × 40 cores × 13 trades × 3 suffixes gives 37,440 combinations. count must not
    // exceed that, because partner i takes shuffled index i without a bounds check.
    std::vector<int> combos(
        static_cast<std::size_t>(cities.size() * cores.size() * trades.size() * suffixes.size()));
    for (std::size_t i = 0; i < combos.size(); ++i)
        combos[i] = static_cast<int>(i);
    std::shuffle(combos.begin(), combos.end(), rng);
    std::vector<Partner> partners;
    partners.reserve(static_cast<std::size_t>(count));
    QSet<QString> numbers;
    for (int i = 0; i < count; ++i) {
        // Decodes the index as mixed-radix digits. For example, c = 1000 gives city 1000 % 24 = 16
        // and leaves c = 41; that gives core 1 and leaves c = 1; that gives trade 1 and leaves c =
        // 0, so the suffix is 0.
        int c = combos[static_cast<std::size_t>(i)];
        const QString city = cities.at(c % cities.size());
        c /= static_cast<int>(cities.size());
        const QString core = cores.at(c % cores.size());
        c /= static_cast<int>(cores.size());
        const QString trade = trades.at(c % trades.size());
        c /= static_cast<int>(trades.size());
        const QString name = city + core + trade + suffixes.at(c % suffixes.size());
        QString number;
        // The number is C followed by eight random digits, redrawn until it is unused within this
        // call. It is written into both the short-name and the serial columns.
        do {
            number = QStringLiteral("C");
            for (int k = 0; k < 8; ++k)
                number += QChar(u'0' + below(9));
        } while (numbers.contains(number));
        numbers.insert(number);
        const Group &g = groups[static_cast<std::size_t>(below(static_cast<int>(groups.size())))];
        // Phone, tax number and bank account get fixed prefixes and zero-padded random tails of 7,
        // 10 and 8 digits respectively.
        const QString phone = QStringLiteral("0571-8%1").arg(below(10'000'000), 7, 10, QLatin1Char('0'));
        const QString tax = QStringLiteral("91330100%1").arg(below(1'000'000'000), 10, 10, QLatin1Char('0'));
        const QString contact = contacts.at(below(static_cast<int>(contacts.size())));
        const QString account =
            QStringLiteral("6222 0212 %1").arg(below(100'000'000), 8, 10, QLatin1Char('0'));
        // The street number runs from 1 to 500.
        const QString address =
            city + QStringLiteral("市") + core + QStringLiteral("路%1号").arg(1 + below(500));
        partner.bindAll(
            {name, number, phone, tax, contact, account, address, QString(), QString::number(g.id)});
        partner.exec();
        // Read right after exec, this is the new partner's id, which the profile stores as selfid.
        const qint64 id = db.lastInsertId();
        // The profile repeats the partner's fields and puts createdOn into all three date columns.
        // khflag is direct for partners in the groups made under parentid 22 and excess for the
        // rest.
        profile.bindAll(
            {name, number, phone, tax, contact, account, address, QString(), QString::number(g.id),
             QString::number(id), g.profile, createdOn, createdOn, createdOn,
             g.profile == QStringLiteral("成交客户") ? QStringLiteral("direct") : QStringLiteral("excess")});
        profile.exec();
        // The running sums start at zero for the caller to accumulate.
        partners.push_back({id, name, 0, 0});
    }
    return partners;
}

} // namespace ledgora::bench
