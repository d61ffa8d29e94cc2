#pragma once

#include "settings/SystemSettings.h"
#include "settings/SystemSettingsService.h"

#include <QDialog>
#include <QPixmap>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ledgora {

// "系统设置": company details, logo, backup folder, internet time and the reminder limits.
// The logo and the two ticks are written at once; everything else when the window closes.
class Tfmsystemsetup : public QDialog {
    Q_OBJECT
public:
    // Return the chosen path, or "" for cancel. Tests replace them to answer without a dialog.
    using FolderChooser = std::function<QString(QWidget *parent, const QString &title, const QString &start)>;
    using PictureChooser = std::function<QString(QWidget *parent)>;
    static void setFolderChooser(FolderChooser chooser);
    static void setPictureChooser(PictureChooser chooser);

    // `fallbackLogo` is shown when the books have no logo file of their own.
    Tfmsystemsetup(SystemSettingsService &service, const QPixmap &fallbackLogo, QWidget *parent = nullptr);

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildCompanyGroup();
    QWidget *buildBackupGroup();
    QWidget *buildLimitsGroup();
    void load();
    SystemSettings gathered() const;
    void showLogo();
    void browseBackupFolder();
    void changeLogo();

    SystemSettingsService &m_service;
    QPixmap m_fallbackLogo;
    SystemSettings m_loaded;
    bool m_shownOnce = false;

    QLineEdit *m_name = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_phone = nullptr;
    QLabel *m_logo = nullptr;
    QPushButton *m_changeLogo = nullptr;
    QCheckBox *m_transparent = nullptr;
    QLineEdit *m_backupPath = nullptr;
    QToolButton *m_browse = nullptr;
    QComboBox *m_compress = nullptr;
    QCheckBox *m_internetTime = nullptr;
    QLineEdit *m_receivable = nullptr;
    QLineEdit *m_payable = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace ledgora
