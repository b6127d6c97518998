// The picture scramble viewer (TForm4).
#pragma once

#include <QDialog>
#include <QImage>
#include <map>
#include <optional>
#include <string>

#include "viewer/ViewerSteps.h"

class QLabel;
class QPushButton;

namespace murvo {

// The picture viewer: steps through a scramble one token at a time, with the
// token in large letters and the picture of its turn from the order's set.
//
// A tool window opened modally for one scramble; it reads nothing else and
// changes nothing outside. ">" holds the focus so that Enter steps on; a key
// held down steps once, however long it repeats. Esc closes like "閉じる".
class TForm4 : public QDialog {
    Q_OBJECT

  public:
    // viewerOrder picks the picture set (2 .. 5).
    explicit TForm4(int viewerOrder, QWidget* parent = nullptr);

    // Takes the steps of a scramble text and shows the first ("0 / 0" and a
    // white picture when it has none).
    void LoadSteps(const std::string& text);
    void ShowStep(int n);
    const ViewerSteps& Steps() const { return steps_; }

  public slots:
    void Button1Click();  // "<"
    void Button2Click();  // ">"
    void Button3Click();  // "<<"
    void Button4Click();  // ">>"
    void Button5Click();  // "閉じる"

  protected:
  private:
    void Step(StepCommand command);
    void ShowCurrent();
    const QImage& Picture(int index);

    ViewerSteps steps_;
    std::map<int, QImage> pictures_;  // the order's set, drawn when first shown
    QImage canvas_;                   // Image1's bitmap
    QLabel* label1_;
    QLabel* label2_;
    QLabel* label4_;
    QLabel* image1_;
};

}  // namespace murvo
