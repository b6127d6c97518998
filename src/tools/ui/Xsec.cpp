// The X-second stadium window (TForm6).
#include "tools/ui/Xsec.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "cube/Random.h"
#include "platform/Widgets.h"
#include "storage/SettingsFile.h"
#include "storage/SoundFile.h"

namespace murvo {

TForm6::TForm6(ToolContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)) {
    PrepareToolWindow(this, "Form6", kStadiumTitle, QSize(160, 122));

    auto* panel = MakeLabel(this, "Panel1", kStadiumTitle, QRect(0, 0, 160, 50), Qt::AlignCenter);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    title_ = MakeLabel(this, "Label1", kStadiumTitle, QRect(0, 4, 160, 42), Qt::AlignCenter);
    title_->setFont(TahomaPx(27));
    FitText(title_);
    title_->setAutoFillBackground(true);
    title_->hide();
    seconds_ = MakeSpinner(this, "UpDown1", "Edit1", 0, 99);
    seconds_->setGeometry(8, 58, 50, 22);
    MakeLabel(this, "Label2", "秒スタジアム", QRect(62, 58, 92, 22));
    startStop_ = new QPushButton("スタート", this);
    startStop_->setObjectName("Button1");
    startStop_->setGeometry(8, 88, 70, 26);
    auto* reset = new QPushButton("リセット", this);
    reset->setObjectName("Button2");
    reset->setGeometry(82, 88, 70, 26);
    flicker_ = new QTimer(this);
    flicker_->setObjectName("Timer1");
    flicker_->setInterval(100);

    connect(startStop_, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(reset, &QPushButton::clicked, this, &TForm6::Button2Click);
    connect(flicker_, &QTimer::timeout, this, &TForm6::Timer1Timer);

    // FormCreate
    seconds_->setValue(ReadToolSettings(context_.toolSettingsPath).XsecSeconds);
    startStop_->setFocus();
}

void TForm6::Show() {
    startStop_->setText(QString::fromUtf8(stadium_.Caption()));
    startStop_->setEnabled(stadium_.ButtonEnabled());
    if (stadium_.Running() && !flicker_->isActive()) flicker_->start();
    if (!stadium_.Running()) flicker_->stop();
}

void TForm6::Button1Click() {
    const uint32_t now = context_.ticks.Now();
    if (!stadium_.Running()) {
        stadium_.Start(now);
        Show();
        return;
    }
    const StadiumStop stop = stadium_.Stop(now, seconds_->value());
    title_->setText(QString::fromStdString(stop.Text));
    title_->show();
    if (stop.Hit)
        PlaySoundSetting(context_.sound, context_.sounds.TargetSound, context_.soundDir,
                         Beep::Information);
    Show();
}

void TForm6::Button2Click() {
    stadium_.Reset();
    title_->setText(kStadiumTitle);
    title_->hide();
    Show();
}

void TForm6::Timer1Timer() {
    title_->setText(kStadiumTitle);
    title_->setVisible(Stadium::TitleShows(RandomBelow(4)));
}

void TForm6::done(int result) {
    flicker_->stop();
    const FileResult written = WriteXsecSettings(context_.toolSettingsPath, seconds_->value());
    ReportToolWrite(context_, bool(written), written.Message());
    QDialog::done(result);
}

}  // namespace murvo
