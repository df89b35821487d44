// Small helpers every test binary may use: the runtime error number a call raises, and
// readable Qt strings in failure messages.
#pragma once

#include "com/RuntimeError.h"

#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE

namespace talvex::test {

// The number of the runtime error `f` raises, 0 when it raises none; the error's text goes to
// `text` when asked for.
template <class F>
int errorOf(F&& f, QString* text = nullptr)
{
    try {
        f();
    } catch (const com::RuntimeError& e) {
        if (text) *text = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace talvex::test
