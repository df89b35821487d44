// The runtime's descriptions of its error numbers: one table in Portuguese and English, the
// language chosen by a locale id (RuntimeError.h's standardErrorText follows the user locale),
// and the rule that chooses it.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace talvex::com {

namespace err {
inline constexpr int32_t Internal = 51;  // Internal error
}  // namespace err

// Whether the locale `lcid` reads descriptions in Portuguese (Brazil's and Portugal's); every
// other locale reads them in English. The rule of the runtime's descriptions below, which the
// other layers' own descriptions of a failure follow too.
bool portugueseDescriptions(uint32_t lcid);

// The description of `number` in the language of the locale `lcid` names; "" for numbers the
// table does not know.
QString standardErrorText(int32_t number, uint32_t lcid);
// Every number the table describes, in its order.
std::vector<int32_t> standardErrorNumbers();

}  // namespace talvex::com
