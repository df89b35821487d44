// PreviewCore: the preview window's state and rules apart from its controls. It serves the
// run's members (PreviewWindow: prepare, page display, progress, wait, flags, range, copies),
// the user's actions (navigation, zoom, print, save, cancel, close, printer choice), the
// language texts, the stored placement and zoom, and the page picture: a drawing surface the
// stored page is replayed onto through the same replay that prints, over the hatched bands of
// the printer's unprintable margins. A window shows what the core holds and forwards clicks
// and keys; tests drive the core and read the surface's pixels.
//
//   prepared --Show--> shown --pages--> building --last page--> waiting (WaitForUser)
//   waiting --print/save/cancel/close/printer--> released; a printer choice restarts at prepared
#pragma once

#include "OutputWindows.h"
#include "PreviewLayout.h"
#include "ProgressOperations.h"

#include "usercontrol/DrawingSurface.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

namespace folhara {

class PreviewCore : public PreviewWindow {
public:
    PreviewCore();
    ~PreviewCore() override;

    // --- the run's members ---
    void setTitulo(const QString& titulo) override;
    void setLinguaInterface(int16_t lingua) override;
    void ShowProgress(int32_t operation, int32_t value) override;
    void sizePageToSheet(double widthTwips, double heightTwips) override;
    void PrepareRun(double left, double right, double top, double bottom, int32_t firstPage, int32_t lastPage,
                    int16_t copies) override;
    void SetPageStore(FlxFile* store) override { store_ = store; }
    FlxFile* pageStore() const { return store_; }
    void Show() override;
    bool UpdatePageDisplay() override;
    void WaitForUser() override;
    bool PrintRequested() const override { return printRequested_; }
    bool StopRequested() const override { return stopRequested_; }
    bool PrinterChanged() const override { return printerChanged_; }
    int32_t FirstPageToPrint() const override;
    int32_t LastPageToPrint() const override;
    int16_t CopiesToPrint() const override;
    void RequestStop();
    void FillPrinterList();
    void setSaving(bool saving) override;
    void saveFailed(const ExportFailure& failure) override;
    bool saving() const { return saving_; }
    int16_t lingua() const { return lingua_; }

    // --- the user's actions ---
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void print();
    void cancel();
    // A close the user started is refused and becomes a stop; the library's own goes through.
    bool queryClose(bool byLibrary);
    // The printer at this position of the list; the current one changes nothing.
    void choosePrinter(int index);
    // The Save dialog, owned by the window `ownerWindow` (-1: none); a chosen file makes the
    // run save the pages into it.
    void saveToFile(int32_t ownerWindow = -1);
    // The same after the dialog, with the chosen path (".qzv" is added when it has none).
    void saveTo(const QString& path);
    void setRangeField(int index, const QString& text) { rangeFields_[index] = text; }
    void setCopiesField(const QString& text) { copiesField_ = text; }

    // --- zoom and layout ---
    // Selects a zoom entry (-1: none) and lays the page out for a client area of `inner`
    // pixels; the frame layout tells the window where its bars and frame go. The page picture
    // is hidden from the start of the layout until the frame is placed, so a half laid out
    // page never shows.
    void selectZoom(int index);
    int zoomIndex() const { return zoomIndex_; }
    preview::FrameLayout layoutPage(QSize inner, int barHeight, int vBarWidth, int hBarHeight);
    const preview::FrameLayout& frame() const { return frame_; }
    // Whether the page picture is shown: hidden when the run sizes it to another sheet and
    // during a layout, shown again once the layout placed it.
    bool pagePictureShown() const { return pagePictureShown_; }

