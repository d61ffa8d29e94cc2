#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace ledgora {

// "软件升级": the borderless 364×93 progress window of an update download, framed like the main window.
class Tfmupdate : public QWidget {
    Q_OBJECT
public:
    explicit Tfmupdate(QWidget *parent = nullptr);

    // Bytes received of the total (0 while the total is not yet known).
    void setProgress(qint64 received, qint64 total);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_action;
    QProgressBar *m_bar;
};

} // namespace ledgora
