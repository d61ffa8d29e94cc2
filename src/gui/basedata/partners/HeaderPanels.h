#pragma once

#include <QSplitter>

class QTableView;

namespace ledgora {

// A row of resizable caption panels above a grid whose own header is hidden; the grid's columns
// follow the panels' widths.
class HeaderPanels : public QSplitter {
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 40;

    HeaderPanels(const QStringList &captions, QTableView *grid, QWidget *parent = nullptr);

    void setWidths(const QList<int> &widths);
    // The first column is 2 pixels and the last 20 pixels narrower than its panel.
    void syncColumns();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QTableView *m_grid;
};

} // namespace ledgora
