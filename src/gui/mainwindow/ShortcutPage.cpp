/*
 * Lays out and paints a page designed at a fixed width and scaled to its real width. The page
 * holds six picture buttons in the slots of two heading cards, plus an opening link with a
 * caption. All geometry is first worked out in design pixels by card() and slot(), then mapped
 * through scaled() by m_scale. resizeEvent sets m_scale to the width over DesignWidth before
 * placeChildren moves the children. paintEvent draws the cards from the same design geometry, so
 * the painted cards and the placed buttons stay lined up at any width.
 */
#include "ShortcutPage.h"

#include "LinkLabel.h"
#include "PictureButton.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace ledgora {

namespace {

constexpr int CardHeight = 160;
constexpr int CardGap = 20;
constexpr int HeadingHeight = 28;
constexpr int ButtonSize = 96;
// Buttons start 20 design pixels below the 28-pixel heading band, at 48 from the card's top.
constexpr int ButtonTop = HeadingHeight + 20;
constexpr int Columns = 4;

// Card i starts at i × 180, so card 1 spans design rows 180 to 339, which ends inside DesignHeight
// (340).
QRect card(int index) {
    return {0, index * (CardHeight + CardGap), ShortcutPage::DesignWidth, CardHeight};
}

// The card width is split into four equal cells and the button is centred in its cell. With cell =
// 657 / 4 = 164.25, column 0 gives x = lround(34.125) = 34 and column 1 gives lround(198.375) =
// 198. y is the card's top plus 48.
QRect slot(int cardIndex, int column) {
    const double cell = double(ShortcutPage::DesignWidth) / Columns;
    const int x = int(std::lround(column * cell + (cell - ButtonSize) / 2));
    return {x, card(cardIndex).top() + ButtonTop, ButtonSize, ButtonSize};
}

// Indexed by card: paintEvent draws Headings[i] on card i, for i = 0 and 1.
const char *const Headings[] = {"业务处理", "基本信息"};

} // namespace

ShortcutPage::ShortcutPage(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnl_page"));
    // The three numbers are the picture indices for the normal, hover and greyed looks. They are
    // keys into the map given to setPictureList.
    m_income = addButton("imgbtn_qtsr", 12, 13, 63);
    m_cashExpense = addButton("imgbtn_xjfy", 20, 21, 64);
    m_partnerExpense = addButton("imgbtn_ybfy", 26, 27, 65);
    // Created fourth in this list, but placeChildren puts it in column 3 of the first card.
    m_drafts = addButton("ImageEx8", 4, 5, 66);
    m_partners = addButton("ImageEx4", 14, 15, 67);
    m_staff = addButton("ImageEx5", 6, 7, 68);

    m_openingLink = new LinkLabel(QStringLiteral("期初建帐"), this);
    m_openingLink->setObjectName(QStringLiteral("lbl_qcjz"));
    m_openingCaption = new QLabel(QStringLiteral("期初建帐向导"), this);
    m_openingCaption->setObjectName(QStringLiteral("lbl_qcjzcaption"));
    m_openingCaption->setStyleSheet(QStringLiteral("color: rgb(90, 110, 140); background: transparent;"));
}

