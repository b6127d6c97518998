#pragma once

#include <QDialog>
#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace murvo {

// Lists the backups, one line each (date and solves per page), newest first,
// and gives back the chosen line. The restore itself is confirmed afterwards.
class BackupChooser : public QDialog {
    Q_OBJECT

  public:
    BackupChooser(const std::vector<std::string>& lines, QWidget* parent = nullptr);

    // The chosen line's index; none when cancelled.
    static std::optional<int> Choose(const std::vector<std::string>& lines, QWidget* parent);

  private:
    QListWidget* list_;
};

}  // namespace murvo
