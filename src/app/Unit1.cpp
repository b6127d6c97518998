// The about box (TAboutBox).
#include "app/Unit1.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/Widgets.h"

namespace murvo {

TAboutBox::TAboutBox(const std::string& dataFolder, QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("バージョン情報");
    setFixedSize(298, 264);
    setFont(TahomaPx(11));

    QFrame* panel = MakePanel(this, "Panel1", QRect(8, 8, 282, 161), false);
    panel->setLineWidth(2);
    auto* icon = new QLabel(panel);
    icon->setObjectName("ProgramIcon");
    icon->setGeometry(8, 8, 65, 57);
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    MakeLabel(panel, "ProductName", "Murvo", QRect(88, 16, 180, 16))->setFont(TahomaPx(13, true));
    MakeLabel(panel, "Version", "Version " MURVO_VERSION, QRect(88, 40, 180, 16));
    MakeLabel(panel, "Copyright", "スピードキューブ練習用タイマー", QRect(8, 80, 266, 16));
    MakeLabel(panel, "Comments", "・・・・・・・・・・・・・・・・", QRect(8, 104, 266, 16));
    MakeLabel(panel, "Label1", " (Ralvenix)", QRect(8, 128, 266, 16));

    // Where the settings and records are, so that a user can find them.
    QLabel* folder = MakeLabel(
        this, "DataFolder",
        "データの保存先: " + QString::fromUtf8(dataFolder.data(), qsizetype(dataFolder.size())),
        QRect(8, 174, 282, 40));
    folder->setWordWrap(true);
    folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    ok->setGeometry(111, 224, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    if (QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

}  // namespace murvo
