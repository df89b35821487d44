/*
 * The preview window's handlers and layout over PreviewCore. Form_Load creates the core and
 * connects its callbacks to the controls: changed goes to sync and placeFrame goes to applyFrame.
 * It then paints the buttons, fills the zoom list, places the window and sizes the toolbar. Each
 * Form_Resize lays out the toolbar, the bars and the corner box, then re-runs the zoom layout; the
 * core lays out the page and calls back into applyFrame. Control handlers pass edits to the core
 * unless syncing_ shows that sync is writing the core's state back. A watcher on the top-level
 * window places the window again once its frame appears, and turns any maximized state back into a
 * normal one.
 */
#include "frm_Visualizar.h"

#include "ButtonArt.h"
#include "PrivateControlList.h"
#include "WindowIcons.h"
#include "common/Desktop.h"

#include "forms/Services.h"
#include "forms/controls/CommandButton.h"
#include "forms/controls/Intrinsic.h"
#include "forms/controls/ScrollBar.h"
#include "win/SystemColors.h"
#include "win/Window.h"

#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace folhara {

namespace forms = talvex::forms;
namespace win = talvex::win;

namespace {

// Converts the core's pixels into the twips that the controls' Move, Width and Height use.
constexpr int kTwips = talvex::uc::kTwipsPerPixel;

// One toolbar button: its control name, its picture, and the core member its Click runs. A null
// action means the button has its own handler and gets a picture only.
struct ButtonRow {
    const char16_t* name;
    ButtonArt art;
    void (PreviewCore::*action)();
};
// The order of the rows does not matter: the constructor and Form_Load each walk the whole table
// independently.
const ButtonRow kButtons[] = {
    {u"cmd_Imprimir", ButtonArt::Print, &PreviewCore::print},
    {u"cmd_Salvar", ButtonArt::Save, nullptr},  // cmd_Salvar_Click
    {u"cmd_Cancela", ButtonArt::Cancel, &PreviewCore::cancel},
    {u"cmd_Primeira", ButtonArt::First, &PreviewCore::firstPage},
    {u"cmd_Volta", ButtonArt::Previous, &PreviewCore::previousPage},
    {u"cmd_Continua", ButtonArt::Next, &PreviewCore::nextPage},
    {u"cmd_Ultima", ButtonArt::Last, &PreviewCore::lastPage},
};

// Controls whose texts a language may change.
const char16_t* const kTipped[] = {u"cmd_Imprimir", u"cmd_Salvar",   u"cmd_Cancela", u"cmd_Primeira",
                                   u"cmd_Volta",    u"cmd_Continua", u"cmd_Ultima",  u"cmb_Zoom"};
// Labels whose captions sync reads from core_->text on each call.
const char16_t* const kCaptioned[] = {u"lbl_Pagina", u"lbl_Ate", u"lbl_Copias", u"lbl_Impressora"};

// Tells the window of every change of its top-level's place, size, frame or state.
class WindowWatch : public QObject {
public:
    // The filter only watches: it returns false, so every event still reaches the window.
    WindowWatch(QWidget* window, std::function<void(QEvent::Type)> changed) : changed_(std::move(changed))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange: changed_(e->type()); break;
        default: break;
        }
        return false;
    }

private:
    std::function<void(QEvent::Type)> changed_;
};

// Frame thickness on each side in pixels, found by comparing outer and inner geometry. For
// example, an outer left of 100 and an inner left of 108 give a left margin of 8. Equal rectangles
// give zero margins.
QMargins frameOf(const QWidget* w)
{
    const QRect outer = w->frameGeometry(), inner = w->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

}  // namespace

