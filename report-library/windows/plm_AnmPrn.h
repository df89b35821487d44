// plm_AnmPrn: the printer animation of the print-progress window. A 32 x 32-pixel control that
// steps through nine cells of a strip every 200 ms while `Animar` is on, and can lay a disk
// sign over its lower-left quarter while pages go to a report file. The last cell drawn stays
// on its surface when the animation stops.
#pragma once

#include "usercontrol/Timer.h"
#include "usercontrol/UserControl.h"

#include <QImage>
#include <QPointer>

class QLabel;

namespace folhara {

// The animation's member ids: the print-progress window reaches it by these.
namespace anmprn {
enum : talvex::com::DispId { ComDisco = 0x68030000, Animar = 0x68030001, Quadro = 0x60030002 };
}

class plm_AnmPrn : public talvex::uc::UserControl {
public:
    plm_AnmPrn();
    ~plm_AnmPrn() override;

    static const talvex::com::ClassInfo& classInfo();
    const talvex::com::TypeInfo& typeInfo() const override;
    talvex::com::Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind,
                                std::span<talvex::com::Variant> args) override;

    bool Animar() const { return animating_; }
    void setAnimar(bool on);
    void setComDisco(bool on);
    bool comDisco() const;
    // One step, only while the animation is off.
    void Quadro();

    int currentCell() const { return currentCell_; }
    talvex::uc::Timer& timer() { return delay_; }

    // The artwork: nine 32 x 32 cells side by side, and the 16 x 16 disk sign.
    static QImage strip(QRgb background);
    static QImage diskSign();
    static constexpr int kCells = 9;
    static constexpr int kCellPixels = 32;

protected:
    void UserControl_Initialize() override;
    void UserControl_Resize() override;
    void UserControl_Show() override;
    bool canGetFocus() const override { return false; }

private:
    void step();
    void drawCell(int cell);
    void keepSize();

    bool animating_ = false;
    int currentCell_ = 0;
    bool resizeGuard_ = false;
    bool diskShown_ = false;
    talvex::uc::Timer delay_;
    QImage strip_;
    QPointer<QLabel> disk_;
};

}  // namespace folhara
