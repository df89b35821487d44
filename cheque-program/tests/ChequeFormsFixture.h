// A fixture for the cheque forms: the two control libraries registered in the test's own
// registry, a database of the four tables with a few banks and customers, the data environment
// opened on it, and reading back with plain SQL.
#pragma once

#include "ProgramFixture.h"

#include "DataFixture.h"

#include <QString>
#include <QStringList>
#include <memory>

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

    std::unique_ptr<cheques::fixture::DataFixture> fx;
};

// Registers the money box and control pack libraries once per test program.
void registerLibraries();

}  // namespace cheques::testing
