#pragma once

#include <QTableView>

namespace ledgora {

// The read-only grid of the reports: whole rows selected, one at a time, drawn on the selection colour
// with their own text colour (a red row stays red when selected).
class ReportGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int RowHeight = 20;

    explicit ReportGrid(const QString &objectName, QWidget *parent = nullptr);

    // The row of the cursor; -1 when there is none.
    int currentRow() const;
    // Puts the cursor on `row` (nothing when out of range) and shows it.
    void moveTo(int row);
    void moveToLast();
};

} // namespace ledgora
