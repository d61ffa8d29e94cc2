#pragma once

#include <QStyledItemDelegate>

namespace ledgora {

// The cell editor of a voucher grid: Enter moves on like Tab, and the amount column takes only the keys
// of an amount.
class VoucherGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    VoucherGridDelegate(int amountColumn, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_amountColumn;
};

} // namespace ledgora
