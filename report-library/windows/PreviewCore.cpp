/*
 * Holds the preview window's state and logic apart from its widgets: the interface texts, the
 * zoom, the page range and copies fields, the printer list and page navigation. It replays the
 * current stored page onto a drawing surface, over a background drawn once per sheet and zoom with
 * the printer's unprintable margins hatched. The buttons only set flags (print, stop, printer
 * changed) and release the loop in WaitForUser; the run reads those flags afterwards. Callbacks
 * such as changed, showWindow, showPagePicture, placeFrame and enableWindow let the widget side
 * follow the state. showPageOn must give the surface before PrepareRun, layoutPage or any repaint,
 * since all of them draw on page_.
 */
#include "PreviewCore.h"

#include "LanguageTexts.h"
#include "common/DeviceCalls.h"
#include "common/SaveDialog.h"
#include "store/FlxFile.h"

#include "com/ErrorTolerant.h"
#include "com/RuntimeError.h"
#include "forms/Services.h"
#include "printing/Printers.h"
#include "printing/SurfaceTarget.h"
#include "runtime/Conversion.h"
#include "runtime/Settings.h"
#include "win/DeviceContext.h"
#include "win/System.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <cmath>

namespace folhara {

namespace uc = talvex::uc;
namespace win = talvex::win;
using talvex::printing::Printers;
using talvex::com::ignoringErrors;

namespace {

// The application and section under which the window's placement and zoom are kept between runs.
const QString kApp = QStringLiteral("folhara");
const QString kSection = QStringLiteral("preview");
constexpr win::OleColor kHatch = 0x00FFE0E0;  // red 224, green 224, blue 255
constexpr double kTwipsPerPixel = uc::kTwipsPerPixel;

// Empty when the current printer cannot be read: ignoringErrors swallows the error and leaves the
// name as it was.
QString currentDeviceName()
{
    QString name;
    ignoringErrors([&] { name = Printers::current().deviceName(); });
    return name;
}

// Lowercased so that lookups ignore case: ("cmd_Imprimir", "ToolTipText") becomes
// "cmd_imprimir.tooltiptext".
QString key(const QString& control, const QString& member) { return control.toLower() + u'.' + member.toLower(); }

}  // namespace

PreviewCore::PreviewCore()
{
    // The entries follow the zoom table's order, so setLinguaInterface can replace one by its
    // listIndex.
    for (const preview::ZoomRow& row : preview::zoomTable()) zoomEntries_ << QString::fromUtf16(row.text);
    // The texts the window is built with.
    const std::pair<const char16_t*, const char16_t*> tips[] = {
        {u"cmd_Imprimir", u"Imprimir"},     {u"cmd_Salvar", u"Salvar em Arquivo"},
        {u"cmd_Cancela", u"Cancelar"},      {u"cmd_Primeira", u"Primeira página"},
        {u"cmd_Volta", u"Página anterior"}, {u"cmd_Continua", u"Próxima página"},
        {u"cmd_Ultima", u"Última página"},  {u"cmb_Zoom", u"Zoom"},
    };
    // The built-in texts, which setLinguaInterface overwrites for each row that has a text in the
    // chosen language.
    for (const auto& [control, tip] : tips)
        texts_.insert(key(QString::fromUtf16(control), QStringLiteral("ToolTipText")), QString::fromUtf16(tip));
    const std::pair<const char16_t*, const char16_t*> captions[] = {{u"lbl_Pagina", u"Páginas:"},
                                                                    {u"lbl_Ate", u"a"},
                                                                    {u"lbl_Copias", u"Cópias:"},
                                                                    {u"lbl_Impressora", u"Impressora:"}};
    for (const auto& [control, caption] : captions)
        texts_.insert(key(QString::fromUtf16(control), QStringLiteral("Caption")), QString::fromUtf16(caption));
    ownPage_.setBackColor(0xFFFFFF);
    // The printer list is filled at once, so the combo has its entries and selection before the
    // window first shows.
    FillPrinterList();
}

PreviewCore::~PreviewCore() = default;

void PreviewCore::notify()
{
    // The callback is optional; without it the state still changes but nothing on screen follows.
    if (changed) changed();
}

QString PreviewCore::text(const QString& control, const QString& member) const
{
    return texts_.value(key(control, member));
}

void PreviewCore::setTitulo(const QString& titulo)
{
    // When the printer name cannot be read, the caption ends in " -> " with no name after it.
    caption_ = titulo + QStringLiteral(" -> ") + currentDeviceName();
    notify();
}

void PreviewCore::setLinguaInterface(int16_t lingua)
{
    // A language outside 0 to kLinguas - 1 leaves lingua_, which the save-failure messages use,
    // unchanged. The rows below are still looked up with the value passed.
    if (lingua >= 0 && lingua < kLinguas) lingua_ = lingua;
    for (const TextRow& row : previewTexts()) {
        const auto text = textFor(row, lingua);
        // Rows without a text for this language keep the text already set.
        if (!text) continue;
        const QString control = QString::fromUtf16(row.control);
        switch (row.member) {
        case TextMember::FileTypeText: fileTypeText_ = *text; break;
        case TextMember::ListEntry: zoomEntries_[row.listIndex] = *text; break;
        case TextMember::ToolTipText: texts_.insert(key(control, QStringLiteral("ToolTipText")), *text); break;
        case TextMember::Caption: texts_.insert(key(control, QStringLiteral("Caption")), *text); break;
        // Tag rows change nothing in the preview.
        case TextMember::Tag: break;
        }
    }
    notify();
}

void PreviewCore::ShowProgress(int32_t operation, int32_t value) { progress_.apply(operation, value); }

void PreviewCore::setPagePictureShown(bool shown)
{
    pagePictureShown_ = shown;
    if (showPagePicture) showPagePicture(shown);
}

// The page picture stays hidden until the next layout has sized it for the new sheet.
void PreviewCore::sizePageToSheet(double widthTwips, double heightTwips)
{
    setPagePictureShown(false);
    sheetWidthTwips_ = widthTwips;
    sheetHeightTwips_ = heightTwips;
}

void PreviewCore::PrepareRun(double left, double right, double top, double bottom, int32_t firstPage, int32_t lastPage,
                             int16_t copies)
{
    marginLeft_ = left;
    marginRight_ = right;
    marginTop_ = top;
    marginBottom_ = bottom;
    // The pixel size comes from the last sizePageToSheet call, rounded to the nearest pixel;
    // without that call the previous sheet's size is used.
    pageWidthPixels_ = static_cast<int32_t>(std::nearbyint(sheetWidthTwips_ / kTwipsPerPixel));
    pageHeightPixels_ = static_cast<int32_t>(std::nearbyint(sheetHeightTwips_ / kTwipsPerPixel));
    // Everything left over from the previous pass is cleared: the flags, the page counter, and the
    // save button, which WaitForUser enables again.
    currentPage_ = 1;
    shownPage_ = 0;
    printRequested_ = stopRequested_ = printerChanged_ = false;
    hourglass_ = false;
    pageCounter_.clear();
    saveEnabled_ = false;
    // A zero at either end leaves both fields empty. Otherwise the pair is put in order, so 7 and
    // 3 show as "3" to "7".
    if (firstPage == 0 || lastPage == 0) {
        rangeFields_[0].clear();
        rangeFields_[1].clear();
    } else {
        rangeFields_[0] = QString::number(std::min(firstPage, lastPage));
        rangeFields_[1] = QString::number(std::max(firstPage, lastPage));
    }
    // Zero or fewer copies shows as 1.
    copiesField_ = QString::number(std::max<int16_t>(copies, 1));
    // When the window is already showing at a known size, a full layout fits the new sheet and
    // shows the picture again. Otherwise only the background is redrawn and the page repainted.
    if (visible_ && inner_.isValid()) {
        layoutPage(inner_, barHeight_, vBarWidth_, hBarHeight_);
    } else {
        prepareBackground();
        repaintPage();
    }
    notify();
}

void PreviewCore::Show()
{
    visible_ = true;
    if (showWindow) showWindow();
}

bool PreviewCore::UpdatePageDisplay()
{
    // With no store the counter reads "n/0" and forward stays disabled.
    const int32_t last = store_ ? store_->LastPage() : 0;
    bool ran = false;
    // displayBusy_ guards against a nested call made while Show or a repaint runs events. The
    // nested call only refreshes the counter and returns false.
    if (!displayBusy_) {
        displayBusy_ = true;
        if (!visible_) Show();
        if (currentPage_ != shownPage_) {
            shownPage_ = currentPage_;
            repaintPage();
        }
        backEnabled_ = currentPage_ > 1;
        forwardEnabled_ = currentPage_ < last;
        displayBusy_ = false;
        ran = true;
    }
    pageCounter_ = QString::number(currentPage_) + u'/' + QString::number(last);
    notify();
    return ran;
}

// The wait sleeps until the next event arrives: no processor is kept busy while the user
// looks at the pages.
void PreviewCore::WaitForUser()
{
    saveEnabled_ = true;
    notify();
    // Reset before the loop so that an earlier release cannot end this wait. print, RequestStop
    // and storeSettings set it; a test can stand in for the event loop through processEvents.
    waitReleased_ = false;
    while (!waitReleased_) {
        if (processEvents) processEvents();
        else QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

int32_t PreviewCore::FirstPageToPrint() const { return preview::fieldNumber32(rangeFields_[0]); }
int32_t PreviewCore::LastPageToPrint() const { return preview::fieldNumber32(rangeFields_[1]); }

// Fewer than one copy (0.4 reads as 0) prints one.
int16_t PreviewCore::CopiesToPrint() const { return std::max<int16_t>(preview::fieldNumber16(copiesField_), 1); }

// The flag tells the run to stop, and releasing the wait lets the run see it.
void PreviewCore::RequestStop()
{
    stopRequested_ = true;
    waitReleased_ = true;
}

void PreviewCore::FillPrinterList()
{
    printerEntries_.clear();
    // Stays -1 when the current printer is not in the list or its name could not be read.
    printerSelected_ = -1;
    const QString current = currentDeviceName();
    // An error partway through keeps the printers listed up to that point.
    ignoringErrors([&] {
        for (int i = 0; i < Printers::count(); ++i) {
            printerEntries_ << Printers::item(i)->deviceName();
            if (printerEntries_.last() == current) printerSelected_ = i;
        }
    });
    notify();
}

void PreviewCore::moveTo(int32_t page)
{
    currentPage_ = page;
    UpdatePageDisplay();
}

void PreviewCore::firstPage() { moveTo(1); }

void PreviewCore::previousPage()
{
    if (currentPage_ >= 2) moveTo(currentPage_ - 1);
}

void PreviewCore::nextPage()
{
    // Without a store, or already on the last page, the page stays where it is.
    if (store_ && currentPage_ < store_->LastPage()) moveTo(currentPage_ + 1);
}

void PreviewCore::lastPage()
{
    if (store_ && store_->LastPage() >= 1) moveTo(store_->LastPage());
}

// Both printing and saving come through here. The store's SaveToFile flag, set by saveTo, tells
// the run which one is wanted.
void PreviewCore::print()
{
    printRequested_ = true;
    waitReleased_ = true;
    hourglass_ = true;
    notify();
}

void PreviewCore::cancel() { RequestStop(); }

void PreviewCore::setSaving(bool saving)
{
    saving_ = saving;
    hourglass_ = saving;
    if (enableWindow) enableWindow(!saving);
    notify();
}

// The save request is withdrawn, so the wait that follows is for the user's next choice.
void PreviewCore::saveFailed(const ExportFailure& failure)
{
    // SaveToFile is cleared so that a later Print goes to the printer, not to the failed file.
    printRequested_ = false;
    waitReleased_ = false;
    if (store_) store_->SaveToFile = false;
    setSaving(false);
    namespace forms = talvex::forms;
    forms::MsgBox(saveFailureMessage(lingua_, failure), forms::vb::OKOnly | forms::vb::Exclamation,
                  saveFailureTitle(lingua_));
}

// A close by the user becomes a stop request and the window stays loaded. Only the library's own
// unload closes it.
bool PreviewCore::queryClose(bool byLibrary)
{
    if (byLibrary) return true;
    RequestStop();
    return false;
}

// An index outside the list, or the printer already current, is ignored. Otherwise the current
// printer stops following the system default.
void PreviewCore::choosePrinter(int index)
{
    if (index < 0 || index >= printerEntries_.size()) return;
    if (printerEntries_[index] == currentDeviceName()) return;
    printerSelected_ = index;
    ignoringErrors([&] {
        Printers::setTrackDefault(false);
        Printers::setCurrent(Printers::item(index));
    });
    // The wait is released with printerChanged_ set, so the run can build the pages again for the
    // new printer.
    printerChanged_ = true;
    RequestStop();
    notify();
}

void PreviewCore::saveToFile(int32_t ownerWindow)
{
    if (!store_) return;
    // The store's current file name is proposed. ShowSaveDialog replaces it with the user's
    // choice, and only a confirmed dialog saves.
    QString name = store_->QZVFileName;
    QString title;
    QString filter = fileTypeText_ + QStringLiteral(" (*.qzv)|*.qzv");
    int32_t filterIndex = 1;
    int32_t flags = 0;
    // A name without a folder (the report's title) is proposed in the user's documents, as the
    // PDF printer's is, not in the folder the program started from.
    const QString folder = QFileInfo(name).isRelative() ? win::userDocumentsFolder() : QString();
    if (ShowSaveDialog(name, title, true, filter, filterIndex, folder, QString(), QStringLiteral("qzv"), ownerWindow,
                       flags))
        saveTo(name);
}

void PreviewCore::saveTo(const QString& path)
{
    if (!store_ || path.trimmed().isEmpty()) return;
    // The report file is named in full before anything is written.
    QString name = path;
    // "vendas" becomes "vendas.qzv"; "Vendas.QZV" is kept as it is.
    if (!name.endsWith(QStringLiteral(".qzv"), Qt::CaseInsensitive)) name += QStringLiteral(".qzv");
    store_->QZVFileName = name;
    store_->SaveToFile = true;
    print();
}

void PreviewCore::selectZoom(int index)
{
    // An index outside 0 to kZoomFit becomes -1, which layoutPage treats as the default zoom.
    zoomIndex_ = index < 0 || index > preview::kZoomFit ? -1 : index;
    if (inner_.isValid()) layoutPage(inner_, barHeight_, vBarWidth_, hBarHeight_);
}

preview::FrameLayout PreviewCore::layoutPage(QSize inner, int barHeight, int vBarWidth, int hBarHeight)
{
    // The sizes are remembered so that PrepareRun and selectZoom can lay out again without the
    // widget side.
    inner_ = inner;
    barHeight_ = barHeight;
    vBarWidth_ = vBarWidth;
    hBarHeight_ = hBarHeight;
    const QSize sheet(pageWidthPixels_, pageHeightPixels_);
    const auto zoomed =
        preview::zoomedPage(zoomIndex_ < 0 ? preview::kZoomDefault : zoomIndex_, sheet, inner.width(), vBarWidth);
    // The picture is hidden while the surface is resized and its background redrawn, then shown
    // and repainted at the new size.
    setPagePictureShown(false);
    frame_ = preview::frameLayout(zoomed.page, inner, barHeight, vBarWidth, hBarHeight);
    page_->resizeSurface(zoomed.page);
    prepareBackground();
    if (placeFrame) placeFrame();
    setPagePictureShown(true);
    repaintPage();
    notify();
    return frame_;
}

void PreviewCore::showPageOn(uc::DrawingSurface& surface, std::function<void()> refresh)
{
    // From here on every layout, background and repaint draws on this surface.
    page_ = &surface;
    refreshPage_ = std::move(refresh);
    page_->setBackColor(0xFFFFFF);
    prepareBackground();
}

void PreviewCore::repaintPage()
{
    if (refreshPage_) {
        refreshPage_();  // the picture box clears itself and raises Paint
        return;
    }
    page_->Cls();
    paintPage();
}

// The sheet's twips land on the displayed page: the surface's own scale carries the zoom for
// lines, boxes and pictures, and the device context's mapping (sheet pixels onto the displayed
// ones) carries it for texts. The replay itself knows nothing of the zoom.
void PreviewCore::paintPage()
{
    const QSize shown = page_->pixelSize();
    // An empty surface, or a sheet never sized, paints nothing.
    if (shown.isEmpty() || pageWidthPixels_ <= 0 || pageHeightPixels_ <= 0) return;
    page_->setScaleWidth(pageWidthPixels_ * kTwipsPerPixel);
    page_->setScaleHeight(pageHeightPixels_ * kTwipsPerPixel);
    SetZoomMapping(page_->hDC(), shown.width(), shown.height(), pageWidthPixels_, pageHeightPixels_);
    if (store_) {
        talvex::printing::SurfaceTarget target(*page_);
        store_->PrintPage(target, currentPage_);
        // replays_ counts each replay of a stored page, once per paint with a store.
        ++replays_;
    }
    // The styles are set back to the ones drawMarginBands leaves, whatever the replay changed.
    page_->setDrawStyle(uc::vbSolid);
    page_->setFillStyle(uc::vbFSTransparent);
    page_->surfaceChanged();
}

// The background the page is replayed over, at the displayed size: drawn once per sheet and
// zoom, then kept as the surface's picture, so a replay paints over it without changing it.
void PreviewCore::prepareBackground()
{
    // The old picture is cleared first, so the capture below holds only the new background. When
    // there is nothing to draw, it stays cleared.
    page_->setPicture(QImage());
    const QSize shown = page_->pixelSize();
    if (shown.isEmpty() || pageWidthPixels_ <= 0 || pageHeightPixels_ <= 0) return;
    page_->setScaleWidth(pageWidthPixels_ * kTwipsPerPixel);
    page_->setScaleHeight(pageHeightPixels_ * kTwipsPerPixel);
    drawMarginBands();
    // The surface's image, bands and frame included, becomes its picture, kept beneath every later
    // replay.
    page_->setPicture(page_->image().copy());
}

// White paper with the printer's unprintable margins as hatched bands and a thin line around
// the printable area; the left and top bands stop one pixel before that line.
void PreviewCore::drawMarginBands()
{
    const double w = pageWidthPixels_ * kTwipsPerPixel;
    const double h = pageHeightPixels_ * kTwipsPerPixel;
    const double tppx = kTwipsPerPixel, tppy = kTwipsPerPixel;
    page_->setDrawStyle(uc::vbInvisible);
    page_->setFillStyle(uc::vbDownwardDiagonal);
    page_->setFillColor(kHatch);
    auto band = [&](double x1, double y1, double x2, double y2) {
        if (x2 - x1 > 0 && y2 - y1 > 0) page_->Line(x1, y1, x2, y2, kHatch, uc::LineKind::Box);
    };
    // The band function skips bands of zero or negative size, so a printer with no unprintable
    // margin on a side draws no band there.
    band(0, 0, marginLeft_ - tppx, h);
    band(w - marginRight_, 0, w, h);
    band(0, 0, w, marginTop_ - tppy);
    band(0, h - marginBottom_, w, h);
    page_->setDrawStyle(uc::vbSolid);
    page_->setFillStyle(uc::vbFSTransparent);
    // The frame's top-left corner is one pixel outside the printable area, where the left and top
    // bands stop.
    page_->Line(marginLeft_ - tppx, marginTop_ - tppy, w - marginRight_, h - marginBottom_, kHatch, uc::LineKind::Box);
}

QRect PreviewCore::storedPlacement(QSize screenTwips) { return storedPlacement(QRect(QPoint(0, 0), screenTwips)); }

QRect PreviewCore::storedPlacement(const QRect& areaTwips)
{
    auto read = [](const char* name) {
        return static_cast<int>(std::nearbyint(talvex::runtime::Val(
            talvex::runtime::GetSetting(kApp, kSection, QString::fromLatin1(name), QStringLiteral("0")))));
    };
    // A setting that is missing reads as 0. A stored rectangle that placementFits rejects gives an
    // empty QRect, meaning no stored placement.
    const QRect stored(read("left"), read("top"), read("width"), read("height"));
    return preview::placementFits(stored, areaTwips) ? stored : QRect();
}

int PreviewCore::storedZoom()
{
    const auto zoom = static_cast<int>(
        talvex::runtime::Val(talvex::runtime::GetSetting(kApp, kSection, QStringLiteral("zoom"), QStringLiteral("2"))));
    // Only 0 to 6 are ever stored; anything else reads as the default.
    return zoom < 0 || zoom > preview::kZoomFit ? preview::kZoomDefault : zoom;
}

void PreviewCore::storeSettings(const QRect& b)
{
    ignoringErrors([&] {
        const QString zoom = QString::number(zoomIndex_);
        // The zoom is written only when the user chose one (not -1) and it differs from the stored
        // value.
        if (zoomIndex_ >= 0
            && zoom != talvex::runtime::GetSetting(kApp, kSection, QStringLiteral("zoom"), QStringLiteral("2")))
            talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("zoom"), zoom);
    });
    // A separate guard, so that a failed zoom write still lets the placement be stored.
    ignoringErrors([&] {
        talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("left"), QString::number(b.left()));
        talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("top"), QString::number(b.top()));
        talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("width"), QString::number(b.width()));
        talvex::runtime::SaveSetting(kApp, kSection, QStringLiteral("height"), QString::number(b.height()));
    });
    // Storing the settings also releases any wait in progress, so WaitForUser returns.
    waitReleased_ = true;
}

}  // namespace folhara
