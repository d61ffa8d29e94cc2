#pragma once

#include "PrintablePages.h"

#include <QStringList>
#include <vector>

namespace ledgora {

// A printed list on Letter paper: a header band (title, rule, caption line, column titles) and a footer
// band (rule, footer captions, "页数：" and the page number) on every page, detail rows between them.
// The report windows fill it from their rows and hand it to the print preview.
class BandedReport : public PrintablePages {
public:
    struct Column {
        QString title;
        int width = 1; // relative share of the printable width
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    void setTitle(const QString &title) { m_title = title; }
    // The texts of the header's caption line, left to right.
    void setCaptions(const QStringList &captions) { m_captions = captions; }
    void setColumns(const std::vector<Column> &columns) { m_columns = columns; }
    void addRow(const QStringList &cells, bool red = false) { m_rows.push_back({cells, red}); }
    void setFooterCaptions(const QStringList &captions) { m_footerCaptions = captions; }
    // A thin rule under every detail row.
    void setRuleUnderRows(bool on) { m_ruleUnderRows = on; }

    QString title() const { return m_title; }
    int rowCount() const { return int(m_rows.size()); }
    // How many pages the rows take on this device with pageLayout().
    int pageCount(const QPagedPaintDevice &device) const;

    QPageLayout pageLayout() const override;
    QString documentName() const override { return m_title; }
    bool paint(QPagedPaintDevice &device) const override;

private:
    struct Row {
        QStringList cells;
        bool red = false;
    };
    struct Metrics;
    Metrics metrics(const QPagedPaintDevice &device) const;

    QString m_title;
    QStringList m_captions;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QStringList m_footerCaptions;
    bool m_ruleUnderRows = false;
};

} // namespace ledgora
