#pragma once

#include "opening/OpeningBalances.h"

#include <QDialog>

class QLineEdit;

namespace ledgora {

class Database;

// "期初建帐": the company details and the opening cash and bank balances on one page. "完成" stores
// the amounts too; every close stores the company details.
class Tfmwizzard : public QDialog {
    Q_OBJECT
public:
    explicit Tfmwizzard(Database &db, QWidget *parent = nullptr);

    // True once "完成" has stored the amounts.
    bool amountsSaved() const { return m_saved; }

public slots:
    void reject() override;

private:
    void load();
    void finish();
    CompanyDetails company() const;
    QWidget *buildSidePanel();
    QLineEdit *moneyEdit(const QString &objectName);

    OpeningBalances m_opening;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_phone = nullptr;
    QLineEdit *m_cash = nullptr;
    QLineEdit *m_bank = nullptr;
    QWidget *m_inUseNote = nullptr;
    QWidget *m_finish = nullptr;
    bool m_saved = false;
};

} // namespace ledgora
