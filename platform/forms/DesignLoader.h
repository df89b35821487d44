// DesignLoader: builds a form from its design file. A design is JSON:
//
//   { "name": "FrmX", "caption": "...", "clientWidth": 6375, "clientHeight": 3255,   // twips
//     "left": 0, "top": 0, "startUpPosition": 0,        // 0 manual, 1 owner, 2 screen, 3 default
//     "borderStyle": 3, "controlBox": true, "minButton": false, "maxButton": false,
//     "mdiForm": false, "mdiChild": false, "showInTaskbar": true, "backColor": 14898455, "font": {...},
//     "controls": [ { "type": "TextBox", "name": "txtvalor", "index": 0,
//                     "container": "TovanPanel3D1", "page": 0, "align": 0,
//                     "left": 120, "top": 240, "width": 1800, "height": 315,
//                     "caption": "...", "text": "...", "tabIndex": 3, "tabStop": true,
//                     "toolTipText": "...", "visible": true, "enabled": true, "tag": "",
//                     ...properties of the kind..., "bag": [ property bag of a library control ] } ] }
//
// "type" is an intrinsic kind or a library control's prog-id. Controls are created in this
// order (the form's Controls collection keeps it); a container comes before what it holds.
#pragma once

#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace talvex::forms {

class Control;
class ControlHost;

class DesignLoader {
public:
    // What the loader builds into: the form being loaded.
    class Target {
    public:
        // The form as its controls see it: they are made for it, and the loader finds the
        // controls made so far through it.
        virtual ControlHost& host() = 0;
        // Builds the window from the design and returns its client area.
        virtual QWidget* buildWindow(const QJsonObject& design) = 0;
        // Takes a control made and placed from its entry, with the edge its design docks it to.
        virtual void adopt(std::unique_ptr<Control> control, int align) = 0;

    protected:
        ~Target() = default;
    };

    explicit DesignLoader(Target& target) : target_(target) {}

    // Reads the design (resource path, file path, or JSON text), builds the window and its
    // controls and links them. Error 53 when the design cannot be read, 380 when it is malformed.
    void load(const QString& source);

    static QJsonObject read(const QString& source);
    static QString peekName(const QString& source);

    // Creates one control of the given kind (no placement). Defined with the controls
    // (controls/DesignControls.cpp), as the runtime includes none of them.
    static std::unique_ptr<Control> create(ControlHost& host, const QJsonObject& entry, QWidget* parent);
    // Links a label with an access key to its buddy, the next control in tab order that takes
    // the focus. Defined with the controls.
    static void linkLabels(const std::vector<Control*>& controls);

private:
    Target& target_;
};

}  // namespace talvex::forms