frm_Visualizar::frm_Visualizar() : Form(QStringLiteral(":/folhara/frm_Visualizar.json"))
{
    usePrivateControls(libraryPrivateControls());
    on("Form", "Load", &frm_Visualizar::Form_Load);
    on("Form", "Resize", &frm_Visualizar::Form_Resize);
    on("Form", "QueryUnload", &frm_Visualizar::Form_QueryUnload);
    on("Form", "Unload", &frm_Visualizar::Form_Unload);
    on("cmb_Zoom", "Click", &frm_Visualizar::cmb_Zoom_Click);
    on("cmb_Printers", "Click", &frm_Visualizar::cmb_Printers_Click);
    on("txt_PageSel", "Change", &frm_Visualizar::txt_PageSel_Change);
    on("txt_PageSel", "GotFocus", &frm_Visualizar::txt_PageSel_GotFocus);
    on("txt_Copias", "Change", &frm_Visualizar::txt_Copias_Change);
    on("txt_Copias", "GotFocus", &frm_Visualizar::txt_Copias_GotFocus);
    on("hsc_Move", "Change", &frm_Visualizar::hsc_Move_Change);
    on("vsc_Move", "Change", &frm_Visualizar::vsc_Move_Change);
    on("pic_Visualizar", "Paint", &frm_Visualizar::pic_Visualizar_Paint);
    on("cmd_Salvar", "Click", &frm_Visualizar::cmd_Salvar_Click);
    // Rows without an action are skipped, because they have their own handler. Each lambda checks
    // core_, because a click may arrive after Unload has released the core.
    for (const ButtonRow& row : kButtons) {
        const auto action = row.action;
        if (!action) continue;
        on(QString::fromUtf16(row.name), QStringLiteral("Click"), forms::HandlerFn([this, action](auto) {
               if (core_) (core_.get()->*action)();
           }));
    }
}

frm_Visualizar::~frm_Visualizar() = default;

PreviewCore& frm_Visualizar::core()
{
    Load();
    return *core_;
}

void frm_Visualizar::Form_Load()
{
    core_ = std::make_unique<PreviewCore>();
    window()->setWindowIcon(previewIcon());
    core_->changed = [this] { sync(); };
    core_->showWindow = [this] { Show(forms::vb::Modeless); };
    core_->showPagePicture = [this](bool shown) { control(u"pic_Visualizar").setVisible(shown); };
    core_->placeFrame = [this] { applyFrame(); };
    core_->enableWindow = [this](bool enabled) { window()->setEnabled(enabled); };
    core_->progress().setBar = [this](ProgressOperations::Member member, double value) {
        setProgressBar(*this, member, value);
    };
    // The page is replayed onto the page picture itself whenever it is painted afresh.
    core_->showPageOn(control<forms::PictureBox>(u"pic_Visualizar").surface(),
                      [this] { control(u"pic_Visualizar").Refresh(); });
    for (const ButtonRow& row : kButtons)
        control<forms::CommandButton>(QStringView(row.name)).setPicture(buttonPicture(row.art));
    auto& zoom = control<forms::ComboBox>(u"cmb_Zoom");
    for (const QString& entry : core_->zoomEntries()) zoom.AddItem(entry);
    drawSizeGrip();
    windowWatch_ = std::make_unique<WindowWatch>(window(), [this](QEvent::Type type) {
        // Only a change to state 2 (maximized) is handled, and it is handled once until
        // leaveMaximized clears the flag. The zero-delay timer is parented to the window, so it
        // dies with the window; core_ is checked again in case Unload ran first.
        if (type == QEvent::WindowStateChange && WindowState() == 2 && !leavingMaximized_) {
            // The window system reports the state after the size: leave it once its change is over.
            leavingMaximized_ = true;
            QTimer::singleShot(0, window(), [this] {
                if (core_) leaveMaximized();
            });
        }
        // Every watched event, including Show, gives the placement a chance to catch up with a
        // newly appeared frame.
        followPlacement();
    });
    // Keeps Form_Resize from laying out the controls while barHeight_ is still 0.
    layoutBusy_ = true;
    placeWindow();
    layoutBusy_ = false;
    // Two button rows and four pixels.
    barHeight_ = 4 + 2 * (control(u"cmd_Continua").Height() / kTwips);
    control(u"pnl_Barra").Move(0, 0, ScaleWidth(), barHeight_ * kTwips);
    // The page frame starts just below the toolbar; vsc_Move_Change later places it with the same
    // offset.
    control(u"pic_Fundo").Move(0, barHeight_ * kTwips, control(u"pic_Fundo").Width(), control(u"pic_Fundo").Height());
    auto& vsc = control(u"vsc_Move");
    vsc.Move(vsc.Left(), (barHeight_ - 1) * kTwips, vsc.Width(), vsc.Height());
    // The printer list is filled before sync, so sync can copy both the entries and the selection.
    core_->FillPrinterList();
    sync();
}

