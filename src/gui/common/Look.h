#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QDialog;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ledgora::look {

// The program's window background.
inline constexpr QColor Background{239, 247, 253};
// The minimum width most command buttons share.
inline constexpr int ButtonWidth = 84;

// The frame of most dialogs: a title and a close box, no resizing.
inline constexpr Qt::WindowFlags FixedDialog =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// The same frame for a dialog the user may resize.
inline constexpr Qt::WindowFlags SizableDialog = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
// A resizable dialog that may also fill the screen (the partner reports and the print preview).
inline constexpr Qt::WindowFlags MaximizableDialog = Qt::Dialog | Qt::WindowTitleHint |
                                                     Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                                     Qt::WindowCloseButtonHint;

struct WindowOptions {
    bool deleteOnClose = false;
    bool modal = false;
    // Password boxes show "*". A box reads the rule when it is made, so the window is set up before them.
    bool passwordMask = false;
};

// How every window begins: its object name, its title and the program's background.
void setUpWindow(QWidget *window, const QString &objectName, const QString &title,
                 WindowOptions options = {});

// Fills the window with the program's background.
void prepare(QWidget *window);
// A push button with its object name, at least `minimumWidth` wide when one is given. The Return key
// does not press it unless the caller makes it the default or sets autoDefault (as a dialog's own would).
QPushButton *button(const QString &text, const QString &objectName, QWidget *parent, int minimumWidth = 0);
// A button at least 76 pixels wide, and wide enough for its text (the partner and partner report windows).
QPushButton *fittedButton(const QString &text, const QString &objectName, QWidget *parent);
// The window's command button and its "关闭" (which rejects) at the right of a row added to `root`;
// returns the command button.
QPushButton *addCommandRow(QBoxLayout *root, QDialog *dialog, const QString &text, const QString &objectName,
                           const QString &closeName);
// A plain label showing `text`, with its object name.
QLabel *namedLabel(const QString &objectName, const QString &text, QWidget *parent);
// A label with its object name, its font scaled (and bold) and its text in `colour`.
QLabel *label(const QString &objectName, qreal scale, bool bold, const QColor &colour, QWidget *parent);
// A label tied to its box, so that its access key moves the focus there.
QLabel *fieldLabel(const QString &text, QWidget *buddy, QWidget *parent);
// Dark red text for the labels of the fields that must be filled.
void markRequired(QLabel *label);
// The red "警告：" above a window's warning text.
QLabel *warningCaption(QWidget *parent);
// A caption cell drawn like a grid's header section (the partner list and search grid use them).
QLabel *headerCell(const QString &text, QWidget *parent);
// A password box that shows "*" for every character (with WindowOptions::passwordMask on its window).
QLineEdit *passwordEdit(const QString &objectName, QWidget *parent);

// The list of what a closing window will do, one label per line.
QLayout *workList(const QStringList &lines, QWidget *parent, QList<QLabel *> *labels = nullptr);
// The progress strip `Panel3`: the gauge `g` and "结算中...", hidden until the work starts.
QWidget *progressStrip(QWidget *parent, QProgressBar **gauge);

// The band across the top of the login window, `width` pixels wide.
QPixmap banner(int width);
// A small padlock for the password windows.
QPixmap padlock(int size);

enum class PartnerIcon { Group, Partner, Up };
// Small (16 px) or large (32 px) pictures for the partner tree and list.
QIcon partnerIcon(PartnerIcon kind);

} // namespace ledgora::look
