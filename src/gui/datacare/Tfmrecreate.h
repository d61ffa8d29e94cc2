#pragma once

#include <QDialog>

class QCheckBox;

namespace ledgora {

class Books;

// Empties the books, keeping what the user ticks. Accepted once the books were rebuilt: the program
// then ends.
class Tfmrecreate : public QDialog {
    Q_OBJECT
public:
    explicit Tfmrecreate(Books &books, QWidget *parent = nullptr);

private:
    void rebuild();

    Books &m_books;
    QCheckBox *m_partners;
    QCheckBox *m_staff;
    QCheckBox *m_categories;
};

} // namespace ledgora
