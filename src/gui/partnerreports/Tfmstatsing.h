#pragma once

#include <QDialog>

class QLabel;
class QPieSlice;
class QProgressBar;

namespace ledgora {

// "统计中...": the share of partners done while the reconciliation computes. It cannot be closed until
// the computation has finished, and frees itself when it closes.
class Tfmstatsing : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstatsing(QWidget *parent = nullptr);

    // Back to nothing done: the gauge at 0, the pie all remaining, "0 %".
    void start();
    // `done` of `total` partners are done; repaints when the whole percentage moves.
    void advance(int done, int total);
    // Marks the computation finished and closes the window.
    void finish();

    bool isFinished() const { return m_finished; }
    int percent() const { return m_percent; }

    static int percentOf(int done, int total);

public slots:
    void reject() override;

private:
    void showShare(int percent);

    bool m_finished = false;
    int m_percent = 0;
    QProgressBar *m_gauge;
    QPieSlice *m_remaining;
    QPieSlice *m_done;
    QLabel *m_caption;
};

} // namespace ledgora
