#pragma once

class QTreeWidget;

// Hides the header of a tree of one column. Qt still shows assistive technology a header row, whatever is
// on screen, and the focus and selection notices of a tree count it; its column is named as the tree is
// (the tree's accessible name, as it stands when asked) rather than by its number, "1".
namespace platform::widgets {

void HideTreeHeader(QTreeWidget &tree);

} // namespace platform::widgets
