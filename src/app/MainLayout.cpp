// Placement of the time area and of the six pages' controls.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/Lamp.h"
#include "app/Main.h"
#include "app/MainViews.h"
#include "app/Widgets.h"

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

QGroupBox* MakeGroup(QWidget* parent, const QString& name, const QString& caption,
                     const QRect& rect) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(rect);
    return g;
}

// A caption label over its right-aligned value label, as in the group boxes.
QLabel* CaptionAndValue(QWidget* box, const QString& captionName, const QString& caption,
                        const QString& valueName, const QString& value, int top) {
    const int width = box->width() - 12;
    MakeLabel(box, captionName, caption, QRect(6, top, width, 14));
    return MakeLabel(box, valueName, value, QRect(6, top + 14, width, 16),
                     Qt::AlignRight | Qt::AlignVCenter);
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

// The measured group box and the hidden target-average box of a cube page.
QString MeasuredBoxName(PuzzleKind kind) {
    return kind == PuzzleKind::Cube3 ? QString("GBoxEnglish")
                                     : QStringLiteral("GBox%1English").arg(KindNumber(kind));
}
QString TargetAverageBoxName(PuzzleKind kind) {
    switch (kind) {
        case PuzzleKind::Cube3:
            return "GroupBox3";
        case PuzzleKind::Cube2:
            return "GroupBox9";
        case PuzzleKind::Cube4:
            return "GroupBox13";
        default:
            return "GroupBox17";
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
        int action, column, row, rows;
    } const spots[] = {
        {"Button1", 1, 0, 0, 2}, {"Button12", 15, 0, 2, 1}, {"Button4", 4, 0, 3, 1},
        {"Button3", 3, 1, 0, 1}, {"Button10", 14, 1, 1, 1}, {"Button2", 20, 1, 2, 1},
        {"Button5", 5, 1, 3, 1},
    };
    for (const Spot& s : spots) {
        auto* b =
            MakeButton(buttons, s.name, QRect(1 + s.column * 82, s.row * rowH, 82, s.rows * rowH));
        BindButton(b, Act(s.action));
    }
}

void TForm1::BuildPages(QWidget* parent) {
    auto* pc = new QTabWidget(parent);
    pc->setObjectName("PageControl1");
    pc->setGeometry(0, kTimeAreaHeight, kClientWidth,
                    kClientHeight - kTimeAreaHeight - kStatusBarHeight);
    pc->setUsesScrollButtons(false);
    views_->pageControl = pc;

    for (PuzzleKind kind : kAllKinds) {
        const QString i = QString::fromStdString(NameInfix(kind));
        const QString k = QString::fromStdString(LabelPrefix(kind));
        PageViews& v = views_->pages[kind];
        v.tab = new QWidget;
        v.tab->setObjectName(kind == PuzzleKind::Jscc     ? QString("TabSheetJSCC")
                             : kind == PuzzleKind::Fewest ? QString("TabSheetFewest")
                                                          : "TabSheet" + i);
        pc->addTab(v.tab, QString::fromStdString(TabCaption(kind)));

        // Upper area: buttons, scramble memo, name, net and move panel.
        auto* upper = new QWidget(v.tab);
        upper->setObjectName("PanUpper" + i);
        upper->setGeometry(0, 0, 474, 172);
        v.memo = MakeMemo(upper, "Memo" + i, "スクランブル", QRect(166, 4, 300, 57));
        v.memo->setFont(ArialPx(12, true));
        v.name = MakeEdit(upper,
                          kind == PuzzleKind::Jscc ? QString("EditJSCCName") : "Edit" + i + "Name",
                          "スクランブラー", QRect(4, 65, 158, 21));
        BuildNet(kind, upper);

        if (IsCubeKind(kind)) {
            BindButton(MakeButton(upper, "Btn" + i, QRect(4, 4, 78, 25)), Act(9));
            v.sam = MakeButton(upper, "BtnSam" + i, QRect(84, 4, 78, 25));
            BindButton(v.sam, Act(10), false);
            BindButton(MakeButton(upper, ImportButtonName(kind), QRect(4, 32, 78, 25)), Act(11));
            v.scr = MakeButton(upper, "BtnScr" + i, QRect(84, 32, 78, 25));
            BindButton(v.scr, Act(13), false);
            v.dsave = MakeButton(upper, "Btn" + k + "DSave", QRect(4, 92, 78, 25));
            BindButton(v.dsave, Act(12), false);
            v.rasave = MakeButton(upper, "Btn" + k + "RASave", QRect(84, 92, 78, 25));
            BindButton(v.rasave, Act(16), false);
            v.sam->setEnabled(false);
            v.scr->setEnabled(false);
            v.dsave->setEnabled(false);
            v.rasave->setEnabled(false);
            BuildMovePanel(kind, upper);
        } else if (kind == PuzzleKind::Jscc) {
            v.sam = MakeButton(upper, "BtnSam90x90", QRect(84, 4, 78, 25));
            BindButton(v.sam, Act(10), false);
            v.sam->setEnabled(false);
            BindButton(MakeButton(upper, "Button6", QRect(4, 32, 78, 25)), Act(7));
            BindButton(MakeButton(upper, "Button34", QRect(84, 32, 78, 25)), Act(17));
        } else {
            auto* import = MakeButton(upper, "Btn91x91", QRect(4, 4, 78, 25));
            import->setText("出題 取込");
            import->setStatusTip("出題されたスクランブルを取込");
            auto* save = MakeButton(upper, "BtnScr91x91", QRect(84, 4, 78, 25));
            save->setText("手順 保存");
            save->setStatusTip("作成された解放（手数）を保存");
            save->setEnabled(false);
            BuildMovePanel(kind, upper);
        }

        // Lower area: pending time, measured list and statistics.
        if (kind == PuzzleKind::Fewest) {
            v.list = MakeMemo(v.tab, "Edit91x91", "計測データ", QRect(4, 176, 462, 96));
            continue;
        }
        v.pending = MakeEdit(v.tab, "EditK" + i, "計測タイム", QRect(4, 176, 158, 22));
        v.pending->setFont(TahomaPx(14, true));
        v.list = MakeMemo(v.tab, "Edit" + i, "計測データ", QRect(4, 200, 158, 76));

        if (kind == PuzzleKind::Jscc) {
            QGroupBox* gb = MakeGroup(v.tab, "GB90x90", "JSCC", QRect(166, 172, 300, 104));
            gb->setStatusTip("計測データ");
            // Four columns: count, average of X, fastest, slowest; the overall
            // average pair exists but stays hidden.
            const struct {
                const char* caption;
                const char* captionText;
                const char* value;
                const char* valueText;
                QLabel** slot;
            } cols[] = {
                {"LblJSCCSolved", "完成", "Lbl90Num", "0", &v.num},
                {"LblJSCCAverageOf", "Average of X", "Lbl90Aver", kNoAverage, &v.aver},
                {"LblJSCCFastest", "最速", "Lbl90Best", kNoFastest, &v.best},
                {"LblJSCCSlowest", "最遅", "Lbl90Worst", kNoSlowest, &v.worst},
                {"LblJSCCAverage", "平均", "Lbl90AllAver", kNoAverage, &v.allAver},
            };
            int left = 6;
            for (const auto& c : cols) {
                QLabel* caption = MakeLabel(gb, c.caption, c.captionText, QRect(left, 20, 66, 14));
                *c.slot = MakeLabel(gb, c.value, c.valueText, QRect(left, 36, 66, 16),
                                    Qt::AlignRight | Qt::AlignVCenter);
                if (*c.slot == v.allAver) {
                    caption->hide();
                    v.allAver->hide();
                }
                left += 72;
            }
            v.averageOf = gb->findChild<QLabel*>("LblJSCCAverageOf");
            const std::pair<const char*, std::pair<const char*, const char*>> jscc[] = {
                {"LblJSCCSolved", {"完成", "Solved"}},
                {"LblJSCCAverage", {"平均", "Average"}},
                {"LblJSCCFastest", {"最速", "Fastest"}},
                {"LblJSCCSlowest", {"最遅", "Slowest"}},
            };
            for (const auto& [name, text] : jscc)
                views_->captions.push_back({gb->findChild<QLabel*>(name), text.first, text.second});
            continue;
        }

        QGroupBox* recent = MakeGroup(v.tab, "GB" + i, "直近データ", QRect(166, 172, 89, 104));
        v.averageOf =
            MakeLabel(recent, "Lbl" + k + "AverageOf", "Average of 5", QRect(6, 16, 77, 14));
        v.aver = MakeLabel(recent, "Lbl" + k + "Aver", kNoAverage, QRect(6, 30, 77, 16),
                           Qt::AlignRight | Qt::AlignVCenter);
        v.best = CaptionAndValue(recent, "Lbl" + k + "Fastest", "最速", "Lbl" + k + "Best",
                                 kNoFastest, 46);
        v.worst = CaptionAndValue(recent, "Lbl" + k + "Slowest", "最遅", "Lbl" + k + "Worst",
                                  kNoSlowest, 72);

        QGroupBox* rolling =
            MakeGroup(v.tab, "GB" + i + "RA", "ローリング・アベレージ", QRect(257, 172, 126, 104));
        v.raAverageOf =
            MakeLabel(rolling, "Lbl" + k + "RAAverageOf", "Average of 5", QRect(6, 16, 114, 14));
        v.raAver = MakeLabel(rolling, "Lbl" + k + "RAAver", kNoAverage, QRect(6, 30, 114, 16),
                             Qt::AlignRight | Qt::AlignVCenter);
        v.raBest = CaptionAndValue(rolling, "Lbl" + k + "RAFastest", "最速", "Lbl" + k + "RABest",
                                   kNoFastest, 46);
        v.raWorst = CaptionAndValue(rolling, "Lbl" + k + "RASlowest", "最遅", "Lbl" + k + "RAWorst",
                                    kNoSlowest, 72);
        v.raList = MakeLabel(rolling, "Lbl" + i + "RA", "", QRect(6, 88, 77, 14));
        v.raList->hide();

        QGroupBox* measured =
            MakeGroup(v.tab, MeasuredBoxName(kind), "計測", QRect(385, 172, 89, 104));
        v.num = CaptionAndValue(measured, "Lbl" + k + "Solved", "完成", "Lbl" + k + "Num", "0", 16);
        v.allAver = CaptionAndValue(measured, "Lbl" + k + "Average", "平均", "Lbl" + k + "AllAver",
                                    kNoAverage, 44);
        v.target = CaptionAndValue(measured, "Lbl" + k + "Target", "目標", "Lbl" + k + "TargetTime",
                                   "", 72);

        // A target average is read from the settings but shown nowhere.
        QGroupBox* hidden =
            MakeGroup(v.tab, TargetAverageBoxName(kind), "", QRect(385, 172, 89, 60));
        v.targetAverageOf =
            MakeLabel(hidden, "Lbl" + k + "TargetAverageOf", "Average of 5", QRect(6, 16, 77, 14));
        v.targetAverage = MakeLabel(hidden, "Lbl" + k + "TargetAverage", "", QRect(6, 30, 77, 16));
        hidden->hide();

        const std::pair<QString, std::pair<const char*, const char*>> captions[] = {
            {"Lbl" + k + "Solved", {"完成", "Solved"}},
            {"Lbl" + k + "Average", {"平均", "Average"}},
            {"Lbl" + k + "Target", {"目標", "Target"}},
            {"Lbl" + k + "Fastest", {"最速", "Fastest"}},
            {"Lbl" + k + "Slowest", {"最遅", "Slowest"}},
            {"Lbl" + k + "RAFastest", {"最速", "Fastest"}},
            {"Lbl" + k + "RASlowest", {"最遅", "Slowest"}},
        };
        for (const auto& [name, text] : captions)
            views_->captions.push_back({v.tab->findChild<QLabel*>(name), text.first, text.second});
        views_->captions.push_back({recent, "直近データ", "Recent Data"});
        views_->captions.push_back({rolling, "ローリング・アベレージ", "Rolling Average"});
        views_->captions.push_back({measured, "計測", "Measured"});
    }
    connect(pc, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
}

}  // namespace murvo
