#pragma once

#include "VoucherWindow.h"

class QComboBox;

namespace ledgora {

// "提现转帐": moves money between the company's own accounts. Each line names a paying and a receiving
// account, chosen from an account list laid over the selected account cell; the cells keep their
// accounts' ids.
class Tfmtxzz : public VoucherWindow {
    Q_OBJECT
public:
    explicit Tfmtxzz(Books &books, QWidget *parent = nullptr);

    static const QString NoAccountText; // "无", the list's last entry: clears the line

protected:
    bool isPresent(int row) const override;
    bool isHandedOver(int row) const override;
    VoucherLine lineAt(int row) const override;
    void putLine(int row, const VoucherLine &line) override;
    void removeLine(int row) override;
    void enterViewMode() override;

private:
    void cellSelected(int row, int column);
    void accountChosen(int index);

    QComboBox *m_accounts = nullptr;
    std::array<QString, LineCount> m_receivingIds; // the paying accounts' ids are the lines' ids
    int m_row = -1;
    int m_column = -1;
};

} // namespace ledgora
