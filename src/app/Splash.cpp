#include "app/Splash.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

#include "app/Main.h"
#include "platform/Widgets.h"

namespace murvo {

TForm8::TForm8(TForm1* main)
    : QWidget(main, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      main_(main),
      timer4_(new QTimer(this)) {
    setObjectName("Form8");
    setFixedSize(480, 300);
    setFont(TahomaPx(11));

    QFrame* bevel = MakePanel(this, "Bevel1", QRect(0, 0, 480, 300), false);
    bevel->setLineWidth(2);
    QLabel* big = MakeLabel(this, "Label1", "準備中", QRect(8, 40, 464, 150), Qt::AlignCenter);
    big->setFont(TahomaPx(107));
    MakeLabel(this, "Label2", "ベータ版", QRect(16, 210, 200, 20));
    MakeLabel(this, "Label3", "Ralvenix  murvo " MURVO_VERSION, QRect(180, 268, 288, 20),
              Qt::AlignRight | Qt::AlignVCenter);

    timer4_->setObjectName("Timer4");
    timer4_->setInterval(100);
    connect(timer4_, &QTimer::timeout, this, &TForm8::Timer4Timer);
}

void TForm8::Start() { timer4_->start(); }
void TForm8::Stop() { timer4_->stop(); }

void TForm8::Timer4Timer() { main_->SplashTick(); }

}  // namespace murvo
