#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

class QTableView;

namespace ledgora::bankgrid {

// What the two grids of the bank reconciliation share.

// The mark of a ticked line or row.
inline const QString TickMark = QStringLiteral("√");

// An amount cell: empty for zero, "0.00" form otherwise.
QString amountText(qint64 fen);
QVariant alignment(bool centred, bool amount);
// Ticked rows in grey, the rest in black.
QVariant foreground(bool ticked);
// A read-only grid of whole rows, each column as wide as its longest `samples` text or its title; the
// column whose sample is empty takes what is left.
void prepare(QTableView *grid, const QString &objectName, const QStringList &samples, bool multiSelect);

} // namespace ledgora::bankgrid
