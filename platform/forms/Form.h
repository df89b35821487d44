// Form: a window built from its design file, with its controls, its handler table and its
// lifecycle. A form is loaded (window and controls created from the design, Form_Load run)
// the first time anything of it is touched, shown modeless or modal (the caller waits in a
// nested event loop until the form hides or unloads; modal forms nest), and unloaded
// (Form_QueryUnload, Form_Unload, then its window and controls are released, so the next load
// starts again from the design). A form class holds only behaviour:
//
//   class FrmX : public talvex::forms::Form {
//   public:
//       FrmX() : Form(QStringLiteral(":/forms/FrmX.json"))
//       {
//           on("Form", "Load", &FrmX::Form_Load);
//           on("txtvalor", "KeyPress", &FrmX::txtvalor_KeyPress);
//       }
//   private:
//       void Form_Load();
//       void txtvalor_KeyPress(int16_t& KeyAscii);
//   };
//
// The form keeps its frame: the life cycle, the controls it holds and the handlers. Its other
// jobs are parts of their own, which reach back only through small interfaces: the window
// (`FormWindow`, told through `FormWindow::Owner`), building from the design (`DesignLoader`,
// into `DesignLoader::Target`), the focus (`FormFocus`), the docked controls
// (`DockedControls`), the menus (`FormMenus`), the scale (`FormScale`), the object late-bound
// code sees (`FormObject`, over `FormObject::Subject`) and the remains of an unload
// (`DeferredDeletion`). Its controls see it as a `ControlHost`. The default instances and the
// loaded forms are `Forms` (Forms.h).
#pragma once

#include "Control.h"
#include "ControlHost.h"
#include "DesignLoader.h"
#include "DockedControls.h"
#include "FormFocus.h"
#include "FormObject.h"
#include "FormScale.h"
#include "FormWindow.h"
#include "Handlers.h"
#include "Services.h"

#include <QHash>
#include <QJsonObject>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QEventLoop;

