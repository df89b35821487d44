// ListBoxHiden: the small sorted list the layout builder orders bands and controls with. Items
// are texts of one fixed width (`LenData`), compared by character code, so the builder's
// all-digit keys of fixed width sort in numeric order; each item carries a five-digit item
// data. Indices run from 1 to Count.
//
// Ties follow the insertion below and the layout inherits them: an item equal to existing
// ones goes after all of them, except that an item equal to the last of two or more items goes
// just before that last one.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace folhara {

class ListBoxHiden {
public:
    // Inserts in sorted place with the item data "00000"; sets NewIndex. An item is cut or
    // padded with spaces to LenData characters, so every item keeps its place in the list.
    void AddItem(const QString& item);
    // The number of items; division-by-zero error while LenData is 0.
    int16_t Count() const;
    QString Item(int16_t index) const;  // subscript error outside 1..Count
    // Writes the value formatted "00000" over the item's five characters (at most five are
    // written, so 0..32767 come back unchanged) and reads their numeric value back.
    void setItemData(int16_t index, int32_t value);
    int16_t ItemData(int16_t index) const;
    int16_t NewIndex() const { return newIndex_; }
    int16_t LenData() const { return lenData_; }
    void setLenData(int16_t width) { lenData_ = width; }
    // Empties the items; NewIndex and LenData stay.
    void Clear();

private:
    size_t slot(int16_t index) const;

    std::vector<QString> items_;
    std::vector<QString> data_;  // five characters each
    int16_t newIndex_ = 0;
    int16_t lenData_ = 0;
};

}  // namespace folhara
