#pragma once

#include <QDialog>

class QLabel;
class QTableWidget;

namespace ledgora {

class Books;

// "在线用户": who works on the books now, one row per program: the user, the computer and since when.
// On server books every seat of every computer; on file books this program.
class Tfmseats : public QDialog {
    Q_OBJECT
public:
    explicit Tfmseats(Books &books, QWidget *parent = nullptr);

    // Reads the seats again.
    void refresh();

private:
    Books &m_books;
    QLabel *m_where;
    QTableWidget *m_grid;
};

} // namespace ledgora
