#pragma once

#include <QMap>
#include <QWidget>

class QLineEdit;
class QMenuBar;
class QPushButton;
class QScrollArea;

namespace ledgora {

class BoardSection;
class LinkLabel;
class ShortcutPage;

// The board under the banner: the lower menu bar, a task pane with the quick links and the two
// quick searches, and the picture page.
class ShortcutBoard : public QWidget {
    Q_OBJECT
public:
    static constexpr int PaneWidth = 226;
    // The picture page grows with the board only up to this width.
    static constexpr int PageMaxWidth = 900;

    explicit ShortcutBoard(QMenuBar *menuBar, QWidget *parent = nullptr);

    ShortcutPage *page() const { return m_page; }
    // Fits the picture page into the room the board has now.
    void placePage();

    LinkLabel *receiptLink() const { return m_receipt; }
    LinkLabel *paymentLink() const { return m_payment; }
    LinkLabel *cashLedgerLink() const { return m_cashLedger; }
    LinkLabel *reconciliationLink() const { return m_reconciliation; }
    LinkLabel *detailSearchLink() const { return m_detailSearch; }
    QLineEdit *documentBox() const { return m_documentBox; }
    QPushButton *documentButton() const { return m_documentButton; }
    QLineEdit *partnerBox() const { return m_partnerBox; }
    QPushButton *partnerButton() const { return m_partnerButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildPane();
    LinkLabel *addLink(BoardSection *section, const char *name, const QString &text);

    QMenuBar *m_menuBar;
    QScrollArea *m_paneScroll;
    QWidget *m_pageArea;
    ShortcutPage *m_page;
    LinkLabel *m_receipt = nullptr;
    LinkLabel *m_payment = nullptr;
    LinkLabel *m_cashLedger = nullptr;
    LinkLabel *m_reconciliation = nullptr;
    LinkLabel *m_detailSearch = nullptr;
    QLineEdit *m_documentBox = nullptr;
    QPushButton *m_documentButton = nullptr;
    QLineEdit *m_partnerBox = nullptr;
    QPushButton *m_partnerButton = nullptr;
};

} // namespace ledgora
