#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace ledgora {

class Books;

// Puts the data folder back from a backup archive. Accepted once the books were restored: the
// program then closes without the backup prompt and starts again.
class Tfmrecurrency : public QDialog {
    Q_OBJECT
public:
    // `books` may be closed (the restricted start): the stored folder is then not offered.
    explicit Tfmrecurrency(Books &books, QWidget *parent = nullptr);

private:
    void showArchive(const QString &path);
    void browse();
    void restore();

    Books &m_books;
    QLineEdit *m_file;
    QLabel *m_date;
    QProgressBar *m_gauge;
};

} // namespace ledgora
