// The about box (TAboutBox).
#pragma once

#include <QDialog>

namespace murvo {

// The about box: program name, version and notice.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace murvo
