#include "cube/ui/MovePanel.h"

#include <QToolButton>

#include "model/PageState.h"

namespace murvo {

namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

QString MovePrefix(PuzzleKind kind) {
    return kind == PuzzleKind::Fewest ? QString("SBtn91") : Q(EditorPrefix(KindNumber(kind)));
}

MovePanel::MovePanel(PuzzleKind kind, QWidget* parent)
    : QFrame(parent), corePrefix_(Q(EditorPrefix(CubeOrder(kind)))), prefix_(MovePrefix(kind)) {
    const QString i = kind == PuzzleKind::Fewest ? QString("91") : Q(NameInfix(kind));
    setObjectName("PanM" + i);
    setGeometry(302, 65, 164, 104);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    for (const EditorButton& e : EditorButtons(CubeOrder(kind))) {
        auto* b = new QToolButton(this);
        b->setObjectName(prefix_ + Q(e.name).mid(corePrefix_.size()));
        b->setText(Q(e.caption));
        b->setStatusTip(Q(e.hint));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setGeometry(e.left, e.top, e.width, e.height);
        if (e.caption == "Undo") {
            undo_ = b;
            b->setEnabled(false);
            connect(b, &QToolButton::clicked, this, &MovePanel::UndoClicked);
        } else if (e.caption == "Clear") {
            clear_ = b;
            b->setEnabled(false);
            connect(b, &QToolButton::clicked, this, &MovePanel::ClearClicked);
        } else {
            moves_[b->objectName()] = b;
            connect(b, &QToolButton::clicked, this, [this, b] { emit MoveClicked(b->text()); });
        }
    }
}

QAbstractButton* MovePanel::Move(const QString& name) const {
    auto it = moves_.find(name);
    return it == moves_.end() ? nullptr : it->second;
}

void MovePanel::Apply(const EditorState& state) {
    undo_->setEnabled(state.undo);
    clear_->setEnabled(state.clear);
    for (auto& [name, button] : moves_)
        button->setEnabled(state.Enabled((corePrefix_ + name.mid(prefix_.size())).toStdString()));
}

}  // namespace murvo
