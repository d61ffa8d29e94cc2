#pragma once

class QWidget;

namespace ledgora {

class Books;

// The closing windows, each modal over `parent` and gone when closed. The caller has checked that the
// books are in use (month-end, year-end) or hold a settled month (undo).
void openMonthEnd(Books &books, QWidget *parent);
void openYearEnd(Books &books, QWidget *parent);
void openUndoMonthEnd(Books &books, QWidget *parent);
// "月结报表": the statements stored by the month-ends, read-only.
void openSettledStatements(Books &books, QWidget *parent);

} // namespace ledgora
