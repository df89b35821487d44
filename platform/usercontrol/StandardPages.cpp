/*
 * Provides three built-in property pages, for colours, fonts and pictures, each registered with
 * the class registry under its prog-id. StandardPage holds the shared flow: on initialize it
 * builds a property combo and asks the subclass for an editor; on a selection change it lists the
 * first selected control's writable properties of its standard type. Each subclass's showValue
 * puts a value in its editor, and its editor calls edit to record a pending value per property
 * name. ApplyChanges writes every pending value to every selected control and forgets them; an
 * extender is seen through its Object member throughout.
 */
#include "StandardPages.h"

#include "com/ClassRegistry.h"
#include "com/MemberTable.h"
#include "com/ServerModule.h"
#include "com/StdFont.h"
#include "win/SystemColors.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace talvex::uc {

using com::Variant;

namespace {

// The pages answer no member of their own; each has its class and interface ids.
const com::ClassInfo& pageClass(const char16_t* progId, const char16_t* clsid, const char16_t* iid)
{
    // One TypeInfo and ClassInfo pair per prog-id, kept on the heap so the ClassInfo's pointer to
    // its TypeInfo stays valid as the map grows; later calls return the same ClassInfo.
    static std::map<QString, std::unique_ptr<std::pair<com::TypeInfo, com::ClassInfo>>> classes;
    auto& c = classes[QString::fromUtf16(progId)];
    if (!c) {
        c = std::make_unique<std::pair<com::TypeInfo, com::ClassInfo>>(
            com::typeInfoOf(QStringLiteral("_StandardPage"), iid, {}), com::ClassInfo{});
        // Filled in after the pair exists so the ClassInfo can point at the pair's own TypeInfo.
        c->second = {QUuid(QString::fromUtf16(clsid)), QString::fromUtf16(progId), &c->first, nullptr};
    }
    return c->second;
}

const com::ClassInfo& fontPageClass()
{
    return pageClass(stdpage::kFontProgId, u"{96F274DB-6453-4BDE-9030-7B04CDE923B3}",
                     u"{AE995EDA-0074-4A14-8C08-2AF25440D129}");
}
const com::ClassInfo& colorPageClass()
{
    return pageClass(stdpage::kColorProgId, u"{253A4829-94D2-4F04-A55F-F9143F30321E}",
                     u"{A9280F9A-DCD9-4977-8FB8-98B0C55796C0}");
}
const com::ClassInfo& picturePageClass()
{
    return pageClass(stdpage::kPictureProgId, u"{50C04EFC-4E54-4703-B56C-ADE17ED9234B}",
                     u"{07B0DEAA-A1D8-4966-BD6F-57AE54C0CBA0}");
}

// The system colours by the names a designer knows them by.
struct NamedColour {
    const char16_t* name;
    win::OleColor value;
};
// clang-format off
constexpr NamedColour kSystemColours[] = {
    {u"Barra de rolagem", win::syscolor::ScrollBar},          {u"Área de trabalho", win::syscolor::Desktop},
    {u"Título ativo", win::syscolor::ActiveCaption},          {u"Título inativo", win::syscolor::InactiveCaption},
    {u"Menu", win::syscolor::Menu},                           {u"Fundo da janela", win::syscolor::Window},
    {u"Moldura da janela", win::syscolor::WindowFrame},       {u"Texto do menu", win::syscolor::MenuText},
    {u"Texto da janela", win::syscolor::WindowText},          {u"Texto do título", win::syscolor::CaptionText},
    {u"Borda ativa", win::syscolor::ActiveBorder},            {u"Borda inativa", win::syscolor::InactiveBorder},
    {u"Área de aplicação", win::syscolor::AppWorkspace},      {u"Realce", win::syscolor::Highlight},
    {u"Texto realçado", win::syscolor::HighlightText},        {u"Face do botão", win::syscolor::ButtonFace},
    {u"Sombra do botão", win::syscolor::ButtonShadow},        {u"Texto desabilitado", win::syscolor::GrayText},
    {u"Texto do botão", win::syscolor::ButtonText},           {u"Texto do título inativo", win::syscolor::InactiveCaptionText},
    {u"Realce 3D", win::syscolor::Highlight3D},               {u"Sombra escura 3D", win::syscolor::DarkShadow3D},
    {u"Luz 3D", win::syscolor::Light3D},                      {u"Texto de dica", win::syscolor::InfoText},
    {u"Fundo de dica", win::syscolor::InfoBackground},
};
// Sixteen fixed colours by literal RGB values, listed after the system colours in the colour page.
constexpr NamedColour kPalette[] = {
    {u"Preto", win::rgb(0, 0, 0)},         {u"Marrom", win::rgb(128, 0, 0)},      {u"Verde", win::rgb(0, 128, 0)},
    {u"Oliva", win::rgb(128, 128, 0)},     {u"Azul-marinho", win::rgb(0, 0, 128)}, {u"Roxo", win::rgb(128, 0, 128)},
    {u"Azul-petróleo", win::rgb(0, 128, 128)}, {u"Cinza", win::rgb(128, 128, 128)}, {u"Prata", win::rgb(192, 192, 192)},
    {u"Vermelho", win::rgb(255, 0, 0)},    {u"Lima", win::rgb(0, 255, 0)},        {u"Amarelo", win::rgb(255, 255, 0)},
    {u"Azul", win::rgb(0, 0, 255)},        {u"Fúcsia", win::rgb(255, 0, 255)},    {u"Água", win::rgb(0, 255, 255)},
    {u"Branco", win::rgb(255, 255, 255)},
};
// clang-format on

std::shared_ptr<com::StdFont> fontFrom(const QFont& f)
{
    // A zero or negative point size becomes 8.25; strikethrough is set afterwards because create
    // takes no such argument.
    auto font = com::StdFont::create(f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 8.25, f.bold(), f.italic(),
                                     f.underline());
    font->strikethrough = f.strikeOut();
    return font;
}

}  // namespace

