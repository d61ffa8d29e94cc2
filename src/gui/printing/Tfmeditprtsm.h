#pragma once

#include <QDialog>

class QListWidget;
class QPlainTextEdit;

namespace ledgora {

class Database;

// Edits the extra text lines printed at the foot of every voucher; "确定" stores them.
class Tfmeditprtsm : public QDialog {
    Q_OBJECT

public:
    explicit Tfmeditprtsm(Database &db, QWidget *parent = nullptr);

    static const QString EmptyText;
    static const QString NoLineText;

private:
    void add();
    void change();
    void remove();
    void move(int by);
    void save();

    Database &m_db;
    QListWidget *m_list;
    QPlainTextEdit *m_text;
};

} // namespace ledgora