// The desktop's work area, or the whole screen when that cannot be read (twips).
QRect frm_Visualizar::workAreaTwips() const
{
    int32_t top = 0, left = 0, width = 0, height = 0;
    // GetWorkArea reports pixels, so each value is scaled to twips. The Screen fallback is already
    // in twips.
    if (GetWorkArea(top, left, width, height)) return {left * kTwips, top * kTwips, width * kTwips, height * kTwips};
    return {0, 0, forms::Screen::Width(), forms::Screen::Height()};
}

// The stored placement when it lies inside the work area (it was stored by a window placed
// there); otherwise the work area itself. The bounds are the window's outer ones, its frame
// included, as they were stored.
void frm_Visualizar::placeWindow()
{
    const QRect area = workAreaTwips();
    const QRect stored = PreviewCore::storedPlacement(area);
    // With no tries left, any size imposed from outside ends the following at once.
    restoreTries_ = 0;
    moveWindowTo(stored.isValid() ? stored : area);
}

void frm_Visualizar::moveWindowTo(const QRect& b)
{
    wanted_ = b;
    // following_ marks this Move as the window's own, so the events it raises do not re-enter
    // followPlacement.
    following_ = true;
    Move(b.left(), b.top(), b.width(), b.height());
    following_ = false;
    // The inner size and frame recorded here are what followPlacement compares against later.
    placedSize_ = window()->size();
    placedFrame_ = frameOf(window());
}

// A placement made before the window had its frame gave the inside the outer size; once the
// frame shows, the same outer bounds are placed again. A size imposed from outside (the user's,
// or the window system's) ends the following, except just after a maximized state was left.
void frm_Visualizar::followPlacement()
{
    // Placement is followed only while the window is visible, in the normal state, has a target,
    // and is not already moving itself.
    if (following_ || !core_ || !wanted_.isValid() || !window()->isVisible() || WindowState() != 0) return;
    const bool frameChanged = frameOf(window()) != placedFrame_;
    const bool resizedElsewhere = window()->size() != placedSize_;
    // A size from outside with no retries left drops the target; the window then keeps the user's
    // size.
    if (resizedElsewhere && restoreTries_ <= 0) {
        wanted_ = QRect();
        return;
    }
    if (!frameChanged && !resizedElsewhere) return;
    // Each retry against an imposed size uses up one try. leaveMaximized allows two, enough for
    // the window system to hand back an old size before the work area is applied again.
    if (resizedElsewhere) --restoreTries_;
    moveWindowTo(wanted_);
}

// The window never stays maximized: it goes back to the normal state on the work area (the
// window system may first give back the size it had, which the placement then replaces).
void frm_Visualizar::leaveMaximized()
{
    // Cleared first, so a later maximize schedules its own call.
    leavingMaximized_ = false;
    if (WindowState() != 2) return;
    const bool busy = layoutBusy_;
    // Holds off the Resize events raised by the state change and the move. The layout runs once at
    // the end, and only if no outer layout was already under way.
    layoutBusy_ = true;
    setWindowState(0);
    restoreTries_ = 2;
    moveWindowTo(workAreaTwips());
    layoutBusy_ = busy;
    if (!busy) Form_Resize();
}

