#include "TovanCopyFile.h"

#include "usercontrol/StandardPages.h"
#include "win/SystemColors.h"

#include <QWidget>
#include <exception>

namespace talvex::pack {

using com::Variant;

namespace {
constexpr uint32_t kWindowColour = 0x80000005;  // the surface's background
}

// The copy's progress drawn on the control.
class TovanCopyFile::Progress : public CopyProgress {
public:
    explicit Progress(TovanCopyFile& control) : control_(control) {}
    void started(int64_t totalBytes) override { control_.totalBytes_ = totalBytes; }
    void copied(int64_t bytes) override { control_.drawProgress(bytes); }

private:
    TovanCopyFile& control_;
};

TovanCopyFile::TovanCopyFile() : uc::UserControl(copyFileClassInfo().events), values_(copyFileProperties()) {}

void TovanCopyFile::UserControl_Initialize()
{
    values_.reset();
    totalBytes_ = 0;
    // What is drawn stays: a repaint of the window only copies it to the screen.
    setAutoRedraw(true);
}

void TovanCopyFile::UserControl_ReadProperties(const com::PropertyBag& bag)
{
    const auto& table = copyFileProperties();
    for (CopyFileProp p : table.bagOrder) values_.set(p, bag.read(table.name(p), table.row(p).initial));
    setBackColor(kWindowColour);
    percentShown_ = -1;
}

void TovanCopyFile::UserControl_WriteProperties(com::PropertyBag& bag)
{
    const auto& table = copyFileProperties();
    for (CopyFileProp p : table.bagOrder) bag.write(table.name(p), values_.get(p));
}

Variant TovanCopyFile::property(CopyFileProp p) const
{
    // The paths can be set, not read.
    if (p == CopyFileProp::SourceFile || p == CopyFileProp::NewFile) com::raise(com::err::NotSupported);
    return values_.get(p);
}

void TovanCopyFile::setProperty(CopyFileProp p, const Variant& value)
{
    values_.set(p, value);
    if (p == CopyFileProp::SourceFile || p == CopyFileProp::NewFile) return;
    PropertyChanged(copyFileProperties().name(p));
    if (p == CopyFileProp::ForeColor) showState();
}

Variant TovanCopyFile::invoke(com::DispId id, com::InvokeKind kind, std::span<Variant> args)
{
    if (id == beginCopyFileId) {
        if (kind != com::Method && kind != com::PropertyGet) com::raise(com::err::NotSupported);
        if (!args.empty()) com::raise(com::err::WrongArgumentCount);
        BeginCopyFile();
        return {};
    }
    return invokeProperty(copyFileProperties(), *this, id, kind, args);
}

void TovanCopyFile::BeginCopyFile()
{
    Progress progress(*this);
    const CopyResult result = copyBlocks(values_.text(CopyFileProp::SourceFile), values_.text(CopyFileProp::NewFile),
                                         values_.integer(CopyFileProp::BlockSize), progress);
    // Both files are closed before the host hears: a Done handler finds the copy complete.
    if (result.ok()) {
        raiseEvent(copyevent::Done);
        return;
    }
    Variant args[] = {Variant::integer(eventErrorNumber(result.error))};
    raiseEvent(copyevent::Error, args);
}

// ---------------------------------------------------------------- drawing

void TovanCopyFile::UserControl_Show() { showState(); }
void TovanCopyFile::UserControl_Resize() { showState(); }

void TovanCopyFile::showState()
{
    try {
        setBackColor(kWindowColour);
        percentShown_ = -1;
        totalBytes_ = 100;
        if (!Ambient().UserMode()) drawProgress(50);
        else if (values_.flag(CopyFileProp::StartCaption)) drawProgress(0);
    } catch (const std::exception&) {
        // The idle picture reports nothing.
    }
}

void TovanCopyFile::drawProgress(int64_t bytes)
{
    const uint32_t fore = values_.colour(CopyFileProp::ForeColor);
    setForeColor(fore);
    // The background colour is kept without clearing: the fill below paints it.
    const int64_t pct = percentOf(bytes, totalBytes_);
    percentShown_ = pct;
    const double w = ScaleWidth(), h = ScaleHeight();
    setDrawMode(uc::vbCopyPen);
    Line(0, 0, Width(), Height(), kWindowColour, uc::LineKind::BoxFilled);

    const QString text = QString::number(pct) + QLatin1Char('%');
    setCurrentX((w - TextWidth(text)) / 2);
    setCurrentY((h - TextHeight(text)) / 2);
    Print(text);

    // Not-xor: the bar shows in ForeColor on the window colour, and the digits it covers,
    // already in ForeColor, turn to the window colour and stay readable.
    setDrawMode(uc::vbNotXorPen);
    Line(0, 0, w / 100 * static_cast<double>(pct), Height(), fore, uc::LineKind::BoxFilled);
    setDrawMode(uc::vbCopyPen);

    // The copy does not yield to the event loop, so each step is put on the screen now.
    if (QWidget* window = widget(); window && window->isVisible()) window->repaint();
}

QStringList TovanCopyFile::PropertyPages() const { return {QString::fromUtf16(uc::stdpage::kColorProgId)}; }

}  // namespace talvex::pack
