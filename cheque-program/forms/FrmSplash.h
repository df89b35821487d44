// frmSplash: the start-up window. Abrindo reads the database folder from init.ini, creates
// the data environment and opens the shared recordsets; the timer then waits a second and
// hands over to the main window.
#pragma once

#include "forms/Form.h"

namespace cheques {

class FrmSplash : public talvex::forms::Form {
public:
    FrmSplash();
    // Returns false when start-up failed; the failure was reported and the splash is gone.
    bool Abrindo();

private:
    void Timer1_Timer();
    bool falhou(const QString& texto);
};

}  // namespace cheques
