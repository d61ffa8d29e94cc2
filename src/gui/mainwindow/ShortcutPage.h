#pragma once

#include <QMap>
#include <QWidget>

class QLabel;

namespace ledgora {

class LinkLabel;
class PictureButton;

// The board's picture page: the six picture buttons in two groups and the opening-balance link.
// It is laid out for a width of 657 pixels and scaled by its real width over that.
class ShortcutPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int DesignWidth = 657;
    static constexpr int DesignHeight = 340;

    explicit ShortcutPage(QWidget *parent = nullptr);

    void setPictureList(const QMap<int, QByteArray> &pictures);
    void setOpeningVisible(bool visible);
    double scale() const { return m_scale; }

    PictureButton *incomeButton() const { return m_income; }
    PictureButton *cashExpenseButton() const { return m_cashExpense; }
    PictureButton *partnerExpenseButton() const { return m_partnerExpense; }
    PictureButton *partnersButton() const { return m_partners; }
    PictureButton *staffButton() const { return m_staff; }
    PictureButton *draftsButton() const { return m_drafts; }
    LinkLabel *openingLink() const { return m_openingLink; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PictureButton *addButton(const char *name, int normal, int hover, int greyed);
    QRect scaled(const QRect &design) const;
    void placeChildren();

    double m_scale = 1.0;
    PictureButton *m_income;
    PictureButton *m_cashExpense;
    PictureButton *m_partnerExpense;
    PictureButton *m_partners;
    PictureButton *m_staff;
    PictureButton *m_drafts;
    LinkLabel *m_openingLink;
    QLabel *m_openingCaption;
};

} // namespace ledgora
