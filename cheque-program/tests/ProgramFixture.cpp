/*
 * Sets up and undoes the shared program state every program test relies on. SetUp points App.Path
 * at a temporary folder, sends data-object open and close notices into dataEvents and program-end
 * requests into ends, and clears the program globals.
 */
#include "ProgramFixture.h"

#include "DataEnvironment.h"
#include "Inicio.h"
#include "Tramex.h"

#include "forms/Form.h"
#include "forms/Forms.h"
#include "forms/Services.h"

#include <QCoreApplication>
#include <QFile>

namespace cheques::testing {

void ProgramTest::SetUp()
{
    ASSERT_TRUE(appDir_.isValid());
    initResources();
    talvex::forms::App::setPath(appDir_.path());
    DataEnvironment::setObserver(
        [this](const QString& what, bool opened) { dataEvents << (opened ? u'+' : u'-') + what; });
    setEndHandler([this] { ++ends; });
    Modo.clear();
    CaminhoDados.clear();
    Selecionou = false;
    LancamentoSelecionado = 0;
    MostrarStatus(QString());
}

void ProgramTest::TearDown()
{
    // TearDown undoes this in reverse, so no form, connection or hook outlives its test.
    talvex::forms::Forms::unloadAll();
    releaseDbconectar();
    DataEnvironment::setObserver({});
    setEndHandler({});
    QCoreApplication::processEvents();
    talvex::forms::Forms::collectGarbage();
    talvex::forms::App::setPath({});
}

void ProgramTest::writeInit(const QByteArray& bytes)
{
    QFile f(appDir_.filePath(QStringLiteral("init.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace cheques::testing
