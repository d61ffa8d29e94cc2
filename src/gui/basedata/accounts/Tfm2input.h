#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace ledgora {

// The name-and-memo dialog of the category windows, for adding and for renaming alike.
class Tfm2input : public QDialog {
    Q_OBJECT
public:
    explicit Tfm2input(QWidget *parent = nullptr);

    void setValues(const QString &name, const QString &memo);
    QString name() const;
    QString memo() const;

private:
    void tryAccept();

    QLineEdit *m_name = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};

} // namespace ledgora
