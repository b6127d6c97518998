// The controls of the settings dialog, named as the rest of the program and
// the tests know them.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "cube/RandomState.h"
#include "platform/KeyGate.h"
#include "platform/Widgets.h"
#include "setup/ui/Setup.h"

namespace murvo {

namespace {

constexpr int kWidth = 357;
constexpr int kHeight = 503;  // a row more than the original's 479: the StackMat input

QLabel* Caption(QWidget* parent, const QString& fieldName, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(fieldName + "Label");
    return label;
}

QLineEdit* Field(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// A spinner whose text field carries the field's name ("LabeledEdit2" with "UpDown2").
QSpinBox* Spinner(QWidget* parent, const QString& fieldName, const QString& spinName, int minimum,
                  int maximum) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(spinName);
    spin->setRange(minimum, maximum);
    if (auto* field = spin->findChild<QLineEdit*>()) field->setObjectName(fieldName);
    return spin;
}

QCheckBox* Check(QWidget* parent, const QString& name, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* FileButton(QWidget* parent, const QString& name, QStyle::StandardPixmap icon) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setFixedSize(26, 22);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

QLineEdit* TForm2::AddSoundRow(QWidget* parent, int row, const QString& editName,
                               const QString& caption, const QString& pickName,
                               const QString& testName) {
    auto* grid = static_cast<QGridLayout*>(parent->layout());
    QLineEdit* edit = Field(parent, editName);
    grid->addWidget(Caption(parent, editName, caption), row, 0);
    grid->addWidget(edit, row, 1);
    QPushButton* pick = FileButton(parent, pickName, QStyle::SP_DialogOpenButton);
    grid->addWidget(pick, row, 2);
    auto* test = new QToolButton(parent);
    test->setObjectName(testName);
    test->setText("テスト");
    grid->addWidget(test, row, 3);
    connect(pick, &QPushButton::clicked, this, [this, edit] { PickSound(edit); });
    connect(test, &QToolButton::clicked, this, [this, edit] { TestSound(edit); });
    return edit;
}

QWidget* TForm2::BuildCubeTab(PuzzleKind kind) {
    const QString infix = QString::fromStdString(NameInfix(kind));  // "3x3"
    const QString digit = QString::fromStdString(LabelPrefix(kind));
    const bool first = kind == PuzzleKind::Cube3;  // the 3x3x3 tab keeps the short names
    auto* tab = new QWidget;
    tab->setObjectName("TabSheet" + infix);
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);

    auto* cross = new QFrame(tab);
    cross->setObjectName("Pan" + infix);
    cross->setFixedSize(84, 64);
    std::size_t index = 0;
    while (index + 1 < kCubeKinds.size() && kCubeKinds[index] != kind) ++index;
    CubeTab& c = cubes_[index];
    // Colour indices 1..6 are T W S E N B; places in the cross.
    const QPoint places[6] = {{22, 1}, {1, 22}, {22, 22}, {43, 22}, {64, 22}, {22, 43}};
    for (std::size_t i = 0; i < 6; ++i) {
        auto* square = new QFrame(cross);
        square->setObjectName((first ? QString("Pan") : "Pan" + digit) + FaceColours::kKeys[i]);
        square->setGeometry(QRect(places[i], QSize(20, 20)));
        square->setFrameStyle(QFrame::Panel | QFrame::Raised);
        square->setAutoFillBackground(true);
        square->installEventFilter(this);
        c.squares[i] = square;
    }
    grid->addWidget(cross, 0, 0, 4, 1, Qt::AlignTop);

    c.scramble = Spinner(tab, "LabeledEditS" + infix, "UpDownS" + infix, 0, 99);
    grid->addWidget(Caption(tab, "LabeledEditS" + infix, "スクランブル数"), 0, 1);
    grid->addWidget(c.scramble, 0, 2);
    c.record = Spinner(tab, "LabeledEditR" + infix, "UpDownR" + infix, 3, 99);
    grid->addWidget(Caption(tab, "LabeledEditR" + infix, "計測回数（Average of Ｘ）"), 1, 1);
    grid->addWidget(c.record, 1, 2);
    c.target = Field(tab, "LabeledEditT" + infix);
    grid->addWidget(Caption(tab, "LabeledEditT" + infix, "目標タイム"), 2, 1);
    grid->addWidget(c.target, 2, 2);
    auto* note = new QLabel("※59:59.99", tab);
    note->setObjectName(QStringLiteral("Label%1").arg(first ? 2 : KindNumber(kind)));
    grid->addWidget(note, 2, 3);
    // The target average is shown on the main window only; kept hidden here.
    QLineEdit* average = Field(tab, "LabeledEditA" + infix);
    QLabel* averageCaption = Caption(tab, "LabeledEditA" + infix, "目標平均タイム");
    grid->addWidget(averageCaption, 3, 1);
    grid->addWidget(average, 3, 2);
    average->hide();
    averageCaption->hide();
    if (HasRandomState(CubeOrder(kind))) {
        c.scrambleKind = new QComboBox(tab);
        c.scrambleKind->setObjectName("ComboScrambleKind" + infix);
        c.scrambleKind->addItems({"ランダム手順", "ランダムステート"});
        c.scrambleKind->setStatusTip(
            "スクランブルの作り方（ランダムステート: 公式と同じ一様なランダム状態）");
        // Sized by the field's column, not by its longest item: the captions
        // beside keep their room.
        c.scrambleKind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c.scrambleKind->setMinimumContentsLength(6);
        grid->addWidget(Caption(tab, "ComboScrambleKind" + infix, "スクランブルの種類"), 4, 1);
        grid->addWidget(c.scrambleKind, 4, 2, 1, 2);
    }
    grid->setColumnStretch(2, 1);
    return tab;
}

void TForm2::BuildControls() {
    setObjectName("Form2");
    setWindowTitle("Murvo 設定");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(TahomaPx(11));
    setFixedSize(kWidth, kHeight);
    // Held Backspace or arrows repeat in the fields; keys that press a button do not.
    KeyGate::Instance();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 4, 6, 4);
    outer->setSpacing(3);

