#pragma once

#include <QColor>
#include <QString>
#include <ostream>

// Readable GoogleTest failure output for the Qt values the GUI tests compare.
inline void PrintTo(const QString &text, std::ostream *os) {
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor &colour, std::ostream *os) {
    *os << colour.name().toStdString();
}
