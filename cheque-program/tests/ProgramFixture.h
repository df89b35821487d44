// A program folder for tests: App.Path pointing to a temporary folder (where init.ini goes),
// the end of the program caught instead of ending the test, and everything loaded released
// afterwards.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cheques::testing {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString appFolder() const { return appDir_.path(); }
    // Writes init.ini in the program's folder (raw bytes, so tests choose line ends).
    void writeInit(const QByteArray& bytes);
    // The data objects opened and closed so far, as "+name" and "-name".
    QStringList dataEvents;
    int ends = 0;

private:
    QTemporaryDir appDir_;
};

}  // namespace cheques::testing
