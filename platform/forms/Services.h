// Services the forms runtime gives the program, each with a seam tests steer: message boxes,
// key sending, event processing, beep, the screen (size, mouse pointer), the clipboard, the
// program's folder and title, and the hook that lets a test drive a modal form while it is up.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace talvex::forms {

class Form;

// The runtime's constants of message boxes, form showing and mouse pointers.
namespace vb {
inline constexpr int OKOnly = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5;
inline constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
inline constexpr int DefaultButton2 = 256, DefaultButton3 = 512;
inline constexpr int OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7;
inline constexpr int Modeless = 0, Modal = 1;
inline constexpr int Default = 0, Arrow = 1, Hourglass = 11;
inline constexpr int Unchecked = 0, Checked = 1, Grayed = 2;
}  // namespace vb

struct MessageBoxRequest {
    QString prompt;
    int buttons = 0;  // button set + icon + default button, as passed
    QString title;    // as shown (the program's title when none was passed)

    int buttonSet() const { return buttons & 0x0F; }
    int icon() const { return buttons & 0xF0; }
    int defaultResult() const;  // the answer of the default button
};

using MessageBoxHandler = std::function<int(const MessageBoxRequest&)>;

// Shows a message box and returns the chosen button's value (vb::OK, vb::Yes ...).
int MsgBox(const QString& prompt, int buttons = vb::OKOnly, const QString& title = {});
// Replaces the real message box (tests record and answer); an empty handler restores it.
void setMessageBoxHandler(MessageBoxHandler handler);

// Called, from the nested event loop, each time a form starts running modally; a test drives
// the form from there and unloads or hides it to let the caller go on.
using ModalHook = std::function<void(Form&)>;
void setModalHook(ModalHook hook);
const ModalHook& modalHook();

// How many message boxes and modal forms have come up so far (each counted as it comes up): a
// text box that held the focus while one was up takes the focus that code sets back to it as a
// new entry (controls/EntrySelection.h).
int modalWindowsShown();
void countModalWindow();

// Queues keys for the window that is active when they are processed ("{TAB}", "{ENTER}",
// "{ESC}", "{BACKSPACE}" and plain characters); returns at once.
void SendKeys(const QString& keys);
// Processes pending events, as the runtime's DoEvents did.
void DoEvents();
// The system beep; a test may count or silence it.
void Beep();
void setBeepHandler(std::function<void()> handler);

class Screen {
public:
    static int Width();                                           // in twips
    static int Height();                                          // in twips
    static void setSizeForTest(int widthTwips, int heightTwips);  // 0, 0 restores the real size
    // vb::Default restores the cursor, vb::Hourglass shows the wait cursor.
    static int MousePointer();
    static void setMousePointer(int pointer);
};

class Clipboard {
public:
    static QString GetText();
    static void SetText(const QString& text);
    static void Clear();
};

class App {
public:
    // The program's folder: the executable's, unless a test set another.
    static QString Path();
    static void setPath(const QString& folder);
    static QString Title();
    static void setTitle(const QString& title);
};

}  // namespace talvex::forms
