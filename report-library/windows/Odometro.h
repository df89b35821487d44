// Odometro: the library's progress bar. A bar fills from the left in the highlight colour with
// the percentage over it. The owner sets Min and Max and moves Value; the bar repaints only
// when the drawn bar would move by a whole pixel, or when it reaches the end, so moving it once
// per record costs a little arithmetic.
#pragma once

#include "usercontrol/UserControl.h"

namespace folhara {

// The bar's member ids: its owners drive it by these.
namespace odometro {
enum : talvex::com::DispId { Value = 0x68030000, Max = 0x68030001, Min = 0x68030002 };
}

class Odometro : public talvex::uc::UserControl {
public:
    Odometro();

    static const talvex::com::ClassInfo& classInfo();
    const talvex::com::TypeInfo& typeInfo() const override;
    talvex::com::Variant invoke(talvex::com::DispId id, talvex::com::InvokeKind kind,
                                std::span<talvex::com::Variant> args) override;

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    void setMin(double v);
    void setMax(double v);
    void setValue(double v);

    // The fraction the bar and the text are drawn from, and the text it shows.
    double drawnFraction() const { return drawnFraction_; }
    QString shownText() const;
    int repaints() const { return repaints_; }

    // The text for a fraction: "#0%" of it, 99% just below the end (100% only at the end).
    static QString percentText(double fraction);

protected:
    void UserControl_Initialize() override;
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(const talvex::com::PropertyBag& bag) override;
    void UserControl_WriteProperties(talvex::com::PropertyBag& bag) override;
    void UserControl_Resize() override;
    void UserControl_Paint() override;
    bool canGetFocus() const override { return false; }

private:
    void recalcFraction();
    void paintBar();

    double min_ = 0;
    double max_ = 100;
    double value_ = 0;
    double drawnFraction_ = 0;
    int repaints_ = 0;
    bool resizing_ = false;
};

}  // namespace folhara
