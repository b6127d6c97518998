// The kitchen timer window (TForm7).
#include "tools/ui/KitchinT.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "platform/Widgets.h"
#include "storage/SettingsFile.h"
#include "storage/SoundFile.h"

namespace murvo {

TForm7::TForm7(ToolContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    PrepareToolWindow(this, "Form7", "キッチンタイマー", QSize(160, 148));

    display_ = MakeLabel(this, "Label1", QString::fromUtf8(timer_.Display().c_str()),
                         QRect(0, 2, 160, 42), Qt::AlignCenter);
    display_->setFont(TahomaPx(35));
    minutes_ = MakeSpinner(this, "UpDown1", "Edit2", 0, 99);
    minutes_->setGeometry(8, 50, 46, 22);
    MakeLabel(this, "Label2", "分", QRect(56, 50, 18, 22));
    seconds_ = MakeSpinner(this, "UpDown2", "Edit3", 0, 99);
    seconds_->setGeometry(76, 50, 46, 22);
    MakeLabel(this, "Label3", "秒", QRect(124, 50, 18, 22));
    MakeLabel(this, "Label4", "途中経過", QRect(8, 78, 52, 22));
    progress_ = new QLineEdit(this);
    progress_->setObjectName("Edit1");
    progress_->setGeometry(62, 78, 90, 22);
    startStop_ = new QPushButton("スタート", this);
    startStop_->setObjectName("Button1");
    startStop_->setGeometry(8, 112, 70, 26);
    auto* reset = new QPushButton("リセット", this);
    reset->setObjectName("Button2");
    reset->setGeometry(82, 112, 70, 26);
    tick_ = new QTimer(this);
    tick_->setObjectName("Timer1");
    tick_->setInterval(100);
    tick_->setTimerType(Qt::PreciseTimer);

    connect(startStop_, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(reset, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(tick_, &QTimer::timeout, this, &TForm7::Timer1Timer);

    // FormCreate
    const ToolSettings saved = ReadToolSettings(context_.toolSettingsPath);
    minutes_->setValue(saved.KitchenMinutes);
    seconds_->setValue(saved.KitchenSeconds);
    progress_->setText(QString::fromStdString(saved.KitchenProgress));
    startStop_->setFocus();
}

void TForm7::Show() {
    display_->setText(QString::fromStdString(timer_.Display()));
    startStop_->setText(QString::fromUtf8(timer_.Caption()));
    if (timer_.Running() && !tick_->isActive()) tick_->start();
    if (!timer_.Running()) tick_->stop();
}

void TForm7::Signal(KitchenSignal signal) {
    const TimerSettings& s = context_.sounds;
    switch (signal) {
        case KitchenSignal::Start:
            PlaySoundSetting(context_.sound, s.TimerStartSound, context_.soundDir, std::nullopt);
            break;
        case KitchenSignal::Progress:
            PlaySoundSetting(context_.sound, s.InspectionStartSound, context_.soundDir,
                             Beep::Warning);
            break;
        case KitchenSignal::End:
            PlaySoundSetting(context_.sound, s.TargetSound, context_.soundDir, Beep::Default);
            break;
        case KitchenSignal::None:
            break;
    }
}

void TForm7::Button1Click() {
    const KitchenSignal s = timer_.Press(context_.ticks.Now(), minutes_->value(), seconds_->value(),
                                         progress_->text().toStdString());
    Show();
    Signal(s);
}

void TForm7::Button2Click() {
    timer_.Reset();
    Show();
}

void TForm7::Timer1Timer() {
    const KitchenSignal s = timer_.Tick(context_.ticks.Now());
    Show();
    Signal(s);
}

void TForm7::done(int result) {
    // FormClose: whatever the timer was doing, it stops and the values stay.
    tick_->stop();
    const FileResult written =
        WriteKitchenSettings(context_.toolSettingsPath, minutes_->value(), seconds_->value(),
                             progress_->text().toStdString());
    ReportToolWrite(context_, bool(written), written.Message());
    QDialog::done(result);
}

}  // namespace murvo
