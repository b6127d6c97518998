// Placement of the time area and of the six pages' controls.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>

#include "app/Main.h"
#include "app/MainViews.h"
#include "cube/ui/MovePanel.h"
#include "cube/ui/NetView.h"
#include "platform/Widgets.h"
#include "timer/ui/Lamp.h"

namespace murvo {

namespace {

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& rect) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setGeometry(rect);
    return b;
}

QPlainTextEdit* MakeMemo(QWidget* parent, const QString& name, const QString& hint,
                         const QRect& rect) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setStatusTip(hint);
    m->setGeometry(rect);
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

QLineEdit* MakeEdit(QWidget* parent, const QString& name, const QString& hint, const QRect& rect) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setStatusTip(hint);
    e->setGeometry(rect);
    e->setReadOnly(true);
    return e;
}

// Import buttons of the cube pages, bound to Action11.
QString ImportButtonName(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Cube3:
            return "Button8";
        case PuzzleKind::Cube2:
            return "Button17";
        case PuzzleKind::Cube4:
            return "Button23";
        default:
            return "Button31";
    }
}

}  // namespace

void TForm1::BuildTimeArea(QWidget* parent) {
    auto* box = new QGroupBox(parent);
    box->setObjectName("GroupBox1");
    box->setStatusTip("タイム");
    box->setGeometry(2, 0, 286, kTimeAreaHeight - 2);

    views_->labelStW = MakeLabel(box, "LabelStW", "Ready...", QRect(4, 10, 278, 76),
                                 Qt::AlignRight | Qt::AlignVCenter);
    views_->labelStW->setFont(TahomaPx(53));
    views_->labelIns =
        MakeLabel(box, "LabelIns", "15", QRect(4, 4, 278, 84), Qt::AlignRight | Qt::AlignVCenter);
    views_->labelIns->setFont(TahomaPx(67));
    views_->labelIns->hide();
    views_->lblAutoStart = MakeLabel(box, "LblAutoStart", "AutoStart", QRect(226, 6, 56, 14),
                                     Qt::AlignRight | Qt::AlignVCenter);
    views_->lblAutoStart->hide();

    QFrame* lamps = MakePanel(parent, "Panel6", QRect(290, 2, 30, kTimeAreaHeight - 4), false);
    lamps->setStatusTip("スタックランプ");
    views_->shape1 = new Lamp(lamps);
    views_->shape1->setObjectName("Shape1");
    views_->shape1->move(5, 18);
    views_->shape2 = new Lamp(lamps);
    views_->shape2->setObjectName("Shape2");
    views_->shape2->move(5, 50);

    auto* buttons = new QWidget(parent);
    buttons->setObjectName("Panel2");
    buttons->setGeometry(320, 0, 166, kTimeAreaHeight);
    const int rowH = kTimeAreaHeight / 4;  // 23
    struct Spot {
        const char* name;
        ActionId action;
        int column, row, rows;
    } const spots[] = {
        {"Button1", ActionId::StartStop, 0, 0, 2}, {"Button12", ActionId::Dnf, 0, 2, 1},
        {"Button4", ActionId::Record, 0, 3, 1},    {"Button3", ActionId::Inspection, 1, 0, 1},
        {"Button10", ActionId::Lap, 1, 1, 1},      {"Button2", ActionId::PlusTwo, 1, 2, 1},
        {"Button5", ActionId::Cancel, 1, 3, 1},
    };
    for (const Spot& s : spots) {
        auto* b =
            MakeButton(buttons, s.name, QRect(1 + s.column * 82, s.row * rowH, 82, s.rows * rowH));
        BindButton(b, Act(s.action));
        views_->timeButtons[s.action] = b;
    }
}

TimingControls TForm1::TimingControlsOf() const {
    TimingControls c;
    c.display = views_->labelStW;
    c.count = views_->labelIns;
    c.upper = views_->shape1;
    c.lower = views_->shape2;
    c.stackPanel = views_->panels[1];
    c.startStop = views_->timeButtons.at(ActionId::StartStop);
    c.inspection = views_->timeButtons.at(ActionId::Inspection);
    c.record = views_->timeButtons.at(ActionId::Record);
    c.plusTwo = views_->timeButtons.at(ActionId::PlusTwo);
    c.harmless = views_->pageControl->tabBar();
    return c;
}

