#include "history/ui/BackupChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "history/TransferDialogs.h"

namespace murvo {

BackupChooser::BackupChooser(const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent) {
    setObjectName("BackupChooser");
    setWindowTitle(kRestoreCaption);
    auto* layout = new QVBoxLayout(this);
    auto* label =
        new QLabel("復元するバックアップを選んでください (日時と各ページのソルブ数)", this);
    label->setObjectName("BackupLabel");
    layout->addWidget(label);
    list_ = new QListWidget(this);
    list_->setObjectName("BackupList");
    list_->setAccessibleName("バックアップの一覧");
    for (const std::string& line : lines) list_->addItem(QString::fromStdString(line));
    list_->setCurrentRow(0);
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 40);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("BackupButtons");
    buttons->button(QDialogButtonBox::Ok)->setText("復元...");
    buttons->button(QDialogButtonBox::Cancel)->setText("キャンセル");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

std::optional<int> BackupChooser::Choose(const std::vector<std::string>& lines, QWidget* parent) {
    BackupChooser chooser(lines, parent);
    if (chooser.exec() != QDialog::Accepted || chooser.list_->currentRow() < 0) return std::nullopt;
    return chooser.list_->currentRow();
}

}  // namespace murvo
