/*
 * The printer animation control. Its dispatch interface offers Animar (get/put), ComDisco (put)
 * and Quadro (method), and invoke routes each id to its setter. While Animar is on, a 200 ms timer
 * steps through the cells of a strip painted once at initialization on the control's back color.
 * drawCell copies one kCellPixels-square cell from the strip onto the control, and keepSize holds
 * the control to one cell. A label holds the disk sign; its visibility is remembered until the
 * label exists.
 */
#include "plm_AnmPrn.h"

#include "com/RuntimeError.h"
#include "com/StdFont.h"

#include <QLabel>
#include <QPainter>
#include <QUuid>
#include <QWidget>

namespace folhara {

namespace com = talvex::com;
namespace uc = talvex::uc;

namespace {

// The ids match the anmprn constants that the windows pass to putMember.
enum : com::DispId { idAnimar = anmprn::Animar, idComDisco = anmprn::ComDisco, idQuadro = anmprn::Quadro };

constexpr int kDelayMs = 200;

}  // namespace

const com::ClassInfo& plm_AnmPrn::classInfo()
{
    using com::VarType;
    static const com::TypeInfo dispatch(
        QStringLiteral("_plm_AnmPrn"), QUuid(QStringLiteral("{A4C3E7D0-61B2-4F85-9E1A-3D5C7B08F2E4}")),
        {{idAnimar, QStringLiteral("Animar"), com::PropertyGet | com::PropertyPut, {}, VarType::Boolean},
         {idComDisco, QStringLiteral("ComDisco"), com::PropertyPut, {}, VarType::Boolean},
         {idQuadro, QStringLiteral("Quadro"), com::Method, {}, VarType::Empty}});
    static const com::ClassInfo info{QUuid(QStringLiteral("{7D92B5E1-0A4F-4C63-8B2D-E16F9A3C5047}")),
                                     QStringLiteral("Folhara.plm_AnmPrn"), &dispatch, nullptr};
    return info;
}

const com::TypeInfo& plm_AnmPrn::typeInfo() const { return *classInfo().dispatch; }

plm_AnmPrn::plm_AnmPrn() : uc::UserControl(nullptr)
{
    delay_.setInterval(kDelayMs);
    delay_.setEnabled(false);
    delay_.Timer_ = [this] { step(); };
}

plm_AnmPrn::~plm_AnmPrn() { delay_.setEnabled(false); }

com::Variant plm_AnmPrn::invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args)
{
    // A method call is answered like a get, so Animar called as a method returns the state.
    const bool get = kind == com::PropertyGet || kind == com::Method;
    switch (id) {
    case idAnimar:
        if (get) return com::Variant(animating_);
        // A put needs exactly one argument; any other count raises WrongArgumentCount.
        if (args.size() != 1) com::raise(com::err::WrongArgumentCount);
        setAnimar(args.back().toBool());
        return {};
    case idComDisco:
        if (kind != com::PropertyPut) com::raise(com::err::NotSupported);
        if (args.size() != 1) com::raise(com::err::WrongArgumentCount);
        setComDisco(args.back().toBool());
        return {};
    case idQuadro:
        if (kind != com::Method) com::raise(com::err::NotSupported);
        Quadro();
        return {};
    default: com::raise(com::err::NotSupported);
    }
}

void plm_AnmPrn::setAnimar(bool on)
{
    animating_ = on;
    // The timer runs exactly while Animar is true.
    delay_.setEnabled(on);
}

void plm_AnmPrn::setComDisco(bool on)
{
    diskShown_ = on;
    // Before UserControl_Initialize there is no label; the remembered diskShown_ is applied when
    // it is created.
    if (disk_) disk_->setVisible(on);
}

bool plm_AnmPrn::comDisco() const { return diskShown_; }

void plm_AnmPrn::Quadro()
{
    // A single manual step, ignored while the timer is already stepping.
    if (!animating_) step();
}

