/*
 * Supplies PrintTo overloads that googletest finds by argument-dependent lookup, which is why they
 * stand in the global namespace beside the Qt types. Strings are quoted so that empty ones and
 * stray spaces show.
 */
#pragma once

// Readable gtest failure messages for the Qt values these tests compare.
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QUrl>

#include <ostream>

inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgba(" << c.red() << ", " << c.green() << ", " << c.blue() << ", " << c.alpha() << ")";
}
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << '"' << b.toStdString() << '"'; }
inline void PrintTo(const QUrl& u, std::ostream* os) { *os << u.toString().toStdString(); }
