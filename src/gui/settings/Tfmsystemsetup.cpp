/*
 * Builds the system settings dialog: one tab with company, backup and reminder groups, whose edits
 * are filled from SystemSettingsService on the first show and saved in done(). The two ticks (logo
 * transparency and internet time) are written at once when toggled, and m_loaded changes only when
 * guarded returns true; a logo replacement is also written straight away. gathered() starts from
 * m_loaded, so these fields, and any setting with no edit here, pass through the final save
 * unchanged. Picking a folder or a picture goes through replaceable static choosers, set by
 * setFolderChooser and setPictureChooser.
 */
#include "Tfmsystemsetup.h"

#include "LogoPicture.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ledgora {

namespace {

// A function-local static holds the folder chooser, defaulting to the standard directory dialog;
// returning a reference lets setFolderChooser replace it for every later use.
Tfmsystemsetup::FolderChooser &folderChooser() {
    static Tfmsystemsetup::FolderChooser chooser = [](QWidget *parent, const QString &title,
                                                      const QString &start) {
        return QFileDialog::getExistingDirectory(parent, title, start);
    };
    return chooser;
}

// The default picture chooser opens in the user's pictures folder, filtering common image types
// plus all files.
Tfmsystemsetup::PictureChooser &pictureChooser() {
    static Tfmsystemsetup::PictureChooser chooser = [](QWidget *parent) {
        return QFileDialog::getOpenFileName(
            parent, QStringLiteral("选择公司徽标"),
            QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
            QStringLiteral("图片文件 (*.bmp *.png *.jpg *.jpeg *.gif *.ico);;所有文件 (*)"));
    };
    return chooser;
}

QLineEdit *lineEdit(const QString &name, QWidget *parent) {
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel *note(const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // Plain text format, so a note is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(96, 110, 130));
    label->setPalette(p);
    return label;
}

// The three groups' boxes start at one line, after the widest caption.
int captionWidth(const QWidget *widget) {
    return widget->fontMetrics().horizontalAdvance(QStringLiteral("应收款上限：")) + 4;
}

QLineEdit *amountEdit(const QString &name, QWidget *parent) {
    QLineEdit *edit = lineEdit(name, parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setFixedWidth(130);
    // The whole text must match: up to 14 integer digits and an optional point with up to 2
    // decimals. "1234.5" and an empty box are accepted; "1.234" and "-5" cannot be typed.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,14}(\\.[0-9]{0,2})?")), edit));
    return edit;
}

} // namespace

void Tfmsystemsetup::setFolderChooser(FolderChooser chooser) {
    // This assigns into the shared static, so it changes the chooser for every dialog until it is
    // set again.
    folderChooser() = std::move(chooser);
}
void Tfmsystemsetup::setPictureChooser(PictureChooser chooser) {
    pictureChooser() = std::move(chooser);
}

Tfmsystemsetup::Tfmsystemsetup(SystemSettingsService &service, const QPixmap &fallbackLogo, QWidget *parent)
    : QDialog(parent, look::FixedDialog), m_service(service), m_fallbackLogo(fallbackLogo) {
    look::setUpWindow(this, QStringLiteral("Tfmsystemsetup"), QStringLiteral("系统设置"));

    // The page has no parent until addTab reparents it into the tab widget.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tab_basic"));
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(12, 10, 12, 12);
    pageLayout->setSpacing(10);
    // Each builder assigns the member edit pointers that load(), gathered() and showLogo() use
    // later, so they must all run here in the constructor.
    pageLayout->addWidget(buildCompanyGroup());
    pageLayout->addWidget(buildBackupGroup());
    pageLayout->addWidget(buildLimitsGroup());
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pc_setup"));
    tabs->addTab(page, QStringLiteral("基本设置"));

    m_ok = look::button(QStringLiteral("确定"), QStringLiteral("btn_ok"), this, 80);
    m_ok->setAutoDefault(true);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 10);
    outer->setSpacing(10);
    outer->addWidget(tabs);
    outer->addLayout(buttons);
    // The window is at least 480 pixels wide and as tall as its content, and cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(480, 0)));
}

QWidget *Tfmsystemsetup::buildCompanyGroup() {
    auto *group = new QGroupBox(QStringLiteral("公司信息"));
    group->setObjectName(QStringLiteral("gb_company"));
    m_name = lineEdit(QStringLiteral("edit_coname"), group);
    m_address = lineEdit(QStringLiteral("edit_dz"), group);
    m_phone = lineEdit(QStringLiteral("edit_tel"), group);

    m_logo = new QLabel(group);
    m_logo->setObjectName(QStringLiteral("img_logo"));
    // The label is 4 pixels larger than the logo box in each direction, leaving room for its
    // 1-pixel border around a fitted picture.
    m_logo->setFixedSize(LogoPicture::BoxSize + QSize(4, 4));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setStyleSheet(
        QStringLiteral("QLabel#img_logo { background: white; border: 1px solid rgb(160, 190, 229); }"));
    m_changeLogo = new QPushButton(QStringLiteral("更换"), group);
    m_changeLogo->setObjectName(QStringLiteral("btn_logo"));
    m_transparent = new QCheckBox(QStringLiteral("过滤底色"), group);
    m_transparent->setObjectName(QStringLiteral("cb_trans"));
    connect(m_changeLogo, &QPushButton::clicked, this, &Tfmsystemsetup::changeLogo);
    // The tick is written at once. If the write fails, m_loaded keeps the stored value, and
    // showLogo draws from m_loaded, so the picture shows what was stored rather than the tick.
    connect(m_transparent, &QCheckBox::toggled, this, [this](bool on) {
        if (guarded([&] { m_service.setLogoTransparent(on); }))
            m_loaded.logoTransparent = on;
        showLogo();
    });

    auto *logoSide = new QVBoxLayout;
    logoSide->setSpacing(6);
    logoSide->addWidget(note(QStringLiteral("(宽:125  高:55)"), group));
    auto *logoButtons = new QHBoxLayout;
    logoButtons->setSpacing(10);
    logoButtons->addWidget(m_changeLogo);
    logoButtons->addWidget(m_transparent);
    logoButtons->addStretch(1);
    logoSide->addLayout(logoButtons);

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(12, 14, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("公司名称："), group), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("公司地址："), group), 1, 0);
    grid->addWidget(m_address, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("电话："), group), 2, 0);
    grid->addWidget(m_phone, 2, 1, 1, 2);
    // The caption is centred vertically beside the taller logo box.
    grid->addWidget(new QLabel(QStringLiteral("公司徽标："), group), 3, 0, Qt::AlignVCenter | Qt::AlignLeft);
    grid->addWidget(m_logo, 3, 1);
    grid->addLayout(logoSide, 3, 2, Qt::AlignVCenter);
    // Column 2 takes the spare width, so the logo keeps its fixed size while the name, address and
    // phone edits, which span columns 1 and 2, grow.
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, captionWidth(group));
    return group;
}

