// Printer, paper and margins of a report control, on the form runtime's one current printer
// (shared by every report control of the process and by the preview). A control chooses its
// printer by device name, puts its orientation and paper on it, and reads back the paper size,
// the printable area and the effective margins in its report unit.
//
// Every printer step may fail (no printer installed, a driver that refuses a value): the
// routines below skip a failing step and go on, except `MargemEfetiva`, whose printer error
// reaches the reader of the margin.
#pragma once

#include "ReportSettings.h"

namespace folhara::paper {

// Creating a control: the current printer stops following the system default.
void stopFollowingDefault();

// Chooses the printer named `NomeImpressora` (exact, case-sensitive; the first of equal
// names), else the system default printer, puts `Orientacao` on it, then AplicaPapel.
void AplicaImpressora(ReportSettings& s);
// With `UsarPapelAtual` copies the printer's paper code into `Pagina`, else puts `Pagina` on it.
void AplicaPapel(ReportSettings& s);
// Puts an orientation on the current printer; a refusal is ignored.
void putOrientation(int32_t orientacao);

// The margin of one side in `unit` as the margin properties report it: as set with
// `PaginaReal`, else the larger of the set margin and the printer's unprintable margin on that
// side. 0 for a side outside 0..3. Printer errors reach the caller.
double MargemEfetiva(const ReportSettings& s, int16_t lado, int16_t unit);

// The paper size in `unit`: the stored user size with pagUsuario, else the printer's sheet
// (0 when the printer cannot be read).
double LarguraPapel(const ReportSettings& s, int16_t unit);
double AlturaPapel(const ReportSettings& s, int16_t unit);
// A user paper size: the printer takes it first (in whole twips); the value is stored only when
// it did. Returns whether it was stored.
bool setLarguraPapel(ReportSettings& s, double value, int16_t unit);
bool setAlturaPapel(ReportSettings& s, double value, int16_t unit);

// The printer's printable area in `unit`; 0 when it cannot be read.
double LarguraUtil(int16_t unit);
double AlturaUtil(int16_t unit);

}  // namespace folhara::paper
