#pragma once

#include <QDialog>
#include <QWidget>
#include <string>

#include "history/ChartModel.h"
#include "model/PageState.h"
#include "model/Ports.h"

class QComboBox;

namespace murvo {

inline constexpr const char* kChartSaveTitle = "グラフの保存";
inline constexpr const char* kChartSaveFilter = "PNG 画像 (*.png)|*.png";

// Draws a ChartData with QPainter: singles as squares, the average of X as a
// line, the best average ringed, the target as a line, DNFs as crosses along
// the bottom. Markers are drawn without smoothing, so their centres hold
// their colours exactly.
class ProgressChartView : public QWidget {
    Q_OBJECT

  public:
    static constexpr QRgb kSingle = 0xff1e5ac8;
    static constexpr QRgb kAverage = 0xffe68200;
    static constexpr QRgb kBest = 0xff00a000;
    static constexpr QRgb kTarget = 0xffc80000;
    static constexpr QRgb kDnf = 0xff960096;

    explicit ProgressChartView(QWidget* parent = nullptr);
    void SetData(ChartData data);
    const ChartData& Data() const { return data_; }
    PlotRect Plot() const;
    ChartScale Scale() const { return ChartScale(data_, Plot()); }
    // Where a DNF's cross is centred, in the row under the plot.
    double DnfY() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ChartData data_;
};

// The progress chart of a cube page: zoom to the last 50, the last 100 or every
// solve, and save the picture as PNG.
class ProgressChartWindow : public QDialog {
    Q_OBJECT

  public:
    ProgressChartWindow(const PuzzlePage& page, DialogPort* dialogs, QWidget* parent = nullptr);
    ProgressChartView* View() const { return view_; }

  public slots:
    void RangeChanged(int index);  // 0: last 50, 1: last 100, 2: all
    void SaveClicked();

  private:
    const PuzzlePage& page_;
    DialogPort* dialogs_;
    ProgressChartView* view_;
    QComboBox* range_;
};

}  // namespace murvo