    // --- what the controls show ---
    QString caption() const { return caption_; }
    QString pageCounter() const { return pageCounter_; }
    bool backEnabled() const { return backEnabled_; }        // cmd_Primeira, cmd_Volta
    bool forwardEnabled() const { return forwardEnabled_; }  // cmd_Continua, cmd_Ultima
    bool saveEnabled() const { return saveEnabled_; }
    QString rangeField(int index) const { return rangeFields_[index]; }
    QString copiesField() const { return copiesField_; }
    QStringList zoomEntries() const { return zoomEntries_; }
    QStringList printerEntries() const { return printerEntries_; }
    int printerSelected() const { return printerSelected_; }
    QString fileTypeText() const { return fileTypeText_; }
    // A control's text by "control.member" (ToolTipText, Caption), as built or as a language set it.
    QString text(const QString& control, const QString& member) const;
    // The progress bar's values; its port sets the window's bar.
    ProgressOperations& progress() { return progress_; }
    int32_t currentPage() const { return currentPage_; }
    QSize sheetPixels() const { return {pageWidthPixels_, pageHeightPixels_}; }
    bool hourglass() const { return hourglass_; }
    bool visible() const { return visible_; }
    bool waitReleased() const { return waitReleased_; }

    // The page picture: the displayed page, replayed when it changes. A window gives the
    // drawing surface of its picture box and how to have it painted afresh: the box then
    // clears itself to the background (white paper and the hatched bands) and raises Paint,
    // whose handler calls paintPage. Without a window the core draws on a surface of its own.
    void showPageOn(talvex::uc::DrawingSurface& surface, std::function<void()> refresh);
    const talvex::uc::DrawingSurface& pageSurface() const { return *page_; }
    int replays() const { return replays_; }
    void repaintPage();
    // Replays the current page over the background, as the picture box's Paint does.
    void paintPage();

    // The window's placement stored in the settings ("folhara", "preview"), twips; empty when
    // it does not count on a screen of this size, or inside this area of the desktop.
    static QRect storedPlacement(QSize screenTwips);
    static QRect storedPlacement(const QRect& areaTwips);
    // Stores the placement and, when it changed, the zoom; what a window does when it unloads.
    void storeSettings(const QRect& boundsTwips);
    static int storedZoom();

    // What the window does for the core: show itself, let events run, tell it to refresh,
    // hide or show its page picture, place the frame, the page and the bars as frame() says.
    std::function<void()> showWindow;
    std::function<void()> processEvents;
    std::function<void()> changed;
    std::function<void(bool shown)> showPagePicture;
    std::function<void()> placeFrame;
    std::function<void(bool enabled)> enableWindow;

private:
    void notify();
    void setPagePictureShown(bool shown);
    void prepareBackground();
    void drawMarginBands();
    void moveTo(int32_t page);

    FlxFile* store_ = nullptr;
    talvex::uc::DrawingSurface ownPage_;
    talvex::uc::DrawingSurface* page_ = &ownPage_;
    std::function<void()> refreshPage_;  // the window's picture box, painted afresh
    QString caption_;
    QString pageCounter_;
    QString fileTypeText_;
    QHash<QString, QString> texts_;
    QStringList zoomEntries_;
    QStringList printerEntries_;
    int printerSelected_ = -1;
    QString rangeFields_[2];
    QString copiesField_;
    double sheetWidthTwips_ = 0, sheetHeightTwips_ = 0;
    double marginLeft_ = 0, marginRight_ = 0, marginTop_ = 0, marginBottom_ = 0;  // twips
    int32_t pageWidthPixels_ = 0, pageHeightPixels_ = 0;
    int32_t currentPage_ = 1;
    int32_t shownPage_ = 0;
    int zoomIndex_ = -1;
    preview::FrameLayout frame_;
    QSize inner_;  // the last layout's client area and bars, for a layout after PrepareRun
    int barHeight_ = 0, vBarWidth_ = 0, hBarHeight_ = 0;
    ProgressOperations progress_;
    bool printRequested_ = false, stopRequested_ = false, printerChanged_ = false;
    bool waitReleased_ = false;
    bool displayBusy_ = false;
    bool backEnabled_ = false, forwardEnabled_ = false, saveEnabled_ = false;
    bool hourglass_ = false;
    bool saving_ = false;
    int16_t lingua_ = 0;
    bool visible_ = false;
    bool pagePictureShown_ = true;
    int replays_ = 0;
};

}  // namespace folhara
