// frmcaminho: the database folder dialog. The clerk picks the folder that holds automacao.mdb
// in the drive and folder lists (or types it) and "Salvar" writes it as the one line of
// init.ini in the program's folder; the running program keeps its database until it starts
// again.
#pragma once

#include "FormCheques.h"

namespace cheques {

class frmcaminho : public FormCheques {
public:
    frmcaminho();

    // init.ini in the program's folder, the file the start-up reads.
    static QString ArquivoIni();

private:
    void Form_Load();
    void Form_Unload(int16_t& Cancel);
    void Drive1_Change();
    void Dir1_Change();
    void Dir1_Click();
    void File1_Click();
    void cmdemitir_Click();
    void cmdcancelar_Click();
    void cmdsair_Click();

    // The drive list and the folder list on a folder (the folder list on that drive's folder).
    void IrPara(const QString& pasta);
};

}  // namespace cheques