void plm_AnmPrn::UserControl_Initialize()
{
    // The strip is painted once, on the back color the control has at this point.
    strip_ = strip(talvex::win::toQRgb(BackColor()));
    if (QWidget* w = widget()) {
        disk_ = new QLabel(w);
        disk_->setPixmap(QPixmap::fromImage(diskSign()));
        // The sign sits 16 pixels down from the top-left corner.
        disk_->setGeometry(0, 16, 16, 16);
        disk_->setVisible(diskShown_);
    }
    keepSize();
    // The still picture shows the second cell; the first step draws it again.
    drawCell(1);
}

// Cell 0 is shown as cell 1, matching the still picture drawn at initialization.
void plm_AnmPrn::UserControl_Show() { drawCell(currentCell_ == 0 ? 1 : currentCell_); }

void plm_AnmPrn::UserControl_Resize()
{
    // keepSize's own Size call raises Resize; the guard stops that from recursing. Any resize from
    // outside is undone.
    if (resizeGuard_) return;
    keepSize();
}

void plm_AnmPrn::keepSize()
{
    resizeGuard_ = true;
    Size(kCellPixels * TwipsPerPixelX(), kCellPixels * TwipsPerPixelY());
    if (const QWidget* w = widget()) resizeSurface(w->size());
    resizeGuard_ = false;
}

void plm_AnmPrn::step()
{
    // Wraps after the last cell; with four cells, the order is 0, 1, 2, 3, 0.
    currentCell_ = currentCell_ + 1 > kCells - 1 ? 0 : currentCell_ + 1;
    drawCell(currentCell_);
}

void plm_AnmPrn::drawCell(int cell)
{
    const auto picture = com::StdPicture::fromImage(strip_);
    const double tppx = TwipsPerPixelX(), tppy = TwipsPerPixelY();
    // The source x is the cell's offset in the strip, converted to twips.
    PaintPicture(*picture, 0, 0, kCellPixels * tppx, kCellPixels * tppy, cell * kCellPixels * tppx, 0,
                 kCellPixels * tppx, kCellPixels * tppy);
}

// A printer seen from the front: a sheet rises out of its top, one step a cell, and the paper
// tray light blinks; the last cell starts a new sheet.
QImage plm_AnmPrn::strip(QRgb background)
{
    QImage image(kCells * kCellPixels, kCellPixels, QImage::Format_RGB32);
    image.fill(background);
    QPainter p(&image);
    for (int cell = 0; cell < kCells; ++cell) {
        const int x = cell * kCellPixels;
        // The sheet, rising by two pixels a cell.
        const int sheetTop = 14 - cell * 2 + 2;
        p.fillRect(QRect(x + 9, std::max(1, sheetTop), 14, 12), Qt::white);
        p.setPen(QColor(0, 0, 0));
        p.drawRect(QRect(x + 9, std::max(1, sheetTop), 13, 11));
        // Text lines are drawn every two pixels from two rows under the sheet's top (but not above
        // row 3) down to row 12.
        for (int row = std::max(3, sheetTop + 2); row < 13; row += 2) p.drawLine(x + 11, row, x + 19, row);
        // The body.
        p.fillRect(QRect(x + 2, 13, 28, 12), QColor(192, 192, 192));
        p.setPen(QColor(128, 128, 128));
        p.drawRect(QRect(x + 2, 13, 27, 11));
        p.fillRect(QRect(x + 6, 25, 20, 4), QColor(128, 128, 128));
        // The slot and the light.
        p.setPen(QColor(0, 0, 0));
        p.drawLine(x + 7, 17, x + 24, 17);
        // The light alternates between two greens, one per cell.
        p.fillRect(QRect(x + 24, 20, 3, 2), cell % 2 ? QColor(0, 160, 0) : QColor(0, 255, 0));
    }
    return image;
}

QImage plm_AnmPrn::diskSign()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 128));
    QPainter p(&image);
    p.fillRect(QRect(3, 1, 10, 6), QColor(192, 192, 192));  // shutter
    p.fillRect(QRect(9, 2, 2, 4), QColor(0, 0, 128));
    p.fillRect(QRect(3, 9, 10, 6), Qt::white);  // label
    p.setPen(QColor(0, 0, 0));
    p.drawLine(4, 11, 11, 11);
    p.drawLine(4, 13, 11, 13);
    return image;
}

}  // namespace folhara
