#pragma once

#include <QWidget>

class QLabel;

namespace ledgora {

// The borderless start-up picture with the version and a status line.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget *parent = nullptr);
    void setStatus(const QString &text);

private:
    QLabel *m_status;
};

} // namespace ledgora
