#pragma once

#include "basedata/partners/PartnerOutcome.h"

#include <optional>

class QWidget;

namespace ledgora {

class Database;

// The partner dialog run for one operation, with the refusals shown in the message dialog.
// Each returns the written row, or nullopt after a cancel, a refusal or a database error.
std::optional<PartnerOutcome> addPartnerWithDialog(QWidget *parent, Database &db, qint64 groupTag);
std::optional<PartnerOutcome> modifyPartnerWithDialog(QWidget *parent, Database &db, qint64 partnerId);

} // namespace ledgora
