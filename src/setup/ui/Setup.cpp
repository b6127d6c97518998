#include "setup/ui/Setup.h"

#include <QAudioDevice>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMouseEvent>
#include <QSpinBox>

#include "platform/Widgets.h"
#include "storage/FilePaths.h"
#include "storage/SoundFile.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }

std::size_t CubeIndex(PuzzleKind kind) {
    for (std::size_t i = 0; i < kCubeKinds.size(); ++i)
        if (kCubeKinds[i] == kind) return i;
    return 0;
}

QColor FromColourRef(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void PaintSquare(QFrame* square, uint32_t colour) {
    square->setProperty("colourRef", uint(colour));
    QPalette pal = square->palette();
    pal.setColor(QPalette::Window, FromColourRef(colour));
    square->setPalette(pal);
}

uint32_t SquareColour(const QFrame* square) { return square->property("colourRef").toUInt(); }

}  // namespace

TForm2::TForm2(const AppPorts& ports, const std::string& exePath, const AverageCounts& counted,
               ClearRecords clearRecords, QWidget* parent, std::string soundDir)
    : QDialog(parent),
      ports_(ports),
      exePath_(exePath),
      soundDir_(std::move(soundDir)),
      counted_(counted),
      clearRecords_(std::move(clearRecords)) {
    BuildControls();
    FormCreate();
    KeepFieldTextsFitted(this);
}

TForm2::~TForm2() = default;

std::string TForm2::ExeDir() const { return S(QFileInfo(Q(exePath_)).absolutePath()); }

bool TForm2::AverageCountChanged(PuzzleKind kind) const {
    for (PuzzleKind k : pagesToClear_)
        if (k == kind) return true;
    return false;
}

void TForm2::FormCreate() {
    loaded_ = ReadSettings(SettingsPath(exePath_));
    const Settings& s = loaded_;
    name_->setText(Q(s.Display.UserName));
    fanfare_->setText(Q(s.Timer.TargetSound));
    saveDir_->setText(Q(s.SaveDir));
    english_->setChecked(s.Display.EnglishLabels);
    const int item = s.Timer.StackKey - 1;
    stackKey_->setCurrentIndex(item >= 0 && item < stackKey_->count() ? item : -1);
    autoScramble_->setChecked(s.Timer.AutoScramble);
    for (PuzzleKind kind : kCubeKinds) {
        const CubeSettings& c = s.Cube(kind);
        CubeTab& tab = cubes_[CubeIndex(kind)];
        tab.scramble->setValue(c.ScrambleLength);
        if (tab.scrambleKind) tab.scrambleKind->setCurrentIndex(c.RandomState ? 1 : 0);
        tab.record->setValue(c.AverageCount);
        tab.target->setText(Q(c.TargetTime));
        for (std::size_t i = 0; i < 6; ++i) PaintSquare(tab.squares[i], c.Colours.Colours[i]);
    }
    inspection_->setValue(s.Timer.InspectionSeconds);
    inspectionSound_->setText(Q(s.Timer.InspectionStartSound));
    autoStart_->setChecked(s.Timer.AutoStart);
    countdown_->setChecked(s.Timer.CountdownOn);
    countGroup_->setEnabled(s.Timer.CountdownOn);
    countSound_->setText(Q(s.Timer.CountSound));
    LabeledEdit2Change();
    countRepeat_->setValue(s.Timer.CountRepeat);
    startSound_->setText(Q(s.Timer.TimerStartSound));
    ListStackmatInputs(s.StackmatInput);
    pagesToClear_.clear();
    lastSoundDir_ = SoundDir();
}

// "なし" first, then each input the system offers by its description; an
// input set before but not there now stays listed, so OK keeps it.
void TForm2::ListStackmatInputs(const std::string& chosen) {
    stackmatInput_->clear();
    stackmatInput_->addItem("なし", QString());
    for (const QAudioDevice& d : QMediaDevices::audioInputs())
        stackmatInput_->addItem(d.description(), QString::fromUtf8(d.id()));
    const QString id = Q(chosen);
    int at = stackmatInput_->findData(id);
    if (at < 0) {
        stackmatInput_->addItem("見つからない入力 (" + id + ")", id);
        at = stackmatInput_->count() - 1;
    }
    stackmatInput_->setCurrentIndex(at);
}

Settings TForm2::Gathered() const {
    Settings s = loaded_;
    s.Display.UserName = S(name_->text());
    s.Display.EnglishLabels = english_->isChecked();
    s.SaveDir = S(saveDir_->text());
    s.Timer.TargetSound = S(fanfare_->text());
    s.Timer.AutoScramble = autoScramble_->isChecked();
    for (PuzzleKind kind : kCubeKinds) {
        CubeSettings& c = s.Cube(kind);
        const CubeTab& tab = cubes_[CubeIndex(kind)];
        c.ScrambleLength = tab.scramble->value();
        c.RandomState = tab.scrambleKind && tab.scrambleKind->currentIndex() == 1;
        c.AverageCount = tab.record->value();
        c.TargetTime = S(tab.target->text());
        for (std::size_t i = 0; i < 6; ++i) c.Colours.Colours[i] = SquareColour(tab.squares[i]);
    }
    s.Timer.InspectionSeconds = inspection_->value();
    s.Timer.InspectionStartSound = S(inspectionSound_->text());
    s.Timer.AutoStart = autoStart_->isChecked();
    s.Timer.CountdownOn = countdown_->isChecked();
    s.Timer.CountSound = S(countSound_->text());
    s.Timer.CountRepeat = countRepeat_->value();
    s.Timer.TimerStartSound = S(startSound_->text());
    s.Timer.StackKey = stackKey_->currentIndex() + 1;
    s.StackmatInput = S(stackmatInput_->currentData().toString());
    return s;
}

void TForm2::Button1Click() {
    const OkOutcome out = ConfirmAndWrite(Gathered(), counted_, ports_.dialogs,
                                          SettingsPath(exePath_), clearRecords_);
    if (out.Outcome != OkOutcome::Kind::Written) return;
    pagesToClear_ = out.PagesToClear;
    accept();
}

void TForm2::Button2Click() { reject(); }

void TForm2::BitBtn3Click() {
    const auto folder = ports_.dialogs.ChooseFolder(
        kFolderChooserTitle, FolderChooserStart(S(saveDir_->text()), ExeDir()));
    if (folder) saveDir_->setText(Q(*folder));
}

void TForm2::PickSound(QLineEdit* field) {
    FileDialogSpec spec = SoundDialogSpec(S(field->text()), SoundDir());
    if (spec.StartDir.empty()) spec.StartDir = lastSoundDir_;
    const auto file = ports_.dialogs.OpenFile(spec);
    if (!file) return;
    field->setText(Q(*file));
    lastSoundDir_ = S(QFileInfo(Q(*file)).absolutePath());
}

void TForm2::TestSound(QLineEdit* field) {
    PlaySoundSetting(ports_.sound, S(field->text()), SoundDir(), Beep::Default);
}

void TForm2::PanTMouseUp(QFrame* square) {
    const auto colour = ports_.dialogs.ChooseColour(lastColour_);
    if (!colour) return;
    lastColour_ = *colour;
    PaintSquare(square, *colour);
}

void TForm2::LabeledEdit2Change() {
    // setMaximum also lowers a count above the new limit.
    countRepeat_->setMaximum(CountLimit(inspection_->value()));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    auto* square = qobject_cast<QFrame*>(watched);
    if (square && event->type() == QEvent::MouseButtonPress) return true;
    if (square && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (square->rect().contains(mouse->position().toPoint())) {
            PanTMouseUp(square);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace murvo
