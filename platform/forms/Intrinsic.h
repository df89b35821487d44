// The intrinsic controls: label, text box, combo box, check box, frame, list box, picture box,
// image, line, shape, timer, drive / folder / file lists, and the small masked edit that
// stands in for the customer register's outside masked control. Each keeps the members the
// program uses, with the runtime's units (twips) and events.
#pragma once

#include "Control.h"

#include <QImage>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace talvex::forms {

// Common looks read from a design entry: "font" {"name","size","bold","italic","underline"},
// "foreColor", "backColor" (0x00BBGGRR numbers or "#RRGGBB").
void applyLook(QWidget* widget, const QJsonObject& design);
uint32_t oleColorOf(const QJsonValue& value, uint32_t fallback);

class Label : public Control {
public:
    explicit Label(Form& form);
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption);
    int Alignment() const { return alignment_; }  // 0 left, 1 right, 2 centre
    void setAlignment(int alignment);
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    void applyDesign(const QJsonObject& d) override;
    void setBuddy(Control* control);  // the access key moves the focus there
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    void render();
    QLabel* label_;
    QString caption_;
    int alignment_ = 0;
    bool hasBuddy_ = false;
};

class TextBox : public Control {
public:
    TextBox(Form& form, bool multiLine);
    bool MultiLine() const { return multi_ != nullptr; }
    QString Text() const;
    void setText(const QString& text);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);  // 0: no limit
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    void setSelText(const QString& text);
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    void setAlignment(int alignment);
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    void enforceMaxLength();
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
    int maxLength_ = 0;
    bool locked_ = false;
};

class ComboBox : public Control {
public:
    enum Style { DropDownCombo = 0, SimpleCombo = 1, DropDownList = 2 };
    ComboBox(Form& form, int style);
    int Style() const { return style_; }
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    void setList(int index, const QString& text);
    int32_t ItemData(int index) const;
    void setItemData(int index, int32_t data);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);  // raises Click, as a choice by the user does
    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    QString SelText() const;
    bool Sorted() const { return sorted_; }
    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    // The first item after `startAfter` (wrapping round) that begins with `prefix`, ignoring
    // case; -1 when none. Start -1 searches from the first item.
    int FindString(const QString& prefix, int startAfter = -1) const;
    // The first item equal to `text`, ignoring case; -1 when none.
    int FindStringExact(const QString& text, int startAfter = -1) const;
    void setForeColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    QWidget* focusWidget() const override;
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;
    QComboBox* comboWidget() const { return combo_; }

private:
    void showIndex(int index);
    QComboBox* combo_;
    int style_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool sorted_ = false;
    bool locked_ = false;
};

class CheckBox : public Control {
public:
    explicit CheckBox(Form& form);
    int Value() const;         // 0 unchecked, 1 checked, 2 grayed
    void setValue(int value);  // raises Click when it changes
    QString Caption() const;
    void setCaption(const QString& caption);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    QCheckBox* box_;
};

class Frame : public Control {
public:
    explicit Frame(Form& form);
    QString Caption() const;
    void setCaption(const QString& caption);
    QWidget* childArea(int) const override { return widget(); }
    void applyDesign(const QJsonObject& d) override;

private:
    QGroupBox* box_;
};

class ListBox : public Control {
public:
    explicit ListBox(Form& form);
    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const;
    QString List(int index) const;
    int32_t ItemData(int index) const;
    void setItemData(int index, int32_t data);
    int NewIndex() const { return newIndex_; }
    int ListIndex() const;
    void setListIndex(int index);  // raises Click
    QString Text() const;
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;

protected:
    QListWidget* list_;
    int newIndex_ = -1;
    bool sorted_ = false;
};

// A picture: shown at its natural size, or stretched (Image with Stretch).
class PictureBox : public Control {
public:
    PictureBox(Form& form, bool isImage);
    void setPicture(const QImage& image);
    const QImage& Picture() const { return picture_; }
    void setBackColor(uint32_t ole);
    bool Stretch() const { return stretch_; }
    void setStretch(bool stretch);
    QWidget* childArea(int) const override { return isImage_ ? nullptr : widget(); }
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    View* view_;
    QImage picture_;
    bool isImage_;
    bool stretch_ = false;
};