    auto* top = new QWidget(this);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    name_ = Field(top, "LabeledEdit7");
    grid->addWidget(Caption(top, "LabeledEdit7", "ユーザー名"), 0, 0);
    grid->addWidget(name_, 0, 1, 1, 3);
    auto* stackLabel = new QLabel("擬似スタックスタイマー", top);
    stackLabel->setObjectName("Label1");
    stackKey_ = new QComboBox(top);
    stackKey_->setObjectName("ComboBox1");
    stackKey_->addItems({"シフト(Shift)キー", "コントロール(Ctrl)キー"});
    grid->addWidget(stackLabel, 1, 0);
    grid->addWidget(stackKey_, 1, 1, 1, 3);
    english_ = Check(top, "CheckBox4", "英語で");
    grid->addWidget(english_, 2, 0, 1, 4);
    saveDir_ = Field(top, "LabeledEdit1");
    grid->addWidget(Caption(top, "LabeledEdit1", "データ保存場所"), 3, 0);
    grid->addWidget(saveDir_, 3, 1);
    QPushButton* folder = FileButton(top, "BitBtn3", QStyle::SP_DirOpenIcon);
    grid->addWidget(folder, 3, 2);
    connect(folder, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
    startSound_ =
        AddSoundRow(top, 4, "LabeledEdit5", "タイマースタート音", "BitBtn2", "SpeedButton2");
    fanfare_ = AddSoundRow(top, 5, "LabeledEdit6", "目標タイム超えファンファーレ", "BitBtn4",
                           "SpeedButton3");
    // The audio input a StackMat timer is plugged into (filled when loaded).
    stackmatInput_ = new QComboBox(top);
    stackmatInput_->setObjectName("ComboBoxStackmat");
    grid->addWidget(Caption(top, "ComboBoxStackmat", "StackMat 入力"), 6, 0);
    grid->addWidget(stackmatInput_, 6, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    outer->addWidget(top);

    auto* pages = new QTabWidget(this);
    pages->setObjectName("PageControl1");
    for (PuzzleKind kind :
         {PuzzleKind::Cube3, PuzzleKind::Cube2, PuzzleKind::Cube4, PuzzleKind::Cube5})
        pages->addTab(BuildCubeTab(kind), QString::fromStdString(TabCaption(kind)));
    outer->addWidget(pages);

    auto* timer = new QWidget(this);
    auto* tgrid = new QGridLayout(timer);
    tgrid->setContentsMargins(0, 0, 0, 0);
    tgrid->setVerticalSpacing(2);
    autoScramble_ = Check(timer, "CheckBox3", "記録後自動スクランブル");
    tgrid->addWidget(autoScramble_, 0, 0, 1, 2);
    autoStart_ = Check(timer, "CheckBox1", "タイマーオートスタート");
    tgrid->addWidget(autoStart_, 0, 2, 1, 2);
    inspection_ = Spinner(timer, "LabeledEdit2", "UpDown2", 0, 99);
    tgrid->addWidget(Caption(timer, "LabeledEdit2", "インスペクション秒数"), 1, 0);
    tgrid->addWidget(inspection_, 1, 1);
    inspectionSound_ = AddSoundRow(timer, 2, "LabeledEdit8", "インスペクション スタート音",
                                   "BitBtn5", "SpeedButton4");
    countdown_ = Check(timer, "CheckBox2", "カウントダウンを使う");
    tgrid->addWidget(countdown_, 3, 0, 1, 4);
    tgrid->setColumnStretch(1, 1);
    outer->addWidget(timer);

    countGroup_ = new QGroupBox(this);
    countGroup_->setObjectName("GroupBox1");
    auto* ggrid = new QGridLayout(countGroup_);
    ggrid->setContentsMargins(6, 2, 6, 2);
    ggrid->setVerticalSpacing(2);
    countSound_ =
        AddSoundRow(countGroup_, 0, "LabeledEdit3", "カウントダウン音", "BitBtn1", "SpeedButton1");
    countRepeat_ = Spinner(countGroup_, "LabeledEdit4", "UpDown3", 0, 99);
    ggrid->addWidget(Caption(countGroup_, "LabeledEdit4", "カウント秒数"), 1, 0);
    ggrid->addWidget(countRepeat_, 1, 1);
    ggrid->setColumnStretch(1, 1);
    outer->addWidget(countGroup_);
    connect(countdown_, &QCheckBox::toggled, countGroup_, &QWidget::setEnabled);
    connect(inspection_, &QSpinBox::valueChanged, this, &TForm2::LabeledEdit2Change);

    auto* bottom = new QWidget(this);
    bottom->setObjectName("Panel1");
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto* ok = new QPushButton("OK", bottom);
    ok->setObjectName("Button1");
    auto* cancel = new QPushButton("キャンセル", bottom);
    cancel->setObjectName("Button2");
    ok->setDefault(true);
    cancel->setAutoDefault(false);
    row->addWidget(ok);
    row->addWidget(cancel);
    outer->addStretch();
    outer->addWidget(bottom);
    connect(ok, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(cancel, &QPushButton::clicked, this, &TForm2::Button2Click);
}

}  // namespace murvo
