// The two front ends of the picture-button engine: the toolbar button, which never takes the
// focus and can size itself, and the focusable command button with XFocus.
#pragma once

#include "PictureButton.h"

namespace talvex::pack {

class TovanTBButton : public PictureButton {
public:
    TovanTBButton() : PictureButton(Kind::Toolbar, toolbarButtonIdentity()) {}
};

class TovanActiveCommand : public PictureButton {
public:
    TovanActiveCommand() : PictureButton(Kind::Command, commandButtonIdentity()) {}
};

}  // namespace talvex::pack
