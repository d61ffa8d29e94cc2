#include "VoucherChecks.h"

#include "PostingService.h"
#include "Voucher.h"
#include "basedata/MoneyAccount.h"

namespace ledgora {

namespace {

using Purpose = VoucherChecks::Purpose;

// Paired lines: a pair needs both accounts, checked before the handler.
QString checkHalves(const Voucher &voucher) {
    for (int i = 0; i < voucher.lines.size(); ++i) {
        const VoucherLine &line = voucher.lines.at(i);
        // Refuses a line with exactly one of its two accounts filled; a line with neither or both
        // passes here.
        if (line.subjectName.trimmed().isEmpty() != line.pairedAccount.trimmed().isEmpty())
            return PostingService::halfLineText(voucher.lineNumber(i));
    }
    return {};
}

QString checkPairs(const Voucher &voucher) {
    bool anyPresent = false;
    for (int i = 0; i < voucher.lines.size(); ++i) {
        if (!voucher.isPresent(i))
            continue;
        anyPresent = true;
        const VoucherLine &line = voucher.lines.at(i);
        const MoneyAccount *from = MoneyAccount::bySubjectId(line.subjectId);
        // Sameness counts only when the paying id names a known money account; two ids that both
        // find no account are not refused here.
        if (from && from == MoneyAccount::bySubjectId(line.pairedAccountId))
            return PostingService::SameAccountsText;
        if (line.amountText.trimmed().isEmpty())
            return PostingService::emptyAmountText(voucher.lineNumber(i));
    }
    return anyPresent ? QString() : PostingService::NoLinesText;
}

bool lineOneCounts(const Voucher &voucher, Purpose purpose) {
    if (voucher.lines.isEmpty() || voucher.lineNumber(0) != 1)
        return false;
    return purpose == Purpose::Posting ? voucher.isPresent(0)
                                       : !voucher.lines.first().amountText.trimmed().isEmpty();
}

} // namespace

QString VoucherChecks::checkEntries(const Voucher &voucher, Purpose purpose) {
    const VoucherKind &kind = voucher.kindInfo();
    if (!voucher.hasAllowedDate())
        return PostingService::BadDateText;
    if (voucher.number.trimmed().isEmpty())
        return PostingService::EmptyNumberText;
    if (kind.hasPartner() &&
        (voucher.partnerId.trimmed().isEmpty() || voucher.partnerName.trimmed().isEmpty()))
        return kind.partnerMissingText;
    if (kind.hasPairedLines() && purpose == Purpose::Posting) {
        if (const QString refusal = checkHalves(voucher); !refusal.isEmpty())
            return refusal;
    }
    if (voucher.handler.trimmed().isEmpty())
        return PostingService::EmptyHandlerText;
    return checkLines(voucher, purpose);
}

QString VoucherChecks::checkLines(const Voucher &voucher, Purpose purpose) {
    if (voucher.kindInfo().hasPairedLines() && purpose == Purpose::Posting) {
        if (const QString refusal = checkPairs(voucher); !refusal.isEmpty())
            return refusal;
    } else if (!lineOneCounts(voucher, purpose)) {
        return PostingService::NoLinesText;
    }
    for (int i = 0; i < voucher.lines.size(); ++i) {
        if (!voucher.isPresent(i))
            continue;
        const std::optional<Money> amount = voucher.lines.at(i).amount();
        if (!amount)
            return PostingService::badAmountText(voucher.kind, voucher.lineNumber(i));
        // Checked after the number test, so a cell holding "0" gets the zero message and "abc"
        // gets the bad-amount message.
        if (amount->isZero())
            return PostingService::zeroAmountText(voucher.lineNumber(i));
    }
    return {};
}

} // namespace ledgora
