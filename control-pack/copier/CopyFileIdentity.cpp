/*
 * Builds the copier's identity from one row table. The rows make the property table, whose members
 * become the dispatch interface, and that interface, with the event interface, the class id and
 * the prog-id, makes the class information. Both results are function-local statics built on first
 * call. The class information asks for the property table first, so the table always exists when
 * its members are read.
 */
#include "CopyFileIdentity.h"

#include "BlockCopier.h"

#include <QUuid>

namespace talvex::pack {

namespace {

using V = com::TableValue;
using com::kGetPut;
using com::VarType;

// The two file names are set only; the method follows the properties.
// clang-format off
constexpr com::MemberRow kCopyFileRows[] = {
    {CopyFileProp::StartCaption, u"StartCaption", 0x68030004, kGetPut,          VarType::Boolean, u"StartCaption", V::boolean(true)},
    {CopyFileProp::BlockSize,    u"BlockSize",    0x68030003, kGetPut,          VarType::Integer, u"BlockSize",    V::integer(Block_10K)},
    {CopyFileProp::ForeColor,    u"ForeColor",    0x68030002, kGetPut,          com::kColour,    u"ForeColor",    V::colour(0x8000000D)},
    {CopyFileProp::SourceFile,   u"SourceFile",   0x68030001, com::PropertyPut, VarType::String,  nullptr,         V::text(u"")},
    {CopyFileProp::NewFile,      u"NewFile",      0x68030000, com::PropertyPut, VarType::String,  nullptr,         V::text(u"")},
    {u"BeginCopyFile", beginCopyFileId},
};
// clang-format on

}  // namespace

const PropertyTable<CopyFileProp>& copyFileProperties()
{
    using P = CopyFileProp;
    // Only StartCaption, BlockSize and ForeColor are saved and read, in this order. The two paths
    // have no bag key and start as the empty text, so a reloaded copier must be given them again
    // before BeginCopyFile.
    static const PropertyTable<CopyFileProp> table{kCopyFileRows, {P::StartCaption, P::BlockSize, P::ForeColor}};
    return table;
}

const com::ClassInfo& copyFileClassInfo()
{
    // The class and interface ids are this library's own, made for the copier.
    static const com::TypeInfo dispatch(QStringLiteral("_TovanCopyFile"),
                                        QUuid(QStringLiteral("{92730068-B7AB-4D18-819E-CE55C19CD473}")),
                                        copyFileProperties().members());
    // Error carries one 16-bit integer, ErrNumber, which eventErrorNumber narrows a failed copy's
    // number to; Done carries no argument.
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
