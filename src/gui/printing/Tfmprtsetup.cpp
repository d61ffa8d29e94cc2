/*
 * A dialog for the voucher print options and paper size: eight check boxes for which fields print,
 * plus width, height and four margins in millimetres. load copies a PrintLayout read from the
 * database into the widgets when the dialog opens. save builds a fresh PrintLayout from the
 * widgets and stores it, closing only when guarded reports success. The edit button opens
 * Tfmeditprtsm on the same database as a modal child; it saves the lines itself, apart from this
 * dialog's save or close.
 */
#include "Tfmprtsetup.h"

#include "Tfmeditprtsm.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "printing/PrintLayout.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// The object name lets the widget be found with findChild.
QCheckBox *box(const QString &name, const QString &text, QWidget *parent) {
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

// Serves both QSpinBox and QDoubleSpinBox; the range runs from 0 to maximum, and for QSpinBox the
// maximum becomes an int.
template <typename Spin> Spin *field(const QString &name, double maximum, QWidget *parent) {
    auto *spin = new Spin(parent);
    spin->setObjectName(name);
    spin->setRange(0, maximum);
    spin->setButtonSymbols(QAbstractSpinBox::NoButtons);
    spin->setAlignment(Qt::AlignRight);
    spin->setFixedWidth(80);
    return spin;
}

} // namespace

Tfmprtsetup::Tfmprtsetup(Database &db, QWidget *parent) : QDialog(parent, look::FixedDialog), m_db(db) {
    look::setUpWindow(this, QStringLiteral("Tfmprtsetup"), QStringLiteral("单据打印管理"));

    auto *options = new QGroupBox(QStringLiteral("打印选项："), this);
    m_number = box(QStringLiteral("cb_dj"), QStringLiteral("单据编号"), options);
    m_date = box(QStringLiteral("cb_rq"), QStringLiteral("日期"), options);
    m_partner = box(QStringLiteral("cb_wldw"), QStringLiteral("购买单位"), options);
    m_address = box(QStringLiteral("cb_dz"), QStringLiteral("地址"), options);
    m_phone = box(QStringLiteral("cb_dh"), QStringLiteral("电话"), options);
    m_handler = box(QStringLiteral("cb_jsr"), QStringLiteral("经手人"), options);
    m_clerk = box(QStringLiteral("cb_lry"), QStringLiteral("录入员"), options);
    m_extraText = box(QStringLiteral("cb_sm"), QStringLiteral("保修条款及说明"), options);
    QPushButton *edit = look::button(QStringLiteral("编辑..."), QStringLiteral("sButton1"), options);
    edit->setFixedWidth(80);
    connect(edit, &QPushButton::clicked, this, &Tfmprtsetup::editExtraLines);

    auto *optionGrid = new QGridLayout(options);
    optionGrid->setHorizontalSpacing(24);
    // This order fixes the grid: box i goes to row i / 3, column i % 3, so the seven boxes fill
    // rows 0–2 as 3, 3, 1 and m_clerk sits alone at row 2, column 0.
    QCheckBox *const order[] = {m_number, m_date, m_partner, m_address, m_phone, m_handler, m_clerk};
    for (int i = 0; i < 7; ++i)
        optionGrid->addWidget(order[i], i / 3, i % 3);
    auto *extraRow = new QHBoxLayout;
    extraRow->addWidget(m_extraText);
    extraRow->addWidget(edit);
    extraRow->addStretch(1);
    // The extra text box and its edit button take row 3 across all three columns.
    optionGrid->addLayout(extraRow, 3, 0, 1, 3);

    auto *paper = new QGroupBox(QStringLiteral("纸张设置："), this);
    // Paper sizes go up to 2000 mm with two decimals; margins are whole millimetres up to 200.
    m_width = field<QDoubleSpinBox>(QStringLiteral("edit_paperwidth"), 2000, paper);
    m_height = field<QDoubleSpinBox>(QStringLiteral("edit_paperheight"), 2000, paper);
    m_width->setDecimals(2);
    m_height->setDecimals(2);
    m_top = field<QSpinBox>(QStringLiteral("edit_topm"), 200, paper);
    m_bottom = field<QSpinBox>(QStringLiteral("edit_bottomm"), 200, paper);
    m_left = field<QSpinBox>(QStringLiteral("edit_leftm"), 200, paper);
    m_right = field<QSpinBox>(QStringLiteral("edit_rightm"), 200, paper);
    auto *paperGrid = new QGridLayout(paper);
    paperGrid->setHorizontalSpacing(8);
    // Each pair takes label, field and unit columns at 0–2 or 4–6, with column 3 as a spacer; i =
    // 3, the bottom margin, lands at row 1, column 4.
    const std::pair<const char *, QWidget *> fields[] = {{"纸张宽度：", m_width}, {"纸张高度：", m_height},
                                                         {"顶部边距：", m_top},   {"底部边距：", m_bottom},
                                                         {"左侧边距：", m_left},  {"右侧边距：", m_right}};
    for (int i = 0; i < 6; ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 4;
        auto *label = new QLabel(QString::fromUtf8(fields[i].first), paper);
        label->setBuddy(fields[i].second);
        paperGrid->addWidget(label, row, column);
        paperGrid->addWidget(fields[i].second, row, column + 1);
        paperGrid->addWidget(new QLabel(QStringLiteral("毫米"), paper), row, column + 2);
    }
    paperGrid->setColumnMinimumWidth(3, 24);

    QPushButton *ok = look::button(QStringLiteral("确定"), QStringLiteral("sButton4"), this);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this);
    ok->setFixedWidth(80);
    close->setFixedWidth(80);
    connect(ok, &QPushButton::clicked, this, &Tfmprtsetup::save);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(10);
    layout->addWidget(options);
    layout->addWidget(paper);
    layout->addLayout(buttons);
    // Fixed at its size hint, widened to at least 440 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(440, 0)));

    load();
}

