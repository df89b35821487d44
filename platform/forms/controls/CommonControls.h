// The common controls the program's forms use, one header each: list view (report view), date
// picker, tabbed dialog, status bar, toolbar, image list, and the menus of a form.
#pragma once

#include "DTPicker.h"
#include "EventObject.h"
#include "ImageList.h"
#include "ListView.h"
#include "SSTab.h"
#include "StatusBar.h"
#include "Toolbar.h"
#include "forms/MenuItem.h"
