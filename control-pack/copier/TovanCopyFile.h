// TovanCopyFile: copies one file to another in blocks while it shows, on its own surface, a bar
// and the percentage of the bytes copied so far. The host sets SourceFile and NewFile and calls
// BeginCopyFile, which returns when the copy has ended; Done or Error tells the outcome.
//
// idle (blank, 0% or, at design time, 50%) --BeginCopyFile--> copying (the bar grows block by
// block) --> ended (Done or Error; the last bar stays until the next show, resize or ForeColor)
#pragma once

#include "BlockCopier.h"
#include "CopyFileIdentity.h"

#include "usercontrol/UserControl.h"

namespace talvex::pack {

class TovanCopyFile : public uc::UserControl {
public:
    // The standard pages a designer shows for it.
    QStringList PropertyPages() const override;
    TovanCopyFile();

    const com::TypeInfo& typeInfo() const override { return *copyFileClassInfo().dispatch; }
    com::Variant invoke(com::DispId id, com::InvokeKind kind, std::span<com::Variant> args) override;

    com::Variant property(CopyFileProp p) const;
    void setProperty(CopyFileProp p, const com::Variant& value);
    void BeginCopyFile();

    int64_t totalBytes() const { return totalBytes_; }
    // The percentage the surface shows; -1 while it is blank.
    int64_t percentShown() const { return percentShown_; }
    // Draws the bar and the percentage for `bytes` of totalBytes().
    void drawProgress(int64_t bytes);

protected:
    void UserControl_Initialize() override;
    void UserControl_ReadProperties(const com::PropertyBag& bag) override;
    void UserControl_WriteProperties(com::PropertyBag& bag) override;
    void UserControl_Show() override;
    void UserControl_Resize() override;
    bool canGetFocus() const override { return false; }

private:
    class Progress;
    void showState();

    PropertyValues<CopyFileProp> values_;
    int64_t totalBytes_ = 0;  // divisor of the percentage: the source's length during a copy
    int64_t percentShown_ = -1;
};

}  // namespace talvex::pack
