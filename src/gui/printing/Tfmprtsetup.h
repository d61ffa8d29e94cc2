#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace ledgora {

class Database;

// The voucher print layout: which parts print, the paper size and the margins.
class Tfmprtsetup : public QDialog {
    Q_OBJECT

public:
    explicit Tfmprtsetup(Database &db, QWidget *parent = nullptr);

private:
    void load();
    void save();
    void editExtraLines();

    Database &m_db;
    QCheckBox *m_number, *m_date, *m_partner, *m_address, *m_phone, *m_handler, *m_extraText, *m_clerk;
    QDoubleSpinBox *m_width, *m_height;
    QSpinBox *m_top, *m_bottom, *m_left, *m_right;
};

} // namespace ledgora