PictureButton *ShortcutPage::addButton(const char *name, int normal, int hover, int greyed) {
    // Parented to the page, so the page owns and deletes each button.
    auto *button = new PictureButton(normal, hover, greyed, this);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void ShortcutPage::setPictureList(const QMap<int, QByteArray> &pictures) {
    // Every one of the six buttons receives the same picture map.
    for (PictureButton *button : {m_income, m_cashExpense, m_partnerExpense, m_partners, m_staff, m_drafts})
        button->setPictureList(pictures);
}

void ShortcutPage::setOpeningVisible(bool visible) {
    m_openingLink->setVisible(visible);
    m_openingCaption->setVisible(visible);
}

// Each of x, y, width and height is rounded on its own. At scale 2, slot(0, 1) becomes x 396,
// width 192.
QRect ShortcutPage::scaled(const QRect &design) const {
    return {int(std::lround(design.x() * m_scale)), int(std::lround(design.y() * m_scale)),
            int(std::lround(design.width() * m_scale)), int(std::lround(design.height() * m_scale))};
}

// Called from resizeEvent after m_scale has been updated.
void ShortcutPage::placeChildren() {
    m_income->setGeometry(scaled(slot(0, 0)));
    m_cashExpense->setGeometry(scaled(slot(0, 1)));
    m_partnerExpense->setGeometry(scaled(slot(0, 2)));
    m_drafts->setGeometry(scaled(slot(0, 3)));
    m_partners->setGeometry(scaled(slot(1, 0)));
    m_staff->setGeometry(scaled(slot(1, 1)));

    QFont linkFont = font();
    // The pixel size never drops below 11. At scale 0.5, 15 × 0.5 = 7.5 rounds to 8 and is raised
    // to 11.
    linkFont.setPixelSize(qMax(11, int(std::lround(15 * m_scale))));
    linkFont.setBold(true);
    m_openingLink->setFont(linkFont);
    // adjustSize must run before height() and geometry() are read below, or the positions would
    // use stale sizes.
    m_openingLink->adjustSize();
    QFont captionFont = font();
    captionFont.setPixelSize(qMax(10, int(std::lround(13 * m_scale))));
    m_openingCaption->setFont(captionFont);
    m_openingCaption->adjustSize();

    // The link and its caption share the place of the third and fourth buttons of the second group.
    const QRect area = scaled(slot(1, 2).united(slot(1, 3)));
    // Centres the link vertically in the area covering columns 2 and 3 of card 1.
    const int y = area.center().y() - m_openingLink->height() / 2;
    m_openingLink->move(area.left() + int(std::lround(12 * m_scale)), y);
    // The caption starts 12 scaled pixels right of the link. It is centred on the link's middle,
    // whichever of the two is taller.
    m_openingCaption->move(m_openingLink->geometry().right() + int(std::lround(12 * m_scale)),
                           y + (m_openingLink->height() - m_openingCaption->height()) / 2);
}

void ShortcutPage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont headingFont = font();
    headingFont.setPixelSize(qMax(11, int(std::lround(14 * m_scale))));
    headingFont.setBold(true);
    painter.setFont(headingFont);
    // Two cards, matching the two entries of Headings.
    for (int i = 0; i < 2; ++i) {
        // The half-pixel inset puts the one-pixel antialiased outline on pixel centres, so it
        // stays sharp.
        const QRectF box = QRectF(scaled(card(i))).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = 6 * m_scale;
        QPainterPath whole;
        whole.addRoundedRect(box, radius, radius);
        QLinearGradient body(box.topLeft(), box.bottomLeft());
        body.setColorAt(0, QColor(255, 255, 255, 235));
        body.setColorAt(1, QColor(244, 249, 255, 235));
        // An alpha of 235 leaves the body slightly translucent over whatever lies behind the page.
        painter.fillPath(whole, body);

        const double headHeight = HeadingHeight * m_scale;
        QPainterPath headClip;
        headClip.addRect(QRectF(box.left(), box.top(), box.width(), headHeight));
        QLinearGradient head(box.topLeft(), QPointF(box.left(), box.top() + headHeight));
        head.setColorAt(0, QColor(233, 243, 254));
        head.setColorAt(1, QColor(205, 226, 250));
        // Intersecting with the rounded outline keeps the heading band's top corners rounded.
        painter.fillPath(whole.intersected(headClip), head);
        painter.setPen(QColor(176, 204, 238));
        painter.drawLine(QPointF(box.left() + 1, box.top() + headHeight),
                         QPointF(box.right() - 1, box.top() + headHeight));

        // An accent bar 4 scaled pixels wide, inset 7 scaled pixels from the top and bottom of the
        // heading band.
        painter.fillRect(QRectF(box.left() + 10 * m_scale, box.top() + 7 * m_scale, 4 * m_scale,
                                headHeight - 14 * m_scale),
                         QColor(240, 160, 40));
        painter.setPen(QColor(16, 37, 127));
        painter.drawText(QRectF(box.left() + 22 * m_scale, box.top(), box.width() - 30 * m_scale, headHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(Headings[i]));

        painter.setPen(QColor(141, 178, 227));
        painter.setBrush(Qt::NoBrush);
        // The outline is drawn last, with no brush, so it sits over both fills.
        painter.drawPath(whole);
    }
}

void ShortcutPage::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Only the width sets the scale; the height does not enter the layout.
    m_scale = double(width()) / DesignWidth;
    placeChildren();
}

} // namespace ledgora
