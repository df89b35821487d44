// frm_Msg: showing, replacing and hiding the wait message.
#include "FrmMsg.h"

#include "Tramex.h"

#include "forms/Geometry.h"
#include "forms/Services.h"
#include "forms/controls/Intrinsic.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QWindow>

namespace cheques {

using namespace talvex;

FrmMsg::FrmMsg() : Form(QStringLiteral(":/forms/FrmMsg.json")) { on("Form", "Load", &FrmMsg::Form_Load); }

void FrmMsg::Form_Load()
{
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
    control<forms::PictureBox>(u"Image1").setPicture(icon.pixmap(32, 32).toImage());
    CentralizarForm(*this);
}

// Owned, not parented: a child window would be destroyed under this form when its owner
// unloads. It stays above the owner and goes with it.
void FrmMsg::Mensagem(const QString& texto, forms::Form* owner)
{
    if (texto.isEmpty()) {
        Hide();
        forms::DoEvents();
        return;
    }
    auto& lbl = control<forms::Label>(u"lblMsg");
    lbl.setCaption(texto);
    // The label grows with a text that wraps, and stays centred in the window's height.
    if (auto* q = qobject_cast<QLabel*>(lbl.widget())) {
        const int h = q->heightForWidth(forms::pixelsFromTwips(lbl.Width()));
        if (h > 0) lbl.setHeight(forms::twipsFromPixels(h));
    }
    lbl.setTop((ScaleHeight() - lbl.Height()) / 2);
    if (Visible()) {
        lbl.Refresh();
        return;
    }
    if (!owner) return;
    const int left = owner->Left() + (owner->Width() - Width()) / 2;
    const int top = owner->Top() + (owner->Height() - Height()) / 2;
    Move(left, top);
    Show(forms::vb::Modeless, owner);
    Move(left, top);
    forms::DoEvents();
}

}  // namespace cheques