void frm_Visualizar::drawSizeGrip()
{
    // The grip is three groups of three diagonal lines, each group starting with a highlight line
    // and followed by a 3-pixel gap. This covers x = 0–2, 6–8 and 12–14.
    QImage grip(16, 16, QImage::Format_RGB32);
    grip.fill(win::toQRgb(win::syscolor::ButtonFace));
    QPainter p(&grip);
    int x = 0;
    for (int group = 0; group < 3; ++group) {
        for (int line = 0; line < 3; ++line) {
            p.setPen(win::toQColor(line == 0 ? win::syscolor::Highlight3D : win::syscolor::ButtonShadow));
            p.drawLine(x, 16, x + 16, 0);
            ++x;
        }
        x += 3;
    }
    p.end();
    control<forms::PictureBox>(u"pic_Canto").setPicture(grip);
}

void frm_Visualizar::Form_Resize()
{
    // Nothing is laid out while minimized (state 1) or while a layout is already running. A
    // maximized window is sent to leaveMaximized instead.
    if (layoutBusy_ || !core_ || WindowState() == 1) return;
    if (WindowState() == 2) {
        leaveMaximized();
        return;
    }
    layoutBusy_ = true;
    // Enforces the minimum size; the Resize this Move raises is absorbed by layoutBusy_.
    if (Width() < preview::kMinWidthTwips || Height() < preview::kMinHeightTwips)
        Move(Left(), Top(), std::max(Width(), preview::kMinWidthTwips), std::max(Height(), preview::kMinHeightTwips));
    const int innerW = ScaleWidth(), innerH = ScaleHeight();
    auto& bar = control(u"pnl_Barra");
    bar.Move(0, 0, innerW, barHeight_ * kTwips);
    // The two lines draw the toolbar's bottom edge on its last two pixel rows.
    control<forms::Line>(u"lne_Barra", 1).setEnds(0, (barHeight_ - 1) * kTwips, innerW, (barHeight_ - 1) * kTwips);
    control<forms::Line>(u"lne_Barra", 0).setEnds(0, (barHeight_ - 2) * kTwips, innerW, (barHeight_ - 2) * kTwips);
    auto& vsc = control(u"vsc_Move");
    auto& hsc = control(u"hsc_Move");
    // The vertical bar runs from its top down to the horizontal bar.
    vsc.Move(innerW - vsc.Width(), vsc.Top(), vsc.Width(), innerH - hsc.Height() - barHeight_ * kTwips);
    hsc.Move(0, innerH - hsc.Height(), innerW - vsc.Width(), hsc.Height());
    auto& corner = control(u"pic_Canto");
    // The corner box fills the square where the two bars meet.
    corner.Move(vsc.Left(), hsc.Top(), corner.Width(), corner.Height());
    // The progress bar and the printer list reach the panel's right edge.
    for (const char16_t* name : {u"pnl_Odometro", u"cmb_Printers"}) {
        auto& c = control(QStringView(name));
        // Each control keeps a 60-twip margin to the right, and its width is clamped at 0 in
        // narrow windows.
        c.Move(c.Left(), c.Top(), std::max(0, innerW - c.Left() - 60), c.Height());
    }
    // Cleared before the zoom layout, which cmb_Zoom_Click would otherwise skip.
    layoutBusy_ = false;
    auto& zoom = control<forms::ComboBox>(u"cmb_Zoom");
    if (zoom.ListIndex() < 0) zoom.setListIndex(PreviewCore::storedZoom());  // runs the zoom layout
    else cmb_Zoom_Click();
}

void frm_Visualizar::cmb_Zoom_Click()
{
    if (!core_ || layoutBusy_) return;
    // The core may report a negative index; applyFrame then falls back to kZoomDefault.
    core_->selectZoom(control<forms::ComboBox>(u"cmb_Zoom").ListIndex());
    const auto& vsc = control(u"vsc_Move");
    const auto& hsc = control(u"hsc_Move");
    // All sizes are passed in pixels.
    core_->layoutPage(QSize(ScaleWidth() / kTwips, ScaleHeight() / kTwips), barHeight_, vsc.Width() / kTwips,
                      hsc.Height() / kTwips);  // places the frame through applyFrame
}