void TForm1::BuildPageControl(QWidget* parent) {
    auto* pc = new QTabWidget(parent);
    pc->setObjectName("PageControl1");
    pc->setGeometry(0, kTimeAreaHeight, kClientWidth,
                    kClientHeight - kTimeAreaHeight - kStatusBarHeight);
    pc->setUsesScrollButtons(false);
    views_->pageControl = pc;

    for (PuzzleKind kind : kAllKinds) {
        PageViews& v = views_->pages[kind];
        v.tab = new QWidget;
        v.tab->setObjectName(kind == PuzzleKind::Jscc ? QString("TabSheetJSCC")
                             : kind == PuzzleKind::Fewest
                                 ? QString("TabSheetFewest")
                                 : "TabSheet" + QString::fromStdString(NameInfix(kind)));
        pc->addTab(v.tab, QString::fromStdString(TabCaption(kind)));
    }
    connect(pc, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
}

void TForm1::BuildPageContent(PuzzleKind kind) {
    const QString i = QString::fromStdString(NameInfix(kind));
    const QString k = QString::fromStdString(LabelPrefix(kind));
    PageViews& v = views_->pages[kind];
    v.built = true;
    // Controls made inside a tab already on show would stay hidden.
    const bool onShow = v.tab->isVisible();
    if (onShow) v.tab->hide();
    const auto showAgain = qScopeGuard([&v, onShow] {
        if (onShow) v.tab->show();
    });
    {
        // Upper area: buttons, scramble memo, name, net and move panel.
        auto* upper = new QWidget(v.tab);
        upper->setObjectName("PanUpper" + i);
        upper->setGeometry(0, 0, 474, 172);
        v.memo = MakeMemo(upper, "Memo" + i, "スクランブル", QRect(166, 4, 300, 57));
        v.memo->setFont(ArialPx(12, true));
        v.name = MakeEdit(upper,
                          kind == PuzzleKind::Jscc ? QString("EditJSCCName") : "Edit" + i + "Name",
                          "スクランブラー", QRect(4, 65, 158, 21));
        v.net = new NetView(kind, upper);

        if (IsCubeKind(kind)) {
            BindButton(MakeButton(upper, "Btn" + i, QRect(4, 4, 78, 25)), Act(ActionId::Scramble));
            v.sam = MakeButton(upper, "BtnSam" + i, QRect(84, 4, 78, 25));
            BindButton(v.sam, Act(ActionId::ShowScramble), false);
            v.import = MakeButton(upper, ImportButtonName(kind), QRect(4, 32, 78, 25));
            BindButton(v.import, Act(ActionId::LoadScramble));
            v.scr = MakeButton(upper, "BtnScr" + i, QRect(84, 32, 78, 25));
            BindButton(v.scr, Act(ActionId::SaveScramble), false);
            v.dsave = MakeButton(upper, "Btn" + k + "DSave", QRect(4, 92, 78, 25));
            BindButton(v.dsave, Act(ActionId::SaveRecent), false);
            v.rasave = MakeButton(upper, "Btn" + k + "RASave", QRect(84, 92, 78, 25));
            BindButton(v.rasave, Act(ActionId::SaveRolling), false);
            v.sam->setEnabled(false);
            v.scr->setEnabled(false);
            v.dsave->setEnabled(false);
            v.rasave->setEnabled(false);
            v.movePanel = new MovePanel(kind, upper);
            connect(v.movePanel, &MovePanel::MoveClicked, this, &TForm1::SBtnUClick);
            connect(v.movePanel, &MovePanel::UndoClicked, this, &TForm1::SBtnUndoClick);
            connect(v.movePanel, &MovePanel::ClearClicked, this, &TForm1::SBtnClearClick);
        } else if (kind == PuzzleKind::Jscc) {
            v.sam = MakeButton(upper, "BtnSam90x90", QRect(84, 4, 78, 25));
            BindButton(v.sam, Act(ActionId::ShowScramble), false);
            v.sam->setEnabled(false);
            v.import = MakeButton(upper, "Button6", QRect(4, 32, 78, 25));
            BindButton(v.import, Act(ActionId::JsccImport));
            BindButton(MakeButton(upper, "Button34", QRect(84, 32, 78, 25)),
                       Act(ActionId::JsccReport));
        } else {
            v.import = MakeButton(upper, "Btn91x91", QRect(4, 4, 78, 25));
            v.import->setText("出題 取込");
            v.import->setStatusTip("出題されたスクランブルを取込");
            v.scr = MakeButton(upper, "BtnScr91x91", QRect(84, 4, 78, 25));
            v.scr->setText("手順 保存");
            v.scr->setStatusTip("作成された解放（手数）を保存");
            v.scr->setEnabled(false);
            v.movePanel = new MovePanel(kind, upper);
            connect(v.movePanel, &MovePanel::ClearClicked, this, &TForm1::SBtnClearClick);
        }
    }

    // Lower area: pending time, measured list and statistics.
    if (kind == PuzzleKind::Fewest) {
        v.list = MakeMemo(v.tab, "Edit91x91", "計測データ", QRect(4, 176, 462, 96));
        return;
    }
    v.pending = MakeEdit(v.tab, "EditK" + i, "計測タイム", QRect(4, 176, 158, 22));
    v.pending->setFont(TahomaPx(14, true));
    v.list = MakeMemo(v.tab, "Edit" + i, "計測データ", QRect(4, 200, 158, 76));

    if (kind == PuzzleKind::Jscc)
        BuildJsccStatistics();
    else
        BuildCubeStatistics(kind);
}

}  // namespace murvo
