// The texts of the preview and print-progress windows in the four interface languages. Each
// row names a control and the member that takes its text, with one cell per language; an empty
// cell means the window keeps the Portuguese text it is built with. The rows stand in the
// order the windows write them, so applying a language is one pass over a table.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace folhara {

struct ExportFailure;

// Interface languages, as the report control's tag and the user's locale choose them.
enum Lingua : int16_t { linguaPortugues = 0, linguaIngles = 1, linguaEspanhol = 2, linguaFrances = 3 };
inline constexpr int kLinguas = 4;

// Members a row writes.
enum class TextMember { FileTypeText, ToolTipText, Caption, ListEntry, Tag };

struct TextRow {
    const char16_t* control;  // the control's name in the window's design ("" for the window itself)
    TextMember member;
    int listIndex;                                // the entry of a list (ListEntry only)
    std::array<const char16_t*, kLinguas> texts;  // nullptr: the built-in text stays
};

// The preview window's rows.
std::span<const TextRow> previewTexts();
// The print-progress window's rows.
std::span<const TextRow> printProgressTexts();

// The text a row gives for a language; nothing for a built-in cell or a language outside 0..3.
std::optional<QString> textFor(const TextRow& row, int lingua);

// What the preview tells the user when a report file could not be written, in the window's
// language (Portuguese for a language outside 0..3): what failed, the file, the reason, and
// that nothing was changed. The title is the Save button's.
QString saveFailureTitle(int lingua);
QString saveFailureMessage(int lingua, const ExportFailure& failure);

}  // namespace folhara
