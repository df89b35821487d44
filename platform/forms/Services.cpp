// The runtime's services and their seams.
#include "Services.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "Geometry.h"

namespace talvex::forms {

namespace {
MessageBoxHandler g_messageBox;
ModalHook g_modalHook;
std::function<void()> g_beep;
int g_screenW = 0, g_screenH = 0;
int g_pointer = vb::Default;
int g_modalWindows = 0;
QString g_appPath;
QString g_appTitle;

struct ButtonDef {
    const char* text;
    int result;
};

std::vector<ButtonDef> buttonsOf(int set)
{
    switch (set) {
    case vb::OKCancel: return {{"OK", vb::OK}, {"Cancelar", vb::Cancel}};
    case vb::AbortRetryIgnore: return {{"&Anular", vb::Abort}, {"&Repetir", vb::Retry}, {"&Ignorar", vb::Ignore}};
    case vb::YesNoCancel: return {{"&Sim", vb::Yes}, {"&Não", vb::No}, {"Cancelar", vb::Cancel}};
    case vb::YesNo: return {{"&Sim", vb::Yes}, {"&Não", vb::No}};
    case vb::RetryCancel: return {{"&Repetir", vb::Retry}, {"Cancelar", vb::Cancel}};
    default: return {{"OK", vb::OK}};
    }
}

// The width a title needs in the window's title bar: the text in the title font, bold as most
// window managers draw it, with room for the bar's icon and three buttons (a title bar's height
// each; some window managers add minimise and maximise whatever the box asks). The window
// manager cuts a title it cannot fit ("Ch… ues"), and a message box sizes itself by its text
// and buttons only.
int titleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics fm(font);
    const int barHeight = fm.height() + 8;  // in pixels
    return fm.horizontalAdvance(title) + 4 * barHeight;
}

int realMessageBox(const MessageBoxRequest& r)
{
    QMessageBox box(QApplication::activeWindow());
    // A title and a close button only: a message waits for its answer, it is not a window to
    // minimise or maximise (some window managers offer both unless told).
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    box.setWindowTitle(r.title);
    box.setText(r.prompt);
    switch (r.icon()) {
    case vb::Critical: box.setIcon(QMessageBox::Critical); break;
    case vb::Question: box.setIcon(QMessageBox::Question); break;
    case vb::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case vb::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const auto defs = buttonsOf(r.buttonSet());
    std::vector<QPushButton*> buttons;
    buttons.reserve(defs.size());
    for (const auto& d : defs) buttons.push_back(box.addButton(QString::fromUtf8(d.text), QMessageBox::AcceptRole));
    const int def = (r.buttons & vb::DefaultButton3) ? 2 : (r.buttons & vb::DefaultButton2) ? 1 : 0;
    if (def < int(buttons.size())) box.setDefaultButton(buttons[def]);
    // Escape answers Cancel where there is one, else the only button.
    for (size_t i = 0; i < defs.size(); ++i)
        if (defs[i].result == vb::Cancel || defs.size() == 1) box.setEscapeButton(buttons[i]);
    // The box sizes itself to its layout: a row as wide as the title makes it at least so wide.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const QMargins m = grid->contentsMargins();
        grid->addItem(new QSpacerItem(titleBarWidth(r.title) - m.left() - m.right(), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    box.exec();
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return defs[i].result;
    return r.defaultResult();
}

void sendKey(int key, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    QPointer<QWidget> guard(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    if (!guard) return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(guard, &release);
}
}  // namespace

int MessageBoxRequest::defaultResult() const
{
    const auto defs = buttonsOf(buttonSet());
    const size_t def = (buttons & vb::DefaultButton3) ? 2 : (buttons & vb::DefaultButton2) ? 1 : 0;
    return def < defs.size() ? defs[def].result : defs.front().result;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    MessageBoxRequest r{prompt, buttons, title.isEmpty() ? App::Title() : title};
    countModalWindow();
    // A message box shows the normal pointer, whatever the program set.
    const int pointer = Screen::MousePointer();
    if (pointer != vb::Default) Screen::setMousePointer(vb::Default);
    const int result = g_messageBox ? g_messageBox(r) : realMessageBox(r);
    if (pointer != vb::Default) Screen::setMousePointer(pointer);
    return result;
}

void setMessageBoxHandler(MessageBoxHandler handler) { g_messageBox = std::move(handler); }
void setModalHook(ModalHook hook) { g_modalHook = std::move(hook); }
const ModalHook& modalHook() { return g_modalHook; }
int modalWindowsShown() { return g_modalWindows; }
void countModalWindow() { ++g_modalWindows; }

void SendKeys(const QString& keys)
{
    // Each key is queued on its own, so handlers the first one runs see the next one later.
    int i = 0;
    while (i < keys.size()) {
        int key = 0;
        QString text;
        if (keys.at(i) == u'{') {
            const int close = keys.indexOf(u'}', i + 1);
            const QString name = (close < 0 ? keys.mid(i + 1) : keys.mid(i + 1, close - i - 1)).toUpper();
            i = close < 0 ? int(keys.size()) : close + 1;
            if (name == u"TAB") key = Qt::Key_Tab, text = QStringLiteral("\t");
            else if (name == u"ENTER") key = Qt::Key_Return, text = QStringLiteral("\r");
            else if (name == u"ESC") key = Qt::Key_Escape, text = QString(QChar(27));
            else if (name == u"BACKSPACE" || name == u"BS") key = Qt::Key_Backspace, text = QString(QChar(8));
            else continue;
        } else {
            text = keys.at(i);
            key = keys.at(i).toUpper().unicode();
            ++i;
        }
        QMetaObject::invokeMethod(
            qApp, [key, text] { sendKey(key, text); }, Qt::QueuedConnection);
    }
}

void DoEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Beep()
{
    if (g_beep) g_beep();
    else QApplication::beep();
}
void setBeepHandler(std::function<void()> handler) { g_beep = std::move(handler); }

int Screen::Width()
{
    if (g_screenW > 0) return g_screenW;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? twipsFromPixels(s->geometry().width()) : 0;
}
int Screen::Height()
{
    if (g_screenH > 0) return g_screenH;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? twipsFromPixels(s->geometry().height()) : 0;
}
void Screen::setSizeForTest(int w, int h) { g_screenW = w, g_screenH = h; }

int Screen::MousePointer() { return g_pointer; }
void Screen::setMousePointer(int pointer)
{
    if (pointer == g_pointer) return;
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    g_pointer = pointer;
    if (pointer == vb::Hourglass) QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (pointer != vb::Default) QApplication::setOverrideCursor(Qt::ArrowCursor);
}

QString Clipboard::GetText() { return QGuiApplication::clipboard()->text(); }
void Clipboard::SetText(const QString& text) { QGuiApplication::clipboard()->setText(text); }
void Clipboard::Clear() { QGuiApplication::clipboard()->clear(); }

QString App::Path()
{
    if (!g_appPath.isEmpty()) return g_appPath;
    return QCoreApplication::applicationDirPath();
}
void App::setPath(const QString& folder) { g_appPath = folder; }
QString App::Title()
{
    if (!g_appTitle.isEmpty()) return g_appTitle;
    return QCoreApplication::applicationName();
}
void App::setTitle(const QString& title) { g_appTitle = title; }

}  // namespace talvex::forms
