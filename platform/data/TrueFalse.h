// The program's statements write Booleans as the words true and false; a stored Boolean may be
// any number another program wrote (or Null), so "X = true" becomes (X <> 0), any non-zero
// being true, "X = false" becomes (coalesce(X, 0) = 0), Null being false, and true and false
// anywhere else become 1 and 0.
#pragma once

#include "StatementPieces.h"

namespace talvex::data::detail {

void rewriteTrueFalse(Pieces& pieces);

}  // namespace talvex::data::detail
