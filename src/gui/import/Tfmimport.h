#pragma once

#include <QDialog>

class QLineEdit;
class QProgressBar;
class QPushButton;

namespace ledgora {

class Books;
struct PartnerImportResult;

// "导入Excel数据": partners from the first sheet of an .xls, .xlsx or .csv file, with the rules explained
// beside a sample sheet. Closes with OK after an import that went through.
class Tfmimport : public QDialog {
    Q_OBJECT
public:
    explicit Tfmimport(Books &books, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *sampleSheet();
    void browse();
    void start();
    void finish(const PartnerImportResult &result);
    void showProgress(int done, int total);

    Books &m_books;
    QLineEdit *m_path = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_start = nullptr;
};

} // namespace ledgora