QWidget *Tfmsystemsetup::buildBackupGroup() {
    auto *group = new QGroupBox(QStringLiteral("数据备份"));
    group->setObjectName(QStringLiteral("gb_backup"));
    m_backupPath = lineEdit(QStringLiteral("edit_backupfile"), group);
    m_browse = new QToolButton(group);
    m_browse->setObjectName(QStringLiteral("btn_browse"));
    m_browse->setText(QStringLiteral("浏览..."));
    m_browse->setToolTip(QStringLiteral("选择备份文件夹"));
    m_browse->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_browse->setStyleSheet(
        QStringLiteral("QToolButton#btn_browse { border: 1px solid rgb(127, 157, 196); "
                       "background: white; padding: 2px 8px; }"
                       "QToolButton#btn_browse:hover { background: rgb(255, 240, 194); }"));
    connect(m_browse, &QToolButton::clicked, this, &Tfmsystemsetup::browseBackupFolder);

    m_compress = new QComboBox(group);
    m_compress->setObjectName(QStringLiteral("cb_compress"));
    // The item order is the stored compress level: load selects the index from
    // m_loaded.compressLevel and gathered reads currentIndex back, so 0 means "不压缩" and 3 "最高".
    m_compress->addItems(
        {QStringLiteral("不压缩"), QStringLiteral("最低"), QStringLiteral("标准"), QStringLiteral("最高")});
    m_compress->setMinimumWidth(100);
    m_internetTime =
        new QCheckBox(QStringLiteral("启动时与Internet时间服务器校对,并调整本机日期时间"), group);
    m_internetTime->setObjectName(QStringLiteral("cb_itdate"));
    // This follows the same pattern as the transparency tick: written at once, with m_loaded
    // updated only on success.
    connect(m_internetTime, &QCheckBox::toggled, this, [this](bool on) {
        if (guarded([&] { m_service.setInternetTime(on); }))
            m_loaded.internetTime = on;
    });

    auto *pathRow = new QHBoxLayout;
    pathRow->setSpacing(4);
    pathRow->addWidget(m_backupPath, 1);
    pathRow->addWidget(m_browse);
    auto *compressRow = new QHBoxLayout;
    compressRow->setSpacing(8);
    compressRow->addWidget(m_compress);
    compressRow->addWidget(note(QStringLiteral("(比例越高，速度越慢)"), group));
    compressRow->addStretch(1);

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(12, 14, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("备份路径："), group), 0, 0);
    grid->addLayout(pathRow, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("压缩比例："), group), 1, 0);
    grid->addLayout(compressRow, 1, 1);
    grid->addWidget(m_internetTime, 2, 0, 1, 2);
    // Column 1 takes the spare width, so the path edit and compression row stretch while the
    // captions stay at their minimum width.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, captionWidth(group));
    return group;
}

