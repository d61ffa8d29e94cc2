/*
 * Previews a PrintablePages through QPrintPreviewWidget, which paints into an owned PDF-format
 * QPrinter and calls back for painting whenever it refreshes. The toolbar drives the widget: the
 * zoom combo maps its index to a zoom mode, the page buttons and field go through showPage, and
 * pageChanged rewrites the page field and count label after each preview change or page request.
 * Printing opens a fresh printer from PrinterAccess and paints the same pages onto it; PDF export
 * is handed to PdfExport.
 */
#include "Tfmprintview.h"

#include "PdfExport.h"
#include "PrintablePages.h"
#include "PrinterAccess.h"
#include "common/Look.h"
#include "common/Messenger.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace ledgora {

const QString Tfmprintview::PrintFailedText = QStringLiteral("无法打印,请确认打印机是否已经准备好");

namespace {

// Values follow the combo box item order, so zoomChosen compares the index with them directly.
enum Zoom { WholePage, PageWidth, ActualSize };

QPushButton *pageButton(const QString &text, const QString &name, QWidget *parent) {
    QPushButton *button = look::button(text, name, parent);
    button->setFixedWidth(60);
    return button;
}

} // namespace

Tfmprintview::Tfmprintview(const PrintablePages &pages, QWidget *parent)
    : QDialog(parent, look::MaximizableDialog), m_pages(pages),
      m_printer(new QPrinter(QPrinter::HighResolution)) {
    look::setUpWindow(this, QStringLiteral("Tfmprintview"), QStringLiteral("打印预览"));
    // The preview paints into a PDF-format printer so that it works with no printer installed.
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageLayout(m_pages.pageLayout());
    m_preview = new QPrintPreviewWidget(m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter *printer) {
        // The layout is applied again on every repaint, so each refresh paints with the pages'
        // current layout.
        printer->setPageLayout(m_pages.pageLayout());
        m_pages.paint(*printer);
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &Tfmprintview::pageChanged);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("显示比例："), this));
    m_scale = new QComboBox(this);
    m_scale->setObjectName(QStringLiteral("cb_scale"));
    m_scale->addItems({QStringLiteral("缩小以适应窗口"), QStringLiteral("缩小以宽度适应窗口"),
                       QStringLiteral("100%大小显示")});
    // Starts at page width, matching the fitToWidth call at the end of the constructor.
    m_scale->setCurrentIndex(PageWidth);
    m_scale->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(m_scale, &QComboBox::currentIndexChanged, this, &Tfmprintview::zoomChosen);
    bar->addWidget(m_scale);
    bar->addSpacing(16);

    QPushButton *first = pageButton(QStringLiteral("首页"), QStringLiteral("btn_first"), this);
    QPushButton *prior = pageButton(QStringLiteral("上一页"), QStringLiteral("btn_prior"), this);
    QPushButton *next = pageButton(QStringLiteral("下一页"), QStringLiteral("btn_next"), this);
    QPushButton *last = pageButton(QStringLiteral("末页"), QStringLiteral("btn_last"), this);
    m_page = new QLineEdit(this);
    m_page->setObjectName(QStringLiteral("edit_page"));
    m_page->setFixedWidth(50);
    m_page->setAlignment(Qt::AlignCenter);
    // The validator limits typing to 1–99999; showPage still checks the real page count.
    m_page->setValidator(new QIntValidator(1, 99999, m_page));
    m_pageCount = new QLabel(this);
    m_pageCount->setObjectName(QStringLiteral("lbl_pagecount"));
    connect(first, &QPushButton::clicked, this, [this] { showPage(1); });
    // Stepping past either end falls into showPage's range check, which only refreshes the field.
    connect(prior, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(m_page, &QLineEdit::returnPressed, this, [this] { showPage(m_page->text().toInt()); });
    for (QWidget *widget : std::initializer_list<QWidget *>{first, prior, m_page, m_pageCount, next, last})
        bar->addWidget(widget);
    bar->addStretch(1);

    QPushButton *print = look::button(QStringLiteral("打印"), QStringLiteral("sBitBtn5"), this, 80);
    QPushButton *pdf = look::button(QStringLiteral("导出PDF"), QStringLiteral("btn_pdf"), this, 80);
    QPushButton *close = look::button(QStringLiteral("关闭"), QStringLiteral("sBitBtn1"), this, 80);
    for (QPushButton *button : {print, pdf, close})
        bar->addWidget(button);
    connect(print, &QPushButton::clicked, this, &Tfmprintview::printPages);
    connect(pdf, &QPushButton::clicked, this, [this] { PdfExport::saveWithDialog(this, m_pages); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    layout->addWidget(m_preview, 1);

    // With no primary screen the dialog keeps its default size; otherwise it fills the available
    // area less a small margin.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() - 30, area.height() - 25);
    }
    m_preview->fitToWidth();
    m_preview->updatePreview();
    // Fills the page field and count label before the window is shown.
    pageChanged();
}

Tfmprintview::~Tfmprintview() {
    // The preview widget still uses the printer while it is torn down.
    delete m_preview;
    delete m_printer;
}

int Tfmprintview::currentPage() const {
    return m_preview->currentPage();
}

int Tfmprintview::pageCount() const {
    return m_preview->pageCount();
}

// Actual size switches to custom zoom at factor 1.0; any other index is ignored.
void Tfmprintview::zoomChosen(int index) {
    switch (index) {
    case WholePage:
        m_preview->fitInView();
        break;
    case PageWidth:
        m_preview->fitToWidth();
        break;
    case ActualSize:
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(1.0);
        break;
    default:
        break;
    }
}

// An out-of-range page, such as 0 from prior on the first page or 7 of 6, leaves the page as it is
// and puts the current number back into the field.
void Tfmprintview::showPage(int page) {
    if (page < 1 || page > pageCount()) {
        pageChanged();
        return;
    }
    m_preview->setCurrentPage(page);
    pageChanged();
}

void Tfmprintview::pageChanged() {
    m_page->setText(QString::number(currentPage()));
    // Example: a six-page document shows "/ 6 页".
    m_pageCount->setText(QStringLiteral("/ %1 页").arg(pageCount()));
}

// The checks short-circuit in order, so a missing printer is never touched; a refused layout, a
// failed paint or a printer left in the error state all bring the same message.
void Tfmprintview::printPages() {
    const std::unique_ptr<QPrinter> printer = PrinterAccess::defaultPrinter();
    if (!printer || !printer->isValid() || !m_pages.print(*printer) ||
        printer->printerState() == QPrinter::Error)
        Messenger::instance().message(PrintFailedText);
}

} // namespace ledgora
