// The runtime's text functions. Positions count from 1, as the language counts them; a bad
// position or length raises 5 (invalid procedure call). Asc and Chr work in the Windows-1252
// code page, AscW and ChrW in UTF-16 code units.
#pragma once

#include "com/Variant.h"

#include <QString>

namespace talvex::runtime {

using com::CompareMode;

int Len(const QString& text);
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);
QString Mid(const QString& text, int start, int length = -1);  // -1: to the end

// Position of `find` in `text` from `start`, or 0; an empty `find` is found at `start`
// (0 when `start` lies past the end).
int InStr(const QString& text, const QString& find, CompareMode mode = CompareMode::Binary);
int InStr(int start, const QString& text, const QString& find, CompareMode mode = CompareMode::Binary);

QString LCase(const QString& text);
QString UCase(const QString& text);
// Only blanks (U+0020) are trimmed, not tabs or line breaks.
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);
QString Space(int count);
QString String(int count, const QString& character);  // the first character, error 5 when ""
QString String(int count, int code);                  // code modulo 256, Windows-1252

// The text from `start` on, with up to `count` (-1: all) occurrences of `find` replaced.
QString Replace(const QString& text, const QString& find, const QString& replacement, int start = 1, int count = -1,
                CompareMode mode = CompareMode::Binary);

int Asc(const QString& text);  // code of the first character, "?" (63) for one outside the code page
QString Chr(int code);         // 0 to 255
int AscW(const QString& text);
QString ChrW(int code);  // -32768 to 65535

// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, CompareMode mode = CompareMode::Binary);

}  // namespace talvex::runtime
