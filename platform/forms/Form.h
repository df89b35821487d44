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
#pragma once

#include "Control.h"
#include "FormScale.h"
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
#include <typeindex>
#include <unordered_map>
#include <vector>

class QEventLoop;
class QMdiArea;
class QMenu;
class QMenuBar;

namespace talvex::forms {

class FormWindow;
class FormObject;
class PrivateControls;

enum class FormKind { Normal, MdiFrame, MdiChild };

// Border styles a form's design names.
namespace border {
inline constexpr int None = 0, FixedSingle = 1, Sizable = 2, FixedDialog = 3, FixedToolWindow = 4,
                     SizableToolWindow = 5;
}
// Unload modes passed to Form_QueryUnload.
namespace unloadmode {
inline constexpr int16_t FormControlMenu = 0, FormCode = 1, AppWindows = 2, FormMDIForm = 4;
}

class Form {
public:
    // `design` is a resource path (":/forms/FrmX.json"), a file path, or the design's JSON text.
    explicit Form(QString design);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }
    FormKind kind() const { return kind_; }

    // Lifecycle.
    void Load();
    bool isLoaded() const { return loaded_; }
    void Show(int modal = vb::Modeless, Form* owner = nullptr);
    void Hide();
    bool Unload();  // false when a handler cancelled it
    void Refresh();
    void ZOrder();  // brings the window to the front
    bool isModal() const { return modalLoop_ != nullptr; }
    bool isActiveWindow() const;