QWidget *Tfmsystemsetup::buildLimitsGroup() {
    auto *group = new QGroupBox(QStringLiteral("应收应付款提醒"));
    group->setObjectName(QStringLiteral("gb_limits"));
    m_receivable = amountEdit(QStringLiteral("edit_ysksx"), group);
    m_payable = amountEdit(QStringLiteral("edit_yfksx"), group);

    auto *grid = new QGridLayout(group);
    grid->setContentsMargins(12, 14, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(new QLabel(QStringLiteral("应收款上限："), group), 0, 0);
    grid->addWidget(m_receivable, 0, 1);
    grid->addWidget(note(QStringLiteral("启用此功能会减慢运行速度。"), group), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("应付款上限："), group), 1, 0);
    grid->addWidget(m_payable, 1, 1);
    grid->addWidget(note(QStringLiteral("0 表示不提醒。"), group), 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setColumnMinimumWidth(0, captionWidth(group));
    return group;
}

void Tfmsystemsetup::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Loading runs on the first show only, so showing the window again keeps whatever the user has
    // typed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    load();
}

void Tfmsystemsetup::load() {
    // If loading fails inside guarded, m_loaded keeps what it held before, and the form is filled
    // from that.
    guarded([this] { m_loaded = m_service.load(); });
    // Filling the ticks must not write them back.
    const QSignalBlocker blockTransparent(m_transparent);
    const QSignalBlocker blockInternet(m_internetTime);
    m_name->setText(m_loaded.company.name);
    m_address->setText(m_loaded.company.address);
    m_phone->setText(m_loaded.company.phone);
    m_transparent->setChecked(m_loaded.logoTransparent);
    m_backupPath->setText(m_loaded.backupPath);
    m_compress->setCurrentIndex(m_loaded.compressLevel);
    m_internetTime->setChecked(m_loaded.internetTime);
    m_receivable->setText(m_loaded.receivableLimit);
    m_payable->setText(m_loaded.payableLimit);
    showLogo();
    // Focus starts on the company name once everything is filled.
    m_name->setFocus();
}

SystemSettings Tfmsystemsetup::gathered() const {
    // The copy of m_loaded carries the logo extension, transparency and internet-time flag that
    // their own handlers already wrote, so the save repeats them unchanged.
    SystemSettings s = m_loaded;
    s.company = {m_name->text(), m_address->text(), m_phone->text()};
    s.backupPath = m_backupPath->text();
    s.compressLevel = m_compress->currentIndex();
    s.receivableLimit = m_receivable->text();
    s.payableLimit = m_payable->text();
    return s;
}

void Tfmsystemsetup::showLogo() {
    // An empty file name means the books have no logo file, so the banner's picture is shown
    // instead, with the same transparency setting.
    const QString file = m_service.logoFile(m_loaded.logoExtension);
    const QPixmap picture = file.isEmpty()
                                ? LogoPicture::withTransparency(m_fallbackLogo, m_loaded.logoTransparent)
                                : LogoPicture::load(file, m_loaded.logoTransparent);
    // The picture is always fitted: a large one is scaled down, and a small one shows at its own
    // size, centred.
    m_logo->setPixmap(LogoPicture::fitted(picture));
}

void Tfmsystemsetup::browseBackupFolder() {
    // The window is disabled while the folder chooser runs and enabled again whatever it returns.
    setEnabled(false);
    const QString chosen = folderChooser()(this, QStringLiteral("浏览文件夹"), m_backupPath->text());
    setEnabled(true);
    // A cancelled choice returns an empty string and leaves the path as it was.
    if (chosen.isEmpty())
        return;
    // Only the edit changes here; the path is saved with the rest of the settings in done().
    m_backupPath->setText(SystemSettingsService::withFinalSeparator(QDir::toNativeSeparators(chosen)));
}

void Tfmsystemsetup::changeLogo() {
    const QString picture = pictureChooser()(this);
    if (picture.isEmpty())
        return;
    SystemSettingsService::Outcome outcome;
    guarded([&] {
        // replaceLogo receives a callback that counts a file as a picture when QImage can load it.
        // After a success the extension is reloaded from the service, so showLogo finds the new
        // file.
        outcome = m_service.replaceLogo(picture, [](const QString &path) { return !QImage(path).isNull(); });
        if (outcome.ok())
            m_loaded.logoExtension = m_service.load().logoExtension;
    });
    if (!outcome.ok())
        Messenger::instance().message(outcome.message);
    // The logo is redrawn whether or not the replacement succeeded.
    showLogo();
}

void Tfmsystemsetup::done(int result) {
    SystemSettingsService::Outcome outcome;
    // A database error is shown and the window closes: nothing was half written, and a window that
    // could never close would be worse.
    guarded([&] { outcome = m_service.save(gathered()); });
    if (!outcome.ok()) {
        Messenger::instance().message(outcome.message);
        // Focus goes to the receivable edit when normaliseAmount on its text tests false, and to
        // the payable edit otherwise; the window stays open for correction.
        QLineEdit *wrong =
            SystemSettingsService::normaliseAmount(m_receivable->text()) ? m_payable : m_receivable;
        wrong->setFocus();
        wrong->selectAll();
        return;
    }
    // The window closes only after a successful save, with the result it was given.
    QDialog::done(result);
}

} // namespace ledgora
