/*
 * Keeps two parallel vectors, the items and their five-character data, in sorted order. AddItem
 * finds each new item's place by comparing the fixed-width texts. Every index passes through slot,
 * which turns a 1-based index into a vector position or raises a subscript error.
 */
#include "ListBoxHiden.h"

#include "com/RuntimeError.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"

namespace folhara {

namespace com = talvex::com;
namespace rt = talvex::runtime;

namespace {
const QString kNewData = QStringLiteral("00000");
}

void ListBoxHiden::AddItem(const QString& text)
{
    const QString item = text.leftJustified(lenData_, u' ', true);
    const int n = Count();
    int at;  // 1-based place of the new item
    if (n == 0 || item < Item(1)) {
        at = 1;
    } else if (item > Item(int16_t(n))) {
        at = n + 1;
    } else {
        // Binary search that keeps Item(lo) <= item. With items A, B, B and a new B: mid 2 gives
        // lo 2 and hi 3, so the new B goes in at 3, before the last B.
        int lo = 1, hi = n;
        if (lo != hi) {
            do {
                const int mid = (lo + hi) / 2;
                if (item >= Item(int16_t(mid))) lo = mid;
                else hi = mid;
            } while (hi - lo != 1);
        }
        at = lo + 1;
    }
    items_.insert(items_.begin() + (at - 1), item);
    data_.insert(data_.begin() + (at - 1), kNewData);
    newIndex_ = int16_t(at);
}

int16_t ListBoxHiden::Count() const
{
    // AddItem counts first, so adding an item before LenData is set raises this error too.
    if (lenData_ == 0) com::raise(com::err::DivisionByZero);
    return int16_t(items_.size());
}

size_t ListBoxHiden::slot(int16_t index) const
{
    if (index < 1 || size_t(index) > items_.size()) com::raise(com::err::SubscriptOutOfRange);
    return size_t(index - 1);
}

QString ListBoxHiden::Item(int16_t index) const { return items_[slot(index)]; }

void ListBoxHiden::setItemData(int16_t index, int32_t value)
{
    QString& data = data_[slot(index)];
    const QString text = rt::Format(com::Variant(value), QStringLiteral("00000"));
    // A text longer than five characters keeps only its first five; a shorter one overwrites just
    // its own length.
    data.replace(0, std::min<qsizetype>(5, text.size()), text.left(5));
}

int16_t ListBoxHiden::ItemData(int16_t index) const { return com::Variant(rt::Val(data_[slot(index)])).toInteger(); }

void ListBoxHiden::Clear()
{
    items_.clear();
    data_.clear();
}

}  // namespace folhara
