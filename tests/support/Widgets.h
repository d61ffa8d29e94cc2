#pragma once

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace ledgora::test {

// The child of `parent` with the object name `name` (a control, an action, a menu); fails the test,
// naming it, when there is none.
template <typename T> T *child(const QObject *parent, const QString &name) {
    T *found = parent->findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

template <typename T> T *child(const QObject *parent, const char *name) {
    return child<T>(parent, QString::fromLatin1(name));
}

// Clicks the named button as a program does (QAbstractButton::click): its signals, no focus change,
// nothing when it is disabled.
inline void click(const QObject *window, const QString &button) {
    if (auto *found = child<QPushButton>(window, button))
        found->click();
}

inline void click(const QObject *window, const char *button) {
    click(window, QString::fromLatin1(button));
}

// Clicks the named button with the mouse, as a user does: the button takes the focus from the
// control that had it first.
inline void mouseClick(const QObject *window, const QString &button) {
    if (auto *found = child<QPushButton>(window, button))
        QTest::mouseClick(found, Qt::LeftButton);
}

inline void mouseClick(const QObject *window, const char *button) {
    mouseClick(window, QString::fromLatin1(button));
}

} // namespace ledgora::test
