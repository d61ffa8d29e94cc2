#pragma once

#include <QDate>
#include <QString>

namespace ledgora {

// Texts the report windows share.
class ReportTexts {
public:
    static const QString BadDateText; // "日期格式不规范。"
    // "记录总数：" followed by the count.
    static QString countText(qsizetype count);
    // A date as the report titles write it: "2026-1-5".
    static QString dateText(const QDate &date);
    // "<start> 至 <end>".
    static QString rangeText(const QDate &start, const QDate &end);
};

} // namespace ledgora
