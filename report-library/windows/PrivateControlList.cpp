/*
 * Lists the library's private controls and drives their members on a form. The factories and the
 * list are statics built on first call, so the list's pointers stay valid for the whole program.
 * setProgressBar maps a bar member to the Odometro's member id and sets it through putMember.
 */
#include "PrivateControlList.h"

#include "Odometro.h"
#include "plm_AnmPrn.h"

#include "com/ServerModule.h"
#include "forms/Form.h"

namespace folhara {

const talvex::forms::PrivateControls& libraryPrivateControls()
{
    // Static so that the list below can hold their addresses.
    static talvex::com::SimpleFactory<Odometro> odometro(Odometro::classInfo());
    static talvex::com::SimpleFactory<plm_AnmPrn> animation(plm_AnmPrn::classInfo());
    static const talvex::forms::PrivateControls list{&odometro, &animation};
    return list;
}

void putMember(talvex::forms::Form& form, QStringView control, talvex::com::DispId id, talvex::com::Variant value)
{
    const talvex::com::ObjectRef object = form.control(control).object();
    // A control without an object is left alone; the value is passed as a one-element argument
    // list to a property put.
    if (object) object->invoke(id, talvex::com::PropertyPut, std::span(&value, 1));
}

void setProgressBar(talvex::forms::Form& form, ProgressOperations::Member member, double value)
{
    using Member = ProgressOperations::Member;
    const talvex::com::DispId id = member == Member::Min   ? odometro::Min
                                   : member == Member::Max ? odometro::Max
                                                           : odometro::Value;
    putMember(form, u"pnl_Odometro", id, talvex::com::Variant(value));
}

}  // namespace folhara
