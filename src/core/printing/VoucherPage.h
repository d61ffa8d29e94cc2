#pragma once

#include <QString>
#include <QStringList>
#include <QtCore/qnamespace.h>
#include <vector>

namespace ledgora {

// A voucher print-out laid out in words: every band's text, the table and the paper, ready to paint.
// A band whose text is empty is not printed.
struct VoucherPage {
    struct Font {
        QString family;
        int pointSize = 12;
        bool bold = false;
        bool operator==(const Font &) const = default;
    };

    struct Column {
        QString caption;
        int width = 0; // relative share of the printable width
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    QString title;
    Font titleFont;
    Font detailFont;
    QString headerLine;
    std::vector<Column> columns;
    std::vector<QStringList> rows; // the lines, then the "【合计】" row
    QString capitalsLine;
    QString handlerLine;
    QString addressLine;
    QStringList extraLines;

    // Millimetres.
    double paperWidth = 0;
    double paperHeight = 0;
    double leftMargin = 0;
    double topMargin = 0;
    double rightMargin = 0;
    double bottomMargin = 0;
};

} // namespace ledgora
