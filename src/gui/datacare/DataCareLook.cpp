/*
 * Builds the pieces the data-care windows share: the bold red warning caption, and the bottom row
 * with a command button beside a closing button.
 */
#include "DataCareLook.h"

#include "common/WindowLook.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ledgora::datacarelook {

QLabel *warningCaption(QWidget *parent) {
    QLabel *caption = windowlook::label(QStringLiteral("lbl_warning"), 1.0, true, QColor(200, 0, 0), parent);
    caption->setText(QStringLiteral("警告："));
    return caption;
}

QPushButton *addCommandRow(QBoxLayout *root, QDialog *dialog, const QString &text, const QString &objectName,
                           const QString &closeName) {
    QPushButton *command = windowlook::button(text, objectName, dialog, windowlook::ButtonWidth);
    QPushButton *close =
        windowlook::button(QStringLiteral("关闭"), closeName, dialog, windowlook::ButtonWidth);
    // The stretch pushes both buttons to the right edge, with the command first and "关闭" after it.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(command);
    row->addWidget(close);
    root->addLayout(row);
    // Only the close button is wired here; the caller connects the returned command button.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return command;
}

} // namespace ledgora::datacarelook