// The factories are statics and the lambda runs only once, so calling this again registers nothing
// twice.
void registerStandardPages()
{
    static com::SimpleFactory<StandardFontPage> fontFactory(fontPageClass());
    static com::SimpleFactory<StandardColorPage> colorFactory(colorPageClass());
    static com::SimpleFactory<StandardPicturePage> pictureFactory(picturePageClass());
    static const bool registered = [] {
        auto& registry = com::ClassRegistry::instance();
        registry.addInProcess(&fontFactory);
        registry.addInProcess(&colorFactory);
        registry.addInProcess(&pictureFactory);
        return true;
    }();
    (void)registered;
}

// Null and UserControl objects pass through; any other object with an Object member is taken as an
// extender and replaced by that member; anything else is returned unchanged.
com::ObjectRef selectedControl(const com::ObjectRef& selected)
{
    if (!selected || dynamic_cast<UserControl*>(selected.get())) return selected;
    if (selected->typeInfo().find(u"Object")) return selected->get(u"Object").toObject();
    return selected;
}

// ---- the shared part ---------------------------------------------------------------------------

StandardPage::StandardPage(com::StandardType type, const QString& caption) : type_(type) { setCaption(caption); }

StandardPage::~StandardPage() = default;

// A label and combo row sits on top and the subclass's editor fills the area below, which takes
// all the stretch; changing the combo shows the chosen property.
void StandardPage::UserControl_Initialize()
{
    QWidget* page = widget();
    if (!page) return;
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Propriedades:"), page));
    properties_ = new QComboBox(page);
    row->addWidget(properties_, 1);
    layout->addLayout(row);
    auto* area = new QWidget(page);
    layout->addWidget(area, 1);
    buildEditor(area);
    QObject::connect(properties_, &QComboBox::currentIndexChanged, page, [this] { propertyChosen(); });
}

void StandardPage::PropertyPage_SelectionChanged()
{
    // A new selection drops every pending edit and marks the page unchanged.
    edits_.clear();
    setChanged(false);
    if (!properties_) return;
    // showing_ makes edit() ignore values that the page itself puts into the editor. Only members
    // of this page's standard type that take a put or put-ref are listed; with none, the combo
    // stays empty and propertyChosen shows nothing.
    showing_ = true;
    properties_->clear();
    if (!SelectedControls().empty()) {
        if (const com::ObjectRef first = selectedControl(SelectedControls().front())) {
            for (const com::MemberInfo& m : first->typeInfo().members())
                if (m.standard == type_ && (m.kinds & (com::PropertyPut | com::PropertyPutRef)))
                    properties_->addItem(m.name);
        }
    }
    showing_ = false;
    propertyChosen();
}

