// The splash window (TForm8).
#pragma once

#include <QWidget>

class QTimer;

namespace murvo {

class TForm1;

// The splash window shown over the main window during the first second, while
// the clock runs behind it and the record data waits to be loaded.
class TForm8 : public QWidget {
    Q_OBJECT

  public:
    explicit TForm8(TForm1* main);

    void Start();  // the 100 ms splash timer
    void Stop();
    QTimer* Timer4() const { return timer4_; }

  public slots:
    void Timer4Timer();

  private:
    TForm1* main_;
    QTimer* timer4_;
};

}  // namespace murvo
