#pragma once

#include <QWidget>

class QVBoxLayout;

namespace ledgora {

// One group of the board's task pane: a heading bar over a light body holding links or boxes.
class BoardSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int HeadingHeight = 26;

    BoardSection(const QString &heading, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return m_body; }
    QString heading() const { return m_heading; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_heading;
    QVBoxLayout *m_body;
};

} // namespace ledgora
