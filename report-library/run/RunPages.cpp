// One pass of the report run: the page geometry, then the bands laid out over the records:
// title, page headers and footers, group headers and footers, the detail in one column or in
// columns across or down, breaks before and after, the total and the summary. Lengths are in
// twips, measured from the top-left corner inside the margins.
#include "ReportRun.h"
#include "RunYield.h"
#include "common/DeviceCalls.h"
#include "controls/ReportMain.h"
#include "store/FlxFile.h"

#include "com/RuntimeError.h"
#include "printing/Printer.h"

namespace folhara {

namespace com = talvex::com;
using com::Variant;

namespace {
constexpr int32_t kNoRoomForDetail = 1006;

// Whether the group's answer ends it: Null against Null holds, Null against a value ends it.
bool groupChanged(const Variant& now, const Variant& before)
{
    if (now.isNull() && before.isNull()) return false;
    if (now.isNull() || before.isNull()) return true;
    return !com::equals(now, before);
}
}  // namespace

EndOfPages ReportRun::runPass()
{
    RunState& run = state();
    const ReportSettings& s = settings();
    if (groupsOn_) grupos_.assign(layout_->CabecalhosGrupo.size(), EstadoGrupo{});
    run.ImpressaoDireta = false;
    run.PaginaAtual = 1;
    pass_ = PassState{};
    progressMaximumShown_.reset();
    raiseIniciarRelatorio(false);
    if (pass_.Cancelar) {
        // The host asks for direct printing instead of the preview.
        pass_.Cancelar = false;
        run.ImpressaoDireta = true;
        pass_.anuncioPendente = true;
        raiseIniciarRelatorio(true);
        if (pass_.Cancelar) return EndOfPages::End;
    }
    if (!run.ImpressaoDireta) output_->loadPreview();

    counterMode_ = !recordset_ || s.NumeroRegistros != 0;
    if (counterMode_) run.ContadorRegistros = 1;
    else recordset_->call(u"MoveFirst");
    if (!run.ImpressaoDireta) output_->startProgress();

    run.ArquivoPaginas = std::make_unique<FlxFile>();
    printer().setScaleMode(report_.Escala());
    ConfiguraPagina();
    measurePage();
    if (!run.ImpressaoDireta) output_->showPreview();

    bodyLimit_ = usableHeight_;
    if (hasBand(secRodape) && shown(band(secRodape))) bodyLimit_ -= heightOf(band(secRodape));

    pageTop_ = 0;
    bool cancelledAtTitle = false;
    if (hasBand(secTitulo) && shown(band(secTitulo))) {
        y_ = pageTop_;
        x_ = 0;
        output(secTitulo);
        if (flag(band(secTitulo), Member::QuebraDepois)) {
            // The title stands alone on the first page.
            NovaPagina();
            cancelledAtTitle = pass_.Cancelar;
        } else {
            pageTop_ = heightOf(band(secTitulo));
        }
    }
    recordPrinted_ = recordCarried_ = recordInvalid_ = false;
    if (!cancelledAtTitle) pages();
    return output_->pagesFinished();
}

void ReportRun::measurePage()
{
    talvex::printing::Printer& p = printer();
    double offX = 0, offY = 0;
    GetPrinterOffset(p.infoContext().handle(), offX, offY);
    pass_.offX = offX * p.twipsPerPixelX();
    pass_.offY = offY * p.twipsPerPixelY();
    pass_.naoImprimivelDireita = p.width() - (p.scaleWidth() + pass_.offX);
    pass_.naoImprimivelInferior = p.height() - (p.scaleHeight() + pass_.offY);
    const std::array<double, 4> unprintable = {pass_.offX, pass_.naoImprimivelDireita, pass_.offY,
                                               pass_.naoImprimivelInferior};
    const ReportSettings& s = settings();
    for (size_t side = 0; side < 4; ++side) {
        const double stored = s.Margem[side];
        pass_.margens[side] = s.PaginaReal || stored > unprintable[side] ? stored - unprintable[side] : 0;
    }
    usableHeight_ = p.height() - pass_.margens[ladoSuperior] - pass_.margens[ladoInferior] - pass_.offY
                    - pass_.naoImprimivelInferior;
    if (usableHeight_ - minimumHeight_ <= 0) com::raise(com::err::user(kNoRoomForDetail));
}

// ---- pages ---------------------------------------------------------------------------------

void ReportRun::output(int32_t tipo, int16_t position)
{
    ImprimeSecao(tipo, y_, x_, position);
    bodyEmpty_ = false;
}

// A band that does not fit the rest of the body begins the next page, except when nothing is
// printed in this page's body yet and the next body begins no higher (only a title sharing the
// first page lowers it): the band is taller than any body, and the break would only leave a page
// without it.
bool ReportRun::doesNotFit(double height) const { return y_ + height > bodyLimit_ && !(bodyEmpty_ && pageTop_ == 0); }

void ReportRun::InicioPagina()
{
    y_ = pageTop_;
    x_ = 0;
    column_ = 1;
    rowTop_ = y_;
    if (hasBand(secCabecalho) && shown(band(secCabecalho))) {
        output(secCabecalho);
        y_ += heightOf(band(secCabecalho));
        rowTop_ = y_;
    }
    bodyEmpty_ = true;
}

void ReportRun::FimPagina()
{
    if (hasBand(secRodape) && shown(band(secRodape))) {
        y_ = bodyLimit_;
        x_ = 0;
        output(secRodape);
    }
    NovaPagina();
}

void ReportRun::NovaPagina()
{
    RunState& run = state();
    ++run.PaginaAtual;
    pageStore().NewPage(run.PaginaAtual);
    output_->pageCompleted();
    stopIfHostGone();
    pageTop_ = 0;
}

bool ReportRun::pageBreak()
{
    FimPagina();
    if (pass_.Cancelar) return false;
    InicioPagina();
    return true;
}

void ReportRun::pages()
{
    for (;;) {
        InicioPagina();
        Variant cancelar(pass_.Cancelar);
        report_.raiseEvent(mainevent::Continua, std::span<Variant>(&cancelar, 1));
        pass_.Cancelar = cancelar.toBool();
        if (pass_.Cancelar) return;
        recordLoop();
        if (pass_.Cancelar) return;
        if (FimRegistros()) {
            endOfData();
            return;
        }
        // A record did not fit: the page ends.
        FimPagina();
        if (pass_.Cancelar) return;
    }
}

void ReportRun::advance()
{
    if (counterMode_) ++state().ContadorRegistros;
    else recordsetMember(Member::MoveNext, com::Method);
    MostraProgresso();
    yieldToEvents();
    output_->pollStop();
    stopIfHostGone();
}

void ReportRun::stopIfHostGone()
{
    // A host handler unloaded the form with the report control: nobody is left to see the
    // pages, so the building ends as if cancelled.
    if (report_.isTerminated()) pass_.Cancelar = true;
}

bool ReportRun::recordLoop()
{
    const ReportSettings& s = settings();
    SecaoInfo& detail = band(secDetalhe);
    for (;;) {
        if (FimRegistros()) return true;
        if (recordPrinted_ || recordInvalid_) {
            advance();
            if (pass_.Cancelar) return false;
        }
        recordInvalid_ = false;
        if (!recordCarried_) {
            if (FimRegistros()) {
                // The advance past an invalid last record, with no record printed in this
                // pass (every record was invalid): no record is left to place, so no group
                // starts, no empty detail line is printed and ImprimiuRegistro is not raised
                // on the end of the recordset.
                if (!recordPrinted_) return true;
            } else {
                Variant args[2] = {Variant(false), Variant(pass_.Cancelar)};
                report_.raiseEvent(mainevent::ValidarRegistro, args);
                recordInvalid_ = args[0].toBool();
                pass_.Cancelar = args[1].toBool();
                if (pass_.Cancelar) return false;
            }
        } else {
            recordCarried_ = false;
        }
        state().SuprimirRepetidos = true;
        if (recordInvalid_) continue;

        bool toGroupEnds = false;
        if (recordPrinted_) {
            // This turn only advanced: the new record is validated and waits for the next turn.
            recordPrinted_ = false;
            recordCarried_ = true;
            toGroupEnds = true;
        }
        if (!toGroupEnds) {
            if (groupsOn_ && !groupStarts()) return false;
            if (flag(detail, Member::QuebraAntes) && !pageBreak()) return false;

            const double height = heightOf(detail);
            const bool down = columnsOn_ && s.TipoColunas == tpcvertical;
            if (y_ + height <= bodyLimit_) {
                output(secDetalhe);
                if (columnsOn_ && s.TipoColunas == tpcHorizontal) {
                    if (column_ < s.NumeroColunas) {
                        x_ += detail.Secao->get(u"Width").toDouble();
                        ++column_;
                    } else {
                        x_ = 0;
                        column_ = 1;
                        y_ += height;
                    }
                } else {
                    y_ += height;
                }
                Variant cancelar(pass_.Cancelar);
                report_.raiseEvent(mainevent::ImprimiuRegistro, std::span<Variant>(&cancelar, 1));
                pass_.Cancelar = cancelar.toBool();
                if (pass_.Cancelar) return false;
                recordPrinted_ = true;
                continue;
            }
            recordCarried_ = true;
            if (!down) return true;  // the page ends
            if (column_ >= s.NumeroColunas) {
                x_ = 0;
                column_ = 1;
                return true;
            }
            // The record goes to the top of the next column on the next turn.
            y_ = rowTop_;
            x_ += detail.Secao->get(u"Width").toDouble();
            ++column_;
        }

        // Detail break after (one column only).
        if (!columnsOn_ && flag(detail, Member::QuebraDepois)) {
            bool breakNow = !FimRegistros();
            if (!breakNow) {
                if (groupsOn_) {
                    for (const SecaoInfo& footer : layout_->RodapesGrupo)
                        if (footer.hasBand() && shown(footer) && !flag(footer, Member::QuebraAntes)) breakNow = true;
                }
                if (hasBand(secTotal) && shown(band(secTotal)) && !flag(band(secTotal), Member::QuebraAntes))
                    breakNow = true;
            }
            if (breakNow && !pageBreak()) return false;
        }
        if (groupsOn_ && !groupEnds()) return false;
    }
}

// ---- groups --------------------------------------------------------------------------------

bool ReportRun::groupStarts()
{
    for (size_t i = 0; i < grupos_.size(); ++i) {
        EstadoGrupo& grupo = grupos_[i];
        if (grupo.Iniciado) continue;
        SecaoInfo& header = layout_->CabecalhosGrupo[i];
        Variant ordem = Variant::byte(header.Ordem);
        report_.raiseEvent(mainevent::IniciarGrupo, std::span<Variant>(&ordem, 1));
        Variant args[2] = {Variant::byte(header.Ordem), Variant::null()};
        report_.raiseEvent(mainevent::FormulaGrupo, args);
        grupo.ValorGrupo = args[1];
        grupo.Iniciado = true;
        state().SuprimirRepetidos = false;
        x_ = 0;
        column_ = 1;
        rowTop_ = y_;
        const bool before = flag(header, Member::QuebraAntes), after = flag(header, Member::QuebraDepois);
        if (shown(header)) {
            const double height = heightOf(header);
            if ((before || doesNotFit(height)) && !pageBreak()) return false;
            x_ = 0;
            output(secCabecalhoGrupo, int16_t(i));
            if (after) {
                if (!pageBreak()) return false;
            } else {
                y_ += height;
                rowTop_ = y_;
            }
        } else if ((before || after) && !pageBreak()) {
            return false;
        }
    }
    return true;
}

bool ReportRun::groupEnds()
{
    const ReportSettings& s = settings();
    const bool atEnd = FimRegistros();
    for (size_t i = 0; i < grupos_.size(); ++i) {
        EstadoGrupo& grupo = grupos_[i];
        if (atEnd) {
            grupo.Mudou = true;
        } else {
            Variant args[2] = {Variant::byte(layout_->CabecalhosGrupo[i].Ordem), Variant::null()};
            report_.raiseEvent(mainevent::FormulaGrupo, args);
            grupo.Mudou = groupChanged(args[1], grupo.ValorGrupo);
        }
        // An outer group's end ends every group inside it.
        if (i > 0 && grupos_[i - 1].Mudou) grupo.Mudou = true;
    }

    const size_t n = grupos_.size() - 1;
    const double detailHeight = heightOf(band(secDetalhe));
    for (size_t i = 0; i <= n; ++i) {
        const size_t k = n - i;
        if (!grupos_[k].Mudou) continue;
        grupos_[k].Iniciado = false;
        if (columnsOn_ && s.TipoColunas == tpcHorizontal && column_ > 1) {
            y_ += detailHeight;
            x_ = 0;
            column_ = 1;
        }
        SecaoInfo& footer = layout_->RodapesGrupo[i];
        bool before = flag(footer, Member::QuebraAntes);
        if (i > 0 && flag(layout_->RodapesGrupo[i - 1], Member::QuebraDepois)) before = false;
        bool after = flag(footer, Member::QuebraDepois);
        if (atEnd && i == n) after = false;
        // The next band is the group's own header, which breaks by itself.
        if (flag(layout_->CabecalhosGrupo[k], Member::QuebraAntes) && (i == n || !grupos_[n - i - 1].Mudou))
            after = false;
        // Columns down past the first: a footer, shown or hidden, begins a new page, or the next
        // group would start in column 1 beside the used ones. A hidden one at the end of the
        // data need not (the total breaks by itself).
        const bool downPastFirst = columnsOn_ && s.TipoColunas == tpcvertical && column_ > 1;
        if (shown(footer)) {
            const double height = heightOf(footer);
            if ((before || doesNotFit(height) || downPastFirst) && !pageBreak()) return false;
            x_ = 0;
            output(secRodapeGrupo, int16_t(i));
            if (after) {
                if (!pageBreak()) return false;
            } else {
                y_ += height;
            }
        } else if ((before || after || (downPastFirst && !atEnd)) && !pageBreak()) {
            return false;
        }
    }
    return true;
}

// ---- end of data ---------------------------------------------------------------------------

void ReportRun::endOfData()
{
    const ReportSettings& s = settings();
    if (columnsOn_ && s.TipoColunas == tpcHorizontal && column_ > 1) {
        y_ += heightOf(band(secDetalhe));
        x_ = 0;
        column_ = 1;
    }
    if (hasBand(secTotal) && shown(band(secTotal))) {
        const double height = heightOf(band(secTotal));
        // With columns down past the first, the first column reaches further down than y: the
        // total starts a new page, as a group footer does, instead of printing over it.
        const bool downPastFirst = columnsOn_ && s.TipoColunas == tpcvertical && column_ > 1;
        if ((flag(band(secTotal), Member::QuebraAntes) || doesNotFit(height) || downPastFirst) && !pageBreak()) return;
        x_ = 0;
        output(secTotal);
        y_ += height;
    }
    const bool summaryPending = hasBand(secSumario) && shown(band(secSumario));
    FimPagina();
    if (pass_.Cancelar) return;
    if (summaryPending) {
        // Alone on a last page, one stored top margin below the top margin.
        y_ = s.Margem[ladoSuperior];
        x_ = 0;
        output(secSumario);
        NovaPagina();
    }
}

}  // namespace folhara
