/*
 * Builds and paints a fixed-size page-a-day calendar: four centred labels stacked in a vertical
 * layout over a hand-painted card. setDate fills the labels, and paintEvent draws the card with a
 * red band at its top. The year label's fixed height and the painted band both come from
 * bandHeight, so the white year text sits exactly on the red band; changing one without the other
 * would misalign them.
 */
#include "CalendarPage.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// Height in pixels of the red top band, shared by the year label and the band path in paintEvent.
constexpr int bandHeight = 30;
const QColor bandColour(206, 46, 46);
const QColor paperEdge(170, 186, 206);

// The text colour goes through the palette's WindowText role, so it holds wherever the label
// inherits no style sheet.
QLabel *makeLabel(const QString &name, int pointSize, bool bold, const QColor &colour, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

} // namespace

CalendarPage::CalendarPage(QWidget *parent) : QWidget(parent) {
    // A fixed size keeps the paper rectangle computed in paintEvent in step with where the layout
    // puts the labels.
    setFixedSize(118, 134);
    m_year = makeLabel(QStringLiteral("lbl_year"), 11, true, Qt::white, this);
    m_month = makeLabel(QStringLiteral("lbl_month"), 10, false, QColor(60, 60, 60), this);
    m_day = makeLabel(QStringLiteral("lbl_day"), 34, true, bandColour, this);
    m_weekday = makeLabel(QStringLiteral("lbl_weekday"), 9, false, QColor(90, 90, 90), this);
    m_year->setFixedHeight(bandHeight);

    auto *layout = new QVBoxLayout(this);
    // The 6-pixel bottom margin keeps the day and weekday labels clear of the lower sheet, which
    // is drawn 3 pixels below the front page.
    layout->setContentsMargins(1, 1, 1, 6);
    layout->setSpacing(0);
    layout->addWidget(m_year);
    layout->addSpacing(4);
    layout->addWidget(m_month);
    layout->addWidget(m_day, 1);
    layout->addWidget(m_weekday);
}

QString CalendarPage::monthName(int month) {
    static const char *const names[] = {"一月", "二月", "三月", "四月", "五月",   "六月",
                                        "七月", "八月", "九月", "十月", "十一月", "十二月"};
    // A month outside 1..12 gives an empty string instead of indexing past the table; month 3, for
    // example, reads names[2], "三月".
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

void CalendarPage::setDate(const QDate &date) {
    // An invalid date is ignored, so the labels and m_date keep the previous page.
    if (!date.isValid())
        return;
    m_date = date;
    m_year->setText(QString::number(date.year()));
    m_month->setText(monthName(date.month()));
    m_day->setText(QString::number(date.day()));
    static const char *const weekdays[] = {"星期一", "星期二", "星期三", "星期四",
                                           "星期五", "星期六", "星期日"};
    // QDate::dayOfWeek gives 1 for Monday through 7 for Sunday, so subtracting one indexes this
    // Monday-first table; the validity check above keeps it in range.
    m_weekday->setText(QString::fromUtf8(weekdays[date.dayOfWeek() - 1]));
}

void CalendarPage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel antialiased outline on whole pixels; the extra 3
    // pixels at the bottom leave room for the copy translated 3 pixels down.
    const QRectF paper = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -3.5);
    // A second sheet peeking out below makes it read as a pad of pages.
    painter.setPen(paperEdge);
    painter.setBrush(QColor(246, 246, 246));
    painter.drawRoundedRect(paper.translated(0, 3), 4, 4);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(paper, 4, 4);
    QPainterPath band;
    // A rounded rectangle gives the band its rounded top corners, and it is one pixel taller than
    // the band so it overlaps the plain rectangle below.
    band.addRoundedRect(QRectF(paper.left(), paper.top(), paper.width(), bandHeight + 1), 4, 4);
    // This plain rectangle covers the band's lower 5 pixels (26 to 31 with a band height of 30),
    // squaring off the bottom rounded corners; simplified() then merges both shapes into one
    // outline so the fill has no seam.
    band.addRect(QRectF(paper.left(), paper.top() + bandHeight - 4, paper.width(), 5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(bandColour);
    painter.drawPath(band.simplified());
}

} // namespace ledgora
