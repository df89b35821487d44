/*
 * Tests and restores the top-to-bottom order of a report's bands through their late-bound Top and
 * Align members. One OrderTest carries the last Top seen across the fixed band table and then both
 * group tables, so the group headers are compared against the bands before them. restackBands
 * walks the band types from last to first and docks each band on top, taking group bands from
 * their own tables.
 */
#include "BandArranger.h"

#include "com/Variant.h"

#include <optional>

namespace folhara {

namespace com = talvex::com;

namespace {

constexpr int16_t kAlignTop = 1;

double topOf(const SecaoInfo& entry) { return entry.Secao->get(u"Top").toDouble(); }
int16_t alignOf(const SecaoInfo& entry) { return entry.Secao->get(u"Align").toInteger(); }

// One pass of the order test: each band must stand lower than the one before it. A last top
// that is empty or 0 is taken over without comparing.
class OrderTest {
public:
    // With tops 0, 300 and 200, the 0 is taken, 300 is taken over because the last top is 0, and
    // 200 fails because it is not above 300; equal tops fail as well.
    bool next(const SecaoInfo& entry)
    {
        const double top = topOf(entry);
        if (!last_ || *last_ == 0) {
            last_ = top;
            return true;
        }
        if (!(*last_ < top)) return false;
        last_ = top;
        return true;
    }

private:
    std::optional<double> last_;
};

bool groupInOrder(const std::vector<SecaoInfo>& table)
{
    OrderTest test;
    for (const SecaoInfo& entry : table) {
        // Entries after it are not checked.
        if (!entry.hasBand()) return true;  // the first entry without a band ends the list
        if (!test.next(entry)) return false;
    }
    return true;
}

void dockOnTop(const SecaoInfo& entry)
{
    // Align is written only when it differs, but Top is always set to 0.
    if (alignOf(entry) != kAlignTop) entry.Secao->put(u"Align", com::Variant::integer(kAlignTop));
    entry.Secao->put(u"Top", com::Variant(0));
}

void dockGroup(const std::vector<SecaoInfo>& table)
{
    // In reverse table order, so the first entry is docked last; with headers in ascending Ordem,
    // the lowest Ordem ends up highest.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (it->hasBand()) dockOnTop(*it);
}

}  // namespace

bool bandsInReportOrder(const LayoutTables& tables)
{
    OrderTest test;
    for (int t = 1; t < kBandTypes; ++t) {
        const SecaoInfo& entry = tables.Secoes[size_t(t)];
        if (entry.hasBand() && !test.next(entry)) return false;
    }
    return groupInOrder(tables.CabecalhosGrupo) && groupInOrder(tables.RodapesGrupo);
}

void restackBands(const LayoutTables& tables, uint8_t numeroColunas)
{
    // Index 0 is never visited.
    for (int t = kBandTypes - 1; t >= 1; --t) {
        const SecaoInfo& entry = tables.Secoes[size_t(t)];
        if (!entry.hasBand()) continue;
        // A group type docks every band of its table at this point, instead of using its single
        // Secoes entry.
        if (t == secCabecalhoGrupo) {
            dockGroup(tables.CabecalhosGrupo);
        } else if (t == secRodapeGrupo) {
            dockGroup(tables.RodapesGrupo);
        } else if (topOf(entry) != 0 || alignOf(entry) != kAlignTop) {
            // A detail band printed in two or more columns keeps its Align but still gets Top 0.
            const bool keepAlignment = t == secDetalhe && numeroColunas >= 2;
            if (!keepAlignment && alignOf(entry) != kAlignTop)
                entry.Secao->put(u"Align", com::Variant::integer(kAlignTop));
            entry.Secao->put(u"Top", com::Variant(0));
        }
    }
}

}  // namespace folhara
