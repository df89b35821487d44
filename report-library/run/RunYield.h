// The run's yield to the event loop, between controls and records. A pass of the loop costs
// far more than placing a control (it polls every source even when nothing is pending), and
// the run yields thousands of times a second; so a yield lets events run only when some
// milliseconds have passed since the last one did, and otherwise costs one look at a clock.
// Input, a Cancel click and paints still run within a few milliseconds, long before a clerk
// could tell.
#pragma once

namespace folhara {

void yieldToEvents();

}  // namespace folhara
