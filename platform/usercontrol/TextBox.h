// A text box constituent of a control (the money box keeps its inner "Text1"), over QLineEdit,
// with the runtime's behaviour where controls rely on it: KeyPress comes before the key is
// handled, by reference (0 swallows it, another code replaces it); KeyDown before KeyPress;
// Change after every change of the text, typed or assigned; SelStart/SelLength/SelText;
// Alignment 0 left, 1 right, 2 centre; MaxLength 0 for no limit. Positions are in twips of
// the control that holds it.
#pragma once

#include "com/StdFont.h"
#include "win/SystemColors.h"
#include "win/WinTypes.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QLineEdit;
class QWidget;

namespace talvex::uc {

class TextBox {
public:
    explicit TextBox(QWidget* parent);
    ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    QLineEdit* widget() const;
    win::HWND hWnd() const;

    QString Text() const;
    void setText(const QString& text);
    int32_t SelStart() const;
    void setSelStart(int32_t start);
    int32_t SelLength() const;
    void setSelLength(int32_t length);
    QString SelText() const;
    void setSelText(const QString& text);
    int16_t Alignment() const { return alignment_; }
    void setAlignment(int16_t alignment);
    int32_t MaxLength() const { return maxLength_; }
    void setMaxLength(int32_t length);
    bool Locked() const;
    void setLocked(bool locked);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    win::OleColor BackColor() const { return backColor_; }
    void setBackColor(win::OleColor color);
    win::OleColor ForeColor() const { return foreColor_; }
    void setForeColor(win::OleColor color);
    std::shared_ptr<com::StdFont> Font() const { return font_; }
    void setFont(std::shared_ptr<com::StdFont> font);
    void refreshFont();                                 // after the shared font object changed
    int16_t Appearance() const { return appearance_; }  // 0 flat, 1 3D
    void setAppearance(int16_t appearance);
    // Position and size in twips.
    void Move(int32_t left, int32_t top, int32_t width, int32_t height);
    void SetFocus();
    bool hasFocus() const;

    // Events; arguments as the runtime passes them, by reference where it does.
    std::function<void()> Change;
    std::function<void()> Click;
    std::function<void()> DblClick;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int16_t& keyCode, int16_t& shift)> KeyDown;
    std::function<void(int16_t& keyAscii)> KeyPress;
    std::function<void(int16_t& keyCode, int16_t& shift)> KeyUp;
    // X, Y in twips of the text box.
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> MouseDown;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> MouseMove;
    std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> MouseUp;

private:
    class Edit;
    friend class Edit;
    void applyPalette();
    QPointer<QLineEdit> edit_;
    int16_t alignment_ = 0;
    int32_t maxLength_ = 0;
    int16_t appearance_ = 1;
    win::OleColor backColor_ = win::syscolor::Window;
    win::OleColor foreColor_ = win::syscolor::WindowText;
    std::shared_ptr<com::StdFont> font_;
};

}  // namespace talvex::uc
