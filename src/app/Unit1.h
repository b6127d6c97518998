// The about box (TAboutBox).
#pragma once

#include <QDialog>
#include <string>

namespace murvo {

// The about box: program name, version, notice and the folder that holds
// the settings and records.
class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(const std::string& dataFolder = {}, QWidget* parent = nullptr);
};

}  // namespace murvo