// The frame, the page and its frame line, and the bars as the core laid them out (the page
// picture is hidden meanwhile).
void frm_Visualizar::applyFrame()
{
    const preview::FrameLayout& f = core_->frame();
    const QSize page = core_->pageSurface().pixelSize();
    auto& fundo = control(u"pic_Fundo");
    fundo.Move(fundo.Left(), fundo.Top(), f.frame.width() * kTwips, f.frame.height() * kTwips);
    control(u"pic_Visualizar")
        .Move(preview::kPageOffset * kTwips, preview::kPageOffset * kTwips, page.width() * kTwips,
              page.height() * kTwips);
    control(u"shp_Visualizar")
        .Move(f.frameLine.left() * kTwips, f.frameLine.top() * kTwips, f.frameLine.width() * kTwips,
              f.frameLine.height() * kTwips);
    // The zoom level sets the scroll steps for both bars.
    const auto zoomed = preview::zoomTable()[core_->zoomIndex() < 0 ? preview::kZoomDefault : core_->zoomIndex()];
    for (auto [name, shown, max] :
         {std::tuple{u"hsc_Move", f.hBarShown, f.hMax}, std::tuple{u"vsc_Move", f.vBarShown, f.vMax}}) {
        auto& bar = control<forms::ScrollBar>(QStringView(name));
        bar.setSmallChange(zoomed.smallStep);
        bar.setLargeChange(zoomed.largeStep);
        bar.setMax(max);
        // A hidden bar is reset to 0 so the frame does not stay scrolled by an old value.
        if (!shown) bar.setValue(0);
        bar.setVisible(shown);
    }
    // The core's layout may have changed the counter and button states, so the controls are
    // refreshed.
    sync();
}

void frm_Visualizar::pic_Visualizar_Paint()
{
    // While a layout runs, the surface may not yet match the page picture's size.
    if (core_ && !layoutBusy_) core_->paintPage();
}

// The focus leaves the button for the zoom list first; the Save dialog then belongs to this
// window, centred on it and modal to it.
void frm_Visualizar::cmd_Salvar_Click()
{
    if (!core_) return;
    control(u"cmb_Zoom").SetFocus();
    core_->saveToFile(win::handleOf(window()));
}

void frm_Visualizar::hsc_Move_Change()
{
    auto& fundo = control(u"pic_Fundo");
    // The frame slides left by the bar's value in pixels. For example, a value of 40 gives Left =
    // −40 × kTwips.
    fundo.Move(-control<forms::ScrollBar>(u"hsc_Move").Value() * kTwips, fundo.Top(), fundo.Width(), fundo.Height());
}

void frm_Visualizar::vsc_Move_Change()
{
    auto& fundo = control(u"pic_Fundo");
    // The frame slides up under the toolbar: a value of 0 puts its top at barHeight_, and a value
    // of 10 puts it ten pixels higher.
    fundo.Move(fundo.Left(), (barHeight_ - control<forms::ScrollBar>(u"vsc_Move").Value()) * kTwips, fundo.Width(),
               fundo.Height());
}

void frm_Visualizar::cmb_Printers_Click()
{
    // While sync is setting the list from the core, the Click is not sent back to the core.
    if (core_ && !syncing_) core_->choosePrinter(control<forms::ComboBox>(u"cmb_Printers").ListIndex());
}

void frm_Visualizar::txt_PageSel_Change(int16_t index)
{
    // Only the two range boxes, 0 (from) and 1 (to), are passed on.
    if (core_ && !syncing_ && (index == 0 || index == 1))
        core_->setRangeField(index, control<forms::TextBox>(u"txt_PageSel", index).Text());
}

