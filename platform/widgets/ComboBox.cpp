/*
 * Gives ComboBox an accessible description that assistive technology meets instead of Qt's own.
 * The factory answers only when asked for the ComboBox class name, and the constructor installs it
 * once. The description gives the shown or typed text as the value, the list view as child 0 and,
 * for an editable box with a line edit, the text field as child 1. Its expanded state and its
 * actions follow whether the list view is visible.
 */
#include "platform/widgets/ComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// The list is the child that opens below the box, as in Qt's own description; an editable box has its
// text field after it.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        // An editable box's value is what is typed in its field, which may differ from the entry
        // chosen.
        if (kind == QAccessible::Value)
            return box()->isEditable() && box()->lineEdit() ? box()->lineEdit()->text() : box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return box()->isEditable() && box()->lineEdit() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        // Asking childCount keeps index 1 from reaching a box that is not editable or has no line
        // edit.
        if (index == 1 && childCount() == 2)
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Compares against what child gives, so an interface the box does not own yields -1.
        for (int index = 0; index < childCount(); ++index)
            if (this->child(index) == child)
                return index;
        return -1;
    }

    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded follows the list view's visibility, so opening or closing the popup shows at
        // the next query.
        state.expanded = box()->view()->isVisible();
        state.collapsed = !state.expanded;
        state.editable = box()->isEditable();
        return state;
    }

    // Opening the list is its default action, and pressing it opens or closes the list.
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString &name) override
    {
        // Any other action name does nothing.
        if (name != showMenuAction() && name != pressAction())
            return;
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QComboBox *box() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    // The name check answers only for the ComboBox class name; qobject_cast then confirms the
    // object is one.
    if (className == QLatin1String(ComboBox::staticMetaObject.className()))
        if (auto *box = qobject_cast<ComboBox *>(object))
            return new ComboBoxAccessible(box);
    return nullptr;
}

} // namespace

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    // The static is initialised once, at the first box made, so the factory is installed once
    // however many boxes exist; the comma gives the static a value.
    static const bool installed = (QAccessible::installFactory(Factory), true);
    Q_UNUSED(installed);
}
