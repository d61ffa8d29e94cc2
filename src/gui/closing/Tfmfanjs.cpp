/*
 * Shows the last month-end settlement and takes it back on request. The constructor reads the
 * stored settlement once and lays out its name and date range. The confirm button runs the undo
 * through MonthEndUndo, with askInWindow supplying the in-window prompt, and only a success closes
 * the window and announces the result.
 */
#include "Tfmfanjs.h"

#include "auth/AuthDialogs.h"
#include "books/Books.h"
#include "closing/MonthEndUndo.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmfanjs::Tfmfanjs(Books &books, QWidget *parent) : QDialog(parent, look::FixedDialog), m_books(books) {
    look::setUpWindow(this, QStringLiteral("Tfmfanjs"), QStringLiteral("撤消月结算"),
                      {.deleteOnClose = true});

    MonthEndUndo::Settlement last;
    // If the read fails (the failure is shown) or no settlement exists, the default Settlement
    // stays, so the labels show empty texts and the window still opens.
    guarded([&] { last = MonthEndUndo(books.db()).last().value_or(MonthEndUndo::Settlement{}); });

    auto *box = new QGroupBox(QStringLiteral("上次结算信息："), this);
    auto *grid = new QGridLayout(box);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(new QLabel(QStringLiteral("月份名称："), box), 0, 0);
    grid->addWidget(look::namedLabel(QStringLiteral("lbl_name"), last.name, box), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("日期范围："), box), 1, 0);
    grid->addWidget(
        look::namedLabel(QStringLiteral("lbl_range"), last.start + QStringLiteral(" 至 ") + last.end, box), 1,
        1);
    grid->setColumnStretch(1, 1);
    // The stored row's own texts, as the undo will use them.
    for (const auto &[name, text] : {std::pair{"lbl_start", last.start}, std::pair{"lbl_end", last.end},
                                     std::pair{"lbl_table", last.salesTable}})
        look::namedLabel(QString::fromLatin1(name), text, this)->hide();

    QPushButton *yes =
        look::button(QStringLiteral("是的,我要撤消上次的月结算"), QStringLiteral("sBitBtn6aaa"), this, 210);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 84);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(close);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->setSpacing(14);
    root->addWidget(box);
    root->addLayout(buttons);
    setMinimumWidth(420);

    connect(yes, &QPushButton::clicked, this, &Tfmfanjs::undo);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfmfanjs::undo() {
    // A refused or failed undo has its reason shown and leaves the window open, so the user can
    // try again or close it.
    if (!shown(MonthEndUndo(m_books.db()).undo(askInWindow(m_books, this))))
        return;
    // Accepting first hides the window, so the done message appears without it behind.
    accept();
    Messenger::instance().message(MonthEndUndo::DoneText);
}

} // namespace ledgora
