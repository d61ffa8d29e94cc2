/*
 * Runs the partner detail dialog for one add or one modify and writes its fields through
 * PartnerBook inside guarded, so an exception from the dialog or the database ends the call with
 * nothing returned. wentThrough then turns an outcome that shown rejects, or one never set, into
 * nullopt.
 */
#include "PartnerDialogs.h"

#include "Tfminputwldw.h"
#include "basedata/partners/PartnerBook.h"
#include "common/Guarded.h"

namespace ledgora {

namespace {

// The outcome of an operation that went through; nothing for one refused (shown then) or never run.
std::optional<PartnerOutcome> wentThrough(const std::optional<PartnerOutcome> &outcome) {
    // Covers three cases: a cancel or an aborted guarded call leaves the optional empty, and a set
    // outcome that shown rejects is dropped too.
    if (!outcome || !shown(*outcome))
        return std::nullopt;
    return outcome;
}

} // namespace

std::optional<PartnerOutcome> addPartnerWithDialog(QWidget *parent, Database &db, qint64 groupTag) {
    std::optional<PartnerOutcome> added;
    guarded([&] {
        Tfminputwldw dialog(db, Tfminputwldw::Mode::Add, parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        added = PartnerBook(db).add(groupTag, dialog.fields());
    });
    return wentThrough(added);
}

std::optional<PartnerOutcome> modifyPartnerWithDialog(QWidget *parent, Database &db, qint64 partnerId) {
    std::optional<PartnerOutcome> modified;
    guarded([&] {
        PartnerBook book(db);
        const std::optional<PartnerBook::Row> row = book.read(partnerId);
        // A missing row or a group row opens no dialog, and the call returns nullopt.
        if (!row || row->isGroup())
            return;
        Tfminputwldw dialog(db, Tfminputwldw::Mode::Modify, parent);
        dialog.setFields(row->fields);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Only an accepted dialog reaches the write; the same PartnerBook that read the row does
        // the modify.
        modified = book.modify(partnerId, dialog.fields());
    });
    return wentThrough(modified);
}

} // namespace ledgora