void StandardPage::propertyChosen()
{
    // With no property chosen or no control selected, the editor keeps whatever it shows.
    if (!properties_ || properties_->currentIndex() < 0 || SelectedControls().empty()) return;
    const QString name = properties_->currentText();
    const auto edited = edits_.find(name);
    Variant value;
    // A pending edit wins over the control's value, so switching away from a property and back
    // shows the value already chosen.
    if (edited != edits_.end()) value = edited->second;
    else if (const com::ObjectRef first = selectedControl(SelectedControls().front())) value = first->get(name);
    showing_ = true;
    showValue(value);
    showing_ = false;
}

void StandardPage::edit(const Variant& value)
{
    // Edits are keyed by property name, so a later choice for the same property replaces the
    // earlier one.
    if (showing_ || !properties_ || properties_->currentIndex() < 0) return;
    edits_[properties_->currentText()] = value;
    setChanged(true);
}

void StandardPage::PropertyPage_ApplyChanges()
{
    // Every selected control takes every value chosen; a font or a picture is set by
    // reference, each control its own copy of a font so one change never reaches another.
    for (const com::ObjectRef& selected : SelectedControls()) {
        const com::ObjectRef control = selectedControl(selected);
        if (!control) continue;
        for (const auto& [name, value] : edits_) {
            // A control without the member is skipped, so in a mixed selection each control takes
            // only the properties it has.
            const com::MemberInfo* m = control->typeInfo().find(name);
            if (!m) continue;
            // A font is cloned for each control; any other object, such as a picture, is passed by
            // the same reference to all; plain values go through put.
            if (const auto font = com::fontOf(value)) {
                Variant own(com::ObjectRef(font->clone()));
                control->invoke(name, com::PropertyPutRef, std::span(&own, 1));
            } else if (value.type() == com::VarType::Object) {
                Variant same = value;
                control->invoke(name, com::PropertyPutRef, std::span(&same, 1));
            } else {
                control->put(name, value);
            }
        }
    }
    edits_.clear();
}

// ---- colour ------------------------------------------------------------------------------------

StandardColorPage::StandardColorPage() : StandardPage(com::StandardType::Colour, QStringLiteral("Cor")) {}

// The type comes from the colour page's class entry; colorPageClass returns the same one on each
// call.
const com::TypeInfo& StandardColorPage::typeInfo() const { return *colorPageClass().dispatch; }

void StandardColorPage::buildEditor(QWidget* area)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    colours_ = new QListWidget(area);
    // Each item keeps its colour as a qint64 in Qt::UserRole, with a 16 by 16 swatch filled with
    // it as its icon.
    const auto add = [this](const NamedColour& c) {
        auto* item = new QListWidgetItem(QString::fromUtf16(c.name), colours_);
        QPixmap swatch(16, 16);
        swatch.fill(win::toQColor(c.value));
        item->setIcon(QIcon(swatch));
        item->setData(Qt::UserRole, static_cast<qint64>(c.value));
    };
    for (const NamedColour& c : kSystemColours) add(c);
    for (const NamedColour& c : kPalette) add(c);
    layout->addWidget(colours_);
    QObject::connect(colours_, &QListWidget::currentItemChanged, area, [this](QListWidgetItem* item) {
        // The cast through uint32_t keeps all 32 bits in a signed Long; a stored 0xFFFFFFFF, for
        // example, is recorded as -1.
        if (item) edit(Variant(static_cast<int32_t>(static_cast<uint32_t>(item->data(Qt::UserRole).toLongLong()))));
    });
}

