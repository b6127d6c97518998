#pragma once

#include <QFrame>
#include <QString>
#include <map>

#include "cube/EditorButtons.h"
#include "model/PageState.h"

class QAbstractButton;

namespace murvo {

// Move-button name prefix of a page: "SBtn", "SBtn2", "SBtn4", "SBtn5", "SBtn91".
QString MovePrefix(PuzzleKind kind);

// The move buttons beside a net ("PanM<i>"): flat buttons that never take the
// focus, named "<prefix><move>" ("SBtnU", "SBtn4Uwd"), with "<prefix>Undo" and
// "<prefix>Clear". The Fewest page has the 3x3x3 panel under its own prefix.
// A click is reported with the move it carries; what it does is the page's.
class MovePanel : public QFrame {
    Q_OBJECT

  public:
    MovePanel(PuzzleKind kind, QWidget* parent);

    // Enables each move button, undo and clear as the editor rules say.
    void Apply(const EditorState& state);

    QAbstractButton* Move(const QString& name) const;
    QAbstractButton* Undo() const { return undo_; }
    QAbstractButton* Clear() const { return clear_; }

  signals:
    void MoveClicked(const QString& move);
    void UndoClicked();
    void ClearClicked();

  private:
    QString corePrefix_;  // the names the editor rules use
    QString prefix_;      // the names of this page's buttons
    std::map<QString, QAbstractButton*> moves_;
    QAbstractButton* undo_ = nullptr;
    QAbstractButton* clear_ = nullptr;
};

}  // namespace murvo
