#include "PartnerDialogs.h"

#include "Tfminputwldw.h"
#include "basedata/partners/PartnerBook.h"
#include "common/Messenger.h"
#include "db/DbError.h"

namespace ledgora {

namespace {

std::optional<PartnerOutcome> shown(const PartnerOutcome &outcome) {
    if (outcome.ok())
        return outcome;
    Messenger::instance().message(outcome.message);
    return std::nullopt;
}

} // namespace

std::optional<PartnerOutcome> addPartnerWithDialog(QWidget *parent, Database &db, qint64 groupTag) {
    try {
        Tfminputwldw dialog(db, Tfminputwldw::Mode::Add, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return shown(PartnerBook(db).add(groupTag, dialog.fields()));
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return std::nullopt;
    }
}

std::optional<PartnerOutcome> modifyPartnerWithDialog(QWidget *parent, Database &db, qint64 partnerId) {
    try {
        PartnerBook book(db);
        const std::optional<PartnerBook::Row> row = book.read(partnerId);
        if (!row || row->isGroup())
            return std::nullopt;
        Tfminputwldw dialog(db, Tfminputwldw::Mode::Modify, parent);
        dialog.setFields(row->fields);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return shown(book.modify(partnerId, dialog.fields()));
    } catch (const DbError &e) {
        Messenger::instance().showError(e);
        return std::nullopt;
    }
}

} // namespace ledgora
