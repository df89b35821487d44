// FrmApagar: the period deletion. Deletes from cheques every received cheque whose due date lies
// in a period (both days included), optionally only those of one bank, all or none, with a
// running count on the status bar and the number deleted in the closing message.
#pragma once

#include "FormCheques.h"

#include <memory>
#include <optional>

namespace talvex::data {
class Recordset;
}

namespace cheques {

class FrmApagar : public FormCheques {
public:
    FrmApagar();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void cmdExcluir_Click();
    void cmdsair_Click();

    // The key of the bank in txtbanco: the chosen item's, or that of the item whose name the
    // clerk typed whole; none when the name is not in the list.
    std::optional<int32_t> bancoEscolhido();

    std::shared_ptr<talvex::data::Recordset> rsExcluir;
};

}  // namespace cheques
