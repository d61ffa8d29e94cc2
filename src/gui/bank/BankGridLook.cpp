/*
 * Helpers shared by the bank reconciliation grids: text for amounts held in fen, the alignment and
 * colour values the models return for their roles, and a one-time setup of a QTableView. prepare
 * reads the model's header titles, so the model must already be set on the grid when it is called.
 */
#include "BankGridLook.h"

#include "money/Money.h"
#include "partnerreports/ReportRowDelegate.h"

#include <QBrush>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

namespace ledgora::bankgrid {

namespace {

// Pixels added to each measured column width.
constexpr int CellPadding = 12;

} // namespace

QString amountText(qint64 fen) {
    // Zero becomes an empty string, so of a row's in and out cells usually only one shows a
    // figure; any other value, negative included, goes to Money unchanged.
    return fen == 0 ? QString() : Money::fromFen(fen).toFixed();
}

QVariant alignment(bool centred, bool amount) {
    // The centred flag wins over the amount flag: (true, true) still centres.
    if (centred)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return QVariant::fromValue(amount ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant foreground(bool ticked) {
    // A grey brush marks ticked rows and a black one the others; it is returned for
    // Qt::ForegroundRole.
    return QBrush(ticked ? QColor(128, 128, 128) : QColor(Qt::black));
}

void prepare(QTableView *grid, const QString &objectName, const QStringList &samples, bool multiSelect) {
    grid->setObjectName(objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->setItemDelegate(new ReportRowDelegate(-1, grid));
    QHeaderView *header = grid->horizontalHeader();
    header->setMinimumSectionSize(30);
    header->setStretchLastSection(false);
    // Cells and header may use different fonts, so each is measured with its own. Example: a
    // sample 80 px wide and a title 50 px wide give a column of 80 + 12 = 92 px.
    const QFontMetrics cellText(grid->font());
    const QFontMetrics titleText(header->font());
    for (int column = 0; column < samples.size(); ++column) {
        // An empty sample makes its column stretch. Columns beyond samples.size() keep the
        // header's default mode and width.
        if (samples[column].isEmpty()) {
            header->setSectionResizeMode(column, QHeaderView::Stretch);
            continue;
        }
        // The title comes from the model, which is why the model has to be set before prepare.
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        header->setSectionResizeMode(column, QHeaderView::Interactive);
        grid->setColumnWidth(
            column, qMax(cellText.horizontalAdvance(samples[column]), titleText.horizontalAdvance(title)) +
                        CellPadding);
    }
}

} // namespace ledgora::bankgrid
