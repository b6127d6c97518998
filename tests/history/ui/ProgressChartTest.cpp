// The progress chart drawn offscreen: every marker lies where the scale puts
// it, the range switches, and the picture is saved as PNG.
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "history/ui/ProgressChart.h"
#include "support/FakePorts.h"

using namespace murvo;

namespace {

PuzzlePage SamplePage(int solves) {
    PuzzlePage page(PuzzleKind::Cube3);
    page.AverageCount = 3;
    page.TargetTime = "14.50";
    for (int i = 0; i < solves; ++i) {
        const int cs = 1000 + (i * 37) % 700;  // 10.00 to 16.99
        page.SolveLog.push_back(i % 7 == 5 ? "DNF : x"
                                           : QString("%1.%2 : R")
                                                 .arg(cs / 100)
                                                 .arg(cs % 100, 2, 10, QChar('0'))
                                                 .toStdString());
    }
    page.SolveCount = solves;
    return page;
}

QRgb At(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))) |
           0xff000000;
}

}  // namespace

class ProgressChartTest : public QObject {
    Q_OBJECT

  private slots:
    void markersWhereTheScalePutsThem() {
        ProgressChartView view;
        view.resize(640, 320);
        const PuzzlePage page = SamplePage(12);
        view.SetData(BuildChart(page, 0));
        const QImage image = view.grab().toImage();
        const ChartScale scale = view.Scale();
        const ChartData& data = view.Data();
        int singles = 0, dnfs = 0;
        for (size_t i = 0; i < data.Singles.size(); ++i) {
            if (data.Singles[i]) {
                QCOMPARE(At(image, scale.X(i), scale.Y(*data.Singles[i])),
                         ProgressChartView::kSingle);
                ++singles;
            } else {
                QCOMPARE(At(image, scale.X(i), view.DnfY()), ProgressChartView::kDnf);
                ++dnfs;
            }
        }
        QCOMPARE(singles, 11);
        QCOMPARE(dnfs, 1);
        // The target line runs across the plot, away from any marker at its left end.
        QCOMPARE(At(image, view.Plot().Left + 1, scale.Y(14500)), ProgressChartView::kTarget);
        // The best average is ringed: the ring's rightmost point.
        QVERIFY(data.BestAverage.has_value());
        const size_t b = *data.BestAverage;
        bool ringed = false;
        for (int dx = 8; dx <= 10; ++dx)
            ringed = ringed || At(image, scale.X(b) + dx, scale.Y(*data.Averages[b])) ==
                                   ProgressChartView::kBest;
        QVERIFY(ringed);
        // The same page with no DNF shows no cross.
        QVERIFY(At(image, scale.X(0), view.DnfY()) != ProgressChartView::kDnf);
    }

    void rangeAndSave() {
        const PuzzlePage page = SamplePage(130);
        testing::ScriptedDialogs dialogs;
        ProgressChartWindow window(page, &dialogs);
        auto* range = window.findChild<QComboBox*>("ChartRange");
        QVERIFY(range);
        QCOMPARE(window.View()->Data().Singles.size(), size_t(130));
        range->setCurrentIndex(0);
        QCOMPARE(window.View()->Data().Singles.size(), size_t(50));
        QCOMPARE(window.View()->Data().First, size_t(80));
        range->setCurrentIndex(1);
        QCOMPARE(window.View()->Data().Singles.size(), size_t(100));

        QTemporaryDir dir;
        const QString file = dir.filePath("chart.png");
        dialogs.paths = {file.toStdString()};
        window.findChild<QPushButton*>("ChartSavePng")->click();
        QCOMPARE(dialogs.fileDialogs.back().Filter, std::string(kChartSaveFilter));
        QImage saved;
        QVERIFY(saved.load(file, "PNG"));
        QCOMPARE(saved.size(), window.View()->size());
    }
};

QTEST_MAIN(ProgressChartTest)
#include "ProgressChartTest.moc"
