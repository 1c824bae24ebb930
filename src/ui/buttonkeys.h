#pragma once

class QWidget;

namespace wb::ui::keys {

// Every command button inside `root` is clicked by Enter while it has the focus, as by Space. A
// button's own Enter rule (an event filter of the window's) still comes first.
void enterClicksButtons(QWidget* root);

// Every option button inside `root`: an arrow key moves the focus to the next option of its frame
// (Down, Right) or the one before (Up, Left), in the order they are seen, and chooses it; its Click
// runs once the focus is on it, so a Click that sends the focus elsewhere is obeyed, as with a click
// of the mouse.
void optionButtonArrows(QWidget* root);

} // namespace wb::ui::keys