void frm_Visualizar::txt_Copias_Change()
{
    if (core_ && !syncing_) core_->setCopiesField(control<forms::TextBox>(u"txt_Copias").Text());
}

void frm_Visualizar::txt_PageSel_GotFocus(int16_t index)
{
    auto& box = control<forms::TextBox>(u"txt_PageSel", index);
    // Selecting all the text on focus lets typing replace the field rather than add to it.
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

void frm_Visualizar::txt_Copias_GotFocus()
{
    auto& box = control<forms::TextBox>(u"txt_Copias");
    box.setSelStart(0);
    box.setSelLength(static_cast<int>(box.Text().size()));
}

// A close by the user is refused and becomes a stop; the library's own unload goes through.
void frm_Visualizar::Form_QueryUnload(int16_t& cancel, int16_t unloadMode)
{
    if (core_ && !core_->queryClose(unloadMode == forms::unloadmode::FormCode)) cancel = 1;
}

void frm_Visualizar::Form_Unload(int16_t&)
{
    if (!core_) return;
    // The window's bounds in twips are stored before the core is released.
    core_->storeSettings(QRect(Left(), Top(), Width(), Height()));
    // The watcher goes first, so no late event reaches followPlacement; wanted_ is cleared for a
    // later load.
    windowWatch_.reset();
    wanted_ = QRect();
    core_.reset();
}

void frm_Visualizar::sync()
{
    if (!core_ || syncing_) return;
    // Also guards re-entry if a control change makes the core call changed during sync.
    syncing_ = true;
    // An empty caption leaves the current one in place.
    if (!core_->caption().isEmpty()) setCaption(core_->caption());
    control<forms::Label>(u"lbl_Page").setCaption(core_->pageCounter());
    control(u"cmd_Primeira").setEnabled(core_->backEnabled());
    control(u"cmd_Volta").setEnabled(core_->backEnabled());
    control(u"cmd_Continua").setEnabled(core_->forwardEnabled());
    control(u"cmd_Ultima").setEnabled(core_->forwardEnabled());
    control(u"cmd_Salvar").setEnabled(core_->saveEnabled());
    for (int i = 0; i < 2; ++i) {
        auto& box = control<forms::TextBox>(u"txt_PageSel", i);
        // Text is written only when it differs from the core's.
        if (box.Text() != core_->rangeField(i)) box.setText(core_->rangeField(i));
    }
    auto& copies = control<forms::TextBox>(u"txt_Copias");
    if (copies.Text() != core_->copiesField()) copies.setText(core_->copiesField());
    for (const char16_t* name : kTipped) {
        const QString tip = core_->text(QString::fromUtf16(name), QStringLiteral("ToolTipText"));
        control(QStringView(name)).setToolTipText(tip);
    }
    for (const char16_t* name : kCaptioned)
        control<forms::Label>(QStringView(name))
            .setCaption(core_->text(QString::fromUtf16(name), QStringLiteral("Caption")));
    auto& zoom = control<forms::ComboBox>(u"cmb_Zoom");
    // The entry at kZoomFit is replaced by the core's last zoom entry when the two differ.
    if (zoom.ListCount() > preview::kZoomFit && zoom.List(preview::kZoomFit) != core_->zoomEntries().last())
        zoom.setList(preview::kZoomFit, core_->zoomEntries().last());
    auto& printers = control<forms::ComboBox>(u"cmb_Printers");
    // The printer list is rebuilt only when its count changes; otherwise entries are left as they
    // are.
    if (printers.ListCount() != core_->printerEntries().size()) {
        printers.Clear();
        for (const QString& name : core_->printerEntries()) printers.AddItem(name);
    }
    if (core_->printerSelected() >= 0 && printers.ListIndex() != core_->printerSelected())
        printers.setListIndex(core_->printerSelected());
    setMousePointer(core_->hourglass() ? forms::vb::Hourglass : forms::vb::Default);
    syncing_ = false;
}

}  // namespace folhara
