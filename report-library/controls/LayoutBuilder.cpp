/*
 * Builds a report form's layout tables from its controls. MontaEstrutura walks the controls once
 * and records each ReportSection in Secoes by its Tipo. It lists group headers and footers by
 * Ordem and, when asked, printable controls under a text key, in hidden lists that also remember
 * each control's collection index. It then builds the group tables from their lists and files each
 * listed control, in list order, into the Controles of the band its key names. The key is the
 * band's Tipo and Ordem, the print code, then top and left in pixels.
 */
#include "LayoutBuilder.h"

#include "ListBoxHiden.h"

#include "com/RuntimeError.h"
#include "runtime/Conversion.h"
#include "runtime/Format.h"
#include "runtime/Strings.h"

#include <optional>

namespace folhara {

namespace com = talvex::com;
namespace rt = talvex::runtime;
using com::Variant;

SecaoInfo& LayoutTables::band(int32_t tipo, int16_t position)
{
    // Group types index their own table by 0-based position, and other types index Secoes by Tipo;
    // either out of range raises SubscriptOutOfRange.
    auto at = [](std::vector<SecaoInfo>& table, int16_t i) -> SecaoInfo& {
        if (i < 0 || size_t(i) >= table.size()) com::raise(com::err::SubscriptOutOfRange);
        return table[size_t(i)];
    };
    if (tipo == secCabecalhoGrupo) return at(CabecalhosGrupo, position);
    if (tipo == secRodapeGrupo) return at(RodapesGrupo, position);
    if (tipo < 0 || tipo >= kBandTypes) com::raise(com::err::SubscriptOutOfRange);
    return Secoes[size_t(tipo)];
}

QString printTypeCode(const QString& typeName)
{
    struct Code {
        const char16_t* type;
        const char16_t* code;  // "" never printed
    };
    // Types listed with "" never print, and any type not listed prints with "03"; names are
    // compared exactly.
    static constexpr Code kCodes[] = {
        {u"Image", u"01"}, {u"PictureBox", u"02"},  {u"Shape", u"04"},       {u"Line", u"05"},
        {u"Label", u"06"}, {u"ReportField", u"07"}, {u"TextBox", u""},       {u"Frame", u""},
        {u"ListBox", u""}, {u"ComboBox", u""},      {u"HScrollBar", u""},    {u"VScrollBar", u""},
        {u"Timer", u""},   {u"DriveListBox", u""},  {u"DirListBox", u""},    {u"FileListBox", u""},
        {u"OLE", u""},     {u"ReportMain", u""},    {u"ReportSection", u""},
    };
    for (const Code& c : kCodes)
        if (typeName == QStringView(c.type)) return QString::fromUtf16(c.code);
    return QStringLiteral("03");
}

namespace {

// Controles always starts with one default entry, so controls appended later begin at index 1.
std::vector<ControleInfo> placeholder() { return std::vector<ControleInfo>(1); }

// A position as it sorts: negative as 0, in screen pixels, the last four digits of "0000".
QString pixelKey(const Variant& position, double twipsPerPixel)
{
    // 1500 twips at 15 twips per pixel gives 100, formatted "0100"; a negative value gives "0000",
    // and 12345 pixels keeps only "2345".
    double v = position.toDouble();
    if (v < 0) v = 0;
    return rt::Right(rt::Format(Variant(v / twipsPerPixel), QStringLiteral("0000")), 4);
}

// The sort key of a printable control, or nothing when it does not join the layout.
std::optional<QString> sortKey(const ObjectRef& control, const QString& typeName, const QString& code, double tppX,
                               double tppY)
{
    // A runtime error while reading a member leaves this control out instead of stopping the
    // build; other exceptions pass on.
    try {
        const ObjectRef container = control->get(u"Container").toObject();
        // Only controls placed directly in a ReportSection join the layout.
        if (!container || typeNameOf(container) != QStringLiteral("ReportSection")) return std::nullopt;
        const int32_t tipo = container->get(u"Tipo").toLong();
        if (tipo == secNone) return std::nullopt;
        const int32_t ordem = container->get(u"Ordem").toLong();
        const bool line = typeName == QStringLiteral("Line");
        // A Line is placed by its start point, Y1 and X1.
        const Variant top = control->get(line ? u"Y1" : u"Top");
        const Variant left = control->get(line ? u"X1" : u"Left");
        // Tipo 3, Ordem 2, a Label ("06"), top 100 px and left 40 px give "03" "002" "06" "0100"
        // "0040", 15 characters in all.
        return rt::Format(Variant(tipo), QStringLiteral("00")) + rt::Format(Variant(ordem), QStringLiteral("000"))
               + code + pixelKey(top, tppY) + pixelKey(left, tppX);
    } catch (const com::RuntimeError&) {
        return std::nullopt;
    }
}

// The group table from its sorted list; `descending` fills from the last entry up.
std::vector<SecaoInfo> groupTable(const ListBoxHiden& list, const HostControls& controls, bool descending)
{
    const int n = list.Count();
    // An empty list still gives a one-entry table of a default SecaoInfo.
    if (n == 0) return std::vector<SecaoInfo>(1);
    std::vector<SecaoInfo> table(static_cast<size_t>(n));
    for (int j = 1; j <= n; ++j) {
        // Descending with n = 3 puts list items 1, 2 and 3 into slots 2, 1 and 0.
        SecaoInfo& entry = table[size_t(descending ? n - j : j - 1)];
        // The item data is the band's index in the collection, stored when the band was listed.
        entry.Secao = controls.item(list.ItemData(int16_t(j)));
        // Ordem is read back from its three-digit text.
        entry.Ordem = Variant(rt::Val(list.Item(int16_t(j)))).toByte();
        entry.Controles = placeholder();
    }
    return table;
}

SecaoInfo* groupEntry(std::vector<SecaoInfo>& table, int ordem)
{
    for (SecaoInfo& entry : table)
        if (entry.hasBand() && entry.Ordem == ordem) return &entry;
    return nullptr;
}

}  // namespace

void MontaEstrutura(LayoutTables& tables, const HostControls& controls, bool withControls, double tppX, double tppY)
{
    // Reset first, so a rebuild keeps nothing from an earlier one.
    tables = LayoutTables{};
    const int count = controls.count();
    ListBoxHiden controlList, headerList, footerList;
    // 15 matches the control key's length and 3 matches the "000" Ordem.
    controlList.setLenData(15);
    headerList.setLenData(3);
    footerList.setLenData(3);

    for (int i = 0; i < count; ++i) {
        const ObjectRef control = controls.item(i);
        const QString typeName = typeNameOf(control);
        if (typeName == QStringLiteral("ReportSection")) {
            const int32_t tipo = control->get(u"Tipo").toLong();
            // A Tipo outside 0 to kBandTypes - 1 stops the whole build with SubscriptOutOfRange.
            if (tipo < 0 || tipo >= kBandTypes) com::raise(com::err::SubscriptOutOfRange);
            if (tipo == secNone) continue;
            // A later band of the same Tipo replaces the earlier one in Secoes, while every group
            // band still goes into its list.
            tables.Secoes[size_t(tipo)] = SecaoInfo{control, placeholder(), 0};
            if (tipo == secCabecalhoGrupo || tipo == secRodapeGrupo) {
                ListBoxHiden& list = tipo == secCabecalhoGrupo ? headerList : footerList;
                list.AddItem(rt::Format(control->get(u"Ordem"), QStringLiteral("000")));
                list.setItemData(list.NewIndex(), i);
            }
            continue;
        }
        const QString code = printTypeCode(typeName);
        // Bands are recorded even when withControls is false; only printable controls are skipped
        // then.
        if (code.isEmpty() || !withControls) continue;
        if (const auto key = sortKey(control, typeName, code, tppX, tppY)) {
            controlList.AddItem(*key);
            controlList.setItemData(controlList.NewIndex(), i);
        }
    }

    // The group tables are built whether or not controls are wanted.
    tables.CabecalhosGrupo = groupTable(headerList, controls, false);
    tables.RodapesGrupo = groupTable(footerList, controls, true);

    if (!withControls) return;
    for (int16_t j = 1; j <= controlList.Count(); ++j) {
        const QString key = controlList.Item(j);
        // Characters 1 and 2 of the key give the Tipo, and characters 3 to 5 the Ordem.
        const int tipo = int(rt::Val(rt::Left(key, 2)));
        const int ordem = int(rt::Val(rt::Mid(key, 3, 3)));
        if (tipo < 0 || tipo >= kBandTypes) continue;
        // A group control joins the group band whose Ordem matches its own; when none matches,
        // groupEntry gives null.
        SecaoInfo* entry = tipo == secCabecalhoGrupo ? groupEntry(tables.CabecalhosGrupo, ordem)
                           : tipo == secRodapeGrupo  ? groupEntry(tables.RodapesGrupo, ordem)
                                                     : &tables.Secoes[size_t(tipo)];
        // A control of a group level no band has, or of a band outside the collection, prints nowhere.
        if (!entry || !entry->hasBand()) continue;
        // Each entry holds the control's collection index and an empty text.
        entry->Controles.push_back(ControleInfo{controlList.ItemData(j), QString()});
    }
}

}  // namespace folhara
