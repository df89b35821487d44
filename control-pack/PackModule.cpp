// The library's entry points: the classes it serves, registered by the library itself.
#include "buttons/TovanButtons.h"
#include "copier/TovanCopyFile.h"
#include "edges/TovanLine3D.h"
#include "edges/TovanPanel3D.h"
#include "edges/TovanTBBar.h"
#include "edges/TovanTBSeparator.h"
#include "numberedit/TovanNumberEdit.h"
#include "textedit/TovanTextEdit.h"

#include "com/ServerModule.h"

namespace {

// Each factory is a namespace-scope object built during static initialisation. The two buttons'
// class info comes from identity functions whose function-local statics are constructed on that
// first call, whichever translation unit initialises first.
talvex::com::SimpleFactory<talvex::pack::TovanTBButton>
    tbButtonFactory(talvex::pack::toolbarButtonIdentity().classInfo);
talvex::com::SimpleFactory<talvex::pack::TovanActiveCommand>
    commandFactory(talvex::pack::commandButtonIdentity().classInfo);
talvex::com::SimpleFactory<talvex::pack::TovanPanel3D> panelFactory(talvex::pack::panelClassInfo());
talvex::com::SimpleFactory<talvex::pack::TovanNumberEdit> numberEditFactory(talvex::pack::numberEditClass());
talvex::com::SimpleFactory<talvex::pack::TovanTextEdit> textEditFactory(talvex::pack::textEditClassInfo());
talvex::com::SimpleFactory<talvex::pack::TovanTBBar> barFactory(talvex::pack::barClassInfo());
talvex::com::SimpleFactory<talvex::pack::TovanTBSeparator> separatorFactory(talvex::pack::separatorClassInfo());
talvex::com::SimpleFactory<talvex::pack::TovanLine3D> lineFactory(talvex::pack::line3DClassInfo());
talvex::com::SimpleFactory<talvex::pack::TovanCopyFile> copierFactory(talvex::pack::copyFileClassInfo());

}  // namespace

// The module receives the nine factories by address. They have static storage duration, so the
// addresses stay valid for the life of the loaded library.
TALVEX_SERVER_MODULE(&tbButtonFactory, &commandFactory, &panelFactory, &numberEditFactory, &textEditFactory,
                     &barFactory, &separatorFactory, &lineFactory, &copierFactory)