    // Members of the window; each loads the form first.
    QString Caption();
    void setCaption(const QString& caption);
    int Left();
    int Top();
    int Width();
    int Height();
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);  // in twips; -1 keeps
    int ScaleWidth();                                               // client area in twips
    int ScaleHeight();
    int ScaleMode() const { return scale_.mode(); }
    void setScaleMode(int mode);  // error 380 outside 0 to 7
    // The scale the object faces read and write their controls' geometry in; the C++ members
    // of forms and controls stay in twips.
    FormScale& scale() { return scale_; }
    QSize clientTwips() const;  // the client area as it is now (0 x 0 before the window exists)
    double unitsFromTwips(int twips, Axis axis, bool position) const;
    int twipsFromUnits(double units, Axis axis, bool position) const;
    bool Visible();
    bool Enabled();
    void setEnabled(bool enabled);
    int WindowState();  // 0 normal, 1 minimised, 2 maximised
    void setWindowState(int state);
    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    uint32_t BackColor();
    void setBackColor(uint32_t ole);

    // The control that has or last had the focus in this form (the outer library control,
    // never its inner widget); it stays while the form is inactive.
    Control* ActiveControl() const { return activeControl_; }

    // Controls by name (case-insensitive) and index; loads the form; error 730-like 9 when absent.
    Control& control(QStringView name, int index = -1);
    template <class T>
    T& control(QStringView name, int index = -1);
    Control* findControl(QStringView name, int index = -1) const;
    const std::vector<Control*>& Controls();
    // The controls as far as they exist, without loading (a control reading its form while
    // the design is still being built sees those made before it).
    const std::vector<Control*>& loadedControls() const { return controls_; }

    // The form as late-bound code sees it (a library control's Extender.Parent).
    com::ObjectRef formObject();

    // Docking to an edge of the client area: 0 none, 1 top, 2 bottom, 3 left, 4 right (error
    // 380 otherwise). A docked control follows the form's size; giving one Top (or Left) moves
    // it before the controls docked to its edge further in.
    int alignOf(const Control& control) const;
    void setAlign(Control& control, int align);
    // A docked control was moved by code: restack it.
    void dockedMoved(Control& control);

    // A form opened for design: ambient UserMode is False for its library controls, and no
    // handler runs. Set before it loads.
    bool designMode() const { return designMode_; }
    void setDesignMode(bool on) { designMode_ = on; }
    std::vector<Control*> controlArray(QStringView name);

    // The window (loads the form). For an MDI child this is the widget inside its sub-window.
    QWidget* window();
    QWidget* clientArea();  // where the controls sit
    QMenuBar* menuBar();    // created when the design has menus
    QMdiArea* mdiArea() const { return mdiArea_; }
    // The window and client area as they are now, without loading (null when unloaded);
    // hosted controls ask for them while the form is still being built.
    QWidget* existingWindow() const;
    QWidget* existingClientArea() const { return client_; }

    // Raises a form event ("Load", "Resize" ...) or a control's event to its handler.
    bool raiseEvent(Control* source, const QString& event, std::span<com::Variant> args);
    bool raiseFormEvent(const QString& event, std::span<com::Variant> args = {});
    bool hasHandler(const QString& controlName, const QString& event) const;
    // Controls that handlers were registered for but the loaded design lacks (a renamed or
    // deleted control whose handler would silently never run).
    QStringList handlersWithoutControl() const;
    // Whether Load fails when such a handler exists: on in debug builds, so a stale handler is
    // found the first time its form opens.
    static void setCheckHandlerNames(bool on);
    static bool checksHandlerNames();

    // Moves the focus along the tab order (tab indexes), as the Tab key does.
    bool tabToNext(bool forward);

    // The loaded MDI frame (null when none).
    static Form* mdiFrame();

    // The library's own controls this form may place (PrivateControls.h); null for most forms.
    const PrivateControls* privateControls() const { return privateControls_; }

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
    friend class FormWindow;
    friend class DesignLoader;
    friend class FocusTracker;
    friend class Control;

    bool unloadWith(int16_t mode);
    void createWindow(const QJsonObject& design);
    void layoutClient();
    void releaseWindow();
    void noteFocus(Control* control);
    void windowClosing(bool& accept);
    void windowResized();
    void windowShown();
    void windowActivated(bool active);
    void focusFirstControl();
    std::vector<Control*> tabOrder() const;
    void updateWindowMenu(QMenu* menu);
    void buildMenus();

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
    int subWindowFlags_ = Qt::SubWindow;
    bool keyPreview_ = false;
    QPointer<FormWindow> window_;
    QPointer<QWidget> client_;
    QPointer<QMenuBar> menuBar_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QWidget> subWindow_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> controls_;
    Control* activeControl_ = nullptr;
    int focusMoves_ = 0;  // counts changes of the active control
    QEventLoop* modalLoop_ = nullptr;
    QMetaObject::Connection ownerGone_;              // hides this form when its owner's window goes
    QHash<QString, HandlerFn> handlers_;             // "control_event", lower case
    QStringList handlerControls_;                    // the control names handlers were given for
    std::vector<std::pair<Control*, int>> aligned_;  // controls docked to an edge (1 top, 2 bottom, 3 left, 4 right)
    QJsonObject design_;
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

// The program-wide default instance of each form class, and the loaded forms (the Forms
// collection) in load order.
class Forms {
public:
    // The default instance, loaded: touching a form loads it.
    template <class T>
    static T& get()
    {
        T& f = instance<T>();
        f.Load();
        return f;
    }
    // The default instance without loading it.
    template <class T>
    static T& instance()
    {
        auto& slot = instances()[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<T>();
        return static_cast<T&>(*slot);
    }
    template <class T>
    static bool isLoaded()
    {
        const auto it = instances().find(std::type_index(typeid(T)));
        return it != instances().end() && it->second->isLoaded();
    }
    // Unloads the default instance when it is loaded; never loads it.
    template <class T>
    static bool unload()
    {
        const auto it = instances().find(std::type_index(typeid(T)));
        return it == instances().end() || it->second->Unload();
    }

    static const std::vector<Form*>& loaded();
    static Form* find(QStringView name);  // a loaded form by name
    // Unloads every loaded form (the end of the program, and between tests).
    static void unloadAll();
    // Releases what unloaded forms left behind once no handler runs.
    static void collectGarbage();

private:
    friend class Form;
    static std::unordered_map<std::type_index, std::unique_ptr<Form>>& instances();
    static std::vector<Form*>& loadedList();
};

}  // namespace talvex::forms