void StandardColorPage::showValue(const Variant& value)
{
    if (!colours_) return;
    // The list is cleared first, so a value in no entry leaves nothing selected; the lambda
    // ignores the null item, showing_ blocks the edit, and the first matching entry wins.
    const auto colour = static_cast<uint32_t>(value.toLong());
    colours_->setCurrentItem(nullptr);
    for (int i = 0; i < colours_->count(); ++i)
        if (static_cast<uint32_t>(colours_->item(i)->data(Qt::UserRole).toLongLong()) == colour) {
            colours_->setCurrentRow(i);
            break;
        }
}

// ---- font --------------------------------------------------------------------------------------

StandardFontPage::StandardFontPage() : StandardPage(com::StandardType::Font, QStringLiteral("Fonte")) {}

const com::TypeInfo& StandardFontPage::typeInfo() const { return *fontPageClass().dispatch; }

void StandardFontPage::buildEditor(QWidget* area)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    // The dialog is embedded as a plain child widget with no buttons and not native so it can sit
    // inside the page; it is shown explicitly because a dialog starts hidden.
    fontDialog_ = new QFontDialog(area);
    fontDialog_->setWindowFlags(Qt::Widget);
    fontDialog_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    layout->addWidget(fontDialog_);
    fontDialog_->setVisible(true);
    QObject::connect(fontDialog_, &QFontDialog::currentFontChanged, area,
                     [this](const QFont& f) { edit(Variant(com::ObjectRef(fontFrom(f)))); });
}

void StandardFontPage::showValue(const Variant& value)
{
    if (!fontDialog_) return;
    // A value that holds no font leaves the dialog showing its previous font.
    if (const auto font = com::fontOf(value)) fontDialog_->setCurrentFont(font->toQFont());
}

// ---- picture -----------------------------------------------------------------------------------

StandardPicturePage::StandardPicturePage() : StandardPage(com::StandardType::Picture, QStringLiteral("Figura")) {}

const com::TypeInfo& StandardPicturePage::typeInfo() const { return *picturePageClass().dispatch; }

void StandardPicturePage::buildEditor(QWidget* area)
{
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    fileName_ = new QLineEdit(area);
    browse_ = new QPushButton(QStringLiteral("Procurar..."), area);
    row->addWidget(fileName_, 1);
    row->addWidget(browse_);
    layout->addLayout(row);
    status_ = new QLabel(area);
    status_->setMinimumHeight(64);
    status_->setAlignment(Qt::AlignCenter);
    layout->addWidget(status_, 1);
    // A typed path loads when Return is pressed; Browse loads the chosen file and puts its path in
    // the field.
    QObject::connect(fileName_, &QLineEdit::returnPressed, area, [this] { load(fileName_->text()); });
    QObject::connect(browse_, &QPushButton::clicked, area, [this] {
        const QString path = QFileDialog::getOpenFileName(
            widget(), QStringLiteral("Carregar figura"), fileName_->text(),
            QStringLiteral("Figuras (*.bmp *.jpg *.jpeg *.gif *.png *.ico *.cur);;Todos os arquivos (*)"));
        // A cancelled file dialog gives an empty path and changes nothing.
        if (path.isEmpty()) return;
        fileName_->setText(path);
        load(path);
    });
}

void StandardPicturePage::load(const QString& path)
{
    const auto picture = com::StdPicture::fromFile(path);
    if (!picture) {
        // Nothing is chosen: the property keeps its picture.
        status_->setText(QStringLiteral("Figura inválida: %1").arg(path));
        return;
    }
    status_->setText(QString());
    // The preview is shown before the edit is recorded; showing_ is false here, so edit records
    // the picture.
    showValue(Variant(com::ObjectRef(picture)));
    edit(Variant(com::ObjectRef(picture)));
}

void StandardPicturePage::showValue(const Variant& value)
{
    if (!status_) return;
    const auto picture = com::pictureOf(value);
    const QImage image = picture ? picture->image() : QImage();
    // The preview is scaled to fit 64 by 64 keeping its aspect ratio; no picture, or an empty
    // image, clears it.
    if (image.isNull()) status_->setPixmap(QPixmap());
    else status_->setPixmap(QPixmap::fromImage(image).scaled(64, 64, Qt::KeepAspectRatio));
}

}  // namespace talvex::uc
