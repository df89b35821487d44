/*
 * Replaces every occurrence of one text in another, scanning left to right, and finds the first
 * 1-based position of one text in another. Both helpers check each input's length against the
 * 16-bit counter before they scan.
 */
#include "TextTools.h"

#include "com/RuntimeError.h"

#include <limits>

namespace kavenum {

namespace {
void checkCounter(const QString& text)
{
    // A length of 32767 passes and a length of 32768 raises Overflow.
    if (text.size() > std::numeric_limits<int16_t>::max()) talvex::com::raise(talvex::com::err::Overflow);
}
}  // namespace

QString strTran(const QString& text, const QString& what, const QString& with)
{
    if (what.isEmpty()) return text;
    checkCounter(text);
    checkCounter(what);
    QString result;
    result.reserve(text.size());
    const qsizetype end = text.size();
    for (qsizetype i = 0; i < end;) {
        if (QStringView(text).mid(i, what.size()) == what) {
            result += with;
            // Jumping past the whole match keeps matches from overlapping: replacing "aa" in "aaa"
            // makes one replacement and then copies the last "a" as it is.
            i += what.size();
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}

int16_t at(const QString& what, const QString& text)
{
    checkCounter(what);
    checkCounter(text);
    if (text.isEmpty()) return 0;
    // Only starts where the whole of `what` fits can match.
    for (qsizetype i = 0; i + what.size() <= text.size(); ++i) {
        if (QStringView(text).mid(i, what.size()) == what) return static_cast<int16_t>(i + 1);
    }
    return 0;
}

}  // namespace kavenum
