#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QWidget;

namespace murvo {

inline constexpr int kClientWidth = 486;
inline constexpr int kClientHeight = 438;
inline constexpr int kTimeAreaHeight = 92;
inline constexpr int kStatusBarHeight = 20;

// A button that shows an action: caption, hint, visibility and (unless the
// page governs it separately) the enabled state; a click triggers the action.
void BindButton(QAbstractButton* button, QAction* action, bool followEnabled = true);

// Narrows the button's font (its width first, then its size) until the
// caption fits inside the button's frame; a caption that fits keeps the
// window's font. Called again whenever the caption changes.
void FitCaption(QAbstractButton* button);

// The room a button gives its caption, inside the frame and margins.
int CaptionRoom(const QAbstractButton* button);

// The width a label or a line edit gives its text (inside frame, margins and
// indent), and the width its text takes in its font (the widest line of a
// label); -1 for other widgets.
int TextRoom(const QWidget* widget);
int TextAdvance(const QWidget* widget);

// Sets a label's or a field's text and narrows its font (width first, then
// size, as FitCaption does) until the text fits its fixed room; a text that
// fits keeps the font the widget was made with. Where even that cannot make
// it fit, the text is cut with an ellipsis and shown whole as a tooltip.
void SetFittedText(QLabel* label, const QString& text);
void FitText(QWidget* widget);
// Fits every line edit under root now and whenever its text changes.
void KeepFieldTextsFitted(QWidget* root);

// The window's enabled actions keep their shortcuts while one of its
// read-only fields has the focus: a line edit would otherwise take Ctrl+C
// (the cancel action) for its own copy. Disabled actions leave the keys to
// the field.
// The fields under root; the whole window when root is null.
void GiveActionShortcutsPrecedence(QWidget* window, QWidget* root = nullptr);

// "Tahoma" and "Arial" of the layout, mapped to a sans family with Japanese glyphs.
void InstallFontSubstitutes();
QFont TahomaPx(int pixels, bool bold = false);
QFont ArialPx(int pixels, bool bold = false);

// A named child label at a fixed place.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& rect,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A named panel with a bevel (lowered or raised).
QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& rect, bool lowered);

}  // namespace murvo
