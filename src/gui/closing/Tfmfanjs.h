#pragma once

#include <QDialog>

namespace ledgora {

class Books;

// "撤消月结算": takes back the last month-end after a confirmation and the user's password.
class Tfmfanjs : public QDialog {
    Q_OBJECT
public:
    explicit Tfmfanjs(Books &books, QWidget *parent = nullptr);

private:
    void undo();

    Books &m_books;
};

} // namespace ledgora
