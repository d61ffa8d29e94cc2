/*
 * Builds the maintenance window: explanatory text, a "开始维护" button and a "关闭" button that rejects.
 * Starting runs the maintenance under a wait cursor. A successful run shows the done message and
 * accepts; a failed one leaves the window open, so the user can try again or close.
 */
#include "Tfmdataopt.h"

#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"
#include "datacare/DataMaintenance.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ledgora {

Tfmdataopt::Tfmdataopt(Books &books, QWidget *parent) : QDialog(parent, look::FixedDialog), m_books(books) {
    look::setUpWindow(this, QStringLiteral("Tfmdataopt"), QStringLiteral("数据的保养与维护"));

    auto *intro = new QLabel(QStringLiteral("数据库使用一段时间后，删除和修改过的数据会留下空隙。"
                                            "定期维护可以整理数据库文件。"),
                             this);
    intro->setWordWrap(true);
    auto *advantages = look::label(QStringLiteral("lbl_advantages"), 1.0, true, QColor(16, 37, 127), this);
    advantages->setText(QStringLiteral("优点："));
    auto *points = new QLabel(QStringLiteral("1. 重新安排数据库，使它运行速度更快、更稳定。\n"
                                             "2. 删除冗余数据，数据库占用空间将会更小。\n"
                                             "3. 程序启动更快。"),
                              this);
    auto *note = new QLabel(QStringLiteral("维护时间根据您上次使用此功能至今的间隔时间而定。"), this);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(20, 16, 20, 14);
    root->setSpacing(8);
    root->addWidget(intro);
    root->addWidget(advantages);
    root->addWidget(points);
    root->addWidget(note);
    root->addSpacing(6);
    QPushButton *start = look::addCommandRow(root, this, QStringLiteral("开始维护"),
                                             QStringLiteral("sButton1"), QStringLiteral("sButton2"));
    // Fixing the width makes the intro wrap within 420 pixels.
    setFixedWidth(420);

    connect(start, &QPushButton::clicked, this, &Tfmdataopt::maintain);
}

void Tfmdataopt::keyPressEvent(QKeyEvent *event) {
    // Enter closes the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    // Other keys, Esc included, keep the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

void Tfmdataopt::maintain() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Outcome outcome = DataMaintenance::run(m_books);
    // The cursor is restored before any result is shown, so message windows do not appear under
    // the wait cursor.
    QApplication::restoreOverrideCursor();
    // A failed outcome returns false here, so the window stays open.
    if (!shown(outcome))
        return;
    Messenger::instance().message(DataMaintenance::DoneMessage);
    accept();
}

} // namespace ledgora
