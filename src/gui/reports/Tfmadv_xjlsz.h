#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

namespace ledgora {

// "查找单据": asks for a document number; the caller searches with the answer.
class Tfmadv_xjlsz : public QDialog {
    Q_OBJECT
public:
    explicit Tfmadv_xjlsz(QWidget *parent = nullptr);

    QString text() const;

    // The typed number after "确定" or Enter; nullopt after "关闭" or Esc.
    static std::optional<QString> ask(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *m_edit = nullptr;
};

} // namespace ledgora
