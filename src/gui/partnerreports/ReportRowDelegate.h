#pragma once

#include <QStyledItemDelegate>

namespace ledgora {

// Draws a report grid's cells: bold where the model's bold role says so, and the row's own text colour
// also when the row is selected (on the selection colour, with or without focus).
class ReportRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ReportRowDelegate(int boldRole, QObject *parent);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    int m_boldRole;
};

} // namespace ledgora
