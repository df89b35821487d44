// The library's entry points: the classes it serves, registered by the library itself, and the
// output the report run hands its pages to (the library's preview and print-progress windows).
#include "controls/Config.h"
#include "controls/ReportField.h"
#include "controls/ReportMain.h"
#include "controls/ReportSection.h"
#include "windows/WindowsOutput.h"

#include "com/ServerModule.h"

namespace {

talvex::com::SimpleFactory<folhara::ReportMain> mainFactory(folhara::reportMainClass());
talvex::com::SimpleFactory<folhara::ReportSection> sectionFactory(folhara::reportSectionClass());
talvex::com::SimpleFactory<folhara::ReportField> fieldFactory(folhara::reportFieldClass());
talvex::com::SimpleFactory<folhara::Config> configFactory(folhara::configClass());

// The run's output, handed over as the library is loaded, before any control of it exists.
[[maybe_unused]] const bool runOutputHanded = [] {
    folhara::setRunOutputFactory(folhara::windowsOutputFactory());
    return true;
}();

}  // namespace

TALVEX_SERVER_MODULE(&mainFactory, &sectionFactory, &fieldFactory, &configFactory)