// Lines and shapes draw in their container; they take no input.
class Line : public Control {
public:
    explicit Line(Form& form);
    int X1() const { return x1_; }
    int Y1() const { return y1_; }
    int X2() const { return x2_; }
    int Y2() const { return y2_; }
    void setEnds(int x1, int y1, int x2, int y2);  // in twips of the container
    void Move(int, int, int, int) override {}      // a line is placed by its ends
    uint32_t BorderColor() const { return color_; }
    void setBorderColor(uint32_t ole);
    int BorderWidth() const { return penWidth_; }
    void setBorderWidth(int pixels);
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    friend class View;
    void place();
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    uint32_t color_ = 0x80000008;
    int penWidth_ = 1;
};

class Shape : public Control {
public:
    enum Kind { Rectangle = 0, Square = 1, Oval = 2, Circle = 3, RoundedRectangle = 4, RoundedSquare = 5 };
    explicit Shape(Form& form);
    int ShapeKind() const { return kind_; }
    void setShapeKind(int kind);
    void setFillColor(uint32_t ole);
    void setFillStyle(int style);  // 0 solid, 1 transparent
    void setBorderColor(uint32_t ole);
    void setBackColor(uint32_t ole);
    void setBackStyle(int style);  // 0 transparent, 1 opaque
    void applyDesign(const QJsonObject& d) override;

private:
    class View;
    friend class View;
    int kind_ = Rectangle;
    uint32_t fill_ = 0;
    int fillStyle_ = 1;
    uint32_t border_ = 0x80000008;
    int borderWidth_ = 1;
    uint32_t back_ = 0x80000005;
    int backStyle_ = 0;
};

class Timer : public Control {
public:
    explicit Timer(Form& form);
    ~Timer() override;
    int Interval() const { return interval_; }
    void setInterval(int milliseconds);  // 0 stops it
    void setEnabled(bool enabled) override;
    void setVisible(bool) override {}
    void applyDesign(const QJsonObject& d) override;
    void fire();                // one tick now (tests)
    void terminate() override;  // no tick after the form unloads

private:
    void apply();
    QTimer* timer_;
    int interval_ = 0;
};

// The drives of the machine (on this system: the file-system roots).
class DriveListBox : public Control {
public:
    explicit DriveListBox(Form& form);
    QString Drive() const;
    void setDrive(const QString& drive);  // raises Change; error 68 when unknown
    bool canFocus() const override { return true; }

private:
    QComboBox* combo_;
};

// The folders along a path and the sub-folders of its last folder.
class DirListBox : public Control {
public:
    explicit DirListBox(Form& form);
    QString Path() const { return path_; }
    void setPath(const QString& path);  // raises Change; error 76 when missing
    int ListCount() const;
    QString List(int index) const;  // full path of an entry
    int ListIndex() const;
    bool canFocus() const override { return true; }

private:
    void fill();
    QListWidget* list_;
    QString path_;
    QStringList entries_;
};

class FileListBox : public ListBox {
public:
    explicit FileListBox(Form& form);
    QString Path() const { return path_; }
    void setPath(const QString& path);  // raises PathChange
    QString Pattern() const { return pattern_; }
    void setPattern(const QString& pattern);  // "*.mdb", several joined by ";"
    QString FileName() const;                 // the chosen file, "" when none
    void Refresh();
    void applyDesign(const QJsonObject& d) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// The masked edit box: a mask of "#" (a digit) and literal characters; Text holds what the
// user sees ("" when nothing was typed), MaxLength caps it, KeyPress passes the key by
// reference.
class MaskedEdit : public Control {
public:
    explicit MaskedEdit(Form& form);
    QString Text() const;
    void setText(const QString& text);
    QString Mask() const { return mask_; }
    void setMask(const QString& mask);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    void setBackColor(uint32_t ole);
    bool canFocus() const override { return true; }
    void applyDesign(const QJsonObject& d) override;
    com::Variant property(QStringView name) const override;
    void setProperty(QStringView name, const com::Variant& value) override;

private:
    QLineEdit* edit_;
    QString mask_;
    int maxLength_ = 0;
};

}  // namespace talvex::forms
