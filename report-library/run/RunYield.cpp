#include "RunYield.h"

#include "usercontrol/UserControl.h"

#include <QElapsedTimer>

namespace folhara {

namespace {

// Well under a screen refresh, so the preview and the progress window keep their pace.
constexpr qint64 kYieldEveryMs = 5;

}  // namespace

void yieldToEvents()
{
    static QElapsedTimer sinceLast;
    if (sinceLast.isValid() && sinceLast.elapsed() < kYieldEveryMs) return;
    talvex::uc::UserControl::DoEvents();
    sinceLast.start();
}

}  // namespace folhara