// layout keeps its default values unless the load returns. Margins are rounded for the integer
// fields, so 12.6 shows as 13.
void Tfmprtsetup::load() {
    PrintLayout layout;
    guarded([&] { layout = PrintLayout::load(m_db); });
    m_number->setChecked(layout.number);
    m_date->setChecked(layout.date);
    m_partner->setChecked(layout.partner);
    m_address->setChecked(layout.address);
    m_phone->setChecked(layout.phone);
    m_handler->setChecked(layout.handler);
    m_extraText->setChecked(layout.extraText);
    m_clerk->setChecked(layout.clerk);
    m_width->setValue(layout.paperWidth);
    m_height->setValue(layout.paperHeight);
    m_top->setValue(qRound(layout.topMargin));
    m_bottom->setValue(qRound(layout.bottomMargin));
    m_left->setValue(qRound(layout.leftMargin));
    m_right->setValue(qRound(layout.rightMargin));
}

// Every field comes from the widgets, so the stored margins are always whole millimetres; a failed
// save leaves the dialog open.
void Tfmprtsetup::save() {
    PrintLayout layout;
    layout.number = m_number->isChecked();
    layout.date = m_date->isChecked();
    layout.partner = m_partner->isChecked();
    layout.address = m_address->isChecked();
    layout.phone = m_phone->isChecked();
    layout.handler = m_handler->isChecked();
    layout.extraText = m_extraText->isChecked();
    layout.clerk = m_clerk->isChecked();
    layout.paperWidth = m_width->value();
    layout.paperHeight = m_height->value();
    layout.topMargin = m_top->value();
    layout.bottomMargin = m_bottom->value();
    layout.leftMargin = m_left->value();
    layout.rightMargin = m_right->value();
    if (!guarded([&] { layout.save(m_db); }))
        return;
    accept();
}

// The editor is modal and saves its own lines; nothing here is reloaded afterwards.
void Tfmprtsetup::editExtraLines() {
    Tfmeditprtsm editor(m_db, this);
    editor.exec();
}

} // namespace ledgora
