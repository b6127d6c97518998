#include "viewer/ui/PictureScramble.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "platform/KeyGate.h"
#include "platform/Widgets.h"
#include "viewer/ui/PicturePainter.h"

namespace murvo {
namespace {

constexpr int kImageSize = 105;

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QRect& r) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

TForm4::TForm4(int viewerOrder, QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      steps_(viewerOrder, ""),
      canvas_(kImageSize, kImageSize, QImage::Format_RGB32) {
    setObjectName("Form4");
    setWindowTitle("絵で解説 スクランブル");
    setFont(TahomaPx(11));
    setFixedSize(210, 174);

    label1_ =
        MakeLabel(this, "Label1", "99", QRect(6, 8, 22, 20), Qt::AlignRight | Qt::AlignVCenter);
    MakeLabel(this, "Label3", "/", QRect(30, 8, 8, 20), Qt::AlignCenter);
    label2_ = MakeLabel(this, "Label2", "99", QRect(40, 8, 22, 20));
    auto* first = MakeButton(this, "Button3", "<<", QRect(66, 6, 33, 24));
    auto* back = MakeButton(this, "Button1", "<", QRect(100, 6, 33, 24));
    auto* next = MakeButton(this, "Button2", ">", QRect(134, 6, 33, 24));
    auto* last = MakeButton(this, "Button4", ">>", QRect(168, 6, 33, 24));

    label4_ = MakeLabel(this, "Label4", "U", QRect(4, 36, 92, 105), Qt::AlignCenter);
    label4_->setFont(TahomaPx(32));
    image1_ = MakeLabel(this, "Image1", "", QRect(100, 36, kImageSize, kImageSize));
    canvas_.fill(Qt::white);
    image1_->setPixmap(QPixmap::fromImage(canvas_));

    auto* close = MakeButton(this, "Button5", "閉じる", QRect(68, 145, 75, 25));

    connect(back, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(next, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(first, &QPushButton::clicked, this, &TForm4::Button3Click);
    connect(last, &QPushButton::clicked, this, &TForm4::Button4Click);
    connect(close, &QPushButton::clicked, this, &TForm4::Button5Click);

    // A held Enter or Space steps once.
    KeyGate::Instance();
    next->setFocus();
}

void TForm4::LoadSteps(const std::string& text) {
    steps_ = ViewerSteps(steps_.Order(), text);
    label2_->setText(QString::number(steps_.Count()));
    ShowCurrent();
}

void TForm4::ShowStep(int n) {
    if (steps_.ShowStep(n)) ShowCurrent();
}

void TForm4::Step(StepCommand command) {
    if (steps_.Apply(command)) ShowCurrent();
}

void TForm4::Button1Click() { Step(StepCommand::Previous); }
void TForm4::Button2Click() { Step(StepCommand::Next); }
void TForm4::Button3Click() { Step(StepCommand::First); }
void TForm4::Button4Click() { Step(StepCommand::Last); }
void TForm4::Button5Click() { close(); }

const QImage& TForm4::Picture(int index) {
    auto it = pictures_.find(index);
    if (it == pictures_.end())
        it = pictures_.emplace(index, PictureImage(steps_.Order(), index)).first;
    return it->second;
}

void TForm4::ShowCurrent() {
    label1_->setText(QString::number(steps_.Current()));
    label4_->setText(QString::fromStdString(steps_.Token()));
    QPainter p(&canvas_);
    p.fillRect(0, 0, kPictureSize, kPictureSize, Qt::white);
    if (const auto index = steps_.Picture()) p.drawImage(0, 0, Picture(*index));
    p.end();
    image1_->setPixmap(QPixmap::fromImage(canvas_));
}

}  // namespace murvo
