// The language runtime library in one include: formatting, conversions, text, dates, text
// files and the per-user settings store.
#pragma once

#include "runtime/Conversion.h"
#include "runtime/Cp1252.h"
#include "runtime/DateTime.h"
#include "runtime/Format.h"
#include "runtime/Settings.h"
#include "runtime/Strings.h"
#include "runtime/TextFile.h"
