// FormWindow: the top-level widget of a loaded form, built from the form's design (border,
// control box, size, start position, colour and font), with its parts: the client area where
// the controls sit, the menu bar when the design has menus, the MDI area of an MDI frame, and
// the sub-window that holds an MDI child inside its frame. It lays out its client area and tells
// its owner (the form) of closing, resizing, showing, activation and Tab.
#pragma once

#include <QCloseEvent>
#include <QJsonObject>
#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QMenuBar;

namespace talvex::forms {

class DockedControls;

enum class FormKind { Normal, MdiFrame, MdiChild };

// Border styles a form's design names.
namespace border {
inline constexpr int None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4,
                     SizableToolWindow = 5;
}

class FormWindow : public QWidget {
public:
    // What the window tells the form it belongs to.
    class Owner {
    public:
        virtual void windowClosing(bool& accept) = 0;  // the user closes it; `accept` lets it go
        virtual void windowResized() = 0;              // lay out the client area again, then Resize
        virtual void windowShown() = 0;
        virtual void windowActivated(bool active) = 0;
        virtual bool tabToNext(bool forward) = 0;  // Tab and Shift+Tab walk the form's tab order

    protected:
        ~Owner() = default;
    };

    static FormKind kindOf(const QJsonObject& design);
    FormWindow(Owner& owner, const QJsonObject& design);

    QWidget* client() const { return client_; }
    QMenuBar* menuBar() const { return menuBar_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    QMdiSubWindow* subWindow() const;
    // What the user sees as the window: the sub-window of an MDI child placed in its frame, or
    // this widget.
    QWidget* outer();

    // Places an MDI child in its frame's area, keeping its designed client size and position.
    void placeInMdiArea(QMdiArea& area);
    // The menu bar on top, the client area below it, the docked controls at its edges and the
    // MDI area in what they leave.
    void layoutClient(const DockedControls& docked);

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;
    bool focusNextPrevChild(bool next) override { return owner_.tabToNext(next); }

private:
    Owner& owner_;
    QWidget* client_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    QPointer<QWidget> subWindow_;
    int subWindowFlags_ = Qt::SubWindow;
};

}  // namespace talvex::forms
