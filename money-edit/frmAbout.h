// `frmAbout`: the library's About box, a fixed dialog that `Sobre` shows modally.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kavenum {

class frmAbout : public QDialog {
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* picIcon = nullptr;
    QPushButton* cmdOK = nullptr;

    // The control's icon: a small money note.
    static QImage iconImage();

private:
    void cmdOK_Click();
};

}  // namespace kavenum
