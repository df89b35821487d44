// The library's own output windows, served to the report run: the preview and the
// print-progress window, one shared instance each, loaded on first use and released by the
// run. Each is a plain window over its core; the window only shows the core's state and
// forwards the user's keys and clicks to it.
#include "OutputWindows.h"
#include "PreviewCore.h"
#include "PrintProgressCore.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace folhara {

namespace {

// Twips per pixel: the core works in twips, and the windows divide by this to get pixels and
// multiply to go back.
constexpr int kTwips = talvex::uc::kTwipsPerPixel;

// The page and its frame line, as the core lays them out.
class PageView : public QWidget {
public:
    explicit PageView(PreviewCore& core) : core_(core) {}
    void sync()
    {
        // The view takes the core's frame size, at least 1×1, and the scroll area scrolls over it.
        setFixedSize(core_.frame().frame.expandedTo(QSize(1, 1)));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        p.setPen(Qt::black);
        const QRect line = core_.frame().frameLine;
        // drawRect covers width + 1 pixels, so the rect is shrunk by one pixel to keep the right
        // and bottom edges inside frameLine.
        p.drawRect(line.adjusted(0, 0, -1, -1));
        p.drawImage(preview::kPageOffset, preview::kPageOffset, core_.pageSurface().image());
    }

private:
    PreviewCore& core_;
};

class PreviewShell : public QWidget {
public:
    explicit PreviewShell(PreviewCore& core) : core_(core), view_(new PageView(core))
    {
        auto* scroll = new QScrollArea(this);
        scroll->setWidget(view_);
        scroll_ = scroll;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(scroll);
        setMinimumSize(preview::kMinWidthTwips / kTwips, preview::kMinHeightTwips / kTwips);
        // The core reports through these callbacks, which capture this. The shell must therefore
        // be destroyed before the core, as LibraryWindows does.
        core.changed = [this] {
            setWindowTitle(core_.caption());
            view_->sync();
        };
        core.showWindow = [this] { placeAndShow(); };
    }
    void closeByLibrary()
    {
        closing_ = true;
        const QRect g = geometry();
        // Geometry is stored in twips, each pixel value multiplied by kTwips. The library sets
        // closing_ first so that queryClose can tell its own close from the user's.
        core_.storeSettings(QRect(g.x() * kTwips, g.y() * kTwips, g.width() * kTwips, g.height() * kTwips));
        close();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) core_.cancel();
        else QWidget::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // The core decides: an ignored event leaves the window open.
        if (core_.queryClose(closing_)) e->accept();
        else e->ignore();
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // On the first resize, no zoom is chosen yet (index < 0), so the stored one is applied
        // before the page is laid out for the viewport.
        if (core_.zoomIndex() < 0) core_.selectZoom(PreviewCore::storedZoom());
        core_.layoutPage(scroll_->viewport()->size(), 0, 16, 16);
    }

private:
    void placeAndShow()
    {
        // Without a primary screen, 1024×768 is used only to check the stored placement. If that
        // placement is invalid, the window keeps its default geometry.
        const QSize screen =
            QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
        const QRect stored = PreviewCore::storedPlacement(screen * kTwips);
        if (stored.isValid())
            setGeometry(stored.x() / kTwips, stored.y() / kTwips, stored.width() / kTwips, stored.height() / kTwips);
        else if (QGuiApplication::primaryScreen()) setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        show();
    }

    PreviewCore& core_;
    PageView* view_;
    QScrollArea* scroll_;
    bool closing_ = false;
};

class ProgressShell : public QWidget {
public:
    explicit ProgressShell(PrintProgressCore& core) : core_(core)
    {
        // The fixed size is given in twips and converted to pixels.
        setFixedSize(3930 / kTwips, 1530 / kTwips);
        title_ = new QLabel(this);
        title_->setAlignment(Qt::AlignCenter);
        message_ = new QLabel(this);
        cancel_ = new QPushButton(this);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(title_);
        layout->addWidget(message_);
        layout->addWidget(cancel_, 0, Qt::AlignRight);
        // A click, Escape and the close box all lead to RequestCancel.
        connect(cancel_, &QPushButton::clicked, this, [this] { core_.RequestCancel(); });
        core.changed = [this] { sync(); };
        core.showWindow = [this](bool visible) { setVisible(visible); };
        // This runs once so that the labels hold the core's text before its first change.
        sync();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Escape) core_.RequestCancel();
        else QWidget::keyPressEvent(e);
    }
    // A close while pages go out is a cancel; the window stays until the run unloads it.
    void closeEvent(QCloseEvent* e) override
    {
        // Only an unload by the library, which sets closing_, actually closes the window.
        if (closing_) return e->accept();
        core_.RequestCancel();
        e->ignore();
    }

public:
    bool closing_ = false;

private:
    void sync()
    {
        setWindowTitle(core_.caption());
        title_->setText(core_.titulo());
        message_->setText(core_.message());
        // The message is painted at once instead of waiting for the next pass of the event loop.
        message_->repaint();
        cancel_->setText(core_.cancelCaption());
        cancel_->setToolTip(core_.cancelToolTip());
    }

    PrintProgressCore& core_;
    QLabel* title_;
    QLabel* message_;
    QPushButton* cancel_;
};

struct LibraryWindows : OutputWindows {
    std::unique_ptr<PreviewCore> previewCore;
    std::unique_ptr<PreviewShell> previewShell;
    std::unique_ptr<PrintProgressCore> progressCore;
    std::unique_ptr<ProgressShell> progressShell;

    // The core is created before its shell, because the shell installs the core's callbacks in its
    // constructor.
    PreviewWindow& preview() override
    {
        if (!previewCore) {
            previewCore = std::make_unique<PreviewCore>();
            previewShell = std::make_unique<PreviewShell>(*previewCore);
        }
        return *previewCore;
    }
    bool previewLoaded() const override { return previewCore != nullptr; }
    void unloadPreview() override
    {
        // The shell is closed first, while the core it saves settings into still exists. It is
        // then destroyed before the core, since it holds a reference to it.
        if (previewShell) previewShell->closeByLibrary();
        previewShell.reset();
        previewCore.reset();
    }
    PrintProgressWindow& printProgress() override
    {
        if (!progressCore) {
            progressCore = std::make_unique<PrintProgressCore>();
            progressShell = std::make_unique<ProgressShell>(*progressCore);
        }
        return *progressCore;
    }
    bool printProgressLoaded() const override { return progressCore != nullptr; }
    void unloadPrintProgress() override
    {
        // closing_ makes the close go through instead of being turned into a cancel request.
        if (progressShell) {
            progressShell->closing_ = true;
            progressShell->close();
        }
        progressShell.reset();
        progressCore.reset();
    }
};

}  // namespace

OutputWindows& OutputWindows::library()
{
    // Never destroyed: its windows must not outlive the application's end.
    static auto* windows = new LibraryWindows;
    return *windows;
}

}  // namespace folhara
