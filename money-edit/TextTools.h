// The box's two public text helpers: `StrTran` (replace every occurrence) and `AT` (find a
// text). Positions are counted from 1 in a 16-bit counter, so texts longer than 32767
// characters fail with the overflow error.
#pragma once

#include <QString>
#include <cstdint>

namespace kavenum {

// `text` with every non-overlapping occurrence of `what`, scanned left to right, replaced by
// `with`; `text` unchanged when `what` is empty.
QString strTran(const QString& text, const QString& what, const QString& with);

// The first position (from 1) of `what` in `text`, 0 when absent or `text` is empty; an empty
// `what` is found at 1.
int16_t at(const QString& what, const QString& text);

}  // namespace kavenum
