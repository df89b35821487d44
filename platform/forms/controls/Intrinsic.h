// The intrinsic controls, one header each: label, text box, combo box, check box, command
// button, frame, list box, picture box and image, line and shape, scroll bars, timer, the
// drive / folder / file lists, and the small masked edit that stands in for the customer
// register's outside masked control. Each keeps the members the program uses, with twips for
// units and the events handlers expect.
#pragma once

#include "CheckBox.h"
#include "ComboBox.h"
#include "CommandButton.h"
#include "FileSystemLists.h"
#include "Frame.h"
#include "Label.h"
#include "LineAndShape.h"
#include "ListBox.h"
#include "MaskedEdit.h"
#include "PictureBox.h"
#include "ScrollBar.h"
#include "TextBox.h"
#include "Timer.h"
#include "forms/Look.h"
