#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QSplitter;
class QTableView;

namespace ledgora {

// The title row of a report grid: captioned panels separated by splitters above a grid that shows no
// header of its own. Every grid column takes the width of its panel, so dragging a splitter resizes
// the column under it; no panel gets narrower than the minimum.
class HeaderStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultMinimumWidth = 40;

    // `shares` are the panels' relative widths.
    HeaderStrip(const QStringList &captions, const QList<int> &shares, QWidget *parent = nullptr);

    // The grid whose columns follow the panels; its own header is hidden.
    void attach(QTableView *grid);
    void setMinimumPanelWidth(int width);

    QSplitter *splitter() const { return m_splitter; }
    QLabel *panel(int index) const { return m_panels.at(index); }
    int count() const { return int(m_panels.size()); }
    // Sets the panels' widths (each kept at the minimum or above) and resizes the columns.
    void setPanelWidths(const QList<int> &widths);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void syncColumns();

    QSplitter *m_splitter;
    QList<QLabel *> m_panels;
    QList<int> m_shares;
    QTableView *m_grid = nullptr;
    int m_minimum = DefaultMinimumWidth;
    bool m_sized = false;
};

} // namespace ledgora
