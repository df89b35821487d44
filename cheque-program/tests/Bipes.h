// Bipes: counts the beeps the forms give (a date box refusing a date that does not exist) while
// it lives, instead of sounding them.
#pragma once

#include "forms/Services.h"

namespace cheques::testing {

struct Bipes {
    int n = 0;
    Bipes()
    {
        talvex::forms::setBeepHandler([this] { ++n; });
    }
    ~Bipes() { talvex::forms::setBeepHandler({}); }
    Bipes(const Bipes&) = delete;
    Bipes& operator=(const Bipes&) = delete;
};

}  // namespace cheques::testing
