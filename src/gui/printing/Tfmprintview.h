#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace ledgora {

class PrintablePages;

// The print preview: pages with zoom, page buttons, the page field, printing to the default printer
// and saving as PDF. The pages must outlive the window.
class Tfmprintview : public QDialog {
    Q_OBJECT

public:
    explicit Tfmprintview(const PrintablePages &pages, QWidget *parent = nullptr);
    ~Tfmprintview() override;

    static const QString PrintFailedText;

    QPrintPreviewWidget *preview() const { return m_preview; }
    int currentPage() const;
    int pageCount() const;

private:
    void zoomChosen(int index);
    void showPage(int page);
    void pageChanged();
    void printPages();

    const PrintablePages &m_pages;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_preview;
    QComboBox *m_scale;
    QLineEdit *m_page;
    QLabel *m_pageCount;
};

} // namespace ledgora
