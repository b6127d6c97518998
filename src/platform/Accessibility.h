#pragma once

class QWidget;

namespace murvo {

// Gives every control under root that has none an accessible name a screen
// reader can say: its hint (status tip), or for a widget without one the hint
// of the nearest ancestor that has one ("タイム" for the time display). A
// label is the exception: its text stays its name, so the reader says the
// time or the number as it changes, and what it is goes to its description:
// the hint, or for a value under a caption label the group's title and the
// caption ("直近データ 最速"). Names and descriptions already set are kept. Run
// it once the window is built.
void GiveAccessibleNames(QWidget* root);

}  // namespace murvo
