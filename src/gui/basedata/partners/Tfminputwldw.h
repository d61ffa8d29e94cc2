#pragma once

#include "basedata/partners/PartnerFields.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ledgora {

class Database;

// The partner detail dialog: a new partner (with a fresh number) or the details of one to change.
class Tfminputwldw : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Modify };

    Tfminputwldw(Database &db, Mode mode, QWidget *parent = nullptr);

    void setFields(const PartnerFields &fields);
    PartnerFields fields() const;
    Mode mode() const { return m_mode; }

    // Puts a fresh unused partner number into the number box.
    void generateNumber();

private:
    void confirm();
    void numberEdited(const QString &text);

    Database &m_db;
    Mode m_mode;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_contact = nullptr;
    QComboBox *m_sex = nullptr;
    QLineEdit *m_taxNumber = nullptr;
    QLineEdit *m_bankAccount = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_phone = nullptr;
    QPlainTextEdit *m_description = nullptr;
    QString m_lastNumber;
};

} // namespace ledgora
