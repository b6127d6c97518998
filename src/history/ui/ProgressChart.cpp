#include "history/ui/ProgressChart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "timer/TimeText.h"

namespace murvo {

namespace {

constexpr int kLeft = 64, kRight = 16, kTop = 16, kBottom = 40;
constexpr int kMarker = 7;  // side of a single's square, odd so it has a centre pixel

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

ProgressChartView::ProgressChartView(QWidget* parent) : QWidget(parent) {
    setObjectName("ChartView");
    setAccessibleName("進歩グラフ");
    setMinimumSize(480, 260);
    setAutoFillBackground(false);
}

void ProgressChartView::SetData(ChartData data) {
    data_ = std::move(data);
    update();
}

PlotRect ProgressChartView::Plot() const {
    return {kLeft, kTop, std::max(1, width() - kLeft - kRight),
            std::max(1, height() - kTop - kBottom)};
}

double ProgressChartView::DnfY() const { return kTop + Plot().Height + 14; }

void ProgressChartView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const PlotRect r = Plot();
    const ChartScale scale(data_, r);
    p.setPen(QColor(200, 200, 200));
    p.drawRect(r.Left, r.Top, r.Width, r.Height);

    // Time labels at the top, middle and bottom of the axis.
    p.setPen(Qt::black);
    for (int64_t ms : {scale.HighMs(), (scale.HighMs() + scale.LowMs()) / 2, scale.LowMs()}) {
        const int y = static_cast<int>(scale.Y(ms));
        p.drawText(QRect(0, y - 8, kLeft - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   Q(ToSecondsForm(FormatMs(ms, true))));
    }
    if (!data_.Singles.empty()) {
        p.drawText(QRect(r.Left - 20, r.Top + r.Height + 22, 40, 16), Qt::AlignCenter,
                   QString::number(data_.First + 1));
        p.drawText(QRect(r.Left + r.Width - 40, r.Top + r.Height + 22, 60, 16), Qt::AlignCenter,
                   QString::number(data_.First + data_.Singles.size()));
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    if (data_.TargetMs) {
        p.setPen(QPen(QColor::fromRgb(kTarget), 1));
        const int y = static_cast<int>(std::lround(scale.Y(*data_.TargetMs)));
        p.drawLine(r.Left, y, r.Left + r.Width, y);
    }

    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor::fromRgb(kAverage), 2));
    QPainterPath line;
    bool drawing = false;
    for (size_t i = 0; i < data_.Averages.size(); ++i) {
        if (!data_.Averages[i]) {
            drawing = false;
            continue;
        }
        const QPointF point(scale.X(i), scale.Y(*data_.Averages[i]));
        if (drawing)
            line.lineTo(point);
        else
            line.moveTo(point);
        drawing = true;
    }
    p.drawPath(line);
    if (data_.BestAverage) {
        p.setPen(QPen(QColor::fromRgb(kBest), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(
            QPointF(scale.X(*data_.BestAverage), scale.Y(*data_.Averages[*data_.BestAverage])), 9,
            9);
    }

    p.setRenderHint(QPainter::Antialiasing, false);
    for (size_t i = 0; i < data_.Singles.size(); ++i) {
        const int x = static_cast<int>(std::lround(scale.X(i)));
        if (data_.Singles[i]) {
            const int y = static_cast<int>(std::lround(scale.Y(*data_.Singles[i])));
            p.fillRect(x - kMarker / 2, y - kMarker / 2, kMarker, kMarker,
                       QColor::fromRgb(kSingle));
        } else {
            const int y = static_cast<int>(std::lround(DnfY()));
            p.setPen(QPen(QColor::fromRgb(kDnf), 2));
            p.drawLine(x - 4, y - 4, x + 4, y + 4);
            p.drawLine(x - 4, y + 4, x + 4, y - 4);
        }
    }
}

ProgressChartWindow::ProgressChartWindow(const PuzzlePage& page, DialogPort* dialogs,
                                         QWidget* parent)
    : QDialog(parent), page_(page), dialogs_(dialogs) {
    setObjectName("ProgressChart");
    setWindowTitle(Q(TabCaption(page.Kind) + " の進歩"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto* label = new QLabel("表示:", this);
    range_ = new QComboBox(this);
    range_->setObjectName("ChartRange");
    range_->setAccessibleName("表示するソルブ");
    range_->addItems({"最後の50", "最後の100", "すべて"});
    label->setBuddy(range_);
    auto colour = [](QRgb rgb, const QString& text) {
        return QStringLiteral("<span style='color:%1'>%2</span>")
            .arg(QColor::fromRgb(rgb).name(), text);
    };
    auto* legend = new QLabel(colour(ProgressChartView::kSingle, "■ シングル") + "&nbsp; " +
                                  colour(ProgressChartView::kAverage,
                                         QStringLiteral("━ %1回平均").arg(page.AverageCount)) +
                                  "&nbsp; " + colour(ProgressChartView::kBest, "○ 最良平均") +
                                  "&nbsp; " + colour(ProgressChartView::kTarget, "━ 目標") +
                                  "&nbsp; " + colour(ProgressChartView::kDnf, "× DNF"),
                              this);
    legend->setTextFormat(Qt::RichText);
    legend->setObjectName("ChartLegend");
    auto* save = new QPushButton("PNG で保存...", this);
    save->setObjectName("ChartSavePng");
    save->setAccessibleName("グラフを PNG で保存");
    bar->addWidget(label);
    bar->addWidget(range_);
    bar->addWidget(legend, 1);
    bar->addWidget(save);
    layout->addLayout(bar);
    view_ = new ProgressChartView(this);
    layout->addWidget(view_, 1);
    connect(range_, &QComboBox::currentIndexChanged, this, &ProgressChartWindow::RangeChanged);
    connect(save, &QPushButton::clicked, this, &ProgressChartWindow::SaveClicked);
    range_->setCurrentIndex(2);
    RangeChanged(2);
    resize(720, 380);
}

void ProgressChartWindow::RangeChanged(int index) {
    const size_t lastN = index == 0 ? 50 : index == 1 ? 100 : 0;
    view_->SetData(BuildChart(page_, lastN));
}

void ProgressChartWindow::SaveClicked() {
    if (!dialogs_) return;
    const auto path = dialogs_->SaveFile({kChartSaveTitle, kChartSaveFilter, "png", ""});
    if (!path) return;
    if (!view_->grab().save(Q(*path), "PNG"))
        dialogs_->ShowMessage(*path + " に書き込めませんでした。");
}

}  // namespace murvo
