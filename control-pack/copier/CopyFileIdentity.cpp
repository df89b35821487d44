#include "CopyFileIdentity.h"

#include "BlockCopier.h"

#include <QUuid>

namespace talvex::pack {

const PropertyTable<CopyFileProp>& copyFileProperties()
{
    using P = CopyFileProp;
    using com::VarType;
    static const PropertyTable<CopyFileProp> table{
        {
            {P::StartCaption, "StartCaption", 0x68030004, VarType::Boolean, true},
            {P::BlockSize, "BlockSize", 0x68030003, VarType::Integer, com::Variant::integer(Block_10K)},
            {P::ForeColor, "ForeColor", 0x68030002, VarType::Long, com::Variant(static_cast<int32_t>(0x8000000D))},
            {P::SourceFile, "SourceFile", 0x68030001, VarType::String, QString(), com::PropertyPut},
            {P::NewFile, "NewFile", 0x68030000, VarType::String, QString(), com::PropertyPut},
        },
        {P::StartCaption, P::BlockSize, P::ForeColor},
    };
    return table;
}

const com::ClassInfo& copyFileClassInfo()
{
    // The class and interface ids are this library's own, made for the copier.
    static const com::TypeInfo dispatch(
        QStringLiteral("_TovanCopyFile"), QUuid(QStringLiteral("{92730068-B7AB-4D18-819E-CE55C19CD473}")),
        copyFileProperties().members({{beginCopyFileId, QStringLiteral("BeginCopyFile"), com::Method, {}, {}}}));
    static const com::TypeInfo events(QStringLiteral("__TovanCopyFile"),
                                      QUuid(QStringLiteral("{48B61459-48B0-4B95-86BF-C8C928FD5B8C}")),
                                      {
                                          {copyevent::Done, QStringLiteral("Done"), com::Method, {}, {}},
                                          {copyevent::Error,
                                           QStringLiteral("Error"),
                                           com::Method,
                                           {{QStringLiteral("ErrNumber"), com::VarType::Integer, false, false}},
                                           {}},
                                      });
    static const com::ClassInfo info{QUuid(QStringLiteral("{EB9DED0D-D26E-4D91-A0A5-90E694A65D68}")),
                                     QStringLiteral("TovanControlsLight.TovanCopyFile"), &dispatch, &events};
    return info;
}

}  // namespace talvex::pack
