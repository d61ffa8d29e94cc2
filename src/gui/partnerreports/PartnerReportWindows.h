#pragma once

#include "reports/PartnerReconciliation.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace ledgora {
class Books;
class Database;
} // namespace ledgora

namespace ledgora::partnerreports {

// "往来对帐": opens the reconciliation modally on the open books and returns when it has closed. Its sort
// captions go on from `lastOrder`, the order last chosen in this run, and leave theirs there.
void openReconciliation(Books &books, PartnerReconciliation::SortOrder &lastOrder, QWidget *parent);

// "往来明细帐" of one partner from the period start to today, as the partner window, the partner search
// and the reminders open it; without the name it is read from the books.
void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId);
void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId, const QString &partnerName);
// The same on given books for a given name and range (the reconciliation passes its own dates).
void openPartnerLedger(Books &books, QWidget *parent, qint64 partnerId, const QString &partnerName,
                       const QDate &start, const QDate &end);

} // namespace ledgora::partnerreports
