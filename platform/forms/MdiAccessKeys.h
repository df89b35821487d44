// Alt+letter inside an MDI child form reaches the child's own access keys before the frame's menu.
#pragma once

namespace talvex::forms {

// Installed once, when the first MDI child is shown.
void claimMdiChildAccessKeys();

}  // namespace talvex::forms
