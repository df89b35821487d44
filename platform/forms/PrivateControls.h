// PrivateControls: the user controls a library keeps to itself. They are in no class registry,
// so no program can create them; the library's own forms place them by class name, the way the
// report library's windows place its progress bar ("Folhara.Odometro") and its printer
// animation ("Folhara.plm_AnmPrn"). A library form names its list once, in its constructor:
//
//   const forms::PrivateControls& folharaPrivateControls()
//   {
//       static const forms::PrivateControls list{&odometroFactory, &anmPrnFactory};
//       return list;
//   }
//   frm_Visualizar::frm_Visualizar() : Form(QStringLiteral(":/folhara/frm_Visualizar.json"))
//   {
//       usePrivateControls(folharaPrivateControls());
//   }
//
// Loading such a form creates a library control from this list when its prog-id is here, and
// through the class registry otherwise. The list must live as long as the form (a static).
#pragma once

#include "com/ClassRegistry.h"

#include <QString>
#include <initializer_list>
#include <vector>

namespace talvex::forms {

class PrivateControls {
public:
    PrivateControls(std::initializer_list<com::ClassFactory*> factories) : factories_(factories) {}

    // The factory of the class with this prog-id, compared without regard to case; null when
    // the list has none.
    com::ClassFactory* find(const QString& progId) const
    {
        for (com::ClassFactory* f : factories_)
            if (f && f->classInfo().progId.compare(progId, Qt::CaseInsensitive) == 0) return f;
        return nullptr;
    }

private:
    std::vector<com::ClassFactory*> factories_;
};

}  // namespace talvex::forms
