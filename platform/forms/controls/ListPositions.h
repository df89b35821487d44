// Index rules shared by the combo box and the list box.
#pragma once

#include "com/RuntimeError.h"

#include <QString>

namespace talvex::forms {

// Error 5 when an item index is outside the list.
inline void checkIndex(int index, int count)
{
    if (index < 0 || index >= count) com::raise(com::err::InvalidCall);
}

// Where a new item goes in a sorted list: after every item that is not greater, ignoring case.
template <class TextAt>
int sortedPosition(const QString& item, int count, TextAt textAt)
{
    int pos = 0;
    while (pos < count && QString::compare(textAt(pos), item, Qt::CaseInsensitive) <= 0) ++pos;
    return pos;
}

}  // namespace talvex::forms
