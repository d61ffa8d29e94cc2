#pragma once

#include <QString>
#include <QStringList>

namespace ledgora {

class Database;

// The voucher print-out's layout: the single `customer_prtset` row and the extra text lines of
// `customer_prtsm`. Sizes and margins are millimetres.
struct PrintLayout {
    bool number = true;    // prt_dj
    bool date = true;      // prt_rq
    bool partner = true;   // prt_wldw
    bool address = true;   // prt_dz
    bool phone = true;     // prt_dh
    bool handler = true;   // prt_jsr
    bool extraText = true; // prt_sm
    bool clerk = true;     // prt_lry "1"
    double paperWidth = 241;
    double paperHeight = 140;
    double topMargin = 10;
    double bottomMargin = 10;
    double leftMargin = 10;
    double rightMargin = 10;

    // The defaults above when the row is missing. Throws DbError.
    static PrintLayout load(Database &db);
    // Writes every column of the single row. Throws DbError.
    void save(Database &db) const;

    // Every `cont`, in the order the lines were stored.
    static QStringList loadExtraLines(Database &db);
    // Replaces the stored lines by `lines`, top to bottom, all or nothing. Throws DbError.
    static void saveExtraLines(Database &db, const QStringList &lines);
};

} // namespace ledgora
