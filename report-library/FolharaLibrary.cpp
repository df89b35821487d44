// The library's entry points: the classes it serves, registered by the library itself.
#include "controls/Config.h"
#include "controls/ReportField.h"
#include "controls/ReportMain.h"
#include "controls/ReportSection.h"

#include "com/ServerModule.h"

namespace {

talvex::com::SimpleFactory<folhara::ReportMain> mainFactory(folhara::reportMainClass());
talvex::com::SimpleFactory<folhara::ReportSection> sectionFactory(folhara::reportSectionClass());
talvex::com::SimpleFactory<folhara::ReportField> fieldFactory(folhara::reportFieldClass());
talvex::com::SimpleFactory<folhara::Config> configFactory(folhara::configClass());

}  // namespace

TALVEX_SERVER_MODULE(&mainFactory, &sectionFactory, &fieldFactory, &configFactory)
