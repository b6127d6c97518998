// The statistics group boxes of the cube pages and the JSCC page.
#include <QGroupBox>
#include <QLabel>

#include "app/Main.h"
#include "app/MainViews.h"
#include "platform/Lookup.h"
#include "platform/Widgets.h"

namespace murvo {

namespace {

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

void TForm1::BuildJsccStatistics() {
    PageViews& v = views_->pages[PuzzleKind::Jscc];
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
    v.averageOf = Need<QLabel>(gb, "LblJSCCAverageOf");
    const std::pair<const char*, std::pair<const char*, const char*>> jscc[] = {
        {"LblJSCCSolved", {"完成", "Solved"}},
        {"LblJSCCAverage", {"平均", "Average"}},
        {"LblJSCCFastest", {"最速", "Fastest"}},
        {"LblJSCCSlowest", {"最遅", "Slowest"}},
    };
    for (const auto& [name, text] : jscc)
        views_->captions.push_back({Need<QLabel>(gb, name), text.first, text.second});
}

void TForm1::BuildCubeStatistics(PuzzleKind kind) {
    const QString i = QString::fromStdString(NameInfix(kind));
    const QString k = QString::fromStdString(LabelPrefix(kind));
    PageViews& v = views_->pages[kind];
    QGroupBox* recent = MakeGroup(v.tab, "GB" + i, "直近データ", QRect(166, 172, 89, 104));
    v.averageOf = MakeLabel(recent, "Lbl" + k + "AverageOf", "Average of 5", QRect(6, 16, 77, 14));
    v.aver = MakeLabel(recent, "Lbl" + k + "Aver", kNoAverage, QRect(6, 30, 77, 16),
                       Qt::AlignRight | Qt::AlignVCenter);
    v.best =
        CaptionAndValue(recent, "Lbl" + k + "Fastest", "最速", "Lbl" + k + "Best", kNoFastest, 46);
    v.worst =
        CaptionAndValue(recent, "Lbl" + k + "Slowest", "最遅", "Lbl" + k + "Worst", kNoSlowest, 72);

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

    QGroupBox* measured = MakeGroup(v.tab, MeasuredBoxName(kind), "計測", QRect(385, 172, 89, 104));
    v.num = CaptionAndValue(measured, "Lbl" + k + "Solved", "完成", "Lbl" + k + "Num", "0", 16);
    v.allAver = CaptionAndValue(measured, "Lbl" + k + "Average", "平均", "Lbl" + k + "AllAver",
                                kNoAverage, 44);
    v.target =
        CaptionAndValue(measured, "Lbl" + k + "Target", "目標", "Lbl" + k + "TargetTime", "", 72);

    // A target average is read from the settings but shown nowhere.
    QGroupBox* hidden = MakeGroup(v.tab, TargetAverageBoxName(kind), "", QRect(385, 172, 89, 60));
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
        views_->captions.push_back({Need<QLabel>(v.tab, name), text.first, text.second});
    views_->captions.push_back({recent, "直近データ", "Recent Data"});
    views_->captions.push_back({rolling, "ローリング・アベレージ", "Rolling Average"});
    views_->captions.push_back({measured, "計測", "Measured"});
}

}  // namespace murvo
