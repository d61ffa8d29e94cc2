#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ledgora {

// The one-line name dialog: departments by default; other callers set their own caption and label,
// and closing always puts the department caption and label back.
class Tfmbm : public QDialog {
    Q_OBJECT
public:
    explicit Tfmbm(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    void setLabel(const QString &label);
    void setText(const QString &text);
    QString text() const;

    // Shows the dialog with `text`; the typed text after "确定", nothing after "关闭" or Esc.
    static std::optional<QString> ask(QWidget *parent, const QString &text,
                                      const QString &caption = QString(), const QString &label = QString());

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace ledgora