namespace talvex::forms {

class PrivateControls;

// Unload modes passed to Form_QueryUnload.
namespace unloadmode {
inline constexpr int16_t FormControlMenu = 0, FormCode = 1, AppWindows = 2, FormMDIForm = 4;
}

class Form : public FormObject::Subject, private DesignLoader::Target, private FormWindow::Owner {
public:
    // `design` is a resource path (":/forms/FrmX.json"), a file path, or the design's JSON text.
    explicit Form(QString design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const override { return name_; }
    FormKind kind() const { return kind_; }

    // Lifecycle.
    void Load();
    bool isLoaded() const override { return loaded_; }
    void Show(int modal = vb::Modeless, Form* owner = nullptr);
    void Hide();
    bool Unload();  // false when a handler cancelled it
    void Refresh();
    void ZOrder();  // brings the window to the front
    bool isModal() const { return modalLoop_ != nullptr; }
    bool isActiveWindow() const;

    // Members of the window; each loads the form first.
    QString Caption() override;
    void setCaption(const QString& caption) override;
    int Left() override;
    int Top() override;
    int Width() override;
    int Height() override;
    void setLeft(int twips) override;
    void setTop(int twips) override;
    void setWidth(int twips) override;
    void setHeight(int twips) override;
    void Move(int left, int top, int width = -1, int height = -1);  // in twips; -1 keeps
    int ScaleWidth();                                               // client area in twips
    int ScaleHeight();
    int ScaleMode() const { return scale_.mode(); }
    void setScaleMode(int mode);  // error 380 outside 0 to 7
    // The scale the object faces read and write their controls' geometry in; the C++ members
    // of forms and controls stay in twips.
    FormScale& scale() override { return scale_; }
    QSize clientTwips() const override;  // the client area as it is now (0 x 0 before the window exists)
    double unitsFromTwips(int twips, Axis axis, bool position) const override;
    int twipsFromUnits(double units, Axis axis, bool position) const override;
    bool Visible() override;
    bool Enabled();
    void setEnabled(bool enabled);
    int WindowState();  // 0 normal, 1 minimised, 2 maximised
    void setWindowState(int state);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    bool KeyPreview() const override { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    uint32_t BackColor();
    void setBackColor(uint32_t ole);

    // The control that has or last had the focus in this form (the outer library control,
    // never its inner widget); it stays while the form is inactive.
    Control* ActiveControl() const override { return focus_.active(); }

    // Controls by name (case-insensitive) and index; loads the form; error 730-like 9 when absent.
    Control& control(QStringView name, int index = -1);
    template <class T>
    T& control(QStringView name, int index = -1);
    Control* findControl(QStringView name, int index = -1) const override;
    const std::vector<Control*>& Controls();
    // The controls as far as they exist, without loading (a control reading its form while
    // the design is still being built sees those made before it).
    const std::vector<Control*>& loadedControls() const override { return controls_; }

    // The form as late-bound code sees it (a library control's Extender.Parent).
    com::ObjectRef formObject() override;

    // Docking to an edge of the client area: 0 none, 1 top, 2 bottom, 3 left, 4 right (error
    // 380 otherwise). A docked control follows the form's size; giving one Top (or Left) moves
    // it before the controls docked to its edge further in.
    int alignOf(const Control& control) const override { return docked_.alignOf(control); }
    void setAlign(Control& control, int align) override;
    // A docked control was moved by code: restack it.
    void dockedMoved(Control& control) override;

    // A form opened for design: ambient UserMode is False for its library controls, and no
    // handler runs. Set before it loads.
    bool designMode() const override { return designMode_; }
    void setDesignMode(bool on) { designMode_ = on; }
    std::vector<Control*> controlArray(QStringView name);

    // The window (loads the form). For an MDI child this is the widget inside its sub-window.
    QWidget* window();
    QWidget* clientArea();  // where the controls sit
    QMenuBar* menuBar();    // created when the design has menus
    QMdiArea* mdiArea() const { return window_ ? window_->mdiArea() : nullptr; }
    // The window and client area as they are now, without loading (null when unloaded);
    // hosted controls ask for them while the form is still being built.
    QWidget* existingWindow() const override;
    QWidget* existingClientArea() const override { return window_ ? window_->client() : nullptr; }

    // Raises a form event ("Load", "Resize" ...) or a control's event to its handler.
    bool raiseEvent(Control* source, const QString& event, std::span<com::Variant> args) override;
    bool raiseFormEvent(const QString& event, std::span<com::Variant> args = {}) override;
    bool hasHandler(const QString& controlName, const QString& event) const;
    bool handles(const Control& source, const QString& event) const override;
    uint64_t handlersVersion() const override { return handlersVersion_; }
    // Controls that handlers were registered for but the loaded design lacks (a renamed or
    // deleted control whose handler would silently never run).
    QStringList handlersWithoutControl() const;
    // Whether Load fails when such a handler exists: on in debug builds, so a stale handler is
    // found the first time its form opens.
    static void setCheckHandlerNames(bool on);
    static bool checksHandlerNames();

    // Moves the focus along the tab order (tab indexes), as the Tab key does.
    bool tabToNext(bool forward) override;

    // The loaded MDI frame (null when none).
    static Form* mdiFrame();

    // The library's own controls this form may place (PrivateControls.h); null for most forms.
    const PrivateControls* privateControls() const override { return privateControls_; }

protected:
    template <class F, class... A>
    void on(const QString& control, const QString& event, void (F::*fn)(A...))
    {
        on(control, event, bindHandler(static_cast<F*>(this), fn));
    }
    void on(const QString& control, const QString& event, const HandlerFn& fn);
    // A library form names its private controls before it loads; the list must outlive it.
    void usePrivateControls(const PrivateControls& list) { privateControls_ = &list; }

private:
    // ControlHost
    Form& form() override { return *this; }
    com::ObjectRef faceOf(Control& control) override;
    int focusMoves() const override { return focus_.moves(); }
    void noteFocus(Control* control) override;
    bool isMdiChild() const override { return kind_ == FormKind::MdiChild; }
    // DesignLoader::Target
    ControlHost& host() override { return *this; }
    QWidget* buildWindow(const QJsonObject& design) override;
    void adopt(std::unique_ptr<Control> control, int align) override;
    // FormWindow::Owner
    void windowClosing(bool& accept) override;
    void windowResized() override;
    void windowShown() override;
    void windowActivated(bool active) override;

    friend class Forms;
    // The loaded forms in load order (the Forms collection).
    static std::vector<Form*>& loadedList();

    bool unloadWith(int16_t mode);
    void layoutClient();
    void releaseWindow();
    QRect outerFrame();  // the window as the user sees it, frame included, in pixels (loads the form)

    QString designSource_;
    QString name_;
    FormKind kind_ = FormKind::Normal;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool shownOnce_ = false;
    FormScale scale_;
    bool designMode_ = false;
    std::shared_ptr<FormObject> object_;
    int mousePointer_ = 0;
    bool keyPreview_ = false;
    QPointer<FormWindow> window_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> controls_;
    FormFocus focus_;
    DockedControls docked_;
    QEventLoop* modalLoop_ = nullptr;
    QMetaObject::Connection ownerGone_;   // hides this form when its owner's window goes
    QHash<QString, HandlerFn> handlers_;  // "control_event", lower case
    uint64_t handlersVersion_ = 0;        // counts the changes of handlers_
    QStringList handlerControls_;         // the control names handlers were given for
    const PrivateControls* privateControls_ = nullptr;
};

template <class T>
T& Form::control(QStringView name, int index)
{
    Control& c = control(name, index);
    T* typed = dynamic_cast<T*>(&c);
    if (!typed) com::raise(com::err::TypeMismatch);
    return *typed;
}

}  // namespace talvex::forms
