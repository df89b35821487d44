// A property bag written from a list of keys and values, as a saved form hands it to a control.
#pragma once

#include "com/PropertyBag.h"
#include "com/Variant.h"

#include <QString>
#include <initializer_list>
#include <utility>

namespace folhara::test {

inline talvex::com::PropertyBag bagOf(std::initializer_list<std::pair<const char*, talvex::com::Variant>> entries)
{
    talvex::com::PropertyBag bag;
    for (const auto& [key, value] : entries) bag.write(QString::fromLatin1(key), value);
    return bag;
}

}  // namespace folhara::test
