#include "platform/widgets/TreeHeader.h"

#include <QTreeWidget>

namespace platform::widgets {

namespace {

// Qt reads a header section's accessible text before its caption; the caption stays empty, so that the
// hidden header widens no column.
class NamedAsTree : public QTreeWidgetItem {
public:
    NamedAsTree() : QTreeWidgetItem(QStringList{QString()}) {}

    QVariant data(int column, int role) const override
    {
        if (role == Qt::AccessibleTextRole && column == 0 && treeWidget())
            return treeWidget()->accessibleName();
        return QTreeWidgetItem::data(column, role);
    }
};

} // namespace

void HideTreeHeader(QTreeWidget &tree)
{
    tree.setHeaderItem(new NamedAsTree);
    tree.setHeaderHidden(true);
}

} // namespace platform::widgets
