#include "platform/ActionList.h"

#include <QAction>
#include <stdexcept>

namespace murvo {

void ActionList::Add(ActionId id, QAction* action) { actions_[id] = action; }

QAction* ActionList::operator[](ActionId id) const {
    auto it = actions_.find(id);
    if (it == actions_.end()) throw std::logic_error("no action " + ActionName(id).toStdString());
    return it->second;
}

void ActionList::SetEnabled(ActionId id, bool on) const { (*this)[id]->setEnabled(on); }

bool ActionList::IsEnabled(ActionId id) const { return (*this)[id]->isEnabled(); }

}  // namespace murvo
