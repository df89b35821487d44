// frmAbout: the About box, the product picture and a line of text; closed by its close box.
#pragma once

#include "forms/Form.h"

namespace cheques {

class FrmAbout : public talvex::forms::Form {
public:
    FrmAbout() : Form(QStringLiteral(":/forms/FrmAbout.json")) {}
};

}  // namespace cheques
