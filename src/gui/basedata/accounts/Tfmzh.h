#pragma once

#include "SubjectChoice.h"
#include "money/Money.h"

#include <QDialog>

namespace ledgora {

class Database;
class SubjectTreeWidget;

// The account picker "现金及银行帐户". The caller may hand in an amount and a memo, which the picker
// keeps unchanged for the caller to read back; the tree is rebuilt on every show.
class Tfmzh : public QDialog {
    Q_OBJECT
public:
    explicit Tfmzh(Database &db, QWidget *parent = nullptr);

    void setAmount(const Money &amount) { m_amount = amount; }
    Money amount() const { return m_amount; }
    // The amount as the voucher line shows it, "0.00".
    QString amountText() const { return m_amount.toFixed(); }
    void setMemo(const QString &memo) { m_memo = memo; }
    QString memo() const { return m_memo; }

    // After the picker closed: accepted when it closed with OK and an account was selected.
    SubjectChoice choice() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();

    Database &m_db;
    SubjectTreeWidget *m_tree = nullptr;
    Money m_amount;
    QString m_memo;
};

} // namespace ledgora
