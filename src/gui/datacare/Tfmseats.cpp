/*
 * Builds the online-users window: a caption saying where the books are kept, and a read-only grid
 * with one row per seat taken from the books. The window fills itself on construction and again on
 * each "刷新" press. Each refresh rewrites the caption and the whole grid.
 */
#include "Tfmseats.h"

#include "books/Books.h"
#include "common/Guarded.h"
#include "common/Look.h"
#include "db/postgres/PostgresDatabase.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ledgora {

Tfmseats::Tfmseats(Books &books, QWidget *parent) : QDialog(parent, look::FixedDialog), m_books(books) {
    look::setUpWindow(this, QStringLiteral("Tfmseats"), QStringLiteral("在线用户"));
    m_where = look::namedLabel(QStringLiteral("lbl_where"), QString(), this);
    m_where->setWordWrap(true);
    m_grid = new QTableWidget(0, 3, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("用户"), QStringLiteral("计算机"), QStringLiteral("开始时间")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The first two columns are 150 wide, and the start-time column stretches to the right edge.
    m_grid->setColumnWidth(0, 150);
    m_grid->setColumnWidth(1, 150);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(16, 14, 16, 12);
    root->addWidget(m_where);
    root->addWidget(m_grid, 1);
    QPushButton *again = look::addCommandRow(root, this, QStringLiteral("刷新"),
                                             QStringLiteral("btn_refresh"), QStringLiteral("btn_close"));
    connect(again, &QPushButton::clicked, this, &Tfmseats::refresh);
    resize(480, 300);
    refresh();
}

void Tfmseats::refresh() {
    m_where->setText(m_books.onServer()
                         ? QStringLiteral("帐套保存在数据库服务器上（%1）。")
                               .arg(PostgresDatabase::masked(m_books.config().databaseUrl()))
                         : QStringLiteral("帐套保存在本机的数据文件中，同一时间只在这台计算机上使用。"));
    guarded([this] {
        const std::vector<ServerSeat::Seat> seats = m_books.seats();
        // Setting the row count first drops rows left from a previous refresh and makes room for
        // the new ones; setItem replaces any item already in a cell.
        m_grid->setRowCount(static_cast<int>(seats.size()));
        int row = 0;
        for (const ServerSeat::Seat &seat : seats) {
            // A seat without a user shows "（尚未登录）", and a seat without a valid start time gets an
            // empty cell.
            const QString user = seat.user.isEmpty() ? QStringLiteral("（尚未登录）") : seat.user;
            const QString since =
                seat.since.isValid() ? seat.since.toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
            int column = 0;
            for (const QString &text : {user, seat.computer, since})
                m_grid->setItem(row, column++, new QTableWidgetItem(text));
            ++row;
        }
    });
}

} // namespace ledgora
