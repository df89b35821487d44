// The key router: key events of intrinsic controls become KeyDown, KeyPress and KeyUp with the
// program's key codes; a KeyPress handler may swallow the character (KeyAscii = 0) or replace
// it. With KeyPreview the form sees each key before its control does.
#pragma once

class QWidget;

namespace talvex::forms {

// Routes the keys of this widget and its children (library controls raise their own).
void watchKeys(QWidget* widget);

}  // namespace talvex::forms
