// kernel32, shell32 and comdlg32 stand-ins the libraries call: temporary files, the user's
// locale id, work area, sleeping, beeps, the save dialog and opening a document. The dialog,
// the document opener and the beep are behind seams tests can replace.
#pragma once

#include "WinTypes.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace talvex::win {

// The user's temporary folder, ending with "/".
QString GetTempPathA();
// Where a save dialog starts when the caller names no folder: the user's documents folder,
// or the home folder when there is none (never the folder the program started from).
QString userDocumentsFolder();
// Creates a new empty file "<prefix (first 3 characters)><4 hex digits>.tmp" in `pathName`
// when `unique` is 0 (created exclusively, readable and writable by the user alone) and
// returns its number; with `unique` not 0 only forms the name. 0 on failure.
uint32_t GetTempFileNameA(const QString& pathName, const QString& prefix, uint32_t unique, QString& tempFileName);

// The user locale's id: the locale the program pinned (the cheque program pins 1046,
// Portuguese (Brazil)), else the system's. Setting it pins the user locale with that id.
uint32_t GetUserDefaultLCID();
void setUserDefaultLCID(uint32_t lcid);

inline constexpr uint32_t SPI_GETWORKAREA = 48;
// Only SPI_GETWORKAREA: `rect` gets the desktop's work area in pixels.
BOOL SystemParametersInfoA(uint32_t action, uint32_t param, RECT* rect, uint32_t winIni);

void Sleep(uint32_t milliseconds);
int lstrlenA(const QString& text);  // up to the first NUL

BOOL Beep(uint32_t frequency, uint32_t duration);
BOOL MessageBeep(uint32_t type);
int beepCount();  // beeps since the start or the last reset
void resetBeepCount();

// --- save dialog ---
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr uint32_t OFN_ENABLEHOOK = 0x20;
inline constexpr uint32_t OFN_ENABLETEMPLATE = 0x40;
inline constexpr uint32_t OFN_PATHMUSTEXIST = 0x800;

struct OPENFILENAMEA {
    HWND hwndOwner = 0;
    QString filter;            // description NUL pattern NUL ... NUL NUL
    int32_t nFilterIndex = 0;  // from 1
    QString file;              // in: proposed name; out: chosen path
    int32_t nMaxFile = 260;
    QString fileTitle;  // out: chosen name without folder
    int32_t nMaxFileTitle = 260;
    QString initialDir;
    QString title;
    uint32_t flags = 0;
    QString defExt;
};
// True when a name was chosen (file, fileTitle and nFilterIndex set).
BOOL GetSaveFileNameA(OPENFILENAMEA& ofn);

// --- opening a document ---
inline constexpr int SW_SHOWNORMAL = 1;
// Opens `file` with the system's default action (no shell is involved); returns a value
// greater than 32 on success, as callers test it.
intptr_t ShellExecuteA(HWND hwnd, const QString& operation, const QString& file, const QString& parameters,
                       const QString& directory, int showCmd);

namespace seam {
using SaveDialogProvider = std::function<bool(OPENFILENAMEA&)>;
using DocumentOpener = std::function<bool(const QString& file, const QString& operation, const QString& directory)>;
void setSaveDialogProvider(SaveDialogProvider provider);  // empty: the real dialog
void setDocumentOpener(DocumentOpener opener);            // empty: the desktop's opener
void setSilentBeep(bool silent);                          // count only, make no sound
}  // namespace seam

}  // namespace talvex::win
