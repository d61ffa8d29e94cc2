#include "Tfmhrwarning.h"

#include "common/Look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace ledgora {

// Builds the warning dialog shown before a red reversal: a warning icon beside red explanatory
// text, then a button that calls accept() and a close button that calls reject(), which set the
// QDialog result. The layout places the icon and text in a top row and the buttons in a
// right-aligned row below.
Tfmhrwarning::Tfmhrwarning(QWidget *parent) : QDialog(parent) {
    look::setUpWindow(this, QStringLiteral("Tfmhrwarning"), QStringLiteral("警告"), {.modal = true});

    auto *picture = new QLabel(this);
    // A 48 by 48 pixmap of the current style's standard warning icon.
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    auto *text = look::label(QStringLiteral("lbl_warning"), 1.0, false, QColor(192, 0, 0), this);
    text->setText(QStringList{QStringLiteral("如果因为操作失误导致单据金额或其他内容输入错误.红字"),
                              QStringLiteral("反冲可以用红色字将该张单据作废,再自动填补一张单据,"),
                              QStringLiteral("使帐目数据与金额恢复正确."),
                              QStringLiteral("请确认无误后进行选择:")}
                      .join(QLatin1Char('\n')));

    QPushButton *go = look::button(QStringLiteral("是的,继续红字反冲操作"), QStringLiteral("sButton1"), this);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sButton2"), this, 80);
    connect(go, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *top = new QHBoxLayout;
    top->setSpacing(14);
    top->addWidget(picture);
    // Stretch 1 gives the text all the width left beside the icon.
    top->addWidget(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(go);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 24, 14);
    layout->setSpacing(16);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // Focus starts on 关闭, so a key pressed without looking closes the dialog instead of going on
    // with the reversal.
    close->setFocus();
}

} // namespace ledgora
