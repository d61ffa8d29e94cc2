#pragma once

#include <QDialog>

namespace ledgora {

class Books;

// The maintenance of the main books: checked for damage and compacted.
class Tfmdataopt : public QDialog {
    Q_OBJECT
public:
    explicit Tfmdataopt(Books &books, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void maintain();

    Books &m_books;
};

} // namespace ledgora
