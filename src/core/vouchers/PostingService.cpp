#include "PostingService.h"

#include "DocumentNumbers.h"
#include "LineCodec.h"
#include "db/Database.h"
#include "db/SettingsStore.h"
#include "db/Transaction.h"
#include "mainwindow/MainState.h"
#include "platform/AppClock.h"
#include "platform/AppState.h"

namespace ledgora {

namespace {

const QString CashId = QStringLiteral("24");
const QString BankId = QStringLiteral("25");
const QString CashName = QStringLiteral("现金");
const QString BankName = QStringLiteral("银行存款");

QString isoDate(const QDate &date) {
    return date.toString(Qt::ISODate);
}

QString typer() {
    const AppState &state = AppState::instance();
    return state.userNumber + QLatin1Char('-') + state.userName;
}

Money storedMoney(const QVariant &fen) {
    return Money::fromFen(fen.isNull() ? 0 : fen.toLongLong());
}

} // namespace

const QString PostingService::BadDateText = QStringLiteral("日期格式不正确");
const QString PostingService::EmptyNumberText = QStringLiteral("单据编号不能为空");
const QString PostingService::EmptyHandlerText = QStringLiteral("经手人不能为空");
const QString PostingService::NoLinesText = QStringLiteral("至少需要一条金额记录");
const QString PostingService::NumberUsedText = QStringLiteral("单据编号已存在");
const QString PostingService::SettledDateText = QStringLiteral("单据日期不能小于或等于最后一次结算的日期");
const QStringList PostingService::DayGapQuestion = {QStringLiteral("本单据日期与最后一笔日起相差3天以上！"),
                                                    QStringLiteral("是否继续？")};
const QStringList PostingService::FirstPostingQuestion = {
    QStringLiteral("单据过帐后，代表您已经正式使用。"),
    QStringLiteral("此后所有期初数据不允许修改，是否继续？")};

QString PostingService::partnerMissingText(VoucherKind::Id kind) {
    switch (kind) {
    case VoucherKind::Id::Receipt:
    case VoucherKind::Id::IncomeSlip:
        return QStringLiteral("付款单位不能为空");
    case VoucherKind::Id::Payment:
        return QStringLiteral("收款单位不能为空");
    case VoucherKind::Id::PartnerExpense:
        return QStringLiteral("收费单位不能为空");
    case VoucherKind::Id::CashExpense:
    case VoucherKind::Id::Transfer:
        break;
    }
    return {};
}

QString PostingService::badAmountText(VoucherKind::Id kind, int line) {
    if (kind == VoucherKind::Id::PartnerExpense)
        return QStringLiteral("第%1行的金额输入错误。").arg(line);
    return QStringLiteral("第%1行的金额不合法。").arg(line);
}

QString PostingService::zeroAmountText(int line) {
    return QStringLiteral("第%1行的金额不能为零。").arg(line);
}

QString PostingService::checkEntries(const Voucher &voucher) const {
    if (!voucher.date.isValid())
        return BadDateText;
    if (voucher.number.trimmed().isEmpty())
        return EmptyNumberText;
    if (voucher.kindInfo().hasPartner() &&
        (voucher.partnerId.trimmed().isEmpty() || voucher.partnerName.trimmed().isEmpty()))
        return partnerMissingText(voucher.kind);
    if (voucher.handler.trimmed().isEmpty())
        return EmptyHandlerText;
    if (voucher.lines.isEmpty() || voucher.lines.first().subjectName.trimmed().isEmpty())
        return NoLinesText;
    for (int i = 0; i < voucher.lines.size(); ++i) {
        const std::optional<Money> amount = voucher.lines.at(i).amount();
        if (!amount)
            return badAmountText(voucher.kind, i + 1);
        if (amount->isZero())
            return zeroAmountText(i + 1);
    }
    return {};
}

PostingResult PostingService::post(const Voucher &voucher) {
    PostingResult result;
    result.number = voucher.number;
    // The other kinds bring their own writes; until then they are refused before any question.
    if (voucher.kind != VoucherKind::Id::Receipt && voucher.kind != VoucherKind::Id::Payment) {
        result.message = QStringLiteral("此类单据暂不能过帐");
        return result;
    }
    if (const QString refusal = checkEntries(voucher); !refusal.isEmpty()) {
        result.message = refusal;
        return result;
    }
    try {
        if (DocumentNumbers::isUsed(m_db, voucher.number)) {
            result.message = NumberUsedText;
            return result;
        }
        if (voucher.date <= MainState::readLastSettlementEnd(m_db)) {
            result.message = SettledDateText;
            return result;
        }
        // The voucher entered last, not the latest date.
        const QVariant last =
            m_db.scalar(QStringLiteral("SELECT 日期 FROM customer_lc ORDER BY 编号 DESC LIMIT 1"));
        const QDate lastDate = last.isNull() ? QDate() : SettingsStore::parseDate(last.toString());
        if (lastDate.isValid() && lastDate.daysTo(voucher.date) >= MainState::DefaultDayGapLimit &&
            !m_confirm(DayGapQuestion)) {
            result.outcome = PostingResult::Outcome::Declined;
            return result;
        }
        SettingsStore settings(m_db);
        const bool firstPosting = settings.value(QStringLiteral("createion")).trimmed() == QLatin1String("0");
        if (firstPosting && !m_confirm(FirstPostingQuestion)) {
            result.outcome = PostingResult::Outcome::Declined;
            return result;
        }

        Transaction tx(m_db);
        if (firstPosting) {
            settings.setValue(QStringLiteral("createion"), QStringLiteral("1"));
            settings.setValue(QStringLiteral("opendate"), isoDate(AppClock::today()));
        }
        writePartnerMoney(voucher, result);
        tx.commit();
        if (firstPosting) {
            MainState::instance().booksOpened = true;
            result.booksOpened = true;
        }
        result.outcome = PostingResult::Outcome::Posted;
    } catch (const DbError &error) {
        result = PostingResult();
        result.number = voucher.number;
        result.message = error.message();
    }
    return result;
}

Money PostingService::startBalance(const QString &currentKey, const QString &initialKey) {
    const SettingsStore settings(m_db);
    const bool inUse = settings.value(QStringLiteral("createion")).trimmed() == QLatin1String("1");
    return Money::fromSetting(settings.value(inUse ? currentKey : initialKey)).value_or(Money());
}

void PostingService::writeAccountRow(const QString &table, const Voucher &voucher, const QString &account,
                                     Money amount, Money balance) {
    const AppState &state = AppState::instance();
    // `table` is one of the two fixed ledger names chosen by the caller, never user text.
    m_db.exec(QStringLiteral("INSERT INTO %1(录入时间,客户名称,收支种类,金额,余额,类别,操作员,备注,单据编号,"
                             "realje,yfys,摘要,softcraft,typer,typer_xh,typer_name) "
                             "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                  .arg(table),
              {isoDate(voucher.date), voucher.partnerName, voucher.kindInfo().typeValue, amount.fen(),
               balance.fen(), account, voucher.handler, voucher.note, voucher.number, amount.fen(),
               QStringLiteral("ys"), voucher.summary(), QStringLiteral("no"), typer(), state.userNumber,
               state.userName});
}

QString PostingService::amountCellText(VoucherKind::Id kind) {
    if (kind == VoucherKind::Id::Payment)
        return QStringLiteral("金额格式不正确");
    return QStringLiteral("单价或金额格式不正确");
}

void PostingService::writePartnerMoney(const Voucher &voucher, PostingResult &result) {
    const AppState &state = AppState::instance();
    // A payment raises what the partner owes (debit) and lowers cash and bank; a receipt the opposite.
    const bool paying = voucher.kind == VoucherKind::Id::Payment;
    const QString date = isoDate(voucher.date);
    const QString summary = voucher.summary();

    QList<QStringList> cells;
    QStringList ids;
    for (const VoucherLine &line : voucher.lines) {
        cells.append({line.subjectName, line.amountText, line.remark});
        ids.append(line.subjectId);
    }
    m_db.exec(
        QStringLiteral("INSERT INTO customer_lc(日期,单据编号,单据类型,说明,经手人,d_ghdw,d_sm,d_zy,d_data,"
                       "pro,d_wldwid,d_id,typer,typer_xh,typer_name) "
                       "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        {date, voucher.number, voucher.kindInfo().typeValue, summary, voucher.handler, voucher.partnerName,
         voucher.note, voucher.summaryText, LineCodec::encodeLines(cells), QStringLiteral("zs"),
         voucher.partnerId, LineCodec::encodeIds(ids), typer(), state.userNumber, state.userName});
    result.registerId = m_db.lastInsertId();

    const Money cashStart = startBalance(QStringLiteral("yecash"), QStringLiteral("initcash"));
    Money running = cashStart;
    Money j = storedMoney(m_db.scalar(QStringLiteral("SELECT sum(j) FROM customer_lsz_wlfx WHERE wldwid=?"),
                                      {voucher.partnerId}));
    Money d = storedMoney(m_db.scalar(QStringLiteral("SELECT sum(d) FROM customer_lsz_wlfx WHERE wldwid=?"),
                                      {voucher.partnerId}));
    const Money total = voucher.total();
    Money cash;
    Money bank;
    bool first = true;
    for (const VoucherLine &line : voucher.lines) {
        const Money amount = line.amount().value_or(Money());
        if (line.subjectId == CashId)
            cash += amount;
        else if (line.subjectId == BankId)
            bank += amount;
        (paying ? j : d) += amount;
        const QString rowText = QStringLiteral("【") + line.subjectName +
                                (paying ? QStringLiteral("】付给【") : QStringLiteral("】收到【")) +
                                voucher.partnerName + QStringLiteral("】款") + line.amountText.trimmed() +
                                QStringLiteral("元:") + voucher.handler;
        m_db.exec(QStringLiteral("INSERT INTO customer_lsz_wlfx(idate,djno,zy,j,d,ye,showdate,wldwid) "
                                 "VALUES(?,?,?,?,?,?,?,?)"),
                  {date, voucher.number, rowText, paying ? amount.fen() : 0, paying ? 0 : amount.fen(),
                   (j - d).fen(), first ? date : QString(), voucher.partnerId});
        first = false;
        running += amount;
        m_db.exec(
            QStringLiteral("INSERT INTO customer_lsz_total(录入时间,客户名称,收支种类,金额,余额,类别,操作员,"
                           "备注,单据编号,realje,yfys,摘要,softcraft,kmid,typer,typer_xh,typer_name) "
                           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {date, voucher.partnerName, line.subjectName, amount.fen(), running.fen(), line.subjectName,
             voucher.handler, voucher.note, voucher.number, total.fen(), QStringLiteral("ys"), summary,
             QStringLiteral("no"), QStringLiteral("-"), typer(), state.userNumber, state.userName});
    }
    m_db.exec(QStringLiteral("UPDATE customer_wldw SET jsum=?, dsum=? WHERE id=?"),
              {j.fen(), d.fen(), voucher.partnerId});

    SettingsStore settings(m_db);
    if (paying) {
        cash = -cash;
        bank = -bank;
    }
    if (!cash.isZero()) {
        const Money balance = cashStart + cash;
        writeAccountRow(QStringLiteral("customer_lsz_xj"), voucher, CashName, cash, balance);
        settings.setValue(QStringLiteral("yecash"), balance.toFixed());
    }
    if (!bank.isZero()) {
        const Money balance =
            startBalance(QStringLiteral("bankmoney"), QStringLiteral("initbankmoney")) + bank;
        writeAccountRow(QStringLiteral("customer_lsz_bank"), voucher, BankName, bank, balance);
        settings.setValue(QStringLiteral("bankmoney"), balance.toFixed());
    }
}

} // namespace ledgora
