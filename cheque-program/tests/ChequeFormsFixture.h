// A fixture for the cheque forms: the three control libraries registered in the test's own
// registry, a database of the four tables with a few banks and customers, the data environment
// opened on it, and reading back with plain SQL.
#pragma once

#include "ProgramFixture.h"

#include "DataFixture.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace talvex::forms {
class Control;
}

namespace cheques::testing {

class ChequeFormsTest : public ProgramTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the data environment once the rows a test needs are in.
    void abrir();
    // Each row of the statement's result as its columns joined by "|" (NULL as "<null>").
    QStringList sql(const QString& statement) const;
    int count(const QString& table) const;
    // Runs statements straight on the file, as another program would (triggers included).
    void sqlDireto(const QString& statements) const;

    // A click with the mouse on a control, then what it queued.
    static void clicar(talvex::forms::Control& control);
    // The focus moved into a control, as by a click into it.
    static void focar(talvex::forms::Control& control);
    // The hint panel of the main window's status bar.
    static QString dica();

    std::unique_ptr<cheques::fixture::DataFixture> fx;
};

// Registers the money box, control pack and report libraries once per test program.
void registerLibraries();

}  // namespace cheques::testing
